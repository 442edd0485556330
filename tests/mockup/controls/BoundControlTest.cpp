// The data-bound block of the mock-up controls, on the edit box and its
// four text-less or fixed-width siblings: what binding a model object takes
// from it, clearing, the rule's two roles, the properties listed after the
// kit's, the archive across file versions with the linked file found again,
// and the property descriptors of the mock-up.

#include "forms/kit/PropScalar.h"
#include "forms/objects/EditCtrlOb.h"
#include "mockup/controls/BitmapMAQ.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/GenOcxMAQ.h"
#include "mockup/controls/ListBoxMAQ.h"
#include "mockup/controls/MLEditMAQ.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/MaquetteGroupInfo.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The descriptor of `id` in a list, null when absent.
CPropOb* FindProp(const CObArray& list, UINT id)
{
    // The cast is unchecked, so the list may hold only property descriptors. The first match is
    // returned and still belongs to the list.
    for (int i = 0; i < list.GetSize(); ++i)
        if (auto* prop = static_cast<CPropOb*>(list.GetAt(i)); prop->m_nPropId == id)
            return prop;
    return nullptr;
}

// Returns copies of the texts, so the result stays valid after the descriptor is destroyed, which
// the bound-choices test relies on.
std::vector<CString> ChoiceTexts(const CPropComboMAQ& combo)
{
    std::vector<CString> texts;
    for (int i = 0; i < combo.m_choices.GetSize(); ++i)
        texts.push_back(combo.m_choices.GetChoice(i)->m_strText);
    return texts;
}

// Makes a real column of the client table: the attribute joins the document, and the link is set
// from both sides, table to attribute and attribute to table. The document is given the object, so
// callers do not delete it.
CAttribut* AddAttribute(vtest::MockupSourceModel& model, const char* name, const char* type, WORD length)
{
    auto* attribute = new CAttribut;
    attribute->SetName(model.client->GetName() + "." + name);
    attribute->SetTypeText(type);
    attribute->SetLength(length);
    model.Doc().AddObject(attribute);
    model.client->InsertAttribute(-1, attribute);
    attribute->SetTable(model.client);
    return attribute;
}

// Stores the control alone in a file. The path matters beyond naming the file, because the
// control's relative link is worked out from the archive's folder.
void WriteControl(CHyperOb& control, const std::string& path, WORD version)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // Must precede the serialization, since the version decides which fields are written: 128
    // leaves out the free text and the linked paths.
    ar.SetFileVersion(version);
    control.Serialize(ar);
    // Closing here flushes the archive while its file is still open.
    ar.Close();
}

// The version comes from the caller and is not taken from the file, so it must be the one given to
// WriteControl or the fields would be read out of step.
void ReadControl(CHyperOb& control, const std::string& path, WORD version)
{
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    ar.SetFileVersion(version);
    control.Serialize(ar);
}

} // namespace

