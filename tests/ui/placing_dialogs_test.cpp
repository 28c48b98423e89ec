// The dialogs that place and discard chits: the square typed for a blank,
// and the chooser of a chit to play or discard.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "engine/new_game.h"
#include "ui/dialogs/blank_square_dialog.h"
#include "ui/dialogs/chit_chooser_dialog.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

// A 15 x 12 board with C3 played and D4 discarded.
GameState boardWithHistory() {
  // The pool is filled first, and the two marks are set on top of it.
  GameState state;
  fillPool(state);
  // The first index is the column letter counted from A, the second the row number less one: C3 is
  // [2][2] and D4 is [3][3].
  state.pool.squareStatus['C' - 'A'][2] = squarePlayed;
  state.pool.squareStatus['D' - 'A'][3] = squareDiscarded;
  return state;
}

// The defaults describe a normal playable chit. A number of -1 makes a blank, which the chooser
// labels "BNK".
Chit chit(char letter, int number, bool inHand = true, bool blocked = false) {
  Chit c;
  c.letter = letter;
  c.number = static_cast<std::int16_t>(number);
  c.inHand = inHand;
  c.blocked = blocked;
  return c;
}

// The chit buttons are named in the order the offered chits fill them:
// "chit1" to "chit14".
QPushButton* chitButton(const QWidget* dialog, int position) {
  return control<QPushButton>(dialog, named("chit", position));
}

// The labels of the visible chit buttons, in fill order.
QStringList visibleLabels(const QWidget* dialog) {
  QStringList labels;
  for (int position = 1; position <= maxChitsPerHand; ++position) {
    const auto* button = chitButton(dialog, position);
    // isHidden() looks at the button's own flag, so this also works on a dialog that was never
    // shown. isVisible() would be false for every button there.
    if (!button->isHidden()) labels << button->text();
  }
  return labels;
}

// Returns the position of the first gap in the fill order, or one past the last position when
// every button is in use. Compared with the number of labels, it shows that the buttons are filled
// without gaps.
int firstHiddenButton(const QWidget* dialog) {
  for (int position = 1; position <= maxChitsPerHand; ++position) {
    if (chitButton(dialog, position)->isHidden()) return position;
  }
  return maxChitsPerHand + 1;
}

// The square the dialog answers, asked as the window asks it.
std::optional<std::string> typedSquare(const GameState& state, const MessageCallback& message) {
  // Turns the dialog's reply callback into a return value. The lambdas capture by reference, so
  // the dialog has to be finished before this call returns.
  return answerOf<std::optional<std::string>>([&](Reply<std::optional<std::string>> reply) {
    // The third argument is a factory that gets the dialog's widget and returns the message
    // callback. Here it ignores the widget and hands out the test's callback.
    openBlankSquareDialog(
        nullptr, state, [&message](QWidget*) { return message; }, std::move(reply));
  });
}

int chosenSlot(const Hand& hand, ChitChooserMode mode) {
  // The hand size is fixed at 5, so callers fill slots 1 to 5. A result of 0 means that nothing
  // was chosen.
  return answerOf<int>(
      [&](Reply<int> reply) { openChitChooserDialog(nullptr, 5, hand, mode, std::move(reply)); });
}

}  // namespace

