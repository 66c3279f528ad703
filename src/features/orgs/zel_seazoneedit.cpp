/*
 * Drives three sets of windows that turn little-endian byte records into fields and player choices
 * into SendSeaBaseCommand payloads: feeding a beast, viewing a depot, and editing a sea zone's
 * facilities. In the editor, LoadElements builds a sorted facility list and a grid of taken
 * 16-pixel cells; the building window then arms a kind, and a map press checks and places it.
 * Model and window reach each other through the SeaZoneEditor and SeaZoneBuildWindow globals, so
 * list and stock change together. Place uses the anchor and rectangle left by CheckFootprint or
 * PlaceGate, so one of them must run first. Confirming sends the layout before the model is freed.
 */
#include "features/orgs/zel_seazoneedit.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>

#include "chars/mainrole.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/dialog_text.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Builds an unsigned value from n bytes, lowest byte first, so the bytes 88 13 give 0x1388 = 5000.
// The inner cast to uint8_t keeps a byte above 127 from sign-extending into the higher bits. There
// is no bounds check here: callers make sure at + n lies within the string, and n may be at most
// 4.
uint32_t SzeLe(const std::string& s, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}

// Byte sizes of the packed records. A facility is code (1), X (2), Y (2) and durability (4); a
// depot record is an id (2), three bytes the readers skip, and a count (2) at offset 5. LayoutData
// and StockText write these same shapes, so a change here must be matched there.
constexpr size_t kSzeFacilityRecord = 9;
constexpr size_t kSzeFacilityLimit = 1000;
constexpr size_t kSzeDepotRecord = 7;

}  // namespace

// Parses a two-byte count followed by 9-byte records. The loop ends at whichever comes first: the
// stated count, the limit of 1000, or the last whole record in the text, so an overstated count or
// a cut-off tail yields fewer entries and never a read past the end. Kind, Picture and the
// rectangle are not filled here; LoadElements derives them.
std::vector<SeaZoneFacility> ReadSeaZoneFacilities(const std::string& list) {
  std::vector<SeaZoneFacility> out;
  if (list.size() < 2) return out;
  const size_t count = SzeLe(list, 0, 2);
  for (size_t i = 0, at = 2; i < count && i < kSzeFacilityLimit && at + kSzeFacilityRecord <= list.size();
       ++i, at += kSzeFacilityRecord) {
    SeaZoneFacility f;
    f.Code = static_cast<uint8_t>(list[at]);
    f.X = static_cast<int32_t>(SzeLe(list, at + 1, 2));
    f.Y = static_cast<int32_t>(SzeLe(list, at + 3, 2));
    f.Durability = static_cast<int32_t>(SzeLe(list, at + 5, 4));
    out.push_back(f);
  }
  return out;
}

void SeaZoneMaterials::Read(const std::string& records) {
  for (size_t at = 0; at + kSzeDepotRecord <= records.size(); at += kSzeDepotRecord) {
    const uint32_t key = SzeLe(records, at, 2);
    // The first test must come before the subtraction, because key is unsigned and a smaller key
    // would wrap to a huge index. Foreign ids are skipped, a repeated id takes its last count, and
    // ids absent from the records keep the count they had.
    if (key < FirstKey || key - FirstKey >= Counts.size()) continue;
    Counts[key - FirstKey] = static_cast<uint16_t>(SzeLe(records, at + 5, 2));
  }
}

// Takes a 9-byte body: level in byte 0, Value in bytes 1 to 4, Feed in bytes 5 to 8. A shorter
// body is refused before anything is written, so the window keeps its earlier state. The bar is
// computed from Value, not from Feed.
bool TZEL_FeedStBeast::ReadState(const std::string& body) {
  if (body.size() < 9) return false;
  Level = static_cast<uint8_t>(body[0]);
  Value = static_cast<int32_t>(SzeLe(body, 1, 4));
  Feed = static_cast<int32_t>(SzeLe(body, 5, 4));
  ApplyLayout(Level);
  BarWidth = BarFor(Level, Value);
  return true;
}

// Picks the window's size, picture and close button for the level; a level outside 0 to 5 leaves
// the present layout alone. CloseButton is used without a test, so it has to exist before the
// first call.
void TZEL_FeedStBeast::ApplyLayout(int32_t level) {
  if (level >= 0 && level <= 3) {
    SetBounds(185, 105, 489, 331);
    PicId = WidgetPicIndex("seaf09");
    CloseButton->SetBounds(456, 9, 23, 23);
    CloseButton->SetPicture("seaf08");
  } else if (level == 4 || level == 5) {
    SetBounds(180, 70, 522, 397);
    PicId = WidgetPicIndex("market01");
    CloseButton->SetBounds(490, 16, 16, 16);
    CloseButton->SetPicture("cls002");
  }
}

// The clickable area in window coordinates, which has to match where Paint draws the button:
// 335,215 up to level 3 and 405,253 at level 4. From level 5 on the rectangle is empty, and
// MouseDown treats that as having no button.
Rect TZEL_FeedStBeast::FeedButtonRect() const {
  if (Level <= 3) return Rect{335, 215, 335 + 86, 215 + 30};
  if (Level == 4) return Rect{405, 253, 405 + 86, 253 + 30};
  return Rect{};
}

// The feeding form is made on first use and registered with the menu handler, then reused through
// the global for as long as that stays set. It is shown before this window closes itself.
void TZEL_FeedStBeast::FeedClick() {
  if (SeaBeastFeedingWindow == nullptr) {
    SeaBeastFeedingWindow = new TZEL_FeedStBeastForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SeaBeastFeedingWindow);
  }
  SeaBeastFeedingWindow->ShowForm();
  CloseForm();
}

void TZEL_FeedStBeast::CloseForm() {
  if (SeaBeastFeedWindow == this) {
    CloseModalHeldForm(SeaBeastFeedWindow);
    return;
  }
  SetVisible(false);
}

void TZEL_FeedStBeast::MouseDown(uint8_t, int32_t x, int32_t y) {
  const Rect feed = FeedButtonRect();
  const int32_t rx = x - Left, ry = y - Top;
  if (!feed.Empty() && rx >= feed.left && rx < feed.right && ry >= feed.top && ry < feed.bottom) FeedClick();
}

void TZEL_FeedStBeast::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  const auto big = [&](int32_t x, int32_t y, const std::string& text, int32_t colour, uint8_t style) {
    DrawWidgetText(target, {2, Left + x, Top + y, style, colour, 0, 200, 24, text, true});
  };
  // Draws a widget picture at a window-relative place, either whole or cut to the given part. A
  // missing picture set or an unknown key draws nothing, so callers need no test of their own.
  const auto pic = [&](const char* key, int32_t x, int32_t y, const Rect* part) {
    const int32_t id = WidgetPicIndex(key);
    if (WidgetPics == nullptr || id < 0) return;
    if (part != nullptr)
      WidgetPics->DrawPicRect(id, target, Left + x, Top + y, *part, true);
    else
      WidgetPics->DrawPic(id, target, Left + x, Top + y, true);
  };
  const std::string level = "等级：" + std::to_string(Level) + "级";
  // The texts' column, the feed button, the scale and the bar by level.
  int32_t tx = 310, ty = 80, bx = 335, by = 215, sx = 204, sy = 246;
  if (Level == 4) tx = 370, bx = 405, by = 253, sx = 264, sy = 316;
  if (Level == 5) tx = 390, ty = 130;
  if (Level <= 5) {
    big(tx, ty, "海上总坛", 0xF800, 1);
    big(tx, ty + 30, "蛟龙圣兽", 0xF800, 1);
    big(tx, ty + 60, level, 0xF800, 1);
  }
  // Thresholds is indexed by level inside this branch alone, which keeps the index at 4 or below.
  // Level 5 therefore shows its texts and sprite but no button, scale or bar.
  if (Level <= 4) {
    const Rect button{86, 0, 172, 30};
    pic("lote01", bx, by, &button);
    big(bx + 10, by + 2, "喂 养", 0xFE04, 0);
    char scale[64];
    // Pads the line to 29 columns, with the 0 at the left end and the threshold flush right, so
    // one text labels both ends of the bar.
    std::snprintf(scale, sizeof scale, "%-2s%27s", "0", std::to_string(Thresholds[Level]).c_str());
    DrawWidgetText(target, {0, Left + sx, Top + sy, 0, 21, 0, 300, 20, scale, true});
    pic("gstove1", sx, sy + 14, nullptr);
    // The filled bar is cut to BarWidth pixels from its left edge. A width of 0 is skipped instead
    // of being passed on as an empty rectangle.
    const Rect bar{0, 0, BarWidth, 26};
    if (BarWidth > 0) pic("gstove2", sx + 6, sy + 20, &bar);
    // The feed value shows while the mouse is over the bar.
    const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX - Left : -1;
    const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY - Top : -1;
    const int32_t ax = sx + 6, ay = Level == 4 ? sy + 10 : sy + 20;
    if (mx >= ax && mx < ax + 230 && my >= ay && my < ay + 26)
      DrawWidgetText(target, {0, Left + ax + 105, Top + ay + (Level == 4 ? 15 : 5), 0, 21, 0, 200, 20,
                              std::to_string(Value), true});
  }
  // The beast: its level's sprite, a frame every 110 ms over ten frames.
  static constexpr int32_t kSprites[6][3] = {{44091, 330, 265}, {44086, 316, 245}, {44082, 330, 242},
                                             {44088, 316, 233}, {44079, 330, 230}, {44090, 370, 280}};
  if (Level <= 5) {
    // Moves at most one frame per paint however much time has passed, so the animation slows down
    // after a pause and does not jump. Frame runs 0 to 9 and starts again.
    if (FrameNow - FrameTick > 110) {
      Frame = static_cast<uint8_t>((Frame + 1) % 10);
      FrameTick = FrameNow;
    }
    if (SpriteEngine != nullptr)
      SpriteEngine->DrawSpriteOnSurface(Left + kSprites[Level][1], Top + kSprites[Level][2], 0, Rect{}, target, Frame,
                                        4, 1, kSprites[Level][0], nullptr);
  }
}

