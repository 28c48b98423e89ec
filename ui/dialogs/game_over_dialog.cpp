/*
 * Shows the final standings as a table with one row per player, and an optional reason for the
 * end. The constructor builds everything from the given lines, in the order given, without sorting
 * them. While filling the table it also gathers the same lines as a sentence for screen readers,
 * which becomes the description of the OK button that takes the focus at the end.
 */
#include "ui/dialogs/game_over_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/info_text.h"

namespace ardovance::ui {

namespace {

// Player i's statics are named by their column and i: "name1", "rank1" and
// "wealth1" for the first.
QLabel* makeStatic(QWidget* parent, const QString& name, Qt::Alignment alignment,
                   const QString& text) {
  // Vertical centring is added here, so callers pass only the horizontal side.
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

}  // namespace

GameOverDialog::GameOverDialog(const std::vector<GameOverLine>& lines, QWidget* parent,
                               const QString& reason)
    : QDialog(parent) {
  setWindowTitle(tr("Game Over"));

  auto* over = new QLabel(tr("The game is over.  The end of game conditions have been met."), this);
  over->setWordWrap(true);
  auto* follows = new QLabel(tr("The Game End statistics are as follows:"), this);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->addWidget(new QLabel(tr("Name"), this), 0, 0, Qt::AlignRight);
  grid->addWidget(new QLabel(tr("Rank"), this), 0, 1, Qt::AlignHCenter);
  grid->addWidget(new QLabel(tr("Wealth"), this), 0, 2, Qt::AlignRight);
  // Minimum widths in the dialog's own font keep the name and wealth columns from shrinking around
  // short or empty texts; longer texts can still widen them.
  const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM"));
  const int wealthWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000.00"));
  QStringList spoken;
  // Every player number up to maxPlayers gets its three labels, so their object names exist
  // whatever the number of lines. With three lines, rows 4 and up have empty texts. Lines beyond
  // maxPlayers would not be shown.
  for (int i = 1; i <= maxPlayers; ++i) {
    const bool shown = static_cast<std::size_t>(i) <= lines.size();
    // Players count from 1 and the vector from 0. The same i serves as the grid row, because row 0
    // holds the headings. The pointer is null for an unused row, so each use of it depends on
    // `shown`.
    const GameOverLine* line = shown ? &lines[i - 1] : nullptr;
    const QString row = QString::number(i);
    QLabel* name = makeStatic(this, QStringLiteral("name") + row, Qt::AlignRight,
                              shown ? QString::fromStdString(line->name) : QString());
    QLabel* rank = makeStatic(this, QStringLiteral("rank") + row, Qt::AlignHCenter,
                              shown ? countLabel(line->rank) : QString());
    QLabel* wealth = makeStatic(this, QStringLiteral("wealth") + row, Qt::AlignRight,
                                shown ? QString::fromStdString(line->wealthText) : QString());
    name->setMinimumWidth(nameWidth);
    wealth->setMinimumWidth(wealthWidth);
    grid->addWidget(name, i, 0);
    grid->addWidget(rank, i, 1);
    grid->addWidget(wealth, i, 2);
    if (shown) {
      // Rank 1, name "Red" and wealth text "  4200.00" give "1, Red, wealth 4200.00". Blanks
      // around the wealth are trimmed only here; the label keeps the text as it came. Name and
      // wealth share one arg() call, so a "%3" in a name stays as it is.
      spoken << tr("%1, %2, wealth %3")
                    .arg(line->rank)
                    .arg(QString::fromStdString(line->name),
                         QString::fromStdString(line->wealthText).trimmed());
    }
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  ok->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 9);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(over);
  // An empty reason adds no label at all, so it leaves no gap; otherwise it stands between the
  // opening sentence and the line that introduces the table.
  if (!reason.isEmpty()) {
    auto* why = new QLabel(reason, this);
    why->setObjectName(QStringLiteral("reasonLabel"));
    why->setWordWrap(true);
    layout->addWidget(why);
  }
  layout->addSpacing(4);
  layout->addWidget(follows);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
  // A screen reader, starting on OK, hears every line in reading order.
  ok->setAccessibleDescription(spoken.join(tr(". ")));
  ok->setFocus();
}

void openGameOverDialog(QWidget* parent, const std::vector<GameOverLine>& lines,
                        const QString& reason, Reply<> reply) {
  // The result code is ignored: OK and closing the window another way both just send the reply.
  openModal(new GameOverDialog(lines, parent, reason),
            [reply = std::move(reply)](GameOverDialog&, int) { sendReply(reply); });
}

}  // namespace ardovance::ui
