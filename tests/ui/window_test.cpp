#include "window_test.h"

#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include "engine/consistency.h"
#include "engine/placement.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

const QStringList mainTitles = {QStringLiteral("&Game"),    QStringLiteral("&Options"),
                                QStringLiteral("&View"),    QStringLiteral("&Turn"),
                                QStringLiteral("Netwo&rk"), QStringLiteral("I&nfo.."),
                                QStringLiteral("&Help")};
const QStringList computerTitles = {QStringLiteral("&Game"), QStringLiteral("&Options"),
                                    QStringLiteral("&View"), QStringLiteral("&Turn"),
                                    QStringLiteral("Netwo&rk")};

// The six items UpdateMenus enables and grays, in the order of its table.
QAction* Actions::*const turnItems[] = {&Actions::endTurn,       &Actions::discardChit,
                                        &Actions::buySellShares, &Actions::placeChit,
                                        &Actions::sellAllShares, &Actions::changeToComputer};

QString enabledItems(const Harness& harness) {
  QString text;
  for (QAction* Actions::*command : turnItems)
    text += harness.item(command)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  return text;
}

// Uses up the current player's placement through the board itself, as a player would with the
// mouse. A failing QVERIFY here returns from this helper only: the test is marked failed, but the
// calling test function runs on.
void placeByDoubleClick(Harness& harness) {
  const int slot = placeableSlot(harness.state());
  // Slots count from 1, so anything lower means that no chit in the hand can be placed and there
  // is nothing to click.
  QVERIFY(slot > 0);
  harness.doubleClick(harness.layout().handChitRect(slot).center());
  QVERIFY(harness.state().placedThisTurn);
}

// A human's game (two humans, blanks on unless asked otherwise).
QString humanGame(const QTemporaryDir& dir, bool blanks = true, std::uint64_t seed = 3) {
  // The seed fixes the game, so repeated calls with the same arguments give the same one. The file
  // name is fixed too, so a test should open one such game before asking for the next in the same
  // directory.
  GameOptions options;
  options.blanksOn = blanks;
  FixtureGame fixture({human("Ann"), human("Bob")}, options, seed);
  return fixture.save(dir, QStringLiteral("humans.ard"));
}

// A game whose first player is a computer, saved before any turn: opening
// it queues that computer's turn.
QString computerFirstGame(const QTemporaryDir& dir, const QString& name,
                          std::initializer_list<RosterLine> roster) {
  FixtureGame fixture(roster, GameOptions{}, 9);
  return fixture.save(dir, name);
}

}  // namespace

// WindowTest

void WindowTest::opensIdle() {
  Harness harness;
  QCOMPARE(harness.window->windowTitle(), QStringLiteral("Ardovance"));
  QVERIFY(harness.state().noGame);
  QVERIFY(harness.state().chitsHidden);
  QCOMPARE(harness.menuTitles(), mainTitles);
  QCOMPARE(enabledItems(harness), QStringLiteral("000000"));
  QCOMPARE(harness.item(&Actions::viewHideChits)->text(), QStringLiteral("V&iew Chits\tAlt+I"));
  QCOMPARE(harness.board()->ribbon()->button(Ribbon::HideView)->text(),
           QStringLiteral("V&iew Chits"));
  QVERIFY(!harness.item(&Actions::hideChitsOnPlay)->isChecked());
  QVERIFY(!harness.item(&Actions::showDiscards)->isChecked());
  // Every command of both menus has its item.
  const Actions& a = harness.actions();
  const QList<QAction*> mainItems = harness.window->menus()->items(false);
  for (const QAction* action :
       {a.newSameOptions, a.newNewOptions, a.openGame, a.saveGame, a.exitGame, a.showOptions,
        a.buySellShares, a.discardChit, a.viewHideChits, a.placeChit, a.sellAllShares,
        a.changeToComputer, a.showGraph, a.endTurn, a.hideChitsOnPlay, a.showDiscards, a.info,
        a.help, a.about}) {
    QVERIFY2(mainItems.contains(action), qPrintable(action->objectName()));
  }
  const QList<QAction*> computerItems = harness.window->menus()->items(true);
  for (const QAction* action :
       {a.exitGame, a.showOptions, a.info, a.showGraph, a.changeToHuman, a.showDiscards}) {
    QVERIFY2(computerItems.contains(action), qPrintable(action->objectName()));
  }
  QCOMPARE(harness.item(&Actions::exitGame)->text(), QStringLiteral("&Exit"));
  QCOMPARE(harness.item(&Actions::info)->text(), QStringLiteral("I&nfo.."));
}

