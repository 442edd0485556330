#pragma once
// Document templates: what makes a document of one kind with its frame and
// view, the strings that describe the kind (title, file filter, extension)
// and the menu shown while one of its documents is active. The application
// keeps the templates and opens documents through them (WinApp.h).

#include "platform/core/Document.h"
#include "platform/ui/Menu.h"

#include <vector>

class CFrameWnd;

// File/New with several document kinds asks which one in this dialog: a list
// of the kinds' file-new names, OK and Cancel.
enum : UINT { IDD_NEW_DOC_TYPE = 30722, IDC_NEW_DOC_TYPE_LIST = 1100 };

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // Fields of the template's string (resource id), separated by '\n'.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    // Loads the string and the shared menu of the resource id.
    virtual void LoadTemplate();
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    // "Name (*.ext)|*.ext|" for the file dialogs; empty without a filter. The
    // extension field may name several (".txt,.sql"): "*.txt;*.sql", the
    // first being the one a saved file gets by default.
    CString GetFileFilter() const;

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);

    virtual CDocument* CreateNewDocument();
    // A new frame with its view for `doc`; `other` is a frame to copy from
    // (unused). Null when it cannot be made: nothing of the frame is left then.
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    // A new document (null path) or the file at `path`, in a new frame; null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* doc) = 0;
    // How well the file suits this template; yesAlreadyOpen with the document when it is open.
    virtual Confidence MatchDocType(LPCTSTR path, CDocument*& match);

    // Asks each modified document; FALSE once one is cancelled.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    HMENU m_hMenuShared = nullptr;

protected:
    CString m_strDocStrings;
    CMenu m_menuShared;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass);
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    // "<document name><n>", n counting the untitled documents of this template.
    void SetDefaultTitle(CDocument* doc) override;

    UINT m_nUntitledCount = 0;

private:
    std::vector<CDocument*> m_docList;
};
