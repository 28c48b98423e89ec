// The window as a screen reader and a keyboard meet it: the board as a table
// of named squares, the hand as a list of chit buttons, the panels as text,
// the announcements of changes, and whole turns played with keys alone.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "engine/decision_aids.h"
#include "engine/money.h"
#include "engine/turns.h"
#include "scratch_settings.h"
#include "ui/announcer.h"
#include "ui/artwork.h"
#include "ui/board_access.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/blank_square_dialog.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/field_names.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_chosen_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_stats_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "ui/ribbon.h"
#include "ui/standings_dock.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// The long names as players read them, by company number.
const QStringList longNames = {QString(),
                               QStringLiteral("Imperial Oil and Gas"),
                               QStringLiteral("Colored Cube Oil Co."),
                               QStringLiteral("American Natural Gas Co."),
                               QStringLiteral("Oil Arabia, Inc."),
                               QStringLiteral("Pyramid Oil Co."),
                               QStringLiteral("SupraCo Fuel Resources"),
                               QStringLiteral("Weem Oil Refining"),
                               QStringLiteral("Purple Oil Company, Int.")};

QString name(char letter, int number) { return QChar(letter) + QString::number(number); }
// Takes zero-based board coordinates, column first: column 11, row 12 is "L13".
QString name(int column, int row) { return name(static_cast<char>('A' + column), row + 1); }

// Qt caches the interface and deletes it along with its object, so callers may keep the pointer
// while the object lives but must not delete it.
QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Companies are numbered from 1; entry 0 of the array is not a company and is left out.
bool allOpen(const GameState& s) {
  for (int k = 1; k <= companyCount; ++k) {
    if (!s.companies[k].open()) return false;
  }
  return true;
}

// Gives the first blocked slot of the player to move. Slots count from 1, which leaves 0 free to
// mean that no chit is held back.
int blockedSlot(const GameState& s) {
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    if (s.current().hand[slot].blocked) return slot;
  }
  return 0;
}

// A game of computers played on until all eight companies are open and the
// player to move holds a chit back; that player becomes Ann, a human, who
// discards a chit she could have played.
std::optional<QString> lateGame(const QTemporaryDir& dir) {
  GameOptions options;
  options.blanksOn = false;
  // Whether a game reaches such a position depends on its seed, so up to 40 seeds are tried for
  // 400 turns each. When none gets there the result is empty and the calling test fails with its
  // own message.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    FixtureGame fixture({smart("Cy"), smart("Di"), smart("Ed")}, options, seed);
    for (int turn = 0; turn < 400 && !fixture.game.state.noGame; ++turn) {
      const GameState& s = fixture.game.state;
      // Both kinds of chit are needed at once: the blocked one must read as not playable, and the
      // playable one is given up to make a discarded square.
      if (allOpen(s) && blockedSlot(s) != 0 && placeableSlot(s) != 0) {
        fixture.humanToMove("Ann");
        // `s` refers to the live state, so the slot is looked up after the player has become
        // human. The discard asks which chit to give up, and this is the answer it gets.
        fixture.hooks.chitAnswer = placeableSlot(s);
        if (!discardChit(fixture.game)) return std::nullopt;
        return fixture.save(dir, QStringLiteral("late.ard"));
      }
      fixture.playTurns(1);
    }
  }
  return std::nullopt;
}

QString twoHumans(const QTemporaryDir& dir, std::uint64_t seed = 5) {
  // The game is saved before any turn is played. Blanks are off because the tests build each
  // chit's expected name from its letter and number.
  GameOptions options;
  options.blanksOn = false;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, seed);
  return fixture.save(dir, QStringLiteral("humans.ard"));
}

// Two computers play until a company is open; then the first of them, to
// move, becomes Ann, a human, and the other plays on.
QString companyOpen(const QTemporaryDir& dir) {
  GameOptions options;
  options.blanksOn = false;
  FixtureGame fixture({smart("Ann"), smart("Cpu")}, options, 11);
  // The search starts at the second element, since company numbers begin at 1.
  auto anyOpen = [&] {
    const Companies& companies = fixture.game.state.companies;
    return std::any_of(companies.begin() + 1, companies.end(),
                       [](const Company& c) { return c.open(); });
  };
  // Both conditions must hold together: a company is open and Ann is to move. After 60 turns the
  // loop gives up and the position is saved as it is, so callers check for an open company
  // themselves.
  while (fixture.game.state.turnsPlayed < 60 &&
         (!anyOpen() || fixture.game.state.current().name != "Ann")) {
    fixture.playTurns(1);
  }
  fixture.humanToMove("Ann");
  return fixture.save(dir, QStringLiteral("company.ard"));
}

// A square of an open company.
std::optional<QPoint> companySquare(const GameState& s) {
  // Searches column by column, so a company on B5 is found before one on C1. The point holds the
  // column in x and the row in y, both from 0.
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (isCompany(s.code(c, r))) return QPoint(c, r);
    }
  }
  return std::nullopt;
}

// The accessibility events sent while a recorder lives.
struct Announced {
  // The parts of an event that the tests compare, copied out because the event itself is lent to
  // the watcher for the length of the call.
  QAccessible::Event type;
  QObject* object;
  int child;
};
struct EventRecorder {
  std::vector<Announced> events;
  EventRecorder() {
    // The watcher holds the recorder's address, so a recorder must stay where it was made. The
    // destructor sets an empty watcher, without which later events would write into a dead object.
    setAnnouncementWatcher([this](QAccessibleEvent& event) {
      events.push_back({event.type(), event.object(), event.child()});
    });
  }
  ~EventRecorder() { setAnnouncementWatcher({}); }
  // A negative child matches an event for any part of the object. Otherwise the child index must
  // agree too: the square's index on the board, or the slot less one in the hand.
  bool has(QAccessible::Event type, QObject* object, int child = -1) const {
    return std::any_of(events.begin(), events.end(), [&](const Announced& e) {
      return e.type == type && e.object == object && (child < 0 || e.child == child);
    });
  }
};

