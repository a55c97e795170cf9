// `korva serve`: a local web application over a folder of input files. It serves the page,
// its scripts and styles (built into the program: the page loads nothing from the network) and
// a JSON API under /api/:
//   POST /api/run          {"text": "..."} or {"model": {...}}: one in-memory run (run_api.hpp)
//   GET  /api/files        the folder's input files: name, size, modified
//   GET  /api/files/NAME   the text of an input file
//   PUT  /api/files/NAME   writes it, atomically
// Every request is checked by the request guard (request_guard.hpp) before anything is read,
// run or written; requests are served on a pool of threads, each run on a record of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace korva::server {

struct ServeOptions {
  std::filesystem::path folder = ".";
  std::string host = "127.0.0.1";  // the loopback interface unless the user says otherwise
  int port = 8080;                 // 0: a port the system chooses
  int threads = 0;                 // request threads; 0: a default from the number of cores
};

// Makes the process keep memory that a request frees for the next request, instead of handing it
// back to the system after every answer and taking it again, page by page, for the next run (a
// run and its answer allocate and free some megabytes). Process-wide: for a process that serves.
void keep_freed_memory();

class KorvaServer {
 public:
  // Throws std::runtime_error when the folder is not a folder.
  explicit KorvaServer(const ServeOptions& options);
  ~KorvaServer();
  KorvaServer(const KorvaServer&) = delete;
  KorvaServer& operator=(const KorvaServer&) = delete;

  // Opens the listening socket; returns the port. Throws std::runtime_error when the address
  // cannot be bound (a port in use, an unknown host).
  int bind();
  // Serves until stop() is called (from another thread); returns false when it could not serve.
  bool listen();
  void stop();

  // Serves one request given as the bytes a client sends (request line, headers, body) and gives
  // back the bytes of its answer, in this process and without a socket: the same parsing of the
  // request, guard, routes and handlers as a request over the network. Before bind() the guard
  // takes the port of the options. For tests and fuzzing.
  std::string answer(std::string_view request);

  const std::string& token() const;
  const std::filesystem::path& folder() const;
  int port() const;
  // "http://HOST:PORT/?token=TOKEN", the address of the page.
  std::string page_url() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace korva::server
