// Share and monetary holdings by player: every player's cash and wealth, and
// each player's shares of one company chosen from a list, with their value.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "engine/game_state.h"
#include "ui/dialogs/open_modal.h"

class QLabel;
class QListWidget;

namespace ardovance::ui {

class ShareStatsDialog : public QDialog {
  Q_OBJECT

 public:
  // Takes copies of what it shows; the game is never changed.
  explicit ShareStatsDialog(const GameState& state, QWidget* parent = nullptr);

  // The company whose holdings are shown, 1..8.
  int displayedCompany() const { return m_company; }

 private:
  void showCompany(int company);

  std::int32_t m_playerCount = 0;
  std::array<std::array<std::int32_t, companyCount + 1>, maxPlayers + 1> m_shares{};
  std::array<double, companyCount + 1> m_prices{};
  // What a screen reader hears of each player beside the company's figures.
  std::array<QString, maxPlayers + 1> m_names;
  std::array<QString, maxPlayers + 1> m_cash;
  std::array<QString, maxPlayers + 1> m_wealth;
  int m_company = 1;

  QListWidget* m_list = nullptr;
  std::array<QLabel*, maxPlayers + 1> m_sharesLabels{};
  std::array<QLabel*, maxPlayers + 1> m_valueLabels{};
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// when it is closed.
void openShareStatsDialog(QWidget* parent, const GameState& state, Reply<> reply);

}  // namespace ardovance::ui
