#include "ui/dialogs/dialog_message.h"

#include <QMessageBox>

namespace ardovance::ui {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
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

}  // namespace

void showDialogMessage(QWidget* parent, const DialogMessage& message) {
  QMessageBox box(boxIcon(message.icon), QString::fromStdString(message.caption),
                  QString::fromStdString(message.text), QMessageBox::Ok, parent);
  box.exec();
}

MessageCallback messageBoxOver(QWidget* parent) {
  return [parent](const DialogMessage& message) { showDialogMessage(parent, message); };
}

}  // namespace ardovance::ui
