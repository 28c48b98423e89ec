// The window under a language that writes a decimal comma (the program is
// run with LANG=de_DE.UTF-8 and again with LC_ALL=fr_FR.UTF-8): its saved
// games are the bytes ardovance-cli writes for the same game, and a game
// saved with comma reals loads with its true values. Its numbers on screen
// follow the window's language, the same in every place that shows them.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>
#include <clocale>
#include <cstring>

#include "engine/messages.h"
#include "engine/money.h"
#include "engine/prices.h"
#include "engine/turns.h"
#include "scratch_settings.h"
#include "ui/standings_dock.h"
#include "ui/translations.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// True only when the program started, ended within 60 seconds, did not crash and returned 0. The
// exit status is asked before the code because the code means nothing after a crash.
bool runCli(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(ARDOVANCE_CLI), arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller
// comparing two files must also check that one of them holds something.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ann places her first chit and ends her turn; the two computers follow.
const QString annsTurn = QStringLiteral("place 1; end; go");
// Shared by the command line runs and the window's game: the computers' moves can only agree when
// both generators start from the same value.
constexpr std::uint64_t seed = 11;

}  // namespace

class LocaleWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The window's language, as the program chooses it.
  void init() { m_translations.install(QLocale()); }

  void numbersFollowTheWindowsLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("German") << int(QLocale::German);
    QTest::newRow("English") << int(QLocale::English);
    // The environment's: German where LANGUAGE or LANG asks for it, also
    // under a LANG of another language.
    QTest::newRow("system") << int(QLocale::AnyLanguage);
  }

  // Cash with cents, a price and a dividend in the player panel, the company
  // panel, a company's tooltip and the Standings, and a count of shares in
  // the rules' words.
  void numbersFollowTheWindowsLanguage() {
    QFETCH(int, language);
    bool german = language == QLocale::German;
    // init() has already installed the environment's language before each row, so every branch
    // here replaces or removes that choice, and `german` ends up telling which texts to expect.
    if (german) {
      QVERIFY(m_translations.install(QLocale(QLocale::German, QLocale::Germany)));
    } else if (language == QLocale::English) {
      m_translations.remove();
    } else {
      german = m_translations.install(QLocale());
      // install() reports whether German is now in use. The row expects that exactly when German
      // is among the languages the environment asks for, so it holds under either outcome.
      QCOMPARE(german, QLocale().uiLanguages().join(' ').contains(QLatin1String("de")));
    }
    // Called directly, the engine's text keeps its point whatever language was just installed;
    // only what the window shows changes.
    QCOMPARE(QString::fromStdString(moneyText(2468.75, 0)), QStringLiteral("2468.75"));
    QTemporaryDir dir;
    GameOptions options;
    options.payDividends = true;
    FixtureGame fixture({smart("A"), smart("B")}, options, 11);
    fixture.playTurns(30);
    fixture.humanToMove("Ann");
    // Set by hand so that the cash has cents and four digits: a wrong decimal mark or an added
    // thousands separator would both show.
    fixture.game.state.current().cash = 2468.75;
    Harness harness;
    QVERIFY(harness.open(fixture.save(dir, QStringLiteral("numbers.ard"))));
    const GameState& s = harness.state();
    int company = 0;
    // Stops at the first open company whose dividend is not a whole number, so that the decimals
    // compared below are not just zeros.
    for (int k = 1; k <= companyCount && company == 0; ++k) {
      if (s.companies[k].open() && s.companies[k].dividend != std::floor(s.companies[k].dividend)) {
        company = k;
      }
    }
    // Fails here if the 30 played turns left no such company; index 0 stands for none found.
    QVERIFY(company != 0);
    // What a reader of the language writes, by hand.
    const auto written = [german](double value, int width) {
      // Two decimals, then the comma for German, then blanks on the left up to `width`: 2468.75
      // with width 0 becomes "2468,75". A text longer than the width is not cut.
      QString text = QString::number(value, 'f', 2);
      if (german) text.replace(QLatin1Char('.'), QLatin1Char(','));
      return text.rightJustified(width, QLatin1Char(' '));
    };
    const QString price = written(s.companies[company].price, 0);
    const QString dividend = written(s.companies[company].dividend, priceWidth);

    QCOMPARE(harness.board()->playerPanelLines().value(2),
             german ? QStringLiteral("Bargeld: 2468,75 $") : QStringLiteral("Cash: $2468.75"));
    QCOMPARE(harness.board()->companyLines(company),
             german ? QStringLiteral("AK: %1 $\nDV: %2 $")
                          .arg(written(s.companies[company].price, priceWidth), dividend)
                    : QStringLiteral("SH: $%1\nDD: $%2")
                          .arg(written(s.companies[company].price, priceWidth), dividend));

    const QString tip =
        tipAt(harness.board(), harness.layout().companySquareRect(company).center());
    // The sign moves with the language: after the number and a blank in German, directly before it
    // in English.
    const QString money = german ? price + QStringLiteral(" $") : QLatin1Char('$') + price;
    QVERIFY2(tip.contains(money), qPrintable(tip));
    // The same price with the other language's decimal mark, which must not appear anywhere in the
    // tooltip: finding the right form once would not rule out a second, wrong one.
    QString other = price;
    other.replace(german ? QLatin1Char(',') : QLatin1Char('.'),
                  german ? QLatin1Char('.') : QLatin1Char(','));
    QVERIFY2(!tip.contains(other), qPrintable(tip));

    harness.item(&Actions::standings)->trigger();
    harness.settle();
    const StandingsDock* standings = harness.window->standings();
    QCOMPARE(standings->text(s.currentPlayer, StandingsDock::Cash), written(2468.75, 0));
    QCOMPARE(standings->text(s.currentPlayer, StandingsDock::netWorthColumn),
             written(wealth(s, s.currentPlayer), 0));

    QCOMPARE(QString::fromStdString(countText(EngineMessage::shares, 1)),
             german ? QStringLiteral("1 Aktie") : QStringLiteral("1 share"));
    QCOMPARE(QString::fromStdString(countText(EngineMessage::shares, 12)),
             german ? QStringLiteral("12 Aktien") : QStringLiteral("12 shares"));
  }

  void savedAsTheCommandLineSavesIt_data() {
    QTest::addColumn<ComputerPace>("pace");
    QTest::newRow("instant") << ComputerPace::Instant;
    QTest::newRow("a quarter second") << ComputerPace::QuarterSecond;
  }

  void savedAsTheCommandLineSavesIt() {
    QFETCH(ComputerPace, pace);
    // What QApplication took from the environment: the locale that broke
    // saved games.
    if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
      // With a decimal point in the C locale both files would agree whatever the window did, so
      // the row is skipped rather than passed.
      QSKIP("the environment's locale has no decimal comma (is it installed?)");
    }
    QTemporaryDir dir;
    const QString start = dir.filePath(QStringLiteral("start.ard"));
    const QString byCli = dir.filePath(QStringLiteral("cli.ard"));
    QVERIFY(runCli({QStringLiteral("new"), QStringLiteral("--players"),
                    QStringLiteral("Ann:human,Bob:smart,Cy:dumb"), QStringLiteral("--seed"),
                    QString::number(seed), QStringLiteral("--save"), start}));
    // Plays the same turn from the same start file that the window opens below, and gives the
    // bytes to compare with.
    QVERIFY(runCli({QStringLiteral("run"), start, QStringLiteral("--seed"), QString::number(seed),
                    QStringLiteral("--do"), annsTurn, QStringLiteral("--save"), byCli}));

    Harness harness;
    harness.window->setComputerPace(pace);
    QVERIFY(harness.open(start));
    // Seeded after the game is open and before the first move, as the command line run gets its
    // seed along with the start file.
    harness.window->onSession([](Game& game) { game.random.seed(seed); });
    // The double click on the first chit and Alt+E below are the window's counterparts of "place
    // 1" and "end" in `annsTurn`.
    harness.doubleClick(harness.layout().handChitRect(1).center());
    harness.settle();
    QVERIFY(harness.state().placedThisTurn);
    harness.key(Qt::Key_E, Qt::AltModifier);
    // At the slower pace the computers' turns need real time, so the test waits for Ann to be on
    // move again with the window idle before it saves.
    QTRY_VERIFY_WITH_TIMEOUT(harness.state().currentPlayer == 1 && harness.window->idle(), 30000);
    const QString byWindow = dir.filePath(QStringLiteral("window.ard"));
    // The answer must be waiting before Ctrl+S asks for a file name.
    harness.dialogs->fileAnswers = {byWindow.toStdString()};
    harness.key(Qt::Key_S, Qt::ControlModifier);
    harness.settle();

    const QByteArray expected = fileBytes(byCli);
    // Also proves that the expected file was read and has decimal points, so the comparison below
    // cannot pass on two empty arrays.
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
    // The untouched file, loaded directly by the engine, gives the values that the comma file must
    // reproduce.
    QCOMPARE(loadGameFrom(expected, played.toStdString()), LoadResult::Loaded);

    // The file as the faulty window wrote it: every real with a comma.
    QString text = QString::fromLatin1(fileBytes(played));
    // Matches a line holding nothing but one real, such as " 2.0000000000E+01". The carriage
    // return is part of the match, as `$` stands only before the line feed, and the replacement
    // has to put it back.
    const QRegularExpression real(QStringLiteral("^( ?-?\\d)\\.(\\d{10}E[+-]\\d+)\r$"),
                                  QRegularExpression::MultilineOption);
    // Without this count a pattern that matched nothing would leave the points in place and the
    // test would pass without a single comma.
    QCOMPARE(text.count(real), 3);
    text.replace(real, QStringLiteral("\\1,\\2\r"));
    const QByteArray bytes = text.toLatin1();
    const QString comma = dir.filePath(QStringLiteral("comma.ard"));
    QFile file(comma);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered, before the window reads the file.
    file.close();

    Harness harness;
    QVERIFY(harness.open(comma));
    QVERIFY(harness.dialogs->messages.empty());
    const GameState& s = harness.state();
    // Cy's line now reads " 2,0000000000E+01"; a reader stopping at the comma would give him 2
    // instead of 20.
    QCOMPARE(s.players[3].cash, 20.0);
    for (int p = 1; p <= s.playerCount; ++p)
      QCOMPARE(s.players[p].cash, expected.state.players[p].cash);
    bool open = false;
    for (int k = 1; k <= companyCount; ++k) {
      open = open || s.companies[k].open();
      QCOMPARE(s.companies[k].price, expected.state.companies[k].price);
      QCOMPARE(s.companies[k].dividend, expected.state.companies[k].dividend);
    }
    // At least one company must be open, or the loop would have compared only companies not yet in
    // play.
    QVERIFY(open);
  }

 private:
  Translations m_translations;
};

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Lives until the tests have returned. Being declared after `app` and before `test`, it is
  // destroyed between them, and the test's translations go while the application still exists.
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::LocaleWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "locale_window_test.moc"
