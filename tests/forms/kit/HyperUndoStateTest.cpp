// The designer's undo step: what it takes of a view, what it puts back
// (fresh clones each time, the step itself untouched), copies of a step,
// and who owns what.

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kGroupAction = 26686; // "Group/Ungroup"

// A view of three objects (rectangle, ellipse, rectangle), its form and
// frame objects; the third and the first selected, in that order.
struct Form {
    Form()
    {
        view.CreateFormOb();
        view.GetFormOb()->m_crColor = RGB(1, 2, 3);
        frame.m_strTitle = "Before";
        view.SetFrameOb(&frame);
        const CRect places[] = {CRect(0, 0, 50, 20), CRect(60, 0, 100, 40), CRect(0, 50, 80, 90)};
        CHyperOb* made[] = {new CRectOb, new CCircleOb, new CRectOb};
        for (int i = 0; i < 3; ++i) {
            made[i]->m_strObjectCode.Format("Ob%d", i);
            view.AddObject(made[i], &places[i], FALSE, TRUE);
        }
        Object(2)->Select(TRUE);
        Object(0)->Select(FALSE);
        view.m_selection.Add(Object(2));
        view.m_selection.Add(Object(0));
        view.m_nCurrentIndex = 2;
    }
    ~Form() { view.SetFrameOb(nullptr); }
    CHyperOb* Object(int i) { return view.GetObjectAt(i); }

    CHyperFrameOb frame; // the frame window's, outliving the view's use of it
    vtest::CFormSiteDouble view;
};

std::vector<CString> Codes(const CObArray& objects)
{
    std::vector<CString> codes;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        codes.push_back(objects.GetAt(i) ? static_cast<CHyperOb*>(objects.GetAt(i))->m_strObjectCode : CString("-"));
    return codes;
}

} // namespace

