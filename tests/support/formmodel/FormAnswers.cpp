/*
 * Owns the undo steps handed to it until a null step or the destructor deletes them; each
 * keep-redo flag has the same index as its step.
 */
#include "tests/support/formmodel/FormAnswers.h"

#include "forms/kit/HyperUndoState.h"

namespace vtest {

FormAnswers::~FormAnswers()
{
    for (CHyperUndoState* state : m_undoStates)
        delete state;
}

void FormAnswers::KeepUndo(CHyperUndoState* state, BOOL keepRedo)
{
    if (!state) {
        for (CHyperUndoState* kept : m_undoStates)
            delete kept;
        m_undoStates.clear();
        m_undoKeepRedo.clear();
        ++m_nUndoResets;
        return;
    }
    m_undoStates.push_back(state);
    m_undoKeepRedo.push_back(keepRedo);
}

} // namespace vtest
