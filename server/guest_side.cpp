/*
 * Translates between the server's JSON and the session's types on a guest's side, and cuts a full
 * game down to what one seat may know. GuestSide::read parses a message, picks a reader by its
 * "type" and returns a typed message or the reason it could not be read. The last good state is
 * kept in m_last: questions and notices borrow their game from it, and a question that comes
 * before any state is refused. In the other direction guestRequestFor turns a window's request
 * into a guest's, requestMessage writes that as JSON, and answerMessage does the same for an
 * answer.
 */
#include "guest_side.h"

#include <limits>

#include "cli/arguments.h"
#include "engine/game.h"

namespace ardovance::server {

namespace {

// Thrown by the field helpers and readers below and caught in GuestSide::read, which returns `why`
// as its result. The readers can therefore use each value at once, with no error to pass back up.
struct Unreadable {
  std::string why;
};

// The reference points into the document, so it holds only as long as that does; read keeps the
// document for its whole run. A value that is not an object has no fields to find, so it is
// reported as missing the name.
const Json& field(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) throw Unreadable{std::string("\"") + name + "\" is missing"};
  return *it;
}

// Both bounds are allowed values. A number written with a point, such as 3.0, is parsed as a real
// and refused as not whole.
std::int64_t integer(const Json& object, const char* name, std::int64_t low, std::int64_t high) {
  const Json& value = field(object, name);
  if (!value.is_number_integer()) {
    throw Unreadable{std::string("\"") + name + "\" is not a whole number"};
  }
  const std::int64_t n =
      value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
          ? high + 1
          : value.get<std::int64_t>();
  if (n < low || n > high) throw Unreadable{std::string("\"") + name + "\" is out of range"};
  return n;
}

// Takes whole numbers as well as reals, so a price of 300 need not be written 300.0.
double number(const Json& object, const char* name) {
  const Json& value = field(object, name);
  if (!value.is_number()) throw Unreadable{std::string("\"") + name + "\" is not a number"};
  return value.get<double>();
}

bool flag(const Json& object, const char* name) {
  const Json& value = field(object, name);
  if (!value.is_boolean()) throw Unreadable{std::string("\"") + name + "\" is not true or false"};
  return value.get<bool>();
}

std::string text(const Json& object, const char* name) {
  const Json& value = field(object, name);
  if (!value.is_string()) throw Unreadable{std::string("\"") + name + "\" is not a string"};
  return value.get<std::string>();
}

// For fields the guest can do without: a missing one and one of another type both give an empty
// string, and nothing is thrown.
std::string textOr(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& array(const Json& object, const char* name) {
  const Json& value = field(object, name);
  if (!value.is_array()) throw Unreadable{std::string("\"") + name + "\" is not a list"};
  return value;
}

// "C7" or "blank", as chitName writes them.
Chit chitNamed(const std::string& name) {
  Chit chit;
  if (name == "blank") {
    chit.letter = blankLetter;
    chit.number = blankNumber;
    return chit;
  }
  int row = 0;
  // One or two digits, the first not 0: "C7" gives row 7 and "C12" gives 1 * 10 + 2 = 12, while
  // "C" and "C07" are refused.
  const bool digits = name.size() >= 2 && name.size() <= 3 && name[1] >= '1' && name[1] <= '9';
  for (std::size_t i = 1; digits && i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') throw Unreadable{"a chit is not a square"};
    row = row * 10 + (name[i] - '0');
  }
  if (!digits || name[0] < 'A' || name[0] >= 'A' + maxColumns || row > maxRows) {
    throw Unreadable{"a chit is not a square"};
  }
  chit.letter = name[0];
  chit.number = static_cast<std::int16_t>(row);
  return chit;
}

// Slots carry their own number, so they may come in any order and a slot left out stays as Hand's
// default. The bound on "slot" keeps the index within the hand, since optionsOf has already held
// chitsPerHand to maxChitsPerHand.
Hand handOf(const Json& slots, int chitsPerHand) {
  Hand hand{};
  for (const Json& slot : slots) {
    if (!slot.is_object()) throw Unreadable{"a hand's slot is not an object"};
    const int n = static_cast<int>(integer(slot, "slot", 1, chitsPerHand));
    Chit chit;
    const bool inHand = flag(slot, "inHand");
    const bool blocked = flag(slot, "blocked");
    // A chit held back for this turn is still the seat's own to see.
    if (inHand || (blocked && slot.contains("chit") && !slot.at("chit").is_null())) {
      chit = chitNamed(text(slot, "chit"));
    }
    chit.inHand = inHand;
    chit.blocked = blocked;
    hand[n] = chit;
  }
  return hand;
}

// The limits on chits, columns and rows matter beyond this function: the loops over the board and
// the hands run to these values and index fixed-size tables with them.
GameOptions optionsOf(const Json& o) {
  GameOptions options;
  options.chitsPerHand = static_cast<std::int32_t>(integer(o, "chits", 1, maxChitsPerHand));
  options.columnCount = static_cast<std::int32_t>(integer(o, "columns", 1, maxColumns));
  options.rowCount = static_cast<std::int32_t>(integer(o, "rows", 1, maxRows));
  options.startingCash =
      static_cast<std::int32_t>(integer(o, "cash", 0, std::numeric_limits<std::int32_t>::max()));
  options.shareLimitOn = flag(o, "shareLimitOn");
  options.shareLimit = static_cast<std::int32_t>(
      integer(o, "shareLimit", 0, std::numeric_limits<std::int32_t>::max()));
  options.blanksOn = flag(o, "blanks");
  options.payDividends = flag(o, "dividends");
  return options;
}

// The roster as the players sit: what a guest knows of it.
void seatRoster(GameState& s) {
  // Starts from the default roster, so a line past the last player changes only its kind and keeps
  // the rest of its default entry.
  s.roster = defaultRoster();
  for (int line = 1; line <= maxPlayers; ++line) {
    if (line > s.playerCount) {
      s.roster[line].kind = PlayerKind::None;
      continue;
    }
    const Player& player = s.players[line];
    s.roster[line] = {player.kind, player.name, player.expertLevel};
  }
}

// Builds a whole game from one "state" message. Order counts here: the options size the board and
// the hands, and the player count bounds the seats, the current player and the roster. Nothing
// outside is touched until it returns, so a throw halfway leaves the guest's earlier state as it
// was.
SeatState readState(const Json& doc) {
  SeatState seen;
  // Players are numbered from 1, so seat 0 matches none of them, and a message for it may hold no
  // hand.
  seen.seat = static_cast<int>(integer(doc, "seat", 0, maxPlayers));
  const Json& game = field(doc, "game");
  if (!game.is_object()) throw Unreadable{"\"game\" is not an object"};
  auto state = std::make_shared<GameState>();
  GameState& s = *state;
  s.options = optionsOf(field(game, "options"));
  s.gameSerial = static_cast<std::uint32_t>(
      integer(game, "game", 0, std::numeric_limits<std::uint32_t>::max()));
  s.turnsPlayed =
      static_cast<std::int32_t>(integer(game, "turn", 0, std::numeric_limits<std::int32_t>::max()));
  s.noGame = !flag(game, "inPlay");
  s.placedThisTurn = flag(game, "placed");
  s.pool.poolCount = static_cast<std::int32_t>(integer(game, "poolCount", 0, maxColumns * maxRows));
  s.turnsSincePoolEmpty = static_cast<std::int32_t>(
      integer(game, "turnsSincePoolEmpty", 0, std::numeric_limits<std::int32_t>::max()));

  // One string for each column and one character for each row, counted from 0: a '3' at index 1 of
  // the first string puts 3 in s.board[0][1]. Both lengths are checked against the options before
  // any character is read.
  const Json& board = array(game, "board");
  if (static_cast<int>(board.size()) != s.options.columnCount) {
    throw Unreadable{"the board has not as many columns as its options say"};
  }
  for (int c = 0; c < s.options.columnCount; ++c) {
    if (!board[c].is_string()) throw Unreadable{"a column of the board is not a string"};
    const std::string& column = board[c].get_ref<const std::string&>();
    if (static_cast<int>(column.size()) != s.options.rowCount) {
      throw Unreadable{"a column of the board has not as many rows as its options say"};
    }
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (column[r] < '0' || column[r] > '0' + unincorporated) {
        throw Unreadable{"a square of the board is no company"};
      }
      s.board[c][r].company = static_cast<std::uint8_t>(column[r] - '0');
    }
  }

  // Each entry names its company, so order does not matter, and a company left out keeps the
  // default price and dividend.
  for (const Json& company : array(game, "companies")) {
    if (!company.is_object()) throw Unreadable{"a company is not an object"};
    const int c = static_cast<int>(integer(company, "company", 1, companyCount));
    s.companies[c].price = number(company, "price");
    s.companies[c].dividend = number(company, "dividend");
  }

  const Json& players = array(game, "players");
  if (players.size() > maxPlayers) throw Unreadable{"more players than a game holds"};
  // Set before the loop, because each line's "seat" is checked against it. The size test above
  // keeps it within the players' table.
  s.playerCount = static_cast<std::int32_t>(players.size());
  // False for an empty list, so that a game without players does not count as one played by
  // computers alone.
  bool everyComputer = !players.empty();
  for (const Json& line : players) {
    if (!line.is_object()) throw Unreadable{"a player is not an object"};
    const int p = static_cast<int>(integer(line, "seat", 1, s.playerCount));
    Player& player = s.players[p];
    player.name = text(line, "name");
    const std::string kind = text(line, "kind");
    if (kind == "person") {
      player.kind = PlayerKind::Human;
    } else {
      // Computer kinds are read by the same parser as the command line's. The second test refuses
      // a kind that parses but is no computer, which leaves "person" as the one word for a human
      // player.
      const std::optional<RosterLine> named = cli::parseKind(kind);
      if (!named || !isComputerKind(named->kind)) throw Unreadable{"a player of no known kind"};
      player.kind = named->kind;
      player.expertLevel = named->expertLevel;
    }
    player.isComputer = isComputerKind(player.kind);
    everyComputer = everyComputer && player.isComputer;
    player.cash = number(line, "cash");
    const Json& shares = array(line, "shares");
    if (shares.size() != companyCount) throw Unreadable{"shares of not every company"};
    // The list counts from 0 and companies from 1, so shares[0] belongs to company 1.
    for (int c = 1; c <= companyCount; ++c) {
      if (!shares[c - 1].is_number_integer()) throw Unreadable{"shares are not whole numbers"};
      player.shares[c] = shares[c - 1].get<std::int32_t>();
    }
    // A hand is accepted on the guest's own line alone; one on another line makes the whole
    // message unreadable.
    if (line.contains("hand")) {
      if (p != seen.seat) throw Unreadable{"another player's hand was sent"};
      player.hand = handOf(array(line, "hand"), s.options.chitsPerHand);
    }
    // Once "connected" is there it must be true or false, while "away" is optional and counts as
    // false when it is missing or of another type.
    if (line.contains("connected")) {
      const auto away = line.find("away");
      seen.presence.push_back({p, true, flag(line, "connected"),
                               away != line.end() && away->is_boolean() && away->get<bool>()});
    } else {
      seen.presence.push_back({p, player.kind == PlayerKind::Human, false, false});
    }
  }
  s.allComputers = everyComputer;
  // Read after the players, since their number is its upper bound.
  s.currentPlayer =
      static_cast<std::int32_t>(integer(game, "current", 0, std::max(1, s.playerCount)));
  if (game.contains("asking")) {
    seen.asking = static_cast<int>(integer(game, "asking", 0, s.playerCount));
  }
  // Copies names and kinds from s.players, so it has to follow the loop that fills them.
  seatRoster(s);

  Snapshot& snapshot = seen.snapshot;
  snapshot.number = static_cast<std::uint64_t>(
      integer(doc, "snapshot", 0, std::numeric_limits<std::int64_t>::max()));
  snapshot.canUndo = flag(game, "canUndo");
  snapshot.canRedo = flag(game, "canRedo");
  snapshot.computerMoving = flag(game, "computerMoving");
  // Taken from the state already read, so the snapshot and its state cannot disagree on it.
  snapshot.placed = s.placedThisTurn;
  for (const Json& line : array(game, "log")) {
    if (!line.is_string()) throw Unreadable{"a line of the log is not a string"};
    // A guest gets only the text of a played turn. The other three members are null, and whatever
    // uses these turns has to do without them.
    snapshot.turns.push_back(PlayedTurn{nullptr, nullptr, nullptr, line.get<std::string>()});
  }
  // Left to the end because `s` refers to the object that `state` owns. The game itself lives on
  // in the snapshot.
  snapshot.state = std::move(state);
  return seen;
}

// A question's message holds only what is particular to it; prices and player names come from the
// last state. The question shares that state, so it still has the game it was asked in after a
// newer one replaces m_last.
Question readQuestion(const Json& doc, const std::optional<SeatState>& last) {
  if (!last) throw Unreadable{"a question came before any state"};
  const GameState& s = *last->snapshot.state;
  Question question;
  question.id =
      static_cast<std::uint64_t>(integer(doc, "id", 1, std::numeric_limits<std::int64_t>::max()));
  question.seat = static_cast<int>(integer(doc, "seat", 1, std::max(1, s.playerCount)));
  question.state = last->snapshot.state;
  const std::string kind = text(doc, "kind");
  if (kind == "company") {
    // Starts with the companies of the last state and sets the price of each one listed as closed
    // to zero, whatever price that state gave it.
    AskCompany ask{s.companies};
    for (const Json& closed : array(doc, "closed")) {
      if (!closed.is_number_integer()) throw Unreadable{"a closed company is not a number"};
      const std::int64_t c = closed.get<std::int64_t>();
      // The second comparison catches a number too wide for an int: 4294967297 would shrink to 1
      // and pass as a company, but it no longer equals itself after the cast.
      if (!isCompany(static_cast<int>(c)) || c != static_cast<int>(c)) {
        throw Unreadable{"a closed company is no company"};
      }
      ask.companies[c].price = 0.0;
    }
    question.payload = ask;
  } else if (kind == "shareOption") {
    question.payload = AskShareOption{s.players[question.seat].name,
                                      static_cast<int>(integer(doc, "defunct", 1, companyCount)),
                                      static_cast<int>(integer(doc, "survivor", 1, companyCount))};
  } else if (kind == "message") {
    ShowMessage message;
    message.text = text(doc, "text");
    message.caption = textOr(doc, "caption");
    // Only the exact word "yesNo" gives a choice; a missing or unknown word gives a plain OK box.
    message.buttons =
        textOr(doc, "buttons") == "yesNo" ? MessageButtons::YesNo : MessageButtons::Ok;
    question.payload = message;
  } else {
    throw Unreadable{"a question of a kind this guest does not know"};
  }
  return question;
}

// Unlike a question, a notice may come before any state. Its seat is then 0 and its state stays
// unset.
Question readNotice(const Json& doc, const std::optional<SeatState>& last) {
  Question question;
  question.seat = last ? last->seat : 0;
  if (last) question.state = last->snapshot.state;
  const std::string kind = text(doc, "kind");
  if (kind == "merger") {
    MergerReport report;
    report.firstCompanyName = text(doc, "defunct");
    report.secondCompanyName = text(doc, "survivor");
    const Json& rows = array(doc, "rows");
    if (rows.size() > maxPlayers) throw Unreadable{"more rows than players"};
    report.playerCount = static_cast<std::int32_t>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Rows of the report count from 1, as players do, so the first JSON row goes to rows[1]. The
      // size test above keeps the last one within the table.
      MergerReport::Row& row = report.rows[i + 1];
      row.name = text(rows[i], "name");
      row.shares = static_cast<std::int32_t>(integer(rows[i], "shares", 0, 1 << 30));
      row.bonus = number(rows[i], "bonus");
    }
    question.payload = ShowMergerStatistics{report};
  } else if (kind == "gameOver") {
    ShowGameOver over;
    for (const Json& line : array(doc, "ranking")) {
      // The wealth arrives as finished text and is kept that way; only the rank is read as a
      // number.
      over.lines.push_back({text(line, "name"), static_cast<int>(integer(line, "rank", 1, 1 << 20)),
                            text(line, "wealth")});
    }
    question.payload = over;
  } else if (kind == "message") {
    ShowMessage message;
    message.text = text(doc, "text");
    message.caption = textOr(doc, "caption");
    question.payload = message;
  } else {
    throw Unreadable{"a notice of a kind this guest does not know"};
  }
  return question;
}

