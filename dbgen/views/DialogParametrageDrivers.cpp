/*
 * Shows the pages that set up the database drivers, all working on the caller's driver list. OK
 * saves the modified drivers to their files, while Cancel undoes changes by emptying the list and
 * loading it again from those files. Drivers deleted in the sheet wait in m_deletedDrivers until
 * PurgeDeletedDrivers destroys them, with or without their files. When the driver library is
 * protected the sheet can be looked at, but OK is disabled.
 */
#include "dbgen/views/DialogParametrageDrivers.h"

#include "dbgen/host/VariableDriver.h"
#include "diagram/ModelViewsHost.h"
#include "document/LibrariesHost.h"
#include "dbgen/views/DriverPage.h"
#include "dbgen/views/DriverPagesGeneral.h"
#include "dbgen/views/DriverPagesSections.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Without a libraries host the drivers count as not protected.
BOOL DriversProtected()
{
    const CLibrariesHost* frame = GetLibrariesHost();
    return frame && frame->IsDriverLibraryProtected();
}

} // namespace

CDialogParametrageDrivers::CDialogParametrageDrivers(CListDriverSGBD* drivers, CDriverSGBD* first, CWnd* parent)
    : CPropertySheet(kIdsDriversSheetCaption, parent), m_pDrivers(drivers), m_pCurrentDriver(first)
{
    // Removes the Apply button: changes are saved by OK alone.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_pages.push_back(std::make_unique<COngletDriver>());
    m_pages.push_back(std::make_unique<COngletDriverGeneral>());
    m_pages.push_back(std::make_unique<COngletDriverBase>());
    m_pages.push_back(std::make_unique<COngletDriverTable>());
    m_pages.push_back(std::make_unique<COngletDriverAttribut>());
    m_pages.push_back(std::make_unique<COngletDriverTypes>());
    m_pages.push_back(std::make_unique<COngletDriverContraintes>());
    m_pages.push_back(std::make_unique<COngletDriverIndex>());
    m_pages.push_back(std::make_unique<COngletDriverRegles>());
    m_pages.push_back(std::make_unique<COngletDriverVuesSQL>());
    m_pages.push_back(std::make_unique<COngletDriverProcedures>());
    m_pages.push_back(std::make_unique<COngletDriverStorage>());
    m_pages.push_back(std::make_unique<COngletDriverLangage>());
    m_pages.push_back(std::make_unique<COngletDriverTriggers>());
    m_pages.push_back(std::make_unique<COngletDriverTrigItems>());
    m_pages.push_back(std::make_unique<COngletDriverTypesUtilisateur>());
    // The sheet receives plain pointers while m_pages keeps ownership, so the pages must live as
    // long as the sheet uses them. The order above is the order of the tabs.
    for (const auto& page : m_pages)
        AddPage(page.get());
}

CDialogParametrageDrivers::~CDialogParametrageDrivers()
{
    delete m_pVariables;
    m_pVariables = nullptr;
    // Removes the files of the drivers still waiting. After a confirmed Cancel that list is
    // already empty, so their files remain.
    PurgeDeletedDrivers(TRUE);
}

void CDialogParametrageDrivers::SetModified(BOOL modified)
{
    m_bModified = modified;
    // Marks the driver as well, since OnOK saves only the drivers that carry the flag. Passing
    // FALSE clears the sheet's flag and leaves the driver's.
    if (modified && m_pCurrentDriver)
        m_pCurrentDriver->SetModified(TRUE);
}

void CDialogParametrageDrivers::UpdateCaption()
{
    if (m_pCurrentDriver)
        SetTitle(AfxLoadString(kIdsDriverSheetCaption) + m_pCurrentDriver->GetName());
    else
        SetTitle(AfxLoadString(kIdsDriversSheetCaption));
}

