/*
 * Saved games go through loadGameFromText or loadGameFrom, and the state, the LoadResult, the
 * messages shown and the turn posted are compared with what is expected. The plain tests make a
 * game, save it as text and load it into a second Game with hooks of its own, so nothing left in
 * the first can hide a value that was not read. The fixture tests share one small game whose file
 * is kept in `before`; they change single lines of a copy, or the game itself, and load the
 * result. A load changes that shared game, so fixture tests that loop over cases call SetUp again
 * for every case.
 */
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/placement.h"
#include "engine/squares.h"
#include "engine/turns.h"
#include "saved_file.h"
#include "savegame/values.h"

namespace ardovance {
namespace {

using testing::expectConsistent;
using testing::expectSameGame;
using testing::FileLayout;
using testing::joinLines;
using testing::splitLines;
using testing::TempFolder;
using testing::writeFile;

using Lines = std::vector<std::string>;

TEST(LoadGame, LargeGameComesBackFieldForFieldWithItsPrices) {
  ScriptedHooks hooks;
  Game original(hooks);
  testing::layMidGame(original);
  // Makes sure the rules find no fault in the laid game itself, so a refusal further down comes
  // from saving or loading and not from the test's own position.
  ASSERT_EQ(loadedGameFault(original.state), std::nullopt);
  TempFolder folder;
  const std::string path = (folder.path / "big.ard").string();
  ASSERT_TRUE(saveGameTo(original, path));

  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  // Sets a pending change of human player in the target before the load. It belongs to the game
  // being replaced, so the load has to clear it, as is checked below.
  loaded.state.humanChangePending = true;
  loaded.state.pendingHumanPlayer = 2;
  ASSERT_EQ(loadGameFrom(loaded, path), LoadResult::Loaded);
  EXPECT_TRUE(loadHooks.messages.empty());
  expectSameGame(original.state, loaded.state);
  for (int k = 1; k <= companyCount; ++k) {
    // Equality alone would also hold if both prices were zero, so the loaded price must be above
    // zero as well.
    EXPECT_GT(loaded.state.companies[k].price, 0.0) << k;
    EXPECT_EQ(loaded.state.companies[k].price, original.state.companies[k].price) << k;
    EXPECT_EQ(loaded.state.companies[k].dividend, original.state.companies[k].dividend) << k;
  }
  EXPECT_FALSE(loaded.state.humanChangePending);
  EXPECT_EQ(savedGameText(loaded.state), savedGameText(original.state));
  EXPECT_TRUE(loadHooks.posted.empty());  // a human is to move
}

TEST(LoadGame, SmallHandsAndOtherFormsOfTheSameFileLoadAlike) {
  for (int chits = 1; chits <= 3; ++chits) {
    SCOPED_TRACE(chits);
    ScriptedHooks hooks;
    Game original(hooks);
    // Gives each hand size its own deal, and the same one on every run.
    original.random.seed(chits);
    original.state.options.chitsPerHand = chits;
    original.state.options.columnCount = 12;
    newGame(original);
    const std::string text = savedGameText(original.state);

    // The same file with LF line ends, reals in other decimal forms and
    // words after the values.
    Lines lines = splitLines(text);
    const FileLayout at(original.state);
    // Both forms spell 2500, and the loaded game is compared with the first one, so this is also
    // the cash newGame must have given the players. The second has leading blanks, a plus sign, an
    // exponent (2.5 times 1000) and a word after it, all of which the reader has to accept.
    lines[at.cash(1)] = "2500";
    lines[at.cash(2)] = "  +2.5e3 dollars";
    lines[FileLayout::columnCount] = "12 columns";
    // The first form is the untouched text, so a failure there points to the line ends alone; the
    // second adds the edited values.
    const Lines forms[] = {splitLines(text), lines};
    for (const Lines& form : forms) {
      ScriptedHooks loadHooks;
      Game loaded(loadHooks);
      ASSERT_EQ(loadGameFromText(loaded, joinLines(form, "\n")), LoadResult::Loaded);
      expectSameGame(original.state, loaded.state);
    }
  }
}

TEST(LoadGame, RosterLinesOfThePlayersTakeTheirNamesAndKinds) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.state.roster[1] = {PlayerKind::None, "Nobody"};
  game.state.roster[2] = {PlayerKind::Human, "Ann"};
  game.state.roster[3] = {PlayerKind::Dumb, "Bob"};
  game.state.roster[4] = {PlayerKind::None, "Fourth"};
  newGame(game);  // two players: Ann and Bob
  const std::string text = savedGameText(game.state);

  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  ASSERT_EQ(loadGameFromText(loaded, text), LoadResult::Loaded);
  const GameState& s = loaded.state;
  EXPECT_EQ(s.roster[1].name, "Ann");
  EXPECT_EQ(s.roster[1].kind, PlayerKind::Human);
  EXPECT_EQ(s.roster[2].name, "Bob");
  EXPECT_EQ(s.roster[2].kind, PlayerKind::Dumb);
  EXPECT_EQ(s.players[2].kind, PlayerKind::Dumb);
  EXPECT_TRUE(s.players[2].isComputer);
  // Lines beyond the players keep what they held.
  EXPECT_EQ(s.roster[3].name, "Player3");
  EXPECT_EQ(s.roster[3].kind, PlayerKind::None);
}

// Every share limit the Options dialog lets through, switched on or off, is
// read back: the program can always read its own file.
TEST(LoadGame, EveryShareLimitTheProgramCanWriteReadsBack) {
  for (const bool on : {false, true}) {
    // Besides round values these include 65535 and 65536, on either side of what 16 bits hold, and
    // 2147483647, the largest std::int32_t.
    for (const std::int32_t limit : {0, 100, 249, 500, 65535, 65536, 2147483647}) {
      SCOPED_TRACE(std::to_string(limit) + (on ? " on" : " off"));
      ScriptedHooks hooks;
      Game game(hooks);
      game.state.options.shareLimitOn = on;
      game.state.options.shareLimit = limit;
      newGame(game);
      ScriptedHooks loadHooks;
      Game loaded(loadHooks);
      ASSERT_EQ(loadGameFromText(loaded, savedGameText(game.state)), LoadResult::Loaded);
      // The limit has to survive even when it is switched off, so that switching it on again finds
      // the same number.
      EXPECT_EQ(loaded.state.options.shareLimit, limit);
      EXPECT_EQ(loaded.state.options.shareLimitOn, on);
    }
  }
  ScriptedHooks hooks;
  Game game(hooks);
  newGame(game);
  Lines lines = splitLines(savedGameText(game.state));
  // Zero is the lowest limit accepted above, so -1 is the first value out of range. The text has
  // already been taken from `game`, which can therefore serve as the target too.
  lines[FileLayout::shareLimit] = "-1";
  EXPECT_EQ(loadGameFromText(game, joinLines(lines)), LoadResult::Aborted);
}

// A loaded game whose player to move is a computer gets its turn: the load
// posts it (or, when the computer has placed, the end of its turn).
TEST(LoadGame, ComputerToMoveAfterALoadGetsItsTurn) {
  struct Case {
    const char* name;
    bool computer;
    bool noGame;
    bool placed;
    std::vector<PostedMessage> posted;
  };
  const Case cases[] = {
      {"computer to place", true, false, false, {PostedMessage::ComputerTurn}},
      {"computer that has placed", true, false, true, {PostedMessage::EndTurn}},
      {"computer in a finished game", true, true, false, {}},
      {"human to place", false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHooks hooks;
    Game game(hooks);
    game.state.roster[1] = {PlayerKind::Human, "Ann"};
    game.state.roster[2] = {PlayerKind::Smart, "Cpu"};
    // A file with blank pieces on and a computer among the players is refused, so they must be off
    // before Cpu joins.
    game.state.options.blanksOn = false;
    newGame(game);
    game.state.currentPlayer = c.computer ? 2 : 1;
    game.state.noGame = c.noGame;
    game.state.placedThisTurn = c.placed;

    ScriptedHooks loadHooks;
    Game loaded(loadHooks);
    ASSERT_EQ(loadGameFromText(loaded, savedGameText(game.state)), LoadResult::Loaded);
    // Compares the whole list, so a second message or one posted to a human fails too. In a
    // finished game nothing is posted although the computer is still the current player.
    EXPECT_EQ(loadHooks.postedMessages(), c.posted);
  }
}

// Counts the redraws of the final steps of a load.
struct CountingHooks : ScriptedHooks {
  // SetUp sets these back to zero after building its game, so a test reads only the calls made by
  // its own load.
  int menus = 0;
  int layouts = 0;
  int graphs = 0;
  void updateMenus(bool) override { ++menus; }
  void recalcLayout() override { ++layouts; }
  void refreshGraph() override { ++graphs; }
};

// A small game in progress and its file, the base of the broken files.
struct BrokenFileFixture : ::testing::Test {
  // Must stay declared before `game`: members are built in the order they are declared, and `game`
  // is built from the hooks.
  CountingHooks hooks;
  Game game{hooks};
  std::string before;

  // Builds the same position every time, by way of a fixed seed and a board and hands laid by
  // hand. The framework runs it once per test; loops call it again to undo what the last load did
  // to the game and the hooks.
  void SetUp() override {
    game.random.seed(11);
    game.state.options.blanksOn = false;
    newGame(game);
    // Company 1 lies on A1 and B1 and an unincorporated chit on D1. C1 is left free between them,
    // and the tests below rely on these squares.
    testing::layBoard(game.state, {"11.U", "...."});
    // Player p holds A..E of row 5 + p, so the tests know which squares are free.
    for (int p = 1; p <= 2; ++p) {
      for (int i = 1; i <= 5; ++i) {
        Chit& chit = game.state.players[p].hand[i];
        chit = testing::chitAt(squareName(i - 1, 4 + p));
        // A held chit may not be in the pool as well; with this mark left true the base file would
        // be refused as "still in the pool".
        game.state.pool.undrawn[chit.column()][chit.row()] = false;
      }
    }
    // With blank pieces off the number of draws must equal the number of undrawn chits exactly, so
    // it is counted again after the board and hands were changed.
    game.state.pool.poolCount = testing::undrawnCount(game.state);
    before = savedGameText(game.state);
    hooks.messages.clear();
    // Setting up a game may call the hooks too, and those calls must not count as steps of a load.
    hooks.menus = hooks.layouts = hooks.graphs = 0;
  }

  // Returns a new copy each time, so edits to the lines never reach `before`.
  Lines lines() const { return splitLines(before); }
  // Line positions are worked out from the state as it is now, so take them while the game still
  // has the form the edited text was saved from.
  FileLayout at() const { return FileLayout(game.state); }

  // The messages shown, as "text / caption".
  std::vector<std::string> shown() const {
    std::vector<std::string> texts;
    for (const auto& m : hooks.messages) texts.push_back(m.text + " / " + m.caption);
    return texts;
  }
};

const std::string notAGame = "This is not an Ardovance game. / Ardovance Error";
const std::string loadAbort = "An error has been found in the file. / Load Abort";
std::string ioError(int status) {
  return "Error # " + std::to_string(status) + " / An I/O Error Has Occurred";
}

TEST_F(BrokenFileFixture, EachBrokenFileShowsItsMessagesAndLeavesAConsistentState) {
  struct Case {
    const char* name;
    std::function<std::string(Lines, const FileLayout&)> file;  // nullptr: no file at all
    LoadResult result;
    std::vector<std::string> messages;
  };
  // Turns a function that changes lines into one that returns a whole file. The lines are passed
  // by value, so each case edits its own copy.
  auto edit = [](std::function<void(Lines&, const FileLayout&)> change) {
    return [change](Lines lines, const FileLayout& at) {
      change(lines, at);
      return joinLines(lines);
    };
  };
  std::string garbage;
  // 151 is odd, so the steps run through all 256 byte values before they repeat, and the 600 bytes
  // hold line ends and control characters as well. The first byte is then replaced by one that
  // cannot begin a number, and the load reports error 106 as for a malformed first line.
  for (int i = 0; i < 600; ++i) garbage.push_back(static_cast<char>((i * 151 + 7) % 256));
  garbage[0] = '\x9f';

  const Case cases[] = {
      {"wrong magic number",
       edit([](Lines& l, auto&) { l[0] = "22156"; }),
       LoadResult::NotAGame,
       {notAGame}},
      {"malformed first line",
       edit([](Lines& l, auto&) { l[0] = "Ardovance"; }),
       LoadResult::NotAGame,
       {notAGame, ioError(106)}},
      {"board code 10",
       edit([](Lines& l, const FileLayout& at) { l[at.square(3, 1)] = "10"; }),
       LoadResult::Aborted,
       {loadAbort}},
      {"pool count above the board",
       edit([](Lines& l, const FileLayout& at) { l[at.poolCount()] = "181"; }),
       LoadResult::Aborted,
       {loadAbort}},
      {"seven players",
       edit([](Lines& l, auto&) { l[FileLayout::playerCount] = "7"; }),
       LoadResult::Aborted,
       {loadAbort}},
      {"chit off the board",
       edit([](Lines& l, const FileLayout& at) { l[at.letter(2, 1)] = "P"; }),
       LoadResult::Aborted,
       {loadAbort}},
      {"negative shares",
       edit([](Lines& l, const FileLayout& at) { l[at.shares(1, 8)] = "-1"; }),
       LoadResult::Aborted,
       {loadAbort}},
      {"malformed cash",
       edit([](Lines& l, const FileLayout& at) { l[at.cash(2)] = "lots"; }),
       LoadResult::IoError,
       {ioError(106)}},
      {"truncated file",
       [](Lines l, const FileLayout& at) {
         // Keeps the lines before player 2's cash, so the reader runs out of file exactly where it
         // wants that number and reports 100.
         l.resize(at.cash(2));
         return joinLines(l);
       },
       LoadResult::IoError,
       {ioError(100)}},
      {"empty file",
       [](Lines, auto&) { return std::string(); },
       LoadResult::NotAGame,
       {notAGame, ioError(100)}},
      {"binary garbage",
       [&](Lines, auto&) { return garbage; },
       LoadResult::NotAGame,
       {notAGame, ioError(106)}},
      {"file that cannot be opened", nullptr, LoadResult::IoError, {ioError(2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TempFolder folder;
    const std::filesystem::path path = folder.path / "broken.ard";
    // An empty function converts to false: then nothing is written, the path names no file, and
    // the open fails with status 2.
    if (c.file) writeFile(path, c.file(lines(), at()));

    const LoadResult result = loadGameFrom(game, path.string());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shown(), c.messages);
    for (const auto& m : hooks.messages) {
      EXPECT_EQ(m.icon, m.caption == "Load Abort" ? MessageIcon::Error : MessageIcon::Warning);
    }
    expectConsistent(game.state, result);
    // The final steps run once whenever the file was opened.
    const int finalSteps = c.file ? 1 : 0;
    EXPECT_EQ(hooks.layouts, finalSteps);
    EXPECT_EQ(hooks.graphs, finalSteps);
    EXPECT_EQ(hooks.menus, finalSteps);
    // A first line that is a readable but wrong number ends the load before anything is touched,
    // and so does a failed open. When an I/O error follows the "not an Ardovance game" message, as
    // with an empty file, the result is still NotAGame but the game is left idle; hence the test
    // looks at the messages and not at the result.
    if (c.messages == std::vector<std::string>{notAGame} || !c.file) {
      // The game goes on as it was.
      EXPECT_EQ(savedGameText(game.state), before);
    } else {
      EXPECT_TRUE(game.state.noGame);
    }
    // Whatever is left can be saved and read back.
    const std::string left = savedGameText(game.state);
    // Loads into a separate game, so a value wrongly left in `game` cannot make the second load
    // look right.
    ScriptedHooks againHooks;
    Game again(againHooks);
    EXPECT_EQ(loadGameFromText(again, left), LoadResult::Loaded);
    EXPECT_EQ(savedGameText(again.state), left);
  }
}

// The computer flag decides whether a player is a computer; the stored kind
// (which may be that of a None roster line) only tells Dumb from Smart, and
// a Smart line with a 4 after it an Expert.
TEST_F(BrokenFileFixture, PlayerKindFollowsTheComputerFlag) {
  struct Case {
    const char* name;
    const char* isComputer;
    const char* kind;
    PlayerKind loaded;
    // The line that saving the loaded player must give. It differs from `kind` where the load
    // corrected it: a computer stored as "0" loads as Smart and is written as "3".
    const char* written;
  };
  const Case cases[] = {
      {"human stored as None", "0", "0", PlayerKind::Human, "1"},
      {"human stored as Smart", "0", "3", PlayerKind::Human, "1"},
      {"computer stored as None", "1", "0", PlayerKind::Smart, "3"},
      {"computer stored as Human", "1", "1", PlayerKind::Smart, "3"},
      {"computer stored as Dumb", "1", "2", PlayerKind::Dumb, "2"},
      {"computer stored as Expert", "1", "3 4", PlayerKind::Expert, "3 4"},
      {"Expert with more blanks and a tab", "1", "3  \t4 ", PlayerKind::Expert, "3 4"},
      {"human stored as Expert", "0", "3 4", PlayerKind::Human, "1"},
      {"a 4 after Dumb", "1", "2 4", PlayerKind::Dumb, "2"},
      {"a 5 after Smart", "1", "3 5", PlayerKind::Smart, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Lines l = lines();
    // Player 2 may become a computer here because SetUp switched blank pieces off; with them on
    // the file would be refused for that reason instead.
    l[at().isComputer(2)] = c.isComputer;
    l[at().kind(2)] = c.kind;
    LoadDetail detail;
    ASSERT_EQ(loadGameFromText(game, joinLines(l), &detail), LoadResult::Loaded) << detail.what;
    EXPECT_EQ(game.state.players[2].kind, c.loaded);
    EXPECT_EQ(game.state.players[2].isComputer, isComputerKind(c.loaded));
    EXPECT_EQ(game.state.roster[2].kind, c.loaded);
    // Written back as the player's own kind.
    EXPECT_EQ(splitLines(savedGameText(game.state))[at().kind(2)], c.written);
  }
}

// An Expert's line "3 4" reads as Smart to a reader that takes only the
// number at the start of a line, as every reader before the Expert did; a
// 4 standing alone was never a kind and is still refused.
TEST_F(BrokenFileFixture, ExpertLineIsSmartToAReaderOfFourKinds) {
  EXPECT_EQ(kindLine(PlayerKind::Expert), "3 4");
  // Only the number at the start is taken, so "3 4" gives 3, the value of Smart.
  EXPECT_EQ(parseInteger(kindLine(PlayerKind::Expert)), int(PlayerKind::Smart));
  Lines l = lines();
  l[at().isComputer(2)] = "1";
  l[at().kind(2)] = "4";
  EXPECT_EQ(loadGameFromText(game, joinLines(l)), LoadResult::Aborted);
}

// However long a name line, the name is its first 30 characters and the file
// reads on from the next line.
TEST_F(BrokenFileFixture, NameLineOfAnyLengthKeepsItsFirstThirtyCharacters) {
  // 31 is one character too many, the shortest line that has to be cut; the last length is
  // 1048576. The whole file must stay within savedGameByteLimit, or it would be refused for its
  // size and not test the name at all.
  for (const std::size_t length : {31u, 5000u, 1u << 20}) {
    SCOPED_TRACE(length);
    SetUp();
    Lines l = lines();
    std::string name = "Abcdefghijklmnopqrstuvwxyz0123";
    // The name has 26 letters and 4 digits, exactly 30 characters, so for length 31 a single n is
    // added. A reader that left the rest of the line behind would take it for the next value and
    // the load would fail.
    l[at().name(2)] = name + std::string(length - 30, 'n');
    TempFolder folder;
    const std::filesystem::path path = folder.path / "long.ard";
    writeFile(path, joinLines(l));
    LoadDetail detail;
    ASSERT_EQ(loadGameFrom(game, path.string(), &detail), LoadResult::Loaded) << detail.what;
    EXPECT_EQ(game.state.players[2].name, name);
    EXPECT_TRUE(hooks.messages.empty());
  }
}

// Flags that say what the running program is doing mean nothing in a file:
// a game saved with them set loads with every redraw and command working.
TEST_F(BrokenFileFixture, RunningFlagsAreClearedAfterALoad) {
  Lines l = lines();
  l[at().flag(testing::drawingSuspendedFlag)] = "1";
  l[at().flag(testing::dragImageShownFlag)] = "1";
  // This flag is set in the running game and not in the file's lines, so the load itself has to
  // clear it.
  game.state.computerThinking = true;
  ASSERT_EQ(loadGameFromText(game, joinLines(l)), LoadResult::Loaded);
  EXPECT_FALSE(game.state.drawingSuspended);
  EXPECT_FALSE(game.state.dragImageShown);
  EXPECT_FALSE(game.state.computerThinking);
}

TEST_F(BrokenFileFixture, BadValueKeepsTheOptionsReadBeforeIt) {
  Lines l = lines();
  // The hand size is read before the board, so it is already stored when the bad code on the first
  // square stops the load.
  l[FileLayout::chitsPerHand] = "3";
  l[at().square(0, 0)] = "12";
  ASSERT_EQ(loadGameFromText(game, joinLines(l)), LoadResult::Aborted);
  EXPECT_EQ(game.state.options.chitsPerHand, 3);
  EXPECT_TRUE(game.state.noGame);
  EXPECT_EQ(game.state.playerCount, 2);
  for (int c = 0; c < 15; ++c) {
    for (int r = 0; r < 12; ++r) EXPECT_EQ(game.state.code(c, r), emptySquare);
  }
  // The idle game has the full board of 15 by 12 squares, 180 chits, less two hands of the 3 chits
  // just read: 174 remain.
  EXPECT_EQ(game.state.pool.poolCount, 180 - 6);
}

TEST_F(BrokenFileFixture, OpenCommandAsksBeforeAbandoningAGame) {
  TempFolder folder;
  const std::string path = (folder.path / "game.ard").string();
  writeFile(path, before);

  hooks.yesNoAnswers = {false};
  EXPECT_EQ(loadGame(game), LoadResult::Cancelled);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].text, "This will abort current game.  Continue?");
  EXPECT_EQ(hooks.messages[0].caption, "Open A Game");
  EXPECT_EQ(hooks.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(hooks.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(hooks.unanswered.empty());  // no file was asked for

  hooks.yesNoAnswers = {true};
  // An answer without a path stands for a file dialog that was cancelled, so the command ends
  // without loading although the user agreed to give up the game.
  hooks.fileAnswers = {std::nullopt};
  EXPECT_EQ(loadGame(game), LoadResult::Cancelled);

  hooks.yesNoAnswers = {true};
  hooks.fileAnswers = {path};
  EXPECT_EQ(loadGame(game), LoadResult::Loaded);

  // With no game in progress there is nothing to abandon, so the question must not appear; only
  // the file answer is supplied.
  game.state.noGame = true;
  hooks.messages.clear();
  hooks.fileAnswers = {path};
  EXPECT_EQ(loadGame(game), LoadResult::Loaded);
  EXPECT_TRUE(hooks.messages.empty());
}

// A file of values each in range that together describe a game the rules
// would loop on, index out of bounds with or overflow is refused.
TEST_F(BrokenFileFixture, GameTheRulesCannotHandleIsRefused) {
  struct Case {
    const char* name;
    std::function<void(Lines&, const FileLayout&)> change;
    // Part of the text expected in detail.what. It shows that the file was refused for the
    // intended rule and not for another one the edit happened to break.
    const char* fault;
  };
  const Case cases[] = {
      {"current player beyond the players",
       [](Lines& l, auto&) { l[FileLayout::currentPlayer] = "3"; }, "current player"},
      {"chit both in hand and blocked",
       [](Lines& l, const FileLayout& at) { l[at.blocked(1, 2)] = "1"; }, "in hand and blocked"},
      {"company in two groups", [](Lines& l, const FileLayout& at) { l[at.square(5, 9)] = "1"; },
       "not one group"},
      {"more draws than undrawn chits",
       [](Lines& l, const FileLayout& at) { l[at.poolCount()] = "179"; }, "more draws"},
      {"undrawn chit of a played square",
       [](Lines& l, const FileLayout& at) { l[at.undrawn(0, 0)] = "1"; }, "undrawn chit"},
      {"held chit of a played square",
       [](Lines& l, const FileLayout& at) {
         // Turns player 1's first chit into B1, a square company 1 already covers.
         l[at.letter(1, 1)] = "B";
         l[at.number(1, 1)] = "1";
       },
       "held for a square already played"},
      {"human holding a blank with blank pieces off",
       [](Lines& l, const FileLayout& at) {
         // The number -1 makes the chit a blank. Player 1 is human, so it is the switched-off
         // option that rules the blank out.
         l[at.letter(1, 3)] = "A";
         l[at.number(1, 3)] = "-1";
       },
       "blank pieces off"},
      {"cash that is no number", [](Lines& l, const FileLayout& at) { l[at.cash(1)] = "nan"; },
       "finite"},
      {"holdings overflowing",
       [](Lines& l, const FileLayout& at) {
         // Each holding is allowed by itself, but 2147483647 + 1 no longer fits in a std::int32_t.
         l[at.shares(1, 4)] = "2147483647";
         l[at.shares(2, 4)] = "1";
       },
       "overflow"},
      {"hand chit moved to a square still in the pool",
       [](Lines& l, const FileLayout& at) {
         // L12 is free and undrawn in the base game, so the same chit would now be both in the
         // hand and in the pool.
         l[at.letter(1, 1)] = "L";
         l[at.number(1, 1)] = "12";
       },
       "still in the pool"},
      {"chit held by two players",
       [](Lines& l, const FileLayout& at) {
         // A6 is the first chit SetUp gave to player 1.
         l[at.letter(2, 1)] = "A";
         l[at.number(2, 1)] = "6";
       },
       "held twice"},
      {"held-back chit of a played square",
       [](Lines& l, const FileLayout& at) {
         l[at.letter(1, 1)] = "B";
         l[at.number(1, 1)] = "1";
         l[at.inHand(1, 1)] = "0";
         l[at.blocked(1, 1)] = "1";
       },
       "held for a square already played"},
      {"undrawn chit of a discarded square",
       [](Lines& l, const FileLayout& at) { l[at.status(9, 9)] = "2"; },
       "undrawn chit of a closed"},
      {"chit held for a discarded square",
       [](Lines& l, const FileLayout& at) { l[at.status(0, 5)] = "2"; }, "closed square"},
      {"as many draws as undrawn chits with a blank held",
       [](Lines& l, const FileLayout& at) {
         // A blank uses up a draw but takes no square's chit out of the undrawn ones, so while one
         // is held the draws must be fewer than the undrawn chits. The count is left equal here.
         // Both players are made human first, because blanks with a computer break another rule.
         l[at.flag(testing::blanksOnFlag)] = "1";
         for (int p = 1; p <= 2; ++p) {
           l[at.isComputer(p)] = "0";
           l[at.kind(p)] = "1";
         }
         l[at.letter(2, 2)] = "A";
         l[at.number(2, 2)] = "-1";
       },
       "more draws"},
      {"fewer draws than undrawn chits without blanks",
       [](Lines& l, const FileLayout& at) {
         // One draw less than the undrawn chits could be explained by a blank already drawn, but
         // blanks are off, so the two numbers must be equal.
         l[at.poolCount()] = std::to_string(std::stoi(l[at.poolCount()]) - 1);
       },
       "fewer draws"},
      {"companies touching",
       [](Lines& l, const FileLayout& at) {
         // Puts company 2 on C1, next to company 1 on B1. The square's status, its undrawn mark
         // and the pool count are changed to match, so that the contact between the companies is
         // the only fault left.
         l[at.square(2, 0)] = "2";
         l[at.status(2, 0)] = "0";
         l[at.undrawn(2, 0)] = "0";
         l[at.poolCount()] = std::to_string(std::stoi(l[at.poolCount()]) - 1);
       },
       "companies 1 and 2 touch"},
      {"cash at the largest real",
       [](Lines& l, const FileLayout& at) { l[at.cash(1)] = "1.7976931348623157E+308"; },
       "too large"},
      {"cash at the largest real in a game that is over",
       [](Lines& l, const FileLayout& at) {
         // The bound on cash holds for a finished game too, even though no more turns will be
         // played.
         l[at.cash(1)] = "1.7976931348623157E+308";
         l[at.flag(testing::noGameFlag)] = "1";
       },
       "too large"},
      {"debt at the largest real",
       [](Lines& l, const FileLayout& at) { l[at.cash(2)] = "-1.0000000001E+300"; }, "too large"},
      {"turn counter below zero",
       [](Lines& l, auto&) { l[FileLayout::turnsPlayed + 1] = "-2147483648"; }, "below zero"},
      {"blank pieces with a computer",
       [](Lines& l, const FileLayout& at) {
         l[at.isComputer(2)] = "1";
         l[at.kind(2)] = "2";
         l[at.flag(testing::blanksOnFlag)] = "1";
       },
       "blank pieces on"},
      {"computer holding a blank",
       [](Lines& l, const FileLayout& at) {
         // Blank pieces stay off here, yet the message expected is the one about the computer and
         // its blank, not the one about the option.
         l[at.isComputer(2)] = "1";
         l[at.kind(2)] = "3";
         l[at.letter(2, 3)] = "A";
         l[at.number(2, 3)] = "-1";
       },
       "holds a blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Lines l = lines();
    c.change(l, at());
    LoadDetail detail;
    EXPECT_EQ(loadGameFromText(game, joinLines(l), &detail), LoadResult::Aborted);
    EXPECT_EQ(shown(), std::vector<std::string>{loadAbort});
    EXPECT_EQ(detail.line, 0);  // every value passed its own rule
    // The message is searched and not compared whole, as it may also name the player, square or
    // company concerned.
    EXPECT_NE(detail.what.find(c.fault), std::string::npos) << detail.what;
    EXPECT_TRUE(game.state.noGame);
    expectConsistent(game.state, LoadResult::Aborted);
  }
}

// With all eight companies open, a chit that would found a ninth is held back
// before its owner places; a file that holds it out is refused, or the
// computer would play it.
TEST_F(BrokenFileFixture, ChitThatWouldFoundANinthCompanyMustBeHeldBack) {
  GameState& s = game.state;
  // Lays companies 2 to 8 in rows 10 to 12, below what SetUp laid. Together with company 1 on A1
  // and B1 that makes all eight, and D1 is still unincorporated.
  testing::layBoard(s, {"22.33.44.55.", "............", "66.77.88...."}, 0, 9);
  s.players[1].hand[1] = testing::chitAt("E1");  // beside the unincorporated D1
  s.pool.undrawn[4][0] = false;
  s.pool.poolCount = testing::undrawnCount(s);

  LoadDetail detail;
  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  EXPECT_EQ(loadGameFromText(loaded, savedGameText(s), &detail), LoadResult::Aborted);
  EXPECT_NE(detail.what.find("ninth company"), std::string::npos) << detail.what;

  // Marks the chit as held back, as the game does before its owner places. Nothing else in the
  // state is changed by the test, and the same position now loads.
  blockChits(game, 1);
  ASSERT_TRUE(s.players[1].hand[1].blocked);
  EXPECT_EQ(loadGameFromText(loaded, savedGameText(s), &detail), LoadResult::Loaded) << detail.what;
}

// What the program writes in rare corners is still read back.
TEST_F(BrokenFileFixture, LegalOddPositionsAreAccepted) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> change;
  };
  const Case cases[] = {
      {"blank beside an unincorporated chit with eight companies open",
       [](GameState& s) {
         s.options.blanksOn = true;
         s.placedThisTurn = true;  // the blank was just placed
         testing::layBoard(
             s, {"22.33.44.55.", "............", "66.77.88....", "............", "UU.........."}, 0,
             3);
         s.pool.poolCount = testing::undrawnCount(s);
       }},
      {"blocked chit whose square a blank took",
       [](GameState& s) {
         // Column 11, row 0 is L1. Board, undrawn mark and status all say that the square is
         // played, while the chit in the hand is still marked as blocked.
         s.players[1].hand[1] = testing::chitAt("L1");
         s.players[1].hand[1].inHand = false;
         s.players[1].hand[1].blocked = true;
         s.board[11][0].company = unincorporated;
         s.pool.undrawn[11][0] = false;
         s.pool.squareStatus[11][0] = squarePlayed;
         s.pool.poolCount = testing::undrawnCount(s);
       }},
      {"pool emptied by blanks drawn",
       [](GameState& s) {
         s.options.blanksOn = true;
         // Square chits are still undrawn although no draws are left. That is possible only with
         // blank pieces on, because blanks took the missing draws.
         s.pool.poolCount = 0;
       }},
      {"turn counters at their largest value",
       [](GameState& s) { s.turnsPlayed = s.turnsSincePoolEmpty = 2147483647; }},
      {"the largest cash and debt",
       [](GameState& s) {
         // 1e300 is still allowed, in cash as in debt; the refused debt above, -1.0000000001E+300,
         // lies just beyond it.
         s.players[1].cash = 1e300;
         s.players[2].cash = -1e300;
       }},
      {"cash that rounds up to the largest when saved",
       [](GameState& s) { s.players[1].cash = 9.99999999999e299; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(game.state);
    // Some changes lay pieces over chits a player holds: the first case covers A6, B6, D6 and E6
    // of player 1's hand. Such chits have to go before saving, or the file would be refused for
    // holding chits of played squares.
    testing::redealPlayedChits(game);
    const std::string text = savedGameText(game.state);
    ScriptedHooks loadHooks;
    Game loaded(loadHooks);
    LoadDetail detail;
    EXPECT_EQ(loadGameFromText(loaded, text, &detail), LoadResult::Loaded) << detail.what;
    EXPECT_EQ(savedGameText(loaded.state), text);
  }
}

// A file that breaks off leaves no half game: the idle state that is left
// saves as a file that loads.
TEST_F(BrokenFileFixture, FileBrokenOffLeavesAnIdleGameThatSavesAndLoads) {
  ScriptedHooks otherHooks;
  Game big(otherHooks);
  testing::layMidGame(big);
  Lines l = splitLines(savedGameText(big.state));
  // Cuts the file just before player 3, so two players have been read in full when it ends, and
  // none of them may remain as half a game.
  l.resize(FileLayout(big.state).player(3));
  ASSERT_EQ(loadGameFromText(game, joinLines(l)), LoadResult::IoError);
  EXPECT_TRUE(game.state.noGame);
  // The options stand ahead of the players in the file, so the larger game's 26 columns and 14
  // chits a hand are kept. The idle game has to fit them, or its own file would not load below.
  EXPECT_EQ(game.state.options.columnCount, 26);
  EXPECT_EQ(game.state.options.chitsPerHand, 14);

  ScriptedHooks againHooks;
  Game again(againHooks);
  const std::string left = savedGameText(game.state);
  ASSERT_EQ(loadGameFromText(again, left), LoadResult::Loaded);
  expectSameGame(game.state, again.state);
}

// Runs `work` in a child process and returns what it wrote, or nothing when
// it had not finished within `seconds`: a reader that waits on its file then
// fails its test instead of hanging the run.
std::optional<std::string> inChildWithin(const std::function<std::string()>& work, int seconds) {
  int ends[2];
  if (::pipe(ends) != 0) return std::nullopt;
  const pid_t child = ::fork();
  // The child works on a copy of the parent's memory, so whatever `work` does to a game is lost to
  // the parent and must come back as text through the pipe. It leaves by _exit, so it neither runs
  // the rest of the tests nor the parent's cleanup at exit.
  if (child == 0) {
    ::close(ends[0]);
    const std::string out = work();
    (void)!::write(ends[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string out;
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{ends[0], POLLIN, 0};
    // Waits at most 100 ms at a time, so the deadline is looked at again even when the child
    // writes nothing. A timeout or an interrupted wait just goes round once more.
    if (::poll(&wait, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t count = ::read(ends[0], buffer, sizeof buffer);
    if (count <= 0) {
      // A count of 0 is the end of the pipe, reached once the child has exited; the parent closed
      // its own writing end above, or that end would never come. A negative count is a read error
      // and leaves the work unfinished.
      finished = count == 0;
      break;
    }
    out.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(ends[0]);
  // A child still stuck on its file has to be killed first, as the waitpid below would otherwise
  // wait for it without end. What it had written by then is dropped.
  if (!finished) ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  if (!finished) return std::nullopt;
  return out;
}

// A named pipe would hold the open until someone writes to it, a device
// like /dev/zero would be read for ever, and a huge file for minutes: each is
// refused at once. What is not a file at all cannot be opened as a game (the
// game goes on); a file longer than any game is a bad file (an idle game).
TEST_F(BrokenFileFixture, PipesDevicesAndOverlongFilesAreRefusedAtOnce) {
  TempFolder folder;
  const std::filesystem::path pipe = folder.path / "pipe.ard";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A whole game, then more bytes than any game has.
  const std::filesystem::path overlong = folder.path / "overlong.ard";
  // The appended blanks alone are as long as the limit, so with the game in front the file is over
  // it. The game before them is complete, so only the length can be the reason for refusing.
  writeFile(overlong, before + std::string(savedGameByteLimit, ' '));
  // No line end in the first megabytes: the first line alone would be read to its end.
  const std::filesystem::path oneLine = folder.path / "oneline.ard";
  // Aborted is expected here and not NotAGame: the file is refused for its length, not for the
  // number on its first line.
  writeFile(oneLine, "22155" + std::string(3 * savedGameByteLimit, '0'));
  struct Case {
    const char* name;
    std::filesystem::path path;
    LoadResult result;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"named pipe", pipe, LoadResult::IoError, {ioError(5)}},
      {"endless device", "/dev/zero", LoadResult::IoError, {ioError(5)}},
      {"folder", folder.path, LoadResult::IoError, {ioError(5)}},
      {"game with a long tail", overlong, LoadResult::Aborted, {loadAbort}},
      {"one endless line", oneLine, LoadResult::Aborted, {loadAbort}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the child is started, which takes over the game and the empty message list
    // as they are at that moment. The parent's game is not changed by the load.
    SetUp();
    const auto outcome = inChildWithin(
        [&] {
          LoadDetail detail;
          const LoadResult result = loadGameFrom(game, c.path.string(), &detail);
          // One line each for the result, whether the saved text still equals `before`, and
          // whether a game is on, followed by the messages. `expected` below is built in the same
          // order.
          Lines out = {std::to_string(static_cast<int>(result)),
                       savedGameText(game.state) == before ? "unchanged" : "changed",
                       game.state.noGame ? "no game" : "game"};
          for (const std::string& m : shown()) out.push_back(m);
          return joinLines(out);
        },
        20);
    // No outcome means that time ran out. The test is marked as failed, and the loop still tries
    // the other cases.
    if (!outcome) {
      ADD_FAILURE() << "the load did not end";
      continue;
    }
    Lines expected = {std::to_string(static_cast<int>(c.result)),
                      c.result == LoadResult::IoError ? "unchanged" : "changed",
                      c.result == LoadResult::IoError ? "game" : "no game"};
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(splitLines(*outcome), expected);
  }

  // The largest game the program writes is far below the bound, and loads.
  ScriptedHooks bigHooks;
  Game big(bigHooks);
  testing::layMidGame(big);
  for (int p = 1; p <= maxPlayers; ++p) {
    big.state.players[p].name.clear();
    // Each of these characters takes four bytes in UTF-8, so the names are as long in the file as
    // the limit on characters allows. The minus sign on the cash and the ten-digit counters
    // lengthen the other lines.
    for (int i = 0; i < maxNameLength; ++i) big.state.players[p].name += "\xf0\x9d\x84\x9e";
    big.state.players[p].cash = -9.5e299;
  }
  big.state.turnsPlayed = std::numeric_limits<std::int32_t>::max();
  big.state.turnsSincePoolEmpty = std::numeric_limits<std::int32_t>::max();
  const std::string largest = savedGameText(big.state);
  // Leaves room for files fifty times the size of this one, so the byte limit cannot refuse a game
  // the program wrote.
  EXPECT_LT(largest.size() * 50, savedGameByteLimit) << largest.size();
  writeFile(folder.path / "largest.ard", largest);
  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  EXPECT_EQ(loadGameFrom(loaded, (folder.path / "largest.ard").string()), LoadResult::Loaded);
  EXPECT_EQ(savedGameText(loaded.state), largest);
}

// Played turns of human players with blanks, saved and read back at every
// step: nothing the program writes is ever refused or changed.
TEST(LoadGame, EveryPositionOfAPlayedGameReadsBackUnchanged) {
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ScriptedHooks hooks;
    Game game(hooks);
    game.random.seed(seed);
    game.state.options.columnCount = 12;
    game.state.options.rowCount = 12;
    game.state.options.chitsPerHand = 4;
    // All three players are human, since a computer among them would rule out the blanks this test
    // wants to meet.
    for (int line = 1; line <= 3; ++line) game.state.roster[line].kind = PlayerKind::Human;
    newGame(game);
    GameState& s = game.state;

    // An ASSERT inside the lambda leaves only the lambda, so the turns go on after a failure; the
    // turn number and the moment in the message tell the failures apart.
    auto checkRoundTrip = [&](const char* when, int turn) {
      const std::string text = savedGameText(s);
      ScriptedHooks loadHooks;
      Game loaded(loadHooks);
      LoadDetail detail;
      ASSERT_EQ(loadGameFromText(loaded, text, &detail), LoadResult::Loaded)
          << when << " turn " << turn << ": " << detail.what;
      ASSERT_EQ(savedGameText(loaded.state), text) << when << " turn " << turn;
    };

    // At most 400 turns are played, so a game that does not reach its end cannot keep the test
    // running.
    for (int turn = 0; turn < 400 && !s.noGame; ++turn) {
      checkRoundTrip("before placing", turn);
      int slot = 0;
      // Takes the first chit still in hand. Slots count from 1, so 0 means that every chit is
      // blocked or gone.
      for (int i = 1; i <= s.options.chitsPerHand && slot == 0; ++i) {
        if (s.current().hand[i].inHand) slot = i;
      }
      std::string blankSquare;
      if (slot != 0 && s.current().hand[slot].isBlank()) {
        // A blank has no square of its own, so it gets the first open one, searched column by
        // column. For other chits the name stays empty.
        for (int c = 0; c < 12 && blankSquare.empty(); ++c) {
          for (int r = 0; r < 12 && blankSquare.empty(); ++r) {
            if (s.pool.squareStatus[c][r] == squareOpen) blankSquare = squareName(c, r);
          }
        }
      }
      // Set anew every turn, so that questions about companies find answers waiting whatever the
      // turn before used up.
      hooks.companyAnswers = {1, 2, 3, 4, 5, 6, 7, 8};
      if (slot == 0 || !requestPlaceChit(game, slot, blankSquare)) {
        for (int i = 1; i <= s.options.chitsPerHand; ++i) {
          // Each blocked chit replaces the answer before it, so the last one in the hand is
          // offered for discarding. This is reached when no chit is in hand or the placement was
          // turned down.
          if (s.current().hand[i].blocked) hooks.chitAnswers = {i};
        }
        discardChit(game);
      }
      checkRoundTrip("after placing", turn);
      // Comes after the second check, so the position between placing and the end of the turn is
      // saved and read back as well.
      endTurn(game);
    }
  }
}

}  // namespace
}  // namespace ardovance