// Reads both "done" and "rejected". A rejection that names a question is about an answer: it
// carries that question's number and returns before "id" is asked for. Any other outcome is about
// a request and must have its id.
Outcome readOutcome(const Json& doc, bool rejected) {
  Outcome outcome;
  outcome.rejected = rejected;
  outcome.reason = textOr(doc, "reason");
  if (rejected && doc.contains("question")) {
    outcome.question = static_cast<std::uint64_t>(
        integer(doc, "question", 1, std::numeric_limits<std::int64_t>::max()));
    return outcome;
  }
  outcome.id = integer(doc, "id", 0, std::numeric_limits<std::int64_t>::max());
  // A rejected request never ran, so these two are required only of "done" and otherwise keep
  // their defaults.
  if (!rejected) {
    outcome.ran = flag(doc, "ran");
    outcome.success = flag(doc, "success");
  }
  return outcome;
}

const char* requestKindName(GuestRequestKind kind) {
  switch (kind) {
    case GuestRequestKind::Place:
      return "place";
    case GuestRequestKind::Discard:
      return "discard";
    case GuestRequestKind::Trade:
      return "trade";
    case GuestRequestKind::SellAll:
      return "sellAll";
    case GuestRequestKind::EndTurn:
      return "endTurn";
    case GuestRequestKind::Undo:
      return "undo";
    case GuestRequestKind::Redo:
      return "redo";
  }
  // Reached only by a value outside the enumeration; a new kind needs its own case above, or it
  // would be sent as the end of a turn.
  return "endTurn";
}

}  // namespace

