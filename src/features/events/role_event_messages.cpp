/*
 * Takes one event payload, picks a case by its first byte and applies the rest to the client: the
 * own role, the stage, the players and characters, the art data, the open windows, or a reply
 * queued on the link. DispatchRoleEventMessage passes one reader, already past that byte, to the
 * helpers, which must read the fields in message order. The globals they write to may be null and
 * are tested first. Weapon records, art lists and marks stay in shared tables between messages, so
 * one sub-code may change what another stored. A RangeError thrown halfway through a list leaves
 * the records before it stored.
 */
#include "features/events/role_event_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "windows/wyl_logoutstudy.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/growth/dov_drillwugon.h"
#include "features/events/dov_pop5.h"
#include "net/gk_commute.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "stage/message_reader.h"
#include "ui/choice_popup.h"
#include "ui/mir_form.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/choice_answers.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/ground/flashpicmanager.h"

namespace {

void RoleNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Copies by iterators, so zero bytes inside the reply are kept; without a link the reply is
// dropped.
template <size_t N>
void QueueFixed(const std::array<uint8_t, N>& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(std::string(bytes.begin(), bytes.end()));
}

using WeaponRecord = Tgk_StageCtrl::WeaponAttributeRecord;

// Keeps the raw bytes beside the decoded fields, because sub-codes 77 and 107 later patch single
// bytes in place. The callers pass 24 or 25 as the size, and the layout is chosen by that alone.
WeaponRecord ReadWeaponRecord(MessageReader& r, size_t size) {
  const std::string raw = r.Bytes(size);
  WeaponRecord rec;
  for (size_t i = 0; i < size; ++i) rec.Bytes[i] = static_cast<uint8_t>(raw[i]);
  // Low byte first: bytes 34 12 (hex) give key 0x1234, which is 4660.
  rec.Key = static_cast<uint16_t>(rec.Bytes[0] | rec.Bytes[1] << 8);
  // The bytes are widened to unsigned before shifting, so a top byte of 128 or more does not
  // overflow a signed int; FF FF FF FF becomes owner -1.
  rec.OwnerId = static_cast<int32_t>(static_cast<uint32_t>(rec.Bytes[2]) | static_cast<uint32_t>(rec.Bytes[3]) << 8 |
                                     static_cast<uint32_t>(rec.Bytes[4]) << 16 |
                                     static_cast<uint32_t>(rec.Bytes[5]) << 24);
  // The 25-byte records (the made-by-class weapons) name the weapon's item
  // id after the owner; the 24-byte ones keep their name index there.
  if (size == 25) rec.ItemId = static_cast<uint16_t>(rec.Bytes[6] | rec.Bytes[7] << 8);
  // The two (kind, value) attribute pairs follow the flag byte, which the
  // 25-byte records have one byte later.
  const size_t pairsAt = size == 25 ? 9 : 8;
  // The pairs take bytes 8..11 of a 24-byte record and 9..12 of a 25-byte one.
  rec.Pairs = {{{rec.Bytes[pairsAt], rec.Bytes[pairsAt + 1]}, {rec.Bytes[pairsAt + 2], rec.Bytes[pairsAt + 3]}}};
  return rec;
}

// Both fields must be zero: a record with key 0 but a real owner still counts as taken. ClearKey
// frees an entry by assigning a default record, which has to pass this test.
bool IsEmptyRecord(const WeaponRecord& r) { return r.Key == 0 && r.OwnerId == 0; }

// Stores into entries first..last: the entry of the same key, else the
// first empty one; nothing when all are taken.
template <size_t N>
void StoreByKey(std::array<WeaponRecord, N>& table, size_t first, size_t last, const WeaponRecord& rec) {
  // The whole range is searched for the key before any empty entry is used. Clearing leaves holes,
  // so with entry 1 empty and key 7 in entry 2, a single pass would store a second key 7 in entry
  // 1.
  for (size_t i = first; i <= last; ++i)
    if (!IsEmptyRecord(table[i]) && table[i].Key == rec.Key) {
      table[i] = rec;
      return;
    }
  for (size_t i = first; i <= last; ++i)
    if (IsEmptyRecord(table[i])) {
      table[i] = rec;
      return;
    }
}

// Unlike StoreByKey this does not look for the key, so a key that arrives twice takes two entries.
// A full range drops the record.
template <size_t N>
void StoreFirstEmpty(std::array<WeaponRecord, N>& table, size_t first, size_t last, const WeaponRecord& rec) {
  for (size_t i = first; i <= last; ++i)
    if (IsEmptyRecord(table[i])) {
      table[i] = rec;
      return;
    }
}

int32_t OwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// Worn slot 6 (index 5) holds the weapon.
uint16_t WornWeaponKey() { return OwnRole != nullptr ? OwnRole->WornSlots[5].SecondKey : 0; }

// Changes the raw bytes only, low byte first; Key, OwnerId, ItemId and Pairs keep the values
// decoded on arrival.
void SetWordAt(WeaponRecord& r, size_t at, uint16_t v) {
  r.Bytes[at] = static_cast<uint8_t>(v & 0xFF);
  r.Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Goes on after a match, since StoreFirstEmpty can leave the same key in several entries. Entry 0
// is not used by these tables, so the search starts at 1.
template <size_t N>
void ClearKey(std::array<WeaponRecord, N>& table, size_t last, uint16_t key) {
  for (size_t i = 1; i <= last; ++i)
    if (!IsEmptyRecord(table[i]) && table[i].Key == key) table[i] = {};
}

// Both tables count from 1 and are split by owner, and the record size picks the table. The
// 24-byte records keep the own role's in 1..2 and other owners' in 3..4; the 25-byte ones use
// 1..20 and 21..40. The ranges passed below must keep to this split.
void WeaponRecords(uint8_t sub, MessageReader& r) {
  if (GameStage == nullptr) return;
  auto& own = GameStage->OwnWeaponAttributes;
  auto& others = GameStage->WeaponAttributes;
  switch (sub) {
    case 74:
      StoreFirstEmpty(own, 1, 2, ReadWeaponRecord(r, 24));
      RoleNotice("获得属性武器");
      return;
    case 105:
      StoreFirstEmpty(others, 1, 20, ReadWeaponRecord(r, 25));
      RoleNotice("获得属性武器");
      return;
    case 75:
    case 106: {
      const bool small = sub == 75;
      // Read only to step over it; the records run to the end of the message.
      r.U16();
      while (!r.AtEnd()) {
        const WeaponRecord rec = ReadWeaponRecord(r, small ? 24 : 25);
        // The owner id picks the half: a 25-byte record of another owner goes to 21..40, and when
        // that half is full it is dropped even if 1..20 has room.
        const bool mine = rec.OwnerId == OwnId();
        if (small)
          StoreByKey(own, mine ? 1 : 3, mine ? 2 : 4, rec);
        else
          StoreByKey(others, mine ? 1 : 21, mine ? 20 : 40, rec);
      }
      return;
    }
    case 77:
    case 107: {
      const uint16_t a = r.U16();
      const uint16_t b = r.U16();
      const uint8_t c = r.U8();
      // The message carries no key, so the new values go to the record of the weapon worn when it
      // arrives. With no matching record nothing changes.
      const uint16_t key = WornWeaponKey();
      if (sub == 77) {
        for (size_t i = 1; i <= 4; ++i)
          if (!IsEmptyRecord(own[i]) && own[i].Key == key) {
            // The first word goes to the later offset: a = 0x0102 puts 2 in byte 18 and 1 in byte
            // 19, while b fills bytes 14 and 15.
            SetWordAt(own[i], 18, a);
            SetWordAt(own[i], 14, b);
            own[i].Bytes[13] = c;
            return;
          }
      } else {
        for (size_t i = 1; i <= 40; ++i)
          if (!IsEmptyRecord(others[i]) && others[i].Key == key) {
            // The same three fields as for sub-code 77, each one byte later because of the longer
            // record.
            SetWordAt(others[i], 19, a);
            SetWordAt(others[i], 15, b);
            others[i].Bytes[14] = c;
            return;
          }
      }
      return;
    }
    case 83: ClearKey(own, 4, r.U16()); return;
    case 108: ClearKey(others, 40, r.U16()); return;
    default: return;
  }
}

// Both fields are read before the roster is tested. EventMark loops until the reader is at its
// end, so returning before the reads would keep that loop running forever without a roster.
void MarkPlayer(MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t mark = r.U8();
  if (PlayerRoster == nullptr) return;
  if (Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfId(id))) p->EventMark = mark;
}

// 109: a count (not used) and the records up to the end, none at all
// being a list too; 110: one record.
void EventMark(MessageReader& r, bool list) {
  // The single form has no count in front, so it must branch off before the two bytes below are
  // skipped.
  if (!list) return MarkPlayer(r);
  r.U16();
  while (!r.AtEnd()) MarkPlayer(r);
}

void TournamentAnswer(MessageReader& r) {
  const uint8_t kind = r.U8();
  if (kind < 1 || kind > 3) return;
  // Kinds 1..3 open the popup as 252..254; other kinds have already returned without opening
  // anything.
  Tdov_Pop_5* pop = OpenEventListPopup(0, kind + 251);
  pop->Lines.clear();
  if (kind == 1) {
    // The time must be read first, as the next line takes all the remaining bytes as one text.
    pop->MatchTimeText = EventDateTimeText(r.Double());
    pop->Lines.push_back(r.Rest());
  } else if (kind == 2) {
    while (!r.AtEnd()) pop->Lines.push_back(r.ShortString());
  } else {
    pop->TournamentsHeld = r.U16();
    pop->TournamentShown = r.U16();
    pop->Lines.push_back("比赛已举办 " + std::to_string(pop->TournamentsHeld) + " 届");
    pop->Lines.push_back(" 第 " + std::to_string(pop->TournamentShown) + " 届 比赛成绩");
    // The place is not in the message: it is the position in the list, counted from 1.
    for (int n = 1; !r.AtEnd(); ++n) pop->Lines.push_back("   " + std::to_string(n) + " " + r.ShortString());
  }
}

// The configured servers: server.ini's addresses and the one the client
// was started with.
bool ConfiguredServer(const std::string& address) {
  // FindServerName needs somewhere to put the name; only its result matters here. The tests below
  // skip an unset gateway address, so an empty address does not match one that was never filled
  // in.
  std::string name;
  if (FindServerName(address, name)) return true;
  if (MainWindow != nullptr && !MainWindow->GatewayAddress.empty() && MainWindow->GatewayAddress == address) return true;
  return GameStage != nullptr && !GameStage->GatewayAddress.empty() && GameStage->GatewayAddress == address;
}

void ServerSwitch(MessageReader& r) {
  const int32_t login = r.I32();
  const size_t len = r.U8();
  // The length is checked before the text is read; a value above 15 throws and no switch begins.
  if (len > 15) throw RangeError("server switch address longer than 15");
  const std::string address = r.Bytes(len);
  if (!ConfiguredServer(address)) {
    // The login value stays out of the log.
    WriteErrorLog("server switch to an address not configured refused: " + address);
    return;
  }
  // Reached only with an address the client already had in its own settings.
  if (GameStage != nullptr) GameStage->BeginServerSwitch(login, address);
}

// The move to the second socket belongs to a server switch: the switch
// message closed the first socket and the next frames log in on the second
// one. Without a switch under way the move would start a login that the
// server in use reads as garbage, and the session would end; it is refused.
// The move also ends the timed pills of the advanced life skills.
void MoveToSecondSocket() {
  if (GameLink == nullptr) return;
  // Either sign is enough: the link still has a switch pending, or the stage has one marked.
  // Sub-code 69 clears the stage's mark. A repeated move when already on the second server passes
  // as well and resets the pill slots again.
  const bool switching = GameLink->SwitchPending || (GameStage != nullptr && GameStage->SwitchingServer != 0);
  if (!switching && !GameLink->OnSecondServer) {
    WriteErrorLog("move to the second server refused: no server switch under way");
    return;
  }
  GameLink->OnSecondServer = true;
  if (AdvancedSkillState != nullptr) AdvancedSkillState->PillSlots = {};
}

void ToolState(MessageReader& r) {
  const uint8_t v = r.U8();
  if (v == 1) {
    // Value 1 takes effect only from an OnlineTime of 1200 on; below that ToolInUse keeps its
    // value.
    if (GameStage != nullptr && GameStage->OnlineTime > 1199 && OwnRole != nullptr) OwnRole->ToolInUse = 1;
  } else if (v == 2) {
    QueueFixed(protocol_profile::ProbeReply82);
  } else {
    // Every value other than 1 and 2 ends up here, 0 included.
    if (OwnRole != nullptr) OwnRole->ToolInUse = 0;
    // The tool's armed cursor action ends at once (no injected press).
    if (GameCursor != nullptr) GameCursor->CancelClickAction();
  }
}

// Flash pictures over characters: 1 adds up to three, 2 adds one with a
// notice for the own character, 3 removes one, 4 adds one quietly. A
// character that is not on the map is skipped.
void FlashPictures(MessageReader& r) {
  const uint8_t op = r.U8();
  // Operation 0 ends before the character id is read, so the message may stop after this byte.
  if (op == 0) return;
  const int32_t id = r.I32();
  // May be null for a character not on the map; the branches below still read their fields and
  // then skip the change.
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  const bool own = OwnRole != nullptr && id == OwnRole->Id;
  // An unknown key gives an empty name, so the notice then shows empty brackets.
  const auto name = [](uint16_t key) {
    const FlashPicRecord* rec = FlashPics != nullptr ? FlashPics->FindRecord(key) : nullptr;
    return rec != nullptr ? rec->Name : std::string();
  };
  if (op == 1) {
    for (int i = 0; i < 3; ++i) {
      // All three pairs are read whatever they hold, so a key of 0 marks an unused place and the
      // next pair still lines up.
      const uint16_t key = r.U16();
      const int32_t time = r.I32();
      if (key != 0 && man != nullptr) man->StartFlashPicture(key, time);
    }
  } else if (op == 2 || op == 4) {
    const uint16_t key = r.U16();
    const int32_t time = r.I32();
    const bool added = man != nullptr && man->StartFlashPicture(key, time);
    // Needs a picture that was really added, so a refused start gives no notice; operation 4
    // differs from 2 only in leaving this out.
    if (op == 2 && own && added) RoleNotice("恭喜你！获得光影[" + name(key) + "]");
  } else if (op == 3) {
    const uint16_t key = r.U16();
    const bool removed = man != nullptr && man->StopFlashPicture(key);
    if (own && removed) RoleNotice("你已删除光影[" + name(key) + "]");
  }
}

// The option list tells when the role will be deleted; its fourth row
// (the second entry) cancels the deletion.
void RoleDeletionNotice(MessageReader& r) {
  const double when = r.Double();
  // Stored before the test for 0, so a message with time 0 resets the command bar's value without
  // showing the list.
  if (CommandBar != nullptr) CommandBar->RoleDeletionTime = when;
  TMir_Form* list = OptionListForm;
  if (when == 0 || list == nullptr) return;
  std::string date = EventDateTimeText(when);
  // The text has a space before its comma, so cutting at the first space turns "2023/3/15 ,
  // 12:00:00" into "2023/3/15".
  date = date.substr(0, date.find(' '));
  list->CloseList();
  list->SetBounds(280, 140, 295, 326);
  list->PictureKey = "cwugon2";
  list->Caption = "您的角色将于下列时间被删除";
  list->Header1 = date;
  // Centres the date in the 295-wide list, reckoning 4 units for half a character: 147 - 4 * 9 =
  // 111 for "2023/3/15". The result stays within 0..147, which fits the byte.
  list->Header1Left = static_cast<uint8_t>(std::max<int32_t>(0, 295 / 2 - 4 * static_cast<int32_t>(date.size())));
  list->CaptionColor = 2113;
  list->CaptionTop = 60;
  list->Header1Color = 2113;
  list->Header1Top = 90;
  list->RowColor = 31;
  list->ClearRows();
  // The empty rows have empty pick boxes: only rows 3 and 4 can be chosen.
  for (const char* row : {"", "", "1.我已了解角色即将被删除", "2.我要取消删角设定", "", ""}) list->AddRow(row);
  list->OnChoose = OnDeletionNoticeChosen;
  list->ChooseContext = list;
  list->ShowList(1);
}

// 450 bytes: the 50 art slots (flag, level u16, value i32, art id u16).
void ReplaceArtSlots(MessageReader& r) {
  // The whole block is read even without an own role. Each slot takes 1 + 2 + 4 + 2 = 9 bytes, and
  // 50 * 9 = 450, so a change to a field's width must change this number too.
  const std::string block = r.Bytes(450);
  if (OwnRole == nullptr) return;
  MessageReader b(block);
  for (MartialArtSlot& slot : OwnRole->MartialArts) {
    slot.Flag = b.U8();
    slot.Level = b.U16();
    slot.Value = b.I32();
    slot.ArtId = b.U16();
  }
}

// Another owner's self-made arts: stored under their ids 10001..12400.
void OwnerSelfMadeArts(MessageReader& r) {
  const uint16_t owner = r.U16();
  r.U16();
  // Tested before any record is read, because the owner number is used as the index below.
  if (owner < 1 || owner > 200) throw RangeError("self-made arts of an owner outside 1..200");
  while (!r.AtEnd()) {
    const std::string raw = r.Bytes(SelfMadeArtRecord::Size);
    const SelfMadeArtRecord rec = kfdata::ReadSelfMadeArt(reinterpret_cast<const uint8_t*>(raw.data()));
    // Ids up to 10000 are skipped and the loop goes on, whereas an id above 12400 ends the message
    // with an error; what was stored before it stays.
    if (rec.ArtId <= 10000) continue;
    if (rec.ArtId > 12400) throw RangeError("self-made art id above 12400");
    if (KFData == nullptr) continue;
    auto& list = KFData->OwnerSelfMadeArts[owner];
    bool replaced = false;
    // A record with a known id replaces the old one in its place, so sending the list again does
    // not make it grow.
    for (SelfMadeArtRecord& old : list)
      if (old.ArtId == rec.ArtId) {
        old = rec;
        replaced = true;
      }
    if (!replaced) list.push_back(rec);
  }
}

// The art caps for the open point-distribution window, else for the open
// logout-study window; at most 50 records are taken (layout in the
// protocol profile).
void FillArtCaps(MessageReader& r) {
  namespace pp = protocol_profile;
  // The point-distribution window wins when both are open, and the other one's table is left as it
  // is. With neither open the records are dropped.
  ArtCapTable* table = DrillPointsForm != nullptr   ? &DrillPointsForm->ArtCaps
                       : LogoutStudyWindow != nullptr ? &LogoutStudyWindow->ArtCaps
                                                    : nullptr;
  if (table == nullptr) return;
  static_assert(pp::ArtCapRecords == std::tuple_size<ArtCapTable>::value);
  for (ArtCapEntry& entry : *table) {
    // The end is tested only between records. A short message fills the front of the table and
    // leaves the later entries with their former values.
    if (r.AtEnd()) return;
    const std::string bytes = r.Bytes(pp::ArtCapRecordSize);
    // Each field gets its own reader at an offset from the profile, so the order of these three
    // lines does not matter.
    entry.LevelCap = MessageReader(bytes, pp::ArtCapLevelAt).U16();
    entry.ArtId = MessageReader(bytes, pp::ArtCapArtIdAt).U16();
    entry.ProficiencyCap = MessageReader(bytes, pp::ArtCapProficiencyAt).I32();
  }
}

// Another owner's art texts from entry 101 on; the rest past entry 140 is
// dropped.
void OwnerArtTexts(MessageReader& r) {
  const uint16_t owner = r.U16();
  r.U16();
  if (owner < 1 || owner > 200) throw RangeError("art texts of an owner outside 1..200");
  // Counted from 0, so this is entry 101.
  constexpr size_t kFirstEntry = 100;
  std::vector<std::string>* texts = nullptr;
  if (KFData != nullptr) {
    texts = &KFData->OwnerArtTexts[owner];
    // Makes sure every index written below exists; texts already held under the count are kept.
    texts->resize(VRN_KFManager::OwnerArtTextCount);
  }
  for (size_t entry = kFirstEntry; !r.AtEnd(); ++entry) {
    // Fixed 9-byte records: a length byte and up to 8 bytes of text.
    const std::string raw = r.Bytes(9);
    // Must come before the write, since the message may hold more records than the table has
    // entries left.
    if (entry >= VRN_KFManager::OwnerArtTextCount) {
      WriteErrorLog("event 63: art texts past entry 140 dropped");
      return;
    }
    // A length byte above 8 is cut to the 8 bytes present: 12 gives 8, while 3 takes raw[1..3].
    const size_t length = std::min<size_t>(static_cast<uint8_t>(raw[0]), 8);
    if (texts != nullptr) (*texts)[entry] = raw.substr(1, length);
  }
}

// Answers 1..6 of sub-code 78, stored from index 0; the order is the meaning.
const char* const kAttributeResults[6] = {"设定成功", "属性点数已满", "属性种类已满", "属性点数不足", "属性点数相斥", "合成失败"};

std::string ArtName(uint16_t id) { return KFData != nullptr ? KFData->GetKFName(id, 0) : std::string(); }

}  // namespace

