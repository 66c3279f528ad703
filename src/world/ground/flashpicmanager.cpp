/*
 * Keeps a table of animated picture effects and plays them on characters. LoadTable fills the
 * records and one empty slot per record. Start asks GetSlot for an effect, whose picture is read
 * from its archive on first use, and the player then holds a plain pointer into the manager's
 * Slots. While the effect shows, Draw puts the current frame on FramePic and steps frame and
 * countdown by FrameNow; at the end it clears Active and tells the server. Reading the table again
 * frees the slots, so players must be Reset before that.
 */
#include "world/ground/flashpicmanager.h"

#include <algorithm>
#include <exception>

#include "requests/gk_msgsender.h"
#include "platform/data_path.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/table_file.h"
#include "world/gk_scenectrl.h"

TFlashPicManager* FlashPics = nullptr;

namespace {

// Puts the number together from little-endian bytes at any alignment: 2C 01 00 00 gives 300. The
// top byte is made unsigned before its shift, because as an int it could run into the sign bit.
int32_t FlashI32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
uint16_t FlashU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// A text of a length byte and room characters.
std::string FlashText(const uint8_t* p, size_t room) {
  return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], room));
}

void FlashLogError(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(text);
}

}  // namespace

// A text takes its length byte plus its room, so Archive at 5 is followed by Entry at 56 (5 + 51),
// and Name at 154 ends exactly at 283, the record size. Bytes 108 to 113 are not read.
FlashPicRecord FlashPicRecord::Parse(const uint8_t* r) {
  FlashPicRecord f;
  f.Key = FlashI32(r);
  f.Enabled = r[4];
  f.Archive = FlashText(r + 5, 50);
  f.Entry = FlashText(r + 56, 50);
  f.Kind = r[107];
  f.LoopStart = FlashU16(r + 114);
  f.IntervalMs = FlashU16(r + 116);
  f.SizeSource = r[118];
  f.FrameWidth = FlashI32(r + 119);
  f.FrameHeight = FlashI32(r + 123);
  f.Anchor = r[127];
  f.OffsetX = FlashI32(r + 128);
  f.OffsetY = FlashI32(r + 132);
  f.OverrideMode2 = r[136];
  f.OverrideX2 = FlashI32(r + 137);
  f.OverrideY2 = FlashI32(r + 141);
  f.OverrideMode0 = r[145];
  f.OverrideX0 = FlashI32(r + 146);
  f.OverrideY0 = FlashI32(r + 150);
  f.Name = FlashText(r + 154, 128);
  return f;
}

void TFlashPicManager::LoadTable() {
  // Set before the read, so it is true even when the file is missing or damaged.
  TableLoaded = true;
  Records.clear();
  Slots.clear();
  try {
    const auto bytes = table_file::Read(TableFile);
    if (bytes) ReadTable(*bytes);
  } catch (const std::exception& e) {
    FlashLogError(std::string("flash picture table: ") + e.what());
  }
}

bool TFlashPicManager::ReadTable(const std::vector<uint8_t>& bytes) {
  Records.clear();
  Slots.clear();
  int32_t count = 0;
  try {
    count = table_file::CheckedRecordCount(bytes, FlashPicRecord::Size, "dat\\SingleFlashPic.dat");
  } catch (const std::exception& e) {
    FlashLogError(e.what());
    return false;
  }
  Records.reserve(static_cast<size_t>(count));
  // Parse checks no bounds itself, so the count must have passed CheckedRecordCount first. Records
  // begin after four bytes: the third lies at 4 + 2 * 283 = 570.
  for (int32_t i = 0; i < count; ++i)
    Records.push_back(FlashPicRecord::Parse(bytes.data() + 4 + static_cast<size_t>(i) * FlashPicRecord::Size));
  Slots.resize(static_cast<size_t>(count));
  return true;
}

const FlashPicRecord* TFlashPicManager::FindRecord(int32_t key) const {
  for (const FlashPicRecord& r : Records)
    if (r.Key == key) return &r;
  return nullptr;
}

