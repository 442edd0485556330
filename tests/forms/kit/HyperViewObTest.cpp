// The form object of a view ("TheView"): defaults and attachment, its
// properties, its archive part at every version (and the untagged layout of
// older files), copies, and what scripts reach.

#include "forms/kit/HyperLogFont.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/BoundValue.h"
#include "forms/script/HyperServer.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using vtest::AsBool;
using vtest::CUpdateCountingOb;
using vtest::Get;
using vtest::IdOf;
using vtest::LoadLeft;
using vtest::Put;
using vtest::Store;
using vtest::Written;

// Checks one form object from three sides: its members in memory, the bytes it archives, and the
// names and ids scripts use. Fill moves the archived members off their defaults, Store and
// LoadLeft take a form to bytes and back, and ExpectSameForm compares the two ends. LayerNames
// reduces a form's layer list to its names in list order, giving an empty vector while the form
// has no list. Older layouts are written by hand from a filled form, so the field order and widths
// there must match what the reader expects. The tests build their own forms and site doubles, so
// they share no state and can run in any order.
std::vector<CString> LayerNames(const CHyperViewOb& form)
{
    std::vector<CString> names;
    if (const CLayerFmt* layers = form.GetLayerFmt())
        for (int i = 0; i < layers->GetCount(); ++i)
            names.push_back(layers->GetRecord(i)->m_strName);
    return names;
}

// A form with every archived member away from its default.
void Fill(CHyperViewOb& form)
{
    form.m_crColor = RGB(10, 20, 30);
    form.m_nAutoRecord = 1;
    form.m_nReportLock = 1;
    form.m_dPrintScale = 0.75;
    // A new form holds 0xFFFF here, so 0 is the value that shows whether the flag was really read
    // or copied.
    form.m_dwLookFlag = 0;
    form.m_nScrollBars = 1;
    form.m_nScrollWidth = 1200;
    form.m_nScrollHeight = 900;
    // The index goes into the text, so two bindings that change places on the way through an
    // archive or a copy compare unequal. One text for all eleven would hide that.
    for (int i = 0; i < 11; ++i) {
        CString text;
        text.Format("Sub Event%d\r\nEnd Sub", i);
        form.Binding(i).SetExpression(text);
    }
    form.m_font.SetFromString("-13,0,0,0,700,1,0,0,0,3,2,1,34,Arial");
    form.m_nCursorPointer = 3;
    form.m_strToolTipText = "Orders";
    form.m_nHelpContextID = 4711;
    form.m_strFormCode = "ORDERS";
    CLayerFmt* layers = form.CreateLayerFmt();
    layers->AddDefaultLayer();
    // The id is taken from the list itself, which moves its next-id counter on. ExpectSameForm
    // compares that counter, so a fixed number here would weaken the check. The two flags make the
    // layer invisible and locked, the reverse of the default layer on both counts.
    auto* hidden = new CLayerRecord(layers->TakeNextId(), "Notes", FALSE, TRUE);
    layers->AddItem(hidden);
    // This is an index into the list, not a layer id: 1 is the "Notes" record added just above. It
    // differs from the 0 of a new list, so a lost value is noticed.
    layers->SetInsertionLayer(1);
    layers->SetLockOthers(TRUE);
    form.m_strTag = "tagged";
    // A number changes only the variant and leaves m_strTag at "tagged". The form then holds two
    // different tags, which lets the tests tell the archived text from the variant.
    form.SetTag(ScriptValue(LONG(42)));
}

