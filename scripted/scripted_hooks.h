// A stand-in for the window, for the tests and the command-line tool: it
// answers the engine's questions from queues and records every result,
// message box and posted message.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_hooks.h"
#include "session/turn_queue.h"

namespace ardovance {

struct ScriptedMessage {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

struct ScriptedMerger {
  std::string defunct;
  std::string survivor;
  std::vector<std::pair<std::int32_t, double>> rows;  // shares, bonus per player
  std::vector<std::string> names;
};

// The engine's questions answered from queues, every result and message box
// recorded, over any interface that asks them: the engine's hooks here, a
// window's dialog service in its tests. A question asked with an empty queue
// gets the cancelled answer and its name is recorded in `unanswered`, so a
// driver can report it.
template <class Questions>
class ScriptedAnswers : public Questions {
 public:
  using Message = ScriptedMessage;
  using MergerRecord = ScriptedMerger;

  std::deque<int> companyAnswers;
  std::deque<ShareOption> shareOptionAnswers;
  std::deque<TradeRequest> tradeAnswers;
  std::deque<int> chitAnswers;
  std::deque<bool> yesNoAnswers;
  std::deque<std::optional<std::string>> fileAnswers;

  std::vector<Message> messages;
  std::vector<MergerRecord> mergers;
  std::vector<std::vector<GameOverLine>> gameOvers;
  std::vector<std::string> unanswered;
  int beeps = 0;

  // Called as each message box is shown, e.g. to print it at once.
  std::function<void(const Message&)> onMessage;

  int chooseCompany(const Companies&) override { return next(companyAnswers, "Choose Company", 0); }
  ShareOption shareOption(const std::string&, int, int) override {
    return next(shareOptionAnswers, "Share Options", ShareOption::Keep);
  }
  void mergerStatistics(const MergerReport& report) override {
    MergerRecord record{report.firstCompanyName, report.secondCompanyName, {}, {}};
    for (int p = 1; p <= report.playerCount; ++p) {
      record.rows.emplace_back(report.rows[p].shares, report.rows[p].bonus);
      record.names.push_back(report.rows[p].name);
    }
    mergers.push_back(std::move(record));
  }
  TradeRequest trade(const TradeQuotes&, int) override {
    return next(tradeAnswers, "Buy/Sell Shares", TradeRequest{});
  }
  int chooseChit(int, const Hand&, ChitChooserMode) override {
    return next(chitAnswers, "Choose Chit", 0);
  }
  void gameOver(const std::vector<GameOverLine>& lines) override { gameOvers.push_back(lines); }
  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override {
    messages.push_back({text, caption, icon, buttons});
    if (onMessage) onMessage(messages.back());
    if (buttons == MessageButtons::Ok) return true;
    return next(yesNoAnswers, caption, false);
  }
  void beep() override { ++beeps; }
  std::optional<std::string> chooseFile(FileDialogMode, const std::string&) override {
    return next(fileAnswers, "File", std::optional<std::string>());
  }

  bool shown(const std::string& text) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const Message& m) { return m.text == text; });
  }
  const Message* lastMessage() const { return messages.empty() ? nullptr : &messages.back(); }

 private:
  template <class T>
  T next(std::deque<T>& answers, const std::string& question, T cancelled) {
    if (answers.empty()) {
      unanswered.push_back(question);
      return cancelled;
    }
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};

extern template class ScriptedAnswers<NullHooks>;

// The engine's hooks with scripted answers; posted turn messages wait in a
// turn queue for a driver to run.
class ScriptedHooks : public ScriptedAnswers<NullHooks> {
 public:
  TurnQueue posted;
  // Called on every PumpMessages, e.g. to end the game from a test.
  std::function<void()> onPump;

  void post(Posted message) override { posted.post(message); }
  void pumpMessages() override;

  // The kinds of the queued messages, front first.
  std::vector<PostedMessage> postedMessages() const;
};

}  // namespace ardovance
