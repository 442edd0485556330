#pragma once
// The document base: a path, a title, a modified flag and the views that show
// it. It runs without windows; the user-interface layer implements CDocView.

#include "platform/core/CmdTarget.h"
#include "platform/core/CommandIds.h"
#include "platform/core/String.h"

#include <exception>
#include <vector>

class CArchive;
class CDocument;
class CDocTemplate;
class CFrameWnd;

// The framework's prompts are texts of the program's string table, which the
// user-interface layer holds; it installs the loader that reads them. Without
// one (headless use) the program's French texts answer.
using FrameworkStringLoader = BOOL (*)(UINT id, CString& text);
// Installs a loader and returns the previous one (null for none).
FrameworkStringLoader SetFrameworkStringLoader(FrameworkStringLoader loader);
// The text of a framework prompt; empty for an id nobody knows.
CString LoadFrameworkString(UINT id);

// Asks the user where to save a document that has no file yet (the user
// interface installs a file dialog); FALSE when the user cancelled. Without
// one, saving an untitled document is cancelled.
using DocumentPathChooser = BOOL (*)(CDocument& document, CString& path);
DocumentPathChooser SetDocumentPathChooser(DocumentPathChooser chooser);
// Hears of every document of a template that ends, so that the template
// forgets it. Returns the previous hook.
using DocumentEndHook = void (*)(CDocument* document);
DocumentEndHook SetDocumentEndHook(DocumentEndHook hook);

class CDocView {
public:
    virtual ~CDocView() = default;
    // The document changed; `hint` and `hintObject` say what, as the sender chose.
    virtual void OnDocumentUpdate(CDocView* sender, LPARAM hint, CObject* hintObject) = 0;
    CDocument* GetDocument() const { return m_pDocument; }
    // The frame window that shows the view; null for a view without windows.
    virtual CFrameWnd* GetViewFrame() const { return nullptr; }
    // The document is closing: a view in a window closes its frame.
    virtual void OnCloseDocumentView() {}
    // The document's title changed: a view in a window retitles its frame.
    virtual void OnDocumentTitleChanged() {}

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

// Hears every path a document takes (opened or saved under it): the
// application keeps its recent-file list with it. Returns the hook it replaces.
using DocumentPathHook = void (*)(const CString& path);
DocumentPathHook SetDocumentPathHook(DocumentPathHook hook);

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // The views hear of a new title, so that their frames show it.
    virtual void SetTitle(const CString& title);
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the file name the title; `addToMru` FALSE keeps the path out
    // of the recent files (a name the user has not chosen yet).
    virtual void SetPathName(const CString& path, BOOL addToMru = TRUE);

    virtual BOOL IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CDocView* view);
    void RemoveView(CDocView* view);
    POSITION GetFirstViewPosition() const;
    CDocView* GetNextView(POSITION& pos) const;
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    void UpdateAllViews(CDocView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; on failure reports it, empties the
    // document and returns FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR path);
    // Writes the whole file through Serialize, atomically; on failure reports
    // it, leaves the previous file as it was and returns FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Makes `ar` an archive of this document: its document, and what the
    // document says of the format (a model sets its file version and mode).
    virtual void AttachArchive(CArchive& ar);
    virtual void ReportSaveLoadException(LPCTSTR path, const std::exception& error, BOOL saving);

    // Closing: TRUE when `frame` may close. A frame that is not the last one
    // showing the document always may; the last asks SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Asks whether to save a modified document: Yes saves (FALSE when saving
    // failed or was cancelled), No leaves it, Cancel answers FALSE.
    virtual BOOL SaveModified();
    // Saves to `path`, or asks for one when it is null or empty; `replace`
    // makes the chosen file the document's path.
    virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);

    // The document's commands (its message map): File/Close asks to save,
    // then closes the document with its windows; File/Save saves under the
    // path (asking for one without); File/Save as always asks.
    void OnFileClose();
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }
    // Saves to the document's own file, asking for one when it has none.
    virtual BOOL DoFileSave();
    // Called when a view leaves; a document that deletes itself closes once
    // its last view is gone.
    virtual void OnChangedViewList();

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // Set by the template that made the document.
    CDocTemplate* m_pDocTemplate = nullptr;
    // TRUE for documents made by a template: OnCloseDocument deletes them.
    BOOL m_bAutoDelete = FALSE;

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    std::vector<CDocView*> m_views;
    bool m_closing = false;
};
