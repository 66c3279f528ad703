/*
 * Keeps the client's state of a ship under construction: the parts fitted to the hull, the stock
 * of finished parts and the four builder places. Server messages enter through HandleMessage,
 * which changes this state and tells the shipyard bar; a part move goes out as a ship command, and
 * the tables change when the answer arrives. Message 4 opens the yard and has to come before the
 * stock and builder lists, because it wipes the tables they fill. Slots, categories, entries and
 * builder places count from 1, and PartId 0 marks an empty one. CloseAll deletes the model, while
 * Leave empties and keeps it.
 */
#include "features/ships/mir_buildship.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_doshipitem.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"

TMir_BuildShip* ShipyardModel = nullptr;

// One row per hull kind, 1 to 6: single slots among 1 to 12, then two slot ranges with both ends
// included. A second range starting at 0 is absent, and unused places among the singles are 0 and
// skipped. Hull kind 1 opens slots 5, 9, 10 and 14 to 17.
const std::array<HullSlotRow, 6> HullSlotTable = {{
    {{5, 9, 10}, 14, 17, 0, 0},
    {{2, 5, 9, 10, 11}, 14, 17, 28, 30},
    {{1, 4, 6, 9, 10, 11, 12}, 14, 19, 28, 33},
    {{1, 3, 4, 6, 9, 10, 11, 12}, 14, 22, 28, 33},
    {{1, 2, 3, 4, 5, 6, 9, 10, 11}, 14, 22, 28, 37},
    {{1, 3, 4, 5, 6, 9, 10, 11, 12}, 14, 23, 28, 38},
}};

// One row per hull kind: the money, then up to three pairs of item and count, with item 0 for an
// unused pair. Hull kind 3 costs 150000 plus 20 of item 44153, 10 of 44152 and 20 of 44019.
const std::array<HullPrice, 6> HullPrices = {{
    {50000, {{{44155, 10}, {0, 0}, {0, 0}}}},
    {80000, {{{44154, 20}, {0, 0}, {0, 0}}}},
    {150000, {{{44153, 20}, {44152, 10}, {44019, 20}}}},
    {200000, {{{44153, 30}, {44152, 20}, {44018, 20}}}},
    {500000, {{{44151, 30}, {44169, 10}, {44017, 30}}}},
    {800000, {{{44151, 40}, {44169, 20}, {44016, 30}}}},
}};

namespace {

void YardSend(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

std::string YardByte(int32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

int32_t YardOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : -1;
}

std::string YardPictureName(int32_t partId) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "B%.3d", partId);
  return buf;
}

std::string YardItemName(uint16_t item) {
  uint16_t index = 0;
  return GetItemRecord(item, index).Name();
}

std::string YardPlayerName(int32_t id) {
  if (PlayerRoster == nullptr || PlayerRoster->IndexOfId(id) < 0) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->GetName() : std::string();
}

bool YardKnowsPlayer(int32_t id) { return PlayerRoster != nullptr && PlayerRoster->IndexOfId(id) >= 0; }

// The case-insensitive text order of the platform's sorted string list; the
// texts are digits and "#", so plain byte order of the lower-cased text.
bool YardTextBefore(const std::string& a, const std::string& b) {
  // "#" sorts before the digits and numbers compare as text, so "20#100" comes before "20#90"
  // because 1 is less than 9. ReadStock numbers the entries in this order.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

}  // namespace

TMir_BuildShip::TMir_BuildShip() {
  LoadPartTable();
  InitRects();
}

TMir_BuildShip::~TMir_BuildShip() {
  // CloseShipyard ends in a delete, so the global is cleared here; code that looks up
  // ShipyardModel later finds null instead of a freed object.
  if (ShipyardModel == this) ShipyardModel = nullptr;
}

// ---- look-ups ------------------------------------------------------------------------

void TMir_BuildShip::LoadPartTable() {
  try {
    PartTable = LoadShipItemTable();
  } catch (const std::exception&) {
    // Without the table the yard still runs: look-ups find no record, names come back empty and
    // fitting kinds are 0.
    PartTable.clear();
  }
}

void TMir_BuildShip::InitRects() {
  auto at = [](int32_t x, int32_t y) { return Rect{x, y, x + 60, y + 60}; };
  static constexpr int32_t kBuilderY[4] = {77, 181, 286, 386};
  for (size_t i = 0; i < 4; ++i) BuilderRects[i] = at(730, kBuilderY[i]);
  for (int32_t i = 0; i < 7; ++i) TabRects[static_cast<size_t>(i)] = at(77 + 83 * i, 529);
  // Places 1 to 12 are fixed slots; the five at height 367 and the four at 433 are windows onto
  // longer rows, which SlotAtPlace turns into slot numbers.
  static constexpr int32_t kSlots[21][2] = {{143, 96},  {330, 84},  {487, 150}, {108, 202}, {328, 190}, {523, 226},
                                            {22, 110},  {610, 110}, {81, 296},  {563, 296}, {36, 422},  {609, 422},
                                            {162, 367}, {241, 367}, {320, 367}, {399, 367}, {478, 367}, {193, 433},
                                            {276, 433}, {359, 433}, {442, 433}};
  for (size_t i = 0; i < 21; ++i) SlotRects[i] = at(kSlots[i][0], kSlots[i][1]);
}

