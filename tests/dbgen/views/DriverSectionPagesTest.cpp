// The driver settings pages that edit a section list with a few fields, the
// Types page with its associations of database types, and the Trig. items
// page with its buffer: what each writes into the current driver, what it
// refuses, and that protected drivers cannot be changed on any of them.

#include "controls/libraries/SettingListBoxes.h"
#include "controls/relational/CodeItemListBox.h"
#include "dialogs/relational/DialogOptionsStorage.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "dbgen/views/DriverPagesSections.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "foundation/CodeItem.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringIds.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cap = DriverCapability;
using Types = COngletDriverTypes;
using Items = COngletDriverTrigItems;

class DriverFrame : public vtest::BubbleFrame {
public:
    BOOL IsDriverLibraryProtected() const override { return protectedDrivers; }
    BOOL protectedDrivers = FALSE;
};

struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    DriverFrame frame;
    CUiTestDriver ui;
    CListDriverSGBD drivers;
    CDriverSGBD* current = nullptr;

    // Without `withDriver` the list is empty: the pages have no current driver.
    explicit Fixture(bool withDriver = true)
    {
        if (withDriver) {
            current = new CDriverSGBD;
            current->SetName("ORA8");
            current->CreateDefaultSections();
            drivers.AddOnce(current);
        }
        ui.AnswerMessageBoxes([](const MessageBoxRequest& box) { return DefaultMessageBoxAnswer(box.type); });
    }

    // Opens the sheet on the driver, shows the page of `templateId` and runs the action on it. The sheet is
    // cancelled afterwards, which reloads a modified list: look at the driver inside the action.
    void OnPage(UINT templateId, const std::function<void(CPropertySheet&, CPropertyPage&)>& action)
    {
        ui.OnPropertySheet(templateId, [&](CPropertySheet& sheet) {
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, templateId);
            ASSERT_NE(page, nullptr);
            action(sheet, *page);
            // The sheet is then cancelled: its question gets its default answer.
            ui.AnswerMessageBoxes([](const MessageBoxRequest& box) { return DefaultMessageBoxAnswer(box.type); });
        });
        CDialogParametrageDrivers sheet(&drivers, current, nullptr);
        sheet.DoModal();
    }

    std::vector<CString> BoxesSince(size_t before) const
    {
        std::vector<CString> texts;
        for (size_t i = before; i < ui.MessageBoxes().size(); ++i)
            texts.push_back(ui.MessageBoxes()[i].text);
        return texts;
    }

    // The next multi-line text dialog gets `text` and OK.
    void AnswerText(const char* text)
    {
        ui.OnDialog(110, [text](CDialog& dialog) {
            dialog.SetDlgItemText(8850, text);
            CUiTestDriver::Click(dialog, IDOK);
        });
    }
};

BOOL Enabled(CWnd& w, UINT id)
{
    CWnd* control = w.GetDlgItem(static_cast<int>(id));
    return control && control->IsWindowEnabled();
}
BOOL Visible(CWnd& w, UINT id)
{
    CWnd* control = w.GetDlgItem(static_cast<int>(id));
    return control && control->IsWindowVisible();
}
BOOL Checked(CWnd& w, UINT id) { return w.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

void Notify(CWnd& page, UINT id, UINT code) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0); }

CListBox& ListOf(CWnd& page, UINT id) { return *DYNAMIC_DOWNCAST(CListBox, page.GetDlgItem(static_cast<int>(id))); }
CComboBox& ComboOf(CWnd& page, UINT id)
{
    return *DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(static_cast<int>(id)));
}

std::vector<CString> LinesOf(CComboBox& combo)
{
    std::vector<CString> lines;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        lines.push_back(text);
    }
    return lines;
}

std::vector<CString> AssociationNames(const CDriverSGBD& driver)
{
    std::vector<CString> names;
    const CObList* list = driver.GetSectionList(14);
    for (POSITION pos = list->GetHeadPosition(); pos;)
        names.push_back(static_cast<const CBlocDriverSGBD*>(list->GetNext(pos))->GetText());
    return names;
}

CCodeItem* AddItem(CDriverSGBD& driver, int kind, const char* name)
{
    auto* item = new CCodeItem;
    item->SetName(name);
    item->SetLabel(CString("Libelle ") + name);
    driver.GetCodeItemList(kind).AddTail(item);
    return item;
}

