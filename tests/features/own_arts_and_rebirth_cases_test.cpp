// Own martial arts from the start of a creation to its lights and preview,
// the server's answers that drive them, the rebirth attribute window, the
// pet imp and the background music choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/mir_buildlight.h"
#include "features/growth/tb_setbackmusicform.h"
#include "features/pets/tb_devilform.h"
#include "res/art_sounds.h"
#include "res/byte_helpers.h"
#include "res/dgl_dirtyword.h"
#include "res/hover_slot.h"
#include "stage/world_message_fixture.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "platform/surface.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/mir_mainwugon.h"
#include "windows/vrn_kfmanager.h"
#include "windows/vrn_transmigration.h"
#include "windows/world_click_callbacks.h"

namespace {

// Arts of the palm kind (code 11, category byte 12): one of level 70, one
// of level 40; and a sword art (code 2, category byte 3).
constexpr uint16_t kPalmHigh = 1301;
constexpr uint16_t kPalmLow = 1302;
constexpr uint16_t kSword = 1200;
// The id of the second character in a pair. It differs from the own id, 77 in this fixture and
// 5000 in the invitation cases, so the bytes of a request show which of the two it names.
constexpr int32_t kFriend = 900;

// Points the global window pointers at members of the fixture for the life of one test, so the
// code under test works on objects the test can read. Questions are not answered by themselves: a
// test reads confirm.Question and then calls OkClick or CancelClick to run the answer.
class OwnArtCases : public WorldMessageTest {
 protected:
  OwnArtCases() {
    CommandBar = &commands;
    SharedConfirmBox = &confirm;
    SharedCountdownConfirmBox = &countdown;
    SharedMessageBox = &box;
    // A manager is made only when none exists yet. From then on a non-null arts means that this
    // fixture owns what KFData points at, and the destructor clears the global only in that case.
    if (KFData == nullptr) {
      arts = std::make_unique<VRN_KFManager>();
      KFData = arts.get();
    }
    // Copied before the test arts are appended, so a manager that outlives this test gets back
    // exactly the lists it had.
    savedNames = KFData->Names;
    savedRecords = KFData->Records;
    KFData->Names.push_back({kPalmHigh, "铁掌"});
    KFData->Names.push_back({kPalmLow, "绵掌"});
    KFData->Names.push_back({kSword, "剑法"});
    // Both palm arts carry category 12 and the sword art 3. That is why the reference list of kind
    // 11 holds 1301 and 1302 but not 1200, although the role has learnt all three.
    KFData->Records.push_back(Atr(kPalmHigh, 12));
    KFData->Records.push_back(Atr(kPalmLow, 12));
    KFData->Records.push_back(Atr(kSword, 3));
    OwnRole->Id = 77;
    // The two palm levels lie on either side of the limit of 60: 70 may serve as the reference of
    // a normal art, 40 may not. The sword's level 80 counts for nothing there, but the light
    // change of that art reads it.
    OwnRole->MartialArts[0] = MartialArtSlot{0, 70, 0, kPalmHigh};
    OwnRole->MartialArts[1] = MartialArtSlot{0, 40, 0, kPalmLow};
    OwnRole->MartialArts[2] = MartialArtSlot{0, 80, 0, kSword};
    OwnRole->MartialArtCount = 3;
    // The palm kind needs no weapon: an equipped palm art and the skill.
    OwnRole->PreparedArts[11] = kPalmHigh;
    // Choosing the palm row in the kind window copies this level to commands.OwnArtBasicLevel,
    // where the test expects 60.
    OwnRole->BasicSkills[11].Level = 60;
    // Stands in for a creation that has already been started. The test of the start itself sets
    // the tier back to 0 before each case.
    commands.OwnArtTier = 1;
  }
  ~OwnArtCases() override {
    // The windows go first, while the boxes, the command bar and the art data are still in place.
    // The globals must be cleared in this body, because the members they point at are destroyed
    // right after it, before the base fixture's destructor runs.
    CloseAllOwnArtWindows();
    KFData->Names = savedNames;
    KFData->Records = savedRecords;
    if (arts) KFData = nullptr;
    SharedMessageBox = nullptr;
    SharedCountdownConfirmBox = nullptr;
    SharedConfirmBox = nullptr;
    CommandBar = nullptr;
  }
  static KFAtrRecord Atr(int32_t id, uint8_t category) {
    KFAtrRecord r;
    r.Id = id;
    r.Category1 = category;
    return r;
  }
  // Builds the payload of a type 182 answer: the answer's number as one byte, then its data.
  // Sub(7, Byte(1) + Byte(1)) is the three bytes 07 01 01.
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  static std::string I(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }
  // Builds a whole queued message for comparison, type byte included. Req(10), which gives a
  // creation up, is the two bytes 96 0A.
  static std::string Req(int sub, const std::string& data = std::string()) {
    return std::string(1, '\x96') + Byte(sub) + data;
  }
  // The own-art requests (type 0x96) queued since the last call.
  std::vector<std::string> OwnArtRequests() {
    std::vector<std::string> out;
    // Drain empties the whole queue, so messages of other types are dropped here too. A test that
    // needs both kinds must call Drain itself and sort the result.
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x96) out.push_back(m);
    return out;
  }
  // A dispatch whose handler may stop with an error on a short payload.
  void SendTolerant(int type, const std::string& payload) {
    // Swallows only what derives from std::exception. A test that uses this must then check the
    // state itself, since a handler that stopped halfway looks the same from here as one that
    // finished.
    try {
      Send(type, payload);
    } catch (const std::exception&) {
    }
  }
  // A normal art of the palm kind in its settings window (mode 3).
  TMir_MainWugon* NormalSettings() { return OpenCreateWugonWindow(3, 11); }
  // A combined art's settings window with the two participants.
  TMir_MainWugon* CombinedSettings(int8_t variant) {
    // In mode 3 the second argument of OpenCreateWugonWindow is the kind, but in mode 4 it is the
    // variant, so the kind of a combined art travels through the command bar and is set before the
    // window opens.
    commands.OwnArtCombinedKind = 11;
    TMir_MainWugon* w = OpenCreateWugonWindow(4, variant);
    // The data is the initiator's id followed by the partner's. Variant 1 is the initiator's
    // window, so the own id 77 comes first; variant 2 is the partner's, so it comes second.
    w->ShowParticipants(variant == 1 ? I(77) + I(kFriend) : I(kFriend) + I(77));
    return w;
  }

  Tgk_CommandForm commands;
  Tgk_OKCancelForm confirm;
  TMir_OKCancelForm countdown;
  Tgk_MessageForm box;
  std::unique_ptr<VRN_KFManager> arts;
  std::vector<KFNameRecord> savedNames;
  std::vector<KFAtrRecord> savedRecords;
};

// ---- the start of a creation and its tiers ----

