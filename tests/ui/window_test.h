#pragma once

#include <QObject>

namespace ardovance::ui::testing {

// Menus, accelerators and the commands that need no dialog of their own.
class WindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensIdle();
  void menusInEveryPhase();
  void acceleratorsReachTheirCommandOnce_data();
  void acceleratorsReachTheirCommandOnce();
  void standardShortcuts();
  void ribbonButtons();
  void refusedTicksStayAsTheyWere_data();
  void refusedTicksStayAsTheyWere();
  void buySellPreselectsTheSquareOfItsPoint();
  void commandsEndToEnd();
  void newGameCommands_data();
  void newGameCommands();
  void saveAndOpen();
  void failedLoad();
};

// The close query, the turn driver and re-entrancy.
class TurnTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void closeQueryWithoutGame();
  void closeQueryDuringHumanTurn();
  void closeQueryDuringComputerTurn();
  void computerTurnQueuedBehindHumansEndTurn();
  void endGameStopsQueuedComputerTurns();
  void openWhileComputerTurnQueued();
  void newGameWhileComputerTurnQueued();
  void noQueuedTurnWhileMessageBoxOpen();
  void noQueuedTurnWhileForeignModalOpen();
  void pumpRepaintsButRunsNoQueuedWork();
};

// The ardovance program itself: options, screenshot, a bad file.
class ProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void screenshotIsTheWindow();
  void badOptions_data();
  void badOptions();
  void helpAndVersion();
  void badFileIsReported();
};

}  // namespace ardovance::ui::testing
