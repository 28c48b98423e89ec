/*
 * Plays one seat of a remote table over a WebSocket until the game ends, the script runs out or
 * something fails. Guest::run reads one message at a time: take() folds it into the guest's state
 * and answers questions, then act() decides whether a request is due. Only one request is in
 * flight at a time, and its outcome must come back before the next is chosen. Script actions go
 * first, and a computer player, if one was asked for, takes over when they have run. Computer
 * decisions are made on a local guess of the full game, built from the seat's view, and are then
 * sent as ordinary requests. Methods that return false have set m_status first, and run() hands
 * that on as the exit status.
 */
#include "join.h"

#include <chrono>
#include <deque>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "arguments.h"
#include "cli_hooks.h"
#include "computer/chit_placement.h"
#include "computer/determinize.h"
#include "computer/expert_player.h"
#include "computer/trade_plans.h"
#include "engine/mergers.h"
#include "engine/money.h"
#include "engine/placement.h"
#include "engine/prices.h"
#include "engine/turns.h"
#include "server/guest_side.h"
#include "state_report.h"
#include "ws_client.h"

namespace ardovance::cli {

namespace {

using server::GuestRequest;
using server::GuestRequestKind;
using server::GuestSide;
using Json = nlohmann::ordered_json;

// The seat's view made playable for a computer that decides on it: the
// squares the seat cannot tell apart are open, and what it cannot see is
// dealt at random, as an Expert's search deals it.
GameState playable(const GameState& view, int seat, std::uint64_t seed) {
  GameState s = view;
  Chit played{'A', 1, false, false};
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      s.pool.squareStatus[c][r] = s.code(c, r) == emptySquare ? squareOpen : squarePlayed;
      if (s.code(c, r) != emptySquare)
        played = {static_cast<char>('A' + c), static_cast<std::int16_t>(r + 1), false, false};
    }
  }
  // A slot out of the hand names a square in the rules' games, one already
  // played; the view leaves it empty.
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
      Chit& chit = s.players[p].hand[slot];
      // A blank chit counts as named although it has no square. Any other must lie on this game's
      // board, since the search would use its column and row.
      const bool named = chit.isBlank() ||
                         (chit.number >= 1 && chit.column() >= 0 &&
                          chit.column() < s.options.columnCount && chit.row() < s.options.rowCount);
      // A held-back chit a server did not name is left out of the hand.
      if ((!chit.inHand && !chit.blocked) || !named) chit = played;
    }
  }
  // The hands are marked full before the deal, because a view need not say which slots the others
  // hold. The seat's own hand is skipped and keeps what it really has.
  for (int p = 1; p <= s.playerCount; ++p) {
    if (p == seat) continue;
    // Every other player holds a full hand, to be dealt below.
    for (int slot = 1; slot <= s.options.chitsPerHand; ++slot)
      s.players[p].hand[slot].inHand = true;
  }
  // The deal draws from its own source, seeded by the caller, so the same view and seed lead to
  // the same guess.
  Random random;
  random.seed(seed);
  redealUnseen(s, seat, random);
  return s;
}

// Gives every decision of one seat in one turn the same seed, and other turns or seats another.
// The seat fills the low bits, the turn count starts at bit 8 and the game's serial at bit 40:
// turn 3 and seat 2 contribute 768 and 2. Seats below 256 therefore never run into the turn count.
std::uint64_t decisionSeed(const GameState& s, int seat) {
  return (static_cast<std::uint64_t>(s.gameSerial) << 40) ^
         (static_cast<std::uint64_t>(s.turnsPlayed) << 8) ^ static_cast<std::uint64_t>(seat) ^
         0x9E3779B97F4A7C15ULL;
}

// The lines come in seat order, not sorted by rank; the rank is a field of each line. Both the
// players and the ranks are indexed from 1.
std::vector<GameOverLine> rankingOf(const GameState& s) {
  const std::vector<int> ranks = rankPlayers(s);
  std::vector<GameOverLine> lines;
  for (int p = 1; p <= s.playerCount; ++p) {
    lines.push_back({s.players[p].name, ranks[p], shownMoney(wealth(s, p), cashWidth)});
  }
  return lines;
}

