#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/messages.h"
#include "engine/new_game.h"
#include "engine/prices.h"
#include "flag_lines.h"
#include "io_status.h"
#include "line_reader.h"
#include "load_checks.h"
#include "open_file.h"
#include "saved_game.h"
#include "values.h"

namespace ardovance {

namespace {

enum class Stop { None, BadValue, ReadFailed };

constexpr const char* longerThanAnyGame = "longer than any saved game";

// Reads the items of the file in order straight into the game state. Each
// value is tested as soon as it is read and stored only when it passes, so a
// bad count never reaches the arrays it sizes; the first bad or unreadable
// value stops the reading.
class GameReader {
 public:
  GameReader(LineReader& lines, IoStatus& io, GameState& state)
      : m_lines(lines), m_io(io), m_state(state) {}

  bool magicNumber() {
    std::int32_t magic = 0;
    return integer(magic, "magic number") && magic == savedGameMagic;
  }
  bool items();

  Stop stop() const { return m_stop; }
  // Whether any value of the game has been stored.
  bool touched() const { return m_touched; }
  LoadDetail detail() const { return {m_stopLine, m_what}; }

 private:
  bool line(std::string& text, const char* what) {
    if (m_lines.next(text)) return true;
    if (m_lines.tooLong()) return halt(Stop::BadValue, longerThanAnyGame, 0);
    m_io.fail(m_lines.status());
    return halt(Stop::ReadFailed, what, m_lines.lineNumber() + 1);
  }
  bool skipLine() {
    std::string text;
    return line(text, "empty line");
  }
  bool integer(std::int32_t& value, const char* what) {
    std::string text;
    if (!line(text, what)) return false;
    const auto parsed = parseInteger(text);
    if (!parsed) {
      m_io.fail(ioInvalidNumber);
      return halt(Stop::ReadFailed, what, m_lines.lineNumber());
    }
    value = *parsed;
    return true;
  }
  bool refuse(const char* what) { return halt(Stop::BadValue, what, m_lines.lineNumber()); }

  // An integer within [low, high], stored in `field` only when it is.
  template <class Field>
  bool ranged(Field& field, std::int64_t low, std::int64_t high, const char* what) {
    std::int32_t value = 0;
    if (!integer(value, what)) return false;
    if (value < low || value > high) return refuse(what);
    field = static_cast<Field>(value);
    m_touched = true;
    return true;
  }
  bool flag(bool& field, const char* what) { return ranged(field, 0, 1, what); }
  bool real(double& field, const char* what) {
    std::string text;
    if (!line(text, what)) return false;
    const auto parsed = parseReal(text);
    if (!parsed) {
      m_io.fail(ioInvalidNumber);
      return halt(Stop::ReadFailed, what, m_lines.lineNumber());
    }
    field = *parsed;
    m_touched = true;
    return true;
  }

  // A player's kind, 0..3; a Smart line with a 4 after it is an Expert.
  bool kindLine(PlayerKind& kind) {
    std::string text;
    if (!line(text, "player kind")) return false;
    const auto parsed = parseInteger(text);
    if (!parsed) {
      m_io.fail(ioInvalidNumber);
      return halt(Stop::ReadFailed, "player kind", m_lines.lineNumber());
    }
    if (*parsed < 0 || *parsed > static_cast<int>(PlayerKind::Smart)) return refuse("player kind");
    kind = static_cast<PlayerKind>(*parsed);
    if (kind == PlayerKind::Smart && expertMark(text)) kind = PlayerKind::Expert;
    m_touched = true;
    return true;
  }

  bool player(Player& player);
  bool chit(Chit& chit);

  bool halt(Stop stop, const char* what, int lineNumber) {
    m_stop = stop;
    m_what = what;
    m_stopLine = lineNumber;
    return false;
  }

