#pragma once
// Domains: named value domains of the workspace that model objects refer to
// by name. The domain library "VANDREL.DMN" (directory of kind 2) keeps them
// with their descriptions and which one is current; the current domain's
// name is also kept in the user's settings, and wins when it matches.

#include "document/WorkspaceLibrary.h"
#include "platform/core/Time.h"

class CFile;

class CDomaine : public CObject {
    DECLARE_SERIAL(CDomaine)
public:
    CDomaine();
    explicit CDomaine(const CString& name);

    // Creates the target first when asked; then copies the texts, both
    // times and the current flag.
    void CopyTo(CDomaine*& target, BOOL create) const;

    // Version 1, the five texts, both times (a negative time read becomes
    // now), the current flag as 16 bits.
    void Serialize(CArchive& ar) override;

    CString m_strName;       // at most 32 characters in the entry dialog
    CString m_strLabel;      // at most 100
    CString m_strAnnotation;
    CString m_strNotes;
    CString m_strAttachedFile;
    CTime m_timeCreation;
    CTime m_timeModification;
    DWORD m_bCurrent = 0;
};

class CListDomaines : public CLibraryList {
    DECLARE_SERIAL(CListDomaines)
public:
    CListDomaines() : CLibraryList(RUNTIME_CLASS(CDomaine)) {}

    static constexpr const char* kFileName = "VANDREL.DMN";
    static CString GetLibraryPath();

    // The library file; see LoadFile.
    BOOL Load();
    // As Load, a damaged file being reported here (0, the library as it was).
    BOOL LoadReportingErrors();
    // 1 when the file was read. A missing file, or one held by others beyond
    // the retries, gives 0 silently; other open failures are reported. An
    // empty file leaves the list as it was; a damaged one too, and its
    // archive exception passes on.
    BOOL LoadFile(const CString& path);
    // Writes the library: under the caller's reservation when one is given
    // (it stays held), else as an exclusive open would. A failure is
    // reported and gives 0; the file is then as it was.
    BOOL Save(CFile* lockHolder = nullptr);

    // Name compared without regard to (ASCII) case; the first, or null.
    CDomaine* FindDomaine(const CString& name) const;
    // Empties `names`, then every name in library order.
    void GetNames(CStringList& names) const;
    // The target's domains are deleted; it receives copies (deep) or these
    // very domains (the caller then empties one list without deleting).
    void CopyTo(CListDomaines& target, BOOL deep) const;

    // The domain named in the user's settings when one matches exactly,
    // else the last flagged one (whose name is then stored when the
    // settings held none); null when there is neither.
    CDomaine* GetCurrentDomaine() const;
    // Flags the domain (every domain's modification time changes); null
    // flags the first domain. The settings then hold its name.
    void SetCurrentDomaine(CDomaine* domain);

    // The library edit: reserves the file (0 after a message when another
    // user holds it or it cannot be reserved), edits a deep copy in the
    // domain dialog, and on OK takes the copy's domains over and saves
    // before the reservation is released. 1 when the dialog was shown.
    BOOL Edit();
    // The library protected by the administrator: the domain dialog shows a
    // deep copy; nothing is reserved, taken back or saved.
    void Consult();

    // Called on a list read from an import file: merges its domains into
    // `library`, asking about names the library has already; the domains
    // taken leave this list, the ones left are the caller's to delete.
    // Cancel puts the library back as it was. The library is saved in every
    // case (under `lockHolder` when the caller holds the reservation);
    // returns the result of the save.
    BOOL ImportInto(CListDomaines& library, CFile* lockHolder = nullptr);

    CDomaine* GetAt(POSITION pos) const { return static_cast<CDomaine*>(m_list.GetAt(pos)); }

protected:
    // Shows the domain library dialog on the working copy; IDOK keeps it.
    virtual INT_PTR RunLibraryDialog(CListDomaines& working);
};

