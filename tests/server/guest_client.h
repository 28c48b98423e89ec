// A guest for the tests: a WebSocket client that keeps every message it is
// sent, and checks each one for what no seat may see: another player's
// hand, the pool, the random source, anyone's code or another's token.
#pragma once

#include <QSslCertificate>
#include <QWebSocket>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/protocol.h"

namespace ardovance::server::testing {

// Every secret a test has seen: codes as printed and tokens as given.
struct Secrets {
  std::set<std::string> all;
};

// What is wrong with `message` sent to `seat` (0 for a spectator; whose own
// token is `ownToken`), or empty.
std::string privacyFault(const Json& message, int seat, const std::string& ownToken,
                         const Secrets& secrets);

// Runs the event loop until `done` or the time is up; whether `done`.
bool waitFor(const std::function<bool()>& done, int milliseconds = 5000);

class TestGuest {
 public:
  // `origin`: the Origin header a browser page would send; none if empty.
  explicit TestGuest(Secrets& secrets, const QString& origin = {});
  ~TestGuest();

  // Whether the connection was opened; with `trusted`, a wss:// server
  // showing that certificate is believed.
  bool open(const std::string& url, const QList<QSslCertificate>& trusted = {});
  // Waits for the welcome or the refusal; whether welcomed.
  bool hello(const Json& fields);
  void send(const Json& message);
  void sendText(const QString& text);
  void sendBinary(const QByteArray& bytes);

  bool closed() const { return m_closed; }
  bool watching() const { return m_welcomed && m_seat == 0; }
  int seat() const { return m_seat; }
  const std::string& token() const { return m_token; }
  const std::vector<Json>& messages() const { return m_messages; }
  // The last message of this type, if any came.
  std::optional<Json> last(const std::string& type) const;
  std::optional<Json> lastState() const { return last("state"); }

 private:
  void received(const QString& text);

  Secrets& m_secrets;
  QWebSocket m_socket;
  std::vector<Json> m_messages;
  bool m_closed = false;
  bool m_welcomed = false;
  int m_seat = 0;
  std::string m_token;
};

}  // namespace ardovance::server::testing
