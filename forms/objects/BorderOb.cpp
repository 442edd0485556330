/*
 * Archives and paints a box with border, fill and drop shadow. Draw hands a rotated box to
 * DrawRotated; for an upright one DrawBorder comes first and shrinks the rectangle, FillBorder
 * puts the shadow outside the untouched outline, and the fill then covers what the border left. A
 * plain frame is drawn last, over the fill. DrawBorder and FillBorder are virtual, so a derived
 * class can replace either step, but the order and the shrunk rectangle stay Draw's part of the
 * bargain.
 */
#include "forms/objects/BorderOb.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/objects/FramedBox.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CBorderOb, CHyperDrawOb, 0)

CBorderOb::CBorderOb() : CFramedBox(0), m_anchors(this) { m_nHitMargin = m_nPenWidth + 1; }

// --- Archive -------------------------------------------------------------------------------------

void CBorderOb::Serialize(CArchive& ar)
{
    // This goes straight to CHyperOb and past the nearer bases, so the colours, pen, hatch and
    // shadow they hold have to be written and read here.
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 1);
    if (ar.IsStoring()) {
        tag.Write();
        // Two styles share one DWORD, the hatch in the low word and the shadow in the high one:
        // hatch 3 with shadow 2 is stored as 0x00020003. The read below takes them apart the same
        // way.
        const DWORD fill = (static_cast<DWORD>(m_nHatchStyle) & 0xFFFF) | (static_cast<DWORD>(m_nShadowStyle) << 16);
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore) << static_cast<LONG>(m_nPenWidth)
           << static_cast<LONG>(m_nPenStyle) << fill << static_cast<LONG>(m_nBorderStyle)
           << static_cast<DWORD>(m_crHilite);
        return;
    }
    tag.Read();
    if (tag.GetVersion() < 1) {
        // Older files had no border part: a tag found here is the derived
        // class's own.
        if (tag.GetVersion() == 0)
            tag.Unread();
        // No field is read on this path, so the members keep the values they had.
        return;
    }
    DWORD back = 0, fore = 0, fill = 0, hilite = 0;
    LONG width = 0, penStyle = 0, borderStyle = 0;
    ar >> back >> fore >> width >> penStyle >> fill >> borderStyle >> hilite;
    // The width is checked while the values are still in locals, so a read that ends here has
    // changed none of the members below.
    CheckFrameWidth(ar, width);
    m_crBack = back;
    m_crFore = fore;
    m_nPenWidth = width;
    m_nPenStyle = penStyle;
    m_nHatchStyle = static_cast<int>(fill & 0xFFFF);
    m_nShadowStyle = static_cast<int>(fill >> 16);
    m_nBorderStyle = borderStyle;
    m_crHilite = hilite;
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CBorderOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CFramedBox::CreateProperty(propertyId, context)) {
        // The cast relies on the shared base making a CPropCombo for this id; if that changes,
        // this line must change with it.
        if (propertyId == kIdsPropBorderStyle && context)
            static_cast<CPropCombo*>(made)->AddChoiceId(kIdsBorderStyleRaised, kBorderRaised);
        return made;
    }
    if (propertyId != CGroupInfo::kPropAnchorSnaps)
        return nullptr;
    CAnchorFmt* snaps = GetAnchorFmt(0);
    return snaps ? new CPropAnchor(*snaps, propertyId) : nullptr;
}

void CBorderOb::GetProperties(CObArray& list, int context)
{
    CHyperDrawOb::GetProperties(list, context);
    for (UINT id : {kIdsPropHiliteColor, kIdsPropBorderStyle})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CBorderOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperDrawOb::CopyFrom(source);
    const CBorderOb* other = DYNAMIC_DOWNCAST(CBorderOb, source);
    if (!other)
        return;
    m_crHilite = other->m_crHilite;
    m_nBorderStyle = other->m_nBorderStyle;
}

// --- Answers ------------------------------------------------------------------------------------

BOOL CBorderOb::IsTransparent() { return m_crBack == static_cast<COLORREF>(-1) && m_nHatchStyle == kHatchNone; }

BOOL CBorderOb::GetHatchStyle(int* out)
{
    if (out)
        *out = m_nHatchStyle;
    return TRUE;
}

BOOL CBorderOb::GetShadowStyle(int* out)
{
    // The value is handed out even for a rotated box; only the answer tells the caller that it
    // does not apply. A null `out` just asks the question.
    if (out)
        *out = m_nShadowStyle;
    return !IsRotated();
}

// --- Geometry -------------------------------------------------------------------------------------

void CBorderOb::InitNew()
{
    const CRect place(0, 0, 80, 80);
    SetPosition(&place);
    m_anchors.SetDefaultSnaps(kSnapMaskSides);
    CHyperDrawOb::InitNew();
    SetMinimumSize();
}


// --- Drawing -------------------------------------------------------------------------------------------

