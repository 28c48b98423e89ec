// The Expert in the window with its real dialogs: made in the New Game dialog,
// kept in the roster and the saved game, and asked for a hint with the key H,
// which outlines its advice and never changes the game.
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "computer/expert_player.h"
#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "savegame/saved_game.h"
#include "ui/board_view.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/qt_dialog_service.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

struct Shown {
  QString caption;
  QString text;
};

// Presses H on the window and reads the box it opens, if any, closing it.
std::optional<Shown> pressHint(MainWindow& window) {
  std::optional<Shown> shown;
  whenModalOpens([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      shown = Shown{box->windowTitle(), box->text()};
    }
    QTest::keyClick(modal, Qt::Key_Return);
  });
  QApplication::setActiveWindow(&window);
  QTest::keyClick(&window, Qt::Key_H);
  // The advice is searched on the session's thread; the box opens once it
  // is found.
  if (!QTest::qWaitFor([&] { return shown.has_value(); }, 20000)) return std::nullopt;
  window.settle();
  return shown;
}

bool outlinedIn(const QImage& shot, const QRect& rect) {
  const QRgb colour = BoardView::hintColour().rgb();
  const QPoint middle = rect.center();
  return shot.pixel(rect.left(), middle.y()) == colour &&
         shot.pixel(rect.right(), middle.y()) == colour &&
         shot.pixel(middle.x(), rect.top()) == colour &&
         shot.pixel(middle.x(), rect.bottom()) == colour;
}

}  // namespace

// The Expert's advice for the game as the session holds it now.
Hint hintOf(MainWindow& window) {
  Hint hint;
  window.onSession([&](Game& game) { hint = expertHint(game, defaultExpertBudget()); });
  return hint;
}

class ExpertWindowTest : public QObject {
  Q_OBJECT

  // A window at `pace` whose New Game dialog, answered with the mouse, made
  // the second roster line an Expert; waits for the human's first move.
  void startAgainstAnExpert(MainWindow& window, ComputerPace pace) {
    window.setComputerPace(pace);
    window.onSession([](Game& game) { game.random.seed(1915); });
    window.setClientSize(QSize(900, 700));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(control<QRadioButton>(dialog, "expert2"), Qt::LeftButton);
      // A computer takes the blanks out of the default options, which it says.
      whenModalOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
      QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    window.runCommand(window.actions()->newSameOptions);
    const GameState& s = window.state();
    QVERIFY(QTest::qWaitFor(
        [&] { return window.idle() && !s.noGame && !s.current().isComputer && !s.placedThisTurn; },
        60000));
  }

 private slots:
  void newGameMakesAnExpert() {
    MainWindow window;
    startAgainstAnExpert(window, ComputerPace::Instant);
    if (QTest::currentTestFailed()) return;
    const GameState& s = window.state();
    QCOMPARE(s.roster[2].kind, PlayerKind::Expert);
    QCOMPARE(s.playerCount, 2);
    int experts = 0;
    for (int p = 1; p <= s.playerCount; ++p) {
      if (s.players[p].kind == PlayerKind::Expert) {
        ++experts;
        QVERIFY(s.players[p].isComputer);
      }
    }
    QCOMPARE(experts, 1);
    // Its share options at mergers are searched, not the rules' own.
    bool searched = false;
    window.onSession(
        [&](Game& game) { searched = dynamic_cast<ExpertPlayer*>(game.expertChoices) != nullptr; });
    QVERIFY(searched);
    bool expertLine = false;
    for (const QString& line : QString::fromStdString(savedGameText(s)).split('\n')) {
      expertLine = expertLine || line.trimmed() == QStringLiteral("3 4");
    }
    QVERIFY(expertLine);

    // The dialog opened again lists the line as an Expert; Cancel keeps the game.
    bool checked = false;
    whenModalOpens([&](QWidget* dialog) {
      checked = control<QRadioButton>(dialog, "expert2")->isChecked();
      QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    });
    const std::string before = savedGameText(s);
    window.runCommand(window.actions()->newSameOptions);
    QTRY_VERIFY(checked);
    QTRY_VERIFY(window.idle());
    QCOMPARE(savedGameText(s), before);
  }

  void hintOnTheKeyH() {
    MainWindow window;
    QAction* item = window.actions()->hint;
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("&Hint"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_H));
    QCOMPARE(window.actions()->hint, item);
    // No game yet: nothing to advise.
    QVERIFY(!item->isEnabled());

    startAgainstAnExpert(window, ComputerPace::QuarterSecond);
    if (QTest::currentTestFailed()) return;
    const GameState& s = window.state();
    QVERIFY(item->isEnabled());

    // Before placing: the chit and its square outlined, and what it does.
    std::string before = savedGameText(s);
    const Hint expected = hintOf(window);
    QCOMPARE(savedGameText(s), before);
    std::optional<Shown> shown = pressHint(window);
    QVERIFY(shown.has_value());
    QCOMPARE(shown->caption, QStringLiteral("Hint"));
    QCOMPARE(shown->text, QString::fromStdString(expected.text));
    QCOMPARE(savedGameText(s), before);
    QVERIFY(expected.placing);
    QCOMPARE(int(expected.move.kind), int(ExpertMove::Kind::Place));
    const auto& marks = window.board()->hintMarks();
    QVERIFY(marks && window.board()->hintCurrent());
    QCOMPARE(marks->slot, expected.move.slot);
    const Chit chit = s.current().hand[expected.move.slot];
    const Layout& layout = window.board()->boardLayout();
    QVERIFY(shown->text.startsWith(QString::fromStdString(chitName(chit))));
    QCOMPARE(marks->column, chit.column());
    QCOMPARE(marks->row, chit.row());
    const QImage shot = window.board()->grab().toImage();
    QVERIFY(outlinedIn(shot, layout.handChitRect(expected.move.slot)));
    QVERIFY(outlinedIn(shot, layout.squareRect(chit.column(), chit.row())));

