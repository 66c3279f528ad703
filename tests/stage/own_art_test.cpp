// Own martial arts: the creation rules, the server's answers (182), the
// light choice, the preview's light steps and its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "features/arts/dov_editlight.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/mir_buildlight.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "res/byte_helpers.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_okcancelform.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/mir_mainwugon.h"
#include "windows/vrn_kfmanager.h"
#include "windows/world_click_callbacks.h"
#include "world/map/tev_eventpack.h"
#include "world_message_fixture.h"
#include "../chars/recording_blitter.h"
#include "support/glyph_fixture.h"
#include "support/temp_dir.h"
#include "mrg_writer.h"
#include "picture_archives.h"

namespace {

// Supplies the globals that the own-art windows work with and takes them away again. The tests
// send answers as message 182 with a sub-code in front, or call window methods, then compare the
// requests of type 0x96. Windows and preview are reached through globals such as
// CreateWugonWindow, LightChoiceData and LightPreviewData, which are null while nothing is open
// and must be read again after a step that closes or replaces a window.
class OwnArtTest : public WorldMessageTest {
 protected:
  OwnArtTest() {
    CommandBar = &commands;
    SharedConfirmBox = &confirm;
    SharedCountdownConfirmBox = &countdown;
    // An existing art manager is left alone. Only when there is none does the fixture own one, and
    // the destructor clears the pointer only in that case.
    if (KFData == nullptr) {
      arts = std::make_unique<VRN_KFManager>();
      KFData = arts.get();
    }
    // The tests rely on 77 as the own id: a preview or pair message with 77 in it concerns the own
    // character.
    OwnRole->Id = 77;
  }
  ~OwnArtTest() override {
    // Closing comes first, while the boxes and the command bar are still set. The pointers must be
    // cleared here because the members they point to are destroyed right after this body.
    CloseAllOwnArtWindows();
    if (arts) KFData = nullptr;
    SharedCountdownConfirmBox = nullptr;
    SharedConfirmBox = nullptr;
    CommandBar = nullptr;
  }
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  static std::string I(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }
  // The own-art requests (type 0x96) queued since the last call.
  std::vector<std::string> OwnArtRequests() {
    std::vector<std::string> out;
    // The cast keeps 0x96 comparable where char is signed. Drain empties the whole queue, so
    // requests of other types are thrown away here.
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x96) out.push_back(m);
    return out;
  }

  Tgk_CommandForm commands;
  Tgk_OKCancelForm confirm;
  TMir_OKCancelForm countdown;
  std::unique_ptr<VRN_KFManager> arts;
};

TEST_F(OwnArtTest, NameTestRefusesBlanksForbiddenCodesAndCutCharacters) {
  struct Case {
    std::string name;
    bool bad;
  };
  // Characters are two bytes. The case with a zero byte gives its length, 2 + 1 + 2 = 5, because
  // the literal would otherwise end at the zero. The last case shows that codes are compared whole
  // and not by their lead byte.
  const Case cases[] = {
      {"天剑", false},
      {"ab", false},
      {"天 剑", true},
      {std::string("天\0剑", 5), true},
      {"天\xA1\xA3", true},   // a forbidden code
      {"天\xFC\x61", true},   // the last code of the list
      {"天\xA1", true},        // a lead byte without its second byte
      {"\xA1\xA4剑", false},  // a neighbour of a forbidden code
  };
  for (const Case& c : cases) EXPECT_EQ(TMir_MainWugon::IsBadArtName(c.name), c.bad) << c.name;
}

TEST_F(OwnArtTest, ReferenceArtsExcludeHighIdsAndBarredArts) {
  for (int32_t id : {10001, 12000, 3858, 1033}) EXPECT_FALSE(IsReferenceArtAllowed(id)) << id;
  EXPECT_TRUE(IsReferenceArtAllowed(1200));
  // Kind 11 is the palm kind and 2 the sword kind in the tests below; 255 stands for a weapon
  // class with no kind.
  EXPECT_EQ(OwnArtKindOfWeaponClass(0), 11);
  EXPECT_EQ(OwnArtKindOfWeaponClass(18), 11);
  EXPECT_EQ(OwnArtKindOfWeaponClass(12), 2);
  EXPECT_EQ(OwnArtKindOfWeaponClass(16), 255);
  EXPECT_EQ(OwnArtRequiredLevel(2), 80);
  EXPECT_EQ(OwnArtRequiredLevel(3), 100);
  EXPECT_EQ(OwnArtRequiredLevel(7), 60);
}

