// What the check box, the radio group, the combo box, the slider and the
// spinner of a mock-up do differently from the edit box when an attribute
// is dropped on them or their binding is cleared: caption, choices, items,
// the opened list, the length taken from codes, and the width.

#include "forms/kit/ChoiceFmt.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/SliderMAQ.h"
#include "mockup/controls/SpinnerMAQ.h"
#include "mockup/views/MaquetteView.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "support/TestSupport.h"
#include "support/mockup/MockupFixture.h"
#include "tests/support/forms/FormViewDouble.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<std::string, std::string>>; // code, label

// An attribute of the fixture's model with the coded values given.
CAttribut* Attribute(vtest::MockupSourceModel& model, const char* name, const char* type, WORD length,
                     const Values& values = {})
{
    // Nothing here deletes the attribute; it is handed to the model's document. It is not inserted
    // into any table, so the "CLIENT." prefix is just text in its name.
    auto* attribute = new CAttribut;
    attribute->SetName(CString("CLIENT.") + name);
    attribute->SetTypeText(type);
    attribute->SetLength(length);
    model.Doc().AddObject(attribute);
    // The order of the values matters: the tests expect the first code to become choice 0, the
    // next choice 1, and so on.
    for (const auto& [code, label] : values)
        attribute->AddCodedValue(new CValeurCodee(CString(code.c_str()), CString(label.c_str())));
    return attribute;
}

// The control placed on a mock-up view that fits widths to the data.
template <class T>
T* Placed(CMaquetteView& view, const CRect& r = CRect(10, 10, 110, 34))
{
    // Callers get a plain pointer they must not delete, and use it only while the view is in
    // scope.
    auto* control = new T;
    view.GetObjects().Add(control);
    control->AttachToView(&view, &r, FALSE);
    return control;
}

// Flattens a choice list into text and value pairs, so that one comparison checks the count, the
// order, the texts and the values together.
std::vector<std::pair<std::string, DWORD>> Choices(const CChoiceFmt& list)
{
    std::vector<std::pair<std::string, DWORD>> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.emplace_back(list.GetRecord(i)->m_strText.GetString(), list.GetRecord(i)->m_dwValue);
    return out;
}

} // namespace

TEST(MockupCheckBox, TheCaptionShowsTheSourceAndTheWidthStays)
{
    // Declared before the view so that it is destroyed after it, and the bound controls do not
    // outlive their source.
    vtest::MockupSourceModel model;
    CMaquetteView view;
    // Fitting is switched on so that an unchanged width below shows the check box itself staying
    // out of it, not the view's option being off.
    view.SetResizeControls(TRUE);
    auto* check = Placed<CCheckMAQ>(view);
    check->m_strObjectCode = "chk_1";
    // The control is placed 100 wide, while 30 characters at 7 each would give 210, so a fitted
    // width could not go unnoticed.
    const int width = check->GetDrawRect().Width();

    check->SetDataSource(model.nom, FALSE); // no alias: the source name
    EXPECT_EQ(check->m_strCaption, model.nom->GetName());
    EXPECT_EQ(check->GetDrawRect().Width(), width);
    EXPECT_EQ(check->m_nAppliedLength, 30);

    // With an alias set, the caption takes the alias instead of the attribute's name.
    model.actif->SetAlias("Client actif");
    check->SetDataSource(model.actif, FALSE);
    EXPECT_EQ(check->m_strCaption, "Client actif");

    // Clearing does not leave the caption blank: it falls back to the control's own code, here
    // "chk_1", while the tooltip becomes empty.
    check->SetDataSource(nullptr, FALSE);
    EXPECT_EQ(check->m_strCaption, check->m_strObjectCode);
    EXPECT_TRUE(check->m_strToolTip.IsEmpty());
    EXPECT_EQ(check->GetDrawRect().Width(), width);
}

TEST(MockupRadioGroup, CodedValuesBecomeTheChoices)
{
    vtest::MockupSourceModel model;
    CMaquetteView view;
    view.SetResizeControls(TRUE);
    auto* radio = Placed<CRadioMAQ>(view, CRect(10, 10, 110, 70));
    radio->m_strObjectCode = "rad_1";
    const int width = radio->GetDrawRect().Width();

    // The last value has no label, which exercises the fallback to the code. A length of 40 would
    // fit to 280, far from the placed width.
    CAttribut* etat = Attribute(model, "STATUT", "A", 40, {{"A", "Actif"}, {"I", "Inactif"}, {"S", ""}});
    radio->SetDataSource(etat, FALSE);
    // Each choice's value is its position, not its code: "A" gives ("Actif", 0), and the
    // unlabelled "S" shows its code and gets 2.
    const std::vector<std::pair<std::string, DWORD>> expected = {{"Actif", 0}, {"Inactif", 1}, {"S", 2}};
    EXPECT_EQ(Choices(radio->m_choices), expected);
    EXPECT_EQ(radio->GetDrawRect().Width(), width); // 40 long, never fitted
    CString text;
    radio->GetChoicesText(&text);
    EXPECT_EQ(text, "Actif\r\nInactif\r\nS");

    radio->SetDataSource(model.nom, FALSE); // no coded values: the choices stay
    EXPECT_EQ(Choices(radio->m_choices), expected);
    EXPECT_EQ(radio->m_assoc.m_strSourceName, model.nom->GetName());

    // Clearing replaces the three choices by a single one, the control's code with value 0, so the
    // group does not end up without a choice.
    radio->SetDataSource(nullptr, FALSE);
    const std::vector<std::pair<std::string, DWORD>> cleared = {{radio->m_strObjectCode.GetString(), 0}};
    EXPECT_EQ(Choices(radio->m_choices), cleared);
    radio->GetChoicesText(&text);
    EXPECT_EQ(text, radio->m_strObjectCode);
}

