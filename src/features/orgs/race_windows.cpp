#include "features/orgs/race_windows.h"

#include "chars/gk_role.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

std::array<std::array<uint16_t, 30>, 3> TournamentPrizeItems{};

bool IsTournamentPrizeItem(uint16_t itemId) {
  if (itemId == 0) return false;
  for (const auto& place : TournamentPrizeItems)
    for (uint16_t id : place)
      if (id == itemId) return true;
  return false;
}

std::unique_ptr<Tgk_WugonRaceForm> WugonRaceWindow;
std::unique_ptr<Tgk_WugonHistoryForm> WugonHistoryWindow;
std::unique_ptr<Tgk_PrizeForm> PrizeWindow;
std::unique_ptr<Tgk_FactionRaceForm> FactionRaceWindow;
std::unique_ptr<Tgk_FactionHistoryForm> FactionHistoryWindow;
std::unique_ptr<Tdov_NpcRaceForm> NpcRaceWindow;
std::unique_ptr<Tdov_SelectNpcRole> SelectNpcRoleWindow;

Tgk_PrizeForm::Tgk_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  PicId = WidgetPicIndex("gif001");
  Enabled = 1;
  CloseButton = new Tgk_ModalButton(this);
  CloseButton->SetBounds(316, 337, 97, 30);
  CloseButton->SetPicture("gif003");
  SetVisible(false);
}

void Tgk_PrizeForm::ClearPrizes() {
  Prizes.clear();
  SetFormShown(this, false);
}

void Tgk_PrizeForm::ShowPrizes(size_t count, const std::vector<uint16_t>& ids, uint8_t kind, int32_t high) {
  Prizes.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(count, ids.size())));
  PrizeKind = kind;
  HighIndex = high;
  SetFormShown(this, true);
}

std::vector<std::string> Tgk_PrizeForm::PrizeLines() const {
  std::vector<std::string> lines;
  for (size_t i = 0; i < Prizes.size(); ++i) {
    const ItemRecord* r = RoleItemRecord(Prizes[i]);
    lines.push_back(std::to_string(i + 1) + ". " + (r != nullptr ? r->Name() : std::to_string(Prizes[i])));
  }
  return lines;
}

void Tgk_PrizeForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x4208);
  // The candidates' grid: column c, row r at (128 + 40 c, 91 + 40 r), filled
  // column by column (image 3 c + r).
  for (size_t i = 0; i < Prizes.size() && WidgetPics != nullptr; ++i) {
    const int32_t c = static_cast<int32_t>(i) / 3, r = static_cast<int32_t>(i) % 3;
    WidgetPics->DrawIcon(target, Left + 128 + 40 * c, Top + 91 + 40 * r, Prizes[i], 0, true);
  }
  int32_t y = Top + 220;
  for (const std::string& line : PrizeLines()) {
    DrawWidgetText(target, {0, Left + 118, y, 0, 0xFFE0, 0, 280, 16, line, true});
    y += 16;
  }
}

Tgk_PrizeForm* OpenPrizeWindow() {
  if (!PrizeWindow) PrizeWindow = std::make_unique<Tgk_PrizeForm>();
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(PrizeWindow.get()) < 0)
    GameMenuHandler->AddForm(PrizeWindow.get());
  return PrizeWindow.get();
}

bool OpenRaceWindow(const std::string& name) {
  if (name == "Tgk_WugonRaceForm") {
    OpenFeatureWindow(WugonRaceWindow);
    return true;
  }
  if (name == "Tgk_FactionRaceForm") {
    OpenFeatureWindow(FactionRaceWindow);
    return true;
  }
  if (name == "Tdov_NpcRaceForm") {
    OpenFeatureWindow(NpcRaceWindow);
    return true;
  }
  if (name == "Tgk_WugonHistoryForm") {
    OpenFeatureWindow(WugonHistoryWindow);
    return true;
  }
  if (name == "Tgk_FactionHistoryForm") {
    OpenFeatureWindow(FactionHistoryWindow);
    return true;
  }
  if (name == "Tgk_PrizeForm") {
    OpenPrizeWindow();
    return true;
  }
  return false;
}

void CloseRaceWindows() {
  WugonRaceWindow.reset();
  WugonHistoryWindow.reset();
  PrizeWindow.reset();
  FactionRaceWindow.reset();
  FactionHistoryWindow.reset();
  NpcRaceWindow.reset();
  SelectNpcRoleWindow.reset();
}
