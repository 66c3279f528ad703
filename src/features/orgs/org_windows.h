// The organisation, headquarters and faction windows that the stage's
// messages open and fill (least forms, grown in place). Each is a
// singleton held by its global; null while closed.
#pragma once

#include <memory>
#include <string>

#include "features/feature_window.h"

// The invitation into an organisation: inviter id and the text
// inviter name + "@#@" + organisation name.
struct Tgk_AskJoinOrgForm : FeatureWindow {
  int32_t InviterId = 0;
  std::string Text;
};
struct Tgk_ViewOrgRankForm : FeatureWindow {};
struct Tgk_OrgRuleForm : FeatureWindow {};
struct Tgk_OrgManOnLine : FeatureWindow {};
struct TMir_MyFactionFeature : FeatureWindow {};
struct TMir_FactionRule : FeatureWindow {};
struct TMir_MyFactionMember : FeatureWindow {};
struct TMir_MyFactionRecord : FeatureWindow {};
struct TMir_OrgsNews : FeatureWindow {};
struct TMir_OrgCompetePrice : FeatureWindow {};
// Mode 1: the headquarters materials.
struct TMir_ItemForm : FeatureWindow {};
// Talk kind 1 (siege-day talk of a leader) or 2.
struct TMir_NpcTalk : FeatureWindow {};
struct TMir_SetOrgFightDay : FeatureWindow {};
struct TMir_ViewOrgFightDay : FeatureWindow {};
struct TMir_IntegrationRankOrg : FeatureWindow {};

extern std::unique_ptr<Tgk_AskJoinOrgForm> AskJoinOrgWindow;
extern std::unique_ptr<Tgk_ViewOrgRankForm> OrgRankWindow;
extern std::unique_ptr<Tgk_OrgRuleForm> OrgRuleWindow;
extern std::unique_ptr<Tgk_OrgManOnLine> OrgOnlineWindow;
extern std::unique_ptr<TMir_MyFactionFeature> FactionFeatureWindow;
extern std::unique_ptr<TMir_FactionRule> FactionRuleWindow;
extern std::unique_ptr<TMir_MyFactionMember> FactionMemberWindow;
extern std::unique_ptr<TMir_MyFactionRecord> FactionRecordWindow;
extern std::unique_ptr<TMir_OrgsNews> OrgNewsWindow;
extern std::unique_ptr<TMir_OrgCompetePrice> OrgBidWindow;
extern std::unique_ptr<TMir_ItemForm> HqMaterialWindow;
extern std::unique_ptr<TMir_NpcTalk> OrgTalkWindow;
extern std::unique_ptr<TMir_SetOrgFightDay> SetSiegeDayWindow;
extern std::unique_ptr<TMir_ViewOrgFightDay> ViewSiegeDayWindow;
extern std::unique_ptr<TMir_IntegrationRankOrg> OrgRankingWindow;

// Closes every window above (the game stage's teardown).
void CloseOrgWindows();
