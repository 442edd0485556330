/*
 * Builds a form's combo box as a painted picture while designing or printing, and as a real child
 * window filled from the choice list when running. The chosen text and value are cached in
 * m_strSelText and m_dwSelValue, which GetSelection refreshes from the window after a user's pick
 * or a script's assignment. The data-bound class ties that cached value to a variable: PrepareRun
 * looks the variable up and selects its value, and a saving OnRunIdle writes a changed choice
 * back. GetObjectRect decides how much width the picture and the window get, so the help button's
 * strip is taken off in one place.
 */
#include "forms/objects/ComboOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/VariableId.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cstdio>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CComboOb, CHyperCtrl, 0)
IMPLEMENT_SERIAL(CComboRt, CComboOb, 0)

DWORD ReadUnsignedText(const char* text)
{
    // A null text counts as 0, the same answer as for a text without digits.
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Wraps at 32 bits, as the value it stands for.
    DWORD value = 0;
    // Stops at the first character that is no digit, so "12x" gives 12. Unsigned arithmetic makes
    // overflow well defined: "4294967297" wraps to 1.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<DWORD>(*p - '0');
    // The minus is applied modulo 2^32: "-1" gives 4294967295, the same bits as an item value of
    // -1 held in a DWORD, so the two compare equal.
    return negative ? 0u - value : value;
}

namespace {

// The selected text and value of a window's chosen item.
void ReadChoice(IControlPeer* combo, CString& text, DWORD& value)
{
    const int index = combo->GetCurSel();
    // Without a chosen item both outputs are still set, so the caller's cache never keeps the text
    // or value of an earlier choice.
    if (index < 0) {
        text.Empty();
        value = CComboOb::kNoSelection;
        return;
    }
    combo->GetItemText(index, text);
    value = static_cast<DWORD>(combo->GetItemData(index));
}

COLORREF TextColour(CHyperOb& object, int useColors)
{
    // The system's button text colour is the default; the object's own colour is asked for only
    // when it uses colours.
    COLORREF colour = GetSysColor(COLOR_BTNTEXT);
    if (useColors)
        object.GetForeColor(&colour);
    return colour;
}

// Makes a No/Yes property on an int member. No stores 0 and Yes stores `yes`, so a member can hold
// a style bit directly: Sort passes kSortStyle and keeps 0 or CBS_SORT. Without `choices` the
// property gets no list entries.
CPropCombo* YesNo(int& member, UINT id, BOOL choices, int yes = 1)
{
    auto* prop = new CPropCombo(member, id);
    if (choices) {
        prop->AddChoiceId(kIdsChoiceNo, 0);
        prop->AddChoiceId(kIdsChoiceYes, yes);
    }
    return prop;
}

} // namespace

CComboOb::CComboOb() = default;

CComboOb::~CComboOb() = default;

// --- Archive -------------------------------------------------------------------------------------

void CComboOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    // The tag follows the base's data and carries version 2. Loading must read the fields in
    // exactly the order the storing branch writes them, with the same widths, or everything after
    // them in the archive shifts.
    ObjectArchiveTag tag(ar, this, 2);
    if (ar.IsStoring()) {
        tag.Write();
        ar << LONG(m_nAccelerator) << LONG(m_nUseColors) << DWORD(m_crBack) << DWORD(m_crFore);
        m_font.Serialize(ar);
        ar << LONG(m_nExtraStyle);
        m_items.Serialize(ar);
        ar << static_cast<WORD>(m_nNumDropped) << LONG(m_nSort) << LONG(m_nComboType);
        return;
    }
    const BOOL tagged = tag.Read();
    const int version = tag.GetVersion();
    LONG value = 0;
    // An archive without the tag can still hold the accelerator; then the marker probe decides
    // whether it is read.
    if (tagged || ProbeArchiveMarker(ar, kSectionMarker2)) {
        ar >> value;
        m_nAccelerator = value;
    }
    // Colours came in with version 1, sort and combo type with version 2. When an older archive is
    // loaded the later members keep the values they had, for a new object the droplist type.
    if (version >= 1)
        ReadColours(ar);
    m_font.Serialize(ar);
    ar >> value;
    m_nExtraStyle = value;
    m_items.Serialize(ar);
    // The dropped count takes 16 bits in the archive, not the 32 of its neighbours, so it needs a
    // WORD of its own.
    WORD dropped = 0;
    ar >> dropped;
    m_nNumDropped = dropped;
    if (version >= 2) {
        ar >> value;
        m_nSort = value;
        ar >> value;
        m_nComboType = value;
    }
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CComboOb::CreateProperty(UINT propertyId, int context)
{
    // The base gets the first say; only ids it makes nothing for reach the switch.
    if (CPropOb* made = CItemListOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropListItems: return new CPropChoice(m_items, propertyId);
    case kIdsPropNumDropped: return new CPropInt(m_nNumDropped, propertyId, TRUE, 1, 1000);
    case kIdsPropSort: return YesNo(m_nSort, propertyId, TRUE, kSortStyle);
    case kIdsPropComboType: {
        auto* prop = new CPropCombo(m_nComboType, propertyId);
        prop->AddChoice("1 - Dropdown", kDropDown);
        prop->AddChoice("2 - Droplist", kDropList);
        return prop;
    }
    default: return nullptr;
    }
}

