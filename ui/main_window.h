// The one frame window: it owns the game, the hooks, the turn driver, the
// board view with its ribbon and the menus. Commands from the menus, the
// accelerators and the ribbon become engine requests here; the rules stay in
// the engine.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <cstdint>
#include <memory>
#include <optional>

#include "computer/expert_player.h"
#include "engine/game.h"
#include "engine/placement.h"
#include "ui/dialog_service.h"
#include "ui/graph_window.h"
#include "ui/help_window.h"
#include "ui/placement_marks.h"
#include "ui/preferences.h"
#include "ui/ribbon.h"
#include "ui/turn_driver.h"
#include "ui/turn_recorder.h"
#include "ui/window_hooks.h"

namespace ardovance::ui {

class BoardView;
class Menus;
class TurnLogDock;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Without a dialog service the window asks with real dialogs. The
  // preferences are the user's settings unless kept in memory.
  explicit MainWindow(std::unique_ptr<DialogService> dialogs = nullptr,
                      Preferences::Storage storage = Preferences::Storage::Settings,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  Game& game() { return m_game; }
  const GameState& state() const { return m_game.state; }
  BoardView* board() const { return m_board; }
  Menus* menus() const { return m_menus; }
  TurnDriver& driver() { return *m_driver; }
  DialogService& dialogs() { return *m_dialogs; }
  GraphWindowHost& graph() { return m_graph; }
  HelpWindowHost& help() { return m_help; }
  Preferences& preferences() { return *m_preferences; }
  TurnLogDock* turnLog() const { return m_log; }

  // The View menu: the marks of new squares and the pace (the turn log's
  // item is the dock's own).
  void setMarksShown(bool shown);
  bool marksShown() const { return m_marksShown; }
  void setComputerPace(ComputerPace pace);
  ComputerPace computerPace() const { return m_pace; }
  // The numbers in the trade and merger dialogs and the board's tooltips.
  void setDecisionAids(bool shown);
  bool decisionAids() const { return m_aidsShown; }
  // View > Hint: the Expert's advice for the person to move, told in a box
  // captioned "Hint" and outlined on the board until the half turn is over.
  void showHint();
  // The recent files as Open Recent lists them.
  const QStringList& recentFiles() const { return m_recentShown; }

  // Makes the client area below the menu bar this size.
  void setClientSize(QSize size);
  // Loads a saved game as the Open command does after its file dialog; the
  // reader shows its own messages. Returns whether the game was loaded, which
  // puts it first among the recent files.
  bool openFile(const QString& path);
  // The client area, ribbon included, exactly as the window paints it.
  QPixmap screenshot();

  // Runs a menu command, an accelerator or a ribbon button.
  void runCommand(int id);
  void ribbonClicked(Ribbon::Button button);
  // WM_LBUTTONDBLCLK at a client point: place a hand chit or trade shares.
  void doubleClickAt(QPoint point);
  // Dragging a hand chit to its square: the button goes down on the chit,
  // its image follows the mouse, and the drop asks the engine to place it.
  void pressAt(QPoint point);
  void dragTo(QPoint point);
  void releaseAt(QPoint point);
  bool dragging() const { return m_drag.has_value(); }

  // The game the queued work belongs to: the engine changes it whenever the
  // game is replaced or ended, so work of the old game is dropped.
  std::uint32_t currentSerial() const { return m_game.state.gameSerial; }

  // Used by the hooks
  void updateMenus(bool placed);
  void recalcLayout();
  void pumpMessages();
  void postTurn(Posted posted);
  void refreshGraph() { m_graph.refresh(m_game.state); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Queues the window's own work in the game as it is now.
  void post(Work work);
  void runWork(const PostedWork& work);
  void newGameSameOptions();
  void newGameNewOptions();
  void toggleHideOnPlay();
  void toggleShowDiscards();
  void placeChitFromList();
  // The keyboard blank dialog, asked by the engine once a blank may be placed.
  BlankSquareQuestion blankSquareQuestion();
  void openGameCommand();
  void saveGameCommand();
  void openRecent(int index);
  bool loadPath(const QString& path);
  // After a load of `path` that reached the reader.
  void loaded(const QString& path, bool success);
  void rememberFile(const QString& path);
  // Rebuilds Open Recent, dropping the files that are gone.
  void refreshRecentFiles();
  void showRecentFiles();

  // Following the game: the turn log's lines and the marked squares.
  void followGame();
  void restartFollowing();
  void showMarks();

  WindowHooks m_hooks;
  Game m_game;
  // The Expert's choices inside a merger, seeded from the game's own source.
  ExpertPlayer m_expert{defaultExpertBudget(), &m_game.random};
  std::unique_ptr<Preferences> m_preferences;
  std::unique_ptr<DialogService> m_dialogs;
  std::unique_ptr<TurnDriver> m_driver;
  GraphWindowHost m_graph;
  HelpWindowHost m_help;
  BoardView* m_board = nullptr;
  Menus* m_menus = nullptr;
  TurnLogDock* m_log = nullptr;
  TurnRecorder m_recorder;
  PlacementMarks m_marks;
  QStringList m_recentShown;
  bool m_marksShown = true;
  bool m_aidsShown = true;
  ComputerPace m_pace = defaultPace;
  bool m_closePending = false;

  struct Drag {
    int slot = 0;
    TurnStamp givenIn;  // a drop in another turn or game places nothing
  };
  std::optional<Drag> m_drag;
  void endDrag();
};

}  // namespace ardovance::ui
