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

Companies withOpen(std::initializer_list<int> open) {
  Companies companies{};
  for (int c : open) companies[c].price = 100.0;
  return companies;
}

QStringList entries(const QWidget* dialog) {
  const auto* list = control<QListWidget>(dialog, 102);
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

QPoint entryCentre(const QWidget* dialog, int row) {
  const auto* list = control<QListWidget>(dialog, 102);
  return list->visualItemRect(list->item(row)).center();
}

}  // namespace

class MergerDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ChooseCompanyDialog::forgetKeptChoice(); }

  void chooseCompanyListsTheClosedOnes() {
    ChooseCompanyDialog dialog(withOpen({1, 2, 5}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Company"));
    QCOMPARE(control<QLabel>(&dialog, 101)->text(),
             QStringLiteral("You have just created a new company.  Please choose the name of the "
                            "company you would like to create:"));
    QCOMPARE(entries(&dialog),
             (QStringList{"American Natural Gas Co.", "Oil Arabia, Inc.", "SupraCo Fuel Resources",
                          "Weem Oil Refining", "Purple Oil Company, Int."}));
    QCOMPARE(control<QListWidget>(&dialog, 102)->currentRow(), 0);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(&dialog, 102));
    QCOMPARE(control<QPushButton>(&dialog, 1)->text(), QStringLiteral("OK"));
    QVERIFY(control<QPushButton>(&dialog, 1)->isDefault());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("2")) == nullptr);  // no Cancel
    // Text above the list above OK.
    QVERIFY(control<QWidget>(&dialog, 101)->geometry().bottom() <
            control<QWidget>(&dialog, 102)->geometry().top());
    QVERIFY(control<QWidget>(&dialog, 102)->geometry().bottom() <
            control<QWidget>(&dialog, 1)->geometry().top());
  }

  void chooseCompanyAnswers() {
    const Companies companies = withOpen({1, 2, 5});
    // OK at once: the first closed company.
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    QCOMPARE(runChooseCompanyDialog(companies, nullptr), 3);
    // The third entry clicked, then OK.
    whenModalOpens([](QWidget* dialog) {
      auto* list = control<QListWidget>(dialog, 102);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryCentre(dialog, 2));
      QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    QCOMPARE(runChooseCompanyDialog(companies, nullptr), 6);
    QCOMPARE(ChooseCompanyDialog::keptChoice(), 6);
    // A double click is OK.
    whenModalOpens([](QWidget* dialog) {
      auto* list = control<QListWidget>(dialog, 102);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entryCentre(dialog, 4));
    });
    QCOMPARE(runChooseCompanyDialog(companies, nullptr), 8);
    // From the keyboard: arrows and Enter.
    whenModalOpens([](QWidget*) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(runChooseCompanyDialog(companies, nullptr), 4);
  }

  void chooseCompanyClosedWithoutOk() {
    auto escape = [] {
      whenModalOpens([](QWidget* dialog) {
        auto* list = control<QListWidget>(dialog, 102);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryCentre(dialog, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      });
    };
    // Before any choice: the first closed company, never 0.
    escape();
    QCOMPARE(runChooseCompanyDialog(withOpen({1, 2, 5}), nullptr), 3);
    // After a choice: that company while it is closed...
    whenModalOpens([](QWidget* dialog) {
      QTest::mouseDClick(control<QListWidget>(dialog, 102)->viewport(), Qt::LeftButton, {},
                         entryCentre(dialog, 3));
    });
    QCOMPARE(runChooseCompanyDialog(withOpen({1, 2, 5}), nullptr), 7);
    escape();
    QCOMPARE(runChooseCompanyDialog(withOpen({1, 2, 5}), nullptr), 7);
    // ...and the first closed one once it is open.
    escape();
    QCOMPARE(runChooseCompanyDialog(withOpen({1, 2, 5, 7}), nullptr), 3);
  }

  void shareOptionTexts() {
    ShareOptionDialog dialog("Ann", 4, 6);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Merger: Share Options"));
    QCOMPARE(control<QLabel>(&dialog, 155)->text(), QStringLiteral("Ann"));
    QCOMPARE(control<QLabel>(&dialog, 154)->text(), QStringLiteral("Oil Arabia, Inc."));
    QVERIFY(control<QLabel>(&dialog, 154)->alignment() & Qt::AlignRight);
    QStringList others;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->objectName().isEmpty()) others << label->text();
    }
    QCOMPARE(others, QStringList{QStringLiteral("is defunct.  Do you wish to:")});
    QCOMPARE(control<QRadioButton>(&dialog, 102)->text(),
             QStringLiteral("Sell your shares for current price"));
    QCOMPARE(control<QRadioButton>(&dialog, 103)->text(),
             QStringLiteral("Trade your shares 1 for 2"));
    QCOMPARE(control<QRadioButton>(&dialog, 104)->text(), QStringLiteral("Keep shares in company"));
    QVERIFY(control<QRadioButton>(&dialog, 102)->isChecked());
    QCOMPARE(control<QPushButton>(&dialog, 1)->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.survivor(), 6);
    // The name above the question, the company left of "is defunct", the
    // options in order, OK below them.
    auto at = [&](int id) { return control<QWidget>(&dialog, id)->geometry(); };
    QVERIFY(at(155).bottom() < at(154).top());
    QVERIFY(at(154).bottom() < at(102).top());
    QVERIFY(at(102).bottom() < at(103).top());
    QVERIFY(at(103).bottom() < at(104).top());
    QVERIFY(at(104).bottom() < at(1).top());
  }

  void shareOptionAnswers_data() {
    QTest::addColumn<int>("clicked");  // 0: none
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("option");
    QTest::newRow("OK at once sells") << 0 << false << int(ShareOption::Sell);
    QTest::newRow("trade") << 103 << false << int(ShareOption::Trade);
    QTest::newRow("keep") << 104 << false << int(ShareOption::Keep);
    QTest::newRow("sell again") << 102 << false << int(ShareOption::Sell);
    QTest::newRow("escape at once sells") << 0 << true << int(ShareOption::Sell);
    QTest::newRow("escape after keep keeps") << 104 << true << int(ShareOption::Keep);
  }

  void shareOptionAnswers() {
    QFETCH(int, clicked);
    QFETCH(bool, escape);
    QFETCH(int, option);
    whenModalOpens([clicked, escape](QWidget* dialog) {
      if (clicked != 0) QTest::mouseClick(control<QRadioButton>(dialog, clicked), Qt::LeftButton);
      if (escape) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      } else {
        QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
      }
    });
    QCOMPARE(int(runShareOptionDialog("Bob", 2, 3, nullptr)), option);
  }

  void shareOptionByKeyboard() {
    whenModalOpens([](QWidget* dialog) {
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, 102));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(runShareOptionDialog("Bob", 2, 3, nullptr), ShareOption::Trade);
  }

  void mergerStatisticsRows() {
    // Only players 2 and 4 held shares; player 5 has a bonus beyond the
    // player count and must not show.
    MergerReport report;
    report.firstCompanyName = companyTable[3].longName;
    report.secondCompanyName = companyTable[6].longName;
    report.playerCount = 4;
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
    QCOMPARE(control<QLabel>(&dialog, 400)->text(), QStringLiteral("American Natural Gas Co."));
    QCOMPARE(control<QLabel>(&dialog, 401)->text(), QStringLiteral("SupraCo Fuel Resources"));
    QStringList unnamed;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->objectName().isEmpty()) unnamed << label->text();
    }
    QCOMPARE(unnamed, QStringList{QStringLiteral("has become a subsidiary of")});
    QCOMPARE(control<QLabel>(&dialog, 299)->text(), QStringLiteral("Player Name"));
    QCOMPARE(control<QLabel>(&dialog, 300)->text(), QStringLiteral("Shares Held"));
    QCOMPARE(control<QLabel>(&dialog, 301)->text(), QStringLiteral("Bonus Awarded"));
    QCOMPARE(control<QPushButton>(&dialog, 1)->text(), QStringLiteral("Ok"));

    const QStringList names{" ", "Player2", " ", "Player4", " ", " "};
    const QStringList shares{" ", "12", " ", "3", " ", " "};
    const QStringList bonuses{" ", "2000.00", " ", "12.50", " ", " "};
    for (int i = 1; i <= maxPlayers; ++i) {
      QCOMPARE(control<QLabel>(&dialog, 209 + i)->text(), names[i - 1]);
      QCOMPARE(control<QLabel>(&dialog, 219 + i)->text(), shares[i - 1]);
      QCOMPARE(control<QLabel>(&dialog, 229 + i)->text(), bonuses[i - 1]);
      // Each row on its own line under the last, name | shares | bonus.
      QVERIFY(control<QWidget>(&dialog, 209 + i)->geometry().right() <
              control<QWidget>(&dialog, 219 + i)->geometry().left());
      QVERIFY(control<QWidget>(&dialog, 219 + i)->geometry().right() <
              control<QWidget>(&dialog, 229 + i)->geometry().left());
      QVERIFY(control<QWidget>(&dialog, i == 1 ? 299 : 208 + i)->geometry().bottom() <
              control<QWidget>(&dialog, 209 + i)->geometry().top());
    }
    QVERIFY(control<QWidget>(&dialog, 215)->geometry().bottom() <
            control<QWidget>(&dialog, 1)->geometry().top());
    // A small bonus keeps its leading blank in the five-character field.
    report.rows[4].bonus = 0.5;
    MergerStatisticsDialog small(report);
    QCOMPARE(control<QLabel>(&small, 233)->text(), QStringLiteral(" 0.50"));
    // Enter closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
  }
};

ARDOVANCE_DIALOG_SUITE(MergerDialogsTest);

#include "merger_dialogs_test.moc"
