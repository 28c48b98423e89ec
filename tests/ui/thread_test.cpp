// Searches that run off the window's thread while the event loop goes on:
// the hint, and an Expert's share option at a merger. What arrives meanwhile
// that is not a person's input (a screen reader's action, a timer, a queued
// call) must not reach the rules in the middle of the engine call: each
// meets what a person's gesture would meet then, and the game stays as it
// was until the search has answered.
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "computer/expert_player.h"
#include "computer/expert_search.h"
#include "scratch_settings.h"
#include "ui/board_access.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// Pressed through the accessible interface, as Orca's "activate" does.
void pressAccessibly(QAccessibleInterface* item) {
  QVERIFY(item != nullptr && item->actionInterface() != nullptr);
  item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What comes in while the engine works, and whether it comes straight from a
// timer's tick or from a call queued by it.
struct Intruder {
  const char* name;
  bool queued;
  std::function<void(Harness&, int slot)> deliver;  // `slot`: a chit that may be placed
};

const std::vector<Intruder>& intruders() {
  static const std::vector<Intruder> table = {
      {"a screen reader presses a hand chit", false,
       [](Harness& h, int slot) {
         // Nothing to press while the hand lists no chits (a computer to move).
         QAccessibleInterface* hand = QAccessible::queryAccessibleInterface(h.board()->hand());
         QVERIFY(hand != nullptr);
         if (hand->childCount() >= slot) pressAccessibly(hand->child(slot - 1));
       }},
      {"a timer clicks the ribbon's End", false,
       [](Harness& h, int) { h.board()->ribbon()->button(Ribbon::End)->click(); }},
      {"a timer triggers Place A Chit", false,
       [](Harness& h, int) { h.item(&Actions::placeChit)->trigger(); }},
      {"a queued call triggers Sell All Shares", true,
       [](Harness& h, int) { h.item(&Actions::sellAllShares)->trigger(); }},
      {"a queued call activates a square", true,
       [](Harness& h, int) { h.board()->grid()->activate(); }},
  };
  return table;
}

// Delivers the intruder once: a timer's tick does so the first time
// `searching` holds; or it posts a queued call then, which runs at the event
// loop's next pass during the search. Notes the saved game just before and just after it came.
class Delivery {
 public:
  Delivery(Harness& harness, const Intruder& intruder, int slot, std::function<bool()> searching)
      : m_harness(harness), m_intruder(intruder), m_slot(slot), m_searching(std::move(searching)) {
    m_ticker.setInterval(0);
    QObject::connect(&m_ticker, &QTimer::timeout, [this] {
      if (m_delivered || !m_searching()) return;
      m_ticker.stop();
      if (!m_intruder.queued) {
        come();
        return;
      }
      QMetaObject::invokeMethod(
          &m_context, [this] { come(); }, Qt::QueuedConnection);
    });
    m_ticker.start();
  }

  bool delivered() const { return m_delivered; }
  bool deliveredWhileSearching() const { return m_deliveredWhileSearching; }
  bool computerToMove() const { return m_computerToMove; }
  // The texts of the boxes it brought up.
  const std::vector<std::string>& shown() const { return m_shown; }
  const std::string& before() const { return m_before; }
  const std::string& after() const { return m_after; }

 private:
  void come() {
    m_deliveredWhileSearching = m_searching();
    m_computerToMove = !m_harness.state().noGame && m_harness.state().current().isComputer;
    m_before = savedGameText(m_harness.state());
    const std::size_t shown = m_harness.dialogs->messages.size();
    m_intruder.deliver(m_harness, m_slot);
    m_delivered = true;
    m_after = savedGameText(m_harness.state());
    for (std::size_t i = shown; i < m_harness.dialogs->messages.size(); ++i) {
      m_shown.push_back(m_harness.dialogs->messages[i].text);
    }
  }

  Harness& m_harness;
  const Intruder& m_intruder;
  int m_slot;
  std::function<bool()> m_searching;
  QObject m_context;
  QTimer m_ticker;
  bool m_delivered = false;
  bool m_deliveredWhileSearching = false;
  bool m_computerToMove = false;
  std::vector<std::string> m_shown;
  std::string m_before;
  std::string m_after;
};

void intruderRows() {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < intruders().size(); ++i) {
    QTest::newRow(intruders()[i].name) << static_cast<int>(i);
  }
}

// Ann to move against an Expert, who plays second.
QString annAgainstAnExpert(const QTemporaryDir& dir) {
  FixtureGame fixture({human("Ann"), expert("Exp")}, GameOptions{}, 11);
  return fixture.save(dir, QStringLiteral("hint.ard"));
}

