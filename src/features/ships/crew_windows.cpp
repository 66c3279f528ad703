/*
 * Lets a captain invite players aboard and give the crew their posts before setting sail. The
 * invitation window sends a request for each player picked and keeps a list of names; confirming
 * it leads to the crew-work window, or straight to the set-sail question when the list is empty.
 * The crew-work window offers the posts found among the ship's parts, sends the chosen ones and,
 * in mode 1, asks the same question. Each window lives in one global pointer that is null while it
 * is closed, and both read the ship's state from ShipPanel and SeaShips.
 */
#include "features/ships/crew_windows.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/ship_windows.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/const_texts.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TMir_InvitManGetOnShip* InviteAboardWindow = nullptr;
TMir_AllotWork* CrewWorkWindow = nullptr;

namespace {

void CrewNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void CrewSend(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

// 0 stands for no known hull: no ship table, or the current ship not in it.
uint8_t OwnShipHull() {
  if (SeaShips == nullptr) return 0;
  const TMir_Boat* s = SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
  return s != nullptr ? s->HullKind : 0;
}

bool MerchantFigure(uint8_t f) { return (f >= 11 && f <= 18) || (f >= 138 && f <= 145); }

void CrewText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t back, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, 300, 16, text, back == 0});
}

void MakeModal(Tgk_Form* form) {
  if (GameMenuHandler == nullptr || form == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

// The global is cleared before the form is retired, so whatever runs during the closing already
// sees no window. Callers must not rely on the form's members afterwards.
template <class F>
void CloseModalForm(F*& global) {
  F* form = global;
  global = nullptr;
  RetireShipForm(form);
}

}  // namespace

// Tag 927 comes from the invitation window with no names, where the crew-work window was skipped,
// so the captain's posts are sent here first. With tag 0 the posts have already gone out. The
// answer itself is command 18 with 1 for yes and 2 for no.
void AnswerSetSailQuestion(void*, bool ok, int32_t tag) {
  if (ok) {
    if (tag == 927 && ShipPanel != nullptr) {
      const std::string posts = ShipPanel->BuildCaptainPosts();
      if (!posts.empty()) CrewSend(15, posts);
    }
    CrewSend(18, std::string(1, 1));
  } else {
    CrewSend(18, std::string(1, 2));
  }
}

// ---- the invitation window ---------------------------------------------------

TMir_InvitManGetOnShip::TMir_InvitManGetOnShip() {
  SetBounds(380, 114, 270, 350);
  PicId = WidgetPicIndex("ash001");
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(65, 270, 48, 20);
  OkButton->SetPicture("yes001");
  // The handlers go through the global rather than a captured pointer, so a click after the
  // closing finds null and does nothing.
  OkButton->OnClick = [] {
    if (InviteAboardWindow != nullptr) InviteAboardWindow->Confirm();
  };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(148, 270, 48, 20);
  CancelButton->SetPicture("yes002");
  CancelButton->OnClick = [] {
    if (InviteAboardWindow != nullptr) InviteAboardWindow->CancelAll();
  };
}

// The result is the number of numbered rows Paint draws. A kind not listed has none, and kind 8
// among them gets a text instead of the pick area.
int32_t TMir_InvitManGetOnShip::SeatsOfKind(uint8_t kind) {
  switch (kind) {
    case 2:
    case 7: return 1;
    case 3: return 3;
    case 4: return 4;
    case 5:
    case 6: return 6;
    default: return 0;
  }
}

void TMir_InvitManGetOnShip::Open() {
  // The kind in the open ship panel comes before the hull of the current ship, which is used only
  // without a panel.
  Seats = SeatsOfKind(ShipPanel != nullptr ? ShipPanel->ShipKind : OwnShipHull());
  MakeModal(this);
}

// A name is listed once. Its place in the list is its row on screen, so removing one moves those
// below it up.
void TMir_InvitManGetOnShip::AddName(const std::string& name) {
  if (std::find(Names.begin(), Names.end(), name) == Names.end()) Names.push_back(name);
}

void TMir_InvitManGetOnShip::RemoveName(const std::string& name) {
  Names.erase(std::remove(Names.begin(), Names.end(), name), Names.end());
}

// Rows are 25 pixels apart but only 16 high, and each byte of the name is 8 wide. A six-byte name
// in the second row is hit from 45 to 92 across and 105 to 120 down; the gap below it gives -1.
// Paint uses the same offsets.
int32_t TMir_InvitManGetOnShip::NameAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Names.size(); ++i) {
    const int32_t top = 80 + 25 * static_cast<int32_t>(i);
    const int32_t width = 8 * static_cast<int32_t>(Names[i].size());
    if (x >= 45 && x < 45 + width && y >= top && y < top + 16) return static_cast<int32_t>(i);
  }
  return -1;
}

