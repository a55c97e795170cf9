// The folder `korva serve` opens: its input files, listed, read and written. A file name from a
// request is a path relative to the folder with '/' between its parts; every name is checked
// before any file is touched, and nothing outside the folder is ever read or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korva::server {

// Largest input file the server reads or writes, and largest request body it accepts.
inline constexpr size_t kMaxBodyBytes = 8u * 1024u * 1024u;

// A file larger than kMaxBodyBytes (answered with 413).
class FileTooLarge : public std::runtime_error {
 public:
  FileTooLarge() : std::runtime_error("the file is larger than 8 MiB") {}
};

struct FileEntry {
  std::string name;  // relative to the folder, parts separated by '/'
  std::uintmax_t size = 0;
  std::string modified;  // UTC, "2024-05-01T12:30:05Z"
};

// A name checked against the folder: the file it names, or why it is refused.
struct ResolvedName {
  std::filesystem::path path;  // canonical, inside the folder; empty when refused
  std::string refusal;
  bool refused() const { return !refusal.empty(); }
};

class InputFolder {
 public:
  // Throws std::runtime_error when `folder` is not a directory.
  explicit InputFolder(const std::filesystem::path& folder);

  const std::filesystem::path& root() const { return root_; }

  // Refuses an empty, absolute or over-long name, a part that is empty, ".", ".." or hidden
  // (starts with '.'), a backslash, '%' or control character (so that no encoded traversal
  // survives the URL decoding), an extension other than .inp or .json, and a name that leads out
  // of the folder once its symbolic links are resolved. The file itself need not exist.
  ResolvedName resolve(std::string_view name) const;

  // The input files: *.inp and the JSON model documents (*.json that say "korva-model" near their
  // start), in the folder and its visible subfolders, by name; symbolic links that lead out of
  // the folder are left out.
  std::vector<FileEntry> list() const;

  // The text of a resolved file; throws FileTooLarge as soon as it passes kMaxBodyBytes (a file
  // that grows while it is read included), std::runtime_error when it cannot be read.
  static std::string read(const std::filesystem::path& file);
  // Writes the text through a temporary file in the same directory, renamed over the file, so
  // that a reader sees the old text or the new, never a part. Throws std::runtime_error.
  static void write_atomically(const std::filesystem::path& file, std::string_view text);

  // Size and time of modification of a resolved file, under `name`.
  static FileEntry entry(const std::filesystem::path& file, std::string name);

 private:
  std::filesystem::path root_;
};

}  // namespace korva::server
