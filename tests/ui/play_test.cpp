// A whole seeded game in the window with its real dialogs: one human against
// two Smart computers, played once with the mouse alone and once with the
// keyboard alone, to the Game Over dialog. The human places its first
// playable chit (or discards when it has none), buys what the trade dialog
// offers for the company it preselects, and ends its turn.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "engine/consistency.h"
#include "savegame/saved_game.h"
#include "ui/board_view.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/ribbon.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;

namespace {

QWidget* focus() { return QApplication::focusWidget(); }

// Tab (or an arrow key) until the control of this name has the focus; false
// when it is never reached.
bool moveFocusTo(const QWidget* dialog, const QString& name, Qt::Key key = Qt::Key_Tab) {
  const QWidget* target = control<QWidget>(dialog, name);
  for (int i = 0; i < 40 && focus() != target; ++i) QTest::keyClick(focus(), key);
  return focus() == target;
}

// Answers every modal dialog as it opens, from the event loop, with the
// mouse or with the keyboard only.
class PlainPlayer : public QObject {
 public:
  explicit PlainPlayer(bool mouse) : m_mouse(mouse) {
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
  QStringList gameOverNames;  // the Game Over dialog's six name lines
  QStringList faults;         // a control the keyboard could not reach
  QString savePath;           // typed into the next file dialog

 private:
  void ok(QWidget* dialog) {
    if (m_mouse) {
      QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    } else {
      QTest::keyClick(focus(), Qt::Key_Return);
    }
  }
  void reach(QWidget* dialog, const QString& name, Qt::Key key = Qt::Key_Tab) {
    if (!moveFocusTo(dialog, name, key)) faults << QStringLiteral("no focus on %1").arg(name);
  }
  // A kind of a roster line: clicked, or chosen with the arrow keys in its group.
  void chooseKind(QWidget* dialog, int line, const char* kind) {
    auto* button = control<QRadioButton>(dialog, named(kind, line));
    if (m_mouse) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    // Tab reaches a group at its checked button.
    QString checked = named("none", line);
    for (const char* each : {"none", "human", "dumb", "smart"}) {
      if (control<QRadioButton>(dialog, named(each, line))->isChecked())
        checked = named(each, line);
    }
    reach(dialog, checked);
    for (int i = 0; i < 4 && !button->isChecked(); ++i) QTest::keyClick(focus(), Qt::Key_Right);
  }

  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isActiveWindow() || focus() == nullptr || modal == m_answered) {
      return;
    }
    m_answered = modal;  // once per dialog; a refused OK would show a message first
    if (auto* options = qobject_cast<OptionsDialog*>(modal)) {
      // No blank pieces.
      auto* blanks = control<QCheckBox>(options, "blanksOn");
      if (m_mouse) {
        QTest::mouseClick(blanks, Qt::LeftButton);
      } else {
        reach(options, "blanksOn");
        QTest::keyClick(focus(), Qt::Key_Space);
      }
      ok(options);
    } else if (auto* roster = qobject_cast<NewGameDialog*>(modal)) {
      // Player1 human, then two Smart computers.
      chooseKind(roster, 2, "smart");
      chooseKind(roster, 3, "smart");
      ok(roster);
    } else if (auto* chooser = qobject_cast<ChitChooserDialog*>(modal)) {
      auto* first = control<QPushButton>(chooser, "chit1");
      if (first->isHidden()) {
        if (m_mouse) {
          QTest::mouseClick(control<QPushButton>(chooser, "cancelButton"), Qt::LeftButton);
        } else {
          QTest::keyClick(focus(), Qt::Key_Escape);
        }
      } else {
        ++chitsChosen;
        if (m_mouse) {
          QTest::mouseClick(first, Qt::LeftButton);
        } else {
          QTest::keyClick(focus(), Qt::Key_Tab);
          reach(chooser, "chit1", Qt::Key_Right);
          QTest::keyClick(focus(), Qt::Key_Space);
        }
      }
    } else if (auto* trade = qobject_cast<ShareTradeDialog*>(modal)) {
      ++tradesAccepted;
      ok(trade);
    } else if (auto* company = qobject_cast<ChooseCompanyDialog*>(modal)) {
      ++foundings;
      ok(company);
    } else if (auto* report = qobject_cast<MergerStatisticsDialog*>(modal)) {
      ++mergerReports;
      ok(report);
    } else if (auto* option = qobject_cast<ShareOptionDialog*>(modal)) {
      ++shareOptions;
      ok(option);
    } else if (auto* over = qobject_cast<GameOverDialog*>(modal)) {
      for (int i = 1; i <= maxPlayers; ++i)
        gameOverNames << control<QLabel>(over, named("name", i))->text();
      ok(over);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (name == nullptr || savePath.isEmpty()) {
        faults << QStringLiteral("no file name to type");
        QTest::keyClick(focus(), Qt::Key_Escape);
        return;
      }
      // Into the folder first, as a person would, then the name.
      const QFileInfo target(savePath);
      files->setDirectory(target.absolutePath());
      typeInto(name, target.fileName());
      QTest::keyClick(name, Qt::Key_Return);
      savePath.clear();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages << box->text();
      if (m_mouse && box->defaultButton() != nullptr) {
        QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
      } else {
        QTest::keyClick(focus(), Qt::Key_Return);
      }
    } else {
      faults << QStringLiteral("unexpected dialog %1").arg(modal->windowTitle());
      QTest::keyClick(focus(), Qt::Key_Escape);
    }
  }

