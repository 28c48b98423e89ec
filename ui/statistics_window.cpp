#include "ui/statistics_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

QTableWidget* tallyTable(const QString& first, QWidget* parent) {
  auto* table = new QTableWidget(0, 4, parent);
  table->setHorizontalHeaderLabels({first, StatisticsWindow::tr("Played"),
                                    StatisticsWindow::tr("Won"),
                                    StatisticsWindow::tr("Best Wealth")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void fill(QTableWidget* table, const std::vector<Tally>& tallies) {
  table->setRowCount(static_cast<int>(tallies.size()));
  for (int row = 0; row < static_cast<int>(tallies.size()); ++row) {
    const Tally& t = tallies[static_cast<std::size_t>(row)];
    const QStringList cells{t.who, countShown(t.played), countShown(t.won),
                            moneyShown(t.bestWealth)};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (column > 0) item->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
      table->setItem(row, column, item);
    }
  }
}

}  // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QDialog(parent),
      m_summary(new QLabel(this)),
      m_byName(tallyTable(tr("Player"), this)),
      m_byKind(tallyTable(tr("Computer"), this)),
      m_clear(new QPushButton(tr("&Clear"), this)) {
  setObjectName(QStringLiteral("statistics"));
  setWindowTitle(tr("Statistics"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_summary);
  auto* names = new QLabel(tr("By &player:"), this);
  names->setBuddy(m_byName);
  layout->addWidget(names);
  layout->addWidget(m_byName);
  auto* kinds = new QLabel(tr("By &computer kind:"), this);
  kinds->setBuddy(m_byKind);
  layout->addWidget(kinds);
  layout->addWidget(m_byKind);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->addButton(m_clear, QDialogButtonBox::ResetRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  connect(m_clear, &QPushButton::clicked, this, [this] {
    if (onClear) onClear();
  });
}

void StatisticsWindow::showGames(const std::vector<RecordedGame>& games) {
  m_summary->setText(tr("Games played: %1").arg(games.size()));
  fill(m_byName, tallyByName(games));
  std::vector<Tally> kinds = tallyByComputerKind(games);
  // The record keeps the kinds' English names; the table shows them as the
  // standings do.
  for (Tally& kind : kinds) {
    kind.who = QCoreApplication::translate("ardovance::ui::StandingsDock", kind.who.toUtf8());
  }
  fill(m_byKind, kinds);
  m_clear->setEnabled(!games.empty());
}

}  // namespace ardovance::ui
