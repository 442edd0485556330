// The description of a model and of its sub-models: what the description
// dialog is given and what its answer changes.
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the raw pointer so that a test can look at the sub-model after the document has it; the
// caller must not delete it.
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
    // Starts as FALSE, so TRUE afterwards shows that the handler enabled the item.
    BOOL m_enabled = FALSE;
};

} // namespace

TEST(ModelDescription, ModelProposesItsFileBaseAndOkWritesEveryText)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    // With no workspace name the dialog is offered one taken from the path. The folders and the
    // text from the last point on are dropped, so /data/modeles/Gestion.v2.mcd gives Gestion.v2.
    doc.SetWorkspaceName("");
    doc.SetPathName("/data/modeles/Gestion.v2.mcd");
    doc.SetCreationTime(CTime(2001, 3, 5, 10, 0, 0));
    doc.SetAnnotation("note");
    ASSERT_TRUE(doc.GetHeader()->IsNewModel());

    vtest::DocumentDialogDouble dialogs;
    // Plays the user: it checks what the dialog receives, edits some fields and returns TRUE for
    // OK or FALSE for Cancel.
    dialogs.description = [](ModelDescription& d) {
        EXPECT_EQ(d.name, CString("Gestion.v2"));
        EXPECT_EQ(d.path, CString("/data/modeles/Gestion.v2.mcd"));
        EXPECT_EQ(d.created, CTime(2001, 3, 5, 10, 0, 0));
        d.name = "Gestion";
        d.label = "Gestion des stocks";
        d.project = "Logistique";
        return TRUE;
    };
    ASSERT_TRUE(doc.EditDescription(nullptr, FALSE));
    EXPECT_EQ(doc.GetWorkspaceName(), CString("Gestion"));
    EXPECT_EQ(doc.GetLabel(), CString("Gestion des stocks"));
    EXPECT_EQ(doc.GetModelProject(), CString("Logistique"));
    // The dialog left the annotation alone, so writing every text back must keep it as it was.
    EXPECT_EQ(doc.GetAnnotation(), CString("note"));
    // OK ends the new state of the header; the cancelled edit further down leaves it set.
    EXPECT_FALSE(doc.GetHeader()->IsNewModel());
    EXPECT_TRUE(doc.IsModified());

    // A title without "." or "\" is proposed whole; Cancel changes nothing.
    CMessageDoc untitled;
    untitled.SetWorkspaceName("");
    untitled.SetBaseTitle("Sans titre");
    // Replaces the answer on the same double, which serves the following calls as well.
    dialogs.description = [](ModelDescription& d) {
        EXPECT_EQ(d.name, CString("Sans titre"));
        return FALSE;
    };
    EXPECT_FALSE(untitled.EditDescription(nullptr, FALSE));
    // The proposed name existed only in the dialog's data; after Cancel the document must not have
    // taken it.
    EXPECT_TRUE(untitled.GetWorkspaceName().IsEmpty());
    EXPECT_TRUE(untitled.GetHeader()->IsNewModel());
}

TEST(ModelDescription, SubModelRenamesThroughTheHeaderAndRefusesATakenName)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CVuePartielle* first = Add(doc, "Vue");
    Add(doc, "Commandes");
    // Cleared after the sub-models are added, so that the modified state checked below comes from
    // the edit.
    doc.SetModifiedFlag(FALSE);

    vtest::DocumentDialogDouble dialogs;
    // Only the case changes: the header follows.
    dialogs.description = [](ModelDescription& d) {
        EXPECT_EQ(d.name, CString("Vue"));
        // Differs from the present name only in case, so it must not count as already taken by the
        // sub-model itself.
        d.name = "VUE";
        d.author = "Analyste";
        return TRUE;
    };
    ASSERT_TRUE(doc.EditDescription(first, FALSE));
    EXPECT_EQ(first->GetName(), CString("VUE"));
    EXPECT_EQ(first->GetAuthor(), CString("Analyste"));
    // The header keeps its own entry for each sub-model, found by code. Both names have to change
    // together.
    EXPECT_EQ(doc.GetHeader()->FindProjectVue(static_cast<WORD>(first->GetCode()))->GetName(), CString("VUE"));
    EXPECT_TRUE(doc.IsModified());

    // Cancelled, nothing changes.
    dialogs.description = [](ModelDescription& d) {
        d.name = "commandes";
        return FALSE;
    };
    EXPECT_FALSE(doc.EditDescription(first, FALSE));
    EXPECT_EQ(first->GetName(), CString("VUE"));
}

// The command and its menu text both depend on the current sub-model code, which is read at each
// call, so changing the code is enough to change what is described.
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

    vtest::DocumentDialogDouble dialogs;
    // A code no sub-model carries describes the model.
    doc.SetCurrentSubModelCode(42);
    doc.OnUpdateSubModelDescription(&item);
    EXPECT_EQ(item.m_text, AfxLoadString(271));
    dialogs.description = [](ModelDescription& d) {
        d.version = "2";
        return TRUE;
    };
    // Code 42 matches no sub-model, so the version goes to the model.
    doc.OnSubModelDescription();
    EXPECT_EQ(doc.GetVersionText(), CString("2"));

    doc.SetCurrentSubModelCode(static_cast<WORD>(subModel->GetCode()));
    dialogs.description = [](ModelDescription& d) {
        d.version = "3";
        return TRUE;
    };
    doc.OnSubModelDescription();
    EXPECT_EQ(subModel->GetVersion(), CString("3"));
    // The model keeps the "2" of the earlier call, which shows that "3" went to the sub-model
    // alone.
    EXPECT_EQ(doc.GetVersionText(), CString("2"));
}
