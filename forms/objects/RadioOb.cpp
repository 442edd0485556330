#include "forms/objects/RadioOb.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/CheckOb.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CRadioOb, CBmpBtnOb, 0)

CRadioOb::CRadioOb()
{
    m_nOwnerDrawnShown = 0;
    m_nOwnerDrawn = kOwnerDrawnStyle;
}

CRadioOb::~CRadioOb() { DestroyChoiceWindows(); }

// --- Archive -------------------------------------------------------------------------------------------

void CRadioOb::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        CBmpBtnOb::Serialize(ar);
        ar << static_cast<LONG>(m_nAlignLeft);
        m_choices.Serialize(ar);
        return;
    }
    // The group's tag stands before the object base's own: a single tag
    // here is the base's, in a file from before the group had one.
    BOOL tagged = tag.Read();
    if (tagged) {
        ObjectArchiveTag base(ar, this, 0);
        if (base.Read())
            base.Unread();
        else {
            tag.Unread();
            tagged = FALSE;
        }
    }
    LONG alignLeft = 0;
    if (tagged) {
        CBmpBtnOb::Serialize(ar);
        ar >> alignLeft;
        m_choices.Serialize(ar);
    } else {
        CHyperCtrl::Serialize(ar);
        DWORD back = 0, fore = 0;
        ar >> alignLeft >> back >> fore;
        m_crBack = back;
        m_crFore = fore;
        m_font.Serialize(ar);
        m_choices.Serialize(ar);
        if (ProbeArchiveMarker(ar, kSectionMarker2)) {
            LONG ownerDrawn = 0;
            ar >> ownerDrawn;
        }
    }
    m_nAlignLeft = alignLeft;
    m_nOwnerDrawn = kOwnerDrawnStyle;
    FreeBitmaps();
}

// --- Properties ------------------------------------------------------------------------------------------

CPropOb* CRadioOb::CreateProperty(UINT propertyId, int context)
{
    // The group has no flex rules.
    if (propertyId == kIdsPropFlexHorizontal || propertyId == kIdsPropFlexVertical)
        return nullptr;
    if (CPropOb* made = CBmpBtnOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropAlignTextLeft: return NewAlignTextLeftChoice(propertyId, context);
    case kIdsPropListItems: return new CPropChoice(m_choices, propertyId);
    default: return nullptr;
    }
}