// A request as run's action that does the same.
std::string stepText(const GuestRequest& r) {
  switch (r.kind) {
    case GuestRequestKind::Place:
      return "place " + std::to_string(r.slot) + (r.square.empty() ? "" : " " + r.square);
    case GuestRequestKind::Discard:
      return "discard " + std::to_string(r.slot);
    case GuestRequestKind::Trade:
      // The sign of the count carries the direction: company 2 with count -3 reads "sell 2 3", and
      // with count 3 "buy 2 3".
      return (r.count > 0 ? "buy " : "sell ") + std::to_string(r.company) + " " +
             std::to_string(r.count > 0 ? r.count : -r.count);
    case GuestRequestKind::SellAll:
      return "sellall";
    case GuestRequestKind::EndTurn:
      return "end";
    case GuestRequestKind::Undo:
      return "undo";
    case GuestRequestKind::Redo:
      return "redo";
  }
  // Any kind not listed above would read as an end; the line also gives the function a value on
  // every path.
  return "end";
}

// One connection and the seat played on it. It keeps references to the setup and the streams, so
// these must outlive it, and it is meant for a single run().
class Guest {
 public:
  Guest(const JoinSetup& setup, std::ostream& out, std::ostream& err)
      : m_setup(setup), m_out(out), m_err(err) {}

  int run();

 private:
  // The plan of one of this seat's turns.
  struct TurnPlan {
    // Compared with the stamp of the latest view; when they differ, the plan belongs to another
    // turn and is thrown away.
    TurnStamp turn;
    // Slots already sent as a placement this turn. They are noted before the outcome is known, so
    // a refused slot is not offered again.
    std::set<int> triedPlace;
    std::set<int> triedDiscard;
    // Set only by an Expert's placement search. The later answers about founding and shares, and
    // the trade plan, are taken from it so that they fit the placement.
    std::optional<ExpertMove> move;
    // Keeps the trades from being planned a second time once the queue has run empty.
    bool tradesPlanned = false;
    std::deque<TradeRequest> trades;
    // Raised with each end that is sent, before its outcome is known, and used to stop a loop of
    // refusals.
    int endsRefused = 0;
    // The end was asked for: the done comes when it is queued, and states
    // of the turn may follow before it runs.
    bool ended = false;
  };

  // Reports and closes the line but does not set m_status. Callers that return a bool must store
  // the result there themselves, while run() returns it directly.
  int fail(int status, const std::string& why) {
    m_err << "ardovance-cli: join: " << printable(why) << '\n';
    m_ws.close(1000, "leaving");
    return status;
  }
  bool send(const server::Json& message);
  bool request(GuestRequestKind kind, int slot = 0, std::string square = {}, int company = 0,
               std::int32_t count = 0);
  bool myTurn() const;
  // Null until a first state has arrived. Callers either test it or come after myTurn(), which
  // makes the same test.
  const GameState* view() const {
    return m_side.last() ? m_side.last()->snapshot.state.get() : nullptr;
  }
  int seat() const { return m_seat; }

  // What happens next; false when the tool is to stop (m_status says how).
  bool take(const server::ServerMessage& message);
  bool act();
  bool actScript();
  bool actComputer();
  bool answer(const Question& question);
  std::optional<Answer> computerAnswer(const Question& question);
  // The computer's placement on the seat's view: place or discard which slot.
  std::optional<GuestRequest> decidePlacement(TurnPlan& plan);
  int finish();

  const JoinSetup& m_setup;
  std::ostream& m_out;
  std::ostream& m_err;
  WsClient m_ws;
  GuestSide m_side;
  // Zero until the server's welcome; act() does nothing before that.
  int m_seat = 0;
  std::string m_table;
  std::string m_name;
  std::string m_token;
  // The id of the request whose outcome is awaited. While it is set, neither the script nor the
  // computer sends another.
  std::optional<std::int64_t> m_inFlight;
  std::int64_t m_nextId = 0;
  bool m_lastSucceeded = true;
  std::string m_lastReason;
  std::optional<std::vector<GameOverLine>> m_ranking;
  // Tells a finished game from a table whose game has not begun, as both show a state without a
  // game.
  bool m_sawPlay = false;
  bool m_over = false;
  // The exit status, set before any step returns false; run() reads it without a further test.
  std::optional<int> m_status;

