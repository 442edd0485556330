// What a model document tells the workspace as it is edited, heard by a
// recording workspace host: the dictionary's registrations and sub-model
// entries, the navigator's units placed and taken out; and, without a host,
// a workspace that knows nothing.

#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/DictionaryHost.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/File.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Heard = std::vector<std::string>;

// Turns each notification into one line of text, kept in the order of the calls, so that a test
// compares a whole exchange at once. Creating one is enough for the documents of the test to reach
// it.
class RecordingWorkspace : public vtest::InstalledWorkspace {
public:
    void AddDictionaryItem(WORD typeCode, CProjectObject*, const CString& path) override
    {
        Note("dico+", typeCode, path);
    }
    void RemoveDictionaryItem(WORD typeCode, const CString& name, const CString& path) override
    {
        // Both texts go into one entry, the name first, then the model's path.
        Note("dico-", typeCode, name + " " + path);
    }
    void AddDictionarySubModelEntry(WORD typeCode, CProjectObject*, const CString&, const CString& subModel) override
    {
        Note("dico+sub", typeCode, subModel);
    }
    void RemoveDictionarySubModelEntry(WORD typeCode, CProjectObject*, const CString&,
                                       const CString& subModel) override
    {
        Note("dico-sub", typeCode, subModel);
    }
    void OnNavigatorObjectAdded(const CString&, WORD code, WORD typeCode, const CString& name) override
    {
        // The sub-model's code follows the name, so an entry tells which sub-model the unit was
        // placed in or taken out of.
        Note("nav+", typeCode, name + " " + std::to_string(code).c_str());
    }
    void OnNavigatorObjectRemoved(const CString&, WORD code, WORD typeCode, const CString& name) override
    {
        Note("nav-", typeCode, name + " " + std::to_string(code).c_str());
    }
    // The project lists the model: the navigator hears what leaves it.
    CDocumentHeader* FindProjectModelHeader(const CString& path) const override
    {
        // Null until a test sets listed, and for a path other than that document's.
        return listed && path == listed->GetPathOrTitle() ? listed->GetHeader() : nullptr;
    }
    void Note(const char* what, WORD typeCode, const CString& text)
    {
        // An entry reads as the tag, the type code in decimal and the text in UTF-8, such as
        // "dico+ 66 /m/flux.mga".
        heard.push_back(std::string(what) + " " + std::to_string(typeCode) + " " + text.ToUtf8());
    }

    BOOL DictionaryShowsModel(CDocumentHeader*) const override { return shows; }

    // Borrowed from the test.
    const CMessageDoc* listed = nullptr;
    BOOL shows = TRUE;
    Heard heard;
};

TEST(WorkspaceHost, AModelsEditsReachTheDictionaryAndTheNavigator)
{
    // Declared before the document and so destroyed after it: the host is still there while the
    // document goes.
    RecordingWorkspace workspace;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    doc.SetPathName("/m/flux.mga");
    // Must be set before the edits, or the lookup by path finds no model.
    workspace.listed = &doc;
    auto* detail = new CVuePartielle("Détail");
    doc.AddSubModel(detail);
    // Read back from the sub-model, so that the expected text does not rest on a fixed number.
    const std::string code = std::to_string(detail->GetCode());
    // Forgets whatever adding the sub-model reported.
    workspace.heard.clear();

    auto* activity = new CActivite;
    activity->SetName("GESTION.Saisir");
    ASSERT_TRUE(doc.AddObject(activity));
    detail->AddFigure(activity, FALSE);
    doc.NoteObjectOutOfSubModel(activity, detail);
    // The removals come in the reverse order of the additions: the dictionary's sub-model entry is
    // made before the navigator's unit and withdrawn after it.
    EXPECT_EQ(workspace.heard, (Heard{"dico+ 66 /m/flux.mga", "dico+sub 66 Détail", "nav+ 66 GESTION.Saisir " + code,
                                      "nav- 66 GESTION.Saisir " + code, "dico-sub 66 Détail"}));

    // Without dictionary notifications only the navigator hears.
    workspace.heard.clear();
    doc.SetDictionaryNotifications(FALSE);
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    ASSERT_TRUE(doc.AddObject(entity));
    // The entity is registered but placed in no sub-model, so the navigator has nothing to hear
    // either.
    EXPECT_TRUE(workspace.heard.empty());
}

// What a paste registers reaches the dictionary only when the dictionary lists that model.
TEST(WorkspaceHost, APasteTellsTheDictionaryOnlyOfAModelItShows)
{
    CMessageDoc source;
    source.SetInteractive(FALSE);
    source.SetModelKind(CMessageDoc::kConceptual);
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    ASSERT_TRUE(source.AddObject(entity));
    CObList objects;
    objects.AddTail(entity);
    CMemFile transfer;
    // Copied once, before any recording workspace exists; both passes of the loop paste from this
    // file.
    source.CopyToFile(transfer, nullptr, &objects, 2);
    for (const BOOL shows : {FALSE, TRUE}) {
        SCOPED_TRACE(shows);
        RecordingWorkspace workspace;
        // Set before the target document is made, so the answer holds for all its edits.
        workspace.shows = shows;
        CMessageDoc target;
        target.SetInteractive(FALSE);
        target.SetModelKind(CMessageDoc::kConceptual);
        target.SetPathName("/m/cible.mcd");
        auto* subModel = new CVuePartielle("Vue");
        target.AddSubModel(subModel);
        // The copy, and then the first paste, leave the file position elsewhere.
        transfer.SeekToBegin();
        ASSERT_TRUE(target.PasteFromFile(transfer, subModel));
        // The paste succeeds in both passes, so an empty dictionary list cannot come from a failed
        // one.
        ASSERT_NE(target.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
        // Keeps only the entries that start with "dico"; what the navigator hears is not at issue
        // here.
        Heard dictionary;
        for (const std::string& each : workspace.heard)
            if (each.rfind("dico", 0) == 0)
                dictionary.push_back(each);
        // When the model is shown, the entity is reported twice: once for the model, by its path,
        // and once for the sub-model it was pasted into.
        const Heard expected = shows ? Heard{"dico+ 1 /m/cible.mcd", "dico+sub 1 Vue"} : Heard{};
        EXPECT_EQ(dictionary, expected);
        // The paste must leave notifications on, even for a model the dictionary does not show, or
        // later edits would go unreported.
        EXPECT_TRUE(target.GetDictionaryNotifications());
    }
}

TEST(WorkspaceHost, WithoutOneInstalledNoWorkspaceIsOpen)
{
    EXPECT_EQ(GetProjectHost().OpenModelInWorkspace("/m/a.mcd", 0, ""), nullptr);
    // With no workspace to supply a display name, the path itself comes back.
    EXPECT_EQ(GetWorkspaceNamesHost().GetModelDisplayName("/m/a.mcd", TRUE), CString("/m/a.mcd"));
    EXPECT_TRUE(GetProjectHost().GetProjectModelHeaders().empty());
    // Closing a model asks about the workspace, and nothing changes that.
    GetProjectHost().SetProjectAskKeepFile(FALSE);
    EXPECT_TRUE(GetProjectHost().GetProjectAskKeepFile());
    // Every type may subscribe; the dictionary is never held off.
    EXPECT_TRUE(GetProjectHost().IsSubscribableType(39));
    // The answer is TRUE although FALSE was asked for.
    EXPECT_TRUE(GetDictionaryHost().SetDictionaryUpdates(FALSE));
    // With nobody to choose, the request comes back as not ok.
    EXPECT_FALSE(GetDetailSubModelHost().ChooseSubModel(SubModelSelectionRequest()).ok);
}

} // namespace