void TMir_InvitManGetOnShip::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (OwnShipHull() == 8) return;
  const int32_t lx = x - Left, ly = y - Top;
  if (lx >= 25 && lx < 89 && ly >= 55 && ly < 71) {
    if (GameCursor != nullptr) {
      GameCursor->SetMode(6);
      // The window hides itself while the player picks a character on the map. Anything else under
      // the cursor makes the cast give null, and PickPlayer still has to be called then, because
      // it is what shows the window again.
      GameCursor->ArmClickAction([](uint8_t, uint8_t) {
        if (InviteAboardWindow != nullptr && GameMenuHandler != nullptr)
          InviteAboardWindow->PickPlayer(dynamic_cast<const Tgk_Man*>(GameMenuHandler->Hover()));
      });
    }
    SetFormShown(this, false);
    return;
  }
  const int32_t row = NameAt(lx, ly);
  if (row >= 0) AskPutOff(Names[static_cast<size_t>(row)]);
}

// The window is shown first, so each early return below leaves it visible. Sending the request
// does not list the name; that takes a call of AddName.
void TMir_InvitManGetOnShip::PickPlayer(const Tgk_Man* man) {
  SetFormShown(this, true);
  const int32_t own = MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0);
  if (man == nullptr || man->Id == own) return;
  // Only players in the roster can be asked, since putting someone off later finds the id through
  // the roster by name.
  if (PlayerRoster == nullptr || PlayerRoster->GetById(man->Id) == nullptr) return;
  if (MapCharacters != nullptr && MapCharacters->GetById(man->Id) == man) {
    if (man->PartyId != 0) return CrewNotice("此人在组队状态不能上船");
    if (man->Pet != nullptr) return CrewNotice("宠物不能带上船");
    // The second follower is the hired mercenary; the first, the cart of an escort job.
    if (man->Escort != nullptr) return CrewNotice("佣兵不能带上船");
    if (man->Cart != nullptr) return CrewNotice("运镖不能上船");
    if (man->Horse != nullptr) return CrewNotice("带马不能上船");
    // Both sides must be of the same sort: a merchant figure may ask only merchant figures,
    // another figure only others.
    const bool ownMerchant = MerchantFigure(MapCharacters->OwnCharacter().GetFigure());
    const bool theirMerchant = MerchantFigure(man->GetFigure());
    if (ownMerchant && !theirMerchant) return CrewNotice("只能邀请商人");
    if (!ownMerchant && theirMerchant) return CrewNotice("不能邀请商人");
  }
  CrewSend(13, IntToBytes(static_cast<uint32_t>(man->Id)));
}

// The question carries the name and looks the id up when it is answered, so a player who has left
// the roster meanwhile is skipped. The row stays until RemoveName is called.
void TMir_InvitManGetOnShip::AskPutOff(const std::string& name) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithData(name, "你是否要请" + name + "下船？",
                                [](DialogContext, bool ok, const std::string& data) {
                                  if (ok && PlayerRoster != nullptr) {
                                    const int i = PlayerRoster->IndexOfName(data);
                                    if (const Tgk_Player* p = i >= 0 ? PlayerRoster->GetByIndex(i) : nullptr)
                                      CrewSend(29, IntToBytes(static_cast<uint32_t>(p->Id)));
                                  }
                                  // Runs after either answer, to give the window its focus and
                                  // modal state back; MakeModal ignores null if it was closed
                                  // meanwhile.
                                  MakeModal(InviteAboardWindow);
                                },
                                nullptr);
}

