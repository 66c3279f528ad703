// The fighter drawing: each fighter of the draw list with its marks, and the
// three ways a fighter is drawn (a person's figure, an NPC's sprite, a giant
// monster), plus the timers that run once per logic step for the fighters.
#include "battle/bx_fighter_draw.h"

#include <array>
#include <string>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_pictures.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/mainrole.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_memsur.h"
#include "res/npc_table.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/vrn_scenehandle.h"
#include "features/housing/tev_kdraw.h"

namespace {

// Turns an entry of the fight's draw list into calls on a replaceable drawing sink.
// DrawFighterEntry filters the entry, works out its screen point and calls DrawFighter, whose mode
// number leads to DrawPerson, DrawNpc or DrawGiant; the marks follow on top. An index k addresses
// DrawTable, where people come first and NPCs start at PeopleHighWater; the People and Npcs arrays
// hold separate records for the same fighters. Drawing also changes state: it steps counters,
// fades and blink steps and raises flags such as NpcMoved, so drawing an entry twice can advance
// them twice.
bool DrawIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

BattleDrawSink defaultSink;
// Null means the default sink is in use. Only the pointer is kept, so an installed sink has to
// outlive its use.
BattleDrawSink* installedSink = nullptr;

uint8_t Clamp8(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

uint64_t NowMs() { return CurrentClock().MonotonicMs(); }

// The NPC record behind draw record k (null for a person or out of range).
Human* NpcRecordOf(TBX_Fight& f, int32_t k) {
  // NPC entries follow the people in the draw table. With PeopleHighWater 3, k = 5 gives Npcs[2],
  // while k = 2 gives slot -1 and so null.
  const int32_t slot = k - f.PeopleHighWater;
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return nullptr;
  return &f.Npcs[slot];
}

Human* PeopleRecordOf(TBX_Fight& f, int32_t k) {
  // Both upper bounds matter: PeopleHighWater separates people from NPCs, and SlotCount keeps the
  // index inside the People array.
  if (k < 0 || k >= f.PeopleHighWater || k >= TBX_Fight::SlotCount) return nullptr;
  return &f.People[k];
}

// The people record holding the character id (null none).
Human* PersonById(TBX_Fight& f, int32_t id) {
  // InUse is tested along with the id, so an id left in a free slot does not match. The first
  // match wins.
  for (int32_t s = 0; s < f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s)
    if (f.People[s].InUse != 0 && f.People[s].CharId == id) return &f.People[s];
  return nullptr;
}

uint16_t NpcSpriteOf(const Human& h) {
  // Roster index 0 counts as no record. The 0 returned here makes DrawNpc draw nothing at all.
  if (h.RosterIndex <= 0 || h.RosterIndex >= static_cast<int32_t>(kNpcTableSize)) return 0;
  return NpcTable[static_cast<size_t>(h.RosterIndex)].Figure();
}

uint16_t SpriteOfNumber(int32_t number) {
  // The range test must come first, because the number itself is the index into NpcIdIndex. That
  // table gives a row of NpcTable, with 0 for no row.
  if (number <= 0 || number > 65535) return 0;
  const uint16_t index = NpcIdIndex[static_cast<size_t>(number)];
  return index != 0 && index < kNpcTableSize ? NpcTable[index].Figure() : 0;
}

// Id 0 is ruled out first, so an empty entry is not taken for the own fighter while the own id is
// 0 too.
bool IsOwn(const Human& h) { return h.CharId != 0 && h.CharId == BattleOwnCharId(); }

std::string JumpText(const TBX_Fight& f, const Human& h) {
  // Other people get a fixed caption. The own fighter's caption is the name of the move in
  // People[0], the slot this code treats as the own record.
  if (!IsOwn(h)) return "轻功跳跃";
  return KFData != nullptr ? KFData->GetKFName(f.People[0].MoveId) : std::string();
}

int32_t OwnMapNumber() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

}  // namespace

// ---- the sink ----

void BattleDrawSink::Figure(int32_t x, int32_t y, int32_t shadow, int32_t tint, std::array<uint16_t, 3> worn,
                            int32_t frame, int32_t direction, int32_t action, int32_t figure) {
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  // A shadow value of 0 draws body and shadow, 1 the shadow alone, 2 the body alone. This call
  // takes the flag cleared by 1 before the flag cleared by 2, the reverse of the sprite calls
  // below.
  SpriteEngine->DrawBattleFigure(x, y, 0, 0, shadow == 1 ? 0 : 1, shadow == 2 ? 0 : 1, shadow == 1 ? 1 : 0, tint,
                                 *FramePic, worn, frame, direction, action, static_cast<uint8_t>(figure), nullptr);
}

void BattleDrawSink::Sprite(bool small, int32_t x, int32_t y, int32_t shadow, int32_t tint, int32_t frame,
                            int32_t direction, int32_t action, int32_t id) {
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr || id <= 0) return;
  // Jumping fighters are drawn in two calls, one with shadow 1 on the ground and one with 2 in the
  // air, so the two flags must stay independent.
  const uint8_t drawShadow = shadow == 2 ? 0 : 1, drawSprite = shadow == 1 ? 0 : 1;
  if (small)
    SpriteEngine->DrawSpriteSmall(x, y, 0, 0, drawShadow, drawSprite, 0, tint, *FramePic, frame, direction, action,
                                  id, nullptr);
  else
    SpriteEngine->DrawSprite(x, y, 0, 0, drawShadow, drawSprite, 0, tint, *FramePic, frame, direction, action, id,
                             nullptr);
}

