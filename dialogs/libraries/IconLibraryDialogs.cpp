/*
 * Runs two modal dialogs over the icon library: one edits or consults its categories and icons and
 * hands back a chosen icon, the other extracts icons from a picked file. The first works directly
 * on the caller's library, so it notes the names present at opening, sets deleted objects aside
 * and remembers the files that imports wrote. Cancel rebuilds the library from those notes; OK
 * saves it and only then lets deleted icon files go. Category lines carry pointers to their
 * objects, while icon lines are matched to icons by position. The import dialog borrows the
 * library to find free names and returns copies through the caller's list.
 */
#include "dialogs/libraries/IconLibraryDialogs.h"

#include "dialogs/general/SmallDialogs.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "document/LibrariesHost.h"
#include "document/IconExtraction.h"
#include "document/IconLibrary.h"
#include "foundation/FileUtilities.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

namespace {

constexpr UINT kNewCategoryTitle = 25202;
constexpr UINT kNewCategoryPrompt = 25205;
constexpr UINT kRenameCategoryTitle = 25210;
constexpr UINT kConfirmDeleteCategory = 25235;

void SetUpIconList(CIconListBox& list, CDialog& dialog, UINT id)
{
    // Subclassed after its creation: the cells get their width here.
    list.SubclassDlgItem(id, &dialog);
    // One icon plus a margin on both sides: a 32-pixel icon gets a column of 32 plus twice
    // kIconMargin.
    list.SetColumnWidth(GetSystemMetrics(SM_CXICON) + 2 * CIconListBox::kIconMargin);
}

} // namespace

// --- "Bibliothèque d'icônes" --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogBibliothequeIcones, CDialog)
    ON_LBN_SELCHANGE(IDC_CATEGORIES, OnSelectCategory)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_RENAME, OnRename)
    ON_BN_CLICKED(IDC_DELETE_CATEGORY, OnDeleteCategory)
    ON_BN_CLICKED(IDC_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_DELETE_ICONS, OnDeleteIcons)
END_MESSAGE_MAP()

CDialogBibliothequeIcones::CDialogBibliothequeIcones(CBibliothequeIcones& library, CWnd* parent)
    : CDialog(IDD, parent), m_library(library)
{
}

// OnOK and OnCancel both leave m_bModified FALSE, so the restore runs here only when neither of
// them ended the dialog.
CDialogBibliothequeIcones::~CDialogBibliothequeIcones()
{
    // Ended without OK or Cancel (the window went away): as Cancel.
    if (m_bModified)
        Restore();
    ReleaseLock();
}

INT_PTR CDialogBibliothequeIcones::EditLibrary(CBibliothequeIcones& library, CWnd* parent)
{
    // The flag has to be set before DoModal, because OnInitDialog is where it is read.
    CDialogBibliothequeIcones dialog(library, parent);
    // Read once the dialog holds the reservation: what is edited is then the
    // file as no other program can change it any more.
    dialog.m_bReadOnceReserved = TRUE;
    return dialog.DoModal();
}

CListBox* CDialogBibliothequeIcones::Categories() { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CATEGORIES)); }

void CDialogBibliothequeIcones::ReleaseLock()
{
    // Without a reservation, as in a consultation or with no icon directory, there is nothing to
    // give back.
    if (m_pLock)
        ReleaseFileLock(m_pLock);
}

