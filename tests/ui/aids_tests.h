// The aids beside the game's own window: Undo and Redo within a turn, the
// standings, the title bar and the record of finished games.
#pragma once

#include <QObject>

namespace ardovance::ui::testing {

// Qt Test runs the private slots as tests in the order declared here. A slot whose name ends in
// _data is not a test: it fills the table for the slot of the same name, which then runs once for
// each row.
class UndoWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keysTakeBackAndRedoAPlacementAndATrade();
  void everyStandardKeyOfUndoAndRedo();
  void refusedDuringTheComputersPauseAndAcrossTurns();
  void turnedOffTheKeysDoNothing();
  void choicesOfTheViewStayWhenAPlacementIsTakenBack();
  void eachToggleBetweenAStepAndItsUndoStays_data();
  void eachToggleBetweenAStepAndItsUndoStays();
  void aDragThatADialogInterruptedEndsThere();
};

class StandingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rowsFollowTheGame();
  void sixPlayersShowWhole_data();
  void sixPlayersShowWhole();
  void aSmallWindowLeavesTheBoardHalf();
};

class TitleTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void namesTheFileAndMarksChanges();
};

// Run last by main, on the same QApplication and ScratchSettings object as the three suites above.
// The failures of all four are added up, and the program returns 1 unless the sum is zero.
class RecordTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void finishedGamesAreRecordedAndTallied();
  void recordThatCannotBeOpened_data();
  void recordThatCannotBeOpened();
  void fullDiskLosesNothingAndSaysSo_data();
  void fullDiskLosesNothingAndSaysSo();
  void twoProgramsKeepEveryGame();
  void earlierRecordIsTakenInOnce_data();
  void earlierRecordIsTakenInOnce();
  void recordingCanBeTurnedOff();
  void statisticsColumnsFitTheirContents_data();
  void statisticsColumnsFitTheirContents();
};

}  // namespace ardovance::ui::testing
