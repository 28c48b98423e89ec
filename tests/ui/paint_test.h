/*
 * Declares a Qt Test suite that compares the painted window with its artwork and layout; Qt Test
 * runs a slot ending in _data first, to supply its namesake's rows.
 */
#pragma once

#include <QObject>

namespace ardovance::ui::testing {

class PaintTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everySquareFromItsPixmap();
  void labelsOfRowsNineAndTen();
  void discardedSquares();
  void handGeometry_data();
  void handGeometry();
  void hiddenHand();
  void panels();
  void idlePanelAndFont();
  void labelFontFitsItsCell_data();
  void labelFontFitsItsCell();
  void longPlayerLinesStayInThePanel_data();
  void longPlayerLinesStayInThePanel();
  void resizeLaysOutAgain();
  void squareChangeUpdatesItsRectangle();
};

}  // namespace ardovance::ui::testing
