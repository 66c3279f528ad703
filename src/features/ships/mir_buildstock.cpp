/*
 * Runs the control strip under the shipyard picture: chat input, scroll arrows, builders' time
 * bars and hover texts. The strip keeps little of its own and works on the one model in
 * ShipyardModel, changing its first visible tab or slot and its selected entry and then having it
 * reload the pictures. Requests such as finishing the ship go out through BarSend. Painting also
 * drives the time bars, whose end can send a request or clear a builder place, so the model
 * pointer is tested again after painting. CloseBar takes the bar out of use at once, while its
 * memory is normally released later by the window manager.
 */
#include "features/ships/mir_buildstock.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_doshipitem.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/sea_geometry.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_selecttalkerform.h"

TMir_BuildStock* ShipyardBar = nullptr;

namespace {

std::string BarByte(int32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

void BarSend(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

// The map's character list is asked first; without it the own role supplies the id, and -1 stands
// for neither being there.
int32_t BarOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : -1;
}

// Falls back from the map figure to the player roster. An empty result means the name is unknown,
// which is why RunTimeBars rejects an empty builder name before comparing the two.
std::string BarOwnName() {
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) return MapCharacters->OwnMan->GetName();
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(BarOwnId()) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

Tgk_Button* BarButton(TMir_BuildStock* bar, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* b = new Tgk_Button(bar);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

void BarText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t back, int32_t width, int32_t line,
          const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, width, line, text, true});
}

void BarPic(Surface& target, const char* name, int32_t x, int32_t y) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPics->IndexOfPic(name), target, x, y, true);
}

// Counts 8 pixels per byte, not per character. A name of 6 bytes is 48 wide, so centring it in 112
// pixels starts it (112 - 48) / 2 = 32 pixels in.
int32_t BarWidth(const std::string& s) { return 8 * static_cast<int32_t>(s.size()); }

// The lines of a part's hover text: name, durability, capacity and power,
// then its range or defence.
std::vector<std::string> BarPartLines(const TMir_BuildShip& yard, const ShipPartEntry& part, bool rangeLine) {
  std::vector<std::string> lines;
  lines.push_back(part.Name);
  lines.push_back("耐久度：" + std::to_string(part.Durability));
  const ShipItemRecord* r = yard.PartRecord(part.PartId);
  // Without a table record only the name and durability can be told, as both come from the entry
  // itself.
  if (r == nullptr) return lines;
  if (r->Capacity != 0) lines.push_back("置入量：" + std::to_string(r->Capacity));
  if (r->Power != 0) lines.push_back("影响动力：" + std::to_string(r->Power));
  if (!rangeLine) return lines;
  const int32_t id = part.PartId;
  // Row numbers count from 1, the name table from 0.
  auto row = [](int32_t n) { return std::string(SupplyRowNames[static_cast<size_t>(n - 1)]); };
  if (id == 20) lines.push_back("射程：长程");
  if (id == 21 || id == 22) lines.push_back("射程：中程");
  if (id == 23 || id == 24) lines.push_back("射程：短程");
  // The id selects the supply row: 40 gives row 3 and 44 gives row 7. Part 45 covers both of these
  // rows and gets its own line.
  if (id >= 40 && id <= 44) lines.push_back("防御：" + row(id - 37));
  if (id == 45) lines.push_back("防御：" + row(3) + "," + row(7));
  return lines;
}

}  // namespace

