// The one frame window: it owns the game, the hooks, the turn driver, the
// board view with its ribbon, the actions and the menus. Each command's
// handler is in ui/window_commands.cpp; the rules stay in the engine.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "computer/expert_player.h"
#include "engine/game.h"
#include "engine/placement.h"
#include "ui/actions.h"
#include "ui/dialog_service.h"
#include "ui/game_record.h"
#include "ui/graph_window.h"
#include "ui/help_window.h"
#include "ui/off_thread.h"
#include "ui/placement_marks.h"
#include "ui/preferences.h"
#include "ui/ribbon.h"
#include "ui/turn_driver.h"
#include "ui/turn_recorder.h"
#include "ui/window_hooks.h"

class QLabel;

namespace ardovance::ui {

class Announcer;
class BoardView;
class Menus;
class StandingsDock;
class StatisticsWindow;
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
  Actions* actions() const { return m_actions; }
  TurnDriver& driver() { return *m_driver; }
  DialogService& dialogs() { return *m_dialogs; }
  GraphWindowHost& graph() { return m_graph; }
  HelpWindowHost& help() { return m_help; }
  Preferences& preferences() { return *m_preferences; }
  TurnLogDock* turnLog() const { return m_log; }
  StandingsDock* standings() const { return m_standings; }

  // The record of finished games; an empty path keeps none (a window whose
  // preferences live in memory starts so).
  void setRecordPath(const QString& path);
  const QString& recordPath() const { return m_recordPath; }
  // Null without a path; opened at first use.
  GameRecord* gameRecord();
  void setRecordGames(bool record);
  bool recordGames() const { return m_actions->recordGames->isChecked(); }
  // At each game over, before its dialog.
  void recordFinishedGame();
  // At start-up: the record.json an earlier version kept, added to the
  // record once.
  void importEarlierRecord();
  // The games that ended while the record could not be written.
  std::size_t unrecordedGames() const { return m_unrecorded.size(); }
  // View > Statistics...; null until first shown.
  void showStatistics();
  StatisticsWindow* statisticsWindow() const { return m_statistics; }
  // The game in progress, saved after every turn to the data folder (never
  // to a file of the player's); an empty path keeps none. A game that ends,
  // or that the player ends, leaves nothing behind.
  void setAutosavePath(const QString& path) { m_autosavePath = path; }
  const QString& autosavePath() const { return m_autosavePath; }
  // At start-up: offers to continue the game left in the autosave, and
  // continues it on Yes; returns whether it did.
  bool offerAutosave();
  // The saved game open in the window, empty for a new game, and the name
  // Save proposed last.
  const QString& filePath() const { return m_filePath; }
  const QString& proposedSaveName() const { return m_proposedSaveName; }

  // The View menu: the marks of new squares and the pace (the turn log's
  // item is the dock's own).
  void setMarksShown(bool shown);
  bool marksShown() const { return m_actions->markNewSquares->isChecked(); }
  void setComputerPace(ComputerPace pace);
  ComputerPace computerPace() const { return m_actions->checkedPace(); }
  // The numbers in the trade and merger dialogs and the board's tooltips.
  void setDecisionAids(bool shown);
  bool decisionAids() const { return m_actions->decisionAids->isChecked(); }
  void setUndoShown(bool shown);
  void setFileInTitle(bool shown);
  // Turns, mergers and the game's end told to screen readers as they happen.
  void setAnnouncements(bool on);
  Announcer* announcer() const { return m_announcer; }
  // View > Where Am I: the player to move, the phase, the cash, and each
  // open company's price and the player's holding.
  QString whereAmIText() const;
  // The further ticks of the View menu: the thinking mark, the line of what
  // changed, the reason a game ended, the graph's outlines, the autosave.
  void setExtraShown(Preferences::Extra extra, bool shown);
  bool extraShown(Preferences::Extra extra) const { return m_actions->extra(extra)->isChecked(); }
  // The status bar's mark of a computer to move, and its line of what
  // changed since the person to move last moved.
  QWidget* thinkingMark() const { return m_thinking; }
  QString sinceYourTurn() const;
  // Why the game ends, said as the Game Over box opens; empty when the
  // View menu's tick is off.
  QString gameOverReason() const;
  // View > Hint: the Expert's advice for the person to move, told in a box
  // captioned "Hint" and outlined on the board until the half turn is over.
  void showHint();
  // View > Play the Hint, and the Hint box's button: the advised placement
  // with its answers, or the advised trades, made through the player's own
  // gestures, so that Undo takes each step back.
  void playHint();
  // The Expert's search of its move, run off the window's thread; tests
  // put a slow one in its place.
  using ExpertSearch = std::function<ExpertMove(const GameState&, int seat, std::uint64_t seed,
                                                const ExpertBudget&)>;
  void setExpertSearch(ExpertSearch search) { m_expertSearch = std::move(search); }
  // Whether an Expert's search for the turn at the front of the queue runs.
  bool expertSearching() const { return m_search && !m_search->move; }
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

  // The one door of every gesture from outside the window's own calls: the
  // mouse, the keys, the menus, the ribbon, a screen reader's action, a timer
  // or a queued call. While an engine call, a search or a dialog is under way
  // the gesture goes no further and meets what a person's would meet then:
  // "Computer is Thinking!" or a beep where the rules answer so while a
  // computer is to move, otherwise nothing. Returns whether it may go on.
  enum class Refusal : std::uint8_t { Silent, Beep, ComputerThinking };
  bool admitGesture(Refusal refusal);