TEST(MockupBoundControl, BindingAnAttributeTakesItsDataDescription)
{
    vtest::MockupSourceModel model;
    // The one attribute with every detail filled in; it serves as a row of the table and again at
    // the end for the limits, precision and default value.
    CAttribut* amount = AddAttribute(model, "MONTANT", "N", 12);
    amount->SetDecimals(2);
    amount->SetFormat("#,##0.00");
    amount->SetMandatory(TRUE);
    amount->SetMinValue("0");
    amount->SetMaxValue("9999");
    amount->SetDefaultValue("1");
    // A type that falls in no category: the binding is expected to report category 0, labelled
    // "Aucun", yet still take the length 5.
    CAttribut* other = AddAttribute(model, "DIVERS", "AUT", 5);
    // The label is put on the category's own column, not on the migrated key that gets bound, so
    // finding it in the tooltip proves that the origin was followed.
    model.categorieCode->SetLibelle("Code de la catégorie");

    // One row per data category. The amount's own format is shown with an "x - " prefix and code
    // 10, while the other rows keep code 0. The tooltip is the attribute's name unless a label is
    // available.
    struct Case {
        CAttribut* attribute;
        int category;
        const char* typeLabel;
        const char* format;
        int formatCode;
        int length;
        const char* tip;
    } cases[] = {
        {model.nom, 1, "1 - Alphanumérique", "0 - Standard", 0, 30, "CLIENT.NOM"},
        {model.actif, 4, "4 - Booléen", "1 - Vrai/Faux", 0, 0, "CLIENT.ACTIF"},
        {other, 0, "Aucun", "0 - Standard", 0, 5, "CLIENT.DIVERS"},
        {amount, 2, "2 - Numérique", "x - #,##0.00", 10, 12, "CLIENT.MONTANT"},
        // A migrated key column describes itself by the column it came from.
        {model.codeCat, 1, "1 - Alphanumérique", "0 - Standard", 0, 10, "Code de la catégorie"},
    };
    for (const Case& c : cases) {
        // A new control for each row, so no field can pass thanks to an earlier binding.
        CEditCtrlMAQ edit;
        edit.SetDataSource(c.attribute, FALSE);
        const CAssocRun& a = edit.m_assoc;
        const CString name = c.attribute->GetName();
        EXPECT_EQ(a.m_strSourceName, name);
        EXPECT_EQ(a.m_nSourceId, static_cast<int>(c.attribute->GetId())) << name.Bytes();
        EXPECT_EQ(a.m_nKind, 6);
        EXPECT_EQ(a.m_strKindLabel, "Attribut");
        EXPECT_EQ(a.m_bDescribed, 1);
        EXPECT_EQ(a.m_nDataTypeCategory, c.category) << name.Bytes();
        EXPECT_EQ(a.m_strDataTypeLabel, CString(c.typeLabel)) << name.Bytes();
        EXPECT_EQ(a.m_strFormatText, CString(c.format)) << name.Bytes();
        EXPECT_EQ(a.m_nFormatCode, c.formatCode) << name.Bytes();
        EXPECT_EQ(a.m_nLength, c.length) << name.Bytes();
        EXPECT_EQ(edit.m_nAppliedLength, c.length);
        EXPECT_EQ(edit.m_nRegisteredSourceId, a.m_nSourceId);
        // For the migrated key, the text is still its own name, although the tooltip comes from
        // the column of origin.
        EXPECT_EQ(edit.m_strText, name) << "the edit shows its source";
        EXPECT_EQ(edit.m_strToolTip, CString(c.tip)) << name.Bytes();
    }

    CEditCtrlMAQ edit;
    edit.SetDataSource(amount, FALSE);
    EXPECT_EQ(edit.m_assoc.m_bMandatory, 1);
    EXPECT_EQ(edit.m_assoc.m_nPrecision, 2);
    EXPECT_EQ(edit.m_assoc.m_strMinimumValue, "0");
    EXPECT_EQ(edit.m_assoc.m_strMaximumValue, "9999");
    EXPECT_EQ(edit.m_assoc.m_strDefaultValue, "1");
}

TEST(MockupBoundControl, AComputedInformationIsCheckedByItsComputingRule)
{
    vtest::MockupSourceModel model;
    // The text is set before the binding because the control takes it over into its association,
    // where it is checked below.
    model.rule->SetLogicalText("TTC = HT * 1.2", FALSE, nullptr, FALSE);
    auto information = [&](const char* name) {
        auto* item = new CInformation;
        item->SetName(name);
        item->SetTypeText("N");
        item->SetLength(12);
        model.Doc().AddObject(item);
        return item;
    };
    CInformation* computed = information("TTC");
    // This leg is the only difference in setup, apart from the name, between the two items, so it
    // alone accounts for the rule found on one and not the other.
    computed->AddRuleLeg(model.rule, computed, 0, 1); // the rule writes it
    CInformation* plain = information("HT");

    CEditCtrlMAQ edit;
    edit.SetDataSource(computed, FALSE);
    EXPECT_EQ(edit.m_assoc.m_nKind, 12);
    EXPECT_EQ(edit.m_assoc.m_nDataTypeCategory, 2);
    EXPECT_EQ(edit.m_strText, "TTC");
    // The rule arrives through the information alone: it is not dropped on the control separately.
    EXPECT_EQ(edit.m_assoc.m_nRuleId, static_cast<int>(model.rule->GetId()));
    EXPECT_EQ(edit.m_assoc.m_ruleText.GetText(), "TTC = HT * 1.2");

    CEditCtrlMAQ other;
    other.SetDataSource(plain, FALSE);
    EXPECT_EQ(other.m_assoc.m_nKind, 12);
    // Without a rule leg the rule id stays 0, although the item is bound with the same kind 12.
    EXPECT_EQ(other.m_assoc.m_nRuleId, 0);
}

TEST(MockupBoundControl, TooltipsFromModelDataAreCutAfterNinetyCharacters)
{
    // The two strings sit on either side of the limit: 90 characters pass unchanged, and 91 become
    // 87 plus three dots, which makes 90 again.
    const CString ninety(std::string(90, 'a').c_str());
    const CString ninetyOne(std::string(91, 'b').c_str());
    EXPECT_EQ(CDataBoundControl::CutToolTip(ninety), ninety);
    EXPECT_EQ(CDataBoundControl::CutToolTip(ninetyOne), CString(std::string(87, 'b').c_str()) + "...");

    vtest::MockupSourceModel model;
    model.nom->SetLibelle(ninetyOne);
    CEditCtrlMAQ edit;
    // The same cut must apply on the binding path, where the tooltip comes from the attribute's
    // 91-character label.
    edit.BindAttribute(model.nom, FALSE);
    EXPECT_EQ(edit.m_strToolTip.GetLength(), 90);
}

