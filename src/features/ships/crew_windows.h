// The captain's two crew windows before and while sailing: the invitation
// window (pick players on the map, see who accepted, put them off again,
// then set sail or assign work) and the crew-work window (each crew member
// to a mast, a cannon, a repair room or standby) with its list pop. Both
// are modal singletons and read the ship panel's crew and parts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/mir_textinputform.h"

class Tgk_Button;
class Tgk_Man;

class TMir_InvitManGetOnShip : public Tgk_Form {
 public:
  TMir_InvitManGetOnShip();
  // The players who accepted, by name.
  std::vector<std::string> Names;
  // The seats shown by the ship kind: 2 and 7 one, 3 three, 4 four, 5 and
  // 6 six, others none.
  int32_t Seats = 0;
  static int32_t SeatsOfKind(uint8_t kind);
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  int32_t MouseX = -1, MouseY = -1;

  void Open();
  void AddName(const std::string& name);
  void RemoveName(const std::string& name);
  // The player pick armed by a press on "点选玩家": the refusals in order,
  // then 156/13; the window shows again in every case.
  void PickPlayer(const Tgk_Man* man);
  // Asks whether to put the named player off the ship (156/29 on OK).
  void AskPutOff(const std::string& name);
  void Confirm();
  void CancelAll();
  // The name row under a window point, -1 none.
  int32_t NameAt(int32_t x, int32_t y) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  static void Close();
};

class TMir_AllotWork;

class TMir_AllotWorkPop : public TMir_TextInputPop {
 public:
  explicit TMir_AllotWorkPop(TMir_AllotWork* owner);
  TMir_AllotWork* Work = nullptr;
  int32_t MouseX = -1, MouseY = -1;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class TMir_AllotWork : public Tgk_Form {
 public:
  explicit TMir_AllotWork(uint8_t mode);
  ~TMir_AllotWork() override;
  // 1 on the way to sea (from the invitation window), 2 from the panel.
  uint8_t Mode = 2;
  std::vector<std::string> FullPosts;
  std::vector<std::string> FreePosts;
  // The chosen post text of crew rows 2..7.
  std::array<std::string, 8> Chosen;
  int32_t EditedRow = 0;
  std::array<Tgk_Button*, 8> RowButtons{};
  TMir_AllotWorkPop* Pop = nullptr;

  void Open();
  void BuildPosts();
  void OpenPop(int32_t row);
  void PickPost(int32_t index);
  void Reset();
  // The crew records and the captain's records of sub-code 15.
  std::string BuildAssignment() const;
  void Confirm();
  // The post code of a post text (0 for "待命" or an unknown text).
  static uint8_t PostCode(const std::string& text);
  static std::string PostText(uint8_t code);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
  static void Close();
};

extern TMir_InvitManGetOnShip* InviteAboardWindow;
extern TMir_AllotWork* CrewWorkWindow;

// Creates, registers and opens the windows (nothing when one is open).
void OpenInviteAboardWindow();
void OpenCrewWorkWindow(uint8_t mode);
// The answer to the set-sail question of the crew-work window (tag 0) and
// of the invitation window (tag 927): OK sends 18/1, cancel 18/2; the
// invitation's OK first sends the captain's default posts.
void AnswerSetSailQuestion(void* context, bool ok, int32_t tag);
