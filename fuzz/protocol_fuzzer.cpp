// Feeds arbitrary bytes to the reader of a guest's messages, as the server
// reads every text frame, and stops on anything the server could not act on
// soundly: an exception, a refusal with no reason or one too long for a
// close frame, or a message read with a field outside what the protocol
// allows. A request that reads is then checked against a few fixed moments
// of a game, and an answer against each kind of question a guest answers:
// what passes must be what the guest asked, in range, and only for the seat
// to move.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/game.h"
#include "engine/new_game.h"
#include "server/guest_checks.h"
#include "server/protocol.h"

namespace {

using namespace ardovance;
using namespace ardovance::server;

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "protocol_fuzzer: %s\n", what);
  std::abort();
}

// The server sends a refusal as "malformed message: " and the reason, cut
// to what a close frame holds; the reason itself must survive whole.
void requireReason(const std::string& why) {
  require(!why.empty(), "a refusal without a reason");
  require(why.size() <= 100, "a reason too long for a close frame");
  (void)dump(closingMessage("malformed message: " + why));
}

// The moments a request is checked at: seat 1, a person, to move before and
// after placing (with Undo and Redo offered), during a computer's steps, and
// with no game at all.
const std::array<Snapshot, 4>& moments() {
  static const std::array<Snapshot, 4> all = [] {
    NullHooks hooks;
    Game game(hooks);
    game.random.seed(3);
    newGame(game);
    game.state.players[1].isComputer = false;
    game.state.currentPlayer = 1;
    std::array<Snapshot, 4> made;
    for (Snapshot& each : made) each.state = std::make_shared<GameState>(game.state);
    made[1].placed = true;
    made[1].canUndo = true;
    made[1].canRedo = true;
    made[2].computerMoving = true;
    GameState over = game.state;
    over.noGame = true;
    made[3].state = std::make_shared<GameState>(over);
    return made;
  }();
  return all;
}

void checkRequest(const GuestRequest& request) {
  require(request.id >= 0 && request.id <= std::numeric_limits<std::int32_t>::max(),
          "a request's id out of range");
  require(request.slot >= 0 && request.slot <= 99, "a slot out of range");
  require(request.square.size() <= 8, "a square too long");
  require(request.company >= 0 && request.company <= 99, "a company out of range");
  require(request.count >= -1000000 && request.count <= 1000000, "a count out of range");
  for (const Snapshot& moment : moments()) {
    const GameState& s = *moment.state;
    for (const int seat : {1, 2}) {
      for (const bool waits : {false, true}) {
        const auto checked = checkGuestRequest(moment, seat, request, waits);
        if (const std::string* why = std::get_if<std::string>(&checked)) {
          requireReason(*why);
          continue;
        }
        const Request& r = std::get<Request>(checked);
        require(!s.noGame && !waits && !moment.computerMoving,
                "a request passed at a wrong moment");
        require(seat == s.currentPlayer && r.seat == seat,
                "a request passed for a seat not to move");
        require(r.givenIn == turnStamp(s), "a request passed for a turn that is over");
      }
    }
  }
}

void checkAnswer(const GuestAnswer& answer) {
  require(answer.question >= 1, "a question number out of range");
  require(answer.answer.is_object(), "an answer that is not an object");

  // What the guest's answer passed as, or nothing when it was refused.
  const auto passed = [](const std::variant<Answer, std::string>& checked) -> const Answer* {
    if (const std::string* why = std::get_if<std::string>(&checked)) {
      requireReason(*why);
      return nullptr;
    }
    return &std::get<Answer>(checked);
  };

  AskCompany company;
  company.companies[2].price = 100.0;  // open: not one to found
  const auto founded = checkGuestAnswer(company, answer.answer);
  if (const Answer* given = passed(founded)) {
    const int* chosen = std::get_if<int>(given);
    require(chosen != nullptr, "a company answered with another kind");
    require(*chosen >= 1 && *chosen <= companyCount && *chosen != 2,
            "an answer founded a company that cannot be founded");
    require(answer.answer.at("company") == *chosen,
            "an answer founded another company than it named");
  }

  const auto option = checkGuestAnswer(AskShareOption{"Ann", 3, 1}, answer.answer);
  if (const Answer* given = passed(option)) {
    require(std::holds_alternative<ShareOption>(*given),
            "a share option answered with another kind");
  }

  ShowMessage message;
  message.buttons = MessageButtons::YesNo;
  const auto yes = checkGuestAnswer(message, answer.answer);
  if (const Answer* given = passed(yes)) {
    const bool* said = std::get_if<bool>(given);
    require(said != nullptr, "a yes or no answered with another kind");
    require(answer.answer.at("yes") == *said, "a yes or no other than the guest's");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto read = readGuestMessage(input);
  if (const std::string* why = std::get_if<std::string>(&read)) {
    requireReason(*why);
    return 0;
  }
  const GuestMessage& message = std::get<GuestMessage>(read);
  if (const Hello* hello = std::get_if<Hello>(&message)) {
    require(hello->version >= 0 && hello->version <= (1 << 20), "a version out of range");
    require(hello->code.empty() || hello->token.empty(), "a hello with both a code and a token");
  } else if (const GuestRequest* request = std::get_if<GuestRequest>(&message)) {
    checkRequest(*request);
  } else {
    checkAnswer(std::get<GuestAnswer>(message));
  }
  return 0;
}