TEST_F(OwnArtTest, KindChoiceChecksTheEquippedArtTheWeaponAndTheBasicSkill) {
  struct Case {
    const char* what;
    int32_t row;
    uint16_t weapon;
    uint8_t tier;
    uint16_t skill;
    const char* notice;  // null: chosen
  };
  const Case cases[] = {
      {"palm without weapon", 3, 0, 1, 60, nullptr},
      {"palm with an 18xxx weapon", 3, 18005, 1, 60, nullptr},
      {"palm with another weapon", 3, 5001, 1, 60, "自创武功必须搭配相对应的武器"},
      {"sword without weapon", 0, 0, 1, 60, "自创武功必须搭配相对应的武器"},
      {"tier 2 sword skill 79", 0, 5001, 2, 79, "基本剑法等级必须80级"},
      {"tier 2 sword skill 80", 0, 5001, 2, 80, nullptr},
  };
  constexpr uint16_t kSwordIndex = 901;
  // Row 901 and the id index belong to shared tables, so the row is saved first and both are set
  // back at the end. The record makes id 5001 a weapon of kind 2.
  const ItemRecord saved = ItemTable[kSwordIndex];
  ItemTable[kSwordIndex] = ItemRecord{};
  ItemTable[kSwordIndex].SetId(5001);
  ItemTable[kSwordIndex].SetKind(2);
  ItemIdIndex[5001] = kSwordIndex;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Notices.clear();
    TMir_MainWugon* w = OpenCreateWugonWindow(2, 1);
    CommandBar->OwnArtTier = c.tier;
    // Both kinds have an equipped art, so only the weapon and the basic skill can decide a case.
    // Row 0 is the sword and row 3 the palm.
    OwnRole->PreparedArts[2] = 1200;
    OwnRole->PreparedArts[11] = 1300;
    OwnRole->WornSlots[5].ItemId = c.weapon;
    OwnRole->BasicSkills[2].Level = c.skill;
    OwnRole->BasicSkills[11].Level = c.skill;
    w->RowChosen(c.row);
    EXPECT_EQ(LastNotice(), c.notice != nullptr ? c.notice : "");
    EXPECT_EQ(w->ChoiceText.empty(), c.notice != nullptr);
    w->CloseForm();
  }
  // The weapon and the skill of the last case still stand, so the missing sword art is the one
  // thing left to refuse.
  OwnRole->PreparedArts[2] = 0;
  log.Notices.clear();
  TMir_MainWugon* w = OpenCreateWugonWindow(2, 1);
  w->RowChosen(0);
  EXPECT_EQ(LastNotice(), "此类武功尚未装备");
  ItemTable[kSwordIndex] = saved;
  ItemIdIndex[5001] = 0;
}

TEST_F(OwnArtTest, StartRefusesAFourthArtAndTheSelfChallengeHasItsFixedFields) {
  log.Notices.clear();
  // The byte after sub-code 18 is the number of arts held: 3 is the limit, so no window opens.
  Send(182, Sub(18, Byte(3)));
  EXPECT_EQ(LastNotice(), "自创武功套数已满，每个人最多3套");
  EXPECT_EQ(CreateWugonWindow, nullptr);

  ConfirmArtPractice(true, 11);
  EXPECT_EQ(CommandBar->OwnArtTier, 18);
  const std::vector<std::string> sent = Drain();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].substr(0, 3), std::string("\x96\x0D\x0B", 3));

  OpenCreateWugonWindow(2, 1);
  ConfirmArtPractice(false, 11);
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{std::string("\x96\x0A", 2)});
  EXPECT_EQ(CreateWugonWindow, nullptr);
}

