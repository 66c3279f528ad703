// The event messages (type 50) of the slot machines, the chest ranking and
// the poke grid:
// - 95 answers an item-mall purchase (notices for 1..8);
// - 99 answers a points purchase (notices for 1..4);
// - 96 opens the chosen-prize lamp machine (1) or refuses (2..4); 97 its
//   spin result (an item id; 0 "点数不足"); 98 the double-or-nothing verdict;
// - 101..104 start, update, answer and close the poke grid;
// - 112 lays out the online lamp machine's 22 prizes (at most 22 records;
//   more are dropped) and opens it; 113 its spin result;
// - 115 lays out the chest machine's 18 prizes (at most 18) and opens it;
//   116 its result (with the lucky box shown and named as the display item
//   its count draws); 119 the raise answer; 120 the chest ranking (at most 20 records).
// A payload too short for its fields raises RangeError and changes nothing
// of what it would have set.
#pragma once

#include <cstdint>
#include <string>

// True when the sub-code (payload[0]) is one of the above and was handled.
bool DispatchSlotMachineMessage(const std::string& payload);

// The lucky box's display item for a result count: one of the items of the
// count's row in the slot machine tables, drawn at random; a count without
// a row keeps the item.
uint16_t LuckyBoxItem(uint8_t count, uint16_t item);

// Closes every slot machine, chooser, ranking and poke grid at once (the
// stage's teardown).
void FreeSlotMachineWindows();
// The poke grid leaves (the own character was removed, the link broke).
void LeavePokeGrid();