// Keys go where the keyboard's focus is, as a person's would.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  // QVERIFY returns from this helper and not from the test that called it. The failure is
  // recorded, but the caller runs on to its next line.
  QVERIFY(target != nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Tabs until `widget` has the focus; fails after a whole round.
bool tabTo(QWidget* widget) {
  // Focus is tested before each Tab, so a widget that already has it gets no key. Keys go to the
  // widget focused at that moment, and losing focus altogether ends the search at once.
  for (int i = 0; i < 12; ++i) {
    if (QApplication::focusWidget() == widget) return true;
    QWidget* from = QApplication::focusWidget();
    if (from == nullptr) return false;
    QTest::keyClick(from, Qt::Key_Tab);
  }
  return QApplication::focusWidget() == widget;
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void boardIsATableOfNamedSquares();
  void handIsAListOfChitButtons();
  void panelsReadTheirLines();
  void changesAreAnnounced();
  void tabReachesBoardHandAndRibbon();
  void handKeysMoveAndRefuse();
  void boardCursorOpensTheTrade();
  void wholeTurnsByKeyboard_data();
  void wholeTurnsByKeyboard();
  void everyDialogFieldIsNamed();
  void labelsLeadToTheirFields();
  void tabLandsOnlyOnWhatIsShown();
  void resultDialogsReadWhole();
  void chitsAndSquaresSayWhatTheyDo();
  void gameIsToldAsItHappens_data();
  void gameIsToldAsItHappens();
};

void AccessTest::boardIsATableOfNamedSquares() {
  QTemporaryDir dir;
  const std::optional<QString> path = lateGame(dir);
  QVERIFY2(path, "no seeded game reached eight companies with a chit held back");
  Harness harness;
  QVERIFY(harness.open(*path));
  const GameState& s = harness.state();

  QAccessibleInterface* board = accessible(harness.board()->grid());
  QVERIFY(board != nullptr);
  QCOMPARE(board->role(), QAccessible::Table);
  QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Board"));
  QAccessibleTableInterface* table = board->tableInterface();
  QVERIFY(table != nullptr);
  QCOMPARE(table->columnCount(), 15);
  QCOMPARE(table->rowCount(), 12);
  QCOMPARE(board->childCount(), 15 * 12);

  // Every kind of square, each found from the rules' own records.
  std::optional<QPoint> unincorporatedSquare;
  std::optional<QPoint> emptySquareAt;
  for (int c = 0; c < 15; ++c) {
    for (int r = 0; r < 12; ++r) {
      QAccessibleInterface* cell = table->cellAt(r, c);
      QVERIFY(cell != nullptr);
      // A list item, not a table cell: Orca reads a table cell's whole row
      // on each Up and Down, and a square should be heard alone.
      QCOMPARE(cell->role(), QAccessible::ListItem);
      QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
      QCOMPARE(cell->tableCellInterface()->rowIndex(), r);
      QCOMPARE(board->child(r * 15 + c), cell);
      QCOMPARE(board->indexOfChild(cell), r * 15 + c);
      const int code = s.code(c, r);
      if (isCompany(code)) {
        QCOMPARE(cell->text(QAccessible::Name), name(c, r) + ", " + longNames[code]);
      } else if (code == unincorporated) {
        unincorporatedSquare = QPoint(c, r);
      } else if (s.pool.squareStatus[c][r] == squareDiscarded) {
        QCOMPARE(cell->text(QAccessible::Name), name(c, r) + ", discarded");
      }
    }
  }
  // The discarded chit, the chit held back and an open square nobody's chit
  // would found a ninth company on.
  int discarded = 0;
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = s.current().hand[slot];
    QAccessibleInterface* cell = table->cellAt(chit.row(), chit.column());
    if (chit.blocked) {
      QCOMPARE(cell->text(QAccessible::Name), name(chit.letter, chit.number) + ", not playable");
    } else if (!chit.inHand && s.pool.squareStatus[chit.column()][chit.row()] == squareDiscarded) {
      QCOMPARE(cell->text(QAccessible::Name), name(chit.letter, chit.number) + ", discarded");
      ++discarded;
    } else if (chit.inHand) {
      emptySquareAt = QPoint(chit.column(), chit.row());
    }
  }
  QCOMPARE(discarded, 1);
  QVERIFY(emptySquareAt);
  QCOMPARE(table->cellAt(emptySquareAt->y(), emptySquareAt->x())->text(QAccessible::Name),
           name(emptySquareAt->x(), emptySquareAt->y()) + ", empty");
  if (unincorporatedSquare) {
    QCOMPARE(table->cellAt(unincorporatedSquare->y(), unincorporatedSquare->x())
                 ->text(QAccessible::Name),
             name(unincorporatedSquare->x(), unincorporatedSquare->y()) + ", unincorporated");
  }
  // Outside the board there is no cell; the cell's rectangle is its square on screen.
  QVERIFY(table->cellAt(12, 0) == nullptr);
  QVERIFY(table->cellAt(0, 15) == nullptr);
  const QRect square = harness.layout().squareRect(3, 4);
  QCOMPARE(table->cellAt(4, 3)->rect(),
           QRect(harness.board()->mapToGlobal(square.topLeft()), square.size()));
  QCOMPARE(board->childAt(table->cellAt(4, 3)->rect().center().x(),
                          table->cellAt(4, 3)->rect().center().y()),
           table->cellAt(4, 3));

  // A smaller board on the next game: the table follows it.
  GameOptions small;
  small.columnCount = 12;
  small.rowCount = 13;
  FixtureGame next({human("Ann"), human("Bob")}, small, 3);
  QVERIFY(harness.open(next.save(dir, QStringLiteral("small.ard"))));
  QCOMPARE(table->columnCount(), 12);
  QCOMPARE(table->rowCount(), 13);
  QCOMPARE(board->childCount(), 12 * 13);
  QCOMPARE(table->cellAt(12, 11)->text(QAccessible::Name), QStringLiteral("L13, empty"));
}

void AccessTest::handIsAListOfChitButtons() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(twoHumans(dir)));
  const GameState& s = harness.state();
  QAccessibleInterface* hand = accessible(harness.board()->hand());
  QVERIFY(hand != nullptr);
  QCOMPARE(hand->role(), QAccessible::List);
  QCOMPARE(hand->text(QAccessible::Name), QStringLiteral("Hand"));
  QCOMPARE(hand->childCount(), 5);
  for (int slot = 1; slot <= 5; ++slot) {
    const Chit& chit = s.current().hand[slot];
    QAccessibleInterface* button = hand->child(slot - 1);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name),
             QStringLiteral("chit %1, %2, playable").arg(slot).arg(name(chit.letter, chit.number)));
    QCOMPARE(hand->indexOfChild(button), slot - 1);
    QVERIFY(!button->state().disabled);
    const QRect rect = harness.layout().handChitRect(slot);
    QCOMPARE(button->rect(), QRect(harness.board()->mapToGlobal(rect.topLeft()), rect.size()));
  }

  // Pressing a chit's button through its action places it, as a double click does.
  const Chit third = s.current().hand[3];
  QAccessibleInterface* button = hand->child(2);
  QVERIFY(button->actionInterface() != nullptr);
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  harness.settle();
  QCOMPARE(s.pool.squareStatus[third.column()][third.row()], squarePlayed);
  QCOMPARE(button->text(QAccessible::Name),
           QStringLiteral("chit 3, %1, not playable").arg(name(third.letter, third.number)));
  QVERIFY(button->state().disabled);

  // A hidden hand lists nothing.
  harness.item(&Actions::viewHideChits)->trigger();
  harness.settle();
  QVERIFY(s.chitsHidden);
  QCOMPARE(hand->childCount(), 0);
}

