/*
 * Paints the board, hand, panels and dragged chit from the game state it is given, and passes left
 * button events to callbacks. recalcLayout derives the geometry, font and artwork size that
 * painting, tooltips and the accessible children rely on. The update methods mark an area for
 * repaint and tell the matching accessible child; paintEvent later redraws the parts that meet the
 * area. Painting also records the panel lines and hand visibility it showed, and refreshPanels
 * compares these with the state to find what has gone stale.
 */
#include "ui/board_view.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "engine/decision_aids.h"
#include "engine/money.h"
#include "ui/board_access.h"
#include "ui/contrast.h"
#include "ui/dialogs/shown_numbers.h"
#include "ui/ribbon.h"

namespace ardovance::ui {

namespace {

constexpr double chitTextDrop = 0.2;  // a chit's label starts this far down the chit
constexpr int maxStretch = 4000;
constexpr int markShare = 12;       // the ring is this fraction of the square's side
constexpr int markEdgeFrom = 6;     // squares this small have the ring alone
constexpr int panelEdgeShare = 50;  // the player panel's raised edges are 1/50 of its size
constexpr int squeezeFloor = 70;    // a panel line may narrow to this percent, then is cut

// A sans-serif face whose line is as tall as the layout's textHeight: the
// largest pixel size whose metrics' height still fits, since a face's line
// is some 16 % taller than its em. Then squeezed or widened until its
// average character is as wide as the layout asks.
QFont makeLabelFont(const Layout& layout) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Medium);
  font.setKerning(false);
  const int cell = layout.textHeight();
  int pixels = cell;
  font.setPixelSize(pixels);
  while (pixels > 1 && QFontMetrics(font).height() > cell) font.setPixelSize(--pixels);
  const int natural = QFontMetrics(font).averageCharWidth();
  if (natural > 0) {
    // A wanted average of 9 pixels against a natural 12 gives a stretch of 75. The clamp keeps to
    // 1 to 4000, the range setStretch accepts.
    const int stretch = static_cast<int>(std::lround(100.0 * layout.fontAverageWidth() / natural));
    font.setStretch(std::clamp(stretch, 1, maxStretch));
  }
  return font;
}

// A player panel line as drawn: whole when it fits its room; else narrowed,
// down to squeezeFloor percent, and cut with an ellipsis if still too wide.
struct FittedLine {
  QString text;
  QFont font;
  // Set for a line that was merely narrowed as well as for one that was cut; playerPanelToolTip
  // offers the full text in both cases.
  bool shortened = false;
};

FittedLine fitLine(const QString& text, const QFont& font, int room) {
  FittedLine line{text, font, false};
  const int natural = QFontMetrics(font).horizontalAdvance(text);
  if (natural <= room) return line;
  line.shortened = true;
  // The font may already be stretched by makeLabelFont, so the squeeze is taken from that value.
  // QFont reports 0 when no stretch was set, which counts as 100 here.
  const int stretch = font.stretch() > 0 ? font.stretch() : 100;
  const int floor = std::max(1, stretch * squeezeFloor / 100);
  // First guess by proportion: at stretch 80, a text 200 wide in a room of 170 starts at 68, above
  // the floor of 56. In a room of 100 the guess of 40 is raised to 56 and the text is cut below.
  // Widths do not scale exactly with the stretch, so the loop steps on down while the text is
  // still too wide.
  int squeezed = std::max(floor, natural > 0 ? stretch * std::max(room, 0) / natural : floor);
  line.font.setStretch(squeezed);
  while (squeezed > floor && QFontMetrics(line.font).horizontalAdvance(text) > room) {
    line.font.setStretch(--squeezed);
  }
  // elidedText returns the text unchanged when it fits, so this needs no test of its own.
  line.text = QFontMetrics(line.font).elidedText(text, Qt::ElideRight, std::max(room, 0));
  return line;
}

}  // namespace