void BattleDrawSink::Picture(TMyImage* p, std::string_view, int32_t row, int32_t column, int32_t ox, int32_t oy,
                             int32_t w, int32_t h, int32_t x, int32_t y, int32_t mode, int32_t level) {
  if (p == nullptr) return;
  // Without a positive cell size the whole picture is drawn, and row, column, offsets, mode and
  // level are ignored.
  if (w <= 0 || h <= 0) {
    p->DrawWhole(x, y);
    return;
  }
  // The level counts only in mode 20, the alpha draw used for the fading giants. A mode other than
  // 20 and 11 is handed on to DrawCell.
  if (mode == 20) p->DrawCellAlpha(row, column, ox, oy, w, h, x, y, level);
  else if (mode == 11) p->DrawCellAdd(row, column, ox, oy, w, h, x, y);
  else p->DrawCell(row, column, ox, oy, w, h, x, y, true, mode);
}

void BattleDrawSink::RosterPicture(Tgk_ManManager::SharedPic picture, int32_t row, int32_t w, int32_t h, int32_t x,
                                   int32_t y) {
  if (MapCharacters == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const Tgk_Mem8bit* p = MapCharacters->SharedPicture(picture);
  if (p == nullptr || p->Pixels == nullptr) return;
  // Glow pictures on black, added to the field as the map adds them.
  FramePic->DrawAddRect(x, y, *p, Rect{0, row * h, w, row * h + h}, 1);
}

void BattleDrawSink::StatusIcon(Tgk_Man& man, int32_t x, int32_t y) {
  if (FramePic != nullptr && FramePic->Pixels != nullptr) man.DrawStatusIconAt(*FramePic, x, y);
}

void BattleDrawSink::Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour,
                          int32_t background) {
  // Kinds 1 to 5 go to the HUD text and drop the background colour. Kind 7 is the big text; the
  // rest use the normal text, where kind 6 alone sets the third argument to 1.
  if (kind >= 1 && kind <= 5) {
    DrawHudText(kind, x, y, text, 15, colour);
    return;
  }
  if (GameFont == nullptr || FramePic == nullptr) return;
  if (kind == 7) {
    GameFont->DrawBigTextToPic(x, y, 1, colour, background, 468, 24, text, *FramePic, true);
    return;
  }
  GameFont->DrawTextToPic(x, y, kind == 6 ? 1 : 0, colour, background, 468, 15, text, *FramePic, true);
}

void BattleDrawSink::Gauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value) {
  DrawGauge(maximum, kind, x, y, value);
}

void BattleDrawSink::SceneElement(int32_t viewLeft, int32_t viewTop, int32_t index, int32_t frame, int32_t tint) {
  if (SceneMap != nullptr)
    SceneMap->DrawLayer3Element(viewLeft, viewTop, index, static_cast<uint8_t>(frame), static_cast<uint8_t>(tint));
}

void BattleDrawSink::PlacedObject(int32_t x, int32_t y, int32_t entry, int32_t frame, int32_t tint) {
  if (HqLayout != nullptr) HqLayout->DrawPlacedObject(x, y, entry, frame, tint);
}

void BattleDrawSink::ObjectCell(int32_t viewX, int32_t viewY, int32_t row, int32_t column) {
  if (HqLayout != nullptr) HqLayout->DrawObjectCell(viewX, viewY, row, column);
}

void BattleDrawSink::ItemIcon(int32_t x, int32_t y, uint16_t itemId, int32_t) {
  if (ItemIcons == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr || itemId == 0) return;
  ItemIcons->DrawNamedIcon(-10000, -10000, x, y, itemId);
}

BattleDrawSink& BattleDraw() { return installedSink != nullptr ? *installedSink : defaultSink; }
void SetBattleDrawSink(BattleDrawSink* sink) { installedSink = sink; }

// ---- looks ----

std::array<uint16_t, 3> FighterParts(const Human& h, bool& known) {
  // The flag tells an unknown character from one who wears nothing, since the returned array is
  // all zero in both cases. DrawPerson relies on it in battle kinds 11 and 13.
  known = false;
  std::array<uint16_t, 3> worn{};
  if (MapCharacters == nullptr) return worn;
  const Tgk_Man* man = nullptr;
  if (h.Number == BattleOwnCharId()) man = &MapCharacters->OwnCharacter();
  else man = MapCharacters->GetById(h.Number);
  if (man == nullptr) return worn;
  known = true;
  int32_t tint = 0;
  worn = man->WornList(tint);
  return worn;
}

int32_t DisplayFigure(const TBX_Fight& f, const Human& h) {
  // The override needs a selected id that is also the confirmed one, and it is skipped in battle
  // kind 19.
  if (RosterPick.SelectedId != 0 && h.Number == RosterPick.SelectedId &&
      RosterPick.SelectedId == RosterPick.ConfirmedId && f.BattleKind != 19) {
    // A nonzero flag decides by its bit 0x80 alone: 0x81 gives figure 131, 0x01 gives figure 5.
    // With flag 0 the own fighter keeps the low byte of its figure, and others take the roster's
    // figure if they are found there.
    if (RosterPick.FigureFlag != 0) return (RosterPick.FigureFlag & 0x80) != 0 ? 131 : 5;
    if (IsOwn(h)) return h.Figure & 0xFF;
    if (PlayerRoster != nullptr)
      if (const Tgk_Player* p = PlayerRoster->GetById(h.Number)) return p->Figure;
    return h.Figure & 0xFF;
  }
  return h.Figure;
}

// ---- one fighter of the draw list ----

