#include "features/housing/qel_pickupform.h"

#include "features/housing/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "ui/gk_closebutton.h"

Tqel_PickUpForm* HouseChoiceWindow = nullptr;

const char* SignboardName(int32_t sign) {
  static constexpr const char* kNames[] = {"门派招牌", "武器店招牌", "杂货店招牌", "防具店招牌", "木工所招牌", "食堂招牌"};
  return sign >= 1 && sign <= 6 ? kNames[sign - 1] : "";
}

Tqel_PickUpForm::Tqel_PickUpForm() {
  SetBounds(250, 150, 300, 260);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(278, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void Tqel_PickUpForm::ShowForm() {
  const uint8_t mode = HouseState != nullptr ? HouseState->PickMode : 0;
  Rows.clear();
  Caption = mode == 4 ? "请点选欲缴纳房税之房子" : "";
  if (mode == 2) {
    for (int32_t s = 1; s <= 6; ++s) Rows.push_back(std::to_string(s) + ". " + SignboardName(s));
    Rows.emplace_back("7. 不放置招牌");
  } else if (HouseState != nullptr) {
    for (const Rqel_EmptySpace& h : HouseState->OwnHouses)
      if (h.Plot != 0 && (mode == 5 ? h.Style == 0 : h.Style != 0))
        Rows.push_back(std::to_string(h.MapNumber) + " " + std::to_string(h.Plot));
  }
  ShowModalForm(this);
}

void Tqel_PickUpForm::CloseForm() { CloseModalHeldForm(HouseChoiceWindow); }
