// The option-list fillings of the system commands: light effects on the own
// character (a chosen row asks to delete it) and timed effects (pills and
// item effects with their remaining time).
//
// What callers rely on:
// - A timed-effect name longer than 20 bytes gives no row; one shorter than
//   15 bytes is padded with blanks to 16.
// - A pill is listed while fewer whole seconds than its duration passed.
#pragma once

#include <cstdint>
#include <string>

class TMir_Form;
struct KTime;

void ShowLightEffectList();
void FillLightEffectList(TMir_Form& list);
void ConfirmDeleteLightEffect(TMir_Form* list, int32_t row);
void DeleteLightEffect(TMir_Form* list, bool ok, int32_t pictureId);
void ShowTimedEffectList();
void FillTimedEffectList(TMir_Form& list);
// False (no row) for a name longer than 20 bytes.
bool AddTimedEffectRow(TMir_Form& list, std::string name, int64_t remainingMs);
// The pill's remaining milliseconds, -1 when it is not listed.
int64_t PillRemainingMs(const KTime& pill, int32_t duration);
