/*
 * Runs the list box object from archive to script: one text in m_strItems holds the items, and
 * FillListWindow splits it into the real window's rows. The choice is cached in m_strSelText,
 * which GetSelectedText refreshes from the window and which the script's Value answers. In the
 * data-bound class PrepareRun resolves the two variables and loads both texts from them before it
 * fills the window, and OnRunIdle writes back on a saving exchange. ResetBindings must have built
 * the window before filling has any effect. The look and behaviour settings are kept as raw window
 * style bits, so the same integers serve the archive, the property choices, the scripts and
 * GetWindowStyle.
 */
#include "forms/objects/ListBoxOb.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/VariableId.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <memory>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CListBoxOb, CHyperCtrl, 0)
IMPLEMENT_SERIAL(CListBoxRt, CListBoxOb, 0)

int FindListItemEnd(const CString& text, int start)
{
    const int length = text.GetLength();
    // A start at or past the length ends a walk, so a text closing with a line break gives no
    // extra empty item. With "A\r\nB" the ends are 1 and 4, and the next start, 6, answers -1.
    if (start < 0 || start >= length)
        return -1;
    const int end = text.Find('\r', start);
    return end < 0 ? length : end;
}

BOOL RemoveListItem(CString& text, const CString& item)
{
    int start = 0;
    // The test is end > 0, not end >= 0: a carriage return at position 0 gives 0 and stops the
    // walk at once. A blank line further down has an end equal to its start, above 0, and counts
    // as an empty item.
    for (int end = FindListItemEnd(text, start); end > 0; end = FindListItemEnd(text, start)) {
        if (text.Mid(start, end - start) == item) {
            // From "A\r\nB\r\nC", removing "B" has start 3 and the line feed at 5, so Left(3) and
            // Mid(6) join to "A\r\nC". Removing "C" finds no line feed and keeps Left(6), which is
            // "A\r\nB\r\n".
            const int lineFeed = text.Find('\n', end);
            text = lineFeed < 0 ? text.Left(start) : text.Left(start) + text.Mid(lineFeed + 1);
            return TRUE;
        }
        // Steps over the carriage return and the line feed together, so the text must use the
        // two-character break throughout. FillListWindow walks with the same step, which keeps
        // both in agreement on where items begin.
        start = end + 2;
    }
    return FALSE;
}

namespace {

// The descriptor is bound to the member itself. The value for yes is whatever the member must hold
// when set, which is a window style bit for the look settings and plain 1 for RemoveSelection.
// Without choices the combo is made with no entries.
CPropCombo* Choice(int& member, UINT id, BOOL choices, UINT noId, UINT yesId, int yes)
{
    auto* prop = new CPropCombo(member, id);
    if (choices) {
        prop->AddChoiceId(noId, 0);
        prop->AddChoiceId(yesId, yes);
    }
    return prop;
}

// Works as Choice does, but with fixed captions instead of string ids. The 1 in the caption is
// only text: the member receives the scroll style bit passed as `always`.
CPropCombo* ScrollChoice(int& member, UINT id, BOOL choices, int always)
{
    auto* prop = new CPropCombo(member, id);
    if (choices) {
        prop->AddChoice("0 - None", 0);
        prop->AddChoice("1 - Always", always);
    }
    return prop;
}

} // namespace

// --- Archive -------------------------------------------------------------------------------------

void CListBoxOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 3);
    // This array sets the archive order of seven integers for writing and reading alike.
    // Reordering it, or adding to it without a new version, would make existing archives load
    // values into the wrong members.
    int* const always[] = {&m_nSpare, &m_nExtraStyle, &m_nSort, &m_nHorizontalScroll, &m_nVerticalScroll,
                           &m_nUseTabstops, &m_nWantKeyInput};
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_strItems << LONG(m_nAccelerator) << LONG(m_nUseColors) << DWORD(m_crBack) << DWORD(m_crFore);
        m_font.Serialize(ar);
        for (int* field : always)
            ar << LONG(*field);
        ar << LONG(m_nBorderDrawn);
        return;
    }
    tag.Read();
    // The version decides which parts are present: the items from 3, the colours from 1 and the
    // border from 2. A part that an older archive lacks is not read, so its member keeps the value
    // it had before loading.
    const int version = tag.GetVersion();
    // Values pass through a LONG so that the archived type matches the LONG casts used when
    // storing, while the members are plain int.
    LONG value = 0;
    if (version >= 3)
        ar >> m_strItems;
    ar >> value;
    m_nAccelerator = value;
    if (version >= 1)
        ReadColours(ar);
    m_font.Serialize(ar);
    for (int* field : always) {
        ar >> value;
        *field = value;
    }
    if (version >= 2) {
        ar >> value;
        m_nBorderDrawn = value;
    }
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CListBoxOb::CreateProperty(UINT propertyId, int context)
{
    // The base gets the first try, which is how Accelerator and UseColors get their descriptors
    // although the switch below does not name them. An id that neither knows gives null, and
    // GetProperties skips it.
    if (CPropOb* made = CItemListOb::CreateProperty(propertyId, context))
        return made;
    const BOOL choices = context != 0;
    switch (propertyId) {
    case kIdsPropBorderDrawn:
        return Choice(m_nBorderDrawn, propertyId, choices, kIdsChoiceNo, kIdsChoiceYes, kBorderStyle);
    case kIdsPropSort: return Choice(m_nSort, propertyId, choices, kIdsChoiceNo, kIdsChoiceYes, kSortStyle);
    case kIdsPropHorizontalScroll: return ScrollChoice(m_nHorizontalScroll, propertyId, choices, kHScrollStyle);
    case kIdsPropVerticalScroll: return ScrollChoice(m_nVerticalScroll, propertyId, choices, kVScrollStyle);
    case kIdsPropUseTabstops:
        return Choice(m_nUseTabstops, propertyId, choices, kIdsChoiceNo, kIdsChoiceYes, kTabStopsStyle);
    case kIdsPropWantKeyInput:
        return Choice(m_nWantKeyInput, propertyId, choices, kIdsChoiceNo, kIdsChoiceYes, kWantKeysStyle);
    case kIdsPropText: return new CPropStr(m_strItems, propertyId, FALSE, 0);
    default: return nullptr;
    }
}

void CListBoxOb::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    for (UINT id : {kIdsPropAccelerator, kIdsPropUseColors, kIdsPropBorderDrawn, kIdsPropSort,
                    kIdsPropHorizontalScroll, kIdsPropVerticalScroll, kIdsPropUseTabstops, kIdsPropWantKeyInput,
                    kIdsPropText}) {
        // UseColors and Text are made with a context of 1 whatever the caller passed. The others
        // follow the caller's context, where 0 leaves their combos without entries.
        const BOOL always = id == kIdsPropUseColors || id == kIdsPropText;
        if (CPropOb* made = CreateProperty(id, always ? 1 : context))
            list.Add(made);
    }
}

void CListBoxOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    // A source of another class gives null here, so only what CHyperCtrl copies is taken over.
    // Since the base call goes straight to CHyperCtrl, the accelerator and UseColors have to be
    // copied below.
    const auto* other = DYNAMIC_DOWNCAST(CListBoxOb, source);
    if (!other || other == this)
        return;
    m_strItems = other->m_strItems;
    m_nAccelerator = other->m_nAccelerator;
    m_nUseColors = other->m_nUseColors;
    m_nSpare = other->m_nSpare;
    m_nExtraStyle = other->m_nExtraStyle;
    m_nSort = other->m_nSort;
    m_nHorizontalScroll = other->m_nHorizontalScroll;
    m_nVerticalScroll = other->m_nVerticalScroll;
    m_nUseTabstops = other->m_nUseTabstops;
    m_nWantKeyInput = other->m_nWantKeyInput;
    m_nBorderDrawn = other->m_nBorderDrawn;
}