void TZEL_FeedStBeast::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// Scales the value to a 230-pixel bar through a whole percentage: half of the threshold gives 50,
// then 50 * 230 / 100 = 115. The division by the threshold truncates first, so the bar moves in
// steps of one percent. The 64-bit product keeps a large value from overflowing, and a width that
// does not fit a byte gives 0. Level 5 and above have no threshold and also give 0.
uint8_t TZEL_FeedStBeast::BarFor(int32_t level, int32_t feed) {
  if (level < 0 || level >= 5) return 0;
  const int64_t w = static_cast<int64_t>(feed) * 100 / Thresholds[static_cast<size_t>(level)] * 230 / 100;
  return w < 0 || w > 255 ? 0 : static_cast<uint8_t>(w);
}

TZEL_FeedStBeastForm::TZEL_FeedStBeastForm() {
  SetBounds(232, 38, 335, 436);
  Enabled = 1;
  PicId = WidgetPicIndex("seaf01");
  Grid = new TMir_Grid(this);
  Grid->SetBounds(64, 131, 272, 50);
  Grid->Build(0, 0, 0, 0);
  // The beast's food goes to the fourth page, the one the grid shows.
  Grid->Tag = 3;
  Grid->OnCellClick = [this](int32_t id, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    ChooseItem(static_cast<uint16_t>(id));
  };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(304, 9, 23, 23);
  CloseButton->SetPicture("seaf08");
  CloseButton->OnClick = [this] { CloseForm(); };
  DoneButton = new Tgk_Button(this);
  DoneButton->SetBounds(221, 338, 64, 28);
  DoneButton->SetPicture("seaf12");
  DoneButton->OnClick = [this] { CloseForm(); };
  SetVisible(false);
}

// The item ids the beast accepts, as four closed ranges. RefillGrid filters by it, so an item
// outside them does not reach the grid from there.
bool TZEL_FeedStBeastForm::IsFeedable(uint16_t id) {
  return (id >= 59001 && id <= 59096) || (id >= 59301 && id <= 59396) || (id >= 59501 && id <= 59530) ||
         (id >= 61101 && id <= 61130);
}

// Rebuilds the grid from inventory page 1. The pages are cleared before the role is tested, so
// without a role the grid ends up empty and does not keep old items. Both Length and Capacity
// bound the loop, so a Length larger than the array cannot carry the index past it.
void TZEL_FeedStBeastForm::RefillGrid() {
  if (Grid == nullptr) return;
  for (auto& page : Grid->Cells) page.clear();
  if (OwnRole == nullptr) return;
  const InventoryPage& page = OwnRole->Pages[1];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = page.Entries[i];
    if (e.ItemId != 0 && IsFeedable(e.ItemId)) Grid->AddItemToPage(4, e.ItemId, e.SecondKey, e.Extra, 1);
  }
}

void TZEL_FeedStBeastForm::ShowForm() {
  RefillGrid();
  ShowModalForm(this);
}

// Hides the form and asks for a quantity through the shared text prompt. ChosenItem and
// ChosenCount are kept in the form because the answer arrives later in AnswerQuantity, which
// checks against the count held at this moment.
void TZEL_FeedStBeastForm::ChooseItem(uint16_t itemId) {
  if (itemId == 0 || OwnRole == nullptr) return;
  SetVisible(false);
  ChosenItem = itemId;
  ChosenCount = OwnRole->CountItem(itemId);
  if (SharedTextPrompt == nullptr) return;
  if (SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(5);
  uint16_t index = 0;
  SharedTextPrompt->AskNumber(
      "请输入要喂养「" + GetItemRecord(itemId, index).Name() + "」" + "物品的数量" + "(1.." +
          std::to_string(ChosenCount) + ")",
      0,
      [](DialogContext context, bool ok, int32_t number) {
        // The prompt is shared, so the five-character limit set for this question is put back to
        // 16 whether the answer was yes or no. Otherwise the next user of the prompt would inherit
        // the short limit.
        if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
          SharedTextPrompt->TextEditor->SetMaxLength(16);
        // The callback captures nothing and compares the current window with the context it was
        // given. An answer that arrives after the window was closed or replaced is dropped and
        // does not reach a stale pointer.
        if (SeaBeastFeedingWindow != nullptr && SeaBeastFeedingWindow == context)
          SeaBeastFeedingWindow->AnswerQuantity(ok, number);
      },
      this);
}

void TZEL_FeedStBeastForm::CloseForm() {
  if (SeaBeastFeedingWindow == this) {
    CloseModalHeldForm(SeaBeastFeedingWindow);
    return;
  }
  SetVisible(false);
}

void TZEL_FeedStBeastForm::Paint(Surface& target) {
  // Every paint refills the grid from the inventory.
  RefillGrid();
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  DrawWidgetText(target, {2, Left + 119, Top + 48, 0, 21, 0, 200, 24, "圣兽喂养", true});
  const int32_t market = WidgetPicIndex("market03");
  if (WidgetPics != nullptr && market >= 0) WidgetPics->DrawPic(market, target, Left + 64, Top + 132, true);
}

void TZEL_FeedStBeastForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// Accepts 1 up to ChosenCount; a refusal or a number outside that range shows a notice and brings
// the hidden form back for another choice. The payload is the item id and the amount, two bytes
// each, low byte first: three of item 59001 (0xE679) go out as 79 E6 03 00.
void TZEL_FeedStBeastForm::AnswerQuantity(bool ok, int32_t number) {
  if (!ok || number <= 0 || number > ChosenCount) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("请输入正确数量", 0);
    SetVisible(true);
    return;
  }
  if (GameSender != nullptr) {
    const auto item = ChosenItem;
    const auto n = static_cast<uint16_t>(number);
    GameSender->SendSeaBaseCommand(5, std::string{static_cast<char>(item & 0xFF), static_cast<char>(item >> 8),
                                                  static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)});
  }
  CloseForm();
}

void TZEL_RewardFeedForm::Confirm(const std::string& text) {
  // The text must be all digits before std::stoll sees it, since stoll throws on text without a
  // number. Texts longer than six characters are not parsed but count as 1000000, which also rules
  // out stoll's out-of-range exception and still lands above the limit.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("别闹了！", 0);
    Close();
    return;
  }
  // The editor holds at most five digits; longer texts are above the limit.
  const int64_t value = text.size() > 6 ? 1000000 : std::stoll(text);
  // Zero leaves the window open with its text and without a notice. 1 to 10000 is sent as four
  // bytes, low byte first (10000 goes out as 10 27 00 00), and closes the window. Anything larger
  // clears the editor and shows the form again, which also returns the focus to it.
  if (value == 0) return;
  if (value < 10001) {
    if (GameSender != nullptr) {
      const auto v = static_cast<uint32_t>(value);
      GameSender->SendSeaBaseCommand(7, std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                                                    static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)});
    }
    Close();
    return;
  }
  if (MessageLog != nullptr) MessageLog->ShowNotice("喂养单位值不可大于 1 万", 2);
  Editor->Clear();
  ShowForm();
}

