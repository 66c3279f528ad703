// The command for sounds:
//   wav OUT.wav MS [HZ [RATE [CHANNELS]]]   a 16-bit PCM square tone
//   sounds OUTDIR                           the seven sound archives of a data folder
#pragma once

#include <filesystem>
#include <vector>

#include "databuilder.h"

namespace databuilder {

void AddSoundCommands(std::vector<Command>& commands);

// Writes the seven sound archives under dataDir ("Sound/Sounds.mrg" ...
// "pic/Laba.mrg"): short tones for the effect names the game plays by name
// ("Ammu01", "Ammu02", "Ammu09", "lighten"); the other archives are empty.
void WriteSoundArchives(const std::filesystem::path& dataDir);

}  // namespace databuilder