// --- Text, geometry and look --------------------------------------------------------------------------

void CListBoxOb::SetText(const char* text)
{
    const CString given = CString::FromAnsi(text ? text : "");
    // The object's code is refused only while there are no items. Once the list has text, a text
    // equal to the code is stored like any other. A null pointer counts as an empty text.
    if (m_strItems.IsEmpty() && given == m_strObjectCode)
        return;
    m_strItems = given;
}

BOOL CListBoxOb::GetText(CString& out)
{
    out = m_strItems;
    return TRUE;
}

// Sets m_nItemHeight as a side effect and hands the font to the caller, who must delete it. The
// height is the font's plus one: a tmHeight of 16 gives 17 before ClampSide.
CFont* CListBoxOb::Measure()
{
    TEXTMETRIC tm{};
    CFont* font = MeasureFont(tm);
    m_nItemHeight = ClampSide(static_cast<long long>(tm.tmHeight) + 1);
    return font;
}

void CListBoxOb::InitNew()
{
    const CRect place(0, 0, 100, 80);
    SetPosition(&place);
    CHyperCtrl::InitNew();
    // Only the item height is wanted here, so the returned font is deleted at once.
    delete Measure();
}

// Each of these members holds either 0 or its own style bit, so they can be combined without any
// translation. m_nWantKeyInput is left out on purpose of this sum; RecreateControl passes it as an
// added style.
DWORD CListBoxOb::GetWindowStyle()
{
    return CHyperCtrl::GetWindowStyle() | WS_CHILD | WS_VISIBLE | LBS_NOTIFY |
           static_cast<DWORD>(m_nBorderDrawn | m_nExtraStyle | m_nSort | m_nUseTabstops | m_nHorizontalScroll |
                              m_nVerticalScroll);
}

void CListBoxOb::DrawDesignImage(CDC* dc)
{
    COLORREF back = 0;
    GetBackColor(&back);
    CRect r;
    GetObjectRect(&r, dc);
    dc->FillSolidRect(&r, back);
    if (static_cast<DWORD>(m_nBorderDrawn) == WS_BORDER) {
        dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        r.DeflateRect(2, 2);
    }
    // Measuring comes before the text is laid out because it also sets m_nItemHeight, used below
    // for an empty list. The font must stay alive until the old one is selected back at the end.
    std::unique_ptr<CFont> font(Measure());
    CFont* previousFont = dc->SelectObject(font.get());
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    if (m_nUseColors)
        GetForeColor(&text);
    const COLORREF previousText = dc->SetTextColor(text);
    const int previousMode = dc->SetBkMode(TRANSPARENT);

    DrawScrollBarImages(dc, &r, static_cast<DWORD>(m_nHorizontalScroll) == WS_HSCROLL,
                        static_cast<DWORD>(m_nVerticalScroll) == WS_VSCROLL);
    const CRect area(r.left + 2, r.top, r.right - 1, r.bottom - 1);
    constexpr UINT kFormat = DT_NOPREFIX | DT_WORDBREAK | DT_BOTTOM;
    // DrawText may change the rectangle it is given, so drawing and measuring each work on a copy
    // and `area` stays whole for m_rcText2.
    CRect drawn = area;
    dc->DrawText(m_strItems, &drawn, kFormat);
    m_rcText2 = area;
    if (m_strItems.IsEmpty()) {
        // An empty text has no extent, so a small box stands in for it: a quarter of the width and
        // one item high. An area from 2 to 99 is 97 wide, and the box runs from 2 to 26.
        m_rcText = CRect(area.left, area.top, area.left + area.Width() / 4, area.top + m_nItemHeight);
    } else {
        CRect extent = area;
        dc->DrawText(m_strItems, &extent, kFormat | DT_CALCRECT);
        // Wrapped text can be taller than the box, so its measured extent is cut to the visible
        // area.
        m_rcText.IntersectRect(extent, area);
    }

    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousText);
    // The old font goes back before `font` is destroyed on return, as a GDI font must not be
    // deleted while it is selected into a device context.
    dc->SelectObject(previousFont);
}

