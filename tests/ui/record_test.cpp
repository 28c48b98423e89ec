// The record of finished games in a scratch folder: each game over adds to
// it, and nothing recorded is lost to a full disk, a second program writing
// at the same time or a file that is not ours; Statistics... counts it and
// Clear empties it; a record.json of an earlier version is taken in once.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>

#include "aids_tests.h"
#include "engine/turns.h"
#include "ui/game_record.h"
#include "ui/statistics_window.h"
#include "ui/translations.h"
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
  harness.window->onSession([](Game& game) { finishGame(game); });
}

bool playToTheEnd(Harness& harness, const QString& game) {
  if (!harness.open(game)) return false;
  finish(harness);
  return harness.state().noGame;
}

// A file that cannot be opened reads as empty. The callers compare with non-empty contents, so a
// record that has been deleted still fails their check.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record as another program would read it now; no games when unreadable.
RecordSummary readBack(const QString& path) {
  GameRecord record(path);
  QString error;
  const std::optional<RecordSummary> summary = record.summary(error);
  if (!summary) qWarning("%s: %s", qPrintable(path), qPrintable(error));
  return summary.value_or(RecordSummary{});
}

const Tally* tallyOf(const std::vector<Tally>& tallies, const QString& who) {
  for (const Tally& tally : tallies) {
    if (tally.who == who) return &tally;
  }
  return nullptr;
}

void writeFile(const QString& path, const QByteArray& contents) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(contents);
}

void removeRecord(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

void RecordTest::finishedGamesAreRecordedAndTallied() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("data/record.sqlite"));
  Harness harness;
  harness.window->setRecordPath(path);
  for (const std::uint64_t seed : {1u, 2u}) QVERIFY(playToTheEnd(harness, gameFile(dir, seed)));
  QVERIFY(harness.dialogs->messages.empty());
  QCOMPARE(harness.dialogs->gameOvers.size(), std::size_t{2});
  const RecordSummary record = readBack(path);
  QCOMPARE(record.games, 2);
  const Tally* ann = tallyOf(record.byName, QStringLiteral("Ann"));
  QVERIFY(ann);
  QCOMPARE(ann->played, 2);
  QCOMPARE(ann->won, 2);
  QCOMPARE(ann->bestWealth, 3002.0);
  QCOMPARE(record.byKind.size(), std::size_t{1});
  QCOMPARE(record.byKind[0].who, QStringLiteral("Smart"));

  harness.item(&Actions::statistics)->trigger();
  StatisticsWindow* statistics = harness.window->statisticsWindow();
  QVERIFY(statistics && statistics->isVisible());
  QCOMPARE(statistics->summary()->text(), QStringLiteral("Games played: 2"));
  QVERIFY(!statistics->unrecorded()->isVisible());
  QTableWidget* names = statistics->byName();
  QCOMPARE(names->rowCount(), 2);
  QCOMPARE(names->item(0, 0)->text(), QStringLiteral("Ann"));
  QCOMPARE(names->item(0, 1)->text(), QStringLiteral("2"));
  QCOMPARE(names->item(0, 2)->text(), QStringLiteral("2"));
  QCOMPARE(names->item(0, 3)->text(), QStringLiteral("3002.00"));
  QCOMPARE(statistics->byKind()->rowCount(), 1);
  QCOMPARE(statistics->byKind()->item(0, 0)->text(), QStringLiteral("Smart"));
  QCOMPARE(statistics->byKind()->item(0, 2)->text(), QStringLiteral("0"));

  // Clear, answered No, then Yes.
  harness.dialogs->yesNoAnswers = {false, true};
  QTest::mouseClick(statistics->clearButton(), Qt::LeftButton);
  QCOMPARE(readBack(path).games, 2);
  QTest::mouseClick(statistics->clearButton(), Qt::LeftButton);
  QCOMPARE(readBack(path).games, 0);
  QCOMPARE(statistics->summary()->text(), QStringLiteral("Games played: 0"));
  QCOMPARE(names->rowCount(), 0);
  QVERIFY(!statistics->clearButton()->isEnabled());
  // Recording goes on after a Clear.
  QVERIFY(playToTheEnd(harness, gameFile(dir, 1)));
  QCOMPARE(readBack(path).games, 1);
}

