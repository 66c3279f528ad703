#include "features/pets/vy_petforms.h"

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"

std::unique_ptr<Tvy_PetListForm> PetListWindow;
std::unique_ptr<Tvy_PetTradeForm> PetTradeWindow;
std::unique_ptr<TB_DevilForm> PetImpWindow;

namespace {

bool IsTradePetKind(uint16_t id) { return id >= 52001 && id <= 52019; }

// At most n bytes of a GBK text, never ending inside a double-byte
// character.
std::string CutPetFormText(const std::string& text, size_t n) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t step = static_cast<uint8_t>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
    if (at + step > n) break;
    at += step;
  }
  return text.substr(0, at);
}

}  // namespace

void Tvy_PetListForm::Show() {
  Names.clear();
  if (OwnRole != nullptr)
    for (const auto& p : OwnRole->Pets)
      if (p.Used != 0) Names.push_back(p.Name);
  Visible = 1;
  Modal = 1;
}

void Tvy_PetTradeForm::Open(uint8_t side) {
  PetOffers.clear();
  ItemOffers.clear();
  Money = 0;
  PartnerConfirmed = 0;
  InProgress = 1;
  Editable = 1;
  Side = side;
  Visible = 1;
  Modal = 1;
}

void Tvy_PetTradeForm::SetPetInfo(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue,
                                  uint8_t learning, uint8_t strength, uint8_t stamina, uint8_t speed,
                                  uint8_t condition, uint8_t sick, uint8_t growthPoints, const std::string& seller,
                                  const std::string& buyer) {
  PetKind = kind;
  Tameness = tameness;
  Growth = growth;
  Satiety = satiety;
  Fatigue = fatigue;
  Learning = learning;
  Strength = strength;
  Stamina = stamina;
  Speed = speed;
  Condition = condition;
  SickFlag = sick;
  GrowthPoints = growthPoints;
  SellerName = seller;
  BuyerName = buyer;
  if (condition <= 24)
    Mood = 3;
  else if (condition <= 49)
    Mood = 4;
  else if (condition <= 75)
    Mood = 0;
  else if (condition <= 100)
    Mood = 2;
}

void Tvy_PetTradeForm::OfferFollowingPet() {
  if (OwnRole == nullptr || GameSender == nullptr) return;
  const int32_t kind = OwnRole->GetPetKind();
  if (kind <= 0) return;
  uint16_t index = 0;
  const uint8_t full = GetItemRecord(static_cast<uint16_t>(kind), index).FullValue();
  std::string data;
  data += static_cast<char>(kind & 0xFF);
  data += static_cast<char>((kind >> 8) & 0xFF);
  data += std::string(2, '\0');
  data += static_cast<char>(full);
  data += '\x01';
  GameSender->SendPetTrade(1, data);
}

void Tvy_PetTradeForm::AddEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  std::vector<PetTradeEntry>& list = IsTradePetKind(itemId) ? PetOffers : ItemOffers;
  if (list.size() >= MaxEntries) return;
  list.push_back({itemId, secondKey, extra});
  if (Side == 2 && !IsTradePetKind(itemId) && OwnRole != nullptr) OwnRole->RemoveItem(itemId, secondKey, 0, extra);
}

void Tvy_PetTradeForm::RemoveEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  for (auto it = ItemOffers.begin(); it != ItemOffers.end(); ++it) {
    if (it->ItemId != itemId || it->SecondKey != secondKey || it->Extra != extra) continue;
    ItemOffers.erase(it);
    if (Side == 2 && OwnRole != nullptr) OwnRole->AddItem(itemId, secondKey, extra, 0);
    return;
  }
}

void Tvy_PetTradeForm::Complete() {
  if (OwnRole != nullptr) {
    if (Side == 1) {
      OwnRole->Money += static_cast<uint32_t>(Money > 0 ? Money : 0);
      for (const PetTradeEntry& e : ItemOffers) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
    } else if (Side == 2) {
      const uint32_t m = static_cast<uint32_t>(Money > 0 ? Money : 0);
      OwnRole->Money = OwnRole->Money > m ? OwnRole->Money - m : 0;
      for (const PetTradeEntry& e : PetOffers) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
    }
  }
  InProgress = 1;
}

void Tvy_PetTradeForm::Cancel() {
  if (Side == 2 && OwnRole != nullptr)
    for (const PetTradeEntry& e : ItemOffers) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
  if (Side == 2) ItemOffers.clear();
  InProgress = 0;
}

void Tvy_PetTradeForm::Close() {
  Modal = 0;
  Visible = 0;
}

TB_DevilForm& TB_DevilForm::OpenForm() {
  if (!PetImpWindow) PetImpWindow = std::make_unique<TB_DevilForm>();
  PetImpWindow->Visible = 1;
  return *PetImpWindow;
}

void TB_DevilForm::SetHp(int32_t hp) {
  Hp = hp;
  if (hp == 0) Visible = 0;
}

void TB_DevilForm::SetHunger(uint8_t hunger) {
  Hunger = hunger;
  if (hunger >= 1 && hunger <= 6) {
    // The imp complains in its own name; the mark between is kept byte for
    // byte as the game shows it.
    if (MessageLog != nullptr) MessageLog->ShowNotice(Name + "\xBB\xA1" "_" "我饿扁了，快给我东西吃", 0);
    return;
  }
  if (hunger != 0) return;
  if (MessageLog != nullptr) MessageLog->ShowNotice("饥饿度已达零，小鬼死亡", 0);
  if (GameSender != nullptr) GameSender->SendImpRelease(41);
  Visible = 0;
}

void TB_DevilForm::SetName(const std::string& name) {
  Name = CutPetFormText(name, 10);
  if (NameAsked != 0) {
    NameAsked = 0;
    if (MessageLog != nullptr) MessageLog->ShowNotice("设定小鬼名字成功", 0);
  }
}
