// Controls take the colours their parent chooses (WM_CTLCOLOR...).
#include "platform/ui/ControlDefs.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"

#include <QPalette>
#include <QWidget>

#include <utility>

namespace ctl {

bool ApplyParentColours(QWidget* widget, UINT message, int backRole, int textRole, bool& coloured)
{
    CWnd* wnd = CWnd::FromHandle(reinterpret_cast<HWND>(widget));
    CWnd* parent = wnd ? wnd->GetParent() : nullptr;
    if (!parent)
        return false;
    const auto back = static_cast<QPalette::ColorRole>(backRole);
    const auto text = static_cast<QPalette::ColorRole>(textRole);
    // The parent answers partly through this DC: whatever text and back colours it sets there are
    // read back below. Both start at the system colours, the window pair for a Base role and the
    // button pair otherwise, so a parent that returns a brush but sets no text colour still gives
    // a readable default.
    CClientDC dc(wnd);
    const bool field = back == QPalette::Base;
    dc.SetTextColor(GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    dc.SetBkColor(GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    const auto brush = reinterpret_cast<HBRUSH>(
        parent->SendMessage(message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(wnd->GetSafeHwnd())));
    // Without a brush, the palette is reset only if parent colours were applied earlier. The
    // exchange clears the flag, so the next unanswered call returns false and triggers no further
    // repaint.
    if (!brush) {
        if (!std::exchange(coloured, false))
            return false;
        widget->setPalette(QPalette());
        return true;
    }
    const LOGBRUSH& log = CBrush::FromHandle(brush)->LogBrush();
    const COLORREF backColour = log.lbStyle == BS_SOLID ? log.lbColor : dc.GetBkColor();
    const COLORREF textColour = dc.GetTextColor();
    QPalette palette = widget->palette();
    palette.setColor(back, QColor(GetRValue(backColour), GetGValue(backColour), GetBValue(backColour)));
    // Disabled, a control keeps the grey text of disabled captions whatever its parent chooses.
    const QColor ink(GetRValue(textColour), GetGValue(textColour), GetBValue(textColour));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, text, ink);
    // Set even when the palette turns out equal, so that a later call without a brush knows there
    // is something to undo.
    coloured = true;
    if (palette == widget->palette())
        return false;
    widget->setPalette(palette);
    return true;
}

} // namespace ctl
