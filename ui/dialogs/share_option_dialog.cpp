/*
 * Asks one player which of three things to do with shares in a defunct company. The constructor
 * builds three radio buttons whose group ids are the numeric values of ShareOption, and choice()
 * turns the checked id back into that type. openShareOptionDialog fills the figures first, then
 * opens the dialog and sends choice() to the reply on closing.
 */
#include "ui/dialogs/share_option_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/game_state.h"

namespace ardovance::ui {

ShareOptionDialog::ShareOptionDialog(const std::string& playerName, int defunct, int survivor,
                                     QWidget* parent)
    : QDialog(parent), m_survivor(survivor) {
  setWindowTitle(tr("Merger: Share Options"));

  auto* player = new QLabel(QString::fromStdString(playerName), this);
  player->setObjectName(QStringLiteral("playerName"));
  player->setAlignment(Qt::AlignCenter);
  // A number outside the company range would index past companyTable, so it gives an empty name
  // instead.
  auto* company = new QLabel(
      isCompany(defunct) ? QString::fromLatin1(companyTable[defunct].longName) : QString(), this);
  company->setObjectName(QStringLiteral("defunctCompany"));
  company->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* defunctText = new QLabel(tr("is defunct.  Do you wish to:"), this);

  m_options = new QButtonGroup(this);
  auto* options = new QVBoxLayout;
  // The position in this table becomes the button id, so the order must follow the values of
  // ShareOption. QT_TR_NOOP only marks the texts for translation; tr() in the loop looks them up.
  const std::array<std::pair<const char*, const char*>, 3> texts = {
      {{"sellButton", QT_TR_NOOP("Sell your shares for current price")},
       {"tradeButton", QT_TR_NOOP("Trade your shares 1 for 2")},
       {"keepButton", QT_TR_NOOP("Keep shares in company")}}};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(tr(texts[i].second), this);
    button->setObjectName(QLatin1String(texts[i].first));
    m_options->addButton(button, i);
    options->addWidget(button);
  }
  m_options->button(static_cast<int>(ShareOption::Sell))->setChecked(true);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  m_figures = new QLabel(this);
  m_figures->setObjectName(QStringLiteral("optionFigures"));
  // Plain text keeps characters such as "<" in a line from being read as markup.
  m_figures->setTextFormat(Qt::PlainText);
  m_figures->hide();

  auto* question = new QHBoxLayout;
  question->addWidget(company, 1);
  question->addWidget(defunctText, 1);
  auto* indented = new QHBoxLayout;
  indented->addStretch(1);
  indented->addLayout(options, 4);
  indented->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(player);
  layout->addLayout(question);
  layout->addLayout(indented);
  layout->addWidget(m_figures);
  layout->addWidget(ok, 0, Qt::AlignHCenter);

  m_options->button(static_cast<int>(ShareOption::Sell))->setFocus();
}

// checkedId() is -1 when no button is checked, which is no ShareOption, so that case counts as
// Sell.
ShareOption ShareOptionDialog::choice() const {
  const int id = m_options->checkedId();
  return id < 0 ? ShareOption::Sell : static_cast<ShareOption>(id);
}

// An empty list hides the label, so that it takes no room in the layout.
void ShareOptionDialog::showFigures(const QStringList& lines) {
  m_figures->setText(lines.join(QLatin1Char('\n')));
  m_figures->setVisible(!lines.isEmpty());
}

void openShareOptionDialog(QWidget* parent, const std::string& playerName, int defunct,
                           int survivor, const QStringList& figures, Reply<ShareOption> reply) {
  auto* dialog = new ShareOptionDialog(playerName, defunct, survivor, parent);
  dialog->showFigures(figures);
  // The result code is ignored: OK and Escape both send the checked option.
  openModal(dialog, [reply = std::move(reply)](ShareOptionDialog& shown, int) {
    sendReply(reply, shown.choice());
  });
}

}  // namespace ardovance::ui
