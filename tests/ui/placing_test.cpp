/*
 * Checks how a chit in the hand gets placed on the board, by drag, by double click and from the
 * list, and when each way is refused. Each test writes a prepared game to a temporary file or
 * starts without one, and opens it through Harness, so the state under test has passed through
 * saving and loading. Mouse points come from the window's own layout, and results are read from
 * the game state, the recorded beeps and messages and, for drags, the window's pixels. Qt Test
 * runs a slot once for each row of its matching _data slot. Hand slots count from 1, while board
 * columns and rows count from 0.
 */
#include "placing_test.h"

#include <QPainter>

#include "ui/turn_log_dock.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// Two humans, Ann to move with a full hand of playable chits.
QString handGame(const QTemporaryDir& dir, int chitsPerHand, bool blanks = false,
                 const std::function<void(GameState&)>& edit = {}) {
  GameOptions options;
  options.chitsPerHand = chitsPerHand;
  options.blanksOn = blanks;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, 5);
  // The edit runs before the save, so its changes reach the window only through the file, and
  // variables it captures are already set when handGame returns.
  if (edit) edit(fixture.game.state);
  return fixture.save(dir, QStringLiteral("hand.ard"));
}

QPoint centre(const QRect& rect) { return rect.center(); }

// Presses at `from`, moves through `path` and releases at the last point
// (at `from` when the path is empty).
void drag(Harness& harness, QPoint from, const QList<QPoint>& path) {
  // The events go straight to the board widget, so points outside it, even negative ones, still
  // arrive as part of the same gesture.
  QTest::mousePress(harness.board(), Qt::LeftButton, Qt::NoModifier, from);
  for (const QPoint point : path) QTest::mouseMove(harness.board(), point);
  QTest::mouseRelease(harness.board(), Qt::LeftButton, Qt::NoModifier,
                      path.isEmpty() ? from : path.constLast());
  // Callers check the state right after this call, so whatever the release set off has to be
  // finished first.
  harness.settle();
}

// Tests compare this count before and after a gesture. That also catches a chit landing on a wrong
// square, which looking at the expected square alone would miss.
int playedSquares(const GameState& s) {
  int played = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r)
      played += s.pool.squareStatus[c][r] == squarePlayed;
  }
  return played;
}

}  // namespace

void PlacingTest::dropsEachHandChitOnItsSquare_data() {
  QTest::addColumn<int>("chits");
  QTest::addColumn<int>("slot");
  QTest::addColumn<bool>("hideOnPlay");
  // Five chits cover every slot of a single row; the fourteen-chit rows below add the wrap between
  // slots 7 and 8.
  for (int slot = 1; slot <= 5; ++slot) {
    QTest::addRow("five chits, slot %d", slot) << 5 << slot << false;
  }
  QTest::newRow("fourteen, end of the first row") << 14 << 7 << false;
  QTest::newRow("fourteen, start of the second row") << 14 << 8 << false;
  QTest::newRow("fourteen, last") << 14 << 14 << false;
  QTest::newRow("hidden after placing") << 5 << 2 << true;
}

void PlacingTest::dropsEachHandChitOnItsSquare() {
  QFETCH(int, chits);
  QFETCH(int, slot);
  QFETCH(bool, hideOnPlay);
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(handGame(dir, chits)));
  if (hideOnPlay) harness.item(&Actions::hideChitsOnPlay)->trigger();
  // A copy, because the hand entry changes once the chit is played and the square is still needed
  // for the checks.
  const Chit chit = harness.state().current().hand[slot];
  QVERIFY(chit.inHand && !chit.isBlank());
  const QRect square = harness.layout().squareRect(chit.column(), chit.row());
  const QRect start = harness.layout().handChitRect(slot);
  // Grabbed near the chit's corner, carried across the board, dropped inside the square.
  drag(harness, start.topLeft() + QPoint(2, 2),
       {centre(harness.layout().boardRect()), square.bottomRight() - QPoint(1, 1)});
  const GameState& s = harness.state();
  QVERIFY(s.placedThisTurn);
  QCOMPARE(s.pool.squareStatus[chit.column()][chit.row()], squarePlayed);
  // The entry stays in its slot and only loses inHand; the other slots do not move up.
  QVERIFY(!s.current().hand[slot].inHand);
  QVERIFY(harness.dialogs->messages.empty());
  QVERIFY(!harness.board()->dragImageShown());
  QVERIFY(!s.dragImageShown);
  // The hand is hidden by the placing itself, and only when the option was switched on beforehand.
  QCOMPARE(s.chitsHidden, hideOnPlay);
}

