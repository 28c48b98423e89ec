// The strip of four buttons along the bottom of the client area: End, Disc.,
// Buy/Sell and Hide/View, each running its command's action. The buttons show
// their mnemonic letters but bind no shortcut of their own: Alt+E, Alt+D,
// Alt+B and Alt+I belong to the window's accelerators, and a key bound twice
// in Qt fires neither.
#pragma once

#include <QAction>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "ui/layout.h"

namespace ardovance::ui {

class Ribbon : public QWidget {
  Q_OBJECT

 public:
  enum Button { End = 0, Discard = 1, BuySell = 2, HideView = 3 };
  static constexpr int buttonCount = 4;
  static constexpr std::array<const char*, buttonCount> buttonNames = {
      "endButton", "discardButton", "buySellButton", "hideViewButton"};

  explicit Ribbon(QWidget* parent);

  // A click on `which` runs `action`'s command, as its key does: the buttons
  // are never greyed, and the rules answer what they refuse.
  void setAction(Button which, QAction* action) { m_actions[which] = action; }

  void place(const Layout& layout);
  void setChitsHidden(bool chitsHidden);
  QPushButton* button(Button which) const { return m_buttons[which]; }
  // Where the mark of a focused button is drawn, in the ribbon's coordinates.
  QRect focusMarkRect(Button which) const;

 Q_SIGNALS:
  void clicked(Button which);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setButtonText(Button which, const QString& text);
  void fitButtonFont(Button which);

  std::array<QPushButton*, buttonCount> m_buttons{};
  std::array<QAction*, buttonCount> m_actions{};
};

}  // namespace ardovance::ui
