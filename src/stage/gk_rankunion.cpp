#include "stage/gk_rankunion.h"

#include "chars/gk_npcmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "res/net_common.h"

Tgk_RankUnion RankEntry;

void Tgk_RankUnion::Read(const std::string& payload) {
  TNetCommon_Read in;
  in.SetData(payload);
  // Read unsigned and taken as signed: a negative id means "no entry"
  // rather than a broken message.
  CharacterId = static_cast<int32_t>(in.ReadLongWord());
  if (CharacterId <= 0) {
    SecondValue = 0;
    State = 0;
    Name.clear();
    OrgName.clear();
  } else {
    SecondValue = static_cast<int32_t>(in.ReadLongWord());
    State = in.ReadByte();
    Name = in.ReadString().substr(0, NameLength);
    OrgName.clear();
    if (SecondValue != 0 && OrgTable != nullptr)
      if (const Tgk_Organization* org = OrgTable->Find(CharacterId)) OrgName = org->Name;
  }
  if (NpcList != nullptr) {
    NpcList->ShowUnionFlag();
  } else {
    // Without NPCs on the map only the remembered figure follows the kind.
    FlagPicture = State == 1 ? 41387 : State == 2 ? 41390 : 0;
  }
}
