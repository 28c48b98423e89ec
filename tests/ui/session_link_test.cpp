// The window's link to the session: what the session sends on its thread
// arrives on the window's, in order, by the event loop or by settle(), which
// waits without one.
#include "ui/session_link.h"

#include <QApplication>
#include <QThread>
#include <QtTest>

#include "engine/new_game.h"

namespace ardovance::ui::testing {

namespace {

std::function<void(Game&)> smartTable(std::uint64_t seed) {
  return [seed](Game& game) {
    game.random.seed(seed);
    game.state.options.blanksOn = false;
    game.state.roster = Roster{};
    game.state.roster[1] = {PlayerKind::Smart, "Cpu1"};
    game.state.roster[2] = {PlayerKind::Smart, "Cpu2"};
    newGame(game);
  };
}

Request runOnSession(std::function<void(Game&)> work) {
  Request request;
  request.kind = RequestKind::Run;
  request.run = std::move(work);
  return request;
}

}  // namespace

class SessionLinkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every call reaches the window's thread; questions answered there later
  // let the game go on to its end, at a real pace as at once.
  void everythingArrivesOnTheWindowsThreadInOrder() {
    for (const int pauseMs : {0, 20}) {
      SessionLink link;
      link.session().setComputerPause(std::chrono::milliseconds(pauseMs));
      std::vector<std::uint64_t> numbers;
      bool offThread = false;
      std::optional<Question> open;
      GameState last;
      link.onChanged = [&](const Snapshot& snapshot) {
        offThread = offThread || QThread::currentThread() != qApp->thread();
        numbers.push_back(snapshot.number);
        last = *snapshot.state;
      };
      link.onAsk = [&](const Question& question) {
        offThread = offThread || QThread::currentThread() != qApp->thread();
        open = question;
      };
      link.request(runOnSession(smartTable(5)));
      link.start();
      // Answered from the event loop, one question at a time.
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            if (open) link.answer(std::exchange(open, std::nullopt)->id, {});
            return last.noGame && last.turnsPlayed > 0;
          }(),
          60000);
      QVERIFY(!offThread);
      QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
      QCOMPARE(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    }
  }

  // settle() runs the game to its end without an event loop when each
  // question is answered as it arrives, and stops at one left open.
  void settleWaitsWithoutAnEventLoop() {
    SessionLink link;
    GameState last;
    int asked = 0;
    bool answerAtOnce = false;
    link.onChanged = [&](const Snapshot& snapshot) { last = *snapshot.state; };
    link.onAsk = [&](const Question& question) {
      ++asked;
      if (answerAtOnce) link.answer(question.id, {});
    };
    link.request(runOnSession(smartTable(9)));
    link.start();
    const Session::Settled first = link.settle();
    QCOMPARE(first, Session::Settled::Asking);  // the first merger's box, or the game's end
    QCOMPARE(asked, 1);
    answerAtOnce = true;
    link.answer(link.session().asking(), {});
    QCOMPARE(link.settle(), Session::Settled::Idle);
    QVERIFY(last.noGame);
    QVERIFY(last.turnsPlayed > 0);
  }

  // The session sends its first copy of the game from its own thread as it
  // starts: a settle right after the start has it shown, or a gesture made
  // next would be stamped with a game the session never had and dropped.
  void settleRightAfterTheStartShowsTheFirstCopy() {
    for (int round = 0; round < 200; ++round) {
      SessionLink link;
      int copies = 0;
      link.onChanged = [&](const Snapshot&) { ++copies; };
      link.start();
      QCOMPARE(link.settle(), Session::Settled::Idle);
      QCOMPARE(copies, 1);
    }
  }
};

}  // namespace ardovance::ui::testing

QTEST_MAIN(ardovance::ui::testing::SessionLinkTest)
#include "session_link_test.moc"