  // Runs a command as a person's choice of its item does; a greyed item's
  // command still runs, as its key's does, and the rules answer it.
  void runCommand(QAction* action);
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
  // With the player and company panels.
  void refreshStandings();

 Q_SIGNALS:
  // Emitted on the search's thread once its move is in the mailbox; queued to
  // this window's thread, it carries nothing, so only the lock hands the move
  // over.
  void expertSearchFinished();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Each action's handler: admitted as a person's gesture would be, then run
  // with the turn driver held. A toggle is handed its new tick.
  void connectCommands();
  void onCommand(QAction* action, std::function<void()> body);
  void onToggle(QAction* action, std::function<void(bool)> body);
  bool admitCommand(const QAction* action);
  bool offeredWhileComputerMoves(const QAction* action) const;
  Refusal refusalOf(const QAction* action) const;
  // A tick a refused toggle had put on or off goes back as it was.
  void keepTick(QAction* action);
  // Queues the window's own work in the game as it is now.
  void post(Work work);
  void runWork(const PostedWork& work);
  void newGameSameOptions();
  void newGameNewOptions();
  Hint searchHint();
  void playHint(const Hint& hint);
  void toggleHideOnPlay();
  void toggleShowDiscards();
  void placeChitFromList();
  // The double click itself, once admitted.
  void doubleClickOn(QPoint point);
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

  // The Expert to move searches on a thread of its own while the event loop
  // runs; its turn stays first in the queue until the move is there, and is
  // dropped with its game like any waiting turn.
  bool expertMoveReady(const PostedWork& work);
  void startExpertSearch();
  void collectSearchedMove();
  void expertSearchDone(std::uint64_t generation, const ExpertMove& move);
  void waitForExpertSearch();
  // The searched move, if it was searched for the turn now being played.
  std::optional<ExpertMove> takeSearchedMove();

  // Following the game: the turn log's lines and the marked squares.
  void followGame();
  // "game.ard - Ardovance", marked while the game differs from its file.
  void updateTitle();
  // The game is now the one in `path` (empty: a new game, or none).
  void gameIsFile(const QString& path);
  void restartFollowing();
  void showMarks();
  // The docks under the board: tall enough for every standings row, yet
  // never more than half the room below the menu bar, which is the board's.
  // Grows the standings only when asked: on a change of their rows.
  void fitDocks(bool grow);

  WindowHooks m_hooks;
  Game m_game;
  // The Expert's choices inside a merger, seeded from the game's own source.
  WindowExpert m_expert{defaultExpertBudget(), &m_game.random};
  std::unique_ptr<Preferences> m_preferences;
  std::unique_ptr<DialogService> m_dialogs;
  std::unique_ptr<TurnDriver> m_driver;
  GraphWindowHost m_graph;
  HelpWindowHost m_help;
  BoardView* m_board = nullptr;
  Actions* m_actions = nullptr;
  Menus* m_menus = nullptr;
  TurnLogDock* m_log = nullptr;
  StandingsDock* m_standings = nullptr;
  StatisticsWindow* m_statistics = nullptr;
  Announcer* m_announcer = nullptr;
  // The person's turn last told, so it is told once.
  std::optional<TurnStamp> m_toldTurn;
  QString m_recordPath;
  std::unique_ptr<GameRecord> m_record;
  // Kept while the record cannot be written, and tried again at each game
  // over; the failure is said once, until the record works again.
  std::vector<RecordedGame> m_unrecorded;
  QString m_unrecordedReason;
  bool m_recordFailureSaid = false;
  QString m_autosavePath;
  bool m_autosaveOffered = false;
  std::optional<TurnStamp> m_autosaved;  // the turn last written
  void autosave();
  QString m_filePath;
  QString m_proposedSaveName;
  std::string m_savedText;  // the game as its file holds it, view aside; empty: no game yet
  TurnRecorder m_recorder;
  PlacementMarks m_marks;
  QStringList m_recentShown;
  bool m_closePending = false;
  QWidget* m_thinking = nullptr;
  QLabel* m_changes = nullptr;
  // What each person saw last while they were to move, for the line of
  // what changed by their next turn.
  struct Seen {
    SquareSet occupied;
    std::array<bool, companyCount + 1> open{};
    std::array<std::array<std::int32_t, companyCount + 1>, maxPlayers + 1> shares{};
  };
  std::array<std::optional<Seen>, maxPlayers + 1> m_seen{};
  std::optional<TurnStamp> m_personTurn;  // the person's turn the line was made for
  void followPeople();
  void showThinking();

  struct ExpertSearchRun {
    TurnStamp stamp;
    int seat = 0;
    std::uint64_t generation = 0;
    std::optional<ExpertMove> move;  // there once the search is done
  };
  ExpertSearch m_expertSearch = searchMove;
  std::optional<ExpertSearchRun> m_search;
  std::uint64_t m_searchGeneration = 0;
  std::thread m_searchThread;
  std::mutex m_mailboxLock;
  std::optional<std::pair<std::uint64_t, ExpertMove>> m_mailbox;  // generation, move

  struct Drag {
    int slot = 0;
    TurnStamp givenIn;  // a drop in another turn or game places nothing
  };
  std::optional<Drag> m_drag;
  void endDrag();
};

}  // namespace ardovance::ui
