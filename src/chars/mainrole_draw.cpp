// The drawing operations of the sprite engine: numbered sprites with their
// per-id rules and ground shadows, and composed player figures.
#include <algorithm>

#include "chars/mainrole.h"
#include "res/gk_memsur.h"

namespace {

// Both ends are included, so a single id can be tested as lo == hi and an interval with lo above
// hi matches nothing.
bool InDrawRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The small size is 3/4 of the full one, in integers that round toward zero: 10 becomes 7 and -5
// becomes -3.
int32_t Scaled(int32_t v, bool fullSize) { return fullSize ? v : v * 3 / 4; }

// In action 2 two successive frame numbers share one picture, so a cycle of 8 yields frames 0 to
// 3. The frame must already be wrapped to its cycle when it gets here. 44093 keeps its full count.
void HalveInWalk(int32_t id, int32_t action, int32_t& frame) {
  if (action == 2 && id != 44093) frame /= 2;
}

// Tables and frame lookups take directions 0 to 7; anything outside becomes 4 and is not wrapped,
// so 8 gives 4, not 0.
int32_t NormalDirection(int32_t d) { return InDrawRange(d, 0, 7) ? d : 4; }

// The end of the 44001 range is a parameter because it moves with the action: SpriteFrameCycle
// passes 44091 for action 3, 44092 for action 1 and 44093 otherwise, as the ids above the limit
// have lengths of their own.
bool InTenFrameGroup(int32_t id, int32_t last) {
  return InDrawRange(id, 41051, 41054) || id == 41056 || InDrawRange(id, 41292, 41294) || InDrawRange(id, 41391, 41399) ||
         InDrawRange(id, 44001, last);
}

// Ids whose action-3 animation has 20 frames.
constexpr int32_t kTwentyFrameIds[][2] = {
    {10001, 10001}, {10014, 10014}, {10021, 10024}, {10050, 10050}, {10054, 10054}, {10056, 10056},
    {10060, 10061}, {10066, 10066}, {10071, 10071}, {10073, 10073}, {10086, 10086}, {10089, 10089},
    {10097, 10097}, {10101, 10102}, {10108, 10108}, {10110, 10112}, {10114, 10114}, {10116, 10120},
    {10126, 10128}, {10135, 10135}, {10139, 10140}, {10142, 10143}, {10146, 10146}, {10149, 10149},
    {10155, 10155}, {10166, 10168}, {10176, 10176}, {10179, 10179}, {10189, 10191}, {10207, 10207},
    {10215, 10217}, {10219, 10219}, {10221, 10221}, {10223, 10223}, {10225, 10225}, {10233, 10233},
    {10237, 10237}, {10240, 10240}, {10253, 10254}, {10258, 10258}, {10264, 10264}, {10271, 10271},
    {10295, 10295}, {10301, 10303}, {10308, 10309}, {10312, 10312}, {10315, 10315}, {10320, 10320},
    {10327, 10327}, {10330, 10330}, {10332, 10332}, {10335, 10335}, {10340, 10340}, {10344, 10344},
    {10346, 10346}, {10348, 10348}, {10351, 10352}, {10354, 10354}, {10356, 10356}, {10358, 10358},
    {10361, 10361}, {10365, 10365}, {10368, 10370}, {10377, 10377}, {10382, 10382}, {10385, 10385},
    {10387, 10388}, {10410, 10413}, {10415, 10415},
};

// The pairs are inclusive and scanned one by one, so the table needs no particular order and a
// single id is entered as an equal pair.
bool InTwentyFrameIds(int32_t id) {
  return std::any_of(std::begin(kTwentyFrameIds), std::end(kTwentyFrameIds),
                     [id](const int32_t* r) { return id >= r[0] && id <= r[1]; });
}

// The animation switches of the placement table.
void AnimationSwitches(int32_t id, int32_t& action, int32_t& direction) {
  // These ids have four directions in action 2 whatever the caller asked for: directions 0 to 7
  // fold in pairs to 0 to 3, so 5 becomes 2.
  if (InDrawRange(id, 10664, 10667) || InDrawRange(id, 10727, 10730)) {
    action = 2;
    direction /= 2;
  } else if (id == 42015 || id == 42016) {
    // Here the directions fold in the same way, but the caller's action stands.
    direction /= 2;
  } else if (id == 10689 || InDrawRange(id, 10717, 10722) || InDrawRange(id, 10761, 10771)) {
    // One direction and one action: every request ends at action 2, direction 0, which also lets
    // an action outside 1 to 3 pass the later check in DrawSpriteAt.
    action = 2;
    direction = 0;
  } else if (id == 10700 || id == 10709 || id == 10713 || id == 10714) {
    // The pictures are numbered one direction further on, so the request steps back by one and 0
    // wraps round to 7.
    direction = direction == 0 ? 7 : direction - 1;
  }
}

// For these ids DrawSpriteAt skips SpriteShadow as a whole. That also skips its reset of y, so the
// sprite stays at the height given by the plain lift.
bool NeverShadowed(int32_t id) {
  return InDrawRange(id, 10680, 10698) || InDrawRange(id, 10723, 10784) || id == 10788 || id == 10790 || id == 10791;
}

// Ids that share the round shadow picture 65005. The remainder test matches 20701 to 20706 and any
// other id that leaves 1 to 6 when divided by 20700.
bool CommonShadowFamily(int32_t id) { return InDrawRange(id, 10000, 19999) || InDrawRange(id % 20700, 1, 6); }

// Members of the common family that get no shadow picture. SpriteShadow still sets their y as for
// the rest of the family, so this list affects the shadow alone.
bool CommonShadowRefused(int32_t id) {
  return InDrawRange(id, 10546, 10552) || id == 10568 || id == 10569 || id == 10589 || InDrawRange(id, 10614, 10617) ||
         id == 10788;
}

// The shadow of these ids is a set of frames stored under the id itself, as action 5, or 6 when
// the sprite is in action 2.
bool OwnShadowFrames(int32_t id) {
  return InDrawRange(id, 20500, 20506) || InDrawRange(id, 20509, 20514) || InDrawRange(id, 20516, 20518) || InDrawRange(id, 20581, 20592) ||
         id == 42104 || id == 42106;
}

// Figures drawn as one numbered sprite instead of a body with worn parts. Each number accepted
// here needs a case in MerchantSpriteId, whose default would hand the figure number back as a
// sprite id.
bool IsMerchantFigure(int32_t f) { return InDrawRange(f, 11, 18) || InDrawRange(f, 138, 145) || f == 250; }
// The merchant numbers are included as well, so the merchant test has to come before
// PrepareFigure. Numbers such as 19, 26 to 127 and 152 to 249 are refused and draw nothing.
bool IsAcceptedFigure(int32_t f) { return InDrawRange(f, 1, 18) || InDrawRange(f, 20, 25) || InDrawRange(f, 128, 151) || f == 250; }

// The shadow offsets of the directional shadows of 20484: sprite, dx, dy.
struct DirShadow {
  // The offsets are pixels at the size of the table they stand in and are added without scaling.
  int32_t id, dx, dy;
};
// Indexed by a direction of 0 to 7. Directions d and d + 4 use the same sprite with different
// offsets: 1 and 5 both take 65007, at (-14, 24) and (-2, 30).
constexpr DirShadow kDirShadowFull[8] = {{65006, -4, 0},  {65007, -14, 24}, {65008, -19, 17}, {65009, -14, 14},
                                         {65006, -4, 5},  {65007, -2, 30},  {65008, -8, 17},  {65009, -8, 8}};
// These offsets are added to the y already lifted by DrawSpriteAt, while the full-size ones are
// added to y0 - 68, so the two tables cannot be derived from each other by scaling.
constexpr DirShadow kDirShadowSmall[8] = {{65006, -4, 3}, {65007, -14, 2}, {65008, -19, 1}, {65009, -14, 1},
                                          {65006, -4, 0}, {65007, -2, 4},  {65008, -8, 4},  {65009, -8, 0}};

}  // namespace

