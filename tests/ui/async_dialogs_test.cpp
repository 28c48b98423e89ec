// The questions asked without waiting. Each opens its dialog modal to the
// main window and returns at once; while it is open the main window paints
// and resizes but takes no click or key; the reply comes once, when the
// dialog is closed, with the answer the dialog has always given for the same
// keys and clicks.
#include <QAbstractButton>
#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "dialog_test_support.h"
#include "dialog_tests.h"
#include "engine/messages.h"
#include "engine/new_game.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/preferences.h"
#include "ui/qt_dialog_service.h"
#include "window_fixture.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::test;
using ardovance::ui::testing::Harness;

namespace {

// What a person does at the dialog on top once it is open and has the
// focus: `dialog` names its class.
struct Step {
  // Compared with the end of the class name Qt reports, so a bare "QMessageBox" or "OptionsDialog"
  // matches with or without a namespace in front. An empty name matches whatever dialog is on top.
  const char* dialog;
  // Gets the dialog that matched. It runs later from the event loop, so whatever it captures must
  // be held by value or outlive the test's wait.
  std::function<void(QWidget*)> act;
};
using Steps = std::vector<Step>;

// Takes the steps in order, each on the next dialog to come on top, from the
// test's event loop.
class Person : public QObject {
 public:
  // Looks for the next dialog every 5 ms. Nothing happens until the test runs its event loop, so a
  // Person may be made before or after the question is asked.
  explicit Person(Steps steps) : m_steps(std::move(steps)) {
    connect(&m_timer, &QTimer::timeout, this, &Person::look);
    m_timer.start(5);
  }
  // True once the last act has been queued, which can be before it has run. A test must still wait
  // for the reply itself.
  bool done() const { return m_next == m_steps.size(); }

 private:
  // Takes at most one step a tick. When the top dialog is not ready or not the expected one, it
  // leaves m_next alone and looks again at the next tick, so a dialog that never comes ends in the
  // test's timeout.
  void look() {
    if (done()) return m_timer.stop();
    QWidget* modal = QApplication::activeModalWidget();
    // Once a box over a dialog closes, a window manager makes the dialog
    // active again; the offscreen platform leaves no window active.
    if (modal != nullptr && QApplication::activeWindow() == nullptr) {
      QApplication::setActiveWindow(modal);
    }
    // Keys go to the focus widget, so the dialog must be active and hold the focus before a step
    // may act. The check against m_last keeps two steps in a row off one dialog: several actions
    // on it belong in a single act. After a refusal box in between, the same dialog counts as new
    // again.
    if (modal == nullptr || modal == m_last || !modal->isActiveWindow() ||
        QApplication::focusWidget() == nullptr ||
        !modal->isAncestorOf(QApplication::focusWidget()) ||
        !QString::fromLatin1(modal->metaObject()->className()).endsWith(m_steps[m_next].dialog)) {
      return;
    }
    m_last = modal;
    // Acted on from outside this timer's own call, so that the timer still
    // fires should the act start an event loop (a waiting form's).
    QMetaObject::invokeMethod(
        this,
        [act = m_steps[m_next].act, shown = QPointer<QWidget>(modal)] {
          // The dialog may be deleted between the queueing and this call; the guarded pointer is
          // then null and the act is dropped.
          if (shown) act(shown);
        },
        Qt::QueuedConnection);
    // Moved on only after the act was copied into the queued call above, which therefore does not
    // depend on m_next.
    ++m_next;
  }

  Steps m_steps;
  std::size_t m_next = 0;
  // A guarded pointer, because it turns null when the dialog is deleted. A later dialog placed at
  // the same address is then not taken for the old one.
  QPointer<QWidget> m_last;
  QTimer m_timer;
};

// Sent to whatever has the focus, as a keyboard would, so a case also checks where the dialog put
// the focus. There must be a focus widget; Person makes sure of that before it acts.
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
// The key and modifiers are copied into the act, since this function has returned long before the
// act runs.
Step press(const char* dialog, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
  return {dialog, [k, modifiers](QWidget*) { key(k, modifiers); }};
}
Step click(const char* dialog, const char* button) {
  return {dialog, [button](QWidget* shown) {
            QTest::mouseClick(control<QAbstractButton>(shown, button), Qt::LeftButton);
          }};
}
// The title bar's close button: the window system asks the window to close.
Step closeButton(const char* dialog) {
  return {dialog, [](QWidget* shown) { shown->windowHandle()->close(); }};
}
// Return goes to the focus widget and not to the named box, so it takes the same path as a
// person's Enter after typing.
Step typeThenEnter(const char* dialog, const char* box, const QString& text) {
  return {dialog, [box, text](QWidget* shown) {
            typeInto(control<QLineEdit>(shown, box), text);
            key(Qt::Key_Return);
          }};
}

// The answers, as text to compare.
QString said(int answer) { return QString::number(answer); }
// Without this overload a bool would become an int and read as 1 or 0. The message boxes and the
// hint rely on "yes" and "no".
QString said(bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); }
QString said(ShareOption option) {
  switch (option) {
    case ShareOption::Sell:
      return QStringLiteral("sell");
    case ShareOption::Trade:
      return QStringLiteral("trade");
    case ShareOption::Keep:
      return QStringLiteral("keep");
  }
  // Reached only by a value outside the three enumerators; it matches no expected answer, so such
  // a value fails the comparison.
  return QStringLiteral("?");
}
// The sign of the count tells a purchase from a sale: 10 bought reads "10 of company 5", and 4
// sold reads "-4 of company 5".
QString said(const TradeRequest& request) {
  return QStringLiteral("%1 of company %2").arg(request.count).arg(request.company);
}
// An empty optional reads "none", while an optional holding an empty string reads as empty text,
// so the two stay apart.
QString said(const std::optional<std::string>& text) {
  return text ? QString::fromStdString(*text) : QStringLiteral("none");
}
// Slots count from 1 and those of kind None are left out. The kind is written as its number, so
// twoPlayers() reads "Ann 1, Bob 3". The slot number is not written: a gap between players does
// not show in the text.
QString said(const std::optional<Roster>& roster) {
  if (!roster) return QStringLiteral("none");
  QStringList lines;
  for (int i = 1; i <= maxPlayers; ++i) {
    const RosterLine& line = (*roster)[i];
    if (line.kind != PlayerKind::None) {
      lines << QStringLiteral("%1 %2").arg(QString::fromStdString(line.name)).arg(int(line.kind));
    }
  }
  return lines.join(QStringLiteral(", "));
}
// Only the settings written here take part in a comparison, so a case about another setting needs
// it added to this text. The defaults begin "5 chits, 15x12, cash 2500".
QString said(const std::optional<GameOptions>& options) {
  if (!options) return QStringLiteral("none");
  return QStringLiteral("%1 chits, %2x%3, cash %4, limit %5 %6, blanks %7")
      .arg(options->chitsPerHand)
      .arg(options->columnCount)
      .arg(options->rowCount)
      .arg(options->startingCash)
      .arg(options->shareLimitOn)
      .arg(options->shareLimit)
      .arg(options->blanksOn);
}
// Stands for the answer of a dialog that only shows something, so that those questions go through
// the same text comparison as the others.
const QString closed = QStringLiteral("closed");