std::vector<CString> ItemNames(CDriverSGBD& driver, int kind)
{
    std::vector<CString> names;
    const CObList& list = driver.GetCodeItemList(kind);
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(static_cast<const CCodeItem*>(list.GetNext(pos))->GetName());
    return names;
}

std::vector<CString> ShownItems(CWnd& page)
{
    std::vector<CString> names;
    CListBox& list = ListOf(page, Items::IDC_ITEMS);
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(reinterpret_cast<const CCodeItem*>(list.GetItemData(i))->GetName());
    return names;
}

void SelectItems(CWnd& page, std::initializer_list<int> lines)
{
    CListBox& list = ListOf(page, Items::IDC_ITEMS);
    list.SetSel(-1, FALSE);
    for (int line : lines)
        list.SetSel(line, TRUE);
    Notify(page, Items::IDC_ITEMS, LBN_SELCHANGE);
}

// The driver as its file holds it: written, then read into a fresh driver.
std::vector<CString> ItemNamesAfterWriting(CDriverSGBD& driver, int kind)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, 512);
        driver.Serialize(ar);
        ar.Close();
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load, 512);
    CDriverSGBD read;
    read.Serialize(ar);
    return ItemNames(read, kind);
}

// --- The pages of one section list ----------------------------------------------------------------