TSingleFlashPicMem* TFlashPicManager::FindLoadedSlot(int32_t key) const {
  for (const auto& s : Slots)
    if (s && s->Record.Key == key) return s.get();
  return nullptr;
}

TSingleFlashPicMem* TFlashPicManager::GetSlot(int32_t key) {
  if (TSingleFlashPicMem* s = FindLoadedSlot(key)) return s;
  const FlashPicRecord* r = FindRecord(key);
  // Only kind 1 has a picture to load; for other kinds this gives null and Start fails.
  if (r == nullptr || r->Kind != 1) return nullptr;
  return LoadPictureSlot(key);
}

TSingleFlashPicMem* TFlashPicManager::LoadPictureSlot(int32_t key) {
  // The slot of key k is k - 1: a key outside 1..count has none.
  if (key < 1 || key > static_cast<int32_t>(Slots.size())) return nullptr;
  const FlashPicRecord* record = FindRecord(key);
  if (record == nullptr) return nullptr;
  auto& slot = Slots[static_cast<size_t>(key - 1)];
  if (!slot) slot = std::make_unique<TSingleFlashPicMem>();
  slot->Record = *record;
  bool loaded = false;
  // The archive name is taken under the data folder only.
  if (const auto path = DataPath::Find(DataDir, record->Archive)) {
    try {
      Tgk_MrgFile archive(path->string());
      const int32_t index = archive.IndexOf(record->Entry);
      if (index >= 0) {
        archive.Seek(index, 0);
        slot->Picture.LoadFromMrg(archive, index);
        loaded = true;
      }
    } catch (const std::exception& e) {
      FlashLogError("flash picture " + record->Entry + ": " + e.what());
    }
  }
  Tgk_Mem8bit& p = slot->Picture;
  if (!loaded || p.Pixels == nullptr || p.HotY == 0) {
    // A failed load leaves the slot empty, so the next GetSlot for this key tries the archive
    // again.
    slot.reset();
    return nullptr;
  }
  slot->FrameWidth = record->SizeSource == 0 ? p.HotX : record->FrameWidth;
  slot->FrameHeight = record->SizeSource == 0 ? p.HotY : record->FrameHeight;
  if (slot->FrameWidth <= 0 || slot->FrameHeight <= 0) {
    slot.reset();
    return nullptr;
  }
  // The layout follows from the width: a 256 x 64 picture with 64 x 64 frames gives 4 frames side
  // by side, while a 64 x 256 one gives across = 1 and so 4 frames stacked downwards.
  const int32_t across = p.Width / slot->FrameWidth;
  if (across > 1) {
    slot->FrameCount = across;
    slot->Layout = 1;
  } else {
    slot->FrameCount = p.Height / slot->FrameHeight;
    slot->Layout = 2;
  }
  p.SetTransparent(1);
  p.SetColorKey(0);
  return slot.get();
}

bool TSingleFlashPicDraw::Start(int32_t key, int32_t seconds) {
  // Expiry keeps Slot, so a player takes another key only after Reset. Starting the same key again
  // replaces the time left and goes back to the loop start.
  if (Slot != nullptr && Slot->Record.Key != key) return false;
  if (Slot == nullptr) {
    Slot = FlashPics != nullptr ? FlashPics->GetSlot(key) : nullptr;
    if (Slot == nullptr) return false;
  }
  CurrentFrame = Slot->Record.LoopStart;
  LastFrameTime = FrameNow;
  Remaining = seconds;
  Accumulator = 0;
  Active = 1;
  return true;
}

bool TSingleFlashPicDraw::IsShowing() const {
  // Draw returns early on false, so the countdown of a disabled effect stands still as well.
  if (!Active || Slot == nullptr || Slot->Record.Enabled == 0) return false;
  if (Slot->Record.Kind == 1) return Slot->Picture.Pixels != nullptr;
  return true;
}

