/*
 * Leads the player through creating an own martial art, or new lights for one, and sends the
 * choices to the server. The creation window is opened once per step: mode 1 picks the category,
 * mode 2 the weapon kind, then mode 3 or, with a partner, mode 4 picks the reference art and name.
 * HandOn passes the result to LightChoiceData and the light window, where pictures and a sound are
 * chosen. CommandBar carries the tier, basic level and combined kind from one window to the next.
 * Questions and cursor picks answer later, so their callbacks find the windows through the globals
 * and must allow for null.
 */
#include "windows/mir_mainwugon.h"

#include <algorithm>
#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/mir_buildlight.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/art_sounds.h"
#include "res/byte_helpers.h"
#include "res/const_texts.h"
#include "res/dgl_dirtyword.h"
#include "res/gk_file.h"
#include "res/item_groups.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "res/soundform.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "windows/world_click_callbacks.h"
#include "world/gk_scenectrl.h"

// The open functions set these pointers, not the constructors; closing clears them before the
// window is freed.
TMir_MainWugon* CreateWugonWindow = nullptr;
TMir_LightForm* LightChoiceWindow = nullptr;

// Mode 2 lists these rows in this order and RowChosen indexes the table by the pressed row, so
// order matters. The last number is the weapon class that OwnArtKindOfWeaponClass turns back into
// the kind: the first row ends in 12, and class 12 gives kind 2.
const OwnArtKind OwnArtKinds[6] = {
    {"剑", 2, 2, 2, 12}, {"刀", 0, 0, 1, 11}, {"棍", 4, 4, 3, 13},
    {"掌", 11, 11, 0, 18}, {"鞭", 3, 3, 5, 15}, {"枪", 1, 1, 4, 14},
};

// Two-byte characters that a name may not contain, with the first byte in the high half.
// IsBadArtName compares whole pairs.
const uint16_t ForbiddenArtNameCodes[60] = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61,
};

// In these server bands IsBadArtName skips the word list; its character tests still apply.
std::vector<int> ArtNameWordListSkipBands = {3, 4};

namespace {

void WugonNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The commands used here are 4 and 9 to finish a single or combined art, 5 to invite, 7 to confirm
// a reference art, 8 to preview with a partner, 12 to change lights and 10 to give up.
void WugonSend(uint8_t sub, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendSkillCommand(sub, data);
}

Tgk_Button* WugonButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

void WugonText(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t width = 200,
               int32_t lineHeight = 20) {
  DrawWidgetText(target, {0, x, y, 1, colour, 0, width, lineHeight, text, true});
}

// The title of the settings windows (modes 3 and 4): the 24-pixel font.
void WugonTitle(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t width) {
  DrawWidgetText(target, {2, x, y, 1, colour, 0, width, 20, text, true});
}

void WugonPic(Surface& target, const char* name, int32_t x, int32_t y) {
  const int32_t pic = WidgetPicIndex(name);
  if (WidgetPics != nullptr && pic >= 0) WidgetPics->DrawPic(pic, target, x, y, true);
}

// Takes a window out of the window manager (modal state included) and
// frees it after the frame; without a window manager at once.
void DisposeForm(Tgk_Form* form) {
  if (form == nullptr) return;
  form->SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  // The manager's modal and list references are dropped before the form is removed, so that
  // neither keeps pointing at a form about to be freed.
  if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
  if (GameMenuHandler->ListPop == form) GameMenuHandler->SetListPop(nullptr);
  GameMenuHandler->RemoveForm(form);
  // Freeing has to wait because the form's own button handlers end up here and are still running.
  GameMenuHandler->QueueFree(form);
}

// Hides without disposing, so the window keeps its choices while a question is open and FocusModal
// can bring it back.
void HideModal(Tgk_Form* form) {
  if (form == nullptr) return;
  form->SetVisible(false);
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
}

void FocusModal(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

void Ask(int32_t tag, const std::string& question, TagAnswer callback) {
  // Without the confirm box nothing is asked and the callback never runs.
  if (SharedConfirmBox != nullptr) SharedConfirmBox->AskWithTag(tag, question, std::move(callback), CommandBar);
}

const OwnArtKind* KindByCode(uint8_t code) {
  // Codes are not row numbers: code 11 is the fourth row, so the table has to be searched.
  for (const OwnArtKind& k : OwnArtKinds)
    if (k.Code == code) return &k;
  return nullptr;
}

std::string MapName(int32_t id) {
  if (MapCharacters == nullptr) return std::string();
  // A character who is not on the map gives an empty name.
  const Tgk_Man* man = MapCharacters->GetById(id);
  return man != nullptr ? man->GetName() : std::string();
}

}  // namespace

// ---- rules ----

uint8_t OwnArtWeaponClass(uint8_t kind) {
  const OwnArtKind* k = KindByCode(kind);
  return k != nullptr ? k->WeaponClass : 0;
}

uint8_t OwnArtKindOfWeaponClass(int32_t weaponClass) {
  // Two classes, 0 and 18, lead to kind 11. The default 255 is no kind in the table, so comparing
  // it with a chosen kind fails.
  switch (weaponClass) {
    case 0:
    case 18: return 11;
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    default: return 255;
  }
}

// Any tier other than 2 and 3, including 0 when there is no command bar, asks for level 60.
uint16_t OwnArtRequiredLevel(uint8_t tier) { return tier == 2 ? 80 : tier == 3 ? 100 : 60; }

bool IsReferenceArtAllowed(int32_t id) {
  static constexpr int32_t kBarred[] = {3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                        3867, 2511, 3811, 1033, 3808, 3873, 3862};
  // The id tests need no art data and come first; without the data they alone decide.
  if (std::find(std::begin(kBarred), std::end(kBarred), id) != std::end(kBarred)) return false;
  if (id > 10000) return false;
  if (KFData == nullptr) return true;
  // The teaching class (byte 73) and the special flag (byte 76).
  const uint8_t teaching = KFData->GetAtrStudyKind(id);
  if (teaching == 1 || teaching == 4) return false;
  return KFData->GetAtrListFlag(id) != 1;
}

// ---- the list pop ----

TMir_WugonPop::TMir_WugonPop(uint8_t kind) : PopKind(kind) {
  // Kind 2 is the taller sound list of the light window; otherwise the list belongs to the
  // creation window. The size must be set before the scroll buttons, which are placed from Width
  // and Height.
  if (kind == 2)
    SetBounds(0, 0, 184, 180);
  else
    SetBounds(0, 0, 184, 120);
  background_ = WidgetPicIndex(kind == 2 ? "cwugon29" : "cwugon6");
  BuildScrollButtons();
  SetVisible(false);
}

void TMir_WugonPop::BuildScrollButtons() {
  // The base class runs first, and whatever buttons exist after it are then moved and given this
  // window's pictures.
  TMir_PopForm::BuildScrollButtons();
  TrackPicture = WidgetPicIndex("cwugon21");
  if (UpButton != nullptr) {
    UpButton->SetBounds(Width - 16, 2, 15, 15);
    UpButton->SetPicture("cwugon22");
  }
  if (DownButton != nullptr) {
    DownButton->SetBounds(Width - 16, Height - 17, 15, 15);
    DownButton->SetPicture("cwugon23");
  }
  if (Thumb != nullptr) Thumb->SetBounds(Width - 15, 20, 13, 13);
}

// Unlike the height, the hit area stops short of the level column. Rows lie 20 pixels apart and
// react over 16: with TopRow 3, a press at Top + 45 is the second visible row and returns 4.
// Places below the last entry give -1.
int32_t TMir_WugonPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < Capacity; ++r) {
    const int32_t top = Top + 22 + 20 * r;
    if (x >= Left + 5 && x < Left + 132 && y >= top && y < top + 16) {
      const int32_t row = r + TopRow;
      return row < static_cast<int32_t>(Rows.size()) ? row : -1;
    }
  }
  return -1;
}