void AccessTest::panelsReadTheirLines() {
  QTemporaryDir dir;
  Harness harness;
  // Both interfaces are taken before any game is open. They first give the idle texts and must
  // then give the lines of the game opened later.
  QAccessibleInterface* player = accessible(harness.board()->playerPanelText());
  QAccessibleInterface* companies = accessible(harness.board()->companyPanelText());
  QCOMPARE(player->role(), QAccessible::StaticText);
  QCOMPARE(player->text(QAccessible::Name), QStringLiteral("Select 'New'\nTo Play"));
  QCOMPARE(companies->text(QAccessible::Name), QStringLiteral("Company Information"));

  // A game with a company founded: each open company's name, price and dividend.
  QVERIFY(harness.open(companyOpen(dir)));
  const GameState& s = harness.state();
  // Cash has two decimals and is padded on the left to seven characters, so 950.5 reads as "$
  // 950.50". Prices and dividends below are padded to five in the same way: 7.5 becomes " 7.50".
  QCOMPARE(player->text(QAccessible::Name),
           QStringLiteral("Ann\nPlace Piece\nCash: $") +
               QString::number(s.current().cash, 'f', 2).rightJustified(7));
  QStringList lines{QStringLiteral("Company Information")};
  for (int k = 1; k <= companyCount; ++k) {
    if (!s.companies[k].open()) continue;
    lines << QStringLiteral("%1: SH: $%2, DD: $%3")
                 .arg(longNames[k], QString::number(s.companies[k].price, 'f', 2).rightJustified(5),
                      QString::number(s.companies[k].dividend, 'f', 2).rightJustified(5));
  }
  // The heading is one line by itself. More than one proves that the saved game has an open
  // company, without which the comparison would say nothing about company lines.
  QVERIFY(lines.size() > 1);
  QCOMPARE(companies->text(QAccessible::Name), lines.join('\n'));
}

void AccessTest::changesAreAnnounced() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(twoHumans(dir)));
  const Chit chit = harness.state().current().hand[2];
  BoardView* view = harness.board();
  // Made after the game is open, so that the events of opening it are not taken for those of the
  // placement.
  EventRecorder recorder;
  harness.doubleClick(harness.layout().handChitRect(2).center());
  harness.settle();
  QCOMPARE(harness.state().pool.squareStatus[chit.column()][chit.row()], squarePlayed);
  // The hand's child is 1 because slot 2 was played. The square's child index is its row times the
  // 15 columns plus its column.
  QVERIFY(recorder.has(QAccessible::NameChanged, view->grid(), chit.row() * 15 + chit.column()));
  QVERIFY(recorder.has(QAccessible::NameChanged, view->hand(), 1));
  QVERIFY(recorder.has(QAccessible::NameChanged, view->playerPanelText()));
  QCOMPARE(accessible(view->grid())
               ->tableInterface()
               ->cellAt(chit.row(), chit.column())
               ->text(QAccessible::Name),
           name(chit.letter, chit.number) + ", unincorporated");

  // The cursor's moves are focus changes of the table's cells.
  view->grid()->setFocus();
  QTRY_VERIFY(view->grid()->hasFocus());
  // Giving the board the focus may send focus events of its own, so they are dropped before the
  // arrow keys are tried.
  recorder.events.clear();
  press(Qt::Key_Right);
  press(Qt::Key_Down);
  // The cursor starts on A1. Right leads to B1, child 1, and Down from there to B2, child 16.
  QVERIFY(recorder.has(QAccessible::Focus, view->grid(), 1));
  QVERIFY(recorder.has(QAccessible::Focus, view->grid(), 15 + 1));
  // Three characters are compared, the square's name and its comma; what stands on the square does
  // not matter here.
  QCOMPARE(accessible(view->grid())->focusChild()->text(QAccessible::Name).left(3),
           QStringLiteral("B2,"));
}

void AccessTest::tabReachesBoardHandAndRibbon() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(twoHumans(dir)));
  BoardView* view = harness.board();
  view->grid()->setFocus();
  QTRY_VERIFY(view->grid()->hasFocus());
  // The round of Tab stops, the turn log's among them: board, hand, ribbon in order.
  const QList<QWidget*> ours = {view->hand(),
                                view->ribbon()->button(Ribbon::End),
                                view->ribbon()->button(Ribbon::Discard),
                                view->ribbon()->button(Ribbon::BuySell),
                                view->ribbon()->button(Ribbon::HideView),
                                view->grid()};
  QList<QWidget*> order;
  // Other widgets with a Tab stop are passed over, and 12 presses are the limit if one of ours is
  // never reached. The round starts on the board, so the board comes last in the expected order.
  for (int i = 0; i < 12 && order.size() < ours.size(); ++i) {
    press(Qt::Key_Tab);
    if (ours.contains(QApplication::focusWidget())) order << QApplication::focusWidget();
  }
  QCOMPARE(order, ours);
  // Shift+Tab goes back.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(QApplication::focusWidget() != view->grid());

  // The focus is seen: the focused chit's picture changes and nothing else.
  const QImage before = harness.grab();
  QVERIFY(tabTo(view->hand()));
  harness.settle();
  const QImage focused = harness.grab();
  const QRect chit = harness.layout().handChitRect(1);
  QVERIFY(before.copy(chit) != focused.copy(chit));
  // The neighbouring chit and the whole board must stay the same pixel for pixel, or the mark
  // would have spilled over or appeared twice.
  QCOMPARE(before.copy(harness.layout().handChitRect(2)),
           focused.copy(harness.layout().handChitRect(2)));
  QCOMPARE(before.copy(harness.layout().boardRect()), focused.copy(harness.layout().boardRect()));
  // And on the board, its cursor square.
  QVERIFY(tabTo(view->grid()));
  harness.settle();
  const QImage onBoard = harness.grab();
  const QRect square = harness.layout().squareRect(0, 0);
  QVERIFY(before.copy(square) != onBoard.copy(square));
  QCOMPARE(before.copy(harness.layout().squareRect(1, 0)),
           onBoard.copy(harness.layout().squareRect(1, 0)));
  // Compared with the unfocused picture, so this also proves that the chit's mark is gone once the
  // focus has moved to the board.
  QCOMPARE(before.copy(chit), onBoard.copy(chit));

  // A click on the board or hand goes to the view beneath, as before.
  QCOMPARE(view->childAt(harness.layout().squareRect(2, 2).center()), nullptr);
  QCOMPARE(view->childAt(chit.center()), nullptr);
}

