/*
 * Shows a table with a row for each player beside a list of companies. The constructor copies
 * shares, prices and spoken texts out of the game state and fills the name, cash and wealth
 * columns once. Choosing a list row calls showCompany, which rewrites the shares and value columns
 * from those copies, so the state is not needed after construction. Players and companies count
 * from 1 throughout, and element 0 of the arrays is left unused.
 */
#include "ui/dialogs/share_stats_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/prices.h"
#include "ui/dialogs/field_names.h"
#include "ui/dialogs/info_text.h"

namespace ardovance::ui {

namespace {

// Player i's statics are named by their column and i: "name1", "shares1",
// "value1", "cash1" and "wealth1" for the first.
QLabel* makeStatic(QWidget* parent, const char* column, int player, Qt::Alignment alignment,
                   int minWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(column) + QString::number(player));
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setMinimumWidth(minWidth);
  return label;
}

}  // namespace

ShareStatsDialog::ShareStatsDialog(const GameState& state, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Share and Monetary Holdings, by Player"));
  // The arrays hold maxPlayers + 1 elements, so the clamp keeps every later loop up to
  // m_playerCount inside them.
  m_playerCount = std::clamp(state.playerCount, 0, maxPlayers);
  for (int p = 1; p <= maxPlayers; ++p) m_shares[p] = state.players[p].shares;
  for (int p = 1; p <= m_playerCount; ++p) {
    m_names[p] = QString::fromStdString(state.players[p].name);
    // Trimmed because these copies are put into a spoken sentence, where padding blanks have no
    // use.
    m_cash[p] = moneyLabel(state.players[p].cash).trimmed();
    m_wealth[p] = moneyLabel(wealth(state, p)).trimmed();
  }
  for (int c = 1; c <= companyCount; ++c) m_prices[c] = state.companies[c].price;

  // Widths come from sample texts in the current font, so the columns keep their minimum width
  // when another company brings shorter figures.
  const int moneyWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000.00"));
  const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM"));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  const QStringList headings = {tr("Shares"), tr("T.Value"), tr("Cash"), tr("Wealth")};
  for (int column = 0; column < headings.size(); ++column) {
    auto* heading = new QLabel(headings[column], this);
    heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(heading, 0, column + 1);
  }
  auto* listCaption = new QLabel(tr("Company to Display:"), this);
  grid->addWidget(listCaption, 0, 5);

  // Labels are made for all maxPlayers rows, and those beyond the player count stay blank. Grid
  // row 0 holds the headings, so player i sits in row i.
  for (int i = 1; i <= maxPlayers; ++i) {
    const bool shown = i <= m_playerCount;
    QLabel* name = makeStatic(this, "name", i, Qt::AlignLeft, nameWidth);
    m_sharesLabels[i] = makeStatic(this, "shares", i, Qt::AlignRight, moneyWidth / 2);
    m_valueLabels[i] = makeStatic(this, "value", i, Qt::AlignRight, moneyWidth);
    QLabel* cash = makeStatic(this, "cash", i, Qt::AlignRight, moneyWidth);
    QLabel* wealthLabel = makeStatic(this, "wealth", i, Qt::AlignRight, moneyWidth);
    if (shown) {
      name->setText(QString::fromStdString(state.players[i].name));
      cash->setText(moneyLabel(state.players[i].cash));
      wealthLabel->setText(moneyLabel(wealth(state, i)));
    }
    grid->addWidget(name, i, 0);
    grid->addWidget(m_sharesLabels[i], i, 1);
    grid->addWidget(m_valueLabels[i], i, 2);
    grid->addWidget(cash, i, 3);
    grid->addWidget(wealthLabel, i, 4);
  }

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("companyList"));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  labelField(listCaption, m_list, QLatin1Char('c'));
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Companies are added in order without gaps, so company c is at list row c - 1; the row handler
  // below relies on this.
  for (int c = 1; c <= companyCount; ++c) {
    m_list->addItem(QString::fromLatin1(companyTable[c].longName));
  }
  listCaption->setBuddy(m_list);
  grid->addWidget(m_list, 1, 5, maxPlayers, 1);
  grid->setColumnStretch(5, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  ok->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 20);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);

  // Row 2, for example, shows company 3. The row is -1 when the list has no current item, and the
  // figures then stay as they are.
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) showCompany(row + 1);
  });
  // Row 0 and company 1 are the same choice, so the highlighted entry and the figures agree from
  // the start. The names, money texts and labels must be filled by now, because showCompany reads
  // them.
  m_list->setCurrentRow(0);
  showCompany(1);
  // The list takes the keys, so the arrows pick a company; Enter still
  // reaches the OK button.
  m_list->setFocus();
}

// Expects 1 to companyCount, as the number indexes m_shares and m_prices directly. With 5 shares
// at a price of 300, the value column gets 1500.
void ShareStatsDialog::showCompany(int company) {
  m_company = company;
  for (int i = 1; i <= m_playerCount; ++i) {
    const std::int32_t shares = m_shares[i][company];
    m_sharesLabels[i]->setText(countLabel(shares));
    m_valueLabels[i]->setText(moneyLabel(shares * m_prices[company]));
  }
  // The list has the focus: a screen reader hears each player's line for the
  // company chosen in it.
  QStringList spoken;
  // Runs after the loop above because it reads the shares and value texts back from the labels.
  for (int i = 1; i <= m_playerCount; ++i) {
    // One arg() call with all five texts replaces the markers in a single pass, so a player name
    // containing "%2" is spoken as it is and not filled in.
    spoken << tr("%1, %2 shares, value %3, cash %4, wealth %5")
                  .arg(m_names[i], m_sharesLabels[i]->text().trimmed(),
                       m_valueLabels[i]->text().trimmed(), m_cash[i], m_wealth[i]);
  }
  m_list->setAccessibleDescription(spoken.join(tr(". ")));
}

void openShareStatsDialog(QWidget* parent, const GameState& state, Reply<> reply) {
  openModal(new ShareStatsDialog(state, parent),
            [reply = std::move(reply)](ShareStatsDialog&, int) { sendReply(reply); });
}

}  // namespace ardovance::ui