void CComboOb::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    // UseColors is made with context 1 whatever the caller passed. CreateProperty is virtual, so a
    // derived class can answer for these ids too; those that give null are left out of the list.
    for (UINT id : {kIdsPropAccelerator, kIdsPropUseColors, kIdsPropListItems, kIdsPropNumDropped, kIdsPropSort,
                    kIdsPropComboType})
        if (CPropOb* made = CreateProperty(id, id == kIdsPropUseColors ? 1 : context))
            list.Add(made);
}

void CComboOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CComboOb, source);
    // A source of another class has given all it can through the base copy, and copying from
    // itself must not reach m_items.
    if (!other || other == this)
        return;
    m_nAccelerator = other->m_nAccelerator;
    m_nUseColors = other->m_nUseColors;
    m_nExtraStyle = other->m_nExtraStyle;
    m_items.CopyFrom(&other->m_items);
    m_nNumDropped = other->m_nNumDropped;
    m_nSort = other->m_nSort;
    m_nComboType = other->m_nComboType;
    m_strSelText = other->m_strSelText;
}

// --- Geometry and look ------------------------------------------------------------------------------

CFont* CComboOb::Measure()
{
    // Derives the minimum size and the item height from the font's metrics and returns the font,
    // which the caller must delete. With a height of 16 and a widest character of 20 the minimum
    // is 98 by 24, or 98 by 22 on a form whose look flag is 0. The sums are done in 64 bits so
    // that a huge font cannot overflow before ClampSide.
    TEXTMETRIC tm{};
    CFont* font = MeasureFont(tm);
    CHyperTracker& geo = Geo();
    const CFormSite* site = GetSite();
    const CHyperViewOb* form = site ? site->GetContent()->GetFormOb() : nullptr;
    // A font read from a file may be of any size: the sizes stay within a form's sides.
    geo.m_sizeMin.cx = ClampSide(4LL * tm.tmMaxCharWidth + 18);
    geo.m_sizeMin.cy = ClampSide(static_cast<long long>(tm.tmHeight) + ((form && form->m_dwLookFlag == 0) ? 6 : 8));
    m_nItemHeight = ClampSide(tm.tmHeight);
    return font;
}

void CComboOb::InitNew()
{
    const CRect place(0, 0, 120, 24);
    SetPosition(&place);
    CHyperCtrl::InitNew();
    // Only the sizes Measure stores are wanted here; the font it hands over is deleted at once.
    delete Measure();
}

int CComboOb::OnResizing(int handle, RECT* proposed)
{
    // Forces the proposed height back to the minimum set by Measure. TRUE means the height was
    // already right, FALSE that it was not.
    const int minimum = Geo().m_sizeMin.cy;
    if (proposed->bottom - proposed->top == minimum)
        return TRUE;
    // The edge being dragged gives way and the opposite one stays. With a minimum of 24 and handle
    // 4, a rectangle from 100 to 150 becomes 126 to 150. Handles 5 and 7, the sides, leave the
    // height as proposed.
    switch (handle) {
    case 0:
    case 1:
    case 4: proposed->top = proposed->bottom - minimum; break;
    case 2:
    case 3:
    case 6: proposed->bottom = proposed->top + minimum; break;
    default: break;
    }
    return FALSE;
}

