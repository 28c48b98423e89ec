/*
 * Lists the closed companies and answers with the number of the one to found. The list and
 * m_closed are filled together, so a row number is an index into m_closed, which holds the company
 * number. OK and a double click both end in accept(), which records the choice here and in a
 * static shared by later dialogs; chosenCompany() falls back on that static when the dialog was
 * closed without OK.
 */
#include "ui/dialogs/choose_company_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/decision_aids.h"
#include "ui/dialogs/field_names.h"

namespace ardovance::ui {

// 0 stands for no choice yet; it matches no list entry, because companies count from 1.
int ChooseCompanyDialog::s_keptChoice = 0;

ChooseCompanyDialog::ChooseCompanyDialog(const Companies& companies, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Choose Company"));

  auto* prompt = new QLabel(tr("You have just created a new company.  Please choose "
                               "the name of the company you would like to create:"),
                            this);
  prompt->setObjectName(QStringLiteral("prompt"));
  prompt->setWordWrap(true);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("companyList"));
  for (int c = 1; c <= companyCount; ++c) {
    if (companies[c].open()) continue;
    m_closed.push_back(c);
    m_list->addItem(QString::fromLatin1(companyTable[c].longName));
  }
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  // Mouse events of a list view arrive at its viewport, so the filter has to sit there and not on
  // the list itself.
  m_list->viewport()->installEventFilter(this);
  labelField(prompt, m_list);
  // The prompt is long for a name: it is the list's description.
  m_list->setAccessibleName(tr("Company"));
  m_list->setAccessibleDescription(prompt->text());

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ChooseCompanyDialog::accept);

  m_tier = new QLabel(this);
  m_tier->setObjectName(QStringLiteral("tierLine"));
  m_tier->setTextFormat(Qt::PlainText);
  m_tier->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(m_list);
  layout->addWidget(m_tier);
  layout->addWidget(ok);

  m_list->setFocus();
}

// The list must already be filled. A row of -1, which the list reports when nothing is current,
// gives an empty tier line.
void ChooseCompanyDialog::showTiers(const Emblems& emblems) {
  auto tierOfRow = [this](int row) {
    if (row < 0 || row >= static_cast<int>(m_closed.size())) return QString();
    return QString::fromStdString(companyTierText(m_closed[static_cast<std::size_t>(row)]));
  };
  for (int row = 0; row < m_list->count(); ++row) {
    QListWidgetItem* item = m_list->item(row);
    // Emblems are indexed by company and not by row: with companies 2 and 5 closed, row 1 takes
    // emblem 5.
    item->setIcon(emblems[static_cast<std::size_t>(m_closed[static_cast<std::size_t>(row)])]);
    item->setToolTip(tierOfRow(row));
  }
  // The constructor has already selected a row, so the signal connected below will not report it;
  // the first text is set by hand.
  m_tier->setText(tierOfRow(m_list->currentRow()));
  m_tier->show();
  connect(m_list, &QListWidget::currentRowChanged, this,
          [this, tierOfRow](int row) { m_tier->setText(tierOfRow(row)); });
}

// A double click on an entry chooses it and acts as OK.
bool ChooseCompanyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // itemAt() gives null below the last entry; such a click, or one with another button, goes to
    // the base class.
    if (QListWidgetItem* item = m_list->itemAt(mouse->position().toPoint());
        item != nullptr && mouse->button() == Qt::LeftButton) {
      m_list->setCurrentItem(item);
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ChooseCompanyDialog::accept() {
  // No current row counts as the first. With an empty list the test below fails, and the dialog
  // closes with no choice recorded.
  const int row = std::max(m_list->currentRow(), 0);
  if (row < static_cast<int>(m_closed.size())) {
    m_chosen = m_closed[static_cast<std::size_t>(row)];
    s_keptChoice = m_chosen;
  }
  QDialog::accept();
}

// If company 3 was chosen last time and is closed now, dismissing the dialog gives 3; if only 4
// and 6 are closed, it gives 4.
int ChooseCompanyDialog::chosenCompany() const {
  if (m_chosen != 0) return m_chosen;
  if (std::find(m_closed.begin(), m_closed.end(), s_keptChoice) != m_closed.end()) {
    return s_keptChoice;
  }
  return m_closed.empty() ? 0 : m_closed.front();
}

void openChooseCompanyDialog(QWidget* parent, const Companies& companies,
                             const ChooseCompanyDialog::Emblems* emblems, Reply<int> reply) {
  auto* dialog = new ChooseCompanyDialog(companies, parent);
  if (emblems != nullptr) dialog->showTiers(*emblems);
  openModal(dialog, [reply = std::move(reply)](ChooseCompanyDialog& shown, int) {
    sendReply(reply, shown.chosenCompany());
  });
}

}  // namespace ardovance::ui
