#include "ui/dialogs/dialog_message.h"

#include <QMessageBox>

namespace ardovance::ui {

QMessageBox::Icon messageBoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QString messageText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void showDialogMessage(QWidget* parent, const DialogMessage& message) {
  QMessageBox box(messageBoxIcon(message.icon), QString::fromStdString(message.caption),
                  messageText(message.text), QMessageBox::Ok, parent);
  box.exec();
}

MessageCallback messageBoxOver(QWidget* parent) {
  return [parent](const DialogMessage& message) { showDialogMessage(parent, message); };
}

}  // namespace ardovance::ui