// Child positions are relative to the bar, whose top is at screen y 480. The handlers capture
// this, so no button may outlive the bar.
TMir_BuildStock::TMir_BuildStock() {
  SetBounds(0, 480, 800, 120);
  FinishButton = BarButton(this, 3, 8, 55, 26, "seaf21");
  FinishButton->OnClick = [this] { FinishShip(); };
  ChatInput = new Tgk_Editor(this);
  ChatInput->SetBounds(246, 12, 336, 20);
  ChatInput->SetMaxLength(84);
  ChatInput->OnEnter = [this](uint16_t, uint8_t) { SendChat(); };
  ChannelListButton = BarButton(this, 153, 12, 20, 20, "btn001");
  ChannelButton = new TMir_DlgButton(this);
  ChannelButton->SetBounds(173, 13, 76, 20);
  // Starts on the channel already chosen in the control bar, so that entering the shipyard does
  // not change where a line goes.
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr)
    ChannelButton->SetChannel(ControlBar->ChannelButton->Channel);
  ChannelButton->OnChannelStepped = [this] {
    FocusChat();
    AfterChannelChoice();
  };
  TabsLeftArrow = BarButton(this, 23, 74, 28, 28, "seaf29");
  TabsLeftArrow->OnClick = [this] { TabsLeft(); };
  TabsRightArrow = BarButton(this, 658, 74, 28, 28, "seaf30");
  TabsRightArrow->OnClick = [this] { TabsRight(); };
  // A negative y puts the row arrows above the bar, beside the slot rows: -88 is screen y 392, and
  // -32 for the third row is 448.
  Row2LeftArrow = BarButton(this, 136, -88, 16, 16, "seaf27");
  Row2LeftArrow->OnClick = [this] { Row2Left(); };
  Row2RightArrow = BarButton(this, 552, -88, 16, 16, "seaf28");
  Row2RightArrow->OnClick = [this] { Row2Right(); };
  Row3LeftArrow = BarButton(this, 166, -32, 16, 16, "seaf27");
  Row3LeftArrow->OnClick = [this] { Row3Left(); };
  Row3RightArrow = BarButton(this, 509, -32, 16, 16, "seaf28");
  Row3RightArrow->OnClick = [this] { Row3Right(); };
  UpArrow = BarButton(this, 62, 72, 10, 11, "seaf25");
  UpArrow->OnClick = [this] { PreviousPart(); };
  DownArrow = BarButton(this, 62, 89, 10, 11, "seaf26");
  DownArrow->OnClick = [this] { NextPart(); };
  // The pop-up is a form of its own in the window manager, not a child of the bar, so the bar has
  // to remove and free it separately.
  ChannelPop = new TMir_ChannelPop(1);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ChannelPop);
  ChannelListButton->OnClick = [this] { Tgk_PopForm::PopupAt(ChannelPop, 0, 0); };
}

TMir_BuildStock::~TMir_BuildStock() {
  // Compared first because a bar waiting in the free list may be destroyed after a new one has
  // taken the global.
  if (ShipyardBar == this) ShipyardBar = nullptr;
  // The pop-up is the bar's own unless CloseBar has handed it to the
  // window manager's free list.
  if (ChannelPop != nullptr) {
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(ChannelPop);
    delete ChannelPop;
  }
}

// Places count from 1 to 4 and others are ignored. The new bar is set up before it is stored, and
// storing it frees a bar still running at that place.
void TMir_BuildStock::StartTimeBar(int32_t place) {
  if (place < 1 || place > 4) return;
  auto bar = std::make_unique<TMir_TimeBar>();
  bar->Setup(3, Rect{0, 0, 48, 6}, 120, 0x001F, 0x0015, TimerPlaces[static_cast<size_t>(place)]);
  TimeBars[static_cast<size_t>(place)] = std::move(bar);
}

void TMir_BuildStock::FreeTimeBar(int32_t place) {
  if (place < 1 || place > 4) return;
  TimeBars[static_cast<size_t>(place)].reset();
}

