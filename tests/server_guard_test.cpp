// What `korva serve` refuses: a request without this start's token, a Host header that is not
// the server's own address, a state-changing request from another site, and file names that
// lead out of the folder. A refused request runs nothing, reads nothing outside the folder and
// writes nothing anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/request_guard.hpp"
#include "tests/run_fixture.hpp"
#include "tests/server_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::ScratchDir;
using testing::ServedFolder;
using testing::write_file;

// Every file under `root` with its text, to show that a refused request changed nothing.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& root) {
  // Each entry is keyed by its path relative to `root`, so two snapshots of the same tree compare
  // equal wherever the scratch folder lies.
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    // `is_regular_file` follows a link, so `!is_symlink` keeps link.inp from recording the
    // secret's text a second time; the secret's own entry still shows any write made through the
    // link.
    files.emplace_back(name, entry.is_regular_file() && !entry.is_symlink()
                                 ? read_file(entry.path())
                                 : std::string("<not a file>"));
  }
  // The iterator gives no fixed order, so sorting makes two snapshots of an unchanged tree compare
  // equal.
  std::sort(files.begin(), files.end());
  return files;
}

// A scratch folder with the served folder inside it and a secret beside it.
struct Layout {
  // `dir` must stay the first member: `served` and `secret` are built from `dir.path()` in
  // declaration order.
  ScratchDir dir;
  fs::path served = dir.path() / "served";
  fs::path secret = dir.path() / "secret.inp";
  Layout() {
    fs::create_directories(served / "sub");
    write_file(served / "pile.inp", "KORVAP6\npile\n");
    write_file(secret, "KORVAP6\nsecret\n");
    // link.inp leads out to the secret, and `up` leads back to the scratch folder, so
    // "up/secret.inp" reaches the secret through a directory link. `recursive_directory_iterator`
    // does not descend into `up` by default, so `snapshot` does not loop.
    fs::create_symlink(secret, served / "link.inp");
    fs::create_directory_symlink(dir.path(), served / "up");
  }
};

// Sent only where the request is expected to be refused, so it only needs to be well-formed JSON
// with an input text.
constexpr const char* kRunBody = R"({"text": "KORVAP6\nEND\n"})";

TEST(ServerGuard, RefusesRequestsWithoutTheToken) {
  Layout layout;
  const auto before = snapshot(layout.dir.path());
  ServedFolder served(layout.served);
  auto bare = served.bare_client();
  // The cases are no header, an empty token, one character short, one character extra, a
  // same-length string of zeros, and the right token under another header name.
  const std::vector<httplib::Headers> wrong = {
      {},
      {{"X-Korva-Token", ""}},
      {{"X-Korva-Token", served.token().substr(1)}},
      {{"X-Korva-Token", served.token() + "0"}},
      {{"X-Korva-Token", std::string(served.token().size(), '0')}},
      {{"Authorization", "Bearer " + served.token()}},
  };
  for (const httplib::Headers& headers : wrong) {
    // Labels a failed expectation with the header value tried.
    const std::string shown = headers.empty() ? "none" : headers.begin()->second;
    EXPECT_EQ(bare.Get("/api/files", headers)->status, 401) << shown;
    EXPECT_EQ(bare.Get("/api/files/pile.inp", headers)->status, 401) << shown;
    EXPECT_EQ(bare.Put("/api/files/pile.inp", headers, "changed", "text/plain")->status, 401)
        << shown;
    EXPECT_EQ(bare.Put("/api/files/new.inp", headers, "new", "text/plain")->status, 401) << shown;
    const auto run = bare.Post("/api/run", headers, kRunBody, "application/json");
    EXPECT_EQ(run->status, 401) << shown;
    EXPECT_EQ(json::parse(run->body)["error"], "the X-Korva-Token header is missing or wrong");
  }
  // The token in the address opens the page, not the API.
  EXPECT_EQ(bare.Get("/api/files?token=" + served.token())->status, 401);
  // The whole scratch folder, the secret included, is compared after every refused PUT and POST.
  EXPECT_EQ(snapshot(layout.dir.path()), before);
}

