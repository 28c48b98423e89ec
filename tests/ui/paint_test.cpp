// Pixel probes on the grabbed window: every square drawn from its pixmap at
// the layout's rectangle, labels, discarded squares, the hand, the hidden
// hand and both panels.
#include "paint_test.h"

#include <QHelpEvent>
#include <QToolTip>

#include "engine/placement.h"
#include "engine/turns.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// This colour stands for the window's background in the probes below. It is initialised at
// namespace scope, normally before main, so panelColour() must work without a QApplication.
const QRgb panel = BoardView::panelColour().rgb();
// The comparisons are exact, so the antialiased edge pixels of a letter do not count as white. A
// label is recognised by its fully white pixels alone.
const QRgb white = qRgb(255, 255, 255);

// The label band of an empty square, as the paint places it.
QRect labelBand(const Layout& layout, int textHeight, int column, int row) {
  // The result is in window coordinates, and column and row count from zero.
  const QRect square = layout.squareRect(column, row);
  const int middle = square.y() + square.height() / 2;
  // The height is always odd, so that the band has a middle row. With a square at y 0 and height
  // 50, middle is 25; a textHeight of 18 or 19 then gives top 16 and height 19.
  return {square.x(), middle - textHeight / 2, square.width(), 2 * (textHeight / 2) + 1};
}

// Measures the span from the leftmost to the rightmost white column, gaps between characters
// included: white at x 12 and x 30 gives 19.
int whiteColumns(const QImage& shot, const QRect& rect) {
  // The two bounds start crossed. Without a white pixel the result is 1 minus the width of the
  // rectangle, which is never positive, so a caller can test for a missing label with "> 0".
  int first = rect.right();
  int last = rect.left() - 1;
  for (int x = rect.left(); x <= rect.right(); ++x) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      if (shot.pixel(x, y) == white) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return last - first + 1;
}

}  // namespace

void PaintTest::everySquareFromItsPixmap() {
  // The directory is declared first and so destroyed last, after the harness that opened a file in
  // it.
  QTemporaryDir dir;
  FixtureGame fixture({smart("Cpu1"), smart("Cpu2"), dumb("Cpu3")}, GameOptions{}, 11);
  // The turns are played before saving so that the board holds companies as well as empty squares.
  // The counts at the end of the test check that they did.
  fixture.playTurns(60);
  fixture.humanToMove();
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("mid.ard"))));
  harness.settle();
  const QImage shot = harness.grab();
  const Layout& layout = harness.layout();
  const Artwork& art = harness.board()->artwork();
  const int textHeight = harness.board()->textHeight();
  int companies = 0;
  int empties = 0;
  for (int c = 0; c < harness.state().options.columnCount; ++c) {
    for (int r = 0; r < harness.state().options.rowCount; ++r) {
      // The code of a square doubles as the index of its picture: 0 is the empty square, and a
      // company's number selects that company's picture.
      const int code = harness.state().code(c, r);
      const QRect rect = layout.squareRect(c, r);
      if (code == emptySquare) {
        // Everything but the label band is the empty square's own picture,
        // and the label is written in white inside it.
        const QRect band = labelBand(layout, textHeight, c, r).translated(-rect.topLeft());
        // The filter gets coordinates relative to the square, which is why the band is shifted by
        // the square's corner before it is used there.
        QVERIFY2(sameRegion(shot, rect, rgb(art.square(0)),
                            [&](int x, int y) { return !band.contains(x, y); }),
                 qPrintable(BoardView::squareLabel(c, r)));
        // The band is shifted back to window coordinates for this count. One fully white pixel is
        // enough to show that the label was written.
        QVERIFY(countColour(shot, band.translated(rect.topLeft()), white) > 0);
        ++empties;
      } else {
        // No filter here: a company square has to match its picture in every pixel, so a label
        // drawn over it would fail the test.
        QVERIFY2(sameRegion(shot, rect, rgb(art.square(code))),
                 qPrintable(BoardView::squareLabel(c, r)));
        ++companies;
      }
    }
  }
  // Without these minimums the loop could pass on a board that never reached one of its two
  // branches.
  QVERIFY(companies > 10);
  QVERIFY(empties > 10);
}