void WindowTest::menusInEveryPhase() {
  QTemporaryDir dir;
  {
    // A human before placing, blanks on: Change To Computer grayed.
    Harness harness;
    QVERIFY(harness.open(humanGame(dir)));
    QCOMPARE(harness.menuTitles(), mainTitles);
    QCOMPARE(enabledItems(harness), QStringLiteral("010100"));
    QCOMPARE(harness.item(&Actions::viewHideChits)->text(), QStringLiteral("H&ide Chits\tAlt+I"));
    // After placing: End Turn, Buy/Sell and Sell All.
    placeByDoubleClick(harness);
    QCOMPARE(enabledItems(harness), QStringLiteral("101010"));
    QCOMPARE(harness.board()->playerPanelLines().value(1), QStringLiteral("Buy/Sell"));
    // Check marks follow their options.
    harness.item(&Actions::hideChitsOnPlay)->trigger();
    QVERIFY(harness.state().options.hideChitsOnPlay);
    QVERIFY(harness.item(&Actions::hideChitsOnPlay)->isChecked());
    harness.item(&Actions::showDiscards)->trigger();
    QVERIFY(harness.state().showDiscards);
    QVERIFY(harness.window->actions()->showDiscards->isChecked());
  }
  {
    // Blanks off: Change To Computer offered before placing.
    Harness harness;
    QVERIFY(harness.open(humanGame(dir, false)));
    QCOMPARE(enabledItems(harness), QStringLiteral("010101"));
    placeByDoubleClick(harness);
    // End of turn queued; once it ran, the next (computer) player's menu.
    harness.window->runCommand(
        harness.window->actions()->changeToComputer);  // refused after placing
    QVERIFY(!harness.state().current().isComputer);
  }
  {
    // A computer to move: the COMPUTER menu; after End Game, the main menu
    // with every turn item grayed.
    Harness harness;
    harness.holdTurns();
    QVERIFY(harness.open(
        computerFirstGame(dir, QStringLiteral("cpu.ard"), {smart("Cpu"), human("Ann")})));
    QVERIFY(harness.window->menus()->computerMenuShown());
    QCOMPARE(harness.menuTitles(), computerTitles);
    // Exit and Info read as the computer's menu has them.
    QCOMPARE(harness.item(&Actions::exitGame)->text(), QStringLiteral("&End Game"));
    QCOMPARE(harness.item(&Actions::info)->text(), QStringLiteral("I&nfo..."));
    harness.dialogs->yesNoAnswers = {true};
    harness.window->close();
    QVERIFY(harness.state().noGame);
    QVERIFY(harness.window->isVisible());
    QCOMPARE(harness.menuTitles(), mainTitles);
    QCOMPARE(enabledItems(harness), QStringLiteral("000000"));
    QCOMPARE(harness.item(&Actions::viewHideChits)->text(),
             harness.state().chitsHidden ? QStringLiteral("V&iew Chits\tAlt+I")
                                         : QStringLiteral("H&ide Chits\tAlt+I"));
  }
}

void WindowTest::acceleratorsReachTheirCommandOnce_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("command");
  QTest::newRow("Alt+E") << int(Qt::Key_E) << "endTurn";
  QTest::newRow("Alt+B") << int(Qt::Key_B) << "buySellShares";
  QTest::newRow("Alt+I") << int(Qt::Key_I) << "viewHideChits";
  QTest::newRow("Alt+D") << int(Qt::Key_D) << "discardChit";
  QTest::newRow("Alt+P") << int(Qt::Key_P) << "placeChit";
}

// Each key reaches its command exactly once, none reaches a ribbon button,
// and with no game each command meets its refusal once.
void WindowTest::acceleratorsReachTheirCommandOnce() {
  QFETCH(int, key);
  QFETCH(QString, command);
  Harness harness;
  CommandSpy commands(harness);
  QSignalSpy ribbon(harness.board()->ribbon(), &Ribbon::clicked);
  harness.key(key, Qt::AltModifier);
  harness.settle();
  QCOMPARE(commands.run(), QStringList{command});
  QCOMPARE(ribbon.count(), 0);
  if (command == QLatin1String("viewHideChits")) {
    QVERIFY(!harness.state().chitsHidden);  // toggled once, also with no game
    QVERIFY(harness.dialogs->messages.empty());
  } else {
    QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
    QCOMPARE(harness.dialogs->messages[0].caption, std::string("Not in a Game"));
  }
  for (int i = 0; i < Ribbon::buttonCount; ++i) {
    QVERIFY(
        harness.board()->ribbon()->button(static_cast<Ribbon::Button>(i))->shortcut().isEmpty());
  }
}

void WindowTest::standardShortcuts() {
  Harness harness;
  CommandSpy commands(harness);
  const std::pair<QKeyCombination, const char*> keys[] = {{Qt::CTRL | Qt::Key_N, "newSameOptions"},
                                                          {Qt::CTRL | Qt::Key_O, "openGame"},
                                                          {Qt::CTRL | Qt::Key_S, "saveGame"},
                                                          {QKeyCombination(Qt::Key_F1), "help"}};
  for (const auto& [combination, command] : keys) {
    commands.clear();
    harness.key(combination.key(), combination.keyboardModifiers());
    QCOMPARE(commands.run(), QStringList{QLatin1String(command)});
  }
  // Ctrl+Q is Exit through the close query: with no game it closes at once.
  harness.key(Qt::Key_Q, Qt::ControlModifier);
  QTRY_VERIFY(!harness.window->isVisible());
  QVERIFY(harness.dialogs->messages.empty());
}

void WindowTest::ribbonButtons() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(humanGame(dir)));
  CommandSpy commands(harness);
  Ribbon* ribbon = harness.board()->ribbon();
  QCOMPARE(ribbon->button(Ribbon::End)->text(), QStringLiteral("&End"));
  QCOMPARE(ribbon->button(Ribbon::Discard)->text(), QStringLiteral("&Disc."));
  QCOMPARE(ribbon->button(Ribbon::BuySell)->text(), QStringLiteral("&Buy/Sell"));
  // End before placing meets the engine's refusal.
  QTest::mouseClick(ribbon->button(Ribbon::End), Qt::LeftButton);
  harness.settle();
  QVERIFY(harness.dialogs->shown("You must place or discard a piece"));
  // The fourth button hides the hand and relabels itself.
  QTest::mouseClick(ribbon->button(Ribbon::HideView), Qt::LeftButton);
  harness.settle();
  QVERIFY(harness.state().chitsHidden);
  QCOMPARE(ribbon->button(Ribbon::HideView)->text(), QStringLiteral("V&iew Chits"));
  QTest::mouseClick(ribbon->button(Ribbon::HideView), Qt::LeftButton);
  harness.settle();
  // Disc. asks for the chit; the cancelled chooser discards nothing, the
  // chosen one is discarded.
  harness.dialogs->chitAnswers = {placeableSlot(harness.state())};
  QTest::mouseClick(ribbon->button(Ribbon::Discard), Qt::LeftButton);
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  // End now passes the turn to Bob.
  QTest::mouseClick(ribbon->button(Ribbon::End), Qt::LeftButton);
  harness.settle();
  QCOMPARE(harness.state().current().name, std::string("Bob"));
  QVERIFY(!harness.state().placedThisTurn);
  // Each button ran its menu's command, End also while End Turn was greyed.
  QCOMPARE(commands.run(),
           QStringList({"endTurn", "viewHideChits", "viewHideChits", "discardChit", "endTurn"}));
}