  bool m_mouse;
  QTimer m_timer;
  QPointer<QWidget> m_answered;
};

// Opens a menu of the bar and chooses an item, by mouse or by its mnemonics.
void chooseMenuItem(MainWindow& window, const QString& menu, QAction* item, QChar mnemonic,
                    bool mouse) {
  QMenuBar* bar = window.menuBar();
  QAction* title = nullptr;
  for (QAction* action : bar->actions()) {
    if (action->text() == menu) title = action;
  }
  QVERIFY(title != nullptr);
  if (mouse) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
  } else {
    QTest::keyClick(&window, menu.at(menu.indexOf('&') + 1).toLatin1(), Qt::AltModifier);
  }
  QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(popup != nullptr);
  if (mouse) {
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
  } else {
    QTest::keyClick(popup, mnemonic.toLatin1());
  }
}

int firstPlayableSlot(const GameState& s) {
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    if (s.current().hand[slot].inHand) return slot;
  }
  return 0;
}

// As a person waits for the window before the next gesture: the dialogs a
// gesture opens are answered (from the event loop) and the session has done
// with it. A gesture made past an open dialog is refused, as it is to a
// person's hand.
void waitForWindow(MainWindow& window) {
  QVERIFY2(QTest::qWaitFor([&] { return window.idle(); }, 30000), "the window never settled");
}

// One human turn with the mouse: drag the chit, or discard from the ribbon;
// then Buy/Sell and End from the ribbon.
void mouseTurn(MainWindow& window, const std::function<void()>& beforeEnd) {
  const GameState& s = window.state();
  BoardView* board = window.board();
  Ribbon* ribbon = board->ribbon();
  if (s.chitsHidden) QTest::mouseClick(ribbon->button(Ribbon::HideView), Qt::LeftButton);
  waitForWindow(window);
  if (const int slot = firstPlayableSlot(s); slot != 0) {
    const Layout& layout = board->boardLayout();
    const Chit chit = s.current().hand[slot];
    const QPoint square = layout.squareRect(chit.column(), chit.row()).center();
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, layout.handChitRect(slot).center());
    QTest::mouseMove(board, square);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, square);
  } else {
    QTest::mouseClick(ribbon->button(Ribbon::Discard), Qt::LeftButton);
  }
  waitForWindow(window);
  QTest::mouseClick(ribbon->button(Ribbon::BuySell), Qt::LeftButton);
  waitForWindow(window);
  beforeEnd();
  QTest::mouseClick(ribbon->button(Ribbon::End), Qt::LeftButton);
}

