#pragma once

#include <QObject>

namespace ardovance::ui::testing {

// Placing a hand chit by dragging it to its square with the mouse.
class DragTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void dropsEachHandChitOnItsSquare_data();
  void dropsEachHandChitOnItsSquare();
  void dropsThatPlaceNothing_data();
  void dropsThatPlaceNothing();
  void imageFollowsTheMouseAndLeavesNoTrace();
  void pressesThatStartNoDrag_data();
  void pressesThatStartNoDrag();
  void pressOnAComputersTurn();
  void blankDrops_data();
  void blankDrops();
};

}  // namespace ardovance::ui::testing
