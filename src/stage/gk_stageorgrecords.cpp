// The view's faction and organisation lists: a faction's member records
// (67) and the organisation records (68). Organisation names use "百" for
// "扛" under simplified characters; the names shown over the characters
// follow at the end.
#include <string>

#include "chars/gk_manmanager.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "stage/message_reader.h"
#include "text/character_form.h"

namespace {

// Replaces every whole double-byte "扛" with "百", cut to 20 bytes without
// splitting a character.
std::string SimplifiedOrgName(const std::string& name) {
  static const std::string from = "扛", to = "百";
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const bool wide = static_cast<uint8_t>(name[i]) >= 0x81 && i + 1 < name.size();
    const size_t w = wide ? 2 : 1;
    std::string ch = name.substr(i, w);
    if (ch == from) ch = to;
    if (out.size() + ch.size() > 20) break;
    out += ch;
    i += w;
  }
  return out;
}

}  // namespace

void Tgk_StageCtrl::HandleFactionRecord(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t count = r.U16();
  if (FactionTable != nullptr) FactionTable->ReadFactionList(count, r.Rest());
}

void Tgk_StageCtrl::HandleOrganisations(const std::string& payload) {
  if (OrgTable == nullptr) return;
  // The names over the characters follow whatever was read, also when a
  // cut record ends the list.
  struct RefreshAtEnd {
    ~RefreshAtEnd() {
      if (MapCharacters != nullptr) MapCharacters->RefreshOrgNames();
    }
  } refresh;
  std::string data = payload;
  while (!data.empty()) {
    MessageReader r(data);
    const uint16_t id = r.U16();
    // The record is read before the table changes: a cut record leaves the
    // organisation of that id as it was.
    Tgk_Organization read;
    std::string rest = data.substr(2);
    read.ReadFromMessage(rest);
    const int index = OrgTable->AddOrg(id);
    if (index < 0) throw RangeError("organisation table full");
    Tgk_Organization& o = *OrgTable->GetByIndex(index);
    o.Members = read.Members;
    o.SetName(IsSimplifiedChinese(0) ? SimplifiedOrgName(read.Name) : read.Name);
    data = std::move(rest);
  }
}
