// What identifies a character on the screen: its labels (badges, titles,
// faction, organisation, names), the speech bubble, the greeting and the
// face messages with their chat-log sentences.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/face_texts.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "stage/gk_gameset.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"

namespace {

// These are 16-bit colours with five bits of red, six of green and five of blue: 0xF800 fills the
// red bits, 0x07E0 the green ones, and cyan 0x07FF is green and blue together.
constexpr uint16_t kRed = 0xF800, kWhite = 0xFFFF, kCyan = 0x07FF, kYellow = 0xFFE0, kGreen = 0x07E0,
                   kTitle = 0xFE04;

// Stacks label lines downwards: X stays fixed while Line is the y of the next free line. It holds
// the surface by reference, so a pen must not outlive its target.
struct LabelPen {
  Surface& Target;
  int32_t X;
  int32_t Line;
  // Draws at the given y and leaves Line alone. A back of 0 also switches on the flag after
  // Target, so colour 0 cannot be passed with that flag off.
  void Text(int32_t y, const std::string& text, uint8_t style, uint16_t colour, uint16_t back = 0,
            int32_t width = 200, KeptTextHandle* kept = nullptr) const {
    if (GameFont == nullptr || text.empty()) return;
    GameFont->DrawText(X, y, style, colour, back, width, 15, text, Target, back == 0, kept);
  }
  // A line at the current place, then the next line.
  void Next(const std::string& text, uint8_t style, uint16_t colour) {
    Text(Line, text, style, colour);
    // The step is taken even when Text drew nothing, so an empty string would leave an 18 pixel
    // gap. That is why the faction and life-skill lines are tested for empty before they come
    // here.
    Line += 18;
  }
};

const char* const kSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                     "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char* const kLevelNames[10] = {"新手", "初学者", "见习生", "学徒", "好手",
                                     "高手", "专家", "名人", "大师", "宗师"};


// The faction-name table covers faction ids 10..41.
std::string TableFactionName(int32_t f) {
  // An id outside the table gives an empty string, which the callers read as "no faction line".
  if (f < 10 || f > 41) return std::string();
  return Tgk_ManManager::GetFactionName(f);
}

std::string RankTitle(const Tgk_Man& m, int32_t /*faction*/) {
  return FactionTable != nullptr ? FactionTable->GetDutyTitle(m.Id, m.GetFigure()) : std::string();
}

bool OwnIdWatchesBattles(int32_t id) {
  return (id >= 90 && id <= 400) || (id >= 4 && id <= 6) || id == 1020 || id == 1069;
}

bool VehicleView() { return CartLines != nullptr && CartLines->InsideView != 0; }
bool DeckView() { return SeaShips != nullptr && SeaShips->OnBoardMode != 0; }

// The badge places (1..9) the organisation holds.
int32_t HeldBadgePlaces(uint16_t org, int32_t last) {
  int32_t n = 0;
  // Without a table or an organisation the count is 0. BadgeSpots returns on that 0, and this is
  // what lets it use OrgTable afterwards without a null test.
  if (OrgTable == nullptr || org == 0) return 0;
  for (int32_t p = 1; p <= last; ++p)
    if (OrgTable->OwnsHq(static_cast<size_t>(p), org)) ++n;
  return n;
}

void DrawBadges(Surface& target, const std::vector<Tgk_Man::BadgeSpot>& spots) {
  if (MenuPicCache == nullptr || OrgTable == nullptr) return;
  for (const Tgk_Man::BadgeSpot& s : spots) {
    const int32_t id = OrgTable->Emblems[static_cast<size_t>(s.Place)];
    // A negative emblem id means the place has no picture; its spot then stays blank and the other
    // badges do not move up.
    if (id >= 0) MenuPicCache->DrawPic(id, target, s.X, s.Y, true);
  }
}

}  // namespace

