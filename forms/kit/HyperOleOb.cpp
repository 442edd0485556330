#include "forms/kit/HyperOleOb.h"

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

#include <utility>

IMPLEMENT_DYNCREATE(CHyperOleItem, CObject)
IMPLEMENT_SERIAL(CHyperOleOb, CHyperOb, 0)
IMPLEMENT_DYNAMIC(CPropOle, CPropOb)

namespace {

// How far the bounding rectangle reaches past the object.
constexpr int kBoundingMargin = 10;

} // namespace

// --- The client item ---------------------------------------------------------------------------

void CHyperOleItem::CopyFrom(const CHyperOleItem* other)
{
    if (!other || other == this)
        return;
    m_bytes = other->m_bytes;
    m_cx = other->m_cx;
    m_cy = other->m_cy;
}

void CHyperOleItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_bytes.size());
        if (!m_bytes.empty())
            ar.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
        return;
    }
    DWORD length = 0;
    ar >> length;
    ar.CheckCount(length, 1);
    m_bytes.assign(length, 0);
    if (length)
        ar.ReadExact(m_bytes.data(), length);
}

// --- The OLE object ----------------------------------------------------------------------------

CHyperOleOb::CHyperOleOb() : m_anchors(this) {}

CHyperOleOb::~CHyperOleOb() { delete m_pClientItem; }

void CHyperOleOb::SetClientItem(CHyperOleItem* item)
{
    if (item == m_pClientItem)
        return;
    delete m_pClientItem;
    m_pClientItem = item;
    if (item)
        item->SetOwner(this);
}

void CHyperOleOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        if (m_pClientItem)
            m_pClientItem->Serialize(ar);
        else
            ar << static_cast<DWORD>(0);
        ar << static_cast<LONG>(m_nDoVerbs) << static_cast<DWORD>(m_crBack);
        ar << m_strTypeName << m_strSecondName;
        return;
    }
    // An older part holds the item in the layout of an OLE framework: it
    // cannot be read, nor skipped, so the view part ends here.
    if (!tag.Read() || tag.GetVersion() < kArchiveVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    auto item = std::make_unique<CHyperOleItem>(ar.m_pDocument, this);
    item->Serialize(ar);
    LONG doVerbs = 0;
    DWORD back = 0;
    ar >> doVerbs >> back;
    CString typeName, secondName;
    ar >> typeName >> secondName;
    SetClientItem(item->GetBytes().empty() ? nullptr : item.release());
    m_nDoVerbs = doVerbs;
    m_crBack = back;
    m_strTypeName = typeName;
    m_strSecondName = secondName;
}

CPropOb* CHyperOleOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    if (propertyId != kIdsPropDoVerbs)
        return nullptr;
    auto* combo = new CPropCombo(m_nDoVerbs, propertyId);
    if (context) {
        combo->AddChoiceId(kIdsChoiceNo, 0);
        combo->AddChoiceId(kIdsChoiceYes, 1);
    }
    return combo;
}

void CHyperOleOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kSelecting))
        list.Add(new CPropOle(&m_pClientItem, kIdsPropOleProperties));
    if (CPropOb* made = CreateProperty(kIdsPropDoVerbs, context))
        list.Add(made);
}

void CHyperOleOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CHyperOleOb, source);
    if (!other || other == this)
        return;
    CHyperOleItem* item = nullptr;
    if (CHyperOleItem* from = other->GetClientItem()) {
        CFormSite* site = GetSite() ? GetSite() : other->GetSite();
        item = new CHyperOleItem(site ? site->GetFormDocument() : nullptr, this);
        ++from->m_nUpdateLock;
        item->CopyFrom(from);
        --from->m_nUpdateLock;
    }
    SetClientItem(item);
    m_nDoVerbs = other->m_nDoVerbs;
    m_strTypeName = other->m_strTypeName;
    m_strSecondName = other->m_strSecondName;
    CRect place = other->GetDrawRect();
    SetPosition(&place);
}

BOOL CHyperOleOb::CompareRunData(CHyperBaseOb* other)
{
    auto* peer = DYNAMIC_DOWNCAST(CHyperOleOb, other);
    if (!peer || peer == this)
        return TRUE;
    CRect mine = GetDrawRect(), theirs = peer->GetDrawRect();
    SetPosition(&theirs);
    peer->SetPosition(&mine);
    std::swap(m_pClientItem, peer->m_pClientItem);
    if (m_pClientItem)
        m_pClientItem->SetOwner(this);
    if (peer->m_pClientItem)
        peer->m_pClientItem->SetOwner(peer);
    return TRUE;
}

void CHyperOleOb::GetTypeName(CString& out) const
{
    if (!m_strTypeName.IsEmpty())
        out = m_strTypeName;
    else
        LoadTypeName(out, kIdsOleTypeName);
}

void CHyperOleOb::InitNew()
{
    const CRect place(10, 10, 30, 60);
    SetPosition(&place);
    CHyperOb::InitNew();
}

void CHyperOleOb::BuildHotSpots()
{
    if (m_pHotSpots)
        m_pHotSpots->RemoveAll();
    if (m_nDoVerbs) {
        if (!m_pHotSpots)
            m_pHotSpots = new CHotSpotList;
        m_pHotSpots->Add(new CHotSpotOb(WM_RBUTTONDOWN, this));
    }
    CHyperOb::BuildHotSpots();
}

