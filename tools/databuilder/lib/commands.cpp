#include "commands.h"

#include "archive_commands.h"
#include "items.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddArchiveCommands(commands);
  commands.push_back(ItemTablesCommand());
  return commands;
}

}  // namespace databuilder
