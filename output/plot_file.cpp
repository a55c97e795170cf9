#include "output/plot_file.hpp"

#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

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
