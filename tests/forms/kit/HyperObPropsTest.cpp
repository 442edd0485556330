// What a positioned object offers the properties box: its list in display
// order for the grouped, selected and change-event cases, the factory's
// bounds, choices and refusals, the size kept after an edit; its event
// table and the names its bindings run under; the run's reset; and its copy.

#include "forms/kit/HyperOb.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/PropExtended.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/formmodel/FormSiteDouble.h"
#include "tests/support/formmodel/TestLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The view's form scrolls: the position properties are bounded by its size.
class CPropsView : public vtest::CFormSiteDouble {
public:
    CPropsView()
    {
        CreateFormOb();
        GetFormOb()->m_nScrollBars = 1;
        GetFormOb()->m_nScrollWidth = 400;
        GetFormOb()->m_nScrollHeight = 300;
    }
    void SetFlexRules(CHyperOb* object, int horizontal, int vertical) override
    {
        flexRules.push_back({object, horizontal * 10 + vertical});
    }
    std::vector<std::pair<CHyperOb*, int>> flexRules;
};

// The answers a class may change, and the moves it is told.
class CPropsOb : public CHyperOb {
public:
    BOOL HasChangeEvent() override { return changeEvent; }
    BOOL IsTabContainer() override { return tabContainer; }
    BOOL CanRotate() override { return rotates; }
    BOOL GetBackColor(COLORREF* out) override { return colours && CHyperOb::GetBackColor(out); }
    BOOL GetForeColor(COLORREF* out) override { return colours && CHyperOb::GetForeColor(out); }
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override { return colours && CHyperOb::GetLogFont(out, resolved); }
    void SetPosition(const RECT* rect) override
    {
        ++moves;
        CHyperOb::SetPosition(rect);
    }
    BOOL changeEvent = FALSE, tabContainer = FALSE, rotates = FALSE, colours = TRUE;
    int moves = 0;
};

class CRotatingShapeOb : public CTestShapeOb {
public:
    BOOL CanRotate() override { return TRUE; }
};

std::vector<UINT> ListedIds(CHyperOb& ob, int context = 1)
{
    CAutoObArray list;
    ob.GetProperties(list, context);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
    return ids;
}

template <class T>
std::unique_ptr<T> Made(CHyperOb& ob, UINT id, int context = 1)
{
    CPropOb* made = ob.CreateProperty(id, context);
    T* typed = dynamic_cast<T*>(made);
    EXPECT_TRUE(made == nullptr || typed != nullptr) << id;
    if (!typed)
        delete made;
    return std::unique_ptr<T>(typed);
}

std::vector<std::pair<CString, int>> Choices(const CPropCombo& combo)
{
    std::vector<std::pair<CString, int>> out;
    for (INT_PTR i = 0; i < combo.m_choices.GetSize(); ++i)
        out.emplace_back(combo.m_choices.GetChoice(static_cast<int>(i))->m_strText,
                         combo.m_choices.GetChoice(static_cast<int>(i))->m_nData);
    return out;
}

constexpr UINT kAll[] = {kIdsPropObjectCode, kIdsPropLeft, kIdsPropRight, kIdsPropTop, kIdsPropBottom,
                         kIdsPropInitialize, kIdsPropPumpData, kIdsPropClick, kIdsPropCursorPointer,
                         kIdsPropActif, kIdsPropVisible, kIdsPropToolTipText, kIdsPropHelpContextID,
                         kIdsPropBackColor, kIdsPropForeColor, kIdsPropFont, kIdsPropLayer,
                         kIdsPropFlexHorizontal, kIdsPropFlexVertical, kIdsPropWidth, kIdsPropHeight, kIdsPropTag,
                         kIdsPropDblClick, kIdsPropMouseDown, kIdsPropMouseMove, kIdsPropMouseUp,
                         kIdsPropDragOver, kIdsPropDragDrop};

std::vector<UINT> AllBut(std::initializer_list<UINT> left)
{
    std::vector<UINT> ids;
    for (UINT id : kAll)
        if (std::find(left.begin(), left.end(), id) == left.end())
            ids.push_back(id);
    return ids;
}

} // namespace

