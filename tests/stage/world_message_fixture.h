// A game stage with its world built (see SceneTest) and the payload
// builders of the world messages: other characters on the map by id and
// name, the settings, and the recent whisper partners.
#pragma once

#include <array>
#include <string>

#include "../world/scene_fixture.h"
#include "chars/gk_player.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_partymanager.h"
#include "stage/gk_gameset.h"
#include "support/bytes.h"
#include "windows/gk_talkerpop.h"

class WorldMessageTest : public SceneTest {
 protected:
  WorldMessageTest() {
    savedSettings = GameSettings;
    GameSettings = &settings;
    WhisperPartnersPop = &talkers;
    Own().SetName("hero");
    Own().PlaceAt(500, 500, 4);
  }
  ~WorldMessageTest() override {
    WhisperPartnersPop = nullptr;
    GameSettings = savedSettings;
  }

  static std::string W(uint16_t v) { return Tgk_MsgSender::WordToBytes(v); }
  static std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }

  // Another character on the map, standing at (x, y), with its player record.
  Tgk_Man& AddOther(int32_t id, const std::string& name, int32_t x = 400, int32_t y = 400) {
    Tgk_Man* m = MapCharacters->GetByIndex(MapCharacters->AddMan(id));
    m->SetName(name);
    m->PlaceAt(x, y, 4);
    m->SetMap(Own().MapNumber);
    return *m;
  }
  // A known player that is not on the map.
  Tgk_Player& AddPlayer(int32_t id, const std::string& name) {
    Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->AddPlayer(id));
    p->SetName(name);
    return *p;
  }
  // The 90-byte character record of the view: place, name, party, worn
  // items (categories 1, 3, 6) and speed byte 20.
  static std::string ListRecord(uint16_t x, uint16_t y, const std::string& name, uint16_t party = 0,
                                std::array<uint16_t, 3> worn = {}) {
    std::string r(Tgk_Man::AppearanceSize, '\0');
    r.replace(0, 2, W(x));
    r.replace(2, 2, W(y));
    r[4] = 4;
    r[5] = static_cast<char>(name.size());
    r.replace(6, name.size(), name);
    r.replace(43, 2, W(party));
    for (size_t i = 0; i < 3; ++i) r.replace(47 + 2 * i, 2, W(worn[i]));
    r.replace(53, 2, W(2000));
    r[89] = 20;
    return r;
  }
  // The 48-byte record of a character entering the view.
  static std::string ViewRecord(uint16_t x, uint16_t y, uint16_t cart = 0) {
    std::string r(Tgk_Man::AppearanceUpdateSize, '\0');
    r.replace(0, 2, W(x));
    r.replace(2, 2, W(y));
    r.replace(11, 2, W(2000));
    r.replace(18, 2, W(cart));
    r[47] = 20;
    return r;
  }
  Tgk_Man* Man(int32_t id) { return MapCharacters->GetById(id); }
  Tgk_Player* Player(int32_t id) { return PlayerRoster->GetByIndex(PlayerRoster->IndexOfId(id)); }
  // The newest chat line whole (before it was cut into rows), "" when the
  // log is empty.
  std::string LastRow() const { return log.RawLines.empty() ? std::string() : log.RawLines.back(); }
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  void Send(int type, const std::string& payload) { stage.DispatchMessage(type, payload); }

  Tgk_GameSet settings;
  Tgk_GameSet* savedSettings = nullptr;
  Tgk_TalkerPop talkers;
};
