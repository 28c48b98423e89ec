// What arrives out of turn: a screen reader's action, a timer's tick and a
// queued call that try to place a chit, end the turn or trade while the
// window's real dialogs have a question open, and while the Expert searches
// its move. None of them may reach the rules then: the game stays as it was,
// and the only word any of them brings is the rules' own refusal, "Computer
// is Thinking!", while a computer is to move.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "computer/expert_player.h"
#include "scratch_settings.h"
#include "search_gate.h"
#include "ui/actions.h"
#include "ui/board_access.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// A window that asks with its own dialogs, as a player's does.
struct RealWindow {
  std::unique_ptr<MainWindow> window;

  explicit RealWindow(ComputerPace pace) {
    window = std::make_unique<MainWindow>(nullptr, Preferences::Storage::Memory);
    window->setComputerPace(pace);
    window->setClientSize(QSize(1000, 800));
    window->show();
    QApplication::setActiveWindow(window.get());
    window->settle();
  }
  ~RealWindow() {
    // A dialog a failing check left open must not outlive its window.
    for (int i = 0; i < 10 && QApplication::activeModalWidget() != nullptr; ++i) {
      QApplication::activeModalWidget()->close();
      QCoreApplication::processEvents();
    }
  }

  const GameState& state() const { return window->state(); }
  QAction* item(QAction* Actions::*command) const { return window->actions()->*command; }
  // The game as the rules hold it, once all that arrived has been run.
  std::string game() {
    window->settle();
    QCoreApplication::processEvents();
    return savedGameText(window->state());
  }
};

QWidget* modal() { return QApplication::activeModalWidget(); }

// Answers a dialog as a person does: Return on the control that has the focus.
void pressReturn(QWidget* dialog) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Return);
}

// Waits for the dialog a question opens, answering with Return every other
// dialog on the way, until one that `wanted` accepts is open.
QWidget* reach(const std::function<bool(QWidget*)>& wanted) {
  for (int step = 0; step < 8; ++step) {
    if (!QTest::qWaitFor([] { return modal() != nullptr && modal()->isVisible(); }, 10000)) {
      return nullptr;
    }
    QWidget* open = modal();
    if (wanted(open)) return open;
    pressReturn(open);
    (void)QTest::qWaitFor([open] { return modal() != open; }, 5000);
  }
  return nullptr;
}

template <class Dialog>
std::function<bool(QWidget*)> a() {
  return [](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; };
}

// A menu item pressed through its accessible, as Orca does. The menu need
// not be in the menu bar: a screen reader may still hold an item of the set
// the bar showed a moment ago.
void pressMenuItem(QAction* action) {
  for (QObject* holder : action->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(holder);
    if (menu == nullptr) continue;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(list != nullptr);
    QAccessibleInterface* entry = list->child(static_cast<int>(menu->actions().indexOf(action)));
    QVERIFY(entry != nullptr && entry->actionInterface() != nullptr);
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return;
  }
  QFAIL("the item is in no menu");
}

enum class Refusal : std::uint8_t { Always, Maybe, Never };

// What comes in, and what it tries: each is delivered straight (a screen
// reader's action, run at once) or from the event loop (a timer, a queued
// call), and tells when it has run.
struct Intruder {
  const char* name;
  std::function<void(RealWindow&, std::function<void()> ran)> deliver;
  // While a computer is to move: whether the rules' refusal comes up, or may
  // (the window disables what the rules refuse, and a disabled action does
  // nothing), or must not (a hand that is not shown has nothing to press).
  Refusal refusal;
};

void now(RealWindow& w, const std::function<void(RealWindow&)>& act,
         const std::function<void()>& ran) {
  act(w);
  ran();
}

