// The turn log: the window's lines for seeded computer turns are the lines
// ardovance-cli logs for the same turns; human turns read the same way; a
// new game or a load starts the log again.
#include <QListWidget>
#include <QProcess>

#include "follow_tests.h"
#include "ui/turn_log_dock.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// The "turn ..." lines ardovance-cli prints for these arguments.
QStringList commandLineTurns(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(ARDOVANCE_CLI), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {QStringLiteral("failed")};
  QStringList turns;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
    if (line.startsWith(QStringLiteral("turn "))) turns << line;
  }
  return turns;
}

QStringList logLines(const Harness& harness) { return harness.window->turnLog()->lines(); }

// Runs turns until a human is to move or the game is over.
void playUntilHumanOrOver(Harness& harness) {
  harness.releaseTurns();
  harness.holdTurns();  // what a later step queues waits for the next call
}

}  // namespace

// A game of three computers, one of them Dumb (so the seed reaches its
// choices too), played from a saved position to its end in both.
void TurnLogTest::computerTurnsReadAsTheCommandLineLogsThem() {
  QTemporaryDir dir;
  FixtureGame fixture({smart("Ann"), dumb("Bob"), smart("Cy")}, GameOptions{}, 5);
  fixture.playTurns(12);
  const QString path = fixture.save(dir, QStringLiteral("computers.ard"));
  constexpr std::uint64_t seed = 41;

  Harness harness;
  harness.holdTurns();  // until the seed is in
  QVERIFY(harness.open(path));
  harness.window->onSession([](Game& game) { game.random.seed(seed); });
  playUntilHumanOrOver(harness);
  QVERIFY(harness.state().noGame);

  const QStringList expected = commandLineTurns(
      {QStringLiteral("run"), path, QStringLiteral("--seed"), QString::number(seed),
       QStringLiteral("--log"), QStringLiteral("--do"), QStringLiteral("go")});
  QVERIFY(expected.size() > 20);
  QVERIFY(expected.join('\n').contains(QStringLiteral("; buys ")));
  const QStringList lines = logLines(harness);
  for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i) {
    QCOMPARE(lines[i], expected[i]);
  }
  QCOMPARE(lines.size(), expected.size());
  // The newest line is kept in view.
  QListWidget* list = harness.window->turnLog()->list();
  QVERIFY(list->visualItemRect(list->item(list->count() - 1)).intersects(list->viewport()->rect()));
}

void TurnLogTest::humanTurnsInTheSameWords() {
  QTemporaryDir dir;
  {
    // Ann takes over a seat of a game under way: she places, buys two shares
    // of an open company and ends her turn; the computer's turn follows.
    FixtureGame fixture({smart("A"), smart("B")}, GameOptions{}, 11);
    fixture.playTurns(30);
    fixture.humanToMove("Ann");
    Harness harness;
    QVERIFY(harness.open(fixture.save(dir, QStringLiteral("ann.ard"))));
    const int turn = harness.state().turnsPlayed + 1;
    const int slot = placeableSlot(harness.state());
    const Chit chit = harness.state().current().hand[slot];
    harness.doubleClick(harness.layout().handChitRect(slot).center());
    QVERIFY(harness.state().placedThisTurn);
    int company = 0;
    for (int k = companyCount; k >= 1 && company == 0; --k) {
      if (harness.state().companies[k].open()) company = k;
    }
    QVERIFY(company != 0);
    const std::int32_t held = harness.state().current().shares[company];
    harness.dialogs->tradeAnswers = {{company, 2}};
    harness.key(Qt::Key_B, Qt::AltModifier);
    harness.settle();
    QCOMPARE(harness.state().current().shares[company], held + 2);
    QVERIFY(logLines(harness).isEmpty());  // a turn is logged once it ends
    harness.key(Qt::Key_E, Qt::AltModifier);
    playUntilHumanOrOver(harness);
    const QStringList lines = logLines(harness);
    QCOMPARE(lines.size(), 2);
    const QString start = QStringLiteral("turn %1 Ann: places %2")
                              .arg(turn)
                              .arg(QString::fromStdString(chitName(chit)));
    QVERIFY2(lines[0].startsWith(start), qPrintable(lines[0]));
    const QString bought =
        QStringLiteral("; buys 2 %1").arg(QLatin1String(companyTable[company].shortName));
    QVERIFY2(lines[0].endsWith(bought), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("turn %1 B: ").arg(turn + 1)),
             qPrintable(lines[1]));
  }
  {
    // Two humans: a discard, then a placement; a refused End Turn logs nothing.
    FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
    Harness harness;
    QVERIFY(harness.open(fixture.save(dir, QStringLiteral("humans.ard"))));
    harness.key(Qt::Key_E, Qt::AltModifier);
    harness.settle();
    QVERIFY(harness.dialogs->shown("You must place or discard a piece"));
    QVERIFY(logLines(harness).isEmpty());
    const int slot = placeableSlot(harness.state());
    const Chit discarded = harness.state().current().hand[slot];
    harness.dialogs->chitAnswers = {slot};
    harness.key(Qt::Key_D, Qt::AltModifier);
    harness.settle();
    harness.key(Qt::Key_E, Qt::AltModifier);
    harness.settle();
    const int bobSlot = placeableSlot(harness.state());
    const Chit placed = harness.state().current().hand[bobSlot];
    harness.doubleClick(harness.layout().handChitRect(bobSlot).center());
    harness.key(Qt::Key_E, Qt::AltModifier);
    harness.settle();
    QCOMPARE(logLines(harness), QStringList({QStringLiteral("turn 1 Ann: discards %1")
                                                 .arg(QString::fromStdString(chitName(discarded))),
                                             QStringLiteral("turn 2 Bob: places %1")
                                                 .arg(QString::fromStdString(chitName(placed)))}));
  }
}

// A new game and every load, good or bad, start the log again.
void TurnLogTest::clearedByNewGameAndByLoad() {
  QTemporaryDir dir;
  FixtureGame cpuFirst({smart("Cpu"), human("Ann")}, GameOptions{}, 9);
  const QString good = cpuFirst.save(dir, QStringLiteral("cpu.ard"));
  const QString broken = dir.filePath(QStringLiteral("broken.ard"));
  {
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("22155\r\n9\r\n");  // nine players: refused
  }
  Harness harness;
  harness.holdTurns();
  QVERIFY(harness.open(good));
  playUntilHumanOrOver(harness);
  QCOMPARE(logLines(harness).size(), 1);

  Roster roster{};
  roster[1] = human("Ann");
  roster[2] = smart("Cpu");
  harness.dialogs->newGameAnswers = {roster};
  harness.window->runCommand(harness.window->actions()->newSameOptions);
  QVERIFY(logLines(harness).isEmpty());
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(harness.state())).center());
  harness.key(Qt::Key_E, Qt::AltModifier);
  playUntilHumanOrOver(harness);
  QCOMPARE(logLines(harness).size(), 2);

  const std::pair<QString, bool> loads[] = {{good, true}, {broken, false}};
  for (const auto& [path, loaded] : loads) {
    QVERIFY(!logLines(harness).isEmpty());
    harness.dialogs->yesNoAnswers = {true};
    harness.dialogs->fileAnswers = {path.toStdString()};
    harness.key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(harness.state().noGame, !loaded);
    QVERIFY(logLines(harness).isEmpty());
    playUntilHumanOrOver(harness);
  }
  QVERIFY(harness.dialogs->shown("An error has been found in the file."));
}

}  // namespace ardovance::ui::testing