// ---- numbered sprites --------------------------------------------------------

int32_t Tmainrole::SpriteFrameCycle(int32_t id, int32_t action) {
  // The result is used as a modulus by the callers, so it must stay above zero; it lies between 8
  // and 20. An id without a special length has 8 frames. The first match wins within an action.
  if (action == 3) {
    if (InTwentyFrameIds(id)) return 20;
    if (id == 10674) return 11;
    if (id == 10675) return 13;
    if (id == 10676 || id == 10677) return 14;
    if (id == 20714) return 17;
    // The group stops at 44091 here because 44092 to 44096 have their own lengths just below.
    if (InTenFrameGroup(id, 44091)) return 10;
    if (id == 44092 || id == 44095) return 19;
    if (id == 44093 || id == 44094) return 12;
    if (id == 44096) return 15;
    return 8;
  }
  if (action == 1) {
    if (id == 20712) return 12;
    return InTenFrameGroup(id, 44092) ? 10 : 8;
  }
  // Besides action 2 this serves the shadow and still-picture actions 4, 5 and 6, which reach it
  // through CycledSpriteFrame.
  return InTenFrameGroup(id, 44093) ? 10 : 8;
}

// Rewrites position, id, frame, direction and action in place for the first family that matches,
// and returns true when the sprite is to have no shadow. Callers that draw no shadow ignore the
// result. At the small size it runs twice, in DrawSpriteAt and again in DrawSpriteFrameSmall on
// the rewritten values, so a new rule must allow for that.
bool Tmainrole::SpriteIdRules(int32_t& x, int32_t& y, int32_t& id, bool fullSize, int32_t& frame,
                              int32_t& direction, int32_t& action) {
  int32_t dx = 0, dy = 0;
  if (InDrawRange(id, 41001, 41050) || id == 41055 || InDrawRange(id, 41058, 41075) || InDrawRange(id, 41087, 41093) ||
      InDrawRange(id, 41096, 41181) || InDrawRange(id, 41195, 41291) || InDrawRange(id, 41295, 41377) || InDrawRange(id, 43001, 43999)) {
    // The shift is looked up by the caller's direction and action, so it has to come before both
    // are overwritten below. Ids from 43001 up have no lookup.
    if (id < 43001 && placement_.Shift(SpritePlacement::kStaticObjects, id, direction, action, dx, dy)) {
      x += Scaled(dx, fullSize);
      y += Scaled(dy, fullSize);
    }
    // Still objects: a single picture, kept as frame 0 of action 4.
    action = 4;
    direction = 0;
    frame = 0;
    return true;
  }
  if (InTenFrameGroup(id, 44091)) {
    // Unlike the still objects, this family takes its shift unscaled at both sizes.
    if (placement_.Shift(SpritePlacement::kPlacedScenery, id, direction, action, dx, dy)) {
      x += dx;
      y += dy;
    }
    // These ids have their animation under action 3. A request for action 1 or 2 shows its tenth
    // and last picture, frame 9, while action 3 plays through with the frame it was given.
    if (action == 1 || action == 2) frame = 9;
    action = 3;
    direction = 0;
    return true;
  }
  if (id == 41076 || id == 41078 || id == 41077 || id == 41079 || id == 41057 || InDrawRange(id, 41182, 41194)) {
    if (id == 41076 || id == 41078) frame %= 20;
    if (id == 41077 || id == 41079) frame %= 4;
    // Lowers the three pictures by a fixed amount. When SpriteShadow runs with shadowKind 0 it
    // replaces this y with one counted from y0.
    if (id == 41192) y += 31;
    if (id == 41193) y += 51;
    if (id == 41194) y += 55;
    action = 3;
    direction = 0;
    return false;
  }
  if (InDrawRange(id, 41378, 41390)) {
    action = 2;
    direction = 0;
    frame = 0;
    return false;
  }
  if (InDrawRange(id, 42004, 42006) || InDrawRange(id, 42017, 42024)) {
    // The cycle is 6 for 42004 to 42006, 2 for 42017, 4 for 42024 and 3 for 42018 to 42023. Frame
    // 7 of 42018 thus shows picture 1.
    const int32_t cycle = InDrawRange(id, 42004, 42006) ? 6 : id == 42017 ? 2 : id == 42024 ? 4 : 3;
    action = 1;
    direction = 0;
    frame %= cycle;
    return false;
  }
  if (InDrawRange(id, 42001, 42003) || InDrawRange(id, 42007, 42014)) {
    action = 4;
    direction = 0;
    frame = 0;
    // One counter is shared by all these ids and moves on with every pass, so the speed follows
    // the number of draws and not the frame argument. Each picture lasts four passes.
    SpriteAnimCounter = (SpriteAnimCounter + 1) % (InDrawRange(id, 42011, 42014) ? 16 : 12);
    // The picture number is appended as a digit: 42001 with the counter at 5 gives 420010 + 1 + 1
    // = 420012. The new id matches no rule here, so the second pass at the small size neither
    // extends it again nor advances the counter.
    id = id * 10 + SpriteAnimCounter / 4 + 1;
    return true;
  }
  if (InDrawRange(id, 20500, 20518)) {
    if (placement_.Shift(SpritePlacement::kShadowFrames, id, direction, action, dx, dy)) {
      x += Scaled(dx, fullSize);
      y += Scaled(dy, fullSize);
    }
    return false;
  }
  if (InDrawRange(id, 20601, 20609)) {
    frame %= 4;
    return false;
  }
  if (InDrawRange(id, 65001, 65009) || InDrawRange(id, 66002, 66004)) {
    action = 4;
    direction = 0;
    frame = 0;
    // The 65001 to 65009 pictures are shadows themselves and get none; 66002 to 66004 return false
    // and go on to their own branch in SpriteShadow.
    return InDrawRange(id, 65001, 65009);
  }
  return false;
}

