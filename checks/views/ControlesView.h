#pragma once
// CControlesView: the check-results window's view. Its client area is the
// results list of one run; selecting a line shows the reporting object in
// the diagram view whose model was checked and the message in status-bar
// pane 0 (black on yellow). The diagram view keeps this view as its results
// window; this view keeps the diagram view back (borrowed, forgotten when
// either goes). The frame's coherence navigator follows the active one.

#include "diagram/view/CheckResultsWindow.h"
#include "platform/ui/View.h"

#include <memory>

class CCheckMessageListBox;
class CControlesDoc;
class CMessageView;
class CResultatControle;

class CControlesView : public CView, public CCheckResultsWindow {
    DECLARE_DYNCREATE(CControlesView)
public:
    // The results list's child id.
    enum : UINT { kListId = 1 };

    CControlesView();
    ~CControlesView() override;

    CControlesDoc* GetDocument() const;
    CCheckMessageListBox* GetList() const { return m_pList.get(); }
    CMessageView* GetModelView() const { return m_pModelView; }
    void SetModelView(CMessageView* view) { m_pModelView = view; }

    // CCheckResultsWindow
    void ShowResults(CResultatControle* results) override;
    void RemoveObjectMessages(CMessageObject* object) override;
    void StepMessage(BOOL next) override;
    BOOL CanStepMessage(BOOL next) const override;
    void TakeNavigator() override;
    void CloseForModelView() override;

    // The selected line: its object in the diagram, its text in the status bar.
    void ShowSelectedMessage();
    // Pane 0 of the frame's status bar takes the text and colours, redrawn.
    void SetStatusText(const CString& text, COLORREF textColour, COLORREF background);
    // The list moves as the navigation command of that id does (first, last,
    // next or previous message or block); another id does nothing.
    void Navigate(UINT commandId);
    // 0 by object, 1 by criterion; the selected message stays selected.
    void SetSortMode(short mode);
    short GetSortMode() const;

    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

protected:
    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnSelChange();
    void OnDoubleClick();
    void OnSortByObject();
    void OnSortByCriterion();
    void OnUpdateSortByObject(CCmdUI* cmdUI);
    void OnUpdateSortByCriterion(CCmdUI* cmdUI);
    void OnUpdateNavigate(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The model's name, as the window and the navigator title it.
    CString GetModelName() const;

    std::unique_ptr<CCheckMessageListBox> m_pList;
    CMessageView* m_pModelView = nullptr; // borrowed
    COLORREF m_savedText = 0;
    COLORREF m_savedBackground = 0;
    BOOL m_bColoursSaved = FALSE;
};

// Makes results windows for the diagram views through the application's template.
class CControlesOpener : public CCheckResultsOpener {
public:
    explicit CControlesOpener(CDocTemplate* docTemplate) : m_pTemplate(docTemplate) {}
    CCheckResultsWindow* OpenCheckResults(CMessageView* view) override;

private:
    CDocTemplate* m_pTemplate; // the application's
};