void PlacingTest::dropsThatPlaceNothing_data() {
  QTest::addColumn<QString>("where");
  QTest::addRow("another square") << "another";
  QTest::addRow("the right edge of the board") << "right edge";
  QTest::addRow("the first row below the board") << "below";
  QTest::addRow("the company panel") << "panel";
  QTest::addRow("left of the window") << "left";
  QTest::addRow("above the window") << "above";
  QTest::addRow("a click on its own chit") << "click";
}

// Drags chit 1 to a place that must refuse it, then demands that state, dialogs and pixels are as
// before. The refusal is silent: neither a beep nor a message.
void PlacingTest::dropsThatPlaceNothing() {
  QFETCH(QString, where);
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(handGame(dir, 5)));
  harness.settle();
  const Layout& layout = harness.layout();
  const Chit chit = harness.state().current().hand[1];
  const QRect own = layout.squareRect(chit.column(), chit.row());
  const QPoint start = centre(layout.handChitRect(1));
  // Taken after settle, so that a late repaint from opening the game cannot show up as a
  // difference at the end.
  const QImage before = harness.grab();
  const int played = playedSquares(harness.state());

  const QRect board = layout.boardRect();
  QList<QPoint> path{centre(own)};  // over its own square first: the drop decides
  if (where == "another") {
    // The modulo keeps the neighbour on the board: with 12 columns, a chit in column 11 goes to
    // (11 + 1) % 12 = 0. The row stays the same, so only the column is wrong.
    path << centre(layout.squareRect((chit.column() + 1) % layout.columnCount(), chit.row()));
  } else if (where == "right edge") {
    // QRect::right() is left + width - 1, so for a board starting at x = 0 the width itself is the
    // first pixel outside. The height does the same for the row below.
    path << QPoint(board.width(), 10);
  } else if (where == "below") {
    path << QPoint(10, board.height());
  } else if (where == "panel") {
    path << centre(layout.companyTitleRect());
  } else if (where == "left") {
    path << QPoint(-20, centre(own).y());
  } else if (where == "above") {
    path << QPoint(centre(own).x(), -20);
  } else {
    // With an empty path the release comes at the press point and no move is sent, not even the
    // one over the chit's own square.
    path.clear();
  }
  drag(harness, start, path);

  const GameState& s = harness.state();
  QVERIFY(!s.placedThisTurn);
  QVERIFY(s.current().hand[1].inHand);
  QCOMPARE(playedSquares(s), played);
  QVERIFY(harness.dialogs->messages.empty());
  QCOMPARE(harness.dialogs->beeps, 0);
  // The chit is back in the hand and the image gone without a trace.
  QVERIFY(!harness.board()->dragImageShown());
  QCOMPARE(harness.grab(), before);
}