// Packs skill and level into one value, ten levels to a skill, counted from 1; 0 means no title.
// For example 37 becomes 36, so skill 3 and level 6: 裁缝专家. The top value 110 gives skill 10 and
// level 9, the last entry of both tables.
std::string Tgk_Man::LifeSkillTitleText(uint8_t v) {
  if (v == 0 || v > 110) return std::string();
  return std::string(kSkillNames[(v - 1) / 10]) + kLevelNames[(v - 1) % 10];
}

// The tables are indexed by n, the number of badges still to be placed, so the layout depends on
// how many are held and not on which. On foot with places 2 and 5 held, n starts at 2: place 5
// takes offset 2 (-5, -78), then place 2 takes offset 1 (-28, -78), both from row -92.
std::vector<Tgk_Man::BadgeSpot> Tgk_Man::BadgeSpots(int32_t vx, int32_t vy, bool vehicle) const {
  std::vector<BadgeSpot> spots;
  const Tgk_Player* p = Player();
  const uint16_t org = p != nullptr ? p->OrgId : 0;
  // Place 9 is not counted in the vehicle layout, and the loop there does not visit it either.
  int32_t n = HeldBadgePlaces(org, vehicle ? 8 : 9);
  if (n == 0) return spots;
  if (vehicle) {
    static constexpr int32_t kRows[6] = {0, -74, -92, -92, -110, -110};
    static constexpr int32_t kDx[6] = {0, -18, -40, 4, -56, 20};
    static constexpr int32_t kDy[6] = {0, -78, -60, -60, -42, -42};
    // With a carriage id of 1 to 500, X and Y are used as screen coordinates as they stand;
    // otherwise the view origin is taken off. DrawVehicleLabel makes the same test, and the two
    // must agree or badges and text drift apart.
    const bool screen = CarriageId != 0 && CarriageId <= 500;
    const int32_t sx = screen ? X : X - vx, sy = screen ? Y : Y - vy;
    const int32_t by = sy + kRows[std::min(n, 5)];
    for (int32_t place = 8; place >= 1; --place) {
      if (!OrgTable->OwnsHq(static_cast<size_t>(place), org)) continue;
      // There are five spots here. With seven badges held, the two highest places are passed over
      // while n falls from 7 to 5, and the remaining five are drawn. The test also keeps n inside
      // the tables.
      if (n <= 5) spots.push_back({place, sx + kDx[n], by + kDy[n]});
      --n;
    }
    return spots;
  }
  static constexpr int32_t kRows[9] = {0, -74, -92, -92, -110, -110, -128, -128, -146};
  static constexpr int32_t kDx[9] = {0, -28, -5, 14, -50, 30, -71, 49, -90};
  static constexpr int32_t kDy[9] = {0, -78, -78, -60, -60, -42, -42, -24, -24};
  const bool deck = DeckView();
  const int32_t X0 = (deck ? DeckX : X) - vx, Y0 = (deck ? DeckY : Y) - vy;
  const int32_t by = Y0 + kRows[std::min(n, 8)];
  const auto add = [&](int32_t place) {
    // The offsets end at 8. With all nine places held, place 8 arrives with n at 9 and gets no
    // spot, and place 7 takes offset 8.
    if (n >= 1 && n <= 8) spots.push_back({place, X0 + kDx[n], by + kDy[n]});
  };
  for (int32_t place = 8; place >= 1; --place) {
    if (!OrgTable->OwnsHq(static_cast<size_t>(place), org)) continue;
    add(place);
    --n;
  }
  // Place 9 was counted in n but not visited by the loop, so n is 1 here and its badge takes
  // offset 1.
  if (OrgTable->OwnsHq(9, org)) add(9);
  return spots;
}

// A red name overrides the evil value. Both limits are exclusive: 350 and -350 are still yellow,
// 351 is white and -351 cyan.
uint16_t Tgk_Man::NameColour(int32_t redName, int32_t evil) {
  if (redName >= 1) return kRed;
  if (evil > 350) return kWhite;
  if (evil < -350) return kCyan;
  return kYellow;
}

