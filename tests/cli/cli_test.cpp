// ardovance-cli as a user runs it: command lines and what they print. Saved
// games laid out here (a board from text rows, hands chosen chit by chit)
// give scripted turns a known position.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/new_game.h"
#include "savegame/saved_game.h"
#include "support/scenario.h"

namespace ardovance {
namespace {

namespace fs = std::filesystem;
using testing::chitAt;
using testing::layBoard;

// A finished command: exit status and everything printed. The status stays -1 when the shell could
// not be started or the command did not exit normally; a real exit status is 0 to 255, so -1 can
// never match what a case expects.
struct CliRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Wraps a word in single quotes so the shell hands it over as one argument, with spaces,
// semicolons and line ends kept. A single quote cannot stand inside such quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'. An empty word becomes
// '', which still reaches the tool as an empty argument; the cases that pass an empty save path
// need that.
std::string quoted(const std::string& word) {
  std::string text = "'";
  for (const char ch : word) text += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return text + "'";
}

// With a time limit, a tool that hangs is stopped and fails its case
// instead of holding up the run.
CliRun runCli(const std::vector<std::string>& args, int secondsAtMost = 0) {
  std::string command = quoted(ARDOVANCE_CLI);
  if (secondsAtMost > 0) {
    // On time-out the tool gets a TERM signal and, if it is still running 5 seconds later, a KILL.
    // timeout then exits with a status of its own, 124 for a plain time-out, which matches none of
    // the statuses 0 to 3 used by the cases, so a hang shows up as a wrong status.
    command = "timeout -k 5 " + std::to_string(secondsAtMost) + " " + command;
  }
  for (const std::string& arg : args) command += " " + quoted(arg);
  // popen reads standard output alone, so the error stream is joined to it here. The tests that
  // parse the whole output as JSON therefore also fail when anything stray goes to the error
  // stream.
  command += " 2>&1";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Appending by length keeps zero bytes, which the test of escaped names searches for. The loop
  // runs until the tool has closed its output; closing the pipe earlier could stop the tool in the
  // middle of a write.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit status. A command ended by a signal gives -1 here,
  // or a status above 128 if the shell stayed in between and reported it.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Puts chits into hand slots 1, 2, 3 and so on; slot numbers start at 1 while the list starts at
// 0. A named chit's square is marked as drawn so that it cannot come out of the pool again, and a
// blank marks nothing. The pool's count is not touched, so settlePool must run after the last hand
// is set.
void setHand(GameState& s, int player, const std::vector<std::string>& chits) {
  for (std::size_t i = 0; i < chits.size(); ++i) {
    Chit chit;
    if (chits[i] == "blank") {
      chit.letter = blankLetter;
      chit.number = blankNumber;
      chit.inHand = true;
    } else {
      chit = chitAt(chits[i]);
      s.pool.undrawn[chit.column()][chit.row()] = false;
    }
    s.players[player].hand[i + 1] = chit;
  }
}

// Chits taken out by hand leave the pool with as many draws as chits, less
// one for each blank in a hand (a blank's draw takes no square).
void settlePool(GameState& s) {
  // Counts afresh instead of adjusting the old count, so it can follow any number of changes by
  // hand. On the 15 by 12 board there are 180 squares; with the five laid squares and the nine
  // named chits of humanGame marked as drawn, 166 are left, and Bob's blank brings the count to
  // 165.
  s.pool.poolCount = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) s.pool.poolCount += s.pool.undrawn[c][r] ? 1 : 0;
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      s.pool.poolCount -= s.players[p].hand[i].isBlank() ? 1 : 0;
    }
  }
}

// Ann and Bob, humans, on the default board with blanks on. Imperial (A1 B1)
// and SupraCo (D1 E1) meet at C1, where Ann's second chit goes; Ann's first
// chit, A6, founds a company with the unincorporated chit on A5. Ann holds 5
// SupraCo, Bob 3 and a blank.
std::string humanGame() {
  // The steps depend on their order. The seed comes before newGame, which draws from it; board,
  // hands and shares come after newGame, which sets up the state they replace; settlePool comes
  // last because it counts the result. With a fixed seed each call gives the same text, so tests
  // can call this again and edit the copy.
  NullHooks hooks;
  Game game(hooks);
  GameState& s = game.state;
  s.roster[1] = {PlayerKind::Human, "Ann"};
  s.roster[2] = {PlayerKind::Human, "Bob"};
  game.random.seed(11);
  newGame(game);
  // Each string is a row from row 1 down, each character a column from A on. The digits are
  // company numbers, a dot is an empty square and U is an unincorporated chit: row 1 has company 1
  // on A1 and B1, a gap at C1 and company 6 on D1 and E1.
  layBoard(s, {"11.66", ".....", ".....", ".....", "U...."});
  setHand(s, 1, {"A6", "C1", "H8", "J10", "K3"});
  setHand(s, 2, {"L12", "M11", "N10", "O9", "blank"});
  // Shares are indexed by company number, so 6 is SupraCo. Holdings of 5 and 3 make the two
  // bonuses of the merger differ, 376.56 for Ann and 188.28 for Bob, so a mix-up of the holders
  // would be seen.
  s.players[1].shares[6] = 5;
  s.players[2].shares[6] = 3;
  settlePool(s);
  return savedGameText(s);
}

// Ann, human, against Cpu, a Smart computer; nothing on the board.
std::string computerGame() {
  NullHooks hooks;
  Game game(hooks);
  // Blanks go off before newGame because the game does not allow them beside computer players. The
  // hands are whatever seed 12 deals, so scripts on this game name slots to discard and not
  // squares.
  game.state.options.blanksOn = false;
  game.state.roster[1] = {PlayerKind::Human, "Ann"};
  game.state.roster[2] = {PlayerKind::Smart, "Cpu"};
  game.random.seed(12);
  newGame(game);
  return savedGameText(game.state);
}

// Command lines and what they must (and must not) print

struct CliCase {
  // Label shown with a failure of the case, to tell it from the others in its table.
  const char* what;
  std::vector<std::string> args;
  int status;
  // Each fragment is searched for by itself anywhere in the output, so the order of fragments is
  // not checked. Where lines must follow each other, they stand in one fragment with the line ends
  // between them.
  std::vector<std::string> shows;
  std::vector<std::string> neverShows = {};
};

