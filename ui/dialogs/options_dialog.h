// The Options dialog: hand size, board size, starting cash, the share limit
// and the three switches. Values are never refused: after OK each one out of
// range is pulled into range with its own message, in a fixed order.
#pragma once

#include <QDialog>
#include <optional>

#include "engine/game_state.h"
#include "ui/dialogs/dialog_message.h"

class QCheckBox;
class QLineEdit;

namespace ardovance::ui {

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsDialog(const GameOptions& options, QWidget* parent = nullptr);

  // The options as the boxes read now, before any correction. Options
  // without a control pass through unchanged.
  GameOptions typedOptions() const;

 private:
  GameOptions m_options;
  QLineEdit* m_chits;
  QLineEdit* m_columns;
  QLineEdit* m_rows;
  QLineEdit* m_cash;
  QCheckBox* m_shareLimitOn;
  QLineEdit* m_shareLimit;
  QCheckBox* m_blanks;
  QCheckBox* m_dividends;
  QCheckBox* m_hideChits;
};

// The corrections after OK, each with its message through `message`.
GameOptions correctedOptions(const GameOptions& typed, const MessageCallback& message);

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets nothing when cancelled, else the corrected options. Without a callback
// the corrections' messages are boxes over `parent`, one at a time, and the
// reply comes after the last.
void openOptionsDialog(QWidget* parent, const GameOptions& options, const MessageCallback& message,
                       Reply<std::optional<GameOptions>> reply);

}  // namespace ardovance::ui
