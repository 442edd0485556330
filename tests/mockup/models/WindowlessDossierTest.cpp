// A dossier on a logical model documents its mock-up from the file: the
// mock-up is read into a document that no window shows, its controls are
// described from there, and it goes once the object is written.

#include "docgen/EditionLevel.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "forms/kit/HyperOb.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "mockup/WindowMockupHost.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteFrame.h"
#include "mockup/views/MaquetteView.h"
#include "objects/mockup/MaquetteMLR.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"
#include "tests/docgen/MockupEdition.h"
#include "tests/docgen/TemplateApplication.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The path leads into the source tree, so tests only read from it; SetUp works on a copy.
std::string DataFile(const char* name) { return std::string(VANDREL_SOURCE_DIR) + "/tests/data/mockup/" + name; }

// The mock-up editor's hosts, installed while it lives, which count the
// program's top-level windows each time a dossier collects a form's objects.
class CountingMockupHost : public CWindowMockupHost {
public:
    // Each setter returns the host it replaces. The three are kept and put back in reverse order
    // by the destructor, so the object can be made and dropped inside one test.
    CountingMockupHost()
        : m_previous(SetMockupHost(this)), m_previousFiles(SetMockupFileHost(this)),
          m_previousDocumentation(SetMockupDocumentationHost(this))
    {
    }
    ~CountingMockupHost() override
    {
        SetMockupDocumentationHost(m_previousDocumentation);
        SetMockupFileHost(m_previousFiles);
        SetMockupHost(m_previous);
    }
    void CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const override
    {
        // Counted before the base class does its work but when the document is already there, so a
        // window created to read the mock-up would show in the count.
        windowsWhileDescribed.push_back(CountTopLevelWindows());
        const CMaquetteDoc* mockup = AsMockup(doc);
        // True only for a mock-up document that was read without a frame and whose view has no
        // window handle. The const_cast is needed because GetMaquetteView is not a const method.
        readWithoutWindow.push_back(mockup && mockup->IsReadWithoutFrame() &&
                                    !const_cast<CMaquetteDoc*>(mockup)->GetMaquetteView()->GetSafeHwnd());
        CWindowMockupHost::CollectFormObjects(doc, list, dataBoundOnly);
    }

    // Mutable because the overridden method is const. Both vectors grow by one at each call, so an
    // empty one means that no form was described.
    mutable std::vector<int> windowsWhileDescribed;
    mutable std::vector<bool> readWithoutWindow;

private:
    CMockupHost* m_previous;
    CMockupFileHost* m_previousFiles;
    CMockupDocumentationHost* m_previousDocumentation;
};

// The application's mock-up template, which opens mock-ups with their
// frame as the program's Open does.
class MockupTemplateApplication : public vtest::TemplateApplication {
public:
    CDocTemplate* GetDocTemplate(WORD kind) const override
    {
        // Only the mock-up kind is answered here; every other kind goes to the base class.
        return kind == modeldoc::kMockup ? mockups : TemplateApplication::GetDocTemplate(kind);
    }
    CDocument* OpenFile(LPCTSTR path, BOOL) override
    {
        // MatchDocType fills this in when the path is already open. Returning that document keeps
        // one document for a path; opening again would make a second one.
        CDocument* open = nullptr;
        if (mockups && mockups->MatchDocType(path, open) == CDocTemplate::yesAlreadyOpen)
            return open;
        return mockups ? mockups->OpenDocumentFile(path) : nullptr;
    }
    CMultiDocTemplate* mockups = nullptr; // the designer's application's
};