void RecordTest::recordThatCannotBeOpened_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("not a database") << QStringLiteral("text");
  QTest::newRow("another program's database") << QStringLiteral("foreign");
  QTest::newRow("folder that cannot be made") << QStringLiteral("folder");
}

// Said once, at the first game over, with the game over shown all the same;
// the file is left byte for byte; once it is out of the way, the games of
// the session are all recorded.
void RecordTest::recordThatCannotBeOpened() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("record.sqlite"));
  QString inTheWay = path;
  if (kind == QLatin1String("text")) {
    writeFile(path, "Ann won, I think\n");
  } else if (kind == QLatin1String("foreign")) {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kind);
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE rows (cell TEXT)")));
      db.close();
    }
    QSqlDatabase::removeDatabase(kind);
  } else {
    inTheWay = dir.filePath(QStringLiteral("data"));
    writeFile(inTheWay, "a file where the folder would be\n");
    path = inTheWay + QStringLiteral("/record.sqlite");
  }
  const QByteArray contents = contentsOf(inTheWay);
  Harness harness;
  harness.window->setRecordPath(path);
  const QString game = gameFile(dir, 3);
  QVERIFY(playToTheEnd(harness, game));
  QVERIFY(playToTheEnd(harness, game));
  QCOMPARE(harness.dialogs->gameOvers.size(), std::size_t{2});
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Statistics"));
  const std::string said = harness.dialogs->messages[0].text;
  QVERIFY2(said.find(path.toStdString()) != std::string::npos, said.c_str());
  QVERIFY2(said.find(kind == QLatin1String("folder")
                         ? "folder cannot be made"
                         : "not a record of Ardovance games") != std::string::npos,
           said.c_str());
  QCOMPARE(contentsOf(inTheWay), contents);
  QCOMPARE(harness.window->unrecordedGames(), std::size_t{2});

  harness.item(&Actions::statistics)->trigger();
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{2});
  QVERIFY(harness.dialogs->messages[1].text.find("cannot be read") != std::string::npos);
  QVERIFY(!harness.window->statisticsWindow());
  QCOMPARE(contentsOf(inTheWay), contents);

  QVERIFY(QFile::remove(inTheWay));
  QVERIFY(playToTheEnd(harness, game));
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{2});
  QCOMPARE(harness.window->unrecordedGames(), std::size_t{0});
  QCOMPARE(readBack(path).games, 3);
}

void RecordTest::fullDiskLosesNothingAndSaysSo_data() {
  QTest::addColumn<bool>("realDisk");
  QTest::newRow("a full file system") << true;
  QTest::newRow("the database's own limit") << false;
}

