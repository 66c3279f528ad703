#include "features/arts/qel_permitworkerform.h"

#include "features/housing/service_text_form.h"
#include "ui/form_closing.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"

Tqel_PermitWorkerForm* WorkerListWindow = nullptr;

Tqel_PermitWorkerForm::Tqel_PermitWorkerForm() {
  SetBounds(260, 160, 280, 240);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(258, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  // The close button's release hides the window; the next list reuses it.
}

void Tqel_PermitWorkerForm::ShowList() { SetFormShown(this, true); }

void Tqel_PermitWorkerForm::CloseForm() { CloseHeldForm(WorkerListWindow); }

void Tqel_PermitWorkerForm::Paint(Surface& target) { PaintTextPanel(target, *this, "授权工作名单", Names); }

void Tqel_PermitWorkerForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
