/*
 * Writes the plot file's first two records. Each record is built from fixed-width integer fields
 * followed by a label that names those fields.
 */
#include "output/plot_file.hpp"

#include "report/fields.hpp"
#include "text/text_file.hpp"

namespace korva {

void write_plot_line1(TextFile& plot, const AnalysisOptions& options, int32_t olderFormatOption) {
  // The stiffness-matrix switch is written as 1 or 0 rather than as the model's -1/0 flag, because
  // is_set maps it to a plain integer first.
  write_plot_record(plot,
                    plot_int(options.analysisKind) + plot_int(options.unitSystem) +
                        plot_int(olderFormatOption) +
                        plot_int(is_set(options.computeStiffnessMatrix) ? 1 : 0),
                    "Line 1 : ICOM, IUNITS, KYL, KXX");
}

void write_plot_line2(TextFile& plot, int32_t numSections) {
  write_plot_record(plot, plot_int(numSections), "Line 2 : Total number of sections");
}

}  // namespace korva
