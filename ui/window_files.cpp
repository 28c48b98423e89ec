// The file commands (Open, Save, Open Recent), the autosave's offer and the
// title bar that names the game's file.
#include <QDateTime>
#include <QFileInfo>

#include "savegame/saved_game.h"
#include "ui/main_window.h"
#include "ui/menus.h"

namespace ardovance::ui {

namespace {

// The game as the title bar compares it with its file: the choices about the
// view, saved with it, change nothing of the game.
std::string gameTextOf(const GameState& state) {
  GameState game = state;
  static_cast<ViewFlags&>(game) = ViewFlags{};
  game.options.hideChitsOnPlay = false;
  return savedGameText(game);
}

}  // namespace

bool MainWindow::openFile(const QString& path) {
  Request request;
  request.kind = RequestKind::OpenPath;
  request.text = path.toStdString();
  bool success = false;
  send(request, [this, path, &success](const RequestDone& finished) {
    success = finished.success;
    loaded(path, finished.success);
  });
  settle();
  return success;
}

void MainWindow::openGameCommand() {
  send(RequestKind::Open, [this](const RequestDone& finished) {
    if (!finished.path.empty()) loaded(QString::fromStdString(finished.path), finished.success);
  });
}

void MainWindow::saveGameCommand() {
  m_proposedSaveName =
      m_filePath.isEmpty()
          ? QStringLiteral("Ardovance %1.ard")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm")))
          : QFileInfo(m_filePath).fileName();
  m_dialogs->proposeSaveName(m_proposedSaveName);
  send(RequestKind::Save, [this](const RequestDone& finished) {
    if (!finished.success) return;
    rememberFile(QString::fromStdString(finished.path));
    gameIsFile(QString::fromStdString(finished.path));
  });
}

// A file gone since the menu was built is refused before anything else, so
// no game is abandoned for it. Whatever is there now, a game or not, the
// reader judges, as it would for Open.
void MainWindow::openRecent(int index) {
  if (index < 0 || index >= m_recentShown.size()) return;
  const QString path = m_recentShown[index];
  if (!QFileInfo::exists(path)) {
    m_preferences->removeRecentFile(path);
    showRecentFiles();
    m_dialogs->messageBox(
        tr("The saved game %1 cannot be found.\rIt has been removed from the list.")
            .arg(path)
            .toStdString(),
        tr("Open Recent").toStdString(), MessageIcon::Warning, MessageButtons::Ok, Reply<bool>());
    return;
  }
  Request request;
  request.kind = RequestKind::OpenRecent;
  request.text = path.toStdString();
  send(request, [this, path](const RequestDone& finished) {
    if (!finished.path.empty()) loaded(path, finished.success);
  });
}

// Whatever the outcome, the log and the marks of the game before are gone:
// the load replaced it or left an idle board.
void MainWindow::loaded(const QString& path, bool success) {
  gameIsFile(success ? path : QString());
  restartFollowing();
  if (success) {
    rememberFile(path);
  } else {
    m_preferences->removeRecentFile(path);
    showRecentFiles();
  }
}

void MainWindow::rememberFile(const QString& path) {
  m_preferences->addRecentFile(path);
  showRecentFiles();
}

void MainWindow::refreshRecentFiles() {
  m_preferences->dropMissingRecentFiles();
  showRecentFiles();
}

void MainWindow::showRecentFiles() {
  m_recentShown = m_preferences->recentFiles();
  m_menus->setRecentFiles(m_recentShown);
}

void MainWindow::gameIsFile(const QString& path) {
  m_filePath = path;
  m_savedText = m_shown.state.noGame && path.isEmpty() ? std::string() : gameTextOf(m_shown.state);
  updateTitle();
}

void MainWindow::updateTitle() {
  if (!m_actions->fileInTitle->isChecked() || m_savedText.empty()) {
    setWindowTitle(QStringLiteral("Ardovance"));
    setWindowModified(false);
    return;
  }
  const QString name = m_filePath.isEmpty() ? tr("Untitled") : QFileInfo(m_filePath).fileName();
  setWindowTitle(name + QStringLiteral("[*] - Ardovance"));
  setWindowModified(gameTextOf(m_shown.state) != m_savedText);
}

bool MainWindow::offerAutosave() {
  return m_autosave.offer(extraShown(Preferences::Extra::Autosave), *m_dialogs,
                          [this](std::string text) {
                            Request request;
                            request.kind = RequestKind::LoadText;
                            request.text = std::move(text);
                            send(request, [this](const RequestDone&) {
                              // Continued as a new game: Save asks for a file of the player's own.
                              gameIsFile(QString());
                              restartFollowing();
                            });
                          });
}

}  // namespace ardovance::ui
