/*
 * Draws a form area again with one colour channel missing. Draw works out the visible area in
 * device pixels, has MakeBuffer create a 24-bit bitmap of that size, lets the site paint the
 * background and the objects behind into it, runs Tint over the bytes and copies the result to the
 * target. The buffer members are shared by these steps and are valid only within one Draw, which
 * releases them at its end. The remaining code stores, copies and exposes the single setting, the
 * tint.
 */
#include "forms/objects/HiliteOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/RectOb.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

IMPLEMENT_SERIAL(CHiliteOb, CHyperOb, 0)

CHiliteOb::~CHiliteOb() { ReleaseBuffer(); }

// --- Archive -------------------------------------------------------------------------------------

void CHiliteOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        // The tint goes through a LONG on both sides, so the stored width does not depend on the
        // member's type.
        ar << static_cast<LONG>(m_nHiliteColor);
        return;
    }
    // The tag has to be read to reach the colour behind it. Its version is not looked at, as the
    // same single value is read in each case.
    tag.Read();
    LONG colour = 0;
    ar >> colour;
    m_nHiliteColor = colour;
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CHiliteOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    if (propertyId != kIdsPropHiliteColor)
        return nullptr;
    auto* combo = new CPropCombo(m_nHiliteColor, propertyId);
    // The choices are added only for a context other than 0; without one the property carries just
    // the value.
    if (context) {
        combo->AddChoiceId(kIdsHiliteYellow, kYellow);
        combo->AddChoiceId(kIdsHiliteMagenta, kMagenta);
        combo->AddChoiceId(kIdsHiliteCyan, kCyan);
    }
    combo->m_bApplyOnChange = TRUE;
    return combo;
}

void CHiliteOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    if (CPropOb* made = CreateProperty(kIdsPropHiliteColor, context))
        list.Add(made);
}

void CHiliteOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    if (const CHiliteOb* other = DYNAMIC_DOWNCAST(CHiliteOb, source))
        m_nHiliteColor = other->m_nHiliteColor;
}

// --- Drawing -------------------------------------------------------------------------------------------

void CHiliteOb::Tint(BYTE* pixels, size_t count, int tint)
{
    // Taking one channel from white leaves the tint: without blue it is yellow, without green
    // magenta, without red cyan. Black has nothing to lose, so dark text behind the highlight
    // stays readable.
    int channel = -1; // blue, green, red in memory order
    if (tint == kYellow)
        channel = 0;
    else if (tint == kMagenta)
        channel = 1;
    else if (tint == kCyan)
        channel = 2;
    if (channel < 0 || !pixels)
        return;
    // Pixels are taken as 3 bytes each without gaps between rows. For magenta (channel 1), pixel 2
    // has its byte at 2 * 3 + 1 = 7 cleared.
    for (size_t i = 0; i < count; ++i)
        pixels[i * 3 + static_cast<size_t>(channel)] = 0;
}

void CHiliteOb::MakeBuffer(CDC* dc, const CRect& area)
{
    // An earlier buffer goes first, because the members below are overwritten.
    ReleaseBuffer();
    CBitmap* bitmap = nullptr;
    void* bits = nullptr;
    const int bytes = CreateDib24(dc, &area, &m_pBufferDC, &bitmap, &bits);
    // On this way out m_pBitmap and m_pBits are still null, so Draw paints nothing, and its
    // closing ReleaseBuffer deletes a DC that was already made.
    if (bytes <= 0 || !m_pBufferDC || !bitmap)
        return;
    m_pBitmap = bitmap;
    m_pBits = static_cast<BYTE*>(bits);
    m_nBytes = bytes;
    // The bitmap selected before is kept so that ReleaseBuffer can put it back.
    m_pPrevious = m_pBufferDC->SelectObject(m_pBitmap);
}

void CHiliteOb::ReleaseBuffer()
{
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
    // previous one is selected back before the deletes. Resetting the members afterwards makes a
    // second call harmless, such as the destructor's after a finished Draw.
    if (m_pBufferDC && m_pPrevious)
        m_pBufferDC->SelectObject(m_pPrevious);
    delete m_pBitmap;
    delete m_pBufferDC;
    m_pBufferDC = nullptr;
    m_pPrevious = nullptr;
    m_pBitmap = nullptr;
    m_pBits = nullptr;
    m_nBytes = 0;
}