void TZEL_RewardFeedForm::Close() {
  if (SeaBeastRewardWindow == this) {
    CloseModalHeldForm(SeaBeastRewardWindow);
    return;
  }
  SetVisible(false);
}

void TZEL_RewardFeedForm::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  DrawWidgetText(t, {0, Left + 20, Top + 20, 0, 0x001F, 0, 240, 18, "请输入一单位喂养金额", true});
}

void TZEL_RewardFeedForm::Render(Tgk_MenuHandler& handler) {
  // A hidden window has to leave before SetHover, or it would go on claiming the mouse. The window
  // paints itself before the base class renders, so whatever the base draws lies on top of the
  // background.
  if (!Visible) return;
  // The window takes the mouse wherever it is (it is the modal one).
  handler.SetHover(this);
  if (handler.Target != nullptr) Paint(*handler.Target);
  Tgk_Form::Render(handler);
}

TZEL_FeedStBeast::TZEL_FeedStBeast() {
  Enabled = 1;
  // The button comes before ApplyLayout, which positions it and would otherwise go through an
  // unset pointer. FrameTick starts at the present time so that the first frame gets its full 110
  // ms.
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->OnClick = [this] { CloseForm(); };
  ApplyLayout(0);
  BarWidth = BarFor(0, 0);
  FrameTick = FrameNow;
  SetVisible(false);
}

void TZEL_FeedStBeast::ShowModal() {
  Modal = 1;
  ShowModalForm(this);
}

TZEL_RewardFeedForm::TZEL_RewardFeedForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("add004");
  Enabled = 1;
  SetVisible(false);
  const bool simplified = IsSimplifiedChinese(0);
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->SetMaxLength(5);
  Editor->SetBackPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->SetBackColor(0);
  // Enter in the editor and the OK button both go through Confirm, so the two ways of answering
  // obey the same limits.
  Editor->OnEnter = [this](uint16_t, uint8_t) { Confirm(Editor->Text); };
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(30, 102, 48, 20);
  OkButton->SetPicture(simplified ? "flw002s" : "flw002");
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { Confirm(Editor->Text); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(112, 102, 48, 20);
  CancelButton->SetPicture(simplified ? "flw003s" : "flw003");
  CancelButton->SetVisible(true);
  CancelButton->OnClick = [this] { Close(); };
}

void TZEL_RewardFeedForm::ShowForm() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(Editor);
  GameMenuHandler->SetModal(true, this);
}

// ---- the depot window -----------------------------------------------------------------------------

namespace {

// The order of these names is the depot index. DepotIndexOfCode, Placed and Materials.Counts use
// the same five positions, so reordering one means reordering all of them.
constexpr const char* kDepotNames[5] = {"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};

// The depot index of a facility code of the equipment list, -1 for none.
int32_t DepotIndexOfCode(int32_t code) {
  switch (code) {
    case 30: return 0;
    case 40: return 1;
    case 20: return 2;
    case 50: return 3;
    case 60: return 4;
    default: return -1;
  }
}

// Pads with spaces to a width in bytes, not characters, and returns text that is already wide
// enough unchanged. A name over the width would therefore push the later columns to the right.
std::string DepotPad(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

TZEL_InquireDepotForm::TZEL_InquireDepotForm() {
  SetBounds(101, 45, 600, 400);
  Enabled = 1;
  PicId = WidgetPicIndex("alf001");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(559, 25, 17, 17);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseForm(); };
  PageUpButton = new Tgk_Button(this);
  PageUpButton->SetBounds(516, 85, 17, 20);
  PageUpButton->SetPicture("Scr001");
  PageUpButton->OnClick = [this] { Page = 0; };
  PageDownButton = new Tgk_Button(this);
  PageDownButton->SetBounds(516, 307, 17, 20);
  PageDownButton->SetPicture("Scr002");
  PageDownButton->OnClick = [this] { Page = 1; };
  // Each row starts with its bare name, so the list is readable before LoadStock arrives. Only
  // indices 0 to 4 are filled.
  for (size_t i = 0; i < 5; ++i) Rows[i] = kDepotNames[i];
  // The placed facilities of the last equipment list.
  const std::string list = CommandBar != nullptr ? CommandBar->SeaZoneList : std::string();
  // Counts the placed facilities once, from the list the command bar holds when the window is
  // built; a list that arrives later does not alter Placed. Codes without a depot index are passed
  // over.
  for (const SeaZoneFacility& f : ReadSeaZoneFacilities(list))
    if (const int32_t i = DepotIndexOfCode(f.Code); i >= 0) ++Placed[static_cast<size_t>(i)];
  SetVisible(false);
}

TZEL_InquireDepotForm::~TZEL_InquireDepotForm() {
  if (SeaDepotWindow == this) SeaDepotWindow = nullptr;
}

void TZEL_InquireDepotForm::LoadStock(const std::string& records) {
  Materials.Read(records);
  RebuildRows();
}

// Combines what stands in the zone with what is left in the depot: 2 placed and 3 in stock give a
// row with 5 and 3. A kind with a total of 0 keeps the text its row already had, which after
// construction is the bare name. The columns are 20, 14 and 14 bytes wide.
void TZEL_InquireDepotForm::RebuildRows() {
  for (size_t i = 0; i < 5; ++i) {
    Total[i] = static_cast<uint16_t>(Placed[i] + Materials.Counts[i]);
    if (Total[i] == 0) continue;
    Rows[i] = DepotPad(kDepotNames[i], 20) + DepotPad(std::to_string(Total[i]), 14) +
              DepotPad(std::to_string(Materials.Counts[i]), 14);
  }
}

void TZEL_InquireDepotForm::ShowForm() {
  Modal = 1;
  ShowModalForm(this);
}

void TZEL_InquireDepotForm::CloseForm() {
  if (SeaDepotWindow == this) {
    CloseModalHeldForm(SeaDepotWindow);
    return;
  }
  SetVisible(false);
}

void TZEL_InquireDepotForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + 130, Top + 88, 0, 0xFFE0, 0, 400, 20,
                          "物品名称        全部数量       剩余数量", true});
  for (int32_t r = 0; r < 10; ++r) {
    // Ten rows to a page: Page 1 reads rows 10 to 19, so Rows has to hold at least 20 entries.
    // Empty rows draw nothing.
    const std::string& row = Rows[static_cast<size_t>(Page * 10 + r)];
    if (!row.empty())
      DrawWidgetText(target, {0, Left + 130, Top + 110 + 22 * r, 0, 0xFFFF, 0, 400, 20, row, true});
  }
}

void TZEL_InquireDepotForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the fixed tables -----------------------------------------------------------------------------

