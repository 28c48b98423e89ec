// The record of finished games in a scratch folder: each game over appends
// to it, whole files only; Statistics... tallies it and Clear empties it; a
// file that is not ours is reported and left byte for byte as it was.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "aids_tests.h"
#include "engine/turns.h"
#include "ui/game_record.h"
#include "ui/statistics_window.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// Saves a two-player game whose file name carries the seed, so games with different seeds can
// share a folder. The cash is tied to the seed as well: seed 2 gives 3000 + 2 = 3002, which the
// tally test expects back as Ann's wealth. Index 1 of the state's players is therefore Ann, while
// the recorded players count from 0.
QString gameFile(const QTemporaryDir& dir, std::uint64_t seed) {
  GameOptions options;
  options.blanksOn = false;
  FixtureGame fixture({human("Ann"), smart("Cpu")}, options, seed);
  fixture.game.state.players[1].cash = 3000.0 + static_cast<double>(seed);
  return fixture.save(dir, QStringLiteral("game%1.ard").arg(seed));
}

// The game in the window ends as its last turn would end it.
void finish(Harness& harness) {
  // Needs its name: an unnamed temporary would be destroyed at the end of this line, before
  // finishGame runs.
  TurnDriver::Busy hold(harness.window->driver());
  finishGame(harness.window->game());
}

// A file that cannot be opened reads as empty. The callers compare with non-empty contents, so a
// record that has been deleted still fails their check.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void RecordTest::finishedGamesAreRecordedAndTallied() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("data/record.json"));
  Harness harness;
  harness.window->setRecordPath(path);
  for (const std::uint64_t seed : {1u, 2u}) {
    QVERIFY(harness.open(gameFile(dir, seed)));
    finish(harness);
    QVERIFY(harness.state().noGame);
    // Written whole each time: only the record itself is in its folder.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files),
             QStringList{QStringLiteral("record.json")});
  }
  // Covers both rounds: neither recording a game nor opening the second file after the first game
  // has ended may raise a message.
  QVERIFY(harness.dialogs->messages.empty());
  const GameRecord::Contents contents = GameRecord(path).read();
  QVERIFY2(contents.error.isEmpty(), qPrintable(contents.error));
  QCOMPARE(contents.games.size(), std::size_t{2});
  // Games are kept in the order they finished, so index 1 is the game of seed 2.
  const RecordedPlayer& ann = contents.games[1].players[0];
  QCOMPARE(ann.name, QStringLiteral("Ann"));
  QCOMPARE(ann.kind, PlayerKind::Human);
  QCOMPARE(ann.rank, 1);
  QCOMPARE(ann.wealth, 3002.0);
  QCOMPARE(contents.games[1].players[1].kind, PlayerKind::Smart);

  harness.item(command::statistics)->trigger();
  StatisticsWindow* statistics = harness.window->statisticsWindow();
  QVERIFY(statistics && statistics->isVisible());
  QCOMPARE(statistics->summary()->text(), QStringLiteral("Games played: 2"));
  QTableWidget* names = statistics->byName();
  QCOMPARE(names->rowCount(), 2);
  QCOMPARE(names->item(0, 0)->text(), QStringLiteral("Ann"));
  QCOMPARE(names->item(0, 1)->text(), QStringLiteral("2"));
  QCOMPARE(names->item(0, 2)->text(), QStringLiteral("2"));
  // The two games left Ann 3001 and 3002; the cell holds the larger, where a mean would read
  // 3001.50.
  QCOMPARE(names->item(0, 3)->text(), QStringLiteral("3002.00"));
  // Only the computer player's kind gets a row, though a human played in both games.
  QCOMPARE(statistics->byKind()->rowCount(), 1);
  QCOMPARE(statistics->byKind()->item(0, 0)->text(), QStringLiteral("Smart"));
  QCOMPARE(statistics->byKind()->item(0, 2)->text(), QStringLiteral("0"));

  // Clear, answered No, then Yes.
  harness.dialogs->yesNoAnswers = {false, true};
  QTest::mouseClick(statistics->clearButton(), Qt::LeftButton);
  QCOMPARE(GameRecord(path).read().games.size(), std::size_t{2});
  QTest::mouseClick(statistics->clearButton(), Qt::LeftButton);
  QVERIFY(GameRecord(path).read().games.empty());
  // The window stays open across the clearing, so its label and the table fetched earlier must
  // both refresh in place.
  QCOMPARE(statistics->summary()->text(), QStringLiteral("Games played: 0"));
  QCOMPARE(names->rowCount(), 0);
}

// Each row gets further into the reader than the one before: text that does not parse, valid JSON
// of another format, then the right format and version with a game whose date is a number.
void RecordTest::unreadableRecordIsReportedAndKept_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::newRow("not JSON") << QByteArray("Ann won, I think\n");
  QTest::newRow("foreign") << QByteArray(R"({"format": "spreadsheet", "rows": []})");
  QTest::newRow("damaged game") << QByteArray(
      R"({"format": "ardovance-record", "version": 1, "games": [{"date": 5}]})");
}

void RecordTest::unreadableRecordIsReportedAndKept() {
  QFETCH(QByteArray, contents);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("record.json"));
  {
    // The inner block closes the file, which flushes the text to disk before the window reads it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  Harness harness;
  harness.window->setRecordPath(path);
  QVERIFY(harness.open(gameFile(dir, 3)));
  finish(harness);
  // The failure is reported once, as the game ends, and the finished game is not written over the
  // file.
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Statistics"));
  QVERIFY(harness.dialogs->messages[0].text.find(path.toStdString()) != std::string::npos);
  QCOMPARE(contentsOf(path), contents);

  harness.item(command::statistics)->trigger();
  // The messages are not cleared in between, so the count runs on and the new one is at index 1.
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{2});
  QVERIFY(harness.dialogs->messages[1].text.find("cannot be read") != std::string::npos);
  // With nothing readable to tally, the statistics window is not even created.
  QVERIFY(!harness.window->statisticsWindow());
  QCOMPARE(contentsOf(path), contents);
}

void RecordTest::recordingCanBeTurnedOff() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("record.json"));
  Harness harness;
  harness.window->setRecordPath(path);
  QAction* item = harness.item(command::recordGames);
  QVERIFY(item->isChecked());
  item->trigger();
  QVERIFY(!harness.window->recordGames());
  QVERIFY(harness.open(gameFile(dir, 4)));
  finish(harness);
  // The folder is new and nothing else writes to this path, so a file here could only come from
  // the game just finished.
  QVERIFY(!QFile::exists(path));
}

}  // namespace ardovance::ui::testing
