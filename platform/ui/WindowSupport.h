#pragma once
// Files dropped on a window (WM_DROPFILES and the dropped set), the changes
// the user makes in a combo box's edit field reported back to the combo itself
// (the reflected CBN_EDITUPDATE), and the width of a combo box's dropped list.

#include "platform/ui/ComboBox.h"

enum : UINT { WM_DROPFILES = 0x0233 };

struct HDROP__;
using HDROP = HDROP__*;

// Files dropped on the window (and its inner widgets) from now on arrive as
// WM_DROPFILES with the dropped set in wParam; FALSE stops taking them.
void DragAcceptFiles(CWnd* wnd, BOOL accept = TRUE);
// Index 0xFFFFFFFF: the number of files. Otherwise the length of file
// `index`, copied (zero-terminated, cut to `size`) when a buffer is given.
UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size);
// Ends the use of the dropped set; it holds no file afterwards.
void DragFinish(HDROP drop);

#ifndef ON_WM_DROPFILES
#define ON_WM_DROPFILES() \
    VR_MSG_ENTRY(WM_DROPFILES, 0, 0, 0, VR_MSG_TARGET->OnDropFiles(reinterpret_cast<HDROP>(wParam_)); return 0;)
#endif

namespace ctlsupport {

// A control notification reflected back to the control that sent it:
// wParam is MAKEWPARAM(id, code), lParam the control's handle.
enum : UINT { kReflectedCommand = static_cast<UINT>(OCM__BASE) + static_cast<UINT>(WM_COMMAND) };

// Each change the user makes in the combo's edit field is also sent to the
// window speaking for the combo as kReflectedCommand with CBN_EDITUPDATE,
// after the parent heard it. Asking twice changes nothing.
void ReflectEditUpdate(CComboBox* combo);

// Width in pixels of `text` in the combo's font; width of a vertical scroll bar.
int ComboTextWidth(const CComboBox* combo, const CString& text);
int VerticalScrollBarWidth(const CComboBox* combo);
// The least width of the dropped list (never narrower than the combo).
void SetComboDroppedWidth(CComboBox* combo, int width);
int GetComboDroppedWidth(const CComboBox* combo);

} // namespace ctlsupport
