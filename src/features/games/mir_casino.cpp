/*
 * Defines the lobby and menu pointers, both null at start.
 */
#include "features/games/mir_casino.h"

TMir_Casino* CasinoLobby = nullptr;
TMir_CasinoMenu* CasinoMenu = nullptr;
