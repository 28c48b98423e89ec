// The information dialogs on a fixture game: three players, two companies on
// the board and a holding in a company that is not.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "info_tests.h"
#include "support/scenario.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/options_chosen_dialog.h"
#include "ui/dialogs/share_stats_dialog.h"
#include "ui/translations.h"

using namespace ardovance;
using ardovance::ui::AboutDialog;
using ardovance::ui::GameOverDialog;
using ardovance::ui::OptionsChosenDialog;
using ardovance::ui::ShareStatsDialog;
using ardovance::ui::Translations;

// Feeds hand-built data to four dialogs and compares the text of their controls, found by object
// name, with exact strings. The share statistics and keyboard tests start from fixtureGame; the
// options, game over and about tests build their own small inputs. Tests that click or press keys
// go through showActive first, because focus and keys depend on an active window. The macro
// registers GameOptions as a metatype so that a data table column can hold it and QFETCH can take
// it out again.
Q_DECLARE_METATYPE(ardovance::GameOptions)

namespace {

// Imperial (company 1) has three squares, price 42; Pyramid (company 5) two,
// price 20; American (company 3) is not on the board.
GameState fixtureGame() {
  GameState s;
  s.noGame = false;
  s.playerCount = 3;
  testing::layBoard(s, {"111", "55."});
  // Players are numbered from 1, so entry 0 is filler that keeps names[p] in step with players[p].
  const char* names[] = {"", "Alice", "Bob", "Carol"};
  for (int p = 1; p <= 3; ++p) s.players[p].name = names[p];
  s.players[1].cash = 2500;
  s.players[1].shares[1] = 10;
  s.players[1].shares[5] = 4;
  // Shares without a price: they must show in the share column yet add nothing to Alice's wealth.
  s.players[1].shares[3] = 7;
  s.players[2].cash = 45.5;
  s.players[2].shares[5] = 20;
  s.players[3].cash = 0;
  // Leftovers of an earlier, larger game must not show.
  s.players[4].name = "Dave";
  // Slot 4 lies beyond playerCount, so a dialog that walked all the slots instead of the count
  // would print these figures in row 4.
  s.players[4].cash = 999;
  s.players[4].shares[1] = 3;
  return s;
}

// A missing label gives a marker that holds its name, so the comparison that fails says which
// control was not found instead of crashing on a null pointer.
QString text(const QWidget& dialog, const QString& name) {
  auto* label = dialog.findChild<QLabel*>(name);
  if (!label) return QStringLiteral("<no control %1>").arg(name);
  return label->text();
}

// Player i's control of a column: "name" and 2 give "name2".
QString text(const QWidget& dialog, const char* column, int player) {
  return text(dialog, QLatin1String(column) + QString::number(player));
}

// Shows a dialog and waits until it has the keyboard.
void showActive(QDialog& dialog) {
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

// The game passed in is a temporary that is gone after the constructor's statement, so the dialog
// must not depend on it later.
void InfoDialogsTest::shareStatsShowsPlayersAndFirstCompany() {
  ShareStatsDialog dialog(fixtureGame());
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Share and Monetary Holdings, by Player"));

  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("companyList"));
  QVERIFY(list);
  const QStringList companies = {"Imperial Oil and Gas",     "Colored Cube Oil Co.",
                                 "American Natural Gas Co.", "Oil Arabia, Inc.",
                                 "Pyramid Oil Co.",          "SupraCo Fuel Resources",
                                 "Weem Oil Refining",        "Purple Oil Company, Int."};
  // The count is checked before the loop because item(i) returns null past the end of the list.
  QCOMPARE(list->count(), companies.size());
  for (int i = 0; i < companies.size(); ++i) QCOMPARE(list->item(i)->text(), companies[i]);
  QCOMPARE(list->currentRow(), 0);
  // Rows count from 0 and companies from 1, so row 0 stands for company 1.
  QCOMPARE(dialog.displayedCompany(), 1);

  struct Row {
    QString name, shares, value, cash, wealth;
  };
  // Wealth is cash plus every holding at its price, whatever company is selected: Alice has 2500 +
  // 10 x 42 + 4 x 20 = 3000, Bob 45.50 + 20 x 20 = 445.50. Amounts are padded on the left to seven
  // characters, and the comparison includes those spaces. A player with nothing shows zeros, while
  // a row without a player is blank.
  const Row rows[] = {
      {"Alice", "10", " 420.00", "2500.00", "3000.00"},
      {"Bob", "0", "   0.00", "  45.50", " 445.50"},
      {"Carol", "0", "   0.00", "   0.00", "   0.00"},
      {"", "", "", "", ""},
      {"", "", "", "", ""},
      {"", "", "", "", ""},
  };
  // All six rows are read, so the controls of the unused ones must exist too; a missing one would
  // give the marker, not an empty text.
  for (int i = 1; i <= 6; ++i) {
    const Row& row = rows[i - 1];
    QCOMPARE(text(dialog, "name", i), row.name);
    QCOMPARE(text(dialog, "shares", i), row.shares);
    QCOMPARE(text(dialog, "value", i), row.value);
    QCOMPARE(text(dialog, "cash", i), row.cash);
    QCOMPARE(text(dialog, "wealth", i), row.wealth);
  }
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
  QVERIFY(ok);
  QCOMPARE(ok->text(), QStringLiteral("OK"));
}

void InfoDialogsTest::shareStatsFollowsTheChosenCompany() {
  ShareStatsDialog dialog(fixtureGame());
  showActive(dialog);
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("companyList"));
  // The list holds the focus as soon as the dialog opens, without a click or Tab.
  QCOMPARE(QApplication::focusWidget(), list);

