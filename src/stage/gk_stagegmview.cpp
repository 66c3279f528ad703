// The game masters' player view (172/1): the queried player's record as
// lines in the record view and, in monitor mode, appended to the monitor
// file; and the locked-account list (156). The monitor file lives beside
// the per-installation files, readable by the owner only, and stops growing
// at its cap.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "stage/message_reader.h"
#include "text/gbbig5_convert.h"
#include "windows/vrn_gmform.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Little-endian reads at record offsets (the record is whole: 5,678 bytes).
uint32_t RecU(const std::string& r, size_t at, size_t width) {
  // Nothing here checks the bounds, so the caller must ensure that at + width fits in the string.
  // The cast through uint8_t stops bytes of 128 and above from being sign-extended into the higher
  // bits. Bytes 34 12 (hex) with width 2 give 0x1234.
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[at + i])) << (8 * i);
  return v;
}
// Same four bytes as RecU32 but read as signed: FF FF FF FF prints -1 here and 4294967295 there.
std::string RecI32(const std::string& r, size_t at) { return std::to_string(static_cast<int32_t>(RecU(r, at, 4))); }
std::string RecU32(const std::string& r, size_t at) { return std::to_string(RecU(r, at, 4)); }
std::string RecU16(const std::string& r, size_t at) { return std::to_string(RecU(r, at, 2)); }
std::string RecU8(const std::string& r, size_t at) { return std::to_string(RecU(r, at, 1)); }

std::string RecordName(const std::string& r) {
  // The name is a length byte at offset 4 with its text from offset 5. The cap of 16 keeps a
  // larger length byte from pulling in the fields behind the name.
  const size_t n = std::min<size_t>(static_cast<uint8_t>(r[4]), 16);
  return r.substr(5, n);
}

std::string GmItemName(uint16_t id) {
  // Index 0 marks an id without an item, which yields an empty name; ItemLine still prints the
  // number beside it.
  const uint16_t index = ItemIdIndex[id];
  return index != 0 ? ItemTable[index].Name() : std::string();
}

std::string GmArtName(uint16_t id) { return KFData != nullptr ? KFData->GetKFName(id) : std::string(); }