BOOL CDialogBibliothequeIcones::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetUpIconList(m_icons, *this, IDC_ICONS);

    CLibrariesHost* frame = GetLibrariesHost();
    // A protected library is still shown, only not edited. Once m_bEditable is FALSE the tests
    // below stay silent, so the user gets one message at most about why editing is off.
    if (frame && frame->IsIconLibraryProtected()) {
        m_bEditable = FALSE;
        frame->ShowProtectionNotice(kMsgProtected);
    }
    const CString path = CBibliothequeIcones::GetLibraryPath();
    if (!path.IsEmpty()) {
        if (IsFileLocked(path, FALSE) && m_bEditable) {
            MessageBoxById(kMsgHeld, MB_OK | MB_ICONEXCLAMATION);
            m_bEditable = FALSE;
        } else if (AcquireFileLock(path, m_pLock) != 0 && m_bEditable) {
            MessageBoxById(kMsgNotReserved, MB_OK | MB_ICONEXCLAMATION);
            m_bEditable = FALSE;
        }
    } else {
        // Without an icon directory nothing could be saved.
        m_bEditable = FALSE;
    }
    // Has to come before the names are noted and the lists filled: both must describe the library
    // as just read, and the category lines keep pointers into it.
    if (m_bReadOnceReserved) {
        CWaitCursor wait;
        m_library.LoadReportingErrors();
    }

    // What Cancel puts back.
    m_opening.clear();
    // Names are noted rather than pointers, since categories and icons may be renamed, removed or
    // deleted before Restore rebuilds them.
    for (POSITION pos = m_library.GetList().GetHeadPosition(); pos;) {
        auto* category = static_cast<CCategorieIcones*>(m_library.GetList().GetNext(pos));
        std::vector<CString> names;
        // GetIcon reads the icon at the position without moving on; GetNext then advances it.
        for (POSITION at = category->GetIcons().GetHeadPosition(); at;)
            names.push_back(category->GetIcon(at)->GetName()), category->GetIcons().GetNext(at);
        m_opening.emplace_back(category->GetName(), std::move(names));
    }

    CListBox* list = Categories();
    for (POSITION pos = m_library.GetList().GetHeadPosition(); pos;) {
        auto* category = static_cast<CCategorieIcones*>(m_library.GetList().GetNext(pos));
        // The line number comes from AddString, since a sorting box may insert anywhere. The
        // pointer stored with it is how the other methods get from a line to its category.
        const int line = list->AddString(category->GetName());
        list->SetItemDataPtr(line, category);
        if (category->GetName() == m_strCategoryName)
            list->SetCurSel(line);
    }
    // A preset category name that matches no line falls back to the first category. An empty
    // library that can be edited skips ShowIcons, and m_pCurrent stays null until OnAdd creates a
    // category.
    if (list->GetCount() > 0 || !m_bEditable) {
        if (list->GetCurSel() < 0 && list->GetCount() > 0)
            list->SetCurSel(0);
        ShowIcons();
    }
    // Adding needs only an editable library, since it creates the first category; the other four
    // commands also need a category to act on.
    const BOOL editing = m_bEditable && list->GetCount() > 0;
    GetDlgItem(IDC_ADD)->EnableWindow(m_bEditable);
    EnableEditing(editing);
    return TRUE;
}

void CDialogBibliothequeIcones::EnableEditing(BOOL enable)
{
    for (UINT id : {IDC_RENAME, IDC_DELETE_CATEGORY, IDC_IMPORT, IDC_DELETE_ICONS})
        GetDlgItem(id)->EnableWindow(enable);
}

// Makes the selected category current and lists its icons from head to tail. OnOK and
// OnDeleteIcons take line n for the n-th icon of the category, so this order must be kept. With no
// line selected, m_pCurrent becomes null and the box stays empty.
void CDialogBibliothequeIcones::ShowIcons()
{
    CListBox* list = Categories();
    const int line = list->GetCurSel();
    m_pCurrent = line >= 0 ? static_cast<CCategorieIcones*>(list->GetItemDataPtr(line)) : nullptr;
    m_icons.SetRedraw(FALSE);
    m_icons.ResetContent();
    if (m_pCurrent) {
        for (POSITION pos = m_pCurrent->GetIcons().GetHeadPosition(); pos;) {
            CIconeBibliotheque* icon = m_pCurrent->GetIcon(pos);
            m_pCurrent->GetIcons().GetNext(pos);
            // The box receives the icon handle itself in place of a text, so the handle must
            // outlive the line.
            const int at = m_icons.AddString(reinterpret_cast<LPCTSTR>(icon->GetIcon()));
            if (icon->GetName() == m_strIconName)
                m_icons.SetSel(at, TRUE);
        }
    }
    m_icons.SetRedraw(TRUE);
    m_icons.Invalidate();
}

void CDialogBibliothequeIcones::OnSelectCategory() { ShowIcons(); }