int CHyperOleOb::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)id, (void)hotSpot;
    if (message != WM_RBUTTONDOWN)
        return FALSE;
    if (CFormSite* site = GetSite()) {
        CPoint at(x, y);
        site->DocToClient(&at);
        site->Window().ShowContextMenu(this, at, kOleVerbMenu, TRUE);
    }
    return TRUE;
}

CRect CHyperOleOb::RecalcRect()
{
    CRect place = GetDrawRect();
    SetPosition(&place);
    return CHyperOb::RecalcRect();
}

void CHyperOleOb::GetBoundingRect(RECT* out, CDC* dc)
{
    CHyperOb::GetBoundingRect(out, dc);
    if (out) {
        CRect grown(*out);
        grown.InflateRect(kBoundingMargin, kBoundingMargin);
        *out = grown;
    }
}

void CHyperOleOb::Select(BOOL primary)
{
    CFormSite* site = GetSite();
    if (site && !site->Is(CFormSite::kDesigning))
        InvalidateSelection();
    CHyperOb::Select(primary);
}

CAnchorHolder* CHyperOleOb::GetAnchorHolder(int which) { return GetGroupAnchorHolder(which, &m_anchors); }

BOOL CHyperOleOb::GetLogFont(LOGFONT* out, BOOL resolved)
{
    (void)out, (void)resolved;
    return FALSE;
}

BOOL CHyperOleOb::GetForeColor(COLORREF* out)
{
    (void)out;
    return FALSE;
}

void CHyperOleOb::Draw(CDC* dc)
{
    if (!dc)
        return;
    CRect r = GetDrawRect(dc);
    if (!IsTransparent())
        dc->FillSolidRect(&r, m_crBack);
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kDesigning) && !dc->IsPrinting()) {
        // Nothing can show the embedded object: a frame and its type name, in
        // the kit's object font, stand for it.
        CBrush frame(GetSysColor(COLOR_BTNTEXT));
        dc->FrameRect(&r, &frame);
        CHyperLogFont placeholder;
        CFont font;
        CFont* oldFont = nullptr;
        if (placeholder.SetFromStringId(kIdsDefaultObjectFont) && font.CreateFontIndirect(placeholder.GetLogFont()))
            oldFont = dc->SelectObject(&font);
        const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        CString type;
        GetTypeName(type);
        CRect text = r;
        text.DeflateRect(2, 2);
        dc->DrawText(type, &text, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldText);
        if (oldFont)
            dc->SelectObject(oldFont);
    }
    DrawOleObject(dc, r.left, r.top, r.right, r.bottom);
}

void CHyperOleOb::DrawOleObject(CDC* dc, int l, int t, int r, int b)
{
    CFormSite* site = GetSite();
    if (!dc || !site || site->Is(CFormSite::kDesigning) || !site->Is(CFormSite::kActive) || dc->IsPrinting() ||
        !site->IsActiveInPlace(this))
        return;
    const int width = r - l, height = b - t;
    if (width <= 0 || height <= 0)
        return;
    dc->PatBlt(l, t, width, 1, DSTINVERT);
    if (height > 2) {
        dc->PatBlt(l, t + 1, 1, height - 2, DSTINVERT);
        if (width > 1)
            dc->PatBlt(r - 1, t + 1, 1, height - 2, DSTINVERT);
    }
    if (height > 1)
        dc->PatBlt(l, b - 1, width, 1, DSTINVERT);
}

// --- Script members ---

namespace {

constexpr ScriptMemberEntry kHyperOleObMembers[] = {
    {"X", CHyperOleOb::kDispidX, ScriptMemberKind::Property, VT_DISPATCH, {},
     &ScriptMember<CHyperOleOb, &CHyperOleOb::ScriptGetX>, nullptr},
    {"DoVerbs", CHyperOleOb::kDispidDoVerbs, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperOleOb, &CHyperOleOb::ScriptGetDoVerbs>,
     &ScriptMember<CHyperOleOb, &CHyperOleOb::ScriptPutDoVerbs>},
};

} // namespace

const ScriptMemberTable CHyperOleOb::memberTable = {&CHyperOb::memberTable, kHyperOleObMembers};

HRESULT CHyperOleOb::ScriptGetX(ScriptCall& call)
{
    // No embedded object can be run here: the script sees Nothing.
    ScriptValue nothing;
    nothing.vt = VT_DISPATCH;
    nothing.pdispVal = nullptr;
    return call.Return(nothing);
}

HRESULT CHyperOleOb::ScriptGetDoVerbs(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nDoVerbs)); }

HRESULT CHyperOleOb::ScriptPutDoVerbs(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nDoVerbs = value;
    BuildHotSpots();
    return S_OK;
}

// --- The properties box's entry ---------------------------------------------------------------

CPropOle::CPropOle(CHyperOleItem** item, UINT propertyId) : CPropOb(FALSE), m_ppItem(item)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindOle;
    m_nButtonCaption = kIdsOleButton;
    m_nPropId = propertyId;
}

BOOL CPropOle::GetValueText(CString& out) const
{
    out = AfxLoadString(kIdsOleNoCancel);
    return TRUE;
}
