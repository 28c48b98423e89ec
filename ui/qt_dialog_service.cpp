/*
 * Turns each question the game asks into a dialog and the dialog's outcome into one call of the
 * caller's Reply. A call builds its dialog, hands it to openModal or to the dialog's own open
 * function, and returns; the handler passed along reads the result later and sends the reply.
 * Message boxes, those shown over an open dialog included, pass through the virtual
 * openMessageBox, so the unattended service can print them instead. The hint box is built apart,
 * since it has a second button and must be placed clear of a given area.
 */
#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <memory>

#include "engine/decision_aids.h"
#include "ui/artwork.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/blank_square_dialog.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_chosen_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_stats_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "ui/preferences.h"

namespace ardovance::ui {

// The parent is watched by a QPointer and may go away first. The preferences are a plain pointer:
// null is allowed, but otherwise they must outlive the service.
QtDialogService::QtDialogService(QWidget* parent, Preferences* preferences)
    : m_parent(parent), m_preferences(preferences) {}

namespace {

constexpr int emblemSide = 24;

// The human asked about their shares of `defunct`: the question names the
// player only, so two humans of one name with different holdings leave it
// unknown (0), and no figures are shown rather than wrong ones.
int askedPlayer(const GameState& s, const std::string& name, int defunct) {
  int found = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    // Someone with no shares of `defunct` is passed over, so a namesake without any does not make
    // the question ambiguous.
    if (player.isComputer || player.name != name || player.shares[defunct] <= 0) continue;
    // Two humans of one name holding 3 and 5 shares give 0; holding 3 each, they give the first of
    // them. Players are numbered from 1, which leaves 0 free for unknown.
    if (found != 0 && s.players[found].shares[defunct] != player.shares[defunct]) return 0;
    if (found == 0) found = p;
  }
  return found;
}

}  // namespace

QMessageBox* QtDialogService::newMessageBox(QWidget* over, const std::string& text,
                                            const std::string& caption, MessageIcon icon,
                                            MessageButtons buttons) {
  const bool yesNo = buttons == MessageButtons::YesNo;
  auto* box = new QMessageBox(messageBoxIcon(icon), shownCaption(caption), shownText(text),
                              yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, over);
  // Enter takes the affirmative button, so a caller must word its question with Yes as the
  // expected answer.
  box->setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  return box;
}

void QtDialogService::messageBox(const std::string& text, const std::string& caption,
                                 MessageIcon icon, MessageButtons buttons, Reply<bool> reply) {
  // Goes through the virtual call rather than opening a box itself, so a subclass that overrides
  // openMessageBox catches these messages too.
  openMessageBox(m_parent, text, caption, icon, buttons, std::move(reply));
}

void QtDialogService::openMessageBox(QWidget* over, const std::string& text,
                                     const std::string& caption, MessageIcon icon,
                                     MessageButtons buttons, Reply<bool> reply) {
  // The handler runs after this function has returned, so it owns its copy of the reply and of the
  // one fact it needs about the buttons. An Ok box replies true however it was closed; a Yes/No
  // box does so only for a click on Yes.
  openModal(
      newMessageBox(over, text, caption, icon, buttons),
      [yesNo = buttons == MessageButtons::YesNo, reply = std::move(reply)](QMessageBox& box, int) {
        // Escape and the close button answer No, as the box has no Cancel.
        sendReply(reply, !yesNo || box.standardButton(box.clickedButton()) == QMessageBox::Yes);
      });
}

// With the aids on, each company with its emblem and its tier.
std::optional<ChooseCompanyDialog::Emblems> QtDialogService::foundingEmblems() const {
  // A null state means the aids are off; the same test decides the figures of the share option.
  if (decisionAids() == nullptr) return std::nullopt;
  Artwork artwork;
  artwork.setSquareSize(QSize(emblemSide, emblemSide),
                        m_parent ? m_parent->devicePixelRatioF() : qreal(1));
  ChooseCompanyDialog::Emblems emblems;
  // Companies are numbered from 1, so entry k belongs to company k and the loop includes
  // companyCount.
  for (int k = 1; k <= companyCount; ++k) emblems[k] = QIcon(artwork.square(k));
  return emblems;
}

void QtDialogService::chooseCompany(const Companies& companies, Reply<int> reply) {
  const std::optional<ChooseCompanyDialog::Emblems> emblems = foundingEmblems();
  // The pointer leads to a local set and is good only during this call, so the dialog must not
  // keep it. Null asks for the plain form without emblems.
  openChooseCompanyDialog(m_parent, companies, emblems ? &*emblems : nullptr, std::move(reply));
}

QStringList QtDialogService::shareOptionFigures(const std::string& playerName, int defunct,
                                                int survivor) const {
  QStringList figures;
  const GameState* state = decisionAids();
  // Both numbers are checked before askedPlayer uses `defunct` as an index into the shares. An
  // empty list, whether the aids are off, a number is no company or the player is unknown, means
  // the dialog shows no figures.
  if (state != nullptr && isCompany(defunct) && isCompany(survivor)) {
    if (const int player = askedPlayer(*state, playerName, defunct); player != 0) {
      for (const std::string& line : shareOptionLines(*state, player, defunct, survivor)) {
        figures << QString::fromStdString(line);
      }
    }
  }
  return figures;
}