  std::size_t m_next = 0;                // the script's next action
  std::optional<std::size_t> m_running;  // the action whose request is in flight
  std::optional<TurnStamp> m_endedTurn;  // the turn an `end` of the script ended
  // Answers the script has queued, each used once and in the order given.
  std::deque<int> m_founds;
  std::deque<ShareOption> m_options;
  TurnPlan m_plan;
  std::deque<std::chrono::steady_clock::time_point> m_sent;  // the last 100 sends
  // What ran, as run's actions: the steps by turn, the answers by question.
  std::int32_t m_inFlightTurn = 0;
  // Moved into m_steps only if the outcome says the request succeeded, so the report lists what
  // really happened.
  std::string m_inFlightStep;
  std::vector<std::pair<std::int32_t, std::string>> m_steps;
  std::vector<std::pair<std::uint64_t, std::string>> m_answered;
  std::vector<std::string> m_log;
  int m_requests = 0;
  int m_refusals = 0;
  int m_answers = 0;
};

bool Guest::send(const server::Json& message) {
  // The server closes a line that sends more than 200 messages in a second;
  // a computer against computers would, so it keeps to half that.
  const auto now = std::chrono::steady_clock::now();
  // The queue holds the times of the last 100 sends. If the oldest was 0.3 s ago, the guest sleeps
  // 0.7 s, so no more than 100 messages leave within a second.
  if (m_sent.size() == 100) {
    const auto wait = m_sent.front() + std::chrono::seconds(1) - now;
    if (wait > std::chrono::steady_clock::duration::zero()) std::this_thread::sleep_for(wait);
    m_sent.pop_front();
  }
  // The clock is read again because the sleep may have moved it on; the earlier reading would make
  // the window look older than it is.
  m_sent.push_back(std::chrono::steady_clock::now());
  std::string error;
  if (m_ws.sendText(server::dump(message), error)) return true;
  m_status = fail(exitLineLost, "the line dropped: " + error);
  return false;
}

bool Guest::request(GuestRequestKind kind, int slot, std::string square, int company,
                    std::int32_t count) {
  // The request carries the stamp of the turn it was decided in, as the guest's side knows it,
  // along with an id used once on this line.
  GuestRequest r;
  r.id = m_nextId++;
  r.kind = kind;
  r.turn = m_side.turn();
  r.slot = slot;
  r.square = std::move(square);
  r.company = company;
  r.count = count;
  // What the outcome will be matched with is recorded before the send, so it is in place whenever
  // the reply is read.
  m_inFlight = r.id;
  m_inFlightTurn = r.turn.turnsPlayed;
  m_inFlightStep = stepText(r);
  ++m_requests;
  return send(server::requestMessage(r));
}

bool Guest::myTurn() const {
  const auto& last = m_side.last();
  if (!last) return false;
  const GameState& s = *last->snapshot.state;
  // The seat must be a person's in the server's eyes: even a guest played by --as sends requests
  // as a person would. While the server is moving a computer, nothing may be asked.
  return !s.noGame && s.currentPlayer == m_seat && !s.current().isComputer &&
         !last->snapshot.computerMoving;
}