void TMir_WugonPop::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    if (WidgetPics != nullptr && background_ >= 0) WidgetPics->DrawPic(background_, t, Left, Top, true);
    const int32_t hovered = RowAt(h.MouseX, h.MouseY);
    // Only the creation window's list has levels beside the names. In modes 1 and 2 RefArtLevels
    // is empty, so the names stand alone.
    const TMir_MainWugon* owner = PopKind == 1 ? CreateWugonWindow : nullptr;
    for (int32_t r = 0; r < Capacity; ++r) {
      const size_t row = static_cast<size_t>(r + TopRow);
      if (row >= Rows.size()) break;
      const int32_t y = Top + 22 + 20 * r;
      WugonText(t, Left + 5, y, Rows[row], static_cast<int32_t>(row) == hovered ? 0x07E0 : 0x001F, 128, 15);
      if (owner != nullptr && row < owner->RefArtLevels.size()) {
        // Red marks levels under 60, the same limit at which RowChosen refuses a reference art in
        // mode 3.
        const uint16_t level = owner->RefArtLevels[row];
        WugonText(t, Left + 141, y, std::to_string(level), level < 60 ? 0xF800 : 0x001F, 128, 15);
      }
    }
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void TMir_WugonPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  // RowAt has already added the scroll position, so the owner receives an index into Rows.
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  if (PopKind == 1 && CreateWugonWindow != nullptr) CreateWugonWindow->RowChosen(row);
  if (PopKind == 2 && LightChoiceWindow != nullptr) LightChoiceWindow->SoundChosen(row);
}

// ---- the creation window ----

TMir_MainWugon::TMir_MainWugon(uint8_t mode, int8_t arg) : Mode(mode), Arg(arg) {
  BuildControls();
  // The list must exist before SetTexts and CollectReferenceArts, since both write into its rows;
  // its item count is set last, when the rows are final.
  Pop = new TMir_WugonPop(1);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Pop);
  SetTexts();
  // The meaning of arg depends on the mode: the category in mode 2, the kind code in mode 3, and
  // in mode 4 the side, with 1 for the initiator.
  if (Mode == 2 && arg > 0) Category = static_cast<uint8_t>(arg);
  if (Mode == 3 && arg >= 0) {
    Kind = static_cast<uint8_t>(arg);
    CollectReferenceArts(2, Kind);
  }
  if (Mode == 4) {
    Confirmed = false;
    PartnerRefArtId = 0;
    ArtName.clear();
    CollectReferenceArts(2, static_cast<uint8_t>(CommandBar != nullptr ? CommandBar->OwnArtCombinedKind : 0));
  }
  Pop->SetItemCount(static_cast<int32_t>(Pop->Rows.size()));
}

TMir_MainWugon::~TMir_MainWugon() {
  // When one step opens the next, the old window is freed later, after the global already points
  // to the new one; the test keeps it from clearing that pointer.
  if (CreateWugonWindow == this) CreateWugonWindow = nullptr;
}