TEST(HyperObProps, ListInDisplayOrder)
{
    CPropsView view;
    const CRect r(10, 20, 110, 70);

    auto* plain = new CPropsOb;
    view.AddObject(plain, &r);
    EXPECT_EQ(ListedIds(*plain), AllBut({}));

    // Grouped: no position, tool tip, help id nor size.
    auto* grouped = new CPropsOb;
    view.AddObject(grouped, &r);
    grouped->m_nGroupId = 0;
    EXPECT_EQ(ListedIds(*grouped), AllBut({kIdsPropLeft, kIdsPropRight, kIdsPropTop, kIdsPropBottom,
                                           kIdsPropToolTipText, kIdsPropHelpContextID, kIdsPropWidth,
                                           kIdsPropHeight}));

    // A change event: no Click, no mouse or drag procedures.
    auto* change = new CPropsOb;
    view.AddObject(change, &r);
    change->changeEvent = TRUE;
    EXPECT_EQ(ListedIds(*change), AllBut({kIdsPropClick, kIdsPropDblClick, kIdsPropMouseDown, kIdsPropMouseMove,
                                          kIdsPropMouseUp, kIdsPropDragOver, kIdsPropDragDrop}));

    // The Click procedure's name: a tab container's, or "Change" without the event itself.
    auto* tab = new CPropsOb;
    view.AddObject(tab, &r);
    tab->tabContainer = TRUE;
    tab->m_bHasChangeEvent = 1;
    EXPECT_EQ(ListedIds(*tab)[7], kIdsPropClickTab);
    tab->tabContainer = FALSE;
    EXPECT_EQ(ListedIds(*tab)[7], kIdsPropChange);

    // Rotatable, with snap points: the angle, then the snap points.
    auto* shape = new CRotatingShapeOb;
    view.AddObject(shape, &r);
    std::vector<UINT> ids = ListedIds(*shape);
    const auto angle = std::find(ids.begin(), ids.end(), kIdsPropRotateAngle);
    ASSERT_NE(angle, ids.end());
    EXPECT_EQ(*(angle - 1), kIdsPropLayer);
    EXPECT_EQ(*(angle + 1), kIdsPropAnchorSnaps);
    EXPECT_EQ(*(angle + 2), kIdsPropFlexHorizontal);

    // A multiple selection with a grouped object: no angle and nothing of the ungrouped.
    view.m_selection.Add(shape);
    view.m_selection.Add(grouped);
    ids = ListedIds(*shape);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropRotateAngle), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropLeft), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropAnchorSnaps), 1);
    view.m_selection.RemoveAt(1);
    ids = ListedIds(*shape);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropLeft), 1) << "the selection is ungrouped";
    view.m_selection.RemoveAll();
}