namespace {

// A run of taken cells: rows first..last, columns first..last (inclusive).
struct SzeSpan {
  // Both ends count, so {10, 10, 1, 7} is one row of seven cells. A shape may list a row more than
  // once to leave a gap: row 5 of kSzeGate covers columns 4 to 6 and 11 to 17, with 7 to 10 free.
  int16_t RowFirst, RowLast, ColFirst, ColLast;
};

constexpr SzeSpan kSzeBuoy[] = {{0, 1, 0, 2}};
constexpr SzeSpan kSzeMine[] = {{0, 2, 0, 2}};
// Rows 0 to 9 of this shape have no span, so of its 15 rows only the lowest five take up ground.
// Another facility's cells may lie behind the upper part of the picture.
constexpr SzeSpan kSzeBattery[] = {{10, 10, 1, 7}, {11, 13, 0, 8}, {14, 14, 1, 7}};
constexpr SzeSpan kSzeTower[] = {{7, 9, 2, 15},   {10, 12, 1, 16}, {13, 13, 1, 15}, {14, 14, 4, 15},
                                 {15, 15, 4, 14}, {16, 16, 5, 12}, {17, 17, 11, 12}};
constexpr SzeSpan kSzeGate[] = {
    {2, 2, 16, 17},   {3, 3, 14, 17},   {4, 4, 13, 17},   {5, 5, 4, 6},     {5, 5, 11, 17},   {6, 6, 3, 17},
    {7, 7, 2, 17},    {8, 10, 0, 17},   {11, 11, 0, 18},  {11, 11, 33, 35}, {12, 12, 0, 20},  {12, 12, 32, 35},
    {13, 13, 0, 22},  {13, 13, 30, 35}, {14, 14, 0, 23},  {14, 14, 28, 35}, {15, 15, 2, 25},  {15, 15, 27, 35},
    {16, 16, 3, 35},  {17, 17, 5, 35},  {18, 18, 7, 35},  {19, 19, 11, 35}, {20, 20, 12, 35}, {21, 21, 14, 35},
    {22, 22, 16, 35}, {23, 23, 18, 35}, {24, 24, 19, 35}, {25, 25, 21, 35}, {26, 26, 23, 35}, {27, 28, 25, 35},
    {29, 29, 26, 35}, {30, 30, 28, 35}, {31, 31, 30, 35}, {32, 32, 31, 35}};

// The water gates' shapes in the sea mask by state (12 x 11 cells).
constexpr SzeSpan kSzeGateDown[] = {{1, 1, 1, 1}, {2, 4, 0, 2}, {5, 5, 1, 2}, {7, 9, 9, 11}};
constexpr SzeSpan kSzeGateClosed[] = {{0, 0, 0, 1},  {1, 2, 0, 3},  {3, 3, 0, 4},  {4, 4, 0, 6}, {5, 5, 2, 10},
                                      {6, 6, 4, 11}, {7, 7, 6, 11}, {8, 8, 7, 11}, {9, 9, 9, 11}};
constexpr SzeSpan kSzeGateOpen[] = {{0, 0, 0, 2},   {1, 3, 0, 4},   {4, 4, 0, 4}, {4, 4, 10, 11},
                                    {5, 5, 1, 3},   {5, 5, 10, 11}, {6, 6, 10, 11}, {7, 9, 9, 11}};

template <size_t N>
std::span<const SzeSpan> SzeSpans(const SzeSpan (&a)[N]) {
  return {a, N};
}

// Maps a picture to its shape. The intact and damaged pictures of one facility share a shape, so
// damage does not change the cells it occupies. An unknown picture gives no spans and thus takes
// no cells.
std::span<const SzeSpan> SzeFootprintSpans(int32_t picture) {
  if (picture == 41192) return SzeSpans(kSzeBuoy);
  if (picture == 41193 || picture == 41194) return SzeSpans(kSzeMine);
  if (picture >= 41195 && picture <= 41199) return SzeSpans(kSzeGate);
  if (picture == 41200) return SzeSpans(kSzeBattery);
  if (picture >= 41201 && picture <= 41203) return SzeSpans(kSzeTower);
  return {};
}

bool SzeInSpans(std::span<const SzeSpan> spans, int32_t row, int32_t column) {
  for (const SzeSpan& s : spans)
    if (row >= s.RowFirst && row <= s.RowLast && column >= s.ColFirst && column <= s.ColLast) return true;
  return false;
}

// The fixed data of a kind. The four edges are pixel offsets from the anchor after it is snapped
// to the 16-pixel grid, and Durability is the full value.
struct SzeKindRow {
  uint8_t Code;
  int32_t Picture;
  int32_t Left, Top, Right, Bottom;
  int32_t Durability;
};
// By kind 1..6.
constexpr SzeKindRow kSzeKinds[7] = {{0, 0, 0, 0, 0, 0, 0},
                                     {0, 41192, -16, -80, 32, 16, 100},
                                     {50, 41193, -16, -32, 32, 16, 100},
                                     {60, 41194, -16, -16, 32, 32, 100},
                                     {30, 41201, -144, -192, 144, 96, 5000},
                                     {40, 41200, -64, -208, 80, 32, 2000},
                                     {20, 41195, -288, -320, 288, 208, 10000}};

// An out-of-range kind falls back to entry 0 and does not index past the table, so callers get
// code 0, picture 0 and durability 0.
const SzeKindRow& SzeKind(int32_t kind) { return kSzeKinds[kind >= 1 && kind <= 6 ? kind : 0]; }

constexpr int32_t kSzeAreaA[][2] = {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}};
constexpr int32_t kSzeAreaB[][2] = {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}};
struct SzeRect {
  int32_t Left, Top, Right, Bottom;
};
constexpr SzeRect kSzeForbidden[] = {{6200, 4400, 6400, 4600}, {7300, 4400, 7400, 4500}};

void SzeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void SzeBox(const std::string& text) {
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

const char* SzeFailureText(int32_t code) {
  switch (code) {
    case 1: return "防守设施已达上限";
    case 2: return "该设施只能建设于海洋";
    case 3: return "该设施只能建设于陆地";
    case 4: return "这个地方太小了";
    case 5: return "别逆天! 尺寸不合啦!";
    default: return "未开放";
  }
}

void SzeShowWindow() {
  if (SeaZoneBuildWindow != nullptr) SeaZoneBuildWindow->SetVisible(true);
}

}  // namespace

namespace seazone {

uint8_t KindOfCode(int32_t code) {
  switch (code) {
    case 20: return 6;
    case 30: return 4;
    case 40: return 5;
    case 50: return 2;
    case 60: return 3;
    default: return 0;
  }
}

uint8_t CodeOfKind(int32_t kind) { return SzeKind(kind).Code; }

// Chooses the picture by remaining durability, switching at half and at a tenth of the full value.
// For code 20, with 10000 as full, 5001 still gives 41195, 5000 gives 41197 and 1000 gives 41199.
// Codes 40, 50 and 60 look the same at any durability.
int32_t PictureOf(int32_t code, int32_t durability) {
  switch (code) {
    case 20: return durability > 5000 ? 41195 : durability <= 1000 ? 41199 : 41197;
    case 30: return durability > 2500 ? 41201 : durability <= 500 ? 41203 : 41202;
    case 40: return 41200;
    case 50: return 41193;
    case 60: return 41194;
    default: return 0;
  }
}

int32_t FullPicture(int32_t kind) { return SzeKind(kind).Picture; }
int32_t FullDurability(int32_t kind) { return SzeKind(kind).Durability; }
bool OnWater(int32_t kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 6; }

// Snaps the point down to its 16-pixel cell and adds the kind's edges, writing nothing but the
// rectangle. Kind 5 at (1000, 2005) snaps to (992, 2000) and gives 928 to 1072 across and 1792 to
// 2032 down. Two points in the same cell therefore share a rectangle, on which the search by
// bottom and right relies.
void PlaceRect(int32_t kind, int32_t x, int32_t y, SeaZoneFacility& f) {
  const SzeKindRow& k = SzeKind(kind);
  const int32_t sx = (x / 16) * 16, sy = (y / 16) * 16;
  f.Left = sx + k.Left;
  f.Right = sx + k.Right;
  f.Top = sy + k.Top;
  f.Bottom = sy + k.Bottom;
}

bool Footprint::Taken(int32_t row, int32_t column) const {
  if (row < 0 || row >= Rows || column < 0 || column >= Columns) return false;
  return SzeInSpans(SzeFootprintSpans(Picture), row, column);
}

// The box that callers walk cell by cell; Taken then says which of its cells count. It must
// enclose the spans of the picture, since Taken answers false outside it. An unknown picture sets
// no size here.
Footprint FootprintOf(int32_t picture) {
  Footprint f;
  f.Picture = picture;
  if (picture == 41192) f.Rows = 6, f.Columns = 3;
  else if (picture == 41193 || picture == 41194) f.Rows = 3, f.Columns = 3;
  else if (picture >= 41195 && picture <= 41199) f.Rows = 33, f.Columns = 36;
  else if (picture == 41200) f.Rows = 15, f.Columns = 9;
  else if (picture >= 41201 && picture <= 41203) f.Rows = 18, f.Columns = 18;
  return f;
}

// The stock row is the depot order, not the kind order. KindOfStockRow is the inverse, and the two
// tables must be changed together.
int32_t StockRowOfKind(int32_t kind) {
  switch (kind) {
    case 4: return 0;
    case 5: return 1;
    case 6: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return -1;
  }
}

int32_t KindOfStockRow(int32_t row) {
  static constexpr int32_t kKinds[] = {4, 5, 6, 2, 3};
  return row >= 0 && row < 5 ? kKinds[row] : 0;
}

// The modulo joins the last point back to the first, so the polygon need not repeat its start. The
// 64-bit products avoid overflow with map coordinates. Each edge includes its start height and
// excludes its end height, so a shared corner is not counted twice. For (5300, 5500) in kSzeAreaA
// only the first edge counts: side = 640 * 284 - 292 * 336 = 83648, the winding becomes 1 and the
// point is inside.
bool WindingContains(const int32_t (*points)[2], size_t count, int32_t x, int32_t y) {
  // Crossings of the upward edges count +1, of the downward ones -1.
  int32_t winding = 0;
  for (size_t i = 0; i < count; ++i) {
    const int64_t x0 = points[i][0], y0 = points[i][1];
    const int64_t x1 = points[(i + 1) % count][0], y1 = points[(i + 1) % count][1];
    const int64_t side = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0);
    if (y0 <= y) {
      if (y1 > y && side > 0) ++winding;
    } else if (y1 <= y && side < 0) {
      --winding;
    }
  }
  return winding != 0;
}

}  // namespace seazone

