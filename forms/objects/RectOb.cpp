/*
 * Paints a framed rectangle in layers: the fill, then the border, then a caption that wipes out
 * its stretch of the top border. Draw measures the caption first, since its height decides how far
 * the border moves down, and leaves the hit margin and caption rectangles in members for use after
 * painting. DrawRect chooses the kind of border from the style bits. Archive, properties, copying
 * and scripts all work on the same few members, so a new one has to be added to each.
 */
#include "forms/objects/RectOb.h"

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/FramedBox.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CRectOb, CHyperOb, 0)

namespace {

// The text's band the caption's gap keeps clear beside it.
constexpr int kCaptionInset = 7;
// What the properties box takes as "Text"'s length (kept, not enforced).
constexpr int kTextLimit = 80;

// All bits set (-1) stands for no colour chosen. It is resolved at each drawing, so a change of
// the system colours is followed.
COLORREF OrSystem(COLORREF colour, int systemColour)
{
    return colour == static_cast<COLORREF>(-1) ? GetSysColor(systemColour) : colour;
}

} // namespace

// The margin holds until the first Draw: 3 with the default width of 2.
CRectOb::CRectOb() : CFramedBox(kBorder3D), m_strText("?") { m_nHitMargin = m_nBorderWidth + 1; }

// --- Archive ------------------------------------------------------------------------------------

void CRectOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        // This order is the file format, with colours and numbers at 32 bits each. The font sits
        // between the text colour and the hilite colour and must be read back there.
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crBorder) << static_cast<LONG>(m_nBorderWidth)
           << static_cast<LONG>(m_nBorderStyle);
        ar << m_strText;
        ar << static_cast<LONG>(m_nAlignment) << static_cast<DWORD>(m_crFore);
        m_font.Serialize(ar);
        ar << static_cast<DWORD>(m_crHilite);
        return;
    }
    // Kept until the end, where it decides whether a hilite colour follows.
    const BOOL tagged = tag.Read();
    DWORD back = 0, border = 0, fore = 0;
    LONG width = 0, style = 0, alignment = 0;
    ar >> back >> border >> width >> style;
    ar >> m_strText;
    ar >> alignment >> fore;
    // The width is checked while still a local, before it can reach the member that drawing relies
    // on.
    CheckFrameWidth(ar, width);
    m_crBack = back;
    m_crBorder = border;
    m_nBorderWidth = width;
    m_nBorderStyle = style;
    m_nAlignment = alignment;
    m_crFore = fore;
    m_font.Serialize(ar);
    // Untagged files carry the hilite colour only behind its marker.
    if (tagged || ProbeArchiveMarker(ar, kHiliteMarker)) {
        // With neither tag nor marker, m_crHilite keeps the colour it had before loading.
        DWORD hilite = 0;
        ar >> hilite;
        m_crHilite = hilite;
    }
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CRectOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CFramedBox::CreateProperty(propertyId, context))
        return made;
    CPropOb* made = nullptr;
    switch (propertyId) {
    case kIdsPropBorderColor: made = new CPropCustColor(m_crBorder, propertyId); break;
    // For a drawn width of 100 the limit is 99 / 2 = 49, so the two sides take 98 and leave 2
    // inside. It returns at once and so skips the apply-on-change setting below.
    case kIdsPropBorderWidth:
        // Half the drawn width at most: the border never covers the inside twice.
        return new CPropInt(m_nBorderWidth, propertyId, TRUE, 0, (GetDrawRect().Width() - 1) / 2);
    case kIdsPropText: made = new CPropStr(m_strText, propertyId, FALSE, kTextLimit); break;
    case kIdsPropAlignment: {
        auto* combo = new CPropCombo(m_nAlignment, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsAlignmentLeft, kAlignLeft);
            combo->AddChoiceId(kIdsAlignmentCenter, kAlignCenter);
            combo->AddChoiceId(kIdsAlignmentRight, kAlignRight);
        }
        made = combo;
        break;
    }
    default: return nullptr;
    }
    made->m_bApplyOnChange = TRUE;
    return made;
}

void CRectOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    // HiliteColor and BorderStyle have no case in CreateProperty above; they are left to
    // CFramedBox's, which is asked first. An id that yields null is left out of the list.
    for (UINT id : {kIdsPropBorderColor, kIdsPropHiliteColor, kIdsPropBorderStyle, kIdsPropBorderWidth, kIdsPropText,
                    kIdsPropAlignment})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CRectOb::CopyFrom(CHyperBaseOb* source)
{
    // Goes straight to CHyperOb, so the frame's hilite colour and border style have to be copied
    // by hand below.
    CHyperOb::CopyFrom(source);
    const CRectOb* other = DYNAMIC_DOWNCAST(CRectOb, source);
    if (!other)
        return;
    m_crBorder = other->m_crBorder;
    m_crHilite = other->m_crHilite;
    m_nBorderWidth = other->m_nBorderWidth;
    m_nBorderStyle = other->m_nBorderStyle;
    m_strText = other->m_strText;
    m_nAlignment = other->m_nAlignment;
}

