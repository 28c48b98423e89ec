// A merger in the window with its real dialogs: a human drags the chit that
// joins two companies, the bonus table shows every player's row, and both
// human holders are asked what to do with their defunct shares.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "ui/board_view.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/main_window.h"
#include "window_fixture.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;
using ardovance::ui::testing::FixtureGame;
using ardovance::ui::testing::layMerger;
using ardovance::ui::testing::mergerFirst;
using ardovance::ui::testing::mergerSecond;

namespace {

// Ann (to move), the computer Cy and Bob. On one row two companies lie a
// square apart, four squares and two; Ann holds the chit of the square
// between them. Ann holds 3 shares of each, Bob 2, Cy none.
struct MergerBoard {
  QString path;
  QPoint gap;  // the square between the companies
  int ann = 0;
  int bob = 0;
  int cy = 0;
};

MergerBoard mergerBoard(const QTemporaryDir& dir) {
  using testing::human;
  using testing::smart;
  FixtureGame fixture({human("Ann"), smart("Cy"), human("Bob")}, GameOptions{}, 5);
  GameState& s = fixture.game.state;
  MergerBoard board;
  for (int p = 1; p <= s.playerCount; ++p) {
    const std::string& name = s.players[p].name;
    (name == "Ann" ? board.ann : name == "Bob" ? board.bob : board.cy) = p;
  }
  s.currentPlayer = board.ann;

  const std::optional<QPoint> gap = layMerger(s, board.ann);
  if (!gap) return {};
  board.gap = *gap;
  for (const int company : {mergerFirst, mergerSecond}) {
    s.players[board.ann].shares[company] = 3;
    s.players[board.bob].shares[company] = 2;
  }
  board.path = fixture.save(dir, QStringLiteral("merger.ard"));
  return board;
}

struct Seen {
  QString title;
  QString name;  // the holder asked, or the defunct company of the table
  QStringList rows;
};

}  // namespace

class MergerPlayTest : public QObject {
  Q_OBJECT

 private slots:
  void mergerAsksBothHumanHolders() {
    QTemporaryDir dir;
    const MergerBoard fixture = mergerBoard(dir);
    QVERIFY(!fixture.path.isEmpty());
    MainWindow window;  // the real dialogs
    window.setClientSize(QSize(900, 700));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openFile(fixture.path));
    const GameState& s = window.state();
    const double bobCash = s.players[fixture.bob].cash;

    // Ann trades by keyboard; Bob clicks Keep then changes his mind with
    // Escape, which answers the option then chosen.
    std::vector<Seen> seen;
    QTimer answerer;
    answerer.setInterval(5);
    QPointer<QWidget> answered;
    connect(&answerer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == answered || !modal->isActiveWindow()) return;
      answered = modal;
      if (qobject_cast<MergerStatisticsDialog*>(modal) != nullptr) {
        Seen table{modal->windowTitle(), control<QLabel>(modal, "defunctCompany")->text(), {}};
        for (int i = 1; i <= maxPlayers; ++i) {
          table.rows << control<QLabel>(modal, named("name", i))->text() + "|" +
                            control<QLabel>(modal, named("shares", i))->text() + "|" +
                            control<QLabel>(modal, named("bonus", i))->text();
        }
        seen.push_back(table);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      } else if (qobject_cast<ShareOptionDialog*>(modal) != nullptr) {
        const QString holder = control<QLabel>(modal, "playerName")->text();
        seen.push_back({modal->windowTitle(), holder, {}});
        if (holder == "Ann") {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
          QTest::mouseClick(control<QRadioButton>(modal, "keepButton"), Qt::LeftButton);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
      } else {
        seen.push_back({modal->windowTitle(), {}, {}});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      }
    });
    answerer.start();

    const Layout& layout = window.board()->boardLayout();
    QTest::mousePress(window.board(), Qt::LeftButton, Qt::NoModifier,
                      layout.handChitRect(1).center());
    QTest::mouseMove(window.board(), layout.squareRect(fixture.gap.x(), fixture.gap.y()).center());
    QTest::mouseRelease(window.board(), Qt::LeftButton, Qt::NoModifier,
                        layout.squareRect(fixture.gap.x(), fixture.gap.y()).center());
    // The drop returns at once; the session then asks its questions one by
    // one, each answered from the event loop.
    QVERIFY(QTest::qWaitFor([&] { return window.idle() && !window.busy(); }, 30000));
    answerer.stop();

    QVERIFY(s.placedThisTurn);
    QCOMPARE(seen.size(), std::size_t{3});
    QCOMPARE(seen[0].title, QStringLiteral("Merger Statistics"));
    const int defunct = s.companies[2].open() ? 5 : 2;
    const int survivor = 7 - defunct;
    QCOMPARE(seen[0].name, QString::fromStdString(companyTable[defunct].longName));
    QCOMPARE(s.code(fixture.gap.x(), fixture.gap.y()), survivor);
    // Rows by player index: the holders with their shares and bonuses, a
    // blank row for Cy and for the seats no one has.
    QStringList expected(maxPlayers, QStringLiteral(" | | "));
    for (const int p : {fixture.ann, fixture.bob}) {
      QStringList cells = seen[0].rows[p - 1].split('|');
      QCOMPARE(cells.value(0), QString::fromStdString(s.players[p].name));
      QCOMPARE(cells.value(1), p == fixture.ann ? QStringLiteral("3") : QStringLiteral("2"));
      QVERIFY(
          QRegularExpression(QStringLiteral("^ *\\d+\\.\\d\\d$")).match(cells.value(2)).hasMatch());
      expected[p - 1] = seen[0].rows[p - 1];
    }
    QCOMPARE(seen[0].rows, expected);
    QVERIFY(seen[0].rows[fixture.ann - 1].split('|')[2].toDouble() >
            seen[0].rows[fixture.bob - 1].split('|')[2].toDouble());

    // Then each human holder in player order; Cy is never asked.
    QStringList asked{seen[1].name, seen[2].name};
    QCOMPARE(seen[1].title, QStringLiteral("Merger: Share Options"));
    const QStringList inPlayerOrder =
        fixture.ann < fixture.bob ? QStringList{"Ann", "Bob"} : QStringList{"Bob", "Ann"};
    QCOMPARE(asked, inPlayerOrder);
    // Ann traded two for one (her odd share is lost), Bob kept.
    QCOMPARE(s.players[fixture.ann].shares[defunct], 0);
    QCOMPARE(s.players[fixture.ann].shares[survivor], 4);
    QCOMPARE(s.players[fixture.bob].shares[defunct], 2);
    QVERIFY(s.players[fixture.bob].cash > bobCash);  // his bonus only
  }
};

ARDOVANCE_DIALOG_SUITE(MergerPlayTest);

#include "merger_play_test.moc"
