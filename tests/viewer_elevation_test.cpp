// The drawing of the pile in its soil on the results page: positions and sizes of the layers, the
// pile, the head load, the ground slope and the batter, worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "viewer/elevation_svg.hpp"
#include "viewer/input_summary.hpp"

namespace korva::viewer {
namespace {

size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// Depths 0 to 80 ft over 540 - 56 - 16 = 468 pixels: 5.85 pixels a foot, from y = 56.
TEST(Elevation, LayersPileAndHeadLoadToScale) {
  const auto input = read_input_summary(std::filesystem::path(KORVA_SOURCE_DIR) / "examples" /
                                        "drilled_shaft_layered.inp");
  ASSERT_TRUE(input);
  const std::string html = elevation_html(*input);
  EXPECT_TRUE(html.starts_with("<section id=\"elevation\"><h2>Pile and soil</h2>")) << html;
  for (const std::string rect : {
           R"(class="layer" x="52" y="56.00" width="260" height="87.75" fill="#cdb99a")",
           R"(class="layer" x="52" y="143.75" width="260" height="117.00" fill="#f0da94")",
           R"(class="layer" x="52" y="260.75" width="260" height="263.25" fill="#a98d66")",
           // The only section, 36 in wide, is the widest: 34 pixels about x = 190, 60 ft long.
           R"(class="section" x="173.00" y="56.00" width="34.00" height="351.00")",
       }) {
    EXPECT_NE(html.find(rect), std::string::npos) << rect << "\n" << html;
  }
  EXPECT_NE(html.find(">V = 20000 lb</text>"), std::string::npos) << html;
  EXPECT_NE(html.find(">P = 100000 lb</text>"), std::string::npos) << html;
  EXPECT_NE(html.find(">Depth (ft)</text>"), std::string::npos);
  // Ticks every 10 ft from 0 to 80, the labels of three layers and of the shear pointing right;
  // no stiff clay with free water, so no water table.
  EXPECT_EQ(count(html, "text-anchor=\"end\">"), 9u + 3u + 1u);
  EXPECT_EQ(html.find("water table"), std::string::npos);
}

// A pile of 10 ft in one layer from 0 to 20 ft: 23.4 pixels a foot. The ground through the head
// (y = 56) at x = 190 rises 10 degrees to the right: tan 10° = 0.176327, so at x = 52 it lies
// 138 · 0.176327 = 24.33 below, at x = 312 122 · 0.176327 = 21.51 above. The pile turns about its
// head by the batter.
TEST(Elevation, GroundSlopeAndBatter) {
  InputSummary summary;
  summary.units = {{"depth", "m"}, {"force", "kN"}};
  summary.input = {
      {"pileLength", 10.0},
      {"sections", {{{"length", 10.0}, {"diameter", 600.0}}}},
      {"layers", {{{"criterion", "StfClyBW"}, {"topDepth", 0.0}, {"bottomDepth", 20.0}}}},
      {"loads", nlohmann::ordered_json::array()}};
  summary.groundSlopeDegrees = 10;
  summary.pileBatterDegrees = 8;
  const std::string html = elevation_html(summary);
  for (const std::string part : {
           R"(class="ground" x1="52" y1="80.33" x2="312" y2="34.49")",
           R"(>slope 10°</text>)",
           R"x(<g class="pile" transform="rotate(-8 190 56.00)">)x",
           R"(class="section" x="173.00" y="56.00" width="34.00" height="234.00")",
           R"(>batter 8°</text>)",
           R"(class="water" x1="52" y1="56.00" x2="312" y2="56.00")",
           R"(>Depth (m)</text>)",
       }) {
    EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
  }
  EXPECT_EQ(html.find("head-load"), std::string::npos) << "no load case, no arrow";
}

TEST(Elevation, NothingToDrawForAnInputWithoutSectionsOrLayers) {
  EXPECT_EQ(elevation_html(InputSummary{}), "");
}

}  // namespace
}  // namespace korva::viewer
