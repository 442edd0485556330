#pragma once
// A run view for the form kit's tests: the design-time questions objects
// ask of their view (mode, snap steps, selection, zoom, the designer's
// switches) get the answers a test sets, and the undo steps handed to it
// are kept in order. It works without a window; CWindowedFormView gives it
// one inside a parent window, for input and painting tests.

#include "forms/views/HyperRunView.h"

#include "platform/ui/Wnd.h"

#include <vector>

class CHyperOb;
class CHyperUndoState;

namespace vtest {

class CFormViewDouble : public CHyperRunView {
public:
    CFormViewDouble() = default;
    ~CFormViewDouble() override;

    // The answers, as set by the test.
    BOOL m_bDesignMode = FALSE;
    BOOL m_bTextEditMode = FALSE;
    BOOL m_bTextBeingEdited = FALSE;
    BOOL m_bEditPointsMode = FALSE;
    BOOL m_bFreeRotateMode = FALSE;
    BOOL m_bSnapPointsMode = FALSE;
    BOOL m_bCenterSnap = FALSE;
    BOOL m_bGridUnits = FALSE;
    BOOL m_bCanUseHandles = FALSE;
    BOOL m_bSelectionSuppressed = FALSE;
    int m_nSnapStepX = 1;
    int m_nSnapStepY = 1;
    // The objects selected together (not owned) and the current index.
    CObArray m_selection;
    int m_nCurrentIndex = -1;
    // The format defaults new objects take (m_format.bSet: they take them).
    HyperFormatDefaults m_format;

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

    // Kept in order (the double owns them), with their keep-redo flags; a
    // null step empties the list.
    void PushUndo(CHyperUndoState* state, BOOL keepRedo) override;
    std::vector<CHyperUndoState*> m_undoStates;
    std::vector<BOOL> m_undoKeepRedo;
    int m_nUndoResets = 0;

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
