/*
 * Builds one plain text with the address and a block for each seat, and shows it in a read-only
 * box. text() composes it, using spoken() for the line to read aloud, and the Copy button takes
 * the box's whole content, so what is copied matches what is shown.
 */
#include "ui/dialogs/codes_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardovance::ui {

QString CodesDialog::spoken(const QString& code) {
  QStringList groups;
  // Empty groups are dropped, so a doubled or trailing dash adds no stray comma.
  for (const QString& group : code.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
    QStringList characters;
    for (const QChar ch : group) characters << QString(ch);
    groups << characters.join(QLatin1Char(' '));
  }
  return groups.join(QStringLiteral(", "));
}

QString CodesDialog::text(const QString& url, const std::vector<SeatCode>& codes) {
  QStringList lines{tr("Address: %1").arg(url)};
  if (codes.empty()) lines << tr("Every seat is taken: there is no code left to hand out.");
  for (const SeatCode& seat : codes) {
    // A taken seat gets its name but neither its code nor a line to read aloud.
    if (seat.taken) {
      lines << QString() << tr("Seat %1, %2: taken").arg(seat.seat).arg(seat.name);
      continue;
    }
    // Name and code go into one arg() call, which replaces both at once; a name containing "%3" is
    // then not mistaken for the code's place.
    lines << QString() << tr("Seat %1, %2: %3").arg(seat.seat).arg(seat.name, seat.code)
          << tr("Read aloud: %1").arg(spoken(seat.code));
  }
  return lines.join(QLatin1Char('\n'));
}

CodesDialog::CodesDialog(const QString& url, const std::vector<SeatCode>& codes, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Codes"));
  auto* intro = new QLabel(
      tr("Give each player the address and the code of their seat. A code takes its seat once."),
      this);
  intro->setWordWrap(true);
  m_text = new QPlainTextEdit(text(url, codes), this);
  m_text->setObjectName(QStringLiteral("codes"));
  m_text->setReadOnly(true);
  // Must follow setReadOnly(), which sets these flags itself; keyboard selection would otherwise
  // be lost.
  m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  m_text->setAccessibleName(tr("Codes to hand out"));
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics metrics(m_text->font());
  // Each open seat takes three lines: a blank one, the seat and the spoken code. Two such seats
  // with the address make 7 lines, and room is kept for 2 + 3 * 2 = 8.
  m_text->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * 64,
                         metrics.lineSpacing() * static_cast<int>(2 + 3 * codes.size()));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("copyButton"));
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setDefault(true);
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(m_text->toPlainText()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(m_text);
  layout->addWidget(buttons);
  m_text->setFocus();
}

}  // namespace ardovance::ui