TEST(MockupBoundControl, ClearingKeepsLengthPrecisionAndRule)
{
    vtest::MockupSourceModel model;
    CEditCtrlMAQ edit;
    edit.SetDataSource(model.nom, FALSE);
    // Filled by hand after the binding, so the values left after clearing can be recognised as
    // these ones.
    edit.m_assoc.m_nPrecision = 3;
    edit.m_assoc.m_strRuleName = "R_ACTIF";
    edit.m_assoc.m_nRuleId = 5;

    // A null source is the way to clear. What describes the source returns to its "Aucun" or
    // standard state, while length, precision and rule survive.
    edit.SetDataSource(nullptr, FALSE);
    const CAssocRun& a = edit.m_assoc;
    EXPECT_EQ(a.m_nSourceId, 0);
    EXPECT_EQ(a.m_strSourceName, "Aucun");
    EXPECT_EQ(a.m_nKind, 0);
    EXPECT_EQ(a.m_strKindLabel, "Aucun");
    EXPECT_EQ(a.m_strDataTypeLabel, "Aucun");
    EXPECT_EQ(a.m_strFormatText, "0 - Standard");
    EXPECT_EQ(a.m_bDescribed, 0);
    EXPECT_TRUE(edit.m_strText.IsEmpty());
    EXPECT_TRUE(edit.m_strToolTip.IsEmpty());
    // Still the length taken from the attribute, not 0.
    EXPECT_EQ(a.m_nLength, 30);
    EXPECT_EQ(a.m_nPrecision, 3);
    EXPECT_EQ(a.m_nRuleId, 5);

    // The view's refresh with nothing found again leaves everything alone.
    CEditCtrlMAQ kept;
    kept.SetDataSource(model.nom, FALSE);
    kept.ClearDataSource(TRUE);
    // 6 is the attribute kind, so passing TRUE to the clearing call left the binding intact.
    EXPECT_EQ(kept.m_assoc.m_nKind, 6);
}

TEST(MockupBoundControl, ADroppedRuleIsEitherTheSourceOrTheValidationRule)
{
    vtest::MockupSourceModel model;
    model.rule->SetLogicalText("ACTIF = 1", FALSE, nullptr, FALSE);
    // Stays alive for the whole test, so its dialog count covers both rows and the refresh at the
    // end.
    CUiTestDriver driver;
    // The button decides the role of the rule. OK makes it the source, with kind 20 and no
    // validation rule; Cancel keeps the attribute, kind 6, and records the rule's id beside it.
    struct Case {
        UINT button;
        int kind;
        int ruleId;
    } cases[] = {
        {IDOK, 20, 0},                                            // "Source de données"
        {IDCANCEL, 6, static_cast<int>(model.rule->GetId())},    // "Règle de validation"
    };
    for (const Case& c : cases) {
        CEditCtrlMAQ edit;
        // An attribute is bound first, so that the drop has a source either to replace or to keep.
        edit.SetDataSource(model.nom, FALSE);
        // The answer must be registered before the rule is dropped, because the dialog opens
        // inside that call.
        driver.OnDialog(kIddRuleRole, [&](CDialog& d) { CUiTestDriver::Click(d, c.button); });
        edit.SetDataSource(model.rule, FALSE);
        EXPECT_EQ(edit.m_assoc.m_nKind, c.kind) << c.button;
        EXPECT_EQ(edit.m_assoc.m_nRuleId, c.ruleId) << c.button;
        if (c.kind == 20) {
            EXPECT_EQ(edit.m_assoc.m_strSourceName, "R_ACTIF");
            // A rule used as source brings no data description, unlike an attribute or a query.
            EXPECT_EQ(edit.m_assoc.m_bDescribed, 0);
            EXPECT_EQ(edit.m_strToolTip, "R_ACTIF");
        } else {
            EXPECT_EQ(edit.m_assoc.m_strSourceName, "CLIENT.NOM") << "the source stays";
            EXPECT_EQ(edit.m_assoc.m_strRuleName, "R_ACTIF");
            EXPECT_EQ(edit.m_assoc.m_ruleText.GetText(), "ACTIF = 1");
        }
    }
    // One question per row, and none for the attribute bindings that precede them.
    EXPECT_EQ(driver.DialogsShown().size(), 2u);

    // The refresh: a rule replaces a bound source, else it checks the control.
    CEditCtrlMAQ unbound;
    // TRUE marks the refresh. With no source bound, the rule lands in the validation role: the
    // kind stays 0 and only the rule id is set.
    unbound.BindRule(model.rule, TRUE);
    EXPECT_EQ(unbound.m_assoc.m_nKind, 0);
    EXPECT_EQ(unbound.m_assoc.m_nRuleId, static_cast<int>(model.rule->GetId()));
    EXPECT_EQ(driver.DialogsShown().size(), 2u) << "no question on a refresh";
}

