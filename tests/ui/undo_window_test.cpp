// Ctrl+Z and Ctrl+Shift+Z at the window: the game comes back exactly as it
// was saved before the step, and the keys do nothing while a computer is to
// move, its pause included, nor once the turn has passed.
#include "aids_tests.h"
#include "engine/trading.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

using namespace std::chrono_literals;

// An unincorporated chit beside the first placeable chit of the player to
// move, so that placing it founds a company; its chit left the pool as if
// played in an earlier turn.
void besideFirstChit(GameState& s) {
  const Chit& chit = s.current().hand[placeableSlot(s)];
  for (const int dc : {1, -1}) {
    const int c = chit.column() + dc;
    if (!s.onBoard(c, chit.row()) || !s.pool.undrawn[c][chit.row()]) continue;
    s.board[c][chit.row()].company = unincorporated;
    s.pool.undrawn[c][chit.row()] = false;
    s.pool.squareStatus[c][chit.row()] = squarePlayed;
    --s.pool.poolCount;
    return;
  }
}

std::string text(const Harness& harness) { return savedGameText(harness.state()); }

void undoKey(Harness& harness) { harness.key(Qt::Key_Z, Qt::ControlModifier); }
void redoKey(Harness& harness) { harness.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

}  // namespace

void UndoWindowTest::keysTakeBackAndRedoAPlacementAndATrade() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 21);
  fixture.game.state.chitsHidden = false;
  besideFirstChit(fixture.game.state);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("two.ard"))));
  QAction* undo = harness.item(command::undo);
  QAction* redo = harness.item(command::redo);
  QVERIFY(!undo->isEnabled());
  QVERIFY(!redo->isEnabled());

  std::vector<std::string> texts{text(harness)};
  harness.dialogs->companyAnswers = {5, 5, 5};
  const int slot = placeableSlot(harness.state());
  harness.doubleClick(harness.layout().handChitRect(slot).center());
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  QVERIFY(undo->isEnabled());
  texts.push_back(text(harness));
  // A trade, if a company is open to buy from.
  bool anyOpen = false;
  const TradeQuotes quotes = buildTradeQuotes(harness.state(), &anyOpen);
  for (int k = 1; k <= companyCount; ++k) {
    if (!quotes[k].open || quotes[k].maxBuy < 2) continue;
    harness.dialogs->tradeAnswers = {{k, 2}};
    harness.key(Qt::Key_B, Qt::AltModifier);
    harness.settle();
    texts.push_back(text(harness));
    break;
  }
  QCOMPARE(texts.size(), std::size_t{3});

  for (std::size_t i = texts.size() - 1; i-- > 0;) {
    undoKey(harness);
    harness.settle();
    QCOMPARE(text(harness), texts[i]);
  }
  QVERIFY(!undo->isEnabled());
  QVERIFY(redo->isEnabled());
  QVERIFY(harness.state().current().hand[slot].inHand);
  for (std::size_t i = 1; i < texts.size(); ++i) {
    redoKey(harness);
    harness.settle();
    QCOMPARE(text(harness), texts[i]);
  }
  QVERIFY(!redo->isEnabled());
  QVERIFY(harness.dialogs->messages.empty());
}

void UndoWindowTest::refusedDuringTheComputersPauseAndAcrossTurns() {
  QTemporaryDir dir;
  FixtureGame fixture(
      {human("Ann"), smart("Cpu")},
      [] {
        GameOptions options;
        options.blanksOn = false;
        return options;
      }(),
      22);
  fixture.game.state.chitsHidden = false;
  Harness harness;
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("cpu.ard"))));
  TurnDriver& driver = harness.window->driver();

  // At the real pace, a step of Ann's own is taken back as at Instant.
  const std::string before = text(harness);
  harness.dialogs->companyAnswers = {5};
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(harness.state())).center());
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  undoKey(harness);
  harness.settle();
  QCOMPARE(text(harness), before);
  redoKey(harness);
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);

  // End Turn: the computer's turn waits out its pause, and nothing of Ann's
  // can be taken back, then or after it.
  driver.setComputerPause(1h);
  harness.key(Qt::Key_E, Qt::AltModifier);
  QTRY_VERIFY(driver.pausing());
  const std::string waiting = text(harness);
  undoKey(harness);
  redoKey(harness);
  QCoreApplication::processEvents();
  QVERIFY(driver.pausing());
  QCOMPARE(text(harness), waiting);
  QVERIFY(!harness.item(command::undo)->isEnabled());

  harness.window->setComputerPace(ComputerPace::Instant);
  harness.settle();
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  QCOMPARE(harness.state().turnsPlayed, 2);
  QVERIFY(!harness.item(command::undo)->isEnabled());
  const std::string annAgain = text(harness);
  undoKey(harness);
  harness.settle();
  QCOMPARE(text(harness), annAgain);
  QVERIFY(harness.dialogs->messages.empty());
}

void UndoWindowTest::turnedOffTheKeysDoNothing() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 23);
  fixture.game.state.chitsHidden = false;
  besideFirstChit(fixture.game.state);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("off.ard"))));
  QAction* turnMenu = harness.window->menus()->turnMenu()->menuAction();
  QVERIFY(harness.window->menuBar()->actions().contains(turnMenu));
  harness.item(command::undoShown)->trigger();
  QVERIFY(!turnMenu->isVisible());
  QVERIFY(!harness.window->preferences().undoShown());

  harness.dialogs->companyAnswers = {5, 5, 5};
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(harness.state())).center());
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  const std::string placed = text(harness);
  QVERIFY(!harness.item(command::undo)->isEnabled());
  undoKey(harness);
  harness.settle();
  QCOMPARE(text(harness), placed);

  // On again, the placement of this turn can still be taken back.
  harness.item(command::undoShown)->trigger();
  QVERIFY(turnMenu->isVisible());
  QVERIFY(harness.item(command::undo)->isEnabled());
  undoKey(harness);
  harness.settle();
  QVERIFY(!harness.state().placedThisTurn);
}

}  // namespace ardovance::ui::testing
