/*
 * Copies the state of a form view into a step and puts it back later. Given a site or separate
 * parts, the constructors go through Take, which clones the form, the frame and the objects and
 * rebuilds the selection so that it points at the clones. Both Restore methods clone the stored
 * parts once more, so one step can be restored repeatedly. The selection only borrows from
 * m_objects, which is why selected objects are matched by index and not by copying pointers.
 */
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/FormSite.h"

namespace {

CHyperOb* AsHyperOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

} // namespace

CHyperUndoState::CHyperUndoState(CFormSite* site, int actionNameId)
{
    // Without a site the step keeps the header's defaults: no clones, an empty selection and index
    // -1.
    if (!site) {
        m_nActionName = actionNameId;
        return;
    }
    Take(site->GetContent()->GetFormOb(), site->GetContent()->GetFrameOb(), &site->GetContent()->GetObjects(),
         site->Design().GetMultiSelection(), site->Design().GetCurrentIndex(), actionNameId, TRUE);
}

CHyperUndoState::CHyperUndoState(const CHyperViewOb* form, const CHyperFrameOb* frame, const CObArray* objects,
                                 const CObArray* selection, int currentIndex, int actionNameId)
{
    Take(form, frame, objects, selection, currentIndex, actionNameId, TRUE);
}

CHyperUndoState::CHyperUndoState(const CHyperUndoState& other) : CObject()
{
    Take(other.m_pForm, other.m_pFrame, &other.m_objects, &other.m_selection, other.m_nCurrentIndex, -1, FALSE);
}

CHyperUndoState::~CHyperUndoState()
{
    delete m_pForm;
    m_pForm = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
    // The entries point into m_objects, so they go before DeleteAll frees the clones.
    m_selection.RemoveAll();
    m_nCurrentIndex = -1;
    m_objects.DeleteAll();
}

void CHyperUndoState::Take(const CHyperViewOb* form, const CHyperFrameOb* frame, const CObArray* objects,
                           const CObArray* selection, int currentIndex, int actionNameId, BOOL byTracker)
{
    // Earlier clones are not deleted here, so this may run only on a new step whose two pointers
    // are still null.
    m_pForm = form ? form->Clone() : nullptr;
    m_pFrame = frame ? frame->Clone() : nullptr;
    const INT_PTR selected = selection ? selection->GetSize() : 0;
    m_selection.SetSize(selected);
    if (objects) {
        for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
            CHyperOb* object = AsHyperOb(objects->GetAt(i));
            // Objects of other classes and failed clones are left out, so a position in m_objects
            // can differ from the one in the source array.
            if (!object)
                continue;
            CHyperOb* clone = object->Clone();
            if (!clone)
                continue;
            m_objects.Add(clone);
            if (selected == 0)
                continue;
            // A view's objects count as selected when their tracker shows
            // it; another step's selection is taken as it stands.
            if (byTracker) {
                CHyperTracker* geometry = object->GetGeometry();
                if (!geometry || geometry->m_nStyle == 0)
                    continue;
            }
            // The clone takes the slot of its original, which keeps the order of selection: with
            // objects A, B, C and the selection C, A, the step holds the clones of C, A. A slot
            // that gets no clone stays null but still counts in the size.
            const int index = FindObjectIndex(selection, object);
            if (index >= 0)
                m_selection.SetAt(index, clone);
        }
    }
    m_nCurrentIndex = currentIndex;
    m_nActionName = actionNameId;
}

void CHyperUndoState::Restore(CHyperViewOb*& form, CHyperFrameOb*& frame, CObArray* objects, CObArray* selection,
                              int* currentIndex) const
{
    if (m_pForm) {
        delete form;
        form = m_pForm->Clone();
    }
    if (m_pFrame) {
        delete frame;
        frame = m_pFrame->Clone();
    }
    if (objects) {
        if (auto* owning = dynamic_cast<CHyperObArray*>(objects)) {
            owning->DeleteAll();
        } else {
            // A plain CObArray does not delete its elements, so they are deleted one by one before
            // the list is emptied.
            for (INT_PTR i = 0; i < objects->GetSize(); ++i)
                delete objects->GetAt(i);
            objects->RemoveAll();
        }
    }
    // The old entries may point at objects deleted just above.
    if (selection)
        selection->RemoveAll();
    if (currentIndex)
        *currentIndex = -1;
    // Runs parallel to m_objects, with a null for a failed clone, so that index 2 found in
    // m_objects picks the copy of that same object.
    CObArray restored;
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperOb* clone = AsHyperOb(m_objects.GetAt(i));
        CHyperOb* copy = clone ? clone->Clone() : nullptr;
        restored.Add(copy);
        if (objects && copy)
            objects->Add(copy);
    }
    if (selection)
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
            const int index = FindObjectIndex(&m_objects, m_selection.GetAt(i));
            if (index >= 0 && restored.GetAt(index))
                selection->Add(restored.GetAt(index));
        }
    if (currentIndex)
        *currentIndex = m_nCurrentIndex;
    if (!objects)
        for (INT_PTR i = 0; i < restored.GetSize(); ++i)
            delete restored.GetAt(i);
}

void CHyperUndoState::Restore(CFormSite* site) const
{
    if (!site)
        return;
    // Both start null, so the call below has nothing to delete for them; the site's own form and
    // frame are dealt with afterwards.
    CHyperViewOb* form = nullptr;
    CHyperFrameOb* frame = nullptr;
    int current = -1;
    Restore(form, frame, &site->GetContent()->GetObjects(), site->Design().GetMultiSelection(), &current);
    for (INT_PTR i = 0; i < site->GetContent()->GetObjects().GetSize(); ++i)
        if (auto* object = DYNAMIC_DOWNCAST(CHyperOb, site->GetContent()->GetObjects().GetAt(i)))
            object->SetSite(site);
    if (form) {
        // The view owns its form object: it deletes the one it had.
        site->GetContent()->SetFormOb(form);
        form->SetSite(site);
    }
    if (frame) {
        // The frame object belongs to the frame window: it takes the
        // step's values and stays the window's.
        if (CHyperFrameOb* own = site->GetContent()->GetFrameOb())
            own->CopyFrom(static_cast<const CHyperFrameOb*>(frame));
        delete frame;
    }
    site->Design().SetCurrentIndex(current);
}

BOOL CHyperUndoState::IsSameState(const CHyperUndoState& other) const
{
    // Compares counts, not objects: at current index 2, a step with A and B selected equals one
    // with B and C selected.
    return m_nCurrentIndex == other.m_nCurrentIndex && m_selection.GetSize() == other.m_selection.GetSize();
}
