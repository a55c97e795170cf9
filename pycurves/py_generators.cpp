#include "pycurves/py_generators.hpp"

#include <algorithm>
#include <string_view>

#include "pycurves/py_context.hpp"
#include "pycurves/py_generator_list.hpp"

namespace korva {

namespace {

using Generator = void (*)(PyContext&, int);

struct GeneratorRow {
  std::string_view name;  // soil type name, as in the soil type name table
  Generator generate;
};

// Compared in this order against the layer's soil type name. One row per criterion.
constexpr GeneratorRow kGenerators[] = {
    {"SoftClay", generate_soft_clay},
    {"SoftClyJ", generate_soft_clay_j},
    {"StfClyBW", generate_stiff_clay_with_water},
    {"StfClyAW", generate_stiff_clay_without_water},
    {"StfClyAK", generate_stiff_clay_without_water_k},
    {"Sand", generate_sand},
    {"API Sand", generate_api_sand},
    {"Liq Sand", generate_liquefied_sand},
    {"Cem Silt", generate_cemented_silt},
    {"User p-y", generate_user_py},
    {"WeakRock", generate_weak_rock},
    {"Vuggy LS", generate_vuggy_limestone},
    {"MassRock", generate_massive_rock},
    {"KS Loess", generate_loess},
    {"Piedmont", generate_piedmont},
    {"Elast SG", generate_elastic_subgrade},
};

// The layer's entry of the soil type name table without its padding.
std::string_view soil_type_name(const AnalysisModel& model, const SoilTypeNameTable& names,
                                int layer) {
  const int type = model.layers[layer].typeIndex;
  if (type < 1 || type > kSoilTypeCount) return {};
  const auto& name = names[static_cast<size_t>(type)];
  std::string_view text(name.data(), name.size());
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The generator of the layer's soil type; nullptr when it has none.
Generator generator_of(const AnalysisModel& model, const SoilTypeNameTable& names, int layer) {
  if (layer < 1 || layer > std::min(model.numLayers, kMaxLayers)) return nullptr;
  const std::string_view name = soil_type_name(model, names, layer);
  for (const GeneratorRow& row : kGenerators) {
    if (row.name == name) return row.generate;
  }
  return nullptr;
}

}  // namespace

void generate_py_curves(PyContext& ctx, int layer) {
  if (const Generator generate = generator_of(ctx.model, ctx.soilTypeNames, layer)) {
    generate(ctx, layer);
  }
}

bool has_py_generator(const AnalysisModel& model, const SoilTypeNameTable& names, int layer) {
  return generator_of(model, names, layer) != nullptr;
}
}  // namespace korva
