// The engine hooks of the window, a thin layer: a redraw becomes update() of
// exactly the rectangle it changes, a posted turn message goes to the turn
// driver, a question goes to the dialog service, and the pump repaints
// without delivering input or running queued turns.
#pragma once

#include <optional>
#include <string>

#include "engine/engine_hooks.h"

namespace ardovance::ui {

class MainWindow;

class WindowHooks : public EngineHooks {
 public:
  explicit WindowHooks(MainWindow& window) : m_window(window) {}

  void drawSquare(int column, int row) override;
  void updateMenus(bool placed) override;
  void recalcLayout() override;
  void repaintHandArea() override;
  void redrawHandChit(int slot) override;
  void drawPlayerPanel() override;
  void repaintCompanyPanel() override;
  void refreshGraph() override;
  void setViewHideText(bool chitsHidden) override;

  void post(Posted posted) override;
  void pumpMessages() override;

  int chooseCompany(const Companies& companies) override;
  ShareOption shareOption(const std::string& playerName, int defunct, int survivor) override;
  void mergerStatistics(const MergerReport& report) override;
  TradeRequest trade(const TradeQuotes& quotes, int initialCompany) override;
  int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) override;
  void gameOver(const std::vector<GameOverLine>& lines) override;
  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override;
  void beep() override;
  std::optional<std::string> chooseFile(FileDialogMode mode, const std::string& pattern) override;

  // The answers of a move the window makes for the player (a played hint):
  // each question it covers is answered so once, without a dialog.
  struct GivenAnswers {
    std::optional<int> company;  // the company founded
    std::string player;          // whose share option is given
    std::optional<ShareOption> shareOption;
    std::optional<int> chit;  // the chit discarded
    std::optional<TradeRequest> trade;
  };
  GivenAnswers given;

 private:
  MainWindow& m_window;
};

}  // namespace ardovance::ui
