// SECTIONS: the pile as up to 20 sections from the head down, each with its structural type and
// the data that type needs. Also accumulates the pile length and the pile profile (two points per
// section) used for the p-y curves.
#include <fmt/format.h>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Pipe area and inertia factors, pi / 4 and pi / 64.
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kPiOver64 = 0.04908738521234052;

// i comes from the loop in read_sections_section, which runs from 1 to the count, so sections are
// stored from index 1 upward.
PileSection& section_at(InputContext& in, int i) {
  return in.model.sections[static_cast<size_t>(i)];
}

void read_section_number(InputContext& in, int i) {
  const int32_t number = read_integer_row(in);
  // The number row must equal the section's position: finding 3 where 2 is expected writes the
  // out-of-order text to the report and fails with error 95.
  if (number == i) return;
  const ErrorText report = in.report();
  report.line("SECTION DATA OUT-OF-ORDER");
  report.line();
  report.line(fmt::format("Expecting section number {}, but section number {} was found",
                          default_integer(i), default_integer(number)));
  in.fail(95);
}

void read_section_type(InputContext& in, int i, PileSection& section) {
  const int32_t type = read_integer_row(in);
  // Code -3 lies outside the ordinary range. It is mapped onto the cased shaft with core but marks
  // the core as not concrete-filled, while the ordinary code for that type marks it filled.
  if (type == -3) {
    section.sectionType = kDrilledShaftWithCasingAndCore;
    section.coreConcreteFilled = kFalse;
    return;
  }
  if (type < kRectangularConcrete || type > kMicropile) {
    fail_unknown_code(in,
                      fmt::format("The section type of Section {} is {}, which is not a section "
                                  "type of this engine.",
                                  i, type),
                      "Use a section type of 0 to 14, or -3 for a cased shaft with a void core.");
  }
  section.sectionType = type;
  if (type == kDrilledShaftWithCasingAndCore) section.coreConcreteFilled = kTrue;
}

void read_casing(InputContext& in, PileSection& section) {
  // Three rows in this order. The steel pipe type reuses these fields as its wall thickness, yield
  // stress and modulus, which set_pipe_profile reads.
  section.casingWallThickness = read_dimension_row(in);
  section.casingYieldStress = read_real_row(in);
  section.casingModulus = read_real_row(in);
}

void read_core(InputContext& in, PileSection& section) {
  section.coreOutsideDiameter = read_dimension_row(in);
  section.coreWallThickness = read_dimension_row(in);
  section.coreYieldStress = read_real_row(in);
  section.coreModulus = read_real_row(in);
}

void read_user_ei_table(InputContext& in, int i, UserEiTable& table) {
  // Tables are indexed from 1. Each thrust has a thrust row, a count row, then one moment row and
  // one stiffness row per point. For example, 2 thrusts with 3 and 4 points read 1 + 2×2 + 2×7 =
  // 19 rows.
  table.numThrusts = read_count(
      in, {fmt::format("axial thrusts of Section {}", i), kMaxUserEiThrusts, kErrorTableTooLong});
  for (int k = 1; k <= table.numThrusts; ++k) {
    const auto t = static_cast<size_t>(k);
    table.thrust[t] = read_real_row(in);
    table.numPoints[t] =
        read_count(in, {fmt::format("moment-stiffness points for thrust {} of Section {}", k, i),
                        kMaxUserEiPoints, kErrorTableTooLong});
    for (int p = 1; p <= table.numPoints[t]; ++p) {
      table.moment[t][static_cast<size_t>(p)] = read_real_row(in);
      table.bendingStiffness[t][static_cast<size_t>(p)] = read_real_row(in);
    }
  }
}

void read_concrete_and_rebar(InputContext& in, int i) {
  read_concrete_data(in, i);
  read_rebar_data(in, i);
}

void read_concrete_and_strands(InputContext& in, int i) {
  read_concrete_data(in, i);
  read_strand_data(in, i);
}