  // A click on Pyramid shows company 5 at its price.
  QListWidgetItem* pyramid = list->item(4);
  // The click goes to the viewport because an item view takes its mouse events there, and
  // visualItemRect is in viewport coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(pyramid).center());
  QCOMPARE(dialog.displayedCompany(), 5);
  QCOMPARE(text(dialog, "shares", 1), QStringLiteral("4"));
  QCOMPARE(text(dialog, "value", 1), QStringLiteral("  80.00"));
  QCOMPARE(text(dialog, "shares", 2), QStringLiteral("20"));
  QCOMPARE(text(dialog, "value", 2), QStringLiteral(" 400.00"));
  QCOMPARE(text(dialog, "shares", 3), QStringLiteral("0"));
  QCOMPARE(text(dialog, "value", 3), QStringLiteral("   0.00"));

  // The arrows move to American, which is not on the board: held, worth 0.00.
  QTest::keyClick(list, Qt::Key_Up);
  // Two presses go from row 4 by way of row 3 to row 2, which is company 3.
  QTest::keyClick(list, Qt::Key_Up);
  QCOMPARE(dialog.displayedCompany(), 3);
  QCOMPARE(text(dialog, "shares", 1), QStringLiteral("7"));
  QCOMPARE(text(dialog, "value", 1), QStringLiteral("   0.00"));
  QCOMPARE(text(dialog, "shares", 2), QStringLiteral("0"));
  QCOMPARE(text(dialog, "value", 2), QStringLiteral("   0.00"));
  // Cash, wealth and the blank rows stay as they were.
  QCOMPARE(text(dialog, "wealth", 1), QStringLiteral("3000.00"));
  // Choosing a company rewrites the share and value columns, and rows without a player must stay
  // empty rather than turn to 0.
  QCOMPARE(text(dialog, "shares", 4), QString());
  QCOMPARE(text(dialog, "value", 4), QString());
}

// The number in "which" selects the dialog in the test below: 0 share statistics, 1 options, 2
// game over. Enum values are stored as int because QFETCH needs exactly the type the column was
// declared with.
void InfoDialogsTest::informationDialogsCloseFromTheKeyboard_data() {
  QTest::addColumn<int>("which");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("result");
  const int enter = Qt::Key_Return;
  const int escape = Qt::Key_Escape;
  QTest::newRow("share stats, Enter") << 0 << enter << int(QDialog::Accepted);
  QTest::newRow("share stats, Escape") << 0 << escape << int(QDialog::Rejected);
  QTest::newRow("options chosen, Enter") << 1 << enter << int(QDialog::Accepted);
  QTest::newRow("options chosen, Escape") << 1 << escape << int(QDialog::Rejected);
  QTest::newRow("game over, Enter") << 2 << enter << int(QDialog::Accepted);
  QTest::newRow("game over, Escape") << 2 << escape << int(QDialog::Rejected);
}

void InfoDialogsTest::informationDialogsCloseFromTheKeyboard() {
  QFETCH(int, which);
  QFETCH(int, key);
  QFETCH(int, result);
  const GameState game = fixtureGame();
  std::unique_ptr<QDialog> dialog;
  // One of the three conditions holds for each row of the table; a new number there needs a branch
  // here, or the pointer stays null.
  if (which == 0) dialog = std::make_unique<ShareStatsDialog>(game);
  if (which == 1) dialog = std::make_unique<OptionsChosenDialog>(game.options);
  if (which == 2)
    dialog = std::make_unique<GameOverDialog>(std::vector<GameOverLine>{{"A", 1, "1.00"}});
  showActive(*dialog);
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  // Only the statistics list takes the focus; elsewhere the OK button does.
  QCOMPARE(focus->objectName(), QString::fromLatin1(which == 0 ? "companyList" : "okButton"));
  // The key is sent to the focused widget, not to the dialog, so for share statistics the list has
  // to let Enter and Escape through.
  QTest::keyClick(focus, Qt::Key(key));
  QVERIFY(!dialog->isVisible());
  // Closing hides the dialog without destroying it, since the unique_ptr still owns it, so the
  // result can be read afterwards.
  QCOMPARE(dialog->result(), result);
}

// The version line ends with the version, in English and in German.
void InfoDialogsTest::aboutNamesTheVersionAlone_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << QStringLiteral("en");
  QTest::newRow("German") << QStringLiteral("de");
}