void WindowTest::refusedTicksStayAsTheyWere_data() {
  QTest::addColumn<QString>("tick");
  for (const char* tick :
       {"markNewSquares", "decisionAids", "fileInTitle", "recordGames", "whyGameEnded",
        "announcements", "undoShown", "showDiscards", "hideChitsOnPlay", "pace3"}) {
    QTest::newRow(tick) << QString::fromLatin1(tick);
  }
}

// A screen reader presses a menu item while a dialog is open: the window
// refuses it, and the tick Qt turned shows the choice still in force.
void WindowTest::refusedTicksStayAsTheyWere() {
  QFETCH(QString, tick);
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(humanGame(dir)));
  QAction* action = harness.action(tick);
  QVERIFY(action != nullptr);
  const bool before = action->isChecked();
  const bool aids = harness.window->decisionAids();
  const GameState game = harness.state();
  {
    QDialog dialog(harness.window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QApplication::activeModalWidget() == &dialog);
    action->trigger();
    harness.settle();
    QCOMPARE(action->isChecked(), before);
    QCOMPARE(harness.window->computerPace(), ComputerPace::Instant);
    QCOMPARE(harness.window->decisionAids(), aids);
    QCOMPARE(harness.state().showDiscards, game.showDiscards);
    QCOMPARE(harness.state().options.hideChitsOnPlay, game.options.hideChitsOnPlay);
  }
  // Once the dialog is gone, the same press makes the choice.
  action->trigger();
  harness.settle();
  QCOMPARE(action->isChecked(), !before);
}

// Alt+B acts as a double click at x = squareWidth * layoutHeight on the top
// row (square O1 on the default board); the ribbon's Buy/Sell at A1.
void WindowTest::buySellPreselectsTheSquareOfItsPoint() {
  QTemporaryDir dir;
  std::uint64_t seed = 1;
  std::unique_ptr<FixtureGame> fixture;
  // The test needs a company on square O1, which no fixed setup provides, so seeds 1 to 59 are
  // tried until a game is still running after 80 turns with a company there. Columns count from 0,
  // so O is column 14 and the top row is row 0.
  for (; seed < 60; ++seed) {
    fixture = std::make_unique<FixtureGame>(
        std::initializer_list<RosterLine>{smart("A"), smart("B")}, GameOptions{}, seed);
    fixture->playTurns(80);
    if (!fixture->game.state.noGame && isCompany(fixture->game.state.code(14, 0))) {
      break;
    }
  }
  // The loop ends with seed at 60 only if none of the seeds fitted. Without this check the test
  // would go on with an unsuitable last game.
  QVERIFY(seed < 60);
  fixture->humanToMove();
  Harness harness;
  QVERIFY(harness.open(fixture->save(dir, QStringLiteral("trade.ard"))));
  // Before placing: the engine's refusal, no dialog.
  harness.key(Qt::Key_B, Qt::AltModifier);
  harness.settle();
  QVERIFY(harness.dialogs->shown("You Must Place Before Purchasing"));
  // An entry is recorded for each trade dialog opened, so an empty list proves that the refusal
  // came before any dialog.
  QVERIFY(harness.dialogs->tradeInitialCompanies.empty());
  harness.dialogs->chitAnswers = {1};
  harness.key(Qt::Key_D, Qt::AltModifier);
  harness.settle();
  QVERIFY(harness.state().placedThisTurn);
  harness.key(Qt::Key_B, Qt::AltModifier);
  harness.settle();
  QTest::mouseClick(harness.board()->ribbon()->button(Ribbon::BuySell), Qt::LeftButton);
  harness.settle();
  // Order and length both matter: first the company on O1 from the key, then the one on A1 from
  // the button, and no third entry from the refused attempt. The expected codes are read from the
  // board, so they follow whichever seed was found.
  QCOMPARE(harness.dialogs->tradeInitialCompanies,
           std::vector<int>({harness.state().code(14, 0), harness.state().code(0, 0)}));
}

