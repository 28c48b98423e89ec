// The captions and texts of the messages the rules show, one name each. The
// engine shows them as they stand; the window looks each one up in its
// translation, the English text being the key, so a text here is never
// built from pieces.
#pragma once

// Marks a text for Qt's lupdate, which reads it as QT_TR_NOOP; it is the
// text itself, so the engine needs no Qt.
#define ARDOVANCE_TEXT(text) text

namespace ardovance {

// The context of the texts in the translation.
inline constexpr const char* engineMessageContext = "ardovance::EngineMessage";

struct EngineMessage {
  // Refusals of a command.
  static constexpr const char* notInGame = ARDOVANCE_TEXT("Not in a Game");
  static constexpr const char* selectNewGame =
      ARDOVANCE_TEXT("Select 'Game...New' to begin a new game");
  static constexpr const char* illegalCommand = ARDOVANCE_TEXT("Illegal Command");
  static constexpr const char* computerIsThinking = ARDOVANCE_TEXT("Computer is Thinking!");
  static constexpr const char* cantEndTurn = ARDOVANCE_TEXT("Can't End Turn");
  static constexpr const char* mustPlaceOrDiscard =
      ARDOVANCE_TEXT("You must place or discard a piece");
  static constexpr const char* alreadyPlacedOrDiscarded =
      ARDOVANCE_TEXT("Piece already placed or discarded");
  static constexpr const char* cannotDiscard = ARDOVANCE_TEXT("You cannot discard a piece");
  static constexpr const char* cannotPlace = ARDOVANCE_TEXT("Cannot Place");
  static constexpr const char* alreadyPlaced = ARDOVANCE_TEXT("You have already placed a piece!");
  static constexpr const char* mustPlacePiece = ARDOVANCE_TEXT("Must Place Piece");
  static constexpr const char* placeBeforePurchasing =
      ARDOVANCE_TEXT("You Must Place Before Purchasing");
  static constexpr const char* buyOrSell = ARDOVANCE_TEXT("Buy or Sell");
  static constexpr const char* noCompaniesOpen =
      ARDOVANCE_TEXT("No Companies Are Open for Trading");
  static constexpr const char* cannotBuy = ARDOVANCE_TEXT("Cannot Buy");
  static constexpr const char* cannotSell = ARDOVANCE_TEXT("Cannot Sell");
  static constexpr const char* tooManyOrFewShares = ARDOVANCE_TEXT("Too many or too few shares!");

  // A blank's square, typed or dropped.
  static constexpr const char* improperEntry = ARDOVANCE_TEXT("Improper Entry");
  static constexpr const char* letterInvalid = ARDOVANCE_TEXT("Letter Coordinate Invalid");
  static constexpr const char* numberOutOfRange = ARDOVANCE_TEXT("Number Out of Range");
  static constexpr const char* squareNotAvailable = ARDOVANCE_TEXT("Square Not Available");
  static constexpr const char* blankPlacementMistake = ARDOVANCE_TEXT("Blank Placement Mistake");
  static constexpr const char* squareOccupied = ARDOVANCE_TEXT("Square Already Occupied!");

  // Changing who plays, and ending a game.
  static constexpr const char* changeToComputer = ARDOVANCE_TEXT("Change To Computer");
  static constexpr const char* noComputerWithBlanks =
      ARDOVANCE_TEXT("Cannot change to computer when blanks\rare enabled.");
  static constexpr const char* changeToHuman = ARDOVANCE_TEXT("Change to Human Player");
  static constexpr const char* humanNextTurn =
      ARDOVANCE_TEXT("This player will be human on its next turn.\rIs this what you want?");
  static constexpr const char* computerThinking = ARDOVANCE_TEXT("Computer Thinking");
  static constexpr const char* wishToEndGame = ARDOVANCE_TEXT("Do you wish to end the game?");
  static constexpr const char* gameInProgress = ARDOVANCE_TEXT("Game in Progress");
  static constexpr const char* sureToEndGame = ARDOVANCE_TEXT("Are you sure you wish to end game?");

  // A new game and its options.
  static constexpr const char* blankOptionCancelled = ARDOVANCE_TEXT("Blank Option Cancelled");
  static constexpr const char* noBlanksWithComputers =
      ARDOVANCE_TEXT("Cannot have blanks with computer players.");
  static constexpr const char* options = ARDOVANCE_TEXT("Options");
  static constexpr const char* startsNewGame =
      ARDOVANCE_TEXT("This will start a new game.  Continue?");
  static constexpr const char* boardTooSmall =
      ARDOVANCE_TEXT("Rows or Columns must be 12 or greater");
  static constexpr const char* boardTooLarge = ARDOVANCE_TEXT("Rows or Columns too large");
  static constexpr const char* tooFewChits = ARDOVANCE_TEXT("Too Few Chits");
  static constexpr const char* minimumChits = ARDOVANCE_TEXT("Minimum Number of Chits is 1.");
  static constexpr const char* tooManyChits = ARDOVANCE_TEXT("Too Many Chits");
  static constexpr const char* maximumChits = ARDOVANCE_TEXT("Maximum Number of Chits is 14.");
  static constexpr const char* smallShareLimit = ARDOVANCE_TEXT("Small Share Limit");
  static constexpr const char* shareLimitTooSmall =
      ARDOVANCE_TEXT("Share Limit Must be Greater Than 500");
  static constexpr const char* improperCashEntry = ARDOVANCE_TEXT("Improper Cash Entry");
  static constexpr const char* cashMinimum = ARDOVANCE_TEXT("Cash Minimum of $250");

  // Taking back a step of the turn, and doing it again.
  static constexpr const char* undo = ARDOVANCE_TEXT("Undo");
  static constexpr const char* nothingToUndo =
      ARDOVANCE_TEXT("Nothing in this turn can be taken back.");
  static constexpr const char* redo = ARDOVANCE_TEXT("Redo");
  static constexpr const char* nothingToRedo =
      ARDOVANCE_TEXT("Nothing taken back can be done again.");
};

}  // namespace ardovance
