// A sequential text output file (report, plot or message file) with line-oriented helpers.
// Without a path it keeps its text in memory, which lets the report writers be tested alone.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace korva {

class TextFile {
 public:
  TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Creates (or overwrites) the file; false when it cannot be created.
  bool open(const std::string& path);
  // Collects the text in memory instead of a file.
  void open_in_memory();
  void close();
  bool is_open() const { return open_; }

  void put(std::string_view text) {
    if (!open_) return;
    pending_.append(text);
    if (fd_ >= 0 && pending_.size() > kFlushThreshold) flush();
  }
  void put(char c) {
    if (!open_) return;
    pending_.push_back(c);
  }
  // Lets `write(std::string&)` append its text to the file's own, so that a writer formats
  // straight into it without a string of its own.
  template <typename Write>
  void put_with(Write&& write) {
    if (!open_) return;
    write(pending_);
    if (fd_ >= 0 && pending_.size() > kFlushThreshold) flush();
  }
  void line(std::string_view text = {}) {
    put(text);
    put('\n');
  }
  void blank_lines(int count);
  // Starts the file over from its beginning, discarding what was written.
  void rewind();

  // Text written so far and not yet handed to the file (everything, in memory mode).
  const std::string& text() const { return pending_; }
  // Hands over that text, leaving the file's own empty: for a host that keeps a run's texts
  // after the run has ended, without copying them.
  std::string take_text() { return std::exchange(pending_, {}); }

 private:
  static constexpr size_t kFlushThreshold = size_t{1} << 18;
  void flush();

  int fd_ = -1;
  std::string pending_;
  long long written_ = 0;  // bytes handed to the file itself
  bool open_ = false;
};

}  // namespace korva
