/*
 * Builds a window's menus from one shared set of actions and keeps them in step with the game. The
 * constructor fills each menu once; after that show() swaps which menus hang on the bar, and
 * apply() picks the set from the rules and updates marks, texts and enabled states. Since an
 * action can sit in both sets, its text, shortcuts and enabled state are shared, and a change made
 * for one menu is seen in the other. The network menu, handed in later, is remembered so that a
 * rebuilt bar gets it back.
 */
#include "ui/menus.h"

#include <QMenuBar>

#include "engine/commands.h"

namespace ardovance::ui {

namespace {

// The command is named by pointer to member, so the table can be constant and still be applied to
// whichever Actions object the constructor is given.
struct Accelerator {
  int key;
  QAction* Actions::*command;
};

const Accelerator acceleratorTable[] = {{Qt::Key_E, &Actions::endTurn},
                                        {Qt::Key_B, &Actions::buySellShares},
                                        {Qt::Key_I, &Actions::viewHideChits},
                                        {Qt::Key_D, &Actions::discardChit},
                                        {Qt::Key_P, &Actions::placeChit}};

// Commands whose keys show() gives and takes away. Quit is not among them: exitGame is in both
// menu sets and keeps the keys the constructor gives it.
struct StandardKey {
  QAction* Actions::*command;
  QKeySequence::StandardKey key;
};

const StandardKey standardKeys[] = {{&Actions::newSameOptions, QKeySequence::New},
                                    {&Actions::openGame, QKeySequence::Open},
                                    {&Actions::saveGame, QKeySequence::Save},
                                    {&Actions::help, QKeySequence::HelpContents}};

// The platform's keys for a standard action. Where the platform has no key to
// quit (Windows leaves it to Alt+F4), Ctrl+Q quits all the same.
QList<QKeySequence> keysOf(QKeySequence::StandardKey key) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty() && key == QKeySequence::Quit) keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
  return keys;
}

// Walks the menus depth first. A submenu adds its entries but not its own title, and an action
// already in the list is not added again, so the order is that of first meeting.
void addItems(const QList<QAction*>& actions, QList<QAction*>& items) {
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    if (action->menu() != nullptr) {
      addItems(action->menu()->actions(), items);
    } else if (!items.contains(action)) {
      items << action;
    }
  }
}

}  // namespace

Menus::Menus(QMainWindow* window, Actions& actions)
    : QObject(window), m_window(window), m_actions(actions) {
  // The main menus come first because they set the texts of actions, such as Exit and Show Graph,
  // that the computer menus then add as they are.
  buildMain();
  buildComputer();
  buildView();
  buildTurn();
  // Exit and End Game are one command: Ctrl+Q is on it in both menus.
  m_actions.exitGame->setShortcuts(keysOf(QKeySequence::Quit));
  // A key, not an item: it reaches its command also while the item is
  // greyed, and the rules answer it.
  for (const Accelerator& accelerator : acceleratorTable) {
    auto* key = new QShortcut(QKeySequence(Qt::ALT | accelerator.key), window);
    key->setContext(Qt::WindowShortcut);
    QAction* command = m_actions.*accelerator.command;
    // The command is also the connection's context object, so the connection ends when the action
    // is destroyed and the lambda is not left with a dead pointer.
    connect(key, &QShortcut::activated, command, [command] { Actions::run(command); });
    m_accelerators.push_back(key);
  }
  // m_computerShown starts out true, so this call counts as a change and builds the main bar. Were
  // it false at the start, show() would return at once and leave the bar empty.
  show(false);
}

// The text is set on the action itself and so changes wherever else the action sits. A second menu
// that shares an action takes it by plain addAction.
QAction* Menus::item(QMenu* menu, QAction* action, const QString& text) {
  action->setText(text);
  menu->addAction(action);
  return action;
}

