// The small routines commands and items hand to the cursor or to a prompt:
// each runs on a click in the world or on a prompt's answer, checks the
// choice on the client's own state and sends one request. Beside them the
// item and role helpers several windows share.
//
// What callers rely on:
// - World-click routines read the clicked object through PressedObject()
//   and the world point from the view origin plus the mouse.
// - Every refusal is a notice (kind 0) and sends nothing.
// - The placing routines end what the cursor holds on a refusal; after a
//   request the pumpkin, snowman and sand castle keep the cursor when the
//   item came from the inventory (no quick slot).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HoverObject;

void PickArrestTarget(HoverObject* hit);
void AttackArrestedTarget();
void PickPlayerForNpcCommand12(HoverObject* hit);
void PickPlayerForNpcCommand23(HoverObject* hit);
void AuctionWatchEntered(bool ok, const std::string& text);
void FireworkTextEntered(bool ok, const std::string& text);
void PlaceCampfireClick();
void IgnoreWorldClick();
void PlantPumpkinClick();
void PlantTreeClick();
void BuildSnowmanClick();
void BuildSandCastleClick();
void WishTextEntered(bool ok, const std::string& text);
void HuntTargetEntered(bool ok, const std::string& text);
void ConfirmRecordMartialArts(bool ok);
// The self-challenge question of an own art's creation (tag: the kind
// code): OK sends request 13 and the fight request; cancel request 10 and
// closes the creation window.
void ConfirmArtPractice(bool ok, int32_t kind);
// An entry of the first inventory page holds the wedding invitation 40386.
bool HasWeddingInvitation();
// The first item-table index 0..ItemCount whose name equals the text byte
// for byte; -1 when none. The child menu's typed pick-up names use it too
// (there called FirstItemByName).
int32_t IndexOfItemName(const std::string& text);
// Names compared with ASCII letters folded; a double-byte character is
// compared as it is (its trail byte is never folded).
bool SameNameFolded(const std::string& a, const std::string& b);
// The item-name history prlfile\LookUpItem.txt under DataDir (newest first,
// no repeats, lines cut to 30 bytes when read): a new name goes on top.
void LookUpItemHistory(const std::string& name);
std::vector<std::string> ReadItemHistory();

// What the routines ask of neighbours without a home yet.
struct WorldClickSeams {
  // Whether a world object of the kind (-1 any) covers the map point; the
  // world-object list answers it (unset: no objects, nothing is hit).
  std::function<bool(int32_t x, int32_t y, int32_t kind)> HitsObject;
};
extern WorldClickSeams WorldClickHooks;
