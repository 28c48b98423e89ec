// Build-time helper: renders the program's SVG icon to a square PNG for the
// icon themes that want bitmaps. Usage: render_icon SVG SIDE PNG
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SVG SIDE PNG\n", argv[0]);
    return 2;
  }
  bool ok = false;
  const int side = QString::fromLocal8Bit(argv[2]).toInt(&ok);
  if (!ok || side < 1 || side > 4096) {
    std::fprintf(stderr, "%s: bad size '%s'\n", argv[0], argv[2]);
    return 2;
  }
  QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: cannot read '%s'\n", argv[0], argv[1]);
    return 1;
  }
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
  }
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write '%s'\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
