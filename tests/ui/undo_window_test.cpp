// Ctrl+Z and Ctrl+Shift+Z at the window: the game comes back exactly as it
// was saved before the step, and the keys do nothing while a computer is to
// move, its pause included, nor once the turn has passed.
#include <QDockWidget>

#include "aids_tests.h"
#include "dialog_test_support.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/standings_dock.h"
#include "ui/turn_log_dock.h"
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

// Chooses `item` with the mouse, through the menu bar and, for an item of a
// submenu, the submenu.
void choose(MainWindow& window, QAction* item) {
  QVERIFY(item != nullptr);
  QMenuBar* bar = window.menuBar();
  for (QAction* title : bar->actions()) {
    QMenu* menu = title->menu();
    if (menu == nullptr || !title->isVisible()) continue;
    QAction* submenu = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->menu() != nullptr && action->menu()->actions().contains(item)) submenu = action;
    }
    if (submenu == nullptr && !menu->actions().contains(item)) continue;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup == menu);
    if (submenu != nullptr) {
      QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                        popup->actionGeometry(submenu).center());
      QTRY_VERIFY(QApplication::activePopupWidget() == submenu->menu());
      popup = submenu->menu();
    }
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // The keys go to the window again, as they do once a menu closes.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&window);
    return;
  }
  QFAIL("the item is on no menu shown");
}

// Everything the player can choose about the view, as the window shows it:
// every check mark on the menus shown, the hand, the docks and the pace.
QStringList viewReading(const Harness& harness) {
  QStringList reading;
  std::function<void(const QMenu*)> marks = [&](const QMenu* menu) {
    for (const QAction* action : menu->actions()) {
      if (action->menu() != nullptr) marks(action->menu());
      if (action->isCheckable()) reading << action->text() + (action->isChecked() ? " on" : " off");
    }
  };
  for (const QAction* title : harness.window->menuBar()->actions()) {
    if (title->menu() != nullptr) marks(title->menu());
  }
  const GameState& s = harness.state();
  reading << QStringLiteral("hand hidden %1, discards shown %2, hidden after placement %3")
                 .arg(s.chitsHidden)
                 .arg(s.showDiscards)
                 .arg(s.options.hideChitsOnPlay);
  reading << QStringLiteral("standings %1, turn log %2, pace %3")
                 .arg(harness.window->standings()->isVisible())
                 .arg(harness.window->turnLog()->isVisible())
                 .arg(static_cast<int>(harness.window->computerPace()));
  reading << harness.window->windowTitle();
  return reading;
}

// The hand area shows no chit.
bool handShowsNoChit(const Harness& harness) {
  const QImage shot = harness.grab();
  const Layout& layout = harness.layout();
  for (int slot = 1; slot <= layout.chitsPerHand(); ++slot) {
    const QRect chit = layout.handChitRect(slot).adjusted(2, 2, -2, -2);
    if (!allColour(shot, chit, BoardView::panelColour().rgb())) return false;
  }
  return true;
}

// Ann to move against a Smart player, blanks off and her hand shown, saved.
QString annAgainstSmart(const QTemporaryDir& dir, unsigned seed) {
  GameOptions options;
  options.blanksOn = false;
  FixtureGame fixture({human("Ann"), smart("Cpu")}, options, seed);
  fixture.game.state.chitsHidden = false;
  return fixture.save(dir, QStringLiteral("against-smart.ard"));
}

}  // namespace

void UndoWindowTest::keysTakeBackAndRedoAPlacementAndATrade() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 21);
  fixture.game.state.chitsHidden = false;
  besideFirstChit(fixture.game.state);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("two.ard"))));
  QAction* undo = harness.item(&Actions::undo);
  QAction* redo = harness.item(&Actions::redo);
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

