// The standings dock and the title bar, on a fixture game whose numbers are
// known: they follow every step, its Undo included.
#include <QDockWidget>
#include <QScrollBar>
#include <QTableWidget>

#include "aids_tests.h"
#include "support/scenario.h"
#include "ui/standings_dock.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// Ann (human, to move), Cpu (Smart) and Bea (Dumb). Imperial, two squares,
// is priced 40: Ann's 1000 cash and 10 shares are worth 1400, as much as
// Bea's cash; Cpu's 2000 is the most.
QString standingsGame(const QTemporaryDir& dir, const QString& name) {
  GameOptions options;
  options.blanksOn = false;
  FixtureGame fixture({human("Ann"), smart("Cpu"), dumb("Bea")}, options, 31);
  GameState& s = fixture.game.state;
  // Two side-by-side squares whose chits are still in the pool, as if played.
  for (int c = 0; c + 1 < s.options.columnCount; ++c) {
    if (!s.pool.undrawn[c][5] || !s.pool.undrawn[c + 1][5]) continue;
    ardovance::testing::layBoard(s, {"11"}, c, 5);
    s.pool.poolCount -= 2;
    break;
  }
  s.players[1].cash = 1000;
  s.players[1].shares[1] = 10;
  s.players[2].cash = 2000;
  s.players[3].cash = 1400;
  s.chitsHidden = false;
  return fixture.save(dir, name);
}

}  // namespace

void StandingsTest::rowsFollowTheGame() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(standingsGame(dir, QStringLiteral("standings.ard"))));
  StandingsDock* dock = harness.window->standings();
  // A tab beside the turn log; shown at its tab.
  dock->raise();
  QTRY_VERIFY(dock->isVisible());
  QCOMPARE(dock->table()->rowCount(), 3);
  const QString mark = QString(QChar(StandingsDock::toMoveMark)) + QLatin1Char(' ');
  struct Row {
    QString name, kind, cash, imperial, worth, rank;
  };
  const Row expected[] = {{mark + "Ann", "Human", "1000.00", "10", "1400.00", "2"},
                          {"Cpu", "Smart", "2000.00", "0", "2000.00", "1"},
                          {"Bea", "Dumb", "1400.00", "0", "1400.00", "2"}};
  for (int p = 1; p <= 3; ++p) {
    const Row& row = expected[p - 1];
    QCOMPARE(dock->text(p, -1), row.name);
    QCOMPARE(dock->text(p, StandingsDock::Kind), row.kind);
    QCOMPARE(dock->text(p, StandingsDock::Cash), row.cash);
    QCOMPARE(dock->text(p, StandingsDock::FirstCompany), row.imperial);
    QCOMPARE(dock->text(p, StandingsDock::netWorthColumn), row.worth);
    QCOMPARE(dock->text(p, StandingsDock::rankColumn), row.rank);
  }

  // Ann discards, then buys 5 Imperial: cash falls by 200, the worth stays.
  harness.dialogs->chitAnswers = {1};
  harness.key(Qt::Key_D, Qt::AltModifier);
  harness.dialogs->tradeAnswers = {{1, 5}};
  harness.key(Qt::Key_B, Qt::AltModifier);
  harness.settle();
  QCOMPARE(dock->text(1, StandingsDock::Cash), QStringLiteral("800.00"));
  QCOMPARE(dock->text(1, StandingsDock::FirstCompany), QStringLiteral("15"));
  QCOMPARE(dock->text(1, StandingsDock::netWorthColumn), QStringLiteral("1400.00"));
  harness.key(Qt::Key_Z, Qt::ControlModifier);
  harness.settle();
  QCOMPARE(dock->text(1, StandingsDock::Cash), QStringLiteral("1000.00"));

  // View > Standings hides and shows it.
  QAction* item = harness.item(&Actions::standings);
  QVERIFY(item && item->isChecked());
  item->trigger();
  QVERIFY(!dock->isVisible());
  item->trigger();
  dock->raise();
  QTRY_VERIFY(dock->isVisible());
  QCOMPARE(dock->text(1, -1), mark + "Ann");
}

namespace {

QString sixPlayers(const QTemporaryDir& dir) {
  FixtureGame fixture(
      {human("Ann"), smart("Bob"), dumb("Cy"), smart("Dee"), dumb("Eli"), expert("Fay")});
  return fixture.save(dir, QStringLiteral("six.ard"));
}

}  // namespace

