#include "features/pets/dov_newholy.h"

#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tdov_NewHoly* HolyBeastWindow = nullptr;

namespace {

constexpr const char* kBeastNames[9] = {"",         "玄武圣兽", "朱雀圣兽", "白虎圣兽", "麒麟圣兽",
                                        "青龙圣兽", "青龙圣兽", "白虎圣兽", "麒麟圣兽"};
constexpr const char* kLevelNumerals[6] = {"", "一", "二", "三", "四", "五"};

}  // namespace

int32_t HeadquartersIndex(int32_t map) {
  if (map < 9601 || map > 9613) return 0;
  const int32_t r = map % 9600;
  return r > 5 ? r - 5 : r;
}

Tdov_NewHoly::Tdov_NewHoly(int32_t headquartersIndex) {
  SetBounds(160, 60, 522, 397);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("market01");
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(470, 10, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  if (headquartersIndex >= 1 && headquartersIndex <= 8) {
    HeadquartersIndex = static_cast<uint8_t>(headquartersIndex);
    if (GameStage != nullptr) {
      const Tgk_StageCtrl::HolyBeast& beast = GameStage->HolyBeasts[static_cast<size_t>(headquartersIndex)];
      Level = beast.Level;
      FeedValue = beast.FeedTotal;
      SpriteId = beast.Figure;
    }
  }
  SetVisible(false);
}

void Tdov_NewHoly::Activate() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_NewHoly::Close() {
  if (HolyBeastWindow == this) HolyBeastWindow = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

std::string Tdov_NewHoly::TitleText() const {
  std::string title = kBeastNames[HeadquartersIndex <= 8 ? HeadquartersIndex : 0];
  if (Level >= 1 && Level <= 5) title += std::string("  ") + kLevelNumerals[Level] + "级";
  return title;
}

std::string Tdov_NewHoly::FeedText() const { return "喂养值: " + std::to_string(FeedValue); }

void Tdov_NewHoly::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
  DrawWidgetText(target, {1, Left + 40, Top + 40, 0, 0xFFE0, 0, Width - 80, 24, TitleText(), true});
  DrawWidgetText(target, {0, Left + 40, Top + 80, 0, 0xFFFF, 0, Width - 80, 18, FeedText(), true});
}
