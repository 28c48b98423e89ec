/*
 * Speaks the client side of the WebSocket protocol over one non-blocking TCP socket. connect
 * parses the address, tries what it resolves to, sends the HTTP upgrade and checks the answer.
 * After that sendFrame builds masked frames for writeAll, while receive parses frames out of m_in,
 * which fill tops up from the socket. Bytes stay in m_in until a complete frame is there, so a
 * receive that timed out can simply be called again. A failed write or receive and a close end in
 * shut, which drops the socket and the buffered state together; connect must then run anew.
 */
#include "ws_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace ardovance::cli {

namespace {

// The steady clock does not jump when the system time is set, so deadlines hold; only differences
// between two readings mean anything.
std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Clamped at 0 because poll takes a negative timeout as "wait for ever", and capped at 2^30 so
// that the cast to int cannot overflow.
int msLeft(std::int64_t deadlineMs) {
  const std::int64_t left = deadlineMs - nowMs();
  return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left, 1 << 30));
}

// n must lie between 1 and 31, since a shift by 32 is undefined; the callers use 1, 5 and 30.
std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// SHA-1, needed only for the handshake's accept value. The text is padded to whole 64-byte blocks,
// and each block is mixed into the five words of h.
std::array<std::uint8_t, 20> sha1(std::string_view data) {
  std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::string m(data);
  const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
  // The padding is one 0x80 byte, zeros up to 56 modulo 64, then the bit count in 8 big-endian
  // bytes. A text of 3 bytes fills one block; one of 60 bytes runs on to 120 and takes two.
  m += static_cast<char>(0x80);
  while (m.size() % 64 != 56) m += '\0';
  for (int i = 7; i >= 0; --i) m += static_cast<char>((bits >> (8 * i)) & 0xFF);
  for (std::size_t block = 0; block < m.size(); block += 64) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
      w[i] = 0;
      for (int j = 0; j < 4; ++j) {
        w[i] = (w[i] << 8) | static_cast<std::uint8_t>(m[block + 4 * i + j]);
      }
    }
    for (int i = 16; i < 80; ++i) w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
      std::uint32_t f = 0;
      std::uint32_t k = 0;
      if (i < 20) {
        f = (b & c) | (~b & d);
        k = 0x5A827999;
      } else if (i < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d);
        k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6;
      }
      const std::uint32_t t = rotl(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = rotl(b, 30);
      b = a;
      a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
  std::array<std::uint8_t, 20> out{};
  // The words go out high byte first: i = 5 takes h[1] shifted right by 16, its second byte.
  for (int i = 0; i < 20; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return out;
}

std::string base64(const std::uint8_t* bytes, std::size_t size) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Three bytes become four digits of 6 bits each, and = stands in for missing bytes: the single
  // byte 0x4D gives 19, 16 and two pads, so "TQ==".
  for (std::size_t i = 0; i < size; i += 3) {
    const std::uint32_t n = (bytes[i] << 16) | (i + 1 < size ? bytes[i + 1] << 8 : 0) |
                            (i + 2 < size ? bytes[i + 2] : 0);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < size ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < size ? digits[n & 63] : '=';
  }
  return out;
}

// The key and the masks come from the system's source: a guessable mask is
// what masking is there to prevent.
void randomBytes(std::uint8_t* out, std::size_t size) {
  std::size_t got = 0;
  // getrandom may be interrupted by a signal or give fewer bytes than asked, so the loop asks
  // again for the rest.
  while (got < size) {
    const ssize_t n = getrandom(out + got, size - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
    if (n < 0 && errno != EINTR) break;
  }
}

// Changes ASCII letters only, whatever the locale, which is all that schemes and header names
// need.
std::string lower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

constexpr std::size_t maxHandshakeBytes = 16 * 1024;

}  // namespace

std::optional<WsAddress> parseWsUrl(const std::string& url, std::string& error) {
  const std::string scheme = "ws://";
  if (lower(url.substr(0, 6)) == "wss://") {
    error = "wss:// is not spoken here; use ws:// (or a proxy that ends TLS)";
    return std::nullopt;
  }
  if (lower(url.substr(0, scheme.size())) != scheme) {
    error = "the address must start with ws://, as ws://127.0.0.1:22155";
    return std::nullopt;
  }
  const std::string rest = url.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  WsAddress address;
  address.path = slash == std::string::npos ? "/" : rest.substr(slash);
  // The last colon parts host from port. Inside brackets the colons belong to an IPv6 host, so
  // there only one right after the ] counts: "[::1]:8080" gives host "::1" and port "8080".
  std::size_t colon = authority.rfind(':');
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) {
      error = "the address has an unclosed [";
      return std::nullopt;
    }
    address.host = authority.substr(1, close - 1);
    colon =
        close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : std::string::npos;
  } else {
    address.host = authority.substr(0, colon);
  }
  address.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
  // At most five digits, checked before std::stoi runs, so that it can neither throw nor overflow;
  // 99999 gets through here and fails the range check below.
  const bool digits = !address.port.empty() && address.port.size() <= 5 &&
                      address.port.find_first_not_of("0123456789") == std::string::npos;
  if (address.host.empty() || !digits || std::stoi(address.port) < 1 ||
      std::stoi(address.port) > 65535) {
    error = "the address needs a host and a port of 1 to 65535, as ws://127.0.0.1:22155";
    return std::nullopt;
  }
  // The path is copied unchanged into the request line, where a space or a line break would end it
  // early.
  for (const char ch : address.path) {
    if (static_cast<unsigned char>(ch) <= ' ' || ch == 127) {
      error = "the address's path holds a space or a control character";
      return std::nullopt;
    }
  }
  return address;
}

