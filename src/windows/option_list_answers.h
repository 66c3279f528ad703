// The answers of the option list's command-bar lists and of the tagged
// prompts: renaming the character, the coin exchange, and the list
// builders of the medicine box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A prize of the coin exchange, numbered from 1 in the order received.
struct CoinPrize {
  uint16_t ItemId = 0;
  uint16_t Cost = 0;
};
extern std::vector<CoinPrize> CoinPrizeTable;

// The rename item's prompt answer: a printable name the word filter passes
// goes out with the tag as the rename item's id.
void OnRenameAnswer(void* context, bool ok, const std::string& text, int32_t tag);
// The coin prize list: a pick asks how many (bounded by coins, free
// entries and load); the amount's answer checks again and sends.
void ShowCoinExchangeList();
void OnCoinPrizeChosen(void* context, int32_t row);
void OnCoinPrizeAmount(void* context, bool ok, int32_t number, int32_t tag);
// The medicine box's two-row menu and its withdrawal list (one row per
// filled entry in ascending item id).
void ShowMedicineBoxMenu();
void ShowMedicineWithdrawalList();
// The online friends: every friend name padded to 16, marked when the
// roster knows the player; a pick makes it the whisper target.
void ShowOnlineFriendsList();
// The withdrawal list's row text for an item and a count.
std::string MedicineRowText(uint16_t itemId, int32_t count, bool typed);

// The option list's whisper-target and medicine-box answers (callbacks of
// lists the command bar opens; the context is the list window).
void OnMentorChosen(void* context, int32_t row);
void OnMemberChosen(void* context, int32_t row);
void OnMedicineBoxChosen(void* context, int32_t row);
void OnMedicineTakeOne(void* context, int32_t row);
void OnMedicineTakeAsk(void* context, int32_t row);
void OnMedicineCountEntered(void* context, bool ok, int32_t number);
void OnMedicineHover(void* context, int32_t index);
void OnStorageItemHover(void* context, int32_t index);
