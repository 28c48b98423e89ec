// A stand-in for the window, for the tests and the command-line tool: it
// answers the engine's questions from queues and records every result,
// message box and posted message.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"

namespace ardovance {

// Answers questions from queues and records every result, message box and
// posted message. A question asked with an empty queue gets the cancelled
// answer and its name is recorded in `unanswered`, so a driver can report it.
class ScriptedHooks : public NullHooks {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
  };
  struct MergerRecord {
    std::string defunct;
    std::string survivor;
    std::vector<std::pair<std::int32_t, double>> rows;  // shares, bonus per player
    std::vector<std::string> names;
  };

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
  std::deque<Posted> posted;
  int beeps = 0;

  // Called on every PumpMessages, e.g. to end the game from a test.
  std::function<void()> onPump;
  // Called as each message box is shown, e.g. to print it at once.
  std::function<void(const Message&)> onMessage;

  void post(Posted message) override { posted.push_back(message); }
  void pumpMessages() override;
  int chooseCompany(const Companies& companies) override;
  ShareOption shareOption(const std::string& playerName, int defunct, int survivor) override;
  void mergerStatistics(const MergerReport& report) override;
  TradeRequest trade(const TradeQuotes& quotes, int initialCompany) override;
  int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) override;
  void gameOver(const std::vector<GameOverLine>& lines) override { gameOvers.push_back(lines); }
  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override;
  void beep() override { ++beeps; }
  std::optional<std::string> chooseFile(FileDialogMode mode, const std::string& pattern) override;

  bool shown(const std::string& text) const;
  const Message* lastMessage() const { return messages.empty() ? nullptr : &messages.back(); }
  // The kinds of the queued messages, front first.
  std::vector<PostedMessage> postedMessages() const;
};

}  // namespace ardovance