void CHiliteOb::Draw(CDC* dc)
{
    if (dc->IsPrinting())
        return;
    CFormSite* site = GetSite();
    // The area in the target's pixels, where it shows in the view.
    CRect area = GetDrawRect(dc);
    // The conversion can swap top and bottom when the target's y axis points up, so the rectangle
    // is normalized before its width and height are used.
    dc->LPtoDP(&area);
    area.NormalizeRect();
    if (site && site->Is(CFormSite::kWindowed)) {
        CRect client;
        site->Window().GetClientArea(&client);
        // Only the part inside the client area is rendered and tinted.
        area.IntersectRect(area, client);
    }
    MakeBuffer(dc, area);
    if (m_pBufferDC && m_pBitmap && m_pBits) {
        CDC& buffer = *m_pBufferDC;
        // The background is painted in the target's pixel coordinates. For an area starting at
        // (40, 30) this origin puts pixel (40, 30) on the buffer's (0, 0).
        buffer.SetViewportOrg(-area.left, -area.top);
        if (site)
            site->PaintBackground(&buffer, &area);
        // The target's scaling, moved so that the area's corner lands on the
        // buffer's first pixel; then the objects behind the highlight (they
        // follow it in the front-to-back array).
        buffer.SetMapMode(MM_ANISOTROPIC);
        // The extents count only in a mode that allows free scaling, so the mapping mode has to be
        // set before them.
        buffer.SetWindowExt(dc->GetWindowExt());
        buffer.SetViewportExt(dc->GetViewportExt());
        buffer.SetWindowOrg(dc->GetWindowOrg());
        const CPoint origin = dc->GetViewportOrg();
        buffer.SetViewportOrg(origin.x - area.left, origin.y - area.top);
        // Without a site the index is -1 and no objects are drawn. Starting at index + 1 leaves
        // out the objects in front and also this one, which would otherwise be drawn from within
        // its own Draw. If it is the last in the array, only the background shows through.
        const int index = site ? FindObjectIndex(&site->GetContent()->GetObjects(), this) : -1;
        if (index >= 0 && index + 1 < site->GetContent()->GetObjects().GetSize()) {
            // The clip as the view takes it: what its objects' bounds are
            // measured in on this DC.
            CRect behind(0, 0, area.Width(), area.Height());
            buffer.DPtoLP(&behind);
            behind.NormalizeRect();
            site->DocToClientRect(&behind, &buffer);
            site->DrawObjectsEx(&buffer, behind, index + 1);
        }
        // Back to one unit per pixel, so that the source corner (0, 0) of the copy is the buffer's
        // first pixel.
        buffer.SetMapMode(MM_TEXT);
        buffer.SetWindowOrg(0, 0);
        buffer.SetViewportOrg(0, 0);
        // Whole rows: the buffer's width is a multiple of 32 pixels.
        Tint(m_pBits, static_cast<size_t>(m_nBytes) / 3, m_nHiliteColor);
        // The area is in device pixels, so the target is switched to pixels for the copy.
        // RestoreDC then gives back the mapping that whatever is drawn next relies on.
        const int saved = dc->SaveDC();
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
        dc->BitBlt(area.left, area.top, area.Width(), area.Height(), &buffer, 0, 0, SRCCOPY);
        dc->RestoreDC(saved);
    }
    ReleaseBuffer();
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kHiliteObMembers[] = {
    {"HiliteColor", CHiliteOb::kDispidHiliteColor, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHiliteOb, &CHiliteOb::ScriptGetHiliteColor>,
     &ScriptMember<CHiliteOb, &CHiliteOb::ScriptPutHiliteColor>},
};

} // namespace

const ScriptMemberTable CHiliteOb::memberTable = {&CHyperOb::memberTable, kHiliteObMembers};

HRESULT CHiliteOb::ScriptGetHiliteColor(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nHiliteColor)); }

HRESULT CHiliteOb::ScriptPutHiliteColor(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // The number is stored without a check. One that Tint does not know shows the area unchanged.
    m_nHiliteColor = value;
    OnUpdate(TRUE, FALSE);
    return S_OK;
}