// Gives each test a new folder holding two sound saved games and two bad ones, and removes it
// afterwards. Tests therefore share no files, but the cases of one table do share the folder and
// run in order, so a case that saves should use a name no other case relies on.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A char array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // six X characters. If it fails, the fatal assertion ends SetUp and the test body is not run.
    char pattern[] = "/tmp/ardovance-cli-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    write("human.ard", humanGame());
    write("computer.ard", computerGame());
    write("notagame.ard", "hello\r\n");
    // The same game with a square code no board has.
    std::string broken = humanGame();
    const std::string boardStart = "1500\r\n";
    broken.replace(broken.find(boardStart) + boardStart.size(), 1, "10");
    write("broken.ard", broken);
  }
  // Removes links themselves and not what they point to, and named pipes without opening them, so
  // what the tests create here can be cleared in one call.
  void TearDown() override { fs::remove_all(m_dir); }

  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps CR LF and zero bytes exactly as given. The stream is a temporary, closed
    // at the end of this statement, so the file is complete before the tool is started on it.
    std::ofstream(m_dir / name, std::ios::binary) << text;
  }
  std::string path(const std::string& name) const { return (m_dir / name).string(); }

  // `{dir}/` in an argument becomes the test's own folder.
  CliRun cli(std::vector<std::string> args, int secondsAtMost = 0) const {
    // The arguments are a copy, so the case's own list keeps its placeholder. Just a prefix is
    // replaced: {dir}/human.ard becomes the full path of human.ard, and {dir}/ alone becomes the
    // folder's path with a slash at its end, which the case that merges a folder uses.
    for (std::string& arg : args) {
      if (arg.rfind("{dir}/", 0) == 0) arg = path(arg.substr(6));
    }
    return runCli(args, secondsAtMost);
  }

  // Runs the case's command line and checks its status and what it prints.
  void expectCase(const CliCase& c, int secondsAtMost = 0) const {
    // The checks below do not stop the test, so after a failing case the rest of the table still
    // runs; this trace adds the case's label to each of their failures.
    SCOPED_TRACE(c.what);
    const CliRun run = cli(c.args, secondsAtMost);
    EXPECT_EQ(run.status, c.status) << run.output;
    for (const std::string& fragment : c.shows) {
      EXPECT_NE(run.output.find(fragment), std::string::npos) << "missing: " << fragment << "\n"
                                                              << run.output;
    }
    for (const std::string& fragment : c.neverShows) {
      EXPECT_EQ(run.output.find(fragment), std::string::npos) << "unexpected: " << fragment << "\n"
                                                              << run.output;
    }
  }

  fs::path m_dir;
};

// Takes out the lines that rightly differ between two runs, such as the path after "saved:" or the
// figure after "speed:", so that the rest can be compared as a whole. Each kept line gets a line
// end, even a last line that had none, so a text compared with the result has to end in one too.
std::string withoutLinesStarting(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) != 0) kept += line + "\n";
  }
  return kept;
}

