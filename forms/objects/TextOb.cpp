/*
 * Implements a form's text box and a run-time variant whose caption is the formatted text of a
 * bound value. Both draw through CTextOb::Draw, which settles font and colour and has DrawCaption
 * paint, either directly or, at a zoom under 100 %, into a full-size bitmap that DrawShrunkCaption
 * reduces. CTextRt puts the value's text into the inherited m_strText in FirePumpData, so drawing
 * knows nothing of the binding. Each class archives its base first and then its own tagged fields,
 * and reading must follow the order of writing exactly.
 */
#include "forms/objects/TextOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/Rot90DC.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CTextOb, CBorderOb, 0)
IMPLEMENT_SERIAL(CTextRt, CTextOb, 0)

namespace {

// What the properties box takes as "Format"'s length (kept, not enforced).
constexpr int kFormatLimit = 10;

} // namespace

CTextOb::CTextOb() : m_strText("?") { m_nPenWidth = 0; }

// --- Archive -------------------------------------------------------------------------------------

void CTextOb::Serialize(CArchive& ar)
{
    CBorderOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 1);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_strText << static_cast<LONG>(m_nAlignment);
        m_font.Serialize(ar);
        ar << static_cast<LONG>(Escapement());
        return;
    }
    tag.Read();
    LONG alignment = 0;
    ar >> m_strText >> alignment;
    m_nAlignment = alignment;
    // Before the bordered box carried them, the colours followed the alignment.
    if (tag.GetVersion() < 1) {
        // These two values lie between the alignment and the font in version 0. They must be taken
        // out here, or the font and all that follows would be read from the wrong place.
        DWORD fore = 0, back = 0;
        ar >> fore >> back;
        m_crFore = fore;
        m_crBack = back;
    }
    m_font.Serialize(ar);
    LONG escapement = 0;
    ar >> escapement;
    // Escapement() answers a reference, so the angle can be assigned here and handed to the
    // Orientation property as an int member.
    Escapement() = escapement;
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CTextOb::CreateProperty(UINT propertyId, int context)
{
    // A text without border and fill has no back colour to offer while it is transparent.
    if (propertyId == kIdsPropBackColor && (m_nBorderStyle & kBorderOff) && m_crBack == static_cast<COLORREF>(-1))
        return nullptr;
    // The base is asked first, so a property it knows is returned from here and never reaches the
    // switch below. Only the border style is extended, and only when a nonzero context asks for
    // choices.
    if (CPropOb* made = CBorderOb::CreateProperty(propertyId, context)) {
        if (propertyId == kIdsPropBorderStyle && context)
            static_cast<CPropCombo*>(made)->AddChoiceId(kIdsBorderStyleDisable, kBorderOff);
        return made;
    }
    auto combo = [&](int& member, std::initializer_list<std::pair<UINT, int>> choices) {
        auto* prop = new CPropCombo(member, propertyId);
        // With a zero context the property is made without its list of choices.
        if (context)
            for (const auto& choice : choices)
                prop->AddChoiceId(choice.first, choice.second);
        return prop;
    };
    CPropOb* made = nullptr;
    switch (propertyId) {
    case kIdsPropText: made = new CPropStr(m_strText, propertyId, FALSE, 0); break;
    case kIdsPropOrientation:
        made = combo(Escapement(), {{kIdsOrientationHorizontal, 0},
                                    {kIdsOrientationUp, kVerticalUp},
                                    {kIdsOrientationDown, kVerticalDown}});
        break;
    case kIdsPropAlignment:
        made = combo(m_nAlignment, {{kIdsAlignmentLeft, kAlignLeft},
                                    {kIdsAlignmentCenter, kAlignCenter},
                                    {kIdsAlignmentRight, kAlignRight}});
        break;
    default: return nullptr;
    }
    // Reached only by the three properties made in the switch; those of the base left earlier with
    // their own setting.
    made->m_bApplyOnChange = TRUE;
    return made;
}