void CRadioOb::GetProperties(CObArray& list, int context)
{
    CBmpBtnOb::GetProperties(list, context);
    for (UINT id : {kIdsPropAlignTextLeft, kIdsPropListItems})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CRadioOb::CopyFrom(CHyperBaseOb* source)
{
    CBmpBtnOb::CopyFrom(source);
    const CRadioOb* other = DYNAMIC_DOWNCAST(CRadioOb, source);
    if (!other)
        return;
    m_nAlignLeft = other->m_nAlignLeft;
    m_choices.CopyFrom(&other->m_choices);
}

// --- Choices and rows ---------------------------------------------------------------------------------------

void CRadioOb::InitNew()
{
    const CRect place(0, 0, 100, 40);
    SetPosition(&place);
    CBmpBtnOb::InitNew();
    if (m_choices.GetCount() == 0) {
        CString name;
        GetTypeName(name);
        m_choices.AddItem(new CChoiceRecord(name, 0));
        SetPosition(&place);
    }
}

std::vector<CRect> CRadioOb::CutRows(const CRect& r, int count)
{
    std::vector<CRect> rows;
    const int d = count >= 2 ? count : 1;
    const int h = r.Height() / d;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(r.left, r.top + i * h, r.right, r.top + (i + 1) * h);
    return rows;
}

void CRadioOb::SetPosition(const RECT* rect)
{
    CBmpBtnOb::SetPosition(rect);
    m_rows = CutRows(GetDrawRect(nullptr), m_choices.GetCount());
    if (IsInDesignMode())
        return;
    for (int i = 0; i < GetChoiceWindowCount() && i < static_cast<int>(m_rows.size()); ++i)
        if (IControlPeer* window = GetChoiceWindow(i); window && window->GetSafeHwnd())
            window->MoveWindow(FormRectInView(m_rows[static_cast<size_t>(i)]), TRUE);
}

void CRadioOb::SetText(const char* text)
{
    if (m_choices.GetCount() == 1)
        m_choices.GetRecord(0)->m_strText = CString::FromAnsi(text ? text : "");
}

int CRadioOb::GetChoiceTexts(CStringArray& texts)
{
    for (int i = 0; i < m_choices.GetCount(); ++i)
        texts.Add(m_choices.GetRecord(i)->m_strText);
    return m_choices.GetCount();
}

void CRadioOb::SetChoiceTexts(const CStringArray& texts)
{
    const int n = std::min(m_choices.GetCount(), static_cast<int>(texts.GetSize()));
    for (int i = 0; i < n; ++i)
        m_choices.GetRecord(i)->m_strText = texts.GetAt(i);
}

int CRadioOb::CollectAccelerators(CWordArray* keys)
{
    for (int i = 0; i < m_choices.GetCount(); ++i)
        if (const int key = GetCaptionAccelerator(m_choices.GetRecord(i)->m_strText.GetString()); key > 0)
            keys->Add(static_cast<WORD>(key));
    return static_cast<int>(keys->GetSize());
}

DWORD CRadioOb::GetWindowStyle()
{
    return (CBmpBtnOb::GetWindowStyle() | kRadioStyle | (static_cast<DWORD>(m_nAlignLeft) & kAlignLeft)) &
           ~kCtrlStyleGroup;
}

CFont* CRadioOb::SelectButtonFont(CDC* dc, CFont* font)
{
    CFont* old = CBmpBtnOb::SelectButtonFont(dc, font);
    TEXTMETRIC tm{};
    if (dc->GetTextMetrics(&tm))
        m_nTextHeight = tm.tmHeight;
    return old;
}

int CRadioOb::GetSelectedIndex() const
{
    for (int i = 0; i < m_choices.GetCount(); ++i)
        if (m_choices.GetRecord(i)->m_dwValue == static_cast<DWORD>(m_nValue))
            return i;
    return -1;
}

// --- Run time -------------------------------------------------------------------------------------------------

IControlPeer* CRadioOb::NewControlWnd()
{
    return MakeControlPeer(CFormWindowSite::kButtonWindow, TRUE).release();
}

IControlPeer* CRadioOb::GetChoiceWindow(int index) const
{
    if (index == 0)
        return GetWindow();
    if (index < 0 || index > static_cast<int>(m_windows.size()))
        return nullptr;
    return m_windows[static_cast<size_t>(index - 1)].get();
}

int CRadioOb::GetChoiceWindowCount() const { return GetWindow() ? 1 + static_cast<int>(m_windows.size()) : 0; }

void CRadioOb::DestroyChoiceWindows()
{
    for (auto& window : m_windows) {
        const HWND before = window ? window->GetSafeHwnd() : nullptr;
        if (before)
            window->DestroyWindow();
        if (CFormSite* site = GetSite(); site && before)
            site->Window().ForgetControlWindow(before);
    }
    m_windows.clear();
}

void CRadioOb::RepaintChoices()
{
    for (int i = 0; i < GetChoiceWindowCount(); ++i)
        if (IControlPeer* window = GetChoiceWindow(i); window && window->GetSafeHwnd())
            window->Invalidate(TRUE);
}

void CRadioOb::ResetBindings(BOOL clear)
{
    if (clear) {
        DestroyChoiceWindows();
    } else if (CFormSite* site = GetSite(); site && site->Is(CFormSite::kWindowed)) {
        DestroyChoiceWindows();
        DestroyControlWindow();
        std::unique_ptr<CFont> font = MakeButtonFont();
        m_rows = CutRows(GetDrawRect(nullptr), m_choices.GetCount());
        for (int i = 0; i < m_choices.GetCount(); ++i) {
            std::unique_ptr<IControlPeer> window(NewControlWnd());
            IControlPeer* button = window.get();
            if (!button)
                break;
            const DWORD style = GetWindowStyle() | (i == 0 ? static_cast<DWORD>(m_nGroup) & kCtrlStyleGroup : 0);
            if (!CreateButton(button, style, m_rows[static_cast<size_t>(i)], m_choices.GetRecord(i)->m_strText, *font))
                break;
            if (i == 0)
                SetControlWindow(std::move(window));
            else
                m_windows.push_back(std::move(window));
        }
        m_pFont = std::move(font);
    }
    CBmpBtnOb::ResetBindings(clear);
    if (clear)
        m_pFont.reset();
}

int CRadioOb::OnControlCommand(UINT id, UINT code)
{
    IControlPeer* first = GetWindow();
    if (code != BN_CLICKED || !first)
        return 0;
    const int index = static_cast<int>(id) - first->GetDlgCtrlID();
    if (index < 0 || index >= m_choices.GetCount())
        return 0;
    const LONG value = static_cast<LONG>(m_choices.GetRecord(index)->m_dwValue);
    if (value != m_nValue) {
        m_nValue = value;
        RepaintChoices();
        if (CFormSite* site = GetSite())
            site->OnObjectEvent(CFormSite::kValueChanged, this);
    }
    return 1;
}

void CRadioOb::SetValue(LONG value)
{
    if (!GetWindow())
        return;
    BOOL set = FALSE;
    for (int i = 0; i < m_choices.GetCount() && i < GetChoiceWindowCount(); ++i) {
        if (m_choices.GetRecord(i)->m_dwValue != static_cast<DWORD>(value))
            continue;
        IControlPeer* window = GetChoiceWindow(i);
        if (window && window->SendMessage(BM_GETCHECK) == BST_UNCHECKED) {
            m_nValue = value;
            window->SendMessage(BM_SETCHECK, 1);
            set = TRUE;
        }
    }
    if (set)
        RepaintChoices();
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
}

// --- Drawing ---------------------------------------------------------------------------------------------------

void CRadioOb::Draw(CDC* dc)
{
    if (!dc)
        return;
    CFormSite* site = GetSite();
    const BOOL design = !site || site->Is(CFormSite::kDesigning);
    if (!design && !dc->IsPrinting() && m_nOwnerDrawn != kOwnerDrawnStyle)
        return;
    LoadBitmaps();
    CFont font;
    CFont* oldFont = SelectButtonFont(dc, &font);
    const COLORREF oldColour = dc->SetTextColor(GetTextColourFor(m_nDrawingItemState));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int busy = site ? site->Running().SetBusy(TRUE) : 0;
    const BOOL request = m_nDrawingCtrlId > 0;
    if (design || dc->IsPrinting() || !request) {
        // No row has the focus outside a window's own paint.
        const UINT state = m_nDrawingItemState;
        m_nDrawingItemState &= ~static_cast<UINT>(ODS_FOCUS);
        const std::vector<CRect> rows = CutRows(GetDrawRect(dc), m_choices.GetCount());
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const CRect& row = rows[static_cast<size_t>(i)];
            DrawRadio(dc, i, row.left, row.top, row.right, row.bottom);
        }
        m_nDrawingItemState = state;
    } else if (IControlPeer* first = GetWindow()) {
        const int index = m_nDrawingCtrlId - first->GetDlgCtrlID();
        if (index >= 0 && index < m_choices.GetCount() && index < static_cast<int>(m_rows.size())) {
            // The paint request puts the object's corner on the window's: this
            // row's corner goes there instead.
            const CRect& row = m_rows[static_cast<size_t>(index)];
            const CRect whole = GetDrawRect(nullptr);
            const int saved = dc->SaveDC();
            dc->OffsetWindowOrg(row.left - whole.left, row.top - whole.top);
            DrawRadio(dc, index, row.left, row.top, row.right, row.bottom);
            dc->RestoreDC(saved);
        }
    }
    if (site)
        site->Running().SetBusy(busy);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CRadioOb::DrawRadio(CDC* dc, int index, int left, int top, int right, int bottom)
{
    if (index < 0 || index >= m_choices.GetCount())
        return;
    const COLORREF back = GetDesignBackColor();
    const CChoiceRecord* choice = m_choices.GetRecord(index);
    const CRect row(left, top, right, bottom);
    CRect box;
    DrawBoxAndCaption(&box, dc, back, row, GetBoxSize(), choice->m_strText, (m_nAlignLeft & kAlignLeft) != 0,
                      m_nDrawingItemState);
    DrawBoxMark(dc, box, static_cast<DWORD>(GetCheckedIndex()) == choice->m_dwValue, DFCS_BUTTONRADIO);
}

// --- Script ---------------------------------------------------------------------------------------------------------

namespace {

using K = ScriptMemberKind;

constexpr ScriptMemberEntry kRadioObMembers[] = {
    {"Value", CRadioOb::kDispidValue, K::Property, VT_I4, {}, &ScriptMember<CRadioOb, &CRadioOb::ScriptGetValue>,
     &ScriptMember<CRadioOb, &CRadioOb::ScriptPutValue>},
    {"Index", CRadioOb::kDispidIndex, K::Property, VT_I4, {}, &ScriptMember<CRadioOb, &CRadioOb::ScriptGetIndex>,
     &ScriptMember<CRadioOb, &CRadioOb::ScriptPutIndex>},
    {"AlignTextLeft", CRadioOb::kDispidAlignTextLeft, K::Property, VT_I4, {},
     &ScriptMember<CCaptionBoxOb, &CCaptionBoxOb::ScriptGetAlignTextLeft>,
     &ScriptMember<CCaptionBoxOb, &CCaptionBoxOb::ScriptPutAlignTextLeft>},
    {"RunChange", CRadioOb::kDispidRunChange, K::Method, VT_EMPTY, {},
     &ScriptMember<CCaptionBoxOb, &CCaptionBoxOb::ScriptRunChange>, nullptr},
};

} // namespace

// The base's Bitmap and BitmapOffState are left out: their ids are Value and Index here.
const ScriptMemberTable CRadioOb::memberTable = {&CHyperCtrl::memberTable, kRadioObMembers};

HRESULT CRadioOb::ScriptGetValue(ScriptCall& call) { return call.Return(m_nValue); }

HRESULT CRadioOb::ScriptPutValue(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (SUCCEEDED(hr))
        SetValue(value);
    return hr;
}

HRESULT CRadioOb::ScriptGetIndex(ScriptCall& call) { return call.Return(static_cast<LONG>(GetSelectedIndex())); }

HRESULT CRadioOb::ScriptPutIndex(ScriptCall& call)
{
    LONG index = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &index);
    if (FAILED(hr))
        return hr;
    if (index >= 0 && index < m_choices.GetCount())
        SetValue(static_cast<LONG>(m_choices.GetRecord(static_cast<int>(index))->m_dwValue));
    return S_OK;
}

