/*
 * Keeps finished games in an SQLite database and reads them back as totals. The calls that append,
 * clear, summarise or import begin with open(), which connects on first need, checks the file's
 * schema version and creates the tables in a new file; when it fails, the connection is dropped
 * and the next call starts again from nothing. Changes to the rows run inside a WriteTransaction,
 * whose destructor rolls back whatever an early return leaves uncommitted. SQL errors are passed
 * up in a QSqlError and become a player's words in describe(). Old JSON records are parsed
 * completely before any of their games is inserted.
 */
#include "ui/game_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>

#include "engine/prices.h"
#include "engine/turns.h"
#include "ui/standings_dock.h"

namespace ardovance::ui {

namespace {

const QString driverName = QStringLiteral("QSQLITE");
constexpr int schemaVersion = 1;
// Key of the row in meta that says a record.json has been dealt with.
const QString importedKey = QStringLiteral("imported");
// Long enough for another window's transaction, which takes milliseconds.
const QString connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");

// SQLite's primary result codes, the ones a player can be told about.
enum SqliteCode : int {
  sqlitePerm = 3,
  sqliteBusy = 5,
  sqliteLocked = 6,
  sqliteReadOnly = 8,
  sqliteIoError = 10,
  sqliteCorrupt = 11,
  sqliteFull = 13,
  sqliteCantOpen = 14,
  sqliteAuth = 23,
  sqliteNotADatabase = 26,
};

// SQLite's extended codes hold the primary code in their low byte: 266, a failed read, gives 266 &
// 0xff = 10, which is sqliteIoError. An error without a numeric code gives -1, which matches no
// case in describe() and so shows the error's own text.
int codeOf(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  return ok ? code & 0xff : -1;
}

// Gives each GameRecord a connection name of its own, since Qt replaces an existing connection
// when another is added under the same name.
std::atomic<int> connectionCount{0};

const QString jsonFormatName = QStringLiteral("ardovance-record");
constexpr int jsonFormatVersion = 1;

// The reverse of kindText(), by exact comparison, so the texts accepted here are the same ones
// insertGames() writes.
std::optional<PlayerKind> kindNamed(const QString& name) {
  for (const PlayerKind kind :
       {PlayerKind::Human, PlayerKind::Dumb, PlayerKind::Smart, PlayerKind::Expert}) {
    if (name == QLatin1String(kindText(kind))) return kind;
  }
  return std::nullopt;
}

// The game, or an empty date when the entry is not one of ours.
RecordedGame fromJson(const QJsonValue& value) {
  RecordedGame game;
  const QJsonObject object = value.toObject();
  const QDateTime date = QDateTime::fromString(object.value("date").toString(), Qt::ISODate);
  const QJsonValue players = object.value("players");
  if (!date.isValid() || !players.isArray() || players.toArray().isEmpty()) return {};
  for (const QJsonValue& entry : players.toArray()) {
    const QJsonObject p = entry.toObject();
    const std::optional<PlayerKind> kind = kindNamed(p.value("kind").toString());
    if (!p.value("name").isString() || !kind || !p.value("rank").isDouble() ||
        !p.value("wealth").isDouble()) {
      return {};
    }
    game.players.push_back(
        {p.value("name").toString(), *kind, p.value("rank").toInt(), p.value("wealth").toDouble()});
  }
  game.date = date;
  return game;
}

// A statement run at once; on failure `error` says why.
bool run(const QSqlDatabase& db, const QString& sql, QSqlError& error) {
  QSqlQuery query(db);
  if (query.exec(sql)) return true;
  error = query.lastError();
  return false;
}

// The first value of a one-row statement.
std::optional<QVariant> single(const QSqlDatabase& db, const QString& sql, QSqlError& error) {
  QSqlQuery query(db);
  if (!query.exec(sql)) {
    error = query.lastError();
    return std::nullopt;
  }
  // No row is a success with a null value, distinct from the nullopt of a failed statement.
  // importJson() relies on the difference to tell "not imported yet" from "could not look".
  if (!query.next()) return QVariant();
  return query.value(0);
}

// Takes the write lock at once, so a second writer waits out the busy
// timeout instead of failing at its first insert; rolled back unless
// committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(QSqlDatabase db) : m_db(std::move(db)) {}
  ~WriteTransaction() {
    QSqlError ignored;
    if (m_active) run(m_db, QStringLiteral("ROLLBACK"), ignored);
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  // When the lock is not obtained m_active stays false, and the destructor has nothing to roll
  // back.
  bool begin(QSqlError& error) {
    m_active = run(m_db, QStringLiteral("BEGIN IMMEDIATE"), error);
    return m_active;
  }
  bool commit(QSqlError& error) {
    // A COMMIT that fails leaves m_active set, so the destructor still rolls the transaction back.
    if (!run(m_db, QStringLiteral("COMMIT"), error)) return false;
    m_active = false;
    return true;
  }

 private:
  QSqlDatabase m_db;
  bool m_active = false;
};

// Must run inside the caller's transaction: a failure halfway returns with the earlier rows
// already inserted, and the caller's rollback is what removes them.
bool insertGames(const QSqlDatabase& db, const std::vector<RecordedGame>& games, QSqlError& error) {
  QSqlQuery game(db);
  QSqlQuery player(db);
  if (!game.prepare(QStringLiteral("INSERT INTO games (finished) VALUES (?)"))) {
    error = game.lastError();
    return false;
  }
  if (!player.prepare(QStringLiteral("INSERT INTO players (game, seat, name, kind, rank, wealth) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"))) {
    error = player.lastError();
    return false;
  }
  for (const RecordedGame& g : games) {
    // Stored in UTC so that games finished under different clock offsets compare correctly as
    // text: 14:30 at two hours ahead of UTC becomes 12:30:00.000Z.
    game.bindValue(0, g.date.toUTC().toString(Qt::ISODateWithMs));
    if (!game.exec()) {
      error = game.lastError();
      return false;
    }
    const qlonglong id = game.lastInsertId().toLongLong();
    int seat = 0;
    for (const RecordedPlayer& p : g.players) {
      player.bindValue(0, id);
      // Seats count from 1 in the order of the vector; with the game's id they form the primary
      // key of players.
      player.bindValue(1, ++seat);
      player.bindValue(2, p.name);
      player.bindValue(3, QLatin1String(kindText(p.kind)));
      player.bindValue(4, p.rank);
      player.bindValue(5, p.wealth);
      if (!player.exec()) {
        error = player.lastError();
        return false;
      }
    }
  }
  return true;
}

// Run in order by open() within one transaction, the version last, so a file that reports version
// 1 has all the tables and indexes.
const QStringList schema{
    QStringLiteral("CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY, "
                   "finished TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS players (game INTEGER NOT NULL REFERENCES games, "
                   "seat INTEGER NOT NULL, name TEXT NOT NULL, kind TEXT NOT NULL, "
                   "rank INTEGER NOT NULL, wealth REAL NOT NULL, PRIMARY KEY (game, seat)) "
                   "WITHOUT ROWID"),
    // Statistics counts from these alone, never from the tables.
    QStringLiteral("CREATE INDEX IF NOT EXISTS players_by_name ON players (name, rank, wealth)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS players_by_kind ON players (kind, rank, wealth)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)"),
    QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)};

// Reads columns by position, so the SELECT in summary() must keep the order name or kind, games
// played, games won, best wealth.
std::vector<Tally> tallies(QSqlQuery& query) {
  std::vector<Tally> list;
  while (query.next()) {
    list.push_back({query.value(0).toString(), query.value(1).toLongLong(),
                    query.value(2).toLongLong(), query.value(3).toDouble()});
  }
  return list;
}

}  // namespace