// --- The window ---------------------------------------------------------------------------------

IControlPeer* CListBoxOb::NewControlWnd() { return MakeControlPeer(CFormWindowSite::kListBoxWindow, 0).release(); }

IControlPeer* CListBoxOb::GetListWindow() { return GetItemWindow(); }

BOOL CListBoxOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    CFormSite* site = BeginControlWindow();
    if (!site)
        return FALSE;
    // The peer belongs to this local pointer until SetControlWindow takes it over, so every early
    // return destroys it.
    std::unique_ptr<IControlPeer> list(NewControlWnd());
    const UINT id = site->Running().AllocControlId(this);
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    const DWORD exStyle = m_nBorderDrawn != 0 ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u;
    // A window not made leaves no window object behind.
    if (!list || !list->Create(exStyle, style, GetWindowRectInView(), id))
        return FALSE;
    // The font is sent before the window is handed over, since `list` is empty after the move.
    // m_pFont must be set by this point, as it is dereferenced here.
    list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*m_pFont)), TRUE);
    SetControlWindow(std::move(list));
    return TRUE;
}

BOOL CListBoxOb::CreateControlWindow()
{
    CHyperCtrl::CreateControlWindow();
    return TRUE;
}

BOOL CListBoxOb::RecreateControl() { return CreateControl(0, static_cast<DWORD>(m_nWantKeyInput)); }

void CListBoxOb::FillListWindow()
{
    IControlPeer* list = GetListWindow();
    if (!list)
        return;
    // Emptied first, so that filling again replaces the rows instead of adding them a second time.
    list->ResetContent();
    int start = 0;
    for (int end = FindListItemEnd(m_strItems, start); end > 0; end = FindListItemEnd(m_strItems, start)) {
        const int index = list->AddString(m_strItems.Mid(start, end - start));
        // Each row carries the offset of its item in m_strItems, which still leads back to the
        // text when LBS_SORT has changed the order. For "Red\r\nBlue" the offsets are 0 and 5. A
        // negative index means that the row was not added.
        if (index >= 0)
            list->SetItemData(index, static_cast<UINT_PTR>(start));
        start = end + 2;
    }
    // Every item begins with an empty text: that one selects nothing.
    if (!m_strSelText.IsEmpty())
        list->SelectString(-1, m_strSelText);
}

void CListBoxOb::GetSelectedText(CString* out, BOOL fromWindow)
{
    // Reading from the window renews the cached m_strSelText, and no selection empties it. Without
    // a window the former text stays and is what `out` receives. A null `out` asks for the renewal
    // alone.
    if (fromWindow) {
        if (IControlPeer* list = GetListWindow()) {
            const int index = list->GetCurSel();
            if (index < 0)
                m_strSelText.Empty();
            else
                list->GetItemText(index, m_strSelText);
        }
    }
    if (out)
        *out = m_strSelText;
}

int CListBoxOb::OnControlCommand(UINT id, UINT code)
{
    (void)id;
    // GetListKind is asked at each change, and in the data-bound class it answers m_nDoLbnChange.
    // With that at 0 the cached text is not renewed here but waits for the next saving exchange.
    if (code != LBN_SELCHANGE || !GetListKind())
        return 0;
    GetSelectedText(nullptr, TRUE);
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
    return 1;
}

void CListBoxOb::ResetBindings(BOOL clear)
{
    // The window has to exist before it can be filled. A class that answers TRUE to
    // HasStoredSelection only gets the new window here and fills it itself.
    if (!clear) {
        RecreateControl();
        if (!HasStoredSelection())
            FillListWindow();
    }
    CHyperCtrl::ResetBindings(clear);
}

// --- Script members -----------------------------------------------------------------------------

namespace {

// Reads argument `index` as a long into `out`.
HRESULT LongArg(ScriptCall& call, UINT index, LONG& out) { return ScriptToLong(call.ArgValue(index), &out); }

} // namespace

