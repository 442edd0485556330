/*
 * Draws a scale of tick marks and keeps its settings. DrawTicks does the geometry from a plain
 * rectangle, side and count, without needing an object; CTicksOb::Draw fills the background and
 * passes it the object's own fields. Archive, property list and copy each run the base object's
 * part first and then handle the tick style and frequency. The frequency is kept exactly as read
 * and is limited only when the marks are drawn.
 */
#include "forms/objects/TicksOb.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CTicksOb, CHyperOb, 0)

void DrawTicks(CDC* dc, const RECT* r, int side, int count, COLORREF colour)
{
    if (!dc || !r)
        return;
    const bool horizontal = r->right - r->left >= r->bottom - r->top;
    // The 64-bit type keeps i * length below from overflowing on very large rectangles.
    const long long length = horizontal ? static_cast<long long>(r->right) - r->left
                                        : static_cast<long long>(r->bottom) - r->top;
    // A damaged file's frequency must neither divide by zero nor draw
    // millions of marks onto the same pixels.
    const long long marks = std::clamp<long long>(count, 1, std::max<long long>(1, std::llabs(length)));
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    for (long long i = 0; i <= marks; ++i) {
        // Subtracting 1 keeps the last mark inside the row: 100 pixels with 10 intervals give
        // offsets 0, 9, 19 and so on up to 999 / 10 = 99.
        const int at = static_cast<int>((i * length - 1) / marks);
        const bool inner = i > 0 && i < marks;
        const int nearTrim = inner && side == 0 ? 1 : 0;
        const int farTrim = inner && side == 1 ? 1 : 0;
        if (horizontal) {
            dc->MoveTo(r->left + at, r->top + nearTrim);
            // LineTo leaves out its end point, so an untrimmed mark ends on the pixel row bottom -
            // 1.
            dc->LineTo(r->left + at, r->bottom - farTrim);
        } else {
            dc->MoveTo(r->left + nearTrim, r->top + at);
            dc->LineTo(r->right - farTrim, r->top + at);
        }
    }
    // The pen is a local object and must leave the device context before it is destroyed.
    dc->SelectObject(old);
}

void CTicksOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore) << static_cast<LONG>(m_nTickStyle)
           << static_cast<LONG>(m_nTickFrequency);
        return;
    }
    // One layout, tagged or not.
    tag.Read();
    DWORD back = 0, fore = 0;
    LONG style = 0, frequency = 0;
    ar >> back >> fore >> style >> frequency;
    m_crBack = back;
    m_crFore = fore;
    m_nTickStyle = style;
    m_nTickFrequency = frequency;
}

CPropOb* CTicksOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropTickStyle: {
        auto* combo = new CPropCombo(m_nTickStyle, propertyId);
        if (context) {
            combo->AddChoice("1 - Top/Left", kSideTopLeft);
            combo->AddChoice("2 - Bottom/Right", kSideBottomRight);
        }
        return combo;
    }
    case kIdsPropTickFrequency: return new CPropInt(m_nTickFrequency, propertyId, TRUE, 1, 10);
    default: return nullptr;
    }
}

void CTicksOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    for (UINT id : {kIdsPropTickStyle, kIdsPropTickFrequency})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CTicksOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    // Null when the source is of another class; then only the base's part is copied.
    const CTicksOb* other = DYNAMIC_DOWNCAST(CTicksOb, source);
    if (!other || other == this)
        return;
    m_nTickStyle = other->m_nTickStyle;
    m_nTickFrequency = other->m_nTickFrequency;
}

void CTicksOb::Draw(CDC* dc)
{
    COLORREF back = 0, fore = 0;
    GetBackColor(&back);
    GetForeColor(&fore);
    const CRect r = GetDrawRect(dc);
    if (!IsTransparent())
        dc->FillSolidRect(&r, back);
    // The marks come after the fill, which would otherwise cover them.
    DrawTicks(dc, &r, m_nTickStyle, m_nTickFrequency, fore);
}
