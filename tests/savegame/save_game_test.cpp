/*
 * Checks the text a saved game consists of and what a save leaves on disk, whether it succeeds or
 * fails. The first tests compare single lines of the text, found through FileLayout, with expected
 * values. The others run on a fixture with a seeded new game, scripted dialog answers and a folder
 * of its own, and compare the files, the folder's entries and the messages shown. Failures are
 * provoked through the operating system, with a size limit, a pipe and permissions, so the
 * process-wide settings among them have to be put back within the test.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "saved_file.h"

namespace ardovance {
namespace {

using testing::FileLayout;
using testing::readFile;
using testing::splitLines;
using testing::TempFolder;
using testing::writeFile;

TEST(SaveGame, DefaultGameBeforeAnyTurnOpensWithItsOptionsAndAnEmptyBoard) {
  ScriptedHooks hooks;
  Game game(hooks);
  newGame(game);
  const std::string text = savedGameText(game.state);
  const std::vector<std::string> lines = splitLines(text);

  const std::vector<std::string> head = {"22155", "2",  "1", "0",    "0",
                                         "15",    "12", "5", "2500", "1500"};
  ASSERT_GT(lines.size(), head.size() + 15 * 13);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
  // The board is stored column by column, twelve rows and then an empty line. Column 2 starts at
  // 10 + 2 * 13 = 36 and its empty line is 48.
  for (int c = 0; c < 15; ++c) {
    for (int r = 0; r < 12; ++r) EXPECT_EQ(lines[10 + c * 13 + r], "0") << c << "," << r;
    EXPECT_EQ(lines[10 + c * 13 + 12], "") << "after column " << c;
  }
  // Every line ends in CR LF, the last one included.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t lineFeeds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++lineFeeds;
    ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
  }
  EXPECT_EQ(lineFeeds, lines.size());
  // For this game player 1 starts at 205, each player takes 32 lines, the pool count stands at 269
  // + 360 = 629 and the 13 flags start at 633, which gives 646 lines.
  EXPECT_EQ(static_cast<int>(lines.size()), FileLayout(game.state).lineCount());

  // Player 1: name, computer flag, cash as a 17-character real.
  const FileLayout at(game.state);
  EXPECT_EQ(lines[at.name(1)], "Player1");
  EXPECT_EQ(lines[at.isComputer(1)], "0");
  EXPECT_EQ(lines[at.cash(1)], " 2.5000000000E+03");
  EXPECT_EQ(lines[at.kind(1)], "1");
  EXPECT_EQ(lines[at.flag(testing::noGameFlag)], "0");
}

TEST(SaveGame, BlanksAndLongNamesAreWrittenAsTheFileExpects) {
  ScriptedHooks hooks;
  Game game(hooks);
  newGame(game);
  GameState& s = game.state;
  s.players[1].hand[2] = Chit{blankLetter, blankNumber, true, false};
  // Five characters more than the file keeps; the name is cut when written, as the last check
  // shows.
  s.players[2].name = std::string(35, 'x');
  const std::vector<std::string> lines = splitLines(savedGameText(s));
  const FileLayout at(s);
  EXPECT_EQ(lines[at.letter(1, 2)], "A");
  EXPECT_EQ(lines[at.number(1, 2)], "-1");
  EXPECT_EQ(lines[at.inHand(1, 2)], "1");
  EXPECT_EQ(lines[at.name(2)], std::string(30, 'x'));
}

// Command-level behaviour of Save: the file dialog and the two messages.
struct SaveFixture : ::testing::Test {
  // The game is built from these hooks, so they have to be declared before it. The fixture is made
  // anew for each test, so no message carries over.
  ScriptedHooks hooks;
  Game game{hooks};
  TempFolder folder;

  void SetUp() override {
    game.random.seed(3);
    newGame(game);
  }
  std::filesystem::path file(const char* name) const { return folder.path / name; }
};

TEST_F(SaveFixture, SaveCommandWritesTheChosenFileAndCancelWritesNothing) {
  // An empty answer stands for a cancelled file dialog.
  hooks.fileAnswers.push_back(std::nullopt);
  saveGame(game);
  EXPECT_TRUE(folder.entries().empty());

  hooks.fileAnswers.push_back(file("game.ard").string());
  saveGame(game);
  EXPECT_EQ(readFile(file("game.ard")), savedGameText(game.state));
  EXPECT_TRUE(hooks.messages.empty());
  // The exact list of entries also shows that no temporary file stays beside the saved one.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"game.ard"});
}

TEST_F(SaveFixture, ReplacingALongerGameLeavesNoTailOfIt) {
  ScriptedHooks otherHooks;
  Game big(otherHooks);
  testing::layMidGame(big);
  // By the layout the mid-game file has 2493 lines and the fixture's game 646, so writing over the
  // old file without shortening it would leave a tail.
  ASSERT_TRUE(saveGameTo(big, file("game.ard").string()));
  ASSERT_TRUE(saveGameTo(game, file("game.ard").string()));
  EXPECT_EQ(readFile(file("game.ard")), savedGameText(game.state));
}

// A save that fails half-way keeps the game saved there before: the file is
// replaced only once the whole game is written.
TEST_F(SaveFixture, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string old = "the game saved before\r\n";
  writeFile(file("game.ard"), old);

  // A file size limit makes the write fail for real, as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ ends the process by default. Ignored, it lets the write return an error that the save
  // can report.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  // Copying the old limits keeps the hard limit, so the soft one can be raised again afterwards.
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is only stored here. The limit and the signal handler are restored before any
  // check, because a failing ASSERT would return and leave them in force for later tests.
  const bool saved_ok = saveGameTo(game, file("game.ard").string());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  EXPECT_FALSE(saved_ok);
  ASSERT_EQ(hooks.messages.size(), 2u);
  EXPECT_EQ(hooks.messages[0].text, "Error # 101");
  EXPECT_EQ(hooks.messages[0].caption, "An I/O Error Has Occurred");
  EXPECT_EQ(hooks.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(hooks.messages[1].text, "Save Unsuccessful");
  EXPECT_EQ(hooks.messages[1].caption, "Save Game");
  EXPECT_EQ(hooks.messages[1].icon, MessageIcon::Warning);
  EXPECT_EQ(readFile(file("game.ard")), old);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"game.ard"});
}

TEST_F(SaveFixture, FileThatCannotBeCreatedShowsOnlyItsError) {
  struct Case {
    const char* name;
    std::filesystem::path path;
    const char* message;
  };
  std::filesystem::create_directory(file("folder"));
  // Nobody reads from this pipe, so an ordinary blocking open for writing would hang the test
  // instead of failing.
  ASSERT_EQ(::mkfifo(file("pipe.ard").c_str(), 0600), 0);
  const Case cases[] = {
      {"missing folder", file("missing") / "game.ard", "Error # 3"},
      {"a folder in the way", file("folder"), "Error # 5"},
      // Not replaced by a file, even by one who may.
      {"a named pipe in the way", file("pipe.ard"), "Error # 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.messages.clear();
    EXPECT_FALSE(saveGameTo(game, c.path.string()));
    // A file that can't be created gives one message, whereas a write that breaks off gives a
    // second one, "Save Unsuccessful".
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].text, c.message);
    EXPECT_EQ(hooks.messages[0].caption, "An I/O Error Has Occurred");
    // Still just the two obstacles: neither a temporary file nor the missing folder has been
    // created.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"folder", "pipe.ard"}));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(file("pipe.ard")));
}

TEST_F(SaveFixture, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  writeFile(file("game.ard"), "kept");
  std::filesystem::permissions(file("game.ard"), std::filesystem::perms::owner_read);
  EXPECT_FALSE(saveGameTo(game, file("game.ard").string()));
  EXPECT_EQ(hooks.lastMessage()->text, "Error # 5");
  EXPECT_EQ(readFile(file("game.ard")), "kept");
}

TEST_F(SaveFixture, SavingThroughALinkReplacesTheFileItPointsAt) {
  // The file gets owner-only permissions, which a newly created file usually doesn't have, so
  // losing them in the replacement would show.
  writeFile(file("real.ard"), "old");
  std::filesystem::permissions(
      file("real.ard"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The link's target is relative and is resolved from the folder that holds the link. Renaming a
  // new file onto the link's own path would replace the link, which the checks below rule out.
  std::filesystem::create_symlink("real.ard", file("link.ard"));
  ASSERT_TRUE(saveGameTo(game, file("link.ard").string()));
  EXPECT_TRUE(std::filesystem::is_symlink(file("link.ard")));
  EXPECT_EQ(readFile(file("real.ard")), savedGameText(game.state));
  // The replaced file keeps its permissions.
  EXPECT_EQ(std::filesystem::status(file("real.ard")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Two programs saving one path at once: neither takes the other's temporary
// file for one left by a killed save, so both succeed, and a reader meanwhile
// always finds one whole game or the other.
TEST_F(SaveFixture, SavesOfOnePathAtOnceAllSucceedAndLeaveAWholeGame) {
  const std::string path = file("game.ard").string();
  // A first save makes sure the reader finds a file from its very first load.
  ASSERT_TRUE(saveGameTo(game, path));
  std::atomic<bool> saving{true};
  std::atomic<int> failures{0};
  std::atomic<int> badReads{0};
  // Each saver has its own hooks and game, so the threads share only the path and the atomic
  // counters. The two seeds let the savers deal different games.
  auto saver = [&](std::uint64_t seed) {
    ScriptedHooks ownHooks;
    Game own(ownHooks);
    own.random.seed(seed);
    newGame(own);
    for (int i = 0; i < 300; ++i) failures += saveGameTo(own, path) ? 0 : 1;
  };
  std::thread reader([&] {
    while (saving) {
      ScriptedHooks readHooks;
      Game read(readHooks);
      badReads += loadGameFrom(read, path) == LoadResult::Loaded ? 0 : 1;
    }
  });
  std::thread first(saver, 5);
  std::thread second(saver, 6);
  first.join();
  second.join();
  // Cleared only after both savers are done, so reads go on throughout the saving. It has to come
  // before the reader is joined, or its loop would not end.
  saving = false;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"game.ard"});
}

// An error is shown by the command that met it and never again.
TEST_F(SaveFixture, IoErrorIsReportedOnceByItsOwnCommand) {
  // Two failing commands are followed by two that succeed on the same game and hooks. Exactly two
  // messages at the end show that the later commands didn't repeat an earlier error.
  EXPECT_FALSE(saveGameTo(game, (file("missing") / "game.ard").string()));
  EXPECT_EQ(loadGameFrom(game, file("nothing.ard").string()), LoadResult::IoError);
  ASSERT_TRUE(saveGameTo(game, file("game.ard").string()));
  ASSERT_EQ(loadGameFrom(game, file("game.ard").string()), LoadResult::Loaded);
  ASSERT_EQ(hooks.messages.size(), 2u);
  EXPECT_EQ(hooks.messages[0].text, "Error # 3");
  EXPECT_EQ(hooks.messages[1].text, "Error # 2");
}

}  // namespace
}  // namespace ardovance