// Follows the dragged image through several moves and compares the whole window each time, so both
// a misplaced image and remains of its last position fail the test.
void PlacingTest::imageFollowsTheMouseAndLeavesNoTrace() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(handGame(dir, 5)));
  harness.settle();
  const Layout& layout = harness.layout();
  BoardView* board = harness.board();
  const QImage before = harness.grab();
  const QRect chitRect = layout.handChitRect(3);
  const QImage chitImage = before.copy(chitRect);  // a playable chit looks the same dragged

  QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, centre(chitRect));
  QVERIFY(!board->dragImageShown());  // drawn at the first move
  // Each entry pairs a mouse point with the expected top left corner of the image. Inside the
  // window the two are equal, so the image hangs from the pointer wherever the chit was grabbed.
  // Beyond an edge the corner is held so that the whole image stays in the layout: with 12 columns
  // of 40 pixels, the largest x is 11 * 40 = 440. Downwards the limit is the last row of the
  // layout.
  const struct {
    QPoint mouse;
    QPoint image;
  } moves[] = {
      {QPoint(120, 80), QPoint(120, 80)},
      {QPoint(140, 90), QPoint(140, 90)},  // overlapping the last place
      {QPoint(-30, -30), QPoint(0, 0)},
      {QPoint(layout.boardRect().right() + 100, 40),
       QPoint((layout.columnCount() - 1) * layout.squareWidth(), 40)},
      {QPoint(30, 5000), QPoint(30, (layout.layoutHeight() - 1) * layout.squareHeight())},
  };
  for (const auto& move : moves) {
    QTest::mouseMove(board, move.mouse);
    QCoreApplication::processEvents();
    QCOMPARE(board->dragImageRect(), QRect(move.image, layout.squareSize()));
    const QImage shot = harness.grab();
    QVERIFY(sameRegion(shot, board->dragImageRect(), chitImage));
    // Everywhere else the window is as it was.
    QImage rest = shot;
    QImage restBefore = before;
    // Blacking out the image's place in both pictures leaves only the rest to compare. After the
    // step from (120, 80) to (140, 90), that includes the uncovered strips, 20 pixels wide on the
    // left and 10 high at the top.
    for (QImage* image : {&rest, &restBefore}) {
      QPainter painter(image);
      painter.fillRect(board->dragImageRect(), Qt::black);
    }
    QCOMPARE(rest, restBefore);
  }
  // Released far below the window, so the chit returns to the hand and the first picture must come
  // back exactly.
  QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5000));
  harness.settle();
  QVERIFY(!board->dragImageShown());
  QCOMPARE(harness.grab(), before);
}

void PlacingTest::pressesThatStartNoDrag_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<int>("beeps");
  QTest::addRow("the gap between two chits") << "gap" << 0;
  QTest::addRow("left of the hand") << "left" << 0;
  QTest::addRow("in the hand rows past the hand") << "past" << 0;
  QTest::addRow("on the board") << "board" << 0;
  QTest::addRow("the hand hidden") << "hidden" << 0;
  QTest::addRow("a used-up chit") << "used" << 1;
  QTest::addRow("after placing") << "placed" << 0;
}

// Every press here must leave the board without a drag. The gesture then goes on to the square of
// chit 2, where a drag of that chit would have placed it, so a drag started by mistake shows up in
// placedThisTurn.
void PlacingTest::pressesThatStartNoDrag() {
  QFETCH(QString, where);
  QFETCH(int, beeps);
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(handGame(dir, 5, false, [&](GameState& s) {
    // Only this entry is taken out of the hand; the press on it is the one case here that beeps.
    if (where == "used") s.current().hand[2].inHand = false;
  })));
  harness.settle();
  const Layout& layout = harness.layout();
  // The default point is chit 2. The cases "used", "hidden" and "placed" keep it and change the
  // game around it.
  QPoint press = centre(layout.handChitRect(2));
  if (where == "gap") {
    press = QPoint(layout.handChitRect(1).right() + 3, press.y());
  } else if (where == "left") {
    press = QPoint(2, press.y());
  } else if (where == "past") {
    press = QPoint(layout.boardRect().right() - 2, press.y());
  } else if (where == "board") {
    press = centre(layout.squareRect(2, 2));
  } else if (where == "hidden") {
    harness.key(Qt::Key_I, Qt::AltModifier);
    harness.settle();
    QVERIFY(harness.state().chitsHidden);
  } else if (where == "placed") {
    // Chit 1 is placed, so chit 2 is still in the hand and the press is refused only because of
    // the turn's placing.
    harness.doubleClick(centre(layout.handChitRect(1)));
    harness.settle();
    QVERIFY(harness.state().placedThisTurn);
  }
  // True in the "placed" case and false in the others, so the check after the drag compares with
  // this value instead of a fixed one.
  const bool placedBefore = harness.state().placedThisTurn;
  const Chit chit = harness.state().current().hand[2];
  drag(harness, press, {QPoint(100, 100), centre(layout.squareRect(chit.column(), chit.row()))});
  QVERIFY(!harness.board()->dragImageShown());
  QCOMPARE(harness.state().placedThisTurn, placedBefore);
  QCOMPARE(harness.dialogs->beeps, beeps);
  QVERIFY(harness.dialogs->messages.empty());
}

