// The square for a blank chit, typed by name ("C7"): the keyboard's way to
// place a blank. A wrong entry keeps the dialog open with its message.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <utility>

#include "engine/game_state.h"
#include "ui/dialogs/dialog_message.h"

class QLineEdit;

namespace ardovance::ui {

class BlankSquareDialog : public QDialog {
  Q_OBJECT

 public:
  // Keeps the board size and which squares are open as they are now.
  explicit BlankSquareDialog(const GameState& state, QWidget* parent = nullptr);

  void setMessageCallback(MessageCallback message) { m_message = std::move(message); }

  // The text in the box and, once OK has passed its checks, the square.
  std::string typedText() const;
  std::optional<std::pair<char, int>> square() const { return m_square; }

  // OK: reads the square and refuses a wrong one with its message.
  void accept() override;

 private:
  GameState m_snapshot;
  QLineEdit* m_entry;
  MessageCallback m_message;
  std::optional<std::pair<char, int>> m_square;
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets the chosen square's name ("C7") when OK passed, nothing on Cancel.
// The dialog's messages go where `messages` says for it, or without one are
// boxes modal to it.
void openBlankSquareDialog(QWidget* parent, const GameState& state, const MessagesOver& messages,
                           Reply<std::optional<std::string>> reply);

}  // namespace ardovance::ui
