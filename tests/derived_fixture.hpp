// Input texts for the derived analyses: the bundled soft clay example with options switched,
// and an elastic pipe pile in a layer that keeps a constant soil modulus.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_fixture.hpp"

namespace korva::testing {

inline std::string soft_clay_example() {
  return read_file(std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp");
}

// `text` with its line `from` replaced by `to`.
inline std::string replace_line(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// `text` with only the load case `row` (the distributed-load count 0 follows the rows).
inline std::string with_single_case(const std::string& text, const std::string& row) {
  const size_t start = text.find("LOADING\n");
  const size_t end = text.find("\n0\nEND");
  return text.substr(0, start) + "LOADING\n1\n" + row + text.substr(end);
}

// `text` asking for p-y curves at `depths` (input units).
inline std::string with_printed_depths(const std::string& text, const std::vector<double>& depths) {
  std::string out = replace_line(text, "PrintPYCurves NO", "PrintPYCurves YES");
  std::string section = "DEPTHS OF PRINTED P-Y CURVES\n" + std::to_string(depths.size()) + "\n";
  for (size_t k = 0; k < depths.size(); ++k)
    section += std::to_string(k + 1) + ", " + std::to_string(depths[k]) + "\n";
  out.replace(out.rfind("END\n"), 4, section + "END\n");
  return out;
}

inline std::string with_stiffness_matrix(const std::string& text) {
  return replace_line(text, "ComputeKmatrix NO", "ComputeKmatrix YES");
}

// An elastic steel pipe (24 in, EI = 29E6 psi x 2549.4 in4) of `lengthFt` in one layer of
// "Frz Soil", which has no p-y curve and keeps the initial modulus of 50000 lb/in2 at every node.
inline std::string constant_modulus_pile(const std::string& lengthFt, int increments,
                                         const std::string& loads) {
  return "KORVAP6\nTITLE\nElastic pipe on a constant modulus\n\n\n\n\nOPTIONS\nUnits USCS\n"
         "UseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
         "ComputeEIOnly NO\nLoading STATIC     0\nMaxIter 100\nMaxDefl 50.0\nTolerance 0.00001\n"
         "Increments " +
         std::to_string(increments) +
         "\nPrintSummaryOnly NO\nPrintInc 10\nPrintPYCurves NO\nComputeInteraction NO\n"
         "SECTIONS\n1\n1\n11\n" +
         lengthFt +
         "\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.91\n36.91\n2549.4\n2549.4\n"
         "SOIL LAYERS\n1\n17, 0.0, 200.0\nLOADING\n" +
         loads + "0\nEND\n";
}

inline size_t count_containing(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

// The lines that contain `text`, in order.
inline std::vector<std::string> lines_containing(const std::vector<std::string>& lines,
                                                 const std::string& text) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

// The numbers in the E15.7 fields at the start of a plot record.
inline std::vector<double> plot_reals(const std::string& record, size_t count) {
  std::vector<double> values;
  for (size_t k = 0; k < count; ++k) values.push_back(std::stod(record.substr(15 * k, 15)));
  return values;
}

}  // namespace korva::testing
