#include "forms/objects/Rot90DC.h"

#include "platform/draw/DibBits.h"
#include "platform/draw/IconFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(cdxCRot90DC, CDC)

namespace {

// Every byte of a fresh turning bitmap (never seen: the pass overwrites
// what the target receives).
constexpr BYTE kTurningFill = 0xC0;

} // namespace

std::unique_ptr<CBitmap> CreateDib32(CDC* like, int width, int height, DWORD** bits)
{
    *bits = nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows from the top, as the pass reads them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP section = CreateDIBSection(like ? like->GetSafeHdc() : nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!section)
        return nullptr;
    *bits = static_cast<DWORD*>(pixels);
    return std::unique_ptr<CBitmap>(CBitmap::FromHandle(section));
}

cdxCRot90DC::cdxCRot90DC() = default;

cdxCRot90DC::~cdxCRot90DC()
{
    if (!m_bCopied)
        Finish();
    Release();
    DeleteBitmaps();
}

int cdxCRot90DC::QuadrantOf(int degrees)
{
    int quadrant = (degrees / 90) % 4;
    if (quadrant < 0)
        quadrant += 4;
    return quadrant;
}

CRect cdxCRot90DC::TurnRect(const RECT& rect, int quadrant)
{
    if (quadrant % 2 == 0)
        return CRect(rect);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    CRect turned;
    turned.left = cx + (-h) / 2;
    turned.top = cy + (-w) / 2;
    turned.right = turned.left + h;
    turned.bottom = turned.top + w;
    return turned;
}

BOOL cdxCRot90DC::MakeTurningBitmap()
{
    m_pTurning = CreateDib32(m_pTarget, m_nBufferHeight, m_nBufferWidth, &m_pTurningBits);
    if (!m_pTurning)
        return FALSE;
    std::memset(m_pTurningBits, kTurningFill, static_cast<size_t>(m_nBufferWidth) * m_nBufferHeight * 4);
    return TRUE;
}

BOOL cdxCRot90DC::MakeBitmaps(int width, int height)
{
    m_nBufferWidth = width;
    m_nBufferHeight = height;
    if (m_nQuadrant % 2 == 1 && !MakeTurningBitmap())
        return FALSE;
    m_pDrawing = CreateDib32(this, width, height, &m_pDrawingBits);
    if (!m_pDrawing)
        return FALSE;
    std::memset(m_pDrawingBits, kUnpaintedByte, static_cast<size_t>(width) * height * 4);
    return TRUE;
}

void cdxCRot90DC::DeleteBitmaps()
{
    m_pDrawing.reset();
    m_pTurning.reset();
    m_pDrawingBits = nullptr;
    m_pTurningBits = nullptr;
}

BOOL cdxCRot90DC::Begin(CDC* target, const RECT* rect, int degrees, BOOL primeFromTarget)
{
    (void)primeFromTarget;
    if (!target || !rect) {
        m_rcRotated.SetRectEmpty();
        return FALSE;
    }
    m_rcCopy = *rect;
    m_pTarget = target;
    m_nQuadrant = QuadrantOf(degrees);
    m_rcTarget = *rect;
    m_rcRotated = TurnRect(m_rcTarget, m_nQuadrant);
    m_rcBuffer = TurnRect(m_rcCopy, m_nQuadrant);
    m_bCopied = FALSE;
    const int neededWidth = std::max(m_rcBuffer.Width(), 1);
    const int neededHeight = std::max(m_rcBuffer.Height(), 1);

    auto fail = [this] {
        m_pTarget = nullptr;
        m_rcRotated.SetRectEmpty();
        m_bCopied = TRUE;
        return FALSE;
    };
    if (!m_hDC) {
        if (!CreateCompatibleDC(target))
            return fail();
        m_crSavedBack = GetBkColor();
        m_nSavedBkMode = GetBkMode();
        m_crSavedText = GetTextColor();
        m_pSavedFont = GetCurrentFont();
        m_pSavedBitmap = GetSelectedBitmap();
    }
    SetBkColor(target->GetBkColor());
    SetBkMode(target->GetBkMode());
    SetTextColor(target->GetTextColor());
    if (CFont* font = target->GetCurrentFont())
        SelectObject(font);

    if (m_pDrawing && (m_nBufferWidth < neededWidth || m_nBufferHeight < neededHeight)) {
        if (m_pSavedBitmap)
            SelectObject(m_pSavedBitmap);
        DeleteBitmaps();
    }
    if (!m_pDrawing) {
        if (!MakeBitmaps(neededWidth, neededHeight)) {
            DeleteBitmaps();
            return fail();
        }
    } else if (m_nQuadrant % 2 == 1 && !m_pTurning && !MakeTurningBitmap()) {
        // A context first used for an even quadrant meets an odd one.
        return fail();
    }
    SetMapMode(MM_TEXT);
    SetWindowOrg(m_rcBuffer.left, m_rcBuffer.top);
    SetBoundsRect(&m_rcBuffer, DCB_RESET | DCB_ACCUMULATE);
    SelectObject(m_pDrawing.get());
    return TRUE;
}

