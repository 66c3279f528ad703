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

// Kind 2: practice puppets.
bool FillPuppets(TMir_Form& list, const std::string& data);
void OnPuppetRow(void* context, int32_t row);
// Kinds 6 and 7: the growth weapon's attributes and the arts paired with
// its burst attribute.
bool FillWeaponAttributes(TMir_Form& list, const std::string& data);
void AfterWeaponAttributes(TMir_Form& list);
bool FillBurstArts(TMir_Form& list, const std::string& data);
// Kind 8: the fast-walking item.
bool FillSpeedWalk(TMir_Form& list, const std::string& data);
void OnSpeedWalkRow(void* context, int32_t row);
// Kind 11: the pet merchant call.
bool FillPetServices(TMir_Form& list, const std::string& data);
void OnPetServiceRow(void* context, int32_t row);
// Kind 12: renaming.
bool FillRename(TMir_Form& list, const std::string& data);
void OnRenameRow(void* context, int32_t row);
// Kind 15: the second treasure list.
bool FillTreasure2(TMir_Form& list, const std::string& data);
void OnTreasure2Row(void* context, int32_t row);
// Kind 18: moving to another server.
bool FillServers(TMir_Form& list, const std::string& data);
void OnServerMoveRow(void* context, int32_t row);
// Kinds 23 and 24: the made-by-class weapon's burst arts and the attribute
// to forget.
bool FillBurstArts2(TMir_Form& list, const std::string& data);
bool FillForgetAttributes(TMir_Form& list, const std::string& data);
// Kinds 32..36: the guardian-god altars.
bool FillOfferings(TMir_Form& list, const std::string& data);
void OnOfferingRow(void* context, int32_t row);
bool FillFlowers(TMir_Form& list, const std::string& data);
void OnOfferFlowers(void* context, int32_t row);
bool FillInviteGuardians(TMir_Form& list, const std::string& data);
bool FillRecallGuardians(TMir_Form& list, const std::string& data);
bool FillDismissGuardians(TMir_Form& list, const std::string& data);
void OnInviteGuardianRow(void* context, int32_t row);
void OnRecallGuardianRow(void* context, int32_t row);
void OnDismissGuardianRow(void* context, int32_t row);
// Kind 45: the true-martial values.
bool FillTrueMartial(TMir_Form& list, const std::string& data);

// The fast-walking item's title: a light-foot art of the setting.
inline constexpr const char* kSpeedWalkTitle = "踏雪无痕";

}  // namespace choicekinds
