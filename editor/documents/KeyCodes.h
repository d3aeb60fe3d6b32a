#pragma once
// Keys as the editing handlers see them: Windows virtual-key codes and shift
// bits. The windows translate their key events into these, so key tables
// stored in the settings store (user-defined keys are keyed by these codes)
// keep their meaning.

// Shift state bits, added together.
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
inline constexpr int kAltBit = 4;

// Virtual-key codes (key down and key up).
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyPause = 19;
inline constexpr int kKeyCapsLock = 20;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKey0 = 48;  // '0' to '9' are 48 to 57
inline constexpr int kKey9 = 57;
inline constexpr int kKeyA = 65;  // 'A' to 'Z' are 65 to 90
inline constexpr int kKeyZ = 90;
inline constexpr int kKeyF1 = 112;  // F1 to F12 are 112 to 123
inline constexpr int kKeyF12 = 123;

inline constexpr int KeyOfLetter(char upper) { return upper; }
inline constexpr int KeyOfFunction(int n) { return kKeyF1 + n - 1; }  // n = 1 to 12

// Character codes of the key press (the typed character). Ctrl with a letter
// gives the control character of that letter: Ctrl+A is 1, Ctrl+Z is 26.
inline constexpr char32_t kCharBackspace = 8;
inline constexpr char32_t kCharTab = 9;
inline constexpr char32_t kCharEnter = 13;
inline constexpr char32_t kCharCtrlC = 3;
inline constexpr char32_t kCharCtrlV = 22;
inline constexpr char32_t kCharCtrlX = 24;
inline constexpr char32_t kCharEscape = 27;