TEST(MockupRadioGroup, ANewGroupHasTwoChoicesAndTheFirstSelected)
{
    vtest::CFormViewDouble view;
    auto* radio = new CRadioMAQ;
    view.AddObject(radio, nullptr);
    // Called after the object has joined the view; this is the step expected to supply the two
    // default choices.
    radio->InitNew();
    ASSERT_EQ(radio->m_choices.GetCount(), 2);
    EXPECT_EQ(radio->m_choices.GetRecord(1)->m_strText, "Choix 2");
    EXPECT_EQ(radio->m_choices.GetRecord(1)->m_dwValue, 1u);
    EXPECT_EQ(radio->m_choices.GetRecord(0)->m_dwValue, 0u);
    // The selected value and the selected index agree because the default choices are numbered
    // from 0.
    EXPECT_EQ(radio->m_nValue, 0);
    EXPECT_EQ(radio->GetSelectedIndex(), 0);
    CString text;
    radio->GetChoicesText(&text);
    EXPECT_EQ(text, radio->m_choices.GetRecord(0)->m_strText + "\r\nChoix 2");
}

TEST(MockupComboBox, CodedValuesFillTheItemsTheListAndTheLength)
{
    vtest::MockupSourceModel model;
    // Fifteen values exceed the ten lines that the opened list is expected to show at most in
    // these rows.
    Values fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen.emplace_back("C" + std::to_string(i), "Valeur " + std::to_string(i));
    // A code longer than 20 characters, needed to get past the minimum length seen in the CODES
    // row.
    const std::string code30(30, 'X');
    struct Row {
        const char* name;
        const char* type;
        WORD length;
        Values values;
        int items;
        int dropped;
        int lengthAfter;
        int width; // adjusted to the data: (length + 4) × 7 or × 9
    };
    // LABELS keeps its length: (12 + 4) × 7 = 112. Without any label the length comes from the
    // codes: CODES gets 20, giving 24 × 7 = 168, and LONGCODE gets 30, giving 34 × 7 = 238. In
    // MIXED one label is enough to keep 5, giving 9 × 7 = 63. NUMBER uses the numeric width, 14 ×
    // 9 = 126, and without items its opened list stays at 2 lines.
    const Row rows[] = {
        {"LABELS", "A", 12, fifteen, 15, 10, 12, 112},
        {"CODES", "A", 2, {{"AA", ""}, {"BB", ""}, {"CC", ""}}, 3, 3, 20, 168},
        {"LONGCODE", "A", 2, {{"AA", ""}, {code30, ""}}, 2, 2, 30, 238},
        {"MIXED", "A", 5, {{"AA", ""}, {"BB", "Bleu"}, {"CC", ""}}, 3, 3, 5, 63},
        {"NUMBER", "N", 10, {}, 0, 2, 10, 126},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new view and combo for each row keep items and lengths from leaking into the next one;
        // the model is shared, so each row names its attribute differently.
        CMaquetteView view;
        view.SetResizeControls(TRUE);
        auto* combo = Placed<CComboMAQ>(view, CRect(0, 0, 120, 24));
        combo->SetDataSource(Attribute(model, row.name, row.type, row.length, row.values), FALSE);
        // Must stop the test on a mismatch, since the loop below indexes both lists by this count.
        ASSERT_EQ(combo->m_items.GetCount(), row.items);
        for (int i = 0; i < row.items; ++i) {
            EXPECT_EQ(combo->m_items.GetRecord(i)->m_dwValue, static_cast<DWORD>(i));
            const auto& [code, label] = row.values[static_cast<size_t>(i)];
            EXPECT_EQ(combo->m_items.GetRecord(i)->m_strText, CString((label.empty() ? code : label).c_str()));
        }
        // The opened list follows the item count up to ten: 15 items give 10 lines, 3 give 3, and
        // none leaves the initial 2.
        EXPECT_EQ(combo->m_nNumDropped, row.dropped);
        EXPECT_EQ(combo->m_assoc.m_nLength, row.lengthAfter);
        EXPECT_EQ(combo->m_nAppliedLength, row.lengthAfter);
        EXPECT_EQ(combo->GetDrawRect().Width(), row.width);
    }
}

