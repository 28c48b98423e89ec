/*
 * Cuts the client area into equal whole-pixel squares and derives the other rectangles from them.
 * The constructor takes the ribbon's height off first, then shares the rest among the board, three
 * panel columns to its right and two hand rows below it. The rectangle methods go from a column,
 * slot or company to pixels, and the hit tests go back from pixels with the same sizes, so a
 * change to one side needs the same change to the other. Nothing is cached beyond the ribbon
 * height and the square size.
 */
#include "ui/layout.h"

#include <algorithm>
#include <cstdint>

namespace ardovance::ui {

namespace {

constexpr double fontHeightDivisor = 2.6;
constexpr double fontWidthDivisor = 6.75;
constexpr double companyRowSpacing = 1.3;
constexpr double companyRowLead = 2.0 / 3.0;
constexpr int companyRowSquares = 4;  // a vanished company's row is erased this wide
constexpr int companyTextOverhang = 10;
constexpr int playerPanelInset = 2;
constexpr int playerPanelBottomGap = 3;
constexpr int ribbonButtonSlots = 9;
constexpr int companyRows = 8;

}  // namespace

Layout::Layout(QSize client, int columnCount, int rowCount, int chitsPerHand)
    : m_client(client),
      m_columnCount(columnCount),
      m_rowCount(rowCount),
      m_chitsPerHand(chitsPerHand) {
  m_ribbonHeight = std::max(client.height() / ribbonDivisor, minimumRibbonHeight);
  // With a 900 x 800 client and a board of 15 x 12, the ribbon takes 800 / 25 = 32, a square is
  // 900 / 18 = 50 wide and 768 / 14 = 54 high. The 12 pixels left over by the division stay
  // unused.
  m_squareWidth = std::max(client.width() / layoutWidth(), 0);
  // A client lower than the ribbon would give a negative height; it becomes 0, which the hit tests
  // check before they divide.
  m_squareHeight = std::max((client.height() - m_ribbonHeight) / layoutHeight(), 0);
}

int Layout::textHeight() const {
  // Truncated, so a square 40 high gives 15; never below 1, so that no font of size 0 is asked
  // for.
  return std::max(static_cast<int>(m_squareHeight / fontHeightDivisor), 1);
}

int Layout::fontAverageWidth() const {
  return std::max(static_cast<int>(m_squareWidth / fontWidthDivisor), 1);
}

// Board

QRect Layout::squareRect(int column, int row) const {
  return {m_squareWidth * column, m_squareHeight * row, m_squareWidth, m_squareHeight};
}

QRect Layout::boardRect() const {
  return {0, 0, m_squareWidth * m_columnCount, m_squareHeight * m_rowCount};
}

SquareRange Layout::paintRange(const QRect& rect) const {
  if (m_squareWidth <= 0 || m_squareHeight <= 0 || rect.isEmpty()) return {};
  const int right = rect.x() + rect.width();  // exclusive, as paint rectangles are
  const int bottom = rect.y() + rect.height();
  SquareRange range;
  // With squares 50 wide, a rectangle from x 100 to 150 gives columns 1 to 4. One far enough to
  // the right of the board gives a first column beyond the last, which is an empty range.
  range.firstColumn = std::max(rect.x() / m_squareWidth - 1, 0);
  range.firstRow = std::max(rect.y() / m_squareHeight - 1, 0);
  range.lastColumn = std::min(right / m_squareWidth + 1, m_columnCount - 1);
  range.lastRow = std::min(bottom / m_squareHeight + 1, m_rowCount - 1);
  return range;
}

std::optional<QPoint> Layout::squareAt(QPoint point) const {
  // This also covers squares of size 0: the board is then empty and contains no point, so the
  // division is not reached.
  if (!boardRect().contains(point)) return std::nullopt;
  return QPoint(point.x() / m_squareWidth, point.y() / m_squareHeight);
}

// Hand

QRect Layout::handChitRect(int slot) const {
  const int rowLength = std::max(handRowLength(), 1);
  // Slots count from 1 and fill the upper row first. With 5 chits a row holds 3, so slot 5 is
  // second in the lower row: at a width of 50, x = 65 + 5 = 70.
  const int x = static_cast<int>(chitPitch() * ((slot - 1) % rowLength)) + handLeft;
  const int y = m_squareHeight * (m_rowCount + (slot - 1) / rowLength);
  return {x, y, m_squareWidth, m_squareHeight};
}

QRect Layout::handArea() const {
  return {0, m_squareHeight * m_rowCount, m_squareWidth * m_columnCount,
          handRows * m_squareHeight + 1};
}

int Layout::handSlotAt(QPoint point) const {
  const auto x = static_cast<std::uint16_t>(point.x());
  const auto y = static_cast<std::uint16_t>(point.y());
  // A point in the margin left of the first chit wraps round: x = 3 gives 65534, far past the
  // row's end.
  const auto reach = static_cast<std::uint16_t>(x - handLeft);
  const int rowLength = handRowLength();
  const int pitch = hitPitch();
  if (pitch <= 0 || m_squareHeight <= 0 || rowLength <= 0) return 0;
  // Measured with the untruncated pitch: at a width of 51 three chits reach 198.9, so 198 passes
  // here although 198 / 66 is already 3.
  if (reach > chitPitch() * rowLength) return 0;
  const int handTop = m_squareHeight * m_rowCount;
  if (y < handTop) return 0;
  // The last few pixels the real comparison lets through lie past the row's
  // last chit; they must not pick the first chit of the next row.
  if (reach / pitch >= rowLength) return 0;
  const int slot = rowLength * ((y - handTop) / m_squareHeight) + reach / pitch + 1;
  return slot > m_chitsPerHand ? 0 : slot;
}

bool Layout::inHandGap(QPoint point) const {
  const auto reach = static_cast<std::uint16_t>(static_cast<std::uint16_t>(point.x()) - handLeft);
  const int pitch = hitPitch();
  // At a width of 50 the pitch is 65, so remainders 51 to 64 are the gap. handSlotAt still counts
  // those pixels to the chit on their left.
  return pitch > 0 && reach % pitch > m_squareWidth;
}

namespace {

// A coordinate of the drag image: beyond `limit` (but not a wrapped negative
// one) it stops at the limit; a wrapped negative one goes to 0.
int clampDragCoordinate(int value, int limit) {
  constexpr int wrapped = 10000;
  int clamped = static_cast<std::uint16_t>(value);
  if (clamped > limit && clamped < wrapped) clamped = limit;
  return clamped > wrapped ? 0 : clamped;
}

}  // namespace

QPoint Layout::dragImageAt(QPoint point) const {
  // The limits are the left edge of the last column and the top of the second hand row, so the
  // image keeps its full size inside them.
  return {clampDragCoordinate(point.x(), (m_columnCount - 1) * m_squareWidth),
          clampDragCoordinate(point.y(), (layoutHeight() - 1) * m_squareHeight)};
}

std::optional<QPoint> Layout::dropSquareAt(QPoint point) const {
  return squareAt(
      QPoint(static_cast<std::uint16_t>(point.x()), static_cast<std::uint16_t>(point.y())));
}

// Panels

QRect Layout::playerPanelRect() const {
  const int left = m_squareWidth * m_columnCount + playerPanelInset;
  const int top = m_squareHeight * m_rowCount;
  const int bottom = m_client.height() - m_ribbonHeight - playerPanelBottomGap;
  return {left, top, panelColumns * m_squareWidth, bottom - top};
}

QRect Layout::companyTitleRect() const {
  const int left = m_squareWidth * m_columnCount;
  return {left, 1, panelColumns * m_squareWidth, 2 * m_squareHeight};
}

int Layout::companyRowTop(int company) const {
  // At a height of 54, company 1 starts at 34 and company 2 at 104; the first row thus begins
  // inside the title's rectangle.
  return static_cast<int>(companyRowSpacing * company * m_squareHeight -
                          companyRowLead * m_squareHeight);
}

QRect Layout::companyRowRect(int company) const {
  return {m_squareWidth * m_columnCount, companyRowTop(company), companyRowSquares * m_squareWidth,
          m_squareHeight + 1};
}

QRect Layout::companySquareRect(int company) const {
  return {m_squareWidth * m_columnCount, companyRowTop(company), m_squareWidth, m_squareHeight};
}

QRect Layout::companyTextRect(int company) const {
  const int left = m_squareWidth * (m_columnCount + 1);
  const int right = m_squareWidth * (m_columnCount + panelColumns) + companyTextOverhang;
  return {left, companyRowTop(company), right - left, m_squareHeight};
}

QRect Layout::companyPanelRect() const {
  QRect rect = companyTitleRect();
  for (int company = 1; company <= companyRows; ++company) {
    rect = rect.united(companyRowRect(company)).united(companyTextRect(company));
  }
  // The title starts at y = 1; this single pixel stretches the union up to the top edge.
  return rect.united(QRect(m_squareWidth * m_columnCount, 0, 1, 1));
}

// Ribbon

QRect Layout::ribbonStrip() const {
  return {0, m_client.height() - m_ribbonHeight, m_client.width(), m_ribbonHeight};
}

QRect Layout::ribbonRect() const { return ribbonStrip().translated(0, ribbonDrop); }

QRect Layout::ribbonButtonRect(int button) const {
  const int width = m_client.width();
  const int height = m_ribbonHeight;
  // Buttons take the odd ones of nine slots, with a free slot on either side: at a width of 900
  // they start at 100, 300, 500 and 700. Multiplying before dividing keeps rounding errors from
  // adding up.
  return {(2 * button + 1) * width / ribbonButtonSlots, height / 5, width / ribbonButtonSlots,
          height * 3 / 5};
}

}  // namespace ardovance::ui
