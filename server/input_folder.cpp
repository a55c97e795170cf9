/*
 * Maps the file names of requests onto canonical paths inside one root folder, and lists, reads
 * and writes the input files there. A name first passes the spelling check of refusal_of_spelling.
 * resolve() then joins it to the root, resolves its symbolic links and checks again that it lies
 * inside and has an input extension. list() sends every file it finds through the same resolve().
 * read() and write_atomically() take only resolved paths.
 */
#include "server/input_folder.hpp"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "text/bounded_read.hpp"

namespace korva::server {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxNameLength = 1024;
constexpr size_t kMaxPartLength = 255;
// A directory at this depth (0 for entries directly in the root) is listed but not entered, so
// files lie at most four subfolders deep.
constexpr int kMaxListDepth = 4;
constexpr size_t kMaxListedFiles = 5000;
// How far into a .json file the "korva-model" format name is looked for.
constexpr size_t kFormatPeekBytes = 4096;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool input_extension(const fs::path& file) {
  const std::string extension = lower(file.extension().string());
  return extension == ".inp" || extension == ".json";
}

bool forbidden_character(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f || c == '\\' || c == '%';
}

// Why a name is refused before any look at the disk, or an empty text.
std::string refusal_of_spelling(std::string_view name) {
  if (name.empty()) return "the file name is empty";
  if (name.size() > kMaxNameLength) return "the file name is too long";
  if (name.front() == '/') return "an absolute file name leads out of the folder";
  if (std::any_of(name.begin(), name.end(), forbidden_character)) {
    return "the file name has a control character, a backslash or a '%'";
  }
  // Splits on '/' and checks each part; a trailing or doubled '/', as in "a/" or "a//b.inp", gives
  // an empty part and is refused. The loop ends when start passes one beyond the last character.
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part == "..") return "'..' leads out of the folder";
    if (part.empty() || part == ".") return "the file name has an empty part";
    if (part.front() == '.') return "hidden files are not served";
    if (part.size() > kMaxPartLength) return "a part of the file name is too long";
    start = slash + 1;
  }
  if (!input_extension(fs::path(name))) return "only .inp and .json input files are served";
  return {};
}

// True when the whole root is a prefix of path and path has at least one element more, so the root
// itself is not inside.
bool inside(const fs::path& root, const fs::path& path) {
  const auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end() && p != path.end();
}

// A file shorter than kFormatPeekBytes, or one that cannot be read, gives a shorter or empty head,
// in which the name is then looked for.
bool is_model_document(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(kFormatPeekBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return head.find("\"korva-model\"") != std::string::npos;
}

std::string utc_text(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", std::chrono::floor<std::chrono::seconds>(system));
}

// write() may take only part of the text, so the loop goes on after what was written until nothing
// is left.
void write_all(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) throw std::runtime_error("the file cannot be written");
    text.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

InputFolder::InputFolder(const fs::path& folder) {
  std::error_code error;
  root_ = fs::canonical(folder, error);
  if (error || !fs::is_directory(root_)) {
    throw std::runtime_error(fmt::format("{} is not a folder", folder.string()));
  }
}

ResolvedName InputFolder::resolve(std::string_view name) const {
  ResolvedName out;
  out.refusal = refusal_of_spelling(name);
  if (out.refused()) return out;
  std::error_code error;
  // weakly_canonical resolves the links in the part of the path that exists, so a link inside the
  // folder that points out of it is caught by inside(). The extension is checked again because a
  // link may lead to a file of another kind. A name that does not exist yet passes.
  const fs::path resolved = fs::weakly_canonical(root_ / fs::path(name), error);
  if (error || !inside(root_, resolved)) {
    out.refusal = "the file name leads out of the folder";
  } else if (!input_extension(resolved)) {
    out.refusal = "the file name leads to a file that is not an input file";
  } else if (fs::exists(resolved, error) && !fs::is_regular_file(resolved, error)) {
    out.refusal = "the name is not that of a file";
  } else {
    out.path = resolved;
  }
  return out;
}

std::vector<FileEntry> InputFolder::list() const {
  std::vector<FileEntry> files;
  std::error_code error;
  fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    // A hidden entry is skipped, and a hidden folder is not entered, so the walk never goes into
    // it.
    if (entry.path().filename().string().starts_with('.')) {
      it.disable_recursion_pending();
      continue;
    }
    if (it.depth() >= kMaxListDepth) it.disable_recursion_pending();
    std::error_code ignored;
    if (!entry.is_regular_file(ignored)) continue;
    // Each file goes through resolve(), so one whose links lead out of the folder, or whose name
    // it refuses, is left out.
    const std::string name = entry.path().lexically_relative(root_).generic_string();
    const ResolvedName resolved = resolve(name);
    if (resolved.refused()) continue;
    if (lower(resolved.path.extension().string()) == ".json" && !is_model_document(resolved.path))
      continue;
    files.push_back(InputFolder::entry(resolved.path, name));
    // The cap is reached in walk order, before sorting, so which files are kept past it follows
    // the directory order.
    if (files.size() >= kMaxListedFiles) break;
  }
  std::sort(files.begin(), files.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return files;
}

std::string InputFolder::read(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) throw std::runtime_error("the file cannot be read");
  if (size > kMaxBodyBytes) throw FileTooLarge();
  std::string text;
  if (!read_file_bounded(file.string(), text, kMaxBodyBytes)) {
    throw std::runtime_error("the file cannot be read");
  }
  // Checked again after reading, for a file that grew after its size was taken.
  if (text.size() > kMaxBodyBytes) throw FileTooLarge();
  return text;
}

void InputFolder::write_atomically(const fs::path& file, std::string_view text) {
  // The temporary name is short and of its own, not the file's name lengthened: a name as long
  // as the file system allows must still find room for its temporary beside it. It is hidden, so
  // the folder's list never shows it.
  std::random_device entropy;
  const fs::path temporary =
      file.parent_path() / fmt::format(".korva-{:08x}{:08x}.tmp", static_cast<uint32_t>(entropy()),
                                       static_cast<uint32_t>(entropy()));
  struct stat existing {};
  // A replaced file keeps its permission bits; a new one asks for 0644, which the process umask
  // may narrow.
  const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  const int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (descriptor < 0) throw std::runtime_error("the file cannot be written in its folder");
  try {
    write_all(descriptor, text);
    if (::fsync(descriptor) != 0) throw std::runtime_error("the file cannot be written");
  } catch (...) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    throw;
  }
  const bool closed = ::close(descriptor) == 0;
  // A failed close can mean data was not written, so the temporary is then removed and never
  // renamed over the file.
  if (!closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("the file cannot be written");
  }
}

// A size or time that cannot be read leaves that field at its default, 0 or empty.
FileEntry InputFolder::entry(const fs::path& file, std::string name) {
  FileEntry out;
  out.name = std::move(name);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (!error) out.size = size;
  const auto time = fs::last_write_time(file, error);
  if (!error) out.modified = utc_text(time);
  return out;
}

}  // namespace korva::server