void PlacingTest::pressOnAComputersTurn() {
  QTemporaryDir dir;
  GameOptions options;
  FixtureGame fixture({smart("Cpu"), human("Ann")}, options, 9);
  Harness harness;
  // The computer's turn stays queued while the press is handled.
  harness.holdTurns();
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("cpu.ard"))));
  QVERIFY(harness.state().current().isComputer);
  const int turns = harness.state().turnsPlayed;
  QTest::mousePress(harness.board(), Qt::LeftButton, Qt::NoModifier,
                    centre(harness.layout().handChitRect(1)));
  QCOMPARE(harness.dialogs->beeps, 1);
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages.front().text, std::string("Computer is Thinking!"));
  QCOMPARE(harness.dialogs->messages.front().caption, std::string("Illegal Command"));
  // The refused press must not leave a drag half started, which the next move would make visible.
  QTest::mouseMove(harness.board(), QPoint(50, 50));
  QVERIFY(!harness.board()->dragImageShown());
  QTest::mouseRelease(harness.board(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  harness.releaseTurns();
  // The next player, Ann, is human, so play stops after one turn and the count rises by exactly
  // one.
  QCOMPARE(harness.state().turnsPlayed, turns + 1);  // the computer played its turn
}

void PlacingTest::blankDrops_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<bool>("placed");
  QTest::newRow("an open square") << int(squareOpen) << true;
  QTest::newRow("a discarded square") << int(squareDiscarded) << true;
  QTest::newRow("a played square") << int(squarePlayed) << false;
}

