// Reader of the current keyword input format ("KORVAP6"): keyword sections in any order, closed
// by the line "END".
#pragma once

#include <string>
#include <string_view>

namespace korva {

struct InputContext;
struct Run;
class InputText;
struct AnalysisModel;
struct EiThrustList;
struct PileSection;

inline constexpr std::string_view kCurrentFormatHeader = "KORVAP6";
inline constexpr std::string_view kPreviousFormatHeader = "KORVAP5";

// The first token of line 1 (up to 7 characters); "3" when it cannot be read.
std::string read_header_token(InputText& text);
// Reads every section after the header line into the model, then derives the lists that follow
// from the whole input. `read_input_file` is the run's stage entry: it reads the run's input
// file into the run's model.
void read_keyword_input(InputContext& in);
void read_input_file(Run& run);

// Section readers, each called right after its keyword line.
void read_title_section(InputContext& in);
void read_options_section(InputContext& in);
void read_sections_section(InputContext& in);
void read_axial_thrust_section(InputContext& in);
void read_soil_layers_section(InputContext& in);
void read_tip_shear_section(InputContext& in);
void read_batter_and_slope_section(InputContext& in);
void read_group_effect_section(InputContext& in);
void read_lrfd_loads_section(InputContext& in);
void read_lrfd_factors_section(InputContext& in);
void read_loading_section(InputContext& in);
void read_soil_movement_section(InputContext& in);
void read_printed_py_depths_section(InputContext& in);

// The material data of pile section i, read by the SECTIONS reader by section type.
void read_concrete_data(InputContext& in, int i);
void read_rebar_data(InputContext& in, int i);
void read_strand_data(InputContext& in, int i);
void read_elastic_section(InputContext& in, int i);
void read_elastic_plastic_section(InputContext& in, int i);

// What every reader that fills the model derives from the values it read, so that a model
// filled by any reader is the same:
// Adds section i (read in full) to the pile length and fills its two points of the pile profile.
void add_to_pile_profile(AnalysisModel& model, int i);
// Millimetres to meters (areas and inertias likewise) in an elastic section read in SI units.
void convert_elastic_section_from_si(PileSection& section);

// After "END": the ascending list of distinct axial thrusts (kips with US customary units) of
// the pile-head loads, or of the LRFD loads when LRFD is used. Skipped when interaction diagrams
// are computed or the pile has no sections.
void build_ei_thrust_list(AnalysisModel& model);
// Sorts thrusts 1..count of the list into ascending order and keeps each value once.
void make_distinct_ascending(EiThrustList& list, int count);

}  // namespace korva