    // Placing as advised takes the outlines away.
    window.doubleClickAt(layout.handChitRect(expected.move.slot).center());
    window.settle();
    QVERIFY(s.placedThisTurn);
    QVERIFY(!window.board()->hintMarks());

    // After placing: the trade it would make.
    before = savedGameText(s);
    const Hint trade = hintOf(window);
    QVERIFY(!trade.placing);
    shown = pressHint(window);
    QVERIFY(shown.has_value());
    QCOMPARE(shown->caption, QStringLiteral("Hint"));
    QCOMPARE(shown->text, QString::fromStdString(trade.text));
    QVERIFY(shown->text == QStringLiteral("no trade") || shown->text.startsWith("buy") ||
            shown->text.startsWith("sell"));
    QCOMPARE(savedGameText(s), before);

    // While the computer moves, its pause included, the item is off.
    window.runCommand(window.actions()->endTurn);
    QVERIFY(QTest::qWaitFor([&] { return s.noGame || s.current().isComputer; }, 5000));
    if (!s.noGame) QVERIFY(!item->isEnabled());
  }

  // The Hint box's Play the Hint makes the advised placement, clear of the
  // box; Undo takes it back; Shift+H then plays the advised trades. At a
  // real pace, so the computer's turns come between as they do in play.
  void playTheHint() {
    MainWindow window;
    startAgainstAnExpert(window, ComputerPace::QuarterSecond);
    if (QTest::currentTestFailed()) return;
    const GameState& s = window.state();
    QAction* item = window.actions()->playHint;
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Pla&y the Hint"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_H));
    QVERIFY(item->isEnabled());

    const Hint place = hintOf(window);
    QVERIFY(place.placing);
    QCOMPARE(place.move.kind, ExpertMove::Kind::Place);
    const Chit chit = s.current().hand[place.move.slot];
    const std::string before = savedGameText(s);
    QRect box;
    QRect outlined;
    whenModalOpens([&](QWidget* modal) {
      box = modal->frameGeometry();
      const Layout& layout = window.board()->boardLayout();
      for (const QRect& rect :
           {layout.handChitRect(place.move.slot), layout.squareRect(chit.column(), chit.row())}) {
        outlined |= QRect(window.board()->mapToGlobal(rect.topLeft()), rect.size());
      }
      auto* play = modal->findChild<QPushButton*>(QStringLiteral("playHint"));
      QVERIFY(play);
      QCOMPARE(play->text(), QStringLiteral("Play the &Hint"));
      QTest::mouseClick(play, Qt::LeftButton);
    });
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_H);
    QVERIFY(QTest::qWaitFor([&] { return s.placedThisTurn; }, 10000));
    QVERIFY2(!box.intersects(outlined), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                       .arg(box.x())
                                                       .arg(box.y())
                                                       .arg(box.width())
                                                       .arg(box.height())));
    QVERIFY(s.board[chit.column()][chit.row()].company != emptySquare);
    QVERIFY(!s.current().hand[place.move.slot].inHand);
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    window.settle();
    QCOMPARE(savedGameText(s), before);

    // Placed again by Shift+H alone; then Shift+H plays the trades.
    QTest::keyClick(&window, Qt::Key_H, Qt::ShiftModifier);
    QVERIFY(QTest::qWaitFor([&] { return s.placedThisTurn; }, 10000));
    QVERIFY(s.board[chit.column()][chit.row()].company != emptySquare);
    const Hint trade = hintOf(window);
    QVERIFY(!trade.placing);
    std::array<std::int32_t, companyCount + 1> expected = s.current().shares;
    for (const TradeRequest& request : trade.trades) expected[request.company] += request.count;
    QTest::keyClick(&window, Qt::Key_H, Qt::ShiftModifier);
    window.settle();
    QCOMPARE(s.current().shares, expected);
    QVERIFY(s.placedThisTurn);
  }

  // The Hint box beside the outlined chit and square wherever they are: at
  // the middle of the window, at its edges, and on a window at the screen's edge.
  void hintBoxClearOfItsOutlines_data() {
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QRect>("window");
    const QRect screen(0, 0, 1920, 1080);
    const QRect window(400, 200, 1000, 800);
    QTest::newRow("clear of the middle") << QRect(420, 220, 60, 60) << window;
    QTest::newRow("the middle square") << QRect(870, 570, 60, 60) << window;
    QTest::newRow("chit and square in a column") << QRect(880, 300, 40, 680) << window;
    QTest::newRow("a window at the top") << QRect(870, 0, 60, 500) << QRect(400, 0, 1000, 800);
    QTest::newRow("a window filling the screen") << QRect(900, 100, 60, 900) << screen;
  }
  void hintBoxClearOfItsOutlines() {
    QFETCH(QRect, avoid);
    QFETCH(QRect, window);
    const QSize box(300, 120);
    const QPoint at = QtDialogService::clearOf(avoid, box, window, QRect(0, 0, 1920, 1080));
    QVERIFY(!QRect(at, box).intersects(avoid));
    QVERIFY(QRect(0, 0, 1920, 1080).contains(QRect(at, box)));
  }
};

ARDOVANCE_DIALOG_SUITE(ExpertWindowTest);
#include "expert_window_test.moc"
