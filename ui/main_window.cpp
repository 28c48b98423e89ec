#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>

#include "engine/money.h"
#include "engine/turns.h"
#include "savegame/saved_game.h"
#include "ui/announcer.h"
#include "ui/artwork.h"
#include "ui/board_view.h"
#include "ui/dialogs/shown_numbers.h"
#include "ui/focus_mark.h"
#include "ui/game_record.h"
#include "ui/menus.h"
#include "ui/network_play.h"
#include "ui/qt_dialog_service.h"
#include "ui/standings_dock.h"
#include "ui/statistics_window.h"
#include "ui/turn_log_dock.h"

namespace ardovance::ui {

namespace {

constexpr int initialLeft = 30;
constexpr int initialTop = 30;
constexpr double initialHeightShare = 0.8;
// A square off every board: trading with no company preselected.
constexpr char offBoardLetter = 'A';
constexpr int offBoardNumber = 27;

// The game as the title bar compares it with its file: the choices about the
// view, saved with it, change nothing of the game.
std::string gameTextOf(const GameState& state) {
  GameState game = state;
  static_cast<ViewFlags&>(game) = ViewFlags{};
  game.options.hideChitsOnPlay = false;
  return savedGameText(game);
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<DialogService> dialogs, Preferences::Storage storage,
                       QWidget* parent)
    : QMainWindow(parent),
      m_preferences(std::make_unique<Preferences>(storage)),
      m_dialogs(std::move(dialogs)),
      m_link(std::make_unique<SessionLink>()) {
  setWindowTitle(QStringLiteral("Ardovance"));
  setWindowIcon(Artwork::appIcon());
  showFocusInDialogs();
  if (!m_dialogs) m_dialogs = std::make_unique<QtDialogService>(this, m_preferences.get());
  m_link->onChanged = [this](const Snapshot& snapshot) { showSnapshot(snapshot); };
  m_link->onAsk = [this](const Question& question) { askPerson(question); };
  m_link->onBeep = [this] { m_dialogs->beep(); };
  m_link->onFinished = [this](const RequestDone& finished) { done(finished); };

  m_board = new BoardView(m_shown, this);
  setCentralWidget(m_board);
  m_board->onDoubleClick = [this](QPoint point) { doubleClickAt(point); };
  m_board->onPress = [this](QPoint point) { pressAt(point); };
  m_board->onDragMove = [this](QPoint point) { dragTo(point); };
  m_board->onRelease = [this](QPoint point) { releaseAt(point); };
  m_actions = new Actions(this);
  m_menus = new Menus(this, *m_actions);
  Ribbon* ribbon = m_board->ribbon();
  ribbon->setAction(Ribbon::End, m_actions->endTurn);
  ribbon->setAction(Ribbon::Discard, m_actions->discardChit);
  ribbon->setAction(Ribbon::BuySell, m_actions->ribbonBuySell);
  ribbon->setAction(Ribbon::HideView, m_actions->viewHideChits);
  connectCommands();
  m_network = new NetworkPlay(*this);
  connect(m_menus->gameMenu(), &QMenu::aboutToShow, this, &MainWindow::refreshRecentFiles);
  setMinimumSize(Layout::minimumWindowSize);

  // Shown or hidden by its own View item; the saved window state keeps that.
  m_log = new TurnLogDock(this);
  addDockWidget(Qt::BottomDockWidgetArea, m_log);
  m_menus->setTurnLogItem(m_log->toggleViewAction());
  m_recorder.onLine = [this](const std::string& line) {
    m_log->addLine(QString::fromStdString(line));
  };
  m_announcer = new Announcer(this);
  m_announcer->followTick(m_actions->announcements);
  m_recorder.onTurn = [this](const GameState& before, const GameState& placed,
                             const GameState& after) {
    m_announcer->say(Announcer::turnText(before, placed, after));
  };
  m_standings = new StandingsDock(this);
  // A tab beside the turn log, so the board keeps all the room it had.
  addDockWidget(Qt::BottomDockWidgetArea, m_standings);
  tabifyDockWidget(m_log, m_standings);
  m_log->raise();
  m_menus->setStandingsItem(m_standings->toggleViewAction());
  m_standings->onRowsChanged = [this] {
    QMetaObject::invokeMethod(
        this, [this] { fitDocks(true); }, Qt::QueuedConnection);
  };
  // Kept up to date only while shown: brought up to date when shown again.
  connect(m_standings, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) refreshStandings();
  });