void WindowTest::commandsEndToEnd() {
  QTemporaryDir dir;
  {
    // Sell All: every holding in open companies becomes cash.
    FixtureGame fixture({smart("A"), smart("B")}, GameOptions{}, 11);
    fixture.playTurns(30);
    fixture.humanToMove();
    Harness harness;
    QVERIFY(harness.open(fixture.save(dir, QStringLiteral("sell.ard"))));
    harness.dialogs->chitAnswers = {1};
    harness.key(Qt::Key_D, Qt::AltModifier);
    harness.settle();
    double worth = harness.state().current().cash;
    for (int k = 1; k <= companyCount; ++k) {
      worth += harness.state().current().shares[k] * harness.state().companies[k].price;
    }
    harness.item(&Actions::sellAllShares)->trigger();
    for (int k = 1; k <= companyCount; ++k) {
      if (harness.state().companies[k].open()) QCOMPARE(harness.state().current().shares[k], 0);
    }
    QCOMPARE(harness.state().current().cash, worth);
  }
  {
    // Change To Computer: the computer plays this turn at once.
    Harness harness;
    QVERIFY(harness.open(humanGame(dir, false)));
    harness.holdTurns();
    harness.item(&Actions::changeToComputer)->trigger();
    QVERIFY(harness.state().current().isComputer);
    QVERIFY(harness.window->menus()->computerMenuShown());
    harness.releaseTurns();
    QCOMPARE(harness.state().turnsPlayed, 1);
    QCOMPARE(harness.state().current().name, std::string("Bob"));
    QVERIFY(!harness.window->menus()->computerMenuShown());
  }
  {
    // Change to Human from the COMPUTER menu.
    Harness harness;
    harness.holdTurns();
    QVERIFY(harness.open(
        computerFirstGame(dir, QStringLiteral("cpu2.ard"), {smart("Cpu"), human("Ann")})));
    harness.dialogs->yesNoAnswers = {true};
    harness.window->actions()->changeToHuman->trigger();
    QVERIFY(harness.state().humanChangePending);
  }
  {
    // Hide Chits After Placement switched on after placing hides the hand.
    Harness harness;
    QVERIFY(harness.open(humanGame(dir)));
    placeByDoubleClick(harness);
    QVERIFY(!harness.state().chitsHidden);
    harness.item(&Actions::hideChitsOnPlay)->trigger();
    QVERIFY(harness.state().chitsHidden);
    QCOMPARE(harness.item(&Actions::viewHideChits)->text(), QStringLiteral("V&iew Chits\tAlt+I"));
    // About shows the version of the build.
    harness.item(&Actions::about)->trigger();
    QCOMPARE(harness.dialogs->aboutVersions,
             std::vector<QString>({QStringLiteral(ARDOVANCE_VERSION)}));
  }
}

void WindowTest::newGameCommands_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<bool>("gameOn");
  QTest::addColumn<bool>("confirm");    // the answer to "This will start a new game."
  QTest::addColumn<bool>("optionsOk");  // the Options dialog accepted
  QTest::addColumn<bool>("rosterOk");   // the New Game dialog accepted
  QTest::addColumn<bool>("withComputer");
  QTest::addColumn<bool>("newGame");
  QTest::addColumn<QString>("message");
  const QString same = QStringLiteral("newSameOptions");
  const QString fresh = QStringLiteral("newNewOptions");
  QTest::newRow("same options") << same << false << true << true << true << false << true << "";
  QTest::newRow("same options, roster cancelled")
      << same << true << true << true << false << false << false << "";
  QTest::newRow("new options") << fresh << false << true << true << true << false << true << "";
  QTest::newRow("new options, not confirmed") << fresh << true << false << true << true << false
                                              << false << "This will start a new game.  Continue?";
  QTest::newRow("new options cancelled") << fresh << true << true << false << true << false << false
                                         << "This will start a new game.  Continue?";
  // New options always start a game, with the roster it had.
  QTest::newRow("new options, roster cancelled")
      << fresh << false << true << true << false << false << true << "";
  QTest::newRow("blanks with a computer") << fresh << false << true << true << true << true << true
                                          << "Cannot have blanks with computer players.";
}

void WindowTest::newGameCommands() {
  QFETCH(QString, id);
  QFETCH(bool, gameOn);
  QFETCH(bool, confirm);
  QFETCH(bool, optionsOk);
  QFETCH(bool, rosterOk);
  QFETCH(bool, withComputer);
  QFETCH(bool, newGame);
  QFETCH(QString, message);
  QTemporaryDir dir;
  Harness harness;
  if (gameOn) QVERIFY(harness.open(humanGame(dir)));
  const std::uint32_t serial = harness.state().gameSerial;
  GameOptions options;
  options.blanksOn = true;
  options.chitsPerHand = 7;
  harness.dialogs->yesNoAnswers = {confirm};
  harness.dialogs->optionsAnswers = {optionsOk ? std::optional(options) : std::nullopt};
  Roster roster{};
  roster[1] = human("Eve");
  roster[2] = withComputer ? smart("Cpu") : human("Max");
  harness.dialogs->newGameAnswers = {rosterOk ? std::optional(roster) : std::nullopt};
  harness.window->runCommand(harness.action(id));
  harness.settle();

  const GameState& s = harness.state();
  QCOMPARE(s.gameSerial != serial && !s.noGame, newGame);
  QCOMPARE(harness.dialogs->messages.empty()
               ? QString()
               : QString::fromStdString(harness.dialogs->messages[0].text),
           message);
  if (!newGame) return;
  QCOMPARE(s.players[1].name, rosterOk ? std::string("Eve") : std::string("Player1"));
  if (id == QLatin1String("newNewOptions") && optionsOk) QCOMPARE(s.options.chitsPerHand, 7);
  // Blanks and computers exclude each other: the option goes off, and the
  // game is dealt again without them.
  QCOMPARE(s.options.blanksOn, !withComputer);  // on by default and in the options typed
  if (withComputer) {
    QCOMPARE(harness.dialogs->messages[0].caption, std::string("Blank Option Cancelled"));
    for (int p = 1; p <= s.playerCount; ++p) {
      for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
        QVERIFY(!s.players[p].hand[slot].isBlank());
      }
    }
  }
}

