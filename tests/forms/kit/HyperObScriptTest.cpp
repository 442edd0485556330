// What scripts reach of a positioned object: its members and their ids, the
// sides and size (the width stops at the form's edge, the height does not),
// Enable and Visible updating only on a change, the tag's text and value,
// the layer's name, the angle, the font's text.

#include "forms/kit/HyperOb.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/interpreter/Variant.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts what scripts make the object do.
class CScriptedOb : public CHyperOb {
public:
    BOOL CanRotate() override { return TRUE; }
    void OnUpdate(BOOL redraw, int hint) override
    {
        ++updates;
        CHyperOb::OnUpdate(redraw, hint);
    }
    void SetPosition(const RECT* rect) override
    {
        ++moves;
        CHyperOb::SetPosition(rect);
    }
    void OnFontChanged() override
    {
        ++fontChanges;
        CHyperOb::OnFontChanged();
    }
    int updates = 0, moves = 0, fontChanges = 0;
};

// A form that scrolls, 400 × 300, with a right margin of 10.
class CScrollingView : public vtest::CFormSiteDouble {
public:
    CScrollingView()
    {
        CreateFormOb();
        GetFormOb()->m_nScrollBars = 1;
        GetFormOb()->m_nScrollWidth = 400;
        GetFormOb()->m_nScrollHeight = 300;
        SetPrintMargins(RECT{10, 10, 10, 10});
    }
};

DISPID IdOf(CHyperOb& ob, const char* name)
{
    DISPID id = 0;
    EXPECT_EQ(ob.GetIDsOfNames(name, &id), S_OK) << name;
    return id;
}

