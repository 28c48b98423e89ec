#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/new_game.h"
#include "engine/turn_log.h"
#include "engine/turns.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "support/soak_games.h"

namespace ardovance {
namespace {

using namespace std::chrono_literals;
using Settled = Session::Settled;

// A view that keeps what the session sent. A question is answered at once
// when `atOnce` gives an answer, else later by the test.
class ScriptedView : public SessionView {
 public:
  std::function<std::optional<Answer>(const Question&)> atOnce;
  Session* session = nullptr;

  void changed(const Snapshot& snapshot) override {
    const std::lock_guard lock(m_lock);
    m_last = snapshot;
    if (snapshot.computerMoving) m_sawComputerMoving = true;
    for (const PlayedTurn& turn : snapshot.turns) {
      m_lines.push_back(turn.line);
      m_turns.push_back(turn);
    }
  }
  void ask(const Question& question) override {
    {
      const std::lock_guard lock(m_lock);
      m_questions.push_back(question);
    }
    if (atOnce) {
      if (std::optional<Answer> answer = atOnce(question)) session->answer(question.id, *answer);
    }
  }
  void beep() override {
    const std::lock_guard lock(m_lock);
    ++m_beeps;
  }
  void finished(const RequestDone& done) override {
    const std::lock_guard lock(m_lock);
    m_done.push_back(done);
  }

  GameState state() const {
    const std::lock_guard lock(m_lock);
    return *m_last.state;
  }
  Question lastQuestion() const {
    const std::lock_guard lock(m_lock);
    return m_questions.back();
  }
  std::vector<Question> questions() const {
    const std::lock_guard lock(m_lock);
    return m_questions;
  }
  std::optional<RequestDone> doneOf(std::uint64_t number) const {
    const std::lock_guard lock(m_lock);
    for (const RequestDone& done : m_done) {
      if (done.number == number) return done;
    }
    return std::nullopt;
  }
  std::vector<std::string> lines() const {
    const std::lock_guard lock(m_lock);
    return m_lines;
  }
  std::vector<PlayedTurn> turns() const {
    const std::lock_guard lock(m_lock);
    return m_turns;
  }
  bool sawComputerMoving() const {
    const std::lock_guard lock(m_lock);
    return m_sawComputerMoving;
  }

