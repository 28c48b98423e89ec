// The decision aids through the real widgets: the numbers of a trade as the
// count is typed and the company chosen, the figures of the share options,
// the emblems and tiers of Choose Company, the tooltips of the board, the
// company panel and the hand (with the named square outlined), and the View
// menu item that turns them all off.
#include "engine/decision_aids.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "engine/trading.h"
#include "support/scenario.h"
#include "support/table.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "ui/qt_dialog_service.h"
#include "window_fixture.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;
using Table = ardovance::testing::Table;
namespace window = ardovance::ui::testing;
using window::tipAt;

namespace {

// Splits the dialog's whole aid block into lines, so a test can compare all of it or only its last
// line. A blank label gives a list holding one empty string, not an empty list.
QStringList aidLines(const QWidget* dialog) {
  return control<QLabel>(dialog, "tradeAids")->text().split(QLatin1Char('\n'));
}

// Company 3 (two squares, $20) is bounded by cash, company 6 (two squares,
// $7.50) by the share limit; company 1 is closed and the player holds 3 of it.
void tradeBoard(Table& t) {
  // Each digit is a square of that company and a dot is an empty one, so companies 3 and 6 get two
  // squares each and no other company is on the board.
  t.board({"33.66"});
  t.s.placedThisTurn = true;
  // Whole shares only: 58 of company 3 cost $1160 and leave $10. At $7.50 the same cash would buy
  // 156 of company 6, so there the share limit is reached first.
  t.s.players[1].cash = 1170;  // 58.5 shares of company 3
  t.s.players[1].shares[1] = 3;
  // These 4 do two jobs: they are the most that can be sold, and with the 1486 below they make up
  // the 1490 shares already held.
  t.s.players[1].shares[6] = 4;
  t.s.players[2].shares[6] = 1486;  // 1500 - 1490 leaves 10
}

// Moves the selection with key presses, as a player would, so the dialog reacts to every step. The
// index must be that of an existing entry, because the loops end only when the box arrives there.
void chooseEntry(const QWidget* dialog, int index) {
  auto* list = control<QComboBox>(dialog, "companyBox");
  list->setFocus();
  while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

// A board of all eight companies, for the tooltips. Rows top to bottom:
//   1, 2  company 1 (A..F, 12 squares) and company 2 (H..N, 14 squares)
//   4     companies 3, 4, 5, 6, 7 of two squares
//   6     company 8 of two squares
//   8     an unincorporated chit at A8
// K10 was discarded. Ann holds G1 (merges 1 into 2), A5 (merges 8 into 3),
// O4 (grows 7), A9 (held back) and C5 (stands alone).
QString tooltipGame(const QTemporaryDir& dir) {
  // Lays the position over a generated game and returns the path of the saved file. The caller's
  // temporary directory must outlive the use of that path, since its destructor deletes the
  // contents.
  GameOptions options;
  options.blanksOn = false;
  window::FixtureGame fixture({window::human("Ann"), window::human("Bob")}, options, 11);
  GameState& s = fixture.game.state;
  // Whatever the fixture dealt or placed is wiped first, so that the board, the square statuses
  // and the undrawn flags all start from known values. The layout, the discard and the hands below
  // depend on coming after this.
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      s.board[c][r].company = emptySquare;
      s.pool.squareStatus[c][r] = squareOpen;
      s.pool.undrawn[c][r] = true;
    }
  }
  ardovance::testing::layBoard(
      s, {"111111.2222222.", "111111.2222222.", "...............", "33.44.55.66.77.",
          "...............", "88.............", "...............", "U.............."});
  // Board indexes count from 0, column first: K10 is column 10, row 9. The discarded chit must
  // also leave the undrawn set, or the pool count below would include it.
  s.pool.squareStatus[10][9] = squareDiscarded;
  s.pool.undrawn[10][9] = false;
  // Takes each chit out of the undrawn set before putting it in the hand, so no chit is in both
  // places. Hand slots count from 1: the first name goes to slot 1, which is the numbering the
  // tooltip test uses.
  auto deal = [&](Player& player, const std::vector<std::string>& squares) {
    for (std::size_t i = 0; i < squares.size(); ++i) {
      Chit chit = ardovance::testing::chitAt(squares[i]);
      s.pool.undrawn[chit.column()][chit.row()] = false;
      player.hand[i + 1] = chit;
    }
  };
  s.currentPlayer = 1;
  deal(s.players[1], {"G1", "A5", "O4", "A9", "C5"});
  // Slot 4 is A9. It touches the unincorporated A8 while all eight companies are on the board, so
  // playing it would found a ninth. Being held back is stored as two flags, and both are set here.
  s.players[1].hand[4].inHand = false;
  s.players[1].hand[4].blocked = true;
  deal(s.players[2], {"A12", "B12", "C12", "D12", "E12"});
  // Counted again from the flags, and only after the dealing, so that the total agrees with them:
  // the ten dealt chits and K10 are left out.
  s.pool.poolCount = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) s.pool.poolCount += s.pool.undrawn[c][r];
  }
  s.placedThisTurn = false;
  // The hand has to start open, because the test reads its tooltips first and later runs the hide
  // command expecting it to end up hidden.
  s.chitsHidden = false;
  return fixture.save(dir, QStringLiteral("tooltips.ard"));
}

}  // namespace