const std::vector<Intruder>& intruders() {
  static const std::vector<Intruder> table = {
      {"a screen reader presses a hand chit",
       [](RealWindow& w, std::function<void()> ran) {
         now(
             w,
             [](RealWindow& w) {
               // The hand lists no chit while it is not shown.
               QAccessibleInterface* hand =
                   QAccessible::queryAccessibleInterface(w.window->board()->hand());
               QVERIFY(hand != nullptr);
               const int slot = std::max(placeableSlot(w.state()), 1);
               if (hand->childCount() < slot) return;
               QAccessibleInterface* chit = hand->child(slot - 1);
               QVERIFY(chit != nullptr && chit->actionInterface() != nullptr);
               chit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             },
             ran);
       },
       Refusal::Never},
      {"a screen reader presses End Turn in the menu",
       [](RealWindow& w, std::function<void()> ran) {
         now(
             w, [](RealWindow& w) { pressMenuItem(w.item(&Actions::endTurn)); }, ran);
       },
       Refusal::Maybe},
      {"a screen reader presses Buy/Sell Shares in the menu",
       [](RealWindow& w, std::function<void()> ran) {
         now(
             w, [](RealWindow& w) { pressMenuItem(w.item(&Actions::buySellShares)); }, ran);
       },
       Refusal::Maybe},
      {"a timer clicks the ribbon's End",
       [](RealWindow& w, std::function<void()> ran) {
         QTimer::singleShot(0, w.window.get(), [&w, ran] {
           w.window->board()->ribbon()->button(Ribbon::End)->click();
           ran();
         });
       },
       Refusal::Always},
      {"a timer triggers Place A Chit",
       [](RealWindow& w, std::function<void()> ran) {
         QTimer::singleShot(0, w.window.get(), [&w, ran] {
           w.item(&Actions::placeChit)->trigger();
           ran();
         });
       },
       Refusal::Maybe},
      {"a queued call triggers Buy/Sell Shares",
       [](RealWindow& w, std::function<void()> ran) {
         QMetaObject::invokeMethod(
             w.window.get(),
             [&w, ran] {
               w.item(&Actions::buySellShares)->trigger();
               ran();
             },
             Qt::QueuedConnection);
       },
       Refusal::Maybe},
      {"a queued call double clicks a hand chit",
       [](RealWindow& w, std::function<void()> ran) {
         QMetaObject::invokeMethod(
             w.window.get(),
             [&w, ran] {
               w.window->doubleClickAt(w.window->board()->boardLayout().handChitRect(1).center());
               ran();
             },
             Qt::QueuedConnection);
       },
       Refusal::Maybe},
      {"a queued call activates the square under the cursor",
       [](RealWindow& w, std::function<void()> ran) {
         QMetaObject::invokeMethod(
             w.window.get(),
             [&w, ran] {
               w.window->board()->grid()->activate();
               ran();
             },
             Qt::QueuedConnection);
       },
       Refusal::Maybe},
  };
  return table;
}

// Delivers the intruder and waits until it has run.
bool deliver(RealWindow& w, const Intruder& intruder) {
  auto ran = std::make_shared<bool>(false);
  intruder.deliver(w, [ran] { *ran = true; });
  return QTest::qWaitFor([ran] { return *ran; }, 5000);
}

// Ann to move against a Smart player, on a board laid out by `arrange`.
QString annToMove(const QTemporaryDir& dir,
                  const std::function<void(GameState&, int ann)>& arrange) {
  FixtureGame fixture({human("Ann"), smart("Cpu")}, GameOptions{}, 5);
  fixture.humanToMove();
  GameState& s = fixture.game.state;
  int ann = 1;
  while (s.players[ann].name != "Ann") ++ann;
  s.currentPlayer = ann;
  s.chitsHidden = false;
  if (arrange) arrange(s, ann);
  return fixture.save(dir, QStringLiteral("ann.ard"));
}

// One played square with no company beside an empty one, whose chit is in
// Ann's first hand slot: placing it founds a company.
void founding(GameState& s, int ann) {
  for (int row = 0; row < s.options.rowCount; ++row) {
    // Columns A..D of this row and the rows beside it still in the pool:
    // nothing else touches the two squares.
    bool free = true;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, s.options.rowCount - 1); ++r) {
      for (int c = 0; c < 4; ++c) free = free && s.pool.undrawn[c][r];
    }
    if (!free) continue;
    s.pool.undrawn[1][row] = false;
    s.pool.undrawn[2][row] = false;
    s.pool.poolCount -= 2;
    s.pool.squareStatus[1][row] = squarePlayed;
    s.board[1][row].company = unincorporated;
    Chit& chit = s.players[ann].hand[1];
    s.pool.undrawn[chit.column()][chit.row()] = true;
    ++s.pool.poolCount;
    chit = Chit{'C', static_cast<std::int16_t>(row + 1), true};
    return;
  }
}

// Two companies a square apart, both held by Ann, the square between in her
// first hand slot: placing it merges them.
void merging(GameState& s, int ann) {
  if (!layMerger(s, ann)) return;
  for (const int company : {mergerFirst, mergerSecond}) s.players[ann].shares[company] = 3;
}

// How a question is brought up from Ann's turn, and the dialog it opens.
struct Situation {
  const char* name;
  std::function<void(GameState&, int)> arrange;
  std::function<QWidget*(RealWindow&)> open;
  bool gameEnds = false;
};

void doubleClickChit(RealWindow& w, int slot) {
  QTest::mouseDClick(w.window->board(), Qt::LeftButton, Qt::NoModifier,
                     w.window->board()->boardLayout().handChitRect(slot).center());
}

