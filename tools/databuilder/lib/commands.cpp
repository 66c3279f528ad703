#include "commands.h"

#include "archive_commands.h"
#include "items.h"
#include "tables.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddArchiveCommands(commands);
  commands.push_back(ItemTablesCommand());
  commands.push_back({"tables", "tables OUTDIR  (empty effect, daily-login, map-move, forbidden-word and world-text files, and the known race-course points)", TablesCommand});
  return commands;
}

}  // namespace databuilder
