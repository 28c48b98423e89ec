// The record of finished games: one JSON file in the application's data
// folder, a game appended at each game over (its date, and each player's
// name, kind, rank and wealth). The file is always written whole to a
// temporary file that then replaces it, so a crash leaves the earlier
// record as it was. A file this game cannot read is never written over:
// it is reported and left for the person to look at.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "engine/game_state.h"

namespace ardovance::ui {

struct RecordedPlayer {
  QString name;
  PlayerKind kind = PlayerKind::Human;
  int rank = 0;
  double wealth = 0.0;
};

struct RecordedGame {
  QDateTime date;
  std::vector<RecordedPlayer> players;
};

// The players of a game just ended, ranked as the game over shows them.
RecordedGame finishedGame(const GameState& state, const QDateTime& date);

class GameRecord {
 public:
  explicit GameRecord(QString path) : m_path(std::move(path)) {}
  // record.json in the standard application data folder.
  static QString defaultPath();
  const QString& path() const { return m_path; }

  struct Contents {
    std::vector<RecordedGame> games;
    QString error;  // empty when the file was read (or is not there yet)
  };
  Contents read() const;
  // Each returns an error text, empty on success.
  QString append(const RecordedGame& game) const;
  QString clear() const;

 private:
  QString write(const std::vector<RecordedGame>& games) const;
  QString m_path;
};

// Games played, won (ranked first, ties included) and the best wealth, for
// one player name or one computer kind.
struct Tally {
  QString who;
  int played = 0;
  int won = 0;
  double bestWealth = 0.0;
};
std::vector<Tally> tallyByName(const std::vector<RecordedGame>& games);
std::vector<Tally> tallyByComputerKind(const std::vector<RecordedGame>& games);

}  // namespace ardovance::ui
