// A whole seeded game in the window with its real dialogs: one human, played
// only through commands, mouse clicks and keys on the dialogs, against two
// Smart computers. Every dialog that opens is answered the way a plain
// player would: the first playable chit, the first company offered, the most
// shares the dialog allows, OK everywhere else.
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "engine/consistency.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "ui/main_window.h"
#include "ui/menus.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

// Answers every modal dialog as it opens, from the event loop.
class PlainPlayer : public QObject {
 public:
  PlainPlayer() {
    m_timer.setInterval(2);
    connect(&m_timer, &QTimer::timeout, this, &PlainPlayer::answer);
    m_timer.start();
  }

  int chitsChosen = 0;
  int tradesAccepted = 0;
  int foundings = 0;
  int mergerReports = 0;
  int shareOptions = 0;
  QStringList messages;

 private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isActiveWindow() || modal == m_answered) return;
    m_answered = modal;  // once per dialog; a refused OK would show a message first
    if (auto* options = qobject_cast<OptionsDialog*>(modal)) {
      QTest::mouseClick(control<QAbstractButton>(options, 112), Qt::LeftButton);  // no blanks
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (auto* roster = qobject_cast<NewGameDialog*>(modal)) {
      QTest::mouseClick(control<QAbstractButton>(roster, 213), Qt::LeftButton);
      QTest::mouseClick(control<QAbstractButton>(roster, 223), Qt::LeftButton);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (auto* chooser = qobject_cast<ChitChooserDialog*>(modal)) {
      auto* first = control<QPushButton>(chooser, 102);
      if (first->isHidden()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      } else {
        ++chitsChosen;
        QTest::mouseClick(first, Qt::LeftButton);
      }
    } else if (auto* trade = qobject_cast<ShareTradeDialog*>(modal)) {
      // The first open company, the most the dialog offers, Enter.
      auto* list = control<QComboBox>(trade, 104);
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Home);
      if (list->currentIndex() < 0) QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Return);
      ++tradesAccepted;
    } else if (qobject_cast<ChooseCompanyDialog*>(modal) != nullptr) {
      ++foundings;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (qobject_cast<MergerStatisticsDialog*>(modal) != nullptr) {
      ++mergerReports;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (qobject_cast<ShareOptionDialog*>(modal) != nullptr) {
      ++shareOptions;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages << box->text();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
  }

  QTimer m_timer;
  QPointer<QWidget> m_answered;
};

}  // namespace

class PlayTest : public QObject {
  Q_OBJECT

 private slots:
  void seededGameAgainstTwoSmartComputers() {
    MainWindow window;  // with the real dialogs
    window.setComputerPace(ComputerPace::Instant);
    window.game().random.seed(20261215);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlainPlayer player;

    // New game, new options: no blank pieces; Player1 human, two Smart.
    window.runCommand(command::newNewOptions);
    const GameState& s = window.state();
    QVERIFY(!s.noGame);
    QCOMPARE(s.playerCount, 3);
    QVERIFY(!s.options.blanksOn);
    QVERIFY(!s.players[1].isComputer && s.players[2].isComputer && s.players[3].isComputer);

    // Polled between queued items, and only there, so after every turn.
    std::optional<std::string> fault;
    auto settled = [&] {
      if (!fault) fault = checkConsistency(s);
      return window.driver().idle() && !window.driver().busy() &&
             (s.noGame || (!s.current().isComputer && !s.placedThisTurn));
    };

    int humanTurns = 0;
    while (!s.noGame && humanTurns < 1000) {
      ++humanTurns;
      window.runCommand(command::placeChit);
      if (!s.placedThisTurn) window.runCommand(command::discardChit);
      window.runCommand(command::buySellShares);
      window.runCommand(command::endTurn);
      QVERIFY2(QTest::qWaitFor(settled, 60000), "the turn never came back to the human");
      QVERIFY2(!fault, fault ? fault->c_str() : "");
    }
    QVERIFY(s.noGame);
    QVERIFY(player.chitsChosen > 0);
    QVERIFY(player.tradesAccepted > 0);
    qInfo("%d human turns, %d chits placed, %d trades, %d foundings, %d mergers, %d options",
          humanTurns, player.chitsChosen, player.tradesAccepted, player.foundings,
          player.mergerReports, player.shareOptions);
  }
};

ARDOVANCE_DIALOG_SUITE(PlayTest);

#include "play_test.moc"
