// The company a human founds: a list of the closed companies by long name.
// There is no Cancel; closing the dialog another way still answers a closed
// company, because a founding needs one.
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <vector>

#include "engine/game_state.h"
#include "ui/dialogs/open_modal.h"

class QLabel;
class QListWidget;

namespace ardovance::ui {

class ChooseCompanyDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChooseCompanyDialog(const Companies& companies, QWidget* parent = nullptr);

  // After OK the company chosen; otherwise the last choice when it is closed
  // now, else the first closed company (0 only when none is closed).
  int chosenCompany() const;

  // Each entry with its company's emblem (index 1..8; a null icon shows
  // none) and a line below the list with the chosen entry's price tier.
  using Emblems = std::array<QIcon, companyCount + 1>;
  void showTiers(const Emblems& emblems);

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // The choice of the last use, kept from one founding to the next.
  static int keptChoice() { return s_keptChoice; }
  static void forgetKeptChoice() { s_keptChoice = 0; }

 private:
  std::vector<int> m_closed;  // the company of each list entry
  QListWidget* m_list;
  QLabel* m_tier;
  int m_chosen = 0;
  static int s_keptChoice;
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets its company when it is closed.
void openChooseCompanyDialog(QWidget* parent, const Companies& companies,
                             const ChooseCompanyDialog::Emblems* emblems, Reply<int> reply);

}  // namespace ardovance::ui
