/*
 * Implements loading, saving and list handling for state types, coded values and extended
 * attribute values. A CTypeEtat keeps raw pointers to the states it owns, so a state is listed at
 * most once through AddState, and leaves either by RemoveState, which hands it back, or by
 * DeleteStates. Its states can be turned into the coded values of a data item. A rename is pushed
 * to the state objects of the open models by matching the current name, so RenameInStateObjects
 * has to run before SetName.
 */
#include "objects/conceptual/StateTypes.h"

#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/DataObject.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Message.h"

#include <vector>

IMPLEMENT_SERIAL(CEtatItem, CObject, 0)
IMPLEMENT_SERIAL(CTypeEtat, CObject, 0)
IMPLEMENT_SERIAL(CValeurCodee, CObject, 0)
IMPLEMENT_SERIAL(CExtendedAttributeItem, CObject, 0)

namespace {

// Writing and reading share one function so that the order of the two texts stays the same in both
// directions; swapping them would break existing files.
void SerializeTexts(CArchive& ar, CString& first, CString& second)
{
    if (ar.IsStoring())
        ar << first << second;
    else
        ar >> first >> second;
}

// An object reference takes at least a 16-bit tag.
constexpr UINT kMinObjectBytes = 2;

} // namespace

// --- States ------------------------------------------------------------------------------

void CEtatItem::Serialize(CArchive& ar) { SerializeTexts(ar, m_strName, m_strDescription); }

// Copies the pointers without looking for nulls or repeats, so the list must hold distinct states
// that the caller no longer deletes.
CTypeEtat::CTypeEtat(const CString& name, const CString& description, const CObList& states)
    : m_strName(name), m_strDescription(description)
{
    for (POSITION pos = states.GetHeadPosition(); pos;)
        m_states.AddTail(states.GetNext(pos));
}

CTypeEtat::~CTypeEtat() { DeleteStates(); }

// GetNext moves on before the state is deleted, and RemoveAll then drops the dangling pointers so
// the list can be filled again.
void CTypeEtat::DeleteStates()
{
    for (POSITION pos = m_states.GetHeadPosition(); pos;)
        delete m_states.GetNext(pos);
    m_states.RemoveAll();
}

BOOL CTypeEtat::AddState(CEtatItem* state, int position)
{
    // A pointer listed twice would be deleted twice by DeleteStates.
    if (!state || m_states.Find(state))
        return FALSE;
    // With three states, position 1 inserts before the second one, while -1, 3 or 7 leave no
    // insertion point and append.
    POSITION before = (position < 0 || position >= m_states.GetCount()) ? nullptr : m_states.FindIndex(position);
    if (before)
        m_states.InsertBefore(before, state);
    else
        m_states.AddTail(state);
    return TRUE;
}

BOOL CTypeEtat::RemoveState(CEtatItem* state)
{
    POSITION pos = m_states.Find(state);
    if (!pos)
        return FALSE;
    // From here the caller owns the state.
    m_states.RemoveAt(pos);
    return TRUE;
}

BOOL CTypeEtat::HasOtherStateNamed(const CEtatItem* state, const CString& name) const
{
    for (POSITION pos = m_states.GetHeadPosition(); pos;) {
        const auto* other = static_cast<const CEtatItem*>(m_states.GetNext(pos));
        // The state is skipped by address, so it may keep its own name or change only its case; a
        // null state compares against the whole list.
        if (other != state && CompareTextNoCase(other->GetName(), name) == 0)
            return TRUE;
    }
    return FALSE;
}

void CTypeEtat::CreateItemWithStates(CDataObject* owner) const
{
    // A property of an entity or relationship, an attribute of a table.
    auto* item = owner ? DYNAMIC_DOWNCAST(CDataItem, owner->AddNewItem(m_strName, CString())) : nullptr;
    if (!item)
        return;
    for (POSITION pos = m_states.GetHeadPosition(); pos;) {
        const auto* state = static_cast<const CEtatItem*>(m_states.GetNext(pos));
        // The texts are copied into a new record, so the states stay with this state type.
        item->AddCodedValue(new CValeurCodee(state->GetName(), state->GetDescription()));
    }
}

void CTypeEtat::RenameInStateObjects(CDataObject* owner, const CString& newName) const
{
    if (!owner)
        return;
    // Exact comparisons; a state object whose new name is taken keeps its own.
    const CString objectName = owner->GetName();
    for (CMessageDoc* model : CMessageDoc::GetOpenModels()) {
        // The matches are gathered first and renamed afterwards, so no name changes while the
        // model's object list is being walked.
        std::vector<CEtatObject*> states;
        for (CVRObject* object : model->GetObjects())
            if (auto* state = DYNAMIC_DOWNCAST(CEtatObject, object);
                state && state->GetObjectType() == static_cast<short>(owner->GetTypeCode()) &&
                state->GetObjectName() == objectName && state->GetStateTypeName() == m_strName)
                states.push_back(state);
        for (CEtatObject* state : states)
            state->SetStateTypeName(newName);
    }
}

void CTypeEtat::Serialize(CArchive& ar)
{
    SerializeTexts(ar, m_strName, m_strDescription);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_states.GetCount()));
        for (POSITION pos = m_states.GetHeadPosition(); pos;)
            ar.WriteObject(m_states.GetNext(pos));
        return;
    }
    const DWORD count = ar.ReadCount();
    // The count comes from the file, so it is tested against the smallest possible size before the
    // loop: 10 states need at least 20 bytes.
    ar.CheckCount(count, kMinObjectBytes);
    // Each state is owned from here on, even when a later one fails to load;
    // a null reference adds nothing.
    for (DWORD i = 0; i < count; ++i)
        if (CEtatItem* state = ar.ReadObjectOf<CEtatItem>())
            m_states.AddTail(state);
}

// --- Coded values and extended attributes ----------------------------------------------

void CValeurCodee::Serialize(CArchive& ar) { SerializeTexts(ar, m_strValue, m_strMeaning); }

void CExtendedAttributeItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the low 16 bits of each code are kept: 0x12345 is written as 0x2345.
        ar << m_strValue << static_cast<WORD>(m_dwFirstCode & 0xFFFF) << static_cast<WORD>(m_dwSecondCode & 0xFFFF);
        return;
    }
    WORD first = 0, second = 0;
    ar >> m_strValue >> first >> second;
    m_dwFirstCode = first;
    m_dwSecondCode = second;
}