// The rows after the section type, by type.
void read_type_rows(InputContext& in, int i, PileSection& section) {
  // The length row comes first for every type, micropile included, and the reads below must follow
  // the file's row order exactly.
  section.length = read_real_row(in);
  switch (section.sectionType) {
    case kRectangularConcrete:
      section.depth = read_dimension_row(in);
      section.width = read_dimension_row(in);
      // The diameter field takes the depth, so code that reads diameter for any section sees the
      // rectangle's depth dimension.
      section.diameter = section.depth;
      read_concrete_and_rebar(in, i);
      break;
    case kDrilledShaft:
      section.diameter = read_dimension_row(in);
      read_concrete_and_rebar(in, i);
      break;
    case kDrilledShaftWithCasing:
      section.diameter = read_dimension_row(in);
      read_casing(in, section);
      read_concrete_and_rebar(in, i);
      break;
    case kDrilledShaftWithCasingAndCore:
      section.diameter = read_dimension_row(in);
      read_casing(in, section);
      read_core(in, section);
      read_concrete_and_rebar(in, i);
      break;
    case kSteelPipe:
      section.diameter = read_dimension_row(in);
      read_casing(in, section);
      break;
    case kCircularSolidPrestressed:
    case kOctagonalSolidPrestressed:
      section.diameter = read_dimension_row(in);
      read_concrete_and_strands(in, i);
      break;
    case kCircularHollowPrestressed:
    case kOctagonalHollowPrestressed:
      section.diameter = read_dimension_row(in);
      section.voidDiameter = read_dimension_row(in);
      read_concrete_and_strands(in, i);
      break;
    case kSquareSolidPrestressed:
      section.diameter = read_dimension_row(in);
      section.cornerChamfer = read_dimension_row(in);
      read_concrete_and_strands(in, i);
      break;
    case kSquareHollowPrestressed:
      section.diameter = read_dimension_row(in);
      section.voidDiameter = read_dimension_row(in);
      section.cornerChamfer = read_dimension_row(in);
      read_concrete_and_strands(in, i);
      break;
    case kElasticPile:
      read_elastic_section(in, i);
      break;
    case kElasticPlasticPile:
      read_elastic_plastic_section(in, i);
      break;
    case kUserNonlinearEi:
      section.diameter = read_dimension_row(in);
      read_user_ei_table(in, i, section.userEi);
      break;
    default:  // micropile: the length only
      break;
  }
}

void clear_profile_point(PileProfile& profile, size_t p, double depth) {
  // The depth is set and every other value is zeroed, so a type that fills in only the width
  // leaves zero inertia, modulus and area at both points.
  profile.depth[p] = depth;
  profile.width[p] = 0.0;
  profile.structuralWidth[p] = 0.0;
  profile.inertia[p] = 0.0;
  profile.modulus[p] = 0.0;
  profile.area[p] = 0.0;
}

void set_elastic_profile(PileProfile& profile, size_t top, const PileSection& section) {
  const ElasticSectionProperties& e = section.elastic;
  const size_t bottom = top + 1;
  // H-pile shapes put one value at both ends. The embedded pole uses its diameter as the width and
  // records the top and bottom widths as structural widths. The other shapes carry the top and
  // bottom widths separately.
  switch (e.shape) {
    case kShapeStrongHPile:
      profile.width[top] = profile.width[bottom] = e.topWidth;
      break;
    case kShapeWeakHPile:
      profile.width[top] = profile.width[bottom] = e.topDimension;
      break;
    case kShapeEmbeddedPole:
      profile.width[top] = profile.width[bottom] = section.diameter;
      profile.structuralWidth[top] = e.topWidth;
      profile.structuralWidth[bottom] = e.bottomWidth;
      break;
    default:  // rectangular, circular, pipe
      profile.width[top] = e.topWidth;
      profile.width[bottom] = e.bottomWidth;
      break;
  }
  profile.inertia[top] = e.topInertia;
  profile.inertia[bottom] = e.bottomInertia;
  profile.area[top] = e.topArea;
  profile.area[bottom] = e.bottomArea;
  profile.modulus[top] = profile.modulus[bottom] = e.elasticModulus;
}