// Connects, says hello and then loops over messages. Each pass waits at most half a second, so the
// checks for a silent line run even when nothing arrives.
int Guest::run() {
  std::string error;
  if (!m_ws.connect(m_setup.url, m_setup.connectSeconds * 1000, error)) {
    return fail(exitLineLost, m_setup.url + ": " + error);
  }
  if (!send(m_setup.token.empty() ? server::helloWithCode(m_setup.code)
                                  : server::helloWithToken(m_setup.token))) {
    return *m_status;
  }
  // A quiet line is pinged; a ping unanswered as long again is a dropped line.
  bool pinged = false;
  auto pingedAt = std::chrono::steady_clock::now();
  const auto limit = std::chrono::seconds(m_setup.quietSeconds);
  for (;;) {
    std::string text;
    const WsClient::Got got = m_ws.receive(text, 500);
    if (got == WsClient::Got::Closed || got == WsClient::Got::Failed) {
      if (m_over) return finish();
      return fail(exitLineLost, (got == WsClient::Got::Closed ? "the server closed the line ("
                                                              : "the line dropped (") +
                                    text + ")");
    }
    const auto now = std::chrono::steady_clock::now();
    const auto quiet = std::chrono::milliseconds(m_ws.msSinceHeard());
    // The present time less the quiet time is when the server was last heard. Pinged at second 20,
    // quiet for 4 seconds at second 25: last heard at 21, after the ping, so the ping counts as
    // answered.
    if (pinged && now - quiet > pingedAt) pinged = false;  // heard since
    if (got == WsClient::Got::TimedOut) {
      // Before the welcome the guest does not ping; a hello left unanswered for the whole limit
      // ends the run.
      if (m_seat == 0 && quiet > limit) {
        return fail(exitLineLost, "the server did not answer the hello");
      }
      if (pinged && now - pingedAt > limit) {
        return fail(exitLineLost, "the line dropped: the server fell silent");
      }
      // With a limit of 20 seconds, the ping goes out after 20 seconds of silence and the line is
      // given up about 20 seconds after that.
      if (quiet > limit && !pinged) {
        if (!m_ws.ping(error)) return fail(exitLineLost, "the line dropped: " + error);
        pinged = true;
        pingedAt = now;
      }
      continue;
    }
    auto read = m_side.read(text);
    if (const std::string* why = std::get_if<std::string>(&read)) {
      return fail(exitLineLost, "the server sent what this guest cannot read (" + *why + ")");
    }
    // The order matters: the message must be taken before the end is tested, and act() must not
    // send requests for a game that has just ended.
    if (!take(std::get<server::ServerMessage>(read))) return *m_status;
    if (m_over) return finish();
    if (!act()) return *m_status;
  }
}