// Each mode builds only the controls it needs and the others stay unset, so code shared between
// modes tests NameEditor before using it.
void TMir_MainWugon::BuildControls() {
  const bool simplified = IsSimplifiedChinese(0);
  const auto addEditor = [this](int32_t x, int32_t y) {
    NameEditor = new Tgk_Editor(this);
    NameEditor->SetBounds(x, y, 150, 32);
    NameEditor->SetFontColor(0xFFE0);
    NameEditor->SetBackColor(0);
    NameEditor->SetMaxLength(14);
  };
  const auto create = [this, simplified](int32_t x, int32_t y) {
    CreateButton = WugonButton(this, x, y, 90, 25, simplified ? "cwugon12" : "cwugon11");
    CreateButton->OnClick = [this] { CreateClick(); };
  };
  const auto close = [this](int32_t x, int32_t y) {
    CloseButton = WugonButton(this, x, y, 16, 16, "cls002");
    CloseButton->OnClick = [this] { CloseForm(); };
  };
  const auto drop = [this](int32_t x, int32_t y) {
    DropDownButton = WugonButton(this, x, y, 17, 20, "ivt005");
    DropDownButton->OnClick = [this] { DropDownClick(); };
  };
  const auto ok = [this](int32_t x, int32_t y) {
    OkButton = WugonButton(this, x, y, 48, 20, "yes001");
    OkButton->OnClick = [this] { OkClick(); };
  };
  switch (Mode) {
    case 1:
    case 2:
      SetBounds(280, 130, 274, 184);
      background_ = WidgetPicIndex("cwugon1");
      drop(213, 86);
      ok(67, 135);
      CancelButton = WugonButton(this, 157, 135, 48, 20, "yes002");
      CancelButton->OnClick = [this] { CancelClick(); };
      break;
    case 3:
      SetBounds(280, 110, 295, 326);
      background_ = WidgetPicIndex("cwugon2");
      addEditor(55, 201);
      drop(223, 127);
      create(102, 259);
      close(264, 15);
      break;
    default:
      SetBounds(190, 90, 520, 361);
      background_ = WidgetPicIndex("cwugon3");
      // The invited side picks a reference art and confirms it; naming, creating and closing
      // belong to the initiator's layout.
      if (Arg == 2) {
        ok(357, 275);
        drop(457, 164);
        break;
      }
      addEditor(48, 232);
      drop(213, 164);
      ok(113, 275);
      create(92, 305);
      close(488, 17);
      break;
  }
}

void TMir_MainWugon::SetTexts() {
  switch (Mode) {
    case 1:
      Title = "选择自创武功分类";
      Pop->Rows = {"一般武学", "合体技武学"};
      break;
    case 2:
      Title = "自创武功种类设定";
      Pop->Rows.clear();
      // The rows follow OwnArtKinds exactly, so a row number is also an index into that table.
      for (const OwnArtKind& k : OwnArtKinds) Pop->Rows.emplace_back(k.Label);
      break;
    // Modes 3 and 4 get captions only; their rows come from CollectReferenceArts.
    default:
      Title = Mode == 3 ? "自创武功设定" : "自创合体技武功设定";
      RefCaption = "自创参考武功";
      NameCaption = "自创武功命名";
      break;
  }
}

void TMir_MainWugon::ShowParticipants(const std::string& payload) {
  // The payload is two four-byte ids, the initiator first. Any other length leaves the names alone
  // and merely shows the window, which is how OpenCreateWugonWindow uses it.
  if (Mode == 4 && payload.size() == 8) {
    InitiatorId = BytesToInt32(payload.substr(0, 4));
    PartnerId = BytesToInt32(payload.substr(4, 4));
    InitiatorName = MapName(InitiatorId);
    PartnerName = MapName(PartnerId);
  }
  FocusModal(this);
}

