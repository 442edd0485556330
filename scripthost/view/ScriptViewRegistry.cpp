// The script view's registry of the objects that may carry script, the base
// answers to the questions about them, and the owner-drawn object and
// procedure lists.

#include "platform/interpreter/Formater.h"
#include "platform/interpreter/HostObject.h"
#include "platform/vrdll/StringTable.h"
#include "scripthost/view/ScriptViewBase.h"

namespace {

// The variant type of a procedure without result.
constexpr int kVoidType = 24;

bool IsViewList(UINT id)
{
    return id == kScriptViewObjectList || id == kScriptViewProcedureList;
}

} // namespace

int CHHScriptViewBase::AddListItem(CComboBox& list, const CString& text, DWORD flags)
{
    auto* item = new ListItem{text, flags};
    const int index = list.AddString(reinterpret_cast<LPCTSTR>(item));
    if (index < 0)
        delete item;
    return index;
}

CString CHHScriptViewBase::ItemText(CComboBox& list, int index)
{
    if (index < 0 || index >= list.GetCount())
        return CString();
    const auto* item = static_cast<const ListItem*>(list.GetItemDataPtr(index));
    return item ? item->text : CString();
}

BOOL CHHScriptViewBase::RegisterObject(const CHHScriptObjectEntry& entry)
{
    m_registry.SetAt(RegistryKey(entry.m_strName), entry);
    if (!m_objectList.GetSafeHwnd())
        return TRUE;
    const int item = FindObjectItem(entry.m_strName);
    const BOOL listed =
        (!(entry.m_dwFlags & kScriptEntryUnlisted) && IsObjectListed(entry)) || entry.m_bAlwaysListed;
    if (listed) {
        if (item < 0) {
            AddListItem(m_objectList, entry.m_strName, entry.m_dwFlags);
        } else if (auto* held = static_cast<ListItem*>(m_objectList.GetItemDataPtr(item))) {
            held->flags = entry.m_dwFlags;
            m_objectList.Invalidate();
        }
    } else if (item >= 0) {
        m_objectList.DeleteString(static_cast<UINT>(item));
    }
    return TRUE;
}

BOOL CHHScriptViewBase::AddObject(const CString& name, int kind, void* payload, DWORD value, DWORD flags)
{
    CHHScriptObjectEntry entry;
    entry.m_strName = name;
    entry.m_dwFlags = flags;
    entry.m_dwValue = value;
    entry.SetPayload(kind, payload);
    return RegisterObject(entry);
}

BOOL CHHScriptViewBase::AddWindowObject(const CString& name, CWnd* window, DWORD flags)
{
    // A window that answers for itself to scripts is registered with its
    // script object; our windows host no other kind of control.
    auto* object = dynamic_cast<IScriptObject*>(window);
    if (!object)
        return FALSE;
    return AddObject(name, kScriptEntryObjectFirst, object, 0, flags);
}

BOOL CHHScriptViewBase::AddProcedureList(LPCTSTR name, const CStringArray& names)
{
    const CString objectName = name ? CString(name) : AfxLoadString(kIdsGeneralObject);
    return AddObject(objectName, kScriptEntryProcedureList, const_cast<CStringArray*>(&names), 0, 0);
}

BOOL CHHScriptViewBase::LookupObject(const CString& name, CHHScriptObjectEntry& entry)
{
    const CHHScriptObjectEntry* held = m_registry.Lookup(RegistryKey(name));
    if (!held)
        return FALSE;
    entry = *held;
    return TRUE;
}

void CHHScriptViewBase::RemoveObject(const CString& name)
{
    m_registry.RemoveKey(RegistryKey(name));
    const int item = FindObjectItem(name);
    if (item >= 0)
        m_objectList.DeleteString(static_cast<UINT>(item));
}

void CHHScriptViewBase::ResetScript()
{
    DiscardBackup();
    CScriptViewEditCtrl* edit = GetEditControl();
    edit->SetScriptLayout(nullptr, CString(), CString(), 0);
    if (edit->GetSafeHwnd()) {
        edit->SetText("");
        edit->ResetUndo();
    }
    m_records.RemoveAll();
    m_registry.RemoveAll();
    if (m_objectList.GetSafeHwnd())
        m_objectList.ResetContent();
    if (m_procedureList.GetSafeHwnd())
        m_procedureList.ResetContent();
    m_strCurrentObject = "?";
    m_strCurrentProcedure = "?";
}

// --- Base answers ------------------------------------------------------------------

void CHHScriptViewBase::GetObjectProcedures(const CHHScriptObjectEntry& entry, CStringArray& names)
{
    if (const CStringArray* list = entry.GetProcedureList())
        names.Append(*list);
}

void CHHScriptViewBase::GetProcedureNames(const CString& objectName, CStringArray& names)
{
    CHHScriptObjectEntry entry;
    if (LookupObject(objectName, entry))
        GetObjectProcedures(entry, names);
}

CString CHHScriptViewBase::GetObjectProcedureHeader(const CHHScriptObjectEntry& entry, const CString& procName)
{
    if (entry.m_nKind != kScriptEntryProcedureList)
        return "???";
    CString header;
    header.Format(AfxLoadString(kIdsSectionHeader),
                  m_pFormatter ? static_cast<LPCTSTR>(m_pFormatter->GetLineComment()) : "",
                  static_cast<LPCTSTR>(procName));
    return header;
}

