#pragma once

#include <QObject>

namespace ardovance::ui::testing {

// Placing a hand chit: dragged to its square, double-clicked or chosen
// from the list, and the refusals of each way.
class PlacingTest : public QObject {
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
  void doubleClickAndListRefusals_data();
  void doubleClickAndListRefusals();
};

}  // namespace ardovance::ui::testing
