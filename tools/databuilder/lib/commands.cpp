#include "commands.h"

#include "items.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  commands.push_back(ItemTablesCommand());
  return commands;
}

}  // namespace databuilder