// Fills a fresh state field by field instead of copying the full one and blanking parts of it.
// Whatever is not named here stays at its default, so a field added to GameState remains hidden
// from guests until someone copies it on purpose.
GameState seatView(const GameState& full, int seat) {
  GameState s;
  s.options = full.options;
  // optionsOf reads neither of these two, so they are fixed here and not passed on from the table.
  s.options.hideChitsOnPlay = false;
  s.options.extraOption = false;
  s.gameSerial = full.gameSerial;
  s.turnsPlayed = full.turnsPlayed;
  s.turnsSincePoolEmpty = full.turnsSincePoolEmpty;
  s.noGame = full.noGame;
  s.placedThisTurn = full.placedThisTurn;
  // Only the number of chits left is passed on, not which chits they are.
  s.pool.poolCount = full.pool.poolCount;
  s.playerCount = full.playerCount;
  s.currentPlayer = full.currentPlayer;
  // Starts true only when there are players, and each player in the loop below can turn it false.
  s.allComputers = full.playerCount > 0;
  for (int c = 0; c < full.options.columnCount; ++c) {
    for (int r = 0; r < full.options.rowCount; ++r)
      s.board[c][r].company = full.board[c][r].company;
  }
  for (int c = 1; c <= companyCount; ++c) {
    s.companies[c].price = full.companies[c].price;
    s.companies[c].dividend = full.companies[c].dividend;
  }
  for (int p = 1; p <= full.playerCount; ++p) {
    const Player& from = full.players[p];
    Player& to = s.players[p];
    to.name = from.name;
    to.kind = from.kind;
    // A level left over on a player of another kind is not shown.
    to.expertLevel = from.kind == PlayerKind::Expert ? from.expertLevel : ExpertLevel::Standard;
    to.isComputer = isComputerKind(from.kind);
    to.cash = from.cash;
    to.shares = from.shares;
    s.allComputers = s.allComputers && to.isComputer;
    // Everything below is private to the seat. Seat 0 matches no player and so gets a view without
    // any hand.
    if (p != seat) continue;
    for (int slot = 1; slot <= full.options.chitsPerHand; ++slot) {
      const Chit& chit = from.hand[slot];
      Chit& seen = to.hand[slot];
      // A blocked chit is shown although it is out of the hand for now, in line with handOf; a
      // slot that is neither keeps its default letter and number.
      if (chit.inHand || chit.blocked) {
        seen.letter = chit.letter;
        seen.number = chit.number;
      }
      seen.inHand = chit.inHand;
      seen.blocked = chit.blocked;
    }
  }
  seatRoster(s);
  return s;
}

