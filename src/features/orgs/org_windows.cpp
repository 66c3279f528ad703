#include "features/orgs/org_windows.h"

#include "features/events/dov_pop5.h"

std::unique_ptr<Tgk_AskJoinOrgForm> AskJoinOrgWindow;
std::unique_ptr<Tgk_ViewOrgRankForm> OrgRankWindow;
std::unique_ptr<Tgk_OrgRuleForm> OrgRuleWindow;
std::unique_ptr<Tgk_OrgManOnLine> OrgOnlineWindow;
std::unique_ptr<TMir_MyFactionFeature> FactionFeatureWindow;
std::unique_ptr<TMir_FactionRule> FactionRuleWindow;
std::unique_ptr<TMir_MyFactionMember> FactionMemberWindow;
std::unique_ptr<TMir_MyFactionRecord> FactionNotesWindow;
std::unique_ptr<TMir_MyFactionForm> FactionWindow;
std::unique_ptr<TMir_Simulate> FactionGuideWindow;
std::unique_ptr<TMir_MessageForm> FactionGuideMessageBox;
std::unique_ptr<TMir_OrgsNews> OrgNewsWindow;
std::unique_ptr<TMir_OrgCompetePrice> OrgBidWindow;
std::unique_ptr<TMir_ItemForm> HqMaterialWindow;
std::unique_ptr<TMir_ItemForm> ItemStoreWindow;
std::unique_ptr<TMir_NpcTalk> OrgTalkWindow;
std::unique_ptr<TMir_SetOrgFightDay> SetSiegeDayWindow;
std::unique_ptr<TMir_ViewOrgFightDay> ViewSiegeDayWindow;
std::unique_ptr<TMir_IntegrationRankOrg> OrgRankingWindow;

TMir_ItemForm& OpenItemStoreWindow(uint8_t mode) {
  ItemStoreWindow = std::make_unique<TMir_ItemForm>(mode);
  ItemStoreWindow->ShowWithTotals(std::string());
  return *ItemStoreWindow;
}

bool FinishStoryTalk() {
  if (!OrgTalkWindow || !OpenTaskPopupAfterTalk(OrgTalkWindow->Mode, OrgTalkWindow->StartTick)) return false;
  OrgTalkWindow.reset();
  return true;
}

void CloseOrgWindows() {
  OrgRankFormWindow.reset();
  ExpelWindow.reset();
  AskJoinOrgWindow.reset();
  OrgRankWindow.reset();
  OrgRuleWindow.reset();
  OrgOnlineWindow.reset();
  CloseFactionWindows();
  OrgNewsWindow.reset();
  OrgBidWindow.reset();
  HqMaterialWindow.reset();
  ItemStoreWindow.reset();
  OrgTalkWindow.reset();
  SetSiegeDayWindow.reset();
  ViewSiegeDayWindow.reset();
  OrgRankingWindow.reset();
}