ScriptValue Get(CHyperOb& ob, const char* name)
{
    DISPPARAMS none{};
    ScriptValue result;
    EXPECT_EQ(ob.Invoke(IdOf(ob, name), DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK) << name;
    return result;
}

LONG GetLong(CHyperOb& ob, const char* name)
{
    LONG value = 0;
    EXPECT_EQ(ScriptToLong(Get(ob, name), &value), S_OK) << name;
    return value;
}

HRESULT Put(CHyperOb& ob, const char* name, const ScriptValue& value)
{
    ScriptValue copy(value);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&copy, &named, 1, 1};
    return ob.Invoke(IdOf(ob, name), DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

HRESULT Call(CHyperOb& ob, const char* name, std::vector<ScriptValue> args)
{
    std::vector<ScriptValue> reversed(args.rbegin(), args.rend()); // the last argument first
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    ScriptValue result;
    return ob.Invoke(IdOf(ob, name), DISPATCH_METHOD, params, &result, nullptr);
}

ScriptValue Long(LONG v) { return ScriptValue(v); }

} // namespace

TEST(HyperObScript, MembersAndTheirIds)
{
    CHyperOb ob;
    const struct {
        const char* name;
        DISPID id;
    } cases[] = {{"OnUpdateResize", 1281}, {"OnUpdate", 1282},      {"Move", 1283},          {"Left", 1284},
                 {"Top", 1285},            {"Right", 1286},         {"Bottom", 1287},        {"Enable", -514},
                 {"Visible", 1288},        {"CursorPointer", 1289}, {"HelpContextID", 1290}, {"ToolTipText", 1291},
                 {"BackColor", -501},      {"ForeColor", -513},     {"Font", -512},          {"LayerName", 1292},
                 {"RunInitialize", 1293},  {"RunPumpData", 1294},   {"Tag", 1295},           {"RotateAngle", 1296},
                 {"Width", 1297},          {"Height", 1298}};
    for (const auto& c : cases)
        EXPECT_EQ(IdOf(ob, c.name), c.id) << c.name;
    EXPECT_EQ(IdOf(ob, "Code"), kDispidObjectCode) << "the base's members too";
}

TEST(HyperObScript, SidesSizeAndMove)
{
    CScrollingView view;
    auto* ob = new CScriptedOb;
    const CRect r(10, 20, 110, 70);
    view.AddObject(ob, &r);
    EXPECT_EQ(GetLong(*ob, "Left"), 10);
    EXPECT_EQ(GetLong(*ob, "Bottom"), 70);
    EXPECT_EQ(GetLong(*ob, "Width"), 100);
    EXPECT_EQ(GetLong(*ob, "Height"), 50);

    int updates = ob->updates, moves = ob->moves;
    ASSERT_EQ(Put(*ob, "Left", Long(30)), S_OK);
    ASSERT_EQ(Put(*ob, "Top", Long(25)), S_OK);
    ASSERT_EQ(Put(*ob, "Right", Long(130)), S_OK);
    ASSERT_EQ(Put(*ob, "Bottom", Long(80)), S_OK);
    EXPECT_EQ(ob->GetDrawRect(), CRect(30, 25, 130, 80));
    EXPECT_EQ(ob->moves, moves + 4);
    EXPECT_EQ(ob->updates, updates + 4);

    // The width stops at the form's edge less the margin; the height goes on.
    ASSERT_EQ(Put(*ob, "Width", Long(1000)), S_OK);
    EXPECT_EQ(ob->GetDrawRect().right, 390);
    ASSERT_EQ(Put(*ob, "Width", Long(50)), S_OK);
    EXPECT_EQ(ob->GetDrawRect().right, 80);
    ASSERT_EQ(Put(*ob, "Height", Long(1000)), S_OK);
    EXPECT_EQ(ob->GetDrawRect().bottom, 1025);
    EXPECT_EQ(GetLong(*ob, "Height"), 1000);

    // A side is kept within what the form's file holds.
    ASSERT_EQ(Put(*ob, "Bottom", Long(100000)), S_OK);
    EXPECT_EQ(ob->GetDrawRect().bottom, CHyperOb::kMaxSide);
    ASSERT_EQ(Put(*ob, "Bottom", Long(80)), S_OK);

    moves = ob->moves;
    updates = ob->updates;
    ASSERT_EQ(Call(*ob, "Move", {Long(5), Long(-5)}), S_OK);
    EXPECT_EQ(ob->GetDrawRect(), CRect(35, 20, 85, 75));
    EXPECT_EQ(ob->moves, moves + 1);
    EXPECT_EQ(ob->updates, updates + 1);
    EXPECT_NE(Put(*ob, "Left", ScriptValue(CString("far"))), S_OK) << "not a number";
    EXPECT_EQ(ob->GetDrawRect().left, 35);
}

TEST(HyperObScript, EnableAndVisibleUpdateOnlyOnAChange)
{
    CScrollingView view;
    auto* ob = new CScriptedOb;
    const CRect r(0, 0, 20, 20);
    view.AddObject(ob, &r);
    EXPECT_EQ(GetLong(*ob, "Visible"), 1);
    EXPECT_EQ(GetLong(*ob, "Enable"), 1);

    const int updates = ob->updates;
    ASSERT_EQ(Put(*ob, "Visible", Long(1)), S_OK);
    EXPECT_EQ(ob->updates, updates) << "the same value";
    ASSERT_EQ(Put(*ob, "Visible", Long(0)), S_OK);
    EXPECT_EQ(ob->updates, updates + 1);
    EXPECT_TRUE(ob->m_bvVisible.IsConstant());
    EXPECT_EQ(ob->m_bvVisible.GetValueText(), CString("0"));
    EXPECT_EQ(GetLong(*ob, "Visible"), 0);
    ASSERT_EQ(Put(*ob, "Enable", Long(-3)), S_OK);
    EXPECT_EQ(ob->m_bvEnable.GetValueText(), CString("-3"));
    EXPECT_EQ(ob->updates, updates + 2);
}

TEST(HyperObScript, TagLayerNameAngleFontAndColours)
{
    CScrollingView view;
    auto* ob = new CScriptedOb;
    const CRect r(0, 0, 40, 20);
    view.AddObject(ob, &r);

    // The tag: a text when no value is set; a string sets both.
    ob->m_strTag = "note";
    EXPECT_EQ(VariantString(Get(*ob, "Tag")), CString("note"));
    ASSERT_EQ(Put(*ob, "Tag", ScriptValue(CString("abc"))), S_OK);
    EXPECT_EQ(ob->m_strTag, CString("abc"));
    EXPECT_EQ(ob->m_vTag.vt, VT_BSTR);
    ASSERT_EQ(Put(*ob, "Tag", Long(42)), S_OK);
    EXPECT_EQ(ob->m_strTag, CString("abc")) << "another value leaves the text";
    const ScriptValue tag = Get(*ob, "Tag");
    EXPECT_EQ(tag.vt, VT_I4);
    EXPECT_EQ(tag.lVal, 42);

    // The layer's name, or nothing for an id not in the list (which stays as it is).
    CLayerFmt* layers = view.GetFormOb()->CreateLayerFmt();
    layers->RemoveAll();
    layers->AddItem(new CLayerRecord(4, "Back", TRUE, FALSE));
    layers->AddItem(new CLayerRecord(7, "Front", TRUE, FALSE));
    ob->m_nLayerId = 7;
    EXPECT_EQ(VariantString(Get(*ob, "LayerName")), CString("Front"));
    ob->m_nLayerId = 99;
    EXPECT_EQ(VariantString(Get(*ob, "LayerName")), CString());
    EXPECT_EQ(layers->GetCount(), 2);

    int updates = ob->updates;
    ASSERT_EQ(Put(*ob, "RotateAngle", ScriptValue(30.0)), S_OK);
    EXPECT_EQ(ob->GetGeometry()->m_dAngle, 30.0);
    EXPECT_EQ(ob->updates, updates + 1);
    EXPECT_EQ(Get(*ob, "RotateAngle").dblVal, 30.0);

    const char* courier = "-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New";
    ASSERT_EQ(Put(*ob, "Font", ScriptValue(CString(courier))), S_OK);
    EXPECT_EQ(ob->fontChanges, 1);
    EXPECT_EQ(CString(ob->m_font.GetLogFont()->lfFaceName), CString("Courier New"));
    EXPECT_EQ(VariantString(Get(*ob, "Font")), CString(courier));

    updates = ob->updates;
    ASSERT_EQ(Put(*ob, "BackColor", Long(RGB(1, 2, 3))), S_OK);
    EXPECT_EQ(ob->m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(ob->updates, updates + 1);
    ASSERT_EQ(Put(*ob, "CursorPointer", Long(2)), S_OK);
    ASSERT_EQ(Put(*ob, "ToolTipText", ScriptValue(CString("tip"))), S_OK);
    EXPECT_EQ(ob->m_nCursor, 2);
    EXPECT_EQ(ob->m_strToolTip, CString("tip"));
    EXPECT_EQ(ob->updates, updates + 1) << "plain members";
}
