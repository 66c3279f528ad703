/*
 * Decodes a treasure location from raw bytes, shows it in a modal prompt and, on yes, asks for the
 * dig. OpenTreasurePrompt creates the form, and ShowTreasureMap settles the text and CanDig once;
 * YesClick later acts on that stored answer and on the pending item, without measuring the
 * distance again. The TreasurePrompt pointer is both the way to the open form and the guard
 * against a second one.
 */
#include "features/events/mir_treasure.h"

#include <cstdlib>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_button.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/item_use.h"

TMir_Treasure* TreasurePrompt = nullptr;

namespace {
uint16_t TreasureWord(const std::string& d, size_t at) {
  if (d.size() < at + 2) return 0;
  // Low byte first: 4E 26 gives 0x264E = 9806. The uint8_t casts keep bytes from 0x80 up from
  // turning negative where char is signed.
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | (static_cast<uint8_t>(d[at + 1]) << 8));
}
}  // namespace

TMir_Treasure::TMir_Treasure() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("ash002");
  auto* yes = new Tgk_Button(this);
  yes->SetBounds(50, 170, 48, 20);
  yes->PicId = WidgetPicIndex("yes001");
  yes->OnClick = [this] { YesClick(); };
  auto* no = new Tgk_Button(this);
  no->SetBounds(140, 170, 48, 20);
  no->PicId = WidgetPicIndex("yes002");
  no->OnClick = [this] { Close(); };
}

void TMir_Treasure::ShowTreasureMap(const std::string& data, uint8_t mode) {
  const uint16_t map = TreasureWord(data, 0);
  X = TreasureWord(data, 2);
  Y = TreasureWord(data, 4);
  // Map 9806 becomes zone 6; the test for the own character below still needs the full map number.
  const uint16_t zone = static_cast<uint16_t>(map - 9800);
  OpenMode = mode;
  Text = "宝藏深藏于「第" + std::to_string(zone) + "海域」，座标：(" + std::to_string(X) + "_" + std::to_string(Y) + ") ";
  CanDig = false;
  if (MapCharacters != nullptr) {
    const auto& own = MapCharacters->OwnCharacter();
    // The area is a square: each axis is tested by itself, so 200 off on both still counts.
    if (own.MapNumber == map && std::abs(own.X - X) <= 200 && std::abs(own.Y - Y) <= 200) CanDig = true;
  }
  if (CanDig) Text += "，你现在要挖宝吗？";
  MapNumber = zone;
  PopupModalForm(this);
}

void TMir_Treasure::YesClick() {
  // Without CanDig, yes merely closes the prompt.
  if (CanDig) {
    const PendingItemRecord& item = ItemUseState.PendingItem;
    if (OpenMode == 1) {
      if (OwnRole != nullptr) OwnRole->UseItem(3, item.ItemId, 0);
    } else if (OpenMode == 0 && GameSender != nullptr) {
      std::string data;
      // ItemId and SecondKey go low byte first, then Extra: five bytes.
      data += static_cast<char>(item.ItemId & 0xFF);
      data += static_cast<char>(item.ItemId >> 8);
      data += static_cast<char>(item.SecondKey & 0xFF);
      data += static_cast<char>(item.SecondKey >> 8);
      data += static_cast<char>(item.Extra);
      GameSender->SendGameTableCommand(9, data);
    }
  }
  Close();
}

void TMir_Treasure::Close() {
  if (TreasurePrompt == this) CloseModalHeldForm(TreasurePrompt);
}

void TMir_Treasure::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  DrawWidgetText(t, {0, Left + 30, Top + 35, 0, 31, 0, 192, 30, Text, true});
}

void OpenTreasurePrompt(const std::string& data, uint8_t mode) {
  if (TreasurePrompt != nullptr) return;
  TreasurePrompt = new TMir_Treasure();
  TreasurePrompt->ShowTreasureMap(data, mode);
}

// The data holds a zero byte, so its length is passed; otherwise the string would end after four
// bytes and y would read 0.
void OpenTreasureMapItem() {
  // Map 9806, x 8736, y 2304.
  const std::string data("\x4E\x26\x20\x22\x00\x09", 6);
  OpenTreasurePrompt(data, 1);
}