// The key is hashed as its base64 text, not decoded, with the protocol's fixed GUID appended. The
// 20-byte digest becomes 28 characters, the last of them a =.
std::string webSocketAccept(const std::string& key) {
  const auto digest = sha1(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
  return base64(digest.data(), digest.size());
}

WsClient::~WsClient() { shut(); }

std::int64_t WsClient::msSinceHeard() const { return nowMs() - m_heardMs; }

// Can be called again on a closed line. Clearing the buffers matters as much as closing the
// socket: leftover bytes or half a message would be read as part of the next connection.
void WsClient::shut() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_in.clear();
  m_message.clear();
  m_inMessage = false;
  m_closeSent = false;
}

bool WsClient::connect(const std::string& url, int timeoutMs, std::string& error) {
  shut();
  const std::optional<WsAddress> address = parseWsUrl(url, error);
  if (!address) return false;
  const std::int64_t deadline = nowMs() + timeoutMs;

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int failed = getaddrinfo(address->host.c_str(), address->port.c_str(), &hints, &found);
      failed != 0) {
    error = "cannot find " + address->host + ": " + gai_strerror(failed);
    return false;
  }
  // Each address that fails adds its reason to this text, so the caller sees them all when none
  // connects. After a success the text is left in place; the return value decides.
  error = "cannot connect to " + address->host + ":" + address->port;
  // Stops at the first address that connects; all the attempts share the one deadline.
  for (addrinfo* at = found; at && m_fd < 0; at = at->ai_next) {
    const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    int connected = ::connect(fd, at->ai_addr, at->ai_addrlen);
    // A non-blocking connect goes on in the background. The socket turns writable when the attempt
    // ends, well or badly, and SO_ERROR then tells which.
    if (connected < 0 && errno == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      if (::poll(&wait, 1, msLeft(deadline)) == 1) {
        int soError = 0;
        socklen_t length = sizeof soError;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
        connected = soError == 0 ? 0 : -1;
        if (soError != 0) error += std::string(": ") + std::strerror(soError);
      } else {
        error += ": no answer in time";
      }
    } else if (connected < 0) {
      error += std::string(": ") + std::strerror(errno);
    }
    if (connected == 0) {
      m_fd = fd;
    } else {
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (m_fd < 0) return false;
  m_heardMs = nowMs();
  // Frames are small and wait for answers, so they go out at once instead of being held back to be
  // joined with later ones.
  const int on = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

  std::uint8_t nonce[16];
  randomBytes(nonce, sizeof nonce);
  const std::string key = base64(nonce, sizeof nonce);
  // parseWsUrl took the brackets off an IPv6 host for the lookup; the Host header needs them back,
  // or its colons would run into the port's.
  const std::string host =
      address->host.find(':') != std::string::npos ? "[" + address->host + "]" : address->host;
  const std::string request = "GET " + address->path + " HTTP/1.1\r\nHost: " + host + ":" +
                              address->port +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: " +
                              key + "\r\nSec-WebSocket-Version: 13\r\n\r\n";
  if (!writeAll(request, error)) return false;

  std::size_t end = std::string::npos;
  while ((end = m_in.find("\r\n\r\n")) == std::string::npos) {
    if (m_in.size() > maxHandshakeBytes) {
      error = "the server's answer to the handshake is too long";
      shut();
      return false;
    }
    // Asks for just one byte more than is there, since the length of the answer is unknown; fill
    // takes whatever has arrived.
    const Fill got = fill(m_in.size() + 1, deadline, error);
    if (got == Fill::TimedOut) error = "the server did not answer the handshake in time";
    if (got != Fill::Ok) {
      shut();
      return false;
    }
  }
  const std::string head = m_in.substr(0, end);
  // Only the head and its blank line go. The server may have sent its first frame right behind
  // them, and receive must find it in m_in.
  m_in.erase(0, end + 4);
  const auto refuse = [&](const std::string& why) {
    error = "not a WebSocket server: " + why;
    shut();
    return false;
  };
  const std::size_t firstEnd = head.find("\r\n");
  const std::string status = head.substr(0, firstEnd);
  if (status.rfind("HTTP/1.1 101", 0) != 0) return refuse("it answered " + status);
  bool upgrade = false;
  bool accepted = false;
  // With no header lines the loop is skipped and the missing Upgrade refuses the server.
  std::size_t at = firstEnd == std::string::npos ? head.size() : firstEnd + 2;
  while (at < head.size()) {
    std::size_t lineEnd = head.find("\r\n", at);
    if (lineEnd == std::string::npos) lineEnd = head.size();
    const std::string line = head.substr(at, lineEnd - at);
    at = lineEnd + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = lower(trim(line.substr(0, colon)));
    const std::string value = trim(line.substr(colon + 1));
    if (name == "upgrade") upgrade = lower(value) == "websocket";
    // Compared exactly, unlike the Upgrade value, because upper and lower case are different
    // digits in base64.
    if (name == "sec-websocket-accept") accepted = value == webSocketAccept(key);
  }
  if (!upgrade) return refuse("no Upgrade: websocket in its answer");
  if (!accepted) return refuse("its Sec-WebSocket-Accept does not match the key");
  return true;
}

// Sends everything or shuts the line: after part of a frame the server would take the next frame's
// header for the rest of this one's payload. The 10 seconds bound the waits for room in the
// socket's buffer.
bool WsClient::writeAll(std::string_view bytes, std::string& error) {
  const std::int64_t deadline = nowMs() + 10000;
  while (!bytes.empty()) {
    if (m_fd < 0) {
      error = "the line is closed";
      return false;
    }
    // Without MSG_NOSIGNAL, writing to a line the server has closed would raise SIGPIPE and by
    // default end the process; this way it comes back as an error.
    const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{m_fd, POLLOUT, 0};
      if (::poll(&wait, 1, msLeft(deadline)) == 1) continue;
      error = "the server takes nothing more";
    } else {
      error = std::string("the line broke: ") + std::strerror(errno);
    }
    shut();
    return false;
  }
  return true;
}

