/*
 * Holds a form's objects in one ordered list, with the form object and the frame object beside it,
 * and answers searches over them by code, connector role and tab control. The content owns the
 * list's objects and the form object, which DeleteAll and the destructor delete. The tab searches
 * rest on the list's order: they read tab controls from its end and stop at the first other entry.
 * Tab membership is kept in the objects themselves, as a control id and a page, written by
 * AssignObjectToTab.
 */
#include "forms/kit/FormContent.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/FormSite.h"

#include "platform/core/String.h"

namespace {

CHyperBaseOb* AsBaseOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperBaseOb)) ? static_cast<CHyperBaseOb*>(object) : nullptr;
}

// Codes come as Windows-1252 bytes.
CString CodeText(const char* code) { return code ? CString::FromAnsi(code) : CString(); }

} // namespace

CFormContent::~CFormContent() { DeleteAll(); }

// Answers null for an index out of range and for an entry that is no CHyperOb, so callers can loop
// over the whole list and test the result.
CHyperOb* CFormContent::GetObjectAt(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    CObject* object = m_objects.GetAt(index);
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

void CFormContent::DeleteAll()
{
    m_objects.DeleteAll();
    SetFormOb(nullptr);
}

// --- the form and frame objects ---

void CFormContent::SetFormOb(CHyperViewOb* form)
{
    // Setting the form object already held must not delete it; the test comes before the delete
    // for that reason.
    if (form == m_pFormOb)
        return;
    delete m_pFormOb;
    m_pFormOb = form;
}

// Ownership passes to the caller: the pointer is cleared, so neither DeleteAll nor the next
// SetFormOb deletes this object.
CHyperViewOb* CFormContent::ReleaseFormOb()
{
    CHyperViewOb* form = m_pFormOb;
    m_pFormOb = nullptr;
    return form;
}

void CFormContent::CreateFormOb()
{
    auto* form = new CHyperViewOb;
    SetFormOb(form);
    form->SetSite(m_pSite);
}

CHyperBaseOb* CFormContent::GetFormBase() const { return m_pFormOb; }

CHyperBaseOb* CFormContent::GetFrameBase() const { return m_pFrameOb; }

// --- names ---

void CFormContent::RegisterObjectName(const char* code, CHyperBaseOb* object)
{
    const CString key = CodeText(code);
    if (key.IsEmpty())
        return;
    m_nameMap.SetAt(key, object);
}

CHyperBaseOb* CFormContent::FindObjectByCode(const char* code, const CRuntimeClass* cls) const
{
    const CString key = CodeText(code);
    // The names of a run answer only while the form runs: a designer sees
    // the objects as they are.
    if (m_pSite && !m_pSite->Is(CFormSite::kDesigning) && !key.IsEmpty()) {
        CObject* mapped = nullptr;
        // A mapped object of the wrong class does not end the search; the list is then searched by
        // code.
        if (m_nameMap.Lookup(key, mapped) && mapped && (!cls || mapped->IsKindOf(cls)))
            return AsBaseOb(mapped);
    }
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperBaseOb* object = AsBaseOb(m_objects.GetAt(i));
        if (object && HyperCompareNoCase(object->GetObjectCode(), key) == 0 && (!cls || object->IsKindOf(cls)))
            return object;
    }
    // `cls` filters the map and the list, but not these two: the form and then the frame answer by
    // code alone, so a caller must not cast the result on the strength of `cls`.
    if (CHyperBaseOb* form = GetFormBase(); form && HyperCompareNoCase(form->GetObjectCode(), key) == 0)
        return form;
    if (CHyperBaseOb* frame = GetFrameBase(); frame && HyperCompareNoCase(frame->GetObjectCode(), key) == 0)
        return frame;
    return nullptr;
}

// --- connectors ---

int CFormContent::CollectConnectableObjects(CObArray* out) const
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i); object && object->GetAnchorHolder(0))
            out->Add(object);
    // Objects are appended and the array's whole size is returned, which includes what `out` held
    // before the call. CollectConnectors does the same.
    return static_cast<int>(out->GetSize());
}

int CFormContent::CollectConnectors(CObArray* out, BOOL attachedOnly) const
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        CConnectLink* link = object ? object->GetEndMarks() : nullptr;
        if (link && (!attachedOnly || link->IsSecondEndAttached() || link->IsFirstEndAttached()))
            out->Add(object);
    }
    return static_cast<int>(out->GetSize());
}

// --- tab controls ---

int CFormContent::CollectTabControls(CObList* out, BOOL atHead) const
{
    int count = 0;
    // The scan runs backwards, so AddHead restores the list's order. For objects A, T1, T2 with
    // two tab controls, `atHead` gives T1, T2, otherwise T2, T1; the count is 2 both ways.
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsTabContainer())
            break;
        if (atHead)
            out->AddHead(object);
        else
            out->AddTail(object);
        ++count;
    }
    return count;
}

CHyperOb* CFormContent::FindTabControl(UINT id) const
{
    // Id 0 stands for "on no tab control", the value AssignObjectToTab writes when an object
    // leaves its page.
    if (id == 0)
        return nullptr;
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->IsTabContainer())
            break;
        if (object->GetTabControlId() == id)
            return object;
    }
    return nullptr;
}

BOOL CFormContent::IsTabPageShown(UINT id, int pageId) const
{
    // Tab controls nest on each other's pages; a damaged file may put them
    // in a ring (one on its own page): deeper than any form nests them, the
    // page is not shown.
    constexpr int kDeepestNesting = 32;
    static int nesting = 0;
    if (nesting >= kDeepestNesting)
        return FALSE;
    CHyperOb* tab = FindTabControl(id);
    // The count covers just the IsShown call, which can lead back here for a tab control on
    // another's page. A return added between the two steps would leave it raised and in time hide
    // all pages.
    ++nesting;
    const BOOL shown = tab && tab->IsShown();
    --nesting;
    // Pages are compared as 16 bits because AssignObjectToTab stores them as short: page 40000 is
    // kept as -25536, and both are 40000 as WORD.
    return shown && static_cast<WORD>(tab->GetCurrentPage()) == static_cast<WORD>(pageId);
}

BOOL CFormContent::AssignObjectToTab(CHyperOb* object) const
{
    const BOOL pasting = m_pSite && m_pSite->Is(CFormSite::kPasting);
    if (!object || (!pasting && !object->IsShown()))
        return FALSE;
    const CRect rect = object->GetDrawRect();
    CObList tabs;
    CollectTabControls(&tabs, TRUE);
    // The first shown tab control, in list order, whose page holds the rectangle takes the object.
    // With the object on tab 5 and its rectangle now in tab 7, a pass over 5 then 7 clears the old
    // membership and sets the new one.
    for (POSITION pos = tabs.GetHeadPosition(); pos;) {
        CHyperOb* tab = static_cast<CHyperOb*>(tabs.GetNext(pos));
        if (!tab->IsShown())
            continue;
        const UINT id = tab->GetTabControlId();
        if (tab->IsRectInPage(rect)) {
            const int page = tab->GetCurrentPage();
            if (!(static_cast<UINT>(object->m_nTabCtrlId) == id && object->m_nTabPage == static_cast<short>(page))) {
                object->m_nTabCtrlId = static_cast<int>(id);
                object->m_nTabPage = static_cast<short>(page);
            }
            return TRUE;
        }
        // Just the object's own tab control may release it, so membership of a hidden one, skipped
        // above, survives.
        if (id != 0 && static_cast<UINT>(object->m_nTabCtrlId) == id) {
            object->m_nTabCtrlId = 0;
            object->m_nTabPage = 0;
        }
    }
    return FALSE;
}
