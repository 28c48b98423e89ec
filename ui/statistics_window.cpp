#include "ui/statistics_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

// The rows of players shown before the table scrolls; the kinds, three at
// most, always show whole.
constexpr int shownNameRows = 10;
constexpr int kindRows = 3;

// The window's numbers, as every other part of the window writes them.
QString countText(qint64 count) { return countShown(count); }
QString moneyText(double money) { return moneyShown(money); }

QTableWidget* tallyTable(const QString& first, QWidget* parent) {
  auto* table = new QTableWidget(0, 4, parent);
  table->setHorizontalHeaderLabels({first, StatisticsWindow::tr("Played"),
                                    StatisticsWindow::tr("Won"),
                                    StatisticsWindow::tr("Best Wealth")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return table;
}

void fill(QTableWidget* table, const std::vector<Tally>& tallies) {
  table->setRowCount(static_cast<int>(tallies.size()));
  for (int row = 0; row < static_cast<int>(tallies.size()); ++row) {
    const Tally& t = tallies[static_cast<std::size_t>(row)];
    const QStringList cells{t.who, countText(t.played), countText(t.won), moneyText(t.bestWealth)};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (column > 0) item->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
      table->setItem(row, column, item);
    }
  }
}

// Tall enough for `rows` rows (one at least, so an empty table still looks
// like one), and a scroll bar's width more when there are more.
void fitTable(QTableWidget* table, int rows) {
  const int frame = 2 * table->frameWidth();
  const int shown = std::max(1, std::min(rows, table->rowCount()));
  const bool scrolls = table->rowCount() > rows;
  const int bar = scrolls ? table->verticalScrollBar()->sizeHint().width() : 0;
  table->setMinimumWidth(frame + table->horizontalHeader()->length() + bar);
  const int height = frame + table->horizontalHeader()->sizeHint().height() +
                     shown * table->verticalHeader()->defaultSectionSize();
  table->setMinimumHeight(height);
  table->setMaximumHeight(scrolls ? QWIDGETSIZE_MAX : height);
}

}  // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QDialog(parent),
      m_summary(new QLabel(this)),
      m_unrecorded(new QLabel(this)),
      m_byName(tallyTable(tr("Player"), this)),
      m_byKind(tallyTable(tr("Computer"), this)),
      m_clear(new QPushButton(tr("&Clear"), this)) {
  setObjectName(QStringLiteral("statistics"));
  setWindowTitle(tr("Statistics"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_summary);
  m_unrecorded->setWordWrap(true);
  m_unrecorded->hide();
  layout->addWidget(m_unrecorded);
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
  fitColumns();
}

void StatisticsWindow::showRecord(const RecordSummary& record) {
  m_summary->setText(tr("Games played: %1").arg(countText(record.games)));
  fill(m_byName, record.byName);
  std::vector<Tally> kinds = record.byKind;
  // The record keeps the kinds' English names; the table shows them as the
  // standings do.
  for (Tally& kind : kinds) {
    kind.who = QCoreApplication::translate("ardovance::ui::StandingsDock", kind.who.toUtf8());
  }
  fill(m_byKind, kinds);
  m_clear->setEnabled(record.games > 0 || m_unrecordedGames > 0);
  fitColumns();
}

void StatisticsWindow::showUnrecorded(int games, const QString& reason) {
  m_unrecordedGames = games;
  m_unrecorded->setText(tr("Games of this session not yet on the record: %1 (%2). They are "
                           "added as soon as the record can be written again.")
                            .arg(countText(games), reason));
  m_unrecorded->setVisible(games > 0);
  if (games > 0) m_clear->setEnabled(true);
}

// Both tables give a column the same width, that of its widest header or
// cell in either, so the two line up and nothing is cut in any language.
void StatisticsWindow::fitColumns() {
  for (int column = 0; column < m_byName->columnCount(); ++column) {
    m_byName->resizeColumnToContents(column);
    m_byKind->resizeColumnToContents(column);
    const int width = std::max(m_byName->horizontalHeader()->sectionSize(column),
                               m_byKind->horizontalHeader()->sectionSize(column));
    m_byName->horizontalHeader()->resizeSection(column, width);
    m_byKind->horizontalHeader()->resizeSection(column, width);
  }
  fitTable(m_byName, shownNameRows);
  fitTable(m_byKind, kindRows);
  // Both as wide as the wider, so a scroll bar on one does not cut the other.
  const int width = std::max(m_byName->minimumWidth(), m_byKind->minimumWidth());
  m_byName->setMinimumWidth(width);
  m_byKind->setMinimumWidth(width);
  if (isVisible()) {
    resize(size().expandedTo(sizeHint()));
  } else {
    adjustSize();
  }
}

}  // namespace ardovance::ui
