// The generator of every criterion, each defined in its criterion's own source file and listed in
// the dispatch table of py_generators.cpp once it exists. All take the layer number (1-based).
#pragma once

namespace korva {

struct Run;

void generate_soft_clay(Run& run, int layer);                   // "SoftClay"
void generate_soft_clay_j(Run& run, int layer);                 // "SoftClyJ"
void generate_stiff_clay_with_water(Run& run, int layer);       // "StfClyBW"
void generate_stiff_clay_without_water(Run& run, int layer);    // "StfClyAW"
void generate_stiff_clay_without_water_k(Run& run, int layer);  // "StfClyAK"
void generate_sand(Run& run, int layer);                        // "Sand"
void generate_api_sand(Run& run, int layer);                    // "API Sand"
void generate_liquefied_sand(Run& run, int layer);              // "Liq Sand"
void generate_cemented_silt(Run& run, int layer);               // "Cem Silt"
void generate_user_py(Run& run, int layer);                     // "User p-y"
void generate_weak_rock(Run& run, int layer);                   // "WeakRock"
void generate_vuggy_limestone(Run& run, int layer);             // "Vuggy LS"
void generate_massive_rock(Run& run, int layer);                // "MassRock"
void generate_loess(Run& run, int layer);                       // "KS Loess"
void generate_piedmont(Run& run, int layer);                    // "Piedmont"
void generate_elastic_subgrade(Run& run, int layer);            // "Elast SG"

}  // namespace korva
