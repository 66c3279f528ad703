/*
 * Runs the single chooser window held in BonusChooser, from opening to the request its choice
 * sends. OpenMode sets up the window and its lines, a click goes through OptionAt to ChooseOption,
 * and that branches on the mode. Prompts and confirmations answer later through callbacks, so a
 * chooser that waits for an answer is kept alive, often hidden, and its callbacks compare their
 * context with BonusChooser before using it. The inventory item actions read the item from
 * InventoryWindow's current selection, not from the opening text. The referral questions can use a
 * chooser that never went through OpenMode.
 */
#include "features/events/mir_bonus.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_predicates.h"
#include "ui/modal_close.h"
#include "ui/form_closing.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/shops/activated_items.h"
#include "net/gk_commute.h"
#include "net/protocol_profile.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_itemchecks.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"

// Also set while the chooser is hidden behind a prompt, so OpenBonusChooser refuses during that
// time too.
TMir_Bonus* BonusChooser = nullptr;

namespace {

void BonusNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Low byte first: 0x1234 becomes 34 12. Appending single characters keeps zero bytes, which a C
// string would end at.
std::string BonusWord(uint16_t v) {
  std::string s;
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
  return s;
}

struct BonusGeometry {
  int32_t Left, Top, Width, Height;
  const char* Picture;
  int32_t CloseX, CloseY;
};

BonusGeometry GeometryOf(int32_t mode) {
  if (mode == 2) return {300, 100, 254, 240, "ash002", 230, 10};
  if (mode >= 5 && mode <= 7) return {300, 110, 295, 326, "cwugon2", 258, 21};
  return {300, mode == 3 ? 10 : 200, 196, 144, "add004", 170, 10};
}

// The line's text position and click area (x0..x1, y0..y1) in the window.
struct BonusLinePlace {
  int32_t X, Y, X1;
};

// Each step between lines is larger than the 16 pixels OptionAt adds to Y, so click areas never
// overlap. The default serves modes 5 to 7; mode 3 has no lines to place.
BonusLinePlace LinePlace(int32_t mode, int32_t i) {
  switch (mode) {
    case 1: return {50, 50 + 30 * i, 146};
    case 2: return {14, 20 + 60 * i, 142};
    case 4: return {25, 25 + 25 * i, 250};
    default: return {30, 80 + 40 * i, 250};
  }
}

// The own role's entries of the item on its page that the recycle or
// discard takes, in page order.
bool MatchesOnPage(const InventoryEntry& e, uint16_t item, uint16_t key, uint8_t extra, uint8_t page,
                   bool recycle) {
  if (e.ItemId != item) return false;
  // The top bit of State is ignored. A discard takes entries of state 0 only, a recycle also those
  // of state 4.
  const uint8_t state = e.State & 0x7F;
  if (recycle ? (state != 0 && state != 4) : state != 0) return false;
  const int32_t special = ItemSpecialKind(item);
  if (!recycle) {
    // For these items the id alone does not tell entries apart, so the second key and the extra
    // byte must match the selected entry as well. Other discards match on the id.
    if ((page == 1 || page == 2) && special == 1) return e.SecondKey == key && e.Extra == extra;
    return true;
  }
  if (page == 1) {
    if (special == 1 || special == 2) return e.SecondKey == key && e.Extra == extra;
    // Ids in these inclusive ranges are told apart by the second key while the extra byte is
    // ignored. An item 11182 needs an equal second key; 11185 lies outside and matches by id
    // alone, unless its special kind was handled above.
    static const uint16_t ranges[][2] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                                         {15119, 15123}, {15901, 15906}, {18120, 18124}};
    for (const auto& r : ranges)
      if (item >= r[0] && item <= r[1]) return e.SecondKey == key;
    return true;
  }
  if (page == 2 && special == 1) return e.SecondKey == key && e.Extra == extra;
  return true;
}

