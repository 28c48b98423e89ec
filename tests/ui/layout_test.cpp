// The layout against the sizes the window derives from its client area: a
// table of client and board sizes, the ribbon, the hand's geometry and hit
// test, the panels and the squares one paint draws.
#include "ui/layout.h"

#include <QtTest>

using ardovance::ui::Layout;
using ardovance::ui::SquareRange;

// Checks Layout with plain numbers, without opening a window. Tests with a _data slot run once per
// table row. Many use a client area of 1000 x 800 with 15 columns and 12 rows, which gives squares
// of 55 x 54 and a ribbon of 32, so the hand starts at y = 12 * 54 = 648 and the company panel at
// x = 15 * 55 = 825. A change to the square or ribbon formula therefore shifts the expected values
// in several tests at once.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void valuesFromTheClientArea_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("ribbon");
    QTest::addColumn<int>("squareWidth");
    QTest::addColumn<int>("squareHeight");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("fontWidth");
    // ribbon = max(h / 25, 28); w / (columns + 3); (h - ribbon) / (rows + 2)
    QTest::newRow("default board, medium")
        << QSize(1000, 800) << 15 << 12 << 32 << 55 << 54 << 20 << 8;
    QTest::newRow("default board, small")
        << QSize(400, 350) << 15 << 12 << 28 << 22 << 23 << 8 << 3;
    QTest::newRow("largest board, full hd")
        << QSize(1920, 1080) << 26 << 26 << 43 << 66 << 37 << 14 << 9;
    QTest::newRow("largest board, minimum window")
        << QSize(250, 300) << 26 << 26 << 28 << 8 << 9 << 3 << 1;
    QTest::newRow("smallest board, minimum window")
        << QSize(250, 300) << 12 << 12 << 28 << 16 << 19 << 7 << 2;
    QTest::newRow("ribbon 28 just below 725")
        << QSize(800, 724) << 15 << 12 << 28 << 44 << 49 << 18 << 6;
    // One pixel more than the row before: 724 / 25 truncates to 28 and 725 / 25 is exactly 29. The
    // square height stays at 49, as (725 - 29) / 14 is 49.7.
    QTest::newRow("ribbon 29 at 725") << QSize(800, 725) << 15 << 12 << 29 << 44 << 49 << 18 << 6;
    QTest::newRow("ribbon 30 at 750") << QSize(800, 750) << 15 << 12 << 30 << 44 << 51 << 19 << 6;
    QTest::newRow("ribbon 28 far below") << QSize(600, 400) << 20 << 14 << 28 << 26 << 23 << 8 << 3;
    QTest::newRow("wide board") << QSize(1280, 720) << 26 << 12 << 28 << 44 << 49 << 18 << 6;
  }

  void valuesFromTheClientArea() {
    QFETCH(QSize, client);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const Layout layout(client, columns, rows, 5);
    // QTEST compares the result with the named column of the current row.
    QTEST(layout.ribbonHeight(), "ribbon");
    QTEST(layout.squareWidth(), "squareWidth");
    QTEST(layout.squareHeight(), "squareHeight");
    QTEST(layout.textHeight(), "textHeight");
    QTEST(layout.fontAverageWidth(), "fontWidth");
    QCOMPARE(layout.layoutWidth(), columns + 3);
    QCOMPARE(layout.layoutHeight(), rows + 2);
    // The board, the hand rows and the ribbon fit in the client area; the
    // remainders stay as margins at the right and above the ribbon.
    QVERIFY(layout.squareWidth() * layout.layoutWidth() <= client.width());
    // For the medium default board this is 54 * 14 + 32 = 788 of 800, which leaves 12 pixels above
    // the ribbon.
    QVERIFY(layout.squareHeight() * layout.layoutHeight() + layout.ribbonHeight() <=
            client.height());
    // The last square starts at a whole multiple of the square size, so the remainder is not
    // spread between the squares.
    QCOMPARE(layout.squareRect(columns - 1, rows - 1),
             QRect(layout.squareWidth() * (columns - 1), layout.squareHeight() * (rows - 1),
                   layout.squareWidth(), layout.squareHeight()));
  }

  void ribbonStripAndButtons() {
    const Layout layout(QSize(1000, 800), 15, 12, 5);
    // The strip is the bottom 32 pixels, 800 - 32 = 768. The ribbon has the same height but starts
    // five pixels lower, so it ends at 805, beyond the client area.
    QCOMPARE(layout.ribbonStrip(), QRect(0, 768, 1000, 32));
    QCOMPARE(layout.ribbonRect(), QRect(0, 773, 1000, 32));  // five pixels below its strip
    // w/9, 3w/9, 5w/9, 7w/9 across; h/5 down, 3h/5 high, w/9 wide
    QCOMPARE(layout.ribbonButtonRect(0), QRect(111, 6, 111, 19));
    QCOMPARE(layout.ribbonButtonRect(1), QRect(333, 6, 111, 19));
    QCOMPARE(layout.ribbonButtonRect(2), QRect(555, 6, 111, 19));
    QCOMPARE(layout.ribbonButtonRect(3), QRect(777, 6, 111, 19));

    const Layout small(QSize(400, 350), 15, 12, 5);
    QCOMPARE(small.ribbonRect(), QRect(0, 327, 400, 28));
    QCOMPARE(small.ribbonButtonRect(0), QRect(44, 5, 44, 16));
    // The small window shows that the division comes last: 7 * 400 / 9 is 311, while seven times
    // the rounded ninth, 7 * 44, would be 308.
    QCOMPARE(small.ribbonButtonRect(3), QRect(311, 5, 44, 16));
  }

  void handGeometry_data() {
    QTest::addColumn<int>("chits");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QPoint>("topLeft");
    // squareWidth 55, squareHeight 54, 12 rows: the hand starts at y = 648;
    // x = trunc(71.5 * ((slot - 1) mod rowLength)) + 5
    QTest::newRow("one chit") << 1 << 1 << QPoint(5, 648);
    QTest::newRow("five: first") << 5 << 1 << QPoint(5, 648);
    // Five chits make rows of three, so slot 3 is two pitches along: 2 * 71.5 + 5 = 148.
    QTest::newRow("five: third ends the first row") << 5 << 3 << QPoint(148, 648);
    // Slot 4 starts again at x = 5, one square height down: 648 + 54 = 702.
    QTest::newRow("five: fourth opens the second row") << 5 << 4 << QPoint(5, 702);
    QTest::newRow("five: fifth") << 5 << 5 << QPoint(76, 702);
    QTest::newRow("fourteen: seventh") << 14 << 7 << QPoint(434, 648);
    QTest::newRow("fourteen: eighth") << 14 << 8 << QPoint(5, 702);
    QTest::newRow("fourteen: last") << 14 << 14 << QPoint(434, 702);
  }

  void handGeometry() {
    QFETCH(int, chits);
    QFETCH(int, slot);
    const Layout layout(QSize(1000, 800), 15, 12, chits);
    // Half the chits, rounded up: an odd hand has its longer row on top, and a single chit gives a
    // row length of 1 and not 0.
    QCOMPARE(layout.handRowLength(), chits / 2 + chits % 2);
    QCOMPARE(layout.chitPitch(), 71.5);
    // Drawing uses 71.5 and the hit test the truncated 71, so the two drift apart along a row:
    // slot 7 is drawn at 434, but its hit range starts at 5 + 6 * 71 = 431.
    QCOMPARE(layout.hitPitch(), 71);
    QTEST(layout.handChitRect(slot).topLeft(), "topLeft");
    QCOMPARE(layout.handChitRect(slot).size(), QSize(55, 54));
    QVERIFY(layout.handArea().contains(layout.handChitRect(slot)));
  }

  void handHitTest_data() {
    QTest::addColumn<int>("chits");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("gap");
    // P = 71; E = x - 5 read as an unsigned 16-bit value
    QTest::newRow("first chit's corner") << 5 << QPoint(5, 648) << 1 << false;
    // x = 4 gives E = -1, read as 65535. Divided by 71 that is index 923, far beyond the row, so
    // no separate check for the left side is needed to get slot 0.
    QTest::newRow("left of the hand wraps far right") << 5 << QPoint(4, 660) << 0 << false;
    QTest::newRow("left of the window") << 5 << QPoint(-20, 660) << 0 << false;
    QTest::newRow("second chit") << 5 << QPoint(76, 660) << 2 << false;
    // E = 70 is still index 0, so the point belongs to slot 1, but the remainder 70 is past the
    // square's width of 55. A point in a gap therefore has a slot as well.
    QTest::newRow("gap after the first chit") << 5 << QPoint(75, 660) << 1 << true;
    QTest::newRow("gap starts past a square") << 5 << QPoint(61, 660) << 1 << true;
    // The remainder 55 still counts as the chit; 56, in the row above, is the first in the gap.
    QTest::newRow("last pixel of a chit") << 5 << QPoint(60, 660) << 1 << false;
    QTest::newRow("third chit") << 5 << QPoint(217, 660) << 3 << true;
    // E = 213 is exactly three pitches, index 3, which a row of three does not have. One pixel
    // less, as in the row above, is still slot 3.
    QTest::newRow("past the row's last pitch") << 5 << QPoint(218, 660) << 0 << false;
    QTest::newRow("beyond the real reach") << 5 << QPoint(220, 660) << 0 << false;
    QTest::newRow("second row") << 5 << QPoint(80, 710) << 5 << false;
    // E = 145 is index 2 in the second row, which would be slot 3 + 2 + 1 = 6. Only five chits are
    // held, so the slot is 0, and a point without a slot is not in a gap.
    QTest::newRow("no sixth chit") << 5 << QPoint(150, 710) << 0 << false;
    QTest::newRow("below the hand") << 5 << QPoint(10, 756) << 0 << false;
    QTest::newRow("above the hand") << 5 << QPoint(10, 647) << 0 << false;
    QTest::newRow("single chit, second row") << 1 << QPoint(10, 710) << 0 << false;
    QTest::newRow("single chit") << 1 << QPoint(59, 701) << 1 << false;
    QTest::newRow("fourteen, eighth") << 14 << QPoint(5, 702) << 8 << false;
    // E = 430 gives index 6 with remainder 4, so the slot is 7 + 6 + 1 = 14.
    QTest::newRow("fourteen, last") << 14 << QPoint(430 + 5, 740) << 14 << false;
  }

  void handHitTest() {
    QFETCH(int, chits);
    QFETCH(QPoint, point);
    const Layout layout(QSize(1000, 800), 15, 12, chits);
    QTEST(layout.handSlotAt(point), "slot");
    QTEST(layout.inHandGap(point), "gap");
  }

  void dragImageAndDrop_data() {
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QPoint>("image");
    QTest::addColumn<QPoint>("square");  // (-1, -1): off the board
    // Squares of 55 x 54; the last column starts at 770, the second hand row at 702.
    QTest::newRow("on the board") << QPoint(100, 60) << QPoint(100, 60) << QPoint(1, 1);
    QTest::newRow("last column") << QPoint(824, 647) << QPoint(770, 647) << QPoint(14, 11);
    // The image is held at the last column, but the drop goes by the mouse: 825 is one pixel past
    // the board, so there is no square although the image lies over column 14.
    QTest::newRow("right edge of the board")
        << QPoint(825, 10) << QPoint(770, 10) << QPoint(-1, -1);
    QTest::newRow("first row below the board")
        << QPoint(10, 648) << QPoint(10, 648) << QPoint(-1, -1);
    QTest::newRow("over the panels") << QPoint(950, 100) << QPoint(770, 100) << QPoint(-1, -1);
    // The image may go down as far as the second hand row, 13 * 54 = 702, and no lower.
    QTest::newRow("below the hand") << QPoint(10, 790) << QPoint(10, 702) << QPoint(-1, -1);
    QTest::newRow("left of the window") << QPoint(-30, 100) << QPoint(0, 100) << QPoint(-1, -1);
    QTest::newRow("above the window") << QPoint(100, -1) << QPoint(100, 0) << QPoint(-1, -1);
    QTest::newRow("far right stays clamped")
        << QPoint(9999, 9999) << QPoint(770, 702) << QPoint(-1, -1);
    // 9999 in the row before is held at 770, but 10001 gives 0, the same as a mouse left of the
    // window.
    QTest::newRow("beyond the wrap limit") << QPoint(10001, 20) << QPoint(0, 20) << QPoint(-1, -1);
  }

  void dragImageAndDrop() {
    QFETCH(QPoint, mouse);
    QFETCH(QPoint, square);
    const Layout layout(QSize(1000, 800), 15, 12, 5);
    QTEST(layout.dragImageAt(mouse), "image");
    // (-1, -1) can stand for an empty result because squares are counted from 0.
    QCOMPARE(layout.dropSquareAt(mouse).value_or(QPoint(-1, -1)), square);
  }

  void panels() {
    const Layout layout(QSize(1000, 800), 15, 12, 5);
    // L = 55 * 15 + 2, T = 54 * 12, three squares wide, down to 3 above the ribbon
    QCOMPARE(layout.playerPanelRect(), QRect(827, 648, 165, 117));
    // Three squares wide and two high, starting one pixel down, at the board's right edge 55 * 15
    // = 825.
    QCOMPARE(layout.companyTitleRect(), QRect(825, 1, 165, 108));
    // Rows 1.3 squares apart starting 2/3 of a square up: trunc(1.3 * i * 54 - 36)
    QCOMPARE(layout.companyRowTop(1), 34);
    // 1.3 * 2 * 54 - 36 = 104.4, truncated. The fraction is dropped after the whole sum, so rows
    // are not evenly spaced in pixels.
    QCOMPARE(layout.companyRowTop(2), 104);
    QCOMPARE(layout.companyRowTop(8), 525);
    QCOMPARE(layout.companySquareRect(3), QRect(825, 174, 55, 54));
    // The text begins right after the square, 825 + 55 = 880, and fills the rest of the client
    // width: 1000 - 880 = 120.
    QCOMPARE(layout.companyTextRect(3), QRect(880, 174, 120, 54));
    // The whole row is four squares wide and one pixel higher than a square, so it reaches past
    // the client's right edge, and the panel must contain it even so.
    QCOMPARE(layout.companyRowRect(3), QRect(825, 174, 220, 55));
    QVERIFY(layout.companyPanelRect().contains(layout.companyRowRect(8)));
  }

  // The eighth row sits at trunc(9.73 squares) and stays above the player
  // panel on the smallest board, whatever the size.
  void eighthCompanyRowStaysAbovePlayerPanel() {
    // Twelve rows are the tight case: the player panel starts at rows * square height, so more
    // rows move it further below the eighth company.
    for (const QSize client : {QSize(250, 300), QSize(400, 350), QSize(1000, 800),
                               QSize(1920, 1080), QSize(3000, 2000)}) {
      const Layout layout(client, 12, 12, 5);
      const int square = layout.squareHeight();
      // 1.3 * 8 - 2 / 3 is about 9.73. With squares 54 high that is 525, and the square ends at
      // 579, well above the panel at 648.
      QCOMPARE(layout.companyRowTop(8), static_cast<int>(9.73 * square));
      QVERIFY2(layout.companySquareRect(8).bottom() < layout.playerPanelRect().top(),
               qPrintable(QStringLiteral("client %1x%2").arg(client.width()).arg(client.height())));
    }
  }

  void paintRangeAddsOneSquareEachSide() {
    const Layout layout(QSize(1000, 800), 15, 12, 5);
    // SquareRange is compared field by field, which also lets the expected range be a braced list:
    // first and last column, then first and last row.
    auto same = [](const SquareRange& a, const SquareRange& b) {
      return a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn &&
             a.firstRow == b.firstRow && a.lastRow == b.lastRow;
    };
    // Square C2's own rectangle: its right and bottom edges are exclusive.
    QVERIFY(same(layout.paintRange(layout.squareRect(2, 1)), {1, 4, 0, 3}));
    // Pixels 60 to 70 lie in column 1 and row 1, and one square more on either side gives 0 to 2.
    QVERIFY(same(layout.paintRange(QRect(60, 60, 10, 10)), {0, 2, 0, 2}));
    // The extra squares are cut off at the board: columns end at 14 and rows at 11, though the
    // rectangle reaches much further.
    QVERIFY(same(layout.paintRange(QRect(0, 0, 1000, 800)), {0, 14, 0, 11}));
    // The company panel alone still reaches the board's last two columns.
    QVERIFY(same(layout.paintRange(layout.companyPanelRect()), {14, 14, 0, 11}));
    // An empty rectangle must give an empty range; adding a square on each side must not make it
    // paint something.
    QVERIFY(layout.paintRange(QRect()).empty());
  }

  void squareUnderAPoint() {
    const Layout layout(QSize(1000, 800), 15, 12, 5);
    QCOMPARE(layout.squareAt(QPoint(0, 0)), std::optional<QPoint>(QPoint(0, 0)));
    // The board's last pixel: 824 / 55 truncates to 14 and 647 / 54 to 11.
    QCOMPARE(layout.squareAt(QPoint(824, 647)), std::optional<QPoint>(QPoint(14, 11)));
    // The first pixel right of or below the board is off it.
    QCOMPARE(layout.squareAt(QPoint(825, 10)), std::nullopt);
    QCOMPARE(layout.squareAt(QPoint(10, 648)), std::nullopt);
    // Negative positions need a check of their own, since integer division would turn -1 / 55 into
    // 0, the first column.
    QCOMPARE(layout.squareAt(QPoint(-1, 10)), std::nullopt);
  }
};

// No application object is created, which is enough because these tests use just value types such
// as QRect and QPoint. The moc output is included below since the Q_OBJECT class is defined in
// this source file.
QTEST_APPLESS_MAIN(LayoutTest)
#include "layout_test.moc"
