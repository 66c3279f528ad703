// Arbitrary bytes as the horse-and-fish message (type 172, sub-code first)
// on a roster with the own character and another one, each with a mount:
// names, riding, lists, stamina and the own horse record never read past
// the message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/horse_messages.h"
#include "platform/errors.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tgk_PlayerManager players;
  Tgk_ManManager roster;
  Tgk_Role role;
  PlayerRoster = &players;
  MapCharacters = &roster;
  OwnRole = &role;
  role.Id = 1;
  roster.AddMan(1);
  roster.AddMan(2);
  roster.GetById(2)->Mount(1);
  FrameNow = 1000;
  try {
    ApplyHorseMessage(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const RangeError&) {
  }
  OwnRole = nullptr;
  MapCharacters = nullptr;
  PlayerRoster = nullptr;
  return 0;
}
