// Network > Show Codes: the address and each seat's join code to hand out,
// written as read aloud too, and copied to the clipboard whole.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QPlainTextEdit;

namespace ardovance::ui {

struct SeatCode {
  int seat = 0;
  QString name;
  QString code;
  bool taken = false;  // its player has come: the code is used up
};

class CodesDialog : public QDialog {
  Q_OBJECT

 public:
  CodesDialog(const QString& url, const std::vector<SeatCode>& codes, QWidget* parent = nullptr);

  // "C8E7-X2T8" as said over a telephone: "C 8 E 7, X 2 T 8".
  static QString spoken(const QString& code);
  // What the dialog shows and Copy copies.
  static QString text(const QString& url, const std::vector<SeatCode>& codes);

 private:
  QPlainTextEdit* m_text = nullptr;
};

}  // namespace ardovance::ui
