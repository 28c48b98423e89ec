// One seeded game, two programs: the window and ardovance-cli play it from
// the same saved position with the same seed, and their saves of the
// finished game are the same file, byte for byte.
#include <QFile>
#include <QProcess>

#include "follow_tests.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SameGame {
  const char* name;
  std::vector<RosterLine> roster;
  GameOptions options;
  int turnsBefore;  // played before the position is saved
};

// A whole game of an Expert takes minutes under the sanitizers: there its
// seats play Smart; every other build plays the Expert.
RosterLine searching(const char* name) {
#ifdef ARDOVANCE_SANITIZED
  return smart(name);
#else
  return expert(name);
#endif
}

std::vector<SameGame> sameGames() {
  GameOptions wide;
  wide.columnCount = 26;
  wide.chitsPerHand = 14;
  wide.payDividends = false;
  return {
      {"an Expert, a Smart and a Dumb player", {searching("Ann"), smart("Bob"), dumb("Cy")}, {}, 9},
      {"six on the widest board, full hands, no dividends",
       {dumb("A"), smart("B"), searching("C"), dumb("D"), smart("E"), dumb("F")},
       wide,
       0},
  };
}

}  // namespace

void SameGameTest::windowAndCommandLineSaveTheSameGame_data() {
  QTest::addColumn<int>("index");
  const std::vector<SameGame> games = sameGames();
  for (std::size_t i = 0; i < games.size(); ++i) {
    QTest::newRow(games[i].name) << static_cast<int>(i);
  }
}

void SameGameTest::windowAndCommandLineSaveTheSameGame() {
  QFETCH(int, index);
  const SameGame c = sameGames()[static_cast<std::size_t>(index)];
  constexpr std::uint64_t seed = 2026;
  QTemporaryDir dir;
  FixtureHooks hooks;
  Game game(hooks);
  game.random.seed(13);
  game.state.options = c.options;
  game.state.roster = Roster{};
  for (std::size_t i = 0; i < c.roster.size(); ++i) game.state.roster[i + 1] = c.roster[i];
  newGame(game);
  while (!hooks.posted.empty() && game.state.turnsPlayed < c.turnsBefore) hooks.posted.runOne(game);
  QVERIFY(!game.state.noGame && game.state.current().isComputer);
  const QString start = dir.filePath(QStringLiteral("start.ard"));
  {
    QFile file(start);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(savedGameText(game.state)));
  }

  // The window plays it to its end at once, its Expert searching off the
  // window's thread, and saves it as a person would.
  Harness harness;
  harness.holdTurns();  // no computer turn before the seed is set
  QVERIFY(harness.open(start));
  harness.window->onSession([](Game& game) { game.random.seed(seed); });
  harness.releaseTurns();
  QTRY_VERIFY_WITH_TIMEOUT(harness.window->idle() && !harness.window->busy(), 120000);
  harness.settle();
  QVERIFY(harness.state().noGame);
  QVERIFY(harness.state().turnsPlayed > c.turnsBefore + 20);
  const QString byWindow = dir.filePath(QStringLiteral("window.ard"));
  harness.dialogs->fileAnswers = {byWindow.toStdString()};
  harness.key(Qt::Key_S, Qt::ControlModifier);
  harness.settle();

  const QString byCommandLine = dir.filePath(QStringLiteral("cli.ard"));
  QProcess cli;
  cli.start(
      QStringLiteral(ARDOVANCE_CLI),
      {QStringLiteral("run"), start, QStringLiteral("--seed"), QString::number(seed),
       QStringLiteral("--do"), QStringLiteral("go"), QStringLiteral("--save"), byCommandLine});
  QVERIFY(cli.waitForFinished(120000));
  QVERIFY2(cli.exitCode() == 0, cli.readAllStandardOutput().constData());

  const QByteArray saved = contents(byWindow);
  QVERIFY(!saved.isEmpty());
  QCOMPARE(saved, contents(byCommandLine));
}

}  // namespace ardovance::ui::testing