void CDialogBibliothequeIcones::OnAdd()
{
    if (!m_bEditable)
        return;
    CDialogSaisieNom entry(Categories(), kNewCategoryTitle, kNewCategoryPrompt, this);
    if (entry.DoModal() != IDOK)
        return;
    // A null result means no category was created: the list and the modified flag then stay as
    // they were.
    CCategorieIcones* category = m_library.AddCategory(entry.m_strName);
    if (!category)
        return;
    m_bModified = TRUE;
    CListBox* list = Categories();
    const int line = list->AddString(category->GetName());
    list->SetItemDataPtr(line, category);
    list->SetCurSel(line);
    // Selecting a line from code sends no LBN_SELCHANGE, so the icons have to be refreshed by
    // hand.
    ShowIcons();
    EnableEditing(TRUE);
}

void CDialogBibliothequeIcones::OnRename()
{
    CListBox* list = Categories();
    const int line = list->GetCurSel();
    if (!m_bEditable || line < 0)
        return;
    auto* category = static_cast<CCategorieIcones*>(list->GetItemDataPtr(line));
    // The rename dialog refuses the old name and any name the list already holds.
    CDialogRenommer rename(list, AfxLoadString(kRenameCategoryTitle), category->GetName(), this);
    if (rename.DoModal() != IDOK || rename.m_strNewName.IsEmpty())
        return;
    category->SetName(rename.m_strNewName);
    m_bModified = TRUE;
    // A list box cannot change a line's text in place, so the line is removed and added again,
    // perhaps at another position. The category object is the same, so m_pCurrent and the icons
    // shown stay valid.
    list->DeleteString(static_cast<UINT>(line));
    const int moved = list->AddString(category->GetName());
    list->SetItemDataPtr(moved, category);
    list->SetCurSel(moved);
}