// `wanted` is the total size m_in must reach, not the number of bytes to add, so it returns at
// once when enough is buffered. It may read beyond that, into later frames. On failure it leaves
// the shutting to its caller, and on a timeout it keeps what has arrived.
WsClient::Fill WsClient::fill(std::size_t wanted, std::int64_t deadlineMs, std::string& error) {
  char buffer[16384];
  while (m_in.size() < wanted) {
    if (m_fd < 0) {
      error = "the line is closed";
      return Fill::Failed;
    }
    pollfd wait{m_fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, msLeft(deadlineMs));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Fill::TimedOut;
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      m_in.append(buffer, static_cast<std::size_t>(n));
      m_heardMs = nowMs();
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    error = n == 0 ? "the server closed the line"
                   : std::string("the line broke: ") + std::strerror(errno);
    return Fill::Failed;
  }
  return Fill::Ok;
}

bool WsClient::sendFrame(std::uint8_t opcode, std::string_view payload, bool final,
                         std::string& error) {
  std::string frame;
  frame += static_cast<char>((final ? 0x80 : 0) | (opcode & 0x0F));
  const std::size_t size = payload.size();
  // Up to 125 the size sits in the second byte beside the mask bit; 126 and 127 there announce 2
  // or 8 size bytes, high byte first. A payload of 300 gives 0xFE, 0x01, 0x2C.
  if (size < 126) {
    frame += static_cast<char>(0x80 | size);
  } else if (size <= 0xFFFF) {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>(size >> 8);
    frame += static_cast<char>(size & 0xFF);
  } else {
    frame += static_cast<char>(0x80 | 127);
    for (int i = 7; i >= 0; --i) frame += static_cast<char>((size >> (8 * i)) & 0xFF);
  }
  std::uint8_t mask[4];
  randomBytes(mask, sizeof mask);
  frame.append(reinterpret_cast<const char*>(mask), 4);
  const std::size_t start = frame.size();
  frame.append(payload);
  // The four mask bytes repeat over the payload, and the server undoes them with the same XOR.
  for (std::size_t i = 0; i < size; ++i) frame[start + i] ^= static_cast<char>(mask[i % 4]);
  return writeAll(frame, error);
}

bool WsClient::sendText(std::string_view text, std::string& error) {
  return sendFrame(0x1, text, true, error);
}

