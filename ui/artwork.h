// The pictures of the board, the hand and the player panel, rendered once
// per layout at the square size times the device pixel ratio, so drawing a
// square is one pixmap draw.
//
// A stand-in with flat colours until the drawn artwork arrives; it keeps the
// same interface.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <array>

namespace ardovance::ui {

class Artwork {
 public:
  static constexpr int squareCodes = 10;  // 0 empty, 1..8 companies, 9 blank

  Artwork();

  // Renders every square image at this size; cheap when nothing changed.
  void setSquareSize(QSize size, qreal devicePixelRatio);
  const QPixmap& square(int code) const;
  const QPixmap& discardSquare() const { return m_discard; }
  const QPixmap& chit(bool playable) const { return playable ? m_chit : m_notPlayable; }
  QPixmap playerInfo(QSize size, qreal devicePixelRatio) const;
  static QIcon appIcon();
  static QIcon sharesIcon();
  QSize squareSize() const { return m_size; }

 private:
  QSize m_size;
  qreal m_ratio = 0;
  std::array<QPixmap, squareCodes> m_squares;
  QPixmap m_discard;
  QPixmap m_chit;
  QPixmap m_notPlayable;
};

}  // namespace ardovance::ui