// The row is the mode minus 5. A null entry marks an unused place, which OpenMode skips so that
// Lines holds real options only.
const char* const kPackageLines[3][4] = {
    {"无敌落跑鞋1 + 克晕丸1", "铁甲丸10 + 狂暴丹10 + 蛇胆1", "霹雳弹1 + 迷宫记录仪1", "霹雳腰包1"},
    {"金创药10 + 回气丹10", "铁甲丸5 + 狂暴丹5", "迷宫记录仪1", nullptr},
    {"回城卷5 + 金创药5", "霹雳弹2", "克晕丸3", nullptr},
};

}  // namespace

// Starts hidden because AskReferral may use a chooser just as the context of its prompts, without
// ever showing it.
TMir_Bonus::TMir_Bonus() {
  SetVisible(false);
  auto* close = new Tgk_CloseButton(this);
  CloseButton = close;
  close->PicId = WidgetPicIndex("cls002");
  close->SetBounds(170, 10, 16, 16);
  close->OnClick = [this] { Close(); };
}

void TMir_Bonus::OpenMode(int32_t mode, const std::string& text) {
  Mode = mode;
  Text = text;
  const BonusGeometry g = GeometryOf(mode);
  SetBounds(g.Left, g.Top, g.Width, g.Height);
  PicId = WidgetPicIndex(g.Picture);
  CloseButton->SetBounds(g.CloseX, g.CloseY, 16, 16);
  Lines.clear();
  switch (mode) {
    case 1: Lines = {"填介绍人资料", "兑换回馈红利"}; break;
    case 2: Lines = {"A.回馈红利 3 点", "B.回馈红利 5 点", "C.回馈红利 10 点"}; break;
    case 3:
      // The text has fixed fields: bytes 0 to 9 are the code and up to 20 bytes after them the
      // phrase. A text of 10 bytes or fewer leaves the phrase empty.
      Code = text.substr(0, std::min<size_t>(10, text.size()));
      Phrase = text.size() > 10 ? text.substr(10, 20) : std::string();
      break;
    case 4: {
      Lines = {"1.放置快捷列", "2.丢弃此类物品", "3.系统资源回收", "4.统计此类物品数量"};
      // "X#@#(1..12)" gives the name "X" and the range "(1..12)". CountText skips the four
      // characters "(1.." and drops the closing bracket, leaving "12". Without the separator the
      // whole text is the name, and the range and count stay empty.
      const size_t sep = text.find("#@#");
      ItemName = text.substr(0, sep);
      const std::string range = sep == std::string::npos ? std::string() : text.substr(sep + 3);
      CountText = range.size() > 5 ? range.substr(4, range.size() - 5) : std::string();
      // The index equals the option number, so ChooseOption can use Prompts[option] directly;
      // entry 0 stays empty.
      Prompts[1] = "请输入要放置「" + ItemName + "」的物品到快捷列的数量" + range;
      Prompts[2] = "请输入要丢弃「" + ItemName + "」物品的数量" + range;
      Prompts[3] = "请输入要系统回收「" + ItemName + "」物品的数量" + range;
      break;
    }
    case 5:
    case 6:
    case 7:
      for (const char* line : kPackageLines[mode - 5])
        if (line != nullptr) Lines.emplace_back(line);
      break;
    default: break;
  }
  Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// All four edges count as inside. In mode 2 the second line covers x 14 to 142 and y 80 to 96, and
// a hit there returns 2. Mode 3 has no lines, so it returns 0 everywhere.
int32_t TMir_Bonus::OptionAt(int32_t rx, int32_t ry) const {
  for (size_t i = 0; i < Lines.size(); ++i) {
    const BonusLinePlace p = LinePlace(Mode, static_cast<int32_t>(i));
    if (rx >= p.X && rx <= p.X1 && ry >= p.Y && ry <= p.Y + 16) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void TMir_Bonus::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  const int32_t option = OptionAt(x - Left, y - Top);
  if (option != 0) ChooseOption(option);
}

// Takes the 1-based number from OptionAt. A branch that still needs an answer leaves the chooser
// in place for its callback; the others close it or, on some refusals, leave it open for another
// choice.
void TMir_Bonus::ChooseOption(int32_t option) {
  Chosen = option;
  if (Mode == 1) {
    if (option == 1) BonusNotice("活动已结束");
    // Must come before the next line, since OpenBonusChooser does nothing while BonusChooser is
    // still set.
    Close();
    if (option == 2) OpenBonusChooser(2, std::string());
    return;
  }
  if (Mode == 2) {
    // Hidden rather than closed, because the confirmation below carries this object as its
    // context.
    SetFormShown(this, false);
    if (SharedConfirmBox == nullptr) return Close();
    const char* const letters[3] = {" A ", " B ", " C "};
    SharedConfirmBox->AskWithTag(
        option, std::string("你已确定选择兑换") + letters[(option - 1) % 3] + "选项",
        [](void* ctx, bool ok, int32_t tag) {
          auto* self = static_cast<TMir_Bonus*>(ctx);
          // Only the pointer value is compared before any member is touched, so an answer that
          // arrives after the chooser has gone is dropped.
          if (self != BonusChooser) return;
          // The request is the byte 11 (hex) followed by the option: choosing B sends 11 02.
          // Either answer then closes the chooser.
          if (ok && GameSender != nullptr)
            GameSender->SendMarriageCommand(std::string("\x11", 1) + static_cast<char>(tag));
          self->Close();
        },
        this);
    return;
  }
  if (Mode >= 5 && Mode <= 7) {
    if (SharedConfirmBox == nullptr) return;
    const std::string line = Lines[static_cast<size_t>(option - 1)];
    SharedConfirmBox->AskWithTag(
        option, "确定要换『" + line + "_" + "(一经按下「确认」后,恕无法退换宝物)",
        [](void* ctx, bool ok, int32_t) {
          auto* self = static_cast<TMir_Bonus*>(ctx);
          if (self != BonusChooser) return;
          // A refusal makes the still visible chooser modal again, so the player can pick another
          // line.
          if (!ok) {
            if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, self);
            return;
          }
          static const uint8_t packageBytes[3] = {5, 8, 7};
          if (GameSender != nullptr)
            GameSender->SendGameTableCommand(100 + self->Mode - 5,
                                             std::string(1, static_cast<char>(packageBytes[self->Mode - 5])));
          self->Close();
        },
        this);
    return;
  }
  // Past this point only mode 4 remains, and it needs the inventory window for the selected item.
  if (Mode != 4 || InventoryWindow == nullptr) return;
  const Tgk_ItemForm& inv = *InventoryWindow;
  const uint16_t item = inv.SelectedItemId;
  if (option == 1) {
    // An item the bar refuses keeps the chooser open (the check names why);
    // the placement itself is the inventory window's, which owns the
    // selected item and the shortcut pages.
    if (!IsShortcutEligible(item)) return;
    // Copied first because Close gives up this chooser, and its Prompts with it, before the number
    // prompt opens.
    const std::string prompt = Prompts[1];
    Close();
    if (SharedTextPrompt == nullptr) return;
    SharedTextPrompt->AskNumber(
        prompt, 0,
        [](void*, bool ok, int32_t n) {
          // The callback gets no chooser as context, since that is already closed; it looks up
          // InventoryWindow when the answer arrives.
          if (InventoryWindow != nullptr) InventoryWindow->PutOnQuickBar(ok, n);
        },
        nullptr);
    return;
  }
  if (option == 4) {
    char line[200];
    // Reports the count from the opening text; the inventory is not counted again here.
    std::snprintf(line, sizeof line, "您身上目前有「%s」个「%s」", CountText.c_str(), ItemName.c_str());
    if (MessageLog != nullptr) MessageLog->AddChatLine(line, 16);
    Close();
    return;
  }
  const uint16_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  // On these three maps a discard of items 44002 to 44007 becomes a recycle. This stands before
  // the checks below, so they and the prompt see option 3: item 44003 on map 9122 skips the ground
  // test and asks Prompts[3].
  if (option == 2 && (map == 9122 || map == 9140 || map == 9141) && item >= 44002 && item <= 44007) option = 3;
  if (RefuseActivatedItem(item, inv.SelectedSecondKey, inv.SelectedExtra) || map == 1802) return;
  if (GameStage != nullptr && GameStage->ContestFlag != 0) {
    BonusNotice("比赛中无法丢弃物品");
    return Close();
  }
  // Item 40943 can be given up only once the waist pack is empty.
  if (item == 40943 && OwnRole != nullptr && OwnRole->HasWaistPackItems()) {
    BonusNotice("请先卸下霹雳腰包上的东西");
    return Close();
  }
  // Only a discard puts things on the ground, so a recycle is not held to this test.
  if (option == 2 && WorldObjectList != nullptr && MapCharacters != nullptr) {
    const auto& own = MapCharacters->OwnCharacter();
    if (WorldObjectList->HitsObject(own.X, own.Y, 22)) {
      BonusNotice("请留口饭给别人吧");
      return Close();
    }
  }
  uint16_t index = 0;
  const uint8_t trade = GetItemRecord(item, index).TradeClass();
  // Trade classes 4, 5, 8 and 9 block both actions, except that IsSpecialRangeItem still lets such
  // an item be recycled.
  const bool tradeOk = trade != 4 && trade != 5 && trade != 8 && trade != 9;
  if (tradeOk || (option == 3 && IsSpecialRangeItem(item))) {
    // Stored again because option may have changed from 2 to 3 above, and the callback passes
    // Chosen on to CountEntered.
    Chosen = option;
    SetFormShown(this, false);
    if (SharedTextPrompt == nullptr) return Close();
    SharedTextPrompt->AskNumber(
        Prompts[option], 0,
        [](void* ctx, bool ok, int32_t n) {
          auto* self = static_cast<TMir_Bonus*>(ctx);
          if (self == BonusChooser) self->CountEntered(self->Chosen, ok, n);
        },
        this);
    return;
  }
  BonusNotice("此物品无法丢弃");
  Close();
}

// Builds one 9-byte record per entry: id, second key, extra byte, then target x and y. It returns
// fewer than count records when fewer entries match, and an empty string without a role or for a
// page outside 1 to 4. The role's inventory is only read.
std::string TMir_Bonus::DiscardEntries(uint16_t item, uint16_t key, uint8_t extra, uint8_t page, int32_t count) {
  std::string out;
  if (OwnRole == nullptr || page < 1 || page > 4) return out;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  const int32_t end = std::min(p.Length, InventoryPage::Capacity);
  int32_t x = 0, y = 0;
  if (MapCharacters != nullptr) x = MapCharacters->OwnCharacter().X, y = MapCharacters->OwnCharacter().Y;
  for (int32_t i = 0; i < end && count > 0; ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (!MatchesOnPage(e, item, key, extra, page, false)) continue;
    // Each unit gets its own spot around the role. With x = 100, a draw of 0 gives 90 and a draw
    // of 19 gives 109.
    const int32_t dx = x + static_cast<int32_t>(RandomBelow(20)) - 10;
    const int32_t dy = y + static_cast<int32_t>(RandomBelow(20)) - 10;
    out += BonusWord(e.ItemId) + BonusWord(e.SecondKey) + static_cast<char>(e.Extra) +
           BonusWord(static_cast<uint16_t>(dx)) + BonusWord(static_cast<uint16_t>(dy));
    --count;
  }
  return out;
}

// Besides building the request this removes the entries from the own role, so call it only when
// the result can be sent at once. Each group takes 7 bytes: id, second key, extra byte and the
// number of entries.
std::string TMir_Bonus::RecycleGroups(uint16_t item, uint16_t key, uint8_t extra, uint8_t page, int32_t count) {
  std::string out;
  if (OwnRole == nullptr || page < 1 || page > 4 || count < 1) return out;
  struct Key {
    std::string Text;
    uint16_t Id, Second;
    uint8_t Extra;
  };
  std::vector<Key> keys;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  const int32_t end = std::min(p.Length, InventoryPage::Capacity);
  // All matches are copied before anything is removed, so RemoveItems below cannot disturb this
  // walk over the page.
  for (int32_t i = 0; i < end; ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (!MatchesOnPage(e, item, key, extra, page, true)) continue;
    char text[16];
    // Zero padding makes text order equal numeric order and puts equal entries side by side: id
    // 501, second key 7, extra 3 gives "0050100007003". The 13 characters and the terminator fit
    // the buffer for any values of these fields.
    std::snprintf(text, sizeof text, "%.5d%.5d%.3d", e.ItemId, e.SecondKey, e.Extra);
    keys.push_back({text, e.ItemId, e.SecondKey, e.Extra});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Text < b.Text; });
  // The limit counts entries, not groups, and may cut a run short. Sorted keys A A B B with a
  // count of 3 give A with 2 and B with 1.
  const size_t n = std::min(static_cast<size_t>(count), keys.size());
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && keys[j].Text == keys[i].Text) ++j;
    out += BonusWord(keys[i].Id) + BonusWord(keys[i].Second) + static_cast<char>(keys[i].Extra) +
           BonusWord(static_cast<uint16_t>(j - i));
    OwnRole->RemoveItems(keys[i].Id, keys[i].Second, keys[i].Extra, 0, static_cast<int32_t>(j - i));
    i = j;
  }
  // A charm that raises an advanced total while carried stops raising it
  // once the last one is gone.
  static constexpr uint16_t kCharms[] = {58396, 58397, 58398, 37147};
  if (!out.empty() && AdvancedSkillState != nullptr && std::find(std::begin(kCharms), std::end(kCharms), item) != std::end(kCharms) &&
      OwnRole->CountItem(item) == 0) {
    AdvancedSkillState->RecalcEquipStats(0);
    AdvancedSkillState->RecalcIceStats(0);
  }
  return out;
}