// Closes the current bar; with none open it does nothing, so a repeated call has no effect.
void TMir_BuildStock::CloseBar() {
  TMir_BuildStock* bar = ShipyardBar;
  if (bar == nullptr) return;
  // The global is cleared before anything is taken down, so code reached from here on finds no bar
  // to work with.
  ShipyardBar = nullptr;
  // The bar object may stay in the free list for a while, so its timers are dropped now and cannot
  // finish in the meantime.
  for (auto& t : bar->TimeBars) t.reset();
  if (GameMenuHandler == nullptr) {
    // With no window manager there is no free list, and the destructor frees the pop-up as well.
    delete bar;
    return;
  }
  GameMenuHandler->RemoveForm(bar->ChannelPop);
  GameMenuHandler->QueueFree(bar->ChannelPop);
  // The free list owns the pop-up from here on; a pointer left in place would make the destructor
  // delete it a second time.
  bar->ChannelPop = nullptr;
  GameMenuHandler->SetModal(false, bar);
  GameMenuHandler->ShowForm(bar, false);
  GameMenuHandler->QueueFree(bar);
}

void TMir_BuildStock::FocusChat() {
  if (GameMenuHandler != nullptr && ChatInput != nullptr) GameMenuHandler->SetFocus(ChatInput);
}

// Sends through the control bar by lending its editor the text, so the shipyard has no chat rules
// of its own.
void TMir_BuildStock::SendChat() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  ControlBar->ChatEditor->SetText(ChatInput->Text);
  ControlBar->SendChatLine();
  // A changed editor text is taken as the sign that the line was accepted. If it is still the
  // same, the input stays for the player to edit or send again.
  if (ControlBar->ChatEditor->Text != ChatInput->Text) ChatInput->Clear();
}

// The history belongs to the control bar: it steps its own editor, and the result is copied back
// into the bar's input. The line is therefore the same one the control bar would show.
void TMir_BuildStock::PreviousChatLine() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  ControlBar->HistoryPrev();
  ChatInput->SetText(ControlBar->ChatEditor->Text);
}

void TMir_BuildStock::NextChatLine() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  ControlBar->HistoryNext();
  ChatInput->SetText(ControlBar->ChatEditor->Text);
}

// Only asks for the ship to be finished, and only for the captain while no making window is open.
// The model stays as it is.
void TMir_BuildStock::FinishShip() {
  if (PartMakingWindow != nullptr || ShipyardModel == nullptr || !ShipyardModel->OwnIsCaptain()) return;
  BarSend(7, BarByte(ShipyardModel->ShipNumber));
}

void TMir_BuildStock::ChooseChannel(int32_t index) {
  // Channel 1 additionally resets the whisper target window. SetTalkTargetByName calls SetChannel
  // directly and so skips that reset, as it has just set the target itself.
  SetChannel(index);
  if (index == 1 && WhisperTargetWindow != nullptr) WhisperTargetWindow->ResetInput();
}

// Sets both channel buttons, the bar's and the control bar's, because SendChat sends through the
// latter. The focus then returns to the input so that typing can go on.
void TMir_BuildStock::SetChannel(int32_t index) {
  if (ChannelButton != nullptr) ChannelButton->SetChannel(static_cast<uint8_t>(index));
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr)
    ControlBar->ChannelButton->SetChannel(static_cast<uint8_t>(index));
  FocusChat();
}

// Looks the name up in the roster before changing anything: an unknown player gives a notice, and
// the old target and channel stay.
void TMir_BuildStock::SetTalkTargetByName(const std::string& name) {
  const int i = PlayerRoster != nullptr ? PlayerRoster->IndexOfName(name) : -1;
  const Tgk_Player* p = i >= 0 ? PlayerRoster->GetByIndex(i) : nullptr;
  if (p == nullptr) {
    ShowShipNotice(name + " 不在游戏中");
    return;
  }
  if (ControlBar != nullptr) ControlBar->WhisperTarget = p->Id;
  if (MessageLog != nullptr) MessageLog->AddChatLine("交谈对象设为 " + name, 3);
  SetChannel(1);
}

void TMir_BuildStock::AfterChannelChoice() {
  // For hull kind 1 the arrows of the third row are hidden again after a channel step.
  if (ShipyardModel != nullptr && ShipyardModel->HullKind == 1) HideLowerRowArrows();
}

// ---- the arrows ----------------------------------------------------------------------