int CComboOb::GetChoiceTexts(CStringArray& texts)
{
    for (int i = 0; i < m_items.GetCount(); ++i)
        if (const CChoiceRecord* record = m_items.GetRecord(i))
            texts.Add(record->m_strText);
    return m_items.GetCount();
}

void CComboOb::SetChoiceTexts(const CStringArray& texts)
{
    // Texts are matched to the choices by position, up to the shorter of the two lists. No choice
    // is added or removed, and the values stay as they are.
    const int count = std::min(m_items.GetCount(), static_cast<int>(texts.GetSize()));
    for (int i = 0; i < count; ++i)
        if (CChoiceRecord* record = m_items.GetRecord(i))
            record->m_strText = texts.GetAt(i);
}

DWORD CComboOb::GetWindowStyle()
{
    // The sort and type members hold real CBS_ bits, so they are merged without translation: a
    // sorted droplist adds 0x100 and 3, that is 0x103.
    return CHyperCtrl::GetWindowStyle() | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |
           static_cast<DWORD>(m_nExtraStyle) | static_cast<DWORD>(m_nSort) | static_cast<DWORD>(m_nComboType);
}

void CComboOb::DrawDesignImage(CDC* dc)
{
    // A running form shows the real window, so the picture is painted only while designing or on a
    // printer.
    if (!IsInDesignMode() && !dc->IsPrinting())
        return;
    COLORREF back = 0;
    GetBackColor(&back);
    // Measure's font is owned here and must live as long as it is selected; the old font goes back
    // into the DC at the end, before this one is destroyed.
    std::unique_ptr<CFont> font(Measure());
    CFont* previousFont = dc->SelectObject(font.get());
    const COLORREF previousText = dc->SetTextColor(TextColour(*this, m_nUseColors));
    const int previousMode = dc->SetBkMode(TRANSPARENT);

    CRect r;
    GetObjectRect(&r, dc);
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNTEXT));
    dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
    r.DeflateRect(2, 2);
    dc->FillSolidRect(&r, back);
    dc->TextOut(r.left + 2, r.top + 2, m_strSelText);

    // The drop button: its left line, its face, the arrow, a raised frame.
    CRect button(r.right - 16, r.top, r.right, r.bottom);
    dc->FillSolidRect(button.left, button.top, 1, button.Height(), GetSysColor(COLOR_BTNTEXT));
    CRect face(button.left + 1, button.top, button.right, button.bottom);
    dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
    const int x0 = button.left + 3;
    const int y0 = r.top + (r.Height() - 4) / 2;
    // Four one-pixel rows of 7, 5, 3 and 1 pixels, each starting one pixel further right, make the
    // downward arrow. In a button 20 high the first row lies 8 below the top.
    for (int i = 0; i < 4; ++i)
        dc->FillSolidRect(x0 + i, y0 + i, 7 - 2 * i, 1, GetSysColor(COLOR_BTNTEXT));
    DrawBevelFrame(dc, face, 0x8000, 1, GetSysColor(COLOR_BTNHIGHLIGHT), 1, GetSysColor(COLOR_BTNSHADOW));

    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousText);
    dc->SelectObject(previousFont);
}

// --- The window ---------------------------------------------------------------------------------

IControlPeer* CComboOb::NewControlWnd() { return MakeControlPeer(CFormWindowSite::kComboBoxWindow, 0).release(); }

CRect CComboOb::GetComboWindowRect()
{
    // The object's rectangle where the view shows it, and below it the room
    // of the dropped list.
    CRect place;
    // GetObjectRect is virtual, so for the data-bound box the help button's strip is already gone
    // from this rectangle.
    GetObjectRect(&place, nullptr);
    const CRect drawn = GetDrawRect();
    const CRect inView = GetWindowRectInView();
    // Moves the rectangle by the distance between where the object is drawn and where the view
    // shows it: drawn at (40, 60) and shown at (10, 20), it shifts by (-30, -40).
    place.OffsetRect(inView.left - drawn.left, inView.top - drawn.top);
    // Each dropped item gets its height plus 3. Items 16 high with 2 dropped add 38 to the bottom.
    place.bottom = ClampSide(static_cast<long long>(place.bottom) +
                             (static_cast<long long>(m_nItemHeight) + 3) * m_nNumDropped);
    return place;
}

