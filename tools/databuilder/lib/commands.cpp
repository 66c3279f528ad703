#include "commands.h"

#include "archive_commands.h"
#include "sound_commands.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddArchiveCommands(commands);
  AddSoundCommands(commands);
  return commands;
}

}  // namespace databuilder