// Ann (to move) and the Expert Exp. On one row two companies lie a square
// apart, four squares and two; Ann holds the chit of the square between
// them. Both hold shares of each, so that Exp's share option is searched in
// the middle of Ann's placement.
struct MergerBoard {
  QString path;
  QPoint gap;
};

MergerBoard mergerBoard(const QTemporaryDir& dir) {
  FixtureGame fixture({human("Ann"), expert("Exp")}, GameOptions{}, 5);
  GameState& s = fixture.game.state;
  int ann = 1;
  while (s.players[ann].name != "Ann") ++ann;
  s.currentPlayer = ann;
  s.chitsHidden = false;

  const std::optional<QPoint> gap = layMerger(s, ann);
  if (!gap) return {};
  MergerBoard board;
  board.gap = *gap;
  for (int p = 1; p <= s.playerCount; ++p) {
    for (const int company : {mergerFirst, mergerSecond}) s.players[p].shares[company] = 3;
  }
  board.path = fixture.save(dir, QStringLiteral("merger.ard"));
  return board;
}

// The Smart Cpu moves first, then Ann.
QString computerFirst(const QTemporaryDir& dir) {
  FixtureGame fixture({smart("Cpu"), human("Ann")}, GameOptions{}, 9);
  return fixture.save(dir, QStringLiteral("cpu.ard"));
}

// What comes in while a computer's turn runs, and what a person's gesture
// meets in its pause: the rules' refusal, or the change to human that the
// computer's own menu offers, scheduled for that player's next turn.
struct InTheTurn {
  const char* name;
  std::function<void(Harness&)> deliver;
  bool refusedAsThinking;
  bool schedulesHuman = false;
};

const std::vector<InTheTurn>& inTheTurn() {
  static const std::vector<InTheTurn> table = {
      {"a timer clicks the ribbon's End",
       [](Harness& h) { h.board()->ribbon()->button(Ribbon::End)->click(); }, true},
      {"a timer triggers Change to Human",
       [](Harness& h) { h.window->actions()->changeToHuman->trigger(); }, false, true},
  };
  return table;
}

}  // namespace

class ThreadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void hintRefusesWhatComesMeanwhile_data() { intruderRows(); }
  void hintRefusesWhatComesMeanwhile();
  void shareOptionSearchRefusesWhatComesMeanwhile_data() { intruderRows(); }
  void shareOptionSearchRefusesWhatComesMeanwhile();
  void computerTurnRefusesWhatComesMeanwhile_data();
  void computerTurnRefusesWhatComesMeanwhile();
  void seededPlayWithIntruders_data();
  void seededPlayWithIntruders();
};

// H searches the Expert's advice for Ann; whatever comes in meanwhile is
// refused without a word, as Ann's own clicks would be, and the advice is
// the one the position and its seed give.
void ThreadTest::hintRefusesWhatComesMeanwhile() {
  QFETCH(int, row);
  const Intruder& intruder = intruders()[static_cast<std::size_t>(row)];
  QTemporaryDir dir;
  Harness harness;
  // Gestures return at once: what comes in meanwhile comes from the event loop.
  harness.window->setSettleEachRequest(false);
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(annAgainstAnExpert(dir)));
  const GameState& s = harness.state();
  QVERIFY(!s.current().isComputer && !s.placedThisTurn);
  harness.dialogs->chitAnswers = {placeableSlot(s)};
  const std::string start = savedGameText(s);
  Hint expected;
  harness.window->onSession(
      [&](Game& game) { expected = expertHint(game, defaultExpertBudget()); });

  std::string atTheAnswer;
  harness.dialogs->onMessage = [&](const auto& message) {
    if (message.caption == "Hint") atTheAnswer = savedGameText(s);
  };
  Delivery delivery(harness, intruder, placeableSlot(s),
                    [&] { return harness.window->busy() && harness.dialogs->messages.empty(); });
  QTest::keyClick(harness.window.get(), Qt::Key_H);
  QTRY_VERIFY_WITH_TIMEOUT(delivery.delivered() && harness.window->idle(), 60000);

  QVERIFY(delivery.delivered());
  QVERIFY(delivery.deliveredWhileSearching());
  QCOMPARE(delivery.after(), delivery.before());
  QCOMPARE(atTheAnswer, start);
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Hint"));
  QCOMPARE(harness.dialogs->messages[0].text, expected.text);
  QCOMPARE(harness.dialogs->beeps, 0);
  QVERIFY(harness.dialogs->chooserHands.empty());
  QVERIFY(harness.dialogs->tradeInitialCompanies.empty());
  QCOMPARE(savedGameText(s), start);
  QVERIFY(harness.board()->hintMarks().has_value());
  QVERIFY(harness.window->idle());
}