std::variant<ServerMessage, std::string> GuestSide::read(std::string_view message) {
  // The last argument turns parse exceptions off: bad JSON comes back as a discarded value, which
  // the next line tests.
  const Json doc = Json::parse(message, nullptr, false);
  if (doc.is_discarded()) return std::string("not JSON");
  if (!doc.is_object()) return std::string("not a JSON object");
  try {
    const std::string type = text(doc, "type");
    if (type == "state") {
      SeatState seen = readState(doc);
      // Reached only when the whole state was read, so a bad message leaves the last good one in
      // place. The copy and the returned value share one GameState.
      m_last = seen;
      return seen;
    }
    if (type == "question") return Asked{readQuestion(doc, m_last)};
    if (type == "notice") return Notice{readNotice(doc, m_last)};
    if (type == "done") return readOutcome(doc, false);
    if (type == "rejected") return readOutcome(doc, true);
    if (type == "beep") return Beep{};
    if (type == "closing") return Closing{textOr(doc, "reason")};
    if (type == "refused") return Refused{textOr(doc, "reason")};
    if (type == "welcome") {
      return Welcome{text(doc, "table"), static_cast<int>(integer(doc, "seat", 0, maxPlayers)),
                     textOr(doc, "name"), textOr(doc, "token")};
    }
    return std::string("no message of that \"type\"");
  } catch (const Unreadable& unreadable) {
    // Comes from the readers' own checks, while the handler below takes what the JSON library
    // throws when a value is used as another type.
    return unreadable.why;
  } catch (const Json::exception& wrong) {
    return std::string("a field of the wrong kind: ") + wrong.what();
  }
}

