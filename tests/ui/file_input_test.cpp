// Saved games that are not files at all (a named pipe, a device) or longer
// than any game, given to the window every way it opens a game: each is
// refused at once with the reader's message. Should a regression wait on one,
// the program's time limit fails the test instead of leaving it hanging.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "scratch_settings.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

const std::string ioErrorFive = "Error # 5";
const std::string badFile = "An error has been found in the file.";

// Where a bad file of each sort is, made in `dir`.
QString badTarget(const QTemporaryDir& dir, const QString& sort, const std::string& game) {
  if (sort == QLatin1String("device")) return QStringLiteral("/dev/zero");
  if (sort == QLatin1String("pipe")) {
    const QString path = dir.filePath(QStringLiteral("pipe.ard"));
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
  }
  const QString path = dir.filePath(QStringLiteral("long.ard"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(QByteArray::fromStdString(game));
  file.write(QByteArray(9 << 20, ' '));
  return path;
}

void addSorts() {
  QTest::addColumn<QString>("sort");
  QTest::addColumn<std::string>("message");
  QTest::addColumn<bool>("gameGoesOn");
}

}  // namespace

class FileInputTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void refusedEveryWayTheWindowOpens_data();
  void refusedEveryWayTheWindowOpens();
  void programGivenOneOnItsCommandLine_data();
  void programGivenOneOnItsCommandLine();
};

void FileInputTest::refusedEveryWayTheWindowOpens_data() {
  addSorts();
  QTest::addColumn<QString>("way");
  for (const char* way : {"command line", "Open", "Open Recent"}) {
    QTest::addRow("named pipe, %s", way) << "pipe" << ioErrorFive << true << way;
    QTest::addRow("device, %s", way) << "device" << ioErrorFive << true << way;
    QTest::addRow("overlong file, %s", way) << "overlong" << badFile << false << way;
  }
}

// A game in progress was opened through a link; the link now leads to the
// bad file, which each way of opening is given in turn. What cannot be
// opened leaves the game as it was; a bad file leaves no game.
void FileInputTest::refusedEveryWayTheWindowOpens() {
  QFETCH(QString, sort);
  QFETCH(std::string, message);
  QFETCH(bool, gameGoesOn);
  QFETCH(QString, way);
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  const QString game = fixture.save(dir, QStringLiteral("game.ard"));
  const QString link = Preferences::listedPath(dir.filePath(QStringLiteral("link.ard")));
  QVERIFY(QFile::link(game, link));
  Harness harness;
  QVERIFY(harness.open(link));
  QCOMPARE(harness.window->recentFiles(), QStringList{link});

  const QString target = badTarget(dir, sort, savedGameText(fixture.game.state));
  QVERIFY(!target.isEmpty());
  QVERIFY(QFile::remove(link));
  QVERIFY(QFile::link(target, link));
  const std::string before = savedGameText(harness.state());
  harness.dialogs->messages.clear();
  if (way == QLatin1String("command line")) {
    QVERIFY(!harness.open(link));
  } else {
    harness.dialogs->yesNoAnswers = {true};
    if (way == QLatin1String("Open")) {
      harness.dialogs->fileAnswers = {link.toStdString()};
      harness.item(&Actions::openGame)->trigger();
    } else {
      harness.actions().recent(0)->trigger();
    }
  }
  harness.settle();

  QVERIFY2(harness.dialogs->shown(message), harness.dialogs->messages.empty()
                                                ? "no message"
                                                : harness.dialogs->messages.back().text.c_str());
  QCOMPARE(harness.state().noGame, !gameGoesOn);
  if (gameGoesOn) QCOMPARE(savedGameText(harness.state()), before);
  QVERIFY(harness.window->recentFiles().isEmpty());
}

void FileInputTest::programGivenOneOnItsCommandLine_data() {
  addSorts();
  QTest::newRow("named pipe") << "pipe" << ioErrorFive << true;
  QTest::newRow("device") << "device" << ioErrorFive << true;
  QTest::newRow("overlong file") << "overlong" << badFile << false;
}

// The program itself, as a desktop starts it with a file: it says why and
// still draws its idle window.
void FileInputTest::programGivenOneOnItsCommandLine() {
  QFETCH(QString, sort);
  QFETCH(std::string, message);
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  const QString target = badTarget(dir, sort, savedGameText(fixture.game.state));
  QVERIFY(!target.isEmpty());
  const QString png = dir.filePath(QStringLiteral("idle.png"));
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ARDOVANCE_PROGRAM), {target, QStringLiteral("--screenshot"), png});
  QVERIFY2(process.waitForFinished(40000), "the program did not end");
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(process.exitCode(), 1);
  const QString err = QString::fromLocal8Bit(process.readAllStandardError());
  QVERIFY2(err.contains(QString::fromStdString(message)), qPrintable(err));
  QVERIFY(QFile::exists(png));
}

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::FileInputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "file_input_test.moc"