void Menus::buildMain() {
  Actions& a = m_actions;
  m_mainGame = new QMenu(tr("&Game"), m_window);
  item(m_mainGame, a.newSameOptions, tr("New Game, S&ame Options"));
  item(m_mainGame, a.newNewOptions, tr("New Game, &New Options"));
  m_mainGame->addSeparator();
  item(m_mainGame, a.openGame, tr("&Open Saved Game"));
  m_recent = new QMenu(tr("Open &Recent"), m_window);
  // A QMenu does not show the tips of its actions unless told to, and the recent files carry their
  // paths there.
  m_recent->setToolTipsVisible(true);
  m_mainGame->addMenu(m_recent);
  a.clearRecent->setText(tr("&Clear List"));
  // Gives the submenu its first content: with no recent files it holds Clear List alone and its
  // title is greyed.
  setRecentFiles({});
  item(m_mainGame, a.saveGame, tr("&Save Game"));
  m_mainGame->addSeparator();
  item(m_mainGame, a.exitGame, tr("&Exit"));

  m_mainOptions = new QMenu(tr("&Options"), m_window);
  item(m_mainOptions, a.showOptions, tr("Show Play &Options.."));
  m_mainOptions->addSeparator();
  // What follows the tab is only text in the menu's shortcut column. The key itself works through
  // the QShortcut made in the constructor, so the two must be changed together.
  item(m_mainOptions, a.buySellShares, tr("&Buy/Sell Shares\tAlt+B"));
  item(m_mainOptions, a.discardChit, tr("&Discard Chit\tAlt+D"));
  item(m_mainOptions, a.viewHideChits, tr("V&iew Chits\tAlt+I"));
  item(m_mainOptions, a.placeChit, tr("&Place A Chit\tAlt+P"));
  item(m_mainOptions, a.sellAllShares, tr("Sell &All Shares"));
  item(m_mainOptions, a.changeToComputer, tr("Change To &Computer"));
  m_mainOptions->addSeparator();
  item(m_mainOptions, a.showGraph, tr("Show &Graph"));
  m_mainOptions->addSeparator();
  item(m_mainOptions, a.endTurn, tr("&End Turn\tAlt+E"));
  m_mainOptions->addSeparator();
  item(m_mainOptions, a.hideChitsOnPlay, tr("&Hide Chits After Placement"));
  item(m_mainOptions, a.showDiscards, tr("&Show Discarded Pieces"));

  // Info is in none of the main menus: show() puts it straight on the main bar, so here it only
  // gets its text.
  a.info->setText(tr("I&nfo.."));

  m_mainHelp = new QMenu(tr("&Help"), m_window);
  item(m_mainHelp, a.help, tr("&Help..."));
  item(m_mainHelp, a.about, tr("&About..."));
}

void Menus::buildComputer() {
  Actions& a = m_actions;
  m_computerGame = new QMenu(tr("&Game"), m_window);
  m_computerGame->addAction(a.exitGame);
  m_computerOptions = new QMenu(tr("&Options"), m_window);
  m_computerOptions->addAction(a.showOptions);
  m_computerOptions->addAction(a.info);
  m_computerOptions->addAction(a.showGraph);
  item(m_computerOptions, a.changeToHuman, tr("Change to &Human"));
  m_computerOptions->addAction(a.showDiscards);
}

void Menus::buildView() {
  Actions& a = m_actions;
  m_view = new QMenu(tr("&View"), m_window);
  item(m_view, a.markNewSquares, tr("&Mark Squares Placed Since My Turn"));
  item(m_view, a.decisionAids, tr("Decision &Aids"));
  item(m_view, a.undoShown, tr("&Undo Within a Turn"));
  item(m_view, a.fileInTitle, tr("&File Name in Title Bar"));
  item(m_view, a.thinkingMark, tr("Show When a Computer &Thinks"));
  item(m_view, a.sinceYourTurn, tr("What &Changed Since My Turn"));
  item(m_view, a.whyGameEnded, tr("Why the Game &Ended"));
  item(m_view, a.graphMarks, tr("Graph Outlines and &Backings"));
  item(m_view, a.autosave, tr("Autosa&ve Game in Progress"));
  QMenu* pace = m_view->addMenu(tr("Computer &Pace"));
  for (const PaceRow& row : paceTable) item(pace, a.pace(row.pace), tr(row.text));
  item(m_view, a.announcements, tr("A&nnounce Turns to Screen Readers"));
  item(m_view, a.whereAmI, tr("&Where Am I"));
  m_view->addSeparator();
  item(m_view, a.hint, tr("&Hint"));
  item(m_view, a.playHint, tr("Pla&y the Hint"));
  m_view->addSeparator();
  item(m_view, a.statistics, tr("Stat&istics..."));
  item(m_view, a.recordGames, tr("&Record Finished Games"));
}

void Menus::buildTurn() {
  m_turn = new QMenu(tr("&Turn"), m_window);
  item(m_turn, m_actions.undo, tr("&Undo"));
  item(m_turn, m_actions.redo, tr("&Redo"));
}

// Turned off, the Turn menu goes from both bars and its keys do nothing.
void Menus::setUndoShown(bool shown) {
  m_actions.undoShown->setChecked(shown);
  // Both bars use the menu's one action, so its visibility also survives a rebuild of the bar by
  // show().
  m_turn->menuAction()->setVisible(shown);
  // Showing the menu again does not enable Undo and Redo; that is left to a later setUndoRedo().
  if (!shown) m_actions.setUndoRedo(false, false);
}

void Menus::setNetworkMenu(QMenu* menu) {
  m_network = menu;
  QMenuBar* bar = m_window->menuBar();
  const QList<QAction*> shown = bar->actions();
  const int turn = static_cast<int>(shown.indexOf(m_turn->menuAction()));
  // The main bar reads Game, Options, View, Turn, Info, Help: Turn is at 3, so the menu goes in
  // before Info at 4. On the computer bar Turn is last, 4 is not below the size of 4, and a null
  // position appends.
  bar->insertMenu(turn + 1 < shown.size() ? shown[turn + 1] : nullptr, menu);
}