// A saved game opens in another window and shows the same board, pixel for pixel.
void WindowTest::saveAndOpen() {
  QTemporaryDir dir;
  FixtureGame fixture({smart("A"), smart("B")}, GameOptions{}, 11);
  fixture.playTurns(25);
  fixture.humanToMove();
  Harness first;
  QVERIFY(first.open(fixture.save(dir, QStringLiteral("in.ard"))));
  const QString saved = dir.filePath(QStringLiteral("out.ard"));
  first.dialogs->fileAnswers = {saved.toStdString()};
  first.key(Qt::Key_S, Qt::ControlModifier);
  QVERIFY(first.dialogs->messages.empty());
  QFile file(saved);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The file is opened without the Text flag, so its line endings are not translated and the
  // comparison is byte for byte.
  QCOMPARE(file.readAll().toStdString(), savedGameText(first.state()));

  Harness second;
  // No yes/no answer is scripted, because this window has no game to abort and so opens the file
  // without asking.
  second.dialogs->fileAnswers = {saved.toStdString()};
  second.key(Qt::Key_O, Qt::ControlModifier);
  second.settle();
  first.settle();
  QVERIFY(!second.state().noGame);
  // Both windows were settled first, so neither picture is taken while queued work could still
  // change it. A difference means the file lost something that shows on screen.
  QCOMPARE(second.grab(), first.grab());
}

void WindowTest::failedLoad() {
  QTemporaryDir dir;
  const QString garbage = dir.filePath(QStringLiteral("garbage.ard"));
  {
    // The inner block matters: the file is flushed and closed when it goes out of scope, before
    // the window tries to read it.
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a saved game\r\n");
  }
  Harness harness;
  harness.dialogs->fileAnswers = {garbage.toStdString()};
  harness.key(Qt::Key_O, Qt::ControlModifier);
  harness.settle();
  // The reader's own messages, nothing of the window's.
  QVERIFY(!harness.dialogs->messages.empty());
  // Only the first message is pinned down; the reader may add more after it.
  QCOMPARE(harness.dialogs->messages[0].text, std::string("This is not an Ardovance game."));
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Ardovance Error"));
  QVERIFY(harness.state().noGame);
  QCOMPARE(enabledItems(harness), QStringLiteral("000000"));

  // During a game: confirmed, read, aborted to the idle state by a bad
  // value, or reported as a read error when the file is cut short.
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  const std::string text = savedGameText(fixture.game.state);
  const QString bad = dir.filePath(QStringLiteral("bad.ard"));
  const QString cut = dir.filePath(QStringLiteral("cut.ard"));
  {
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    std::string changed = text;
    // Replaces the first line that holds nothing but "2", which is five characters with its line
    // breaks. If there were no such line, find would return npos and replace would throw, so the
    // test cannot go on with an unchanged file.
    changed.replace(changed.find("\r\n2\r\n"), 5, "\r\n99\r\n");  // six players at most
    file.write(QByteArray::fromStdString(changed));
    QFile shortFile(cut);
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // Half of the text is well formed up to the cut, so the reader gets into the game before it
    // runs out of data.
    shortFile.write(QByteArray::fromStdString(text.substr(0, text.size() / 2)));
  }
  const std::pair<QString, std::string> cases[] = {{bad, "Load Abort"},
                                                   {cut, "An I/O Error Has Occurred"}};
  for (const auto& [path, caption] : cases) {
    // The same window is used for both cases, and a failed load leaves it without a game. A game
    // is therefore opened anew each time, so that there is one to abort.
    QVERIFY(harness.open(humanGame(dir)));
    const std::uint32_t serial = harness.window->currentSerial();
    // Drops the messages of earlier loads, so that front() below is the question asked for this
    // file.
    harness.dialogs->messages.clear();
    harness.dialogs->yesNoAnswers = {true};
    harness.dialogs->fileAnswers = {path.toStdString()};
    harness.key(Qt::Key_O, Qt::ControlModifier);
    harness.settle();
    QCOMPARE(harness.dialogs->messages.front().text,
             std::string("This will abort current game.  Continue?"));
    // Searched by caption and not by position, as the confirmation comes first and other messages
    // may lie between.
    const auto shown =
        std::find_if(harness.dialogs->messages.begin(), harness.dialogs->messages.end(),
                     [&](const auto& message) { return message.caption == caption; });
    QVERIFY2(shown != harness.dialogs->messages.end(), caption.c_str());
    QVERIFY(harness.state().noGame);
    // A load that fails still ends the old game, so the serial has to move on, just as it does for
    // a new game.
    QVERIFY(harness.window->currentSerial() != serial);
    QCOMPARE(enabledItems(harness), QStringLiteral("000000"));
    QCOMPARE(harness.board()->playerPanelLines().value(0), QStringLiteral("Select 'New'"));
    // An empty optional means that no contradiction was found: the abandoned load must not leave a
    // half-read state behind.
    QCOMPARE(checkConsistency(harness.state()), std::nullopt);
  }
}

// TurnTest

void TurnTest::closeQueryWithoutGame() {
  Harness harness;
  QVERIFY(harness.window->close());
  QVERIFY(harness.dialogs->messages.empty());
  QCOMPARE(harness.dialogs->beeps, 0);
}