void TMir_MainWugon::RowChosen(int32_t index) {
  // The index counts over the whole list, not the visible part.
  if (index < 0 || static_cast<size_t>(index) >= Pop->Rows.size()) return;
  const std::string& text = Pop->Rows[static_cast<size_t>(index)];
  if (Mode == 1) {
    Choice = static_cast<uint8_t>(index);
    ChoiceText = text;
    return;
  }
  if (Mode == 2) {
    // Clearing the text first makes a refusal stick: OkClick does nothing while it is empty, even
    // though Choice already holds the new kind.
    ChoiceText.clear();
    if (index >= 6 || OwnRole == nullptr) return;
    const OwnArtKind& k = OwnArtKinds[index];
    Choice = k.Code;
    const uint16_t required = OwnArtRequiredLevel(CommandBar != nullptr ? CommandBar->OwnArtTier : 0);
    if (OwnRole->PreparedArts[k.Code] == 0) return WugonNotice("此类武功尚未装备");
    const uint16_t weapon = OwnRole->WornSlots[5].ItemId;
    // Codes 0 to 4 need a worn weapon of the matching item kind. Code 11 works with empty hands or
    // an item numbered 18000 to 18999, which the division by 1000 tests.
    if (k.Code < 5) {
      const ItemRecord* rec = weapon != 0 ? RoleItemRecord(weapon) : nullptr;
      if (rec == nullptr || rec->Kind() != k.ItemKind) return WugonNotice("自创武功必须搭配相对应的武器");
    } else if (weapon != 0 && weapon / 1000 != 18) {
      return WugonNotice("自创武功必须搭配相对应的武器");
    }
    // The required level follows the tier that StartOwnArtCreation stored: 60, 80 or 100.
    const uint16_t level = OwnRole->BasicSkills[k.BasicSkill].Level;
    if (level < required)
      return WugonNotice(BasicSkillNames[k.BasicSkill] + "等级必须" + std::to_string(required) + "级");
    // Kept on the command bar because this window is gone by the time HandOn needs the level.
    if (CommandBar != nullptr) CommandBar->OwnArtBasicLevel = level;
    ChoiceText = text;
    return;
  }
  const size_t i = static_cast<size_t>(index);
  // The rows and the reference lists are filled side by side, so one index serves them all; this
  // guards against a row without an art.
  if (i >= RefArtIds.size()) return;
  if (Mode == 3 && !RefArtLevels.empty() && RefArtLevels[i] < 60) return WugonNotice("参考武学等级必须60级以上");
  ChoiceText = text;
  RefArtId = RefArtIds[i];
  RefArtLevel = RefArtLevels[i];
  if (NameEditor != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
}

void TMir_MainWugon::OkClick() {
  // An empty text means that no valid row has been chosen yet.
  if (ChoiceText.empty()) return;
  if (Mode == 1) {
    // The first row is 0 and becomes category 1, the second becomes 2. The value is copied first
    // because CloseForm may delete this window at once when there is no window manager.
    const int8_t category = static_cast<int8_t>(Choice + 1);
    CloseForm();
    OpenCreateWugonWindow(2, category);
    return;
  }
  if (Mode == 2) {
    // Purpose 1 only asks whether a suitable art of level 60 or more exists and leaves the list
    // untouched.
    if (CollectReferenceArts(1, Choice)) {
      // The window is hidden, not closed, because SelfChallengePassed still needs its Category and
      // Choice.
      HideModal(this);
      Ask(Choice, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？",
          [](DialogContext, bool ok, int32_t tag) { ConfirmArtPractice(ok, tag); });
    } else {
      WugonNotice("身上没有符合此种类的武功或等级不足60级");
      CloseForm();
    }
    return;
  }
  if (Mode != 4) return;
  // Only the initiator names the art. The cleaned name is written back to the editor because
  // ConfirmReferenceAnswer reads it from there.
  if (Arg == 1 && NameEditor != nullptr) {
    const std::string name = StripNameSymbols(NameEditor->Text);
    NameEditor->SetText(name);
    if (name.empty()) {
      NameEditor->Clear();
      return;
    }
    if (IsBadArtName(name)) {
      WugonNotice("请正确输入武功名称");
      if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
      return;
    }
    if (KFData != nullptr && KFData->IsKnownArtName(name)) return;
  }
  // Once confirmed, a further OK asks nothing, so the choice is not sent twice.
  if (!Confirmed)
    Ask(0, "确定选择参考「" + ChoiceText + "」武功？", [](DialogContext, bool ok, int32_t) {
      if (CreateWugonWindow != nullptr) CreateWugonWindow->ConfirmReferenceAnswer(ok);
    });
}

void TMir_MainWugon::ConfirmReferenceAnswer(bool ok) {
  if (ok) {
    // Each side addresses the other: the initiator sends the partner's id, its reference art and
    // the name; the partner sends the initiator's id and its own reference art.
    if (Arg == 1) {
      const std::string name = NameEditor != nullptr ? NameEditor->Text : std::string();
      WugonSend(7, IntToBytes(static_cast<uint32_t>(PartnerId)) + WordToBytes(RefArtId) + name);
      ArtName = name;
    } else {
      WugonSend(7, IntToBytes(static_cast<uint32_t>(InitiatorId)) + WordToBytes(RefArtId));
    }
    // From here the drop-down no longer opens, so the reference art already sent cannot be
    // changed.
    Confirmed = true;
  }
  // This runs for both answers; after a No the player is back in the window and can choose again.
  FocusModal(this);
}

void TMir_MainWugon::ApplyPartnerChoice(const std::string& payload) {
  // The first two bytes are the other side's reference art and the rest, if there is any, is the
  // art's name. With exactly two bytes the name already known stays.
  if (payload.size() < 2) return;
  PartnerRefArtId = BytesToWord(payload.substr(0, 2));
  // CreateClick takes a non-empty name here as the sign that the partner has confirmed.
  PartnerRefArtName = KFData != nullptr ? KFData->GetKFName(PartnerRefArtId, 0) : std::string();
  if (payload.size() > 2) ArtName = payload.substr(2);
}

void TMir_MainWugon::DropDownClick() {
  int32_t dx = 0, dy = 0;
  if (Mode <= 2) {
    dx = 44, dy = 105;
  } else if (Mode == 3) {
    dx = 55, dy = 145;
  } else if (!Confirmed) {
    // The initiator's fields are in the left half of the window and the partner's in the right, so
    // the list opens under the player's own field.
    dx = Arg == 1 ? 45 : 289, dy = 184;
  } else {
    return;
  }
  Pop->PopupAt(Left + dx, Top + dy);
}

void TMir_MainWugon::CreateClick() {
  if (NameEditor == nullptr) return;
  if (Mode == 4) {
    // A combined art needs both sides: the player's own confirmation and the partner's reference
    // art.
    if (!Confirmed) return;
    if (PartnerRefArtName.empty()) return WugonNotice("对方尚未确认");
    HandOn(NameEditor->Text, static_cast<uint8_t>(CommandBar != nullptr ? CommandBar->OwnArtCombinedKind : 0), 2);
    return;
  }
  // The word filter sees the text as typed, before StripNameSymbols removes anything from it.
  if (GameStage != nullptr && GameStage->IsFilteredWord(NameEditor->Text)) {
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage("请输入正确名称");
    return;
  }
  const std::string name = StripNameSymbols(NameEditor->Text);
  NameEditor->SetText(name);
  if (ChoiceText.empty()) return;
  // A rejected name puts the focus back in the editor so the player can type again at once.
  const auto refocus = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
  };
  if (name.empty() || IsBadArtName(name)) {
    WugonNotice("请正确输入武功名称");
    return refocus();
  }
  if (KFData != nullptr && KFData->IsKnownArtName(name)) {
    WugonNotice("武功名称已经有人命名");
    NameEditor->Clear();
    return refocus();
  }
  HandOn(name, Kind, 1);
}

void TMir_MainWugon::HandOn(const std::string& name, uint8_t kind, uint8_t lightMode) {
  // An earlier light window is closed first because that restores the scene kind; otherwise the
  // new one would save 11 as the kind to return to.
  if (LightChoiceWindow != nullptr) CloseLightChoice();
  OpenLightChoice();
  TMir_BuildLight& data = *LightChoiceData;
  // The fields are set before ComputePages runs on them, and the name is copied while the editor
  // it may come from still exists.
  data.RefArtId = RefArtId;
  data.RefArtLevel = RefArtLevel;
  data.BasicLevel = CommandBar != nullptr ? CommandBar->OwnArtBasicLevel : 0;
  data.ArtName = name;
  data.Kind = kind;
  data.LightMode = lightMode;
  if (lightMode == 2) data.PartnerRefArtId = PartnerRefArtId;
  data.ComputePages();
  LightChoiceWindow->FillSounds();
  // Set only after OpenLightChoice, whose window has by then saved the previous kind for its
  // close.
  if (GameScene != nullptr) GameScene->SceneKind = 11;
  // Tells CloseForm that the creation goes on, so that it does not send the give-up command.
  HandedOn = true;
  CloseForm();
}