// Before any state has arrived this is a default stamp.
TurnStamp GuestSide::turn() const {
  if (!m_last) return {};
  return turnStamp(*m_last->snapshot.state);
}

Json helloWithCode(const std::string& code) {
  return {{"type", "hello"}, {"version", protocolVersion}, {"code", code}};
}

Json helloWithToken(const std::string& token) {
  return {{"type", "hello"}, {"version", protocolVersion}, {"token", token}};
}

// Each kind sends only the fields it needs. The turn goes with every request, so one that arrives
// after the turn has passed can be told from a current one.
Json requestMessage(const GuestRequest& request) {
  Json message = {
      {"type", "request"},
      {"id", request.id},
      {"kind", requestKindName(request.kind)},
      {"turn", {{"game", request.turn.gameSerial}, {"turn", request.turn.turnsPlayed}}}};
  switch (request.kind) {
    case GuestRequestKind::Place:
      message["slot"] = request.slot;
      // Left out when empty: guestRequestFor names a square only for a blank, as any other chit
      // has its own.
      if (!request.square.empty()) message["square"] = request.square;
      break;
    case GuestRequestKind::Discard:
      message["slot"] = request.slot;
      break;
    case GuestRequestKind::Trade:
      message["company"] = request.company;
      message["count"] = request.count;
      break;
    default:
      break;
  }
  return message;
}

