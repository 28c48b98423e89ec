/*
 * Decides whether a guest's message fits the table as last seen, and returns either the session's
 * own form of it or the reason for refusing it. A request passes the tests of game, turn, stamp
 * and waiting question in that order, then the one flag that goes with its kind. An answer is
 * judged by the type of the question asked. Neither function keeps anything between calls.
 */
#include "guest_checks.h"

#include <cstdint>
#include <optional>

#include "engine/commands.h"
#include "engine/game.h"

namespace ardovance::server {

namespace {

std::optional<ShareOption> shareOptionNamed(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string name = value.get<std::string>();
  if (name == "sell") return ShareOption::Sell;
  if (name == "trade") return ShareOption::Trade;
  if (name == "keep") return ShareOption::Keep;
  return std::nullopt;
}

}  // namespace

std::variant<Request, std::string> checkGuestRequest(const Snapshot& last, int seat,
                                                     const GuestRequest& request,
                                                     bool questionWaits) {
  const GameState& s = *last.state;
  // Tested first, because the next test looks at the current player.
  if (s.noGame) return std::string("no game is in progress");
  if (s.currentPlayer != seat || s.current().isComputer || last.computerMoving) {
    return std::string("it is not your turn");
  }
  // The stamp holds the game and the turn count. A request made in turn 12 that arrives in turn 14
  // is refused even when the same seat is on move again.
  if (turnStamp(s) != request.turn) return std::string("that turn is over");
  if (questionWaits) return std::string("a question waits for its answer");
  const AvailableCommands offered = availableCommands(s, last.placed);
  // Seat, stamp and kind are all that is filled in for most kinds; the guest's slot, square,
  // company and count are not read here.
  Request r;
  r.seat = seat;
  r.givenIn = request.turn;
  bool allowed = false;
  switch (request.kind) {
    case GuestRequestKind::Place:
      r.kind = RequestKind::PlaceFromList;
      allowed = offered.placeChit;
      break;
    case GuestRequestKind::Discard:
      r.kind = RequestKind::Discard;
      allowed = offered.discardChit;
      break;
    case GuestRequestKind::Trade:
      // Buy/Sell from no square of the board: no company chosen first.
      r.kind = RequestKind::DoubleClick;
      r.target.inHand = false;
      r.target.letter = 'A';
      r.target.number = 27;
      allowed = offered.buySellShares;
      break;
    case GuestRequestKind::SellAll:
      r.kind = RequestKind::SellAll;
      allowed = offered.sellAllShares;
      break;
    case GuestRequestKind::EndTurn:
      r.kind = RequestKind::EndTurn;
      allowed = offered.endTurn;
      break;
    case GuestRequestKind::Undo:
      r.kind = RequestKind::Undo;
      // Undo and Redo are judged by the snapshot's own flags, not by the commands offered for the
      // state.
      allowed = last.canUndo;
      break;
    case GuestRequestKind::Redo:
      r.kind = RequestKind::Redo;
      allowed = last.canRedo;
      break;
  }
  if (!allowed) return std::string("that is not offered now");
  return r;
}

std::variant<Answer, std::string> checkGuestAnswer(const QuestionPayload& asked,
                                                   const Json& given) {
  if (const auto* company = std::get_if<AskCompany>(&asked)) {
    const auto it = given.find("company");
    std::int64_t chosen = 0;
    if (it != given.end() && it->is_number_integer()) {
      // Read at full width: a number that wraps to 1..8 in an int is no company.
      chosen = it->is_number_unsigned() && it->get<std::uint64_t>() > companyCount
                   ? 0
                   : it->get<std::int64_t>();
    }
    // The range is tested before the index is used, so companies is never read outside 1 to
    // companyCount.
    if (chosen < 1 || chosen > companyCount || company->companies[chosen].open()) {
      return std::string("answer with a closed company: {\"company\": 1..8}");
    }
    return Answer(static_cast<int>(chosen));
  }
  if (std::holds_alternative<AskShareOption>(asked)) {
    const auto it = given.find("option");
    const std::optional<ShareOption> option =
        it == given.end() ? std::nullopt : shareOptionNamed(*it);
    if (!option) return std::string("answer with {\"option\": \"sell\", \"trade\" or \"keep\"}");
    return Answer(*option);
  }
  // Every other question is taken as a yes or no. Only a JSON true or false will do: 1 or "yes" is
  // refused.
  const auto it = given.find("yes");
  if (it == given.end() || !it->is_boolean()) {
    return std::string("answer with {\"yes\": true or false}");
  }
  return Answer(it->get<bool>());
}

}  // namespace ardovance::server