const ShipItemRecord* TMir_BuildShip::PartRecord(int32_t partId) const {
  const int32_t i = PartIndex(partId);
  return i >= 0 ? &PartTable[static_cast<size_t>(i)] : nullptr;
}

std::string TMir_BuildShip::PartName(int32_t partId) const {
  const ShipItemRecord* r = PartRecord(partId);
  return r != nullptr ? r->Name : std::string();
}

int32_t TMir_BuildShip::PartFitKind(int32_t partId) const {
  const ShipItemRecord* r = PartRecord(partId);
  return r != nullptr ? r->FittingKind : 0;
}

int32_t TMir_BuildShip::PartIndex(int32_t partId) const {
  for (int32_t i = static_cast<int32_t>(PartTable.size()) - 1; i >= 0; --i)
    if (PartTable[static_cast<size_t>(i)].PartId == partId) return i;
  return -1;
}

bool TMir_BuildShip::HasStockRoom() const {
  int32_t n = 0;
  for (int32_t c = 1; c <= Categories; ++c)
    for (int32_t e = 1; e <= CategoryEntries; ++e)
      if (Stock[static_cast<size_t>(c)][static_cast<size_t>(e)].PartId != 0) ++n;
  return n < StockLimit;
}

int32_t TMir_BuildShip::FirstFreeEntry(int32_t category) const {
  if (category < 1 || category > Categories) return -1;
  for (int32_t e = 1; e <= CategoryEntries; ++e)
    if (Stock[static_cast<size_t>(category)][static_cast<size_t>(e)].PartId == 0) return e;
  return -1;
}

bool TMir_BuildShip::FindStockEntry(int32_t partId, int32_t durability, int32_t& category, int32_t& entry) const {
  for (int32_t c = 1; c <= Categories; ++c)
    for (int32_t e = 1; e <= CategoryEntries; ++e) {
      const ShipPartEntry& s = Stock[static_cast<size_t>(c)][static_cast<size_t>(e)];
      // Parts with the same id are told apart by durability; two entries equal in both are
      // interchangeable, so the first match will do. On failure category and entry are left as
      // they were.
      if (s.PartId != 0 && s.PartId == partId && s.Durability == durability) {
        category = c;
        entry = e;
        return true;
      }
    }
  return false;
}

// Checks materials first, then skills, and stops at the first lack with a notice, so calling it
// has a visible effect. A part without a record has no needs to check and passes.
bool TMir_BuildShip::CanMakePart(int32_t partId) const {
  const ShipItemRecord* r = PartRecord(partId);
  if (r == nullptr) return true;
  for (const auto& m : r->Materials) {
    if (m.Item == 0) continue;
    if (OwnRole == nullptr || !OwnRole->CompareItemCount(m.Item, 0, m.Count)) {
      ShowShipNotice(YardItemName(m.Item) + "原料不够");
      return false;
    }
  }
  for (const auto& s : r->Skills) {
    if (s.Number == 0) continue;
    // Skill numbers start at 1 while the array starts at 0. Numbers above 11 count as level 0, so
    // a part asking for one with a minimum above 0 is refused, with no skill name in the notice.
    const int32_t level = OwnRole != nullptr && s.Number <= 11 ? OwnRole->CommonSkills[s.Number - 1].Level : 0;
    if (level < s.MinLevel) {
      ShowShipNotice((s.Number <= 11 ? LifeSkillNames[s.Number - 1] : std::string()) + "技能不足");
      return false;
    }
  }
  return true;
}

bool TMir_BuildShip::OwnIsCaptain() const { return CaptainId == YardOwnId(); }

// Maps a place on screen to a slot through the scroll positions. With FirstRow2 at 15, place 14 is
// slot 15 + 14 - 13 = 16; with FirstRow3 at 28, place 21 is slot 31. Any other place gives 0,
// which is no slot.
int32_t TMir_BuildShip::SlotAtPlace(int32_t place) const {
  if (place >= 1 && place <= 12) return place;
  if (place >= 13 && place <= 17) return FirstRow2 + place - 13;
  if (place >= 18 && place <= 21) return FirstRow3 + place - 18;
  return 0;
}

