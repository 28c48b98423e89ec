/*
 * Turns a game's state, and what scripted hooks recorded, into output for reading or parsing.
 * stateText builds a plain text report and stateJson an ordered JSON document from the same const
 * GameState, so neither changes the game. Both draw squares through squareSymbol and count company
 * sizes through squareCounts, which keeps the two forms in agreement. The text goes through
 * printable as its last step, while the JSON keeps raw values and leaves escaping to the library.
 * shownJson is independent of the game state and reads only the hooks' records.
 */
#include "state_report.h"

#include <cstdio>
#include <locale>
#include <sstream>

#include "arguments.h"
#include "engine/money.h"
#include "engine/prices.h"

namespace ardovance::cli {

namespace {

// The size shown is the true count; prices stop rising at 45 squares.
std::array<int, companyCount + 1> squareCounts(const GameState& s) {
  // Indexed by company number, which starts at 1, so callers skip slot 0.
  std::array<int, companyCount + 1> size{};
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (isCompany(s.code(c, r))) ++size[s.code(c, r)];
    }
  }
  return size;
}

const char* onOff(bool on) { return on ? "on" : "off"; }

// The order of the tests decides the answer: a finished game hides whose turn it is, and a
// computer's turn reads "computer to move" whether or not it has placed.
std::string phaseText(const GameState& s) {
  if (s.noGame) return "no game in progress";
  if (s.current().isComputer) return "computer to move";
  return s.placedThisTurn ? "trading" : "placing";
}

}  // namespace

// A company shows as its number, so code 3 gives '3'; this works only while company numbers stay a
// single digit. The pool's square status is consulted last, so a discard mark can't cover a
// company or an unincorporated square.
char squareSymbol(const GameState& s, int column, int row) {
  const int code = s.code(column, row);
  if (isCompany(code)) return static_cast<char>('0' + code);
  if (code == unincorporated) return 'U';
  return s.pool.squareStatus[column][row] == squareDiscarded ? 'x' : '.';
}

// Blocked is tested first, so a chit that is both blocked and out of hand shows square brackets,
// not round ones. The JSON gives the two flags separately.
std::string chitText(const Chit& chit) {
  if (chit.blocked) return "[" + chitName(chit) + "]";
  if (!chit.inHand) return "(" + chitName(chit) + ")";
  return chitName(chit);
}

// Replaces control bytes with a visible hex form, so an escape byte 0x1B comes out as the four
// characters \x1B. Newlines pass because they divide the report into lines, but a tab becomes
// \x09. Bytes from 0x80 up are kept, which leaves UTF-8 names whole.
std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the test for being
    // below 0x20.
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte < 0x20 && ch != '\n') || byte == 0x7F) {
      // Backslash, x, two hex digits and the terminating null.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += ch;
    }
  }
  return shown;
}

std::string stateText(const GameState& s) {
  const GameOptions& o = s.options;
  std::ostringstream out;
  out.imbue(std::locale::classic());  // never a program's global locale's separators
  // A limit that is off still shows its stored number in parentheses, so a limit of 50 reads "off
  // (50)".
  out << "options: chits " << o.chitsPerHand << ", columns " << o.columnCount << ", rows "
      << o.rowCount << ", cash " << o.startingCash << ", share limit "
      << (o.shareLimitOn ? std::to_string(o.shareLimit)
                         : "off (" + std::to_string(o.shareLimit) + ")")
      << ", blanks " << onOff(o.blanksOn) << ", dividends " << onOff(o.payDividends)
      << ", hide chits " << onOff(o.hideChitsOnPlay) << '\n';
  out << "turn: player " << s.currentPlayer << " " << s.current().name << ", " << phaseText(s)
      << "; turns played " << s.turnsPlayed << ", since pool empty " << s.turnsSincePoolEmpty
      << ", pool " << s.pool.poolCount;
  if (s.humanChangePending) out << "; player " << s.pendingHumanPlayer << " to become human";
  out << '\n';

  // Three spaces match the width of the row numbers below, and each column then takes a space and
  // one character, so letters stand over their squares.
  out << "board:\n   ";
  for (int c = 0; c < o.columnCount; ++c) out << ' ' << static_cast<char>('A' + c);
  out << '\n';
  for (int r = 0; r < o.rowCount; ++r) {
    char number[16];
    // Rows count from 0 inside and from 1 on show: row 0 prints as 1, padded to three characters.
    std::snprintf(number, sizeof number, "%3d", r + 1);
    out << number;
    for (int c = 0; c < o.columnCount; ++c) out << ' ' << squareSymbol(s, c, r);
    out << '\n';
  }

  out << "companies:\n";
  const auto size = squareCounts(s);
  for (int k = 1; k <= companyCount; ++k) {
    const Company& company = s.companies[k];
    char line[160];
    // The strings from moneyText last until the end of this statement, so their c_str pointers
    // hold through the call. Text past 159 characters would be cut, the newline first.
    std::snprintf(line, sizeof line, "  %d %-25s size %3d  price %s  dividend %s%s\n", k,
                  companyTable[k].longName, size[k], moneyText(company.price, priceWidth).c_str(),
                  moneyText(company.dividend, priceWidth).c_str(),
                  company.open() ? "" : "  closed");
    out << line;
  }

  out << "players:\n";
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    // The star marks the player to move and is left out when no game is in progress.
    out << (p == s.currentPlayer && !s.noGame ? "* " : "  ") << p << " " << player.name << " ("
        << kindName(player.kind) << ")  cash " << moneyText(player.cash, cashWidth) << "  wealth "
        << moneyText(wealth(s, p), cashWidth) << "  shares:";
    // Tells whether a holding has been written yet: the first follows a space, later ones a comma,
    // and a player with no shares gets "none".
    bool any = false;
    for (int k = 1; k <= companyCount; ++k) {
      if (player.shares[k] == 0) continue;
      out << (any ? ", " : " ") << companyTable[k].shortName << " " << player.shares[k];
      any = true;
    }
    if (!any) out << " none";
    out << "\n    hand:";
    for (int i = 1; i <= o.chitsPerHand; ++i) out << ' ' << i << ':' << chitText(player.hand[i]);
    out << '\n';
  }
  // Escaping the finished text once covers player names and everything else in it.
  return printable(out.str());
}