// Compares what an archive must bring back, so m_varTag is left out on purpose: a form that was
// read has it empty, while a copy has it filled. Tests that care about the variant check it
// themselves. A new archived member needs a line both here and in Fill, or its loss goes
// unnoticed.
void ExpectSameForm(const CHyperViewOb& a, const CHyperViewOb& b)
{
    EXPECT_EQ(a.m_crColor, b.m_crColor);
    EXPECT_EQ(a.m_nAutoRecord, b.m_nAutoRecord);
    EXPECT_EQ(a.m_nReportLock, b.m_nReportLock);
    // Exact comparison is right for this double, because storing and copying do no arithmetic on
    // it.
    EXPECT_EQ(a.m_dPrintScale, b.m_dPrintScale);
    EXPECT_EQ(a.m_dwLookFlag, b.m_dwLookFlag);
    EXPECT_EQ(a.m_nScrollBars, b.m_nScrollBars);
    EXPECT_EQ(a.m_nScrollWidth, b.m_nScrollWidth);
    EXPECT_EQ(a.m_nScrollHeight, b.m_nScrollHeight);
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(a.Binding(i).IsEqual(b.Binding(i))) << "binding " << i;
    EXPECT_TRUE(a.m_font == b.m_font);
    EXPECT_EQ(a.m_nCursorPointer, b.m_nCursorPointer);
    EXPECT_EQ(a.m_strToolTipText, b.m_strToolTipText);
    EXPECT_EQ(a.m_nHelpContextID, b.m_nHelpContextID);
    EXPECT_EQ(a.m_strFormCode, b.m_strFormCode);
    EXPECT_EQ(a.m_strTag, b.m_strTag);
    // Guards the pointers used below. A failed ASSERT leaves only this helper, so the calling test
    // carries on after it.
    ASSERT_TRUE(a.GetLayerFmt() && b.GetLayerFmt());
    EXPECT_TRUE(a.GetLayerFmt()->IsEqual(b.GetLayerFmt()));
    // Insertion layer, next id and lock state are compared one by one, so the result doesn't
    // depend on how much of the list IsEqual looks at.
    EXPECT_EQ(a.GetLayerFmt()->GetInsertionLayer(), b.GetLayerFmt()->GetInsertionLayer());
    EXPECT_EQ(a.GetLayerFmt()->GetNextId(), b.GetLayerFmt()->GetNextId());
    EXPECT_EQ(a.GetLayerFmt()->GetLockOthers(), b.GetLayerFmt()->GetLockOthers());
}

} // namespace

TEST(HyperViewOb, ANewFormIsTheViewWithOneDefaultLayer)
{
    CHyperViewOb form;
    EXPECT_EQ(form.m_nAutoRecord, 2);
    EXPECT_EQ(form.m_dPrintScale, 1.0);
    EXPECT_EQ(form.GetFormSize(), CSize(650, 800));
    // All bits set means that no colour has been chosen. GetBackColor then answers with the
    // system's button face colour, as checked further down, so this value must not be painted as a
    // colour.
    EXPECT_EQ(form.m_crColor, static_cast<COLORREF>(-1));
    EXPECT_EQ(form.m_dwLookFlag, 0xFFFFu);
    EXPECT_EQ(form.GetLayerFmt(), nullptr) << "the list comes with the view";
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(form.Binding(i).IsEmpty()) << i;
        // The mouse and drag events take the arguments of their event string.
        EXPECT_EQ(form.Binding(i).GetSignatureFlag() != 0, i >= 5) << i;
    }

    vtest::CFormSiteDouble view;
    form.SetSite(&view);
    // The second call is deliberate. Attaching creates the list only when there is none; without
    // that condition the form would show two "Default" layers here.
    form.SetSite(&view);
    EXPECT_EQ(form.m_strObjectCode, CString("TheView"));
    EXPECT_EQ(form.IsFormObject(), 1);
    ASSERT_EQ(LayerNames(form), std::vector<CString>{CString("Default")}) << "one default layer, however often attached";
    EXPECT_TRUE(form.GetLayerFmt()->GetRecord(0)->m_bVisible);

    EXPECT_EQ(form.GetBackColor(), GetSysColor(COLOR_BTNFACE));
    form.m_crColor = RGB(1, 2, 3);
    EXPECT_EQ(form.GetBackColor(), RGB(1, 2, 3));
    // Still white although m_crColor was just set to RGB(1, 2, 3): this colour doesn't follow the
    // one that GetBackColor returns.
    EXPECT_EQ(form.GetFormBackColor(), 0xFFFFFFu);
    form.m_strFormCode = "Orders";
    EXPECT_EQ(form.GetCaptionText(), CString("Orders"));

    // The event table: the eleven bindings, "(Declarations)" not a procedure.
    CHyperRecordArray records;
    form.GetEventTable(records);
    ASSERT_EQ(records.GetSize(), 11);
    // The order is that of Binding(i), so the position in this array ties each id to its binding.
    // The same ids come back as property ids in the property list test.
    const UINT ids[] = {27262, 27263, 27257, 27286, 27432, 27434, 27436, 27438, 27466, 27468, 27470};
    for (int i = 0; i < 11; ++i) {
        auto* record = static_cast<HyperEventRecord*>(records.GetAt(i));
        EXPECT_EQ(record->eventNameId, ids[i]) << i;
        // Index 3, the declarations, is the one entry with return type 0. CreateProperty gives the
        // same pair as value types: 0 for 27286 and 24 for 27257.
        EXPECT_EQ(record->returnType, i == 3 ? 0 : 24) << i;
        // The record points at the form's own binding, not at a copy. A change made through the
        // record reaches the form, and the record must not be used after the form is gone.
        EXPECT_EQ(record->value, &form.Binding(i)) << i;
    }
}