// The Turn menu shows Ctrl+Z and Ctrl+Shift+Z, and every key the platform
// gives Undo and Redo takes the placement back and makes it again.
void UndoWindowTest::everyStandardKeyOfUndoAndRedo() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 21);
  fixture.game.state.chitsHidden = false;
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("keys.ard"))));
  QAction* undo = harness.item(&Actions::undo);
  QAction* redo = harness.item(&Actions::redo);
  QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  QList<QKeySequence> undoKeys = QKeySequence::keyBindings(QKeySequence::Undo);
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  undoKeys << undo->shortcut();
  redoKeys << redo->shortcut();

  const std::string before = text(harness);
  const int slot = placeableSlot(harness.state());
  harness.doubleClick(harness.layout().handChitRect(slot).center());
  harness.settle();
  const std::string placed = text(harness);
  QVERIFY(placed != before);
  for (qsizetype i = 0; i < std::max(undoKeys.size(), redoKeys.size()); ++i) {
    const QKeyCombination back = undoKeys.at(std::min(i, undoKeys.size() - 1))[0];
    const QKeyCombination again = redoKeys.at(std::min(i, redoKeys.size() - 1))[0];
    harness.key(back.key(), back.keyboardModifiers());
    harness.settle();
    QCOMPARE(text(harness), before);
    harness.key(again.key(), again.keyboardModifiers());
    harness.settle();
    QCOMPARE(text(harness), placed);
  }
}

void UndoWindowTest::refusedDuringTheComputersPauseAndAcrossTurns() {
  QTemporaryDir dir;
  Harness harness;
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(annAgainstSmart(dir, 22)));
  Session& driver = harness.window->link().session();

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
  QVERIFY(!harness.item(&Actions::undo)->isEnabled());

  harness.window->setComputerPace(ComputerPace::Instant);
  harness.settle();
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  QCOMPARE(harness.state().turnsPlayed, 2);
  QVERIFY(!harness.item(&Actions::undo)->isEnabled());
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
  harness.item(&Actions::undoShown)->trigger();
  QVERIFY(!turnMenu->isVisible());
  QVERIFY(!harness.window->preferences().undoShown());

  harness.dialogs->companyAnswers = {5, 5, 5};
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(harness.state())).center());
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  const std::string placed = text(harness);
  QVERIFY(!harness.item(&Actions::undo)->isEnabled());
  undoKey(harness);
  harness.settle();
  QCOMPARE(text(harness), placed);

  // On again, the placement of this turn can still be taken back.
  harness.item(&Actions::undoShown)->trigger();
  QVERIFY(turnMenu->isVisible());
  QVERIFY(harness.item(&Actions::undo)->isEnabled());
  undoKey(harness);
  harness.settle();
  QVERIFY(!harness.state().placedThisTurn);
}

// A chit placed, then Show Discarded Pieces and Hide Chits After Placement
// turned on: Ctrl+Z takes the placement back and leaves both on, their check
// marks, the discarded square's picture and the hidden hand included.
void UndoWindowTest::choicesOfTheViewStayWhenAPlacementIsTakenBack() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 24);
  fixture.game.state.chitsHidden = false;
  const Chit discarded = fixture.game.state.current().hand[1];
  QVERIFY(discardChit(fixture.game));
  QVERIFY(endTurn(fixture.game));
  QVERIFY(!fixture.game.state.chitsHidden);
  Harness harness;
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("view.ard"))));
  MainWindow& window = *harness.window;

  harness.dialogs->companyAnswers = {5};
  const int slot = placeableSlot(harness.state());
  harness.doubleClick(harness.layout().handChitRect(slot).center());
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  choose(window, window.actions()->showDiscards);
  choose(window, window.actions()->hideChitsOnPlay);
  harness.settle();
  QVERIFY(harness.state().chitsHidden);  // hidden at once, having placed

  undoKey(harness);
  harness.settle();
  const GameState& s = harness.state();
  QVERIFY(!s.placedThisTurn);
  QVERIFY(s.current().hand[slot].inHand);
  QVERIFY(s.showDiscards);
  QVERIFY(s.options.hideChitsOnPlay);
  QVERIFY(harness.item(&Actions::showDiscards)->isChecked());
  QVERIFY(window.actions()->showDiscards->isChecked());
  QVERIFY(harness.item(&Actions::hideChitsOnPlay)->isChecked());
  QVERIFY(s.chitsHidden);
  QCOMPARE(harness.item(&Actions::viewHideChits)->text(), QStringLiteral("V&iew Chits\tAlt+I"));
  QVERIFY(handShowsNoChit(harness));
  QVERIFY(sameRegion(harness.grab(),
                     harness.layout().squareRect(discarded.column(), discarded.row()),
                     rgb(harness.board()->artwork().discardSquare())));
  // The game is its file's again, whatever the view shows.
  QVERIFY(!window.isWindowModified());
  QVERIFY(harness.dialogs->messages.empty());
}

