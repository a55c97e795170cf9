// Readers of the two older list-directed input formats: the previous format, whose first token is
// "KORVAP5", and the oldest format, which has no header. Both are fixed sequences of records with
// counts that say how many records of each table follow; they describe the pile by a table of
// properties versus depth and the soil by separate tables of unit weight and of strength versus
// depth, and fill the same analysis model as the keyword format.
#pragma once

#include <initializer_list>
#include <string_view>

#include "model/codes.hpp"

namespace korva {

struct InputContext;
struct Run;

// Input errors of this engine's own for the older formats.
inline constexpr int kErrorNoPileProfile = 76;      // a lateral analysis without pile properties
inline constexpr int kErrorRecordsNotRead = 77;     // records of a layout this engine does not read
inline constexpr int kErrorProfileDepthOrder = 78;  // pile profile depths that go upwards

// Reads the file after its header token.
void read_previous_format_input(InputContext& in);
// Reads the file from its first line (the caller has rewound it).
void read_oldest_format_input(InputContext& in);
// The run's stage entries of the two: the run's input file into the run's model.
void read_version5_input(Run& run);
void read_headerless_input(Run& run);

// Blocks shared by both readers; `format` selects the records that differ.
// Options record: unit system, analysis kind, the older-format option, the deflection versus
// length switch and, in the previous format, the soil movement switch.
void read_older_options(InputContext& in, InputFormat format);
// The lateral analysis blocks: pile, pile profile, soil, loads and solution control.
void read_lateral_blocks(InputContext& in, InputFormat format);
// Writes an input error's lines to the message file and then to the report file, and ends the
// run with input error `number`.
[[noreturn]] void fail_older_format(InputContext& in, int number,
                                    std::initializer_list<std::string_view> lines);

}  // namespace korva
