// The marks of new squares: outlined over the square images after other
// players' turns, gone once the viewer places, a set for each human, visible
// on every square at every size, and repainted square by square.
#include "follow_tests.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

SquareSet occupied(const GameState& s) {
  SquareSet squares;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.code(c, r) != emptySquare) squares.set(squareIndex(c, r));
    }
  }
  return squares;
}

SquareSet only(int column, int row) {
  SquareSet squares;
  squares.set(squareIndex(column, row));
  return squares;
}

// Places the first placeable chit by a double click; returns its square.
SquareSet placeByDoubleClick(Harness& harness) {
  const int slot = placeableSlot(harness.state());
  const Chit chit = harness.state().current().hand[slot];
  harness.doubleClick(harness.layout().handChitRect(slot).center());
  return harness.state().placedThisTurn ? only(chit.column(), chit.row()) : SquareSet{};
}

const QRgb mark = BoardView::markColour().rgb();

// Whether the outline's ring runs along all four sides of the square.
bool outlined(const QImage& shot, const QRect& square) {
  const QPoint middle = square.center();
  return shot.pixel(square.left(), middle.y()) == mark &&
         shot.pixel(square.right(), middle.y()) == mark &&
         shot.pixel(middle.x(), square.top()) == mark &&
         shot.pixel(middle.x(), square.bottom()) == mark;
}

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

void MarksTest::computersSquaresMarkedUntilTheHumanPlaces() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), smart("Cpu1"), dumb("Cpu2")}, GameOptions{}, 4);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("ann.ard"))));
  QVERIFY(harness.board()->markedSquares().none());
  const SquareSet own = placeByDoubleClick(harness);
  QVERIFY(own.any());
  QVERIFY(harness.board()->markedSquares().none());  // her own square is not news to her
  const SquareSet before = occupied(harness.state());
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.settle();
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  const SquareSet placed = occupied(harness.state()) & ~before;
  QCOMPARE(placed.count(), std::size_t{2});
  QCOMPARE(harness.board()->markedSquares(), placed);

  const Layout& layout = harness.layout();
  auto rectOf = [&](const SquareSet& squares) {
    for (int c = 0; c < maxColumns; ++c) {
      for (int r = 0; r < maxRows; ++r) {
        if (squares.test(squareIndex(c, r))) return layout.squareRect(c, r);
      }
    }
    return QRect();
  };
  QImage shot = harness.grab();
  for (int c = 0; c < harness.state().options.columnCount; ++c) {
    for (int r = 0; r < harness.state().options.rowCount; ++r) {
      QCOMPARE(outlined(shot, layout.squareRect(c, r)), placed.test(squareIndex(c, r)));
    }
  }

  // Switched off in the View menu, the outlines go; back on, they return.
  QAction* item = harness.item(&Actions::markNewSquares);
  QVERIFY(item->isChecked());
  item->trigger();
  QVERIFY(!harness.window->marksShown());
  QVERIFY(!outlined(harness.grab(), rectOf(placed)));
  item->trigger();
  QVERIFY(outlined(harness.grab(), rectOf(placed)));

  // Ann's placement clears them, and the squares show their images again.
  placeByDoubleClick(harness);
  QVERIFY(harness.board()->markedSquares().none());
  shot = harness.grab();
  const Artwork& art = harness.board()->artwork();
  for (int c = 0; c < maxColumns; ++c) {
    for (int r = 0; r < maxRows; ++r) {
      if (!placed.test(squareIndex(c, r))) continue;
      QVERIFY(
          sameRegion(shot, layout.squareRect(c, r), rgb(art.square(harness.state().code(c, r)))));
    }
  }
}

