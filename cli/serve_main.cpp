// korva-serve: the program behind `korva serve`, which korva starts in its place with the same
// command line. It holds the HTTP server and the page so that the korva program does not load
// them for a run.
//
//   korva serve [DIR] [--port N] [--host H]   serves the inputs of DIR to the browser
#include <CLI/CLI.hpp>
#include <string>

#include "cli/serve.hpp"
#include "run/run.hpp"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Korva: lateral analysis of single piles and drilled shafts by the p-y method"};
  app.set_version_flag("--version", std::string("korva ") + std::string(korva::kVersionText));
  korva::server::ServeOptions serveOptions;
  CLI::App* serve = app.add_subcommand(
      "serve", "Serve the input files of DIR to the browser: edit them and see the results live");
  serve->add_option("DIR", serveOptions.folder, "Folder of input files (default: this one)")
      ->check(CLI::ExistingDirectory);
  serve->add_option("--port", serveOptions.port, "Port to listen on (0: any free port)")
      ->check(CLI::Range(0, 65535));
  serve->add_option("--host", serveOptions.host,
                    "Address to listen on (default 127.0.0.1: this computer only)");
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? kExitNormal : kExitUsage;
  }
  return korva::cli::serve_folder(serveOptions);
}
