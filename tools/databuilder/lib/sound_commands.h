// The command for sounds:
//   wav OUT.wav MS [HZ [RATE [CHANNELS]]]   a 16-bit PCM square tone
#pragma once

#include <vector>

#include "databuilder.h"

namespace databuilder {

void AddSoundCommands(std::vector<Command>& commands);

}  // namespace databuilder
