// The dialog seam for window tests: every question is answered from a queue
// (or its cancelled value when the queue is empty) and every message box is
// recorded, so no test ever waits for a person. `onMessage` runs while a box
// is "open", e.g. to spin the event loop as a real modal box would.
#pragma once

#include <QCoreApplication>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "scripted/scripted_hooks.h"
#include "ui/dialog_service.h"

namespace ardovance::ui::testing {

class ScriptedDialogs : public DialogService {
 public:
  // Recorded as the engine's scripted hooks record them.
  using Message = ScriptedHooks::Message;

  std::deque<bool> yesNoAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<std::optional<Roster>> newGameAnswers;       // nothing: cancelled
  std::deque<std::optional<GameOptions>> optionsAnswers;  // nothing: cancelled
  std::deque<int> chitAnswers;
  std::deque<TradeRequest> tradeAnswers;

  std::vector<Message> messages;
  std::vector<Hand> chooserHands;  // the hand each chit chooser showed
  std::vector<int> tradeInitialCompanies;
  std::vector<QString> aboutVersions;
  int beeps = 0;
  std::function<void(const Message&)> onMessage;

  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override {
    messages.push_back({text, caption, icon, buttons});
    if (onMessage) onMessage(messages.back());
    if (buttons == MessageButtons::Ok) return true;
    if (yesNoAnswers.empty()) return false;
    const bool yes = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return yes;
  }
  int chooseCompany(const Companies&) override { return 0; }
  ShareOption shareOption(const std::string&, int, int) override { return ShareOption::Keep; }
  void mergerStatistics(const MergerReport&) override {}
  TradeRequest trade(const TradeQuotes&, int initialCompany) override {
    tradeInitialCompanies.push_back(initialCompany);
    if (tradeAnswers.empty()) return {};
    const TradeRequest answer = tradeAnswers.front();
    tradeAnswers.pop_front();
    return answer;
  }
  int chooseChit(int, const Hand& hand, ChitChooserMode) override {
    chooserHands.push_back(hand);
    if (chitAnswers.empty()) return 0;
    const int answer = chitAnswers.front();
    chitAnswers.pop_front();
    return answer;
  }
  void gameOver(const std::vector<GameOverLine>&) override {}
  std::optional<std::string> chooseFile(FileDialogMode, const std::string&) override {
    if (fileAnswers.empty()) return std::nullopt;
    const std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  void beep() override { ++beeps; }
  std::optional<std::string> blankSquare(const GameState&) override { return std::nullopt; }
  bool newGame(Roster& roster) override {
    if (newGameAnswers.empty() || !newGameAnswers.front()) {
      if (!newGameAnswers.empty()) newGameAnswers.pop_front();
      return false;
    }
    roster = *newGameAnswers.front();
    newGameAnswers.pop_front();
    return true;
  }
  bool options(GameOptions& options) override {
    if (optionsAnswers.empty()) return false;
    const std::optional<GameOptions> answer = optionsAnswers.front();
    optionsAnswers.pop_front();
    if (answer) options = *answer;
    return answer.has_value();
  }
  void about(const QString& version) override { aboutVersions.push_back(version); }

  bool shown(const std::string& text) const {
    for (const Message& message : messages) {
      if (message.text == text) return true;
    }
    return false;
  }
};

}  // namespace ardovance::ui::testing