void DrawFighterEntry(TBX& screen, TBX_Fight& f, int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(f.DrawList.size())) return;
  const int32_t k = f.DrawList[static_cast<size_t>(entry)].Id;
  // People and NPCs share the draw table, hence twice SlotCount.
  if (k < 0 || k >= 2 * TBX_Fight::SlotCount) return;
  Human& h = f.DrawTable[k];
  Human* person = PeopleRecordOf(f, k);
  // 1. The people record's effect counters.
  if (person != nullptr) {
    const uint32_t now = static_cast<uint32_t>(NowMs());
    // The counters step at most once per 100 ms, whatever the draw rate. The unsigned subtraction
    // stays right when the 32-bit clock value wraps. This runs before the screen tests, so the
    // counters go on while the fighter is out of view.
    if (now - person->EffectStamp > 100) {
      // A drawn effect ends at 30, where DrawPeopleEffects clears its byte. If nobody draws it,
      // the counter loops from 30 back to 20.
      if (person->EffectBytes[0] != 0 && ++person->EffectCounters[0] > 30) person->EffectCounters[0] = 20;
      if (person->EffectBytes[1] != 0) {
        if (++person->EffectCounters[1] > 28) person->EffectCounters[1] = 0;
        if (++person->EffectCounters[2] > 21) person->EffectCounters[2] = 0;
      }
      person->EffectStamp = now;
    }
  }
  BattleDrawSink& draw = BattleDraw();
  // 2. The scores of battle kind 11.
  if (f.BattleKind == 11 && IsOwn(h)) {
    // Camp 1 owns ScoreA and any other camp ScoreB. The scores are drawn ahead of the tests below,
    // so they show even when the own fighter is off screen.
    const int32_t own = h.Camp == 1 ? screen.ScoreA : screen.ScoreB;
    const int32_t enemy = h.Camp == 1 ? screen.ScoreB : screen.ScoreA;
    draw.Text(1, 60, 20, "我方分数:" + std::to_string(own), 0xFFE0);
    draw.Text(1, 60, 40, "敌方分数:" + std::to_string(enemy), 0xF800);
  }
  // 3. A live entry of a live record.
  if (f.ReanchorCounter != 0 || h.InUse == 0) return;
  Human* npc = h.ListKind == 2 ? NpcRecordOf(f, k) : nullptr;
  // The table entry and the record have separate InUse flags, and both must be set. A ListKind
  // other than 1 or 2 is dropped.
  if (h.ListKind == 1 ? (person == nullptr || person->InUse == 0) : (h.ListKind != 2 || npc == nullptr || npc->InUse == 0))
    return;
  const bool isNpc = h.CharId > 100000000 || h.ListKind == 2;
  const bool giantKind = isNpc && DrawIn(h.Number, 50001, 50005);
  // 4. On screen.
  if (!f.PointOnScreen(h.PosX + f.ViewX, h.PosY + f.ViewY) && !giantKind) return;
  // 5. The screen point.
  const int32_t x = h.PosX + f.ViewX + 130;
  int32_t y = h.PosY + f.ViewY + 100;
  // This overrides the offset of 100 just applied: with PosY 300 and ViewY -50, such an NPC gets y
  // = 370 instead of 350.
  if (isNpc && DrawIn(h.Number, 40000, 40999) && h.Number != 40022) y = h.PosY + f.ViewY + 120;
  // 6. The drawing mode.
  if (h.Down != 0) {
    // Of the fallen, only giants are still drawn, while they fade. The level is read from the
    // table but written to the NPC record, so the fade advances only as the record reaches the
    // table. It starts at 250, falls by 5 per draw, and drawing stops at 10. It must not get to 0,
    // which would start it again.
    if (giantKind && npc != nullptr) {
      npc->ActionCode = 0;
      if (h.FadeLevel == 0) npc->FadeLevel = 250;
      if (h.FadeLevel > 10) DrawFighter(screen, f, 2, k, h.Direction, h.AnimFrame, y, x);
    }
  } else if (h.CharId != 0 && h.NotDrawn == 0) {
    // The order of the tests matters: the number ranges and guardians are matched first, and only
    // an NPC left over is checked for the id 100000000, which is not drawn.
    if (isNpc) {
      if (DrawIn(h.Number, 40000, 40999)) DrawFighter(screen, f, 1, k, h.Direction, h.AnimFrame, y, x);
      else if ((h.Number == 38179 && h.OwnerId == BattleOwnCharId()) || h.Number == 38520)
        DrawGuardian(screen, f, h.MasterSlot, k, h.AnimFrame, h.AnimCounter, y, x);
      else if (giantKind) DrawFighter(screen, f, 2, k, h.Direction, h.AnimFrame, y, x);
      else if (h.CharId != 100000000) DrawFighter(screen, f, 1, k, h.Direction, h.AnimFrame, y, x);
    } else {
      DrawFighter(screen, f, 0, k, h.Direction, h.AnimFrame, y, x);
    }
  }
  // NotDrawn hides the marks as well as the body. A fallen fighter does pass this line, so the
  // marks below have to test Down themselves where it matters.
  if (h.NotDrawn != 0) return;
  // 7. The small picture show of the states.
  if (person != nullptr && StateShow != nullptr) {
    // The show gets the addresses of the people record's fields, while the ranges below are tested
    // on the draw table's values.
    StateShowFighter who{&person->ShowCodeA, &person->ArtEffect3, &person->ShowCodeB, person->CharId};
    const int32_t a = h.ShowCodeA;
    if (DrawIn(a, 17, 19) || DrawIn(a, 21, 33) || DrawIn(a, 59, 62)) StateShow->Draw(2, x, y, who);
    const int32_t b = h.ShowCodeB;
    if (DrawIn(b, 34, 43) || b == 73) StateShow->Draw(3, x, y, who);
  }
  // 8. The own role's timed pills end (and are taken again) while the own
  // fighter is drawn.
  if (IsOwn(h) && MapCharacters != nullptr) MapCharacters->OwnCharacter().RunOwnTimers();
  // 9. The sect-skill ring of a person: its end is told while it is drawn.
  if (person != nullptr && h.SectSkillTimer != 0) {
    KTime* t = f.TimerOf(h.SectSkillTimer);
    TKImage* ring = f.ImageOf(h.EffectImage);
    if (t != nullptr && t->Running != 0) {
      // Only the own fighter's end is sent to the server. Clearing Running keeps this block from
      // running again, so the message goes out once.
      if (t->Expired()) {
        if (IsOwn(h) && GameLink != nullptr) GameLink->QueueMessage(std::string("\x31\x04", 2));
        t->Running = 0;
      }
      // The ring's frame (kept in its picture's first source value) steps
      // once every 50 ms through 0..12.
      t->Start();
      if (t->Passed(50) && ring != nullptr && ++ring->SourceRect[0] > 12) ring->SourceRect[0] = 0;
      const int32_t frame = ring != nullptr ? ring->SourceRect[0] : 0;
      if (ring != nullptr)
        draw.Picture(screen.Pictures.Get(ring->Picture), ring->Picture, frame, 0, 0, 0, 150, 150, x - 75, y - 120, 0,
                     0);
    }
  }
  // 10. Jumping lifts the marks.
  if (h.Jumping != 0) y -= h.JumpHeight;
  // 11. The special-state ring.
  if (h.RingOn != 0 && h.Arrived != 0 && h.ActionCode != 1)
    draw.Picture(screen.Pictures.Get("217"), "217", h.AnimCounter, 0, 0, 0, 200, 200, x - 100, y - 150, 0, 0);
  // 12. The action mark (a guardian shows its owner's).
  const Human* marks = &h;
  if (isNpc && h.Number == 38179 && h.MasterSlot >= 0 && h.MasterSlot < 2 * TBX_Fight::SlotCount)
    marks = &f.DrawTable[h.MasterSlot];
  // Hurt is both the switch and the picture row, so row 0 is not shown. Result 8 draws no mark.
  if (marks->Hurt != 0) {
    if (marks->ActionResult == 7)
      draw.Picture(screen.Pictures.Get("048"), "048", marks->Hurt, 0, 0, 0, 150, 150, x - 80, y - 130, 0, 0);
    else if (marks->ActionResult != 8)
      draw.Picture(screen.Pictures.Get("092"), "092", marks->Hurt, 0, 0, 0, 150, 150, x - 75, y - 110, 0, 0);
  }
  // 13. The second mark.
  if (marks->Down == 0 && marks->Healed != 0)
    draw.Picture(screen.Pictures.Get("110"), "110", marks->Healed, 0, 0, 0, 160, 160, x - 80, y - 120, 0, 0);
  // 14. The special-item counter over the own fighter.
  if (k == 0 && f.SpecialItemCount != 0) {
    draw.Picture(screen.Pictures.Get("003"), "003", f.SpecialItemCount, 0, 0, 0, 150, 150, x - 70, y - 70, 0, 0);
    // The count steps once per draw and stops at 8, so row 8 stays on show until the count is
    // cleared elsewhere.
    if (f.SpecialItemCount < 8) ++f.SpecialItemCount;
  }
}