TEST(HyperViewOb, RunningAttachesTheEventsButNotTheDeclarations)
{
    vtest::CFormSiteDouble view;
    CHyperViewOb form;
    form.SetSite(&view);
    form.PrepareRun();
    // PrepareRun makes the form the owner of ten bindings. Index 3 holds declarations, which no
    // event calls, so it stays without an owner.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(form.Binding(i).GetOwner(), i == 3 ? nullptr : &form) << i;
    form.ResetBindings(FALSE);
    EXPECT_EQ(form.m_bvClick.GetOwner(), &form) << "only a full reset detaches";
    form.ResetBindings(TRUE);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(form.Binding(i).GetOwner(), nullptr) << i;
}

TEST(HyperViewOb, PropertiesFollowTheTableAndTheServer)
{
    vtest::CFormSiteDouble view;
    CHyperViewOb form;
    form.SetSite(&view);
    // Lists the ids in the order the form reports them. Comparing whole vectors makes the order
    // part of the check, as well as a missing or doubled property.
    auto ids = [&](int context) {
        CAutoObArray list;
        form.GetProperties(list, context);
        std::vector<UINT> out;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            out.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
        return out;
    };
    const std::vector<UINT> withoutServer = {26685, 27295, 27282, 27283, 27284, 27152, 27262, 27263, 27257,
                                             27286, 27382, 27158, 27381, 27380, 27454, 27433, 27432, 27434,
                                             27436, 27438, 27466, 27468, 27470};
    EXPECT_EQ(ids(1), withoutServer);
    CHyperServer server;
    view.SetServer(&server);
    std::vector<UINT> withServer = withoutServer;
    // The two server properties belong right after the first entry, so 26685, 27295 becomes 26685,
    // 27293, 27294, 27295 and the list grows from 23 to 25 ids.
    withServer.insert(withServer.begin() + 1, {27293, 27294});
    EXPECT_EQ(ids(1), withServer);
    // The server was declared after the view and is destroyed before it, so the pointer is taken
    // back here. It also means the cases below create 27293 and 27294 with no server set: only the
    // listing depends on one, not CreateProperty.
    view.SetServer(nullptr);

    // Descriptor, choices (only with a context), apply at once.
    struct Case {
        UINT id;
        std::function<bool(CPropOb*)> isKind;
        int choices;
        BOOL applyAtOnce;
    };
    // The argument is a null pointer that serves only for its type. The inner lambda uses it
    // inside decltype alone, so it is never read. A dynamic_cast to that type then tells whether
    // the created property is of the expected class or derived from it.
    auto is = [](auto* typed) { return [](CPropOb* p) { return dynamic_cast<decltype(typed)>(p) != nullptr; }; };
    const Case cases[] = {
        {26685, is((CPropStr*)nullptr), -1, FALSE},       {27293, is((CPropCombo*)nullptr), 3, FALSE},
        {27294, is((CPropCombo*)nullptr), 2, FALSE},      {27295, is((CPropDbl*)nullptr), -1, FALSE},
        {27282, is((CPropCombo*)nullptr), 2, TRUE},       {27283, is((CPropLong*)nullptr), -1, FALSE},
        {27284, is((CPropLong*)nullptr), -1, FALSE},      {27152, is((CPropCustColor*)nullptr), -1, TRUE},
        {27262, is((CPropBasic*)nullptr), -1, FALSE},     {27286, is((CPropBasic*)nullptr), -1, FALSE},
        {27158, is((CPropFont*)nullptr), -1, TRUE},       {27381, is((CPropStr*)nullptr), -1, FALSE},
        {27380, is((CPropLong*)nullptr), -1, FALSE},      {27454, is((CPropLayer*)nullptr), -1, FALSE},
        {27433, is((CPropStr*)nullptr), -1, FALSE},       {27470, is((CPropBasic*)nullptr), -1, FALSE},
    };
    for (const Case& c : cases) {
        // CreateProperty hands over a new object that the caller must delete, hence the unique_ptr
        // here and below.
        std::unique_ptr<CPropOb> prop(form.CreateProperty(c.id, 1));
        // This has to be an ASSERT: the lines below dereference the pointer, and the cast to
        // CPropCombo is only valid once the kind has been confirmed.
        ASSERT_TRUE(prop && c.isKind(prop.get())) << c.id;
        EXPECT_EQ(prop->m_bApplyOnChange, c.applyAtOnce) << c.id;
        // A count of -1 marks a property that isn't a choice box. Rows with a count of 0 or more
        // must name CPropCombo as their kind, because of the static_cast that follows.
        if (c.choices >= 0) {
            EXPECT_EQ(static_cast<CPropCombo*>(prop.get())->m_choices.GetSize(), c.choices) << c.id;
            // The same property created with context 0 keeps its class but gets no choices.
            std::unique_ptr<CPropOb> bare(form.CreateProperty(c.id, 0));
            EXPECT_EQ(static_cast<CPropCombo*>(bare.get())->m_choices.GetSize(), 0) << c.id;
        }
    }
    std::unique_ptr<CPropOb> declarations(form.CreateProperty(27286, 1));
    EXPECT_EQ(declarations->GetPage(), kPropPageEvents);
    EXPECT_EQ(static_cast<CPropBasic*>(declarations.get())->m_nValueType, 0);
    std::unique_ptr<CPropOb> click(form.CreateProperty(27257, 1));
    EXPECT_EQ(static_cast<CPropBasic*>(click.get())->m_nValueType, 24);
    std::unique_ptr<CPropOb> cursor(form.CreateProperty(27382, 1));
    EXPECT_GT(static_cast<CPropCombo*>(cursor.get())->m_choices.GetSize(), 0);
    EXPECT_EQ(form.CreateProperty(27140, 1), nullptr) << "not the form's";

    // The scroll sizes are archived in 16 bits: the box keeps them there.
    std::unique_ptr<CPropOb> width(form.CreateProperty(27283, 1));
    CString refusal;
    // 65535 is the largest value that 16 bits hold. 70000 is refused outright rather than cut
    // down, while the script route further down limits it instead.
    EXPECT_FALSE(width->ParseValue("70000", &refusal));
    EXPECT_TRUE(width->ParseValue("65535", &refusal));
}