// ---- the zone model -------------------------------------------------------------------------------

TZEL_SeaZoneEdit::TZEL_SeaZoneEdit()
    : Grid(static_cast<size_t>(GridColumns) * static_cast<size_t>(GridRows), 0) {
  Facilities.reserve(MaxFacilities);
}

// Cells outside the grid read as taken, so a facility reaching over the edge is refused by the
// same test as an overlap. The grid is stored column after column, so the index is column *
// GridRows + row.
uint8_t TZEL_SeaZoneEdit::GridAt(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= GridColumns || row >= GridRows) return 1;
  return Grid[static_cast<size_t>(column) * GridRows + static_cast<size_t>(row)];
}

int32_t TZEL_SeaZoneEdit::ViewX() const { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t TZEL_SeaZoneEdit::ViewY() const { return MapView != nullptr ? MapView->OriginY : 0; }

uint32_t TZEL_SeaZoneEdit::NextRandom() {
  // xorshift32: a seedable sequence, the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return rng_;
}

// Writes value into the cells the facility occupies: 1 takes them, 0 frees them. A cell holds a
// flag and not a count, so freeing clears it whoever set it. The undamaged picture is used because
// the shape is the same at any durability, and cells beyond the grid are skipped.
void TZEL_SeaZoneEdit::MarkFootprint(const SeaZoneFacility& f, uint8_t value) {
  const seazone::Footprint fp = seazone::FootprintOf(seazone::PictureOf(f.Code, 10000));
  const int32_t c0 = f.Left / 16, r0 = f.Top / 16;
  for (int32_t i = 0; i < fp.Rows; ++i)
    for (int32_t j = 0; j < fp.Columns; ++j) {
      if (!fp.Taken(i, j)) continue;
      const int32_t c = c0 + j, r = r0 + i;
      if (c < 0 || r < 0 || c >= GridColumns || r >= GridRows) continue;
      Grid[static_cast<size_t>(c) * GridRows + static_cast<size_t>(r)] = value;
    }
}

void TZEL_SeaZoneEdit::LoadElements(const std::string& list) {
  // The loop works on a copy because the derived fields are added here, and the kind has to be set
  // before PlaceRect reads it. An unknown code gets kind 0, picture 0 and an empty rectangle: it
  // is not drawn, takes no cells and cannot be hovered, yet it stays in the list and is written
  // back by LayoutData.
  for (SeaZoneFacility f : ReadSeaZoneFacilities(list)) {
    if (Count() >= MaxFacilities) break;
    f.Kind = seazone::KindOfCode(f.Code);
    f.Picture = seazone::PictureOf(f.Code, f.Durability);
    seazone::PlaceRect(f.Kind, f.X, f.Y, f);
    MarkFootprint(f, 1);
    Facilities.push_back(f);
  }
  // Placing and the gate look-up search by (bottom, right): keep that order.
  std::stable_sort(Facilities.begin(), Facilities.end(), [](const SeaZoneFacility& a, const SeaZoneFacility& b) {
    return a.Bottom != b.Bottom ? a.Bottom < b.Bottom : a.Right < b.Right;
  });
}

void TZEL_SeaZoneEdit::MouseMove(int32_t x, int32_t y) {
  CursorX = std::max(x, 0);
  CursorY = std::max(y, 0);
}

// Takes map coordinates, not screen ones. The outer limits are inclusive, the forbidden rectangles
// exclude their right and bottom edges, and the two polygons are excluded last.
bool TZEL_SeaZoneEdit::InPlacementArea(int32_t x, int32_t y) const {
  if (x < 400 || x > 11280 || y < 200 || y > 7200) return false;
  for (const SzeRect& r : kSzeForbidden)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return false;
  if (seazone::WindingContains(kSzeAreaA, std::size(kSzeAreaA), x, y)) return false;
  if (seazone::WindingContains(kSzeAreaB, std::size(kSzeAreaB), x, y)) return false;
  return true;
}

// Tests the selected kind at a screen point and has side effects: the anchor and rectangle are
// left for Place, and FailureCode is set on refusal. The first bad cell, row by row, decides the
// code, with the ground tested before the overlap. Without a ground map every kind that has cells
// is refused.
bool TZEL_SeaZoneEdit::CheckFootprint(int32_t x, int32_t y) {
  AnchorX = x + ViewX();
  AnchorY = y + ViewY();
  SeaZoneFacility r;
  seazone::PlaceRect(SelectedKind, AnchorX, AnchorY, r);
  RectLeft = r.Left, RectTop = r.Top, RectRight = r.Right, RectBottom = r.Bottom;
  const seazone::Footprint fp = seazone::FootprintOf(seazone::FullPicture(SelectedKind));
  const bool water = seazone::OnWater(SelectedKind);
  const int32_t c0 = RectLeft / 16, r0 = RectTop / 16;
  for (int32_t i = 0; i < fp.Rows; ++i)
    for (int32_t j = 0; j < fp.Columns; ++j) {
      if (!fp.Taken(i, j)) continue;
      const int32_t c = c0 + j, row = r0 + i;
      if (water) {
        // A cell suits a water kind when IsSea answers false for its pixel position and IsBlocked
        // answers true for its cell index. The two calls take different units: IsSea gets pixels,
        // IsBlocked gets cells.
        const bool open = GroundMap != nullptr && !GroundMap->IsSea(RectLeft + 16 * j, RectTop + 16 * i) &&
                          GroundMap->IsBlocked(c, row);
        if (!open) {
          FailureCode = 2;
          return false;
        }
      } else if (GroundMap == nullptr || GroundMap->IsBlocked(c, row)) {
        FailureCode = 3;
        return false;
      }
      if (GridAt(c, row) == 1) {
        // Codes 4 and 5 both mean that the cell is already taken; the random pick only varies the
        // text shown to the player.
        FailureCode = static_cast<uint8_t>(4 + NextRandom() % 2);
        return false;
      }
    }
  return true;
}

void TZEL_SeaZoneEdit::Insert(SeaZoneFacility f) {
  const auto below = [](const SeaZoneFacility& a, const SeaZoneFacility& b) {
    return a.Bottom != b.Bottom ? a.Bottom < b.Bottom : a.Right < b.Right;
  };
  // Among equal keys the newest goes last.
  const auto at = std::upper_bound(Facilities.begin(), Facilities.end(), f, below);
  // Moving makes DrawElements skip the list while the vector shifts its elements or reallocates.
  // The comparison must stay the same as in LoadElements and FindByKey, or the binary searches no
  // longer hold.
  Moving = 1;
  Facilities.insert(at, f);
  Moving = 0;
}

// Turns the selected kind, anchor and rectangle into a facility at full durability, then takes one
// unit from the stock. The selection is cleared last, because the lines above still read it, and
// the building window returns for the next choice.
void TZEL_SeaZoneEdit::Place() {
  SeaZoneFacility f;
  f.Kind = SelectedKind;
  f.Code = seazone::CodeOfKind(SelectedKind);
  f.X = AnchorX;
  f.Y = AnchorY;
  f.Durability = seazone::FullDurability(SelectedKind);
  f.Picture = seazone::FullPicture(SelectedKind);
  f.Left = RectLeft, f.Top = RectTop, f.Right = RectRight, f.Bottom = RectBottom;
  Insert(f);
  MarkFootprint(f, 1);
  if (SeaZoneBuildWindow != nullptr) SeaZoneBuildWindow->TakeStock(f.Kind);
  SelectedKind = 0;
  Armed = 0;
  Changed = 1;
  SzeShowWindow();
  AnchorX = AnchorY = 0;
  RectLeft = RectTop = RectRight = RectBottom = 0;
}

void TZEL_SeaZoneEdit::Remove(int32_t index, bool giveBack) {
  // A copy, not a reference: erase moves the later elements down, and the cells are freed from
  // this data. Later indices drop by one, so callers must not reuse an index they saved before the
  // call.
  const SeaZoneFacility f = Facilities[static_cast<size_t>(index)];
  // A unit returns to the stock only when the facility is undamaged; a worn one is lost. The gate
  // repair passes false and gives back nothing in either case.
  if (giveBack && f.Durability == seazone::FullDurability(f.Kind) && SeaZoneBuildWindow != nullptr)
    SeaZoneBuildWindow->GiveStock(f.Kind);
  MarkFootprint(f, 0);
  Moving = 1;
  Facilities.erase(Facilities.begin() + index);
  Moving = 0;
  Changed = 1;
  if (Hovered >= Count()) Hovered = -1;
}

void TZEL_SeaZoneEdit::MouseDown(int32_t x, int32_t y) {
  if (Mode == 1) {
    if (Count() == 0 || Hovered < 0 || Hovered >= Count()) return;
    if (Facilities[static_cast<size_t>(Hovered)].Kind == 6 && ButtonHeld != 0) {
      SzeBox("水闸门仅能新增与修复");
      return;
    }
    Remove(Hovered, true);
    return;
  }
  // Checks run from cheap to costly, and each refusal has its own notice. The selection survives a
  // refusal, so the player can press again elsewhere. x and y are screen coordinates, so the view
  // origin is added for the area test, while CheckFootprint adds it itself.
  if (SelectedKind == 0 || Armed == 0) return;
  if (Count() >= MaxFacilities) {
    SzeNotice("防守设施已达上限");
    return;
  }
  if (!InPlacementArea(x + ViewX(), y + ViewY())) {
    SzeNotice("安全区域无法布置");
    return;
  }
  if (CheckFootprint(x, y)) {
    Place();
    return;
  }
  ButtonHeld = 0;
  SzeNotice(SzeFailureText(FailureCode));
  FailureCode = 0;
}

void TZEL_SeaZoneEdit::ScrollUp() {
  if (MapView != nullptr) MapView->OriginY = std::max(MapView->OriginY - 32, 0);
}
void TZEL_SeaZoneEdit::ScrollDown() {
  // Adds the step before testing, so 8980 + 32 = 9012 is pulled back to 8991. The other three
  // directions are held at 0 or 12016 in the same way.
  if (MapView != nullptr && (MapView->OriginY += 32) > 8990) MapView->OriginY = 8991;
}
void TZEL_SeaZoneEdit::ScrollLeft() {
  if (MapView != nullptr) MapView->OriginX = std::max(MapView->OriginX - 96, 0);
}
void TZEL_SeaZoneEdit::ScrollRight() {
  if (MapView != nullptr && (MapView->OriginX += 96) > 12015) MapView->OriginX = 12016;
}

// Binary search by bottom edge, then right edge; it needs the order that LoadElements and Insert
// keep. It returns -1 when no facility has exactly this corner. Only the corner is compared, so
// the caller still has to check what it found.
int32_t TZEL_SeaZoneEdit::FindByKey(int32_t bottom, int32_t right) const {
  SeaZoneFacility key;
  key.Bottom = bottom;
  key.Right = right;
  const auto at = std::lower_bound(Facilities.begin(), Facilities.end(), key,
                                   [](const SeaZoneFacility& a, const SeaZoneFacility& b) {
                                     return a.Bottom != b.Bottom ? a.Bottom < b.Bottom : a.Right < b.Right;
                                   });
  if (at == Facilities.end() || at->Bottom != bottom || at->Right != right) return -1;
  return static_cast<int32_t>(at - Facilities.begin());
}

// Prepares the fields Place reads and skips both the area and the footprint checks, because the
// gates go to fixed points.
void TZEL_SeaZoneEdit::PlaceGate(int32_t x, int32_t y) {
  SelectedKind = 6;
  AnchorX = x;
  AnchorY = y;
  SeaZoneFacility r;
  seazone::PlaceRect(6, x, y, r);
  RectLeft = r.Left, RectTop = r.Top, RectRight = r.Right, RectBottom = r.Bottom;
  Place();
}

// One yes adds or renews one gate at most. With none standing, gate 2 is built; with one standing,
// the other is built; with both, gate 2 is renewed if it is below 10000, otherwise gate 1.
// Renewing means removing and placing anew, which costs a unit of stock. Whatever the answer, the
// tool state is reset and the window shown again.
void TZEL_SeaZoneEdit::AnswerWaterGate(bool ok) {
  if (ok) {
    SeaZoneFacility g1, g2;
    seazone::PlaceRect(6, seazone::Gate1X, seazone::Gate1Y, g1);
    seazone::PlaceRect(6, seazone::Gate2X, seazone::Gate2Y, g2);
    const int32_t at1 = FindByKey(g1.Bottom, g1.Right);
    const int32_t at2 = FindByKey(g2.Bottom, g2.Right);
    const auto below = [this](int32_t at) { return Facilities[static_cast<size_t>(at)].Durability < 10000; };
    if (at1 < 0 && at2 < 0) {
      PlaceGate(seazone::Gate2X, seazone::Gate2Y);
    } else if (at1 < 0 || at2 < 0) {
      const int32_t found = at1 >= 0 ? at1 : at2;
      if (Facilities[static_cast<size_t>(found)].X == seazone::Gate1X)
        PlaceGate(seazone::Gate2X, seazone::Gate2Y);
      else
        PlaceGate(seazone::Gate1X, seazone::Gate1Y);
    } else if (Facilities[static_cast<size_t>(at2)].X == seazone::Gate2X) {
      if (below(at2)) {
        Remove(at2, false);
        PlaceGate(seazone::Gate2X, seazone::Gate2Y);
      } else if (below(at1)) {
        Remove(at1, false);
        PlaceGate(seazone::Gate1X, seazone::Gate1Y);
      } else {
        SzeNotice("不需新增或修复水闸门");
      }
    } else {
      // Something else stands at gate 2's place: the one at gate 1's place
      // is taken for gate 2, the other for gate 1.
      if (below(at1)) {
        Remove(at1, false);
        PlaceGate(seazone::Gate2X, seazone::Gate2Y);
      } else if (below(at2)) {
        Remove(at2, false);
        PlaceGate(seazone::Gate1X, seazone::Gate1Y);
      } else {
        SzeNotice("不需新增或修复水闸门");
      }
    }
  }
  SelectedKind = 0;
  Armed = 0;
  Mode = 0;
  if (SeaZoneBuildWindow != nullptr) SeaZoneBuildWindow->SelectedRow = -1;
  SzeShowWindow();
}

// Writes a two-byte count, then 9-byte records in the form ReadSeaZoneFacilities reads, then the
// stock text. With nothing changed the result is empty and the stock is left out too. Kind,
// picture and rectangle are not written, since loading derives them from code, position and
// durability.
std::string TZEL_SeaZoneEdit::LayoutData(const std::string& stock) const {
  if (Changed == 0) return std::string();
  std::string out;
  const auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<uint32_t>(Count()), 2);
  for (const SeaZoneFacility& f : Facilities) {
    put(f.Code, 1);
    put(static_cast<uint32_t>(f.X), 2);
    put(static_cast<uint32_t>(f.Y), 2);
    put(static_cast<uint32_t>(f.Durability), 4);
  }
  return out + stock;
}

