#include "text/text_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace korva {

namespace {

// Text buffers of finished files, kept for the next files made on the same thread: a report grows
// to hundreds of kilobytes, and a fresh buffer of that size costs a page fault for every page.
struct SpareTexts {
  std::vector<std::string> texts;
};
thread_local SpareTexts spareTexts;
constexpr size_t kMaxSpareTexts = 3;

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

}  // namespace

TextFile::TextFile() {
  if (spareTexts.texts.empty()) return;
  pending_ = std::move(spareTexts.texts.back());
  spareTexts.texts.pop_back();
  pending_.clear();
}

TextFile::~TextFile() {
  close();
  if (pending_.capacity() > 0 && spareTexts.texts.size() < kMaxSpareTexts) {
    spareTexts.texts.push_back(std::move(pending_));
  }
}

// The file is opened without cutting it and cut to the written length when it is closed: cutting
// a file at once frees its storage only for the writes to claim it again.
bool TextFile::open(const std::string& path) {
  close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  pending_.clear();
  written_ = 0;
  open_ = true;
  return true;
}

void TextFile::open_in_memory() {
  close();
  pending_.clear();
  open_ = true;
}

void TextFile::close() {
  if (!open_) return;
  flush();
  if (fd_ >= 0) {
    // Not a regular file (a terminal, a pipe): there is nothing to cut.
    (void)::ftruncate(fd_, written_);
    ::close(fd_);
    fd_ = -1;
  }
  open_ = false;
}

void TextFile::blank_lines(int count) {
  for (int i = 0; i < count; ++i) line();
}

void TextFile::rewind() {
  if (!open_) return;
  pending_.clear();
  // Text still in the buffer is simply dropped; what reached the file is cut when it is closed.
  if (fd_ < 0 || written_ == 0) return;
  ::lseek(fd_, 0, SEEK_SET);
  written_ = 0;
}

void TextFile::flush() {
  if (fd_ < 0 || pending_.empty()) return;
  if (write_all(fd_, pending_.data(), pending_.size())) {
    written_ += static_cast<long long>(pending_.size());
  }
  pending_.clear();
}

}  // namespace korva
