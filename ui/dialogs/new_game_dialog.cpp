/*
 * Shows the roster as lines of a name and a row of radio buttons, and reads the buttons back into
 * a new roster on request. A button's id is its index in kindTexts, which equals the PlayerKind
 * value except for the last entry, the Expert at quick strength; entryOf() maps a roster line to
 * that id and roster() maps it back. The roster passed in is copied and the copy stays unchanged,
 * so Cancel has nothing to undo. The opening function reads the result after OK, while the dialog
 * still exists.
 */
#include "ui/dialogs/new_game_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialogs/field_names.h"

namespace ardovance::ui {

namespace {

// Marked here and translated by tr() in the constructor; the context named must stay that of the
// class, or the lookup finds no translation.
constexpr std::array<const char*, maxPlayers> lineLabels = {
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "First Player:"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Second Player:"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Third Player:"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Fourth Player:"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Fifth Player:"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Sixth Player:")};
// The order matters: the index is cast to and from PlayerKind, so entries up to Expert must follow
// the enum's values.
constexpr std::array<const char*, 6> kindTexts = {
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "None"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Human"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Dumb"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Smart"),
    // No Alt letter: one would be shared by all six lines.
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Expert"),
    QT_TRANSLATE_NOOP("ardovance::ui::NewGameDialog", "Expert, quick")};
constexpr int expertKind = static_cast<int>(PlayerKind::Expert);
// The entries after the kinds: the Expert at its other strengths.
constexpr int quickExpertEntry = expertKind + 1;

// The button id for a line. The level counts for an Expert only; another kind gives its own value
// whatever level is stored with it.
int entryOf(const RosterLine& line) {
  if (line.kind == PlayerKind::Expert && line.expertLevel == ExpertLevel::Quick) {
    return quickExpertEntry;
  }
  return static_cast<int>(line.kind);
}

// Grid columns: label, name, None, Human, then the framed computer kinds with
// a margin column on each side so the frame clears the buttons.
constexpr int frameLeft = 4;
constexpr int dumbColumn = 5;
// With six texts this is 5 + 6 - 2 = 9: None and Human stand in columns 2 and 3, the four computer
// entries in 5 to 8, and the frame spans 4 to 9.
constexpr int frameRight = dumbColumn + static_cast<int>(kindTexts.size()) - 2;

}  // namespace

NewGameDialog::NewGameDialog(const Roster& roster, QWidget* parent)
    : QDialog(parent), m_roster(roster) {
  setWindowTitle(tr("New Game"));

  auto* grid = new QGridLayout;
  // The frame is made first so the buttons laid over it stay on top.
  auto* computers = new QGroupBox(tr("Computer Players"), this);
  computers->setObjectName(QStringLiteral("computerPlayers"));
  // The frame covers the player rows and one row more above and below them.
  grid->addWidget(computers, 0, frameLeft, maxPlayers + 2, frameRight - frameLeft + 1);
  const int frameMargin = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
  grid->setColumnMinimumWidth(frameLeft, std::max(frameMargin, 6));
  grid->setColumnMinimumWidth(frameRight, std::max(frameMargin, 6));
  // Row 0 holds nothing but the frame's title; without a height of its own the title would run
  // into the first player's buttons.
  grid->setRowMinimumHeight(0, computers->fontMetrics().height());

  for (int i = 0; i < maxPlayers; ++i) {
    // The roster counts players from 1, the widget arrays from 0.
    const RosterLine& line = roster[i + 1];
    auto* label = new QLabel(tr(lineLabels[i]), this);
    label->setObjectName(QStringLiteral("playerLabel%1").arg(i + 1));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* name = new QLineEdit(QString::fromStdString(line.name), this);
    name->setObjectName(QStringLiteral("playerName%1").arg(i + 1));
    labelField(label, name);
    m_names[i] = name;

    // All the radio buttons share the dialog as parent, so without a group for each line, checking
    // one would uncheck those of the other players.
    auto* kinds = new QButtonGroup(this);
    m_kinds[i] = kinds;
    // Tab stops at the line's checked kind only; the arrow keys move within the line.
    connect(kinds, &QButtonGroup::buttonToggled, this, [](QAbstractButton* button, bool checked) {
      button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
    const int row = i + 1;
    grid->addWidget(label, row, 0);
    grid->addWidget(name, row, 1);
    for (int k = 0; k < static_cast<int>(kindTexts.size()); ++k) {
      auto* button = new QRadioButton(tr(kindTexts[k]), this);
      // Built from the untranslated text, so the name is the same in any language: "Expert, quick"
      // on the first line gives "expertquick1".
      QString objectName = QString::fromLatin1(kindTexts[k]).toLower();
      objectName.removeIf([](QChar ch) { return !ch.isLetter(); });
      button->setObjectName(objectName + QString::number(i + 1));
      button->setChecked(entryOf(line) == k);
      kinds->addButton(button, k);
      // Set by hand because the button was checked before it joined the group, so the group's
      // buttonToggled did not report it.
      button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
      // Entries 0 and 1 go to columns 2 and 3; entry 2 goes to column 5 and entry 5 to column 8,
      // skipping the frame's left margin.
      grid->addWidget(button, row, k < 2 ? 2 + k : dumbColumn + k - 2);
    }
  }

  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  m_names[0]->setFocus();
  m_names[0]->selectAll();
}

Roster NewGameDialog::roster() const {
  // Starting from the copy keeps whatever the dialog has no field for, including entry 0.
  Roster result = m_roster;
  for (int i = 0; i < maxPlayers; ++i) {
    RosterLine& line = result[i + 1];
    const int kind = m_kinds[i]->checkedId();
    // Tested first, since this id is one past Expert and must not be cast to PlayerKind.
    if (kind == quickExpertEntry) {
      line.kind = PlayerKind::Expert;
      line.expertLevel = ExpertLevel::Quick;
    } else if (kind >= 0) {
      // The level goes back to Standard for any other choice, so a quick Expert turned Human does
      // not keep Quick. With no button checked the id is -1 and the line keeps its kind and level.
      line.kind = static_cast<PlayerKind>(kind);
      line.expertLevel = ExpertLevel::Standard;
    }
    line.name = rosterName(m_names[i]->text());
  }
  return result;
}

std::string rosterName(const QString& typed) {
  QString name = typed;
  name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Counted in code points, not in QChars: an emoji outside the basic plane takes two QChars but
  // counts as one character here, and the cut cannot split it. The limit is not one of bytes in
  // the UTF-8 result.
  const QList<uint> characters = name.toUcs4();
  if (characters.size() <= maxNameLength) return name.toStdString();
  const QList<uint> kept = characters.first(maxNameLength);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.data()), kept.size())
      .toStdString();
}

void openNewGameDialog(QWidget* parent, const Roster& roster, Reply<std::optional<Roster>> reply) {
  openModal(new NewGameDialog(roster, parent),
            [reply = std::move(reply)](NewGameDialog& shown, int result) {
              std::optional<Roster> chosen;
              // Read inside the callback because the dialog is deleted afterwards. Any other
              // result still replies, with an empty optional.
              if (result == QDialog::Accepted) chosen = shown.roster();
              sendReply(reply, std::move(chosen));
            });
}

}  // namespace ardovance::ui
