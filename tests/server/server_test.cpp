// The server in-process on 127.0.0.1: seeded games played to their end by
// scripted guests, saved as ardovance-cli saves the same game; a restart
// from the data folder; the refusals of what a guest may not send.
#include "server/server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>

#include "engine/new_game.h"
#include "guest_client.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "server/codes.h"
#include "server/persistence.h"

namespace ardovance::server::testing {
namespace {

RosterLine line(PlayerKind kind, const char* name) { return {kind, name, ExpertLevel::Standard}; }

// A game dealt from `seed` and played until a person is to move, saved.
std::string startPosition(const std::vector<RosterLine>& seats, const GameOptions& options,
                          std::uint64_t seed) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(seed);
  game.state.options = options;
  game.state.roster = Roster{};
  for (std::size_t i = 0; i < seats.size(); ++i) game.state.roster[i + 1] = seats[i];
  newGame(game);
  hooks.posted.run(game);
  return savedGameText(game.state);
}

GameOptions smallBoard() {
  GameOptions o;
  o.columnCount = 12;
  o.rowCount = 12;
  o.blanksOn = false;
  return o;
}

struct Fixture {
  QTemporaryDir dir;
  Secrets secrets;
  std::unique_ptr<Server> server;

  void start(const ConnectionLimits& limits = {}, int graceSeconds = 60) {
    ServerConfig config;
    config.limits = limits;
    config.graceSeconds = graceSeconds;
    start(config);
  }
  void start(ServerConfig config) {
    config.dataDir = dir.path().toStdString();
    server = std::make_unique<Server>(config);
    std::string error;
    ASSERT_TRUE(server->listen(error)) << error;
  }
  Table* open(TableSetup setup) {
    std::string error;
    Table* table = server->openTable(std::move(setup), error);
    EXPECT_NE(table, nullptr) << error;
    if (table) {
      for (const auto& [seat, code] : table->newCodes()) {
        secrets.all.insert(code);
        secrets.all.insert(*normalisedCode(code));
      }
      secrets.all.insert(table->watchCode());
    }
    return table;
  }
  std::unique_ptr<TestGuest> join(const std::string& code) {
    auto guest = std::make_unique<TestGuest>(secrets);
    EXPECT_TRUE(guest->open(server->url()));
    EXPECT_TRUE(guest->hello({{"code", code}}));
    return guest;
  }
};

// The steps of a table's persons in the order the table ran them, as
// ardovance-cli's run --do spells them. One guest's request is in flight at a
// time, so that the order the guests read their sockets in cannot reorder them.
struct Recorder {
  std::vector<std::string> script;
  std::size_t unitStart = 0;  // where the step in flight, and its answers, go
  bool busy = false;

  long count(const std::string& step, std::size_t from = 0) const {
    return std::count(script.begin() + static_cast<std::ptrdiff_t>(from), script.end(), step);
  }
};

// Plays a person's seat the way a simple player would, and writes down each
// step that ran, so the same game can be played again on the command line.
class ScriptedPlayer {
 public:
  ScriptedPlayer(TestGuest& guest, Recorder& recorder)
      : m_guest(guest),
        m_recorder(recorder),
        m_script(recorder.script),
        m_unitStart(recorder.unitStart) {}

  // One step if there is one to take now; false when waiting.
  void step() {
    const std::vector<Json>& messages = m_guest.messages();
    for (; m_seen < messages.size(); ++m_seen) take(messages[m_seen]);
    if (m_inFlight || m_recorder.busy) return;
    if (!m_state) return;
    const Json& game = m_state->at("game");
    if (!game.at("yourTurn").get<bool>()) return;
    const Json turn = {{"game", game.at("game")}, {"turn", game.at("turn")}};
    if (m_waitTurnPast && *m_waitTurnPast == turn) return;
    if (m_turn != turn) {
      m_turn = turn;
      m_tried.clear();
      m_traded = false;
    }
    const Json& me = game.at("players").at(m_guest.seat() - 1);
    if (!game.at("placed").get<bool>()) {
      for (const Json& slot : me.at("hand")) {
        const int n = slot.at("slot").get<int>();
        if (slot.at("inHand").get<bool>() && !slot.at("blocked").get<bool>() &&
            m_tried.count(n) == 0) {
          m_tried.insert(n);
          return request({{"kind", "place"}, {"slot", n}}, "place " + std::to_string(n));
        }
      }
      for (const Json& slot : me.at("hand")) {
        const int n = slot.at("slot").get<int>();
        if ((slot.at("inHand").get<bool>() || slot.at("blocked").get<bool>()) &&
            m_tried.count(-n) == 0) {
          m_tried.insert(-n);
          return request({{"kind", "discard"}, {"slot", n}}, "discard " + std::to_string(n));
        }
      }
      return;
    }
    if (!m_traded) {
      m_traded = true;
      const double cash = me.at("cash").get<double>();
      for (const Json& company : game.at("companies")) {
        const double price = company.at("price").get<double>();
        if (price > 0 && cash >= 3 * price) {
          const int c = company.at("company").get<int>();
          return request({{"kind", "trade"}, {"company", c}, {"count", 2}},
                         "buy " + std::to_string(c) + " 2");
        }
      }
    }
    m_waitTurnPast = turn;
    request({{"kind", "endTurn"}}, "end; go");
  }

  int steps() const { return m_steps; }
  // Questions are kept unanswered, as by a guest whose line is about to drop.
  bool holdQuestions = false;
  std::optional<Json> held;

 private:
  void request(Json message, std::string action) {
    message["type"] = "request";
    message["id"] = ++m_id;
    message["turn"] = m_turn;
    m_action = std::move(action);
    m_inFlight = true;
    m_recorder.busy = true;
    m_unitStart = m_script.size();
    m_guest.send(message);
  }

  void take(const Json& message) {
    const std::string type = message.at("type").get<std::string>();
    if (type == "state") m_state = message;
    if (type == "done" && message.at("id") == m_id) {
      m_inFlight = false;
      m_recorder.busy = false;
      ++m_steps;
      if (message.at("success").get<bool>()) {
        m_script.push_back(m_action);
      } else if (m_action == "end; go") {
        m_waitTurnPast.reset();
      }
    }
    if (type == "rejected" && message.contains("id") && message.at("id") == m_id) {
      m_inFlight = false;
      m_recorder.busy = false;
      if (m_action == "end; go") m_waitTurnPast.reset();
    }
    if (type == "question") {
      if (holdQuestions) {
        held = message;
      } else {
        answer(message);
      }
    }
  }