// Answers count from 1 to match places and tabs: the rectangle at index 0 gives 1. Where
// rectangles overlap the first wins, and a miss is -1.
int32_t TMir_BuildShip::HitTest(const Rect* rects, int32_t n, int32_t x, int32_t y) {
  for (int32_t i = 0; i < n; ++i)
    if (rects[i].Contains(x, y)) return i + 1;
  return -1;
}

// ---- money and materials ---------------------------------------------------------------

bool TMir_BuildShip::PayForHull(int32_t hullKind) {
  // Hull kind 0 ends up here when an approval arrives with no request pending, and nothing is
  // paid.
  if (hullKind < 1 || hullKind > 6 || OwnRole == nullptr) return false;
  const HullPrice& p = HullPrices[static_cast<size_t>(hullKind - 1)];
  // Checked before subtracting because the new sum must not fall below 0; the subtraction itself
  // is done in signed 64 bits.
  if (OwnRole->Money < static_cast<uint32_t>(p.Money)) return false;
  OwnRole->SetAttribute(60, static_cast<int64_t>(OwnRole->Money) - p.Money);
  for (const auto& m : p.Materials)
    if (m[0] != 0) RemoveMaterials(m[0], m[1]);
  return true;
}

void TMir_BuildShip::RemoveMaterials(uint16_t item, int32_t count) {
  if (OwnRole == nullptr) return;
  // Takes one piece per pass. The second call, which differs in its third argument, is tried for a
  // piece that the first call did not remove.
  for (int32_t i = 0; i < count; ++i)
    if (!OwnRole->RemoveItem(item, 0, 0, 200)) OwnRole->RemoveItem(item, 0, 20, 200);
}

void TMir_BuildShip::ConsumePartMaterials(int32_t partId) {
  const ShipItemRecord* r = PartRecord(partId);
  if (r == nullptr) return;
  for (const auto& m : r->Materials)
    if (m.Item != 0) RemoveMaterials(m.Item, m.Count);
}

// ---- messages --------------------------------------------------------------------------

void TMir_BuildShip::HandleMessage(const std::string& payload) {
  if (payload.empty()) return;
  const auto sub = static_cast<uint8_t>(payload[0]);
  MessageReader r(payload, 1);
  switch (sub) {
    case 1: {
      if (r.U8() != 1) return;
      CaptainId = YardOwnId();
      // Taken and zeroed before paying, so one request is paid for at most once: a repeated
      // approval finds 0 and PayForHull refuses it.
      const uint8_t hull = RequestedHull;
      RequestedHull = 0;
      PayForHull(hull);
      return;
    }
    case 2: {
      const int32_t captain = r.I32();
      const uint8_t part = r.U8();
      const int32_t wage = r.I32();
      ShipNumber = r.U8();
      OfferByte = r.U8();
      if (!YardKnowsPlayer(captain)) return;
      CaptainId = captain;
      // The part id travels as the box's tag and comes back as AnswerHireOffer's last argument, so
      // the part on offer needs no field of its own.
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(part,
                                     YardPlayerName(captain) + "愿意出价 " + std::to_string(wage) + "元" +
                                         "聘雇你帮他制造" + PartName(part) + "，你是否答应？",
                                     AnswerHireOffer, nullptr);
      return;
    }
    case 3: {
      const uint8_t answer = r.U8();
      const int32_t id = r.I32();
      if (!YardKnowsPlayer(id)) return;
      if (answer == 2) ShowShipNotice(YardPlayerName(id) + "不答应");
      if (answer == 3) ShowShipNotice(YardPlayerName(id) + "条件不足");
      return;
    }
    case 4: {
      const uint8_t number = r.U8();
      const uint8_t hull = r.U8();
      const uint8_t n = r.U8();
      if (!r.Has(n)) throw RangeError("shipyard name cut short");
      ShipNumber = number;
      HullKind = hull;
      ShipName = payload.substr(r.Position(), n);
      // CaptainId is -1 when no build approval or hire offer has set it, or after an offer was
      // turned down. The captain's id is then taken from the command bar, whose value is used up
      // by this.
      if (CaptainId == -1 && CommandBar != nullptr) {
        CaptainId = CommandBar->PendingValue;
        CommandBar->PendingValue = 0;
      }
      // The order matters: LoadPictures wipes the tables and opens the archive, EnterShipyard
      // makes the bar and resets the scroll positions, and ReadSlots then fills the slots and asks
      // for their pictures.
      LoadPictures();
      EnterShipyard();
      ReadSlots(payload.substr(r.Position() + n));
      return;
    }
    case 5: ReadBuilders(payload.substr(1)); return;
    case 6: ReadStock(payload.substr(1)); return;
    case 7: {
      const int32_t builder = r.I32();
      const uint8_t place = r.U8();
      const uint8_t part = r.U8();
      BuilderJoined(builder, place, part);
      return;
    }
    case 8: {
      const int32_t builder = r.I32();
      const uint8_t place = r.U8();
      BuilderLeft(builder, place);
      return;
    }
    case 9: {
      const int32_t builder = r.I32();
      const uint8_t place = r.U8();
      const uint8_t durability = r.U8();
      PartFinished(builder, place, durability);
      return;
    }
    case 10: {
      const int32_t refund = r.I32();
      const uint8_t slot = r.U8();
      const uint8_t part = r.U8();
      const uint8_t durability = r.U8();
      // Slot 0 is let through: the part was then discarded from the stock, which PartDiscarded
      // handles.
      if (slot > SlotCount) throw RangeError("discarded slot " + std::to_string(slot));
      // The server's refund is what the captain's money became; it is
      // applied whatever the sum (the role's money field holds it).
      if (OwnIsCaptain() && OwnRole != nullptr)
        OwnRole->SetAttribute(60, std::max<int64_t>(0, static_cast<int64_t>(OwnRole->Money) + refund));
      const std::string name = PartName(part);
      PartDiscarded(part, durability, slot);
      ShowShipNotice("船长已成功丢弃" + name);
      return;
    }
    case 11: {
      const uint8_t slot = r.U8();
      const uint8_t part = r.U8();
      const uint8_t durability = r.U8();
      PartPlaced(slot, part, durability);
      return;
    }
    case 12:
      if (!OwnIsCaptain()) CloseAll();
      return;
    case 13: {
      const uint8_t result = r.U8();
      if (result == 1)
        ShowShipNotice("恭喜你建造「" + ShipName + "」号，大功告成");
      else
        ShowShipNotice("建造「" + ShipName + "」号，尚未完成，加油！");
      // CloseAll deletes the model, so the notices above use ShipName first and the method returns
      // straight after.
      CloseAll();
      return;
    }
    case 40: {
      const uint8_t slot = r.U8();
      const uint8_t result = r.U8();
      if (slot < 1 || slot > SlotCount) throw RangeError("slot " + std::to_string(slot));
      if (result == 1) {
        ClearSlot(slot);
        ShowPlacedSlot(slot);
        if (HeldFlag != 0) ReturnHeldToStock();
      } else if (result == 2) {
        ShowShipNotice("仓库已满");
      }
      return;
    }
    default:
      return;
  }
}

