#include "features/housing/qel_permitfrilistform.h"

#include <algorithm>

#include "features/housing/modal_close.h"
#include "features/housing/service_text_form.h"
#include "ui/gk_closebutton.h"

Tqel_PermitFriListForm* PermitListWindow = nullptr;

Tqel_PermitFriListForm::Tqel_PermitFriListForm() {
  SetBounds(250, 120, 300, 330);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(278, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void Tqel_PermitFriListForm::ShowList() {
  const auto count = static_cast<int32_t>(Names.size());
  RowsShown = std::min(count, VisibleRows);
  ScrollStep = count > VisibleRows ? ScrollSpan / (count - VisibleRows) : ScrollSpan;
  ShowModalForm(this);
}

void Tqel_PermitFriListForm::CloseForm() { CloseModalHeldForm(PermitListWindow); }

void Tqel_PermitFriListForm::Paint(Surface& target) {
  const auto shown = static_cast<size_t>(std::clamp<int32_t>(RowsShown, 0, static_cast<int32_t>(Names.size())));
  PaintTextPanel(target, *this, OrgLine(), std::vector<std::string>(Names.begin(), Names.begin() + shown));
}

void Tqel_PermitFriListForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