// Mode 1 makes the crew-work window ask the set-sail question after its own confirmation. With no
// names there is nobody to give work to, so the question is asked here with tag 927. Names is read
// before Close, and only globals are used after it.
void TMir_InvitManGetOnShip::Confirm() {
  if (!Names.empty()) {
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    Close();
    if (CrewWorkWindow == nullptr) OpenCrewWorkWindow(1);
    return;
  }
  Close();
  if (SharedConfirmBox != nullptr) SharedConfirmBox->AskWithTag(927, "确定要出海吗？", AnswerSetSailQuestion, nullptr);
}

// Puts everyone off and empties the list but leaves the window open. A name no longer in the
// roster is dropped without a command.
void TMir_InvitManGetOnShip::CancelAll() {
  for (const std::string& name : Names) {
    const int i = PlayerRoster != nullptr ? PlayerRoster->IndexOfName(name) : -1;
    if (const Tgk_Player* p = i >= 0 ? PlayerRoster->GetByIndex(i) : nullptr)
      CrewSend(29, IntToBytes(static_cast<uint32_t>(p->Id)));
  }
  Names.clear();
}

void TMir_InvitManGetOnShip::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  CrewText(target, Left + 86, Top + 20, 0x0015, 0, "邀人上船");
  for (int32_t k = 1; k <= Seats; ++k) CrewText(target, Left + 25, Top + 80 + 25 * (k - 1), 0x001F, 0, std::to_string(k) + ".");
  const int32_t hovered = NameAt(MouseX - Left, MouseY - Top);
  for (size_t i = 0; i < Names.size(); ++i) {
    const bool hot = static_cast<int32_t>(i) == hovered;
    CrewText(target, Left + 45, Top + 80 + 25 * static_cast<int32_t>(i), hot ? 0xFFFF : 0x001F, hot ? 0x001F : 0, Names[i]);
  }
  if (OwnShipHull() == 8) {
    CrewText(target, Left + 25, Top + 55, 0x0015, 0, "请独自前往战场");
  } else {
    const bool hot = MouseX >= Left + 25 && MouseX < Left + 73 && MouseY >= Top + 55 && MouseY < Top + 71;
    CrewText(target, Left + 25, Top + 55, hot ? 0xFFFF : 0x0015, hot ? 0x001F : 0, "点选玩家");
  }
}

void TMir_InvitManGetOnShip::Render(Tgk_MenuHandler& handler) {
  // The position is kept because Paint gets no handler, yet needs the mouse to find the hovered
  // row.
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  RenderSelfAndChildren(handler);
}

void TMir_InvitManGetOnShip::Close() { CloseModalForm(InviteAboardWindow); }

void OpenInviteAboardWindow() {
  if (InviteAboardWindow != nullptr) return;
  EnsureHeldForm(InviteAboardWindow);
  SetFormShown(InviteAboardWindow, true);
  InviteAboardWindow->Open();
}

// ---- the crew-work window ------------------------------------------------------

TMir_AllotWorkPop::TMir_AllotWorkPop(TMir_AllotWork* owner) : TMir_TextInputPop(nullptr), Work(owner) {
  SetBounds(185, 127, 101, 199);
  if (UpButton != nullptr) UpButton->SetBounds(85, 4, 15, 15);
  if (DownButton != nullptr) DownButton->SetBounds(85, 180, 15, 15);
  if (Thumb != nullptr) Thumb->SetBounds(88, 20, 10, 10);
}

// With TopLine 3, a click at 45 down falls into the second row, 42 to 57, and picks entry 4. A
// click between rows does nothing. One on a row past the end of the list closes the popup, and
// PickPost rejects the index.
void TMir_AllotWorkPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Work == nullptr) return;
  const int32_t lx = x - Left, ly = y - Top;
  if (lx < 4 || lx > 85) return;
  for (int32_t i = 0; i < kShownLines; ++i) {
    const int32_t top = 22 + 20 * i;
    if (ly >= top && ly < top + 16) {
      Work->PickPost(i + TopLine);
      if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
      return;
    }
  }
}

