#pragma once
// The documentation library (docgen/): dossiers (here, ListDossiers.h),
// editions and their levels (Edition.h, EditionLevel.h), the RTF templates
// and page header and footer files compiled onto the application's font and
// colour registries (CompiledFile.h, ListeStyleRTF.h), and the host through
// which it asks for its windows (ModelDialogHost.h; docgen/views answers).
//
// A documentation dossier: the named composition of the documentation of one
// model kind (its editions and their order, the presentation parts around
// them, default sort and inclusions, diagram layout), kept in its own file
// "DOSS%04d.DSR" of the dossier directory.

#include "docgen/EditionLevel.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

inline constexpr UINT kIdsStandardDossier = 240; // "Standard"

class CAtomicFile;
class CDocument;
class CEdition;
class CEntetePiedDocument;
class CFile;
class CMessageDoc;
class CWnd;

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
    // The number of workspace models open in the program (the model's first
    // diagram window counts them; 0 without one).
    int CountOpenModels() const;

    // --- Generation of the RTF document
    // Writes the document of the model: the result file asked for under
    // `dialog`, the head, the presentation parts, the diagrams and every
    // edition of the order. 0 when nothing was generated (empty order, no
    // result file, nothing to write: the first and the last say why), else
    // 1, also after a fault: the result file then keeps what it held before.
    int Generate(CMessageDoc* document, CWnd* dialog);
    // Opens the result and writes the head and the front parts.
    BOOL BeginDocument(CWnd* dialog);
    // Asks for the result file and opens it (written whole when complete).
    BOOL OpenOutput(CWnd* dialog);
    void WriteHead();
    // An INCLUDE field of the documents directory's file; FALSE (nothing
    // written) for an empty or refused name or without the directory.
    BOOL IncludeFile(const CString& name);
    // A new section, landscape or portrait, with the section defaults.
    void SectionBreak(BOOL landscape);
    void SectionDefaults();
    void EmptyHeaderFooter();
    // Writes a picture section to the output: the mock-up's picture, or the
    // diagram of the model's first view without one.
    virtual void InsertPicture(CDocument* mockup);
    // The index, the document's end; the result is kept and 5108 offers to
    // show it.
    BOOL Finish(CWnd* dialog);

    // What the editions use while a generation runs.
    CFile* GetOutputFile() const;
    CEntetePiedDocument* GetHeaderFooter() const { return m_pHeaderFooter; }
    CMessageDoc* GetModelDocument() const { return m_pDocument; }
    // The model documented (Generate sets it too), so that CountOpenModels
    // can be asked before a generation.
    void SetModelDocument(CMessageDoc* document) { m_pDocument = document; }
    // Something has been written: the next part begins with a section break.
    BOOL IsWritten() const { return m_bWritten; }
    void SetWritten(BOOL written) { m_bWritten = written; }
    const CString& GetResultPath() const { return m_strResultPath; }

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
    // Work member, not stored: the models open before the generation, set
    // by the dossier dialog.
    int m_nOpenModels = 0;

private:
    void CreateDefaultComposition();
    void DeleteEditions();
    void Upgrade(int version);
    // The path of the dossier file; FALSE without a name or a directory.
    BOOL GetFilePath(CString& path) const;
    // The passes over the sub-models and the editions of a generation.
    // FALSE when an edition failed (its fault shown).
    void WriteEditions();
    void GenerateEdition(SHORT code);
    // A cover page, table of contents or index: its own section.
    void WritePresentationPart(BOOL included, const CString& file);
    void WritePictureBits(const CString& path);
    void WritePicturePageHeaderFooter();
    void WriteText(const CString& text);
    // The output and the page header/footer file let go: the result file
    // replaced by what was written (kept), else left as it was.
    void ReleaseOutput(BOOL keep);

    CString m_strName;
    CString m_strFileName;
    CObList m_editions{10}; // owned
    CWordArray m_order;
    CClassement m_standardSort{1, TRUE};
    SHORT m_nModelKind = 0;
    // Work members of a generation, not stored.
    CAtomicFile* m_pOutput = nullptr;                // owned
    CEntetePiedDocument* m_pHeaderFooter = nullptr; // owned
    CMessageDoc* m_pDocument = nullptr;
    CString m_strResultPath;
    BOOL m_bWritten = FALSE;
    // The slot the page header/footer blocks reach the dossier through.
    CDossier* const m_pSelf = this;
};
