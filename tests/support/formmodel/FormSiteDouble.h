#pragma once
// The site of a form without window, for the form model's tests: what a
// running form answers when nothing shows it (no window, no document, no
// script, drawn 1:1), the design-time questions answered as the test sets
// them (FormAnswers), and what the objects tell it kept for the test to read.
// The form's objects are a list the test fills; the site owns them, its form
// object and its undo steps.

#include "forms/kit/FormContent.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperServer.h"
#include "forms/script/HyperVBPSOb.h"
#include "tests/support/formmodel/FormAnswers.h"

#include "platform/core/Collections.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CHyperOb;
class IDataExchange;
class CHyperTrackerBase;
class IControlPeer;
class CNativeControl;
class CPointTracker;

namespace vtest {

// Places `object` on the site's form: at the back (the end of the list), or
// at the front; with `rect` it is attached there (a new object gets its
// class defaults when `initNew`), else only sited.
void PlaceObject(CFormSite& site, CHyperOb* object, const RECT* rect = nullptr, BOOL front = FALSE,
                 BOOL initNew = FALSE);

class CFormSiteDouble : public CFormSite,
                        public CFormDesignSite,
                        public CFormRunSite,
                        public CFormWindowSite,
                        public IVarServerView,
                        public FormAnswers {
public:
    CFormSiteDouble();
    virtual ~CFormSiteDouble();
    CFormSiteDouble(const CFormSiteDouble&) = delete;
    CFormSiteDouble& operator=(const CFormSiteDouble&) = delete;

    // --- the form's objects: the content it shows, which the test fills ---
    CFormContent* GetContent() const override { return m_pContent.get(); }
    // Shows another content (one of the test's own kind) instead.
    void ShowContent(std::shared_ptr<CFormContent> content);
    // PlaceObject here.
    void AddObject(CHyperOb* object, const RECT* rect = nullptr, BOOL front = FALSE, BOOL initNew = FALSE)
    {
        PlaceObject(*this, object, rect, front, initNew);
    }
    CHyperObArray& GetObjects() { return m_pContent->GetObjects(); }
    int GetObjectCount() const { return m_pContent->GetObjectCount(); }
    CHyperOb* GetObjectAt(int index) const { return m_pContent->GetObjectAt(index); }
    CHyperBaseOb* FindObjectByCode(const char* code, const CRuntimeClass* cls = nullptr)
    {
        return m_pContent->FindObjectByCode(code, cls);
    }

    // --- the form and frame objects, the content's ---
    void CreateFormOb() { m_pContent->CreateFormOb(); }
    CHyperViewOb* GetFormOb() const { return m_pContent->GetFormOb(); }
    void SetFormOb(CHyperViewOb* form) { m_pContent->SetFormOb(form); }
    CHyperFrameOb* GetFrameOb() const { return m_pContent->GetFrameOb(); }
    // Not owned.
    void SetFrameOb(CHyperFrameOb* frame) { m_pContent->SetFrameOb(frame); }
    void SetServer(CHyperServer* server) { m_pServer = server; }
    CHyperServer* GetServer() const override { return m_pServer; }

    // --- the answers, as set by the test (with those of FormAnswers) ---
    BOOL m_bLoading = FALSE;
    BOOL m_bPasting = FALSE;
    int m_nGridX = 10;
    int m_nGridY = 10;
    int m_nZoom = 100;
    HyperHandleColors m_handleColors;
    // What the form's script answers a procedure call (no script: 0, nothing ran).
    std::function<int(const char* name, VARIANT* result, DISPPARAMS* arguments)> m_scriptProcedures;
    // Under the run view's names.
    void SetPrintMargins(const RECT& margins) { m_pContent->SetPrintMargins(margins); }
    void SetZoomValue(int zoom) { m_nZoom = zoom; }
    void SetGridSteps(int x, int y)
    {
        m_nGridX = x;
        m_nGridY = y;
    }

    // --- what the objects told the site, in order ---
    std::vector<std::pair<Event, CHyperBaseOb*>> m_objectEvents;
    std::vector<Command> m_commands;

    // --- CFormSite and its roles, all answered here ---
    CFormDesignSite& Design() override { return *this; }
    CFormRunSite& Running() override { return *this; }
    CFormWindowSite& Window() override { return *this; }
    BOOL Is(State state) const override;
    // Kept in m_objectEvents; a cleared selection or a reshaped form empties
    // the selection.
    void OnObjectEvent(Event event, CHyperBaseOb* object) override;
    CView* GetSiteWindow() override { return nullptr; }
    CDocument* GetFormDocument() const override { return nullptr; }
    void MarkRulers(const RECT*) override {}
    void InvalidateClient(const RECT*, BOOL) override {}
    void PaintNow(const RECT&) override {}
    // Fills the rectangle with white; FALSE without a form object.
    BOOL PaintBackground(CDC* dc, const RECT* rect) override;
    // The shown objects from `first` on that meet `clip`, back first.
    void DrawObjectsEx(CDC* dc, RECT clip, int first) override;
    LRESULT SendNotice(UINT, WPARAM, LPARAM, BOOL) override { return 0; }
    BOOL ShowContextMenu(CHyperOb*, POINT, UINT, BOOL) override { return FALSE; }
    BOOL IsActiveInPlace(const CHyperOb*) const override { return FALSE; }
    IControlPeer* MakeControlWindow(ControlWindow, CHyperCtrl*, WORD) override { return nullptr; }
    void OnControlMouse(CHyperOb*, UINT, DWORD, POINT) override {}
    int GetZoom() const override { return m_nZoom; }
    // Through `dc` when the form is not drawn 1:1; without one nothing.
    void MapPoints(POINT* points, int count, BOOL toClient, CDC* dc) override;
    CPoint GetScrollPosition() const override { return CPoint(0, 0); }
    void PrepareDC(CDC*) override {}
    CSize GetStep(BOOL snap) const override;
    CString* GetObjectTypeName(CString* out, CObject* object) override;
    void SetFlexRules(CHyperOb*, int, int) override {}
    IVarServerView* GetVarServerView() override { return this; }
    CObArray* GetMultiSelection() override { return &m_selection; }
    int GetCurrentIndex() const override { return m_nCurrentIndex; }
    void SetCurrentIndex(int index) override { m_nCurrentIndex = index; }
    const HyperFormatDefaults* GetFormatDefaults() const override { return m_format.bSet ? &m_format : nullptr; }
    const HyperHandleColors& GetHandleColors() const override { return m_handleColors; }
    BOOL ConstrainTrackRect(RECT*, int, BOOL, BOOL) override { return FALSE; }
    void OnObjectDragged(POINT, POINT, BOOL, BOOL) override {}
    void OnEndLinked(CHyperOb*, const char*, BOOL, int, BOOL) override {}
    BOOL EditPicture(CExtDib&) override { return FALSE; }
    BOOL ChooseControlClass(CLSID*, CString*, CString*) override { return FALSE; }
    void PushUndo(CHyperUndoState* state, BOOL keepRedo) override { KeepUndo(state, keepRedo); }
    // Kept in m_commands; TRUE.
    BOOL RunFormCommand(Command command, int value = 0, const char* text = nullptr) override;
    int SetBusy(int busy) override;
    // As a running form runs it: under the server lock, FALSE when the
    // end-run signal ended it.
    BOOL RunEventProcedure(CBoundValue* binding, DISPPARAMS* args) override;
    IScriptObject* GetScriptProxy() const override { return nullptr; }
    UINT AllocControlId(CHyperOb* object) override;
    void MapControlId(UINT id, CHyperOb* object) override;
    BOOL ForgetControlWindow(HWND) override { return TRUE; }
    void RegisterAccelerator(UINT key, CHyperOb* object) override;
    void RemoveAccelerator(UINT key, CHyperOb* object = nullptr) override;
    CHyperOb* ObjectFromAccelerator(UINT key) const override;
    // User mode (-709) and the form's back colour (-701).
    BOOL OnAmbientProperty(DISPID id, VARIANT* out) override;
    int CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments) override;

