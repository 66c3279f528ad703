#include "commands.h"

#include "archive_commands.h"
#include "glyph_writer.h"
#include "items.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddArchiveCommands(commands);
  commands.push_back(ItemTablesCommand());
  commands.push_back(GlyphsCommand());
  return commands;
}

}  // namespace databuilder