  // The question's answer, written before the step that raised it.
  void answer(const Json& question) {
    const std::string kind = question.at("kind").get<std::string>();
    Json reply;
    std::string action;
    if (kind == "company") {
      const int company = question.at("closed").at(0).get<int>();
      reply = {{"company", company}};
      action = "found " + std::to_string(company);
    } else if (kind == "shareOption") {
      const char* option = question.at("held").get<int>() % 2 == 0 ? "trade" : "sell";
      reply = {{"option", option}};
      action = std::string("option ") + option;
    } else {
      reply = {{"yes", true}};
    }
    if (!action.empty()) {
      m_script.insert(m_script.begin() + static_cast<std::ptrdiff_t>(m_unitStart), action);
      ++m_unitStart;
    }
    m_guest.send({{"type", "answer"}, {"question", question.at("id")}, {"answer", reply}});
  }

  TestGuest& m_guest;
  Recorder& m_recorder;
  std::vector<std::string>& m_script;
  std::size_t& m_unitStart;
  std::size_t m_seen = 0;
  std::optional<Json> m_state;
  Json m_turn;
  std::optional<Json> m_waitTurnPast;
  std::set<int> m_tried;
  bool m_traded = false;
  bool m_inFlight = false;
  std::int64_t m_id = 0;
  std::string m_action;
  int m_steps = 0;
};

// The turns played in a saved game: its fourth line.
int loadedTurns(const std::string& saved) {
  std::size_t at = 0;
  for (int line = 1; line < 4; ++line) at = saved.find('\n', at) + 1;
  return std::stoi(saved.substr(at));
}

std::string join(const std::vector<std::string>& actions) {
  std::string text;
  for (const std::string& action : actions) text += (text.empty() ? "" : "; ") + action;
  return text;
}

std::string fileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

struct SameGame {
  const char* name;
  std::vector<RosterLine> seats;
  std::uint64_t dealt;
  std::uint64_t seed;
};

TEST(Server, GuestsPlaySeededGamesToTheEndAsTheCommandLinePlaysThem) {
  const std::vector<SameGame> games = {
      {"two persons and a Smart player",
       {line(PlayerKind::Human, "Ann"), line(PlayerKind::Human, "Bob"),
        line(PlayerKind::Smart, "Eve")},
       13,
       2026},
      {"a Dumb player first, then three persons",
       {line(PlayerKind::Dumb, "Dee"), line(PlayerKind::Human, "Ann"),
        line(PlayerKind::Human, "Bob"), line(PlayerKind::Human, "Cy")},
       5,
       77},
  };
  std::string played;
  for (const SameGame& c : games) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.start();
    const std::string start = startPosition(c.seats, smallBoard(), c.dealt);
    TableSetup setup;
    setup.savedGame = start;
    setup.seed = c.seed;
    Table* table = f.open(setup);
    ASSERT_NE(table, nullptr);
    std::vector<std::unique_ptr<TestGuest>> guests;
    const std::map<int, std::string> codes = table->newCodes();
    for (const auto& [seat, code] : codes) guests.push_back(f.join(code));
    Recorder recorder;
    recorder.script = {"go"};
    recorder.unitStart = 1;
    const std::vector<std::string>& script = recorder.script;
    std::vector<ScriptedPlayer> players;
    for (auto& guest : guests) players.emplace_back(*guest, recorder);

    const bool ended = waitFor(
        [&] {
          for (ScriptedPlayer& player : players) player.step();
          return table->finished();
        },
        120000);
    ASSERT_TRUE(ended) << "the game did not end; played " << join(script);
    // The step that ended it is written down once its guest reads its outcome.
    ASSERT_TRUE(waitFor([&] {
      for (ScriptedPlayer& player : players) player.step();
      return !recorder.busy;
    }));
    ASSERT_EQ(table->settle(std::chrono::seconds(10)), Session::Settled::Idle);
    for (auto& guest : guests) {
      const auto gameOver = [&] {
        const std::optional<Json> notice = guest->last("notice");
        return notice && notice->at("kind") == "gameOver";
      };
      EXPECT_TRUE(waitFor(gameOver)) << "seat " << guest->seat() << " was not shown the end";
      EXPECT_FALSE(guest->closed());
    }

    const QString startFile = f.dir.filePath(QStringLiteral("start.ard"));
    std::string error;
    ASSERT_TRUE(writeWhole(startFile.toStdString(), start, error)) << error;
    const QString byCli = f.dir.filePath(QStringLiteral("cli.ard"));
    QProcess cli;
    cli.start(QStringLiteral(ARDOVANCE_CLI),
              {QStringLiteral("run"), startFile, QStringLiteral("--seed"), QString::number(c.seed),
               QStringLiteral("--do"), QString::fromStdString(join(script)),
               QStringLiteral("--save"), byCli});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardOutput().toStdString();
    const std::string kept =
        fileText(QString::fromStdString(savedGamePath(f.dir.path().toStdString(), table->id())));
    EXPECT_EQ(kept, table->savedText());
    // The finished game is recorded, and every file was written whole: no
    // half-written copy is left beside the two of the table.
    std::string why;
    const auto record = readTableRecord(
        fileText(QString::fromStdString(tableFilePath(f.dir.path().toStdString(), table->id()))),
        why);
    ASSERT_TRUE(record.has_value()) << why;
    EXPECT_TRUE(record->finished);
    EXPECT_EQ(QDir(f.dir.path())
                  .entryList({QString::fromStdString(table->id()) + QStringLiteral("*")},
                             QDir::Files | QDir::Hidden)
                  .size(),
              2);
    EXPECT_EQ(kept, fileText(byCli)) << join(script);
    played += join(script);
  }
  // The games put every kind of question to the seats, and every step.
  for (const char* step : {"found ", "option ", "place ", "buy ", "end"}) {
    EXPECT_NE(played.find(step), std::string::npos) << step << " never came up in " << played;
  }
}

// Ann and Bob, persons, with a Smart player; Ann to move first.
std::string annToMove() {
  return startPosition({line(PlayerKind::Human, "Ann"), line(PlayerKind::Human, "Bob"),
                        line(PlayerKind::Smart, "Eve")},
                       smallBoard(), 13);
}