TEST(ServerGuard, ThePageNeedsTheTokenInItsAddress) {
  Layout layout;
  ServedFolder served(layout.served);
  auto bare = served.bare_client();
  EXPECT_EQ(bare.Get("/")->status, 401);
  EXPECT_EQ(bare.Get("/?token=")->status, 401);
  // Tokens are 32 characters, so this prefix is one short and must not open the page.
  EXPECT_EQ(bare.Get("/?token=" + served.token().substr(0, 31))->status, 401);
  const auto page = bare.Get("/?token=" + served.token() + "&file=pile.inp");
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<script src=\"/static/app.js\""), std::string::npos);
  // `rfind` at position 0 returning 0 means the policy begins with `default-src 'none'`.
  EXPECT_EQ(page->get_header_value("Content-Security-Policy").rfind("default-src 'none'", 0), 0u);
  // What the page loads is served without the token and is nothing but the page's own code.
  for (const char* asset : {"app.js", "app.css", "viewer.css", "viewer-charts.js"}) {
    const auto res = bare.Get(std::string("/static/") + asset);
    EXPECT_EQ(res->status, 200) << asset;
    EXPECT_FALSE(res->body.empty()) << asset;
  }
  // Only the listed assets are served; the page itself and encoded paths that step out of the
  // static folder are 404.
  EXPECT_EQ(bare.Get("/static/index.html")->status, 404);
  EXPECT_EQ(bare.Get("/static/..%2Fserved%2Fpile.inp")->status, 404);
}

TEST(ServerGuard, RefusesAHostOtherThanTheServer) {
  Layout layout;
  const auto before = snapshot(layout.dir.path());
  ServedFolder served(layout.served);
  auto client = served.client();
  const std::string port = std::to_string(served.port());
  // Wraps to 1 at the top port, so `otherPort` never equals the real port.
  const std::string otherPort = std::to_string(served.port() == 65535 ? 1 : served.port() + 1);
  // Each host is a lookalike: a foreign name, a name ending in the real address, the right address
  // with another or a missing port, a trailing dot, a missing host, trailing junk, an unclosed
  // bracket, or nothing at all.
  for (const std::string& host : std::vector<std::string>{
           "attacker.example:" + port, "attacker.example", "127.0.0.1.nip.io:" + port,
           "127.0.0.1:" + otherPort, "127.0.0.1", "localhost.:" + port, ":" + port,
           "127.0.0.1:" + port + "x", "[::1:" + port, std::string()}) {
    const httplib::Headers headers = {{"Host", host}};
    EXPECT_EQ(client.Get("/api/files", headers)->status, 403) << host;
    EXPECT_EQ(client.Put("/api/files/pile.inp", headers, "changed", "text/plain")->status, 403)
        << host;
    EXPECT_EQ(client.Post("/api/run", headers, kRunBody, "application/json")->status, 403) << host;
    // The right token in the address does not open the page under a wrong Host either.
    EXPECT_EQ(client.Get("/?token=" + served.token(), headers)->status, 403) << host;
  }
  // Loopback names with the right port are accepted, and the name is matched without regard to
  // case.
  for (const std::string& host : std::vector<std::string>{"127.0.0.1:" + port, "localhost:" + port,
                                                          "LocalHost:" + port, "[::1]:" + port}) {
    EXPECT_EQ(client.Get("/api/files", {{"Host", host}})->status, 200) << host;
  }
  EXPECT_EQ(snapshot(layout.dir.path()), before);
}

TEST(ServerGuard, RefusesStateChangesFromAnotherOrigin) {
  Layout layout;
  const auto before = snapshot(layout.dir.path());
  ServedFolder served(layout.served);
  auto client = served.client();
  const std::string own = "http://" + served.host();
  for (const std::string& origin :
       std::vector<std::string>{"http://attacker.example", "null", "https://" + served.host(),
                                "http://localhost:" + std::to_string(served.port()),
                                own + ".attacker.example", own + "/"}) {
    const httplib::Headers headers = {{"Origin", origin}};
    EXPECT_EQ(client.Put("/api/files/pile.inp", headers, "changed", "text/plain")->status, 403)
        << origin;
    const auto run = client.Post("/api/run", headers, kRunBody, "application/json");
    EXPECT_EQ(run->status, 403) << origin;
    EXPECT_EQ(json::parse(run->body)["error"], "a request from another site is refused");
    // Reading with the token is not a change of state.
    EXPECT_EQ(client.Get("/api/files/pile.inp", headers)->status, 200) << origin;
  }
  EXPECT_EQ(snapshot(layout.dir.path()), before);
  // With the server's own origin the same kind of PUT succeeds and replaces the text, so the
  // refusals above came from the origin alone.
  const auto ownOrigin = client.Put("/api/files/pile.inp?overwrite=yes", {{"Origin", own}},
                                    "KORVAP6\nsaved\n", "text/plain");
  EXPECT_EQ(ownOrigin->status, 200);
  EXPECT_EQ(read_file(layout.served / "pile.inp"), "KORVAP6\nsaved\n");
}

