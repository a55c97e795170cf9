// libFuzzer harness of korva serve's requests: every generated input is one HTTP request (request
// line, headers, body) served in this process without a socket, through the same parsing, guard,
// routes and handlers as a request over the network, on a folder of its own in a temporary
// folder that also holds a sentinel file beside it. A request must never crash the server, never
// read or write a file outside its folder, and always be answered with a status of the set the
// server documents (or not at all, when the request ends before its header does).
//
// Two marks in the input are filled in before the request is served, so that mutations reach the
// handlers behind the guard: "@TOKEN@" becomes the server's token, and "@LENGTH@" the number of
// bytes after the first blank line (the body's length, for Content-Length).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.hpp"
#include "server/korva_server.hpp"

namespace fs = std::filesystem;

namespace {

using korva::fuzzing::finding;

// The statuses the server answers with (the manual's "Safety" and "The API in brief"): 206 and 416
// are HTTP's answers to a request for a range of an answer.
const std::set<int> kDocumentedStatuses = {200, 201, 206, 400, 401, 403, 404, 409, 413, 416};

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void replace_all(std::string& text, std::string_view mark, std::string_view by) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
}

struct Scene;
Scene& scene();

// A temporary folder holding the served folder "inputs" (two input files, a subfolder, and links
// that lead out) and, beside it, the sentinel file whose text must never reach an answer.
struct Scene {
  fs::path base, folder, sentinel;
  std::string sentinelText;
  std::map<fs::path, std::string> files;  // the folder's files as they were made
  std::unique_ptr<korva::server::KorvaServer> server;

  Scene() {
    std::string pattern = "/dev/shm/korva-serve-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) finding("no temporary folder");
    base = pattern;
    folder = base / "inputs";
    fs::create_directories(folder / "sub");
    sentinel = base / "sentinel.inp";
    sentinelText = "KORVAP6\nTITLE\nSENTINEL " + std::to_string(std::random_device{}()) + "\n";
    write_text(sentinel, sentinelText);
    const fs::path examples = fs::path(KORVA_SOURCE_DIR) / "examples";
    files[folder / "pile.inp"] = file_text(examples / "minimal_pile.inp");
    files[folder / "sub" / "clay.inp"] = file_text(examples / "soft_clay_elastic_pile.inp");
    files[folder / "model.json"] = R"({"format": "korva-model", "formatVersion": 1})";
    restore_files();
    fs::create_symlink("../sentinel.inp", folder / "escape.inp");
    fs::create_directory_symlink("..", folder / "up");
    server = std::make_unique<korva::server::KorvaServer>(
        korva::server::ServeOptions{folder, "127.0.0.1", 8080, 1});
    std::atexit([] { fs::remove_all(scene().base); });
  }

  void restore_files() {
    for (const auto& [path, text] : files) write_text(path, text);
  }

  // Removes what requests added to the folder and puts back the files they changed.
  void reset() {
    std::error_code error;
    std::vector<fs::path> added;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_symlink()) {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file() && !files.contains(it->path())) added.push_back(it->path());
    }
    for (const fs::path& path : added) fs::remove(path, error);
    restore_files();
  }

  // Nothing beside the folder was written: the base holds the folder and the sentinel alone, and
  // the sentinel's text is unchanged.
  void check_outside() const {
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(base)) {
      ++entries;
      if (entry.path() != folder && entry.path() != sentinel) {
        finding("a file was written outside the folder", entry.path().string());
      }
    }
    if (entries != 2 || file_text(sentinel) != sentinelText) {
      finding("the sentinel outside the folder was changed or removed");
    }
  }
};

Scene& scene() {
  static Scene* made = new Scene();
  return *made;
}

// The status of the final answer ("HTTP/1.1 200 OK"), after any interim "100 Continue"; 0 when
// the server gave no answer.
int final_status(std::string_view answer) {
  int status = 0;
  size_t at = 0;
  while ((at = answer.find("HTTP/1.1 ", at)) != std::string_view::npos) {
    if (at == 0 || answer.substr(at - 2, 2) == "\r\n") {
      status = std::atoi(std::string(answer.substr(at + 9, 3)).c_str());
    }
    at += 9;
    if (status != 100) break;
  }
  return status;
}

std::string filled_in(std::string_view input, const std::string& token) {
  std::string request(input);
  replace_all(request, "@TOKEN@", token);
  if (request.find("@LENGTH@") == std::string::npos) return request;
  const size_t headerEnd = std::min(request.find("\r\n\r\n"), request.size());
  std::string head = request.substr(0, headerEnd);
  const std::string rest = request.substr(headerEnd);
  const size_t bodyLength = rest.size() >= 4 ? rest.size() - 4 : 0;
  replace_all(head, "@LENGTH@", std::to_string(bodyLength));
  return head + rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scene& s = scene();
  const std::string request =
      filled_in(std::string_view(reinterpret_cast<const char*>(data), size), s.server->token());
  const std::string answer = s.server->answer(request);
  const int status = final_status(answer);
  // KORVA_SERVE_FUZZ_SHOW=1 prints the start of every answer (to see what seeds reach).
  static const bool show = std::getenv("KORVA_SERVE_FUZZ_SHOW") != nullptr;
  if (show) std::fprintf(stderr, "--- %d\n%s\n", status, answer.substr(0, 600).c_str());
  if (status != 0 && !kDocumentedStatuses.contains(status)) {
    finding("an answer with a status outside the documented set", answer.substr(0, 2000));
  }
  if (status == 0 && !answer.empty()) finding("an answer without a status line", answer);
  if (answer.find(s.sentinelText) != std::string::npos &&
      request.find(s.sentinelText) == std::string::npos) {
    finding("the sentinel's text outside the folder was read into an answer");
  }
  s.check_outside();
  s.reset();
  return 0;
}
