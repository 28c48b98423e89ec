// The New Game dialog: six roster lines, each a name and a kind of player
// (None, Human, Dumb, Smart or Expert). It edits a copy and hands it back on OK only.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "engine/game_state.h"
#include "ui/dialogs/open_modal.h"

class QButtonGroup;
class QLineEdit;

namespace ardovance::ui {

class NewGameDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NewGameDialog(const Roster& roster, QWidget* parent = nullptr);

  // The roster as the dialog shows it now, each name cut to its length limit.
  Roster roster() const;

 private:
  Roster m_roster;
  std::array<QLineEdit*, maxPlayers> m_names{};
  std::array<QButtonGroup*, maxPlayers> m_kinds{};
};

// A typed name as the game keeps it: line breaks become blanks and at most
// the name length limit of characters remain (never half a character).
std::string rosterName(const QString& typed);

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets the new roster after OK, nothing after Cancel.
void openNewGameDialog(QWidget* parent, const Roster& roster, Reply<std::optional<Roster>> reply);

}  // namespace ardovance::ui