int32_t Tmainrole::SpriteWithFallback(int32_t id, int32_t& action, int32_t direction, int32_t& frame,
                                      bool reduceToEight) {
  // Tries the requested action, then 1, then 2, and sets action to the one found so the caller
  // knows which frames it has. A negative result means that none of them exists.
  int32_t slot = GetSpriteFrames(id, action, direction);
  if (slot >= 0) return slot;
  slot = GetSpriteFrames(id, 1, direction);
  if (slot >= 0) {
    action = 1;
    // The frame was wrapped for the requested action, which may be longer: frame 13 of a 20-frame
    // action becomes 5 here. Without the reduction it could lie past the end of action 1, and the
    // caller would draw nothing.
    if (reduceToEight) frame %= 8;
    return slot;
  }
  slot = GetSpriteFrames(id, 2, direction);
  if (slot >= 0) action = 2;
  return slot;
}

// Draws one frame of a sprite, body or part slot at a position that already includes the frame's
// own offset. cacheTotal must be the total of the cache that holds the slot, as memory taken for
// kept copies is added to it. False means the frame number is outside the slot; nothing is drawn
// then.
template <class Slot>
bool Tmainrole::DrawSlotFrame(Slot& slot, int32_t& cacheTotal, int32_t frame, int32_t x, int32_t y, bool small,
                              int32_t tint, const uint16_t* palette, uint8_t checker, Tgk_PlainPic& target,
                              HoverObject* owner) {
  if (frame < 0 || frame >= slot.FrameCount) return false;
  const size_t k = static_cast<size_t>(frame);
  const SpriteFrameRecord& r = slot.Frames[k];
  const uint8_t* pixels = slot.FramePixels[k];
  // A tinted picture, a target that does not own its pixels, or copies switched off: the frame is
  // expanded into the shared work_ buffer and drawn from there at the end of the method. Each such
  // draw overwrites the buffer.
  if (tint != 0 || !target.OwnsPixels || !KeepFrameCopies) {
    if (small)
      work_.ExpandSmall(x, y, tint, palette, pixels, r.Height, r.Width, checker);
    else
      work_.Expand(x, y, tint, palette, pixels, r.Height, r.Width, checker);
  } else {
    // The untinted picture depends on where it is drawn only through the
    // checkerboard's phase: it is kept, and drawn row span by row span.
    const int32_t kind = (small ? 0 : 3) + (checker == 0 ? 0 : 1 + ((x + y) & 1));
    // Kind is 0 to 2 for small and 3 to 5 for full size: plain, then the two checkerboard phases.
    // Full size with a checker at x + y = 7 gives 3 + 1 + 1 = 5. Palettes are compared by address,
    // so colours changed in place would still find the old copy.
    auto found = std::find_if(slot.Small.begin(), slot.Small.end(),
                              [&](const auto& c) { return c.Kind == kind && c.Palette == palette; });
    if (found == slot.Small.end()) {
      slot.Small.emplace_back();
      // Taken again after the append, since growing the container can invalidate the iterator from
      // the search.
      found = slot.Small.end() - 1;
    }
    auto& kept = *found;
    // First use of this kind and palette: one block is laid out for all frames of the slot, with
    // the start of each frame's pixels and rows noted. Full-size frames of 10 by 20 and 8 by 5
    // start at pixels 0 and 200 and at rows 0 and 20, in a block of 240 pixels and 25 rows.
    if (!kept.Pixels) {
      kept.Kind = kind;
      int32_t pixelsNeeded = 0, rowsNeeded = 0;
      for (int32_t j = 0; j < slot.FrameCount; ++j) {
        const SpriteFrameRecord& f = slot.Frames[static_cast<size_t>(j)];
        kept.At[static_cast<size_t>(j)] = pixelsNeeded;
        kept.RowAt[static_cast<size_t>(j)] = rowsNeeded;
        pixelsNeeded += small ? Tsabmem8bit::SmallSize(f.Width) * Tsabmem8bit::SmallSize(f.Height) : f.Width * f.Height;
        rowsNeeded += small ? Tsabmem8bit::SmallSize(f.Height) : f.Height;
      }
      kept.Pixels = std::make_unique<uint16_t[]>(static_cast<size_t>(std::max(pixelsNeeded, 1)));
      kept.Rows = std::make_unique<PixelSpan[]>(static_cast<size_t>(std::max(rowsNeeded, 1)));
      // The block is reserved but holds no picture yet; each frame is filled in when it is first
      // drawn.
      kept.Made.fill(false);
      kept.Palette = palette;
      const int32_t bytes = pixelsNeeded * 2 + rowsNeeded * static_cast<int32_t>(sizeof(PixelSpan));
      // The whole block is counted now, though its frames are filled later. Adding the difference
      // to kept.Bytes keeps the slot size and the cache total in step, so the two must change
      // together.
      slot.Size += bytes - kept.Bytes;
      cacheTotal += bytes - kept.Bytes;
      kept.Bytes = bytes;
    }
    uint16_t* copy = kept.Pixels.get() + kept.At[k];
    PixelSpan* rows = kept.Rows.get() + kept.RowAt[k];
    const int32_t w = small ? Tsabmem8bit::SmallSize(r.Width) : r.Width;
    const int32_t h = small ? Tsabmem8bit::SmallSize(r.Height) : r.Height;
    // Only the first draw of a frame pays for the expansion; later ones go straight to DrawKept.
    if (!kept.Made[k]) {
      if (small)
        work_.ExpandSmall(x, y, 0, palette, pixels, r.Height, r.Width, checker);
      else
        work_.Expand(x, y, 0, palette, pixels, r.Height, r.Width, checker);
      // The space in the block was reckoned from the frame record. If the expanded picture has
      // another size it would not fit its place, so it is drawn directly and stays unmarked.
      if (work_.Width != w || work_.Height != h) {
        work_.DrawTo(x, y, target, 1, owner);
        return true;
      }
      // The copy is taken before anything else can reuse work_, and the row spans are built from
      // the copy that DrawKept will read.
      std::copy(work_.Pixels(), work_.Pixels() + static_cast<size_t>(w) * h, copy);
      Tsabmem8bit::RowSpans(copy, w, h, rows);
      kept.Made[k] = true;
    }
    Tsabmem8bit::DrawKept(copy, rows, w, h, x, y, target, owner);
    return true;
  }
  work_.DrawTo(x, y, target, 1, owner);
  return true;
}

