// The mock-up transfer's choice of files.
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts are kept as UTF-8 so that the tests can search them for std::string paths. The handler
// captures `this`, so an instance must not be copied or moved.
struct Answering {
    explicit Answering(int answer)
    {
        previous = SetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
            texts.push_back(request.text.ToUtf8());
            return answer;
        });
    }
    // Gives back the handler found at construction; an instance created later must therefore end
    // first.
    ~Answering() { SetMessageBoxHandler(previous); }
    std::vector<std::string> texts;
    MessageBoxHandler previous;
};

} // namespace

TEST(MockupExport, TransferNeedsAPathAndASourceOrAList)
{
    vtest::IsolatedSettings settings;
    // Yes is the answer to any box, so a FALSE below comes from a missing path or source and not
    // from a refusal.
    Answering answers(IDYES);
    CMessageDoc doc;
    CStringList none;
    EXPECT_FALSE(doc.TransferMockups("/m/Source.mlr", &none));
    doc.SetPathName("/m/Cible.mlr");
    EXPECT_FALSE(doc.TransferMockups("", nullptr));
    // An empty list differs from a null one: there is nothing to transfer, so the call succeeds
    // without asking anything.
    EXPECT_TRUE(doc.TransferMockups("", &none));
    EXPECT_TRUE(answers.texts.empty());
}

TEST(MockupExport, TransferTouchesOnlyExistingFreeMockupsAfterListingThem)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string free = dir.File("Ecran.maq");
    const std::string held = dir.File("Saisie.MAQ");
    const std::string other = dir.File("Notes.txt");
    for (const std::string& path : {free, held, other})
        vtest::WriteAll(path, "x");
    CFile holder;
    // Stays open to the end of the test, so this mock-up is in use during every call below.
    ASSERT_TRUE(holder.Open(held.c_str(), CFile::modeRead | CFile::shareDenyWrite));

    CStringList candidates;
    // Of the six candidates one is in use, one has another extension, one does not exist, one is
    // empty and one repeats the first. Only Ecran.maq remains, and only once.
    for (const std::string& path : {free, held, other, dir.File("Absent.maq"), std::string(), free})
        candidates.AddTail(CString(path.c_str()));
    CStringList chosen;
    CMessageDoc::CollectMockupsToTransfer(candidates, chosen);
    ASSERT_EQ(chosen.GetCount(), 1);
    EXPECT_EQ(chosen.GetHead(), CString(free.c_str()));

    CMessageDoc doc;
    doc.SetPathName(CString(dir.File("Cible.mlr").c_str()));
    {
        // The block ends this handler before the one answering Yes is installed. No makes the
        // transfer return FALSE, after a box that names the free mock-up and not the held one.
        Answering answers(IDNO);
        EXPECT_FALSE(doc.TransferMockups("", &candidates));
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_NE(answers.texts[0].find(free), std::string::npos);
        EXPECT_EQ(answers.texts[0].find(held), std::string::npos);
    }
    Answering answers(IDYES);
    EXPECT_TRUE(doc.TransferMockups("", &candidates));
}

TEST(MockupExport, TransferWithoutListTakesTheSourceModelsLinkedFiles)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string mockup = dir.File("Ecran.maq");
    // The file has to exist, because the choice of mock-ups drops paths that lead nowhere.
    vtest::WriteAll(mockup, "x");
    const std::string sourcePath = dir.File("Source.mlr");
    {
        // The source lives only in this block: what the transfer learns about its linked files
        // must come from the saved model.
        CMessageDoc source;
        source.SetModelKind(CMessageDoc::kLogical);
        source.GetHeader()->AddLinkedFile(31, CString(mockup.c_str()));
        ASSERT_TRUE(source.OnSaveDocument(sourcePath.c_str()));
    }
    CMessageDoc doc;
    doc.SetPathName(CString(dir.File("Cible.mlr").c_str()));
    Answering answers(IDNO);
    // With a null list the source path is required. FALSE comes from the answer No; the box naming
    // the mock-up shows that the linked file was found.
    EXPECT_FALSE(doc.TransferMockups(CString(sourcePath.c_str()), nullptr));
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_NE(answers.texts[0].find(mockup), std::string::npos);
}
