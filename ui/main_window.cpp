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

#include "computer/computer_turn.h"
#include "computer/message_loop.h"
#include "engine/gestures.h"
#include "engine/money.h"
#include "engine/new_game.h"
#include "engine/options.h"
#include "engine/placement.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "engine/undo.h"
#include "savegame/saved_game.h"
#include "ui/announcer.h"
#include "ui/artwork.h"
#include "ui/board_view.h"
#include "ui/dialogs/shown_numbers.h"
#include "ui/focus_mark.h"
#include "ui/game_record.h"
#include "ui/menus.h"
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
      m_hooks(*this),
      m_game(m_hooks),
      m_preferences(std::make_unique<Preferences>(storage)),
      m_dialogs(std::move(dialogs)) {
  m_game.expertChoices = &m_expert;
  setWindowTitle(QStringLiteral("Ardovance"));
  setWindowIcon(Artwork::appIcon());
  showFocusInDialogs();
  if (!m_dialogs) m_dialogs = std::make_unique<QtDialogService>(this, m_preferences.get());
  m_driver = std::make_unique<TurnDriver>([this] { return currentSerial(); },
                                          [this](const PostedWork& work) { runWork(work); });
  m_driver->whenIdle = [this] {
    if (!m_closePending) return false;
    m_closePending = false;
    close();
    return true;
  };
  m_driver->onSettled = [this] { followGame(); };
  m_driver->readyToRun = [this](const PostedWork& work) { return expertMoveReady(work); };
  m_driver->waitUntilReady = [this] { waitForExpertSearch(); };
  m_expert.holdBusy(m_driver.get());
  connect(this, &MainWindow::expertSearchFinished, this, &MainWindow::collectSearchedMove,
          Qt::QueuedConnection);

  // A prepared game that is not running: pool, players and hands of the
  // default options and roster, so the window opens on an empty board.
  resetToIdle(m_game);

  m_board = new BoardView(m_game.state, this);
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
  post(Work::Startup);
}

// A search still running uses only its own copy of the game, but reports
// to this window.
MainWindow::~MainWindow() {
  if (m_searchThread.joinable()) m_searchThread.join();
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
  TurnDriver::Busy hold(*m_driver);
  return loadPath(path);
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
  m_dialogs->setDecisionAids(shown ? &m_game.state : nullptr);
  m_board->setTipsShown(shown);
}

void MainWindow::setUndoShown(bool shown) {
  m_menus->setUndoShown(shown);
  m_preferences->setUndoShown(shown);
  if (shown) m_actions->setUndoRedo(canUndo(m_game), canRedo(m_game));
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
  const GameState& s = m_game.state;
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
  m_driver->setComputerPause(pauseOf(pace));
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
          tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok);
    }
    return;
  }
}