// B9 has one digit, B10 two: the second label is wider, and both are centred
// on their squares.
void PaintTest::labelsOfRowsNineAndTen() {
  Harness harness;
  const QImage shot = harness.grab();
  const Layout& layout = harness.layout();
  const int textHeight = harness.board()->textHeight();
  // Row and column are zero-based, so column 1 with row 8 is B9, and row 9 is B10. No game is
  // opened; the labels are expected on the idle board too.
  const QRect nine = labelBand(layout, textHeight, 1, 8);
  const QRect ten = labelBand(layout, textHeight, 1, 9);
  const int nineWidth = whiteColumns(shot, nine);
  const int tenWidth = whiteColumns(shot, ten);
  QVERIFY(nineWidth > 0);
  QVERIFY2(tenWidth > nineWidth, qPrintable(QStringLiteral("%1 %2").arg(nineWidth).arg(tenWidth)));
  // The span is measured inside the square only and can at most equal its width. Strictly less
  // means that at least one column at the side stays free of white.
  QVERIFY(tenWidth < layout.squareWidth());
  // Nothing is written above or below the band.
  const QRect square = layout.squareRect(1, 9);
  // The strip from the square's top down to the band is compared with the same strip of the bare
  // picture, because the picture may hold white pixels of its own.
  QCOMPARE(
      countColour(shot, QRect(square.x(), square.y(), square.width(), ten.y() - square.y()), white),
      countColour(rgb(harness.board()->artwork().square(0)),
                  QRect(0, 0, square.width(), ten.y() - square.y()), white));
}

void PaintTest::discardedSquares() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 5);
  // The chit is copied before the discard, so its square stays known whatever happens to the hand.
  // The test relies on discardChit() taking the chit in slot 1.
  const Chit chit = fixture.game.state.current().hand[1];
  QVERIFY(discardChit(fixture.game));
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("discard.ard"))));
  harness.settle();
  const QRect rect = harness.layout().squareRect(chit.column(), chit.row());
  const Artwork& art = harness.board()->artwork();
  // Off: the empty picture and its label.
  QImage shot = harness.grab();
  // The label shows as white beyond what the bare picture holds, so the two counts are compared
  // instead of testing for zero.
  QVERIFY(countColour(shot, rect, white) >
          countColour(rgb(art.square(0)), QRect({}, rect.size()), white));
  // On: the discarded picture alone, no label.
  harness.item(&Actions::showDiscards)->trigger();
  QVERIFY(harness.item(&Actions::showDiscards)->isChecked());
  harness.settle();
  shot = harness.grab();
  // The whole rectangle has to match, label band included, so a label left on the discarded
  // picture would be noticed.
  QVERIFY(sameRegion(shot, rect, rgb(art.discardSquare())));
  // The action is a toggle: a second trigger must bring back the look of an empty square.
  harness.item(&Actions::showDiscards)->trigger();
  harness.settle();
  QVERIFY(!sameRegion(harness.grab(), rect, rgb(art.discardSquare())));
}

void PaintTest::handGeometry_data() {
  QTest::addColumn<int>("chits");
  QTest::newRow("1") << 1;
  QTest::newRow("5") << 5;
  QTest::newRow("14") << 14;
}