void TMir_BuildShip::AnswerHireOffer(void*, bool ok, int32_t partId) {
  // The box can be answered after the yard is gone, so the model is looked up again here rather
  // than taken from the box.
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr) return;
  uint8_t answer = 2;
  // Answer 1 accepts, 2 declines and 3 is a yes that fails for lack of materials or skill.
  // CanMakePart runs after a yes, so declining shows no shortage notice.
  if (ok) answer = m->CanMakePart(partId) ? 1 : 3;
  YardSend(3, IntToBytes(static_cast<uint32_t>(m->CaptainId)) + YardByte(m->ShipNumber) + YardByte(answer) + YardByte(m->OfferByte));
  if (answer != 1) m->CaptainId = -1;
}

// ---- the part moves ---------------------------------------------------------------------

void TMir_BuildShip::ApplyHullLayout() {
  // Closes every slot and sets which kind of part it accepts; the hull's row then opens its own.
  // Fitted parts are left alone. Slot 13 opens for any hull kind, so hull kind 2 ends with 2, 5,
  // 9, 10, 11, 13, 14 to 17 and 28 to 30.
  for (int32_t s = 1; s <= SlotCount; ++s) {
    ShipPartEntry& e = Slots[static_cast<size_t>(s)];
    e.Usable = 0;
    if (s <= 3 || s == 7 || s == 8) e.FitKind = 1;
    else if (s <= 6) e.FitKind = 2;
    else if (s == 9) e.FitKind = 4;
    else if (s == 10) e.FitKind = 3;
    else if (s <= 12) e.FitKind = 5;
    else e.FitKind = 6;
  }
  Slots[13].Usable = 1;
  if (HullKind < 1 || HullKind > 6) return;
  const HullSlotRow& row = HullSlotTable[static_cast<size_t>(HullKind - 1)];
  for (uint8_t s : row.Singles)
    if (s >= 1 && s <= SlotCount) Slots[s].Usable = 1;
  for (int32_t s = row.FirstFrom; s <= row.FirstTo && s <= SlotCount; ++s) Slots[static_cast<size_t>(s)].Usable = 1;
  if (row.SecondFrom != 0)
    for (int32_t s = row.SecondFrom; s <= row.SecondTo && s <= SlotCount; ++s) Slots[static_cast<size_t>(s)].Usable = 1;
}

