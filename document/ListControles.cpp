// "VANDREL.CTL": the library list of WorkspaceLibrary.h, a count, then the
// profiles (objects CControle, whose layout records/Controle.cpp gives).
#include "document/ListControles.h"

#include "records/Controle.h"
#include "document/CheckProfileDialogHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"

IMPLEMENT_SERIAL(CListControles, CLibraryList, 0)

namespace {

constexpr UINT kIdsDefaultProfileName = 1168; // "Cohérence"
constexpr UINT kIdsDefaultProfileText = 1169; // "Contrôle standard"

} // namespace

CListControles::CListControles() : CLibraryList(RUNTIME_CLASS(CControle)) {}

CString CListControles::GetLibraryPath() { return ::GetLibraryPath(kDirCheckProfiles, kFileName); }

BOOL CListControles::Load()
{
    // Read aside first, so that a damaged file cannot leave half a library.
    CListControles read;
    // Only the temporary list is exposed to the file while it is being read; this list changes
    // after the reading has succeeded.
    return LoadAside(GetLibraryPath(), read, FALSE, TRUE);
}

BOOL CListControles::LoadReportingErrors()
{
    return LoadLibraryReportingErrors(GetLibraryPath(), [this] { return Load(); });
}

BOOL CListControles::Save(CFile* lockHolder) { return WriteLibraryFile(GetLibraryPath(), *this, lockHolder); }

BOOL CListControles::CreateDefaults()
{
    // AddOnce comes before SetDefaultControle because the flag is set by walking m_list: a profile
    // not yet listed would stay unflagged.
    for (WORD kind : {1, 3, 4}) {
        auto* profile = new CControle(AfxLoadString(kIdsDefaultProfileName), kind, AfxLoadString(kIdsDefaultProfileText));
        profile->BuildDefaults();
        AddOnce(profile);
        SetDefaultControle(profile);
    }
    return TRUE;
}

CControle* CListControles::Edit(WORD modelKind)
{
    CFile* lockHolder = nullptr;
    // lockHolder stays null when no reservation is held; the dialog is told through maySave, and
    // the saving below depends on the holder.
    const BOOL maySave = ReserveLibraryFile(GetLibraryPath(), lockHolder, kDllProfilesHeld, kDllProfilesNotReserved);
    CControle* chosen = nullptr;
    CCheckProfileDialogHost* host = GetCheckProfileDialogHost();
    // Without a host, or on IDOK with no profile chosen, the edit counts as cancelled.
    const BOOL accepted = host && host->ChooseProfile(*this, modelKind, maySave, chosen) == IDOK && chosen;
    if (!accepted) {
        // The changes made in the dialog are dropped.
        ReleaseFileLock(lockHolder);
        Load();
        return nullptr;
    }
    // The file is written while the reservation still holds, then released. Without a holder
    // nothing is written and the choice alone is returned.
    if (lockHolder) {
        Save(lockHolder);
        ReleaseFileLock(lockHolder);
    }
    return chosen;
}

CControle* CListControles::FindControle(const CString& name, WORD modelKind) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* profile = static_cast<CControle*>(m_list.GetNext(pos));
        // The kind must match as well as the name: CreateDefaults gives the profiles of kinds 1, 3
        // and 4 the same name.
        if (profile->GetModelKind() == modelKind && profile->GetName() == name)
            return profile;
    }
    return nullptr;
}

CControle* CListControles::GetDefaultControle(WORD modelKind) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* profile = static_cast<CControle*>(m_list.GetNext(pos));
        if (profile->GetModelKind() == modelKind && profile->IsDefault())
            return profile;
    }
    return nullptr;
}

void CListControles::SetDefaultControle(CControle* chosen)
{
    if (!chosen)
        return;
    // Profiles of other kinds keep their flag: choosing one of kind 3 leaves the defaults of kinds
    // 1 and 4 alone. The comparison is by address, so a chosen profile that is not in the list
    // would leave its kind without a default.
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* profile = static_cast<CControle*>(m_list.GetNext(pos));
        if (profile->GetModelKind() == chosen->GetModelKind())
            profile->SetDefault(profile == chosen);
    }
}
