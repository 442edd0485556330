#pragma once
// A run view for the form kit's tests: the design-time questions objects
// ask of their view (mode, snap steps, selection, zoom, the designer's
// switches) get the answers a test sets, and the undo steps handed to it
// are kept in order. It works without a window; CWindowedFormView gives it
// one inside a parent window, for input and painting tests.

#include "forms/views/HyperRunView.h"
#include "tests/support/formmodel/FormAnswers.h"

#include "platform/ui/Wnd.h"

#include <vector>

class CHyperOb;
class CHyperUndoState;

namespace vtest {

class CFormViewDouble : public CHyperRunView, public FormAnswers {
public:
    CFormViewDouble() = default;

    // The answers, as set by the test: FormAnswers.
    BOOL IsDesignMode() const override { return m_bDesignMode; }
    BOOL IsTextEditMode() const override { return m_bTextEditMode; }
    BOOL IsTextBeingEdited() const override { return m_bTextBeingEdited; }
    BOOL IsEditPointsMode() const override { return m_bEditPointsMode; }
    BOOL IsFreeRotateMode() const override { return m_bFreeRotateMode; }
    BOOL IsSnapPointsMode() const override { return m_bSnapPointsMode; }
    BOOL IsCenterSnapOn() const override { return m_bCenterSnap; }
    BOOL UsesGridUnits() const override { return m_bGridUnits; }
    BOOL CanUseHandles() const override { return m_bCanUseHandles; }
    BOOL IsSelectionSuppressed() const override { return m_bSelectionSuppressed; }
    int GetSnapStepX() const override { return m_nSnapStepX; }
    int GetSnapStepY() const override { return m_nSnapStepY; }
    BOOL HasSelection() const override { return m_selection.GetSize() > 0; }
    CObArray* GetMultiSelection() override { return &m_selection; }
    int GetCurrentIndex() const override { return m_nCurrentIndex; }
    void SetCurrentIndex(int index) override { m_nCurrentIndex = index; }
    void ClearSelection(BOOL keepCurrent) override;
    const HyperFormatDefaults* GetFormatDefaults() const override { return m_format.bSet ? &m_format : nullptr; }
    // The zoom, kept within the table's limits.
    void SetZoom(int percent, int flags) override;

    // Kept in order (FormAnswers::KeepUndo).
    void PushUndo(CHyperUndoState* state, BOOL keepRedo) override { KeepUndo(state, keepRedo); }

    // PlaceObject (tests/support/formmodel) on this view.
    void AddObject(CHyperOb* object, const RECT* rect = nullptr, BOOL front = FALSE, BOOL initNew = FALSE);

    // The run view's limit for a form whose larger side is `side`.
    int MaxZoomFor(int side) const { return MaxZoomForSide(side); }
};

// The double with a window: a child of an invisible-by-default parent
// window (offscreen under the tests' platform). The window deletes the view
// when it is destroyed, which this object does when it goes.
class CWindowedFormView {
public:
    explicit CWindowedFormView(int width = 400, int height = 300);
    ~CWindowedFormView();
    CWindowedFormView(const CWindowedFormView&) = delete;
    CWindowedFormView& operator=(const CWindowedFormView&) = delete;

    CFormViewDouble& View() { return *m_view; }
    CWnd& Parent() { return m_parent; }
    BOOL IsCreated() const { return m_bCreated; }

private:
    CWnd m_parent;
    CFormViewDouble* m_view = nullptr; // deleted with its window
    BOOL m_bCreated = FALSE;
};

} // namespace vtest
