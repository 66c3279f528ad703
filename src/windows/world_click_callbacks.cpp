/*
 * Carries out what follows a click in the world or an answer to a prompt: the choice is tested on
 * local state, and either a notice appears or a request goes to the server. The placing routines
 * share PlaceAt for the spot tests and differ in how they treat the cursor and the quick slot
 * afterwards. The cursor remembers which quick slot an item came from, and CommandBar carries
 * names and the arrest target between steps. The item-name lookup and the history file at the end
 * serve the auction watch.
 */
#include "windows/world_click_callbacks.h"
#include "windows/mir_mainwugon.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/data_path.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "res/text_helpers.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "battle/bx.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

WorldClickSeams WorldClickHooks;

namespace {

constexpr const char* kItemHistoryFile = "prlfile\\LookUpItem.txt";
// A limit in bytes, not characters: 30 bytes hold 15 double-byte characters.
constexpr size_t kHistoryLineBytes = 30;

void ClickNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void EndHeld() {
  if (GameCursor != nullptr) GameCursor->CancelHeld();
}

// Without a character list the map is 0, which matches none of the inn maps.
int32_t ClickMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

// The cast keeps only the low 16 bits of the value.
std::string Word(int32_t v) { return Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(v)); }

// The clicked world point: the view's corner plus the mouse.
void WorldPoint(int32_t& x, int32_t& y) {
  // A missing view or menu handler counts as 0, so a point always comes out.
  x = (MapView != nullptr ? MapView->OriginX : 0) + (GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0);
  y = (MapView != nullptr ? MapView->OriginY : 0) + (GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0);
}

// Tests a column of six cells, from two above the clicked cell to three below it. Point (100, 200)
// is cell (6, 12), so rows 10 to 15 of column 6 must all be free. Without a ground map no spot is
// refused here.
bool GroundUnfit(int32_t x, int32_t y) {
  if (GroundMap == nullptr) return false;
  const int32_t cx = x / 16, cy = y / 16;
  for (int32_t d : {0, -2, -1, 1, 2, 3})
    if (GroundMap->IsBlocked(cx, cy + d)) return true;
  return false;
}

// Both refuses only when the two axes each exceed 100; Either refuses when one does. An offset of
// 150 by 40 passes Both and fails Either.
enum class FarRule { Both, Either };

struct PlaceRow {
  const char* Unfit;
  const char* Close;
  FarRule Far;
  uint8_t Sub;
};

// The spot tests, then the request; true when the request went out.
bool PlaceAt(const PlaceRow& row) {
  // The tests run in the order ground, objects, distance, and the first to fail decides the
  // notice. Each failure also ends what the cursor holds, so the caller has nothing to undo.
  int32_t x = 0, y = 0;
  WorldPoint(x, y);
  if (GroundUnfit(x, y)) {
    ClickNotice(row.Unfit);
    EndHeld();
    return false;
  }
  // The hook is tested before the call because calling an empty std::function throws.
  if (WorldClickHooks.HitsObject && WorldClickHooks.HitsObject(x, y, -1)) {
    ClickNotice(row.Close);
    EndHeld();
    return false;
  }
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  const int32_t dx = std::abs((own != nullptr ? own->X : 0) - x);
  const int32_t dy = std::abs((own != nullptr ? own->Y : 0) - y);
  const bool far = row.Far == FarRule::Both ? (dx > 100 && dy > 100) : (dx > 100 || dy > 100);
  if (far) {
    ClickNotice("距离太远");
    EndHeld();
    return false;
  }
  if (GameSender != nullptr) GameSender->SendGameTableCommand(row.Sub, Word(x) + Word(y));
  return true;
}

// 255 stands for no slot. The callers test for a value below 8, so any other number also counts as
// "not from a quick slot".
uint8_t RememberedQuickSlot() { return GameCursor != nullptr ? GameCursor->QuickSlot : 255; }

void EmptyRememberedSlot() {
  const uint8_t s = RememberedQuickSlot();
  if (s < 8 && OwnRole != nullptr) OwnRole->ClearQuickSlot(s);
}

