/*
 * Turns a server payload into a scrolling, modal list of art names and levels. ShowRecords fills
 * Names and Levels in step and opens the window; Render then refreshes the mouse position and row
 * count that Paint and MouseDown work from. CloseClick gives up the modal state and disposes of
 * the window.
 */
#include "features/arts/mir_recordwugon.h"

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/vrn_kfmanager.h"

TMir_RecordWugon* ArtRecordWindow = nullptr;

namespace {

bool RwRoleHasArt(uint16_t id) {
  // Id 0 is refused at once, so a slot holding 0 never counts as an art.
  if (OwnRole == nullptr || id == 0) return false;
  for (const MartialArtSlot& s : OwnRole->MartialArts)
    if (s.ArtId == id) return true;
  return false;
}

}  // namespace

TMir_RecordWugon::TMir_RecordWugon() {
  // The bounds come first because the lower button and the thumb's track are placed from Height:
  // at 350 they give 278 and 260.
  SetBounds(290, 85, 270, 350);
  PicId = WidgetPicIndex("ash001");
  track_ = WidgetPicIndex("scr004");
  PageLines = RowsPerPage;
  CloseButton->SetBounds(233, 0, 16, 16);
  CloseButton->SetVisible(true);
  LineUpButton->SetBounds(237, 40, 12, 12);
  LineUpButton->SetPicture("scr007");
  LineUpButton->SetVisible(true);
  LineDownButton->SetBounds(237, Height - 72, 12, 12);
  LineDownButton->SetPicture("scr008");
  LineDownButton->SetVisible(true);
  Thumb->SetBounds(238, kThumbTop, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = kThumbTop;
  Thumb->TrackEnd = Height - 90;
  Thumb->SetVisible(true);
  SetVisible(false);
}

void TMir_RecordWugon::ShowRecords(const std::string& payload) {
  std::string missing;
  // Whole 4-byte records only; a cut tail is no record.
  for (size_t at = 0; at + 4 <= payload.size(); at += 4) {
    // The step through uint8_t stops a signed char from spreading its sign bit. Values arrive low
    // byte first: bytes 05 01 make 0x0105, or 261.
    const auto byte = [&payload](size_t i) { return static_cast<uint16_t>(static_cast<uint8_t>(payload[i])); };
    const uint16_t id = static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
    const uint16_t level = static_cast<uint16_t>(byte(at + 2) | byte(at + 3) << 8);
    if (RwRoleHasArt(id)) {
      // Names and Levels must grow together, since Paint reads both with one index.
      Names.push_back(KFData != nullptr ? KFData->GetKFName(id, 0) : std::to_string(id));
      Levels.push_back(level);
    } else {
      // Only the two id bytes are kept, in the order they came, so the request is a plain run of
      // 16-bit ids.
      missing += payload.substr(at, 2);
    }
  }
  if (!missing.empty() && GameSender != nullptr) GameSender->SendGameTableCommand(181, missing);
  TotalLines = static_cast<int32_t>(Names.size());
  VisibleRows = TotalLines < TopLine + RowsPerPage ? TotalLines : RowsPerPage;
  PlaceThumb();
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TMir_RecordWugon::CloseClick() {
  // Cleared before the window goes, and only if it still points here, so another record window
  // would stay registered.
  if (ArtRecordWindow == this) ArtRecordWindow = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    // Nothing may touch a member after this, hence the immediate return.
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

void TMir_RecordWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (x < Left + 15 || x > Left + 224) return;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    // Rows are 21 pixels apart but only 17 tall, so a press in the gap selects nothing. At Top +
    // 100 row 1 matches, as it spans 91 to 107.
    if (y < Top + 70 + 21 * i || y > Top + 86 + 21 * i) continue;
    if (TopLine + i < TotalLines) SelectedLine = TopLine + i;
    return;
  }
}

int32_t TMir_RecordWugon::LevelX(uint16_t level) {
  // Level 120 has three characters and starts at 200.
  return 224 - 8 * static_cast<int32_t>(std::to_string(level).size());
}

void TMir_RecordWugon::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
    // The track is pasted from two parts of one picture, which meet at Top + 105 and end at Top +
    // 281.
    WidgetPics->DrawPicRect(track_, target, Left + 246, Top + 65, Rect{0, 0, 10, 40}, true);
    WidgetPics->DrawPicRect(track_, target, Left + 246, Top + 105, Rect{0, 120, 10, 296}, true);
  } else {
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0xDEFB);
  }
  DrawWidgetText(target, {2, Left + 55, Top + 15, 0, 0x001F, 0, 200, 24, "目前武功记录", true});
  DrawWidgetText(target, {0, Left + 192, Top + 47, 0, 0x001F, 0, 200, 16, "等级", true});
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t index = TopLine + i;
    if (index < 0 || index >= static_cast<int32_t>(Names.size())) break;
    const auto row = static_cast<size_t>(index);
    const int32_t y = Top + 70 + 21 * i;
    // The same area as in MouseDown, so the row that lights up is the one a press would select.
    const bool over = mouseX_ >= Left + 15 && mouseX_ <= Left + 224 && mouseY_ >= y && mouseY_ <= y + 16;
    const bool lit = over || index == SelectedLine;
    const int32_t ink = lit ? 0xFFE0 : 0x0015;
    const int32_t back = lit ? 0xF800 : 0;
    DrawWidgetText(target, {0, Left + 15, y, 0, ink, back, 144, 16, Names[row], !lit});
    DrawWidgetText(target, {0, Left + LevelX(Levels[row]), y, 0, ink, back, 90, 16, std::to_string(Levels[row]), !lit});
  }
}

void TMir_RecordWugon::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  mouseX_ = handler.MouseX;
  mouseY_ = handler.MouseY;
  // The rows follow the top line the base's buttons and thumb move.
  VisibleRows = TotalLines < TopLine + RowsPerPage ? TotalLines - TopLine : RowsPerPage;
  RenderSelfAndChildren(handler);
}
