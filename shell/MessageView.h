#pragma once
// The model window's view. Until the diagram view takes its place it shows
// an outline of the sub-model on show: one line per model object, its kind
// and its name, in the sub-model's drawing order. It is the frame's current
// model view while its window is active.

#include "platform/ui/View.h"

#include <vector>

class CMessageDoc;
class CVuePartielle;

class CMessageView : public CView {
    DECLARE_DYNCREATE(CMessageView)
public:
    CMessageView() = default;

    CMessageDoc* GetModelDocument() const;
    // The sub-model the view shows: the document's current one (null when none).
    CVuePartielle* GetSubModel() const;
    // "<kind> <name>" of each object with a figure in the shown sub-model,
    // each object once.
    std::vector<CString> GetOutlineLines() const;

    // The frame keeps the view among its model views from its first update
    // to its window's end.
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    // An activated model window makes its view the frame's current model view.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()
};
