// korva GROUP.json: a pile group document given as the input runs as a group.
#pragma once

#include <optional>
#include <string>

namespace korva::cli {

struct GroupRunRequest {
  std::string input;
  const std::string& content;  // the input file's content, read once by the caller
  std::string outputDir;
  bool writePage = false;
};

// Runs the input as a pile group when its content is a "korva-group" document and returns the
// exit status; nullopt when the input is anything else (it then runs as a single pile).
std::optional<int> run_if_group(const GroupRunRequest& request);

}  // namespace korva::cli