SpriteSlot* Tmainrole::CycledSpriteFrame(int32_t id, int32_t action, int32_t direction, int32_t& frame) {
  // The wrapped frame goes back to the caller, which indexes with it. A negative frame stays
  // negative under %, as -1 % 8 is -1, and is caught by the range test at the end.
  frame %= SpriteFrameCycle(id, action);
  direction = NormalDirection(direction);
  // A fallback changes only the local action. The caller needs just the slot and the frame, which
  // may have been reduced to 0 to 7 on the way.
  const int32_t slot = SpriteWithFallback(id, action, direction, frame, true);
  if (slot < 0) return nullptr;
  SpriteSlot& s = sprites_.Slots[static_cast<size_t>(slot)];
  return frame < 0 || frame >= s.FrameCount ? nullptr : &s;
}

void Tmainrole::DrawSpriteFrame(int32_t x, int32_t y, uint8_t checker, int32_t tint, Tgk_PlainPic& target,
                                int32_t frame, int32_t direction, int32_t action, int32_t id, HoverObject* owner) {
  // The full-size core applies no id rules and no lift: its caller must have done both. Only the
  // frame's offset and the corrections below are added.
  SpriteSlot* found = CycledSpriteFrame(id, action, direction, frame);
  if (found == nullptr) return;
  SpriteSlot& s = *found;
  const SpriteFrameRecord& r = s.Frames[static_cast<size_t>(frame)];
  x += r.X;
  y += r.Y;
  // Per-id corrections in full-size pixels. They apply to shadows too, as these come through the
  // same core: 65006 to 65009 rise by 15 on top of the offsets in kDirShadowFull.
  if (id == 10677) {
    x -= 10;
    y += 20;
  } else if (id == 10660) {
    y += 20;
  } else if (id == 20484) {
    y -= 20;
  } else if (id == 42103) {
    y += 32;
  } else if (id == 42105) {
    y += 13;
  } else if (InDrawRange(id, 65006, 65009)) {
    y -= 15;
  }
  DrawSlotFrame(s, sprites_.Total, frame, x, y, false, tint, s.Palette.data(), checker, target, owner);
}

void Tmainrole::DrawSpriteFrameSmall(int32_t x, int32_t y, uint8_t checker, int32_t tint, Tgk_PlainPic& target,
                                     int32_t frame, int32_t direction, int32_t action, int32_t id, HoverObject* owner) {
  // This core lifts by itself, so callers pass a y that lacks these 39 pixels. DrawSpriteAt adds 4
  // of its own, which makes 43 before the frame offset.
  y -= 39;
  // Shadow ids arrive here directly from SpriteShadow, so the rules are applied in the core as
  // well; the answer about shadows has no use at this point.
  SpriteIdRules(x, y, id, false, frame, direction, action);
  SpriteSlot* found = CycledSpriteFrame(id, action, direction, frame);
  if (found == nullptr) return;
  SpriteSlot& s = *found;
  const SpriteFrameRecord& r = s.Frames[static_cast<size_t>(frame)];
  // The frame offsets are stored at full size and brought to 3/4, rounding toward zero: -5 gives
  // -3.
  x += r.X * 3 / 4;
  y += r.Y * 3 / 4;
  if (id == 10660) {
    y += 10;
  } else if (id == 10677) {
    x -= 5;
    y += 10;
  } else if (id == 42103) {
    y += 32;
  } else if (id == 42105) {
    y += 13;
  }
  DrawSlotFrame(s, sprites_.Total, frame, x, y, true, tint, s.Palette.data(), checker, target, owner);
}

