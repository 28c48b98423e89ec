// The one frame window, a view of the game session: it draws the copy of the
// game the session sent last, turns the menus, the keys, the ribbon and the
// mouse into the session's requests, and asks a person the session's
// questions with dialogs that answer later. It never changes the game.
//
// main_window.cpp builds the board, the docks, the menus and the status bar
// and links them to the parts that do the work:
// - window_session.cpp: requests to the session, their ends, the close query;
// - window_view.cpp, shown_game.h: the session's copies drawn and followed;
// - window_questions.cpp: the session's questions, asked with dialogs;
// - window_commands.cpp, actions.h, menus.h: each command's one handler;
// - window_files.cpp: Open, Save, Open Recent and the title bar;
// - window_settings.cpp: the View menu's ticks and the computer pace;
// - board_gestures.h: double clicks and drags on the board;
// - finished_games.h, autosave.h, since_your_turn.h: the record of finished
//   games, the autosave, and the line of what changed.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "computer/expert_player.h"
#include "engine/game.h"
#include "engine/placement.h"
#include "session/session.h"
#include "ui/actions.h"
#include "ui/autosave.h"
#include "ui/board_gestures.h"
#include "ui/dialog_service.h"
#include "ui/finished_games.h"
#include "ui/game_record.h"
#include "ui/graph_window.h"
#include "ui/help_window.h"
#include "ui/pace.h"
#include "ui/placement_marks.h"
#include "ui/preferences.h"
#include "ui/ribbon.h"
#include "ui/session_link.h"
#include "ui/shown_game.h"
#include "ui/since_your_turn.h"

class QLabel;

namespace ardovance::ui {

class Announcer;
class BoardView;
class Menus;
class NetworkPlay;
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

  // The game as the session sent it last.
  const GameState& state() const { return m_shown.state; }
  // Whether that game is one caught in the middle of a rule (a merger half
  // done while its question is open): drawn, but not a game at rest.
  bool midRule() const { return m_shown.midRule; }
  SessionLink& link() { return *m_link; }
  // For tests and the screenshot: waits, never in an event loop, until the
  // session is idle or waits for a person's answer, and shows what it sent.
  Session::Settled settle();
  // Whether the session has nothing to do and the window has shown all it sent.
  bool idle();
  // For tests that drive the window step by step: each request settles the
  // session before the gesture returns, as if it had been answered at once.
  void setSettleEachRequest(bool settle) { m_settleEach = settle; }
  // For tests: runs `work` on the session's thread, then settles.
  void onSession(std::function<void(Game&)> work);
  BoardView* board() const { return m_board; }
  Menus* menus() const { return m_menus; }
  // The Network menu and the table this window joined or hosts.
  NetworkPlay* network() const { return m_network; }
  Actions* actions() const { return m_actions; }
  DialogService& dialogs() { return *m_dialogs; }
  GraphWindowHost& graph() { return m_graph; }
  HelpWindowHost& help() { return m_help; }
  Preferences& preferences() { return *m_preferences; }
  TurnLogDock* turnLog() const { return m_log; }
  StandingsDock* standings() const { return m_standings; }

  // The record of finished games; an empty path keeps none (a window whose
  // preferences live in memory starts so).
  void setRecordPath(const QString& path) { m_finished->setPath(path); }
  const QString& recordPath() const { return m_finished->path(); }
  // Null without a path; opened at first use.
  GameRecord* gameRecord() { return m_finished->record(); }
  void setRecordGames(bool record);
  bool recordGames() const { return m_actions->recordGames->isChecked(); }
  // At each game over, before its dialog.
  void recordFinishedGame();
  // At start-up: the record.json an earlier version kept, added to the
  // record once.
  void importEarlierRecord() { m_finished->importEarlier(); }
  // The games that ended while the record could not be written.
  std::size_t unrecordedGames() const { return m_finished->unrecorded(); }
  // View > Statistics...; null until first shown.
  void showStatistics() { m_finished->showStatistics(); }
  StatisticsWindow* statisticsWindow() const { return m_finished->statisticsWindow(); }
  // The game in progress, saved after every turn to the data folder (never
  // to a file of the player's); an empty path keeps none. A game that ends,
  // or that the player ends, leaves nothing behind.
  void setAutosavePath(const QString& path) { m_autosave.setPath(path); }
  const QString& autosavePath() const { return m_autosave.path(); }
  // At start-up: offers to continue the game left in the autosave, and
  // continues it on Yes; returns whether it offered.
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
  // The Expert's search of its move, run on the session's thread; tests
  // put a slow one in its place.
  void setExpertSearch(Session::ExpertSearch search) {
    m_link->session().setExpertSearch(std::move(search));
  }
  void setShareOptionSearch(Session::ShareOptionSearch search) {
    m_link->session().setShareOptionSearch(std::move(search));
  }
  // Whether the session is inside a computer's turn.
  bool computerMoving() const { return m_shown.computerMoving; }
  // Whether a computer's turn waits out its pause.
  bool pausing() const { return m_link->session().pausing(); }
  // Whether the session works for the window: a request of the window's
  // under way (its questions included), a computer's turn, its pause or its
  // search.
  bool busy() const {
    const Session& session = m_link->session();
    return !m_outstanding.empty() || session.busy() || session.pausing() ||
           session.expertSearching();
  }
  // Whether the Expert to move searches its move.
  bool expertSearching() const { return m_link->session().expertSearching(); }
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