void TMir_AllotWorkPop::Paint(Surface& target) {
  if (Work == nullptr) return;
  for (int32_t i = 0; i < kShownLines; ++i) {
    const size_t n = static_cast<size_t>(TopLine + i);
    if (n >= Work->FreePosts.size()) break;
    const int32_t y = Top + 22 + 20 * i;
    const bool hot = MouseX >= Left + 4 && MouseX <= Left + 85 && MouseY >= y && MouseY < y + 16;
    const std::string& text = Work->FreePosts[n];
    CrewText(target, Left + 5, y, hot ? 0x07E0 : 0x001F, hot ? 0xF800 : 0, text);
    // A character takes two bytes here: bytes 2 and 3 hold the numeral and the kind starts at byte
    // 4. The numeral counts from 1, so the second cannon post shows the name of CannonCodes[1]
    // beside it.
    if (hot && text.size() > 4 && text.compare(4, std::string::npos, "炮舱") == 0 && ShipPanel != nullptr) {
      const int32_t number = IndexOfChineseNumeral(text.substr(2, 2));
      if (number >= 1 && static_cast<size_t>(number) <= ShipPanel->CannonCodes.size())
        CrewText(target, Left + 75, y, 0x0841, 0xFFE0, ShipPanel->ShipItemName(ShipPanel->CannonCodes[static_cast<size_t>(number - 1)]));
    }
  }
}

void TMir_AllotWorkPop::Render(Tgk_MenuHandler& handler) {
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  RenderSelfAndChildren(handler);
}

TMir_AllotWork::TMir_AllotWork(uint8_t mode) : Mode(mode) {
  SetBounds(230, 25, 330, 489);
  PicId = WidgetPicIndex("seaf07");
  auto* ok = new Tgk_Button(this);
  ok->SetBounds(80, 387, 64, 28);
  ok->SetPicture("seaf11");
  ok->OnClick = [this] { Confirm(); };
  auto* cancel = new Tgk_Button(this);
  cancel->SetBounds(190, 387, 64, 28);
  cancel->SetPicture("seaf12");
  cancel->OnClick = [this] { Reset(); };
  // Mode 2 gets a button that closes without sending anything; in mode 1 the window offers only
  // confirm and reset.
  if (mode == 2) {
    auto* close = new Tgk_Button(this);
    close->SetBounds(306, 1, 23, 23);
    close->SetPicture("seaf08");
    close->OnClick = [] { TMir_AllotWork::Close(); };
  }
  for (int32_t row = 2; row <= 7; ++row) {
    // Rows 2 to 7 index Crew, CrewPosts, CrewNames and Chosen alike. Buttons are made once, for
    // those aboard now, so a crew change while the window is open adds none.
    if (ShipPanel == nullptr || ShipPanel->Crew[static_cast<size_t>(row)] == 0) continue;
    auto* b = new Tgk_Button(this);
    b->SetBounds(264, 20 + 40 * row, 17, 20);
    b->SetPicture("ivt005");
    b->Tag = row;
    b->OnClick = [this, row] { OpenPop(row); };
    RowButtons[static_cast<size_t>(row)] = b;
  }
  Pop = new TMir_AllotWorkPop(this);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Pop);
}

// The handler holds plain pointers to the popup, so it must let go of it as popup and as form
// before the delete.
TMir_AllotWork::~TMir_AllotWork() {
  if (Pop != nullptr) {
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->Popup == Pop) GameMenuHandler->SetPopup(nullptr);
      GameMenuHandler->RemoveForm(Pop);
    }
    delete Pop;
  }
}

// Codes 1 to 5 are masts, 10 to 16 cannon posts, 20 to 26 repair posts; 12 is the third cannon
// post. Another code, 0 included, gives an empty text.
std::string TMir_AllotWork::PostText(uint8_t code) {
  auto numeral = [](int32_t i) { return i >= 0 && i < 10 ? std::string(ChineseNumerals[static_cast<size_t>(i)]) : std::string(); };
  if (code >= 1 && code <= 5) return "第" + numeral(code - 1) + "桅杆";
  if (code >= 10 && code <= 16) return "第" + numeral(code - 10) + "炮舱";
  if (code >= 20 && code <= 26) return "第" + numeral(code - 20) + "修复室";
  return std::string();
}

