// The Options and New Game dialogs: defaults, the corrections after OK with
// their messages in order, Cancel leaving everything, and roster editing.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_dialog.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

// What a user would type into the Options dialog, as raw text, so that rows can hold input that is
// no number or out of range. The initial values match those the dialog shows for a fresh
// GameOptions; a row therefore sets only the boxes it is about, and the others must come back
// unchanged.
struct OptionsTyped {
  QString chits = QStringLiteral("5");
  QString columns = QStringLiteral("15");
  QString rows = QStringLiteral("12");
  QString cash = QStringLiteral("2500");
  QString limit = QStringLiteral("1500");
  // The wanted state of the switch, not a click to make; correctsAfterOk clicks only when the box
  // differs from it.
  bool limitOn = true;
};

// The options the dialog answers, corrected with their messages, asked as
// the window asks it; nothing when cancelled.
std::optional<GameOptions> chosenOptions(const GameOptions& options,
                                         const MessageCallback& message) {
  // openOptionsDialog hands its answer to a Reply instead of returning it; answerOf turns that
  // into a plain return value. The tests can then compare the result on the line after the call,
  // but any steps on the dialog have to be arranged with whenModalOpens beforehand.
  return answerOf<std::optional<GameOptions>>([&](Reply<std::optional<GameOptions>> reply) {
    openOptionsDialog(nullptr, options, message, std::move(reply));
  });
}

// On OK the roster becomes the one typed; false when cancelled.
bool chosenRoster(Roster& roster) {
  // The caller's roster is assigned only once an answer has arrived, so after a cancel this helper
  // has written nothing to it. cancelLeavesTheRoster relies on that when it compares the roster
  // with its starting state.
  const std::optional<Roster> chosen =
      answerOf<std::optional<Roster>>([&roster](Reply<std::optional<Roster>> reply) {
        openNewGameDialog(nullptr, roster, std::move(reply));
      });
  if (chosen) roster = *chosen;
  return chosen.has_value();
}

}  // namespace

