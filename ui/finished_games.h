// The record of finished games and its statistics window: each game that
// ends is added to the record; one that cannot be written is kept, and
// tried again at each game over while the program runs.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <vector>

#include "engine/game_state.h"
#include "ui/game_record.h"

class QWidget;

namespace ardovance::ui {

class DialogService;
class StatisticsWindow;

class FinishedGames {
  Q_DECLARE_TR_FUNCTIONS(FinishedGames)

 public:
  // The statistics window opens over `window`.
  FinishedGames(QWidget* window, DialogService& dialogs);
  ~FinishedGames();
  FinishedGames(const FinishedGames&) = delete;
  FinishedGames& operator=(const FinishedGames&) = delete;

  // An empty path keeps no record.
  void setPath(const QString& path);
  const QString& path() const { return m_path; }
  // Null without a path; opened at first use.
  GameRecord* record();
  // The record.json an earlier version kept, added to the record once.
  void importEarlier();
  // A game at its end, added when `recording`.
  void add(const GameState& finished, bool recording);
  std::size_t unrecorded() const { return m_unrecorded.size(); }
  void showStatistics();
  StatisticsWindow* statisticsWindow() const { return m_statistics; }

 private:
  void warn(const QString& text);

  QWidget* m_window;
  DialogService& m_dialogs;
  QString m_path;
  std::unique_ptr<GameRecord> m_record;
  // Kept while the record cannot be written; the failure is said once,
  // until the record works again.
  std::vector<RecordedGame> m_unrecorded;
  QString m_unrecordedReason;
  bool m_failureSaid = false;
  StatisticsWindow* m_statistics = nullptr;
};

}  // namespace ardovance::ui