void TMir_MainWugon::CloseForm() {
  // Closing in mode 3, or as the initiator in mode 4, gives the creation up and tells the server.
  // The invited side closes without a message.
  if (!HandedOn && (Mode == 3 || (Mode == 4 && Arg == 1))) WugonSend(10, std::string());
  if (CreateWugonWindow == this) CreateWugonWindow = nullptr;
  // The list was added to the window manager as a form of its own, so it is disposed separately.
  // This window goes last because it may be deleted right there.
  DisposeForm(Pop);
  Pop = nullptr;
  DisposeForm(this);
}

void TMir_MainWugon::SelfChallengePassed() {
  // A single art goes straight to mode 3. For a combined one the window stays hidden while a
  // partner is sought, and the kind moves to the command bar, where the mode 4 window reads it.
  if (Category == 1) {
    const auto kind = static_cast<int8_t>(Choice);
    CloseForm();
    OpenCreateWugonWindow(3, kind);
    return;
  }
  HideModal(this);
  if (CommandBar != nullptr) CommandBar->OwnArtCombinedKind = Choice;
  AskForOwnArtPartner();
}

void TMir_MainWugon::InviteAnswer(bool ok) {
  if (ok) {
    if (GameCursor != nullptr) {
      // The cursor file is loaded under number 50 before that mode is selected.
      LoadGameCursorFile(50, "cursor\\cur24_02.ani");
      GameCursor->SetMode(50);
      GameCursor->ArmClickAction([](uint8_t, uint8_t) {
        if (CreateWugonWindow != nullptr) CreateWugonWindow->PickPartner();
      });
    }
    return;
  }
  if (CommandBar != nullptr) CommandBar->OwnArtCombinedKind = 0;
  // Sent by hand because this window is in mode 2, where CloseForm sends nothing.
  WugonSend(10, std::string());
  CloseForm();
}

void TMir_MainWugon::PickPartner() {
  // The pick is over whatever was hit; most failures below ask again, which arms a new one.
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  auto* man = dynamic_cast<Tgk_Man*>(PressedObject());
  if (man == nullptr || MapCharacters == nullptr) return AskForOwnArtPartner();
  // A press on the own character spends the pick: nothing is sent and the
  // hidden window waits for a server answer or a battle to close it.
  if (man == MapCharacters->OwnMan) return;
  if (MapCharacters->IndexOfId(man->Id) < 0) return AskForOwnArtPartner();
  if (man->Group != nullptr) {
    WugonNotice("组队状态不能邀请");
    return AskForOwnArtPartner();
  }
  const uint8_t combined = static_cast<uint8_t>(CommandBar != nullptr ? CommandBar->OwnArtCombinedKind : 0);
  // The partner's worn weapon must lead to the same kind: class 15 gives 3, so it fits only when
  // the combined kind is 3.
  if (OwnArtKindOfWeaponClass(GetWeaponSkillClass(man->Worn[0].ItemId)) != combined) {
    WugonNotice("对方装备武器不符");
    return AskForOwnArtPartner();
  }
  // Four bytes of id followed by one byte of kind.
  WugonSend(5, IntToBytes(static_cast<uint32_t>(man->Id)) + static_cast<char>(combined));
  WugonNotice("讯息已送出，等待对方回应");
  if (CommandBar != nullptr) CommandBar->OwnArtInvitePending = true;
  if (OwnRole != nullptr) OwnRole->AwaitingPartner = 1;
}

bool TMir_MainWugon::CollectReferenceArts(uint8_t purpose, uint8_t kind) {
  // Only purpose 2 rebuilds the lists, and it empties them before the null test, so a missing role
  // leaves an empty list and not an old one.
  if (purpose == 2) {
    Pop->Rows.clear();
    RefArtIds.clear();
    RefArtLevels.clear();
  }
  if (OwnRole == nullptr || KFData == nullptr) return false;
  bool found = false;
  for (const MartialArtSlot& slot : OwnRole->MartialArts) {
    const uint16_t id = slot.ArtId;
    if (id == 0) continue;
    // Purpose 2 lists lower arts as well; the level limit here belongs to the yes-or-no question.
    if (purpose == 1 && slot.Level < 60) continue;
    if (!IsReferenceArtAllowed(id)) continue;
    if (id >= 100 && KFData->GetGrowthValue(id, 100) >= 50.0) continue;
    const int atr = KFData->FindKFAtr(id);
    if (atr == -1) continue;
    bool qualifies = false;
    // The kind is zero-based like the result of FindKFAtr, while a record's categories start at 1:
    // kind 2 matches category 3 in any of the three places.
    if (id >= 10000) {
      qualifies = atr == kind;
    } else if (const KFAtrRecord* r = KFData->FindAtrRecord(id)) {
      qualifies = r->Category1 == kind + 1 || r->Category2 == kind + 1 || r->Category3 == kind + 1;
    }
    if (!qualifies) continue;
    // One match answers the question; filling the list has to look at the remaining arts too.
    if (purpose == 1) return true;
    found = true;
    Pop->Rows.push_back(KFData->GetKFName(id, 0));
    RefArtIds.push_back(id);
    RefArtLevels.push_back(slot.Level);
  }
  return found;
}

bool TMir_MainWugon::IsBadArtName(const std::string& name) {
  // Without a stage the band is 0.
  const int band = GameStage != nullptr ? ServerBand(GameStage->ServerNumber) : 0;
  const bool skipWords = std::find(ArtNameWordListSkipBands.begin(), ArtNameWordListSkipBands.end(), band) !=
                         ArtNameWordListSkipBands.end();
  if (!skipWords && DirtyWords != nullptr && DirtyWords->ContainsDirtyWord(name)) return true;
  // Walks through text that mixes single bytes up to 0x7F with two-byte characters. Of the single
  // bytes only zero and the space are refused.
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b <= 0x7F) {
      if (b == 0x00 || b == 0x20) return true;
      continue;
    }
    // A first byte with nothing after it is half a character, so the name is refused before the
    // next byte would be read.
    if (i + 1 >= name.size()) return true;
    // Bytes 0xA1 and 0x40 join to 0xA140, which is in the forbidden list.
    const uint16_t code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(name[i + 1]));
    if (std::find(std::begin(ForbiddenArtNameCodes), std::end(ForbiddenArtNameCodes), code) !=
        std::end(ForbiddenArtNameCodes))
      return true;
    // Skips the second byte so that it is not taken for the start of another character.
    ++i;
  }
  return false;
}