// Ann's chit merges two companies; while Exp's share option is searched,
// with the computers at a quarter second, whatever comes in is refused
// without a word and the merger goes on as it began.
void ThreadTest::shareOptionSearchRefusesWhatComesMeanwhile() {
  QFETCH(int, row);
  const Intruder& intruder = intruders()[static_cast<std::size_t>(row)];
  QTemporaryDir dir;
  const MergerBoard board = mergerBoard(dir);
  QVERIFY(!board.path.isEmpty());
  Harness harness;
  // Gestures return at once: what comes in meanwhile comes from the event loop.
  harness.window->setSettleEachRequest(false);
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(board.path));
  const GameState& s = harness.state();
  QCOMPARE(s.current().name, std::string("Ann"));
  harness.dialogs->chitAnswers = {2};
  // The search waits for the intruder (a minute at most), so that it comes
  // while the search runs however the session's thread is scheduled.
  const auto released = std::make_shared<std::atomic<bool>>(false);
  harness.window->setShareOptionSearch([released](const GameState& state, int seat, int defunct,
                                                  int survivor, std::uint64_t seed,
                                                  const ExpertBudget& budget) {
    for (int wait = 0; wait < 6000 && !*released; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return searchShareOption(state, seat, defunct, survivor, seed, budget);
  });

  Delivery delivery(harness, intruder, 2, [&] {
    return harness.window->busy() && s.code(board.gap.x(), board.gap.y()) != emptySquare;
  });
  const Hand hand = s.current().hand;
  QTest::mouseDClick(harness.board(), Qt::LeftButton, Qt::NoModifier,
                     harness.layout().handChitRect(1).center());
  QTRY_VERIFY_WITH_TIMEOUT(
      (released->store(delivery.delivered()), delivery.delivered() && harness.window->idle()),
      60000);
  QVERIFY(delivery.delivered());
  QVERIFY(delivery.deliveredWhileSearching());
  QCOMPARE(delivery.after(), delivery.before());
  QVERIFY(harness.dialogs->messages.empty());
  QCOMPARE(harness.dialogs->beeps, 0);
  QVERIFY(harness.dialogs->chooserHands.empty());
  QVERIFY(harness.dialogs->tradeInitialCompanies.empty());
  // The one chit placed, the rest of the hand as it was.
  QVERIFY(s.placedThisTurn);
  QVERIFY(!s.current().hand[1].inHand);
  for (int slot = 2; slot <= s.options.chitsPerHand; ++slot) {
    QCOMPARE(s.current().hand[slot], hand[slot]);
  }
  QCOMPARE(s.current().name, std::string("Ann"));
  QVERIFY(harness.window->idle());  // no end of turn waits
}

void ThreadTest::computerTurnRefusesWhatComesMeanwhile_data() {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < inTheTurn().size(); ++i) {
    QTest::newRow(inTheTurn()[i].name) << static_cast<int>(i);
  }
}

// The computer's turn lets the event loop run while it plays (after its
// quarter-second pause): what comes in then meets the refusal a person's
// gesture meets in the pause, "Computer is Thinking!" with its beep, or
// nothing, and changes nothing.
void ThreadTest::computerTurnRefusesWhatComesMeanwhile() {
  QFETCH(int, row);
  const InTheTurn& entry = inTheTurn()[static_cast<std::size_t>(row)];
  QTemporaryDir dir;
  Harness harness;
  // Gestures return at once: what comes in meanwhile comes from the event loop.
  harness.window->setSettleEachRequest(false);
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  const GameState& s = harness.state();
  harness.dialogs->yesNoAnswers = {true};
  const Intruder intruder{entry.name, false, [&](Harness& h, int) { entry.deliver(h); }};
  Delivery delivery(harness, intruder, 0,
                    [&] { return harness.window->busy() && !s.noGame && s.current().isComputer; });
  QVERIFY(harness.open(computerFirst(dir)));
  QTRY_VERIFY_WITH_TIMEOUT(delivery.delivered(), 10000);
  QTRY_COMPARE_WITH_TIMEOUT(s.turnsPlayed, 1, 10000);
  QVERIFY(delivery.deliveredWhileSearching());
  QCOMPARE(delivery.after(), delivery.before());
  QCOMPARE(s.humanChangePending, entry.schedulesHuman);
  if (entry.schedulesHuman) {
    QCOMPARE(s.pendingHumanPlayer, 1);
    QCOMPARE(harness.dialogs->beeps, 0);
  } else if (entry.refusedAsThinking) {
    QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
    QCOMPARE(harness.dialogs->messages[0].text, std::string("Computer is Thinking!"));
    QCOMPARE(harness.dialogs->messages[0].caption, std::string("Illegal Command"));
    QCOMPARE(harness.dialogs->beeps, 1);
  } else {
    QVERIFY(harness.dialogs->messages.empty());
    QCOMPARE(harness.dialogs->beeps, 0);
  }
  QCOMPARE(s.current().name, std::string("Ann"));
  QVERIFY(!s.current().isComputer);
}

