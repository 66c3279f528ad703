// The main window getting the focus back.
#include <gtest/gtest.h>

#include <memory>

#include "app/gk_game.h"
#include "battle/bx_fight.h"

namespace {

TEST(ApplicationActivation, ARunningFightReanchorsItsFighters) {
  TForm1 form;
  form.ApplicationActivated();  // no fight: nothing to put back
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  form.ApplicationActivated();
  EXPECT_EQ(fight->ReanchorCounter, 1);
  CurrentFight = nullptr;
}

}  // namespace
