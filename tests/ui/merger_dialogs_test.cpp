// The merger dialogs: the company a human founds, a holder's share option
// and the bonus table.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/share_option_dialog.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

// A price is what marks a company as open here, and the ones not listed keep a price of zero and
// count as closed. Numbers start at 1, so withOpen({1, 2, 5}) leaves 3, 4, 6, 7 and 8 for the
// dialog to offer.
Companies withOpen(std::initializer_list<int> open) {
  Companies companies{};
  for (int c : open) companies[c].price = 100.0;
  return companies;
}

QStringList entries(const QWidget* dialog) {
  const auto* list = control<QListWidget>(dialog, "companyList");
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// The company the dialog founds, asked as the window asks it.
int chosenCompany(const Companies& companies) {
  // The reply carries the answer out of the dialog, and this returns only once it has come. A test
  // must therefore arm its clicks and keys with whenModalOpens before calling this, not after.
  return answerOf<int>([&companies](Reply<int> reply) {
    openChooseCompanyDialog(nullptr, companies, nullptr, std::move(reply));
  });
}

ShareOption chosenOption(const std::string& playerName, int defunct, int survivor) {
  return answerOf<ShareOption>([&](Reply<ShareOption> reply) {
    openShareOptionDialog(nullptr, playerName, defunct, survivor, {}, std::move(reply));
  });
}

// visualItemRect() answers in the coordinates of the list's viewport, so clicks at this point must
// be sent to list->viewport(), not to the list itself.
QPoint entryCentre(const QWidget* dialog, int row) {
  const auto* list = control<QListWidget>(dialog, "companyList");
  return list->visualItemRect(list->item(row)).center();
}

}  // namespace

