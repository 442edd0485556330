#pragma once
// The document base: a path, a title, a modified flag and the views that show
// it. It runs without windows; the user-interface layer implements CDocView.

#include "platform/core/CmdTarget.h"
#include "platform/core/String.h"

#include <exception>
#include <vector>

class CArchive;
class CDocument;

// The framework's prompts are texts of the program's string table, which the
// user-interface layer holds; it installs the loader that reads them. Without
// one (headless use) the program's French texts answer.
using FrameworkStringLoader = BOOL (*)(UINT id, CString& text);
// Installs a loader and returns the previous one (null for none).
FrameworkStringLoader SetFrameworkStringLoader(FrameworkStringLoader loader);
// The text of a framework prompt; empty for an id nobody knows.
CString LoadFrameworkString(UINT id);

class CDocView {
public:
    virtual ~CDocView() = default;
    // The document changed; `hint` and `hintObject` say what, as the sender chose.
    virtual void OnDocumentUpdate(CDocView* sender, LPARAM hint, CObject* hintObject) = 0;
    CDocument* GetDocument() const { return m_pDocument; }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title) { m_strTitle = title; }
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the file name the title.
    virtual void SetPathName(const CString& path);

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
    virtual void ReportSaveLoadException(LPCTSTR path, const std::exception& error, BOOL saving);

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    std::vector<CDocView*> m_views;
};
