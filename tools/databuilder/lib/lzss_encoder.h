// Packs bytes into LZSS blocks that LzssDecode unpacks: the same 4096-byte
// window of spaces written from 4078, matches of 3 to 18 bytes found by hash
// chains (they may reach into the initial spaces and overlap their own
// output), literals otherwise.
#pragma once

#include <cstdint>
#include <vector>

namespace databuilder {

// The packed block. withHeader puts LzssMagic and the size in front; an empty
// input gives an empty block either way, since a header with size 0 would be
// read as packed data. A headerless block never starts with bytes that read
// as a header.
std::vector<uint8_t> LzssEncode(const std::vector<uint8_t>& input, bool withHeader);

}  // namespace databuilder
