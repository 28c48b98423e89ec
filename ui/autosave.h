// The game in progress, saved after every turn to the data folder (never to
// a file of the player's), and offered back at the next start. A game that
// ends, or that the player ends, leaves nothing behind.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/game_state.h"

namespace ardovance::ui {

class DialogService;

class Autosave {
  Q_DECLARE_TR_FUNCTIONS(Autosave)

 public:
  // An empty path keeps none.
  void setPath(const QString& path) { m_path = path; }
  const QString& path() const { return m_path; }
  // After each step the window follows; `on` is the View menu's tick.
  void follow(const GameState& shown, bool on);
  // Offers to continue the game left behind; on Yes, `continueWith` gets its
  // saved text. Returns whether it offered.
  bool offer(bool on, DialogService& dialogs, std::function<void(std::string)> continueWith);
  // The game ended by the player, or the window ended normally.
  void discard();

 private:
  QString m_path;
  // Nothing is written or removed before the last game was offered.
  bool m_offered = false;
  std::optional<TurnStamp> m_written;  // the turn last written
};

}  // namespace ardovance::ui
