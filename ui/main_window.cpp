#include "ui/main_window.h"

#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>

#include "ui/announcer.h"
#include "ui/artwork.h"
#include "ui/board_view.h"
#include "ui/focus_mark.h"
#include "ui/menus.h"
#include "ui/network_play.h"
#include "ui/qt_dialog_service.h"
#include "ui/standings_dock.h"
#include "ui/turn_log_dock.h"

namespace ardovance::ui {

namespace {

constexpr int initialLeft = 30;
constexpr int initialTop = 30;
constexpr double initialHeightShare = 0.8;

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

  m_finished = std::make_unique<FinishedGames>(this, *m_dialogs);

  m_board = new BoardView(m_shown.state, this);
  setCentralWidget(m_board);
  m_gestures = std::make_unique<BoardGestures>(
      *m_board, m_shown.state,
      [this](Request request, std::function<void(const RequestDone&)> then) {
        return send(std::move(request), std::move(then));
      });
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
  m_announcer = new Announcer(this);
  m_announcer->followTick(m_actions->announcements);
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
    setRecordPath(GameRecord::defaultPath());
    setAutosavePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                    QStringLiteral("/autosave.ard"));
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
  m_autosave.discard();
}

void MainWindow::setClientSize(QSize size) {
  // A size asked for wins over a window remembered maximized.
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  // A first guess that counts the menu bar but not the docks, which may take room as well.
  resize(size.width(), size.height() + menuBar()->sizeHint().height());
  // Without this the board would still report its old size, and the correction below would be
  // worked out from it.
  layout()->activate();
  if (m_board->size() != size) {
    // Adds what the board lacks: if 900 x 800 was asked for and the docks left it 900 x 650, the
    // window grows by 150.
    resize(width() + size.width() - m_board->width(), height() + size.height() - m_board->height());
    layout()->activate();
  }
}

QPixmap MainWindow::screenshot() { return m_board->grab(); }

// A dialog over the window takes the mouse, so a drag under way would never
// see its release: it ends here, its image with it.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) m_gestures->endDrag();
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

}  // namespace ardovance::ui