// QtTest runs the private slots in the order they are declared. As the class has Q_OBJECT in a
// .cpp file, the .moc include at the end is needed for it to link.
class MergerDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row. The kept choice is static and outlives its
  // dialog, so a choice such as 4 left by chooseCompanyAnswers would otherwise become the answer
  // to the first Escape in chooseCompanyClosedWithoutOk, which expects 3.
  void init() { ChooseCompanyDialog::forgetKeptChoice(); }

  void chooseCompanyListsTheClosedOnes() {
    ChooseCompanyDialog dialog(withOpen({1, 2, 5}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Company"));
    QCOMPARE(control<QLabel>(&dialog, "prompt")->text(),
             QStringLiteral("You have just created a new company.  Please choose the name of the "
                            "company you would like to create:"));
    // Companies 3, 4, 6, 7 and 8, in the order of their numbers. The tests below rely on this when
    // they turn a row into a company: row 0 is 3, row 1 is 4, row 2 is 6, row 3 is 7, row 4 is 8.
    QCOMPARE(entries(&dialog),
             (QStringList{"American Natural Gas Co.", "Oil Arabia, Inc.", "SupraCo Fuel Resources",
                          "Weem Oil Refining", "Purple Oil Company, Int."}));
    QCOMPARE(control<QListWidget>(&dialog, "companyList")->currentRow(), 0);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(&dialog, "companyList"));
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("OK"));
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    // findChild gives null for a widget that does not exist, which is the result wanted here.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")) ==
            nullptr);  // no Cancel
    // Text above the list above OK.
    QVERIFY(control<QWidget>(&dialog, "prompt")->geometry().bottom() <
            control<QWidget>(&dialog, "companyList")->geometry().top());
    // geometry() is relative to the parent widget, so these comparisons mean something only while
    // the widgets compared share one parent. They also need the layout done, hence the wait for
    // the exposed window above.
    QVERIFY(control<QWidget>(&dialog, "companyList")->geometry().bottom() <
            control<QWidget>(&dialog, "okButton")->geometry().top());
  }

  void chooseCompanyAnswers() {
    const Companies companies = withOpen({1, 2, 5});
    // OK at once: the first closed company.
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    QCOMPARE(chosenCompany(companies), 3);
    // The third entry clicked, then OK.
    whenModalOpens([](QWidget* dialog) {
      auto* list = control<QListWidget>(dialog, "companyList");
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryCentre(dialog, 2));
      QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    // Row 2 is company 6 and not 5, as open companies take no row.
    QCOMPARE(chosenCompany(companies), 6);
    QCOMPARE(ChooseCompanyDialog::keptChoice(), 6);
    // A double click is OK.
    whenModalOpens([](QWidget* dialog) {
      auto* list = control<QListWidget>(dialog, "companyList");
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entryCentre(dialog, 4));
    });
    QCOMPARE(chosenCompany(companies), 8);
    // From the keyboard: arrows and Enter.
    whenModalOpens([](QWidget*) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Down goes from row 0 to row 1, company 4, although 8 was chosen just before: a new dialog
    // starts at its first entry, not at the kept choice.
    QCOMPARE(chosenCompany(companies), 4);
  }

  void chooseCompanyClosedWithoutOk() {
    // Only arms the script; the next chosenCompany call plays it. It clicks row 1, company 4 in
    // the cases below, so that an answer taken from the highlighted entry would differ from the
    // expected one.
    auto escape = [] {
      whenModalOpens([](QWidget* dialog) {
        auto* list = control<QListWidget>(dialog, "companyList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryCentre(dialog, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      });
    };
    // Before any choice: the first closed company, never 0.
    escape();
    QCOMPARE(chosenCompany(withOpen({1, 2, 5})), 3);
    // After a choice: that company while it is closed...
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseDClick(control<QListWidget>(dialog, "companyList")->viewport(), Qt::LeftButton,
                         {}, entryCentre(dialog, 3));
    });
    QCOMPARE(chosenCompany(withOpen({1, 2, 5})), 7);
    escape();
    // The highlight is on 4, but without OK the answer is still the 7 confirmed before.
    QCOMPARE(chosenCompany(withOpen({1, 2, 5})), 7);
    // ...and the first closed one once it is open.
    escape();
    // With 7 open the kept choice can no longer be founded, so the answer falls back to 3, again
    // not the highlighted 4.
    QCOMPARE(chosenCompany(withOpen({1, 2, 5, 7})), 3);
  }

  void shareOptionTexts() {
    ShareOptionDialog dialog("Ann", 4, 6);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Merger: Share Options"));
    QCOMPARE(control<QLabel>(&dialog, "playerName")->text(), QStringLiteral("Ann"));
    QCOMPARE(control<QLabel>(&dialog, "defunctCompany")->text(),
             QStringLiteral("Oil Arabia, Inc."));
    QVERIFY(control<QLabel>(&dialog, "defunctCompany")->alignment() & Qt::AlignRight);
    // Collects the labels without an object name. A further unnamed label in the dialog would make
    // the comparison fail.
    QStringList others;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->objectName().isEmpty()) others << label->text();
    }
    QCOMPARE(others, QStringList{QStringLiteral("is defunct.  Do you wish to:")});
    QCOMPARE(control<QRadioButton>(&dialog, "sellButton")->text(),
             QStringLiteral("Sell your shares for current price"));
    QCOMPARE(control<QRadioButton>(&dialog, "tradeButton")->text(),
             QStringLiteral("Trade your shares 1 for 2"));
    QCOMPARE(control<QRadioButton>(&dialog, "keepButton")->text(),
             QStringLiteral("Keep shares in company"));
    QVERIFY(control<QRadioButton>(&dialog, "sellButton")->isChecked());
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("OK"));
    // The survivor appears in none of the texts checked above, so it is read from the dialog
    // itself.
    QCOMPARE(dialog.survivor(), 6);
    // The name above the question, the company left of "is defunct", the
    // options in order, OK below them.
    auto at = [&](const char* name) { return control<QWidget>(&dialog, name)->geometry(); };
    // QRect::bottom() is top + height - 1, so a widget at 0 with height 20 ends at 19 and one
    // starting at 20 passes. The strict comparison allows touching widgets but no overlap.
    QVERIFY(at("playerName").bottom() < at("defunctCompany").top());
    QVERIFY(at("defunctCompany").bottom() < at("sellButton").top());
    QVERIFY(at("sellButton").bottom() < at("tradeButton").top());
    QVERIFY(at("tradeButton").bottom() < at("keepButton").top());
    QVERIFY(at("keepButton").bottom() < at("okButton").top());
  }

  // Supplies the rows for shareOptionAnswers, which runs once for each. The option travels as an
  // int, so the values are cast here and again in the comparison.
  void shareOptionAnswers_data() {
    QTest::addColumn<QString>("clicked");  // empty: none
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("option");
    QTest::newRow("OK at once sells") << "" << false << int(ShareOption::Sell);
    QTest::newRow("trade") << "tradeButton" << false << int(ShareOption::Trade);
    QTest::newRow("keep") << "keepButton" << false << int(ShareOption::Keep);
    QTest::newRow("sell again") << "sellButton" << false << int(ShareOption::Sell);
    QTest::newRow("escape at once sells") << "" << true << int(ShareOption::Sell);
    // Unlike the company dialog, where Escape drops a highlighted entry, Escape here answers with
    // the button checked at that moment.
    QTest::newRow("escape after keep keeps") << "keepButton" << true << int(ShareOption::Keep);
  }

  void shareOptionAnswers() {
    QFETCH(QString, clicked);
    QFETCH(bool, escape);
    QFETCH(int, option);
    whenModalOpens([clicked, escape](QWidget* dialog) {
      if (!clicked.isEmpty()) {
        QTest::mouseClick(control<QRadioButton>(dialog, clicked), Qt::LeftButton);
      }
      if (escape) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      } else {
        QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
      }
    });
    QCOMPARE(int(chosenOption("Bob", 2, 3)), option);
  }

  void shareOptionByKeyboard() {
    whenModalOpens([](QWidget* dialog) {
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, "sellButton"));
      // Within the group of radio buttons an arrow key moves the check along with the focus, from
      // Sell to Trade; Return then confirms without the mouse.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(chosenOption("Bob", 2, 3), ShareOption::Trade);
  }

  void mergerStatisticsRows() {
    // Only players 2 and 4 held shares; player 5 has a bonus beyond the
    // player count and must not show.
    MergerReport report;
    report.firstCompanyName = companyTable[3].longName;
    report.secondCompanyName = companyTable[6].longName;
    report.playerCount = 4;
    // Every row gets a name, even those expected blank, so a blank name must come from the shares
    // or the player count and not from missing data.
    for (int i = 1; i <= maxPlayers; ++i) {
      report.rows[i].name = "Player" + std::to_string(i);
    }
    report.rows[2].shares = 12;
    report.rows[2].bonus = 2000.0;
    report.rows[4].shares = 3;
    report.rows[4].bonus = 12.5;
    report.rows[3].shares = 0;
    report.rows[5].shares = 9;
    report.rows[5].bonus = 300.0;

    MergerStatisticsDialog dialog(report);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Merger Statistics"));
    QCOMPARE(control<QLabel>(&dialog, "defunctCompany")->text(),
             QStringLiteral("American Natural Gas Co."));
    QCOMPARE(control<QLabel>(&dialog, "survivingCompany")->text(),
             QStringLiteral("SupraCo Fuel Resources"));
    QStringList unnamed;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->objectName().isEmpty()) unnamed << label->text();
    }
    QCOMPARE(unnamed, QStringList{QStringLiteral("has become a subsidiary of")});
    QCOMPARE(control<QLabel>(&dialog, "nameHeading")->text(), QStringLiteral("Player Name"));
    QCOMPARE(control<QLabel>(&dialog, "sharesHeading")->text(), QStringLiteral("Shares Held"));
    QCOMPARE(control<QLabel>(&dialog, "bonusHeading")->text(), QStringLiteral("Bonus Awarded"));
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("Ok"));

    // Blank cells hold a single space, not an empty string. The lists start at 0 and the rows at
    // 1, hence the i - 1 below.
    const QStringList names{" ", "Player2", " ", "Player4", " ", " "};
    const QStringList shares{" ", "12", " ", "3", " ", " "};
    const QStringList bonuses{" ", "2000.00", " ", "12.50", " ", " "};
    for (int i = 1; i <= maxPlayers; ++i) {
      QCOMPARE(control<QLabel>(&dialog, named("name", i))->text(), names[i - 1]);
      QCOMPARE(control<QLabel>(&dialog, named("shares", i))->text(), shares[i - 1]);
      QCOMPARE(control<QLabel>(&dialog, named("bonus", i))->text(), bonuses[i - 1]);
      // Each row on its own line under the last, name | shares | bonus.
      QVERIFY(control<QWidget>(&dialog, named("name", i))->geometry().right() <
              control<QWidget>(&dialog, named("shares", i))->geometry().left());
      QVERIFY(control<QWidget>(&dialog, named("shares", i))->geometry().right() <
              control<QWidget>(&dialog, named("bonus", i))->geometry().left());
      // The first row has no row above it, so it is compared with the heading.
      QVERIFY(
          control<QWidget>(&dialog, i == 1 ? QStringLiteral("nameHeading") : named("name", i - 1))
              ->geometry()
              .bottom() < control<QWidget>(&dialog, named("name", i))->geometry().top());
    }
    QVERIFY(control<QWidget>(&dialog, named("name", maxPlayers))->geometry().bottom() <
            control<QWidget>(&dialog, "okButton")->geometry().top());
    // A small bonus keeps its leading blank in the five-character field.
    report.rows[4].bonus = 0.5;
    MergerStatisticsDialog small(report);
    // The width of five is a minimum: 0.5 gives "0.50" and is padded to " 0.50", 12.5 fills it
    // exactly, and 2000.0 runs over to "2000.00" uncut.
    QCOMPARE(control<QLabel>(&small, named("bonus", 4))->text(), QStringLiteral(" 0.50"));
    // Enter closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The second dialog was never shown, so the focus was still in the first one and Return went
    // there.
    QVERIFY(!dialog.isVisible());
  }
};

ARDOVANCE_DIALOG_SUITE(MergerDialogsTest);

#include "merger_dialogs_test.moc"
