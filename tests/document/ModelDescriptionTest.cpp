// The description dialog of a model and of its sub-models, driven headless.
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelDescription.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Ids = CDialogDescriptionSousModele;

CVuePartielle* Add(CMessageDoc& doc, const char* name)
{
    auto* subModel = new CVuePartielle(name);
    doc.AddSubModel(subModel);
    return subModel;
}

// Remembers the text an update handler gives its item.
class CTextCmdUI : public CCmdUI {
public:
    void SetText(LPCTSTR text) override { m_text = text; }
    void Enable(BOOL on) override { m_enabled = on; }
    CString m_text;
    BOOL m_enabled = FALSE;
};

} // namespace

TEST(ModelDescription, DatesHaveNoLeadingZeros)
{
    EXPECT_EQ(CDialogDescriptionSousModele::FormatDate(CTime(2001, 3, 5, 12, 0, 0)), CString("5/3/2001"));
    EXPECT_EQ(CDialogDescriptionSousModele::FormatDate(CTime(1999, 12, 31, 23, 0, 0)), CString("31/12/1999"));
}

TEST(ModelDescription, ModelProposesItsFileBaseAndOkWritesEveryText)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetWorkspaceName("");
    doc.SetPathName("/data/modeles/Gestion.v2.mcd");
    doc.SetCreationTime(CTime(2001, 3, 5, 10, 0, 0));
    doc.SetAnnotation("note");
    ASSERT_TRUE(doc.GetHeader()->IsNewModel());

    CUiTestDriver driver;
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_NAME), CString("Gestion.v2"));
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_PATH), CString("/data/modeles/Gestion.v2.mcd"));
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_CREATED), CString("5/3/2001"));
        d.SetDlgItemText(Ids::IDC_NAME, "  Gestion  ");
        d.SetDlgItemText(Ids::IDC_LABEL, "Gestion des stocks");
        d.SetDlgItemText(Ids::IDC_PROJECT, "Logistique");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(doc.EditDescription(nullptr, FALSE));
    EXPECT_EQ(doc.GetWorkspaceName(), CString("Gestion"));
    EXPECT_EQ(doc.GetLabel(), CString("Gestion des stocks"));
    EXPECT_EQ(doc.GetModelProject(), CString("Logistique"));
    EXPECT_EQ(doc.GetAnnotation(), CString("note"));
    EXPECT_FALSE(doc.GetHeader()->IsNewModel());
    EXPECT_TRUE(doc.IsModified());

    // A title without "." or "\" is proposed whole; Cancel changes nothing.
    CMessageDoc untitled;
    untitled.SetWorkspaceName("");
    untitled.SetBaseTitle("Sans titre");
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(Ids::IDC_NAME), CString("Sans titre"));
        d.SetDlgItemText(Ids::IDC_NAME, "Autre");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(untitled.EditDescription(nullptr, FALSE));
    EXPECT_TRUE(untitled.GetWorkspaceName().IsEmpty());
    EXPECT_TRUE(untitled.GetHeader()->IsNewModel());
}

TEST(ModelDescription, SubModelRenamesThroughTheHeaderAndRefusesATakenName)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CVuePartielle* first = Add(doc, "Vue");
    Add(doc, "Commandes");
    doc.SetModifiedFlag(FALSE);

    CUiTestDriver driver;
    // Only the case changes: the dialog accepts it and the header follows.
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        d.SetDlgItemText(Ids::IDC_NAME, "VUE");
        d.SetDlgItemText(Ids::IDC_AUTHOR, "Analyste");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(doc.EditDescription(first, FALSE));
    EXPECT_EQ(first->GetName(), CString("VUE"));
    EXPECT_EQ(first->GetAuthor(), CString("Analyste"));
    EXPECT_EQ(doc.GetHeader()->FindProjectVue(static_cast<WORD>(first->GetCode()))->GetName(), CString("VUE"));
    EXPECT_TRUE(doc.IsModified());

    // Another sub-model's name keeps the dialog open.
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        d.SetDlgItemText(Ids::IDC_NAME, "commandes");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(doc.EditDescription(first, FALSE));
    EXPECT_EQ(first->GetName(), CString("VUE"));
    ASSERT_FALSE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, AfxLoadString(25071));
}

TEST(ModelDescription, SubModelCommandDescribesTheShownSubModelOrTheModel)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CVuePartielle* subModel = Add(doc, "Vue");
    CTextCmdUI item;
    doc.SetCurrentSubModelCode(0);
    doc.OnUpdateSubModelDescription(&item);
    EXPECT_EQ(item.m_text, AfxLoadString(270));
    EXPECT_TRUE(item.m_enabled);

    CUiTestDriver driver;
    // A code no sub-model carries describes the model.
    doc.SetCurrentSubModelCode(42);
    doc.OnUpdateSubModelDescription(&item);
    EXPECT_EQ(item.m_text, AfxLoadString(271));
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        d.SetDlgItemText(Ids::IDC_VERSION, "2");
        CUiTestDriver::Click(d, IDOK);
    });
    doc.OnSubModelDescription();
    EXPECT_EQ(doc.GetVersionText(), CString("2"));

    doc.SetCurrentSubModelCode(static_cast<WORD>(subModel->GetCode()));
    driver.OnDialog(Ids::IDD, [](CDialog& d) {
        d.SetDlgItemText(Ids::IDC_VERSION, "3");
        CUiTestDriver::Click(d, IDOK);
    });
    doc.OnSubModelDescription();
    EXPECT_EQ(subModel->GetVersion(), CString("3"));
    EXPECT_EQ(doc.GetVersionText(), CString("2"));
}
