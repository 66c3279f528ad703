// Simplified <-> traditional character forms over GBK text, character by character.
//
// This stands in for the platform's LCMapStringA with LCMAP_SIMPLIFIED_CHINESE or
// LCMAP_TRADITIONAL_CHINESE on code page 936 text: each GBK character is replaced
// by its other form where the one-to-one map has one (both forms are GBK
// characters), everything else is copied, and the length never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One map entry: a GBK code and the GBK code of its other form.
struct CharFormPair {
  uint16_t from;
  uint16_t to;
};

// Generated tables, each sorted by `from`.
extern const CharFormPair kSimplifiedToTraditional[];
extern const std::size_t kSimplifiedToTraditionalCount;
extern const CharFormPair kTraditionalToSimplified[];
extern const std::size_t kTraditionalToSimplifiedCount;

enum class ChineseForm { Simplified, Traditional };

// The other form of one GBK code, or the code itself when the map has none.
uint16_t MapChineseChar(uint16_t gbkCode, ChineseForm form);

// Maps a GBK text to the given form. A double-byte character is a lead byte
// 0x81..0xFE and a trail byte 0x40..0xFE other than 0x7F; all other bytes,
// a lone lead byte at the end included, are copied.
std::string MapChineseForm(std::string_view gbk, ChineseForm form);