void TurnTest::closeQueryDuringHumanTurn() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(humanGame(dir)));
  // The answers are used up in order: No for the first close, Yes for the second one at the end.
  harness.dialogs->yesNoAnswers = {false, true};
  QVERIFY(!harness.window->close());
  QVERIFY(harness.window->isVisible());
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  // A reference into the message list, so it is read before the second close can add to that list.
  const auto& asked = harness.dialogs->messages[0];
  QCOMPARE(asked.text, std::string("Are you sure you wish to end game?"));
  QCOMPARE(asked.caption, std::string("Game in Progress"));
  QCOMPARE(asked.buttons, MessageButtons::YesNo);
  QCOMPARE(harness.dialogs->beeps, 1);
  QVERIFY(!harness.state().noGame);
  // In a human's turn Yes closes the window at once. In a computer's turn the same answer only
  // ends the game.
  QVERIFY(harness.window->close());
}

void TurnTest::closeQueryDuringComputerTurn() {
  QTemporaryDir dir;
  const QString path =
      computerFirstGame(dir, QStringLiteral("cpu.ard"), {smart("Cpu"), human("Ann")});
  {
    // No: the game goes on and the queued turn runs afterwards.
    Harness harness;
    harness.holdTurns();
    QVERIFY(harness.open(path));
    QCOMPARE(harness.pending(), std::size_t{1});
    harness.dialogs->yesNoAnswers = {false};
    harness.key(Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(harness.dialogs->messages.size(), std::size_t{1});
    QCOMPARE(harness.dialogs->messages[0].text, std::string("Do you wish to end the game?"));
    QCOMPARE(harness.dialogs->messages[0].caption, std::string("Computer Thinking"));
    QVERIFY(harness.window->isVisible());
    harness.releaseTurns();
    QCOMPARE(harness.state().turnsPlayed, 1);
    QCOMPARE(harness.state().current().name, std::string("Ann"));
  }
  {
    // Yes: the game ends, the window stays, the queued turn never runs; the
    // next close closes without a question.
    Harness harness;
    harness.holdTurns();
    QVERIFY(harness.open(path));
    harness.dialogs->yesNoAnswers = {true};
    QVERIFY(!harness.window->close());
    harness.settle();
    QVERIFY(harness.state().noGame);
    QVERIFY(harness.window->isVisible());
    harness.releaseTurns();
    QCOMPARE(harness.state().turnsPlayed, 0);
    QCOMPARE(harness.dropped(), 1L);
    harness.window->close();
    harness.settle();
    QVERIFY(!harness.window->isVisible());
    QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  }
}

void TurnTest::computerTurnQueuedBehindHumansEndTurn() {
  QTemporaryDir dir;
  FixtureGame fixture({human("Ann"), smart("Cpu")}, GameOptions{}, 4);
  Harness harness;
  harness.holdTurns();
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("ann.ard"))));
  placeByDoubleClick(harness);
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.settle();
  QCOMPARE(harness.pending(), std::size_t{1});
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  // The end of Ann's turn queues the computer's turn; it runs on the next pass.
  harness.step();
  QCOMPARE(harness.state().current().name, std::string("Cpu"));
  QVERIFY(harness.window->menus()->computerMenuShown());
  QCOMPARE(harness.pending(), std::size_t{1});
  QVERIFY(!harness.state().placedThisTurn);
  harness.step();  // the computer's turn, which queues its end
  QVERIFY(harness.state().placedThisTurn);
  QCOMPARE(harness.state().current().name, std::string("Cpu"));
  harness.releaseTurns();
  QCOMPARE(harness.state().current().name, std::string("Ann"));
  QCOMPARE(harness.state().turnsPlayed, 2);
  QVERIFY(!harness.window->menus()->computerMenuShown());
  QVERIFY(harness.dialogs->messages.empty());
  QCOMPARE(checkConsistency(harness.state()), std::nullopt);
}

void TurnTest::endGameStopsQueuedComputerTurns() {
  QTemporaryDir dir;
  const QString path =
      computerFirstGame(dir, QStringLiteral("all.ard"), {smart("Cpu1"), dumb("Cpu2")});
  for (const int passes : {4, 5}) {  // an end of turn or a computer turn queued next
    Harness harness;
    harness.holdTurns();
    QVERIFY(harness.open(path));
    harness.step(passes);
    QVERIFY(harness.pending() > 0);
    const int played = harness.state().turnsPlayed;
    const std::string board = savedGameText(harness.state());
    harness.dialogs->yesNoAnswers = {true};
    QVERIFY(!harness.window->close());
    harness.settle();
    QVERIFY(harness.state().noGame);
    harness.releaseTurns();
    QCOMPARE(harness.state().turnsPlayed, played);
    QVERIFY(!harness.state().computerThinking);
    QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});  // no refusal of a stray turn
    QCOMPARE(checkConsistency(harness.state()), std::nullopt);
    // Saveable, and the file reads back.
    const QString saved = dir.filePath(QStringLiteral("ended%1.ard").arg(passes));
    harness.dialogs->fileAnswers = {saved.toStdString()};
    harness.item(&Actions::saveGame)->trigger();
    harness.settle();
    QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
    FixtureHooks hooks;
    Game reread(hooks);
    QCOMPARE(loadGameFrom(reread, saved.toStdString()), LoadResult::Loaded);
    QVERIFY(reread.state.noGame);
  }
}

// Work queued in the old game never acts in the game that replaced it:
// Ann's end of turn (queued, then Open or New Game arrives before it runs)
// and the computer's turn after it (queued behind the computer menu; the
// command arrives from a menu opened before the switch).
namespace {

// Names the work still waiting when the old game is replaced.
enum class Queued { EndTurn, ComputerTurn };

void queueTurnOfOldGame(Harness& harness, const QString& oldGame, Queued queued) {
  harness.holdTurns();
  QVERIFY(harness.open(oldGame));
  placeByDoubleClick(harness);
  harness.key(Qt::Key_E, Qt::AltModifier);
  harness.settle();
  if (queued == Queued::ComputerTurn) {
    harness.step();
    QVERIFY(harness.state().current().isComputer);
  }
  QCOMPARE(harness.pending(), std::size_t{1});
}

}  // namespace

