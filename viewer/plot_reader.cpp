// Reader of the plot file. Records are read in the order the engine writes them; every count a
// record announces (sections' thrusts, curve points, nodes, load cases) is checked against the
// records that follow, so a file that stops early is reported as such instead of giving a partial
// picture of the run.
#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

#include "viewer/decimal_text.hpp"
#include "viewer/plot_data.hpp"

namespace korva::viewer {

namespace {

// Widths of the fixed columns that FieldReader steps through: an integer takes 5 characters and a
// real 15. A record of two integers followed by a real therefore spans 25 characters, whatever its
// spacing.
constexpr size_t kIntWidth = 5;
constexpr size_t kRealWidth = 15;

// One text line split at its "Line " label. Both views point into the text given to RecordStream,
// so a Record is valid only while that text lives. lineNumber counts from 1.
struct Record {
  size_t lineNumber = 0;
  int number = 0;           // N of "Line N"
  std::string_view fields;  // the text before the label
  std::string_view label;   // from "Line N" to the end
};

// Only spaces are stripped, not tabs; a text of blanks alone gives an empty view.
std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::optional<Record> split_record(std::string_view line, size_t lineNumber) {
  const size_t at = line.find("Line ");
  if (at == std::string_view::npos) return std::nullopt;
  Record record;
  record.lineNumber = lineNumber;
  record.fields = line.substr(0, at);
  record.label = line.substr(at);
  std::string_view digits = record.label.substr(5);
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), record.number);
  if (error != std::errc{} || end == digits.data()) return std::nullopt;
  return record;
}

// Sequential access to the records of the file, with messages that name the file and the line.
class RecordStream {
 public:
  // Lines are kept as views into `text`, so the text must outlive the stream. The '\r' of CRLF
  // endings is dropped.
  RecordStream(std::string_view text, std::string_view name) : name_(name) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      // When the last line has no newline, end equals the text size and the loop stops here.
      start = end + 1;
    }
    while (!lines_.empty() && trim(lines_.back()).empty()) lines_.pop_back();
  }

  // Trailing blank lines were removed in the constructor, so this is true right after the last
  // record. A blank line between records stays and is reported by current() as having no label.
  bool at_end() const { return next_ >= lines_.size(); }

  // Number of the next record, or 0 at the end of the file.
  int peek_number() {
    // The line is split afresh on every call, so a line without a label throws here instead of
    // returning a number.
    if (at_end()) return 0;
    return current().number;
  }

  // The next record, which must be Line `number`; `what` with `args` says what the reader was
  // waiting for (formatted only when the record is not there).
  template <typename... Args>
  Record take(int number, fmt::format_string<Args...> what, Args&&... args) {
    if (at_end()) {
      fail_at_end(fmt::format("it ends where Line {} ({}) should follow", number,
                              fmt::format(what, std::forward<Args>(args)...)));
    }
    Record record = current();
    if (record.number != number) {
      fail(record.lineNumber,
           fmt::format("found Line {} where Line {} ({}) should be", record.number, number,
                       fmt::format(what, std::forward<Args>(args)...)));
    }
    // Only a matching record advances the stream, so a later peek_number sees the record after it.
    ++next_;
    return record;
  }

  [[noreturn]] void fail(size_t lineNumber, std::string_view reason) const {
    throw PlotFileError(fmt::format("{} line {}: {}", name_, lineNumber, reason));
  }
  [[noreturn]] void fail_at_end(std::string_view reason) const {
    throw PlotFileError(fmt::format("{} is incomplete: {}", name_, reason));
  }

 private:
  // lines_ is indexed from 0, so the reported line is next_ + 1. A first line without a label gets
  // the "not a Korva plot file" message, since a plot file must open with a record.
  Record current() {
    const std::string_view line = lines_[next_];
    const auto record = split_record(line, next_ + 1);
    if (!record) {
      fail(next_ + 1, next_ == 0 ? "not a Korva plot file (its first line is not a Line 1 record)"
                                 : "not a plot record (no \"Line N\" label)");
    }
    return *record;
  }

  // The name is copied; the lines are views into the caller's text.
  std::string name_;
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
};

// Fixed-column fields of one record: I5 and E15.7 in order, with skipped blanks.
class FieldReader {
 public:
  // Holds references to the stream and the record, so both must outlive the reader. Each reader
  // starts at column 0 of the record's fields.
  FieldReader(const RecordStream& stream, const Record& record)
      : stream_(stream), record_(record) {}