CString CHHScriptViewBase::GetProcedureHeader(const CString& objectName, const CString& procName)
{
    CHHScriptObjectEntry entry;
    return LookupObject(objectName, entry) ? GetObjectProcedureHeader(entry, procName) : CString("???");
}

CString CHHScriptViewBase::GetObjectProcedureFooter(const CHHScriptObjectEntry& entry, const CString& procName)
{
    CString footer;
    if (entry.m_nKind == kScriptEntryProcedureList) {
        footer.Format(AfxLoadString(kIdsSectionFooter),
                      m_pFormatter ? static_cast<LPCTSTR>(m_pFormatter->GetLineComment()) : "",
                      static_cast<LPCTSTR>(procName));
        return footer;
    }
    if (!m_pFormatter)
        return "???";
    m_pFormatter->FormatProcedureFooter(footer, entry.m_strName, procName, kVoidType);
    return footer;
}

CString CHHScriptViewBase::GetProcedureFooter(const CString& objectName, const CString& procName)
{
    CHHScriptObjectEntry entry;
    return LookupObject(objectName, entry) ? GetObjectProcedureFooter(entry, procName) : CString("???");
}

void CHHScriptViewBase::GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind)
{
    if (!context.qualifier.IsEmpty())
        return;
    if (kind == 0) {
        for (POSITION position = m_registry.GetStartPosition(); position;) {
            const CHHScriptObjectEntry* entry = m_registry.GetNext(position);
            if ((entry->m_dwFlags & kScriptEntryUnlisted) || entry->m_nKind == kScriptEntryNone ||
                entry->m_nKind == kScriptEntryProcedureList)
                continue;
            MemberItem item;
            item.text = entry->m_strName;
            item.flags = (entry->m_dwFlags & kScriptEntryCategory2) ? 0x4001 : 1;
            if (entry->m_dwFlags & kScriptEntryCategory4)
                item.flags |= 0x8000;
            items.Add(item);
        }
    } else if (kind == 3 && m_pFormatter) {
        CStringArray names;
        m_pFormatter->GetFunctionNames(names);
        for (int i = 0; i < names.GetSize(); ++i) {
            MemberItem item;
            item.text = names[i];
            item.flags = 3;
            items.Add(item);
        }
    }
}

// --- Owner-drawn lists -----------------------------------------------------------------

LRESULT CHHScriptViewBase::OnCompareItemMessage(WPARAM wParam, LPARAM lParam)
{
    const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
    if (!compare || !IsViewList(compare->CtlID))
        return Default();
    (void)wParam;
    const auto* a = reinterpret_cast<const ListItem*>(compare->itemData1);
    const auto* b = reinterpret_cast<const ListItem*>(compare->itemData2);
    if (!a || !b)
        return 0;
    if (IsSortedByKind()) {
        const DWORD ka = a->flags & 6;
        const DWORD kb = b->flags & 6;
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    const int order = a->text.CompareNoCase(b->text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

LRESULT CHHScriptViewBase::OnDeleteItemMessage(WPARAM wParam, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
    if (!item || !IsViewList(item->CtlID))
        return Default();
    (void)wParam;
    delete reinterpret_cast<ListItem*>(item->itemData);
    return TRUE;
}

LRESULT CHHScriptViewBase::OnDrawItemMessage(WPARAM wParam, LPARAM lParam)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (!draw || !IsViewList(draw->CtlID))
        return Default();
    (void)wParam;
    const bool objectList = draw->CtlID == kScriptViewObjectList;
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (!dc)
        return TRUE;
    const auto* item = draw->itemID == static_cast<UINT>(-1) ? nullptr : reinterpret_cast<const ListItem*>(draw->itemData);
    BOOL hasKindColor = FALSE;
    COLORREF kindColor = 0;
    CFont italic;
    CFont* font = &m_normalFont;
    if (item) {
        if (item->flags & kScriptEntryCategory2) {
            hasKindColor = TRUE;
            kindColor = GetKindColor(0);
        } else if (item->flags & kScriptEntryCategory4) {
            hasKindColor = TRUE;
            kindColor = GetKindColor(1);
        }
        const CString objectName = objectList ? item->text : GetSelectedObject();
        const CHHScriptObjectRec* rec = FindObjectRecord(objectName);
        BOOL hasScript = rec != nullptr;
        if (rec && !objectList) {
            hasScript = FALSE;
            for (int p = 0; p < rec->m_procs.GetSize() && !hasScript; ++p)
                hasScript = CompareNames(rec->m_procs[p].m_strName, item->text) == 0;
        }
        if (rec && rec->m_bOrphan) {
            LOGFONT log = m_normalFont.LogFont();
            log.lfItalic = 1;
            italic.CreateFontIndirect(&log);
            font = &italic;
        } else if (hasScript) {
            font = &m_boldFont;
        }
    }
    CFont* oldFont = dc->SelectObject(font);
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    const COLORREF oldText =
        dc->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : hasKindColor ? kindColor : GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF oldBack = dc->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const CRect rect(draw->rcItem);
    dc->ExtTextOut(rect.left + 1, rect.top + 1, ETO_OPAQUE, &rect, item ? item->text : CString());
    if (draw->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&rect);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SelectObject(oldFont);
    return TRUE;
}
