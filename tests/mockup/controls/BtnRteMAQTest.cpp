// The mock-up push button: its properties, its archive across the file
// versions (the relative goto path winning at load), what a drop does to
// it, and the button-action flag around its run-time action.

#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnRteOb.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/ButtonAction.h"
#include "mockup/controls/PropMAQ.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "support/mockup/MockupFixture.h"
#include "tests/support/forms/FormViewDouble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The button written to (or read from) a real file, at a file version.
void WriteButton(CBtnRteMAQ& button, const std::string& path, WORD version)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // The version has to be set before Serialize, which picks the fields to store by it. Closing
    // the archive then flushes it while the file is still open.
    ar.SetFileVersion(version);
    button.Serialize(ar);
    ar.Close();
}

void ReadButton(CBtnRteMAQ& button, const std::string& path, WORD version)
{
    CFile file(path.c_str(), CFile::modeRead);
    // Declared after the file, the archive is destroyed first, so it never outlives the file it
    // reads from.
    CArchive ar(&file, CArchive::load);
    ar.SetFileVersion(version);
    button.Serialize(ar);
}

// Fills the fields the archive test compares and returns the same button, so the call can sit
// inside WriteButton. The directory must be the one the archive is written to, or the relative
// goto path would not come out as plain "Cible.maq".
CBtnRteMAQ& Filled(CBtnRteMAQ& button, const std::string& dir)
{
    button.m_nButtonType = CBtnRteOb::kTypeGoto;
    button.m_strGotoPath = CString((dir + "/Cible.maq").c_str());
    button.m_annotation.m_strText = "Valide la fiche";
    button.m_freeText.m_strText = "libre";
    button.m_assoc.m_strRuleName = "R_ACTIF";
    button.m_assoc.m_nRuleId = 12;
    return button;
}

// A running view that notes the flag while the goto runs.
class CGotoView : public vtest::CFormViewDouble {
public:
    std::vector<BOOL> flagDuringGoto;
    BOOL GotoForm(const char* name, BOOL closeThis) override
    {
        (void)name, (void)closeThis;
        // The flag is sampled inside the call because it is down again by the time
        // OnControlCommand returns.
        flagDuringGoto.push_back(IsMaquetteButtonAction());
        return TRUE;
    }
};

} // namespace

TEST(MockupButton, ListsFiveBlockPropertiesAfterItsOwnAndBrowsesMockups)
{
    // Declared before the lists, so it outlives property descriptors that point into its members.
    CBtnRteMAQ button;
    CAutoObArray list;
    button.GetProperties(list, 1);
    CAutoObArray kit;
    // The plain button is a temporary gone after this statement; only the size of its list is used
    // later, never the descriptors.
    CBtnRteOb().GetProperties(kit, 1);
    // Counting from the kit button's own list keeps the test valid when that list grows. It stops
    // here on a mismatch, as the loop below indexes past the kit's entries.
    ASSERT_EQ(list.GetSize(), kit.GetSize() + 5);
    const UINT tail[] = {kIdsPropMaqAnnotation, kIdsPropMaqFreeText, kIdsPropMaqLinkedFile, kIdsPropMaqValidationRule,
                         kIdsPropMaqRuleText};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(kit.GetSize() + i))->m_nPropId, tail[i]) << i;

    // CreateProperty hands over a new descriptor that the caller must delete.
    std::unique_ptr<CPropOb> gotoPath(button.CreateProperty(kIdsPropGotoPath, 1));
    auto* file = dynamic_cast<CPropFile*>(gotoPath.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->m_nFilterId, kIdsMaquetteGotoFilter);
    EXPECT_EQ(file->m_nValueKind, kPropKindFile);
    EXPECT_EQ(file->m_nEditorCtrl, kPropEditorButton);
    EXPECT_EQ(file->m_nButtonCaption, kIdsFileButton);
    // The descriptor edits the button's string in place, not a copy.
    EXPECT_EQ(file->m_pMember, &button.m_strGotoPath);
    // The block's properties the button does not list can still be made.
    std::unique_ptr<CPropOb> length(button.CreateProperty(kIdsPropMaqLength, 1));
    EXPECT_NE(length, nullptr);
}