// Names as they travel in the request path (percent-encoded where a client would encode them).
TEST(ServerGuard, FileNamesStayInTheFolder) {
  Layout layout;
  const auto before = snapshot(layout.dir.path());
  ServedFolder served(layout.served);
  auto client = served.client();
  // The names cover plain, percent-encoded and double-encoded dot-dot steps, absolute paths, links
  // to a file and a folder, backslashes, a hidden name, "./" and "//" forms, an encoded NUL, a
  // name not ending in .inp, and a folder.
  const std::vector<std::string> names = {
      "../secret.inp",
      "sub/../../secret.inp",
      "%2e%2e/secret.inp",
      "%2E%2E%2Fsecret.inp",
      "..%2fsecret.inp",
      "%252e%252e/secret.inp",
      "sub/%2e%2e/%2e%2e/secret.inp",
      "/" + layout.secret.string(),
      "%2F" + layout.secret.relative_path().string(),
      "link.inp",
      "up/secret.inp",
      "..\\secret.inp",
      "sub/..%5c..%5csecret.inp",
      ".hidden.inp",
      "./pile.inp",
      "sub//pile.inp",
      "pile.inp%00.inp",
      "pile.out",
      "sub",
  };
  for (const std::string& name : names) {
    const auto got = client.Get("/api/files/" + name);
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(got->status, 403) << name << ": " << got->body;
    // A refusal must not echo the secret's name or text in its body.
    EXPECT_EQ(got->body.find("secret"), std::string::npos) << name;
    const auto put = client.Put("/api/files/" + name, "KORVAP6\nwritten\n", "text/plain");
    EXPECT_EQ(put->status, 403) << name << ": " << put->body;
  }
  EXPECT_EQ(snapshot(layout.dir.path()), before);
}

TEST(ServerGuard, HostHeaderChecks) {
  // Unlike the served tests, this checks the guard directly, with no server running.
  const server::RequestGuard guard("127.0.0.1", 8080);
  struct Case {
    const char* host;
    bool allowed;
  };
  // A literal address with the right port passes, even one not equal to the guard's; "127.1"
  // shorthand, a missing or wrong port, brackets without a port, a bad bracketed address and a
  // padded port all fail.
  for (const Case& c : std::vector<Case>{{"127.0.0.1:8080", true},
                                         {"localhost:8080", true},
                                         {"[::1]:8080", true},
                                         {"10.1.2.3:8080", true},
                                         {"127.0.0.1:80", false},
                                         {"127.0.0.1", false},
                                         {"127.1:8080", false},
                                         {"example.com:8080", false},
                                         {"[::1]", false},
                                         {"[zz]:8080", false},
                                         {"127.0.0.1:08080x", false}}) {
    EXPECT_EQ(guard.host_allowed(c.host), c.allowed) << c.host;
  }
  const server::RequestGuard named("pile-server.lan", 80);
  EXPECT_TRUE(named.host_allowed("pile-server.lan"));
  EXPECT_TRUE(named.host_allowed("PILE-SERVER.lan:80"));
  EXPECT_FALSE(named.host_allowed("other.lan"));
  // No Origin passes; otherwise the origin must match the Host header, and a matching pair still
  // fails when the host itself is not allowed.
  EXPECT_TRUE(guard.origin_allowed("", "127.0.0.1:8080"));
  EXPECT_TRUE(guard.origin_allowed("http://localhost:8080", "localhost:8080"));
  EXPECT_FALSE(guard.origin_allowed("http://localhost:8080", "127.0.0.1:8080"));
  EXPECT_FALSE(guard.origin_allowed("http://example.com:8080", "example.com:8080"));
}

TEST(ServerGuard, TokensAreFreshAndCompareWhole) {
  // Two calls must give different 32-character lowercase hexadecimal tokens.
  const std::string a = server::make_token(), b = server::make_token();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
  EXPECT_TRUE(server::same_token(a, a));
  // Only whole equal strings match; two empty strings do not, so an empty token never opens
  // anything.
  EXPECT_FALSE(server::same_token(a.substr(0, 31), a));
  EXPECT_FALSE(server::same_token(a + "0", a));
  EXPECT_FALSE(server::same_token("", ""));
}

}  // namespace
}  // namespace korva
