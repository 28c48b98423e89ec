// Opening a file to read without waiting on it. A named pipe would hold the
// open until someone writes to it and a device may never end, so only a
// regular file is opened, and it is read up to a bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ardovance {

struct OpenedFile {
  int fd = -1;            // open for reading (blocking reads) when not -1
  int error = 0;          // the open's errno when it failed
  bool regular = true;    // false: something is there, but not a regular file
  std::int64_t size = 0;  // as the file says; it may grow while it is read
};

// Checks the file it opened, not the name, so nothing can be put in its
// place between the check and the open.
OpenedFile openRegularFile(const std::string& path);

enum class ReadAll { Done, TooLong, Failed };

// The whole of `fd` into `text`, unless it holds more than `limit` bytes;
// on Failed, `error` is the errno of the read.
ReadAll readAtMost(int fd, std::size_t limit, std::string& text, int& error);

}  // namespace ardovance