void TMir_BuildShip::ReadSlots(const std::string& records) {
  ApplyHullLayout();
  MessageReader r(records);
  while (r.Has(3)) {
    const uint8_t slot = r.U8();
    const uint8_t part = r.U8();
    const uint8_t durability = r.U8();
    if (slot < 1 || slot > SlotCount) throw RangeError("slot " + std::to_string(slot));
    ShipPartEntry& e = Slots[slot];
    e.PartId = part;
    e.Durability = durability;
    e.FitKind = PartFitKind(part);
    e.Name = PartName(part);
    e.PictureName = YardPictureName(part);
    e.Present = 1;
    e.Usable = 1;
  }
  ShipPartEntry& cabin = Slots[13];
  // Slot 13 is fixed: whatever id and picture a record put there are replaced by part 99 and B070.
  cabin.PartId = 99;
  cabin.PictureName = "B070";
  cabin.Usable = 1;
  cabin.Present = 1;
  for (int32_t s = 1; s <= 12; ++s) {
    const ShipPartEntry& e = Slots[static_cast<size_t>(s)];
    if (e.PartId != 0)
      LoadPicture(SlotPictures[static_cast<size_t>(s)], e.PictureName);
    else if (e.Usable != 0)
      LoadPicture(SlotPictures[static_cast<size_t>(s)], "Empty");
  }
  // The rows go back to their starts so that pictures and slots agree: Row2Pictures 2 to 5 belong
  // to slots 14 to 17, Row3Pictures 1 to 4 to slots 28 to 31.
  FirstRow2 = 13;
  FirstRow3 = 28;
  LoadPicture(Row2Pictures[1], "B070");
  for (int32_t j = 2; j <= 5; ++j) LoadSlotPicture(Row2Pictures[static_cast<size_t>(j)], 12 + j);
  for (int32_t j = 1; j <= 4; ++j) LoadSlotPicture(Row3Pictures[static_cast<size_t>(j)], 27 + j);
}

void TMir_BuildShip::ReadBuilders(const std::string& records) {
  MessageReader r(records);
  // A record is 6 bytes: place, 4-byte builder id, part. A shorter rest is ignored. The places are
  // not cleared first, so those without a record keep what they had, which lets BuilderJoined pass
  // a single record.
  while (r.Has(6)) {
    const uint8_t place = r.U8();
    const int32_t builder = r.I32();
    const uint8_t part = r.U8();
    if (place < 1 || place > 4) throw RangeError("builder place " + std::to_string(place));
    if (builder == CaptainId) CaptainPlace = place;
    ShipPartEntry& e = Builders[place];
    if (YardKnowsPlayer(builder)) e.BuilderName = YardPlayerName(builder);
    e.PartId = part;
    e.FitKind = place;
    e.Name = PartName(part);
    e.PictureName = YardPictureName(part);
    e.Present = 1;
    e.Usable = 1;
    // Integer division picks the figure by tens: parts 10 to 19 and 60 to 69 use P004, the others
    // P003.
    LoadPicture(BuilderFigures[place], part / 10 == 1 || part / 10 == 6 ? "P004" : "P003");
  }
  for (int32_t h = 1; h <= 4; ++h) {
    const ShipPartEntry& e = Builders[static_cast<size_t>(h)];
    LoadPicture(BuilderParts[static_cast<size_t>(h)], e.PartId != 0 ? e.PictureName : "BEmpty");
  }
}

void TMir_BuildShip::ReadStock(const std::string& records) {
  std::vector<std::string> texts;
  MessageReader r(records);
  while (r.Has(2)) {
    const uint8_t part = r.U8();
    const uint8_t durability = r.U8();
    texts.push_back(std::to_string(part) + "#" + std::to_string(durability));
  }
  std::stable_sort(texts.begin(), texts.end(), YardTextBefore);
  if (texts.size() == static_cast<size_t>(StockLimit)) StockRoom = 0;
  for (auto& category : Stock)
    for (auto& e : category) e = ShipPartEntry{};
  int32_t category = 0, entry = 0, key = -1;
  for (const std::string& t : texts) {
    const size_t hash = t.find('#');
    const int32_t part = std::stoi(t.substr(0, hash));
    const int32_t durability = std::stoi(t.substr(hash + 1));
    // A change in the tens opens the next category. The sorted texts 21#50, 23#40 and 35#10 give
    // category 1 with two entries and category 2 with one. Parts beyond the table's size are
    // skipped.
    if (category == 0 || part / 10 != key) {
      ++category;
      entry = 0;
      key = part / 10;
      if (category <= Categories) SelectedEntry[static_cast<size_t>(category)] = 1;
    }
    ++entry;
    if (category > Categories || entry > CategoryEntries) continue;
    ShipPartEntry& e = Stock[static_cast<size_t>(category)][static_cast<size_t>(entry)];
    e.PartId = static_cast<uint16_t>(part);
    e.Durability = static_cast<uint8_t>(durability);
    e.FitKind = PartFitKind(part);
    e.Name = PartName(part);
    e.PictureName = YardPictureName(part);
    e.Present = 1;
    e.Usable = 1;
  }
  FirstTab = 1;
  for (int32_t t = 1; t <= 7; ++t) {
    const ShipPartEntry& e = Stock[static_cast<size_t>(t)][1];
    if (e.PartId != 0) LoadPicture(TabPictures[static_cast<size_t>(t)], e.PictureName);
  }
}

