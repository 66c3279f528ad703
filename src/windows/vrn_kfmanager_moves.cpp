// The move-animation table of the martial-arts data: the script and picture
// archives, loading a move's animation into one of 2,000 slots (aliases,
// self-made arts, attack kinds) and playing a slot frame by frame.
#include <cstdio>
#include <exception>

#include "battle/bx_fight.h"
#include "platform/data_path.h"
#include "platform/ini_file.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "windows/gk_cachepictures.h"
#include "windows/vrn_kfhandle.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"

#include "stage/gk_gameset.h"

// Archives are opened once into numbered arrays, then each move request is turned into a slot
// index. Loading first asks the key table for a slot; on a miss the table has already reserved
// one, and a new handle is built from an archive script or, for seven-digit ids, from a self-made
// art record. MoveAnims and Handles share that index, so they must be filled and cleared together.
// Playing advances the handle by one step per call and rewinds it at the end, leaving the slot
// ready for reuse.
VRN_KFManager::VRN_KFManager() = default;
// Defined here because the header only forward-declares the archive and handle classes, and
// unique_ptr needs their full types to delete them.
VRN_KFManager::~VRN_KFManager() = default;

namespace {

std::string ScriptArchiveName(int32_t n) {
  return n == 1 ? "dat\\KKF.dat" : "dat\\KKF" + std::to_string(n) + ".dat";
}
std::string PictureArchiveName(int32_t n) {
  return n == 1 ? "pic\\KongFu.mrg" : "pic\\KongFu" + std::to_string(n) + ".mrg";
}

// The attack kind of a move kind; -1 leaves the caller's value.
int32_t AttackKindOfMoveKind(int32_t kind) {
  // 0 is a real attack kind (move kind 8 gives it), so callers test for k >= 0 rather than
  // non-zero.
  switch (kind) {
    case 0: return 4;
    case 1: case 2: return 1;
    case 3: case 4: return 2;
    case 5: return 3;
    case 6: case 9: case 98: return 5;
    case 7: return 6;
    case 8: return 0;
    case 10: return 9;
    case 11: return 10;
    case 12: return 11;
    case 13: return 12;
    case 99: return 8;
    default: return -1;
  }
}

}  // namespace

bool VRN_KFManager::MoveEffectsOn() const {
  return GameSettings == nullptr || GameSettings->SpecialOptions[Tgk_GameSet::MoveLightsOption] != 0;
}

void VRN_KFManager::OpenMoveArchives() {
  // A missing archive leaves a null pointer and opening goes on; only a privileged account sees
  // the message.
  const auto open = [](const std::string& name, const std::string& shown, const char* what) {
    std::unique_ptr<Tgk_MrgFile> a = OpenOptionalArchive(name, what);
    if (a == nullptr && PrivilegedAccount != 0) ShowMessage("No " + shown);
    return a;
  };
  for (int32_t n = 1; n <= 10; ++n) {
    const std::string shown = n == 1 ? "KKF.dat" : "KKF" + std::to_string(n) + ".dat";
    // The array index is the archive's number, so element 0 stays null.
    ScriptArchives[static_cast<size_t>(n)] = open(ScriptArchiveName(n), shown, "move scripts");
  }
  for (int32_t n = 1; n <= 9; ++n) {
    const std::string shown = n == 1 ? "Kongfu.mrg" : "Kongfu" + std::to_string(n) + ".mrg";
    PictureArchives[static_cast<size_t>(n)] = open(PictureArchiveName(n), shown, "move pictures");
  }
  // Stays -1 when the file or the key is missing, and EffectiveSpeed then uses SpeedFactor.
  TestSpeed = -1;
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  if (const auto path = DataPath::Find(root, "setting\\Setting.ini")) {
    IniFile ini(*path);
    if (ini.ValueExists("KongFuFSPLV", "Test_KongFuFSPLV")) TestSpeed = ini.ReadInteger("KongFuFSPLV", "Test_KongFuFSPLV", -1);
    // Above 85 the lead-in interval would leave a byte.
    if (TestSpeed > 85) TestSpeed = 85;
  }
}