TEST_F(OwnArtCases, TheStartOpensAtTheNextTierOrNamesTheFirstFailingRequirement) {
  struct Values {
    int64_t combat;
    uint16_t force;
    uint32_t fame, worldly;
    uint8_t insight;
    uint16_t study;
  };
  // Each set lies exactly on the limits of its tier, so taking 1 from a value must fail: tier1
  // opens the window with fame 2000 and is refused with 1999. The study points are 65200 in all
  // three tiers, close to the 65535 that a uint16_t can hold.
  const Values tier1{5000000, 60, 2000, 2000, 45, 65200};
  const Values tier2{10000000, 80, 5000, 5000, 50, 65200};
  const Values tier3{20000000, 100, 10000, 10000, 55, 65200};
  struct Case {
    const char* what;
    // The number of own arts already made, sent as the byte of answer 18. The next art needs tier
    // made + 1, so one art made with tier 3 values opens at tier 2 and not at 3.
    uint8_t made;
    Values v;
    const char* notice;  // null: the window opens
    uint8_t tier;
  };
  Values fameShort = tier1;
  fameShort.fame = 1999;
  Values studyShort = tier1;
  studyShort.study = 65199;
  // Insight 54 still meets the 50 of tier 2, but with two arts made tier 3 is needed, so the
  // refusal names insight instead of falling back to the lower tier. The combat case below does
  // the same one tier down: 9999999 passes tier 1 but not tier 2.
  Values insightShortOfThree = tier3;
  insightShortOfThree.insight = 54;
  Values combatShortOfTwo = tier2;
  combatShortOfTwo.combat = 9999999;
  Values forceShortOfOne = tier1;
  forceShortOfOne.force = 59;
  Values worldlyShortOfTwo = tier2;
  worldlyShortOfTwo.worldly = 4999;
  const Case cases[] = {
      {"tier 1 exactly", 0, tier1, nullptr, 1},
      {"second art at tier 3 values", 1, tier3, nullptr, 2},
      {"third art at tier 3 values", 2, tier3, nullptr, 3},
      {"no tier: fame", 0, fameShort, "名声不足", 0},
      {"no tier: study points", 0, studyShort, "学习点数不足", 0},
      {"no tier: internal force", 0, forceShortOfOne, "基本内功不足", 0},
      {"two made, only tier 2", 2, insightShortOfThree, "悟性不足", 0},
      {"one made, only tier 1", 1, combatShortOfTwo, "实战经验不足", 0},
      {"one made, worldly short of tier 2", 1, worldlyShortOfTwo, "江湖历练不足", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The largest value used, 20000000, fits in 32 bits, so the cast loses nothing. The overflow
    // count is reset with it so that nothing is left over from another source.
    OwnRole->Experience = static_cast<uint32_t>(c.v.combat);
    OwnRole->ExperienceOverflows = 0;
    OwnRole->BasicSkills[5].Level = c.v.force;
    OwnRole->Fame = c.v.fame;
    OwnRole->WorldExperience = c.v.worldly;
    OwnRole->Insight = c.v.insight;
    OwnRole->LearningPoints = c.v.study;
    commands.OwnArtTier = 0;
    // Without this LastNotice could return the notice of the previous case, and a refusal that
    // gave none would pass unseen.
    log.Notices.clear();
    Send(182, Sub(18, Byte(c.made)));
    if (c.notice == nullptr) {
      ASSERT_NE(CreateWugonWindow, nullptr);
      EXPECT_EQ(CreateWugonWindow->Mode, 1);
      EXPECT_EQ(commands.OwnArtTier, c.tier);
      EXPECT_EQ(CreateWugonWindow->Title, "选择自创武功分类");
    } else {
      EXPECT_EQ(CreateWugonWindow, nullptr);
      EXPECT_EQ(LastNotice(), c.notice);
    }
    // A window left open would be found by the next case, where a refusal expects
    // CreateWugonWindow to be null.
    CloseAllOwnArtWindows();
    Drain();
  }
}

TEST_F(OwnArtCases, CategoryAndKindLeadToTheSelfChallengeQuestion) {
  TMir_MainWugon* w = OpenCreateWugonWindow(1, -1);
  w->OkClick();
  EXPECT_EQ(CreateWugonWindow, w) << "OK without a choice does nothing";
  w->RowChosen(1);
  EXPECT_EQ(w->ChoiceText, "合体技武学");
  w->OkClick();
  // The OK moves on from the category window, so the pointer taken before it is not relied on
  // here. The checks read the global, and w is assigned from it again below.
  ASSERT_NE(CreateWugonWindow, nullptr);
  EXPECT_EQ(CreateWugonWindow->Mode, 2);
  EXPECT_EQ(CreateWugonWindow->Category, 2);
  EXPECT_EQ(CreateWugonWindow->Title, "自创武功种类设定");
  EXPECT_TRUE(OwnArtRequests().empty()) << "leaving the category sends no cancel";

  // The palm kind with an art of level 60 or more: the question, tag = kind.
  w = CreateWugonWindow;
  // The row number is not the kind: row 3 of the list stands for kind 11, the number that goes
  // into the answer tag and into later requests.
  w->RowChosen(3);
  EXPECT_EQ(w->ChoiceText, "掌");
  EXPECT_EQ(commands.OwnArtBasicLevel, 60);
  w->OkClick();
  // The kind window is hidden, not closed, while the question waits. It has to survive, because a
  // won challenge reads the chosen kind and category from it.
  EXPECT_EQ(CreateWugonWindow, w);
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(confirm.Question, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？");
  EXPECT_EQ(confirm.AnswerTag, 11);
  w->CloseForm();

  // Only arts below 60 of the kind: refused and closed, nothing sent.
  OwnRole->MartialArts[0].Level = 59;
  // The palm arts now have levels 59 and 40, both under 60. The sword art of level 80 must not
  // help, since it belongs to another kind.
  w = OpenCreateWugonWindow(2, 1);
  w->RowChosen(3);
  // The shared box keeps the text of the question asked above, so it is emptied to show that none
  // is asked this time.
  confirm.Question.clear();
  w->OkClick();
  EXPECT_EQ(LastNotice(), "身上没有符合此种类的武功或等级不足60级");
  EXPECT_EQ(CreateWugonWindow, nullptr);
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(OwnArtRequests().empty());
}

TEST_F(OwnArtCases, APassedSelfChallengeOpensTheSettingsOrAsksForAPartner) {
  // Alone: the settings window of the chosen kind, with the kind's arts of
  // every level.
  TMir_MainWugon* kind = OpenCreateWugonWindow(2, 1);
  kind->RowChosen(3);
  // In answer 7 the first byte is 1 for a lone challenge and 2 for a pair, and the second is 1 for
  // won and 2 for lost. A pair's answer goes on with the two ids.
  Send(182, Sub(7, Byte(1) + Byte(1)));
  ASSERT_NE(CreateWugonWindow, nullptr);
  EXPECT_EQ(CreateWugonWindow->Mode, 3);
  EXPECT_EQ(CreateWugonWindow->Kind, 11);
  EXPECT_EQ(CreateWugonWindow->Title, "自创武功设定");
  EXPECT_EQ(CreateWugonWindow->RefCaption, "自创参考武功");
  EXPECT_EQ(CreateWugonWindow->NameCaption, "自创武功命名");
  // The level 40 art is listed although it cannot be used for a normal art: the limit is applied
  // when a row is chosen, not when the list is filled. Ids and levels are parallel lists and must
  // keep the same order.
  EXPECT_EQ(CreateWugonWindow->RefArtIds, (std::vector<uint16_t>{kPalmHigh, kPalmLow}));
  EXPECT_EQ(CreateWugonWindow->RefArtLevels, (std::vector<uint16_t>{70, 40}));
  EXPECT_TRUE(OwnArtRequests().empty());
  CloseAllOwnArtWindows();
  Drain();

  // Combined: the window hides and the partner is asked for; cancelling
  // the question gives the creation up.
  kind = OpenCreateWugonWindow(2, 2);
  kind->RowChosen(3);
  // The bytes are those of the lone case above. What differs is the window's category, 2 instead
  // of 1, so the handler needs the hidden window to know which way to go.
  Send(182, Sub(7, Byte(1) + Byte(1)));
  EXPECT_EQ(CreateWugonWindow, kind);
  EXPECT_FALSE(kind->Visible);
  EXPECT_EQ(commands.OwnArtCombinedKind, 11);
  EXPECT_EQ(confirm.Question, "请邀请合体技对象");
  // The refusal must undo three things at once: the stored kind, the hidden window, and the
  // creation on the server, which is told by request 10.
  confirm.CancelClick();
  EXPECT_EQ(commands.OwnArtCombinedKind, 0);
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{Req(10)});
  EXPECT_EQ(CreateWugonWindow, nullptr);
}

// Checks the mapping in both directions. A weapon class of 0 means that the kind has no
// self-challenge weapon, so the way back is tried only for the others.
TEST_F(OwnArtCases, EachKindHasTheWeaponClassOfItsSelfChallenge) {
  struct Case {
    uint8_t kind, weaponClass;
  };
  for (const Case& c : {Case{0, 11}, Case{1, 14}, Case{2, 12}, Case{3, 15}, Case{4, 13}, Case{11, 18}, Case{5, 0},
                        Case{12, 0}, Case{255, 0}}) {
    EXPECT_EQ(OwnArtWeaponClass(c.kind), c.weaponClass) << int(c.kind);
    if (c.weaponClass != 0) {
      EXPECT_EQ(OwnArtKindOfWeaponClass(c.weaponClass), c.kind) << int(c.kind);
    }
  }
  // 255 is the answer for a class without a kind. Classes 16 and 17 lie between the mapped 15 and
  // 18 and still have none, so a plain range test from 11 to 18 would not do.
  for (int32_t weaponClass : {1, 10, 16, 17, 19}) EXPECT_EQ(OwnArtKindOfWeaponClass(weaponClass), 255) << weaponClass;
}

TEST_F(OwnArtCases, TheNameTestConsultsTheWordListOutsideServers201To400) {
  DGL_DirtyWord words;
  // The tested name 大坏蛋掌 holds this word in its middle, so the match must find the word anywhere
  // in the name and not just compare whole names.
  words.AddWord("坏蛋");
  DGL_DirtyWord* saved = DirtyWords;
  // The global points at a local object for the length of the loop. It is put back before the byte
  // cases below, which therefore do not depend on this list.
  DirtyWords = &words;
  struct Case {
    int32_t server;
    bool bad;
  };
  // Servers 201 and 400 are both inside the range that skips the word list, and 401 is just past
  // it. The second check shows that a harmless name passes on either side.
  for (const Case& c : {Case{50, true}, Case{150, true}, Case{201, false}, Case{350, false}, Case{400, false},
                        Case{401, true}}) {
    stage.ServerNumber = c.server;
    EXPECT_EQ(TMir_MainWugon::IsBadArtName("大坏蛋掌"), c.bad) << c.server;
    EXPECT_FALSE(TMir_MainWugon::IsBadArtName("大好掌")) << c.server;
  }
  DirtyWords = saved;
  // More of the forbidden codes, first and last of their rows, and what
  // lies beside them.
  struct Name {
    std::string name;
    bool bad;
  };
  // Names are judged as raw bytes: C8 58 is refused while its neighbour C8 59 passes, and a
  // trailing space or a lone lead byte 81 is refused as well. The literal "a\x7F" "b" is split
  // because a hex escape takes every hex digit that follows, so the b would otherwise become part
  // of the number.
  for (const Name& n : {Name{"\xA0\xFF", true}, Name{"\xA1\x40", true}, Name{"\xC8\x58", true},
                        Name{"\xFF\xFF", true}, Name{"\xFD\x74", true}, Name{"\xC8\x59", false},
                        Name{"a\x7F" "b", false}, Name{"ab ", true}, Name{"\x81", true}}) {
    EXPECT_EQ(TMir_MainWugon::IsBadArtName(n.name), n.bad) << testing::PrintToString(n.name);
  }
}

TEST_F(OwnArtCases, TheListOpensBesideTheChoiceOfEachMode) {
  struct Case {
    uint8_t mode;
    int8_t arg;
    bool confirmed;
    int32_t dx, dy;  // dx < 0: the list does not open
  };
  // In mode 4 the variant picks the column: the initiator chooses on the left at 45, the partner
  // on the right at 289. Once the choice is confirmed the list must stay shut for both.
  for (const Case& c : {Case{1, -1, false, 44, 105}, Case{2, 1, false, 44, 105}, Case{3, 11, false, 55, 145},
                        Case{4, 1, false, 45, 184}, Case{4, 2, false, 289, 184}, Case{4, 1, true, -1, 0},
                        Case{4, 2, true, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << "/" << int(c.arg) << (c.confirmed ? " confirmed" : ""));
    commands.OwnArtCombinedKind = 11;
    TMir_MainWugon* w = OpenCreateWugonWindow(c.mode, c.arg);
    ASSERT_NE(w->Pop, nullptr);
    w->Confirmed = c.confirmed;
    // A position the window would not choose. If it is unchanged after the click the list was not
    // placed, which is how the confirmed cases are told from the others.
    w->Pop->Left = w->Pop->Top = -999;
    w->DropDownClick();
    EXPECT_EQ(w->Pop->Left, c.dx >= 0 ? w->Left + c.dx : -999);
    EXPECT_EQ(w->Pop->Top, c.dx >= 0 ? w->Top + c.dy : -999);
    w->CloseForm();
    Drain();
  }
}

// ---- the settings of a normal art ----

TEST_F(OwnArtCases, NormalSettingsRefuseLowReferencesAndBadOrUsedNames) {
  TMir_MainWugon* w = NormalSettings();
  ASSERT_EQ(w->RefArtLevels.size(), 2u);
  w->RowChosen(1);  // level 40
  EXPECT_EQ(LastNotice(), "参考武学等级必须60级以上");
  // The refused row leaves no choice behind, so the attempt to create below runs without a
  // reference.
  EXPECT_TRUE(w->ChoiceText.empty());

  // No reference chosen: a good name goes nowhere.
  w->NameEditor->SetText("天掌");
  log.Notices.clear();
  w->CreateClick();
  EXPECT_EQ(CreateWugonWindow, w);
  // A missing reference is passed over in silence, unlike a bad name, which brings a notice. The
  // window stays open in both cases.
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(LightChoiceWindow, nullptr);

  w->RowChosen(0);
  EXPECT_EQ(w->ChoiceText, "铁掌");
  EXPECT_EQ(w->RefArtId, kPalmHigh);
  EXPECT_EQ(w->RefArtLevel, 70);
  struct Case {
    const char* what;
    std::string name;
    const char* notice;
    bool cleared;
  };
  // The second name is taken because the fixture added it to KFData->Names. The name is checked
  // only after a reference has been chosen, so row 0 is picked before this table runs.
  const Case cases[] = {
      {"empty", "", "请正确输入武功名称", false},
      {"a standard art's name", "剑法", "武功名称已经有人命名", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->NameEditor->SetText(c.name);
    w->CreateClick();
    EXPECT_EQ(CreateWugonWindow, w);
    EXPECT_EQ(LastNotice(), c.notice);
    if (c.cleared) {
      EXPECT_TRUE(w->NameEditor->Text.empty());
    }
    EXPECT_EQ(LightChoiceWindow, nullptr);
  }
  EXPECT_TRUE(OwnArtRequests().empty());
}

TEST_F(OwnArtCases, NamingANormalArtHandsOnToTheLightChoice) {
  // Differs on purpose from the role's basic skill of 60: finding 66 in the light data shows that
  // the level comes from the command bar and is not read from the role again.
  commands.OwnArtBasicLevel = 66;
  TMir_MainWugon* w = NormalSettings();
  w->RowChosen(0);
  w->NameEditor->SetText("天掌");
  w->CreateClick();
  EXPECT_EQ(CreateWugonWindow, nullptr);
  ASSERT_NE(LightChoiceWindow, nullptr);
  ASSERT_NE(LightChoiceData, nullptr);
  EXPECT_EQ(LightChoiceData->RefArtId, kPalmHigh);
  EXPECT_EQ(LightChoiceData->RefArtLevel, 70);
  EXPECT_EQ(LightChoiceData->BasicLevel, 66);
  EXPECT_EQ(LightChoiceData->ArtName, "天掌");
  EXPECT_EQ(LightChoiceData->Kind, 11);
  // The light mode decides what finishing sends: 1 for a normal art, 2 for a combined art, 3 for a
  // change of the lights of an existing art.
  EXPECT_EQ(LightChoiceData->LightMode, 1);
  EXPECT_EQ(GameScene->SceneKind, 11);
  EXPECT_FALSE(LightChoiceWindow->SoundNumbers.empty()) << "the sounds are drawn";
  EXPECT_TRUE(OwnArtRequests().empty()) << "handing on is no cancel";
}

TEST_F(OwnArtCases, ClosingSendsTheCancelOnlyWhereTheCreationIsGivenUp) {
  struct Case {
    uint8_t mode;
    int8_t arg;
    bool cancels;
  };
  // Request 10 goes out from mode 3 and from the initiator's side of mode 4. The two choosing
  // modes and the partner's side close without a word to the server.
  for (const Case& c : {Case{1, -1, false}, Case{2, 1, false}, Case{3, 11, true}, Case{4, 1, true},
                        Case{4, 2, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << "/" << int(c.arg));
    commands.OwnArtCombinedKind = 11;
    TMir_MainWugon* w = OpenCreateWugonWindow(c.mode, c.arg);
    w->CloseForm();
    EXPECT_EQ(CreateWugonWindow, nullptr);
    EXPECT_EQ(OwnArtRequests(), c.cancels ? std::vector<std::string>{Req(10)} : std::vector<std::string>{});
  }
}

// ---- the settings of a combined art ----

TEST_F(OwnArtCases, TheInitiatorConfirmsAReferenceOfAnyLevelWithAFreeName) {
  TMir_MainWugon* w = CombinedSettings(1);
  EXPECT_EQ(w->Title, "自创合体技武功设定");
  EXPECT_EQ(w->InitiatorId, 77);
  EXPECT_EQ(w->PartnerId, kFriend);
  w->RowChosen(1);  // level 40: no limit here
  EXPECT_EQ(w->ChoiceText, "绵掌");
  EXPECT_EQ(w->RefArtId, kPalmLow);
  // An empty or used name asks nothing.
  for (const char* name : {"", "剑法"}) {
    SCOPED_TRACE(name);
    // The same two names bring a notice in the normal art's window. Here the OK just does nothing,
    // so both the question and the notices must stay empty.
    confirm.Question.clear();
    log.Notices.clear();
    w->NameEditor->SetText(name);
    w->OkClick();
    EXPECT_TRUE(confirm.Question.empty());
    EXPECT_TRUE(log.Notices.empty());
  }
  w->NameEditor->SetText("双掌");
  w->OkClick();
  EXPECT_EQ(confirm.Question, "确定选择参考「绵掌」武功？");
  // The request is sent by the answer to the question and not by the window's own OK. Until then
  // Confirmed stays false and the choice can still be changed.
  confirm.OkClick();
  EXPECT_TRUE(w->Confirmed);
  EXPECT_EQ(w->ArtName, "双掌");
  // The partner's id, the reference as a 16-bit word, then the name. The name has no length before
  // it, so it must come last and runs to the end of the message.
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{Req(7, I(kFriend) + W(kPalmLow) + "双掌")});

  // Creating waits for the partner's reference.
  w->CreateClick();
  EXPECT_EQ(LastNotice(), "对方尚未确认");
  EXPECT_EQ(LightChoiceWindow, nullptr);
  // Answer 8 brings the other side's reference as a word, with the art's name after it if there is
  // one. The reference's own name is looked up by id: 1200 gives 剑法.
  Send(182, Sub(8, W(kSword)));
  EXPECT_EQ(w->PartnerRefArtId, kSword);
  EXPECT_EQ(w->PartnerRefArtName, "剑法");
  EXPECT_EQ(w->ArtName, "双掌") << "no name in the answer keeps the name";
  w->CreateClick();
  EXPECT_EQ(CreateWugonWindow, nullptr);
  ASSERT_NE(LightChoiceData, nullptr);
  EXPECT_EQ(LightChoiceData->LightMode, 2);
  EXPECT_EQ(LightChoiceData->Kind, 11);
  EXPECT_EQ(LightChoiceData->RefArtId, kPalmLow);
  EXPECT_EQ(LightChoiceData->PartnerRefArtId, kSword);
  EXPECT_EQ(LightChoiceData->ArtName, "双掌");
  EXPECT_TRUE(OwnArtRequests().empty());
}

// Each column of a combined art's window: the participant's name centred
// over 128 pixels, the own captions blue and the other's grey, the four
// choices in yellow.
TEST_F(OwnArtCases, TheCombinedWindowDrawsBothColumns) {
  AddOther(kFriend, "friend");
  struct Text {
    std::string text;
    int32_t x, y, colour;
  };
  struct Case {
    int8_t variant;
    std::vector<Text> texts;
  };
  // The name offsets come from 8 pixels a character: hero is 32 wide, (128 - 32) / 2 = 48, and
  // friend is 48 wide, giving 40. The columns start at 72 and 316. In RGB565, 0x001F is blue,
  // 0x8410 grey and 0xFFE0 yellow.
  const Case cases[] = {
      {1,
       {{"hero", 72 + 48, 102, 0x0841}, {"friend", 316 + 40, 102, 0x0841}, {"自创参考武功", 88, 138, 0x001F},
        {"自创参考武功", 333, 138, 0x8410}, {"铁掌", 48, 167, 0xFFE0}, {"剑法", 293, 167, 0xFFE0},
        {"双掌", 295, 241, 0xFFE0}}},
      {2,
       {{"friend", 72 + 40, 102, 0x0841}, {"hero", 316 + 48, 102, 0x0841}, {"自创参考武功", 333, 138, 0x001F},
        {"自创参考武功", 88, 138, 0x8410}, {"铁掌", 293, 167, 0xFFE0}, {"剑法", 48, 167, 0xFFE0},
        {"双掌", 48, 241, 0xFFE0}}},
  };
  std::vector<WidgetTextDraw> draws;
  // The observer is global and holds a reference to the local draws, so it has to be reset before
  // this test returns.
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface target(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.variant));
    TMir_MainWugon* w = CombinedSettings(c.variant);
    w->RowChosen(0);
    // Set directly, without answer 8, since only the drawing is tested here.
    w->PartnerRefArtName = "剑法";
    w->ArtName = "双掌";
    draws.clear();
    w->Paint(target);
    for (const Text& t : c.texts) {
      // The caption 自创参考武功 is drawn in both columns, so the text alone is not enough: the position
      // must match too, counted from the window's corner.
      const auto found = std::find_if(draws.begin(), draws.end(), [&](const WidgetTextDraw& d) {
        return d.Text == t.text && d.X == w->Left + t.x && d.Y == w->Top + t.y;
      });
      // A missing text is recorded and the loop goes on. A fatal assertion would return from here,
      // skip the reset of WidgetTextObserver and leave it pointing at destroyed draws.
      if (found == draws.end()) {
        ADD_FAILURE() << "no " << testing::PrintToString(t.text) << " at " << t.x << "," << t.y;
        continue;
      }
      EXPECT_EQ(found->TextColor, t.colour) << testing::PrintToString(t.text) << " at " << t.x;
    }
    w->CloseForm();
    Drain();
  }
  WidgetTextObserver = nullptr;
}

TEST_F(OwnArtCases, ThePartnerConfirmsWithoutANameAndCreatesNothing) {
  TMir_MainWugon* w = CombinedSettings(2);
  EXPECT_EQ(w->InitiatorId, kFriend);
  // The partner's window is built without these two controls, so code shared by both variants has
  // to allow for null in either.
  EXPECT_EQ(w->NameEditor, nullptr);
  EXPECT_EQ(w->CreateButton, nullptr);
  w->RowChosen(0);
  w->OkClick();
  EXPECT_EQ(confirm.Question, "确定选择参考「铁掌」武功？");
  // A refused question changes nothing in the window: the row stays chosen, and a second OK asks
  // again.
  confirm.CancelClick();
  EXPECT_FALSE(w->Confirmed);
  EXPECT_TRUE(OwnArtRequests().empty());
  w->OkClick();
  confirm.OkClick();
  // The id is that of the other side, here the initiator; in the initiator's own request it is the
  // partner. The partner names nothing, so the message ends after the reference.
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{Req(7, I(kFriend) + W(kPalmHigh))});
  // The initiator's choice brings the art's name.
  Send(182, Sub(8, W(kSword) + "双掌"));
  EXPECT_EQ(w->ArtName, "双掌");
}

