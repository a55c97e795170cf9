// Run-wide state of the p-y generators: the mode they run in, the printed depths they report in
// print mode, the empirical J of the soft clay criterion and what soft clay nodes keep between the
// passes of a load case.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/analysis_model.hpp"
#include "pycurves/soft_clay_values.hpp"

namespace korva {

// Analysis mode hands secant moduli to the solver; print mode reports curves at given depths.
enum class PyMode : int32_t { kAnalysis = 0, kPrint = 1 };

// The depths at which curves are printed, numbered by curve (1..count), and the curves that lie
// in each layer. The printing stage fills this before it calls the generators in print mode; the
// node grid keeps the analysis nodes meanwhile, so that a printed curve can read the deflection of
// the converged solution at its depth.
struct PrintedDepths {
  int32_t count = 0;
  Indexed<double, kMaxPyOutputDepths> depth{};  // below the pile head, internal units
  Indexed<int32_t, kMaxLayers> firstCurve{};    // 0 when the layer holds no printed depth
  Indexed<int32_t, kMaxLayers> lastCurve{};
};

// A trivially copyable value kept as bytes that are zero until a value is stored: it lets the
// plain-data record hold values whose types start from non-zero defaults.
template <typename T>
class StoredValue {
 public:
  void store(const T& value) { std::memcpy(bytes_.data(), &value, sizeof(T)); }
  T load() const {
    T value;
    std::memcpy(&value, bytes_.data(), sizeof(T));
    return value;
  }

 private:
  static_assert(std::is_trivially_copyable_v<T>);
  alignas(T) std::array<unsigned char, sizeof(T)> bytes_{};
};

// What the evaluation of a soft clay node gives that holds over the passes of a load case: the
// properties at its depth, the soil state and warning they leave, and its curve, which holds while
// the equivalent depth (and, on sloping ground, the deflection) is the one it was formed for.
struct SoftClayNodeCache {
  int32_t gridBuild = 0;  // the grid build the entry belongs to; 0 when it holds nothing
  int32_t criterion = 0;
  int32_t warning = 0;  // strength warning recorded at every evaluation; 0 for none
  StoredValue<SoftClayParameters> parameters;
  StoredValue<SoftClayCurve> curve;
};

struct PyState {
  PyMode mode = PyMode::kAnalysis;
  // Empirical J of the soft clay criterion, set at the start of every run.
  double softClayJ = 0.0;
  PrintedDepths printed;
  Indexed<SoftClayNodeCache, kMaxNodes> softClayNodes{};  // by node number
};

}  // namespace korva
