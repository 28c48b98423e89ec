// Who received which bonus in a merger: one row per player index, blank for
// a player without a bonus, shown until OK.
#pragma once

#include <QDialog>

#include "engine/engine_hooks.h"
#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

class MergerStatisticsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MergerStatisticsDialog(const MergerReport& report, QWidget* parent = nullptr);
};

// Opens the table modal to `parent`'s window and returns at once; `reply`
// when it is closed.
void openMergerStatisticsDialog(QWidget* parent, const MergerReport& report, Reply<> reply);

}  // namespace ardovance::ui