// Each check box goes through the driver's setter: its flag and the sections it switches follow at once.
TEST(DriverSectionPages, CheckBoxesWriteTheirFlagAndSwitchTheirSections)
{
    struct Case {
        UINT page;
        UINT box;
        Cap capability;
        WORD section; // shown exactly while the flag is set
    };
    const Case cases[] = {
        {COngletDriverRegles::IDD, COngletDriverRegles::IDC_ACCEPTS, Cap::Rules, 45},
        {COngletDriverVuesSQL::IDD, COngletDriverVuesSQL::IDC_CREATION, Cap::ViewCreation, 147},
        {COngletDriverProcedures::IDD, COngletDriverProcedures::IDC_CREATION, Cap::ProcedureCreation, 152},
        {COngletDriverStorage::IDD, COngletDriverStorage::IDC_STORAGE_CREATION, Cap::StorageCreation, 165},
        {COngletDriverStorage::IDD, COngletDriverStorage::IDC_TABLESPACE_DROP, Cap::TablespaceDrop, 169},
        {COngletDriverTriggers::IDD, COngletDriverTriggers::IDC_UPDATE, Cap::UpdateTriggers, 87},
        {COngletDriverTypesUtilisateur::IDD, COngletDriverTypesUtilisateur::IDC_SEQUENCES,
            Cap::CounterUserTypesAsSequences, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Fixture f;
        f.current->SetCapability(c.capability, FALSE);
        f.OnPage(c.page, [&](CPropertySheet& sheet, CPropertyPage& page) {
            auto shown = [&] {
                CListBox& sections = ListOf(page, COngletDriverSGBD::IDC_SECTIONS);
                for (int i = 0; i < sections.GetCount(); ++i)
                    if (static_cast<CBlocDriverSGBD*>(sections.GetItemDataPtr(i))->GetSectionId() == c.section)
                        return TRUE;
                return FALSE;
            };
            EXPECT_FALSE(Checked(page, c.box));
            EXPECT_FALSE(shown());
            CUiTestDriver::Click(page, c.box);
            EXPECT_TRUE(f.current->GetCapability(c.capability));
            EXPECT_TRUE(f.current->IsModified());
            EXPECT_TRUE(static_cast<CDialogParametrageDrivers&>(sheet).IsModified());
            EXPECT_TRUE(shown());
            CUiTestDriver::Click(page, c.box);
            EXPECT_FALSE(f.current->GetCapability(c.capability));
            EXPECT_FALSE(shown());
        });
    }
}

// Showing a page fills its controls from the driver and writes nothing back.
TEST(DriverSectionPages, ShowingAPageChangesNothing)
{
    for (UINT pageId : std::initializer_list<UINT>{COngletDriverRegles::IDD, COngletDriverVuesSQL::IDD, COngletDriverProcedures::IDD,
             COngletDriverStorage::IDD, COngletDriverLangage::IDD, COngletDriverTriggers::IDD,
             COngletDriverTypesUtilisateur::IDD, Types::IDD, Items::IDD}) {
        SCOPED_TRACE(pageId);
        Fixture f;
        f.current->SetCapability(Cap::Rules, TRUE);
        f.current->m_strParameterSeparator = ", ";
        f.OnPage(pageId, [&](CPropertySheet& sheet, CPropertyPage&) {
            EXPECT_FALSE(static_cast<CDialogParametrageDrivers&>(sheet).IsModified());
            EXPECT_FALSE(f.current->IsModified());
            EXPECT_EQ(f.current->m_strParameterSeparator, ", ");
        });
    }
}

// Numbers keep their low 16 bits, texts are written as typed; no driver field moves on the first display.
TEST(DriverSectionPages, FieldsWriteTheDriverAsTheyAreTyped)
{
    {
        Fixture f;
        f.OnPage(COngletDriverProcedures::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
            EXPECT_FALSE(static_cast<CDialogParametrageDrivers&>(sheet).IsModified());
            page.SetDlgItemText(COngletDriverProcedures::IDC_MAX_NAME, "65566");
            EXPECT_EQ(f.current->m_nMaxProcedureName, 30);
            page.SetDlgItemText(COngletDriverProcedures::IDC_PARAMETER_SEPARATOR, ";");
            EXPECT_EQ(f.current->m_strParameterSeparator, ";");
            EXPECT_TRUE(static_cast<CDialogParametrageDrivers&>(sheet).IsModified());
            // Not a number: the exchange's own message, and the driver keeps its value.
            const size_t before = f.ui.MessageBoxes().size();
            page.SetDlgItemText(COngletDriverProcedures::IDC_MAX_NAME, "1x");
            EXPECT_EQ(f.current->m_nMaxProcedureName, 30);
            EXPECT_GT(f.ui.MessageBoxes().size(), before);
        });
    }
    {
        Fixture f;
        f.current->SetCapability(Cap::Rules, TRUE);
        f.OnPage(COngletDriverRegles::IDD, [&](CPropertySheet&, CPropertyPage& page) {
            page.SetDlgItemText(COngletDriverRegles::IDC_COMMENT_WRAP, "72");
            page.SetDlgItemText(COngletDriverRegles::IDC_MAX_NAME, "18");
            EXPECT_EQ(f.current->m_nCommentWrapLength, 72);
            EXPECT_EQ(f.current->m_nMaxRuleName, 18);
            // Without rules their lengths are not edited.
            CUiTestDriver::Click(page, COngletDriverRegles::IDC_ACCEPTS);
            EXPECT_FALSE(Enabled(page, COngletDriverRegles::IDC_COMMENT_WRAP));
            EXPECT_FALSE(Enabled(page, COngletDriverRegles::IDC_MAX_NAME));
        });
    }
    {
        // Without a driver the comment wrapping shows the width a new driver starts with, and nothing edits.
        Fixture f(false);
        f.OnPage(COngletDriverRegles::IDD, [&](CPropertySheet&, CPropertyPage& page) {
            EXPECT_EQ(page.GetDlgItemText(COngletDriverRegles::IDC_COMMENT_WRAP), "80");
            for (UINT id : {COngletDriverRegles::IDC_ACCEPTS, COngletDriverRegles::IDC_COMMENT_WRAP,
                     COngletDriverRegles::IDC_MAX_NAME})
                EXPECT_FALSE(Enabled(page, id)) << id;
        });
    }
    {
        Fixture f;
        f.OnPage(COngletDriverTypesUtilisateur::IDD, [&](CPropertySheet&, CPropertyPage& page) {
            page.SetDlgItemText(COngletDriverTypesUtilisateur::IDC_VALUE_SEPARATOR, " | ");
            EXPECT_EQ(f.current->m_strUserTypeValuesSeparator, " | ");
            page.SetDlgItemText(COngletDriverTypesUtilisateur::IDC_MAX_NAME, "64");
            EXPECT_EQ(f.current->m_nMaxUserTypeName, 64);
        });
    }
}

