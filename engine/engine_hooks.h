// The only way the rules reach the outside: redraws, the two posted turn
// messages, PumpMessages, and the modal questions a human answers (those
// alone are EngineQuestions). The window implements this interface;
// NullHooks does nothing. (A scripted double that answers from queues lives
// in scripted/, for tests and the command line.)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game_state.h"

namespace ardovance {

enum class MessageIcon : std::uint8_t { None, Warning, Information, Question, Error };
enum class MessageButtons : std::uint8_t { Ok, YesNo };
enum class ChitChooserMode : std::uint8_t { Discard, Play };
enum class FileDialogMode : std::uint8_t { Open, Save };
enum class PostedMessage : std::uint8_t { EndTurn, ComputerTurn };

// The turn a person's work was given in: the game and the turns played
// before it. The work is dropped once that turn is over.
struct TurnStamp {
  std::uint32_t gameSerial = 0;
  std::int32_t turnsPlayed = 0;

  bool operator==(const TurnStamp&) const = default;
};

// A turn message carries the serial of the game that posted it, so that one
// left in the queue by an ended, replaced or reloaded game is dropped. A
// person's End Turn also carries the turn it was given in; the engine's own
// messages carry none.
struct Posted {
  PostedMessage message = PostedMessage::EndTurn;
  std::uint32_t gameSerial = 0;
  std::optional<TurnStamp> givenIn;

  bool operator==(const Posted&) const = default;
};

// What the merger statistics dialog shows: row i is player i.
struct MergerReport {
  struct Row {
    std::int32_t shares = 0;
    double bonus = 0.0;
    std::string name;
  };
  std::string firstCompanyName;   // the defunct company
  std::string secondCompanyName;  // the survivor
  std::int32_t playerCount = 0;
  std::array<Row, maxPlayers + 1> rows{};
};

// One company's limits for a trade by the current player.
struct TradeQuote {
  std::int32_t held = 0;
  std::int32_t maxBuy = 0;
  bool open = false;
};
using TradeQuotes = std::array<TradeQuote, companyCount + 1>;

// The trade dialog's answer: count > 0 buys, < 0 sells, 0 is no trade.
struct TradeRequest {
  int company = 0;
  std::int32_t count = 0;
};

struct GameOverLine {
  std::string name;
  int rank = 0;
  std::string wealthText;  // width 7, two decimals
};

// The modal questions to a human and the results shown to one. The window
// answers them with dialogs, the tests and the command line from a script.
class EngineQuestions {
 public:
  virtual ~EngineQuestions() = default;

  virtual int chooseCompany(const Companies& companies) = 0;
  virtual ShareOption shareOption(const std::string& playerName, int defunct, int survivor) = 0;
  virtual void mergerStatistics(const MergerReport& report) = 0;
  virtual TradeRequest trade(const TradeQuotes& quotes, int initialCompany) = 0;
  virtual int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) = 0;
  virtual void gameOver(const std::vector<GameOverLine>& lines) = 0;
  // Returns whether Yes was chosen (always true for an OK box).
  virtual bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) = 0;
  virtual void beep() = 0;
  virtual std::optional<std::string> chooseFile(FileDialogMode mode,
                                                const std::string& pattern) = 0;
};

class EngineHooks : public EngineQuestions {
 public:
  // Redraws: each does nothing visible while no window exists.
  virtual void drawSquare(int column, int row) = 0;
  virtual void updateMenus(bool placed) = 0;
  virtual void recalcLayout() = 0;  // and repaint the whole window
  virtual void repaintHandArea() = 0;
  virtual void redrawHandChit(int slot) = 0;
  virtual void drawPlayerPanel() = 0;
  virtual void repaintCompanyPanel() = 0;
  virtual void refreshGraph() = 0;
  virtual void setViewHideText(bool chitsHidden) = 0;

  // Posted turn messages and pumping. `post` queues a message to run after
  // the current engine call has returned; the engine fills in its serial.
  // `pumpMessages` runs queued window messages; it is called only between
  // the steps of a computer turn, never while a trial code is on the board.
  virtual void post(Posted posted) = 0;
  virtual void pumpMessages() = 0;
};

// Does nothing; every question gets its "cancelled" answer (an OK box its
// only answer).
class NullHooks : public EngineHooks {
 public:
  void drawSquare(int, int) override {}
  void updateMenus(bool) override {}
  void recalcLayout() override {}
  void repaintHandArea() override {}
  void redrawHandChit(int) override {}
  void drawPlayerPanel() override {}
  void repaintCompanyPanel() override {}
  void refreshGraph() override {}
  void setViewHideText(bool) override {}
  void post(Posted) override {}
  void pumpMessages() override {}
  int chooseCompany(const Companies&) override { return 0; }
  ShareOption shareOption(const std::string&, int, int) override { return ShareOption::Keep; }
  void mergerStatistics(const MergerReport&) override {}
  TradeRequest trade(const TradeQuotes&, int) override { return {}; }
  int chooseChit(int, const Hand&, ChitChooserMode) override { return 0; }
  void gameOver(const std::vector<GameOverLine>&) override {}
  bool messageBox(const std::string&, const std::string&, MessageIcon,
                  MessageButtons buttons) override {
    return buttons == MessageButtons::Ok;
  }
  void beep() override {}
  std::optional<std::string> chooseFile(FileDialogMode, const std::string&) override {
    return std::nullopt;
  }
};

}  // namespace ardovance