std::vector<Tgk_MrgFile*> VRN_KFManager::PictureSearchOrder() const {
  std::vector<Tgk_MrgFile*> order;
  // Missing archives stay in the list as null pointers, so it has nine elements whatever is
  // installed.
  for (int32_t n : {2, 9, 8, 7, 6, 5, 4, 3, 1}) order.push_back(PictureArchives[static_cast<size_t>(n)].get());
  return order;
}

// Maps a move to the one whose script it borrows, for example 110803 to 110705. LoadMoveAnim uses
// the result only as the archive entry name; the slot keeps the move's own id.
int32_t VRN_KFManager::GetAnimMoveId(int32_t m) {
  if (m >= 999999) return m;
  if (m >= 110800 && m <= 110810) return 110705;
  if (m >= 360900 && m <= 360910) return 360800;
  if ((m >= 190500 && m <= 190510) || (m >= 382900 && m <= 382910)) return 801001;
  if (m >= 151105 && m <= 151106) return 151107;
  if (m >= 330700 && m <= 330710) return 800901;
  return m;
}

int32_t VRN_KFManager::AdjustAttackKind(int32_t m, int32_t kind) {
  // Drops the two grade digits, so one case covers each grade of an art: 133402 / 100 = 1334 gives
  // 10.
  const int32_t a = m / 100;
  switch (a) {
    case 1334: case 1337: case 1338: case 1339: case 2129: case 2130: case 2212: case 2727: return 10;
    case 1511: return 5;
    case 2230: case 3937: return 4;
    case 3942: return 1;
    case 5527: case 5528: {
      // For these two arts the own role's level decides: 179 gives 9, 180 gives 10, 200 gives 0. A
      // level below 1 keeps the caller's kind.
      const int32_t level = GetOwnArtLevel(a);
      if (level >= 1 && level <= 179) return 9;
      if (level >= 180 && level <= 199) return 10;
      if (level >= 200) return 0;
      return kind;
    }
    default: return kind;
  }
}

int32_t VRN_KFManager::FindMoveAnimSlot(int32_t moveId, int32_t fighterKey, int32_t ownerKey) {
  // Up to write position 250 each fighter and owner gets a separate animation of a move. Beyond
  // that, a slot with the same move id is shared whatever its keys, which saves slots; 801401 is
  // still matched by its keys.
  const bool byKeys = MoveAnimWritePos <= 250 || moveId == 801401;
  for (int32_t i = 0; i < MoveAnimWritePos; ++i) {
    const MoveAnimEntry& e = MoveAnims[static_cast<size_t>(i)];
    if (e.MoveId != moveId) continue;
    if (!byKeys || (e.FighterKey == fighterKey && e.OwnerKey == ownerKey)) return i;
  }
  MoveAnimEntry& e = MoveAnims[static_cast<size_t>(MoveAnimWritePos)];
  e.MoveId = moveId;
  e.FighterKey = fighterKey;
  e.OwnerKey = ownerKey;
  // The position moves on before the return, so the caller finds the reserved slot one step behind
  // it. At 2000 it wraps to 0 and older slots are overwritten.
  if (++MoveAnimWritePos >= MoveAnimSlots) MoveAnimWritePos = 0;
  return -1;
}

std::array<std::string, 4> VRN_KFManager::GetSelfMadePictureNames(int32_t artId, int32_t ownerKey) const {
  std::array<std::string, 4> names;
  const std::vector<SelfMadeArtRecord>& list =
      ownerKey >= 1 && ownerKey <= 200 ? OwnerSelfMadeArts[static_cast<size_t>(ownerKey)] : SelfMadeArts;
  for (const SelfMadeArtRecord& r : list) {
    if (r.ArtId != artId) continue;
    for (size_t i = 0; i < 4; ++i) {
      char buf[16];
      // A part number becomes a four-character name: 7 gives "1007", 45 gives "1045". An art not
      // in the list leaves all four names empty.
      std::snprintf(buf, sizeof buf, "1%.3d", r.Parts[i]);
      names[i] = buf;
    }
    break;
  }
  return names;
}