BoardView::BoardView(const GameState& state, QWidget* parent) : QWidget(parent), m_state(state) {
  // Qt then leaves out erasing the background, so paintEvent must cover its whole area itself,
  // which its opening fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(m_tipsShown);
  m_ribbon = new Ribbon(this);
  installBoardAccessibility();
  m_grid = new BoardGrid(*this);
  m_hand = new HandRow(*this);
  // The panels hold callbacks instead of text, so a reader gets the lines as they stand when
  // asked. The callbacks capture this; the view is the panels' parent and so outlives them in
  // normal destruction.
  m_companyText = new PanelText(
      tr("Company Information"), [this] { return companyPanelReading(); }, this);
  m_playerText = new PanelText(
      tr("Player"), [this] { return playerPanelLines().join(QLatin1Char('\n')); }, this);
  // Tab goes board, hand, then the ribbon's buttons, so a turn needs no Alt key.
  setTabOrder(m_grid, m_hand);
  // setTabOrder links two widgets at a time, so the pairs must be made in sequence, each starting
  // from the widget linked last.
  QWidget* previous = m_hand;
  for (int i = 0; i < Ribbon::buttonCount; ++i) {
    QWidget* button = m_ribbon->button(static_cast<Ribbon::Button>(i));
    setTabOrder(previous, button);
    previous = button;
  }
}

QString BoardView::squareLabel(int column, int row) {
  return QString::fromStdString(squareName(column, row));
}

QString BoardView::chitLabel(const Chit& chit) {
  if (chit.isBlank()) return QStringLiteral("BNK");
  return QString::fromStdString(chitName(chit));
}

QStringList BoardView::playerPanelLines() const {
  // Tested before the current player is read. The lines made here serve the painting, the tooltip,
  // the accessible text and the comparison in refreshPanels, so a change of wording reaches them
  // together.
  if (m_state.noGame) return {tr("Select 'New'"), tr("To Play")};
  const Player& player = m_state.current();
  // A note takes the place of the middle line, hiding whether the player is to place or to trade;
  // name and cash stay.
  if (!m_panelNote.isEmpty()) {
    return {QString::fromStdString(player.name), m_panelNote,
            tr("Cash: $%1").arg(moneyShown(player.cash, cashWidth))};
  }
  return {QString::fromStdString(player.name),
          m_state.placedThisTurn ? tr("Buy/Sell") : tr("Place Piece"),
          tr("Cash: $%1").arg(moneyShown(player.cash, cashWidth))};
}

// The room of a panel line: the panel inside its raised edges, a pixel of
// air on either side.
QRect BoardView::playerPanelTextArea() const {
  const QRect panel = m_layout.playerPanelRect();
  // Rounded up so that text stays clear of a partly covered pixel: a panel 210 wide has an edge of
  // 5, and the pixel of air makes it 6. The vertical edge has no such extra pixel.
  const int edgeX = (panel.width() + panelEdgeShare - 1) / panelEdgeShare + 1;
  const int edgeY = (panel.height() + panelEdgeShare - 1) / panelEdgeShare;
  return panel.adjusted(edgeX, edgeY, -edgeX, -edgeY);
}

QString BoardView::playerPanelToolTip() const {
  const QStringList lines = playerPanelLines();
  const int room = playerPanelTextArea().width();
  for (const QString& line : lines) {
    // The same fitLine, font and room as in paintPlayerPanel, so the tip is offered when the
    // painted panel has a shortened line. The empty result otherwise means no tip.
    if (fitLine(line, m_font, room).shortened) return lines.join(QLatin1Char('\n'));
  }
  return {};
}

QString BoardView::companyLines(int company) const {
  const Company& record = m_state.companies[company];
  QString text = tr("SH: $%1").arg(moneyShown(record.price, priceWidth));
  if (m_state.options.payDividends) {
    text += QLatin1Char('\n') + tr("DD: $%1").arg(moneyShown(record.dividend, priceWidth));
  }
  return text;
}

