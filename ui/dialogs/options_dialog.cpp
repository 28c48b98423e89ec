/*
 * Edits a copy of the game options and hands back a corrected set after OK. The boxes take any
 * text; typedOptions() reads them, with unreadable numbers as 0, and correctedOptions() then lets
 * the engine's rules repair the values. The messages from those corrections go to the caller's
 * callback if there is one, and are otherwise collected and shown in dialogs before the reply goes
 * out. Cancel replies with an empty optional and corrects nothing.
 */
#include "ui/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/game.h"
#include "engine/options.h"
#include "ui/dialogs/field_names.h"
#include "ui/dialogs/number_text.h"

namespace ardovance::ui {

namespace {

// Hands the engine's correction messages to the dialog's callback.
class MessageForwarder : public NullHooks {
 public:
  explicit MessageForwarder(const MessageCallback& message) : m_message(message) {}
  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons) override {
    // Without a callback the message is dropped. The answer is true either way and comes at once,
    // so the corrections do not wait for the user.
    if (m_message) m_message({text, caption, icon});
    return true;
  }

 private:
  // A reference, not a copy: the callback must outlive the forwarder, as it does in
  // correctedOptions(), where both last for one call.
  const MessageCallback& m_message;
};

// A negative value is shown as 0, because readUnsignedText() takes no sign and would read "-5"
// back as 0 anyway.
QLineEdit* numberBox(const char* id, std::int32_t value, QWidget* parent) {
  auto* box = new QLineEdit(QString::number(std::max(value, 0)), parent);
  box->setObjectName(QLatin1String(id));
  return box;
}

QLabel* rightLabel(const char* id, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(id));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QCheckBox* checkBox(const char* id, const QString& text, bool checked, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(id));
  box->setChecked(checked);
  return box;
}

}  // namespace

OptionsDialog::OptionsDialog(const GameOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options) {
  setWindowTitle(tr("Options"));

  // The fields are made in the order they are shown, since Qt takes the Tab order from the order
  // of creation; moving one of these lines moves its Tab stop.
  m_chits = numberBox("chitsPerHandBox", options.chitsPerHand, this);
  m_columns = numberBox("columnsBox", options.columnCount, this);
  m_rows = numberBox("rowsBox", options.rowCount, this);
  m_cash = numberBox("startingCashBox", options.startingCash, this);
  m_shareLimitOn = checkBox("shareLimitOn", tr("Share Limit:"), options.shareLimitOn, this);
  m_shareLimit = numberBox("shareLimitBox", options.shareLimit, this);
  m_blanks = checkBox("blanksOn", tr("Blank Pieces"), options.blanksOn, this);
  m_dividends = checkBox("payDividends", tr("Pay Dividends"), options.payDividends, this);
  m_hideChits =
      checkBox("hideChitsOnPlay", tr("Hide Chits on Play"), options.hideChitsOnPlay, this);

  QLabel* chitsLabel = rightLabel("chitsPerHandLabel", tr("Number of Chits:"), this);
  QLabel* columnsLabel = rightLabel("columnsLabel", tr("Columns:"), this);
  QLabel* rowsLabel = rightLabel("rowsLabel", tr("Rows:"), this);
  QLabel* cashLabel = rightLabel("startingCashLabel", tr("Starting Cash:"), this);
  labelField(chitsLabel, m_chits, QLatin1Char('n'));
  labelField(columnsLabel, m_columns, QLatin1Char('c'));
  labelField(rowsLabel, m_rows, QLatin1Char('r'));
  labelField(cashLabel, m_cash, QLatin1Char('s'));
  // The limit's own label is its check box.
  m_shareLimit->setAccessibleName(fieldName(m_shareLimitOn->text()));

  auto* numbers = new QGridLayout;
  numbers->addWidget(chitsLabel, 0, 0);
  numbers->addWidget(m_chits, 0, 1);
  numbers->addWidget(columnsLabel, 1, 0);
  numbers->addWidget(m_columns, 1, 1);
  numbers->addWidget(rowsLabel, 2, 0);
  numbers->addWidget(m_rows, 2, 1);
  numbers->addWidget(cashLabel, 3, 0);
  numbers->addWidget(m_cash, 3, 1);
  numbers->addWidget(m_shareLimitOn, 4, 0);
  numbers->addWidget(m_shareLimit, 4, 1);

  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* switches = new QVBoxLayout;
  switches->addWidget(m_blanks);
  switches->addWidget(m_dividends);
  switches->addWidget(m_hideChits);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  auto* lower = new QHBoxLayout;
  lower->addLayout(switches);
  lower->addStretch();
  lower->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(numbers);
  layout->addLayout(lower);

  // Tab follows the boxes from top to bottom, then the buttons.
  setTabOrder(m_hideChits, cancel);
  setTabOrder(cancel, ok);
  m_chits->setFocus();
  m_chits->selectAll();
}

// What the fields say, not yet corrected: " 12 " gives 12, while "12a" or an empty box gives 0.
// Pass the result through correctedOptions() before using it.
GameOptions OptionsDialog::typedOptions() const {
  // Starting from the copy keeps any option that has no field here.
  GameOptions typed = m_options;
  typed.chitsPerHand = readUnsignedText(m_chits->text());
  typed.columnCount = readUnsignedText(m_columns->text());
  typed.rowCount = readUnsignedText(m_rows->text());
  typed.startingCash = readUnsignedText(m_cash->text());
  typed.shareLimitOn = m_shareLimitOn->isChecked();
  // Read even when the limit is switched off, so the number typed is not lost with the switch.
  typed.shareLimit = readUnsignedText(m_shareLimit->text());
  typed.blanksOn = m_blanks->isChecked();
  typed.payDividends = m_dividends->isChecked();
  typed.hideChitsOnPlay = m_hideChits->isChecked();
  return typed;
}

// Runs the engine's corrections on a scratch game, so that their messages reach `message` and the
// game in progress is not touched.
GameOptions correctedOptions(const GameOptions& typed, const MessageCallback& message) {
  // Declared before the game that uses it, and so destroyed after it.
  MessageForwarder forwarder(message);
  Game scratch(forwarder);
  return correctOptions(scratch, typed);
}

void openOptionsDialog(QWidget* parent, const GameOptions& options, const MessageCallback& message,
                       Reply<std::optional<GameOptions>> reply) {
  // The parent is held in a QPointer because the answer comes later: if the widget has been
  // destroyed by then, the pointer reads null instead of dangling.
  openModal(new OptionsDialog(options, parent), [parent = QPointer<QWidget>(parent), message,
                                                 reply = std::move(reply)](OptionsDialog& shown,
                                                                           int result) {
    if (result != QDialog::Accepted) return sendReply(reply, std::optional<GameOptions>());
    // With a callback the messages are delivered during the correction, and the reply follows at
    // once.
    if (message)
      return sendReply(reply, std::optional(correctedOptions(shown.typedOptions(), message)));
    // Without one the messages are gathered first. Capturing the list by reference works because
    // the callback is not used after correctedOptions() returns.
    std::vector<DialogMessage> corrections;
    const GameOptions corrected = correctedOptions(
        shown.typedOptions(), [&corrections](const DialogMessage& m) { corrections.push_back(m); });
    // Here the reply waits for the message dialogs. `reply` and `corrected` are captured by copy,
    // as this lambda and its locals are gone by the time those are closed.
    openDialogMessages(parent, std::move(corrections),
                       [reply, corrected] { sendReply(reply, std::optional(corrected)); });
  });
}

}  // namespace ardovance::ui