  // A computer to move, and what changed by a person's turn, in the status bar.
  auto* thinking = new QWidget(this);
  thinking->setObjectName(QStringLiteral("thinkingMark"));
  auto* thinkingLayout = new QHBoxLayout(thinking);
  thinkingLayout->setContentsMargins(0, 0, 0, 0);
  auto* thinkingText = new QLabel(thinking);
  thinkingText->setObjectName(QStringLiteral("thinkingText"));
  auto* busy = new QProgressBar(thinking);
  busy->setRange(0, 0);  // no end known: the bar runs to and fro
  busy->setTextVisible(false);
  busy->setMaximumWidth(80);
  busy->setAccessibleName(tr("Computer thinking"));
  thinkingLayout->addWidget(thinkingText);
  thinkingLayout->addWidget(busy);
  thinking->hide();
  m_thinking = thinking;
  m_changes = new QLabel(this);
  m_changes->setObjectName(QStringLiteral("sinceYourTurn"));
  m_changes->setAccessibleName(tr("Since your turn"));
  m_changes->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusBar()->addWidget(m_changes, 1);
  statusBar()->addPermanentWidget(m_thinking);
  statusBar()->setSizeGripEnabled(false);

  // As wide as the screen is high and four fifths as high, fitted to the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const int height = area.height();
    const int width = std::min(height, area.width() - initialLeft);
    move(area.topLeft() + QPoint(initialLeft, initialTop));
    resize(std::max(width, Layout::minimumWindowSize.width()),
           std::max(std::min(static_cast<int>(initialHeightShare * height), height - initialTop),
                    Layout::minimumWindowSize.height()));
  }
  if (const QByteArray geometry = m_preferences->geometry(); !geometry.isEmpty()) {
    restoreGeometry(geometry);
  }
  if (const QByteArray layout = m_preferences->windowState(); !layout.isEmpty()) {
    restoreState(layout);
  }
  setMarksShown(m_preferences->marksShown());
  if (!m_preferences->inMemory()) {
    m_recordPath = GameRecord::defaultPath();
    m_autosavePath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/autosave.ard");
  }
  setRecordGames(m_preferences->recordGames());
  setDecisionAids(m_preferences->decisionAids());
  setUndoShown(m_preferences->undoShown());
  setFileInTitle(m_preferences->fileInTitle());
  setAnnouncements(m_preferences->announcements());
  for (const Preferences::Extra extra :
       {Preferences::Extra::ThinkingMark, Preferences::Extra::SinceYourTurn,
        Preferences::Extra::WhyGameEnded, Preferences::Extra::GraphMarks,
        Preferences::Extra::Autosave}) {
    setExtraShown(extra, m_preferences->extraShown(extra));
  }
  setComputerPace(m_preferences->pace());
  refreshRecentFiles();
  restartFollowing();
  // The session's idle board comes first; the start-up step after it.
  m_link->start();
  QMetaObject::invokeMethod(this, &MainWindow::startup, Qt::QueuedConnection);
}

MainWindow::~MainWindow() {
  m_link->session().stop();
  // A window that ends normally leaves no game to offer: the autosave is for
  // a program that could not end so.
  if (!m_autosavePath.isEmpty() && m_autosaveOffered) QFile::remove(m_autosavePath);
}

void MainWindow::setClientSize(QSize size) {
  // A size asked for wins over a window remembered maximized.
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  resize(size.width(), size.height() + menuBar()->sizeHint().height());
  layout()->activate();
  if (m_board->size() != size) {
    resize(width() + size.width() - m_board->width(), height() + size.height() - m_board->height());
    layout()->activate();
  }
}

QPixmap MainWindow::screenshot() { return m_board->grab(); }

bool MainWindow::openFile(const QString& path) {
  Request request;
  request.kind = RequestKind::OpenPath;
  request.text = path.toStdString();
  bool success = false;
  send(request, [this, path, &success](const RequestDone& finished) {
    success = finished.success;
    loaded(path, finished.success);
  });
  settle();
  return success;
}

// The session

Session::Settled MainWindow::settle() {
  if (m_startupPending) startup();
  // What a delivery sends is settled by the settle under way.
  if (m_settling) return Session::Settled::Idle;
  m_settling = true;
  // A computer's pause is not waited through: the window runs meanwhile.
  const Session::Settled settled = m_link->settle(std::chrono::seconds(120), {});
  m_settling = false;
  return settled;
}

bool MainWindow::idle() {
  using namespace std::chrono_literals;
  return m_link->session().settle(0ms, 0ms) == Session::Settled::Idle && !m_link->deliver();
}

void MainWindow::onSession(std::function<void(Game&)> work) {
  Request request;
  request.kind = RequestKind::Run;
  request.run = std::move(work);
  m_link->request(std::move(request));
  settle();
}

