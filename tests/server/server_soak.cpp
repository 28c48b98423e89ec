// The table server under a careless crowd, for a bounded time: the real
// ardovance-server with a few tables, guests that play random legal moves,
// drop their lines and come back with their tokens, send garbage, stale and
// out-of-turn requests and oversized frames, and the server itself killed
// with SIGKILL and started again on the same folder. Every table must reach
// its end; every saved table must load and pass the consistency check each
// time it is looked at; no message to a seat may hold another's hand or any
// code or token but its own. A fault prints the seed that replays the
// guests' choices (the timing of the lines is the machine's).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/ws_client.h"
#include "engine/consistency.h"
#include "savegame/saved_game.h"
#include "server/guest_side.h"

// posix_spawn takes the child's environment as an argument, and POSIX leaves it to the program to
// declare this variable. The server thus gets the environment of the soak itself.
extern char** environ;

namespace {

using namespace ardovance;
using namespace ardovance::server;
using cli::WsClient;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Thrown from anywhere within a round and caught in main, which prints it with the seed and keeps
// the files.
struct Fault {
  std::string what;
};

// A file that is missing or cannot be read gives an empty string, which the callers then report as
// text that does not load or parse.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The server as a child process; its address from its announcement.
class ServerProcess {
 public:
  ServerProcess(std::string program, fs::path data)
      : m_program(std::move(program)), m_data(std::move(data)) {}
  // A fault leaves a round without reaching its kill at the end; this stops the server then too.
  ~ServerProcess() { kill(); }

  // May be called again after kill() on the same object, and finds the same data folder. With no
  // tables given, the server has just what that folder holds. The announcement lies beside the
  // folder, round1.json next to round1, and so stays out of checkFiles' way.
  void start(const std::vector<std::string>& tables, std::uint64_t seed) {
    const fs::path announce = m_data.parent_path() / (m_data.filename().string() + ".json");
    // An announcement left from the run before would end the wait below at once and give the old
    // address.
    fs::remove(announce);
    // Port 0 lets the system choose, so the address may change with every start and guests must
    // take it from url each time they connect.
    std::vector<std::string> args = {m_program,         "--port",        "0",
                                     "--data",          m_data.string(), "--announce",
                                     announce.string(), "--seed",        std::to_string(seed)};
    for (const std::string& table : tables) {
      args.push_back("--table");
      args.push_back(table);
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not be changed or destroyed before
    // the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is thrown away; what the server writes to standard error still shows.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&m_pid, m_program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      throw Fault{"the server could not be started"};
    }
    posix_spawn_file_actions_destroy(&actions);
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(announce)) {
      if (Clock::now() > until) throw Fault{"the server did not announce itself"};
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    announced = Json::parse(fileText(announce), nullptr, false);
    if (!announced.is_object()) throw Fault{"the announcement is not JSON"};
    url = announced.at("url").get<std::string>();
  }
  // Empty while it runs; else how it ended.
  std::string ended() {
    if (m_pid <= 0) return "not started";
    int status = 0;
    // WNOHANG asks without waiting, so this can be called from the round's loop while the server
    // runs.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return {};
    // The process has been reaped and its number may be given to another one. Clearing it keeps
    // kill() from sending a signal there.
    m_pid = 0;
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exited with status " + std::to_string(WEXITSTATUS(status));
  }
  // Waits until the process is gone. The file check and the restart that follow a kill both need a
  // folder that nobody is writing to any more.
  void kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = 0;
  }

  std::string url;
  Json announced;

 private:
  std::string m_program;
  fs::path m_data;
  pid_t m_pid = 0;
};

// Counts for the closing line only; no check depends on them.
struct Figures {
  long tables = 0;
  long steps = 0;
  long kills = 0;
  long rejoins = 0;
  long misdeeds = 0;
  long messages = 0;
  long fileChecks = 0;
};