// The manager keeps ownership; the pointer is good only until the slot is reloaded or the table
// cleared.
VRN_KFHandle* VRN_KFManager::MoveAnim(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= Handles.size()) return nullptr;
  return Handles[static_cast<size_t>(slot)].get();
}

int32_t VRN_KFManager::LoadMoveAnim(int32_t moveId, int32_t& attackKind, int32_t fighterKey, int32_t ownerKey) {
  // The replacement id is used from here on, for the slot key as well as the attack rules.
  const int32_t m = moveId == 132101 ? 102703 : moveId;
  const std::string entryName = std::to_string(GetAnimMoveId(m));
  const int32_t found = FindMoveAnimSlot(m, fighterKey, ownerKey);
  if (StateShow == nullptr) StateShow = new TDOV_PureShow();
  int32_t slot = found;
  bool selfMade = false;
  // Scripts newly read from the middle archives take no battle rule.
  bool battleRules = true;
  if (found < 0) {
    // Steps back to the slot FindMoveAnimSlot just reserved: position 6 means slot 5, and position
    // 0 after a wrap means slot 1999.
    slot = MoveAnimWritePos == 0 ? MoveAnimSlots - 1 : MoveAnimWritePos - 1;
    auto handle = std::make_unique<VRN_KFHandle>();
    if (m <= 999999) {
      int32_t from = 0;
      int32_t entry = -1;
      // The highest-numbered archive holding the entry wins, so an entry in archive 10 hides one
      // of the same name in archive 1.
      for (int32_t n = 10; n >= 1 && from == 0; --n) {
        Tgk_MrgFile* a = ScriptArchives[static_cast<size_t>(n)].get();
        if (a == nullptr) continue;
        const int32_t e = a->IndexOf(entryName);
        if (e >= 0 && e < a->EntryCount()) {
          from = n;
          entry = e;
        }
      }
      // A move without a script in any archive borrows the first entry of archive 1.
      if (from == 0 && ScriptArchives[1] != nullptr && ScriptArchives[1]->EntryCount() > 0) {
        from = 1;
        entry = 0;
      }
      battleRules = from == 1 || from == 10;
      if (from != 0) {
        try {
          handle->LoadScript(*ScriptArchives[static_cast<size_t>(from)], entry, entryName);
        } catch (const std::exception& e) {
          // A damaged script plays nothing and ends at once.
          handle->Script = MoveScript{};
          if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
        }
      }
      handle->LoadPictures(PictureSearchOrder(), MoveEffectsOn());
      MoveAnims[static_cast<size_t>(slot)].Kind = handle->Script.Kind;
    } else {
      selfMade = true;
      const int32_t art = m / 100;
      int32_t sound = 0;
      const std::vector<SelfMadeArtRecord>& list =
          ownerKey >= 1 && ownerKey <= 200 ? OwnerSelfMadeArts[static_cast<size_t>(ownerKey)] : SelfMadeArts;
      for (const SelfMadeArtRecord& r : list)
        if (r.ArtId == art) sound = r.Sound;
      handle->BuildSelfMade(GetSelfMadePictureNames(art, ownerKey), sound);
      // The level is looked at only when the slot is built: 49 gives kind 98 and attack kind 5, 50
      // gives kind 99 and attack kind 8. A later hit reuses the stored kind.
      handle->Script.Kind = GetOwnArtLevel(art) < 50 ? 98 : 99;
      handle->LoadPictures(PictureSearchOrder(), MoveEffectsOn());
      MoveAnims[static_cast<size_t>(slot)].Kind = handle->Script.Kind;
    }
    // Grows the list so that the handle's index equals its table slot, which MoveAnim relies on.
    if (Handles.size() <= static_cast<size_t>(slot)) Handles.resize(static_cast<size_t>(slot) + 1);
    Handles[static_cast<size_t>(slot)] = std::move(handle);
    ++HandleCount;
  } else {
    selfMade = m > 999999;
  }
  const int32_t moveKind = MoveAnims[static_cast<size_t>(slot)].Kind;
  const int32_t k = AttackKindOfMoveKind(moveKind);
  if (k >= 0) attackKind = k;
  if (!selfMade && battleRules && CurrentFight != nullptr) {
    const int32_t level = CurrentFight->People[0].MoveLevel;
    const int32_t art = m / 100;
    // Kind 10 normally gives attack kind 9; from level 50 these two arts get 10.
    if (level >= 50 && (art == 1915 || art == 3314) && moveKind == 10) attackKind = 10;
    if (level >= 200 && art == 5507 && moveKind == 4) attackKind = 0;
  }
  // Runs last, so an art listed there overrides both the script's kind and the level rules above.
  if (!selfMade) attackKind = AdjustAttackKind(m, attackKind);
  return slot;
}