TEST(MockupBoundControl, OnlyAQueryIsASource)
{
    vtest::MockupSourceModel model;
    CUiTestDriver driver;
    // Installed before the binding, since the refusal raises its message box inside that call.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });

    CEditCtrlMAQ edit;
    // The refused view leaves the control as unbound as it was: no kind, no id, and nothing
    // registered.
    edit.SetDataSource(model.sqlView, FALSE);
    EXPECT_EQ(edit.m_assoc.m_nKind, 0);
    EXPECT_EQ(edit.m_assoc.m_nSourceId, 0);
    EXPECT_EQ(edit.m_assoc.m_strSourceName, "Aucun");
    EXPECT_EQ(edit.m_nRegisteredSourceId, 0);
    // Stops the test if no message came, because the next check reads the first one.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    // Find gives the position of the fragment, so any result from 0 up means that the message
    // contains it.
    EXPECT_GE(driver.MessageBoxes()[0].text.Find("seule une requête peut être source"), 0)
        << driver.MessageBoxes()[0].text.Bytes();

    edit.SetDataSource(model.query, FALSE);
    EXPECT_EQ(edit.m_assoc.m_nKind, 36);
    EXPECT_EQ(edit.m_assoc.m_bDescribed, 1);
    EXPECT_EQ(edit.m_strToolTip, model.query->GetName());
    // The count is still 1, so the query was accepted without a further message.
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
}

TEST(MockupBoundControl, TheClassesDifferInTextAndWidth)
{
    vtest::MockupSourceModel model;
    // What is expected of each class: its norm kind, whether its text shows the source, and the
    // fitted width, where -1 means that no fitting takes place.
    struct Case {
        std::unique_ptr<CHyperOb> control;
        int normKind;
        bool showsSource;
        int width; // for 30 alphanumeric characters; -1 never fitted
    };
    // Filled by push_back because the rows own their control through a unique_ptr and cannot be
    // copied out of an initializer list.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CEditCtrlMAQ>(), 11, true, 210});
    cases.push_back({std::make_unique<CMLEditMAQ>(), 14, true, -1});
    cases.push_back({std::make_unique<CBitmapMAQ>(), 9, false, 210});
    cases.push_back({std::make_unique<CListBoxMAQ>(), 7, false, 210});
    cases.push_back({std::make_unique<CGenOcxMAQ>(), 15, false, 210});
    for (Case& c : cases) {
        // The block is reached through the general object pointer, so the same checks run on five
        // unrelated-looking classes. The block belongs to the control and must not be deleted.
        CDataBoundControl* block = GetBoundControl(c.control.get());
        ASSERT_NE(block, nullptr);
        const char* name = c.control->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(block->GetNormControlKind(), c.normKind) << name;
        // 30 alphanumeric characters at 7 each give 210; the numeric check below uses 9 each, so
        // 10 characters give 90.
        EXPECT_EQ(block->GetFittedWidth(30, CAssocRun::kCategoryAlpha), c.width) << name;
        if (c.width >= 0) {
            EXPECT_EQ(block->GetFittedWidth(10, CAssocRun::kCategoryNumeric), 90) << name;
            // Without a length the control keeps its width (0 would hide it).
            EXPECT_EQ(block->GetFittedWidth(0, CAssocRun::kCategoryNumeric), -1) << name;
        }
        block->BindAttribute(model.nom, FALSE);
        CString text;
        c.control->GetText(text);
        // Works both ways: the edit boxes must show the source name, and the other three must not.
        EXPECT_EQ(text == "CLIENT.NOM", c.showsSource) << name;
        EXPECT_EQ(block->m_assoc.m_nLength, 30) << name;
        // Groups of mock-up objects carry the mock-up's own group record.
        std::unique_ptr<CGroupInfo> group(c.control->CreateGroupInfo());
        EXPECT_TRUE(group && group->IsKindOf(RUNTIME_CLASS(CMaquetteGroupInfo))) << name;
    }
    // A null pointer and a plain kit control both give null, so callers can probe any object and
    // test the result.
    EXPECT_EQ(GetBoundControl(nullptr), nullptr);
    CEditCtrlOb plain;
    EXPECT_EQ(GetBoundControl(&plain), nullptr);
}

