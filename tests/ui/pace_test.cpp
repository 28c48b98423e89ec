// The computer pace: a computer turn waits out its pause on a timer while
// the window goes on; End Game and Change to Human work during the pause,
// and no other command of a person acts in it or after it.
#include <QElapsedTimer>
#include <QLabel>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "computer/expert_player.h"
#include "follow_tests.h"
#include "search_gate.h"
#include "ui/turn_log_dock.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

using namespace std::chrono_literals;

QString computerFirst(const QTemporaryDir& dir) {
  FixtureGame fixture({smart("Cpu"), human("Ann")}, GameOptions{}, 9);
  return fixture.save(dir, QStringLiteral("cpu.ard"));
}

// Long enough that no test ever sees it end by itself.
constexpr std::chrono::milliseconds endless = 1h;

QString expertFirst(const QTemporaryDir& dir) {
  FixtureGame fixture({expert("Exp"), human("Ann")}, GameOptions{}, 9);
  return fixture.save(dir, QStringLiteral("expert.ard"));
}

// Opens the gate as a test ends, before its window waits for the search.
struct GateOpener {
  std::shared_ptr<SearchGate> gate;
  ~GateOpener() { gate->release(); }
};

// Opens a game whose Expert, first to move, is searching at the gate once the
// quarter-second pause is over.
void openAtTheGate(Harness& harness, const QTemporaryDir& dir,
                   const std::shared_ptr<SearchGate>& gate) {
  harness.window->setExpertSearch(gatedSearch(gate));
  harness.window->actions()->pace(ComputerPace::QuarterSecond)->trigger();
  QVERIFY(harness.open(expertFirst(dir)));
  QTRY_COMPARE_WITH_TIMEOUT(gate->started.load(), 1, 10000);
}

}  // namespace

// The View menu with its pace submenu, each text with a mnemonic of its own.
void PaceTest::viewMenuTexts() {
  Harness harness;
  QStringList texts;
  for (const QAction* action : harness.window->menus()->viewMenu()->actions()) {
    texts << action->text();
    if (action->menu() == nullptr) continue;
    for (const QAction* pace : action->menu()->actions()) texts << pace->text();
  }
  QCOMPARE(texts, QStringList({"Turn &Log",
                               "&Standings",
                               "&Mark Squares Placed Since My Turn",
                               "Decision &Aids",
                               "&Undo Within a Turn",
                               "&File Name in Title Bar",
                               "Show When a Computer &Thinks",
                               "What &Changed Since My Turn",
                               "Why the Game &Ended",
                               "Graph Outlines and &Backings",
                               "Autosa&ve Game in Progress",
                               "Computer &Pace",
                               "&Instant",
                               "0.&25 Seconds",
                               "0.&5 Seconds",
                               "&1 Second",
                               "A&nnounce Turns to Screen Readers",
                               "&Where Am I",
                               "",
                               "&Hint",
                               "Pla&y the Hint",
                               "",
                               "Stat&istics...",
                               "&Record Finished Games"}));
  // No two items of the menu itself share a letter.
  QSet<QChar> letters;
  for (const QAction* action : harness.window->menus()->viewMenu()->actions()) {
    const QString text = action->text();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size()) continue;
    const QChar letter = text.at(amp + 1).toLower();
    QVERIFY2(!letters.contains(letter), qPrintable(text));
    letters.insert(letter);
  }
}

void PaceTest::computerTurnWaitsItsPauseWithoutBlocking() {
  QTemporaryDir dir;
  const QString path = computerFirst(dir);
  Harness harness;
  QAction* quarter = harness.window->actions()->pace(ComputerPace::QuarterSecond);
  quarter->trigger();
  QVERIFY(quarter->isChecked());
  QVERIFY(!harness.window->actions()->pace(ComputerPace::Instant)->isChecked());
  QCOMPARE(harness.window->computerPace(), ComputerPace::QuarterSecond);
  QCOMPARE(pauseOf(harness.window->computerPace()), 250ms);

  QElapsedTimer clock;
  clock.start();
  QVERIFY(harness.open(path));
  QCOMPARE(harness.state().turnsPlayed, 0);
  QTRY_COMPARE_WITH_TIMEOUT(harness.state().turnsPlayed, 1, 10000);
  QVERIFY(clock.elapsed() >= 250);
  QVERIFY(!harness.window->pausing());
  QCOMPARE(harness.window->turnLog()->lines().size(), 1);
  QCOMPARE(harness.state().current().name, std::string("Ann"));
}

