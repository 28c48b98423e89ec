// The mouse on the board turned into the session's requests: a double click
// places the chit under it or trades, a drag carries a hand chit to its
// square. The chit's image follows the mouse at once; the session judges the
// drag's start, showing its refusals, and the drop.
#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/game_state.h"
#include "engine/gestures.h"
#include "session/request.h"

namespace ardovance::ui {

class BoardView;

class BoardGestures {
 public:
  using Send = std::function<std::uint64_t(Request, std::function<void(const RequestDone&)> then)>;
  // `shown` is the game the board draws.
  BoardGestures(BoardView& board, const GameState& shown, Send send);

  void doubleClickAt(QPoint point);
  // Buy/Sell Shares: the double click the menu command stands for.
  void buySell();
  // The point Buy/Sell trades from, as the menu command's double click.
  DoubleClickTarget buySellTarget() const;

  void pressAt(QPoint point);
  void dragTo(QPoint point);
  void releaseAt(QPoint point);
  bool dragging() const { return m_drag.has_value(); }
  // A drag under way ends, its image with it.
  void endDrag();

 private:
  DoubleClickTarget targetAt(QPoint point) const;

  BoardView& m_board;
  const GameState& m_shown;
  Send m_send;
  struct Drag {
    int slot = 0;
    TurnStamp givenIn;          // a drop in another turn or game places nothing
    std::uint64_t request = 0;  // the session's judgement of its start
  };
  std::optional<Drag> m_drag;
  bool m_imageShown = false;
};

}  // namespace ardovance::ui
