// The server under load: one server on a thread of its own holds many tables
// of four seats (two persons played by scripted guests over loopback, two
// Smart players), while the guests play at a person's pace. It prints the
// time from each request to its outcome (p50, p99), the server's memory per
// table and its threads. Short by default, for `make bench`; `--tables 500
// --seconds 60` is the full load.
#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "server/server.h"

namespace ardovance::server::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A field of /proc/self/status, in kB or as a count.
long procStatus(const char* field) {
  // The result is the number that follows the field's name and colon, or -1 when no line has that
  // name or the file cannot be opened.
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    // A match counts only at the start of the line, and the colon in the key keeps a longer name
    // from matching. std::stol skips the blanks before the number and stops at a unit after it, so
    // "VmRSS:  5120 kB" gives 5120.
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

// One instance is shared by the guests on all client threads, so they change the counts only under
// the lock. run reads them without it, but only after those threads have ended.
struct Figures {
  std::mutex lock;
  std::vector<double> latencies;  // milliseconds, request to outcome
  long requests = 0;
  long refused = 0;
  long questions = 0;
  long gamesEnded = 0;
};

// One person's seat played as a simple person plays it, a think time before
// each step.
class Guest : public QObject {
 public:
  // Must be built on the thread the guest will live on: the socket is a member without a parent,
  // so it belongs to the thread that constructs it. Nothing is sent until open() connects; the
  // hello with the seat's code then goes out first.
  Guest(std::string url, std::string code, std::chrono::milliseconds think, Figures& figures)
      : m_url(std::move(url)), m_code(std::move(code)), m_think(think), m_figures(figures) {
    connect(&m_socket, &QWebSocket::connected, this, [this] {
      m_socket.sendTextMessage(QString::fromStdString(
          Json{{"type", "hello"}, {"version", protocolVersion}, {"code", m_code}}.dump()));
    });
    connect(&m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { received(text); });
    connect(&m_socket, &QWebSocket::disconnected, this, [this] { m_closed = true; });
  }
  void open() {
    // Loopback: no proxy to look up.
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_socket.open(QUrl(QString::fromStdString(m_url)));
  }
  void stop() {
    // Set before the abort, because a think timer may still be pending; act and step do nothing
    // once they see it.
    m_stopped = true;
    m_socket.abort();
  }
  bool welcomed() const { return m_welcomed; }
  bool closed() const { return m_closed; }
  // Leaves the guest's list empty. The list has no lock, so this has to run on the guest's own
  // thread.
  std::vector<double> takeLatencies() { return std::exchange(m_latencies, {}); }

 private:
  // Messages drive the guest: a state or the outcome of its request leads to act, a question is
  // answered at once. Text that does not parse gives a discarded value instead of an exception,
  // and the object check drops it.
  void received(const QString& text) {
    const Json message = Json::parse(text.toStdString(), nullptr, false);
    if (!message.is_object()) return;
    const std::string type = message.value("type", "");
    if (type == "welcome") m_welcomed = true;
    if (type == "state") {
      // Each state replaces the last one whole. If a request is still in flight, act does nothing
      // here and is called again when the outcome arrives, so the two may come in either order.
      m_state = message.at("game");
      act();
    } else if (type == "question") {
      answer(message);
    } else if (type == "notice" && message.value("kind", "") == "gameOver") {
      const std::lock_guard lock(m_figures.lock);
      ++m_figures.gamesEnded;
    } else if ((type == "done" || type == "rejected") && message.contains("id") &&
               message.at("id") == m_id && m_inFlight) {
      m_inFlight = false;
      // Runs from just before the request was sent, so any question asked and answered before the
      // outcome is part of the time.
      m_latencies.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - m_sentAt).count());
      const bool success = type == "done" && message.value("success", false);
      if (!success) {
        // A refused end of turn must be forgotten, or step would take this turn for finished and
        // the seat would never move again in it. m_action still names the refused request, as step
        // sends no other while one is in flight.
        if (m_action == "endTurn") m_ended.reset();
        const std::lock_guard lock(m_figures.lock);
        ++m_figures.refused;
      }
      act();
    }
  }

  // Sent without a think time, while the request that raised the question may still be in flight.
  // Every question gets a yes, except that a company question takes the first of the closed ones
  // and a share option is always a trade.
  void answer(const Json& question) {
    {
      const std::lock_guard lock(m_figures.lock);
      ++m_figures.questions;
    }
    const std::string kind = question.value("kind", "");
    Json reply = {{"yes", true}};
    if (kind == "company") reply = {{"company", question.at("closed").at(0)}};
    if (kind == "shareOption") reply = {{"option", "trade"}};
    m_socket.sendTextMessage(QString::fromStdString(
        Json{{"type", "answer"}, {"question", question.at("id")}, {"answer", reply}}.dump()));
  }

  // The next step, after the think time, if it is this seat's turn.
  void act() {
    // m_waiting allows one timer at a time, however many states arrive during the pause. Before
    // the first state m_state is null, which the object check catches.
    if (m_stopped || m_inFlight || m_waiting || !m_state.is_object()) return;
    if (!m_state.at("yourTurn").get<bool>()) return;
    m_waiting = true;
    // With this guest as the context object, the timer runs on its thread and does not fire once
    // the guest is destroyed.
    QTimer::singleShot(m_think, this, [this] {
      m_waiting = false;
      step();
    });
  }

  void step() {
    // Checked again because a newer state may have come, or the guest been stopped, during the
    // think time.
    if (m_stopped || m_inFlight || !m_state.at("yourTurn").get<bool>()) return;
    const Json turn = {{"game", m_state.at("game")}, {"turn", m_state.at("turn")}};
    // After the end of a turn has been sent, a state that still shows the same turn must not make
    // the guest end it twice.
    if (m_ended == turn) return;
    if (m_turn != turn) {
      m_turn = turn;
      m_tried.clear();
    }
    Json request = {{"type", "request"}, {"id", ++m_id}, {"turn", turn}};
    const int seat = m_state.at("current").get<int>();
    // Seats count from 1, the array from 0: seat 3 is at index 2.
    const Json& hand = m_state.at("players").at(seat - 1).at("hand");
    m_action.clear();
    if (!m_state.at("placed").get<bool>()) {
      for (const Json& slot : hand) {
        const int n = slot.at("slot").get<int>();
        // The insert stands last, so a slot is marked as tried only when it is really chosen. A
        // refused slot is thus not placed again this turn, and the next step goes on to another.
        if (slot.at("inHand").get<bool>() && !slot.at("blocked").get<bool>() &&
            m_tried.insert(n).second) {
          request["kind"] = "place";
          request["slot"] = n;
          m_action = "place";
          break;
        }
      }
      for (const Json& slot : hand) {
        const int n = slot.at("slot").get<int>();
        // Discards are remembered as negative numbers in the same set: slot 3 is entered as 3 when
        // placed and as -3 when discarded, so a refused placing still leaves the discard open. The
        // test of m_action comes first and keeps the remaining slots from being marked once an
        // action is chosen.
        if (m_action.empty() && slot.at("inHand").get<bool>() && m_tried.insert(-n).second) {
          request["kind"] = "discard";
          request["slot"] = n;
          m_action = "discard";
        }
      }
    }
    // Reached when a chit has been placed this turn or no slot is left to place or discard, so a
    // turn ends after a limited number of refusals.
    if (m_action.empty()) {
      request["kind"] = "endTurn";
      m_action = "endTurn";
      m_ended = turn;
    }
    m_inFlight = true;
    m_sentAt = Clock::now();
    m_socket.sendTextMessage(QString::fromStdString(request.dump()));
  }

  QWebSocket m_socket;
  std::string m_url;
  std::string m_code;
  std::chrono::milliseconds m_think;
  Figures& m_figures;
  Json m_state;
  Json m_turn;
  std::optional<Json> m_ended;
  // Slots tried in the turn held in m_turn; emptied when the turn changes.
  std::set<int> m_tried;
  std::string m_action;
  std::int64_t m_id = 0;
  Clock::time_point m_sentAt;
  // m_inFlight covers the time from a request to its outcome, m_waiting the think time before it.
  // The flags need no lock because run reads them through `on`, on the guest's thread.
  bool m_inFlight = false;
  bool m_waiting = false;
  bool m_welcomed = false;
  bool m_closed = false;
  bool m_stopped = false;
  std::vector<double> m_latencies;
};

