/*
 * Shows the help pages in a text browser under a toolbar of back, forward and home, with clicked
 * links going through followLink. The browser keeps the history, and its signals enable and
 * disable the back and forward buttons. The host creates the window when it has none and otherwise
 * brings the existing one forward.
 */
#include "ui/help_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <algorithm>

#include "ui/artwork.h"

namespace ardovance::ui {

namespace {

constexpr int preferredWidth = 760;
constexpr int preferredHeight = 680;
// Never more of the screen than this, so the board stays in sight.
constexpr double largestScreenShare = 0.9;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("Ardovance Help"));
  setWindowIcon(Artwork::appIcon());
  // Closing the game's window ends the program even while the help is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Closing deletes the window, and with it the browser's page and history.
  setAttribute(Qt::WA_DeleteOnClose);

  m_browser = new QTextBrowser(this);
  // The browser must not load a clicked link by itself, or anything outside the help would bypass
  // the check in followLink.
  m_browser->setOpenLinks(false);
  setCentralWidget(m_browser);
  connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
  // The status bar tells where a link leads before it is clicked.
  connect(m_browser, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
          [this](const QUrl& link) { statusBar()->showMessage(link.toString()); });

  QToolBar* tools = addToolBar(tr("Navigation"));
  tools->setObjectName(QStringLiteral("navigation"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
  m_back->setShortcut(QKeySequence::Back);
  // Disabled until the browser reports a page to go back to.
  m_back->setEnabled(false);
  m_forward = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
  m_forward->setShortcut(QKeySequence::Forward);
  m_forward->setEnabled(false);
  m_home = tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Home"));
  m_home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
  for (QAction* action : {m_back, m_forward, m_home}) {
    action->setToolTip(action->text().remove(QLatin1Char('&')) + QStringLiteral(" (") +
                       action->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
  }
  auto* close = new QAction(tr("Close"), this);
  close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
  // In no menu or toolbar, the action has to be added to the window for its shortcuts to work.
  addAction(close);

  connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
  connect(m_home, &QAction::triggered, this, &HelpWindow::showContents);
  connect(close, &QAction::triggered, this, &QWidget::close);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);

  QSize size(preferredWidth, preferredHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // On an available area of 1000 by 700 the limit is 900 by 630, so the window becomes 760 by
    // 630.
    const QSize room = screen->availableGeometry().size() * largestScreenShare;
    size = size.boundedTo(room);
  }
  resize(size);
  showContents();
  m_browser->setFocus();
}

QUrl HelpWindow::contentsPage() { return QUrl(QStringLiteral("qrc:/help/index.html")); }

void HelpWindow::showContents() { m_browser->setSource(contentsPage()); }

// Our pages open here; anything else would leave the help, so it is only named.
void HelpWindow::followLink(const QUrl& link) {
  // A relative link has no scheme of its own; resolved against the current page it takes that
  // page's qrc and passes the test below.
  const QUrl target = m_browser->source().resolved(link);
  if (target.scheme() == QLatin1String("qrc")) {
    statusBar()->clearMessage();
    m_browser->setSource(target);
  } else {
    statusBar()->showMessage(tr("Not opened here: %1").arg(target.toString()));
  }
}

HelpWindowHost::~HelpWindowHost() { delete m_window.data(); }

void HelpWindowHost::showOrRaise() {
  if (!m_window) m_window = new HelpWindow;
  // Clears only the minimized flag, so a maximized window comes back maximized.
  m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

}  // namespace ardovance::ui
