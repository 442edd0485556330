#pragma once
// The design-time answers a test gives a form's objects through their site
// (mode, snap steps, selection, format defaults) and the undo steps the
// objects hand it, kept in order: what the site double and the run view
// double share.

#include "forms/script/FormSite.h"

#include "platform/core/Collections.h"

#include <vector>

class CHyperUndoState;

namespace vtest {

struct FormAnswers {
    FormAnswers() = default;
    ~FormAnswers();
    FormAnswers(const FormAnswers&) = delete;
    FormAnswers& operator=(const FormAnswers&) = delete;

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

    // Kept in order (owned), with their keep-redo flags; a null step
    // empties the list.
    void KeepUndo(CHyperUndoState* state, BOOL keepRedo);
    std::vector<CHyperUndoState*> m_undoStates;
    std::vector<BOOL> m_undoKeepRedo;
    int m_nUndoResets = 0;
};

} // namespace vtest
