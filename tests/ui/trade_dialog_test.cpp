// The share trading dialog: the open companies, the two modes, "-" and "+",
// how the Shares box reads, and the OK checks with their refusals.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "ui/dialogs/number_text.h"
#include "ui/dialogs/share_trade_dialog.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

// Companies 2, 5 and 7 open; the player holds 4 of company 5 and 3 of the
// closed company 1.
TradeQuotes someQuotes() {
  // Each entry gives the shares held, the most that may be bought, and whether the company is
  // open. The companies not set below stay zeroed, so they are closed and hold nothing.
  TradeQuotes quotes{};
  // Held but closed: the list leaves it out, while its 3 shares still show as owned when the
  // dialog falls back to company 1.
  quotes[1] = {3, 0, false};
  quotes[2] = {0, 25, true};
  quotes[5] = {4, 10, true};
  // Open with nothing held and nothing to buy. It gives the list a third entry, so the entries 0,
  // 1 and 2 stand for companies 2, 5 and 7.
  quotes[7] = {0, 0, true};
  return quotes;
}

QString boxText(const QWidget* dialog) { return control<QLineEdit>(dialog, "sharesBox")->text(); }

// Looks the control up as a QAbstractButton, so the same helper serves the push buttons and the
// two radio buttons.
void click(const QWidget* dialog, const QString& name) {
  QTest::mouseClick(control<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// Chooses a list entry as a person does: from the keyboard on the list.
void chooseEntry(const QWidget* dialog, int index) {
  // The index is a place in the list, not a company number, and must name an entry that exists:
  // the arrow keys stop at either end of the list, so a loop aimed past it would never finish.
  auto* list = control<QComboBox>(dialog, "companyBox");
  list->setFocus();
  while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

// The request the dialog answers, asked as the window asks it.
TradeRequest tradeAsked(const TradeQuotes& quotes, int initialCompany,
                        const MessageCallback& message) {
  // The dialog answers through a Reply instead of a return value, and answerOf turns that back
  // into one. Whatever is to work the dialog must therefore be arranged before this call. The
  // inner lambda ignores the widget it is given and hands back the test's own callback, so
  // refusals land in the caller's log.
  return answerOf<TradeRequest>([&](Reply<TradeRequest> reply) {
    openShareTradeDialog(
        nullptr, quotes, initialCompany, [&message](QWidget*) { return message; }, nullptr,
        std::move(reply));
  });
}
}  // namespace

// Tests of the dialog's controls build a ShareTradeDialog themselves and read request()
// afterwards. Tests of the whole exchange go through tradeAsked, with whenModalOpens set up first
// to act as the person. Nothing is kept between slots, and each slot whose name ends in _data
// supplies the rows for the slot of the same name without it.
class ShareTradeDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheSquaresCompany() {
    // The 5 is a company number; in the list that company is entry 1.
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Buy and Sell Shares"));
    auto* list = control<QComboBox>(&dialog, "companyBox");
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    // Open companies alone, by rising number: 2, 5 and 7. Company 1 is missing although 3 of its
    // shares are held, because it is closed.
    QCOMPARE(entries,
             (QStringList{"Colored Cube Oil Co.", "Pyramid Oil Co.", "Weem Oil Refining"}));
    QCOMPARE(list->currentText(), QStringLiteral("Pyramid Oil Co."));
    QVERIFY(control<QRadioButton>(&dialog, "toBuy")->isChecked());
    QVERIFY(!control<QRadioButton>(&dialog, "toSell")->isChecked());
    // In buy mode the box starts at the most that may be bought, 10 here, and not at the 4 held.
    QCOMPARE(boxText(&dialog), QStringLiteral("10"));
    QCOMPARE(control<QLabel>(&dialog, "ownedLabel")->text(), QStringLiteral("4"));
    QCOMPARE(control<QLabel>(&dialog, "companyCaption")->text(), QStringLiteral("Company:"));
    QCOMPARE(control<QLabel>(&dialog, "sharesCaption")->text(), QStringLiteral("Shares:"));
    QCOMPARE(control<QLabel>(&dialog, "ownedCaption")->text(), QStringLiteral("Owned:"));
    QCOMPARE(control<QRadioButton>(&dialog, "toBuy")->text(), QStringLiteral("To Buy"));
    QCOMPARE(control<QRadioButton>(&dialog, "toSell")->text(), QStringLiteral("To Sell"));
    QCOMPARE(control<QPushButton>(&dialog, "fewerButton")->text(), QStringLiteral("-"));
    QCOMPARE(control<QPushButton>(&dialog, "moreButton")->text(), QStringLiteral("+"));
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("OK"));
    // Being the default button is what lets Return in the Shares box, or on a radio button, answer
    // the dialog; okChecksTheCount and keyboardOnly depend on it.
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(control<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    // The count has the focus, selected, so typing replaces it.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, "sharesBox"));
    QCOMPARE(control<QLineEdit>(&dialog, "sharesBox")->selectedText(), QStringLiteral("10"));
  }

  void keepsTheArrangement() {
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // geometry() is measured in the parent's coordinates, so two controls can be compared this way
    // just where they share a parent.
    auto at = [&](const char* name) { return control<QWidget>(&dialog, name)->geometry(); };
    // Side by side means no horizontal overlap and centers less than the right control's height
    // apart: next to a button 24 pixels high the centers may differ by up to 23. A failed QVERIFY
    // leaves just this lambda, so the pairs after it are still checked.
    auto beside = [&](const char* left, const char* right) {
      QVERIFY(at(left).right() < at(right).left());
      QVERIFY(qAbs(at(left).center().y() - at(right).center().y()) < at(right).height());
    };
    beside("companyCaption", "companyBox");
    beside("sharesCaption", "fewerButton");
    beside("fewerButton", "sharesBox");
    beside("sharesBox", "moreButton");
    beside("ownedCaption", "ownedLabel");
    beside("okButton", "cancelButton");
    QVERIFY(at("companyBox").bottom() < at("sharesBox").top());
    QVERIFY(at("sharesBox").bottom() < at("ownedLabel").top());
    // The mode frame right of the count.
    QVERIFY(at("moreButton").right() < at("buyOrSell").left());
    // The button's corner is mapped into the dialog's coordinates, those of the frame's own
    // geometry, so that the two can be compared. Just the top left corner is tested.
    QVERIFY(
        at("buyOrSell").contains(control<QWidget>(&dialog, "toBuy")->mapTo(&dialog, QPoint(0, 0))));
    QVERIFY(at("toBuy").bottom() < at("toSell").top());
    QVERIFY(at("ownedLabel").bottom() < at("okButton").top());
  }

  void closedOrNoCompanyAtOpening() {
    // An empty square: company 1, which is closed, is chosen but not shown.
    for (int initial : {0, 9, 27, -1}) {
      // All four values end at company 1. It has no list entry, hence the index of -1, but its
      // quote still fills the controls: 0 to buy in the box and 3 owned.
      ShareTradeDialog dialog(someQuotes(), initial);
      MessageLog log;
      dialog.setMessageCallback(log.callback());
      dialog.show();
      QCOMPARE(control<QComboBox>(&dialog, "companyBox")->currentIndex(), -1);
      QCOMPARE(boxText(&dialog), QStringLiteral("0"));
      QCOMPARE(control<QLabel>(&dialog, "ownedLabel")->text(), QStringLiteral("3"));
      // A count of 0 lies within the limits even when nothing can be bought, so OK raises no
      // message and the answer is company 1 with no trade.
      click(&dialog, "okButton");
      QVERIFY(log.messages.empty());
      QCOMPARE(dialog.request().company, 1);
      QCOMPARE(dialog.request().count, 0);
    }
  }

  void stepsAndModes_data() {
    // A row runs from left to right: choose the company, pick the mode, type, press a button, then
    // compare the box. An empty string skips its step.
    QTest::addColumn<int>("company");  // list entry chosen first (-1: none)
    QTest::addColumn<bool>("sell");
    QTest::addColumn<QString>("typed");   // empty: leave the box as it is
    QTest::addColumn<QString>("button");  // "-", "+" or none
    QTest::addColumn<QString>("shown");
    // Pyramid (entry 1): maxBuy 10, held 4.
    QTest::newRow("buy - from 10") << 1 << false << ""
                                   << "-"
                                   << "9";
    QTest::newRow("buy - from 0") << 1 << false << "0"
                                  << "-"
                                  << "0";
    // Stepping down stops at 0, and a count already below 0 is brought up to it: -5 would become
    // -6, and 0 is shown.
    QTest::newRow("buy - from -5") << 1 << false << "-5"
                                   << "-"
                                   << "0";
    // In buy mode "-" does not pull a count down to the limit: 1000 becomes 999 although 10 is the
    // most. In sell mode it does, as the row from 9 shows.
    QTest::newRow("buy - from 1000 (no upper clamp)") << 1 << false << "1000"
                                                      << "-"
                                                      << "999";
    QTest::newRow("buy + from 10") << 1 << false << ""
                                   << "+"
                                   << "10";
    QTest::newRow("buy + from 3") << 1 << false << "3"
                                  << "+"
                                  << "4";
    // "+" does bring a count above the limit back to it, so 50 becomes 10.
    QTest::newRow("buy + from 50") << 1 << false << "50"
                                   << "+"
                                   << "10";
    // A negative count is left alone by "+" in buy mode, while in sell mode -3 becomes 1.
    QTest::newRow("buy + from -5 unchanged") << 1 << false << "-5"
                                             << "+"
                                             << "-5";
    // Text that is no number reads as 0, so one step up gives 1.
    QTest::newRow("buy + from letters") << 1 << false << "abc"
                                        << "+"
                                        << "1";
    // The dollar sign marks hexadecimal: $A is 10, one less is 9, and the result is written back
    // in decimal.
    QTest::newRow("buy - from hex $A") << 1 << false << "$A"
                                       << "-"
                                       << "9";
    QTest::newRow("sell shows held") << 1 << true << ""
                                     << ""
                                     << "4";
    QTest::newRow("sell - from 4") << 1 << true << ""
                                   << "-"
                                   << "3";
    QTest::newRow("sell - from 0") << 1 << true << "0"
                                   << "-"
                                   << "0";
    // One less than 9 is 8, still more than the 4 held, so the box drops to 4.
    QTest::newRow("sell - from 9") << 1 << true << "9"
                                   << "-"
                                   << "4";
    QTest::newRow("sell + from 4") << 1 << true << ""
                                   << "+"
                                   << "4";
    QTest::newRow("sell + from 2") << 1 << true << "2"
                                   << "+"
                                   << "3";
    QTest::newRow("sell + from -3") << 1 << true << "-3"
                                    << "+"
                                    << "1";
    QTest::newRow("sell + from 9") << 1 << true << "9"
                                   << "+"
                                   << "4";
    // Royal (entry 0): held 0.
    QTest::newRow("sell + holding nothing") << 0 << true << ""
                                            << "+"
                                            << "1";
    QTest::newRow("sell - holding nothing") << 0 << true << ""
                                            << "-"
                                            << "0";
  }

  void stepsAndModes() {
    QFETCH(int, company);
    QFETCH(bool, sell);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The order matters: choosing a company and switching the mode both refill the box, so the
    // typing has to come after them or it would be overwritten.
    chooseEntry(&dialog, company);
    if (sell) click(&dialog, "toSell");
    if (!typed.isEmpty()) typeInto(control<QLineEdit>(&dialog, "sharesBox"), typed);
    if (!button.isEmpty()) {
      click(&dialog, button == QLatin1String("-") ? "fewerButton" : "moreButton");
      // The count is selected after a step, and the focus stays in its box.
      QCOMPARE(control<QLineEdit>(&dialog, "sharesBox")->selectedText(), boxText(&dialog));
    }
    // For the row without a button this checks what the mode switch alone put in the box.
    QCOMPARE(boxText(&dialog), shown);
  }

  void choosingACompanyInSellMode() {
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    click(&dialog, "toSell");
    QCOMPARE(boxText(&dialog), QStringLiteral("4"));
    // Switching the mode refills the box for that mode, but choosing a company puts in the most
    // that may be bought in either mode. Sell mode stays on here, and the box shows 25 with 0
    // owned.
    chooseEntry(&dialog, 0);  // Royal: maxBuy 25, not its holding
    QCOMPARE(boxText(&dialog), QStringLiteral("25"));
    QCOMPARE(control<QLabel>(&dialog, "ownedLabel")->text(), QStringLiteral("0"));
    QVERIFY(control<QRadioButton>(&dialog, "toSell")->isChecked());
    click(&dialog, "toBuy");
    QCOMPARE(boxText(&dialog), QStringLiteral("25"));
  }

  void okChecksTheCount_data() {
    QTest::addColumn<bool>("sell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // caption, empty when accepted
    QTest::addColumn<int>("count");
    // Company 5 is traded throughout, so a purchase may be 0 to 10 and a sale 0 to 4, both ends
    // included.
    QTest::newRow("buy all") << false << "10"
                             << "" << 10;
    QTest::newRow("buy none") << false << "0"
                              << "" << 0;
    QTest::newRow("buy one too many") << false << "11"
                                      << "Cannot Buy" << 0;
    QTest::newRow("buy negative") << false << "-1"
                                  << "Cannot Buy" << 0;
    QTest::newRow("buy 999") << false << "999"
                             << "Cannot Buy" << 0;
    // Letters read as 0, which is a valid count, so the dialog closes without a trade and without
    // a message.
    QTest::newRow("buy letters") << false << "lots"
                                 << "" << 0;
    QTest::newRow("buy hex") << false << "$a"
                             << "" << 10;
    QTest::newRow("buy with sign and blanks") << false << "  +7"
                                              << "" << 7;
    // Nine characters are read: eight zeros and the 7. The whole text would be 7123 and would be
    // refused.
    QTest::newRow("buy cut at nine characters") << false << "000000007123"
                                                << "" << 7;
    // A sale is answered as a negative count, so selling 4 gives -4; a purchase is positive.
    QTest::newRow("sell all") << true << "4"
                              << "" << -4;
    QTest::newRow("sell one") << true << "1"
                              << "" << -1;
    QTest::newRow("sell too many") << true << "5"
                                   << "Cannot Sell" << 0;
    QTest::newRow("sell negative") << true << "-2"
                                   << "Cannot Sell" << 0;
    QTest::newRow("sell letters") << true << "x1"
                                  << "" << 0;
  }

  void okChecksTheCount() {
    QFETCH(bool, sell);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(int, count);
    ShareTradeDialog dialog(someQuotes(), 5);
    MessageLog log;
    dialog.setMessageCallback(log.callback());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (sell) click(&dialog, "toSell");
    typeInto(control<QLineEdit>(&dialog, "sharesBox"), typed);
    // The key goes to the box and not to OK, so this also covers the way from Return to the
    // default button.
    QTest::keyClick(control<QLineEdit>(&dialog, "sharesBox"), Qt::Key_Return);
    if (refusal.isEmpty()) {
      QVERIFY(log.messages.empty());
      QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    } else {
      // A refusal leaves the dialog open for another try. The text is the same in both modes; the
      // caption tells which limit was broken.
      QVERIFY(dialog.isVisible());
      QCOMPARE(log.texts(), QStringList{QStringLiteral("Too many or too few shares!")});
      QCOMPARE(QString::fromStdString(log.messages[0].caption), refusal);
      QCOMPARE(log.messages[0].icon, MessageIcon::None);
    }
    // Checked for accepted and refused counts alike: a refusal keeps the company in the request
    // but leaves its count at 0.
    QCOMPARE(dialog.request().company, 5);
    QCOMPARE(dialog.request().count, count);
  }

  void plusInSellModeWithNothingHeldIsRefused() {
    ShareTradeDialog dialog(someQuotes(), 2);
    MessageLog log;
    dialog.setMessageCallback(log.callback());
    dialog.show();
    click(&dialog, "toSell");
    click(&dialog, "moreButton");
    QCOMPARE(boxText(&dialog), QStringLiteral("1"));
    // 1 is more than the 0 held, so the sale is refused and the dialog stays open for the
    // correction below.
    click(&dialog, "okButton");
    QCOMPARE(log.messages.size(), std::size_t{1});
    QCOMPARE(log.messages[0].caption, std::string("Cannot Sell"));
    // Corrected to 0, it closes with no trade.
    click(&dialog, "fewerButton");
    click(&dialog, "okButton");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.request().count, 0);
  }

  void cancelKeepsTheCompanyButNoTrade() {
    for (bool escape : {false, true}) {
      // Set up before tradeAsked, which returns only once the dialog has been answered.
      whenModalOpens([escape](QWidget* dialog) {
        chooseEntry(dialog, 2);
        typeInto(control<QLineEdit>(dialog, "sharesBox"), QStringLiteral("0"));
        if (escape) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
          click(dialog, "cancelButton");
        }
      });
      MessageLog log;
      const TradeRequest request = tradeAsked(someQuotes(), 5, log.callback());
      // The dialog opened on company 5 and entry 2 is company 7, so the answer carries the choice
      // made inside it even though it was cancelled.
      QCOMPARE(request.company, 7);
      QCOMPARE(request.count, 0);
    }
  }

  void keyboardOnly() {
    // Shift+Tab reaches the list; arrows choose; Tab to the modes; arrows
    // switch to To Sell; Enter sells everything held.
    whenModalOpens([](QWidget* dialog) {
      QWidget* focus = QApplication::focusWidget();
      // The keys count the tab order: two steps back from the box to the list, then four forward
      // from the list to To Buy. A control added between them changes these numbers. The focus
      // widget is asked for again before each key because the last one may have moved it.
      QTest::keyClick(focus, Qt::Key_Backtab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, "companyBox"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
      QCOMPARE(control<QComboBox>(dialog, "companyBox")->currentText(),
               QStringLiteral("Colored Cube Oil Co."));
      // Back from entry 0 to entry 1, so the sale at the end is of company 5 and its 4 shares.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, "toBuy"));
      // Within a group of radio buttons an arrow key moves the focus and checks the button it
      // reaches, which also refills the box with the 4 held.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QVERIFY(control<QRadioButton>(dialog, "toSell")->isChecked());
      QCOMPARE(boxText(dialog), QStringLiteral("4"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    MessageLog log;
    const TradeRequest request = tradeAsked(someQuotes(), 5, log.callback());
    QCOMPARE(request.company, 5);
    QCOMPARE(request.count, -4);
  }

  // A screen reader hears the number owned with its caption, and in the box
  // it lands in which company is traded and in which mode, as these change.
  void aScreenReaderHearsWhatIsTraded() {
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = control<QLineEdit>(&dialog, "sharesBox");
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Asks for the interface again each time, so every comparison hears the text as it stands
    // after the last change.
    auto spoken = [&](const char* name, QAccessible::Text text) {
      return QAccessible::queryAccessibleInterface(control<QWidget>(&dialog, name))->text(text);
    };
    QCOMPARE(spoken("ownedLabel", QAccessible::Name), QStringLiteral("Owned: 4"));
    QCOMPARE(spoken("sharesBox", QAccessible::Description),
             QStringLiteral("Buying Pyramid Oil Co.; 4 owned"));
    // The mode alone changes here, and the description has to follow without the focus returning
    // to the box.
    QTest::mouseClick(control<QRadioButton>(&dialog, "toSell"), Qt::LeftButton);
    QCOMPARE(spoken("sharesBox", QAccessible::Description),
             QStringLiteral("Selling Pyramid Oil Co.; 4 owned"));
    // A new company changes the label's name and the box's description together, while the mode
    // stays at selling.
    chooseEntry(&dialog, 0);
    QCOMPARE(spoken("ownedLabel", QAccessible::Name), QStringLiteral("Owned: 0"));
    QCOMPARE(spoken("sharesBox", QAccessible::Description),
             QStringLiteral("Selling Colored Cube Oil Co.; 0 owned"));
  }

  void sharesBoxReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "42" << 42;
    QTest::newRow("leading blanks") << "   42" << 42;
    QTest::newRow("plus") << "+42" << 42;
    QTest::newRow("minus") << "-42" << -42;
    QTest::newRow("hex") << "$1F" << 31;
    QTest::newRow("negative hex") << "-$10" << -16;
    // With its dollar sign this is exactly nine characters, so none is cut. The eight digits fill
    // 32 bits, and with all of them set the signed value is -1.
    QTest::newRow("hex bit pattern") << "$FFFFFFFF" << -1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("dollar only") << "$" << 0;
    // Blanks are skipped in front but not behind: one after the digits makes the whole text read
    // as 0, not 42.
    QTest::newRow("trailing blank") << "42 " << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("decimal point") << "4.2" << 0;
    QTest::newRow("nine digits") << "123456789" << 123456789;
    // The x is cut off before the text is read; within the first nine characters it would have
    // made the value 0.
    QTest::newRow("tenth character ignored") << "123456789x" << 123456789;
    // Without the dollar sign F is no digit, and the leading 1 is not kept either.
    QTest::newRow("hex digits in decimal") << "1F" << 0;
    // These are the Arabic-Indic digits for 42. They count as digits in Unicode, but here they
    // read as 0 like letters.
    QTest::newRow("other script digits") << QString::fromUtf8("٤٢") << 0;
  }

  void sharesBoxReading() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // Calls the reading function directly, with no dialog, so limits and modes play no part in
    // these values.
    QCOMPARE(readSharesText(text), value);
  }
};

ARDOVANCE_DIALOG_SUITE(ShareTradeDialogTest);

#include "trade_dialog_test.moc"