void Tmainrole::SpriteShadow(bool small, int32_t x, int32_t& y, int32_t y0, uint8_t shadowDrop, uint8_t shadowKind,
                             uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame, int32_t direction,
                             int32_t action, int32_t id, HoverObject* owner) {
  // Draws one shadow picture with the tint, target and owner of the sprite. The size is a separate
  // argument because some shadows use the full-size core even when the sprite is small.
  auto core = [&](bool smallCore, int32_t sx, int32_t sy, uint8_t board, int32_t f, int32_t d, int32_t a,
                  int32_t sid) {
    if (smallCore)
      DrawSpriteFrameSmall(sx, sy, board, tint, target, f, d, a, sid, owner);
    else
      DrawSpriteFrame(sx, sy, board, tint, target, f, d, a, sid, owner);
  };
  // Kinds 1 to 3 draw 66002 to 66004 with the full-size core at both sizes and leave y alone. Kind
  // 2 at full size is 66003 at y + 71; at the small size it is y + 21.
  if (InDrawRange(shadowKind, 1, 3)) {
    core(false, x, y + (small ? 19 : 69) + shadowKind, 0, 0, 0, 4, 66001 + shadowKind);
    return;
  }
  // Kinds above 3 draw nothing and leave y as it came.
  if (shadowKind != 0) return;
  if (CommonShadowFamily(id)) {
    if (!CommonShadowRefused(id)) {
      // sy is the height of the shadow, counted from the unlifted y0. The branches below replace
      // it or add to it for ids whose picture stands differently over the ground.
      int32_t ox = 0, sy = small ? y0 - 20 : y0 - 68;
      if (id == 10561 || InDrawRange(id, 10570, 10588) || id == 15063) {
        sy = small ? y0 - 40 : y0 - 88;
      } else if (InDrawRange(id, 10590, 10596)) {
        sy = small ? y0 - 60 : y0 - 108;
      } else if (id == 10786) {
        if (action == 3) {
          struct Step {
            int32_t ox, dy;
          };
          static constexpr Step kFull[8] = {{35, -20}, {20, -20}, {0, -10}, {0, 0}, {0, 0}, {10, 0}, {30, 0}, {35, 0}};
          static constexpr Step kSmall[8] = {{40, -15}, {15, -20}, {0, -18}, {0, -5}, {0, 0}, {10, 0}, {26, 0}, {30, 0}};
          // In action 3 the shadow follows the picture frame by frame: frame 1 at full size moves
          // it 20 to the right and to y0 - 68 - 20 = y0 - 88. The check keeps the index inside the
          // eight entries.
          if (InDrawRange(frame, 0, 7)) {
            const Step& st = (small ? kSmall : kFull)[frame];
            ox = st.ox;
            sy += st.dy;
          }
        } else {
          sy += small ? 5 : 20;
        }
      } else if (id == 10787) {
        sy = small ? (action == 2 ? y0 - 8 : y0 + 18) : (action == 2 ? y0 - 32 : y0);
      } else if (id == 10789) {
        sy = small ? y0 : y0 - 56;
      } else if (id == 10792) {
        sy = small ? y0 : y0 - 32;
      } else if (id == 10793) {
        sy = small ? y0 - 32 : y0 - 86;
      }
      // shadowDrop moves the shadow alone; the y of the sprite, set below, does not include it.
      core(small, x - 4 + ox, sy + shadowDrop, 1, 0, 0, 4, 65005);
    }
    // The sprite's own y is set anew from y0, for the refused ids as well. It replaces the lifted
    // y that came in, and the caller draws the sprite with it afterwards.
    if (small)
      y = id == 10123 ? y0 - 9 : y0 - 12;
    else
      y = id == 10123 ? y0 - 38 : y0 - 52;
    return;
  }
  if (id == 20484) {
    // Direction 5 at full size draws 65007 at x - 2 and y0 - 68 + 30 = y0 - 38, before the 15 that
    // DrawSpriteFrame takes off for this id.
    const DirShadow& s = (small ? kDirShadowSmall : kDirShadowFull)[NormalDirection(direction)];
    if (small)
      core(true, x + s.dx, y + s.dy, 1, 0, 0, 4, s.id);
    else
      core(false, x + s.dx, y0 - 68 + s.dy, 1, 0, 0, 4, s.id);
    y = small ? y0 - 12 : y0 - 52;
  } else if (OwnShadowFrames(id) || InDrawRange(id, 20601, 20609)) {
    // The shadow uses the same frame and direction as the sprite, so the two move together. If no
    // frames exist under action 5 or 6, SpriteWithFallback turns to action 1. This branch leaves y
    // unchanged.
    const int32_t shadowAction = InDrawRange(id, 20601, 20609) ? 5 : action == 2 ? 6 : 5;
    int32_t sy = y;
    if (small) sy = (id == 42104 || id == 42106) ? y0 - 12 + 1 : y + 1;
    core(small, x, sy, 1, frame, direction, shadowAction, id);
  } else if (id == 41094 || id == 41095) {
    // The frames under action 4 lie beneath the sprite, in full size even when the sprite is
    // small.
    core(false, x, y, small ? 0 : checker, frame, direction, 4, id);
  } else if (InDrawRange(id, 41192, 41194)) {
    // No shadow is drawn; only the height is set: y0 - 40 for 41192, y0 - 14 for 41193 and y0 - 8
    // for 41194.
    y = y0 + (id == 41192 ? 28 : id == 41193 ? 54 : 60) - 68;
  } else if (id == 42021) {
    y = y0 - 288;
  } else if (InDrawRange(id, 66002, 66004)) {
    core(small, x, y, 1, 0, 0, 4, id);
  } else {
    // Ids without a shadow of their own still get their height here, so switching drawShadow off
    // can move the sprite as well.
    y = small ? y0 - 20 : y0 - 68;
  }
  // These pictures lie on top of 41378. They pass through the last branch above, so y is already
  // final and both pictures line up.
  if (InDrawRange(id, 41379, 41390)) core(small, x, y, 0, frame, direction, action, 41378);
}

void Tmainrole::DrawSprite(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowKind, uint8_t drawShadow,
                           uint8_t drawSprite, uint8_t checker, int32_t tint, Tgk_PlainPic& target, int32_t frame,
                           int32_t direction, int32_t action, int32_t id, HoverObject* owner) {
  DrawSpriteAt(false, x, y, shadowDrop, shadowKind, drawShadow, drawSprite, checker, tint, target, frame, direction,
               action, id, owner);
}

void Tmainrole::DrawSpriteSmall(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowKind, uint8_t drawShadow,
                                uint8_t drawSprite, uint8_t checker, int32_t tint, Tgk_PlainPic& target,
                                int32_t frame, int32_t direction, int32_t action, int32_t id, HoverObject* owner) {
  DrawSpriteAt(true, x, y, shadowDrop, shadowKind, drawShadow, drawSprite, checker, tint, target, frame, direction,
               action, id, owner);
}

