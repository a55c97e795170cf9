// The generator of every criterion, each defined in its criterion's own source file and listed in
// the dispatch table of py_generators.cpp once it exists. All take the layer number (1-based).
#pragma once

namespace korva {

struct PyContext;

void generate_soft_clay(PyContext& ctx, int layer);                   // "SoftClay"
void generate_soft_clay_j(PyContext& ctx, int layer);                 // "SoftClyJ"
void generate_stiff_clay_with_water(PyContext& ctx, int layer);       // "StfClyBW"
void generate_stiff_clay_without_water(PyContext& ctx, int layer);    // "StfClyAW"
void generate_stiff_clay_without_water_k(PyContext& ctx, int layer);  // "StfClyAK"
void generate_sand(PyContext& ctx, int layer);                        // "Sand"
void generate_api_sand(PyContext& ctx, int layer);                    // "API Sand"
void generate_liquefied_sand(PyContext& ctx, int layer);              // "Liq Sand"
void generate_cemented_silt(PyContext& ctx, int layer);               // "Cem Silt"
void generate_user_py(PyContext& ctx, int layer);                     // "User p-y"
void generate_weak_rock(PyContext& ctx, int layer);                   // "WeakRock"
void generate_vuggy_limestone(PyContext& ctx, int layer);             // "Vuggy LS"
void generate_massive_rock(PyContext& ctx, int layer);                // "MassRock"
void generate_loess(PyContext& ctx, int layer);                       // "KS Loess"
void generate_piedmont(PyContext& ctx, int layer);                    // "Piedmont"
void generate_elastic_subgrade(PyContext& ctx, int layer);            // "Elast SG"

}  // namespace korva