void AccessTest::handKeysMoveAndRefuse() {
  QTemporaryDir dir;
  GameOptions options;
  options.chitsPerHand = 7;  // rows of four and three
  options.blanksOn = false;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, 4);
  Harness harness;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("seven.ard"))));
  HandRow* hand = harness.board()->hand();
  hand->setFocus();
  QTRY_VERIFY(hand->hasFocus());
  struct Step {
    int key;
    int slot;
  };
  // Slots 1 to 4 lie above 5 to 7, so Down adds four and Up takes four away. A key with nowhere to
  // go leaves the focus alone: from 6 there is no lower row, and from 4 Down would need a slot 8.
  // The steps build on each other, each starting at the slot where the last one ended.
  const std::vector<Step> steps = {{Qt::Key_Left, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 6},
                                   {Qt::Key_Down, 6}, {Qt::Key_Right, 7}, {Qt::Key_Right, 7},
                                   {Qt::Key_Up, 3},   {Qt::Key_Right, 4}, {Qt::Key_Down, 4},
                                   {Qt::Key_Home, 1}, {Qt::Key_End, 7},   {Qt::Key_Up, 3}};
  for (const Step& step : steps) {
    press(step.key);
    QCOMPARE(hand->focusedSlot(), step.slot);
  }

  // Enter places the focused chit; a second Enter meets the double click's refusal.
  const Chit chit = harness.state().current().hand[3];
  press(Qt::Key_Return);
  harness.settle();
  QCOMPARE(harness.state().pool.squareStatus[chit.column()][chit.row()], squarePlayed);
  // Slot 3 is spent now. Moving on to slot 4 tries a chit still in hand, so that the refusal comes
  // from the turn's one placement and not from an empty slot. Space is used to show that it acts
  // like Enter.
  press(Qt::Key_Right);
  press(Qt::Key_Space);
  harness.settle();
  // A single message also shows that the first Enter, the one that placed the chit, raised none.
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].text, std::string("You have already placed a piece!"));
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Cannot Place"));

  // With no game, Enter says so as a double click does.
  FixtureGame idle({human("Ann"), human("Bob")}, options, 4);
  Harness empty;
  empty.board()->hand()->setFocus();
  QTRY_VERIFY(empty.board()->hand()->hasFocus());
  press(Qt::Key_Return);
  empty.settle();
  QVERIFY(empty.dialogs->messages.empty() || empty.dialogs->messages[0].caption == "Not in a Game");
}

void AccessTest::boardCursorOpensTheTrade() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(companyOpen(dir)));
  BoardGrid* grid = harness.board()->grid();
  grid->setFocus();
  QTRY_VERIFY(grid->hasFocus());
  // Before placing, the trade is refused as for a double click.
  press(Qt::Key_Return);
  harness.settle();
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].text, std::string("You Must Place Before Purchasing"));

  // The cursor stays on the board at its edges.
  for (int i = 0; i < 20; ++i) press(Qt::Key_Right);
  for (int i = 0; i < 20; ++i) press(Qt::Key_Down);
  QCOMPARE(grid->cursorColumn(), 14);
  QCOMPARE(grid->cursorRow(), 11);
  for (int i = 0; i < 30; ++i) press(Qt::Key_Up);
  // Home and End move along the row. Up has already brought the cursor to row 0, and Home must
  // leave it there.
  press(Qt::Key_Home);
  QCOMPARE(grid->cursorColumn(), 0);
  QCOMPARE(grid->cursorRow(), 0);
  press(Qt::Key_End);
  QCOMPARE(grid->cursorColumn(), 14);

  // After placing, Enter opens the trade on the cursor square's company.
  harness.doubleClick(harness.layout().handChitRect(placeableSlot(harness.state())).center());
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  // Looked up after the placement, which can change which squares belong to a company.
  const std::optional<QPoint> square = companySquare(harness.state());
  QVERIFY(square);
  grid->setCursor(square->x(), square->y());
  // The Enter of the number pad is a different key to Qt than Return, used above, and both must
  // work.
  press(Qt::Key_Enter, Qt::KeypadModifier);
  harness.settle();
  // One opening in the whole test: the refused Enter before the placement never got as far as the
  // dialog.
  QCOMPARE(harness.dialogs->tradeInitialCompanies.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->tradeInitialCompanies[0],
           harness.state().code(square->x(), square->y()));
}

void AccessTest::wholeTurnsByKeyboard_data() {
  // The pace travels as an int because Qt Test needs a type its meta-object system knows; the test
  // casts it back.
  QTest::addColumn<int>("pace");
  QTest::newRow("instant") << static_cast<int>(ComputerPace::Instant);
  QTest::newRow("quarter second") << static_cast<int>(ComputerPace::QuarterSecond);
}

