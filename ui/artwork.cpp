#include "ui/artwork.h"

#include <QPainter>

namespace ardovance::ui {

namespace {

const std::array<QColor, Artwork::squareCodes> faceColours = {
    QColor(96, 96, 96),  QColor(0, 160, 224),  QColor(32, 32, 160), QColor(224, 32, 32),
    QColor(0, 96, 128),  QColor(128, 0, 0),    QColor(192, 0, 192), QColor(0, 144, 0),
    QColor(112, 0, 144), QColor(200, 200, 200)};

QPixmap flat(QSize size, qreal ratio, const QColor& colour, bool cross = false) {
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(colour);
  if (cross && !size.isEmpty()) {
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, std::max(1, size.width() / 10)));
    painter.drawLine(QPoint(2, 2), QPoint(size.width() - 3, size.height() - 3));
    painter.drawLine(QPoint(size.width() - 3, 2), QPoint(2, size.height() - 3));
  }
  return pixmap;
}

}  // namespace

Artwork::Artwork() { setSquareSize(QSize(50, 50), 1.0); }

void Artwork::setSquareSize(QSize size, qreal devicePixelRatio) {
  if (size == m_size && devicePixelRatio == m_ratio) return;
  m_size = size;
  m_ratio = devicePixelRatio;
  for (int code = 0; code < squareCodes; ++code) {
    m_squares[code] = flat(size, devicePixelRatio, faceColours[code]);
  }
  m_discard = flat(size, devicePixelRatio, faceColours[0], true);
  m_chit = flat(size, devicePixelRatio, QColor(200, 200, 200));
  m_notPlayable = flat(size, devicePixelRatio, QColor(120, 120, 120));
}

const QPixmap& Artwork::square(int code) const {
  return m_squares[code >= 0 && code < squareCodes ? code : 0];
}

QPixmap Artwork::playerInfo(QSize size, qreal devicePixelRatio) const {
  return flat(size, devicePixelRatio, QColor(80, 80, 80));
}

QIcon Artwork::appIcon() { return QIcon(flat(QSize(32, 32), 1.0, faceColours[1])); }

QIcon Artwork::sharesIcon() { return QIcon(flat(QSize(32, 32), 1.0, faceColours[7])); }

}  // namespace ardovance::ui