void CBorderOb::Draw(CDC* dc)
{
    if (IsRotated()) {
        DrawRotated(dc);
        return;
    }
    CRect r = GetDrawRect(dc);
    // DrawBorder shrinks `r`, while the shadow and the light lines need the outer edge, so that is
    // kept here.
    const CRect outline = r;
    const BOOL off = (m_nBorderStyle & kBorderOff) != 0;
    if (!off) {
        DrawBorder(dc, &r, &outline);
        FillBorder(dc, &outline);
    }
    COLORREF fore = 0, back = 0;
    GetForeColor(&fore);
    GetBackColor(&back);
    if (!IsTransparent() && !off) {
        CBrush brush;
        if (m_nHatchStyle == kHatchNone)
            brush.CreateSolidBrush(back);
        else
            brush.CreateHatchBrush(m_nHatchStyle, fore);
        // The back colour shows between hatch lines.
        const COLORREF oldBack = dc->SetBkColor(back);
        dc->FillRect(&r, &brush);
        dc->SetBkColor(oldBack);
    }
    // Style 0 gets its frame here and not from DrawDarkFrame. Coming after the fill, it cannot be
    // painted over.
    if (m_nPenWidth != 0 && !off && m_nBorderStyle == 0)
        DrawPenFrame(dc, &r, HyperPenWidthAtZoom(*this, m_nPenWidth), fore);
}

void CBorderOb::DrawBorder(CDC* dc, RECT* rect, const RECT* outline)
{
    const BOOL etched = (m_nBorderStyle & kBorder3D) != 0;
    if (DrawScreenEtchedFrame(dc, rect, etched))
        return;
    const COLORREF light = m_crHilite == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : m_crHilite;
    COLORREF dark = 0;
    GetForeColor(&dark);
    if (etched) {
        // Leaves a pixel at the right and bottom for the light line, which is placed by the
        // outline: an outline of (0, 0, 80, 80) puts the dark frame in (0, 0, 79, 79).
        --rect->right;
        --rect->bottom;
    }
    if (m_nBorderStyle != 0)
        DrawDarkFrame(dc, rect, dark, m_nPenWidth, etched);
    if (etched) {
        // Printing: the light half of the etched line beside the dark one.
        DrawEtchedLight(dc, outline, light);
        // The fill stays inside the light line.
        ShrinkFrame(rect, 1);
        return;
    }
    // The etched style has returned by now, so it wins over these two bits. If both are set,
    // sunken wins, as the last argument below is then FALSE.
    const BOOL sunken = (m_nBorderStyle & kBorderSunken) != 0;
    const BOOL raised = (m_nBorderStyle & kBorderRaised) != 0;
    if (sunken || raised)
        DrawBandLight(dc, outline, m_nPenWidth, light, !sunken);
}

void CBorderOb::FillBorder(CDC* dc, const RECT* outline)
{
    if (m_nShadowStyle == 0 || IsRotated())
        return;
    const CRect o(*outline);
    const int w = o.Width();
    const int h = o.Height();
    const int d = kShadowOffset;
    CRect vertical, horizontal;
    // The shadow is the outline moved by d, of which only the two strips outside the box are
    // filled: 1 goes to the upper left, 2 lower right, 3 lower left, 4 upper right. For style 2
    // and an outline of (0, 0, 80, 80) they are (80, d, 80+d, 80+d) and (d, 80, 80+d, 80+d); both
    // cover the corner, which does no harm with a solid brush.
    switch (m_nShadowStyle) {
    case 1:
        vertical = CRect(o.left - d, o.top - d, o.left, o.top - d + h);
        horizontal = CRect(o.left - d, o.top - d, o.left - d + w, o.top);
        break;
    case 2:
        vertical = CRect(o.right, o.top + d, o.right + d, o.bottom + d);
        horizontal = CRect(o.left + d, o.bottom, o.right + d, o.bottom + d);
        break;
    case 3:
        vertical = CRect(o.left - d, o.top + d, o.left, o.bottom + d);
        horizontal = CRect(o.left - d, o.bottom, o.right - d, o.bottom + d);
        break;
    case 4:
        vertical = CRect(o.right, o.top - d, o.right + d, o.bottom - d);
        horizontal = CRect(o.left + d, o.top - d, o.right + d, o.top);
        break;
    default: return;
    }
    CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
    dc->FillRect(&vertical, &shadow);
    dc->FillRect(&horizontal, &shadow);
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

using Box = CFramedBox<CHyperDrawOb>;

// The handlers belong to the shared base, so the template arguments name Box; only the ids come
// from CBorderOb.
constexpr ScriptMemberEntry kBorderObMembers[] = {
    {"HiliteColor", CBorderOb::kDispidHiliteColor, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<Box, &Box::ScriptGetHiliteColor>, &ScriptMember<Box, &Box::ScriptPutHiliteColor>},
    {"BorderStyle", CBorderOb::kDispidBorderStyle, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<Box, &Box::ScriptGetBorderStyle>, &ScriptMember<Box, &Box::ScriptPutBorderStyle>},
};

} // namespace

const ScriptMemberTable CBorderOb::memberTable = {&CHyperDrawOb::memberTable, kBorderObMembers};