// ---- the server's answers ----

TEST_F(OwnArtCases, ResultNoticesOfTheAnswers) {
  struct Case {
    int sub, value;
    const char* notice;  // "" none
  };
  // For answer 4 the value 1 means success, while 0 and 2 are both failures. Answer 14 carries the
  // reason for a refused invitation, and 16, one past the last reason known here, must stay silent
  // instead of showing some wrong text.
  const Case cases[] = {
      {4, 1, "自创一般武学成功"},      {4, 0, "自创一般武学失败"},   {4, 2, "自创一般武学失败"},
      {10, 1, "自创合体技成功"},       {10, 2, "自创合体技失败"},    {11, 2, "对方离线，自创武功失败"},
      {12, 0, "非创始者"},             {13, 2, "修改光影失败"},      {14, 1, "被邀请人条件不符"},
      {14, 3, "实战经验不足"},         {14, 4, "基本内功不足"},      {14, 5, "名声不足"},
      {14, 6, "江湖历练不足"},         {14, 7, "悟性不足"},          {14, 8, "学习点数不足"},
      {14, 9, "精不足"},               {14, 10, "神不足"},           {14, 11, "内力不足"},
      {14, 12, "没有此种类的武功"},    {14, 13, "对方在自创武功状态"}, {14, 14, "基本武功不符或等级不足"},
      {14, 15, "线上同时创合体技人数过多"}, {14, 16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sub << "/" << c.value);
    log.Notices.clear();
    // Set before every case so that the clearing can be seen. Answers 10, 11 and 14 end the wait
    // for a partner whatever value they carry.
    OwnRole->AwaitingPartner = 1;
    Send(182, Sub(c.sub, Byte(c.value)));
    if (*c.notice == '\0') {
      EXPECT_TRUE(log.Notices.empty());
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
    }
    if (c.sub == 10 || c.sub == 11 || c.sub == 14) {
      EXPECT_EQ(OwnRole->AwaitingPartner, 0);
    }
    EXPECT_EQ(LightChoiceWindow, nullptr);
  }
}