void Tmainrole::DrawSpriteAt(bool small, int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowKind,
                             uint8_t drawShadow, uint8_t drawSprite, uint8_t checker, int32_t tint,
                             Tgk_PlainPic& target, int32_t frame, int32_t direction, int32_t action, int32_t id,
                             HoverObject* owner) {
  // Corrections by the caller's id, the same number of pixels at both sizes. They come before y0
  // is taken, so the shadow moves along.
  if (id == 10549) y -= 110;
  if (id == 10717) {
    x -= 7;
    y += 4;
  }
  int32_t dx = 0, dy = 0;
  // The lookup needs the direction and action as the caller gave them, before AnimationSwitches
  // changes them. Each size has its own table, so the shift is not scaled.
  if (placement_.Shift(small ? SpritePlacement::kSmallSize : SpritePlacement::kFullSize, id, direction, action, dx,
                       dy)) {
    x += dx;
    y += dy;
  }
  // The switched action decides the length of the cycle, so this comes before the wrap.
  AnimationSwitches(id, action, direction);
  frame %= SpriteFrameCycle(id, action);
  // Asked with the caller's id, as SpriteIdRules may replace it further down.
  const bool never = NeverShadowed(id);
  // Tested after the switches, so an id that is forced to action 2 is drawn whatever action came
  // in.
  if (!InDrawRange(action, 1, 3)) return;
  direction = NormalDirection(direction);
  // The ground height, with the placement shift but without the lift; SpriteShadow counts from it.
  const int32_t y0 = y;
  // The 3/4 core lifts by 39 more.
  y -= small ? 4 : 52;
  // Wrapping comes first, then halving: frame 9 of an 8-frame cycle becomes 1 and then 0, where
  // the other order would give 4.
  HalveInWalk(id, action, frame);
  const bool noShadow = SpriteIdRules(x, y, id, !small, frame, direction, action);
  // The shadow goes first so that the sprite covers it, and the call may also change y for the
  // sprite. When it is skipped, the lift and any shift from the id rules remain.
  if (drawShadow && !noShadow && !never)
    SpriteShadow(small, x, y, y0, shadowDrop, shadowKind, checker, tint, target, frame, direction, action, id,
                 owner);
  // The sprite needs exactly 1, while the shadow above accepts any value but 0.
  if (drawSprite != 1) return;
  if (small)
    DrawSpriteFrameSmall(x, y, checker, tint, target, frame, direction, action, id, owner);
  else
    DrawSpriteFrame(x, y, checker, tint, target, frame, direction, action, id, owner);
}

void Tmainrole::DrawSpriteSmallSimple(int32_t x, int32_t y, uint8_t drawShadow, uint8_t drawSprite, int32_t tint,
                                      Tgk_PlainPic& target, int32_t frame, int32_t direction, int32_t action,
                                      int32_t id, HoverObject* owner) {
  // A shorter path than DrawSpriteAt: every id has 8 frames here, and neither the size tables nor
  // the animation switches are used.
  frame %= 8;
  direction = NormalDirection(direction);
  if (!InDrawRange(action, 1, 3)) return;
  const int32_t y0 = y;
  y -= 4;
  HalveInWalk(id, action, frame);
  const bool noShadow = SpriteIdRules(x, y, id, false, frame, direction, action);
  if (drawShadow && !noShadow) {
    // The height depends on the shadow: y0 - 20 with it, y0 - 12 for ids 10000 to 19999, and y0 -
    // 4 when no shadow is asked for. The small core takes off 39 more in each case.
    y = y0 - 20;
    if (InDrawRange(id, 10000, 19999)) {
      DrawSpriteFrameSmall(x - 4, y0 - 20, 1, tint, target, 0, 0, 4, 65005, owner);
      y = y0 - 12;
    }
  }
  if (drawSprite) DrawSpriteFrameSmall(x, y, 1, tint, target, frame, direction, action, id, owner);
}

void Tmainrole::DrawSpriteOnSurface(int32_t x, int32_t y, int32_t tint, const Rect& clip, Surface& display,
                                    int32_t frame, int32_t direction, int32_t action, int32_t id, HoverObject* owner) {
  // The base picture 41378 goes under these ids. It is drawn first, with the untouched arguments,
  // and the call nests only once because 41378 is outside the range.
  if (InDrawRange(id, 41379, 41390)) DrawSpriteOnSurface(x, y, tint, clip, display, frame, direction, action, 41378, owner);
  AnimationSwitches(id, action, direction);
  frame %= SpriteFrameCycle(id, action);
  direction = NormalDirection(direction);
  HalveInWalk(id, action, frame);
  y -= 52;
  SpriteIdRules(x, y, id, false, frame, direction, action);
  // The frame is not reduced on a fallback to action 1, so a number past that action's end fails
  // the check below and nothing is drawn.
  const int32_t slot = SpriteWithFallback(id, action, direction, frame, false);
  if (slot < 0) return;
  const SpriteSlot& s = sprites_.Slots[static_cast<size_t>(slot)];
  if (frame < 0 || frame >= s.FrameCount) return;
  const SpriteFrameRecord& r = s.Frames[static_cast<size_t>(frame)];
  // Expanded without a checkerboard and without a kept copy. ComposeOnSurface reads the result
  // from work_, so no other expansion may come between the two.
  work_.Expand(x + r.X, y + r.Y, tint, s.Palette.data(), s.FramePixels[static_cast<size_t>(frame)], r.Height,
               r.Width, 0);
  x += r.X;
  y += r.Y;
  if (id == 42103) y += 32;
  else if (id == 42105 || id == 10571 || id == 10573) y += 13;
  else if (id == 10572) y += 21;
  ComposeOnSurface(x, y, clip, display);
}

void Tmainrole::ComposeOnSurface(int32_t x, int32_t y, const Rect& clip, Surface& display) {
  // Works on whatever the last Expand left in work_; an empty picture or one wholly off the
  // display ends here.
  const int32_t w = work_.Width, h = work_.Height;
  if (w <= 0 || h <= 0) return;
  const Rect frameRect{x, y, x + w, y + h};
  if (frameRect.Intersect(display.Bounds()).Empty()) return;
  // What lies under the frame, with the frame's visible pixels laid over it.
  Surface bitmap(w, h);
  // The background is fetched first, so the pixels the picture leaves open already hold what was
  // there and the rectangle can be copied back opaque.
  bitmap.Blit(0, 0, display, frameRect, false);
  work_.CopyToBitmap(bitmap, 1);
  // A clip of zero width means no clipping, not an empty result; DrawFigureOnSurface passes Rect{}
  // for the merchants in this sense.
  if (clip.left == clip.right) {
    display.Blit(x, y, bitmap, bitmap.Bounds(), false);
    return;
  }
  // For a picture 40 wide at x = 100 and a clip from 110 to 130, the destination is 110 to 130 and
  // the source runs from 10 to 31.
  const Rect inter = frameRect.Intersect(clip);
  if (inter.Empty()) return;
  // The source is one pixel wider and taller than the destination.
  const Rect src{inter.left - x, inter.top - y, inter.right - x + 1, inter.bottom - y + 1};
  display.StretchBlit(inter, bitmap, src, false);
}