void Menus::setTurnLogItem(QAction* action) {
  action->setText(tr("Turn &Log"));
  action->setObjectName(QStringLiteral("turnLog"));
  const QList<QAction*> items = m_view->actions();
  m_view->insertAction(items.isEmpty() ? nullptr : items.first(), action);
  m_actions.turnLog = action;
}

void Menus::setStandingsItem(QAction* action) {
  action->setText(tr("&Standings"));
  action->setObjectName(QStringLiteral("standings"));
  const QList<QAction*> items = m_view->actions();
  // Counts on setTurnLogItem() having run: with the turn log at 0, inserting before items[1] makes
  // this the second item. Called first, it would land after the first mark item instead.
  m_view->insertAction(items.size() < 2 ? nullptr : items[1], action);
  m_actions.standings = action;
}

void Menus::setRecentFiles(const QStringList& paths) {
  m_actions.setRecentFiles(paths);
  m_recent->clear();
  // The count comes from the actions and not from the paths, so the loop stays within the items
  // that exist.
  const int count = m_actions.recentCount();
  for (int i = 0; i < count; ++i) m_recent->addAction(m_actions.recent(i));
  m_recent->addSeparator();
  m_recent->addAction(m_actions.clearRecent);
  m_recent->menuAction()->setEnabled(count > 0);
}

QList<QAction*> Menus::items(bool computer) const {
  QList<QAction*> items;
  if (computer) {
    for (const QMenu* menu : {m_computerGame, m_computerOptions, m_view, m_turn}) {
      addItems(menu->actions(), items);
    }
  } else {
    for (const QMenu* menu : {m_mainGame, m_mainOptions, m_view, m_turn}) {
      addItems(menu->actions(), items);
    }
    // Listed between Turn and Help, where it stands on the main bar.
    items << m_actions.info;
    addItems(m_mainHelp->actions(), items);
  }
  return items;
}

// The bar holds one menu set at a time; the standard keys live only on the
// items shown. Exit and Info read as each menu has them.
void Menus::show(bool computer) {
  if (computer == m_computerShown) return;
  m_computerShown = computer;
  QMenuBar* bar = m_window->menuBar();
  // This only takes the entries off the bar. The menus belong to the window and are hung up again
  // below.
  bar->clear();
  for (const StandardKey& standard : standardKeys) {
    (m_actions.*standard.command)
        ->setShortcuts(computer ? QList<QKeySequence>() : keysOf(standard.key));
  }
  m_actions.exitGame->setText(computer ? tr("&End Game") : tr("&Exit"));
  m_actions.info->setText(computer ? tr("I&nfo...") : tr("I&nfo.."));
  if (computer) {
    bar->addMenu(m_computerGame);
    bar->addMenu(m_computerOptions);
    bar->addMenu(m_view);
    bar->addMenu(m_turn);
    if (m_network) bar->addMenu(m_network);
  } else {
    bar->addMenu(m_mainGame);
    bar->addMenu(m_mainOptions);
    bar->addMenu(m_view);
    bar->addMenu(m_turn);
    if (m_network) bar->addMenu(m_network);
    bar->addAction(m_actions.info);
    bar->addMenu(m_mainHelp);
  }
}

// show() comes first, as it settles which set is on the bar. The call may be repeated for the same
// state, since it sets values and does not toggle them.
void Menus::apply(const GameState& state, bool placed) {
  Actions& a = m_actions;
  const AvailableCommands states = availableCommands(state, placed);
  show(states.computerMenu);
  // While a computer is to move, its pause included, the keys send nothing.
  for (QShortcut* accelerator : m_accelerators) accelerator->setEnabled(!states.computerMenu);
  a.showDiscards->setChecked(state.showDiscards);
  // A hint is advice for a person to move, never for a computer.
  a.hint->setEnabled(!state.noGame && !state.current().isComputer);
  a.playHint->setEnabled(a.hint->isEnabled());
  // The states below belong to items of the main menus. They may go stale while the computer set
  // is shown, and the next apply() with a human to move renews them.
  if (states.computerMenu) return;
  a.endTurn->setEnabled(states.endTurn);
  a.discardChit->setEnabled(states.discardChit);
  a.buySellShares->setEnabled(states.buySellShares);
  a.placeChit->setEnabled(states.placeChit);
  a.sellAllShares->setEnabled(states.sellAllShares);
  a.changeToComputer->setEnabled(states.changeToComputer);
  a.hideChitsOnPlay->setChecked(state.options.hideChitsOnPlay);
  a.viewHideChits->setText(state.chitsHidden ? tr("V&iew Chits\tAlt+I") : tr("H&ide Chits\tAlt+I"));
}

}  // namespace ardovance::ui