TEST_F(OwnArtCases, AnswersTenAndElevenCloseEveryOwnArtWindow) {
  for (int sub : {10, 11}) {
    SCOPED_TRACE(sub);
    // Opens the settings, the light choice and a preview together, so that one answer has to find
    // and close all of them. Opening them by hand also allows a mix that play would not reach.
    OpenCreateWugonWindow(3, 11);
    OpenLightChoice();
    StartLightPreview(77, 0, {1, 2, 3, 4}, "");
    Send(182, Sub(sub, Byte(1)));
    EXPECT_EQ(CreateWugonWindow, nullptr);
    EXPECT_EQ(LightChoiceWindow, nullptr);
    EXPECT_EQ(LightChoiceData, nullptr);
    EXPECT_EQ(LightPreviewData, nullptr);
    EXPECT_EQ(LightPreviewWindow, nullptr);
  }
}

TEST_F(OwnArtCases, ALightChangeOpensOnlyForTheCreator) {
  // The value 1 is what opens the choice. With 0, tried among the notices above, the player is
  // told that he is not the creator and no window appears.
  Send(182, Sub(12, Byte(1)));
  ASSERT_NE(LightChoiceWindow, nullptr);
  ASSERT_NE(LightChoiceData, nullptr);
  EXPECT_EQ(LightChoiceData->LightMode, 3);
  EXPECT_EQ(GameScene->SceneKind, 11);
  // Cancel in a light change sends nothing.
  LightChoiceWindow->CancelClick();
  EXPECT_EQ(LightChoiceWindow, nullptr);
  EXPECT_EQ(LightChoiceData, nullptr);
  EXPECT_TRUE(OwnArtRequests().empty());
}

TEST_F(OwnArtCases, StudyPointsDropWithoutGoingNegative) {
  struct Case {
    int sub;
    std::string data;
    uint16_t before, after;
    const char* notice;  // "" none
  };
  // A light change costs 10000 points and a taught art 65200, so 65535 leaves 335. The points are
  // unsigned 16-bit, so a plain subtraction would wrap: 3000 - 10000 would become 58536 instead of
  // 0. A failed change costs nothing.
  const Case cases[] = {
      {13, Byte(1), 15000, 5000, "修改光影成功"},
      {13, Byte(1), 3000, 0, "修改光影成功"},
      {13, Byte(2), 15000, 15000, "修改光影失败"},
      {15, W(4321) + W(75), 65535, 335, ""},
      {15, W(4321) + W(75), 1000, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sub << " from " << c.before);
    OwnRole->LearningPoints = c.before;
    log.Notices.clear();
    Send(182, Sub(c.sub, c.data));
    EXPECT_EQ(OwnRole->LearningPoints, c.after);
    if (*c.notice != '\0') {
      EXPECT_EQ(LastNotice(), c.notice);
    }
  }
  EXPECT_EQ(OwnRole->GetMartialArtLevel(4321), 75) << "answer 15 teaches the art at its level";
  // A short answer stops before it changes anything.
  OwnRole->LearningPoints = 65535;
  // Answer 15 needs two words, the art's id and its level, and the level is missing here. Art 4322
  // is not used before, so a level of 0 shows that it was not learnt, and the full 65535 that no
  // points were taken.
  SendTolerant(182, Sub(15, W(4322)));
  EXPECT_EQ(OwnRole->LearningPoints, 65535);
  EXPECT_EQ(OwnRole->GetMartialArtLevel(4322), 0);
}

TEST_F(OwnArtCases, FailedSelfChallenges) {
  struct Case {
    const char* what;
    std::string data;
    bool withWindow;
    const char* notice;
    bool cancels;
  };
  // In a pair's answer the initiator's id comes first. The place of the own id decides the rest:
  // the initiator is told that the other failed and sends nothing, while the partner is told of
  // his own failure and sends the cancel, so the pair cancels once.
  const Case cases[] = {
      {"alone, window open", Byte(1) + Byte(2), true, "自我挑战失败", true},
      {"alone, no window", Byte(1) + Byte(2), false, "自我挑战失败", true},
      {"pair, own initiator", Byte(2) + Byte(2) + I(77) + I(kFriend), false, "对方自我挑战失败", false},
      {"pair, own partner", Byte(2) + Byte(2) + I(kFriend) + I(77), false, "自我挑战失败", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withWindow) {
      // Hidden, as the question before the fight leaves it. The failure must close it even though
      // it cannot be seen, and the case without a window must still send the cancel.
      OpenCreateWugonWindow(2, 1)->SetVisible(false);
    }
    commands.OwnArtPartnerId = kFriend;
    Send(182, Sub(7, c.data));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(CreateWugonWindow, nullptr);
    EXPECT_EQ(OwnArtRequests(), c.cancels ? std::vector<std::string>{Req(10)} : std::vector<std::string>{});
    // A pair's failure also forgets the partner, whichever side the own role had.
    if (c.data[0] == 2) {
      EXPECT_EQ(commands.OwnArtPartnerId, 0);
    }
  }
}

TEST_F(OwnArtCases, ThePairsWonChallengeOpensThePartnersWindowWithTheInitiatorsName) {
  // The window finds the initiator's name through this character; the answer itself carries only
  // ids.
  AddOther(kFriend, "friend");
  commands.OwnArtCombinedKind = 11;
  // The own id 77 stands second, which makes this the partner's window, variant 2. The kind is not
  // in the answer either and comes from the command bar.
  Send(182, Sub(7, Byte(2) + Byte(1) + I(kFriend) + I(77)));
  ASSERT_NE(CreateWugonWindow, nullptr);
  EXPECT_EQ(CreateWugonWindow->Mode, 4);
  EXPECT_EQ(CreateWugonWindow->Arg, 2);
  EXPECT_EQ(CreateWugonWindow->InitiatorId, kFriend);
  EXPECT_EQ(CreateWugonWindow->PartnerId, 77);
  EXPECT_EQ(CreateWugonWindow->InitiatorName, "friend");
  EXPECT_EQ(CreateWugonWindow->RefArtIds, (std::vector<uint16_t>{kPalmHigh, kPalmLow}));
}