void TMir_BuildShip::BuilderJoined(int32_t builder, int32_t place, int32_t partId) {
  if (place < 1 || place > 4) throw RangeError("builder place " + std::to_string(place));
  ReadBuilders(YardByte(place) + IntToBytes(static_cast<uint32_t>(builder)) + YardByte(partId));
  LoadPicture(BuilderParts[static_cast<size_t>(place)], Builders[static_cast<size_t>(place)].PictureName);
  if ((OwnIsCaptain() || builder == YardOwnId()) && ShipyardBar != nullptr) ShipyardBar->StartTimeBar(place);
}

void TMir_BuildShip::BuilderLeft(int32_t builder, int32_t place) {
  if (place < 1 || place > 4) throw RangeError("builder place " + std::to_string(place));
  // Done before Leave, which closes the bar that this call needs.
  if (ShipyardBar != nullptr) ShipyardBar->FreeTimeBar(place);
  if (builder == YardOwnId())
    Leave();
  else
    ClearBuilder(place);
}

void TMir_BuildShip::PartFinished(int32_t builder, int32_t place, int32_t durability) {
  if (place < 1 || place > 4) throw RangeError("builder place " + std::to_string(place));
  // Copied before Leave or ClearBuilder empties the place.
  const int32_t part = Builders[static_cast<size_t>(place)].PartId;
  // A hired builder's own client is finished with the yard once its part is made; the other
  // clients, the captain's included, put the part into the stock and free the place.
  if (builder != CaptainId && builder == YardOwnId()) {
    ConsumePartMaterials(part);
    Leave();
    return;
  }
  StorePartMade(place, durability);
  // Only the character who made the part used up its materials: a hired
  // builder's pieces never were in the captain's inventory.
  if (builder == YardOwnId()) ConsumePartMaterials(part);
  ClearBuilder(place);
}

void TMir_BuildShip::StorePartMade(int32_t place, int32_t durability) {
  const ShipPartEntry& made = Builders[static_cast<size_t>(place)];
  const int32_t part = made.PartId;
  if (!HasStockRoom()) return;
  // The category is chosen by tens, judged by entry 1: part 23 joins the category whose first part
  // is 20 to 29, else it takes the first empty one. If that category or the whole stock is full,
  // the part is not added.
  int32_t category = -1;
  for (int32_t c = 1; c <= Categories && category < 0; ++c) {
    const ShipPartEntry& first = Stock[static_cast<size_t>(c)][1];
    if (first.PartId != 0 && first.PartId / 10 == part / 10) category = c;
  }
  if (category < 0)
    for (int32_t c = 1; c <= Categories && category < 0; ++c)
      if (Stock[static_cast<size_t>(c)][1].PartId == 0) category = c;
  if (category < 0) return;
  const int32_t entry = FirstFreeEntry(category);
  if (entry < 0) return;
  ShipPartEntry& e = Stock[static_cast<size_t>(category)][static_cast<size_t>(entry)];
  e = ShipPartEntry{};
  e.PartId = static_cast<uint16_t>(part);
  e.Durability = static_cast<uint8_t>(durability);
  e.FitKind = PartFitKind(part);
  e.Name = PartName(part);
  e.PictureName = YardPictureName(part);
  e.Present = 1;
  e.Usable = 1;
  SelectedEntry[static_cast<size_t>(category)] = static_cast<uint8_t>(entry);
  const int32_t tab = BringIntoView(category);
  if (ShipyardBar != nullptr) ShipyardBar->ShownEntry = static_cast<uint8_t>(entry);
  SelectedTab = static_cast<uint8_t>(tab);
  StockRoom = HasStockRoom() ? 1 : 0;
  ShowTabs(FirstTab);
}

int32_t TMir_BuildShip::BringIntoView(int32_t category) {
  // Shifts the seven visible tabs as little as needed. With FirstTab 1, category 9 moves it to 3
  // and is shown as tab 7; with FirstTab 4, category 2 moves it to 2 and becomes tab 1.
  if (category < FirstTab) FirstTab = static_cast<uint8_t>(category);
  else if (category > FirstTab + 6) FirstTab = static_cast<uint8_t>(category - 6);
  return category - FirstTab + 1;
}

