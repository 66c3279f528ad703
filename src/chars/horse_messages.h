// The horse sub-codes of the server's horse-and-fish message (type 172):
// names, riding, mounting and dismounting of the characters on the map,
// the own horse's stamina and record, and the stable notices. The stage's
// handler of the message passes the payload here whole, sub-code first.
#pragma once

#include <string>

// Applies one horse message; false for a sub-code that is not a horse one
// (the fish and value sub-codes belong to other features). A payload that
// ends inside a record raises RangeError after the whole records before it
// took effect; characters not on the map are skipped.
bool ApplyHorseMessage(const std::string& payload);