void PaintTest::handGeometry() {
  QFETCH(int, chits);
  QTemporaryDir dir;
  GameOptions options;
  // The hand size is set before the game is made, because the fixture deals the hands from these
  // options.
  options.chitsPerHand = chits;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, 3);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("hand.ard"))));
  harness.settle();
  const QImage shot = harness.grab();
  const Layout& layout = harness.layout();
  const Artwork& art = harness.board()->artwork();
  // The top fifth of the chit, rounded down, is taken to be free of the label: a square height of
  // 50 gives 10, so rows 0 to 9 are compared.
  const int drop = static_cast<int>(layout.squareHeight() * 0.2);
  // The hand starts directly under the board, 5 pixels from the left. Twelve rows of 50 pixels
  // would put the first chit at (5, 600).
  QCOMPARE(layout.handChitRect(1).topLeft(),
           QPoint(5, layout.squareHeight() * harness.state().options.rowCount));
  // Slots of a hand count from 1, in the state as well as in the layout.
  for (int slot = 1; slot <= chits; ++slot) {
    const QRect rect = layout.handChitRect(slot);
    const Chit& chit = harness.state().current().hand[slot];
    // Above the label the chit is its own picture, edge to edge.
    QVERIFY2(
        sameRegion(shot, rect, rgb(art.chit(chit.inHand)), [&](int, int y) { return y < drop; }),
        qPrintable(QString::number(slot)));
    // Left of it lies the window's background (the gap or the margin).
    QCOMPARE(shot.pixel(rect.x() - 1, rect.y() + 1), panel);
  }
  // Nothing right of the last chit of the first row.
  const QRect last = layout.handChitRect(layout.handRowLength());
  // A strip three pixels wide beside the last slot of the first row is enough to catch a chit too
  // many or one drawn too wide.
  QVERIFY(allColour(shot, QRect(last.right() + 1, last.y(), 3, last.height()), panel));
  // A second row exactly when there is more than one chit.
  const QRect secondRow(0, layout.squareHeight() * (harness.state().options.rowCount + 1),
                        layout.squareWidth() * harness.state().options.columnCount,
                        layout.squareHeight());
  // Both directions are tested at once: with one chit the strip must be plain background, with 5
  // or 14 it must hold something else.
  QCOMPARE(allColour(shot, secondRow, panel), chits == 1);
}

void PaintTest::hiddenHand() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("hand.ard"))));
  harness.settle();
  const QRect hand = harness.layout().handArea().adjusted(0, 0, 0, -1);
  // The hand has to be visible at first, or the check for a plain background after the key press
  // would prove nothing.
  QVERIFY(!allColour(harness.grab(), hand, panel));
  harness.key(Qt::Key_I, Qt::AltModifier);
  harness.settle();
  QVERIFY(harness.state().chitsHidden);
  QVERIFY(allColour(harness.grab(), hand, panel));
  // The button names what the next press will do, not the present state.
  QCOMPARE(harness.board()->ribbon()->button(Ribbon::HideView)->text(),
           QStringLiteral("V&iew Chits"));
  harness.key(Qt::Key_I, Qt::AltModifier);
  harness.settle();
  QVERIFY(!allColour(harness.grab(), hand, panel));
  QCOMPARE(harness.board()->ribbon()->button(Ribbon::HideView)->text(),
           QStringLiteral("H&ide Chits"));
}

void PaintTest::panels() {
  QTemporaryDir dir;
  FixtureGame fixture({smart("Cpu1"), smart("Cpu2")}, GameOptions{}, 11);
  fixture.playTurns(30);
  fixture.humanToMove();
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("panels.ard"))));
  harness.settle();
  const QImage shot = harness.grab();
  const Layout& layout = harness.layout();
  const Artwork& art = harness.board()->artwork();
  int open = 0;
  int closed = 0;
  // Companies count from 1 to companyCount, and the same number picks the square's picture, the
  // text row and the state entry.
  for (int k = 1; k <= companyCount; ++k) {
    if (harness.state().companies[k].open()) {
      QVERIFY(sameRegion(shot, layout.companySquareRect(k), rgb(art.square(k))));
      QVERIFY(countColour(shot, layout.companyTextRect(k), qRgb(0, 0, 0)) > 0);
      ++open;
    } else {
      // The row is clipped to the image, since reading pixels outside it would be invalid. A
      // closed company must leave no trace in its row.
      QVERIFY(allColour(shot, layout.companyRowRect(k).intersected(shot.rect()), panel));
      ++closed;
    }
  }
  QVERIFY(open > 0);
  QVERIFY(closed > 0);
  // The player panel: its picture at the corners, white text in the middle.
  const QRect player = layout.playerPanelRect();
  // The picture is made at the panel's exact size with a scale of 1.0, so its pixels correspond
  // one to one with those of the panel.
  const QImage info = rgb(art.playerInfo(player.size(), 1.0));
  // Only opposite corners are compared, because the text covers part of the picture in between.
  QCOMPARE(shot.pixel(player.topLeft()), info.pixel(0, 0));
  QCOMPARE(shot.pixel(player.bottomRight()), info.pixel(info.width() - 1, info.height() - 1));
  QVERIFY(countColour(shot, player, white) > 0);
  // "%7.2f" pads the cash to at least seven characters: 2500 becomes "2500.00", while 950 gets one
  // leading blank.
  QCOMPARE(harness.board()->playerPanelLines(),
           QStringList({QStringLiteral("Ann"), QStringLiteral("Place Piece"),
                        QStringLiteral("Cash: $") +
                            QString::asprintf("%7.2f", harness.state().current().cash)}));
  // Dividends on: the price and the dividend line.
  const int someOpen = [&] {
    // Picks the lowest-numbered open company. The 0 for "none" cannot reach the check below, since
    // at least one open company was verified above.
    for (int k = 1; k <= companyCount; ++k) {
      if (harness.state().companies[k].open()) return k;
    }
    return 0;
  }();
  QVERIFY(harness.board()->companyLines(someOpen).contains(QStringLiteral("DD: $")));
}

