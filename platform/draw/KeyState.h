#pragma once
// Which modifier keys are held: what a drag or a click asks of the keyboard,
// answered without a window (the keyboard's state and the keys tests hold).

#include "platform/core/Types.h"

// The modifier keys as accelerators and held keys name them.
enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

// The state of a key: the high bit set while it is held. Modifier keys
// (VK_SHIFT, VK_CONTROL, VK_MENU) only.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
SHORT GetKeyState(int virtKey);
// Modifier keys held in addition to the keyboard's (FSHIFT, FCONTROL, FALT
// bits): tests hold keys here.
void AfxSetHeldModifierKeys(BYTE modifiers);
// The keys held so (FSHIFT, FCONTROL, FALT bits).
BYTE AfxGetHeldModifierKeys();
