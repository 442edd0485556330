#pragma once
// The icon library: icons of the workspace sorted into named categories.
// Each icon is a one-image icon file of the icon directory (directory of
// kind 12); the library file "VANDREL.DBI" beside them records the
// categories and their icons' file names. Free icon figures and typologies
// name an icon by its file name and find it here. The main frame owns one
// library; without an icon directory nothing is read or written.

#include "document/WorkspaceLibrary.h"
#include "platform/draw/GdiObjects.h"

#include <utility>
#include <vector>

class CFile;

// One icon: its display icon and the file it comes from.
class CIconeBibliotheque : public CObject {
    DECLARE_DYNAMIC(CIconeBibliotheque)
public:
    // Takes `icon` (may be null). `location` counts in units of 2^`shift`.
    CIconeBibliotheque(HICON icon, const CString& name, DWORD location, WORD shift);
    ~CIconeBibliotheque() override; // destroys the icon
    CIconeBibliotheque(const CIconeBibliotheque&) = delete;
    CIconeBibliotheque& operator=(const CIconeBibliotheque&) = delete;

    // Where a library icon's image lies in its own file.
    static constexpr DWORD kLibraryLocation = 22;

    // The library icon `name` read from the icon directory. Null when its
    // file does not open (silently) or cannot be read (after the reader's
    // message); without an icon directory, or for an image of another
    // format, an entry without a display icon.
    static CIconeBibliotheque* ReadFromLibrary(const CString& name);

    // A new entry with a copy of the display icon, the same name and place.
    CIconeBibliotheque* Clone() const;
    // Reads this entry's image from `sourcePath` and writes it as the icon
    // file of this entry's name in the icon directory; 1 when written.
    BOOL ExportTo(const CString& sourcePath) const;

    HICON GetIcon() const { return m_hIcon; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    DWORD GetLocation() const { return m_dwLocation; }
    WORD GetShift() const { return m_wShift; }

private:
    HICON m_hIcon;
    CString m_strName; // "ICO%05d.ICO": what figures and typologies refer to
    DWORD m_dwLocation;
    WORD m_wShift;
};

class CCategorieIcones : public CObject {
    DECLARE_SERIAL(CCategorieIcones)
public:
    CCategorieIcones() = default;
    explicit CCategorieIcones(const CString& name) : m_strName(name) {}
    // Deletes its icons when it owns them, and their files too when asked.
    ~CCategorieIcones() override;
    CCategorieIcones(const CCategorieIcones&) = delete;
    CCategorieIcones& operator=(const CCategorieIcones&) = delete;

    // Reads the icon file `name` and appends its entry. 0 when the category
    // has an icon of that exact name, when the name is not one the library
    // gives its icon files, or when the file cannot be read.
    BOOL AddIcon(const CString& name);
    // Appends an entry made elsewhere (an imported icon); the category owns it.
    void AppendIcon(CIconeBibliotheque* icon) { m_icons.AddTail(icon); }
    // Takes the entry out, deletes its file from the icon directory (a
    // failure is ignored; a file of a name the library does not give icons
    // is never deleted) and deletes the entry in every case. 1 when it was
    // in the category and an icon directory is configured.
    BOOL RemoveIcon(CIconeBibliotheque* icon);
    // Takes the entry out without deleting it or its file.
    void DetachIcon(CIconeBibliotheque* icon);
    // Exact, case-sensitive name; the first.
    POSITION FindIconEntry(const CString& name) const;
    HICON GetIconHandle(const CString& name) const;

    // The name, the 32-bit icon count and the icon names; loading adds each
    // name read with AddIcon (duplicates and unreadable icons drop out) and
    // keeps aside the names that are not icon file names of the library.
    void Serialize(CArchive& ar) override;
    // The names that the last load refused, in file order; emptied.
    std::vector<CString> TakeRefusedNames() { return std::exchange(m_refusedNames, {}); }

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CObList& GetIcons() const { return m_icons; }
    CIconeBibliotheque* GetIcon(POSITION pos) const { return static_cast<CIconeBibliotheque*>(m_icons.GetAt(pos)); }

    BOOL m_bOwnsIcons = TRUE;          // clear for a scratch category
    BOOL m_bDeleteFilesOnDestroy = FALSE;

private:
    CString m_strName;
    CObList m_icons{10}; // CIconeBibliotheque
    std::vector<CString> m_refusedNames;
};

class CBibliothequeIcones : public CLibraryList {
    DECLARE_SERIAL(CBibliothequeIcones)
public:
    CBibliothequeIcones() : CLibraryList(RUNTIME_CLASS(CCategorieIcones)) {}

    static constexpr const char* kFileName = "VANDREL.DBI";
    // The library file; empty when no icon directory is configured.
    static CString GetLibraryPath();
    // Whether a name read from the library file names an icon file of the
    // library: "ICO", a number of at least five digits, ".ICO" (letters in
    // any case), as NextIconFileName makes them. No other file of the icon
    // directory (the library file itself, say) may be read or deleted as an icon.
    static BOOL IsIconFileName(const CString& name);

    // 1 once the file was read (an empty file leaves the library as it was);
    // 0 without an icon directory or when the file does not open (reported
    // unless missing). Entries that are not icon file names are left out and
    // reported once, the first one named. A damaged file leaves the library
    // as it was and its archive exception passes on.
    BOOL Load();
    // As Load, a damaged file being reported here.
    BOOL LoadReportingErrors();
    // Writes the library file: under the caller's reservation when given (it
    // stays held). 0 without an icon directory, or after reporting a failure
    // (the file is then as it was).
    BOOL Save(CFile* lockHolder = nullptr);

    // A new, empty category at the end; null when one has exactly that name.
    CCategorieIcones* AddCategory(const CString& name);
    // Takes the category out and deletes it, with its icons' files when
    // `deleteFiles` is set. 0 when it is not in the library.
    BOOL RemoveCategory(CCategorieIcones* category, BOOL deleteFiles);
    // Exact, case-sensitive name; the first.
    POSITION FindCategory(const CString& name) const;
    CCategorieIcones* GetCategory(POSITION pos) const { return static_cast<CCategorieIcones*>(m_list.GetAt(pos)); }
    // The display icon of the first icon of that exact name, searched by
    // category in order, that has one; null for an empty name.
    HICON FindIcon(const CString& name) const;
    // "ICO%05d.ICO" from the next icon number up, the first no icon has
    // (compared without case); the number then stands one past it.
    CString NextIconFileName();
    BOOL IconNameExists(const CString& name) const;
    void DeleteAllCategories() { DeleteAll(TRUE); }

    int m_nNextIconNumber = 0;
};
