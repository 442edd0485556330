// The logical model a generation goes into: made new, opened from its file
// or the one linked already, through the logical model's document template.

#include "document/MessageDoc.h"
#include "platform/core/MessageBox.h"
#include "platform/core/DocTemplate.h"
#include "records/Controle.h"
#include "records/ModelOptions.h"
#include "records/TransformationMCDMLD.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "transform/TransformationRun.h"
#include "TransformDialogDouble.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Each row is a run of its own with fresh models. `asked` lists what the template was asked for:
// "(new)" for a blank model, otherwise the path to open. An empty list means that the template was
// not used.
TEST(TransformationTarget, TheTargetIsMadeOpenedOrTakenAsThePathSays)
{
    vtest::TempDir dir;
    const std::string existing = dir.File("Commandes.mlr");
    std::ofstream(existing) << "model";
    const std::string missing = dir.File("absent.mlr");
    const std::string badPath = existing + "/sous.mlr"; // under a file: not a missing file

    struct Case {
        const char* label;
        std::string path;
        BOOL linkedWithThatPath; // the linked model has the path in upper case
        BOOL prepared;
        int newModel;
        std::vector<std::string> asked;
        int boxes;
    };
    const Case cases[] = {
        {"no path: a new model", "", FALSE, TRUE, 1, {"(new)"}, 0},
        {"a missing file: a new model", missing, FALSE, TRUE, 1, {"(new)"}, 0},
        {"a file: it opens", existing, FALSE, TRUE, 0, {existing}, 0},
        {"the linked model's file in another case: taken as it is", existing, TRUE, TRUE, 0, {}, 0},
        {"a file that cannot be read: told, no target", badPath, FALSE, FALSE, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vtest::ModelTemplateApplication application{CMessageDoc::kLogical};
        std::vector<std::string> boxes;
        // The handler holds a reference to `boxes`, a local of this pass, so it must be replaced
        // by the previous one before the pass ends.
        const MessageBoxHandler previous = SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return IDOK;
        });
        CMessageDoc conceptual;
        CMessageDoc linked;
        linked.SetModelKind(CMessageDoc::kLogical);
        CTransformationMCDMLD* record = conceptual.GetTransformation();
        record->sourceDocument = &conceptual;
        if (c.linkedWithThatPath) {
            CString upper(c.path.c_str());
            // "Commandes.mlr" becomes "COMMANDES.MLR", so the linked model is recognised only by a
            // comparison that ignores case; a strict one would open the file a second time and
            // show in `asked`.
            upper.MakeUpper();
            linked.SetPathName(upper);
            record->targetDocument = &linked;
        }
        record->targetPath = CString(c.path.c_str());
        CTransformationRun run(*record);
        EXPECT_EQ(c.prepared, run.PrepareTargetModel());
        SetMessageBoxHandler(previous);
        EXPECT_EQ(c.newModel, run.newTargetModel);
        EXPECT_EQ(c.asked, application.models.asked);
        // A missing file is silent and leads to a new model; a path that fails in another way
        // brings up one box and leaves no target to check.
        EXPECT_EQ(c.boxes, static_cast<int>(boxes.size()));
        if (c.prepared) {
            // `made` is read only when the template made or opened a model; for the linked model
            // it stays empty, so back() must not be reached.
            CMessageDoc* expected = c.linkedWithThatPath ? &linked : application.models.made.back().get();
            EXPECT_EQ(expected, record->targetDocument);
            // The target shares the conceptual model's transformation.
            EXPECT_EQ(record, expected->GetTransformation());
        }
        // Each model lets go of the shared object before the models go.
        if (record->targetDocument && record->targetDocument->GetTransformation() == record)
            record->targetDocument->SetTransformation(nullptr);
        // Order matters at the end of the pass: `linked` is destroyed before `conceptual`, and the
        // models made by the template last, with `application`. The record comes from
        // `conceptual`, so a made model still holding it would outlive it, and the record must not
        // point to a `linked` already gone.
        record->targetDocument = nullptr;
    }
}

TEST(TransformationTarget, WithoutALogicalTemplateThereIsNoTarget)
{
    vtest::ModelTemplateApplication application{CMessageDoc::kLogical};
    application.hasTemplate = FALSE;
    CMessageDoc conceptual;
    CTransformationMCDMLD* record = conceptual.GetTransformation();
    record->sourceDocument = &conceptual;
    EXPECT_FALSE(CTransformationRun(*record).PrepareTargetModel());
    EXPECT_EQ(nullptr, record->targetDocument);
}

// The options dialog opens on the conceptual model's options with the profile
// the model remembers; OK marks the model changed and remembers the profile
// chosen, Cancel changes nothing and stops the command.
TEST(TransformationOptions, OkKeepsTheChosenProfileInTheModelAndCancelLeavesEverything)
{
    // Declared outside the loop because the options keep a pointer to it, which must stay valid as
    // long as each model's record.
    CControle chosen("Cohérence", CMessageDoc::kConceptual, "standard");
    for (BOOL accept : {FALSE, TRUE}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        vtest::TransformDialogDouble dialogs;
        CString offered;
        dialogs.logicalModelGeneration = [&](CTransformationMCDMLD& options, const CString& profileName) {
            offered = profileName;
            if (!accept)
                return FALSE;
            options.keepChanges = 0;
            options.checkProfile = &chosen;
            return TRUE;
        };
        CMessageDoc conceptual;
        // Cleared so that the flag read after the command shows what the command did; naming the
        // profile must not set it, since Cancel expects FALSE.
        conceptual.SetModifiedFlag(FALSE);
        conceptual.GetOptionsMCD()->SetCheckProfile("Contrôle passage au logique");
        CTransformationMCDMLD* record = conceptual.GetTransformation();
        record->sourceDocument = &conceptual;
        EXPECT_EQ(accept, CTransformationRun(*record).EditOptions(nullptr));
        EXPECT_EQ(offered, "Contrôle passage au logique");
        EXPECT_EQ(accept, conceptual.IsModified());
        EXPECT_EQ(accept ? 0 : 1, record->keepChanges);
        EXPECT_EQ(accept ? CString("Cohérence") : CString("Contrôle passage au logique"),
                  conceptual.GetOptionsMCD()->GetCheckProfile());
    }
    // Without the program's dialogs there is no run.
    CMessageDoc conceptual;
    // The double of each pass has put back the earlier host in its destructor, so no dialog
    // answers here and the command is refused like a cancel.
    conceptual.GetTransformation()->sourceDocument = &conceptual;
    EXPECT_FALSE(CTransformationRun(*conceptual.GetTransformation()).EditOptions(nullptr));
}