// The setter that clears a drop flag with its creation flag shows at once.
TEST(DriverSectionPages, UncheckingACreationUnchecksItsDrop)
{
    struct Case {
        UINT page, creation, drop;
        Cap creationFlag, dropFlag;
    };
    for (const Case& c : {Case{COngletDriverVuesSQL::IDD, COngletDriverVuesSQL::IDC_CREATION,
                              COngletDriverVuesSQL::IDC_DROP, Cap::ViewCreation, Cap::ViewDrop},
             Case{COngletDriverProcedures::IDD, COngletDriverProcedures::IDC_CREATION,
                 COngletDriverProcedures::IDC_DROP, Cap::ProcedureCreation, Cap::ProcedureDrop}}) {
        Fixture f;
        f.current->SetCapability(c.creationFlag, TRUE);
        f.current->SetCapability(c.dropFlag, TRUE);
        f.OnPage(c.page, [&](CPropertySheet&, CPropertyPage& page) {
            EXPECT_TRUE(Checked(page, c.drop));
            CUiTestDriver::Click(page, c.creation);
            EXPECT_FALSE(Checked(page, c.drop));
            EXPECT_FALSE(f.current->GetCapability(c.dropFlag));
        });
    }
}

// The option definitions are edited in their own dialog, which writes them at its OK only.
TEST(DriverSectionPages, StorageOptionButtonsEditTheDriversDefinitions)
{
    Fixture f;
    f.current->SetCapability(Cap::StorageCreation, TRUE);
    f.OnPage(COngletDriverStorage::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& dialog = static_cast<CDialogParametrageDrivers&>(sheet);
        f.ui.OnDialog(CDialogOptionsStorage::IDD, [](CDialog& options) {
            options.SetDlgItemText(CDialogOptionsStorage::IDC_NAME, "PCTFREE");
            CUiTestDriver::Click(options, CDialogOptionsStorage::IDC_CREATE);
            CUiTestDriver::Click(options, IDCANCEL);
        });
        CUiTestDriver::Click(page, COngletDriverStorage::IDC_TABLESPACE_OPTIONS);
        EXPECT_FALSE(dialog.IsModified());
        EXPECT_EQ(f.current->GetOptionArray(2)->GetSize(), 0);

        f.ui.OnDialog(CDialogOptionsStorage::IDD, [](CDialog& options) {
            options.SetDlgItemText(CDialogOptionsStorage::IDC_NAME, "PCTFREE");
            CUiTestDriver::Click(options, CDialogOptionsStorage::IDC_CREATE);
            CUiTestDriver::Click(options, IDOK);
        });
        CUiTestDriver::Click(page, COngletDriverStorage::IDC_STORAGE_OPTIONS);
        EXPECT_TRUE(dialog.IsModified());
        EXPECT_NE(f.current->FindOption(1, "PCTFREE"), nullptr);
        EXPECT_EQ(f.current->GetOptionArray(2)->GetSize(), 0);
    });
}

// Protected drivers are only looked at: on every page nothing that changes them is enabled.
TEST(DriverSectionPages, ProtectedDriversLeaveEveryEditingControlDisabled)
{
    const std::pair<UINT, std::vector<UINT>> pages[] = {
        {COngletDriverRegles::IDD, {8505, 8507, 8511}},
        {COngletDriverVuesSQL::IDD, {8950, 8951, 8851}},
        {COngletDriverProcedures::IDD, {8952, 8953, 8852, 8853}},
        {COngletDriverStorage::IDD, {8954, 8955, 8956, 8957, 8854, 20227, 20228}},
        {COngletDriverLangage::IDD, {}},
        {COngletDriverTriggers::IDD, {8579, 8580, 8581, 8582, 8583}},
        {COngletDriverTypesUtilisateur::IDD, {8958, 8959, 8950, 8855, 8856}},
        {Types::IDD, {20220, 20221, 20223, 20224}},
        {Items::IDD, {8558, 8559, 8560, 8561, 8562, 343, 344, 8563, 8564, 8565, 8566, 8567}},
    };
    for (const auto& entry : pages) {
        const UINT pageId = entry.first;
        const std::vector<UINT>& controls = entry.second;
        SCOPED_TRACE(pageId);
        Fixture f;
        f.current->SetCapability(Cap::Rules, TRUE);
        AddItem(*f.current, 0, "TI_A");
        f.frame.protectedDrivers = TRUE;
        f.OnPage(pageId, [&](CPropertySheet& sheet, CPropertyPage& page) {
            for (UINT id : controls)
                EXPECT_FALSE(Enabled(page, id)) << id;
            for (UINT id : {COngletDriverSGBD::IDC_SECTION_TEXT, COngletDriverSGBD::IDC_ZOOM,
                     COngletDriverSGBD::IDC_INSERT_VARIABLE})
                EXPECT_FALSE(Enabled(page, id)) << id;
            EXPECT_FALSE(Enabled(sheet, IDOK));
            // Even a click that reaches the page changes nothing.
            for (UINT id : controls)
                Notify(page, id, BN_CLICKED);
            EXPECT_FALSE(f.current->IsModified());
        });
    }
}