// After a pumpkin, snowman or sand castle: from a quick slot the slot is
// emptied and the cursor ends; from the inventory the cursor stays armed.
void AfterPlanted() {
  if (RememberedQuickSlot() >= 8) return;
  // The slot number lives in the cursor, so the slot is emptied before the cursor's hold is ended.
  EmptyRememberedSlot();
  EndHeld();
}

// TargetName changes only when the roster knows the clicked id as a player, but the request goes
// out for any character hit. A null or non-character hit does nothing, since dynamic_cast then
// yields null.
void PickForNpcCommand(HoverObject* hit, int sub) {
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  if (man == nullptr) return;
  if (PlayerRoster != nullptr && CommandBar != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(man->Id)) CommandBar->TargetName = p->Name;
  if (GameSender != nullptr) GameSender->SendNpcCommand(sub, man->Id, std::string(), 0);
}

// The prompt is shared, so a length set for one question would otherwise carry over to the next.
void ResetPromptLength() {
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
    SharedTextPrompt->TextEditor->SetMaxLength(16);
}

// Nothing but blanks: bytes up to 32 and the full-width blank A1 A1.
bool IsBlankText(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c <= 32) continue;
    // The full-width blank counts only as a pair: A1 A1 is skipped whole, while A1 followed by
    // another byte, or a lone A1 at the end, is text.
    if (c == 0xA1 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) == 0xA1) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

uint8_t FoldAscii(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; }

}  // namespace

// A hit that is no character, or is the own character, falls through to the last notice. A null
// hit returns without one.
void PickArrestTarget(HoverObject* hit) {
  if (hit == nullptr) return;
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  if (man != nullptr) {
    // The map is tested before the target, so on these maps even a click on the own character gets
    // the inn notice.
    static constexpr int32_t kInns[] = {1309, 1310, 2822, 2823, 3309, 3310, 3320, 3321};
    const int32_t map = ClickMap();
    for (int32_t inn : kInns)
      if (map == inn) return ClickNotice("客栈内无法攻击");
    const bool own = MapCharacters != nullptr && man->Id == MapCharacters->OwnId();
    if (!own) {
      if (OwnRole == nullptr || OwnRole->GetFactionId() == 0)
        return ClickNotice("你目前未加入任何门派，不可使用抓拿公敌指令");
      if (man->Id == -1) return;
      // An index into the character list is kept, not the id; AttackArrestedTarget looks the
      // character up by that index.
      if (CommandBar != nullptr && MapCharacters != nullptr) CommandBar->ArrestTarget = MapCharacters->IndexOfId(man->Id);
      if (GameSender != nullptr) GameSender->SendTypedMessage(139, std::string(1, '\x03') + Tgk_MsgSender::IntToBytes(man->Id));
      return;
    }
  }
  ClickNotice("欲抓拿门派公敌请点选玩家");
}

void AttackArrestedTarget() {
  if (CommandBar == nullptr || MapCharacters == nullptr) return;
  const Tgk_Man* man = MapCharacters->GetByIndex(CommandBar->ArrestTarget);
  if (man == nullptr) return;
  // The fight is requested against the id GetTargetId returns for the picked character, and the
  // reach test uses that same id.
  int64_t target = man->GetTargetId();
  if (!MapCharacters->CanReachMan(static_cast<int32_t>(target))) return;
  MapCharacters->OwnCharacter().StopHere();
  EndHeld();
  TBX* b = BattleScreen;
  if (GameScene == nullptr || b == nullptr || GameSender == nullptr) return;
  // PrepareBattle comes before SendAttack, which reads its arguments from the battle screen's
  // request fields.
  GameScene->PrepareBattle(target, 1, 1, 1, 0, 7);
  GameSender->SendAttack(target, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind, b->RequestByte4,
                         b->RequestByte5, b->RequestNumber, b->RequestRandom, 0, 0);
}

void PickPlayerForNpcCommand12(HoverObject* hit) { PickForNpcCommand(hit, 12); }
void PickPlayerForNpcCommand23(HoverObject* hit) { PickForNpcCommand(hit, 23); }

