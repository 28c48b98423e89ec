#include "ui/artwork.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <mutex>

#include "engine/game_state.h"

// The resources live in a static library, so nothing would pull them into the
// program unless they are registered by hand.
static void registerArtResources() {
  static std::once_flag once;
  std::call_once(once, [] { Q_INIT_RESOURCE(resources); });
}

namespace ardovance::ui {

namespace {

QString artResource(const char* name) {
  return QStringLiteral(":/art/%1.svg").arg(QString::fromLatin1(name).toLower());
}

// The picture of image i: the square codes (the empty square, each company's
// emblem by the bitmap name of the company table, the blank), then the
// discard square and the two chit faces.
QString squareResource(int i) {
  static constexpr std::array<const char*, 3> faces = {"discard_square", "chit", "not_playable"};
  if (i == emptySquare) return artResource("none");
  if (isCompany(i)) return artResource(companyTable[i].bitmap);
  if (i == unincorporated) return artResource("blank");
  return artResource(faces[i - unincorporated - 1]);
}

QSize devicePixels(QSize size, qreal devicePixelRatio) {
  return QSize(qRound(size.width() * devicePixelRatio), qRound(size.height() * devicePixelRatio));
}

// Draws an SVG over the whole pixmap. A company's emblem keeps its proportions
// on a wide or tall square: the tile stretches, the emblem sits in the middle
// at the scale of the shorter side, so a pyramid never turns into a tent.
QPixmap render(QSvgRenderer& renderer, QSize size, qreal devicePixelRatio) {
  const QSize pixels = devicePixels(size, devicePixelRatio);
  if (pixels.isEmpty() || !renderer.isValid()) return QPixmap();
  QPixmap pixmap(pixels);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF target(0, 0, pixels.width(), pixels.height());
  const QString tile = QStringLiteral("tile");
  const QString emblem = QStringLiteral("emblem");
  if (renderer.elementExists(tile) && renderer.elementExists(emblem)) {
    renderer.render(&painter, tile, target);
    const QRectF view = renderer.viewBoxF();
    const QRectF box = renderer.boundsOnElement(emblem);
    const qreal scale = std::min(target.width() / view.width(), target.height() / view.height());
    const QPointF centre = target.center();
    const QRectF placed(centre.x() + (box.left() - view.center().x()) * scale,
                        centre.y() + (box.top() - view.center().y()) * scale, box.width() * scale,
                        box.height() * scale);
    renderer.render(&painter, emblem, placed);
  } else {
    renderer.render(&painter, target);
  }
  painter.end();
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

// An icon of sharp pixmaps at the sizes desktops ask for; no SVG icon plugin
// is needed at run time.
QIcon iconFrom(const char* resource) {
  registerArtResources();
  QSvgRenderer renderer{QString::fromLatin1(resource)};
  QIcon icon;
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QPixmap pixmap = render(renderer, QSize(side, side), 1.0);
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  return icon;
}

const QPixmap& nullPixmap() {
  static const QPixmap none;
  return none;
}

}  // namespace

Artwork::Artwork() {
  registerArtResources();
  for (std::size_t i = 0; i < m_renderers.size(); ++i) {
    m_renderers[i] = std::make_unique<QSvgRenderer>(squareResource(static_cast<int>(i)));
  }
  m_playerInfo = std::make_unique<QSvgRenderer>(QStringLiteral(":/art/player_info.svg"));
}

Artwork::~Artwork() = default;
Artwork::Artwork(Artwork&&) noexcept = default;
Artwork& Artwork::operator=(Artwork&&) noexcept = default;

void Artwork::setSquareSize(QSize size, qreal devicePixelRatio) {
  if (!(devicePixelRatio > 0)) devicePixelRatio = 1.0;
  if (size == m_size && devicePixelRatio == m_devicePixelRatio) return;
  m_size = size;
  m_devicePixelRatio = devicePixelRatio;
  for (std::size_t i = 0; i < m_pixmaps.size(); ++i) {
    m_pixmaps[i] = render(*m_renderers[i], size, devicePixelRatio);
  }
}

const QPixmap& Artwork::square(int code) const {
  if (code < 0 || code > 9) return nullPixmap();
  return m_pixmaps[static_cast<std::size_t>(code)];
}

const QPixmap& Artwork::discardSquare() const { return m_pixmaps[discardIndex]; }

const QPixmap& Artwork::chit(bool playable) const {
  return m_pixmaps[playable ? chitIndex : notPlayableIndex];
}

QPixmap Artwork::playerInfo(QSize size, qreal devicePixelRatio) const {
  if (!(devicePixelRatio > 0)) devicePixelRatio = 1.0;
  return render(*m_playerInfo, size, devicePixelRatio);
}

QIcon Artwork::appIcon() { return iconFrom(":/art/a_icon.svg"); }

QIcon Artwork::sharesIcon() { return iconFrom(":/art/shares.svg"); }

QSize Artwork::squareSize() const { return m_size; }

}  // namespace ardovance::ui
