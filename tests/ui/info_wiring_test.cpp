// The information dialogs and the graph reached from the main window's menus
// and from the engine's hooks, with the real dialogs.
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "info_tests.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/options_chosen_dialog.h"
#include "ui/dialogs/share_stats_dialog.h"
#include "ui/graph_window.h"
#include "ui/main_window.h"
#include "ui/menus.h"

using namespace ardovance;
using namespace ardovance::ui;

namespace {

// Waits for the next modal dialog, hands it to `check`, then presses `key` on
// the widget that has the focus. Set up before the action that opens it.
void answerNextModal(std::function<void(QWidget*)> check, Qt::Key key, bool& answered) {
  answered = false;
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, [=, &answered] {
    QWidget* modal = QApplication::activeModalWidget();
    // The key goes to the dialog's own focus: on a loaded machine the main
    // window's board may still hold the focus when the dialog first shows.
    QWidget* focus = QApplication::focusWidget();
    const bool focused = modal && focus && (focus == modal || modal->isAncestorOf(focus));
    // Generous: a loaded machine may take seconds to open the menu and the dialog.
    if (!focused && started->elapsed() < 60000) return;
    timer->stop();
    timer->deleteLater();
    if (!modal) return;
    check(modal);
    QTest::keyClick(focused ? focus : modal, key);
    answered = true;
  });
  timer->start(10);
}

// Clicks an item of the main window's menu bar: the bar's own item, or the
// menu that holds it and then the item.
void clickMenuItem(MainWindow& window, QAction* item) {
  QVERIFY(item);
  QMenuBar* bar = window.menuBar();
  if (bar->actions().contains(item)) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
    return;
  }
  QMenu* menu = nullptr;
  for (QObject* object : item->associatedObjects()) {
    auto* m = qobject_cast<QMenu*>(object);
    if (m != nullptr && bar->actions().contains(m->menuAction())) menu = m;
  }
  QVERIFY(menu);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

QString labelText(QWidget* dialog, const QString& name) {
  auto* label = dialog->findChild<QLabel*>(name);
  return label ? label->text() : QStringLiteral("<none>");
}

struct OpenWindow {
  MainWindow window;
  OpenWindow() {
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) qWarning("main window not active");
    QTest::qWait(20);
  }
};

}  // namespace

void InfoWiringTest::infoMenuShowsShareStatistics() {
  OpenWindow open;
  open.window.onSession([](Game& game) { game.state.players[1].cash = 1234.5; });
  bool answered = false;
  answerNextModal(
      [&](QWidget* modal) {
        QVERIFY(qobject_cast<ShareStatsDialog*>(modal));
        QCOMPARE(modal->parentWidget(), &open.window);
        QCOMPARE(labelText(modal, "cash1"), QStringLiteral("1234.50"));
      },
      Qt::Key_Escape, answered);
  clickMenuItem(open.window, open.window.actions()->info);
  QTRY_VERIFY(answered);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

void InfoWiringTest::showPlayOptionsShowsTheOptions() {
  OpenWindow open;
  open.window.onSession([](Game& game) { game.state.options.shareLimit = 0; });
  bool answered = false;
  answerNextModal(
      [&](QWidget* modal) {
        QVERIFY(qobject_cast<OptionsChosenDialog*>(modal));
        QCOMPARE(labelText(modal, "shareLimit"), QStringLiteral("NONE"));
      },
      Qt::Key_Return, answered);
  clickMenuItem(open.window, open.window.actions()->showOptions);
  QTRY_VERIFY(answered);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

void InfoWiringTest::gameOverIsShownByTheHooks() {
  OpenWindow open;
  bool answered = false;
  answerNextModal(
      [&](QWidget* modal) {
        QVERIFY(qobject_cast<GameOverDialog*>(modal));
        QCOMPARE(labelText(modal, "name1"), QStringLiteral("Ann"));
        QCOMPARE(labelText(modal, "rank1"), QStringLiteral("2"));
        QCOMPARE(labelText(modal, "wealth2"), QStringLiteral("2600.00"));
        QCOMPARE(labelText(modal, "name3"), QString());
      },
      Qt::Key_Return, answered);
  open.window.onSession([](Game& game) {
    game.hooks->gameOver({{"Ann", 2, "  10.00"}, {"Ben", 1, "2600.00"}});
  });
  QTRY_VERIFY(answered);
}

// Under the rules' line, a line of its own says why the game ended; the
// View menu's tick takes it away.
void InfoWiringTest::gameOverSaysWhyTheGameEnded_data() {
  QTest::addColumn<bool>("shown");
  QTest::newRow("tick on") << true;
  QTest::newRow("tick off") << false;
}

void InfoWiringTest::gameOverSaysWhyTheGameEnded() {
  QFETCH(bool, shown);
  OpenWindow open;
  if (!shown) open.window.runCommand(open.window.actions()->whyGameEnded);
  QCOMPARE(open.window.actions()->whyGameEnded->isChecked(), shown);
  bool answered = false;
  QString reason = QStringLiteral("none");
  answerNextModal(
      [&](QWidget* modal) {
        const auto* label = modal->findChild<QLabel*>(QStringLiteral("reasonLabel"));
        reason = label ? label->text() : QString();
        QCOMPARE(labelText(modal, "name1"), QStringLiteral("Ann"));
      },
      Qt::Key_Return, answered);
  open.window.onSession([](Game& game) {
    game.hooks->gameOver({{"Ann", 2, "  10.00"}, {"Ben", 1, "2600.00"}});
  });
  QTRY_VERIFY(answered);
  // The window opens on an idle board, far from one company alone.
  QCOMPARE(reason,
           shown ? QStringLiteral(
                       "The pool of chits ran out, and the turns that follow it have been played.")
                 : QString());
}

void InfoWiringTest::showGraphOpensOneWindowThatFollowsTheGame() {
  OpenWindow open;
  GraphWindowHost& graph = open.window.graph();
  const auto holding = [&](int player, int company, int shares) {
    open.window.onSession([=](Game& game) {
      game.state.players[player].shares[company] = shares;
      game.hooks->refreshGraph();
    });
  };
  // Refreshes while the graph is closed open nothing.
  holding(1, 4, 7);
  QVERIFY(!graph.isOpen());

  clickMenuItem(open.window, open.window.actions()->showGraph);
  QTRY_VERIFY(graph.isOpen());
  GraphWindow* shown = graph.window();
  QVERIFY(QTest::qWaitForWindowExposed(shown));
  QCOMPARE(shown->data().shares[1][4], 7);

  // The engine's refresh reaches the open window.
  holding(2, 6, 3);
  QCOMPARE(shown->data().shares[2][6], 3);

  // Show Graph again brings the same window forward with the holdings.
  open.window.onSession([](Game& game) { game.state.players[2].shares[6] = 4; });
  open.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&open.window));
  clickMenuItem(open.window, open.window.actions()->showGraph);
  QTRY_COMPARE(shown->data().shares[2][6], 4);
  QCOMPARE(graph.window(), shown);
  QTRY_VERIFY(QApplication::activeWindow() == shown);
}
