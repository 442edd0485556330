#pragma once
// The run frame: the MDI child frame that shows one form. It knows the form
// views it holds, registers itself in the kit's list of open form frames,
// places new form frames, answers context help with the object under the
// mouse and offers the hooks the kit's automation calls when data is
// pumped, cleared or refreshed in every open form.

#include "controls/frame/VRMDIChildWnd.h"
#include "forms/kit/HyperFrameOb.h"
#include "platform/core/Collections.h"

class CHyperRunView;

class CHyperRunFrame : public CVRMDIChildWnd, public IFormFrameArea {
    DECLARE_DYNCREATE(CHyperRunFrame)
public:
    CHyperRunFrame();
    ~CHyperRunFrame() override;

    // --- the frame's own slots ---
    // Hooks of the all-frames operations (PumpDataAllFrames...): after this
    // frame's views pumped, before they are cleared, before they get a GUI event.
    virtual int OnPumpDataAll(int arg);
    virtual int OnClearDataAll();
    virtual void OnGUIEventAll(int arg);
    // The client rectangle the views may use: the client area less the 3-D
    // client edge (4 pixels right and bottom).
    void GetViewArea(RECT* out) override;
    // The first form view attached becomes the main view; later ones are
    // appended to the other views.
    virtual void AddFrameChild(CObject* view);
    virtual BOOL IsDesignMode();
    virtual BOOL IsRunOnly();
    // The form's file is read-only (the form document tells after naming it).
    virtual BOOL SetReadOnly(BOOL readOnly);
    virtual BOOL IsReadOnly();

    CHyperRunView* GetMainView() const { return m_pMainView; }
    int GetOtherViewCount() const { return static_cast<int>(m_otherViews.GetSize()); }
    CHyperRunView* GetOtherView(int index) const;
    BOOL IsFirstActivationPending() const { return m_bFirstActivation; }
    // The views are going with the frame's window: the frame forgets them.
    void ForgetViews();
    BOOL GetRefreshEditButton() const { return m_bRefreshEditButton; }
    void SetRefreshEditButton(BOOL refresh) { m_bRefreshEditButton = refresh; }

    // The next form frame opens at the kit's next-frame position, less the
    // main window's standard tool bar; at (0, 0) without one.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The first activation registers the frame in the kit's open-frame list.
    void ActivateFrame(int cmdShow = -1) override;

    // --- every open form frame, in the order of their first activation ---
    // Each answers the number of frames visited (counted once, before the walk).
    // Pumps the views of the running frames, then calls their hook.
    static int PumpDataAllFrames(int arg);
    // The hook, then (outside design mode) the views clear their data.
    static int ClearDataAllFrames();
    // The hook, then every view gets the event, in design mode too.
    static int GUIEventAllFrames(int arg);

    // WM_HELP: the help context id of the object under the mouse (else the
    // form's) goes into the request.
    LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
    // WM_EXITMENULOOP of a popup: the context-menu owner of the first view
    // that has one becomes that view's command target.
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    // WM_NCDESTROY: the frame leaves the open-frame list.
    LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

    CHyperRunView* m_pMainView = nullptr; // the first form view attached; not owned
    BOOL m_bFirstActivation = TRUE;
    BOOL m_bReadOnlyFile = FALSE;
    BOOL m_bRefreshEditButton = TRUE;     // the Edit View button's image is to be refreshed
    CObArray m_otherViews;                // CHyperRunView*, not owned
};
