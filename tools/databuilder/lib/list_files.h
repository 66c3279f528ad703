// The per-character refused-listener and friend list files and their old
// text forms, written by the tool for tests and the demo:
// - "qz<id 10 digits>.stp": u16 count, then 21-byte records (id int32, name
//   length, 16 name bytes);
// - "qz<id 11 digits>.frd": u16 count, then 45-byte records (mark length,
//   2 mark bytes, name length, 16 name bytes, id int32, 21 zero bytes);
// - the old text forms "qz<id 10>.txt" ("id*name" lines) and
//   "qz<id 11>.txt" (one name a line).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"

namespace databuilder {

struct RefusedRecord {
  int32_t id = 0;
  std::string name;  // GBK; cut to 16 bytes
};
struct FriendRecord {
  std::string mark = "__";  // cut to 2 bytes
  std::string name;         // GBK; cut to 16 bytes
  int32_t id = 0;
};

std::string RefusedListBytes(const std::vector<RefusedRecord>& records);
std::string FriendListBytes(const std::vector<FriendRecord>& records);
std::string OldRefusedListText(const std::vector<RefusedRecord>& records);
std::string OldFriendListText(const std::vector<FriendRecord>& records);

// The file names of a character.
std::string RefusedListName(int32_t characterId);
std::string FriendListName(int32_t characterId);
std::string OldRefusedListName(int32_t characterId);
std::string OldFriendListName(int32_t characterId);

// "lists OUTDIR CHARID KIND ENTRY..." with KIND stp, frd, stp-text or
// frd-text; refused entries are "id*name", friends "name" or "name*id"
// (the mark "__"; a leading "+" marks the friend for the friends chat).
Command ListFilesCommand();

}  // namespace databuilder
