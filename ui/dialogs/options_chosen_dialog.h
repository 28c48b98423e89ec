// The options of the game in progress, shown and never changed.
#pragma once

#include <QDialog>

#include "engine/game_state.h"

namespace ardovance::ui {

class OptionsChosenDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsChosenDialog(const GameOptions& options, QWidget* parent = nullptr);
};

}  // namespace ardovance::ui
