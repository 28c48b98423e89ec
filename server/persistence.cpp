/*
 * Stores a table on disk as two files named after its id, reads the record back and lists the
 * tables that have one. Two writers put bytes into place by rename: one through Qt's save file,
 * the other through a ".new" file whose fsync is left to a background thread. That thread and its
 * queue of paths, guarded by one lock, are the only state kept between calls. A restart goes from
 * keptTables to the two path functions, then to readSmallFile and readTableRecord, which report a
 * bad file through `error`.
 */
#include "persistence.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

namespace ardovance::server {

namespace {

// Compared exactly on reading, so raising it makes the records already on disk unreadable unless
// readTableRecord learns both formats.
constexpr int recordFormat = 1;
constexpr const char* tableSuffix = ".table.json";

// Files renamed into place, waiting to be synced to the disk.
class LaterSync {
 public:
  ~LaterSync() {
    {
      // Set under the lock, so that run() cannot miss it between testing its condition and going
      // to sleep.
      const std::lock_guard lock(m_lock);
      m_stopping = true;
    }
    m_wake.notify_all();
    // Waits for the last round, so paths queued before the end still get their fsync. Without an
    // add() there is no thread to join.
    if (m_thread.joinable()) m_thread.join();
  }
  void add(const std::string& path) {
    {
      const std::lock_guard lock(m_lock);
      m_paths.insert(path);
      // The first path starts the thread. run() begins by taking m_lock, so it waits until this
      // block is left.
      if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
  }

 private:
  void run() {
    std::unique_lock lock(m_lock);
    for (;;) {
      m_wake.wait(lock, [&] { return m_stopping || !m_paths.empty(); });
      // Taking the whole set leaves an empty one to fill while the lock is free: add() does not
      // wait for the disk.
      const std::set<std::string> paths = std::exchange(m_paths, {});
      const bool stopping = m_stopping;
      lock.unlock();
      std::set<std::string> folders;
      for (const std::string& path : paths) {
        syncFile(path);
        folders.insert(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
      }
      // The rename itself is the folder's.
      for (const std::string& folder : folders) syncFile(folder);
      lock.lock();
      // `stopping` was read before the syncs. If the end comes during them, the wait below returns
      // at once and one more round picks up what was queued meanwhile before the thread returns.
      if (stopping && m_paths.empty()) return;
      // Once a second at most: a file written many times meanwhile is synced once.
      m_wake.wait_for(lock, std::chrono::seconds(1), [&] { return m_stopping; });
    }
  }
  static void syncFile(const std::string& path) {
    // Reading rights are enough for fsync and are the only ones a folder can be opened with. A
    // file that is gone by now is passed over.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
  }

  std::mutex m_lock;
  std::condition_variable m_wake;
  // Paths not yet synced; as a set, it holds a path added twice only once.
  std::set<std::string> m_paths;
  bool m_stopping = false;
  std::thread m_thread;
};

LaterSync& laterSync() {
  static LaterSync sync;
  return sync;
}

}  // namespace

// Until commit() renames it, the data sits in a temporary file, so each failing return leaves the
// old file at `path` as it was.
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

bool writeWholeSyncingLater(const std::string& path, const std::string& bytes, std::string& error) {
  // A sibling of the target, so the rename stays within one file system and replaces the old file
  // in one step. The name is fixed: two writers of the same path must not run at once.
  const std::string next = path + ".new";
  QFile file(QString::fromStdString(next));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString().toStdString();
    return false;
  }
  // QFile buffers, so a full disk may show only in flush(); without it a file cut short could be
  // renamed into place.
  const bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.flush();
  if (!written) error = file.errorString().toStdString();
  file.close();
  if (written && ::rename(next.c_str(), path.c_str()) == 0) {
    laterSync().add(path);
    return true;
  }
  if (written) error = "cannot rename " + next + " into place";
  // The old file at `path` is untouched; only the failed copy goes.
  static_cast<void>(QFile::remove(QString::fromStdString(next)));
  return false;
}

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit,
                                         std::string& error) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString().toStdString();
    return std::nullopt;
  }
  // One byte past the limit is enough to tell: with a limit of 10, a file of 11 bytes or more
  // gives 11 and is refused, one of 10 passes, and a huge file is never loaded.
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
  // Left out when empty; readTableRecord then falls back to an empty string.
  if (!record.watchHash.empty()) doc["watchHash"] = record.watchHash;
  return doc;
}

std::optional<TableRecord> readTableRecord(const std::string& text, std::string& error) {
  // With exceptions off, bad syntax gives a discarded value. Missing fields and wrong types do
  // throw, from at() and get(), and end in the catch below.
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
    // The id becomes part of file names, so one holding a slash or a dot is refused here.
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
    // "abc12.table.json" has 16 characters and the suffix 11, which leaves "abc12". The filter
    // guarantees the suffix, so the size cannot wrap below zero.
    id.resize(id.size() - std::char_traits<char>::length(tableSuffix));
    if (plainId(id)) ids.push_back(id);
  }
  return ids;
}

bool plainId(const std::string& id) {
  // From 1 to 64 bytes. The lambda takes unsigned char because isalnum is undefined for negative
  // values, which a plain char may hold.
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](unsigned char ch) { return std::isalnum(ch) != 0; });
}

}  // namespace ardovance::server