Json turnOf(const TestGuest& guest) {
  const Json game = guest.lastState()->at("game");
  return {{"game", game.at("game")}, {"turn", game.at("turn")}};
}

TEST(Server, ARestartedServerBringsBackEveryTableWhereItWas) {
  Fixture f;
  f.start();
  TableSetup first;
  first.savedGame = annToMove();
  first.seed = 4;
  Table* table = f.open(first);
  ASSERT_NE(table, nullptr);
  TableSetup second;
  second.roster = defaultRoster();
  second.options = smallBoard();
  second.seed = 9;
  ASSERT_NE(f.open(second), nullptr);
  const std::string id = table->id();
  const std::map<int, std::string> codes = table->newCodes();
  ASSERT_EQ(codes.size(), 2U);

  // Ann plays one turn; the computer after her plays its own.
  auto ann = f.join(codes.at(1));
  Recorder recorder;
  ScriptedPlayer annPlays(*ann, recorder);
  ASSERT_TRUE(waitFor([&] {
    annPlays.step();
    return recorder.count("end; go") > 0;
  }));
  ASSERT_EQ(table->settle(std::chrono::seconds(10)), Session::Settled::Idle);
  const std::string before = table->savedText();
  EXPECT_NE(before, annToMove());
  const std::string token = ann->token();

  f.server.reset();
  EXPECT_TRUE(waitFor([&] { return ann->closed(); }));
  // Beside them, a table whose seats cannot be read and one whose game is
  // not a game: each is named and left out, the others come back.
  const std::string data = f.dir.path().toStdString();
  std::string error;
  ASSERT_TRUE(writeWhole(tableFilePath(data, "torn"), "{\"format\": 1, \"id\"", error));
  TableRecord record;
  record.id = "notagame";
  record.seats = {{1, "Ann", "person", "", ""}};
  ASSERT_TRUE(writeWhole(tableFilePath(data, "notagame"), dump(tableRecordJson(record)), error));
  ASSERT_TRUE(writeWhole(savedGamePath(data, "notagame"), "22155\r\n9\r\n", error));
  f.start();
  std::vector<std::string> errors;
  EXPECT_EQ(f.server->restoreTables(errors), 2);
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_EQ(errors[0].rfind("table notagame: the saved game could not be loaded", 0), 0U)
      << errors[0];
  EXPECT_EQ(errors[1].rfind("table torn: ", 0), 0U) << errors[1];
  Table* back = f.server->table(id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->savedText(), before);
  EXPECT_TRUE(back->newCodes().empty());  // codes are shown once, before the restart

  // Ann comes back with her token, to the turn where she left.
  TestGuest again(f.secrets);
  ASSERT_TRUE(again.open(f.server->url()));
  ASSERT_TRUE(again.hello({{"token", token}}));
  EXPECT_EQ(again.seat(), 1);
  EXPECT_FALSE(again.last("welcome")->contains("token"));
  ASSERT_TRUE(waitFor([&] { return again.lastState().has_value(); }));
  EXPECT_EQ(again.lastState()->at("game").at("turn").get<int>(), loadedTurns(before));
  // Her code was used; Bob's, never used, still takes his seat.
  TestGuest reuse(f.secrets);
  ASSERT_TRUE(reuse.open(f.server->url()));
  EXPECT_FALSE(reuse.hello({{"code", codes.at(1)}}));
  ASSERT_TRUE(waitFor([&] { return reuse.last("refused").has_value(); }));
  auto bob = f.join(codes.at(2));
  EXPECT_EQ(bob->seat(), 2);
  EXPECT_FALSE(bob->token().empty());

  // The game goes on from there.
  Recorder more;
  ScriptedPlayer bobPlays(*bob, more);
  ScriptedPlayer annAgain(again, more);
  EXPECT_TRUE(waitFor([&] {
    bobPlays.step();
    annAgain.step();
    return more.count("end; go") >= 2;
  }));
}

// Ann and Bob seated at Ann's table, Ann's guest holding the first question
// the rules ask her, as a guest does whose line is about to drop.
struct AnnAsked {
  Fixture f;
  Table* table = nullptr;
  std::unique_ptr<TestGuest> ann;
  std::unique_ptr<TestGuest> bob;
  Recorder recorder;
  std::unique_ptr<ScriptedPlayer> annPlays;
  std::unique_ptr<ScriptedPlayer> bobPlays;
  std::string token;

  void seat(int graceSeconds, std::uint64_t seed = 21) {
    f.start({}, graceSeconds);
    TableSetup setup;
    setup.savedGame = annToMove();
    setup.seed = seed;
    table = f.open(setup);
    ASSERT_NE(table, nullptr);
    const std::map<int, std::string> codes = table->newCodes();
    ann = f.join(codes.at(1));
    bob = f.join(codes.at(2));
    token = ann->token();
    annPlays = std::make_unique<ScriptedPlayer>(*ann, recorder);
    bobPlays = std::make_unique<ScriptedPlayer>(*bob, recorder);
    annPlays->holdQuestions = true;
    ASSERT_TRUE(waitFor(
        [&] {
          annPlays->step();
          bobPlays->step();
          return annPlays->held.has_value();
        },
        60000));
  }
  // Ann's line drops; her step in flight will not be heard of by her.
  void drop() {
    annPlays.reset();
    ann.reset();
    recorder.busy = false;
  }
  std::unique_ptr<TestGuest> comeBack() {
    auto back = std::make_unique<TestGuest>(f.secrets);
    EXPECT_TRUE(back->open(f.server->url()));
    EXPECT_TRUE(back->hello({{"token", token}}));
    return back;
  }
  // Ann's line as Bob is shown it.
  Json annSeen() const { return bob->lastState()->at("game").at("players").at(0); }
};

// What a saved game says the kind of a seat's player is.
PlayerKind savedKind(const std::string& saved, int seat) {
  ScriptedHooks hooks;
  Game game(hooks);
  EXPECT_EQ(loadGameFromText(game, saved), LoadResult::Loaded);
  return game.state.players[seat].kind;
}

