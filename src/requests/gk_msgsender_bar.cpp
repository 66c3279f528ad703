// Command-bar, diplomacy, marriage and firework requests.
#include "chars/gk_player.h"
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "stage/gk_gameset.h"
#include "windows/gk_controlform.h"

using namespace family_fields;
using sender_helpers::Links;

namespace {

constexpr int MaxFriendsChatIds = 255;

std::string WordList(int n, const std::vector<int64_t>& ids) {
  if (n < 0 || static_cast<size_t>(n) > ids.size()) throw RangeError("more values than given");
  std::string out;
  for (int i = 0; i < n; ++i) out += Word(ids[i]);
  return out;
}

}  // namespace

bool Tgk_MsgSender::SendFriendsChat(const std::string& text) {
  if (!GameSettings || !PlayerRoster) return false;
  const Tgk_GameSet& set = *GameSettings;
  std::string ids;
  int count = 0;
  for (size_t i = 0; i < set.FriendNames.size() && count < MaxFriendsChatIds; ++i) {
    if (i >= set.FriendMarks.size() || set.FriendMarks[i] != FriendChatMark) continue;
    const Tgk_Player* player = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(set.FriendNames[i]));
    if (!player) continue;
    ids += Int(static_cast<uint32_t>(player->Id));
    ++count;
  }
  if (count == 0) return false;
  return Queue(Byte(4) + Byte(255) + Byte(count) + ids + Links() + text);
}

bool Tgk_MsgSender::SendOrgMailStart() { return Queue(Byte(84)); }
bool Tgk_MsgSender::SendOrgMail(const std::string& mail) { return Queue(Byte(85) + mail); }
bool Tgk_MsgSender::SendDataSums(uint8_t kind, const std::string& data) { return Queue(Byte(116) + Byte(kind) + data); }
bool Tgk_MsgSender::SendOnOffSwitch(uint8_t kind) { return Queue(Byte(118) + Byte(kind)); }
bool Tgk_MsgSender::SendBarRequest119() { return Queue(Byte(119)); }
bool Tgk_MsgSender::SendWorldMapOpen() { return Queue(Byte(122)); }

bool Tgk_MsgSender::SendFlowerGift(int64_t flower, int64_t zero, uint8_t value, int64_t id) {
  return Queue(Byte(128) + Word(flower) + Word(zero) + Byte(value) + Int(id));
}

bool Tgk_MsgSender::SendCreatureAction130(int n, const std::vector<int64_t>& ids) {
  return Queue(Byte(130) + WordList(n, ids));
}
bool Tgk_MsgSender::SendCreatureAction131(int n, const std::vector<int64_t>& ids) {
  return Queue(Byte(131) + WordList(n, ids));
}

bool Tgk_MsgSender::SendOrgDiplomacy(uint8_t kind, const std::string& org) {
  return Queue(Byte(136) + Byte(kind) + org);
}
bool Tgk_MsgSender::SendOrgDiplomacyAnswer(uint8_t kind, uint8_t answer, const std::string& org) {
  return Queue(Byte(137) + Byte(kind) + Byte(answer) + org);
}

bool Tgk_MsgSender::SendMarriageCommand(const std::string& data) { return Queue(Byte(138) + data); }
bool Tgk_MsgSender::SendMarriageSub(uint8_t kind, const std::string& data) {
  return Queue(Byte(138) + Byte(kind) + data);
}
bool Tgk_MsgSender::SendProposeMarriage(int64_t id) { return Queue(Byte(138) + Byte(6) + Int(id)); }
bool Tgk_MsgSender::SendMarriageItemUse(int64_t item, int64_t slot, uint8_t page) {
  return Queue(Byte(138) + Byte(10) + ItemRef(item, slot, page));
}
bool Tgk_MsgSender::SendMarriageRequest11(int64_t id) { return Queue(Byte(138) + Byte(11) + Int(id)); }
bool Tgk_MsgSender::SendMarriageAnswer(int64_t id, uint8_t answer) {
  return Queue(Byte(138) + Byte(12) + Int(id) + Byte(answer));
}
bool Tgk_MsgSender::SendMarriageRequest14(int64_t id) { return Queue(Byte(138) + Byte(14) + Int(id)); }
bool Tgk_MsgSender::SendOrgRequest140() { return Queue(Byte(140)); }

bool Tgk_MsgSender::SendFirework(uint8_t kind, int64_t item, int64_t slot, uint8_t page, int64_t x, int64_t y,
                                 uint8_t rnd, const std::vector<int64_t>& ids, int n, const std::string& text) {
  if (n < 0 || n > 255 || static_cast<size_t>(n) > ids.size()) throw RangeError("firework id count out of range");
  const std::string ref = ItemRef(item, slot, page);
  const std::string pos = Int(x) + Int(y);
  const uint8_t shape = static_cast<uint8_t>(item + (kind == 5 ? 108 : 114));
  std::string list;
  for (int i = 0; i < n; ++i) list += Int(ids[i]);
  const std::string check =
      CheckOf(142, {static_cast<uint32_t>(x), static_cast<uint32_t>(y), shape, rnd});
  return Queue(Byte(142) + Byte(kind) + ref + pos + Byte(rnd) + Byte(shape) + check + Byte(n) + list + text);
}

bool Tgk_MsgSender::SendNpcRequest143(int64_t npc) { return Queue(Byte(143) + Int(npc)); }

bool Tgk_MsgSender::SendOrgMoneyCommand(uint8_t kind, uint8_t value, int32_t amount) {
  std::string m;
  if (kind == 1) {
    m = Byte(146) + Byte(1) + Byte(value);
  } else if (kind == 2) {
    const uint64_t wide = static_cast<uint64_t>(static_cast<int64_t>(amount));  // sign-extended
    m = Byte(146) + Byte(2) + Byte(value);
    for (int i = 0; i < 8; ++i) m += Byte(static_cast<uint32_t>(wide >> (8 * i)));
  }
  return Queue(m);
}

bool Tgk_MsgSender::SendNpcRequest154(int64_t npc) { return Queue(Byte(154) + Int(npc)); }
