/*
 * Derives a field's accessible name from its label and ties the two together.
 */
#include "ui/dialogs/field_names.h"

#include <QLabel>
#include <QShortcut>

namespace ardovance::ui {

QString fieldName(const QString& labelText) {
  QString name = labelText;
  name.remove(QLatin1Char('&'));
  // Trimming first lets the colon be found: "&Cash : " becomes "Cash :", then "Cash ", then
  // "Cash".
  name = name.trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

void labelField(QLabel* label, QWidget* field, QChar key) {
  label->setBuddy(field);
  field->setAccessibleName(fieldName(label->text()));
  if (key.isNull()) return;
  // Qt's key codes for letters are those of the capitals, hence toUpper().
  auto* shortcut = new QShortcut(
      QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.toUpper().unicode()))),
      field);
  QObject::connect(shortcut, &QShortcut::activated, field,
                   [field] { field->setFocus(Qt::ShortcutFocusReason); });
}

}  // namespace ardovance::ui