// Uses the item selected when the answer arrives. A cancelled prompt, a missing inventory window
// or a count of zero or less just closes the chooser.
void TMir_Bonus::CountEntered(int32_t option, bool ok, int32_t count) {
  if (!ok || InventoryWindow == nullptr || count <= 0) return Close();
  Tgk_ItemForm& inv = *InventoryWindow;
  const uint16_t item = inv.SelectedItemId;
  if (option == 2) {
    if (GameStage != nullptr && GameStage->DropLock != 0) return;
    // Tested on the number as typed, before it is lowered to what is held: 60 is refused even when
    // only 3 are there.
    if (count > 50) {
      BonusNotice("一次最多只能丢弃50个");
      return Close();
    }
    count = std::min(count, inv.SelectedCount);
    // Checked with the lowered count, since that is the number of objects the discard can put
    // down.
    if (!Tgk_ItemForm::GroundHasRoom(count)) {
      BonusNotice("地上物太多，暂时无法丢弃");
      return Close();
    }
    const std::string entries = DiscardEntries(item, inv.SelectedSecondKey, inv.SelectedExtra, inv.SelectedPage, count);
    if (!entries.empty() && GameSender != nullptr) GameSender->SendDropPrepared(entries);
    // Giving up 40943 also changes the inventory window's background and layout. ChooseOption has
    // already required its waist pack to be empty.
    if (item == 40943) {
      inv.BackgroundPic = WidgetPicIndex("frm004");
      inv.SetLayout(2);
    }
    return Close();
  }
  // Item 40943 is never recycled; option 3 only closes the chooser for it.
  if (option == 3 && item != 40943) {
    count = std::min(count, inv.SelectedCount);
    inv.SelectedCount = count;
    if (SharedConfirmBox == nullptr) return Close();
    SharedConfirmBox->AskWithTag(
        count, "确定要系统回收「" + ItemName + "」物品" + std::to_string(count) + "个",
        [](void*, bool yes, int32_t n) {
          // The sender must be checked before RecycleGroups runs, because that call already takes
          // the entries out of the own role. The context is null since the chooser closes while
          // this question is still open, so the selection is read anew from the inventory window.
          if (!yes || InventoryWindow == nullptr || GameSender == nullptr) return;
          const Tgk_ItemForm& w = *InventoryWindow;
          const std::string groups =
              RecycleGroups(w.SelectedItemId, w.SelectedSecondKey, w.SelectedExtra, w.SelectedPage, n);
          if (!groups.empty()) GameSender->SendEscortCommand("#" + groups);
        },
        nullptr);
  }
  Close();
}

