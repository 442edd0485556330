#pragma once
// Document templates: what makes a document of one kind, the strings that
// describe the kind (title, file filter, extension) and the documents it made;
// and the application's list of them. A document's frame with its view, and
// the menu shown while one of the kind is active, are the window layer's: it
// installs the maker of them (CDocFrameMaker). Without one, a template makes
// no frames, and so opens no documents.

#include "platform/core/Document.h"

#include <vector>

class CFrameWnd;
struct HMENU__;
using HMENU = HMENU__*;

class CDocTemplate;

// What a template asks of the window layer.
class CDocFrameMaker {
public:
    virtual ~CDocFrameMaker() = default;
    // The shared menu of the resource id, null without one; the template
    // hands it back to ReleaseSharedMenu when it goes.
    virtual HMENU LoadSharedMenu(UINT resourceId) = 0;
    virtual void ReleaseSharedMenu(HMENU menu) = 0;
    // A new frame with its view for `doc` (see CDocTemplate::CreateNewFrame).
    virtual CFrameWnd* CreateNewFrame(CDocTemplate& docTemplate, CDocument* doc, CFrameWnd* other) = 0;
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) = 0;
    // Closes a frame that was made; its document closes with its last view.
    virtual void DestroyFrame(CFrameWnd* frame) = 0;
};
// Installs a maker and returns the previous one (null for none).
CDocFrameMaker* SetDocFrameMaker(CDocFrameMaker* maker);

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
    // The extensions of an extension field (commas or semicolons between them).
    static std::vector<CString> SplitExtensions(const CString& field);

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

// The application's templates, in the order they were added; it owns them.
class CDocManager {
public:
    CDocManager() = default;
    ~CDocManager(); // deletes the templates
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Once each.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templates; }

private:
    std::vector<CDocTemplate*> m_templates;
};
// The running application's templates, null without an application; the
// application installs its own while it lives. Returns the previous one.
CDocManager* AfxGetDocManager();
CDocManager* SetDocManager(CDocManager* manager);