void TZEL_SeaZoneEdit::SendLayout(const std::string& stock) {
  if (GameSender != nullptr) GameSender->SendSeaBaseCommand(LayoutSubCode(), LayoutData(stock));
}

void TZEL_SeaZoneEdit::FreeEditor() {
  // The global is cleared before the delete, so code that looks for the model in the meantime
  // finds none. Calling this without a model is harmless, as deleting a null pointer does nothing.
  TZEL_SeaZoneEdit* model = SeaZoneEditor;
  SeaZoneEditor = nullptr;
  // The server answers the layout and its cancel with a scene change that
  // sets the player down again and loads that map's own ground.
  if (GameScene != nullptr) GameScene->SceneKind = 1;
  delete model;
}

void TZEL_SeaZoneEdit::UpdateHover() {
  Hovered = -1;
  const int32_t x = CursorX + ViewX(), y = CursorY + ViewY();
  // Searches from the back because later facilities are drawn over earlier ones, so the topmost
  // under the mouse wins. The whole rectangle counts here, not just the occupied cells.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const SeaZoneFacility& f = Facilities[static_cast<size_t>(i)];
    if (x >= f.Left && x < f.Right && y >= f.Top && y < f.Bottom) {
      Hovered = i;
      return;
    }
  }
}

void DrawSeaZoneElement(const SeaZoneFacility& f, int32_t viewX, int32_t viewY) {
  if (f.Picture == 0 || SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  SpriteEngine->DrawSprite(f.X - viewX, f.Y - viewY, 0, 0, 0, 1, 0, 0, *FramePic, 0, 0, kStandAction, f.Picture,
                           nullptr);
}

void TZEL_SeaZoneEdit::DrawElements(int32_t viewX, int32_t viewY) const {
  if (Moving != 0) return;
  // The list is ordered by bottom edge, so those lower on the screen are drawn later and cover the
  // ones behind them.
  for (const SeaZoneFacility& f : Facilities) DrawSeaZoneElement(f, viewX, viewY);
}

void TZEL_SeaZoneEdit::DrawCursor() {
  const bool canDraw = SpriteEngine != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr;
  // Kind 6 is left out because the gates go to fixed places and are not aimed with the mouse.
  if (Mode == 0 && Armed == 1 && SelectedKind >= 1 && SelectedKind <= 5) {
    const int32_t x = CursorX + ViewX(), y = CursorY + ViewY();
    if (x < 400 || x > 12416 || y < 200 || y > 9191) return;
    const bool fits = CheckFootprint(CursorX, CursorY);
    // CheckFootprint runs here on each draw purely as a preview, so its code is cleared and does
    // not linger until the next press. Only the footprint decides between see-through and tinted;
    // the placement area is tested on the press.
    FailureCode = 0;
    // A fitting place shows the facility see-through, a refused one tinted.
    if (canDraw)
      SpriteEngine->DrawSprite(CursorX, CursorY, 0, 0, 0, 1, fits ? 1 : 0, fits ? 0 : 1, *FramePic, 0, 0, kStandAction,
                               seazone::FullPicture(SelectedKind), nullptr);
    return;
  }
  if (Mode == 1) {
    UpdateHover();
    if (Hovered >= 0 && canDraw) {
      const SeaZoneFacility& f = Facilities[static_cast<size_t>(Hovered)];
      SpriteEngine->DrawSprite(f.X - ViewX(), f.Y - ViewY(), 0, 0, 0, 1, 0, 1, *FramePic, 0, 0, kStandAction, f.Picture,
                               nullptr);
    }
  }
}

void SetWaterGateCells(int32_t state, int32_t x, int32_t y) {
  if (GroundMap == nullptr) return;
  int32_t left = 0, top = 0;
  // The gate is recognised by its exact anchor, which fixes the corner of its 12 x 11 block in the
  // mask. Any other position changes nothing.
  if (x == seazone::Gate1X && y == seazone::Gate1Y) {
    left = 105, top = 109;
  } else if (x == seazone::Gate2X && y == seazone::Gate2Y) {
    left = 94, top = 117;
  } else {
    return;
  }
  // A state other than 0, 1 or 2 leaves the shape empty, which clears the whole block.
  std::span<const SzeSpan> shape;
  if (state == 0) shape = SzeSpans(kSzeGateDown);
  if (state == 1) shape = SzeSpans(kSzeGateClosed);
  if (state == 2) shape = SzeSpans(kSzeGateOpen);
  std::vector<uint8_t>& mask = GroundMap->SeaMask;
  for (int32_t row = 0; row < 11; ++row)
    for (int32_t col = 0; col < 12; ++col) {
      const int32_t cx = left + col, cy = top + row;
      if (cx >= 3 * GroundMap->Width || cy >= 3 * GroundMap->Height) continue;
      // Each byte holds eight neighbouring columns of one row, and a strip of eight columns takes
      // 480 bytes. The first cell of gate 1, column 105 and row 109, is byte 13 * 480 + 109 =
      // 6349, bit 1. A row of 480 or more would run into the next strip and is skipped below.
      const size_t at = static_cast<size_t>(cx / 8) * 480 + static_cast<size_t>(cy);
      if (cy >= 480 || at >= mask.size()) continue;
      const uint8_t bit = static_cast<uint8_t>(1 << (cx % 8));
      // Cells outside the shape are cleared as well as those inside set, so a new state fully
      // replaces the old one without undoing it first.
      if (SzeInSpans(shape, row, col))
        mask[at] |= bit;
      else
        mask[at] &= static_cast<uint8_t>(~bit);
    }
}

// ---- the building window --------------------------------------------------------------------------

namespace {

constexpr const char* kSeaStockNames[5] = {"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};

// Pads a name to 16 bytes (a GBK character takes two bytes and two columns).
std::string SzeLeftColumn(const std::string& text, size_t columns) {
  return text.size() >= columns ? text : text + std::string(columns - text.size(), ' ');
}

Tgk_Button* SzeButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                      NotifyEvent press) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  b->OnClick = std::move(press);
  return b;
}

}  // namespace

