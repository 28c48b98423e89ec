// One trade of shares: a company among the open ones, To Buy or To Sell, and
// a number of shares typed or stepped with "-" and "+". OK checks the number
// against the quotes and keeps the dialog open when it is out of range.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

#include "engine/engine_hooks.h"
#include "ui/dialogs/dialog_message.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ardovance::ui {

class ShareTradeDialog : public QDialog {
  Q_OBJECT

 public:
  // `initialCompany` is the code of the square the trade started from: 1..8
  // preselects that company, anything else company 1.
  ShareTradeDialog(const TradeQuotes& quotes, int initialCompany, QWidget* parent = nullptr);

  void setMessageCallback(MessageCallback message) { m_message = std::move(message); }

  // Shows, beside the controls, the numbers of the trade as typed (price,
  // cost or proceeds, cash after, what bounds the count), read from `state`,
  // and says so while OK would trade nothing. The state must outlive the
  // dialog.
  void showAids(const GameState& state);
  // The same from a copy the dialog keeps, for a dialog that outlives the
  // call that opened it.
  void showAidsOf(const GameState& state);

  // The company last chosen (also after Cancel) and, once OK passed, the
  // count: positive to buy, negative to sell; 0 otherwise.
  TradeRequest request() const;

  void accept() override;

 private:
  void showCount(std::int32_t count);
  void companyChosen(int index);
  void modeChosen(bool buying);
  void step(bool up);
  void updateAids();
  void describe(const QStringList& aidLines);
  const TradeQuote& quote() const { return m_quotes[m_company]; }

  TradeQuotes m_quotes;
  int m_company;
  bool m_buying = true;
  bool m_accepted = false;
  std::int32_t m_count = 0;
  std::vector<int> m_listCompanies;  // the company shown at each list position
  QComboBox* m_companies;
  QLineEdit* m_shares;
  QRadioButton* m_toBuy;
  QRadioButton* m_toSell;
  QLabel* m_owned;
  QLabel* m_aids = nullptr;
  const GameState* m_aidState = nullptr;
  std::unique_ptr<const GameState> m_aidCopy;
  MessageCallback m_message;
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets its request when it is closed. The aids are read from a copy of
// `aids` taken now. The dialog's messages go where `messages` says for it,
// or without one are boxes modal to it.
void openShareTradeDialog(QWidget* parent, const TradeQuotes& quotes, int initialCompany,
                          const MessagesOver& messages, const GameState* aids,
                          Reply<TradeRequest> reply);

}  // namespace ardovance::ui