IControlPeer* CComboOb::GetComboWindow() { return GetItemWindow(); }

BOOL CComboOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    CFormSite* site = BeginControlWindow();
    if (!site)
        return FALSE;
    const CRect place = GetComboWindowRect();
    std::unique_ptr<IControlPeer> combo(NewControlWnd());
    const UINT id = site->Running().AllocControlId(this);
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    // On failure the unique_ptr destroys the peer and the object is left without a window from
    // this call.
    if (!combo || !combo->Create(0, style, place, id))
        return FALSE;
    // WM_SETFONT does not hand over the font: the window goes on using the handle, so m_pFont must
    // outlive it.
    combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*m_pFont)), TRUE);
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const CChoiceRecord* record = m_items.GetRecord(i);
        if (!record)
            continue;
        // A sorted box may put the text anywhere, so the value is attached at the index AddString
        // returns, not at `i`. A negative index means the item was not added.
        const int index = combo->AddString(record->m_strText);
        if (index >= 0)
            combo->SetItemData(index, record->m_dwValue);
    }
    // A drop-down combo box's edit field speaks for the object too.
    const DWORD type = style & CBS_DROPDOWNLIST;
    // The mask of 3 covers both type bits: simple is 1, dropdown 2, droplist 3. The droplist is
    // the one type without an edit field.
    if (type == CBS_DROPDOWN || type == CBS_SIMPLE)
        site->Running().MapControlId(kEditFieldId, this);
    // Ownership of the window passes to the object here, so `combo` must not be used after this.
    SetControlWindow(std::move(combo));
    return TRUE;
}

void CComboOb::SetPosition(const RECT* rect)
{
    // The base must store the new rectangle first, since GetComboWindowRect below reads it back.
    CHyperCtrl::SetPosition(rect);
    // The window keeps the room of its dropped list, and the help button's strip.
    IControlPeer* combo = GetComboWindow();
    if (!combo || !GetSite())
        return;
    combo->MoveWindow(GetComboWindowRect(), TRUE);
}

DWORD CComboOb::GetSelection(BOOL fromWindow)
{
    // Without a window the cached value is answered even when a fresh one was asked for.
    if (fromWindow) {
        if (IControlPeer* combo = GetComboWindow())
            ReadChoice(combo, m_strSelText, m_dwSelValue);
    }
    return m_dwSelValue;
}

void CComboOb::SetValue(DWORD value)
{
    IControlPeer* combo = GetComboWindow();
    if (!combo)
        return;
    // Assigning the value already chosen ends here, so it raises no event.
    const int current = combo->GetCurSel();
    if (current >= 0 && static_cast<DWORD>(combo->GetItemData(current)) == value)
        return;
    // The first match wins when several items share a value; -1 stays when there is none and
    // clears the selection below.
    int found = -1;
    for (int i = 0; i < combo->GetCount() && found < 0; ++i)
        if (static_cast<DWORD>(combo->GetItemData(i)) == value)
            found = i;
    combo->SetCurSel(found);
    // A combo box sends no CBN_SELCHANGE for a selection set by program, so OnControlCommand will
    // not run; the cache and the event have to be handled here. A value no item holds leaves
    // kNoSelection in the cache.
    GetSelection(TRUE);
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
}

int CComboOb::OnControlCommand(UINT id, UINT code)
{
    (void)id;
    if (code != CBN_SELCHANGE)
        return 0;
    GetSelection(TRUE);
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
    return 1;
}

void CComboOb::ResetBindings(BOOL clear)
{
    if (!clear)
        RecreateControl();
    CHyperCtrl::ResetBindings(clear);
}

// --- Script members -----------------------------------------------------------------------------

HRESULT CComboOb::ScriptGetValue(ScriptCall& call)
{
    IControlPeer* combo = GetComboWindow();
    if (!combo)
        return call.Return(LONG(0));
    // Scripts get 0 when nothing is chosen, not kNoSelection, so they cannot tell that from an
    // item whose value is 0.
    const int index = combo->GetCurSel();
    return call.Return(static_cast<LONG>(index < 0 ? 0 : combo->GetItemData(index)));
}

