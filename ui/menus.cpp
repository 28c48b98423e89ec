#include "ui/menus.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMenuBar>
#include <algorithm>
#include <iterator>

#include "engine/commands.h"
#include "ui/preferences.h"

namespace ardovance::ui {

namespace {

struct Accelerator {
  int key;
  int id;
};

const Accelerator acceleratorTable[] = {{Qt::Key_E, command::endTurn},
                                        {Qt::Key_B, command::buySellShares},
                                        {Qt::Key_I, command::viewHideChits},
                                        {Qt::Key_D, command::discardChit},
                                        {Qt::Key_P, command::placeChit}};

struct StandardKey {
  int id;
  QKeySequence::StandardKey key;
};

const StandardKey standardKeys[] = {{command::newSameOptions, QKeySequence::New},
                                    {command::openGame, QKeySequence::Open},
                                    {command::saveGame, QKeySequence::Save},
                                    {command::exitGame, QKeySequence::Quit},
                                    {command::help, QKeySequence::HelpContents}};

// The platform's keys for a standard action. Where the platform has no key to
// quit (Windows leaves it to Alt+F4), Ctrl+Q quits all the same.
QList<QKeySequence> keysOf(QKeySequence::StandardKey key) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty() && key == QKeySequence::Quit) keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
  return keys;
}

}  // namespace

Menus::Menus(QMainWindow* window) : QObject(window), m_window(window) {
  buildMain();
  buildComputer();
  buildView();
  buildTurn();
  for (const Accelerator& accelerator : acceleratorTable) {
    auto* action = new QAction(window);
    action->setShortcut(QKeySequence(Qt::ALT | accelerator.key));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setData(accelerator.id);
    const int id = accelerator.id;
    connect(action, &QAction::triggered, this, [this, id] { Q_EMIT command(id); });
    window->addAction(action);
    m_accelerators.push_back(action);
  }
  show(false);
}

QAction* Menus::item(QMenu* menu, std::map<int, QAction*>& items, int id, const QString& text) {
  QAction* action = menu->addAction(text);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { Q_EMIT command(id); });
  items[id] = action;
  return action;
}

void Menus::buildMain() {
  m_mainGame = new QMenu(tr("&Game"), m_window);
  item(m_mainGame, m_main, command::newSameOptions, tr("New Game, S&ame Options"));
  item(m_mainGame, m_main, command::newNewOptions, tr("New Game, &New Options"));
  m_mainGame->addSeparator();
  item(m_mainGame, m_main, command::openGame, tr("&Open Saved Game"));
  m_recent = new QMenu(tr("Open &Recent"), m_window);
  m_recent->setToolTipsVisible(true);
  m_mainGame->addMenu(m_recent);
  setRecentFiles({});
  item(m_mainGame, m_main, command::saveGame, tr("&Save Game"));
  m_mainGame->addSeparator();
  item(m_mainGame, m_main, command::exitGame, tr("&Exit"));

  m_mainOptions = new QMenu(tr("&Options"), m_window);
  item(m_mainOptions, m_main, command::showOptions, tr("Show Play &Options.."));
  m_mainOptions->addSeparator();
  item(m_mainOptions, m_main, command::buySellShares, tr("&Buy/Sell Shares\tAlt+B"));
  item(m_mainOptions, m_main, command::discardChit, tr("&Discard Chit\tAlt+D"));
  item(m_mainOptions, m_main, command::viewHideChits, tr("V&iew Chits\tAlt+I"));
  item(m_mainOptions, m_main, command::placeChit, tr("&Place A Chit\tAlt+P"));
  item(m_mainOptions, m_main, command::sellAllShares, tr("Sell &All Shares"));
  item(m_mainOptions, m_main, command::changeToComputer, tr("Change To &Computer"));
  m_mainOptions->addSeparator();
  item(m_mainOptions, m_main, command::showGraph, tr("Show &Graph"));
  m_mainOptions->addSeparator();
  item(m_mainOptions, m_main, command::endTurn, tr("&End Turn\tAlt+E"));
  m_mainOptions->addSeparator();
  item(m_mainOptions, m_main, command::hideChitsOnPlay, tr("&Hide Chits After Placement"))
      ->setCheckable(true);
  item(m_mainOptions, m_main, command::showDiscards, tr("&Show Discarded Pieces"))
      ->setCheckable(true);

  m_mainInfo = new QAction(tr("I&nfo.."), m_window);
  m_mainInfo->setData(command::info);
  connect(m_mainInfo, &QAction::triggered, this, [this] { Q_EMIT command(command::info); });
  m_main[command::info] = m_mainInfo;

  m_mainHelp = new QMenu(tr("&Help"), m_window);
  item(m_mainHelp, m_main, command::help, tr("&Help..."));
  item(m_mainHelp, m_main, command::about, tr("&About..."));
}

