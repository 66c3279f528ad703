#include "commands.h"

#include "archive_commands.h"
#include "items.h"
#include "pictures.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddArchiveCommands(commands);
  commands.push_back(ItemTablesCommand());
  commands.push_back(PlainPicCommand());
  commands.push_back(PalettePicCommand());
  commands.push_back(JpegCommand());
  return commands;
}

}  // namespace databuilder
