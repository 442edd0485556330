#pragma once
// CMaquetteDoc: the document of one screen mock-up: a form of the form kit
// tied to the logical model whose objects its controls show. Besides the
// form it keeps what needs no window (CMockupState: the mock-up part of the
// ".maq" file, protection, the workspace's record of the file) and the
// referents (the model objects that controls started or stopped using)
// that the next save leaves in the source model's links file.
//
// Members by theme: MaquetteDoc.cpp (state, source model, referents, form
// objects), MaquetteDocFile.cpp (the file, open, save, close, title),
// MaquetteLock.cpp (lock and password protection).

#include "forms/views/HyperOleDoc.h"
#include "mockup/controls/ControlSite.h"
#include "objects/mockup/MaquettePart.h"
#include "objects/mockup/MockupState.h"

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class CArchive;
class CCmdUI;
class CHyperFrameOb;
class CHyperOleView;
class CMaquetteView;
class CMockupDesignSite;
class CMessageDoc;
class CMessageObject;
class CNormeMaq;
struct CRuntimeClass;

// The filter extension of the mock-up template (kind 5), upper-cased, with no
// leading "."; "MAQ" when no such template is registered.
CString GetMaquetteFileExtension();

// It answers its controls (CMockupDocumentSite).
class CMaquetteDoc : public CHyperOleDoc, public CMockupDocumentSite, public CMockupState {
    DECLARE_DYNCREATE(CMaquetteDoc)
public:
    // Referent kinds left in the source model's links file.
    enum : DWORD { kReferentUses = 2, kReferentNoLongerUses = 4 };

    CMaquetteDoc();
    ~CMaquetteDoc() override;
    CMaquetteDoc(const CMaquetteDoc&) = delete;
    CMaquetteDoc& operator=(const CMaquetteDoc&) = delete;

    // --- the framework's (MaquetteDocFile.cpp) -------------------------------------------------
    // The mock-up part, then (unless header-only) the form.
    void Serialize(CArchive& ar) override;
    // TRUE when the base succeeded; the model is then asked for, which never fails it.
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    BOOL OnSaveDocument(LPCTSTR path) override;
    void OnCloseDocument() override;
    BOOL SaveModified() override;
    BOOL DoSave(LPCTSTR path, BOOL replace = TRUE) override;
    void SetTitle(const CString& title) override;
    void SetPathName(const CString& path, BOOL addToMru = TRUE) override;
    void DeleteContents() override;

    // The logical model of a new mock-up, asked for in the model selection
    // dialog; no choice leaves the mock-up without data.
    void ChooseSourceModel();

    // --- reading without a window (MaquetteDocFile.cpp) ---------------------------------------
    // Reads the file at `path` into this new document as opening it would,
    // with no frame and no window: `view`, never created as a window, reads
    // the form's view part beside a frame object of the document's own; the
    // document keeps both. FALSE (reported) when the file cannot be read.
    BOOL ReadWithoutFrame(const CString& path, std::unique_ptr<CHyperOleView> view);
    BOOL IsReadWithoutFrame() const { return m_pReadView != nullptr; }
    // The mock-up open in the mock-up template (model kind 5) at `path`, or null.
    static CMaquetteDoc* FindOpen(const CString& path);

    // --- the source model (MaquetteDoc.cpp) ---------------------------------------------------
    // The open source model, or null. A missing model (36049) or another file
    // (36048) is reported and switches data access off until the next opening.
    CMessageDoc* FindSourceModel(BOOL show) override;
    // FALSE only when the user cancels the change of model (36014).
    BOOL SetSourceModel(const CString& path, BOOL ask);
    // TRUE when the sub-model changed.
    BOOL SetSourceSubModel(const CString& path, const CString& name, WORD number, BOOL ask);
    // TRUE without a sub-model; else when one of the object's figures (a
    // table's, for an attribute) is in the sub-model; FALSE for null.
    BOOL IsInSourceSubModel(CMessageObject* object) const;
    // Data access is off for an empty path, on otherwise.
    void SetSourceModelPath(const CString& path);
    BOOL IsDataAccessOff() const { return m_bDataAccessOff; }
    void SetDataAccessOff(BOOL off) { m_bDataAccessOff = off; }

