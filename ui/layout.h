// Every drawing size of the main window, derived from the client area below
// the menu bar, the board size and the hand size. A plain value with no
// widgets: the window paints and hit-tests with it, the tests table it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace ardovance::ui {

// Board squares painted for one paint rectangle, inclusive; empty when
// firstColumn > lastColumn or firstRow > lastRow.
struct SquareRange {
  int firstColumn = 0;
  int lastColumn = -1;
  int firstRow = 0;
  int lastRow = -1;

  bool empty() const { return firstColumn > lastColumn || firstRow > lastRow; }
};

class Layout {
 public:
  static constexpr int minimumRibbonHeight = 28;
  static constexpr int ribbonDivisor = 25;
  static constexpr int panelColumns = 3;
  static constexpr int handRows = 2;
  static constexpr int handLeft = 5;
  static constexpr double chitSpacing = 1.3;
  static constexpr int ribbonDrop = 5;  // the ribbon sits this far below its strip
  static constexpr QSize minimumWindowSize{250, 300};

  Layout() = default;
  Layout(QSize client, int columnCount, int rowCount, int chitsPerHand);

  // Inputs
  QSize client() const { return m_client; }
  int columnCount() const { return m_columnCount; }
  int rowCount() const { return m_rowCount; }
  int chitsPerHand() const { return m_chitsPerHand; }

  // The values RecalcLayout computes
  int ribbonHeight() const { return m_ribbonHeight; }
  int layoutWidth() const { return m_columnCount + panelColumns; }
  int layoutHeight() const { return m_rowCount + handRows; }
  int squareWidth() const { return m_squareWidth; }
  int squareHeight() const { return m_squareHeight; }
  QSize squareSize() const { return {m_squareWidth, m_squareHeight}; }

  // The label font's sizes: textHeight, its cell height (the line a font's
  // metrics call its height, not the em size), and its average character
  // width.
  int textHeight() const;
  int fontAverageWidth() const;

  // Board
  QRect squareRect(int column, int row) const;
  QRect boardRect() const;
  // The squares a paint of `rect` draws: those it touches plus one on every side.
  SquareRange paintRange(const QRect& rect) const;
  // The board square under a client point, if any.
  std::optional<QPoint> squareAt(QPoint point) const;

  // Hand
  int handRowLength() const { return m_chitsPerHand / 2 + m_chitsPerHand % 2; }
  double chitPitch() const { return m_squareWidth * chitSpacing; }
  int hitPitch() const { return static_cast<int>(chitPitch()); }
  QRect handChitRect(int slot) const;  // slot 1..chitsPerHand
  // Both hand rows across the board's width (and the extra pixel row the
  // hiding rectangle covers).
  QRect handArea() const;
  // The hand slot under a point: 0 when outside the hand. Coordinates are
  // read as unsigned 16-bit values, as mouse messages carry them, so a point
  // left of the window reads as far right.
  int handSlotAt(QPoint point) const;
  // The point lies in the gap between two chits (a drag does not start).
  bool inHandGap(QPoint point) const;
  // Where a dragged chit's image goes for a mouse point: its top-left corner
  // at the point, kept on the board's columns and no lower than the second
  // hand row; a point left of or above the window puts it at 0.
  QPoint dragImageAt(QPoint point) const;
  // The board square a chit dropped at this point lands on, read as mouse
  // messages carry points (so left of or above the window is off the board).
  std::optional<QPoint> dropSquareAt(QPoint point) const;

  // Panels
  QRect playerPanelRect() const;
  QRect companyPanelRect() const;  // everything the company panel paints
  QRect companyTitleRect() const;
  int companyRowTop(int company) const;        // company 1..8
  QRect companyRowRect(int company) const;     // the erased row, 4 squares wide
  QRect companySquareRect(int company) const;  // the emblem
  QRect companyTextRect(int company) const;    // "SH:" and "DD:" lines

  // Ribbon
  QRect ribbonStrip() const;
  QRect ribbonRect() const;  // the ribbon window, 5 pixels below its strip
  // Button 0..3 (End, Disc., Buy/Sell, Hide/View) in ribbon coordinates.
  QRect ribbonButtonRect(int button) const;

 private:
  QSize m_client{0, 0};
  int m_columnCount = 15;
  int m_rowCount = 12;
  int m_chitsPerHand = 5;
  int m_ribbonHeight = 30;
  int m_squareWidth = 0;
  int m_squareHeight = 0;
};

}  // namespace ardovance::ui