// The order of these three tables is the order of the fields in the record, since the loops use
// one index for both label and offset. Moving an entry would put its label on another value.
const char* const kAttributes[] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
const char* const kLifeSkills[] = {"伐木", "木匠", "织布", "裁缝", "猎人", "采矿", "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char* const kBasicSkills[] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                    "基本内功", "基本刺术", "基本轻功", "基本毒术", "基本医术",
                                    "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
const char* const kFullWidthDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
const char* const kLockReasons[] = {"外挂",     "洗钱",     "诈骗",     "盗号",   "恶意刷屏", "辱骂他人",
                                    "冒充官方", "利用漏洞", "私下交易", "违规名称", "账号异常", "其它"};

// The record's labelled values in the order both the view and the file
// list them (colon ":" for the view, the file's own labels otherwise).
struct Labelled {
  std::string label;
  std::string value;
};

std::vector<Labelled> HeadValues(const std::string& r, bool file) {
  const char* colon = file ? "：" : ":";
  auto L = [&](const std::string& name, const std::string& value) { return Labelled{name + colon, value}; };
  std::vector<Labelled> v;
  v.push_back(L("玩家姓名", RecordName(r)));
  v.push_back(L("玩家ID", RecI32(r, 0)));
  v.push_back(L("所在场景编号", RecI32(r, 38)));
  v.push_back(L("玩家 X 座标", RecI32(r, 42)));
  v.push_back(L("玩家 Y 座标", RecI32(r, 46)));
  v.push_back(L("实战经验", RecU32(r, 92)));
  // Widened to 64 bits because the product with 900 can exceed 32 bits. Each stored unit comes out
  // as 75: a stored 4 prints 300.
  v.push_back(L("累计上线时间", std::to_string(static_cast<uint64_t>(RecU(r, 187, 4)) * 900 / 12)));
  for (size_t k = 0; k < 7; ++k) {
    // The file writes this one label with an ASCII colon and a blank.
    const std::string label = file && k == 5 ? std::string("机敏: ") : std::string(kAttributes[k]) + colon;
    v.push_back(Labelled{label, RecU8(r, 74 + k)});
  }
  v.push_back(L("学习点数", RecU16(r, 82)));
  v.push_back(L("负重", RecU16(r, 116)));
  v.push_back(L("最大负重", RecU16(r, 121)));
  v.push_back(L("饮水", RecU8(r, 123)));
  v.push_back(L("杀气", RecI32(r, 124)));
  v.push_back(L("PK值", RecU8(r, 128)));
  v.push_back(L("悬赏累积金额", RecI32(r, 133)));
  // Built without the helper L because the file's label ends in an underscore instead of a colon.
  v.push_back(Labelled{file ? "窥_" : "窥:", RecI32(r, 137)});
  v.push_back(L("名声", RecU32(r, 141)));
  v.push_back(L("性别", RecU8(r, 195)));
  v.push_back(L("门派", RecU16(r, 196)));
  v.push_back(L("师承", RecI32(r, 198)));
  v.push_back(L("江湖历练", RecU32(r, 206)));
  return v;
}

std::vector<std::string> Joined(const std::vector<Labelled>& v) {
  std::vector<std::string> out;
  for (const auto& l : v) out.push_back(l.label + l.value);
  return out;
}

std::vector<std::string> SkillLines(const std::string& r, bool file, bool basicFirst) {
  const char* colon = file ? "：" : ":";
  std::vector<std::string> life, basic;
  // Life skills lie 5 bytes apart with a one-byte level, basic skills 6 bytes apart with a
  // two-byte level. The third life skill is thus read at 521 and the third basic skill at 275.
  for (size_t k = 0; k < 11; ++k) life.push_back(std::string(kLifeSkills[k]) + "等级" + colon + RecU8(r, 511 + 5 * k));
  for (size_t k = 0; k < 15; ++k)
    basic.push_back(std::string(kBasicSkills[k]) + "等级" + colon + RecU16(r, 263 + 6 * k));
  // With basicFirst false the result is 11 life lines followed by 15 basic ones. ShowPlayerRecord
  // splits the list at index 11, so these counts and that split must change together.
  std::vector<std::string> out = basicFirst ? basic : life;
  const auto& second = basicFirst ? life : basic;
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

std::vector<std::string> JailLines(const std::string& r, bool file) {
  const char* colon = file ? "：" : ":";
  return {std::string("要去监狱前的场景") + colon + RecU16(r, 4446), std::string("要去监狱前的x值") + colon + RecI32(r, 4448),
          std::string("要去监狱前的y值") + colon + RecI32(r, 4452),
          std::string("要去监狱前的队长") + colon + RecI32(r, 4456)};
}

std::string ItemLine(const std::string& r, size_t k) {
  // Inventory entries are 5 bytes each, with the item id in the first two and the printed
  // durability in the last. Entry 2 starts at 655, so its id is at 655 and its durability at 659.
  const size_t at = 645 + 5 * k;
  const auto id = static_cast<uint16_t>(RecU(r, at, 2));
  return GmItemName(id) + ":" + std::to_string(id) + "   保存度:" + RecU8(r, at + 4);
}

// 1 to 9 become full-width digits, while 10 and above stay in ASCII. The number must not be
// negative, as it indexes the table directly.
std::string SlotNumber(int32_t n) { return n <= 9 ? std::string(kFullWidthDigits[n]) : std::to_string(n); }

}  // namespace

// An entry is eight bytes: rank, craft, a two-byte level and a four-byte experience. An empty
// result tells the caller to leave the entry out.
std::string Tgk_StageCtrl::FormatCraftEntry(const std::string& entry) {
  if (entry.size() < 8) return std::string();
  static const char* const kRanks[] = {"", "(日)", "(月)", "(星)"};
  const auto rank = static_cast<uint8_t>(entry[0]), craft = static_cast<uint8_t>(entry[1]);
  // A rank or craft outside its range adds nothing to the text. Only when both are out of range
  // does the entry count as empty.
  std::string text = rank >= 1 && rank <= 3 ? kRanks[rank] : "";
  if (craft >= 1 && craft <= 11) text += std::string("_") + kLifeSkills[craft - 1];
  if (text.empty()) return text;
  const uint64_t level = RecU(entry, 2, 2), experience = RecU(entry, 4, 4);
  // Experience is shown as a share of (level + 4) squared times 10. Level 6 needs 1000, so 500
  // experience prints 50%. The added 4 keeps the divisor above zero at level 0, where it is 160,
  // and 64 bits hold the product with 100.
  const uint64_t percent = experience * 100 / ((level + 4) * (level + 4) * 10);
  return text + " 等级:" + std::to_string(level) + "/" + std::to_string(percent) + "%";
}

void Tgk_StageCtrl::ShowPlayerRecord(const std::string& r) {
  // This check covers every fixed offset read below and in the helpers, including
  // WriteMonitorFile, which does not test the size itself.
  if (r.size() < kPlayerRecordSize) return;
  std::vector<std::string> view;
  int32_t optional = 0;
  std::vector<std::string> head = Joined(HeadValues(r, false));
  for (auto& l : head) view.push_back(l);
  // The eight bytes are copied into the double with memcpy, which needs no alignment and avoids an
  // aliasing cast. Zero means no date, and the line is left out.
  const double pregnancy = [&] {
    double d = 0;
    const std::string bytes = r.substr(3840, 8);
    std::memcpy(&d, bytes.data(), sizeof d);
    return d;
  }();
  if (pregnancy != 0) {
    view.push_back("可怀孕时间:" + DateTimeToText(pregnancy));
    ++optional;
  }
  view.push_back("读书识字等级:" + RecU16(r, 353));
  view.push_back("交易之道等级:" + RecU16(r, 359));
  view.push_back("门派技能等级:" + RecU8(r, 216));
  const std::vector<std::string> skills = SkillLines(r, false, false);
  // The craft lines belong between the life and basic skills, so the skill list is pushed in two
  // parts around them.
  for (size_t k = 0; k < 11; ++k) view.push_back(skills[k]);
  for (size_t k = 0; k < 16; ++k) {
    // Sixteen entries of eight bytes from 3712 end at 3840, right where the date read above
    // begins.
    const std::string craft = FormatCraftEntry(r.substr(3712 + 8 * k, 8));
    if (craft.empty()) continue;
    view.push_back(craft);
    ++optional;
  }
  for (size_t k = 11; k < skills.size(); ++k) view.push_back(skills[k]);
  for (const auto& l : JailLines(r, false)) view.push_back(l);
  view.push_back("----- 武功 -----");
  int32_t arts = 0;
  // Each art takes nine bytes, with its level at +1 and its id at +7. Empty entries are skipped
  // before the counter moves, so the numbers shown have no gaps and are not slot numbers: arts in
  // slots 1 and 3 are listed as 1 and 2.
  auto addArt = [&](size_t at) {
    const auto id = static_cast<uint16_t>(RecU(r, at + 7, 2));
    if (id == 0) return;
    ++arts;
    view.push_back("特殊武功" + std::to_string(arts) + ":" + std::to_string(id) + " " + GmArtName(id));
    view.push_back("特殊武功" + std::to_string(arts) + "等级:" + RecU16(r, at + 1));
  };
  for (size_t k = 0; k < 16; ++k) addArt(367 + 9 * k);
  // The second table continues the numbering of the first, because both share the counter.
  for (size_t k = 0; k < 34; ++k) addArt(4646 + 9 * k);
  optional += arts;
  view.push_back("=== 拥有武功数量累计:" + std::to_string(arts));
  view.push_back("----- 物品 -----");
  int32_t items = 0;
  // All 400 entries get a line, empty ones too; items counts just those with an id.
  for (size_t k = 0; k < 400; ++k) {
    view.push_back(ItemLine(r, k));
    if (RecU(r, 645 + 5 * k, 2) != 0) ++items;
  }
  // The game-master panel steps aside for the view.
  FillGmAttributeView(view, 64 + items + optional);
  if (GmMonitorSwitch != 0) {
    // The view is already filled by now, so a failed monitor file costs only a warning in the log.
    try {
      WriteMonitorFile(r);
    } catch (const FileError& e) {
      if (WarningLog != nullptr) WarningLog->WriteLog(std::string("monitor file: ") + e.what(), true);
    }
  }
}

void Tgk_StageCtrl::WriteMonitorFile(const std::string& r) {
  const std::filesystem::path path = std::filesystem::path(ProgramDir) / MonitorFileName;
  // Must be asked before the open, since O_CREAT would make the file exist in any case.
  const bool existed = std::filesystem::exists(path);
  const int32_t watched = GmPanel != nullptr ? GmPanel->MonitorTargetId : 0;
  // Created empty when missing; with no one watched, emptied.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  // A missing file is created, an existing one is appended to while a player is watched, and
  // emptied when the target id is 0.
  if (existed && watched != 0) flags |= O_APPEND;
  if (existed && watched == 0) flags |= O_TRUNC;
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) throw FileError("cannot open " + path.string() + ": " + std::strerror(errno));
  // Closes the descriptor on every way out, including the exceptions thrown further down.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // A record is added only to a file that was there before this call; the call that creates it
  // leaves it empty.
  if (!existed || watched == 0) return;
  // The whole record is gathered in memory first, so its size is known before anything is written.
  std::string text;
  auto line = [&](const std::string& l) { text += l + "\r\n"; };
  const LocalDateTime t = CurrentClock().Local();
  line("今天是" + std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日现在是" +
       std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "." +
       std::to_string(t.millisecond) + "秒");
  line("⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒");
  for (const auto& l : Joined(HeadValues(r, true))) line(l);
  line("读书识字等级：" + RecU16(r, 353));
  line("交易之道等级：" + RecU16(r, 359));
  line("门派技能等级：" + RecU8(r, 216));
  for (const auto& l : SkillLines(r, true, false)) line(l);
  // Unlike the view, the file lists all 16 slots of the first table under their slot numbers,
  // empty ones included, and gives ids without names.
  for (int32_t n = 1; n <= 16; ++n) {
    const size_t at = 367 + 9 * static_cast<size_t>(n - 1);
    line("特殊武功" + SlotNumber(n) + "：" + RecU16(r, at + 7));
    line("特殊武功" + SlotNumber(n) + "等级：" + RecU16(r, at + 1));
  }
  for (const auto& l : JailLines(r, true)) line(l);
  line("----- 物品 -----");
  size_t used = 0;
  for (size_t k = 0; k < 400; ++k)
    if (RecU(r, 645 + 5 * k, 2) != 0) ++used;
  for (size_t k = 0; k < used; ++k) line(ItemLine(r, k));
  line("　");
  line("　");
  struct stat st {};
  // The size is taken from the open descriptor, so it belongs to the very file being written. A
  // record that would pass the cap is refused whole rather than cut; one that lands exactly on it
  // is still written.
  if (::fstat(fd, &st) != 0) throw FileError("cannot read the size of " + path.string());
  if (static_cast<size_t>(st.st_size) + text.size() > MonitorFileCap)
    throw FileError(path.string() + " reached its size cap; the record was not written");
  // A short write counts as a failure just like -1; there is no retry for the remainder.
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw FileError("cannot write " + path.string() + ": " + std::strerror(errno));
}

void Tgk_StageCtrl::HandleLockList(const std::string& payload) {
  std::vector<std::string> view;
  MessageReader r(payload);
  // Each account takes seven bytes: a four-byte id, a one-byte reason and a two-byte value. A
  // shorter remainder at the end is ignored, so 16 bytes give two lines.
  while (r.Has(7)) {
    const int32_t id = r.I32();
    const uint8_t reason = r.U8();
    const uint16_t value = r.U16();
    // Reasons count from 1 and the table from 0. A code of 0 or above 12 leaves the reason blank,
    // but the account is still listed.
    const std::string text = reason >= 1 && reason <= 12 ? kLockReasons[reason - 1] : "";
    view.push_back(std::to_string(id) + "    " + text + "   " + std::to_string(value));
  }
  FillGmLockList(view);
}