// The same with the keyboard: Place A Chit (Alt+P) or Discard (Alt+D),
// Buy/Sell (Alt+B) and End Turn (Alt+E).
void keyboardTurn(MainWindow& window, const std::function<void()>& beforeEnd) {
  const GameState& s = window.state();
  auto press = [&](Qt::Key key) {
    // The offscreen platform has no window manager to give the window the
    // focus back once a dialog has closed.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, key, Qt::AltModifier);
    waitForWindow(window);
  };
  press(Qt::Key_P);
  if (!s.placedThisTurn) press(Qt::Key_D);
  press(Qt::Key_B);
  beforeEnd();
  press(Qt::Key_E);
}

}  // namespace

class PlayTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeGameAgainstTwoSmartComputers_data() {
    QTest::addColumn<bool>("mouse");
    QTest::newRow("mouse alone") << true;
    QTest::newRow("keyboard alone") << false;
  }

  void wholeGameAgainstTwoSmartComputers() {
    QFETCH(bool, mouse);
    MainWindow window;  // with the real dialogs
    window.setComputerPace(ComputerPace::Instant);
    window.onSession([](Game& game) { game.random.seed(20261215); });
    window.setClientSize(QSize(900, 700));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PlainPlayer player(mouse);

    // New game, new options: no blank pieces; Player1 human, two Smart.
    chooseMenuItem(window, QStringLiteral("&Game"), window.actions()->newNewOptions, 'N', mouse);
    const GameState& s = window.state();
    QVERIFY(QTest::qWaitFor([&] { return !s.noGame; }, 10000));
    QCOMPARE(s.playerCount, 3);
    QVERIFY(!s.options.blanksOn);
    QVERIFY(!s.players[1].isComputer && s.players[2].isComputer && s.players[3].isComputer);

    // Polled between queued items, and so after every turn; a game caught
    // in the middle of a rule (a merger's question open) is not one at rest.
    std::optional<std::string> fault;
    auto settled = [&] {
      if (!fault && !window.midRule()) fault = checkConsistency(s);
      return window.idle() && (s.noGame || (!s.current().isComputer && !s.placedThisTurn));
    };
    QVERIFY(QTest::qWaitFor(settled, 60000));

    QTemporaryDir dir;
    int humanTurns = 0;
    int saves = 0;
    while (!s.noGame && humanTurns < 1000) {
      ++humanTurns;
      // Now and then a save in the middle of the turn, which must load back
      // to the same game.
      auto save = [&] {
        if (humanTurns % 10 != 5) return;
        const QString path = dir.filePath(QStringLiteral("turn%1.ard").arg(humanTurns));
        player.savePath = path;
        QApplication::setActiveWindow(&window);
        chooseMenuItem(window, QStringLiteral("&Game"), window.actions()->saveGame, 'S', mouse);
        waitForWindow(window);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        QCOMPARE(text, savedGameText(s));
        NullHooks hooks;
        Game reloaded(hooks);
        QCOMPARE(loadGameFromText(reloaded, text), LoadResult::Loaded);
        QCOMPARE(savedGameText(reloaded.state), text);
        ++saves;
      };
      if (mouse) {
        mouseTurn(window, save);
      } else {
        keyboardTurn(window, save);
      }
      QVERIFY2(QTest::qWaitFor(settled, 60000), "the turn never came back to the human");
      QVERIFY2(!fault, fault ? fault->c_str() : "");
      QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("; ")));
    }
    QVERIFY(s.noGame);
    QVERIFY(player.chitsChosen > 0 || mouse);
    QVERIFY(player.tradesAccepted > 0);
    QVERIFY(saves > 0);
    // The Game Over dialog listed the players in player order.
    QStringList names;
    for (int i = 1; i <= maxPlayers; ++i) {
      names << (i <= s.playerCount ? QString::fromStdString(s.players[i].name) : QString());
    }
    QCOMPARE(player.gameOverNames.mid(0, s.playerCount), names.mid(0, s.playerCount));
    qInfo("%d human turns, %d chits chosen, %d trades, %d foundings, %d mergers, %d options",
          humanTurns, player.chitsChosen, player.tradesAccepted, player.foundings,
          player.mergerReports, player.shareOptions);
  }
};

ARDOVANCE_DIALOG_SUITE(PlayTest);

#include "play_test.moc"