std::string EventDateTimeText(double days) {
  if (!std::isfinite(days) || days < -693593 || days > 2958465) return std::string();
  const auto whole = static_cast<int64_t>(std::floor(days));
  int64_t secs = std::llround((days - static_cast<double>(whole)) * 86400.0);
  int64_t day = whole;
  // Rounding can reach a full day: 45000.999999 gives 86400 seconds, which must become 00:00:00 of
  // day 45001 and not hour 24.
  if (secs >= 86400) {
    secs -= 86400;
    ++day;
  }
  // Days from 1899-12-30 to a civil date.
  int64_t z = day - 25569 + 719468;  // to 1970-01-01, then to 0000-03-01
  // The calendar repeats every 400 years, or 146097 days. For day 45000, z is 738899, so era is 5
  // and doe is 8414.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365: (8414 - 5) / 365 gives year 23 of the era, and
  // doy below becomes 14.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March = 0, which puts the leap day at the end of the year. Day 14 gives mp
  // 0, so d is 15 and m is 3.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the year that began the March before, so they need one more.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%lld/%lld/%lld , %02lld:%02lld:%02lld", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secs / 3600),
                static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
  return buf;
}

// True means the sub-code is known, not that anything changed: unknown values and null targets
// still return true. Only an empty payload or an unknown sub-code gives false.
bool DispatchRoleEventMessage(const std::string& payload) {
  if (payload.empty()) return false;
  // The cast matters for codes above 127: where char is signed, 130 would read as -126 and miss
  // its case.
  const auto sub = static_cast<uint8_t>(payload[0]);
  MessageReader r(payload, 1);
  switch (sub) {
    case 24: ReplaceArtSlots(r); return true;
    case protocol_profile::ArtCapSubCode: FillArtCaps(r); return true;
    case 63: OwnerArtTexts(r); return true;
    case 64: OwnerSelfMadeArts(r); return true;
    case 25: {
      const uint16_t v = r.U16();
      if (OwnRole != nullptr) OwnRole->ContestValue = v;
      return true;
    }
    case 26: QueueFixed(protocol_profile::ProbeReply26); return true;
    case 27: QueueFixed(protocol_profile::ProbeReply27); return true;
    case 28: QueueFixed(protocol_profile::ProbeReply28); return true;
    case 29: QueueFixed(protocol_profile::ProbeReply29); return true;
    case 43: {
      const std::string levels = r.Bytes(5);
      if (OwnRole != nullptr)
        for (size_t i = 0; i < 5; ++i) OwnRole->SpecialSkillPoints[i] = static_cast<uint8_t>(levels[i]);
      return true;
    }
    case 44: {
      const uint16_t v = r.U16();
      if (OwnRole != nullptr) OwnRole->SpecialSkillRemaining = v;
      return true;
    }
    case 66: MoveToSecondSocket(); return true;
    case 67: ServerSwitch(r); return true;
    case 69:
      // Once this is cleared, sub-code 66 needs a switch pending on the link or an earlier move to
      // the second server.
      if (GameStage != nullptr) GameStage->SwitchingServer = 0;
      return true;
    case 70: {
      const uint16_t v = r.U16();
      if (ControlBar != nullptr) ControlBar->MartialArtLimit = v;
      return true;
    }
    case 71: {
      const uint8_t v = r.U8();
      // 1 sets the flag and 2 clears it; other values leave it as it was.
      if (GameStage != nullptr && (v == 1 || v == 2)) GameStage->NoDropFlag = v == 1 ? 1 : 0;
      return true;
    }
    case 72: {
      const uint8_t v = r.U8();
      if (v == 1) ShowChoicePopupByKind(0, 26, std::string());
      if (v == 2) RoleNotice("资格不符");
      if (v == 3) RoleNotice("已领过奖品..");
      return true;
    }
    case 74: case 75: case 77: case 83: case 105: case 106: case 107: case 108:
      WeaponRecords(sub, r);
      return true;
    case 78: {
      const uint8_t v = r.U8();
      // The range test guards the table index, so other values show nothing.
      if (v >= 1 && v <= 6) RoleNotice(kAttributeResults[v - 1]);
      return true;
    }
    case 82: ToolState(r); return true;
    case 86: TournamentAnswer(r); return true;
    case 91: {
      const uint8_t v = r.U8();
      // 0 and 1 are stored as the setting, 3 asks for a reply instead, and the rest do nothing.
      if ((v == 0 || v == 1) && BattleScreen != nullptr) BattleScreen->AltFieldSetup = v;
      if (v == 3 && GameLink != nullptr) GameLink->QueueMessage(std::string("\x31\x09\x05", 3));
      return true;
    }
    case 93: {
      const std::string rec = r.Bytes(80);
      if (ControlBar != nullptr)
        for (size_t i = 0; i < 80; ++i) ControlBar->EventRecord[i] = static_cast<uint8_t>(rec[i]);
      return true;
    }
    case 94: ShowChoicePopupByKind(0, 13, r.Rest()); return true;
    case 100: ShowChoicePopupByKind(0, 16, r.Rest()); return true;
    case 109: EventMark(r, true); return true;
    case 110: EventMark(r, false); return true;
    case 111: {
      // Read as signed and turned back to unsigned, so large totals survive: -1 on the reader's
      // side is 4294967295 points.
      const auto points = static_cast<uint32_t>(r.I32());
      if (OwnRole != nullptr) OwnRole->GamePoints = points;
      return true;
    }
    case 114: ShowChoicePopupByKind(0, 30, std::string()); return true;
    case 117: RoleNotice("获得武功:" + ArtName(r.U16())); return true;
    case 118: {
      const uint16_t art = r.U16();
      const int32_t exp = r.I32();
      RoleNotice("得到:" + ArtName(art) + "  " + "经验值:" + std::to_string(exp));
      return true;
    }
    case 121: {
      const uint8_t v = r.U8();
      if (OwnRole != nullptr) OwnRole->MoneyBillions = v;
      return true;
    }
    case 123: RoleDeletionNotice(r); return true;
    case 130: FlashPictures(r); return true;
    case 125: {
      const uint8_t v = r.U8();
      if (v == 0) RoleNotice("兑换成功！");
      if (v == 1) RoleNotice("兑换点数不足");
      if (v == 2) RoleNotice("物品信息有误");
      return true;
    }
    default: return false;
  }
}