TEST(MockupBoundControl, ListsFifteenPropertiesAfterTheKits)
{
    CEditCtrlMAQ edit;
    CAutoObArray list;
    edit.GetProperties(list, 1);
    CAutoObArray kit;
    // The kit control is a temporary that is gone after this statement, so the checks below read
    // only the ids of its descriptors, not the values behind them.
    CEditCtrlL0().GetProperties(kit, 1);
    // The expected display order, which is not the numeric order of the ids.
    const UINT own[] = {36004, 36005, 36002, 36051, 36052, 36000, 36006, 36008,
                        36009, 36007, 36010, 36020, 36021, 36022, 36053};
    // Must stop the test on a mismatch, because the loops below index up to the kit's size plus
    // 15.
    ASSERT_EQ(list.GetSize(), kit.GetSize() + 15);
    for (int i = 0; i < kit.GetSize(); ++i)
        EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId, static_cast<CPropOb*>(kit.GetAt(i))->m_nPropId);
    for (int i = 0; i < 15; ++i) {
        const auto* prop = static_cast<CPropOb*>(list.GetAt(kit.GetSize() + i));
        EXPECT_EQ(prop->m_nPropId, own[i]) << i;
        EXPECT_FALSE(prop->GetLabel().IsEmpty()) << own[i];
    }
    // A selection of the fifteen, with the descriptor class and editing details each must have.
    // Descriptors of one class may still differ in their button: 36000 has -1 where 36004 has
    // 36003.
    const struct {
        UINT id;
        int editor;
        int kind;
        int button;
        const CRuntimeClass* cls;
    } shapes[] = {
        {36000, 27651, 23, -1, RUNTIME_CLASS(CPropComboMAQ)},   {36002, 27652, 21, 36001, RUNTIME_CLASS(CPropAnnot)},
        {36051, 27652, 22, 36001, RUNTIME_CLASS(CPropFreeText)}, {36052, 27652, 25, 26654, RUNTIME_CLASS(CPropLinkedFile)},
        {36004, 27651, 23, 36003, RUNTIME_CLASS(CPropComboMAQ)}, {36008, 27650, 0, -1, RUNTIME_CLASS(CPropInt)},
        {36010, 27650, 3, -1, RUNTIME_CLASS(CPropStr)},          {36053, 27652, 26, 36001, RUNTIME_CLASS(CPropTexteRegleValid)},
    };
    for (const auto& s : shapes) {
        // Searches the combined list, kit entries included, so these ids must not also be used by
        // a kit property listed earlier.
        const CPropOb* prop = FindProp(list, s.id);
        ASSERT_NE(prop, nullptr) << s.id;
        EXPECT_EQ(prop->GetRuntimeClass(), s.cls) << s.id;
        EXPECT_EQ(prop->m_nEditorCtrl, s.editor) << s.id;
        EXPECT_EQ(prop->m_nValueKind, s.kind) << s.id;
        EXPECT_EQ(prop->m_nButtonCaption, s.button) << s.id;
    }
    // The base's descriptor wins for an id it knows; an unknown id gives none.
    EXPECT_EQ(edit.CreateProperty(99999, 1), nullptr);
}

