// Inputs beyond the largest input a run reads (16 MiB), whatever they are (a regular file,
// /dev/zero, a FIFO that never ends, a sparse file of gigabytes), are refused with input error 40
// by every door as soon as the limit is passed; a JSON text nested deeper than 64 levels is
// refused with input error 41 before it is parsed; korva serve answers a file over its 8 MiB with
// 413 and a body nested too deep with 400.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/run_sequence.hpp"
#include "jsonmodel/model_document.hpp"
#include "run/run.hpp"
#include "server/input_folder.hpp"
#include "server/korva_server.hpp"
#include "tests/command_fixture.hpp"
#include "tests/run_fixture.hpp"
#include "text/bounded_read.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_korva;
using testing::run_shell;
using testing::ScratchDir;
using testing::write_file;

// A FIFO whose writer never stops on its own: it writes until the reader closes its end (the
// writer's next write then fails). Waits up to a minute for a reader.
class EndlessFifo {
 public:
  explicit EndlessFifo(const fs::path& path) : path_(path) {
    // Ignoring SIGPIPE for the whole process matters here: once the reader closes the FIFO, the
    // writer's next write would otherwise raise SIGPIPE and end the test binary; ignored, that
    // write returns -1 and the writing loop stops.
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The thread captures this, which stays valid because the class cannot be copied and the
    // destructor joins the thread before the members go.
    writer_ = std::thread([this] { write_until_closed(); });
  }
  // Joining blocks until the writer ends: after a reader has opened and closed the FIFO, or after
  // a minute without any reader. The tests reset their pointer right after the run, so the join
  // comes once korva has closed its end.
  ~EndlessFifo() { writer_.join(); }
  EndlessFifo(const EndlessFifo&) = delete;
  EndlessFifo& operator=(const EndlessFifo&) = delete;

 private:
  void write_until_closed() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int fd = -1;
    // A write-only open with O_NONBLOCK fails while no reader has the FIFO open, so the loop polls
    // every 5 ms up to the deadline; a blocking open would hang the thread for good if the run
    // refused the path without ever opening it.
    while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
      fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    const std::string block(65536, 'x');
    // Writes 64 KiB blocks for as long as write reports progress; after the reader's close the
    // next write gives -1 (EPIPE).
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }

  fs::path path_;
  std::thread writer_;
};

enum class Source { kRegularFile, kDevZero, kFifo, kSparseFile };

struct BoundCase {
  Source source;
  const char* name;
};

// Each name goes to SCOPED_TRACE, so a failure names the source it came from.
const BoundCase kSources[] = {{Source::kRegularFile, "regular file of 16 MiB and a byte"},
                              {Source::kDevZero, "/dev/zero"},
                              {Source::kFifo, "FIFO without end"},
                              {Source::kSparseFile, "sparse file of 4 GiB"}};

// The path of an input beyond the limit in `dir`, named `stem.inp` where it is a file of its own;
// a FIFO comes with its endless writer.
fs::path make_source(Source source, const fs::path& dir, std::unique_ptr<EndlessFifo>& fifo,
                     const std::string& stem = "big") {
  const fs::path path = dir / (stem + ".inp");
  switch (source) {
    case Source::kRegularFile:
      // The 8-byte header plus kMaxInputBytes - 7 bytes of fill makes kMaxInputBytes + 1 bytes,
      // one byte past the limit.
      write_file(path, "KORVAP6\n" + std::string(kMaxInputBytes - 7, 'x'));
      break;
    case Source::kDevZero:
      // /dev/zero is given by its own path: nothing is made in dir and the stem is "zero", so the
      // run's files are named zero.out and zero.msg.
      return "/dev/zero";
    case Source::kFifo:
      // The writer starts now and waits for the run to open the path; the caller holds it, so it
      // outlives this function.
      fifo = std::make_unique<EndlessFifo>(path);
      break;
    case Source::kSparseFile:
      write_file(path, "");
      // An empty file grown to 4 GiB (4 << 30 bytes) without writing anything: its size is far
      // past the limit, while its content reads as zero bytes.
      fs::resize_file(path, uintmax_t{4} << 30);
      break;
  }
  return path;
}

// The run names its report and message files after the input's stem, "big" or "zero" here.
std::string stem_of(const fs::path& input) {
  return input.stem().string();
}

TEST(InputBounds, KorvaRefusesEveryInputBeyondTheLimit) {
  for (const BoundCase& c : kSources) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::unique_ptr<EndlessFifo> fifo;
    const fs::path input = make_source(c.source, dir.path(), fifo);
    // The path is single-quoted for the shell; -o out puts the run's files under out/.
    const auto result = run_korva("'" + input.string() + "' -o out", dir.path());
    // Resetting joins the writer, which stops once the run has closed the FIFO; for the other
    // sources the pointer is empty and this does nothing.
    fifo.reset();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.output.starts_with("korva: the analysis failed with INP00040; see out/" +
                                          stem_of(input) + ".out\n"))
        << result.output;
    // The problem line must reach the console as well as the files.
    EXPECT_NE(result.output.find(std::string(kInputTooLargeProblem)), std::string::npos)
        << result.output;
    const std::string message = read_file(dir.path() / "out" / (stem_of(input) + ".msg"));
    EXPECT_NE(
        message.find("**** Input Data Error No. 40 ****\n\n" + std::string(kInputTooLargeProblem) +
                     "\n" + std::string(kInputTooLargeSolution) + "\n"),
        std::string::npos)
        << message;
  }
}

