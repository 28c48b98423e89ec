/*
 * Turns mouse points into requests handed to m_send, reading the layout and the shown game without
 * changing the game. A double click is resolved to a hand slot or a square and sent at once. A
 * drag runs through pressAt, dragTo and releaseAt: the press sends the start and records the drag,
 * moves show the chit's image, and the release ends the drag before sending a drop. m_drag and
 * m_imageShown carry the state between these calls, and endDrag resets both.
 */
#include "ui/board_gestures.h"

#include <QApplication>

#include "engine/game.h"
#include "ui/board_view.h"

namespace ardovance::ui {

namespace {

// A square off every board: trading with no company preselected.
constexpr char offBoardLetter = 'A';
constexpr int offBoardNumber = 27;

Request doubleClickRequest(const DoubleClickTarget& target) {
  Request request;
  request.kind = RequestKind::DoubleClick;
  request.target = target;
  return request;
}

}  // namespace

BoardGestures::BoardGestures(BoardView& board, const GameState& shown, Send send)
    : m_board(board), m_shown(shown), m_send(std::move(send)) {}

void BoardGestures::doubleClickAt(QPoint point) { m_send(doubleClickRequest(targetAt(point)), {}); }

void BoardGestures::buySell() { m_send(doubleClickRequest(buySellTarget()), {}); }

// The point x = squareWidth * layoutHeight on the top row.
DoubleClickTarget BoardGestures::buySellTarget() const {
  const Layout& layout = m_board.boardLayout();
  // Dividing x by the square width gives layoutHeight back as the column: 15 on a board of 12
  // columns lies past the edge and yields the off-board target, while 20 columns would make it
  // square P1.
  return targetAt(QPoint(layout.squareWidth() * layout.layoutHeight(), 0));
}

DoubleClickTarget BoardGestures::targetAt(QPoint point) const {
  const Layout& layout = m_board.boardLayout();
  const GameOptions& options = m_shown.options;
  DoubleClickTarget target;
  // Guards the divisions below against a layout that has no size yet.
  if (layout.squareWidth() <= 0 || layout.squareHeight() <= 0) {
    target.inHand = true;  // no chit: nothing happens
    return target;
  }
  const int column = point.x() / layout.squareWidth();
  const int row = point.y() / layout.squareHeight();
  if (row >= options.rowCount) {
    target.inHand = true;
    target.slot = layout.handSlotAt(point);
  } else if (column < options.columnCount) {
    // With squares of 40 by 40, the point (85, 130) gives column 2 and row 3, so letter C and
    // number 4.
    target.letter = static_cast<char>('A' + column);
    target.number = row + 1;
  } else {
    target.letter = offBoardLetter;
    target.number = offBoardNumber;
  }
  return target;
}

void BoardGestures::pressAt(QPoint point) {
  endDrag();  // a drag whose release went elsewhere (a dialog took the mouse) ends here
  const Layout& layout = m_board.boardLayout();
  // Slot 0 stands for no chit; mayDrag tests the slot's range before it indexes the hand.
  const int slot = layout.inHandGap(point) ? 0 : layout.handSlotAt(point);
  const GameState& s = m_shown;
  const bool mayDrag = !s.noGame && !s.placedThisTurn && !s.current().isComputer &&
                       !s.chitsHidden && slot >= 1 && slot <= s.options.chitsPerHand &&
                       s.current().hand[slot].inHand;
  Request request;
  request.kind = RequestKind::DragStart;
  request.slot = slot;
  // Sent even when mayDrag is false, so that the session can show its refusal. The number check
  // keeps a late refusal of an earlier press from ending a newer drag.
  const std::uint64_t number = m_send(request, [this](const RequestDone& finished) {
    if (m_drag && m_drag->request == finished.number && !finished.success) endDrag();
  });
  if (mayDrag && QApplication::activeModalWidget() == nullptr) {
    m_drag = Drag{slot, turnStamp(s), number};
  }
}

void BoardGestures::dragTo(QPoint point) {
  if (!m_drag || QApplication::activeModalWidget() != nullptr) return;
  if (!turnGoesOn(m_shown, m_drag->givenIn)) {
    endDrag();
    return;
  }
  m_board.showDragImage(m_shown.current().hand[m_drag->slot],
                        m_board.boardLayout().dragImageAt(point));
  m_imageShown = true;
}

void BoardGestures::releaseAt(QPoint point) {
  if (!m_drag || QApplication::activeModalWidget() != nullptr) return;
  // Copied first, because endDrag clears both the drag and m_imageShown.
  const Drag drag = *m_drag;
  const bool shown = m_imageShown;
  endDrag();
  // A click without a move, or a drag that outlived its game or turn, places nothing.
  if (!shown || !turnGoesOn(m_shown, drag.givenIn)) return;
  const std::optional<QPoint> square = m_board.boardLayout().dropSquareAt(point);
  if (!square) return;
  Request request;
  request.kind = RequestKind::Drop;
  request.slot = drag.slot;
  request.column = square->x();
  request.row = square->y();
  request.givenIn = drag.givenIn;
  m_send(request, {});
}

void BoardGestures::endDrag() {
  if (!m_drag) return;
  m_drag.reset();
  m_imageShown = false;
  m_board.hideDragImage();
}

}  // namespace ardovance::ui
