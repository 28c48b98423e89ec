// Every command of the window is one action, whichever menu, key or ribbon
// button offers it: both menu sets hold the same action where they both
// offer a command, so its check mark and grey state are kept in one place.
// The menus give the actions their texts (ui/menus.*); the window gives each
// its handler (ui/window_commands.cpp).
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>

#include "ui/pace.h"
#include "ui/preferences.h"

namespace ardovance::ui {

class Actions : public QObject {
  Q_OBJECT

 public:
  explicit Actions(QObject* parent);

  // Runs the command as its item would, also while the item is greyed: the
  // keys and the ribbon's buttons are never greyed, and the rules answer
  // what they refuse with their own message.
  static void run(QAction* action);

  // The game's commands.
  QAction* newSameOptions = make("newSameOptions");
  QAction* newNewOptions = make("newNewOptions");
  QAction* openGame = make("openGame");
  QAction* saveGame = make("saveGame");
  QAction* exitGame = make("exitGame");  // Exit, or End Game while a computer moves
  QAction* showOptions = make("showOptions");
  QAction* buySellShares = make("buySellShares");
  QAction* discardChit = make("discardChit");
  QAction* viewHideChits = make("viewHideChits");
  QAction* placeChit = make("placeChit");
  QAction* sellAllShares = make("sellAllShares");
  QAction* changeToComputer = make("changeToComputer");
  QAction* changeToHuman = make("changeToHuman");
  QAction* showGraph = make("showGraph");
  QAction* endTurn = make("endTurn");
  QAction* hideChitsOnPlay = make("hideChitsOnPlay", Tick::Off);
  QAction* showDiscards = make("showDiscards", Tick::Off);
  QAction* info = make("info");
  QAction* help = make("help");
  QAction* about = make("about");
  // The ribbon's Buy/Sell: a trade with the company of A1 chosen, on no menu.
  QAction* ribbonBuySell = make("ribbonBuySell");

  // The View menu. Each tick is the one place its choice is kept while the
  // window is open; the preferences keep it for the next start.
  QAction* turnLog = nullptr;    // the turn log dock's own, given by the window
  QAction* standings = nullptr;  // the standings dock's own, given by the window
  QAction* markNewSquares = make("markNewSquares", Tick::On);
  QAction* decisionAids = make("decisionAids", Tick::On);
  QAction* undoShown = make("undoShown", Tick::On);
  QAction* fileInTitle = make("fileInTitle", Tick::On);
  QAction* thinkingMark = make("thinkingMark", Tick::On);
  QAction* sinceYourTurn = make("sinceYourTurn", Tick::On);
  QAction* whyGameEnded = make("whyGameEnded", Tick::On);
  QAction* graphMarks = make("graphMarks", Tick::On);
  QAction* autosave = make("autosave", Tick::On);
  QAction* announcements = make("announcements", Tick::On);
  QAction* whereAmI = make("whereAmI");
  QAction* hint = make("hint");
  QAction* playHint = make("playHint");
  QAction* statistics = make("statistics");
  QAction* recordGames = make("recordGames", Tick::On);
  QAction* extra(Preferences::Extra which) const;

  // One action a pace, in the order of the pace table; one of them checked.
  QActionGroup* paces = new QActionGroup(this);
  QAction* pace(ComputerPace which) const;
  ComputerPace checkedPace() const;

  // The Turn menu.
  QAction* undo = make("undo");
  QAction* redo = make("redo");
  // Undo and Redo are offered only while the Turn menu is shown and the
  // engine would take a step back or do one again.
  void setUndoRedo(bool undoOffered, bool redoOffered);

  // Open Recent: one action a file, the first `count` of them in use.
  void setRecentFiles(const QStringList& paths);
  int recentCount() const { return m_recentCount; }
  QAction* recent(int index) const { return m_recent.at(static_cast<std::size_t>(index)); }
  // The place of `action` among the recent files; -1 for any other action.
  int recentIndex(const QAction* action) const;
  QAction* clearRecent = make("clearRecent");

 private:
  // Whether an action has a tick, and the tick it starts with.
  enum class Tick : std::uint8_t { None, Off, On };
  QAction* make(const char* name, Tick tick = Tick::None);

  std::array<QAction*, Preferences::maxRecentFiles> m_recent{};
  int m_recentCount = 0;
};

}  // namespace ardovance::ui
