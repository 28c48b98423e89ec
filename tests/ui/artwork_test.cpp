// The artwork: every picture loads and renders at the size asked for, the
// company emblems can be told apart on a small grey screen, and the faces that
// carry labels leave room for them.
#include "ui/artwork.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <cmath>
#include <vector>

#include "engine/game_state.h"

using ardovance::ui::Artwork;

namespace {

// The picture of a square code, by its bitmap name.
const char* squareName(int code) {
  if (ardovance::isCompany(code)) return ardovance::companyTable[code].bitmap;
  return code == ardovance::emptySquare ? "NONE" : "BLANK";
}

// WCAG relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(QColor c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The worst contrast against the label colour over a band of the image: the
// label may stand on any pixel of it.
double worstContrast(const QImage& image, QRect band, QColor label) {
  double worst = 100;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = band.left(); x <= band.right(); ++x) {
      worst = std::min(worst, contrast(image.pixelColor(x, y), label));
    }
  }
  return worst;
}

std::vector<int> greyPixels(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  std::vector<int> grey;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) grey.push_back(qGray(image.pixel(x, y)));
  }
  return grey;
}

double meanAbsoluteDifference(const std::vector<int>& a, const std::vector<int>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

// A picture is drawn when it holds more than one colour and no hole.
void verifyDrawn(const QPixmap& pixmap, bool opaque) {
  QVERIFY(!pixmap.isNull());
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> colours;
  int transparent = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      colours.insert(image.pixel(x, y));
      if (qAlpha(image.pixel(x, y)) < 255) ++transparent;
    }
  }
  QVERIFY(colours.size() > 1);
  if (opaque) QCOMPARE(transparent, 0);
}

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void everyResourceLoads_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");
    for (const char* name :
         {"none", "imperial", "royal", "american", "arabian", "tower", "supra", "weemoco", "purple",
          "blank", "discard_square", "chit", "not_playable", "a_icon", "shares"}) {
      QTest::newRow(name) << QStringLiteral(":/art/%1.svg").arg(QLatin1String(name)) << 50;
    }
    QTest::newRow("player_info") << QStringLiteral(":/art/player_info.svg") << 100;
  }
  void everyResourceLoads() {
    QFETCH(QString, path);
    QFETCH(int, side);
    Artwork artwork;  // registers the resources
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, side, side));
  }

  // Square images come out at exactly size times ratio, marked with the ratio
  // so that they draw at the square's size on any screen.
  void rendersEveryImageAtTheAskedSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("16x16") << QSize(16, 16) << 1.0;
    QTest::newRow("50x50") << QSize(50, 50) << 1.0;
    QTest::newRow("wide 80x40") << QSize(80, 40) << 1.0;
    QTest::newRow("tall 30x61") << QSize(30, 61) << 1.0;
    QTest::newRow("wide 53x37 at 2") << QSize(53, 37) << 2.0;
    QTest::newRow("40x40 at 1.5") << QSize(40, 40) << 1.5;
    QTest::newRow("3x2") << QSize(3, 2) << 1.0;
  }
  void rendersEveryImageAtTheAskedSize() {
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    Artwork artwork;
    artwork.setSquareSize(size, ratio);
    QCOMPARE(artwork.squareSize(), size);
    const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    std::vector<const QPixmap*> images;
    for (int code = 0; code <= 9; ++code) images.push_back(&artwork.square(code));
    images.push_back(&artwork.discardSquare());
    images.push_back(&artwork.chit(true));
    images.push_back(&artwork.chit(false));
    for (const QPixmap* image : images) {
      QCOMPARE(image->size(), pixels);
      QCOMPARE(image->devicePixelRatio(), ratio);
      if (pixels.width() >= 8) verifyDrawn(*image, true);
    }
    const QSize panel(size.width() * 3, size.height() * 2);
    const QPixmap info = artwork.playerInfo(panel, ratio);
    QCOMPARE(info.size(), QSize(qRound(panel.width() * ratio), qRound(panel.height() * ratio)));
    QCOMPARE(info.devicePixelRatio(), ratio);
    verifyDrawn(info, true);
  }

  void iconsHaveEveryCommonSize() {
    for (const QIcon& icon : {Artwork::appIcon(), Artwork::sharesIcon()}) {
      QVERIFY(!icon.isNull());
      for (int side : {16, 32, 48, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        QCOMPARE(pixmap.size(), QSize(side, side));
        verifyDrawn(pixmap, false);
      }
    }
  }

  // A layout calls this on every resize; the same size must not render again,
  // and a new size or ratio must.
  void renderingAgainOnlyWhenSomethingChanged() {
    Artwork artwork;
    QVERIFY(artwork.square(0).isNull());
    artwork.setSquareSize(QSize(40, 30), 1.0);
    const qint64 first = artwork.square(3).cacheKey();
    artwork.setSquareSize(QSize(40, 30), 1.0);
    QCOMPARE(artwork.square(3).cacheKey(), first);
    artwork.setSquareSize(QSize(40, 30), 2.0);
    QVERIFY(artwork.square(3).cacheKey() != first);
    QCOMPARE(artwork.square(3).size(), QSize(80, 60));
    artwork.setSquareSize(QSize(41, 30), 2.0);
    QCOMPARE(artwork.square(3).size(), QSize(82, 60));
  }

  void nothingToDrawGivesNullImagesNotACrash() {
    Artwork artwork;
    artwork.setSquareSize(QSize(20, 20), 1.0);
    QVERIFY(artwork.square(-1).isNull());
    QVERIFY(artwork.square(10).isNull());
    artwork.setSquareSize(QSize(0, 20), 1.0);
    QVERIFY(artwork.square(1).isNull());
    QVERIFY(artwork.chit(true).isNull());
    artwork.setSquareSize(QSize(20, 20), 0.0);  // a nonsense ratio counts as 1
    QCOMPARE(artwork.square(1).size(), QSize(20, 20));
    QVERIFY(artwork.playerInfo(QSize(-5, 10), 1.0).isNull());
  }

  // On a 16 x 16 grey screen every pair of the ten square images must differ
  // by a mean of at least 12 grey levels. That is as much as a quarter of the
  // square (64 pixels, an emblem-sized blob) differing by 48 levels, about the
  // step between neighbouring greys of a 16-colour palette, and well above
  // the softening that anti-aliasing gives the same shape. (The closest pair,
  // SupraCo's chevrons and Purple's globe, differ by about 20.)
  void emblemsAreToldApartInGreyAt16Pixels() {
    Artwork artwork;
    artwork.setSquareSize(QSize(16, 16), 1.0);
    std::vector<std::vector<int>> grey;
    for (int code = 0; code <= 9; ++code) grey.push_back(greyPixels(artwork.square(code)));
    constexpr double minimumDifference = 12.0;
    for (int a = 0; a <= 9; ++a) {
      for (int b = a + 1; b <= 9; ++b) {
        const double difference = meanAbsoluteDifference(grey[a], grey[b]);
        QVERIFY2(difference >= minimumDifference,
                 qPrintable(QStringLiteral("%1 and %2 differ by only %3 grey levels")
                                .arg(QLatin1String(squareName(a)), QLatin1String(squareName(b)))
                                .arg(difference)));
      }
    }
  }

  // An emblem keeps its shape on a wide square: the tile widens around it, so
  // the left and right ends of a wide company square are bare tile.
  void emblemsKeepTheirProportionsOnWideSquares() {
    Artwork artwork;
    artwork.setSquareSize(QSize(100, 40), 1.0);
    const QImage blank = artwork.square(9).toImage();
    for (int code = 1; code <= 8; ++code) {
      const QImage image = artwork.square(code).toImage();
      for (int x : {8, 20, 80, 92}) {
        QCOMPARE(image.pixel(x, 20), blank.pixel(x, 20));
      }
      int changed = 0;
      for (int y = 0; y < 40; ++y) changed += image.pixel(50, y) != blank.pixel(50, y);
      QVERIFY2(changed > 20, squareName(code));
    }
  }

  // The label of an empty square is white, centred on "NONE"; a chit's label
  // is black, from a fifth of the way down; the player panel's text is white
  // around its middle. Each band must reach the 4.5:1 contrast that text of
  // ordinary size needs to be read comfortably.
  void labelFacesLeaveContrastForTheirText_data() {
    QTest::addColumn<int>("image");  // -1 player panel, -2 chit, -3 not playable, else code
    QTest::addColumn<QColor>("label");
    QTest::addColumn<QRectF>("band");  // fractions of the image
    QTest::newRow("NONE, white label") << 0 << QColor(Qt::white) << QRectF(0.15, 0.3, 0.75, 0.4);
    QTest::newRow("CHIT, black label") << -2 << QColor(Qt::black) << QRectF(0.1, 0.2, 0.8, 0.55);
    QTest::newRow("NOT PLAYABLE, black label")
        << -3 << QColor(Qt::black) << QRectF(0.1, 0.2, 0.8, 0.55);
    QTest::newRow("PLAYER INFO, white text")
        << -1 << QColor(Qt::white) << QRectF(0.05, 0.1, 0.9, 0.8);
  }
  void labelFacesLeaveContrastForTheirText() {
    QFETCH(int, image);
    QFETCH(QColor, label);
    QFETCH(QRectF, band);
    Artwork artwork;
    for (QSize size : {QSize(16, 16), QSize(50, 50), QSize(90, 45)}) {
      artwork.setSquareSize(size, 1.0);
      QImage picture;
      switch (image) {
        case -1:
          picture = artwork.playerInfo(size * 3, 1.0).toImage();
          break;
        case -2:
          picture = artwork.chit(true).toImage();
          break;
        case -3:
          picture = artwork.chit(false).toImage();
          break;
        default:
          picture = artwork.square(image).toImage();
          break;
      }
      const QRect pixels(
          qRound(band.left() * picture.width()), qRound(band.top() * picture.height()),
          qRound(band.width() * picture.width()), qRound(band.height() * picture.height()));
      const double worst = worstContrast(picture, pixels, label);
      QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("contrast %1 at %2x%3")
                                            .arg(worst)
                                            .arg(size.width())
                                            .arg(size.height())));
    }
  }

  // Labels need a sans-serif font on every machine, the offscreen platform
  // included; without one they would silently draw nothing.
  void aSansSerifFontDrawsLabels() {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(14);
    QVERIFY(!QFontInfo(font).family().isEmpty());
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("O12"));
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY(dark > 20);
  }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