// ---- figures -----------------------------------------------------------------

std::array<int32_t, 4> Tmainrole::FigureLayerOrder(uint8_t figure, int32_t) {
  // Layers in drawing order, later ones on top. 0 is the body and n stands for worn[n - 1], so
  // these figures have worn[1] beneath worn[0]. The direction has no influence.
  if (InDrawRange(figure, 3, 9) || InDrawRange(figure, 128, 135)) return {0, 2, 1, 3};
  return {0, 1, 2, 3};
}

int32_t Tmainrole::MerchantSpriteId(int32_t figure) {
  // The ids do not follow the figure numbers: 138 and 139 take 10600 and 10601, between those of
  // 12 and 13, so the mapping is written out case by case.
  switch (figure) {
    case 11: return 10598;
    case 12: return 10599;
    case 13: return 10602;
    case 14: return 10603;
    case 15: return 10604;
    case 16: return 10605;
    case 17: return 10606;
    case 18: return 10607;
    case 138: return 10600;
    case 139: return 10601;
    case 140: return 10608;
    case 141: return 10609;
    case 142: return 10610;
    case 143: return 10611;
    case 144: return 10612;
    case 145: return 10613;
    case 250: return 10571;
    default: return figure;
  }
}

bool Tmainrole::PrepareFigure(bool small, uint8_t figure, int32_t& action, int32_t& y, int32_t& direction,
                              std::array<uint16_t, 3>& worn) {
  // Readies the arguments in place for a composed figure; on false the caller draws nothing and no
  // argument has been changed.
  if (!IsAcceptedFigure(figure)) return false;
  // Figures 1, 2 and 128 keep every action. The others have some actions replaced by ones the
  // lookup is to use instead: 3 by 2, 5 and 6 by 4, and for 20 to 25 and 146 to 151 also 2 and 3
  // by 4.
  if (figure != 1 && figure != 2 && figure != 128) {
    if (action == 3 && (InDrawRange(figure, 6, 8) || InDrawRange(figure, 132, 134))) action = 2;
    if (action == 5 || action == 6) action = 4;
    if ((InDrawRange(figure, 20, 25) || InDrawRange(figure, 146, 151)) && (action == 2 || action == 3)) action = 4;
  }
  // Counts against the general raise, so these figures stand lower: figure 3 at full size moves by
  // -56 + 6 = -50, at the small size by -42 + 4 = -38.
  int32_t lift = 0;
  if (figure == 3) lift = small ? 4 : 6;
  else if (figure == 4 || figure == 129) lift = small ? 6 : 9;
  else if (figure == 130) lift = small ? 7 : 10;
  y += (small ? -42 : -56) + lift;
  direction = NormalDirection(direction);
  // 0 becomes 65535 and 65534 becomes 0, in the caller's own array. A second draw with the same
  // array would turn that 0 into 65535, so worn[0] has to be set again before each draw.
  if (worn[0] == 0) worn[0] = 65535;
  else if (worn[0] == 65534) worn[0] = 0;
  return true;
}

void Tmainrole::DrawFigure(bool small, int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowMode,
                           uint8_t drawParts, uint8_t drawShadow, uint8_t hideBody, int32_t tint,
                           Tgk_PlainPic& target, std::array<uint16_t, 3>& worn, int32_t frame, int32_t direction,
                           int32_t action, uint8_t figure, HoverObject* owner) {
  // Merchants go through the numbered sprites with fixed settings: sprite and common shadow on, no
  // tint, and no use of the worn parts or hideBody. Action 7 becomes 2 because DrawSpriteAt draws
  // actions 1 to 3 only.
  if (IsMerchantFigure(figure)) {
    if (action == 7) action = 2;
    const int32_t id = MerchantSpriteId(figure);
    if (small)
      DrawSpriteSmall(x, y, 0, 0, 1, 1, 0, 0, target, frame, direction, action, id, owner);
    else
      DrawSprite(x, y, 0, 0, 1, 1, 0, 0, target, frame, direction, action, id, owner);
    return;
  }
  if (!PrepareFigure(small, figure, action, y, direction, worn)) return;
  // The small size takes any value but 0 as on, the full size exactly 1.
  const bool shadowOn = small ? drawShadow != 0 : drawShadow == 1;
  if (shadowOn) {
    // One mode number per size adds shadowDrop to the figure's own shadow: 4 when small, 5 when
    // full. Mode 0 draws the same shadow without the drop.
    const uint8_t dropMode = small ? 4 : 5;
    if (shadowMode == 0 || shadowMode == dropMode) {
      // The last argument selects the frame set: 1 for the shadow frames, 0 for the body frames
      // used further down.
      const int32_t slot = GetBodyFrames(figure, action, direction, 1);
      if (slot >= 0) {
        BodySlot& s = bodies_.Slots[static_cast<size_t>(slot)];
        if (frame >= 0 && frame < s.FrameCount) {
          const SpriteFrameRecord& r = s.Frames[static_cast<size_t>(frame)];
          const int32_t drop = shadowMode == dropMode ? shadowDrop : 0;
          const int32_t sx = x + (small ? r.X * 3 / 4 : r.X), sy = y + (small ? r.Y * 3 / 4 : r.Y) + drop;
          DrawSlotFrame(s, bodies_.Total, frame, sx, sy, small, tint, s.Palette.data(), 1, target, owner);
        }
      }
    } else if (InDrawRange(shadowMode, 1, 3)) {
      // The drop of the ground shadow follows this figure's own body frame.
      int32_t dy = 0;
      const int32_t slot = GetBodyFrames(figure, action, direction, 0);
      if (slot >= 0) {
        const BodySlot& s = bodies_.Slots[static_cast<size_t>(slot)];
        if (frame >= 0 && frame < s.FrameCount) dy = s.Frames[static_cast<size_t>(frame)].Y;
      }
      const int32_t id = 66001 + shadowMode;
      // Mode 1 at the small size scales dy and uses the checkerboard. The other cases take dy
      // unscaled with 15 more. Both use the full-size core, even under a small figure.
      if (small && shadowMode == 1)
        DrawSpriteFrame(x, y + dy * 3 / 4, 1, tint, target, 0, 0, 4, id, owner);
      else
        DrawSpriteFrame(x, y + dy + 15, 0, tint, target, 0, 0, 4, id, owner);
    } else if (!small && shadowMode == 4) {
      DrawSpriteFrame(x, y + 51, 0, tint, target, 0, 0, 4, 66002, owner);
    }
  }
  // A layer whose frames are missing is skipped by itself, and the remaining layers are still
  // drawn.
  for (int32_t layer : FigureLayerOrder(figure, direction)) {
    if (layer == 0) {
      if (hideBody) continue;
      const int32_t slot = GetBodyFrames(figure, action, direction, 0);
      if (slot < 0) continue;
      BodySlot& s = bodies_.Slots[static_cast<size_t>(slot)];
      if (frame < 0 || frame >= s.FrameCount) continue;
      const SpriteFrameRecord& r = s.Frames[static_cast<size_t>(frame)];
      DrawSlotFrame(s, bodies_.Total, frame, x + (small ? r.X * 3 / 4 : r.X), y + (small ? r.Y * 3 / 4 : r.Y), small, tint,
                    s.Palette.data(), 0, target, owner);
      continue;
    }
    if (!drawParts) continue;
    int32_t variant = 0;
    // The lookup also sets variant, which selects one of six colour sets, so it is checked before
    // it is used as an index.
    const int32_t slot = GetPartFrames(figure, action, worn[static_cast<size_t>(layer - 1)], direction, variant);
    if (slot < 0 || !InDrawRange(variant, 0, 5)) continue;
    PartSlot& s = parts_.Slots[static_cast<size_t>(slot)];
    // The part refers to a shared palette by number; both the palette and the frame must exist.
    // The body carries its palette in its own slot and needs no such check.
    if (s.PaletteIndex >= paletteCount_ || frame < 0 || frame >= s.FrameCount) continue;
    const SpriteFrameRecord& r = s.Frames[static_cast<size_t>(frame)];
    const uint16_t* palette = palettes_[static_cast<size_t>(s.PaletteIndex)].Colours[static_cast<size_t>(variant)].data();
    DrawSlotFrame(s, parts_.Total, frame, x + (small ? r.X * 3 / 4 : r.X), y + (small ? r.Y * 3 / 4 : r.Y), small, tint, palette,
                  0, target, owner);
  }
}

