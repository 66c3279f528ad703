/*
 * Draws the own group's portraits side by side, the leader in slot 0 and the members after, and
 * names the one under the mouse. Render walks the group and hands each id to DrawSlot, which looks
 * up the character for the portrait and, in battle, the current fight for the life bar and token
 * mark. Render also stores the hovered name as the hint, which ShowHint later draws beside the
 * mouse.
 */
#include "windows/tev_grouppicform.h"

#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "res/gk_cachepicdb.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

TTev_GroupPicForm* TeamPanel = nullptr;

namespace {

constexpr uint8_t kTokenBattleKind = 14;
constexpr int32_t kTokenBattleNumber = 1739700;
constexpr int32_t kBattleSceneKind = 2;

const Tgk_Group* OwnTeam() { return GroupTable != nullptr ? GroupTable->OwnGroup : nullptr; }

const Tgk_Man* TeamMember(int32_t id) { return MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr; }

}  // namespace

TTev_GroupPicForm::TTev_GroupPicForm() {
  SetBounds(0, 0, 0, 0);
  SetShowHint(true);
}

int32_t TTev_GroupPicForm::LifeBarLength(int32_t characterId) {
  if (CurrentFight == nullptr) return 0;
  int32_t length = 0;
  for (const auto& p : CurrentFight->People) {
    if (p.InUse == 0 || p.CharId != characterId) continue;
    // A maximum of -1 (or below) would divide by zero or flip the sign.
    if (static_cast<int64_t>(p.MaxLife) + 1 <= 0) continue;
    // Widened to 64 bits so that life times 36 cannot overflow. The + 1 keeps a full bar below 36:
    // 100 of 100 gives 3600 / 101 = 35. There is no break, so the last matching entry decides.
    length = static_cast<int32_t>(static_cast<int64_t>(p.Life) * kBarMax / (static_cast<int64_t>(p.MaxLife) + 1));
  }
  return std::clamp(length, 0, kBarMax);
}

uint16_t TTev_GroupPicForm::LifeBarColour(int32_t length) {
  if (length >= 27) return 0x07E0;
  if (length >= 10) return 0xFFE0;
  return 0xF800;
}

bool TTev_GroupPicForm::HasCommandToken(int32_t characterId) {
  const TBX_Fight* f = CurrentFight;
  if (f == nullptr || f->BattleKind != kTokenBattleKind || f->BattleNumber != kTokenBattleNumber) return false;
  for (int i = 0; i < 4; ++i)
    if (f->MarkerLists[2][i].Id == characterId) return true;
  return false;
}

void TTev_GroupPicForm::PortraitOf(uint8_t profession, int32_t& sex, int32_t& piece) {
  // Codes 1 to 16 are pieces of sex 0, and 128 to 143 the same piece numbers of sex 1: 130 gives
  // sex 1, piece 3. Codes 0 and 127 end up outside 1 to 16.
  sex = profession <= 127 ? 0 : 1;
  piece = profession <= 127 ? profession : profession - 127;
}

void TTev_GroupPicForm::DrawSlot(Surface* target, int32_t slot, int32_t id, bool battle) {
  const int32_t x = kSlotPitch * slot + 2;
  const Tgk_Man* man = TeamMember(id);
  const uint8_t profession = man != nullptr ? man->GetProfession() : 0;
  // A member without a profession code gets no portrait (the leader always
  // asks for one); a piece outside the table draws nothing either.
  if (target != nullptr && (slot == 0 || profession != 0) && MenuPicCache != nullptr && WidgetPics != nullptr) {
    int32_t sex = 0, piece = 0;
    PortraitOf(profession, sex, piece);
    if (piece >= 1 && piece <= 16) {
      const int32_t pic = MenuPicCache->GetFramePicId(sex, 2, piece);
      if (pic >= 0) WidgetPics->DrawPic(pic, *target, x, 2, false);
    }
  }
  if (!battle || target == nullptr) return;
  const int32_t length = LifeBarLength(id);
  if (length > 0) target->FillRect(Rect{x, 40, x + length, 44}, LifeBarColour(length));
  if (HasCommandToken(id))
    DrawWidgetText(*target, {0, kSlotPitch * slot + 20, 21, 1, 0xF800, 0, 16, 2, "令", true});
}

void TTev_GroupPicForm::Render(Tgk_MenuHandler& h) {
  const Tgk_Group* team = OwnTeam();
  if (team == nullptr) return;
  const bool battle = GameScene != nullptr && GameScene->SceneKind == kBattleSceneKind;
  // Members beyond MaxMembers get neither a portrait nor a hover area.
  const size_t count = std::min(team->Members.size(), Tgk_Group::MaxMembers);
  DrawSlot(h.Target, 0, team->LeaderId, battle);
  for (size_t i = 0; i < count; ++i) DrawSlot(h.Target, static_cast<int32_t>(i) + 1, team->Members[i], battle);
  for (size_t j = 0; j <= count; ++j) {
    const int32_t left = kSlotPitch * static_cast<int32_t>(j) + 2;
    // Slot 1 reacts from x 40 to 75; the two pixels before each slot belong to none, so at most
    // one slot matches.
    if (h.MouseX < left || h.MouseX >= kSlotPitch * (static_cast<int32_t>(j) + 1) || h.MouseY < 2 || h.MouseY >= 38)
      continue;
    const int32_t id = j == 0 ? team->LeaderId : team->Members[j - 1];
    const Tgk_Man* man = TeamMember(id);
    h.SetHover(this);
    // A member without a character on the map gets an empty hint, so the previous name does not
    // linger.
    SetHint(man != nullptr ? man->GetName() : std::string());
    break;
  }
}

void TTev_GroupPicForm::ShowHint(Surface& target) {
  if (GameMenuHandler == nullptr) return;
  DrawWidgetText(target, {0, GameMenuHandler->MouseX + 10, GameMenuHandler->MouseY + 20, 0, 0xFFE0, 0, 160, 2, Hint, true});
}