void ThreadTest::seededPlayWithIntruders_data() {
  QTest::addColumn<unsigned>("seed");
  for (const unsigned seed : {1U, 2U, 3U}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

// Ann plays against a Smart player and an Expert, the computers at a quarter
// second: at each of her half turns she asks for a hint, then places a chit
// chosen at random and ends her turn. Something chosen at random comes in at
// the first moment the window is inside an engine call that lets the event
// loop run (the hint, an Expert's share option, a computer's turn): it never
// changes the game, and the only word it ever brings is "Computer is
// Thinking!" while a computer is to move.
void ThreadTest::seededPlayWithIntruders() {
  QFETCH(unsigned, seed);
  std::mt19937 random(seed);
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), smart("Cpu"), expert("Exp")}, GameOptions{}, seed);
  fixture.humanToMove();
  const QString path = fixture.save(dir, QStringLiteral("soak.ard"));
  Harness harness;
  // Gestures return at once: what comes in meanwhile comes from the event loop.
  harness.window->setSettleEachRequest(false);
  harness.window->setComputerPace(ComputerPace::QuarterSecond);
  QVERIFY(harness.open(path));
  const GameState& s = harness.state();
  const auto engineCall = [&] { return harness.window->busy(); };
  // Anything that came in after the call ended was a gesture like any other.
  const auto check = [&](const Delivery& delivery, const char* during) {
    if (!delivery.deliveredWhileSearching()) return;
    QVERIFY2(delivery.after() == delivery.before(), during);
    for (const std::string& text : delivery.shown()) {
      QVERIFY2(delivery.computerToMove() && text == "Computer is Thinking!", during);
    }
  };
  int delivered = 0;
  // Each turn searches twice at the Expert's full budget, seconds each under
  // the sanitizers: there fewer turns.
#ifdef ARDOVANCE_SANITIZED
  constexpr int turns = 3;
#else
  constexpr int turns = 6;
#endif
  for (int turn = 0; turn < turns && !s.noGame; ++turn) {
    QTRY_VERIFY_WITH_TIMEOUT(s.noGame || (harness.window->idle() && !s.current().isComputer),
                             60000);
    if (s.noGame) break;
    // Each comes straight from a timer's tick, so that it lands inside the call.
    const auto pick = [&] {
      const Intruder& intruder = intruders()[random() % intruders().size()];
      return Intruder{intruder.name, false, intruder.deliver};
    };
    const Intruder forTheHint = pick();
    {
      Delivery delivery(harness, forTheHint, placeableSlot(s), engineCall);
      const std::size_t shown = harness.dialogs->messages.size();
      QTest::keyClick(harness.window.get(), Qt::Key_H);
      QTRY_VERIFY_WITH_TIMEOUT(harness.window->idle(), 60000);
      // The Hint box came; an intruder that landed once the hint was done
      // may have shown its own word after it.
      const auto& messages = harness.dialogs->messages;
      QVERIFY(std::any_of(messages.begin() + static_cast<long>(shown), messages.end(),
                          [](const auto& message) { return message.caption == "Hint"; }));
      check(delivery, forTheHint.name);
      if (QTest::currentTestFailed()) return;
      delivered += delivery.deliveredWhileSearching() ? 1 : 0;
    }
    std::vector<int> playable;
    for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
      const Chit& chit = s.current().hand[slot];
      if (chit.inHand && !chit.isBlank()) playable.push_back(slot);
    }
    if (playable.empty()) break;
    const int slot = playable[random() % playable.size()];
    harness.dialogs->companyAnswers.clear();
    for (int k = 1; k <= companyCount; ++k) {
      if (!s.companies[k].open()) {
        harness.dialogs->companyAnswers.push_back(k);
        break;
      }
    }
    const Intruder inPlay = pick();
    Delivery delivery(harness, inPlay, slot, engineCall);
    QTest::mouseDClick(harness.board(), Qt::LeftButton, Qt::NoModifier,
                       harness.layout().handChitRect(slot).center());
    QTest::keyClick(harness.window.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(s.noGame || s.current().name != "Ann" || delivery.delivered(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.noGame || (harness.window->idle() && !s.current().isComputer),
                             60000);
    check(delivery, inPlay.name);
    if (QTest::currentTestFailed()) return;
    delivered += delivery.deliveredWhileSearching() ? 1 : 0;
  }
  QVERIFY(delivered > 0);
}

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::ThreadTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "thread_test.moc"