// The cases start from the files written by SetUp and use human.ard again and again, which works
// because a run without --save leaves its input alone. Answers to questions, such as found or
// option, are queued before the placement that asks. The unknown-action case also shows that the
// whole script is read before it is played: place 1 alone would be refused with status 3, yet the
// bad second action gives status 2.
TEST_F(CliTest, CommandLinesAndTheirOutput) {
  // In the first case Ann founds company 7, which brings her 10 shares, buys 20 at 7.50 and sells
  // 5; the 25 left bring 25 x 7.50 = 187.50 at the end. Bob ends with 2500 + 0.23 + 188.28 + 3 x
  // 7.50 = 2711.01. The buying limit follows from the same price: 333 shares cost 2497.50 and
  // leave 2.50 of the 2500, while 334 would cost 2505.00 and are refused.
  const std::vector<CliCase> cases = {
      // A whole scripted turn cycle: founding, trades, a merger answered, selling all.
      {"scripted human game",
       {"run", "{dir}/human.ard", "--seed", "3", "--do",
        "found weemoco; place 1; buy weemoco 20; sell weemoco 5; end; place 1; end;"
        " option trade; option sell; place 2; sellall; end"},
       0,
       {"Merger Statistics:\n  SupraCo Fuel Resources\n  has become a subsidiary of\n"
        "  Imperial Oil and Gas\n",
        "Ann            5         376.56", "Bob            3         188.28",
        "turn: player 2 Bob, placing; turns played 3",
        // 2500 - 150 + 37.50 + dividends 2.25 + bonus 376.56 + all sold: 92 + 187.50
        "1 Ann (human)  cash 3045.81  wealth 3045.81  shares: none",
        // 2500 + dividend 0.23 + bonus 188.28 + 3 SupraCo sold at 7.50
        "2 Bob (human)  cash 2711.01", " 1 1 1 1 1 . . . . . . . . . .", "  5 7 . . ."},
       {"message:", "stopped:"}},
      {"blank placed on a typed square",
       {"run", "{dir}/human.ard", "--do", "found 7; place 1; end; place 5 c,7"},
       0,
       {"  7 . . U . .", "hand: 1:L12 2:M11 3:N10 4:O9 5:(C7)"}},
      {"computer turn then back to the human",
       {"run", "{dir}/computer.ard", "--seed", "4", "--log", "--do", "discard 3; end; computer"},
       0,
       {"turn 2 Cpu: places ", "turn: player 1 Ann, placing; turns played 2", "x"}},
      {"change to human takes effect when the turn comes round",
       {"run", "{dir}/computer.ard", "--seed", "4", "--do",
        "discard 3; end; tohuman; go; discard 4; end"},
       0,
       {"message: Change to Human Player: This player will be human on its next turn.\\rIs this "
        "what you want?",
        "turn: player 2 Cpu, placing", "2 Cpu (human)"}},
      {"a human turned computer plays the game out",
       {"run", "{dir}/computer.ard", "--seed", "4", "--do", "tocomputer; go"},
       0,
       {"Game Over:\n  The game is over.  The end of game conditions have been met.\n",
        "1 Ann (smart)", "no game in progress"}},
      {"corrected options with the dialog's messages",
       {"new", "--columns", "30", "--rows", "8", "--chits", "0", "--share-limit", "100", "--cash",
        "10", "--players", "Zed:human", "--save", "{dir}/options.ard"},
       0,
       {"message: Options: Rows or Columns must be 12 or greater\n"
        "message: Options: Rows or Columns too large\n"
        "message: Too Few Chits: Minimum Number of Chits is 1.\n"
        "message: Small Share Limit: Share Limit Must be Greater Than 500\n"
        "message: Improper Cash Entry: Cash Minimum of $250\n",
        "options: chits 1, columns 26, rows 12, cash 250, share limit 500, blanks on",
        "* 1 Zed (human)", "saved: "}},
      {"the largest cash and share limit the options take",
       {"new", "--cash", "65535", "--share-limit", "65535", "--save", "{dir}/largest.ard"},
       0,
       {"options: chits 5, columns 15, rows 12, cash 65535, share limit 65535", "saved: "},
       {"message:"}},
      {"play refuses blanks with computers, then plays to the end",
       {"play", "--seed", "2", "--players", "Ann:dumb,Bob:smart,Cy:none,Di:smart"},
       0,
       {"message: Blank Option Cancelled: Cannot have blanks with computer players.\n",
        "Game Over:", "\n   Ann  ", "\n    Di  ", "turns: "},
       {"Cy"}},

      // Exit status 1: the reader's message is printed.
      {"not a game",
       {"show", "{dir}/notagame.ard"},
       1,
       {"message: Ardovance Error: This is not an Ardovance game.", "could not be loaded"}},
      {"bad value",
       {"run", "{dir}/broken.ard", "--do", "end"},
       1,
       {"message: Load Abort: An error has been found in the file.", "line 11"}},
      {"no file",
       {"show", "{dir}/missing.ard"},
       1,
       {"message: An I/O Error Has Occurred: Error # 2"}},

      {"save fails",
       {"new", "--save", "{dir}/no/such/folder/x.ard"},
       1,
       {"message: An I/O Error Has Occurred: Error # "},
       {"saved:"}},

      {"help", {"run", "--help"}, 0, {"--do", "Exit status: 0 done"}},

      // Exit status 2: nothing runs.
      {"no command", {}, 2, {"A subcommand is required"}},
      {"unknown kind",
       {"new", "--players", "Ann:wizard", "--save", "{dir}/x.ard"},
       2,
       {"kind 'wizard'; use none, human, dumb, smart, expert, expert-quick or expert1"}},
      {"seven players",
       {"play", "--players", "a:dumb,b:dumb,c:dumb,d:dumb,e:dumb,f:dumb,g:dumb"},
       2,
       {"at most 6 players"}},
      {"human in play",
       {"play", "--players", "Ann:human,Bob:smart"},
       2,
       {"player 1 (Ann) is human"}},
      {"an Expert plays",
       {"play", "--players", "Ann:expert,Bob:smart", "--seed", "3", "--columns", "12", "--rows",
        "12", "--log"},
       0,
       {"turn 1 Ann: ", "turns: "}},
      {"an Expert level that is none",
       {"tournament", "--games", "1", "--players", "Ann:expert2,Bob:smart"},
       2,
       {"use none, human, dumb, smart, expert, expert-quick or expert1"}},
      {"hint steadiness",
       {"hints", "--games", "1", "--seed", "3", "--threads", "1", "--columns", "12", "--rows", "12",
        "--players", "Ann:expert-quick,Bob:smart"},
       0,
       {"hints: 1 games, seed 3", "pairs that reverse a trade: "}},
      {"hint steadiness among humans",
       {"hints", "--games", "1", "--players", "Ann:human,Bob:smart"},
       2,
       {"player 1 (Ann) is human"}},
      {"bad shard", {"tournament", "--games", "3", "--shard", "3/2"}, 2, {"--shard: use I/N"}},
      {"nobody in a tournament",
       {"tournament", "--games", "3", "--players", "Ann:none"},
       2,
       {"no players"}},
      {"no save file for new", {"new"}, 2, {"--save is required"}},
      {"unknown action",
       {"run", "{dir}/human.ard", "--do", "place 1; jump 3"},
       2,
       {"action 'jump 3': unknown action 'jump'"},
       {"message:"}},
      {"share count not a number",
       {"run", "{dir}/human.ard", "--do", "buy imperial lots"},
       2,
       {"the share count must be a number, not 'lots'"}},
      {"negative seed", {"play", "--seed", "-1"}, 2, {"a seed is a number of 0 or more"}},
      {"option words", {"play", "--blanks", "maybe"}, 2, {"--blanks"}},
      {"share limit word",
       {"play", "--share-limit", "lots"},
       2,
       {"share limit must be a number 0..65535 or off"}},
      {"share limit past the largest",
       {"play", "--share-limit", "65536"},
       2,
       {"share limit must be a number 0..65535 or off, not '65536'"}},
      {"cash past the largest", {"play", "--cash", "65536"}, 2, {"--cash", "65535"}},
      {"cash beyond reading", {"play", "--cash", "99999999999"}, 2, {"--cash", "65535"}},

      // Exit status 3: the refusal is printed and the game is not saved.
      {"trade before placing",
       {"run", "{dir}/human.ard", "--do", "buy weemoco 5"},
       3,
       {"message: Must Place Piece: You Must Place Before Purchasing\n"
        "stopped: action 1 'buy weemoco 5': refused"}},
      {"too many to buy",
       {"run", "{dir}/human.ard", "--do", "found weemoco; place 1; buy weemoco 334"},
       3,
       {"message: Cannot Buy: Too many or too few shares!", "cash 2500.00"}},
      {"most that can be bought",
       {"run", "{dir}/human.ard", "--do", "found weemoco; place 1; buy weemoco 333"},
       0,
       {"cash    2.50"}},
      {"too many to sell",
       {"run", "{dir}/human.ard", "--do", "found weemoco; place 1; sell supraco 6"},
       3,
       {"message: Cannot Sell: Too many or too few shares!"}},
      {"negative count",
       {"run", "{dir}/human.ard", "--do", "found weemoco; place 1; buy weemoco -1"},
       3,
       {"message: Cannot Buy: Too many or too few shares!"}},
      {"closed company",
       {"run", "{dir}/human.ard", "--do", "discard 3; buy purple 1"},
       3,
       {"Purple Oil Company, Int. is not open for trading"}},
      {"end on a computer's turn",
       {"run", "{dir}/computer.ard", "--do", "discard 3; end; end"},
       3,
       {"message: Illegal Command: Computer is Thinking!\nstopped: action 3 'end': refused"}},
      {"end before placing",
       {"run", "{dir}/human.ard", "--do", "end"},
       3,
       {"message: Can't End Turn: You must place or discard a piece"}},
      {"founding unanswered",
       {"run", "{dir}/human.ard", "--do", "place 1"},
       3,
       {"no answer was queued for the question 'Choose Company'"}},
      {"merger unanswered",
       {"run", "{dir}/human.ard", "--do", "option sell; place 2"},
       3,
       {"no answer was queued for the question 'Share Options'"}},
      {"founding an open company",
       {"run", "{dir}/human.ard", "--do", "found imperial; place 1"},
       3,
       {"Imperial Oil and Gas is on the board; only a closed company can be founded"}},
      {"no such slot",
       {"run", "{dir}/human.ard", "--do", "place 9"},
       3,
       {"there is no hand slot 9 (the hand has 5)"}},
      {"a chit goes only on its square",
       {"run", "{dir}/human.ard", "--do", "place 3 C7"},
       3,
       {"slot 3 holds H8, which goes only on its own square"}},
      {"second placement",
       {"run", "{dir}/human.ard", "--do", "discard 3; place 4"},
       3,
       {"message: Cannot Place: You have already placed a piece!"}},
      {"second discard",
       {"run", "{dir}/human.ard", "--do", "discard 3; discard 4"},
       3,
       {"message: Piece already placed or discarded: You cannot discard a piece"}},
      {"blank with no square",
       {"run", "{dir}/human.ard", "--do", "discard 3; end; place 5"},
       3,
       {"slot 5 holds a blank: name its square"}},
      {"blank off the board",
       {"run", "{dir}/human.ard", "--do", "discard 3; end; place 5 Z3"},
       3,
       {"message: Improper Entry: Letter Coordinate Invalid"}},
      {"blank on a played square",
       {"run", "{dir}/human.ard", "--do", "discard 3; end; place 5 A1"},
       3,
       {"message: Improper Entry: Square Not Available"}},
      {"blank past the last row",
       {"run", "{dir}/human.ard", "--do", "discard 3; end; place 5 C13"},
       3,
       {"message: Improper Entry: Number Out of Range"}},
      {"sell all before placing",
       {"run", "{dir}/human.ard", "--do", "sellall"},
       3,
       {"Sell All Shares is not available: place or discard a chit first"}},
      {"to computer with blanks",
       {"run", "{dir}/human.ard", "--do", "tocomputer"},
       3,
       {"message: Change To Computer: Cannot change to computer when blanks\\rare enabled."}},
      {"to human on a human turn",
       {"run", "{dir}/human.ard", "--do", "tohuman"},
       3,
       {"Change to Human is not available: a human is to move"}},
      {"no computer waiting",
       {"run", "{dir}/human.ard", "--do", "computer"},
       3,
       {"no computer turn is waiting"}},
      {"refused run saves nothing",
       {"run", "{dir}/human.ard", "--do", "discard 3; end; end", "--save", "{dir}/never.ard"},
       3,
       {"stopped: action 3 'end': refused"},
       {"saved:"}},
  };
  for (const CliCase& c : cases) expectCase(c);
  // The refused run named this file in --save. Its output was checked for the word "saved:"; this
  // checks the disk itself.
  EXPECT_FALSE(fs::exists(path("never.ard")));
}

