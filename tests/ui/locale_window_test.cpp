// The window under a language that writes a decimal comma (the program is
// run with LANG=de_DE.UTF-8 and again with LC_ALL=fr_FR.UTF-8): its saved
// games are the bytes ardovance-cli writes for the same game, and a game
// saved with comma reals loads with its true values.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <clocale>
#include <cstring>

#include "scratch_settings.h"
#include "ui/translations.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

bool runCli(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(ARDOVANCE_CLI), arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ann places her first chit and ends her turn; the two computers follow.
const QString annsTurn = QStringLiteral("place 1; end; go");
constexpr std::uint64_t seed = 11;

}  // namespace

class LocaleWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // What QApplication took from the environment: the locale that broke
    // saved games.
    if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
      QSKIP("the environment's locale has no decimal comma (is it installed?)");
    }
  }

  void savedAsTheCommandLineSavesIt_data() {
    QTest::addColumn<ComputerPace>("pace");
    QTest::newRow("instant") << ComputerPace::Instant;
    QTest::newRow("a quarter second") << ComputerPace::QuarterSecond;
  }

  void savedAsTheCommandLineSavesIt() {
    QFETCH(ComputerPace, pace);
    QTemporaryDir dir;
    const QString start = dir.filePath(QStringLiteral("start.ard"));
    const QString byCli = dir.filePath(QStringLiteral("cli.ard"));
    QVERIFY(runCli({QStringLiteral("new"), QStringLiteral("--players"),
                    QStringLiteral("Ann:human,Bob:smart,Cy:dumb"), QStringLiteral("--seed"),
                    QString::number(seed), QStringLiteral("--save"), start}));
    QVERIFY(runCli({QStringLiteral("run"), start, QStringLiteral("--seed"), QString::number(seed),
                    QStringLiteral("--do"), annsTurn, QStringLiteral("--save"), byCli}));

    Harness harness;
    harness.window->setComputerPace(pace);
    QVERIFY(harness.open(start));
    harness.window->game().random.seed(seed);
    harness.doubleClick(harness.layout().handChitRect(1).center());
    QVERIFY(harness.state().placedThisTurn);
    harness.key(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(harness.state().currentPlayer == 1 &&
                                 harness.window->driver().idle() &&
                                 !harness.window->driver().busy(),
                             30000);
    const QString byWindow = dir.filePath(QStringLiteral("window.ard"));
    harness.dialogs->fileAnswers = {byWindow.toStdString()};
    harness.key(Qt::Key_S, Qt::ControlModifier);
    harness.settle();

    const QByteArray expected = fileBytes(byCli);
    QVERIFY(expected.contains(" 2.0000000000E+01"));  // Cy's cash after his buy
    QCOMPARE(fileBytes(byWindow), expected);
  }

  void commaRealsLoadWithTheirValues() {
    QTemporaryDir dir;
    const QString start = dir.filePath(QStringLiteral("start.ard"));
    const QString played = dir.filePath(QStringLiteral("played.ard"));
    QVERIFY(runCli({QStringLiteral("new"), QStringLiteral("--players"),
                    QStringLiteral("Ann:human,Bob:smart,Cy:dumb"), QStringLiteral("--seed"),
                    QString::number(seed), QStringLiteral("--save"), start}));
    QVERIFY(runCli({QStringLiteral("run"), start, QStringLiteral("--seed"), QString::number(seed),
                    QStringLiteral("--do"), annsTurn, QStringLiteral("--save"), played}));
    FixtureHooks hooks;
    Game expected(hooks);
    QCOMPARE(loadGameFrom(expected, played.toStdString()), LoadResult::Loaded);

    // The file as the faulty window wrote it: every real with a comma.
    QString text = QString::fromLatin1(fileBytes(played));
    const QRegularExpression real(QStringLiteral("^( ?-?\\d)\\.(\\d{10}E[+-]\\d+)\r$"),
                                  QRegularExpression::MultilineOption);
    QCOMPARE(text.count(real), 3);
    text.replace(real, QStringLiteral("\\1,\\2\r"));
    const QByteArray bytes = text.toLatin1();
    const QString comma = dir.filePath(QStringLiteral("comma.ard"));
    QFile file(comma);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Harness harness;
    QVERIFY(harness.open(comma));
    QVERIFY(harness.dialogs->messages.empty());
    const GameState& s = harness.state();
    QCOMPARE(s.players[3].cash, 20.0);
    for (int p = 1; p <= s.playerCount; ++p)
      QCOMPARE(s.players[p].cash, expected.state.players[p].cash);
    bool open = false;
    for (int k = 1; k <= companyCount; ++k) {
      open = open || s.companies[k].open();
      QCOMPARE(s.companies[k].price, expected.state.companies[k].price);
      QCOMPARE(s.companies[k].dividend, expected.state.companies[k].dividend);
    }
    QVERIFY(open);
  }
};

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  // The window's language, as the program chooses it.
  ardovance::ui::Translations translations;
  translations.install(QLocale());
  ardovance::ui::testing::LocaleWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "locale_window_test.moc"