HRESULT CComboOb::ScriptPutValue(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // A negative number keeps its bits: -1 looks for the item holding 0xFFFFFFFF.
    SetValue(static_cast<DWORD>(value));
    return S_OK;
}

// These calls are given the window, not m_items, the list that CreateControl fills a new window
// from.
HRESULT CComboOb::ScriptAddString(ScriptCall& call) { return ScriptAddItem(call, GetComboWindow()); }
HRESULT CComboOb::ScriptDeleteString(ScriptCall& call) { return ScriptDeleteItem(call, GetComboWindow()); }
HRESULT CComboOb::ScriptResetContent(ScriptCall& call) { return ScriptResetItems(call, GetComboWindow()); }
HRESULT CComboOb::ScriptGetSelection(ScriptCall& call) { return ScriptGetSelectedItem(call, GetComboWindow()); }

HRESULT CComboOb::ScriptPutSelection(ScriptCall& call)
{
    LONG index = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &index);
    if (FAILED(hr))
        return hr;
    // Selects by position and refreshes the cache, but unlike SetValue raises no value-changed
    // event.
    if (IControlPeer* combo = GetComboWindow()) {
        combo->SetCurSel(index);
        GetSelection(TRUE);
    }
    return S_OK;
}

HRESULT CComboOb::ScriptGetNumItems(ScriptCall& call) { return ScriptGetItemCount(call, GetComboWindow()); }

// Answers from the cache, so it works without a window too.
HRESULT CComboOb::ScriptGetTextValue(ScriptCall& call) { return call.Return(m_strSelText); }

HRESULT CComboOb::ScriptGetText(ScriptCall& call)
{
    LONG index = 0;
    const HRESULT hr = ScriptToLong(call.ArgValue(0), &index);
    if (FAILED(hr))
        return hr;
    CString text;
    // Index -1 asks for the edit field's text. Any other index outside the list, a droplist asked
    // for -1, or a missing window gives an empty text and no error.
    if (IControlPeer* combo = GetComboWindow()) {
        if (index >= 0 && index < combo->GetCount()) {
            combo->GetItemText(index, text);
        } else if (index == -1) {
            // Only a drop-down combo box has an edit field.
            const DWORD type = combo->GetStyle() & CBS_DROPDOWNLIST;
            if (type == CBS_DROPDOWN || type == CBS_SIMPLE)
                text = combo->GetWindowText();
        }
    }
    return call.Return(text);
}

