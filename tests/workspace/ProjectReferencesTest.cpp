// The project's reading and writing of reference objects across the model
// headers, its names of objects gathered over the models, and the display
// form of object names.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/VueExterne.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

namespace {

// Fixture with two open models listed in one local project, both holding a message named M. The
// tests ask through the object of one model and expect the project to take the other into account.
class ProjectReferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // flux is listed before autre, and the test that gathers names relies on this order. The
        // path is set before the header is added because the project finds headers by path.
        for (auto [doc, path] : {std::pair{&first, "/m/flux.mga"}, std::pair{&second, "/m/autre.mga"}}) {
            doc->SetModelKind(CMessageDoc::kProcessing);
            doc->SetInteractive(FALSE);
            doc->SetPathName(path);
            project.AddModelHeader(doc->GetHeader());
        }
        // One message shown in both models.
        for (CMessageDoc* doc : {&first, &second}) {
            auto* message = new CMessage;
            message->SetName("M");
            doc->AddObject(message);
        }
        // Two separate objects that share type and name, which is what ties them together across
        // the models.
        inFirst = first.FindObject(CMessage::kTypeCode, "M");
        inSecond = second.FindObject(CMessage::kTypeCode, "M");
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the documents before the project. Taking the
        // headers out first leaves the project no pointer into a deleted document.
        project.RemoveModelHeader(first.GetHeader());
        project.RemoveModelHeader(second.GetHeader());
    }

    vtest::IsolatedSettings settings;
    CProject project;
    CMessageDoc first, second;
    CMessageObject* inFirst = nullptr;
    CMessageObject* inSecond = nullptr;
};

TEST_F(ProjectReferencesTest, TheSecondModelsReferenceAnswersAndEmptyTextsClearEveryModel)
{
    // Filled beforehand so that the check below proves both texts are emptied when there is no
    // reference.
    CString path = "x";
    CString name = "y";
    EXPECT_FALSE(project.HasReferenceObject(inFirst));
    EXPECT_EQ(project.GetReferenceObject(inFirst, path, name), 0);
    EXPECT_TRUE(path.IsEmpty() && name.IsEmpty());

    // Only the second model records it: asked through either object, it answers.
    second.GetHeader()->SetReferenceObject(inSecond->FindRegistration(), "V", "/m/ventes.mcd");
    EXPECT_TRUE(project.HasReferenceObject(inFirst));
    // The project's calls take the path before the name, while the header's own call above takes
    // the name first. Both are strings, so the compiler does not notice a swap.
    ASSERT_EQ(project.GetReferenceObject(inFirst, path, name), 1);
    EXPECT_EQ(name, CString("V"));
    EXPECT_EQ(path, CString("/m/ventes.mcd"));

    // Set through one object, recorded in every model that registers it.
    ASSERT_TRUE(project.SetReferenceObject(inFirst, "/m/achats.mcd", "W"));
    EXPECT_EQ(inFirst->FindRegistration()->GetReferenceObjectName(), CString("W"));
    EXPECT_EQ(inSecond->FindRegistration()->GetReferenceObjectName(), CString("W"));
    // Cleared through the second object, then checked through the first: empty texts reach both
    // models, just as a new reference does.
    ASSERT_TRUE(project.SetReferenceObject(inSecond, CString(), CString()));
    EXPECT_FALSE(project.HasReferenceObject(inFirst));
    EXPECT_FALSE(project.SetReferenceObject(nullptr, "/m/a.mcd", "V"));
}

TEST_F(ProjectReferencesTest, NamesOfATypeListEveryModelAndFindOnlyLoadedOnes)
{
    // A view of another type, present in the second model alone. It must stay out of the message
    // names and serves the lookups at the end.
    auto* view = new CVueExterne;
    view->SetName("V");
    second.AddObject(view);
    CMapStringToOb names;
    project.CollectObjectNames(CMessage::kTypeCode, names, CProject::kAllModels, CString());
    CObject* list = nullptr;
    ASSERT_TRUE(names.Lookup("M", list));
    // The value stored under a name is a list with the path of each model that has the object, in
    // the order the headers were added.
    auto* paths = static_cast<CStringList*>(list);
    ASSERT_EQ(paths->GetCount(), 2);
    EXPECT_EQ(paths->GetHead(), CString("/m/flux.mga"));
    EXPECT_FALSE(names.Lookup("V", list));
    for (POSITION pos = names.GetStartPosition(); pos;) {
        CString key;
        names.GetNextAssoc(pos, key, list);
        // The map does not delete the lists it holds, so the caller must. GetNextAssoc has already
        // moved on when the list is freed.
        delete list;
    }
    // Loaded models only (here both): unloaded gives nothing.
    CMapStringToOb unloaded;
    project.CollectObjectNames(CMessage::kTypeCode, unloaded, CProject::kUnloadedModels, CString());
    EXPECT_EQ(unloaded.GetCount(), 0);

    EXPECT_EQ(project.FindReferencedObject(CVueExterne::kTypeCode, "V", "/m/autre.mga"), view);
    EXPECT_EQ(project.FindReferencedObject(CVueExterne::kTypeCode, "V", CString()), view);
    // A path limits the search to that model. V exists in autre, but asking in flux gives null,
    // whereas the empty path above searches the listed models.
    EXPECT_EQ(project.FindReferencedObject(CVueExterne::kTypeCode, "V", "/m/flux.mga"), nullptr);
    EXPECT_EQ(project.FindReferencedObject(CVueExterne::kTypeCode, "V", "/m/inconnu.mga"), nullptr);
}

// Frame that hands out its own options. The inherited method is const but returns a pointer that
// can be written through, hence the cast.
class OptionsFrame : public vtest::BubbleFrame {
public:
    COptionsGenerales* GetOptionsGenerales() const override { return const_cast<COptionsGenerales*>(&options); }
    COptionsGenerales options;
};

TEST(ProjectObjectNames, DisplayFormFollowsTheOptions)
{
    vtest::IsolatedSettings settings;
    OptionsFrame frame;
    CProject project;
    struct Case {
        BOOL inverted;
        WORD type;
        const char* name;
        const char* shown;
    };
    // Inverting swaps the parts around the dot, but not for type 34. Type 66 gets " : " between
    // them even when not inverted. Type 67 moves the model's path behind the name in brackets, and
    // a name without a separator stays as it is.
    const Case cases[] = {
        {TRUE, 4, "CLIENT.NOM", "NOM.CLIENT"},
        {FALSE, 4, "CLIENT.NOM", "CLIENT.NOM"},
        {TRUE, 4, "NOM", "NOM"},
        {TRUE, 6, "CLIENT.NOM", "NOM.CLIENT"},
        {TRUE, 10, "CLIENT.IDX", "IDX.CLIENT"},
        {FALSE, 66, "VENTE.FACTURER", "VENTE : FACTURER"},
        {TRUE, 66, "VENTE.FACTURER", "FACTURER : VENTE"},
        {TRUE, 67, "/m/hors.mcd : Vue 1", "Vue 1 (/m/hors.mcd)"},
        {TRUE, 67, "Vue seule", "Vue seule"},
        {TRUE, 34, "A.B", "A.B"},
    };
    for (const Case& c : cases) {
        // A case gives an object type and not a model kind, so the option is set for the three
        // kinds alike. It is set again for each case because the frame keeps the last value.
        for (int kind : {1, 3, 4})
            frame.options.SetInvertedNames(kind, c.inverted);
        EXPECT_EQ(project.FormatObjectName(c.type, c.name), CString(c.shown)) << c.type << " " << c.name;
    }
}

} // namespace