// Every test builds its own table, dialog or window, so none relies on what another left behind.
// Where a dialog is modal, the handler that will work it is set up before the call that opens it,
// and what it saw is compared after the answer is in.
class DecisionAidsTest : public QObject {
  Q_OBJECT

 private slots:
  void tradeNumbersFollowTheCountAndTheCompany() {
    Table t;
    tradeBoard(t);
    MessageLog log;
    // Opens on company 3, the first entry of the list; company 6 is the second.
    ShareTradeDialog dialog(buildTradeQuotes(t.s), 3);
    dialog.setMessageCallback(log.callback());
    dialog.showAids(t.s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Cash-limited: the box offers all that cash buys.
    QCOMPARE(aidLines(&dialog), (QStringList{"Price: $20.00 a share", "Cost of 58 shares: $1160.00",
                                             "Cash after: $10.00", "All your cash buys 58"}));
    typeInto(control<QLineEdit>(&dialog, "sharesBox"), QStringLiteral("12"));
    // The cost and the cash left follow the typed count, 12 x $20 = $240 and $1170 - $240 = $930,
    // while the last line gives the limit and so stays at 58.
    QCOMPARE(aidLines(&dialog), (QStringList{"Price: $20.00 a share", "Cost of 12 shares: $240.00",
                                             "Cash after: $930.00", "All your cash buys 58"}));
    // Share-limit-limited: company 6, second in the list.
    chooseEntry(&dialog, 1);
    // The typed 12 does not carry over: changing the company offers its own maximum, 1500 - 1490 =
    // 10. They cost $75 and leave $1095.
    QCOMPARE(aidLines(&dialog), (QStringList{"Price: $7.50 a share", "Cost of 10 shares: $75.00",
                                             "Cash after: $1095.00", "The share limit leaves 10"}));
    QTest::mouseClick(control<QRadioButton>(&dialog, "toSell"), Qt::LeftButton);
    // Selling turns the sum round: 4 x $7.50 = $30 is added to the cash, and the limit becomes the
    // holding.
    QCOMPARE(aidLines(&dialog), (QStringList{"Price: $7.50 a share", "Proceeds of 4 shares: $30.00",
                                             "Cash after: $1200.00", "You hold 4 shares to sell"}));
    QTest::mouseClick(control<QPushButton>(&dialog, "moreButton"), Qt::LeftButton);
    QCOMPARE(aidLines(&dialog).size(), 4);  // "+" stops at the holding
    // Typing, unlike the "+" button, can pass the limit. One share above the holding is enough to
    // change the last line to a warning.
    typeInto(control<QLineEdit>(&dialog, "sharesBox"), QStringLiteral("5"));
    QCOMPARE(aidLines(&dialog).last(), QStringLiteral("More than the 4 you may sell"));
    // The dialog's own refusal is unchanged.
    QTest::mouseClick(control<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    // Exactly one message in the log also shows that none of the earlier steps raised one.
    QCOMPARE(log.texts(), QStringList{"Too many or too few shares!"});
    QVERIFY(dialog.isVisible());
  }

  // Asked without waiting, the dialog reads the game as it was when asked,
  // whatever happens to the window's copy while it is open.
  void tradeAskedWithoutWaitingKeepsTheGameAsked() {
    Table t;
    tradeBoard(t);
    // A separate copy on the heap, so the test can alter and destroy it while the quotes and the
    // expected figures still come from the table.
    auto shown = std::make_unique<GameState>(t.s);
    QWidget parent;
    QtDialogService service(&parent);
    service.setDecisionAids(shown.get());
    std::vector<TradeRequest> replies;
    service.trade(buildTradeQuotes(t.s), 3,
                  [&replies](TradeRequest request) { replies.push_back(request); });
    // The call has already returned with the dialog still open, so the dialog is found as the
    // active modal widget.
    QWidget* dialog = QApplication::activeModalWidget();
    QVERIFY(dialog != nullptr);
    QTRY_VERIFY(dialog->isActiveWindow());
    // Changed first and then destroyed: $930 after 12 shares can only come from the original
    // $1170, which shows that the dialog works from its own copy.
    shown->players[1].cash = 0;
    shown.reset();
    typeInto(control<QLineEdit>(dialog, "sharesBox"), QStringLiteral("12"));
    QCOMPARE(aidLines(dialog), (QStringList{"Price: $20.00 a share", "Cost of 12 shares: $240.00",
                                            "Cash after: $930.00", "All your cash buys 58"}));
    QTest::keyClick(control<QLineEdit>(dialog, "sharesBox"), Qt::Key_Return);
    // The reply may come through the event loop, so it is waited for. The size must be exactly
    // one, as a second reply would be a second trade.
    QTRY_COMPARE(replies.size(), std::size_t(1));
    QCOMPARE(replies.front().company, 3);
    QCOMPARE(replies.front().count, 12);
  }

  // The dialog says so while OK would trade nothing, and OK then closes it
  // as it always did.
  void aClosedCompanyOrNoCountSaysNothingIsTraded() {
    Table t;
    tradeBoard(t);
    {
      // Opened off the board: company 1, closed, shown in no entry.
      ShareTradeDialog dialog(buildTradeQuotes(t.s), 0);
      dialog.showAids(t.s);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QCOMPARE(aidLines(&dialog),
               (QStringList{"A company off the board cannot be traded",
                            "You hold 3 shares of it, worth nothing while it is closed",
                            "OK now trades nothing"}));
      // Holding 3 shares makes no difference while the company is closed: selling is ruled out
      // just as buying is.
      QTest::mouseClick(control<QRadioButton>(&dialog, "toSell"), Qt::LeftButton);
      QCOMPARE(aidLines(&dialog).last(), QStringLiteral("OK now trades nothing"));
      QTest::mouseClick(control<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
      QVERIFY(!dialog.isVisible());
      // The dialog was opened with 0, yet the request names company 1.
      QCOMPARE(dialog.request().company, 1);
    }
    {
      MessageLog log;
      ShareTradeDialog dialog(buildTradeQuotes(t.s), 3);
      dialog.setMessageCallback(log.callback());
      dialog.showAids(t.s);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QCOMPARE(aidLines(&dialog).size(), 4);
      // Text that is no number counts as zero shares. Zero is not refused like a count that is too
      // high: the dialog closes, no message is logged and the request carries a count of 0.
      typeInto(control<QLineEdit>(&dialog, "sharesBox"), QStringLiteral("none"));
      QCOMPARE(aidLines(&dialog).last(), QStringLiteral("OK now trades nothing"));
      QTest::keyClick(control<QLineEdit>(&dialog, "sharesBox"), Qt::Key_Return);
      QVERIFY(!dialog.isVisible());
      QVERIFY(log.texts().isEmpty());
      QCOMPARE(dialog.request().count, 0);
    }
    {
      // Without the aids the numbers are not shown.
      ShareTradeDialog dialog(buildTradeQuotes(t.s), 3);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QVERIFY(control<QLabel>(&dialog, "tradeAids")->isHidden());
    }
  }

  // Asked as the engine asks, through the window's dialog service.
  void shareOptionsShowWhatEachChoiceGives() {
    Table t(3);
    t.board({"11111"});  // company 6's squares already joined company 1
    // The company has no squares left, so its last price is set by hand; 7 x $7.50 gives the
    // $52.50 of the Sell line.
    t.s.companies[6].price = 7.5;
    t.s.players[2].name = "Bob";
    // An odd holding, to show the rounding: two old shares give one new, so 7 become 3 and one is
    // lost. The 3 are worth 3 x $46 = $138.
    t.s.players[2].shares[6] = 7;
    QWidget parent;
    QtDialogService service(&parent);
    service.setDecisionAids(&t.s);
    QStringList figures;
    QString name;
    // The texts are only copied here and compared later, because a failed QCOMPARE inside the
    // lambda would leave just the lambda and not the test.
    whenModalOpens([&](QWidget* modal) {
      name = control<QLabel>(modal, "playerName")->text();
      figures = control<QLabel>(modal, "optionFigures")->text().split(QLatin1Char('\n'));
      // The choice starts on Sell, as the second run below shows by pressing Return alone, so one
      // Down reaches Trade.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::mouseClick(control<QPushButton>(modal, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(answerOf<ShareOption>([&](Reply<ShareOption> reply) {
               service.shareOption("Bob", 6, 1, std::move(reply));
             }),
             ShareOption::Trade);
    QCOMPARE(name, QStringLiteral("Bob"));
    QCOMPARE(
        figures,
        (QStringList{"You hold 7 shares of SupraCo Fuel Resources", "Sell: $52.50 ($7.50 a share)",
                     "Trade: 3 shares of Imperial Oil and Gas, worth $138.00 at $46.00 (the "
                     "odd share is lost)",
                     "Keep: 7 shares, worth nothing until SupraCo Fuel Resources is founded "
                     "again"}));

    // Off: the dialog as it always was.
    service.setDecisionAids(nullptr);
    // Starts false, so the final check fails if the handler never runs.
    bool hidden = false;
    whenModalOpens([&](QWidget* modal) {
      hidden = control<QLabel>(modal, "optionFigures")->isHidden();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(answerOf<ShareOption>([&](Reply<ShareOption> reply) {
               service.shareOption("Bob", 6, 1, std::move(reply));
             }),
             ShareOption::Sell);
    QVERIFY(hidden);
  }

  void chooseCompanyShowsEmblemsAndTiers() {
    Table t;
    // Companies 1, 2 and 5 are on the board, so the list should offer the other five: 3, 4, 6, 7
    // and 8.
    t.board({"11.22.55"});
    QWidget parent;
    QtDialogService service(&parent);
    service.setDecisionAids(&t.s);
    QStringList entries;
    QStringList tiers;
    bool icons = true;
    whenModalOpens([&](QWidget* modal) {
      auto* list = control<QListWidget>(modal, "companyList");
      for (int i = 0; i < list->count(); ++i) {
        entries << list->item(i)->text();
        icons = icons && !list->item(i)->icon().isNull();
      }
      auto* tier = control<QLabel>(modal, "tierLine");
      tiers << tier->text();
      // Two steps down go from company 3 past company 4 to company 6, which crosses from tier 2 to
      // tier 3. The answer is the company's number, 6, and not its row in the list.
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Down);
      tiers << tier->text();
      QTest::keyClick(list, Qt::Key_Return);
    });
    QCOMPARE(answerOf<int>(
                 [&](Reply<int> reply) { service.chooseCompany(t.s.companies, std::move(reply)); }),
             6);
    QCOMPARE(entries,
             (QStringList{"American Natural Gas Co.", "Oil Arabia, Inc.", "SupraCo Fuel Resources",
                          "Weem Oil Refining", "Purple Oil Company, Int."}));
    QVERIFY(icons);
    QCOMPARE(tiers,
             (QStringList{"Tier 2: starts at $20.00 a share", "Tier 3: starts at $7.50 a share"}));
  }

  void tooltipsOfSquaresEmblemsAndChits() {
    QTemporaryDir dir;
    const QString path = tooltipGame(dir);
    QVERIFY(!path.isEmpty());
    window::Harness harness;
    QVERIFY(harness.open(path));
    harness.settle();
    BoardView* board = harness.board();
    const Layout& layout = harness.layout();
    // Turns a square's name into the point at its centre, since tooltips are asked for by position
    // on the board widget.
    auto square = [&](const char* name) {
      const Chit chit = ardovance::testing::chitAt(name);
      return layout.squareRect(chit.column(), chit.row()).center();
    };

    // C5 and B8 are both empty, but only B8 touches the lone chit at A8. Joining it would need a
    // new company while all eight are in use, whereas C5 has no neighbours and stays playable.
    const struct {
      const char* where;
      QPoint point;
      QString tip;
    } squares[] = {
        {"company 1", square("A1"),
         "A1: Imperial Oil and Gas\nSize: 12 squares, tier 1\nPrice: $60.00 a share\n"
         "Dividend: $2.75 a share"},
        {"unincorporated", square("A8"), "A8: placed, in no company yet"},
        {"empty", square("C5"), "C5: empty"},
        {"not playable", square("B8"),
         "B8: empty; not playable now: a chit here would found a ninth company"},
        {"discarded", square("K10"), "K10: empty; its chit was discarded"},
        {"emblem", layout.companySquareRect(4).center(),
         "Oil Arabia, Inc.\nSize: 2 squares, tier 2\nPrice: $20.00 a share\n"
         "Dividend: $0.20 a share"},
    };
    for (const auto& row : squares) QCOMPARE(tipAt(board, row.point), row.tip);

    // G1 joins 12 squares to 14 and the larger company survives. A5 joins two companies of two
    // squares each, and there company 3 is expected to survive. Outlined squares count from 0, so
    // G1 is column 6, row 0.
    const struct {
      int slot;
      QString tip;
      QPoint square;  // column and row outlined
    } chits[] = {
        {1, "G1: merges Imperial Oil and Gas into Colored Cube Oil Co., which survives", {6, 0}},
        {2,
         "A5: merges Purple Oil Company, Int. into American Natural Gas Co., which survives",
         {0, 4}},
        {3, "O4: grows Weem Oil Refining to 3 squares", {14, 3}},
        {4, "A9: held back: it would found a ninth company", {0, 8}},
        {5, "C5: stands alone, in no company", {2, 4}},
    };
    for (const auto& row : chits) {
      const QRect chit = layout.handChitRect(row.slot);
      // The pointer is really moved onto the chit, as the outlined square is checked along with
      // the text. The window then settles before it is grabbed, so that the picture includes the
      // repaint.
      QTest::mouseMove(board, chit.center());
      QCOMPARE(tipAt(board, chit.center()), row.tip);
      QCOMPARE(board->tipSquare(), std::optional<QPoint>(row.square));
      harness.settle();
      const QRect outlined = layout.squareRect(row.square.x(), row.square.y());
      QVERIFY(window::countColour(harness.grab(), outlined, BoardView::tipColour().rgb()) > 0);
    }
    // Off the chit, the outline goes.
    const QRect last = layout.squareRect(2, 4);
    QTest::mouseMove(board, square("H8"));
    QCOMPARE(board->tipSquare(), std::nullopt);
    harness.settle();
    QCOMPARE(window::countColour(harness.grab(), last, BoardView::tipColour().rgb()), 0);
    // Nothing is told of a hand that is hidden.
    harness.window->runCommand(harness.window->actions()->viewHideChits);
    harness.settle();
    QVERIFY(harness.state().chitsHidden);
    QCOMPARE(tipAt(board, layout.handChitRect(1).center()), QString());

    // One View item turns the aids off, and on again.
    QAction* aids = harness.item(&Actions::decisionAids);
    QVERIFY(aids->isChecked());
    // One trigger has to reach the window's own setting, the tooltips, the dialog service, which
    // loses its game pointer, and the stored preferences.
    aids->trigger();
    QVERIFY(!harness.window->decisionAids());
    QCOMPARE(tipAt(board, square("A1")), QString());
    QCOMPARE(harness.dialogs->decisionAids(), nullptr);
    QVERIFY(!harness.window->preferences().decisionAids());
    aids->trigger();
    // The hand is still hidden at this point, which silences the tooltips of chits but not those
    // of squares.
    QCOMPARE(tipAt(board, square("A8")), QStringLiteral("A8: placed, in no company yet"));
    // Compared by address: the service is again given the window's own game, not a copy.
    QCOMPARE(harness.dialogs->decisionAids(), &harness.state());
  }
};

ARDOVANCE_DIALOG_SUITE(DecisionAidsTest);

#include "decision_aids_test.moc"