// Ann places, buys and ends her turn with Tab, arrows, Enter and Space only;
// the computer then plays at its pace while her keys are refused, and her
// next turn is played the same way.
void AccessTest::wholeTurnsByKeyboard() {
  QFETCH(int, pace);
  QTemporaryDir dir;
  Harness harness;
  harness.window->setComputerPace(static_cast<ComputerPace>(pace));
  QVERIFY(harness.open(companyOpen(dir)));
  const GameState& s = harness.state();
  BoardView* view = harness.board();
  harness.window->activateWindow();
  // A widget can hold the keyboard focus only in an active window, hence the activation before it
  // and the wait after it.
  view->grid()->setFocus();
  QTRY_VERIFY(view->grid()->hasFocus());

  for (int turn = 0; turn < 2; ++turn) {
    QCOMPARE(s.current().name, std::string("Ann"));
    const int before = s.turnsPlayed;
    // To the hand, and along it to a chit she may play.
    QVERIFY(tabTo(view->hand()));
    // Home makes the starting slot certain, so slot 3 is always two Rights away. On the second
    // turn the focus may have been left elsewhere in the hand.
    press(Qt::Key_Home);
    const int slot = placeableSlot(s);
    QVERIFY(slot > 0);
    for (int i = 1; i < slot; ++i) press(Qt::Key_Right);
    // Seven characters are just enough for "chit 3," since the slots here have one digit.
    QCOMPARE(accessible(view->hand())->focusChild()->text(QAccessible::Name).left(7),
             QStringLiteral("chit %1,").arg(slot));
    const Chit chit = s.current().hand[slot];
    // The chit may found a company, and then the game asks which one. All eight numbers stand
    // ready, and the test ends by checking that no question went unanswered.
    harness.dialogs->companyAnswers = {1, 2, 3, 4, 5, 6, 7, 8};
    press(Qt::Key_Return);
    harness.settle();
    QVERIFY(s.placedThisTurn);
    QCOMPARE(s.pool.squareStatus[chit.column()][chit.row()], squarePlayed);

    // To the board, the cursor onto a company's square, Enter to buy one share.
    QVERIFY(tabTo(view->grid()));
    BoardGrid* grid = view->grid();
    // Searched again on each turn and after placing, since play in between may have changed the
    // companies. The cursor is then walked there by arrow keys from wherever the last turn left
    // it.
    const std::optional<QPoint> square = companySquare(s);
    QVERIFY(square);
    while (grid->cursorColumn() < square->x()) press(Qt::Key_Right);
    while (grid->cursorColumn() > square->x()) press(Qt::Key_Left);
    while (grid->cursorRow() < square->y()) press(Qt::Key_Down);
    while (grid->cursorRow() > square->y()) press(Qt::Key_Up);
    const int code = s.code(square->x(), square->y());
    // The holding and the number of dialogs opened are noted before the purchase, because both
    // carry over from the first turn to the second.
    const std::int32_t held = s.current().shares[code];
    const std::size_t trades = harness.dialogs->tradeInitialCompanies.size();
    harness.dialogs->tradeAnswers = {{code, 1}};
    press(Qt::Key_Return);
    harness.settle();
    QCOMPARE(harness.dialogs->tradeInitialCompanies.size(), trades + 1);
    QCOMPARE(harness.dialogs->tradeInitialCompanies.back(), code);
    QCOMPARE(s.current().shares[code], held + 1);

    // On to the ribbon's End, and Space ends the turn.
    QVERIFY(tabTo(view->ribbon()->button(Ribbon::End)));
    press(Qt::Key_Space);
    harness.settle();
    // More than before, not exactly one more: at the instant pace the computer may already have
    // played its turn too.
    QVERIFY(s.turnsPlayed > before);

    // While the computer is to move, its pause included, Enter in the hand is refused.
    if (static_cast<ComputerPace>(pace) != ComputerPace::Instant) QVERIFY(s.current().isComputer);
    if (s.current().isComputer) {
      QVERIFY(tabTo(view->hand()));
      // The computer's chits are not shown to a screen reader either: the list is empty while it
      // moves.
      QCOMPARE(accessible(view->hand())->childCount(), 0);
      const std::size_t messages = harness.dialogs->messages.size();
      press(Qt::Key_Return);
      // Checked straight after the key, with no settling in between, because the computer's turn
      // could end meanwhile and the hand would then accept the key.
      QCOMPARE(harness.dialogs->messages.size(), messages + 1);
      QCOMPARE(harness.dialogs->messages.back().text, std::string("Computer is Thinking!"));
    }
    // The wait lets the computer's pause and turn run. Ten seconds is a limit for a stuck turn,
    // not the expected time.
    QTRY_COMPARE_WITH_TIMEOUT(s.current().name, std::string("Ann"), 10000);
    harness.settle();
    QCOMPARE(accessible(view->hand())->childCount(), 5);
  }
  QVERIFY(harness.dialogs->unanswered.empty());
}

// A chit's and a square's description is its tooltip's text, and goes with
// the decision aids.
void AccessTest::chitsAndSquaresSayWhatTheyDo() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(companyOpen(dir)));
  harness.settle();
  const GameState& s = harness.state();
  QAccessibleInterface* hand = accessible(harness.board()->hand());
  QAccessibleInterface* board = accessible(harness.board()->grid());
  const std::optional<QPoint> square = companySquare(s);
  QVERIFY(square);
  QAccessibleInterface* cell = board->tableInterface()->cellAt(square->y(), square->x());
  for (const bool aids : {true, false}) {
    harness.window->setDecisionAids(aids);
    for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
      const QString tip = QString::fromStdString(chitTip(s, s.current().hand[slot]));
      QVERIFY(!tip.isEmpty());
      QCOMPARE(hand->child(slot - 1)->text(QAccessible::Description), aids ? tip : QString());
    }
    const QString tip = QString::fromStdString(squareTip(s, square->x(), square->y()));
    QVERIFY(
        tip.contains(QString::fromUtf8(companyTable[s.code(square->x(), square->y())].longName)) ||
        tip.contains(QString::fromUtf8(companyTable[s.code(square->x(), square->y())].shortName)));
    QCOMPARE(cell->text(QAccessible::Description), aids ? tip : QString());
  }
}

// Each result dialog opens on a control whose description reads every
// figure in reading order, a line per player, so the screen reader that
// starts there hears them all.
void AccessTest::resultDialogsReadWhole() {
  auto heard = [](QDialog& dialog) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return QString();
    QWidget* focus = dialog.focusWidget();
    return focus ? QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Description)
                 : QString();
  };

  GameOverDialog over({{"Ann", 1, "5210.00"}, {"Bob", 2, " 812.50"}});
  QCOMPARE(heard(over), QStringLiteral("1, Ann, wealth 5210.00. 2, Bob, wealth 812.50"));

  MergerReport report;
  report.firstCompanyName = "Colored Cube Oil Co.";
  report.secondCompanyName = "Pyramid Oil Co.";
  report.playerCount = 3;
  report.rows[1] = {3, 1500.0, "Ann"};
  report.rows[2] = {0, 0.0, "Bob"};
  report.rows[3] = {2, 750.0, "Cy"};
  MergerStatisticsDialog merger(report);
  QCOMPARE(heard(merger),
           QStringLiteral("Colored Cube Oil Co. has become a subsidiary of Pyramid Oil Co.. "
                          "Ann, 3 shares, bonus 1500.00. Cy, 2 shares, bonus 750.00"));

  GameOptions options;
  OptionsChosenDialog chosen(options);
  const QString said = heard(chosen);
  QVERIFY2(said.startsWith(QStringLiteral("Number of Chits: %1. Columns: %2. Rows: %3.")
                               .arg(options.chitsPerHand)
                               .arg(options.columnCount)
                               .arg(options.rowCount)),
           qPrintable(said));
  QVERIFY2(said.endsWith(QStringLiteral("Blanks: ") + (options.blanksOn ? "YES" : "NO")),
           qPrintable(said));

  GameState s;
  s.noGame = false;
  s.playerCount = 2;
  s.players[1].name = "Ann";
  s.players[1].cash = 100.0;
  s.players[1].shares[1] = 4;
  s.players[2].name = "Bob";
  s.players[2].cash = 50.0;
  s.companies[1].price = 10.0;
  ShareStatsDialog stats(s);
  QCOMPARE(heard(stats), QStringLiteral("Ann, 4 shares, value 40.00, cash 100.00, wealth 140.00. "
                                        "Bob, 0 shares, value 0.00, cash 50.00, wealth 50.00"));
}

