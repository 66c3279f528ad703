// What the tables of choice kinds share between their files: the
// small helpers of choice_kinds.cpp and the fillers and row handlers of the
// kinds built in choice_kinds_more.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TMir_Form;

namespace choicekinds {

std::string ItemName(uint16_t id);
std::string Pad(const std::string& s, size_t width);
std::string Msg(std::initializer_list<int> bytes);
std::string Word(int32_t v);
uint8_t ByteAt(const std::string& s, size_t at);
uint16_t WordAt(const std::string& s, size_t at);
int32_t Decimal(const std::string& text, int32_t fallback);
void Queue(const std::string& message);
void Ask(const std::string& question, std::function<void()> onOk);
TMir_Form* ListOf(void* context);
void UseInventoryItem(int32_t index);
std::string RowName(const TMir_Form* list, int32_t row);
int32_t RowValue(const std::vector<int32_t>& values, int32_t row);

// Kinds 3, 4 and 26: a prize, a bonus item after a prize, and a bonus item
// on its own; each confirmed under the tag row + 30 before 49/50 and 49/52.
void OnPrizeChosen(void* context, int32_t row);
void OnPrizeConfirmed(void* list, bool ok, int32_t tag);
void OnBonusPrizeChosen(void* context, int32_t row);
void OnBonusPrizeConfirmed(void* list, bool ok, int32_t tag);
void OnSpecialPrizeChosen(void* context, int32_t row);
void OnSpecialPrizeConfirmed(void* list, bool ok, int32_t tag);
// Kind 1: the treasure uses, confirmed under the tag row + 10.
void OnTreasureUseChosen(void* context, int32_t row);
void OnTreasureUseConfirmed(void* context, bool ok, int32_t tag);
// Kind 2: practice puppets, confirmed under the tag row + 11.
bool FillPuppets(TMir_Form& list, const std::string& data);
void OnPuppetChosen(void* context, int32_t row);
void OnPuppetConfirmed(void* context, bool ok, int32_t tag);
// Kinds 6 and 7: the growth weapon's attributes and the arts paired with
// its burst attribute.
bool FillWeaponAttributes(TMir_Form& list, const std::string& data);
void AfterWeaponAttributes(TMir_Form& list);
bool FillBurstArts(TMir_Form& list, const std::string& data);
// Kind 8: the movement art's menu.
bool FillSpeedWalk(TMir_Form& list, const std::string& data);
void OnMovementArtChosen(void* context, int32_t row);
// Kind 9: remembering a place (confirmed under the tag row) and travelling
// to a memory point.
void OnRememberPointChosen(void* context, int32_t row);
void OnRememberPointConfirmed(void* context, bool ok, int32_t tag);
void OnTravelPointChosen(void* context, int32_t row);
// Kind 11: the pet merchant call, confirmed under the tag row + 30.
bool FillPetServices(TMir_Form& list, const std::string& data);
void OnPetCallChosen(void* context, int32_t row);
void OnPetCallConfirmed(void* context, bool ok, int32_t tag);
// Kind 12: renaming.
bool FillRename(TMir_Form& list, const std::string& data);
void OnRenameChosen(void* context, int32_t row);
// Kind 14: expelling a member, confirmed under the tag row.
void OnExpelMemberChosen(void* context, int32_t row);
void OnExpelMemberConfirmed(void* context, bool ok, int32_t tag);
// Kind 15: the third turn and its rewards, confirmed under the tag row.
bool FillTreasure2(TMir_Form& list, const std::string& data);
void OnTurnRewardChosen(void* context, int32_t row);
void OnTurnRewardConfirmed(void* context, bool ok, int32_t tag);
// Kinds 16 and 17: the poke game's first prize and the islands, confirmed
// under the tag row + 10.
void OnPokePrizeChosen(void* context, int32_t row);
void OnPokePrizeConfirmed(void* context, bool ok, int32_t tag);
void OnIslandChosen(void* context, int32_t row);
void OnIslandConfirmed(void* context, bool ok, int32_t tag);
// Kind 18: moving to another server. RowValues holds each row's entry of
// EntryPairs; the question's tag is row + 16.
void ReadServerList(TMir_Form& list);
bool FillServers(TMir_Form& list, const std::string& data);
void OnMigrationServerChosen(void* context, int32_t row);
void OnMigrationServerConfirmed(void* context, bool ok, int32_t tag);
// Kinds 23 and 24: the made-by-class weapon's burst arts and the attribute
// to forget.
bool FillBurstArts2(TMir_Form& list, const std::string& data);
bool FillForgetAttributes(TMir_Form& list, const std::string& data);
// Kinds 32..36: the guardian-god altars.
bool FillOfferings(TMir_Form& list, const std::string& data);
void OnOfferingChosen(void* context, int32_t row);
bool FillFlowers(TMir_Form& list, const std::string& data);
void OnFlowerOfferChosen(void* context, int32_t row);
bool FillEntrustGods(TMir_Form& list, const std::string& data);
bool FillRecallGods(TMir_Form& list, const std::string& data);
bool FillDismissGods(TMir_Form& list, const std::string& data);
void OnEntrustGodChosen(void* context, int32_t row);
void OnEntrustGodConfirmed(void* list, bool ok, int32_t tag);
void OnRecallGodChosen(void* context, int32_t row);
void OnRecallGodConfirmed(void* list, bool ok, int32_t tag);
void OnDismissGodChosen(void* context, int32_t row);
void OnDismissGodConfirmed(void* list, bool ok, int32_t tag);
// The piety and level items' god lists: 49/172 with the item and the slot;
// a god at level 10 is refused.
void OnGodPietyChosen(void* context, int32_t row);
void OnGodLevelChosen(void* context, int32_t row);
// Kind 45: the true-martial values.
bool FillTrueMartial(TMir_Form& list, const std::string& data);

// The fast-walking item's title: a light-foot art of the setting.
inline constexpr const char* kSpeedWalkTitle = "踏雪无痕";

}  // namespace choicekinds
