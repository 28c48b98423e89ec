// The dialog seam for window tests: the engine's questions are answered as
// the scripted hooks answer them (from a queue, or the cancelled answer when
// it is empty) and every message box is recorded, so no test ever waits for
// a person; the window's own questions have queues of their own here.
// `onMessage` runs while a box is "open", e.g. to spin the event loop as a
// real modal box would.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "scripted/scripted_hooks.h"
#include "ui/dialog_service.h"

namespace ardovance::ui::testing {

class ScriptedDialogs : public ScriptedAnswers<AnsweringDialogService> {
 public:
  std::deque<std::optional<Roster>> newGameAnswers;       // nothing: cancelled
  std::deque<std::optional<GameOptions>> optionsAnswers;  // nothing: cancelled

  std::vector<Hand> chooserHands;  // the hand each chit chooser showed
  std::vector<int> tradeInitialCompanies;
  std::vector<QString> aboutVersions;

  TradeRequest trade(const TradeQuotes& quotes, int initialCompany) override {
    tradeInitialCompanies.push_back(initialCompany);
    return ScriptedAnswers::trade(quotes, initialCompany);
  }
  int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) override {
    chooserHands.push_back(hand);
    return ScriptedAnswers::chooseChit(chitsPerHand, hand, mode);
  }
  std::optional<std::string> blankSquare(const GameState&) override { return std::nullopt; }
  bool newGame(Roster& roster) override {
    const std::optional<Roster> answer = take(newGameAnswers);
    if (answer) roster = *answer;
    return answer.has_value();
  }
  bool options(GameOptions& options) override {
    const std::optional<GameOptions> answer = take(optionsAnswers);
    if (answer) options = *answer;
    return answer.has_value();
  }
  void about(const QString& version) override { aboutVersions.push_back(version); }

 private:
  template <class T>
  static std::optional<T> take(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};

}  // namespace ardovance::ui::testing