// --- Types ----------------------------------------------------------------------------------------

TEST(DriverTypesPage, TheSecondViewShowsTheAssociationsInsteadOfTheSections)
{
    Fixture f;
    const auto* type = static_cast<const CBlocDriverSGBD*>(f.current->GetSectionList(4)->GetTail());
    auto* varchar = new CBlocDriverSGBD(type->GetSectionId(), type->GetLabelId());
    varchar->SetText("VARCHAR2");
    f.current->AddSection(14, varchar);
    f.OnPage(Types::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        EXPECT_TRUE(Checked(page, Types::IDC_TO_BASE));
        EXPECT_TRUE(Visible(page, COngletDriverSGBD::IDC_SECTIONS));
        EXPECT_FALSE(Visible(page, Types::IDC_ASSOCIATIONS));
        EXPECT_EQ(page.GetDlgItemText(Types::IDC_EXAMPLES), AfxLoadString(kIdsTypeExamples));

        CUiTestDriver::Click(page, Types::IDC_FROM_BASE);
        for (UINT id : {Types::IDC_ASSOCIATIONS, Types::IDC_LOGICAL_TYPE, Types::IDC_NEW, Types::IDC_MODIFY,
                 Types::IDC_DELETE, Types::IDC_BASE_HEADING, Types::IDC_VANDREL_HEADING})
            EXPECT_TRUE(Visible(page, id)) << id;
        for (UINT id : {COngletDriverSGBD::IDC_SECTIONS, COngletDriverSGBD::IDC_SECTION_TEXT,
                 COngletDriverSGBD::IDC_ZOOM, COngletDriverSGBD::IDC_INSERT_VARIABLE})
            EXPECT_FALSE(Visible(page, id)) << id;
        EXPECT_EQ(page.GetDlgItemText(Types::IDC_EXAMPLES), AfxLoadString(kIdsReverseTypeExamples));
        EXPECT_EQ(page.GetDlgItemText(Types::IDC_HINT), AfxLoadString(kIdsReverseTypeHint));
        ASSERT_EQ(ListOf(page, Types::IDC_ASSOCIATIONS).GetCount(), 1);
        EXPECT_EQ(ListOf(page, Types::IDC_ASSOCIATIONS).GetItemDataPtr(0), varchar);

        // The logical types are those of the type sections shown, in their order.
        CListBox& sections = ListOf(page, COngletDriverSGBD::IDC_SECTIONS);
        CComboBox& types = ComboOf(page, Types::IDC_LOGICAL_TYPE);
        ASSERT_EQ(types.GetCount(), sections.GetCount());
        for (int i = 0; i < types.GetCount(); ++i)
            EXPECT_EQ(types.GetItemDataPtr(i), sections.GetItemDataPtr(i));
        // Selecting the association shows its logical type.
        ListOf(page, Types::IDC_ASSOCIATIONS).SetCurSel(0);
        Notify(page, Types::IDC_ASSOCIATIONS, LBN_SELCHANGE);
        ASSERT_GE(types.GetCurSel(), 0);
        EXPECT_EQ(types.GetItemDataPtr(types.GetCurSel()), type);

        CUiTestDriver::Click(page, Types::IDC_TO_BASE);
        EXPECT_TRUE(Visible(page, COngletDriverSGBD::IDC_SECTIONS));
        EXPECT_FALSE(Visible(page, Types::IDC_ASSOCIATIONS));
        EXPECT_FALSE(static_cast<CDialogParametrageDrivers&>(sheet).IsModified());
    });
}

