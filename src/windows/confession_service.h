// The matchmaker's "publish a confession" option: the checks that keep a
// player from publishing twice, into a full list, or without the token and
// the fee, then the confession composing window.
#pragma once

class TTev_EditMailForm;

// Shows the refusal on the notice line and returns null, or opens the
// confession window (receiver empty and focused, the fixed title locked).
TTev_EditMailForm* ConfessionService();
