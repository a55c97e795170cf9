// A sequential text output file (report, plot or message file) with line-oriented helpers.
// Without a path it keeps its text in memory, which lets the report writers be tested alone.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace korva {

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Creates (or overwrites) the file; false when it cannot be created.
  bool open(const std::filesystem::path& path);
  // Collects the text in memory instead of a file.
  void open_in_memory();
  void close();
  bool is_open() const { return open_; }

  void put(std::string_view text);
  void line(std::string_view text = {});
  void blank_lines(int count);
  // Starts the file over from its beginning, discarding what was written.
  void rewind();

  // Text written so far and not yet handed to the file (everything, in memory mode).
  const std::string& text() const { return pending_; }

 private:
  void flush();

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::string pending_;
  bool handedToFile_ = false;  // whether any text has reached the file itself
  bool open_ = false;
};

}  // namespace korva