QString BoardView::companyPanelReading() const {
  QStringList lines{tr("Company Information")};
  for (int company = 1; company <= companyCount; ++company) {
    if (!m_state.companies[company].open()) continue;
    // Companies are parted by line ends here, so the line end between price and dividend becomes a
    // comma to keep a company on one line.
    lines << QString::fromUtf8(companyTable[company].longName) + QStringLiteral(": ") +
                 companyLines(company).replace(QLatin1Char('\n'), QStringLiteral(", "));
  }
  return lines.join(QLatin1Char('\n'));
}

// Layout

void BoardView::recalcLayout() {
  // Comes first because the steps below read the new layout. The font and artwork size must also
  // be set before renderDragImage, which draws the chit with both.
  m_layout = Layout(size(), m_state.options.columnCount, m_state.options.rowCount,
                    m_state.options.chitsPerHand);
  m_font = makeLabelFont(m_layout);
  m_textHeight = m_layout.textHeight();
  m_artworkRatio = devicePixelRatioF();
  m_artwork.setSquareSize(m_layout.squareSize(), m_artworkRatio);
  // A null pixmap makes the next paintPlayerPanel render the panel picture again.
  m_playerInfo = QPixmap();
  m_ribbon->place(m_layout);
  // A drag may be under way while the window changes; its image then takes the new square size and
  // keeps its position until the next move.
  if (!m_dragImage.isNull()) renderDragImage();
  m_grid->setGeometry(m_layout.boardRect());
  m_hand->setGeometry(m_layout.handArea());
  m_companyText->setGeometry(m_layout.companyPanelRect());
  m_playerText->setGeometry(m_layout.playerPanelRect());
  // A new game or a load lays the window out again: every square and chit may differ.
  m_grid->boardChanged();
  m_hand->handChanged();
  m_companyText->changed();
  m_playerText->changed();
}

void BoardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  recalcLayout();
  // recalcLayout does not itself ask for a repaint of the whole view.
  update();
}

// Redraws

void BoardView::updateSquare(int column, int row) {
  update(m_layout.squareRect(column, row));
  m_grid->squareChanged(column, row);
}

void BoardView::updateHandChit(int slot) {
  update(m_layout.handChitRect(slot));
  m_hand->chitChanged(slot);
}

void BoardView::updateHandArea() {
  // A new hand: the chit under the mouse is not the one outlined for.
  setTipSlot(0);
  update(m_layout.handArea());
  m_hand->handChanged();
}

void BoardView::setPlayerPanelNote(const QString& note) {
  if (note == m_panelNote) return;
  m_panelNote = note;
  // The note reaches the screen through playerPanelLines, so refreshPanels notices the difference.
  // Without a game the note is not among the lines, and setting it repaints nothing by itself.
  refreshPanels();
}

void BoardView::updatePlayerPanel() {
  update(m_layout.playerPanelRect());
  m_playerText->changed();
}

void BoardView::updateCompanyPanel() {
  update(m_layout.companyPanelRect());
  m_companyText->changed();
}

void BoardView::refreshPanels() {
  // Compares what was last painted with what would be painted now. For the hand this notices just
  // a switch between shown and hidden; changed chits need updateHandChit or updateHandArea.
  if (playerPanelLines() != m_panelPainted) updatePlayerPanel();
  if (handShown() != m_handPainted) updateHandArea();
}

void BoardView::setMarkedSquares(const SquareSet& squares) {
  // The exclusive or keeps the squares that are in one set but not in both: going from C7 and D7
  // to D7 and E7 repaints C7 and E7 and leaves D7 alone.
  const SquareSet changed = m_marked ^ squares;
  m_marked = squares;
  if (changed.none()) return;
  for (int column = 0; column < maxColumns; ++column) {
    for (int row = 0; row < maxRows; ++row) {
      if (changed.test(squareIndex(column, row))) updateSquare(column, row);
    }
  }
}

void BoardView::setHintMarks(const std::optional<HintMarks>& marks) {
  // Run for the old marks and again for the new ones, so the old rings are erased too. A hint may
  // lack a chit (slot 0) or a square (negative column), and that part is skipped.
  auto repaint = [this](const std::optional<HintMarks>& hint) {
    if (!hint) return;
    if (hint->slot > 0) updateHandChit(hint->slot);
    if (hint->column >= 0) updateSquare(hint->column, hint->row);
  };
  repaint(m_hint);
  m_hint = marks;
  repaint(m_hint);
}