TEST_F(OwnArtTest, InvitationsAndThePairsSelfChallenge) {
  AddPlayer(900, "friend");
  // A player with a creation window refuses at once.
  OpenCreateWugonWindow(1, -1);
  Send(182, Sub(5, I(900) + Byte(2)));
  // The answer is the inviter's id and 2, the same value that means a refusal in sub-code 6
  // further down.
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{std::string("\x96\x06", 2) + I(900) + "\x02"});
  // The pair won: the initiator's hidden kind window makes way for mode 4.
  TMir_MainWugon* kind = CreateWugonWindow;
  kind->SetVisible(false);
  // The message names the pair as 77 and 900. The own id comes first, so the partner is the
  // second.
  Send(182, Sub(7, Byte(2) + Byte(1) + I(77) + I(900)));
  ASSERT_NE(CreateWugonWindow, nullptr);
  EXPECT_NE(CreateWugonWindow, kind);
  EXPECT_EQ(CreateWugonWindow->Mode, 4);
  EXPECT_EQ(CreateWugonWindow->Arg, 1);
  EXPECT_EQ(CreateWugonWindow->PartnerId, 900);
  EXPECT_TRUE(OwnArtRequests().empty()) << "the kind window sends no cancel";
  // The partner's reference art and the art's name.
  Send(182, Sub(8, W(1200) + "name"));
  EXPECT_EQ(CreateWugonWindow->PartnerRefArtId, 1200);
  EXPECT_EQ(CreateWugonWindow->ArtName, "name");
  // Refusals: reason 2 shows nothing; answer 6 refused clears the kind.
  log.Notices.clear();
  Send(182, Sub(14, Byte(2)));
  EXPECT_TRUE(log.Notices.empty()) << "not even an empty line";
  CommandBar->OwnArtCombinedKind = 2;
  OwnRole->AwaitingPartner = 1;
  Send(182, Sub(6, I(900) + Byte(2)));
  EXPECT_EQ(OwnRole->AwaitingPartner, 0);
  // Both the waiting flag and the chosen kind are cleared, so nothing of the refused pair remains
  // for a later creation.
  EXPECT_EQ(CommandBar->OwnArtCombinedKind, 0);
  EXPECT_EQ(LastNotice(), "friend不答应跟你共创合体技");
  // Answer 11 closes everything.
  Send(182, Sub(11, Byte(1)));
  EXPECT_EQ(CreateWugonWindow, nullptr);
  EXPECT_EQ(LastNotice(), "自创者取消，自创武功失败");
}

// Another player's preview hides the open creation window whatever its
// sound number; only a sound of 1..120 starts the preview. A bad sound for
// the own preview ends the handling.
TEST_F(OwnArtTest, APreviewHidesTheCreationWindowAndStartsOnlyWithASound) {
  // The results hidden, made and started are separate: with a bad sound another player's preview
  // is created but has no participants, so its FirstId is 0; for the own id 77 nothing is created.
  const struct {
    int32_t owner;
    uint8_t sound;
    bool hidden;
    bool made;
    int32_t started;  // the preview's first participant, 0 not started
  } cases[] = {{88, 0, true, true, 0}, {88, 121, true, true, 0}, {88, 5, true, true, 88},
               {77, 0, false, false, 0}, {77, 121, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + " sound " + std::to_string(c.sound));
    OpenCreateWugonWindow(1, -1);
    ASSERT_NE(CreateWugonWindow, nullptr);
    CreateWugonWindow->SetVisible(true);
    Send(182, Sub(9, I(c.owner) + I(500) + Byte(1) + Byte(2) + Byte(3) + Byte(4) + Byte(c.sound)));
    EXPECT_EQ(CreateWugonWindow->Visible == 0, c.hidden);
    ASSERT_EQ(LightPreviewData != nullptr, c.made);
    if (c.made) {
      EXPECT_EQ(LightPreviewData->FirstId, c.started);
    }
    CloseAllOwnArtWindows();
  }
  // With a preview running, a bad sound leaves it as it was.
  StartLightPreview(88, 77, {1, 2, 3, 4}, "");
  // Step 9 serves as a mark, since a restarted preview would begin again at 0.
  LightPreviewData->Step = 9;
  Send(182, Sub(9, I(90) + I(500) + Byte(1) + Byte(2) + Byte(3) + Byte(4) + Byte(0)));
  EXPECT_EQ(LightPreviewData->FirstId, 88);
  EXPECT_EQ(LightPreviewData->Step, 9);
}

// A scripted map event waits for the server's answer after its request;
// sub-code 17 ends the wait.
TEST_F(OwnArtTest, SubCode17EndsTheMapEventsWait) {
  ASSERT_NE(MapEvents, nullptr);
  MapEvents->WaitingForServer = true;
  Send(182, Sub(17));
  EXPECT_FALSE(MapEvents->WaitingForServer);
}

TEST_F(OwnArtTest, LightLevelsGivePagesAndSounds) {
  struct Case {
    uint16_t level;
    int32_t pages, sounds;
  };
  // The page counts fit level / 5 + 2, held between 8 and 18: 34 gives 6 + 2 = 8, 35 gives 9, 79
  // gives 17, 84 gives 18, and 85 would give 19 but stays at 18.
  for (const Case& c : {Case{0, 8, 30}, Case{34, 8, 30}, Case{35, 9, 40}, Case{79, 17, 120}, Case{84, 18, 120},
                        Case{85, 18, 120}, Case{500, 18, 120}}) {
    int32_t pages = 0, sounds = 0;
    TMir_BuildLight::PagesForLevel(c.level, pages, sounds);
    EXPECT_EQ(pages, c.pages) << c.level;
    EXPECT_EQ(sounds, c.sounds) << c.level;
  }
}

