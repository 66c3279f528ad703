// The demo's rebirth pill, pet imp and background songs.
//
// The bag holds the rebirth pill 脱胎换骨丹: its use brings the rebirth
// window with one free point to add (the server's 176/5), and confirming
// sets the attributes (141, answered 176/6 with "设定属性成功"). The bag
// also holds the imp gourd (item 45030; the role's basic poison is at 20)
// and three portions of the growing imp's food: the first use asks for the
// imp's name, which the server confirms with the imp's name and values
// (183/51, 183/50); later uses show the imp's window with its food to feed.
// Sound\Sound2.mrg holds the six songs of the command bar's 音乐选单 and the
// maps' own music.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_items.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoRebirthPill = 28905;
inline constexpr uint16_t kDemoImpGourd = 45030;
// The food of the imp's second stage, the stage the demo imp grows into.
inline constexpr uint16_t kDemoImpFood = 46011;
inline constexpr int32_t kDemoImpFoodCarried = 3;
// The ninth basic skill (basic poison) the imp needs, at level 20.
inline constexpr int32_t kDemoPoisonSkillLevel = 20;
// The imp the server names: growth 200 (its second stage), health, hunger,
// special skill and experience.
inline constexpr uint16_t kDemoImpGrowth = 200;
inline constexpr int32_t kDemoImpMaxHealth = 120;
inline constexpr int32_t kDemoImpHealth = 96;
inline constexpr uint8_t kDemoImpHunger = 14;
inline constexpr uint8_t kDemoImpSkill = 1;
inline constexpr int32_t kDemoImpExperience = 350;

void AddRebirthImpItems(std::vector<ItemRecord>& items);
void AddRebirthImpCarried(std::vector<DemoCarried>& carried);

// The rebirth, imp and music windows' pictures, their words in the game's
// font (names the other demo windows already draw keep their pictures).
void AddRebirthImpWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

// The music names the songs play (each a short looped tune).
std::vector<std::string> DemoSongNames();
// Adds the songs to Sound\Sound2.mrg under dir.
void WriteDemoSongs(const std::filesystem::path& dir);

}  // namespace databuilder
