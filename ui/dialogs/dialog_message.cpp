/*
 * Turns messages into translated boxes and keeps them in order. openDialogMessage() opens a single
 * box; openMessagesOver() wraps it with oneAtATime(), whose shared queue holds messages that
 * arrive while a box is open; openDialogMessages() walks a fixed list instead. Replies drive both:
 * each closed box triggers the next.
 */
#include "ui/dialogs/dialog_message.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <deque>
#include <memory>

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
  // Pairs are replaced before single returns, or "a\r\nb" would end up with two line breaks
  // instead of one.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString shownCaption(const std::string& caption) {
  // translate() hands back its source text when it finds no translation, so other captions pass
  // through.
  return QCoreApplication::translate(engineMessageContext, caption.c_str());
}

QString shownText(const std::string& text) {
  return messageText(QCoreApplication::translate(engineMessageContext, text.c_str()).toStdString());
}

void openDialogMessage(QWidget* parent, const DialogMessage& message, Reply<> reply) {
  auto* box = new QMessageBox(messageBoxIcon(message.icon), shownCaption(message.caption),
                              shownText(message.text), QMessageBox::Ok, parent);
  openModal(box, [reply = std::move(reply)](QMessageBox&, int) { sendReply(reply); });
}

namespace {

// Shared by the callback and by the reply of the open box, so it lives until both are gone.
struct MessageQueue {
  ShowMessage show;
  std::deque<DialogMessage> waiting;
  bool showing = false;
};

void showNext(const std::shared_ptr<MessageQueue>& queue) {
  if (queue->showing || queue->waiting.empty()) return;
  const DialogMessage message = std::move(queue->waiting.front());
  queue->waiting.pop_front();
  // Set, with the message already taken off the queue, before show() runs: show() may reply at
  // once, and that reply clears the flag and calls showNext() again.
  queue->showing = true;
  queue->show(message, [queue] {
    queue->showing = false;
    showNext(queue);
  });
}

}  // namespace

void backToDialog(QWidget* dialog) {
  if (dialog != nullptr && dialog->isVisible()) dialog->activateWindow();
}

MessageCallback oneAtATime(ShowMessage show) {
  auto queue = std::make_shared<MessageQueue>();
  queue->show = std::move(show);
  return [queue](const DialogMessage& message) {
    queue->waiting.push_back(message);
    showNext(queue);
  };
}

void openDialogMessages(QWidget* parent, std::vector<DialogMessage> messages, Reply<> reply) {
  if (messages.empty()) return sendReply(reply);
  const DialogMessage first = messages.front();
  messages.erase(messages.begin());
  openDialogMessage(parent, first,
                    [over = QPointer<QWidget>(parent), parented = parent != nullptr,
                     rest = std::move(messages), reply = std::move(reply)]() mutable {
                      // A parent destroyed while its box was open drops the remaining messages,
                      // yet the reply is still sent through the empty-list case. `parented` tells
                      // this from a call that had no parent to begin with.
                      if (parented && !over) rest.clear();
                      openDialogMessages(over, std::move(rest), std::move(reply));
                    });
}

MessageCallback openMessagesOver(QWidget* parent) {
  return oneAtATime([over = QPointer<QWidget>(parent), parented = parent != nullptr](
                        const DialogMessage& message, Reply<> reply) {
    // The dialog gone, its messages go with it.
    if (parented && !over) return sendReply(reply);
    // The dialog is activated before the reply, since the reply may open the next queued box,
    // which should then come out on top.
    openDialogMessage(over, message, [over, reply = std::move(reply)] {
      backToDialog(over);
      sendReply(reply);
    });
  });
}

}  // namespace ardovance::ui