// Answers the cached text, not the window's current row, so it is as recent as the last
// GetSelectedText or PrepareRun.
HRESULT CListBoxOb::ScriptGetValue(ScriptCall& call) { return call.Return(m_strSelText); }

HRESULT CListBoxOb::ScriptGetText(ScriptCall& call)
{
    LONG index = 0;
    if (const HRESULT hr = LongArg(call, 0, index); FAILED(hr))
        return hr;
    CString text;
    // An index outside the rows, or a missing window, gives an empty text and no script error.
    if (IControlPeer* list = GetListWindow(); list && index >= 0 && index < list->GetCount())
        list->GetItemText(index, text);
    return call.Return(text);
}

HRESULT CListBoxOb::ScriptAddString(ScriptCall& call) { return ScriptAddItem(call, GetListWindow()); }
HRESULT CListBoxOb::ScriptDeleteString(ScriptCall& call) { return ScriptDeleteItem(call, GetListWindow()); }
HRESULT CListBoxOb::ScriptResetContent(ScriptCall& call) { return ScriptResetItems(call, GetListWindow()); }
HRESULT CListBoxOb::ScriptGetSelection(ScriptCall& call) { return ScriptGetSelectedItem(call, GetListWindow()); }

HRESULT CListBoxOb::ScriptPutSelection(ScriptCall& call)
{
    LONG index = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &index); FAILED(hr))
        return hr;
    // Moves the choice in the window only: m_strSelText is not renewed here. Without a window the
    // call still succeeds.
    if (IControlPeer* list = GetListWindow())
        list->SetCurSel(index);
    return S_OK;
}

HRESULT CListBoxOb::ScriptGetNumItems(ScriptCall& call) { return ScriptGetItemCount(call, GetListWindow()); }

HRESULT CListBoxOb::ScriptInsertString(ScriptCall& call)
{
    LONG index = 0;
    CString text;
    // Both arguments are converted before the window is touched, so a bad one changes nothing. The
    // new row goes into the window alone and m_strItems stays as it was, so a later FillListWindow
    // drops it.
    if (const HRESULT hr = LongArg(call, 0, index); FAILED(hr))
        return hr;
    if (const HRESULT hr = ScriptToString(call.ArgValue(1), &text); FAILED(hr))
        return hr;
    IControlPeer* list = GetListWindow();
    return call.Return(LONG(list ? list->InsertString(index, text) : LB_ERR));
}

HRESULT CListBoxOb::ScriptGetCurSel(ScriptCall& call) { return ScriptGetSelection(call); }

HRESULT CListBoxOb::ScriptSetCurSel(ScriptCall& call)
{
    LONG index = 0;
    if (const HRESULT hr = LongArg(call, 0, index); FAILED(hr))
        return hr;
    IControlPeer* list = GetListWindow();
    return call.Return(LONG(list ? list->SetCurSel(index) : LB_ERR));
}

namespace {

using K = ScriptMemberKind;
constexpr ScriptParam kListTextParam[] = {{VT_BSTR, "text"}};
constexpr ScriptParam kIndexParam[] = {{VT_I4, "index"}};
constexpr ScriptParam kInsertParams[] = {{VT_I4, "index"}, {VT_BSTR, "text"}};

// Turns a member function into the plain function pointer the table needs, at compile time.
template <HRESULT (CListBoxOb::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn List = &ScriptMember<CListBoxOb, Fn>;

// A member whose change brings the window's style in line.
template <auto Member>
HRESULT GetStyleMember(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return(LONG(static_cast<CListBoxOb&>(self).*Member));
}

template <auto Member>
HRESULT PutStyleMember(CScriptObjectBase& self, ScriptCall& call)
{
    LONG value = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &value); FAILED(hr))
        return hr;
    auto& list = static_cast<CListBoxOb&>(self);
    // The number is stored as it comes, and GetWindowStyle combines it directly, so a script
    // passes the style bit itself: Sort is switched on with 2, the value of LBS_SORT. A value that
    // cannot be converted leaves the member and the window unchanged.
    list.*Member = value;
    list.OnUpdateStyle();
    return S_OK;
}