// A saved table loads and passes the consistency check.
void checkSaved(const fs::path& path, Figures& figures) {
  const std::string name = path.filename().string();
  // The server may be saving this table at the same moment. A file caught half written is a fault
  // here and is not read a second time, so the check also covers how the server replaces its
  // files.
  const std::string text = fileText(path);
  NullHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  LoadDetail detail;
  if (loadGameFromText(*game, text, &detail) != LoadResult::Loaded) {
    throw Fault{"the saved table " + name + " does not load (line " + std::to_string(detail.line) +
                ": " + detail.what + ")"};
  }
  // A file can load and still hold a game that contradicts itself, so the loaded state is examined
  // as well.
  if (const auto fault = checkConsistency(game->state)) {
    throw Fault{"the saved table " + name + " is inconsistent: " + *fault};
  }
  ++figures.fileChecks;
}

// Every saved table in the folder, and every record read whole.
void checkFiles(const fs::path& data, Figures& figures) {
  // The folder may not have been made yet, in which case there is nothing to check.
  if (!fs::exists(data)) return;
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".ard") {
      checkSaved(entry.path(), figures);
    } else if (name.size() > 11 && name.substr(name.size() - 11) == ".table.json") {
      // The suffix has 11 characters and the name must have more: "a.table.json", with 12, is
      // looked at. Files of other kinds are passed over.
      if (!Json::parse(fileText(entry.path()), nullptr, false).is_object()) {
        throw Fault{"the table record " + name + " is torn"};
      }
    }
  }
}

// One seat's player for one round. The code, the token, welcomed, over and the request numbers
// outlast a dropped line; what depends on a single line is reset in connect().
struct Guest {
  std::string table;
  int seat = 0;
  std::string code;
  // Empty until the first welcome. From then on it is what the guest comes back with.
  std::string token;
  WsClient ws;
  GuestSide side;
  bool connected = false;
  // Stays true through later drops: it tells a rejoin from a first visit and lets the round know
  // when the server may be killed.
  bool welcomed = false;
  bool over = false;
  // The default is the clock's epoch, which has passed, so a new guest connects in the first pass.
  Clock::time_point rejoinAt;
  // The one ordinary request whose outcome is awaited; act() takes no further step of the turn
  // while it is set.
  std::optional<std::int64_t> inFlight;
  std::set<std::int64_t> mustFail;  // requests that no rule may run
  // Goes on counting over reconnections, so a number is not used twice within a round.
  std::int64_t nextId = 0;
  // The turn that trades and ended belong to. Once the state shows another turn, act() starts both
  // again.
  TurnStamp planned;
  int trades = 0;
  bool ended = false;
  std::deque<Clock::time_point> sent;
  std::optional<Question> asking;  // the question last answered, until it is done
};

class Soak {
 public:
  Soak(std::uint64_t seed, std::string program, fs::path root)
      : m_random(seed), m_program(std::move(program)), m_root(std::move(root)) {}

  void round(int index, Clock::time_point deadline);
  Figures figures;

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
  // A number from 0 to n - 1; n must be at least 1, so callers make sure that a list is not empty
  // before they pick from it.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

  void connect(Guest& guest);
  void drop(Guest& guest, int afterMs);
  void send(Guest& guest, const std::string& text);
  void request(Guest& guest, GuestRequest r, bool mustFail = false);
  void receive(Guest& guest);
  void take(Guest& guest, const std::string& text);
  void act(Guest& guest);
  void answer(Guest& guest, bool wrongly);
  bool myTurn(const Guest& guest) const;

  std::mt19937_64 m_random;
  std::string m_program;
  fs::path m_root;
  fs::path m_data;  // this round's folder
  std::unique_ptr<ServerProcess> m_server;
  std::vector<std::unique_ptr<Guest>> m_guests;
  // Never cleared between rounds, so a code from an earlier round that turned up in a later
  // message would be caught too.
  std::set<std::string> m_secrets;    // every code and token given out
  std::vector<std::string> m_tables;  // this round's
};