TEST(MockupComboBox, KeepsItsItemsWithoutCodesAndEmptiesThemWhenCleared)
{
    vtest::MockupSourceModel model;
    // This combo is attached to no view, so items and text are checked without any width being
    // involved.
    CComboMAQ combo;
    EXPECT_EQ(combo.m_nSort, CComboOb::kSortStyle);
    EXPECT_EQ(combo.m_items.GetCount(), 0);
    EXPECT_EQ(combo.m_nNumDropped, 2);

    combo.SetDataSource(model.pays, FALSE);
    ASSERT_EQ(combo.m_items.GetCount(), 4);
    EXPECT_EQ(combo.m_nNumDropped, 4);
    CString text;
    combo.GetChoicesText(&text);
    EXPECT_EQ(text, "France\r\nBelgique\r\nSuisse\r\nLuxembourg");
    // An attribute without coded values leaves the four items of the previous binding in place.
    combo.SetDataSource(model.nom, FALSE);
    EXPECT_EQ(combo.m_items.GetCount(), 4);

    // Clearing empties the items but leaves the opened list at 4 lines; it does not go back to the
    // initial 2.
    combo.SetDataSource(nullptr, FALSE);
    EXPECT_EQ(combo.m_items.GetCount(), 0);
    EXPECT_EQ(combo.m_nNumDropped, 4);
    combo.GetChoicesText(&text);
    EXPECT_EQ(text, "");
}

TEST(MockupRangeControls, TheWidthFollowsTheLengthWithoutAText)
{
    vtest::MockupSourceModel model;
    CMaquetteView view;
    view.SetResizeControls(TRUE);
    auto* slider = Placed<CSliderMAQ>(view);
    auto* spinner = Placed<CSpinnerMAQ>(view);
    slider->SetDataSource(model.nom, FALSE);
    spinner->SetDataSource(Attribute(model, "QUANTITE", "N", 6), FALSE);
    // Unlike the combo box, these controls add no 4 extra characters: 30 × 7 = 210 here and 6 × 9
    // = 54 for the numeric spinner.
    EXPECT_EQ(slider->GetDrawRect().Width(), 30 * 7);
    EXPECT_EQ(spinner->GetDrawRect().Width(), 6 * 9);
    CString text;
    // Passes when the call reports no text as well as when it reports an empty one.
    EXPECT_FALSE(slider->GetText(text) && !text.IsEmpty());
    EXPECT_EQ(slider->m_assoc.m_nKind, CAssocRun::kKindAttribute);
}

namespace {

// A block filled, archived behind the kit's record and read back.
template <class T>
void ExpectBlockRoundTrip()
{
    // The same assertions run for five classes, so a failure needs the class name to be traced
    // back.
    SCOPED_TRACE(T::GetThisClass()->m_lpszClassName);
    T written;
    written.m_annotation.m_strText = "annotée";
    written.m_freeText.m_strText = "libre";
    written.m_assoc.m_strSourceName = "CLIENT.NOM";
    written.m_assoc.m_nSourceId = 41;
    written.m_assoc.m_nKind = CAssocRun::kKindAttribute;
    written.m_assoc.m_nLength = 30;
    written.m_assoc.m_ruleText.m_strText = "NOM <> ''";
    T read;
    vtest::Load(read, vtest::Store(written));
    EXPECT_EQ(read.m_annotation.m_strText, "annotée");
    EXPECT_EQ(read.m_freeText.m_strText, "libre");
    EXPECT_EQ(read.m_assoc.m_strSourceName, "CLIENT.NOM");
    EXPECT_EQ(read.m_assoc.m_nSourceId, 41);
    // The written block never set this field or the applied length. Reading derives them from the
    // association's source id 41 and length 30.
    EXPECT_EQ(read.m_nRegisteredSourceId, 41);
    EXPECT_EQ(read.m_nAppliedLength, 30);
    EXPECT_EQ(read.m_assoc.m_ruleText.m_strText, "NOM <> ''");
    // Storing both again compares the whole record, including fields that are not checked one by
    // one above.
    EXPECT_EQ(vtest::Store(read), vtest::Store(written));
}

} // namespace

TEST(MockupBoundControls, TheBlockRoundTripsBehindEachKitRecord)
{
    ExpectBlockRoundTrip<CCheckMAQ>();
    ExpectBlockRoundTrip<CRadioMAQ>();
    ExpectBlockRoundTrip<CComboMAQ>();
    ExpectBlockRoundTrip<CSliderMAQ>();
    ExpectBlockRoundTrip<CSpinnerMAQ>();
}