TEST_F(OwnArtTest, LightChoicePagesDragsSoundsAndFinish) {
  OpenLightChoice();
  TMir_BuildLight& data = *LightChoiceData;
  data.RefArtId = 1200;
  data.RefArtLevel = 200;
  data.ArtName = "天剑";
  data.Kind = 2;
  data.ComputePages();
  EXPECT_EQ(data.PageCount, 18);
  // The first page-down moves the counter only; the second the lights.
  data.PageDown();
  EXPECT_EQ(data.Page, 2);
  EXPECT_EQ(data.FirstLight, 1);
  data.PageDown();
  // A page is eight lights, so the first light goes from 1 to 9. Going up moves the lights at
  // once, without the idle first step.
  EXPECT_EQ(data.FirstLight, 9);
  data.PageUp();
  EXPECT_EQ(data.FirstLight, 1);
  // A release outside the slots fills nothing.
  data.PressAt(0, TMir_BuildLight::CellLeft(3), 204);
  data.ReleaseAt(0, 10, 10);
  EXPECT_EQ(data.Slots[0], 0);
  // The picked cell is let go although no slot took it, so a later release cannot drop it.
  EXPECT_EQ(data.SelectedCell, 0);
  // All 120 sounds, listed in text order.
  TMir_LightForm& w = *LightChoiceWindow;
  w.FillSounds();
  ASSERT_EQ(w.SoundNumbers.size(), 120u);
  EXPECT_EQ(std::vector<std::string>(w.SoundNumbers.begin(), w.SoundNumbers.begin() + 5),
            (std::vector<std::string>{"1", "10", "100", "101", "102"}));
  // Finishing needs four lights; with them and no sound nothing happens.
  log.Notices.clear();
  w.FinishClick();
  EXPECT_EQ(LastNotice(), "请挑选武功光影");
  // Cell j is dragged to slot j: the releases fall at x = 120, 280, 440 and 600, the slots being
  // 160 apart.
  for (int32_t j = 1; j <= 4; ++j) {
    data.PressAt(0, TMir_BuildLight::CellLeft(j), 204);
    data.ReleaseAt(0, 160 * j - 40, 98);
  }
  EXPECT_EQ(data.Slots, (std::array<int32_t, 4>{1, 2, 3, 4}));
  w.PreviewClick();
  EXPECT_EQ(LastNotice(), "请选择音效");
  // The argument is a place in the list and not a sound number. In text order 10 comes second, so
  // place 1 gives sound 10.
  w.SoundChosen(1);  // sound 10
  EXPECT_EQ(w.SoundNumber, 10);
  w.FinishAnswer(true);
  // After 0x96 and 4 come the reference art, the kind 2, the four lights, the sound and last the
  // name, which has no length byte and runs to the end.
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{std::string("\x96\x04", 2) + W(1200) + "\x02" +
                                                       std::string("\x01\x02\x03\x04\x0A", 5) + "天剑"});
  // The answer closed the window and dropped its data, so w and data must not be used from here
  // on; the part below goes through the globals.
  EXPECT_EQ(LightChoiceWindow, nullptr);
  EXPECT_EQ(LightChoiceData, nullptr);
  // No to the question sends request 10 in a light change too.
  OpenLightChoice();
  LightChoiceData->LightMode = 3;
  LightChoiceWindow->FinishAnswer(false);
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{std::string("\x96\x0A", 2)});
}

