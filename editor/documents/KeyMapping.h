#pragma once
// Qt key events as the Windows key codes and shift states the editing
// behaviour and the key tables are written in.
class QKeyEvent;

struct WindowsKey {
    int code = 0;   // virtual-key code; 0 for a key without one
    int shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
};

WindowsKey ToWindowsKey(const QKeyEvent& event, bool released);