const std::vector<Situation>& situations() {
  static const std::vector<Situation> table = {
      {"Choose Company", founding,
       [](RealWindow& w) {
         doubleClickChit(w, 1);
         return reach(a<ChooseCompanyDialog>());
       }},
      {"the share option", merging,
       [](RealWindow& w) {
         doubleClickChit(w, 1);
         return reach(a<ShareOptionDialog>());
       }},
      {"merger statistics", merging,
       [](RealWindow& w) {
         doubleClickChit(w, 1);
         return reach(a<MergerStatisticsDialog>());
       }},
      {"the trade", founding,
       [](RealWindow& w) -> QWidget* {
         doubleClickChit(w, 1);
         QWidget* company = reach(a<ChooseCompanyDialog>());
         if (company == nullptr) return nullptr;
         pressReturn(company);
         if (!QTest::qWaitFor([&] { return modal() == nullptr && w.state().placedThisTurn; },
                              10000)) {
           return nullptr;
         }
         w.window->settle();
         w.item(&Actions::buySellShares)->trigger();
         return reach(a<ShareTradeDialog>());
       }},
      {"the chit chooser", nullptr,
       [](RealWindow& w) {
         w.item(&Actions::placeChit)->trigger();
         return reach(a<ChitChooserDialog>());
       }},
      {"a message box", nullptr,
       [](RealWindow& w) {
         // Ending the turn before placing is refused in a box.
         QTest::keyClick(w.window.get(), Qt::Key_E, Qt::AltModifier);
         return reach([](QWidget* open) {
           const auto* box = qobject_cast<QMessageBox*>(open);
           return box != nullptr &&
                  box->text() == QStringLiteral("You must place or discard a piece");
         });
       }},
      {"game over", nullptr,
       [](RealWindow& w) {
         // The pool is empty, long enough that the game ends with this turn.
         w.window->onSession([](Game& game) {
           for (auto& column : game.state.pool.undrawn) column.fill(false);
           game.state.pool.poolCount = 0;
           game.state.turnsSincePoolEmpty = 1000;
         });
         const int slot = placeableSlot(w.state());
         doubleClickChit(w, slot);
         (void)QTest::qWaitFor([&] { return w.state().placedThisTurn || modal() != nullptr; },
                               10000);
         // A question the placement asks is answered on the way.
         while (modal() != nullptr && !w.state().placedThisTurn) {
           QWidget* open = modal();
           pressReturn(open);
           (void)QTest::qWaitFor([open] { return modal() != open; }, 5000);
         }
         w.window->settle();
         w.item(&Actions::endTurn)->trigger();
         return reach(a<GameOverDialog>());
       },
       true},
  };
  return table;
}

const std::vector<std::pair<const char*, ComputerPace>>& paces() {
  static const std::vector<std::pair<const char*, ComputerPace>> table = {
      {"Instant", ComputerPace::Instant}, {"0.25 s", ComputerPace::QuarterSecond}};
  return table;
}

}  // namespace

class OutOfTurnTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void whileAQuestionIsOpen_data();
  void whileAQuestionIsOpen();
  void whileTheExpertSearches_data();
  void whileTheExpertSearches();
};

void OutOfTurnTest::whileAQuestionIsOpen_data() {
  QTest::addColumn<int>("situation");
  QTest::addColumn<int>("intruder");
  QTest::addColumn<int>("pace");
  for (std::size_t s = 0; s < situations().size(); ++s) {
    for (std::size_t i = 0; i < intruders().size(); ++i) {
      for (std::size_t p = 0; p < paces().size(); ++p) {
        QTest::addRow("%s, %s, %s", situations()[s].name, intruders()[i].name, paces()[p].first)
            << static_cast<int>(s) << static_cast<int>(i) << static_cast<int>(p);
      }
    }
  }
}

namespace {

// Opens the situation's question and answers it, and every dialog that
// follows, with Return; `what`, when given, comes in while the question is
// open. `end` is the game once all is done.
void playThrough(const QString& path, const Situation& where, ComputerPace pace,
                 const Intruder* what, std::string& end) {
  // The company dialog's choice kept from an earlier window would change the answer.
  ChooseCompanyDialog::forgetKeptChoice();
  RealWindow w(pace);
  QVERIFY(w.window->openFile(path));
  w.window->settle();
  QCOMPARE(w.state().current().name, std::string("Ann"));

  QWidget* question = where.open(w);
  QVERIFY2(question != nullptr, "the question's dialog did not open");
  QCOMPARE(w.window->settle(), Session::Settled::Asking);
  if (what != nullptr) {
    const std::string before = w.game();
    QVERIFY(deliver(w, *what));
    QCOMPARE(w.game(), before);
    QCOMPARE(modal(), question);
    QTest::qWait(50);
    QCOMPARE(modal(), question);
  }

  pressReturn(question);
  QTRY_VERIFY_WITH_TIMEOUT(modal() != question, 10000);
  if (where.gameEnds) {
    QTRY_VERIFY_WITH_TIMEOUT(w.state().noGame, 10000);
  }
  for (int step = 0; step < 8; ++step) {
    w.window->settle();
    if (!QTest::qWaitFor([] { return modal() != nullptr; }, 200)) break;
    QWidget* next = modal();
    const auto* box = qobject_cast<QMessageBox*>(next);
    QVERIFY2(box == nullptr || box->text() != QStringLiteral("Computer is Thinking!"),
             "a refusal came up after the question");
    QVERIFY2(box == nullptr || box->text() != QStringLiteral("You must place or discard a piece"),
             "a refusal came up after the question");
    pressReturn(next);
    QTRY_VERIFY_WITH_TIMEOUT(modal() != next, 10000);
  }
  QCOMPARE(modal(), nullptr);
  end = w.game();
}

}  // namespace