// SetUp prepares a logical model with one mock-up, an edition of two levels and an RTF template
// for each level. The tests install their own CountingMockupHost, so its counts cover only what
// that test does.
class WindowlessDossier : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting that names the folder of document templates is pointed at the test's own
        // folder, where MakeTemplate writes. The value names are consecutive strings from 31 on,
        // one for each folder.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), CString(m_templates.Path().c_str()));
        // The template ties the document, frame and view classes together, so that opening a file
        // through it gives a mock-up with a real window.
        m_app.mockups = new CMultiDocTemplate(20326, RUNTIME_CLASS(CMaquetteDoc), RUNTIME_CLASS(CMaquetteFrame),
                                              RUNTIME_CLASS(CMaquetteView));
        AfxGetApp()->AddDocTemplate(m_app.mockups);
        m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return static_cast<int>(IDOK); });
        // The mock-up of two bound controls, edt_NOM and chk_ACTIF, named "client".
        const std::vector<unsigned char> bytes = vtest::ReadAll(DataFile("client.maq"));
        // The tests open and change a copy, never the data file itself.
        vtest::WriteAll(m_path, std::string(bytes.begin(), bytes.end()));
        m_model.SetModelKind(CMessageDoc::kLogical);
        // The model's object is given only the path of the mock-up; the content has to come from
        // the file or from an open document.
        auto* mlr = new CMaquetteMLR(CString(m_path.c_str()));
        m_model.AddObject(mlr);
        // Two levels: kind 73 at level 0 and, under it, kind 75 at level 1. The placeholders of
        // the two templates below use the same kinds.
        m_edition.emplace("0:73/0 (1, 0); 1:75/134 (4, 0)", mlr);
        MakeTemplate("m0", Placeholder(73, 1));
        // A control's name, kind, place, states, size, font and source.
        std::string controls = Placeholder(75, 1);
        // The bars separate the values in the generated text, so a control's part starts with its
        // name and kind, as in "[edt_NOM|EditBox|", which the tests search for.
        for (WORD code : {35, 317, 318, 319, 320, 322, 323, 327, 328, 330, 331, 342, 343})
            controls += "|" + Placeholder(75, code);
        MakeTemplate("m1", controls);
        int index = 0;
        // Level 0 takes m0.rtf and level 1 m1.rtf, the names given to MakeTemplate above. GetNext
        // moves pos on, so the loop only has to advance the index.
        for (POSITION pos = m_edition->GetLevels().GetHeadPosition(); pos; ++index)
            static_cast<CNiveauEdition*>(m_edition->GetLevels().GetNext(pos))->m_strTemplateFile =
                CString(("m" + std::to_string(index) + ".rtf").c_str());
    }
    void TearDown() override
    {
        // A test may leave an open mock-up changed. With the flag cleared, closing has nothing to
        // ask about saving.
        for (POSITION pos = m_app.mockups->GetFirstDocPosition(); pos;)
            m_app.mockups->GetNextDoc(pos)->SetModifiedFlag(FALSE);
        m_app.mockups->CloseAllDocuments(FALSE);
        // Messages still waiting from the closed windows are handled now, while the members they
        // may need still exist.
        vtest::FormDesignApp::Pump();
    }
    std::string Placeholder(WORD kind, WORD code) const { return vtest::Placeholder(m_app, kind, code); }
    void MakeTemplate(const std::string& name, const std::string& body)
    {
        // ASSERT_TRUE leaves only this function: SetUp goes on after a failure, though the test is
        // already marked as failed.
        ASSERT_TRUE(vtest::MakeLevelTemplate(m_templates, name, body, &m_slot));
    }
    std::string Generate(std::optional<vtest::MockupEdition>& edition, CMessageDoc* document)
    {
        return vtest::GenerateText(*edition, document, &m_dossier);
    }

    // Declared first, so the application and its main window exist before the other members and
    // are destroyed after them.
    vtest::FormDesignApp m_forms; // the main window and the application
    vtest::TempDir m_templates;
    vtest::TempDir m_files;
    MockupTemplateApplication m_app;
    CUiTestDriver m_driver;
    CDossier m_dossier{"Standard", 1};
    // The helper wants the address of a pointer to the dossier, hence this extra member. It must
    // stay below m_dossier, whose address it takes.
    CDossier* m_slot = &m_dossier;
    // Initialized from m_files, so it has to be declared after it.
    const std::string m_path = m_files.File("client.maq");
    CMessageDoc m_model;
    // Optional because it needs the mock-up object that SetUp creates; it is empty until then.
    std::optional<vtest::MockupEdition> m_edition;
};

} // namespace