  LineReader& m_lines;
  IoStatus& m_io;
  GameState& m_state;
  Stop m_stop = Stop::None;
  std::string m_what;
  int m_stopLine = 0;
  bool m_touched = false;
};

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

bool GameReader::items() {
  GameState& s = m_state;
  GameOptions& o = s.options;
  if (!ranged(s.playerCount, 1, maxPlayers, "player count")) return false;
  if (!ranged(s.currentPlayer, 1, maxPlayers, "current player")) return false;
  if (!ranged(s.turnsPlayed, int32Min, int32Max, "turns played")) return false;
  if (!ranged(s.turnsSincePoolEmpty, int32Min, int32Max, "turns since pool empty")) return false;
  if (!ranged(o.columnCount, minColumns, maxColumns, "column count")) return false;
  if (!ranged(o.rowCount, minRows, maxRows, "row count")) return false;
  if (!ranged(o.chitsPerHand, minChitsPerHand, maxChitsPerHand, "chits per hand")) return false;
  // Beyond what the Options dialog lets through now (largestOptionNumber):
  // games saved when it let more through still load.
  if (!ranged(o.startingCash, 0, int32Max, "starting cash")) return false;
  if (!ranged(o.shareLimit, 0, int32Max, "share limit")) return false;

  for (int c = 0; c < o.columnCount; ++c) {
    for (int r = 0; r < o.rowCount; ++r) {
      if (!ranged(s.board[c][r].company, emptySquare, unincorporated, "square code")) return false;
    }
    if (!skipLine()) return false;
  }

  for (int p = 1; p <= s.playerCount; ++p) {
    if (!player(s.players[p])) return false;
  }

  for (int c = 0; c < o.columnCount; ++c) {
    for (int r = 0; r < o.rowCount; ++r) {
      std::int32_t status = 0;
      std::int32_t undrawn = 0;
      if (!integer(status, "square status") || !integer(undrawn, "undrawn")) return false;
      if (undrawn < 0 || undrawn > 1) return refuse("undrawn");
      if (status < squarePlayed || status > squareDiscarded) return refuse("square status");
      s.pool.squareStatus[c][r] = static_cast<std::uint8_t>(status);
      s.pool.undrawn[c][r] = undrawn == 1;
    }
  }
  if (!ranged(s.pool.poolCount, 0, s.boardSize(), "pool count")) return false;

  for (int p = 1; p <= s.playerCount; ++p) {
    PlayerKind kind = PlayerKind::None;
    if (!kindLine(kind)) return false;
    // The computer flag decides; the stored kind only tells a Dumb computer
    // from a Smart one. (A file may hold the kind of a None roster line.)
    Player& player = s.players[p];
    if (player.isComputer) {
      player.kind =
          kind == PlayerKind::Dumb || kind == PlayerKind::Expert ? kind : PlayerKind::Smart;
    } else {
      player.kind = PlayerKind::Human;
    }
    s.roster[p].kind = player.kind;
    s.roster[p].name = s.players[p].name;
  }
  if (!skipLine()) return false;

  for (bool* field : savedFlags(s)) {
    if (!flag(*field, "flag")) return false;
  }
  return true;
}

bool GameReader::player(Player& player) {
  std::string name;
  if (!line(name, "name")) return false;
  player.name = firstCharacters(name, maxNameLength);
  m_touched = true;
  if (!flag(player.isComputer, "computer flag")) return false;
  if (!real(player.cash, "cash")) return false;
  for (int i = 1; i <= m_state.options.chitsPerHand; ++i) {
    if (!chit(player.hand[i])) return false;
  }
  std::array<std::int32_t, companyCount + 1> shares{};
  for (int k = 1; k <= companyCount; ++k) {
    if (!integer(shares[k], "shares")) return false;
  }
  for (int k = 1; k <= companyCount; ++k) {
    if (shares[k] < 0) return refuse("shares");
  }
  player.shares = shares;
  return skipLine();
}

bool GameReader::chit(Chit& chit) {
  std::string letterLine;
  std::int32_t number = 0;
  if (!line(letterLine, "chit letter") || !integer(number, "chit number")) return false;
  const char letter = letterLine.empty() ? '\0' : letterLine[0];
  const GameOptions& o = m_state.options;
  const bool blank = letter == blankLetter && number == blankNumber;
  const bool onBoard =
      letter >= 'A' && letter < 'A' + o.columnCount && number >= 1 && number <= o.rowCount;
  if (!blank && !onBoard) return refuse("chit");
  chit.letter = letter;
  chit.number = static_cast<std::int16_t>(number);
  m_touched = true;
  return flag(chit.inHand, "in hand") && flag(chit.blocked, "blocked");
}

struct ReadOutcome {
  LoadResult result = LoadResult::Loaded;
  bool touched = false;
};

// Steps 4 to 6 of Open, into a scratch copy of the game: the magic number,
// the items, and the checks of what the rules need of the whole game. The
// game itself is not touched here.
ReadOutcome readGame(Game& game, GameState& scratch, LineReader& lines, IoStatus& io,
                     LoadDetail* detail) {
  GameReader in(lines, io, scratch);
  auto note = [&](LoadDetail value) {
    if (detail) *detail = std::move(value);
  };
  const bool isGame = in.magicNumber();
  // A file too long to be a game is a bad file, whatever its first line says.
  if (lines.tooLong()) {
    note(in.detail());
    return {LoadResult::Aborted, true};
  }
  if (!isGame) {
    game.hooks->messageBox(EngineMessage::notAGame, EngineMessage::ardovanceError,
                           MessageIcon::Warning, MessageButtons::Ok);
    note({1, "magic number"});
    return {LoadResult::NotAGame, false};
  }
  if (!in.items()) {
    note(in.detail());
    if (in.stop() == Stop::ReadFailed) return {LoadResult::IoError, in.touched()};
    return {LoadResult::Aborted, true};
  }
  if (auto fault = loadedGameFault(scratch)) {
    note({0, *fault});
    return {LoadResult::Aborted, true};
  }
  note({});
  return {LoadResult::Loaded, true};
}

// These say what the running program is doing, not what the game is; a
// file's values for them mean nothing here.
void clearRunningFlags(GameState& s) {
  s.drawingSuspended = false;
  s.computerThinking = false;
  s.dragImageShown = false;
}

// The game becomes the one read, when it was read completely and passed its
// checks. A file that broke off part-way leaves no game: the idle state is
// rebuilt from the values read so far (the options among them).
void adoptRead(Game& game, GameState& scratch, ReadOutcome outcome) {
  switch (outcome.result) {
    case LoadResult::Loaded:
      game.state = std::move(scratch);
      clearRunningFlags(game.state);
      beginGameSerial(game.state);
      break;
    case LoadResult::Aborted:
      game.state = std::move(scratch);
      clearRunningFlags(game.state);
      abortLoad(game);
      break;
    case LoadResult::IoError:
      if (!outcome.touched) break;
      game.state = std::move(scratch);
      clearRunningFlags(game.state);
      resetToIdle(game);
      break;
    case LoadResult::NotAGame:
    case LoadResult::Cancelled:
      break;
  }
}

// Step 7, run whenever the file was opened, after it is closed.
LoadResult finishLoad(Game& game, IoStatus& io, ReadOutcome outcome) {
  GameState& s = game.state;
  // A read that failed (a malformed first line included) stops the game.
  if (reportIoError(game, io) && !s.noGame) stopGame(s);
  recomputeCompanies(game);
  game.hooks->updateMenus(s.placedThisTurn);
  game.hooks->recalcLayout();
  game.hooks->refreshGraph();

  if (outcome.result != LoadResult::Loaded) return outcome.result;
  // A pending change to human belonged to the game it was asked in.
  s.humanChangePending = false;
  s.pendingHumanPlayer = 0;
  // Nothing else would start the turn of a computer to move; one that has
  // already placed only has its turn to end.
  if (!s.noGame && s.current().isComputer) {
    if (s.placedThisTurn) {
      postMessage(game, PostedMessage::EndTurn);
    } else {
      postMessage(game, PostedMessage::ComputerTurn);
    }
  }
  return LoadResult::Loaded;
}

LoadResult load(Game& game, LineReader& lines, IoStatus& io, LoadDetail* detail,
                const std::function<void()>& close) {
  const auto scratch = std::make_unique<GameState>(game.state);
  const ReadOutcome outcome = readGame(game, *scratch, lines, io, detail);
  if (close) close();
  adoptRead(game, *scratch, outcome);
  return finishLoad(game, io, outcome);
}

}  // namespace

LoadResult loadGameFromText(Game& game, std::string_view text, LoadDetail* detail) {
  IoStatus io;
  LineReader lines(text);
  return load(game, lines, io, detail, {});
}

LoadResult loadGameFrom(Game& game, const std::string& path, LoadDetail* detail) {
  IoStatus io;
  const OpenedFile file = openRegularFile(path);
  // A folder, a pipe or a device is no file a game can be read from.
  if (!file.regular) io.fail(ioAccessDenied);
  if (file.fd < 0) io.fail(ioStatusFromErrno(file.error, ioFileNotFound, false));
  if (reportIoError(game, io)) {
    if (detail) *detail = {0, file.regular ? "open" : "not a regular file"};
    return LoadResult::IoError;
  }
  const int fd = file.fd;
  LineReader lines(fd, savedGameByteLimit);
  if (file.size > static_cast<std::int64_t>(savedGameByteLimit)) lines.markTooLong();
  return load(game, lines, io, detail, [fd] { ::close(fd); });
}

bool confirmAbandonGame(Game& game) {
  return game.state.noGame ||
         game.hooks->messageBox(EngineMessage::abortsCurrentGame, EngineMessage::openAGame,
                                MessageIcon::Question, MessageButtons::YesNo);
}

LoadResult loadGame(Game& game, std::string* chosenPath) {
  if (!confirmAbandonGame(game)) return LoadResult::Cancelled;
  const auto path = game.hooks->chooseFile(FileDialogMode::Open, savedGamePattern);
  if (!path) return LoadResult::Cancelled;
  if (chosenPath != nullptr) *chosenPath = *path;
  return loadGameFrom(game, *path);
}

void abortLoad(Game& game) {
  resetToIdle(game);
  game.hooks->messageBox(EngineMessage::errorInFile, EngineMessage::loadAbort, MessageIcon::Error,
                         MessageButtons::Ok);
}

}  // namespace ardovance
