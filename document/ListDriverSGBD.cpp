/*
 * Builds the driver list from the files of the drivers directory, one object per file, and answers
 * searches and filtered listings from it. Load fills the list, the Find methods return the first
 * match in list order, and SaveModified writes back only what has changed. InstallShipped works on
 * files alone and needs no list, so its copies appear only in a list loaded afterwards. The
 * pointers handed out belong to the library.
 */
#include "document/ListDriverSGBD.h"

#include "document/DriverSGBD.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/File.h"

IMPLEMENT_SERIAL(CListDriverSGBD, CLibraryList, 0)

CListDriverSGBD::CListDriverSGBD() : CLibraryList(RUNTIME_CLASS(CDriverSGBD)) {}

BOOL CListDriverSGBD::Load()
{
    CString directory;
    if (!GetConfiguredDirectory(kDirDrivers, directory))
        return FALSE;
    CFileFind finder;
    // The pattern is appended directly, so the directory must end with a separator.
    BOOL more = finder.FindFile(directory + "*.VRD");
    BOOL found = FALSE;
    while (more) {
        // FindNextFile makes the current file's details available and tells whether another
        // follows. It runs first in the loop, so that each continue below still moves on.
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        // Set before the reading: a directory whose only driver file is damaged still gives TRUE
        // with an empty list.
        found = TRUE;
        auto* driver = new CDriverSGBD;
        // Load takes no argument, so the driver must know its file name first.
        driver->SetFileName(finder.GetFileName());
        try {
            // One that could not be read (reported) is no driver of the list.
            if (!driver->Load()) {
                delete driver;
                continue;
            }
        } catch (const CException& error) {
            // A damaged file must not hide the other drivers: it is reported
            // by name and left out.
            ReportFileReadError(finder.GetFilePath(), error);
            delete driver;
            continue;
        }
        AddOnce(driver);
    }
    finder.Close();
    return found;
}

namespace {

BOOL HoldsDriverFile(const CString& directory)
{
    CFileFind finder;
    BOOL more = finder.FindFile(directory + "*.VRD");
    while (more) {
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            return TRUE;
    }
    return FALSE;
}

} // namespace

int CListDriverSGBD::InstallShipped(const CString& shippedDirectory)
{
    CString shipped = shippedDirectory;
    // A path such as "shipped" becomes "shipped/", ready for the pattern to be appended.
    if (!shipped.IsEmpty() && shipped[shipped.GetLength() - 1] != '/')
        shipped += "/";
    CString directory;
    // The order matters: without shipped drivers the target directory is not created, and it must
    // exist before it is searched. One driver file already there stops the whole installation.
    if (!HoldsDriverFile(shipped) || !GetConfiguredDirectory(kDirDrivers, directory)
        || !EnsureDirectory(directory, TRUE) || HoldsDriverFile(directory))
        return 0;
    return CopyShippedFiles(shipped, directory, "*.VRD");
}

BOOL CListDriverSGBD::SaveModified()
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* driver = static_cast<CDriverSGBD*>(m_list.GetNext(pos));
        if (driver->IsModified())
            driver->Save();
    }
    return TRUE;
}

CDriverSGBD* CListDriverSGBD::FindDriver(const CString& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* driver = static_cast<CDriverSGBD*>(m_list.GetNext(pos));
        if (driver->GetName() == name)
            return driver;
    }
    return nullptr;
}

CDriverSGBD* CListDriverSGBD::FindByType(SHORT type) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* driver = static_cast<CDriverSGBD*>(m_list.GetNext(pos));
        if (driver->GetType() == type)
            return driver;
    }
    return nullptr;
}

CDriverSGBD* CListDriverSGBD::FindByFileName(const CString& fileName) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* driver = static_cast<CDriverSGBD*>(m_list.GetNext(pos));
        if (driver->GetFileName() == fileName)
            return driver;
    }
    return nullptr;
}

template <class Keep>
void CListDriverSGBD::List(CObList& drivers, Keep keep) const
{
    // Appends to what the caller's list already holds. The drivers stay owned by the library, so
    // the caller must not delete them or keep them after it.
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* driver = static_cast<CDriverSGBD*>(m_list.GetNext(pos));
        if (keep(*driver))
            drivers.AddTail(driver);
    }
}

void CListDriverSGBD::ListDrivers(CObList& drivers, BOOL onlyTyped, BOOL updatable, BOOL triggers,
                                  BOOL forGeneration) const
{
    // Each filter counts only when asked for, and those asked for must all pass. A driver with
    // only m_bAcceptsDAO set passes updatable, but fails once triggers is asked for too, which
    // needs one of four flags.
    List(drivers, [&](const CDriverSGBD& d) {
        if (forGeneration && d.m_bNotForGeneration)
            return false;
        if (onlyTyped && d.GetType() == 0)
            return false;
        if (updatable && !d.m_bTableModification && !d.m_bAcceptsDAO)
            return false;
        if (triggers && !d.m_bInsertTriggers && !d.m_bUpdateTriggers && !d.m_bDeleteTriggers && !d.m_bTriggerDrop)
            return false;
        return true;
    });
}

void CListDriverSGBD::ListDaoDrivers(CObList& drivers) const
{
    List(drivers, [](const CDriverSGBD& d) { return d.m_bAcceptsDAO != 0; });
}