void PaceTest::endGameDuringThePause() {
  QTemporaryDir dir;
  Harness harness;
  Session& driver = harness.window->link().session();
  driver.setComputerPause(endless);
  QVERIFY(harness.open(computerFirst(dir)));
  QTRY_VERIFY(driver.pausing());

  // The window paints while the turn waits.
  PaintSpy count(harness.board());
  harness.board()->update();
  QTRY_VERIFY(count.paints > 0);

  // End Game, answered No: the game goes on and the turn still waits.
  harness.dialogs->yesNoAnswers = {false};
  harness.key(Qt::Key_Q, Qt::ControlModifier);
  QTRY_COMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].text, std::string("Do you wish to end the game?"));
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Computer Thinking"));
  QVERIFY(!harness.state().noGame);
  QVERIFY(driver.pausing());

  // Yes: the game ends and the waiting turn is dropped, never run.
  harness.dialogs->yesNoAnswers = {true};
  harness.key(Qt::Key_Q, Qt::ControlModifier);
  QTRY_VERIFY(harness.state().noGame);
  harness.settle();
  QCOMPARE(harness.window->settle(), Session::Settled::Idle);
  QVERIFY(!driver.pausing());
  QCOMPARE(driver.droppedTurns(), 1L);
  QCOMPARE(harness.state().turnsPlayed, 0);
  QVERIFY(!harness.state().placedThisTurn);
  QVERIFY(harness.window->turnLog()->lines().isEmpty());
  QVERIFY(harness.window->isVisible());
  // With no game left, closing closes.
  QVERIFY(harness.window->close());
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{2});
}

// The change is asked during the pause; the computer still plays this turn
// and the seat is human when it comes round.
void PaceTest::changeToHumanDuringThePause() {
  QTemporaryDir dir;
  Harness harness;
  Session& driver = harness.window->link().session();
  driver.setComputerPause(endless);
  QVERIFY(harness.open(computerFirst(dir)));
  QTRY_VERIFY(driver.pausing());
  harness.dialogs->yesNoAnswers = {true};
  harness.window->actions()->changeToHuman->trigger();
  QVERIFY(harness.state().humanChangePending);
  QVERIFY(driver.pausing());

  // Switching to Instant ends the pause at once.
  harness.window->actions()->pace(ComputerPace::Instant)->trigger();
  harness.settle();
  QCOMPARE(harness.state().turnsPlayed, 1);
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  const int slot = placeableSlot(harness.state());
  harness.doubleClick(harness.layout().handChitRect(slot).center());
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.settle();
  QCOMPARE(harness.state().current().name, std::string("Cpu"));
  QVERIFY(!harness.state().current().isComputer);
  QVERIFY(!harness.window->menus()->computerMenuShown());
  QCOMPARE(harness.window->turnLog()->lines().size(), 2);
}

void PaceTest::gesturesDuringThePause_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<bool>("refusedAtOnce");
  QTest::newRow("Alt+E") << "Alt+E" << false;
  QTest::newRow("End clicked again") << "End" << true;
  // Both clicks come before Ann's end of turn has run: the second is dropped.
  QTest::newRow("End clicked twice at once") << "End twice" << false;
  QTest::newRow("Alt+P") << "Alt+P" << false;
  QTest::newRow("Alt+D") << "Alt+D" << false;
  QTest::newRow("Alt+B") << "Alt+B" << false;
  QTest::newRow("ribbon Disc.") << "Disc." << true;
  QTest::newRow("ribbon Buy/Sell") << "Buy/Sell" << true;
}

