// The name menu's entries of the message log: the refused-listener and
// friend lists, the colour window, the spar invitation and the copy.
#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "games/casino/mir_casino.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "features/orgs/gk_groupmanager.h"
#include "platform/input_map.h"
#include "stage/gk_gameset.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/mir_notepop.h"
#include "windows/spar_request.h"
#include "world/gk_scenectrl.h"

namespace {

int32_t MenuOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

const Tgk_Player* MenuRosterPlayer(int32_t id) {
  return PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
}

// The list is searched linearly and map 0, which InviteToSpar passes while there is no scene,
// matches only if it is listed.
bool MenuOneOf(int32_t map, std::initializer_list<int32_t> maps) {
  return std::find(maps.begin(), maps.end(), map) != maps.end();
}

}  // namespace

void Tgk_NoteForm::AddToRefusedList() {
  if (GameSettings == nullptr) return;
  std::vector<Tgk_GameSet::RefusedEntry> list;
  if (!GameSettings->ReadRefusedList(MenuOwnId(), list)) ShowNotice("读档不完整", 0);
  const Tgk_Player* player = MenuRosterPlayer(MenuSenderId);
  if (player == nullptr) return;
  // Duplicates are found by id, so a player who has changed the name is still recognised as
  // already refused.
  for (const auto& e : list) {
    if (e.Id == player->Id) {
      ShowNotice("已经设定过", 0);
      return;
    }
  }
  list.push_back({player->Id, player->Name});
  // A file that cannot be written is not told: the list in memory holds for
  // this session and the next change writes it whole again.
  GameSettings->WriteRefusedList(MenuOwnId(), list);
}

void Tgk_NoteForm::AddToFriendList() {
  if (GameSettings == nullptr) return;
  const Tgk_Player* player = MenuRosterPlayer(MenuSenderId);
  // Ids up to and including 300 are turned away without a notice; 301 is the first that can be
  // added.
  if (player == nullptr || player->Id <= 300) return;
  Tgk_GameSet& set = *GameSettings;
  // Friends are matched by name here, unlike the refused list, and NotifyFriendOnline looks them
  // up by name as well.
  if (std::find(set.FriendNames.begin(), set.FriendNames.end(), player->Name) != set.FriendNames.end()) {
    ShowNotice("已经设定过", 0);
    return;
  }
  // The three lists stay in step even when an earlier load left them uneven.
  set.FriendMarks.resize(set.FriendNames.size(), "__");
  // Resizing to the name count pads a short list and cuts a long one: with 5 names, 3 ids gain two
  // "0" entries and 7 ids lose the last two. Only then do the three pushes below land on the same
  // index.
  set.FriendIds.resize(set.FriendNames.size(), "0");
  set.FriendNames.push_back(player->Name);
  set.FriendMarks.push_back("__");
  set.FriendIds.push_back(std::to_string(player->Id));
  set.WriteFriendList(MenuOwnId());  // a write failure is not told (as above)
}

// The window is built and registered on the first call only; later calls reopen the same object.
void Tgk_NoteForm::OpenColourWindow() {
  if (ColourWindow == nullptr) {
    ColourWindow = new TMir_SetNoteColor();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ColourWindow);
  }
  ColourWindow->Open();
}

// The checks run from the place to the people: map, scene, casino and race menus, then the group.
// A group leader with members invites by name, while a player without a group, or a leader whose
// member list is empty, ends at the single invitation.
void Tgk_NoteForm::InviteToSpar() {
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  if ((map >= 1741 && map <= 1743) || map == 6457) {
    ShowNotice("特殊场景不能使用此指令", 0);
    return;
  }
  if (MenuOneOf(map, {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202, 6460, 6461, 6462, 17108})) {
    ShowNotice("此场景不能使用此指令", 0);
    return;
  }
  if (GameScene != nullptr && GameScene->CommandForbiddenHere(2) != 0) return;
  if (CasinoLobby != nullptr || SharkRaceMenusShown()) return;
  const Tgk_Player* player = MenuRosterPlayer(MenuSenderId);
  const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
  std::string question = "等待对方回应中";
  if (group != nullptr) {
    if (group->LeaderId != MenuOwnId()) {
      ShowNotice("你不是队长", 0);
      return;
    }
    if (MapCharacters != nullptr) {
      const Tgk_Man* man = MapCharacters->GetById(MenuSenderId);
      // The profession is known only for characters on the map, so a sender who is not found there
      // passes this check.
      if (man != nullptr && IsMerchantProfession(man->GetProfession())) {
        ShowNotice("无法与商人进行切磋", 0);
        return;
      }
    }
    // With members present the method ends in this block even when the sender is missing from the
    // roster; it does not fall back to the single invitation.
    if (!group->Members.empty()) {
      if (player != nullptr) SparInviteByName(nullptr, true, player->Name);
      return;
    }
  } else if (map == 2807) {
    // The added cost belongs to the question text only, and nothing is deducted here. A leader
    // with an empty group on the same map gets the plain question.
    question += "，需扣除一张生死帖";
  }
  SparSingleInvitation(MenuSenderId, question);
}

void Tgk_NoteForm::CopyLine() {
  // A negative row means no line was chosen; the cast below would turn -1 into a huge index.
  if (MenuRow < 0) return;
  const std::string line = RowRawLine(static_cast<size_t>(MenuRow));
  // The log already holds the client's own character set: no conversion.
  SetClipboardTextGbk(CutText(line, static_cast<int32_t>(RawLineBytes)));
}

void Tgk_NoteForm::NotifyFriendOnline(int32_t id, int32_t flag) {
  // Ids 100 to 300 are left out before the lookup. For others the id is turned into a roster name,
  // and that name must be in the friend list.
  if ((id >= 100 && id <= 300) || GameSettings == nullptr) return;
  const Tgk_Player* player = MenuRosterPlayer(id);
  if (player == nullptr) return;
  const auto& names = GameSettings->FriendNames;
  if (std::find(names.begin(), names.end(), player->Name) == names.end()) return;
  // Only flag 1 reads as coming online; every other value is told as going offline.
  ShowNotice("好友：" + player->Name + (flag == 1 ? "  上线罗！" : "  下线罗！"), 0);
}
