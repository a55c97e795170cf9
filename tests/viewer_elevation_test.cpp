// The drawing of the pile in its soil on the results page: positions and sizes of the layers, the
// pile and the head load, worked out by hand for a shaft 60 ft long in three layers to 80 ft.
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

TEST(Elevation, NothingToDrawForAnInputWithoutSectionsOrLayers) {
  EXPECT_EQ(elevation_html(InputSummary{}), "");
}

}  // namespace
}  // namespace korva::viewer
