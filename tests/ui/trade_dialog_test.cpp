// The share trading dialog: the open companies, the two modes, "-" and "+",
// how the Shares box reads, and the OK checks with their refusals.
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
  TradeQuotes quotes{};
  quotes[1] = {3, 0, false};
  quotes[2] = {0, 25, true};
  quotes[5] = {4, 10, true};
  quotes[7] = {0, 0, true};
  return quotes;
}

QString boxText(const QWidget* dialog) { return control<QLineEdit>(dialog, 106)->text(); }

void click(const QWidget* dialog, int id) {
  QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton);
}

// Chooses a list entry as a person does: from the keyboard on the list.
void chooseEntry(const QWidget* dialog, int index) {
  auto* list = control<QComboBox>(dialog, 104);
  list->setFocus();
  while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

}  // namespace

class ShareTradeDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheSquaresCompany() {
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Buy and Sell Shares"));
    auto* list = control<QComboBox>(&dialog, 104);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    QCOMPARE(entries,
             (QStringList{"Colored Cube Oil Co.", "Pyramid Oil Co.", "Weem Oil Refining"}));
    QCOMPARE(list->currentText(), QStringLiteral("Pyramid Oil Co."));
    QVERIFY(control<QRadioButton>(&dialog, 107)->isChecked());
    QVERIFY(!control<QRadioButton>(&dialog, 108)->isChecked());
    QCOMPARE(boxText(&dialog), QStringLiteral("10"));
    QCOMPARE(control<QLabel>(&dialog, 111)->text(), QStringLiteral("4"));
    QCOMPARE(control<QLabel>(&dialog, 102)->text(), QStringLiteral("Company:"));
    QCOMPARE(control<QLabel>(&dialog, 105)->text(), QStringLiteral("Shares:"));
    QCOMPARE(control<QLabel>(&dialog, 110)->text(), QStringLiteral("Owned:"));
    QCOMPARE(control<QRadioButton>(&dialog, 107)->text(), QStringLiteral("To Buy"));
    QCOMPARE(control<QRadioButton>(&dialog, 108)->text(), QStringLiteral("To Sell"));
    QCOMPARE(control<QPushButton>(&dialog, 112)->text(), QStringLiteral("-"));
    QCOMPARE(control<QPushButton>(&dialog, 113)->text(), QStringLiteral("+"));
    QCOMPARE(control<QPushButton>(&dialog, 1)->text(), QStringLiteral("OK"));
    QVERIFY(control<QPushButton>(&dialog, 1)->isDefault());
    QCOMPARE(control<QPushButton>(&dialog, 2)->text(), QStringLiteral("Cancel"));
    // The count has the focus, selected, so typing replaces it.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, 106));
    QCOMPARE(control<QLineEdit>(&dialog, 106)->selectedText(), QStringLiteral("10"));
  }

  void keepsTheArrangement() {
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto at = [&](int id) { return control<QWidget>(&dialog, id)->geometry(); };
    auto beside = [&](int left, int right) {
      QVERIFY(at(left).right() < at(right).left());
      QVERIFY(qAbs(at(left).center().y() - at(right).center().y()) < at(right).height());
    };
    beside(102, 104);
    beside(105, 112);
    beside(112, 106);
    beside(106, 113);
    beside(110, 111);
    beside(1, 2);
    QVERIFY(at(104).bottom() < at(106).top());
    QVERIFY(at(106).bottom() < at(111).top());
    QVERIFY(at(113).right() < at(114).left());  // the mode frame right of the count
    QVERIFY(at(114).contains(control<QWidget>(&dialog, 107)->mapTo(&dialog, QPoint(0, 0))));
    QVERIFY(at(107).bottom() < at(108).top());
    QVERIFY(at(111).bottom() < at(1).top());
  }

  void closedOrNoCompanyAtOpening() {
    // An empty square: company 1, which is closed, is chosen but not shown.
    for (int initial : {0, 9, 27, -1}) {
      ShareTradeDialog dialog(someQuotes(), initial);
      MessageLog log;
      dialog.setMessageCallback(log.callback());
      dialog.show();
      QCOMPARE(control<QComboBox>(&dialog, 104)->currentIndex(), -1);
      QCOMPARE(boxText(&dialog), QStringLiteral("0"));
      QCOMPARE(control<QLabel>(&dialog, 111)->text(), QStringLiteral("3"));
      click(&dialog, 1);
      QVERIFY(log.messages.empty());
      QCOMPARE(dialog.request().company, 1);
      QCOMPARE(dialog.request().count, 0);
    }
  }

  void stepsAndModes_data() {
    QTest::addColumn<int>("company");  // list entry chosen first (-1: none)
    QTest::addColumn<bool>("sell");
    QTest::addColumn<QString>("typed");  // empty: leave the box as it is
    QTest::addColumn<int>("button");     // 112 "-", 113 "+", 0 none
    QTest::addColumn<QString>("shown");
    // Pyramid (entry 1): maxBuy 10, held 4.
    QTest::newRow("buy - from 10") << 1 << false << "" << 112 << "9";
    QTest::newRow("buy - from 0") << 1 << false << "0" << 112 << "0";
    QTest::newRow("buy - from -5") << 1 << false << "-5" << 112 << "0";
    QTest::newRow("buy - from 1000 (no upper clamp)") << 1 << false << "1000" << 112 << "999";
    QTest::newRow("buy + from 10") << 1 << false << "" << 113 << "10";
    QTest::newRow("buy + from 3") << 1 << false << "3" << 113 << "4";
    QTest::newRow("buy + from 50") << 1 << false << "50" << 113 << "10";
    QTest::newRow("buy + from -5 unchanged") << 1 << false << "-5" << 113 << "-5";
    QTest::newRow("buy + from letters") << 1 << false << "abc" << 113 << "1";
    QTest::newRow("buy - from hex $A") << 1 << false << "$A" << 112 << "9";
    QTest::newRow("sell shows held") << 1 << true << "" << 0 << "4";
    QTest::newRow("sell - from 4") << 1 << true << "" << 112 << "3";
    QTest::newRow("sell - from 0") << 1 << true << "0" << 112 << "0";
    QTest::newRow("sell - from 9") << 1 << true << "9" << 112 << "4";
    QTest::newRow("sell + from 4") << 1 << true << "" << 113 << "4";
    QTest::newRow("sell + from 2") << 1 << true << "2" << 113 << "3";
    QTest::newRow("sell + from -3") << 1 << true << "-3" << 113 << "1";
    QTest::newRow("sell + from 9") << 1 << true << "9" << 113 << "4";
    // Royal (entry 0): held 0.
    QTest::newRow("sell + holding nothing") << 0 << true << "" << 113 << "1";
    QTest::newRow("sell - holding nothing") << 0 << true << "" << 112 << "0";
  }

  void stepsAndModes() {
    QFETCH(int, company);
    QFETCH(bool, sell);
    QFETCH(QString, typed);
    QFETCH(int, button);
    QFETCH(QString, shown);
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseEntry(&dialog, company);
    if (sell) click(&dialog, 108);
    if (!typed.isEmpty()) typeInto(control<QLineEdit>(&dialog, 106), typed);
    if (button != 0) {
      click(&dialog, button);
      // The count is selected after a step, and the focus stays in its box.
      QCOMPARE(control<QLineEdit>(&dialog, 106)->selectedText(), boxText(&dialog));
    }
    QCOMPARE(boxText(&dialog), shown);
  }

  void choosingACompanyInSellMode() {
    ShareTradeDialog dialog(someQuotes(), 5);
    dialog.show();
    click(&dialog, 108);
    QCOMPARE(boxText(&dialog), QStringLiteral("4"));
    chooseEntry(&dialog, 0);  // Royal: maxBuy 25, not its holding
    QCOMPARE(boxText(&dialog), QStringLiteral("25"));
    QCOMPARE(control<QLabel>(&dialog, 111)->text(), QStringLiteral("0"));
    QVERIFY(control<QRadioButton>(&dialog, 108)->isChecked());
    click(&dialog, 107);
    QCOMPARE(boxText(&dialog), QStringLiteral("25"));
  }

  void okChecksTheCount_data() {
    QTest::addColumn<bool>("sell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // caption, empty when accepted
    QTest::addColumn<int>("count");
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
    QTest::newRow("buy letters") << false << "lots"
                                 << "" << 0;
    QTest::newRow("buy hex") << false << "$a"
                             << "" << 10;
    QTest::newRow("buy with sign and blanks") << false << "  +7"
                                              << "" << 7;
    QTest::newRow("buy cut at nine characters") << false << "000000007123"
                                                << "" << 7;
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
    if (sell) click(&dialog, 108);
    typeInto(control<QLineEdit>(&dialog, 106), typed);
    QTest::keyClick(control<QLineEdit>(&dialog, 106), Qt::Key_Return);
    if (refusal.isEmpty()) {
      QVERIFY(log.messages.empty());
      QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    } else {
      QVERIFY(dialog.isVisible());
      QCOMPARE(log.texts(), QStringList{QStringLiteral("Too many or too few shares!")});
      QCOMPARE(QString::fromStdString(log.messages[0].caption), refusal);
      QCOMPARE(log.messages[0].icon, MessageIcon::None);
    }
    QCOMPARE(dialog.request().company, 5);
    QCOMPARE(dialog.request().count, count);
  }

  void plusInSellModeWithNothingHeldIsRefused() {
    ShareTradeDialog dialog(someQuotes(), 2);
    MessageLog log;
    dialog.setMessageCallback(log.callback());
    dialog.show();
    click(&dialog, 108);
    click(&dialog, 113);
    QCOMPARE(boxText(&dialog), QStringLiteral("1"));
    click(&dialog, 1);
    QCOMPARE(log.messages.size(), std::size_t{1});
    QCOMPARE(log.messages[0].caption, std::string("Cannot Sell"));
    // Corrected to 0, it closes with no trade.
    click(&dialog, 112);
    click(&dialog, 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.request().count, 0);
  }

  void cancelKeepsTheCompanyButNoTrade() {
    for (bool escape : {false, true}) {
      whenModalOpens([escape](QWidget* dialog) {
        chooseEntry(dialog, 2);
        typeInto(control<QLineEdit>(dialog, 106), QStringLiteral("0"));
        if (escape) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
          click(dialog, 2);
        }
      });
      MessageLog log;
      const TradeRequest request = runShareTradeDialog(someQuotes(), 5, nullptr, log.callback());
      QCOMPARE(request.company, 7);
      QCOMPARE(request.count, 0);
    }
  }

  void keyboardOnly() {
    // Shift+Tab reaches the list; arrows choose; Tab to the modes; arrows
    // switch to To Sell; Enter sells everything held.
    whenModalOpens([](QWidget* dialog) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus, Qt::Key_Backtab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, 104));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
      QCOMPARE(control<QComboBox>(dialog, 104)->currentText(),
               QStringLiteral("Colored Cube Oil Co."));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, 107));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QVERIFY(control<QRadioButton>(dialog, 108)->isChecked());
      QCOMPARE(boxText(dialog), QStringLiteral("4"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    MessageLog log;
    const TradeRequest request = runShareTradeDialog(someQuotes(), 5, nullptr, log.callback());
    QCOMPARE(request.company, 5);
    QCOMPARE(request.count, -4);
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
    QTest::newRow("hex bit pattern") << "$FFFFFFFF" << -1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("dollar only") << "$" << 0;
    QTest::newRow("trailing blank") << "42 " << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("decimal point") << "4.2" << 0;
    QTest::newRow("nine digits") << "123456789" << 123456789;
    QTest::newRow("tenth character ignored") << "123456789x" << 123456789;
    QTest::newRow("hex digits in decimal") << "1F" << 0;
    QTest::newRow("other script digits") << QString::fromUtf8("٤٢") << 0;
  }

  void sharesBoxReading() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(readSharesText(text), value);
  }
};

ARDOVANCE_DIALOG_SUITE(ShareTradeDialogTest);

#include "trade_dialog_test.moc"