TEST(MockupBoundControl, FormatChoicesFollowTheCategoryAndTheSourcesOwnFormat)
{
    // The standard choices are numbered from 0, and a format of the source's own is appended under
    // the next number. Numeric has 0 to 5, so "x - #,##0.00" becomes "6 - #,##0.00" and makes 7
    // choices; dates have 0 to 6, so "jj/mm/aaaa" becomes choice 7 of 8. A text that already
    // matches a standard choice, or is empty, adds nothing.
    struct Case {
        int category;
        const char* text;
        std::vector<const char*> tail; // the last choices
        int count;
        const char* after;             // the association's text afterwards
    } cases[] = {
        {2, "x - #,##0.00", {"5 - Scientifique     3,46E+03", "6 - #,##0.00"}, 7, "6 - #,##0.00"},
        {2, "0 - Standard         3456,789", {"5 - Scientifique     3,46E+03"}, 6, "0 - Standard         3456,789"},
        {4, "", {"1 - Vrai/Faux", "0 - Oui/Non", "2 - Actif/Inactif"}, 3, ""},
        {3, "jj/mm/aaaa", {"6 - Heure, abrégée    17:34", "7 - jj/mm/aaaa"}, 8, "7 - jj/mm/aaaa"},
        // Each date and time choice shows its example; the first one is no format of the source's own.
        {3, "0 - Date, standard    19/06/94 17:34:23",
         {"0 - Date, standard    19/06/94 17:34:23", "1 - Date, complète    Dimanche 19 juin 1994",
          "2 - Date, réduite       19-juin-94", "3 - Date, abrégée     19/06/94", "4 - Heure, complète  17:34:23",
          "5 - Heure, réduite     05:34 pm", "6 - Heure, abrégée    17:34"},
         7, "0 - Date, standard    19/06/94 17:34:23"},
        {1, "0 - Standard", {"0 - Standard"}, 1, "0 - Standard"},
        // The numeric choices, each with its example.
        {2, "2 - Cadré            3 456,79",
         {"0 - Standard         3456,789", "1 - Fixe             3456,79", "2 - Cadré            3 456,79",
          "3 - Monétaire        3 456,79 F", "4 - Pourcentage      123,00%", "5 - Scientifique     3,46E+03"},
         6, "2 - Cadré            3 456,79"},
    };
    for (const Case& c : cases) {
        CEditCtrlMAQ edit;
        // The category and the text are set directly, without a binding, as they are the two
        // inputs varied here.
        edit.m_assoc.m_nDataTypeCategory = c.category;
        edit.m_assoc.m_strFormatText = c.text;
        // Creating the descriptor with its choices is not a pure read: it can renumber the format
        // text in the control's association, which is checked after the choices.
        std::unique_ptr<CPropOb> prop(edit.CreateProperty(kIdsPropMaqFormat, 1));
        auto* combo = DYNAMIC_DOWNCAST(CPropComboMAQ, prop.get());
        ASSERT_NE(combo, nullptr);
        const std::vector<CString> texts = ChoiceTexts(*combo);
        ASSERT_EQ(static_cast<int>(texts.size()), c.count) << c.text;
        // Compares from the end of the list, so a row may give just its last choices. With 7
        // choices and a tail of 2, the checked indexes are 5 and 6.
        for (size_t i = 0; i < c.tail.size(); ++i)
            EXPECT_EQ(texts[texts.size() - c.tail.size() + i], CString(c.tail[i])) << c.text;
        EXPECT_EQ(edit.m_assoc.m_strFormatText, CString(c.after)) << c.text;
        EXPECT_EQ(combo->m_strText, CString(c.after)) << "the descriptor copies the renumbered text";
        // Picks the rows where the current text is the last choice, meaning the source's own
        // format was appended; that choice carries 10 as its data, not its number. Category 1 is
        // left out because its only choice is the standard one.
        if (c.count > 0 && texts.back() == c.after && c.category != 1) {
            EXPECT_EQ(combo->m_choices.GetChoice(c.count - 1)->m_nData, 10) << c.text;
        }
    }
    // Without the choices, the text is left alone.
    CEditCtrlMAQ edit;
    edit.m_assoc.m_nDataTypeCategory = 2;
    edit.m_assoc.m_strFormatText = "x - #";
    // With 0 as second argument no choices are built, so the "x - " prefix is not turned into a
    // number.
    std::unique_ptr<CPropOb> bare(edit.CreateProperty(kIdsPropMaqFormat, 0));
    EXPECT_EQ(edit.m_assoc.m_strFormatText, "x - #");
}

TEST(MockupBoundControl, BoundChoicesListTheSourceAndTheRuleWhenSet)
{
    CEditCtrlMAQ edit;
    // Builds a new descriptor at each call, so the result reflects the association as it stands
    // then. The texts are copied out before the descriptor is destroyed.
    auto texts = [&](UINT id) {
        std::unique_ptr<CPropOb> prop(edit.CreateProperty(id, 1));
        return ChoiceTexts(*DYNAMIC_DOWNCAST(CPropComboMAQ, prop.get()));
    };
    EXPECT_EQ(texts(kIdsPropMaqSource), std::vector<CString>{"Aucun"});
    EXPECT_EQ(texts(kIdsPropMaqSourceKind), std::vector<CString>{"Aucun"});
    EXPECT_EQ(texts(kIdsPropMaqValidationRule), std::vector<CString>{"Aucun"});
    EXPECT_EQ(texts(kIdsPropMaqMandatory), (std::vector<CString>{"0 - Non", "1 - Oui"}));
    EXPECT_EQ(texts(kIdsPropMaqDataType).size(), 6u);
    // Set by hand in place of a binding: an id and name for the source, a kind with its label, and
    // an id and name for the rule.
    edit.m_assoc.m_nSourceId = 41;
    edit.m_assoc.m_strSourceName = "CLIENT.NOM";
    edit.m_assoc.m_nKind = 6;
    edit.m_assoc.m_strKindLabel = "Attribut";
    edit.m_assoc.m_nRuleId = 42;
    edit.m_assoc.m_strRuleName = "R_ACTIF";
    EXPECT_EQ(texts(kIdsPropMaqSource), (std::vector<CString>{"Aucun", "CLIENT.NOM"}));
    // The kind differs from the other two lists: its label replaces "Aucun" instead of being added
    // after it.
    EXPECT_EQ(texts(kIdsPropMaqSourceKind), std::vector<CString>{"Attribut"});
    EXPECT_EQ(texts(kIdsPropMaqValidationRule), (std::vector<CString>{"Aucun", "R_ACTIF"}));

    // The source descriptor moves the id and the name together.
    std::unique_ptr<CPropOb> source(edit.CreateProperty(kIdsPropMaqSource, 1));
    auto* combo = DYNAMIC_DOWNCAST(CPropComboMAQ, source.get());
    combo->m_nValue = 0;
    combo->m_strText = "Aucun";
    // Edits stay in the descriptor until Apply writes them to the control.
    combo->Apply();
    EXPECT_EQ(edit.m_assoc.m_nSourceId, 0);
    EXPECT_EQ(edit.m_assoc.m_strSourceName, "Aucun");
    // Revert puts back the id 41 and the name that the control held when the descriptor was
    // created.
    combo->Revert();
    EXPECT_EQ(edit.m_assoc.m_nSourceId, 41);
    EXPECT_EQ(edit.m_assoc.m_strSourceName, "CLIENT.NOM");
}