RecordedGame finishedGame(const GameState& s, const QDateTime& date) {
  RecordedGame game;
  game.date = date;
  const std::vector<int> ranks = rankPlayers(s);
  // Players and their ranks are indexed from 1, so slot 0 is skipped.
  for (int p = 1; p <= s.playerCount; ++p) {
    game.players.push_back(
        {QString::fromStdString(s.players[p].name), s.players[p].kind, ranks[p], wealth(s, p)});
  }
  return game;
}

JsonRecord readJsonRecord(const QString& path) {
  JsonRecord record;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    record.error = file.errorString();
    return record;
  }
  // Set as soon as the file has been opened, so each failure below returns it true, and cleared at
  // the very end. A file that could not be opened returns with it false, which importJson() treats
  // as worth another try.
  record.foreign = true;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    record.error = parseError.errorString();
    return record;
  }
  const QJsonObject root = document.object();
  if (root.value("format").toString() != jsonFormatName ||
      root.value("version").toInt() != jsonFormatVersion || !root.value("games").isArray()) {
    record.error = QStringLiteral("it is not a record of Ardovance games");
    return record;
  }
  for (const QJsonValue& entry : root.value("games").toArray()) {
    RecordedGame game = fromJson(entry);
    if (!game.date.isValid()) {
      // Counted from 1: with two good games already read, the message names game 3. Those two are
      // then dropped, so a damaged file yields no games at all.
      record.error = QStringLiteral("game %1 is damaged").arg(record.games.size() + 1);
      record.games.clear();
      return record;
    }
    record.games.push_back(std::move(game));
  }
  record.foreign = false;
  return record;
}

GameRecord::GameRecord(QString path)
    : m_path(std::move(path)),
      m_connection(QStringLiteral("ardovance-record-%1").arg(++connectionCount)) {}