void Soak::connect(Guest& guest) {
  // What the seat knew goes with the old line, and act() does nothing until a new state has been
  // read.
  guest.side = GuestSide();
  guest.asking.reset();
  // An end of turn answered as queued may have died with the server: the
  // turn is planned again from what the server now says.
  guest.planned = {};
  // The outcome of a request from the old line will not be waited for. Left set, it would keep
  // act() from ever taking another step.
  guest.inFlight.reset();
  guest.mustFail.clear();
  std::string error;
  if (!guest.ws.connect(m_server->url, 5000, error)) {
    drop(guest, 200);
    return;
  }
  // Set before the hello is sent, because a failed send calls drop(), which sets it to false; the
  // other way round, a lost line would count as connected.
  guest.connected = true;
  send(guest, dump(guest.token.empty() ? helloWithCode(guest.code) : helloWithToken(guest.token)));
  if (guest.welcomed) ++figures.rejoins;
}

// Only closes the line and sets the time of the return; the round's loop calls connect() once that
// time has passed, and the old line's leftovers are cleared there.
void Soak::drop(Guest& guest, int afterMs) {
  guest.ws.close(1000, "soak");
  guest.connected = false;
  guest.rejoinAt = Clock::now() + std::chrono::milliseconds(afterMs);
}

void Soak::send(Guest& guest, const std::string& text) {
  // Under the server's limit of 200 messages a second.
  const auto now = Clock::now();
  // Sends older than a second no longer count against the limit.
  while (!guest.sent.empty() && now - guest.sent.front() > std::chrono::seconds(1)) {
    guest.sent.pop_front();
  }
  // With 100 sends in the last second, this waits until the oldest is a second old: sent at 0.2 s,
  // it lets the next one go at 1.2 s. The soak has one thread, so all the guests wait meanwhile.
  if (guest.sent.size() >= 100)
    std::this_thread::sleep_until(guest.sent.front() + std::chrono::seconds(1));
  guest.sent.push_back(Clock::now());
  std::string error;
  if (!guest.ws.sendText(text, error)) drop(guest, 100);
}

void Soak::request(Guest& guest, GuestRequest r, bool mustFail) {
  r.id = guest.nextId++;
  // A request that must fail is noted apart, so the guest need not wait for it and take() can tell
  // its outcome from that of an ordinary step. Both notes are made before the send, since a failed
  // send drops the line.
  if (mustFail) {
    guest.mustFail.insert(r.id);
  } else {
    guest.inFlight = r.id;
  }
  send(guest, dump(requestMessage(r)));
}

// False until a first state has arrived. It is also false while the computers are moving or when
// the seat to play is a computer's, even if the number matches.
bool Soak::myTurn(const Guest& guest) const {
  const auto& last = guest.side.last();
  if (!last) return false;
  const GameState& s = *last->snapshot.state;
  return !s.noGame && s.currentPlayer == guest.seat && !s.current().isComputer &&
         !last->snapshot.computerMoving;
}

