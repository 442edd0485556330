// The domain library "VANDREL.DMN": the library list of WorkspaceLibrary.h
// (count, then objects CDomaine); a domain (encodings of platform/core/Archive.cpp):
//   WORD     version (every version reads alike)
//   CString  name, label, annotation, notes, attached file
//   CTime    created, modified (a negative one reads as now)
//   WORD     current (non-zero: the current domain)
#include "document/Domains.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/FileUtilities.h"
#include "document/LibraryDialogHost.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

// Keeps the domains in memory as a list, reads and writes them as one library file, and lets the
// user edit, view or merge them through the library dialog host. Editing runs on a deep copy,
// taken while the file is reserved, and reaches the live list only on IDOK. The current domain is
// recorded twice, as a name in the registry and as a flag in the domain itself; the registry name
// is tried first.
IMPLEMENT_SERIAL(CDomaine, CObject, 0)
IMPLEMENT_SERIAL(CListDomaines, CLibraryList, 0)

namespace {

enum : int {
    kTextCurrentSection = 12030,    // base library
    kTextCurrentKey = 12031,        // base library
};

enum : WORD { kDomainVersion = 1 };


CString StoredCurrentName()
{
    return GetRegString(GetDLLText(kTextCurrentSection), GetDLLText(kTextCurrentKey), "");
}

void StoreCurrentName(const CString& name)
{
    WriteRegString(GetDLLText(kTextCurrentSection), GetDLLText(kTextCurrentKey), name);
}

} // namespace

// --- The domain ----------------------------------------------------------------------

CDomaine::CDomaine() : CDomaine(CString()) {}

// Both times come from one reading of the clock, so a new domain shows equal dates. Members
// initialise in declaration order, so m_timeCreation has to be declared before m_timeModification.
CDomaine::CDomaine(const CString& name)
    : m_strName(name), m_timeCreation(CTime::GetCurrentTime()), m_timeModification(m_timeCreation)
{
}

// With create set, target is overwritten without freeing what it pointed to, and the caller owns
// the new domain. Without it, target must already point to a domain; a null one is left alone.
void CDomaine::CopyTo(CDomaine*& target, BOOL create) const
{
    if (create)
        target = new CDomaine;
    if (!target)
        return;
    target->m_strName = m_strName;
    target->m_strLabel = m_strLabel;
    target->m_strAnnotation = m_strAnnotation;
    target->m_strNotes = m_strNotes;
    target->m_strAttachedFile = m_strAttachedFile;
    // The dates and the current flag are copied too, replacing those the constructor gave, so a
    // deep copy of the library can stand in for the original.
    target->m_timeCreation = m_timeCreation;
    target->m_timeModification = m_timeModification;
    target->m_bCurrent = m_bCurrent;
}

void CDomaine::Serialize(CArchive& ar)
{
    // The two branches must handle the fields in the same order and widths: nothing in the stream
    // marks where a field begins.
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(kDomainVersion);
        ar << m_strName << m_strLabel << m_strAnnotation << m_strNotes << m_strAttachedFile;
        ar << m_timeCreation << m_timeModification;
        ar << static_cast<WORD>(m_bCurrent);
        return;
    }
    WORD version = 0;
    ar >> version; // every version reads alike
    ar >> m_strName >> m_strLabel >> m_strAnnotation >> m_strNotes >> m_strAttachedFile;
    m_timeCreation = ReadStoredTime(ar);
    m_timeModification = ReadStoredTime(ar);
    // Read through a WORD because a WORD was written; reading straight into the member could
    // consume a different number of bytes.
    WORD current = 0;
    ar >> current;
    m_bCurrent = current;
}

// --- The domain library ------------------------------------------------------------------

CString CListDomaines::GetLibraryPath() { return ::GetLibraryPath(kDirDomains, kFileName); }

BOOL CListDomaines::Load() { return LoadFile(GetLibraryPath()); }

BOOL CListDomaines::LoadReportingErrors()
{
    return LoadLibraryReportingErrors(GetLibraryPath(), [this] { return Load(); });
}

BOOL CListDomaines::LoadFile(const CString& path)
{
    // Read aside first, so that a damaged file cannot leave half a library.
    CListDomaines read;
    return LoadAside(path, read, TRUE, TRUE);
}

BOOL CListDomaines::Save(CFile* lockHolder) { return WriteLibraryFile(GetLibraryPath(), *this, lockHolder); }

// Gives the first domain whose name matches without regard to case, or null.
CDomaine* CListDomaines::FindDomaine(const CString& name) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* domain = static_cast<CDomaine*>(m_list.GetNext(pos));
        if (CompareTextNoCase(domain->m_strName, name) == 0)
            return domain;
    }
    return nullptr;
}

void CListDomaines::GetNames(CStringList& names) const
{
    names.RemoveAll();
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        names.AddTail(static_cast<const CDomaine*>(m_list.GetNext(pos))->m_strName);
}

void CListDomaines::CopyTo(CListDomaines& target, BOOL deep) const
{
    // Copying a list onto itself would empty it before anything was read.
    if (&target == this)
        return;
    target.DeleteAll(TRUE);
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* domain = static_cast<CDomaine*>(m_list.GetNext(pos));
        if (deep) {
            CDomaine* copy = nullptr;
            domain->CopyTo(copy, TRUE);
            target.AddOnce(copy);
        } else {
            // A shallow copy leaves both lists holding the same domains, so only one of them may
            // destroy them afterwards.
            target.AddOnce(domain);
        }
    }
}