namespace {

// The requests of a person's turn: stale once that turn is over.
bool stampedWithTurn(RequestKind kind) {
  switch (kind) {
    case RequestKind::DoubleClick:
    case RequestKind::DragStart:
    case RequestKind::Drop:
    case RequestKind::PlaceFromList:
    case RequestKind::Discard:
    case RequestKind::SellAll:
    case RequestKind::EndTurn:
    case RequestKind::Undo:
    case RequestKind::Redo:
    case RequestKind::Hint:
    case RequestKind::PlayHint:
    case RequestKind::ChangeToComputer:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::uint64_t MainWindow::send(Request request, std::function<void(const RequestDone&)> then) {
  // A gesture that reaches the window past an open dialog (a screen reader,
  // a timer, a queued call) is refused here, at once, rather than meet the
  // rules after the dialog; only the close query goes through.
  if (QApplication::activeModalWidget() != nullptr && request.kind != RequestKind::EndGame &&
      request.kind != RequestKind::Run) {
    return 0;
  }
  // Stamped with no game on too: a gesture at an empty board must not reach
  // the game that a moment later replaces it.
  if (!request.givenIn && stampedWithTurn(request.kind)) {
    request.givenIn = turnStamp(m_shown);
    request.computerToMove = !m_shown.noGame && m_shown.current().isComputer;
  }
  request.overQuestion = m_questionsOpen > 0;
  const std::uint64_t number = m_link->request(std::move(request));
  m_outstanding.insert(number);
  if (then) m_then[number] = std::move(then);
  if (m_settleEach) settle();
  return number;
}

std::uint64_t MainWindow::send(RequestKind kind, std::function<void(const RequestDone&)> then) {
  Request request;
  request.kind = kind;
  return send(std::move(request), std::move(then));
}

void MainWindow::done(const RequestDone& finished) {
  m_outstanding.erase(finished.number);
  const auto then = m_then.find(finished.number);
  if (then == m_then.end()) return;
  const std::function<void(const RequestDone&)> call = std::move(then->second);
  m_then.erase(then);
  call(finished);
}

void MainWindow::startup() {
  if (!std::exchange(m_startupPending, false)) return;
  updateMenus(m_shown.placedThisTurn);
  recalcLayout();
  importEarlierRecord();
  offerAutosave();
}

// Only squares whose code changed are drawn again; the panels and the hand
// follow every change.
void MainWindow::showSnapshot(const Snapshot& snapshot) {
  const GameState& next = *snapshot.state;
  const bool resized = next.options.columnCount != m_shown.options.columnCount ||
                       next.options.rowCount != m_shown.options.rowCount;
  std::vector<std::pair<int, int>> changed;
  if (!resized) {
    for (int column = 0; column < next.options.columnCount; ++column) {
      for (int row = 0; row < next.options.rowCount; ++row) {
        if (next.board[column][row].company != m_shown.board[column][row].company) {
          changed.emplace_back(column, row);
        }
      }
    }
  }
  const bool dragShown = m_shown.dragImageShown;
  const GameState previous = std::exchange(m_shown, next);
  m_shown.dragImageShown = dragShown && m_drag.has_value();
  m_canUndo = snapshot.canUndo;
  m_canRedo = snapshot.canRedo;
  m_placed = snapshot.placed;
  m_computerMoving = snapshot.computerMoving;
  m_midRule = snapshot.midCall;
  if (resized || snapshot.relayout) {
    recalcLayout();
  } else if (!next.drawingSuspended) {
    for (const auto& [column, row] : changed) m_board->updateSquare(column, row);
  }
  bool companiesChanged = false;
  for (int k = 1; k <= companyCount; ++k) {
    companiesChanged = companiesChanged || previous.companies[k].price != next.companies[k].price ||
                       previous.companies[k].dividend != next.companies[k].dividend;
  }
  if (companiesChanged || previous.noGame != next.noGame) m_board->updateCompanyPanel();
  // The hand and the player panel follow what they show (followGame).
  if (snapshot.menusChanged) updateMenus(snapshot.placed);
  if (snapshot.graphChanged) refreshGraph();
  if (snapshot.endedTurn) {
    m_recorder.endTurnStarting(*snapshot.endedTurn);
    m_recorder.endTurnDone(true);
  }
  for (const PlayedTurn& turn : snapshot.turns) {
    m_log->addLine(QString::fromStdString(turn.line));
    m_announcer->say(Announcer::turnText(*turn.before, *turn.placed, *turn.after));
  }
  // In the middle of a person's step only the drawing follows.
  if (snapshot.midCall && !snapshot.computerMoving) {
    m_board->refreshPanels();
    showMarks();
    return;
  }
  followGame();
}

// The View menu

void MainWindow::setMarksShown(bool shown) {
  m_actions->markNewSquares->setChecked(shown);
  m_preferences->setMarksShown(shown);
  showMarks();
}

void MainWindow::setDecisionAids(bool shown) {
  m_actions->decisionAids->setChecked(shown);
  m_preferences->setDecisionAids(shown);
  m_dialogs->setDecisionAids(shown ? &m_shown : nullptr);
  m_board->setTipsShown(shown);
}

void MainWindow::setUndoShown(bool shown) {
  m_menus->setUndoShown(shown);
  m_preferences->setUndoShown(shown);
  if (shown) m_actions->setUndoRedo(m_canUndo, m_canRedo);
}

void MainWindow::setFileInTitle(bool shown) {
  m_actions->fileInTitle->setChecked(shown);
  m_preferences->setFileInTitle(shown);
  updateTitle();
}

void MainWindow::setAnnouncements(bool on) {
  m_actions->announcements->setChecked(on);
  m_preferences->setAnnouncements(on);
}

QString MainWindow::whereAmIText() const {
  const GameState& s = m_shown;
  if (s.noGame) return tr("No game is being played");
  const Player& player = s.current();
  const QString name = QString::fromStdString(player.name);
  QStringList parts;
  if (player.isComputer) {
    parts << tr("%1 to move, a computer").arg(name);
  } else {
    parts << (s.placedThisTurn ? tr("%1 to move: buy shares or end the turn").arg(name)
                               : tr("%1 to move: place a chit").arg(name));
  }
  parts << tr("cash %1").arg(moneyShown(player.cash));
  for (int k = 1; k <= companyCount; ++k) {
    if (!s.companies[k].open()) continue;
    parts << tr("%1 at %2, %3 held")
                 .arg(QString::fromUtf8(companyTable[k].shortName),
                      moneyShown(s.companies[k].price))
                 .arg(countShown(player.shares[k]));
  }
  return parts.join(tr("; "));
}

void MainWindow::setExtraShown(Preferences::Extra extra, bool shown) {
  m_actions->extra(extra)->setChecked(shown);
  m_preferences->setExtraShown(extra, shown);
  switch (extra) {
    case Preferences::Extra::ThinkingMark:
      showThinking();
      break;
    case Preferences::Extra::SinceYourTurn:
      if (!shown) m_changes->clear();
      break;
    case Preferences::Extra::GraphMarks:
      m_graph.setMarksShown(shown);
      break;
    default:
      break;
  }
}

void MainWindow::setComputerPace(ComputerPace pace) {
  m_link->session().setComputerPause(pauseOf(pace));
  m_actions->pace(pace)->setChecked(true);
  m_preferences->setPace(pace);
}

void MainWindow::setRecordGames(bool record) {
  m_actions->recordGames->setChecked(record);
  m_preferences->setRecordGames(record);
}

// The record of finished games

void MainWindow::setRecordPath(const QString& path) {
  m_record.reset();
  m_recordPath = path;
}

GameRecord* MainWindow::gameRecord() {
  if (m_recordPath.isEmpty()) return nullptr;
  if (!m_record) m_record = std::make_unique<GameRecord>(m_recordPath);
  return m_record.get();
}

void MainWindow::importEarlierRecord() {
  GameRecord* record = gameRecord();
  if (!record) return;
  const QString name = QStringLiteral("/record.json");
  for (const QString& json :
       {QFileInfo(m_recordPath).absolutePath() + name, GameRecord::earlierDataFolder() + name}) {
    if (!QFileInfo::exists(json)) continue;
    const GameRecord::Imported imported = record->importJson(json);
    if (!imported.error.isEmpty()) {
      m_dialogs->messageBox(
          tr("The record of finished games of an earlier version, %1, cannot be added to the "
             "record: %2.\rIt is left as it is.")
              .arg(json, imported.error)
              .toStdString(),
          tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok, Reply<bool>());
    }
    return;
  }
}

void MainWindow::recordFinishedGame() {
  GameRecord* record = gameRecord();
  if (!recordGames() || !record) return;
  m_unrecorded.push_back(finishedGame(m_shown, QDateTime::currentDateTime()));
  const QString error = record->append(m_unrecorded);
  if (error.isEmpty()) {
    m_unrecorded.clear();
    m_recordFailureSaid = false;
    return;
  }
  m_unrecordedReason = error;
  if (m_recordFailureSaid) return;
  m_recordFailureSaid = true;
  m_dialogs->messageBox(
      tr("This game could not be added to the record of finished games, %1: %2.\rThe games "
         "recorded before are kept as they were. This game, and any that end after it, are "
         "added as soon as the record can be written again, while Ardovance stays open.")
          .arg(m_recordPath, error)
          .toStdString(),
      tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok, Reply<bool>());
}

void MainWindow::showStatistics() {
  RecordSummary summary;
  if (GameRecord* record = gameRecord()) {
    QString error;
    std::optional<RecordSummary> read = record->summary(error);
    if (!read) {
      m_dialogs->messageBox(
          tr("The record of finished games, %1, cannot be read: %2.\rIt is left as it is.")
              .arg(m_recordPath, error)
              .toStdString(),
          tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok, Reply<bool>());
      return;
    }
    summary = std::move(*read);
  }
  if (!m_statistics) {
    m_statistics = new StatisticsWindow(this);
    m_statistics->onClear = [this] {
      m_dialogs->messageBox(tr("Clear the record of every finished game?").toStdString(),
                            tr("Statistics").toStdString(), MessageIcon::Question,
                            MessageButtons::YesNo, [this](bool yes) {
                              if (!yes) return;
                              m_unrecorded.clear();
                              QString error;
                              if (GameRecord* record = gameRecord()) error = record->clear();
                              if (!error.isEmpty()) {
                                m_dialogs->messageBox(
                                    tr("The record of finished games cannot be cleared: %1.")
                                        .arg(error)
                                        .toStdString(),
                                    tr("Statistics").toStdString(), MessageIcon::Warning,
                                    MessageButtons::Ok, Reply<bool>());
                              }
                              showStatistics();
                            });
    };
  }
  m_statistics->showUnrecorded(static_cast<int>(m_unrecorded.size()), m_unrecordedReason);
  m_statistics->showRecord(summary);
  m_statistics->show();
  m_statistics->raise();
}

// The title bar

void MainWindow::gameIsFile(const QString& path) {
  m_filePath = path;
  m_savedText = m_shown.noGame && path.isEmpty() ? std::string() : gameTextOf(m_shown);
  updateTitle();
}

void MainWindow::updateTitle() {
  if (!m_actions->fileInTitle->isChecked() || m_savedText.empty()) {
    setWindowTitle(QStringLiteral("Ardovance"));
    setWindowModified(false);
    return;
  }
  const QString name = m_filePath.isEmpty() ? tr("Untitled") : QFileInfo(m_filePath).fileName();
  setWindowTitle(name + QStringLiteral("[*] - Ardovance"));
  setWindowModified(gameTextOf(m_shown) != m_savedText);
}

// Following the game

void MainWindow::refreshStandings() {
  if (m_standings->isVisible()) m_standings->showStandings(m_shown);
}

void MainWindow::followGame() {
  m_board->refreshPanels();
  autosave();
  followPeople();
  showThinking();
  refreshStandings();
  updateTitle();
  // A step just made or taken back changes what Undo and Redo offer.
  m_actions->setUndoRedo(m_canUndo, m_canRedo);
  m_recorder.observe(m_shown);
  m_marks.observe(m_shown);
  showMarks();
  const GameState& s = m_shown;
  if (!s.noGame && !s.current().isComputer && m_toldTurn != turnStamp(s)) {
    m_toldTurn = turnStamp(s);
    m_announcer->say(Announcer::humanTurnText(s));
  }
}

void MainWindow::restartFollowing() {
  m_seen = {};
  m_personTurn.reset();
  m_changes->clear();
  followPeople();
  showThinking();
  refreshStandings();
  m_log->clear();
  m_recorder.restart(m_shown);
  m_marks.restart(m_shown);
  showMarks();
}

// Autosave

void MainWindow::autosave() {
  // Nothing is written or removed before the last game was offered.
  if (m_autosavePath.isEmpty() || !m_autosaveOffered) return;
  const GameState& s = m_shown;
  if (s.noGame) {
    m_autosaved.reset();
    QFile::remove(m_autosavePath);
    return;
  }
  if (!extraShown(Preferences::Extra::Autosave) || s.computerThinking) return;
  if (m_autosaved && *m_autosaved == turnStamp(s)) return;
  QDir().mkpath(QFileInfo(m_autosavePath).absolutePath());
  QSaveFile file(m_autosavePath);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(savedGameText(s)));
  if (file.commit()) m_autosaved = turnStamp(s);
}

bool MainWindow::offerAutosave() {
  m_autosaveOffered = true;
  if (m_autosavePath.isEmpty() || !extraShown(Preferences::Extra::Autosave)) return false;
  QFile file(m_autosavePath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const std::string text = file.readAll().toStdString();
  file.close();
  NullHooks quiet;
  Game probe(quiet);
  if (loadGameFromText(probe, text) != LoadResult::Loaded || probe.state.noGame) {
    QFile::remove(m_autosavePath);
    return false;
  }
  QStringList names;
  for (int p = 1; p <= probe.state.playerCount; ++p) {
    names << QString::fromStdString(probe.state.players[p].name);
  }
  QString who = names.value(0);
  if (names.size() > 1) {
    who = tr("%1 and %2")
              .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
  }
  m_dialogs->messageBox(tr("Continue the game of %1 from turn %2?")
                            .arg(who)
                            .arg(probe.state.turnsPlayed + 1)
                            .toStdString(),
                        tr("Autosave").toStdString(), MessageIcon::Question, MessageButtons::YesNo,
                        [this, text](bool yes) {
                          if (!yes) {
                            QFile::remove(m_autosavePath);
                            return;
                          }
                          Request request;
                          request.kind = RequestKind::LoadText;
                          request.text = text;
                          send(request, [this](const RequestDone&) {
                            // Continued as a new game: Save asks for a file of the player's own.
                            gameIsFile(QString());
                            restartFollowing();
                          });
                        });
  return true;
}

// What changed

namespace {

QString companyName(int company) { return QString::fromUtf8(companyTable[company].shortName); }

}  // namespace

QString MainWindow::sinceYourTurn() const { return m_changes->text(); }

void MainWindow::followPeople() {
  const GameState& s = m_shown;
  if (s.noGame) {
    m_personTurn.reset();
    m_changes->clear();
    return;
  }
  if (s.current().isComputer) return;
  const int seat = s.currentPlayer;
  Seen now;
  for (int column = 0; column < s.options.columnCount; ++column) {
    for (int row = 0; row < s.options.rowCount; ++row) {
      if (s.code(column, row) != emptySquare) now.occupied.set(squareIndex(column, row));
    }
  }
  for (int k = 1; k <= companyCount; ++k) now.open[k] = s.companies[k].open();
  for (int p = 1; p <= s.playerCount; ++p) now.shares[p] = s.players[p].shares;
  const TurnStamp stamp = turnStamp(s);
  if (!m_personTurn || !(*m_personTurn == stamp)) {
    m_personTurn = stamp;
    QStringList parts;
    if (const std::optional<Seen>& before = m_seen[seat];
        before && extraShown(Preferences::Extra::SinceYourTurn)) {
      const std::size_t placed = (now.occupied & ~before->occupied).count();
      if (placed > 0) parts << tr("chits placed: %1").arg(placed);
      for (int k = 1; k <= companyCount; ++k) {
        if (now.open[k] && !before->open[k]) parts << tr("%1 founded").arg(companyName(k));
        if (!now.open[k] && before->open[k]) parts << tr("%1 merged away").arg(companyName(k));
      }
      // Trades of the others in the companies this person holds.
      for (int p = 1; p <= s.playerCount; ++p) {
        if (p == seat) continue;
        for (int k = 1; k <= companyCount; ++k) {
          if (now.shares[seat][k] <= 0) continue;
          const std::int32_t change = now.shares[p][k] - before->shares[p][k];
          const QString name = QString::fromStdString(s.players[p].name);
          if (change > 0) parts << tr("%1 bought %2 %3").arg(name).arg(change).arg(companyName(k));
          if (change < 0) parts << tr("%1 sold %2 %3").arg(name).arg(-change).arg(companyName(k));
        }
      }
    }
    m_changes->setText(parts.isEmpty()
                           ? QString()
                           : tr("Since your turn: %1").arg(parts.join(QStringLiteral("; "))));
  }
  m_seen[seat] = now;
}

QString MainWindow::gameOverReason() const {
  if (!extraShown(Preferences::Extra::WhyGameEnded)) return {};
  if (boardFinished(m_shown)) {
    return tr("Only one company is left on the board, and no new company can start.");
  }
  return tr("The pool of chits ran out, and the turns that follow it have been played.");
}

void MainWindow::showThinking() {
  const GameState& s = m_shown;
  const bool thinking =
      !s.noGame && s.current().isComputer && extraShown(Preferences::Extra::ThinkingMark);
  if (thinking) {
    m_thinking->findChild<QLabel*>(QStringLiteral("thinkingText"))
        ->setText(tr("%1 is thinking").arg(QString::fromStdString(s.current().name)));
  }
  m_thinking->setVisible(thinking);
}

void MainWindow::showMarks() {
  m_board->setMarkedSquares(marksShown() ? m_marks.shown() : SquareSet{});
}

// Files

void MainWindow::openGameCommand() {
  send(RequestKind::Open, [this](const RequestDone& finished) {
    if (!finished.path.empty()) loaded(QString::fromStdString(finished.path), finished.success);
  });
}

void MainWindow::saveGameCommand() {
  m_proposedSaveName =
      m_filePath.isEmpty()
          ? QStringLiteral("Ardovance %1.ard")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm")))
          : QFileInfo(m_filePath).fileName();
  m_dialogs->proposeSaveName(m_proposedSaveName);
  send(RequestKind::Save, [this](const RequestDone& finished) {
    if (!finished.success) return;
    rememberFile(QString::fromStdString(finished.path));
    gameIsFile(QString::fromStdString(finished.path));
  });
}

// A file gone since the menu was built is refused before anything else, so
// no game is abandoned for it. Whatever is there now, a game or not, the
// reader judges, as it would for Open.
void MainWindow::openRecent(int index) {
  if (index < 0 || index >= m_recentShown.size()) return;
  const QString path = m_recentShown[index];
  if (!QFileInfo::exists(path)) {
    m_preferences->removeRecentFile(path);
    showRecentFiles();
    m_dialogs->messageBox(
        tr("The saved game %1 cannot be found.\rIt has been removed from the list.")
            .arg(path)
            .toStdString(),
        tr("Open Recent").toStdString(), MessageIcon::Warning, MessageButtons::Ok, Reply<bool>());
    return;
  }
  Request request;
  request.kind = RequestKind::OpenRecent;
  request.text = path.toStdString();
  send(request, [this, path](const RequestDone& finished) {
    if (!finished.path.empty()) loaded(path, finished.success);
  });
}

// Whatever the outcome, the log and the marks of the game before are gone:
// the load replaced it or left an idle board.
void MainWindow::loaded(const QString& path, bool success) {
  gameIsFile(success ? path : QString());
  restartFollowing();
  if (success) {
    rememberFile(path);
  } else {
    m_preferences->removeRecentFile(path);
    showRecentFiles();
  }
}

void MainWindow::rememberFile(const QString& path) {
  m_preferences->addRecentFile(path);
  showRecentFiles();
}

void MainWindow::refreshRecentFiles() {
  m_preferences->dropMissingRecentFiles();
  showRecentFiles();
}

void MainWindow::showRecentFiles() {
  m_recentShown = m_preferences->recentFiles();
  m_menus->setRecentFiles(m_recentShown);
}

// What the window shows of the session's state

void MainWindow::updateMenus(bool placed) {
  m_menus->apply(m_shown, placed);
  m_actions->setUndoRedo(m_canUndo, m_canRedo);
  if (m_board->hintMarks() && !m_board->hintCurrent()) m_board->setHintMarks(std::nullopt);
  m_board->ribbon()->setChitsHidden(m_shown.chitsHidden);
}

void MainWindow::recalcLayout() {
  m_board->recalcLayout();
  m_board->update();
}

void MainWindow::showHint() { send(hintRequest(RequestKind::Hint)); }

void MainWindow::playHint() { send(hintRequest(RequestKind::PlayHint)); }

Request MainWindow::hintRequest(RequestKind kind) const {
  Request request;
  request.kind = kind;
  // The advised trades go through Buy/Sell, as the menu command's.
  request.target = buySellTarget();
  return request;
}

void MainWindow::showHintBox(const Question& question, const Hint& hint,
                             const std::function<void(Answer)>& answer) {
  const GameState& s = *question.state;
  BoardView::HintMarks marks{turnStamp(s), s.placedThisTurn};
  if (hint.placing && hint.move.kind != ExpertMove::Kind::Pass) {
    marks.slot = hint.move.slot;
    // A blank's square is chosen as it is placed: only the chit is outlined.
    if (hint.move.kind == ExpertMove::Kind::Place && !s.current().hand[hint.move.slot].isBlank()) {
      const Chit& chit = s.current().hand[hint.move.slot];
      marks.column = chit.column();
      marks.row = chit.row();
    }
  }
  m_board->setHintMarks(marks);
  const Layout& layout = m_board->boardLayout();
  QRect outlined;
  if (marks.slot > 0) outlined |= layout.handChitRect(marks.slot);
  if (marks.column >= 0) outlined |= layout.squareRect(marks.column, marks.row);
  const QRect avoid = outlined.isEmpty()
                          ? QRect()
                          : QRect(m_board->mapToGlobal(outlined.topLeft()), outlined.size());
  m_dialogs->hint(hint.text, tr("Hint").toStdString(), avoid,
                  [answer](bool play) { answer(Answer(std::in_place_type<bool>, play)); });
}

Request MainWindow::doubleClickRequest(const DoubleClickTarget& target) const {
  Request request;
  request.kind = RequestKind::DoubleClick;
  request.target = target;
  return request;
}

// The point x = squareWidth * layoutHeight on the top row.
DoubleClickTarget MainWindow::buySellTarget() const {
  const Layout& layout = m_board->boardLayout();
  return targetAt(QPoint(layout.squareWidth() * layout.layoutHeight(), 0));
}

DoubleClickTarget MainWindow::targetAt(QPoint point) const {
  const Layout& layout = m_board->boardLayout();
  const GameOptions& options = m_shown.options;
  DoubleClickTarget target;
  if (layout.squareWidth() <= 0 || layout.squareHeight() <= 0) {
    target.inHand = true;  // no chit: nothing happens
    return target;
  }
  const int column = point.x() / layout.squareWidth();
  const int row = point.y() / layout.squareHeight();
  if (row >= options.rowCount) {
    target.inHand = true;
    target.slot = layout.handSlotAt(point);
  } else if (column < options.columnCount) {
    target.letter = static_cast<char>('A' + column);
    target.number = row + 1;
  } else {
    target.letter = offBoardLetter;
    target.number = offBoardNumber;
  }
  return target;
}

void MainWindow::doubleClickAt(QPoint point) { doubleClickOn(point); }

void MainWindow::doubleClickOn(QPoint point) { send(doubleClickRequest(targetAt(point))); }

// Dragging: the chit's image follows the mouse at once; the session judges
// the drag's start, showing its refusals, and the drop.

void MainWindow::pressAt(QPoint point) {
  endDrag();  // a drag whose release went elsewhere (a dialog took the mouse) ends here
  const Layout& layout = m_board->boardLayout();
  const int slot = layout.inHandGap(point) ? 0 : layout.handSlotAt(point);
  const GameState& s = m_shown;
  const bool mayDrag = !s.noGame && !s.placedThisTurn && !s.current().isComputer &&
                       !s.chitsHidden && slot >= 1 && slot <= s.options.chitsPerHand &&
                       s.current().hand[slot].inHand;
  Request request;
  request.kind = RequestKind::DragStart;
  request.slot = slot;
  const std::uint64_t number = send(request, [this](const RequestDone& finished) {
    if (m_drag && m_drag->request == finished.number && !finished.success) endDrag();
  });
  if (mayDrag && QApplication::activeModalWidget() == nullptr) {
    m_drag = Drag{slot, turnStamp(s), number};
  }
}

void MainWindow::dragTo(QPoint point) {
  if (!m_drag || QApplication::activeModalWidget() != nullptr) return;
  if (!turnGoesOn(m_shown, m_drag->givenIn)) {
    endDrag();
    return;
  }
  m_board->showDragImage(m_shown.current().hand[m_drag->slot],
                         m_board->boardLayout().dragImageAt(point));
  m_dragImageShown = true;
}

void MainWindow::releaseAt(QPoint point) {
  if (!m_drag || QApplication::activeModalWidget() != nullptr) return;
  const Drag drag = *m_drag;
  const bool shown = m_dragImageShown;
  endDrag();
  // A click without a move, or a drag that outlived its game or turn, places nothing.
  if (!shown || !turnGoesOn(m_shown, drag.givenIn)) return;
  const std::optional<QPoint> square = m_board->boardLayout().dropSquareAt(point);
  if (!square) return;
  Request request;
  request.kind = RequestKind::Drop;
  request.slot = drag.slot;
  request.column = square->x();
  request.row = square->y();
  request.givenIn = drag.givenIn;
  send(request);
}

void MainWindow::endDrag() {
  if (!m_drag) return;
  m_drag.reset();
  m_dragImageShown = false;
  m_board->hideDragImage();
}

// A dialog over the window takes the mouse, so a drag under way would never
// see its release: it ends here, its image with it.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) endDrag();
  // A box of the window's own holds the computers' turns, as a question does.
  if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
    m_link->session().holdTurnsForView(event->type() == QEvent::WindowBlocked &&
                                       m_questionsOpen == 0);
  }
  return QMainWindow::event(event);
}

// The docks

void MainWindow::fitDocks(bool grow) {
  QDockWidget* shown = nullptr;
  for (QDockWidget* dock :
       {static_cast<QDockWidget*>(m_standings), static_cast<QDockWidget*>(m_log)}) {
    // A tab behind another may still count as visible: it lies outside the window.
    if (dock->isVisible() && !dock->isFloating() && rect().intersects(dock->geometry())) {
      shown = dock;
      break;
    }
  }
  if (!shown) return;
  layout()->activate();
  const int client = height() - menuBar()->height();
  const int overhead = client - m_board->height() - shown->height();
  int target = shown->height();
  // Rows hidden behind a scroll bar: the dock grows to show them.
  if (grow && shown == m_standings) target = std::max(target, m_standings->wholeHeight());
  target = std::min(target, client / 2 - overhead);
  // A size is asked for the dock with its tabs, and met as far as the board's
  // own minimum allows; the second request corrects what the first missed.
  int asked = target + overhead;
  for (int attempt = 0; attempt < 2 && target > 0 && shown->height() != target; ++attempt) {
    resizeDocks({shown}, {asked}, Qt::Vertical);
    layout()->activate();
    asked += target - shown->height();
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  QMetaObject::invokeMethod(
      this, [this] { fitDocks(false); }, Qt::QueuedConnection);
}

// Closing

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_mayClose) {
    m_preferences->setWindowLayout(saveGeometry(), saveState());
    event->accept();
    return;
  }
  event->ignore();
  // Over a box of the window's own the close is refused; over a question
  // the session asks the close query once it is answered.
  if (m_closeAsked || (QApplication::activeModalWidget() != nullptr && m_questionsOpen == 0)) {
    return;
  }
  m_closeAsked = true;
  m_inCloseEvent = true;
  send(RequestKind::EndGame, [this](const RequestDone& finished) {
    m_closeAsked = false;
    if (!finished.success) return;
    // The player ended the game: it is not offered again.
    if (!m_autosavePath.isEmpty() && m_autosaveOffered) QFile::remove(m_autosavePath);
    m_mayClose = true;
    if (!m_inCloseEvent) close();
  });
  m_inCloseEvent = false;
  // Answered at once: this close goes through.
  if (m_mayClose) {
    m_preferences->setWindowLayout(saveGeometry(), saveState());
    event->accept();
  }
}

}  // namespace ardovance::ui
