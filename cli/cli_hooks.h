// The command line's answer to the engine hooks: every message box, merger
// statistics and game-over result is printed at once (or only kept, for
// JSON and for games played in bulk), questions are answered from queues
// that the actions fill, and the trade dialog is stood in for by a queued
// trade that meets the dialog's own check of the count.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scripted/scripted_hooks.h"

namespace ardovance::cli {

class CliHooks : public ScriptedHooks {
 public:
  // With `out` null nothing is printed; everything is still recorded.
  explicit CliHooks(std::ostream* out);

  void mergerStatistics(const MergerReport& report) override;
  void gameOver(const std::vector<GameOverLine>& lines) override;
  // What the script types into the trade dialog; the count may be out of
  // range (even negative), which the dialog then refuses.
  struct ScriptedTrade {
    int company = 0;
    bool buying = true;
    std::int32_t count = 0;
  };
  std::optional<ScriptedTrade> nextTrade;

  // Answers the trade dialog from `nextTrade`: a closed company or a count
  // the dialog would refuse cancels the trade and sets `tradeRefused`.
  TradeRequest trade(const TradeQuotes& quotes, int initialCompany) override;
  // The Choose Company dialog lists closed companies only; a queued answer
  // naming an open one is a mistake in the script, reported in `answerRefusal`.
  int chooseCompany(const Companies& companies) override;

  // The Expert's advice asked for with the hint action, printed as it is given.
  std::vector<std::string> hints;
  void hint(const std::string& text);

  bool tradeRefused = false;
  // Why an answer could not be given, when no message box says so.
  std::string answerRefusal;

 private:
  std::ostream* m_out;
};

// `message: CAPTION: TEXT`, with a carriage return or line feed in the text
// written as the two characters \r or \n so that one box stays one line.
std::string messageLine(const ScriptedHooks::Message& message);

// The dialogs as they would show: rows of players with no bonus are left out
// of the merger statistics; the game-over rows are in player order.
std::vector<std::string> mergerStatisticsLines(const ScriptedHooks::MergerRecord& record);
std::vector<std::string> gameOverLines(const std::vector<GameOverLine>& lines);

}  // namespace ardovance::cli
