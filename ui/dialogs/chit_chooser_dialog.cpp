/*
 * Shows the chits that may be chosen as buttons and answers with the hand slot of the one clicked.
 * Buttons know only their position among the offered chits, so the constructor and choose() must
 * walk the same hand with the same offered() test. The hand and the mode are therefore copied into
 * the dialog, and a click maps its position back to a slot before closing.
 */
#include "ui/dialogs/chit_chooser_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardovance::ui {

namespace {

constexpr int columns = 7;

// Where each button stands: row 0 or 1, column 0..6 from the left.
struct Place {
  // The entries are listed in reading order, which the tab order below relies on, while the ids
  // give the order of filling. Three offered chits take 102, 103 and 104, which stand in columns
  // 3, 2 and 4 of the top row.
  int id;
  int row;
  int column;
};
constexpr std::array<Place, 14> places = {{{107, 0, 0},
                                           {105, 0, 1},
                                           {103, 0, 2},
                                           {102, 0, 3},
                                           {104, 0, 4},
                                           {106, 0, 5},
                                           {108, 0, 6},
                                           {109, 1, 0},
                                           {110, 1, 1},
                                           {111, 1, 2},
                                           {112, 1, 3},
                                           {113, 1, 4},
                                           {114, 1, 5},
                                           {115, 1, 6}}};

// Play mode offers only chits in the hand; otherwise blocked chits are offered as well.
bool offered(const Chit& chit, ChitChooserMode mode) {
  return mode == ChitChooserMode::Play ? chit.inHand : chit.inHand || chit.blocked;
}

}  // namespace

QString ChitChooserDialog::label(const Chit& chit) {
  if (chit.isBlank()) return QStringLiteral("BNK");
  return QString(QLatin1Char(chit.letter)) + QString::number(chit.number);
}

// The hand size is clamped to 0..maxChitsPerHand, since it bounds the loops that index the hand
// from slot 1.
ChitChooserDialog::ChitChooserDialog(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                                     QWidget* parent)
    : QDialog(parent),
      m_chitsPerHand(std::clamp(chitsPerHand, 0, maxChitsPerHand)),
      m_hand(hand),
      m_mode(mode) {
  const bool play = mode == ChitChooserMode::Play;
  setWindowTitle(play ? tr("Move Dialog") : tr("Discard Piece"));
  auto* prompt = new QLabel(
      play ? tr("Please Choose Chit To Play") : tr("Please Choose Piece to Discard"), this);
  prompt->setObjectName(QStringLiteral("prompt"));
  prompt->setAlignment(Qt::AlignCenter);

  // Indexed by button id itself, so the entries below firstButton stay null and must not be used.
  std::array<QPushButton*, lastButton + 1> buttons{};
  auto* grid = new QGridLayout;
  for (const Place& place : places) {
    auto* button = new QPushButton(QStringLiteral("Text"), this);
    // Positions count from 1: id 102 is position 1 and id 115 is position 14.
    const int position = place.id - firstButton + 1;
    button->setObjectName(QStringLiteral("chit%1").arg(position));
    connect(button, &QPushButton::clicked, this, [this, position] { choose(position); });
    grid->addWidget(button, place.row, place.column);
    buttons[place.id] = button;
  }

  int next = firstButton;
  for (int slot = 1; slot <= m_chitsPerHand; ++slot) {
    // A slot that is not offered uses up no button, so the nth filled button always belongs to the
    // nth offered chit.
    if (!offered(m_hand[slot], mode)) continue;
    const QString text = label(m_hand[slot]);
    buttons[next]->setText(text);
    buttons[next++]->setAccessibleName(m_hand[slot].isBlank() ? tr("chit blank")
                                                              : tr("chit %1").arg(text));
  }
  // Unfilled buttons are hidden, so their placeholder text is not seen and they cannot be clicked.
  for (int id = next; id <= lastButton; ++id) buttons[id]->hide();

  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The rows stay centred as a whole, so a short hand is a centred row.
  auto* chits = new QHBoxLayout;
  chits->addStretch();
  chits->addLayout(grid);
  chits->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addLayout(chits);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);

  // Tab and the arrow keys go through the chits as they stand, left to right.
  QWidget* previous = nullptr;
  for (const Place& place : places) {
    if (previous != nullptr) setTabOrder(previous, buttons[place.id]);
    previous = buttons[place.id];
  }
  setTabOrder(previous, cancel);
  cancel->setFocus();
}

// Counts offered chits up to the position clicked. With slots 1 and 3 offered and slot 2 not,
// position 2 gives slot 3. The slot is stored before accept(), because the reply reads it once the
// dialog closes.
void ChitChooserDialog::choose(int position) {
  int count = 0;
  for (int slot = 1; slot <= m_chitsPerHand; ++slot) {
    if (offered(m_hand[slot], m_mode) && ++count == position) {
      m_chosen = slot;
      accept();
      return;
    }
  }
}

void openChitChooserDialog(QWidget* parent, int chitsPerHand, const Hand& hand,
                           ChitChooserMode mode, Reply<int> reply) {
  // The result code is not needed: the chosen slot stays 0 unless choose() has set it.
  openModal(new ChitChooserDialog(chitsPerHand, hand, mode, parent),
            [reply = std::move(reply)](ChitChooserDialog& shown, int) {
              sendReply(reply, shown.chosenSlot());
            });
}

}  // namespace ardovance::ui