using Told = std::function<void(const QString&)>;

// One question, asked without waiting; its answer told as text.
struct DialogQuestion {
  // The key by which question() finds the entry. The cases, the rows of heardAsItOpens and the
  // answers of unattendedAnswersAtOnce use the same spelling.
  const char* name;
  // Takes the service by reference to QtDialogService, which lets unattendedAnswersAtOnce put the
  // same questions to an UnattendedDialogService.
  std::function<void(QtDialogService&, Told)> ask;
};

// Wraps a typed reply so that it tells its answer as text.
template <class Answer>
Reply<Answer> telling(Told told) {
  // The Answer type named by the caller picks the overload of said. Those overloads must stand
  // above this template: for a plain int or bool the compiler looks only at what was declared
  // before it.
  return [told = std::move(told)](Answer answer) { told(said(answer)); };
}
// For replies that carry no value: being called at all is the answer, told as "closed".
Reply<> tellingClosed(Told told) {
  return [told = std::move(told)] { told(closed); };
}

// A price above zero marks a company as already on the board; the others stay zero and can still
// be founded. The numbers passed in are therefore the ones the company dialog does not offer.
Companies withOpen(std::initializer_list<int> open) {
  Companies companies{};
  for (int c : open) companies[c].price = 100.0;
  return companies;
}

// Company 5 is the one the trade cases use: 4 shares owned and at most 10 to buy. So 10 is what
// Enter buys, 11 is refused, and selling them all gives -4.
TradeQuotes someQuotes() {
  TradeQuotes quotes{};
  quotes[2] = {0, 25, true};
  quotes[5] = {4, 10, true};
  quotes[7] = {0, 0, true};
  return quotes;
}

// Fills slots 1 to 5 with the chits F1 to F5, leaving slot 0 unused. The chit number equals the
// slot, so the "chit2" button answers 2.
Hand fiveChits() {
  Hand hand{};
  for (int slot = 1; slot <= 5; ++slot) {
    hand[slot].letter = 'F';
    hand[slot].number = static_cast<std::int16_t>(slot);
    hand[slot].inHand = true;
  }
  return hand;
}

// The first company is the one taken over and the second the one that remains. The rows count from
// 1, and playerCount must agree with the rows filled in: two here.
MergerReport someMerger() {
  MergerReport report;
  report.firstCompanyName = "Oil Arabia, Inc.";
  report.secondCompanyName = "Imperial Oil and Gas";
  report.playerCount = 2;
  report.rows[1] = {5, 1000.0, "Ann"};
  report.rows[2] = {2, 500.0, "Bob"};
  return report;
}

// The players get names but no shares or cash, which is why the spoken share statistics are all
// zeros. No square is played here, so C7 and B2 are free for the blank.
GameState openBoard() {
  GameState state;
  fillPool(state);
  state.playerCount = 2;
  state.players[1].name = "Ann";
  state.players[2].name = "Bob";
  return state;
}

// Uses two different kinds of player, so that a reply which mixed up or lost the kinds would read
// differently from "Ann 1, Bob 3".
Roster twoPlayers() {
  Roster roster{};
  roster[1] = {PlayerKind::Human, "Ann"};
  roster[2] = {PlayerKind::Smart, "Bob"};
  return roster;
}