void Soak::take(Guest& guest, const std::string& text) {
  ++figures.messages;
  const std::string where = "table " + guest.table + " seat " + std::to_string(guest.seat);
  auto read = guest.side.read(text);
  if (const std::string* why = std::get_if<std::string>(&read)) {
    throw Fault{where + " could not read a message (" + *why + "): " + text.substr(0, 300)};
  }
  const ServerMessage& message = std::get<ServerMessage>(read);
  const auto* welcome = std::get_if<Welcome>(&message);
  // The raw text is searched, not the parsed fields, so a secret is found wherever it stands. This
  // runs before a new token is added below, or the welcome that brings the token would itself be a
  // fault.
  for (const std::string& secret : m_secrets) {
    if (text.find(secret) == std::string::npos) continue;
    if (welcome && secret == guest.token) continue;
    throw Fault{where + " was sent a code or a token: " + text.substr(0, 300)};
  }
  if (welcome) {
    // A token is given once: the welcome of a guest who comes back must not bring another.
    if (!welcome->token.empty()) {
      if (!guest.token.empty()) throw Fault{where + " was given a second token"};
      guest.token = welcome->token;
      m_secrets.insert(guest.token);
    }
    guest.welcomed = true;
    return;
  }
  // The guests only ever say hello with their own code or token, so any refusal is a fault.
  if (const auto* refused = std::get_if<Refused>(&message)) {
    throw Fault{where + " was refused: " + refused->reason};
  }
  if (const auto* state = std::get_if<SeatState>(&message)) {
    const GameState& s = *state->snapshot.state;
    // No game is running, but turns have been played: that is an ended game and not one still to
    // begin. A guest who was away when the end was announced learns of it here after coming back.
    if (s.noGame && s.turnsPlayed > 0) guest.over = true;
    return;
  }
  if (const auto* notice = std::get_if<Notice>(&message)) {
    if (std::holds_alternative<ShowGameOver>(notice->question.payload)) guest.over = true;
    return;
  }
  if (const auto* asked = std::get_if<Asked>(&message)) {
    // Stored first, because answer() works from guest.asking and a wrong answer may have to be
    // followed by a right one to the same question.
    guest.asking = asked->question;
    answer(guest, chance(0.05));
    return;
  }
  if (const auto* outcome = std::get_if<Outcome>(&message)) {
    if (outcome->question != 0) {
      // A wrong company, or an answer come too late: the question, if it
      // still waits, is answered again, rightly.
      if (guest.asking && guest.asking->id == outcome->question) answer(guest, false);
      return;
    }
    // erase gives 1 when the number was noted as one that must fail, and forgets it at the same
    // time.
    if (guest.mustFail.erase(outcome->id) != 0) {
      // Being rejected, not being run, or being run without success are all proper ends for such a
      // request. Only one that ran and succeeded is a fault.
      if (!outcome->rejected && outcome->ran && outcome->success) {
        throw Fault{where + ": a stale or out-of-turn request ran"};
      }
      return;
    }
    if (guest.inFlight && *guest.inFlight == outcome->id) {
      // Cleared for a failure too: a refused step frees the guest to choose another in the next
      // pass.
      guest.inFlight.reset();
      if (!outcome->rejected && outcome->success) {
        ++figures.steps;
        // The step as saved, whenever the server has written it.
        checkSaved(m_data / (guest.table + ".ard"), figures);
      }
    }
  }
}

// guest.asking must be set. The wrong answer draws from all the companies and may hit an allowed
// one by chance, so it is only sometimes refused.
void Soak::answer(Guest& guest, bool wrongly) {
  const Question& q = *guest.asking;
  // Stays false for a question of any kind other than the two below.
  Answer given = false;
  if (const auto* company = std::get_if<AskCompany>(&q.payload)) {
    std::vector<int> closed;
    for (int c = 1; c <= companyCount; ++c) {
      // Companies count from 1. One that is already open cannot be founded again, so a right
      // answer is drawn from the others.
      if (!company->companies[c].open()) closed.push_back(c);
    }
    given = closed.empty() || wrongly ? 1 + below(companyCount)
                                      : closed[below(static_cast<int>(closed.size()))];
  } else if (std::holds_alternative<AskShareOption>(q.payload)) {
    // Draws 0, 1 or 2, one for each choice.
    given = static_cast<ShareOption>(below(3));
  }
  if (wrongly) ++figures.misdeeds;
  const auto message = answerMessage(q, given);
  if (const Json* json = std::get_if<Json>(&message)) send(guest, dump(*json));
}

void Soak::receive(Guest& guest) {
  // At most 64 messages in one pass, so a busy line cannot hold up the other guests. The
  // connection is looked at each time because take() may send an answer, fail and drop the line.
  for (int i = 0; i < 64 && guest.connected; ++i) {
    std::string text;
    // A timeout of 0 takes what is already there and does not wait.
    const WsClient::Got got = guest.ws.receive(text, 0);
    if (got == WsClient::Got::TimedOut) return;
    if (got != WsClient::Got::Text) {
      // Expected now and then, as after an oversized frame. The guest is back within 300 ms.
      drop(guest, below(300));
      return;
    }
    take(guest, text);
  }
}