void InfoDialogsTest::aboutNamesTheVersionAlone() {
  QFETCH(QString, language);
  Translations translations;
  translations.install(QLocale(language));
  const AboutDialog dialog(QStringLiteral("0.1"));
  // Removed before the checks, because a failed check returns from the function at once and would
  // skip it.
  translations.remove();
  const auto* version = dialog.findChild<QLabel*>(QStringLiteral("versionLabel"));
  QVERIFY(version);
  // One expected text serves both languages, and the exact match allows nothing after the number.
  QCOMPARE(version->text(), QStringLiteral("Version 0.1"));
}

void InfoDialogsTest::optionsChosenShowsEachOption_data() {
  QTest::addColumn<GameOptions>("options");
  // Chits, blanks, rows, dividends, columns, hiding, cash, share limit.
  QTest::addColumn<QStringList>("values");

  const GameOptions defaults;
  QTest::newRow("defaults") << defaults
                            << QStringList{"5", "YES", "12", "YES", "15", "NO", "2500", "1500"};
  GameOptions limitOff = defaults;
  // Switching the limit off does not change what is shown: the stored 1500 still appears. The next
  // case stores 0, and that gives NONE.
  limitOff.shareLimitOn = false;
  QTest::newRow("limit off, 1500 stored")
      << limitOff << QStringList{"5", "YES", "12", "YES", "15", "NO", "2500", "1500"};
  GameOptions noLimit = defaults;
  noLimit.shareLimitOn = false;
  noLimit.shareLimit = 0;
  QTest::newRow("no limit stored")
      << noLimit << QStringList{"5", "YES", "12", "YES", "15", "NO", "2500", "NONE"};
  GameOptions flipped;
  flipped.chitsPerHand = 14;
  flipped.columnCount = 26;
  flipped.rowCount = 20;
  // Cut to 16 bits, 70000 would come out as 4464.
  flipped.startingCash = 70000;  // more than 16 bits hold: shown in full
  flipped.shareLimit = 500;
  // These three flags are set against their defaults, so their answers become NO, NO and YES in
  // place of YES, YES and NO.
  flipped.blanksOn = false;
  flipped.payDividends = false;
  flipped.hideChitsOnPlay = true;
  QTest::newRow("every flag turned")
      << flipped << QStringList{"14", "NO", "20", "NO", "26", "YES", "70000", "500"};
}

void InfoDialogsTest::optionsChosenShowsEachOption() {
  QFETCH(GameOptions, options);
  QFETCH(QStringList, values);
  OptionsChosenDialog dialog(options);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Options Chosen"));
  // The names follow the order of the "values" column, entry for entry; a change of order has to
  // be made in both places.
  const char* const shown[] = {"chitsPerHand", "blanks",          "rows",         "payDividends",
                               "columns",      "hideChitsOnPlay", "startingCash", "shareLimit"};
  for (int i = 0; i < 8; ++i) QCOMPARE(text(dialog, QLatin1String(shown[i])), values[i]);

  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    // Value labels carry an object name and captions do not, which is how the two are told apart.
    if (label->objectName().isEmpty()) labels << label->text();
  }
  // Sorted so that the order in which the labels were created does not matter.
  labels.sort();
  // The extra parentheses keep the preprocessor from splitting the braced list into macro
  // arguments at its commas.
  QCOMPARE(labels, (QStringList{"Blanks:", "Columns:", "Hide Chits on Play:", "Number of Chits:",
                                "Pay Dividends:", "Rows:", "Share Limit:", "Starting Cash:"}));
}

// Ranks and wealth arrive ready made and are shown as given. Two players share rank 1, so the next
// is 3 and rank 2 is skipped; Alice still comes first.
void InfoDialogsTest::gameOverListsPlayersInPlayerOrder() {
  // Equal wealth shares a rank; the rows stay in player order.
  const std::vector<GameOverLine> lines = {
      {"Alice", 3, " 445.50"}, {"Bob", 1, "3000.00"}, {"Carol", 1, "3000.00"}};
  GameOverDialog dialog(lines);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Game Over"));
  const QStringList names = {"Alice", "Bob", "Carol", "", "", ""};
  const QStringList ranks = {"3", "1", "1", "", "", ""};
  const QStringList wealth = {" 445.50", "3000.00", "3000.00", "", "", ""};
  for (int i = 1; i <= 6; ++i) {
    QCOMPARE(text(dialog, "name", i), names[i - 1]);
    QCOMPARE(text(dialog, "rank", i), ranks[i - 1]);
    QCOMPARE(text(dialog, "wealth", i), wealth[i - 1]);
  }
  QStringList fixed;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->objectName().isEmpty()) fixed << label->text();
  }
  // Compared unsorted, so the order in which findChildren returns the labels counts as well as
  // their wording.
  QCOMPARE(fixed,
           (QStringList{"The game is over.  The end of game conditions have been met.",
                        "The Game End statistics are as follows:", "Name", "Rank", "Wealth"}));
}
