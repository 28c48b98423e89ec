// The guest's reading of the server's messages: a seat's state, made from a
// real game as the server makes it, reads back as that seat's view of the
// game; questions and notices read into the session's own payloads; what a
// guest writes reads back as the server reads it.
#include "server/guest_side.h"

#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"

namespace ardovance::server {
namespace {

// The whole of a state as text: its saved form and what a saved game leaves out.
std::string described(const GameState& s) {
  // Two states are compared as one string, so a failure prints both in full and shows where they
  // part.
  std::string text = savedGameText(s);
  text += "serial " + std::to_string(s.gameSerial) + " noGame " + std::to_string(s.noGame) +
          " all " + std::to_string(s.allComputers) + " pool " + std::to_string(s.pool.poolCount);
  for (int p = 1; p <= s.playerCount; ++p) {
    text += " computer" + std::to_string(s.players[p].isComputer) + " level" +
            std::to_string(static_cast<int>(s.players[p].expertLevel));
  }
  for (int c = 1; c <= companyCount; ++c) {
    text += " base" + std::to_string(s.companies[c].basePrice);
  }
  return text;
}

// Reads a message that should be a state. A gtest ASSERT cannot be used in a function that returns
// a value, so a failure is recorded and an empty SeatState returned; callers that go on to the
// game should check its pointer first.
SeatState readBack(GuestSide& side, const Json& message) {
  auto read = side.read(dump(message));
  if (const std::string* why = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << *why << " in " << dump(message);
    return {};
  }
  const SeatState* state = std::get_if<SeatState>(&std::get<ServerMessage>(read));
  if (!state) ADD_FAILURE() << "not read as a state";
  return state ? *state : SeatState{};
}

// Plays a game of computers step by step and, at each step read back, sends a doctored copy of its
// state to every seat and the spectator. What each reads must equal seatView of that same copy, so
// the message may neither lose nor add anything.
TEST(GuestSide, EverySeatsStateReadsBackAsItsViewOfTheGame) {
  struct Case {
    const char* name;
    const char* roster;
    int columns;
    int rows;
    bool blanks;
  };
  // The small board brings blanks into play; the other has the most seats and squares, so that
  // longer lists and columns are read too.
  const Case cases[] = {
      {"three on a small board with blanks", "Ann:smart,Bob:dumb,Cy:smart", 12, 12, true},
      {"six on the largest board", "A:dumb,B:smart,C:dumb,D:smart,E:dumb,F:smart", 26, 26, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<Roster> roster = cli::parseRoster(c.roster, error);
    ASSERT_TRUE(roster) << error;
    GameOptions options;
    options.columnCount = c.columns;
    options.rowCount = c.rows;
    options.blanksOn = c.blanks;
    options.hideChitsOnPlay = true;  // the seat's own view choice: not the guest's
    ScriptedHooks hooks;
    Game game(hooks);
    cli::startNewGame(game, *roster, options, 99);
    bool mergers = false;
    // Each runOne carries out one posted piece of work, which may post the next. An empty queue
    // means the game has stopped; 400 steps bound one that has not.
    for (int step = 0; step < 400 && !hooks.posted.empty(); ++step) {
#ifdef ARDOVANCE_SANITIZED
      // Every turn is played, every seventh read back: each takes long there.
      if (step % 7 != 0) {
        // Steps 0, 7, 14 up to 399 are read back, 58 at most. Seven shares no factor with 2, 3 or
        // 5, so the variations below, which hang on those remainders, still all occur.
        hooks.posted.runOne(game);
        continue;
      }
#endif
      // A copy, because the changes below would upset the game, which must go on with its own
      // computers.
      GameState shown = game.state;
      // A person and an Expert of a level sit among them, as at a table.
      shown.players[1].kind = PlayerKind::Human;
      // Kept in step with the kind above, since the state holds both and both are compared.
      shown.players[1].isComputer = false;
      shown.players[2].kind = PlayerKind::Expert;
      shown.players[2].expertLevel = ExpertLevel::Quick;
      // and a blank in a hand, however seldom the deal gives one.
      if (c.blanks) shown.players[1].hand[1] = Chit{blankLetter, blankNumber, true, false};
      // and a chit held back, as when all eight companies are open.
      if (shown.players[1].hand[2].inHand && step % 5 == 0) {
        shown.players[1].hand[2].inHand = false;
        shown.players[1].hand[2].blocked = true;
      }
      Snapshot snapshot;
      snapshot.number = static_cast<std::uint64_t>(step);
      snapshot.state = std::make_shared<GameState>(shown);
      snapshot.canUndo = step % 2 == 0;
      snapshot.computerMoving = step % 3 == 0;
      // Now and then a question waits for one seat or another.
      const int asking = step % 3 == 0 ? 0 : 1 + step % shown.playerCount;
      // Seat 0 is the spectator, who gets a view with no hand in it.
      for (int seat = 0; seat <= shown.playerCount; ++seat) {
        // A fresh reader for each message, so that nothing left from an earlier state can fill a
        // gap in this one.
        GuestSide side;
        const SeatState read = readBack(side, seatStateMessage(snapshot, seat, {}, asking));
        ASSERT_NE(read.snapshot.state, nullptr);
        // The seat's view is the measure, not the full state, which holds hands and a pool that
        // the message must not carry.
        ASSERT_EQ(described(*read.snapshot.state), described(seatView(shown, seat)))
            << "seat " << seat << " at step " << step;
        EXPECT_EQ(read.seat, seat);
        EXPECT_EQ(read.snapshot.number, snapshot.number);
        EXPECT_EQ(read.snapshot.computerMoving, snapshot.computerMoving);
        EXPECT_EQ(read.asking, asking);
        // Seat 1 is the one person in the doctored copy, so undo may be offered to that seat
        // alone, and only on its turn in a running game. A computer's seat reads false even when
        // the snapshot allows undo.
        const bool yourTurn = seat == 1 && shown.currentPlayer == 1 && !shown.noGame;
        EXPECT_EQ(read.snapshot.canUndo, yourTurn && snapshot.canUndo);
        // The reader takes its turn stamp from the state, and it must match the server's,
        // whichever seat is reading.
        EXPECT_EQ(side.turn(), turnStamp(shown));
      }
      // Set once any company is open in a state that was read back, so the check after the loop
      // proves that open companies were covered and not just an empty board.
      for (int k = 1; k <= companyCount; ++k) mergers = mergers || shown.companies[k].open();
      hooks.posted.runOne(game);
    }
    EXPECT_TRUE(mergers) << "no company was ever open";
    // Fails only if the game is over, no work is left and fewer than ten turns were played; a game
    // cut off by the step limit passes.
    EXPECT_FALSE(game.state.noGame && hooks.posted.empty() && game.state.turnsPlayed < 10)
        << "the game hardly began";
  }
}

// The view itself: what a seat may not see is gone, what it may is there.
TEST(GuestSide, ASeatsViewHoldsItsOwnHandAloneAndNoPool) {
  ScriptedHooks hooks;
  Game game(hooks);
  std::string error;
  cli::startNewGame(game, *cli::parseRoster("Ann:smart,Bob:smart", error), {}, 5);
  const GameState view = seatView(game.state, 2);
  // Slots and players count from 1, and every slot of the hand is compared, not just the first.
  for (int slot = 1; slot <= game.state.options.chitsPerHand; ++slot) {
    EXPECT_EQ(view.players[1].hand[slot], Chit{});
    EXPECT_EQ(view.players[2].hand[slot], game.state.players[2].hand[slot]);
  }
  // The number of chits left is open to all; which ones they are is not, as the loops below check.
  EXPECT_EQ(view.pool.poolCount, game.state.pool.poolCount);
  // Runs over the whole arrays and not just the squares of this board, so nothing may linger
  // outside it.
  for (int c = 0; c < maxColumns; ++c) {
    for (int r = 0; r < maxRows; ++r) {
      EXPECT_FALSE(view.pool.undrawn[c][r]);
      EXPECT_EQ(view.pool.squareStatus[c][r], 0);
    }
  }
  const GameState watcher = seatView(game.state, 0);
  for (int p = 1; p <= 2; ++p) EXPECT_EQ(watcher.players[p].hand[1], Chit{});
}

// A person's turn is told from their hand: every seat, their own too, reads
// only the computers' turns in the table's log.
TEST(GuestSide, TheLogCarriesComputerTurnsOnly) {
  ScriptedHooks hooks;
  Game game(hooks);
  std::string error;
  cli::startNewGame(game, *cli::parseRoster("Ann:human,Bob:smart", error), {}, 5);
  Snapshot snapshot;
  snapshot.state = std::make_shared<GameState>(game.state);
  PlayedTurn ann{nullptr, nullptr, nullptr, "Ann placed 3-C."};
  // This flag is what keeps the turn out of the log; Bob's turn leaves it unset and is the only
  // one to arrive.
  ann.person = true;
  snapshot.turns = {ann, PlayedTurn{nullptr, nullptr, nullptr, "Bob placed 4-D."}};
  for (int seat = 0; seat <= 2; ++seat) {
    GuestSide side;
    const SeatState read = readBack(side, seatStateMessage(snapshot, seat, {}));
    // Must stop here on a wrong size, because front on an empty list is undefined.
    ASSERT_EQ(read.snapshot.turns.size(), 1u) << "seat " << seat;
    EXPECT_EQ(read.snapshot.turns.front().line, "Bob placed 4-D.");
  }
}

// Breaks one thing at a time in a sound state message for seat 1 and expects each result to be
// refused, with a reason in place of a message.
TEST(GuestSide, MalformedStatesAreRefusedWithAReason) {
  ScriptedHooks hooks;
  Game game(hooks);
  std::string error;
  cli::startNewGame(game, *cli::parseRoster("Ann:smart,Bob:smart", error), {}, 5);
  Snapshot snapshot;
  snapshot.state = std::make_shared<GameState>(game.state);
  const Json good = seatStateMessage(snapshot, 1, {});
  // The JSON lists count from 0, so players[0] is seat 1, whose hand is really there, and
  // players[1] is seat 2, where even an empty hand is refused. With two players, 3 is the first
  // seat that cannot be asked.
  const std::vector<std::pair<const char*, std::function<void(Json&)>>> breaks = {
      {"another's hand", [](Json& m) { m["game"]["players"][1]["hand"] = Json::array(); }},
      {"a short column", [](Json& m) { m["game"]["board"][0] = "000"; }},
      {"a square of no company",
       [](Json& m) {
         std::string column = m["game"]["board"][0];
         column[0] = 'x';
         m["game"]["board"][0] = column;
       }},
      {"too many columns", [](Json& m) { m["game"]["board"].push_back("0"); }},
      {"a company past 8", [](Json& m) { m["game"]["companies"][0]["company"] = 9; }},
      {"a chit of no square", [](Json& m) { m["game"]["players"][0]["hand"][0]["chit"] = "Z99"; }},
      {"a kind unknown", [](Json& m) { m["game"]["players"][0]["kind"] = "wizard"; }},
      {"shares of seven", [](Json& m) { m["game"]["players"][0]["shares"].erase(0); }},
      {"a seat past six", [](Json& m) { m["seat"] = 7; }},
      {"no game", [](Json& m) { m.erase("game"); }},
      {"cash as text", [](Json& m) { m["game"]["players"][0]["cash"] = "lots"; }},
      {"asking a seat past the players", [](Json& m) { m["game"]["asking"] = 3; }},
      {"asking no number", [](Json& m) { m["game"]["asking"] = "Bob"; }},
  };
  for (const auto& [name, wreck] : breaks) {
    // Each break starts from its own copy, so a refusal can only come from that one change.
    Json bad = good;
    wreck(bad);
    GuestSide side;
    const auto read = side.read(dump(bad));
    EXPECT_TRUE(std::holds_alternative<std::string>(read)) << name;
    // A refused message must leave no half-read state behind as the last one.
    EXPECT_FALSE(side.last().has_value()) << name;
  }
  // One reader takes all these texts without ever having read a state, the company question at the
  // end included.
  GuestSide side;
  for (const char* text :
       {"", "[1]", "{\"type\": 3}", "{\"type\": \"unheard\"}",
        "{\"type\": \"question\", \"id\": 1, \"seat\": 1, \"kind\": \"company\"}"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(side.read(text))) << text;
  }
}

// Sends each kind of payload through questionMessage or noticeMessage and reads it with a
// GuestSide that already holds a state. Answers go the other way, through answerMessage and then
// readGuestMessage.
TEST(GuestSide, QuestionsAndNoticesReadAsTheSessionsOwn) {
  ScriptedHooks hooks;
  Game game(hooks);
  std::string error;
  cli::startNewGame(game, *cli::parseRoster("Ann:human,Bob:human", error), {}, 5);
  // A price above zero makes company 4 the one open company, so the question read back must show
  // exactly that one open.
  game.state.companies[4].price = 33.0;
  Snapshot snapshot;
  snapshot.state = std::make_shared<GameState>(game.state);
  GuestSide side;
  // Called for what it leaves in side, the state that the questions below are read after; the
  // result itself is not needed.
  readBack(side, seatStateMessage(snapshot, 2, {}));

  Question asked;
  asked.id = 17;
  asked.seat = 2;
  asked.state = snapshot.state;
  asked.payload = AskCompany{game.state.companies};
  auto read = side.read(dump(questionMessage(asked)));
  ASSERT_TRUE(std::holds_alternative<ServerMessage>(read));
  const auto* company = std::get_if<Asked>(&std::get<ServerMessage>(read));
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->question.id, 17u);
  const auto& companies = std::get<AskCompany>(company->question.payload).companies;
  for (int c = 1; c <= companyCount; ++c) EXPECT_EQ(companies[c].open(), c == 4) << c;
  // The answer reads back as the server reads a guest's.
  const auto answer = answerMessage(company->question, Answer(3));
  ASSERT_TRUE(std::holds_alternative<Json>(answer));
  const auto guest = readGuestMessage(dump(std::get<Json>(answer)));
  ASSERT_TRUE(std::holds_alternative<GuestMessage>(guest));
  const GuestAnswer& given = std::get<GuestAnswer>(std::get<GuestMessage>(guest));
  EXPECT_EQ(given.question, 17u);
  EXPECT_EQ(given.answer, (Json{{"company", 3}}));
  // A yes or no does not fit a question about a company, so answerMessage gives a reason instead
  // of a message.
  EXPECT_TRUE(std::holds_alternative<std::string>(answerMessage(company->question, Answer(true))));

  asked.payload = AskShareOption{"Bob", 4, 1};
  // Assigning to read replaces what company and companies refer to, so neither may be used from
  // here on.
  read = side.read(dump(questionMessage(asked)));
  const auto& option =
      std::get<AskShareOption>(std::get<Asked>(std::get<ServerMessage>(read)).question.payload);
  EXPECT_EQ(option.playerName, "Bob");
  EXPECT_EQ(option.defunct, 4);
  EXPECT_EQ(option.survivor, 1);
  EXPECT_EQ(std::get<Json>(answerMessage(asked, Answer(ShareOption::Keep)))["answer"],
            (Json{{"option", "keep"}}));

  Question over;
  // The leading spaces of the wealth text are part of it and must come through unchanged.
  over.payload = ShowGameOver{{{"Ann", 1, "  12.50"}, {"Bob", 2, "   3.00"}}};
  read = side.read(dump(noticeMessage(over)));
  const auto& lines =
      std::get<ShowGameOver>(std::get<Notice>(std::get<ServerMessage>(read)).question.payload)
          .lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].name, "Bob");
  EXPECT_EQ(lines[1].rank, 2);
  EXPECT_EQ(lines[1].wealthText, "   3.00");

