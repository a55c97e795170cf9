/*
 * Implements the request checks: make_token draws the server's token, same_token compares a given
 * token with it, and RequestGuard judges the Host and Origin headers. host_allowed splits the Host
 * header with split_host, checks its port with port_matches, then accepts the lowered name if it
 * is localhost, the lowered listening host or an IP literal. origin_allowed builds on
 * host_allowed, so an Origin passes only with a Host that passes.
 */
#include "server/request_guard.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>

namespace korva::server {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

struct HostAndPort {
  std::string_view name;
  std::string_view port;  // empty when the header names no port
  bool valid = false;
};

// A bracketed IPv6 name keeps its brackets and ends at the first ']'; any other name ends at the
// first colon. What follows must be ':' plus at least one character, so "[::1]x", "host:" and an
// unclosed "[" are invalid, while "localhost:8080" gives name "localhost" and port "8080".
HostAndPort split_host(std::string_view host) {
  HostAndPort out;
  std::string_view rest;
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return out;
    out.name = host.substr(0, close + 1);
    rest = host.substr(close + 1);
  } else {
    const size_t colon = host.find(':');
    out.name = host.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : host.substr(colon);
  }
  if (!rest.empty()) {
    if (rest.front() != ':' || rest.size() < 2) return out;
    out.port = rest.substr(1);
  }
  out.valid = !out.name.empty();
  return out;
}

// A header without a port means port 80. from_chars must consume the whole text, so "80a", "+80"
// or " 80" never match.
bool port_matches(std::string_view text, int port) {
  if (text.empty()) return port == 80;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value == port;
}

}  // namespace

std::string make_token() {
  std::random_device entropy;
  std::string token;
  // Each draw is padded to eight hex digits, so the token is always 32 characters long.
  for (int k = 0; k < 4; ++k) token += fmt::format("{:08x}", static_cast<uint32_t>(entropy()));
  return token;
}

bool same_token(std::string_view given, std::string_view expected) {
  // A length mismatch marks a difference up front. The loop still walks all of expected, reading
  // '\0' past the end of given, so the work depends only on the expected length.
  unsigned difference = given.size() == expected.size() ? 0u : 1u;
  for (size_t k = 0; k < expected.size(); ++k) {
    const char g = k < given.size() ? given[k] : '\0';
    difference |= static_cast<unsigned char>(g ^ expected[k]);
  }
  // An empty expected token never matches, not even an empty given one.
  return difference == 0 && !expected.empty();
}

bool is_ip_literal(std::string_view name) {
  unsigned char address[16];
  // Only a name with both brackets and something between them is tried as IPv6. The brackets are
  // stripped because inet_pton takes the bare address.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    const std::string inner(name.substr(1, name.size() - 2));
    return inet_pton(AF_INET6, inner.c_str(), address) == 1;
  }
  // inet_pton needs a NUL-terminated string, so the view is copied.
  const std::string text(name);
  return inet_pton(AF_INET, text.c_str(), address) == 1;
}

// The listening host is lowered once here, so host_allowed can compare it with the lowered header
// name.
RequestGuard::RequestGuard(std::string serverHost, int port)
    : serverHost_(lower(serverHost)), port_(port) {}

bool RequestGuard::host_allowed(std::string_view host) const {
  const HostAndPort parts = split_host(host);
  if (!parts.valid || !port_matches(parts.port, port_)) return false;
  const std::string name = lower(parts.name);
  return name == "localhost" || name == serverHost_ || is_ip_literal(name);
}

bool RequestGuard::origin_allowed(std::string_view origin, std::string_view host) const {
  if (origin.empty()) return true;
  return host_allowed(host) && lower(origin) == "http://" + lower(host);
}

}  // namespace korva::server