// The reverse of PostText: the numeral counts from 1, so the third cannon post is 3 + 9 = 12 and
// the third repair post 3 + 19 = 22. Standby is 0, and its four bytes also fall under the length
// test that guards substr.
uint8_t TMir_AllotWork::PostCode(const std::string& text) {
  if (text.size() < 6 || text == "待命") return 0;
  const int32_t n = IndexOfChineseNumeral(text.substr(2, 2));
  const std::string kind = text.substr(4);
  if (kind == "炮舱") return static_cast<uint8_t>(n + 9);
  if (kind == "修复室") return static_cast<uint8_t>(n + 19);
  return static_cast<uint8_t>(n);
}

void TMir_AllotWork::BuildPosts() {
  FullPosts.clear();
  FreePosts.clear();
  if (ShipPanel != nullptr) {
    int32_t masts = 0, count = 0, previous = -1;
    for (const std::string& c : ShipPanel->PartCodes) {
      // The tens of a part code give its class, so 23 is class 2. The codes must be numeric, as
      // stoi throws otherwise.
      const int32_t cls = std::stoi(c) / 10;
      if (cls == 1) {
        if (masts < 10) FullPosts.push_back("第" + std::string(ChineseNumerals[static_cast<size_t>(masts)]) + "桅杆");
        ++masts;
      } else if (cls == 2 || cls == 5) {
        // Masts are counted over the whole ship, but the cannon and repair count restarts when the
        // class changes, so the numbering relies on the parts of one class standing together. The
        // limit of 7 matches the seven codes each of the two kinds has.
        if (cls != previous) count = 0;
        if (count < 7) FullPosts.push_back("第" + std::string(ChineseNumerals[static_cast<size_t>(count)]) + (cls == 2 ? "炮舱" : "修复室"));
        ++count;
      }
      previous = cls;
    }
  }
  // Standby has to stay last: BuildAssignment recognises it by its place at the end of the list.
  FullPosts.push_back("待命");
  FreePosts = FullPosts;
  for (int32_t row = 2; row <= 7; ++row)
    Chosen[static_cast<size_t>(row)] = ShipPanel != nullptr ? PostText(ShipPanel->CrewPosts[static_cast<size_t>(row)]) : std::string();
}

void TMir_AllotWork::Open() {
  BuildPosts();
  MakeModal(this);
}

void TMir_AllotWork::OpenPop(int32_t row) {
  // Remembers the row for PickPost, which is told only the index in the popup.
  EditedRow = row;
  if (Pop == nullptr) return;
  Pop->SetItemCount(static_cast<int32_t>(FreePosts.size()));
  Tgk_PopForm::PopupAt(Pop, Left + 185, Top + 120 + 40 * (row - 2));
}

// The choice is stored first and the free list then rebuilt from the full one, so the post this
// row had before becomes free again. Standby is never counted as taken and can be given to several
// people.
void TMir_AllotWork::PickPost(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= FreePosts.size() || EditedRow < 2 || EditedRow > 7) return;
  Chosen[static_cast<size_t>(EditedRow)] = FreePosts[static_cast<size_t>(index)];
  FreePosts.clear();
  for (const std::string& post : FullPosts) {
    bool taken = false;
    for (int32_t row = 2; row <= 7; ++row) taken = taken || (post != "待命" && Chosen[static_cast<size_t>(row)] == post);
    if (!taken) FreePosts.push_back(post);
  }
  if (Pop != nullptr) {
    // The list may have become shorter, so scrolling starts again from the top.
    Pop->TopLine = 0;
    Pop->SetItemCount(static_cast<int32_t>(FreePosts.size()));
  }
}

// Empties each row but sends nothing; BuildAssignment reads an empty row as standby.
void TMir_AllotWork::Reset() {
  FreePosts = FullPosts;
  for (std::string& c : Chosen) c.clear();
}

