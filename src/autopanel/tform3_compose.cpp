// The composing tab: one compose request at the headquarters repeated at a
// chosen speed, with the server's successes and failures counted; materials
// and money given to (or money taken from) the organisation.
#include <algorithm>
#include <exception>

#include "autopanel/tform3.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "res/filelog.h"
#include "requests/daily_requests.h"
#include "text/gbbig5_convert.h"
#include "windows/gk_noteform.h"
#include "windows/tev_compos.h"

namespace {

constexpr int32_t kMinComposeMs = 1000;

// Listed but never requested by automatic composing.
bool NeverComposed(int32_t id) { return id >= 49053 && id <= 49063; }

}  // namespace

void TForm3::AutoComposeTick() {
  const int32_t interval = std::max(EditValue(edt1), kMinComposeMs);
  if (!Due(ComposeTimer, static_cast<uint32_t>(interval))) return;
  Restart(ComposeTimer);
  if (!chk1.Checked || edt1.Text.empty() || EditValue(edt1) <= 999) return;
  const int32_t id = ItemIdOf(cbb1);
  if (NeverComposed(id)) return;
  ComposeItemId = id;
  ComposeOnce();
}

void TForm3::ComposeOnce() {
  if (ComposeItemId == 0) {
    chk1.Checked = false;
    return;
  }
  // The table is shared with the compose windows; the panel reads it and
  // loads it when no window has yet.
  const TTev_ComPos* table = ComposeTable;
  if (table == nullptr) {
    try {
      table = &CreateComposeTable();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("TForm3.ComposeOnce: ") + e.what());
      chk1.Checked = false;
      return;
    }
  }
  const int32_t recipe = ComposeItemId > 0 && ComposeItemId <= 65535 ? table->RecordOf(static_cast<uint32_t>(ComposeItemId)) : 0;
  const ComposeRecipe* r = table->Recipe(recipe);
  // An item without a recipe cannot be composed: composing stops.
  if (r == nullptr || recipe < 1 || recipe > 65535) {
    chk1.Checked = false;
    return;
  }
  if (r->OrgRank != 0) {
    const int32_t rank = OrgTable != nullptr ? OrgTable->GetOwnRank() : -1;
    const bool allowed = rank == -1 ? r->OrgRank >= 5 : rank <= r->OrgRank;
    if (!allowed) {
      if (MessageLog != nullptr) MessageLog->ShowNotice(LocalizeText("组织位阶不够"), 0);
      return;
    }
  }
  try {
    SendAutoCompose(3, recipe);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("TForm3.ComposeOnce: ") + e.what());
  }
}

void TForm3::cbb1Change() {
  chk1.Checked = false;
  lbl10.Text = LocalizeText("成功：0");
  lbl11.Text = LocalizeText("失败：0");
  ComposeSuccesses = 0;
  ComposeFailures = 0;
}

void TForm3::cbb2Change() { RefreshMaterialCount(); }

int32_t TForm3::MaterialIdOf(const PanelControl& list) { return ItemIdOf(list); }

void TForm3::RefreshMaterialCount() {
  const int32_t id = MaterialIdOf(cbb2);
  const int32_t count = id > 0 && OwnRole != nullptr ? OwnRole->CountItem(static_cast<uint16_t>(id)) : 0;
  ShowCount(lbl12, count);
}

void TForm3::btn1Click() {
  const int32_t n = EditValue(Edit16);
  if (Edit16.Text.empty() || n == 0 || OwnRole == nullptr) return;
  const int32_t id = MaterialIdOf(cbb2);
  if (id <= 0) return;
  const int32_t count = OwnRole->CountItem(static_cast<uint16_t>(id));
  if (count <= 0) return;
  const int32_t uses = std::min(n, count);
  for (int32_t i = 1; i <= uses; ++i) {
    OwnRole->UseItemById(1, static_cast<uint16_t>(id));
    ShowCount(lbl12, count - i);
  }
}

// The money buttons give or take the typed amount at once; the server
// judges it.
void TForm3::btn2Click() {
  if (edt2.Text.empty() || OrgTable == nullptr) return;
  OrgTable->OnDonateAmount(true, EditValue(edt2));
}

void TForm3::btn3Click() {
  if (edt2.Text.empty() || OrgTable == nullptr) return;
  OrgTable->OnWithdrawAmount(true, EditValue(edt2));
}

void TForm3::ComposeSucceeded() {
  if (ComposeItemId == 0) return;
  ++ComposeSuccesses;
  lbl10.Text = LocalizeText("成功：") + LocalizeText(std::to_string(ComposeSuccesses));
}

void TForm3::ComposeFailed() {
  if (ComposeItemId == 0) return;
  ++ComposeFailures;
  lbl11.Text = LocalizeText("失败：") + LocalizeText(std::to_string(ComposeFailures));
}

void TForm3::ComposeRefused() {
  if (ComposeItemId != 0) chk1.Checked = false;
}