  MergerReport report;
  report.firstCompanyName = "Cube";
  report.secondCompanyName = "Imperial";
  report.playerCount = 2;
  // Rows count from 1, like the players.
  report.rows[1] = {4, 120.5, "Ann"};
  report.rows[2] = {0, 0.0, "Bob"};
  Question merger;
  merger.payload = ShowMergerStatistics{report};
  read = side.read(dump(noticeMessage(merger)));
  const MergerReport& back = std::get<ShowMergerStatistics>(
                                 std::get<Notice>(std::get<ServerMessage>(read)).question.payload)
                                 .report;
  EXPECT_EQ(back.firstCompanyName, "Cube");
  EXPECT_EQ(back.playerCount, 2);
  // 120.5 is exact in binary, so plain equality holds.
  EXPECT_EQ(back.rows[1].bonus, 120.5);
  EXPECT_EQ(back.rows[1].name, "Ann");
}

// Writes requests and greetings as a guest does and reads them with the server's own reader, then
// checks how a window's gestures turn into requests.
TEST(GuestSide, RequestsReadBackAsTheServerReadsThem) {
  GuestRequest place;
  place.id = 7;
  place.kind = GuestRequestKind::Place;
  place.turn = {3, 11};
  place.slot = 2;
  place.square = "C7";
  GuestRequest trade;
  trade.id = 8;
  trade.kind = GuestRequestKind::Trade;
  trade.turn = {3, 11};
  trade.company = 5;
  // A negative count must keep its sign on the way.
  trade.count = -4;
  // All fields are compared for both kinds, so those a kind does not use, such as the company of a
  // placed chit, must read back at their defaults.
  for (const GuestRequest& sent : {place, trade}) {
    const auto read = readGuestMessage(dump(requestMessage(sent)));
    ASSERT_TRUE(std::holds_alternative<GuestMessage>(read));
    const GuestRequest& back = std::get<GuestRequest>(std::get<GuestMessage>(read));
    EXPECT_EQ(back.id, sent.id);
    EXPECT_EQ(back.kind, sent.kind);
    EXPECT_EQ(back.turn, sent.turn);
    EXPECT_EQ(back.slot, sent.slot);
    EXPECT_EQ(back.square, sent.square);
    EXPECT_EQ(back.company, sent.company);
    EXPECT_EQ(back.count, sent.count);
  }
  for (const Json& hello : {helloWithCode("ABCD"), helloWithToken("xyz")}) {
    const auto read = readGuestMessage(dump(hello));
    ASSERT_TRUE(std::holds_alternative<GuestMessage>(read));
    EXPECT_EQ(std::get<Hello>(std::get<GuestMessage>(read)).version, protocolVersion);
  }

  // A window's drop and double click: the chit's own square, or a blank's.
  ScriptedHooks hooks;
  Game game(hooks);
  std::string error;
  cli::startNewGame(game, *cli::parseRoster("Ann:human,Bob:human", error), {}, 5);
  // Seen from the seat of the player to move, since any other view would hold that player's hand
  // empty.
  GameState seen = seatView(game.state, game.state.currentPlayer);
  Chit& first = seen.current().hand[1];
  first = Chit{'C', 7, true, false};
  Chit& second = seen.current().hand[2];
  second = Chit{blankLetter, blankNumber, true, false};
  Request drop;
  drop.kind = RequestKind::Drop;
  drop.slot = 1;
  // Columns and rows count from 0, so column 2 and row 6 are C7, the square of the chit in slot 1.
  drop.column = 2;
  drop.row = 6;
  ASSERT_TRUE(guestRequestFor(drop, seen));
  EXPECT_EQ(guestRequestFor(drop, seen)->slot, 1);
  EXPECT_TRUE(guestRequestFor(drop, seen)->square.empty());
  // Row 5 is C6: wrong for the C7 chit, so no request is made, but a fair choice for the blank in
  // slot 2, whose request must then name the square.
  drop.row = 5;
  EXPECT_FALSE(guestRequestFor(drop, seen)) << "a chit dropped off its square";
  drop.slot = 2;
  ASSERT_TRUE(guestRequestFor(drop, seen));
  EXPECT_EQ(guestRequestFor(drop, seen)->square, "C6");
  Request click;
  click.kind = RequestKind::DoubleClick;
  // A double click gives no square of its own, which is enough for a chit that has one but not for
  // a blank.
  click.target = {true, 1, 'A', 0};
  EXPECT_EQ(guestRequestFor(click, seen)->kind, GuestRequestKind::Place);
  click.target.slot = 2;
  EXPECT_FALSE(guestRequestFor(click, seen)) << "a blank needs its square first";
  Request end;
  end.kind = RequestKind::EndTurn;
  // The stamp comes from the state the guest was looking at, which ties the request to that turn.
  EXPECT_EQ(guestRequestFor(end, seen)->turn, turnStamp(seen));
}

}  // namespace
}  // namespace ardovance::server