// First comes an entry of person id and post code for each crew member with a real post; standby,
// or a post the ship does not have, adds nothing. Then come entries for the posts still free, with
// the ship's id in the person's place.
std::string TMir_AllotWork::BuildAssignment() const {
  std::string data;
  if (ShipPanel == nullptr) return data;
  for (int32_t row = 2; row <= 7; ++row) {
    const int32_t id = ShipPanel->Crew[static_cast<size_t>(row)];
    if (id == 0) continue;
    const std::string text = Chosen[static_cast<size_t>(row)].empty() ? "待命" : Chosen[static_cast<size_t>(row)];
    const auto at = std::find(FullPosts.begin(), FullPosts.end(), text);
    if (at == FullPosts.end() || at + 1 == FullPosts.end()) continue;
    data += IntToBytes(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(PostCode(text)));
  }
  const std::string ship = IntToBytes(static_cast<uint32_t>(SeaShips != nullptr ? SeaShips->CurrentShip : ShipPanel->ShipId));
  bool mast = false, cannon = false, repair = false;
  for (const std::string& post : FreePosts) {
    if (post == "待命" || post.size() < 6) continue;
    const std::string kind = post.substr(4);
    bool* done = kind == "炮舱" ? &cannon : kind == "修复室" ? &repair : &mast;
    // One free post per kind is enough. If cannon 2, cannon 3 and mast 1 are free, the ship is
    // entered with 11 and 1, and cannon 3 is left out.
    if (*done) continue;
    *done = true;
    data += ship + std::string(1, static_cast<char>(PostCode(post)));
  }
  return data;
}

// The assignment is built and Mode copied before Close, since this window is retired by it. Tag 0
// keeps AnswerSetSailQuestion from sending posts a second time.
void TMir_AllotWork::Confirm() {
  CrewSend(15, BuildAssignment());
  const uint8_t mode = Mode;
  Close();
  if (mode == 1 && SharedConfirmBox != nullptr) SharedConfirmBox->AskWithTag(0, "确定要出海吗？", AnswerSetSailQuestion, nullptr);
}

void TMir_AllotWork::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    const int32_t rowPic = WidgetPics->IndexOfPic("yes003");
    // The row pictures are drawn before the texts, which lie on top of them. The spacing of 40 is
    // shared with the row buttons and OpenPop.
    for (int32_t row = 2; row <= 7; ++row) {
      if (ShipPanel == nullptr || ShipPanel->Crew[static_cast<size_t>(row)] == 0) continue;
      const int32_t y = Top + 95 + 40 * (row - 2);
      WidgetPics->DrawPicRect(rowPic, target, Left + 185, y, Rect{0, 0, 70, 32}, true);
      WidgetPics->DrawPicRect(rowPic, target, Left + 255, y, Rect{127, 0, 158, 32}, true);
    }
  }
  for (int32_t row = 2; row <= 7; ++row) {
    if (ShipPanel == nullptr || ShipPanel->Crew[static_cast<size_t>(row)] == 0) continue;
    CrewText(target, Left + 194, Top + 103 + 40 * (row - 2), 0xFFE0, 0, Chosen[static_cast<size_t>(row)]);
    CrewText(target, Left + 55, Top + 105 + 40 * (row - 2), 0x001F, 0, ShipPanel->CrewNames[static_cast<size_t>(row)]);
  }
  CrewText(target, Left + 132, Top + 70, 0x0841, 0, "分配工作");
}

void TMir_AllotWork::Close() { CloseModalForm(CrewWorkWindow); }

// A second call while the window is open changes nothing, not even the mode. The constructor
// already reads the crew from ShipPanel, so the panel should be filled before this is called.
void OpenCrewWorkWindow(uint8_t mode) {
  if (CrewWorkWindow != nullptr) return;
  CrewWorkWindow = new TMir_AllotWork(mode);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(CrewWorkWindow);
    GameMenuHandler->ShowForm(CrewWorkWindow, true);
  }
  CrewWorkWindow->Open();
}