// One entry for each way of asking the service. A new entry also needs its answer in
// unattendedAnswersAtOnce, where a missing one fails the comparison.
const std::vector<DialogQuestion>& questions() {
  using Path = std::optional<std::string>;
  // Built at the first call and kept until the program ends, so the references given out by
  // question() stay valid.
  static const std::vector<DialogQuestion> all = {
      {"chooseCompany",
       [](QtDialogService& s, Told told) {
         // With 1, 2 and 5 open, the list offers 3, 4, 6, 7 and 8. The expected company numbers in
         // cases() follow from this order.
         s.chooseCompany(withOpen({1, 2, 5}), telling<int>(told));
       }},
      {"shareOption", [](QtDialogService& s,
                         Told told) { s.shareOption("Bob", 4, 6, telling<ShareOption>(told)); }},
      {"mergerStatistics",
       [](QtDialogService& s, Told told) {
         s.mergerStatistics(someMerger(), tellingClosed(told));
       }},
      {"trade", [](QtDialogService& s,
                   Told told) { s.trade(someQuotes(), 5, telling<TradeRequest>(told)); }},
      {"chooseChit",
       [](QtDialogService& s, Told told) {
         s.chooseChit(5, fiveChits(), ChitChooserMode::Play, telling<int>(told));
       }},
      {"gameOver",
       [](QtDialogService& s, Told told) {
         // The wealth is passed with leading blanks, as a padded column; heardAsItOpens expects
         // the spoken form without them.
         s.gameOver({{"Ann", 1, "  10.00"}, {"Bob", 2, "   5.00"}}, tellingClosed(told));
       }},
      {"okBox",
       [](QtDialogService& s, Told told) {
         s.messageBox("Fine.", "Note", MessageIcon::Information, MessageButtons::Ok,
                      telling<bool>(told));
       }},
      {"yesNoBox",
       [](QtDialogService& s, Told told) {
         s.messageBox("Go on?", "Ask", MessageIcon::Question, MessageButtons::YesNo,
                      telling<bool>(told));
       }},
      {"openFile",
       [](QtDialogService& s, Told told) {
         s.chooseFile(FileDialogMode::Open, "*.ard", telling<Path>(told));
       }},
      {"saveFile",
       [](QtDialogService& s, Told told) {
         s.chooseFile(FileDialogMode::Save, "*.ard", telling<Path>(told));
       }},
      {"blankSquare",
       [](QtDialogService& s, Told told) { s.blankSquare(openBoard(), telling<Path>(told)); }},
      {"newGame", [](QtDialogService& s,
                     Told told) { s.newGame(twoPlayers(), telling<std::optional<Roster>>(told)); }},
      {"options",
       [](QtDialogService& s, Told told) {
         s.options(GameOptions{}, telling<std::optional<GameOptions>>(told));
       }},
      {"about", [](QtDialogService& s,
                   Told told) { s.about(QStringLiteral("1.2.3"), tellingClosed(told)); }},
      {"hint", [](QtDialogService& s,
                  Told told) { s.hint("Play C7.", "Hint", QRect(), telling<bool>(told)); }},
      {"shareStatistics",
       [](QtDialogService& s, Told told) { s.shareStatistics(openBoard(), tellingClosed(told)); }},
      {"optionsChosen",
       [](QtDialogService& s, Told told) { s.optionsChosen(GameOptions{}, tellingClosed(told)); }},
  };
  return all;
}

// Compares the text and not the pointers, since a name may come from a literal or from a converted
// QString.
const DialogQuestion& question(const char* name) {
  for (const DialogQuestion& q : questions()) {
    if (qstrcmp(q.name, name) == 0) return q;
  }
  // A misspelt name ends the whole program here, so that a row with a wrong name cannot pass by
  // asking nothing.
  qFatal("no question %s", name);
}

struct Case {
  const char* name;
  // The name of an entry in questions(). Several cases share one question and differ in the steps
  // taken.
  const char* question;
  // Taken in order by a Person, one for each time a dialog comes on top. A refused entry therefore
  // needs three: the wrong entry, the box, and the right entry.
  Steps steps;
  // The answer as said writes it, compared as text with the single reply.
  QString answer;
};

// The saved-game folder the file dialogs open in.
QString gamesFolder() {
  // One folder for the whole program, deleted with its contents at exit. The path is made absolute
  // because the file cases compare the full path the dialog gives back.
  static QTemporaryDir dir;
  return QDir(dir.path()).absolutePath();
}

QString inGames(const char* name) { return gamesFolder() + QLatin1Char('/') + QLatin1String(name); }