void PaintTest::idlePanelAndFont() {
  Harness harness;
  // Without a game the panel shows two lines of instruction in place of name, action and cash.
  QCOMPARE(harness.board()->playerPanelLines(),
           QStringList({QStringLiteral("Select 'New'"), QStringLiteral("To Play")}));
  const QImage shot = harness.grab();
  QVERIFY(countColour(shot, harness.layout().playerPanelRect(), white) > 0);
  const QFont& font = harness.board()->labelFont();
  QCOMPARE(font.weight(), QFont::Medium);
  // QFontInfo reports the font actually in use, whereas QFont only repeats what was requested. A
  // missing font that was silently replaced would therefore be noticed here.
  QVERIFY(QFontInfo(font).family().contains(QStringLiteral("DejaVu Sans")));
}

void PaintTest::labelFontFitsItsCell_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<int>("columns");
  QTest::addColumn<int>("rows");
  QTest::newRow("640x480") << QSize(640, 480) << 15 << 12;
  QTest::newRow("1000x800") << QSize(1000, 800) << 15 << 12;
  QTest::newRow("1920x1080") << QSize(1920, 1080) << 15 << 12;
  QTest::newRow("smallest board, 400x350") << QSize(400, 350) << 12 << 12;
  QTest::newRow("26x26, 1000x800") << QSize(1000, 800) << 26 << 26;
  QTest::newRow("26x26, 1920x1080") << QSize(1920, 1080) << 26 << 26;
}

// textHeight is the font's cell height, trunc(squareHeight / 2.6): the
// largest font whose line is no taller than that, its average character
// as wide as the layout asks.
void PaintTest::labelFontFitsItsCell() {
  QFETCH(QSize, client);
  QFETCH(int, columns);
  QFETCH(int, rows);
  QTemporaryDir dir;
  GameOptions options;
  options.columnCount = columns;
  options.rowCount = rows;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, 3);
  Harness harness(client);
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("cell.ard"))));
  const Layout& layout = harness.layout();
  // The cast drops the fraction: a square height of 50 gives 50 / 2.6 = 19.23, hence a cell of 19.
  const int cell = static_cast<int>(layout.squareHeight() / 2.6);
  QCOMPARE(layout.textHeight(), cell);
  QCOMPARE(harness.board()->textHeight(), cell);
  const QFont& font = harness.board()->labelFont();
  const int height = QFontMetrics(font).height();
  // Font heights move in whole pixels, so a line one pixel short of the cell still counts as
  // filling it; a taller one never does.
  QVERIFY2(height <= cell && height >= cell - 1,
           qPrintable(QStringLiteral("height %1, cell %2").arg(height).arg(cell)));
  QFont larger = font;
  // One pixel more must overflow the cell, which shows that the font is the largest that fits.
  // QFont::pixelSize() is -1 for a font sized in points, so the label font has to be sized in
  // pixels.
  larger.setPixelSize(font.pixelSize() + 1);
  QVERIFY(QFontMetrics(larger).height() > cell);
  const int average = QFontMetrics(font).averageCharWidth();
  QVERIFY2(std::abs(average - layout.fontAverageWidth()) <= 1,
           qPrintable(QStringLiteral("%1 vs %2").arg(average).arg(layout.fontAverageWidth())));
}