// Blanks are trimmed only for the "0" test; the name lookup compares the text exactly as typed.
void AuctionWatchEntered(bool ok, const std::string& text) {
  if (!ok || text.empty() || GameSender == nullptr) return;
  if (TrimBlanks(text) == "0") {
    // "0" sends item number 0 and leaves the watched name and the history untouched.
    GameSender->SendNpcCommand(17, 0, Word(0), 0);
    return;
  }
  const int32_t index = IndexOfItemName(text);
  if (index < 0) return ClickNotice("无此物品");
  const ItemRecord& r = ItemTable[static_cast<size_t>(index)];
  switch (r.TradeClass()) {
    case 4: case 5: case 8: case 9: case 12: return ClickNotice("所查询的物品是不可拍卖的");
    default: break;
  }
  if (CommandBar != nullptr) CommandBar->WatchedItemName = text;
  GameSender->SendNpcCommand(17, 0, Word(r.Id()), 0);
  // Reached only for a known item of an allowed trade class, so refused names never enter the
  // history.
  LookUpItemHistory(text);
}

void FireworkTextEntered(bool ok, const std::string& text) {
  if (ok) {
    if (text.empty() || CommandBar == nullptr) return;
    CommandBar->FireworkText = text;
    CommandBar->LaunchFirework(37012, 0, 200);
    return;
  }
  // On cancel the firework is written back into its quick slot, with the same 37012, 0 and 200
  // that the launch uses. From the inventory there is no slot to restore.
  const uint8_t s = RememberedQuickSlot();
  if (s < 8 && OwnRole != nullptr) {
    QuickItemSlot& q = OwnRole->QuickSlots[s];
    q.ItemId = 37012;
    q.SecondKey = 0;
    q.Extra = 200;
    q.Active = 1;
  }
}

void PlaceCampfireClick() {
  // The campfire uses the looser distance rule and its own sub-code 16, and it leaves the quick
  // slot as it is.
  if (PlaceAt({"此地不能生火", "此地不能生火", FarRule::Both, 16})) EndHeld();
}

void IgnoreWorldClick() {}

void PlantPumpkinClick() {
  if (PlaceAt({"此地不能种南瓜", "南瓜之间不能太靠近", FarRule::Either, 90})) AfterPlanted();
}

// Unlike the other three that use sub-code 90, the tree ends the cursor's hold even when the item
// came from the inventory. The request itself is alike for all four: the code and the point.
void PlantTreeClick() {
  if (!PlaceAt({"此地不能种", "树之间不能太靠近", FarRule::Either, 90})) return;
  EmptyRememberedSlot();
  EndHeld();
}

void BuildSnowmanClick() {
  if (PlaceAt({"此地不能堆雪人", "雪人之间不能太靠近", FarRule::Either, 90})) AfterPlanted();
}

void BuildSandCastleClick() {
  if (PlaceAt({"此地不能堆沙堡", "沙堡之间不能太靠近", FarRule::Either, 90})) AfterPlanted();
}

void WishTextEntered(bool ok, const std::string& text) {
  if (!ok || IsBlankText(text)) {
    ResetPromptLength();
    return;
  }
  // The cut is at 32 bytes, not characters.
  if (CommandBar != nullptr) CommandBar->TargetName = text.substr(0, 32);
  EmptyRememberedSlot();
  if (GameCursor != nullptr) {
    // The animation is loaded under number 58 before the cursor switches to that mode.
    LoadGameCursorFile(58, "cursor\\Cur62_02.ani");
    GameCursor->SetMode(58);
    // Clears the click action, so the next click in the world does not run an earlier routine.
    GameCursor->ArmClickAction(nullptr);
  }
  ResetPromptLength();
}

void HuntTargetEntered(bool ok, const std::string& text) {
  if (!ok || text.empty() || OwnRole == nullptr) return;
  // Naming oneself ends here without a notice.
  if (MapCharacters != nullptr && text == MapCharacters->OwnCharacter().GetName()) return;
  const Tgk_Player* found = nullptr;
  if (PlayerRoster != nullptr)
    for (int i = 0; i < PlayerRoster->Count() && found == nullptr; ++i)
      if (const Tgk_Player* p = PlayerRoster->GetByIndex(i); p != nullptr && p->Name == text) found = p;
  if (found == nullptr) return ClickNotice(text + "不在线上...");
  // The item was set aside in HuntTarget when it was used. The data is the player's id, the item
  // id, its second key and one extra byte.
  const PendingItemRecord& item = ItemUseState.HuntTarget;
  if (GameSender != nullptr)
    GameSender->SendServantCommand(87, Tgk_MsgSender::IntToBytes(found->Id) + Word(item.ItemId) +
                                           Word(item.SecondKey) + std::string(1, static_cast<char>(item.Extra)));
}