TEST(InputBounds, KgoRefusesEveryInputBeyondTheLimit) {
  for (const BoundCase& c : kSources) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::unique_ptr<EndlessFifo> fifo;
    const fs::path input = make_source(c.source, dir.path(), fifo);
    // The four file names, one per line: the input, then big.out, big.plt and big.msg; the output
    // names are fixed, so even /dev/zero reports to big.out.
    write_file(dir.path() / "NAMES.DAT", input.string() + "\nbig.out\nbig.plt\nbig.msg\n");
    const auto result = run_shell("'" KORVA_KGO_ONCE_PATH "' '" KORVA_LIBRARY_PATH "'", dir.path());
    fifo.reset();
    // The program prints the stop code, 100 plus the error number: error 40 gives 140.
    EXPECT_EQ(result.output, "140\n");
    EXPECT_NE(read_file(dir.path() / "big.out").find("input error number INP00040"),
              std::string::npos);
  }
}

TEST(InputBounds, ConvertRefusesEveryInputBeyondTheLimit) {
  for (const BoundCase& c : kSources) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::unique_ptr<EndlessFifo> fifo;
    const fs::path input = make_source(c.source, dir.path(), fifo);
    const auto result = run_korva("convert '" + input.string() + "' -o model.json", dir.path());
    fifo.reset();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.output.starts_with("korva: " + input.string() +
                                          " not converted: input error INP00040\n"))
        << result.output;
    EXPECT_NE(result.output.find(kInputTooLargeProblem), std::string::npos) << result.output;
    // A refused conversion leaves no model.json behind.
    EXPECT_FALSE(fs::exists(dir.path() / "model.json"));
  }
}

// A file of exactly the limit is read whole: its run ends with another error of its content.
TEST(InputBounds, AnInputOfExactlyTheLimitIsRead) {
  ScratchDir dir;
  // 8 header bytes plus kMaxInputBytes - 8 fill bytes is exactly kMaxInputBytes: read whole, so
  // the run fails on its content with some error other than 40.
  write_file(dir.path() / "full.inp", "KORVAP6\n" + std::string(kMaxInputBytes - 8, 'x'));
  const auto result = run_korva("full.inp", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output.find("INP00040"), std::string::npos) << result.output;
}

TEST(InputBounds, InMemoryTextsBeyondTheLimitAreRefused) {
  // 8 + kMaxInputBytes bytes, 8 over the limit; a text already in memory is measured as a file is.
  const std::string text = "KORVAP6\n" + std::string(kMaxInputBytes, ' ');
  const FileNames names = {"big.inp", "big.out", "big.plt", "big.msg"};
  auto run = std::make_unique<korva::Run>();
  EXPECT_EQ(run_analysis_in_memory(*run, text, names), 140);
  // The report holds only the error block and the closing lines: nothing else is written before
  // the refusal.
  EXPECT_EQ(run->files.report.text(),
            "\n\n**** Input Data Error No. 40 ****\n\n" + std::string(kInputTooLargeProblem) +
                "\n" + std::string(kInputTooLargeSolution) +
                "\n\n\n\nKorva ended prematurely due to input error number INP00040\n"
                "\nThe analysis ended due to an input error. \n\n");
  try {
    // Past its brace the text is not valid JSON, so getting INP00040 rather than a parse error
    // shows the size is checked first.
    static_cast<void>(jsonmodel::read_any_input("{" + text));
    ADD_FAILURE() << "a document beyond the limit was read";
  } catch (const jsonmodel::ModelError& error) {
    EXPECT_EQ(error.key(), "INP00040");
  }
}

// `depth` arrays inside the member "title" of a document.
std::string nested_document(size_t depth) {
  // The outer object is one level, so depth arrays make depth + 1 levels: 63 arrays give 64 and
  // pass, 64 arrays give 65 and fail.
  return R"({"format": "korva-model", "formatVersion": 1, "title": )" + std::string(depth, '[') +
         std::string(depth, ']') + "}";
}