// Gives nothing when the request has no form a guest could send, or when the state seen already
// rules it out. Discards and trades are not made here: a Discard request and a double click
// outside the hand both give nothing. The id is not set either.
std::optional<GuestRequest> guestRequestFor(const Request& request, const GameState& seen) {
  GuestRequest made;
  // A request that already carries the turn it was given in keeps it, even when the state seen has
  // moved on since.
  made.turn = request.givenIn.value_or(turnStamp(seen));
  // The chit in a slot of the current player's hand, or null when there is no game, the slot is
  // out of range or the chit is not in hand. The pointer leads into `seen`.
  const auto handChit = [&](int slot) -> const Chit* {
    if (seen.noGame || slot < 1 || slot > seen.options.chitsPerHand) return nullptr;
    const Chit& chit = seen.current().hand[slot];
    return chit.inHand ? &chit : nullptr;
  };
  switch (request.kind) {
    case RequestKind::Drop: {
      const Chit* chit = handChit(request.slot);
      if (!chit || !seen.onBoard(request.column, request.row)) return std::nullopt;
      made.kind = GuestRequestKind::Place;
      made.slot = request.slot;
      if (chit->isBlank()) {
        made.square = squareName(request.column, request.row);
      } else if (chit->column() != request.column || chit->row() != request.row) {
        return std::nullopt;  // not its square: the window refuses it itself
      }
      return made;
    }
    case RequestKind::DoubleClick: {
      const Chit* chit = request.target.inHand ? handChit(request.target.slot) : nullptr;
      // A double click names no square, so it can place only a chit that has one of its own; a
      // blank has to be dropped.
      if (!chit || chit->isBlank()) return std::nullopt;
      made.kind = GuestRequestKind::Place;
      made.slot = request.target.slot;
      return made;
    }
    case RequestKind::SellAll:
      made.kind = GuestRequestKind::SellAll;
      return made;
    case RequestKind::EndTurn:
      made.kind = GuestRequestKind::EndTurn;
      return made;
    case RequestKind::Undo:
      made.kind = GuestRequestKind::Undo;
      return made;
    case RequestKind::Redo:
      made.kind = GuestRequestKind::Redo;
      return made;
    default:
      return std::nullopt;
  }
}

