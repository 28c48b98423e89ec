// A guest's request and answer checked against the game as the table last
// saw it. No Qt here, so that the fuzzer runs the same checks the server does.
#pragma once

#include <string>
#include <variant>

#include "protocol.h"
#include "session/question.h"
#include "session/request.h"
#include "session/session_view.h"

namespace ardovance::server {

// The session's request for the guest at `seat`, or why it is refused.
// `questionWaits`: a question of the table waits for its answer.
std::variant<Request, std::string> checkGuestRequest(const Snapshot& last, int seat,
                                                     const GuestRequest& request,
                                                     bool questionWaits);

// The answer to the question asked, or why the guest's is refused.
std::variant<Answer, std::string> checkGuestAnswer(const QuestionPayload& asked, const Json& given);

}  // namespace ardovance::server