void Soak::act(Guest& guest) {
  if (!guest.connected || !guest.side.last() || guest.over) return;
  const GameState& s = *guest.side.last()->snapshot.state;
  if (!myTurn(guest)) {
    // Out of turn: refused, never run.
    if (!s.noGame && s.currentPlayer != guest.seat && chance(0.002)) {
      // The stamp is that of the running turn, so the seat alone is wrong. A pass takes at least a
      // millisecond, so the odds of 0.002 give each waiting guest about two of these a second at
      // most.
      GuestRequest r;
      r.kind = GuestRequestKind::EndTurn;
      r.turn = turnStamp(s);
      ++figures.misdeeds;
      request(guest, r, true);
    }
    return;
  }
  if (guest.inFlight) return;
  // A new stamp means a new turn, with its own count of trades and its end still to come.
  if (guest.planned != turnStamp(s)) {
    guest.planned = turnStamp(s);
    guest.trades = 0;
    guest.ended = false;
  }
  // The end of this turn has been sent. Nothing more is done until a state with another turn
  // arrives.
  if (guest.ended) return;
  // What a careless or hostile guest does now and then.
  const double misdeed = std::uniform_real_distribution<double>(0, 1)(m_random);
  // One draw decides both whether and what: below 0.015 a stale end of turn, then broken JSON up
  // to 0.022, an oversized message up to 0.027, a binary frame up to 0.03, a dropped line up to
  // 0.04 and an impossible slot up to 0.05. In turn 0 there is no earlier turn to name, so a draw
  // of 0.012 sends the broken JSON.
  if (misdeed < 0.05) {
    ++figures.misdeeds;
    if (misdeed < 0.015 && s.turnsPlayed > 0) {
      GuestRequest r;
      r.kind = GuestRequestKind::EndTurn;
      // The same game, one turn back: a request that comes too late.
      r.turn = {s.gameSerial, s.turnsPlayed - 1};
      request(guest, r, true);
    } else if (misdeed < 0.022) {
      send(guest, "{\"type\": \"request\", \"id\": ");
    } else if (misdeed < 0.027) {
      // More than 64 KiB, which is 65536 bytes, in one message.
      send(guest, std::string(70000, ' '));
    } else if (misdeed < 0.03) {
      // Sent past send(), which makes only text frames, so this one is missing from the count of
      // the last second.
      std::string error;
      guest.ws.sendFrame(0x2, "\x01\x02", true, error);
    } else if (misdeed < 0.04) {
      drop(guest, below(1500));
    } else {
      GuestRequest r;
      r.kind = GuestRequestKind::Place;
      r.turn = turnStamp(s);
      r.slot = 99;  // no such slot: refused
      request(guest, r, true);
    }
    // A misdeed uses up this pass; the proper step is chosen in a later one.
    return;
  }
  const Player& me = s.players[guest.seat];
  GuestRequest r;
  r.turn = turnStamp(s);
  // A turn goes through three stages: a chit is placed or discarded, up to three trades are tried,
  // and the turn is ended. Each pass sends one request and the next waits for its outcome.
  if (!s.placedThisTurn) {
    std::vector<int> playable;
    std::vector<int> any;
    for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
      if (me.hand[slot].inHand && !me.hand[slot].blocked) playable.push_back(slot);
      // A blocked chit cannot be placed but can be discarded, so this list is wider than the one
      // above.
      if (me.hand[slot].inHand || me.hand[slot].blocked) any.push_back(slot);
    }
    // One time in twenty a chit is discarded although one could be placed, so that discards are
    // not left to hands that are wholly blocked.
    if (!playable.empty() && !chance(0.05)) {
      r.kind = GuestRequestKind::Place;
      r.slot = playable[below(static_cast<int>(playable.size()))];
      // A blank has no square of its own, so the guest picks one at random among the empty ones.
      // On a full board the request goes out without a square.
      if (me.hand[r.slot].isBlank()) {
        std::vector<std::pair<int, int>> empty;
        for (int c = 0; c < s.options.columnCount; ++c) {
          for (int row = 0; row < s.options.rowCount; ++row) {
            if (s.code(c, row) == emptySquare) empty.emplace_back(c, row);
          }
        }
        if (!empty.empty()) {
          const auto [c, row] = empty[below(static_cast<int>(empty.size()))];
          r.square = squareName(c, row);
        }
      }
    } else if (!any.empty()) {
      r.kind = GuestRequestKind::Discard;
      r.slot = any[below(static_cast<int>(any.size()))];
    } else {
      // Nothing to place and nothing to discard: the turn can only be ended.
      r.kind = GuestRequestKind::EndTurn;
      guest.ended = true;
    }
  } else if (guest.trades < 3 && chance(0.5)) {
    // Counted before it is known whether a trade is possible. With no company open the pass sends
    // nothing, but after three tries the turn still comes to its end.
    ++guest.trades;
    std::vector<int> open;
    for (int c = 1; c <= companyCount; ++c) {
      if (s.companies[c].open()) open.push_back(c);
    }
    if (open.empty()) return;
    r.kind = GuestRequestKind::Trade;
    r.company = open[below(static_cast<int>(open.size()))];
    // A positive count buys 1 to 8 shares, a negative one sells: with 5 held, from -1 to -5. With
    // none held it always buys, as below(0) would have no range to draw from.
    r.count = chance(0.5) || me.shares[r.company] == 0 ? 1 + below(8)
                                                       : -(1 + below(me.shares[r.company]));
  } else {
    r.kind = GuestRequestKind::EndTurn;
    guest.ended = true;
  }
  request(guest, r);
}