#define VR_LIST_STYLE(name, id, member)                                                                               \
    {name, id, K::Property, VT_I4, {}, &GetStyleMember<&CListBoxOb::member>, &PutStyleMember<&CListBoxOb::member>}

// GetNumItems is a property and GetCount a method, yet both run the same function, as Selection's
// getter and GetCurSel do in effect.
constexpr ScriptMemberEntry kListBoxMembers[] = {
    {"Value", 1329, K::Property, VT_BSTR, {}, List<&CListBoxOb::ScriptGetValue>, nullptr},
    {"GetText", 1330, K::Method, VT_BSTR, kIndexParam, List<&CListBoxOb::ScriptGetText>, nullptr},
    {"Accelerator", 1331, K::Property, VT_I4, {}, ItemListMember<&CItemListOb::ScriptGetAccelerator>,
     ItemListMember<&CItemListOb::ScriptPutAccelerator>},
    {"UseColors", 1332, K::Property, VT_I4, {}, ItemListMember<&CItemListOb::ScriptGetUseColors>,
     ItemListMember<&CItemListOb::ScriptPutUseColors>},
    VR_LIST_STYLE("Sort", 1333, m_nSort),
    VR_LIST_STYLE("HorizontalScroll", 1334, m_nHorizontalScroll),
    VR_LIST_STYLE("VerticalScroll", 1335, m_nVerticalScroll),
    VR_LIST_STYLE("UseTabstops", 1336, m_nUseTabstops),
    VR_LIST_STYLE("WantKeyInput", 1337, m_nWantKeyInput),
    {"AddString", 1338, K::Method, VT_I4, kListTextParam, List<&CListBoxOb::ScriptAddString>, nullptr},
    {"DeleteString", 1339, K::Method, VT_I4, kIndexParam, List<&CListBoxOb::ScriptDeleteString>, nullptr},
    {"ResetContent", 1340, K::Method, VT_EMPTY, {}, List<&CListBoxOb::ScriptResetContent>, nullptr},
    {"Selection", 1341, K::Property, VT_I4, {}, List<&CListBoxOb::ScriptGetSelection>,
     List<&CListBoxOb::ScriptPutSelection>},
    {"RunChange", 1342, K::Method, VT_EMPTY, {}, ItemListMember<&CItemListOb::ScriptRunChange>, nullptr},
    VR_LIST_STYLE("BorderDrawn", 1343, m_nBorderDrawn),
    {"GetNumItems", 1345, K::Property, VT_I4, {}, List<&CListBoxOb::ScriptGetNumItems>, nullptr},
    {"InsertString", 1346, K::Method, VT_I4, kInsertParams, List<&CListBoxOb::ScriptInsertString>, nullptr},
    {"GetCurSel", 1347, K::Method, VT_I4, {}, List<&CListBoxOb::ScriptGetCurSel>, nullptr},
    {"SetCurSel", 1348, K::Method, VT_I4, kIndexParam, List<&CListBoxOb::ScriptSetCurSel>, nullptr},
    {"GetCount", 1349, K::Method, VT_I4, {}, List<&CListBoxOb::ScriptGetNumItems>, nullptr},
};

#undef VR_LIST_STYLE

} // namespace

// The link goes to CHyperCtrl's table, so the accelerator, colour and RunChange members that
// CItemListOb implements are entered in this class's own table.
const ScriptMemberTable CListBoxOb::memberTable = {&CHyperCtrl::memberTable, kListBoxMembers};

// --- The data-bound list box -------------------------------------------------------------------------