// The ordered type keeps keys in the order they are added here. Money stays as stored, without the
// text report's formatting.
nlohmann::ordered_json stateJson(const GameState& s) {
  using json = nlohmann::ordered_json;
  const GameOptions& o = s.options;
  json doc;
  doc["options"] = {{"chitsPerHand", o.chitsPerHand},
                    {"columnCount", o.columnCount},
                    {"rowCount", o.rowCount},
                    {"startingCash", o.startingCash},
                    {"shareLimitOn", o.shareLimitOn},
                    {"shareLimit", o.shareLimit},
                    {"blanksOn", o.blanksOn},
                    {"payDividends", o.payDividends},
                    {"hideChitsOnPlay", o.hideChitsOnPlay},
                    {"extraOption", o.extraOption}};
  doc["flags"] = {{"noGame", s.noGame},
                  {"placedThisTurn", s.placedThisTurn},
                  {"chitsHidden", s.chitsHidden},
                  {"allComputers", s.allComputers},
                  {"humanChangePending", s.humanChangePending},
                  {"pendingHumanPlayer", s.pendingHumanPlayer},
                  {"showDiscards", s.showDiscards},
                  {"computerThinking", s.computerThinking}};
  doc["turn"] = {{"currentPlayer", s.currentPlayer},
                 {"playerCount", s.playerCount},
                 {"turnsPlayed", s.turnsPlayed},
                 {"turnsSincePoolEmpty", s.turnsSincePoolEmpty},
                 {"poolCount", s.pool.poolCount}};

  // Rows top to bottom, each a string of the text grid's symbols.
  json board = json::array();
  for (int r = 0; r < o.rowCount; ++r) {
    std::string row;
    // A character's position in the string is its column, so board[r][c] is the square at column
    // c, row r, both from 0.
    for (int c = 0; c < o.columnCount; ++c) row += squareSymbol(s, c, r);
    board.push_back(row);
  }
  doc["board"] = board;

  json companies = json::array();
  const auto size = squareCounts(s);
  for (int k = 1; k <= companyCount; ++k) {
    const Company& company = s.companies[k];
    companies.push_back({{"index", k},
                         {"name", companyTable[k].longName},
                         {"shortName", companyTable[k].shortName},
                         {"size", size[k]},
                         {"price", company.price},
                         {"dividend", company.dividend},
                         {"open", company.open()}});
  }
  doc["companies"] = companies;

  json players = json::array();
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    json hand = json::array();
    for (int i = 1; i <= o.chitsPerHand; ++i) {
      const Chit& chit = player.hand[i];
      // The letter is wrapped in a string because the library stores a bare char as a number: 'B'
      // would come out as 66.
      hand.push_back({{"slot", i},
                      {"chit", chitName(chit)},
                      {"letter", std::string(1, chit.letter)},
                      {"number", chit.number},
                      {"inHand", chit.inHand},
                      {"blocked", chit.blocked}});
    }
    json shares = json::array();
    // Zero holdings are kept, unlike in the text, so position gives the company: element 0 is
    // company 1.
    for (int k = 1; k <= companyCount; ++k) shares.push_back(player.shares[k]);
    players.push_back({{"index", p},
                       {"name", player.name},
                       {"kind", kindName(player.kind)},
                       {"cash", player.cash},
                       {"wealth", wealth(s, p)},
                       {"shares", shares},
                       {"hand", hand}});
  }
  doc["players"] = players;
  return doc;
}

// Each list starts as an explicit array, so one with no records is written as [] and not null.
nlohmann::ordered_json shownJson(const ScriptedHooks& hooks) {
  using json = nlohmann::ordered_json;
  json shown;
  json messages = json::array();
  for (const auto& m : hooks.messages)
    messages.push_back({{"caption", m.caption}, {"text", m.text}});
  shown["messages"] = messages;
  json mergers = json::array();
  for (const auto& record : hooks.mergers) {
    json rows = json::array();
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
      // names runs parallel to rows: entry i of each describes the same player, so names must be
      // at least as long.
      rows.push_back({{"player", record.names[i]},
                      {"shares", record.rows[i].first},
                      {"bonus", record.rows[i].second}});
    }
    mergers.push_back({{"defunct", record.defunct}, {"survivor", record.survivor}, {"rows", rows}});
  }
  shown["mergers"] = mergers;
  json results = json::array();
  // Each recorded game end becomes its own inner array, so two endings give two rankings. The
  // wealth here is the recorded text, not a number computed from the state.
  for (const auto& lines : hooks.gameOvers) {
    json ranking = json::array();
    for (const GameOverLine& line : lines) {
      ranking.push_back({{"name", line.name}, {"rank", line.rank}, {"wealth", line.wealthText}});
    }
    results.push_back(ranking);
  }
  shown["gameOver"] = results;
  return shown;
}

}  // namespace ardovance::cli