// Ann places and ends her turn; while the computer waits to play, a key or a
// ribbon button. The Alt keys send nothing; a ribbon button meets the
// computer refusal at once. Nothing of the gesture acts after the computer's
// turn: no chooser, no trade, no refusal, and Ann is to move again.
void PaceTest::gesturesDuringThePause() {
  QFETCH(QString, gesture);
  QFETCH(bool, refusedAtOnce);
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), smart("Cpu")}, GameOptions{}, 4);
  Harness harness;
  harness.window->actions()->pace(ComputerPace::OneSecond)->trigger();
  Session& driver = harness.window->link().session();
  driver.setComputerPause(endless);
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("ann.ard"))));
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(harness.state())).center());
  QVERIFY(harness.state().placedThisTurn);

  QPushButton* end = harness.board()->ribbon()->button(Ribbon::End);
  QSignalSpy clicks(harness.board()->ribbon(), &Ribbon::clicked);
  // Both clicks reach the session before either is settled.
  harness.window->setSettleEachRequest(false);
  QTest::mouseClick(end, Qt::LeftButton);
  if (gesture == "End twice") QTest::mouseClick(end, Qt::LeftButton);
  harness.settle();
  harness.window->setSettleEachRequest(true);
  QCOMPARE(clicks.count(), gesture == "End twice" ? 2 : 1);
  QTRY_VERIFY(driver.pausing());
  QCOMPARE(harness.state().current().name, std::string("Cpu"));
  QVERIFY(harness.window->menus()->computerMenuShown());

  auto click = [&](Ribbon::Button button) {
    QTest::mouseClick(harness.board()->ribbon()->button(button), Qt::LeftButton);
  };
  if (gesture == "End") click(Ribbon::End);
  if (gesture == "Disc.") click(Ribbon::Discard);
  if (gesture == "Buy/Sell") click(Ribbon::BuySell);
  if (gesture.startsWith(QStringLiteral("Alt+"))) {
    harness.key(gesture.back().toLatin1(), Qt::AltModifier);
  }
  QCoreApplication::processEvents();
  QVERIFY(driver.pausing());
  ScriptedDialogs& dialogs = *harness.dialogs;
  if (refusedAtOnce) {
    QCOMPARE(dialogs.beeps, 1);
    QCOMPARE(dialogs.messages.size(), std::size_t{1});
    QCOMPARE(dialogs.messages[0].text, std::string("Computer is Thinking!"));
    QCOMPARE(dialogs.messages[0].caption, std::string("Illegal Command"));
  } else {
    QCOMPARE(dialogs.beeps, 0);
    QVERIFY(dialogs.messages.empty());
  }

  // The pause ends; the computer plays its turn and hands back to Ann.
  harness.window->actions()->pace(ComputerPace::Instant)->trigger();
  harness.settle();
  QCOMPARE(harness.state().turnsPlayed, 2);
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  QVERIFY(!harness.state().placedThisTurn);
  QVERIFY(!harness.window->menus()->computerMenuShown());
  QCOMPARE(dialogs.messages.size(), std::size_t{refusedAtOnce ? 1u : 0u});
  QVERIFY(dialogs.chooserHands.empty());
  QVERIFY(dialogs.tradeInitialCompanies.empty());
  QCOMPARE(harness.window->turnLog()->lines().size(), 2);
}

// The Expert searches while the window goes on: it paints, follows a resize,
// refuses a person's gesture at once and takes a Change to Human; the move
// then played is the one searched from the game as it stood.
void PaceTest::expertSearchesOffTheWindowThread() {
  QTemporaryDir dir;
  Harness harness;
  auto gate = std::make_shared<SearchGate>();
  const GateOpener opener{gate};
  openAtTheGate(harness, dir, gate);
  if (QTest::currentTestFailed()) return;
  QVERIFY(harness.window->expertSearching());
  QVERIFY(harness.window->expertSearching());

  const GameState& s = harness.state();
  const int seat = s.currentPlayer;
  std::uint64_t seed = 0;
  harness.window->onSession([&](Game& game) { seed = expertSeed(game, seat); });
  const ExpertMove expected = searchMove(s, seat, seed, defaultExpertBudget());
  QVERIFY(expected.kind != ExpertMove::Kind::Pass);
  const Chit chit = s.current().hand[expected.slot];

  PaintSpy count(harness.board());
  harness.window->setClientSize(QSize(700, 600));
  QTRY_VERIFY(count.paints > 0);
  QCOMPARE(harness.board()->size(), QSize(700, 600));
  QTest::mouseClick(harness.board()->ribbon()->button(Ribbon::Discard), Qt::LeftButton);
  ScriptedDialogs& dialogs = *harness.dialogs;
  QCOMPARE(dialogs.messages.size(), std::size_t{1});
  QCOMPARE(dialogs.messages[0].text, std::string("Computer is Thinking!"));
  dialogs.yesNoAnswers = {true};
  harness.window->actions()->changeToHuman->trigger();
  QVERIFY(s.humanChangePending);
  QCOMPARE(s.turnsPlayed, 0);
  QVERIFY(!s.placedThisTurn);
  QCOMPARE(gate->started.load(), 1);

  gate->release();
  QTRY_COMPARE_WITH_TIMEOUT(s.turnsPlayed, 1, 60000);
  QVERIFY(!harness.window->expertSearching());
  if (expected.kind == ExpertMove::Kind::Place) {
    QVERIFY(s.board[chit.column()][chit.row()].company != emptySquare);
  } else {
    QCOMPARE(s.pool.squareStatus[chit.column()][chit.row()], squareDiscarded);
  }
  QCOMPARE(s.current().name, std::string("Ann"));
  QCOMPARE(harness.window->turnLog()->lines().size(), 1);

  // Ann plays; the Expert's seat is a person's when it comes round.
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(s)).center());
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.settle();
  QCOMPARE(s.current().name, std::string("Exp"));
  QVERIFY(!s.current().isComputer);
  QCOMPARE(gate->started.load(), 1);
}

