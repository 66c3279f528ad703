#include "features/housing/qel_permitfrilistform.h"

#include <algorithm>

#include "features/housing/modal_close.h"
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