const std::vector<Case>& cases() {
  // Worked out from a default GameOptions instead of being written as text, so these rows follow a
  // change of the defaults by themselves.
  const QString defaults = said(std::optional(GameOptions{}));
  // The expected answer after 7 is typed over the number of chits: the defaults with that one
  // number changed.
  GameOptions sevenChits;
  sevenChits.chitsPerHand = 7;
  const char* company = "ChooseCompanyDialog";
  const char* option = "ShareOptionDialog";
  const char* merger = "MergerStatisticsDialog";
  const char* trade = "ShareTradeDialog";
  const char* chooser = "ChitChooserDialog";
  const char* over = "GameOverDialog";
  const char* box = "QMessageBox";
  const char* file = "QFileDialog";
  const char* blank = "BlankSquareDialog";
  const char* roster = "NewGameDialog";
  const char* options = "OptionsDialog";
  const char* about = "AboutDialog";
  const char* stats = "ShareStatsDialog";
  const char* chosen = "OptionsChosenDialog";
  static const std::vector<Case> all = {
      {"company: Enter takes the first", "chooseCompany", {press(company, Qt::Key_Return)}, "3"},
      {"company: arrows and OK",
       "chooseCompany",
       {{company,
         [](QWidget* shown) {
           // The list starts on 3. One Down goes to 4 and the second to 6, because 5 is already
           // open and not on the list.
           key(Qt::Key_Down);
           key(Qt::Key_Down);
           QTest::mouseClick(control<QPushButton>(shown, "okButton"), Qt::LeftButton);
         }}},
       "6"},
      {"company: double click",
       "chooseCompany",
       {{company,
         [](QWidget* shown) {
           auto* list = control<QListWidget>(shown, "companyList");
           // Row 4 is the fifth entry of 3, 4, 6, 7, 8, hence the answer 8. The click goes to the
           // viewport because that is the widget of an item view which receives the mouse.
           QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(4)).center());
         }}},
       "8"},
      {"company: Escape still founds one", "chooseCompany", {press(company, Qt::Key_Escape)}, "3"},
      {"company: close button", "chooseCompany", {closeButton(company)}, "3"},

      {"option: Enter sells", "shareOption", {press(option, Qt::Key_Return)}, "sell"},
      {"option: arrow and Enter",
       "shareOption",
       {{option,
         [](QWidget*) {
           // The first choice, Sell, has the focus on opening; Down selects the next one, Trade,
           // before Enter takes it.
           key(Qt::Key_Down);
           key(Qt::Key_Return);
         }}},
       "trade"},
      {"option: Keep and OK",
       "shareOption",
       {{option,
         [](QWidget* shown) {
           // Both clicks are in one act, because Person does not act twice in a row on the same
           // dialog.
           QTest::mouseClick(control<QAbstractButton>(shown, "keepButton"), Qt::LeftButton);
           QTest::mouseClick(control<QAbstractButton>(shown, "okButton"), Qt::LeftButton);
         }}},
       "keep"},
      {"option: Escape keeps the choice",
       "shareOption",
       {{option,
         [](QWidget*) {
           // Escape closes this dialog with the choice then selected and not with a cancel, so
           // moving to Trade first shows up in the answer.
           key(Qt::Key_Down);
           key(Qt::Key_Escape);
         }}},
       "trade"},
      {"option: close button", "shareOption", {closeButton(option)}, "sell"},

      {"merger: Enter", "mergerStatistics", {press(merger, Qt::Key_Return)}, closed},
      {"merger: Escape", "mergerStatistics", {press(merger, Qt::Key_Escape)}, closed},
      {"merger: OK", "mergerStatistics", {click(merger, "okButton")}, closed},
      {"merger: close button", "mergerStatistics", {closeButton(merger)}, closed},

      {"trade: Enter buys the most", "trade", {press(trade, Qt::Key_Return)}, "10 of company 5"},
      {"trade: To Sell and OK",
       "trade",
       {{trade,
         [](QWidget* shown) {
           // Turning to the sale offers all 4 shares owned, and a sale is answered as a negative
           // count.
           QTest::mouseClick(control<QAbstractButton>(shown, "toSell"), Qt::LeftButton);
           QTest::mouseClick(control<QAbstractButton>(shown, "okButton"), Qt::LeftButton);
         }}},
       "-4 of company 5"},
      {"trade: too many is refused, the dialog stays",
       "trade",
       {typeThenEnter(trade, "sharesBox", QStringLiteral("11")),
        {box,
         [](QWidget* shown) {
           // The text is read first, because the box may be gone after Return. The comparison
           // comes last: a failed QCOMPARE returns from this function, and before the key it would
           // leave the box open over the dialog.
           const QString text = static_cast<QMessageBox*>(shown)->text();
           key(Qt::Key_Return);
           QCOMPARE(text, QString::fromStdString(EngineMessage::tooManyOrFewShares));
         }},
        typeThenEnter(trade, "sharesBox", QStringLiteral("2"))},
       "2 of company 5"},
      {"trade: Cancel", "trade", {click(trade, "cancelButton")}, "0 of company 5"},
      {"trade: Escape", "trade", {press(trade, Qt::Key_Escape)}, "0 of company 5"},
      {"trade: close button", "trade", {closeButton(trade)}, "0 of company 5"},

      {"chit: a click chooses", "chooseChit", {click(chooser, "chit2")}, "2"},
      {"chit: Enter cancels", "chooseChit", {press(chooser, Qt::Key_Return)}, "0"},
      {"chit: Escape cancels", "chooseChit", {press(chooser, Qt::Key_Escape)}, "0"},
      {"chit: Cancel", "chooseChit", {click(chooser, "cancelButton")}, "0"},
      {"chit: close button", "chooseChit", {closeButton(chooser)}, "0"},

      {"game over: Enter", "gameOver", {press(over, Qt::Key_Return)}, closed},
      {"game over: Escape", "gameOver", {press(over, Qt::Key_Escape)}, closed},
      {"game over: close button", "gameOver", {closeButton(over)}, closed},

      {"OK box: Enter", "okBox", {press(box, Qt::Key_Return)}, "yes"},
      {"OK box: Escape", "okBox", {press(box, Qt::Key_Escape)}, "yes"},
      {"OK box: close button", "okBox", {closeButton(box)}, "yes"},
      {"Yes/No: Enter is Yes", "yesNoBox", {press(box, Qt::Key_Return)}, "yes"},
      {"Yes/No: Escape is No", "yesNoBox", {press(box, Qt::Key_Escape)}, "no"},
      {"Yes/No: No",
       "yesNoBox",
       {{box,
         [](QWidget* shown) {
           // The cast is sound because Person has already matched the class name. The button is
           // found by its standard role, whatever its label says.
           auto* message = static_cast<QMessageBox*>(shown);
           QTest::mouseClick(message->button(QMessageBox::No), Qt::LeftButton);
         }}},
       "no"},
      {"Yes/No: Yes",
       "yesNoBox",
       {{box,
         [](QWidget* shown) {
           auto* message = static_cast<QMessageBox*>(shown);
           QTest::mouseClick(message->button(QMessageBox::Yes), Qt::LeftButton);
         }}},
       "yes"},
      {"Yes/No: close button is No", "yesNoBox", {closeButton(box)}, "no"},

      {"open: a name and Enter",
       "openFile",
       {typeThenEnter(file, "fileNameEdit", QStringLiteral("one.ard"))},
       inGames("one.ard")},
      {"open: Escape", "openFile", {press(file, Qt::Key_Escape)}, "none"},
      {"open: close button", "openFile", {closeButton(file)}, "none"},
      {"save: the suffix is added",
       "saveFile",
       {typeThenEnter(file, "fileNameEdit", QStringLiteral("two"))},
       inGames("two.ard")},
      {"save: Escape", "saveFile", {press(file, Qt::Key_Escape)}, "none"},

      {"blank: a square and Enter",
       "blankSquare",
       {typeThenEnter(blank, "squareBox", QStringLiteral("c7"))},
       "C7"},
      {"blank: a wrong square is refused, the dialog stays",
       "blankSquare",
       {typeThenEnter(blank, "squareBox", QStringLiteral("Z99")),
        {box,
         [](QWidget* shown) {
           // Read before the key and compared after it, as in the trade case: the box must be
           // dismissed even when the comparison fails.
           const QString title = shown->windowTitle();
           key(Qt::Key_Return);
           QCOMPARE(title, QString::fromStdString(EngineMessage::improperEntry));
         }},
        typeThenEnter(blank, "squareBox", QStringLiteral("B2"))},
       "B2"},
      {"blank: Cancel", "blankSquare", {click(blank, "cancelButton")}, "none"},
      {"blank: Escape", "blankSquare", {press(blank, Qt::Key_Escape)}, "none"},
      {"blank: close button", "blankSquare", {closeButton(blank)}, "none"},

      {"new game: Enter", "newGame", {press(roster, Qt::Key_Return)}, "Ann 1, Bob 3"},
      {"new game: a name typed",
       "newGame",
       {typeThenEnter(roster, "playerName1", QStringLiteral("Cy"))},
       "Cy 1, Bob 3"},
      {"new game: Cancel", "newGame", {click(roster, "cancelButton")}, "none"},
      {"new game: Escape", "newGame", {press(roster, Qt::Key_Escape)}, "none"},
      {"new game: close button", "newGame", {closeButton(roster)}, "none"},

      {"options: Enter", "options", {press(options, Qt::Key_Return)}, defaults},
      {"options: a number typed",
       "options",
       {typeThenEnter(options, "chitsPerHandBox", QStringLiteral("7"))},
       said(std::optional(sevenChits))},
      {"options: Escape", "options", {press(options, Qt::Key_Escape)}, "none"},
      {"options: close button", "options", {closeButton(options)}, "none"},

      {"about: Enter", "about", {press(about, Qt::Key_Return)}, closed},
      {"about: Escape", "about", {press(about, Qt::Key_Escape)}, closed},
      {"about: close button", "about", {closeButton(about)}, closed},

      {"hint: Enter is OK", "hint", {press(box, Qt::Key_Return)}, "no"},
      {"hint: Play the Hint", "hint", {click(box, "playHint")}, "yes"},
      {"hint: its key", "hint", {press(box, Qt::Key_H, Qt::AltModifier)}, "yes"},
      {"hint: Escape and the close button do nothing",
       "hint",
       {{box,
         [](QWidget* shown) {
           // Escape and the close button come first and must leave the box open. The click then
           // still finds its button and gives "yes", where the OK button would have given "no".
           key(Qt::Key_Escape);
           shown->windowHandle()->close();
           QTest::mouseClick(control<QAbstractButton>(shown, "playHint"), Qt::LeftButton);
         }}},
       "yes"},

      {"share statistics: Enter", "shareStatistics", {press(stats, Qt::Key_Return)}, closed},
      {"share statistics: Escape", "shareStatistics", {press(stats, Qt::Key_Escape)}, closed},
      {"share statistics: close button", "shareStatistics", {closeButton(stats)}, closed},
      {"options chosen: Enter", "optionsChosen", {press(chosen, Qt::Key_Return)}, closed},
      {"options chosen: Escape", "optionsChosen", {press(chosen, Qt::Key_Escape)}, closed},
      {"options chosen: close button", "optionsChosen", {closeButton(chosen)}, closed},
  };
  return all;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  // Counts from here on. The filter goes when the counter is destroyed, so a counter local to a
  // test stops with that test.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on to the widget; true would swallow it and the board would not be
    // painted.
    return false;
  }
};