// Returns true to go on, also for messages that need nothing, and false once m_status is set.
bool Guest::take(const server::ServerMessage& message) {
  if (const auto* welcome = std::get_if<server::Welcome>(&message)) {
    m_seat = welcome->seat;
    m_table = welcome->table;
    m_name = welcome->name;
    m_token = welcome->token;
    // With --json the seat and token wait for finish(), so that the output stays one document.
    // Otherwise they are flushed at once, and the token is known even if the run breaks off later.
    if (!m_setup.json) {
      m_out << printable("seat: " + std::to_string(m_seat) + " " + m_name + " at table " + m_table)
            << '\n';
      if (!m_token.empty()) m_out << printable("token: " + m_token) << '\n';
      m_out << std::flush;
    }
    return true;
  }
  if (const auto* refused = std::get_if<server::Refused>(&message)) {
    m_status = fail(exitRefused, "refused: " + refused->reason);
    return false;
  }
  if (const auto* closing = std::get_if<server::Closing>(&message)) {
    // Once the game is over, a closing line is expected and is no failure.
    if (m_over) return true;
    m_status = fail(exitLineLost, "the server closes the line: " + closing->reason);
    return false;
  }
  if (const auto* state = std::get_if<server::SeatState>(&message)) {
    const GameState& s = *state->snapshot.state;
    for (const PlayedTurn& turn : state->snapshot.turns) {
      if (!m_setup.log) continue;
      if (m_setup.json) {
        m_log.push_back(turn.line);
      } else {
        m_out << printable(turn.line) << '\n' << std::flush;
      }
    }
    if (!s.noGame) m_sawPlay = true;
    // A table come back to after its end: the ranking is the final state's.
    if (s.noGame && (m_sawPlay || s.turnsPlayed > 0)) {
      if (!m_ranking) m_ranking = rankingOf(s);
      m_over = true;
    }
    return true;
  }
  if (const auto* notice = std::get_if<server::Notice>(&message)) {
    if (const auto* over = std::get_if<ShowGameOver>(&notice->question.payload)) {
      m_ranking = over->lines;
      m_over = true;
    }
    return true;
  }
  if (const auto* asked = std::get_if<server::Asked>(&message)) return answer(asked->question);
  if (const auto* outcome = std::get_if<server::Outcome>(&message)) {
    // A question number other than 0 marks the outcome of an answer; 0 marks that of a request.
    if (outcome->question != 0) {
      // A computer's answer may come after the question was answered for
      // the seat; a script's answer that is refused is the script's fault.
      if (m_setup.as) return true;
      m_status = fail(exitRefused, "the server refused an answer: " + outcome->reason);
      return false;
    }
    // An outcome that does not match the awaited id changes nothing.
    if (!m_inFlight || outcome->id != *m_inFlight) return true;
    m_inFlight.reset();
    // Success takes all three: not rejected, run, and allowed by the rules. A request that ran but
    // was turned down by the rules counts as refused.
    m_lastSucceeded = !outcome->rejected && outcome->ran && outcome->success;
    m_lastReason = outcome->reason.empty()
                       ? (outcome->rejected ? "rejected" : "refused by the rules")
                       : outcome->reason;
    if (!m_lastSucceeded) ++m_refusals;
    if (m_lastSucceeded) m_steps.push_back({m_inFlightTurn, m_inFlightStep});
    // A refused script action ends the tool, as the actions after it were written for a different
    // position. A refused computer request only leaves its mark, and act() tries something else.
    if (m_running) {
      const std::size_t i = *m_running;
      m_running.reset();
      if (!m_lastSucceeded) {
        m_status = fail(exitRefused, "action " + std::to_string(i + 1) + " '" +
                                         m_setup.actions[i].text + "': " + m_lastReason);
        return false;
      }
    }
    return true;
  }
  return true;  // a beep: the refusal comes with its request's outcome
}

// Queued script answers come first. The computer answers only when the script has no action left,
// and a question nobody can answer ends the run rather than leaving the server waiting.
bool Guest::answer(const Question& question) {
  std::optional<Answer> given;
  if (std::holds_alternative<AskCompany>(question.payload) && !m_founds.empty()) {
    given = m_founds.front();
    m_founds.pop_front();
  } else if (std::holds_alternative<AskShareOption>(question.payload) && !m_options.empty()) {
    given = m_options.front();
    m_options.pop_front();
  } else if (m_setup.as && m_next >= m_setup.actions.size()) {
    given = computerAnswer(question);
  } else if (const auto* box = std::get_if<ShowMessage>(&question.payload)) {
    (void)box;
    given = false;  // a Yes/No box of the menus: the cautious No
  }
  if (!given) {
    m_status = fail(exitRefused, "a question came that the script does not answer");
    return false;
  }
  auto message = server::answerMessage(question, *given);
  if (const std::string* why = std::get_if<std::string>(&message)) {
    m_status = fail(exitRefused, *why);
    return false;
  }
  ++m_answers;
  // Only founding and share answers have an action to be written as. A No to a box is counted in
  // m_answers but gets no line of its own, so the two totals can differ.
  if (const int* company = std::get_if<int>(&*given)) {
    m_answered.push_back({question.id, "found " + std::to_string(*company)});
  } else if (const ShareOption* option = std::get_if<ShareOption>(&*given)) {
    m_answered.push_back(
        {question.id, std::string("option ") + (*option == ShareOption::Sell    ? "sell"
                                                : *option == ShareOption::Trade ? "trade"
                                                                                : "keep")});
  }
  return send(std::get<server::Json>(message));
}

