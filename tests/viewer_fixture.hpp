// A small plot file and report written by hand, with every kind of plot record: two sections
// with moment-curvature curves, two p-y curves, two load cases of three nodes, deflection versus
// length for case 1, the summary records and two levels of the pile-head stiffness matrix.
#pragma once

#include <string>
#include <vector>

namespace korva::testing {

// A record: number fields, blanks up to the label column, the label.
inline std::string plot_record(std::string fields, const std::string& label, size_t column = 81) {
  // Pads the number fields with blanks to column - 1 characters, so the label starts at the
  // 1-based column. For example, "    2" gets 75 blanks and the label starts at character 81.
  // Fields already at or past that width are left as they are, and the label follows them
  // directly.
  if (fields.size() < column - 1) fields.resize(column - 1, ' ');
  return fields + label + "\n";
}

// An empty kind gives the label of a nonlinear section's curve, and "Elas-Plas " gives that of an
// elastic-plastic one. The axial load number is always 1. to_string writes the section and point
// numbers without padding.
inline std::string line5_label(const char* kind, int section, int point) {
  return std::string("Line 5 : ") + kind +
         "Moment, EI, Curvature for Sect#=           " + std::to_string(section) +
         ", AxLd#=           1, CurvPnt#=           " + std::to_string(point);
}

inline std::string line10(const std::string& fields, int node) {
  return plot_record(fields, "Line 10(  " + std::to_string(node) + "): nodal depth, y, M, V, p, EI",
                     92);
}

inline const std::vector<std::string>& fixture_plot_records() {
  static const std::vector<std::string> records = {
      plot_record("    3    1    0    1", "Line 1 : ICOM, IUNITS, KYL, KXX"),
      plot_record("    2", "Line 2 : Total number of sections"),
      plot_record("    1", "Line 3 : Total number of axial thrusts"),
      plot_record("    3            1.0000000E+02  4.5000000E+03",
                  "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap."),
      plot_record("  1.0000000E+03  1.0000000E+06  1.0000000E-03", line5_label("", 1, 1)),
      plot_record("  3.0000000E+03  7.5000000E+05  4.0000000E-03", line5_label("", 1, 2)),
      plot_record("  4.4000000E+03  2.2000000E+05  2.0000000E-02", line5_label("", 1, 3)),
      plot_record("    1", "Line 3 : Total number of axial thrusts for elastic-plastic section"),
      plot_record("    2            1.0000000E+02  2.0000000E+03",
                  "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for "
                  "elastic-plastic EI"),
      plot_record("  1.5000000E+03  5.0000000E+05  3.0000000E-03", line5_label("Elas-Plas ", 2, 1)),
      plot_record("  2.0000000E+03  1.0000000E+05  2.0000000E-02", line5_label("Elas-Plas ", 2, 2)),
      plot_record("    2", "Line 6 : number of output p-y curves"),
      plot_record(
          "  1.2000000E+01    3",
          "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no.            1"),
      plot_record("  0.0000000E+00  0.0000000E+00", "Line 8( 1): y, p, for soft clay"),
      // The leading-zero form of the exponent field is read as well.
      plot_record("  0.1000000E+00  0.4000000E+02", "Line 8( 2): y, p, for soft clay"),
      plot_record("  1.0000000E+00  9.0000000E+01", "Line 8( 3): y, p, for soft clay"),
      plot_record("  2.4000000E+01    2",
                  "Line 7:  p-y curve depth in sand, no. p-y points on curve no.            2"),
      plot_record("  0.0000000E+00  0.0000000E+00", "Line 8( 1): y, p, for sand"),
      plot_record("  5.0000000E-01  3.0000000E+02", "Line 8( 2): y, p, for sand"),
      plot_record("    2    3    1", "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI"),
      line10("  0.0000000E+00  5.0000000E-01  0.0000000E+00  1.0000000E+03 -2.0000000E+01  "
             "3.0000000E+10",
             1),
      line10("  1.2000000E+02  1.0000000E-01  8.0000000E+04 -2.0000000E+02 -3.0000000E+01  "
             "3.0000000E+10",
             2),
      line10("  2.4000000E+02 -1.0000000E-02  0.0000000E+00  0.0000000E+00  5.0000000E+00  "
             "3.0000000E+10",
             3),
      plot_record("    2",
                  "Line 11: Num. points on Ytop vs. pile length curve for load case "
                  "           1"),
      plot_record("  2.4000000E+02  5.0000000E-01  8.0000000E+04  1.0000000E+03",
                  "Line 12: pile length, Ytop, Mmax, Vmax"),
      plot_record("  2.1600000E+02  6.2000000E-01  8.1000000E+04  1.0000000E+03",
                  "Line 12: pile length, Ytop, Mmax, Vmax"),
      line10("  0.0000000E+00  2.5000000E-01  5.0000000E+04  8.0000000E+02 -1.5000000E+01  "
             "3.0000000E+10",
             1),
      line10("  1.2000000E+02  5.0000000E-02  6.0000000E+04 -1.5000000E+02 -2.0000000E+01  "
             "3.0000000E+10",
             2),
      line10("  2.4000000E+02  0.0000000E+00  0.0000000E+00  0.0000000E+00  0.0000000E+00  "
             "3.0000000E+10",
             3),
      plot_record("    0",
                  "Line 11: Num. points on Ytop vs. Length curve for load case "
                  "           2"),
      plot_record("  1.0000000E+03  5.0000000E-01  8.0000000E+04  1.0000000E+03 -4.0000000E-03",
                  "Line 13: TopV(lbs), TopY(in), Mmax(in-lbs), Vmax(lbs), Rotation(rad)"),
      plot_record("  8.0000000E+02  2.5000000E-01  6.0000000E+04  8.0000000E+02  0.0000000E+00",
                  "Line 13: TopV(lbs), TopY(in), Mmax(in-lbs), Vmax(lbs), Rotation(rad)"),
      plot_record("  1.0000000E+02  1.0000000E+03  5.0000000E+04  2.0000000E+06  1.5000000E+06  "
                  "9.0000000E+07  2.0000000E-03  1.1000000E-05",
                  "  Line 14: V, M, K22, K23, K32, K33, ytop, theta", 121),
      plot_record("  1.0000000E+03  1.0000000E+04  4.0000000E+04  1.8000000E+06  1.2000000E+06  "
                  "8.0000000E+07  2.5000000E-02  1.2500000E-04",
                  "  Line 14: V, M, K22, K23, K32, K33, ytop, theta", 121),
  };
  // A reference to the static vector is returned, so callers index it without copying.
  return records;
}

inline std::string fixture_plot_text(size_t records = 1000) {
  std::string text;
  const auto& all = fixture_plot_records();
  for (size_t k = 0; k < all.size() && k < records; ++k) text += all[k];
  return text;
}

// The report's header lines and summary of the same run.
inline std::string fixture_report_text() {
  return "Path to file locations:        /nowhere/\n"
         "Name of input data file:       pile.inp\n"
         "\n\n\n"
         "--------------------------------------------------------------------------------\n"
         "                           Summary of Pile Response(s)\n"
         "--------------------------------------------------------------------------------\n"
         "\n\n"
         "               Pile-head      Pile-head \n"
         "Load  Load    Condition 1    Condition 2        Axial        Pile-head       Maximum  "
         "      Maximum       Pile-head  \n"
         "Case  Type    V(lbs) or     in-lb, rad.,       Loading      Deflection       Moment   "
         "       Shear        Rotation   \n"
         " No.   No.    y(inches)     or in-lb/rad.        lbs          inches         in-lbs   "
         "        lbs          radians   \n"
         "----  ----  --------------  --------------  -------------  -------------  ------------"
         "-  -------------  -------------\n"
         "  1     1   V =  1000.0000  M =      0.000      1000.0000     0.50000000         80000."
         "      1000.0000    -0.00400000\n"
         "  2     4   y =     0.2500  M =  Not-a-Number      1000.0000     0.25000000         "
         "60000.       800.0000     0.00000000\n"
         "\n"
         "The analysis ended normally. \n";
}

}  // namespace korva::testing