  // The whole trimmed field must be digits with an optional minus sign: "   12" gives 12, while
  // "1.5" or "+3" is reported as not a number.
  int integer() {
    const std::string_view text = next(kIntWidth);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) bad(text);
    return value;
  }

  // from_chars accepts no leading '+', so one is removed first. When read_short_decimal gives no
  // value, from_chars must consume the whole field, for example "-0.1234567E+03".
  double real() {
    std::string_view text = next(kRealWidth);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (const std::optional<double> value = read_short_decimal(text)) return *value;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) bad(text);
    return value;
  }

  // Moves the column without checking the record's length; the next read makes that check.
  void skip(size_t width) { position_ += width; }

 private:
  // A field that would run past the text before the label fails as too short. For example, 20
  // characters of fields allow one integer and one real (5 + 15) but no further field.
  std::string_view next(size_t width) {
    if (position_ + width > record_.fields.size()) {
      stream_.fail(record_.lineNumber,
                   fmt::format("Line {} is too short for its number fields", record_.number));
    }
    const std::string_view text = trim(record_.fields.substr(position_, width));
    position_ += width;
    // An all-blank field is reported as a number that is missing, showing empty quotes.
    if (text.empty()) bad(text);
    return text;
  }

  [[noreturn]] void bad(std::string_view text) const {
    stream_.fail(record_.lineNumber,
                 fmt::format("Line {} has \"{}\" where a number should be", record_.number, text));
  }

  const RecordStream& stream_;
  const Record& record_;
  size_t position_ = 0;
};

// Zero passes, so a record may announce no items. A negative value is rejected rather than letting
// the reading loops skip it.
int count_field(RecordStream& stream, const Record& record, int value, std::string_view what) {
  if (value < 0) {
    stream.fail(record.lineNumber, fmt::format("Line {} gives a negative {}", record.number, what));
  }
  return value;
}

// The integer after `key` in a label such as "...Sect#=           1, AxLd#=...".
int label_integer(std::string_view label, std::string_view key) {
  // Gives 0 when the key is absent or no digits follow it; callers treat 0 as "not given".
  const size_t at = label.find(key);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = label.substr(at + key.size());
  // Skips the blanks after the key, as in "Sect#=           1" giving 1. std::min keeps the offset
  // in range when only blanks follow, which leaves rest empty and the value 0.
  rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(' ')));
  int value = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), value);
  return value;
}

MomentCurvatureCurve::Kind curve_kind(std::string_view line4Label) {
  if (line4Label.find("for linear EI") != std::string_view::npos) {
    return MomentCurvatureCurve::Kind::kElastic;
  }
  if (line4Label.find("elastic-plastic") != std::string_view::npos) {
    return MomentCurvatureCurve::Kind::kElasticPlastic;
  }
  return MomentCurvatureCurve::Kind::kNonlinear;
}

// Used once per text: parse() moves data_ out, so a second call would start from an emptied table.
class PlotFileParser {
 public:
  PlotFileParser(std::string_view text, std::string_view name, PlotReadOptions options)
      : stream_(text, name), options_(options) {}

  // The analysis kind selects the records. Kind 1 has no section curves, kind 2 has only section
  // curves and no load cases, and kind 3 has both.
  PlotData parse() {
    read_header();
    if (data_.header.analysisKind != 1) read_section_curves();
    const bool noLoadCases = options_.endedNormally && stream_.at_end();
    if (data_.header.analysisKind != 2 && !noLoadCases) {
      read_py_curves();
      read_load_cases();
      read_head_responses();
      if (data_.header.stiffnessMatrix == 1) read_stiffness_levels();
    }
    // Any record left over is an error. take with the peeked number always matches, so here it
    // only fetches the record to name it in the message.
    if (!stream_.at_end()) {
      const Record extra = stream_.take(stream_.peek_number(), "end of the file");
      stream_.fail(extra.lineNumber,
                   fmt::format("Line {} follows the last record of the run", extra.number));
    }
    return std::move(data_);
  }

