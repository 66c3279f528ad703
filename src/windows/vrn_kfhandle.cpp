/*
 * Decodes a move's byte script, or builds one from four picture names, and plays it frame by frame
 * at the source, at the target or along a computed path. Loading fills Script; LoadPictures then
 * turns picture names into positions in PictureList, which PlayFrame draws through KFAnimCache
 * into FramePic. Fly and FlyOnMap run the lead-in first and the flight after it, and every draw
 * ends in AdvanceFrame, which reports a finished pass. Script.LeadIn is the frame number that
 * splits the two phases, while the LeadIn member is a flag that the lead-in is pending. Script and
 * pictures must be loaded before play.
 */
#include "windows/vrn_kfhandle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/random.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/art_sounds.h"
#include "res/soundform.h"
#include "res/text_helpers.h"
#include "windows/vrn_kflight.h"

// May be set empty: PlayFrame tests it before calling, so an empty function mutes the moves.
std::function<void(const std::string&)> VRN_KFHandle::PlaySound = [](const std::string& name) {
  PlayEffectSound(name, true);
};

bool IsAlwaysShownMove(const std::string& entryName) {
  static const char* const kAlways[] = {"900001", "900004", "900005", "900011", "900012", "900013", "900014"};
  return std::any_of(std::begin(kAlways), std::end(kAlways), [&](const char* n) { return entryName == n; });
}