TSea_Build::TSea_Build() {
  SetBounds(520, 85, 260, 350);
  SetBorderWidth(8);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("seaedit") : -1;
  Enabled = 1;
  for (size_t i = 0; i < 5; ++i) PageNames[i] = kSeaStockNames[i];
  for (size_t i = 0; i < VisibleNames.size(); ++i) VisibleNames[i] = PageNames[i];
  const bool simple = IsSimplifiedChinese(0);
  ConfirmButton = SzeButton(this, 26, 300, 48, 20, "yes001", [this] { ConfirmLayout(); });
  AddButton = SzeButton(this, 74, 300, 48, 20, simple ? "org015s" : "org015", [this] { AddMode(); });
  DemolishButton = SzeButton(this, 122, 300, 48, 20, simple ? "bok010s" : "bok010", [this] { DemolishMode(); });
  CancelButton = SzeButton(this, 170, 300, 48, 20, "yes002", [this] { CancelLayout(); });
  PageUpButton = SzeButton(this, 205, 20, 18, 20, "scr001", [this] { PreviousPage(); });
  PageDownButton = SzeButton(this, 205, 240, 18, 20, "scr002", [this] { NextPage(); });
  SetVisible(false);
}

TSea_Build::~TSea_Build() {
  if (SeaZoneBuildWindow == this) SeaZoneBuildWindow = nullptr;
}

void TSea_Build::LoadStock(const std::string& records) {
  // Ids outside the five starting at FirstItem are skipped; the lower bound is tested first so
  // that the unsigned index cannot wrap. Kinds not mentioned keep the stock they had.
  for (size_t at = 0; at + kSzeDepotRecord <= records.size(); at += kSzeDepotRecord) {
    const uint32_t id = SzeLe(records, at, 2);
    if (id < FirstItem || id > FirstItem + 4u) continue;
    Stock[id - FirstItem] = SzeLe(records, at + 5, 2);
  }
}

// Writes all five records, zero counts included, so the text is 5 * 7 = 35 bytes long and
// LoadStock can read it back. The bytes are appended as a list of characters because a C string
// would end at the first zero. Only the low 16 bits of a count are kept.
std::string TSea_Build::StockText() const {
  std::string out;
  for (uint32_t i = 0; i < 5; ++i) {
    const uint32_t id = FirstItem + i, count = Stock[i];
    out += {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), 0, 0, static_cast<char>(200),
            static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF)};
  }
  return out;
}

void TSea_Build::ShowEditor() {
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(false, this);
  }
}

