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
  if (OwnRole == nullptr || id == 0) return false;
  for (const MartialArtSlot& s : OwnRole->MartialArts)
    if (s.ArtId == id) return true;
  return false;
}

}  // namespace

TMir_RecordWugon::TMir_RecordWugon() {
  SetBounds(290, 85, 270, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("ash001");
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(233, 0, 16, 16);
  CloseButton->OnClick = [this] { CloseClick(); };
  SetVisible(false);
}

void TMir_RecordWugon::ShowRecords(const std::string& payload) {
  std::string missing;
  for (size_t at = 0; at + 4 <= payload.size(); at += 4) {
    const auto byte = [&payload](size_t i) { return static_cast<uint16_t>(static_cast<uint8_t>(payload[i])); };
    const uint16_t id = static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
    const uint16_t level = static_cast<uint16_t>(byte(at + 2) | byte(at + 3) << 8);
    if (RwRoleHasArt(id)) {
      Names.push_back(KFData != nullptr ? KFData->GetKFName(id, 0) : std::to_string(id));
      Levels.push_back(level);
    } else {
      missing += payload.substr(at, 2);
    }
  }
  if (!missing.empty() && GameSender != nullptr) GameSender->SendGameTableCommand(181, missing);
  const int32_t count = static_cast<int32_t>(Names.size());
  VisibleRows = count < ScrollPos + RowsPerPage ? count : RowsPerPage;
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TMir_RecordWugon::CloseClick() {
  if (ArtRecordWindow == this) ArtRecordWindow = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

int32_t TMir_RecordWugon::LevelX(uint16_t level) {
  return 224 - 8 * static_cast<int32_t>(std::to_string(level).size());
}

void TMir_RecordWugon::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0xDEFB);
  DrawWidgetText(target, {2, Left + 55, Top + 15, 0, 0x001F, 0, 200, 24, "目前武功记录", true});
  DrawWidgetText(target, {0, Left + 192, Top + 47, 0, 0x001F, 0, 200, 16, "等级", true});
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t row = static_cast<size_t>(ScrollPos + i);
    if (row >= Names.size()) break;
    const int32_t y = Top + 70 + 21 * i;
    DrawWidgetText(target, {0, Left + 15, y, 0, 0x0015, 0, 144, 16, Names[row], true});
    DrawWidgetText(target, {0, Left + LevelX(Levels[row]), y, 0, 0x0015, 0, 90, 16, std::to_string(Levels[row]), true});
  }
}