void CDialogParametrageDrivers::PurgeDeletedDrivers(BOOL removeFiles)
{
    for (POSITION pos = m_deletedDrivers.GetHeadPosition(); pos;) {
        auto* driver = static_cast<CDriverSGBD*>(m_deletedDrivers.GetNext(pos));
        // A driver made since under the same file name keeps its file.
        const BOOL fileInUse = m_pDrivers && m_pDrivers->FindByFileName(driver->GetFileName());
        const CString path = driver->GetFilePath();
        if (removeFiles && !fileInUse && !path.IsEmpty()) {
            try {
                CFile::Remove(path);
            } catch (const CFileException&) {
                // A file that cannot be removed stays in the drivers directory.
            }
        }
        delete driver;
    }
    // The pointers are dead by now; emptying the list lets the destructor purge again without
    // harm.
    m_deletedDrivers.RemoveAll();
}

BOOL CDialogParametrageDrivers::OnInitDialog()
{
    CenterWindow();
    if (DriversProtected())
        if (CLibrariesHost* frame = GetLibrariesHost())
            frame->ShowProtectionNotice(kDllDriversProtected);
    // When the caller names no driver, the sheet starts on the last one recorded in the profile,
    // if the list still has it.
    if (!m_pCurrentDriver && m_pDrivers) {
        const CString name = GetRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "");
        if (!name.IsEmpty())
            m_pCurrentDriver = m_pDrivers->FindDriver(name);
    }
    if (!m_pVariables)
        m_pVariables = new CListVariableDriver;
    const BOOL result = CPropertySheet::OnInitDialog();
    UpdateCaption();
    // Done after the base initialisation, once the button can be reached.
    if (DriversProtected())
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(FALSE);
    return result;
}

void CDialogParametrageDrivers::OnOK()
{
    if (DriversProtected())
        return;
    for (const auto& page : m_pages)
        if (page->GetSafeHwnd() && !page->CanCloseSheet())
            return;
    if (m_bModified && m_pDrivers) {
        // Every modified driver is tried; one that fails keeps the sheet open
        // with its changes, so that nothing typed is lost.
        CString failed;
        for (POSITION pos = m_pDrivers->GetList().GetHeadPosition(); pos;) {
            auto* driver = static_cast<CDriverSGBD*>(m_pDrivers->GetList().GetNext(pos));
            if (driver->IsModified() && !driver->Save()) {
                // Restores the flag whatever Save did with it, so that the next OK tries this
                // driver again.
                driver->SetModified(TRUE);
                failed += "\n" + driver->GetName();
            }
        }
        if (!failed.IsEmpty()) {
            CString text;
            text.Format(AfxLoadString(kIdpDriversNotSaved), static_cast<LPCTSTR>(failed));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Reached only when no save failed. The drivers held by the open models are loaded again,
        // so that they take up what was just written.
        if (CModelViewsHost* frame = GetModelViewsHost())
            for (POSITION pos = frame->GetFirstModelViewPosition(); pos;) {
                auto* document = dynamic_cast<CMessageDoc*>(frame->GetNextModelViewDocument(pos));
                if (document && document->GetDriver())
                    document->GetDriver()->Load();
            }
    }
    EndDialog(IDOK);
}

void CDialogParametrageDrivers::OnCancel()
{
    // With nothing modified the sheet closes without asking and the list is not reloaded.
    if (m_bModified) {
        if (AfxMessageBox(AfxLoadString(kIdpChangesLost), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        // These may point into the drivers about to be destroyed, so they are cleared first.
        m_pCurrentDriver = nullptr;
        m_pSectionList = nullptr;
        m_pCurrentSection = nullptr;
        if (m_pDrivers) {
            m_pDrivers->DeleteAll(TRUE);
            // FALSE keeps the files of the deleted drivers, and it must run before Load, which can
            // then read those drivers back.
            PurgeDeletedDrivers(FALSE);
            m_pDrivers->Load();
        } else {
            PurgeDeletedDrivers(FALSE);
        }
        m_bModified = FALSE;
    }
    EndDialog(IDCANCEL);
}