namespace {

// A bounded cursor over a script entry: every read past the end raises
// ReadError naming the entry.
class ScriptCursor {
 public:
  // The name is held by reference, so the caller's string must outlive the cursor; in
  // ReadMoveScript it lasts for the whole call.
  ScriptCursor(const uint8_t* p, size_t n, const std::string& name) : p_(p), n_(n), name_(name) {}
  uint8_t U8() {
    Need(1);
    return p_[at_++];
  }
  int16_t I16() {
    Need(2);
    const auto v = static_cast<int16_t>(p_[at_] | p_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  int32_t I32() {
    Need(4);
    uint32_t v = 0;
    // Collected unsigned, because a top byte of 128 or more does not fit the positive range of a
    // signed int when shifted by 24.
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[at_ + i]) << (8 * i);
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  std::string Short(size_t field) {
    Need(field);
    // A length of 200 in a 61-byte field gives 60 characters. The cursor still moves by the whole
    // field, so the next value is read from its own place.
    const size_t len = std::min<size_t>(p_[at_], field - 1);
    std::string s(reinterpret_cast<const char*>(p_ + at_ + 1), len);
    at_ += field;
    return s;
  }
  void Skip(size_t n) {
    Need(n);
    at_ += n;
  }

 private:
  void Need(size_t k) const {
    // Every advance follows a Need, so at_ never exceeds n_ and the unsigned difference cannot
    // wrap.
    if (n_ - at_ < k) throw ReadError("move script " + name_ + ": cut short");
  }
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
  const std::string& name_;
};

void PutI16(std::vector<uint8_t>& o, int32_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void PutI32(std::vector<uint8_t>& o, int32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
// Fills exactly `field` bytes, the length byte included: "ab" in a 61-byte field becomes 2, the
// two letters and 58 zeros. Longer text is cut to field - 1, which keeps the records at their
// fixed sizes.
void PutShort(std::vector<uint8_t>& o, const std::string& s, size_t field) {
  const size_t len = std::min(s.size(), field - 1);
  o.push_back(static_cast<uint8_t>(len));
  o.insert(o.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(len));
  o.insert(o.end(), field - 1 - len, 0);
}

// A picture's sides are 16-bit, so a part of it lies within 0..65535; the
// file's 32-bit corners outside that would overflow the sums that centre
// the part on its point.
bool InPictureRange(const MovePictureRef& r) {
  const auto in = [](int32_t v) { return v >= 0 && v <= 65535; };
  return in(r.Left) && in(r.Top) && in(r.Right) && in(r.Bottom);
}

// The distance between neighbouring points of a flight path; the step counts are derived from it
// too.
constexpr int32_t kMoveStep = 70;
// The highest value AdvanceFrame leaves in Frame. Script.LeadIn is a byte, so the jump behind the
// lead-in could otherwise reach 256.
constexpr int32_t kLastFrame = 79;

}  // namespace

MoveScript ReadMoveScript(const uint8_t* data, size_t size, const std::string& entryName) {
  ScriptCursor c(data, size, entryName);
  MoveScript s;
  s.A = c.U8();
  s.B = c.U8();
  s.C = c.U8();
  s.LeadIn = c.U8();
  s.Kind = c.U8();
  s.LastPage = c.U8();
  // LastPage is an index: 0 still means one page, 255 means 256 pages.
  s.Pages.resize(static_cast<size_t>(s.LastPage) + 1);
  for (MovePage& page : s.Pages) {
    // The picture count precedes the layer count, yet the layer records precede the picture
    // records; swapping either pair would misread everything after it.
    const uint8_t pictures = c.U8();
    const uint8_t layers = c.U8();
    page.Layers.resize(layers);
    for (MoveLayerRecord& l : page.Layers) {
      l.A = c.I16();
      l.B = c.I16();
      l.C = c.U8();
      l.Name = c.Short(61);
      l.D = c.I16();
      l.E = c.U8();
      l.F = c.I32();
      l.G = c.I32();
    }
    page.Pictures.resize(pictures);
    for (MovePictureRef& r : page.Pictures) {
      r.Dx = c.I16();
      r.Dy = c.I16();
      r.Flag = c.U8();
      r.Name = c.Short(51);
      r.Index = static_cast<uint16_t>(c.I16());
      r.Extra = c.U8();
      r.Left = c.I32();
      r.Top = c.I32();
      r.Right = c.I32();
      r.Bottom = c.I32();
    }
  }
  s.FrameTime = c.I16();
  s.Sound1 = c.Short(61);
  s.Sound2 = c.Short(61);
  s.Sound1Frame = c.I16();
  s.Sound2Frame = c.I16();
  c.Skip(2);
  return s;
}

// Mirrors ReadMoveScript field by field, so a change of order or of the widths 61 and 51 has to be
// made in both.
std::vector<uint8_t> WriteMoveScript(const MoveScript& s) {
  std::vector<uint8_t> o{s.A, s.B, s.C, s.LeadIn, s.Kind, static_cast<uint8_t>(s.Pages.empty() ? 0 : s.Pages.size() - 1)};
  for (const MovePage& page : s.Pages) {
    o.push_back(static_cast<uint8_t>(page.Pictures.size()));
    o.push_back(static_cast<uint8_t>(page.Layers.size()));
    for (const MoveLayerRecord& l : page.Layers) {
      PutI16(o, l.A);
      PutI16(o, l.B);
      o.push_back(l.C);
      PutShort(o, l.Name, 61);
      PutI16(o, l.D);
      o.push_back(l.E);
      PutI32(o, l.F);
      PutI32(o, l.G);
    }
    for (const MovePictureRef& r : page.Pictures) {
      PutI16(o, r.Dx);
      PutI16(o, r.Dy);
      o.push_back(r.Flag);
      PutShort(o, r.Name, 51);
      PutI16(o, r.Index);
      o.push_back(r.Extra);
      PutI32(o, r.Left);
      PutI32(o, r.Top);
      PutI32(o, r.Right);
      PutI32(o, r.Bottom);
    }
  }
  PutI16(o, s.FrameTime);
  PutShort(o, s.Sound1, 61);
  PutShort(o, s.Sound2, 61);
  PutI16(o, s.Sound1Frame);
  PutI16(o, s.Sound2Frame);
  PutI16(o, 0);
  return o;
}

// ---- loading ----

void VRN_KFHandle::LoadScript(Tgk_MrgFile& archive, int32_t entry, const std::string& entryName) {
  const std::vector<uint8_t> bytes = archive.ReadEntryBytes(entry);
  AlwaysShown = IsAlwaysShownMove(entryName) ? 1 : 0;
  // Emptied before the read: when ReadMoveScript throws, the assignment below never happens, and
  // the previous move's pages must not remain. The play state is not touched here; Rewind resets
  // it.
  Script = MoveScript{};
  Script.Pages.clear();
  Script = ReadMoveScript(bytes.data(), bytes.size(), entryName);
}

// Each name adds 6 frames (1001..1080), 12 frames (1081..1208) or none, and each frame becomes a
// page with one picture. "1001", "1081", "0" and "1002" give 6 + 12 + 0 + 6 = 24 pages.
void VRN_KFHandle::BuildSelfMade(const std::array<std::string, 4>& names, int32_t soundNumber) {
  SelfMade = 1;
  std::array<int32_t, 4> frames{};
  for (size_t i = 0; i < 4; ++i) {
    const int32_t n = StrToIntOrZero(names[i]);
    frames[i] = n >= 1001 && n <= 1080 ? 6 : n >= 1081 && n <= 1208 ? 12 : 0;
  }
  FrameSum = frames[0] + frames[1] + frames[2] + frames[3];
  Script = MoveScript{};
  // The lead-in reaches past the last page (24 against 23 for 24 frames), so all pages play as
  // lead-in, and in battle Fly returns their finished pass directly.
  Script.LeadIn = static_cast<uint8_t>(std::min(FrameSum, 255));
  Script.LastPage = static_cast<uint8_t>(FrameSum > 0 ? FrameSum - 1 : 0);
  Script.Pages.resize(static_cast<size_t>(FrameSum));
  int32_t part = 0, first = 0;
  // The inner loop finds the part that owns frame i and steps over parts without frames. With
  // counts 6, 12, 0 and 6, frame 18 moves on to the fourth name with first = 18. As i stays below
  // FrameSum, part never runs past that name.
  for (int32_t i = 0; i < FrameSum; ++i) {
    while (i >= first + frames[static_cast<size_t>(part)]) first += frames[static_cast<size_t>(part++)];
    MovePictureRef r;
    r.Dx = -1;
    r.Dy = 9;
    r.Flag = 1;
    r.Index = 0;
    r.Extra = 1;
    r.Name = names[static_cast<size_t>(part)];
    const int32_t w = r.Name == "1016" ? 348 : 350;
    const int32_t row = i - first;
    r.Left = 0;
    // The frames lie below one another, w apart: row 2 with w = 350 spans Top 700 to Bottom 1049.
    r.Top = row * w;
    r.Right = w;
    r.Bottom = row * w + w - 1;
    Script.Pages[static_cast<size_t>(i)].Pictures.push_back(r);
  }
  Script.FrameTime = 25;
  // Sound numbers count from 1, the table from 0; a number outside 1..120 leaves both sound names
  // empty.
  const char* sound = soundNumber >= 1 && soundNumber <= 120 ? ArtSoundKeys[static_cast<size_t>(soundNumber - 1)] : "";
  Script.Sound1 = sound;
  Script.Sound2 = sound;
}

// Pages that use the same picture number share one PictureList record, found through PictureKeys.
// That table is a ring of 100 keys: the 101st new picture overwrites the oldest key, and a later
// use of the overwritten picture gets a second record.
void VRN_KFHandle::LoadPictures(const std::vector<Tgk_MrgFile*>& searchOrder, bool moveEffects) {
  if (!moveEffects && AlwaysShown == 0 && !Script.Pages.empty() && !Script.Pages[0].Pictures.empty() &&
      Script.Pages[0].Pictures[0].Name != "160")
    return;
  PictureKeys.fill({-1, -1});
  PictureKeyPos = 0;
  for (MovePage& page : Script.Pages) {
    page.ResolveCounter = 0;
    for (size_t k = 0; k < page.Pictures.size(); ++k) {
      const MovePictureRef& ref = page.Pictures[k];
      if (ref.Name.empty() && ref.Flag == 0) continue;
      const int32_t number = StrToIntOrZero(ref.Name);
      int32_t index = -1;
      for (const auto& key : PictureKeys)
        if (key.first == number && key.second >= 0) index = key.second;
      if (index < 0) {
        index = static_cast<int32_t>(PictureList.size());
        PictureKeys[static_cast<size_t>(PictureKeyPos)] = {number, index};
        PictureKeyPos = (PictureKeyPos + 1) % 100;
        MovePictureRecord rec;
        for (Tgk_MrgFile* a : searchOrder) {
          if (a == nullptr) continue;
          const int32_t e = a->IndexOf(ref.Name);
          if (e < 0 || e >= a->EntryCount()) continue;
          // Reads just the little-endian width, which PlayFrame needs for centring. If the four
          // bytes cannot be read, the next archive is tried.
          uint8_t w[4] = {};
          if (a->ReadAt(e, w, 4, 0) != 4) continue;
          rec.Number = number;
          rec.Archive = a;
          rec.Entry = e;
          rec.Width = static_cast<int32_t>(w[0] | w[1] << 8 | w[2] << 16 | static_cast<uint32_t>(w[3]) << 24);
          break;
        }
        // Appended even when no archive holds the name, so that index stays equal to the record's
        // position in the list.
        PictureList.push_back(rec);
      }
      // The page's resolve counter picks the reference that takes the index.
      if (page.ResolveCounter < static_cast<int32_t>(page.Pictures.size()))
        page.Pictures[static_cast<size_t>(page.ResolveCounter)].Index = static_cast<uint16_t>(index);
      ++page.ResolveCounter;
    }
  }
}

// ---- playback ----

const MovePage* VRN_KFHandle::CurrentPage() const {
  if (Frame < 0 || Frame >= PageCount()) return nullptr;
  return &Script.Pages[static_cast<size_t>(Frame)];
}

std::string VRN_KFHandle::FirstPictureName() const {
  const MovePage* p = CurrentPage();
  return p == nullptr || p->Pictures.empty() ? std::string() : p->Pictures[0].Name;
}

// Frame moves by at most one step per call, and only once the interval has passed. At e = 10 a
// lead-in frame waits 30 timer units; after it, a FrameTime of 15 gives 10 * 5 / 10 = 5.
bool VRN_KFHandle::AdvanceFrame(int32_t e) {
  FrameTimer.Start();
  int32_t interval = 0;
  if (LeadIn != 0 && Frame <= Script.LeadIn)
    interval = SelfMade != 0 && FrameSum >= 25 ? 0 : e * 30 / 10;
  else
    interval = e * std::abs(Script.FrameTime - 20) / 10;
  if (FrameTimer.Passed(static_cast<uint32_t>(std::max(interval, 0)))) ++Frame;
  bool pass = false;
  // With LeadIn 4 and LastPage 10 the loop shows frames 5 to 9: stepping onto 10 returns to 5
  // within the same call, before 10 is drawn. Clearing Sound1Done lets the next pass sound again.
  if (Frame >= Script.LastPage) {
    Sound1Done = 0;
    Frame = Script.LeadIn + 1;
    pass = true;
  }
  if (Frame > kLastFrame) Frame = kLastFrame;
  return pass;
}

// Draws, then plays sounds, then steps, so picture and sound belong to the same Frame. With move
// effects off only a page starting with picture "160" is drawn, but sounds and frame steps go on,
// so the animation can still end.
bool VRN_KFHandle::PlayFrame(int32_t x, int32_t y, int32_t e, bool moveEffects, bool onMap) {
  const MovePage* page = CurrentPage();
  const std::string first = FirstPictureName();
  if (!moveEffects && first != "160") {
    Visible = 1;
  } else {
    Visible = 1;
    if (page != nullptr) {
      for (const MovePictureRef& ref : page->Pictures) {
        if (ref.Index >= PictureList.size()) {
          // A reference past the picture list is never drawn.
          if (ref.Flag != 0) break;
          continue;
        }
        MovePictureRecord& rec = PictureList[ref.Index];
        if (rec.Number == 0 || !InPictureRange(ref)) continue;
        // Centres the part on the point, using the picture's width but the height of the source
        // rectangle. A self-made frame 350 wide at (400, 300) with offsets -1 and 9 gets left =
        // 400 - 1 - 175 = 224 and top = 300 + 9 - 174 = 135.
        const int32_t left = x + ref.Dx - rec.Width / 2;
        const int32_t top = y + ref.Dy - (ref.Bottom - ref.Top) / 2;
        // One picture outside these bounds clears Visible for the whole frame, which also holds
        // back the battle sounds that test it, even if other pictures were drawn.
        if (!(left >= -200 && left <= 800 && top >= -200 && top <= 600)) {
          Visible = 0;
          continue;
        }
        Tgk_Mem8bit* pic = KFAnimCache != nullptr ? KFAnimCache->GetPicture(rec) : nullptr;
        if (pic == nullptr || FramePic == nullptr) continue;
        const Rect src{ref.Left, ref.Top, ref.Right, ref.Bottom};
        if (onMap) {
          pic->SetTransparent(1);
          FramePic->DrawRect(left, top, *pic, src, 1);
        } else {
          FramePic->DrawAddRect(left, top, *pic, src, 1);
        }
      }
    }
  }
  const auto play = [](const std::string& name) {
    if (PlaySound) PlaySound(name);
  };
  const int32_t number = StrToIntOrZero(first);
  if (onMap || page == nullptr || page->Pictures.empty()) {
    // On the map the sounds do not depend on Visible.
    if (Visible != 0 || onMap) {
      if (Frame == Script.Sound1Frame) play(Script.Sound1);
      if (Frame == Script.Sound2Frame) play(Script.Sound2);
    }
  } else if (number >= 1000) {
    // Sounds once per pass, whatever the script's sound frames say; self-made arts, with numbers
    // from 1001, come here.
    if (Sound1Done == 0) {
      play(Script.Sound1);
      Sound1Done = 1;
    }
  } else if (first == "990" || first == "991") {
    // On average one visible draw in eight plays the sound, independent of the frame.
    if (Visible != 0 && RandomBelow(8) == 0) play(Script.Sound1);
  } else {
    if (Frame == 0) SoundDone = 0;
    if (Visible != 0 && Sound1Done == 0) {
      if (Frame == Script.Sound1Frame) {
        play(Script.Sound1);
        SoundDone = 1;
      }
      if (Frame == Script.Sound2Frame) {
        play(Script.Sound2);
        SoundDone = 1;
      }
      // While nothing has sounded since frame 0, a named sound may start one frame early, and a
      // move with both names empty gets "801201". The empty checks keep an unnamed sound from
      // taking the early start.
      if (SoundDone == 0) {
        if (Frame == Script.Sound1Frame - 1 && !Script.Sound1.empty()) {
          play(Script.Sound1);
          SoundDone = 1;
        } else if (Frame == Script.Sound2Frame - 1 && !Script.Sound2.empty()) {
          play(Script.Sound2);
          SoundDone = 1;
        } else if (Script.Sound1.empty() && Script.Sound2.empty()) {
          play("801201");
          SoundDone = 1;
        }
      }
    }
  }
  return AdvanceFrame(e);
}

bool VRN_KFHandle::DrawFrame(int32_t x, int32_t y, int32_t lightX, int32_t lightY, int32_t e, bool moveEffects) {
  // The light has its own coordinates: during the flight Fly passes the target, so the light stays
  // there while the pictures travel.
  if (CooperationLight != nullptr && CooperationLight->Running != 0) {
    CooperationLight->X = lightX;
    CooperationLight->Y = lightY;
  }
  return PlayFrame(x, y, e, moveEffects, false);
}

bool VRN_KFHandle::DrawFrameOnMap(int32_t x, int32_t y, int32_t e, bool moveEffects) {
  return PlayFrame(x, y, e, moveEffects, true);
}

// Moves CurX and CurY, which are relative to the source, one step towards the goal. Distance and
// StepCount describe the way before that step: from (0, 0) to (300, 400) they become 500 and 7,
// and the position becomes (42, 56). Kinds not listed below change nothing.
void VRN_KFHandle::StepPath(int32_t tx, int32_t ty) {
  const uint8_t kind = Script.Kind;
  const auto straight = [this](int32_t goalX, int32_t goalY) {
    const float dx = static_cast<float>(goalX - CurX);
    const float dy = static_cast<float>(goalY - CurY);
    Distance = std::sqrt(dx * dx + dy * dy);
    // Avoids dividing by zero at the goal; both differences are 0 then, so the position stays put.
    if (Distance == 0) Distance = 1.0f;
    StepCount = static_cast<int32_t>(Distance) / kMoveStep;
    CurX = static_cast<int32_t>(dx / Distance * kMoveStep + static_cast<float>(CurX));
    CurY = static_cast<int32_t>(dy / Distance * kMoveStep + static_cast<float>(CurY));
  };
  if (kind == 1 || kind == 2 || kind == 9) {
    straight(tx, ty);
  } else if (kind == 3 || kind == 4 || kind == 5 || kind == 10) {
    // Before each step one coordinate changes sign, X and Y in turn, which makes the path weave.
    // Towards (300, 400), phase 0 aims at (300, -400) and lands on (42, -56); phase 1 flips that
    // to (42, 56) and steps on to (84, 112).
    int32_t gx = tx, gy = ty;
    switch (ZigzagPhase) {
      case 0:
        CurX = -CurX;
        if (CurX > tx) gx = -tx;
        if (CurY < ty) gy = -ty;
        break;
      case 1: CurY = -CurY; break;
      case 2: CurX = -CurX; break;
      default: CurY = -CurY; break;
    }
    straight(gx, gy);
    // A round has four phases, so each step length counts four points: distance 500 gives 28. Very
    // near targets still get one full round.
    StepCount = 4 * (static_cast<int32_t>(Distance) / kMoveStep);
    if (StepCount == 0) StepCount = 4;
    ZigzagPhase = (ZigzagPhase + 1) % 4;
  }
}

void VRN_KFHandle::SpreadPath() {
  const size_t n = PathX.size();
  // Fewer than two points leave nothing to spread between.
  if (n < 2) return;
  // After every four path points two extra ones go in, above and below the source, further out
  // each time. With 8 points and distance 500, b = 650 / 4 = 162 and total = 9: four points, (0,
  // -162), (0, 162), then three more points. The eighth is dropped.
  const int32_t b = (TruncDistance + 150) / static_cast<int32_t>(n / 2);
  const size_t total = n + (n / 4) / 2;
  std::vector<int32_t> nx, ny;
  size_t next = 0;
  int32_t pair = 0;
  while (nx.size() < total && next < n) {
    for (int k = 0; k < 4 && next < n && nx.size() < total; ++k, ++next) {
      nx.push_back(PathX[next]);
      ny.push_back(PathY[next]);
    }
    if (nx.size() < total) {
      nx.push_back(0);
      ny.push_back(-(pair + 1) * b);
    }
    if (nx.size() < total) {
      nx.push_back(0);
      ny.push_back((pair + 1) * b);
    }
    ++pair;
  }
  PathX = std::move(nx);
  PathY = std::move(ny);
}

void VRN_KFHandle::BuildFlightPath(int32_t sx, int32_t sy, int32_t tx, int32_t ty, bool onMap, bool battleMoveRule) {
  SourceX = sx;
  SourceY = sy;
  CurX = 0;
  CurY = 0;
  PathX.clear();
  PathY.clear();
  const int32_t rx = tx - sx, ry = ty - sy;
  const uint8_t kind = Script.Kind;
  if (kind == 0 || kind == 6 || (onMap && kind == 8)) return;
  StepPath(rx, ry);
  // Kept now for SpreadPath, because the StepPath calls in addPoints overwrite Distance; the same
  // holds for StepCount, saved in count below.
  TruncDistance = static_cast<int32_t>(Distance);
  // The first step is already taken, so a path begins one step away from the source.
  const auto addPoints = [&](int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      PathX.push_back(CurX);
      PathY.push_back(CurY);
      StepPath(rx, ry);
    }
  };
  int32_t count = StepCount;
  switch (kind) {
    case 1:
      if (count == 0) count = 1;
      // Distance 500 gives count 7 and 9 points; a target nearer than one step gives 2.
      addPoints(count < 2 ? count + 1 : count + 2);
      break;
    case 2: case 3: case 4:
      addPoints(std::max(count < 5 ? count : count + 4, 1));
      break;
    case 5: case 9: case 10:
      // Under the battle rule the path shrinks to a single point, which SpreadPath leaves as it
      // is.
      if (!onMap && battleMoveRule) count = 0;
      addPoints(std::max(onMap ? count + 1 : count, 1));
      SpreadPath();
      break;
    default:
      break;
  }
}

// The return value tells of this draw alone, while passDone stays true once any draw of the call
// has finished a pass.
bool VRN_KFHandle::DrawAt(int32_t x, int32_t y, int32_t lx, int32_t ly, int32_t e, bool moveEffects, bool& passDone) {
  const bool pass = DrawFrame(x, y, lx, ly, e, moveEffects);
  passDone = passDone || pass;
  return pass;
}

bool VRN_KFHandle::Fly(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t e, bool moveEffects, bool battleMoveRule) {
  const uint8_t kind = Script.Kind;
  // The lead-in stands still at the source, or at the target for kinds 98 and 99. A first picture
  // "160" skips it.
  if (Frame <= Script.LeadIn && LeadIn != 0 && FirstPictureName() != "160") {
    const bool atTarget = kind == 98 || kind == 99;
    const int32_t x = atTarget ? tx : sx, y = atTarget ? ty : sy;
    return DrawFrame(x, y, x, y, e, moveEffects);
  }
  LeadIn = 0;
  // Built once per flight, so a source or target that moves later does not bend the path.
  if (BuildPath != 0) BuildFlightPath(sx, sy, tx, ty, false, battleMoveRule);
  BuildPath = 0;
  const auto n = static_cast<int32_t>(PathX.size());
  const auto pointX = [&](int32_t i) { return SourceX + PathX[static_cast<size_t>(i)]; };
  const auto pointY = [&](int32_t i) { return SourceY + PathY[static_cast<size_t>(i)]; };
  bool ended = false;
  bool pass = false;
  switch (kind) {
    case 0: case 8:
      ended = DrawAt(sx, sy, tx, ty, e, moveEffects, pass);
      break;
    case 1:
      if (n == 0) {
        ended = DrawAt(tx, ty, tx, ty, e, moveEffects, pass);
        break;
      }
      if (DrawAt(pointX(std::min(PointIndex, n - 1)), pointY(std::min(PointIndex, n - 1)), tx, ty, e, moveEffects, pass)) {
        // The picture stays on one point for a whole pass. Reaching index n - 1 ends the flight,
        // so 9 points show 0 to 7.
        ++PointIndex;
        ended = PointIndex >= n - 1;
      }
      break;
    case 2: case 4:
      // The whole path is drawn in one call and each draw may step the frame, so the trail can
      // show different frames. The first pass finished at any point ends it.
      for (int32_t i = 0; i < n; ++i) DrawAt(pointX(i), pointY(i), tx, ty, e, moveEffects, pass);
      if (n == 0) DrawAt(tx, ty, tx, ty, e, moveEffects, pass);
      ended = pass;
      break;
    case 3: case 5: case 9: case 10: {
      // A window of points slides along the path, one group further per finished pass. Kind 3
      // shows 0..3, then 4..7; the others, on paths longer than 4, show 0..5, then 3..8,
      // overlapping by three. A pass finished inside the loop shifts the rest of the window at
      // once.
      const int32_t group = kind == 3 ? 4 : 3;
      const int32_t width = kind == 3 || n <= 4 ? 4 : 6;
      for (int32_t i = 0; i < width && !ended; ++i) {
        const int32_t at = group * PointIndex + i;
        // Indexes past the path are not drawn.
        if (at >= n) {
          ended = true;
          break;
        }
        if (DrawAt(pointX(at), pointY(at), tx, ty, e, moveEffects, pass)) {
          ++PointIndex;
          if (4 * PointIndex + i >= n - 1) ended = true;
        }
      }
      break;
    }
    case 6: case 11:
      ended = DrawAt(tx, ty, tx, ty, e, moveEffects, pass);
      break;
    default:
      break;  // nothing drawn; never ends
  }
  // Frame and PointIndex keep their values here; Rewind clears them for a fresh run.
  if (ended) {
    BuildPath = 1;
    ZigzagPhase = 0;
    LeadIn = 1;
  }
  return ended;
}

// Nothing travels on the map: after the lead-in, kinds 0 and 8 loop at the source, 1 to 6 and 9 to
// 11 at the target, and other kinds draw nothing and never end. Unlike Fly, a pass finished during
// the lead-in is not reported, so a self-made art ends one call later.
bool VRN_KFHandle::FlyOnMap(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t e, bool moveEffects) {
  const uint8_t kind = Script.Kind;
  if (Frame <= Script.LeadIn && LeadIn != 0 && FirstPictureName() != "160") {
    DrawFrameOnMap(sx, sy, e, moveEffects);
    return false;
  }
  LeadIn = 0;
  if (BuildPath != 0) BuildFlightPath(sx, sy, tx, ty, true, false);
  BuildPath = 0;
  bool ended = false;
  if (kind == 0 || kind == 8)
    ended = DrawFrameOnMap(sx, sy, e, moveEffects);
  else if ((kind >= 1 && kind <= 6) || (kind >= 9 && kind <= 11))
    ended = DrawFrameOnMap(tx, ty, e, moveEffects);
  if (ended) {
    BuildPath = 1;
    LeadIn = 1;
    ZigzagPhase = 0;
  }
  return ended;
}

// Script, PictureList and the sound flags are kept, so the same move can play again without
// loading; the old path points stay until the next flight rebuilds them.
void VRN_KFHandle::Rewind() {
  Frame = 0;
  LeadIn = 1;
  BuildPath = 1;
  PointIndex = 0;
  StepCount = 0;
  ZigzagPhase = 0;
  Distance = 0;
  TruncDistance = 0;
  CurX = 0;
  CurY = 0;
}