// An exact, case-sensitive match on the registry name wins; otherwise the last flagged domain is
// taken, or null if none is. With "B" stored and a list of A (flagged) and C, the result is A and
// the registry keeps "B".
CDomaine* CListDomaines::GetCurrentDomaine() const
{
    const CString stored = StoredCurrentName();
    CDomaine* flagged = nullptr;
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* domain = static_cast<CDomaine*>(m_list.GetNext(pos));
        if (domain->m_strName == stored)
            return domain;
        if (domain->m_bCurrent)
            flagged = domain;
    }
    // The flag is carried over to the registry only when no name is stored there, so this const
    // look-up can write.
    if (stored.IsEmpty() && flagged)
        StoreCurrentName(flagged->m_strName);
    return flagged;
}

// Null chooses the first domain of the list; with an empty list, an empty name is stored.
void CListDomaines::SetCurrentDomaine(CDomaine* domain)
{
    const CTime now = CTime::GetCurrentTime();
    if (domain) {
        for (POSITION pos = m_list.GetHeadPosition(); pos;) {
            auto* each = static_cast<CDomaine*>(m_list.GetNext(pos));
            each->m_timeModification = now;
            each->m_bCurrent = each == domain ? 1 : 0;
        }
    } else if (!m_list.IsEmpty()) {
        domain = static_cast<CDomaine*>(m_list.GetHead());
        domain->m_timeModification = now;
        domain->m_bCurrent = 1;
    }
    StoreCurrentName(domain ? domain->m_strName : CString());
}

INT_PTR CListDomaines::RunLibraryDialog(CListDomaines& working)
{
    CLibraryDialogHost* host = GetLibraryDialogHost();
    // Without a host the answer is IDCANCEL, so Edit changes nothing.
    return host ? host->EditDomainLibrary(working) : static_cast<INT_PTR>(IDCANCEL);
}

// FALSE means only that the reservation failed; a cancelled dialog or a failed write still gives
// TRUE.
BOOL CListDomaines::Edit()
{
    const CString path = GetLibraryPath();
    CFile* lockHolder = nullptr;
    if (!ReserveLibraryFile(path, lockHolder, kDllDomainsHeld, kDllDomainsNotReserved))
        return FALSE;
    CListDomaines working;
    CopyTo(working, TRUE);
    if (RunLibraryDialog(working) == IDOK) {
        working.CopyTo(*this, FALSE);
        // The live list now holds these same domains, so the working list lets go of them without
        // destroying them.
        working.DeleteAll(FALSE);
        // Written under the reservation, so that nobody can slip in between
        // the release and the write; a failure has been reported.
        Save(lockHolder);
    }
    ReleaseFileLock(lockHolder);
    return TRUE;
}

// No reservation is needed: the dialog gets a deep copy, and whatever it changes is dropped with
// it.
void CListDomaines::Consult()
{
    CListDomaines working;
    CopyTo(working, TRUE);
    RunLibraryDialog(working);
}

// Domains taken over leave this list and belong to the library; refused ones stay here. Nothing
// replaced is destroyed until the loop ends, so that a cancel can put it back. The result is that
// of the final write, not of the user's choice.
BOOL CListDomaines::ImportInto(CListDomaines& library, CFile* lockHolder)
{
    BOOL replaceAll = FALSE;
    BOOL lastAnswerYes = FALSE;
    CObList added;    // imported domains appended as new
    CObList imported; // imported domains that replaced a library domain
    CObList replaced; // library domains they replaced
    BOOL cancelled = FALSE;

    for (POSITION pos = m_list.GetHeadPosition(); pos && !cancelled;) {
        // Kept because GetNext moves pos on; removing the node at current then leaves the
        // iteration valid.
        const POSITION current = pos;
        auto* domain = static_cast<CDomaine*>(m_list.GetNext(pos));
        CDomaine* existing = library.FindDomaine(domain->m_strName);
        if (!existing) {
            library.AddOnce(domain);
            added.AddTail(domain);
            m_list.RemoveAt(current);
            continue;
        }
        BOOL replace = replaceAll;
        if (!replace) {
            CLibraryDialogHost* host = GetLibraryDialogHost();
            switch (host ? host->AskDomainReplace(domain->m_strName) : IDCANCEL) {
            case IDOK: lastAnswerYes = TRUE; replace = TRUE; break;
            case IDNO: lastAnswerYes = FALSE; break;
            case IDYES: replaceAll = TRUE; replace = TRUE; break;
            case IDCANCEL: cancelled = TRUE; break;
            // Any other answer repeats the last IDOK or IDNO. After IDNO for one name, it skips
            // the next one as well; before any answer, it skips.
            default: replace = lastAnswerYes; break;
            }
        }
        if (cancelled || !replace)
            continue;
        library.Remove(existing);
        replaced.AddTail(existing);
        library.AddOnce(domain);
        imported.AddTail(domain);
        m_list.RemoveAt(current);
    }

    if (cancelled) {
        // The imported domains have already left this list, so they are destroyed here rather than
        // handed back.
        for (POSITION pos = added.GetHeadPosition(); pos;) {
            CObject* domain = added.GetNext(pos);
            library.Remove(domain);
            delete domain;
        }
        for (POSITION pos = imported.GetHeadPosition(); pos;) {
            CObject* domain = imported.GetNext(pos);
            library.Remove(domain);
            delete domain;
        }
        for (POSITION pos = replaced.GetHeadPosition(); pos;)
            library.AddOnce(replaced.GetNext(pos));
    } else {
        for (POSITION pos = replaced.GetHeadPosition(); pos;)
            delete replaced.GetNext(pos);
    }
    return library.Save(lockHolder);
}
