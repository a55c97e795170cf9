// A `korva serve` server started in the test process on a port the system chooses, over a folder
// of the test's own, and clients that talk to it as the page does.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "server/korva_server.hpp"

namespace korva::testing {

class ServedFolder {
 public:
  explicit ServedFolder(const std::filesystem::path& folder, int threads = 4)
      : server_({folder, "127.0.0.1", 0, threads}) {
    port_ = server_.bind();
    thread_ = std::thread([this] { server_.listen(); });
  }
  ~ServedFolder() {
    server_.stop();
    thread_.join();
  }
  ServedFolder(const ServedFolder&) = delete;
  ServedFolder& operator=(const ServedFolder&) = delete;

  int port() const { return port_; }
  const std::string& token() const { return server_.token(); }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  // A client whose every request carries the token, as the page's requests do.
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_default_headers({{"X-Korva-Token", token()}});
    c.set_read_timeout(120, 0);
    c.set_tcp_nodelay(true);
    return c;
  }
  // A client that sends no token of its own.
  httplib::Client bare_client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(120, 0);
    return c;
  }

 private:
  server::KorvaServer server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace korva::testing