// Drops a blank on an open, a discarded or a played square. A blank has no square of its own, so
// the square under the release decides; only a played one refuses it, with a message and the blank
// back in the hand.
void PlacingTest::blankDrops() {
  QFETCH(int, status);
  QFETCH(bool, placed);
  QTemporaryDir dir;
  QPoint target(-1, -1);
  const QString path = handGame(dir, 5, true, [&](GameState& s) {
    // Slot 1 holds a blank; one undrawn square's chit was discarded and
    // another one played.
    s.current().hand[1] = Chit{blankLetter, static_cast<std::int16_t>(blankNumber), true};
    // The pool count goes down three times in this edit: once for the blank and once for each of
    // the two squares taken out of undrawn.
    --s.pool.poolCount;
    std::vector<QPoint> undrawn;
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        if (s.pool.undrawn[c][r]) undrawn.emplace_back(c, r);
      }
    }
    // First, middle and last entry are different squares as long as three or more are undrawn:
    // with three, the indices are 0, 1 and 2. On an empty list, at() throws.
    const QPoint discarded = undrawn.at(0);
    const QPoint played = undrawn.at(undrawn.size() / 2);
    const QPoint open = undrawn.back();
    for (const QPoint square : {discarded, played}) {
      s.pool.undrawn[square.x()][square.y()] = false;
      --s.pool.poolCount;
    }
    s.pool.squareStatus[discarded.x()][discarded.y()] = squareDiscarded;
    s.pool.squareStatus[played.x()][played.y()] = squarePlayed;
    // A played square also needs an entry on the board, so that it agrees with its status.
    s.board[played.x()][played.y()].company = unincorporated;
    target = status == squareOpen ? open : status == squarePlayed ? played : discarded;
  });
  Harness harness;
  QVERIFY(harness.open(path));
  harness.settle();
  const GameState& s = harness.state();
  // Confirms that the prepared status survived saving and loading, since otherwise the row would
  // test another kind of square.
  QCOMPARE(int(s.pool.squareStatus[target.x()][target.y()]), status);
  // The prepared played square is already in this count, so only the growth by one tells about the
  // drop.
  const int played = playedSquares(s);
  drag(harness, centre(harness.layout().handChitRect(1)),
       {centre(harness.layout().squareRect(target.x(), target.y()))});
  QCOMPARE(s.placedThisTurn, placed);
  if (placed) {
    QCOMPARE(s.pool.squareStatus[target.x()][target.y()], squarePlayed);
    QCOMPARE(playedSquares(s), played + 1);
    QVERIFY(!s.current().hand[1].inHand);
    QVERIFY(harness.dialogs->messages.empty());
    // The hand entry stays a blank, also in a save made now.
    QVERIFY(s.current().hand[1].isBlank());
    const QString saved = dir.filePath(QStringLiteral("mid-turn.ard"));
    // The answer has to be waiting before the key is pressed, because the save asks for its file
    // name at once.
    harness.dialogs->fileAnswers = {saved.toStdString()};
    harness.key(Qt::Key_S, Qt::ControlModifier);
    FixtureHooks hooks;
    Game reread(hooks);
    QCOMPARE(loadGameFrom(reread, saved.toStdString()), LoadResult::Loaded);
    QCOMPARE(reread.state.current().hand[1], s.current().hand[1]);
    // Comparing the saved texts covers all that a save holds, not just the blank's hand entry.
    QCOMPARE(savedGameText(reread.state), savedGameText(s));
    // The turn log names the square all the same.
    harness.key(Qt::Key_E, Qt::AltModifier);
    harness.settle();
    // value(0) gives an empty string for an empty log, so a missing line fails the comparison
    // instead of stopping the run.
    QCOMPARE(harness.window->turnLog()->lines().value(0),
             QStringLiteral("turn 1 Ann: places blank on ") +
                 BoardView::squareLabel(target.x(), target.y()));
    QVERIFY(harness.dialogs->messages.empty());
  } else {
    QCOMPARE(playedSquares(s), played);
    QVERIFY(s.current().hand[1].inHand);
    QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
    QCOMPARE(harness.dialogs->messages.front().text, std::string("Square Already Occupied!"));
    QCOMPARE(harness.dialogs->messages.front().caption, std::string("Blank Placement Mistake"));
  }
}

void PlacingTest::doubleClickAndListRefusals_data() {
  QTest::addColumn<QString>("situation");
  QTest::addColumn<bool>("list");  // command 109 rather than a double click on slot 2
  QTest::addColumn<int>("beeps");
  QTest::addColumn<QString>("message");
  // The slot that is out of the hand at the end, whether the gesture or the preparation placed it.
  // In the "placed" rows it is chit 1 from the preparation, while the gesture aims at chit 2.
  QTest::addColumn<int>("placedSlot");  // 0: nothing placed
  const QString notInGame = QStringLiteral("Select 'Game...New' to begin a new game");
  QTest::newRow("double click") << "" << false << 0 << "" << 2;
  QTest::newRow("list") << "" << true << 0 << "" << 2;
  QTest::newRow("double click, no game") << "no game" << false << 0 << notInGame << 0;
  QTest::newRow("list, no game") << "no game" << true << 0 << notInGame << 0;
  QTest::newRow("double click after placing")
      << "placed" << false << 0 << "You have already placed a piece!" << 1;
  // The two ways refuse differently after a placing: the double click shows a message without a
  // beep, the list beeps without a message.
  QTest::newRow("list after placing") << "placed" << true << 1 << "" << 1;
  QTest::newRow("double click, used-up chit") << "used" << false << 1 << "" << 0;
  QTest::newRow("double click, computer's turn")
      << "computer" << false << 1 << "Computer is Thinking!" << 0;
  QTest::newRow("double click, hand hidden") << "hidden" << false << 0 << "" << 0;
  // The double click reads the hand without the gap test of a drag: the gap
  // after a chit belongs to it.
  QTest::newRow("double click in the gap") << "gap" << false << 0 << "" << 1;
  QTest::newRow("list cancelled") << "cancel" << true << 0 << "" << 0;
  QTest::newRow("blank, square cancelled") << "blank" << false << 0 << "" << 0;
}

