/*
 * Defines the global owners of some organisation and faction windows, all null at start, and
 * destroys open windows in one teardown call.
 */
#include "features/orgs/org_windows.h"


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

void CloseOrgWindows() {
  // Resetting a null owner does nothing, so closed windows need no check.
  OrgRankFormWindow.reset();
  ExpelWindow.reset();
  AskJoinOrgWindow.reset();
  OrgRankWindow.reset();
  OrgRuleWindow.reset();
  OrgOnlineWindow.reset();
  // The seven faction owners defined above are not reset by name here.
  CloseFactionWindows();
  OrgNewsWindow.reset();
  OrgBidWindow.reset();
  // One reset covers all four item modes, which share this owner.
  ItemWindow.reset();
  OrgTalkWindow.reset();
  SetSiegeDayWindow.reset();
  ViewSiegeDayWindow.reset();
  OrgRankingWindow.reset();
}