namespace {

using K = ScriptMemberKind;
constexpr ScriptParam kComboTextParam[] = {{VT_BSTR, "text"}};
constexpr ScriptParam kIndexParam[] = {{VT_I4, "index"}};

template <HRESULT (CComboOb::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn Combo = &ScriptMember<CComboOb, Fn>;

// In each entry the getter or method comes before the setter; a null setter on a property, as for
// GetNumItems and TextValue, means there is nothing to assign with. The ids 1329 to 1339 are taken
// here, and the data-bound class uses 1345 and 1346, so a new member needs a free one.
constexpr ScriptMemberEntry kComboMembers[] = {
    {"Value", CComboOb::kDispidValue, K::Property, VT_I4, {}, Combo<&CComboOb::ScriptGetValue>,
     Combo<&CComboOb::ScriptPutValue>},
    {"Accelerator", 1330, K::Property, VT_I4, {}, ItemListMember<&CItemListOb::ScriptGetAccelerator>,
     ItemListMember<&CItemListOb::ScriptPutAccelerator>},
    {"UseColors", 1331, K::Property, VT_I4, {}, ItemListMember<&CItemListOb::ScriptGetUseColors>,
     ItemListMember<&CItemListOb::ScriptPutUseColors>},
    {"AddString", 1332, K::Method, VT_I4, kComboTextParam, Combo<&CComboOb::ScriptAddString>, nullptr},
    {"DeleteString", 1333, K::Method, VT_I4, kIndexParam, Combo<&CComboOb::ScriptDeleteString>, nullptr},
    {"ResetContent", 1334, K::Method, VT_EMPTY, {}, Combo<&CComboOb::ScriptResetContent>, nullptr},
    {"Selection", 1335, K::Property, VT_I4, {}, Combo<&CComboOb::ScriptGetSelection>,
     Combo<&CComboOb::ScriptPutSelection>},
    {"RunChange", 1336, K::Method, VT_EMPTY, {}, ItemListMember<&CItemListOb::ScriptRunChange>, nullptr},
    {"GetNumItems", 1337, K::Property, VT_I4, {}, Combo<&CComboOb::ScriptGetNumItems>, nullptr},
    {"TextValue", 1338, K::Property, VT_BSTR, {}, Combo<&CComboOb::ScriptGetTextValue>, nullptr},
    {"GetText", 1339, K::Method, VT_BSTR, kIndexParam, Combo<&CComboOb::ScriptGetText>, nullptr},
};

} // namespace

// The chain goes straight on to CHyperCtrl's table, which is why the members implemented by
// CItemListOb are entered in the list above.
const ScriptMemberTable CComboOb::memberTable = {&CHyperCtrl::memberTable, kComboMembers};

// --- The data-bound combo box ----------------------------------------------------------------------

void CComboRt::Serialize(CArchive& ar)
{
    CComboOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        // The selected value is archived by this class alone; CComboOb leaves it out.
        ar << DWORD(m_dwSelValue) << LONG(m_nValueID) << LONG(m_nHelpHotButton);
        return;
    }
    tag.Read();
    LONG value = 0;
    DWORD selected = 0;
    ar >> selected;
    m_dwSelValue = selected;
    ar >> value;
    m_nValueID = value;
    ar >> value;
    m_nHelpHotButton = value;
}

void CComboRt::OnUpdate(BOOL redraw, int hint)
{
    CComboOb::OnUpdate(redraw, hint);
    if (IsInDesignMode()) {
        const CRect place = GetDrawRect();
        SetPosition(&place);
    }
}

CPropOb* CComboRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CComboOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropHelpHotButton: {
        CPropCombo* prop = YesNo(m_nHelpHotButton, propertyId, context != 0);
        prop->m_bApplyOnChange = TRUE;
        return prop;
    }
    case kIdsPropValueID:
        // Boolean, DWORD and long variables.
        return new CPropRtDb(m_nValueID, propertyId, context ? GetSite() : nullptr, m_nClassFlag, 13);
    default: return nullptr;
    }
}

void CComboRt::GetProperties(CObArray& list, int context)
{
    CComboOb::GetProperties(list, context);
    for (UINT id : {kIdsPropHelpHotButton, kIdsPropValueID})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CComboRt::CopyFrom(CHyperBaseOb* source)
{
    CComboOb::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CComboRt, source);
    if (!other || other == this)
        return;
    // Only the variable's id is copied. The copy has to find its own m_pVariable in PrepareRun.
    m_dwSelValue = other->m_dwSelValue;
    m_nHelpHotButton = other->m_nHelpHotButton;
    m_nValueID = other->m_nValueID;
}

void CComboRt::ResetBindings(BOOL clear)
{
    CComboOb::ResetBindings(clear);
    // The variable belongs to others and may go away after the run, so the pointer is dropped.
    if (clear)
        m_pVariable = nullptr;
}

void CComboRt::PrepareRun()
{
    CComboOb::PrepareRun();
    // Cleared first, so that without a server no pointer from an earlier run remains.
    m_pVariable = nullptr;
    if (CHyperServer* server = GetServer())
        m_pVariable = server->FindVariable(static_cast<WORD>(m_nValueID), GetLocalsBase());
    BOOL enabled = IsEnabledAndShown();
    IControlPeer* combo = GetComboWindow();
    // An id of 0 means no variable is bound; the box then keeps its selection and follows the
    // object's own enabled state.
    if (m_nValueID != 0 && m_pVariable) {
        CString text;
        m_pVariable->FormatValue(&text, "");
        m_dwSelValue = ReadUnsignedText(text.GetString());
        if (combo) {
            const int current = combo->GetCurSel();
            if (current < 0 || static_cast<DWORD>(combo->GetItemData(current)) != m_dwSelValue) {
                // Does not go through SetValue: that would raise an event and, for a value no item
                // holds, put kNoSelection in the cache. Here m_dwSelValue keeps the variable's
                // value even with nothing selected, so the next OnRunIdle sees no difference and
                // does not overwrite the variable.
                int found = -1;
                for (int i = 0; i < combo->GetCount() && found < 0; ++i)
                    if (static_cast<DWORD>(combo->GetItemData(i)) == m_dwSelValue)
                        found = i;
                if (found >= 0)
                    combo->GetItemText(found, m_strSelText);
                else
                    m_strSelText.Empty();
                combo->SetCurSel(found);
            }
        }
        // For a bound box the variable's permission replaces the state taken from the object.
        enabled = m_pVariable->CanUseGUI();
    }
    if (combo)
        combo->EnableWindow(enabled);
}