// Unlike NameColour this has no neutral band: an evil value of 1 is already white here, and yellow
// is left for exactly 0.
uint16_t Tgk_Man::SpeakerColour(int32_t redName, int32_t evil) {
  if (redName > 0) return kRed;
  if (evil > 0) return kWhite;
  return evil == 0 ? kYellow : kCyan;
}

void Tgk_Man::DrawLabels(Surface& target, int32_t vx, int32_t vy) {
  // The state sits in the low six bits of StatusCode, so the higher bits must be masked off before
  // comparing: 0x4A still counts as 10.
  if (Hidden != 0 || (StatusCode & 0x3F) == 10) return;
  const bool deck = DeckView();
  const int32_t X0 = deck ? DeckX : X, Y0 = deck ? DeckY : Y;
  LabelPen pen{target, X0 - vx - 40, Y0 - vy - 118};
  const Tgk_Player* p = Player();
  const uint16_t org = p != nullptr ? p->OrgId : 0;
  DrawBadges(target, BadgeSpots(vx, vy, false));
  // 2. Game-master lines: only with the server-granted mode.
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  if (GameMasterMode != 0) {
    const bool display = GameSettings != nullptr && GameSettings->GmDisplay != 0;
    if (!display && own != nullptr && OwnIdWatchesBattles(own->Id) && BattleScreen != nullptr) {
      if ((StatusCode & 0x3F) == 2 && own != this) {
        // Labels are drawn again and again, so the request is tied to a change of the watched id;
        // drawing the character that is already watched sends nothing.
        if (BattleScreen->WatchedCharacter != Id) {
          BattleScreen->WatchedCharacter = Id;
          if (GameSender != nullptr) GameSender->SendGmInspect(2, Id);
        }
        if (BattleScreen->WatchedBattle != 0)
          pen.Text(pen.Line - 18, "第 " + std::to_string(BattleScreen->WatchedBattle) + " 驹初", 0, kYellow);
      } else if ((StatusCode & 0x3F) != 2) {
        BattleScreen->WatchedCharacter = 0;
      }
    }
    pen.Next(std::to_string(Id), 0, kYellow);
  }
  const Tgk_PlayerManager* players = PlayerRoster;
  const bool crowned = players != nullptr && players->IsCrownedId(Id);
  // 3..5. Titles.
  if (players != nullptr && players->SelfMadeChampionId != 0 && players->SelfMadeChampionId == Id)
    pen.Next("自创第一人", 1, crowned ? kCyan : kTitle);
  static const char* const kCrownTitles[3] = {"武林盟主", "武林霸主", "武林少主"};
  // A zero slot is empty and must not match a character whose Id is 0. The titles follow the order
  // of CrownedIds, and a character in several slots gets a line for each.
  for (size_t k = 0; players != nullptr && k < 3; ++k)
    if (players->CrownedIds[k] != 0 && players->CrownedIds[k] == Id) pen.Next(kCrownTitles[k], 1, kTitle);
  if (players != nullptr && players->WarGodId != 0 && players->WarGodId == Id) pen.Next("战神", 1, kTitle);
  // 6. The first organisation.
  const bool firstOrg = org != 0 && OrgTable != nullptr && OrgTable->TopOrgId == org;
  if (firstOrg) {
    const int32_t pic = MapCharacters != nullptr ? MapCharacters->InterfacePicId(8) : -1;
    if (pic >= 0 && MenuPicCache != nullptr) {
      MenuPicCache->DrawPic(pic, target, pen.X, pen.Line, true);
      pen.Line += 20;
    } else {
      pen.Next("天下第一帮", 1, kTitle);
    }
    pen.Next(Tgk_ManManager::GetOrgName(org), 1, kRed);
  }
  // 7. The head of the ranking.
  if (RankEntry.CharacterId != 0 && p != nullptr && RankEntry.CharacterId == p->Id) pen.Next("群雄之首", 1, kYellow);
  // 8. Faction.
  const int32_t f = p != nullptr ? p->FactionId : 0;
  // A non-zero faction can come only from p, so the branches below use p without a null test.
  if (f != 0) {
    std::string line;
    if (f > 99) {
      const bool cross = GameLink != nullptr && GameLink->OnSecondServer;
      if (cross) {
        // A server number outside 1 to 200 leaves the line empty, and the faction line is then
        // dropped.
        if (ServerNumber >= 1 && ServerNumber <= 200 && GameStage != nullptr)
          line = GameStage->ServerFactionName(ServerNumber, f) + " " + p->GetFactionTitle();
      } else {
        line = p->GetFactionName() + " " + p->GetFactionTitle();
      }
    } else {
      line = TableFactionName(f);
    }
    // Ids the table does not cover show no faction line.
    if (!line.empty()) pen.Next(line + RankTitle(*this, f), 0, kGreen);
  }
  // 9. Organisation.
  if (org != 0 && !firstOrg) pen.Next(Tgk_ManManager::GetOrgName(org), 1, kRed);
  // 10. Life-skill title.
  if (GameSettings != nullptr && GameSettings->LifeSkillTitles() != 0) {
    const std::string title = LifeSkillTitleText(LifeSkillTitle);
    if (!title.empty()) pen.Next(title, 0, kTitle);
  }
  // 11, 12. The names.
  const uint16_t colour = NameColour(RedNameValue, EvilValue);
  // The names are drawn with Text, which does not move the pen, so the second one adds the 18
  // pixels itself. Each has its own kept handle.
  pen.Text(pen.Line, GetSecondName(), 0, colour, 0, 200, &NameTexts[0]);
  uint16_t back = 0;
  // The first background flag wins when both are set; with neither, back stays 0.
  if (p != nullptr) back = p->NameBackground[0] != 0 ? 0xA815 : p->NameBackground[1] != 0 ? 0x001F : 0;
  pen.Text(pen.Line + 18, GetDisplayName(), 0, colour, back, 200, &NameTexts[1]);
}

