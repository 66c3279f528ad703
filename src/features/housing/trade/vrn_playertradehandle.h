// The safe trade: the two parties' offers of items and money while a trade
// with another player is open. One at a time, held by CurrentTrade, with its
// window in TradeWindow. The server owns the trade: offers, money, points
// and coins change here only when a trade message says so, and every gesture
// of the window only sends a request.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/housing/housing_ids.h"

struct TradeOffer {
  uint16_t ItemId = 0;  // 0 = empty cell
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t Spare = 0;
};

class VRN_PlayerTradeHandle {
 public:
  static constexpr int32_t OfferCells = 12;
  using Offers = std::array<TradeOffer, OfferCells>;

  // A new trade: its window made, registered, shown and modal (TradeWindow),
  // offers and money empty. Replaces (after giving it back) a trade still
  // held.
  static VRN_PlayerTradeHandle* Create();

  // Cells are addressed column x 6 + row.
  Offers OwnOffers{};
  int32_t OwnOfferCount = 0;
  // What the player asked to offer and has not had back yet.
  uint32_t OwnOfferedMoney = 0;
  Offers PartnerOffers{};
  int32_t PartnerOfferCount = 0;
  std::string OwnName;
  std::string PartnerName;
  uint32_t PartnerMoney = 0;
  // The own money offer as the server confirmed it, and whether the other
  // party has confirmed the trade.
  uint32_t OwnConfirmedMoney = 0;
  uint8_t PartnerConfirmed = 0;
  std::string StatusText;
  // The two character ids of the trade (-1 until SetParties).
  int32_t OwnId = -1;
  int32_t PartnerId = -1;

  // "GM" + id for game masters (351..360), the roster name, or the id's
  // number for a player the roster does not know.
  static std::string PartyName(int32_t id);
  static bool IsGameMaster(int32_t id) { return housing_ids::IsGameMaster(id); }
  // The partner is the id of a and b that is not the own one.
  void SetParties(int32_t a, int32_t b);
  bool IsParty(int32_t id) const { return id >= 0 && (id == OwnId || id == PartnerId); }

  // The item leaves the inventory into the first empty own cell; nothing
  // with all 12 cells full or no such free entry.
  void AddOwnOffer(uint16_t item, uint16_t key, uint8_t extra);
  // The first own cell holding exactly the item empties and the item comes
  // back; nothing when no cell matches.
  void RemoveOwnOffer(uint16_t item, uint16_t key, uint8_t extra);
  void AddPartnerOffer(uint16_t item, uint16_t key, uint8_t extra);
  void RemovePartnerOffer(uint16_t item, uint16_t key, uint8_t extra);
  // Every own item back to the inventory (the cells keep their contents).
  void ReturnOwnOffers();
  // The partner's money and items come to the role.
  void CompleteTrade();
  // Gives back the offered money and items, takes the window away and frees
  // the trade; CurrentTrade and TradeWindow are null afterwards.
  void CloseTrade();
  // The final question (tag 929).
  void AskConfirm();
  // Yes sends action 3 and makes the window modal again; no sends action 4
  // and closes the trade.
  static void ConfirmAnswered(bool ok);
};

extern VRN_PlayerTradeHandle* CurrentTrade;
// Closes the open trade, if any (stage end, a replaced trade).
void CloseCurrentTrade();
