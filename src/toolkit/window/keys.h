// toolkit/window/keys.h: the codes that a window's event callback receives.
#pragma once

/// 1..255 is a typed character in Windows-1252. Higher codes are keys that repeat for as long as they are held.
using EvtCode = int;

inline constexpr EvtCode EVT_BACKSPACE = 8;
inline constexpr EvtCode EVT_TAB = 9;
inline constexpr EvtCode EVT_ENTER = 13;
inline constexpr EvtCode EVT_ESCAPE = 27;

inline constexpr EvtCode EVT_DOWN = 258;
inline constexpr EvtCode EVT_UP = 259;
inline constexpr EvtCode EVT_LEFT = 260;
inline constexpr EvtCode EVT_RIGHT = 261;
inline constexpr EvtCode EVT_DELETE = 330;
inline constexpr EvtCode EVT_INSERT = 331;
inline constexpr EvtCode EVT_PAGE_DOWN = 338;
inline constexpr EvtCode EVT_PAGE_UP = 339;
inline constexpr EvtCode EVT_HOME = 346;
inline constexpr EvtCode EVT_END = 347;
inline constexpr EvtCode EVT_BACK_TAB = 391; ///< Shift and Tab; no `EVT_TAB` comes with it.

/// The character that Ctrl and a letter type.
constexpr EvtCode evt_ctrl(char letter) {
    return letter & 0x1F;
}
