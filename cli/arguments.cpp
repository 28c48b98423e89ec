/*
 * Turns command line text into the engine's rosters, company numbers and game options, and starts
 * a game from them. The parsers hand back an empty optional for text they can't read, and
 * parseRoster also says why in its error argument. Options take three steps in a fixed order:
 * OptionArgs::addTo registers them, the CLI library parses, and OptionArgs::wanted lays the given
 * values over a base. startNewGame then has the engine correct those options before the game
 * begins.
 */
#include "arguments.h"

#include <algorithm>
#include <cctype>

#include "engine/new_game.h"
#include "engine/options.h"
#include "savegame/values.h"

namespace ardovance::cli {

namespace {

std::string lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return text;
}

std::string trim(const std::string& text) {
  // Only spaces and tabs count as blank. Text of nothing else returns empty here, before the
  // length is worked out from npos. For " Ann " first is 1 and the last kept index is 3, so the
  // length is 3.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<RosterLine> parseKind(const std::string& text) {
  const std::string kind = lower(trim(text));
  if (kind == "none") return RosterLine{PlayerKind::None, {}};
  if (kind == "human") return RosterLine{PlayerKind::Human, {}};
  if (kind == "dumb") return RosterLine{PlayerKind::Dumb, {}};
  if (kind == "smart") return RosterLine{PlayerKind::Smart, {}};
  if (kind == "expert") return RosterLine{PlayerKind::Expert, {}};
  if (kind == "expert-quick") return RosterLine{PlayerKind::Expert, {}, ExpertLevel::Quick};
  if (kind == "expert1") return RosterLine{PlayerKind::Expert, {}, ExpertLevel::First};
  return std::nullopt;
}

std::optional<Roster> parseRoster(const std::string& text, std::string& error) {
  Roster roster = defaultRoster();
  for (int line = 1; line <= maxPlayers; ++line) roster[line].kind = PlayerKind::None;
  int line = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For "Ann:human,Bob:smart" the first comma is at 9, so the first item is 9 long and the next
    // starts at 10. With no comma left, npos itself is the length and takes the rest.
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    // Counted before the item is read, so a seventh item is refused before it could index past the
    // roster. Empty items count too: a trailing comma leaves one, which then fails for want of a
    // colon.
    if (++line > maxPlayers) {
      error = "at most 6 players may be given";
      return std::nullopt;
    }
    // The last colon splits the item, so a name may hold colons itself: "A:B:human" is the name
    // "A:B".
    const std::size_t colon = item.rfind(':');
    if (colon == std::string::npos) {
      error = "player " + std::to_string(line) + " '" + item + "' is not Name:kind";
      return std::nullopt;
    }
    const std::optional<RosterLine> kind = parseKind(item.substr(colon + 1));
    if (!kind) {
      error = "player " + std::to_string(line) + " has kind '" + item.substr(colon + 1) +
              "'; use none, human, dumb, smart, expert, expert-quick or expert1";
      return std::nullopt;
    }
    // Trimmed before the control character test, so a tab at either end is dropped while one
    // inside the name is refused.
    std::string name = trim(item.substr(0, colon));
    // A name is one line of the saved game, so it may hold no control character.
    if (std::any_of(name.begin(), name.end(),
                    [](unsigned char ch) { return std::iscntrl(ch) != 0; })) {
      error = "player " + std::to_string(line) + " has a control character in its name";
      return std::nullopt;
    }
    // 30 characters, never half of one.
    name = firstCharacters(name, maxNameLength);
    roster[line] = {kind->kind, name, kind->expertLevel};
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return roster;
}

Roster computerRoster() {
  Roster roster = defaultRoster();
  roster[1].kind = PlayerKind::Smart;
  roster[2].kind = PlayerKind::Smart;
  return roster;
}

const char* kindName(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::None:
      return "none";
    case PlayerKind::Human:
      return "human";
    case PlayerKind::Dumb:
      return "dumb";
    case PlayerKind::Smart:
      return "smart";
    case PlayerKind::Expert:
      return "expert";
  }
  return "none";
}