void TurnTest::openWhileComputerTurnQueued() {
  QTemporaryDir dir;
  FixtureGame old({human("Ann"), smart("Cpu")}, GameOptions{}, 4);
  const QString oldGame = old.save(dir, QStringLiteral("old.ard"));
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  QVERIFY(requestPlaceChit(fixture.game, placeableSlot(fixture.game.state)));
  const QString placed = fixture.save(dir, QStringLiteral("placed.ard"));
  for (const Queued queued : {Queued::EndTurn, Queued::ComputerTurn}) {
    Harness harness;
    queueTurnOfOldGame(harness, oldGame, queued);
    harness.dialogs->yesNoAnswers = {true};
    harness.dialogs->fileAnswers = {placed.toStdString()};
    harness.window->runCommand(harness.window->actions()->openGame);
    harness.releaseTurns();
    QCOMPARE(harness.state().current().name, std::string("Ann"));
    QVERIFY(harness.state().placedThisTurn);
    QCOMPARE(harness.dropped(), 1L);
    QCOMPARE(savedGameText(harness.state()), savedGameText(fixture.game.state));
  }
}

void TurnTest::newGameWhileComputerTurnQueued() {
  QTemporaryDir dir;
  FixtureGame old({human("Ann"), smart("Cpu")}, GameOptions{}, 4);
  const QString oldGame = old.save(dir, QStringLiteral("old.ard"));
  for (const Queued queued : {Queued::EndTurn, Queued::ComputerTurn}) {
    Harness harness;
    queueTurnOfOldGame(harness, oldGame, queued);
    Roster roster{};
    roster[1] = human("Ann");
    roster[2] = human("Bob");
    harness.dialogs->newGameAnswers = {roster};
    harness.window->runCommand(harness.window->actions()->newSameOptions);
    harness.releaseTurns();
    QCOMPARE(harness.dropped(), 1L);
    QCOMPARE(harness.state().current().name, std::string("Ann"));
    QVERIFY(!harness.state().current().isComputer);
    QVERIFY(!harness.state().placedThisTurn);
    QCOMPARE(harness.state().turnsPlayed, 0);
    for (int c = 0; c < harness.state().options.columnCount; ++c) {
      for (int r = 0; r < harness.state().options.rowCount; ++r) {
        QCOMPARE(harness.state().code(c, r), emptySquare);
      }
    }
  }
}

// A message box's own event loop (here a real QMessageBox::exec) runs the
// queued calls of Qt, but never a queued turn.
void TurnTest::noQueuedTurnWhileMessageBoxOpen() {
  QTemporaryDir dir;
  Harness harness;
  harness.holdTurns();
  QVERIFY(harness.open(
      computerFirstGame(dir, QStringLiteral("cpu.ard"), {smart("Cpu"), human("Ann")})));
  // The computer's turn waits out a pause shorter than the box stays open.
  harness.window->link().session().setComputerPause(std::chrono::milliseconds(50));
  harness.window->link().session().allowTurnMessages(std::nullopt);
  int playedInside = -1;
  std::size_t pendingInside = 0;
  harness.dialogs->onMessage = [&](const ScriptedDialogs::Message&) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Computer Thinking"),
                    QStringLiteral("Do you wish to end the game?"));
    QTimer::singleShot(100, &box, [&] {
      playedInside = harness.state().turnsPlayed;
      pendingInside = harness.pending();
      box.reject();
    });
    box.exec();
  };
  harness.dialogs->yesNoAnswers = {false};
  QVERIFY(!harness.window->close());
  harness.settle();
  QCOMPARE(playedInside, 0);
  QCOMPARE(pendingInside, std::size_t{1});
  harness.dialogs->onMessage = nullptr;
  harness.window->link().session().setComputerPause(std::chrono::milliseconds(0));
  harness.settle();
  QCOMPARE(harness.state().turnsPlayed, 1);
}

// A modal dialog the window did not open itself also holds the queue.
void TurnTest::noQueuedTurnWhileForeignModalOpen() {
  QTemporaryDir dir;
  Harness harness;
  harness.holdTurns();
  QVERIFY(harness.open(
      computerFirstGame(dir, QStringLiteral("cpu.ard"), {smart("Cpu"), human("Ann")})));
  harness.window->link().session().setComputerPause(std::chrono::milliseconds(50));
  harness.window->link().session().allowTurnMessages(std::nullopt);
  int playedInside = -1;
  QMessageBox box(QMessageBox::Information, QStringLiteral("Modal"), QStringLiteral("Wait"),
                  QMessageBox::Ok, harness.window.get());
  QTimer::singleShot(150, &box, [&] {
    playedInside = harness.state().turnsPlayed;
    box.accept();
  });
  box.exec();
  QCOMPARE(playedInside, 0);
  QTRY_COMPARE(harness.state().turnsPlayed, 1);
}

