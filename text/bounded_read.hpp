// Reading an input whose size nobody checked: at most the largest input a run takes, and one byte
// more to tell that the file is larger. A regular file, a device without end (/dev/zero), a pipe
// or FIFO that never ends and a sparse file of gigabytes all stop there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korva {

// The largest input a run reads: 16 MiB. A larger input is refused with input error 40.
inline constexpr size_t kMaxInputBytes = size_t{16} * 1024 * 1024;
inline constexpr int kInputTooLargeError = 40;

// Reads the file at `path` from its start into `content`, at most `limit` + 1 bytes; a content
// longer than `limit` tells that the file is larger than the limit (the rest is never read).
// False when the file cannot be opened; a file that opens but cannot be read (a directory) reads
// as empty.
bool read_file_bounded(const std::string& path, std::string& content,
                       size_t limit = kMaxInputBytes);

// Whether an input text is larger than the largest input a run reads.
inline bool input_too_large(std::string_view content) {
  return content.size() > kMaxInputBytes;
}

// The "Problem:" and "Solution:" lines of input error 40.
inline constexpr std::string_view kInputTooLargeProblem =
    "Problem:  The input is larger than 16 MiB (16777216 bytes), the most one run reads.";
inline constexpr std::string_view kInputTooLargeSolution =
    "Solution: Give the input data file of the analysis; no input of a pile is this large.";

}  // namespace korva
