/*
 * Lets the player set up one purchase or sale from a copy of the quotes. The company, the mode and
 * the text in the Shares box make up the trade; changing the first two rewrites the box, and a
 * change in the box refreshes the aids and the screen reader texts. accept() tests the typed count
 * against the current quote and stores it only when there is no refusal. request() then turns
 * company, mode and stored count into one signed number.
 */
#include "ui/dialogs/share_trade_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/decision_aids.h"
#include "engine/messages.h"
#include "engine/trading.h"
#include "ui/dialogs/field_names.h"
#include "ui/dialogs/number_text.h"
#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

QLabel* rightLabel(const char* id, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(id));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// "-" and "+": narrow, and a click leaves the focus in the Shares box so that
// Enter still means OK.
QPushButton* stepButton(const char* id, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(id));
  button->setFocusPolicy(Qt::TabFocus);
  // Push buttons in a dialog are auto-default, so one of these holding the focus would otherwise
  // take Enter from OK.
  button->setAutoDefault(false);
  const QFontMetrics metrics = button->fontMetrics();
  button->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("+")) +
                        3 * metrics.averageCharWidth());
  return button;
}

}  // namespace

ShareTradeDialog::ShareTradeDialog(const TradeQuotes& quotes, int initialCompany, QWidget* parent)
    : QDialog(parent),
      m_quotes(quotes),
      m_company(isCompany(initialCompany) ? initialCompany : 1),
      m_message(openMessagesOver(this)) {
  setWindowTitle(tr("Buy and Sell Shares"));

  m_companies = new QComboBox(this);
  m_companies->setObjectName(QStringLiteral("companyBox"));
  // Closed companies are skipped, so a list position is not a company number. If only 2 and 5 are
  // open, position 1 stands for company 5, and m_listCompanies holds {2, 5} to translate it.
  for (int c = 1; c <= companyCount; ++c) {
    if (!m_quotes[c].open) continue;
    m_companies->addItem(QString::fromLatin1(companyTable[c].longName));
    m_listCompanies.push_back(c);
  }
  // Stays -1 when m_company is not in the list. Setting that index also clears the first entry,
  // which a combo box selects by itself as items are added.
  int selected = -1;
  for (std::size_t i = 0; i < m_listCompanies.size(); ++i) {
    if (m_listCompanies[i] == m_company) selected = static_cast<int>(i);
  }
  // A company that is not open is chosen all the same but shows in no entry.
  m_companies->setCurrentIndex(selected);

  auto* minus = stepButton("fewerButton", QStringLiteral("-"), this);
  minus->setAccessibleName(tr("Fewer shares"));
  m_shares = new QLineEdit(this);
  m_shares->setObjectName(QStringLiteral("sharesBox"));
  m_shares->setMinimumWidth(m_shares->fontMetrics().horizontalAdvance(QStringLiteral("9999999")));
  auto* plus = stepButton("moreButton", QStringLiteral("+"), this);
  plus->setAccessibleName(tr("More shares"));

  auto* mode = new QGroupBox(this);
  mode->setObjectName(QStringLiteral("buyOrSell"));
  m_toBuy = new QRadioButton(tr("To Buy"), mode);
  m_toBuy->setObjectName(QStringLiteral("toBuy"));
  m_toSell = new QRadioButton(tr("To Sell"), mode);
  m_toSell->setObjectName(QStringLiteral("toSell"));
  m_toBuy->setChecked(true);
  auto* modeLayout = new QVBoxLayout(mode);
  modeLayout->addWidget(m_toBuy);
  modeLayout->addWidget(m_toSell);

  m_owned = new QLabel(this);
  m_owned->setObjectName(QStringLiteral("ownedLabel"));
  m_owned->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));

  auto* stepper = new QHBoxLayout;
  stepper->setSpacing(2);
  stepper->addWidget(minus);
  stepper->addWidget(m_shares);
  stepper->addWidget(plus);
  stepper->addStretch();

  auto* grid = new QGridLayout;
  QLabel* companyCaption = rightLabel("companyCaption", tr("Company:"), this);
  labelField(companyCaption, m_companies, QLatin1Char('c'));
  QLabel* sharesCaption = rightLabel("sharesCaption", tr("Shares:"), this);
  labelField(sharesCaption, m_shares, QLatin1Char('s'));
  grid->addWidget(companyCaption, 0, 0);
  grid->addWidget(m_companies, 0, 1, 1, 2);
  grid->addWidget(sharesCaption, 1, 0);
  grid->addLayout(stepper, 1, 1);
  grid->addWidget(mode, 1, 2, 2, 1);
  QLabel* ownedCaption = rightLabel("ownedCaption", tr("Owned:"), this);
  ownedCaption->setBuddy(m_owned);
  grid->addWidget(ownedCaption, 2, 0);
  grid->addWidget(m_owned, 2, 1);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  m_aids = new QLabel(this);
  m_aids->setObjectName(QStringLiteral("tradeAids"));
  m_aids->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_aids->setTextFormat(Qt::PlainText);
  m_aids->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(m_aids);
  layout->addLayout(buttons);

  // The dialog starts in buying mode, so the box starts with the largest purchase. The signals are
  // connected further down, so the aids and descriptions are brought up to date by hand here.
  showCount(quote().maxBuy);
  m_owned->setText(countShown(quote().held));
  updateAids();

  connect(m_companies, &QComboBox::currentIndexChanged, this, &ShareTradeDialog::companyChosen);
  // clicked comes from the user's action and not from setChecked, so modeChosen can set both
  // buttons without being called again.
  connect(m_toBuy, &QRadioButton::clicked, this, [this] { modeChosen(true); });
  connect(m_toSell, &QRadioButton::clicked, this, [this] { modeChosen(false); });
  connect(minus, &QPushButton::clicked, this, [this] { step(false); });
  connect(plus, &QPushButton::clicked, this, [this] { step(true); });
  connect(ok, &QPushButton::clicked, this, &ShareTradeDialog::accept);
  // Covers typing as well as the stepping buttons, which change the box through showCount.
  connect(m_shares, &QLineEdit::textChanged, this, &ShareTradeDialog::updateAids);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(m_companies, minus);
  setTabOrder(minus, m_shares);
  setTabOrder(m_shares, plus);
  setTabOrder(plus, m_toBuy);
  setTabOrder(m_toBuy, m_toSell);
  setTabOrder(m_toSell, ok);
  setTabOrder(ok, cancel);
  m_shares->setFocus();
  // With the suggested count selected, the first digit typed replaces it.
  m_shares->selectAll();
}

