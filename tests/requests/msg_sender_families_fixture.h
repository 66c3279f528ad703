// The request builder with everything the later request families read: the
// base fixture plus the player roster, the per-character settings, the scene,
// the command bar, the study window and the home editor. Table helpers run
// layout cases (exactly one message, byte for byte) and refusal cases
// (RangeError, nothing queued).
#pragma once

#include "chars/gk_player.h"
#include "features/dov_kdraw.h"
#include "windows/mir_studywugon.h"
#include "msg_sender_fixture.h"
#include "platform/errors.h"
#include "stage/gk_gameset.h"
#include "support/bytes.h"
#include "windows/gk_commandform.h"
#include "world/gk_scenectrl.h"

class FamilySenderTest : public MsgSenderTest {
 protected:
    struct RefusalCase {
    const char* name;
    Op op;
  };

  FamilySenderTest() {
    PlayerRoster = &players;
    GameSettings = &settings;
    GameScene = &scene;
    CommandBar = &commands;
    StudyWugonForm = &study;
    savedHomeLayout = HomeLayout;
    HomeLayout = &homeEditor;
  }
  ~FamilySenderTest() override {
    PlayerRoster = nullptr;
    GameSettings = nullptr;
    GameScene = nullptr;
    CommandBar = nullptr;
    StudyWugonForm = nullptr;
    HomeLayout = savedHomeLayout;
  }
  TDOV_KDraw* savedHomeLayout = nullptr;

  void RunRefusals(const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases) {
      SCOPED_TRACE(c.name);
      Drain();
      const int32_t serial = sender->GetSerial();
      EXPECT_THROW(c.op(*sender), RangeError);
      EXPECT_EQ(QueuedCount(), 0u);
      EXPECT_EQ(sender->GetSerial(), serial);
    }
  }
  // The check byte of a guarded request with a sub-code offset.
  static std::string CheckSub(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial, uint8_t sub) {
    const uint32_t selector = protocol_profile::CheckSelector(type, fields, serial) + protocol_profile::CheckSubOffset(sub);
    return Bt(CheckByte(CheckVariantIndex(selector)));
  }
  static std::string Data() { return "dat"; }

  Tgk_PlayerManager players;
  Tgk_GameSet settings;
  Tgk_SceneCtrl scene;
  Tgk_CommandForm commands;
  TMir_StudyWugon study;
  TDOV_KDraw homeEditor;
};
