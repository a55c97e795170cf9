// Reads the summary tables back from the report. The rows are split into blank-separated
// tokens: every number of these tables is written with at least one blank before it, the
// formatter's "Not-a-Number" is a single token, and the combination name is the rest of its row.
#include "viewer/report_summary.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace korva::viewer {

namespace {

// end lets RowReader::rest find the text after the last token read.
struct Token {
  std::string_view text;
  size_t end = 0;  // position just past the token in its line
};

// Splits on spaces only, so "  1   2 =" gives "1", "2" and "=". A tab stays inside its token.
std::vector<Token> tokens_of(std::string_view line) {
  std::vector<Token> tokens;
  size_t at = 0;
  while (true) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    tokens.push_back({line.substr(at, end - at), end});
    at = end;
  }
  return tokens;
}

// Splits like the plot reader and drops '\r', but keeps trailing blank lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Hands out a row's tokens from left to right. Every failure throws std::runtime_error naming the
// report and the 1-based line.
class RowReader {
 public:
  RowReader(std::string_view line, size_t lineNumber, std::string_view name)
      : tokens_(tokens_of(line)), line_(line), lineNumber_(lineNumber), name_(name) {}

  std::string_view text() {
    if (next_ >= tokens_.size()) fail("the row ends early");
    return tokens_[next_++].text;
  }
  double number() {
    const std::string_view t = text();
    // Both spellings give a quiet NaN, so such cells still fill the row's numeric fields.
    if (t == "Not-a-Number" || t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc{} || end != t.data() + t.size()) {
      fail(fmt::format("\"{}\" is not a number", t));
    }
    return value;
  }
  int integer() {
    const std::string_view t = text();
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc{} || end != t.data() + t.size()) {
      fail(fmt::format("\"{}\" is not a whole number", t));
    }
    return value;
  }
  void expect(std::string_view wanted) {
    if (text() != wanted) fail(fmt::format("\"{}\" expected", wanted));
  }
  // Gives an empty view past the last token. It is used to test for optional words without
  // consuming them.
  std::string_view peek() const {
    return next_ < tokens_.size() ? tokens_[next_].text : std::string_view{};
  }
  // Gives the text after the last token read, trimmed at both ends with inner spaces kept, so a
  // combination name of several words stays whole. It is empty before any token is read.
  std::string rest() const {
    if (next_ == 0 || next_ > tokens_.size()) return {};
    std::string_view tail = line_.substr(tokens_[next_ - 1].end);
    const size_t first = tail.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    tail = tail.substr(first);
    return std::string(tail.substr(0, tail.find_last_not_of(' ') + 1));
  }

  [[noreturn]] void fail(std::string_view reason) const {
    throw std::runtime_error(
        fmt::format("{} line {}: cannot read the table row: {}", name_, lineNumber_, reason));
  }

 private:
  std::vector<Token> tokens_;
  std::string_view line_;
  size_t lineNumber_;
  std::string_view name_;
  size_t next_ = 0;
};

bool contains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

// Index of the first line after the dash line that follows `title`, or npos.
size_t table_start(const std::vector<std::string_view>& lines, std::string_view title,
                   std::string_view dashes) {
  // The first line after `title` that starts with `dashes` marks the table, searching to the end
  // of the report. With no such rule after any occurrence of the title, the result is npos.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!contains(lines[i], title)) continue;
    for (size_t j = i + 1; j < lines.size(); ++j) {
      if (lines[j].starts_with(dashes)) return j + 1;
    }
  }
  return std::string_view::npos;
}

SummaryRow read_summary_row(RowReader row) {
  SummaryRow r;
  // A row reads: case, type, symbol "=" value, symbol "=" value, then axial load, head deflection,
  // maximum moment, maximum shear and head rotation. A missing "=" fails the row.
  r.loadCase = row.integer();
  r.loadType = row.integer();
  r.symbol1 = std::string(row.text());
  row.expect("=");
  r.condition1 = row.number();
  r.symbol2 = std::string(row.text());
  row.expect("=");
  r.condition2 = row.number();
  r.axialLoad = row.number();
  r.headDeflection = row.number();
  r.maxMoment = row.number();
  r.maxShear = row.number();
  r.headRotation = row.number();
  return r;
}