// Runs `work` on the thread `anchor` lives in, and waits for it.
template <class Work>
void on(QObject& anchor, Work work) {
  // The caller blocks until the work is done, so the work may capture locals by reference. The
  // anchor's thread must have a running event loop and must not be the calling one, or the call
  // would never return.
  QMetaObject::invokeMethod(&anchor, work, Qt::BlockingQueuedConnection);
}

// Needs ascending order. The index is rounded down: with 200 values, p 0.99 gives 197.01 and so
// the value at index 197.
double percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[at];
}

// Memory and threads are read between the stages (server, tables, guests, play), so that
// differences show what each stage added. Returns 2 for a wrong computer kind and 1 when the
// folder, the server or the tables fail.
int run(int argc, char** argv) {
  CLI::App app{"The table server under load: request-to-answer times and memory per table."};
  int tables = 40;
  int seconds = 8;
  int thinkMs = 300;
  int clientThreads = 2;
  std::string computer = "smart";
  std::string dataParent;
  app.add_option("--tables", tables, "Tables of four seats (two guests, two computers)")
      ->check(CLI::Range(1, 5000));
  app.add_option("--seconds", seconds, "How long the guests play")->check(CLI::Range(1, 3600));
  app.add_option("--think", thinkMs, "A guest's pause before each step, in milliseconds")
      ->check(CLI::Range(0, 60000));
  app.add_option("--client-threads", clientThreads, "Threads the guests' sockets run on")
      ->check(CLI::Range(1, 64));
  app.add_option("--computer", computer, "The computer seats' kind: dumb, smart or expert-quick");
  app.add_option("--data-in", dataParent,
                 "The folder to keep the tables in (a new folder inside it); the system's "
                 "temporary folder unless set");
  CLI11_PARSE(app, argc, argv);

  const std::optional<RosterLine> computerSeat = cli::parseKind(computer);
  if (!computerSeat || !isComputerKind(computerSeat->kind)) {
    std::fprintf(stderr, "server_load: --computer: not a computer's kind: %s\n", computer.c_str());
    return 2;
  }
  QCoreApplication application(argc, argv);
  // The X's are replaced by a unique ending, and the folder is removed with this object when run
  // returns.
  QTemporaryDir data(dataParent.empty() ? QDir::tempPath() + QStringLiteral("/server-load-XXXXXX")
                                        : QString::fromStdString(dataParent) +
                                              QStringLiteral("/server-load-XXXXXX"));
  if (!data.isValid()) {
    std::fprintf(stderr, "server_load: cannot make a folder for the tables\n");
    return 1;
  }
  const long rssStart = procStatus("VmRSS");
  const long threadsStart = procStatus("Threads");

  QThread serverThread;
  serverThread.setObjectName(QStringLiteral("server"));
  serverThread.start();
  // A bare object that only marks the thread for `on`.
  QObject serverAnchor;
  serverAnchor.moveToThread(&serverThread);
  std::unique_ptr<Server> server;
  std::vector<std::pair<std::string, std::string>> codes;  // per guest: its code
  std::string url;
  std::string error;
  on(serverAnchor, [&] {
    ServerConfig config;
    config.dataDir = data.path().toStdString();
    // Built on the server's thread, so that the Qt objects it creates belong there.
    server = std::make_unique<Server>(config);
    if (!server->listen(error)) return;
    url = server->url();
  });
  if (url.empty()) {
    std::fprintf(stderr, "server_load: cannot listen: %s\n", error.c_str());
    return 1;
  }
  const long rssServer = procStatus("VmRSS");
  QElapsedTimer opening;
  opening.start();
  on(serverAnchor, [&] {
    for (int t = 0; t < tables; ++t) {
      TableSetup setup;
      setup.options.columnCount = 12;
      setup.options.rowCount = 9;
      setup.options.blanksOn = false;
      // Each table has its own seed, the same in every run: 1000 for the first, 1039 for the
      // fortieth.
      setup.seed = 1000 + static_cast<std::uint64_t>(t);
      setup.roster = Roster{};
      setup.roster[1] = {PlayerKind::Human, "Ann", ExpertLevel::Standard};
      RosterLine eve = *computerSeat;
      eve.name = "Eve";
      RosterLine dee = *computerSeat;
      dee.name = "Dee";
      setup.roster[2] = eve;
      setup.roster[3] = {PlayerKind::Human, "Bob", ExpertLevel::Standard};
      setup.roster[4] = dee;
      Table* table = server->openTable(std::move(setup), error);
      // Leaves only the lambda; the count of codes below then falls short, which ends the run.
      if (!table) return;
      for (const auto& [seat, code] : table->newCodes()) codes.emplace_back(table->id(), code);
    }
  });
  // Two persons' seats a table: 40 tables must give 80 codes.
  if (codes.size() != static_cast<std::size_t>(tables) * 2) {
    std::fprintf(stderr, "server_load: a table could not be opened: %s\n", error.c_str());
    return 1;
  }
  const double openSeconds = static_cast<double>(opening.elapsed()) / 1000.0;
  const long rssTables = procStatus("VmRSS");
  const long threadsTables = procStatus("Threads");

  // The guests, spread over their threads.
  Figures figures;
  std::vector<std::unique_ptr<QThread>> threads;
  std::vector<std::unique_ptr<QObject>> anchors;
  std::vector<std::vector<std::unique_ptr<Guest>>> guests(clientThreads);
  for (int i = 0; i < clientThreads; ++i) {
    threads.push_back(std::make_unique<QThread>());
    threads.back()->start();
    anchors.push_back(std::make_unique<QObject>());
    anchors.back()->moveToThread(threads.back().get());
  }
  const auto eachThread = [&](auto work) {
    // The threads are visited one after another, each waited for, so the work may add to a local
    // of run without a lock.
    for (int i = 0; i < clientThreads; ++i) on(*anchors[i], [&, i] { work(guests[i]); });
  };
  for (std::size_t g = 0; g < codes.size(); ++g) {
    const int i = static_cast<int>(g % static_cast<std::size_t>(clientThreads));
    on(*anchors[i], [&, i, g] {
      guests[i].push_back(std::make_unique<Guest>(url, codes[g].second,
                                                  std::chrono::milliseconds(thinkMs), figures));
    });
  }
  // In groups, as people arrive, so that the listening queue never overflows.
  QElapsedTimer joining;
  joining.start();
  const std::size_t group = 32;
  for (std::size_t from = 0; from < codes.size(); from += group) {
    for (std::size_t g = from; g < std::min(codes.size(), from + group); ++g) {
      const int i = static_cast<int>(g % static_cast<std::size_t>(clientThreads));
      // The place the dealing above gave this guest: with two threads, guest 5 is on thread 1 at
      // index 2, after guests 1 and 3.
      const std::size_t index = g / static_cast<std::size_t>(clientThreads);
      on(*anchors[i], [&, i, index] { guests[i][index]->open(); });
    }
    const std::size_t opened = std::min(codes.size(), from + group);
    const auto allIn = [&] {
      std::size_t in = 0;
      eachThread([&](auto& mine) {
        // A closed guest counts too, so that one turned away does not hold up the rest.
        for (const auto& guest : mine) in += guest->welcomed() || guest->closed() ? 1 : 0;
      });
      return in >= opened;
    };
    // Sleeps for at most 10 seconds in all (2000 times 5 ms) for each group, then goes on without
    // those missing; the count of welcomed guests shows them.
    for (int round = 0; round < 2000 && !allIn(); ++round) QThread::msleep(5);
  }
  int welcomed = 0;
  eachThread([&](auto& mine) {
    for (const auto& guest : mine) welcomed += guest->welcomed() ? 1 : 0;
  });
  const double joinSeconds = static_cast<double>(joining.elapsed()) / 1000.0;
  const long rssJoined = procStatus("VmRSS");

  QThread::sleep(static_cast<unsigned long>(seconds));

  std::vector<double> latencies;
  eachThread([&](auto& mine) {
    for (const auto& guest : mine) {
      std::vector<double> own = guest->takeLatencies();
      latencies.insert(latencies.end(), own.begin(), own.end());
      guest->stop();
    }
  });
  const long rssPlayed = procStatus("VmRSS");
  const long threadsPlayed = procStatus("Threads");
  // The guests are destroyed on their own threads while the event loops still run, as their
  // sockets and timers belong there.
  eachThread([&](auto& mine) { mine.clear(); });
  for (auto& thread : threads) {
    thread->quit();
    thread->wait();
  }
  // Safe to delete from here only because the threads they lived on have ended.
  anchors.clear();
  // Must come before the quit: `on` needs the server thread's event loop to run the work.
  on(serverAnchor, [&] { server.reset(); });
  serverThread.quit();
  serverThread.wait();

  std::sort(latencies.begin(), latencies.end());
  const double perTable = static_cast<double>(rssTables - rssServer) / tables;
  const double perTablePlayed = static_cast<double>(rssPlayed - rssServer) / tables;
  std::printf("server_load: %d tables of four seats (2 guests, 2 %s), %d guests welcomed\n", tables,
              computer.c_str(), welcomed);
  std::printf("  tables kept in %s\n", data.path().toStdString().c_str());
  std::printf("  opened in %.2f s, guests joined in %.2f s, played for %d s, think %d ms\n",
              openSeconds, joinSeconds, seconds, thinkMs);
  std::printf(
      "  requests answered: %zu (%.0f a second), refused %ld, questions %ld, games ended %ld\n",
      latencies.size(), static_cast<double>(latencies.size()) / seconds, figures.refused,
      figures.questions, figures.gamesEnded);
  std::printf("  request to answer: p50 %.2f ms, p99 %.2f ms, max %.2f ms (goal: p99 <= 20 ms)\n",
              percentile(latencies, 0.50), percentile(latencies, 0.99),
              latencies.empty() ? 0.0 : latencies.back());
  std::printf(
      "  memory: %ld kB at start, %ld kB with the server, %ld kB with the tables, "
      "%ld kB with the guests, %ld kB after play\n",
      rssStart, rssServer, rssTables, rssJoined, rssPlayed);
  std::printf(
      "  per table: %.0f kB opened, %.0f kB after play (guests' sockets in this process "
      "included)\n",
      perTable, perTablePlayed);
  std::printf("  threads: %ld at start, %ld with the tables, %ld after play\n", threadsStart,
              threadsTables, threadsPlayed);
  return 0;
}

}  // namespace
}  // namespace ardovance::server::bench

int main(int argc, char** argv) { return ardovance::server::bench::run(argc, argv); }