// Tests the dialog in two ways: built directly, to look at its widgets and its stored square, and
// through typedSquare(), to check the reply the caller receives. Declaring a Q_OBJECT class in a
// source file is what makes the .moc include at the end necessary.
class BlankSquareDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsItsTexts() {
    BlankSquareDialog dialog(boardWithHistory());
    dialog.show();
    // Focus and geometry are only settled once the window is on screen, and the checks below read
    // both.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move Blank: Keyboard"));
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    // The labels are compared as one list, so an additional or reordered label fails as well as a
    // changed text.
    QCOMPARE(texts,
             (QStringList{"Please Choose Square to Place Blank:", "Format Xn (example A12)"}));
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("OK"));
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(control<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    // The box has the focus from the start, so the user can type without clicking first.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, "squareBox"));
    // Box above the buttons, Cancel left of OK.
    QVERIFY(control<QWidget>(&dialog, "squareBox")->geometry().bottom() <
            control<QWidget>(&dialog, "okButton")->geometry().top());
    QVERIFY(control<QWidget>(&dialog, "cancelButton")->geometry().right() <
            control<QWidget>(&dialog, "okButton")->geometry().left());
  }

  // An entry is judged in steps: first the letter, then the number, then whether the square is
  // free. Each row expects the message of the first step that fails, so "7C" is a letter error. A
  // row with neither square nor message is an entry that is ignored without a word.
  void readsTheSquare_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("square");   // empty when refused or ignored
    QTest::addColumn<QString>("message");  // empty when none

    const QString letter = QStringLiteral("Letter Coordinate Invalid");
    const QString number = QStringLiteral("Number Out of Range");
    const QString taken = QStringLiteral("Square Not Available");
    QTest::newRow("c7") << "c7"
                        << "C7"
                        << "";
    QTest::newRow("one leading blank") << " C7"
                                       << "C7"
                                       << "";
    QTest::newRow("two leading blanks") << "  C7"
                                        << "C7"
                                        << "";
    // One comma or blank between letter and number is skipped, while a blank after the number, as
    // in "C7 " below, makes the number invalid.
    QTest::newRow("comma") << "C,7"
                           << "C7"
                           << "";
    QTest::newRow("blank between") << "C 7"
                                   << "C7"
                                   << "";
    QTest::newRow("leading zero") << "C07"
                                  << "C7"
                                  << "";
    // O is the 15th letter, so this is the far corner of the 15 x 12 board and both limits are
    // inclusive.
    QTest::newRow("last square") << "O12"
                                 << "O12"
                                 << "";
    QTest::newRow("letter alone") << "A"
                                  << "" << number;
    QTest::newRow("row 0") << "A0"
                           << "" << number;
    QTest::newRow("row 27") << "A27"
                            << "" << number;
    // The limit is the row count of this board; 13 gets the same message as 27.
    QTest::newRow("row 13 of 12") << "A13"
                                  << "" << number;
    QTest::newRow("letter after letter") << "Ax"
                                         << "" << number;
    QTest::newRow("trailing blank") << "C7 "
                                    << "" << number;
    QTest::newRow("negative row") << "C-7"
                                  << "" << number;
    QTest::newRow("number first") << "7C"
                                  << "" << letter;
    QTest::newRow("column P of 15") << "P1"
                                    << "" << letter;
    QTest::newRow("not a letter") << "é7"
                                  << "" << letter;
    QTest::newRow("empty box") << ""
                               << "" << letter;
    // Two blanks are still read as a bad letter, but from three blanks on the entry is ignored,
    // even with a valid square behind them.
    QTest::newRow("two blanks") << "  "
                                << "" << letter;
    QTest::newRow("three blanks") << "   "
                                  << ""
                                  << "";
    QTest::newRow("three blanks and a square") << "   C7"
                                               << ""
                                               << "";
    QTest::newRow("played square") << "C3"
                                   << "" << taken;
    QTest::newRow("discarded square") << "D4"
                                      << "" << taken;
  }

  void readsTheSquare() {
    QFETCH(QString, typed);
    QFETCH(QString, square);
    QFETCH(QString, message);

    BlankSquareDialog dialog(boardWithHistory());
    MessageLog log;
    // Messages go to the log instead of a message box, which would otherwise wait for an answer.
    dialog.setMessageCallback(log.callback());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeInto(control<QLineEdit>(&dialog, "squareBox"), typed);
    QTest::mouseClick(control<QPushButton>(&dialog, "okButton"), Qt::LeftButton);

    // An empty expected square covers refused and ignored entries alike: in both cases the dialog
    // stays open and holds no answer.
    if (square.isEmpty()) {
      QVERIFY(dialog.isVisible());  // the dialog stays open
      QVERIFY(!dialog.square().has_value());
    } else {
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
      QVERIFY(dialog.square().has_value());
      // The dialog stores the letter and a row counted from 1, while squareName() takes both from
      // zero: ('C', 7) is passed as (2, 6) and gives "C7".
      QCOMPARE(QString::fromStdString(
                   squareName(dialog.square()->first - 'A', dialog.square()->second - 1)),
               square);
    }
    if (message.isEmpty()) {
      QVERIFY(log.messages.empty());
    } else {
      // Comparing the whole list also proves that there was exactly one message, so reading
      // messages[0] afterwards is valid.
      QCOMPARE(log.texts(), QStringList{message});
      QCOMPARE(log.messages[0].caption, std::string("Improper Entry"));
      QCOMPARE(log.messages[0].icon, MessageIcon::Warning);
    }
  }

  void correctedAfterARefusal() {
    // A refusal keeps the dialog; the next entry, sent with Enter, is taken.
    MessageLog log;
    std::optional<std::string> typed;
    // The steps are registered before typedSquare() is called, because that call returns only
    // after the dialog has answered.
    whenModalOpens([](QWidget* dialog) {
      auto* box = control<QLineEdit>(dialog, "squareBox");
      typeInto(box, QStringLiteral("A27"));
      // Enter in the box works through the default button, OK.
      QTest::keyClick(box, Qt::Key_Return);
      QVERIFY(dialog->isVisible());
      // This entry has to replace the refused one. It also combines a small letter with a comma,
      // and the answer is still "B12".
      typeInto(box, QStringLiteral("b,12"));
      QTest::keyClick(box, Qt::Key_Return);
    });
    typed = typedSquare(boardWithHistory(), log.callback());
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Number Out of Range")});
    QVERIFY(typed.has_value());
    QCOMPARE(*typed, std::string("B12"));
  }

  void cancelAndEscapeGiveNothing() {
    for (bool escape : {false, true}) {
      MessageLog log;
      whenModalOpens([escape](QWidget* dialog) {
        // A valid square is typed first, so that an empty answer can only come from the
        // cancelling.
        typeInto(control<QLineEdit>(dialog, "squareBox"), QStringLiteral("C7"));
        if (escape) {
          QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
          QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        }
      });
      QVERIFY(!typedSquare(boardWithHistory(), log.callback()).has_value());
      QVERIFY(log.messages.empty());
    }
  }

  void readsTheBoardAsItWasWhenOpened() {
    GameState state = boardWithHistory();
    // The dialog keeps the board as it is at construction. E5 is marked as played only afterwards,
    // so the dialog still accepts it.
    BlankSquareDialog dialog(state);
    state.pool.squareStatus['E' - 'A'][4] = squarePlayed;  // after the dialog was made
    MessageLog log;
    dialog.setMessageCallback(log.callback());
    dialog.show();
    typeInto(control<QLineEdit>(&dialog, "squareBox"), QStringLiteral("E5"));
    QTest::mouseClick(control<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    QVERIFY(dialog.square().has_value());
  }
};