std::optional<Answer> Guest::computerAnswer(const Question& question) {
  const GameState& view = *question.state;
  const bool expert = m_setup.as->kind == PlayerKind::Expert;
  // The planned move may speak for the seat only in the turn it was planned for and while that
  // turn is still this seat's.
  const bool ownMove = m_plan.move && m_plan.turn == turnStamp(view) && myTurn();
  if (std::holds_alternative<AskCompany>(question.payload)) {
    const auto& companies = std::get<AskCompany>(question.payload).companies;
    // The planned company is used only if the question's own list still shows it as not open.
    if (expert && ownMove && isCompany(m_plan.move->foundCompany) &&
        !companies[m_plan.move->foundCompany].open()) {
      return m_plan.move->foundCompany;
    }
    // The question's list of companies replaces the view's, so the choice is made among the
    // companies as the question gives them.
    GameState s = view;
    s.companies = companies;
    return chooseFoundingCompany(s);
  }
  if (const auto* option = std::get_if<AskShareOption>(&question.payload)) {
    if (!expert) return tradeWorthwhile(view, option->defunct, option->survivor);
    if (ownMove && m_plan.move->shareOptionGiven) return m_plan.move->shareOption;
    const std::uint64_t seed = decisionSeed(view, m_seat);
    // The view hides hands, so the search runs on a dealt guess; it is needed for mergers in
    // others' turns, or when the plan holds no share option.
    return searchShareOption(playable(view, m_seat, seed), m_seat, option->defunct,
                             option->survivor, seed, m_setup.budget);
  }
  return Answer(false);
}

// Lets the computer move on a trial copy, then compares hand and board before and after to learn
// which slot it used and how. Without a usable result it falls back to any slot not yet tried, and
// with none left it returns nothing.
std::optional<GuestRequest> Guest::decidePlacement(TurnPlan& plan) {
  const GameState& view = *this->view();
  const std::uint64_t seed = decisionSeed(view, m_seat);
  NullHooks hooks;
  // A game is too large for the stack the search needs besides it.
  const auto made = std::make_unique<Game>(hooks, playable(view, m_seat, seed));
  Game& game = *made;
  game.checkedEachStep = false;  // a dealt guess, not a game the rules reached
  game.random.seed(seed);
  Player& me = game.state.players[m_seat];
  // In the view this seat is a person's, so the trial's copy is made a computer of the wanted kind
  // before it is asked to move.
  me.kind = m_setup.as->kind;
  me.expertLevel = m_setup.as->expertLevel;
  me.isComputer = true;
  if (me.kind == PlayerKind::Expert) {
    plan.move = searchMove(game.state, m_seat, seed, m_setup.budget);
    applyExpertMove(game, *plan.move);
  } else {
    placeComputerChit(game);
  }
  for (int slot = 1; slot <= view.options.chitsPerHand; ++slot) {
    const Chit& before = view.players[m_seat].hand[slot];
    const Chit& after = game.state.players[m_seat].hand[slot];
    // The trial scores every chit; what moved is the one played.
    const bool same = after.letter == before.letter && after.number == before.number &&
                      after.inHand == before.inHand && after.blocked == before.blocked;
    // Skips slots that held nothing before and slots the trial left alone.
    if (!(before.inHand || before.blocked) || same) continue;
    GuestRequest r;
    r.slot = slot;
    // A square that was empty and is now filled means the chit was placed. The square is named
    // only for a blank chit; any other chit already names its own.
    for (int c = 0; c < view.options.columnCount; ++c) {
      for (int row = 0; row < view.options.rowCount; ++row) {
        if (view.code(c, row) != emptySquare || game.state.code(c, row) == emptySquare) continue;
        r.kind = GuestRequestKind::Place;
        if (before.isBlank()) r.square = squareName(c, row);
      }
    }
    if (r.kind != GuestRequestKind::Place) r.kind = GuestRequestKind::Discard;
    // The two sets are separate, so a slot refused as a placement may still be discarded. If slot
    // 3 was placed and refused and the trial picks it again, the search goes on to the fallbacks
    // below.
    const std::set<int>& tried =
        r.kind == GuestRequestKind::Place ? plan.triedPlace : plan.triedDiscard;
    if (tried.count(slot) == 0) return r;
  }
  // Its choice was refused, or it had none: any chit that may go.
  for (int slot = 1; slot <= view.options.chitsPerHand; ++slot) {
    const Chit& chit = view.players[m_seat].hand[slot];
    // Blanks are left out because they would need a square chosen for them, and blocked chits
    // because they are held back; both can still go as discards below.
    if (chit.inHand && !chit.blocked && !chit.isBlank() && plan.triedPlace.count(slot) == 0) {
      GuestRequest r;
      r.kind = GuestRequestKind::Place;
      r.slot = slot;
      return r;
    }
  }
  for (int slot = 1; slot <= view.options.chitsPerHand; ++slot) {
    const Chit& chit = view.players[m_seat].hand[slot];
    if ((chit.inHand || chit.blocked) && plan.triedDiscard.count(slot) == 0) {
      GuestRequest r;
      r.kind = GuestRequestKind::Discard;
      r.slot = slot;
      return r;
    }
  }
  return std::nullopt;
}

