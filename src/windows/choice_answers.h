// The answers of the option lists that pick an item, a crystal, a life
// skill, a weapon class or property, a work kind and tool, a book, or an
// amount to feed or discard. Each list hands itself as the context; a
// confirm question's answer gets (list, ok, tag), a number prompt's answer
// (list, ok, number) with -1 for a cancel or an unreadable number.
//
// What callers rely on:
// - Every refusal is a notice of kind 0 and nothing is sent; a cancelled
//   question or prompt sends nothing.
// - Rows and tags are checked against the list's per-row values before use;
//   a row outside them does nothing.
// - Values that go out as 16 bits (a list's Context, a slot word) are sent
//   only when they fit; otherwise the pick is logged and dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMir_Form;

// ---- crystals, virtual items, raw materials, storage boxes, skill books ----
void OnCrystalWeaponChosen(void* context, int32_t row);
void OnCrystalWeaponConfirmed(void* context, bool ok, int32_t tag);
void OnVirtualItemChosen(void* context, int32_t row);
void OnVirtualItemConfirmed(void* context, bool ok, int32_t tag);
void OnMaterialBoxChosen(void* context, int32_t row);
void OnMaterialDepositChosen(void* context, int32_t row);
void OnMaterialDepositAmount(void* context, bool ok, int32_t number);
void OnStorageBoxChosen(void* context, int32_t row);
void OnCrystalKnockChosen(void* context, int32_t row);
void OnCrystalKnockConfirmed(void* context, bool ok, int32_t tag);
void OnCrystalSourceChosen(void* context, int32_t row);
void OnCrystalSourceConfirmed(void* context, bool ok, int32_t tag);
void OnCrystalTargetChosen(void* context, int32_t row);
void OnCrystalTargetConfirmed(void* context, bool ok, int32_t tag);
void OnLifeSkillChosen(void* context, int32_t row);
void OnLifeSkillConfirmed(void* context, bool ok, int32_t tag);
void OnPowerRowHover(void* context, int32_t index);

// ---- weapon classes and properties ----
void OnWeaponClassChosen(void* context, int32_t row);
void OnWeaponClassConfirmed(void* context, bool ok, int32_t tag);
void OnWeaponPropertyChosen(void* context, int32_t row);
void OnWeaponPropertyConfirmed(void* context, bool ok, int32_t tag);
void OnBurstWarningConfirmed(void* context, bool ok, int32_t tag);
void OnBurstArtChosen(void* context, int32_t row);
void OnBurstArtConfirmed(void* context, bool ok, int32_t tag);
void OnAttributeArtChosen(void* context, int32_t row);
void OnAttributeArtConfirmed(void* context, bool ok, int32_t tag);
void OnForgetPropertyChosen(void* context, int32_t row);
void OnForgetPropertyConfirmed(void* context, bool ok, int32_t tag);

// ---- item uses and the command bar ----
// Feeding: the command bar keeps the pending item; 1..250 and at most the
// matching entries the role carries.
void OnFeedAmount(void* context, bool ok, int32_t number);
// The restoration doll from the inventory (tag: inventory index) and from
// the shortcut bar (tag: quick slot 0..7).
void OnRestoreDollConfirmed(void* context, bool ok, int32_t tag);
void OnRestoreDollSlotConfirmed(void* context, bool ok, int32_t tag);
// Item 44097: the worn ancient weapon's two attributes; the list stays
// open after a refusal.
void ShowWeaponAttributeList();
void OnWeaponAttributeChosen(void* context, int32_t row);
// Item 37300: the bag items of page 1, kept in HoverSlots.
void ShowBagItemList();
void OnBagItemChosen(void* context, int32_t row);
void OnBagItemHover(void* context, int32_t index);
// The command bar's item removal (command 8026): one row per removable
// item held on pages 1..3; at least one piece always stays.
void ShowDiscardList();
void OnDiscardItemChosen(void* context, int32_t row);
void OnDiscardAmount(void* context, bool ok, int32_t number);

// ---- work, restoring and books ----
// Items 48024 and 48028: the book kind, then the fixed table of the kind.
void ShowBookKindList();
void OnBookKindChosen(void* context, int32_t row);
void OnBookComposeChosen(void* context, int32_t row);
// Item 48033: the work kinds (Context3 its inventory index), then the
// tools of the chosen kind.
void ShowWorkKindList(int32_t inventoryIndex);
void OnWorkKindChosen(void* context, int32_t row);
void OnWorkToolChosen(void* context, int32_t row);
// The work kind's tool names (1-based kind 1..11; empty outside).
std::vector<std::string> WorkToolNames(int32_t kind);
// The advanced skills' prospecting list (the resource names the skill's
// grade reaches, row r standing for the tool's base + r) and restore list
// (AdvancedSkillState's candidates).
void ShowProspectRows(const std::vector<std::string>& names);
void OnProspectChosen(void* context, int32_t row);
void ShowRestoreCandidates();
void OnRestoreChosen(void* context, int32_t row);
// The composing window's equipment choice ("选择装备", one row per piece of
// ComposeWindow().Pieces; a pick goes to its PieceChosen) and the hovered
// piece's item pop-up.
void ShowComposePieceList(const std::vector<std::string>& rows);
void OnComposeRowHover(void* context, int32_t index);

// ---- further item, command and scene choices ----
// Command 2026's gun rows (CommandBar->GunRows): a gun with bullets in it,
// or any gun while bullets are carried, opens its loading window.
void OnGunChosen(void* context, int32_t row);
// Command 3011 after its picture: men not yet castrated get the warning.
void OnCastrationRequested();
// Item 48021's prompt: an online player is sought (163/14, id and the
// item's extra byte) and one finder is used up.
void OnFinderNameEntered(bool ok, const std::string& name);
// Item 58384's owl: rows 1..3 send it out, row 4 calls it back (158/51).
void OnOwlChosen(void* context, int32_t row);
// Scene effect 132's sea headquarters menu and effect 44's siege side.
void OnSeaBaseChosen(void* context, int32_t row);
void OnHqWarSideChosen(void* context, int32_t row);
// 255/108's OK: the special settings window is modal again.
void OnReconnectWarningClosed(TMir_Form& list);

// ---- NPC menus and notice lists ----
// Scene effect 214: composing product 201 or the inlay window in mode 2.
void OnWeaponCraftChosen(void* context, int32_t row);
// Scene effects 215 and 216: a five-element pill (49/175, 1, row) and the
// conversion to a pill not held (49/175, 7, pill); the conversion list keeps
// each row's pill number in RowValues.
void OnElementPillChosen(void* context, int32_t row);
void OnElementPillConvertChosen(void* context, int32_t row);
// Builds the conversion list of effect 216 (refused with a notice while a
// force state is on); Context is the last held pill.
void ShowElementPillConversion(bool forceOn);
// Scene effect 227: the token effect query (49/189, row).
void OnTokenEffectChosen(void* context, int32_t row);
// 50/123: the deletion notice; row 4 cancels the deletion (49/195).
void OnDeletionNoticeChosen(void* context, int32_t row);

// ---- ship dock ----
// 181/107: the equipment list of the ship offered in the dock's market,
// with OK (buy: the name prompt while the dock menu's selected row still
// shows that ship, else "船已售出" and back) and cancel (back to the dock
// menu, modal again).
void ShowShipEquipmentList(const std::string& data);
void OnShipBuyConfirmed(TMir_Form& list);
void OnShipBuyCancelled(TMir_Form& list);