bool BoardView::hintCurrent() const {
  // A hint lapses without being cleared: one given before the chit was placed is no longer drawn
  // once placedThisTurn becomes true, though m_hint is still set.
  return m_hint && turnGoesOn(m_state, m_hint->givenIn) && m_state.placedThisTurn == m_hint->placed;
}

// Painting

QColor BoardView::backgroundColour() const {
  const QColor window = palette().color(QPalette::Window);
  return isDarkBackground(window) ? window : panelColour();
}

QColor BoardView::panelTextColour() const {
  const QColor window = palette().color(QPalette::Window);
  // The test must match the one in backgroundColour: black belongs with panelColour(), while a
  // dark window keeps its own colour and needs text chosen against it.
  if (!isDarkBackground(window)) return Qt::black;
  return legibleOn(window, palette().color(QPalette::WindowText));
}

// A computer player's hand stays hidden even when chitsHidden is false. Painting, tooltips and
// refreshPanels share this test, so they agree on whether there is a hand to show.
bool BoardView::handShown() const { return !m_state.chitsHidden && !m_state.current().isComputer; }

// The pixel ratio of what is painted on: the screen's, or that of an image
// the view is rendered into.
static qreal paintRatio(const QPainter& painter, qreal fallback) {
  // The painter's own device may be the widget while the pixels go to another target, as with
  // QWidget::render, so the engine's device is asked first.
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : painter.device();
  return device != nullptr ? device->devicePixelRatioF() : fallback;
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  // A move to a screen of another ratio, or a rendering into a finer image,
  // draws the artwork anew at that ratio rather than stretching it.
  const qreal ratio = paintRatio(painter, devicePixelRatioF());
  if (!qFuzzyCompare(ratio, m_artworkRatio)) {
    // Positions are in device-independent pixels, so the layout can stay. paintPlayerPanel takes
    // the new ratio from this field and renders its own picture again.
    m_artworkRatio = ratio;
    m_artwork.setSquareSize(m_layout.squareSize(), ratio);
  }
  painter.fillRect(area, backgroundColour());
  painter.setFont(m_font);

  const SquareRange range = m_layout.paintRange(area);
  for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
    for (int row = range.firstRow; row <= range.lastRow; ++row) paintSquare(painter, column, row);
  }
  // Recorded only when this paint touches the hand area; otherwise refreshPanels would take a
  // change for shown while the old hand was still on the screen.
  if (m_layout.handArea().intersects(area)) m_handPainted = handShown();
  if (handShown()) {
    for (int slot = 1; slot <= m_state.options.chitsPerHand; ++slot) {
      if (m_layout.handChitRect(slot).intersects(area)) paintHandChit(painter, slot);
    }
  }
  if (m_layout.companyPanelRect().intersects(area)) paintCompanyPanel(painter);
  if (m_layout.playerPanelRect().intersects(area)) paintPlayerPanel(painter);
  // Drawn last so that the dragged chit lies over squares, hand and panels.
  if (!m_dragImage.isNull() && dragImageRect().intersects(area)) {
    painter.drawPixmap(m_dragAt, m_dragImage);
  }
}

