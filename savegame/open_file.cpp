#include "open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ardovance {

OpenedFile openRegularFile(const std::string& path) {
  OpenedFile file;
  // Without O_NONBLOCK the open of a pipe with no writer would wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.error = errno;
    file.regular = false;
    ::close(fd);
    return file;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.fd = fd;
  file.size = static_cast<std::int64_t>(info.st_size);
  return file;
}

ReadAll readAtMost(int fd, std::size_t limit, std::string& text, int& error) {
  text.clear();
  char buffer[64 * 1024];
  for (;;) {
    // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
    const std::size_t wanted = std::min(sizeof buffer, limit + 1 - text.size());
    const ssize_t count = ::read(fd, buffer, wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = errno;
      return ReadAll::Failed;
    }
    if (count == 0) return ReadAll::Done;
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.size() > limit) return ReadAll::TooLong;
  }
}

}  // namespace ardovance
