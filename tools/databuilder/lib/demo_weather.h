// The weather particle pictures of the demo: snow in pic\ItemNpc1.mrg; rain,
// leaves, flowers and maple leaves in pic\ItemNpc3.mrg, under the names the
// weather looks up (five sizes, their landing frames after the falling one);
// the battle fog beside them, and the flying arrows and trap strips in
// pic\ItemNpc5.mrg.
#pragma once

#include <filesystem>

#include "mrg_writer.h"

namespace databuilder {

void AddDemoSnowPictures(MrgWriter& archive);
void AddDemoFallingPictures(MrgWriter& archive);
void AddDemoFogPictures(MrgWriter& archive);
void AddDemoArrowAndTrapPictures(MrgWriter& archive);
void WriteDemoWeather(const std::filesystem::path& dir);

}  // namespace databuilder
