#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/messages.h"
#include "flag_lines.h"
#include "io_status.h"
#include "saved_game.h"
#include "values.h"

namespace ardovance {

namespace {

// Lines of the file as they are written, each closed by CR LF.
class Lines {
 public:
  void integer(long long value) { line(std::to_string(value)); }
  void flag(bool value) { line(value ? "1" : "0"); }
  void real(double value) { line(formatReal(value)); }
  void empty() { line({}); }
  void line(std::string_view text) {
    m_text.append(text);
    m_text.append("\r\n");
  }
  std::string take() { return std::move(m_text); }

 private:
  std::string m_text;
};

void writePlayer(Lines& out, const GameState& s, const Player& player) {
  out.line(firstCharacters(player.name, maxNameLength));
  out.flag(player.isComputer);
  out.real(player.cash);
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    const Chit& chit = player.hand[i];
    out.line(std::string(1, chit.letter));
    out.integer(chit.number);
    out.flag(chit.inHand);
    out.flag(chit.blocked);
  }
  for (int k = 1; k <= companyCount; ++k) out.integer(player.shares[k]);
  out.empty();
}

// The folder entry to replace: the file a symbolic link points at, so that
// saving through a link keeps the link, whether or not that file exists yet.
std::filesystem::path saveTarget(const std::string& path) {
  std::filesystem::path target(path);
  // As many links as the system itself follows; a loop ends in an error later.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) break;
    const std::filesystem::path link = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

// Temporary files are named after the game they will replace, so that one
// left by a save that was killed is known as ours and removed by the next
// save to the same file. A save holds a lock on its own temporary file until
// it is renamed: a save to the same file at the same time, by this program or
// another, leaves it alone, while the lock of a killed save went with it.
constexpr std::string_view temporaryMark = ".tmp-ardovance-";
constexpr std::size_t temporaryRandomLength = 6;  // mkstemp's XXXXXX

// Removes `path` if it is a temporary file no save holds any more.
void removeIfAbandoned(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  struct stat held {};
  struct stat named {};
  // Only the very file locked goes: the name may have been renamed away or reused since.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

void removeLeftTemporaries(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = target.filename().string() + std::string(temporaryMark);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + temporaryRandomLength || name.rfind(prefix, 0) != 0) {
      continue;
    }
    std::error_code ignored;
    if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) removeIfAbandoned(it->path());
  }
}

// Locks a temporary file just made. False when another save took it for a
// leftover and removed it before the lock was had. Where the file system has
// no locks the save goes on unguarded.
bool lockAsOurs(int fd) {
  if (::flock(fd, LOCK_EX) != 0) return true;
  struct stat info {};
  return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

// A new temporary file beside `target`, locked; -1 with the status set when
// none could be made.
int makeTemporary(const std::filesystem::path& target, std::string& tempName, IoStatus& io) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::string pattern = target.string() + std::string(temporaryMark) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
      io.fail(ioStatusFromErrno(errno, ioWriteError, true));
      return -1;
    }
    if (lockAsOurs(fd)) {
      tempName = name.data();
      return fd;
    }
    ::close(fd);
  }
  io.fail(ioWriteError);
  return -1;
}