void Soak::round(int index, Clock::time_point deadline) {
  const fs::path data = m_root / ("round" + std::to_string(index));
  m_data = data;
  const std::vector<std::string> rosters = {"Ann:person,Bob:person,Eve:smart", "Cy:person,Dee:dumb",
                                            "Fay:person,Gus:person,Hal:person,Ivy:smart"};
  m_server = std::make_unique<ServerProcess>(m_program, data);
  // The server's seed is drawn from the soak's own generator, so the same soak seed gives the same
  // one again.
  m_server->start(rosters, m_random());
  m_guests.clear();
  m_tables.clear();
  for (const Json& table : m_server->announced.at("tables")) {
    ++figures.tables;
    m_tables.push_back(table.at("id").get<std::string>());
    for (const Json& seat : table.at("seats")) {
      // Only the seats of persons carry a code. The rosters have six of them over the three
      // tables, and the server plays the other three seats.
      if (!seat.contains("code")) continue;
      auto guest = std::make_unique<Guest>();
      guest->table = table.at("id").get<std::string>();
      guest->seat = seat.at("seat").get<int>();
      guest->code = seat.at("code").get<std::string>();
      // Known before any guest connects, so the very first message is already searched for it.
      m_secrets.insert(guest->code);
      m_guests.push_back(std::move(guest));
    }
  }
  // A round that runs far past the soak's time has stuck.
  const auto stuck = std::max(deadline, Clock::now()) + std::chrono::seconds(90);
  // The first kill comes between 1.5 and 4.5 seconds after the start.
  auto nextKill = Clock::now() + std::chrono::milliseconds(1500 + below(3000));
  auto nextCheck = Clock::now();
  for (;;) {
    bool allOver = true;
    bool allWelcomed = true;
    for (auto& guest : m_guests) {
      // A guest whose game is over is not brought back, so once dropped it stays away while the
      // others finish.
      if (!guest->connected && !guest->over && Clock::now() >= guest->rejoinAt) connect(*guest);
      // Reading comes before acting, so that each step is chosen from the newest state that has
      // arrived.
      if (guest->connected) receive(*guest);
      act(*guest);
      allOver = allOver && guest->over;
      allWelcomed = allWelcomed && guest->welcomed;
    }
    if (allOver) break;
    const auto now = Clock::now();
    if (now > stuck) {
      // The fault says for each seat whether it was connected, whose turn it saw and what it was
      // still waiting for, which shows where the table came to a stop.
      std::string where;
      for (const auto& guest : m_guests) {
        const auto& last = guest->side.last();
        where += "\n  table " + guest->table + " seat " + std::to_string(guest->seat) +
                 (guest->connected ? " connected" : " away") + (guest->over ? " over" : "");
        if (last) {
          const GameState& s = *last->snapshot.state;
          where += ", turn " + std::to_string(s.turnsPlayed) + " of seat " +
                   std::to_string(s.currentPlayer) + (s.placedThisTurn ? " placed" : "") +
                   (last->snapshot.computerMoving ? " computer moving" : "");
        }
        if (guest->inFlight) where += ", a request in flight";
        if (guest->asking) where += ", asked";
      }
      throw Fault{"round " + std::to_string(index) + ": the tables did not end:" + where};
    }
    if (now >= nextCheck) {
      // The kill below starts the server again within the same pass, so an end seen here is one
      // that the soak did not cause.
      if (const std::string how = m_server->ended(); !how.empty()) {
        throw Fault{"the server died: " + how};
      }
      checkFiles(data, figures);
      nextCheck = now + std::chrono::milliseconds(250);
    }
    // The kill waits until every seat holds its token, which a guest whose
    // welcome died with the server would never learn.
    if (now >= nextKill && allWelcomed) {
      m_server->kill();
      ++figures.kills;
      // No server is running now, so the files are checked just as the kill left them, before a
      // restart could mend anything.
      checkFiles(data, figures);
      for (auto& guest : m_guests) {
        // The lines are dead with the server. Guests who were already away keep the time they had.
        if (guest->connected) drop(*guest, below(400));
      }
      std::vector<std::string> none;
      // Without --table no new tables are asked for: the old ones have to come back from the
      // folder, and the guests return to them with the tokens they hold.
      m_server->start(none, 0);
      // Counted from after the restart, so the time the start took does not shorten the next
      // stretch of play.
      nextKill = Clock::now() + std::chrono::milliseconds(1500 + below(3000));
    }
    // Nothing in the loop waits for messages, so without this pause it would keep a processor
    // busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Every table recorded as finished, its game loaded and over.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  checkFiles(data, figures);
  for (const std::string& id : m_tables) {
    // A missing record reads as empty text and does not parse, so it is reported just like one
    // that is not marked finished.
    const Json record = Json::parse(fileText(data / (id + ".table.json")), nullptr, false);
    if (!record.is_object() || !record.value("finished", false)) {
      throw Fault{"table " + id + " is not recorded as finished"};
    }
  }
  for (auto& guest : m_guests) guest->ws.close(1000, "done");
  m_server->kill();
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 60;
  // Without --seed the clock gives a new one for every run. It is printed first, so a run that
  // ends badly can be repeated.
  std::uint64_t seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
  std::string program = ARDOVANCE_SERVER_PROGRAM;
  // Options come in pairs of name and value. An unknown name is skipped with its value, and a last
  // name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--seconds") seconds = std::atoi(argv[i + 1]);
    if (name == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (name == "--server") program = argv[i + 1];
  }
  ::signal(SIGPIPE, SIG_IGN);
  // The process number in the name keeps the files of two soaks running at once apart.
  const fs::path root =
      fs::temp_directory_path() / ("ardovance-server-soak-" + std::to_string(getpid()));
  fs::create_directories(root);
  std::cout << "server soak: seed " << seed << ", " << seconds << " seconds" << std::endl;
  Soak soak(seed, program, root);
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  int rounds = 0;
  int status = 0;
  try {
    // At least one round is played, however short the time. The deadline is looked at between
    // rounds only, so a round that has begun plays its tables to the end.
    do {
      // Counted up before the call, so that a fault names the round it happened in.
      soak.round(++rounds, deadline);
    } while (Clock::now() < deadline);
  } catch (const Fault& fault) {
    std::cout << "server soak: FAULT in round " << rounds << ": " << fault.what << "\n"
              << "replay: server_soak --seed " << seed << " --seconds " << seconds
              << " (kept: " << root.string() << ")" << std::endl;
    status = 1;
  }
  const Figures& f = soak.figures;
  std::cout << "server soak: " << rounds << " rounds, " << f.tables << " tables, " << f.steps
            << " steps, " << f.messages << " messages, " << f.kills << " kills, " << f.rejoins
            << " rejoins, " << f.misdeeds << " misdeeds, " << f.fileChecks
            << " saved tables checked" << std::endl;
  // After a fault the folder stays, under the path printed above, so that the saved tables can be
  // looked at.
  if (status == 0) fs::remove_all(root);
  return status;
}