// ---- the three drawing modes ----

namespace {

void DrawGiant(TBX& screen, TBX_Fight& f, int32_t k, int32_t y, int32_t x) {
  Human& h = f.DrawTable[k];
  Human* npc = NpcRecordOf(f, k);
  const int32_t s = h.ActionCode, a = h.AnimCounter;
  const int32_t t = FighterTint(f, 0, k);
  const bool dead = h.Down != 0;
  // The number 50002 covers several NPC records that together form one monster. The slot in Npcs
  // chooses the picture, so the order of those slots must not change.
  const int32_t part = k - f.PeopleHighWater;
  // Action codes up to 1 take the idle frame, 2 to 6 the acting one, and higher codes flip between
  // 0 and 1. For 50001 with counter 5, idle is (5 % 8) / 4 = 1 and acting is 2 % 5 + 2 = 4.
  auto pick = [&](int32_t idle, int32_t acting) { return s <= 1 ? idle : (s <= 6 ? acting : a % 2); };
  const char* name = nullptr;
  int32_t f0 = 0, w = 0, hgt = 0, px = 0, py = 0;
  switch (h.Number) {
    case 50001:
      f0 = pick((a % 8) / 4, (a / 2) % 5 + 2), name = "Dinosaur", w = 946, hgt = 656, px = x - 117, py = y - 900;
      break;
    case 50003:
      f0 = pick((a % 9) / 3, (a / 2) % 4 + 3), name = "Lizard", w = 895, hgt = 1570, px = x - 740, py = y - 750;
      break;
    case 50002:
      if (part == 0) f0 = pick((a % 8) / 4, (a / 2) % 3 + 1), name = "Taco", w = 384, hgt = 269, px = x - 100, py = y - 70;
      else if (part == 1)
        f0 = pick((a % 8) / 4, (a / 2) % 3 + 1), name = "Taco1", w = 426, hgt = 288, px = x - 415, py = y - 100;
      else if (part == 3 || part == 5 || part == 8)
        f0 = pick((a % 8) / 4, (a / 2) % 3 + 2), name = "Taco3", w = 625, hgt = 639, px = x - 293, py = y - 350;
      else f0 = pick((a % 8) / 4, (a / 2) % 4), name = "Taco2", w = 709, hgt = 505, px = x - 680, py = y - 100;
      break;
    default: return;
  }
  if (npc != nullptr) {
    // The comparison must come before the store below, or a change of frame would never be
    // noticed.
    if (f0 != npc->LastGiantFrame) f.NpcMoved = 1;
    npc->LastGiantFrame = Clamp8(f0);
  }
  // Only part 0 writes the anchor, so the other parts cannot replace it with their own points.
  if (h.Number == 50002 && part == 0) {
    f.GiantAnchorFrame = Clamp8(f0);
    f.GiantAnchorX = x;
    f.GiantAnchorY = y;
  }
  // Call order is layer order: smoke and fire are drawn before the body and lie under it, the wood
  // comes after and lies over it.
  if (h.Number == 50001) {
    DrawGiantSmoke(screen, f, f0, x + 319, y - 561, false);
    DrawGiantFire(screen, f0, x + 456, y - 384);
  } else if (h.Number == 50003) {
    DrawGiantSmoke(screen, f, f0, x + 169, y - 597, false);
  }
  TMyImage* body = screen.MonsterPictures.Get(name);
  if (dead) {
    BattleDraw().Picture(body, name, f0, 0, 0, 0, w, hgt, px, py, 20, h.FadeLevel);
    // The test for more than 5 keeps the unsigned byte from passing below zero and wrapping to a
    // high level.
    if (npc != nullptr && npc->FadeLevel > 5) npc->FadeLevel = static_cast<uint8_t>(npc->FadeLevel - 5);
  } else {
    BattleDraw().Picture(body, name, f0, 0, 0, 0, w, hgt, px, py, t, 0);
  }
  if (h.Number == 50001) DrawGiantWood(screen, f, f0, x + 150, y - 814);
  else if (h.Number == 50003) DrawGiantWood(screen, f, f0, x, y - 850);
}

int32_t NpcAction(int32_t code) {
  // Codes outside 0 to 6 get the same action as code 0.
  if (code == 0) return 2;
  if (code == 1) return 1;
  if (DrawIn(code, 2, 6)) return 3;
  return 2;
}

void DrawNpc(TBX& screen, TBX_Fight& f, int32_t k, int32_t direction, int32_t frame, int32_t y, int32_t x) {
  Human& h = f.DrawTable[k];
  Human* npc = NpcRecordOf(f, k);
  BattleDrawSink& draw = BattleDraw();
  // This NPC is not allowed to idle. The code is changed in the table and in the record, and
  // before the action is worked out, so action 1 applies to this very draw.
  if (h.Number == 40022 && h.ActionCode == 0) {
    h.ActionCode = 1;
    if (npc != nullptr) npc->ActionCode = 1;
  }
  int32_t action = NpcAction(h.ActionCode);
  // The idle action uses four frames only: frame 11 becomes 3.
  if (h.ActionCode == 0) frame %= 4;
  const int32_t sprite = NpcSpriteOf(h);
  // Leaving here also skips the extras, so an NPC without a sprite shows no glow either.
  if (sprite == 0) return;
  const int32_t n = h.Number;
  // Extras under the body.
  if (DrawIn(n, 60720, 60723)) {
    // The stage array is indexed from FirstStagedBoss, so the range test above also guards this
    // access. Stages other than 2, 3 and 4 add no glow.
    const int32_t state = f.BossStages[static_cast<size_t>(n - TBX_Fight::FirstStagedBoss)];
    const int32_t c = screen.SpecialPictureCounter;
    using P = Tgk_ManManager::SharedPic;
    if (state == 2) draw.RosterPicture(P::Tenth1, c, 136, 92, x - 70, y - 50);
    else if (state == 3) draw.RosterPicture(P::Tenth2, c, 178, 194, x - 90, y - 150);
    else if (state == 4) draw.RosterPicture(P::Tenth3, c, 206, 210, x - 100, y - 150);
  }
  if ((n == 60718 || n == 60719) && f.BattleNumber == 1713300) {
    // A highlight lasts 5000 ms from its tick. Value 1 lights 60718 and value 2 lights 60719; any
    // other value, or an old tick, resets both variables.
    if ((ControlBarHighlight != 1 && ControlBarHighlight != 2) || NowMs() - ControlBarHighlightTick > 5000) {
      ControlBarHighlight = 0;
      ControlBarHighlightTick = 0;
    } else if ((ControlBarHighlight == 1 && n == 60718) || (ControlBarHighlight == 2 && n == 60719)) {
      draw.RosterPicture(Tgk_ManManager::SharedPic::King, screen.SixCounter, 160, 180, x - 80, y - 150);
    }
  }
  if (DrawIn(n, 40035, 40037)) {
    draw.Sprite(false, x, y + 50, 0, 7, frame, direction, 1, 20452);
    draw.Sprite(false, x - 2, y + 52, 0, 7, frame, direction, 1, 20452);
    draw.Sprite(false, x + 2, y + 52, 0, 7, frame, direction, 1, 20452);
  }
  // The body.
  if (n == 42102) {
    // This case and the next return before the jump and FighterAction are looked at, so these NPCs
    // are not lifted and keep the plain action.
    draw.Sprite(true, x, y + 25, 0, FighterTint(f, 1, k), frame, direction, action, sprite);
    return;
  }
  if (DrawIn(n, 56471, 56472)) {
    draw.Sprite(false, x, y, 0, 10, frame, direction, action, sprite);
    return;
  }
  if ((DrawIn(n, 44009, 44013) || DrawIn(n, 44019, 44021)) && f.SleepMark == 1)
    draw.Text(7, x - 80, y - 250, "『ZZZzzz…』", 0x07E0);
  const int32_t tint = FighterTint(f, 0, k);
  action = FighterAction(f, action, k);
  // The shadow stays near the ground while the body rises: with JumpHeight 40 they are drawn at y
  // + 10 and y - 40.
  if (h.Jumping != 0) {
    draw.Sprite(false, x, y + 10, 1, tint, frame, direction, action, sprite);
    draw.Sprite(false, x, y - h.JumpHeight, 2, tint, frame, direction, action, sprite);
    return;
  }
  if (DrawIn(n, 40238, 44242) && f.SnakeShowOn == 1) return;
  if (DrawIn(n, 44003, 44007) || DrawIn(n, 44016, 44018) || DrawIn(n, 41391, 41399)) {
    int32_t px = x, py = y, id = sprite;
    if (f.BattleKind != 15) {
      // The slot comes from the own map number: map 9607 gives 7, which becomes 2, while map 9603
      // gives 3 and stays. Only a nonzero decoration changes the sprite and shifts the point;
      // otherwise the NPC's own sprite is drawn in place.
      int32_t slot = OwnMapNumber() % 9600;
      if (slot > 5) slot -= 5;
      const int32_t decoration = HeadquartersDecorationSprite(slot);
      if (decoration != 0) {
        SiegeSpriteOffset(n, px, py);
        id = decoration;
      }
    }
    draw.Sprite(false, px, py, 0, tint, frame, direction, action, id);
    return;
  }
  if (f.BattleKind == 19) {
    // With the flag at 1, the NPC is drawn only if People[0] has its flag 35 set, and then with
    // tint 10 and a caption. With 0 it is drawn normally, except for 63029 to 63032.
    const uint8_t invisible = h.StatusFlags[36];
    if (invisible == 1 && f.People[0].StatusFlags[35] == 1) {
      draw.Sprite(false, x, y, 0, 10, frame, direction, action, sprite);
      draw.Text(1, x - 20, y - 35, "隐身中", 31);
    } else if (invisible == 0 && !DrawIn(n, 63029, 63032)) {
      draw.Sprite(false, x, y, 0, tint, frame, direction, action, sprite);
    }
    return;
  }
  if (n == 60443) {
    // From a count of 1 on, another sprite takes the place of the body and the special picture is
    // laid over it.
    const int32_t c = screen.SpecialPictureShow;
    if (c < 1) {
      draw.Sprite(false, x, y, 0, tint, frame, direction, action, sprite);
    } else {
      draw.Sprite(false, x, y, 0, tint, frame, direction, action, 10694);
      draw.Picture(screen.SpecialPicture, "60443", 0, (c % 20) - 1, 0, 0, 250, 390, x - 130, y - 330, 0, 0);
    }
    return;
  }
  if (n == 38779 && f.BattleKind == 14 && f.BattleNumber == 1739900) {
    // Frame 0 is passed instead of the current one, so this NPC does not animate in that battle.
    draw.Sprite(false, x, y, 0, tint, 0, direction, action, sprite);
    return;
  }
  draw.Sprite(false, x, y, 0, tint, frame, direction, action, sprite);
}

// Step 3g: the two effects of the people record.
void DrawPeopleEffects(TBX& screen, TBX_Fight& f, int32_t k, int32_t x, int32_t y) {
  Human* p = PeopleRecordOf(f, k);
  if (p == nullptr) return;
  BattleDrawSink& draw = BattleDraw();
  // The counters are stepped in DrawFighterEntry. The byte is cleared only after the draw, so the
  // final picture still appears.
  if (p->EffectBytes[0] != 0) {
    draw.RosterPicture(Tgk_ManManager::SharedPic::KongFu3_238, p->EffectCounters[0], 350, 350, x - 150, y - 200);
    if (p->EffectCounters[0] > 29) p->EffectBytes[0] = 0;
  }
  if (p->EffectBytes[1] != 0) {
    draw.Picture(screen.Pictures.Get("217"), "217", p->EffectCounters[1], 0, 0, 0, 200, 200, x - 100, y - 150, 0, 0);
    draw.RosterPicture(Tgk_ManManager::SharedPic::KongFu3_218, p->EffectCounters[2], 200, 200, x - 100, y - 150);
    if (p->EffectCounters[1] >= 28 || p->EffectCounters[2] >= 21) p->EffectBytes[1] = 0;
  }
}

void RedrawCheck(TBX_Fight& f, int32_t k, const std::array<uint16_t, 3>& parts, bool storeZero) {
  Human* p = PeopleRecordOf(f, k);
  if (p == nullptr) return;
  // The part is compared as a signed 16-bit value, so 65535 matches a stored -1. With storeZero
  // the record keeps 0, and a nonzero part then raises MarksChanged on each draw.
  if (p->LastMountSprite != static_cast<int16_t>(parts[2])) f.MarksChanged = 1;
  p->LastMountSprite = storeZero ? 0 : static_cast<int16_t>(parts[2]);
}

void DrawPerson(TBX& screen, TBX_Fight& f, int32_t k, int32_t direction, int32_t frame, int32_t y, int32_t x) {
  Human& h = f.DrawTable[k];
  BattleDrawSink& draw = BattleDraw();
  const int32_t kind = f.BattleKind;
  bool known = false;
  std::array<uint16_t, 3> parts = FighterParts(h, known);
  const bool own = IsOwn(h);
  if (kind == 11 || kind == 13) {
    // The lookup may be unset, so it is tested before the call. A result of 0 leaves the figure as
    // it was. The effects are drawn here before the body and so lie under it, unlike in the other
    // battle kinds.
    if (h.RoleIndex != 0 && SideSpriteOf) {
      const int32_t id = SideSpriteOf(kind, h.RoleIndex);
      if (id != 0) h.Figure = static_cast<uint16_t>(id);
      DrawPeopleEffects(screen, f, k, x, y);
    }
    const int32_t action = NpcAction(h.ActionCode);
    // A person not found among the map's characters is not drawn, but the own fighter is drawn
    // regardless.
    if (!own && !known) return;
    RedrawCheck(f, k, parts, true);
    if (h.Figure == 0) return;
    if (h.Jumping != 0) {
      draw.Sprite(false, x, y + 10, 1, 0, frame, direction, action, h.Figure);
      draw.Sprite(false, x, y - h.JumpHeight, 2, 0, frame, direction, action, h.Figure);
      draw.Text(1, x - 30, y - h.JumpHeight - 60, JumpText(f, h), BlinkColour(f));
    } else {
      draw.Sprite(false, x, y, 0, 0, frame, direction, action, h.Figure);
    }
    return;
  }
  if (kind == 15) {
    const int32_t action = NpcAction(h.ActionCode);
    RedrawCheck(f, k, parts, true);
    if (h.Figure != 0) draw.Sprite(false, x, y, 0, 0, frame, direction, action, 42103);
    // The offset grows once per draw and the shot ends when it passes 120: starting from 0, steps
    // of 12 end it on the 11th draw (132), steps of 8 on the 16th (128). Clamp8 keeps the sum
    // within a byte. Only kind 2 moves by the offset; the others use it purely as a duration.
    if (own && f.SiegeShotOn != 0) {
      if (f.SiegeShotKind == 1) {
        f.SiegeShotOffset = Clamp8(f.SiegeShotOffset + 12);
        for (int32_t dx : {-22, -4, 14}) draw.Sprite(false, x + dx, y + 60, 0, 0, 0, direction, 1, 42007);
      } else if (f.SiegeShotKind == 2) {
        f.SiegeShotOffset = Clamp8(f.SiegeShotOffset + 8);
        draw.Sprite(false, x, y + f.SiegeShotOffset - 100, 0, 0, 0, direction, 1, 41163);
      } else if (f.SiegeShotKind == 3) {
        f.SiegeShotOffset = Clamp8(f.SiegeShotOffset + 12);
        draw.Sprite(false, x - 10, y + 50, 0, 0, 0, direction, 1, 42008);
        draw.Sprite(false, x + 10, y + 50, 0, 0, 0, direction, 1, 42008);
      }
      if (f.SiegeShotOffset > 120) f.SiegeShotOn = 0;
    }
    return;
  }
  // Other kinds: the figure.
  int32_t action = 7;
  const int32_t c = h.ActionCode;
  if (c == 0) action = 7;
  else if (c == 1) action = 1;
  else if (c == 2) action = 5;
  else if (DrawIn(c, 4, 6)) action = 4;
  else if (c == 3 || c == 17 || c == 19 || c == 20 || DrawIn(c, 171, 176)) {
    // A stage outside 1 to 3 keeps action 7. Stage 2 replaces the frame by the counter's own cycle
    // of twelve, so counter 30 shows frame 6.
    if (h.ActionStage == 1) action = 2;
    else if (h.ActionStage == 2) {
      action = 4;
      frame = h.AnimCounter % 12;
    } else if (h.ActionStage == 3) action = 3;
  }
  RedrawCheck(f, k, parts, false);
  const int32_t figure = DisplayFigure(f, h);
  // The table's figure decides whether anything is drawn, even if DisplayFigure chose another one.
  // RedrawCheck has already run, so a mount change is noted in any case.
  if (h.Figure == 0) return;
  Human* record = PersonById(f, h.CharId);
  // a. The cooperation light.
  if (h.Arrived == 1 && h.CoopStart == 1) {
    // There is one light at a time. If one is already running, this request starts none, and its
    // flag in the record is cleared all the same.
    if (CooperationLight == nullptr) {
      StartCooperationLight(1);
      if (CooperationLight != nullptr) {
        CooperationLight->X = x - 40;
        CooperationLight->Y = y - 100;
      }
    }
    if (record != nullptr) record->CoopStart = 0;
  }
  // b. The aura of the listed items.
  h.AuraOn = HasListedItem(parts[0], parts[1], parts[2]) ? 1 : 0;
  const int32_t tint = FighterTint(f, 0, k);
  action = FighterAction(f, action, k);
  // c. Whether the body is seen.
  bool seen = own || (h.Hidden == 0 && h.Cloaked == 0) || f.People[0].SeeHidden == 1;
  if (h.Jumping == 0) {
    // A blink shows a hidden fighter briefly. Starting from 1, successive draws give 2, 3 and 4,
    // when the body is seen, then 5 and 0. The step is kept in the record and copied to the table
    // for the test below.
    if (record != nullptr && record->BlinkStep != 0) {
      if (++record->BlinkStep > 5) record->BlinkStep = 0;
      h.BlinkStep = record->BlinkStep;
    }
    if (DrawIn(h.BlinkStep, 2, 4)) seen = true;
  }
  const int32_t map = OwnMapNumber();
  auto aura = [&](int32_t ay) {
    // The caller passes the height, so the aura can follow a jump. It is left out on maps 17001 to
    // 17090.
    if (h.AuraOn == 0 || DrawIn(map, 17001, 17090)) return;
    draw.RosterPicture(Tgk_ManManager::SharedPic::KongFu076, screen.AuraCounter, 150, 150, x - 75, ay - 120);
    draw.Picture(screen.Pictures.Get("217"), "217", screen.RingCounter, 0, 0, 0, 200, 200, x - 100, ay - 150, 0, 0);
  };
  // The mount's code is 16 bits: 1..65534 an NPC number, 65535 (-1) a
  // second figure.
  const bool spriteMount = h.MountSprite != 0 && h.MountSprite != -1 && h.MountShown != 0 && h.MountLife > 0;
  const bool figureMount = h.MountSprite == -1 && h.MountIsFigure != 0;
  // A shadow draw passes the parts with the middle one cleared.
  std::array<uint16_t, 3> shadowParts = parts;
  shadowParts[1] = 0;
  auto mount = [&](bool jumping) {
    if (spriteMount) {
      // The cast restores numbers above 32767: 40000 is held as -25536, and without the cast
      // SpriteOfNumber would return 0 for it.
      const int32_t id = SpriteOfNumber(static_cast<uint16_t>(h.MountSprite));
      const int32_t a = action == 1 ? 1 : 2;
      if (jumping) {
        draw.Sprite(false, x + 10, y + 35, 1, 8, frame, direction, a, id);
        draw.Sprite(false, x + 10, y - h.JumpHeight + 25, 2, 8, frame, direction, a, id);
      } else {
        draw.Sprite(false, x + 10, y + 25, 0, 8, frame, direction, 1, id);
      }
    } else if (figureMount) {
      const int32_t a = action == 1 ? 1 : 7;
      if (jumping) {
        draw.Figure(x + 10, y + 35, 1, 8, shadowParts, frame, direction, a, figure);
        draw.Figure(x + 10, y - h.JumpHeight + 25, 2, 8, parts, frame, direction, a, figure);
      } else {
        draw.Figure(x + 10, y + 25, 0, 8, parts, frame, direction, a, figure);
      }
    }
  };
  // An unseen fighter gets no caption, aura or effects, but its mount is still drawn, and at
  // ground height even during a jump.
  if (!seen) {
    // An empty figure: no part at all (-2 is "no part" for the first one).
    if (h.Hidden == 2)
      draw.Figure(x, y, 0, tint, {static_cast<uint16_t>(-2), 0, 0}, frame, direction, action, figure);
    mount(false);
  } else if (h.Jumping != 0) {
    draw.Figure(x, y + 10, 1, tint, shadowParts, frame, direction, action, figure);
    draw.Figure(x, y - h.JumpHeight, 2, tint, parts, frame, direction, action, figure);
    // In this branch and the next one, the own mount is drawn before the aura and effects and lies
    // under them, while the mounts of others come last and lie on top.
    if (own) mount(true);
    draw.Text(1, x - 30, y - h.JumpHeight - 60, JumpText(f, h), BlinkColour(f));
    aura(y - h.JumpHeight);
    DrawPeopleEffects(screen, f, k, x, y);
    if (!own) mount(true);
  } else {
    // Roles 1 and 2 replace the figure by sprites 42015 and 42016.
    if (f.BattleKind == 5 && DrawIn(h.SiegeRole, 1, 2)) {
      draw.Sprite(false, x, y, 0, tint, frame, direction, action, 42014 + h.SiegeRole);
    } else if (f.BattleKind == 19) {
      DrawHeroFighter(screen, f, x, y, frame, direction, action, k);
    } else {
      draw.Figure(x, y, 0, tint, parts, frame, direction, action, figure);
      // The camp and the grid position are written only beside a normal figure, not in the two
      // special cases above.
      if (GameSettings != nullptr && GameSettings->GmDisplay != 0) {
        draw.Text(1, x - 30, y - 160, "阵营:" + std::to_string(h.Camp), 0xFFFF);
        draw.Text(1, x - 30, y - 180, std::to_string(h.Column) + "," + std::to_string(h.Row), 0xFFFF);
      }
    }
    if (own) mount(false);
    aura(y);
    DrawPeopleEffects(screen, f, k, x, y);
    if (!own) mount(false);
  }
}

}  // namespace

