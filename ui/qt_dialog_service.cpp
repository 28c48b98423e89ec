#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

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
    if (player.isComputer || player.name != name || player.shares[defunct] <= 0) continue;
    if (found != 0 && s.players[found].shares[defunct] != player.shares[defunct]) return 0;
    if (found == 0) found = p;
  }
  return found;
}

}  // namespace

bool QtDialogService::messageBox(const std::string& text, const std::string& caption,
                                 MessageIcon icon, MessageButtons buttons) {
  const bool yesNo = buttons == MessageButtons::YesNo;
  QMessageBox box(messageBoxIcon(icon), shownCaption(caption), shownText(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  const int answer = box.exec();
  return !yesNo || answer == QMessageBox::Yes;
}

int QtDialogService::chooseCompany(const Companies& companies) {
  if (decisionAids() == nullptr) return runChooseCompanyDialog(companies, m_parent);
  Artwork artwork;
  artwork.setSquareSize(QSize(emblemSide, emblemSide),
                        m_parent ? m_parent->devicePixelRatioF() : qreal(1));
  ChooseCompanyDialog::Emblems emblems;
  for (int k = 1; k <= companyCount; ++k) emblems[k] = QIcon(artwork.square(k));
  return runChooseCompanyDialog(companies, m_parent, &emblems);
}

ShareOption QtDialogService::shareOption(const std::string& playerName, int defunct, int survivor) {
  QStringList figures;
  const GameState* state = decisionAids();
  if (state != nullptr && isCompany(defunct) && isCompany(survivor)) {
    if (const int player = askedPlayer(*state, playerName, defunct); player != 0) {
      for (const std::string& line : shareOptionLines(*state, player, defunct, survivor)) {
        figures << QString::fromStdString(line);
      }
    }
  }
  return runShareOptionDialog(playerName, defunct, survivor, m_parent, figures);
}

void QtDialogService::mergerStatistics(const MergerReport& report) {
  runMergerStatisticsDialog(report, m_parent);
}

TradeRequest QtDialogService::trade(const TradeQuotes& quotes, int initialCompany) {
  return runShareTradeDialog(quotes, initialCompany, m_parent, dialogMessages(), decisionAids());
}

int QtDialogService::chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) {
  return runChitChooserDialog(chitsPerHand, hand, mode, m_parent);
}

void QtDialogService::gameOver(const std::vector<GameOverLine>& lines) {
  GameOverDialog dialog(lines, m_parent, gameOverReason());
  dialog.exec();
}

std::optional<std::string> QtDialogService::chooseFile(FileDialogMode mode,
                                                       const std::string& pattern) {
  const bool opening = mode == FileDialogMode::Open;
  QFileDialog dialog(m_parent,
                     opening ? QCoreApplication::translate("QtDialogService", "Open Saved Game")
                             : QCoreApplication::translate("QtDialogService", "Save Game"));
  dialog.setNameFilter(QCoreApplication::translate("QtDialogService", "Saved games (%1)")
                           .arg(QString::fromStdString(pattern)));
  if (opening) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ard"));
  }
  if (m_preferences) {
    const QString folder = m_preferences->lastFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
  }
  if (!opening && !m_proposedName.isEmpty()) dialog.selectFile(m_proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  if (m_preferences) m_preferences->setLastFolder(QFileInfo(chosen).absolutePath());
  return chosen.toStdString();
}

void QtDialogService::beep() { QApplication::beep(); }

std::optional<std::string> QtDialogService::blankSquare(const GameState& state) {
  return runBlankSquareDialog(state, m_parent, dialogMessages());
}

bool QtDialogService::newGame(Roster& roster) { return runNewGameDialog(roster, m_parent); }

// The options as typed; the window has the engine correct them, with the
// messages over the main window.
bool QtDialogService::options(GameOptions& options) {
  OptionsDialog dialog(options, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.typedOptions();
  return true;
}

// The messages a dialog shows while it stays open go the way of every other.
MessageCallback QtDialogService::dialogMessages() {
  return [this](const DialogMessage& message) {
    messageBox(message.text, message.caption, message.icon, MessageButtons::Ok);
  };
}

// Beside the outlined chit and square rather than over them: centred on the
// window if that is clear, else the first clear place around them.
QPoint QtDialogService::clearOf(const QRect& avoid, QSize box, const QRect& window,
                                const QRect& screen) {
  QRect centred(QPoint(0, 0), box);
  centred.moveCenter(window.center());
  if (avoid.isEmpty() || !centred.intersects(avoid)) return centred.topLeft();
  constexpr int gap = 8;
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
  for (const QPoint& at : candidates) {
    if (!QRect(at, box).intersects(avoid)) return at;
  }
  return centred.topLeft();
}

bool QtDialogService::hint(const std::string& text, const std::string& caption,
                           const QRect& avoid) {
  QMessageBox box(QMessageBox::Information, shownCaption(caption), shownText(text), QMessageBox::Ok,
                  m_parent);
  QPushButton* play =
      box.addButton(QCoreApplication::translate("ardovance::ui::QtDialogService", "Play the &Hint"),
                    QMessageBox::ActionRole);
  play->setObjectName(QStringLiteral("playHint"));
  // Enter closes the box, as it did before it had a second button.
  play->setAutoDefault(false);
  box.setDefaultButton(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setFocus();
  box.adjustSize();
  const QWidget* window = m_parent ? m_parent->window() : nullptr;
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
  box.move(clearOf(avoid, box.size(), window ? window->frameGeometry() : area, area));
  box.exec();
  return box.clickedButton() == play;
}

void QtDialogService::about(const QString& version) {
  AboutDialog dialog(version, m_parent);
  dialog.exec();
}

void QtDialogService::shareStatistics(const GameState& state) {
  ShareStatsDialog dialog(state, m_parent);
  dialog.exec();
}

void QtDialogService::optionsChosen(const GameOptions& options) {
  OptionsChosenDialog dialog(options, m_parent);
  dialog.exec();
}

bool UnattendedDialogService::messageBox(const std::string& text, const std::string& caption,
                                         MessageIcon, MessageButtons buttons) {
  const QString line =
      QStringLiteral("%1: %2\n")
          .arg(shownCaption(caption), shownText(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  std::fputs(line.toLocal8Bit().constData(), stderr);
  return buttons == MessageButtons::Ok;
}

}  // namespace ardovance::ui