// The answer has to hold the type its question calls for, or a reason is returned in place of a
// message. Merger statistics and final rankings are there to be read, so they end in the last
// refusal.
std::variant<Json, std::string> answerMessage(const Question& question, const Answer& answer) {
  Json given;
  if (std::holds_alternative<AskCompany>(question.payload)) {
    const int* company = std::get_if<int>(&answer);
    if (!company) return std::string("a company question is answered with a company");
    given = {{"company", *company}};
  } else if (std::holds_alternative<AskShareOption>(question.payload)) {
    const ShareOption* option = std::get_if<ShareOption>(&answer);
    if (!option) return std::string("a share question is answered with sell, trade or keep");
    given = {{"option", *option == ShareOption::Sell    ? "sell"
                        : *option == ShareOption::Trade ? "trade"
                                                        : "keep"}};
  } else if (std::holds_alternative<ShowMessage>(question.payload)) {
    // A box closed without its Yes is its No.
    const bool* yes = std::get_if<bool>(&answer);
    // Anything but a true bool is sent as false, so a box with only an OK button sends a "yes"
    // field too.
    given = {{"yes", yes && *yes}};
  } else {
    return std::string("no guest answers that question");
  }
  return Json{{"type", "answer"}, {"question", question.id}, {"answer", given}};
}

}  // namespace ardovance::server
