/*
 * Asks for the square of a blank chit as typed text and answers with its name. The constructor
 * copies the parts of the game state that the check reads; OK runs accept(), which parses the text
 * and either stores the square and closes, or reports the error and stays open.
 * openBlankSquareDialog() wires in the message route first, then turns the stored square into a
 * name for the reply.
 */
#include "ui/dialogs/blank_square_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/messages.h"
#include "engine/placement.h"
#include "ui/dialogs/field_names.h"

namespace ardovance::ui {

namespace {

// The letter is the first character among the first three that is not a
// blank. When the text ends before one (an empty box, one or two blanks) the
// letter reads as nothing, which no column has.
bool endsBeforeTheLetter(const std::string& text) {
  std::size_t at = 0;
  while (at < 3 && at < text.size() && text[at] == ' ') ++at;
  // Running out of text before the third blank gives true: "" stops at 0 and "  " at 2, both equal
  // to the size. Three blanks stop at 3 and give false, so they go on to the parser.
  return at < 3 && at >= text.size();
}

}  // namespace

BlankSquareDialog::BlankSquareDialog(const GameState& state, QWidget* parent)
    : QDialog(parent), m_message(openMessagesOver(this)) {
  // Only the options and the pool are copied; the rest of the snapshot keeps its defaults, so a
  // check that reads more of the state needs it copied here too.
  m_snapshot.options = state.options;
  m_snapshot.pool = state.pool;
  setWindowTitle(tr("Move Blank: Keyboard"));

  auto* prompt = new QLabel(tr("Please Choose Square to Place Blank:"), this);
  prompt->setAlignment(Qt::AlignCenter);
  auto* format = new QLabel(tr("Format Xn (example A12)"), this);
  format->setAlignment(Qt::AlignCenter);
  m_entry = new QLineEdit(this);
  m_entry->setObjectName(QStringLiteral("squareBox"));
  // Room for a square's name and a little more, in the dialog's own font.
  m_entry->setMaximumWidth(m_entry->fontMetrics().horizontalAdvance(QStringLiteral("W9999")) +
                           2 * m_entry->fontMetrics().averageCharWidth());
  labelField(prompt, m_entry);

  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &BlankSquareDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(format);
  layout->addWidget(m_entry, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);

  m_entry->setFocus();
}

std::string BlankSquareDialog::typedText() const { return m_entry->text().toStdString(); }

void BlankSquareDialog::accept() {
  const std::string text = typedText();
  BlankSquareEntry entry;
  if (endsBeforeTheLetter(text)) {
    entry.error = EngineMessage::letterInvalid;
  } else {
    entry = parseBlankSquare(m_snapshot, text);
  }
  // No square and no error text means a silent refusal. Either way the dialog stays open and
  // m_square is untouched.
  if (!entry.square) {
    if (!entry.error.empty() && m_message) {
      m_message({entry.error, EngineMessage::improperEntry, MessageIcon::Warning});
    }
    return;  // three leading blanks: nothing happens at all
  }
  m_square = entry.square;
  QDialog::accept();
}

void openBlankSquareDialog(QWidget* parent, const GameState& state, const MessagesOver& messages,
                           Reply<std::optional<std::string>> reply) {
  auto* dialog = new BlankSquareDialog(state, parent);
  // An empty `messages`, or one that returns an empty callback, leaves the dialog's own boxes from
  // the constructor in place.
  if (MessageCallback message = messages ? messages(dialog) : nullptr) {
    dialog->setMessageCallback(std::move(message));
  }
  openModal(dialog, [reply = std::move(reply)](BlankSquareDialog& shown, int result) {
    std::optional<std::string> square;
    if (result == QDialog::Accepted && shown.square()) {
      // The pair holds a letter and a number from 1, while squareName() is given offsets from 0:
      // ('C', 7) becomes (2, 6).
      const auto [letter, number] = *shown.square();
      square = squareName(letter - 'A', number - 1);
    }
    sendReply(reply, std::move(square));
  });
}

}  // namespace ardovance::ui