void TMir_BuildShip::PartPlaced(int32_t slot, int32_t partId, int32_t durability) {
  if (slot < 1 || slot > SlotCount) throw RangeError("slot " + std::to_string(slot));
  int32_t c = 0, e = 0;
  // The new part leaves the stock before the held one goes back, so the entry it gives up is there
  // for the held part to use.
  if (FindStockEntry(partId, durability, c, e)) RemoveStockEntry(c, e);
  if (HeldFlag != 0) ReturnHeldToStock();
  ShipPartEntry& s = Slots[static_cast<size_t>(slot)];
  s.PartId = static_cast<uint16_t>(partId);
  s.Durability = static_cast<uint8_t>(durability);
  s.Name = PartName(partId);
  s.PictureName = YardPictureName(partId);
  s.Present = 1;
  ShowPlacedSlot(slot);
  EndDrag();
}

void TMir_BuildShip::PartDiscarded(int32_t partId, int32_t durability, int32_t slot) {
  if (slot != 0) {
    ClearSlot(slot);
    ShowPlacedSlot(slot);
    return;
  }
  int32_t c = 0, e = 0;
  if (FindStockEntry(partId, durability, c, e)) RemoveStockEntry(c, e);
}

void TMir_BuildShip::PlacePart(int32_t category, int32_t slot) {
  if (category < 1 || category > Categories || slot < 1 || slot > SlotCount) return EndDrag();
  // ResetModel leaves the selected entry at 0, which holds no part, so at least 1 is used.
  const ShipPartEntry& part =
      Stock[static_cast<size_t>(category)][std::max<size_t>(1, SelectedEntry[static_cast<size_t>(category)])];
  const ShipPartEntry& target = Slots[static_cast<size_t>(slot)];
  if (part.PartId == 0 || part.FitKind != target.FitKind) {
    ShowShipNotice("装错位置");
    return EndDrag();
  }
  // The old part is copied now because PartPlaced will overwrite the slot; the slot itself stays
  // as it is until the server's answer.
  if (target.PartId != 0) HoldPart(slot);
  YardSend(6, YardByte(ShipNumber) + YardByte(slot) + YardByte(part.PartId) + YardByte(part.Durability));
  PlacementTick = FrameNow != 0 ? FrameNow : 1;
}

void TMir_BuildShip::HoldPart(int32_t slot) {
  if (slot < 1 || slot > SlotCount) return;
  Held = Slots[static_cast<size_t>(slot)];
  HeldFlag = 1;
}

void TMir_BuildShip::ReturnHeldToStock() {
  HeldFlag = 0;
  const int32_t key = Held.PartId / 10;
  int32_t category = -1, entry = -1;
  for (int32_t c = 1; c <= Categories && category < 0; ++c) {
    const ShipPartEntry& first = Stock[static_cast<size_t>(c)][1];
    if (first.PartId == 0 || first.PartId / 10 != key) continue;
    // A full category is passed over, so a later one with the same tens can still take the part.
    const int32_t free = FirstFreeEntry(c);
    if (free > 0) category = c, entry = free;
  }
  if (category < 0) {
    // AddHeldAsCategory: the first category without parts.
    for (int32_t c = 1; c <= Categories && category < 0; ++c)
      if (Stock[static_cast<size_t>(c)][1].PartId == 0) category = c, entry = 1;
    if (category < 0) return;  // all 12 in use: the part is dropped
  }
  ShipPartEntry& e = Stock[static_cast<size_t>(category)][static_cast<size_t>(entry)];
  e = Held;
  e.Usable = 1;
  const int32_t tab = BringIntoView(category);
  SelectedEntry[static_cast<size_t>(category)] = static_cast<uint8_t>(entry);
  if (ShipyardBar != nullptr) ShipyardBar->ShownEntry = static_cast<uint8_t>(entry);
  SelectedTab = static_cast<uint8_t>(tab);
  StockRoom = HasStockRoom() ? 1 : 0;
  ShowTabs(FirstTab);
  if (entry >= 2 && ShipyardBar != nullptr) ShipyardBar->ShowUpDownArrows();
}

void TMir_BuildShip::RemoveStockEntry(int32_t category, int32_t entry) {
  if (category < 1 || category > Categories || entry < 1 || entry > CategoryEntries) return;
  auto& row = Stock[static_cast<size_t>(category)];
  // Closing the gap keeps entry 1 filled while the category has parts, which the searches by tens
  // and for an empty category rely on. Removing entry 2 of 4 moves 3 to 2 and 4 to 3, and entry 1
  // is selected.
  for (int32_t e = entry; e < CategoryEntries; ++e) row[static_cast<size_t>(e)] = row[static_cast<size_t>(e + 1)];
  row[CategoryEntries] = ShipPartEntry{};
  if (row[1].PartId == 0) SelectedTab = 0;
  const auto selected = static_cast<uint8_t>(std::max(1, entry - 1));
  SelectedEntry[static_cast<size_t>(category)] = selected;
  if (ShipyardBar != nullptr) ShipyardBar->ShownEntry = selected;
  StockRoom = HasStockRoom() ? 1 : 0;
  ShowTabs(FirstTab);
}