// Takes the battle kind and the role index and returns a sprite id, or 0 for none. While it is
// empty, battle kinds 11 and 13 keep the figure already in the table and draw no people effects.
std::function<int32_t(int32_t, int32_t)> SideSpriteOf;

void DrawFighter(TBX& screen, TBX_Fight& f, int32_t mode, int32_t k, int32_t direction, int32_t frame, int32_t y,
                 int32_t x) {
  // Note that y comes before x in the parameters here and in the three mode functions, while the
  // sink takes x first. A mode other than 0, 1 or 2 draws nothing.
  if (k < 0 || k >= 2 * TBX_Fight::SlotCount) return;
  if (mode == 2) DrawGiant(screen, f, k, y, x);
  else if (mode == 1) DrawNpc(screen, f, k, direction, frame, y, x);
  else if (mode == 0) {
    DrawPerson(screen, f, k, direction, frame, y, x);
    // 4. The status icons of the roster character.
    const Human& h = f.DrawTable[k];
    // The icon is drawn after the body and follows a jump. A fighter with Hidden 1 shows it only
    // if it is the own one or NotDrawn is set; Hidden 2 does not suppress it.
    if (h.Down == 0 && (IsOwn(h) || h.NotDrawn != 0 || h.Hidden != 1) && MapCharacters != nullptr)
      if (Tgk_Man* man = h.Number == BattleOwnCharId() ? &MapCharacters->OwnCharacter() : MapCharacters->GetById(h.Number))
        BattleDraw().StatusIcon(*man, x, h.Jumping != 0 ? y - h.JumpHeight : y);
  }
}