void PaintTest::longPlayerLinesStayInThePanel_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<int>("columns");
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("cash");
  QTest::addColumn<bool>("shortened");
  const QString longName = QStringLiteral("Wilhelmina Montgomery-Whitfeld");  // 30 characters
  QTest::newRow("short lines") << QSize(1000, 800) << 15 << "Ann" << 2500.0 << false;
  QTest::newRow("30-character name") << QSize(1000, 800) << 15 << longName << 2500.0 << true;
  // The width in "%7.2f" is a minimum, so this cash prints in full as "1234567890.00", 13
  // characters, and is too long for the panel of this small window.
  QTest::newRow("ten-digit cash") << QSize(640, 480) << 15 << "Ann" << 1234567890.0 << true;
  QTest::newRow("both, 1920x1080") << QSize(1920, 1080) << 15 << longName << 9999999999.5 << true;
  QTest::newRow("both, 26x26 board") << QSize(1000, 800) << 26 << longName << 9999999999.5 << true;
}

// A long name or a large cash is fitted or cut inside the panel, clear of its
// raised edges, and the whole text is the panel's tooltip.
void PaintTest::longPlayerLinesStayInThePanel() {
  QFETCH(QSize, client);
  QFETCH(int, columns);
  QFETCH(QString, name);
  QFETCH(double, cash);
  QFETCH(bool, shortened);
  QTemporaryDir dir;
  GameOptions options;
  options.columnCount = columns;
  // Only the 26-column case uses 26 rows; the others keep 12.
  options.rowCount = columns == 26 ? 26 : 12;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, 3);
  Harness harness(client);
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("panel.ard"))));
  harness.settle();
  // Taken from the same opened game before the player is changed, so that any difference to the
  // later image comes from the new name and cash.
  const QImage before = harness.grab();
  // The change goes through the window's session, and the next grab must already show it.
  harness.window->onSession([&](Game& game) {
    Player& player = game.state.current();
    player.name = name.toStdString();
    player.cash = cash;
  });
  const QImage after = harness.grab();

  // This local rectangle hides the background colour of the same name for the rest of the
  // function.
  const QRect panel = harness.layout().playerPanelRect();
  int changedOutside = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      // Text running over the panel's border would alter pixels that the change has no business
      // touching, so their number must be zero.
      if (!panel.contains(x, y) && after.pixel(x, y) != before.pixel(x, y)) ++changedOutside;
    }
  }
  QCOMPARE(changedOutside, 0);
  // The panel's picture without text; whatever differs from it is ink.
  const QImage face = rgb(harness.board()->artwork().playerInfo(panel.size(), 1.0));
  QRect ink;
  for (int y = 0; y < panel.height(); ++y) {
    for (int x = 0; x < panel.width(); ++x) {
      if (after.pixel(panel.x() + x, panel.y() + y) != face.pixel(x, y)) {
        // Each differing pixel enlarges the bounding box. Uniting the initially null rectangle
        // with the first pixel gives just that pixel.
        ink |= QRect(panel.x() + x, panel.y() + y, 1, 1);
      }
    }
  }
  QVERIFY(!ink.isEmpty());
  // Adding 49 before dividing by 50 rounds the 2 % up: a panel 180 wide has an edge of 3.6 pixels,
  // and 229 / 50 gives 4.
  const int edgeX = (panel.width() + 49) / 50;  // the raised edges are 2 % of the panel
  const int edgeY = (panel.height() + 49) / 50;
  QVERIFY2(panel.adjusted(edgeX, edgeY, -edgeX, -edgeY).contains(ink),
           qPrintable(QStringLiteral("ink %1,%2 %3x%4 in panel %5,%6 %7x%8")
                          .arg(ink.x())
                          .arg(ink.y())
                          .arg(ink.width())
                          .arg(ink.height())
                          .arg(panel.x())
                          .arg(panel.y())
                          .arg(panel.width())
                          .arg(panel.height())));

  // The lines are the uncut text even when the painted ones are shortened, which makes them the
  // expected content of the tooltip.
  const QString full = harness.board()->playerPanelLines().join(QLatin1Char('\n'));
  QVERIFY(full.startsWith(name));
  // A tooltip exists only where something was cut; when the lines fit it stays empty.
  QCOMPARE(harness.board()->playerPanelToolTip(), shortened ? full : QString());
  QHelpEvent help(QEvent::ToolTip, panel.center(), harness.board()->mapToGlobal(panel.center()));
  // Sending the help event directly opens the tooltip at once, without a mouse resting over the
  // panel.
  QApplication::sendEvent(harness.board(), &help);
  if (shortened) {
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), full);
    QToolTip::hideText();
  }
  // QToolTip::hideText() takes effect after a short delay, so the test polls here. For lines that
  // fit, this checks that no tooltip came up.
  QTRY_VERIFY(!QToolTip::isVisible());
}

