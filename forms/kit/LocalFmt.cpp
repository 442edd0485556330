/*
 * Archives a list of typed local variables and turns its records into live variables on a server.
 * DeclareVariables reserves a block of ids and registers a variable for each usable record,
 * SaveValues writes persistent values back into the records as text, and RemoveVariables takes the
 * variables off again. The three share the site, the server and the block's first id, so
 * SaveValues has to run before RemoveVariables clears them. A variable's id is the first id plus
 * the record's index, not its position in the list.
 */
#include "forms/kit/LocalFmt.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/HyperFrameOb.h"

#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

#include <bit>

// --- CLocalVarRecord ---------------------------------------------------------------------------

void CLocalVarRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nIndex) << static_cast<LONG>(m_nType) << m_strName << m_strValue
           << static_cast<BYTE>(m_bPersistent ? 1 : 0);
    } else {
        LONG index = 0;
        LONG type = 0;
        BYTE persistent = 0;
        ar >> index >> type >> m_strName >> m_strValue >> persistent;
        m_nIndex = index;
        m_nType = type;
        m_bPersistent = persistent != 0;
    }
}

void CLocalVarRecord::CopyFrom(const CLocalVarRecord& other)
{
    m_nIndex = other.m_nIndex;
    m_nType = other.m_nType;
    m_strName = other.m_strName;
    m_strValue = other.m_strValue;
    m_bPersistent = other.m_bPersistent;
}

BOOL CLocalVarRecord::IsEqual(const CLocalVarRecord& other) const
{
    // The persistent flags are compared as truth values, so 1 and 2 count as equal.
    return m_nIndex == other.m_nIndex && m_nType == other.m_nType && m_strName == other.m_strName &&
           m_strValue == other.m_strValue && (m_bPersistent != 0) == (other.m_bPersistent != 0);
}

// --- CLocalFmt ---------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CLocalFmt, CHyperListFmt, 0)

CLocalFmt::~CLocalFmt() = default;

CObject* CLocalFmt::NewItem() const { return new CLocalVarRecord; }

void CLocalFmt::CopyItem(CObject* destination, const CObject* source) const
{
    static_cast<CLocalVarRecord*>(destination)->CopyFrom(*static_cast<const CLocalVarRecord*>(source));
}

BOOL CLocalFmt::ItemEquals(const CObject* item, const CObject* other) const
{
    if (!item || !other)
        return item == other;
    return static_cast<const CLocalVarRecord*>(item)->IsEqual(*static_cast<const CLocalVarRecord*>(other));
}

CString CLocalFmt::TypeName(int type)
{
    // A type is a single bit, and its bit number selects the name: type 4 has two trailing zeros
    // and gives the string at kFirstTypeName + 2. Type 0 counts 32 zeros, which the remainder
    // turns into 0, so the offset stays within 0 to 31.
    const int bit = std::countr_zero(static_cast<unsigned>(type)) % 32;
    return AfxLoadString(kFirstTypeName + static_cast<UINT>(bit));
}

void CLocalFmt::ClearBindings()
{
    m_pSite = nullptr;
    m_pServer = nullptr;
    m_wFirstId = 0;
}

void CLocalFmt::CopyBindings(const CLocalFmt& other)
{
    m_pSite = other.m_pSite;
    m_pServer = other.m_pServer;
    m_wFirstId = other.m_wFirstId;
}

namespace {

// Null for a type not listed; the caller then skips the record and its id in the block stays
// without a variable.
CVarSet* NewVariable(int type)
{
    switch (type) {
    case kVarTypeBool: return new CVarBool;
    case kVarTypeDouble: return new CVarDouble;
    case kVarTypeDword: return new CVarDword;
    case kVarTypeLong: return new CVarLong;
    case kVarTypeString: return new CVarString;
    default: return nullptr;
    }
}

} // namespace

