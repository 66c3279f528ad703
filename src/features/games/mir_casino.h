// The board-game table lobby: the tables of the game kind the player
// clicked, the join and open answers, and the lobby menu. While the lobby
// exists the spar invitation of the name menu does nothing. The lobby's
// operations keep the server's data as given; the tables' drawing and the
// player's requests grow here.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_Casino : public Tgk_Form {
 public:
  // 1 while the lobby takes the player's next action (set when a request
  // failed); a join waiting for its answer, the side joined, the table
  // chosen.
  uint8_t CanAct = 0;
  uint8_t JoinPending = 0;
  uint8_t JoinedSide = 0;
  uint16_t ChosenTable = 0;
  // The game kind the lobby was set up for.
  int32_t GameKind = 0;
  // The last operation the server's messages called, and its data.
  std::string LastOp;
  std::string Tables;
  std::string LastData;
  void Init(int32_t gameKind) { GameKind = gameKind; }
  void SetTables(const std::string& data) {
    Keep("SetTables", data);
    Tables = data;
  }
  void TableOpened(const std::string& data) { Keep("TableOpened", data); }
  void UpdateTable(const std::string& data) { Keep("UpdateTable", data); }
  void PlayerLeft(const std::string& data) { Keep("PlayerLeft", data); }
  void StartTableGame(const std::string& data) { Keep("StartTableGame", data); }
  void TableMessage(const std::string& data) { Keep("TableMessage", data); }
  void SetTableMembers(const std::string& data) { Keep("SetTableMembers", data); }
  void MemberChange(const std::string& data) { Keep("MemberChange", data); }

 private:
  void Keep(const char* op, const std::string& data) {
    LastOp = op;
    LastData = data;
  }
};

// The lobby menu (public or private table) after a table was granted.
class TMir_CasinoMenu : public Tgk_Form {
 public:
  uint8_t Mode = 0;
  void ShowMenu(uint8_t mode) {
    Mode = mode;
    SetVisible(true);
  }
};

// The lobby and its menu; null while they do not exist.
extern TMir_Casino* CasinoLobby;
extern TMir_CasinoMenu* CasinoMenu;