// A resize lays out again; the ribbon's buttons follow; the window never
// becomes smaller than its minimum.
void PaintTest::resizeLaysOutAgain() {
  Harness harness(QSize(1000, 800));
  harness.window->setClientSize(QSize(600, 760));
  // Resize events have to be delivered before the new sizes are read.
  QCoreApplication::processEvents();
  QCOMPARE(harness.board()->size(), QSize(600, 760));
  // Integer division, as in the layout: 600 / 18 is 33, and the remainder is not spread over the
  // squares.
  QCOMPARE(harness.layout().squareWidth(), 600 / 18);
  QCOMPARE(harness.layout().ribbonHeight(), 30);
  QCOMPARE(harness.board()->ribbon()->geometry(), harness.layout().ribbonRect());
  for (int i = 0; i < Ribbon::buttonCount; ++i) {
    // The cast needs the enumerators of Ribbon::Button to run from 0 without gaps, in the order in
    // which the layout places the buttons.
    QCOMPARE(harness.board()->ribbon()->button(static_cast<Ribbon::Button>(i))->geometry(),
             harness.layout().ribbonButtonRect(i));
  }
  // The request is far below the minimum; the window must stop at 250 by 300 or more instead of
  // following it.
  harness.window->resize(100, 100);
  QCoreApplication::processEvents();
  QVERIFY(harness.window->width() >= 250);
  QVERIFY(harness.window->height() >= 300);
}

// A square's change repaints that square only, not the window.
void PaintTest::squareChangeUpdatesItsRectangle() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("one.ard"))));
  harness.settle();
  QCoreApplication::processEvents();  // the opened game's paint
  // The spy starts after the pending paints are done, so it collects only what the move causes.
  PaintSpy spy(harness.board());
  // Copied by value, because playing the chit may change the slot it came from.
  const Chit chit = harness.state().current().hand[1];
  harness.doubleClick(harness.layout().handChitRect(1).center());
  QCoreApplication::processEvents();
  QVERIFY(harness.state().placedThisTurn);
  const Layout& layout = harness.layout();
  // QRegion::contains() with a rectangle is already true for a partial overlap. The subtraction on
  // the next line proves that the square was covered completely.
  QVERIFY(spy.painted.contains(layout.squareRect(chit.column(), chit.row())));
  QVERIFY((QRegion(layout.squareRect(chit.column(), chit.row())) - spy.painted).isEmpty());
  // Some part of the board must stay unpainted, or the whole of it was redrawn for one square.
  QVERIFY(!(QRegion(layout.boardRect()) - spy.painted).isEmpty());
  QVERIFY(spy.painted.boundingRect().width() < layout.client().width());
}

}  // namespace ardovance::ui::testing
