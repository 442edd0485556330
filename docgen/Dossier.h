#pragma once
// A documentation dossier: the named composition of the documentation of one
// model kind (its editions and their order, the presentation parts around
// them, default sort and inclusions, diagram layout), kept in its own file
// "DOSS%04d.DSR" of the dossier directory.

#include "docgen/EditionLevel.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class CDocument;
class CEdition;

class CDossier : public CObject {
    DECLARE_SERIAL(CDossier)
public:
    // The version written; older files are upgraded as they are read.
    static constexpr WORD kFileVersion = 32;

    CDossier() = default; // no edition, model kind 0: used when reading
    // With the default composition of the model kind (nothing in the order).
    CDossier(const CString& name, SHORT modelKind);
    ~CDossier() override; // deletes the editions

    CDossier(const CDossier&) = delete;
    CDossier& operator=(const CDossier&) = delete;

    // The dossier file; reading brings an older layout up to date.
    void Serialize(CArchive& ar) override;

    CEdition* FindEdition(SHORT code) const;
    // Removes and deletes the first edition of that code; the order is kept.
    BOOL RemoveEdition(SHORT code);
    // Sets the edition's flag and appends its code to the order, or removes
    // the code's first occurrence.
    void SetEditionIncluded(CEdition* edition, BOOL included);
    // TRUE when one edition's first level has its compiled template.
    BOOL HasReadyEdition() const;
    // Whether the dossier can generate anything: one edition is available.
    BOOL IsAvailable() const { return HasReadyEdition(); }

    // The first free "DOSS%04d.DSR" of the dossier directory; FALSE without one.
    BOOL AllocateFileName();
    // Writes the file (choosing its name first when it has none); FALSE when
    // no dossier directory is configured or the write failed (reported).
    BOOL Save();
    // Reads the dossier back from its file, dropping changes; an empty file
    // leaves it as it is. Open failures are reported.
    void Reload();
    // Reads the dossier from the dossier directory and its file name.
    void Load() { Reload(); }
    // Copies the stored settings into the target (a new dossier of the same
    // name and kind when null), the editions pairwise, then the order.
    void CopyInto(CDossier*& target) const;
    // Gives the processing mock-up editions this dossier (after reading).
    void BindMockupEditions();
    // Writes a picture section to the output: the mock-up's picture, or the
    // diagram of the model's first view without one.
    virtual void InsertPicture(CDocument* mockup);

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& name) { m_strFileName = name; }
    SHORT GetModelKind() const { return m_nModelKind; }
    CObList& GetEditions() { return m_editions; }
    const CObList& GetEditions() const { return m_editions; }
    CWordArray& GetOrder() { return m_order; }
    const CWordArray& GetOrder() const { return m_order; }
    CClassement& GetStandardSort() { return m_standardSort; }

    // Stored settings, as the dossier pages edit them.
    BOOL m_bCoverPage = FALSE;
    BOOL m_bTableOfContents = FALSE;
    BOOL m_bIndex = FALSE;
    BOOL m_bGraphics = TRUE;
    BOOL m_bBlackAndWhite = FALSE;
    CRect m_margins{25, 25, 25, 25}; // millimetres
    BOOL m_bHeader = TRUE;
    BOOL m_bFooter = TRUE;
    CString m_strCoverFile;
    CString m_strHeaderFooterFile;
    CString m_strTableOfContentsFile;
    CString m_strIndexFile;
    BOOL m_bAnnotation = TRUE;
    BOOL m_bAssociatedFile = TRUE;
    BOOL m_bFreeText = TRUE;
    int m_nFormat = 0;
    BOOL m_bGraphicsAfterSheet = TRUE;

private:
    void CreateDefaultComposition();
    void DeleteEditions();
    void Upgrade(int version);
    // The path of the dossier file; FALSE without a name or a directory.
    BOOL GetFilePath(CString& path) const;

    CString m_strName;
    CString m_strFileName;
    CObList m_editions{10}; // owned
    CWordArray m_order;
    CClassement m_standardSort{1, TRUE};
    SHORT m_nModelKind = 0;
};