void TMir_MainWugon::Paint(Surface& t) {
  if (WidgetPics != nullptr && background_ >= 0) WidgetPics->DrawPic(background_, t, Left, Top, true);
  const int32_t x = Left, y = Top;
  constexpr int32_t kBlue = 0x001F, kYellow = 0xFFE0, kGrey = 0x8410;
  if (Mode <= 2) {
    WugonPic(t, "cwugon26", x + 37, y + 80);
    WugonText(t, x + 72, y + 40, Title, kBlue);
    WugonText(t, x + 47, y + 89, ChoiceText, kYellow);
    return;
  }
  if (Mode == 3) {
    WugonPic(t, "cwugon26", x + 48, y + 121);
    WugonPic(t, "cwugon26", x + 48, y + 200);
    WugonTitle(t, x + 72, y + 50, Title, kBlue, 200);
    WugonText(t, x + 96, y + 100, RefCaption, kBlue);
    WugonText(t, x + 96, y + 180, NameCaption, kBlue);
    WugonText(t, x + 58, y + 130, ChoiceText, kYellow);
    return;
  }
  // The window has one column per side, the initiator's on the left. The player's own column has
  // live controls, so pictures stand in for buttons only in the other one.
  const bool initiator = Arg == 1;
  if (initiator) {
    WugonPic(t, "cwugon26", x + 38, y + 158);
    WugonPic(t, "cwugon26", x + 38, y + 232);
    WugonPic(t, "cwugon25", x + 357, y + 275);
    WugonPic(t, "cwugon16", x + 336, y + 305);
  } else {
    WugonPic(t, "cwugon26", x + 282, y + 158);
    WugonPic(t, "cwugon25", x + 113, y + 275);
    WugonPic(t, "cwugon16", x + 92, y + 305);
    WugonPic(t, "cwugon16", x + 336, y + 305);
  }
  WugonTitle(t, x + 150, y + 35, Title, kBlue, 300);
  // Centres a name in a field of 128 pixels at 8 per byte: six bytes leave 80, so the text starts
  // 40 after the base. More than 16 bytes make the offset negative and the name begins left of the
  // field.
  const auto centred = [](int32_t base, const std::string& s) {
    return base + static_cast<int32_t>(std::floor((128 - 8 * static_cast<int32_t>(s.size())) / 2.0));
  };
  WugonText(t, x + centred(72, InitiatorName), y + 102, InitiatorName, 0x0841);
  WugonText(t, x + centred(316, PartnerName), y + 102, PartnerName, 0x0841);
  // Blue captions mark the side the player fills in and grey ones the other side. The partner's
  // name caption is grey for both, since only the initiator names the art.
  WugonText(t, x + 88, y + 138, RefCaption, initiator ? kBlue : kGrey);
  WugonText(t, x + 333, y + 138, RefCaption, initiator ? kGrey : kBlue);
  WugonText(t, x + 88, y + 212, NameCaption, initiator ? kBlue : kGrey);
  WugonText(t, x + 333, y + 212, NameCaption, kGrey);
  if (initiator) {
    WugonText(t, x + 48, y + 167, ChoiceText, kYellow);
    WugonText(t, x + 293, y + 167, PartnerRefArtName, kYellow);
    WugonText(t, x + 295, y + 241, ArtName, kYellow);
  } else {
    WugonText(t, x + 293, y + 167, ChoiceText, kYellow);
    WugonText(t, x + 48, y + 167, PartnerRefArtName, kYellow);
    WugonText(t, x + 48, y + 241, ArtName, kYellow);
    WugonText(t, x + 295, y + 241, ArtName, kYellow);
  }
}

void TMir_MainWugon::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

// ---- the flow ----

TMir_MainWugon* OpenCreateWugonWindow(uint8_t mode, int8_t arg) {
  auto* w = new TMir_MainWugon(mode, arg);
  // Set before the window is shown, because the list and the question callbacks reach it through
  // this pointer.
  CreateWugonWindow = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  w->ShowParticipants(std::string());
  return w;
}

void StartOwnArtCreation(uint8_t made) {
  if (made >= 3) return WugonNotice("自创武功套数已满，每个人最多3套");
  if (CommandBar == nullptr) return;
  // Finds how many tiers pass in a row from the first. With one art made, tiers 1 and 2 passing
  // and 3 failing give passed 2, which is more than 1, so tier 2 is opened and asks for level 80.
  int passed = 3;
  int code = 0;
  for (int k = 1; k <= 3; ++k) {
    code = CommandBar->CheckSelfMadeArtTier(k);
    if (code != 0) {
      passed = k - 1;
      break;
    }
  }
  if (passed > made) {
    CommandBar->OwnArtTier = static_cast<uint8_t>(made + 1);
    // Closing first matters: the open function simply overwrites the global.
    if (CreateWugonWindow != nullptr) CreateWugonWindow->CloseForm();
    OpenCreateWugonWindow(1, -1);
    return;
  }
  static const char* const kReasons[6] = {"实战经验不足", "基本内功不足", "名声不足",
                                          "江湖历练不足", "悟性不足",     "学习点数不足"};
  // The code comes from the first tier that failed and is never 0 here, since three passed tiers
  // always exceed a count below 3.
  if (code >= 1 && code <= 6) WugonNotice(kReasons[code - 1]);
}

