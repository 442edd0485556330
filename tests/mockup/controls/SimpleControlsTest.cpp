// The mock-up classes that add nothing to their kit class but their name
// and the group record (shapes, line, polyline, text, tree, OLE object,
// view container), the tab control's "(Onglets)", and the palette map.

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOleOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/LineOb.h"
#include "forms/objects/PolyLineOb.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TabCtrlOb.h"
#include "forms/objects/TextOb.h"
#include "forms/objects/TreeCtrlOb.h"
#include "forms/objects/ViewContOb.h"
#include "forms/views/HyperRunView.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/PaletteMap.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/controls/MaquetteGroupInfo.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/FormViewDouble.h"
#include "forms/views/HyperView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Looks a class up by its runtime name, so the tests need no header for the class they build. A
// name that is not registered gives null, which callers test before use. The cast to CHyperOb is
// unchecked: the name must be that of a class derived from it.
std::unique_ptr<CHyperOb> Make(const char* className)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    if (!cls)
        return nullptr;
    return std::unique_ptr<CHyperOb>(static_cast<CHyperOb*>(cls->CreateObject()));
}

// The object written with its class name, as a form's object list holds it.
std::vector<BYTE> StoreNamed(CObject& object)
{
    CMemFile file;
    {
        // The archive has its own scope and is closed before the bytes are taken, because an
        // archive buffers what is written and the file is complete only once it has been flushed.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
        ar.Close();
    }
    return file.Data();
}

// The reverse of StoreNamed: the class to build comes from the name in the bytes, not from the
// caller, so the object may be of any class derived from CHyperOb. The caller owns the result.
std::unique_ptr<CObject> LoadNamed(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CHyperOb)));
}

} // namespace

TEST(MockupSimpleControls, EachIsItsKitClassUnderItsOwnNameWithTheMockupGroupRecord)
{
    struct Row {
        const char* mockup;
        const char* kit;
        bool mockupGroup;
    };
    // The tab control is the one row marked false: it has a mock-up class of its own, but grouping
    // it does not give the mock-up group record.
    const Row rows[] = {
        {"CCircleMAQ", "CCircleOb", true},     {"CRectMAQ", "CRectOb", true},
        {"CLineMAQ", "CLineOb", true},         {"CPolyLineMAQ", "CPolyLineOb", true},
        {"CTextMAQ", "CTextOb", true},         {"CTreeCtrlMAQ", "CTreeCtrlOb", true},
        {"CHyperOleMAQ", "CHyperOleOb", true}, {"CViewContMAQ", "CViewContOb", true},
        {"CTabCtrlMAQ", "CTabCtrlOb", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mockup);
        std::unique_ptr<CHyperOb> object = Make(row.mockup);
        std::unique_ptr<CHyperOb> kit = Make(row.kit);
        ASSERT_TRUE(object && kit);
        EXPECT_TRUE(object->IsKindOf(CRuntimeClass::FromName(row.kit)));
        EXPECT_EQ(object->GetRuntimeClass()->m_wSchema, 0u);
        EXPECT_EQ(GetBoundControl(object.get()), nullptr); // a drop binds nothing on them

        // The record is exactly the kit's, under the mock-up class's name
        // (a tab control's id is each one's own).
        if (auto* tabs = DYNAMIC_DOWNCAST(CTabCtrlOb, object.get()))
            static_cast<CTabCtrlOb*>(kit.get())->SetTabControlId(tabs->GetTabControlId());
        // These two records carry no class name, otherwise "CRectMAQ" and "CRectOb" could not
        // compare equal. The name is checked apart, by the StoreNamed round trip that follows.
        EXPECT_EQ(vtest::Store(*object), vtest::Store(*kit));
        const std::vector<BYTE> named = StoreNamed(*object);
        std::unique_ptr<CObject> read = LoadNamed(named);
        ASSERT_TRUE(read);
        EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, row.mockup);
        EXPECT_EQ(StoreNamed(*read), named);

        // CreateGroupInfo hands over a new record, which the unique_ptr frees. Comparing its BOOL
        // with FALSE gives a bool that can be matched with the row.
        std::unique_ptr<CGroupInfo> group(object->CreateGroupInfo());
        ASSERT_TRUE(group);
        EXPECT_EQ(group->IsKindOf(RUNTIME_CLASS(CMaquetteGroupInfo)) != FALSE, row.mockupGroup);
    }
}

