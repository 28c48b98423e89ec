/*
 * Plays a guest over a real WebSocket and holds every JSON message it receives to the privacy
 * rules. Messages arrive only while waitFor turns the event loop; received then notes a welcome,
 * runs privacyFault and stores the message, and hello and open wait on what that leaves behind.
 * Guests of one test share a Secrets, so a token given to one is known as a secret to the others.
 * The closed and welcomed flags are never set back, so each connection needs its own TestGuest.
 */
#include "guest_client.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace ardovance::server::testing {

namespace {

// Keys that would hold what no seat sees, wherever they stand.
const std::set<std::string> hiddenKeys = {"undrawn", "squareStatus", "pool",      "random",
                                          "seed",    "codeHash",     "tokenHash", "code"};

// Depth-first search that returns the first fault, with the path to it, or an empty string.
// Numbers, booleans and nulls pass unless a key above them is at fault.
std::string walk(const Json& value, const std::string& path, int seat, bool state,
                 const std::string& allowed, const Secrets& secrets) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    for (const std::string& secret : secrets.all) {
      // An empty secret is skipped because find would match it in every text.
      if (secret != allowed && !secret.empty() && text.find(secret) != std::string::npos) {
        return path + " holds a secret";
      }
    }
    return {};
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::string why =
          walk(value[i], path + "[" + std::to_string(i) + "]", seat, state, allowed, secrets);
      if (!why.empty()) return why;
    }
    return {};
  }
  if (!value.is_object()) return {};
  // What is meant for one seat goes to that seat alone.
  if (path.empty() && value.contains("seat") && value.at("seat") != seat) {
    return "a message for seat " + value.at("seat").dump() + " came to seat " +
           std::to_string(seat);
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (hiddenKeys.count(it.key()) != 0) return path + "." + it.key() + " must not be sent";
    if (it.key() == "hand") {
      // Only the seat's own player line, in a state message, has a hand.
      const auto owner = value.find("seat");
      // The owner is the "seat" beside the hand in the same object, so a hand with no seat next to
      // it is a fault too.
      if (!state || owner == value.end() || *owner != seat) {
        return path + ".hand is not seat " + std::to_string(seat) + "'s";
      }
    }
    std::string why = walk(it.value(), path + "." + it.key(), seat, state, allowed, secrets);
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace

std::string privacyFault(const Json& message, int seat, const std::string& ownToken,
                         const Secrets& secrets) {
  const bool state = message.value("type", "") == "state";
  // A guest's own token comes back to it once, in its welcome.
  const bool welcome = message.value("type", "") == "welcome";
  return walk(message, "", seat, state, welcome ? ownToken : std::string(), secrets);
}

bool waitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  // Bounded in rounds as in time: a round waits at most a few milliseconds.
  for (int round = 0; round < 20 * milliseconds && !done(); ++round) {
    // The events just handled may have met the condition, so it is asked once more before giving
    // up.
    if (clock.elapsed() > milliseconds) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // processEvents returns at once when nothing is pending; the pause keeps the loop from
    // spinning.
    QThread::usleep(100);
  }
  return done();
}

TestGuest::TestGuest(Secrets& secrets, const QString& origin)
    : m_secrets(secrets), m_socket(origin) {
  QObject::connect(&m_socket, &QWebSocket::textMessageReceived,
                   [this](const QString& text) { received(text); });
  QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closed = true; });
}

TestGuest::~TestGuest() {
  // Drops the signal connections first, so that abort cannot call the lambdas on an object being
  // destroyed.
  m_socket.disconnect();
  m_socket.abort();
}

bool TestGuest::open(const std::string& url, const QList<QSslCertificate>& trusted) {
  if (!trusted.isEmpty()) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default authorities rather than adding to them, and must be set before the
    // socket opens.
    configuration.setCaCertificates(trusted);
    m_socket.setSslConfiguration(configuration);
  }
  m_socket.open(QUrl(QString::fromStdString(url)));
  waitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; });
  return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool TestGuest::hello(const Json& fields) {
  Json message = fields;
  message["type"] = "hello";
  // A test may name another version, but the type is always overwritten.
  if (!message.contains("version")) message["version"] = protocolVersion;
  // Counted before sending, so that any later message, welcome or refusal, ends the wait.
  const std::size_t before = m_messages.size();
  send(message);
  waitFor([&] { return m_messages.size() > before || m_closed; });
  return m_welcomed;
}

void TestGuest::send(const Json& message) { sendText(QString::fromStdString(message.dump())); }

void TestGuest::sendText(const QString& text) { m_socket.sendTextMessage(text); }

void TestGuest::sendBinary(const QByteArray& bytes) { m_socket.sendBinaryMessage(bytes); }

std::optional<Json> TestGuest::last(const std::string& type) const {
  for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it) {
    if (it->value("type", "") == type) return *it;
  }
  return std::nullopt;
}

void TestGuest::received(const QString& text) {
  // With exceptions off, broken text parses to a discarded value, which the next check reports as
  // no object.
  const Json message = Json::parse(text.toStdString(), nullptr, false);
  ASSERT_TRUE(message.is_object()) << text.toStdString();
  // Seat and token must be taken before privacyFault runs: the welcome is judged by the seat it
  // gives, and its token, by then a known secret, passes only as this guest's own.
  if (message.value("type", "") == "welcome") {
    m_seat = message.at("seat").get<int>();
    m_welcomed = true;
    if (message.contains("token")) {
      m_token = message.at("token").get<std::string>();
      m_secrets.all.insert(m_token);
    }
  }
  const std::string fault = privacyFault(message, m_seat, m_token, m_secrets);
  EXPECT_TRUE(fault.empty()) << fault << " in " << text.toStdString();
  m_messages.push_back(message);
}

}  // namespace ardovance::server::testing