TEST_F(WindowlessDossier, TheMockupIsDescribedFromItsFileWithNoWindowCreated)
{
    CountingMockupHost host;
    // The number to compare with: windows of the fixture itself, such as the main one, are already
    // counted in it.
    const int before = CountTopLevelWindows();
    const std::string text = Generate(m_edition, &m_model);
    // Closed windows that still wait to be deleted are removed first, so the final count is not
    // too high because of them.
    CUiTestDriver::DeleteClosedWindows();
    EXPECT_EQ(CountTopLevelWindows(), before);
    // Without this check the loops below would pass on empty vectors, that is when no form was
    // described at all.
    ASSERT_FALSE(host.windowsWhileDescribed.empty()) << text;
    for (int during : host.windowsWhileDescribed)
        EXPECT_EQ(during, before);
    for (bool windowless : host.readWithoutWindow)
        EXPECT_TRUE(windowless);

    // The form's controls, from the document read for the object.
    EXPECT_NE(text.find("[chk_ACTIF|CheckBox|"), std::string::npos) << text;
    EXPECT_NE(text.find("[edt_NOM|EditBox|"), std::string::npos) << text;
}

TEST_F(WindowlessDossier, AnOpenMockupIsDescribedAsItStandsAndOneReadAsItsFileHoldsIt)
{
    CountingMockupHost host;
    // Generated while no window shows the mock-up, this text is the reference for the one made at
    // the end from the open form.
    const std::string read = Generate(m_edition, &m_model);
    // What a dossier reads of the form itself, kept read across the opening.
    CDocument* readDoc = host.Read(CString(m_path.c_str()));
    ASSERT_NE(readDoc, nullptr);
    const WORD codes[] = {5, 7, 8, 9, 10, 25, 327, 328, 329};
    std::vector<std::pair<int, CString>> formRead;
    for (WORD code : codes) {
        CString text;
        // The sort of answer is kept next to the text, and both must be the same once the mock-up
        // is open.
        const int kind = host.GetFormCharacteristic(readDoc, code, text);
        formRead.emplace_back(kind, text);
    }
    // Index 6 is code 327 in the list above, and index 8 is code 329. Inserting a code before them
    // would shift both checks.
    EXPECT_GT(atoi(formRead[6].second), 0) << "the width of the frame part's object";
    EXPECT_EQ(formRead[8].second, "client");

    CMultiDocTemplate* mockups = m_app.mockups;
    auto* open = dynamic_cast<CMaquetteDoc*>(mockups->OpenDocumentFile(CString(m_path.c_str())));
    ASSERT_NE(open, nullptr);
    // Lets the new window handle its waiting messages before its values are compared with those
    // read from the file.
    vtest::FormDesignApp::Pump();
    // Opening the mock-up makes a document of its own and does not take over the one held by Read.
    EXPECT_NE(open, readDoc);
    for (size_t i = 0; i < std::size(codes); ++i) {
        CString text;
        EXPECT_EQ(host.GetFormCharacteristic(open, codes[i], text), formRead[i].first) << codes[i];
        EXPECT_EQ(text, formRead[i].second) << codes[i];
    }
    EXPECT_EQ(host.GetFormCaption(open), host.GetFormCaption(readDoc));
    EXPECT_EQ(MockupStateOf(open)->GetFormIdentifier(), MockupStateOf(readDoc)->GetFormIdentifier());
    EXPECT_EQ(readDoc->GetTitle(), open->GetTitle());
    // Released only after the last comparison, since readDoc may not be used afterwards.
    host.Release(readDoc);
    // A change not saved yet: the open form is described, not the file.
    CObList objects;
    // TRUE asks for data-bound controls only; edt_NOM is one of them, so it is in the list.
    open->CollectFormObjects(objects, TRUE);
    // The new code is set on the live control and not saved, so the file still says edt_NOM and
    // the two sources can be told apart.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* control = dynamic_cast<CHyperOb*>(objects.GetNext(pos)); control->m_strObjectCode == "edt_NOM")
            control->m_strObjectCode = "edt_NOM_CLIENT";
    // The first generation left entries that are true; they are dropped so that the loop below
    // judges the second one only.
    host.readWithoutWindow.clear();
    const std::string shown = Generate(m_edition, &m_model);
    ASSERT_FALSE(host.readWithoutWindow.empty());
    for (bool windowless : host.readWithoutWindow)
        EXPECT_FALSE(windowless);
    EXPECT_NE(CMaquetteDoc::FindOpen(CString(m_path.c_str())), nullptr) << "still open";

    std::string expected = read;
    const size_t at = expected.find("[edt_NOM|");
    ASSERT_NE(at, std::string::npos) << read;
    // 9 is the length of "[edt_NOM|". Only this first occurrence changes, so the comparison also
    // proves that the rest of the dossier is the same from the file and from the open form.
    expected.replace(at, 9, "[edt_NOM_CLIENT|");
    EXPECT_EQ(shown, expected);
}

