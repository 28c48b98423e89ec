// The options of the game in progress, shown and never changed.
#pragma once

#include <QDialog>

#include "engine/game_state.h"
#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

class OptionsChosenDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsChosenDialog(const GameOptions& options, QWidget* parent = nullptr);
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// when it is closed.
void openOptionsChosenDialog(QWidget* parent, const GameOptions& options, Reply<> reply);

}  // namespace ardovance::ui