// Orca's words for the roles of the dialogs' windows and controls.
QString roleWord(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Dialog:
      return QStringLiteral("dialog");
    case QAccessible::AlertMessage:
      return QStringLiteral("alert");
    case QAccessible::List:
      return QStringLiteral("list");
    case QAccessible::RadioButton:
      return QStringLiteral("radio button");
    case QAccessible::Button:
      return QStringLiteral("push button");
    case QAccessible::EditableText:
      return QStringLiteral("text");
    default:
      // A role without a word above is written by its enumerator's name, so a failed comparison
      // shows which role turned up.
      return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
  }
}

// What Orca says as a window becomes active and a control gets the focus:
// the window's title and role (an alert's text too), then the control's
// name, role and description.
QStringList spokenOnOpening() {
  QStringList spoken;
  QAccessibleInterface* window =
      QAccessible::queryAccessibleInterface(QApplication::activeWindow());
  // Put into the list as words, so that a missing window fails as a readable difference and not as
  // a crash.
  if (window == nullptr) return {QStringLiteral("no active window")};
  spoken << window->text(QAccessible::Name) + QLatin1Char(' ') + roleWord(window->role());
  // Only for an alert is the text inside read as well: "Note alert" is followed by "Fine.". Labels
  // without a name, such as one holding a picture, are skipped so that they add no empty entries.
  if (window->role() == QAccessible::AlertMessage) {
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      if (child != nullptr && child->role() == QAccessible::StaticText &&
          !child->text(QAccessible::Name).isEmpty()) {
        spoken << child->text(QAccessible::Name);
      }
    }
  }
  QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
  if (focus == nullptr) return spoken << QStringLiteral("no focus");
  QString line = focus->text(QAccessible::Name) + QLatin1Char(' ') + roleWord(focus->role());
  // The widget with Qt's focus should also report itself focused to a screen reader. If it does
  // not, the added words make the comparison fail.
  if (!focus->state().focused) line += QStringLiteral(" (not focused)");
  // Added only when there is one, so a plain button reads "OK push button", while the trade box
  // reads "Shares text, Buying Pyramid Oil Co.; 4 owned".
  if (const QString about = focus->text(QAccessible::Description); !about.isEmpty()) {
    line += QStringLiteral(", ") + about;
  }
  return spoken << line;
}

}  // namespace

