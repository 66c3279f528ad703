// Arbitrary bytes into the sky lantern message's body (after its sub-code)
// and the followers' text file: a lantern is placed and aged through its
// whole life, or the texts are read, without reading past the input.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "chars/follower_texts.h"
#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/vy_airlightmanager.h"
#include "platform/errors.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 1) {
    FollowerTexts texts;
    try {
      texts.LoadFromBytes(std::vector<uint8_t>(data + 1, data + size));
    } catch (const ReadError&) {
    }
    return 0;
  }
  Tgk_PlayerManager players;
  Tgk_ManManager roster;
  PlayerRoster = &players;
  MapCharacters = &roster;
  roster.AddMan(1);
  roster.AddMan(2);
  Tvy_AirLightManager lanterns;
  FrameNow = 1000;
  lanterns.ReadLanternMessage(body);
  lanterns.ReadLanternMessage(body);
  for (int i = 0; i < 400; ++i) {
    FrameNow += 200;
    lanterns.UpdateAll(0, 0);
  }
  MapCharacters = nullptr;
  PlayerRoster = nullptr;
  return 0;
}
