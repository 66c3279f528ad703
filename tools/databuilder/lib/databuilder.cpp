/*
 * Builds the command list on the first call and returns that same list afterwards.
 */
#include "databuilder.h"

#include "commands.h"

namespace databuilder {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = AllCommands();
  return commands;
}

}  // namespace databuilder
