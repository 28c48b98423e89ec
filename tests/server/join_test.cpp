// The command line's guest across processes: its WebSocket client against a
// scripted peer and the real server, and `ardovance-cli join` seats playing
// a real server's table to its end, as the command line plays the same game.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "cli/ws_client.h"
#include "guest_client.h"
#include "running_server.h"
#include "server/persistence.h"

namespace ardovance::server::testing {
namespace {

using cli::WsClient;

// A peer on 127.0.0.1 that answers one connection as `script` says.
class ScriptedPeer {
 public:
  // Port 0 lets the kernel pick a free port, which getsockname then reads back. The socket listens
  // before the thread starts, so a client may connect as soon as the constructor returns, even if
  // accept has not been reached yet. The script runs on that thread, so what it captures by
  // reference must live until the destructor has joined.
  explicit ScriptedPeer(std::function<void(int fd)> script) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    ::listen(m_listener, 1);
    m_thread = std::thread([this, script = std::move(script)] {
      const int fd = ::accept(m_listener, nullptr, nullptr);
      // With no client, accept fails once the destructor shuts the listener down, and the script
      // is not run.
      if (fd < 0) return;
      script(fd);
      ::close(fd);
    });
  }
  // The shutdown wakes a thread still waiting in accept, or the join would hang when no client
  // came. A script already running is waited out. The listener is closed only after the join, so
  // the thread cannot use a descriptor number that has been given to something else.
  ~ScriptedPeer() {
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
  }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(m_port); }