// Every row and column in view, no scroll bar, once the six players' game
// is open and the standings' tab is raised.
void StandingsTest::sixPlayersShowWhole_data() {
  QTest::addColumn<QSize>("client");
  QTest::newRow("1000 x 800") << QSize(1000, 800);
  QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void StandingsTest::sixPlayersShowWhole() {
  QFETCH(QSize, client);
  QTemporaryDir dir;
  Harness harness(client);
  QVERIFY(harness.open(sixPlayers(dir)));
  StandingsDock* dock = harness.window->standings();
  dock->raise();
  QTRY_VERIFY(dock->isVisible());
  QTableWidget* table = dock->table();
  QCOMPARE(table->rowCount(), 6);
  QTest::qWait(50);
  const QRect view = table->viewport()->rect();
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      const QRect cell = table->visualRect(table->model()->index(row, column));
      QVERIFY2(view.contains(cell),
               qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
    }
  }
  QVERIFY(!table->verticalScrollBar()->isVisible());
  QVERIFY(!table->horizontalScrollBar()->isVisible());
}

// A window made small keeps at least half its width and half its height
// below the menu bar for the board, with the standings raised or not.
void StandingsTest::aSmallWindowLeavesTheBoardHalf() {
  QTemporaryDir dir;
  Harness harness(QSize(640, 480));
  MainWindow& window = *harness.window;
  window.resize(640, 480);
  QVERIFY(harness.open(sixPlayers(dir)));
  window.standings()->raise();
  QTest::qWait(50);
  const int client = window.height() - window.menuBar()->height();
  QVERIFY2(2 * harness.board()->height() >= client,
           qPrintable(QStringLiteral("%1 of %2").arg(harness.board()->height()).arg(client)));
  QVERIFY(2 * harness.board()->width() >= window.width());
}

void TitleTest::namesTheFileAndMarksChanges() {
  QTemporaryDir dir;
  Harness harness;
  MainWindow& window = *harness.window;
  QCOMPARE(window.windowTitle(), QStringLiteral("Ardovance"));
  QVERIFY(harness.open(standingsGame(dir, QStringLiteral("title.ard"))));
  QCOMPARE(window.windowTitle(), QStringLiteral("title.ard[*] - Ardovance"));
  QVERIFY(!window.isWindowModified());

  harness.dialogs->chitAnswers = {1};
  harness.key(Qt::Key_D, Qt::AltModifier);
  harness.settle();
  QVERIFY(window.isWindowModified());
  // Taken back, the game is the file's again.
  harness.key(Qt::Key_Z, Qt::ControlModifier);
  harness.settle();
  QVERIFY(!window.isWindowModified());
  harness.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  harness.settle();
  QVERIFY(window.isWindowModified());

  const QString savedPath = dir.filePath(QStringLiteral("saved.ard"));
  harness.dialogs->fileAnswers = {savedPath.toStdString()};
  harness.key(Qt::Key_S, Qt::ControlModifier);
  harness.settle();
  QCOMPARE(window.proposedSaveName(), QStringLiteral("title.ard"));
  QCOMPARE(window.windowTitle(), QStringLiteral("saved.ard[*] - Ardovance"));
  QVERIFY(!window.isWindowModified());

  // A new game has no file yet: Save proposes a name of its own.
  Roster roster{};
  roster[1] = {PlayerKind::Human, "Ann"};
  roster[2] = {PlayerKind::Human, "Bob"};
  harness.dialogs->newGameAnswers = {roster};
  harness.key(Qt::Key_N, Qt::ControlModifier);
  harness.settle();
  QCOMPARE(window.windowTitle(), QStringLiteral("Untitled[*] - Ardovance"));
  harness.dialogs->fileAnswers = {std::nullopt};
  harness.key(Qt::Key_S, Qt::ControlModifier);
  harness.settle();
  QVERIFY(window.proposedSaveName().startsWith(QStringLiteral("Ardovance ")));
  QVERIFY(window.proposedSaveName().endsWith(QStringLiteral(".ard")));

  // Turned off, the title is the game's name alone, changed or not; turned
  // on again, the file's name and the mark come back.
  harness.dialogs->chitAnswers = {1};
  harness.key(Qt::Key_D, Qt::AltModifier);
  harness.settle();
  QVERIFY(window.isWindowModified());
  harness.item(&Actions::fileInTitle)->trigger();
  QCOMPARE(window.windowTitle(), QStringLiteral("Ardovance"));
  QVERIFY(!window.isWindowModified());
  QVERIFY(!window.preferences().fileInTitle());
  harness.item(&Actions::fileInTitle)->trigger();
  QCOMPARE(window.windowTitle(), QStringLiteral("Untitled[*] - Ardovance"));
  QVERIFY(window.isWindowModified());
}

}  // namespace ardovance::ui::testing