// A shorter stack than DrawLabels: no champion, crown or ranking titles, and the plain name in
// place of the display name. Factions come from the table alone, so ids above 41 show no line.
void Tgk_Man::DrawVehicleLabel(Surface& target, int32_t vx, int32_t vy) {
  if ((StatusCode & 0x3F) == 10) return;
  const bool screen = CarriageId != 0 && CarriageId <= 500;
  const int32_t sx = screen ? X : X - vx, sy = screen ? Y : Y - vy;
  LabelPen pen{target, sx - 40, sy - 118};
  const Tgk_Player* p = Player();
  const uint16_t org = p != nullptr ? p->OrgId : 0;
  DrawBadges(target, BadgeSpots(vx, vy, true));
  if (GameMasterMode != 0) pen.Next(std::to_string(Id), 0, kYellow);
  const int32_t f = p != nullptr ? p->FactionId : 0;
  if (const std::string name = TableFactionName(f); !name.empty()) pen.Next(name + RankTitle(*this, f), 0, kGreen);
  if (org != 0) pen.Next(Tgk_ManManager::GetOrgName(org), 1, kRed);
  if (GameSettings != nullptr && GameSettings->LifeSkillTitles() != 0) {
    const std::string title = LifeSkillTitleText(LifeSkillTitle);
    if (!title.empty()) pen.Next(title, 0, kTitle);
  }
  const uint16_t colour = NameColour(RedNameValue, EvilValue);
  pen.Text(pen.Line, GetSecondName(), 0, colour);
  pen.Text(pen.Line + 18, GetName(), 0, colour);
}

