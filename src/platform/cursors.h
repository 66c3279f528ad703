// The platform's numbered mouse cursors: shapes loaded from cursor files by
// number, the current one shown on the game window, animated shapes stepped
// once per frame. Shape 0 is the system's default arrow. Shapes are kept as
// parsed images; the window cursors are made from them while the video
// subsystem runs (headless runs keep the numbers and the stepping alone).
#pragma once

#include <cstdint>
#include <filesystem>

// Loads the file into the shape number, replacing what it held; false (the
// shape unchanged) when the file is missing or malformed.
bool LoadCursorShape(int32_t number, const std::filesystem::path& path);
bool LoadCursorShapeFromBytes(int32_t number, const uint8_t* data, size_t size);
bool CursorShapeLoaded(int32_t number);
// Shows the shape (an unloaded number shows the default arrow, a negative
// number hides the pointer); the animation starts at its first step.
void ApplyCursorShape(int32_t number);
// The shape last applied.
int32_t CurrentCursorShape();
// The frame of the current shape on screen.
uint32_t CurrentCursorFrame();
// Moves an animated shape on to the step that nowMs falls in.
void StepCursors(uint64_t nowMs);
// Forgets every shape (the end of the program, tests).
void ClearCursorShapes();