// The level matters for Expert alone. Each word returned here is one that parseKind accepts.
const char* kindName(PlayerKind kind, ExpertLevel level) {
  if (kind != PlayerKind::Expert) return kindName(kind);
  switch (level) {
    case ExpertLevel::Standard:
      return "expert";
    case ExpertLevel::Quick:
      return "expert-quick";
    case ExpertLevel::First:
      return "expert1";
  }
  return "expert";
}

std::optional<int> parseCompany(const std::string& text) {
  const std::string wanted = lower(trim(text));
  // Takes a single digit only, so companyCount must stay below 10 for this test to reach every
  // company. Anything else falls through to the names.
  if (wanted.size() == 1 && wanted[0] >= '1' && wanted[0] <= '0' + companyCount) {
    return wanted[0] - '0';
  }
  for (int c = 1; c <= companyCount; ++c) {
    if (wanted == lower(companyTable[c].shortName)) return c;
  }
  return std::nullopt;
}

// The options write into this object's members during the parse, so it must stay in place until
// then. The app owns the option objects pointed to, so it must outlive the call to wanted.
void OptionArgs::addTo(CLI::App& app) {
  const auto number = CLI::Range(0, largestOptionNumber);
  m_chitsOption = app.add_option("--chits", m_chits, "Chits per hand (1..14)")->check(number);
  m_columnsOption = app.add_option("--columns", m_columns, "Board columns (12..26)")->check(number);
  m_rowsOption = app.add_option("--rows", m_rows, "Board rows (12..26)")->check(number);
  m_cashOption = app.add_option("--cash", m_cash, "Starting cash (at least 250)")->check(number);
  app.add_option("--share-limit", m_shareLimit,
                 "Shares of one company all players may hold (at least 500), or off")
      ->type_name("N|off")
      ->check([](const std::string& value) -> std::string {
        if (value == "off") return {};
        // An empty result means accepted. The tests run left to right: at most 9 characters, all
        // digits, and only then std::stoi, which therefore can't overflow a 32-bit int. A sign is
        // refused as a non-digit.
        if (value.empty() || value.size() > 9 ||
            !std::all_of(value.begin(), value.end(),
                         [](unsigned char ch) { return std::isdigit(ch) != 0; }) ||
            std::stoi(value) > largestOptionNumber) {
          return "share limit must be a number 0.." + std::to_string(largestOptionNumber) +
                 " or off, not '" + value + "'";
        }
        return {};
      });
  const auto onOff = CLI::IsMember({"on", "off"});
  app.add_option("--blanks", m_blanks, "Blank pieces (off with computer players)")->check(onOff);
  app.add_option("--dividends", m_dividends, "Pay dividends")->check(onOff);
  app.add_option("--hide-chits", m_hideChits, "Hide the hand after placing")->check(onOff);
}

GameOptions OptionArgs::wanted(GameOptions base) const {
  // The count, not the value, tells whether a number was given, so an explicit 0 replaces the base
  // value too and is left for correctOptions to deal with.
  if (m_chitsOption->count()) base.chitsPerHand = m_chits;
  if (m_columnsOption->count()) base.columnCount = m_columns;
  if (m_rowsOption->count()) base.rowCount = m_rows;
  if (m_cashOption->count()) base.startingCash = m_cash;
  if (m_shareLimit == "off") {
    // Switches the limit off but keeps the base's number.
    base.shareLimitOn = false;
  } else if (!m_shareLimit.empty()) {
    base.shareLimitOn = true;
    // std::stoi would throw on other text; the check registered in addTo has already let through
    // digits only.
    base.shareLimit = std::stoi(m_shareLimit);
  }
  if (!m_blanks.empty()) base.blanksOn = m_blanks == "on";
  if (!m_dividends.empty()) base.payDividends = m_dividends == "on";
  if (!m_hideChits.empty()) base.hideChitsOnPlay = m_hideChits == "on";
  return base;
}

void startNewGame(Game& game, const Roster& roster, const GameOptions& wanted,
                  std::optional<std::uint64_t> seed) {
  optionsAccepted(game, correctOptions(game, wanted));
  game.state.roster = roster;
  // Must come before newGame, so that what the start draws from game.random follows the seed.
  // Without a seed the source is left as it is.
  if (seed) game.random.seed(*seed);
  newGame(game);
}

}  // namespace ardovance::cli
