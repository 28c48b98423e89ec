/*
 * Asks for a server address and for either a remembered seat or a join code, and refuses to close
 * on an answer that cannot be used. The seat list is the hub: the data of its current entry is a
 * token, empty for a new seat, and both the code returned and the enabled state of the code box
 * follow from it. Editing the address rebuilds the list, so the seats offered belong to the
 * address now typed. accept() checks the address first, then that a token or a code is there, and
 * otherwise stays open showing the fault.
 */
#include "ui/dialogs/join_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ardovance::ui {

JoinDialog::JoinDialog(const QString& address, std::vector<RememberedSeat> seats, QWidget* parent)
    : QDialog(parent), m_seats(std::move(seats)) {
  setWindowTitle(tr("Join Game"));
  auto* form = new QFormLayout;
  m_address = new QLineEdit(address.isEmpty() ? defaultAddress() : address, this);
  m_address->setObjectName(QStringLiteral("address"));
  m_address->setAccessibleName(tr("Server address"));
  auto* addressLabel = new QLabel(tr("&Address:"), this);
  addressLabel->setBuddy(m_address);
  form->addRow(addressLabel, m_address);

  m_seat = new QComboBox(this);
  m_seat->setObjectName(QStringLiteral("seat"));
  m_seat->setAccessibleName(tr("Seat"));
  auto* seatLabel = new QLabel(tr("&Seat:"), this);
  seatLabel->setBuddy(m_seat);
  form->addRow(seatLabel, m_seat);

  m_code = new QLineEdit(this);
  m_code->setObjectName(QStringLiteral("code"));
  m_code->setAccessibleName(tr("Join code"));
  m_code->setPlaceholderText(QStringLiteral("XXXX-XXXX-XXXX-XXXX-XXXX"));
  auto* codeLabel = new QLabel(tr("Join &code:"), this);
  codeLabel->setBuddy(m_code);
  form->addRow(codeLabel, m_code);

  m_fault = new QLabel(this);
  m_fault->setObjectName(QStringLiteral("fault"));
  m_fault->setWordWrap(true);
  m_fault->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setText(tr("&Join"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &JoinDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &JoinDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_fault);
  layout->addWidget(buttons);

  connect(m_address, &QLineEdit::textChanged, this, &JoinDialog::listSeats);
  // A chosen seat carries its own token, so the code box is disabled while one is selected.
  connect(m_seat, &QComboBox::currentIndexChanged, this,
          [this] { m_code->setEnabled(token().isEmpty()); });
  // The address was filled in before textChanged was connected, so the first listing has to be
  // asked for here.
  listSeats();
  // A seat to come back to is the likelier wish; else the code is what is missing.
  if (m_seat->count() > 1) {
    m_seat->setCurrentIndex(1);
    m_seat->setFocus();
  } else {
    m_code->setFocus();
  }
  setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 34);
}

void JoinDialog::listSeats() {
  // Read before clear(), which drops the entries and their tokens; the loop uses it to select the
  // same seat again.
  const QString chosen = token();
  const QString address = m_address->text().trimmed();
  m_seat->clear();
  m_seat->addItem(tr("A new seat, with a join code"), QString());
  for (const RememberedSeat& seat : m_seats) {
    if (seat.url != address) continue;
    m_seat->addItem(tr("Back to %1's seat at table %2").arg(seat.name, seat.table.left(8)),
                    seat.token);
    if (seat.token == chosen) m_seat->setCurrentIndex(m_seat->count() - 1);
  }
  // The address of a table sat at before offers its seat back, unless a
  // code is being typed.
  if (m_seat->currentIndex() == 0 && m_seat->count() > 1 && m_code->text().isEmpty()) {
    m_seat->setCurrentIndex(1);
  }
  m_code->setEnabled(token().isEmpty());
}

QString JoinDialog::address() const { return m_address->text().trimmed(); }

QString JoinDialog::code() const {
  // Text left in the disabled code box is not returned while a seat is selected.
  return token().isEmpty() ? m_code->text().trimmed() : QString();
}

QString JoinDialog::token() const { return m_seat->currentData().toString(); }

QString JoinDialog::addressFault(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() ||
      (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss")) ||
      url.host().isEmpty()) {
    return tr("The address must be a WebSocket address such as %1.").arg(defaultAddress());
  }
  return {};
}

void JoinDialog::accept() {
  QString fault = addressFault(address());
  QWidget* wrong = m_address;
  // token() is tested as well because code() is also empty when a remembered seat is chosen.
  if (fault.isEmpty() && token().isEmpty() && code().isEmpty()) {
    fault = tr("Type the join code the host gave you.");
    wrong = m_code;
  }
  if (fault.isEmpty()) {
    QDialog::accept();
    return;
  }
  // Said in the dialog, which keeps what was typed.
  m_fault->setText(fault);
  m_fault->show();
  m_fault->setAccessibleName(fault);
  // Read out with the field the focus goes back to.
  m_address->setAccessibleDescription(wrong == m_address ? fault : QString());
  m_code->setAccessibleDescription(wrong == m_code ? fault : QString());
  wrong->setFocus();
}

}  // namespace ardovance::ui
