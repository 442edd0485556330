#pragma once
// CControlesDoc: the document of a check-results window. It holds the run it
// shows and is never saved; closing it deletes the run.

#include "platform/core/Document.h"

#include <memory>

class CDocTemplate;
class CResultatControle;

class CControlesDoc : public CDocument {
    DECLARE_DYNCREATE(CControlesDoc)
public:
    // The template's resources: document strings, menu and accelerators.
    enum : UINT { kTemplateId = 4 };

    CControlesDoc();
    ~CControlesDoc() override;

    // Takes the run (the previous one is deleted).
    void SetResult(CResultatControle* result);
    CResultatControle* GetResult() const { return m_pResult.get(); }

    // A results window shows what a run found: there is nothing to save.
    BOOL SaveModified() override { return TRUE; }

    // The application's template of results windows: a plain MDI child with
    // the results view.
    static CDocTemplate* CreateTemplate();

private:
    std::unique_ptr<CResultatControle> m_pResult;
};