// One window and one service serve all the tests, so each test must end with its dialogs and menus
// closed and the window back at its size.
class AsyncDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The "open" case names this file and the dialog needs it to exist, so the suite stops here if
    // it cannot be written.
    QVERIFY(!writeGame(inGames("one.ard")).isEmpty());
    m_preferences = std::make_unique<Preferences>(Preferences::Storage::Memory);
    m_harness = std::make_unique<Harness>();
    // Made last, since it is given plain pointers to the window and the preferences and owns
    // neither.
    m_service = std::make_unique<QtDialogService>(m_harness->window.get(), m_preferences.get());
  }
  void cleanupTestCase() {
    // The service goes before the window it points to.
    m_service.reset();
    m_harness.reset();
  }
  void init() {
    // Runs before each row. Several rows expect company 3, the first on the list, and a choice
    // left over from another row, such as 8, must not decide theirs.
    ChooseCompanyDialog::forgetKeptChoice();
    // Set again each time, because using a file dialog may change the last folder and the expected
    // paths are all in this one.
    m_preferences->setLastFolder(gamesFolder());
    // If the file were there, the Save dialog could ask about replacing it, and the "save" case
    // has no step for that question.
    QFile::remove(inGames("two.ard"));
  }

  // A row carries just the index into cases(), so the steps, which hold functions, need not be
  // made known to Qt's type system.
  void answersOnceWhenClosed_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < cases().size(); ++i) {
      QTest::newRow(cases()[i].name) << static_cast<int>(i);
    }
  }

  void answersOnceWhenClosed() {
    QFETCH(int, index);
    const Case& c = cases()[static_cast<std::size_t>(index)];
    const DialogQuestion& q = question(c.question);
    MainWindow& window = *m_harness->window;

    // Back at once, the dialog open over the window.
    QStringList replies;
    // Nothing runs the event loop between this call and the next check, so an empty list there
    // shows that the call did not wait for an answer.
    q.ask(*m_service, [&replies](const QString& answer) { replies << answer; });
    QVERIFY(replies.isEmpty());
    // Guarded, so that the test can see below that the dialog has been deleted and not merely
    // hidden.
    const QPointer<QWidget> dialog = QApplication::activeModalWidget();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Modal to its window: input is kept from the parent while the dialog is open, and the parent
    // still gets its resize and paint events.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), &window);

    // The window takes no click meanwhile...
    QMenuBar* bar = window.menuBar();
    // The middle of the first menu's title, turned from the menu bar's coordinates into the
    // window's, because the click is given to the window.
    const QPoint menuTitle =
        bar->mapTo(&window, bar->actionGeometry(bar->actions().constFirst()).center());
    // Sent through the window's handle, the way the window system delivers a click, where modality
    // is applied. A click sent straight to the menu bar could slip past the block and prove
    // nothing.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, menuTitle);
    // Gives a menu that opened by mistake the time to appear before the check for none.
    QTest::qWait(20);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(replies.isEmpty());
    // ...yet it resizes and paints.
    const QSize before = window.size();
    const QSize boardBefore = m_harness->board()->size();
    // Installed before the resize, so that the paint it causes is counted.
    PaintCounter painted(m_harness->board());
    window.resize(before + QSize(40, 30));
    QTRY_VERIFY(painted.paints > 0);
    // Checked after the paint, when the layout has given the board its new size.
    QVERIFY(m_harness->board()->size() != boardBefore);
    // The size is put back so that menuTitle still hits the menu below and the next row starts
    // from the same window.
    window.resize(before);

    // The person answers; the reply comes once.
    Person person(c.steps);
    QTRY_VERIFY(person.done());
    // Waited for separately, since done() can be true while the last act is still queued.
    QTRY_COMPARE(replies.size(), 1);
    QCOMPARE(replies.constFirst(), c.answer);
    QTRY_VERIFY(!dialog);  // and the dialog is gone
    // A second reply would come late, so the loop runs a little longer before the count is checked
    // again.
    QTest::qWait(20);
    QCOMPARE(replies.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // Then the window takes the same click again.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, menuTitle);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // The window is shared with the next row, so the menu must not stay open.
    QApplication::activePopupWidget()->close();
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  }

  // Accepted, then rejected before it is gone: still one reply, the first.
  void repliesOnceThoughFinishedTwice() {
    QList<int> results;
    // Not deleted by the test: openModal has to see to that once the dialog is finished, and the
    // guarded pointer below watches for it.
    auto* dialog = new QDialog(m_harness->window.get());
    const QPointer<QDialog> alive = dialog;
    openModal(dialog, [&results](QDialog&, int result) { results << result; });
    QVERIFY(dialog->isVisible());
    dialog->accept();
    // Comes before the event loop runs again, while the dialog still exists, so it finishes a
    // second time with the opposite result.
    dialog->reject();
    QTRY_VERIFY(!alive);
    QCOMPARE(results, QList<int>{QDialog::Accepted});
  }

  // Messages given together are read one box at a time, in their order.
  void messagesGivenTogetherComeOneAtATime() {
    MainWindow* window = m_harness->window.get();
    const MessageCallback message = openMessagesOver(window);
    // All three are given before the event loop runs, so the second and third have to wait for the
    // box before them.
    for (const char* text : {"first", "second", "third"}) {
      message({text, "Note", MessageIcon::Information});
    }
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
      auto* box = static_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Counts the visible boxes over the window. One that waits its turn may already exist, but
      // it must not be shown.
      int open = 0;
      for (const QMessageBox* each : window->findChildren<QMessageBox*>())
        open += each->isVisible();
      QCOMPARE(open, 1);
      QCOMPARE(box->windowModality(), Qt::WindowModal);
      seen << box->text();
      QTest::keyClick(box, Qt::Key_Return);
      // Waits until this box is no longer on top; otherwise the next turn could read the same box
      // again.
      QTRY_VERIFY(QApplication::activeModalWidget() != box);
    }
    QCOMPARE(seen, (QStringList{"first", "second", "third"}));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // A refused entry's box is modal to the dialog that refused it: the
  // dialog takes no click until the box is dismissed, then stays open with
  // the focus back in the box that was typed in.
  void refusalBoxIsModalToItsDialog_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("right");
    // An empty text or caption means that it is not compared: the trade row checks the box's text,
    // the blank row its title.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");
    QTest::newRow("trade: too many shares")
        << "trade"
        << "sharesBox"
        << "11"
        << "2" << QString::fromStdString(EngineMessage::tooManyOrFewShares) << QString()
        << "2 of company 5";
    QTest::newRow("blank: a wrong square")
        << "blankSquare"
        << "squareBox"
        << "Z99"
        << "B2" << QString() << QString::fromStdString(EngineMessage::improperEntry) << "B2";
  }
  void refusalBoxIsModalToItsDialog() {
    QFETCH(QString, asked);
    QFETCH(QString, field);
    QFETCH(QString, wrong);
    QFETCH(QString, right);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    QStringList replies;
    question(asked.toLatin1().constData()).ask(*m_service, [&replies](const QString& said) {
      replies << said;
    });
    const QPointer<QWidget> dialog = QApplication::activeModalWidget();
    QVERIFY(dialog);
    auto* edit = control<QLineEdit>(dialog, field.toLatin1().constData());
    typeInto(edit, wrong);
    // Enters the wrong value: 11 shares where at most 10 can be bought, or Z99, which is no square
    // of the board.
    QTest::keyClick(edit, Qt::Key_Return);

    QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
    const QPointer<QMessageBox> box = static_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The parent must be the dialog that refused the entry. Over the main window, the box would
    // not keep input from the dialog.
    QCOMPARE(box->parentWidget(), dialog.data());
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    if (!text.isEmpty()) QCOMPARE(box->text(), text);
    if (!caption.isEmpty()) QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));

    // The dialog's Cancel, clicked as a person clicks it, does nothing yet.
    auto* cancel = control<QPushButton>(dialog, "cancelButton");
    // Goes through the dialog's handle so that modality applies. Had Cancel taken it, the dialog
    // would have closed and a reply arrived, which the next checks rule out.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                      cancel->mapTo(dialog, cancel->rect().center()));
    QTest::qWait(20);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(replies.isEmpty());
    QVERIFY(box && box->isVisible());

    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!box);
    QVERIFY(dialog && dialog->isVisible());
    // The focus must come back to the very box typed in, so that a person can correct the entry
    // without a click.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QVERIFY(replies.isEmpty());

    // The same dialog now takes the right entry, and the one reply carries it: the refusal itself
    // gave none.
    typeInto(edit, right);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(replies, QStringList{answer});
    QTRY_VERIFY(!dialog);
  }

  // The options' corrections come one box at a time over the window, and
  // the answer only after the last, as the waiting form returns after them.
  void optionsAnswerAfterTheirCorrections() {
    // Leaves two numbers out of range, 99 chits and 1 column, so each form has two corrections to
    // tell. Return goes to the focus widget, so the dialog must have the focus when this is
    // called.
    auto typeWrongSizes = [](QWidget* dialog) {
      typeInto(control<QLineEdit>(dialog, "chitsPerHandBox"), QStringLiteral("99"));
      typeInto(control<QLineEdit>(dialog, "columnsBox"), QStringLiteral("1"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // With a callback, the messages go there and the answer comes at once.
    MessageLog log;
    // Armed before the question is asked, because answerOf comes back only with the answer and the
    // typing has to happen meanwhile.
    whenModalOpens(typeWrongSizes);
    const auto logged =
        answerOf<std::optional<GameOptions>>([&log, this](Reply<std::optional<GameOptions>> reply) {
          openOptionsDialog(m_harness->window.get(), GameOptions{}, log.callback(),
                            std::move(reply));
        });
    QVERIFY(logged.has_value());
    QCOMPARE(log.messages.size(), std::size_t(2));

    std::vector<std::optional<GameOptions>> replies;
    // The empty callback makes the form show its corrections in boxes of its own. The log above is
    // what those boxes are compared with.
    openOptionsDialog(
        m_harness->window.get(), GameOptions{}, {},
        [&replies](std::optional<GameOptions> options) { replies.push_back(options); });
    // The typing ends with a key to the focus widget, which need not exist yet straight after
    // opening.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    typeWrongSizes(QApplication::activeModalWidget());
    QStringList seen;
    for (int i = 0; i < 2; ++i) {
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
      // While a correction is still waiting to be read, the answer must be held back.
      QVERIFY(replies.empty());
      auto* box = static_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The corrections belong to the main window and not to the options dialog, unlike the
      // refusal boxes of trade and blank.
      QCOMPARE(box->parentWidget(), m_harness->window.get());
      seen << box->text();
      QTest::keyClick(box, Qt::Key_Return);
      QTRY_VERIFY(QApplication::activeModalWidget() != box);
    }
    QTRY_COMPARE(replies.size(), std::size_t(1));
    // Same words and same order as the messages given to the callback, and below, the same
    // corrected options: both ways of reporting must end alike.
    QCOMPARE(seen, log.texts());
    QCOMPARE(said(replies.front()), said(logged));
  }

  // What a screen reader says as each dialog opens: the window it makes
  // active, by title and role (an alert with its text), then the control with
  // the focus, by name, role and description; never the main window's.
  void heardAsItOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("heard");
    // The question's name serves both as the row's name and as the key with which the test finds
    // the question.
    const auto row = [](const char* question, QStringList heard) {
      QTest::newRow(question) << QString::fromLatin1(question) << heard;
    };
    row("chooseCompany", {"Choose Company dialog",
                          "Company list, You have just created a new company.  Please choose the "
                          "name of the company you would like to create:"});
    row("shareOption",
        {"Merger: Share Options dialog", "Sell your shares for current price radio button"});
    // The figures come from someMerger(): Ann with 5 shares and 1000, Bob with 2 and 500.
    row("mergerStatistics",
        {"Merger Statistics dialog",
         "Ok push button, Oil Arabia, Inc. has become a subsidiary of Imperial Oil and Gas. Ann, 5 "
         "shares, bonus 1000.00. Bob, 2 shares, bonus 500.00"});
    // The 4 owned is the first number of quotes[5] in someQuotes().
    row("trade", {"Buy and Sell Shares dialog", "Shares text, Buying Pyramid Oil Co.; 4 owned"});
    row("chooseChit", {"Move Dialog dialog", "Cancel push button"});
    row("gameOver",
        {"Game Over dialog", "OK push button, 1, Ann, wealth 10.00. 2, Bob, wealth 5.00"});
    row("okBox", {"Note alert", "Fine.", "OK push button"});
    row("yesNoBox", {"Ask alert", "Go on?", "Yes push button"});
    row("openFile", {"Open Saved Game dialog", "File name: text"});
    row("saveFile", {"Save Game dialog", "File name: text"});
    row("blankSquare", {"Move Blank: Keyboard dialog", "Please Choose Square to Place Blank text"});
    row("newGame", {"New Game dialog", "First Player text"});
    row("options", {"Options dialog", "Number of Chits text"});
    row("about", {"About... dialog", "OK push button"});
    row("hint", {"Hint alert", "Play C7.", "OK push button"});
    row("shareStatistics",
        {"Share and Monetary Holdings, by Player dialog",
         "Company to Display list, Ann, 0 shares, value 0.00, cash 0.00, wealth 0.00. Bob, 0 "
         "shares, value 0.00, cash 0.00, wealth 0.00"});
    // Written out in full, so a change of a default must be made here too, unlike in cases(),
    // which works its text out.
    row("optionsChosen",
        {"Options Chosen dialog",
         "OK push button, Number of Chits: 5. Columns: 15. Rows: 12. Starting Cash: 2500. Share "
         "Limit: 1500. Pay Dividends: YES. Hide Chits on Play: NO. Blanks: YES"});
  }

  void heardAsItOpens() {
    QFETCH(QString, name);
    QFETCH(QStringList, heard);
    const DialogQuestion& q = question(name.toLatin1().constData());
    QStringList spoken;
    // The empty class name lets this one step serve all the dialogs. It acts only once the dialog
    // is active and has the focus, the moment at which a screen reader speaks.
    Person person({{"", [&spoken](QWidget* shown) {
                      // Taken down before the key below, which closes the dialog and moves the
                      // focus away.
                      spoken = spokenOnOpening();
                      // A message box gets Return because the hint's box ignores Escape; the other
                      // dialogs close on Escape.
                      key(qobject_cast<QMessageBox*>(shown) ? Qt::Key_Return : Qt::Key_Escape);
                    }}});
    bool replied = false;
    q.ask(*m_service, [&replied](const QString&) { replied = true; });
    QTRY_VERIFY(replied);
    QCOMPARE(spoken, heard);
  }

  // For a run nobody watches every question is answered before the call
  // returns, with no dialog: No or cancelled, an OK box and the hint's
  // advice only written out.
  void unattendedAnswersAtOnce() {
    // Some answers differ from Escape at a dialog: chooseCompany gives 0 here, where Escape founds
    // company 3, and trade names company 0, where Escape keeps company 5.
    const QMap<QString, QString> answers = {
        {"chooseCompany", "0"},
        {"shareOption", "sell"},
        {"mergerStatistics", closed},
        {"trade", "0 of company 0"},
        {"chooseChit", "0"},
        {"gameOver", closed},
        {"okBox", "yes"},
        {"yesNoBox", "no"},
        {"openFile", "none"},
        {"saveFile", "none"},
        {"blankSquare", "none"},
        {"newGame", "none"},
        {"options", "none"},
        {"about", closed},
        {"hint", "no"},
        {"shareStatistics", closed},
        {"optionsChosen", closed},
    };
    UnattendedDialogService unattended(m_harness->window.get());
    for (const DialogQuestion& q : questions()) {
      QStringList replies;
      q.ask(unattended, [&replies](const QString& answer) { replies << answer; });
      QVERIFY2(QApplication::activeModalWidget() == nullptr, q.name);
      // Compared without waiting, so the answer must have come within the call. A question missing
      // from the map gives an empty text and fails.
      QCOMPARE(replies, QStringList{answers.value(QString::fromLatin1(q.name))});
    }
  }

 private:
  static QString writeGame(const QString& path) {
    const ardovance::ui::testing::FixtureGame game(
        {{PlayerKind::Human, "Ann"}, {PlayerKind::Smart, "Bob"}});
    QFile file(path);
    // An empty path reports the failure to initTestCase, which then stops the suite.
    if (!file.open(QIODevice::WriteOnly)) return {};
    // The text reaches the disk when the QFile is destroyed on return, which flushes and closes
    // it.
    file.write(QByteArray::fromStdString(savedGameText(game.game.state)));
    return path;
  }

  // Declared in the order they are made, so that if cleanupTestCase has not run, the service is
  // still destroyed first and the preferences last.
  std::unique_ptr<Preferences> m_preferences;
  std::unique_ptr<Harness> m_harness;
  std::unique_ptr<QtDialogService> m_service;
};

ARDOVANCE_DIALOG_SUITE(AsyncDialogsTest);

#include "async_dialogs_test.moc"