namespace {

// A small file system of its own, where the test may mount one (as root);
// otherwise a folder on the disk the test runs on.
class SmallDisk {
 public:
  explicit SmallDisk(bool mount) {
    mounted = mount && ::mount("tmpfs", QFile::encodeName(folder.path()).constData(), "tmpfs",
                               MS_NOSUID | MS_NODEV, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Writes until the disk refuses.
  bool fill() {
    const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    return true;
  }
  QString filler() const { return folder.filePath(QStringLiteral("filler")); }

  QTemporaryDir folder;
  bool mounted = false;
};

// No more pages than the record has now: full once they are.
void limitPages(GameRecord* record) {
  QSqlDatabase db = QSqlDatabase::database(record->connectionName(), false);
  QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA max_page_count = 1")));
}

}  // namespace

void RecordTest::fullDiskLosesNothingAndSaysSo() {
  QFETCH(bool, realDisk);
  SmallDisk disk(realDisk);
  if (realDisk && !disk.mounted) QSKIP("this test may not mount a file system here");
  QTemporaryDir games;
  const QString game = gameFile(games, 5);
  const QString path = disk.folder.filePath(QStringLiteral("record.sqlite"));
  Harness harness;
  harness.window->setRecordPath(path);
  for (int i = 0; i < 3; ++i) QVERIFY(playToTheEnd(harness, game));
  if (realDisk) {
    QVERIFY(disk.fill());
  } else {
    limitPages(harness.window->gameRecord());
  }
  int recorded = 3;
  while (harness.dialogs->messages.empty() && recorded < 400) {
    QVERIFY(playToTheEnd(harness, game));
    if (harness.dialogs->messages.empty()) ++recorded;
  }
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  const std::string said = harness.dialogs->messages[0].text;
  QVERIFY2(said.find("the disk is full") != std::string::npos, said.c_str());
  QVERIFY2(said.find("recorded before are kept") != std::string::npos, said.c_str());
  QCOMPARE(readBack(path).games, recorded);

  // A second game over on the full disk: the game over shows, nothing more is said.
  const std::size_t gameOvers = harness.dialogs->gameOvers.size();
  QVERIFY(playToTheEnd(harness, game));
  QCOMPARE(harness.dialogs->gameOvers.size(), gameOvers + 1);
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  harness.item(&Actions::statistics)->trigger();
  StatisticsWindow* statistics = harness.window->statisticsWindow();
  QVERIFY(statistics);
  QCOMPARE(statistics->summary()->text(), QStringLiteral("Games played: %1").arg(recorded));
  QVERIFY(statistics->unrecorded()->isVisible());
  QVERIFY2(statistics->unrecorded()->text().startsWith(
               QStringLiteral("Games of this session not yet on the record: 2 (the disk is full)")),
           qPrintable(statistics->unrecorded()->text()));
  QCOMPARE(readBack(path).games, recorded);

  // Room again: the next game over records the two waiting and itself.
  if (realDisk) {
    QVERIFY(QFile::remove(disk.filler()));
  } else {
    // The limit was the connection's: the window opens a new one.
    harness.window->setRecordPath(path);
  }
  QVERIFY(playToTheEnd(harness, game));
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.window->unrecordedGames(), std::size_t{0});
  QCOMPARE(readBack(path).games, recorded + 3);
  harness.window.reset();
}

// Two programs that each finish 100 games at the same time keep all 200.
void RecordTest::twoProgramsKeepEveryGame() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("record.sqlite"));
  QProcess ann;
  QProcess eve;
  ann.start(QStringLiteral(ARDOVANCE_RECORD_WRITER),
            {path, QStringLiteral("100"), QStringLiteral("Ann")});
  eve.start(QStringLiteral(ARDOVANCE_RECORD_WRITER),
            {path, QStringLiteral("100"), QStringLiteral("Eve")});
  for (QProcess* writer : {&ann, &eve}) {
    QVERIFY(writer->waitForFinished(120000));
    QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0,
             writer->readAllStandardError().constData());
  }
  const RecordSummary record = readBack(path);
  QCOMPARE(record.games, 200);
  for (const auto& [who, played] :
       {std::pair{QStringLiteral("Ann"), 100}, std::pair{QStringLiteral("Eve"), 100},
        std::pair{QStringLiteral("Cpu"), 200}}) {
    const Tally* tally = tallyOf(record.byName, who);
    QVERIFY2(tally, qPrintable(who));
    QCOMPARE(tally->played, played);
  }
}

void RecordTest::earlierRecordIsTakenInOnce_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<int>("games");
  QTest::newRow("two games") << QByteArray(
                                    R"({"format": "ardovance-record", "version": 1, "games": [
      {"date": "2026-05-01T20:15:00", "players": [
        {"name": "Ann", "kind": "Human", "rank": 1, "wealth": 5210.5},
        {"name": "Max", "kind": "Expert", "rank": 2, "wealth": 4100}]},
      {"date": "2026-05-02T21:00:00", "players": [
        {"name": "Ann", "kind": "Human", "rank": 2, "wealth": 3000},
        {"name": "Max", "kind": "Expert", "rank": 1, "wealth": 6400.25}]}]})")
                             << 2;
  QTest::newRow("damaged")
      << QByteArray(R"({"format": "ardovance-record", "version": 1, "games": [{"date": 5}]})") << 0;
}

