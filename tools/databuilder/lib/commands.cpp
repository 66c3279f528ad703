#include "commands.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  return commands;
}

}  // namespace databuilder