TEST(HyperObProps, FactoryBoundsAndDescriptors)
{
    CPropsView view;
    auto* ob = new CPropsOb;
    const CRect r(10, 20, 110, 70);
    view.AddObject(ob, &r);

    auto left = Made<CPropLong>(*ob, kIdsPropLeft);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->m_lValue, 10);
    EXPECT_EQ(left->m_lMin, 0);
    EXPECT_EQ(left->m_lMax, 400) << "the scrolling form's width";
    EXPECT_TRUE(left->m_bCheckLimits);
    auto bottom = Made<CPropLong>(*ob, kIdsPropBottom);
    EXPECT_EQ(bottom->m_lValue, 70);
    EXPECT_EQ(bottom->m_lMax, 300);

    // The remembered size follows the rectangle when a descriptor is made.
    ob->m_nWidth = ob->m_nHeight = 0;
    auto width = Made<CPropLong>(*ob, kIdsPropWidth);
    auto height = Made<CPropLong>(*ob, kIdsPropHeight);
    EXPECT_EQ(ob->m_nWidth, 100);
    EXPECT_EQ(width->m_lValue, 100);
    EXPECT_EQ(width->m_lMin, CHyperOb::kMinWidth);
    EXPECT_EQ(width->m_lMax, 400);
    EXPECT_EQ(height->m_lValue, 50);
    EXPECT_EQ(height->m_lMax, 300);

    auto help = Made<CPropLong>(*ob, kIdsPropHelpContextID);
    EXPECT_FALSE(help->m_bCheckLimits) << "no range";
    ASSERT_TRUE(Made<CPropStr>(*ob, kIdsPropToolTipText));
    ASSERT_TRUE(Made<CPropStr>(*ob, kIdsPropTag));

    for (UINT id : {kIdsPropInitialize, kIdsPropPumpData, kIdsPropClick, kIdsPropDragDrop}) {
        auto procedure = Made<CPropBasic>(*ob, id);
        ASSERT_TRUE(procedure) << id;
        EXPECT_EQ(procedure->m_nValueType, kBindingEventProcedure);
        EXPECT_EQ(procedure->m_nValueKind, kPropKindScript);
        EXPECT_EQ(procedure->m_nEditorCtrl, kPropEditorButton);
        EXPECT_EQ(procedure->m_nButtonCaption, kIdsBasicButton);
        EXPECT_EQ(procedure->GetPage(), kPropPageEvents);
    }
    auto back = Made<CPropCustColor>(*ob, kIdsPropBackColor);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_nButtonCaption, kIdsColourButton);
    auto font = Made<CPropFont>(*ob, kIdsPropFont);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->m_nButtonCaption, kIdsFontButton);

    // Choices only for editing.
    auto actif = Made<CPropComboBasic>(*ob, kIdsPropActif);
    ASSERT_TRUE(actif);
    EXPECT_EQ(actif->m_nEditorCtrl, kPropEditorChoice);
    EXPECT_EQ(Choices(*actif), (std::vector<std::pair<CString, int>>{{AfxLoadString(kIdsChoiceNo), 0},
                                                                    {AfxLoadString(kIdsChoiceYes), 1}}));
    EXPECT_EQ(actif->m_nValue, 1) << "enabled: the constant 1";
    EXPECT_EQ(Made<CPropComboBasic>(*ob, kIdsPropVisible, 0)->m_choices.GetSize(), 0);
    EXPECT_GT(Made<CPropCombo>(*ob, kIdsPropCursorPointer)->m_choices.GetSize(), 0);
    EXPECT_EQ(Made<CPropCombo>(*ob, kIdsPropCursorPointer, 0)->m_choices.GetSize(), 0);
    ob->m_nFlexVertical = 2;
    auto flex = Made<CPropCombo>(*ob, kIdsPropFlexVertical);
    EXPECT_EQ(flex->m_nValue, 2);
    EXPECT_EQ(Choices(*flex), (std::vector<std::pair<CString, int>>{
                                  {"0 - None", 0}, {"1 - Shift", 1}, {"2 - Expand", 2}, {"3 - Proportional", 3}}));

    CLayerFmt* layers = view.GetFormOb()->CreateLayerFmt();
    layers->RemoveAll();
    layers->AddItem(new CLayerRecord(4, "Back", TRUE, FALSE));
    layers->AddItem(new CLayerRecord(7, "Front", TRUE, FALSE));
    ob->m_nLayerId = 7;
    auto layer = Made<CPropCombo>(*ob, kIdsPropLayer);
    EXPECT_EQ(layer->m_nValue, 7);
    EXPECT_EQ(Choices(*layer), (std::vector<std::pair<CString, int>>{{"Back", 4}, {"Front", 7}}));
    EXPECT_EQ(Made<CPropCombo>(*ob, kIdsPropLayer, 0)->m_choices.GetSize(), 0);

    // Refusals: what the class does not answer, and ids of no one.
    EXPECT_FALSE(Made<CPropOb>(*ob, kIdsPropRotateAngle)) << "cannot rotate";
    EXPECT_FALSE(Made<CPropOb>(*ob, kIdsPropAnchorSnaps)) << "no snap points";
    EXPECT_FALSE(Made<CPropOb>(*ob, 12345));
    ob->rotates = TRUE;
    EXPECT_TRUE(Made<CPropDbl>(*ob, kIdsPropRotateAngle));
    view.m_selection.Add(ob);
    EXPECT_FALSE(Made<CPropOb>(*ob, kIdsPropRotateAngle)) << "several objects selected";
    view.m_selection.RemoveAll();
    ob->colours = FALSE;
    for (UINT id : {kIdsPropBackColor, kIdsPropForeColor, kIdsPropFont})
        EXPECT_FALSE(Made<CPropOb>(*ob, id)) << id;
    ob->changeEvent = TRUE;
    for (UINT id : {kIdsPropClick, kIdsPropDblClick, kIdsPropMouseDown, kIdsPropMouseMove, kIdsPropMouseUp,
                    kIdsPropDragOver, kIdsPropDragDrop})
        EXPECT_FALSE(Made<CPropOb>(*ob, id)) << id;
}