// Tests which hand slots the chooser offers, where their buttons stand, and how a button's
// position leads back to a hand slot. The two differ as soon as a slot is left out.
class ChitChooserDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonsFillFromTheCentre_data() {
    QTest::addColumn<int>("chits");
    QTest::newRow("1 chit") << 1;
    QTest::newRow("5 chits") << 5;
    QTest::newRow("14 chits") << 14;
  }

  void buttonsFillFromTheCentre() {
    QFETCH(int, chits);
    Hand hand{};
    // Slot 0 of a hand is not used. Each slot gets its own letter and number, A1, B2 and so on, so
    // that a button showing the wrong chit is noticed.
    for (int slot = 1; slot <= chits; ++slot) hand[slot] = chit('A' + slot - 1, slot);
    ChitChooserDialog dialog(chits, hand, ChitChooserMode::Discard);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Button k carries the k-th chit; the rest are hidden.
    for (int k = 1; k <= 14; ++k) {
      auto* button = chitButton(&dialog, k);
      QCOMPARE(button->isHidden(), k > chits);
      if (k <= chits) QCOMPARE(button->text(), ChitChooserDialog::label(hand[k]));
    }
    // On screen: the top row reads 6 4 2 1 3 5 7 from the left, the bottom
    // row 8 .. 14.
    QList<int> topRow, bottomRow;
    QList<QPushButton*> shown;
    for (int k = 1; k <= 14; ++k) {
      if (!chitButton(&dialog, k)->isHidden()) shown << chitButton(&dialog, k);
    }
    // Sorting everything by x first keeps the left-to-right order within each row when the list is
    // split by y below.
    std::sort(shown.begin(), shown.end(),
              [](QPushButton* a, QPushButton* b) { return a->geometry().x() < b->geometry().x(); });
    // Button 1 is shown for every hand size tested, so its y identifies the top row.
    const int topY = chitButton(&dialog, 1)->geometry().y();
    for (QPushButton* b : shown) {
      (b->geometry().y() == topY ? topRow : bottomRow)
          << b->objectName().mid(QStringLiteral("chit").size()).toInt();
    }
    // Position 1 is the middle, and later ones go left and right in turn. Leaving out those beyond
    // the hand size gives 4 2 1 3 5 for five chits, and just 1 for a single chit.
    const QList<int> fullTop{6, 4, 2, 1, 3, 5, 7};
    QList<int> expectedTop;
    for (int k : fullTop) {
      if (k <= chits) expectedTop << k;
    }
    QList<int> expectedBottom;
    for (int k = 8; k <= 14; ++k) {
      if (k <= chits) expectedBottom << k;
    }
    QCOMPARE(topRow, expectedTop);
    QCOMPARE(bottomRow, expectedBottom);
    if (!bottomRow.isEmpty()) {
      QVERIFY(chitButton(&dialog, 8)->geometry().top() >
              chitButton(&dialog, 1)->geometry().bottom());
    }
    // The top row stands centred over Cancel.
    const int middle = chitButton(&dialog, 1)->geometry().center().x();
    // Two pixels of difference are allowed for rounding in the layout.
    QVERIFY(qAbs(middle - control<QWidget>(&dialog, "cancelButton")->geometry().center().x()) <= 2);
  }

  void textsOfBothModes() {
    Hand hand{};
    hand[1] = chit('C', 12);
    // The number -1 alone makes this a blank; its letter A does not appear in the label.
    hand[2] = chit('A', -1);
    // Neither dialog is shown in this test, so all texts must be set by the constructor.
    ChitChooserDialog discard(2, hand, ChitChooserMode::Discard);
    QCOMPARE(discard.windowTitle(), QStringLiteral("Discard Piece"));
    QCOMPARE(control<QLabel>(&discard, "prompt")->text(),
             QStringLiteral("Please Choose Piece to Discard"));
    QCOMPARE(visibleLabels(&discard), (QStringList{"C12", "BNK"}));
    QCOMPARE(control<QPushButton>(&discard, "cancelButton")->text(), QStringLiteral("Cancel"));
    // Cancel is the default, so that a stray Enter does not discard a chit.
    QVERIFY(control<QPushButton>(&discard, "cancelButton")->isDefault());
    ChitChooserDialog play(2, hand, ChitChooserMode::Play);
    QCOMPARE(play.windowTitle(), QStringLiteral("Move Dialog"));
    QCOMPARE(control<QLabel>(&play, "prompt")->text(),
             QStringLiteral("Please Choose Chit To Play"));
  }

  // A blocked chit can be discarded but not played, and a used-up slot is offered in neither mode.
  // In play mode the buttons therefore carry slots 1, 3 and 5, and clicking the second one must
  // answer slot 3.
  void blockedAndUsedUpSlots_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("clicked");  // the button's place in the fill order
    QTest::addColumn<int>("slot");
    // Slot 2 is blocked, slot 4 used up (the pool was empty at the refill).
    QTest::newRow("discard") << int(ChitChooserMode::Discard) << QStringList{"A1", "B2", "C3", "E5"}
                             << 4 << 5;
    QTest::newRow("discard, blocked")
        << int(ChitChooserMode::Discard) << QStringList{"A1", "B2", "C3", "E5"} << 2 << 2;
    QTest::newRow("play") << int(ChitChooserMode::Play) << QStringList{"A1", "C3", "E5"} << 2 << 3;
    QTest::newRow("play, after the gap")
        << int(ChitChooserMode::Play) << QStringList{"A1", "C3", "E5"} << 3 << 5;
  }

  void blockedAndUsedUpSlots() {
    QFETCH(int, mode);
    QFETCH(QStringList, labels);
    QFETCH(int, clicked);
    QFETCH(int, slot);
    Hand hand{};
    hand[1] = chit('A', 1);
    // Blocked and used-up chits both have inHand false; the blocked flag is what tells slot 2 from
    // slot 4.
    hand[2] = chit('B', 2, false, true);
    hand[3] = chit('C', 3);
    hand[4] = chit('D', 4, false);
    hand[5] = chit('E', 5);
    ChitChooserDialog dialog(5, hand, static_cast<ChitChooserMode>(mode));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(visibleLabels(&dialog), labels);
    // The first hidden button must come right after the last label, so slots left out of the offer
    // leave no gap among the buttons.
    QCOMPARE(firstHiddenButton(&dialog), 1 + static_cast<int>(labels.size()));
    QTest::mouseClick(chitButton(&dialog, clicked), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // The answer is the slot in the hand, not the position of the clicked button.
    QCOMPARE(dialog.chosenSlot(), slot);
  }

  void enterAndEscapeCancel() {
    Hand hand{};
    for (int slot = 1; slot <= 5; ++slot) hand[slot] = chit('F', slot);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      // Starts at a value the dialog does not give, so that the 0 checked below must come from its
      // reply.
      int slot = -1;
      whenModalOpens([key](QWidget* dialog) {
        // With the focus on Cancel, Enter presses that button, while Escape rejects the dialog
        // itself. Both have to end in the same answer.
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(dialog, "cancelButton"));
        QTest::keyClick(QApplication::focusWidget(), key);
      });
      slot = chosenSlot(hand, ChitChooserMode::Discard);
      QCOMPARE(slot, 0);
    }
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    });
    // Slots start at 1, which leaves 0 free to mean "cancelled".
    QCOMPARE(chosenSlot(hand, ChitChooserMode::Play), 0);
  }

  void chosenByKeyboard() {
    // From Cancel, Tab reaches the chits from the left; Space chooses one.
    Hand hand{};
    for (int slot = 1; slot <= 5; ++slot) hand[slot] = chit('G', slot);
    whenModalOpens([](QWidget* dialog) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // With five chits the top row reads 4 2 1 3 5, so the leftmost button is position 4 and its
      // right neighbour is position 2.
      QCOMPARE(QApplication::focusWidget(), chitButton(dialog, 4));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
      QCOMPARE(QApplication::focusWidget(), chitButton(dialog, 2));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    // All five slots are offered, so position and slot agree here, and button 2 answers slot 2.
    QCOMPARE(chosenSlot(hand, ChitChooserMode::Play), 2);
    // Enter on a chit that has the focus chooses it too.
    whenModalOpens([](QWidget* dialog) {
      // The focused chit must take Enter even though Cancel is the dialog's default button.
      chitButton(dialog, 3)->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(chosenSlot(hand, ChitChooserMode::Play), 3);
  }
};

ARDOVANCE_DIALOG_SUITE(BlankSquareDialogTest);
ARDOVANCE_DIALOG_SUITE(ChitChooserDialogTest);

#include "placing_dialogs_test.moc"