void CListBoxRt::Serialize(CArchive& ar)
{
    CListBoxOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    // These five follow the base's data under a tag of their own, in this order both ways. The
    // resolved variable pointers are not archived; PrepareRun finds them again from the ids.
    int* const fields[] = {&m_nListID, &m_nValueID, &m_nSpareValue, &m_nRemoveSelection, &m_nDoLbnChange};
    if (ar.IsStoring()) {
        tag.Write();
        for (int* field : fields)
            ar << LONG(*field);
        return;
    }
    tag.Read();
    for (int* field : fields) {
        LONG value = 0;
        ar >> value;
        *field = value;
    }
}

CPropOb* CListBoxRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CListBoxOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropRemoveSelection:
        return Choice(m_nRemoveSelection, propertyId, context != 0, kIdsChoiceNo, kIdsChoiceYes, 1);
    // String variables only.
    case kIdsPropListID:
        return new CPropRtDb(m_nListID, propertyId, context ? GetSite() : nullptr, m_nClassFlag, 16);
    case kIdsPropValueID:
        return new CPropRtDb(m_nValueID, propertyId, context ? GetSite() : nullptr, m_nClassFlag, 16);
    default: return nullptr;
    }
}

void CListBoxRt::GetProperties(CObArray& list, int context)
{
    CListBoxOb::GetProperties(list, context);
    // DoLBN_CHANGE has no descriptor: the box does not show it.
    for (UINT id : {kIdsPropRemoveSelection, kIdsPropDoLbnChange, kIdsPropListID, kIdsPropValueID})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CListBoxRt::CopyFrom(CHyperBaseOb* source)
{
    CListBoxOb::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CListBoxRt, source);
    if (!other || other == this)
        return;
    // The selected text is copied at this level only, as the base class leaves it alone. The
    // variable pointers are not copied, so a copy has none until its own PrepareRun.
    m_strSelText = other->m_strSelText;
    m_strItems = other->m_strItems;
    m_nSpareValue = other->m_nSpareValue;
    m_nRemoveSelection = other->m_nRemoveSelection;
    m_nDoLbnChange = other->m_nDoLbnChange;
    m_nListID = other->m_nListID;
    m_nValueID = other->m_nValueID;
}

void CListBoxRt::ResetBindings(BOOL clear)
{
    CListBoxOb::ResetBindings(clear);
    if (!clear) {
        // The base has built the window but left it empty, because HasStoredSelection is TRUE
        // here. With either id at 0 there is no pair of variables to wait for, so the object's own
        // text is used. With both set, filling is left to PrepareRun.
        if (m_nListID == 0 || m_nValueID == 0)
            FillListWindow();
    } else {
        m_pListVar = nullptr;
        m_pValueVar = nullptr;
    }
}

void CListBoxRt::PrepareRun()
{
    CListBoxOb::PrepareRun();
    // Cleared first, so that without a server no pointer from an earlier run remains.
    m_pListVar = nullptr;
    m_pValueVar = nullptr;
    if (CHyperServer* server = GetServer()) {
        m_pListVar = server->FindVariable(static_cast<WORD>(m_nListID), GetLocalsBase());
        m_pValueVar = server->FindVariable(static_cast<WORD>(m_nValueID), GetLocalsBase());
    }
    IControlPeer* list = GetListWindow();
    // Both variables are needed: if only one is found, neither is read and the window is simply
    // enabled.
    if (m_pListVar && m_pValueVar) {
        m_pListVar->GetStringValue(&m_strItems, FALSE);
        // The selected text must be loaded before FillListWindow, which uses it to pick the row.
        m_pValueVar->GetStringValue(&m_strSelText, FALSE);
        FillListWindow();
        if (list)
            list->EnableWindow(m_pValueVar->CanUseGUI());
    } else if (list) {
        list->EnableWindow(TRUE);
    }
}