void set_pipe_profile(PileProfile& profile, size_t top, const PileSection& section) {
  const double d = section.diameter;
  // Inner diameter is d − 2t. For example, d = 0.6 and t = 0.02 give inner = 0.56, area = 0.7854 ×
  // (0.36 − 0.3136) ≈ 0.0364, and inertia = 0.04909 × (0.1296 − 0.09834) ≈ 0.00153.
  const double inner = d - 2.0 * section.casingWallThickness;
  const double area = kQuarterPi * (d * d - inner * inner);
  const double inertia = kPiOver64 * (d * d * d * d - inner * inner * inner * inner);
  // A pipe section is uniform, so both of its profile points get the same area, inertia and
  // modulus.
  for (const size_t p : {top, top + 1}) {
    profile.area[p] = area;
    profile.inertia[p] = inertia;
    profile.modulus[p] = section.casingModulus;
  }
}

}  // namespace

// A micropile section adds nothing: its points sit at the current pile tip with no width, so that
// no value of an earlier run is left in them.
void add_to_pile_profile(AnalysisModel& model, int i) {
  PileSection& section = model.sections[static_cast<size_t>(i)];
  PileProfile& profile = model.pileProfile;
  const double top = model.pileLength;
  // Section i owns profile points 2i−1 and 2i; for example, section 3 writes points 5 and 6,
  // matching numPoints = 2 × count.
  const auto t = static_cast<size_t>(2 * i - 1);
  if (section.sectionType == kMicropile) {
    clear_profile_point(profile, t, top);
    clear_profile_point(profile, t + 1, top);
    return;
  }
  // The pile length accumulates in call order. Lengths 10 and 5 put section 1 at depths 0 and 10
  // and section 2 at depths 10 and 15, leaving pileLength at 15. This requires the reset to 0 and
  // the calls in order 1 to count.
  model.pileLength = top + section.length;
  clear_profile_point(profile, t, top);
  clear_profile_point(profile, t + 1, model.pileLength);
  // Only these two types record their own top and bottom depths on the section.
  if (section.sectionType == kRectangularConcrete || section.sectionType == kElasticPlasticPile) {
    section.topDepth = top;
    section.bottomDepth = model.pileLength;
  }
  switch (section.sectionType) {
    case kRectangularConcrete:
      profile.width[t] = profile.width[t + 1] = section.width;
      break;
    case kElasticPile:
    case kElasticPlasticPile:
      set_elastic_profile(profile, t, section);
      break;
    default:
      // Types with no case of their own use the diameter as the width. Only the steel pipe also
      // gets area, inertia and modulus; the rest keep the zeros set above.
      profile.width[t] = profile.width[t + 1] = section.diameter;
      if (section.sectionType == kSteelPipe) set_pipe_profile(profile, t, section);
      break;
  }
}

void read_sections_section(InputContext& in) {
  AnalysisModel& model = in.model;
  const int32_t count = read_count(in, {"pile sections", kMaxSections, kErrorTooManySections});
  model.numSections = count;
  // Reset before the loop because add_to_pile_profile adds each section's length to the running
  // total.
  model.pileLength = 0.0;
  model.pileProfile.depth[1] = 0.0;
  model.pileProfile.numPoints = 2 * count;
  for (int i = 1; i <= count; ++i) {
    in.message.line(fmt::format("Reading section properties for Section {}", default_integer(i)));
    read_section_number(in, i);
    PileSection& section = section_at(in, i);
    read_section_type(in, i, section);
    // add_to_pile_profile must come after read_type_rows, because it uses the length and
    // dimensions just read.
    read_type_rows(in, i, section);
    add_to_pile_profile(model, i);
  }
}

}  // namespace korva