void TMir_BuildStock::SetArrow(Tgk_Button* arrow, bool visible) {
  // Acts only on a real change, so handlers can call it on every press. A missing arrow is
  // ignored.
  if (arrow != nullptr && (arrow->Visible != 0) != visible) arrow->SetVisible(visible);
}

void TMir_BuildStock::ShowUpDownArrows() {
  SetArrow(UpArrow, true);
  SetArrow(DownArrow, true);
}

void TMir_BuildStock::HideLowerRowArrows() {
  SetArrow(Row3LeftArrow, false);
  SetArrow(Row3RightArrow, false);
}

// The left arrow disappears on the press that finds FirstTab already at 1, not on the one that
// reaches it. Any step to the left proves there is something to the right, so the other arrow
// comes back.
void TMir_BuildStock::TabsLeft() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0) return;
  if (m->FirstTab < 2) {
    SetArrow(TabsLeftArrow, false);
  } else {
    SetArrow(TabsRightArrow, true);
    --m->FirstTab;
    m->ShowTabs(m->FirstTab);
  }
  // Tested after ShowTabs, which may have cleared the selection. The same tab position now stands
  // for another category, so the entry number shown must be fetched anew.
  if (m->SelectedTab != 0) {
    const int32_t c = m->FirstTab + m->SelectedTab - 1;
    if (c <= TMir_BuildShip::Categories) ShownEntry = m->SelectedEntry[static_cast<size_t>(c)];
  }
}

void TMir_BuildStock::TabsRight() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0) return;
  // FirstTab stops at 6, where tab 7 shows category 6 + 7 - 1 = 12, the last.
  if (m->FirstTab > 5) {
    SetArrow(TabsRightArrow, false);
  } else {
    SetArrow(TabsLeftArrow, true);
    ++m->FirstTab;
    m->ShowTabs(m->FirstTab);
  }
  if (m->SelectedTab != 0) {
    const int32_t c = m->FirstTab + m->SelectedTab - 1;
    if (c <= TMir_BuildShip::Categories) ShownEntry = m->SelectedEntry[static_cast<size_t>(c)];
  }
}

void TMir_BuildStock::PreviousPart() {
  TMir_BuildShip* m = ShipyardModel;
  // Without a selected tab there is no category to step through, and during a drag the entry must
  // not change, since MouseUp reads it again on release.
  if (m == nullptr || m->Drag != 0 || m->SelectedTab == 0) return;
  const int32_t c = m->FirstTab + m->SelectedTab - 1;
  if (c > TMir_BuildShip::Categories) return;
  // A reference, so the step below changes the model's selection itself.
  uint8_t& e = m->SelectedEntry[static_cast<size_t>(c)];
  if (e < 2) {
    SetArrow(UpArrow, false);
  } else {
    SetArrow(DownArrow, true);
    --e;
    // Only the selected tab shows another part, so its picture alone is reloaded.
    m->LoadPicture(m->TabPictures[m->SelectedTab], m->Stock[static_cast<size_t>(c)][e].PictureName);
  }
  ShownEntry = e;
}

void TMir_BuildStock::NextPart() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0 || m->SelectedTab == 0) return;
  const int32_t c = m->FirstTab + m->SelectedTab - 1;
  if (c > TMir_BuildShip::Categories) return;
  uint8_t& e = m->SelectedEntry[static_cast<size_t>(c)];
  // The entry limit is tested first: at entry 50 the lookup of e + 1 would read beyond the array.
  // An empty next entry counts as the end of the stock, so stepping relies on entries without
  // gaps.
  if (e < TMir_BuildShip::CategoryEntries && m->Stock[static_cast<size_t>(c)][e + 1u].PartId != 0) {
    SetArrow(UpArrow, true);
    ++e;
    m->LoadPicture(m->TabPictures[m->SelectedTab], m->Stock[static_cast<size_t>(c)][e].PictureName);
  } else {
    SetArrow(DownArrow, false);
  }
  ShownEntry = e;
}

