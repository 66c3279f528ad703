// The demo's martial master (武学宗师): his event's report is answered with
// his lesson, which lifts the character to the first tier of own arts
// (attribute list 123: combat experience, fame, world experience, insight
// and learning points; skill list 118: basic inner force and basic
// swordsmanship at 60), then the start of an own art's creation (0xB6/18,
// no arts made). The
// self-challenge (96 0D and the fight request of battle kind 9) is answered
// as won (0xB6/7, 1, 1); the finished art (96 04) with its success
// (0xB6/4, 1) and its record (0xB6/16); a given-up creation (96 0A) and the
// other own-art requests are printed.
#pragma once

#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The first tier's values the lesson gives. The worn spear is of the sword
// kind's item kind, so the kind 剑 passes with 基本剑法 at 60; its
// reference art is the demo's 剑法6302 (level 60).
inline constexpr uint32_t kDemoOwnArtExperience = 5000000;
inline constexpr uint32_t kDemoOwnArtFame = 2000;
inline constexpr uint32_t kDemoOwnArtWorldExperience = 2000;
inline constexpr uint32_t kDemoOwnArtInsight = 45;
inline constexpr uint32_t kDemoOwnArtLearningPoints = 65200;
inline constexpr uint8_t kDemoOwnArtInnerForceSkill = 5;
inline constexpr uint8_t kDemoOwnArtSwordSkill = 2;
inline constexpr uint32_t kDemoOwnArtBasicLevel = 60;

// The lesson's attribute list (type 123) and skill list (type 118).
std::string DemoArtMasterLesson();
std::string DemoArtMasterSkills();

// The own art's record (0xB6/16 after the sub-code) for a finish request
// (96 04 ...): id 10001, kind, lights, sound and name; "" for another
// request.
std::string DemoOwnArtRecord(const std::string& request);
std::string DemoOwnArtRecord(const std::string& request, const DecodedRequest& decoded);
// Sends and prints the answers; false when the request is none of these
// (event reports are also left to the event handler). The lesson sets the
// demo's study points (studyPoints) to the first tier's.
bool DemoAnswerOwnArts(TestServer& server, const std::string& request, const DecodedRequest& decoded, int& studyPoints);

}  // namespace testserver
