// A small WebSocket client of our own (ws:// only, no Qt), for the command
// line's guest: the opening handshake with its key checked, masked text
// frames out, text messages in (fragments joined, pings answered, a close
// answered and reported), each wait bounded by a deadline and each message
// by a size limit, so that a server gone silent or mad never hangs the tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ardovance::cli {

struct WsAddress {
  std::string host;
  std::string port;
  std::string path;  // "/" when none is given
};

// "ws://HOST:PORT/PATH"; the port defaults to 80. Empty, with `error` set,
// for anything else (wss:// included: this client speaks no TLS).
std::optional<WsAddress> parseWsUrl(const std::string& url, std::string& error);

// The Sec-WebSocket-Accept a server must answer `key` with.
std::string webSocketAccept(const std::string& key);

class WsClient {
 public:
  WsClient() = default;
  ~WsClient();
  WsClient(const WsClient&) = delete;
  WsClient& operator=(const WsClient&) = delete;

  // Connects and shakes hands within `timeoutMs`; false with `error` set.
  bool connect(const std::string& url, int timeoutMs, std::string& error);
  bool isOpen() const { return m_fd >= 0; }

  // One text message; false with `error` when the line is gone.
  bool sendText(std::string_view text, std::string& error);
  // A frame as given, masked: for tests that send what a guest must not.
  bool sendFrame(std::uint8_t opcode, std::string_view payload, bool final, std::string& error);

  enum class Got { Text, Closed, TimedOut, Failed };
  // The next text message within `timeoutMs`. Closed: the server closed the
  // line (`text` holds its code and reason); Failed: the line broke or the
  // server broke the protocol (`text` says how). Either way it is shut.
  Got receive(std::string& text, int timeoutMs);

  // Sends a close frame and shuts the line without waiting long.
  void close(std::uint16_t code = 1000, std::string_view reason = {});

  // A ping, to learn whether a quiet line still holds; any frame back counts.
  bool ping(std::string& error) { return sendFrame(0x9, "are you there", true, error); }
  // Milliseconds since the server last sent anything.
  std::int64_t msSinceHeard() const;

  // The largest message taken; a larger one fails the line.
  std::size_t maxMessageBytes = 1 << 20;

 private:
  enum class Fill { Ok, TimedOut, Failed };
  Fill fill(std::size_t wanted, std::int64_t deadlineMs, std::string& error);
  bool writeAll(std::string_view bytes, std::string& error);
  void shut();

  int m_fd = -1;
  std::string m_in;       // bytes read, not yet taken
  std::string m_message;  // a fragmented message so far
  bool m_inMessage = false;
  bool m_closeSent = false;
  std::int64_t m_heardMs = 0;
};

}  // namespace ardovance::cli
