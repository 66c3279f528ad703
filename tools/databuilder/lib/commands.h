// Registration of the tool's commands: each format's writer module adds its
// commands to the list in commands.cpp.
#pragma once

#include <vector>

#include "databuilder.h"

namespace databuilder {

std::vector<Command> AllCommands();

}  // namespace databuilder
