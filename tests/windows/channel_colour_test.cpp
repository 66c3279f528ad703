// The chat colour window and its chooser, and the stops of the
// channel-switch command.
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "ui/gk_editor.h"
#include "ui/widget_pics.h"
#include "windows/mir_notepop.h"

namespace {

// Drives the chat colour list, its colour chooser and the channel-switch window through simulated
// presses, typed field text and direct calls, then compares the form state with the saved
// settings. The fixture installs a computed chart picture, so a colour read from it tells which
// pixel was pressed. OpenChooser walks the path from the log to the list to the chooser, and a
// test works on the returned form until Accept or Close ends it. Windows still open at the end are
// detached from the handler before the base fixture destroys it.
class ChannelColourTest : public ChatWorld {
 protected:
  ChannelColourTest() {
    savedPics = WidgetPics;
    // The chart: every pixel of row y and column x is x + 64 y (so a press
    // shows where it was read).
    std::vector<uint16_t> pixels(577 * 412);
    // The largest value is 576 + 64 * 411 = 26880, so no pixel wraps in 16 bits.
    for (int32_t y = 0; y < 412; ++y)
      for (int32_t x = 0; x < 577; ++x) pixels[static_cast<size_t>(y * 577 + x)] = static_cast<uint16_t>(x + 64 * y);
    pics.Add("clr001", 577, 412, pixels);
    WidgetPics = &pics;
  }
  ~ChannelColourTest() override {
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(ColourChooser), static_cast<Tgk_Form*>(ChannelHotKeyWindow)}) {
      if (f == nullptr) continue;
      // The handler must drop its pointers to the form before the delete. It is a member of the
      // base class, so it is still alive while this destructor body runs.
      handler.Forget(f);
      handler.RemoveForm(f);
      delete f;
    }
    ColourChooser = nullptr;
    ChannelHotKeyWindow = nullptr;
    // The global points into this fixture until here, and the pics member dies right after the
    // body.
    WidgetPics = savedPics;
  }
  TMir_SelectColor* OpenChooser(int entry) {
    log->OpenColourWindow();
    TMir_SetNoteColor* list = log->ColourWindow;
    // The rows are 20 pixels high and the press lands at 75 below the window top for entry 0, so
    // entry 2 is pressed at 115.
    list->MouseDown(0, list->Left + 120, list->Top + 75 + 20 * entry);
    return ColourChooser;
  }
  MemoryPicSource pics;
  WidgetPicSource* savedPics = nullptr;
};

TEST_F(ChannelColourTest, TypedNumbersAtTheirLimitEmptyTheFieldOthersComposeTheColour) {
  settings.ChatColours[2] = 0;
  TMir_SelectColor* c = OpenChooser(2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Entry, 2);
  EXPECT_EQ(handler.ModalForm, c);
  c->Fields[0]->SetText("40");
  c->CheckFields();
  EXPECT_EQ(c->Fields[0]->Text, "") << "red 40 is past 31";
  c->Fields[1]->SetText("63");
  c->CheckFields();
  EXPECT_EQ(c->Fields[1]->Text, "63");
  EXPECT_EQ(c->Green, 63);
  // Green sits above the five blue bits, so 63 gives 63 * 32 = 2016; the emptied red adds nothing.
  EXPECT_EQ(c->Colour, 63 * 32);
  // An emptied blue keeps the colour until another field changes.
  c->Fields[0]->SetText("3");
  c->Fields[2]->SetText("7");
  c->CheckFields();
  EXPECT_EQ(c->Colour, 3 * 2048 + 63 * 32 + 7);
  c->Fields[2]->SetText("");
  c->CheckFields();
  EXPECT_EQ(c->Colour, 3 * 2048 + 63 * 32 + 7);
  c->Fields[0]->SetText("4");
  c->CheckFields();
  EXPECT_EQ(c->Colour, 4 * 2048 + 63 * 32) << "the empty blue counts 0";
  // Text that is no number never fails.
  c->Fields[1]->SetText("x");
  c->CheckFields();
  EXPECT_EQ(c->Colour, 4 * 2048);
  c->Accept();
  EXPECT_EQ(ColourChooser, nullptr);
  EXPECT_EQ(settings.ChatColours[2], 4 * 2048);
  EXPECT_EQ(handler.ModalForm, log->ColourWindow) << "the channel list is modal again";
}

