/*
 * Turns a merger report into two company names above a table of bonuses, and replies when the
 * dialog closes. One pass over the rows fills the labels and also gathers the spoken lines, which
 * end up as the description of the OK button because the focus starts there. The report is read
 * during construction only; the labels hold text of their own.
 */
#include "ui/dialogs/merger_statistics_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/messages.h"
#include "engine/money.h"
#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

// Makes a label owned by `parent`, vertically centred whatever horizontal alignment is asked for.
QLabel* text(const QString& name, const QString& content, Qt::Alignment alignment,
             QWidget* parent) {
  auto* label = new QLabel(content, parent);
  label->setObjectName(name);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

}  // namespace

MergerStatisticsDialog::MergerStatisticsDialog(const MergerReport& report, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Merger Statistics"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text(QStringLiteral("defunctCompany"),
                         QString::fromStdString(report.firstCompanyName), Qt::AlignHCenter, this));
  layout->addWidget(text(QString(), tr("has become a subsidiary of"), Qt::AlignHCenter, this));
  layout->addWidget(text(QStringLiteral("survivingCompany"),
                         QString::fromStdString(report.secondCompanyName), Qt::AlignHCenter, this));

  auto* table = new QGridLayout;
  table->addWidget(text(QStringLiteral("nameHeading"), tr("Player Name"), Qt::AlignRight, this), 0,
                   0);
  table->addWidget(text(QStringLiteral("sharesHeading"), tr("Shares Held"), Qt::AlignHCenter, this),
                   0, 1);
  table->addWidget(
      text(QStringLiteral("bonusHeading"), tr("Bonus Awarded"), Qt::AlignHCenter, this), 0, 2);
  // Rows not shown still get their three labels, filled with this blank, so the table has
  // maxPlayers rows in any merger.
  const QString blank = QStringLiteral(" ");
  QStringList spoken{tr("%1 has become a subsidiary of %2")
                         .arg(QString::fromStdString(report.firstCompanyName),
                              QString::fromStdString(report.secondCompanyName))};
  // Players count from 1 and grid row 0 holds the headings, so `i` serves as both the report's
  // index and the grid row.
  for (int i = 1; i <= maxPlayers; ++i) {
    const MergerReport::Row& row = report.rows[i];
    // A player who held shares but got no bonus is blank in all three columns, the share count
    // included.
    const bool shown = i <= report.playerCount && row.bonus != 0.0;
    const QString number = QString::number(i);
    table->addWidget(text(QStringLiteral("name") + number,
                          shown ? QString::fromStdString(row.name) : blank, Qt::AlignRight, this),
                     i, 0);
    table->addWidget(text(QStringLiteral("shares") + number,
                          shown ? countShown(static_cast<std::uint32_t>(row.shares)) : blank,
                          Qt::AlignHCenter, this),
                     i, 1);
    table->addWidget(
        text(QStringLiteral("bonus") + number, shown ? moneyShown(row.bonus, priceWidth) : blank,
             Qt::AlignHCenter, this),
        i, 2);
    if (shown) {
      // The three texts go into one arg() call, which fills the places in a single pass: a
      // player's name containing "%2" is left as typed.
      spoken << tr("%1, %2, bonus %3")
                    .arg(QString::fromStdString(row.name),
                         QString::fromStdString(countText(EngineMessage::shares, row.shares)),
                         moneyShown(row.bonus));
    }
  }
  layout->addLayout(table);

  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok);
  // A screen reader, starting on OK, hears the merger and every line.
  ok->setAccessibleDescription(spoken.join(tr(". ")));
  ok->setFocus();
}

// The result is ignored, so OK, Escape and the close button all lead to the same reply.
void openMergerStatisticsDialog(QWidget* parent, const MergerReport& report, Reply<> reply) {
  openModal(new MergerStatisticsDialog(report, parent),
            [reply = std::move(reply)](MergerStatisticsDialog&, int) { sendReply(reply); });
}

}  // namespace ardovance::ui
