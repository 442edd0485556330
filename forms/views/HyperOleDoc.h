#pragma once
// The form document: the document of one form file. It finds its form views
// (the first is the main view) and their frame, and from then on holds the
// content of each view part (CFormContent: the objects, the form and frame
// objects), which the view goes on showing. It archives them through its
// views (the frame part, the main view's part, the further views' parts
// and, when the kit's thumbnail switch is on, a thumbnail trailer),
// ties its title to the caption of the frame object, and adapts Save, Save
// As and Close to the two modes of a form: in design mode they save the form
// file, at run time Save records the form's data.
//
// A form whose view part was cut short when read opens read-only: Save
// refuses with a message (the file on disk holds more than the form now
// does), Save As writes elsewhere. Temporary form files ("~VOV...") never
// reach the recent-file list and are deleted with their document.

#include "forms/kit/FormFileVersion.h"

#include "platform/core/Collections.h"
#include "platform/core/Document.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class CArchive;
class CCmdUI;
class CFormContent;
class CHyperFrame;
class CHyperFrameOb;
class CHyperOleView;
class CHyperRunView;

// "This form could not be read whole: it is open read-only. Save it under another name with Save As."
constexpr UINT kIdsFormReadOnlyCutShort = 26706;
// "Record changes to database?"
constexpr UINT kIdsRecordChanges = 26640;
// Sent to the form's frame after each successful save; lParam: the path (LPCTSTR).
constexpr UINT kMsgFormDocumentSaved = 0x8213;

class CHyperOleDoc : public CDocument, public IFormFileVersion {
    DECLARE_DYNCREATE(CHyperOleDoc)
public:
    CHyperOleDoc();
    ~CHyperOleDoc() override;

    // The first form view of the document; the other form views become the
    // further views. The view list is walked once only: a view attached
    // after the first answer is not taken. Null without a form view.
    CHyperOleView* GetFormView();
    // The further form views, in the order they were found.
    int GetFurtherViewCount() const { return static_cast<int>(m_furtherViews.GetSize()); }
    CHyperOleView* GetFurtherView(int index) const;
    // The content of each view part, once the views were found: the main
    // view's first, then the further views' in their order. Null out of range.
    int GetContentCount() const { return static_cast<int>(m_contents.size()); }
    CFormContent* GetContent(int part) const;
    // The parent frame of the main view; null when it is not a design frame.
    CHyperFrame* GetFormFrame();
    // The form's frame object: the design frame's, else the main view's. A
    // form just read meets it only at its first activation. Null for none.
    CHyperFrameOb* GetFrameObject();

    // The document archive: frame part, main view part, further view parts,
    // and when storing with the thumbnail switch on and no further view, the
    // thumbnail trailer.
    void Serialize(CArchive& ar) override;

    // The title becomes the frame object's caption; the document takes it
    // back from there.
    void SetTitle(const CString& title) override;
    // Temporary form files and paths with "~" are kept out of the recent
    // files; the frame hears whether the file is read-only. Naming the file
    // (opening, saving) leaves the caption as the form holds it: the title
    // follows the caption, or is the file name while the caption is empty.
    void SetPathName(const CString& path, BOOL addToMru = TRUE) override;
    // At run time a view opened for running only, or a read-only file, is
    // never marked modified.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    // Design mode: the usual question. At run time: pending data is recorded
    // or dropped (26640), or the close is refused.
    BOOL SaveModified() override;
    // The default save; a success tells the frame (0x8213). A cut-short form
    // refuses to overwrite its own file.
    BOOL DoSave(LPCTSTR path, BOOL replace = TRUE) override;
    void DeleteContents() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // A cut-short form refuses its own file (the user is told).
    BOOL OnSaveDocument(LPCTSTR path) override;

    // The form was read cut short: its own file may not be overwritten.
    BOOL IsCutShortReadOnly() const { return m_bCutShortReadOnly; }
    // The document's file is a temporary form file (Run Preview's copy): it
    // is no file of the user's, and it goes with the document.
    BOOL IsTemporaryFile() const;
    // The file version of the document (the mock-up document's; pictures read it).
    WORD GetFileVersion() const override { return m_wFileVersion; }
    void SetFileVersion(WORD version) { m_wFileVersion = version; }

    // Commands: Save (57603), Save As (57604), Close (57602).
    void OnFormSave();
    void OnUpdateFormSave(CCmdUI* cmdUI);
    void OnFormSaveAs();
    void OnUpdateFormSaveAs(CCmdUI* cmdUI);
    void OnFormClose();

protected:
    // Save or Save As with the forms directory made when missing; the
    // working directory is never changed.
    BOOL SaveInFormsDirectory(BOOL saveAs);
    // The frame hears whether the document's file is read-only (or the form
    // was read cut short).
    void TellFrameReadOnly();
    // Design mode of the main view (FALSE without one).
    BOOL IsDesigning();

    DECLARE_MESSAGE_MAP()

    CHyperOleView* m_pMainView = nullptr; // the view list's
    BOOL m_bViewsFound = FALSE;
    CObArray m_furtherViews;              // CHyperOleView*, the view list's
    // Shared with the views that show them.
    std::vector<std::shared_ptr<CFormContent>> m_contents;
    WORD m_wFileVersion = 0;
    BOOL m_bCutShortReadOnly = FALSE;
    BOOL m_bNamingFile = FALSE; // SetPathName is titling the document
};
