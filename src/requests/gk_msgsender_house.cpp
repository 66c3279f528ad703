// Home-storage, housing, service and mail-notice requests (types 49/170,
// 157 and 158).
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

using namespace family_fields;
using sender_helpers::Notice;

namespace {

// Writes home and service requests as a type byte, a sub code and the fields of that request, then
// returns what Queue says. Home and Service supply the two-byte heads, and a fixed sub code is
// written out in the method that owns it. Methods that take a data string append it unchanged, so
// its layout is up to the caller. A few methods check first: unsupported kinds become an empty
// message, and a blocked entry is reported to the player without queuing.
std::string Home(uint8_t sub) { return Byte(157) + Byte(sub); }
std::string Service(uint8_t sub) { return Byte(158) + Byte(sub); }

}  // namespace

// The value follows 170 directly. PayConfession uses the same two leading bytes but puts a fixed 2
// before its value.
bool Tgk_MsgSender::SendMailNotice(uint8_t value) { return Queue(Byte(49) + Byte(170) + Byte(value)); }
bool Tgk_MsgSender::PayConfession(uint8_t value) { return Queue(Byte(49) + Byte(170) + Byte(2) + Byte(value)); }
// The caller's kind becomes the sub code unchecked, here and in the other methods of this group
// that take a kind byte.
bool Tgk_MsgSender::SendStorageKind(uint8_t kind) { return Queue(Home(kind)); }
bool Tgk_MsgSender::SendStorageView(uint8_t kind, uint8_t value) { return Queue(Home(kind) + Byte(value)); }
bool Tgk_MsgSender::SendStorageRequest14(uint8_t kind, uint8_t value) { return Queue(Home(kind) + Byte(value)); }
bool Tgk_MsgSender::SendHomeLayout(uint8_t kind, const std::string& data) { return Queue(Home(kind) + data); }
bool Tgk_MsgSender::SendStorageItem(uint8_t kind, uint8_t value, int64_t x, int64_t y, uint8_t z) {
  return Queue(Home(kind) + Byte(value) + Word(x) + Word(y) + Byte(z));
}
// The data methods a to f write only the type byte, so the data must begin with the sub code. They
// build identical messages for identical data.
bool Tgk_MsgSender::SendStorageData157a(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157b(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157c(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157d(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157e(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157f(const std::string& data) { return Queue(Byte(157) + data); }

// Only kinds 1 and 4 are sent. For another kind an empty message goes to the queue, which refuses
// it.
bool Tgk_MsgSender::SendHomeBuildRequest(int kind) {
  if (kind == 1 || kind == 4) return Queue(Home(static_cast<uint8_t>(kind)));
  return Queue(std::string());
}

namespace {

// Writes the object byte, then each name behind its own length byte, with no count of names.
// Object 3 with "ab" and "c" gives 3, 2, 'a', 'b', 1, 'c'. An empty list leaves just the object
// byte, and an empty name becomes a length of 0.
std::string FurnitureNames(uint8_t object, const std::vector<std::string>& names) {
  std::string data = Byte(object);
  for (const std::string& name : names) {
    // A length byte holds at most 255; a longer name is cut on a character
    // boundary.
    size_t n = 0;
    while (n < name.size()) {
      // A byte of 0x80 or more opens a two-byte character. After 127 such characters n is 254, and
      // the next would make 256, so the name ends at 254 bytes and no character is split. A lone
      // first half at the end of the name is dropped as well.
      const size_t w = static_cast<uint8_t>(name[n]) >= 0x80 ? 2 : 1;
      if (n + w > 255 || n + w > name.size()) break;
      n += w;
    }
    // The loop keeps n at 255 or below, so the cast can't lose anything and the length always
    // agrees with the bytes that follow.
    data += Byte(static_cast<uint8_t>(n)) + name.substr(0, n);
  }
  return data;
}

}  // namespace

// Sub code 9 serves both directions: the last byte is 1 to permit and 2 to withdraw.
bool Tgk_MsgSender::SendFurnitureOrgPermitOn(uint8_t object) { return Queue(Home(9) + Byte(object) + Byte(1)); }
bool Tgk_MsgSender::SendFurnitureOrgPermitOff(uint8_t object) { return Queue(Home(9) + Byte(object) + Byte(2)); }
bool Tgk_MsgSender::SendFurniturePermitListQuery(uint8_t object) { return Queue(Home(10) + Byte(object)); }
bool Tgk_MsgSender::SendFurnitureClearPermits(uint8_t object) { return Queue(Home(13) + Byte(object)); }
// Uses the same body as SendFurnitureUnpermitNames, so only the sub code, 11 or 12, decides
// whether the names are added or removed.
bool Tgk_MsgSender::SendFurniturePermitNames(uint8_t object, const std::vector<std::string>& names) {
  return Queue(Home(11) + FurnitureNames(object, names));
}
bool Tgk_MsgSender::SendFurnitureUnpermitNames(uint8_t object, const std::vector<std::string>& names) {
  return Queue(Home(12) + FurnitureNames(object, names));
}

bool Tgk_MsgSender::SendServantCommand(uint8_t kind, const std::string& data) { return Queue(Service(kind) + data); }
// Builds the same bytes as SendServiceRequest39, so a change to the layout of code 39 must be made
// in both.
bool Tgk_MsgSender::SendGatherToolRequest(uint8_t value) { return Queue(Service(39) + Byte(value)); }
// The house version of the switch has no object byte, unlike the furniture one, so 1 or 2 follows
// the sub code directly.
bool Tgk_MsgSender::SendHouseOrgPermitOn() { return Queue(Service(8) + Byte(1)); }
bool Tgk_MsgSender::SendHouseOrgPermitOff() { return Queue(Service(8) + Byte(2)); }

bool Tgk_MsgSender::SendPorterCancel() {
  Queue(Service(38));
  // The notice comes after the queuing, so the player isn't told of a cancellation when Queue
  // throws.
  Notice("脚夫功能已取消");
  return true;
}

bool Tgk_MsgSender::SendCenterUserRights(int action, const std::string& name) {
  // Actions other than 1 and 2 are refused before the conversion to a byte, so a number such as
  // 257 can't slip through as 1. The name runs to the end of the message and has no length.
  if (action == 1 || action == 2) return Queue(Service(43) + Byte(action) + name);
  return Queue(std::string());
}

bool Tgk_MsgSender::SendHqWarEntry(int kind, const std::string& data) {
  if (kind == 70) {
    // A blocked entry ends here with a notice and false, before anything is queued. Without a
    // command bar nothing is known to block it, and the request goes out.
    if (CommandBar && CommandBar->HqEntryBlocked) {
      Notice("不是总坛组织人员或开战时间无法进入");
      return false;
    }
    // Kind 70 takes no data, and what the caller passed is ignored. Only kind 71 appends it.
    return Queue(Service(70));
  }
  if (kind == 71) return Queue(Service(71) + data);
  return Queue(std::string());
}

// A plot is named by its map and its number on that map. The sale and tax requests below start
// with the same pair.
bool Tgk_MsgSender::SendPlotBuy(uint16_t map, uint8_t plot) { return Queue(Service(1) + Word(map) + Byte(plot)); }
bool Tgk_MsgSender::SendBuildHouse(const std::string& data) { return Queue(Service(2) + data); }
bool Tgk_MsgSender::SendHouseSell() { return Queue(Service(3)); }
// One name per request, running to the end of the message. That is why it needs no length byte,
// unlike the name lists for furniture.
bool Tgk_MsgSender::SendHousePermitName(const std::string& name) { return Queue(Service(4) + name); }
bool Tgk_MsgSender::SendHouseUnpermitName(const std::string& name) { return Queue(Service(5) + name); }
bool Tgk_MsgSender::SendHouseClearPermits() { return Queue(Service(6)); }
bool Tgk_MsgSender::SendHousePermitListQuery() { return Queue(Service(7)); }
bool Tgk_MsgSender::SendHouseRequest9(const std::string& data) { return Queue(Service(9) + data); }
bool Tgk_MsgSender::SendHouseDoor(uint8_t state) { return Queue(Service(10) + Byte(state)); }
bool Tgk_MsgSender::SendHouseRentOffer(uint32_t renterId, uint32_t rent) {
  return Queue(Service(11) + Int(renterId) + Int(rent));
}
// The answer repeats map, owner and price, so the message itself says which offer is accepted or
// turned down.
bool Tgk_MsgSender::SendRentOfferAnswer(uint16_t map, uint32_t ownerId, uint32_t price, uint8_t answer) {
  return Queue(Service(12) + Word(map) + Int(ownerId) + Int(price) + Byte(answer));
}
bool Tgk_MsgSender::SendLoanInstalment() { return Queue(Service(13)); }
bool Tgk_MsgSender::SendHouseTax(uint16_t houseMap, uint8_t houseClass) {
  // The fixed word stands before the house map. Without it map and class would move forward into
  // the wrong positions.
  return Queue(Service(15) + Word(40840) + Word(houseMap) + Byte(houseClass));
}
bool Tgk_MsgSender::SendBuyingStallOpen() { return Queue(Service(16)); }
bool Tgk_MsgSender::SendBuyingStallAdd(uint8_t slot, uint16_t itemId, uint16_t count, uint32_t amount) {
  return Queue(Service(17) + Byte(slot) + Word(itemId) + Word(count) + Int(amount));
}
bool Tgk_MsgSender::SendWantedWithdraw(uint8_t slot) { return Queue(Service(18) + Byte(slot)); }
bool Tgk_MsgSender::SendWantedSell(uint8_t slot) { return Queue(Service(19) + Byte(slot)); }
bool Tgk_MsgSender::SendSellingStallOpen() { return Queue(Service(20)); }
// The article is given by its place and also by item id and key. Both are 16-bit words, so
// swapping them compiles without complaint.
bool Tgk_MsgSender::SendSaleItemPrice(uint8_t place, uint16_t itemId, uint16_t key, uint8_t extra, uint32_t price) {
  return Queue(Service(21) + Byte(place) + Word(itemId) + Word(key) + Byte(extra) + Int(price));
}
bool Tgk_MsgSender::SendSaleItemWithdraw(uint8_t slot) { return Queue(Service(22) + Byte(slot)); }
bool Tgk_MsgSender::SendSellingStallBuy(const std::string& data) { return Queue(Service(23) + data); }
bool Tgk_MsgSender::SendHomeQuery() { return Queue(Service(24)); }
bool Tgk_MsgSender::SendPlotSellToSystem(uint16_t map, uint8_t plot) { return Queue(Service(25) + Word(map) + Byte(plot)); }
// The offer carries the buyer's id, while SendPlotSaleAnswer has the owner's id in the same
// position. Each side names the other one.
bool Tgk_MsgSender::SendPlotSellOffer(uint16_t map, uint8_t plot, uint32_t buyerId, uint32_t price) {
  return Queue(Service(26) + Word(map) + Byte(plot) + Int(buyerId) + Int(price));
}
bool Tgk_MsgSender::SendPlotSaleAnswer(uint16_t map, uint8_t plot, uint32_t ownerId, uint32_t price, uint8_t answer) {
  return Queue(Service(27) + Word(map) + Byte(plot) + Int(ownerId) + Int(price) + Byte(answer));
}
bool Tgk_MsgSender::SendSellingStallLeave() { return Queue(Service(28)); }
bool Tgk_MsgSender::SendBuyingStallLeave() { return Queue(Service(29)); }
bool Tgk_MsgSender::SendPlotTax(uint16_t map, uint8_t plot) { return Queue(Service(30) + Word(map) + Byte(plot)); }
bool Tgk_MsgSender::SendBoardUsePrice(uint32_t price) { return Queue(Service(31) + Int(price)); }
bool Tgk_MsgSender::SendRestUsePrice(uint32_t price) { return Queue(Service(32) + Int(price)); }
// The four codes are not in pairs: 33 and 36 request and confirm the game board, while 34 and 35
// do the same for the rest.
bool Tgk_MsgSender::SendGameBoardRequest() { return Queue(Service(33)); }
bool Tgk_MsgSender::SendRestRequest() { return Queue(Service(34)); }
bool Tgk_MsgSender::SendRestConfirm() { return Queue(Service(35)); }
bool Tgk_MsgSender::SendGameBoardConfirm() { return Queue(Service(36)); }
bool Tgk_MsgSender::SendPorterListRequest() { return Queue(Service(37)); }
bool Tgk_MsgSender::SendServiceRequest39(uint8_t value) { return Queue(Service(39) + Byte(value)); }
bool Tgk_MsgSender::SendLogisticsRequest40() { return Queue(Service(40)); }
// The words are item id, second key and amount, in that order. SendCenterDeposit uses the same
// three behind an owner id.
bool Tgk_MsgSender::SendBankDeposit(uint16_t itemId, uint16_t secondKey, uint16_t amount) {
  return Queue(Service(41) + Word(itemId) + Word(secondKey) + Word(amount));
}
bool Tgk_MsgSender::SendLogisticsRequest42() { return Queue(Service(42)); }
bool Tgk_MsgSender::SendLogisticsRequest44() { return Queue(Service(44)); }
bool Tgk_MsgSender::SendServiceRequest45(const std::string& data) { return Queue(Service(45) + data); }
bool Tgk_MsgSender::SendCenterDeposit(int32_t owner, uint16_t itemId, uint16_t secondKey, uint16_t amount) {
  // The owner is made unsigned before encoding, so a negative id goes out as its bit pattern, -5
  // as 4294967291.
  return Queue(Service(46) + Int(static_cast<uint32_t>(owner)) + Word(itemId) + Word(secondKey) + Word(amount));
}
bool Tgk_MsgSender::SendLogisticsRequest47() { return Queue(Service(47)); }
bool Tgk_MsgSender::SendCraftPracticeStep(uint8_t record) { return Queue(Service(48) + Byte(record)); }
bool Tgk_MsgSender::SendSkillTraining(const std::string& data) { return Queue(Service(49) + data); }
bool Tgk_MsgSender::SendServiceRequest50() { return Queue(Service(50)); }
bool Tgk_MsgSender::SendOwlCommand(uint8_t value) { return Queue(Service(51) + Byte(value)); }
bool Tgk_MsgSender::SendHireServant() { return Queue(Service(52)); }
bool Tgk_MsgSender::SendServiceRequest53() { return Queue(Service(53)); }
// With the same value this gives the same bytes as SendEncounterAnswer, so the two must be kept in
// step.
bool Tgk_MsgSender::SendServiceRequest54(uint8_t value) { return Queue(Service(54) + Byte(value)); }
bool Tgk_MsgSender::SendHirePageBoy(uint8_t value) { return Queue(Service(55) + Byte(value)); }
bool Tgk_MsgSender::SendServiceRequest56() { return Queue(Service(56)); }
bool Tgk_MsgSender::SendServiceRequest57() { return Queue(Service(57)); }
bool Tgk_MsgSender::SendServiceRequest58(const std::string& data) { return Queue(Service(58) + data); }
bool Tgk_MsgSender::SendServiceRequest59(const std::string& data) { return Queue(Service(59) + data); }
// Code 60 is also built by SendMergeVote, which puts a single vote byte where this method takes
// free data.
bool Tgk_MsgSender::SendServiceRequest60(const std::string& data) { return Queue(Service(60) + data); }
// Same message as SendMergeRequest.
bool Tgk_MsgSender::SendServiceRequest61() { return Queue(Service(61)); }
bool Tgk_MsgSender::SendWishText(const std::string& data) { return Queue(Service(62) + data); }
bool Tgk_MsgSender::SendWishLightChoice(uint8_t light) { return Queue(Service(63) + Byte(light)); }
bool Tgk_MsgSender::SendServiceRequest64() { return Queue(Service(64)); }
bool Tgk_MsgSender::SendJewelBoxRequest65(const std::string& data) { return Queue(Service(65) + data); }
bool Tgk_MsgSender::SendJewelBoxRequest66(const std::string& data) { return Queue(Service(66) + data); }
bool Tgk_MsgSender::SendServiceRequest67(const std::string& data) { return Queue(Service(67) + data); }
bool Tgk_MsgSender::SendServiceRequest68(const std::string& data) { return Queue(Service(68) + data); }
bool Tgk_MsgSender::SendServiceRequest69(const std::string& data) { return Queue(Service(69) + data); }
// Codes 70 and 71 don't appear in this run because SendHqWarEntry builds them after its check.
bool Tgk_MsgSender::SendServiceRequest72() { return Queue(Service(72)); }
bool Tgk_MsgSender::SendServiceRequest73(const std::string& data) { return Queue(Service(73) + data); }
bool Tgk_MsgSender::SendServiceRequest74(const std::string& data) { return Queue(Service(74) + data); }
bool Tgk_MsgSender::SendServiceRequest75(const std::string& data) { return Queue(Service(75) + data); }
bool Tgk_MsgSender::SendFurnaceStart() { return Queue(Service(77)); }
// The three words always go out and are told apart only by position, so a caller with fewer items
// must still pass something for each slot.
bool Tgk_MsgSender::SendFurnaceItems(uint16_t slot1, uint16_t slot2, uint16_t slot3) {
  return Queue(Service(78) + Word(slot1) + Word(slot2) + Word(slot3));
}
bool Tgk_MsgSender::SendServiceRequest79(const std::string& data) { return Queue(Service(79) + data); }
bool Tgk_MsgSender::SendServiceRequest80(const std::string& data) { return Queue(Service(80) + data); }
bool Tgk_MsgSender::SendServiceRequest81(const std::string& data) { return Queue(Service(81) + data); }
bool Tgk_MsgSender::SendServiceRequest82(const std::string& data) { return Queue(Service(82) + data); }
bool Tgk_MsgSender::SendServiceRequest83(const std::string& data) { return Queue(Service(83) + data); }
bool Tgk_MsgSender::SendServiceRequest84(const std::string& data) { return Queue(Service(84) + data); }
bool Tgk_MsgSender::SendServiceRequest85(const std::string& data) { return Queue(Service(85) + data); }
// The field holds a single byte, so a caller with a wider item number has to reduce it first.
bool Tgk_MsgSender::SendMasteryPracticeStep(uint8_t itemLow) { return Queue(Service(88) + Byte(itemLow)); }
bool Tgk_MsgSender::SendBookTraining(const std::string& data) { return Queue(Service(89) + data); }
