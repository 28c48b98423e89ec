// The server in-process on 127.0.0.1: seeded games played to their end by
// scripted guests, saved as ardovance-cli saves the same game; a restart
// from the data folder; the refusals of what a guest may not send.
#include "server/server.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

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

  void start() {
    ServerConfig config;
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

// Plays a person's seat the way a simple player would, and writes down each
// step that ran as ardovance-cli's run --do spells it, so the same game can
// be played again there.
class ScriptedPlayer {
 public:
  ScriptedPlayer(TestGuest& guest, std::vector<std::string>& script, std::size_t& unitStart)
      : m_guest(guest), m_script(script), m_unitStart(unitStart) {}

  // One step if there is one to take now; false when waiting.
  void step() {
    const std::vector<Json>& messages = m_guest.messages();
    for (; m_seen < messages.size(); ++m_seen) take(messages[m_seen]);
    if (m_inFlight || m_asked) return;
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

 private:
  void request(Json message, std::string action) {
    message["type"] = "request";
    message["id"] = ++m_id;
    message["turn"] = m_turn;
    m_action = std::move(action);
    m_inFlight = true;
    m_unitStart = m_script.size();
    m_guest.send(message);
  }

  void take(const Json& message) {
    const std::string type = message.at("type").get<std::string>();
    if (type == "state") m_state = message;
    if (type == "done" && message.at("id") == m_id) {
      m_inFlight = false;
      ++m_steps;
      if (message.at("success").get<bool>()) {
        m_script.push_back(m_action);
      } else if (m_action == "end; go") {
        m_waitTurnPast.reset();
      }
    }
    if (type == "rejected" && message.contains("id") && message.at("id") == m_id) {
      m_inFlight = false;
      if (m_action == "end; go") m_waitTurnPast.reset();
    }
    if (type == "question") answer(message);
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
  std::vector<std::string>& m_script;
  std::size_t& m_unitStart;
  std::size_t m_seen = 0;
  std::optional<Json> m_state;
  Json m_turn;
  std::optional<Json> m_waitTurnPast;
  std::set<int> m_tried;
  bool m_traded = false;
  bool m_inFlight = false;
  bool m_asked = false;
  std::int64_t m_id = 0;
  std::string m_action;
  int m_steps = 0;
};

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
    std::vector<std::string> script = {"go"};
    std::size_t unitStart = 1;
    std::vector<ScriptedPlayer> players;
    for (auto& guest : guests) players.emplace_back(*guest, script, unitStart);

    const bool ended = waitFor(
        [&] {
          for (ScriptedPlayer& player : players) player.step();
          return table->finished();
        },
        120000);
    ASSERT_TRUE(ended) << "the game did not end; played " << join(script);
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
    EXPECT_EQ(kept, fileText(byCli)) << join(script);
  }
}

}  // namespace
}  // namespace ardovance::server::testing