// The fight requests of the invitation go out from an id the sender does
// not refuse.
class OwnArtInvitationCases : public OwnArtCases {
 protected:
  OwnArtInvitationCases() {
    // The own id is held by the role, the stage and the own character. The three are moved
    // together, so a comparison with any one of them gives the same answer.
    OwnRole->Id = kOwn;
    stage.OwnId = kOwn;
    Own().Id = kOwn;
    AddPlayer(kFriend, "friend");
  }
  static constexpr int32_t kOwn = 5000;
  // The fight requests (type 48) of the queued messages; the rest stays in
  // `rest`.
  static void Split(const std::vector<std::string>& sent, std::vector<std::string>& fights,
                    std::vector<std::string>& rest) {
    // The conditional yields a reference to one of the two lists, and the message is appended to
    // that one. An empty message goes to rest, where an exact comparison will show it.
    for (const std::string& m : sent) (!m.empty() && static_cast<uint8_t>(m[0]) == 48 ? fights : rest).push_back(m);
  }
  // Target, the six bytes and the first 32-bit value of a fight request.
  static std::string FightHead(int32_t target, const std::string& six) { return "\x30" + I(target) + six + I(11002); }
};

TEST_F(OwnArtInvitationCases, AnInviteeAnswersTheCountdownQuestion) {
  struct Case {
    const char* what;
    bool ok;
  };
  for (const Case& c : {Case{"accepts", true}, Case{"refuses", false}}) {
    SCOPED_TRACE(c.what);
    // Answer 5 is the inviter's id and the kind. The kind is stored before the player has
    // answered, so a refusal has to clear it again.
    Send(182, Sub(5, I(kFriend) + Byte(11)));
    EXPECT_EQ(commands.OwnArtCombinedKind, 11);
    EXPECT_EQ(countdown.Question, "friend想要邀你共创合体技武功");
    EXPECT_EQ(countdown.Seconds, 30);
    // The tag carries the inviter's id to the answer, which needs it to address request 6.
    EXPECT_EQ(countdown.AnswerTag, kFriend);
    c.ok ? countdown.OkClick() : countdown.CancelClick();
    const std::vector<std::string> sent = Drain();
    std::vector<std::string> fights, rest;
    Split(sent, fights, rest);
    if (c.ok) {
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48) << "the fight request comes first";
      ASSERT_EQ(fights.size(), 1u);
      // The head is 15 bytes: the type, 4 for the target, the six bytes and 4 for the first value.
      // The second value fills the next 4, hence at least 19.
      ASSERT_GE(fights[0].size(), 19u);
      // The length 6 is given because the bytes include a zero, where a plain literal would end.
      // The target is 0 in the invitee's request.
      EXPECT_EQ(fights[0].substr(0, 15), FightHead(0, std::string("\x01\x01\x00\x09\x01\x03", 6)));
      // The value changes from run to run, so only its range is checked. As an unsigned number a
      // negative value would be huge and fail too, so one comparison covers both ends.
      EXPECT_LT(static_cast<uint32_t>(BytesToInt32(fights[0].substr(15, 4))), 99999u);
      EXPECT_EQ(rest, std::vector<std::string>{Req(6, I(kFriend) + "\x01")});
      EXPECT_EQ(commands.OwnArtCombinedKind, 11);
      EXPECT_TRUE(GameScene->FightPending);
    } else {
      EXPECT_TRUE(fights.empty());
      // A refusal sends two messages, the answer 2 to the inviter and then the cancel, but no
      // fight request.
      EXPECT_EQ(rest, (std::vector<std::string>{Req(6, I(kFriend) + "\x02"), Req(10)}));
      EXPECT_EQ(commands.OwnArtCombinedKind, 0);
    }
  }
}

TEST_F(OwnArtInvitationCases, TheSelfChallengeSendsItsKindThenItsFight) {
  OpenCreateWugonWindow(2, 1)->RowChosen(3);
  ConfirmArtPractice(true, 11);
  // OwnArtTier held 1 from the fixture and is overwritten here. After the question is accepted the
  // field no longer tells the tier.
  EXPECT_EQ(commands.OwnArtTier, 18) << "the weapon class of the palm kind";
  const std::vector<std::string> sent = Drain();
  // The kind goes first and the fight second, the reverse of an invitee who accepts, where the
  // fight request leads. Both orders are checked by position.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Req(13, "\x0B"));
  ASSERT_GE(sent[1].size(), 19u);
  EXPECT_EQ(sent[1].substr(0, 15), FightHead(0, std::string("\x01\x01\x00\x09\x01\x03", 6)));
  EXPECT_LT(static_cast<uint32_t>(BytesToInt32(sent[1].substr(15, 4))), 65536u);
  EXPECT_TRUE(GameScene->FightPending);
}

