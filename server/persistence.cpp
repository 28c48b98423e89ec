#include "persistence.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cctype>

namespace ardovance::server {

namespace {

constexpr int recordFormat = 1;
constexpr const char* tableSuffix = ".table.json";

}  // namespace

bool writeWhole(const std::string& path, const std::string& bytes, std::string& error) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    error = file.errorString().toStdString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit,
                                         std::string& error) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString().toStdString();
    return std::nullopt;
  }
  const QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
  if (static_cast<std::size_t>(bytes.size()) > limit) {
    error = "larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  return bytes.toStdString();
}

Json tableRecordJson(const TableRecord& record) {
  Json seats = Json::array();
  for (const SeatRecord& seat : record.seats) {
    seats.push_back({{"seat", seat.seat},
                     {"name", seat.name},
                     {"kind", seat.kind},
                     {"codeHash", seat.codeHash},
                     {"tokenHash", seat.tokenHash}});
  }
  Json doc = {
      {"format", recordFormat}, {"id", record.id}, {"finished", record.finished}, {"seats", seats}};
  if (!record.watchHash.empty()) doc["watchHash"] = record.watchHash;
  return doc;
}

std::optional<TableRecord> readTableRecord(const std::string& text, std::string& error) {
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    if (doc.at("format").get<int>() != recordFormat) {
      error = "a table file of another format";
      return std::nullopt;
    }
    TableRecord record;
    record.id = doc.at("id").get<std::string>();
    record.finished = doc.at("finished").get<bool>();
    // Tables kept before spectators came have none.
    record.watchHash = doc.value("watchHash", std::string());
    for (const Json& seat : doc.at("seats")) {
      SeatRecord line;
      line.seat = seat.at("seat").get<int>();
      line.name = seat.at("name").get<std::string>();
      line.kind = seat.at("kind").get<std::string>();
      line.codeHash = seat.at("codeHash").get<std::string>();
      line.tokenHash = seat.at("tokenHash").get<std::string>();
      if (line.seat < 1 || line.seat > 6) {
        error = "a seat out of range";
        return std::nullopt;
      }
      record.seats.push_back(std::move(line));
    }
    if (!plainId(record.id)) {
      error = "a table id of other characters than letters and digits";
      return std::nullopt;
    }
    return record;
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string savedGamePath(const std::string& dataDir, const std::string& id) {
  return QDir(QString::fromStdString(dataDir))
      .filePath(QString::fromStdString(id + ".ard"))
      .toStdString();
}

std::string tableFilePath(const std::string& dataDir, const std::string& id) {
  return QDir(QString::fromStdString(dataDir))
      .filePath(QString::fromStdString(id + tableSuffix))
      .toStdString();
}

std::vector<std::string> keptTables(const std::string& dataDir) {
  std::vector<std::string> ids;
  const QDir dir(QString::fromStdString(dataDir));
  const QStringList files = dir.entryList({QStringLiteral("*") + QString::fromLatin1(tableSuffix)},
                                          QDir::Files, QDir::Name);
  for (const QString& file : files) {
    std::string id = file.toStdString();
    id.resize(id.size() - std::char_traits<char>::length(tableSuffix));
    if (plainId(id)) ids.push_back(id);
  }
  return ids;
}

bool plainId(const std::string& id) {
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](unsigned char ch) { return std::isalnum(ch) != 0; });
}

}  // namespace ardovance::server