void TMir_BuildStock::Row2Left() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0) return;
  // Slot 13 is the first of this row. As with the tabs, the arrow is hidden by the press that can
  // go no further.
  if (m->FirstRow2 < 14) return SetArrow(Row2LeftArrow, false);
  SetArrow(Row2RightArrow, true);
  --m->FirstRow2;
  m->ShowRow2(m->FirstRow2);
}

void TMir_BuildStock::Row2Right() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0) return;
  // FirstRow2 + 5 is the slot that would come into view: from 13 that is slot 18. If the hull
  // cannot use it the row stays, and at 23 the next one, 28, already belongs to the third row.
  if (m->FirstRow2 >= 23 || m->Slots[m->FirstRow2 + 5u].Usable == 0) return SetArrow(Row2RightArrow, false);
  SetArrow(Row2LeftArrow, true);
  ++m->FirstRow2;
  m->ShowRow2(m->FirstRow2);
}

void TMir_BuildStock::Row3Left() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0) return;
  // The third row begins at slot 28, so nothing lies further left.
  if (m->FirstRow3 < 29) return SetArrow(Row3LeftArrow, false);
  SetArrow(Row3RightArrow, true);
  --m->FirstRow3;
  m->ShowRow3(m->FirstRow3);
}

void TMir_BuildStock::Row3Right() {
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr || m->Drag != 0) return;
  // The limit has to come first: at 39 the slot looked up would be 43, beyond the array. From 28
  // the row moves only if slot 32 is usable.
  if (m->FirstRow3 >= 39 || m->Slots[m->FirstRow3 + 4u].Usable == 0) return SetArrow(Row3RightArrow, false);
  SetArrow(Row3LeftArrow, true);
  ++m->FirstRow3;
  m->ShowRow3(m->FirstRow3);
}

// ---- the timer bars -------------------------------------------------------------------

void TMir_BuildStock::RunTimeBars(Surface* target) {
  // Steps or draws the bar of each working place and handles those that are done. With a target
  // the bar is drawn; without one it is only advanced.
  TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr) return;
  for (int32_t h = 1; h <= 4; ++h) {
    const auto i = static_cast<size_t>(h);
    TMir_TimeBar* bar = TimeBars[i].get();
    if (bar == nullptr) continue;
    if (target != nullptr)
      bar->Draw(*target);
    else
      bar->Advance();
    if (bar->Done == 0) continue;
    if (m->OwnIsCaptain()) {
      // The captain's client reports the finished place and then clears its animation below. The
      // builder record itself is not cleared in this branch.
      BarSend(4, BarByte(m->ShipNumber) + BarByte(h));
    } else if (!m->Builders[i].BuilderName.empty() && m->Builders[i].BuilderName == BarOwnName()) {
      // The builder's bar stays until the server's answer ends the place.
      BarSend(4, BarByte(m->ShipNumber) + BarByte(h));
      return;
    } else {
      // Other players on the ship send nothing and just empty the place in their own mirror.
      m->ClearBuilder(h);
    }
    // All three go back to zero, so that a builder taking this place later does not inherit the
    // last one's stage. DrawInto shows nothing for progress 0.
    m->Progress[i] = 0;
    m->FigureFrame[i] = 0;
    m->ProgressClock[i] = 0;
    if (m->CaptainPlace == h) m->CaptainPlace = 0;
    TimeBars[i].reset();
    // m would dangle if the model was freed during this round, so the loop must not go on with it.
    if (ShipyardModel == nullptr) return;
  }
}

// ---- texts ---------------------------------------------------------------------------