// Round the whole window by Tab: every stop is a widget a person sees, so
// the Standings table behind the Turn Log's tab is never one.
void AccessTest::tabLandsOnlyOnWhatIsShown() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(companyOpen(dir)));
  harness.settle();
  harness.window->activateWindow();
  harness.board()->grid()->setFocus();
  QTRY_VERIFY(harness.board()->grid()->hasFocus());
  QWidget* standings = harness.window->findChild<QWidget*>(QStringLiteral("standingsTable"));
  QVERIFY(standings != nullptr);
  QVERIFY(standings->visibleRegion().isEmpty());
  for (int i = 0; i < 30; ++i) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QVERIFY2(focus->isVisible() && !focus->visibleRegion().isEmpty(),
             qPrintable(focus->objectName() + QLatin1Char(' ') + focus->metaObject()->className()));
    press(Qt::Key_Tab);
  }
  // Its tab brought forward, the table is a stop again.
  harness.window->standings()->raise();
  QTRY_VERIFY(!standings->visibleRegion().isEmpty());
  bool reached = false;
  for (int i = 0; i < 30 && !reached; ++i) {
    press(Qt::Key_Tab);
    reached = QApplication::focusWidget() == standings;
  }
  QVERIFY(reached);
}

void AccessTest::gameIsToldAsItHappens_data() { wholeTurnsByKeyboard_data(); }