    // --- referents ----------------------------------------------------------------------------
    // The model itself (no object); the document is marked modified.
    void AddReferent(DWORD kind);
    // An object of the model; nothing for id 0 or without a source model.
    void AddObjectReferent(DWORD kind, LONG objectId) override;
    // CAbonnementReferent records waiting for the next save.
    const CObList& GetPendingReferents() const { return m_pendingReferents; }
    // Leaves the pending referents in the links file; the ones that could not
    // be written stay pending. TRUE when none is left.
    BOOL WriteReferents();

    // --- the form's objects -------------------------------------------------------------------
    // Of a data-bound control: kind 2 its CAssocRun, kind 1 its annotation
    // (CValeurTexte); null otherwise.
    CObject* GetDataSourceOf(int kind, CObject* formObject) const;
    // Every form object (or the data-bound ones and tab controls), each added
    // at the head of the list.
    void CollectFormObjects(CObList& list, BOOL dataBoundOnly);
    // Positions of the form objects of that class among the window-backed controls.
    void FindFormObjectsOfClass(const CRuntimeClass* runtimeClass, CWordArray& positions);
    // The design view (the main form view), or null; defined with the view
    // (mockup/views/MaquetteView.cpp), which the document's own code reaches
    // through GetDesign.
    CMaquetteView* GetMaquetteView();
    // What the document asks of that view, or null.
    CMockupDesignSite* GetDesign();
    // Whether the form view is in design mode (FALSE without one).
    BOOL IsFormDesigning();

    // --- names --------------------------------------------------------------------------------
    CString GetFormCaption();
    // The identifier made from `name`; the workspace header gets a copy.
    void SetFormIdentifier(const CString& name);
    // The workspace renamed the mock-up.
    void Rename(const CString& name);
    BOOL IsNameFollowingFile() const { return m_bNameFollowsFile; }
    // The naming norm in force (the main frame's default), or null.
    CNormeMaq* GetCurrentNorme() const override;

    // --- protection (MaquetteLock.cpp) --------------------------------------------------------
    // Whether `typed` opens the mock-up.
    BOOL CheckPassword(const CString& typed) const;

    // --- state --------------------------------------------------------------------------------
    // Header-only: Serialize reads the mock-up part and not the form.
    void SetHeaderOnlyLoad(BOOL on) { m_bHeaderOnly = on; }
    BOOL IsClosing() const { return m_bClosing; }

    // --- export (mockup/export/MaquetteExport.cpp, E) ----------------------------------------
    // Hands the mock-up to KX, which writes it for `target` (0 to 3) at
    // `filePath`; FALSE only when KX refuses to start. `single` is FALSE
    // inside a project export.
    BOOL ExportMaquette(int target, CString exportDir, CString filePath, CString dataSource, BOOL exportForm,
                        BOOL single);

    // --- commands -----------------------------------------------------------------------------
    void OnUpdateFileSave(CCmdUI* cmdUI);
    void OnUpdateFileSaveAs(CCmdUI* cmdUI);
    // "&Modèle..." (25976): the mock-up options, then the norm in force again.
    void OnModelOptions();

    // A new mock-up stamp: random, never 0.
    static DWORD NewMockupStamp();

protected:
    // The name step: the form's caption, or its frame object's; before the
    // parts are written, after they are read.
    void NameForm(const CString& file, BOOL storing);
    // The form's objects as the file would hold them (to tell whether a
    // refresh changed any).
    std::vector<BYTE> StoredFormObjects();
    // Main frame and explorer follow a change of source model.
    void AnnounceSourceChange();
    // The view's whole-form refresh of data state for `model` (null: none).
    void RefreshDataState(CMessageDoc* model);
    // TRUE when a control of the form still uses the id.
    BOOL IsObjectIdUsed(LONG id);
    // The links file could not take the referents: they wait for the next save.
    void ReportUnwrittenReferents(const CString& mailbox);

    DECLARE_MESSAGE_MAP()

    BOOL m_bDataAccessOff = TRUE;
    CObList m_pendingReferents;         // CAbonnementReferent, owned
    BOOL m_bHeaderOnly = FALSE;
    BOOL m_bNameFollowsFile = TRUE;
    BOOL m_bModifiedOnLoad = FALSE;
    BOOL m_bClosing = FALSE;
    CString m_strArchivePath;            // the file being read or written
    // A document read without a frame: its frame object and its view object.
    std::unique_ptr<CHyperFrameOb> m_pReadFrame;
    std::unique_ptr<CHyperOleView> m_pReadView;
};