mode_t defaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view text, IoStatus& io) {
  while (!text.empty()) {
    const ssize_t count = ::write(fd, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      io.fail(count < 0 ? ioStatusFromErrno(errno, ioWriteError, true) : ioWriteError);
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Makes the rename itself durable; a failure here loses nothing already saved.
void syncFolder(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The new game goes to a temporary file beside the old one and replaces it
// only when every byte is on disk, so a failed or interrupted save leaves the
// old game as it was. Returns false when the file could not even be created
// (the status is then the only message).
bool replaceFile(const std::string& path, std::string_view text, IoStatus& io) {
  const std::filesystem::path target = saveTarget(path);
  mode_t mode = defaultFileMode();
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    // A folder, a pipe or a device is not ours to replace with a game.
    if (!S_ISREG(existing.st_mode)) {
      io.fail(ioAccessDenied);
      return false;
    }
    // A file we may not write stays as it is, as it would if written in place.
    if (::access(target.c_str(), W_OK) != 0) {
      io.fail(ioStatusFromErrno(errno, ioAccessDenied, true));
      return false;
    }
    mode = existing.st_mode & 07777;
  }

  removeLeftTemporaries(target);
  std::string tempName;
  const int fd = makeTemporary(target, tempName, io);
  if (fd < 0) return false;
  // The lock lasts while any descriptor of the open file does: this one
  // keeps it past the close, whose failure must be known before the rename.
  const int lock = ::dup(fd);

  bool ok = writeAll(fd, text, io);
  // Should this fail, the game is intact; only its permissions differ.
  if (ok) (void)::fchmod(fd, mode);
  if (ok && ::fsync(fd) != 0) {
    io.fail(ioWriteError);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    io.fail(ioWriteError);
    ok = false;
  }
  if (ok && ::rename(tempName.c_str(), target.c_str()) != 0) {
    io.fail(ioStatusFromErrno(errno, ioWriteError, true));
    ok = false;
  }
  if (!ok) ::unlink(tempName.c_str());
  if (lock >= 0) ::close(lock);
  if (!ok) return true;
  syncFolder(target);
  return true;
}

}  // namespace

std::string kindLine(PlayerKind kind) {
  // An Expert is a Smart player to a reader that knows only four kinds: it
  // reads the first number of the line and skips the rest.
  if (kind == PlayerKind::Expert) return std::to_string(int(PlayerKind::Smart)) + " 4";
  return std::to_string(static_cast<int>(kind));
}

bool expertMark(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  const std::string_view rest = line.substr(at);
  // A blank must part the two numbers.
  if (rest.empty() || (rest[0] != ' ' && rest[0] != '\t')) return false;
  const auto second = parseInteger(rest);
  return second && *second == static_cast<int>(PlayerKind::Expert);
}

std::string savedGameText(const GameState& s) {
  Lines out;
  const GameOptions& o = s.options;
  out.integer(savedGameMagic);
  out.integer(s.playerCount);
  out.integer(s.currentPlayer);
  out.integer(s.turnsPlayed);
  out.integer(s.turnsSincePoolEmpty);
  out.integer(o.columnCount);
  out.integer(o.rowCount);
  out.integer(o.chitsPerHand);
  out.integer(o.startingCash);
  out.integer(o.shareLimit);

  for (int c = 0; c < o.columnCount; ++c) {
    for (int r = 0; r < o.rowCount; ++r) out.integer(s.board[c][r].company);
    out.empty();
  }
  for (int p = 1; p <= s.playerCount; ++p) writePlayer(out, s, s.players[p]);
  for (int c = 0; c < o.columnCount; ++c) {
    for (int r = 0; r < o.rowCount; ++r) {
      out.integer(s.pool.squareStatus[c][r]);
      out.flag(s.pool.undrawn[c][r]);
    }
  }
  out.integer(s.pool.poolCount);
  for (int p = 1; p <= s.playerCount; ++p) out.line(kindLine(s.players[p].kind));
  out.empty();

  for (const bool* flag : savedFlags(s)) out.flag(*flag);
  return out.take();
}

bool saveGameTo(Game& game, const std::string& path) {
  IoStatus io;
  if (!replaceFile(path, savedGameText(game.state), io)) {
    reportIoError(game, io);
    return false;
  }
  if (reportIoError(game, io)) {
    game.hooks->messageBox(EngineMessage::saveUnsuccessful, EngineMessage::saveGame,
                           MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  return true;
}

bool saveGame(Game& game, std::string* chosenPath) {
  const auto path = game.hooks->chooseFile(FileDialogMode::Save, savedGamePattern);
  if (!path) return false;
  if (chosenPath != nullptr) *chosenPath = *path;
  return saveGameTo(game, *path);
}

}  // namespace ardovance
