/*
 * Answers short questions about items, maps and weapon attributes from fixed id tables and from
 * the program's global objects. The functions keep no state of their own, and where a global they
 * need is missing they fall back to false, 0 or a default text. Both weapon attribute functions
 * check their record number, pick a table of the stage and share one formatter. Questions about
 * worn gear read the own role's slots at each call.
 */
#include "chars/role/role_predicates.h"

#include <algorithm>
#include <vector>

#include "chars/gk_role.h"
#include "chars/role/role_place_lists.h"
#include "res/practice_rules.h"
#include "features/pets/dov_petbankform.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "stage/gk_stagectrl.h"
#include "windows/vrn_kfmanager.h"

namespace {

// The first seven ranges of the special-range items; on the second server
// they shrink to their first id (and 15901..15906 drops out).
constexpr size_t kShrinkingRanges = 7;

// The attribute kind picks the letter with a gap: kinds 1..4 use indexes 0..3, kind 11 uses 4 and
// kinds 12..17 use 5..10.
const char* const kAttributeLetters[11] = {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};

// A pair holds the kind first and the value second. Kinds without a letter, such as 0 or 5..10,
// and lines other than 1 and 2 give the text for an unset attribute.
std::string DescribeAttribute(const Tgk_StageCtrl::WeaponAttributeRecord& r, int32_t line) {
  std::string text = "尚未设定武器属性";
  if (line < 1 || line > 2) return text;
  const uint8_t k = r.Pairs[static_cast<size_t>(line - 1)][0];
  const std::string v = std::to_string(r.Pairs[static_cast<size_t>(line - 1)][1]);
  if (k >= 1 && k <= 4) return std::string("属性:") + kAttributeLetters[k - 1] + " +" + v;
  // This kind also names an art. Without the art data the name is empty and the brackets stay.
  if (k == 11) {
    const std::string art = KFData != nullptr ? KFData->GetKFName(r.ArtId, 0) : std::string();
    return std::string("属性:") + kAttributeLetters[4] + " (" + art + ") +" + v;
  }
  if (k >= 12 && k <= 17) return std::string("属性:") + kAttributeLetters[k - 7] + " +" + v;
  return text;
}

}  // namespace

bool IsSpecialRangeItem(uint16_t itemId) {
  // On the second server a skipped range is no refusal: the later ranges and the item's special
  // kind can still accept the id.
  const bool second = GameLink != nullptr && GameLink->OnSecondServer;
  const auto& ranges = role_lists::kSpecialRangeItems;
  for (size_t i = 0; i < std::size(ranges); ++i) {
    const IdRange& r = ranges[i];
    if (second && i < kShrinkingRanges) {
      if (r.first == 15901) continue;
      if (itemId == r.first) return true;
      continue;
    }
    if (itemId >= r.first && itemId <= r.last) return true;
  }
  return ItemSpecialKind(itemId) == 2;
}

bool IsUniformGear(uint16_t itemId) {
  const auto listed = [](uint16_t id) {
    return std::ranges::find(role_lists::kUniformGear, id) != std::end(role_lists::kUniformGear);
  };
  if (itemId != 0) return listed(itemId);
  if (OwnRole == nullptr) return false;
  // Empty slots hold id 0, and passing them over keeps them from being looked up in the list.
  return std::ranges::any_of(OwnRole->WornSlots, [&](const WornItemSlot& w) { return w.ItemId != 0 && listed(w.ItemId); });
}

bool PetHasBackpack() { return PetBankWindow != nullptr && PetBankWindow->BagsHold(58205); }

// Index 2 is worn slot 3.
uint8_t WornItemRadius() { return OwnRole != nullptr && OwnRole->WornSlots[2].ItemId == 45307 ? 6 : 0; }

bool IsSpecialPracticeMap(int32_t map) { return map == 10718; }

bool IsPracticeMapArt(int32_t artId) {
  return InIdSpans(PracticeRuleTables().PracticeMapArts, artId);
}

// Each draw removes its number from the list, so none repeats. Mode 1 pads 7 to " 7" and leaves 12
// alone, which lets a reader cut the text every two characters while n stays below 100. An n of 0
// gives an empty text.
std::string RandomOrderString(uint8_t n, int32_t mode) {
  std::vector<std::string> left;
  for (int i = 1; i <= n; ++i) left.push_back(std::to_string(i));
  std::string out;
  while (!left.empty()) {
    const size_t at = RandomBelow(static_cast<uint32_t>(left.size()));
    std::string e = left[at];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    if (mode == 1 && e.size() < 2) e.insert(0, 2 - e.size(), ' ');
    out += e;
  }
  return mode == 0 || mode == 1 ? out : std::string();
}

// The record number indexes the table directly, without subtracting 1, while the line is shifted
// down by 1 in DescribeAttribute.
std::string DescribeWeaponAttribute(int32_t record, int32_t line) {
  if (GameStage == nullptr || record < 1 || record > 40) return "尚未设定武器属性";
  return DescribeAttribute(GameStage->WeaponAttributes[static_cast<size_t>(record)], line);
}

std::string DescribeOwnWeaponAttribute(int32_t record, int32_t line) {
  if (GameStage == nullptr || record < 1 || record > 4) return "尚未设定武器属性";
  return DescribeAttribute(GameStage->OwnWeaponAttributes[static_cast<size_t>(record)], line);
}

// Id 0 is kept away from the weapon lists, so a zero in a list cannot match an empty slot.
bool IsGlowEquipment(uint16_t itemId) {
  for (const auto& list : role_lists::kGlowWeaponLists)
    if (itemId != 0 && std::ranges::find(list, itemId) != std::end(list)) return true;
  return InIdRanges(role_lists::kGlowEquipment, itemId);
}