void ConfirmRecordMartialArts(bool ok) {
  if (ok && GameSender != nullptr) GameSender->SendGameTableCommand(5, std::string());
}

void ConfirmArtPractice(bool ok, int32_t kind) {
  if (GameSender == nullptr) return;
  if (!ok) {
    // Cancelling tells the server first and then closes the creation window.
    GameSender->SendSkillCommand(10, std::string());
    if (CreateWugonWindow != nullptr) CreateWugonWindow->CloseForm();
    return;
  }
  // During the self-challenge the tier slot holds the kind's weapon class,
  // which the equipment rules read.
  if (CommandBar != nullptr) CommandBar->OwnArtTier = OwnArtWeaponClass(static_cast<uint8_t>(kind));
  GameSender->SendSkillCommand(13, std::string(1, static_cast<char>(kind)));
  // Both sources give a number from 0 to 65535; the C library's generator serves only when there
  // is no scene.
  const int64_t seed = GameScene != nullptr ? GameScene->RollBelow(65536) : std::rand() % 65536;
  GameSender->SendAttack(0, 1, 1, 0, 9, 1, 3, 11002, seed, 0, 0);
  if (GameScene != nullptr) GameScene->FightPending = 1;
}

bool HasWeddingInvitation() {
  if (OwnRole == nullptr) return false;
  // The card is a sundry and lies on the third page, where the send window
  // looks for it; the first page is looked at too.
  for (const size_t p : {size_t{0}, size_t{2}}) {
    const InventoryPage& page = OwnRole->Pages[p];
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
      if (page.Entries[i].ItemId == 40386) return true;
  }
  return false;
}

// The first match wins and the comparison is exact. Index 0 is scanned too, so an empty text could
// match the empty record; AuctionWatchEntered turns empty text away beforehand.
int32_t IndexOfItemName(const std::string& text) {
  // Records 1..ItemCount are the items (0 is the empty record): the scan
  // never reads past the table.
  const size_t last = std::min<size_t>(ItemCount, kItemTableSize - 1);
  for (size_t i = 0; i <= last; ++i)
    if (ItemTable[i].Name() == text) return static_cast<int32_t>(i);
  return -1;
}

bool SameNameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<uint8_t>(a[i]), cb = static_cast<uint8_t>(b[i]);
    // The trail byte of a double-byte character can have the value of an ASCII letter. Folding it
    // would make two characters equal that differ only in trail bytes 0x41 and 0x61.
    if (ca >= 0x80) {
      // A double-byte character: both bytes as they are.
      if (ca != cb) return false;
      if (i + 1 < a.size()) {
        ++i;
        if (a[i] != b[i]) return false;
      }
      continue;
    }
    if (FoldAscii(ca) != FoldAscii(cb)) return false;
  }
  return true;
}

std::vector<std::string> ReadItemHistory() {
  std::vector<std::string> lines;
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  const auto path = DataPath::Find(root, kItemHistoryFile);
  if (!path) return lines;
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary and written with CR LF, so getline leaves the CR at the end of
    // each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, kHistoryLineBytes));
  }
  return lines;
}

// A name already listed leaves the file unchanged and does not move to the top. A new one is
// written before the old lines: adding C to B, A gives C, B, A.
void LookUpItemHistory(const std::string& name) {
  const std::vector<std::string> lines = ReadItemHistory();
  for (const std::string& l : lines)
    if (SameNameFolded(l, name)) return;
  std::string text = name + "\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  try {
    DataPath::WriteReplacing(root, kItemHistoryFile, text);
  } catch (const std::exception&) {
    // A history that cannot be written only loses its newest name.
  }
}