void TSingleFlashPicDraw::Reset() {
  Slot = nullptr;
  CurrentFrame = 0;
  LastFrameTime = 0;
  Remaining = 0;
  Accumulator = 0;
  Active = 0;
}

void TSingleFlashPicDraw::Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY) {
  if (!IsShowing()) return;
  const FlashPicRecord& r = Slot->Record;
  const int32_t fw = Slot->FrameWidth;
  const int32_t fh = Slot->FrameHeight;
  const int32_t f = CurrentFrame;
  const Rect source = Slot->Layout == 1 ? Rect{f * fw, 0, (f + 1) * fw, fh} : Rect{0, f * fh, fw, (f + 1) * fh};
  int32_t px = x - viewX + r.OffsetX;
  int32_t py = y - viewY + r.OffsetY;
  if (r.Anchor == 2) {
    px -= fw / 2;
    py -= fh / 2;
  }
  // Without a scene the kind counts as 0, so the mode 0 override applies.
  const int32_t kind = GameScene ? GameScene->SceneKind : 0;
  const auto override = [&](uint8_t mode, int32_t ox, int32_t oy) {
    if (mode == 1) {
      px += ox;
      py += oy;
    } else if (mode == 2) {
      px = viewX + ox - fw / 2;
      py = viewY + oy - fh / 2;
    }
  };
  if (kind == 2) override(r.OverrideMode2, r.OverrideX2, r.OverrideY2);
  if (kind == 0) override(r.OverrideMode0, r.OverrideX0, r.OverrideY0);
  if (r.Kind == 1 && FramePic != nullptr && FramePic->Pixels != nullptr)
    FramePic->DrawAddRect(px, py, Slot->Picture, source, 1);
  // The unsigned difference stays right when the clock wraps. LastFrameTime moves only on a step,
  // so short gaps add up: with an interval of 100 and a draw every 40 ms, the frame steps at 120
  // ms.
  const uint32_t elapsed = FrameNow - LastFrameTime;
  if (elapsed <= r.IntervalMs) return;
  if (Remaining > 0) {
    Accumulator += static_cast<int32_t>(std::min<uint32_t>(elapsed, 1u << 30));
    if (Accumulator > 1000) {
      // One step takes off at most one second; what is left over stays in Accumulator for later
      // steps.
      --Remaining;
      Accumulator -= 1000;
      if (Remaining <= 1) {
        Active = 0;
        // The key travels as 16 bits, low byte first: 300 is sent as 44, 1.
        const uint16_t key = static_cast<uint16_t>(r.Key);
        if (GameSender)
          GameSender->SendArcadeCommand(std::string{static_cast<char>(58), static_cast<char>(3),
                                                    static_cast<char>(key & 0xFF), static_cast<char>(key >> 8)});
        return;
      }
    }
  }
  LastFrameTime = FrameNow;
  if (++CurrentFrame >= Slot->FrameCount) CurrentFrame = r.LoopStart;
}

std::string TSingleFlashPicDraw::RemainingTimeText() const {
  if (Slot == nullptr) return "失效";
  const auto wrap = [](const std::string& s) { return "(" + s + ")"; };
  if (Remaining == 0) return wrap("永久");
  const int32_t d = Remaining / 86400;
  const int32_t h = (Remaining - d * 86400) / 3600;
  const int32_t rest = Remaining - d * 86400 - h * 3600;
  const int32_t m = rest / 60;
  const int32_t s = rest % 60;
  std::string text;
  if (d > 0) text = std::to_string(d) + "天";
  if (h > 0) text += std::to_string(h) + "时";
  // Minutes and seconds appear only below one hour: 90061 seconds give (1天1时), 125 give (2分5秒).
  if (d == 0 && h == 0) {
    if (m > 0) text = std::to_string(m) + "分";
    if (s > 0) text += std::to_string(s) + "秒";
  }
  return text.empty() ? text : wrap(text);
}
