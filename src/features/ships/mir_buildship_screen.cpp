// The shipyard scene (kind 5): its pictures, its drawing into the frame
// picture, the builders' animation and the captain's presses and drags.
#include <cstdio>

#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_doshipitem.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "ui/gk_menuhandler.h"

namespace {

// Only the low byte is kept, so 258 would travel as 2. The length is given as 1, so a zero value
// still yields one byte and keeps its place in the message.
std::string ScreenByte(int32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

void ScreenSend(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

// Third frame of a three-frame part strip; a part of 100 or more is one
// picture.
Rect ScreenPartFrame(const Tgk_Mem8bit& pic, int32_t partId) {
  if (partId >= 100) return Rect{0, 0, pic.Width, pic.Height};
  // Frames of the strip are 52 pixels wide, so the third one spans 2 * 52 = 104 to 156.
  return Rect{104, 0, 156, 52};
}

}  // namespace

// The holder is replaced only after the new picture has loaded completely. A missing archive, an
// unknown entry or an exception returns false and leaves the earlier picture there, so a filled
// holder does not prove that a part is present. DrawInto therefore decides from the slot and stock
// records whether to draw it.
bool TMir_BuildShip::LoadPicture(std::unique_ptr<Tgk_Mem8bit>& holder, const std::string& entry) {
  if (!Archive) return false;
  try {
    const int32_t index = Archive->IndexOf(entry);
    if (index < 0) return false;
    auto pic = std::make_unique<Tgk_Mem8bit>();
    // A picture is read from its entry's cursor, which the last read of the
    // same entry (a part shown on a tab, then in a slot) left behind it.
    Archive->Seek(index, 0);
    pic->LoadFromMrg(*Archive, index);
    pic->SetTransparent(1);
    pic->SetColorKey(0);
    holder = std::move(pic);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// An empty slot that the hull cannot use loads nothing, so its holder may keep an older picture.
// DrawInto skips the picture of any slot with PartId 0, which keeps that leftover off the screen.
void TMir_BuildShip::LoadSlotPicture(std::unique_ptr<Tgk_Mem8bit>& holder, int32_t slot) {
  if (slot < 1 || slot > SlotCount) return;
  const ShipPartEntry& s = Slots[static_cast<size_t>(slot)];
  if (s.PartId != 0)
    LoadPicture(holder, s.PictureName);
  else if (s.Usable != 0)
    LoadPicture(holder, "Empty");
}

// The holders and SelectedTab go by tab position, not by category, so a change of FirstTab has to
// be followed by this call. A selected position whose category shows no part loses the selection.
void TMir_BuildShip::ShowTabs(int32_t first) {
  for (int32_t j = 1; j <= 7; ++j) {
    const int32_t c = first + j - 1;
    // With first at 6, tab 7 shows category 12, the last one; a larger first would leave the
    // rightmost tabs without a category.
    if (c < 1 || c > Categories) continue;
    const int32_t e = SelectedEntry[static_cast<size_t>(c)];
    const ShipPartEntry* part = e >= 1 && e <= CategoryEntries ? &Stock[static_cast<size_t>(c)][static_cast<size_t>(e)] : nullptr;
    if (part != nullptr && part->PartId != 0)
      LoadPicture(TabPictures[static_cast<size_t>(j)], part->PictureName);
    else if (j == SelectedTab)
      SelectedTab = 0;
  }
}

void TMir_BuildShip::ShowRow2(int32_t first) {
  for (int32_t j = 1; j <= 5; ++j) {
    // Holder 1 takes slot first. At first = 23 the five places end at slot 27, just before the
    // slots of the third row.
    const int32_t s = first + j - 1;
    if (s > SlotCount) break;
    const ShipPartEntry& e = Slots[static_cast<size_t>(s)];
    LoadPicture(Row2Pictures[static_cast<size_t>(j)], e.PartId != 0 ? e.PictureName : "Empty");
  }
}

void TMir_BuildShip::ShowRow3(int32_t first) {
  for (int32_t j = 1; j <= 4; ++j) {
    // The same mapping for four places: first = 39 ends at slot 42, the last slot.
    const int32_t s = first + j - 1;
    if (s > SlotCount) break;
    const ShipPartEntry& e = Slots[static_cast<size_t>(s)];
    LoadPicture(Row3Pictures[static_cast<size_t>(j)], e.PartId != 0 ? e.PictureName : "Empty");
  }
}

void TMir_BuildShip::LoadMakingPicture(int32_t partId) {
  char name[16];
  // The precision pads with zeros, so part 7 loads entry "m007".
  std::snprintf(name, sizeof name, "m%.3d", partId);
  LoadPicture(MakingPicture, name);
}

// Refreshes the picture of a changed slot and scrolls its row when the slot is out of view. Slots
// 1 to 12 have fixed places; the other two rows show a window starting at FirstRow2 or FirstRow3.
void TMir_BuildShip::ShowPlacedSlot(int32_t slot) {
  if (slot >= 1 && slot <= 12) {
    LoadSlotPicture(SlotPictures[static_cast<size_t>(slot)], slot);
  } else if (slot >= 13 && slot <= 27) {
    if (slot >= FirstRow2 && slot < FirstRow2 + 5) {
      LoadSlotPicture(Row2Pictures[static_cast<size_t>(slot - FirstRow2 + 1)], slot);
    } else {
      // The slot becomes the first of the row, but no later than 23 so that five slots remain to
      // show. Slot 25 gives a row of 23 to 27 with the slot in its third place.
      FirstRow2 = static_cast<uint8_t>(std::min(slot, 23));
      ShowRow2(FirstRow2);
    }
  } else if (slot >= 28 && slot <= SlotCount) {
    if (slot >= FirstRow3 && slot < FirstRow3 + 4) {
      LoadSlotPicture(Row3Pictures[static_cast<size_t>(slot - FirstRow3 + 1)], slot);
    } else {
      // Capped in the same way for four places: slot 41 gives 39 to 42.
      FirstRow3 = static_cast<uint8_t>(std::min(slot, 39));
      ShowRow3(FirstRow3);
    }
  }
}

// ---- drawing and animation ------------------------------------------------------------

void TMir_BuildShip::Draw() {
  if (FramePic != nullptr && FramePic->Pixels != nullptr) DrawInto(*FramePic);
}

// Draws from back to front, so the order of the blocks matters: the background covers the whole
// picture first, and the making panel comes last to lie over slots and tabs.
void TMir_BuildShip::DrawInto(Tgk_PlainPic& target) {
  if (Shown == 0) return;
  if (Background) target.Draw(0, 0, *Background, 0);
  if (NamePlate) target.Draw(32, 12, *NamePlate, 1);
  for (int32_t h = 1; h <= 4; ++h) {
    const auto i = static_cast<size_t>(h);
    const int32_t p = Progress[i];
    if (Builders[i].PartId == 0 || p == 0) continue;
    const Rect& at = BuilderRects[i - 1];
    // Progress 1 to 3 selects the frame: at 2 the source runs from x 52 to 104. Progress 0 was
    // skipped above, as it would give a negative left edge.
    if (BuilderParts[i]) target.DrawRect(at.left + 5, at.top + 5, *BuilderParts[i], Rect{(p - 1) * 52, 0, p * 52, 52}, 0);
    const int32_t f = FigureFrame[i];
    // The figure's frames are stacked downwards, 50 pixels each, so frame 3 is cut from y 150 to
    // 200.
    if (BuilderFigures[i]) target.DrawRect(at.left + 13, at.top + 17, *BuilderFigures[i], Rect{0, 50 * f, 50, 50 * f + 50}, 1);
  }
  // The place fixes the position on the screen while the slot supplies the contents; the two
  // differ once a row is scrolled. With FirstRow2 at 15, place 13 shows slot 15.
  auto drawSlot = [&](int32_t place, int32_t slot, const std::unique_ptr<Tgk_Mem8bit>& pic, bool wholeBig) {
    if (slot < 1 || slot > SlotCount) return;
    const ShipPartEntry& s = Slots[static_cast<size_t>(slot)];
    const Rect& at = SlotRects[static_cast<size_t>(place - 1)];
    if (s.Usable != 0 && EmptyFrame) target.Draw(at.left, at.top, *EmptyFrame, 0);
    if (s.PartId == 0 || !pic) return;
    if (s.PartId >= 100 && !wholeBig) return;
    target.DrawRect(at.left + 5, at.top + 5, *pic, ScreenPartFrame(*pic, s.PartId), 0);
  };
  for (int32_t p = 1; p <= 12; ++p) drawSlot(p, p, SlotPictures[static_cast<size_t>(p)], true);
  for (int32_t i = 1; i <= 5; ++i) drawSlot(12 + i, FirstRow2 + i - 1, Row2Pictures[static_cast<size_t>(i)], true);
  for (int32_t i = 1; i <= 4; ++i) drawSlot(17 + i, FirstRow3 + i - 1, Row3Pictures[static_cast<size_t>(i)], true);
  for (int32_t i = 1; i <= 7; ++i) {
    const int32_t c = FirstTab + i - 1;
    // Tabs repeat the tests of ShowTabs, because a holder can still carry the picture of a part
    // that has since left the stock.
    if (c < 1 || c > Categories) continue;
    const int32_t e = SelectedEntry[static_cast<size_t>(c)];
    if (e < 1 || e > CategoryEntries) continue;
    const ShipPartEntry& part = Stock[static_cast<size_t>(c)][static_cast<size_t>(e)];
    const auto& pic = TabPictures[static_cast<size_t>(i)];
    if (part.PartId == 0 || !pic) continue;
    const Rect& at = TabRects[static_cast<size_t>(i - 1)];
    target.DrawRect(at.left + 5, at.top + 5, *pic, ScreenPartFrame(*pic, part.PartId), 0);
  }
  if (Making != 0) {
    if (MakingPanel) target.Draw(200, 25, *MakingPanel, 1);
    if (MakingPicture) target.Draw(385, 90, *MakingPicture, 0);
  }
}

void TMir_BuildShip::Tick() {
  // Neither the progress nor the placement timeout advances while the scene is hidden.
  if (Shown == 0) return;
  // A placement the server never answers does not hold the drag forever.
  if (PlacementTick != 0 && FrameNow - PlacementTick > PlacementWaitMs) EndDrag();
  for (int32_t h = 1; h <= 4; ++h) {
    const auto i = static_cast<size_t>(h);
    const ShipPartEntry& b = Builders[i];
    if (b.PartId == 0) continue;
    // Each stage needs more than 10000 on the frame clock, and progress stops at 3. The clock is
    // restarted even then, while the figure below keeps moving on its own clock.
    if (FrameNow - ProgressClock[i] > 10000) {
      if (Progress[i] < 3) {
        ++Progress[i];
        // Integer division singles out ids 10 to 19 and 60 to 69, which keep their figure picture
        // at every stage. Other ids change it on reaching stage 2 and stage 3.
        if (b.PartId / 10 != 1 && b.PartId / 10 != 6) {
          if (Progress[i] == 2) LoadPicture(BuilderFigures[i], "P001");
          if (Progress[i] == 3) LoadPicture(BuilderFigures[i], "P002");
        }
      }
      ProgressClock[i] = FrameNow;
    }
    if (FrameNow - FigureClock[i] > 60) {
      // Frames run from 0 to 7 and then start again, one step whenever more than 60 has passed.
      FigureFrame[i] = static_cast<uint8_t>(FigureFrame[i] >= 7 ? 0 : FigureFrame[i] + 1);
      FigureClock[i] = FrameNow;
    }
  }
}

// ---- the mouse ------------------------------------------------------------------------

void TMir_BuildShip::MouseDown(uint8_t, uint8_t, int32_t x, int32_t y) {
  if (Making != 0 || PartMakingWindow != nullptr) return;
  const int32_t h = HitTest(BuilderRects.data(), 4, x, y);
  // Only an empty builder place opens the part making. A press on an occupied one goes on to the
  // tab and slot tests.
  if (h >= 1 && Builders[static_cast<size_t>(h)].PartId == 0) {
    if (!OwnIsCaptain())
      ShowShipNotice("你不是船长，无法使用");
    else
      OpenPartMaking();
    return;
  }
  PressPartOrSlot(x, y);
}

// Starts a drag from a tab or a slot. The bar's own MouseDown also calls this directly, so the
// test for an open making window has to be repeated here.
void TMir_BuildShip::PressPartOrSlot(int32_t x, int32_t y) {
  if (Making != 0 || PartMakingWindow != nullptr) return;
  const int32_t c = HitTest(TabRects.data(), 7, x, y);
  if (c >= 1) {
    const int32_t category = FirstTab + c - 1;
    const int32_t e = category <= Categories ? SelectedEntry[static_cast<size_t>(category)] : 0;
    if (category <= Categories && e >= 1 && e <= CategoryEntries &&
        Stock[static_cast<size_t>(category)][static_cast<size_t>(e)].PartId != 0) {
      if (!OwnIsCaptain()) {
        ShowShipNotice("你不是船长，无法使用");
        return;
      }
      // Drag stores the tab position, not the category: with FirstTab at 4, tab 3 stands for
      // category 6. The bar's scroll handlers refuse to move anything while Drag is set, since the
      // same number would then mean another part.
      Drag = c;
      if (c != SelectedTab && ShipyardBar != nullptr) {
        ShipyardBar->ShowUpDownArrows();
        ShipyardBar->ShownEntry = static_cast<uint8_t>(e);
      }
      SelectedTab = static_cast<uint8_t>(c);
      return;
    }
  }
  const int32_t p = HitTest(SlotRects.data(), 21, x, y);
  // Places 7, 8 and 13 cannot start a drag. For place 13 this holds even when the row is scrolled
  // and another slot is shown there.
  if (p < 1 || p == 7 || p == 8 || p == 13) return;
  if (!OwnIsCaptain()) {
    ShowShipNotice("你不是船长，无法使用");
    return;
  }
  const int32_t slot = SlotAtPlace(p);
  if (slot >= 1 && slot <= SlotCount && Slots[static_cast<size_t>(slot)].PartId != 0) Drag = p + 100;
}

// Ends a drag according to where it is dropped. Stock to slot asks for a placement, slot to tab
// takes the part off, and the discard spot asks for its removal. Other combinations, such as slot
// to slot or a plain click on a tab, just end the drag without a request.
void TMir_BuildShip::MouseUp(uint8_t, uint8_t, int32_t x, int32_t y) {
  if (Making != 0 || PartMakingWindow != nullptr || Drag == 0 || !OwnIsCaptain()) return;
  // A placement already asked for waits for the server's answer.
  if (PlacementTick != 0) return;
  const int32_t tab = HitTest(TabRects.data(), 7, x, y);
  if (tab >= 1 && Drag > 100) {
    // A drag of 114 means place 14, which SlotAtPlace turns into the slot now shown there.
    const int32_t slot = SlotAtPlace(Drag - 100);
    HoldPart(slot);
    ScreenSend(20, ScreenByte(ShipNumber) + ScreenByte(slot));
    return EndDrag();
  }
  const int32_t p = HitTest(SlotRects.data(), 21, x, y);
  if (p >= 1 && p != 7 && p != 8 && Drag >= 1 && Drag <= 7) {
    // Place 13 refuses a drop only while it shows slot 13, the cabin; after scrolling it takes
    // parts for the slot shown.
    if (p == 13 && FirstRow2 == 13) return EndDrag();
    const int32_t slot = SlotAtPlace(p);
    if (slot >= 1 && slot <= SlotCount && Slots[static_cast<size_t>(slot)].Usable != 0) {
      // This exit leaves Drag set, unlike the others. Once PlacementTick is running, further
      // releases are ignored and Tick ends the drag if no answer comes in time.
      PlacePart(FirstTab + Drag - 1, slot);
      return;
    }
    return EndDrag();
  }
  if (DiscardSpot.Contains(x, y)) {
    if (Drag >= 1 && Drag <= 7) {
      const int32_t c = FirstTab + Drag - 1;
      const int32_t e = c <= Categories ? SelectedEntry[static_cast<size_t>(c)] : 0;
      if (c <= Categories && e >= 1 && e <= CategoryEntries) {
        const ShipPartEntry& part = Stock[static_cast<size_t>(c)][static_cast<size_t>(e)];
        // Slot 0 marks a part from the stock; id and durability then tell which one. The mirror is
        // not changed here.
        ScreenSend(5, ScreenByte(ShipNumber) + ScreenByte(0) + ScreenByte(part.PartId) + ScreenByte(part.Durability));
      }
    } else if (Drag > 100) {
      const int32_t slot = SlotAtPlace(Drag - 100);
      const ShipPartEntry& s = Slots[static_cast<size_t>(slot)];
      ScreenSend(5, ScreenByte(ShipNumber) + ScreenByte(slot) + ScreenByte(s.PartId) + ScreenByte(s.Durability));
    }
  }
  EndDrag();
}

void TMir_BuildShip::OpenPartMaking() {
  if (StockRoom == 0) {
    ShowShipNotice("仓库已满，无法建造");
    return;
  }
  if (PartMakingWindow != nullptr) return;
  // Making stops presses in the scene and makes DrawInto show the making panel, so it is set
  // together with the window.
  Making = 1;
  PartMakingWindow = new TMir_DoShipItem();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PartMakingWindow);
  PartMakingWindow->Open();
}