// Reuses the chooser that exists, whatever its mode, or registers a new one that stays hidden. Sub
// 20 asks for the account; any other value asks for the name.
void TMir_Bonus::AskReferral(uint8_t sub) {
  if (BonusChooser == nullptr) {
    BonusChooser = new TMir_Bonus();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BonusChooser);
    BonusChooser->Mode = 1;
  }
  if (SharedTextPrompt == nullptr) return;
  if (sub == 20) {
    SharedTextPrompt->AskText(
        "请输入介绍人游戏帐号(※请填完整十码)",
        [](void* ctx, bool ok, const std::string& t) {
          auto* self = static_cast<TMir_Bonus*>(ctx);
          if (self == BonusChooser) self->AccountEntered(ok, t);
        },
        BonusChooser);
    // Fills in the first accepted prefix, so the player only has to add the eight digits
    // AccountEntered expects.
    SharedTextPrompt->TextEditor->SetText(protocol_profile::ReferralAccountPrefixes[0]);
  } else {
    BonusChooser->AskReferrerName();
  }
}

void TMir_Bonus::AskReferrerName() {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入介绍人游戏中「名称」",
      [](void* ctx, bool ok, const std::string& t) {
        auto* self = static_cast<TMir_Bonus*>(ctx);
        if (self == BonusChooser) self->NameEntered(ok, t);
      },
      this);
}