void QtDialogService::shareOption(const std::string& playerName, int defunct, int survivor,
                                  Reply<ShareOption> reply) {
  // The figures are worked out now, from the state as it is when the question is asked, and do not
  // follow later changes.
  openShareOptionDialog(m_parent, playerName, defunct, survivor,
                        shareOptionFigures(playerName, defunct, survivor), std::move(reply));
}

void QtDialogService::mergerStatistics(const MergerReport& report, Reply<> reply) {
  openMergerStatisticsDialog(m_parent, report, std::move(reply));
}

void QtDialogService::trade(const TradeQuotes& quotes, int initialCompany,
                            Reply<TradeRequest> reply) {
  openShareTradeDialog(m_parent, quotes, initialCompany, dialogMessages(), decisionAids(),
                       std::move(reply));
}

void QtDialogService::chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                                 Reply<int> reply) {
  openChitChooserDialog(m_parent, chitsPerHand, hand, mode, std::move(reply));
}

void QtDialogService::gameOver(const std::vector<GameOverLine>& lines, Reply<> reply) {
  openGameOverDialog(m_parent, lines, gameOverReason(), std::move(reply));
}

QFileDialog* QtDialogService::newFileDialog(FileDialogMode mode, const std::string& pattern) {
  const bool opening = mode == FileDialogMode::Open;
  auto* dialog = new QFileDialog(
      m_parent, opening ? QCoreApplication::translate("QtDialogService", "Open Saved Game")
                        : QCoreApplication::translate("QtDialogService", "Save Game"));
  dialog->setNameFilter(QCoreApplication::translate("QtDialogService", "Saved games (%1)")
                            .arg(QString::fromStdString(pattern)));
  // Opening accepts only a file that exists. Saving accepts a new name and adds the suffix when
  // none was typed, so the file will match a filter on that ending.
  if (opening) {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("ard"));
  }
  if (m_preferences) {
    const QString folder = m_preferences->lastFolder();
    // A remembered folder may have been deleted or unmounted since; the dialog then starts where
    // Qt puts it.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog->setDirectory(folder);
  }
  // The proposed name is not cleared after use: it is offered at each save until proposeSaveName
  // replaces it.
  if (!opening && !m_proposedName.isEmpty()) dialog->selectFile(m_proposedName);
  return dialog;
}

// The file chosen, whose folder the next dialog starts in; nothing when
// cancelled.
std::optional<std::string> QtDialogService::chosenFile(const QFileDialog& dialog, int result) {
  // An accepted dialog with no file selected counts as cancelled, which also keeps constFirst from
  // reading an empty list.
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  // Only an accepted choice changes the folder; cancelling after browsing elsewhere leaves it
  // alone.
  if (m_preferences) m_preferences->setLastFolder(QFileInfo(chosen).absolutePath());
  // The path leaves as UTF-8, so whoever opens the file has to decode it as such.
  return chosen.toStdString();
}

void QtDialogService::chooseFile(FileDialogMode mode, const std::string& pattern,
                                 Reply<std::optional<std::string>> reply) {
  // The handler calls back into the service, which therefore has to live until the dialog has
  // answered.
  openModal(newFileDialog(mode, pattern),
            [this, reply = std::move(reply)](QFileDialog& dialog, int result) {
              sendReply(reply, chosenFile(dialog, result));
            });
}

void QtDialogService::beep() { QApplication::beep(); }

void QtDialogService::blankSquare(const GameState& state, Reply<std::optional<std::string>> reply) {
  openBlankSquareDialog(m_parent, state, dialogMessages(), std::move(reply));
}

void QtDialogService::newGame(const Roster& roster, Reply<std::optional<Roster>> reply) {
  openNewGameDialog(m_parent, roster, std::move(reply));
}

// The options as typed; the window has the engine correct them, with the
// messages over the main window.
void QtDialogService::options(const GameOptions& options, Reply<std::optional<GameOptions>> reply) {
  // Cancelling sends an empty optional, which the caller can tell from options accepted unchanged.
  openModal(new OptionsDialog(options, m_parent),
            [reply = std::move(reply)](OptionsDialog& dialog, int result) {
              std::optional<GameOptions> typed;
              if (result == QDialog::Accepted) typed = dialog.typedOptions();
              sendReply(reply, std::move(typed));
            });
}

MessagesOver QtDialogService::dialogMessages() {
  // Two steps: the function returned here is given a dialog, and yields one that shows messages
  // over that dialog. The dialog is held by QPointer because it may close while messages are still
  // waiting. The reply is sent even then, so that nothing waits for a message that will not be
  // shown.
  return [this](QWidget* dialog) {
    return oneAtATime(
        [this, over = QPointer<QWidget>(dialog)](const DialogMessage& message, Reply<> shown) {
          // The dialog gone, its messages go with it.
          if (!over) return sendReply(shown);
          openMessageBox(over, message.text, message.caption, message.icon, MessageButtons::Ok,
                         [over, shown = std::move(shown)](bool) {
                           // The dialog comes back first, so whatever the reply starts, such as
                           // another message, follows after it.
                           backToDialog(over);
                           sendReply(shown);
                         });
        });
  };
}

