// Following the computers, and what the window remembers: the turn log, the
// marks of new squares, the computer pace, the preferences and Open Recent.
#pragma once

#include <QObject>

namespace ardovance::ui::testing {

// Declares Qt Test classes that follow_tests_main.cpp runs one after another in a single process,
// each on a fresh object, adding up their failures so that one failing test makes the exit status
// 1. Qt Test finds the private slots through the meta-object, so a new test needs no registration,
// but a new class must also be run from main.
class TurnLogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void computerTurnsReadAsTheCommandLineLogsThem();
  void humanTurnsInTheSameWords();
  void clearedByNewGameAndByLoad();
};

class SameGameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test calls this first, then runs the slot of the same name without "_data" once per row, so
  // both must be renamed together.
  void windowAndCommandLineSaveTheSameGame_data();
  void windowAndCommandLineSaveTheSameGame();
};

class MarksTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void computersSquaresMarkedUntilTheHumanPlaces();
  void eachHumanSeesWhatCameSinceTheirOwnMove();
  void outlineStandsOutOnEverySquare_data();
  void outlineStandsOutOnEverySquare();
  void onlyChangedSquaresRepaint();
};

class PaceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void viewMenuTexts();
  void computerTurnWaitsItsPauseWithoutBlocking();
  void endGameDuringThePause();
  void changeToHumanDuringThePause();
  void gesturesDuringThePause_data();
  void gesturesDuringThePause();
  void expertSearchesOffTheWindowThread();
  void closeQueryDuringAnExpertSearch();
  void offThreadWorkLetsTheEventLoopRun();
  void panelShowsNoGameHoweverTheGameEnds_data();
  void panelShowsNoGameHoweverTheGameEnds();
  void thinkingMarkAndWhatChanged();
};

// Run last, under the same ScratchSettings object as the classes before it.
class PreferencesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void recentFilesOrderAndLimit();
  void storedValuesReadBackSound();
  void earlierSettingsAreTakenOverOnce();
  void settingsRoundTrip();
  void fileDialogStartsInTheLastFolder();
  void openRecentMenu();
  void openRecentBehavesAsOpen();
  void openRecentMissingFile();
  void autosaveOffersTheGameInProgress();
};

}  // namespace ardovance::ui::testing