// Sends at most one request per call and returns. The next call, after the outcome, picks up from
// the plan: placement, then trades one by one, then the end of the turn.
bool Guest::actComputer() {
  if (!myTurn() || m_inFlight) return true;
  const GameState& s = *view();
  if (m_plan.turn != turnStamp(s)) {
    m_plan = TurnPlan();
    m_plan.turn = turnStamp(s);
  }
  // An end that was accepted leaves nothing to do until the stamp changes; one that was refused
  // falls through and is tried again.
  if (m_plan.ended && m_lastSucceeded) return true;
  if (!s.placedThisTurn) {
    const std::optional<GuestRequest> placing = decidePlacement(m_plan);
    if (placing) {
      (placing->kind == GuestRequestKind::Place ? m_plan.triedPlace : m_plan.triedDiscard)
          .insert(placing->slot);
      return request(placing->kind, placing->slot, placing->square);
    }
  } else if (!m_plan.tradesPlanned) {
    m_plan.tradesPlanned = true;
    const std::uint64_t seed = decisionSeed(s, m_seat);
    const GameState ready = playable(s, m_seat, seed);
    TradePlan tradePlan = TradePlan::Smart;
    if (m_setup.as->kind == PlayerKind::Expert) {
      // The plan found with the placement is kept. A new search is needed only when the placement
      // was not the computer's, as when the script made it.
      tradePlan =
          m_plan.move ? m_plan.move->plan : searchTradePlan(ready, m_seat, seed, m_setup.budget);
    }
    for (const TradeRequest& trade : planTrades(ready, tradePlan)) m_plan.trades.push_back(trade);
  }
  if (s.placedThisTurn && !m_plan.trades.empty()) {
    // The trade leaves the queue before its outcome is known, so a refused one is skipped and not
    // repeated.
    const TradeRequest trade = m_plan.trades.front();
    m_plan.trades.pop_front();
    return request(GuestRequestKind::Trade, 0, {}, trade.company, trade.count);
  }
  // The count goes up with each end sent: six go out, with the count at 0 to 5, and the next
  // attempt gives up instead of asking for ever.
  if (m_plan.endsRefused > 5) {
    m_status = fail(exitRefused, "the server refuses every way to end this turn");
    return false;
  }
  ++m_plan.endsRefused;  // counted back to nought by the next turn's plan
  m_plan.ended = true;
  return request(GuestRequestKind::EndTurn);
}

