// Lines of a saved game, read through a fixed buffer from a file or from
// memory. A line ends in LF or CR LF; of a line longer than maxLineLength only
// the first maxLineLength bytes are kept and the rest is skipped, so no input
// can make the reader grow without bound. (Every value, a name included, is
// read from the start of its line and the rest of the line is ignored.)
// From a file, at most `limit` bytes are read: the input past them is not
// read at all, and the reader says the input is too long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ardovance {

class LineReader {
 public:
  static constexpr std::size_t maxLineLength = 4096;

  explicit LineReader(std::string_view bytes);  // the bytes must outlive the reader
  LineReader(int fd, std::size_t limit);        // an open descriptor, not closed here

  // The next line without its end. False when no line can be had: the input
  // ended or a read failed; status() then says which.
  bool next(std::string& line);

  int status() const { return m_status; }
  // Whether the input went on past the limit; next() then gives no more lines.
  bool tooLong() const { return m_tooLong; }
  // For input known to be too long before a byte of it is read.
  void markTooLong() { m_tooLong = m_ended = true; }
  int lineNumber() const { return m_lineNumber; }

 private:
  bool fill();

  int m_fd = -1;
  std::size_t m_limit = 0;
  std::size_t m_read = 0;
  bool m_tooLong = false;
  std::vector<char> m_buffer;
  const char* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_pos = 0;
  bool m_ended = false;
  int m_status = 0;
  int m_lineNumber = 0;
};

}  // namespace ardovance
