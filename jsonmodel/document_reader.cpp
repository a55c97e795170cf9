// Reading a model document into the analysis model. The parts of the document are read in the
// order in which the keyword twin of the document lists its sections, each with the progress line
// of the keyword section reader, and each fills the model as that reader does. What both readers
// derive from the values read (SI conversions, pile and soil profiles, bar positions, strand
// sizes, the thrust lists) and the rules they check (limits and input error numbers) come from
// the readers' shared rules in input/; the checks of the whole model follow in the run's derive
// and check pass, as after every reader. This reader words its own error texts, naming members.
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <span>

#include "input/bar_layout.hpp"
#include "input/input_file.hpp"
#include "input/reading_rules.hpp"
#include "input/section_rows.hpp"
#include "jsonmodel/document_access.hpp"
#include "jsonmodel/layer_end_fields.hpp"
#include "model/analysis_model.hpp"
#include "model/angles.hpp"
#include "report/fields.hpp"
#include "section/slicing.hpp"
#include "text/bounded_read.hpp"

namespace korva::jsonmodel {

namespace {

// The section number as default_integer writes it, used in every per-section progress line so that
// these lines read like those of the keyword section reader.
std::string section_label(int i) {
  return default_integer(i);
}

// The document being read into the model, with the progress lines written so far.
class DocumentReader {
 public:
  // Holds references into the reading rather than copies, so the ModelReading passed in must
  // outlive the reader; every value read and every progress line goes straight into it.
  DocumentReader(ModelReading& reading) : model_(reading.model), progress_(reading.progress) {}

  // Reads the whole document in the fixed order of kRootMembers; the first rule broken ends the
  // reading through fail.
  void read(const Json& document);

 private:
  AnalysisModel& model_;
  std::vector<std::string>& progress_;

  // True only after read_options has stored kSi. Every dimension read before the options, or in a
  // document with no options, follows whatever unit system the model already held.
  bool si() const { return model_.options.unitSystem == kSi; }
  // Millimetres to meters (or square millimetres to square meters) with SI units.
  double dimension(const Fields& f, std::string_view key, double factor = 1000.0) const {
    const double value = f.real(key);
    // Under SI a diameter given as 900 becomes 0.9, and a bar area of 510 read with factor 1.0e6
    // becomes 5.1e-4. Under any other unit system the value passes through unchanged.
    return si() ? value / factor : value;
  }
  // Uses the 1-based section number that the readers pass as the vector index directly.
  // read_sections counts from 1, so this reader never writes element 0.
  PileSection& section(int i) { return model_.sections[static_cast<size_t>(i)]; }