TEST(HyperViewOb, AFormReadBackKeepsEverythingButTheTagVariant)
{
    CHyperViewOb form;
    Fill(form);
    const std::vector<BYTE> bytes = Store(form);
    CHyperViewOb back;
    // LoadLeft returns the number of bytes the reader didn't consume. Zero shows that the form
    // read its part exactly to the end; a remainder would be taken for the start of whatever
    // follows in a real file.
    EXPECT_EQ(LoadLeft(back, bytes), 0u);
    ExpectSameForm(form, back);
    EXPECT_EQ(back.m_varTag.vt, VT_EMPTY) << "the Tag variant is never archived";
    // Storing the form again must give the same bytes. This also catches a field that
    // ExpectSameForm doesn't compare.
    EXPECT_EQ(Store(back), bytes);

    // The scroll size is stored in 16 bits.
    form.m_nScrollWidth = 70000;
    LoadLeft(back, Store(form));
    EXPECT_EQ(back.m_nScrollWidth, 4464);
}

TEST(HyperViewOb, OlderVersionsReadWhatTheyHoldAndKeepTheDefaults)
{
    CHyperViewOb full;
    Fill(full);
    // A part of tag version v, as that version wrote it.
    auto part = [&](int version) {
        return Written([&](CArchive& ar) {
            // The tag is a fixed upper part with the version in its low byte, so version 3 is
            // written as 0xBACDCD03. The blocks below add up: a version holds everything the lower
            // versions hold, in the same order.
            ar << static_cast<DWORD>(0xBACDCD00u | version);
            ar << static_cast<DWORD>(full.m_crColor) << full.m_nAutoRecord << full.m_nReportLock << full.m_dPrintScale
               << full.m_dwLookFlag;
            if (version >= 1)
                ar << full.m_nScrollBars << static_cast<WORD>(full.m_nScrollWidth)
                   << static_cast<WORD>(full.m_nScrollHeight);
            if (version >= 2) {
                // Version 2 knows only the first four bindings. The remaining seven arrive with
                // version 4, which is why m_bvDblClick is expected empty in all four rounds.
                for (int i = 0; i < 4; ++i)
                    full.Binding(i).Serialize(ar);
                full.m_font.Serialize(ar);
                ar << full.m_nCursorPointer << full.m_strToolTipText << full.m_nHelpContextID << full.m_strFormCode;
            }
            if (version >= 3)
                full.GetLayerFmt()->Serialize(ar);
        });
    };
    const CHyperViewOb defaults;
    for (int version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        vtest::CFormSiteDouble view;
        CHyperViewOb form;
        Fill(form); // what the object held before: a read replaces the layers
        form.CreateLayerFmt()->AddDefaultLayer();
        form.GetLayerFmt()->AddItem(new CLayerRecord(form.GetLayerFmt()->TakeNextId(), "Old", TRUE, FALSE));
        CHyperViewOb fresh;
        EXPECT_EQ(LoadLeft(fresh, part(version)), 0u);
        EXPECT_EQ(fresh.m_crColor, full.m_crColor);
        EXPECT_EQ(fresh.m_dwLookFlag, 0u);
        // Version 0 has no scroll sizes, so the constructor's 650 has to survive the read. From
        // version 1 on, the stored 1200 replaces it.
        EXPECT_EQ(fresh.m_nScrollWidth, version >= 1 ? 1200 : 650);
        EXPECT_EQ(fresh.m_strFormCode, version >= 2 ? CString("ORDERS") : CString());
        EXPECT_EQ(fresh.m_bvInitialize.IsEmpty(), version < 2);
        EXPECT_TRUE(fresh.m_bvDblClick.IsEmpty()) << "the later events came with version 4";
        EXPECT_EQ(fresh.m_strTag, CString());
        if (version >= 3) {
            EXPECT_EQ(LayerNames(fresh), LayerNames(full));
        } else {
            // A new list holding only the default layer, visible.
            EXPECT_EQ(LayerNames(fresh), std::vector<CString>{CString("Default")});
            EXPECT_TRUE(fresh.GetLayerFmt()->GetRecord(0)->m_bVisible);
        }
        // The same part is now read into a form that already has layers, "Old" among them. Version
        // 3 brings "Default" and "Notes", so two remain; below that a single new default layer is
        // left. Appending to the existing list would give more.
        LoadLeft(form, part(version));
        EXPECT_EQ(LayerNames(form).size(), version >= 3 ? 2u : 1u) << "the layers held before are gone";
    }

    // Version 4 with its two "more" bytes at 0: the later events are not there.
    std::vector<BYTE> bytes = part(3);
    // The archive writes the DWORD with its low byte first, so changing the first byte alone turns
    // a version 3 part into version 4.
    bytes[0] = 4; // the tag's low byte is the version
    // The tail is the tag text as a length byte and one character, then the two zero bytes. With
    // both at zero nothing more follows, and the reader must stop there with no bytes left.
    bytes.insert(bytes.end(), {1, 'T', 0, 0});
    CHyperViewOb withTag;
    EXPECT_EQ(LoadLeft(withTag, bytes), 0u);
    EXPECT_EQ(withTag.m_strTag, CString("T"));
    EXPECT_TRUE(withTag.m_bvDblClick.IsEmpty());
    EXPECT_TRUE(withTag.m_bvDragEnter.IsEmpty());
}