std::vector<std::string> TMir_BuildStock::TabTexts(int32_t tab) const {
  const TMir_BuildShip* m = ShipyardModel;
  // An empty list means there is nothing to show at this tab; Render uses that to leave out the
  // highlight too.
  if (m == nullptr || tab < 1 || tab > 7) return {};
  // The tab position is turned into a category in the same way as for drags: with FirstTab at 5,
  // tab 3 is category 7.
  const int32_t c = m->FirstTab + tab - 1;
  if (c > TMir_BuildShip::Categories) return {};
  const int32_t e = m->SelectedEntry[static_cast<size_t>(c)];
  if (e < 1 || e > TMir_BuildShip::CategoryEntries) return {};
  const ShipPartEntry& part = m->Stock[static_cast<size_t>(c)][static_cast<size_t>(e)];
  if (part.PartId == 0) return {};
  return BarPartLines(*m, part, true);
}

std::vector<std::string> TMir_BuildStock::SlotTexts(int32_t place) const {
  const TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr) return {};
  const int32_t slot = m->SlotAtPlace(place);
  // Answered before the part test, so the cabin has a hover text even though it holds no part.
  if (slot == 13) return {"舰长室"};
  if (slot < 1 || slot > TMir_BuildShip::SlotCount) return {};
  const ShipPartEntry& part = m->Slots[static_cast<size_t>(slot)];
  if (part.PartId == 0) return {};
  return BarPartLines(*m, part, true);
}

// ---- input and drawing ---------------------------------------------------------------

void TMir_BuildStock::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Coordinates are passed on unchanged and tested against the scene's own rectangles, so a drag
  // can also start on the area covered by the bar. Builder places are not tested on this way.
  if (ShipyardModel != nullptr) ShipyardModel->PressPartOrSlot(x, y);
}

void TMir_BuildStock::Paint(Surface& target) {
  const TMir_BuildShip* m = ShipyardModel;
  if (m == nullptr) return;
  if (ChatInput != nullptr && ChatInput->Visible != 0) {
    BarPic(target, "seaf33", 152, 490);
    // The name table starts at 0, so the hull kind is lowered by one; kind 0, not yet known, gets
    // no name.
    if (m->HullKind >= 1 && m->HullKind <= 8) {
      const std::string name = ShipKindNames[m->HullKind - 1u];
      BarText(target, 142 + (112 - BarWidth(name)) / 2, 342, 0x0015, 0, 300, 20, name);
    }
  }
  BarText(target, 75 + (138 - BarWidth(m->ShipName)) / 2, 19, 0xFFE0, 0, 300, 20, m->ShipName);
  RunTimeBars(&target);
  // The time bars just ran and may have ended with the model freed, so m is not used before this
  // test.
  if (ShipyardModel == nullptr) return;
  for (int32_t h = 1; h <= 4; ++h) {
    const ShipPartEntry& b = m->Builders[static_cast<size_t>(h)];
    // Places are 105 pixels apart: the name of place 1 is at y 148, that of place 4 at 463.
    if (b.PartId != 0) BarText(target, 730, 43 + 105 * h, 0xFFFF, 0x0540, 128, 16, b.BuilderName);
  }
}

