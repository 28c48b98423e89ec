// The record of finished games: an SQLite database in the game's data
// folder, one row for each game and one for each player in it (name, kind,
// rank and wealth), a game added in one transaction. SQLite's write-ahead
// log and locks let two windows finish games at the same moment, and a full
// disk fails the one transaction, never what was recorded before. A file
// that is not a record of ours is reported and never written to.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "engine/game_state.h"

class QSqlError;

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

// Games played, won (ranked first, ties included) and the best wealth, for
// one player name or one computer kind.
struct Tally {
  QString who;
  qint64 played = 0;
  qint64 won = 0;
  double bestWealth = 0.0;
};

// What Statistics shows, counted by the database.
struct RecordSummary {
  qint64 games = 0;
  std::vector<Tally> byName;  // by name
  std::vector<Tally> byKind;  // the computer kinds' English names, by name
};

// The record.json of earlier versions, read whole.
struct JsonRecord {
  std::vector<RecordedGame> games;
  QString error;         // empty when read
  bool foreign = false;  // read, but not a record of ours or damaged
};
JsonRecord readJsonRecord(const QString& path);

class GameRecord {
  Q_DECLARE_TR_FUNCTIONS(GameRecord)

 public:
  explicit GameRecord(QString path);
  ~GameRecord();
  GameRecord(const GameRecord&) = delete;
  GameRecord& operator=(const GameRecord&) = delete;

  // The game's data folder, and the one earlier versions used.
  static QString dataFolder();
  static QString earlierDataFolder();
  // record.sqlite in the data folder.
  static QString defaultPath();
  const QString& path() const { return m_path; }

  // Each returns what went wrong, in a player's words, empty on success.
  // The database is opened at first use, and again after a failure.
  QString append(const std::vector<RecordedGame>& games);  // all or none
  QString clear();
  std::optional<RecordSummary> summary(QString& error);

  // Adds the games of an earlier version's record.json, once for each
  // record: a later call finds the mark of the first and does nothing. The
  // file itself is left where it is. Returns the games added.
  struct Imported {
    qint64 games = 0;
    QString error;
  };
  Imported importJson(const QString& jsonPath);

  // The connection's name, for a test that makes the database fail.
  const QString& connectionName() const { return m_connection; }

 private:
  QString open();
  void close();
  QString describe(const QSqlError& error) const;

  QString m_path;
  QString m_connection;
  bool m_open = false;
};

}  // namespace ardovance::ui