void BoardView::paintSquare(QPainter& painter, int column, int row) const {
  // The square then keeps the plain background that paintEvent has filled in.
  if (m_state.drawingSuspended) return;
  const int code = m_state.code(column, row);
  const bool discarded =
      m_state.showDiscards && m_state.pool.squareStatus[column][row] == squareDiscarded;
  const QRect rect = m_layout.squareRect(column, row);
  painter.drawPixmap(rect.topLeft(),
                     discarded ? m_artwork.discardSquare() : m_artwork.square(code));
  // The three rings cover the same pixels, so their order sets the precedence: the tip's ring is
  // drawn over the hint's, and the hint's over the mark's.
  if (m_marked.test(squareIndex(column, row))) paintMark(painter, rect);
  if (hintCurrent() && m_hint->column == column && m_hint->row == row) {
    paintMark(painter, rect, hintColour());
  }
  if (m_tipSquare && m_tipSquare->x() == column && m_tipSquare->y() == row) {
    paintMark(painter, rect, tipColour());
  }
  if (code != emptySquare || discarded) return;
  const int middle = rect.y() + rect.height() / 2;
  // Centres the label using whole halves of the text height: in a square at y 100 and 40 high, a
  // text height of 15 puts the label's top at 113. The box is 14 high, and TextDontClip lets the
  // glyphs reach past it.
  const QRect label(rect.x(), middle - m_textHeight / 2, rect.width(), 2 * (m_textHeight / 2));
  painter.setPen(Qt::white);
  painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                   squareLabel(column, row));
}

// Filled strips rather than a pen, so the ring covers whole pixels at every
// size and scale.
void BoardView::paintMark(QPainter& painter, const QRect& square, const QColor& colour) {
  const int side = std::min(square.width(), square.height());
  if (side <= 0) return;
  // A side of 48 gives a ring of 4 pixels; below 24 the division gives at most 1, and the maximum
  // keeps the ring from vanishing.
  const int ring = std::max(1, side / markShare);
  auto frame = [&](const QRect& outer, int width, const QColor& colour) {
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    // QRect's bottom() and right() name the last pixel inside, hence the + 1: for a top of 0, a
    // height of 48 and a width of 4 the strip starts at 44 and ends at 47.
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
  };
  frame(square, ring, colour);
  if (side >= markEdgeFrom) frame(square.adjusted(ring, ring, -ring, -ring), 1, markEdgeColour());
}

void BoardView::paintHandChit(QPainter& painter, int slot) const {
  const Chit& chit = m_state.current().hand[slot];
  paintChit(painter, m_layout.handChitRect(slot), chit, chit.inHand);
  if (hintCurrent() && m_hint->slot == slot && handShown()) {
    paintMark(painter, m_layout.handChitRect(slot), hintColour());
  }
}

void BoardView::paintChit(QPainter& painter, const QRect& rect, const Chit& chit,
                          bool playable) const {
  painter.drawPixmap(rect.topLeft(), m_artwork.chit(playable));
  const int drop = static_cast<int>(rect.height() * chitTextDrop);
  painter.setPen(Qt::black);
  painter.drawText(rect.adjusted(0, drop, 0, 0), Qt::AlignHCenter | Qt::AlignTop, chitLabel(chit));
}

void BoardView::paintCompanyPanel(QPainter& painter) const {
  painter.setPen(panelTextColour());
  const QString title = tr("Company Information");
  const QRect titleRect = m_layout.companyTitleRect();
  // Squeezed to the panel's three squares rather than spilling onto the board.
  QFont titleFont = m_font;
  const int natural = QFontMetrics(m_font).horizontalAdvance(title);
  if (natural > titleRect.width() && natural > 0) {
    const int stretch = m_font.stretch() > 0 ? m_font.stretch() : 100;
    // The stretch is scaled by the room and lowered by one more to allow for rounding: at stretch
    // 100, a title 150 wide in a room of 120 gets 79. Unlike fitLine, this has no floor and does
    // not cut the text.
    titleFont.setStretch(std::max(1, stretch * titleRect.width() / natural - 1));
  }
  painter.setFont(titleFont);
  painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, title);
  painter.setFont(m_font);
  for (int company = 1; company <= companyCount; ++company) {
    if (!m_state.companies[company].open()) continue;  // the background erased its row
    // A company's number is also its square code, so the panel shows the same picture as the
    // board.
    painter.drawPixmap(m_layout.companySquareRect(company).topLeft(), m_artwork.square(company));
    painter.drawText(m_layout.companyTextRect(company),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, companyLines(company));
  }
}