// A negative count is never written: the box keeps what it holds.
void ShareTradeDialog::showCount(std::int32_t count) {
  if (count >= 0) m_shares->setText(QString::number(count));
}

// The index is -1 when the combo box has no selection; the company chosen before then remains.
void ShareTradeDialog::companyChosen(int index) {
  if (index < 0 || index >= static_cast<int>(m_listCompanies.size())) return;
  m_company = m_listCompanies[static_cast<std::size_t>(index)];
  // Whatever the mode, a new company starts from what may be bought.
  showCount(quote().maxBuy);
  m_owned->setText(countShown(quote().held));
  // Called even though showCount may already have caused it: when the new count equals the old
  // text, or is not written, textChanged is not sent and the aids would still describe the former
  // company.
  updateAids();
}

// Switching the mode discards the typed count: buying starts from maxBuy and selling from all
// shares held. The aids are refreshed explicitly because the two counts can be equal, and the box
// then sends no change.
void ShareTradeDialog::modeChosen(bool buying) {
  m_buying = buying;
  m_toBuy->setChecked(buying);
  m_toSell->setChecked(!buying);
  showCount(buying ? quote().maxBuy : quote().held);
  updateAids();
}

// Keeps a pointer and reads through it at each later change of the trade, so it follows the state
// as it is at that moment.
void ShareTradeDialog::showAids(const GameState& state) {
  m_aidState = &state;
  m_aids->show();
  updateAids();
}

