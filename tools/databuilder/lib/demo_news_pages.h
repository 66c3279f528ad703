// The news window's pages for the demo: one labelled 800x600 page per topic
// ("n001_1".."n013_1", "n201" for topic 1, "n003_1".."n003_3" for topic 2),
// each also under its simplified-character name (+ "s"), in pic\newinfo.mrg.
#pragma once

#include <string>
#include <vector>

#include "mrg_writer.h"

namespace databuilder {

// The page names, in topic order.
std::vector<std::string> DemoNewsPageNames();
// Adds every page (both character forms) to the screens archive.
void AddDemoNewsPages(MrgWriter& screens, const std::string& fontFile);

}  // namespace databuilder