// Lets the struct travel through QVariant, which addColumn and QFETCH need for a type of one's
// own. The macro specialises a Qt template, so it stands outside the unnamed namespace and ahead
// of the first use in the test class.
Q_DECLARE_METATYPE(OptionsTyped)

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Two switches are set against their defaults, one on and one off. A dialog that ignored the
  // options passed in and showed the defaults would fail on both.
  void showsEveryOptionAndItsText() {
    GameOptions options;
    options.hideChitsOnPlay = true;
    options.blanksOn = false;
    OptionsDialog dialog(options);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(control<QLineEdit>(&dialog, "chitsPerHandBox")->text(), QStringLiteral("5"));
    QCOMPARE(control<QLineEdit>(&dialog, "columnsBox")->text(), QStringLiteral("15"));
    QCOMPARE(control<QLineEdit>(&dialog, "rowsBox")->text(), QStringLiteral("12"));
    QCOMPARE(control<QLineEdit>(&dialog, "startingCashBox")->text(), QStringLiteral("2500"));
    QCOMPARE(control<QLineEdit>(&dialog, "shareLimitBox")->text(), QStringLiteral("1500"));
    QCOMPARE(control<QLabel>(&dialog, "chitsPerHandLabel")->text(),
             QStringLiteral("Number of Chits:"));
    QCOMPARE(control<QLabel>(&dialog, "columnsLabel")->text(), QStringLiteral("Columns:"));
    QCOMPARE(control<QLabel>(&dialog, "rowsLabel")->text(), QStringLiteral("Rows:"));
    QCOMPARE(control<QLabel>(&dialog, "startingCashLabel")->text(),
             QStringLiteral("Starting Cash:"));
    QCOMPARE(control<QCheckBox>(&dialog, "shareLimitOn")->text(), QStringLiteral("Share Limit:"));
    QCOMPARE(control<QCheckBox>(&dialog, "blanksOn")->text(), QStringLiteral("Blank Pieces"));
    QCOMPARE(control<QCheckBox>(&dialog, "payDividends")->text(), QStringLiteral("Pay Dividends"));
    QCOMPARE(control<QCheckBox>(&dialog, "hideChitsOnPlay")->text(),
             QStringLiteral("Hide Chits on Play"));
    QVERIFY(control<QCheckBox>(&dialog, "shareLimitOn")->isChecked());
    QVERIFY(!control<QCheckBox>(&dialog, "blanksOn")->isChecked());
    QVERIFY(control<QCheckBox>(&dialog, "payDividends")->isChecked());
    QVERIFY(control<QCheckBox>(&dialog, "hideChitsOnPlay")->isChecked());
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("OK"));
    // The default button is the one Enter presses from a text box, which keyboardOnly depends on.
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(control<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    // The first box has the focus with its text selected, ready to be typed over.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, "chitsPerHandBox"));
    QVERIFY(control<QLineEdit>(&dialog, "chitsPerHandBox")->hasSelectedText());
  }

  // Checks relations between controls instead of pixel positions, so fonts and styles may differ
  // between platforms without breaking the test.
  void keepsTheArrangement() {
    OptionsDialog dialog{GameOptions{}};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // geometry() is relative to the parent widget, and the sizes are settled by the layout only
    // when the dialog is shown. The comparisons below thus need a shown dialog and controls that
    // share a parent; moving some into a container of their own would mix two coordinate systems.
    auto at = [&](const char* name) { return control<QWidget>(&dialog, name)->geometry(); };
    // Labels left of their boxes, lines in order, the switches below.
    for (auto [label, box] : {std::pair{"chitsPerHandLabel", "chitsPerHandBox"},
                              {"columnsLabel", "columnsBox"},
                              {"rowsLabel", "rowsBox"},
                              {"startingCashLabel", "startingCashBox"},
                              {"shareLimitOn", "shareLimitBox"}}) {
      QVERIFY(at(label).right() < at(box).left());
      QVERIFY(at(label).center().y() - at(box).center().y() < at(box).height());
    }
    // QRect::bottom() is top + height - 1, so controls that just touch still pass: a box at y 10
    // with height 20 has bottom 29, and the next may begin at 30. An overlap of a single pixel
    // fails.
    QVERIFY(at("chitsPerHandBox").bottom() < at("columnsBox").top());
    QVERIFY(at("columnsBox").bottom() < at("rowsBox").top());
    QVERIFY(at("rowsBox").bottom() < at("startingCashBox").top());
    QVERIFY(at("startingCashBox").bottom() < at("shareLimitBox").top());
    QVERIFY(at("shareLimitBox").bottom() < at("blanksOn").top());
    QVERIFY(at("blanksOn").bottom() < at("payDividends").top());
    QVERIFY(at("payDividends").bottom() < at("hideChitsOnPlay").top());
    // Cancel above OK, both right of the switches.
    QVERIFY(at("cancelButton").bottom() < at("okButton").top());
    QVERIFY(at("payDividends").right() < at("okButton").left());
  }

  // Qt Test finds this by its name, the test's name plus _data, and runs it first; correctsAfterOk
  // then runs once for each row. The column names and types here must match the QFETCH lines
  // there.
  void correctsAfterOk_data() {
    QTest::addColumn<OptionsTyped>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("captions");
    // Five numbers in a fixed order; the test picks them by index, so a row with fewer would be
    // read past its end.
    QTest::addColumn<QList<int>>("result");  // chits, columns, rows, cash, limit

    // One variable serves all the rows and is put back to the defaults before each further one.
    // Without that reset a value typed for one row would leak into the next.
    OptionsTyped t;
    QTest::newRow("defaults") << t << QStringList{} << QStringList{}
                              << QList<int>{5, 15, 12, 2500, 1500};
    t = {};
    // Columns come first in the dialog, yet the message about the minimum is expected first: both
    // numbers are raised to 12 where needed before either is cut to 26. So rows 8 becomes 12, then
    // columns 30 becomes 26.
    t.columns = QStringLiteral("30");
    t.rows = QStringLiteral("8");
    QTest::newRow("columns 30 and rows 8")
        << t
        << QStringList{QStringLiteral("Rows or Columns must be 12 or greater"),
                       QStringLiteral("Rows or Columns too large")}
        << QStringList{QStringLiteral("Options"), QStringLiteral("Options")}
        << QList<int>{5, 26, 12, 2500, 1500};
    t = {};
    // An empty box counts as 0 rather than as "keep the old value", so it falls below the minimum
    // and becomes 1, with the message.
    t.chits = QString();
    QTest::newRow("chits empty") << t
                                 << QStringList{QStringLiteral("Minimum Number of Chits is 1.")}
                                 << QStringList{QStringLiteral("Too Few Chits")}
                                 << QList<int>{1, 15, 12, 2500, 1500};
    t = {};
    t.chits = QStringLiteral("15");
    QTest::newRow("chits 15") << t << QStringList{QStringLiteral("Maximum Number of Chits is 14.")}
                              << QStringList{QStringLiteral("Too Many Chits")}
                              << QList<int>{14, 15, 12, 2500, 1500};
    t = {};
    // The bounds themselves are allowed: 14 chits, 26 columns and rows, 250 cash and a limit of
    // 500 all pass with no message. Together with the rows just outside them, this one catches a
    // comparison that is off by one.
    t.chits = QStringLiteral("14");
    t.columns = QStringLiteral("26");
    t.rows = QStringLiteral("26");
    t.cash = QStringLiteral("250");
    t.limit = QStringLiteral("500");
    QTest::newRow("every limit exactly")
        << t << QStringList{} << QStringList{} << QList<int>{14, 26, 26, 250, 500};
    t = {};
    // A minus sign does not give a negative amount in the answer; the cash ends at the minimum of
    // 250, as it does for text that is no number.
    t.cash = QStringLiteral("-5");
    QTest::newRow("negative cash")
        << t << QStringList{QStringLiteral("Cash Minimum of $250")}
        << QStringList{QStringLiteral("Improper Cash Entry")} << QList<int>{5, 15, 12, 250, 1500};
    t = {};
    t.cash = QStringLiteral("lots");
    QTest::newRow("cash not a number")
        << t << QStringList{QStringLiteral("Cash Minimum of $250")}
        << QStringList{QStringLiteral("Improper Cash Entry")} << QList<int>{5, 15, 12, 250, 1500};
    t = {};
    // With the switch off the limit is not checked: 100 is kept as typed and no message appears.
    // The next row types the same 100 with the switch on, and there it is raised to 500.
    t.limit = QStringLiteral("100");
    t.limitOn = false;
    QTest::newRow("small limit switched off")
        << t << QStringList{} << QStringList{} << QList<int>{5, 15, 12, 2500, 100};
    t = {};
    t.limit = QStringLiteral("100");
    QTest::newRow("small limit switched on")
        << t << QStringList{QStringLiteral("Share Limit Must be Greater Than 500")}
        << QStringList{QStringLiteral("Small Share Limit")} << QList<int>{5, 15, 12, 2500, 500};
    // A box reads at most 65535; anything larger is no number, so reads 0.
    t = {};
    // The huge number ends at the minimum, 12, and not at the maximum, 26: it reads as 0 first, so
    // the message is the one for too small a value. Blanks around the cash are ignored, and " 4000
    // " gives 4000.
    t.columns = QStringLiteral("99999999999");
    t.cash = QStringLiteral(" 4000 ");
    QTest::newRow("huge columns, cash with blanks")
        << t << QStringList{QStringLiteral("Rows or Columns must be 12 or greater")}
        << QStringList{QStringLiteral("Options")} << QList<int>{5, 12, 12, 4000, 1500};
    t = {};
    t.cash = QStringLiteral("99999999999");
    QTest::newRow("cash beyond reading")
        << t << QStringList{QStringLiteral("Cash Minimum of $250")}
        << QStringList{QStringLiteral("Improper Cash Entry")} << QList<int>{5, 15, 12, 250, 1500};
    t = {};
    // 65536 is one more than a box can read, so both values become 0 and are raised to their
    // minimums, 500 and 250. The limit's message comes before the cash one although the cash box
    // stands higher in the dialog.
    t.cash = QStringLiteral("65536");
    t.limit = QStringLiteral("65536");
    QTest::newRow("cash and limit one past the largest")
        << t
        << QStringList{QStringLiteral("Share Limit Must be Greater Than 500"),
                       QStringLiteral("Cash Minimum of $250")}
        << QStringList{QStringLiteral("Small Share Limit"), QStringLiteral("Improper Cash Entry")}
        << QList<int>{5, 15, 12, 250, 500};
    t = {};
    // The largest readable value is kept whole. The leading zero in 065535 shows that the bound is
    // on the value, not on the number of characters typed.
    t.cash = QStringLiteral("65535");
    t.limit = QStringLiteral("065535");
    QTest::newRow("cash and limit the largest")
        << t << QStringList{} << QStringList{} << QList<int>{5, 15, 12, 65535, 65535};
    t = {};
    // Each box breaks a rule, which fixes the full order of the messages: minimum size, maximum
    // size, chits, share limit, cash. Columns 3 becomes 12 and rows 40 becomes 26, so both size
    // messages appear once.
    t.chits = QStringLiteral("0");
    t.columns = QStringLiteral("3");
    t.rows = QStringLiteral("40");
    t.cash = QStringLiteral("10");
    t.limit = QStringLiteral("499");
    QTest::newRow("everything wrong, messages in order")
        << t
        << QStringList{QStringLiteral("Rows or Columns must be 12 or greater"),
                       QStringLiteral("Rows or Columns too large"),
                       QStringLiteral("Minimum Number of Chits is 1."),
                       QStringLiteral("Share Limit Must be Greater Than 500"),
                       QStringLiteral("Cash Minimum of $250")}
        << QStringList{QStringLiteral("Options"), QStringLiteral("Options"),
                       QStringLiteral("Too Few Chits"), QStringLiteral("Small Share Limit"),
                       QStringLiteral("Improper Cash Entry")}
        << QList<int>{1, 12, 26, 250, 500};
  }

  // Runs one row through the real dialog: types the texts, presses OK, then compares the messages
  // and the corrected options. The texts are typed through the widgets, so the reading of the
  // boxes is tested along with the corrections.
  void correctsAfterOk() {
    QFETCH(OptionsTyped, typed);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, result);

    GameOptions start;
    // Set here to be found again in the last check: the answer has to be built on the options
    // passed in. Building it from a fresh GameOptions would lose each field that has no control.
    start.extraOption = true;
    MessageLog log;
    std::optional<GameOptions> corrected;
    // The steps are registered before the dialog is opened, because chosenOptions returns only
    // with the answer. The captures by reference stay valid, since the dialog is opened and
    // answered within this function.
    whenModalOpens([&](QWidget* dialog) {
      typeInto(control<QLineEdit>(dialog, "chitsPerHandBox"), typed.chits);
      typeInto(control<QLineEdit>(dialog, "columnsBox"), typed.columns);
      typeInto(control<QLineEdit>(dialog, "rowsBox"), typed.rows);
      typeInto(control<QLineEdit>(dialog, "startingCashBox"), typed.cash);
      typeInto(control<QLineEdit>(dialog, "shareLimitBox"), typed.limit);
      auto* limitOn = control<QCheckBox>(dialog, "shareLimitOn");
      // A click toggles, so clicking regardless would switch off a limit that should stay on.
      if (limitOn->isChecked() != typed.limitOn) QTest::mouseClick(limitOn, Qt::LeftButton);
      QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    corrected = chosenOptions(start, log.callback());
    // Being corrected is not being refused: OK always yields options in these rows, however bad
    // the input. The check also has to precede the reads through corrected-> below.
    QVERIFY(corrected.has_value());
    QCOMPARE(log.texts(), messages);
    QStringList shownCaptions;
    for (const DialogMessage& m : log.messages) shownCaptions << QString::fromStdString(m.caption);
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(corrected->chitsPerHand, result[0]);
    QCOMPARE(corrected->columnCount, result[1]);
    QCOMPARE(corrected->rowCount, result[2]);
    QCOMPARE(corrected->startingCash, result[3]);
    QCOMPARE(corrected->shareLimit, result[4]);
    QCOMPARE(corrected->shareLimitOn, typed.limitOn);
    QVERIFY(corrected->extraOption);  // no control edits it
  }

  // Calls correctedOptions directly, without a dialog, since icons depend only on the values.
  // Columns 8, no chits and no cash give three messages in the order size, chits, cash; rows and
  // share limit keep valid defaults and add none. The chits message is the one without an icon.
  void messagesCarryTheirIcons() {
    GameOptions typed;
    typed.columnCount = 8;
    typed.chitsPerHand = 0;
    typed.startingCash = 0;
    MessageLog log;
    correctedOptions(typed, log.callback());
    QCOMPARE(log.messages.size(), std::size_t{3});
    QCOMPARE(log.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(log.messages[1].icon, MessageIcon::None);
    QCOMPARE(log.messages[2].icon, MessageIcon::Warning);
  }

  // Three switches start on and hideChitsOnPlay starts off, so one click on each must give three
  // off and one on. That covers both directions of the toggle in one pass.
  void switchesAndCancel() {
    GameOptions start;
    // Toggled switches are kept on OK...
    whenModalOpens([](QWidget* dialog) {
      for (const char* name : {"shareLimitOn", "blanksOn", "payDividends", "hideChitsOnPlay"}) {
        QTest::mouseClick(control<QCheckBox>(dialog, name), Qt::LeftButton);
      }
      // The key goes to the dialog itself, which passes Return on to its default button, OK.
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    MessageLog log;
    std::optional<GameOptions> accepted = chosenOptions(start, log.callback());
    QVERIFY(accepted.has_value());
    QVERIFY(!accepted->shareLimitOn);
    QVERIFY(!accepted->blanksOn);
    QVERIFY(!accepted->payDividends);
    QVERIFY(accepted->hideChitsOnPlay);
    // ...and forgotten on Cancel, from the button or from Escape.
    for (bool escape : {false, true}) {
      // The switches and a box are changed before leaving, so that there is something to forget.
      // An empty optional is the whole answer; no half-edited options come back.
      whenModalOpens([escape](QWidget* dialog) {
        for (const char* name : {"shareLimitOn", "blanksOn", "payDividends", "hideChitsOnPlay"}) {
          QTest::mouseClick(control<QCheckBox>(dialog, name), Qt::LeftButton);
        }
        typeInto(control<QLineEdit>(dialog, "columnsBox"), QStringLiteral("20"));
        if (escape) {
          QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
          QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        }
      });
      QVERIFY(!chosenOptions(start, log.callback()).has_value());
    }
    // One log serves all three runs. The accepted options were valid, and a cancelled dialog must
    // not correct or complain about what was typed.
    QVERIFY(log.messages.empty());
  }

  void keyboardOnly() {
    // Tab from the first box reaches every control in reading order.
    OptionsDialog dialog{GameOptions{}};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList order;
    // Eleven is the number of controls in the expected list. The name is noted before Tab is
    // pressed, so the list starts with the control that has the focus on opening, and where the
    // last Tab leads is not checked.
    for (int i = 0; i < 11; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"chitsPerHandBox", "columnsBox", "rowsBox", "startingCashBox",
                                 "shareLimitOn", "shareLimitBox", "blanksOn", "payDividends",
                                 "hideChitsOnPlay", "cancelButton", "okButton"}));
    // Space toggles a switch, typing and Enter accept.
    control<QCheckBox>(&dialog, "blanksOn")->setFocus();
    QTest::keyClick(control<QCheckBox>(&dialog, "blanksOn"), Qt::Key_Space);
    control<QLineEdit>(&dialog, "chitsPerHandBox")->setFocus();
    // Selects the old text so that the 9 replaces it. Otherwise the digit could join the 5 already
    // there and give a different number.
    QTest::keyClick(control<QLineEdit>(&dialog, "chitsPerHandBox"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control<QLineEdit>(&dialog, "chitsPerHandBox"), QStringLiteral("9"));
    QTest::keyClick(control<QLineEdit>(&dialog, "chitsPerHandBox"), Qt::Key_Return);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // Read after the dialog has closed: the widgets keep their contents until the dialog object is
    // destroyed at the end of the test.
    QCOMPARE(dialog.typedOptions().chitsPerHand, 9);
    QVERIFY(!dialog.typedOptions().blanksOn);
  }
};

class NewGameDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Roster lines and control names count from 1, while the label and kind lists count from 0,
  // hence i + 1 throughout. The label list has six entries, so raising maxPlayers needs more
  // labels here too.
  void showsTheRoster() {
    Roster roster = defaultRoster();
    roster[3] = {PlayerKind::Smart, "Bob"};
    roster[4] = {PlayerKind::Expert, "Eve"};
    NewGameDialog dialog(roster);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New Game"));
    const QStringList labels{"First Player:",  "Second Player:", "Third Player:",
                             "Fourth Player:", "Fifth Player:",  "Sixth Player:"};
    const QStringList kinds{"None", "Human", "Dumb", "Smart"};
    const char* const kindNames[] = {"none", "human", "dumb", "smart"};
    for (int i = 0; i < maxPlayers; ++i) {
      QCOMPARE(control<QLabel>(&dialog, named("playerLabel", i + 1))->text(), labels[i]);
      QCOMPARE(control<QLineEdit>(&dialog, named("playerName", i + 1))->text(),
               QString::fromStdString(roster[i + 1].name));
      for (int k = 0; k < 4; ++k) {
        auto* button = control<QRadioButton>(&dialog, named(kindNames[k], i + 1));
        QCOMPARE(button->text(), kinds[k]);
        QCOMPARE(button->isChecked(), static_cast<int>(roster[i + 1].kind) == k);
      }
      auto* expert = control<QRadioButton>(&dialog, named("expert", i + 1));
      // No Alt letter: six buttons would share it. The arrows reach it in its line.
      QCOMPARE(expert->text(), QStringLiteral("Expert"));
      // Holds for this roster because none of its lines is an Expert at the Quick level; such a
      // line checks the other button, as offersTheQuickExpert shows.
      QCOMPARE(expert->isChecked(), roster[i + 1].kind == PlayerKind::Expert);
    }
    QCOMPARE(control<QGroupBox>(&dialog, "computerPlayers")->title(),
             QStringLiteral("Computer Players"));
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("Ok"));
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(control<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, "playerName1"));
  }

  void keepsTheArrangement() {
    NewGameDialog dialog(defaultRoster());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto at = [&](const QString& name) { return control<QWidget>(&dialog, name)->geometry(); };
    // Compared directly with the radio buttons' rectangles below, which works only while the
    // buttons and the frame have the same parent. Buttons made children of the group box would
    // report positions relative to the frame and contains() would lose its meaning.
    const QRect frame = at("computerPlayers");
    for (int line = 1; line <= maxPlayers; ++line) {
      const QRect none = at(named("none", line));
      const QRect human = at(named("human", line));
      const QRect dumb = at(named("dumb", line));
      const QRect smart = at(named("smart", line));
      const QRect expert = at(named("expert", line));
      QVERIFY(at(named("playerLabel", line)).right() < at(named("playerName", line)).left());
      QVERIFY(at(named("playerName", line)).right() < none.left());
      QVERIFY(none.right() < human.left());
      QVERIFY(human.right() < dumb.left());
      QVERIFY(dumb.right() < smart.left());
      QVERIFY(smart.right() < expert.left());
      // Only the computer kinds stand inside the frame.
      QVERIFY(frame.contains(dumb) && frame.contains(smart) && frame.contains(expert));
      QVERIFY(!frame.intersects(human));
      if (line > 1)
        QVERIFY(at(named("playerName", line - 1)).bottom() < at(named("playerName", line)).top());
    }
    QVERIFY(at(named("playerName", maxPlayers)).bottom() < at("cancelButton").top());
    QVERIFY(at("cancelButton").right() < at("okButton").left());
  }

  // The Expert at its quicker strength: after the Expert, inside the frame,
  // shown for a roster line of that level and given back as one.
  void offersTheQuickExpert() {
    Roster roster = defaultRoster();
    roster[2] = {PlayerKind::Expert, "Eve", ExpertLevel::Quick};
    roster[3] = {PlayerKind::Expert, "Max"};
    NewGameDialog dialog(roster);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto at = [&](const QString& name) { return control<QWidget>(&dialog, name)->geometry(); };
    for (int line = 1; line <= maxPlayers; ++line) {
      auto* quick = control<QRadioButton>(&dialog, named("expertquick", line));
      QCOMPARE(quick->text(), QStringLiteral("Expert, quick"));
      QCOMPARE(quick->isChecked(), line == 2);
      QCOMPARE(control<QRadioButton>(&dialog, named("expert", line))->isChecked(), line == 3);
      QVERIFY(at(named("expert", line)).right() < at(named("expertquick", line)).left());
      QVERIFY(at("computerPlayers").contains(at(named("expertquick", line))));
    }
    // Read before any click, so a level that the dialog shows but does not give back is caught
    // here.
    QCOMPARE(dialog.roster()[2].expertLevel, ExpertLevel::Quick);
    QTest::mouseClick(control<QRadioButton>(&dialog, "expertquick3"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(&dialog, "expert2"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(&dialog, "expertquick5"), Qt::LeftButton);
    const Roster edited = dialog.roster();
    QCOMPARE(edited[2].kind, PlayerKind::Expert);
    QCOMPARE(edited[2].expertLevel, ExpertLevel::Standard);
    QCOMPARE(edited[3].kind, PlayerKind::Expert);
    QCOMPARE(edited[3].expertLevel, ExpertLevel::Quick);
    QCOMPARE(edited[5].kind, PlayerKind::Expert);
    QCOMPARE(edited[5].expertLevel, ExpertLevel::Quick);
  }

  void editsKindsAndNames() {
    Roster roster = defaultRoster();
    std::optional<Roster> edited;
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(control<QRadioButton>(dialog, "none1"), Qt::LeftButton);
      QTest::mouseClick(control<QRadioButton>(dialog, "human3"), Qt::LeftButton);
      QTest::mouseClick(control<QRadioButton>(dialog, "smart6"), Qt::LeftButton);
      typeInto(control<QLineEdit>(dialog, "playerName2"), QStringLiteral("Ann"));
      QTest::mouseClick(control<QRadioButton>(dialog, "expert4"), Qt::LeftButton);
      // Forty characters, the last ten of them beyond the limit; an accent
      // at the cut must not be split.
      typeInto(control<QLineEdit>(dialog, "playerName3"),
               QStringLiteral("abcdefghijklmnopqrstuvwxyzABCÉDEFGHIJKLM"));
      typeInto(control<QLineEdit>(dialog, "playerName6"), QStringLiteral("Zoë"));
      QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    QVERIFY(chosenRoster(roster));
    QCOMPARE(roster[1].kind, PlayerKind::None);
    QCOMPARE(roster[2].kind, PlayerKind::Human);
    QCOMPARE(roster[2].name, std::string("Ann"));
    QCOMPARE(roster[3].kind, PlayerKind::Human);
    // Thirty characters but 31 bytes: 29 plain letters and the É, which takes two bytes in UTF-8.
    // A cut after 30 bytes would leave half of it. The literal matches only when the source is
    // compiled as UTF-8.
    QCOMPARE(roster[3].name, std::string("abcdefghijklmnopqrstuvwxyzABCÉ"));
    QCOMPARE(roster[4].kind, PlayerKind::Expert);
    QCOMPARE(roster[6].kind, PlayerKind::Smart);
    QCOMPARE(roster[6].name, std::string("Zoë"));
  }

  void cancelLeavesTheRoster() {
    const Roster start = defaultRoster();
    for (bool escape : {false, true}) {
      // A fresh copy for each way of cancelling, so a change left by the button pass cannot hide
      // or cause a failure in the Escape pass.
      Roster roster = start;
      whenModalOpens([escape](QWidget* dialog) {
        QTest::mouseClick(control<QRadioButton>(dialog, "smart2"), Qt::LeftButton);
        typeInto(control<QLineEdit>(dialog, "playerName1"), QStringLiteral("Changed"));
        if (escape) {
          QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
          QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        }
      });
      QVERIFY(!chosenRoster(roster));
      for (int i = 1; i <= maxPlayers; ++i) {
        QCOMPARE(roster[i].kind, start[i].kind);
        QCOMPARE(roster[i].name, start[i].name);
      }
    }
  }

  void keyboardOnly() {
    // Arrow keys change a line's kind; Tab goes on to the next name; Enter is Ok.
    NewGameDialog dialog(defaultRoster());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The name must end up as exactly "Eve", so the typing has to replace whatever the box held
    // and not be added to it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Eve"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QRadioButton>(&dialog, "human1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(control<QRadioButton>(&dialog, "smart1")->isChecked());
    // Tab leaves the whole group instead of stepping through its remaining buttons, so one press
    // is enough to reach the next name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, "playerName2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(dialog.roster()[1].kind, PlayerKind::Smart);
    QCOMPARE(dialog.roster()[1].name, std::string("Eve"));
  }

  // The limit is 30 characters, whatever their size in bytes. Thirty é make 60 bytes and stay
  // whole; with 31 the last is dropped and the size is again 60. A line break becomes a space, and
  // a null string gives an empty name.
  void namesAreCutByCharacters() {
    QCOMPARE(rosterName(QString(40, QLatin1Char('x'))), std::string(30, 'x'));
    QCOMPARE(rosterName(QString(30, QChar(0x00E9))).size(), std::size_t{60});
    QCOMPARE(rosterName(QString(31, QChar(0x00E9))).size(), std::size_t{60});
    QCOMPARE(rosterName(QStringLiteral("two\nlines")), std::string("two lines"));
    QCOMPARE(rosterName(QString()), std::string());
  }
};

// Both classes use Q_OBJECT inside a source file, so their generated moc code is included at the
// very end, after the definitions it refers to.
ARDOVANCE_DIALOG_SUITE(OptionsDialogTest);
ARDOVANCE_DIALOG_SUITE(NewGameDialogTest);

#include "options_dialogs_test.moc"