TEST(HyperViewOb, UntaggedFilesReadTheColourAndTheMarkedSections)
{
    struct Case {
        const char* name;
        // Each marker announces its own section: 0x33333333 the record setting, 0x22222222 the
        // report lock and the print scale, 0x44444444 the look flag. Any of them may be absent,
        // and its members then keep their defaults. The sections that are present follow in the
        // order shown by the third row.
        std::vector<DWORD> markers; // in file order
        LONG autoRecord;
        LONG reportLock;
        double scale;
        DWORD look;
    };
    const Case cases[] = {
        {"colour alone", {}, 2, 0, 1.0, 0xFFFF},
        {"look flag only", {0x44444444u}, 2, 0, 1.0, 7},
        {"all three", {0x33333333u, 0x22222222u, 0x44444444u}, 1, 1, 2.5, 7},
        {"record and look", {0x33333333u, 0x44444444u}, 1, 0, 1.0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = Written([&](CArchive& ar) {
            // An RGB value has zero in its top byte, so this first word can't equal a version tag,
            // which starts with 0xBA.
            ar << static_cast<DWORD>(RGB(200, 100, 50));
            for (DWORD marker : c.markers) {
                ar << marker;
                if (marker == 0x33333333u)
                    ar << LONG(1);
                else if (marker == 0x22222222u)
                    ar << LONG(1) << 2.5;
                else
                    ar << DWORD(7);
            }
        });
        CHyperViewOb form;
        EXPECT_EQ(LoadLeft(form, bytes), 0u);
        EXPECT_EQ(form.m_crColor, RGB(200, 100, 50));
        EXPECT_EQ(form.m_nAutoRecord, c.autoRecord);
        EXPECT_EQ(form.m_nReportLock, c.reportLock);
        EXPECT_EQ(form.m_dPrintScale, c.scale);
        EXPECT_EQ(form.m_dwLookFlag, c.look);
        EXPECT_EQ(form.m_nScrollWidth, 650);
        // Differs from a tagged part below version 3, which makes a default list while it is read.
        // Code that loads an untagged form must expect a null list until SetSite is called.
        EXPECT_EQ(form.GetLayerFmt(), nullptr) << "the view's attachment makes the list";
    }

    // A word that is no marker is left for the next reader.
    const std::vector<BYTE> bytes = Written([](CArchive& ar) { ar << DWORD(5) << DWORD(0x12345678u); });
    CHyperViewOb form;
    // The 5 is consumed as the colour. The second word is looked at, matches no marker and must be
    // given back, so its four bytes remain.
    EXPECT_EQ(LoadLeft(form, bytes), 4u);

    // A part cut in its middle raises the archive's exception.
    CHyperViewOb full;
    Fill(full);
    std::vector<BYTE> cut = Store(full);
    cut.resize(cut.size() / 2);
    CHyperViewOb damaged;
    EXPECT_THROW(LoadLeft(damaged, cut), CArchiveException);
}

TEST(HyperViewOb, ACopyTakesEveryMemberAndTheOthersView)
{
    vtest::CFormSiteDouble view;
    CHyperViewOb form;
    form.SetSite(&view);
    Fill(form);
    // 91 characters: copies make the undo steps, so they keep the whole text.
    form.m_strToolTipText = CString(std::string(91, 'x').c_str());

    std::unique_ptr<CHyperViewOb> copy(form.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CHyperViewOb));
    ExpectSameForm(form, *copy);
    EXPECT_EQ(copy->m_strToolTipText.GetLength(), 91);
    // The copy refers to the same view as the form it came from. The view is shared, whereas the
    // layer list checked below is duplicated.
    EXPECT_EQ(copy->GetSite(), &view);
    EXPECT_EQ(copy->m_varTag.vt, VT_I4);
    EXPECT_EQ(copy->m_varTag.lVal, 42);
    EXPECT_NE(copy->GetLayerFmt(), form.GetLayerFmt()) << "a list of its own";
    // Changing the copy proves the separation down to the records: two lists that shared their
    // CLayerRecord objects would pass the pointer check above and fail here.
    copy->GetLayerFmt()->GetRecord(0)->m_bVisible = FALSE;
    EXPECT_TRUE(form.GetLayerFmt()->GetRecord(0)->m_bVisible);

    // The base's copy slot does nothing: the form copies itself.
    CHyperViewOb other;
    // The cast selects the overload that takes the base type. Without it the call could reach one
    // for CHyperViewOb and test something else.
    other.CopyFrom(static_cast<CHyperBaseOb*>(&form));
    EXPECT_EQ(other.m_strFormCode, CString());
}