void AskForOwnArtPartner() {
  // Also the way back after a failed pick, so the player is asked until a partner is invited or
  // the answer is No.
  Ask(0, "请邀请合体技对象", [](DialogContext, bool ok, int32_t) {
    if (CreateWugonWindow != nullptr) CreateWugonWindow->InviteAnswer(ok);
  });
}

// ---- the light window ----

TMir_LightForm::TMir_LightForm() {
  const bool simplified = IsSimplifiedChinese(0);
  SetBounds(0, 380, 800, 120);
  // The kind is saved here for CloseWindow to restore, so callers may change it only after the
  // window exists.
  if (GameScene != nullptr) SavedSceneMode = static_cast<uint8_t>(GameScene->SceneKind);
  frame_ = WidgetPicIndex("cwugon26");
  highlight_ = WidgetPicIndex("cwugon28");
  OkButton = WugonButton(this, 302, 66, 48, 20, "yes001");
  OkButton->OnClick = [this] { FinishClick(); };
  CancelButton = WugonButton(this, 450, 66, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  DropDownButton = WugonButton(this, 332, 18, 17, 20, "ivt005");
  DropDownButton->OnClick = [this] { DropDownClick(); };
  SoundButton = WugonButton(this, 435, 16, 90, 25, simplified ? "cwugon18" : "cwugon17");
  SoundButton->OnClick = [this] { PlaySoundClick(); };
  PreviewButton = WugonButton(this, 575, 16, 90, 25, simplified ? "cwugon14" : "cwugon13");
  PreviewButton->OnClick = [this] { PreviewClick(); };
  // The negative positions put both page buttons above this window's top edge, next to the
  // pictures they turn.
  PageUpButton = WugonButton(this, 744, -147, 21, 31, "cwugon8");
  PageUpButton->OnClick = [this] { PageUpClick(); };
  PageDownButton = WugonButton(this, 744, -72, 21, 31, "cwugon9");
  PageDownButton->OnClick = [this] { PageDownClick(); };
  SoundPop = new TMir_WugonPop(2);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SoundPop);
}

TMir_LightForm::~TMir_LightForm() {
  if (LightChoiceWindow == this) LightChoiceWindow = nullptr;
}

void TMir_LightForm::CloseWindow() {
  // This ends the window but not LightChoiceData; the callers free that afterwards with
  // FreeLightChoiceData.
  if (GameScene != nullptr) GameScene->SceneKind = SavedSceneMode;
  SoundNumbers.clear();
  if (LightChoiceWindow == this) LightChoiceWindow = nullptr;
  DisposeForm(SoundPop);
  SoundPop = nullptr;
  DisposeForm(this);
}

namespace {

void FreeLightChoiceData() {
  delete LightChoiceData;
  LightChoiceData = nullptr;
}

}  // namespace

void TMir_LightForm::PageUpClick() {
  if (LightChoiceData != nullptr) LightChoiceData->PageUp();
}

void TMir_LightForm::PageDownClick() {
  if (LightChoiceData != nullptr) LightChoiceData->PageDown();
}

void TMir_LightForm::DropDownClick() { SoundPop->PopupAt(Left + 164, Top + 37); }

void TMir_LightForm::PlaySoundClick() {
  if (!SoundText.empty()) PlayEffectSound(SoundKey, true);
}

void TMir_LightForm::SoundChosen(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= SoundNumbers.size()) return;
  SoundText = SoundPop->Rows[static_cast<size_t>(row)];
  // The row shows its place in the list, while SoundNumbers holds the real number of the sound.
  // The strings were made by to_string, so stoi can read them.
  SoundNumber = static_cast<uint16_t>(std::stoi(SoundNumbers[static_cast<size_t>(row)]));
  SoundKey = ArtSoundKey(SoundNumber);
}