// At the first start with the game's own data folder, the record.json the
// earlier doubled folder holds is taken in, once, and kept where it is; a
// damaged one is said once and left alone.
void RecordTest::earlierRecordIsTakenInOnce() {
  QFETCH(QByteArray, json);
  QFETCH(int, games);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QCOMPARE(GameRecord::defaultPath(), data + QStringLiteral("/ardovance/record.sqlite"));
  const QString earlier = data + QStringLiteral("/Ardovance/Ardovance/record.json");
  writeFile(earlier, json);
  for (int start = 1; start <= 2; ++start) {
    Harness harness(QSize(1000, 800), Preferences::Storage::Settings);
    QCOMPARE(harness.window->recordPath(), GameRecord::defaultPath());
    const std::size_t said = start == 1 && games == 0 ? 1 : 0;
    QCOMPARE(harness.dialogs->messages.size(), said);
    if (said) {
      QVERIFY(harness.dialogs->messages[0].text.find(earlier.toStdString()) != std::string::npos);
    }
    harness.item(&Actions::statistics)->trigger();
    QVERIFY(harness.window->statisticsWindow());
    QCOMPARE(harness.window->statisticsWindow()->summary()->text(),
             QStringLiteral("Games played: %1").arg(games));
  }
  QCOMPARE(contentsOf(earlier), json);
  if (games > 0) {
    const RecordSummary record = readBack(GameRecord::defaultPath());
    const Tally* max = tallyOf(record.byKind, QStringLiteral("Expert"));
    QVERIFY(max);
    QCOMPARE(max->played, 2);
    QCOMPARE(max->won, 1);
    QCOMPARE(max->bestWealth, 6400.25);
  }
  QVERIFY(QFile::remove(earlier));
  removeRecord(GameRecord::defaultPath());
}

void RecordTest::recordingCanBeTurnedOff() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("record.sqlite"));
  Harness harness;
  harness.window->setRecordPath(path);
  QAction* item = harness.item(&Actions::recordGames);
  QVERIFY(item->isChecked());
  item->trigger();
  QVERIFY(!harness.window->recordGames());
  QVERIFY(playToTheEnd(harness, gameFile(dir, 4)));
  QVERIFY(!QFile::exists(path));
}

namespace {

// Every column at least as wide as its header and its widest cell need, and
// the table wide enough for all of them: nothing behind a scroll bar, no
// header elided.
void checkColumnsFit(QTableWidget* table) {
  QHeaderView* header = table->horizontalHeader();
  for (int column = 0; column < table->columnCount(); ++column) {
    // A cell's text with the margins an item view draws it within.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    int needed = header->sectionSizeHint(column);
    for (int row = 0; row < table->rowCount(); ++row) {
      needed = std::max(
          needed,
          table->fontMetrics().horizontalAdvance(table->item(row, column)->text()) + margins);
    }
    QVERIFY2(header->sectionSize(column) >= needed,
             qPrintable(QStringLiteral("%1: %2 of %3")
                            .arg(table->horizontalHeaderItem(column)->text())
                            .arg(header->sectionSize(column))
                            .arg(needed)));
  }
  QVERIFY2(
      header->length() <= table->viewport()->width(),
      qPrintable(QStringLiteral("%1 of %2").arg(header->length()).arg(table->viewport()->width())));
  QVERIFY(!table->horizontalScrollBar()->isVisible());
}

}  // namespace

void RecordTest::statisticsColumnsFitTheirContents_data() {
  QTest::addColumn<bool>("inGerman");
  QTest::newRow("English") << false;
  QTest::newRow("German") << true;
}

void RecordTest::statisticsColumnsFitTheirContents() {
  QFETCH(bool, inGerman);
  Translations translations;
  if (inGerman) QVERIFY(translations.install(QLocale(QLocale::German, QLocale::Germany)));
  RecordSummary summary;
  summary.games = 2;
  summary.byName = {{QStringLiteral("Ann"), 2, 2, 1234567.89},
                    {QStringLiteral("Bartholomew Montgomery-Smythe"), 2, 0, 98765.43},
                    {QStringLiteral("Cy"), 2, 0, 5.0}};
  summary.byKind = {{QStringLiteral("Dumb"), 2, 0, 5.0},
                    {QStringLiteral("Expert"), 2, 0, 98765.43}};
  StatisticsWindow window;
  window.showRecord(summary);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  checkColumnsFit(window.byName());
  checkColumnsFit(window.byKind());
  // Every row of the kinds shows without scrolling.
  QVERIFY(!window.byKind()->verticalScrollBar()->isVisible());
}

}  // namespace ardovance::ui::testing