TEST(HyperViewOb, ScriptsReachItsMembersUnderTheirIds)
{
    CHyperViewOb form;
    // Apart from Font and Color, which have negative ids, the ids run without a gap from 1281 to
    // 1303. Callers that keep an id depend on these numbers, so a new member must not shift them.
    const std::pair<const char*, DISPID> ids[] = {
        {"IsFormOpen", 1281}, {"FormFind", 1282},       {"OnUpdateResize", 1283}, {"OnUpdate", 1284},
        {"PumpData", 1285},   {"GUIEvent", 1286},       {"Record", 1287},         {"Cancel", 1288},
        {"OpenDoc", 1289},    {"Font", -512},           {"AutoRecord", 1290},     {"ReportLock", 1291},
        {"PrintScale", 1292}, {"CursorPointer", 1293},  {"HelpContextID", 1294},  {"Color", -501},
        {"ScrollBars", 1295}, {"ScrollWidth", 1296},    {"ScrollHeight", 1297},   {"ToolTipText", 1298},
        {"Layer", 1299},      {"RunInitialize", 1300},  {"RunTerminate", 1301},   {"RunClick", 1302},
        {"Tag", 1303},
    };
    for (const auto& [name, id] : ids)
        EXPECT_EQ(IdOf(form, name), id) << name;

    // Without a view the methods that need one do nothing.
    form.m_bvClick.SetExpression("Sub X\r\nEnd Sub");
    ScriptValue none;
    // The click binding has text, so it is the missing view that stops the call. The script still
    // sees success, and FireClick reports 0.
    EXPECT_EQ(Get(form, "RunClick", &none), S_OK);
    EXPECT_EQ(form.FireClick(), 0);

    ScriptValue value;
    ASSERT_EQ(Put(form, "PrintScale", ScriptValue(0.5)), S_OK);
    ASSERT_EQ(Get(form, "PrintScale", &value), S_OK);
    EXPECT_EQ(value.vt, VT_R8);
    EXPECT_EQ(value.dblVal, 0.5);
    ASSERT_EQ(Put(form, "Color", ScriptValue(LONG(0x112233))), S_OK);
    EXPECT_EQ(form.m_crColor, 0x112233u);
    // The scroll sizes stay within what the archive's 16 bits hold.
    ASSERT_EQ(Put(form, "ScrollWidth", ScriptValue(LONG(70000))), S_OK);
    // Scripts get limits at both ends: 70000 becomes 65535 and -5 becomes 0. The call itself
    // succeeds, so a script isn't told that its value was changed.
    EXPECT_EQ(form.m_nScrollWidth, 65535);
    ASSERT_EQ(Put(form, "ScrollHeight", ScriptValue(LONG(-5))), S_OK);
    EXPECT_EQ(form.m_nScrollHeight, 0);
    ASSERT_EQ(Put(form, "ToolTipText", ScriptValue("Hint")), S_OK);
    EXPECT_EQ(form.m_strToolTipText, CString("Hint"));

    // The font in its text form, both ways.
    ASSERT_EQ(Put(form, "Font", ScriptValue("-16,0,0,0,700,0,0,0,0,3,2,1,34,Arial")), S_OK);
    EXPECT_EQ(form.m_font.GetLogFont()->lfHeight, -16);
    EXPECT_EQ(form.m_font.GetLogFont()->lfWeight, 700);
    ASSERT_EQ(Get(form, "Font", &value), S_OK);
    // Compared with the form's own text rather than the string put in, so the check doesn't
    // require the font to keep the spelling it was given.
    EXPECT_EQ(VariantString(value), form.m_font.FormatText());
}