// Faults mended: command lines that crashed the tool, were accepted
// silently, or printed what a file holds straight to the terminal.
TEST_F(CliTest, BadInputIsRefusedOrShownSafely) {
  std::string oddName = humanGame();
  // The search includes the line end so that it hits the name's own line, and 3 characters are
  // replaced so that the line end stays. The new name has a length of 9 given with it, since the
  // zero byte inside would otherwise end the literal early. It holds an escape character, a zero
  // byte and a byte that is not valid UTF-8.
  oddName.replace(oddName.find("Ann\r\n"), 3, std::string("A\x1b[2Jn\0n\xff", 9));
  write("oddname.ard", oddName);
  // One single-byte character and then twenty of two bytes: 21 characters in 41 bytes. The odd
  // first byte shifts the pairs, so a cut at an even number of bytes falls inside a character.
  const std::string cutName = "a" + [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\xc3\xa9";  // é
    return s;
  }();
  // The seeds stand on both sides of the 64-bit limit: 18446744073709551615 is 2 to the power 64,
  // less 1. In the unused-answer cases H8 touches nothing and A6 founds without a merger, so the
  // queued answer is still waiting when the script ends, and the message names the action that
  // queued it.
  const std::vector<CliCase> cases = {
      {"an action of nothing but a line end",
       {"run", "{dir}/human.ard", "--do", "found weemoco; place 1;\n"},
       0,
       {"1 Ann (human)"}},
      {"actions with CR LF line ends",
       {"run", "{dir}/human.ard", "--do", "found weemoco\r\n;place\t1\r\n;\r\n"},
       0,
       {"Weem Oil"}},
      {"an unused founding answer",
       {"run", "{dir}/human.ard", "--do", "found 3; place 3"},
       3,
       {"stopped: action 1 'found 3': no question asked for this answer"}},
      {"an unused share option",
       {"run", "{dir}/human.ard", "--do", "option sell; found 7; place 1"},
       3,
       {"stopped: action 1 'option sell': no question asked for this answer"}},
      {"a seed past 64 bits",
       {"new", "--seed", "18446744073709551616", "--save", "{dir}/seed.ard"},
       2,
       {"--seed"}},
      {"the largest seed",
       {"new", "--seed", "18446744073709551615", "--save", "{dir}/seed.ard"},
       0,
       {"saved:"}},
      {"an empty save path in run", {"run", "{dir}/human.ard", "--save", ""}, 2, {"--save"}},
      {"an empty save path in play", {"play", "--seed", "1", "--save", ""}, 2, {"--save"}},
      {"a save that fails says where and why",
       {"run", "{dir}/human.ard", "--save", "{dir}/no/such/folder.ard"},
       1,
       {"stopped: " + path("no/such/folder.ard") + " could not be saved (Error # ", "Error # "}},
      {"control characters of a name are escaped",
       {"show", "{dir}/oddname.ard"},
       0,
       {"A\\x1B[2Jn\\x00n\xff (human)"},
       {"\x1b", std::string(1, '\0')}},
  };
  for (const CliCase& c : cases) expectCase(c);

  // JSON replaces bytes that are not UTF-8, and a long name is cut between
  // characters, never inside one.
  const CliRun shown = cli({"show", "--json", "{dir}/oddname.ard"});
  // Fatal, because parsing what a failed run printed would throw or mislead. In the JSON the byte
  // 0xFF has become the three bytes EF BF BD, the replacement character, which makes the expected
  // name 11 bytes long.
  ASSERT_EQ(shown.status, 0) << shown.output;
  EXPECT_EQ(nlohmann::json::parse(shown.output)["players"][0]["name"],
            std::string("A\x1b[2Jn\0n\xef\xbf\xbd", 11));
  const CliRun played = cli(
      {"play", "--json", "--seed", "2", "--players", cutName + "x" + cutName + ":smart,B:dumb"});
  ASSERT_EQ(played.status, 0) << played.output;
  const std::string name = nlohmann::json::parse(played.output)["players"][0]["name"];
  // The full name has 43 characters. The first 30 are the 21 of the first part, the x, then a and
  // seven two-byte characters, which is 41 + 1 + 1 + 14 = 57 bytes.
  EXPECT_EQ(name, (cutName + "x" + cutName).substr(0, 1 + 40 + 1 + 1 + 14));  // 30 characters
}

