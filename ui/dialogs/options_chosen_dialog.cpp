/*
 * Lists the options in two blocks of four label and value pairs, then replies when closed. A table
 * of items drives it all: one loop makes the labels, places them in the grid and collects the
 * spoken text for the OK button. The values are turned into text while the table is built, so the
 * dialog does not need the options afterwards.
 */
#include "ui/dialogs/options_chosen_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/info_text.h"

namespace ardovance::ui {

OptionsChosenDialog::OptionsChosenDialog(const GameOptions& options, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Options Chosen"));
  const auto yesNo = [](bool on) { return on ? tr("YES") : tr("NO"); };

  // Two columns of label and value, as the options are grouped: sizes and
  // money on the left, rules on the right. Whether the share limit is
  // switched on is not shown, only the number stored.
  struct Item {
    // Kept untranslated, as QT_TR_NOOP only marks the text; tr() translates it when the label is
    // made.
    const char* label;
    const char* name;
    QString value;
  };
  // The first index is the block, left then right, and the second the row. A share limit of 0 or
  // less reads NONE.
  const Item items[2][4] = {
      {{QT_TR_NOOP("Number of Chits:"), "chitsPerHand", countLabel(options.chitsPerHand)},
       {QT_TR_NOOP("Columns:"), "columns", countLabel(options.columnCount)},
       {QT_TR_NOOP("Rows:"), "rows", countLabel(options.rowCount)},
       {QT_TR_NOOP("Starting Cash:"), "startingCash", countLabel(options.startingCash)}},
      {{QT_TR_NOOP("Share Limit:"), "shareLimit",
        options.shareLimit > 0 ? countLabel(options.shareLimit) : tr("NONE")},
       {QT_TR_NOOP("Pay Dividends:"), "payDividends", yesNo(options.payDividends)},
       {QT_TR_NOOP("Hide Chits on Play:"), "hideChitsOnPlay", yesNo(options.hideChitsOnPlay)},
       {QT_TR_NOOP("Blanks:"), "blanks", yesNo(options.blanksOn)}},
  };

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  // Column 2 stays empty as the gap between the blocks: the left one uses columns 0 and 1, the
  // right one 3 and 4, which is what `half * 3` gives.
  grid->setColumnMinimumWidth(2, 24);
  // Room for seven digits, so short values such as YES do not make a value column narrower than
  // that.
  const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
  QStringList spoken;
  for (int half = 0; half < 2; ++half) {
    for (int row = 0; row < 4; ++row) {
      const Item& item = items[half][row];
      auto* label = new QLabel(tr(item.label), this);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* value = new QLabel(item.value, this);
      value->setObjectName(QLatin1String(item.name));
      value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      value->setMinimumWidth(valueWidth);
      grid->addWidget(label, row, half * 3);
      grid->addWidget(value, row, half * 3 + 1);
      // The label already ends in its colon, so 9 rows are spoken as "Rows: 9".
      spoken << tr("%1 %2").arg(label->text(), item.value);
    }
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  ok->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 14);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
  // A screen reader, starting on OK, hears every option with its value.
  ok->setAccessibleDescription(spoken.join(tr(". ")));
  ok->setFocus();
}

// The result is not looked at, since there is nothing to choose: any way of closing sends the same
// reply.
void openOptionsChosenDialog(QWidget* parent, const GameOptions& options, Reply<> reply) {
  openModal(new OptionsChosenDialog(options, parent),
            [reply = std::move(reply)](OptionsChosenDialog&, int) { sendReply(reply); });
}

}  // namespace ardovance::ui
