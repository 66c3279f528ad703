// The organisation's answers of the name entry and of the dissolve prompt,
// the organisation member list and the name entry's sources.
//
// What callers rely on:
// - The dissolve password is typed into the masked editor of the shared
//   text prompt; the copies this side holds are wiped once the request is
//   queued, and it is never logged.
// - The member list is one window, refilled by every list: rows
//   "第" + rank + "位阶" + two blanks + name, ordered by the rank's first
//   digit only (rank 10 sorts with rank 1; the exchange sort does not keep
//   the server's order of equal digits), 14 rows shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/vy_airlightlist.h"

class Tvy_OrgMemberForm : public Tvy_AirLightList {
 public:
  Tvy_OrgMemberForm();
  void Render(Tgk_MenuHandler& handler) override;
};

extern Tvy_OrgMemberForm* OrgMemberListWindow;

// The merge answer of the name entry (mode 2).
void OrgMergeNameEntered(void* owner, bool ok, const std::string& name);
// The dissolve answer: sends the typed text on OK.
void OrgDissolveConfirmed(void* owner, bool ok, const std::string& text);
// Asks "欲解散组织请输入密码" with the masked editor.
void AskOrgDissolvePassword();

struct OrgMemberEntry {
  std::string Rank;
  std::string Name;
};
// Fills (creating and registering it when missing) and shows the member
// list at (90, 60).
void ShowOrgMemberList(const std::vector<OrgMemberEntry>& members);
void FreeOrgMemberList();
// Message 173 sub-code 16, the bytes after the sub-code: records of a rank
// byte, a name length byte and the name; a cut last record is dropped.
void ReceiveOrgMemberList(const std::string& rest);
// Set while the expel window waits for the member list it asked for (the
// scene's flag: the expel window clears it when it opens); the list then
// comes as the expel window's choice list instead.
extern bool ExpelListWanted;

// Installs NameEntryHooks (organisation table, roster, own id, notices).
void InstallNameEntryHooks();