// Accepts two prefix letters and eight digits, and closes the chooser whatever the outcome, so a
// mistyped account has to be asked for again.
void TMir_Bonus::AccountEntered(bool ok, const std::string& text) {
  if (ok) {
    if (text.size() != 10) {
      BonusNotice("请填完整十码");
    } else {
      bool prefix = false;
      for (const char* p : protocol_profile::ReferralAccountPrefixes) {
        // Only the typed letters are raised to upper case; the prefixes in the table are compared
        // as they stand.
        const auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
        if (up(text[0]) == p[0] && up(text[1]) == p[1]) prefix = true;
      }
      bool digits = true;
      for (size_t i = 2; i < 10; ++i) digits = digits && text[i] >= '0' && text[i] <= '9';
      // stoul runs only after all eight characters are known to be digits, so it cannot throw, and
      // the largest value, 99999999, fits 32 bits. Leading zeros drop out: "00001234" becomes
      // 1234.
      const uint32_t account = prefix && digits ? static_cast<uint32_t>(std::stoul(text.substr(2))) : 0;
      if (!prefix || !digits) {
        BonusNotice("请正确输入帐号");
      } else if (OwnRole != nullptr && account == static_cast<uint32_t>(OwnRole->Id)) {
        BonusNotice("介绍人不能是自己");
      } else if (GameSender != nullptr) {
        // The account follows the byte 10 (hex) as four bytes, lowest first: 1234 is sent as 10 D2
        // 04 00 00.
        std::string m("\x10", 1);
        for (int i = 0; i < 4; ++i) m += static_cast<char>((account >> (8 * i)) & 0xFF);
        GameSender->SendMarriageCommand(m);
      }
    }
  }
  Close();
}

