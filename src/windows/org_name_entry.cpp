/*
 * Sends the organisation merge and dissolve requests through GameSender and keeps a single member
 * list window. ReceiveOrgMemberList parses the server's bytes into entries; ShowOrgMemberList
 * creates the window on first use, then refills, sorts and shows it, and FreeOrgMemberList takes
 * it down again. InstallNameEntryHooks gives the name entry its look-ups into the organisation
 * table and the roster.
 */
#include "windows/org_name_entry.h"

#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "requests/gk_msgsender.h"
#include "net/request_fields.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/vy_textinputform.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tvy_OrgMemberForm* OrgMemberListWindow = nullptr;

namespace {

void OrgEntryNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The map's character manager is asked first and the own role stands in for it; 0 means that
// neither exists.
int32_t OrgEntryOwnId() {
  return MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0);
}

}  // namespace

void OrgMergeNameEntered(void* /*owner*/, bool ok, const std::string& name) {
  if (!ok) return;
  // Stays 0 when the roster is missing or does not hold the own player.
  int32_t ownOrg = 0;
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(OrgEntryOwnId())) ownOrg = p->OrgId;
  // Without the own organisation in the table its name is empty, and any
  // entered name is asked for: the server knows the organisations.
  const std::string own = OrgTable != nullptr ? OrgTable->NameOf(ownOrg) : std::string();
  if (name == own) {
    OrgEntryNotice("你耍我呀,自己的组织怎么合并?!");
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgRequest(4, name, 0);
}

void OrgDissolveConfirmed(void* /*owner*/, bool ok, const std::string& text) {
  if (!ok || GameSender == nullptr) return;
  // text is const, so the send works on a local copy that can be wiped afterwards.
  std::string typed = text;
  GameSender->SendOrgRequest2(typed);
  request_fields::Wipe(typed);
}

void AskOrgDissolvePassword() {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskPassword(
      "欲解散组织请输入密码", [](DialogContext c, bool ok, const std::string& t) { OrgDissolveConfirmed(c, ok, t); },
      nullptr);
}

// ---- the member list ----

Tvy_OrgMemberForm::Tvy_OrgMemberForm() : Tvy_AirLightList("alf001") {}

void Tvy_OrgMemberForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) {
    // The background comes first, so that the title and the rows lie on top of it.
    Paint(*handler.Target);
    // The six characters of the title, one blank between each two.
    const std::string title = "组 织 成 员 名 单";
    DrawWidgetText(*handler.Target, {2, Left + 184, Top + 40, 1, 0xFFE0, 0,
                                     24 * static_cast<int32_t>(title.size()), 24, title, true});
  }
  DrawRows(handler);
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void ShowOrgMemberList(const std::vector<OrgMemberEntry>& members) {
  if (OrgMemberListWindow == nullptr) {
    OrgMemberListWindow = new Tvy_OrgMemberForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(OrgMemberListWindow);
  }
  Tvy_OrgMemberForm& w = *OrgMemberListWindow;
  w.Left = 90;
  w.Top = 60;
  w.Lines.clear();
  w.Second.clear();
  for (const OrgMemberEntry& m : members) {
    w.Lines.push_back("第" + m.Rank + "位阶" + "  " + m.Name);
    // One empty entry per line keeps Second as long as Lines. As all are alike, the sort below
    // exchanges Lines alone; real texts here would have to be swapped along.
    w.Second.emplace_back();
  }
  // Each line against every later one, exchanged when the later line's
  // first rank digit (the byte after "第") is smaller: ranks of two or
  // more digits go by their first digit, so rank 10 sorts with rank 1.
  const size_t digitAt = std::string("第").size();
  const auto digit = [digitAt](const std::string& line) {
    // A line with nothing after the prefix counts as 0 and sorts first.
    return line.size() > digitAt ? static_cast<uint8_t>(line[digitAt]) : uint8_t{0};
  };
  for (size_t i = 0; i < w.Lines.size(); ++i)
    for (size_t n = i + 1; n < w.Lines.size(); ++n)
      if (digit(w.Lines[n]) < digit(w.Lines[i])) std::swap(w.Lines[i], w.Lines[n]);
  w.VisibleRows = 14;
  w.ShowList(4);
}

bool ExpelListWanted = false;

void ReceiveOrgMemberList(const std::string& rest) {
  std::vector<OrgMemberEntry> members;
  size_t at = 0;
  // The bytes 3, 4 and four name bytes make one record: rank 3, six bytes used. Both length tests
  // come before the reads they cover, so nothing is read past the end. An empty message still
  // shows the window, without rows.
  while (at + 2 <= rest.size()) {
    const uint8_t rank = static_cast<uint8_t>(rest[at]);
    const size_t length = static_cast<uint8_t>(rest[at + 1]);
    if (at + 2 + length > rest.size()) break;
    members.push_back({std::to_string(rank), PlainPlayerText(rest.substr(at + 2, length))});
    at += 2 + length;
  }
  ShowOrgMemberList(members);
}

void FreeOrgMemberList() {
  if (OrgMemberListWindow == nullptr) return;
  // The handler has to drop its pointer before the window is deleted. Clearing the global then
  // lets the next ShowOrgMemberList build a new window.
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(OrgMemberListWindow);
  delete OrgMemberListWindow;
  OrgMemberListWindow = nullptr;
}

void InstallNameEntryHooks() {
  // The hooks capture nothing and read the globals on each call, so they may be installed before
  // the tables exist.
  NameEntryHooks.OrgNames = [] {
    std::vector<std::string> names;
    // Slots below HighWater can be vacant: a null entry or an Id of 0 is skipped.
    if (OrgTable != nullptr)
      for (int i = 0; i < OrgTable->HighWater; ++i)
        if (const Tgk_Organization* o = OrgTable->GetByIndex(i); o != nullptr && o->Id != 0) names.push_back(o->Name);
    return names;
  };
  NameEntryHooks.RosterId = [](const std::string& name) -> int32_t {
    if (PlayerRoster == nullptr) return -1;
    const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
    // -1 tells the name entry that no player was found, the same answer as without a roster.
    return p != nullptr ? p->Id : -1;
  };
  NameEntryHooks.OwnId = [] { return OrgEntryOwnId(); };
  NameEntryHooks.Notice = [](const std::string& text) { OrgEntryNotice(text); };
}