void BoardView::paintPlayerPanel(QPainter& painter) {
  const QRect panel = m_layout.playerPanelRect();
  if (panel.isEmpty()) return;
  // Kept while the panel's size and the pixel ratio stay as they were.
  const qreal ratio = m_artworkRatio;
  // Sizes are compared in device-independent pixels, since at a ratio of 2 a panel of 200 by 100
  // has a pixmap of 400 by 200.
  if (m_playerInfo.isNull() || m_playerInfo.deviceIndependentSize().toSize() != panel.size() ||
      !qFuzzyCompare(m_playerInfo.devicePixelRatio(), ratio)) {
    m_playerInfo = m_artwork.playerInfo(panel.size(), ratio);
  }
  painter.drawPixmap(panel.topLeft(), m_playerInfo);
  const int middle = panel.y() + panel.height() / 2;
  // Half the height of three text lines, so a panel centred on y 50 with a text height of 15
  // starts its text at 28. The two lines shown without a game start at the same height.
  const int half = 3 * m_textHeight / 2;
  const QRect area = playerPanelTextArea();
  const int pitch = QFontMetrics(m_font).lineSpacing();
  painter.setPen(Qt::white);
  int top = middle - half;
  // Keeps the lines as painted, before any shortening, for refreshPanels to compare.
  m_panelPainted = playerPanelLines();
  for (const QString& text : m_panelPainted) {
    const FittedLine line = fitLine(text, m_font, area.width());
    painter.setFont(line.font);
    painter.drawText(QRect(area.x(), top, area.width(), pitch),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, line.text);
    top += pitch;
  }
  // The loop may have left a squeezed font on the painter, which is shared with the rest of the
  // paint.
  painter.setFont(m_font);
}

// Dragging

void BoardView::showDragImage(const Chit& chit, QPoint topLeft) {
  // The chit is taken on the first call of a drag and ignored while an image exists, so
  // hideDragImage must come before another chit is shown.
  if (m_dragImage.isNull()) {
    m_dragChit = chit;
    renderDragImage();
  } else {
    // Marks the old place for repaint; this must precede the change of m_dragAt, from which
    // dragImageRect is computed.
    update(dragImageRect());
  }
  m_dragAt = topLeft;
  update(dragImageRect());
}

// The chit as the hand shows a playable one, at the current square size.
void BoardView::renderDragImage() {
  const qreal ratio = devicePixelRatioF();
  // Allocated in device pixels and then given the ratio, so painting still uses the view's
  // coordinates: a square of 40 at a ratio of 2 has 80 pixels a side.
  m_dragImage = QPixmap(m_layout.squareSize() * ratio);
  m_dragImage.setDevicePixelRatio(ratio);
  m_dragImage.fill(backgroundColour());
  QPainter painter(&m_dragImage);
  painter.setFont(m_font);
  paintChit(painter, QRect(QPoint(0, 0), m_layout.squareSize()), m_dragChit, true);
}

void BoardView::hideDragImage() {
  if (m_dragImage.isNull()) return;
  // Must come before the pixmap is dropped, because dragImageRect is empty once there is no image.
  update(dragImageRect());
  m_dragImage = QPixmap();
}

QRect BoardView::dragImageRect() const {
  return m_dragImage.isNull() ? QRect() : QRect(m_dragAt, m_layout.squareSize());
}

// Tooltips

void BoardView::setTipsShown(bool shown) {
  m_tipsShown = shown;
  // Moves without a button tell when the mouse leaves a chit's outline.
  setMouseTracking(shown);
  if (!shown) setTipSlot(0);
}

void BoardView::setTipSlot(int slot) {
  std::optional<QPoint> square;
  if (slot > 0) {
    const Chit& chit = m_state.current().hand[slot];
    // A blank has no square to outline, and a chit whose square lies outside the present board
    // gets none either.
    if (!chit.isBlank() && m_state.onBoard(chit.column(), chit.row())) {
      square = QPoint(chit.column(), chit.row());
    }
  }
  // Stored before the early return, since two slots can both lack a square while event() still
  // needs the current slot to tell when the mouse leaves it.
  m_tipSlot = slot;
  if (square == m_tipSquare) return;
  // Repaints the square that loses its outline and then the one that gains it; the painting
  // happens later and reads the new m_tipSquare.
  if (m_tipSquare) updateSquare(m_tipSquare->x(), m_tipSquare->y());
  m_tipSquare = square;
  if (m_tipSquare) updateSquare(m_tipSquare->x(), m_tipSquare->y());
}