// Both answers lead to a second question. Refusing to confirm a name, or refusing to give up,
// returns to the name prompt, so the dialogue ends when one of the two questions is accepted.
void TMir_Bonus::NameEntered(bool ok, const std::string& name) {
  if (SharedConfirmBox == nullptr) return Close();
  if (ok) {
    SharedConfirmBox->AskWithData(
        name, "确定推荐「" + name + "」？",
        [](void* ctx, bool yes, const std::string& data) {
          auto* self = static_cast<TMir_Bonus*>(ctx);
          if (self != BonusChooser) return;
          if (!yes) return self->AskReferrerName();
          // The request is 31 3C and then at most the first 16 bytes of the name.
          if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x31\x3C", 2) + data.substr(0, 16));
          self->Close();
        },
        this);
    return;
  }
  SharedConfirmBox->AskWithData(
      "", "确定放弃推荐「介绍人」？",
      [](void* ctx, bool yes, const std::string&) {
        auto* self = static_cast<TMir_Bonus*>(ctx);
        if (self != BonusChooser) return;
        if (yes) self->Close();
        else self->AskReferrerName();
      },
      this);
}

void TMir_Bonus::Close() { CloseModalHeldForm(BonusChooser); }

void TMir_Bonus::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  // Mode 3 shows its two fields and has no options, so it returns before the hover and line
  // drawing.
  if (Mode == 3) {
    DrawWidgetText(t, {0, Left + 15, Top + 50, 0, 31, 0, 80, 16, "报到代码：", true});
    DrawWidgetText(t, {0, Left + 95, Top + 50, 0, 0xF800, 0, 100, 16, Code, true});
    DrawWidgetText(t, {0, Left + 15, Top + 80, 0, 31, 0, 80, 16, "通关密语：", true});
    DrawWidgetText(t, {0, Left + 95, Top + 80, 0, 0xF800, 0, 100, 16, Phrase, true});
    return;
  }
  if (Mode >= 5 && Mode <= 7) DrawWidgetText(t, {0, Left + 74, Top + 40, 0, 31, 0, 200, 16, "请选择要兑换的宝物", true});
  // Without a window handler the point is (-1, -1), which lies outside every line's area, so
  // nothing is lit.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX - Left : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY - Top : -1;
  const int32_t hover = OptionAt(mx, my);
  static const char* const kUnder[3] = {"《3支替身娃娃+100点数》", "《8支替身娃娃+200点数》",
                                        "《16支替身娃娃+450点数+马车回数卷20回乙张+脱胎换骨丹抽奖卷乙张》"};
  for (size_t i = 0; i < Lines.size(); ++i) {
    const BonusLinePlace p = LinePlace(Mode, static_cast<int32_t>(i));
    const bool lit = hover == static_cast<int32_t>(i) + 1;
    std::string line = Lines[i];
    int32_t x = p.X;
    // The number is drawn apart at x 30 and the text moves to 46, just after its 16-pixel field.
    // The click area still starts at 30, so the number can be clicked too.
    if (Mode >= 5) {
      DrawWidgetText(t, {0, Left + 30, Top + p.Y, 0, 31, 0, 16, 16, std::to_string(i + 1) + ".", true});
      x = 46;
    }
    // The line under the mouse turns from blue to green on red; hover comes from OptionAt, so what
    // is lit is exactly what a click would choose.
    DrawWidgetText(t, {0, Left + x, Top + p.Y, 0, lit ? 0x07E0 : 31, lit ? 0xF800 : 0, 230, 16, line, !lit});
    // The description stands 20 pixels below its line, outside the 16 pixels that react to a
    // click.
    if (Mode == 2 && i < 3)
      DrawWidgetText(t, {0, Left + 30, Top + 40 + 60 * static_cast<int32_t>(i), 0, 31, 0, 220, 16, kUnder[i], true});
  }
}

bool OpenBonusChooser(int32_t mode, const std::string& text) {
  if (BonusChooser != nullptr) return false;
  BonusChooser = new TMir_Bonus();
  // Registered before OpenMode, which asks the same handler to show, focus and make the form
  // modal.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BonusChooser);
  BonusChooser->OpenMode(mode, text);
  return true;
}