// --- Geometry -------------------------------------------------------------------------------------

void CRectOb::InitNew()
{
    const CRect place(0, 0, 100, 50);
    SetPosition(&place);
    CHyperOb::InitNew();
    SetMinimumSize();
}

int CRectOb::GetShapeStyle()
{
    // The stored values are not the answers: centre is kept as 6 and answered as 1, as is any
    // value other than left or right.
    if (m_nAlignment == kAlignLeft)
        return 0;
    return m_nAlignment == kAlignRight ? 2 : 1;
}

// --- Drawing -------------------------------------------------------------------------------------------

void CRectOb::Draw(CDC* dc)
{
    CRect r = GetDrawRect(dc);
    // Filled before the top moves down, so the back colour also lies behind the upper part of the
    // caption.
    if (!IsTransparent()) {
        CBrush fill(m_crBack);
        dc->FillRect(&r, &fill);
    }
    // Set anew at each drawing: border width plus one, or the text height when there is a caption.
    // A border of 2 with text 16 high gives 16, not 3.
    m_nHitMargin = m_nBorderWidth + 1;
    const BOOL captioned = !m_strText.IsEmpty();
    // Declared outside the block because it must live until the old font is selected back at the
    // end.
    CFont font;
    CFont* oldFont = nullptr;
    CSize text(0, 0);
    if (captioned) {
        LOGFONT lf;
        GetLogFont(&lf, TRUE);
        font.CreateFontIndirect(&lf);
        oldFont = dc->SelectObject(&font);
        text = dc->GetTextExtent(m_strText);
        m_nHitMargin = text.cy;
    }
    // Lowers the top border towards the middle of the caption: text 16 high moves it by 6.
    // Multiplying first matters, as 3 / 8 alone is 0 in whole numbers. Without a caption the
    // height is 0 and nothing moves.
    r.top += text.cy * 3 / 8;
    // Copied before DrawRect shrinks `r`, since the light lines need the full outer edge.
    const CRect outline = r;
    DrawRect(dc, &r, &outline);
    if (!captioned)
        return;

    COLORREF fore = 0, back = 0;
    GetForeColor(&fore);
    GetBackColor(&back);
    const COLORREF oldText = dc->SetTextColor(fore);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldBack = dc->SetBkColor(back);
    // Taken afresh, because `r` has been lowered and shrunk by now.
    CRect outer = GetDrawRect(dc);
    outer.DeflateRect(kCaptionInset, 0);
    LONG left = outer.left;
    if (m_nAlignment == kAlignRight)
        left = outer.right - text.cx - 4;
    else if (m_nAlignment == kAlignCenter)
        left = outer.left + (outer.Width() - text.cx) / 2 - 2;
    // The box is 2 wider than the text. With a drawn width of 100 from 0, `outer` runs from 7 to
    // 93; text 40 wide then gets 9 to 51 at the left, 30 to 72 centred and 51 to 93 at the right.
    // It starts 2 above the rectangle, so text 16 high spans -2 to 14 and its middle meets the
    // border at 6.
    m_rcText = CRect(left + 2, outer.top - 2, left + text.cx + 4, outer.top - 2 + text.cy);
    outer.left += 2;
    outer.top -= 2;
    outer.bottom = outer.top + text.cy;
    m_rcText2 = outer;
    CRect caption;
    // Cuts off a caption too long for the frame: text 120 wide at the left would end at 131 and is
    // stopped at 93, so the corner of the border survives.
    caption.IntersectRect(m_rcText, outer);
    CBrush erase(back);
    // Wipes the border out behind the caption; the text itself is drawn transparent and would
    // otherwise have the line running through it.
    dc->FillRect(&caption, &erase);
    // Left (0) and right (2) equal DT_LEFT and DT_RIGHT and pass as they are. Centre is kept as 6,
    // which is not DT_CENTER, so it needs its own case.
    dc->DrawText(m_strText, &caption, m_nAlignment == kAlignCenter ? DT_CENTER : static_cast<UINT>(m_nAlignment));
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    // The old font must be back in the DC before `font` is destroyed on return.
    dc->SelectObject(oldFont);
}

