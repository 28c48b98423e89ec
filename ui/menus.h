// The two menus (MAIN_MENU while a human is to move or no game is on,
// COMPUTER while a computer moves), made of the window's one action per
// command (ui/actions.h), and the accelerators: Alt+E, Alt+B, Alt+I, Alt+D
// and Alt+P bound once each on the window and off while the computer menu is
// shown, plus the standard keys of New, Open, Save, Quit and Help (Ctrl+N,
// Ctrl+O, Ctrl+S, Ctrl+Q and F1 on most platforms) on the items of the menu
// shown. Both bars end their game menus with one shared View menu (the turn
// log, the marks of new squares, the computer pace, the hint on H); the main
// Game menu has Open Recent. Beside them, the Turn menu of our own holds Undo
// (Ctrl+Z) and Redo (Ctrl+Shift+Z).
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QShortcut>
#include <vector>

#include "engine/game_state.h"
#include "ui/actions.h"

namespace ardovance::ui {

class Menus : public QObject {
  Q_OBJECT

 public:
  Menus(QMainWindow* window, Actions& actions);

  // UpdateMenus: the menu shown, check marks, enabled states and the text of
  // View/Hide Chits, all from the rules' table of the commands offered.
  void apply(const GameState& state, bool placed);

  bool computerMenuShown() const { return m_computerShown; }
  // Every item of the main or the computer menu set, in their submenus too;
  // the View and Turn menus are in both.
  QList<QAction*> items(bool computer) const;

  // The turn log dock's own show/hide action, put first in the View menu.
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
  // A menu of our own after the Turn menu, in both bars.
  void setNetworkMenu(QMenu* menu);
  // Whether the Turn menu is there; Undo and Redo are offered only then.
  void setUndoShown(bool shown);
  bool undoShown() const { return m_actions.undoShown->isChecked(); }

 private:
  QAction* item(QMenu* menu, QAction* action, const QString& text);
  void buildMain();
  void buildComputer();
  void buildView();
  void buildTurn();
  void show(bool computer);

  QMainWindow* m_window;
  Actions& m_actions;
  QMenu* m_mainGame = nullptr;
  QMenu* m_mainOptions = nullptr;
  QMenu* m_mainHelp = nullptr;
  QMenu* m_computerGame = nullptr;
  QMenu* m_computerOptions = nullptr;
  QMenu* m_recent = nullptr;
  QMenu* m_view = nullptr;
  QMenu* m_turn = nullptr;
  QMenu* m_network = nullptr;
  std::vector<QShortcut*> m_accelerators;
  bool m_computerShown = true;  // so the first apply builds the bar
};

}  // namespace ardovance::ui