void Tgk_Man::DrawBubble(Surface& target, int32_t vx, int32_t vy) {
  if ((StatusCode & 0x3F) == 10) return;
  const bool riding = OwnRole != nullptr && OwnRole->VehicleId != 0;
  // This depends on the player's own role, not on the character drawn. Returning here leaves a
  // pending GreetingTrigger set, so the greeting's time starts at the first later call that gets
  // past this point.
  if (riding && !VehicleView()) return;
  const uint32_t now = FrameNow;
  if (!BubbleText.empty() && BubbleShown != 0 && GameFont != nullptr) {
    int32_t x = X, y = Y;
    bool relative = true;
    if (riding) {
      // Vehicle ids 500 to 699 have the view origin taken off; for other vehicles X and Y are used
      // directly. So 512 / 100 is 5 and relative, while 312 / 100 is 3 and is not.
      const int32_t line = OwnRole->VehicleId / 100;
      relative = line == 5 || line == 6;
    } else if (OwnRole != nullptr && OwnRole->AboardShip != 0 && DeckView()) {
      x = DeckX;
      y = DeckY;
    }
    const int32_t bx = x + BubbleOffsetX - (relative ? vx : 0), by = y + BubbleOffsetY - (relative ? vy : 0);
    GameFont->DrawText(bx + 10, by + 8, 0, SpeakerColour(RedNameValue, EvilValue), 0, 128, 18, GetName(), target,
                       true, &BubbleTexts[0]);
    GameFont->DrawText(bx + 6, by + 26, 0, kWhite, 0, 168, 18, BubbleText, target, true, &BubbleTexts[1]);
  }
  // The trigger is used up once and turned into a start tick, so setting it again during a
  // greeting restarts the greeting from its first frame.
  if (GreetingTrigger != 0) {
    GreetingTrigger = 0;
    GreetingShown = 1;
    GreetingStartTick = now;
  }
  if (GreetingShown == 0) return;
  if (now - GreetingStartTick > 14999) {
    GreetingShown = 0;
    return;
  }
  if (MenuPicCache == nullptr) return;
  const int32_t id = MenuPicCache->IndexOfPic("ptface1");
  // Four frames of 200 ticks, 88 pixels wide and side by side in one picture. At 1300 ticks, 1300
  // / 200 is 6 and 6 % 4 is 2, so the source runs from x 176 to 264.
  const int32_t frame = static_cast<int32_t>(((now - GreetingStartTick) / 200) % 4);
  if (id >= 0)
    MenuPicCache->DrawPicRect(id, target, X - vx - 50, Y - vy - 200, Rect{frame * 88, 0, frame * 88 + 88, 88}, true);
}

void Tgk_Man::ShowFaceMessage(int32_t kind, int32_t otherId) {
  // Kinds outside the face table are refused: no picture, no sentence.
  if (kind < 0 || kind >= FaceKinds) return;
  // Pads the number to three digits, counting from 1: kind 8 gives fce009 and kind 9 gives fce010.
  FaceName = (kind < 9 ? "fce00" : "fce0") + std::to_string(kind + 1);
  FaceFrameCount = (kind <= 15 || kind == 22 || kind == 25) ? 4 : 5;
  FaceShown = 1;
  FaceStartTick = FrameNow;
  const FaceTexts& texts = GameFaceTexts();
  const auto c = [&](int col) -> const std::string& { return texts.Text(kind, col); };
  const std::string a = GetDisplayName();
  const Tgk_Man* other = MapCharacters != nullptr ? MapCharacters->GetById(otherId) : nullptr;
  const std::string b = other != nullptr ? other->GetDisplayName() : std::string();
  const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  std::string sentence;
  // The sentence depends on who acts and at whom. The player's own emotes use columns that need no
  // actor's name; for others the name leads. An otherId of 0 means no target, and a target not
  // found on the map leaves b empty.
  if (IsOwn()) {
    if (otherId == ownId)
      sentence = c(7);
    else if (otherId != 0)
      sentence = c(2) + b + c(3);
    else
      sentence = c(0);
  } else if (otherId == ownId) {
    // The target is the player reading the log, so column 6 needs no second name.
    sentence = a + c(6);
  } else if (otherId == 0) {
    sentence = a + c(1);
  } else if (otherId == Id) {
    sentence = a + c(8);
  } else {
    sentence = a + c(4) + b + c(5);
    if (kind == 4) sentence += b + "的肩膀都哭湿了。";
  }
  // The picture state is already set by now, so the face shows even when there is no log to write
  // to.
  if (MessageLog != nullptr) MessageLog->AddChatLine(sentence, 7);
}
