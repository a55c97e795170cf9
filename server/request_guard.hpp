// The checks every request to `korva serve` passes before anything is read, run or written: the
// token of this start of the server, a Host header naming the server itself (so that a web page
// whose DNS name is rebound to the loopback address cannot talk to it), and, for requests that
// change state, an Origin that is the server's own.
#pragma once

#include <string>
#include <string_view>

namespace korva::server {

// A fresh token: 128 random bits from std::random_device as 32 hexadecimal digits.
std::string make_token();

// Compares a token given with the server's in a time that does not depend on where they differ.
bool same_token(std::string_view given, std::string_view expected);

class RequestGuard {
 public:
  // `serverHost` is the address the server listens on (as given with --host), `port` its port.
  RequestGuard(std::string serverHost, int port);

  // Host header "NAME:PORT" (or "NAME" on port 80) where NAME is localhost, the listening host,
  // or a literal IP address: a DNS name that an attacker controls is never one of these.
  bool host_allowed(std::string_view host) const;
  // Origin of a request that changes state: absent (not sent by a browser), or the origin of the
  // page the server itself serves at the request's Host.
  bool origin_allowed(std::string_view origin, std::string_view host) const;

 private:
  std::string serverHost_;
  int port_;
};

// Whether `name` is an IPv4 address in dotted decimal or an IPv6 address in brackets.
bool is_ip_literal(std::string_view name);

}  // namespace korva::server