// Names are compared without case: a new one beside an existing one is refused with 35056, a change of case alone is not kept.
TEST(DriverTypesPage, AssociationNamesAreUniqueWithoutRegardToCase)
{
    Fixture f;
    f.OnPage(Types::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        CUiTestDriver::Click(page, Types::IDC_FROM_BASE);
        CComboBox& types = ComboOf(page, Types::IDC_LOGICAL_TYPE);
        const auto* first = static_cast<CBlocDriverSGBD*>(types.GetItemDataPtr(0));

        f.AnswerText("  int ");
        CUiTestDriver::Click(page, Types::IDC_NEW);
        ASSERT_EQ(AssociationNames(*f.current), std::vector<CString>{"int"});
        const auto* added = static_cast<CBlocDriverSGBD*>(f.current->GetSectionList(14)->GetHead());
        EXPECT_EQ(added->GetLabelId(), first->GetLabelId());
        EXPECT_EQ(added->GetSectionId(), first->GetSectionId());
        EXPECT_TRUE(static_cast<CDialogParametrageDrivers&>(sheet).IsModified());

        for (const char* refused : {"INT", "Int"}) {
            const size_t before = f.ui.MessageBoxes().size();
            f.AnswerText(refused);
            CUiTestDriver::Click(page, Types::IDC_NEW);
            EXPECT_EQ(f.BoxesSince(before), std::vector<CString>{AfxLoadString(kIdpTypeAssociationExists)});
            EXPECT_EQ(AssociationNames(*f.current), std::vector<CString>{"int"});
        }
        // An empty name is never stored.
        f.AnswerText("   ");
        CUiTestDriver::Click(page, Types::IDC_NEW);
        EXPECT_EQ(AssociationNames(*f.current).size(), 1u);

        f.AnswerText("NUMBER");
        CUiTestDriver::Click(page, Types::IDC_NEW);
        CListBox& list = ListOf(page, Types::IDC_ASSOCIATIONS);
        list.SetCurSel(list.FindStringExact(-1, "int"));
        f.AnswerText("INT");
        CUiTestDriver::Click(page, Types::IDC_MODIFY);
        f.AnswerText("number"); // another association's name: refused without a word
        CUiTestDriver::Click(page, Types::IDC_MODIFY);
        EXPECT_EQ(AssociationNames(*f.current), (std::vector<CString>{"int", "NUMBER"}));
        f.AnswerText("INTEGER");
        CUiTestDriver::Click(page, Types::IDC_MODIFY);
        EXPECT_EQ(AssociationNames(*f.current), (std::vector<CString>{"INTEGER", "NUMBER"}));
        // The freed name may be used again.
        f.AnswerText("INT");
        CUiTestDriver::Click(page, Types::IDC_NEW);
        EXPECT_EQ(AssociationNames(*f.current).size(), 3u);
    });
}

TEST(DriverTypesPage, ChoosingALogicalTypeAndDeletingAnAssociation)
{
    Fixture f;
    const auto* type = static_cast<const CBlocDriverSGBD*>(f.current->GetSectionList(4)->GetHead());
    auto* date = new CBlocDriverSGBD(type->GetSectionId(), type->GetLabelId());
    date->SetText("DATETIME");
    f.current->AddSection(14, date);
    f.OnPage(Types::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& dialog = static_cast<CDialogParametrageDrivers&>(sheet);
        CUiTestDriver::Click(page, Types::IDC_FROM_BASE);
        CListBox& list = ListOf(page, Types::IDC_ASSOCIATIONS);
        CComboBox& types = ComboOf(page, Types::IDC_LOGICAL_TYPE);
        list.SetCurSel(0);
        Notify(page, Types::IDC_ASSOCIATIONS, LBN_SELCHANGE);
        // The type it already has changes nothing.
        Notify(page, Types::IDC_LOGICAL_TYPE, CBN_SELCHANGE);
        EXPECT_FALSE(dialog.IsModified());
        const int other = types.GetCurSel() == 0 ? 1 : 0;
        types.SetCurSel(other);
        Notify(page, Types::IDC_LOGICAL_TYPE, CBN_SELCHANGE);
        const auto* chosen = static_cast<CBlocDriverSGBD*>(types.GetItemDataPtr(other));
        EXPECT_EQ(date->GetLabelId(), chosen->GetLabelId());
        EXPECT_EQ(date->GetSectionId(), chosen->GetSectionId());
        EXPECT_TRUE(dialog.IsModified());

        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
        CUiTestDriver::Click(page, Types::IDC_DELETE);
        EXPECT_EQ(list.GetCount(), 1);
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        CUiTestDriver::Click(page, Types::IDC_DELETE);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_TRUE(f.current->GetSectionList(14)->IsEmpty());
        EXPECT_EQ(f.ui.MessageBoxes().back().text, AfxLoadString(kIdpDeleteTypeAssociation));
    });
}

// --- Trig. items ----------------------------------------------------------------------------------

