// The notices the server names only by an index (message 93 cases 5 and 7):
// 313 texts, keys 0..312, built into the client. Keys 0, 15, 101 and 312
// carry no text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kNoticeTextCount = 313;

// The text of the key; empty for an empty entry and for a key above 312.
std::string NoticeText(uint16_t index);
