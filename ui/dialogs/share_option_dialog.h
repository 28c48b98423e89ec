// What a holder of a defunct company's shares does with them: sell, trade
// two for one into the survivor, or keep. Sell is chosen when it opens, and
// closing the dialog without OK keeps the current choice.
#pragma once

#include <QDialog>
#include <QStringList>
#include <string>

#include "engine/types.h"
#include "ui/dialogs/open_modal.h"

class QButtonGroup;
class QLabel;

namespace ardovance::ui {

class ShareOptionDialog : public QDialog {
  Q_OBJECT

 public:
  ShareOptionDialog(const std::string& playerName, int defunct, int survivor,
                    QWidget* parent = nullptr);

  ShareOption choice() const;

  // What each choice gives, one line each, shown below the choices.
  void showFigures(const QStringList& lines);
  int survivor() const { return m_survivor; }

 private:
  QButtonGroup* m_options;
  QLabel* m_figures;
  int m_survivor;
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets the option chosen when it is closed.
void openShareOptionDialog(QWidget* parent, const std::string& playerName, int defunct,
                           int survivor, const QStringList& figures, Reply<ShareOption> reply);

}  // namespace ardovance::ui