TEST(HyperUndoState, AStepHoldsClonesOfTheWholeForm)
{
    Form f;
    CHyperUndoState step(&f.view, kGroupAction);
    EXPECT_EQ(step.GetActionNameId(), kGroupAction);
    EXPECT_EQ(step.GetCurrentIndex(), 2);
    ASSERT_EQ(step.GetObjectClones().GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        CObject* clone = step.GetObjectClones().GetAt(i);
        EXPECT_NE(clone, f.Object(i)) << i;
        EXPECT_EQ(clone->GetRuntimeClass(), f.Object(i)->GetRuntimeClass()) << i;
    }
    EXPECT_EQ(Codes(step.GetObjectClones()), (std::vector<CString>{"Ob0", "Ob1", "Ob2"}));
    // The selection names the clones, in the order of the view's list.
    ASSERT_EQ(step.GetSelection().GetSize(), 2);
    EXPECT_EQ(step.GetSelection().GetAt(0), step.GetObjectClones().GetAt(2));
    EXPECT_EQ(step.GetSelection().GetAt(1), step.GetObjectClones().GetAt(0));
    ASSERT_TRUE(step.GetFormClone() && step.GetFrameClone());
    EXPECT_NE(step.GetFormClone(), f.view.GetFormOb());
    EXPECT_EQ(step.GetFormClone()->m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(step.GetFrameClone()->m_strTitle, CString("Before"));
}

TEST(HyperUndoState, UndoingTwiceGivesTwoIndependentFormsAndKeepsTheStep)
{
    Form f;
    CHyperUndoState step(&f.view, kGroupAction);
    const CObject* clones[] = {step.GetObjectClones().GetAt(0), step.GetObjectClones().GetAt(1),
                               step.GetObjectClones().GetAt(2)};
    CHyperFrameOb* frame = f.view.GetFrameOb();

    // The command changes the form.
    delete f.view.GetObjects().GetAt(1);
    f.view.GetObjects().RemoveAt(1);
    f.view.m_selection.RemoveAll();
    f.view.m_nCurrentIndex = -1;
    f.view.GetFormOb()->m_crColor = RGB(9, 9, 9);
    frame->m_strTitle = "After";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        step.Restore(&f.view);
        ASSERT_EQ(f.view.GetObjectCount(), 3);
        EXPECT_EQ(Codes(f.view.GetObjects()), (std::vector<CString>{"Ob0", "Ob1", "Ob2"}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(f.Object(i), clones[i]) << "a fresh clone, not the step's";
            EXPECT_EQ(f.Object(i)->GetSite(), &f.view);
        }
        ASSERT_EQ(f.view.m_selection.GetSize(), 2);
        EXPECT_EQ(f.view.m_selection.GetAt(0), f.Object(2));
        EXPECT_EQ(f.view.m_selection.GetAt(1), f.Object(0));
        EXPECT_EQ(f.view.m_nCurrentIndex, 2);
        EXPECT_EQ(f.view.GetFormOb()->m_crColor, RGB(1, 2, 3));
        EXPECT_EQ(f.view.GetFormOb()->GetSite(), &f.view);
        EXPECT_EQ(f.view.GetFrameOb(), frame) << "the frame object stays the window's";
        EXPECT_EQ(frame->m_strTitle, CString("Before"));
        // The step kept its own clones.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(step.GetObjectClones().GetAt(i), clones[i]);
        f.view.GetFormOb()->m_crColor = RGB(9, 9, 9);
        frame->m_strTitle = "After";
        f.Object(0)->m_strObjectCode = "Changed";
    }

    // A second set while the first lives: objects of their own.
    CHyperViewOb* form = nullptr;
    CHyperFrameOb* frameCopy = nullptr;
    CHyperObArray second;
    CObArray selection;
    int current = -1;
    step.Restore(form, frameCopy, &second, &selection, &current);
    std::unique_ptr<CHyperViewOb> formOwner(form);
    std::unique_ptr<CHyperFrameOb> frameOwner(frameCopy);
    ASSERT_EQ(second.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(second.GetAt(i), f.Object(i));
        EXPECT_NE(second.GetAt(i), clones[i]);
    }
    EXPECT_EQ(Codes(second), (std::vector<CString>{"Ob0", "Ob1", "Ob2"})) << "the view's change is not in it";
    EXPECT_EQ(selection.GetAt(0), second.GetAt(2));
    ASSERT_TRUE(form && frameCopy);
    EXPECT_NE(form, f.view.GetFormOb());
    EXPECT_EQ(form->m_crColor, RGB(1, 2, 3));
}

TEST(HyperUndoState, OnlyObjectsShownSelectedAreInTheSelection)
{
    Form f;
    // Listed but no longer shown selected: its place in the step stays empty.
    f.Object(0)->GetGeometry()->m_nStyle = 0;
    CHyperUndoState step(&f.view, kGroupAction);
    ASSERT_EQ(step.GetSelection().GetSize(), 2);
    EXPECT_EQ(step.GetSelection().GetAt(0), step.GetObjectClones().GetAt(2));
    EXPECT_EQ(step.GetSelection().GetAt(1), nullptr);
    step.Restore(&f.view);
    ASSERT_EQ(f.view.m_selection.GetSize(), 1);
    EXPECT_EQ(f.view.m_selection.GetAt(0), f.Object(2));

    // No multiple selection: an empty one comes back, and the same current index.
    f.view.m_selection.RemoveAll();
    f.view.m_nCurrentIndex = 1;
    CHyperUndoState none(&f.view, kGroupAction);
    EXPECT_EQ(none.GetSelection().GetSize(), 0);
    f.view.m_selection.Add(f.Object(0));
    f.view.m_nCurrentIndex = 0;
    none.Restore(&f.view);
    EXPECT_EQ(f.view.m_selection.GetSize(), 0);
    EXPECT_EQ(f.view.m_nCurrentIndex, 1);
}

TEST(HyperUndoState, AStepOfAStepCopiesItsContentsWithoutTheActionName)
{
    Form f;
    CHyperUndoState step(&f.view, kGroupAction);
    CHyperUndoState copy(step);
    EXPECT_EQ(copy.GetActionNameId(), -1);
    EXPECT_EQ(copy.GetCurrentIndex(), 2);
    EXPECT_EQ(Codes(copy.GetObjectClones()), Codes(step.GetObjectClones()));
    ASSERT_EQ(copy.GetSelection().GetSize(), 2);
    // Its selection names its own clones, at the same places.
    EXPECT_EQ(copy.GetSelection().GetAt(0), copy.GetObjectClones().GetAt(2));
    EXPECT_EQ(copy.GetSelection().GetAt(1), copy.GetObjectClones().GetAt(0));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(copy.GetObjectClones().GetAt(i), step.GetObjectClones().GetAt(i));
    ASSERT_TRUE(copy.GetFormClone() && copy.GetFrameClone());
    EXPECT_NE(copy.GetFormClone(), step.GetFormClone());
    EXPECT_EQ(copy.GetFrameClone()->m_strTitle, CString("Before"));
    EXPECT_TRUE(copy.IsSameState(step));

    // Same: the current index and the number of selected entries only.
    f.view.m_nCurrentIndex = 1;
    CHyperUndoState moved(&f.view, kGroupAction);
    EXPECT_FALSE(moved.IsSameState(step));
    f.view.m_nCurrentIndex = 2;
    f.view.m_selection.RemoveAt(1);
    CHyperUndoState fewer(&f.view, kGroupAction);
    EXPECT_FALSE(fewer.IsSameState(step));
    f.Object(1)->m_strObjectCode = "Renamed";
    f.view.m_selection.Add(f.Object(0));
    CHyperUndoState renamed(&f.view, kGroupAction);
    EXPECT_TRUE(renamed.IsSameState(step));
}

TEST(HyperUndoState, RestoringPartsReplacesOnlyWhatTheStepHolds)
{
    Form f;
    // A step without form or frame object leaves those in place.
    CHyperUndoState objectsOnly(nullptr, nullptr, &f.view.GetObjects(), &f.view.m_selection, 0, kGroupAction);
    EXPECT_EQ(objectsOnly.GetFormClone(), nullptr);
    CHyperViewOb* form = f.view.GetFormOb();
    CHyperFrameOb* frame = &f.frame;
    CHyperObArray objects;
    objects.Add(new CRectOb); // deleted by the restore
    CObArray selection;
    selection.Add(objects.GetAt(0));
    int current = 7;
    objectsOnly.Restore(form, frame, &objects, &selection, &current);
    EXPECT_EQ(form, f.view.GetFormOb());
    EXPECT_EQ(frame, &f.frame);
    EXPECT_EQ(Codes(objects), (std::vector<CString>{"Ob0", "Ob1", "Ob2"}));
    EXPECT_EQ(Codes(selection), (std::vector<CString>{"Ob2", "Ob0"}));
    EXPECT_EQ(current, 0);

    // A full step replaces both: the old ones are deleted, fresh clones given.
    CHyperUndoState full(&f.view, kGroupAction);
    auto* oldForm = new CHyperViewOb;
    auto* oldFrame = new CHyperFrameOb;
    CHyperViewOb* formOut = oldForm;
    CHyperFrameOb* frameOut = oldFrame;
    full.Restore(formOut, frameOut, nullptr, nullptr, nullptr);
    ASSERT_TRUE(formOut && frameOut);
    EXPECT_NE(formOut, full.GetFormClone());
    EXPECT_EQ(formOut->m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(frameOut->m_strTitle, CString("Before"));
    delete formOut;
    delete frameOut;
}