// A guest whose line drops while the rules ask it keeps its seat and its
// question: back with its token, it is asked again and the game goes on.
TEST(Server, AQuestionWaitsForItsGuestToComeBack) {
  AnnAsked t;
  t.seat(60);
  const Json question = *t.annPlays->held;
  t.drop();
  ASSERT_EQ(t.table->settle(std::chrono::seconds(10)), Session::Settled::Asking);
  const std::string waiting = t.table->savedText();

  auto back = t.comeBack();
  ASSERT_TRUE(waitFor([&] { return back->last("question").has_value(); }));
  EXPECT_EQ(*back->last("question"), question);
  EXPECT_EQ(t.table->savedText(), waiting);  // nothing moved while she was away
  ScriptedPlayer annAgain(*back, t.recorder);
  const std::size_t before = t.recorder.script.size();
  EXPECT_TRUE(waitFor(
      [&] {
        annAgain.step();
        t.bobPlays->step();
        return t.recorder.count("end; go", before) >= 2;
      },
      60000));
}

// Past its grace time a dropped guest's seat is played by a computer, its
// question first, so one lost line cannot hold the table; the others see the
// seat away, and the game kept is still the person's. Back with her token,
// Ann plays her own turns again.
TEST(Server, PastItsGraceTimeAnAwaySeatIsPlayedUntilItsGuestComesBack) {
  AnnAsked t;
  t.seat(0);
  ASSERT_EQ(t.annPlays->held->at("kind"), "company");
  const Json closed = t.annPlays->held->at("closed");
  const Json leftAt = turnOf(*t.bob);
  t.drop();
  ASSERT_TRUE(waitFor([&] {
    t.bobPlays->step();
    return t.annSeen().at("away") == true;
  }));
  EXPECT_EQ(t.annSeen().at("status"), "Ann is away");
  EXPECT_EQ(t.annSeen().at("kind"), "person");
  // The company founded is one that was closed, as a computer chooses it.
  const auto foundedOne = [&] {
    const Json companies = t.bob->lastState()->at("game").at("companies");
    for (const Json& company : closed) {
      if (companies.at(company.get<int>() - 1).at("price").get<double>() > 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(waitFor(foundedOne));
  // Her next turn is played for her while Bob plays his.
  const auto annPlayedSince = [&](int turn) {
    const Json game = t.bob->lastState()->at("game");
    return game.at("turn").get<int>() > turn && game.at("current") != 1;
  };
  const int later = leftAt.at("turn").get<int>() + 3;
  ASSERT_TRUE(waitFor(
      [&] {
        t.bobPlays->step();
        return annPlayedSince(later);
      },
      60000))
      << "Ann's seat was not played: " << [&] {
           Json game = t.bob->lastState()->at("game");
           game.erase("board");
           return game.dump();
         }();
  ASSERT_TRUE(waitFor([&] {
    t.bobPlays->step();
    return t.table->settle(std::chrono::milliseconds(200)) != Session::Settled::TimedOut;
  }));
  EXPECT_EQ(savedKind(t.table->savedText(), 1), PlayerKind::Human);
  EXPECT_TRUE(t.annSeen().at("away").get<bool>());

  auto back = t.comeBack();
  EXPECT_TRUE(waitFor([&] { return t.annSeen().at("away") == false; }));
  EXPECT_FALSE(t.annSeen().contains("status"));
  // At her next turn she is asked to move, and her own steps play it.
  ScriptedPlayer annAgain(*back, t.recorder);
  const std::size_t before = t.recorder.script.size();
  const auto yourTurn = [&] {
    const std::optional<Json> state = back->lastState();
    return state && state->at("game").at("yourTurn").get<bool>();
  };
  bool asked = false;
  ASSERT_TRUE(waitFor(
      [&] {
        asked = asked || yourTurn();
        annAgain.step();
        t.bobPlays->step();
        return asked && annAgain.steps() > 0 && t.recorder.count("end; go", before) >= 2;
      },
      60000));
  EXPECT_EQ(savedKind(t.table->savedText(), 1), PlayerKind::Human);
}

// A server restarted while Ann is away brings her table back with her seat
// still hers: its stand-in plays it again once the grace time has passed
// anew, Bob plays on beside it, and Ann comes back with her token.
TEST(Server, ARestartWhileASeatIsAwayKeepsItPlayedAndItsGuestsToken) {
  AnnAsked t;
  t.seat(0);
  const std::string id = t.table->id();
  const std::string bobToken = t.bob->token();
  t.drop();
  ASSERT_TRUE(waitFor([&] {
    t.bobPlays->step();
    return t.annSeen().at("away") == true;
  }));
  ASSERT_TRUE(waitFor([&] {
    t.bobPlays->step();
    return t.table->settle(std::chrono::milliseconds(200)) != Session::Settled::TimedOut;
  }));
  const std::string before = t.table->savedText();
  EXPECT_EQ(savedKind(before, 1), PlayerKind::Human);

  t.bobPlays.reset();
  t.f.server.reset();
  EXPECT_TRUE(waitFor([&] { return t.bob->closed(); }));
  t.f.start({}, 1);
  std::vector<std::string> errors;
  ASSERT_EQ(t.f.server->restoreTables(errors), 1) << (errors.empty() ? "" : errors[0]);
  t.table = t.f.server->table(id);
  ASSERT_NE(t.table, nullptr);
  EXPECT_EQ(t.table->savedText(), before);

  t.bob = std::make_unique<TestGuest>(t.f.secrets);
  ASSERT_TRUE(t.bob->open(t.f.server->url()));
  ASSERT_TRUE(t.bob->hello({{"token", bobToken}}));
  ASSERT_TRUE(waitFor([&] { return t.bob->lastState().has_value(); }));
  t.recorder.busy = false;  // Bob's step in flight went with the server
  t.bobPlays = std::make_unique<ScriptedPlayer>(*t.bob, t.recorder);
  // Ann's seat waits its grace time for her, then is played for her.
  const int from = t.bob->lastState()->at("game").at("turn").get<int>();
  ASSERT_TRUE(waitFor(
      [&] {
        t.bobPlays->step();
        const Json game = t.bob->lastState()->at("game");
        return t.annSeen().at("away") == true && game.at("turn").get<int>() > from + 3;
      },
      30000))
      << "Ann's seat was not played after the restart: " << t.annSeen().dump() << " turn "
      << t.bob->lastState()->at("game").at("turn") << " from " << from << " current "
      << t.bob->lastState()->at("game").at("current");
  EXPECT_EQ(t.annSeen().at("status"), "Ann is away");

  auto back = t.comeBack();
  EXPECT_TRUE(waitFor([&] {
    t.bobPlays->step();
    return t.annSeen().at("away") == false;
  }));
  ScriptedPlayer annAgain(*back, t.recorder);
  ASSERT_TRUE(waitFor(
      [&] {
        annAgain.step();
        t.bobPlays->step();
        return annAgain.steps() > 0;
      },
      60000));
  ASSERT_TRUE(waitFor([&] {
    annAgain.step();
    t.bobPlays->step();
    return t.table->settle(std::chrono::milliseconds(200)) != Session::Settled::TimedOut;
  }));
  EXPECT_EQ(savedKind(t.table->savedText(), 1), PlayerKind::Human);
}

// A guest that never comes back does not hold the table: the stand-in plays
// its seat to the end of the game, which is recorded as finished, and the
// seat is still the person's in the game kept.
TEST(Server, AnAwaySeatIsPlayedToTheEndOfTheGame) {
  AnnAsked t;
  t.seat(0, 8);
  t.drop();
  ASSERT_TRUE(waitFor(
      [&] {
        t.bobPlays->step();
        return t.table->finished();
      },
      120000))
      << "the game did not end";
  ASSERT_TRUE(waitFor([&] {
    const std::optional<Json> notice = t.bob->last("notice");
    return notice && notice->at("kind") == "gameOver";
  }));
  EXPECT_EQ(savedKind(t.table->savedText(), 1), PlayerKind::Human);
  EXPECT_EQ(t.annSeen().at("kind"), "person");
}

// Ann's line drops and comes back at moments drawn from a seed, a computer
// playing her seat between: whenever the seat changes hands, in her turn or
// another's, at a question or not, the game kept has Ann a person, and once
// she stays the game goes on with her own steps.
TEST(Server, DropsAndReturnsAtRandomMomentsHoldNoGameUp) {
  for (const std::uint64_t seed : {8U, 21U}) {
    SCOPED_TRACE(seed);
    Fixture f;
    f.start({}, 0);
    TableSetup setup;
    setup.savedGame = annToMove();
    setup.seed = seed;
    Table* table = f.open(setup);
    ASSERT_NE(table, nullptr);
    const std::map<int, std::string> codes = table->newCodes();
    std::unique_ptr<TestGuest> ann = f.join(codes.at(1));
    auto bob = f.join(codes.at(2));
    const std::string token = ann->token();
    Recorder recorder;
    auto annPlays = std::make_unique<ScriptedPlayer>(*ann, recorder);
    ScriptedPlayer bobPlays(*bob, recorder);
    std::mt19937_64 random(seed);
    int rounds = 0;
    int nextChange = 0;
    int changes = 0;
    const auto play = [&] {
      if (annPlays) annPlays->step();
      bobPlays.step();
    };
    bool enough = false;  // waitFor asks once more at the end
    ASSERT_TRUE(waitFor(
        [&] {
          if (enough) return true;
          play();
          if (++rounds < nextChange) return false;
          nextChange = rounds + 20 + static_cast<int>(random() % 200);
          EXPECT_EQ(savedKind(table->savedText(), 1), PlayerKind::Human);
          if (ann) {
            annPlays.reset();
            ann.reset();
            recorder.busy = false;  // her step in flight, if any, is not hers to hear of
          } else {
            ann = std::make_unique<TestGuest>(f.secrets);
            EXPECT_TRUE(ann->open(f.server->url()));
            EXPECT_TRUE(ann->hello({{"token", token}}));
            annPlays = std::make_unique<ScriptedPlayer>(*ann, recorder);
          }
          enough = ++changes >= 20 && ann != nullptr;
          return enough;
        },
        30000));
    ASSERT_FALSE(table->finished());
    const std::size_t before = recorder.script.size();
    EXPECT_TRUE(waitFor(
        [&] {
          play();
          return annPlays->steps() >= 2 && recorder.count("end; go", before) >= 2;
        },
        30000))
        << "the game did not go on after " << changes << " changes of hands";
    EXPECT_EQ(savedKind(table->savedText(), 1), PlayerKind::Human);
  }
}

// A spectator, with the table's read-only code, sees what every player sees
// as the game goes on, no hand at all, and the results; what it asks or
// answers is refused with the reason and changes nothing. Its code still
// works at the table brought back after a restart, and opens no seat.
TEST(Server, ASpectatorWatchesAndCannotPlay) {
  AnnAsked t;
  t.seat(60);
  const std::string code = t.table->watchCode();
  ASSERT_FALSE(code.empty());
  TestGuest watcher(t.f.secrets);
  ASSERT_TRUE(watcher.open(t.f.server->url()));
  ASSERT_TRUE(watcher.hello({{"code", code}}));
  EXPECT_TRUE(watcher.watching());
  EXPECT_FALSE(watcher.last("welcome")->contains("token"));
  ASSERT_TRUE(waitFor([&] { return watcher.lastState().has_value(); }));
  // The question Ann has in front of her is hers: the spectator sees the turn.
  EXPECT_FALSE(watcher.last("question").has_value());

  const Json turn = turnOf(watcher);
  const std::string before = t.table->savedText();
  struct Case {
    const char* name;
    Json message;
  };
  const std::vector<Case> cases = {
      {"a request", {{"type", "request"}, {"id", 3}, {"kind", "endTurn"}, {"turn", turn}}},
      {"an answer to Ann's question",
       {{"type", "answer"},
        {"question", t.annPlays->held->at("id")},
        {"answer", {{"company", t.annPlays->held->at("closed").at(0)}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t seen = watcher.messages().size();
    watcher.send(c.message);
    ASSERT_TRUE(waitFor(
        [&] { return watcher.messages().size() > seen && watcher.last("rejected").has_value(); }));
    EXPECT_EQ(watcher.last("rejected")->at("reason"), "a spectator only watches");
  }
  EXPECT_EQ(t.table->settle(std::chrono::seconds(10)), Session::Settled::Asking);
  EXPECT_EQ(t.table->savedText(), before);
  EXPECT_FALSE(watcher.closed());

  // Ann answers after all; the spectator follows the game as it goes on.
  t.annPlays->holdQuestions = false;
  t.ann->send({{"type", "answer"},
               {"question", t.annPlays->held->at("id")},
               {"answer", {{"company", t.annPlays->held->at("closed").at(0)}}}});
  const int from = turn.at("turn").get<int>();
  ASSERT_TRUE(waitFor(
      [&] {
        t.annPlays->step();
        t.bobPlays->step();
        return turnOf(watcher).at("turn").get<int>() >= from + 4;
      },
      60000));
  const Json seen = *watcher.lastState();
  for (const Json& player : seen.at("game").at("players")) {
    EXPECT_FALSE(player.contains("hand")) << player.dump();
  }
  EXPECT_FALSE(watcher.lastState()->at("game").at("yourTurn").get<bool>());

  // Brought back, the table knows the code by its hash only.
  const std::string token = t.token;
  t.bob.reset();
  t.drop();
  t.f.server.reset();
  t.f.start();
  std::vector<std::string> errors;
  ASSERT_EQ(t.f.server->restoreTables(errors), 1);
  EXPECT_TRUE(t.f.server->tables().front()->watchCode().empty());
  TestGuest again(t.f.secrets);
  ASSERT_TRUE(again.open(t.f.server->url()));
  ASSERT_TRUE(again.hello({{"code", code}}));
  EXPECT_TRUE(again.watching());
  ASSERT_TRUE(waitFor([&] { return again.lastState().has_value(); }));
}

// A file of ours for the tests: a self-signed certificate for 127.0.0.1 and
// its key, made with openssl req for these tests alone.
std::string testData(const char* name) {
  return std::string(ARDOVANCE_SERVER_TEST_DATA) + "/" + name;
}

// With a certificate the server speaks wss and nothing else; a browser page
// of an origin not allowed is refused at the handshake, while a client that
// sends no Origin header (a script, the window) is not asked for one.
TEST(Server, TlsAndTheOriginsOfBrowserPages) {
  std::string error;
  ServerConfig config;
  config.tls = tlsConfiguration(testData("test_cert.pem"), testData("test_key.pem"), error);
  ASSERT_TRUE(config.tls.has_value()) << error;
  config.allowedOrigins = {"https://play.example"};
  Fixture f;
  f.start(config);
  const std::string url = f.server->url();
  ASSERT_EQ(url.rfind("wss://127.0.0.1:", 0), 0U) << url;
  TableSetup setup;
  setup.savedGame = annToMove();
  Table* table = f.open(setup);
  ASSERT_NE(table, nullptr);
  const QList<QSslCertificate> ours =
      QSslCertificate::fromPath(QString::fromStdString(testData("test_cert.pem")));
  ASSERT_EQ(ours.size(), 1);

  struct Case {
    const char* name;
    QString origin;
    std::string url;
    QList<QSslCertificate> trusted;
    bool opens;
  };
  std::string plain = url;
  plain.replace(0, 3, "ws");
  const std::vector<Case> cases = {
      {"no Origin header", {}, url, ours, true},
      {"a page of the origin allowed", QStringLiteral("https://play.example"), url, ours, true},
      {"a page of another site", QStringLiteral("https://elsewhere.example"), url, ours, false},
      {"a page of the origin allowed, but over http", QStringLiteral("http://play.example"), url,
       ours, false},
      {"a certificate the guest does not trust", {}, url, {}, false},
      {"plain ws", {}, plain, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGuest guest(f.secrets, c.origin);
    ASSERT_EQ(guest.open(c.url, c.trusted), c.opens);
    if (!c.opens) continue;
    ASSERT_TRUE(guest.hello({{"code", table->watchCode()}}));
    EXPECT_TRUE(waitFor([&] { return guest.lastState().has_value(); }));
  }
  // A seat is taken over TLS as over ws.
  TestGuest ann(f.secrets);
  ASSERT_TRUE(ann.open(url, ours));
  ASSERT_TRUE(ann.hello({{"code", table->newCodes().at(1)}}));
  EXPECT_EQ(ann.seat(), 1);
}

// A proxy routes a guest by the table its address names, /table/ID: there a
// code or token of another table is refused and not used up, and a table
// not held here is said to be missing. Other paths name no table.
TEST(Server, AnAddressNamingATableTakesThatTablesGuestsOnly) {
  Fixture f;
  f.start();
  TableSetup setup;
  setup.savedGame = annToMove();
  Table* first = f.open(setup);
  Table* second = f.open(setup);
  ASSERT_TRUE(first && second);
  const std::string at = f.server->url() + "/table/";
  struct Case {
    const char* name;
    std::string url;
    std::string code;
    bool welcomed;
    const char* refusal;  // the start of the reason, when not welcomed
  };
  const std::vector<Case> cases = {
      {"another table's code", at + second->id(), first->newCodes().at(1), false,
       "unknown or used code or token"},
      {"that code at its own table", at + first->id(), first->newCodes().at(1), true, ""},
      {"a spectator's code of another table", at + first->id(), second->watchCode(), false,
       "unknown or used code or token"},
      {"a table not held here", at + "f00d", second->newCodes().at(1), false, "no table f00d here"},
      {"a path that names no table", f.server->url() + "/lobby", second->newCodes().at(1), true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGuest guest(f.secrets);
    // A table not held here is refused at once: the guest may not get to say hello.
    if (guest.open(c.url)) {
      EXPECT_EQ(guest.hello({{"code", c.code}}), c.welcomed);
    }
    if (c.welcomed) {
      EXPECT_TRUE(guest.last("welcome").has_value());
      continue;
    }
    ASSERT_TRUE(waitFor([&] { return guest.closed(); }, 15000));
    std::optional<Json> said = guest.last("refused");
    if (!said) said = guest.last("closing");
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(said->at("reason").get<std::string>().rfind(c.refusal, 0), 0U) << said->dump();
  }
}

// Each malformed, oversized or untrusted message closes its connection with a
// reason; the guests already seated play on.
TEST(Server, AGuestsBadMessageClosesItsConnectionOnly) {
  Fixture f;
  f.start();
  TableSetup setup;
  setup.savedGame = annToMove();
  Table* table = f.open(setup);
  ASSERT_NE(table, nullptr);
  const std::map<int, std::string> codes = table->newCodes();
  auto ann = f.join(codes.at(1));
  const std::string annToken = ann->token();

  struct Case {
    const char* name;
    std::function<void(TestGuest&)> send;
    const char* reason;  // the start of the reason given
    const char* type;    // of the message that gives it
  };
  const auto text = [](QString message) {
    return [message](TestGuest& guest) { guest.sendText(message); };
  };
  const auto json = [](Json message) {
    return [message](TestGuest& guest) { guest.send(message); };
  };
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  std::string watchTypo = table->watchCode();
  watchTypo[0] = watchTypo[0] == 'A' ? 'B' : 'A';
  const std::vector<Case> cases = {
      {"not JSON", text(QStringLiteral("hello there")), "malformed message: not JSON", "closing"},
      {"not an object", text(QStringLiteral("[1, 2]")), "malformed message: not a JSON object",
       "closing"},
      {"nested too deeply", text(QString::fromStdString(deep)), "malformed message: nested",
       "closing"},
      {"no type", json({{"version", 1}}), "malformed message", "closing"},
      {"a hello with neither code nor token", json({{"type", "hello"}, {"version", 1}}),
       "malformed message", "closing"},
      {"a request before the hello",
       json({{"type", "request"},
             {"id", 1},
             {"kind", "endTurn"},
             {"turn", {{"game", 1}, {"turn", 0}}}}),
       "malformed message: a hello comes first", "closing"},
      {"binary", [](TestGuest& guest) { guest.sendBinary(QByteArray("\x01\x02", 2)); },
       "only text messages", "closing"},
      {"over 64 KiB",
       [](TestGuest& guest) {
         guest.send({{"type", "hello"}, {"version", 1}, {"code", std::string(70000, 'A')}});
       },
       "message too large: at most 65536 bytes", "closing"},
      {"another protocol version", json({{"type", "hello"}, {"version", 2}, {"code", "X"}}),
       "this server speaks protocol version 1, not 2", "refused"},
      {"an unknown code",
       json({{"type", "hello"}, {"version", 1}, {"code", "AAAA-AAAA-AAAA-AAAA-AAAA"}}),
       "unknown or used code or token", "refused"},
      {"a code of the wrong form", json({{"type", "hello"}, {"version", 1}, {"code", "12"}}),
       "unknown or used code or token", "refused"},
      {"a spectator's code changed by one letter",
       json({{"type", "hello"}, {"version", 1}, {"code", watchTypo}}),
       "unknown or used code or token", "refused"},
      {"a code already used", json({{"type", "hello"}, {"version", 1}, {"code", codes.at(1)}}),
       "unknown or used code or token", "refused"},
      {"a token changed by one letter",
       json({{"type", "hello"},
             {"version", 1},
             {"token",
              annToken.substr(0, annToken.size() - 1) + (annToken.back() == 'A' ? "B" : "A")}}),
       "unknown or used code or token", "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGuest guest(f.secrets);
    ASSERT_TRUE(guest.open(f.server->url()));
    c.send(guest);
    ASSERT_TRUE(waitFor([&] { return guest.closed(); }, 15000));
    const std::optional<Json> said = guest.last(c.type);
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(said->at("reason").get<std::string>().rfind(c.reason, 0), 0U) << said->dump();
    EXPECT_FALSE(ann->closed());
  }

  // A seated guest that floods is closed too, and only it.
  auto bob = f.join(codes.at(2));
  for (int i = 0; i < 300; ++i) {
    bob->send({{"type", "answer"}, {"question", 1}, {"answer", Json::object()}});
  }
  ASSERT_TRUE(waitFor([&] { return bob->closed(); }));
  EXPECT_EQ(bob->last("closing")->at("reason"), "too many messages: at most 200 a second");

  // Ann still plays.
  Recorder recorder;
  ScriptedPlayer annPlays(*ann, recorder);
  EXPECT_TRUE(waitFor([&] {
    annPlays.step();
    return !recorder.script.empty();
  }));
  EXPECT_FALSE(ann->closed());
}

TEST(Server, AConnectionThatNeverSaysHelloIsClosed) {
  Fixture f;
  ConnectionLimits limits;
  limits.helloWithin = std::chrono::milliseconds(200);
  f.start(limits);
  TestGuest silent(f.secrets);
  ASSERT_TRUE(silent.open(f.server->url()));
  ASSERT_TRUE(waitFor([&] { return silent.closed(); }));
  EXPECT_EQ(silent.last("closing")->at("reason"), "no hello in time");
}

// The table checks each request as the window's menus and the rules do:
// the seat, the turn it was made in, what the phase offers, the question it
// answers. A refused one changes nothing and leaves the connection open.
TEST(Server, RequestsAreCheckedBySeatTurnPhaseAndQuestion) {
  Fixture f;
  f.start();
  TableSetup setup;
  setup.savedGame = annToMove();
  Table* table = f.open(setup);
  ASSERT_NE(table, nullptr);
  const std::map<int, std::string> codes = table->newCodes();
  auto ann = f.join(codes.at(1));
  auto bob = f.join(codes.at(2));
  ASSERT_TRUE(waitFor([&] { return ann->lastState() && bob->lastState(); }));
  const std::string before = table->savedText();
  const Json turn = turnOf(*ann);
  Json staleTurn = turn;
  staleTurn["turn"] = turn.at("turn").get<int>() + 3;

  struct Case {
    const char* name;
    TestGuest* guest;
    Json message;
    const char* reason;
  };
  const auto request = [](int id, const char* kind, const Json& at) {
    return Json{{"type", "request"}, {"id", id}, {"kind", kind}, {"turn", at}};
  };
  Json bobPlaces = request(1, "place", turn);
  bobPlaces["slot"] = 1;
  Json annPlacesLate = request(2, "place", staleTurn);
  annPlacesLate["slot"] = 1;
  Json sellTooMany = request(5, "trade", turn);
  sellTooMany["company"] = 1;
  sellTooMany["count"] = -3;
  const std::vector<Case> cases = {
      {"another seat's turn", bob.get(), bobPlaces, "it is not your turn"},
      {"a turn that is not the one being played", ann.get(), annPlacesLate, "that turn is over"},
      {"End Turn before a chit is placed", ann.get(), request(3, "endTurn", turn),
       "that is not offered now"},
      {"Redo with nothing undone", ann.get(), request(4, "redo", turn), "that is not offered now"},
      {"an answer to no question",
       ann.get(),
       {{"type", "answer"}, {"question", 7}, {"answer", {{"company", 1}}}},
       "no such question waits for this seat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t seen = c.guest->messages().size();
    c.guest->send(c.message);
    ASSERT_TRUE(waitFor([&] {
      for (std::size_t i = seen; i < c.guest->messages().size(); ++i) {
        if (c.guest->messages()[i].at("type") == "rejected") return true;
      }
      return false;
    }));
    EXPECT_EQ(c.guest->last("rejected")->at("reason"), c.reason);
  }
  ASSERT_EQ(table->settle(std::chrono::seconds(10)), Session::Settled::Idle);
  EXPECT_EQ(table->savedText(), before);

  // Once Ann has placed, shares she does not hold are not sold.
  bool placedOne = false;
  for (int slot = 1; slot <= 5 && !placedOne; ++slot) {
    Json place = request(10 + slot, "place", turn);
    place["slot"] = slot;
    ann->send(place);
    ASSERT_TRUE(waitFor([&] {
      const std::optional<Json> done = ann->last("done");
      return done && done->at("id") == 10 + slot;
    }));
    placedOne = ann->last("done")->at("success").get<bool>();
  }
  ASSERT_TRUE(placedOne);
  ASSERT_EQ(table->settle(std::chrono::seconds(10)), Session::Settled::Idle);
  const std::string placed = table->savedText();
  EXPECT_NE(placed, before);
  ann->send(sellTooMany);
  const auto tradeDone = [&] {
    const std::optional<Json> done = ann->last("done");
    return done && done->at("id") == 5;
  };
  ASSERT_TRUE(waitFor(tradeDone));
  EXPECT_FALSE(ann->last("done")->at("success").get<bool>());

  ASSERT_EQ(table->settle(std::chrono::seconds(10)), Session::Settled::Idle);
  EXPECT_EQ(table->savedText(), placed);
  EXPECT_FALSE(ann->closed());
  EXPECT_FALSE(bob->closed());
}

// The program itself: its tables from the command line and a saved game,
// the announcement written once it listens, a guest joining with a code
// from it; and its refusals of bad arguments.
TEST(Server, TheProgramAnnouncesItsTablesAndTakesGuests) {
  QTemporaryDir dir;
  Secrets secrets;
  const QString start = dir.filePath(QStringLiteral("start.ard"));
  std::string error;
  ASSERT_TRUE(writeWhole(start.toStdString(), annToMove(), error)) << error;
  const QString announce = dir.filePath(QStringLiteral("announce.json"));
  QProcess server;
  server.start(
      QStringLiteral(ARDOVANCE_SERVER_PROGRAM),
      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
       dir.filePath(QStringLiteral("data")), QStringLiteral("--table"),
       QStringLiteral("Ann:person,Eve:dumb"), QStringLiteral("--columns"), QStringLiteral("14"),
       QStringLiteral("--load"), start, QStringLiteral("--announce"), announce});
  ASSERT_TRUE(server.waitForStarted(10000));
  ASSERT_TRUE(waitFor([&] { return QFile::exists(announce); }, 20000))
      << server.readAllStandardError().toStdString();
  const Json said = Json::parse(fileText(announce), nullptr, false);
  ASSERT_TRUE(said.is_object());
  EXPECT_EQ(said.at("url").get<std::string>().rfind("ws://127.0.0.1:", 0), 0U);
  ASSERT_EQ(said.at("tables").size(), 2U);
  std::vector<std::string> codes;
  std::vector<std::string> watchCodes;
  for (const Json& table : said.at("tables")) {
    watchCodes.push_back(table.at("watchCode").get<std::string>());
    secrets.all.insert(watchCodes.back());
    for (const Json& seat : table.at("seats")) {
      if (seat.at("kind") == "person") {
        codes.push_back(seat.at("code").get<std::string>());
        secrets.all.insert(codes.back());
      } else {
        EXPECT_FALSE(seat.contains("code"));
      }
    }
  }
  ASSERT_EQ(codes.size(), 3U);  // Ann at the first table, Ann and Bob at the second
  TestGuest guest(secrets);
  ASSERT_TRUE(guest.open(said.at("url").get<std::string>()));
  ASSERT_TRUE(guest.hello({{"code", codes.front()}}));
  ASSERT_TRUE(waitFor([&] { return guest.lastState().has_value(); }));
  const Json game = guest.lastState()->at("game");
  EXPECT_TRUE(game.at("inPlay").get<bool>());
  TestGuest watcher(secrets);
  ASSERT_TRUE(watcher.open(said.at("url").get<std::string>()));
  ASSERT_TRUE(watcher.hello({{"code", watchCodes.back()}}));
  EXPECT_TRUE(watcher.watching());
  server.kill();
  server.waitForFinished(10000);
}

TEST(Server, TheProgramRefusesBadArguments) {
  QTemporaryDir dir;
#define TEST_CERT ARDOVANCE_SERVER_TEST_DATA "/test_cert.pem"
#define TEST_KEY ARDOVANCE_SERVER_TEST_DATA "/test_key.pem"
  const QString cert = QStringLiteral(TEST_CERT);
  const QString key = QStringLiteral(TEST_KEY);
  const QString data = dir.filePath(QStringLiteral("data"));
  const std::vector<std::pair<QStringList, const char*>> cases = {
      {{QStringLiteral("--table"), QStringLiteral("Ann:wizard")},
       "--table: seat 1 has kind 'wizard'"},
      {{QStringLiteral("--table"), QStringLiteral("Eve:dumb,Ann:human")},
       "--table: seat 2 has kind 'human'; use person"},
      {{QStringLiteral("--load"), dir.filePath(QStringLiteral("missing.ard"))}, "--load: "},
      {{QStringLiteral("--listen"), QStringLiteral("nowhere")}, "--listen: not an address"},
      {{QStringLiteral("--cert"), cert}, "--cert needs --key"},
      {{QStringLiteral("--key"), key}, "--key needs --cert"},
      {{QStringLiteral("--cert"), dir.filePath(QStringLiteral("missing.pem")),
        QStringLiteral("--key"), key},
       "--cert/--key: "},
      {{QStringLiteral("--cert"), key, QStringLiteral("--key"), key},
       "--cert/--key: " TEST_KEY ": not a PEM certificate"},
      {{QStringLiteral("--cert"), cert, QStringLiteral("--key"), cert},
       "--cert/--key: " TEST_CERT ": not an unencrypted PEM private key"},
      {{QStringLiteral("--stand-in"), QStringLiteral("person")}, "--stand-in: 'person' is not"},
  };
  for (const auto& [arguments, said] : cases) {
    SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
    QProcess server;
    server.start(
        QStringLiteral(ARDOVANCE_SERVER_PROGRAM),
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data} +
            arguments);
    ASSERT_TRUE(server.waitForFinished(10000));
    EXPECT_EQ(server.exitCode(), 2);
    EXPECT_NE(server.readAllStandardError().toStdString().find(said), std::string::npos);
  }
}

}  // namespace
}  // namespace ardovance::server::testing