// Beside the outlined chit and square rather than over them: centred on the
// window if that is clear, else the first clear place around them.
QPoint QtDialogService::clearOf(const QRect& avoid, QSize box, const QRect& window,
                                const QRect& screen) {
  QRect centred(QPoint(0, 0), box);
  centred.moveCenter(window.center());
  // An empty `avoid` means there is nothing to keep clear. A centred box is accepted without a
  // look at the screen's edges.
  if (avoid.isEmpty() || !centred.intersects(avoid)) return centred.topLeft();
  constexpr int gap = 8;
  // Tried in this order: above, below, left, right. For an 800 by 600 window at the origin and a
  // box of 200 by 100, the centred place is (300, 250). An area at (380, 280) of 40 by 40 is in
  // its way, so above gives y = 280 - 8 - 100 = 172 and the box goes to (300, 172). Were the
  // area's top at 50, above would give -58, off the screen, and below would be tried.
  const QPoint candidates[] = {
      {centred.x(), avoid.top() - gap - box.height()},
      {centred.x(), avoid.bottom() + gap},
      {avoid.left() - gap - box.width(), centred.y()},
      {avoid.right() + gap, centred.y()},
  };
  for (const QPoint& at : candidates) {
    const QRect place(at, box);
    if (screen.contains(place) && !place.intersects(avoid)) return at;
  }
  // No place fits the screen, so leaving `avoid` uncovered counts for more than staying on it.
  for (const QPoint& at : candidates) {
    if (!QRect(at, box).intersects(avoid)) return at;
  }
  return centred.topLeft();
}

QMessageBox* QtDialogService::newHintBox(const std::string& text, const std::string& caption,
                                         const QRect& avoid) {
  auto* box = new QMessageBox(QMessageBox::Information, shownCaption(caption), shownText(text),
                              QMessageBox::Ok, m_parent);
  QPushButton* play = box->addButton(
      QCoreApplication::translate("ardovance::ui::QtDialogService", "Play the &Hint"),
      QMessageBox::ActionRole);
  // hintPlayed knows the button by this name, since its text changes with the language; the two
  // strings must stay the same.
  play->setObjectName(QStringLiteral("playHint"));
  // Enter closes the box, as it did before it had a second button.
  play->setAutoDefault(false);
  box->setDefaultButton(QMessageBox::Ok);
  box->button(QMessageBox::Ok)->setFocus();
  // The box has not been shown yet, so it must take its final size before clearOf can reckon with
  // it.
  box->adjustSize();
  // The parent may be a widget inside the window; the box is centred on the whole window. Without
  // a window the screen's free area stands in for it, and without a screen a square of 16384
  // pixels a side does.
  const QWidget* window = m_parent ? m_parent->window() : nullptr;
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
  box->move(clearOf(avoid, box->size(), window ? window->frameGeometry() : area, area));
  return box;
}

namespace {

bool hintPlayed(const QMessageBox& box) {
  // No button is recorded when the box goes away without a click, and that counts as not played.
  return box.clickedButton() != nullptr &&
         box.clickedButton()->objectName() == QStringLiteral("playHint");
}

}  // namespace

void QtDialogService::hint(const std::string& text, const std::string& caption, const QRect& avoid,
                           Reply<bool> reply) {
  // True only says that the player asked for the move; playing it is left to the caller.
  openModal(newHintBox(text, caption, avoid), [reply = std::move(reply)](QMessageBox& box, int) {
    sendReply(reply, hintPlayed(box));
  });
}

void QtDialogService::about(const QString& version, Reply<> reply) {
  openAboutDialog(m_parent, version, std::move(reply));
}

void QtDialogService::shareStatistics(const GameState& state, Reply<> reply) {
  openShareStatsDialog(m_parent, state, std::move(reply));
}

void QtDialogService::optionsChosen(const GameOptions& options, Reply<> reply) {
  openOptionsChosenDialog(m_parent, options, std::move(reply));
}

void UnattendedDialogService::openMessageBox(QWidget*, const std::string& text,
                                             const std::string& caption, MessageIcon,
                                             MessageButtons buttons, Reply<bool> reply) {
  // Line breaks in the text become spaces, so a message of several lines stays together in the
  // output. Caption and text go in through one arg call: with two, a "%2" within the caption would
  // be taken for the place of the text.
  const QString line =
      QStringLiteral("%1: %2\n")
          .arg(shownCaption(caption), shownText(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  std::fputs(line.toLocal8Bit().constData(), stderr);
  // An Ok message is answered true and a question false, the same values a real box gives for Ok
  // and No.
  sendReply(reply, buttons == MessageButtons::Ok);
}

}  // namespace ardovance::ui
