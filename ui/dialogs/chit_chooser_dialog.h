// The hand as a row of labelled buttons: the player clicks the chit to
// discard, or (play mode) the chit to place. Clicking chooses at once; Cancel
// is the default button, so Enter and Escape both cancel.
#pragma once

#include <QDialog>
#include <array>

#include "engine/engine_hooks.h"
#include "ui/dialogs/open_modal.h"

class QLabel;
class QPushButton;

namespace ardovance::ui {

class ChitChooserDialog : public QDialog {
  Q_OBJECT

 public:
  ChitChooserDialog(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                    QWidget* parent = nullptr);

  // The hand slot chosen, 1..chitsPerHand, or 0 when cancelled.
  int chosenSlot() const { return m_chosen; }

  // Button ids in the order the offered chits fill them: the middle of the
  // top row first, then alternately left and right, then the bottom row.
  static constexpr int firstButton = 102;
  static constexpr int lastButton = 115;

  // A chit's label: "C7", "A12", or "BNK" for a blank.
  static QString label(const Chit& chit);

 private:
  void choose(int position);

  int m_chitsPerHand;
  Hand m_hand;
  ChitChooserMode m_mode;
  int m_chosen = 0;
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// gets the slot chosen, or 0, when it is closed.
void openChitChooserDialog(QWidget* parent, int chitsPerHand, const Hand& hand,
                           ChitChooserMode mode, Reply<int> reply);

}  // namespace ardovance::ui
