// Names for a dialog's fields as screen readers read them.
#pragma once

#include <QChar>
#include <QString>

class QLabel;
class QWidget;

namespace ardovance::ui {

// The label becomes the field's buddy and the field is named by the label's
// words, without the mnemonic mark or the colon. With a key, Alt and that key
// puts the focus in the field as a mnemonic does, though the label's text
// stays as it stands, with no letter underlined.
void labelField(QLabel* label, QWidget* field, QChar key = {});

// A label's words as a field's name: "Starting Cash:" is "Starting Cash".
QString fieldName(const QString& labelText);

}  // namespace ardovance::ui
