#include "scripted_hooks.h"

#include <algorithm>

namespace ardovance {

void ScriptedHooks::pumpMessages() {
  if (onPump) onPump();
}

int ScriptedHooks::chooseCompany(const Companies&) {
  if (companyAnswers.empty()) {
    unanswered.push_back("Choose Company");
    return 0;
  }
  const int answer = companyAnswers.front();
  companyAnswers.pop_front();
  return answer;
}

ShareOption ScriptedHooks::shareOption(const std::string&, int, int) {
  if (shareOptionAnswers.empty()) {
    unanswered.push_back("Share Options");
    return ShareOption::Keep;
  }
  const ShareOption answer = shareOptionAnswers.front();
  shareOptionAnswers.pop_front();
  return answer;
}

void ScriptedHooks::mergerStatistics(const MergerReport& report) {
  MergerRecord record{report.firstCompanyName, report.secondCompanyName, {}, {}};
  for (int p = 1; p <= report.playerCount; ++p) {
    record.rows.emplace_back(report.rows[p].shares, report.rows[p].bonus);
    record.names.push_back(report.rows[p].name);
  }
  mergers.push_back(std::move(record));
}

TradeRequest ScriptedHooks::trade(const TradeQuotes&, int) {
  if (tradeAnswers.empty()) {
    unanswered.push_back("Buy/Sell Shares");
    return {};
  }
  const TradeRequest answer = tradeAnswers.front();
  tradeAnswers.pop_front();
  return answer;
}

int ScriptedHooks::chooseChit(int, const Hand&, ChitChooserMode) {
  if (chitAnswers.empty()) {
    unanswered.push_back("Choose Chit");
    return 0;
  }
  const int answer = chitAnswers.front();
  chitAnswers.pop_front();
  return answer;
}

bool ScriptedHooks::messageBox(const std::string& text, const std::string& caption,
                               MessageIcon icon, MessageButtons buttons) {
  messages.push_back({text, caption, icon, buttons});
  if (onMessage) onMessage(messages.back());
  if (buttons == MessageButtons::Ok) return true;
  if (yesNoAnswers.empty()) {
    unanswered.push_back(caption);
    return false;
  }
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedHooks::chooseFile(FileDialogMode, const std::string&) {
  if (fileAnswers.empty()) {
    unanswered.push_back("File");
    return std::nullopt;
  }
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

bool ScriptedHooks::shown(const std::string& text) const {
  return std::any_of(messages.begin(), messages.end(),
                     [&](const Message& m) { return m.text == text; });
}

std::vector<PostedMessage> ScriptedHooks::postedMessages() const {
  std::vector<PostedMessage> kinds;
  for (const Posted& p : posted) kinds.push_back(p.message);
  return kinds;
}

}  // namespace ardovance
