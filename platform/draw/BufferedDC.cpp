/*
 * Picks one of three states at construction (no target, a printing target's borrowed painter, or a
 * bitmap of the clip box), and the destructor finishes the one picked.
 */
#include "platform/draw/BufferedDC.h"

CBufferedDC::CBufferedDC(CDC* target) : m_pTarget(target)
{
    if (!target)
        return;
    target->GetClipBox(&m_rect);
    if (target->IsPrinting()) {
        AttachPainter(target->GetPainter(), target->GetDeviceRect(), target->GetDeviceCaps(TECHNOLOGY),
                      target->GetDeviceCaps(LOGPIXELSY));
        m_bPrinting = TRUE;
        return;
    }
    CreateCompatibleDC(target);
    if (!m_rect.IsRectEmpty() && m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height())) {
        m_pOldBitmap = SelectObject(&m_bitmap);
        // Puts the clip box's corner on the bitmap's first pixel: if the box starts at x = 100,
        // logical 100 lands in column 0.
        SetWindowOrg(m_rect.left, m_rect.top);
        m_bBuffered = true;
    }
}

CBufferedDC::~CBufferedDC()
{
    if (!m_pTarget)
        return;
    if (m_bPrinting) {
        DetachPainter();
        return;
    }
    if (m_bBuffered) {
        m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                          SRCCOPY);
        if (m_pOldBitmap)
            SelectObject(m_pOldBitmap);
    }
}
