// "VANDREL.DBI", the icon library: the library list of WorkspaceLibrary.h (a
// count, then objects CCategorieIcones); a category (encodings of
// platform/core/Archive.cpp):
//   CString  category name
//   DWORD    n, then n x CString icon file name ("ICO" 5 to 10 digits ".ICO";
//            another name is kept aside, not listed)
#include "document/IconLibrary.h"

#include "document/IconExtraction.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/EventPump.h"
#include "platform/draw/IconFile.h"

IMPLEMENT_DYNAMIC(CIconeBibliotheque, CObject)
IMPLEMENT_SERIAL(CCategorieIcones, CObject, 0)
IMPLEMENT_SERIAL(CBibliothequeIcones, CLibraryList, 0)

namespace {

BOOL IconDirectory(CString& directory) { return GetConfiguredDirectory(kDirIcons, directory); }

} // namespace

// --- One icon -----------------------------------------------------------------------------

CIconeBibliotheque::CIconeBibliotheque(HICON icon, const CString& name, DWORD location, WORD shift)
    : m_hIcon(icon), m_strName(name), m_dwLocation(location), m_wShift(shift)
{
}

CIconeBibliotheque::~CIconeBibliotheque()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

CIconeBibliotheque* CIconeBibliotheque::ReadFromLibrary(const CString& name)
{
    CString directory;
    if (!IconDirectory(directory))
        return new CIconeBibliotheque(nullptr, name, kLibraryLocation, 0);
    CFile file;
    if (!file.Open(directory + name, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;
    CObArray read;
    CLecteurIcones reader(read, FALSE);
    const BOOL done = reader.ReadImageAt(file, kLibraryLocation, 0);
    for (INT_PTR i = 0; i < read.GetSize(); ++i)
        delete read[i];
    if (!done)
        return nullptr;
    const std::unique_ptr<CImageIcone> image = reader.TakeImage();
    return new CIconeBibliotheque(image ? image->CreateIconHandle() : nullptr, name, kLibraryLocation, 0);
}

CIconeBibliotheque* CIconeBibliotheque::Clone() const
{
    return new CIconeBibliotheque(CopyIcon(m_hIcon), m_strName, m_dwLocation, m_wShift);
}

BOOL CIconeBibliotheque::ExportTo(const CString& sourcePath) const
{
    CFile file;
    if (!file.Open(sourcePath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    CObArray read;
    CLecteurIcones reader(read, FALSE);
    const BOOL done = reader.ReadImageAt(file, m_dwLocation, m_wShift);
    for (INT_PTR i = 0; i < read.GetSize(); ++i)
        delete read[i];
    file.Close();
    const std::unique_ptr<CImageIcone> image = done ? reader.TakeImage() : nullptr;
    return image && image->WriteIconFile(m_strName);
}

// --- A category ---------------------------------------------------------------------------

CCategorieIcones::~CCategorieIcones()
{
    if (!m_bOwnsIcons)
        return;
    CWaitCursor wait;
    while (!m_icons.IsEmpty()) {
        auto* icon = static_cast<CIconeBibliotheque*>(m_icons.GetHead());
        if (m_bDeleteFilesOnDestroy) {
            RemoveIcon(icon);
        } else {
            m_icons.RemoveHead();
            delete icon;
        }
    }
}

BOOL CCategorieIcones::AddIcon(const CString& name)
{
    if (FindIconEntry(name))
        return FALSE;
    // A name from a library file that another program may have written: it
    // must name an icon file, both to be read and to be deleted.
    if (!CBibliothequeIcones::IsIconFileName(name))
        return FALSE;
    CIconeBibliotheque* icon = CIconeBibliotheque::ReadFromLibrary(name);
    if (!icon)
        return FALSE;
    m_icons.AddTail(icon);
    return TRUE;
}

BOOL CCategorieIcones::RemoveIcon(CIconeBibliotheque* icon)
{
    BOOL removed = FALSE;
    if (POSITION pos = m_icons.Find(icon)) {
        m_icons.RemoveAt(pos);
        CString directory;
        if (IconDirectory(directory)) {
            if (CBibliothequeIcones::IsIconFileName(icon->GetName())) {
                try {
                    CFile::Remove(directory + icon->GetName());
                } catch (const CFileException&) {
                    // A file already gone, or kept by the system: the icon is out of the library.
                }
            }
            removed = TRUE;
        }
    }
    delete icon;
    return removed;
}

void CCategorieIcones::DetachIcon(CIconeBibliotheque* icon)
{
    if (POSITION pos = m_icons.Find(icon))
        m_icons.RemoveAt(pos);
}

POSITION CCategorieIcones::FindIconEntry(const CString& name) const
{
    for (POSITION pos = m_icons.GetHeadPosition(); pos; m_icons.GetNext(pos))
        if (GetIcon(pos)->GetName() == name)
            return pos;
    return nullptr;
}

HICON CCategorieIcones::GetIconHandle(const CString& name) const
{
    const POSITION pos = FindIconEntry(name);
    return pos ? GetIcon(pos)->GetIcon() : nullptr;
}

void CCategorieIcones::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName;
        ar << static_cast<DWORD>(m_icons.GetCount());
        for (POSITION pos = m_icons.GetHeadPosition(); pos;)
            ar << static_cast<CIconeBibliotheque*>(m_icons.GetNext(pos))->GetName();
    } else {
        ar >> m_strName;
        DWORD count = 0;
        ar >> count;
        ar.CheckCount(count, 1); // a name is at least its length byte
        for (DWORD i = 0; i < count; ++i) {
            CString name;
            ar >> name;
            if (CBibliothequeIcones::IsIconFileName(name))
                AddIcon(name);
            else
                m_refusedNames.push_back(name);
        }
    }
}

// --- The library --------------------------------------------------------------------------

CString CBibliothequeIcones::GetLibraryPath()
{
    CString directory;
    return IconDirectory(directory) ? directory + kFileName : CString();
}

BOOL CBibliothequeIcones::IsIconFileName(const CString& name)
{
    // "ICO%05d.ICO" of a number from 0: five to ten digits.
    constexpr int kAffixes = 3 + 4;
    const int digits = name.GetLength() - kAffixes;
    if (digits < 5 || digits > 10)
        return FALSE;
    if (CompareTextNoCase(name.Left(3), "ICO") != 0 || CompareTextNoCase(name.Right(4), ".ICO") != 0)
        return FALSE;
    for (int i = 3; i < 3 + digits; ++i)
        if (name[i] < '0' || name[i] > '9')
            return FALSE;
    return TRUE;
}

BOOL CBibliothequeIcones::Load()
{
    const CString path = GetLibraryPath();
    if (path.IsEmpty())
        return FALSE;
    // Read aside first, so that a damaged file cannot leave half a library.
    CBibliothequeIcones read;
    if (!LoadAside(path, read, TRUE, TRUE))
        return FALSE;
    // Told once: the entries left out go from the file at its next save.
    BOOL refused = FALSE;
    CString first;
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        for (const CString& name : static_cast<CCategorieIcones*>(m_list.GetNext(pos))->TakeRefusedNames())
            if (!std::exchange(refused, TRUE))
                first = name;
    if (refused) {
        CString directory;
        IconDirectory(directory);
        ReportFileError(directory + first, CFileException(CFileException::badPath, -1, directory + first));
    }
    return TRUE;
}

BOOL CBibliothequeIcones::LoadReportingErrors()
{
    return LoadLibraryReportingErrors(GetLibraryPath(), [this] { return Load(); });
}

BOOL CBibliothequeIcones::Save(CFile* lockHolder)
{
    const CString path = GetLibraryPath();
    if (path.IsEmpty())
        return FALSE;
    return WriteLibraryFile(path, *this, lockHolder);
}

CCategorieIcones* CBibliothequeIcones::AddCategory(const CString& name)
{
    if (FindCategory(name))
        return nullptr;
    auto* category = new CCategorieIcones(name);
    m_list.AddTail(category);
    return category;
}

BOOL CBibliothequeIcones::RemoveCategory(CCategorieIcones* category, BOOL deleteFiles)
{
    const POSITION pos = m_list.Find(category);
    if (!pos)
        return FALSE;
    m_list.RemoveAt(pos);
    category->m_bDeleteFilesOnDestroy = deleteFiles;
    delete category;
    return TRUE;
}

POSITION CBibliothequeIcones::FindCategory(const CString& name) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos; m_list.GetNext(pos))
        if (GetCategory(pos)->GetName() == name)
            return pos;
    return nullptr;
}

HICON CBibliothequeIcones::FindIcon(const CString& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        if (HICON icon = static_cast<CCategorieIcones*>(m_list.GetNext(pos))->GetIconHandle(name))
            return icon;
    return nullptr;
}

CString CBibliothequeIcones::NextIconFileName()
{
    CString name;
    int number = m_nNextIconNumber;
    do {
        name.Format("ICO%05d.ICO", number);
        ++number;
    } while (IconNameExists(name));
    m_nNextIconNumber = number;
    return name;
}

BOOL CBibliothequeIcones::IconNameExists(const CString& name) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        const CObList& icons = static_cast<CCategorieIcones*>(m_list.GetNext(pos))->GetIcons();
        for (POSITION at = icons.GetHeadPosition(); at;)
            if (CompareTextNoCase(static_cast<CIconeBibliotheque*>(icons.GetNext(at))->GetName(), name) == 0)
                return TRUE;
    }
    return FALSE;
}