  // Runs a command as a person's choice of its item does; a greyed item's
  // command still runs, as its key's does, and the rules answer it.
  void runCommand(QAction* action);
  // WM_LBUTTONDBLCLK at a client point: place a hand chit or trade shares.
  void doubleClickAt(QPoint point) { m_gestures->doubleClickAt(point); }
  // Dragging a hand chit to its square: the button goes down on the chit,
  // its image follows the mouse, and the drop asks the engine to place it.
  void pressAt(QPoint point) { m_gestures->pressAt(point); }
  void dragTo(QPoint point) { m_gestures->dragTo(point); }
  void releaseAt(QPoint point) { m_gestures->releaseAt(point); }
  bool dragging() const { return m_gestures->dragging(); }

  // The game the window shows: the session changes it whenever the game is
  // replaced or ended.
  std::uint32_t currentSerial() const { return m_shown.state.gameSerial; }

  void refreshGraph() { m_graph.refresh(m_shown.state); }
  // With the player and company panels.
  void refreshStandings();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The session (ui/window_session.cpp): a request to it, stamped with the
  // turn shown; `then` runs once it is done.
  std::uint64_t send(Request request, std::function<void(const RequestDone&)> then = {});
  std::uint64_t send(RequestKind kind, std::function<void(const RequestDone&)> then = {});
  void startup();
  void done(const RequestDone& done);

  // What the session sent, shown (ui/window_view.cpp).
  void showSnapshot(const Snapshot& snapshot);
  void updateMenus(bool placed);
  void recalcLayout();
  // Following the game: the turn log's lines and the marked squares.
  void followGame();
  void restartFollowing();
  void showMarks();
  void showThinking();
  void showSinceYourTurn();

  // The session's questions (ui/window_questions.cpp).
  void askPerson(const Question& question);
  // The Hint box's marks on the board, and the box clear of them.
  void showHintBox(const Question& question, const Hint& hint,
                   const std::function<void(Answer)>& answer);

  // Each action's one handler (ui/window_commands.cpp). A toggle is handed
  // its new tick.
  void connectCommands();
  void onCommand(QAction* action, std::function<void()> body);
  void onToggle(QAction* action, std::function<void(bool)> body);
  // A box of the window's own, or a choice of the view, waits while a
  // question is open: its tick goes back as it was.
  bool refusedOverQuestion(QAction* action);
  void keepTick(QAction* action);
  Request hintRequest(RequestKind kind) const;

  // Files and the title bar (ui/window_files.cpp).
  void openGameCommand();
  void saveGameCommand();
  void openRecent(int index);
  // After a load of `path` that reached the reader.
  void loaded(const QString& path, bool success);
  void rememberFile(const QString& path);
  // Rebuilds Open Recent, dropping the files that are gone.
  void refreshRecentFiles();
  void showRecentFiles();
  // "game.ard - Ardovance", marked while the game differs from its file.
  void updateTitle();
  // The game is now the one in `path` (empty: a new game, or none).
  void gameIsFile(const QString& path);

  // The docks under the board: tall enough for every standings row, yet
  // never more than half the room below the menu bar, which is the board's.
  // Grows the standings only when asked: on a change of their rows.
  void fitDocks(bool grow);

  ShownGame m_shown;  // the session's last copy, which the board draws
  std::map<std::uint64_t, std::function<void(const RequestDone&)>> m_then;
  bool m_startupPending = true;
  int m_questionsOpen = 0;                // the session's questions a dialog is open for
  std::set<std::uint64_t> m_outstanding;  // the window's requests not yet done
  bool m_settleEach = false;
  bool m_settling = false;
  bool m_inCloseEvent = false;
  std::unique_ptr<Preferences> m_preferences;
  std::unique_ptr<DialogService> m_dialogs;
  GraphWindowHost m_graph;
  HelpWindowHost m_help;
  BoardView* m_board = nullptr;
  Actions* m_actions = nullptr;
  Menus* m_menus = nullptr;
  NetworkPlay* m_network = nullptr;
  TurnLogDock* m_log = nullptr;
  StandingsDock* m_standings = nullptr;
  Announcer* m_announcer = nullptr;
  std::unique_ptr<BoardGestures> m_gestures;
  std::unique_ptr<FinishedGames> m_finished;
  Autosave m_autosave;
  // The person's turn last told, so it is told once.
  std::optional<TurnStamp> m_toldTurn;
  QString m_filePath;
  QString m_proposedSaveName;
  std::string m_savedText;  // the game as its file holds it, view aside; empty: no game yet
  PlacementMarks m_marks;
  SinceYourTurn m_since;
  QStringList m_recentShown;
  // The close query said yes: the next close goes through.
  bool m_mayClose = false;
  bool m_closeAsked = false;  // a close query is under way
  QWidget* m_thinking = nullptr;
  QLabel* m_changes = nullptr;

  // Last: the session ends before what it reports to.
  std::unique_ptr<SessionLink> m_link;
};

}  // namespace ardovance::ui