TEST(InputBounds, JsonNestedTooDeepIsRefusedBeforeItIsParsed) {
  EXPECT_TRUE(jsonmodel::json_nesting_within(nested_document(63)));
  EXPECT_FALSE(jsonmodel::json_nesting_within(nested_document(64)));
  // Brackets inside strings, escaped quotes included, are not nesting.
  EXPECT_TRUE(jsonmodel::json_nesting_within(R"({"a": "[[[\"[[[", "b": [1]})", 2));
  // The second argument is the level limit. "x\\" ends in an escaped backslash, so the quote after
  // it closes the string; the object and [[1]] then make 3 levels, over 2, while above only the
  // object and [1] counted.
  EXPECT_FALSE(jsonmodel::json_nesting_within(R"({"a": "x\\", "b": [[1]]})", 2));
  // Deep enough to exhaust the stack of a recursive reader many times over.
  const std::string deep = nested_document(4'000'000);
  // The deep text is about 8 million bytes, under the 16 MiB size limit, so it is the depth check
  // that has to refuse it, just as it refuses 65 levels.
  for (const std::string& text : {nested_document(64), deep}) {
    try {
      static_cast<void>(jsonmodel::read_any_input(text));
      ADD_FAILURE() << "a document nested too deep was read";
    } catch (const jsonmodel::ModelError& error) {
      EXPECT_EQ(error.key(), "INP00041");
      // ASSERT stops here, so front() is never taken of an empty list.
      ASSERT_FALSE(error.lines().empty());
      EXPECT_EQ(error.lines().front(),
                "Problem:  The document nests arrays and objects more than 64 levels deep.");
    }
  }
  ScratchDir dir;
  write_file(dir.path() / "deep.json", deep);
  // Without -o the run writes deep.out beside the input.
  const auto run = run_korva("deep.json", dir.path());
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(run.output.starts_with("korva: the analysis failed with INP00041; see deep.out\n"))
      << run.output;
  EXPECT_NE(run.output.find("more than 64 levels deep"), std::string::npos) << run.output;
  const auto convert = run_korva("convert deep.json -o deep.inp", dir.path());
  EXPECT_EQ(convert.exitStatus, 1);
  EXPECT_TRUE(convert.output.starts_with("korva: deep.json not converted: input error INP00041\n"))
      << convert.output;
}

// korva serve, its requests served in process.
class ServeBounds : public ::testing::Test {
 protected:
  ScratchDir dir;
  // Members initialize in declaration order, so dir exists before folder is built from its path.
  fs::path folder = dir.path() / "inputs";
  std::unique_ptr<server::KorvaServer> server;

  void SetUp() override {
    fs::create_directories(folder);
    server =
        std::make_unique<server::KorvaServer>(server::ServeOptions{folder, "127.0.0.1", 8080, 1});
  }
  std::string request(const std::string& method, const std::string& target,
                      const std::string& body = "") {
    // A raw HTTP/1.1 request goes straight to answer(), which returns the raw response text; the
    // token header carries the server's own token, and Content-Length is the body's size in bytes.
    return server->answer(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n" +
                          "X-Korva-Token: " + server->token() +
                          "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  static std::string status_line(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
  }
  static std::string body_of(const std::string& answer) {
    return answer.substr(answer.find("\r\n\r\n") + 4);
  }
};

TEST_F(ServeBounds, FilesBeyondTheLimitAnswer413AndOthersThatAreNoFiles403) {
  // One byte more than the server's body limit.
  write_file(folder / "big.inp", std::string(server::kMaxBodyBytes + 1, 'x'));
  write_file(folder / "sparse.inp", "");
  // The 4 GiB sparse file must get the same 413 as the real one.
  fs::resize_file(folder / "sparse.inp", uintmax_t{4} << 30);
  for (const char* name : {"big.inp", "sparse.inp"}) {
    const std::string answer = request("GET", std::string("/api/files/") + name);
    EXPECT_EQ(status_line(answer), "HTTP/1.1 413 Payload Too Large") << name;
    EXPECT_EQ(body_of(answer), R"({"error":"the file is larger than 8 MiB"})");
  }
  // A FIFO and a symlink to /dev/zero are not regular files: they get 403 rather than 413.
  ASSERT_EQ(::mkfifo((folder / "fifo.inp").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero.inp");
  for (const char* name : {"fifo.inp", "zero.inp"}) {
    EXPECT_EQ(status_line(request("GET", std::string("/api/files/") + name)),
              "HTTP/1.1 403 Forbidden")
        << name;
  }
}

TEST_F(ServeBounds, RunsOfTextsNestedTooDeepFailAndBodiesNestedTooDeepAnswer400) {
  const std::string deep = nested_document(100'000);
  // Here the deep document is a JSON string inside a shallow body, so the request is accepted with
  // 200 and the run itself fails with INP00041.
  const std::string run = request("POST", "/api/run", nlohmann::json{{"text", deep}}.dump());
  EXPECT_EQ(status_line(run), "HTTP/1.1 200 OK");
  EXPECT_EQ(nlohmann::json::parse(body_of(run)).at("errorKey"), "INP00041");
  // Here the same document is the body's own "model" member, so the body itself nests too deep and
  // is refused with 400; the message gives the body a limit of 65, one level above the document's
  // 64.
  const std::string body = R"({"model": )" + deep + "}";
  const std::string refused = request("POST", "/api/run", body);
  EXPECT_EQ(status_line(refused), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(body_of(refused),
            R"({"error":"the body nests arrays and objects more than 65 levels deep"})");
}

}  // namespace
}  // namespace korva
