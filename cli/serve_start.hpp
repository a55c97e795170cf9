// `korva serve` is a program of its own, korva-serve, beside the korva program: the HTTP server
// and what it loads (TLS and compression libraries among them) cost a run of korva nothing.
#pragma once

#include <string>
#include <vector>

namespace korva::cli {

// The name of the serving program, found in the folder of the running korva program.
inline constexpr const char* kServeProgram = "korva-serve";

// Replaces this process with korva-serve, given `arguments` (the first one is "serve") and this
// process's argv[0], so that its help and its messages name the command as the user typed it.
// Returns only when korva-serve cannot be started: then it says why and returns exit status 1.
int start_serve(const char* programName, const std::vector<std::string>& arguments);

}  // namespace korva::cli
