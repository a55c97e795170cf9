#include "cli/serve.hpp"

#include <fmt/format.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

namespace korva::cli {

namespace {

// The signals that stop the server are blocked in every thread and taken by one thread that
// waits for them, so that stopping happens in ordinary code rather than in a signal handler.
sigset_t stop_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);  // sent by the server itself when it stops on its own
  return signals;
}

}  // namespace

int serve_folder(const server::ServeOptions& options) {
  server::keep_freed_memory();
  const sigset_t signals = stop_signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    server::KorvaServer server(options);
    server.bind();
    fmt::print("Korva serving {} at {}\n", server.folder().string(), server.page_url());
    std::fflush(stdout);
    std::thread waiter([&server, &signals] {
      int signal = 0;
      sigwait(&signals, &signal);
      server.stop();
    });
    const bool served = server.listen();
    pthread_kill(waiter.native_handle(), SIGUSR1);
    waiter.join();
    if (!served) {
      fmt::print(stderr, "korva serve: the server stopped on an error\n");
      return 1;
    }
    fmt::print("Korva stopped serving {}\n", server.folder().string());
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "korva serve: {}\n", error.what());
    return 1;
  }
}

}  // namespace korva::cli