TEST(MockupButton, ArchiveFollowsTheFileVersion)
{
    vtest::TempDir dir;
    struct Row {
        WORD version;
        bool relativeGoto; // read from 127
        bool block;        // annotation, rule, free text from 129
    };
    // The rows sit on both sides of each limit: 128 has the relative path but not the block, 129
    // has both, 126 has neither.
    const Row rows[] = {{142, true, true}, {129, true, true}, {128, true, false}, {126, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        const std::string path = dir.File("Source" + std::to_string(row.version) + ".maq");
        CBtnRteMAQ written;
        WriteButton(Filled(written, dir.Path()), path, row.version);
        // Writing also fills the relative path in the button being written, but only at a version
        // that stores it: at 126 it stays empty.
        EXPECT_EQ(written.m_strGotoPathRelative.IsEmpty(), !row.relativeGoto);

        CBtnRteMAQ read;
        ReadButton(read, path, row.version);
        EXPECT_EQ(read.m_strGotoPathRelative, row.relativeGoto ? CString("Cible.maq") : CString());
        // The full path survives at every version. From 127 on it is rebuilt from the relative
        // one, which gives the same result because the file is read from the folder it was written
        // to.
        EXPECT_EQ(read.m_strGotoPath, written.m_strGotoPath);
        EXPECT_EQ(read.m_annotation.m_strText, row.block ? written.m_annotation.m_strText : CString());
        EXPECT_EQ(read.m_assoc.m_nRuleId, row.block ? 12 : 0);
        EXPECT_EQ(read.m_freeText.m_strText, row.block ? CString("libre") : CString());
        // Never filled, so it must come back empty in each row, whatever the version.
        EXPECT_TRUE(read.m_strLinkedFile.IsEmpty());
    }
}

TEST(MockupButton, TheRelativeGotoPathWinsWhenTheMockupMoves)
{
    vtest::TempDir dir;
    std::filesystem::create_directories(dir.File("old"));
    std::filesystem::create_directories(dir.File("new"));
    CBtnRteMAQ button;
    button.m_strGotoPath = CString(dir.File("old/Cible.maq").c_str());
    WriteButton(button, dir.File("old/Source.maq"), 142);
    // The path is taken relative to the folder of the archive, not the working directory:
    // old/Cible.maq seen from old/Source.maq is "Cible.maq".
    EXPECT_EQ(button.m_strGotoPathRelative, "Cible.maq");
    // A plain copy, so nothing stored in it mentions the new folder. Only the relative path joined
    // to the folder being read can lead to new/Cible.maq.
    std::filesystem::copy_file(dir.File("old/Source.maq"), dir.File("new/Source.maq"));

    // Moved with the mock-ups it goes to (or not: the file need not exist).
    CBtnRteMAQ read;
    ReadButton(read, dir.File("new/Source.maq"), 142);
    // Both sides are normalised as text, so separators or dot segments do not matter and the disk
    // is not consulted.
    EXPECT_EQ(std::filesystem::path(read.m_strGotoPath.GetString()).lexically_normal(),
              std::filesystem::path(dir.File("new/Cible.maq")).lexically_normal());
    // Read where it was written, nothing changes.
    CBtnRteMAQ again;
    ReadButton(again, dir.File("old/Source.maq"), 142);
    EXPECT_EQ(again.m_strGotoPath, button.m_strGotoPath);
}

TEST(MockupButton, DropsBindOnlyRulesAndNeverAsk)
{
    vtest::MockupSourceModel model;
    CBtnRteMAQ button;
    button.m_strObjectCode = "btn_OK";
    button.m_strToolTip = "Valider";
    // Attributes, informations, SQL views and tables change nothing.
    for (CObject* object : {static_cast<CObject*>(model.nom), static_cast<CObject*>(model.client),
                            static_cast<CObject*>(model.query)}) {
        // One button takes all three objects in turn, so a change left by any of them would show
        // in the checks that follow.
        button.SetDataSource(object, FALSE);
        EXPECT_EQ(button.m_strObjectCode, "btn_OK");
        EXPECT_EQ(button.m_assoc.m_nKind, 0);
        EXPECT_EQ(button.m_assoc.m_nSourceId, 0);
        EXPECT_EQ(button.m_strToolTip, "Valider");
    }
    // A rule is the validation rule, without the question of dialog 4002.
    button.SetDataSource(model.rule, FALSE);
    EXPECT_EQ(button.m_assoc.m_strRuleName, model.rule->GetName());
    EXPECT_EQ(button.m_assoc.m_nRuleId, static_cast<int>(model.rule->GetId()));
    // The rule has its own name and id fields; the source kind and id stay at zero, so a button
    // with a rule still counts as unbound.
    EXPECT_EQ(button.m_assoc.m_nKind, 0);
    EXPECT_EQ(button.m_assoc.m_nSourceId, 0);
    EXPECT_EQ(button.m_strGotoPath, "");

    // The view's refresh keeps a rule only while no source is bound.
    CBtnRteMAQ bound;
    bound.m_assoc.m_nSourceId = 7;
    // TRUE marks the refresh. With source id 7 in place the rule is not taken and its id stays 0;
    // once the source id is back to 0, the same call binds it.
    bound.BindRule(model.rule, TRUE);
    EXPECT_EQ(bound.m_assoc.m_nRuleId, 0);
    bound.m_assoc.m_nSourceId = 0;
    bound.BindRule(model.rule, TRUE);
    EXPECT_EQ(bound.m_assoc.m_nRuleId, static_cast<int>(model.rule->GetId()));
}

TEST(MockupButton, TheActionRunsWithTheButtonActionFlag)
{
    CGotoView view;
    auto* button = new CBtnRteMAQ;
    view.AddObject(button);
    button->m_nButtonType = CBtnRteOb::kTypeGoto;
    button->m_strGotoPath = "Cible.maq";
    // The flag belongs to no view or button, so one left raised by earlier code would show here
    // first.
    EXPECT_FALSE(IsMaquetteButtonAction());
    button->OnControlCommand(1, 0);
    // Exactly one goto must have run before its sample can be read.
    ASSERT_EQ(view.flagDuringGoto.size(), 1u);
    EXPECT_TRUE(view.flagDuringGoto[0]);
    EXPECT_FALSE(IsMaquetteButtonAction());
}
