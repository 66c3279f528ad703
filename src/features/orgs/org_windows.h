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
// The item window: mode 1 the headquarters materials, 3 the store-items
// layout (medicine box deposits), 4 the faction items. Least form: the
// layout it was made with, whether it shows and the totals text.
struct TMir_ItemForm : FeatureWindow {
  explicit TMir_ItemForm(uint8_t mode = 1) { Mode = mode; }
  bool Shown = false;
  std::string Totals;
  // Refreshes and shows it; an empty text shows no totals.
  void ShowWithTotals(const std::string& text) {
    Totals = text;
    Shown = true;
  }
};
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
// The item window the option lists open (store and faction layouts).
extern std::unique_ptr<TMir_ItemForm> ItemStoreWindow;
extern std::unique_ptr<TMir_NpcTalk> OrgTalkWindow;
extern std::unique_ptr<TMir_SetOrgFightDay> SetSiegeDayWindow;
extern std::unique_ptr<TMir_ViewOrgFightDay> ViewSiegeDayWindow;
extern std::unique_ptr<TMir_IntegrationRankOrg> OrgRankingWindow;

// Makes the item window in the mode afresh, keeps it in ItemStoreWindow and
// shows it without totals.
TMir_ItemForm& OpenItemStoreWindow(uint8_t mode);

// Closes every window above (the game stage's teardown).
void CloseOrgWindows();
