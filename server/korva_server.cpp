/*
 * Builds the local HTTP server over the input folder on cpp-httplib. set_up_routes() connects a
 * pre-routing check, the page, static assets and the /api routes to methods of Impl, and adds
 * error and exception handlers that give every failure a body. check() runs before any route: it
 * either answers and closes a refused request or lets routing go on. bind() must come before
 * listen() because it creates the RequestGuard that check() uses; answer() creates one itself and
 * pushes a request held in memory through the same path. Files are touched only through
 * InputFolder.
 */
#include "server/korva_server.hpp"

#include <fmt/format.h>
#include <httplib.h>
#include <malloc.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "server/input_folder.hpp"
#include "server/page_assets.hpp"
#include "server/request_guard.hpp"
#include "server/run_api.hpp"
#include "viewer/html_page.hpp"

namespace korva::server {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kTextType = "text/plain; charset=utf-8";

// The page and everything it loads come from this server; it sends its data nowhere else.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

std::string json_text(const Json& json) {
  // Invalid UTF-8, as in a file name, is replaced instead of making dump throw.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool is_api(const httplib::Request& req) {
  return req.path.starts_with("/api/");
}

// The answer's text is moved into the response, not copied (a run's answer is some 150 kB).
void answer_json_text(httplib::Response& res, std::string text) {
  res.body = std::move(text);
  res.set_header("Content-Type", kJsonType);
}

void answer_json(httplib::Response& res, const Json& json) {
  answer_json_text(res, json_text(json));
}

void answer_error(const httplib::Request& req, httplib::Response& res, int status,
                  const std::string& message) {
  // API paths get {"error": message}; other paths get the message as one line of plain text.
  res.status = status;
  if (is_api(req)) {
    res.set_content(json_text(Json{{"error", message}}), kJsonType);
  } else {
    res.set_content(message + "\n", kTextType);
  }
}

// A refused request is answered at once, and its connection closed so that a body it has not
// sent in full is never read as the next request.
httplib::Server::HandlerResponse refuse(const httplib::Request& req, httplib::Response& res,
                                        int status, const std::string& message) {
  answer_error(req, res, status, message);
  res.set_header("Connection", "close");
  // Handled stops routing, so no route handler runs for the refused request.
  return httplib::Server::HandlerResponse::Handled;
}

bool changes_state(const httplib::Request& req) {
  // Only methods that may change something need the Origin check; GET, HEAD and OPTIONS count as
  // reads.
  return req.method != "GET" && req.method != "HEAD" && req.method != "OPTIONS";
}

std::string content_type_of(std::string_view name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (name.ends_with(".css")) return "text/css; charset=utf-8";
  return kTextType;
}

Json file_entry_json(const FileEntry& entry) {
  return {{"name", entry.name}, {"size", entry.size}, {"modified", entry.modified}};
}

// A connection held in memory: the request's bytes are read from a text and the answer's bytes
// are gathered in another.
class MemoryStream : public httplib::Stream {
 public:
  explicit MemoryStream(std::string_view request) : request_(request) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  // Hands out the request's bytes in order; once they are used up it returns 0, the end of the
  // stream.
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, request_.size());
    std::copy_n(request_.data(), n, ptr);
    request_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    answer_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  socket_t socket() const override { return INVALID_SOCKET; }
  std::string& answer() { return answer_; }

 private:
  std::string_view request_;
  std::string answer_;
};

// The HTTP server, with its handling of one request on a given connection opened to this program.
class HttpServer : public httplib::Server {
 public:
  // process_request is a protected member of httplib::Server; this subclass opens it so that
  // answer() can put one request through the library's parsing, pre-routing check, routes and
  // error handling without a socket.
  void serve_connection(httplib::Stream& stream) {
    bool closed = false;
    process_request(stream, true, closed, [](httplib::Request&) {});
  }
};

int default_threads() {
  // At least 16 threads: 4 cores give 16, 12 cores give 24.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // Runs use the cores; idle keep-alive connections of the browser hold threads too.
  return std::max(16, 2 * cores);
}

}  // namespace

