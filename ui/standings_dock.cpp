#include "ui/standings_dock.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "engine/prices.h"
#include "engine/turns.h"
#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

QString money(double value) { return moneyShown(value); }

// Asks for the room of every row and column, so that a dock given its hint
// shows the whole table without scroll bars.
class StandingsTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  QSize sizeHint() const override {
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column) {
      width += horizontalHeader()->sectionSize(column);
    }
    int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
    // Two rows' room at least, as the idle board's two players need.
    const int rowHeight = verticalHeader()->defaultSectionSize();
    for (int row = 0; row < rowCount(); ++row) height += rowHeight;
    for (int row = rowCount(); row < 2; ++row) height += rowHeight;
    return {width, height};
  }
};

}  // namespace

// The literals are marked for translation but returned untranslated, so a caller must look them up
// in this same context.
const char* kindText(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Human:
      return QT_TRANSLATE_NOOP("ardovance::ui::StandingsDock", "Human");
    case PlayerKind::Dumb:
      return QT_TRANSLATE_NOOP("ardovance::ui::StandingsDock", "Dumb");
    case PlayerKind::Smart:
      return QT_TRANSLATE_NOOP("ardovance::ui::StandingsDock", "Smart");
    case PlayerKind::Expert:
      return QT_TRANSLATE_NOOP("ardovance::ui::StandingsDock", "Expert");
    case PlayerKind::None:
      break;
  }
  return QT_TRANSLATE_NOOP("ardovance::ui::StandingsDock", "None");
}

StandingsDock::StandingsDock(QWidget* parent)
    : QDockWidget(tr("Standings"), parent), m_table(new StandingsTable(this)) {
  // The name lets the window's saved layout find the dock again.
  setObjectName(QStringLiteral("standings"));
  m_table->setObjectName(QStringLiteral("standingsTable"));
  m_table->setColumnCount(columnCount + 1);
  QStringList headers{tr("Player"), tr("Kind"), tr("Cash")};
  for (int k = 1; k <= companyCount; ++k) headers << QString::fromUtf8(companyTable[k].shortName);
  headers << tr("Net Worth") << tr("Rank");
  m_table->setHorizontalHeaderLabels(headers);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  // Tab leaves the table, so the keyboard goes on to the board and the hand.
  m_table->setTabKeyNavigation(false);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // However small the window, the board keeps the room it asks for.
  m_table->setMinimumSize(1, 1);
  setWidget(m_table);
  // Behind the turn log's tab the table is out of sight: Tab passes it by.
  m_table->setFocusPolicy(Qt::NoFocus);
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    m_table->setFocusPolicy(visible ? Qt::StrongFocus : Qt::NoFocus);
  });
}

void StandingsDock::showStandings(const GameState& s) {
  const std::vector<int> ranks = rankPlayers(s);
  // The window is laid out with room for two rows; more may need more room.
  const bool grown = s.playerCount > std::max(m_table->rowCount(), 2);
  m_table->setRowCount(s.playerCount);
  auto set = [&](int row, int column, const QString& text, bool right) {
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) {
      item = new QTableWidgetItem;
      m_table->setItem(row, column, item);
    }
    item->setText(text);
    item->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    QFont font = item->font();
    font.setBold(!s.noGame && row + 1 == s.currentPlayer);
    item->setFont(font);
  };
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    const int row = p - 1;
    const bool toMove = !s.noGame && p == s.currentPlayer;
    QString name = QString::fromStdString(player.name);
    if (toMove) name = QString(QChar(toMoveMark)) + QLatin1Char(' ') + name;
    set(row, 0, name, false);
    set(row, 1 + Kind, tr(kindText(player.kind)), false);
    set(row, 1 + Cash, money(player.cash), true);
    for (int k = 1; k <= companyCount; ++k) {
      set(row, 1 + FirstCompany + k - 1, countShown(player.shares[k]), true);
    }
    set(row, 1 + netWorthColumn, money(wealth(s, p)), true);
    set(row, 1 + rankColumn, QString::number(ranks[p]), true);
  }
  if (grown) {
    m_table->updateGeometry();
    if (onRowsChanged) onRowsChanged();
  }
}

int StandingsDock::wholeHeight() const {
  const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  return m_table->sizeHint().height() + std::max(titleBar, fontMetrics().height() + 4);
}

// Player 2 with column Cash reads row 1, table column 2. The name comes back with the mark if that
// player is to move, and a cell without an item gives an empty string.
QString StandingsDock::text(int player, int column) const {
  const QTableWidgetItem* item = m_table->item(player - 1, column + 1);
  return item ? item->text() : QString();
}

}  // namespace ardovance::ui
