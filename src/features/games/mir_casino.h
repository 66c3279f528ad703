// The board-game table lobby. Grown in place by the table games; so far
// only its existence is asked: while the lobby exists the spar invitation of
// the name menu does nothing.
#pragma once

#include "ui/gk_form.h"

class TMir_Casino : public Tgk_Form {};

// The lobby; null while it does not exist.
extern TMir_Casino* CasinoLobby;
