// The processing templates of "VANDREL.MT" and of each processing model: the
// library list of WorkspaceLibrary.h (count, then objects CModeleTraitement);
// a template (encodings of platform/core/Archive.cpp):
//   WORD     record version (2)
//   CString  name, activity word; WORD level (0 conceptual, 1 organisational,
//            2 logical); CString alias
//   WORD     n, then n x WORD excluded method commands                version >= 2
#include "document/ProcessingTemplates.h"

#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CModeleTraitement, CObject, 0)
IMPLEMENT_SERIAL(CListModelesTraitement, CLibraryList, 0)

namespace {

constexpr WORD kTemplateRecordVersion = 2;

// Base-library messages of the library edit.
enum : int {
    kMsgTemplatesHeld = 38144,     // in use by another user
    kMsgTemplatesNotReserved = 38145,
};

} // namespace

// --- A template ------------------------------------------------------------------------

void CModeleTraitement::CopyTo(CModeleTraitement*& target) const
{
    if (!target)
        target = new CModeleTraitement;
    target->m_strName = m_strName;
    target->m_strActivityName = m_strActivityName;
    target->m_wLevel = m_wLevel;
    target->m_strAlias = m_strAlias;
    target->m_excludedCommands.Copy(m_excludedCommands);
}

BOOL CModeleTraitement::IsCommandExcluded(WORD command) const
{
    for (int i = 0; i < m_excludedCommands.GetSize(); ++i)
        if (m_excludedCommands[i] == command)
            return TRUE;
    return FALSE;
}

void CModeleTraitement::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kTemplateRecordVersion << m_strName << m_strActivityName << m_wLevel << m_strAlias;
        ar << static_cast<WORD>(m_excludedCommands.GetSize());
        for (int i = 0; i < m_excludedCommands.GetSize(); ++i)
            ar << m_excludedCommands[i];
        return;
    }
    m_excludedCommands.RemoveAll();
    WORD version = 0;
    ar >> version >> m_strName >> m_strActivityName >> m_wLevel >> m_strAlias;
    if (version >= 2) {
        WORD count = 0;
        ar >> count;
        ar.CheckCount(count, sizeof(WORD));
        m_excludedCommands.SetSize(count);
        for (int i = 0; i < count; ++i)
            ar >> m_excludedCommands[i];
    }
}

// --- The template list -----------------------------------------------------------------

CString CListModelesTraitement::GetLibraryPath()
{
    return ::GetLibraryPath(kDirTemplates, kFileName);
}

BOOL CListModelesTraitement::Load()
{
    // Read aside first, so that a damaged file cannot leave half a library.
    CListModelesTraitement read;
    return LoadAside(GetLibraryPath(), read, TRUE, TRUE);
}

BOOL CListModelesTraitement::LoadReportingErrors()
{
    return LoadLibraryReportingErrors(GetLibraryPath(), [this] { return Load(); });
}

BOOL CListModelesTraitement::Save(CFile* lockHolder)
{
    return WriteLibraryFile(GetLibraryPath(), *this, lockHolder);
}

BOOL CListModelesTraitement::Reserve(CFile*& lockHolder)
{
    return ReserveLibraryFile(GetLibraryPath(), lockHolder, kMsgTemplatesHeld, kMsgTemplatesNotReserved);
}

namespace {

template <class Field>
CModeleTraitement* FindTemplate(const CObList& list, const CString& text, Field field)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* item = static_cast<CModeleTraitement*>(list.GetNext(pos));
        if ((item->*field)() == text)
            return item;
    }
    return nullptr;
}

} // namespace

CModeleTraitement* CListModelesTraitement::FindByName(const CString& name) const
{
    return FindTemplate(m_list, name, &CModeleTraitement::GetName);
}

CModeleTraitement* CListModelesTraitement::FindByAlias(const CString& alias) const
{
    return FindTemplate(m_list, alias, &CModeleTraitement::GetAlias);
}

CModeleTraitement* CListModelesTraitement::FindByActivity(const CString& activityName) const
{
    return FindTemplate(m_list, activityName, &CModeleTraitement::GetActivityName);
}

void CListModelesTraitement::CopyTo(CListModelesTraitement& target) const
{
    if (&target == this)
        return;
    target.DeleteAll(TRUE);
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        CModeleTraitement* copy = nullptr;
        static_cast<const CModeleTraitement*>(m_list.GetNext(pos))->CopyTo(copy);
        target.AddOnce(copy);
    }
}