LrfdRow read_lrfd_row(RowReader row) {
  LrfdRow r;
  r.combination = row.integer();
  r.section = row.integer();
  r.resistanceFactor = row.number();
  // "Infinite" and "N/A" are consumed and leave factoredCapacity and fractionMobilized at the
  // row's defaults.
  if (row.peek() == "Infinite") {
    row.text();
  } else {
    r.factoredCapacity = row.number();
  }
  r.momentDeveloped = row.number();
  if (row.peek() == "N/A") {
    row.text();
  } else {
    r.fractionMobilized = row.number();
  }
  const std::string_view verdict = row.text();
  if (verdict == "Pass") {
    r.outcome = LrfdRow::Outcome::kPass;
  } else if (verdict == ">") {
    row.expect("FAIL");
    row.expect("<");
    r.outcome = LrfdRow::Outcome::kFail;
  } else if (verdict == "N/A") {
    r.outcome = LrfdRow::Outcome::kNotApplicable;
  } else {
    row.fail(fmt::format("\"{}\" is not a pass/fail text", verdict));
  }
  r.maxShear = row.number();
  r.headDeflection = row.number();
  r.headRotation = row.number();
  // The combination name is everything after the head rotation.
  r.name = row.rest();
  return r;
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Gives the first line that starts with the caption, stripped of the caption and trimmed; empty
// when no line does.
std::string header_value(const std::vector<std::string_view>& lines, std::string_view caption) {
  for (std::string_view line : lines) {
    if (line.starts_with(caption)) return trimmed(line.substr(caption.size()));
  }
  return {};
}

}  // namespace

ReportSummary parse_report_summary(std::string_view text, std::string_view name) {
  const std::vector<std::string_view> lines = lines_of(text);
  ReportSummary summary;
  const std::string directory = header_value(lines, "Path to file locations:");
  const std::string input = header_value(lines, "Name of input data file:");
  // The directory text is joined to the name as written, so it must carry its own trailing
  // separator. Without a name, inputFile stays empty.
  if (!input.empty()) summary.inputFile = directory + input;

  for (std::string_view line : lines) {
    if (line.starts_with("The analysis ended normally.")) summary.endedNormally = true;
    constexpr std::string_view kPremature = "ended prematurely due to";
    if (const size_t at = line.find(kPremature); at != std::string_view::npos) {
      const std::vector<Token> tokens = tokens_of(line);
      // The key is the last token of the last line that holds the phrase.
      if (!tokens.empty()) summary.failureKey = std::string(tokens.back().text);
    }
  }
  // The dash prefix tells this table's rule apart from other dash lines after the title.
  size_t at = table_start(lines, "Summary of Pile Response(s)", "----  ----  ");
  if (at != std::string_view::npos) {
    // Up to six lines above the first row are searched for this column heading, which marks the
    // LRFD form of the table.
    for (size_t i = at >= 6 ? at - 6 : 0; i < at; ++i) {
      if (contains(lines[i], "Pile-head     Pile-head         Axial")) summary.lrfd = true;
    }
    // Rows run up to the first blank line or the end of the report.
    for (; at < lines.size() && !trimmed(lines[at]).empty(); ++at) {
      summary.rows.push_back(read_summary_row(RowReader(lines[at], at + 1, name)));
    }
  }
  at = table_start(lines, "LRFD Performance by Load Case Combination", "----   -------   ");
  if (at != std::string_view::npos) {
    for (; at < lines.size() && !trimmed(lines[at]).empty(); ++at) {
      summary.lrfdRows.push_back(read_lrfd_row(RowReader(lines[at], at + 1, name)));
    }
    // After the rows, the first line that is not blank is kept as the overall LRFD verdict.
    for (; at < lines.size(); ++at) {
      if (!trimmed(lines[at]).empty()) {
        summary.lrfdVerdict = trimmed(lines[at]);
        break;
      }
    }
  }
  return summary;
}

ReportSummary read_report_summary(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty summary instead of an error.
  if (!in) return {};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse_report_summary(text, path.string());
}

}  // namespace korva::viewer