void CDialogBibliothequeIcones::OnDeleteCategory()
{
    CListBox* list = Categories();
    const int line = list->GetCurSel();
    if (!m_bEditable || line < 0)
        return;
    if (AfxMessageBox(AfxLoadString(kConfirmDeleteCategory), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto* category = static_cast<CCategorieIcones*>(list->GetItemDataPtr(line));
    // Out of the library now; its icon files go once OK has saved.
    m_library.Remove(category);
    // From here the dialog holds the category until DropRemoved deletes it, on OK or in Restore.
    m_removedCategories.push_back(category);
    m_bModified = TRUE;
    list->DeleteString(static_cast<UINT>(line));
    if (list->GetCount() > 0) {
        list->SetCurSel(line > 0 ? line - 1 : 0);
        ShowIcons();
    } else {
        // The removed category must not stay current, or an import or OK would still work on it.
        m_pCurrent = nullptr;
        EnableEditing(FALSE);
        m_icons.ResetContent();
    }
}

void CDialogBibliothequeIcones::OnImport()
{
    if (!m_bEditable || !m_pCurrent)
        return;
    // Icons deleted here keep their files until OK: their names stay taken.
    auto* reserved = new CCategorieIcones();
    // The icons remain in the lists of removed objects, which DropRemoved empties later; this
    // category only lends their names.
    reserved->m_bOwnsIcons = FALSE;
    for (CIconeBibliotheque* icon : m_removedIcons)
        reserved->AppendIcon(icon);
    for (CCategorieIcones* category : m_removedCategories)
        for (POSITION pos = category->GetIcons().GetHeadPosition(); pos;)
            reserved->AppendIcon(static_cast<CIconeBibliotheque*>(category->GetIcons().GetNext(pos)));
    m_library.AddOnce(reserved);
    CObList chosen;
    CDialogChoixIcone import(m_library, chosen, this);
    const INT_PTR result = import.DoModal();
    // Taken out on either result before anything else happens, so that the placeholder category
    // can never be saved with the library.
    m_library.RemoveCategory(reserved, FALSE);
    if (result != IDOK) {
        // CObList does not delete what it points to, so icons that no category takes over are
        // freed here.
        for (POSITION pos = chosen.GetHeadPosition(); pos;)
            delete chosen.GetNext(pos);
        return;
    }
    m_bModified = TRUE;
    for (POSITION pos = chosen.GetHeadPosition(); pos;) {
        auto* icon = static_cast<CIconeBibliotheque*>(chosen.GetNext(pos));
        // The file already exists on disk; its name is kept so that Restore can delete it on
        // Cancel.
        m_imported.push_back(icon->GetName());
        m_pCurrent->AppendIcon(icon);
    }
    ShowIcons();
}

void CDialogBibliothequeIcones::OnDeleteIcons()
{
    if (!m_bEditable || !m_pCurrent || m_icons.GetSelCount() <= 0)
        return;
    CWaitCursor wait;
    m_icons.SetRedraw(FALSE);
    // The icons are copied line by line first, so that detaching them from the category does not
    // shift the numbers used below.
    std::vector<CIconeBibliotheque*> lines;
    for (POSITION pos = m_pCurrent->GetIcons().GetHeadPosition(); pos;)
        lines.push_back(static_cast<CIconeBibliotheque*>(m_pCurrent->GetIcons().GetNext(pos)));
    for (int line = m_icons.GetCount() - 1; line >= 0; --line) {
        if (m_icons.GetSel(line) <= 0 || line >= static_cast<int>(lines.size()))
            continue;
        m_icons.DeleteString(static_cast<UINT>(line));
        m_pCurrent->DetachIcon(lines[static_cast<size_t>(line)]);
        m_removedIcons.push_back(lines[static_cast<size_t>(line)]);
    }
    m_bModified = TRUE;
    m_icons.SetRedraw(TRUE);
    m_icons.Invalidate();
}

// Ends everything set aside by the deletions. The flag decides whether the icon files go too: OnOK
// passes the result of the save, Restore passes FALSE.
void CDialogBibliothequeIcones::DropRemoved(BOOL deleteFiles)
{
    for (CCategorieIcones* category : m_removedCategories) {
        category->m_bDeleteFilesOnDestroy = deleteFiles;
        delete category;
    }
    m_removedCategories.clear();
    // The loose icons are gathered in a local category, so that its destruction at the end of the
    // method treats them like those of the removed categories.
    CCategorieIcones removed;
    removed.m_bDeleteFilesOnDestroy = deleteFiles;
    for (CIconeBibliotheque* icon : m_removedIcons)
        removed.AppendIcon(icon);
    m_removedIcons.clear();
}

// Deletes the imported files, drops the removed objects without touching their files, then
// rebuilds every category by name. The removed icons' files must survive, because the rebuilt
// categories name them again.
void CDialogBibliothequeIcones::Restore()
{
    CString directory;
    if (GetConfiguredDirectory(kDirIcons, directory)) {
        // Each file has its own try block, so one that cannot be removed does not stop the others.
        // The name is appended directly, so the directory must end with a separator.
        for (const CString& name : m_imported) {
            try {
                CFile::Remove(directory + name);
            } catch (const CFileException&) {
                // Already gone.
            }
        }
    }
    m_imported.clear();
    DropRemoved(FALSE);
    m_library.DeleteAllCategories();
    for (const auto& [name, icons] : m_opening) {
        if (CCategorieIcones* category = m_library.AddCategory(name))
            for (const CString& icon : icons)
                category->AddIcon(icon);
    }
    // The category it pointed to has been deleted with the old library. Clearing m_bModified then
    // keeps the destructor from restoring a second time.
    m_pCurrent = nullptr;
    m_bModified = FALSE;
}

void CDialogBibliothequeIcones::OnOK()
{
    // The names are copied before DropRemoved and the end of the dialog, while the current
    // category and its lines still match.
    const CString category = m_pCurrent ? m_pCurrent->GetName() : CString();
    CString icon;
    if (m_pCurrent) {
        int line = -1;
        for (int i = 0; i < m_icons.GetCount() && line < 0; ++i)
            if (m_icons.GetSel(i) > 0)
                line = i;
        int at = 0;
        for (POSITION pos = m_pCurrent->GetIcons().GetHeadPosition(); pos && line >= 0; ++at) {
            CIconeBibliotheque* entry = m_pCurrent->GetIcon(pos);
            m_pCurrent->GetIcons().GetNext(pos);
            if (at == line)
                icon = entry->GetName();
        }
    }
    if (m_bEditable && m_bModified) {
        // Written under the reservation, so that nobody slips in between;
        // deleted icons lose their files only once the library no longer
        // names them. A failure has been reported and loses no file.
        DropRemoved(m_library.Save(m_pLock));
    } else {
        // The removed lists are empty here, since each deletion sets m_bModified and is possible
        // only while editing.
        DropRemoved(FALSE);
    }
    m_bModified = FALSE;
    m_imported.clear();
    ReleaseLock();
    // If only a category is current and m_bAcceptEmpty is FALSE, the caller's preset names are
    // both left unchanged.
    if (m_bAcceptEmpty || (!icon.IsEmpty() && !category.IsEmpty())) {
        m_strIconName = icon;
        m_strCategoryName = category;
    }
    EndDialog(IDOK);
}

void CDialogBibliothequeIcones::OnCancel()
{
    // The library and its files are put back while the reservation is still held.
    if (m_bModified)
        Restore();
    ReleaseLock();
    EndDialog(IDCANCEL);
}

// --- "Choix d'un icône" -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogChoixIcone, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDialogChoixIcone::CDialogChoixIcone(CBibliothequeIcones& library, CObList& result, CWnd* parent)
    : CDialog(IDD, parent), m_library(library), m_result(result)
{
}

CDialogChoixIcone::~CDialogChoixIcone() { ClearListed(); }

// Empties the box before deleting the icons, because its lines hold their handles. The destructor
// may come here after the window has gone, hence the test of the handle.
void CDialogChoixIcone::ClearListed()
{
    if (m_icons.GetSafeHwnd())
        m_icons.ResetContent();
    for (CIconeBibliotheque* icon : m_listed)
        delete icon;
    m_listed.clear();
}

BOOL CDialogChoixIcone::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Only forgets the pointers; any objects they refer to remain the caller's.
    m_result.RemoveAll();
    SetUpIconList(m_icons, *this, IDC_ICONS);
    return TRUE;
}

void CDialogChoixIcone::OnBrowse()
{
    CFileDialog choose(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, AfxLoadString(kFilterString),
                       this);
    if (choose.DoModal() != IDOK)
        return;
    m_strPath = choose.GetPathName();
    SetDlgItemText(IDC_PATH, m_strPath);
    // Reached only once a file is picked: dismissing the file dialog keeps the previous path and
    // icons.
    ClearListed();
    if (m_strPath.IsEmpty())
        return;
    CWaitCursor wait;
    // CObArray does not delete its elements; each icon passes to m_listed below, which ClearListed
    // frees.
    CObArray extracted;
    CLecteurIcones(extracted, TRUE).ExtractFromFile(m_strPath);
    // Named in a scratch category of the library, so that the names given
    // in this batch count as taken; it leaves without touching the icons.
    m_library.m_nNextIconNumber = 0;
    auto* scratch = new CCategorieIcones();
    scratch->m_bOwnsIcons = FALSE;
    m_library.AddOnce(scratch);
    for (INT_PTR i = 0; i < extracted.GetSize(); ++i) {
        auto* icon = static_cast<CIconeBibliotheque*>(extracted[i]);
        icon->SetName(m_library.NextIconFileName());
        scratch->AppendIcon(icon);
        // Added to m_listed and to the box in the same pass, so that line n in OnOK is
        // m_listed[n].
        m_listed.push_back(icon);
        m_icons.AddString(reinterpret_cast<LPCTSTR>(icon->GetIcon()));
    }
    m_library.RemoveCategory(scratch, FALSE);
}

void CDialogChoixIcone::OnOK()
{
    // Enter in the icon list chooses nothing: OK takes a press of its own.
    if (CWnd* focus = GetFocus(); focus && focus->GetSafeHwnd() == m_icons.GetSafeHwnd())
        return;
    {
        CWaitCursor wait;
        for (int line = 0; line < m_icons.GetCount() && line < static_cast<int>(m_listed.size()); ++line) {
            if (m_icons.GetSel(line) <= 0)
                continue;
            CIconeBibliotheque* icon = m_listed[static_cast<size_t>(line)];
            // Only an icon whose file was written joins the library.
            if (icon->ExportTo(m_strPath))
                m_result.AddTail(icon->Clone());
        }
    }
    // The result holds clones, so the listed originals can all be deleted here, chosen or not.
    ClearListed();
    EndDialog(IDOK);
}

void CDialogChoixIcone::OnCancel()
{
    ClearListed();
    EndDialog(IDCANCEL);
}
