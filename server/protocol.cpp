/*
 * Turns a guest's text into a Hello, a GuestRequest or a GuestAnswer, or into a sentence saying
 * what is wrong with it, and builds the server's short replies. readGuestMessage checks the
 * nesting, parses, and picks a reader by "type". The readers fetch their fields through field(),
 * integer() and text(), which throw Malformed at the first fault; readGuestMessage catches it and
 * returns its words. No state is kept between messages.
 */
#include "protocol.h"

#include <limits>

namespace ardovance::server {

namespace {

// Nesting deeper than any message needs is refused before it is parsed.
constexpr int maxDepth = 8;

// Scans the raw text and counts open brackets, skipping those inside strings: in {"a":"[[["} the
// depth stays 1. Brackets are not matched by kind, and broken JSON may pass; the parser finds
// that.
bool shallow(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char ch : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        inString = false;
      }
      continue;
    }
    if (ch == '"') inString = true;
    if (ch == '{' || ch == '[') {
      // The eighth level is still let through, the ninth ends the scan.
      if (++depth > maxDepth) return false;
    }
    if (ch == '}' || ch == ']') --depth;
  }
  return true;
}

// Thrown by the field readers below and caught in readGuestMessage; `why` goes back to the guest,
// so it names the field and not the value.
struct Malformed {
  std::string why;
};

// The reference points into `object`, which must outlive it.
const Json& field(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) throw Malformed{std::string("\"") + name + "\" is missing"};
  return *it;
}

// Both bounds are included. A number written as 3.0 is refused too, since the parser keeps it as a
// floating-point value. Callers narrow the result with a cast, so the bounds they pass must fit
// the target type.
std::int64_t integer(const Json& object, const char* name, std::int64_t low, std::int64_t high) {
  const Json& value = field(object, name);
  if (!value.is_number_integer()) {
    throw Malformed{std::string("\"") + name + "\" is not a whole number"};
  }
  const std::int64_t n =
      value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
          ? high + 1
          : value.get<std::int64_t>();
  if (n < low || n > high) throw Malformed{std::string("\"") + name + "\" is out of range"};
  return n;
}

std::string text(const Json& object, const char* name) {
  const Json& value = field(object, name);
  if (!value.is_string()) throw Malformed{std::string("\"") + name + "\" is not a string"};
  return value.get<std::string>();
}

std::optional<GuestRequestKind> requestKind(const std::string& name) {
  if (name == "place") return GuestRequestKind::Place;
  if (name == "discard") return GuestRequestKind::Discard;
  if (name == "trade") return GuestRequestKind::Trade;
  if (name == "sellAll") return GuestRequestKind::SellAll;
  if (name == "endTurn") return GuestRequestKind::EndTurn;
  if (name == "undo") return GuestRequestKind::Undo;
  if (name == "redo") return GuestRequestKind::Redo;
  return std::nullopt;
}

GuestMessage readHello(const Json& doc) {
  Hello hello;
  // The range is far wider than the versions in use, so that a guest of another version gets past
  // here and onHello can tell it which version the server speaks.
  hello.version = static_cast<int>(integer(doc, "version", 0, 1 << 20));
  const bool code = doc.contains("code");
  const bool token = doc.contains("token");
  // Equal flags mean both or neither, and either case is refused.
  if (code == token) throw Malformed{"a hello holds a \"code\" or a \"token\""};
  if (code) hello.code = text(doc, "code");
  if (token) hello.token = text(doc, "token");
  return hello;
}

// Fills the fields its kind needs and leaves the others at their defaults; fields it does not know
// are ignored, so an endTurn with a "slot" is accepted.
GuestMessage readRequest(const Json& doc) {
  GuestRequest request;
  request.id = integer(doc, "id", 0, std::numeric_limits<std::int32_t>::max());
  const std::optional<GuestRequestKind> kind = requestKind(text(doc, "kind"));
  if (!kind) throw Malformed{"no request of that \"kind\""};
  request.kind = *kind;
  const Json& turn = field(doc, "turn");
  if (!turn.is_object()) throw Malformed{"\"turn\" is not an object"};
  request.turn.gameSerial = static_cast<std::uint32_t>(
      integer(turn, "game", 0, std::numeric_limits<std::uint32_t>::max()));
  request.turn.turnsPlayed =
      static_cast<std::int32_t>(integer(turn, "turn", 0, std::numeric_limits<std::int32_t>::max()));
  switch (request.kind) {
    case GuestRequestKind::Place:
      request.slot = static_cast<int>(integer(doc, "slot", 0, 99));
      // Optional: without it the square stays empty, and the table has to cope with that.
      if (doc.contains("square")) request.square = text(doc, "square");
      if (request.square.size() > 8) throw Malformed{"\"square\" is too long"};
      break;
    case GuestRequestKind::Discard:
      request.slot = static_cast<int>(integer(doc, "slot", 0, 99));
      break;
    case GuestRequestKind::Trade:
      request.company = static_cast<int>(integer(doc, "company", 0, 99));
      request.count = static_cast<std::int32_t>(integer(doc, "count", -1000000, 1000000));
      break;
    default:
      break;
  }
  return request;
}

GuestMessage readAnswer(const Json& doc) {
  GuestAnswer answer;
  answer.question = static_cast<std::uint64_t>(
      integer(doc, "question", 1, std::numeric_limits<std::int64_t>::max()));
  // Only the outer shape is checked, because the fields depend on the question, which is not known
  // here.
  answer.answer = field(doc, "answer");
  if (!answer.answer.is_object()) throw Malformed{"\"answer\" is not an object"};
  return answer;
}

}  // namespace

std::variant<GuestMessage, std::string> readGuestMessage(std::string_view text) {
  if (!shallow(text)) return std::string("nested too deeply");
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::string("not JSON");
  if (!doc.is_object()) return std::string("not a JSON object");
  try {
    // The parameter `text` hides the function of that name, hence the full qualification.
    const std::string type = ::ardovance::server::text(doc, "type");
    if (type == "hello") return readHello(doc);
    if (type == "request") return readRequest(doc);
    if (type == "answer") return readAnswer(doc);
    return std::string("no message of that \"type\"");
  } catch (const Malformed& malformed) {
    return malformed.why;
  }
}

std::string dump(const Json& message) {
  // Indent -1 keeps the message on one line. Bytes that are not UTF-8, as a player's name might
  // hold, become the replacement character.
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The braces make an object only while each inner list is a pair that starts with a string; any
// other element would turn the whole into an array. The same holds for the builders below.
Json refusedMessage(const std::string& reason) {
  return {{"type", "refused"}, {"version", protocolVersion}, {"reason", reason}};
}

Json closingMessage(const std::string& reason) { return {{"type", "closing"}, {"reason", reason}}; }

Json rejectedMessage(std::int64_t id, const std::string& reason) {
  return {{"type", "rejected"}, {"id", id}, {"reason", reason}};
}

Json doneMessage(std::int64_t id, bool ran, bool success) {
  return {{"type", "done"}, {"id", id}, {"ran", ran}, {"success", success}};
}

}  // namespace ardovance::server