void Tmainrole::DrawBattleFigure(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowMode, uint8_t drawParts,
                                 uint8_t drawShadow, uint8_t hideBody, int32_t tint, Tgk_PlainPic& target,
                                 std::array<uint16_t, 3>& worn, int32_t frame, int32_t direction, int32_t action,
                                 uint8_t figure, HoverObject* owner) {
  DrawFigure(false, x, y, shadowDrop, shadowMode, drawParts, drawShadow, hideBody, tint, target, worn, frame,
             direction, action, figure, owner);
}

void Tmainrole::DrawMapFigure(int32_t x, int32_t y, uint8_t shadowDrop, uint8_t shadowMode, uint8_t drawParts,
                              uint8_t drawShadow, uint8_t hideBody, int32_t tint, Tgk_PlainPic& target,
                              std::array<uint16_t, 3>& worn, int32_t frame, int32_t direction, int32_t action,
                              uint8_t figure, HoverObject* owner) {
  DrawFigure(true, x, y, shadowDrop, shadowMode, drawParts, drawShadow, hideBody, tint, target, worn, frame,
             direction, action, figure, owner);
}

void Tmainrole::DrawFigureOnSurface(int32_t x, int32_t y, uint8_t hideBody, int32_t tint, const Rect& clip,
                                    Surface& display, std::array<uint16_t, 3>& worn, int32_t frame,
                                    int32_t direction, int32_t action, uint8_t figure, HoverObject* owner) {
  if (IsMerchantFigure(figure)) {
    if (action == 7) action = 2;
    // Merchants are drawn here untinted and with an empty clip, which ComposeOnSurface takes as no
    // clipping.
    DrawSpriteOnSurface(x, y, 0, Rect{}, display, frame, direction, action, MerchantSpriteId(figure), owner);
    return;
  }
  // Always the full-size offsets. Unlike DrawFigure, this path draws no shadow and has no switch
  // for the worn parts.
  if (!PrepareFigure(false, figure, action, y, direction, worn)) return;
  for (int32_t layer : FigureLayerOrder(figure, direction)) {
    const uint16_t* palette = nullptr;
    const SpriteFrameRecord* r = nullptr;
    const uint8_t* pixels = nullptr;
    if (layer == 0) {
      if (hideBody) continue;
      const int32_t slot = GetBodyFrames(figure, action, direction, 0);
      if (slot < 0) continue;
      const BodySlot& s = bodies_.Slots[static_cast<size_t>(slot)];
      if (frame < 0 || frame >= s.FrameCount) continue;
      palette = s.Palette.data();
      r = &s.Frames[static_cast<size_t>(frame)];
      pixels = s.FramePixels[static_cast<size_t>(frame)];
    } else {
      int32_t variant = 0;
      const int32_t slot = GetPartFrames(figure, action, worn[static_cast<size_t>(layer - 1)], direction, variant);
      if (slot < 0 || !InDrawRange(variant, 0, 5)) continue;
      const PartSlot& s = parts_.Slots[static_cast<size_t>(slot)];
      if (s.PaletteIndex >= paletteCount_ || frame < 0 || frame >= s.FrameCount) continue;
      palette = palettes_[static_cast<size_t>(s.PaletteIndex)].Colours[static_cast<size_t>(variant)].data();
      r = &s.Frames[static_cast<size_t>(frame)];
      pixels = s.FramePixels[static_cast<size_t>(frame)];
    }
    work_.Expand(x + r->X, y + r->Y, tint, palette, pixels, r->Height, r->Width, 0);
    // Each layer is put on the display before the next is expanded, because work_ holds one
    // picture at a time. The next layer then reads this one back as its background.
    ComposeOnSurface(x + r->X, y + r->Y, clip, display);
  }
}
