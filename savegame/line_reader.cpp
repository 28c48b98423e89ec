#include "line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "io_status.h"

namespace ardovance {

namespace {

constexpr std::size_t bufferSize = 64 * 1024;

}  // namespace

LineReader::LineReader(std::string_view bytes)
    : m_data(bytes.data()), m_size(bytes.size()), m_ended(true) {}

LineReader::LineReader(int fd, std::size_t limit)
    : m_fd(fd), m_limit(limit), m_buffer(bufferSize), m_data(m_buffer.data()) {}

// Refills the buffer from the file; false at the end or on a failed read.
bool LineReader::fill() {
  if (m_ended) return false;
  // One byte past the limit tells input of exactly `limit` bytes from longer input.
  const std::size_t wanted = std::min(m_buffer.size(), m_limit + 1 - m_read);
  ssize_t count = 0;
  do {
    count = ::read(m_fd, m_buffer.data(), wanted);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    m_status = ioStatusFromErrno(errno, ioReadError, false);
    m_ended = true;
    return false;
  }
  if (count == 0) {
    m_ended = true;
    return false;
  }
  m_read += static_cast<std::size_t>(count);
  if (m_read > m_limit) {
    markTooLong();
    return false;
  }
  m_size = static_cast<std::size_t>(count);
  m_pos = 0;
  return true;
}

bool LineReader::next(std::string& line) {
  line.clear();
  if (m_status != ioOk || m_tooLong) return false;
  bool any = false;
  bool cut = false;
  for (;;) {
    if (m_pos == m_size && !fill()) break;
    any = true;
    const char c = m_data[m_pos++];
    if (c == '\n') break;
    // One byte over the limit may still be the CR of a CR LF.
    if (line.size() <= maxLineLength) {
      line.push_back(c);
    } else {
      cut = true;
    }
  }
  if (m_status != ioOk || m_tooLong) return false;
  if (!any) {
    m_status = ioReadError;  // a value was wanted and the input has ended
    return false;
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > maxLineLength) line.resize(maxLineLength);
  ++m_lineNumber;
  return true;
}

}  // namespace ardovance