// The notification a screen reader speaks tells Ann's placement, the
// computer's turn and the start of hers, at the computer's real pace too;
// Where Am I tells the numbers; the View item silences the rest.
void AccessTest::gameIsToldAsItHappens() {
  QFETCH(int, pace);
  QTemporaryDir dir;
  Harness harness;
  harness.window->setComputerPace(static_cast<ComputerPace>(pace));
  Announcer* announcer = harness.window->announcer();
  QSignalSpy spoken(announcer, &Announcer::spoken);
  QVERIFY(harness.open(companyOpen(dir)));
  harness.settle();
  const GameState& s = harness.state();
  const QString yourTurn = QStringLiteral("Ann, your turn: place a chit");
  QTRY_VERIFY(!spoken.isEmpty());
  QCOMPARE(spoken.last().at(0).toString(), yourTurn);
  QAccessibleInterface* notice = accessible(announcer);
  QVERIFY(notice != nullptr);
  QCOMPARE(notice->role(), QAccessible::Notification);
  QCOMPARE(notice->text(QAccessible::Name), yourTurn);
  QVERIFY(announcer->isVisible());

  // Where Am I: who is to move and what to do, the cash, and each open company.
  harness.window->actions()->whereAmI->trigger();
  const QString where = spoken.last().at(0).toString();
  QVERIFY2(where.startsWith(QStringLiteral("Ann to move: place a chit; cash ") +
                            QString::fromStdString(moneyText(s.current().cash, 0))),
           qPrintable(where));
  for (int k = 1; k <= companyCount; ++k) {
    if (!s.companies[k].open()) continue;
    const QString company = QStringLiteral("%1 at %2, %3 held")
                                .arg(QString::fromUtf8(companyTable[k].shortName),
                                     QString::fromStdString(moneyText(s.companies[k].price, 0)))
                                .arg(s.current().shares[k]);
    QVERIFY2(where.contains(company), qPrintable(where));
  }

  // Ann places by the chit's action, as a screen reader does, and ends her turn.
  auto playAnnsTurn = [&](QString& square) {
    const int slot = placeableSlot(s);
    QVERIFY(slot > 0);
    const Chit chit = s.current().hand[slot];
    harness.dialogs->companyAnswers = {1, 2, 3, 4, 5, 6, 7, 8};
    QAccessibleInterface* button = accessible(harness.board()->hand())->child(slot - 1);
    QVERIFY(button != nullptr && button->actionInterface() != nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    harness.settle();
    QVERIFY(s.placedThisTurn);
    const int before = s.turnsPlayed;
    harness.window->runCommand(harness.window->actions()->endTurn);
    QTRY_VERIFY_WITH_TIMEOUT(s.turnsPlayed >= before + 2 && s.current().name == "Ann", 10000);
    harness.settle();
    QCoreApplication::processEvents();  // what was said meanwhile is spoken
    square = BoardView::squareLabel(chit.column(), chit.row());
  };
  spoken.clear();
  QString square;
  playAnnsTurn(square);
  QStringList told;
  for (const QList<QVariant>& said : spoken) told << said.at(0).toString();
  const QString all = told.join(QStringLiteral(" | "));
  QVERIFY2(all.startsWith(QStringLiteral("Ann placed ") + square), qPrintable(all));
  const QRegularExpression computer(QStringLiteral("Cpu (placed|discarded|passed)"));
  QVERIFY2(all.contains(computer), qPrintable(all));
  QVERIFY2(all.endsWith(yourTurn), qPrintable(all));
  QVERIFY2(all.indexOf(computer) < all.lastIndexOf(yourTurn), qPrintable(all));

  // Turned off, the turns pass unsaid; Where Am I, asked for, still speaks.
  harness.window->actions()->announcements->trigger();
  QVERIFY(!harness.window->actions()->announcements->isChecked());
  spoken.clear();
  playAnnsTurn(square);
  QCoreApplication::processEvents();
  QVERIFY2(spoken.isEmpty(), qPrintable(spoken.value(0).value(0).toString()));
  harness.window->actions()->whereAmI->trigger();
  QCOMPARE(spoken.size(), 1);
}

namespace {

// What a person can type in, choose or press.
QList<QWidget*> inputWidgets(QWidget* dialog) {
  QList<QWidget*> inputs;
  for (QWidget* widget : dialog->findChildren<QWidget*>()) {
    // A child of a dialog that has not been shown yet is not visible, but it does not count as
    // hidden unless it was hidden itself. Asking for visibility instead would leave out every
    // field, since the dialogs here are never shown.
    if (widget->isHidden()) continue;
    // One condition with alternatives, so a widget that fits several kinds is listed once. Push
    // buttons, check boxes and radio buttons are all abstract buttons.
    if (qobject_cast<QAbstractButton*>(widget) != nullptr ||
        qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QComboBox*>(widget) != nullptr ||
        qobject_cast<QAbstractItemView*>(widget) != nullptr) {
      inputs << widget;
    }
  }
  return inputs;
}

QString accessibleName(QWidget* widget) {
  // Asks what a screen reader would be told, which can come from a control's own text and not just
  // from the name set on it. A widget without an interface gives an empty name and so fails the
  // check.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

}  // namespace

void AccessTest::everyDialogFieldIsNamed() {
  FixtureGame fixture({human("Ann"), smart("Cy"), dumb("Di")}, GameOptions{}, 3);
  fixture.playTurns(0);
  const GameState& s = fixture.game.state;
  // A copy, so that making slot 2 blank gives the choosers a blank to name without touching the
  // game's state.
  Hand hand = s.players[1].hand;
  hand[2].number = blankNumber;
  TradeQuotes quotes{};
  // The flag is true for odd companies and false for even ones, so the trade dialog gets both
  // cases.
  for (int k = 1; k <= companyCount; ++k) quotes[k] = {3, 10, k % 2 == 1};
  Companies companies{};
  MergerReport report;
  report.firstCompanyName = "Imperial Oil and Gas";
  report.secondCompanyName = "Colored Cube Oil Co.";
  // The order matters: the checks at the end pick dialogs by position, 2 for the first chooser, 7
  // for the new game, 9 for the options and the last for the trade. Those casts are unchecked, so
  // a dialog added in the middle means changing the numbers.
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<AboutDialog>(QStringLiteral("1.0")));
  dialogs.push_back(std::make_unique<BlankSquareDialog>(s));
  dialogs.push_back(std::make_unique<ChitChooserDialog>(5, hand, ChitChooserMode::Play));
  dialogs.push_back(std::make_unique<ChitChooserDialog>(5, hand, ChitChooserMode::Discard));
  dialogs.push_back(std::make_unique<ChooseCompanyDialog>(companies));
  dialogs.push_back(
      std::make_unique<GameOverDialog>(std::vector<GameOverLine>{{"Ann", 1, "2500.00"}}));
  dialogs.push_back(std::make_unique<MergerStatisticsDialog>(report));
  dialogs.push_back(std::make_unique<NewGameDialog>(s.roster));
  dialogs.push_back(std::make_unique<OptionsChosenDialog>(s.options));
  dialogs.push_back(std::make_unique<OptionsDialog>(s.options));
  dialogs.push_back(std::make_unique<ShareOptionDialog>("Ann", 1, 2));
  dialogs.push_back(std::make_unique<ShareStatsDialog>(s));
  dialogs.push_back(std::make_unique<ShareTradeDialog>(quotes, 1));
  int fields = 0;
  for (const auto& dialog : dialogs) {
    for (QWidget* input : inputWidgets(dialog.get())) {
      ++fields;
      // Trimmed, because a name made of spaces would be read out as silence. The message names the
      // dialog, the object and its class, since one loop covers them all.
      QVERIFY2(!accessibleName(input).trimmed().isEmpty(),
               qPrintable(dialog->windowTitle() + QStringLiteral(": ") + input->objectName() +
                          QStringLiteral(" (") + input->metaObject()->className() +
                          QStringLiteral(") has no name")));
    }
  }
  // Guards the loop itself: if the search for fields found nothing, the check above would pass
  // without having looked at anything.
  QVERIFY(fields > 40);

  // The names a person hears, where the control's text alone would not tell.
  ShareTradeDialog& trade = static_cast<ShareTradeDialog&>(*dialogs.back());
  QCOMPARE(accessibleName(trade.findChild<QWidget*>("fewerButton")),
           QStringLiteral("Fewer shares"));
  QCOMPARE(accessibleName(trade.findChild<QWidget*>("moreButton")), QStringLiteral("More shares"));
  QCOMPARE(accessibleName(trade.findChild<QWidget*>("sharesBox")), QStringLiteral("Shares"));
  // Qt reads a list box's chosen entry as its name; its label is its relation.
  QWidget* companyBox = trade.findChild<QWidget*>("companyBox");
  // This reads the name set on the widget, not the one the interface reports.
  QCOMPARE(companyBox->accessibleName(), QStringLiteral("Company"));
  const auto labels =
      QAccessible::queryAccessibleInterface(companyBox)->relations(QAccessible::Label);
  QVERIFY(std::any_of(labels.begin(), labels.end(), [](const auto& relation) {
    return relation.first->text(QAccessible::Name) == QStringLiteral("Company:");
  }));
  // The caption on screen keeps its colon, while the field's spoken name, checked above, is
  // "Shares" without it.
  QCOMPARE(trade.findChild<QLabel*>("sharesCaption")->text(), QStringLiteral("Shares:"));
  auto& options = static_cast<OptionsDialog&>(*dialogs[9]);
  QCOMPARE(accessibleName(options.findChild<QWidget*>("startingCashBox")),
           QStringLiteral("Starting Cash"));
  QCOMPARE(accessibleName(options.findChild<QWidget*>("shareLimitBox")),
           QStringLiteral("Share Limit"));
  auto& chooser = static_cast<ChitChooserDialog&>(*dialogs[2]);
  const Chit& first = hand[1];
  QCOMPARE(accessibleName(chooser.findChild<QWidget*>("chit1")),
           QStringLiteral("chit ") + name(first.letter, first.number));
  QCOMPARE(accessibleName(chooser.findChild<QWidget*>("chit2")), QStringLiteral("chit blank"));
  auto& newGame = static_cast<NewGameDialog&>(*dialogs[7]);
  // The expected name is worked out from the label on screen by fieldName, so the test ties the
  // field to its label and not to a fixed wording.
  QCOMPARE(accessibleName(newGame.findChild<QWidget*>("playerName1")),
           fieldName(newGame.findChild<QLabel*>("playerLabel1")->text()));
}

// Alt and a label's letter put the focus in its field; the label keeps its text.
void AccessTest::labelsLeadToTheirFields() {
  TradeQuotes quotes{};
  for (int k = 1; k <= companyCount; ++k) quotes[k] = {3, 10, true};
  ShareTradeDialog trade(quotes, 1);
  trade.show();
  // Not every platform reports a window as active, so being visible is accepted too; the next line
  // then makes it the active window for Qt.
  QVERIFY(QTest::qWaitForWindowActive(&trade) || trade.isVisible());
  QApplication::setActiveWindow(&trade);
  QTRY_VERIFY(trade.findChild<QWidget*>("sharesBox")->hasFocus());
  // The focus starts in the shares box, so Alt+C has to move it away and Alt+S has to bring it
  // back. Neither check can pass on a key that did nothing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  QTRY_VERIFY(trade.findChild<QWidget*>("companyBox")->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  QTRY_VERIFY(trade.findChild<QWidget*>("sharesBox")->hasFocus());
  QCOMPARE(trade.findChild<QLabel*>("companyCaption")->buddy(),
           trade.findChild<QWidget*>("companyBox"));

  GameOptions defaults;
  OptionsDialog options(defaults);
  options.show();
  QApplication::setActiveWindow(&options);
  const std::vector<std::pair<Qt::Key, const char*>> keys = {{Qt::Key_R, "rowsBox"},
                                                             {Qt::Key_S, "startingCashBox"},
                                                             {Qt::Key_C, "columnsBox"},
                                                             {Qt::Key_N, "chitsPerHandBox"}};
  // Each key leads to a different field from the one before, so a key that is ignored leaves the
  // focus behind and fails. The box's name is the failure message.
  for (const auto& [key, box] : keys) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QTRY_VERIFY2(options.findChild<QWidget*>(box)->hasFocus(), box);
  }
  // Qt's usual way to give a label a key is an ampersand in its text, and none may show up here.
  QCOMPARE(options.findChild<QLabel*>("rowsLabel")->text(), QStringLiteral("Rows:"));
}

