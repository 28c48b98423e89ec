// The message boxes a dialog shows while it stays open (a wrong square, too
// many shares) go through one callback, so the window can route them like the
// engine's own messages and a test can record them instead of waiting for a
// person to press OK.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

struct DialogMessage {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
};

using MessageCallback = std::function<void(const DialogMessage&)>;

// The box's icon for a game message icon.
QMessageBox::Icon messageBoxIcon(MessageIcon icon);

// A message text as a box shows it: the game's carriage returns become line
// breaks.
QString messageText(const std::string& text);

// A message's caption and text as the window shows them: a fixed text of the
// rules is translated, any other passes unchanged;
// the text's carriage returns become line breaks.
QString shownCaption(const std::string& caption);
QString shownText(const std::string& text);

// Makes the message callback of a dialog once the dialog exists, so that its
// boxes can be modal to it; empty for the dialog's own boxes.
using MessagesOver = std::function<MessageCallback(QWidget* dialog)>;

// The same box opened modal to `parent`'s window; `reply` once it is closed.
void openDialogMessage(QWidget* parent, const DialogMessage& message, Reply<> reply);

// A callback that hands each message to `show` only once the one before it
// was answered, so that messages given together are read in their order.
using ShowMessage = std::function<void(const DialogMessage&, Reply<>)>;
MessageCallback oneAtATime(ShowMessage show);

// Gives the dialog back its input once its box is dismissed: typing goes on
// where it was, whether or not the window system activates it itself.
void backToDialog(QWidget* dialog);

// The messages of a dialog: OK boxes opened modal to it, one at a time, while
// it stays open.
MessageCallback openMessagesOver(QWidget* parent);

// Boxes over `parent`, each opened once the one before it is closed; `reply`
// after the last.
void openDialogMessages(QWidget* parent, std::vector<DialogMessage> messages, Reply<> reply);

}  // namespace ardovance::ui
