/*
 * Turns the engine's message texts, captions and icons into Qt message boxes. Texts are translated
 * first and then have their line breaks evened out, and messageBoxOver() wraps the whole path in a
 * callback.
 */
#include "ui/dialogs/dialog_message.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "engine/messages.h"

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
  // The pairs must go before the single carriage return: "a\r\nb" becomes one break here, but
  // would get two if each '\r' were replaced first.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString shownCaption(const std::string& caption) {
  return QCoreApplication::translate(engineMessageContext, caption.c_str());
}

QString shownText(const std::string& text) {
  // The lookup needs the text exactly as the engine wrote it, so the line breaks are changed only
  // afterwards.
  return messageText(QCoreApplication::translate(engineMessageContext, text.c_str()).toStdString());
}

void showDialogMessage(QWidget* parent, const DialogMessage& message) {
  QMessageBox box(messageBoxIcon(message.icon), shownCaption(message.caption),
                  shownText(message.text), QMessageBox::Ok, parent);
  box.exec();
}

MessageCallback messageBoxOver(QWidget* parent) {
  // The callback holds a plain pointer, so it must not be called after the parent is gone.
  return [parent](const DialogMessage& message) { showDialogMessage(parent, message); };
}

}  // namespace ardovance::ui
