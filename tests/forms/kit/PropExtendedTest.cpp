// The structured descriptors: what each copies at construction, applies,
// reverts and reloads, what the list shows, the yes/no choice of a binding,
// the script descriptor's label and page; and the two values they carry for
// later use, the picture with its path and the ActiveX state block.

#include "forms/kit/PropExtended.h"

#include "platform/draw/Dib.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "support/draw/Canvas.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vtest::ValueText;

CBoundValue Script(const char* text)
{
    CBoundValue value;
    value.SetExpression(text);
    return value;
}

CBoundValue Constant(const char* text)
{
    CBoundValue value;
    value.SetValue(CBoundValue::kConstant, text);
    return value;
}

// A picture of `width` × `height` in one colour.
void Paint(CDib& dib, int width, int height, COLORREF colour)
{
    vtest::Canvas c(width, height);
    c.dc.FillSolidRect(0, 0, width, height, colour);
    c.dc.SelectObject(c.old);
    ASSERT_TRUE(dib.CreateFromBitmap(nullptr, &c.bitmap, 24, FALSE));
    c.old = c.dc.SelectObject(&c.bitmap);
}

CAnchorSnap* NewSnap(int id, int type)
{
    auto* snap = new CAnchorSnap;
    snap->m_nId = id;
    snap->m_nType = type;
    return snap;
}

HBITMAP NoLoad(CFile*, COLORREF*, BOOL) { return nullptr; }

std::vector<BYTE> Store(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

} // namespace

TEST(PropExtended, ScriptDescriptorEditsTheBindingAndRevertsToItsFirstValue)
{
    CBoundValue member = Script("MsgBox 1");
    CPropBasic prop(member, kIdsPropClick, kBindingEventProcedure, 2);
    EXPECT_EQ(prop.m_nEditorCtrl, kPropEditorButton);
    EXPECT_EQ(prop.m_nValueKind, kPropKindScript);
    EXPECT_EQ(prop.m_nButtonCaption, kIdsBasicButton);
    EXPECT_TRUE(prop.m_value.IsEqual(member));

    prop.m_value = Script("MsgBox 2");
    prop.Apply();
    EXPECT_TRUE(member.IsEqual(Script("MsgBox 2")));
    prop.Revert();
    EXPECT_TRUE(member.IsEqual(Script("MsgBox 1"))) << "the value from before the edit";

    member = Script("Beep");
    EXPECT_TRUE(prop.Reload());
    EXPECT_TRUE(prop.m_value.IsEqual(member));
    EXPECT_FALSE(prop.Reload()) << "once only";

    // A multiple selection: the copy carries nothing, the flagged apply writes.
    CBoundValue second = Script("Other");
    CPropBasic other(second, kIdsPropClick, kBindingEventProcedure, 2);
    other.CopyValue(prop);
    EXPECT_TRUE(other.m_value.IsEqual(Script("Other")));
    EXPECT_FALSE(other.IsEqual(prop));
    other.ApplyValueOf(prop);
    EXPECT_TRUE(second.IsEqual(Script("Beep")));

    // Made with id 0 it only asks about the property.
    CPropBasic bare(member, 0, kBindingEventProcedure, 2);
    EXPECT_FALSE(bare.m_value.IsEqual(member));
    EXPECT_TRUE(bare.GetLabel().IsEmpty());
}

