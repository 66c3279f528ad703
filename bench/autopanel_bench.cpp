// The automation panel's per-frame work as a share of the 20 ms frame
// ("of_20ms_budget"): TForm3::Tick in a battle with every rule ticked (rest,
// the five thresholds, both timed items, automatic composing), the
// detection interval at 0 so the battle part runs every frame, and the
// values above their thresholds so that the frame checks everything and
// sends nothing.
#include <benchmark/benchmark.h>

#include "autopanel/tform3.h"
#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"

namespace {

void BM_PanelTickEveryRuleOn(benchmark::State& state) {
  Tgk_StageCtrl stage;
  stage.AutoPanelPermission = 1;
  Tgk_Role role;
  role.Id = 1;
  role.Qi = role.QiMax = 1000;
  role.InnerForce = 500;
  role.KillingAura = 500;
  role.Essence = role.EssenceMax = 100;
  role.Spirit = role.SpiritMax = 100;
  for (uint16_t item : {31011, 31094, 31122, 31165, 28254, 28196})
    for (int i = 0; i < 3; ++i) role.AppendItem(3, item, 0, 0);
  TBX_Fight fight;
  fight.PeopleHighWater = 1;
  Tgk_StageCtrl* savedStage = GameStage;
  Tgk_Role* savedRole = OwnRole;
  TBX_Fight* savedFight = CurrentFight;
  GameStage = &stage;
  OwnRole = &role;
  CurrentFight = &fight;
  {
    TForm3 panel;
    panel.TogglePanel(false);
    for (PanelControl* c : {&panel.CheckBox1, &panel.CheckBox2, &panel.CheckBox3, &panel.CheckBox4, &panel.CheckBox5,
                            &panel.CheckBox6, &panel.CheckBox8, &panel.CheckBox9, &panel.chk1})
      c->Checked = true;
    panel.Edit1.Text = "0";
    panel.Edit2.Text = "10";
    panel.Edit3.Text = "900";
    for (PanelControl* c : {&panel.Edit4, &panel.Edit5, &panel.Edit6, &panel.Edit7, &panel.Edit8}) c->Text = "5";
    panel.Edit10.Text = panel.Edit11.Text = "3600";
    panel.edt1.Text = "60000";
    for (auto _ : state) panel.Tick();
  }
  GameStage = savedStage;
  OwnRole = savedRole;
  CurrentFight = savedFight;
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PanelTickEveryRuleOn);

}  // namespace