void keep_freed_memory() {
  constexpr int kTrimThreshold = 256 * 1024 * 1024;
  constexpr int kMmapThreshold = 32 * 1024 * 1024;  // the largest the allocator takes
  // Up to the trim threshold, freed memory at the top of the heap stays with the process. Blocks
  // under the mmap threshold come from the heap, so a freed block can serve the next run. Setting
  // M_MMAP_THRESHOLD by hand also stops glibc from adjusting it on its own.
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

struct KorvaServer::Impl {
  ServeOptions options;
  InputFolder folder;
  std::string token = make_token();
  int port = 0;
  // Null until bind() or answer() makes it; check() dereferences it, so no request may be served
  // before then.
  std::unique_ptr<RequestGuard> guard;
  // Declared last, so it is destroyed first, before the folder and guard that its handlers use.
  HttpServer http;

  explicit Impl(const ServeOptions& given) : options(given), folder(given.folder) {}

  httplib::Server::HandlerResponse check(const httplib::Request& req, httplib::Response& res) {
    // The Host check comes first for every path. API paths then need the token and, for a change,
    // an allowed Origin; the page at "/" needs the token as ?token=, and static assets need only
    // the Host. Unhandled lets routing go on.
    if (!guard->host_allowed(req.get_header_value("Host"))) {
      return refuse(req, res, 403, "the Host header does not name this server");
    }
    if (is_api(req)) {
      if (!same_token(req.get_header_value("X-Korva-Token"), token)) {
        return refuse(req, res, 401, "the X-Korva-Token header is missing or wrong");
      }
      if (changes_state(req) &&
          !guard->origin_allowed(req.get_header_value("Origin"), req.get_header_value("Host"))) {
        return refuse(req, res, 403, "a request from another site is refused");
      }
    } else if (req.path == "/" && !same_token(req.get_param_value("token"), token)) {
      return refuse(req, res, 401,
                    "Open the address korva serve printed when it started: it carries the token "
                    "of this server (?token=...).");
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  void serve_page(const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(*page_asset("index.html")), "text/html; charset=utf-8");
    res.set_header("Content-Security-Policy", kPagePolicy);
  }

  void serve_static(const httplib::Request& req, httplib::Response& res) {
    // The route allows only letters, digits, '_', '.' and '-', so a name has no '/'. index.html is
    // not served here, so the page comes only through "/" with the token.
    const std::string name = req.matches[1];
    std::optional<std::string_view> text;
    if (name == "viewer.css") {
      text = viewer::page_style();
    } else if (name == "viewer-charts.js") {
      text = viewer::page_end_script();
    } else if (name != "index.html") {
      text = page_asset(name);
    }
    if (!text) return answer_error(req, res, 404, "no such file");
    res.set_content(std::string(*text), content_type_of(name).c_str());
  }

  void run(const httplib::Request& req, httplib::Response& res) {
    // An exception thrown while parsing or running is answered by on_exception, a BadRequest with
    // 400.
    const RunRequest request = parse_run_request(req.body);
    answer_json_text(res, run_request(request, folder));
  }

  void list_files(const httplib::Request&, httplib::Response& res) {
    Json files = Json::array();
    for (const FileEntry& entry : folder.list()) files.push_back(file_entry_json(entry));
    answer_json(res, Json{{"folder", folder.root().string()}, {"files", files}});
  }

  void read_file(const httplib::Request& req, httplib::Response& res) {
    // The name may hold '/' for a file in a subfolder, and resolve() checks it before anything is
    // read. A refused name gives 403, a missing or non-regular file 404, and a file over
    // kMaxBodyBytes 413 through on_exception.
    const ResolvedName file = folder.resolve(std::string(req.matches[1]));
    if (file.refused()) return answer_error(req, res, 403, file.refusal);
    if (!std::filesystem::is_regular_file(file.path)) {
      return answer_error(req, res, 404, "no such file");
    }
    res.body = InputFolder::read(file.path);
    res.set_header("Content-Type", kTextType);
  }

  void write_file(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const ResolvedName file = folder.resolve(name);
    if (file.refused()) return answer_error(req, res, 403, file.refusal);
    // No folder is created: a name whose folder does not exist gives 404.
    if (!std::filesystem::is_directory(file.path.parent_path())) {
      return answer_error(req, res, 404, "no such folder");
    }
    // Json::accept only parses, so an invalid .json body is refused before anything is written.
    if (file.path.extension() == ".json" && !Json::accept(req.body)) {
      return answer_error(req, res, 400, "the body of a .json file must be a JSON document");
    }
    const bool existed = std::filesystem::exists(file.path);
    // A save never replaces a file by chance: replacing one is asked for by ?overwrite=yes.
    if (existed && req.get_param_value("overwrite") != "yes") {
      return answer_error(req, res, 409,
                          fmt::format("{} exists; add ?overwrite=yes to replace it", name));
    }
    InputFolder::write_atomically(file.path, req.body);
    // 201 for a new file, 200 for a replaced one.
    res.status = existed ? 200 : 201;
    answer_json(res, file_entry_json(InputFolder::entry(file.path, name)));
  }

  void fill_error_body(const httplib::Request& req, httplib::Response& res) {
    // A body set by a handler is left as it is. An empty one, such as that of the 413 for a body
    // over the payload limit, gets a message.
    if (!res.body.empty()) return;
    if (res.status == 413) return answer_error(req, res, 413, "the body is larger than 8 MiB");
    if (res.status == 404) return answer_error(req, res, 404, "no such page");
    answer_error(req, res, res.status, fmt::format("the request was refused ({})", res.status));
  }

  void on_exception(const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
    // The order matters: FileTooLarge derives from std::runtime_error, so after the std::exception
    // clause it would be answered with 500 instead of 413.
    try {
      std::rethrow_exception(error);
    } catch (const BadRequest& bad) {
      answer_error(req, res, 400, bad.what());
    } catch (const FileTooLarge& large) {
      answer_error(req, res, 413, large.what());
    } catch (const std::exception& other) {
      answer_error(req, res, 500, other.what());
    } catch (...) {
      answer_error(req, res, 500, "internal error");
    }
  }

  void set_up_routes();
};

void KorvaServer::Impl::set_up_routes() {
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  const int threads = options.threads > 0 ? options.threads : default_threads();
  // Requests run on a pool of this many threads, and a run holds its thread until its answer is
  // made.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // Only SO_REUSEADDR: the library's default adds SO_REUSEPORT, which would let a second server
  // take the same port and share this one's requests.
  http.set_socket_options([](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Answers go out at once: without it a response written in two parts (headers, then body)
  // waits for the client's delayed acknowledgement, some 40 ms per request.
  http.set_tcp_nodelay(true);
  // The library refuses a larger body with 413 before any handler runs, and fill_error_body gives
  // it its message.
  http.set_payload_max_length(kMaxBodyBytes);
  http.set_keep_alive_max_count(1000);
  // Sent with every answer: no content sniffing, no caching, no referrer, and no framing of the
  // page.
  http.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                            {"Cache-Control", "no-store"},
                            {"Referrer-Policy", "no-referrer"},
                            {"X-Frame-Options", "DENY"}});
  http.set_pre_routing_handler([this](Req req, Res res) { return check(req, res); });
  http.Get("/", [this](Req req, Res res) { serve_page(req, res); });
  http.Get("/static/([A-Za-z0-9_.-]+)", [this](Req req, Res res) { serve_static(req, res); });
  http.Post("/api/run", [this](Req req, Res res) { run(req, res); });
  http.Get("/api/files", [this](Req req, Res res) { list_files(req, res); });
  // (.+) takes the rest of the path, '/' included; GET /api/files itself is taken by the route
  // above.
  http.Get("/api/files/(.+)", [this](Req req, Res res) { read_file(req, res); });
  http.Put("/api/files/(.+)", [this](Req req, Res res) { write_file(req, res); });
  http.set_error_handler([this](Req req, Res res) { fill_error_body(req, res); });
  http.set_exception_handler(
      [this](Req req, Res res, std::exception_ptr error) { on_exception(req, res, error); });
}

KorvaServer::KorvaServer(const ServeOptions& options) : impl_(std::make_unique<Impl>(options)) {
  impl_->set_up_routes();
}

KorvaServer::~KorvaServer() {
  stop();
}

int KorvaServer::bind() {
  Impl& s = *impl_;
  if (s.options.port == 0) {
    // bind_to_any_port returns the port the system chose, or -1 when it fails; either failure
    // reaches the throw below.
    s.port = s.http.bind_to_any_port(s.options.host);
  } else if (s.http.bind_to_port(s.options.host, s.options.port)) {
    s.port = s.options.port;
  } else {
    s.port = -1;
  }
  if (s.port <= 0) {
    throw std::runtime_error(
        fmt::format("cannot listen on {} port {}", s.options.host, s.options.port));
  }
  // The guard gets the port actually bound, which differs from the options' port when the system
  // chose it.
  s.guard = std::make_unique<RequestGuard>(s.options.host, s.port);
  return s.port;
}

bool KorvaServer::listen() {
  return impl_->http.listen_after_bind();
}

void KorvaServer::stop() {
  impl_->http.stop();
}

std::string KorvaServer::answer(std::string_view request) {
  Impl& s = *impl_;
  // Without bind(), the guard takes the options' port.
  if (!s.guard) {
    s.port = s.options.port;
    s.guard = std::make_unique<RequestGuard>(s.options.host, s.port);
  }
  MemoryStream stream(request);
  s.http.serve_connection(stream);
  return std::move(stream.answer());
}

const std::string& KorvaServer::token() const {
  return impl_->token;
}

const std::filesystem::path& KorvaServer::folder() const {
  return impl_->folder.root();
}

int KorvaServer::port() const {
  return impl_->port;
}

std::string KorvaServer::page_url() const {
  const std::string& host = impl_->options.host;
  const bool ipv6 = host.find(':') != std::string::npos;
  return fmt::format("http://{}:{}/?token={}", ipv6 ? "[" + host + "]" : host, impl_->port,
                     impl_->token);
}

}  // namespace korva::server