// With three records and a first id of 500 the block is 500 to 502, so an index of 3 is refused.
// Declaring, saving and removing all use this test and so pass over the same records.
BOOL CLocalFmt::OwnsIndex(const CLocalVarRecord* record) const
{
    // An index read from a damaged file could name an id outside the block,
    // another owner's variable.
    return record && record->m_nIndex >= 0 && record->m_nIndex < GetCount();
}

BOOL CLocalFmt::DeclareVariables(CFormSite* site, BOOL reset)
{
    // Only forgets the bindings, without a call to the server; variables this list has registered
    // must be taken off with RemoveVariables beforehand.
    if (reset)
        ClearBindings();
    // Nothing to declare counts as success, and a list already bound is not registered a second
    // time.
    if (GetCount() == 0 || !site || IsBound())
        return TRUE;
    CHyperServer* server = site->GetServer();
    if (!server)
        return TRUE;
    // The block must fit below the 16-bit ids the server hands out.
    if (GetCount() > 0xFFFF)
        return FALSE;
    const WORD first = server->AllocateIdBlock(this, static_cast<WORD>(GetCount()));
    // The server's first fixed range starts above 0: 0 is never a block, it
    // says none was free, and nothing is registered then.
    if (first == 0)
        return FALSE;
    m_pSite = site;
    m_pServer = server;
    m_wFirstId = first;
    if (CHyperFrameOb* frame = site->GetContent()->GetFrameOb())
        frame->SetLocalsBase(first);
    for (int i = 0; i < GetCount(); ++i) {
        const CLocalVarRecord* record = GetRecord(i);
        if (!OwnsIndex(record))
            continue;
        CVarSet* variable = NewVariable(record->m_nType);
        if (!variable)
            continue;
        // Registered under its id first, then given its starting value from the record's text.
        server->RegisterVariable(variable, static_cast<WORD>(first + record->m_nIndex), kLocalVariableGroup, -1,
                                 &CHyperServer::AcceptAlways);
        variable->ParseValue(record->m_strValue.GetString());
    }
    return TRUE;
}

BOOL CLocalFmt::RemoveVariables()
{
    if (!IsBound())
        return TRUE;
    m_pServer->ReleaseIdBlock(this);
    // The ids are worked out again from the records, so their count and indexes must still be
    // those used when declaring.
    for (int i = 0; i < GetCount(); ++i)
        if (const CLocalVarRecord* record = GetRecord(i); OwnsIndex(record))
            m_pServer->RemoveVariable(static_cast<WORD>(m_wFirstId + record->m_nIndex));
    // Last, because the loop above still needs the server and the first id.
    ClearBindings();
    return TRUE;
}

BOOL CLocalFmt::SaveValues()
{
    if (!IsBound())
        return FALSE;
    BOOL changed = FALSE;
    for (int i = 0; i < GetCount(); ++i) {
        CLocalVarRecord* record = GetRecord(i);
        if (!OwnsIndex(record) || !record->m_bPersistent)
            continue;
        // The block's first id is the frame object's locals base.
        auto* variable = dynamic_cast<CVarSet*>(m_pServer->FindVariable(static_cast<WORD>(m_wFirstId + record->m_nIndex), 0));
        // Only a variable whose TimeSinceTouch is 0 is written back; the others leave their
        // record's text as it was.
        if (!variable || variable->TimeSinceTouch() != 0)
            continue;
        CString text;
        variable->FormatValue(&text, "");
        // This is the text DeclareVariables parses, so the saved value becomes the starting value
        // of the next declaration.
        record->m_strValue = text;
        m_pSite->OnObjectEvent(CFormSite::kModified, nullptr);
        changed = TRUE;
    }
    return changed;
}

int CLocalFmt::GetEntryType(int index) const
{
    // A position outside the list is allowed and gives -1 here, and an empty name in GetEntryName.
    const CLocalVarRecord* record = index >= 0 && index < GetCount() ? GetRecord(index) : nullptr;
    return record ? record->m_nType : -1;
}

CString CLocalFmt::GetEntryName(int index) const
{
    const CLocalVarRecord* record = index >= 0 && index < GetCount() ? GetRecord(index) : nullptr;
    return record ? record->m_strName : CString();
}