// Draws the bar and its children first and the highlights, hover texts and drag frame afterwards,
// so that these lie on top.
void TMir_BuildStock::Render(Tgk_MenuHandler& handler) {
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  Surface* target = handler.Target;
  const TMir_BuildShip* m = ShipyardModel;
  if (target == nullptr || m == nullptr) {
    RenderSelfAndChildren(handler);
    return;
  }
  // A fixed copy lets every test and overlay below work with the same position.
  const int32_t mx = MouseX, my = MouseY;
  RenderSelfAndChildren(handler);
  // Painting can end with the model gone, and m was read before it.
  if (ShipyardModel == nullptr) return;
  if (TMir_BuildShip::DiscardSpot.Contains(mx, my)) {
    // The spot lights up only during a drag, while its label appears whenever the mouse is over
    // it.
    if (m->Drag != 0) BarPic(*target, "seaf31", 716, 540);
    BarText(*target, 748, 564, 0x0841, 0xFFE0, 100, 20, "丢弃");
  }
  if (m->SelectedTab >= 1 && m->SelectedTab <= 7) {
    const Rect& r = m->TabRects[m->SelectedTab - 1u];
    BarPic(*target, "seaf23", r.left, r.top);
  }
  auto lines = [&](const std::vector<std::string>& texts, int32_t x, int32_t y, bool withEntry) {
    int32_t dy = 0;
    for (const auto& t : texts) {
      BarText(*target, x, y + dy, 0xFFFF, 0x001F, 200, 16, t);
      dy += 20;
    }
    // The entry number follows below the last line: after four lines of 20 pixels it is drawn at y
    // + 80.
    if (withEntry) BarText(*target, x, y + dy, 0xFFFF, 0x0540, 24, 16, std::to_string(ShownEntry));
  };
  // Hover texts are held back during a drag and while the making window is open.
  if (PartMakingWindow == nullptr && m->Drag == 0) {
    const int32_t h = TMir_BuildShip::HitTest(m->BuilderRects.data(), 4, mx, my);
    if (h >= 1) {
      const ShipPartEntry& b = m->Builders[static_cast<size_t>(h)];
      // Starts one text width left of the mouse, so the text ends at the cursor and does not run
      // towards the right edge of the screen.
      BarText(*target, mx - BarWidth(b.Name), my - 20, 0xFFFF, 0x001F, 200, 16, b.Name);
      // Only a free place is highlighted, as only there does a press open the part making.
      if (b.PartId == 0) BarPic(*target, "seaf22", m->BuilderRects[h - 1u].left, m->BuilderRects[h - 1u].top);
    }
    const int32_t t = TMir_BuildShip::HitTest(m->TabRects.data(), 7, mx, my);
    if (t >= 1) {
      const auto texts = TabTexts(t);
      if (!texts.empty()) BarPic(*target, "seaf22", m->TabRects[t - 1u].left, m->TabRects[t - 1u].top);
      if (!texts.empty()) lines(texts, mx + 15, my - 40, t == m->SelectedTab);
    }
    const int32_t p = TMir_BuildShip::HitTest(m->SlotRects.data(), 21, mx, my);
    if (p >= 1) {
      const int32_t slot = m->SlotAtPlace(p);
      if (slot >= 1 && slot <= TMir_BuildShip::SlotCount && m->Slots[static_cast<size_t>(slot)].PartId != 0)
        BarPic(*target, "seaf22", m->SlotRects[p - 1u].left, m->SlotRects[p - 1u].top);
      // An empty list draws nothing. The cabin gets its text here without a highlight, because
      // that depends on a part being present.
      lines(SlotTexts(p), mx + 15, my - 40, false);
    }
  }
  // Screen rectangles of the arrow buttons, kept by hand: the up arrow at y 72 in the bar is 480 +
  // 72 = 552 here. Moving a button in the constructor means changing its entry too.
  static constexpr struct {
    Rect r;
    const char* hint;
  } kHints[] = {{{62, 552, 72, 563}, "快键 按「↑」"},
                {{62, 569, 72, 580}, "快键 按「↓」"},
                {{23, 554, 51, 588}, "快键 按「←」"},
                {{658, 554, 686, 588}, "快键 按「→」"}};
  for (const auto& h : kHints)
    if (h.r.Contains(mx, my)) BarText(*target, mx + 15, my, 0x0841, 0xFFE0, 200, 20, h.hint);
  if (m->Drag != 0) {
    if (m->Drag > 100) {
      // Place numbers start at 1 and the array at 0, hence 101: a drag of 114 marks place 14 at
      // index 13.
      const Rect& r = m->SlotRects[static_cast<size_t>(m->Drag - 101)];
      BarPic(*target, "seaf23", r.left, r.top);
    }
    // The offset of 30 is half a 60-pixel place, which centres the frame on the mouse. It also
    // stays while a placement waits for its answer, because Drag is still set then.
    BarPic(*target, "seaf22", mx - 30, my - 30);
  }
}