// The choice scene carries the page counter: page, "/" and page count on
// three lines at (750, 263), 15 apart, near black, beside the page buttons.
TEST_F(OwnArtTest, TheChoiceSceneWritesItsPageCounterBesideThePageButtons) {
  // The glyph files and the font must be in place before the scene is drawn, since the counter is
  // written with them.
  GlyphFolders folders;
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(0);
  OpenLightChoice();
  TMir_BuildLight& data = *LightChoiceData;
  data.RefArtId = 1200;
  data.RefArtLevel = 200;
  data.ComputePages();
  data.PageDown();
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  // The fill colour differs from 0x0841, so a pixel of that value in the counts below was drawn by
  // the scene.
  std::fill(frame.Pixels, frame.Pixels + static_cast<size_t>(frame.Width) * frame.Height, uint16_t{0x1234});
  data.Draw(frame);
  // The near-black pixels of each line's band, and of the scene elsewhere.
  const auto ink = [&frame](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += frame.Pixels[static_cast<size_t>(y) * frame.Width + x] == 0x0841;
    return n;
  };
  EXPECT_GT(ink(750, 263, 770, 278), 0) << "the page";
  EXPECT_GT(ink(750, 278, 770, 293), 0) << "the slash";
  EXPECT_GT(ink(750, 293, 770, 308), 0) << "the page count";
  EXPECT_GT(ink(758, 293, 770, 308), 0) << "18 takes two digits";
  EXPECT_EQ(ink(758, 263, 770, 278), 0) << "2 takes one";
  // The count over the whole picture equals that of the counter's box, so no pixel of this colour
  // lies outside it.
  EXPECT_EQ(ink(0, 0, 800, 600), ink(750, 263, 770, 308)) << "nothing else is written";
  FreeGameFont();
}

TEST_F(OwnArtTest, PreviewPlaysTheLightsOneAfterAnother) {
  TDOV_EditLight preview;
  // Lights up to 80 have six frames, so four of them end at 24. Layer value 5 means that the layer
  // shows no light; 0 to 3 are places in the list of lights.
  preview.Start(77, 0, {1, 2, 3, 80}, "", 1);
  EXPECT_EQ(preview.LightEnds[3], 24);
  EXPECT_EQ(preview.StepInterval(), 50);
  // Steps 0..4 light 1 alone, 5 both, 6..9 light 2, 10 lights 2 and 3.
  for (int32_t t = 0; t <= 10; ++t) {
    preview.LightStep();
    const bool one = preview.LayerA == 0 && preview.LayerB == 5;
    // At a hand-over the last frame of one light and the first of the next show in the same step,
    // which is why the lights take turns on two layers.
    const bool both = preview.LayerA == 0 && preview.LayerB == 1;
    const bool two = preview.LayerA == 5 && preview.LayerB == 1;
    if (t <= 4) { EXPECT_TRUE(one) << t; }
    if (t == 5) { EXPECT_TRUE(both) << t; }
    if (t >= 6 && t <= 9) { EXPECT_TRUE(two) << t; }
    if (t == 10) { EXPECT_TRUE(preview.LayerA == 2 && preview.LayerB == 1) << t; }
  }
  // After 21 steps the figures take action 7 and no light shows.
  while (preview.Step < 21) preview.LightStep();
  // The run is over at 21, the 24 frames less three shared steps. 60 ms is past the 50 ms
  // interval, so this Tick is due, and the step count must still stay where it is.
  clock.Advance(60);
  preview.Tick();
  EXPECT_EQ(preview.Action, 7);
  EXPECT_EQ(preview.LayerA, 5);
  EXPECT_EQ(preview.LayerB, 5);
  EXPECT_EQ(preview.Step, 21);
  // One light above 80 makes twelve frames and 10 ms steps.
  preview.Start(77, 0, {1, 2, 3, 81}, "", 2);
  // The sum is 6 + 6 + 6 + 12 = 30. A single light above 80 is enough to switch the whole run to
  // the short interval.
  EXPECT_EQ(preview.LightEnds[3], 30);
  EXPECT_EQ(preview.StepInterval(), 10);
  // The own bar: empty without a current value, full past the maximum.
  EXPECT_EQ(TDOV_EditLight::OwnBarWidth(100, 0), 0);
  // The maximum comes first and the current value second: 100 of 50 is held at the full 66, while
  // 50 of 100 gives 48.
  EXPECT_EQ(TDOV_EditLight::OwnBarWidth(50, 100), 66);
  EXPECT_EQ(TDOV_EditLight::OwnBarWidth(100, 100), 66);
  EXPECT_EQ(TDOV_EditLight::OwnBarWidth(100, 50), 48);
  EXPECT_EQ(PreviewLightEntryName(5), "1005");
  EXPECT_EQ(LightEntryName(100), "L100");
}