TEST(MockupBoundControl, ArchiveAcrossVersionsFindsTheLinkedFileAgain)
{
    vtest::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("a/docs"));
    // The mixed case of the name is deliberate test data, since the path found again must keep it.
    const std::string linked = dir.File("a/docs/Fiche.TXT");
    { std::ofstream(linked) << "x"; }

    CEditCtrlMAQ edit;
    edit.m_annotation.SetText("note");
    edit.m_freeText.SetText("libre");
    edit.m_strLinkedFile = CString(linked.c_str());
    edit.m_assoc.m_strSourceName = "CLIENT.NOM";
    edit.m_assoc.m_nSourceId = 9;
    edit.m_assoc.m_nLength = 30;
    WriteControl(edit, dir.File("a/client.maq"), 142);
    // Storing also updates the control: the link is expressed relative to the archive's folder, so
    // "a/docs/Fiche.TXT" seen from "a/client.maq" is "docs/Fiche.TXT".
    EXPECT_EQ(edit.m_strLinkedFileRelative, "docs/Fiche.TXT");

    // The mock-up moved with its files: the relative path wins, its case kept.
    fs::rename(dir.File("a"), dir.File("b"));
    // After the rename the stored absolute path under "a" leads nowhere, so just the relative one,
    // taken from the new folder "b", can find the file.
    CEditCtrlMAQ moved;
    ReadControl(moved, dir.File("b/client.maq"), 142);
    EXPECT_EQ(moved.m_annotation.GetText(), "note");
    EXPECT_EQ(moved.m_freeText.GetText(), "libre");
    EXPECT_EQ(moved.m_strLinkedFile, CString(dir.File("b/docs/Fiche.TXT").c_str()));
    EXPECT_EQ(moved.m_assoc.m_strSourceName, "CLIENT.NOM");
    // As in the block's round trip, the applied length and the registered id come from the
    // association when it is read.
    EXPECT_EQ(moved.m_nAppliedLength, 30);
    EXPECT_EQ(moved.m_nRegisteredSourceId, 9);

    // Moved alone, it keeps a file that still exists where it was.
    WriteControl(moved, dir.File("b/client.maq"), 142);
    fs::create_directories(dir.File("c"));
    fs::rename(dir.File("b/client.maq"), dir.File("c/client.maq"));
    // Now the reverse holds: "c" has no docs folder, so the relative path fails, and the absolute
    // path saved from "b" is the one that works.
    CEditCtrlMAQ alone;
    ReadControl(alone, dir.File("c/client.maq"), 142);
    EXPECT_EQ(alone.m_strLinkedFile, CString(dir.File("b/docs/Fiche.TXT").c_str()));
    // The relative path is worked out anew from the folder the archive was read from.
    EXPECT_EQ(alone.m_strLinkedFileRelative, "../b/docs/Fiche.TXT");

    // Version 128 has neither free text nor paths.
    WriteControl(edit, dir.File("old.maq"), 128);
    // The control that was written had both a free text and a linked file, so their absence here
    // comes from the version and not from empty data.
    CEditCtrlMAQ old;
    ReadControl(old, dir.File("old.maq"), 128);
    EXPECT_EQ(old.m_annotation.GetText(), "note");
    EXPECT_EQ(old.m_assoc.m_strSourceName, "CLIENT.NOM");
    EXPECT_TRUE(old.m_freeText.IsEmpty());
    EXPECT_TRUE(old.m_strLinkedFile.IsEmpty());
    EXPECT_TRUE(old.m_strLinkedFileRelative.IsEmpty());
}

TEST(MockupBoundControl, CopyTakesTheBlockButNotWhatWasApplied)
{
    CEditCtrlMAQ source;
    source.m_annotation.SetText("note");
    source.m_strLinkedFile = "/tmp/f";
    source.m_assoc.m_nSourceId = 3;
    source.m_assoc.m_nLength = 12;
    // This and the next field are given non-zero values so that the zeros expected in the copy
    // mean something.
    source.m_nAppliedLength = 12;
    source.m_nRegisteredSourceId = 3;
    CEditCtrlMAQ copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.m_annotation.GetText(), "note");
    EXPECT_EQ(copy.m_strLinkedFile, "/tmp/f");
    EXPECT_EQ(copy.m_assoc.m_nSourceId, 3);
    EXPECT_EQ(copy.m_assoc.m_nLength, 12);
    // The copy has the same source and length but starts as if nothing had been applied or
    // registered yet.
    EXPECT_EQ(copy.m_nAppliedLength, 0);
    EXPECT_EQ(copy.m_nRegisteredSourceId, 0);
}

