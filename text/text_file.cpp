#include "text/text_file.hpp"

#include <system_error>

namespace korva {

namespace {
constexpr size_t kFlushThreshold = size_t{1} << 18;
}

TextFile::~TextFile() {
  close();
}

bool TextFile::open(const std::filesystem::path& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  path_ = path;
  handedToFile_ = false;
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
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  open_ = false;
}

void TextFile::put(std::string_view text) {
  if (!open_) return;
  pending_.append(text);
  if (file_ != nullptr && pending_.size() > kFlushThreshold) flush();
}

void TextFile::line(std::string_view text) {
  put(text);
  put("\n");
}

void TextFile::blank_lines(int count) {
  for (int i = 0; i < count; ++i) line();
}

void TextFile::rewind() {
  if (!open_) return;
  pending_.clear();
  // Text still in the buffer is simply dropped; the file is cut back only if it received some.
  if (file_ == nullptr || !handedToFile_) return;
  std::fflush(file_);
  std::error_code ignored;
  std::filesystem::resize_file(path_, 0, ignored);
  std::rewind(file_);
}

void TextFile::flush() {
  if (file_ == nullptr || pending_.empty()) return;
  std::fwrite(pending_.data(), 1, pending_.size(), file_);
  pending_.clear();
  handedToFile_ = true;
}

}  // namespace korva