TEST(DriverTrigItemsPage, CreateModifyAndDeleteWithTheirRefusals)
{
    Fixture f;
    AddItem(*f.current, 1, "TU_CASCADE");
    f.OnPage(Items::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& dialog = static_cast<CDialogParametrageDrivers&>(sheet);
        for (UINT id : {COngletDriverSGBD::IDC_SECTIONS, COngletDriverSGBD::IDC_SECTION_TEXT})
            EXPECT_FALSE(Visible(page, id));
        // A cleared buffer: first scope and condition.
        EXPECT_EQ(ComboOf(page, Items::IDC_SCOPE).GetCurSel(), 0);
        EXPECT_EQ(ComboOf(page, Items::IDC_CONDITION).GetCurSel(), 0);
        EXPECT_EQ(LinesOf(ComboOf(page, Items::IDC_CONDITION)).front(), AfxLoadString(kIdsFirstItemCondition));

        struct Refusal {
            const char* name;
            UINT message;
        };
        for (const Refusal& r : {Refusal{"", kIdpItemNameMandatory}, Refusal{"TU_CASCADE", kIdpItemNameExists}}) {
            const size_t before = f.ui.MessageBoxes().size();
            page.SetDlgItemText(Items::IDC_NAME, r.name);
            CUiTestDriver::Click(page, Items::IDC_CREATE);
            EXPECT_EQ(f.BoxesSince(before), std::vector<CString>{AfxLoadString(r.message)});
            EXPECT_TRUE(f.current->GetCodeItemList(0).IsEmpty());
        }
        EXPECT_FALSE(dialog.IsModified());

        page.SetDlgItemText(Items::IDC_NAME, "TI_PARENT");
        page.SetDlgItemText(Items::IDC_LABEL, "Parent obligatoire");
        ComboOf(page, Items::IDC_CONDITION).SetCurSel(1);
        Notify(page, Items::IDC_CONDITION, CBN_SELCHANGE);
        CUiTestDriver::Click(page, Items::IDC_CREATE);
        ASSERT_EQ(ItemNames(*f.current, 0), std::vector<CString>{"TI_PARENT"});
        auto* created = static_cast<CCodeItem*>(f.current->GetCodeItemList(0).GetHead());
        EXPECT_EQ(created->GetLabel(), "Parent obligatoire");
        EXPECT_EQ(created->GetCondition(), 10);
        EXPECT_EQ(created->GetScope(), 1);
        EXPECT_TRUE(dialog.IsModified());
        EXPECT_EQ(page.GetDlgItemText(Items::IDC_NAME), "");

        // Its own name does not count; another kind's does.
        SelectItems(page, {0});
        EXPECT_EQ(page.GetDlgItemText(Items::IDC_NAME), "TI_PARENT");
        page.SetDlgItemText(Items::IDC_LABEL, "Parent requis");
        CUiTestDriver::Click(page, Items::IDC_MODIFY);
        EXPECT_EQ(created->GetLabel(), "Parent requis");
        SelectItems(page, {0});
        page.SetDlgItemText(Items::IDC_NAME, "TU_CASCADE");
        const size_t before = f.ui.MessageBoxes().size();
        CUiTestDriver::Click(page, Items::IDC_MODIFY);
        EXPECT_EQ(f.BoxesSince(before), std::vector<CString>{AfxLoadString(kIdpItemNameExists)});
        EXPECT_EQ(created->GetName(), "TI_PARENT");

        // Deleting asks first; Cancel keeps the item.
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest& box) {
            return box.text == AfxLoadString(kIdpChangesLost) ? IDYES : IDCANCEL;
        });
        SelectItems(page, {0});
        CUiTestDriver::Click(page, Items::IDC_DELETE);
        EXPECT_EQ(f.ui.MessageBoxes().back().text, AfxLoadString(kIdpDeleteItems));
        EXPECT_EQ(f.ui.MessageBoxes().back().type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
        EXPECT_EQ(ItemNames(*f.current, 0).size(), 1u);
        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        SelectItems(page, {0});
        CUiTestDriver::Click(page, Items::IDC_DELETE);
        EXPECT_TRUE(f.current->GetCodeItemList(0).IsEmpty());
        EXPECT_EQ(ListOf(page, Items::IDC_ITEMS).GetCount(), 0);
    });
}

