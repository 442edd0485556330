/*
 * Answers modifier key queries from Qt's keyboard state merged with a settable mask.
 */
#include "platform/draw/KeyState.h"

#include <QGuiApplication>

namespace {
BYTE g_heldModifierKeys = 0;
} // namespace

// Replaces the whole mask, so 0 releases the keys held here.
void AfxSetHeldModifierKeys(BYTE modifiers) { g_heldModifierKeys = modifiers & (FSHIFT | FCONTROL | FALT); }

BYTE AfxGetHeldModifierKeys() { return g_heldModifierKeys; }

SHORT GetKeyState(int virtKey)
{
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    bool down = false;
    switch (virtKey) {
    case VK_SHIFT: down = (mods & Qt::ShiftModifier) || (g_heldModifierKeys & FSHIFT); break;
    case VK_CONTROL: down = (mods & Qt::ControlModifier) || (g_heldModifierKeys & FCONTROL); break;
    case VK_MENU: down = (mods & Qt::AltModifier) || (g_heldModifierKeys & FALT); break;
    default: break;
    }
    // Down is -32768, the sign bit alone, so a test for < 0 works; other keys read as up.
    return down ? static_cast<SHORT>(-0x8000) : static_cast<SHORT>(0);
}