BOOL cdxCRot90DC::Finish()
{
    if (!m_pTarget)
        return FALSE;
    if (m_bCopied)
        return TRUE;
    m_bCopied = TRUE;
    CopyBack(m_rcCopy);
    return TRUE;
}

void cdxCRot90DC::CopyBack(const CRect& r)
{
    if (!m_pTarget || r.IsRectEmpty() || !m_pDrawing)
        return;
    const int w = r.Width();
    const int h = r.Height();
    if (m_nQuadrant == 0) {
        m_pTarget->BitBlt(r.left, r.top, w, h, this, r.left, r.top, SRCCOPY);
        return;
    }
    const CPoint origin = SetWindowOrg(m_rcTarget.left, m_rcTarget.top);
    // The mirrored copies run from the far edges (r.right, r.bottom): this
    // layer's negative extents end before the start point, so the half
    // turn covers exactly r.
    if (m_nQuadrant == 2) {
        m_pTarget->StretchBlt(r.right, r.bottom, -w, -h, this, r.left, r.top, w, h, SRCCOPY);
    } else if (m_pTurning) {
        // The turning bitmap's pixel (x, y) is the drawing's (y, H - 1 - x),
        // H the rotated rectangle's height (r's width).
        const int height = m_rcRotated.Height();
        const int columns = std::min({w, height, m_nBufferHeight});
        const int rows = std::min(h, m_nBufferWidth);
        for (int y = 0; y < rows; ++y) {
            DWORD* out = m_pTurningBits + static_cast<size_t>(y) * m_nBufferHeight;
            for (int x = 0; x < columns; ++x)
                out[x] = m_pDrawingBits[static_cast<size_t>(height - 1 - x) * m_nBufferWidth + y];
        }
        CBitmap* previous = SelectObject(m_pTurning.get());
        if (m_nQuadrant == 1)
            m_pTarget->BitBlt(r.left, r.top, w, h, this, r.left, r.top, SRCCOPY);
        else
            m_pTarget->StretchBlt(r.right, r.bottom, -w, -h, this, r.left, r.top, w, h, SRCCOPY);
        if (previous)
            SelectObject(previous);
    }
    SetWindowOrg(origin);
}

void cdxCRot90DC::Release()
{
    m_pTarget = nullptr;
    if (!m_hDC)
        return;
    SetBkColor(m_crSavedBack);
    SetBkMode(m_nSavedBkMode);
    SetTextColor(m_crSavedText);
    if (m_pSavedFont)
        SelectObject(m_pSavedFont);
    if (m_pSavedBitmap)
        SelectObject(m_pSavedBitmap);
    m_pDrawing.reset();
    m_pDrawingBits = nullptr;
    DeleteDC();
    m_pSavedFont = nullptr;
    m_pSavedBitmap = nullptr;
}

