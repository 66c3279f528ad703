// The sounds of own martial arts: sound n (1..120) plays the effect named
// ArtSoundKeys[n - 1]; the sound list of the light choice titles it with
// ArtSoundTitles[n - 1] (a world-text table, see const_texts.h).
#pragma once

#include <array>
#include <cstdint>

extern const std::array<const char*, 120> ArtSoundKeys;

// The key of sound n, or "" for a number outside 1..120.
const char* ArtSoundKey(int32_t n);
