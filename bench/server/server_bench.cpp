// korva serve under load: POST /api/run with the main example from 8 clients at once, against
// the engine alone running the same input on 8 threads at once (runs per second: items_per_second,
// wall-clock time). The server runs in this process on a port the system chooses; its clients
// are httplib clients with keep-alive connections, one per thread, as a browser tab keeps one.
// BM_ServeAnswer is the server's answer without HTTP (the run, the results document, the page
// HTML), which splits the server's own work from the cost of HTTP. The process keeps freed memory
// for the next run as `korva serve` does, for every benchmark here, the engine alone included.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"
#include "server/input_folder.hpp"
#include "server/korva_server.hpp"
#include "server/run_api.hpp"

namespace {

namespace fs = std::filesystem;

const std::string& example_text() {
  static const std::string text = [] {
    std::ifstream in(std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp");
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  return text;
}

fs::path bench_folder() {
  const fs::path dir = fs::temp_directory_path() / "korva-serve-bench";
  fs::create_directories(dir);
  return dir;
}

// One server for the whole benchmark program, started on first use.
struct BenchServer {
  korva::server::KorvaServer server{{bench_folder(), "127.0.0.1", 0, 16}};
  int port = server.bind();
  std::thread thread{[this] { server.listen(); }};
  ~BenchServer() {
    server.stop();
    thread.join();
  }
};

BenchServer& bench_server() {
  static BenchServer instance;
  return instance;
}

std::string run_body(bool html) {
  return nlohmann::json{{"text", example_text()}, {"name", "pile.inp"}, {"html", html}}.dump();
}

// The engine alone: an in-memory run of the text, outputs kept in memory.
void BM_EngineRun(benchmark::State& state) {
  const korva::FileNames names = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  for (auto _ : state) {
    korva::Run run;
    benchmark::DoNotOptimize(korva::run_analysis_in_memory(run, example_text(), names));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRun)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The server's answer without HTTP: the run, the results document, the report (and the HTML).
void BM_ServeAnswer(benchmark::State& state) {
  const korva::server::InputFolder folder(bench_folder());
  korva::server::RunRequest request;
  request.text = example_text();
  request.name = "pile.inp";
  request.withHtml = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(korva::server::run_request(request, folder));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServeAnswer)->Arg(0)->Arg(1)->ArgName("html")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServeAnswer)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("html")
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// POST /api/run over HTTP: each thread is a client with its own connection.
void BM_ServePostRun(benchmark::State& state) {
  BenchServer& served = bench_server();
  httplib::Client client("127.0.0.1", served.port);
  client.set_default_headers({{"X-Korva-Token", served.server.token()}});
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string body = run_body(state.range(0) != 0);
  for (auto _ : state) {
    const auto res = client.Post("/api/run", body, "application/json");
    if (!res || res->status != 200) {
      state.SkipWithError("POST /api/run failed");
      break;
    }
    benchmark::DoNotOptimize(res->body.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServePostRun)->Arg(0)->Arg(1)->ArgName("html")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServePostRun)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("html")
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  korva::server::keep_freed_memory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