GameRecord::~GameRecord() { close(); }

QString GameRecord::dataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString GameRecord::earlierDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Ardovance/Ardovance");
}

QString GameRecord::defaultPath() { return dataFolder() + QStringLiteral("/record.sqlite"); }

// Several codes share one message where the player's remedy is the same; a code not listed falls
// through to the database's own text.
QString GameRecord::describe(const QSqlError& error) const {
  const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  switch (codeOf(error)) {
    case sqliteFull:
      return tr("the disk is full");
    case sqlitePerm:
    case sqliteReadOnly:
    case sqliteAuth:
      return tr("it may not be written to (see the permissions of the file and its folder)");
    case sqliteCantOpen:
      return tr("it cannot be opened (see that its folder can be written to)");
    case sqliteBusy:
    case sqliteLocked:
      return tr("another program kept it busy for too long");
    case sqliteCorrupt:
    case sqliteNotADatabase:
      return tr("it is damaged, or it is not a record of Ardovance games");
    case sqliteIoError:
      return tr("the disk reported an error (%1)").arg(detail);
    default:
      return detail;
  }
}

void GameRecord::close() {
  if (!QSqlDatabase::contains(m_connection)) return;
  // The false keeps Qt from reopening the connection just to fetch it. The handle is a temporary
  // that is gone by the end of this statement, because removeDatabase() must not run while a
  // handle or query is still in use.
  QSqlDatabase::database(m_connection, false).close();
  QSqlDatabase::removeDatabase(m_connection);
  m_open = false;
}

// Decides by the version found in the file: above schemaVersion it is refused, equal it is used as
// it stands, and below it the file is looked at again under the write lock.
QString GameRecord::open() {
  if (m_open) return {};
  if (!QSqlDatabase::isDriverAvailable(driverName)) {
    return tr("Qt's SQLite driver is not installed (libqt6sql6-sqlite)");
  }
  if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return tr("its folder cannot be made");
  QString error;
  {
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(driverName, m_connection);
    // The path and the options take effect when the connection opens, so both are set before
    // db.open().
    db.setDatabaseName(m_path);
    db.setConnectOptions(connectOptions);
    QSqlError sqlError;
    const auto failed = [this](const QSqlError& e) { return describe(e); };
    // SQLite may open a file that is no database without complaint and find out at the first
    // statement, so the version query that follows is also the test of the file.
    if (!db.open()) {
      error = failed(db.lastError());
    } else if (const std::optional<QVariant> version =
                   single(db, QStringLiteral("PRAGMA user_version"), sqlError);
               !version) {
      error = failed(sqlError);
    } else if (version->toInt() > schemaVersion) {
      error = tr("it was written by a later version of Ardovance");
    } else if (version->toInt() == schemaVersion) {
      // Ours already: opened without a write, so a full disk still reads.
      m_open = true;
    } else {
      // New, or being made by another window this moment: decided under the
      // write lock, which nothing else holds meanwhile.
      WriteTransaction transaction(db);
      // Both are read again under the lock, as another window may have created the schema since
      // the first look.
      std::optional<QVariant> made, tables;
      if (!transaction.begin(sqlError) ||
          !(made = single(db, QStringLiteral("PRAGMA user_version"), sqlError)) ||
          !(tables = single(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), sqlError))) {
        error = failed(sqlError);
      } else if (made->toInt() == 0 && tables->toInt() > 0) {
        // Somebody else's database: checked before anything is written to it.
        error = tr("it is damaged, or it is not a record of Ardovance games");
      } else {
        bool written = true;
        // With made at 0 and no tables, the whole schema is run. If another window got there
        // first, made is already 1, the loop does nothing and an empty transaction is committed.
        for (qsizetype i = 0; written && made->toInt() == 0 && i < schema.size(); ++i) {
          written = run(db, schema[i], sqlError);
        }
        m_open = written && transaction.commit(sqlError);
        if (!m_open) error = failed(sqlError);
      }
    }
    // Kept in the file once set, so two windows share the log from then on;
    // a later open finds it so and writes nothing.
    if (m_open) run(db, QStringLiteral("PRAGMA journal_mode = WAL"), sqlError);
    // Each game on the disk before the game over is done with it.
    if (m_open) run(db, QStringLiteral("PRAGMA synchronous = FULL"), sqlError);
  }
  // Placed after the block so that db and the transaction's copy of it are destroyed before
  // close() removes the connection.
  if (!m_open) close();
  return error;
}

QString GameRecord::append(const std::vector<RecordedGame>& games) {
  if (QString error = open(); !error.isEmpty()) return error;
  const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
  QSqlError error;
  WriteTransaction transaction(db);
  // The first step that fails ends the chain, and the transaction's destructor undoes the rest. An
  // empty list commits nothing and counts as success.
  if (!transaction.begin(error) || !insertGames(db, games, error) || !transaction.commit(error)) {
    return describe(error);
  }
  return {};
}