TEST(PropExtended, ScriptDescriptorLabelPageAndText)
{
    CBoundValue procedure = Script("x = 1");
    CBoundValue expression = Script("x > 1");
    CBoundValue linked;
    linked.SetValue(300); // a run-time variable's id
    ASSERT_TRUE(linked.IsVariableLink());

    CPropBasic event(procedure, kIdsPropDblClick, kBindingEventProcedure, 2);
    CPropBasic value(expression, kIdsPropActif, VT_I4, 5);
    CPropBasic link(linked, kIdsPropActif, VT_I4, 5);
    EXPECT_EQ(event.GetPage(), kPropPageEvents);
    EXPECT_EQ(value.GetPage(), kPropPageNormal);
    EXPECT_EQ(link.GetPage(), kPropPageEvents) << "linked to a variable";
    value.m_nPage = 2;
    EXPECT_EQ(value.GetPage(), 2) << "a set page wins";
    EXPECT_EQ(event.GetLabel(), AfxLoadString(kIdsPropDblClick));

    // A numbered user event: "Event" and the binding's name, no space.
    CBoundValue user = Script("");
    user.SetSignature(1, "Changed", "()");
    CPropBasic numbered(user, kIdsFirstGenericEvent, kBindingEventProcedure, 2);
    EXPECT_EQ(numbered.GetLabel(), AfxLoadString(kIdsEvent) + "Changed");

    // The value shows only while a property dialog lists the descriptor.
    CString text = "x";
    EXPECT_FALSE(event.GetValueText(text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(PropExtended, YesNoChoiceOfABinding)
{
    struct {
        CBoundValue binding;
        int choice;
    } cases[] = {
        {Constant("0"), 0},
        {Constant("0.0"), 0},
        {Constant("1"), 1},
        {Constant("abc"), 1},
        {Script("0"), 1}, // an expression, whatever it reads
    };
    for (auto& c : cases) {
        CPropComboBasic prop(c.binding, kIdsPropVisible);
        EXPECT_EQ(prop.m_nValue, c.choice) << c.binding.GetValueText();
        EXPECT_EQ(prop.m_nInitial, c.choice);
        EXPECT_EQ(prop.m_nValueKind, kPropKindChoice);
    }

    CBoundValue binding = Script("IsReady()");
    CPropComboBasic prop(binding, kIdsPropVisible);
    prop.m_nValue = 0;
    prop.Apply();
    EXPECT_TRUE(binding.IsScript()) << "apply changes the descriptor's own number only";
    EXPECT_EQ(prop.m_nChoice, 0);
    prop.OnValueChanged();
    EXPECT_TRUE(binding.IsConstant());
    EXPECT_EQ(binding.GetValueText(), CString("0"));
    prop.Revert();
    EXPECT_EQ(prop.m_nChoice, 1);
    EXPECT_TRUE(binding.IsConstant());
    EXPECT_EQ(binding.GetValueText(), CString("1")) << "the first choice, as a constant";
}

TEST(PropExtended, ListDescriptorsCopyApplyAndShowTheirCount)
{
    CLocalFmt locals;
    for (int i = 0; i < 3; ++i)
        locals.AddItem(new CLocalVarRecord(i, 8, "v", "0", FALSE));
    CPropLocal localProp(locals, 27279);
    EXPECT_EQ(ValueText(localProp), CString("3 Item(s)"));
    EXPECT_EQ(localProp.m_nButtonCaption, kIdsVarsButton);
    EXPECT_EQ(localProp.m_nValueKind, kPropKindLocals);

    localProp.m_value.RemoveAll();
    localProp.Apply();
    EXPECT_EQ(locals.GetCount(), 0);
    localProp.Revert();
    EXPECT_EQ(locals.GetCount(), 3);
    locals.AddItem(new CLocalVarRecord(3, 16, "s", "", TRUE));
    EXPECT_TRUE(localProp.Reload());
    EXPECT_EQ(ValueText(localProp), CString("4 Item(s)"));
    EXPECT_FALSE(localProp.Reload());

    CLocalFmt others;
    CPropLocal otherProp(others, 27279);
    otherProp.CopyValue(localProp);
    EXPECT_EQ(otherProp.m_value.GetCount(), 0) << "lists are not copied across a selection";
    otherProp.ApplyValueOf(localProp);
    EXPECT_EQ(others.GetCount(), 4);

    CChoiceFmt choices;
    choices.AddItem(new CChoiceRecord("A", 1));
    choices.AddItem(new CChoiceRecord("B", 2));
    CPropChoice choiceProp(choices, 1);
    EXPECT_EQ(ValueText(choiceProp), CString("2 Item(s)"));
    EXPECT_EQ(choiceProp.m_nButtonCaption, kIdsListButton);

    // With id 0 the variables and choices are not copied; snap points and layers are.
    CPropLocal bareLocals(locals, 0);
    CPropChoice bareChoices(choices, 0);
    EXPECT_EQ(bareLocals.m_value.GetCount(), 0);
    EXPECT_EQ(bareChoices.m_value.GetCount(), 0);
    CAnchorFmt anchors;
    anchors.AddItem(NewSnap(0, 4));
    CLayerFmt layers;
    layers.AddItem(new CLayerRecord(0, "Back", TRUE, FALSE));
    EXPECT_EQ(CPropAnchor(anchors, 0).m_value.GetCount(), 1);
    EXPECT_EQ(CPropLayer(layers, 0).m_value.GetCount(), 1);
}

TEST(PropExtended, SnapPointsAndLayersCarryTheirWordsAndNeverReload)
{
    CAnchorFmt anchors;
    anchors.AddItem(NewSnap(0, 4));
    anchors.m_nNextId = 1;
    CPropAnchor prop(anchors, kIdsPropAnchorSnaps);
    EXPECT_EQ(prop.m_nValueKind, kPropKindAnchors);
    EXPECT_EQ(prop.m_nButtonCaption, kIdsAnchorsButton);
    EXPECT_EQ(ValueText(prop), AfxLoadString(kIdsEllipsis));

    prop.m_value.AddItem(NewSnap(1, 8));
    prop.m_value.m_nNextId = 2;
    prop.m_value.m_nLimit = 1;
    prop.Apply();
    EXPECT_EQ(anchors.GetCount(), 2);
    EXPECT_EQ(anchors.m_nNextId, 2);
    EXPECT_EQ(anchors.m_nLimit, 1);
    prop.Revert();
    EXPECT_EQ(anchors.GetCount(), 1);
    EXPECT_EQ(anchors.m_nNextId, 1);
    EXPECT_EQ(anchors.m_nLimit, -1);

    anchors.AddItem(NewSnap(5, 0));
    EXPECT_FALSE(prop.Reload()) << "even after the object's points changed";
    EXPECT_EQ(prop.m_value.GetCount(), 2);

    // Equal lists with other words are equal.
    CAnchorFmt same;
    same.AddItem(NewSnap(0, 4));
    same.AddItem(NewSnap(1, 8));
    same.m_nNextId = 40;
    CPropAnchor sameProp(same, kIdsPropAnchorSnaps);
    EXPECT_TRUE(sameProp.IsEqual(prop));

    CLayerFmt layers;
    layers.AddItem(new CLayerRecord(0, "Back", TRUE, FALSE));
    CPropLayer layerProp(layers, 27454);
    EXPECT_EQ(ValueText(layerProp), AfxLoadString(kIdsEllipsis));
    layerProp.m_value.AddItem(new CLayerRecord(1, "Front", TRUE, TRUE));
    layerProp.m_value.SetLockOthers(TRUE);
    layerProp.m_value.SetInsertionLayer(1);
    layerProp.m_value.SetNextId(2);
    layerProp.Apply();
    EXPECT_EQ(layers.GetCount(), 2);
    EXPECT_TRUE(layers.GetLockOthers());
    EXPECT_EQ(layers.GetInsertionLayer(), 1);
    EXPECT_EQ(layers.GetNextId(), 2);
    layers.SetNextId(9);
    EXPECT_FALSE(layerProp.Reload());
    layerProp.Revert();
    EXPECT_EQ(layers.GetCount(), 1);
    EXPECT_FALSE(layers.GetLockOthers());
    EXPECT_EQ(layers.GetNextId(), 0);
}

TEST(PropExtended, PictureValueTextAndPath)
{
    const struct {
        LONG kind;
        const char* path;
        CString shown;
    } cases[] = {
        {CExtDib::kLinked, "C:\\Images\\LOGO.BMP", "logo.bmp"},
        {CExtDib::kEmbedded, "A:FOND.DIB", "fond.dib"},
        {CExtDib::kImage, "", AfxLoadString(kIdsPictureNoFile)},
        {CExtDib::kNone, "", AfxLoadString(kIdsNone)},
        {CExtDib::kEmbedded, "", AfxLoadString(kIdsNone)},
    };
    for (const auto& c : cases) {
        CExtDib picture;
        picture.m_nKind = c.kind;
        picture.m_strPath = c.path;
        CPropBitmap prop(picture, 27160);
        EXPECT_EQ(ValueText(prop), c.shown) << c.path;
        CString path;
        EXPECT_EQ(prop.GetAsText(path), c.kind == CExtDib::kLinked) << c.path;
        EXPECT_EQ(path, c.kind == CExtDib::kLinked ? CString(c.path) : CString());
    }

    CExtDib picture;
    Paint(picture, 4, 4, RGB(255, 0, 0));
    picture.m_nKind = CExtDib::kEmbedded;
    const DWORD size = picture.GetSize();
    CPropBitmap prop(picture, 27160);
    EXPECT_EQ(prop.m_nValueKind, kPropKindPicture);
    EXPECT_EQ(prop.m_nButtonCaption, kIdsBmpButton);
    EXPECT_TRUE(prop.SetString("D:\\Pics\\New.bmp"));
    EXPECT_EQ(picture.m_nKind, CExtDib::kLinked);
    EXPECT_EQ(picture.m_strPath, CString("D:\\Pics\\New.bmp"));
    EXPECT_EQ(picture.GetSize(), size) << "the picture is not read again";
}

TEST(PropExtended, PictureDescriptorCopiesTheBits)
{
    CExtDib picture;
    Paint(picture, 4, 4, RGB(255, 0, 0));
    picture.m_nKind = CExtDib::kEmbedded;
    picture.m_strPath = "red.bmp";
    CPropBitmap prop(picture, 27160);
    EXPECT_TRUE(prop.m_value.IsEqual(picture));
    EXPECT_FALSE(prop.Reload());

    Paint(prop.m_value, 4, 4, RGB(0, 0, 255));
    prop.Apply();
    EXPECT_TRUE(picture.IsEqual(prop.m_value));
    EXPECT_FALSE(picture.IsEqual(prop.m_initial));
    prop.Revert();
    EXPECT_TRUE(picture.IsEqual(prop.m_initial));
    EXPECT_TRUE(prop.Reload()) << "the working copy is still blue";
    EXPECT_TRUE(prop.m_value.IsEqual(picture));

    // Pictures are carried across a multiple selection.
    CExtDib second;
    CPropBitmap other(second, 27160);
    EXPECT_FALSE(other.IsEqual(prop));
    other.CopyValue(prop);
    EXPECT_TRUE(other.IsEqual(prop));
    other.Apply();
    EXPECT_TRUE(second.IsEqual(picture));
}

TEST(PropExtended, PictureCopyAndComparison)
{
    CExtDib red, blue, small;
    Paint(red, 4, 4, RGB(255, 0, 0));
    Paint(blue, 4, 4, RGB(0, 0, 255));
    Paint(small, 2, 2, RGB(255, 0, 0));
    for (CExtDib* p : {&red, &blue, &small}) {
        p->m_nKind = CExtDib::kEmbedded;
        p->m_strPath = "pic.bmp";
    }
    EXPECT_FALSE(red.IsEqual(blue)) << "other bytes";
    EXPECT_FALSE(red.IsEqual(small)) << "other size";
    EXPECT_TRUE(red.IsDifferent(blue));

    CExtDib copy;
    copy.CopyFrom(red);
    EXPECT_TRUE(copy.IsEqual(red));
    EXPECT_EQ(copy.GetSize(), red.GetSize());
    copy.m_strPath = "PIC.BMP";
    EXPECT_FALSE(copy.IsEqual(red)) << "the path's case counts";
    copy.m_strPath = "pic.bmp";
    copy.m_crTransparent = RGB(255, 255, 255);
    EXPECT_FALSE(copy.IsEqual(red));

    // Kind 0: no bits are copied, and bits do not count.
    red.m_nKind = CExtDib::kNone;
    blue.m_nKind = CExtDib::kNone;
    EXPECT_TRUE(red.IsEqual(blue));
    red.SetLoadHook(&NoLoad);
    CExtDib none;
    Paint(none, 3, 3, RGB(0, 255, 0));
    none.CopyFrom(red);
    EXPECT_EQ(none.GetSize(), 0u);
    EXPECT_EQ(none.m_nKind, CExtDib::kNone);
    EXPECT_EQ(none.GetLoadHook(), &NoLoad) << "the hooks in every case";
}

TEST(PropExtended, ActiveXStateDescriptorIsNeverEqualNorReloaded)
{
    const BYTE state[] = {1, 2, 3};
    CExtOcx block;
    block.SetBytes(state, 3);
    CPropOcx prop(block);
    EXPECT_EQ(prop.m_nPropId, kIdsPropOcxProperties);
    EXPECT_EQ(prop.m_nValueKind, kPropKindActiveX);
    EXPECT_EQ(prop.m_nButtonCaption, kIdsOcxButton);
    EXPECT_EQ(ValueText(prop), AfxLoadString(kIdsEllipsis));
    CPropOcx twin(block);
    EXPECT_FALSE(prop.IsEqual(twin)) << "identical blocks";

    const BYTE changed[] = {9};
    prop.m_value.SetBytes(changed, 1);
    prop.Apply();
    EXPECT_EQ(block.GetCount(), 1u);
    EXPECT_FALSE(prop.Reload());
    prop.Revert();
    EXPECT_TRUE(block.IsEqual(prop.m_initial));
    EXPECT_EQ(block.GetCount(), 3u);

    CExtOcx other;
    CPropOcx otherProp(other);
    EXPECT_EQ(ValueText(otherProp), AfxLoadString(kIdsNone));
    otherProp.ApplyValueOf(prop);
    EXPECT_EQ(other.GetCount(), 1u);
    EXPECT_EQ(other.GetBytes()[0], 9);
}

TEST(PropExtended, ActiveXStateBlockArchive)
{
    const BYTE state[] = {0xAA, 0xBB};
    CExtOcx block;
    block.SetBytes(state, 2);
    EXPECT_EQ(Store(block), (std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA, 2, 0, 0, 0, 0xAA, 0xBB}));
    CExtOcx empty;
    EXPECT_EQ(Store(empty), (std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA, 0, 0, 0, 0})) << "the tag and a zero count";

    CExtOcx back;
    {
        CMemFile file(Store(block));
        CArchive ar(&file, CArchive::load);
        back.Serialize(ar);
        EXPECT_EQ(ar.BytesRemaining(), 0u);
    }
    EXPECT_TRUE(back.IsEqual(block));

    // Without the tag nothing is consumed and the block stays.
    {
        CMemFile file(std::vector<BYTE>{1, 2, 3, 4, 5});
        CArchive ar(&file, CArchive::load);
        back.Serialize(ar);
        EXPECT_EQ(ar.BytesRemaining(), 5u);
    }
    EXPECT_TRUE(back.IsEqual(block));

    // A count the file cannot hold, and a short file, are the archive's errors.
    for (const std::vector<BYTE>& bad : {std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA, 0xFF, 0xFF, 0xFF, 0xFF, 1},
                                         std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA, 3, 0, 0, 0, 1, 2},
                                         std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA, 3}}) {
        CMemFile file(bad);
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(back.Serialize(ar), CArchiveException);
    }
}
