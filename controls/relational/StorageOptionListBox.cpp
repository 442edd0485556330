/*
 * Edits the values of a storage option through its definition text and lists the options.
 * ParseValues loads the text into m_values, the editing methods change that list, and Encode
 * writes it back, with the head of the list standing for the default. ParseValues must run before
 * any edit, because Encode replaces the whole definition with whatever the list holds.
 */
#include "controls/relational/StorageOptionListBox.h"

#include "records/OptionsBase.h"

namespace {
const char* const kSeparator = "///";
}

CStringList& CStorageOptionEntry::ParseValues()
{
    m_values.RemoveAll();
    if (!m_pOption)
        return m_values;
    // Each turn reads the marker after a three-character separator, then the value up to the next
    // separator. "///.A///:B" gives A with '.', leaves "///:B", then gives B with ':'. The text
    // must start with a separator, as its first three characters are skipped unread.
    CString rest = m_pOption->GetDefinition();
    while (!rest.IsEmpty()) {
        const char marker = rest.GetLength() > 3 ? rest[3] : '\0';
        rest = rest.GetLength() > 4 ? rest.Mid(4) : CString();
        const int end = rest.Find(kSeparator);
        const CString value = end < 0 ? rest : rest.Left(end);
        // The separator stays at the front of the rest so that the next turn finds its marker at
        // index 3 again.
        rest = end < 0 ? CString() : rest.Mid(end);
        if (value.IsEmpty())
            continue;
        // The default goes to the head wherever it stands in the text: "///:B///.A" also gives A,
        // B.
        if (marker == '.')
            m_values.AddHead(value);
        else
            m_values.AddTail(value);
    }
    return m_values;
}

// The list A, B becomes "///.A///:B": position alone decides the default. A value must not contain
// "///", or the next parse would split it.
void CStorageOptionEntry::Encode()
{
    CString text;
    bool first = true;
    for (POSITION position = m_values.GetHeadPosition(); position;) {
        text += first ? "///." : "///:";
        text += m_values.GetNext(position);
        first = false;
    }
    // An empty list is written as a lone default marker, which ParseValues reads back as no
    // values.
    if (text.IsEmpty())
        text = "///.";
    if (m_pOption)
        m_pOption->SetDefinition(text);
}

CString CStorageOptionEntry::GetDefaultValue() const
{
    return m_values.IsEmpty() ? CString() : m_values.GetHead();
}

void CStorageOptionEntry::ReplaceValue(const CString& oldValue, const CString& newValue)
{
    if (m_values.IsEmpty()) {
        m_values.AddTail(newValue);
    } else {
        const POSITION found = m_values.Find(oldValue);
        if (!found)
            return;
        m_values.SetAt(found, newValue);
    }
    Encode();
}

// Removing the head makes the next value the default: A, B without A is written as "///.B". A
// missing value changes nothing in the list, yet the definition is still rewritten.
int CStorageOptionEntry::RemoveValue(const CString& value)
{
    if (const POSITION found = m_values.Find(value))
        m_values.RemoveAt(found);
    Encode();
    return m_values.GetCount();
}

void CStorageOptionEntry::MakeDefault(const CString& value)
{
    const POSITION found = m_values.Find(value);
    if (!found)
        return;
    m_values.RemoveAt(found);
    m_values.AddHead(value);
    Encode();
}

int CStorageOptionListBox::FindLineByName(const CString& name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const auto* entry = static_cast<const CStorageOptionEntry*>(GetItemDataPtr(i));
        if (entry && entry->m_pOption && entry->m_pOption->GetName().CompareNoCase(name) == 0)
            return i;
    }
    return -1;
}

// The index must be that of an existing line: for any other, the box returns LB_ERR rather than
// null, and that would be deleted.
void CStorageOptionListBox::DeleteLine(int index)
{
    delete static_cast<CStorageOptionEntry*>(GetItemDataPtr(index));
    DeleteString(index);
}

void CStorageOptionListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* entry = reinterpret_cast<const CStorageOptionEntry*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, m_nNameX, m_nDefaultX - 5, entry->m_pOption ? entry->m_pOption->GetName() : CString());
        if (m_bDefinitionMode) {
            DrawColumnText(dc, rect, m_nDefaultX, rect.right, entry->GetDefaultValue());
            return;
        }
        DrawColumnText(dc, rect, m_nDefaultX, m_nValueX - 5, entry->GetDefaultValue());
        DrawColumnText(dc, rect, m_nValueX, m_nUsedX - 5, entry->m_strValue);
        if (entry->m_bUsed)
            DrawListMark(dc, rect, m_nUsedX);
    });
}

int CStorageOptionListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CStorageOptionEntry*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CStorageOptionEntry*>(compareItem->itemData2);
    if (!a || !b || !a->m_pOption || !b->m_pOption)
        return 0;
    // This comparison is case-sensitive, unlike FindLineByName, so "Zone" sorts before "alpha".
    // Entries without an option count as equal to any other.
    const int order = a->m_pOption->GetName().Compare(b->m_pOption->GetName());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
