/*
 * Holds the pen, hatch and shadow values of drawn form objects and moves them between property
 * descriptors, format defaults, other objects and scripts. The virtual getters also decide what a
 * class supports: a FALSE answer removes the property row, and for the shadow also the growth of
 * the bounding rectangle. Descriptors carry an edited value of their own, which the linked pen
 * pair adjusts; script puts write the members directly and then call OnUpdate.
 */
#include "forms/kit/HyperDrawOb.h"

#include "forms/script/FormSite.h"

#include "platform/interpreter/ValueOps.h"

IMPLEMENT_DYNCREATE(CHyperDrawOb, CHyperOb)

int HyperPenWidthAtZoom(const CHyperOb& object, int width)
{
    const CFormSite* site = object.GetSite();
    // Only a width of exactly 1 changes: at zoom 99 it gives 0, at zoom 100 it stays 1, and a
    // width of 2 at zoom 50 stays 2. Without a site the width comes back as given.
    if (width == 1 && site && site->GetZoom() < 100)
        return 0;
    return width;
}

// --- The linked pen descriptors -------------------------------------------------------------

void CLinePropWidth::OnValueChanged()
{
    // Width 3 beside a dash style turns it solid; widths 0 and 1 change nothing. The value is
    // assigned straight to the linked descriptor, without its OnValueChanged, so the two handlers
    // do not call each other in turn.
    if (m_nValue > 1 && m_pLinked && m_pLinked->m_nValue != kPenStyleSolid) {
        m_pLinked->m_nValue = kPenStyleSolid;
        // The properties box shows the linked row again when it reloads its
        // rows; the box of this step keeps none open.
    }
}

void CLinePropStyle::OnValueChanged()
{
    // A width of 0 becomes 1 as well: choosing style 2 beside width 5 or 0 gives width 1. Going
    // back to solid does not restore the earlier width.
    if (m_nValue != kPenStyleSolid && m_pLinked && m_pLinked->m_nValue != 1)
        m_pLinked->m_nValue = 1;
}

// --- Properties ------------------------------------------------------------------------------

CPropOb* CHyperDrawOb::CreateProperty(UINT propertyId, int context)
{
    // The base is asked first, and a descriptor it makes for this id wins over the ones below.
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropPenWidth:
        // A null argument asks only whether the class has this property; a derived class that
        // answers FALSE gets no descriptor, and GetProperties leaves the row out.
        if (!GetPenWidth(nullptr))
            return nullptr;
        return new CLinePropWidth(m_nPenWidth, propertyId);
    case kIdsPropPenStyle: {
        if (!GetPenStyle(nullptr))
            return nullptr;
        auto* style = new CLinePropStyle(m_nPenStyle, propertyId);
        if (context) {
            style->AddChoice("0 - Solid", kPenStyleSolid);
            style->AddChoice("1 - Dash", kPenStyleDash);
            style->AddChoice("2 - Dot", kPenStyleDot);
            style->AddChoice("3 - Dash-Dot", kPenStyleDashDot);
            style->AddChoice("4 - Dash-Dot-Dot", kPenStyleDashDotDot);
        }
        return style;
    }
    case kIdsPropHatchStyle: {
        if (!GetHatchStyle(nullptr))
            return nullptr;
        auto* hatch = new CPropCombo(m_nHatchStyle, propertyId);
        // "None" stores kHatchNone because 0 is already a real hatch. The other labels are one
        // above their stored value: "1 - Horizontal" stores 0 and "6 - DiagCross" stores 5.
        hatch->AddChoice("0 - None", kHatchNone);
        hatch->AddChoice("1 - Horizontal (----)", 0);
        hatch->AddChoice("2 - Vertical (| | | |)", 1);
        hatch->AddChoice("3 - Diagonal (\\\\\\\\)", 2);
        hatch->AddChoice("4 - DiagRev  (////)", 3);
        hatch->AddChoice("5 - Cross (++++)", 4);
        hatch->AddChoice("6 - DiagCross (xxxx)", 5);
        return hatch;
    }
    case kIdsPropShadowStyle: {
        if (!GetShadowStyle(nullptr))
            return nullptr;
        auto* shadow = new CPropCombo(m_nShadowStyle, propertyId);
        shadow->AddChoice("0 - None", 0);
        shadow->AddChoice("1 - Top/Left", 1);
        shadow->AddChoice("2 - Bottom/Right", 2);
        shadow->AddChoice("3 - Bottom/Left", 3);
        shadow->AddChoice("4 - Top/Right", 4);
        return shadow;
    }
    default: return nullptr;
    }
}

void CHyperDrawOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    CLinePropWidth* width = nullptr;
    CLinePropStyle* style = nullptr;
    for (UINT id : {kIdsPropPenWidth, kIdsPropPenStyle, kIdsPropHatchStyle, kIdsPropShadowStyle}) {
        CPropOb* made = CreateProperty(id, context);
        if (!made)
            continue;
        list.Add(made);
        if (id == kIdsPropPenWidth)
            width = dynamic_cast<CLinePropWidth*>(made);
        else if (id == kIdsPropPenStyle)
            style = dynamic_cast<CLinePropStyle*>(made);
    }
    // Linked only when both rows exist; otherwise m_pLinked stays null, which the handlers check.
    // Neither side owns the other, so neither may be edited once its partner is deleted.
    if (width && style) {
        width->m_pLinked = style;
        style->m_pLinked = width;
    }
}

// --- Copy, initialisation, geometry ----------------------------------------------------------------

void CHyperDrawOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    // A source that is not a drawn object gives only the base part.
    const CHyperDrawOb* other = DYNAMIC_DOWNCAST(CHyperDrawOb, source);
    if (!other)
        return;
    m_nPenWidth = other->m_nPenWidth;
    m_nPenStyle = other->m_nPenStyle;
    m_nHatchStyle = other->m_nHatchStyle;
    m_nShadowStyle = other->m_nShadowStyle;
}

void CHyperDrawOb::InitNew()
{
    // Without a site, or with defaults not marked as set, the members keep their current values.
    // They are filled before the base's InitNew, which therefore finds them in place.
    CFormSite* site = GetSite();
    if (const HyperFormatDefaults* defaults = site ? site->Design().GetFormatDefaults() : nullptr;
        defaults && defaults->bSet) {
        m_nPenWidth = defaults->nPenWidth;
        m_nPenStyle = defaults->nPenStyle;
        m_nHatchStyle = defaults->nHatch;
        m_nShadowStyle = defaults->nShadow;
    }
    CHyperOb::InitNew();
}

void CHyperDrawOb::GetBoundingRect(RECT* out, CDC* dc)
{
    CHyperOb::GetBoundingRect(out, dc);
    int shadow = 0;
    // Any nonzero style grows all four sides alike: with style 2, a rectangle of (20, 20, 100, 60)
    // becomes (10, 10, 110, 70).
    if (GetShadowStyle(&shadow) && shadow != 0) {
        CRect grown(*out);
        grown.InflateRect(kShadowOffset, kShadowOffset);
        *out = grown;
    }
}

BOOL CHyperDrawOb::GetPenWidth(int* out)
{
    if (out)
        *out = m_nPenWidth;
    return TRUE;
}

BOOL CHyperDrawOb::GetPenStyle(int* out)
{
    if (out)
        *out = m_nPenStyle;
    return TRUE;
}

// --- Script members -----------------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kDrawObMembers[] = {
    {"PenStyle", CHyperDrawOb::kDispidPenStyle, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptGetPenStyle>,
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptPutPenStyle>},
    {"HatchStyle", CHyperDrawOb::kDispidHatchStyle, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptGetHatchStyle>,
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptPutHatchStyle>},
    {"ShadowStyle", CHyperDrawOb::kDispidShadowStyle, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptGetShadowStyle>,
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptPutShadowStyle>},
    {"RunClick", CHyperDrawOb::kDispidRunClick, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptRunClick>, nullptr},
    {"PenWidth", CHyperDrawOb::kDispidPenWidth, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptGetPenWidth>,
     &ScriptMember<CHyperDrawOb, &CHyperDrawOb::ScriptPutPenWidth>},
};

} // namespace

const ScriptMemberTable CHyperDrawOb::memberTable = {&CHyperOb::memberTable, kDrawObMembers};

// Serves the four puts below through a reference to the member. A value that does not convert
// returns its error before anything is stored; OnUpdate follows the store so that it works with
// the new value.
HRESULT CHyperDrawOb::PutMember(ScriptCall& call, int& member)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    member = static_cast<int>(value);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CHyperDrawOb::ScriptGetPenStyle(ScriptCall& call) { return call.Return(m_nPenStyle); }
HRESULT CHyperDrawOb::ScriptPutPenStyle(ScriptCall& call) { return PutMember(call, m_nPenStyle); }
HRESULT CHyperDrawOb::ScriptGetHatchStyle(ScriptCall& call) { return call.Return(m_nHatchStyle); }
HRESULT CHyperDrawOb::ScriptPutHatchStyle(ScriptCall& call) { return PutMember(call, m_nHatchStyle); }
HRESULT CHyperDrawOb::ScriptGetShadowStyle(ScriptCall& call) { return call.Return(m_nShadowStyle); }
HRESULT CHyperDrawOb::ScriptPutShadowStyle(ScriptCall& call) { return PutMember(call, m_nShadowStyle); }
HRESULT CHyperDrawOb::ScriptGetPenWidth(ScriptCall& call) { return call.Return(m_nPenWidth); }
HRESULT CHyperDrawOb::ScriptPutPenWidth(ScriptCall& call) { return PutMember(call, m_nPenWidth); }

HRESULT CHyperDrawOb::ScriptRunClick(ScriptCall& call)
{
    (void)call;
    // Without a site no procedure runs, and the call still succeeds.
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}
