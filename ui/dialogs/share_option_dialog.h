// What a holder of a defunct company's shares does with them: sell, trade
// two for one into the survivor, or keep. Sell is chosen when it opens, and
// closing the dialog without OK keeps the current choice.
#pragma once

#include <QDialog>
#include <string>

#include "engine/types.h"

class QButtonGroup;

namespace ardovance::ui {

class ShareOptionDialog : public QDialog {
  Q_OBJECT

 public:
  ShareOptionDialog(const std::string& playerName, int defunct, int survivor,
                    QWidget* parent = nullptr);

  ShareOption choice() const;
  int survivor() const { return m_survivor; }

 private:
  QButtonGroup* m_options;
  int m_survivor;
};

ShareOption runShareOptionDialog(const std::string& playerName, int defunct, int survivor,
                                 QWidget* parent);

}  // namespace ardovance::ui
