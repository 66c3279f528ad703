// The slot machines' tables (dat\SlotMachine.dat) with the rows the game
// gives: the nine three-reel kinds and kind 4's bonus machine, the kind-5
// map, the points machine's picture aliases, the prize chooser's groups
// A, B, C and the lucky box's display items; and "databuilder slotmachine".
#pragma once

#include <filesystem>

#include "commands.h"
#include "res/slot_machine_table.h"

namespace databuilder {

SlotMachineTables StandardSlotMachineTables();
void WriteSlotMachineFile(const std::filesystem::path& dir);
// "slotmachine OUTDIR".
Command SlotMachineCommand();

}  // namespace databuilder
