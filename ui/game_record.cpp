/*
 * Turns a finished game into a record entry, keeps the entries in a JSON file and sums them up by
 * player name or computer kind. Appending and clearing both read the file first and go on to write
 * only when that read gave no error. Reading takes the whole list or none of it: one entry that
 * fails its checks empties the result and sets the error text. No games are kept in memory between
 * calls, so an append reads the file again.
 */
#include "ui/game_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <map>

#include "engine/prices.h"
#include "engine/turns.h"
#include "ui/standings_dock.h"

namespace ardovance::ui {

namespace {

const QString formatName = QStringLiteral("ardovance-record");
constexpr int formatVersion = 1;

// The inverse of kindText, found by comparing its text for each kind listed here. A kind left out
// of the list would be written but refused on reading.
std::optional<PlayerKind> kindNamed(const QString& name) {
  for (const PlayerKind kind :
       {PlayerKind::Human, PlayerKind::Dumb, PlayerKind::Smart, PlayerKind::Expert}) {
    if (name == QLatin1String(kindText(kind))) return kind;
  }
  return std::nullopt;
}

QJsonObject toJson(const RecordedGame& game) {
  QJsonArray players;
  for (const RecordedPlayer& p : game.players) {
    players.append(QJsonObject{{"name", p.name},
                               {"kind", QLatin1String(kindText(p.kind))},
                               {"rank", p.rank},
                               {"wealth", p.wealth}});
  }
  return {{"date", game.date.toString(Qt::ISODate)}, {"players", players}};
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
  // Set last: a valid date is how read() tells a complete game from a refused one.
  game.date = date;
  return game;
}

}  // namespace

RecordedGame finishedGame(const GameState& s, const QDateTime& date) {
  RecordedGame game;
  game.date = date;
  const std::vector<int> ranks = rankPlayers(s);
  for (int p = 1; p <= s.playerCount; ++p) {
    game.players.push_back(
        {QString::fromStdString(s.players[p].name), s.players[p].kind, ranks[p], wealth(s, p)});
  }
  return game;
}

QString GameRecord::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/record.json");
}

GameRecord::Contents GameRecord::read() const {
  Contents contents;
  QFile file(m_path);
  // No file yet is an empty record without an error, which lets the first append create it.
  if (!file.exists()) return contents;
  if (!file.open(QIODevice::ReadOnly)) {
    contents.error = file.errorString();
    return contents;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    contents.error = parseError.errorString();
    return contents;
  }
  const QJsonObject root = document.object();
  // A missing version reads as 0 and a root that is not an object as an empty one, so both are
  // refused here.
  if (root.value("format").toString() != formatName ||
      root.value("version").toInt() != formatVersion || !root.value("games").isArray()) {
    contents.error = QStringLiteral("it is not a record of Ardovance games");
    return contents;
  }
  for (const QJsonValue& entry : root.value("games").toArray()) {
    RecordedGame game = fromJson(entry);
    if (!game.date.isValid()) {
      // The games read so far give the number: with one in the list, the second entry is the
      // damaged one, "game 2".
      contents.error = QStringLiteral("game %1 is damaged").arg(contents.games.size() + 1);
      contents.games.clear();
      return contents;
    }
    contents.games.push_back(std::move(game));
  }
  return contents;
}

QString GameRecord::write(const std::vector<RecordedGame>& games) const {
  QJsonArray array;
  for (const RecordedGame& game : games) array.append(toJson(game));
  const QJsonObject root{{"format", formatName}, {"version", formatVersion}, {"games", array}};
  // QSaveFile does not create folders, so the path must exist before it opens.
  if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
    return QStringLiteral("its folder cannot be made");
  }
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  file.write(QJsonDocument(root).toJson());
  // commit() also fails when the write above did, so this one check covers both.
  if (!file.commit()) return file.errorString();
  return {};
}

QString GameRecord::append(const RecordedGame& game) const {
  Contents contents = read();
  if (!contents.error.isEmpty()) return contents.error;
  contents.games.push_back(game);
  return write(contents.games);
}

QString GameRecord::clear() const {
  // A file we cannot read is not ours to clear either.
  const Contents contents = read();
  if (!contents.error.isEmpty()) return contents.error;
  return write({});
}

namespace {

void count(std::map<QString, Tally>& tallies, const QString& who, const RecordedPlayer& player) {
  Tally& tally = tallies[who];
  tally.who = who;
  // The first game sets the best wealth outright, so wealths all below zero do not leave it at 0.
  // This must come before the count goes up.
  tally.bestWealth = tally.played == 0 ? player.wealth : std::max(tally.bestWealth, player.wealth);
  ++tally.played;
  if (player.rank == 1) ++tally.won;
}

std::vector<Tally> listed(const std::map<QString, Tally>& tallies) {
  std::vector<Tally> list;
  for (const auto& [who, tally] : tallies) list.push_back(tally);
  return list;
}

}  // namespace

std::vector<Tally> tallyByName(const std::vector<RecordedGame>& games) {
  std::map<QString, Tally> tallies;
  for (const RecordedGame& game : games) {
    for (const RecordedPlayer& player : game.players) count(tallies, player.name, player);
  }
  return listed(tallies);
}

// Counts players, not games: two computers of one kind ranked 1 and 3 in the same game add 2 to
// played and 1 to won.
std::vector<Tally> tallyByComputerKind(const std::vector<RecordedGame>& games) {
  std::map<QString, Tally> tallies;
  for (const RecordedGame& game : games) {
    for (const RecordedPlayer& player : game.players) {
      if (isComputerKind(player.kind)) {
        count(tallies, QLatin1String(kindText(player.kind)), player);
      }
    }
  }
  return listed(tallies);
}

}  // namespace ardovance::ui