void TMir_LightForm::FillSounds() {
  // The limit of 120 is what lets the loop below end: it draws until it has that many different
  // numbers, and only 120 exist.
  const int32_t count = LightChoiceData != nullptr ? std::clamp(LightChoiceData->SoundCount, 0, 120) : 0;
  // One element more than needed, so a number from 1 to 120 is its own index.
  std::vector<bool> drawn(121, false);
  SoundNumbers.clear();
  while (static_cast<int32_t>(SoundNumbers.size()) < count) {
    const int32_t n = 1 + static_cast<int32_t>(RandomBelow(120));
    if (drawn[static_cast<size_t>(n)]) continue;
    drawn[static_cast<size_t>(n)] = true;
    SoundNumbers.push_back(std::to_string(n));
  }
  // The numbers are sorted as text, so "10" comes before "2". The rows are built after this from
  // the same order and therefore match SoundNumbers by index.
  std::sort(SoundNumbers.begin(), SoundNumbers.end());
  SoundPop->Rows.clear();
  for (size_t i = 0; i < SoundNumbers.size(); ++i)
    SoundPop->Rows.push_back(std::to_string(i + 1) + "." +
                             ArtSoundTitles[static_cast<size_t>(std::stoi(SoundNumbers[i]) - 1)]);
  SoundPop->SetItemCount(static_cast<int32_t>(SoundPop->Rows.size()));
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

namespace {

bool AllSlotsFilled() {
  if (LightChoiceData == nullptr) return false;
  const auto& s = LightChoiceData->Slots;
  // A slot of 0 is still empty. Without data the answer is false, so callers may use
  // LightChoiceData after a true.
  return std::all_of(s.begin(), s.end(), [](int32_t v) { return v != 0; });
}

}  // namespace

void TMir_LightForm::PreviewClick() {
  if (!AllSlotsFilled()) return;
  if (SoundText.empty()) return WugonNotice("请选择音效");
  const TMir_BuildLight& data = *LightChoiceData;
  // A combined art is previewed through the server: the partner's id, one byte for each slot, then
  // the sound, which at 120 or less fits in a byte.
  if (data.LightMode == 2) {
    std::string req = IntToBytes(static_cast<uint32_t>(CommandBar != nullptr ? CommandBar->OwnArtPartnerId : 0));
    for (int32_t s : data.Slots) req += static_cast<char>(s);
    req += static_cast<char>(SoundNumber);
    WugonSend(8, req);
    return;
  }
  // The window is out of sight while the preview plays, and a new preview starts only when none is
  // running.
  SetVisible(false);
  if (LightPreviewData == nullptr)
    StartLightPreview(OwnRole != nullptr ? OwnRole->Id : 0, 0, data.Slots, SoundKey);
}

void TMir_LightForm::FinishClick() {
  // Passing this test also proves that LightChoiceData exists, which the question text relies on.
  if (!AllSlotsFilled()) return WugonNotice("请挑选武功光影");
  if (SoundText.empty()) return;
  Ask(0, "确定要完成此自创「" + LightChoiceData->ArtName + "」武功？", [](DialogContext, bool ok, int32_t) {
    if (LightChoiceWindow != nullptr) LightChoiceWindow->FinishAnswer(ok);
  });
}

void TMir_LightForm::FinishAnswer(bool ok) {
  if (LightChoiceData == nullptr) return;
  const TMir_BuildLight& d = *LightChoiceData;
  std::string lights;
  for (int32_t s : d.Slots) lights += static_cast<char>(s);
  const char sound = static_cast<char>(SoundNumber);
  // Both answers end the light choice: No gives up the creation, Yes sends the command that fits
  // the light mode. Changing the lights of an existing art sends neither kind nor name.
  if (!ok) {
    WugonSend(10, std::string());
  } else if (d.LightMode == 1) {
    WugonSend(4, WordToBytes(d.RefArtId) + static_cast<char>(d.Kind) + lights + sound + d.ArtName);
  } else if (d.LightMode == 2) {
    WugonSend(9, WordToBytes(d.RefArtId) + WordToBytes(d.PartnerRefArtId) + static_cast<char>(d.Kind) + lights +
                     sound + d.ArtName);
  } else {
    WugonSend(12, WordToBytes(d.RefArtId) + lights + sound);
  }
  // The reference to the data is not used after this point, since the next call deletes what it
  // refers to.
  CloseWindow();
  FreeLightChoiceData();
}

void TMir_LightForm::CancelClick() {
  // In mode 3 only lights were being changed, so there is no creation to give up.
  if (LightChoiceData != nullptr && LightChoiceData->LightMode != 3) WugonSend(10, std::string());
  CloseWindow();
  FreeLightChoiceData();
}

void TMir_LightForm::DrawHighlight(Surface& t, int32_t mouseX, int32_t mouseY) {
  if (WidgetPics == nullptr || highlight_ < 0 || LightChoiceData == nullptr) return;
  const int32_t selected = LightChoiceData->SelectedCell;
  // A selected cell keeps the highlight wherever the mouse is; without one it follows the mouse.
  // Cell 0 means none, and the picture starts one pixel up and left of the cell.
  if (selected != 0) {
    WidgetPics->DrawPic(highlight_, t, TMir_BuildLight::CellLeft(selected) - 1,
                        TMir_BuildLight::CellTop(selected) - 1, true);
    return;
  }
  const int32_t cell = TMir_BuildLight::CellAt(mouseX, mouseY);
  if (cell != 0)
    WidgetPics->DrawPic(highlight_, t, TMir_BuildLight::CellLeft(cell) - 1, TMir_BuildLight::CellTop(cell) - 1, true);
}

void TMir_LightForm::Paint(Surface& t) {
  if (WidgetPics != nullptr && frame_ >= 0) WidgetPics->DrawPic(frame_, t, Left + 157, Top + 12, true);
  WugonText(t, Left + 85, Top + 20, "音效挑选", 0x001F);
  WugonText(t, Left + 170, Top + 21, SoundText, 0xFFE0);
}

void TMir_LightForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Paint(*h.Target);
    DrawHighlight(*h.Target, h.MouseX, h.MouseY);
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void OpenLightChoice() {
  auto* w = new TMir_LightForm();
  LightChoiceWindow = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  w->SetVisible(true);
  // The window never outlives its data by this path: old data is deleted and a fresh object put in
  // place before the caller fills it. An open light window must be closed beforehand, as both
  // callers do.
  delete LightChoiceData;
  LightChoiceData = new TMir_BuildLight();
}

void CloseLightChoice() {
  // Works without a window too; the data is then still freed.
  if (LightChoiceWindow != nullptr) LightChoiceWindow->CloseWindow();
  FreeLightChoiceData();
}

void CloseAllOwnArtWindows() {
  if (CreateWugonWindow != nullptr) CreateWugonWindow->CloseForm();
  // The preview first: its end shows the light choice again, whose close
  // then restores the scene mode from before the choice.
  if (LightPreviewData != nullptr || LightPreviewWindow != nullptr) TDOV_KFDemo::ClosePreview();
  CloseLightChoice();
}

uint16_t OwnArtForLightChange() {
  if (KFData == nullptr || OwnRole == nullptr) return 0;
  // The first recorded own art that the role has at level 1 or more is taken; 0 means there is
  // none.
  for (const SelfMadeArtRecord& r : KFData->SelfMadeArts)
    if (r.ArtId != 0 && OwnRole->GetMartialArtLevel(r.ArtId) > 0) return r.ArtId;
  return 0;
}

void OpenOwnArtLightChange() {
  // The server answers so only to a creator; a role that knows none of its
  // own arts still gets the window, on art 0, which the server refuses.
  const uint16_t art = OwnArtForLightChange();
  if (LightChoiceWindow != nullptr) CloseLightChoice();
  OpenLightChoice();
  // The data is prepared before FillSounds, which reads its sound count, and the scene kind
  // changes last, after the window has saved the old one.
  LightChoiceData->StartLightChange(art);
  LightChoiceWindow->FillSounds();
  if (GameScene != nullptr) GameScene->SceneKind = 11;
}
