// Network > Join Game: the server's address, and either the join code the
// host handed out or a seat this window took before, to come back to it.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ardovance::ui {

// A seat taken at a table, kept to come back with its token.
struct RememberedSeat {
  QString url;
  QString table;
  QString name;
  int seat = 0;
  QString token;
};

class JoinDialog : public QDialog {
  Q_OBJECT

 public:
  static QString defaultAddress() { return QStringLiteral("ws://127.0.0.1:22155"); }

  JoinDialog(const QString& address, std::vector<RememberedSeat> seats, QWidget* parent = nullptr);

  QString address() const;
  // The code typed, empty when coming back to a remembered seat.
  QString code() const;
  // The remembered seat's token, empty for a new seat.
  QString token() const;

  // Why `address` cannot be joined, or empty.
  static QString addressFault(const QString& address);

  void accept() override;

 private:
  void listSeats();

  std::vector<RememberedSeat> m_seats;
  QLineEdit* m_address = nullptr;
  QComboBox* m_seat = nullptr;
  QLineEdit* m_code = nullptr;
  QLabel* m_fault = nullptr;
};

}  // namespace ardovance::ui
