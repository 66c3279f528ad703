// The tables of the item and work choices: the prospecting tools' first
// resources, the bookbinding lists and the item ranges the removal list
// offers. The rows the game gives are the content; the book lists go on
// after their three given ids with placeholders of our own (the next ids in
// order).
#pragma once

#include <filesystem>

#include "databuilder.h"
#include "res/choice_tables.h"

namespace databuilder {

ItemChoiceTables DefaultItemChoiceTables();
// dat\ProspectBase.dat, dat\BookTable.dat and dat\Removable.dat under dir.
void WriteChoiceTableFiles(const std::filesystem::path& dir);
// "choicetables OUTDIR".
Command ChoiceTablesCommand();

}  // namespace databuilder