void CTextOb::GetProperties(CObArray& list, int context)
{
    CBorderOb::GetProperties(list, context);
    // CreateProperty is virtual: for a CTextRt the override answers null for Text, and the null
    // test here keeps that entry out of the list.
    for (UINT id : {kIdsPropText, kIdsPropOrientation, kIdsPropAlignment})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CTextOb::CopyFrom(CHyperBaseOb* source)
{
    CBorderOb::CopyFrom(source);
    const CTextOb* other = DYNAMIC_DOWNCAST(CTextOb, source);
    // A source of another class still gives what CBorderOb could take from it; alignment and text
    // then stay as they were.
    if (!other)
        return;
    m_strText = other->m_strText;
    m_nAlignment = other->m_nAlignment;
}

int CTextOb::GetShapeStyle()
{
    // Left gives 0, right 2, and any other value 1, so an unknown alignment counts as centred.
    if (m_nAlignment == kAlignLeft)
        return 0;
    return m_nAlignment == kAlignRight ? 2 : 1;
}

void CTextOb::InitNew()
{
    CFormSite* site = GetSite();
    const HyperFormatDefaults* defaults = site ? site->Design().GetFormatDefaults() : nullptr;
    // Without a site, or with defaults that are not set, the alignment keeps the value it had.
    if (defaults && defaults->bSet)
        m_nAlignment = defaults->nTextAlign;
    CBorderOb::InitNew();
    // A new text has no frame, whatever pen the view would give.
    m_nPenWidth = 0;
    SetMinimumSize();
    const CRect place(0, 0, 100, 20);
    SetPosition(&place);
}

// --- Drawing -------------------------------------------------------------------------------------------

void CTextOb::DrawCaption(CDC* dc, const CRect& inner, const LOGFONT& lf, COLORREF colour)
{
    // The font lives only as long as this call, so the old one must be selected again before the
    // end: GDI does not delete a font still selected in a context.
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    // GDI measures the extent as if the text were horizontal, so cy is the line height for turned
    // text too and is used across the box's width below.
    const CSize extent = dc->GetTextExtent(m_strText);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The state is saved after colour and mode were changed, so RestoreDC drops the clipping but
    // not those two; they are put back by hand at the end.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&inner);

    const int w = inner.Width();
    const int h = inner.Height();
    const int escapement = lf.lfEscapement;
    int x = 0, y = 0;
    if (escapement == kVerticalUp) {
        // Upward text starts at the bottom, so left alignment means the bottom edge and right
        // alignment the top. With left 10, bottom 110, w 20, h 100 and a line height of 16, x is
        // 13 and y is 111 for left, 61 for centre and 12 for right.
        x = inner.left + 1 + (w - extent.cy) / 2;
        y = inner.bottom + 1 - (m_nAlignment == kAlignRight ? h - 1 : m_nAlignment == kAlignCenter ? h / 2 : 0);
    } else if (escapement == kVerticalDown) {
        // Downward text has its line height to the left of the reference point, hence the plus: w
        // 20 and a line height of 16 give left + 19, and the line covers left + 3 to left + 19.
        // Left alignment now starts at the top.
        x = inner.left + 1 + (w + extent.cy) / 2;
        y = inner.bottom + 1 - (m_nAlignment == kAlignLeft ? h - 1 : m_nAlignment == kAlignCenter ? h / 2 : 0);
    } else {
        // Horizontal text uses only x of this pair, since its height is set from the wrapped
        // rectangle; y serves an angle that is neither 0 nor one of the two vertical ones.
        x = inner.left + 1 + (m_nAlignment == kAlignRight ? w - 1 : m_nAlignment == kAlignCenter ? w / 2 : 0);
        y = inner.top + 1 + (h - extent.cy) / 2;
    }
    if (escapement == 0) {
        // Left and right go to DrawText as the numbers they are, so these alignment constants
        // double as its format flags and cannot be renumbered freely.
        const UINT format = (m_nAlignment == kAlignCenter ? DT_CENTER : static_cast<UINT>(m_nAlignment)) | DT_WORDBREAK;
        CRect caption = inner;
        // DT_CALCRECT only measures: it sets the rectangle to the wrapped text and draws nothing.
        // The intersection then keeps a caption that is too tall or too wide inside the box.
        dc->DrawText(m_strText, &caption, format | DT_CALCRECT);
        caption.IntersectRect(caption, inner);
        // The left edge goes to the anchor x first, and the width is taken off afterwards. With
        // inner.left 0, w 100 and a caption 40 wide, centring puts it at 51 and moves it back 20,
        // to 31..71; right alignment ends at 100.
        caption.OffsetRect(x - caption.left, 0);
        // Only a zero text hook centres the caption vertically; otherwise it stays at the top of
        // the inner rectangle.
        if (GetTextHook() == 0)
            caption.OffsetRect(0, inner.top + (h - caption.Height()) / 2 - caption.top);
        if (m_nAlignment == kAlignCenter)
            caption.OffsetRect(-caption.Width() / 2, 0);
        else if (m_nAlignment == kAlignRight)
            caption.OffsetRect(-caption.Width(), 0);
        // Records where the caption was really placed. The branch for turned text leaves m_rcText
        // untouched.
        m_rcText = caption;
        dc->DrawText(m_strText, &caption, format);
    } else {
        // The context's text alignment stays: the caption starts at the
        // reference point and runs on, clipped by the inner rectangle.
        dc->ExtTextOut(x, y, ETO_CLIPPED, &inner, m_strText);
    }
    dc->RestoreDC(saved);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CTextOb::Draw(CDC* dc)
{
    CBorderOb::Draw(dc);
    CRect inner = GetDrawRect(dc);
    // Keeps the caption clear of the frame: the pen's width plus 1 on every side.
    inner.DeflateRect(1 + m_nPenWidth, 1 + m_nPenWidth);
    m_rcText2 = inner;
    LOGFONT lf;
    GetLogFont(&lf, TRUE);
    // The orientation is the object's own even while the form's font is used.
    lf.lfEscapement = Escapement();
    COLORREF fore = 0;
    GetForeColor(&fore);

    CFormSite* site = GetSite();
    const int zoom = site ? site->GetZoom() : 100;
    // An empty inner rectangle also goes the direct way, as there is nothing to shrink.
    if (zoom >= 100 || dc->IsPrinting() || inner.IsRectEmpty()) {
        DrawCaption(dc, inner, lf, fore);
        return;
    }
    // Below 100 % the caption is laid out at full size and shrunk, so that it
    // wraps and looks as at 100 %; the shrinking keeps every stroke.
    if (!DrawShrunkCaption(dc, inner, lf, fore))
        DrawCaption(dc, inner, lf, fore);
}

namespace {

// `from` (w × h) shrunk into `to` (dw × dh): each pixel takes the darkest
// (or the lightest) of its block per channel, so that no thin stroke of the
// caption is lost, as a stretch in black-on-white mode does.
void ShrinkKeeping(const DWORD* from, int w, int h, DWORD* to, int dw, int dh, bool dark)
{
    for (int y = 0; y < dh; ++y) {
        // Each block ends where the next begins, so no source row is skipped. With h 10 and dh 4
        // the blocks are 0..2, 2..5, 5..7 and 7..10, the end excluded; the max gives each block at
        // least one row.
        const int top = y * h / dh, bottom = std::max(top + 1, (y + 1) * h / dh);
        for (int x = 0; x < dw; ++x) {
            const int left = x * w / dw, right = std::max(left + 1, (x + 1) * w / dw);
            // Starts from the value that any pixel can replace: 255 when looking for the darkest,
            // 0 for the lightest.
            int channels[3] = {dark ? 255 : 0, dark ? 255 : 0, dark ? 255 : 0};
            for (int sy = top; sy < std::min(bottom, h); ++sy)
                for (int sx = left; sx < std::min(right, w); ++sx) {
                    const DWORD pixel = from[static_cast<size_t>(sy) * w + sx];
                    for (int c = 0; c < 3; ++c) {
                        const int v = static_cast<int>((pixel >> (8 * c)) & 0xFF);
                        channels[c] = dark ? std::min(channels[c], v) : std::max(channels[c], v);
                    }
                }
            to[static_cast<size_t>(y) * dw + x] = static_cast<DWORD>(channels[0]) |
                                                  (static_cast<DWORD>(channels[1]) << 8) |
                                                  (static_cast<DWORD>(channels[2]) << 16);
        }
    }
}

// Blits `bitmap` (selected into `source`) 1:1 onto the device pixels `at` of `dc`.
void BlitToDevice(CDC* dc, const CRect& at, CDC& source, DWORD rop)
{
    // `at` is in device pixels, so the zoom and scroll mapping of `dc` must be out of the way
    // during the blit. SaveDC and RestoreDC bring it back for whatever is drawn next.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->BitBlt(at.left, at.top, at.Width(), at.Height(), &source, 0, 0, rop);
    dc->RestoreDC(saved);
}

} // namespace

// Each FALSE is answered before anything is painted on `dc`, so the caller can fall back to
// DrawCaption without drawing over half a caption.
BOOL CTextOb::DrawShrunkCaption(CDC* dc, const CRect& inner, const LOGFONT& lf, COLORREF colour)
{
    CRect device = inner;
    dc->LPtoDP(&device);
    // A mapping mode whose axis runs the other way can swap the edges; without this, width or
    // height would be negative and the test below would refuse the box.
    device.NormalizeRect();
    const int w = inner.Width(), h = inner.Height();
    const int dw = device.Width(), dh = device.Height();
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || dw > w || dh > h)
        return FALSE;
    // A caption larger than any screen is drawn straight: its full-size
    // picture would take seconds and gigabytes at every paint.
    constexpr long long kMaxFullPixels = 1024LL * 1024LL;
    // The product is formed in 64 bits so that it cannot overflow. A box of 1000 × 1000 still
    // passes under the limit of 1,048,576; one of 2000 × 600 does not.
    if (static_cast<long long>(w) * h > kMaxFullPixels)
        return FALSE;
    DWORD* fullBits = nullptr;
    DWORD* shrunkBits = nullptr;
    std::unique_ptr<CBitmap> full = CreateDib32(dc, w, h, &fullBits);
    std::unique_ptr<CBitmap> shrunk = CreateDib32(dc, dw, dh, &shrunkBits);
    CDC fullDC, shrunkDC;
    if (!full || !shrunk || !fullDC.CreateCompatibleDC(dc) || !shrunkDC.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* oldFull = fullDC.SelectObject(full.get());
    CBitmap* oldShrunk = shrunkDC.SelectObject(shrunk.get());
    fullDC.SetMapMode(MM_TEXT);
    // Moves the corner of `inner` to pixel (0, 0), so DrawCaption can use the same form
    // coordinates as on the real target and m_rcText comes out in those coordinates.
    fullDC.SetWindowOrg(inner.left, inner.top);

    if (dc->IsMemoryDC() && dc->GetSelectedBitmap()) {
        // A picture in memory: the caption goes over its own pixels, enlarged
        // to full size, and the whole comes back shrunk.
        const int saved = dc->SaveDC();
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
        shrunkDC.BitBlt(0, 0, dw, dh, dc, device.left, device.top, SRCCOPY);
        dc->RestoreDC(saved);
        // Enlarges by repeating the nearest pixel, which brings the background back unchanged
        // where no text falls. With w 100 and dw 50, columns 0 and 1 both read column 0, and
        // column 99 reads column 49.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                fullBits[static_cast<size_t>(y) * w + x] = shrunkBits[static_cast<size_t>(y * dh / h) * dw + x * dw / w];
        DrawCaption(&fullDC, inner, lf, colour);
        ShrinkKeeping(fullBits, w, h, shrunkBits, dw, dh, true);
        BlitToDevice(dc, device, shrunkDC, SRCCOPY);
    } else {
        // A window's pixels cannot be read back: the caption is cut out in
        // black (AND of black on white), then painted in (OR of its colour on black).
        fullDC.FillSolidRect(&inner, RGB(255, 255, 255));
        DrawCaption(&fullDC, inner, lf, RGB(0, 0, 0));
        // The strokes are black on white here, so the darkest pixel of a block must win; in the
        // second pass they lie on black, and the lightest must.
        ShrinkKeeping(fullBits, w, h, shrunkBits, dw, dh, true);
        BlitToDevice(dc, device, shrunkDC, SRCAND);
        fullDC.FillSolidRect(&inner, RGB(0, 0, 0));
        DrawCaption(&fullDC, inner, lf, colour);
        ShrinkKeeping(fullBits, w, h, shrunkBits, dw, dh, false);
        // For one channel, a background of 0xC0 under a stroke of 0x80 becomes 0 by the AND and
        // 0x80 by this OR. Beside the stroke, AND with 0xFF and OR with 0 leave 0xC0.
        BlitToDevice(dc, device, shrunkDC, SRCPAINT);
    }
    // The bitmaps must leave their contexts before the unique_ptrs delete them, as GDI does not
    // delete a selected bitmap.
    fullDC.SelectObject(oldFull);
    shrunkDC.SelectObject(oldShrunk);
    return TRUE;
}

// --- Run-time text ---------------------------------------------------------------------------------

CTextRt::CTextRt()
{
    // Shown until the first FirePumpData puts the bound value's text in its place.
    m_strText = AfxLoadString(kIdsTextRtDefault);
    m_bvValue.SetValue(26625, "$");
}

void CTextRt::Serialize(CArchive& ar)
{
    CTextOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 1);
    if (ar.IsStoring()) {
        tag.Write();
        m_bvValue.Serialize(ar);
        ar << m_strFormat;
        return;
    }
    tag.Read();
    if (tag.GetVersion() >= 1) {
        m_bvValue.Serialize(ar);
    } else {
        // Older files kept only the kind of the value.
        LONG kind = 0;
        // Version 0 has a single LONG where version 1 has the whole value; the format string
        // follows in both, so it is read after the branches join.
        ar >> kind;
        m_bvValue.SetValue(kind, "$");
    }
    ar >> m_strFormat;
}

CPropOb* CTextRt::CreateProperty(UINT propertyId, int context)
{
    // The caption is the bound value's: no Text to edit.
    if (propertyId == kIdsPropText)
        return nullptr;
    // Only an id the base classes do not make reaches the switch for the value and its format.
    if (CPropOb* made = CTextOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropValueEq: return new CPropBasic(m_bvValue, propertyId, kValueType, 0);
    case kIdsPropFormat: return new CPropStr(m_strFormat, propertyId, FALSE, kFormatLimit);
    default: return nullptr;
    }
}

void CTextRt::GetProperties(CObArray& list, int context)
{
    CTextOb::GetProperties(list, context);
    for (UINT id : {kIdsPropValueEq, kIdsPropFormat})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CTextRt::CopyFrom(CHyperBaseOb* source)
{
    // The shown caption is copied along with the base part, so the copy displays the source's text
    // until its own value is pumped.
    CTextOb::CopyFrom(source);
    const CTextRt* other = DYNAMIC_DOWNCAST(CTextRt, source);
    if (!other)
        return;
    m_bvValue = other->m_bvValue;
    m_strFormat = other->m_strFormat;
}

BOOL CTextRt::FirePumpData(int pumpFlag)
{
    // The base's answer is kept because it may ask for a redraw of its own, which must be passed
    // on even when the caption has not changed.
    const BOOL redraw = CTextOb::FirePumpData(pumpFlag);
    CString value;
    m_bvValue.GetText(&value, m_strFormat);
    // An empty value shows "N/A": the caption compares with what it shows,
    // so that a value still missing asks no redraw at every pump.
    if (value.IsEmpty())
        value = AfxLoadString(kIdsNotAvailable);
    if (value == m_strText)
        return redraw;
    m_strText = value;
    return TRUE;
}

void CTextRt::ResetBindings(BOOL clear)
{
    // The binding is dropped only on a clearing reset, while the base is told in both cases.
    if (clear)
        m_bvValue.Detach();
    CTextOb::ResetBindings(clear);
}

void CTextRt::PrepareRun()
{
    CTextOb::PrepareRun();
    // Binds the value to this object under the same property id that GetEventTable reports;
    // ResetBindings with a true flag undoes it.
    m_bvValue.Attach(this, kIdsPropValueEq);
}

void CTextRt::GetEventTable(CHyperRecordArray& records)
{
    CTextOb::GetEventTable(records);
    auto* record = new HyperEventRecord;
    // The record points at the member itself, not at a copy, so it must not be used after this
    // object is gone.
    record->value = &m_bvValue;
    record->eventNameId = kIdsPropValueEq;
    record->returnType = kValueType;
    records.AddRecord(record);
}

void CTextRt::Draw(CDC* dc)
{
    // The drawing code reads m_crBack, so the colour answered by GetBackColor stands in for it
    // during the base's Draw. The stored value must come back on every way out, or the replacement
    // would be kept and archived as the object's own colour.
    const COLORREF back = m_crBack;
    GetBackColor(&m_crBack);
    CTextOb::Draw(dc);
    m_crBack = back;
    // The base's Draw has just filled both rectangles; a run-time text keeps neither after
    // painting.
    m_rcText.SetRectEmpty();
    m_rcText2.SetRectEmpty();
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

// The three entries named Text differ only in their dispatch id and share one getter and one
// putter, so a change to either reaches them all.
constexpr ScriptMemberEntry kTextObMembers[] = {
    {"Text", CTextOb::kDispidText, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CTextOb, &CTextOb::ScriptGetText>, &ScriptMember<CTextOb, &CTextOb::ScriptPutText>},
    {"Alignment", CTextOb::kDispidAlignment, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CTextOb, &CTextOb::ScriptGetAlignment>, &ScriptMember<CTextOb, &CTextOb::ScriptPutAlignment>},
    {"Orientation", CTextOb::kDispidOrientation, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CTextOb, &CTextOb::ScriptGetOrientation>,
     &ScriptMember<CTextOb, &CTextOb::ScriptPutOrientation>},
    // The text standing as a value is its Text.
    {"Text", CTextOb::kDispidDefaultText, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CTextOb, &CTextOb::ScriptGetText>, &ScriptMember<CTextOb, &CTextOb::ScriptPutText>},
    {"Text", DISPID_VALUE, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CTextOb, &CTextOb::ScriptGetText>, &ScriptMember<CTextOb, &CTextOb::ScriptPutText>},
};

constexpr ScriptMemberEntry kTextRtMembers[] = {
    {"Format", CTextRt::kDispidFormat, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CTextRt, &CTextRt::ScriptGetFormat>, &ScriptMember<CTextRt, &CTextRt::ScriptPutFormat>},
};

HRESULT PutString(ScriptCall& call, CString& member)
{
    // Converting into a local first leaves the member as it was when the value cannot be turned
    // into a string.
    CString text;
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (SUCCEEDED(hr))
        member = text;
    return hr;
}

} // namespace

const ScriptMemberTable CTextOb::memberTable = {&CBorderOb::memberTable, kTextObMembers};
// The tables form a chain from CTextRt through CTextOb to CBorderOb, so a run-time text lists only
// what it adds.
const ScriptMemberTable CTextRt::memberTable = {&CTextOb::memberTable, kTextRtMembers};

HRESULT CTextOb::ScriptGetText(ScriptCall& call) { return call.Return(m_strText); }

HRESULT CTextOb::ScriptPutText(ScriptCall& call)
{
    // On a CTextRt a text put here lasts only until FirePumpData finds that it differs from the
    // bound value's text and replaces it.
    const HRESULT hr = PutString(call, m_strText);
    if (SUCCEEDED(hr))
        OnUpdate(TRUE, FALSE);
    return hr;
}

HRESULT CTextOb::ScriptGetAlignment(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nAlignment)); }
HRESULT CTextOb::ScriptPutAlignment(ScriptCall& call) { return PutMember(call, m_nAlignment); }
// Scripts see the raw escapement, which Draw puts into the LOGFONT and which therefore counts
// tenths of a degree: 900 is a quarter turn.
HRESULT CTextOb::ScriptGetOrientation(ScriptCall& call) { return call.Return(static_cast<LONG>(Escapement())); }
HRESULT CTextOb::ScriptPutOrientation(ScriptCall& call) { return PutMember(call, Escapement()); }

HRESULT CTextRt::ScriptGetFormat(ScriptCall& call) { return call.Return(m_strFormat); }
HRESULT CTextRt::ScriptPutFormat(ScriptCall& call)
{
    // The new format is applied to the value in FirePumpData, not here: Draw paints m_strText as
    // it stands.
    const HRESULT hr = PutString(call, m_strFormat);
    if (SUCCEEDED(hr))
        OnUpdate(TRUE, FALSE);
    return hr;
}