void CRectOb::DrawRect(CDC* dc, RECT* rect, const RECT* outline)
{
    const BOOL etched = (m_nBorderStyle & kBorder3D) != 0;
    // TRUE means the etched border is already complete. What follows serves the other styles, and
    // an etched border the call did not draw.
    if (DrawScreenEtchedFrame(dc, rect, etched))
        return;
    const COLORREF dark = OrSystem(m_crBorder, COLOR_BTNTEXT);
    const COLORREF light = OrSystem(m_crHilite, COLOR_BTNHIGHLIGHT);
    if (etched) {
        // Keeps one unit free at the right and bottom for the light line. `outline` is not shrunk,
        // so that line still follows the full edge.
        --rect->right;
        --rect->bottom;
    }
    // A border with any style bit is a dark frame of the plain width; only style 0 is drawn with a
    // pen, whose width follows the zoom.
    if (m_nBorderStyle != 0)
        DrawDarkFrame(dc, rect, dark, m_nBorderWidth, etched);
    else
        DrawPenFrame(dc, rect, HyperPenWidthAtZoom(*this, m_nBorderWidth), dark);
    // Printing an etched border: the light half of its line beside the dark one.
    if (etched)
        DrawEtchedLight(dc, outline, light);
    else if (m_nBorderStyle & kBorderSunken)
        DrawBandLight(dc, outline, m_nBorderWidth, light, FALSE);
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

using Box = CFramedBox<CHyperOb>;

// The first two entries name Box because their methods belong to CFramedBox; the class given to
// ScriptMember has to match the method's own.
constexpr ScriptMemberEntry kRectObMembers[] = {
    {"HiliteColor", CRectOb::kDispidHiliteColor, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<Box, &Box::ScriptGetHiliteColor>, &ScriptMember<Box, &Box::ScriptPutHiliteColor>},
    {"BorderStyle", CRectOb::kDispidBorderStyle, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<Box, &Box::ScriptGetBorderStyle>, &ScriptMember<Box, &Box::ScriptPutBorderStyle>},
    {"Text", CRectOb::kDispidText, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CRectOb, &CRectOb::ScriptGetText>, &ScriptMember<CRectOb, &CRectOb::ScriptPutText>},
    {"BorderColor", CRectOb::kDispidBorderColor, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRectOb, &CRectOb::ScriptGetBorderColor>, &ScriptMember<CRectOb, &CRectOb::ScriptPutBorderColor>},
    {"Alignment", CRectOb::kDispidAlignment, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRectOb, &CRectOb::ScriptGetAlignment>, &ScriptMember<CRectOb, &CRectOb::ScriptPutAlignment>},
    // The rectangle standing as a value is its Text.
    {"Text", CRectOb::kDispidDefaultText, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CRectOb, &CRectOb::ScriptGetText>, &ScriptMember<CRectOb, &CRectOb::ScriptPutText>},
    {"Text", DISPID_VALUE, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CRectOb, &CRectOb::ScriptGetText>, &ScriptMember<CRectOb, &CRectOb::ScriptPutText>},
    {"BorderWidth", CRectOb::kDispidBorderWidth, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRectOb, &CRectOb::ScriptGetBorderWidth>, &ScriptMember<CRectOb, &CRectOb::ScriptPutBorderWidth>},
};

} // namespace

// Chained to CHyperOb's table and not to one of the frame's, which is why the frame's two members
// are listed above.
const ScriptMemberTable CRectOb::memberTable = {&CHyperOb::memberTable, kRectObMembers};

// Each set redraws the rectangle.
#define RECT_OB_LONG_MEMBER(Name, member)                                                                               \
    HRESULT CRectOb::ScriptGet##Name(ScriptCall& call) { return call.Return(static_cast<LONG>(member)); }            \
    HRESULT CRectOb::ScriptPut##Name(ScriptCall& call) { return PutRedrawn(call, member); }

// Each line makes a getter and a setter. A colour left at its default reads as -1 in a script, and
// putting -1 brings the system colour back.
RECT_OB_LONG_MEMBER(BorderColor, m_crBorder)
RECT_OB_LONG_MEMBER(Alignment, m_nAlignment)
RECT_OB_LONG_MEMBER(BorderWidth, m_nBorderWidth)

#undef RECT_OB_LONG_MEMBER

HRESULT CRectOb::ScriptGetText(ScriptCall& call)
{
    return call.Return(m_strText);
}

HRESULT CRectOb::ScriptPutText(ScriptCall& call)
{
    // Converted into a local first, so a value that is no text leaves the caption as it was.
    CString text;
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (FAILED(hr))
        return hr;
    m_strText = text;
    // The new text may differ in height or be empty; the next Draw works out the border's top and
    // the hit margin from it.
    OnUpdate(TRUE, FALSE);
    return S_OK;
}