TEST(HyperObProps, AnEditKeepsTheRememberedSizeAndThePlace)
{
    CPropsView view;
    auto* ob = new CPropsOb;
    const CRect r(10, 20, 110, 70);
    view.AddObject(ob, &r);

    // Left moved through its descriptor: the width follows.
    auto left = Made<CPropLong>(*ob, kIdsPropLeft);
    left->m_lValue = 30;
    left->Apply();
    int moves = ob->moves;
    ob->OnPropertyEdited(kIdsPropLeft);
    EXPECT_EQ(ob->m_nWidth, 80);
    EXPECT_EQ(ob->moves, moves + 1);
    auto top = Made<CPropLong>(*ob, kIdsPropTop);
    top->m_lValue = 40;
    top->Apply();
    ob->OnPropertyEdited(kIdsPropTop);
    EXPECT_EQ(ob->m_nHeight, 30);

    // The size moves the right and bottom sides.
    auto width = Made<CPropLong>(*ob, kIdsPropWidth);
    width->m_lValue = 50;
    width->Apply();
    ob->OnPropertyEdited(kIdsPropWidth);
    auto height = Made<CPropLong>(*ob, kIdsPropHeight);
    height->m_lValue = 15;
    height->Apply();
    ob->OnPropertyEdited(kIdsPropHeight);
    EXPECT_EQ(ob->GetDrawRect(), CRect(30, 40, 80, 55));

    // Other ids, and any edit of a rotated object, leave the place alone.
    moves = ob->moves;
    ob->OnPropertyEdited(kIdsPropTag);
    ob->GetGeometry()->m_dAngle = 30.0;
    ob->m_nWidth = 90;
    ob->OnPropertyEdited(kIdsPropWidth);
    EXPECT_EQ(ob->moves, moves);
    EXPECT_EQ(ob->GetDrawRect(), CRect(30, 40, 80, 55));
}

