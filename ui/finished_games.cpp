/*
 * Keeps the record of finished games for the window and reports its failures through the dialog
 * service. record() opens the record on first use, and the other methods go through it. Games that
 * cannot be written wait in m_unrecorded, are tried again with the next game added, and are
 * counted in the statistics window.
 */
#include "ui/finished_games.h"

#include <QDateTime>
#include <QFileInfo>
#include <optional>

#include "ui/dialog_service.h"
#include "ui/statistics_window.h"

namespace ardovance::ui {

FinishedGames::FinishedGames(QWidget* window, DialogService& dialogs)
    : m_window(window), m_dialogs(dialogs) {}

FinishedGames::~FinishedGames() = default;

// Dropping the open record makes the next call of record() open one at the new path.
void FinishedGames::setPath(const QString& path) {
  m_record.reset();
  m_path = path;
}

// Returns null while no path is set, so callers must test the result.
GameRecord* FinishedGames::record() {
  if (m_path.isEmpty()) return nullptr;
  if (!m_record) m_record = std::make_unique<GameRecord>(m_path);
  return m_record.get();
}

void FinishedGames::warn(const QString& text) {
  m_dialogs.messageBox(text.toStdString(), tr("Statistics").toStdString(), MessageIcon::Warning,
                       MessageButtons::Ok, Reply<bool>());
}

// Looks beside the record first, then in the earlier data folder. The first file found ends the
// search, even when its import fails.
void FinishedGames::importEarlier() {
  GameRecord* games = record();
  if (!games) return;
  const QString name = QStringLiteral("/record.json");
  for (const QString& json :
       {QFileInfo(m_path).absolutePath() + name, GameRecord::earlierDataFolder() + name}) {
    if (!QFileInfo::exists(json)) continue;
    const GameRecord::Imported imported = games->importJson(json);
    if (!imported.error.isEmpty()) {
      warn(tr("The record of finished games of an earlier version, %1, cannot be added to the "
              "record: %2.\rIt is left as it is.")
               .arg(json, imported.error));
    }
    return;
  }
}

// Writes all waiting games together with the new one. If two games fail and the third succeeds,
// that one call writes three, and the warning appears just once, at the first failure. A success
// rearms the warning.
void FinishedGames::add(const GameState& finished, bool recording) {
  GameRecord* games = record();
  if (!recording || !games) return;
  m_unrecorded.push_back(finishedGame(finished, QDateTime::currentDateTime()));
  const QString error = games->append(m_unrecorded);
  if (error.isEmpty()) {
    m_unrecorded.clear();
    m_failureSaid = false;
    return;
  }
  m_unrecordedReason = error;
  if (m_failureSaid) return;
  m_failureSaid = true;
  warn(tr("This game could not be added to the record of finished games, %1: %2.\rThe games "
          "recorded before are kept as they were. This game, and any that end after it, are "
          "added as soon as the record can be written again, while Ardovance stays open.")
           .arg(m_path, error));
}

// Without a path the window opens with an empty summary; an unreadable record gives a warning and
// leaves the window as it was.
void FinishedGames::showStatistics() {
  RecordSummary summary;
  if (GameRecord* games = record()) {
    QString error;
    std::optional<RecordSummary> read = games->summary(error);
    if (!read) {
      warn(tr("The record of finished games, %1, cannot be read: %2.\rIt is left as it is.")
               .arg(m_path, error));
      return;
    }
    summary = std::move(*read);
  }
  if (!m_statistics) {
    m_statistics = new StatisticsWindow(m_window);
    // Set once, when the window is created. Both callbacks hold this object, so it must still
    // exist when they run.
    m_statistics->onClear = [this] {
      m_dialogs.messageBox(
          tr("Clear the record of every finished game?").toStdString(),
          tr("Statistics").toStdString(), MessageIcon::Question, MessageButtons::YesNo,
          [this](bool yes) {
            if (!yes) return;
            m_unrecorded.clear();
            QString error;
            if (GameRecord* games = record()) error = games->clear();
            if (!error.isEmpty()) {
              warn(tr("The record of finished games cannot be cleared: %1.").arg(error));
            }
            // Reads the record again, so the window shows what it holds after the attempt.
            showStatistics();
          });
    };
  }
  m_statistics->showUnrecorded(static_cast<int>(m_unrecorded.size()), m_unrecordedReason);
  m_statistics->showRecord(summary);
  m_statistics->show();
  m_statistics->raise();
}

}  // namespace ardovance::ui
