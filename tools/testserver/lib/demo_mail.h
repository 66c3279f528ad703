// The demo server's mail: one letter from the system waits for the player.
// Entering the game announces it (63, sender 100,000,000); the pigeon's
// press asks for the mail list (56), answered with the list (62) and the
// letter itself (70), so a person sees the list and the reading window; a
// press on the list's row asks for the letter again (58, its index). Once
// sent, the letter is read: the next list marks it so (已读).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

inline constexpr int32_t DemoSystemSender = 100000000;
inline constexpr const char* DemoMailTitle = "欢迎来到演武村";
inline constexpr const char* DemoMailText = "钱庄掌柜替你保管银两，店小二卖丹药。祝你好运！";
// The letter's text as a sender's client writes it: the text, three
// spaces, the date and time it was sent and one space (the reader's memo
// keeps a last line whole only when it ends in that space).
std::string DemoMailBody();

// The new-mail signal (63) sent on entering the game.
std::string DemoNewMailSignal();
// The list (62, the letter's read flag as given) and the letter (70)
// payloads.
std::string DemoMailList(bool read = false);
std::string DemoMailLetter();
// The answers to a mail request (56: the list and the letter; 58 with the
// letter's index 0: the letter); empty for any other request. `read` tells
// whether the letter was sent before and becomes true once it is sent.
std::vector<std::pair<int, std::string>> DemoMailRequestAnswer(const std::string& request, bool& read);
// Sends the answers and prints them; false when the request is no mail request.
bool DemoAnswerMail(TestServer& server, const std::string& request, bool& read);

}  // namespace testserver