TEST(HyperViewOb, TheTagIsTextUntilAScriptSetsAnotherValue)
{
    CHyperViewOb form;
    form.m_strTag = "stored";
    ScriptValue value;
    // The variant is still empty at this point, so the read falls back to m_strTag and wraps it as
    // a string.
    ASSERT_EQ(Get(form, "Tag", &value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(VariantString(value), CString("stored"));

    // Once the variant holds something, reads answer from it. The number 7 lives only in memory:
    // storing the form now would still write "stored".
    ASSERT_EQ(Put(form, "Tag", ScriptValue(LONG(7))), S_OK);
    EXPECT_EQ(form.m_strTag, CString("stored")) << "a number leaves the text";
    ASSERT_EQ(Get(form, "Tag", &value), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 7);

    // A string is the one kind of value here that updates both places, so the text and the variant
    // agree again.
    ASSERT_EQ(Put(form, "Tag", ScriptValue("new")), S_OK);
    EXPECT_EQ(form.m_strTag, CString("new"));
    EXPECT_EQ(form.m_varTag.vt, VT_BSTR);
    // The text is what files keep.
    CHyperViewOb back;
    LoadLeft(back, Store(form));
    EXPECT_EQ(back.m_strTag, CString("new"));
}

TEST(HyperViewOb, LayersAreShownAndHiddenByName)
{
    vtest::CFormSiteDouble view;
    CHyperViewOb form;
    form.SetSite(&view);
    CLayerFmt* layers = form.GetLayerFmt();
    // The id comes from the list's counter and is kept, because objects refer to their layer by id
    // while scripts use its name.
    const int notes = layers->TakeNextId();
    layers->AddItem(new CLayerRecord(notes, "Notes", TRUE, FALSE));
    auto* onNotes = new CUpdateCountingOb;
    onNotes->m_nLayerId = notes;
    auto* onDefault = new CUpdateCountingOb;
    view.AddObject(onNotes);
    view.AddObject(onDefault);

    const ScriptValue unknown("Unknown");
    const ScriptValue named("Notes");
    ScriptValue value;
    ASSERT_EQ(Get(form, "Layer", &value, &unknown), S_OK);
    // A name that matches no layer reads as hidden, and the call still returns S_OK. A script
    // can't tell this apart from a layer that exists but is hidden.
    EXPECT_FALSE(AsBool(value));
    ASSERT_EQ(Get(form, "Layer", &value, &named), S_OK);
    EXPECT_TRUE(AsBool(value));

    ASSERT_EQ(Put(form, "Layer", ScriptValue(false), &named), S_OK);
    EXPECT_FALSE(layers->GetRecord(1)->m_bVisible);
    // Hiding the layer updates the objects whose m_nLayerId matches it, once each. The object on
    // the other layer is left alone.
    EXPECT_EQ(onNotes->m_nUpdates, 1);
    EXPECT_EQ(onDefault->m_nUpdates, 0);
    EXPECT_FALSE(form.IsLayerVisible(notes));
    ASSERT_EQ(Get(form, "Layer", &value, &named), S_OK);
    EXPECT_FALSE(AsBool(value));

    // The exact name only; an unknown one stores nothing.
    const ScriptValue otherCase("notes");
    ASSERT_EQ(Put(form, "Layer", ScriptValue(true), &otherCase), S_OK);
    EXPECT_FALSE(layers->GetRecord(1)->m_bVisible);
    // Called directly, the method reports an unknown name with FALSE. The script route above
    // returns S_OK even when nothing matched.
    EXPECT_FALSE(form.SetLayerVisible("Unknown", TRUE));
    EXPECT_TRUE(form.SetLayerVisible("Notes", TRUE));
    // One update came from hiding and one from showing. The two calls with names that didn't match
    // added none.
    EXPECT_EQ(onNotes->m_nUpdates, 2);
}
