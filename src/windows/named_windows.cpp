#include "features/events/dov_readbeatifycard.h"
#include "features/events/event_windows.h"
#include "features/family/family_windows.h"
#include "windows/enhance_lists.h"
#include "windows/named_windows.h"
#include "windows/world_click_callbacks.h"

#include "features/housing/tev_mail.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/mir_laba.h"
#include "features/games/mir_casino.h"
#include "features/orgs/org_windows.h"
#include "features/orgs/race_windows.h"
#include "features/pets/vy_petwindow.h"
#include "features/housing/vrn_bodygaurdhandle.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_settingforms.h"
#include "windows/option_list_answers.h"

std::vector<std::string> AwaitedWindows;

namespace {

constexpr size_t kAwaitedKept = 32;

void Await(const std::string& name) {
  if (AwaitedWindows.size() >= kAwaitedKept) AwaitedWindows.erase(AwaitedWindows.begin());
  AwaitedWindows.push_back(name);
}

// Mail to the customer centre: the receiver is fixed and read-only, the
// title empty and focused.
void OpenCustomerMail() {
  if (EditMailWindow == nullptr) EditMailWindow = new TTev_EditMailForm();
  EditMailWindow->Receiver = "客服中心";
  EditMailWindow->ReceiverEnabled = false;
  EditMailWindow->Title.clear();
  EditMailWindow->UpdateLines();
  EditMailWindow->Open(false);
  EditMailWindow->TitleFocused = true;
}

void OpenAuctionLookup() {
  if (LookupPrompt != nullptr) return;
  auto* prompt = new TMir_TextInputForm(4);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  prompt->AskText(
      "请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。输入0"
      "取消上次查询，不收费)",
      [](DialogContext, bool ok, const std::string& t) { AuctionWatchEntered(ok, t); }, CommandBar);
}

}  // namespace

bool OpenEscortService(const std::string& name, int32_t jobKind) {
  if (name == "VRN_BodyGaurdHandle.OpenConsignForm") {
    GetBodyGuardHandle(jobKind)->OpenConsignForm();
    return true;
  }
  if (name == "VRN_BodyGaurdHandle.RequestJobs") {
    GetBodyGuardHandle(jobKind)->RequestJobs();
    return true;
  }
  return false;
}

bool OpenNamedService(const std::string& name, int32_t a) {
  if (OpenGameHallWindow(name)) return true;
  // The three-reel machine of a map event's kind or a used ticket item.
  if (name == "TMir_Laba") {
    OpenSlotMachine(static_cast<uint16_t>(a));
    return true;
  }
  // A lucky box used: the chest machine keeps the box's entry to open.
  if (name == "TFLT_Laba") {
    if (ChestMachine) ChestMachine->PendingBox = a;
    return true;
  }
  if (name == "TDov_Laba_Select2") {
    OpenPrizeGroupChooser();
    return true;
  }
  if (name == "TDov_ReadBeatifyCard") {
    OpenGreetingCard();
    return true;
  }
  if (name == "修练点数兑奖") {
    ShowCoinPrizeList();
    return true;
  }
  // The NPC repair service's equipment choice.
  if (name == "TMir_Form.ShowEquipChoice") {
    ShowEquipChoice(a);
    return true;
  }
  return OpenEscortService(name, a);
}

bool OpenNamedWindow(const std::string& name) {
  if (OpenGameHallWindow(name)) return true;
  if (OpenRaceWindow(name)) return true;
  if (name == "Tdov_Inquire_QA") {
    OpenQuizScoreWindow();
    return true;
  }
  if (name == "Tgk_InpowerForm") {
    OpenInnerPowerWindow();
    return true;
  }
  if (name == "TTev_EditMailForm:客服中心") {
    OpenCustomerMail();
    return true;
  }
  if (name == "TMir_TextInputForm:4") {
    OpenAuctionLookup();
    return true;
  }
  if (name == "Tvy_PetForm") {
    OpenPetWindow();
    return true;
  }
  if (name == "TMir_SendInvitation") {
    MakeFamilyWindow(SendInvitationWindow)->Open();
    return true;
  }
  if (OpenOrgWindowNamed(name)) return true;
  Await(name);
  return false;
}

void InstallNamedWindowHooks() {
  CommandHooks.OpenWindow = [](const std::string& name) { OpenNamedWindow(name); };
}

void RemoveNamedWindowHooks() { CommandHooks.OpenWindow = nullptr; }