// m_aidCopy owns the copy and m_aidState points into it, so replacing the copy must be followed by
// showAids, as here.
void ShareTradeDialog::showAidsOf(const GameState& state) {
  m_aidCopy = std::make_unique<const GameState>(state);
  showAids(*m_aidCopy);
}

// Without a state the aids label is left alone and the list stays empty, but describe() still runs
// so that the company, mode and number owned are spoken.
void ShareTradeDialog::updateAids() {
  QStringList lines;
  if (m_aidState != nullptr) {
    const std::int32_t count = readSharesText(m_shares->text());
    for (const std::string& line :
         tradeAidLines(*m_aidState, m_company, quote(), m_buying, count)) {
      lines << QString::fromStdString(line);
    }
    m_aids->setText(lines.join(QLatin1Char('\n')));
  }
  describe(lines);
}

// A screen reader hears the number owned with its label, and with the box it
// lands in what is traded, in which mode, and the aids' figures.
void ShareTradeDialog::describe(const QStringList& aidLines) {
  m_owned->setAccessibleName(tr("Owned: %1").arg(quote().held));
  const QString company = QString::fromLatin1(companyTable[m_company].longName);
  // Passing held as the count lets the translation choose its plural form.
  QStringList said{m_buying ? tr("Buying %1").arg(company) : tr("Selling %1").arg(company),
                   tr("%n owned", nullptr, quote().held)};
  said << aidLines;
  m_shares->setAccessibleDescription(said.join(tr("; ")));
}

// Steps from the count as typed, which may be out of range. When buying with maxBuy 7, "+" turns 6
// into 7 and 12 back into 7, and "-" stops at 0. When selling with 5 held, both buttons turn 9
// into 5, and "-" then gives 4.
void ShareTradeDialog::step(bool up) {
  const std::int32_t n = readSharesText(m_shares->text());
  const std::int32_t held = quote().held;
  const std::int32_t maxBuy = quote().maxBuy;
  std::int32_t next = 0;
  if (m_buying) {
    next = up ? (n < maxBuy ? n + 1 : maxBuy) : (n > 0 ? n - 1 : 0);
  } else if (up) {
    next = n <= 0 ? 1 : (n >= held ? held : n + 1);
  } else {
    next = n <= 0 ? 0 : (n > held ? held : n - 1);
  }
  // Writing the box sends textChanged if the text differs, which refreshes the aids; an unchanged
  // count needs no refresh, as company and mode are the same.
  showCount(next);
  m_shares->selectAll();
}

// Overrides the dialog's own accept, so OK passes this test before the dialog can close. On a
// refusal neither m_count nor m_accepted is touched and the typed text stays for correction.
void ShareTradeDialog::accept() {
  const std::int32_t count = readSharesText(m_shares->text());
  const std::string refusal = tradeCountRefusal(quote(), m_buying, count);
  if (!refusal.empty()) {
    if (m_message) m_message({EngineMessage::tooManyOrFewShares, refusal, MessageIcon::None});
    return;
  }
  m_count = count;
  m_accepted = true;
  QDialog::accept();
}

// Selling 3 shares gives -3 and buying 3 gives 3. Without an accepted count the number is 0, so
// the receiver can treat a cancelled dialog as a trade of nothing.
TradeRequest ShareTradeDialog::request() const {
  if (!m_accepted) return {m_company, 0};
  return {m_company, m_buying ? m_count : -m_count};
}

void openShareTradeDialog(QWidget* parent, const TradeQuotes& quotes, int initialCompany,
                          const MessagesOver& messages, const GameState* aids,
                          Reply<TradeRequest> reply) {
  auto* dialog = new ShareTradeDialog(quotes, initialCompany, parent);
  // An empty callback leaves the one set by the constructor, which shows messages over this
  // dialog.
  if (MessageCallback message = messages ? messages(dialog) : nullptr) {
    dialog->setMessageCallback(std::move(message));
  }
  if (aids != nullptr) dialog->showAidsOf(*aids);
  openModal(dialog, [reply = std::move(reply)](ShareTradeDialog& shown, int) {
    sendReply(reply, shown.request());
  });
}

}  // namespace ardovance::ui