// Faults mended: a file-size limit killed a save halfway and left its
// temporary file; a save through a link to a file not yet made replaced the
// link.
TEST_F(CliTest, SavesSurviveLimitsLinksAndLeftovers) {
  // The limit holds for the shell that sets it, and exec puts the tool in that shell's place.
  // Writing past a file-size limit raises a signal that kills a process by default, so the tool
  // has to survive it and report the failed write. The words are quoted once here and the whole
  // command once more below, as it passes through two shells.
  const std::string command = "ulimit -f 1; exec " + quoted(ARDOVANCE_CLI) + " new --save " +
                              quoted(path("big.ard")) + " 2>&1";
  FILE* pipe = popen(("sh -c " + quoted(command)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  // The exit status means something just for a process that exited, so this has to come before it
  // is read.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("Save Unsuccessful"), std::string::npos) << output;
  for (const auto& entry : fs::directory_iterator(m_dir)) {
    // The dot at the end of the searched text matters: it matches names that go on after big.ard,
    // as temporary files do, and not big.ard itself.
    EXPECT_EQ(entry.path().filename().string().find("big.ard."), std::string::npos) << entry.path();
  }

  // A temporary file of a killed save is ours and goes; another file stays.
  write("left.ard.tmp-ardovance-Ab12Cd", "half a game");
  write("left.ard.tmp-other", "not ours");
  // Saving to left.ard is what clears its leftovers. Both files written above begin with
  // left.ard.tmp-, so the pair shows that this much of the name is not enough for a file to be
  // removed.
  ASSERT_EQ(cli({"new", "--save", "{dir}/left.ard"}).status, 0);
  EXPECT_FALSE(fs::exists(path("left.ard.tmp-ardovance-Ab12Cd")));
  EXPECT_TRUE(fs::exists(path("left.ard.tmp-other")));

  // The link is followed the same way whether or not its file exists yet.
  fs::create_directory(m_dir / "games");
  // A relative target is resolved from the folder that holds the link, not from where the tool
  // runs. The folder games exists already but linked.ard does not, so the link dangles until the
  // first save.
  fs::create_symlink("games/linked.ard", m_dir / "link.ard");
  // The first round creates linked.ard through the dangling link, and that file is what makes the
  // second round a save over an existing target. The rounds cannot be swapped or run alone.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "dangling link" : "link to the saved file");
    ASSERT_EQ(cli({"new", "--save", "{dir}/link.ard"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.ard"));
    EXPECT_TRUE(fs::is_regular_file(m_dir / "games" / "linked.ard"));
    EXPECT_EQ(cli({"show", "{dir}/link.ard"}).status, 0);
  }
}

// Saved games

TEST_F(CliTest, NewGameSavedThenShownAndRunIsTheSameGame) {
  const CliRun created = cli({"new", "--seed", "5", "--players", "Ann:human,Bob:human,Cy:human",
                              "--chits", "7", "--save", "{dir}/new.ard"});
  ASSERT_EQ(created.status, 0) << created.output;
  // What new prints apart from its "saved:" line is the state of the game, and the reference for
  // the three comparisons below. Three human players, seven chits and a fixed seed make it differ
  // from the defaults, so options lost in the file would show.
  const std::string state = withoutLinesStarting(created.output, "saved:");
  EXPECT_NE(state.find("options: chits 7, columns 15, rows 12"), std::string::npos) << state;

  const CliRun shown = cli({"show", "{dir}/new.ard"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.output, state);

  // A run with no actions changes nothing, and what it saves shows the same.
  const CliRun replayed = cli({"run", "{dir}/new.ard", "--save", "{dir}/again.ard"});
  EXPECT_EQ(replayed.status, 0);
  EXPECT_EQ(withoutLinesStarting(replayed.output, "saved:"), state);
  EXPECT_EQ(cli({"show", "{dir}/again.ard"}).output, state);
}

TEST_F(CliTest, JsonIsOneDocumentWithStateAndMessages) {
  const CliRun run =
      cli({"run", "{dir}/human.ard", "--json", "--do", "found weemoco; place 1; buy weemoco 999"});
  EXPECT_EQ(run.status, 3);
  // Parses the entire output, so any text before or after the one document makes the test fail.
  // The last action is refused, which shows that a stopped run still prints its state, with the
  // founding done and the purchase not.
  const auto doc = nlohmann::json::parse(run.output);
  EXPECT_EQ(doc["options"]["columnCount"], 15);
  // JSON lists count from 0, so entry 4 is row 5. A5 was unincorporated and now shows company 7,
  // founded by the chit on A6.
  EXPECT_EQ(doc["board"][4], "7..............");
  // Entry 6 is company 7 here, unlike in the engine's own arrays, where index 6 is company 6. Its
  // two squares are A5 and A6.
  EXPECT_EQ(doc["companies"][6]["size"], 2);
  EXPECT_EQ(doc["companies"][6]["open"], true);
  EXPECT_EQ(doc["players"][0]["name"], "Ann");
  // The 10 shares that come with founding; the refused purchase of 999 added none.
  EXPECT_EQ(doc["players"][0]["shares"][6], 10);
  EXPECT_EQ(doc["players"][0]["hand"][0]["inHand"], false);
  EXPECT_EQ(doc["players"][1]["hand"][4]["chit"], "blank");
  EXPECT_EQ(doc["flags"]["placedThisTurn"], true);
  ASSERT_EQ(doc["messages"].size(), 1u);
  EXPECT_EQ(doc["messages"][0]["caption"], "Cannot Buy");
  EXPECT_NE(doc["stopped"].get<std::string>().find("action 3"), std::string::npos);

  // A file that cannot be loaded leaves no game to print, but the output must still be JSON and
  // carry the reader's message.
  const CliRun failed = cli({"show", "--json", "{dir}/notagame.ard"});
  EXPECT_EQ(failed.status, 1);
  const auto error = nlohmann::json::parse(failed.output);
  EXPECT_EQ(error["messages"][0]["text"], "This is not an Ardovance game.");
}

// Reproducible play

TEST_F(CliTest, SeededPlayPrintsTheSameGameTwice) {
  const std::vector<std::string> args = {"play",  "--seed",    "9",
                                         "--log", "--players", "Ann:smart,Bob:dumb,Cy:smart"};
  const CliRun first = cli(args);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("turn 1 Ann: places "), std::string::npos);
  EXPECT_NE(first.output.find("Game Over:"), std::string::npos);
  // Compares everything printed, the log of each turn included, so anything that varies from run
  // to run, such as a time or an address, must stay out of this output.
  EXPECT_EQ(cli(args).output, first.output);
}

TEST_F(CliTest, TournamentTotalsDoNotDependOnThreads) {
  std::string totals;
  // Nine games do not divide evenly between two threads, so that round has threads with unequal
  // shares. The totals of the first round, on one thread, are the reference for the other two.
  for (const char* threads : {"1", "2", "3"}) {
    const CliRun run = cli({"tournament", "--games", "9", "--seed", "21", "--threads", threads,
                            "--players", "Ann:smart,Bob:dumb"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string kept = withoutLinesStarting(run.output, "speed:");
    if (totals.empty()) totals = kept;
    EXPECT_EQ(kept, totals) << threads << " threads";
  }
  EXPECT_NE(totals.find("tournament: 9 games, seed 21"), std::string::npos) << totals;
}

// A tournament split into shards, each printed as JSON, merges into the
// totals of the whole list played at once; only the time taken differs.
TEST_F(CliTest, ShardsMergeIntoTheTotalsOfOneRun) {
  const std::vector<std::string> base = {
      "tournament", "--games", "7", "--seed", "31", "--players", "Ann:smart,Bob:dumb,Cy:smart"};
  // Runs the base command with extra arguments on a copy, so the shards and the undivided
  // tournament differ in nothing but what is passed here.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return cli(args);
  };
  for (const std::string shard : {"1/2", "2/2"}) {
    const CliRun run = with({"--shard", shard, "--threads", "1"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The shard's number alone goes into the name, 1/2 giving shard1.json, because a slash would
    // mean a folder. The shard's output is stored as it is, JSON without being asked for it.
    write("shard" + shard.substr(0, 1) + ".json", run.output);
  }
  const CliRun one = with({"--threads", "2"});
  // The shards are given in reverse here and in order further down; both must match the undivided
  // run, so the order of the files must not matter.
  const CliRun merged = cli({"tournament", "--merge", "{dir}/shard2.json", "{dir}/shard1.json"});
  ASSERT_EQ(merged.status, 0) << merged.output;
  EXPECT_EQ(withoutLinesStarting(merged.output, "speed:"),
            withoutLinesStarting(one.output, "speed:"));
  EXPECT_NE(one.output.find("seats rotated every game"), std::string::npos) << one.output;

  // Drops the two fields that tell how the run was made and not how the games went. The ordered
  // type keeps fields as they were printed, so the comparison also covers their order; the plain
  // json type would sort them.
  auto totals = [](const std::string& text) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    doc.erase("threads");
    doc.erase("gamesPerSecond");
    return doc.dump();
  };
  const CliRun oneJson = with({"--json"});
  const CliRun mergedJson =
      cli({"tournament", "--merge", "{dir}/shard1.json", "{dir}/shard2.json", "--json"});
  ASSERT_EQ(mergedJson.status, 0) << mergedJson.output;
  EXPECT_EQ(totals(mergedJson.output), totals(oneJson.output));

  // Shards that do not make the whole list exactly once are refused.
  const CliRun twice = cli({"tournament", "--merge", "{dir}/shard1.json", "{dir}/shard1.json"});
  // Both shards cover game 1, so adding them up would count its games double. The next check is
  // the opposite, a list with games left out.
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.output.find("game 1 is in more than one shard"), std::string::npos);
  const CliRun half = cli({"tournament", "--merge", "{dir}/shard1.json"});
  EXPECT_EQ(half.status, 2);
  EXPECT_NE(half.output.find("is in no shard"), std::string::npos) << half.output;
  // Same players and number of games, and the very shard that shard1.json lacks; just the seed
  // differs. Counting games alone would accept the pair.
  write("other.json", cli({"tournament", "--games", "7", "--seed", "32", "--players",
                           "Ann:smart,Bob:dumb,Cy:smart", "--shard", "2/2"})
                          .output);
  const CliRun other = cli({"tournament", "--merge", "{dir}/shard1.json", "{dir}/other.json"});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.output.find("of another tournament"), std::string::npos) << other.output;
  // Cut off in the middle of a list, so reading it fails as JSON before any field can be looked
  // at; that has to end in status 2 like other bad shards.
  write("garbage.json", "{\"shard\": [");
  EXPECT_EQ(cli({"tournament", "--merge", "{dir}/garbage.json"}).status, 2);
}

// The reference Expert and the quick one keep their names through shards
// and their merge, and are totalled apart from each other.
TEST_F(CliTest, ExpertLevelsKeepTheirNamesThroughShards) {
  const std::vector<std::string> base = {"tournament", "--games", "2", "--seed", "8", "--columns",
                                         "12", "--rows", "12", "--players",
                                         "Old:expert1,Quick:expert-quick,Max:expert",
                                         // A small budget: the names are what is tested, and
                                         // the sanitizers' build runs the searches slowly.
                                         "--expert-deals", "2"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return cli(args);
  };
  for (const std::string shard : {"1/2", "2/2"}) {
    const CliRun run = with({"--shard", shard, "--threads", "1"});
    ASSERT_EQ(run.status, 0) << run.output;
    // Looks in the shard file itself, before any merge, so a name lost in writing can be told from
    // one lost in reading.
    EXPECT_NE(run.output.find("\"kind\": \"expert1\""), std::string::npos) << run.output;
    write("level" + shard.substr(0, 1) + ".json", run.output);
  }
  const CliRun one = with({"--threads", "2"});
  const CliRun merged = cli({"tournament", "--merge", "{dir}/level1.json", "{dir}/level2.json"});
  ASSERT_EQ(merged.status, 0) << merged.output;
  EXPECT_EQ(withoutLinesStarting(merged.output, "speed:"),
            withoutLinesStarting(one.output, "speed:"));
  // The space after each name keeps them apart: "expert " is found neither in "expert1 " nor in
  // "expert-quick ". Without it the plain name would be found in the lines of the other two.
  for (const char* kind : {"expert1 ", "expert-quick ", "expert "}) {
    // Once among the seats, once among the kinds.
    const std::string text = merged.output;
    const std::size_t first = text.find(kind);
    ASSERT_NE(first, std::string::npos) << kind << "\n" << text;
    // Starting one character on keeps the search from finding the first place again.
    EXPECT_NE(text.find(kind, first + 1), std::string::npos) << kind << "\n" << text;
  }
}

// Faults mended: shard files and shard numbers that crashed the tool, made
// it run out of memory, or were taken for other numbers than they hold.
TEST_F(CliTest, BadShardsAndShardFilesAreRefused) {
  // Shard 1 of 1 is the whole tournament in the shard format. The cases below are made from this
  // one sound file with one thing changed in each, so a refusal can be put down to that change.
  const CliRun made = cli({"tournament", "--games", "3", "--seed", "1", "--shard", "1/1",
                           "--threads", "1", "--players", "Ann:smart,Bob:dumb"});
  ASSERT_EQ(made.status, 0) << made.output;
  const auto shard = nlohmann::ordered_json::parse(made.output);
  ASSERT_EQ(shard["results"].size(), 3u);
  using Json = nlohmann::ordered_json;
  // The shard with one change, written to `name`.
  auto variant = [&](const std::string& name, const std::function<void(Json&)>& change) {
    Json doc = shard;
    change(doc);
    write(name, doc.dump());
    return "{dir}/" + name;
  };
  // For values that must stand in the file exactly as typed. The field is set to the text @, and
  // its three characters with the quotes are then replaced: "games":"@" becomes
  // "games":4294967300. The marker must not occur elsewhere in the shard before the field.
  auto raw = [&](const std::string& name, const std::string& key, const std::string& text) {
    Json doc = shard;
    doc[key] = "@";
    std::string dumped = doc.dump();
    dumped.replace(dumped.find("\"@\""), 3, text);
    write(name, dumped);
    return "{dir}/" + name;
  };
  // The brackets balance, so this is well-formed JSON, and the depth is the one reason to refuse
  // it.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  Json fiftyPlayers = Json::array();
  for (int i = 0; i < 50; ++i) fiftyPlayers.push_back({{"name", "P"}, {"kind", "smart"}});
  // Nothing ever writes to this pipe, so a plain open for reading would wait without end; the tool
  // has to look at the kind of file first.
  ASSERT_EQ(::mkfifo(path("pipe.json").c_str(), 0600), 0);
  // Larger than any shard, without taking the disk's room.
  write("huge.json", "{}");
  fs::resize_file(path("huge.json"), (std::uintmax_t{1} << 30) + 1);

  auto merge = [](const std::string& file) {
    return std::vector<std::string>{"tournament", "--merge", file};
  };
  auto tournament = [](const std::string& shardArg) {
    return std::vector<std::string>{"tournament", "--games", "3", "--shard", shardArg};
  };
  // Several values sit just past a limit or would turn into an acceptable number if cut down:
  // 4294967300 is 2 to the power 32, plus 4, so its low 32 bits read 4; a name of 31 characters is
  // one over the limit. Shard 1000000 of 1000000 is accepted and, with three games to share, holds
  // none. The sound file among the cases shows that the helpers themselves do not spoil a shard.
  const std::vector<CliCase> cases = {
      {"a shard past any index", tournament("2/2147483647"), 2, {"--shard: use I/N"}, {"{"}},
      {"an empty shard", tournament(""), 2, {"--shard: use I/N"}, {"{"}},
      {"shard 0", tournament("0/3"), 2, {"--shard: use I/N"}},
      {"shard of 0", tournament("1/0"), 2, {"--shard: use I/N"}},
      {"more shards than games can be", tournament("1/1000001"), 2, {"--shard: use I/N"}},
      {"a shard with more after it", tournament("1/3x"), 2, {"--shard: use I/N"}},
      {"the most shards", tournament("1000000/1000000"), 0, {"\"results\": []"}},

      {"the shard as it was written",
       merge(variant("sound.json", [](Json&) {})),
       0,
       {"tournament: 3 games, seed 1"}},
      {"nested 50,000 deep",
       merge(raw("deep.json", "options", deep)),
       2,
       {path("deep.json"), "more than 64 deep"}},
      {"games past 32 bits",
       merge(raw("wide.json", "games", "4294967300")),
       2,
       {path("wide.json"), "\"games\" is 4294967300, not a whole number from 1 to 1000000"}},
      {"games not whole", merge(raw("half.json", "games", "4.5")), 2, {"\"games\" is 4.5"}},
      {"games past any tournament",
       merge(raw("many.json", "games", "2147483647")),
       2,
       {"\"games\" is 2147483647"}},
      {"games as text", merge(raw("text.json", "games", "\"3\"")), 2, {"\"games\" is \"3\""}},
      {"a seed below 0", merge(raw("negative.json", "seed", "-1")), 2, {"\"seed\""}},
      {"a seed not whole", merge(raw("realseed.json", "seed", "1.5")), 2, {"\"seed\""}},
      {"a rank of 1e300",
       merge(variant("rank.json", [](Json& d) { d["results"][0]["rank"][1] = 1e300; })),
       2,
       {"game record 1: \"rank\""}},
      {"a rank past the players",
       merge(variant("rank3.json", [](Json& d) { d["results"][1]["rank"][2] = 3; })),
       2,
       {"game record 2: \"rank\""}},
      {"a human in a tournament",
       merge(variant("human.json", [](Json& d) { d["players"][0]["kind"] = "human"; })),
       2,
       {"kind is \"human\", not dumb, smart, expert, expert-quick or expert1"}},
      {"fifty players",
       merge(variant("fifty.json", [&](Json& d) { d["players"] = fiftyPlayers; })),
       2,
       {"\"players\" is not a list of 1 to 6 players"}},
      {"no players",
       merge(variant("none.json", [](Json& d) { d["players"] = Json::array(); })),
       2,
       {"\"players\""}},
      {"a long name",
       merge(variant("name.json", [](Json& d) { d["players"][1]["name"] = std::string(31, 'n'); })),
       2,
       {"longer than 30 characters"}},
      {"turns below 0",
       merge(variant("turns.json", [](Json& d) { d["results"][2]["turns"] = -1; })),
       2,
       {"game record 3: \"turns\""}},
      {"a game past the list",
       merge(variant("game.json", [](Json& d) { d["results"][0]["game"] = 4; })),
       2,
       {"game record 1: \"game\""}},
      {"a game of another shard",
       merge(variant("stray.json", [](Json& d) { d["shards"] = 2; })),
       2,
       {"game 2 is not of shard 1 of 2"}},
      {"shard past the shards",
       merge(variant("past.json", [](Json& d) { d["shard"] = 2; })),
       2,
       {"\"shard\" is 2"}},
      {"wealth as text",
       merge(variant("wealth.json", [](Json& d) { d["results"][0]["wealth"][1] = "rich"; })),
       2,
       {"\"wealth\""}},
      {"a time below 0",
       merge(variant("time.json", [](Json& d) { d["results"][0]["decisionSeconds"] = {-1.0}; })),
       2,
       {"\"decisionSeconds\""}},
      {"a field missing",
       merge(variant("missing.json", [](Json& d) { d.erase("results"); })),
       2,
       {"no \"results\""}},
      {"not an object",
       merge(variant("list.json", [](Json& d) { d = Json::array({1}); })),
       2,
       {"not a JSON object"}},
      {"larger than any shard",
       merge("{dir}/huge.json"),
       2,
       {path("huge.json"), "larger than any shard"}},

      // Exit status 1: the file cannot be read at all.
      {"no such file", merge("{dir}/nothing.json"), 1, {"cannot read " + path("nothing.json")}},
      {"a named pipe", merge("{dir}/pipe.json"), 1, {"pipe.json: not a regular file"}},
      {"an endless device", merge("/dev/zero"), 1, {"/dev/zero: not a regular file"}},
      {"a folder", merge("{dir}/"), 1, {"not a regular file"}},
  };
  // The pipe and the endless device could hold the tool for ever, so each case gets at most 60
  // seconds.
  for (const CliCase& c : cases) expectCase(c, 60);

  // The same shard twice is one shard given twice, even with no games in it.
  write("empty.json", cli({"tournament", "--games", "2", "--seed", "1", "--shard", "3/3",
                           "--players", "Ann:smart,Bob:dumb"})
                          .output);
  // With two games split in three, shard 3 has no game that could be found twice. The repeat has
  // to be noticed from the shard's number, which is what the expected message names.
  expectCase({"a shard given twice",
              {"tournament", "--merge", "{dir}/empty.json", "{dir}/empty.json"},
              2,
              {"shard 3 of 3 is given twice"}},
             60);
}

// A saved game that is not a regular file would hold the tool for ever; a
// file longer than any game is a bad file.
TEST_F(CliTest, PipesDevicesAndHugeFilesAsSavedGamesAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(path("pipe.ard").c_str(), 0600), 0);
  // A sound game followed by 9 MiB of spaces: the front of the file loads in other tests, so its
  // length is what the reader has to object to.
  write("huge.ard", humanGame() + std::string(9 << 20, ' '));
  const std::vector<CliCase> cases = {
      {"a named pipe",
       {"show", "{dir}/pipe.ard"},
       1,
       {"message: An I/O Error Has Occurred: Error # 5", "(not a regular file)"}},
      {"an endless device",
       {"run", "/dev/zero", "--do", "end"},
       1,
       {"message: An I/O Error Has Occurred: Error # 5"}},
      {"a game with megabytes after it",
       {"show", "--json", "{dir}/huge.ard"},
       1,
       {"An error has been found in the file.", "longer than any saved game"}},
  };
  for (const CliCase& c : cases) expectCase(c, 60);
}

// The Expert's hint is printed, and the game saved after it is the same
// file, byte for byte.
TEST_F(CliTest, HintPrintsAdviceAndLeavesTheGameAsItWas) {
  // The hint is asked for on the untouched game and the result saved under another name, which
  // leaves the input to compare with. Anything the search changed in the saved state would show as
  // a different byte.
  const CliRun before =
      cli({"run", "{dir}/human.ard", "--do", "hint", "--save", "{dir}/hinted.ard"});
  ASSERT_EQ(before.status, 0) << before.output;
  EXPECT_NE(before.output.find("hint: "), std::string::npos) << before.output;
  std::ifstream original(path("human.ard"), std::ios::binary);
  std::ifstream hinted(path("hinted.ard"), std::ios::binary);
  // The braces make this a string built from the stream; with parentheses such a line can be read
  // as the declaration of a function. The empty second argument is the iterator that marks the end
  // of the stream.
  const std::string originalText{std::istreambuf_iterator<char>(original), {}};
  const std::string hintedText{std::istreambuf_iterator<char>(hinted), {}};
  EXPECT_EQ(hintedText, originalText);

  const CliRun after = cli({"run", "{dir}/human.ard", "--do", "found weemoco; place 1; hint"});
  ASSERT_EQ(after.status, 0) << after.output;
  // With a chit already placed the advice is about trading. Which of the three forms comes out
  // depends on the search, so any of them will do.
  EXPECT_TRUE(after.output.find("hint: buy ") != std::string::npos ||
              after.output.find("hint: sell ") != std::string::npos ||
              after.output.find("hint: no trade") != std::string::npos)
      << after.output;
}

TEST_F(CliTest, UndoAndRedoRestoreTheSavedGameExactly) {
  // Plays the actions on the same starting file each time and returns the bytes of the game it
  // saved. The status is checked with EXPECT because an ASSERT returns without a value, which a
  // function that returns a string cannot do.
  auto savedAfter = [&](const std::string& actions, const std::string& name) {
    const CliRun run = cli({"run", "{dir}/human.ard", "--do", actions, "--save", "{dir}/" + name});
    EXPECT_EQ(run.status, 0) << actions << "\n" << run.output;
    std::ifstream in(path(name), std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  std::ifstream original(path("human.ard"), std::ios::binary);
  const std::string originalText{std::istreambuf_iterator<char>(original), {}};
  // A founding and a purchase, both taken back.
  EXPECT_EQ(savedAfter("found weemoco; place 1; buy weemoco 3; undo; undo", "a.ard"), originalText);
  // A placement taken back and made again, with the founding answer it asked.
  EXPECT_EQ(savedAfter("found weemoco; place 1; buy weemoco 3; undo; undo; redo; redo", "b.ard"),
            savedAfter("found weemoco; place 1; buy weemoco 3", "c.ard"));

  // Bob is asked about his SupraCo shares at Ann's merger: no taking it back.
  const CliRun sealed =
      cli({"run", "{dir}/human.ard", "--do", "option sell; option keep; place 2; undo"});
  // The two queued options answer for Ann and then for Bob. Once another player has decided
  // something, undoing would take back more than Ann's own moves, so the turn is sealed.
  EXPECT_NE(sealed.status, 0) << sealed.output;
  EXPECT_NE(sealed.output.find("Nothing in this turn can be taken back."), std::string::npos)
      << sealed.output;
  const CliRun crossed =
      cli({"run", "{dir}/human.ard", "--do", "found weemoco; place 1; end; undo"});
  // After end it is Bob's turn, and undo must not reach back into the turn Ann has finished.
  EXPECT_NE(crossed.status, 0) << crossed.output;
}

TEST_F(CliTest, BenchSignatureIsStable) {
  const CliRun first = cli({"bench"});
  ASSERT_EQ(first.status, 0);
  // The first line alone is the signature. Later lines are not compared, so they may differ
  // between runs.
  const std::string signature = first.output.substr(0, first.output.find('\n'));
  EXPECT_EQ(signature.rfind("bench: ", 0), 0u) << first.output;
  EXPECT_EQ(cli({"bench"}).output.substr(0, signature.size()), signature);
  // The seeded games themselves: a change here is a change in play.
  EXPECT_EQ(signature, "bench: 12276289616482307701");
}

}  // namespace
}  // namespace ardovance
