// The page of `korva serve` and its script and style sheet, built into the program from the files
// of server/page/ (see embed_page.cmake), so that the page loads nothing from elsewhere.
#pragma once

#include <optional>
#include <string_view>

namespace korva::server {

// The text of the page file `name` ("index.html", "app.js", "app.css"); none for another name.
std::optional<std::string_view> page_asset(std::string_view name);

}  // namespace korva::server
