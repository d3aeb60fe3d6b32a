#include "editor/documents/KeyMapping.h"

#include "editor/documents/KeyCodes.h"

#include <QKeyEvent>

WindowsKey ToWindowsKey(const QKeyEvent& event, bool released) {
    WindowsKey key;
    Qt::KeyboardModifiers modifiers = event.modifiers();
    int qt = event.key();
    // A modifier key counts itself while it goes down, not when it comes up.
    if (qt == Qt::Key_Shift)
        modifiers.setFlag(Qt::ShiftModifier, !released);
    if (qt == Qt::Key_Control)
        modifiers.setFlag(Qt::ControlModifier, !released);
    if (qt == Qt::Key_Alt)
        modifiers.setFlag(Qt::AltModifier, !released);
    key.shift = (modifiers & Qt::ShiftModifier ? kShiftBit : 0) | (modifiers & Qt::ControlModifier ? kCtrlBit : 0) |
                (modifiers & Qt::AltModifier ? kAltBit : 0);
    if ((qt >= Qt::Key_A && qt <= Qt::Key_Z) || (qt >= Qt::Key_0 && qt <= Qt::Key_9))
        key.code = qt;  // the same numbers in both
    else if (qt >= Qt::Key_F1 && qt <= Qt::Key_F12)
        key.code = kKeyF1 + (qt - Qt::Key_F1);
    else
        switch (qt) {
            case Qt::Key_Return:
            case Qt::Key_Enter: key.code = kKeyEnter; break;
            case Qt::Key_Tab: key.code = kKeyTab; break;
            case Qt::Key_Backtab:
                key.code = kKeyTab;
                key.shift |= kShiftBit;
                break;
            case Qt::Key_Backspace: key.code = kKeyBack; break;
            case Qt::Key_Escape: key.code = kKeyEscape; break;
            case Qt::Key_Space: key.code = kKeySpace; break;
            case Qt::Key_PageUp: key.code = kKeyPageUp; break;
            case Qt::Key_PageDown: key.code = kKeyPageDown; break;
            case Qt::Key_End: key.code = kKeyEnd; break;
            case Qt::Key_Home: key.code = kKeyHome; break;
            case Qt::Key_Left: key.code = kKeyLeft; break;
            case Qt::Key_Up: key.code = kKeyUp; break;
            case Qt::Key_Right: key.code = kKeyRight; break;
            case Qt::Key_Down: key.code = kKeyDown; break;
            case Qt::Key_Insert: key.code = kKeyInsert; break;
            case Qt::Key_Delete: key.code = kKeyDelete; break;
            case Qt::Key_Shift: key.code = kKeyShift; break;
            case Qt::Key_Control: key.code = kKeyControl; break;
            case Qt::Key_Alt: key.code = kKeyAlt; break;
            default: break;
        }
    return key;
}