// The picture is the form as its window shows it: a mock-up read without a
// window is opened with its frame for the picture only.
TEST_F(WindowlessDossier, AReadMockupIsPicturedInItsWindowOpenedForThePictureOnly)
{
    CountingMockupHost host;
    CDocument* read = host.Read(CString(m_path.c_str()));
    ASSERT_NE(read, nullptr);
    const std::string fromRead = m_files.File("read.bmp");
    ASSERT_TRUE(host.SaveFormPicture(read, CString(fromRead.c_str())));
    EXPECT_EQ(m_app.mockups->GetFirstDocPosition(), nullptr) << "closed after the picture";
    // The reader still holds the document after the picture was made: the window opened for it is
    // not the document that Read returned.
    host.Release(read);

    CDocument* open = m_app.OpenFile(m_path.c_str(), FALSE);
    ASSERT_NE(open, nullptr);
    // The window must have handled its waiting messages before it is pictured, or the two images
    // might differ.
    vtest::FormDesignApp::Pump();
    const std::string fromOpen = m_files.File("open.bmp");
    ASSERT_TRUE(host.SaveFormPicture(open, CString(fromOpen.c_str())));
    EXPECT_NE(m_app.mockups->GetFirstDocPosition(), nullptr) << "an open mock-up stays open";
    const std::vector<unsigned char> bytes = vtest::ReadAll(fromRead);
    // The headers of an ordinary BMP file take 14 + 40 = 54 bytes, so a larger file holds more
    // than headers. Without this, two empty files would compare equal.
    EXPECT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes, vtest::ReadAll(fromOpen));
}

TEST_F(WindowlessDossier, ReadersOfAPathShareOneDocumentAndAnUnreadableFileGivesNone)
{
    CountingMockupHost host;
    const CString path(m_path.c_str());
    CDocument* first = host.Read(path);
    ASSERT_NE(first, nullptr);
    CString upper = path;
    upper.MakeUpper();
    // A second Read of the same file, here with its path in capitals, returns the same document
    // and counts as a second reader, so two calls of Release are due.
    EXPECT_EQ(host.Read(upper), first) << "paths compare as the template compares them";
    host.Release(first);
    // One reader is left after the first Release, so the document must still answer with its path
    // and its identifier.
    EXPECT_EQ(first->GetPathName(), path) << "still held by the other reader";
    EXPECT_EQ(MockupStateOf(first)->GetFormIdentifier(), CString("client"));
    host.Release(first);
    EXPECT_EQ(m_app.mockups->GetFirstDocPosition(), nullptr) << "no template shows a read mock-up";

    // The two ways to fail: this file exists but holds no mock-up, while missing.maq is never
    // created.
    vtest::WriteAll(m_files.File("notes.maq"), "not a mock-up");
    // Counted beforehand because the driver collects the boxes of the whole test; only the two new
    // ones matter.
    const size_t boxes = m_driver.MessageBoxes().size();
    for (const std::string& unreadable : {m_files.File("missing.maq"), m_files.File("notes.maq")}) {
        SCOPED_TRACE(unreadable);
        EXPECT_EQ(host.Read(CString(unreadable.c_str())), nullptr);
    }
    EXPECT_EQ(m_driver.MessageBoxes().size(), boxes + 2) << "each unreadable file is reported";
}