void TMir_BuildShip::ClearSlot(int32_t slot) {
  if (slot < 1 || slot > SlotCount) return;
  ShipPartEntry& s = Slots[static_cast<size_t>(slot)];
  // FitKind and Usable stay, since the slot still belongs to the hull and PlacePart compares
  // FitKind for the next part.
  s.PartId = 0;
  s.Durability = 0;
  s.Present = 0;
  s.Name.clear();
  s.PictureName.clear();
}

void TMir_BuildShip::ClearBuilder(int32_t place) {
  if (place < 1 || place > 4) return;
  ShipPartEntry& b = Builders[static_cast<size_t>(place)];
  b.PartId = 0;
  b.FitKind = 0;
  b.Present = 0;
  b.Usable = 0;
  b.Name.clear();
  b.PictureName.clear();
  b.BuilderName.clear();
}

// ---- opening, closing, leaving ------------------------------------------------------------

void TMir_BuildShip::LoadPictures() {
  Shown = 1;
  try {
    Archive = std::make_unique<Tgk_MrgFile>("pic\\MirBoat.mrg");
  } catch (const std::exception&) {
    Archive.reset();
  }
  LoadPicture(Background, "bsea001");
  LoadPicture(EmptyFrame, "Empty");
  LoadPicture(NamePlate, "bname");
  LoadPicture(MakingPanel, "bcomp1");
  // Emptied here because ReadSlots leaves unlisted slots alone and would otherwise mix in the
  // parts of an earlier ship.
  for (auto& b : Builders) b = ShipPartEntry{};
  for (auto& s : Slots) s = ShipPartEntry{};
  for (auto& category : Stock)
    for (auto& e : category) e = ShipPartEntry{};
  SelectedEntry.fill(1);
  Progress.fill(0);
  ProgressClock.fill(0);
  FigureFrame.fill(0);
}

void TMir_BuildShip::EnterShipyard() {
  FirstRow2 = 13;
  FirstRow3 = 28;
  FirstTab = 1;
  if (GameScene != nullptr) GameScene->SceneKind = 5;
  if (FramePic != nullptr) FramePic->SetSize(800, 600);
  if (FramePic2 != nullptr) FramePic2->SetSize(800, 600);
  if (GameMenuHandler != nullptr && ControlBar != nullptr) GameMenuHandler->ShowForm(ControlBar, false);
  if (ShipyardBar == nullptr) {
    ShipyardBar = new TMir_BuildStock();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ShipyardBar);
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(ShipyardBar, true);
  ShipyardBar->FocusChat();
  // Hull kind 1 has no second slot range, so the lower row has nothing to scroll to.
  if (HullKind == 1) ShipyardBar->HideLowerRowArrows();
}

void TMir_BuildShip::ResetModel() {
  for (auto& b : Builders) b = ShipPartEntry{};
  for (auto& s : Slots) s = ShipPartEntry{};
  for (auto& category : Stock)
    for (auto& e : category) e = ShipPartEntry{};
  SelectedEntry.fill(0);
  Progress.fill(0);
  ProgressClock.fill(0);
  FirstRow2 = 13;
  FirstRow3 = 28;
  FirstTab = 1;
  EndDrag();
}

void TMir_BuildShip::CloseShipyard() {
  if (PartMakingWindow != nullptr) PartMakingWindow->CloseWindow();
  // The object must have come from new, and no member may be touched after this; the destructor
  // clears ShipyardModel.
  delete this;
}

namespace {

void YardBackToMap() {
  if (FramePic != nullptr) FramePic->SetSize(800, 600);
  if (FramePic2 != nullptr) FramePic2->SetSize(800, 600);
  if (GameScene != nullptr) GameScene->SceneKind = 1;
  if (GameMenuHandler != nullptr && ControlBar != nullptr) GameMenuHandler->ShowForm(ControlBar, true);
}

}  // namespace

void TMir_BuildShip::CloseAll() {
  TMir_BuildStock::CloseBar();
  if (ShipyardModel != nullptr) ShipyardModel->CloseShipyard();
  // Works on globals alone, so it can run after the model is deleted.
  YardBackToMap();
}

void TMir_BuildShip::Leave() {
  // Empties the tables but does not delete the model, so ShipyardModel stays valid for later
  // messages, such as a new hire offer.
  ResetModel();
  Shown = 0;
  if (PartMakingWindow != nullptr) PartMakingWindow->CloseWindow();
  TMir_BuildStock::CloseBar();
  if (GameScene != nullptr) GameScene->SceneKind = 1;
  if (GameMenuHandler != nullptr && ControlBar != nullptr) GameMenuHandler->ShowForm(ControlBar, true);
}
