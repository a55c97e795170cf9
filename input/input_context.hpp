// What a reader of an input text works with: the text it reads, the model it fills, the message
// file that receives its progress lines and the sink through which it ends the run on bad input.
// The readers reach nothing else of a run.
#pragma once

#include <cstdint>
#include <string_view>

#include "diagnostics/diagnostics.hpp"
#include "model/analysis_model.hpp"
#include "text/input_text.hpp"
#include "text/text_file.hpp"

namespace korva {

// One of the two files an error text goes to, written through the diagnostics sink so that its
// lines stand where the stage's own lines stand.
class ErrorText {
 public:
  enum class File { kReport, kMessage };
  ErrorText(Diagnostics& diagnostics, File file) : diagnostics_(&diagnostics), file_(file) {}

  void line(std::string_view text = {}) const {
    if (file_ == File::kReport) {
      diagnostics_->report_line(text);
    } else {
      diagnostics_->message_line(text);
    }
  }
  void blank_lines(int count) const {
    for (int k = 0; k < count; ++k) line();
  }
  bool is_message() const { return file_ == File::kMessage; }

 private:
  Diagnostics* diagnostics_;
  File file_;
};

inline ErrorText report_text(Diagnostics& diagnostics) {
  return {diagnostics, ErrorText::File::kReport};
}
inline ErrorText message_text(Diagnostics& diagnostics) {
  return {diagnostics, ErrorText::File::kMessage};
}

struct InputContext {
  InputText& text;
  AnalysisModel& model;
  TextFile& message;  // progress lines ("Reading soil layering data")
  Diagnostics& diagnostics;
  // Layout of the text being read (`InputFormat`); the older formats' readers set it.
  int32_t& format;
  // Older-format option integer of the options record (plot record Line 1).
  int32_t& olderFormatOption;

  ErrorText report() const { return report_text(diagnostics); }
  ErrorText message_errors() const { return message_text(diagnostics); }
  // Ends the run with input error `number`.
  [[noreturn]] void fail(int number) const { diagnostics.fail_input(number); }
};

}  // namespace korva