TEST_F(OwnArtTest, PreviewStepsEveryFiftyOrTenMilliseconds) {
  struct Case {
    std::array<int32_t, 4> lights;
    int32_t lastEnd, interval;
  };
  // Twelve-frame lights count wherever they stand: 12 + 6 + 6 + 6 = 30 with one in front, and 4 x
  // 12 = 48 when all four are above 80.
  for (const Case& c : {Case{{1, 2, 3, 80}, 24, 50}, Case{{81, 2, 3, 4}, 30, 10}, Case{{120, 81, 100, 90}, 48, 10}}) {
    TDOV_EditLight preview;
    preview.Start(77, 0, c.lights, "", 1);
    EXPECT_EQ(preview.LightEnds[3], c.lastEnd) << c.lights[0];
    preview.Tick();
    // One millisecond short of the interval nothing may move; the next one moves the step and the
    // figures' frame together.
    clock.Advance(c.interval - 1);
    preview.Tick();
    EXPECT_EQ(preview.Step, 0) << c.lights[0];
    EXPECT_EQ(preview.FigureFrame, 0) << c.lights[0];
    clock.Advance(1);
    preview.Tick();
    EXPECT_EQ(preview.Step, 1) << c.lights[0];
    EXPECT_EQ(preview.FigureFrame, 1) << c.lights[0];
    EXPECT_EQ(preview.Action, 5) << c.lights[0];
  }
}

TEST_F(OwnArtTest, PreviewShowsEachLightFromItsFirstToItsLastFrame) {
  // Six-frame lights 1 and 2, twelve-frame lights 3 and 4: light i starts on
  // its layer at the step where the one before hands over.
  TDOV_EditLight preview;
  preview.Start(77, 0, {1, 2, 90, 100}, "", 1);
  ASSERT_EQ(preview.LightEnds, (std::array<int32_t, 4>{6, 12, 24, 36}));
  // Each start is the end of the light before it less the hand-overs so far: 6 - 1 = 5, 12 - 2 =
  // 10 and 24 - 3 = 21.
  const std::array<int32_t, 4> firstStep{0, 5, 10, 21};
  std::array<int32_t, 4> shown{};
  while (preview.Step < preview.LightEnds[3] - 3) {
    const int32_t t = preview.Step;
    // The frame shown is the layer's counter before the step.
    const int32_t frameA = preview.FrameA, frameB = preview.FrameB;
    preview.LightStep();
    if (preview.LayerA != 5) {
      EXPECT_EQ(frameA, t - firstStep[preview.LayerA]) << "step " << t;
      ++shown[preview.LayerA];
    }
    if (preview.LayerB != 5) {
      EXPECT_EQ(frameB, t - firstStep[preview.LayerB]) << "step " << t;
      ++shown[preview.LayerB];
    }
  }
  // Each light shows all its frames once: the three hand-overs are the
  // three steps the run is shorter than the frame total.
  EXPECT_EQ(shown, (std::array<int32_t, 4>{6, 6, 12, 12}));
  EXPECT_EQ(preview.Step, 33);
}

TEST_F(OwnArtTest, PreviewDrawsTheParticipantsAndThreeTargets) {
  AddPlayer(88, "partner");
  AddOther(88, "partner").SetFigure(129);
  Man(88)->Worn[0].ItemId = 2001;
  // The figure codes and worn items differ between the two characters, so swapped participants
  // show up in the comparison.
  OwnRole->Figure = 3;
  Own().Worn[1].ItemId = 3001;
  struct Figure {
    int32_t x, y, code;
    uint16_t worn0, worn1;
  };
  struct Case {
    const char* name;
    int32_t first, second;
    std::vector<Figure> figures;
  };
  // The own character stands below as the first participant and above as the second, and is drawn
  // first either way. The other one takes (570, 280) when invited and (600, 400) as the inviter.
  const Figure ownBelow{600, 400, 3, 0, 3001}, ownAbove{600, 280, 3, 0, 3001};
  const std::vector<Case> cases{
      {"normal art", 77, 0, {ownBelow}},
      {"own invitation, partner here", 77, 88, {ownBelow, {570, 280, 129, 2001, 0}}},
      {"own invitation, partner away", 77, 99, {ownBelow}},
      {"invited, inviter here", 88, 77, {ownAbove, {600, 400, 129, 2001, 0}}},
      {"invited, inviter away", 99, 77, {ownAbove}},
  };
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  for (const Case& c : cases) {
    RecordingBlitter blitter;
    TDOV_EditLight preview;
    preview.Start(c.first, c.second, {1, 2, 3, 4}, "", 1);
    preview.FigureFrame = 3;
    preview.Action = 7;
    preview.Draw(frame);
    const std::vector<RecordingBlitter::Call> figures = blitter.Of("figure");
    ASSERT_EQ(figures.size(), c.figures.size()) << c.name;
    for (size_t i = 0; i < figures.size(); ++i) {
      const RecordingBlitter::Call& f = figures[i];
      EXPECT_EQ(std::make_pair(f.X, f.Y), std::make_pair(c.figures[i].x, c.figures[i].y)) << c.name << i;
      EXPECT_EQ(f.Id, c.figures[i].code) << c.name << i;
      EXPECT_EQ(f.Worn[0], c.figures[i].worn0) << c.name << i;
      EXPECT_EQ(f.Worn[1], c.figures[i].worn1) << c.name << i;
      EXPECT_FALSE(f.Small) << c.name << i;
      EXPECT_EQ(f.Direction, 2) << c.name << i;
      EXPECT_EQ(f.Frame, 3) << c.name << i;
      EXPECT_EQ(f.Action, 7) << c.name << i;
    }
    const std::vector<RecordingBlitter::Call> targets = blitter.Of("sprite");
    ASSERT_EQ(targets.size(), 3u) << c.name;
    // The targets are drawn whichever participants are present. Each stands 100 to the left of and
    // 40 below the one before; they share the figures' frame but keep action 1.
    const std::pair<int32_t, int32_t> spots[] = {{280, 160}, {180, 200}, {80, 240}};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(std::make_pair(targets[i].X, targets[i].Y), spots[i]) << c.name << i;
      EXPECT_EQ(targets[i].Id, 10507) << c.name << i;
      EXPECT_EQ(targets[i].Direction, 5) << c.name << i;
      EXPECT_EQ(targets[i].Frame, 3) << c.name << i;
      EXPECT_EQ(targets[i].Action, 1) << c.name << i;
      EXPECT_FALSE(targets[i].Small) << c.name << i;
    }
  }
}