void Menus::buildComputer() {
  m_computerGame = new QMenu(tr("&Game"), m_window);
  item(m_computerGame, m_computer, command::exitGame, tr("&End Game"));
  m_computerOptions = new QMenu(tr("&Options"), m_window);
  item(m_computerOptions, m_computer, command::showOptions, tr("Show Play &Options.."));
  item(m_computerOptions, m_computer, command::info, tr("I&nfo..."));
  item(m_computerOptions, m_computer, command::showGraph, tr("Show &Graph"));
  item(m_computerOptions, m_computer, command::changeToHuman, tr("Change to &Human"));
  item(m_computerOptions, m_computer, command::showDiscards, tr("&Show Discarded Pieces"))
      ->setCheckable(true);
}

void Menus::buildView() {
  m_view = new QMenu(tr("&View"), m_window);
  item(m_view, m_viewItems, command::markNewSquares, tr("&Mark Squares Placed Since My Turn"))
      ->setCheckable(true);
  item(m_view, m_viewItems, command::decisionAids, tr("Decision &Aids"))->setCheckable(true);
  item(m_view, m_viewItems, command::undoShown, tr("&Undo Within a Turn"))->setCheckable(true);
  item(m_view, m_viewItems, command::fileInTitle, tr("&File Name in Title Bar"))
      ->setCheckable(true);
  item(m_view, m_viewItems, command::thinkingMark, tr("Show When a Computer &Thinks"))
      ->setCheckable(true);
  item(m_view, m_viewItems, command::sinceYourTurn, tr("What &Changed Since My Turn"))
      ->setCheckable(true);
  item(m_view, m_viewItems, command::whyGameEnded, tr("Why the Game &Ended"))->setCheckable(true);
  item(m_view, m_viewItems, command::graphMarks, tr("Graph Outlines and &Backings"))
      ->setCheckable(true);
  item(m_view, m_viewItems, command::autosave, tr("Autosa&ve Game in Progress"))
      ->setCheckable(true);
  QMenu* pace = m_view->addMenu(tr("Computer &Pace"));
  auto* paces = new QActionGroup(pace);
  paces->setExclusive(true);
  for (std::size_t i = 0; i < paceTable.size(); ++i) {
    QAction* action =
        item(pace, m_viewItems, command::paceFirst + static_cast<int>(i), tr(paceTable[i].text));
    action->setCheckable(true);
    paces->addAction(action);
  }
  item(m_view, m_viewItems, command::announcements, tr("A&nnounce Turns to Screen Readers"))
      ->setCheckable(true);
  // Alt and a letter, as the game's own keys, and one that no menu takes.
  item(m_view, m_viewItems, command::whereAmI, tr("&Where Am I"))
      ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
  m_view->addSeparator();
  QAction* hint = item(m_view, m_viewItems, command::hint, tr("&Hint"));
  hint->setShortcut(QKeySequence(Qt::Key_H));
  hint->setEnabled(false);  // until a person is to move
  QAction* playHint = item(m_view, m_viewItems, command::playHint, tr("Pla&y the Hint"));
  playHint->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_H));
  playHint->setEnabled(false);
  m_view->addSeparator();
  item(m_view, m_viewItems, command::statistics, tr("Stat&istics..."));
  item(m_view, m_viewItems, command::recordGames, tr("&Record Finished Games"))->setCheckable(true);
}