int CComboRt::OnRunIdle(IDataExchange* dx)
{
    if (dx && !dx->m_bSaveAndValidate)
        return CComboOb::OnRunIdle(dx);
    IControlPeer* combo = GetComboWindow();
    // A disabled window never writes, so a variable the user may not change is left alone.
    if (!dx || !dx->m_bSaveAndValidate || !m_pVariable || !combo || !combo->IsWindowEnabled())
        return 0;
    CString text;
    m_pVariable->FormatValue(&text, "");
    // Both sides are compared as 32-bit values, so a variable showing "-1" equals a choice of
    // 4294967295 and is not written again.
    if (ReadUnsignedText(text.GetString()) == m_dwSelValue)
        return 0;
    // The largest value, 4294967295, needs 10 digits and the closing zero, so 18 bytes are enough.
    char buffer[18];
    std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(m_dwSelValue));
    // A variable that cannot be set is no CVarSet; the choice is then not written and 0 is
    // answered.
    auto* settable = dynamic_cast<CVarSet*>(m_pVariable);
    if (!settable)
        return 0;
    settable->ParseValue(buffer);
    return settable->GetSetterCookie();
}

void CComboRt::GetObjectRect(RECT* out, CDC* dc)
{
    GetDrawRect(out, dc);
    // Both the picture and the window take their width from here: with the button on, a right edge
    // of 120 becomes 95.
    if (m_nHelpHotButton == 1)
        out->right -= kHelpButtonWidth;
}

void CComboRt::BuildHotSpots()
{
    ResetHelpHotSpot(m_nHelpHotButton);
    CComboOb::BuildHotSpots();
}

int CComboRt::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)hotSpot, (void)x, (void)y;
    return OpenValueHelp(id, message, m_nValueID);
}

HRESULT CComboRt::ScriptGetValueID(ScriptCall& call) { return call.Return(LONG(m_nValueID)); }

HRESULT CComboRt::ScriptPutValueID(ScriptCall& call) { return PutVariableId(*this, call, m_nValueID); }

HRESULT CComboRt::ScriptGetHelpHotButton(ScriptCall& call) { return call.Return(LONG(m_nHelpHotButton)); }

HRESULT CComboRt::ScriptPutHelpHotButton(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    if (value != m_nHelpHotButton) {
        // The member must change before SetPosition, because the window's new width comes from
        // GetObjectRect, which reads it. The drawing rectangle itself stays the same; only the
        // strip is given up or taken back.
        m_nHelpHotButton = value;
        const CRect place = GetDrawRect();
        SetPosition(&place);
        OnUpdate(TRUE, FALSE);
    }
    return S_OK;
}

namespace {

template <HRESULT (CComboRt::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn ComboRt = &ScriptMember<CComboRt, Fn>;

constexpr ScriptMemberEntry kComboRtMembers[] = {
    {"ValueID", CComboRt::kDispidValueID, K::Property, VT_I4, {}, ComboRt<&CComboRt::ScriptGetValueID>,
     ComboRt<&CComboRt::ScriptPutValueID>},
    {"HelpHotButton", CComboRt::kDispidHelpHotButton, K::Property, VT_I4, {},
     ComboRt<&CComboRt::ScriptGetHelpHotButton>, ComboRt<&CComboRt::ScriptPutHelpHotButton>},
};

} // namespace

const ScriptMemberTable CComboRt::memberTable = {&CComboOb::memberTable, kComboRtMembers};