WsClient::Got WsClient::receive(std::string& text, int timeoutMs) {
  const std::int64_t deadline = nowMs() + timeoutMs;
  const auto failed = [&](const std::string& why) {
    text = why;
    shut();
    return Got::Failed;
  };
  // One frame a round, all under the one deadline, so pings do not prolong the wait. Nothing
  // leaves m_in before the frame is complete; after a timeout the next call parses the same header
  // again.
  for (;;) {
    std::string error;
    Fill got = fill(2, deadline, error);
    if (got == Fill::TimedOut) return Got::TimedOut;
    if (got == Fill::Failed) return failed(error);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(m_in[i]); };
    const bool final = (byte(0) & 0x80) != 0;
    const int opcode = byte(0) & 0x0F;
    // These bits belong to extensions, and the handshake asked for none.
    if ((byte(0) & 0x70) != 0) return failed("the server set a reserved bit");
    if ((byte(1) & 0x80) != 0) return failed("the server masked a frame");
    std::uint64_t size = byte(1) & 0x7F;
    std::size_t header = 2;
    if (size >= 126) {
      header = size == 126 ? 4 : 10;
      got = fill(header, deadline, error);
      if (got == Fill::TimedOut) return Got::TimedOut;
      if (got == Fill::Failed) return failed(error);
      size = 0;
      for (std::size_t i = 2; i < header; ++i) size = (size << 8) | byte(i);
    }
    const bool control = opcode >= 0x8;
    if (control && (size > 125 || !final)) return failed("the server sent a bad control frame");
    // The size is tested alone first, so that a huge 64-bit value cannot wrap the sum, and before
    // fill, so that an oversized payload is not buffered. Fragments count together.
    if (size > maxMessageBytes || m_message.size() + size > maxMessageBytes) {
      return failed("the server sent a message over " + std::to_string(maxMessageBytes) + " bytes");
    }
    got = fill(header + size, deadline, error);
    if (got == Fill::TimedOut) return Got::TimedOut;
    if (got == Fill::Failed) return failed(error);
    std::string payload = m_in.substr(header, size);
    m_in.erase(0, header + size);

    switch (opcode) {
      case 0x9:  // ping
        // The pong must carry the ping's payload back; the check above has kept it to 125 bytes.
        if (!sendFrame(0xA, payload, true, error)) return failed(error);
        continue;
      case 0xA:  // pong
        continue;
      case 0x8: {  // close: answered with its code, then the line is shut
        // 1005 is the protocol's code for a close that carried none.
        std::uint16_t code = 1005;
        std::string reason;
        if (payload.size() >= 2) {
          code = static_cast<std::uint16_t>((static_cast<std::uint8_t>(payload[0]) << 8) |
                                            static_cast<std::uint8_t>(payload[1]));
          reason = payload.substr(2);
        }
        std::string answer;
        if (payload.size() >= 2) answer = payload.substr(0, 2);
        // When close() began the exchange, this frame is the server's answer and must not be
        // answered again. A failed send changes nothing, as the line is shut next.
        if (!m_closeSent) sendFrame(0x8, answer, true, error);
        shut();
        text = std::to_string(code) + (reason.empty() ? "" : " " + reason);
        return Got::Closed;
      }
      case 0x1:
        if (m_inMessage) return failed("the server began a message inside another");
        m_message = std::move(payload);
        m_inMessage = true;
        break;
      case 0x0:
        if (!m_inMessage) return failed("the server continued no message");
        m_message += payload;
        break;
      case 0x2:
        return failed("the server sent a binary frame");
      default:
        return failed("the server sent a frame of unknown kind " + std::to_string(opcode));
    }
    // A text frame "Hel" without the final bit, then a final continuation "lo", gives "Hello".
    // Pings between the two never reach this point and leave m_message as it is.
    if (final) {
      m_inMessage = false;
      text = std::move(m_message);
      m_message.clear();
      return Got::Text;
    }
  }
}

void WsClient::close(std::uint16_t code, std::string_view reason) {
  if (m_fd < 0) return;
  std::string payload;
  payload += static_cast<char>(code >> 8);
  payload += static_cast<char>(code & 0xFF);
  // With the two code bytes that makes at most 122, within the 125 a control frame may carry.
  payload.append(reason.substr(0, 120));
  std::string error;
  // Set before receive runs below, which would otherwise answer the server's close with a second
  // one; shut clears it for the next connection.
  m_closeSent = true;
  if (sendFrame(0x8, payload, true, error)) {
    // A short wait for the server's close, so that it sees a clean end.
    std::string ignored;
    // Text still on its way is dropped, up to 20 messages. The first 100 ms without a message, a
    // close or a failure ends the wait, so it lasts about 2 seconds at most.
    for (int i = 0; i < 20 && m_fd >= 0; ++i) {
      if (receive(ignored, 100) != Got::Text) break;
    }
  }
  shut();
}

}  // namespace ardovance::cli