int CListBoxRt::OnRunIdle(IDataExchange* dx)
{
    // A loading exchange goes to the base. What follows handles a saving one, and a null exchange
    // answers 0.
    if (dx && !dx->m_bSaveAndValidate)
        return CListBoxOb::OnRunIdle(dx);
    IControlPeer* list = GetListWindow();
    // PrepareRun disables the window when the value variable's CanUseGUI is false, so this test
    // also keeps such a variable from being written.
    if (!dx || !dx->m_bSaveAndValidate || !m_pListVar || !m_pValueVar || !list || !list->IsWindowEnabled())
        return 0;
    int result = 0;
    GetSelectedText(nullptr, TRUE);
    CString current;
    m_pValueVar->GetStringValue(&current, FALSE);
    // Only a changed value is written, so an unchanged choice adds no setter bits to the result. A
    // variable that is not a CVarString is left as it is.
    if (current != m_strSelText) {
        if (auto* value = dynamic_cast<CVarString*>(m_pValueVar)) {
            value->SetValue(m_strSelText);
            result |= value->GetSetterCookie();
        }
    }
    // Removal does not depend on the value having changed. Choosing "Red" from "Red\r\nBlue"
    // leaves "Blue" for the list variable. A further exchange finds no "Red" and writes nothing,
    // but if the text holds the item twice, each exchange removes one.
    if (m_nRemoveSelection && !m_strSelText.IsEmpty() && RemoveListItem(m_strItems, m_strSelText)) {
        if (auto* items = dynamic_cast<CVarString*>(m_pListVar)) {
            items->SetValue(m_strItems);
            result |= items->GetSetterCookie();
        }
    }
    return result;
}

HRESULT CListBoxRt::ScriptGetRemoveSelection(ScriptCall& call) { return call.Return(LONG(m_nRemoveSelection)); }
HRESULT CListBoxRt::ScriptPutRemoveSelection(ScriptCall& call)
{
    LONG value = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &value); FAILED(hr))
        return hr;
    // Read anew at each saving exchange, so a change by script counts from the next one.
    m_nRemoveSelection = value;
    return S_OK;
}
HRESULT CListBoxRt::ScriptGetListID(ScriptCall& call) { return call.Return(LONG(m_nListID)); }
HRESULT CListBoxRt::ScriptPutListID(ScriptCall& call) { return PutVariableId(*this, call, m_nListID); }
HRESULT CListBoxRt::ScriptGetValueID(ScriptCall& call) { return call.Return(LONG(m_nValueID)); }
HRESULT CListBoxRt::ScriptPutValueID(ScriptCall& call) { return PutVariableId(*this, call, m_nValueID); }
HRESULT CListBoxRt::ScriptGetDoLbnChange(ScriptCall& call) { return call.Return(LONG(m_nDoLbnChange)); }
HRESULT CListBoxRt::ScriptPutDoLbnChange(ScriptCall& call)
{
    LONG value = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &value); FAILED(hr))
        return hr;
    // Takes effect with the next selection change, when OnControlCommand asks GetListKind.
    m_nDoLbnChange = value;
    return S_OK;
}

namespace {

template <HRESULT (CListBoxRt::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn ListRt = &ScriptMember<CListBoxRt, Fn>;

// DoLBN_CHANGE can be set here and is archived, although CreateProperty makes no descriptor for
// it.
constexpr ScriptMemberEntry kListBoxRtMembers[] = {
    {"RemoveSelection", 1361, K::Property, VT_I4, {}, ListRt<&CListBoxRt::ScriptGetRemoveSelection>,
     ListRt<&CListBoxRt::ScriptPutRemoveSelection>},
    {"ListID", 1363, K::Property, VT_I4, {}, ListRt<&CListBoxRt::ScriptGetListID>,
     ListRt<&CListBoxRt::ScriptPutListID>},
    {"ValueID", 1364, K::Property, VT_I4, {}, ListRt<&CListBoxRt::ScriptGetValueID>,
     ListRt<&CListBoxRt::ScriptPutValueID>},
    {"DoLBN_CHANGE", 1362, K::Property, VT_I4, {}, ListRt<&CListBoxRt::ScriptGetDoLbnChange>,
     ListRt<&CListBoxRt::ScriptPutDoLbnChange>},
};

} // namespace

const ScriptMemberTable CListBoxRt::memberTable = {&CListBoxOb::memberTable, kListBoxRtMembers};
