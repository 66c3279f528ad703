// Arbitrary bytes into the readers of character data from the server: the
// character record, the 90- and 48-byte appearance records, the player entry,
// the faction titles, and the item links and names of chat texts. The first
// byte picks the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/man_utils.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Tgk_PlayerManager players;
  Tgk_ManManager roster;
  PlayerRoster = &players;
  MapCharacters = &roster;
  roster.AddMan(1);
  Tgk_Man& m = *roster.GetByIndex(roster.AddMan(2));
  try {
    switch (data[0] % 8) {
      case 0:
        m.LoadFromRecord(text);
        break;
      case 1:
        while (!text.empty()) m.LoadAppearance(text);
        break;
      case 2:
        while (!text.empty()) m.LoadAppearanceUpdate(text);
        break;
      case 3:
        while (!text.empty()) players.ReadInfoAt(players.IndexOfId(2), text);
        break;
      case 4:
        players.SetFactionTitles(text);
        break;
      case 5:
        (void)ExpandItemLinks(text, (data[0] & 0x80) != 0);
        break;
      case 6:
        (void)Tgk_ManManager::CleanName(text);
        players.GetByIndex(players.IndexOfId(2))->Name = text;
        (void)m.GetDisplayName();
        (void)players.GetByIndex(players.IndexOfId(2))->GetShownName();
        break;
    }
    (void)m.GetDisplayName();
    m.Step();
  } catch (const GameError&) {
    // A malformed record is refused; the next message is handled.
  }
  MapCharacters = nullptr;
  PlayerRoster = nullptr;
  return 0;
}