// Ann, Bob and a computer: each human sees the squares placed since their
// own last move; while the computer moves, the marks are Bob's, the last
// human to move.
void MarksTest::eachHumanSeesWhatCameSinceTheirOwnMove() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob"), smart("Cpu")}, GameOptions{}, 6);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("three.ard"))));
  harness.holdTurns();
  const SquareSet ann = placeByDoubleClick(harness);
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.step();
  QCOMPARE(harness.state().current().name, std::string("Bob"));
  QCOMPARE(harness.board()->markedSquares(), ann);

  const SquareSet bob = placeByDoubleClick(harness);
  QVERIFY(harness.board()->markedSquares().none());
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.step();  // Bob's end of turn
  QCOMPARE(harness.state().current().name, std::string("Cpu"));
  const SquareSet before = occupied(harness.state());
  harness.step();  // the computer's turn, up to its end of turn
  QVERIFY(harness.state().placedThisTurn);
  const SquareSet cpu = occupied(harness.state()) & ~before;
  QCOMPARE(cpu.count(), std::size_t{1});
  QCOMPARE(harness.board()->markedSquares(), cpu);

  harness.releaseTurns();
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  QCOMPARE(harness.board()->markedSquares(), bob | cpu);
}

void MarksTest::outlineStandsOutOnEverySquare_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<int>("side");  // columns and rows of the board
  QTest::newRow("default board") << QSize(1000, 800) << 12;
  QTest::newRow("smallest squares") << QSize(250, 250) << 26;
}

// Every placed square's image (codes 1 to 9) on a scripted board row: the
// ring covers the square's edge in a colour far from what lies under it,
// with a dark line inside, and leaves the middle of the image as it was.
void MarksTest::outlineStandsOutOnEverySquare() {
  QFETCH(QSize, client);
  QFETCH(int, side);
  QTemporaryDir dir;
  GameOptions options;
  options.columnCount = side;
  options.rowCount = side;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, 3);
  Harness harness(client);
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("board.ard"))));
  SquareSet marked;
  for (int code = 1; code <= unincorporated; ++code) marked.set(squareIndex(code - 1, 0));
  harness.window->onSession([](Game& game) {
    for (int code = 1; code <= unincorporated; ++code) {
      game.state.board[code - 1][0].company = static_cast<std::uint8_t>(code);
    }
  });
  const QImage plain = harness.grab();
  harness.board()->setMarkedSquares(marked);
  const QImage shot = harness.grab();
  const QRgb edge = BoardView::markEdgeColour().rgb();
  for (int code = 1; code <= unincorporated; ++code) {
    const QRect square = harness.layout().squareRect(code - 1, 0);
    const int ring = std::max(1, std::min(square.width(), square.height()) / 12);
    const QPoint middle = square.center();
    QVERIFY2(outlined(shot, square), qPrintable(QString::number(code)));
    for (const QPoint point : {QPoint(square.left(), middle.y()), QPoint(middle.x(), square.top()),
                               QPoint(square.right(), middle.y())}) {
      QVERIFY2(distance(plain.pixel(point), mark) >= 150, qPrintable(QString::number(code)));
    }
    QCOMPARE(shot.pixel(square.left() + ring, middle.y()), edge);
    const QRect inside = square.adjusted(ring + 1, ring + 1, -ring - 1, -ring - 1);
    QVERIFY(sameRegion(shot, inside, plain.copy(inside)));
  }
}

// Marks come and go by updates of their own squares, not of the board.
void MarksTest::onlyChangedSquaresRepaint() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("one.ard"))));
  harness.settle();
  QCoreApplication::processEvents();  // the opened game's paint
  PaintSpy spy(harness.board());
  const Layout& layout = harness.layout();
  const QRegion first(layout.squareRect(2, 3));
  const QRegion second(layout.squareRect(9, 7));

  harness.board()->setMarkedSquares(only(2, 3) | only(9, 7));
  QCoreApplication::processEvents();
  QCOMPARE(spy.painted, first + second);
  spy.painted = QRegion();
  harness.board()->setMarkedSquares(only(9, 7));
  QCoreApplication::processEvents();
  QCOMPARE(spy.painted, first);
  spy.painted = QRegion();
  harness.board()->setMarkedSquares(only(9, 7));
  QCoreApplication::processEvents();
  QVERIFY(spy.painted.isEmpty());
}

}  // namespace ardovance::ui::testing
