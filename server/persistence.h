// A table on disk: its game in the saved-game format, and beside it a file
// of the server's own with the seats (their codes and tokens as hashes
// only). Each is written whole to a new file that then replaces the old, so
// a server killed at any moment leaves the last step saved, never half a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol.h"

namespace ardovance::server {

struct SeatRecord {
  int seat = 0;
  std::string name;
  std::string kind;       // "person" or a computer's kind
  std::string codeHash;   // empty once the code is used
  std::string tokenHash;  // empty until a guest took the seat
};

struct TableRecord {
  std::string id;
  std::vector<SeatRecord> seats;
  bool finished = false;  // the game was played to its end
  std::string watchHash;  // of the code spectators watch with; empty for none
};

// Writes `bytes` to `path` whole, then renames it into place.
bool writeWhole(const std::string& path, const std::string& bytes, std::string& error);
// The same, in place once it returns, so that a server killed after it loses
// nothing; it reaches the disk itself (against a power cut) a moment later,
// from a thread of its own, so that the step that wrote it need not wait.
bool writeWholeSyncingLater(const std::string& path, const std::string& bytes, std::string& error);
// A file of at most `limit` bytes, or nothing (with why).
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit,
                                         std::string& error);

Json tableRecordJson(const TableRecord& record);
std::optional<TableRecord> readTableRecord(const std::string& text, std::string& error);

// The files of table `id` in the data folder.
std::string savedGamePath(const std::string& dataDir, const std::string& id);
std::string tableFilePath(const std::string& dataDir, const std::string& id);
// The ids of the tables kept in the folder, in order.
std::vector<std::string> keptTables(const std::string& dataDir);

// A table's id names its files, so it is only ever letters and digits.
bool plainId(const std::string& id);

}  // namespace ardovance::server