void TurnTest::pumpRepaintsButRunsNoQueuedWork() {
  QTemporaryDir dir;
  Harness harness;
  QVERIFY(harness.open(humanGame(dir)));
  harness.settle();
  // What the pump showed: the session sends the game as it stands.
  int snapshots = 0;
  SessionLink& link = harness.window->link();
  const std::function<void(const Snapshot&)> shown = link.onChanged;
  link.onChanged = [&](const Snapshot& snapshot) {
    ++snapshots;
    shown(snapshot);
  };
  bool hiddenInside = true;
  harness.window->onSession([&](Game& game) {
    // The hand toggle asked for during a rules call waits for the call to end.
    Request toggle;
    toggle.kind = RequestKind::ToggleChits;
    harness.window->link().request(toggle);
    SetCompany(game, 0, 0, game.state.code(0, 0));
    game.hooks->pumpMessages();
    hiddenInside = game.state.chitsHidden;
  });
  QCOMPARE(snapshots, 3);  // the pump's, the call's end and the toggle's
  link.onChanged = shown;
  QVERIFY(!hiddenInside);
  QVERIFY(harness.state().chitsHidden);
}

// ProgramTest

namespace {

// What is left of a finished process. A status of -1 means it did not start or did not finish in
// time, -2 that it crashed; other values are its own exit code.
struct Run {
  int status = -1;
  QString out;
  QString err;
};

// Starts the built program with a controlled environment, waits for it and collects its output.
// The arguments go over as a list without a shell, so paths with spaces need no quoting.
Run runProgram(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program run on a machine without a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The program's settings, if it ever touched any, are not the user's.
  static const QTemporaryDir settings;
  // The directory is static, so all runs share it and it is removed when the test program ends.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
  // The window speaks the locale's language; these checks read the English one.
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ARDOVANCE_PROGRAM), arguments);
  Run run;
  // Gives up after 30 seconds so that a hanging program cannot block the tests. The QProcess
  // destructor then kills a process that is still running.
  if (!process.waitForFinished(30000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace

void ProgramTest::screenshotIsTheWindow() {
  QTemporaryDir dir;
  FixtureGame fixture({smart("A"), smart("B")}, GameOptions{}, 11);
  fixture.playTurns(20);
  fixture.humanToMove();
  const QString game = fixture.save(dir, QStringLiteral("shot.ard"));
  const QString png = dir.filePath(QStringLiteral("shot.png"));
  // The program and the harness below open the same file at the same size, so any difference in
  // the pictures comes from the program's way of showing it.
  const Run run = runProgram({game, QStringLiteral("--size"), QStringLiteral("640x480"),
                              QStringLiteral("--screenshot"), png});
  QCOMPARE(run.status, 0);
  QImage written(png);
  QCOMPARE(written.size(), QSize(640, 480));
  Harness harness(QSize(640, 480));
  QVERIFY(harness.open(game));
  // An image read from a PNG may come in another pixel format, and QImage treats images of
  // different formats as unequal, so the format is matched first.
  QCOMPARE(written.convertToFormat(QImage::Format_RGB32), harness.grab());
}

void ProgramTest::badOptions_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("says");
  QTest::newRow("size not a size") << QStringList{"--size", "big"} << "--size needs";
  // The value is joined with an equals sign here and given as a separate argument in the row
  // above, so both spellings get tested.
  QTest::newRow("size too small") << QStringList{"--size=100x100"} << "out of range";
  QTest::newRow("size missing") << QStringList{"--size"} << "--size needs";
  QTest::newRow("screenshot missing") << QStringList{"--screenshot"} << "--screenshot needs";
  QTest::newRow("unknown option") << QStringList{"--fast"} << "unknown option --fast";
  QTest::newRow("two files") << QStringList{"a.ard", "b.ard"} << "only one saved game";
}

void ProgramTest::badOptions() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, says);
  const Run run = runProgram(arguments);
  // Status 2 is for a wrong command line, as opposed to 1 for a saved game that could not be
  // loaded.
  QCOMPARE(run.status, 2);
  QVERIFY2(run.err.contains(says), qPrintable(run.err));
}

void ProgramTest::helpAndVersion() {
  Run run = runProgram({QStringLiteral("--help")});
  QCOMPARE(run.status, 0);
  QVERIFY(run.out.contains(QStringLiteral("--screenshot PNG")));
  run = runProgram({QStringLiteral("--version")});
  QCOMPARE(run.status, 0);
  // Compares the complete output including the line break, so any extra line on standard output
  // would fail.
  QCOMPARE(run.out, QStringLiteral("ardovance %1\n").arg(QStringLiteral(ARDOVANCE_VERSION)));
}

// On the offscreen platform the reader's message goes to standard error;
// the picture of the idle window is still written, and the status says the
// load failed.
void ProgramTest::badFileIsReported() {
  QTemporaryDir dir;
  const QString garbage = dir.filePath(QStringLiteral("garbage.ard"));
  {
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("12345\r\n");
  }
  const QString png = dir.filePath(QStringLiteral("idle.png"));
  Run run = runProgram({garbage, QStringLiteral("--screenshot"), png});
  QCOMPARE(run.status, 1);
  QVERIFY2(run.err.contains(QStringLiteral("Ardovance Error: This is not an Ardovance game.")),
           qPrintable(run.err));
  // The failed load does not keep the picture from being written. The second run below reuses this
  // path, so the file's existence proves nothing there and is not checked again.
  QVERIFY(QFile::exists(png));
  run = runProgram(
      {dir.filePath(QStringLiteral("missing.ard")), QStringLiteral("--screenshot"), png});
  QCOMPARE(run.status, 1);
  // A file that is absent is reported with an error number, unlike one that exists but holds
  // something else.
  QVERIFY2(run.err.contains(QStringLiteral("Error # 2")), qPrintable(run.err));
}

}  // namespace ardovance::ui::testing
