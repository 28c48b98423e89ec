// The game's pictures: the board squares, the chits, the player panel and the
// icons, drawn as SVG and turned into pixmaps of exactly the size the layout
// asks for, at the screen's device pixel ratio.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <array>
#include <memory>

class QSvgRenderer;

namespace ardovance::ui {

// Every square image is rendered once per layout, so drawing a square is one
// pixmap draw; the player panel is rendered on demand because its size
// differs from a square's.
class Artwork {
 public:
  Artwork();  // loads the SVGs from the resources (":/art/NAME.svg")
  ~Artwork();
  Artwork(Artwork&&) noexcept;
  Artwork& operator=(Artwork&&) noexcept;
  Artwork(const Artwork&) = delete;
  Artwork& operator=(const Artwork&) = delete;

  // Renders every square image once at this size in device-independent pixels
  // times the device pixel ratio; cheap when nothing changed. An empty size
  // leaves every square image null.
  void setSquareSize(QSize size, qreal devicePixelRatio);
  const QPixmap& square(int code) const;     // 0 "NONE", 1..8 companies, 9 "BLANK"
  const QPixmap& discardSquare() const;      // "DISCARD_SQUARE"
  const QPixmap& chit(bool playable) const;  // "CHIT" / "NOT PLAYABLE", square size
  QPixmap playerInfo(QSize size, qreal devicePixelRatio) const;  // "PLAYER INFO" stretched
  static QIcon appIcon();                                        // "A_ICON"
  static QIcon sharesIcon();                                     // "SHARES"
  QSize squareSize() const;

 private:
  // Images of one square each: the ten square codes, then these three.
  static constexpr int discardIndex = 10;
  static constexpr int chitIndex = 11;
  static constexpr int notPlayableIndex = 12;
  static constexpr int squareImageCount = 13;

  std::array<std::unique_ptr<QSvgRenderer>, squareImageCount> m_renderers;
  std::unique_ptr<QSvgRenderer> m_playerInfo;
  std::array<QPixmap, squareImageCount> m_pixmaps;
  QSize m_size;
  qreal m_devicePixelRatio = 1.0;
};

}  // namespace ardovance::ui
