// The information dialogs and the graph window, each driven through real
// events on the offscreen platform.
#pragma once

#include <QObject>

// Declares the Qt Test classes for the dialogs, the graph window and the way both are reached from
// the main window. Qt Test finds the private slots through the meta-object and runs each as a
// test, except that a slot ending in _data fills the table for its namesake, which then runs once
// per row.
class InfoDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void shareStatsShowsPlayersAndFirstCompany();
  void shareStatsFollowsTheChosenCompany();
  void informationDialogsCloseFromTheKeyboard_data();
  void informationDialogsCloseFromTheKeyboard();
  void optionsChosenShowsEachOption_data();
  void optionsChosenShowsEachOption();
  void gameOverListsPlayersInPlayerOrder();
  void aboutNamesTheVersionAlone_data();
  void aboutNamesTheVersionAlone();
};

class GraphWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensAsItsOwnWindow();
  void noSharesShowFrameAndLegendOnly();
  void percentagesLeaveAnUnheldCompanyEmpty();
  void totalsScaleToTheMostHeldCompany();
  // The pairing goes by name alone, so both slots must be renamed together.
  void legendSlotsDivideTheBox_data();
  void legendSlotsDivideTheBox();
  void modeIsKeptAfterClosingAndReopening();
  void refreshFollowsTheGameOnlyWhileOpen();
  void legibleUnderADarkPalette();
  void chartReadsItsFiguresAndEscapeCloses();
  void legibleAndDistinctUnderTheLightPalette();
};

class InfoWiringTest : public QObject {
  Q_OBJECT

 private slots:
  void infoMenuShowsShareStatistics();
  void showPlayOptionsShowsTheOptions();
  void gameOverIsShownByTheHooks();
  void gameOverSaysWhyTheGameEnded_data();
  void gameOverSaysWhyTheGameEnded();
  void showGraphOpensOneWindowThatFollowsTheGame();
};
