// The messages between the server and its guests: JSON objects with a
// "type", described for other clients in docs/protocol.md. Reading a guest's
// message checks its whole form; what it asks is checked later, by the table.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/engine_hooks.h"

namespace ardovance::server {

using Json = nlohmann::json;

constexpr int protocolVersion = 1;

// The first message: a join code for a seat not yet taken, or the token of
// a seat already taken.
struct Hello {
  int version = 0;
  std::string code;
  std::string token;
};

enum class GuestRequestKind { Place, Discard, Trade, SellAll, EndTurn, Undo, Redo };

struct GuestRequest {
  std::int64_t id = 0;  // the guest's own number, given back with the outcome
  GuestRequestKind kind = GuestRequestKind::EndTurn;
  TurnStamp turn;  // the turn the guest saw when it asked
  int slot = 0;
  std::string square;  // a blank's square
  int company = 0;
  std::int32_t count = 0;  // > 0 buys, < 0 sells
};

struct GuestAnswer {
  std::uint64_t question = 0;
  Json answer;  // an object; its fields are read by the question it answers
};

using GuestMessage = std::variant<Hello, GuestRequest, GuestAnswer>;

// A guest's message, or why it is malformed.
std::variant<GuestMessage, std::string> readGuestMessage(std::string_view text);

// What the server sends; `dump` never throws on bytes that are not UTF-8.
std::string dump(const Json& message);
Json refusedMessage(const std::string& reason);
Json closingMessage(const std::string& reason);
Json rejectedMessage(std::int64_t id, const std::string& reason);
Json doneMessage(std::int64_t id, bool ran, bool success);

}  // namespace ardovance::server
