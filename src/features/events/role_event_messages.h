// The event messages (type 50) that carry values of the own role and of
// known players, the attribute weapon records, notices and choice lists,
// the tournament answers, the fixed replies to the server's probes and the
// server switch:
// - 25 contest value; 43 the five special-skill levels; 44 their points;
//   70 the art limit; 109/110 known players' event marks; 111 game points;
//   121 the money's billions count;
// - 74/75/77/83 the own weapons' attribute records (1..2 own, 3..4 others),
//   105..108 the other attribute records (1..20 own, 21..40 others);
// - 72, 78, 94, 100, 114, 117, 118, 125 notices and choice lists;
// - 23 the art list of the open practice (or logout-study) window; 63 and
//   64 another owner's self-made art texts and records;
// - 86 the tournament answers in the event list pop-up (modes 252..254);
// - 26..29 and 82/2 the probes, answered with fixed bytes (never logged);
// - 66 the second socket; 67 the server switch (only to a configured
//   address); 69 the switch withdrawn; 71 the no-drop flag; 82 the
//   tool-in-use flag; 91 the battle layout flag or the quiz's answer 5;
//   93 the control bar's event record.
// A payload too short for its fields raises RangeError.
#pragma once

#include <string>

// True when payload[0] is one of the above and was handled.
bool DispatchRoleEventMessage(const std::string& payload);

// The day count (days since 1899-12-30, fraction the time of day) as
// "yyyy/m/d , hh:mm:ss".
std::string EventDateTimeText(double days);
