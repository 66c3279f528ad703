// The pet windows the pet answers open and fill: the boarded-pet list, the
// pet trade between two players and the pet imp's status. The trade and the
// imp are least forms: what they keep and the operations the answers call;
// their drawing grows in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/pets/vy_petwindow.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

// The boarded-pet list: the role's pet records one at a time, with the
// values as they will be on retrieval, the boarding date and the fee, and
// the request to take the shown pet back (151/11). Created hidden by the
// first pet list that asks for it (183/12), kept in BoardedPetWindow.
class Tvy_PetListForm : public Tgk_Form {
 public:
  // At (100, 60), 599 x 422, background "alf001", hidden.
  Tvy_PetListForm();

  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* RetrieveButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* PreviousButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  // 1..5, and how many records are in use.
  uint8_t Shown = 1;
  uint8_t InUse = 0;
  PetFigureView Figure;
  int32_t Fee = 0;

  // Reset, focused, modal.
  void Open();
  // Record 1 shown, its sprite, the records in use counted.
  void Reset();
  void ShowPrevious();
  void ShowNext();
  // Sends the claim when the fee is covered (a fee of 0 or a future boarding
  // time included: the server decides), else "银两不足,无法领取Q宝"; closes.
  void Retrieve();
  void Close();
  // The shown record's values as they will be on retrieval.
  uint8_t ShownTameness() const;
  uint8_t ShownMood() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The game days a pet boarded at game-clock counter t has been away by the
// counter now; -1 when t lies in the future.
int32_t BoardedDays(int32_t t, uint32_t now);
// The game clock counter now (0 without a scene).
uint32_t GameClockNow();
// By the days boarded until now: the fee (days x 10; 0 for a boarding time
// in the future, where the server decides), the tameness gained (at most
// 50) and the mood value gained (at most 65).
int32_t BoardingFee(int32_t t);
int32_t TamenessGain(int32_t t);
int32_t MoodGain(int32_t t);

// One offered entry of the pet trade.
struct PetTradeEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

// The pet trade: the seller (side 1) gives the following pet, the buyer
// (side 2) pays money and items.
class Tvy_PetTradeForm {
 public:
  static constexpr size_t MaxEntries = 350;
  uint8_t Visible = 0;
  uint8_t Modal = 0;
  uint8_t Side = 0;
  // The partners of the running trade (the offer names them).
  int32_t SellerId = 0, BuyerId = 0;
  // Set when the window opens or the trade completes; cleared by a cancel
  // or by the pet-transfer result that reports the trade.
  uint8_t InProgress = 0;
  // The own side may still change its offer.
  uint8_t Editable = 0;
  uint8_t PartnerConfirmed = 0;
  std::vector<PetTradeEntry> PetOffers;
  std::vector<PetTradeEntry> ItemOffers;
  int32_t Money = 0;
  // The pet shown: kind and values (PetRecordLayout order), the mood from
  // the condition, and the partners' names.
  int32_t PetKind = 0;
  uint8_t Tameness = 0, Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0;
  uint8_t Condition = 0, SickFlag = 0, GrowthPoints = 0, Mood = 0;
  int32_t Growth = 0;
  std::string SellerName, BuyerName;

  // Resets the offers, money and flags, sets the side, the in-progress and
  // editable flags; focused and modal.
  void Open(uint8_t side);
  void SetPetInfo(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue, uint8_t learning,
                  uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t condition, uint8_t sick,
                  uint8_t growthPoints, const std::string& seller, const std::string& buyer);
  // Offers the own following pet (151/23 action 1); nothing without one.
  void OfferFollowingPet();
  // A pet kind (52001..52019) joins the pet offers, any other item the item
  // offers; on the buyer side an offered item leaves the own inventory.
  void AddEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Removes the first matching item offer; on the buyer side it returns to
  // the own inventory.
  void RemoveEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void SetMoney(int32_t money) { Money = money; }
  // The seller gains the money and the offered items, the buyer loses the
  // money and gains the offered pets; the in-progress flag is set.
  void Complete();
  // The buyer's offered items return; the in-progress flag is cleared.
  void Cancel();
  // Not modal and hidden (the window object stays for the next trade).
  void Close();
};

// The pet imp's status window.
class TB_DevilForm {
 public:
  uint8_t Visible = 0;
  uint16_t Age = 0;
  int32_t Hp = 0, MaxHp = 0, Exp = 0;
  uint8_t Hunger = 0, Skill = 0;
  std::string Name;
  // Set while the player asked to name the imp.
  uint8_t NameAsked = 0;
  // Creates the window unless open (the global), shows it.
  static TB_DevilForm& OpenForm();
  void SetAge(uint16_t age) {
    if (age <= 100 * 6 + 5) Age = age;
  }
  // 0 closes the window.
  void SetHp(int32_t hp);
  // 0: the imp starves ("饥饿度已达零，小鬼死亡", 151/41 sent, closed);
  // 1..6: the imp's hunger warning.
  void SetHunger(uint8_t hunger);
  void SetSkill(uint8_t skill) {
    if (skill >= 1 && skill <= 3) Skill = skill;
  }
  void SetExp(int32_t exp) { Exp = exp; }
  void SetMaxHp(int32_t hp) { MaxHp = hp; }
  // At most 10 bytes (never half a character).
  void SetName(const std::string& name);
};

// Null while the window does not exist.
extern Tvy_PetListForm* BoardedPetWindow;
extern std::unique_ptr<Tvy_PetTradeForm> PetTradeWindow;
extern std::unique_ptr<TB_DevilForm> PetImpWindow;