TEST(MockupPropertyDescriptors, TextValuesLinkedFileAndBoundChoices)
{
    // The linked file shows its file name alone, in small letters.
    struct Shown {
        // The rows cover a backslash path, a slash path, a name directly after a drive colon, and
        // an empty path, which shows "(None)" instead of a blank.
        const char* path;
        const char* shown;
    } shown[] = {{"C:\\Docs\\FICHE Client.DOC", "fiche client.doc"}, {"/home/u/Notes.TXT", "notes.txt"},
                 {"D:PLAN.BMP", "plan.bmp"}, {"", "(None)"}};
    for (const Shown& s : shown) {
        CString member = s.path;
        CPropLinkedFile file(member, kIdsPropMaqLinkedFile);
        CString out;
        EXPECT_TRUE(file.GetValueText(out));
        EXPECT_EQ(out, CString(s.shown)) << s.path;
    }

    // The descriptor works on its own copy of the text and refers back to this object, which must
    // therefore outlive it.
    CValeurTexte annotation("note");
    CPropAnnot annot(annotation, kIdsPropMaqAnnotation);
    // Reload reports whether the value behind the descriptor has changed since it was last taken
    // over; nothing has yet.
    EXPECT_FALSE(annot.Reload());
    annotation.SetText("changed");
    EXPECT_TRUE(annot.Reload());
    EXPECT_EQ(annot.m_value.GetText(), "changed");
    annot.m_value.SetText("edited");
    annot.Apply();
    EXPECT_EQ(annotation.GetText(), "edited");
    // Goes back to "note", the value at construction, and not to "changed", which the reload had
    // picked up in between.
    annot.Revert();
    EXPECT_EQ(annotation.GetText(), "note");
    // Unlike an edit of the descriptor's value, SetString reaches the annotation at once, without
    // Apply.
    EXPECT_TRUE(annot.SetString("typed"));
    EXPECT_EQ(annotation.GetText(), "typed");

    // A current value among no choice selects the first one and takes it.
    int value = 7;
    CString text = "sept";
    // Bound to two variables, a number and its text, which are expected to move together in Apply
    // and Revert.
    CPropComboMAQ combo(value, text, kIdsPropMaqDataType);
    combo.AddChoice("0 - Aucun", 0);
    combo.AddChoice("1 - Alphanumérique", 1);
    EXPECT_TRUE(combo.HasChoiceText("1 - Alphanumérique"));
    // The comparison is case-sensitive: a small "a" is enough to miss.
    EXPECT_FALSE(combo.HasChoiceText("1 - alphanumérique"));
    // The result is the index of the selected choice. Neither 7 nor "sept" is on the list, so the
    // descriptor falls back to index 0 and takes that choice's value and text.
    EXPECT_EQ(combo.SelectCurrent(), 0);
    EXPECT_EQ(combo.m_nValue, 0);
    EXPECT_EQ(combo.m_strText, "0 - Aucun");
    combo.Apply();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(text, "0 - Aucun");
    // Apply has just made the variables equal to the descriptor, so there is nothing to take over.
    EXPECT_FALSE(combo.Reload());
    combo.Revert();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(text, "sept");
    // Revert restored the variables but left the descriptor on the first choice, so the reload
    // finds a difference.
    EXPECT_TRUE(combo.Reload());
    // A typed string is refused and the variables stay as they are, while SetText writes the text
    // straight through.
    EXPECT_FALSE(combo.SetString("x"));
    EXPECT_TRUE(combo.SetText("huit"));
    EXPECT_EQ(text, "huit");

    int other = 7;
    CString otherText = "sept";
    // Bound to other variables on purpose: equality is judged by what the descriptors hold, not by
    // what they point to, and the text comparison is case-sensitive.
    CPropComboMAQ same(other, otherText, kIdsPropMaqDataType);
    same.m_strText = "huit";
    combo.m_strText = "huit";
    combo.m_nValue = 7;
    EXPECT_TRUE(combo.IsEqual(same));
    same.m_strText = "Huit";
    EXPECT_FALSE(combo.IsEqual(same));

    // The text alone moved: a reload all the same, the value kept.
    value = 7;
    text = "sept";
    // Brings the descriptor level with the variables, 7 and "sept", so the first reload has
    // nothing to report and the second sees only the text change.
    combo.m_strText = "sept";
    EXPECT_FALSE(combo.Reload());
    text = "neuf";
    EXPECT_TRUE(combo.Reload());
    EXPECT_EQ(combo.m_strText, "neuf");
    EXPECT_EQ(combo.m_nValue, 7);
}