void TSea_Build::CloseEditor() {
  // The global goes first so that nothing finds a window about to be freed. Without a menu handler
  // the object is deleted on the spot, so a caller must not touch a member after this call.
  if (SeaZoneBuildWindow == this) SeaZoneBuildWindow = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->RemoveForm(this);
    // Pressed from its own button: freed after the event.
    GameMenuHandler->QueueFree(this);
  } else {
    delete this;
  }
}

void TSea_Build::ConfirmLayout() {
  // The order matters: the layout is read from the model, FreeEditor then deletes the model, and
  // CloseEditor comes last because it may delete this window.
  if (SeaZoneEditor != nullptr) SeaZoneEditor->SendLayout(StockText());
  TZEL_SeaZoneEdit::FreeEditor();
  CloseEditor();
}

void TSea_Build::CancelLayout() {
  if (GameSender != nullptr) GameSender->SendSeaBaseCommand(3, std::string());
  TZEL_SeaZoneEdit::FreeEditor();
  CloseEditor();
}

void TSea_Build::AddMode() {
  if (SeaZoneEditor == nullptr || SeaZoneEditor->Mode == 0) return;
  SeaZoneEditor->Mode = 0;
  PageUpButton->SetVisible(true);
  PageDownButton->SetVisible(true);
}

void TSea_Build::DemolishMode() {
  if (SeaZoneEditor != nullptr) {
    // Disarming and clearing the kind drops a pending placement, so coming back to add mode starts
    // without a selection.
    SeaZoneEditor->Mode = 1;
    SeaZoneEditor->Armed = 0;
    SeaZoneEditor->SelectedKind = 0;
  }
  PageUpButton->SetVisible(false);
  PageDownButton->SetVisible(false);
  SelectedRow = -1;
}

void TSea_Build::NextPage() {
  if (Page == 1) return;
  Page = 1;
  // The second page starts at entry 10, so PageNames must hold at least 10 more than VisibleNames
  // shows.
  for (size_t i = 0; i < VisibleNames.size(); ++i) VisibleNames[i] = PageNames[10 + i];
}

void TSea_Build::PreviousPage() {
  if (Page == 0) return;
  Page = 0;
  for (size_t i = 0; i < VisibleNames.size(); ++i) VisibleNames[i] = PageNames[i];
}

// Finds the 25-pixel row under a screen point, the first starting 45 below the window's top. A
// point 100 below the top falls in 95 to 119 and gives row 2. Rows without a name are reported
// too, so callers test for that themselves.
int32_t TSea_Build::RowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  if (rx < 40 || rx >= Width + 40) return -1;
  for (int32_t i = 0; i < 10; ++i)
    if (ry >= 45 + 25 * i && ry < 70 + 25 * i) return i;
  return -1;
}

void TSea_Build::MouseDown(uint8_t, int32_t x, int32_t y) {
  TZEL_SeaZoneEdit* model = SeaZoneEditor;
  if (model == nullptr || model->Mode != 0) return;
  const int32_t row = RowAt(x, y);
  // A press beside the rows keeps the earlier choice.
  if (row >= 0) SelectedRow = row;
  // Only indices 0 to 4 have stock, so this test also guards the array access below.
  if (SelectedRow < 0 || Page * 10 + SelectedRow > 4) return;
  const int32_t index = Page * 10 + SelectedRow;
  if (Stock[static_cast<size_t>(index)] > 0)
    model->SelectedKind = static_cast<uint8_t>(seazone::KindOfStockRow(index));
  else
    SzeNotice("装置不足");
  // Since an earlier row is kept, a press beside the list can arm the same kind again after a
  // placement. The window hides while a kind is armed; Place, AnswerWaterGate or a right press
  // brings it back.
  if (model->SelectedKind != 0) model->Armed = 1;
  if (model->SelectedKind == 6) {
    SetVisible(false);
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          0, "要新增或修复水闸门吗",
          [](DialogContext, bool ok, int32_t) {
            // The answer goes to the model the global names at that time, so a question still open
            // after the editor was freed has no effect.
            if (SeaZoneEditor != nullptr) SeaZoneEditor->AnswerWaterGate(ok);
          },
          model);
  } else if (model->SelectedKind != 0) {
    SetVisible(false);
    if (SpriteEngine != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr)
      SpriteEngine->DrawSprite(x, y, 0, 0, 0, 1, 0, 0, *FramePic, 1, 0, kStandAction,
                               seazone::FullPicture(model->SelectedKind), nullptr);
  } else {
    SelectedRow = -1;
    model->Armed = 0;
    SetVisible(true);
  }
}

void TSea_Build::RightMouseDown(uint8_t, int32_t, int32_t) {
  // The water gate's question is open.
  if (SeaZoneEditor != nullptr && SeaZoneEditor->SelectedKind == 6) return;
  if (SeaZoneEditor != nullptr) {
    SeaZoneEditor->SelectedKind = 0;
    SeaZoneEditor->Armed = 0;
  }
  SelectedRow = -1;
  SetVisible(true);
  PageUpButton->SetVisible(false);
  PageDownButton->SetVisible(false);
}

void TSea_Build::TakeStock(int32_t kind) {
  const int32_t row = seazone::StockRowOfKind(kind);
  // Stops at 0, because the unsigned count would otherwise wrap to a huge value. Kinds without a
  // stock row are ignored here and in GiveStock.
  if (row >= 0 && Stock[static_cast<size_t>(row)] > 0) --Stock[static_cast<size_t>(row)];
}

void TSea_Build::GiveStock(int32_t kind) {
  const int32_t row = seazone::StockRowOfKind(kind);
  if (row >= 0) ++Stock[static_cast<size_t>(row)];
}

std::vector<TSea_Build::Line> TSea_Build::Lines() const {
  std::vector<Line> out;
  const TZEL_SeaZoneEdit* model = SeaZoneEditor;
  const int32_t vx = MapView != nullptr ? MapView->OriginX : 0, vy = MapView != nullptr ? MapView->OriginY : 0;
  const int32_t cx = model != nullptr ? model->CursorX : 0, cy = model != nullptr ? model->CursorY : 0;
  // The view origin plus the cursor is the position on the map, the same sum the placement uses.
  out.push_back({"座标：" + std::to_string(vx + cx) + " " + std::to_string(vy + cy), 40, 280, 21});
  if (model != nullptr && model->Mode == 1) {
    out.push_back({"拆除模式", 136, 25, 0xFFE0, 2});
    out.push_back({"请点选设施来拆除", 72, 45, 0xFFE0, 2});
    return out;
  }
  out.push_back({"新增模式", 136, 25, 0xFFE0});
  for (int32_t row = 0; row < 10; ++row) {
    const std::string& name = VisibleNames[static_cast<size_t>(row)];
    // This test also protects the Stock index: only the first five names are filled, so the second
    // page does not reach past the five counts.
    if (name.empty()) continue;
    char count[16];
    std::snprintf(count, sizeof count, "%4u", Stock[static_cast<size_t>(Page * 10 + row)]);
    out.push_back({SzeLeftColumn(name, 16) + count, 40, 45 + 25 * row, 0xFFFF});
  }
  return out;
}

void TSea_Build::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  const bool adding = SeaZoneEditor == nullptr || SeaZoneEditor->Mode == 0;
  // The paging buttons follow the mode on each paint, which overrides what the mode and mouse
  // handlers set in between.
  PageUpButton->SetVisible(adding);
  PageDownButton->SetVisible(adding);
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  const int32_t hoverRow = RowAt(mx, my);
  for (const Line& l : Lines())
    DrawWidgetText(target, {0, Left + l.X, Top + l.Y, l.Style, l.Colour, 0, 220, 20, l.Text, true});
  // In add mode each name is drawn again, red while the mouse is in its row.
  for (int32_t row = 0; adding && row < 10; ++row) {
    const std::string& name = VisibleNames[static_cast<size_t>(row)];
    if (name.empty()) continue;
    DrawWidgetText(target, {0, Left + 40, Top + 45 + 25 * row, 0, row == hoverRow ? 0xF800 : 0xFFFF, 0, 220, 20,
                            name, true});
  }
  if (SelectedRow >= 0 && SelectedRow < 10 && !VisibleNames[static_cast<size_t>(SelectedRow)].empty())
    DrawWidgetText(target, {0, Left + 40, Top + 45 + 25 * SelectedRow, 0, 0xFFFF, 31, 220, 20,
                            VisibleNames[static_cast<size_t>(SelectedRow)], false});
}

void TSea_Build::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