bool Guest::actScript() {
  // Runs through the script until an action has to wait. An answer is queued when the script
  // reaches it, so one written behind a request is not ready before that request's outcome is in.
  while (m_next < m_setup.actions.size() && !m_inFlight) {
    const Action& action = m_setup.actions[m_next];
    switch (action.kind) {
      case Action::Kind::Found:
        m_founds.push_back(action.company);
        ++m_next;
        continue;
      case Action::Kind::Option:
        m_options.push_back(action.option);
        ++m_next;
        continue;
      case Action::Kind::Go:
      case Action::Kind::Computer:
        // Waits for this seat's next turn, or the game's end.
        if (!myTurn() || (m_endedTurn && *m_endedTurn == m_side.turn())) return true;
        ++m_next;
        continue;
      default:
        break;
    }
    // After an end, states of the same turn may still arrive with this seat to move; the
    // remembered stamp keeps the next action from running in a turn already given up.
    if (!myTurn() || (m_endedTurn && *m_endedTurn == m_side.turn())) return true;
    GuestRequestKind kind = GuestRequestKind::EndTurn;
    int count = 0;
    switch (action.kind) {
      case Action::Kind::Place:
        kind = GuestRequestKind::Place;
        break;
      case Action::Kind::Discard:
        kind = GuestRequestKind::Discard;
        break;
      case Action::Kind::Buy:
        kind = GuestRequestKind::Trade;
        count = action.count;
        break;
      case Action::Kind::Sell:
        kind = GuestRequestKind::Trade;
        // Sales travel as trades with a negative count: selling 3 becomes -3.
        count = -action.count;
        break;
      case Action::Kind::SellAll:
        kind = GuestRequestKind::SellAll;
        break;
      case Action::Kind::Undo:
        kind = GuestRequestKind::Undo;
        break;
      case Action::Kind::Redo:
        kind = GuestRequestKind::Redo;
        break;
      default:
        m_endedTurn = m_side.turn();
        break;
    }
    // Keeps this action's index while moving on to the next, so a refusal can name the action that
    // caused it.
    m_running = m_next++;
    std::string square = action.square;
    if (!request(kind, action.slot, square, action.company, count)) return false;
  }
  return true;
}

bool Guest::act() {
  if (m_seat == 0 || !m_side.last()) return true;
  // An action in flight still belongs to the script, so the computer or the exit waits for its
  // outcome.
  if (m_next < m_setup.actions.size() || m_running) {
    if (!actScript()) return false;
    // The script's last action may be done with nothing more to come.
    if (m_next < m_setup.actions.size() || m_running) return true;
  }
  if (m_setup.as) return actComputer();
  // The script has run: the seat is left to its grace time.
  if (!m_inFlight) {
    // Returning false stops run(), but the status is that of a normal finish: the game goes on
    // without this guest.
    m_status = finish();
    return false;
  }
  return true;
}

// Prints the report and then closes the line. It serves both a finished game and a script that ran
// out, so a ranking may be missing.
int Guest::finish() {
  const GameState* s = view();
  if (m_setup.json) {
    Json doc;
    doc["table"] = m_table;
    doc["seat"] = m_seat;
    doc["name"] = m_name;
    if (!m_token.empty()) doc["token"] = m_token;
    doc["over"] = m_over;
    if (s) doc["turns"] = s->turnsPlayed;
    // Holds one ranking if the game ended here and stays an empty array if not.
    Json results = Json::array();
    if (m_ranking) {
      Json ranking = Json::array();
      for (const GameOverLine& line : *m_ranking) {
        ranking.push_back({{"name", line.name}, {"rank", line.rank}, {"wealth", line.wealthText}});
      }
      results.push_back(ranking);
    }
    doc["gameOver"] = results;
    Json steps = Json::array();
    for (const auto& [turn, step] : m_steps) steps.push_back({{"turn", turn}, {"do", step}});
    doc["steps"] = steps;
    Json answers = Json::array();
    for (const auto& [id, step] : m_answered) answers.push_back({{"question", id}, {"do", step}});
    doc["answers"] = answers;
    if (m_setup.log) doc["log"] = m_log;
    doc["requests"] = m_requests;
    doc["refused"] = m_refusals;
    doc["answered"] = m_answers;
    // A name with bytes that are not UTF-8 would make the dump throw; they are replaced instead.
    m_out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  } else {
    if (m_ranking) {
      for (const std::string& line : gameOverLines(*m_ranking)) m_out << printable(line) << '\n';
    } else {
      m_out << "the script has run; the game goes on\n";
    }
    if (s) m_out << "turns: " << s->turnsPlayed << '\n';
  }
  m_out << std::flush;
  m_ws.close(1000, "leaving");
  return exitDone;
}

}  // namespace

int runJoin(const JoinSetup& setup, std::ostream& out, std::ostream& err) {
  Guest guest(setup, out, err);
  return guest.run();
}

}  // namespace ardovance::cli