QString GameRecord::clear() {
  if (QString error = open(); !error.isEmpty()) return error;
  const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
  QSqlError error;
  WriteTransaction transaction(db);
  // Rows of players refer to games, so they go first. The meta table is left alone: its import
  // mark survives, and a cleared record does not take in the old record.json again.
  if (!transaction.begin(error) || !run(db, QStringLiteral("DELETE FROM players"), error) ||
      !run(db, QStringLiteral("DELETE FROM games"), error) || !transaction.commit(error)) {
    return describe(error);
  }
  return {};
}

std::optional<RecordSummary> GameRecord::summary(QString& error) {
  error = open();
  if (!error.isEmpty()) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(m_connection, false);
  RecordSummary summary;
  QSqlError sqlError;
  // One snapshot for the three counts, whatever other windows add meanwhile.
  bool read = run(db, QStringLiteral("BEGIN"), sqlError);
  // A plain BEGIN reads nothing yet; this first count fixes the snapshot that both tallies then
  // share.
  if (read) {
    const std::optional<QVariant> games =
        single(db, QStringLiteral("SELECT count(*) FROM games"), sqlError);
    read = games.has_value();
    if (read) summary.games = games->toLongLong();
  }
  QStringList computers;
  // Human players are left out of the tally by kind, though they appear in the one by name.
  for (const PlayerKind kind : {PlayerKind::Dumb, PlayerKind::Smart, PlayerKind::Expert}) {
    computers << QStringLiteral("'%1'").arg(QLatin1String(kindText(kind)));
  }
  // %1 is the column and %2 an optional WHERE clause. In SQLite rank = 1 is worth 1 or 0, so its
  // sum counts wins: ranks 1, 1 and 3 give 2.
  const QString tally = QStringLiteral(
      "SELECT %1, count(*), sum(rank = 1), max(wealth) FROM players %2 GROUP BY %1 ORDER BY %1");
  for (auto [column, where, list] :
       {std::tuple{QStringLiteral("name"), QString(), &summary.byName},
        std::tuple{QStringLiteral("kind"),
                   QStringLiteral("WHERE kind IN (%1)").arg(computers.join(',')),
                   &summary.byKind}}) {
    if (!read) break;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    read = query.exec(tally.arg(column, where));
    if (read) {
      *list = tallies(query);
    } else {
      sqlError = query.lastError();
    }
  }
  // Runs after a failed read too, since a transaction left open would make the next BEGIN on this
  // connection fail. Nothing was written, so its own result does not matter.
  QSqlError ignored;
  run(db, QStringLiteral("COMMIT"), ignored);
  if (!read) {
    error = describe(sqlError);
    return std::nullopt;
  }
  return summary;
}

GameRecord::Imported GameRecord::importJson(const QString& jsonPath) {
  if (!QFileInfo::exists(jsonPath)) return {};
  Imported imported;
  if (imported.error = open(); !imported.error.isEmpty()) return imported;
  const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
  const QString marked = QStringLiteral("SELECT value FROM meta WHERE key = '%1'").arg(importedKey);
  QSqlError error;
  const auto failed = [&] {
    imported.error = describe(error);
    return imported;
  };
  // Looked for first, so that later starts never read the old file.
  const std::optional<QVariant> before = single(db, marked, error);
  if (!before) return failed();
  if (!before->isNull()) return {};
  const JsonRecord json = readJsonRecord(jsonPath);
  // A file that cannot be read now may be readable at the next start.
  if (!json.error.isEmpty() && !json.foreign) return {0, json.error};
  WriteTransaction transaction(db);
  if (!transaction.begin(error)) return failed();
  // Another window may have imported it meanwhile.
  const std::optional<QVariant> meanwhile = single(db, marked, error);
  if (!meanwhile) return failed();
  // Returning here lets the destructor roll back, which also releases the write lock.
  if (!meanwhile->isNull()) return {};
  QSqlQuery mark(db);
  mark.prepare(QStringLiteral("INSERT INTO meta (key, value) VALUES (?, ?)"));
  mark.bindValue(0, importedKey);
  mark.bindValue(1, jsonPath);
  // The games and the mark share one transaction, so neither is stored without the other and no
  // later start adds the games twice. For a foreign file the list is empty, and the mark alone is
  // written.
  if (!insertGames(db, json.games, error)) return failed();
  if (!mark.exec()) {
    error = mark.lastError();
    return failed();
  }
  // Resets the insert so that no statement is still active on the connection when COMMIT runs.
  mark.finish();
  if (!transaction.commit(error)) return failed();
  // A file that is not a record is said once, and then left alone.
  return {static_cast<qint64>(json.games.size()), json.error};
}

}  // namespace ardovance::ui