TEST(MockupSimpleControls, TheTabControlListsItsTabsFirst)
{
    CTabCtrlMAQ tabs;
    EXPECT_EQ(tabs.m_strTabsText, "...");
    CAutoObArray list;
    tabs.GetProperties(list, 1);
    // The kit's list comes from a temporary control that is gone after the call, so the loop below
    // reads nothing from these properties but their stored ids.
    CAutoObArray kit;
    CTabCtrlOb().GetProperties(kit, 1);
    // One more entry than the kit, placed in front: entry i of the kit's list is entry i + 1 here,
    // and the kit's own order is kept.
    ASSERT_EQ(list.GetSize(), kit.GetSize() + 1);
    auto* first = static_cast<CPropOb*>(list.GetAt(0));
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CPropTabCtrl)));
    EXPECT_EQ(first->GetLabel(), "(Onglets)");
    EXPECT_EQ(first->m_nValueKind, kPropKindTabPages);
    EXPECT_EQ(first->m_nEditorCtrl, kPropEditorButton);
    EXPECT_EQ(first->m_nButtonCaption, static_cast<int>(kIdsTabPagesButton));
    CString shown;
    EXPECT_TRUE(first->GetValueText(shown));
    EXPECT_EQ(shown, "...");
    for (INT_PTR i = 0; i < kit.GetSize(); ++i)
        EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(i + 1))->m_nPropId, static_cast<CPropOb*>(kit.GetAt(i))->m_nPropId);

    // Nothing of the mock-up class is archived or copied.
    tabs.m_strTabsText = "changed";
    // A fresh control starts with "...", so finding that text after the load shows that "changed"
    // was not in the record. The copy is then made from the same changed control and leaves the
    // text alone too.
    CTabCtrlMAQ read;
    vtest::Load(read, vtest::Store(tabs));
    EXPECT_EQ(read.m_strTabsText, "...");
    read.CopyFrom(&tabs);
    EXPECT_EQ(read.m_strTabsText, "...");
}

TEST(MockupPaletteMap, RegistersExactlyTheMockupClasses)
{
    vtest::CFormViewDouble view;
    RegisterMaquetteObjectClasses(view);
    // The palette's commands and the class each one creates. CPolyLineMAQ and CTreeCtrlMAQ have no
    // row here although they exist as classes.
    const std::pair<UINT, const char*> expected[] = {
        {60462, "CBitmapMAQ"},   {60454, "CBtnRteMAQ"},   {60466, "CCheckMAQ"},   {60460, "CRadioMAQ"},
        {60461, "CComboMAQ"},    {60467, "CListBoxMAQ"},  {60453, "CEditCtrlMAQ"}, {60468, "CMLEditMAQ"},
        {60474, "CListCtrlMAQ"}, {60464, "CSliderMAQ"},   {60465, "CSpinnerMAQ"}, {60469, "CGenOcxMAQ"},
        {60463, "CHyperOleMAQ"}, {60475, "CTabCtrlMAQ"},  {60450, "CLineMAQ"},    {60451, "CRectMAQ"},
        {60471, "CCircleMAQ"},   {60448, "CTextMAQ"},     {32821, "CViewContMAQ"},
    };
    for (const auto& [command, className] : expected) {
        // The assertion ends the test on an unregistered command, because the next line reads the
        // class name through the pointer.
        const CRuntimeClass* cls = view.GetObjectClass(command);
        ASSERT_NE(cls, nullptr) << command;
        EXPECT_STREQ(cls->m_lpszClassName, className) << command;
    }
    // The kit's own commands are not registered in a mock-up.
    for (UINT command : {60472u, 60477u, 60452u, 60458u, 60449u, 60473u})
        EXPECT_EQ(view.GetObjectClass(command), nullptr) << command;
}

TEST(MockupSimpleControls, GroupingThemInTheDesignerGivesTheirGroupRecord)
{
    struct Row {
        const char* mockup;
        bool mockupGroup;
    };
    const Row rows[] = {{"CLineMAQ", true},     {"CTextMAQ", true},    {"CTreeCtrlMAQ", true}, {"CHyperOleMAQ", true},
                        {"CCircleMAQ", true},   {"CRectMAQ", true},    {"CViewContMAQ", true}, {"CTabCtrlMAQ", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mockup);
        vtest::CDesignViewHost host(400, 300);
        ASSERT_TRUE(host.IsCreated());
        // The pointer is released because the host's form holds the object from here on. Both
        // rectangles lie inside the band (0, 0, 400, 300) used below, so the selection counts two
        // objects.
        host.Add(Make(row.mockup).release(), CRect(10, 10, 110, 60), "A");
        host.Add(Make(row.mockup).release(), CRect(150, 10, 250, 60), "B");
        host.View().SelectObjectsInBand(CRect(0, 0, 400, 300));
        ASSERT_EQ(host.View().GetSelection().GetSize(), 2);
        host.View().OnGroup();
        // The group record is looked for on A first, then on B, so the test does not depend on
        // which of the two objects OnGroup hangs it on.
        CGroupInfo* record = host.Find("A")->m_pGroupInfo ? host.Find("A")->m_pGroupInfo : host.Find("B")->m_pGroupInfo;
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->IsKindOf(RUNTIME_CLASS(CMaquetteGroupInfo)) != FALSE, row.mockupGroup);
        // Being grouped shows in the id as well: a member of a group has an id of 0 or more.
        EXPECT_GE(host.Find("A")->m_nGroupId, 0);
    }
}
