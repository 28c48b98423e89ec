// The two menus (MAIN_MENU while a human is to move or no game is on,
// COMPUTER while a computer moves), each item keeping its command id as the
// action's data, and the accelerators: Alt+E, Alt+B, Alt+I, Alt+D and Alt+P
// bound once each on the window and off while the computer menu is shown,
// plus the standard keys of New, Open, Save, Quit and Help (Ctrl+N, Ctrl+O,
// Ctrl+S, Ctrl+Q and F1 on most platforms) on the items of the menu shown.
// Both bars end their game menus with one shared View menu (the turn log, the
// marks of new squares, the computer pace, the hint on H); the main Game menu
// has Open Recent. Beside them, the Turn menu of our own holds Undo
// (Ctrl+Z) and Redo (Ctrl+Shift+Z).
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <map>
#include <vector>

#include "engine/game_state.h"
#include "ui/pace.h"

namespace ardovance::ui {

namespace command {
constexpr int newSameOptions = 101;
constexpr int buySellShares = 104;
constexpr int viewHideChits = 105;
constexpr int discardChit = 106;
constexpr int endTurn = 107;
constexpr int hideChitsOnPlay = 108;
constexpr int placeChit = 109;
constexpr int exitGame = 131;
constexpr int info = 180;
constexpr int about = 181;
constexpr int showOptions = 189;
constexpr int openGame = 192;
constexpr int saveGame = 193;
constexpr int sellAllShares = 196;
constexpr int newNewOptions = 198;
constexpr int help = 199;
constexpr int changeToHuman = 222;
constexpr int showDiscards = 223;
constexpr int changeToComputer = 225;
constexpr int showGraph = 240;

// The window's own, above the game's ids: the View menu and Open Recent.
constexpr int turnLog = 301;
constexpr int markNewSquares = 302;
constexpr int paceFirst = 311;    // one a pace, in the order of the pace table
constexpr int recentFirst = 321;  // the first recent file; the eighth is 328
constexpr int clearRecent = 330;
constexpr int hint = 341;
constexpr int standings = 342;
constexpr int statistics = 343;
constexpr int recordGames = 344;
constexpr int decisionAids = 345;
constexpr int undoShown = 346;
constexpr int fileInTitle = 347;
constexpr int announcements = 348;
constexpr int whereAmI = 349;
// What helps a new player: the hint played, and the marks that can be turned off.
constexpr int playHint = 361;
constexpr int thinkingMark = 362;
constexpr int sinceYourTurn = 363;
constexpr int whyGameEnded = 364;
constexpr int graphMarks = 365;
constexpr int autosave = 366;
// The Turn menu: taking back the steps of the turn of the person to move.
constexpr int undo = 351;
constexpr int redo = 352;
}  // namespace command

class Menus : public QObject {
  Q_OBJECT

 public:
  explicit Menus(QMainWindow* window);

  // UpdateMenus: the menu shown, check marks, enabled states and the text of 105.
  void apply(const GameState& state, bool placed);

  bool computerMenuShown() const { return m_computerShown; }
  // The item of `id` in the main or the computer menu; null when it has none.
  // The View menu's items are in both.
  QAction* mainItem(int id) const;
  QAction* computerItem(int id) const;
  QAction* paceItem(ComputerPace pace) const;

  // The turn log dock's own show/hide action, put first in the View menu
  // as the item of command::turnLog.
  void setTurnLogItem(QAction* action);
  // The standings dock's own show/hide action, after the turn log's.
  void setStandingsItem(QAction* action);

  // Open Recent: one item per file ("&1 name.ard", the path as its tip),
  // then Clear List; disabled when there is none.
  void setRecentFiles(const QStringList& paths);
  QMenu* recentMenu() const { return m_recent; }
  QMenu* gameMenu() const { return m_mainGame; }
  QMenu* viewMenu() const { return m_view; }
  QMenu* turnMenu() const { return m_turn; }
  // Whether the Turn menu is there; Undo and Redo are offered only then.
  void setUndoShown(bool shown);
  bool undoShown() const { return m_undoShown; }
  const std::vector<QAction*>& accelerators() const { return m_accelerators; }
  // Undo and Redo are offered only while the engine would take a step back
  // or do one again.
  void setUndoRedo(bool undo, bool redo);

 Q_SIGNALS:
  void command(int id);

 private:
  QAction* item(QMenu* menu, std::map<int, QAction*>& items, int id, const QString& text);
  void buildMain();
  void buildComputer();
  void buildView();
  void buildTurn();
  void show(bool computer);

  QMainWindow* m_window;
  QMenu* m_mainGame = nullptr;
  QMenu* m_mainOptions = nullptr;
  QAction* m_mainInfo = nullptr;
  QMenu* m_mainHelp = nullptr;
  QMenu* m_computerGame = nullptr;
  QMenu* m_computerOptions = nullptr;
  QMenu* m_recent = nullptr;
  QMenu* m_view = nullptr;
  QMenu* m_turn = nullptr;
  bool m_undoShown = true;
  std::map<int, QAction*> m_main;
  std::map<int, QAction*> m_computer;
  std::map<int, QAction*> m_viewItems;
  std::vector<QAction*> m_accelerators;
  bool m_computerShown = true;  // so the first apply builds the bar
};

}  // namespace ardovance::ui