TEST_F(OwnArtTest, PreviewPressesMoveTheLightsOnlyInsideWithTheLeftButton) {
  struct Case {
    int32_t x, y;
    uint8_t button;
    bool moves;
  };
  // The edges are tested from both sides: x from 17 to 779 and y from 95 to 439 count, while 16,
  // 780, 94 and 440 do not.
  for (const Case& c : {Case{400, 300, 0, true}, Case{17, 95, 0, true}, Case{779, 439, 0, true},
                        Case{16, 300, 0, false}, Case{780, 300, 0, false}, Case{400, 94, 0, false},
                        Case{400, 440, 0, false}, Case{400, 300, 1, false}, Case{400, 300, 2, false}}) {
    StartLightPreview(77, 0, {1, 2, 3, 4}, "");
    ASSERT_NE(LightPreviewWindow, nullptr);
    LightPreviewData->Step = 7;
    LightPreviewData->FrameA = 3;
    LightPreviewWindow->PressAt(c.x, c.y, c.button);
    if (c.moves) {
      // The lights' position is the press less 175 in both directions: (400, 300) gives (225,
      // 125). The run then starts again from its first step.
      EXPECT_EQ(LightPreviewData->LightX, c.x - 175) << c.x << "," << c.y;
      EXPECT_EQ(LightPreviewData->LightY, c.y - 175) << c.x << "," << c.y;
      EXPECT_EQ(LightPreviewData->Step, 0) << c.x << "," << c.y;
      EXPECT_EQ(LightPreviewData->FrameA, 0) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(LightPreviewData->LightX, 200) << c.x << "," << c.y << " button " << int(c.button);
      EXPECT_EQ(LightPreviewData->LightY, 50) << c.x << "," << c.y << " button " << int(c.button);
      EXPECT_EQ(LightPreviewData->Step, 7) << c.x << "," << c.y << " button " << int(c.button);
    }
    TDOV_KFDemo::ClosePreview();
  }
}