// While the question waits for Ann, whatever comes in changes nothing and
// brings up nothing: the question's dialog stays the one open. Nor does it
// wait to run once she answers: the game ends as the same answers alone
// leave it.
void OutOfTurnTest::whileAQuestionIsOpen() {
  QFETCH(int, situation);
  QFETCH(int, intruder);
  QFETCH(int, pace);
  const Situation& where = situations()[static_cast<std::size_t>(situation)];
  const Intruder& what = intruders()[static_cast<std::size_t>(intruder)];
  const ComputerPace computers = paces()[static_cast<std::size_t>(pace)].second;
  QTemporaryDir dir;
  const QString path = annToMove(dir, where.arrange);
  QVERIFY(!path.isEmpty());

  std::string alone;
  playThrough(path, where, computers, nullptr, alone);
  if (QTest::currentTestFailed()) return;
  std::string intruded;
  playThrough(path, where, computers, &what, intruded);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(intruded, alone);
}

void OutOfTurnTest::whileTheExpertSearches_data() {
  QTest::addColumn<int>("intruder");
  QTest::addColumn<int>("pace");
  for (std::size_t i = 0; i < intruders().size(); ++i) {
    for (std::size_t p = 0; p < paces().size(); ++p) {
      QTest::addRow("%s, %s", intruders()[i].name, paces()[p].first)
          << static_cast<int>(i) << static_cast<int>(p);
    }
  }
}

// The Expert moves first and searches at a gate: a command that comes in
// meets "Computer is Thinking!" in a real box or nothing at all, and the
// game stays as it was until the search answers; then the Expert's turn is
// played and it is Ann's.
void OutOfTurnTest::whileTheExpertSearches() {
  QFETCH(int, intruder);
  QFETCH(int, pace);
  const Intruder& what = intruders()[static_cast<std::size_t>(intruder)];
  QTemporaryDir dir;
  FixtureGame fixture({expert("Exp"), human("Ann")}, GameOptions{}, 9);
  const QString path = fixture.save(dir, QStringLiteral("expert.ard"));
  auto gate = std::make_shared<SearchGate>();
  RealWindow w(paces()[static_cast<std::size_t>(pace)].second);
  // Opens the gate as the test ends, before the window waits for the search.
  struct Opener {
    std::shared_ptr<SearchGate> gate;
    ~Opener() { gate->release(); }
  } opener{gate};
  w.window->setExpertSearch(gatedSearch(gate));
  QVERIFY(w.window->openFile(path));
  QTRY_COMPARE_WITH_TIMEOUT(gate->started.load(), 1, 10000);
  QVERIFY(w.window->expertSearching());
  QCOMPARE(w.state().current().name, std::string("Exp"));
  const std::string before = w.game();
  QCOMPARE(w.state().turnsPlayed, 0);

  QVERIFY(deliver(w, what));
  const bool boxShown =
      QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(modal()) != nullptr; },
                      what.refusal == Refusal::Always ? 10000 : 500);
  if (what.refusal == Refusal::Always) QVERIFY2(boxShown, "the rules' refusal did not come up");
  if (what.refusal == Refusal::Never) QVERIFY2(!boxShown, "a box came up");
  if (boxShown) {
    auto* box = qobject_cast<QMessageBox*>(modal());
    QCOMPARE(box->text(), QStringLiteral("Computer is Thinking!"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Illegal Command"));
    pressReturn(box);
    QTRY_VERIFY_WITH_TIMEOUT(modal() == nullptr, 10000);
  }
  QCOMPARE(modal(), nullptr);
  QVERIFY(w.window->expertSearching());
  QCOMPARE(w.game(), before);

  gate->release();
  QTRY_VERIFY_WITH_TIMEOUT(!w.state().noGame && w.state().current().name == "Ann", 30000);
  QCOMPARE(modal(), nullptr);
  QVERIFY(w.state().turnsPlayed >= 1);
  QVERIFY(!w.state().placedThisTurn);
}

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::OutOfTurnTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "out_of_turn_test.moc"