 private:
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

// Reads the client's handshake; its key.
std::string readHandshake(int fd) {
  std::string in;
  char buffer[4096];
  // One recv may bring only part of the headers, so this reads on to the blank line that ends
  // them. Bytes after that line would be lost to readFrame, but a client sends its first frame
  // only after the answer.
  while (in.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    in.append(buffer, static_cast<std::size_t>(n));
  }
  const std::string name = "Sec-WebSocket-Key: ";
  const std::size_t at = in.find(name);
  if (at == std::string::npos) return {};
  // The length runs from the end of the name to the end of the line: with the name at 100 and the
  // line's end at 143, 143 - 100 - 19 leaves the key's 24 characters.
  return in.substr(at + name.size(), in.find("\r\n", at) - at - name.size());
}

// MSG_NOSIGNAL turns a write to a client that has hung up into an error; the default, SIGPIPE,
// would end the whole test program.
void sendAll(int fd, const std::string& bytes) {
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Inside this namespace the name hides the socket call, which is why ScriptedPeer writes ::accept.
void accept(int fd, const std::string& key) {
  sendAll(fd,
          "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Accept: " +
              cli::webSocketAccept(key) + "\r\n\r\n");
}

// A server's frame: never masked.
std::string frame(int opcode, const std::string& payload, bool final = true) {
  std::string out;
  // The top bit marks the last fragment and the low four bits hold the opcode: a whole text
  // message starts with 0x81, its first fragment alone with 0x01.
  out += static_cast<char>((final ? 0x80 : 0) | opcode);
  if (payload.size() < 126) {
    out += static_cast<char>(payload.size());
  } else {
    // 126 in the length byte says that two bytes of length follow, high byte first: 2000 is sent
    // as 126, 0x07, 0xD0. Two bytes hold no more than 65535, so payloads must stay below 64 KiB.
    out += static_cast<char>(126);
    out += static_cast<char>(payload.size() >> 8);
    out += static_cast<char>(payload.size() & 0xFF);
  }
  return out + payload;
}

// A client's frame as the peer reads it: opcode and unmasked payload.
std::pair<int, std::string> readFrame(int fd) {
  unsigned char head[2];
  // MSG_WAITALL keeps recv waiting for both bytes, so anything less means that the line has ended.
  // Opcode -1 matches no real frame, and the comparison in the test then fails.
  if (::recv(fd, head, 2, MSG_WAITALL) != 2) return {-1, {}};
  std::size_t size = head[1] & 0x7F;
  if (size == 126) {
    unsigned char more[2];
    ::recv(fd, more, 2, MSG_WAITALL);
    // The extended length is big-endian, the reverse of what frame() writes: 0x07, 0xD0 gives 7 *
    // 256 + 208 = 2000.
    size = (more[0] << 8) | more[1];
  }
  // A zero mask leaves the payload as it is in the XOR below, so an unmasked frame needs no path
  // of its own.
  unsigned char mask[4] = {0, 0, 0, 0};
  const bool masked = (head[1] & 0x80) != 0;
  if (masked) ::recv(fd, mask, 4, MSG_WAITALL);
  std::string payload(size, '\0');
  if (size > 0) ::recv(fd, payload.data(), size, MSG_WAITALL);
  // XOR undoes itself, so applying the client's four mask bytes in turn once more gives back the
  // plain text.
  for (std::size_t i = 0; i < size; ++i) payload[i] ^= static_cast<char>(mask[i % 4]);
  // An unmasked frame is returned as -2 whatever its opcode, so a test that expects an opcode also
  // proves that the client masked its frame.
  return {masked ? head[0] & 0x0F : -2, payload};
}

// The scripted peer answers with this same function, so an error in it would agree with itself in
// the other tests. Only a fixed pair from outside can show it.
TEST(WsClient, TheAcceptKeyIsTheOneOfTheProtocol) {
  // The sample handshake every implementation is checked against.
  EXPECT_EQ(cli::webSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WsClient, AddressesOtherThanWsAreRefused) {
  // In turn: another scheme, TLS, no host, an empty port, a port above 65535, a port with a
  // letter, an unclosed bracket and no scheme at all. Each must also leave a reason in error.
  for (const char* url : {"http://127.0.0.1:1", "wss://127.0.0.1:22155", "ws://", "ws://host:",
                          "ws://host:99999", "ws://host:12a", "ws://[::1", "127.0.0.1:22155"}) {
    std::string error;
    EXPECT_FALSE(cli::parseWsUrl(url, error)) << url;
    EXPECT_FALSE(error.empty()) << url;
  }
  std::string error;
  // The brackets keep the colons of an IPv6 address apart from the one before the port. They are
  // no part of the host, and the port stays text.
  const auto address = cli::parseWsUrl("ws://[::1]:8080/tables", error);
  ASSERT_TRUE(address) << error;
  EXPECT_EQ(address->host, "::1");
  EXPECT_EQ(address->port, "8080");
  EXPECT_EQ(address->path, "/tables");
}

TEST(WsClient, FragmentsAreJoinedPingsAnsweredAndACloseReported) {
  // The peer's thread writes these three. They are declared outside the block and compared after
  // it because the peer's destructor joins the thread there, which puts every write before the
  // reads.
  std::pair<int, std::string> pong;
  std::pair<int, std::string> hello;
  std::pair<int, std::string> closeAnswer;
  {
    ScriptedPeer peer([&](int fd) {
      accept(fd, readHandshake(fd));
      hello = readFrame(fd);
      // A control frame may come between two fragments of a message. The client has to answer the
      // ping and still join the text on either side of it into one message.
      sendAll(fd, frame(0x1, "{\"type\":", false) + frame(0x9, "still there?") +
                      frame(0x0, "\"beep\"}"));
      pong = readFrame(fd);
      // A close frame starts with its code in two bytes, high byte first: 0x03E8 is 1000. The
      // reason follows as text, and the client reports both as "1000 table closed".
      sendAll(fd, frame(0x8, std::string("\x03\xe8", 2) + "table closed"));
      closeAnswer = readFrame(fd);
    });
    // Declared after the peer, the client is destroyed before it, so it is gone when the peer's
    // destructor waits for the script, also when an ASSERT leaves the block early.
    WsClient client;
    std::string error;
    ASSERT_TRUE(client.connect(peer.url(), 5000, error)) << error;
    ASSERT_TRUE(client.sendText("{\"type\":\"hello\"}", error)) << error;
    std::string text;
    // The first receive must give the joined text; the ping is dealt with inside the client and
    // not handed to the caller.
    ASSERT_EQ(client.receive(text, 5000), WsClient::Got::Text) << text;
    EXPECT_EQ(text, "{\"type\":\"beep\"}");
    ASSERT_EQ(client.receive(text, 5000), WsClient::Got::Closed) << text;
    EXPECT_EQ(text, "1000 table closed");
    EXPECT_FALSE(client.isOpen());
  }
  // What the client sent is masked, as a server requires.
  EXPECT_EQ(hello, (std::pair<int, std::string>{0x1, "{\"type\":\"hello\"}"}));
  // A pong, opcode 0xA, has to carry the ping's own payload back.
  EXPECT_EQ(pong, (std::pair<int, std::string>{0xA, "still there?"}));
  // Only the opcode of the answer is checked; what the client puts into its close frame is left
  // open.
  EXPECT_EQ(closeAnswer.first, 0x8);
}

TEST(WsClient, APeerThatBreaksTheProtocolOrFallsSilentEndsTheLine) {
  struct Case {
    const char* name;
    std::function<void(int, const std::string&)> peer;
    WsClient::Got connectOrGot;  // Failed at the handshake, or what receive gets
    int timeoutMs;
  };
  // Makes a script that completes the handshake, sends the given bytes and then holds the line
  // open. The text is captured by value because the script runs long after this call has returned.
  const auto handshaken = [](const std::string& then) {
    return [then](int fd, const std::string& key) {
      accept(fd, key);
      sendAll(fd, then);
      // Keeping the line open makes the bytes, and not a close by the peer, decide the result. In
      // the silent case the client gives up after 200 ms, well inside these 400.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    };
  };
  // The first two cases fail in connect, the others in receive. The masked frame is written out by
  // hand, since frame() never masks: 0x81 for a whole text, 0x81 for the mask bit with length 1,
  // the four mask bytes "mask" and the one payload byte "!".
  const std::vector<Case> cases = {
      {"a wrong accept key",
       [](int fd, const std::string&) {
         sendAll(fd,
                 "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                 "Sec-WebSocket-Accept: bm90IHRoZSBrZXk=\r\n\r\n");
       },
       WsClient::Got::Failed, 2000},
      {"no upgrade",
       [](int fd, const std::string&) { sendAll(fd, "HTTP/1.1 404 Not Found\r\n\r\n"); },
       WsClient::Got::Failed, 2000},
      {"a masked frame", handshaken("\x81\x81mask!"), WsClient::Got::Failed, 2000},
      {"a binary frame", handshaken(frame(0x2, "bytes")), WsClient::Got::Failed, 2000},
      {"a message over the limit", handshaken(frame(0x1, std::string(2000, 'x'))),
       WsClient::Got::Failed, 2000},
      {"a continuation of nothing", handshaken(frame(0x0, "tail")), WsClient::Got::Failed, 2000},
      {"silence", handshaken(""), WsClient::Got::TimedOut, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a peer of its own, joined at the end of the pass, so the references to c and
    // to the loop's locals stay valid for the script.
    ScriptedPeer peer([&](int fd) { c.peer(fd, readHandshake(fd)); });
    WsClient client;
    // Far below the 2000 bytes that the case over the limit sends, so a short message is enough to
    // reach the limit.
    client.maxMessageBytes = 1000;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const bool connected = client.connect(peer.url(), 2000, error);
    // Without a handshake there is nothing to receive. The error text is checked as well, so that
    // a connection that could not be made at all is not taken for a refused handshake.
    if (!connected) {
      EXPECT_EQ(c.connectOrGot, WsClient::Got::Failed);
      EXPECT_NE(error.find("not a WebSocket server"), std::string::npos) << error;
      continue;
    }
    std::string text;
    EXPECT_EQ(client.receive(text, c.timeoutMs), c.connectOrGot) << text;
    // The clock started before connect, so the bound covers the handshake and the wait together.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
  // Nobody listening: refused at once, not after the timeout.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The port was bound but never listened on and is closed again, which leaves a number that was
  // free a moment ago.
  WsClient client;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(
      client.connect("ws://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 5000, error));
  EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(WsClient, TheServerWelcomesACodeRefusesAWrongOneAndClosesAnOversizedFrame) {
  RunningServer server;
  // One person and one computer: only Ann's seat is played by a guest here.
  ASSERT_TRUE(server.start({QStringLiteral("--table"), QStringLiteral("Ann:person,Eve:smart")}));
  std::string error;
  std::string text;

  WsClient wrong;
  ASSERT_TRUE(wrong.connect(server.url(), 5000, error)) << error;
  ASSERT_TRUE(
      wrong.sendText(dump(Json{{"type", "hello"}, {"version", 1}, {"code", "NOPE"}}), error));
  ASSERT_EQ(wrong.receive(text, 10000), WsClient::Got::Text) << text;
  // A wrong code is answered with a message that says so, not just with a dropped line.
  EXPECT_EQ(Json::parse(text).at("type"), "refused");

  WsClient ann;
  ASSERT_TRUE(ann.connect(server.url(), 5000, error)) << error;
  ASSERT_TRUE(
      ann.sendText(dump(Json{{"type", "hello"}, {"version", 1}, {"code", server.code(1)}}), error));
  // The order counts: the welcome comes first and the state of the table after it, each as a
  // message of its own.
  ASSERT_EQ(ann.receive(text, 10000), WsClient::Got::Text) << text;
  EXPECT_EQ(Json::parse(text).at("type"), "welcome");
  ASSERT_EQ(ann.receive(text, 10000), WsClient::Got::Text) << text;
  EXPECT_EQ(Json::parse(text).at("type"), "state");

  // Over 64 KiB: the server says why and closes this line.
  ann.sendText(std::string(70000, ' '), error);
  // Starts as Text so that the loop is entered.
  WsClient::Got got = WsClient::Got::Text;
  std::string reason;
  // Other messages may already be on their way, so the test reads past them until the line ends.
  // At most 20 are read, so a server that keeps the line open fails the check below instead of
  // looping on. On Closed the text is a code and a reason, not JSON, and so it is not parsed.
  for (int i = 0; i < 20 && got == WsClient::Got::Text; ++i) {
    got = ann.receive(text, 10000);
    if (got == WsClient::Got::Text && Json::parse(text).at("type") == "closing") reason = text;
  }
  EXPECT_EQ(got, WsClient::Got::Closed) << text;
  EXPECT_FALSE(reason.empty());
}

// The steps and answers of every guest as one script of run's actions: the
// answers in the order they were asked (question numbers count up through
// the table), the steps by turn, each end followed by the computers' turns.
std::string replayScript(const std::vector<Json>& docs) {
  // Keyed by kind and then by question number: the maps' own order puts the answers of both guests
  // back into the order of asking.
  std::map<std::string, std::map<std::uint64_t, std::string>> answers;
  std::map<std::pair<std::int64_t, std::size_t>, std::string> steps;
  for (const Json& doc : docs) {
    for (const Json& answer : doc.at("answers")) {
      const std::string step = answer.at("do").get<std::string>();
      // The kind is the first word of the action: "found 3" is filed under "found".
      answers[step.substr(0, step.find(' '))][answer.at("question").get<std::uint64_t>()] = step;
    }
    std::size_t i = 0;
    for (const Json& step : doc.at("steps")) {
      // The index counts through one guest's whole document and keeps its steps within a turn in
      // order. If Ann has two steps in turn 0 and one in turn 3, their keys are (0,0), (0,1) and
      // (3,2), and Bob's (1,0) sorts between them. This relies on a turn belonging to one guest,
      // since equal keys would overwrite each other.
      steps[{step.at("turn").get<std::int64_t>(), i++}] = step.at("do").get<std::string>();
    }
  }
  std::string script;
  const auto add = [&](const std::string& action) {
    script += (script.empty() ? "" : "; ") + action;
  };
  // The answers stand ahead of all the steps, one kind after the other. A kind that was never
  // asked gives an empty map and adds nothing.
  for (const char* kind : {"found", "option"}) {
    for (const auto& [id, step] : answers[kind]) add(step);
  }
  // The computers also get their go before the first step, in case one of them opens the game. The
  // steps "place 1" and "end" become "go; place 1; end; go".
  add("go");
  for (const auto& [key, step] : steps) add(step == "end" ? "end; go" : step);
  return script;
}

TEST(Join, TwoComputerGuestsPlayATableToItsEndAsTheCommandLinePlaysIt) {
  RunningServer server;
  const QString start = server.dir.filePath(QStringLiteral("start.ard"));
  // The deal is made once and saved. The server and the replay both load this file and both get
  // seed 2026, so only the guests' steps and answers could make the two games differ.
  QProcess dealer;
  dealer.start(QStringLiteral(ARDOVANCE_CLI),
               {QStringLiteral("new"), QStringLiteral("--players"),
                QStringLiteral("Ann:human,Bob:human,Eve:smart"), QStringLiteral("--columns"),
                QStringLiteral("12"), QStringLiteral("--rows"), QStringLiteral("12"),
                QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--save"), start});
  ASSERT_TRUE(dealer.waitForFinished(30000));
  ASSERT_EQ(dealer.exitCode(), 0);
  ASSERT_TRUE(server.start(
      {QStringLiteral("--load"), start, QStringLiteral("--seed"), QStringLiteral("2026")}));

  QProcess ann;
  QProcess bob;
  // Both guests have to run at the same time, since each waits for the other's turns. Neither is
  // waited for until both have been started.
  startJoin(ann, {QString::fromStdString(server.url()), QStringLiteral("--code"),
                  QString::fromStdString(server.code(1)), QStringLiteral("--as"),
                  QStringLiteral("smart"), QStringLiteral("--json")});
  startJoin(bob, {QString::fromStdString(server.url()), QStringLiteral("--code"),
                  QString::fromStdString(server.code(2)), QStringLiteral("--as"),
                  QStringLiteral("smart"), QStringLiteral("--json")});
  const Joined a = finish(ann, 120000);
  const Joined b = finish(bob, 120000);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  // Output that was not JSON gives a document that is no object, on which at() would throw instead
  // of failing the test with a message.
  ASSERT_TRUE(a.doc.is_object() && b.doc.is_object());
  EXPECT_TRUE(a.doc.at("over").get<bool>());
  ASSERT_EQ(a.doc.at("gameOver").size(), 1U);
  EXPECT_EQ(a.doc.at("gameOver"), b.doc.at("gameOver"));
  EXPECT_EQ(a.doc.at("refused"), 0);
  EXPECT_EQ(b.doc.at("refused"), 0);
  // Each guest was told its own token and no other's.
  EXPECT_NE(a.doc.at("token"), b.doc.at("token"));

  // The table's saved game is the one the command line plays from the same
  // deal and seed with the guests' steps.
  const std::string table = a.doc.at("table").get<std::string>();
  const std::string kept =
      fileText(QString::fromStdString(savedGamePath(server.data().toStdString(), table)));
  const QString byCli = server.dir.filePath(QStringLiteral("cli.ard"));
  QProcess replay;
  replay.start(QStringLiteral(ARDOVANCE_CLI),
               {QStringLiteral("run"), start, QStringLiteral("--seed"), QStringLiteral("2026"),
                QStringLiteral("--do"), QString::fromStdString(replayScript({a.doc, b.doc})),
                QStringLiteral("--save"), byCli});
  ASSERT_TRUE(replay.waitForFinished(60000));
  ASSERT_EQ(replay.exitCode(), 0) << replay.readAllStandardOutput().toStdString();
  // fileText gives an empty string for a file it cannot open, so two missing files would pass as
  // equal below.
  EXPECT_FALSE(kept.empty());
  // The saved games are compared byte for byte, so any difference in play or in random draws that
  // reaches the file shows.
  EXPECT_EQ(kept, fileText(byCli));
}

TEST(Join, AScriptedSeatLeavesWithItsTokenAndComesBackWithIt) {
  RunningServer server;
  ASSERT_TRUE(
      server.start({QStringLiteral("--table"), QStringLiteral("Ann:person,Eve:smart"),
                    QStringLiteral("--columns"), QStringLiteral("12"), QStringLiteral("--rows"),
                    QStringLiteral("12"), QStringLiteral("--seed"), QStringLiteral("5")}));
  const QString url = QString::fromStdString(server.url());
  QProcess first;
  startJoin(first, {url, QStringLiteral("--code"), QString::fromStdString(server.code(1)),
                    QStringLiteral("--do"), QStringLiteral("place 1; end; go")});
  // This guest runs without --json and prints plain text, so it is read here directly and not
  // through finish(), which parses the output as JSON.
  ASSERT_TRUE(first.waitForFinished(30000));
  const std::string said = first.readAllStandardOutput().toStdString();
  ASSERT_EQ(first.exitCode(), 0) << said << first.readAllStandardError().toStdString();
  EXPECT_NE(said.find("the game goes on"), std::string::npos) << said;
  const std::size_t at = said.find("token: ");
  ASSERT_NE(at, std::string::npos) << said;
  // "token: " is 7 characters long and the token runs to the end of its line: found at 40 with the
  // line's end at 60, it has 60 - 40 - 7 = 13 characters.
  const std::string token = said.substr(at + 7, said.find('\n', at) - at - 7);

  // The code is used up; the token takes the seat back and plays it out.
  QProcess again;
  startJoin(again, {url, QStringLiteral("--code"), QString::fromStdString(server.code(1)),
                    QStringLiteral("--as"), QStringLiteral("dumb")});
  // Status 3 is how a refused code ends, as in the wrong code's case of the next test.
  EXPECT_EQ(finish(again, 30000).exitCode, 3);
  QProcess back;
  startJoin(back, {url, QStringLiteral("--token"), QString::fromStdString(token),
                   QStringLiteral("--as"), QStringLiteral("dumb"), QStringLiteral("--json")});
  const Joined joined = finish(back, 60000);
  ASSERT_EQ(joined.exitCode, 0) << joined.err;
  EXPECT_TRUE(joined.doc.at("over").get<bool>());
  EXPECT_FALSE(joined.doc.contains("token")) << "a token is given only once";
  ASSERT_EQ(joined.doc.at("gameOver").size(), 1U);
  EXPECT_EQ(joined.doc.at("gameOver").at(0).size(), 2U);
  // Its first step was the script's second turn of Ann's: the first was played.
  ASSERT_FALSE(joined.doc.at("steps").empty());
  // Turns count from 0, so a first step in turn 0 would mean that Ann's opening turn was played a
  // second time.
  EXPECT_GT(joined.doc.at("steps").at(0).at("turn").get<int>(), 0);
}

TEST(Join, BadAddressesRefusedCodesAndADroppedLineEndItWithAReason) {
  RunningServer server;
  // Two persons and no computer: nobody takes Bob's seat, so Ann's game cannot end before the
  // server is killed.
  ASSERT_TRUE(server.start({QStringLiteral("--table"), QStringLiteral("Ann:person,Bob:person")}));
  struct Case {
    const char* name;
    QStringList arguments;
    // In these tests 2 stands for bad arguments, 3 for a seat the server refuses, and 4 for an
    // address or a line that does not work.
    int exitCode;
    const char* said;
  };
  const QString url = QString::fromStdString(server.url());
  // Code X belongs to no seat. The cases that use it with the real address must still end with 2
  // and not 3, which shows that the arguments are judged before the server is asked.
  const std::vector<Case> cases = {
      {"no seat named", {url, QStringLiteral("--as"), QStringLiteral("smart")}, 2, "--code"},
      {"no way to play", {url, QStringLiteral("--code"), QStringLiteral("X")}, 2, "--do"},
      {"a kind that is no computer",
       {url, QStringLiteral("--code"), QStringLiteral("X"), QStringLiteral("--as"),
        QStringLiteral("human")},
       2,
       "--as"},
      {"a tls address",
       {QStringLiteral("wss://127.0.0.1:1"), QStringLiteral("--code"), QStringLiteral("X"),
        QStringLiteral("--as"), QStringLiteral("smart")},
       4,
       "wss://"},
      {"a wrong code",
       {url, QStringLiteral("--code"), QStringLiteral("AAAA-BBBB"), QStringLiteral("--as"),
        QStringLiteral("smart")},
       3,
       "unknown or used code or token"},
      {"an action a guest may not take",
       {url, QStringLiteral("--code"), QStringLiteral("X"), QStringLiteral("--do"),
        QStringLiteral("tocomputer")},
       2,
       "not a guest's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess guest;
    startJoin(guest, c.arguments);
    const Joined joined = finish(guest, 30000);
    EXPECT_EQ(joined.exitCode, c.exitCode) << joined.err;
    EXPECT_NE(joined.err.find(c.said), std::string::npos) << joined.err;
  }

  // Ann waits for Bob's turn; the server goes: she says so and stops.
  QProcess ann;
  startJoin(ann, {url, QStringLiteral("--code"), QString::fromStdString(server.code(1)),
                  QStringLiteral("--as"), QStringLiteral("smart")});
  ASSERT_TRUE(ann.waitForStarted(10000));
  // Her first line of output shows that she has her seat. Killed any earlier, the server would be
  // missing when she connects, which is another failure than a line dropped in the middle of a
  // game.
  ASSERT_TRUE(waitFor([&] { return ann.canReadLine(); }, 20000));  // her seat, taken
  // A kill gives the server no chance to say goodbye, so the guest has to notice the loss by
  // herself.
  server.process.kill();
  server.process.waitForFinished(10000);
  const Joined dropped = finish(ann, 30000);
  EXPECT_EQ(dropped.exitCode, 4) << dropped.err;
  EXPECT_NE(dropped.err.find("line"), std::string::npos) << dropped.err;
}

}  // namespace
}  // namespace ardovance::server::testing
