/*
 * Builds the JSON that guests get about the game: the state for one seat, a question to a seat,
 * and a notice of a result. Each function reads only its arguments and returns a new message, so
 * nothing carries over from one seat to the next. seatStateMessage is called once per viewer,
 * since the hand, the turn flags and undo depend on `seat`. Companies, players and slots are
 * numbered from 1 in the game, and their loops start there.
 */
#include "seat_view.h"

#include <variant>

#include "cli/arguments.h"

namespace ardovance::server {

namespace {

Json handJson(const GameState& s, const Hand& hand) {
  Json slots = Json::array();
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = hand[slot];
    // A chit held back for this turn is still this seat's own to see.
    const bool held = chit.inHand || chit.blocked;
    // An empty slot is still listed, with a null chit, so the array has one entry for each slot of
    // the hand.
    slots.push_back({{"slot", slot},
                     {"chit", held ? Json(chitName(chit)) : Json()},
                     {"inHand", chit.inHand},
                     {"blocked", chit.blocked}});
  }
  return slots;
}

Json optionsJson(const GameOptions& o) {
  return {{"chits", o.chitsPerHand}, {"columns", o.columnCount},       {"rows", o.rowCount},
          {"cash", o.startingCash},  {"shareLimitOn", o.shareLimitOn}, {"shareLimit", o.shareLimit},
          {"blanks", o.blanksOn},    {"dividends", o.payDividends}};
}

}  // namespace

std::string seatKindName(PlayerKind kind, ExpertLevel level) {
  // The level counts only for computers, so it is not looked at for a person.
  if (kind == PlayerKind::Human) return "person";
  return cli::kindName(kind, level);
}

Json seatStateMessage(const Snapshot& snapshot, int seat, const std::vector<SeatPresence>& presence,
                      int asking) {
  const GameState& s = *snapshot.state;
  Json board = Json::array();
  for (int c = 0; c < s.options.columnCount; ++c) {
    std::string column;
    for (int r = 0; r < s.options.rowCount; ++r) {
      // One string per column and one character per row: code 0 gives '0', 3 gives '3', and codes
      // past 9 go on in ASCII, 10 as ':'. A reader subtracts '0' to get the code back.
      column += static_cast<char>('0' + s.code(c, r));
    }
    board.push_back(column);
  }
  Json companies = Json::array();
  for (int c = 1; c <= companyCount; ++c) {
    companies.push_back({{"company", c},
                         {"name", companyTable[c].longName},
                         {"price", s.companies[c].price},
                         {"dividend", s.companies[c].dividend}});
  }
  Json players = Json::array();
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    Json line = {
        {"seat", p},
        {"name", player.name},
        {"kind", seatKindName(player.kind, player.expertLevel)},
        {"cash", player.cash},
        {"shares", std::vector<std::int32_t>(player.shares.begin() + 1, player.shares.end())}};
    for (const SeatPresence& seen : presence) {
      // Without a matching entry for a person, the line keeps the game's own kind and has no
      // "connected" or "away".
      if (seen.seat != p || !seen.person) continue;
      // A stand-in plays an away person's seat; the seat stays theirs.
      line["kind"] = "person";
      line["connected"] = seen.connected;
      line["away"] = seen.away;
      if (seen.away) line["status"] = player.name + " is away";
    }
    // The one place where a hand enters the message. Players start at 1, so a watcher's seat 0
    // matches none of them.
    if (p == seat) line["hand"] = handJson(s, player.hand);
    players.push_back(std::move(line));
  }
  // False while a computer plays the seat, even for the person it belongs to. current() is asked
  // only once a game is known to be on.
  const bool yourTurn = !s.noGame && seat == s.currentPlayer && !s.current().isComputer;
  Json log = Json::array();
  for (const PlayedTurn& turn : snapshot.turns) {
    // A person's turn is told from their hand: the other seats never see it.
    if (!turn.person) log.push_back(turn.line);
  }
  Json game = {{"game", s.gameSerial},
               {"turn", s.turnsPlayed},
               {"inPlay", !s.noGame},
               {"current", s.currentPlayer},
               {"placed", s.placedThisTurn},
               {"yourTurn", yourTurn},
               {"canUndo", yourTurn && snapshot.canUndo},
               {"canRedo", yourTurn && snapshot.canRedo},
               {"computerMoving", snapshot.computerMoving},
               {"asking", asking},
               {"poolCount", s.pool.poolCount},
               {"turnsSincePoolEmpty", s.turnsSincePoolEmpty},
               {"options", optionsJson(s.options)},
               {"board", std::move(board)},
               {"companies", std::move(companies)},
               {"players", std::move(players)},
               {"log", std::move(log)}};
  return {{"type", "state"}, {"seat", seat}, {"snapshot", snapshot.number}, {"game", game}};
}