TEST_F(OwnArtInvitationCases, PickingAPartnerChecksTheCharacterUnderTheMouse) {
  Tgk_Man& partner = AddOther(kFriend, "friend");
  struct Case {
    const char* what;
    HoverObject* hovered;
    int32_t kind;
    const char* notice;  // "" none
    bool asksAgain, sends;
  };
  // Pointing at nothing or at a partner with the wrong weapon asks the question again, so the
  // player can retry. Pointing at oneself does nothing at all. The same partner fails for kind 2
  // and passes for 11, since the palm kind wants bare hands.
  const Case cases[] = {
      {"nothing there", nullptr, 11, "", true, false},
      {"the own character", &Own(), 11, "", false, false},
      {"another weapon kind", &partner, 2, "对方装备武器不符", true, false},
      {"a bare-handed partner for the palm", &partner, 11, "讯息已送出，等待对方回应", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMir_MainWugon* w = OpenCreateWugonWindow(2, 2);
    // The window is hidden while a partner is being picked, as it is after a won challenge.
    w->SetVisible(false);
    commands.OwnArtCombinedKind = c.kind;
    commands.OwnArtInvitePending = false;
    OwnRole->AwaitingPartner = 0;
    confirm.Question.clear();
    log.Notices.clear();
    // The hovered object is global, so it is set just for the one call and cleared again before
    // the checks.
    GameHover.hovered = c.hovered;
    w->PickPartner();
    GameHover.hovered = nullptr;
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(confirm.Question, c.asksAgain ? "请邀请合体技对象" : "");
    EXPECT_EQ(OwnArtRequests(),
              c.sends ? std::vector<std::string>{Req(5, I(kFriend) + Byte(11))} : std::vector<std::string>{});
    // The pending flag and the wait for the partner are set together, and only when request 5 has
    // really gone out.
    EXPECT_EQ(commands.OwnArtInvitePending, c.sends);
    EXPECT_EQ(OwnRole->AwaitingPartner, c.sends ? 1 : 0);
    CloseAllOwnArtWindows();
  }
}

TEST_F(OwnArtInvitationCases, AnInvitationFromAnUnknownPlayerAsksNothing) {
  countdown.Question.clear();
  // No character has the id 901, so there is no name to put in the question. The kind 2 is stored
  // all the same, but neither a question nor an answer follows.
  Send(182, Sub(5, I(901) + Byte(2)));
  EXPECT_EQ(commands.OwnArtCombinedKind, 2);
  EXPECT_TRUE(countdown.Question.empty());
  EXPECT_TRUE(Drain().empty());
  // A passed self-challenge without a creation window changes nothing.
  Send(182, Sub(7, Byte(1) + Byte(1)));
  EXPECT_EQ(CreateWugonWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(OwnArtInvitationCases, AnAcceptedInvitationStartsThePairsFight) {
  // An unknown invitee: only the waiting ends.
  OwnRole->AwaitingPartner = 1;
  // The wait ends before the invitee is looked up. An unknown id then stops the rest: no partner
  // is stored and no fight is asked for.
  Send(182, Sub(6, I(901) + Byte(1)));
  EXPECT_EQ(OwnRole->AwaitingPartner, 0);
  EXPECT_EQ(commands.OwnArtPartnerId, 0);
  EXPECT_TRUE(Drain().empty());

  OwnRole->AwaitingPartner = 1;
  Send(182, Sub(6, I(kFriend) + Byte(1)));
  EXPECT_EQ(OwnRole->AwaitingPartner, 0);
  EXPECT_EQ(commands.OwnArtPartnerId, kFriend);
  std::vector<std::string> fights, rest;
  Split(Drain(), fights, rest);
  ASSERT_EQ(fights.size(), 1u);
  ASSERT_GE(fights[0].size(), 19u);
  // The inviter names the partner as the target, where the invitee and the lone challenger send 0,
  // and the six bytes differ from theirs as well.
  EXPECT_EQ(fights[0].substr(0, 15), FightHead(kFriend, std::string("\x01\x00\x01\x09\x02\x06", 6)));
  EXPECT_LT(static_cast<uint32_t>(BytesToInt32(fights[0].substr(15, 4))), 99999u);
  EXPECT_TRUE(GameScene->FightPending);
}

TEST_F(OwnArtInvitationCases, RefusalsAskForAPartnerAgainOnlyWhileAnInvitationWaits) {
  struct Case {
    int reason;
    bool pending;
    bool asks;
    bool stillPending;
  };
  // Reasons 3 and 14 end a waiting invitation and ask for another partner. Reasons 1 and 15 show
  // their notice but leave the flag set, and without a waiting invitation, as with 8, nothing is
  // asked.
  for (const Case& c : {Case{3, true, true, false}, Case{14, true, true, false}, Case{8, false, false, false},
                        Case{1, true, false, true}, Case{15, true, false, true}}) {
    SCOPED_TRACE(c.reason);
    TMir_MainWugon* w = OpenCreateWugonWindow(2, 2);
    w->SetVisible(false);
    commands.OwnArtInvitePending = c.pending;
    confirm.Question.clear();
    Send(182, Sub(14, Byte(c.reason)));
    EXPECT_EQ(confirm.Question, c.asks ? "请邀请合体技对象" : "");
    EXPECT_EQ(commands.OwnArtInvitePending, c.stillPending);
    CloseAllOwnArtWindows();
  }
}

// ---- the light choice ----

TEST_F(OwnArtCases, TheLightLevelMixesTheBasicSkillsAndTheReference) {
  struct Case {
    uint16_t basic, force, reference;
    uint16_t level;
    int32_t pages;
  };
  // The rows cover both ends and the steps between: levels 0 and 14 both give 8 pages, 35 gives 9,
  // 77 gives 17 and 100 gives 18.
  for (const Case& c : {Case{10, 10, 0, 0, 8}, Case{10, 10, 30, 14, 8}, Case{60, 60, 72, 35, 9},
                        Case{100, 100, 160, 77, 17}, Case{200, 200, 200, 100, 18}}) {
    SCOPED_TRACE(testing::Message() << c.basic << "/" << c.force << "/" << c.reference);
    TMir_BuildLight data;
    data.BasicLevel = c.basic;
    // Two of the three inputs lie in the light data, but the internal force is read from the role
    // at the moment of computing.
    OwnRole->BasicSkills[5].Level = c.force;
    data.RefArtLevel = c.reference;
    data.LightMode = 1;
    // ComputeLevel only returns the level. ComputePages stores it in LightLevel and derives the
    // page count from it, so it must run again after any input has changed.
    EXPECT_EQ(data.ComputeLevel(), c.level);
    data.ComputePages();
    EXPECT_EQ(data.LightLevel, c.level);
    EXPECT_EQ(data.PageCount, c.pages);
  }
  // A light change takes the role's own level of the art.
  TMir_BuildLight change;
  change.StartLightChange(kSword);
  EXPECT_EQ(change.LightMode, 3);
  EXPECT_EQ(change.ArtName, "剑法");
  // This is the sword art's level in the fixture, taken unmixed: the internal force of 200 left by
  // the last case above has no effect on it.
  EXPECT_EQ(change.LightLevel, 80);
  EXPECT_EQ(change.PageCount, 18);
  EXPECT_EQ(change.SoundCount, 120);
}

TEST_F(OwnArtCases, CellAndSlotSquaresKeepTheirLeftAndTopEdges) {
  struct Point {
    int32_t x, y, cell, slot;
  };
  // A cell is 80 pixels wide and high: x from 66 to 145 belongs to cell 1, 146 to the gap, and
  // cell 2 starts at 150. With eight cells a row, cell 16 ends at 66 + 7 * 84 + 79 = 733. Slots
  // are 80 wide too but 160 apart, so slot 4 starts at 120 + 3 * 160 = 600. 0 means neither.
  for (const Point& p : {Point{66, 204, 1, 0}, Point{145, 283, 1, 0}, Point{146, 204, 0, 0}, Point{66, 284, 0, 0},
                         Point{66, 288, 9, 0}, Point{733, 367, 16, 0}, Point{734, 288, 0, 0}, Point{150, 204, 2, 0}, Point{120, 98, 0, 1},
                         Point{199, 177, 0, 1}, Point{200, 98, 0, 0}, Point{600, 98, 0, 4}, Point{119, 98, 0, 0}}) {
    EXPECT_EQ(TMir_BuildLight::CellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
    EXPECT_EQ(TMir_BuildLight::SlotAt(p.x, p.y), p.slot) << p.x << "," << p.y;
  }
}

TEST_F(OwnArtCases, DraggingFillsSlotsWithTheLeftButtonOnly) {
  OpenLightChoice();
  TMir_BuildLight& data = *LightChoiceData;
  // A high reference gives enough pages for the two steps down below. The level is written
  // straight into the data, so the pages have to be computed again.
  data.RefArtLevel = 200;
  data.ComputePages();
  // The right button starts nothing.
  data.PressAt(1, TMir_BuildLight::CellLeft(2), 204);
  EXPECT_EQ(data.SelectedCell, 0);
  // One light may fill several slots; a slot takes a new light.
  data.PressAt(0, TMir_BuildLight::CellLeft(2), 204);
  EXPECT_EQ(data.SelectedCell, 2);
  data.DragTo(300, 150);
  EXPECT_EQ(data.DragX, 300);
  EXPECT_EQ(data.DragY, 150);
  // The point 120, 98 is the top left corner of slot 1. The release fills the slot with the light
  // held and ends the drag, which sets DragX back to 0.
  data.ReleaseAt(0, 120, 98);
  EXPECT_EQ(data.DragX, 0);
  data.PressAt(0, TMir_BuildLight::CellLeft(2), 204);
  data.ReleaseAt(0, 280, 98);
  EXPECT_EQ(data.Slots, (std::array<int32_t, 4>{2, 2, 0, 0}));
  data.PageDown();
  data.PageDown();  // lights 9..24
  // After the two steps cell 1 shows light 9, so cell 9 holds light 9 + 8 = 17. The slot must
  // store the light's number and not the cell's, and the 17 replaces the 2 put there before.
  data.PressAt(0, TMir_BuildLight::CellLeft(9), 288);
  data.ReleaseAt(0, 120, 98);
  EXPECT_EQ(data.Slots[0], 17);
  // A right release keeps the drag going.
  data.PressAt(0, TMir_BuildLight::CellLeft(1), 204);
  // The point lies on slot 3, so a left release here would fill it. Slot and selection both show
  // that the other button was ignored.
  data.ReleaseAt(1, 440, 98);
  EXPECT_EQ(data.Slots[2], 0);
  EXPECT_EQ(data.SelectedCell, 1);
  // The animation steps past 200 ms, 6 wraps to 1.
  data.AnimFrame = 6;
  // From 1000 to 1200 exactly 200 ms have passed, which is not yet enough; 1201 is the first tick
  // that moves the frame. The frames run from 1 to 6, so after 6 comes 1 and not 0.
  data.LastAnimTick = 1000;
  data.Animate(1200);
  EXPECT_EQ(data.AnimFrame, 6);
  data.Animate(1201);
  EXPECT_EQ(data.AnimFrame, 1);
  EXPECT_EQ(data.LastAnimTick, 1201u);
}

// Four lights filled; the sound list of `sounds` entries.
class LightWindowCases : public OwnArtCases {
 protected:
  // Opens the light choice and writes its data directly, skipping the settings window.
  // ComputePages has to come before FillSounds, since it sets how many sounds are offered. The
  // reference returned is good until the window closes, which a confirmed finish and a cancel both
  // do.
  TMir_LightForm& Prepared(uint8_t lightMode, bool withSound = true) {
    OpenLightChoice();
    TMir_BuildLight& data = *LightChoiceData;
    data.RefArtId = kPalmHigh;
    data.PartnerRefArtId = kSword;
    data.RefArtLevel = 200;
    data.ArtName = "天掌";
    data.Kind = 11;
    data.LightMode = lightMode;
    // A light change takes its level from the own art: above 84 every sound
    // is offered, so row 0 is sound 1 whatever the random draws.
    if (lightMode == 3) { OwnRole->MartialArts[0].Level = 200; }
    data.ComputePages();
    LightChoiceWindow->FillSounds();
    data.Slots = {3, 5, 7, 9};
    if (withSound) {
      LightChoiceWindow->SoundChosen(0);  // "1"
    }
    return *LightChoiceWindow;
  }
};

TEST_F(LightWindowCases, FinishingSendsTheRequestOfTheLightMode) {
  struct Case {
    uint8_t mode;
    std::string request;
  };
  // The four lights in slot order, then the number of the chosen sound.
  const std::string lights("\x03\x05\x07\x09\x01", 5);
  // A normal art sends one reference, the kind, the lights and the name. A combined art adds the
  // partner's reference behind its own. A light change sends neither kind nor name, since the art
  // already exists.
  const Case cases[] = {
      {1, Req(4, W(kPalmHigh) + "\x0B" + lights + "天掌")},
      {2, Req(9, W(kPalmHigh) + W(kSword) + "\x0B" + lights + "天掌")},
      {3, Req(12, W(kPalmHigh) + lights)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // Set before the window opens, because opening stores the scene mode to return to. Without it
    // the check at the end would depend on the case before.
    GameScene->SceneKind = 0;
    TMir_LightForm& w = Prepared(c.mode);
    EXPECT_EQ(w.SoundKey, "100602A");
    w.FinishClick();
    EXPECT_EQ(confirm.Question, "确定要完成此自创「天掌」武功？");
    confirm.OkClick();
    EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{c.request});
    EXPECT_EQ(LightChoiceWindow, nullptr);
    EXPECT_EQ(LightChoiceData, nullptr);
    EXPECT_EQ(GameScene->SceneKind, 0) << "the scene mode before the choice";
  }
}

TEST_F(LightWindowCases, CancellingGivesTheCreationUpButNotALightChange) {
  for (uint8_t mode : {1, 2, 3}) {
    SCOPED_TRACE(int(mode));
    TMir_LightForm& w = Prepared(mode);
    w.CancelClick();
    EXPECT_EQ(LightChoiceWindow, nullptr);
    EXPECT_EQ(LightChoiceData, nullptr);
    // A light change has no creation to give up, so mode 3 closes silently while the other two
    // send request 10.
    EXPECT_EQ(OwnArtRequests(), mode == 3 ? std::vector<std::string>{} : std::vector<std::string>{Req(10)});
  }
}

TEST_F(LightWindowCases, PreviewsNeedFourLightsAndACombinedArtAsksTheServer) {
  // An empty slot: nothing, not even a notice.
  TMir_LightForm* w = &Prepared(1);
  // The other three slots stay filled, so it is the one empty slot that stops the preview.
  LightChoiceData->Slots[3] = 0;
  log.Notices.clear();
  w->PreviewClick();
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(LightPreviewData, nullptr);
  // Without a sound the finish does nothing.
  CloseLightChoice();
  // The old window is gone after CloseLightChoice, so the pointer is taken anew. The four lights
  // are set this time and only the sound is missing.
  w = &Prepared(1, false);
  confirm.Question.clear();
  w->FinishClick();
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(log.Notices.empty());
  CloseLightChoice();
  // A combined art's preview is the server's: request 8, no preview here.
  commands.OwnArtPartnerId = kFriend;
  w = &Prepared(2);
  w->PreviewClick();
  EXPECT_EQ(LightPreviewData, nullptr);
  // The request names the partner and carries lights and sound as finishing does. The preview
  // itself begins only when answer 9 arrives.
  EXPECT_EQ(OwnArtRequests(), std::vector<std::string>{Req(8, I(kFriend) + std::string("\x03\x05\x07\x09\x01", 5))});
}

TEST_F(LightWindowCases, TheBandNamesTheChosenSound) {
  TMir_LightForm& w = Prepared(1);
  std::vector<WidgetTextDraw> draws;
  // Set for the one Paint and reset right after it, before any check can leave the test, since it
  // refers to the local draws.
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  struct Text {
    std::string text;
    int32_t x, y, colour;
  };
  for (const Text& t : {Text{"音效挑选", 85, 20, 0x001F}, Text{w.SoundText, 170, 21, 0xFFE0}}) {
    const auto found = std::find_if(draws.begin(), draws.end(), [&](const WidgetTextDraw& d) {
      return d.Text == t.text && d.X == w.Left + t.x && d.Y == w.Top + t.y;
    });
    if (found == draws.end()) {
      ADD_FAILURE() << "no " << testing::PrintToString(t.text) << " at " << t.x << "," << t.y;
      continue;
    }
    EXPECT_EQ(found->TextColor, t.colour) << t.x;
  }
  EXPECT_EQ(w.Left, 0);
  EXPECT_EQ(w.Top, 380);
}

TEST_F(LightWindowCases, ALowLevelOffersThirtyDifferentSoundsInTextOrder) {
  OpenLightChoice();
  // A reference of 0 keeps the level low enough for the short list of 30 sounds. Above a certain
  // level all 120 are offered and nothing is left to chance.
  LightChoiceData->RefArtLevel = 0;
  LightChoiceData->ComputePages();
  ASSERT_EQ(LightChoiceData->SoundCount, 30);
  TMir_LightForm& w = *LightChoiceWindow;
  w.FillSounds();
  ASSERT_EQ(w.SoundNumbers.size(), 30u);
  // The numbers are compared as text, so "10" stands before "2". Equal entries are neighbours in a
  // sorted list, which is why adjacent_find is enough to rule out duplicates.
  EXPECT_TRUE(std::is_sorted(w.SoundNumbers.begin(), w.SoundNumbers.end()));
  EXPECT_EQ(std::adjacent_find(w.SoundNumbers.begin(), w.SoundNumbers.end()), w.SoundNumbers.end());
  for (const std::string& n : w.SoundNumbers) {
    const int v = std::stoi(n);
    EXPECT_TRUE(v >= 1 && v <= 120) << n;
  }
  // Each row plays the key of its sound.
  const int row = 4;
  // Rows count from 0 but their texts from 1, so row 4 reads "5.". The sound's number is a third
  // count, from 1 to 120, and its key lies at number - 1 in the table.
  w.SoundChosen(row);
  const int number = std::stoi(w.SoundNumbers[row]);
  EXPECT_EQ(w.SoundNumber, number);
  EXPECT_EQ(w.SoundKey, ArtSoundKeys[static_cast<size_t>(number - 1)]);
  EXPECT_EQ(w.SoundText.substr(0, 2), "5.");
}

// ---- the preview ----

TEST_F(OwnArtCases, AnswerNineRestartsThePartnersPreviewButNotTheCreators) {
  // Data of answer 9: the creator's id, the partner's id, four light bytes and the number of the
  // sound. Which id is the own one decides whether a running preview is restarted.
  const auto nine = [](int32_t first, int32_t second, const std::string& lights, int sound) {
    return Sub(9, I(first) + I(second) + lights + Byte(sound));
  };
  // The creator's running preview ignores a new answer.
  StartLightPreview(77, kFriend, {1, 2, 3, 4}, "");
  // A step that a fresh preview would not have, so a restart shows as 0.
  LightPreviewData->Step = 9;
  Send(182, nine(77, kFriend, std::string("\x51\x52\x53\x54", 4), 5));
  EXPECT_EQ(LightPreviewData->Step, 9);
  // LightEnds[3] tells the two sets of lights apart: 24 belongs to lights 1 to 4 and 48 to the new
  // ones, so 24 here means the old set is still playing.
  EXPECT_EQ(LightPreviewData->LightEnds[3], 24);
  TDOV_KFDemo::ClosePreview();
  // The partner's preview starts again with the new lights.
  StartLightPreview(kFriend, 77, {1, 2, 3, 4}, "");
  LightPreviewData->Step = 9;
  Send(182, nine(kFriend, 77, std::string("\x51\x52\x53\x54", 4), 5));
  ASSERT_NE(LightPreviewData, nullptr);
  EXPECT_EQ(LightPreviewData->Step, 0);
  EXPECT_EQ(LightPreviewData->LightEnds[3], 48);
  EXPECT_EQ(LightPreviewData->SoundKey, ArtSoundKeys[4]);
}

TEST_F(OwnArtCases, ThePartnersPreviewReturnsToTheSavedSceneMode) {
  // The starting mode is fixed so that the return to it can be checked. The preview runs in mode
  // 10, apart from the 11 of the light choice.
  GameScene->SceneKind = 0;
  StartLightPreview(kFriend, 77, {1, 2, 3, 4}, "");
  EXPECT_EQ(GameScene->SceneKind, 10);
  LightPreviewData->Step = 7;
  LightPreviewData->FrameB = 2;
  // Replay rewinds the running preview from its first step without closing it, so the saved scene
  // mode is not touched.
  LightPreviewWindow->Replay();
  EXPECT_EQ(LightPreviewData->Step, 0);
  EXPECT_EQ(LightPreviewData->FrameB, 0);
  TDOV_KFDemo::ClosePreview();
  EXPECT_EQ(GameScene->SceneKind, 0);
  EXPECT_EQ(LightPreviewData, nullptr);
  EXPECT_EQ(LightPreviewWindow, nullptr);
}

// A battle start closes the creation window unless it is the self-challenge.
class OwnArtBattleCases : public BattleTest {
 protected:
  OwnArtBattleCases() {
    CommandBar = &commands;
    if (KFData == nullptr) {
      arts = std::make_unique<VRN_KFManager>();
      KFData = arts.get();
    }
  }
  ~OwnArtBattleCases() override {
    // As in the other fixture, the windows close before the globals they use are cleared and the
    // members are destroyed.
    CloseAllOwnArtWindows();
    if (arts) KFData = nullptr;
    CommandBar = nullptr;
  }
  // Builds the payload of a battle start, message 209. The kind is the tenth byte, after a word, a
  // 32-bit value and three single bytes: 2 + 4 + 3 = 9. The literals give their length because
  // they contain zero bytes.
  static std::string StartOf(uint8_t kind) {
    std::string p = Tgk_MsgSender::WordToBytes(1) + Tgk_MsgSender::IntToBytes(300);
    p += std::string("\x01\x00\x00", 3);
    p += static_cast<char>(kind);
    p += std::string("\x00\x00", 2);
    p += Tgk_MsgSender::IntToBytes(1000) + Tgk_MsgSender::IntToBytes(5);
    p += Tgk_MsgSender::WordToBytes(0) + Tgk_MsgSender::WordToBytes(0);
    return p;
  }
  Tgk_CommandForm commands;
  std::unique_ptr<VRN_KFManager> arts;
};

TEST_F(OwnArtBattleCases, OnlyTheSelfChallengeLeavesTheCreationWindowOpen) {
  struct Case {
    uint8_t mode;
    int8_t arg;
    uint8_t battleKind;
    bool open, cancels;
  };
  // Battle kind 9 is the self-challenge and leaves the window alone in either mode. Kind 3 closes
  // it, and then the rule of closing applies: mode 3 sends the cancel, mode 2 does not.
  for (const Case& c : {Case{3, 11, 3, false, true}, Case{2, 1, 3, false, false}, Case{3, 11, 9, true, false},
                        Case{2, 1, 9, true, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " in battle kind " << int(c.battleKind));
    OpenCreateWugonWindow(c.mode, c.arg);
    Drain();
    stage.DispatchMessage(209, StartOf(c.battleKind));
    EXPECT_EQ(CreateWugonWindow != nullptr, c.open);
    int tens = 0;
    // Adds 1 for each message that is exactly the cancel request, so a cancel sent twice would
    // fail as well as a missing one.
    for (const std::string& m : Drain()) tens += m == std::string("\x96\x0A", 2);
    EXPECT_EQ(tens, c.cancels ? 1 : 0);
    CloseAllOwnArtWindows();
    // Leaves the battle so that the next case starts outside one; the queue is emptied after it
    // because ending and closing may both send.
    screen.EndBattle();
    Drain();
  }
}

// ---- the rebirth window ----

class RebirthCases : public WorldMessageTest {
 protected:
  RebirthCases() { SharedMessageBox = &box; }
  ~RebirthCases() override {
    CloseTransmigration();
    SharedMessageBox = nullptr;
  }
  // Opens the window through its server message: the mode's number and seven attributes of the
  // same value. The null check is not fatal, since gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  VRNTransmigration& Open(int sub, int v) {
    Send(176, Byte(sub) + std::string(7, static_cast<char>(v)));
    EXPECT_NE(TransmigrationWindow, nullptr);
    return *TransmigrationWindow;
  }
  Tgk_MessageForm box;
};

TEST_F(RebirthCases, ConfirmEndsWithTheSuffixOfTheMode) {
  struct Case {
    int sub;
    int suffix;  // -1 none
  };
  // The suffix follows (sub - 1) / 2 in whole numbers: 4 gives 1, 7 gives 3 and 23 gives 11. The
  // plain mode of 1 would give 0 and sends no suffix byte at all.
  for (const Case& c : {Case{1, -1}, Case{4, 1}, Case{5, 2}, Case{7, 3}, Case{9, 4}, Case{11, 5}, Case{13, 6},
                        Case{15, 7}, Case{17, 8}, Case{19, 9}, Case{21, 10}, Case{23, 11}}) {
    SCOPED_TRACE(c.sub);
    VRNTransmigration& w = Open(c.sub, 40);
    // Spend the opening point where there is one.
    if (w.FreePoints > 0) {
      w.Raise(6);
    }
    ASSERT_EQ(w.FreePoints, 0);
    Drain();
    w.Confirm();
    // 0x28 is the opening value 40 and 0x29 is 41. The message is the type 0x8D, the seven values
    // as single bytes, then the suffix where there is one.
    std::string values(7, '\x28');
    if (w.Values[6] == 41) values[6] = '\x29';
    const std::string expected = std::string(1, '\x8D') + values + (c.suffix < 0 ? "" : Byte(c.suffix));
    EXPECT_EQ(Drain(), std::vector<std::string>{expected});
    EXPECT_NE(TransmigrationWindow, nullptr) << "the result closes it";
  }
}

TEST_F(RebirthCases, ModeRulesBeyondTheLimits) {
  // Mode 3 gives its free point only to a value below 60.
  VRNTransmigration* w = &Open(7, 60);
  w->Lower(0);
  // Lowering 60 to 59 frees the point. Attribute 1 still stands at 60 and cannot take it, so both
  // value and point stay, and the plus button remains visible although pressing it does nothing.
  EXPECT_EQ(w->FreePoints, 1);
  w->Raise(1);
  EXPECT_EQ(w->Values[1], 60);
  EXPECT_EQ(w->FreePoints, 1);
  EXPECT_TRUE(w->PlusButtons[1]->Visible);
  // Mode 11 ignores the limits around the opening value: 20 rises to 30
  // (the limit would stop at 28) and 30 falls to 15 (the limit: 24).
  w = &Open(21, 20);
  // More points than the 15 presses can use, so what stops the value at 30 is the limit and not a
  // lack of points.
  w->FreePoints = 20;
  for (int n = 0; n < 15; ++n) w->Raise(0);
  EXPECT_EQ(w->Values[0], 30);
  w = &Open(21, 30);
  // Of the 20 presses 15 take effect, from 30 down to 15, and each of those frees a point. The
  // other five must free none.
  for (int n = 0; n < 20; ++n) w->Lower(0);
  EXPECT_EQ(w->Values[0], 15);
  EXPECT_EQ(w->FreePoints, 15);
  // Modes 4, 8 and 10 give a point for each value lowered.
  for (int sub : {9, 15, 19}) {
    SCOPED_TRACE(sub);
    w = &Open(sub, 40);
    w->Lower(2);
    w->Lower(3);
    EXPECT_EQ(w->FreePoints, 2);
    w->Raise(4);
    EXPECT_EQ(w->Values[4], 41);
    EXPECT_EQ(w->FreePoints, 1);
  }
  // Nothing rises to 101.
  w = &Open(23, 100);
  w->FreePoints = 1;
  w->Raise(0);
  EXPECT_EQ(w->Values[0], 100);
}

TEST_F(RebirthCases, TheCloseButtonSendsNothing) {
  VRNTransmigration& w = Open(1, 40);
  ASSERT_NE(w.CloseButton, nullptr);
  Drain();
  w.CloseButton->OnClick();
  EXPECT_EQ(TransmigrationWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

// ---- the pet imp ----

class ImpCases : public WorldMessageTest {
 protected:
  ImpCases() { SharedTextPrompt = &prompt; }
  ~ImpCases() override {
    // The imp's window closes while the shared prompt still exists, since an unnamed imp may be
    // waiting on it.
    TB_DevilForm::CloseForm();
    SharedTextPrompt = nullptr;
  }
  static std::string I(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }
  // Sends one value of the imp: message 183, byte 50, the number of the value, then its bytes. The
  // width depends on the value: 1 is a word, 3 and 4 are single bytes, and 2, 5 and 6 are 32-bit.
  void Value(int which, const std::string& bytes) { Send(183, Byte(50) + Byte(which) + bytes); }
  Tgk_TextInputForm prompt;
};

TEST_F(ImpCases, TheImpsMessagesFillAHiddenWindow) {
  // The first value creates the window, but hidden. The messages that follow update this same
  // window, so the reference taken below stays good.
  Value(1, W(144));
  ASSERT_NE(PetImpWindow, nullptr);
  TB_DevilForm& w = *PetImpWindow;
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(w.Stage, 1);
  EXPECT_EQ(w.StageText, "成长期");
  EXPECT_EQ(w.AttackText, "特殊攻击:小鬼噬人");
  EXPECT_EQ(w.SkillText, "特殊技能:无");
  Value(2, I(30));
  Value(6, I(90));
  // The line is put together from two messages, 2 for the current health and 6 for the greatest,
  // so it is checked only after both.
  EXPECT_EQ(w.HealthText, "HP:30/90");
  Value(5, I(1234));
  EXPECT_EQ(w.ExpText, "经验值:1234");
  Value(3, Byte(12));
  EXPECT_EQ(w.Hunger, 12);
  struct Skill {
    uint8_t value;
    const char* text;
  };
  // The values 3 and 7 share a text, so Skill is compared as well to see that the second message
  // arrived. The final 2 shows that a lower value replaces a higher one.
  for (const Skill& k : {Skill{1, "特殊技能:万毒燎原"}, Skill{3, "特殊技能:疯鬼缠身"}, Skill{7, "特殊技能:疯鬼缠身"},
                         Skill{2, "特殊技能:恶鬼噬人"}}) {
    Value(4, Byte(k.value));
    EXPECT_EQ(w.Skill, k.value);
    EXPECT_EQ(w.SkillText, k.text) << int(k.value);
  }
  // Back to the first stage: both specials are gone.
  Value(1, W(0));
  EXPECT_EQ(w.StageText, "魂胎期");
  EXPECT_EQ(w.AttackText, "特殊攻击:无");
  EXPECT_EQ(w.SkillText, "特殊技能:无");
}

TEST_F(ImpCases, TheNameMessageKeepsTenBytesAndCentresTheWholeText) {
  struct Case {
    std::string text;
    const char* name;
    int32_t x;
  };
  // The text is centred at 390 with 8 pixels a character, so x is 390 - 4 * length: 3 bytes give
  // 378 and 12 give 342. The name is cut to ten bytes, but the length used is that of the uncut
  // text.
  for (const Case& c : {Case{"imp", "imp", 378}, Case{"abcdefghij", "abcdefghij", 350},
                        Case{"abcdefghijk", "abcdefghij", 346}, Case{"abcdefghijkl", "abcdefghij", 342}}) {
    SCOPED_TRACE(c.text);
    log.Notices.clear();
    Send(183, Byte(51) + c.text);
    ASSERT_NE(PetImpWindow, nullptr);
    EXPECT_EQ(PetImpWindow->Unnamed, 0);
    EXPECT_EQ(PetImpWindow->Name, c.name);
    EXPECT_EQ(PetImpWindow->NameText, c.text);
    EXPECT_EQ(PetImpWindow->NameX, c.x);
    EXPECT_TRUE(log.Notices.empty()) << "no name was asked for";
  }
}

TEST_F(ImpCases, AbandoningTheFirstNameEndsTheImp) {
  OwnRole->BasicSkills[8].Level = 20;
  TB_DevilForm::UseImpItem();
  ASSERT_NE(PetImpWindow, nullptr);
  ASSERT_TRUE(prompt.TextCallback);
  // Calls the prompt's answer directly, as declining it would, with the context the window stored
  // there. The imp has no name yet, so the window goes and nothing is sent.
  prompt.TextCallback(prompt.Context, false, "");
  EXPECT_EQ(PetImpWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

// ---- the background music ----

TEST(BackgroundMusicTables, EntriesAndSceneKindsNameTheirMusic) {
  const char* entries[] = {"scene1", "sea", "bak001", "scene2", "fight3", "fight"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(TB_SetBackMusicForm::EntryMusic(i), entries[i]) << i;
  // One past the last entry stands for the default. Null and an empty text are both accepted for
  // it, so callers must be ready for either.
  const char* def = TB_SetBackMusicForm::EntryMusic(6);
  EXPECT_TRUE(def == nullptr || *def == '\0');
  // Scene kinds 0 and 5 have no music of their own. The names differ from the entries above in the
  // case of their letters, and the comparison here is exact.
  const char* kinds[] = {"", "BAK001", "SCENE1", "sea", "SCENE2", ""};
  for (int k = 0; k < 6; ++k) {
    // The name may be null, and building a std::string from null is undefined, so it is turned
    // into an empty text before the comparison.
    const char* name = Tgk_SceneCtrl::MusicName(k);
    EXPECT_EQ(std::string(name == nullptr ? "" : name), kinds[k]) << k;
  }
}

}  // namespace