void UndoWindowTest::eachToggleBetweenAStepAndItsUndoStays_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  const struct {
    const char* name;
    const char* first;
    const char* second;
  } rows[] = {
      {"show discarded pieces", "showDiscards", "showDiscards"},
      {"hide chits after placement", "hideChitsOnPlay", "hideChitsOnPlay"},
      {"view and hide chits", "viewHideChits", "viewHideChits"},
      {"mark squares placed since my turn", "markNewSquares", "markNewSquares"},
      {"decision aids", "decisionAids", "decisionAids"},
      {"file name in title bar", "fileInTitle", "fileInTitle"},
      {"record finished games", "recordGames", "recordGames"},
      {"computer pace", "pace0", "pace3"},
      {"standings", "standings", "standings"},
      {"turn log", "turnLog", "turnLog"},
  };
  for (const auto& row : rows) {
    QTest::newRow(row.name) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
  }
}

// Each choice about the view, made once before a discard and once after it:
// the first marks no change of the game in the title bar, and Ctrl+Z and
// Ctrl+Shift+Z take the discard back and forth and leave the view as chosen.
void UndoWindowTest::eachToggleBetweenAStepAndItsUndoStays() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QTemporaryDir dir;
  Harness harness;
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(annAgainstSmart(dir, 25)));
  MainWindow& window = *harness.window;
  const QStringList untouched = viewReading(harness);

  choose(window, harness.action(first));
  harness.settle();
  QVERIFY(viewReading(harness) != untouched);
  QVERIFY(!window.isWindowModified());

  harness.dialogs->chitAnswers = {placeableSlot(harness.state())};
  harness.key(Qt::Key_D, Qt::AltModifier);
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  choose(window, harness.action(second));
  harness.settle();
  const QStringList chosen = viewReading(harness);

  undoKey(harness);
  harness.settle();
  QVERIFY(!harness.state().placedThisTurn);
  QCOMPARE(viewReading(harness), chosen);
  QVERIFY(!window.isWindowModified());
  redoKey(harness);
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  QCOMPARE(viewReading(harness), chosen);
  QCOMPARE(harness.state().turnsPlayed, 0);
  QVERIFY(harness.dialogs->messages.empty());
}

// A chit held and moved, then Alt+D: the chooser takes the mouse, so the
// drag ends there and its image goes; Ctrl+Z and Ctrl+Shift+Z then take the
// discard back and make it again, and the game is the one discarded.
void UndoWindowTest::aDragThatADialogInterruptedEndsThere() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 26);
  fixture.game.state.chitsHidden = false;
  MainWindow window(nullptr, Preferences::Storage::Memory);  // with the real dialogs
  window.setComputerPace(ComputerPace::QuarterSecond);
  window.setClientSize(QSize(1000, 800));
  window.show();
  QApplication::setActiveWindow(&window);
  window.settle();
  QVERIFY(window.openFile(fixture.save(dir, QStringLiteral("drag.ard"))));
  BoardView* board = window.board();
  const Layout& layout = board->boardLayout();
  const QImage before = rgb(window.screenshot());

  QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier,
                    layout.handChitRect(placeableSlot(window.state())).center());
  QTest::mouseMove(board, QPoint(60, 60));
  QVERIFY(board->dragImageShown());
  const QRect image = board->dragImageRect();
  int chosen = 0;
  test::whenModalOpens([&](QWidget* modal) {
    QVERIFY(qobject_cast<ChitChooserDialog*>(modal) != nullptr);
    ++chosen;
    QTest::mouseClick(test::control<QPushButton>(modal, QStringLiteral("chit1")), Qt::LeftButton);
  });
  QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
  QTRY_COMPARE(chosen, 1);
  QTRY_VERIFY(window.idle());
  QVERIFY(window.state().placedThisTurn);
  QVERIFY(!window.dragging());
  QVERIFY(!board->dragImageShown());
  QVERIFY(!window.state().dragImageShown);
  QVERIFY(sameRegion(rgb(window.screenshot()), image, before.copy(image)));

  const std::string discarded = savedGameText(window.state());
  QApplication::setActiveWindow(&window);  // the keys go to it once the dialog is gone
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  window.settle();
  QVERIFY(!window.state().placedThisTurn);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  window.settle();
  QCOMPARE(savedGameText(window.state()), discarded);
}

}  // namespace ardovance::ui::testing