// The player panel's whole text, when a line of it is cut or narrowed; then,
// with the aids, what a square, an emblem or a chit stands for.
BoardView::Tip BoardView::tipAt(QPoint point) const {
  // Answered ahead of the m_tipsShown test, so a shortened panel line can be read in full even
  // with the aids off.
  if (m_layout.playerPanelRect().contains(point)) {
    return {playerPanelToolTip(), m_layout.playerPanelRect(), 0};
  }
  if (!m_tipsShown || m_state.drawingSuspended) return {};
  if (const std::optional<QPoint> square = m_layout.squareAt(point)) {
    return {QString::fromStdString(squareTip(m_state, square->x(), square->y())),
            m_layout.squareRect(square->x(), square->y()), 0};
  }
  for (int company = 1; company <= companyCount; ++company) {
    const QRect emblem = m_layout.companySquareRect(company);
    if (m_state.companies[company].open() && emblem.contains(point)) {
      return {QString::fromStdString(companyTip(m_state, company)), emblem, 0};
    }
  }
  // Without this, hovering would reveal the chits of a hand that is not painted.
  if (!handShown()) return {};
  for (int slot = 1; slot <= m_state.options.chitsPerHand; ++slot) {
    const QRect chit = m_layout.handChitRect(slot);
    if (chit.contains(point)) {
      return {QString::fromStdString(chitTip(m_state, m_state.current().hand[slot])), chit, slot};
    }
  }
  return {};
}

bool BoardView::event(QEvent* event) {
  if (event->type() == QEvent::MouseMove && m_tipSlot > 0) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The outline goes as soon as the mouse is off the chit; the move itself still continues to
    // the usual handling below.
    if (!m_layout.handChitRect(m_tipSlot).contains(mouse->position().toPoint())) setTipSlot(0);
  }
  const bool newRatio = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                        || event->type() == QEvent::DevicePixelRatioChange
#endif
      ;
  // A move to another screen can change the ratio without a resize, so the font, artwork and drag
  // image are rebuilt here.
  if (newRatio) {
    recalcLayout();
    update();
  }
  if (event->type() == QEvent::PaletteChange) update();
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const Tip tip = tipAt(help->pos());
  setTipSlot(tip.text.isEmpty() ? 0 : tip.slot);
  if (tip.text.isEmpty()) {
    QToolTip::hideText();
    // An ignored tooltip event lets Qt offer it to the parent widget.
    event->ignore();
  } else {
    // Qt hides the tip once the mouse leaves tip.rect, so it does not linger over a neighbouring
    // square or chit.
    QToolTip::showText(help->globalPos(), tip.text, this, tip.rect);
  }
  return true;
}

void BoardView::leaveEvent(QEvent* event) {
  // No further moves arrive once the mouse is outside, so event() could not clear the outline.
  setTipSlot(0);
  QWidget::leaveEvent(event);
}

// Mouse

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers a press and a release before the double click and another release after it, so
  // onPress and onRelease also run around this call and must tolerate that.
  if (event->button() == Qt::LeftButton && onDoubleClick) {
    onDoubleClick(event->position().toPoint());
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onPress) {
    onPress(event->position().toPoint());
    return;
  }
  // Other buttons, and a left press with no callback set, go to the base class, which ignores them
  // so that the parent may handle them.
  QWidget::mousePressEvent(event);
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  // A move event reports no button of its own, so the held buttons are tested instead. Moves
  // without the left button, which mouse tracking produces, start no drag step.
  if ((event->buttons() & Qt::LeftButton) != 0 && onDragMove) {
    onDragMove(event->position().toPoint());
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onRelease) {
    onRelease(event->position().toPoint());
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace ardovance::ui