 private:
  void read_header() {
    // The checks run in order: empty file, first record's number, label text, then the four
    // integers.
    if (stream_.at_end()) stream_.fail_at_end("the file is empty");
    if (stream_.peek_number() != 1) {
      stream_.fail(1, "not a Korva plot file (its first record is not Line 1)");
    }
    const Record line1 = stream_.take(1, "run description");
    if (!line1.label.starts_with("Line 1 : ICOM, IUNITS, KYL, KXX")) {
      stream_.fail(1, "not a Korva plot file (unknown Line 1 label)");
    }
    FieldReader fields(stream_, line1);
    PlotHeader& header = data_.header;
    header.analysisKind = fields.integer();
    header.unitSystem = fields.integer();
    header.olderFormatOption = fields.integer();
    header.stiffnessMatrix = fields.integer();
    // Only the analysis kind and the unit system are range-checked; the other two fields are read
    // as they stand.
    if (header.analysisKind < 1 || header.analysisKind > 3 || header.unitSystem < 1 ||
        header.unitSystem > 3) {
      stream_.fail(1, "Line 1 gives an unknown analysis kind or unit system");
    }
    const Record line2 = stream_.take(2, "number of sections");
    FieldReader sections(stream_, line2);
    data_.numSections = count_field(stream_, line2, sections.integer(), "number of sections");
  }

  // Line 3 opens the curves of a section; each Line 4 announces the Line 5 points of one thrust.
  void read_section_curves() {
    int section = 0;
    int sectionsSeen = 0;
    // peek_number is 0 at the end of the file, so the loop also stops there or at any record other
    // than 3 or 4.
    while (stream_.peek_number() == 3 || stream_.peek_number() == 4) {
      if (stream_.peek_number() == 3) {
        const Record line3 = stream_.take(3, "number of thrusts");
        FieldReader fields(stream_, line3);
        const int thrusts = count_field(stream_, line3, fields.integer(), "number of thrusts");
        ++section;
        sectionsSeen = std::max(sectionsSeen, section);
        for (int t = 1; t <= thrusts; ++t) read_curve(section, t);
      } else {
        // A section whose curves follow without a Line 3 of its own.
        const int thrust = data_.momentCurvature.empty() ? 1 : 0;
        read_curve(std::max(section, 1), thrust);
      }
    }
    for (const MomentCurvatureCurve& curve : data_.momentCurvature) {
      sectionsSeen = std::max(sectionsSeen, curve.section);
    }
    // Checked only for kind 2 when nothing follows. For example, with 3 sections announced and
    // curves for only 2, the message reads "it has the curves of 2 of its 3 sections".
    if (data_.header.analysisKind == 2 && sectionsSeen < data_.numSections && stream_.at_end()) {
      stream_.fail_at_end(fmt::format("it has the curves of {} of its {} sections", sectionsSeen,
                                      data_.numSections));
    }
  }

  void read_curve(int section, int thrustNumber) {
    const Record line4 = stream_.take(4, "moment-curvature curve");
    FieldReader fields(stream_, line4);
    MomentCurvatureCurve curve;
    curve.kind = curve_kind(line4.label);
    const int points = count_field(stream_, line4, fields.integer(), "number of curve points");
    fields.skip(10);
    curve.thrust = fields.real();
    curve.nominalCapacity = fields.real();
    curve.section = section;
    curve.thrustNumber = thrustNumber;
    for (int j = 1; j <= points; ++j) {
      const Record line5 = stream_.take(5, "point {} of {} of a moment-curvature curve", j, points);
      if (j == 1) {
        // The label names the section and thrust; it is the authority when Line 3 is absent.
        const int labelled = label_integer(line5.label, "Sect#=");
        if (labelled > 0) curve.section = labelled;
        const int labelledThrust = label_integer(line5.label, "AxLd#=");
        if (labelledThrust > 0) curve.thrustNumber = labelledThrust;
      }
      FieldReader point(stream_, line5);
      curve.moment.push_back(point.real());
      curve.stiffness.push_back(point.real());
      curve.curvature.push_back(point.real());
    }
    // A curve that still has thrust 0 here gets thrust 1.
    if (curve.thrustNumber == 0) curve.thrustNumber = 1;
    data_.momentCurvature.push_back(std::move(curve));
  }

  void read_py_curves() {
    const Record line6 = stream_.take(6, "number of output p-y curves");
    FieldReader fields(stream_, line6);
    count_field(stream_, line6, fields.integer(), "number of p-y curves");
    while (stream_.peek_number() == 7) {
      const Record line7 = stream_.take(7, "p-y curve depth");
      FieldReader header(stream_, line7);
      PyCurveRecord curve;
      curve.depth = header.real();
      const int points = count_field(stream_, line7, header.integer(), "number of p-y points");
      curve.criterion = criterion_text(line7.label);
      // Curves are numbered 1, 2, … in file order; a curve without points is given number 0 below.
      curve.number = static_cast<int>(data_.pyCurves.size()) + 1;
      for (int k = 1; k <= points; ++k) {
        const Record line8 = stream_.take(8, "point {} of {} of a p-y curve", k, points);
        FieldReader point(stream_, line8);
        curve.y.push_back(point.real());
        curve.p.push_back(point.real());
      }
      if (points == 0) curve.number = 0;
      data_.pyCurves.push_back(std::move(curve));
    }
  }

