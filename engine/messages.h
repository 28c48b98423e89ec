// The captions and texts of the messages the rules show, one name each. The
// engine shows them as they stand; the window looks each one up in its
// translation, the English text being the key, so a text here is never
// built from pieces.
#pragma once

#include <initializer_list>
#include <string>

// Marks a text for Qt's lupdate, which reads it as QT_TR_NOOP; it is the
// text itself, so the engine needs no Qt.
#define ARDOVANCE_TEXT(text) text
// A text with a count in it, %n, read by lupdate as QT_TR_N_NOOP so that a
// language can give each of its plural forms.
#define ARDOVANCE_COUNT_TEXT(text) text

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
  // Opening and saving a game.
  static constexpr const char* openAGame = ARDOVANCE_TEXT("Open A Game");
  static constexpr const char* abortsCurrentGame =
      ARDOVANCE_TEXT("This will abort current game.  Continue?");
  static constexpr const char* ardovanceError = ARDOVANCE_TEXT("Ardovance Error");
  static constexpr const char* notAGame = ARDOVANCE_TEXT("This is not an Ardovance game.");
  static constexpr const char* loadAbort = ARDOVANCE_TEXT("Load Abort");
  static constexpr const char* errorInFile = ARDOVANCE_TEXT("An error has been found in the file.");
  static constexpr const char* saveGame = ARDOVANCE_TEXT("Save Game");
  static constexpr const char* saveUnsuccessful = ARDOVANCE_TEXT("Save Unsuccessful");
  static constexpr const char* ioError = ARDOVANCE_TEXT("An I/O Error Has Occurred");
  static constexpr const char* ioErrorNumber = ARDOVANCE_TEXT("Error # %1");

  // Texts with places, filled by fillText: the hint.
  static constexpr const char* noGameInProgress = ARDOVANCE_TEXT("no game in progress");
  static constexpr const char* nothingToPlace = ARDOVANCE_TEXT("nothing to place");
  static constexpr const char* discardChit = ARDOVANCE_TEXT("discard %1");
  static constexpr const char* chitFounds = ARDOVANCE_TEXT("%1 founds a company");
  static constexpr const char* chitStandsAlone = ARDOVANCE_TEXT("%1 stands alone");
  static constexpr const char* chitMerges = ARDOVANCE_TEXT("%1 merges %2 into %3");
  static constexpr const char* chitGrows = ARDOVANCE_TEXT("%1 grows %2");
  static constexpr const char* buyShares = ARDOVANCE_TEXT("buy %1 %2");
  static constexpr const char* sellShares = ARDOVANCE_TEXT("sell %1 %2");
  static constexpr const char* noTrade = ARDOVANCE_TEXT("no trade");

  // The decision aids: counts, a trade's figures and the share options.
  static constexpr const char* dollars = ARDOVANCE_TEXT("$%1");
  static constexpr const char* shares = ARDOVANCE_COUNT_TEXT("%n share(s)");
  static constexpr const char* squares = ARDOVANCE_COUNT_TEXT("%n square(s)");
  static constexpr const char* closedCompany =
      ARDOVANCE_TEXT("A company off the board cannot be traded");
  static constexpr const char* heldWhileClosed =
      ARDOVANCE_TEXT("You hold %1 of it, worth nothing while it is closed");
  static constexpr const char* tradesNothing = ARDOVANCE_TEXT("OK now trades nothing");
  static constexpr const char* pricePerShare = ARDOVANCE_TEXT("Price: %1 a share");
  static constexpr const char* costOf = ARDOVANCE_TEXT("Cost of %1: %2");
  static constexpr const char* cashAfter = ARDOVANCE_TEXT("Cash after: %1");
  static constexpr const char* cashBuys = ARDOVANCE_TEXT("All your cash buys %1");
  static constexpr const char* shareLimitLeaves = ARDOVANCE_TEXT("The share limit leaves %1");
  static constexpr const char* holdingsRoom = ARDOVANCE_TEXT("Holdings cannot grow past %1 more");
  static constexpr const char* moreThanBuyable = ARDOVANCE_TEXT("More than the %1 you may buy");
  static constexpr const char* proceedsOf = ARDOVANCE_TEXT("Proceeds of %1: %2");
  static constexpr const char* holdToSell = ARDOVANCE_TEXT("You hold %1 to sell");
  static constexpr const char* moreThanSellable = ARDOVANCE_TEXT("More than the %1 you may sell");
  static constexpr const char* holdOf = ARDOVANCE_TEXT("You hold %1 of %2");
  static constexpr const char* sellPays = ARDOVANCE_TEXT("Sell: %1 (%2 a share)");
  static constexpr const char* tradeFor = ARDOVANCE_TEXT("Trade: %1 of %2, worth %3 at %4");
  static constexpr const char* oddShareLost = ARDOVANCE_TEXT("%1 (the odd share is lost)");
  static constexpr const char* keepShares =
      ARDOVANCE_TEXT("Keep: %1, worth nothing until %2 is founded again");
  static constexpr const char* tierStartsAt = ARDOVANCE_TEXT("Tier %1: starts at %2 a share");

  // The decision aids' tooltips of companies, squares and chits.
  static constexpr const char* companyFigures =
      ARDOVANCE_TEXT("%1\nSize: %2, tier %3\nPrice: %4 a share");
  static constexpr const char* companyDividend = ARDOVANCE_TEXT("%1\nDividend: %2 a share");
  static constexpr const char* squarePlaced = ARDOVANCE_TEXT("%1: placed, in no company yet");
  static constexpr const char* squareDiscarded =
      ARDOVANCE_TEXT("%1: empty; its chit was discarded");
  static constexpr const char* squareNinth =
      ARDOVANCE_TEXT("%1: empty; not playable now: a chit here would found a ninth company");
  static constexpr const char* squareEmpty = ARDOVANCE_TEXT("%1: empty");
  static constexpr const char* blankChit =
      ARDOVANCE_TEXT("Blank: may be placed on any open square");
  static constexpr const char* chitOffBoard = ARDOVANCE_TEXT("%1: off this board");
  static constexpr const char* chitHeldBack =
      ARDOVANCE_TEXT("%1: held back: it would found a ninth company");
  static constexpr const char* chitUsedUp = ARDOVANCE_TEXT("%1: used up, not playable");
  static constexpr const char* chitAlone = ARDOVANCE_TEXT("%1: stands alone, in no company");
  static constexpr const char* chitNinth =
      ARDOVANCE_TEXT("%1: cannot be placed: it would found a ninth company");
  static constexpr const char* chitFoundsOf = ARDOVANCE_TEXT("%1: founds a company of %2");
  static constexpr const char* chitGrowsTo = ARDOVANCE_TEXT("%1: grows %2 to %3");
  static constexpr const char* chitMergesInto =
      ARDOVANCE_TEXT("%1: merges %2 into %3, which survives");
  static constexpr const char* listNext = ARDOVANCE_TEXT("%1, %2");
  static constexpr const char* listLast = ARDOVANCE_TEXT("%1 and %2");
};

// A text of the table with its places %1 to %9 filled by `args` in turn, in
// one pass (a place in an argument stays as it is). The text first passes
// the translator, if the window has set one; the rules and the command line
// set none and speak English.
std::string fillText(const char* text, std::initializer_list<std::string> args);

// The translator of the table's texts: null, or a function safe to call from
// any thread that returns the text in the window's language.
using TextTranslator = std::string (*)(const char* text);
void setTextTranslator(TextTranslator translator);

// A text of the table with a count: the count translator's form for `count`,
// if the window has set one; else English, "(s)" dropped for one and read
// as "s" otherwise, and %n the count.
std::string countText(const char* text, std::int64_t count);

// The window's plural forms: null, or a function safe to call from any
// thread that returns the text for `count` with its %n filled.
using CountTranslator = std::string (*)(const char* text, std::int64_t count);
void setCountTranslator(CountTranslator translator);

}  // namespace ardovance
