#include "output/plot_file.hpp"

#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

std::string plot_int(long long value) {
  return integer_field(value, 5);
}
std::string plot_real(double value) {
  return exponent_field(value, 15, 7);
}
void append_plot_real(std::string& out, double value) {
  append_exponent_field(out, value, 15, 7);
}

void write_plot_record(TextFile& plot, std::string fields, std::string_view label,
                       size_t labelColumn) {
  pad_to_column(fields, labelColumn);
  fields.append(label);
  plot.line(fields);
}

void write_plot_line1(Run& run) {
  const AnalysisOptions& options = run.model.options;
  write_plot_record(run.files.plot,
                    plot_int(options.analysisKind) + plot_int(options.unitSystem) +
                        plot_int(run.olderFormatOption) +
                        plot_int(is_set(options.computeStiffnessMatrix) ? 1 : 0),
                    "Line 1 : ICOM, IUNITS, KYL, KXX");
}

void write_plot_line2(Run& run) {
  write_plot_record(run.files.plot, plot_int(run.model.numSections),
                    "Line 2 : Total number of sections");
}

}  // namespace korva