  // "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1" gives "soft clay".
  static std::string criterion_text(std::string_view label) {
    // Without the lead text the criterion is empty. Without ", no." the whole rest of the label is
    // kept, trimmed.
    constexpr std::string_view kLead = "p-y curve depth in ";
    const size_t at = label.find(kLead);
    if (at == std::string_view::npos) return {};
    std::string_view rest = label.substr(at + kLead.size());
    return std::string(trim(rest.substr(0, rest.find(", no."))));
  }

  void read_load_cases() {
    const Record line9 = stream_.take(9, "number of load cases and nodes");
    FieldReader fields(stream_, line9);
    const int numCases = count_field(stream_, line9, fields.integer(), "number of load cases");
    data_.numNodes = count_field(stream_, line9, fields.integer(), "number of nodes");
    for (int c = 1; c <= numCases; ++c) {
      LoadCaseRecords loadCase;
      loadCase.number = c;
      read_nodes(loadCase, numCases);
      read_length_curve(loadCase);
      data_.loadCases.push_back(std::move(loadCase));
    }
  }

  void read_nodes(LoadCaseRecords& loadCase, int numCases) {
    NodeTable& nodes = loadCase.nodes;
    for (int i = 1; i <= data_.numNodes; ++i) {
      const Record line10 = stream_.take(10, "node {} of {} of load case {} of {}", i,
                                         data_.numNodes, loadCase.number, numCases);
      FieldReader fields(stream_, line10);
      // Six reals per node, in column order, keep the node table's vectors of equal length.
      nodes.depth.push_back(fields.real());
      nodes.deflection.push_back(fields.real());
      nodes.moment.push_back(fields.real());
      nodes.shear.push_back(fields.real());
      nodes.soilReaction.push_back(fields.real());
      nodes.bendingStiffness.push_back(fields.real());
    }
  }

  void read_length_curve(LoadCaseRecords& loadCase) {
    const Record line11 =
        stream_.take(11, "deflection versus length of load case {}", loadCase.number);
    loadCase.lrfd = line11.label.find("for LRFD load case") != std::string_view::npos;
    FieldReader fields(stream_, line11);
    const int points = count_field(stream_, line11, fields.integer(), "number of length points");
    for (int k = 1; k <= points; ++k) {
      const Record line12 =
          stream_.take(12, "point {} of {} of deflection versus length", k, points);
      FieldReader point(stream_, line12);
      LengthPoint p;
      p.length = point.real();
      p.headDeflection = point.real();
      p.maxMoment = point.real();
      p.maxShear = point.real();
      loadCase.lengthCurve.push_back(p);
    }
  }

  void read_head_responses() {
    const size_t numCases = data_.loadCases.size();
    for (size_t c = 1; c <= numCases; ++c) {
      const Record line13 = stream_.take(13, "summary of load case {} of {}", c, numCases);
      FieldReader fields(stream_, line13);
      HeadResponse r;
      r.shear = fields.real();
      r.deflection = fields.real();
      r.maxMoment = fields.real();
      r.maxShear = fields.real();
      r.rotation = fields.real();
      data_.headResponses.push_back(r);
    }
  }

  void read_stiffness_levels() {
    if (stream_.peek_number() != 14) stream_.take(14, "pile-head stiffness");
    while (stream_.peek_number() == 14) {
      const Record line14 = stream_.take(14, "pile-head stiffness");
      FieldReader fields(stream_, line14);
      StiffnessLevel level;
      level.shear = fields.real();
      level.moment = fields.real();
      level.k22 = fields.real();
      level.k23 = fields.real();
      level.k32 = fields.real();
      level.k33 = fields.real();
      level.headDeflection = fields.real();
      level.headRotation = fields.real();
      data_.stiffness.push_back(level);
    }
  }

  RecordStream stream_;
  PlotReadOptions options_;
  PlotData data_;
};

}  // namespace

PlotData parse_plot_text(std::string_view text, std::string_view name, PlotReadOptions options) {
  return PlotFileParser(text, name, options).parse();
}

PlotData read_plot_file(const std::filesystem::path& path, PlotReadOptions options) {
  // The file is read whole in binary mode; line endings are handled by RecordStream. The path's
  // text names the file in messages.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlotFileError(fmt::format("cannot open the plot file {}", path.string()));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse_plot_text(text, path.string(), options);
}

}  // namespace korva::viewer