// The close query during a search ends the game; the search's move, when it
// comes, is dropped with the game, and the window then closes.
void PaceTest::closeQueryDuringAnExpertSearch() {
  QTemporaryDir dir;
  Harness harness;
  auto gate = std::make_shared<SearchGate>();
  const GateOpener opener{gate};
  openAtTheGate(harness, dir, gate);
  if (QTest::currentTestFailed()) return;
  const GameState& s = harness.state();
  const int seat = s.currentPlayer;
  const Hand hand = s.players[seat].hand;

  harness.dialogs->yesNoAnswers = {true};
  QVERIFY(!harness.window->close());
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].text, std::string("Do you wish to end the game?"));
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Computer Thinking"));
  QVERIFY(s.noGame);

  gate->release();
  QTRY_VERIFY_WITH_TIMEOUT(!harness.window->expertSearching(), 60000);
  harness.settle();
  QCOMPARE(harness.window->settle(), Session::Settled::Idle);
  QCOMPARE(harness.window->link().session().droppedTurns(), 1L);
  QCOMPARE(s.turnsPlayed, 0);
  QVERIFY(!s.placedThisTurn);
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    QCOMPARE(s.players[seat].hand[slot].inHand, hand[slot].inHand);
  }
  QVERIFY(harness.window->turnLog()->lines().isEmpty());
  QVERIFY(harness.window->close());
}

// The Expert's search runs off the window's thread while timers go on:
// here the search itself waits for a tick of the window's timer.
void PaceTest::offThreadWorkLetsTheEventLoopRun() {
  std::atomic<int> ticks{0};
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(1);
  const auto windowThread = std::this_thread::get_id();
  std::atomic<bool> ticked{false};
  std::thread::id searchThread;
  QTemporaryDir dir;
  Harness harness;
  harness.window->setExpertSearch(
      [&](const GameState& s, int seat, std::uint64_t seed, const ExpertBudget& budget) {
        QElapsedTimer clock;
        clock.start();
        while (ticks == 0 && clock.elapsed() < 10000) std::this_thread::sleep_for(1ms);
        searchThread = std::this_thread::get_id();
        ticked = ticks > 0;
        return searchMove(s, seat, seed, budget);
      });
  QVERIFY(harness.open(expertFirst(dir)));
  QTRY_VERIFY_WITH_TIMEOUT(ticked, 10000);
  QVERIFY(searchThread != windowThread);
}

// What the screen shows of the player panel, as last painted, against what a
// fresh paint of the game as it stands shows.
namespace {

QImage shownPanel(Harness& harness) {
  QCoreApplication::processEvents();
  const QRect panel = harness.layout().playerPanelRect();
  const QPoint origin = harness.board()->mapTo(harness.window.get(), QPoint(0, 0));
  const QPixmap screen = harness.window->screen()->grabWindow(harness.window->winId());
  const qreal ratio = screen.devicePixelRatio();
  return screen.toImage()
      .convertToFormat(QImage::Format_RGB32)
      .copy(QRect((panel.topLeft() + origin) * ratio, panel.size() * ratio))
      .scaled(panel.size());
}

QImage paintedPanel(Harness& harness) {
  return harness.grab().copy(harness.layout().playerPanelRect());
}

}  // namespace

void PaceTest::panelShowsNoGameHoweverTheGameEnds_data() {
  QTest::addColumn<int>("way");
  QTest::newRow("End Game in the pause") << 0;
  QTest::newRow("close query in the pause") << 1;
  QTest::newRow("End Game in an Expert's search") << 2;
  QTest::newRow("a failed load") << 3;
}

