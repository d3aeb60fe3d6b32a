/*
 * Turns a Qt key event into a virtual-key code and shift bits. The shift bits are worked out
 * first; the code then comes from the first source that knows the key: number pad, place on the
 * keyboard, Qt's letters and digits, US characters, function keys, and last the named keys. The
 * lookup helpers answer 0 for a key they lack, which sends the search on to the next source. A key
 * found nowhere keeps code 0 but still carries its shift bits.
 */
#include "editor/documents/KeyMapping.h"

#include "editor/documents/KeyCodes.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The keys whose character depends on the keyboard layout, by their place on
// the keyboard (US layout): X keyboard codes, which are the kernel's key
// numbers + 8, to virtual-key codes. A key pressed on a French or German
// keyboard thus keeps the code of its place, as the key tables store it.
int PhysicalKeyCode(quint32 scanCode) {
    // The character literals serve as codes because digits and capital letters have the same
    // numbers as virtual keys. On a German keyboard the key labelled Z sends 29, the place of the
    // US Y, and so gives 'Y', 89.
    static const struct {
        quint32 scan;
        int code;
    } kKeys[] = {
        {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'},
        {18, '9'}, {19, '0'}, {20, 189}, {21, 187}, {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'},
        {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'}, {34, 219}, {35, 221},
        {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'},
        {46, 'L'}, {47, 186}, {48, 222}, {49, 192}, {51, 220}, {52, 'Z'}, {53, 'X'}, {54, 'C'},
        {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'}, {59, 188}, {60, 190}, {61, 191},
    };
    for (const auto& key : kKeys)
        if (key.scan == scanCode)
            return key.code;
    return 0;
}

// The same keys by the character they give on a US keyboard, shifted or not.
int UsLayoutKeyCode(int qt) {
    // Both characters of a key are listed because Qt reports the shifted one while Shift is held:
    // ';' and ':' must both give 186. Plain digits are absent, since ToWindowsKey tests them
    // before it asks this table.
    static const struct {
        int qt;
        int code;
    } kKeys[] = {
        {Qt::Key_ParenRight, '0'}, {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
        {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187}, {Qt::Key_Comma, 188}, {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190}, {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191}, {Qt::Key_Question, 191}, {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
    };
    for (const auto& key : kKeys)
        if (key.qt == qt)
            return key.code;
    return 0;
}

// The number pad while it types digits and signs: 96 to 111.
int NumberPadCode(int qt) {
    // Key_5 on the pad gives 96 + 5 = 101, not the 53 of the digit row.
    if (qt >= Qt::Key_0 && qt <= Qt::Key_9)
        return 96 + (qt - Qt::Key_0);
    switch (qt) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        // Which of the two the decimal key types depends on the keyboard layout.
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: return 0;
    }
}

bool ScanCodesAreKeyboardCodes() {
    // Asked once, at the first call, and kept, so the application object must exist by then. Other
    // platforms number their native scan codes differently and would hit wrong entries of the
    // place table.
    static const bool xkb = QGuiApplication::platformName() == "xcb" ||
                            QGuiApplication::platformName().startsWith("wayland");
    return xkb;
}

}  // namespace

WindowsKey ToWindowsKey(const QKeyEvent& event, bool released) {
    WindowsKey key;
    Qt::KeyboardModifiers modifiers = event.modifiers();
    int qt = event.key();
    // A modifier key counts itself while it goes down, not when it comes up.
    if (qt == Qt::Key_Shift)
        modifiers.setFlag(Qt::ShiftModifier, !released);
    // Pressing Ctrl while Shift is held thus gives shift 3, and releasing it gives 1.
    if (qt == Qt::Key_Control)
        modifiers.setFlag(Qt::ControlModifier, !released);
    if (qt == Qt::Key_Alt)
        modifiers.setFlag(Qt::AltModifier, !released);
    key.shift = (modifiers & Qt::ShiftModifier ? kShiftBit : 0) | (modifiers & Qt::ControlModifier ? kCtrlBit : 0) |
                (modifiers & Qt::AltModifier ? kAltBit : 0);
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // The pad goes first: its digits would otherwise pass the digit test below, and its '*' would
    // become the 8 key. With NumLock off it sends Home, arrows and the like, for which
    // NumberPadCode is 0, so they are found among the named keys.
    if (keypad && NumberPadCode(qt) != 0)
        key.code = NumberPadCode(qt);
    else if (int physical = ScanCodesAreKeyboardCodes() ? PhysicalKeyCode(event.nativeScanCode()) : 0)
        key.code = physical;
    else if ((qt >= Qt::Key_A && qt <= Qt::Key_Z) || (qt >= Qt::Key_0 && qt <= Qt::Key_9))
        key.code = qt;  // the same numbers in both
    else if (int us = UsLayoutKeyCode(qt))
        key.code = us;
    else if (qt >= Qt::Key_F1 && qt <= Qt::Key_F12)
        key.code = kKeyF1 + (qt - Qt::Key_F1);
    else
        switch (qt) {
            case Qt::Key_Return:
            case Qt::Key_Enter: key.code = kKeyEnter; break;
            case Qt::Key_Tab: key.code = kKeyTab; break;
            // Qt reports Shift+Tab as a key of its own; it becomes Tab again with the Shift bit
            // set, and Ctrl or Alt bits stay.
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
            case Qt::Key_Pause: key.code = kKeyPause; break;
            case Qt::Key_CapsLock: key.code = kKeyCapsLock; break;
            case Qt::Key_Print: key.code = 44; break;
            case Qt::Key_Menu: key.code = 93; break;
            case Qt::Key_NumLock: key.code = 144; break;
            case Qt::Key_ScrollLock: key.code = 145; break;
            default: break;
        }
    return key;
}
