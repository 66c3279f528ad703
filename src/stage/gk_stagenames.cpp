// Names received from the server, rewritten before they are shown.
#include "chars/name_chars.h"
#include "res/dgl_dirtyword.h"
#include "res/item_groups.h"
#include "net/request_fields.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "text/code_tables.h"

namespace {

// Turns received names into text that can be shown, and logs in again with the kept account
// record. SanitizeName walks a name byte by byte and keeps what passes the checks; the rest
// becomes printable ASCII through LeadCode and TrailCode, one code for each byte, so a result is
// as long as its input or empty. Both code functions index this table, so their arithmetic must
// stay within 0..15.
constexpr char kBandCodes[16] = {'#', '$', '%', '&', '(', ')', '\\', '+', '<', '=', '>', '?', '/', '[', ']', '{'};

char LeadCode(uint8_t b) {
  if (b < 160) return '$';
  if (b <= 165) return '!';
  // 166..245 in steps of five gives 0..15: 166 yields '#', 245 yields 79 / 5 = 15, '{'.
  if (b <= 245) return kBandCodes[(b - 166) / 5];
  return '}';
}

char TrailCode(uint8_t b) {
  if (b < 16) return '!';
  // 255 gives 239 / 15 = 15, the last entry; a space (32) gives 1, '$'.
  return kBandCodes[(b - 16) / 15];
}

}  // namespace

std::string MakeCharSubstitute(uint8_t lead, uint8_t trail) { return {LeadCode(lead), TrailCode(trail)}; }

// XOR with one key byte undoes itself, so the same call scrambles and restores.
std::string Tgk_StageCtrl::ScrambleKeptPassword(std::string text) {
  for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ KeptPasswordKey);
  return text;
}

void Tgk_StageCtrl::LoginWithKeptRecord() {
  if (KeptLogin.Account.empty()) return;
  std::string password = ScrambleKeptPassword(KeptLogin.Password);
  if (LoginWindow != nullptr) {
    LoginWindow->SetCredentials(KeptLogin.Account, password);
    // This is the window's connecting attempt: a press after a refusal logs
    // in again on the open connection.
    LoginWindow->Busy = 1;
    LoginWindow->Attempts = 1;
  }
  ConnectAndLogin(KeptLogin.Account, password);
  // Must follow ConnectAndLogin, the last use of the plain copy.
  request_fields::Wipe(password);
  if (GameCursor != nullptr) GameCursor->SetMode(Tgk_Cursor::WaitMode);
}

std::string Tgk_StageCtrl::SanitizeName(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (IsBlankCode(1, b, 0))
        out.push_back(TrailCode(b));
      else
        out.push_back(static_cast<char>(b));
      continue;
    }
    // A lead byte with nothing after it discards the whole name, not just that byte.
    if (i + 1 >= text.size()) return std::string();
    const std::string_view pair(text.data() + i, 2);
    if (!IsBlankCode(2, b, static_cast<uint8_t>(text[i + 1])) && IsBig5Char(pair)) {
      out.append(pair);
    } else {
      out.push_back(LeadCode(b));
      out.push_back(TrailCode(static_cast<uint8_t>(text[i + 1])));
    }
    ++i;
  }
  return out;
}

bool Tgk_StageCtrl::IsFilteredWord(const std::string& text) const {
  const int band = ServerBand(ServerNumber);
  // Bands 3 and 4 skip the word check.
  if (band == 3 || band == 4) return false;
  return DirtyWords != nullptr && DirtyWords->ContainsDirtyWord(text);
}
