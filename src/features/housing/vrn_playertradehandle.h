// The safe-trade object: the two parties' offers of items and money while a
// trade with another player is open. One at a time, held by PlayerTrade.
// Grown into the trade window's model when the window is built; until then
// the notices of the trade messages are what a player sees.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TradeSlot {
  uint16_t Item = 0;  // 0 = empty
  uint16_t Key = 0;
  uint8_t Extra = 0;
  uint8_t Spare = 0;
};

class VRN_PlayerTradeHandle {
 public:
  static constexpr int SlotCount = 12;
  // Remembers the role's money and the own name; flag and note cleared.
  VRN_PlayerTradeHandle();

  std::array<TradeSlot, SlotCount> Own{};
  std::array<TradeSlot, SlotCount> Other{};
  int32_t OwnCount = 0;
  int32_t OtherCount = 0;
  // The sum the player typed and sent; the window fills it.
  uint32_t OwnTyped = 0;
  // The own offer as the server confirmed it, and what it took from the
  // role's money (given back on a cancel).
  uint32_t OwnConfirmed = 0;
  uint32_t OwnDeducted = 0;
  uint32_t OtherMoney = 0;
  uint32_t MoneyAtOpen = 0;
  uint8_t OtherConfirmed = 0;
  std::string Note;
  std::string OwnName;
  std::string OtherName;
  // The other party's character id (-1 until the parties are set).
  int32_t OtherId = -1;

  // Each id's player name, "GM" + number for 351..360; the other party is
  // the id that is not the own one.
  void SetParties(int32_t requester, int32_t partner);
  static std::string PartyName(int32_t id);
  // True for the own id and the other party's id.
  bool IsParty(int32_t id) const;

  // The first free inventory entry matching all three leaves the inventory
  // into the first empty own slot; false with all slots used or no entry.
  bool AddOwnItem(uint16_t item, uint16_t key, uint8_t extra);
  // The matching own slot is cleared and the item returns to the inventory
  // (free); false when the offer holds no such item.
  bool RemoveOwnItem(uint16_t item, uint16_t key, uint8_t extra);
  bool AddOtherItem(uint16_t item, uint16_t key, uint8_t extra);
  bool RemoveOtherItem(uint16_t item, uint16_t key, uint8_t extra);
  // The server's own money echo: the role's money is what it was before
  // the previous echo minus the new amount; an amount above that leaves
  // the money as it is (the confirmed offer is set all the same).
  void SetOwnMoney(uint32_t amount);
  // Rolls the own side back: the deducted money and every own item return.
  void RollBack();
  // The other party's money and items come to the role.
  void Complete();
  // Shows the final question (tag 929): OK sends state 3, Cancel state 4
  // and rolls the trade back locally.
  void AskFinalConfirm();
};

extern VRN_PlayerTradeHandle* PlayerTrade;
// Rolls back and frees the open trade, if any.
void CancelPlayerTrade();
// Frees the open trade without rolling back (it was completed).
void ClosePlayerTrade();
