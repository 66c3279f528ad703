#include "chars/gk_role.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/growth/growth_windows.h"
#include "features/arts/qel_goldstoveform.h"
#include "windows/wyl_inlay.h"
#include "features/arts/qel_stonemaker.h"
#include "features/events/event_windows.h"
#include "features/events/reward_openers.h"
#include "features/family/family_windows.h"
#include "windows/choice_kinds.h"
#include "windows/enhance_lists.h"
#include "windows/named_windows.h"
#include "windows/wyl_logoutstudy.h"

#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "windows/world_click_callbacks.h"

#include "features/housing/mail/tev_mail.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/mir_laba.h"
#include "games/casino/mir_casino.h"
#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "games/wyl_normalform.h"
#include "games/wyl_selballform.h"
#include "features/orgs/clrlearnpt.h"
#include "features/orgs/org_windows.h"
#include "features/orgs/race_windows.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"
#include "features/pets/vy_petstoreform.h"
#include "features/pets/vy_petwindow.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_settingforms.h"
#include "windows/option_list_answers.h"
#include "windows/qel_castrateinfo.h"
#include "windows/qel_cutbbinfoform.h"
#include "windows/vrn_delskillform.h"

std::vector<std::string> AwaitedWindows;

namespace {

constexpr size_t kAwaitedKept = 32;

void Await(const std::string& name) {
  if (AwaitedWindows.size() >= kAwaitedKept) AwaitedWindows.erase(AwaitedWindows.begin());
  AwaitedWindows.push_back(name);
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

// The agency's services: every start makes a fresh escort of its mode.
bool OpenEscortService(const std::string& name, int32_t) {
  if (name == "VRN_BodyGaurdHandle.OpenConsignForm") {
    if (CommandBar != nullptr) CommandBar->InventoryAllowed = 0;
    StartEscort(VRN_BodyGaurdHandle::ModeConsign)->OpenConsignForm();
    return true;
  }
  if (name == "VRN_BodyGaurdHandle.RequestJobs") {
    StartEscort(VRN_BodyGaurdHandle::ModeReceive)->RequestJobs();
    return true;
  }
  if (name == "VRN_BodyGaurdHandle.AskJobKind") {
    StartEscort(VRN_BodyGaurdHandle::ModeJob)->ChooseJobKind();
    return true;
  }
  if (name == "VRN_BodyGaurdHandle.Deliver") {
    StartEscort(VRN_BodyGaurdHandle::ModeHandIn)->HandInWorkItem();
    return true;
  }
  if (name == "VRN_BodyGaurdHandle.Valuable") {
    VRN_BodyGaurdHandle* escort = StartEscort(VRN_BodyGaurdHandle::ModeJob);
    if (escort->CheckValuableEscort()) escort->ChooseValuableKind();
    return true;
  }
  return false;
}

bool OpenNamedService(const std::string& name, int32_t a) {
  if (OpenGameHallWindow(name) || OpenGrowthWindow(name, a) || OpenRaceWindow(name, a)) return true;
  // The study item 37368 and NPC option 206.
  if (name == "TWyl_LogoutStudy") {
    OpenLogoutStudyWindow();
    return true;
  }
  // The event battle's talk (3, 4) and the summoned merchant (5).
  if (name == "TMir_NpcTalk") {
    if (!OrgTalkWindow) OpenNpcTalk(static_cast<uint8_t>(a), std::string(), 0);
    return true;
  }
  // Item 48035: the conversion question outlives its form (the answer
  // needs nothing of it).
  if (name == "TClrLearnPt") {
    TClrLearnPt::Open();
    TClrLearnPt::Release();
    return true;
  }
  // The poison craft (mode 2) of item 45016.
  if (name == "TMir_ItemForm") {
    if (!ItemWindow) OpenItemWindow(static_cast<uint8_t>(a), std::string());
    return true;
  }
  if (OpenRewardWindow(name, a)) return true;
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
  // An elixir item used: the small or the full panel, filled from the
  // status kept so far (the server's answer to the status request refreshes
  // it).
  if (name == "TWyl_NormalForm") {
    OpenElixirPanel(static_cast<uint8_t>(a));
    if (GameStage != nullptr) GameStage->RefreshInnerPillView();
    return true;
  }
  // The lotto seller's purchase window.
  if (name == "LottoPurchase") {
    ShowLottoPurchase();
    return true;
  }
  // The fish pond: the own fish's menu.
  if (name == "TWyl_SharkMenu") {
    TWyl_SharkMenu::Open();
    return true;
  }
  // The shark keeper's race hall: shown empty until the server's room list.
  if (name == "TWyl_SharkRaceMenu") {
    TWyl_SharkRaceMenu::Create()->ShowRooms({});
    return true;
  }
  // The prize clerk's claim window.
  if (name == "TMir_LottoPrize") {
    ShowLottoPrize();
    return true;
  }
  // The zodiac stall's sign chooser.
  if (name == "TWyl_SelBallForm") {
    OpenZodiacChooser();
    return true;
  }
  if (name == "TDov_ReadBeatifyCard") {
    OpenGreetingCard();
    return true;
  }
  if (name == "修练点数兑奖") {
    ShowCoinExchangeList();
    return true;
  }
  // The guardian gods' piety and level items.
  if (name == "ShowGodPietyList" || name == "ShowGodLevelList") {
    name == "ShowGodPietyList" ? ShowGodPietyList() : ShowGodLevelList();
    return true;
  }
  // A costume item: the category of the item (or 100/200 for the player
  // figures); the item's extra byte is already kept.
  if (name == "Tqel_CutBBInfoForm") {
    OpenCostumeList(a, 0);
    return true;
  }
  // The imp item: naming a new imp, or the named imp's food and window.
  if (name == "TB_DevilForm") {
    TB_DevilForm::UseImpItem();
    return true;
  }
  // The inlay service of the NPC menu (mode 1).
  if (name == "TWyl_Inlay") {
    TWyl_Inlay::Open(static_cast<uint8_t>(a));
    return true;
  }
  // The alchemy furnace tool: its help window, which opens the furnace.
  if (name == "Tqel_ExplainForm") {
    Tqel_ExplainForm::Open();
    return true;
  }
  // The crystal furnace item.
  if (name == "Tqel_StoneMaker") {
    Tqel_StoneMaker::Open();
    return true;
  }
  // The NPC repair service's equipment choice.
  if (name == "TMir_Form.ShowEquipChoice") {
    ShowEquipChoice(a);
    return true;
  }
  // The pet merchant: the NPC has already refused a full roster or a
  // following pet.
  if (name == "Tvy_PetStoreForm") {
    OpenPetStore();
    return true;
  }
  // The pet trainer: which life skill the pet shall develop.
  if (name == "Tqel_SelSkillForm") {
    OpenSelSkillWindow();
    return true;
  }
  // The skill eraser's service: a fresh deletion window.
  if (name == "VRN_DelSKillForm") {
    OpenSkillDeletion();
    return true;
  }
  return OpenEscortService(name, a);
}

bool OpenNamedWindow(const std::string& name) {
  if (OpenGameHallWindow(name) || OpenGrowthWindow(name, 0)) return true;
  if (OpenRewardWindow(name, 0)) return true;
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
    OpenServiceMail();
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
  if (name == "PetTradePicker") {
    ArmPetTradePicker();
    return true;
  }
  if (name == "Tqel_CastrateInfo") {
    OpenCastrationWarning();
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
  // A role past its third turn picks its auto-practised arts before it practises.
  CommandHooks.ThirdTurn = [] { return OwnRole != nullptr && OwnRole->ThirdRebirthDone != 0; };
}

void RemoveNamedWindowHooks() {
  CommandHooks.OpenWindow = nullptr;
  CommandHooks.ThirdTurn = nullptr;
}
