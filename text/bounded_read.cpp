#include "text/bounded_read.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace korva {

namespace {

constexpr size_t kReadSize = 65536;

// The rest of a file that cannot seek (a pipe, a FIFO, a terminal), read until it ends or
// passes `wanted` bytes in all.
void read_on(int fd, std::string& content, char* buffer, size_t wanted) {
  while (content.size() < wanted) {
    const ssize_t got = ::read(fd, buffer, std::min(kReadSize, wanted - content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    content.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

// Read by position from the start: a regular file gives fewer bytes than asked only at its end,
// so a file smaller than the buffer is read in one call, without asking the system for its size
// first. A read by position fails on a file that cannot seek, which is then read on in order.
bool read_file_bounded(const std::string& path, std::string& content, size_t limit) {
  content.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const size_t wanted = limit + 1;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadSize);
  while (content.size() < wanted) {
    const size_t ask = std::min(kReadSize, wanted - content.size());
    const ssize_t got = ::pread(fd, buffer.get(), ask, static_cast<off_t>(content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == ESPIPE) read_on(fd, content, buffer.get(), wanted);
    if (got <= 0) break;
    content.append(buffer.get(), static_cast<size_t>(got));
    if (static_cast<size_t>(got) < ask) break;
  }
  ::close(fd);
  return true;
}

}  // namespace korva