TEST_F(OwnArtTest, OnlyTheFirstParticipantClosesThePreview) {
  // The invited partner's close button does nothing; the end comes from
  // the server.
  StartLightPreview(88, 77, {1, 2, 3, 4}, "");
  // The first participant is 88 and the own id 77, so this click must leave both the data and the
  // window.
  LightPreviewWindow->CloseClick();
  EXPECT_NE(LightPreviewData, nullptr);
  EXPECT_NE(LightPreviewWindow, nullptr);
  TDOV_KFDemo::ClosePreview();
  EXPECT_EQ(LightPreviewData, nullptr);
  EXPECT_EQ(LightPreviewWindow, nullptr);

  // The creator of a normal art closes it and is back at the light choice
  // with the same lights and sound.
  OpenLightChoice();
  TMir_LightForm& w = *LightChoiceWindow;
  LightChoiceData->RefArtLevel = 200;
  LightChoiceData->ComputePages();
  for (int32_t j = 1; j <= 4; ++j) {
    LightChoiceData->PressAt(0, TMir_BuildLight::CellLeft(j), 204);
    LightChoiceData->ReleaseAt(0, 160 * j - 40, 98);
  }
  w.FillSounds();
  w.SoundChosen(1);
  const std::array<int32_t, 4> slots = LightChoiceData->Slots;
  w.PreviewClick();
  ASSERT_NE(LightPreviewData, nullptr);
  // The choice is only hidden while the preview runs; its window and data live on, which is how
  // the lights and the sound are still there afterwards. Scene kind 10 is the preview and 11 the
  // choice.
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(GameScene->SceneKind, 10);
  EXPECT_EQ(LightPreviewData->FirstId, 77);
  EXPECT_EQ(LightPreviewData->SecondId, 0);
  LightPreviewWindow->CloseClick();
  EXPECT_EQ(LightPreviewData, nullptr);
  EXPECT_EQ(LightChoiceWindow, &w);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(GameScene->SceneKind, 11);
  EXPECT_EQ(LightChoiceData->Slots, slots);
  EXPECT_EQ(w.SoundNumber, 10);
}

TEST_F(OwnArtTest, SettingsWindowsDrawTheirTitleInTheLargeFont) {
  struct Case {
    uint8_t mode;
    int8_t arg;
    int32_t x, y, width;
  };
  std::vector<WidgetTextDraw> draws;
  // The observer is global and captures draws by reference, so it must be reset before draws goes
  // out of scope.
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface target(800, 600);
  for (const Case& c : {Case{1, -1, 72, 40, 200}, Case{3, 2, 72, 50, 200}, Case{4, 1, 150, 35, 300},
                        Case{4, 2, 150, 35, 300}}) {
    TMir_MainWugon* w = OpenCreateWugonWindow(c.mode, c.arg);
    draws.clear();
    w->Paint(target);
    const auto title = std::find_if(draws.begin(), draws.end(), [&](const WidgetTextDraw& d) {
      return !w->Title.empty() && d.Text == w->Title;
    });
    // A missing title is recorded and the loop goes on; an ASSERT would leave the test with the
    // observer still set and the window open.
    if (title == draws.end()) {
      ADD_FAILURE() << "no title in mode " << int(c.mode);
      w->CloseForm();
      continue;
    }
    EXPECT_EQ(title->Size, c.mode >= 3 ? 2 : 0) << int(c.mode);
    EXPECT_EQ(std::make_pair(title->X, title->Y), std::make_pair(w->Left + c.x, w->Top + c.y)) << int(c.mode);
    EXPECT_EQ(title->Width, c.width) << int(c.mode);
    w->CloseForm();
  }
  WidgetTextObserver = nullptr;
}

TEST_F(OwnArtTest, PreviewReadsALightMissingFromTheFirstArchiveFromTheSecond) {
  // Widths tell the pictures apart: light 5 lies in both archives and is
  // read from the first; light 90 only in the second; light 40 nowhere.
  TempDir dir;
  const auto entry = [](int32_t width) {
    return databuilder::PaletteSheetEntry(width, 12, std::vector<uint16_t>(static_cast<size_t>(width) * 12, 0x1234));
  };
  databuilder::MrgWriter first, second;
  first.Add("1005", entry(10));
  second.Add("1005", entry(14));
  second.Add("1090", entry(12));
  databuilder::WriteGameArchive(dir.path(), "pic\\KongFu6.mrg", first);
  databuilder::WriteGameArchive(dir.path(), "pic\\KongFu7.mrg", second);
  // The archives are written before this, and the data folder must be switched before Start loads
  // the pictures.
  ScopedDataDir data(dir.path());
  TDOV_EditLight preview;
  preview.Start(77, 0, {5, 90, 40, 5}, "", 1);
  struct Case {
    size_t slot;
    int32_t width;
  };
  // Light 40 is in neither archive. Its slot still has a picture object, but one without pixels,
  // which counts here as width 0.
  for (const Case& c : {Case{0, 10}, Case{1, 12}, Case{2, 0}, Case{3, 10}}) {
    ASSERT_NE(preview.LightPics[c.slot], nullptr) << c.slot;
    EXPECT_EQ(preview.LightPics[c.slot]->Pixels != nullptr ? preview.LightPics[c.slot]->Width : 0, c.width) << c.slot;
  }
}

}  // namespace