void MainWindow::recordFinishedGame() {
  GameRecord* record = gameRecord();
  if (!recordGames() || !record) return;
  m_unrecorded.push_back(finishedGame(m_game.state, QDateTime::currentDateTime()));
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
      tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok);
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
          tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok);
      return;
    }
    summary = std::move(*read);
  }
  if (!m_statistics) {
    m_statistics = new StatisticsWindow(this);
    m_statistics->onClear = [this] {
      if (!m_dialogs->messageBox(tr("Clear the record of every finished game?").toStdString(),
                                 tr("Statistics").toStdString(), MessageIcon::Question,
                                 MessageButtons::YesNo)) {
        return;
      }
      m_unrecorded.clear();
      if (GameRecord* record = gameRecord()) {
        if (const QString error = record->clear(); !error.isEmpty()) {
          m_dialogs->messageBox(
              tr("The record of finished games cannot be cleared: %1.").arg(error).toStdString(),
              tr("Statistics").toStdString(), MessageIcon::Warning, MessageButtons::Ok);
        }
      }
      showStatistics();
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
  m_savedText = m_game.state.noGame && path.isEmpty() ? std::string() : gameTextOf(m_game.state);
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
  setWindowModified(gameTextOf(m_game.state) != m_savedText);
}

// Following the game

void MainWindow::refreshStandings() {
  if (m_standings->isVisible()) m_standings->showStandings(m_game.state);
}

void MainWindow::followGame() {
  m_board->refreshPanels();
  autosave();
  followPeople();
  showThinking();
  refreshStandings();
  updateTitle();
  // A step just made or taken back changes what Undo and Redo offer.
  m_actions->setUndoRedo(canUndo(m_game), canRedo(m_game));
  m_recorder.observe(m_game.state);
  m_marks.observe(m_game.state);
  showMarks();
  const GameState& s = m_game.state;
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
  m_recorder.restart(m_game.state);
  m_marks.restart(m_game.state);
  showMarks();
}

// Autosave

void MainWindow::autosave() {
  // Nothing is written or removed before the last game was offered.
  if (m_autosavePath.isEmpty() || !m_autosaveOffered) return;
  const GameState& s = m_game.state;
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
  const bool yes = m_dialogs->messageBox(tr("Continue the game of %1 from turn %2?")
                                             .arg(who)
                                             .arg(probe.state.turnsPlayed + 1)
                                             .toStdString(),
                                         tr("Autosave").toStdString(), MessageIcon::Question,
                                         MessageButtons::YesNo);
  if (!yes) {
    QFile::remove(m_autosavePath);
    return false;
  }
  TurnDriver::Busy hold(*m_driver);
  const bool loaded = loadGameFromText(m_game, text) == LoadResult::Loaded;
  // Continued as a new game: Save asks for a file of the player's own.
  gameIsFile(QString());
  restartFollowing();
  return loaded;
}

// What changed

namespace {

QString companyName(int company) { return QString::fromUtf8(companyTable[company].shortName); }

}  // namespace

QString MainWindow::sinceYourTurn() const { return m_changes->text(); }

void MainWindow::followPeople() {
  const GameState& s = m_game.state;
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
  if (boardFinished(m_game.state)) {
    return tr("Only one company is left on the board, and no new company can start.");
  }
  return tr("The pool of chits ran out, and the turns that follow it have been played.");
}

void MainWindow::showThinking() {
  const GameState& s = m_game.state;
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
  std::string path;
  const LoadResult result = loadGame(m_game, &path);
  if (!path.empty()) loaded(QString::fromStdString(path), result == LoadResult::Loaded);
}

void MainWindow::saveGameCommand() {
  m_proposedSaveName =
      m_filePath.isEmpty()
          ? QStringLiteral("Ardovance %1.ard")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm")))
          : QFileInfo(m_filePath).fileName();
  m_dialogs->proposeSaveName(m_proposedSaveName);
  std::string path;
  if (saveGame(m_game, &path)) {
    rememberFile(QString::fromStdString(path));
    gameIsFile(QString::fromStdString(path));
  }
}

// A file gone since the menu was built is refused before anything else, so
// no game is abandoned for it. Whatever is there now, a game or not, the
// reader judges, as it would for Open.
void MainWindow::openRecent(int index) {
  if (index < 0 || index >= m_recentShown.size()) return;
  const QString path = m_recentShown[index];
  if (!QFileInfo::exists(path)) {
    m_dialogs->messageBox(
        tr("The saved game %1 cannot be found.\rIt has been removed from the list.")
            .arg(path)
            .toStdString(),
        tr("Open Recent").toStdString(), MessageIcon::Warning, MessageButtons::Ok);
    m_preferences->removeRecentFile(path);
    showRecentFiles();
    return;
  }
  if (!confirmAbandonGame(m_game)) return;
  loadPath(path);
}

bool MainWindow::loadPath(const QString& path) {
  const bool success = loadGameFrom(m_game, path.toStdString()) == LoadResult::Loaded;
  loaded(path, success);
  return success;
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

// Hooks

void MainWindow::updateMenus(bool placed) {
  m_menus->apply(m_game.state, placed);
  m_actions->setUndoRedo(canUndo(m_game), canRedo(m_game));
  if (m_board->hintMarks() && !m_board->hintCurrent()) m_board->setHintMarks(std::nullopt);
  m_board->ribbon()->setChitsHidden(m_game.state.chitsHidden);
}

// The search reads a copy of the game, taken with its seed here, and keeps
// the window busy: nothing that arrives meanwhile reaches the rules.
Hint MainWindow::searchHint() {
  const GameState& s = m_game.state;
  TurnDriver::Busy hold(*m_driver);
  return offThread(
      [state = std::make_unique<const GameState>(s), seed = expertSeed(m_game, s.currentPlayer),
       budget = m_expert.budget()] { return hintFor(*state, seed, budget); },
      m_driver.get());
}

void MainWindow::showHint() {
  const GameState& s = m_game.state;
  if (s.noGame || s.current().isComputer) {
    m_dialogs->beep();
    return;
  }
  const Hint hint = searchHint();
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
  const TurnStamp givenIn = turnStamp(s);
  const bool placed = s.placedThisTurn;
  if (!m_dialogs->hint(hint.text, tr("Hint").toStdString(), avoid)) return;
  // Played only while it is still the advice for the game as it stands.
  if (turnGoesOn(m_game.state, givenIn) && m_game.state.placedThisTurn == placed) playHint(hint);
}

void MainWindow::playHint() {
  const GameState& s = m_game.state;
  if (s.noGame || s.current().isComputer) {
    m_dialogs->beep();
    return;
  }
  playHint(searchHint());
}

void MainWindow::playHint(const Hint& hint) {
  GameState& s = m_game.state;
  const TurnStamp givenIn = turnStamp(s);
  endDrag();
  if (hint.placing) {
    const ExpertMove& move = hint.move;
    WindowHooks::GivenAnswers& given = m_hooks.given;
    given = {};
    given.player = s.current().name;
    if (move.foundCompany != 0) given.company = move.foundCompany;
    if (move.shareOptionGiven) given.shareOption = move.shareOption;
    switch (move.kind) {
      case ExpertMove::Kind::Place: {
        DoubleClickTarget target;
        target.inHand = true;
        target.slot = move.slot;
        requestDoubleClick(m_game, target, blankSquareQuestion());
        break;
      }
      case ExpertMove::Kind::Discard:
        given.chit = move.slot;
        discardChit(m_game);
        break;
      case ExpertMove::Kind::Pass:
        m_dialogs->beep();
        break;
    }
    m_hooks.given = {};
    return;
  }
  // One trade after another, each through Buy/Sell, while the turn lasts.
  for (const TradeRequest& trade : hint.trades) {
    if (!turnGoesOn(m_game.state, givenIn) || trade.count == 0) break;
    m_hooks.given = {};
    m_hooks.given.trade = trade;
    runCommand(m_actions->buySellShares);
  }
  m_hooks.given = {};
}

void MainWindow::recalcLayout() {
  m_board->recalcLayout();
  m_board->update();
}

// Repaints and timers run; input waits for the event loop, and the turn
// driver stays shut because an engine call is under way. What the computer
// did so far is shown first.
void MainWindow::pumpMessages() {
  followGame();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Posted work

void MainWindow::post(Work work) { m_driver->post(work); }

void MainWindow::postTurn(Posted posted) {
  const Work work = posted.message == PostedMessage::EndTurn ? Work::EndTurn : Work::ComputerTurn;
  m_driver->post(work, posted);
}

void MainWindow::runWork(const PostedWork& work) {
  switch (work.work) {
    case Work::Startup:
      updateMenus(m_game.state.placedThisTurn);
      recalcLayout();
      importEarlierRecord();
      offerAutosave();
      break;
    case Work::EndTurn:
      m_recorder.endTurnStarting(m_game.state);
      m_recorder.endTurnDone(dispatchPosted(m_game, work.message));
      break;
    case Work::ComputerTurn: {
      const bool willPlay = postedTurnWillPlay(m_game.state, work.message);
      if (willPlay) m_recorder.computerTurnStarting(m_game.state);
      if (const auto searched = willPlay ? takeSearchedMove() : std::nullopt) {
        searchedExpertTurn(m_game, *searched);
      } else {
        dispatchPosted(m_game, work.message);
      }
      if (willPlay) m_recorder.computerTurnDone(m_game.state);
      break;
    }
    case Work::ToggleChits:
      toggleChits(m_game);
      break;
  }
}

// The Expert's search off the window's thread

bool MainWindow::expertMoveReady(const PostedWork& work) {
  const GameState& s = m_game.state;
  if (!postedTurnWillPlay(s, work.message) || s.current().kind != PlayerKind::Expert) return true;
  if (m_search && m_search->stamp == turnStamp(s) && m_search->seat == s.currentPlayer) {
    return m_search->move.has_value();
  }
  startExpertSearch();
  return false;
}

void MainWindow::startExpertSearch() {
  // An earlier search, of a game since ended, finishes within its budget.
  if (m_searchThread.joinable()) m_searchThread.join();
  const GameState& s = m_game.state;
  const int seat = s.currentPlayer;
  m_search = ExpertSearchRun{turnStamp(s), seat, ++m_searchGeneration, std::nullopt};
  // Seeded as the turn would seed it, so that the move is the one a game
  // without a window makes.
  m_searchThread = std::thread([this, state = std::make_unique<GameState>(s), seat,
                                seed = expertSeed(m_game, seat), budget = m_expert.budget(),
                                search = m_expertSearch, generation = m_searchGeneration] {
    const ExpertMove move = search(*state, seat, seed, budget);
    {
      const std::lock_guard lock(m_mailboxLock);
      m_mailbox.emplace(generation, move);
    }
    Q_EMIT expertSearchFinished();
  });
}

// Only the latest search's move is kept: an older one is of a game or turn
// since gone.
void MainWindow::collectSearchedMove() {
  std::optional<std::pair<std::uint64_t, ExpertMove>> searched;
  {
    const std::lock_guard lock(m_mailboxLock);
    searched.swap(m_mailbox);
  }
  if (searched) expertSearchDone(searched->first, searched->second);
}

void MainWindow::expertSearchDone(std::uint64_t generation, const ExpertMove& move) {
  if (!m_search || m_search->generation != generation) return;
  m_search->move = move;
  m_driver->wake();
}

void MainWindow::waitForExpertSearch() {
  if (m_searchThread.joinable()) m_searchThread.join();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

std::optional<ExpertMove> MainWindow::takeSearchedMove() {
  const GameState& s = m_game.state;
  if (!m_search || !m_search->move || m_search->stamp != turnStamp(s) ||
      m_search->seat != s.currentPlayer || s.current().kind != PlayerKind::Expert) {
    return std::nullopt;
  }
  const ExpertMove move = *m_search->move;
  m_search.reset();
  return move;
}

// Commands: a gesture is decided by the engine when it is made, so that a
// refusal shows at once and nothing of it waits behind a computer's turn.

// A person's input waits while the engine works, and a dialog shuts the
// window to it; anything else that arrives then (a screen reader's action
// comes over the bus, not as input) must not reach into the call under way.
bool MainWindow::admitGesture(Refusal refusal) {
  const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
  if (!m_driver->busy() && !dialogOpen) return true;
  const GameState& s = m_game.state;
  if (dialogOpen || s.noGame || !s.current().isComputer) return false;
  if (refusal == Refusal::ComputerThinking) {
    refuseComputerThinking(m_game);
  } else if (refusal == Refusal::Beep) {
    m_dialogs->beep();
  }
  return false;
}

void MainWindow::newGameSameOptions() {
  Roster roster = m_game.state.roster;
  if (!m_dialogs->newGame(roster) && !m_game.state.optionsJustChanged) return;
  m_game.state.roster = roster;
  newGame(m_game);
  gameIsFile(QString());
  restartFollowing();
  // The new game's holdings replace the last game's at once.
  refreshGraph();
}

void MainWindow::newGameNewOptions() {
  if (!confirmOptionsChange(m_game)) return;
  GameState& s = m_game.state;
  s.drawingSuspended = true;
  GameOptions options = s.options;
  if (!m_dialogs->options(options)) {
    s.drawingSuspended = false;
    m_board->update();
    return;
  }
  optionsAccepted(m_game, correctOptions(m_game, options));
  newGameSameOptions();
}

void MainWindow::toggleHideOnPlay() {
  GameState& s = m_game.state;
  s.options.hideChitsOnPlay = !s.options.hideChitsOnPlay;
  m_actions->hideChitsOnPlay->setChecked(s.options.hideChitsOnPlay);
  if (s.options.hideChitsOnPlay && !s.chitsHidden && s.placedThisTurn) toggleChits(m_game);
}

void MainWindow::toggleShowDiscards() {
  GameState& s = m_game.state;
  s.showDiscards = !s.showDiscards;
  m_actions->showDiscards->setChecked(s.showDiscards);
  m_board->update();
}

BlankSquareQuestion MainWindow::blankSquareQuestion() {
  return [this] { return m_dialogs->blankSquare(m_game.state); };
}

void MainWindow::placeChitFromList() { requestPlaceFromList(m_game, blankSquareQuestion()); }

void MainWindow::doubleClickAt(QPoint point) {
  if (admitGesture(Refusal::ComputerThinking)) doubleClickOn(point);
}

void MainWindow::doubleClickOn(QPoint point) {
  TurnDriver::Busy hold(*m_driver);
  const Layout& layout = m_board->boardLayout();
  if (layout.squareWidth() <= 0 || layout.squareHeight() <= 0) return;
  const GameOptions& options = m_game.state.options;
  const int column = point.x() / layout.squareWidth();
  const int row = point.y() / layout.squareHeight();
  DoubleClickTarget target;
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
  requestDoubleClick(m_game, target, blankSquareQuestion());
}

// Dragging

void MainWindow::pressAt(QPoint point) {
  if (!admitGesture(m_game.state.placedThisTurn ? Refusal::Silent : Refusal::ComputerThinking)) {
    return;
  }
  endDrag();  // a drag whose release went elsewhere (a dialog took the mouse) ends here
  TurnDriver::Busy hold(*m_driver);
  const Layout& layout = m_board->boardLayout();
  const int slot = layout.inHandGap(point) ? 0 : layout.handSlotAt(point);
  if (!requestDragStart(m_game, slot)) return;
  m_drag = Drag{slot, turnStamp(m_game.state)};
  m_game.state.dragImageShown = false;
}

void MainWindow::dragTo(QPoint point) {
  if (!m_drag || !admitGesture(Refusal::Silent)) return;
  if (!turnGoesOn(m_game.state, m_drag->givenIn)) {
    endDrag();
    return;
  }
  m_board->showDragImage(m_game.state.current().hand[m_drag->slot],
                         m_board->boardLayout().dragImageAt(point));
  m_game.state.dragImageShown = true;
}

void MainWindow::releaseAt(QPoint point) {
  if (!m_drag || !admitGesture(Refusal::Silent)) return;
  const Drag drag = *m_drag;
  const bool shown = m_game.state.dragImageShown;
  endDrag();
  // A click without a move, or a drag that outlived its game or turn, places nothing.
  if (!shown || !turnGoesOn(m_game.state, drag.givenIn)) return;
  const std::optional<QPoint> square = m_board->boardLayout().dropSquareAt(point);
  if (!square) return;
  TurnDriver::Busy hold(*m_driver);
  requestDropChit(m_game, drag.slot, square->x(), square->y());
}

void MainWindow::endDrag() {
  if (!m_drag) return;
  m_drag.reset();
  m_game.state.dragImageShown = false;
  m_board->hideDragImage();
}

// A dialog over the window takes the mouse, so a drag under way would never
// see its release: it ends here, its image with it.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) endDrag();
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
  // Never inside an engine call or over a dialog: ask once they are done.
  if (m_driver->busy() || QApplication::activeModalWidget() != nullptr) {
    m_closePending = m_driver->busy();
    event->ignore();
    return;
  }
  TurnDriver::Busy hold(*m_driver);
  if (requestEndGame(m_game)) {
    // The player ended the game: it is not offered again.
    if (!m_autosavePath.isEmpty() && m_autosaveOffered) QFile::remove(m_autosavePath);
    m_preferences->setWindowLayout(saveGeometry(), saveState());
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace ardovance::ui