  void read_title(const Member& m);
  void read_options(const Fields& o);
  void read_tolerance(const Fields& o);
  void read_sections(const Member& m);
  void read_section(const Member& m, int i);
  void read_type_members(const Fields& f, int i, int32_t type);
  void read_concrete(const Fields& f, int i);
  void read_rebar(const Fields& f, int i);
  void read_bar_circle(const Fields& r, int i);
  void read_bar_list(const Fields& r, int i);
  void read_strands(const Fields& f, int i);
  void read_auto_strands(const Fields& a, int i);
  void read_manual_strands(const Member& m, int i);
  void read_elastic(const Fields& f, int i, bool plastic);
  void read_user_ei(const Fields& f, int i);
  void read_soil_layers(const Member& m);
  void read_layer_end(const Fields& layer, int i, bool top);
  void read_batter_and_slope(const Fields& f);
  void read_group_factors(const Member& m);
  void read_tip_shear(const Member& m);
  void read_soil_movements(const Member& m);
  void read_axial_thrusts(const Member& m);
  void read_loading(const Fields& f);
  void read_lrfd_loads(const Member& m);
  void read_lrfd_combinations(const Member& m);
  void read_printed_depths(const Member& m);
  // Fails with kErrorBarCircle when circle_layout_problem finds that n positions of b bars of
  // diameter db, at the given cover, do not fit the section's diameter. The diameter must
  // therefore be read before this is called.
  void check_circle(int i, std::string_view pointer, std::string_view what, double cover, double db,
                    int n, int b);
};

// Members of the document in the order their keyword sections are written.
constexpr std::array<std::string_view, 15> kRootMembers = {"format",
                                                           "formatVersion",
                                                           "title",
                                                           "options",
                                                           "sections",
                                                           "soilLayers",
                                                           "pileBatterAndSlope",
                                                           "groupEffectFactors",
                                                           "tipShear",
                                                           "soilMovements",
                                                           "axialThrustLoads",
                                                           "loading",
                                                           "lrfdLoads",
                                                           "lrfdCombinations",
                                                           "printedPyDepths"};

// The format first, before any other member, so that another JSON document (a results
// document, say) is told what it is not.
void check_format(const Json& document) {
  // One solution line shared by all three failures below, so that each tells the writer what the
  // start of a model document must look like.
  const std::string solution = fmt::format(
      "Solution: A model document is an object that starts with \"format\": \"{}\", "
      "\"formatVersion\": {}.",
      kFormatName, kFormatVersion);
  // Tested first, because the member lookups below need an object.
  if (!document.is_object()) {
    fail(kErrorNotAModel,
         {"Problem:  The document is not a JSON object, so not a Korva model document.", solution});
  }
  const auto format = document.find("format");
  // A missing format and a format of any other value, including a non-string one, both fail. The
  // message shows the value as the parser dumps it, or the word missing.
  if (format == document.end() || *format != kFormatName) {
    fail(kErrorNotAModel,
         {fmt::format("Problem:  /format is {}; the document is not a Korva model document.",
                      format == document.end() ? std::string("missing") : format->dump()),
          solution});
  }
  const auto version = document.find("formatVersion");
  // The version must be an integer equal to kFormatVersion. A number written with a fraction, such
  // as 1.0, is not an integer to the parser, so it fails just as a wrong or missing version does.
  if (version != document.end() && version->is_number_integer() &&
      version->get<int64_t>() == kFormatVersion) {
    return;
  }
  fail(kErrorNotAModel,
       {fmt::format("Problem:  /formatVersion is {}; this version reads version {} of the model "
                    "document.",
                    version == document.end() ? std::string("missing") : version->dump(),
                    kFormatVersion),
        fmt::format("Solution: Write the document in version {} of the format.", kFormatVersion)});
}

void DocumentReader::read(const Json& document) {
  check_format(document);
  // The root member has an empty pointer, so members below it get pointers such as /options, the
  // form the error texts use.
  const Member whole{document, ""};
  const Fields root(whole, "the model document", {kRootMembers.begin(), kRootMembers.end()});
  // Each part is read only when present. The options come before the sections and soil data,
  // because dimension() and the soil-movement and printed-depth checks depend on the unit system
  // and switches they set.
  if (const auto title = root.find("title")) read_title(*title);
  if (root.has("options")) {
    read_options(root.object(
        "options", "the options",
        {"units", "useLrfd", "computeStiffnessMatrix", "useTipShear", "useSoilMovement",
         "usePyModifiers", "computeEiOnly", "cyclicLoading", "numberOfCycles", "maxIterations",
         "maxAllowableDeflection", "convergenceTolerance", "pileIncrements", "printSummaryOnly",
         "printingIncrement", "printPyCurves", "computeInteraction", "interactionCode"}));
  }
  if (const auto sections = root.find("sections")) read_sections(*sections);
  if (const auto layers = root.find("soilLayers")) read_soil_layers(*layers);
  if (root.has("pileBatterAndSlope")) {
    read_batter_and_slope(root.object("pileBatterAndSlope", "the pile batter and ground slope",
                                      {"groundSlopeAngle", "pileBatterAngle"}));
  }
  if (const auto rows = root.find("groupEffectFactors")) read_group_factors(*rows);
  if (const auto points = root.find("tipShear")) read_tip_shear(*points);
  if (const auto points = root.find("soilMovements")) read_soil_movements(*points);
  // Checked before either member is read, so a document with both fails before any load data
  // enters the model.
  if (root.has("axialThrustLoads") && root.has("loading")) {
    fail(kErrorConflict,
         {"Problem:  The document has both /loading and /axialThrustLoads; both give the load "
          "cases.",
          "Solution: Give /loading for a lateral analysis, or /axialThrustLoads for the bending "
          "stiffness alone."});
  }
  if (const auto thrusts = root.find("axialThrustLoads")) read_axial_thrusts(*thrusts);
  if (root.has("loading")) {
    read_loading(root.object("loading", "the loading", {"loadCases", "distributedLoads"}));
  }
  if (const auto loads = root.find("lrfdLoads")) read_lrfd_loads(*loads);
  if (const auto combinations = root.find("lrfdCombinations")) {
    read_lrfd_combinations(*combinations);
  }
  if (const auto depths = root.find("printedPyDepths")) read_printed_depths(*depths);
  // Runs last, once all sections, loads and thrusts are in the model, and only when the
  // interaction option is not set.
  if (!is_set(model_.options.computeInteraction)) build_ei_thrust_list(model_);
}

void DocumentReader::read_title(const Member& m) {
  // Accepts at most five lines, failing with kErrorOutOfRange beyond that. The lines go to
  // titleLines from index 1, each bounded by as_text to kTextLength.
  progress_.push_back("Reading title data");
  const auto lines = items_of(m, {"title lines", 5, kErrorOutOfRange});
  for (size_t k = 0; k < lines.size(); ++k) {
    model_.titleLines[k + 1] = as_text(lines[k], kTextLength);
  }
}

// A count of entries given by a member (bar positions, bars per bundle): never negative, and
// within the model's capacity.
void check_count_member(const Member& m, long long count, const Capacity& capacity) {
  // A negative count fails with kErrorNegativeCount before the capacity test, so the capacity
  // error only ever reports a too-large count.
  if (count < 0) {
    fail(kErrorNegativeCount, {fmt::format("Problem:  {} is {}; a number of {} cannot be negative.",
                                           shown_pointer(m.pointer), count, capacity.what),
                               "Solution: Enter zero or a positive number of entries."});
  }
  // A count equal to capacity.most is accepted. The count is a long long, so callers can pass a
  // product such as positions times bars per bundle without int overflow.
  if (count <= capacity.most) return;
  fail(capacity.error, {fmt::format("Problem:  {} makes {} {}, more than the limit of {}.",
                                    shown_pointer(m.pointer), count, capacity.what, capacity.most),
                        fmt::format("Solution: Reduce the number of {} to {} or less.",
                                    capacity.what, capacity.most)});
}

// Exactly one of two members that are alternatives.
bool choose_one(const Fields& f, std::string_view first, std::string_view second) {
  const bool hasFirst = f.has(first);
  // When exactly one of the two members is present, the result is true for the first and false for
  // the second. Having both gives kErrorConflict and having neither gives kErrorMissingMember, so
  // a caller always gets a single, definite choice.
  if (hasFirst != f.has(second)) return hasFirst;
  if (hasFirst) {
    fail(kErrorConflict,
         {fmt::format("Problem:  {} has both \"{}\" and \"{}\".", shown_pointer(f.pointer()), first,
                      second),
          fmt::format("Solution: Keep one of them: they are two ways of giving the same data.")});
  }
  fail(kErrorMissingMember,
       {fmt::format("Problem:  {} has neither \"{}\" nor \"{}\".", shown_pointer(f.pointer()),
                    first, second),
        fmt::format("Solution: Add one of them to {}.", shown_pointer(f.pointer()))});
}

void DocumentReader::read_options(const Fields& f) {
  progress_.push_back("Reading analysis options");
  AnalysisOptions& o = model_.options;
  // The unit system is read first among the options, since read_tolerance below picks its limits
  // and messages from it.
  o.unitSystem = f.code("units", kUnitSystems, kErrorUnknownCode, "unit system");
  o.useLrfd = as_flag(f.flag("useLrfd"));
  o.computeStiffnessMatrix = as_flag(f.flag("computeStiffnessMatrix"));
  o.useTipShear = as_flag(f.flag("useTipShear"));
  o.useSoilMovement = as_flag(f.flag("useSoilMovement"));
  o.usePyModifiers = as_flag(f.flag("usePyModifiers"));
  // Kept local rather than stored, and handed to apply_option_switches only after every other
  // option has been set.
  const bool eiOnly = f.flag("computeEiOnly");
  o.cyclicLoading = as_flag(f.flag("cyclicLoading"));
  o.numCycles = f.real("numberOfCycles");
  o.maxIterations = f.integer("maxIterations");
  check_range(f.at("maxIterations"), o.maxIterations, kMinIterations, kMaxIterations, kErrorOptions,
              "30 to 1000 iterations");
  o.maxAllowableDeflection = f.real("maxAllowableDeflection");
  read_tolerance(f);
  o.numPileIncrements = f.integer("pileIncrements");
  // The upper bound here is out of reach, so this check fails only below kMinIncrements, with the
  // too-few error. The next check, with a lower bound of 0, can then fail only above
  // kMaxIncrements, with the too-many error. Each side thus reports its own error number.
  check_range(f.at("pileIncrements"), o.numPileIncrements, kMinIncrements, kMaxIncrements + 1e9,
              kErrorTooFewIncrements, "at least 40 increments");
  check_range(f.at("pileIncrements"), o.numPileIncrements, 0, kMaxIncrements,
              kErrorTooManyIncrements, "500 increments or less");
  o.printSummaryOnly = as_flag(f.flag("printSummaryOnly"));
  o.printingIncrement = f.integer("printingIncrement");
  o.printPyCurves = as_flag(f.flag("printPyCurves"));
  o.computeInteraction = as_flag(f.flag("computeInteraction"));
  // interactionCode is read only when computeInteraction is set. Giving it while the option is off
  // is a conflict rather than being silently ignored.
  if (is_set(o.computeInteraction)) {
    o.interactionCode =
        f.code("interactionCode", kInteractionCodes, kErrorUnknownCode, "interaction code");
  } else if (f.has("interactionCode")) {
    fail(kErrorConflict,
         {fmt::format("Problem:  {} is given while /options/computeInteraction is false.",
                      f.at("interactionCode").pointer),
          "Solution: Remove it, or set computeInteraction to true."});
  }
  apply_option_switches(model_, eiOnly);
}

// The tolerance limits of every reader of the current formats.
void DocumentReader::read_tolerance(const Fields& f) {
  const Member m = f.at("convergenceTolerance");
  // The tolerance is stored before it is checked, and it is not checked at all when
  // tolerance_limits has no limits for the unit system.
  const double tolerance = as_real(m);
  model_.options.convergenceTolerance = tolerance;
  const std::optional<ToleranceLimits> limits = tolerance_limits(model_.options.unitSystem);
  if (!limits) return;
  constexpr double kHuge = 1.0e300;
  const bool us = model_.options.unitSystem == kUsCustomary;
  // Two one-sided checks, each with kHuge as its open bound, so that a value too small and a value
  // too large carry their own error numbers. The range text follows the unit system, inches for
  // kUsCustomary and meters otherwise.
  check_range(m, tolerance, limits->least, kHuge, limits->tooSmallError,
              us ? "at least 1E-10 inches" : "at least 2.5E-12 meters");
  check_range(m, tolerance, -kHuge, limits->most, limits->tooLargeError,
              us ? "0.1 inches or less" : "2.54E-3 meters or less");
}

void DocumentReader::read_sections(const Member& m) {
  // Reading more than kMaxSections sections fails with kErrorTooManySections.
  const auto sections = items_of(m, {"pile sections", kMaxSections, kErrorTooManySections});
  const int count = static_cast<int>(sections.size());
  // The pile length and the first profile depth start from zero, and the profile is sized at two
  // points per section. add_to_pile_profile then fills it section by section, in order.
  model_.numSections = count;
  model_.pileLength = 0.0;
  model_.pileProfile.depth[1] = 0.0;
  model_.pileProfile.numPoints = 2 * count;
  for (int i = 1; i <= count; ++i) {
    progress_.push_back("Reading section properties for Section " + section_label(i));
    read_section(sections[static_cast<size_t>(i - 1)], i);
    // Called after section i is fully read, so the profile is built from sections 1 to i in order.
    add_to_pile_profile(model_, i);
  }
}

// Lists the members allowed for each section type. Both signs of the cased-and-cored code take the
// same members; read_section uses the sign only to set coreConcreteFilled.
std::vector<std::string_view> section_members(int32_t type) {
  switch (type) {
    case kRectangularConcrete:
      return {"type", "length", "depth", "width", "concrete", "rebar"};
    case kDrilledShaft:
      return {"type", "length", "diameter", "concrete", "rebar"};
    case kDrilledShaftWithCasing:
      return {"type", "length", "diameter", "casing", "concrete", "rebar"};
    case kDrilledShaftWithCasingAndCore:
    case -kDrilledShaftWithCasingAndCore:
      return {"type", "length", "diameter", "casing", "core", "concrete", "rebar"};
    case kSteelPipe:
      return {"type", "length", "diameter", "wallThickness", "yieldStress", "elasticModulus"};
    case kCircularSolidPrestressed:
      return {"type", "length", "diameter", "concrete", "strands"};
    case kCircularHollowPrestressed:
      return {"type", "length", "diameter", "voidDiameter", "concrete", "strands"};
    case kSquareSolidPrestressed:
      return {"type", "length", "width", "cornerChamfer", "concrete", "strands"};
    case kSquareHollowPrestressed:
      return {"type", "length", "width", "voidDiameter", "cornerChamfer", "concrete", "strands"};
    case kOctagonalSolidPrestressed:
      return {"type", "length", "width", "concrete", "strands"};
    case kOctagonalHollowPrestressed:
      return {"type", "length", "width", "voidDiameter", "concrete", "strands"};
    case kElasticPile:
    case kElasticPlasticPile:
      return {"type", "length", "elastic"};
    case kUserNonlinearEi:
      return {"type", "length", "width", "userEi"};
    // Any code not named above is allowed only its type and length.
    default:  // micropile
      return {"type", "length"};
  }
}

// The union of the members of all section types, letting the probe in read_section accept any
// section long enough to read its type.
constexpr std::array<std::string_view, 17> kAnySectionMember = {
    "type",           "length",       "depth",         "width",   "diameter",      "casing",
    "core",           "concrete",     "rebar",         "strands", "wallThickness", "yieldStress",
    "elasticModulus", "voidDiameter", "cornerChamfer", "elastic", "userEi"};

void DocumentReader::read_section(const Member& m, int i) {
  const Fields probe(m, fmt::format("section {}", i),
                     {kAnySectionMember.begin(), kAnySectionMember.end()});
  // Reading takes two passes over the same member. The probe reads only the type, and f is then
  // rebuilt with the member list for that type, so members foreign to the type are judged against
  // that type's list.
  const int32_t type = probe.code("type", kSectionTypes, kErrorUnknownCode, "section type");
  const Fields f(m, fmt::format("a section of type {}", *name_of_code(kSectionTypes, type)),
                 section_members(type));
  PileSection& s = section(i);
  // The negative cased-and-cored code is stored as the positive one; the sign survives only in
  // coreConcreteFilled, which is true for the positive code and false for the negative.
  s.sectionType = type == -kDrilledShaftWithCasingAndCore ? kDrilledShaftWithCasingAndCore : type;
  if (s.sectionType == kDrilledShaftWithCasingAndCore) {
    s.coreConcreteFilled = as_flag(type == kDrilledShaftWithCasingAndCore);
  }
  read_type_members(f, i, s.sectionType);
}

void DocumentReader::read_type_members(const Fields& f, int i, int32_t type) {
  PileSection& s = section(i);
  // The length is taken as given; unlike the cross-section sizes it is not converted by
  // dimension().
  s.length = f.real("length");
  // Reads a steel wall from whichever Fields it is given: the casing object for cased shafts, or
  // the section's own members for a steel pipe. Only the wall thickness is converted; the yield
  // stress and modulus are kept as given.
  const auto casing = [&](const Fields& c) {
    s.casingWallThickness = dimension(c, "wallThickness");
    s.casingYieldStress = c.real("yieldStress");
    s.casingModulus = c.real("elasticModulus");
  };
  const std::vector<std::string_view> steel = {"wallThickness", "yieldStress", "elasticModulus"};
  switch (type) {
    case kRectangularConcrete:
      s.depth = dimension(f, "depth");
      s.width = dimension(f, "width");
      // A rectangular section also stores its depth as its diameter, which later steps that read
      // only the diameter then use.
      s.diameter = s.depth;
      break;
    case kDrilledShaft:
    case kCircularSolidPrestressed:
      s.diameter = dimension(f, "diameter");
      break;
    case kDrilledShaftWithCasing:
      s.diameter = dimension(f, "diameter");
      casing(f.object("casing", "the casing", steel));
      break;
    case kDrilledShaftWithCasingAndCore: {
      s.diameter = dimension(f, "diameter");
      casing(f.object("casing", "the casing", steel));
      const Fields core =
          f.object("core", "the core",
                   {"outsideDiameter", "wallThickness", "yieldStress", "elasticModulus"});
      s.coreOutsideDiameter = dimension(core, "outsideDiameter");
      s.coreWallThickness = dimension(core, "wallThickness");
      s.coreYieldStress = core.real("yieldStress");
      s.coreModulus = core.real("elasticModulus");
      break;
    }
    case kSteelPipe:
      s.diameter = dimension(f, "diameter");
      casing(f);
      break;
    case kCircularHollowPrestressed:
      s.diameter = dimension(f, "diameter");
      s.voidDiameter = dimension(f, "voidDiameter");
      break;
    // Octagonal and user-EI sections store their width in the diameter field.
    case kOctagonalSolidPrestressed:
    case kUserNonlinearEi:
      s.diameter = dimension(f, "width");
      break;
    case kOctagonalHollowPrestressed:
      s.diameter = dimension(f, "width");
      s.voidDiameter = dimension(f, "voidDiameter");
      break;
    case kSquareSolidPrestressed:
      s.diameter = dimension(f, "width");
      s.cornerChamfer = dimension(f, "cornerChamfer");
      break;
    case kSquareHollowPrestressed:
      s.diameter = dimension(f, "width");
      s.voidDiameter = dimension(f, "voidDiameter");
      s.cornerChamfer = dimension(f, "cornerChamfer");
      break;
    default:
      break;
  }
  // Relies on the numeric order of the section type codes. Every code up to the cased-and-cored
  // shaft reads concrete and rebar, and the prestressed range reads concrete and strands. Both
  // happen after the size members above, because the bar and strand layouts use s.diameter.
  if (type <= kDrilledShaftWithCasingAndCore) {
    read_concrete(f, i);
    read_rebar(f, i);
  } else if (type >= kCircularSolidPrestressed && type <= kOctagonalHollowPrestressed) {
    read_concrete(f, i);
    read_strands(f, i);
  } else if (type == kElasticPile || type == kElasticPlasticPile) {
    read_elastic(f, i, type == kElasticPlasticPile);
  } else if (type == kUserNonlinearEi) {
    read_user_ei(f, i);
  }
}

void DocumentReader::read_concrete(const Fields& f, int i) {
  // The compressive strength is kept as given, while the aggregate size is converted with the
  // other dimensions.
  progress_.push_back("Reading concrete property data for Section " + section_label(i));
  const Fields c =
      f.object("concrete", "the concrete",
               {"compressiveStrength", "maxAggregateSize", "tensileStrength", "stressStrainCurve"});
  ConcreteProperties& concrete = section(i).concrete;
  concrete.compressiveStrength = c.real("compressiveStrength");
  concrete.maxAggregateSize = dimension(c, "maxAggregateSize");
  // When tensileStrength is absent, only the default flag is set, and concrete.tensileStrength
  // keeps whatever value it held before.
  concrete.useDefaultTensileStrength = as_flag(!c.has("tensileStrength"));
  if (c.has("tensileStrength")) concrete.tensileStrength = c.real("tensileStrength");
  concrete.userStressStrain = as_flag(c.has("stressStrainCurve"));
  if (!c.has("stressStrainCurve")) return;
  // The curve is optional. When given, it is limited to kMaxConcreteCurvePoints and stored from
  // index 1 with its count.
  const auto points = c.items("stressStrainCurve", {"concrete stress-strain points",
                                                    kMaxConcreteCurvePoints, kErrorTableTooLong});
  concrete.numCurvePoints = static_cast<int32_t>(points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    const Fields point(points[k], "a point of the stress-strain curve", {"strain", "stress"});
    concrete.curveStrain[k + 1] = point.real("strain");
    concrete.curveStress[k + 1] = point.real("stress");
  }
}

void DocumentReader::read_rebar(const Fields& f, int i) {
  progress_.push_back("Reading rebar property data for Section " + section_label(i));
  RebarLayout& rebar = section(i).rebar;
  // A section without rebar gets zero bars and returns before any rebar property is read or any
  // layout is chosen.
  if (!f.has("rebar")) {
    rebar.numBars = 0;
    return;
  }
  const Fields r =
      f.object("rebar", "the rebar",
               {"sameAsSectionAbove", "yieldStress", "elasticModulus", "circle", "bars"});
  rebar.sameAsSectionAbove = as_flag(r.flag("sameAsSectionAbove"));
  // The bars are given either as a circle that is generated or as an explicit list, never both;
  // choose_one fails on both and on neither.
  if (choose_one(r, "circle", "bars")) {
    rebar.circular = kTrue;
    read_bar_circle(r, i);
  } else {
    rebar.circular = kFalse;
    read_bar_list(r, i);
  }
}

void DocumentReader::check_circle(int i, std::string_view pointer, std::string_view what,
                                  double cover, double db, int n, int b) {
  // Example: with a diameter of 0.9, a cover of 0.075, a bar diameter of 0.025, 12 positions and 1
  // bar per bundle, circle_layout_problem decides whether the bars fit. Its text, when it returns
  // one, becomes the middle line of the error.
  const auto problem = circle_layout_problem(section(i).diameter, cover, db, n, b);
  if (!problem) return;
  fail(
      kErrorBarCircle,
      {fmt::format("Problem:  The {} of {} cannot be placed on a circle.", what, pointer), *problem,
       fmt::format("Solution: Correct the diameter, cover and {} data of {}.", what, pointer)});
}

void DocumentReader::read_bar_circle(const Fields& r, int i) {
  RebarLayout& rebar = section(i).rebar;
  rebar.yieldStress = r.real("yieldStress");
  rebar.steelModulus = r.real("elasticModulus");
  const Fields c =
      r.object("circle", "the bar circle",
               {"positions", "barsPerBundle", "barDiameter", "barArea", "cover", "cageOffset"});
  const int32_t positions = c.integer("positions");
  const int32_t perBundle = c.integer("barsPerBundle");
  // Three checks run in turn: the positions, the bars per bundle, and then their product, each
  // against kMaxBars. For example, 10 positions of 3 bars make 30 bars. Because the product is
  // checked as a long long, the int product stored on the next lines cannot overflow.
  check_count_member(c.at("positions"), positions, {"bar positions", kMaxBars, kErrorTooManyBars});
  check_count_member(c.at("barsPerBundle"), perBundle,
                     {"bars per bundle", kMaxBars, kErrorTooManyBars});
  check_count_member(c.at("barsPerBundle"), static_cast<long long>(positions) * perBundle,
                     {"bars", kMaxBars, kErrorTooManyBars});
  rebar.numPositions = positions;
  rebar.barsPerBundle = perBundle;
  rebar.numBars = positions * perBundle;
  rebar.barDiameter = dimension(c, "barDiameter");
  // Areas are converted with a factor of 1.0e6, so that 510 square millimetres become 5.1e-4
  // square meters.
  rebar.barArea = dimension(c, "barArea", 1.0e6);
  rebar.cover = dimension(c, "cover");
  rebar.cageOffset = dimension(c, "cageOffset");
  // Every generated bar gets the same diameter and area, stored from index 1 up to numBars.
  for (int j = 1; j <= rebar.numBars; ++j) {
    rebar.barDiam[static_cast<size_t>(j)] = rebar.barDiameter;
    rebar.barAreaJ[static_cast<size_t>(j)] = rebar.barArea;
  }
  // The fit is checked before placement, so place_bars_on_circle is reached only with a layout
  // that circle_layout_problem accepted.
  check_circle(i, c.pointer(), "bars", rebar.cover, rebar.barDiameter, positions, perBundle);
  place_bars_on_circle(rebar.barX, rebar.barY, section(i).diameter, rebar.cover, rebar.barDiameter,
                       positions, perBundle);
  // A zero offset leaves the bars centred. Any other offset moves every bar by the same amount in
  // y, in the same converted units as the positions.
  if (rebar.cageOffset == 0.0) return;
  for (int j = 1; j <= rebar.numBars; ++j) rebar.barY[static_cast<size_t>(j)] += rebar.cageOffset;
}

void DocumentReader::read_bar_list(const Fields& r, int i) {
  RebarLayout& rebar = section(i).rebar;
  rebar.yieldStress = r.real("yieldStress");
  rebar.steelModulus = r.real("elasticModulus");
  // Each listed bar carries its own size code, diameter, area and position, stored from index 1.
  // The size code is stored as given, and the diameter and area come from the document, not from
  // the size code.
  const auto bars = r.items("bars", {"bars", kMaxBars, kErrorTooManyBars});
  rebar.numBars = static_cast<int32_t>(bars.size());
  for (size_t k = 0; k < bars.size(); ++k) {
    const Fields bar(bars[k], "a bar", {"sizeCode", "diameter", "area", "x", "y"});
    const size_t b = k + 1;
    rebar.barSizeCode[b] = bar.integer("sizeCode");
    rebar.barDiam[b] = dimension(bar, "diameter");
    rebar.barAreaJ[b] = dimension(bar, "area", 1.0e6);
    rebar.barX[b] = dimension(bar, "x");
    rebar.barY[b] = dimension(bar, "y");
  }
}

void check_strand_code(const Member& m, int type, int sizeCode) {
  // strand_size finds the pair of strand type and size code in the strand table; only a pair it
  // cannot find fails here.
  if (strand_size(type, sizeCode)) return;
  fail(kErrorUnknownCode,
       {fmt::format("Problem:  {} is {}: strand type {} has no size code {} in the strand table.",
                    shown_pointer(m.pointer), sizeCode, type, sizeCode),
        "Solution: Use a strand type of 0 to 5 and one of the size codes listed for that type."});
}

void DocumentReader::read_strands(const Fields& f, int i) {
  progress_.push_back("Reading prestressing strand data for Section " + section_label(i));
  const Fields st = f.object("strands", "the strands",
                             {"strandType", "initialPrestressForce", "prestressLossFraction",
                              "autoPositioned", "positions"});
  StrandLayout& strands = section(i).strands;
  // The strand type is read before either layout, since check_strand_code and
  // assign_strand_properties both need it.
  strands.strandType = st.code("strandType", kStrandTypes, kErrorUnknownCode, "strand type");
  strands.initialPrestressForce = st.real("initialPrestressForce");
  strands.prestressLossFraction = st.real("prestressLossFraction");
  // The strands are either positioned automatically from a count and a pattern, or listed with
  // their positions; choose_one enforces exactly one of the two.
  if (choose_one(st, "autoPositioned", "positions")) {
    read_auto_strands(st.object("autoPositioned", "the automatic strand layout",
                                {"sizeCode", "count", "cover", "pattern"}),
                      i);
  } else {
    read_manual_strands(st.at("positions"), i);
  }
}

void DocumentReader::read_auto_strands(const Fields& a, int i) {
  PileSection& s = section(i);
  StrandLayout& strands = s.strands;
  strands.autoPositioned = kTrue;
  strands.sizeCode = a.integer("sizeCode");
  strands.numStrands = a.integer("count");
  // The count is checked against kMaxBars before the loop below uses it as its bound.
  check_count_member(a.at("count"), strands.numStrands, {"strands", kMaxBars, kErrorTooManyBars});
  strands.cover = dimension(a, "cover");
  strands.pattern = a.integer("pattern");
  // The size code is checked once, before assign_strand_properties looks it up for each strand.
  check_strand_code(a.at("sizeCode"), strands.strandType, strands.sizeCode);
  // Each strand j uses the slots of rebar index j, both for its size code and for the properties
  // that assign_strand_properties fills.
  for (int j = 1; j <= strands.numStrands; ++j) {
    s.rebar.barSizeCode[static_cast<size_t>(j)] = strands.sizeCode;
    assign_strand_properties(model_, i, j, strands.strandType, strands.sizeCode);
  }
  // The size of strand 1, taken from the table so that it is defined even without strands.
  assign_strand_properties(model_, i, 1, strands.strandType, strands.sizeCode);
  strands.strandDiameter = s.rebar.barDiam[1];
  strands.strandArea = s.rebar.barAreaJ[1];
  // Pattern 0 places the strands on a circle after the same fit check used for bars, with one
  // strand per position. Patterns 1 and 2 place them on a square.
  if (strands.pattern == 0) {
    check_circle(i, a.pointer(), "strands", strands.cover, strands.strandDiameter,
                 strands.numStrands, 1);
    place_bars_on_circle(s.rebar.barX, s.rebar.barY, s.diameter, strands.cover,
                         strands.strandDiameter, strands.numStrands, 1);
  } else if (strands.pattern == 1 || strands.pattern == 2) {
    // position_strands_on_square returns true when it has placed the strands; a false result falls
    // through to the failure below.
    if (position_strands_on_square(s.rebar.barX, s.rebar.barY, s.diameter, strands.cover,
                                   strands.strandDiameter, strands.numStrands)) {
      return;
    }
    // The side in the message is worked out as in the text. For example, a width of 0.3, a strand
    // diameter of 0.0127 and a cover of 0.05 give 0.3 - 0.0127 - 0.1 = 0.1873.
    fail(kErrorBarCircle,
         {fmt::format("Problem:  The strands of {} cannot be placed on a square.", a.pointer()),
          fmt::format("The side of the square through their centres, pile width - strand "
                      "diameter - 2 x cover = {:g}, must be above zero, with 1 to {} strands.",
                      s.diameter - strands.strandDiameter - 2.0 * strands.cover, kMaxBars),
          fmt::format("Solution: Correct the width, cover and strand data of {}.", a.pointer())});
  }
}

void DocumentReader::read_manual_strands(const Member& m, int i) {
  PileSection& s = section(i);
  StrandLayout& strands = s.strands;
  strands.autoPositioned = kFalse;
  // Each listed strand is read, checked and given its table properties before the next one, all at
  // index k + 1.
  const auto positions = items_of(m, {"strands", kMaxBars, kErrorTooManyBars});
  strands.numStrands = static_cast<int32_t>(positions.size());
  for (size_t k = 0; k < positions.size(); ++k) {
    const Fields strand(positions[k], "a strand", {"sizeCode", "x", "y"});
    const size_t j = k + 1;
    s.rebar.barSizeCode[j] = strand.integer("sizeCode");
    s.rebar.barX[j] = dimension(strand, "x");
    s.rebar.barY[j] = dimension(strand, "y");
    // The size code is checked after it is stored but before assign_strand_properties uses it, so
    // a code missing from the table never reaches the lookup.
    check_strand_code(strand.at("sizeCode"), strands.strandType, s.rebar.barSizeCode[j]);
    assign_strand_properties(model_, i, static_cast<int>(j), strands.strandType,
                             s.rebar.barSizeCode[j]);
  }
  // With no listed strands, strandDiameter and strandArea are left as they were, since there is no
  // strand 1 to take them from.
  if (strands.numStrands > 0) {
    strands.strandDiameter = s.rebar.barDiam[1];
    strands.strandArea = s.rebar.barAreaJ[1];
  }
}

// The members of one end (top or bottom) of a non-H section. A rectangle adds its section depth
// and a pipe adds its wall thickness; a plastic section also needs a plastic moment at each end.
std::vector<std::string_view> end_members(int32_t shape, bool plastic) {
  std::vector<std::string_view> members;
  switch (shape) {
    case kShapeRectangular:
      members = {"width", "sectionDepth", "area", "inertia"};
      break;
    case kShapeCircularPipe:
      members = {"diameter", "wallThickness", "area", "inertia"};
      break;
    default:
      members = {"diameter", "area", "inertia"};
      break;
  }
  if (plastic) members.push_back("plasticMoment");
  return members;
}

std::vector<std::string_view> elastic_members(int32_t shape, bool plastic) {
  std::vector<std::string_view> members = {"shape", "elasticModulus"};
  // H-piles give one flat set of properties used for both ends, with a single plastic moment.
  // Every other shape gives top and bottom objects, and the embedded pole also gives the diameter
  // of its drilled hole.
  if (shape == kShapeStrongHPile || shape == kShapeWeakHPile) {
    members.insert(members.end(), {"flangeWidth", "sectionDepth", "flangeThickness", "webThickness",
                                   "area", "inertia"});
    if (plastic) members.push_back("plasticMoment");
    return members;
  }
  members.insert(members.end(), {"top", "bottom"});
  if (shape == kShapeEmbeddedPole) members.push_back("drilledHoleDiameter");
  return members;
}

void DocumentReader::read_elastic(const Fields& f, int i, bool plastic) {
  progress_.push_back(fmt::format("Reading {} section properties for Section {}",
                                  plastic ? "elastic-plastic" : "elastic", section_label(i)));
  const Member m = f.at("elastic");
  // As with sections, a probe over every possible member reads the shape, and ef then limits the
  // members to those of that shape.
  const Fields probe(
      m, "the elastic properties",
      {"shape", "elasticModulus", "top", "bottom", "flangeWidth", "sectionDepth", "flangeThickness",
       "webThickness", "area", "inertia", "plasticMoment", "drilledHoleDiameter"});
  PileSection& s = section(i);
  ElasticSectionProperties& e = s.elastic;
  e.shape = probe.code("shape", kElasticShapes, kErrorUnknownCode, "cross-sectional shape");
  const Fields ef(
      m,
      fmt::format("the elastic properties of a {} section", *name_of_code(kElasticShapes, e.shape)),
      elastic_members(e.shape, plastic));
  e.elasticModulus = ef.real("elasticModulus");
  if (e.shape == kShapeStrongHPile || e.shape == kShapeWeakHPile) {
    // For an H-pile, each value read here is written to both the top and the bottom fields that it
    // sets.
    if (plastic) e.topPlasticMoment = e.bottomPlasticMoment = ef.real("plasticMoment");
    e.topWidth = ef.real("flangeWidth");
    e.topDimension = e.bottomDimension = ef.real("sectionDepth");
    e.flangeThickness = ef.real("flangeThickness");
    e.webThickness = ef.real("webThickness");
    e.topArea = e.bottomArea = ef.real("area");
    e.topInertia = e.bottomInertia = ef.real("inertia");
  } else {
    const auto members = end_members(e.shape, plastic);
    const Fields top = ef.object("top", "the top of the section", members);
    const Fields bottom = ef.object("bottom", "the bottom of the section", members);
    if (plastic) {
      e.topPlasticMoment = top.real("plasticMoment");
      e.bottomPlasticMoment = bottom.real("plasticMoment");
    }
    // A rectangle gives its width under "width"; every other non-H shape gives it under
    // "diameter".
    const std::string_view width = e.shape == kShapeRectangular ? "width" : "diameter";
    e.topWidth = top.real(width);
    e.bottomWidth = bottom.real(width);
    if (e.shape == kShapeRectangular || e.shape == kShapeCircularPipe) {
      const std::string_view dimension =
          e.shape == kShapeRectangular ? "sectionDepth" : "wallThickness";
      e.topDimension = top.real(dimension);
      e.bottomDimension = bottom.real(dimension);
    }
    e.topArea = top.real("area");
    e.bottomArea = bottom.real("area");
    e.topInertia = top.real("inertia");
    e.bottomInertia = bottom.real("inertia");
    // The embedded pole replaces the section diameter with the diameter of the drilled hole.
    if (e.shape == kShapeEmbeddedPole) s.diameter = ef.real("drilledHoleDiameter");
  }
  // These values are read as given and converted afterwards in one step by
  // convert_elastic_section_from_si, instead of value by value through dimension().
  if (si()) convert_elastic_section_from_si(s);
}

void DocumentReader::read_user_ei(const Fields& f, int i) {
  UserEiTable& table = section(i).userEi;
  // This is a two-level table. Each axial thrust, up to kMaxUserEiThrusts, carries its own curve
  // of up to kMaxUserEiPoints moment and stiffness pairs. Both levels are stored from index 1,
  // with a count for each thrust.
  const auto thrusts = f.items("userEi", {"axial thrusts", kMaxUserEiThrusts, kErrorTableTooLong});
  table.numThrusts = static_cast<int32_t>(thrusts.size());
  for (size_t k = 0; k < thrusts.size(); ++k) {
    const Fields thrust(thrusts[k], "a moment-stiffness curve", {"axialThrust", "points"});
    const size_t t = k + 1;
    table.thrust[t] = thrust.real("axialThrust");
    const auto points =
        thrust.items("points", {"moment-stiffness points", kMaxUserEiPoints, kErrorTableTooLong});
    table.numPoints[t] = static_cast<int32_t>(points.size());
    for (size_t p = 0; p < points.size(); ++p) {
      const Fields point(points[p], "a moment-stiffness point", {"moment", "bendingStiffness"});
      table.moment[t][p + 1] = point.real("moment");
      table.bendingStiffness[t][p + 1] = point.real("bendingStiffness");
    }
  }
}

int32_t field_test_code(const Member& m) {
  // A field test may be given by name or by number. A known name maps through kFieldTests; an
  // unknown name goes to as_code with the unknown-code error; a number is taken as an integer
  // without a table check here.
  if (m.value.is_string()) {
    if (const auto code = code_of_name(kFieldTests, m.value.get<std::string>())) return *code;
    return as_code(m, kFieldTests, kErrorUnknownCode, "field test");
  }
  return as_integer(m);
}

void DocumentReader::read_layer_end(const Fields& end, int i, bool top) {
  SoilProfile& s = model_.soilProfile;
  SoilLayer& layer = model_.layers[static_cast<size_t>(i)];
  // Each layer owns two soil-profile points: 2i - 1 for its top and 2i for its bottom. Layer 3,
  // for example, uses points 5 and 6.
  const auto p = static_cast<size_t>(top ? 2 * i - 1 : 2 * i);
  for (const std::string_view key : layer_end_members(layer.typeIndex)) {
    // layer_end_real gives the double field that a member of this soil type fills, or null.
    // Members that are not plain numbers are handled by name below, and any other name is skipped
    // here.
    if (double* value = layer_end_real(key, s, layer, p, top)) {
      *value = end.real(key);
    } else if (key == "fieldTest") {
      s.fieldTest[p] = field_test_code(end.at(key));
    } else if (key == "pyCurve") {
      UserPyCurve& curve = s.userPyCurve[p];
      const auto points = end.items(
          "pyCurve", {"points of a user p-y curve", kMaxUserPyPoints, kErrorTooManyUserPyPoints});
      // The curve takes the depth of its end of the layer, so read_soil_layers must set topDepth
      // and bottomDepth before calling this.
      curve.depth = top ? layer.topDepth : layer.bottomDepth;
      curve.numPoints = static_cast<int32_t>(points.size());
      for (size_t k = 0; k < points.size(); ++k) {
        const Fields point(points[k], "a point of a p-y curve", {"y", "p"});
        curve.y[k + 1] = point.real("y");
        curve.p[k + 1] = point.real("p");
      }
    }
  }
}

void DocumentReader::read_soil_layers(const Member& m) {
  progress_.push_back("Reading soil layering data");
  const auto layers = items_of(m, {"soil layers", kMaxLayers, kErrorTooManyLayers});
  const int count = static_cast<int>(layers.size());
  for (int i = 1; i <= count; ++i) {
    const Member& lm = layers[static_cast<size_t>(i - 1)];
    // The soil type is read first, because the members allowed at each end depend on it.
    const Fields probe(lm, fmt::format("soil layer {}", i), {"soilType", "top", "bottom"});
    SoilLayer& layer = model_.layers[static_cast<size_t>(i)];
    layer.typeIndex =
        probe.code("soilType", kSoilTypes, kErrorUnknownSoilType, "soil type (p-y criterion)");
    const auto members = layer_end_members(layer.typeIndex);
    const std::string what =
        fmt::format("a layer end of soil type {}", *name_of_code(kSoilTypes, layer.typeIndex));
    const Fields top = probe.object("top", what, members);
    const Fields bottom = probe.object("bottom", what, members);
    // The depths of both ends are read, and the k values zeroed, before read_layer_end runs,
    // because the user p-y curves take their depth from these fields.
    layer.topDepth = top.real("depth");
    layer.bottomDepth = bottom.real("depth");
    layer.kTop = layer.kBottom = 0.0;
    read_layer_end(top, i, true);
    read_layer_end(bottom, i, false);
    // Each layer is added to the soil profile as soon as both of its ends are read.
    // close_soil_layers then runs once, after the last layer, with the layer count.
    add_layer_to_soil_profile(model_, i);
  }
  close_soil_layers(model_, count);
}

void DocumentReader::read_batter_and_slope(const Fields& f) {
  progress_.push_back("Reading pile batter and ground slope angles");
  const double slopeDegrees = f.real("groundSlopeAngle");
  const double batterDegrees = f.real("pileBatterAngle");
  // The angles are passed on as given in degrees; set_slope_and_batter stores them in the model.
  set_slope_and_batter(model_, slopeDegrees, batterDegrees);
}

void DocumentReader::read_group_factors(const Member& m) {
  GroupActionFactors& factors = model_.groupActionFactors;
  const auto rows = items_of(m, {"p-y multiplier rows", kMaxGroupRows, kErrorTableTooLong});
  // The count is stored before the empty test, so an empty array sets zero rows and adds no
  // progress line. read_tip_shear follows the same order.
  factors.count = static_cast<int32_t>(rows.size());
  if (rows.empty()) return;
  progress_.push_back("Reading p-y multiplier data");
  for (size_t k = 0; k < rows.size(); ++k) {
    const Fields row(rows[k], "a row of p-y multipliers", {"depth", "pMultiplier", "yMultiplier"});
    factors.depth[k + 1] = row.real("depth");
    factors.pMultiplier[k + 1] = row.real("pMultiplier");
    factors.yMultiplier[k + 1] = row.real("yMultiplier");
  }
}

void DocumentReader::read_tip_shear(const Member& m) {
  TipShearCurve& curve = model_.tipShear;
  const auto points = items_of(m, {"tip shear points", kMaxTipShearPoints, kErrorTableTooLong});
  curve.count = static_cast<int32_t>(points.size());
  // An empty array leaves the count at zero and writes nothing else.
  if (points.empty()) return;
  progress_.push_back("Reading tip shear data");
  for (size_t k = 0; k < points.size(); ++k) {
    const Fields point(points[k], "a point of the tip shear curve", {"displacement", "shearForce"});
    curve.displacement[k + 1] = point.real("displacement");
    curve.shearForce[k + 1] = point.real("shearForce");
  }
}

// Used for members that the options must switch on first; the message names both the member and
// the option to set.
[[noreturn]] void fail_option_off(const Member& m, std::string_view option) {
  fail(kErrorConflict, {fmt::format("Problem:  {} is given while /options/{} is false.",
                                    shown_pointer(m.pointer), option),
                        fmt::format("Solution: Set /options/{} to true, or remove {}.", option,
                                    shown_pointer(m.pointer))});
}

void DocumentReader::read_soil_movements(const Member& m) {
  // Soil movements are accepted only when the option was set in /options, which read() reads
  // first.
  if (!is_set(model_.options.useSoilMovement)) fail_option_off(m, "useSoilMovement");
  progress_.push_back("Reading soil movement data");
  const auto points = items_of(m, {"soil movement points", kMaxSoilMovementPoints,
                                   kErrorSoilMovementCount, 2, kErrorSoilMovementCount});
  SoilMovementProfile& movement = model_.soilMovement;
  movement.count = static_cast<int32_t>(points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    const Fields point(points[k], "a point of the soil movements", {"depth", "movement"});
    movement.depth[k + 1] = point.real("depth");
    // The movement is converted like other dimensions, while the depth is kept as given.
    movement.movement[k + 1] = dimension(point, "movement");
  }
}

void DocumentReader::read_axial_thrusts(const Member& m) {
  const auto thrusts = items_of(m, {"axial thrusts", kMaxLoads, kErrorTooManyLoads});
  // The progress line is written only when there are thrusts, but set_axial_thrusts is called even
  // with an empty list.
  if (!thrusts.empty()) {
    progress_.push_back("Reading axial thrust force data for EI-only computations");
  }
  std::vector<double> values;
  for (const Member& thrust : thrusts) values.push_back(as_real(thrust));
  set_axial_thrusts(model_, values);
}

void DocumentReader::read_loading(const Fields& f) {
  progress_.push_back("Reading pile head loading data");
  const auto cases = f.items("loadCases", {"load cases", kMaxLoads, kErrorTooManyLoads});
  // The load cases are stored from index 1, with numLoads set to their count.
  model_.numLoads = static_cast<int32_t>(cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    const Fields c(cases[k], "a load case",
                   {"loadType", "condition1", "condition2", "axialLoad", "deflectionVsLength"});
    PileHeadLoad& load = model_.loads[k + 1];
    load.loadType =
        c.code("loadType", kPileHeadLoadTypes, kErrorUnknownCode, "pile-head load type");
    load.condition1 = c.real("condition1");
    load.condition2 = c.real("condition2");
    load.axialThrust = c.real("axialLoad");
    load.computeDeflectionVsLength = as_flag(c.flag("deflectionVsLength"));
  }
  DistributedLoad& distributed = model_.distributedLoad;
  // With no distributed load given, the count is zero and the first two depth and intensity slots
  // are zeroed. An empty array gets the same two zeroed slots below.
  if (!f.has("distributedLoads")) {
    distributed.numPoints = 0;
    for (const size_t k : {1U, 2U}) distributed.depth[k] = distributed.intensity[k] = 0.0;
    return;
  }
  const auto points = f.items("distributedLoads", {"distributed load points", kMaxDistributedPoints,
                                                   kErrorTooManyDistributedPoints});
  distributed.numPoints = static_cast<int32_t>(points.size());
  if (points.empty()) {
    for (const size_t k : {1U, 2U}) distributed.depth[k] = distributed.intensity[k] = 0.0;
  }
  for (size_t k = 0; k < points.size(); ++k) {
    const Fields point(points[k], "a point of the distributed load", {"depth", "intensity"});
    distributed.depth[k + 1] = point.real("depth");
    distributed.intensity[k + 1] = point.real("intensity");
  }
}

void DocumentReader::read_lrfd_loads(const Member& m) {
  progress_.push_back("Reading LRFD unfactored load data");
  const auto loads =
      items_of(m, {"LRFD loads", kMaxLrfdLoads, kErrorLrfdLoadCount, 1, kErrorLrfdLoadCount});
  model_.numLrfdLoads = static_cast<int32_t>(loads.size());
  for (size_t k = 0; k < loads.size(); ++k) {
    const Fields f(loads[k], "an LRFD load",
                   {"loadType", "horizontalForce", "moment", "axialForce", "distributedLoads"});
    LrfdLoad& load = model_.lrfdLoads[k + 1];
    load.loadType = f.code("loadType", kLrfdLoadTypes, kErrorUnknownCode, "LRFD load type");
    load.horizontalForce = f.real("horizontalForce");
    load.moment = f.real("moment");
    load.axialForce = f.real("axialForce");
    // The count is reset for each load before its optional distributed load is read, so a load
    // without one never keeps an earlier count.
    load.numDistributedPoints = 0;
    if (!f.has("distributedLoads")) continue;
    // The list is read against the error number for distributed counts. A list of exactly one
    // point then fails, and the count is finally held to kMaxDistributedPoints. So 0 points
    // passes, 1 point fails, and from 2 points up the count must not exceed kMaxDistributedPoints.
    const auto points = f.items(
        "distributedLoads", {"distributed load points", kMaxLrfdLoads, kErrorLrfdDistributedCount});
    if (points.size() == 1) {
      fail(kErrorLrfdDistributedCount,
           {fmt::format("Problem:  {} has 1 point; a distributed load has none or 2 to {}.",
                        f.at("distributedLoads").pointer, kMaxDistributedPoints),
            "Solution: Give at least two points of the distributed load, or none."});
    }
    check_count_member(
        f.at("distributedLoads"), static_cast<long long>(points.size()),
        {"distributed load points", kMaxDistributedPoints, kErrorTooManyDistributedPoints});
    load.numDistributedPoints = static_cast<int32_t>(points.size());
    for (size_t p = 0; p < points.size(); ++p) {
      const Fields point(points[p], "a point of a distributed load", {"depth", "load"});
      load.distDepth[p + 1] = point.real("depth");
      load.distLoad[p + 1] = point.real("load");
    }
  }
}

void DocumentReader::read_lrfd_combinations(const Member& m) {
  progress_.push_back("Reading LRFD load and resistance factor data ");
  const auto combinations =
      items_of(m, {"LRFD load combinations", kMaxLrfdCombinations, kErrorLrfdCombinationCount, 1,
                   kErrorLrfdCombinationCount});
  model_.numLrfdCombinations = static_cast<int32_t>(combinations.size());
  // The names of all LRFD load types become the required members of each loadFactors object. The
  // factors are then stored by each type's code.
  std::vector<std::string_view> typeNames;
  for (const CodeName& type : kLrfdLoadTypes) typeNames.push_back(type.name);
  for (size_t k = 0; k < combinations.size(); ++k) {
    const Fields f(combinations[k], "an LRFD load combination",
                   {"name", "loadFactors", "resistanceFactorFlexure", "resistanceFactorShear"});
    LrfdCombination& combination = model_.lrfdCombinations[k + 1];
    const Fields factors = f.object("loadFactors", "the load factors", typeNames);
    for (const CodeName& type : kLrfdLoadTypes) {
      combination.loadFactor[static_cast<size_t>(type.code)] = factors.real(type.name);
    }
    combination.resistanceFactorFlexure = f.real("resistanceFactorFlexure");
    combination.resistanceFactorShear = f.real("resistanceFactorShear");
    // The name is read last and bounded to kTextLength by f.text.
    combination.name = f.text("name", kTextLength);
  }
}

void DocumentReader::read_printed_depths(const Member& m) {
  // Depends on printPyCurvesCount, which the options set beforehand. The failure names the
  // printPyCurves option that must be switched on.
  if (model_.options.printPyCurvesCount <= 0) fail_option_off(m, "printPyCurves");
  progress_.push_back("Reading p-y output depths data");
  PyOutputDepths& depths = model_.pyOutputDepths;
  const auto items =
      items_of(m, {"depths of printed p-y curves", kMaxPyOutputDepths, kErrorTableTooLong});
  depths.count = static_cast<int32_t>(items.size());
  // The depths are stored from index 1, up to kMaxPyOutputDepths, with their count.
  for (size_t k = 0; k < items.size(); ++k) depths.depth[k + 1] = as_real(items[k]);
}

}  // namespace

// A number beyond the range of the engine's numbers, as in the keyword format.
constexpr int kErrorNumberTooLarge = 44;

// Measures how deeply arrays and objects are nested, scanning the raw text before it reaches the
// parser. Brackets inside strings are ignored, and a backslash skips the next character, so an
// escaped quote does not end a string. For example, [[{}]] reaches depth 3, so with a limit of 2
// the scan returns false at the brace.
bool json_nesting_within(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      if (c == '\\') {
        ++k;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

Json parse_document(std::string_view text) {
  // Three checks run from cheapest to costliest: the size of the text, the nesting depth, and then
  // the full parse.
  if (input_too_large(text)) {
    fail(kInputTooLargeError,
         {std::string(kInputTooLargeProblem), std::string(kInputTooLargeSolution)});
  }
  if (!json_nesting_within(text)) {
    fail(kErrorNestedTooDeep,
         {fmt::format("Problem:  The document nests arrays and objects more than {} levels deep.",
                      kMaxJsonNesting),
          "Solution: Write the model document as its schema describes it; a model document "
          "nests about six levels deep."});
  }
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    const size_t at = std::min<size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t k = 0; k < at; ++k) {
      if (text[k] == '\n') {
        ++line;
        lineStart = k + 1;
      }
    }
    std::string reason = error.what();
    // Only the text after the first ": " in the parser's message is kept, so the reason follows
    // the line and column without the parser's own prefix.
    if (const size_t colon = reason.find(": "); colon != std::string::npos) {
      reason = reason.substr(colon + 2);
    }
    fail(kErrorJsonSyntax,
         {fmt::format("Problem:  The model document is not valid JSON: at line {}, column {}: {}",
                      line, at - lineStart + 1, reason),
          "Solution: Correct the JSON syntax there (quotes around names and texts, commas "
          "between members, no comma after the last one)."});
  } catch (const Json::out_of_range& error) {
    // A number beyond the range of double precision (1e999): the parser names it, not where.
    std::string reason = error.what();
    // The message is cut back to start at the number, which the parser quotes.
    if (const size_t quote = reason.find('\''); quote != std::string::npos) {
      reason = reason.substr(quote);
    }
    fail(kErrorNumberTooLarge,
         {fmt::format("Problem:  The model document holds the number {}, beyond the range of "
                      "double precision.",
                      reason),
          "Solution: Write a value of magnitude up to 1.0E+30, and a vanishing one as 0."});
  }
}

bool is_model_document_text(std::string_view text) {
  // The text counts as a model document when the first character outside the listed set is an
  // opening brace. Text that is empty, or made only of those characters, does not count.
  const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return first != std::string_view::npos && text[first] == '{';
}

void read_model_document(const Json& document, ModelReading& reading) {
  try {
    // Only a ModelError is turned into an error number and error lines in the reading; any other
    // exception passes to the caller. Progress lines written before a failure stay in the reading.
    DocumentReader(reading).read(document);
  } catch (const ModelError& error) {
    reading.inputError = error.number();
    reading.errorLines = error.lines();
  }
}

void read_model_document_text(std::string_view text, ModelReading& reading) {
  try {
    // Errors from parsing are caught here. read_model_document catches its own errors, so this
    // handler sees only failures of parse_document.
    const Json document = parse_document(text);
    read_model_document(document, reading);
  } catch (const ModelError& error) {
    reading.inputError = error.number();
    reading.errorLines = error.lines();
  }
}

}  // namespace korva::jsonmodel