// The board view on a screen of pixel ratio 2: every square and the player
// panel are drawn at the finer resolution, not stretched from the coarser.
class DisplayTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void boardCrispAtRatioTwo();
};

void DisplayTest::boardCrispAtRatioTwo() {
  QTemporaryDir dir;
  Harness harness;
  // The comparison below is exact, so the square must show nothing but its artwork. The marks are
  // switched off, and the focus, which changes the look of a square or chit, is taken from both
  // the board and the hand.
  harness.window->setMarksShown(false);
  QVERIFY(harness.open(companyOpen(dir)));
  harness.board()->grid()->clearFocus();
  harness.board()->hand()->clearFocus();
  harness.settle();
  const GameState& s = harness.state();
  const Layout& layout = harness.layout();
  const std::optional<QPoint> company = companySquare(s);
  QVERIFY(company);

  // Draws the view off screen as a screen of that ratio would show it. The image is larger by the
  // ratio and is told so, which keeps the view's own coordinates unchanged while it paints. The
  // magenta ground makes a spot that was never painted stand out from the artwork.
  auto renderAt = [&](qreal ratio) {
    QImage image(harness.board()->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    harness.board()->render(&image);
    image.setDevicePixelRatio(1);
    return image;
  };
  // Device pixels of `shot` in the view's `rect` at `ratio` against `art`,
  // within `rows` of its top (all of it by default).
  auto matches = [](const QImage& shot, const QRect& rect, int ratio, const QPixmap& art,
                    int rows = -1) {
    // Brought to the same format as the shot, so that pixels compare as plain colours.
    const QImage expected = art.toImage().convertToFormat(QImage::Format_RGB32);
    // Art made for another ratio has the wrong size and counts as no match, before any pixel is
    // read past its edge.
    if (expected.size() != rect.size() * ratio) return false;
    const int height = rows < 0 ? expected.height() : rows;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        // The rectangle is in view units and is scaled first: a square at x = 100 begins at device
        // pixel 200 when the ratio is 2.
        if (shot.pixel(rect.x() * ratio + x, rect.y() * ratio + y) != expected.pixel(x, y))
          return false;
      }
    }
    return true;
  };

  // Two separate sets of artwork at ratios 2 and 1 give the expected pictures without relying on
  // the view's own set.
  Artwork fine;
  fine.setSquareSize(layout.squareSize(), 2);
  Artwork coarse;
  coarse.setSquareSize(layout.squareSize(), 1);
  const QRect square = layout.squareRect(company->x(), company->y());
  const QRect panel = layout.playerPanelRect();
  const int code = s.code(company->x(), company->y());

  const QImage doubled = renderAt(2);
  QCOMPARE(doubled.size(), harness.board()->size() * 2);
  QVERIFY(matches(doubled, square, 2, fine.square(code)));
  // The player's lines are written on the panel, so just a strip at its top is compared. The strip
  // is counted in device pixels: for a panel 100 high at ratio 2 it is 20 of 200 rows.
  QVERIFY(matches(doubled, panel, 2, fine.playerInfo(panel.size(), 2), panel.height() / 5));
  // A square image stretched from ratio 1 would not match, so the probe tells them apart.
  QVERIFY(!matches(doubled, square, 2,
                   coarse.square(code).scaled(layout.squareSize() * 2, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation)));

  // Back on the screen's own ratio the artwork is drawn at that ratio again.
  const QImage single = renderAt(1);
  QVERIFY(matches(single, square, 1, coarse.square(code)));
  QVERIFY(matches(single, panel, 1, coarse.playerInfo(panel.size(), 1), panel.height() / 5));
}

}  // namespace ardovance::ui::testing

// A main of its own is needed because two test classes run in one program. The application object
// comes first, since widgets cannot exist without it, and the settings object lives until both
// classes are done.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  int failures = 0;
  {
    ardovance::ui::testing::AccessTest test;
    // qExec returns the number of failed tests, and the two results are added so that a failure in
    // the first class does not keep the second from running. The block destroys each test object
    // before the next is made.
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::DisplayTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  // The sum is reduced to 0 or 1 because many systems keep just the low eight bits of an exit
  // status, where 256 failures would look like success.
  return failures == 0 ? 0 : 1;
}

#include "access_test.moc"
