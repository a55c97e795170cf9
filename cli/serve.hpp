// korva serve [DIR] [--port N] [--host H]: the local web application over a folder of inputs.
#pragma once

#include "server/korva_server.hpp"

namespace korva::cli {

// Serves until Ctrl-C (SIGINT) or SIGTERM; prints the page's address as its first line. Returns
// the exit status: 0 after a clean stop, 1 when the folder or the address cannot be used.
int serve_folder(const server::ServeOptions& options);

}  // namespace korva::cli