 private:
  mutable std::mutex m_lock;
  Snapshot m_last;
  std::vector<Question> m_questions;
  std::vector<RequestDone> m_done;
  std::vector<std::string> m_lines;
  std::vector<PlayedTurn> m_turns;
  int m_beeps = 0;
  bool m_sawComputerMoving = false;
};

std::string messageOf(const Question& question) {
  const auto* message = std::get_if<ShowMessage>(&question.payload);
  return message ? message->text : std::string();
}

// The roster given back as asked; every other question cancelled, or only
// acknowledged.
Answer plainAnswer(const Question& question) {
  if (const auto* roster = std::get_if<AskRoster>(&question.payload)) return roster->roster;
  return {};
}

// Answers, each from a thread of its own, whatever the session asks until
// it is idle.
void answerUntilIdle(Session& session, const ScriptedView& view,
                     const std::function<Answer(const Question&)>& reply = plainAnswer) {
  for (int asked = 0; asked < 100000; ++asked) {
    const Settled settled = session.settle();
    ASSERT_EQ(settled == Settled::TimedOut || settled == Settled::Pausing, false);
    if (settled == Settled::Idle) return;
    const Question question = view.lastQuestion();
    std::thread([&] { session.answer(question.id, reply(question)); }).join();
  }
  FAIL() << "the session never became idle";
}

Request run(std::function<void(Game&)> work) {
  Request request;
  request.kind = RequestKind::Run;
  request.run = std::move(work);
  return request;
}

Request ask(RequestKind kind, std::optional<TurnStamp> givenIn = std::nullopt) {
  Request request;
  request.kind = kind;
  request.givenIn = givenIn;
  return request;
}

// A table of the given kinds with the default options, dealt from `seed`.
std::function<void(Game&)> table(std::vector<PlayerKind> kinds, std::uint64_t seed = 7) {
  return [kinds = std::move(kinds), seed](Game& game) {
    testing::Options o;
    o.options.blanksOn = false;  // no blanks with computers at the table
    o.kinds = kinds;
    testing::prepareSoakGame(game, o, seed);
    newGame(game);
  };
}

// A session on its own thread whose view answers later.
struct Threaded {
  ScriptedView view;
  Session session{view};
  Threaded() {
    view.session = &session;
    session.start();
  }
};

TEST(Session, PlaysTheGameTheRulesPlayThreadedAndInline) {
  for (const std::uint64_t seed : {3ULL, 11ULL}) {
    const testing::Options o = testing::randomOptions(seed);
    ScriptedHooks hooks;
    Game alone(hooks);
    resetToIdle(alone);
    testing::prepareSoakGame(alone, o, seed);
    newGame(alone);
    std::vector<std::string> lines;
    hooks.posted.onTurnPlayed = [&](const PlayedTurn& turn) { lines.push_back(turn.line); };
    hooks.posted.run(alone);
    ASSERT_TRUE(alone.state.noGame);

    for (const bool threaded : {true, false}) {
      SCOPED_TRACE(testing::describe(o, seed) + (threaded ? ", threaded" : ", inline"));
      ScriptedView view;
      Session session(view);
      view.session = &session;
      session.request(run([&](Game& game) { testing::prepareSoakGame(game, o, seed); }));
      session.request(ask(RequestKind::NewGameSameOptions));
      if (threaded) {
        session.start();
        answerUntilIdle(session, view);
      } else {
        view.atOnce = [](const Question& question) { return plainAnswer(question); };
        session.runInline();
      }
      const GameState played = view.state();
      EXPECT_TRUE(played.noGame);
      EXPECT_EQ(savedGameText(played), savedGameText(alone.state));
      EXPECT_EQ(view.lines(), lines);  // each turn told once, in order
      int mergers = 0;
      int gameOvers = 0;
      for (const Question& question : view.questions()) {
        mergers += std::holds_alternative<ShowMergerStatistics>(question.payload);
        gameOvers += std::holds_alternative<ShowGameOver>(question.payload);
      }
      EXPECT_EQ(mergers, static_cast<int>(hooks.mergers.size()));
      EXPECT_EQ(gameOvers, 1);
    }
  }
}

// Ann, a person, to move against a Smart player.
struct AnnToMove : Threaded {
  AnnToMove() {
    session.request(run(table({PlayerKind::Human, PlayerKind::Smart})));
    answerUntilIdle(session, view);
  }
  TurnStamp stamp() const { return turnStamp(view.state()); }
};

TEST(Session, AQuestionWaitsForItsAnswerAndWhatArrivesMeanwhileIsDropped) {
  AnnToMove t;
  const GameState before = t.view.state();
  ASSERT_FALSE(before.current().isComputer);
  const std::uint64_t endTurn = t.session.request(ask(RequestKind::EndTurn, t.stamp()));
  ASSERT_EQ(t.session.settle(), Settled::Asking);
  const Question refusal = t.view.lastQuestion();
  EXPECT_EQ(messageOf(refusal), "You must place or discard a piece");
  EXPECT_EQ(refusal.seat, before.currentPlayer);
  EXPECT_EQ(refusal.request, endTurn);

  // A screen reader's double click on the hand while the box is open.
  Request place = ask(RequestKind::DoubleClick, t.stamp());
  place.target.inHand = true;
  place.target.slot = 1;
  const std::uint64_t placed = t.session.request(place);
  // An answer to another question changes nothing.
  t.session.answer(refusal.id + 1, true);
  EXPECT_EQ(t.session.settle(100ms), Settled::Asking);
  EXPECT_FALSE(t.view.doneOf(endTurn));

  std::thread([&] { t.session.answer(refusal.id, {}); }).join();
  ASSERT_EQ(t.session.settle(), Settled::Idle);
  ASSERT_TRUE(t.view.doneOf(endTurn));
  EXPECT_TRUE(t.view.doneOf(endTurn)->ran);
  EXPECT_FALSE(t.view.doneOf(endTurn)->success);
  ASSERT_TRUE(t.view.doneOf(placed));
  EXPECT_FALSE(t.view.doneOf(placed)->ran);
  EXPECT_FALSE(t.view.state().placedThisTurn);
  EXPECT_EQ(t.view.questions().size(), 1u + (refusal.id - 1));
}

int firstPlayableSlot(const GameState& s) {
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    if (s.current().hand[slot].inHand) return slot;
  }
  return 1;
}

// Ann's turn is told once, when her End Turn ends it, from the game as she
// began it, placed and ended it. A game loaded after her placement is met
// placed: that turn is not told.
TEST(Session, APersonsTurnIsToldWhereItIsPlayed) {
  const std::pair<const char*, const char*> cases[] = {
      {"played through", nullptr},
      {"the game reloaded after the placement", "saved"},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    const bool reloaded = file != nullptr;
    AnnToMove t;
    const GameState began = t.view.state();
    Request place = ask(RequestKind::DoubleClick, t.stamp());
    place.target.inHand = true;
    place.target.slot = firstPlayableSlot(began);
    t.session.request(place);
    answerUntilIdle(t.session, t.view);
    const GameState placed = t.view.state();
    ASSERT_TRUE(placed.placedThisTurn);
    ASSERT_TRUE(t.view.turns().empty());
    if (reloaded) {
      Request load = ask(RequestKind::LoadText);
      load.text = savedGameText(placed);
      t.session.request(load);
      answerUntilIdle(t.session, t.view);
      ASSERT_TRUE(t.view.state().placedThisTurn);
      ASSERT_FALSE(t.view.state().noGame);
    }
    t.session.setComputerPause(1h);  // Bob's turn waits
    t.session.request(ask(RequestKind::EndTurn, t.stamp()));
    for (Settled settled = t.session.settle(); settled != Settled::Pausing;
         settled = t.session.settle()) {
      ASSERT_EQ(settled, Settled::Asking);
      t.session.answer(t.view.lastQuestion().id, plainAnswer(t.view.lastQuestion()));
    }
    const std::vector<PlayedTurn> turns = t.view.turns();
    if (reloaded) {
      EXPECT_TRUE(turns.empty());
      continue;
    }
    ASSERT_EQ(turns.size(), 1u);
    const PlayedTurn& turn = turns.front();
    EXPECT_TRUE(turn.person);
    EXPECT_EQ(savedGameText(*turn.before), savedGameText(began));
    EXPECT_EQ(savedGameText(*turn.placed), savedGameText(placed));
    EXPECT_EQ(turn.after->currentPlayer, began.currentPlayer);
    EXPECT_EQ(turn.line, describeTurn(*turn.before, *turn.placed, *turn.after));
    EXPECT_NE(t.view.state().currentPlayer, began.currentPlayer);
  }
}

TEST(Session, EndGameDuringAQuestionAsksOnceItIsAnswered) {
  AnnToMove t;
  t.session.request(ask(RequestKind::EndTurn, t.stamp()));
  ASSERT_EQ(t.session.settle(), Settled::Asking);
  const Question refusal = t.view.lastQuestion();
  const std::uint64_t endGame = t.session.request(ask(RequestKind::EndGame));
  EXPECT_EQ(t.session.settle(100ms), Settled::Asking);
  EXPECT_EQ(t.view.lastQuestion().id, refusal.id);

  t.session.answer(refusal.id, {});
  ASSERT_EQ(t.session.settle(), Settled::Asking);
  const Question query = t.view.lastQuestion();
  EXPECT_EQ(messageOf(query), "Are you sure you wish to end game?");
  t.session.answer(query.id, true);
  ASSERT_EQ(t.session.settle(), Settled::Idle);
  ASSERT_TRUE(t.view.doneOf(endGame));
  EXPECT_TRUE(t.view.doneOf(endGame)->success);  // the window may close
}

TEST(Session, StaleRequestsAreDropped) {
  struct Case {
    const char* name;
    int serialBack;
    int turnsBack;
    bool runs;
  };
  const Case cases[] = {
      {"the turn it was made in", 0, 0, true},
      {"a game since replaced", 1, 0, false},
      {"another person's turn", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnnToMove t;
    TurnStamp stamp = t.stamp();
    stamp.gameSerial -= c.serialBack;
    stamp.turnsPlayed -= c.turnsBack;
    const std::uint64_t endTurn = t.session.request(ask(RequestKind::EndTurn, stamp));
    EXPECT_EQ(t.session.settle(), c.runs ? Settled::Asking : Settled::Idle);
    if (c.runs) t.session.answer(t.view.lastQuestion().id, {});
    ASSERT_EQ(t.session.settle(), Settled::Idle);
    ASSERT_TRUE(t.view.doneOf(endTurn));
    EXPECT_EQ(t.view.doneOf(endTurn)->ran, c.runs);
  }
}

// Two Smart players, the first of them waiting out a long pause.
struct Pausing : Threaded {
  Pausing() {
    session.setComputerPause(1h);
    session.request(run(table({PlayerKind::Smart, PlayerKind::Smart})));
  }
  // The question the request asks during the pause, answered with `answer`.
  Question during(RequestKind kind, Answer answer) {
    session.request(ask(kind));
    EXPECT_EQ(session.settle(), Settled::Asking);
    const Question question = view.lastQuestion();
    session.answer(question.id, std::move(answer));
    return question;
  }
};

TEST(Session, DuringThePauseGesturesAreRefusedAndEndGameWorks) {
  Pausing t;
  EXPECT_EQ(t.session.settle(), Settled::Pausing);  // the turn waits
  EXPECT_EQ(messageOf(t.during(RequestKind::Discard, {})), "Computer is Thinking!");
  EXPECT_EQ(messageOf(t.during(RequestKind::ChangeToHuman, true)),
            "This player will be human on its next turn.\rIs this what you want?");
  EXPECT_EQ(t.session.settle(), Settled::Pausing);  // still waiting
  EXPECT_TRUE(t.view.state().humanChangePending);
  EXPECT_EQ(messageOf(t.during(RequestKind::EndGame, true)), "Do you wish to end the game?");
  ASSERT_EQ(t.session.settle(), Settled::Idle);
  const GameState s = t.view.state();
  EXPECT_TRUE(s.noGame);
  EXPECT_EQ(s.turnsPlayed, 0);  // the waiting turn was dropped unplayed
}

TEST(Session, AShorterPauseFreesTheWaitingTurn) {
  Pausing t;
  EXPECT_EQ(t.session.settle(), Settled::Pausing);
  t.session.setComputerPause(0ms);
  answerUntilIdle(t.session, t.view);
  EXPECT_TRUE(t.view.state().noGame);
  EXPECT_GT(t.view.state().turnsPlayed, 0);
}

// A gate the test opens: the Expert's search waits at it.
struct Gate {
  std::mutex lock;
  std::condition_variable changed;
  bool entered = false;
  bool open = false;
  void enter() {
    std::unique_lock hold(lock);
    entered = true;
    changed.notify_all();
    changed.wait(hold, [&] { return open; });
  }
  void waitEntered() {
    std::unique_lock hold(lock);
    changed.wait(hold, [&] { return entered; });
  }
  void release() {
    const std::lock_guard hold(lock);
    open = true;
    changed.notify_all();
  }
};

// The Expert searches on a thread of its own while the session answers what
// a person asks, as in the pause: the turn is played only if its game lasts.
TEST(Session, DuringAnExpertsSearchRequestsAreAnsweredAsInThePause) {
  Gate gate;
  ScriptedView view;
  Session session(view);
  view.session = &session;
  session.setExpertSearch(
      [&](const GameState& state, int seat, std::uint64_t seed, const ExpertBudget&) {
        gate.enter();
        return searchMove(state, seat, seed, ExpertBudget{1, 1, 1, 1});
      });
  session.request(run(table({PlayerKind::Expert, PlayerKind::Expert})));
  session.start();
  gate.waitEntered();
  EXPECT_TRUE(session.expertSearching());
  const std::uint64_t discard = session.request(ask(RequestKind::Discard));
  ASSERT_EQ(session.settle(), Settled::Asking);
  Question question = view.lastQuestion();
  EXPECT_EQ(messageOf(question), "Computer is Thinking!");
  session.answer(question.id, {});
  EXPECT_EQ(session.settle(), Settled::Pausing);  // the turn waits for its search
  const std::uint64_t discards = session.request(ask(RequestKind::ShowDiscards));
  session.request(ask(RequestKind::EndGame));
  ASSERT_EQ(session.settle(), Settled::Asking);
  question = view.lastQuestion();
  EXPECT_EQ(messageOf(question), "Do you wish to end the game?");
  EXPECT_TRUE(question.state->showDiscards);
  session.answer(question.id, true);
  gate.release();
  ASSERT_EQ(session.settle(), Settled::Idle);

  const GameState s = view.state();
  EXPECT_TRUE(s.noGame);
  EXPECT_EQ(s.turnsPlayed, 0);  // the searched move was dropped with its game
  EXPECT_TRUE(view.doneOf(discard)->ran);
  EXPECT_TRUE(view.doneOf(discards)->ran);
}

// A view that asks as soon as it sees a computer's turn under way: what it
// asks is taken at that pump, between the turn's steps.
class AskingMidTurn : public ScriptedView {
 public:
  std::vector<Request> onFirstStep;
  std::vector<std::uint64_t> numbers;
  void changed(const Snapshot& snapshot) override {
    ScriptedView::changed(snapshot);
    if (!snapshot.computerMoving || onFirstStep.empty()) return;
    for (Request& request : std::exchange(onFirstStep, {})) {
      numbers.push_back(session->request(std::move(request)));
    }
  }
};

TEST(Session, BetweenAComputersStepsOnlyWhatItsTurnAllowsRuns) {
  AskingMidTurn view;
  Session session(view);
  view.session = &session;
  view.onFirstStep = {ask(RequestKind::Discard), ask(RequestKind::ShowDiscards),
                      ask(RequestKind::EndGame)};
  session.request(run(table({PlayerKind::Smart, PlayerKind::Smart})));
  session.start();

  ASSERT_EQ(session.settle(), Settled::Asking);
  Question question = view.lastQuestion();
  EXPECT_EQ(messageOf(question), "Computer is Thinking!");
  EXPECT_TRUE(question.state->computerThinking);
  session.answer(question.id, {});
  ASSERT_EQ(session.settle(), Settled::Asking);
  question = view.lastQuestion();
  EXPECT_EQ(messageOf(question), "Do you wish to end the game?");
  EXPECT_TRUE(question.state->showDiscards);
  session.answer(question.id, true);
  ASSERT_EQ(session.settle(), Settled::Idle);

  const GameState s = view.state();
  EXPECT_TRUE(s.noGame);
  EXPECT_EQ(s.turnsPlayed, 0);  // ended before the placement
  ASSERT_EQ(view.numbers.size(), 3u);
  EXPECT_FALSE(view.doneOf(view.numbers[0])->ran);
  EXPECT_TRUE(view.doneOf(view.numbers[1])->ran);
  EXPECT_TRUE(view.doneOf(view.numbers[2])->ran);
}

// A gesture of the window's that reaches the session during a computer's
// turn, stamped with that turn, but made before the view showed the box the
// turn asks next: its refusal comes before that box or not at all, never
// after the person has answered it.
class GestureBeforeTheBox : public ScriptedView {
 public:
  enum class When : std::uint8_t { BeforeTheBoxIsAsked, WhileItWaits };
  When when = When::BeforeTheBoxIsAsked;
  std::optional<std::uint64_t> number;
  std::size_t questionsBefore = 0;

  void changed(const Snapshot& snapshot) override {
    ScriptedView::changed(snapshot);
    // Published just before the turn asks its question.
    if (when == When::BeforeTheBoxIsAsked && snapshot.midCall && snapshot.computerMoving) {
      give(*snapshot.state);
    }
  }
  void ask(const Question& question) override {
    if (when == When::WhileItWaits && question.request == 0 &&
        std::holds_alternative<ShowMergerStatistics>(question.payload)) {
      give(*question.state);
    }
    ScriptedView::ask(question);
  }

 private:
  void give(const GameState& s) {
    if (number || s.noGame || !s.current().isComputer) return;
    questionsBefore = questions().size();
    Request discard = ardovance::ask(RequestKind::Discard, turnStamp(s));
    discard.computerToMove = true;
    discard.overQuestion = false;
    number = session->request(std::move(discard));
  }
};

TEST(Session, AGestureMadeBeforeAComputersBoxIsNeverRefusedAfterIt) {
  using When = GestureBeforeTheBox::When;
  const struct {
    const char* name;
    When when;
    bool refused;  // at once, before the box
  } cases[] = {{"arrives before the box is asked", When::BeforeTheBoxIsAsked, true},
               {"arrives while the box waits for its answer", When::WhileItWaits, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GestureBeforeTheBox view;
    view.when = c.when;
    Session session(view);
    view.session = &session;
    // Ann hands her seat to the computer: a table of computers that still
    // shows its mergers to a person.
    session.request(run(table({PlayerKind::Human, PlayerKind::Smart}, 5)));
    session.request(run([](Game& game) { changeToComputer(game); }));
    session.start();
    // Answered until the box the gesture came before has been answered and
    // the turn has gone on to its next question or its end.
    bool boxAnswered = false;
    for (int asked = 0; asked < 2000; ++asked) {
      const Settled settled = session.settle();
      ASSERT_NE(settled, Settled::TimedOut);
      if (settled == Settled::Idle || boxAnswered) break;
      const Question question = view.lastQuestion();
      boxAnswered = view.number && messageOf(question) != "Computer is Thinking!";
      session.answer(question.id, plainAnswer(question));
    }
    ASSERT_TRUE(view.number) << "no computer's turn asked a question";
    session.stop();
    const std::vector<Question> asked = view.questions();
    ASSERT_GT(asked.size(), view.questionsBefore);
    std::vector<std::string> after;
    for (std::size_t i = view.questionsBefore; i < asked.size(); ++i) {
      after.push_back(messageOf(asked[i]));
    }
    const auto refusal = std::find(after.begin(), after.end(), "Computer is Thinking!");
    if (c.refused) {
      EXPECT_EQ(refusal, after.begin())
          << "the refusal came after another box: " << ::testing::PrintToString(after);
    } else {
      EXPECT_EQ(refusal, after.end())
          << "refused after the box it came before: " << ::testing::PrintToString(after);
    }
    ASSERT_TRUE(view.doneOf(*view.number));
    EXPECT_FALSE(view.doneOf(*view.number)->ran);
  }
}

TEST(Session, StopEndsAWaitingQuestionAndARunningSearch) {
  {
    AnnToMove t;
    t.session.request(ask(RequestKind::EndTurn, t.stamp()));
    ASSERT_EQ(t.session.settle(), Settled::Asking);
    t.session.stop();  // returns: the question is cancelled
  }
  ScriptedView view;
  // A search that would take hours unless stopped.
  Session session(view, ExpertBudget{4000, 400, 16, 1});
  view.session = &session;
  session.request(run(table({PlayerKind::Expert, PlayerKind::Expert})));
  session.start();
  for (int wait = 0; wait < 1000 && !session.expertSearching(); ++wait) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(session.expertSearching());
  session.stop();
}

TEST(ExpertSearch, AnUnsetStopFlagChangesNoAnswer) {
  ScriptedHooks hooks;
  Game game(hooks);
  table({PlayerKind::Expert, PlayerKind::Smart, PlayerKind::Smart}, 5)(game);
  const GameState& s = game.state;
  std::atomic<bool> stop{false};
  ExpertBudget watched;
  watched.stop = &stop;
  for (const std::uint64_t seed : {1ULL, 2ULL, 3ULL}) {
    EXPECT_EQ(searchMove(s, s.currentPlayer, seed, defaultExpertBudget()),
              searchMove(s, s.currentPlayer, seed, watched));
  }
}

}  // namespace
}  // namespace ardovance