TEST(HyperObProps, EventTableAndTheNamesBindingsRunUnder)
{
    CPropsView view;
    auto* ob = new CPropsOb;
    const CRect r(0, 0, 40, 20);
    view.AddObject(ob, &r);
    ob->m_strObjectCode = "Ob";

    CHyperRecordArray table;
    ob->GetEventTable(table);
    const std::vector<std::pair<UINT, int>> full = {
        {kIdsPropInitialize, 24}, {kIdsPropPumpData, 24}, {kIdsPropClick, 24}, {kIdsPropActif, 3},
        {kIdsPropVisible, 3},     {kIdsPropDblClick, 24}, {kIdsPropMouseDown, 24}, {kIdsPropMouseMove, 24},
        {kIdsPropMouseUp, 24},    {kIdsPropDragOver, 24}, {kIdsPropDragDrop, 24}};
    CBoundValue* bindings[] = {&ob->m_bvInitialize, &ob->m_bvPumpData, &ob->m_bvClick, &ob->m_bvEnable,
                               &ob->m_bvVisible,    &ob->m_bvDblClick, &ob->m_bvMouseDown, &ob->m_bvMouseMove,
                               &ob->m_bvMouseUp,    &ob->m_bvDragOver, &ob->m_bvDragDrop};
    ASSERT_EQ(table.GetSize(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(table.GetRecord(i)->eventNameId, full[i].first) << i;
        EXPECT_EQ(table.GetRecord(i)->returnType, full[i].second) << i;
        EXPECT_EQ(table.GetRecord(i)->value, bindings[i]) << i;
    }

    ob->changeEvent = TRUE;
    CHyperRecordArray shorter;
    ob->GetEventTable(shorter);
    ASSERT_EQ(shorter.GetSize(), 4);
    EXPECT_EQ(shorter.GetRecord(2)->eventNameId, kIdsPropActif);
    ob->changeEvent = FALSE;
    ob->tabContainer = TRUE;
    CHyperRecordArray tab;
    ob->GetEventTable(tab);
    EXPECT_EQ(tab.GetRecord(2)->eventNameId, kIdsPropClickTab);
    ob->tabContainer = FALSE;

    // Every procedure is named after the object and its event.
    for (CBoundValue* binding : bindings)
        binding->SetExpression("x = 1");
    ob->m_bHasChangeEvent = 1;
    ob->PrepareRun();
    const char* names[] = {"Ob_Initialize", "Ob_PumpData", "Ob_Change", "", "",
                           "Ob_DblClick",   "Ob_MouseDown", "Ob_MouseMove", "Ob_MouseUp", "Ob_DragOver",
                           "Ob_DragDrop"};
    for (int i = 0; i < 11; ++i) {
        if (i == 3 || i == 4)
            continue; // expressions
        EXPECT_EQ(bindings[i]->GetProcedureName(), CString(names[i])) << i;
        EXPECT_EQ(bindings[i]->GetOwner(), ob) << i;
    }
    EXPECT_EQ(ob->m_bvEnable.GetOwner(), ob);

    // The run's end forgets every owner.
    ob->ResetBindings(TRUE);
    for (CBoundValue* binding : bindings)
        EXPECT_EQ(binding->GetOwner(), nullptr);

    // With the change event the Click binding is left for its class to name.
    ob->changeEvent = TRUE;
    ob->PrepareRun();
    EXPECT_EQ(ob->m_bvClick.GetOwner(), nullptr);
    EXPECT_EQ(ob->m_bvDblClick.GetOwner(), ob);
    ob->ResetBindings(TRUE);

    // A reset without clearing lays out the flex rules.
    ob->ResetBindings(FALSE);
    EXPECT_TRUE(view.flexRules.empty()) << "no flex";
    ob->m_nFlexHorizontal = 1;
    ob->m_nFlexVertical = 3;
    ob->ResetBindings(FALSE);
    ASSERT_EQ(view.flexRules.size(), 1u);
    EXPECT_EQ(view.flexRules[0], std::make_pair(static_cast<CHyperOb*>(ob), 13));
}

TEST(HyperObProps, CopyTakesEveryPropertyAndTheWholeToolTip)
{
    CPropsView view;
    auto* source = new CTestShapeOb;
    const CRect r(10, 20, 110, 70);
    view.AddObject(source, &r, FALSE, TRUE);
    source->m_strObjectCode = "Shape1";
    source->m_bvClick.SetExpression("Beep");
    source->m_bvPumpData.SetExpression("Pump");
    source->m_bvInitialize.SetExpression("Init");
    source->m_bvDragDrop.SetExpression("Drop");
    source->m_bvVisible.SetValue(CBoundValue::kConstant, "0");
    source->m_nCursor = 3;
    // A tool tip of 95 characters: copies are the undo steps too.
    const CString tip(CString("T") + CString(std::string(94, 'x').c_str()));
    source->m_strToolTip = tip;
    source->m_nHelpContextId = 77;
    source->m_crBack = RGB(1, 2, 3);
    source->m_crFore = RGB(4, 5, 6);
    ASSERT_TRUE(source->m_font.SetFromString("-11,0,0,0,700,0,0,0,0,1,2,1,34,Arial"));
    source->m_nGroupId = 2;
    source->m_pGroupInfo = source->CreateGroupInfo();
    source->m_pGroupInfo->m_strCode = "G";
    source->m_nLayerId = 5;
    source->GetGeometry()->m_dAngle = 30.0;
    source->GetGeometry()->m_rectReference = CRect(12, 22, 108, 68);
    source->m_nFlexHorizontal = 2;
    source->m_strTag = "tag";
    source->m_vTag = ScriptValue(static_cast<LONG>(42));
    source->m_bLocked = 1;
    source->m_anStateFlags[2] = 0;
    source->m_nTabCtrlId = 9;
    source->m_nTabPage = 1;
    source->m_anchors.GetFormat()->m_nNextId = 11;
    ASSERT_EQ(source->m_anchors.GetCount(), 5);

    std::unique_ptr<CHyperOb> clone(source->Clone());
    auto* copy = dynamic_cast<CTestShapeOb*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetDrawRect(), r);
    EXPECT_EQ(copy->GetGeometry()->m_rectReference, CRect(12, 22, 108, 68));
    EXPECT_EQ(copy->GetGeometry()->m_sizeMin, source->GetGeometry()->m_sizeMin);
    EXPECT_TRUE(copy->GetGeometry()->m_rectContour.IsRectEmpty()) << "the contour is built again";
    EXPECT_EQ(copy->GetGeometry()->m_dAngle, 30.0);
    EXPECT_EQ(copy->m_strObjectCode, CString("Shape1"));
    EXPECT_TRUE(copy->m_bvClick.IsEqual(source->m_bvClick));
    EXPECT_TRUE(copy->m_bvPumpData.IsEqual(source->m_bvPumpData));
    EXPECT_TRUE(copy->m_bvInitialize.IsEqual(source->m_bvInitialize));
    EXPECT_TRUE(copy->m_bvDragDrop.IsEqual(source->m_bvDragDrop));
    EXPECT_TRUE(copy->m_bvVisible.IsEqual(source->m_bvVisible));
    EXPECT_EQ(copy->m_nCursor, 3);
    EXPECT_EQ(copy->m_strToolTip, tip) << "not cut";
    EXPECT_EQ(copy->m_nHelpContextId, 77);
    EXPECT_EQ(copy->m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(copy->m_crFore, RGB(4, 5, 6));
    EXPECT_TRUE(copy->m_font.IsEqual(source->m_font));
    EXPECT_EQ(copy->m_nGroupId, 2);
    ASSERT_NE(copy->m_pGroupInfo, nullptr);
    EXPECT_NE(copy->m_pGroupInfo, source->m_pGroupInfo);
    EXPECT_EQ(copy->m_pGroupInfo->m_strCode, CString("G"));
    EXPECT_EQ(copy->m_nLayerId, 5);
    EXPECT_EQ(copy->m_anchors.GetCount(), 5);
    EXPECT_EQ(copy->m_anchors.GetFormat()->m_nNextId, 11);
    EXPECT_EQ(copy->m_nFlexHorizontal, 2);
    EXPECT_EQ(copy->m_strTag, CString("tag"));
    EXPECT_EQ(copy->m_vTag.vt, VT_I4);
    EXPECT_EQ(copy->m_bLocked, 1);
    EXPECT_EQ(copy->m_anStateFlags[2], 0);
    EXPECT_EQ(copy->m_nTabCtrlId, 9);
    EXPECT_EQ(copy->m_nTabPage, 1);
    EXPECT_EQ(copy->GetSite(), &view);

    // A line's connection record comes along.
    auto* line = new CTestLineOb;
    view.AddObject(line, &r);
    line->m_link.GetEnd(0).code = "Shape1";
    line->m_link.GetEnd(0).snapId = 2;
    std::unique_ptr<CHyperOb> lineClone(line->Clone());
    auto* lineCopy = dynamic_cast<CTestLineOb*>(lineClone.get());
    ASSERT_TRUE(lineCopy);
    EXPECT_EQ(lineCopy->m_link.GetEnd(0).code, CString("Shape1"));
    EXPECT_EQ(lineCopy->m_link.GetEnd(0).snapId, 2);
}

TEST(HyperObProps, CopyOfAGroupedMemberKeepsItsOwnSnapPoints)
{
    // The member holds its group's record, whose snap points count for it.
    CPropsView view;
    auto* member = new CTestShapeOb;
    const CRect r(0, 0, 100, 50);
    view.AddObject(member, &r, FALSE, TRUE);
    member->m_nGroupId = 0;
    member->m_pGroupInfo = member->CreateGroupInfo();
    member->m_pGroupInfo->m_bAnchorsOn = TRUE;
    CAnchorHolder* group = member->m_pGroupInfo->GetAnchorHolder(0);
    ASSERT_TRUE(group);
    ASSERT_EQ(member->GetAnchorHolder(0), group);
    group->SetDefaultSnaps(kSnapMaskSides);
    ASSERT_EQ(member->m_anchors.GetCount(), 5);

    std::unique_ptr<CHyperOb> clone(member->Clone());
    auto* copy = dynamic_cast<CTestShapeOb*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_anchors.GetCount(), 5) << "its own points";
    ASSERT_NE(copy->m_pGroupInfo, nullptr);
    ASSERT_NE(copy->m_pGroupInfo->GetAnchorHolder(0), nullptr);
    EXPECT_EQ(copy->m_pGroupInfo->GetAnchorHolder(0)->GetCount(), 4) << "the group's, with the group record";
}