void Menus::buildTurn() {
  m_turn = new QMenu(tr("&Turn"), m_window);
  QAction* undo = item(m_turn, m_viewItems, command::undo, tr("&Undo"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = item(m_turn, m_viewItems, command::redo, tr("&Redo"));
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  setUndoRedo(false, false);
}

void Menus::setUndoRedo(bool undo, bool redo) {
  m_viewItems[command::undo]->setEnabled(m_undoShown && undo);
  m_viewItems[command::redo]->setEnabled(m_undoShown && redo);
}

// Turned off, the Turn menu goes from both bars and its keys do nothing.
void Menus::setUndoShown(bool shown) {
  m_undoShown = shown;
  m_viewItems[command::undoShown]->setChecked(shown);
  m_turn->menuAction()->setVisible(shown);
  if (!shown) setUndoRedo(false, false);
}

void Menus::setTurnLogItem(QAction* action) {
  action->setText(tr("Turn &Log"));
  action->setData(command::turnLog);
  const QList<QAction*> items = m_view->actions();
  m_view->insertAction(items.isEmpty() ? nullptr : items.first(), action);
  m_viewItems[command::turnLog] = action;
}

void Menus::setStandingsItem(QAction* action) {
  action->setText(tr("&Standings"));
  action->setData(command::standings);
  const QList<QAction*> items = m_view->actions();
  m_view->insertAction(items.size() < 2 ? nullptr : items[1], action);
  m_viewItems[command::standings] = action;
}

// Numbered from 1 with the file's name; an ampersand in a name is shown, not
// taken for a mnemonic.
void Menus::setRecentFiles(const QStringList& paths) {
  m_recent->clear();
  for (auto it = m_main.begin(); it != m_main.end();) {
    const bool recent = it->first >= command::recentFirst &&
                        it->first < command::recentFirst + Preferences::maxRecentFiles;
    it = recent ? m_main.erase(it) : std::next(it);
  }
  m_main.erase(command::clearRecent);
  const int count = std::min<int>(paths.size(), Preferences::maxRecentFiles);
  for (int i = 0; i < count; ++i) {
    QString name = QFileInfo(paths[i]).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = item(m_recent, m_main, command::recentFirst + i,
                           QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    action->setToolTip(paths[i]);
    action->setStatusTip(paths[i]);
  }
  m_recent->addSeparator();
  item(m_recent, m_main, command::clearRecent, tr("&Clear List"));
  m_recent->menuAction()->setEnabled(count > 0);
}

QAction* Menus::mainItem(int id) const {
  const auto found = m_main.find(id);
  if (found != m_main.end()) return found->second;
  const auto view = m_viewItems.find(id);
  return view == m_viewItems.end() ? nullptr : view->second;
}

QAction* Menus::paceItem(ComputerPace pace) const {
  return mainItem(command::paceFirst + static_cast<int>(paceIndex(pace)));
}

QAction* Menus::computerItem(int id) const {
  const auto found = m_computer.find(id);
  if (found != m_computer.end()) return found->second;
  const auto view = m_viewItems.find(id);
  return view == m_viewItems.end() ? nullptr : view->second;
}

// The bar holds one menu set at a time; the standard keys live only on the
// items shown, so Ctrl+Q is never bound twice.
void Menus::show(bool computer) {
  if (computer == m_computerShown) return;
  m_computerShown = computer;
  QMenuBar* bar = m_window->menuBar();
  bar->clear();
  for (const StandardKey& standard : standardKeys) {
    const QList<QKeySequence> keys = keysOf(standard.key);
    if (QAction* action = mainItem(standard.id)) {
      action->setShortcuts(computer ? QList<QKeySequence>() : keys);
    }
    if (QAction* action = computerItem(standard.id)) {
      action->setShortcuts(computer ? keys : QList<QKeySequence>());
    }
  }
  if (computer) {
    bar->addMenu(m_computerGame);
    bar->addMenu(m_computerOptions);
    bar->addMenu(m_view);
    bar->addMenu(m_turn);
  } else {
    bar->addMenu(m_mainGame);
    bar->addMenu(m_mainOptions);
    bar->addMenu(m_view);
    bar->addMenu(m_turn);
    bar->addAction(m_mainInfo);
    bar->addMenu(m_mainHelp);
  }
}

void Menus::apply(const GameState& state, bool placed) {
  const AvailableCommands states = availableCommands(state, placed);
  show(states.computerMenu);
  // While a computer is to move, its pause included, the keys send nothing.
  for (QAction* accelerator : m_accelerators) accelerator->setEnabled(!states.computerMenu);
  m_main[command::showDiscards]->setChecked(state.showDiscards);
  m_computer[command::showDiscards]->setChecked(state.showDiscards);
  // A hint is advice for a person to move, never for a computer.
  m_viewItems[command::hint]->setEnabled(!state.noGame && !state.current().isComputer);
  m_viewItems[command::playHint]->setEnabled(m_viewItems[command::hint]->isEnabled());
  if (states.computerMenu) return;
  m_main[command::endTurn]->setEnabled(states.endTurn);
  m_main[command::discardChit]->setEnabled(states.discardChit);
  m_main[command::buySellShares]->setEnabled(states.buySellShares);
  m_main[command::placeChit]->setEnabled(states.placeChit);
  m_main[command::sellAllShares]->setEnabled(states.sellAllShares);
  m_main[command::changeToComputer]->setEnabled(states.changeToComputer);
  m_main[command::hideChitsOnPlay]->setChecked(state.options.hideChitsOnPlay);
  m_main[command::viewHideChits]->setText(state.chitsHidden ? tr("V&iew Chits\tAlt+I")
                                                            : tr("H&ide Chits\tAlt+I"));
}

}  // namespace ardovance::ui
