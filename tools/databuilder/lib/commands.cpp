#include "commands.h"

#include "archive_commands.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddArchiveCommands(commands);
  return commands;
}

}  // namespace databuilder