// Keys and handles go together: a key left without its handle would count as loaded, yet play
// nothing and end at once.
void VRN_KFManager::ClearMoveAnims() {
  MoveAnims.fill(MoveAnimEntry{});
  MoveAnimWritePos = 0;
  Handles.clear();
  HandleCount = 1;
  if (KFAnimCache != nullptr) KFAnimCache->Clear();
}

bool VRN_KFManager::PlayMoveAnim(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t slot) {
  VRN_KFHandle* h = MoveAnim(slot);
  // Reports an empty slot as ended, so a caller waiting for the end does not wait forever.
  if (h == nullptr) return true;
  // While the battle's first fighter uses one of the four spreading inner
  // arts, the spread flights keep a single point.
  bool spreadRule = false;
  if (CurrentFight != nullptr) {
    const int32_t art = CurrentFight->People[0].MoveId / 100;
    spreadRule = art >= 5523 && art <= 5526;
  }
  const bool ended = h->Fly(sx, sy, tx, ty, EffectiveSpeed(), MoveEffectsOn(), spreadRule);
  if (ended) h->Rewind();
  return ended;
}

bool VRN_KFManager::PlayMoveAnimOnMap(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t slot, int32_t) {
  VRN_KFHandle* h = MoveAnim(slot);
  if (h == nullptr) return true;
  const bool ended = h->FlyOnMap(sx, sy, tx, ty, EffectiveSpeed(), MoveEffectsOn());
  if (ended) h->Rewind();
  return ended;
}

void VRN_KFManager::SetSpeedFromStatus(int32_t fighterId) {
  // Only the fighter named by StatusFighterId can change the speed; any other id restores the
  // normal 10.
  if (fighterId != StatusFighterId || fighterId <= 0) {
    SpeedFactor = 10;
    return;
  }
  for (const FighterStatus& s : StatusList) {
    if (s.FighterId != fighterId || s.Kind != 3004) continue;
    // Above 600 the factor stays as it was.
    const int32_t v = s.Value;
    // Higher values give a smaller, faster factor: 45 gives 8, 299 gives 2, 300 gives 0.
    if (v < 20) SpeedFactor = 10;
    else if (v < 40) SpeedFactor = 9;
    else if (v < 60) SpeedFactor = 8;
    else if (v < 80) SpeedFactor = 6;
    else if (v < 100) SpeedFactor = 4;
    else if (v < 300) SpeedFactor = 2;
    else if (v <= 600) SpeedFactor = 0;
    // The first matching status decides; later ones for the same fighter are not read.
    return;
  }
  SpeedFactor = 10;
}
