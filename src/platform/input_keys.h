#pragma once

namespace pellavan {

// Key codes of InputEvent::KeyPress besides the characters: the keys that move and press the highlight.
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyShiftTab = 0x109;
inline constexpr int kKeyLeft = 0x125;
inline constexpr int kKeyUp = 0x126;
inline constexpr int kKeyRight = 0x127;
inline constexpr int kKeyDown = 0x128;

// Buttons of a gamepad (InputEvent::Kind::Pad): A, B, Back and the D-pad.
enum class PadButton { A = 1, B, Back, Up, Down, Left, Right };

}  // namespace pellavan
