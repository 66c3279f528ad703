// What the child menu's three files share: its notice, its request and the
// equipment page's bag press.
#pragma once

#include <cstdint>
#include <string>

class TMir_ChildMenu;

void ChildMenuNotice(const std::string& text);
// A child request (164); one the link refuses is dropped.
void ChildMenuSend(uint8_t sub, const std::string& data);
void ChildMenuEquipPress(TMir_ChildMenu& menu, uint16_t key, uint16_t value, uint8_t extra, int32_t cell);
