// What a click on placed furniture or a headquarters building does: a home
// cabinet shows its contents, a stall opens the in-house stall, a bed offers
// rest, the game board lists its games; a headquarters bed offers rest and
// a cabinet asks for the organisation's box. The keeper of a house (its
// owner while it is not let, else its tenant) gets the owner's questions, a
// visitor the paid ones the server asks.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_okcancelform.h"

class Surface;

class TDOV_NPCModule;
class TTev_NPCModule;

// Left press on a home object while in the home (scene kind 8).
void ClickHomeObject(const TDOV_NPCModule& module);
// Right press on a home object: the keeper's permission or price choice.
void RightClickHomeObject(const TDOV_NPCModule& module);
// Left press on a headquarters object: rest on a bed, the organisation's box
// at a cabinet, the forge menu at a guardian statue.
void ClickHqObject(const TTev_NPCModule& module);

// The rest and game-board questions' answers: the request only on OK.
void ConfirmOwnerRest(DialogContext context, bool ok, int32_t tag);
void ConfirmPaidRest(DialogContext context, bool ok, int32_t tag);
void ConfirmPaidGame(DialogContext context, bool ok, int32_t tag);
void ConfirmHqRest(DialogContext context, bool ok, int32_t tag);

// The label of a hovered home object: its group's name and how far up and
// left of the anchor cell's centre it stands; an empty name for keys
// without one.
struct HomeObjectLabel {
  std::string Name;
  int32_t Dx = 0, Dy = 0;
};
HomeObjectLabel HomeObjectLabelOf(int32_t key);
// Draws the hovered object's label over the map (outlined, 0xFFE0) at its
// anchor cell's centre less the view origin and the label's offset.
void DrawHomeObjectLabel(const TDOV_NPCModule& module, Surface& target);

// The label of a hovered guardian statue: its name, where it stands from
// the hovered point (LabelX, LabelY), the glyph size and colour by the
// guardian's side, and whether anything is drawn (other keys and sides
// draw nothing).
struct GuardianLabel {
  std::string Name;
  int32_t Dx = 0, Dy = 0;
  bool Big = false;
  uint16_t Colour = 0;
  bool Drawn = false;
};
GuardianLabel GuardianLabelOf(int32_t key, uint8_t side, uint8_t level);
// The guardian's record index 0..7 (order 93, 94, 95, 97, 96, 160, 161,
// 162: the holy beast of headquarters 1..8 in the stage's beast table), -1
// for other keys.
int32_t GuardianRecordOf(int32_t key);
void DrawGuardianLabel(const TTev_NPCModule& module, Surface& target);