// Lays an icon and a caption out in `rect`: the icon at the left, right or
// centre (format & 3) and top, bottom or middle (format & 0xC), the caption
// in what remains. State bit 1 draws both disabled, bit 2 keeps the icon
// upright on a turned context.
void cdxCRot90DC::DrawIconCaption(RECT rect, const CString& caption, HICON icon, UINT format, UINT state, int gap)
{
    CRect r(rect);
    if (r.IsRectEmpty())
        return;
    format &= ~static_cast<UINT>(DT_CALCRECT);
    const BOOL disabled = (state & 1) != 0;
    const BOOL upright = (state & 2) != 0;
    CSize iconSize(0, 0);
    if (icon) {
        ICONINFO info;
        if (GetIconInfo(icon, &info)) {
            if (info.hbmColor)
                iconSize = CBitmap::FromHandle(info.hbmColor)->GetSize();
            delete CBitmap::FromHandle(info.hbmColor);
            delete CBitmap::FromHandle(info.hbmMask);
        }
    }
    if (iconSize.cx != 0 || iconSize.cy != 0) {
        if (upright && m_nQuadrant % 2 == 1)
            std::swap(iconSize.cx, iconSize.cy);
        CPoint at(r.left, r.top);
        const UINT horizontal = format & 3;
        if (horizontal == DT_LEFT || horizontal == DT_RIGHT) {
            if (horizontal == DT_LEFT) {
                at.x = r.left;
                r.left += iconSize.cx + gap;
            } else {
                r.right -= iconSize.cx + gap;
                at.x = r.right + gap;
            }
            const UINT vertical = format & 0xC;
            if (vertical == 0)
                at.y = r.top;
            else if (vertical == DT_BOTTOM)
                at.y = r.bottom - iconSize.cy;
            else
                at.y = r.top + (r.Height() - iconSize.cy) / 2;
        } else {
            at.x = r.left + (r.Width() - iconSize.cx) / 2;
            if (horizontal == 1 && caption.IsEmpty()) {
                at.y = r.top + (r.Height() - iconSize.cy) / 2;
            } else {
                at.y = r.top;
                r.top += iconSize.cy + gap;
            }
        }
        if (!upright) {
            DrawState(at, iconSize, icon, DST_ICON | (disabled ? static_cast<UINT>(DSS_DISABLED) : 0u));
        } else {
            const CRect place(at, iconSize);
            cdxCRot90DC turned;
            if (turned.Begin(this, &place, -90 * m_nQuadrant)) {
                turned.DrawState(turned.m_rcRotated.TopLeft(), turned.m_rcRotated.Size(), icon,
                                 DST_ICON | (disabled ? static_cast<UINT>(DSS_DISABLED) : 0u));
                turned.Finish();
            }
            turned.Release();
        }
    }
    if (r.IsRectEmpty() || caption.IsEmpty())
        return;
    const COLORREF oldText = SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const int oldMode = SetBkMode(TRANSPARENT);
    CRect text = r;
    const UINT vertical = format & 0xC;
    if (vertical != 0 && !(format & DT_SINGLELINE)) {
        CRect measured = r;
        DrawText(caption, &measured, (format | DT_CALCRECT) & ~static_cast<UINT>(DT_NOCLIP));
        IntersectClipRect(&r);
        if (vertical == 4)
            text.top = r.top + (r.Height() - measured.Height()) / 2;
        else
            text.top = r.bottom - measured.Height();
        text.bottom = text.top + measured.Height();
    }
    if (disabled) {
        static constexpr POINT kOffsets[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        CRect light = text;
        light.OffsetRect(kOffsets[m_nQuadrant]);
        SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(caption, &light, format);
        SetTextColor(GetSysColor(COLOR_BTNSHADOW));
    }
    DrawText(caption, &text, format);
    SetBkMode(oldMode);
    SetTextColor(oldText);
}