// Prepares the situation, makes one double click or one choice from the list, and compares beeps,
// message and hand with the row. The situation "no game" skips opening a file.
void PlacingTest::doubleClickAndListRefusals() {
  QFETCH(QString, situation);
  QFETCH(bool, list);
  QFETCH(int, beeps);
  QFETCH(QString, message);
  QFETCH(int, placedSlot);
  QTemporaryDir dir;
  Harness harness;
  if (situation == "computer") {
    FixtureGame fixture({smart("Cpu"), human("Ann")}, GameOptions{}, 9);
    harness.holdTurns();  // the computer's turn stays queued
    QVERIFY(harness.open(fixture.save(dir, QStringLiteral("cpu.ard"))));
  } else if (situation != "no game") {
    QVERIFY(harness.open(handGame(dir, 5, situation == "blank", [&](GameState& s) {
      if (situation == "used") s.current().hand[2].inHand = false;
      if (situation == "blank") {
        s.current().hand[2] = Chit{blankLetter, static_cast<std::int16_t>(blankNumber), true};
        --s.pool.poolCount;
      }
    })));
    harness.settle();
  }
  const Layout& layout = harness.layout();
  if (situation == "placed") {
    harness.doubleClick(centre(layout.handChitRect(1)));
    harness.settle();
    QVERIFY(harness.state().placedThisTurn);
  } else if (situation == "hidden") {
    harness.key(Qt::Key_I, Qt::AltModifier);
    harness.settle();
  }
  // A copy taken after the preparation and before the gesture. It shows that a refusal left the
  // hand alone, and names the chit when one is placed.
  const Hand hand = harness.state().current().hand;
  if (list) {
    // The chooser's answer is a slot number, and 0 stands for cancelling it.
    harness.dialogs->chitAnswers = {situation == "cancel" ? 0 : 2};
    harness.key(Qt::Key_P, Qt::AltModifier);
  } else if (situation == "gap") {
    harness.doubleClick(
        QPoint(layout.handChitRect(1).right() + 3, centre(layout.handChitRect(1)).y()));
  } else {
    harness.doubleClick(centre(layout.handChitRect(2)));
  }
  const GameState& s = harness.state();
  QCOMPARE(harness.dialogs->beeps, beeps);
  const auto& messages = harness.dialogs->messages;
  QCOMPARE(messages.empty() ? QString() : QString::fromStdString(messages.back().text), message);
  // The comparison above looks at the last message only, so the size check rules out an earlier
  // one.
  if (!message.isEmpty()) QCOMPARE(messages.size(), std::size_t{1});
  if (placedSlot == 0) {
    // Without a game or on a computer's turn there is no human hand to judge, so the hand is
    // compared only in the remaining situations.
    QVERIFY(s.noGame || s.current().isComputer || !s.placedThisTurn);
    if (!s.noGame && !s.current().isComputer) QCOMPARE(s.current().hand, hand);
    return;
  }
  // A played entry keeps its letter and number, so its column and row still lead to the square.
  const Chit placed = situation == "placed" ? s.current().hand[1] : hand[placedSlot];
  QVERIFY(s.placedThisTurn);
  QVERIFY(!s.current().hand[placedSlot].inHand);
  QCOMPARE(s.pool.squareStatus[placed.column()][placed.row()], squarePlayed);
}

}  // namespace ardovance::ui::testing