TEST_F(ChannelColourTest, ChartAndSwatchesReadThePictureOtherPressesRefreshTheFields) {
  settings.ChatColours[0] = 0x07FE;
  TMir_SelectColor* c = OpenChooser(0);
  ASSERT_NE(c, nullptr);
  struct Case {
    int32_t x, y;
    uint16_t colour;
  };
  // The order matters: the last two points lie outside the readable areas and must leave the 5115
  // read at (315, 75) in place. The fields split a colour as 5, 6 and 5 bits: the first point
  // reads 6500, which shows as red 3, green 11, blue 4.
  for (const Case& k : {Case{100, 100, 100 + 64 * 100}, Case{315, 75, 315 + 64 * 75},
                        Case{300, 300, 315 + 64 * 75}, Case{344, 75, 315 + 64 * 75}}) {
    c->MouseDown(0, c->Left + k.x, c->Top + k.y);
    EXPECT_EQ(c->Colour, k.colour) << k.x << "," << k.y;
    EXPECT_EQ(c->Fields[0]->Text, std::to_string(k.colour >> 11));
    EXPECT_EQ(c->Fields[1]->Text, std::to_string((k.colour >> 5) & 63));
    EXPECT_EQ(c->Fields[2]->Text, std::to_string(k.colour & 31));
  }
  c->Close();
  EXPECT_EQ(settings.ChatColours[0], 0x07FE) << "cancel keeps the colour";
}

TEST_F(ChannelColourTest, ResetWritesTheResetTableAndALoadedZeroNinthBecomesF816) {
  settings.SetDefaults();
  // Entries 6 and 7 are checked first because the defaults differ there from the reset table,
  // which puts 0xFFE0 and 0xF816 in them.
  EXPECT_EQ(settings.ChatColours[6], 0xF800);
  EXPECT_EQ(settings.ChatColours[7], 0xFFE0);
  log->OpenColourWindow();
  TMir_SetNoteColor* list = log->ColourWindow;
  list->MouseDown(0, list->Left + 250, list->Top + 60);
  const uint16_t expected[8] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xFFE0, 0xF816};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(settings.ChatColours[static_cast<size_t>(i)], expected[i]) << i;
  // The settings file: a stored 0 in entry 8 reads as 0xF816.
  auto block = settings.BuildOptionBlock();
  // The block holds two bytes for a colour from offset 424, so entry 8 is at 440 and 441.
  block[424 + 16] = block[425 + 16] = 0;
  settings.ApplyOptionBlock(block.data(), false);
  EXPECT_EQ(settings.ChatColours[8], 0xF816);
  list->Close();
  EXPECT_EQ(log->ColourWindow, nullptr);
}

TEST_F(ChannelColourTest, HotKeyPressAreasStartFivePixelsAboveTheText) {
  settings.ChannelSwitchFlags.fill(1);
  OpenChannelHotKey();
  TMir_ChannelHotKey* w = ChannelHotKeyWindow;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(handler.ModalForm, w);
  struct Case {
    int32_t x, y;
    int item;
  };
  // Item 3 is drawn at (130, 70).
  for (const Case& k : {Case{130, 67, 3}, Case{130, 82, -1}, Case{130, 65, 3}, Case{129, 67, -1}, Case{20, 45, 0},
                        Case{225, 118, 7}}) {
    EXPECT_EQ(TMir_ChannelHotKey::ItemAt(k.x, k.y), k.item) << k.x << "," << k.y;
  }
  w->MouseDown(0, w->Left + 130, w->Top + 67);
  EXPECT_EQ(w->Flags[3], 0);
  w->MouseDown(0, w->Left + 130, w->Top + 82);
  EXPECT_EQ(w->Flags[4], 1) << "12 px below the text top is no press on item 3 nor 5";
  EXPECT_EQ(TMir_ChannelHotKey::ItemLabel(3, false), "门派交谈 关");
  // Cancel keeps the flags; a new window shows the saved ones.
  EXPECT_EQ(settings.ChannelSwitchFlags[3], 1);
  OpenChannelHotKey();
  w = ChannelHotKeyWindow;
  EXPECT_EQ(w->Flags[3], 1);
  w->MouseDown(0, w->Left + 130, w->Top + 67);
  // Until this call a press changes the window's own flags, not the settings.
  w->SaveFlags();
  EXPECT_EQ(settings.ChannelSwitchFlags[3], 0);
}

}  // namespace
