// Row reading shared by the keyword section readers, and the input errors of this engine's own
// for input that the file format can express but the model cannot hold: unknown codes, counts
// beyond the model's fixed capacities, negative counts and bar layouts that do not fit.
//
// Every count is checked before the loop that fills its arrays, so no reader ever writes past a
// capacity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

struct InputContext;

// Input error numbers.
inline constexpr int kErrorUnknownCode = 82;          // a type or shape code outside its list
inline constexpr int kErrorUnknownSoilType = 83;      // a soil type index outside 1 to 17
inline constexpr int kErrorTooManySections = 84;      // more than 20 pile sections
inline constexpr int kErrorTooManyLayers = 85;        // more than 40 soil layers
inline constexpr int kErrorTooManyBars = 86;          // more than 300 bars or strands
inline constexpr int kErrorTooManyUserPyPoints = 87;  // a user p-y curve of more than 30 points
inline constexpr int kErrorTooManyLoads = 88;         // more than 100 load cases or thrusts
inline constexpr int kErrorTooManyDistributedPoints = 89;  // more than 50 distributed-load points
inline constexpr int kErrorTableTooLong = 90;   // an auxiliary or section table over capacity
inline constexpr int kErrorRebarPattern = 91;   // rebar pattern line not recognised
inline constexpr int kErrorBarCircle = 92;      // bars or strands that do not fit on a circle
inline constexpr int kErrorNegativeCount = 93;  // a count below zero

// What a count counts and how many the model holds; `error` is the input error number for a
// count above the capacity.
struct CountRule {
  std::string what;  // plural noun phrase, e.g. "pile sections" or "bars in Section 3"
  int capacity;
  int error;
};

// Ends the run when `count` is negative (error 93) or above the rule's capacity.
void check_count(InputContext& in, long long count, const CountRule& rule);
// One row holding a count, checked by `check_count`.
int32_t read_count(InputContext& in, const CountRule& rule);

// One row holding one value.
double read_real_row(InputContext& in);
int32_t read_integer_row(InputContext& in);
// One row holding a section dimension: inches, or millimetres stored in meters with SI units.
double read_dimension_row(InputContext& in);
// Divides `value` by `factor` when the unit system is SI.
double from_si_millimetres(const InputContext& in, double value, double factor = 1000.0);

// Ends the run with error 82 for a code outside its list; `problem` names the code and its
// value, `valid` lists the accepted codes.
[[noreturn]] void fail_unknown_code(InputContext& in, std::string_view problem,
                                    std::string_view valid);

}  // namespace korva
