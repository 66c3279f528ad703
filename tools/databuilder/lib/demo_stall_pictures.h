// The portable stalls' pictures on the map: the ten stall carpets by style
// ("Vendor01".."Vendor10", in the stall name colour of each style) and the
// stall sign that stands over the stall holder ("Vendor22", its word in the
// game's font) in pic\ItemNpc2.mrg, and the two call-out bubbles
// ("vendor03" opening to the left, "vendor04" to the right) among the
// interface pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

// Adds the carpets and the sign to dir's pic\ItemNpc2.mrg (after the
// writers of that archive, whose entries stay).
void WriteDemoStallPictures(const std::filesystem::path& dir, const std::string& fontFile);
// The call-out bubbles.
void AddStallBubblePictures(std::vector<NamedPicture>& pictures);

}  // namespace databuilder