void PaceTest::panelShowsNoGameHoweverTheGameEnds() {
  QFETCH(int, way);
  QTemporaryDir dir;
  Harness harness;
  auto gate = std::make_shared<SearchGate>();
  const GateOpener opener{gate};
  if (way == 2) {
    openAtTheGate(harness, dir, gate);
    if (QTest::currentTestFailed()) return;
  } else {
    harness.window->link().session().setComputerPause(endless);
    QVERIFY(harness.open(computerFirst(dir)));
    QTRY_VERIFY(harness.window->pausing());
  }
  const QImage playing = shownPanel(harness);
  QCOMPARE(playing, paintedPanel(harness));
  harness.dialogs->yesNoAnswers = {true};
  switch (way) {
    case 1:
      QVERIFY(!harness.window->close());
      break;
    case 3: {
      QFile bad(dir.filePath(QStringLiteral("bad.ard")));
      QVERIFY(bad.open(QIODevice::WriteOnly));
      bad.write("not a saved game\n");
      bad.close();
      QVERIFY(!harness.open(bad.fileName()));
      break;
    }
    default:
      harness.key(Qt::Key_Q, Qt::ControlModifier);
      break;
  }
  QTRY_VERIFY(harness.state().noGame);
  QCOMPARE(harness.board()->playerPanelLines(), QStringList({"Select 'New'", "To Play"}));
  QTRY_COMPARE(shownPanel(harness), paintedPanel(harness));
  QVERIFY(shownPanel(harness) != playing);
}

// While a computer is to move, its pause included, the status bar says it
// thinks; the person's turn takes the mark away, and brings a line of what
// changed since that person's last turn. Each can be turned off.
void PaceTest::thinkingMarkAndWhatChanged() {
  QTemporaryDir dir;
  Harness harness;
  MainWindow& window = *harness.window;
  QVERIFY(window.thinkingMark());
  window.link().session().setComputerPause(endless);
  QVERIFY(harness.open(computerFirst(dir)));
  QTRY_VERIFY(window.pausing());
  QVERIFY(window.thinkingMark()->isVisible());
  auto* text = window.thinkingMark()->findChild<QLabel*>(QStringLiteral("thinkingText"));
  QVERIFY(text);
  QCOMPARE(text->text(), QStringLiteral("Cpu is thinking"));
  const GameState& s = harness.state();
  harness.window->actions()->pace(ComputerPace::QuarterSecond)->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!s.current().isComputer, 10000);
  harness.settle();
  QVERIFY(!window.thinkingMark()->isVisible());
  // Ann's first turn: nothing of hers to compare with.
  QCOMPARE(window.sinceYourTurn(), QString());

  auto occupied = [&] {
    int count = 0;
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) count += s.code(c, r) != emptySquare;
    }
    return count;
  };
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(s)).center());
  const int before = occupied();
  harness.key(Qt::Key_E, Qt::AltModifier);
  QCoreApplication::processEvents();
  QVERIFY(s.current().isComputer);
  QVERIFY(window.thinkingMark()->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!s.current().isComputer, 10000);
  harness.settle();
  QVERIFY(!window.thinkingMark()->isVisible());
  const int placed = occupied() - before;
  if (placed > 0) {
    QVERIFY2(window.sinceYourTurn().startsWith(
                 QStringLiteral("Since your turn: chits placed: %1").arg(placed)),
             qPrintable(window.sinceYourTurn()));
  }
  auto* line = window.findChild<QLabel*>(QStringLiteral("sinceYourTurn"));
  QVERIFY(line && line->isVisible());
  QCOMPARE(line->text(), window.sinceYourTurn());
  QCOMPARE(line->accessibleName(), QStringLiteral("Since your turn"));

  // Turned off from the View menu: neither comes back.
  harness.item(&Actions::thinkingMark)->trigger();
  harness.item(&Actions::sinceYourTurn)->trigger();
  QVERIFY(!harness.item(&Actions::thinkingMark)->isChecked());
  QCOMPARE(window.sinceYourTurn(), QString());
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(s)).center());
  harness.key(Qt::Key_E, Qt::AltModifier);
  QCoreApplication::processEvents();
  QVERIFY(!window.thinkingMark()->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!s.current().isComputer, 10000);
  harness.settle();
  QCOMPARE(window.sinceYourTurn(), QString());
}

}  // namespace ardovance::ui::testing