// Lines keep the driver's order; moving a selected block moves the driver's items, and the file keeps it.
TEST(DriverTrigItemsPage, MovingItemsChangesTheOrderWrittenToTheDriver)
{
    Fixture f;
    for (const char* name : {"A", "B", "C", "D", "E"})
        AddItem(*f.current, 2, name);
    f.current->SetModified(FALSE);
    f.OnPage(Items::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& dialog = static_cast<CDialogParametrageDrivers&>(sheet);
        CUiTestDriver::Click(page, Items::IDC_DELETION);
        EXPECT_EQ(ShownItems(page), (std::vector<CString>{"A", "B", "C", "D", "E"}));
        EXPECT_EQ(LinesOf(ComboOf(page, Items::IDC_CONDITION)).size(), 4u);

        // A block at the top does not move.
        SelectItems(page, {0, 1});
        CUiTestDriver::Click(page, Items::IDC_UP);
        EXPECT_FALSE(dialog.IsModified());

        SelectItems(page, {1, 3});
        for (UINT id : {Items::IDC_NAME, Items::IDC_CREATE, Items::IDC_MODIFY})
            EXPECT_FALSE(Enabled(page, id)) << id;
        for (UINT id : {Items::IDC_DELETE, Items::IDC_UP, Items::IDC_DOWN})
            EXPECT_TRUE(Enabled(page, id)) << id;
        CUiTestDriver::Click(page, Items::IDC_UP);
        EXPECT_EQ(ItemNames(*f.current, 2), (std::vector<CString>{"B", "A", "D", "C", "E"}));
        EXPECT_EQ(ShownItems(page), ItemNames(*f.current, 2));
        EXPECT_TRUE(dialog.IsModified());
        CListBox& list = ListOf(page, Items::IDC_ITEMS);
        EXPECT_TRUE(list.GetSel(0) > 0 && list.GetSel(2) > 0 && list.GetSelCount() == 2);

        SelectItems(page, {3, 4});
        CUiTestDriver::Click(page, Items::IDC_DOWN); // already at the bottom
        SelectItems(page, {0});
        CUiTestDriver::Click(page, Items::IDC_DOWN);
        CUiTestDriver::Click(page, Items::IDC_DOWN);
        EXPECT_EQ(ItemNames(*f.current, 2), (std::vector<CString>{"A", "D", "B", "C", "E"}));
        EXPECT_EQ(ShownItems(page), ItemNames(*f.current, 2));
        EXPECT_EQ(ItemNamesAfterWriting(*f.current, 2), (std::vector<CString>{"A", "D", "B", "C", "E"}));
    });
}

// Unsaved buffer edits are asked about before a selection, a kind or the sheet's OK drops them.
TEST(DriverTrigItemsPage, UnsavedEditsAreAskedAboutBeforeTheyAreDropped)
{
    Fixture f;
    AddItem(*f.current, 0, "TI_A");
    AddItem(*f.current, 0, "TI_B");
    f.OnPage(Items::IDD, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto& items = static_cast<Items&>(page);
        SelectItems(page, {0});
        page.SetDlgItemText(Items::IDC_LABEL, "change");
        EXPECT_TRUE(items.IsPending());

        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
        SelectItems(page, {1});
        EXPECT_EQ(items.GetEditedItem()->GetName(), "TI_A");
        EXPECT_TRUE(ListOf(page, Items::IDC_ITEMS).GetSel(0) > 0);
        EXPECT_FALSE(ListOf(page, Items::IDC_ITEMS).GetSel(1) > 0);
        CUiTestDriver::Click(page, Items::IDC_MODIFICATION);
        EXPECT_EQ(items.GetKind(), 0);
        EXPECT_TRUE(Checked(page, Items::IDC_INSERTION));
        EXPECT_FALSE(Checked(page, Items::IDC_MODIFICATION));

        // OK refused: the sheet stays on this page.
        CUiTestDriver::ShowPage(sheet, COngletDriverRegles::IDD);
        CUiTestDriver::Click(sheet, IDOK);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        EXPECT_TRUE(sheet.GetSafeHwnd() != nullptr);
        EXPECT_EQ(f.ui.MessageBoxes().back().text, AfxLoadString(kIdpChangesLost));

        f.ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        CUiTestDriver::Click(page, Items::IDC_MODIFICATION);
        EXPECT_EQ(items.GetKind(), 1);
        EXPECT_EQ(LinesOf(ComboOf(page, Items::IDC_CONDITION)).size(), 7u);
        EXPECT_EQ(static_cast<CCodeItem*>(f.current->GetCodeItemList(0).GetHead())->GetLabel(), "Libelle TI_A");
    });
}

} // namespace