Json questionMessage(const Question& question) {
  Json message = {{"type", "question"}, {"id", question.id}, {"seat", question.seat}};
  const GameState& s = *question.state;
  // The tests on T are made at compile time. A new payload type still compiles and is sent as
  // "other", so one that guests must answer needs a branch of its own here.
  std::visit(
      [&](const auto& payload) {
        using T = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<T, AskCompany>) {
          message["kind"] = "company";
          Json closed = Json::array();
          for (int c = 1; c <= companyCount; ++c) {
            // Lists the companies that are not open: if just 2 and 5 are not, "closed" is [2,5].
            if (!payload.companies[c].open()) closed.push_back(c);
          }
          message["closed"] = closed;
        } else if constexpr (std::is_same_v<T, AskShareOption>) {
          message["kind"] = "shareOption";
          message["defunct"] = payload.defunct;
          message["survivor"] = payload.survivor;
          // The seat indexes the players, so one outside 1 to playerCount gets no "held" instead
          // of reading another entry.
          if (question.seat >= 1 && question.seat <= s.playerCount) {
            message["held"] = s.players[question.seat].shares[payload.defunct];
          }
        } else if constexpr (std::is_same_v<T, ShowMessage>) {
          message["kind"] = "message";
          message["text"] = payload.text;
          message["caption"] = payload.caption;
          message["buttons"] = payload.buttons == MessageButtons::YesNo ? "yesNo" : "ok";
        } else {
          message["kind"] = "other";
        }
      },
      question.payload);
  return message;
}

// Nothing here depends on question.seat, so the same message can go to each guest. A payload of
// another type gives a notice without "kind", so callers should pass only the three handled below.
Json noticeMessage(const Question& question) {
  Json message = {{"type", "notice"}};
  if (const auto* merger = std::get_if<ShowMergerStatistics>(&question.payload)) {
    const MergerReport& report = merger->report;
    message["kind"] = "merger";
    message["defunct"] = report.firstCompanyName;
    message["survivor"] = report.secondCompanyName;
    Json rows = Json::array();
    for (int p = 1; p <= report.playerCount; ++p) {
      rows.push_back({{"name", report.rows[p].name},
                      {"shares", report.rows[p].shares},
                      {"bonus", report.rows[p].bonus}});
    }
    message["rows"] = rows;
  } else if (const auto* over = std::get_if<ShowGameOver>(&question.payload)) {
    message["kind"] = "gameOver";
    Json lines = Json::array();
    // The order of the lines is kept as it came; the rank is sent beside each name, not worked out
    // here.
    for (const GameOverLine& line : over->lines) {
      lines.push_back({{"name", line.name}, {"rank", line.rank}, {"wealth", line.wealthText}});
    }
    message["ranking"] = lines;
  } else if (const auto* shown = std::get_if<ShowMessage>(&question.payload)) {
    message["kind"] = "message";
    message["text"] = shown->text;
    message["caption"] = shown->caption;
  }
  return message;
}

}  // namespace ardovance::server
