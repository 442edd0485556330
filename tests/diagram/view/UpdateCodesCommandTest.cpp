// "Préférences/Mise à jour des codes": each object that subscribes to an
// object of another model takes that object's characteristics, and the whole
// update is one step of the history.

#include "ToolFixture.h"

#include "document/DocumentHeader.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/CommandIds.h"
#include "support/TestSupport.h"

#include <string>

namespace {

constexpr DWORD kSourceKey = 77;

// The sub-models that show an object, as the workspace's project reads them from each header.
class SubModelsOfObjects : public vtest::InstalledWorkspace {
public:
    std::vector<CString> GetSubModelNamesOfObject(const CDocumentHeader* header, WORD, const CString&) const override
    {
        return header == subscriberHeader ? std::vector<CString>{"Principal"} : std::vector<CString>{};
    }
    CString GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD, const CString&) const override
    {
        return header != subscriberHeader ? CString("Principal") : CString();
    }
    const CDocumentHeader* subscriberHeader = nullptr;
};

class UpdateCodesCommandTest : public vtest::ToolTest {
protected:
    // The source model on disk, not open: CLIENT as its owner last described it.
    LONG SaveSource(const std::string& path)
    {
        CMessageDoc source;
        source.SetModelKind(CMessageDoc::kConceptual);
        source.SetModelKey(kSourceKey);
        auto* shown = new CVuePartielle("Principal");
        source.AddSubModel(shown);
        auto* client = new CEntite;
        client->SetName("CLIENT");
        client->SetAlias("CLI");
        client->SetAuteur("Service clients");
        source.AddObject(client);
        shown->AddFigure(client, FALSE)->SetRect(40, 40, 140, 100);
        EXPECT_TRUE(source.OnSaveDocument(CString(path.c_str())));
        const LONG id = client->GetId();
        source.ClearModel(FALSE);
        return id;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    SubModelsOfObjects workspace;
};

} // namespace

TEST_F(UpdateCodesCommandTest, ASubscribedObjectTakesItsSourcesCharacteristicsInOneStep)
{
    const std::string sourcePath = dir.File("Source.mcd");
    const LONG followed = SaveSource(sourcePath);
    doc->SetModelKind(CMessageDoc::kConceptual);
    auto* client = new CEntite;
    client->SetName("CLIENT");
    client->SetAlias("CL");
    doc->AddObject(client);
    sub->AddFigure(client, FALSE)->SetRect(40, 40, 140, 100);
    CProjectObject* registration = client->FindRegistration();
    ASSERT_NE(registration, nullptr);
    registration->AddSubscription(followed, kSourceKey, CString(sourcePath.c_str()));
    doc->GetHeader()->GetSubscribedRegistrations().AddTail(registration);
    workspace.subscriberHeader = doc->GetHeader();

    view->OnCmdMsg(kCmdUpdateObjectCodes, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(client->GetAlias(), "CLI");
    EXPECT_EQ(client->GetAuteur(), "Service clients");
    EXPECT_EQ(doc->FindObject(CEntite::kTypeCode, "CLIENT"), client) << "no second object";
    EXPECT_EQ(LastUndoLabel(), 5066);

    // One undo gives back what the object held.
    ASSERT_TRUE(doc->Undo());
    client = DYNAMIC_DOWNCAST(CEntite, doc->FindObject(CEntite::kTypeCode, "CLIENT"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetAlias(), "CL");
    EXPECT_EQ(client->GetAuteur(), "");
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
    doc->GetHeader()->GetSubscribedRegistrations().RemoveAll();
}