    // --- no window: nothing to make, show or drag ---
    BOOL MakeNativeControlWindow(CHyperCtrl*, CNativeControl&, DWORD, const RECT&, UINT) override { return FALSE; }
    void FocusSiteWindow() override {}
    void GetClientArea(RECT* out) override { *out = RECT{}; }
    void GetWindowArea(RECT* out) override { *out = RECT{}; }
    void ShowCursor(int) override {}
    void ShowFrameRect(const RECT&) override {}
    CWnd* GetFrameWindow() override { return nullptr; }
    void CloseFrameWindow() override {}
    BOOL IsSingleDocument() const override { return FALSE; }
    BOOL TrackGeometry(CHyperTrackerBase&, CWnd*, int, int, BOOL, CWnd*) override { return FALSE; }
    BOOL SetGeometryCursor(const CHyperTrackerBase&, UINT) override { return FALSE; }
    POINT TrackPoint(CPointTracker&, int x, int y, CWnd*) override { return POINT{x, y}; }
    HWND GetSiteHandle() const override { return nullptr; }
    void DrawOnClient(const std::function<void(CDC& dc)>&) override {}
    void OpenHelpTopic(DWORD) override {}
    BOOL OpenDocumentFile(const char*) override { return FALSE; }
    // A saving exchange refuses a value out of range (no window: no prompt).
    void CheckValueRange(IDataExchange* dx, double value, double minimum, double maximum, BOOL whole) override;

    // --- what the variable server asks: the frame object's locals ---
    BOOL HasFrameObject() const override { return GetFrameOb() != nullptr; }
    LONG GetVarBlockBase() const override;
    int GetLocalCount() const override;
    int GetLocalType(int index) const override;
    CString GetLocalName(int index) const override;
    void SetRedrawOnPump(BOOL) override {}
    BOOL PumpData(int) override { return FALSE; }
    void InvalidateAll() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    LONG PostPrintCommand() override { return 0; }

    int m_nBusy = 0;
    // The end-run signal ended a procedure run.
    BOOL m_bRunEnded = FALSE;

private:
    CMapWordToOb m_controlIdMap;
    CMapWordToOb m_acceleratorMap;
    CHyperServer* m_pServer = nullptr;
    UINT m_nNextControlId = 0x6F00;
    std::shared_ptr<CFormContent> m_pContent;
};

} // namespace vtest
