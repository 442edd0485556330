// The mock-up document in its design frame: the ".maq" file it writes and
// reads back (the golden file, older versions, refused files), the source
// model it looks up, the referents a save leaves in the links file, the
// protection text it keeps, and its frame and group record.

#include "mockup/document/MaquetteDoc.h"

#include "document/Mailbox.h"
#include "document/MessageDoc.h"
#include "document/Protection.h"
#include "document/Subscriptions.h"
#include "foundation/PathUtilities.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/views/MaquetteFrame.h"
#include "mockup/controls/MaquetteGroupInfo.h"
#include "mockup/document/MaquetteLock.h"
#include "mockup/options/DialogSelectionAttributs.h"
#include "mockup/controls/WrapDataGrid.h"
#include "mockup/WindowMockupHost.h"
#include "mockup/views/MaquetteView.h"
#include "mockup/views/MaquetteViewOb.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"

#include "forms/kit/PropOb.h"
#include "forms/views/HyperFrame.h"
#include "platform/core/Archive.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KxMockup.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A file that cannot be opened gives an empty vector and no error, so callers that index the bytes
// rely on the save before having succeeded.
Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file if there is one. The stream closes on return, so the file can be opened
// right after.
void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// `bytes` with the one archived text `from` (its length byte and characters)
// replaced by `to`; unchanged, with a failed expectation, when it is not there once.
Bytes WithTextReplaced(const Bytes& bytes, const std::string& from, const std::string& to)
{
    // An archived short text is one length byte followed by its characters: "abc" is 3, 'a', 'b',
    // 'c'. The byte 0xFF announces a longer form of length, so texts of 255 characters or more are
    // refused here.
    const auto archived = [](const std::string& text) {
        EXPECT_LT(text.size(), 0xFFu);
        Bytes out{static_cast<BYTE>(text.size())};
        out.insert(out.end(), text.begin(), text.end());
        return out;
    };
    const Bytes needle = archived(from);
    const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    // The end is tested first, because at + 1 would otherwise step past it. The second search
    // starts one byte after the first match, so that a text present twice is refused and not
    // replaced in one place only.
    if (at == bytes.end() || std::search(at + 1, bytes.end(), needle.begin(), needle.end()) != bytes.end()) {
        ADD_FAILURE() << "not there once: " << from;
        return bytes;
    }
    Bytes out(bytes.begin(), at);
    const Bytes replacement = archived(to);
    out.insert(out.end(), replacement.begin(), replacement.end());
    // The rest is taken from after the old text, length byte included, so the new text may be
    // shorter or longer.
    out.insert(out.end(), at + static_cast<std::ptrdiff_t>(needle.size()), bytes.end());
    return out;
}

std::string DataFile(const char* name) { return std::string(VANDREL_SOURCE_DIR) + "/tests/data/mockup/" + name; }

// Looks for the characters anywhere in the file, without a length byte, so it also finds them
// inside a longer text.
BOOL Contains(const Bytes& bytes, const char* text)
{
    const std::string needle(text);
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

// A mock-up whose source the test sets without opening a model.
class CSourcedMaquette : public CMaquetteDoc {
    // The document template creates the document from its runtime class, which needs this
    // declaration and the matching one after the class.
    DECLARE_DYNCREATE(CSourcedMaquette)
public:
    // Writes the source straight into the document's part: no question is asked, no model is
    // looked for and no referent is noted. An empty path turns data access off, any other turns it
    // on.
    void SetSource(const CString& path, DWORD stamp)
    {
        m_part.m_strSourceModelPath = path;
        m_part.m_dwSourceModelStamp = stamp;
        SetDataAccessOff(path.IsEmpty());
    }
};
IMPLEMENT_DYNCREATE(CSourcedMaquette, CMaquetteDoc)

// The source model's window, as the frame lists the open models' views.
class ModelWindow : public CView {
public:
    void OnDraw(CDC*) override {}
};

class ModelViewsFrame : public vtest::BubbleFrame {
public:
    // Positions are the index of a view plus one, among the views with a document.
    POSITION GetFirstModelViewPosition() const override { return Next(0); }
    CView* GetNextModelView(POSITION& position) const override
    {
        // Undoes the plus one of Next. With both views attached the walk is: first position 1,
        // view 0 returned and position 2 left, then view 1 returned and null left. The position
        // given must not be null, or the index would wrap round.
        const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
        position = Next(index + 1);
        return const_cast<ModelWindow*>(&views[index]);
    }
    CDocument* GetNextModelViewDocument(POSITION& position) const override
    {
        // Advances the position through GetNextModelView, so a caller uses one of the two methods
        // per step, not both.
        return GetNextModelView(position)->GetDocument();
    }
    CDocument* GetCurrentMockup() const override { return mockup; }
    void SetCurrentMockup(CDocument* doc) override { mockup = doc; }
    ModelWindow views[2];
    CDocument* mockup = nullptr;

private:
    POSITION Next(std::uintptr_t from) const
    {
        // Skips the views without a document, so a model counts as open only while its view is
        // attached. The plus one in the result keeps index 0 from looking like the null that ends
        // the walk.
        for (std::uintptr_t i = from; i < 2; ++i)
            if (views[i].GetDocument())
                return reinterpret_cast<POSITION>(i + 1);
        return nullptr;
    }
};

// The program's main window with the mock-up template, the explorer pane
// and the fixture's logical model open in the workspace.
class MockupDesk {
public:
    MockupDesk()
    {
        // The key is set before the save, since it is what a mock-up keeps as the stamp of its
        // source model and compares when it looks the model up again.
        model.Doc().SetModelKey(0x51AB);
        EXPECT_TRUE(model.SaveAs(dir.File("clients.mlr")));
        bench.OpenModel(model);
        // Attaching the view is what makes the frame list this model among the open ones.
        model.Doc().AddView(&frame.views[0]);
        // The host is shared by the whole program, so the former one is kept and put back by the
        // destructor.
        m_previousHost = SetMockupHost(&m_host);
        m_template = new CMultiDocTemplate(20326, RUNTIME_CLASS(CSourcedMaquette), RUNTIME_CLASS(CMaquetteFrame),
                                           RUNTIME_CLASS(CMaquetteView));
        AfxGetApp()->AddDocTemplate(m_template);
        // Each message box is noted and answered with the value `answer` has when the box appears,
        // so a test may change it between two steps.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return answer;
        });
    }
    ~MockupDesk()
    {
        // With the modified flag cleared, no document asks to be saved when it closes. The
        // position moves on inside the loop, through GetNextDoc.
        for (POSITION pos = m_template->GetFirstDocPosition(); pos;)
            if (CDocument* doc = m_template->GetNextDoc(pos))
                doc->SetModifiedFlag(FALSE);
        // The mock-ups still open close with the host that links them to their explorer entries.
        m_template->CloseAllDocuments(FALSE);
        // Closing leaves messages behind; they are handled while this desk's host is still in
        // place.
        vtest::FormDesignApp::Pump();
        SetMockupHost(m_previousHost);
        // The views belong to the frame and the documents to the models, so they are parted before
        // either is destroyed. The second view was attached only if the test called OpenOther.
        model.Doc().RemoveView(&frame.views[0]);
        if (other.Doc().GetViewCount() > 0)
            other.Doc().RemoveView(&frame.views[1]);
    }

    // A new mock-up whose model choice is cancelled (nobody answers 133).
    CSourcedMaquette* New()
    {
        // A null path asks the template for a new document. The result is null if none could be
        // made.
        auto* doc = dynamic_cast<CSourcedMaquette*>(m_template->OpenDocumentFile(nullptr));
        vtest::FormDesignApp::Pump();
        return doc;
    }
    // Opens a file through the template, as the program does. A refused file gives null, which
    // tests of damaged files rely on.
    CSourcedMaquette* Open(const std::string& path)
    {
        auto* doc = dynamic_cast<CSourcedMaquette*>(m_template->OpenDocumentFile(CString(path.c_str())));
        vtest::FormDesignApp::Pump();
        return doc;
    }
    // A new mock-up saved at `version` with "abc" as typed in its password
    // field (field 3), as an older release wrote it or a hand edit, opened.
    CSourcedMaquette* OpenWithClearPassword(const std::string& path, WORD version)
    {
        CSourcedMaquette* doc = New();
        // Setting the version first makes the save write the older layout. OnSaveDocument is
        // called directly, with the path given, so no dialog takes part.
        doc->SetFileVersion(version);
        EXPECT_TRUE(doc->OnSaveDocument(CString(path.c_str())));
        Close(doc);
        Bytes bytes = ReadBytes(path);
        // Bytes 0 and 1 hold the version and bytes 2 to 5 the stamp, so byte 6 is the length of
        // the password, 0 for none. It is replaced by the four bytes 3, 'a', 'b', 'c'. This place
        // holds for versions 126 and later, which store the stamp.
        EXPECT_EQ(bytes[6], 0);
        bytes.erase(bytes.begin() + 6);
        const Bytes clear = {3, 'a', 'b', 'c'};
        bytes.insert(bytes.begin() + 6, clear.begin(), clear.end());
        WriteBytes(path, bytes);
        return Open(path);
    }
    // Closes without a question, whatever was changed. The document is gone afterwards, so the
    // caller's pointer must not be used again.
    void Close(CDocument* doc)
    {
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
        vtest::FormDesignApp::Pump();
    }
    // The open mock-up that is not `doc`.
    CDocument* Other(const CDocument* doc) const
    {
        for (POSITION pos = m_template->GetFirstDocPosition(); pos;)
            if (CDocument* open = m_template->GetNextDoc(pos); open != doc)
                return open;
        return nullptr;
    }
    // Counts the documents of the mock-up template only: the models are not included, a running
    // preview is.
    int OpenCount() const
    {
        int count = 0;
        for (POSITION pos = m_template->GetFirstDocPosition(); pos; m_template->GetNextDoc(pos))
            ++count;
        return count;
    }
    int BoxesWith(UINT id) const
    {
        // The text up to its first argument.
        CString text = AfxLoadString(id);
        if (text.Find('%') >= 0)
            text = text.Left(text.Find('%'));
        int count = 0;
        for (const CString& box : boxes)
            count += box.Find(text) >= 0 ? 1 : 0;
        return count;
    }

    // A second logical model (its own file and stamp) for the changes of model.
    void OpenOther()
    {
        // A key different from the first model's 0x51AB, so that the stamp alone tells which of
        // the two a mock-up is drawn from.
        other.Doc().SetModelKey(0x7777);
        EXPECT_TRUE(other.SaveAs(dir.File("autres.mlr")));
        bench.OpenModel(other);
        other.Doc().AddView(&frame.views[1]);
    }

    // First member, so the folder is removed last, after the documents and models saved in it are
    // gone.
    vtest::TempDir dir;
    vtest::MockupSourceModel model; // outlive the workbench that lists them
    vtest::MockupSourceModel other;
    vtest::MockupWorkbench bench;
    ModelViewsFrame frame;
    CUiTestDriver driver;
    vtest::FormDesignApp forms;
    std::vector<CString> boxes;
    // What the next message boxes get. A test that changes it sets it back to IDOK if later steps
    // must not be affected.
    int answer = IDOK;

private:
    CMultiDocTemplate* m_template = nullptr; // the application's
    CWindowMockupHost m_host;
    CMockupHost* m_previousHost = nullptr;
};

// Places an object on the mock-up's form as the palette does.
void Place(CMaquetteView& view, CHyperOb* object, const CRect& place, const char* code)
{
    // The object is attached to its view before the view is asked for an insertion index, and its
    // bounds are computed once it is in the list. The view's list keeps the object from then on.
    object->AttachToView(&view, &place, TRUE);
    object->m_strObjectCode = code;
    view.GetObjects().InsertAt(view.GetInsertionIndex(object), object);
    object->RecalcBounds();
    object->OnUpdate(FALSE, 0);
}

// Binds a control's association to an attribute of the fixture, as a drop leaves it.
void Bind(CHyperOb* control, CAttribut* attribute)
{
    // A class without a binding gives null. The assertion then leaves this helper, and the calling
    // test goes on with the control unbound.
    CDataBoundControl* block = GetBoundControl(control);
    ASSERT_NE(block, nullptr);
    block->m_assoc.m_strSourceName = attribute->GetName();
    block->m_assoc.m_nSourceId = attribute->GetId();
    block->m_assoc.m_nKind = CAssocRun::kKindAttribute;
    block->m_assoc.m_strKindLabel = "Attribut";
    // The length is copied, not looked up later, so a change of the attribute in the model shows
    // as a difference with the control.
    block->m_assoc.m_nLength = attribute->GetLength();
}

} // namespace

TEST(MaquetteDoc, TheFixtureSavedAtTheCurrentVersionIsTheGoldenFile)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsDataAccessOff());
    // A source in a folder of its own: the relative path goes up from the test's folder.
    doc->SetSource("/modeles/clients.mlr", 0x51AB);
    // A fixed stamp, so that the bytes can be compared from one run to the next.
    doc->SetMockupStamp(0x0BADCAFE);
    // NOM as a bound edit, ACTIF as a bound check box.
    CMaquetteView* view = doc->GetMaquetteView();
    ASSERT_NE(view, nullptr);
    auto* edit = new CEditCtrlMAQ;
    Place(*view, edit, CRect(90, 10, 300, 30), "edt_NOM");
    Bind(edit, desk.model.nom);
    auto* check = new CCheckMAQ;
    Place(*view, check, CRect(90, 40, 200, 60), "chk_ACTIF");
    Bind(check, desk.model.actif);
    const std::string path = desk.dir.File("client.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    // The first file already holds the form's name: saving again changes nothing.
    const Bytes first = ReadBytes(path);
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    const Bytes written = ReadBytes(path);
    EXPECT_EQ(first, written);
    // The file holds the source's path relative to the mock-up's folder too,
    // which climbs as many levels as the test's folder lies deep; the golden
    // file was saved two levels down (/tmp/<folder>).
    const std::filesystem::path levels = std::filesystem::path(desk.dir.Path()).relative_path();
    // One "../" for each folder between the root and the test's folder: /tmp/x has two, giving
    // "../../". In a folder three levels deep the stored text has 28 characters; the replacement
    // brings it, and its length byte, to the 25 of the golden file.
    std::string climb;
    for (auto level = levels.begin(); level != levels.end(); ++level)
        climb += "../";
    const Bytes atTwoLevels =
        WithTextReplaced(written, climb + "modeles/clients.mlr", "../../modeles/clients.mlr");
    const std::string golden = DataFile("client.maq");
    // With the variable set the golden file is rewritten from this run, and the comparison below
    // then compares the bytes with themselves.
    if (std::getenv("VANDREL_UPDATE_FIXTURES"))
        WriteBytes(golden, atTwoLevels);
    EXPECT_EQ(atTwoLevels, ReadBytes(golden));
    ASSERT_GE(written.size(), 9u);
    // The start of the layout, low byte first: 0x8E is version 142, the next four bytes are the
    // stamp 0x0BADCAFE, then 0 is the length of an empty password, and 5 is the kind of document.
    const Bytes head(written.begin(), written.begin() + 9);
    EXPECT_EQ(head, (Bytes{0x8E, 0x00, 0xFE, 0xCA, 0xAD, 0x0B, 0x00, 0x05, 0x00}));
    desk.Close(doc);

    // Read back and written again, nothing changes.
    CSourcedMaquette* again = desk.Open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetMockupStamp(), 0x0BADCAFEu);
    EXPECT_EQ(again->GetSourceModelPath(), "/modeles/clients.mlr");
    EXPECT_EQ(again->GetFormIdentifier(), "client");
    // The controls come back bound.
    ASSERT_EQ(again->GetMaquetteView()->GetObjectCount(), 2);
    CObList bound;
    again->CollectFormObjects(bound, TRUE);
    ASSERT_EQ(bound.GetCount(), 2);
    // The order in which the form lists its bound controls is not part of the test, so the ids are
    // sorted. The expected list is in ascending order as well: NOM's id is below ACTIF's.
    std::vector<LONG> ids;
    for (POSITION pos = bound.GetHeadPosition(); pos;)
        ids.push_back(static_cast<CAssocRun*>(again->GetDataSourceOf(2, bound.GetNext(pos)))->m_nSourceId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<LONG>{desk.model.nom->GetId(), desk.model.actif->GetId()}));
    // Reading alone must not mark the document modified, and writing it again gives the same
    // bytes: what was read is all that the file held.
    EXPECT_FALSE(again->IsModified());
    ASSERT_TRUE(again->DoSave(CString(path.c_str())));
    EXPECT_EQ(ReadBytes(path), written);
    desk.Close(again);
}

TEST(MaquetteDoc, AMockupSavedOnceReopensNamedAndUnchangedUntilItsModelChanges)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->SetSourceModel(desk.model.Path(), FALSE));
    auto* edit = new CEditCtrlMAQ;
    Place(*doc->GetMaquetteView(), edit, CRect(90, 10, 300, 30), "edt_NOM");
    // Bound through the control's own method here, not with the Bind helper, so the association is
    // the one the program would make.
    edit->SetDataSource(desk.model.nom, FALSE);
    const std::string path = desk.dir.File("commandes.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    EXPECT_EQ(doc->GetFormIdentifier(), "commandes");
    EXPECT_EQ(doc->GetTitle(), "commandes");
    // The explorer lists it under that name, not its file's.
    CMaquetteHeader* entry = desk.bench.Explorer()->FindEntryByPath(CString(path.c_str()));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_strName, "commandes");
    desk.Close(doc);

    // Opened as the explorer opens it: the name it was saved under, its
    // binding found as it was, nothing to save.
    CSourcedMaquette* read = desk.Open(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTitle(), "commandes");
    EXPECT_EQ(read->GetFormIdentifier(), "commandes");
    EXPECT_EQ(read->GetFormCaption(), "commandes");
    EXPECT_FALSE(read->IsModified());
    desk.Close(read);

    // The attribute grew meanwhile: the control follows it, which is a change.
    desk.model.nom->SetLength(40);
    read = desk.Open(path);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetMaquetteView()->GetObjectCount(), 1);
    EXPECT_EQ(GetBoundControl(read->GetMaquetteView()->GetObjectAt(0))->m_assoc.m_nLength, 40);
    EXPECT_TRUE(read->IsModified());
    desk.Close(read);
}

// Run Preview writes the mock-up to a temporary copy: the copy is no save of
// the mock-up, which keeps its name and is named by its own first save (the
// copy's file name used to become its form code and identifier for good).
TEST(MaquetteDoc, ARunPreviewBeforeTheFirstSaveLeavesTheMockupToBeNamedByThatSave)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    // Kept before the preview runs, to compare with what the design has once the preview is
    // closed.
    const CString identifier = doc->GetFormIdentifier();
    const CString caption = doc->GetFormCaption();
    doc->GetMaquetteView()->GetParentFrame()->SendMessage(WM_COMMAND, kCmdRunPreview);
    vtest::FormDesignApp::Pump();
    // The preview is a document of the same template, so it is counted next to the design and can
    // be found with Other.
    ASSERT_EQ(desk.OpenCount(), 2) << "the preview runs";
    CDocument* preview = desk.Other(doc);
    ASSERT_NE(preview, nullptr);
    // The preview is closed before the first save, so the name checked below comes from that save
    // alone.
    preview->OnCloseDocument();
    vtest::FormDesignApp::Pump();
    EXPECT_EQ(doc->GetFormIdentifier(), identifier);
    EXPECT_EQ(doc->GetFormCaption(), caption);

    const std::string path = desk.dir.File("commandes.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    EXPECT_EQ(doc->GetFormIdentifier(), "commandes");
    EXPECT_EQ(doc->GetFormCaption(), "commandes");
    EXPECT_TRUE(Contains(ReadBytes(path), "commandes"));
    EXPECT_FALSE(Contains(ReadBytes(path), "VOV"));
}

// The preview runs the form: the design tools (the object bar above all) are
// of no use while it runs, so neither the preview nor the design behind it shows them.
TEST(MaquetteDoc, ARunPreviewRunsWithoutTheObjectBar)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    auto* design = dynamic_cast<CHyperFrame*>(doc->GetMaquetteView()->GetParentFrame());
    ASSERT_NE(design, nullptr);
    design->SendMessage(WM_COMMAND, kCmdRunPreview);
    vtest::FormDesignApp::Pump();
    CDocument* preview = desk.Other(doc);
    ASSERT_NE(preview, nullptr);
    POSITION pos = preview->GetFirstViewPosition();
    auto* view = dynamic_cast<CView*>(preview->GetNextView(pos));
    // The running frame is reached from the preview document through its first view, and each step
    // is asserted because the next one uses the pointer.
    ASSERT_NE(view, nullptr);
    auto* running = dynamic_cast<CHyperFrame*>(view->GetParentFrame());
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->IsDesignMode());
    // Null is expected on both frames: the preview gets no palette bar, and the design frame gives
    // its own up while the preview runs.
    EXPECT_EQ(running->GetPaletteBar(), nullptr);
    EXPECT_EQ(design->GetPaletteBar(), nullptr);
    preview->OnCloseDocument();
    vtest::FormDesignApp::Pump();
}

TEST(MaquetteDoc, OlderVersionsLoadWithTheirMissingFieldsEmpty)
{
    MockupDesk desk;
    // The versions stand on both sides of two changes. 125 has neither the stamp nor the relative
    // path, 126 has the stamp, 129 has both, and 141 is the last one before the current version.
    for (WORD version : {125, 126, 129, 141}) {
        SCOPED_TRACE(version);
        CSourcedMaquette* doc = desk.New();
        ASSERT_NE(doc, nullptr);
        doc->SetSource("/modeles/clients.mlr", 7);
        doc->SetMockupStamp(4242);
        doc->SetFileVersion(version);
        const std::string path = desk.dir.File("v" + std::to_string(version) + ".maq");
        ASSERT_TRUE(doc->OnSaveDocument(CString(path.c_str())));
        // The first byte is the low half of the version, here 125 to 141, so it holds the whole
        // number.
        EXPECT_EQ(ReadBytes(path)[0], version & 0xFF);
        desk.Close(doc);

        CSourcedMaquette* read = desk.Open(path);
        ASSERT_NE(read, nullptr);
        const CMaquettePart& part = read->GetPart();
        // The version of the file matters only while it is read. The open document is at 142, and
        // its next save writes the current layout.
        EXPECT_EQ(read->GetFileVersion(), 142) << "an open mock-up is current";
        // Both sides are truth values: the stamp 4242 must be found from version 126 on, and must
        // not be found in 125.
        EXPECT_EQ(part.m_dwStamp == 4242u, version >= 126);
        EXPECT_EQ(part.m_strRelativeSourceModelPath.IsEmpty(), version < 127);
        EXPECT_TRUE(part.m_strText.IsEmpty());
        EXPECT_EQ(part.m_dwReserved, 0u);
        // Without a stored identifier the form takes one and the mock-up is modified.
        EXPECT_TRUE(read->IsModified());
        EXPECT_EQ(read->GetSourceModelPath(), "/modeles/clients.mlr");
        desk.Close(read);
    }
}

TEST(MaquetteDoc, ANewerFileOrAnotherKindOpensNothing)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    const std::string path = desk.dir.File("base.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    desk.Close(doc);
    // An undamaged file without a password, so the length byte at offset 6 is 0 and the document
    // kind is at offset 7. Each row changes one byte of a fresh copy.
    const Bytes base = ReadBytes(path);

    const struct {
        size_t offset;
        BYTE value;
        UINT message;
    } rows[] = {{0, 143, kIdsVersionTooNew}, {7, 4, kIdsNotAMockup}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        Bytes bytes = base;
        bytes[row.offset] = row.value;
        const std::string bad = desk.dir.File("bad.maq");
        WriteBytes(bad, bytes);
        desk.boxes.clear();
        EXPECT_EQ(desk.Open(bad), nullptr);
        EXPECT_EQ(desk.boxes.size(), 1u) << "no second message after the refusal";
        EXPECT_EQ(desk.BoxesWith(row.message), 1);
        // A refused file leaves no half-read document behind in the template.
        EXPECT_EQ(desk.OpenCount(), 0);
    }
}

TEST(MaquetteDoc, AMissingOrReplacedModelIsReportedOncePerOpening)
{
    MockupDesk desk;
    const struct {
        const char* path; // empty: the fixture's model
        DWORD stamp;
        UINT message;
    } rows[] = {{"/nowhere/absent.mlr", 0x51AB, kIdsMockupModelMissing}, {"", 0x1234, kIdsMockupModelReplaced}};
    // The first row names a file that does not exist. The second has the right path but the stamp
    // 0x1234 where the model has 0x51AB, so a model is found and recognised as another one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        CSourcedMaquette* doc = desk.New();
        ASSERT_NE(doc, nullptr);
        doc->SetSource(*row.path ? CString(row.path) : desk.model.Path(), row.stamp);
        desk.boxes.clear();
        // Looked up twice, reported once: the document remembers that it has told the user, and
        // the second call just returns null.
        EXPECT_EQ(doc->FindSourceModel(FALSE), nullptr);
        EXPECT_EQ(doc->FindSourceModel(FALSE), nullptr);
        EXPECT_EQ(desk.BoxesWith(row.message), 1);
        EXPECT_EQ(desk.boxes.size(), 1u);
        EXPECT_TRUE(doc->IsDataAccessOff());
        desk.Close(doc);
    }
    // The right model, found again: no message.
    CSourcedMaquette* doc = desk.New();
    // The stamp is taken from the model itself, so path and stamp both agree and the open document
    // is returned.
    doc->SetSource(desk.model.Path(), desk.model.Doc().GetModelKey());
    desk.boxes.clear();
    EXPECT_EQ(doc->FindSourceModel(FALSE), &desk.model.Doc());
    EXPECT_TRUE(desk.boxes.empty());
    desk.Close(doc);
}

TEST(MaquetteDoc, ANewMockupTakesTheLogicalModelChosenIn133)
{
    MockupDesk desk;
    // The answer is set before New, because the choice of model is asked while the document is
    // being created and the call returns after the dialog has closed.
    desk.driver.OnDialog(133, [&](CDialog& dialog) {
        dialog.SetDlgItemText(8700, desk.model.Path());
        CUiTestDriver::Click(dialog, IDOK);
    });
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetSourceModelPath(), desk.model.Path());
    EXPECT_EQ(doc->GetSourceModelStamp(), 0x51ABu);
    EXPECT_FALSE(doc->IsDataAccessOff());
    // Taking a model notes one referent of kind 2, "uses". Its object id 0 stands for the model as
    // a whole and not for one of its objects.
    ASSERT_EQ(doc->GetPendingReferents().GetCount(), 1);
    auto* referent = static_cast<CAbonnementReferent*>(doc->GetPendingReferents().GetHead());
    EXPECT_EQ(referent->GetKind(), 2u);
    EXPECT_EQ(referent->GetSourceObjectId(), 0);
    desk.Close(doc);
    // Cancelled: no model, no data.
    CSourcedMaquette* none = desk.New();
    EXPECT_TRUE(none->GetSourceModelPath().IsEmpty());
    EXPECT_TRUE(none->IsDataAccessOff());
    EXPECT_EQ(none->GetPendingReferents().GetCount(), 0);
    desk.Close(none);
}

TEST(MaquetteDoc, AnotherModelAsksWhetherToRebindCancelKeepsNoUnbinds)
{
    MockupDesk desk;
    desk.OpenOther();
    const struct {
        int answer;
        BOOL result;
        // Cancel returns FALSE and changes nothing. No and Yes both change the model; they differ
        // in what becomes of the bindings.
        bool changed;
    } rows[] = {{IDCANCEL, FALSE, false}, {IDNO, TRUE, true}, {IDYES, TRUE, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        CSourcedMaquette* doc = desk.New();
        ASSERT_TRUE(doc->SetSourceModel(desk.model.Path(), TRUE));
        ASSERT_EQ(doc->GetSourceModelStamp(), 0x51ABu);
        // The first choice of a model has already noted a referent, so those added by the change
        // are counted from here.
        const int before = static_cast<int>(doc->GetPendingReferents().GetCount());
        desk.boxes.clear();
        desk.answer = row.answer;
        EXPECT_EQ(doc->SetSourceModel(desk.other.Path(), TRUE), row.result);
        EXPECT_EQ(desk.BoxesWith(kIdsMockupChangeModel), 1);
        EXPECT_EQ(doc->GetSourceModelPath(), row.changed ? desk.other.Path() : desk.model.Path());
        EXPECT_EQ(doc->GetSourceModelStamp(), row.changed ? 0x7777u : 0x51ABu);
        EXPECT_FALSE(doc->IsDataAccessOff());
        // A change leaves "no longer uses" for the former model, "uses" for the new one.
        std::vector<DWORD> kinds;
        POSITION pos = doc->GetPendingReferents().GetHeadPosition();
        for (int i = 0; pos; ++i) {
            auto* referent = static_cast<CAbonnementReferent*>(doc->GetPendingReferents().GetNext(pos));
            if (i >= before)
                kinds.push_back(referent->GetKind());
        }
        // In this order: 4 for the model that is left, then 2 for the new one. After Cancel there
        // is neither.
        const std::vector<DWORD> expected = row.changed ? std::vector<DWORD>{4, 2} : std::vector<DWORD>();
        EXPECT_EQ(kinds, expected);
        // Set back before the document closes, and for the next row, whose first steps expect the
        // usual answer.
        desk.answer = IDOK;
        desk.Close(doc);
    }
}

TEST(MaquetteDoc, ASaveLeavesTheReferentsInTheModelsLinksFile)
{
    MockupDesk desk;
    vtest::TempDir links;
    // The links files go to a folder of their own, away from the mock-up. The configured directory
    // is given with its closing slash.
    ASSERT_TRUE(SetConfiguredDirectory(kDirMockups, CString((links.Path() + "/").c_str())));
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->SetSourceModel(desk.model.Path(), FALSE));
    EXPECT_FALSE(doc->IsDataAccessOff());
    EXPECT_EQ(doc->GetSourceModelStamp(), 0x51ABu);
    doc->AddObjectReferent(CMaquetteDoc::kReferentUses, desk.model.nom->GetId());
    doc->AddObjectReferent(CMaquetteDoc::kReferentUses, 0); // nothing for no object
    // Two and not three: one for the model, noted by SetSourceModel, and one for NOM. The call
    // with id 0 adds none.
    EXPECT_EQ(doc->GetPendingReferents().GetCount(), 2);
    const std::string path = desk.dir.File("client.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    EXPECT_EQ(doc->GetPendingReferents().GetCount(), 0);

    const CString mailbox = CMailbox::PathOf(CMailbox::kMockupMailbox, 3, 0x51AB);
    // The file name is made of the kind of source model, 3, and its key in decimal: 0x51AB is
    // 20907.
    EXPECT_EQ(std::filesystem::path(mailbox.GetString()).filename().string(), "3_20907.lma");
    CObList notices;
    ASSERT_EQ(CMailbox::Read(mailbox, notices), CMailbox::kDone);
    std::vector<std::pair<DWORD, LONG>> read;
    for (POSITION pos = notices.GetHeadPosition(); pos;) {
        auto* notice = static_cast<CAbonnementReferent*>(notices.GetNext(pos));
        read.emplace_back(notice->GetKind(), notice->GetSourceObjectId());
        // Each notice says who subscribes, by the mock-up's path and its stamp, so the model can
        // tell one mock-up from another in the shared file.
        EXPECT_EQ(notice->GetSubscriberPath(), CString(path.c_str()));
        EXPECT_EQ(notice->GetSubscriberModelKey(), doc->GetMockupStamp());
    }
    // The list holds plain pointers to the notices that were read, so they are deleted here, after
    // the values have been copied out.
    CMailbox::DeleteAll(notices);
    // The file keeps the order in which the referents were noted: the model first, with object id
    // 0, then NOM.
    EXPECT_EQ(read, (std::vector<std::pair<DWORD, LONG>>{{2, 0}, {2, desk.model.nom->GetId()}}));
    desk.Close(doc);
}

TEST(MaquetteDoc, AnUnwritableLinksFileKeepsTheReferentsForTheNextSave)
{
    MockupDesk desk;
    vtest::TempDir links;
    ASSERT_TRUE(SetConfiguredDirectory(kDirMockups, CString((links.Path() + "/").c_str())));
    CSourcedMaquette* doc = desk.New();
    ASSERT_TRUE(doc->SetSourceModel(desk.model.Path(), FALSE));
    const CString mailbox = CMailbox::PathOf(CMailbox::kMockupMailbox, 3, 0x51AB);
    // A folder where the links file should be: it can be neither read nor written.
    std::filesystem::create_directories(mailbox.GetString());
    const std::string path = desk.dir.File("client.maq");
    desk.boxes.clear();
    ASSERT_TRUE(doc->DoSave(CString(path.c_str()))) << "the mock-up itself is written";
    // The referent stays pending because it was not delivered. Emptying the list on a failed write
    // would lose the link for good, as nothing else records that it was to be sent.
    EXPECT_EQ(doc->GetPendingReferents().GetCount(), 1);
    EXPECT_EQ(desk.BoxesWith(kIdsLinksFileNotUpdated), 1);
    std::filesystem::remove(mailbox.GetString());
    // The document has just been saved, so it is marked modified again to have something to save.
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    EXPECT_EQ(doc->GetPendingReferents().GetCount(), 0);
    CObList notices;
    EXPECT_EQ(CMailbox::Read(mailbox, notices), CMailbox::kDone);
    // One notice and not two: the failed attempt left nothing to be counted twice.
    EXPECT_EQ(notices.GetCount(), 1);
    CMailbox::DeleteAll(notices);
    desk.Close(doc);
}

// A mock-up file whose form's frame part reads whole and whose view part
// then fails (a minimised fuzz input): the open fails and keeps nothing of
// what it read.
TEST(MaquetteDoc, AFramePartReadBeforeABrokenViewPartIsNotKept)
{
    const Bytes damaged = vtest::FromHex(
        "8e 00 fe ca ad 0b 00 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0e ca 00 00 ff ff 00 00 10 00 43 "
        "4d 61 71 75 65 74 74 65 46 72 61 6d 65 4f 62 00 00 02 00 ff ff 00 00 00 00 00 04 ff ff 00 00 00");
    CMessageBoxRecorder boxes;
    // The inner pair of parentheses is needed, because the comma between the template arguments
    // would otherwise split the macro's argument. The view is inspected through the function
    // passed in, where the frame object must be null.
    EXPECT_TRUE((vtest::ReadIntoFreshDocument<CMaquetteDoc, CMaquetteView>(
        damaged, [](CMaquetteView& view) { EXPECT_EQ(view.GetFrameOb(), nullptr); })));
}

TEST(MaquetteDoc, AProtectedMockupKeepsAHashAndCannotBeSaved)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    const std::string path = desk.dir.File("secret.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    // The dialog asks for the password twice, and both fields get the same text. The answer must
    // be in place before OnProtectModel, which returns after the dialog has closed.
    desk.driver.OnDialog(20270, [](CDialog& dialog) {
        dialog.SetDlgItemText(8850, "abc");
        dialog.SetDlgItemText(8851, "abc");
        CUiTestDriver::Click(dialog, IDOK);
    });
    CMaquetteLock::OnProtectModel(*doc, nullptr);
    // The document keeps the hash from the moment the password is set, so the clear text is not
    // there to be written by the next save.
    EXPECT_TRUE(protection::IsHashed(doc->GetPassword()));
    EXPECT_FALSE(doc->IsProtected()) << "whoever set it goes on editing";
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    const Bytes bytes = ReadBytes(path);
    EXPECT_FALSE(Contains(bytes, "abc"));
    EXPECT_TRUE(Contains(bytes, protection::kHashPrefix));
    desk.Close(doc);

    // Reopened, it is protected: no save, no question when closing.
    CSourcedMaquette* read = desk.Open(path);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsProtected());
    EXPECT_TRUE(read->CheckPassword("abc"));
    EXPECT_FALSE(read->CheckPassword("abd"));
    desk.boxes.clear();
    read->SetModifiedFlag(TRUE);
    // SaveModified allows the close without asking, although the document is modified: a protected
    // mock-up could not be saved anyway.
    EXPECT_TRUE(read->SaveModified());
    EXPECT_TRUE(desk.boxes.empty());
    // An explicit save is refused with one message, where closing was silent.
    EXPECT_FALSE(read->OnSaveDocument(CString(path.c_str())));
    EXPECT_EQ(desk.boxes.size(), 1u);
    desk.Close(read);
}

TEST(MaquetteDoc, AClearPasswordOfAnOlderFileOpensAndIsSavedHashed)
{
    MockupDesk desk;
    const std::string path = desk.dir.File("old.maq");
    CSourcedMaquette* read = desk.OpenWithClearPassword(path, 141);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsProtected());
    EXPECT_TRUE(read->CheckPassword("abc"));
    // As long as it is protected the document cannot be saved, so the protection is lifted first,
    // as the prompt would do.
    read->SetProtected(FALSE); // the password was given at the prompt
    ASSERT_TRUE(read->DoSave(CString(path.c_str())));
    const Bytes saved = ReadBytes(path);
    // The literal is in two pieces because a, b and c are hexadecimal digits, which would
    // otherwise be read as part of the \x escape. The 3 is the length byte of the clear password,
    // so this looks for the field as it was stored.
    EXPECT_FALSE(Contains(saved, "\x03" "abc"));
    EXPECT_TRUE(Contains(saved, protection::kHashPrefix));
    EXPECT_TRUE(read->CheckPassword("abc"));
    desk.Close(read);
}

// Only the versions before the current one kept the password as typed: a
// clear text that a file of the current version holds (the file was edited
// by hand) opens no mock-up, which stays protected.
TEST(MaquetteDoc, OnlyTheVersionsThatKeptClearPasswordsTakeOne)
{
    MockupDesk desk;
    const struct {
        WORD version;
        bool opens;
    } cases[] = {{130, true}, {141, true}, {142, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CSourcedMaquette* read = desk.OpenWithClearPassword(desk.dir.File("edited.maq"), c.version);
        ASSERT_NE(read, nullptr);
        // The field is not empty, so the mock-up is protected whether or not its text can serve as
        // a password.
        EXPECT_TRUE(read->IsProtected());
        EXPECT_EQ(read->CheckPassword("abc") != FALSE, c.opens);
        EXPECT_FALSE(read->CheckPassword(""));
        desk.Close(read);
    }
}

TEST(MaquetteDoc, UnprotectingForTheSessionKeepsTheFieldForGoodEmptiesIt)
{
    MockupDesk desk;
    // Hashed once and used for every document here, so that "field kept" can be checked by
    // comparing with this very text.
    const CString stored = protection::HashPassword("abc");
    const struct {
        UINT choice;
        bool fieldKept;
    } rows[] = {{8900, true}, {8901, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.choice);
        CSourcedMaquette* doc = desk.New();
        ASSERT_TRUE(doc->DoSave(CString(desk.dir.File("p.maq").c_str())));
        // The password, the protection and the cleared flag put the document in the state of a
        // protected mock-up that was just opened. The flag is cleared so that a change made by the
        // unprotecting can be seen.
        doc->SetPassword(stored);
        doc->SetProtected(TRUE);
        doc->SetModifiedFlag(FALSE);
        desk.driver.OnDialog(20273, [&](CDialog& dialog) { CUiTestDriver::Click(dialog, row.choice); });
        // A wrong password first: 9025, the dialog stays; then the right one.
        desk.driver.OnDialog(20271, [](CDialog& dialog) {
            // Both tries are made in the same dialog: after the refusal it is still open, and the
            // second OK closes it.
            dialog.SetDlgItemText(8850, "abd");
            CUiTestDriver::Click(dialog, IDOK);
            dialog.SetDlgItemText(8850, "abc");
            CUiTestDriver::Click(dialog, IDOK);
        });
        desk.boxes.clear();
        CMaquetteLock::OnUnprotectModel(*doc, nullptr);
        EXPECT_FALSE(doc->IsProtected());
        EXPECT_EQ(doc->GetPassword() == stored, row.fieldKept);
        // Emptying the field changes what the file must hold, so the document is modified. Lifting
        // the protection for the session changes nothing in the file.
        EXPECT_EQ(doc->IsModified() == TRUE, !row.fieldKept);
        EXPECT_EQ(desk.boxes.size(), 1u) << "the refused password only";
        desk.Close(doc);
    }
    // Given since the opening: question 9042; No keeps the password.
    CSourcedMaquette* doc = desk.New();
    ASSERT_TRUE(doc->DoSave(CString(desk.dir.File("q.maq").c_str())));
    // The password is set without the protection, the state of someone who has already given it.
    // Unprotecting then asks a question in a message box and not for the password.
    doc->SetPassword(stored);
    desk.answer = IDNO;
    CMaquetteLock::OnUnprotectModel(*doc, nullptr);
    EXPECT_EQ(doc->GetPassword(), stored);
    desk.answer = IDYES;
    CMaquetteLock::OnUnprotectModel(*doc, nullptr);
    EXPECT_TRUE(doc->GetPassword().IsEmpty());
    desk.Close(doc);
}

TEST(MaquetteDoc, TheFirstActivationAsksAProtectedMockupsPassword)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_TRUE(doc->DoSave(CString(desk.dir.File("a.maq").c_str())));
    doc->SetPassword(protection::HashPassword("abc"));
    // A null text means that the prompt is cancelled: the mock-up stays protected. The right
    // password lifts the protection for this session.
    const struct {
        const char* typed;
        BOOL protectedAfter;
    } rows[] = {{nullptr, TRUE}, {"abc", FALSE}};
    for (const auto& row : rows) {
        doc->SetProtected(TRUE);
        // The answer is set again for each row, as the prompt is shown once in each.
        desk.driver.OnDialog(26053, [&](CDialog& dialog) {
            if (!row.typed) {
                CUiTestDriver::Click(dialog, IDCANCEL);
                return;
            }
            dialog.SetDlgItemText(26049, row.typed);
            CUiTestDriver::Click(dialog, IDOK);
        });
        CMaquetteLock::RunFirstActivationChecks(*doc, nullptr);
        EXPECT_EQ(doc->IsProtected(), row.protectedAfter);
    }
    desk.Close(doc);
}

TEST(MaquetteDoc, SaveIsEnabledOnlyForAModifiedUnprotectedDesign)
{
    // Stands in for a menu entry or a button: it keeps the state it is given, so the test needs no
    // window to read it from.
    struct StateUI : CCmdUI {
        void Enable(BOOL on) override { enabled = on; }
        BOOL enabled = -1;
    };
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    const auto saveEnabled = [&] {
        StateUI ui;
        doc->OnUpdateFileSave(&ui);
        return ui.enabled;
    };
    doc->SetModifiedFlag(FALSE);
    EXPECT_FALSE(saveEnabled());
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(saveEnabled());
    doc->SetPassword(protection::HashPassword("x"));
    // Still modified, but now protected: the protection wins, since a save would be refused.
    doc->SetProtected(TRUE);
    EXPECT_FALSE(saveEnabled());
    doc->SetProtected(FALSE);
    EXPECT_TRUE(saveEnabled());
    StateUI saveAs;
    doc->OnUpdateFileSaveAs(&saveAs);
    EXPECT_TRUE(saveAs.enabled);
    desk.Close(doc);
}

TEST(MaquetteDoc, TheLockButtonFollowsItsRows)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    // Never saved: disabled.
    CMaquetteLock::LockState state = CMaquetteLock::GetLockState(*doc);
    EXPECT_EQ(state.image, CMaquetteLock::kImageUnlocked);
    EXPECT_FALSE(state.enabled);
    const std::string path = desk.dir.File("lock.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    // The state is computed from the document and its file at each call, so it is asked for again
    // after every change.
    state = CMaquetteLock::GetLockState(*doc);
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
    // Protected: the held picture, disabled.
    doc->SetPassword(protection::HashPassword("x"));
    doc->SetProtected(TRUE);
    state = CMaquetteLock::GetLockState(*doc);
    EXPECT_EQ(state.image, CMaquetteLock::kImageHeld);
    EXPECT_FALSE(state.enabled);
    // Another program holds the file: the held picture, enabled and checked.
    doc->SetProtected(FALSE);
    CFile other;
    // A second reservation taken on the file in this same program stands for another user's. It is
    // released before the document closes.
    ASSERT_TRUE(other.OpenReservation(CString(path.c_str())));
    state = CMaquetteLock::GetLockState(*doc);
    EXPECT_EQ(state.image, CMaquetteLock::kImageHeld);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
    other.Close();
    desk.Close(doc);
}

TEST(MaquetteDoc, SavingUnderAnotherNameMakesACopy)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_TRUE(doc->SetSourceModel(desk.model.Path(), FALSE));
    const std::string first = desk.dir.File("first.maq");
    ASSERT_TRUE(doc->DoSave(CString(first.c_str())));
    EXPECT_EQ(doc->GetTitle(), "first") << "a first save is no copy";
    const DWORD stamp = doc->GetMockupStamp();
    const std::string second = desk.dir.File("second.maq");
    // A save under another path makes a second mock-up, which needs a stamp of its own: with the
    // same one, links could not tell the copy from the first.
    ASSERT_TRUE(doc->DoSave(CString(second.c_str())));
    EXPECT_NE(doc->GetMockupStamp(), stamp);
    EXPECT_NE(doc->GetMockupStamp(), 0u);
    EXPECT_EQ(doc->GetTitle(), "Copie de first");
    EXPECT_EQ(doc->GetPathName(), CString(second.c_str()));
    // The earlier file of the same name was kept as a backup only while it was being replaced.
    EXPECT_FALSE(std::filesystem::exists(second + ".bak"));
    desk.Close(doc);
}

TEST(MaquetteDoc, SavingAsTheOldestVersionLeavesTheGridsOutOfTheFileOnly)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    CMaquetteView* view = doc->GetMaquetteView();
    ASSERT_NE(view, nullptr);
    auto* grid = new CListCtrlMAQ;
    // A grid must be set up by OnInsertNew before it is attached. That is why the steps of Place
    // are repeated here and the helper is not used.
    ASSERT_TRUE(grid->OnInsertNew());
    const CRect place(10, 10, 300, 150);
    grid->AttachToView(view, &place, TRUE);
    grid->m_strObjectCode = "grd_CLIENT";
    view->GetObjects().InsertAt(view->GetInsertionIndex(grid), grid);
    grid->RecalcBounds();
    grid->OnUpdate(FALSE, 0);
    const std::string path = desk.dir.File("old.maq");
    // "Vandrel v4.00", the fourth file type of the Save As dialog.
    desk.driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        CommonDialogAnswer answer;
        EXPECT_EQ(request.filters.size(), 4u);
        answer.result = IDOK;
        answer.paths = {CString(path.c_str())};
        // The file types are counted from 1, as in the system's dialog, so 4 is the last of the
        // four.
        answer.filterIndex = 4;
        return answer;
    });
    // Without a path the document asks for one, so the file type chosen in the dialog decides the
    // version written.
    ASSERT_TRUE(doc->DoSave(nullptr));
    // The older version is used for the file alone: the open document is back at 142 when the save
    // returns.
    EXPECT_EQ(doc->GetFileVersion(), 142);
    const Bytes bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    // The low byte of the version, 128, well below the current one. Neither the grid's code nor
    // its class name may be in such a file.
    EXPECT_EQ(bytes[0], 128);
    EXPECT_FALSE(Contains(bytes, "grd_CLIENT"));
    EXPECT_FALSE(Contains(bytes, "CListCtrlMAQ"));
    // The open form keeps its grid.
    ASSERT_EQ(view->GetObjectCount(), 1);
    // The same object and not merely an equal one: leaving the grids out of the file must not
    // rebuild or empty the open form.
    EXPECT_EQ(view->GetObjectAt(0), grid);
    desk.Close(doc);

    CSourcedMaquette* read = desk.Open(path);
    ASSERT_NE(read, nullptr);
    const CMaquettePart& part = read->GetPart();
    EXPECT_TRUE(part.m_strText.IsEmpty());
    // The file holds no identifier: the form's name gives one, which is a change.
    EXPECT_EQ(part.m_strFormIdentifier, "old");
    EXPECT_TRUE(read->IsModified());
    // If the file names a source model, its relative path must be there as well; both may be empty
    // together, as no model was chosen here.
    EXPECT_FALSE(part.m_strRelativeSourceModelPath.IsEmpty() && !part.m_strSourceModelPath.IsEmpty());
    EXPECT_EQ(read->GetMaquetteView()->GetObjectCount(), 0);
    desk.Close(read);
}

TEST(MaquetteDoc, AGridReopenedWithoutItsModelKeepsItsColumnsAndExportsThem)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->SetSourceModel(desk.model.Path(), FALSE));
    // CLIENT dropped as a grid of NOM and ETAT.
    desk.driver.OnDialog(CDialogSelectionAttributs::IDD, [](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogSelectionAttributs::IDC_LIST));
        // NOM is the first attribute in the list and ETAT the third. The second stays unselected,
        // so the grid shows a real choice and not the whole table.
        list->SetSel(0, TRUE);
        list->SetSel(2, TRUE);
        d.CheckDlgButton(CDialogSelectionAttributs::IDC_GRID, BST_CHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    doc->GetMaquetteView()->DropTable(desk.model.client, 200, 100, nullptr, TRUE);
    // Checks that the drop did ask for the attributes; without the dialog the selection above
    // would have had no effect.
    EXPECT_EQ(desk.driver.DialogsShown().back(), static_cast<UINT>(CDialogSelectionAttributs::IDD));
    // Collects the column captions of the grids on the form, in their order. Other objects, and
    // grids with no data grid, are passed over; a document without a view gives an empty list.
    const auto captions = [](CMaquetteDoc* mockup) {
        std::vector<CString> out;
        CMaquetteView* view = mockup->GetMaquetteView();
        for (int i = 0; view && i < view->GetObjectCount(); ++i)
            if (auto* grid = dynamic_cast<CListCtrlMAQ*>(view->GetObjectAt(i)); grid && grid->GetDataGrid())
                for (int c = 0; c < grid->GetDataGrid()->GetColumnCount(); ++c)
                    out.push_back(grid->GetDataGrid()->GetColumn(c)->m_strCaption);
        return out;
    };
    ASSERT_EQ(captions(doc), (std::vector<CString>{"NOM", "ETAT"}));
    // Running, the grid shows the same columns.
    CHyperFrame* frame = doc->GetFormFrame();
    ASSERT_NE(frame, nullptr);
    // SwitchMode goes from one mode to the other, so the same call is made twice: design to run,
    // then back to design for the save.
    frame->SwitchMode(FALSE);
    ASSERT_FALSE(frame->IsDesignMode());
    EXPECT_EQ(captions(doc), (std::vector<CString>{"NOM", "ETAT"}));
    frame->SwitchMode(FALSE);
    ASSERT_TRUE(frame->IsDesignMode());
    const std::string path = desk.dir.File("commandes.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    desk.Close(doc);

    // The model the mock-up was drawn from is gone: another one has its path.
    desk.model.Doc().SetModelKey(0x1234);
    CSourcedMaquette* read = desk.Open(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FindSourceModel(FALSE), nullptr);
    // The captions can only come from the mock-up's own file now, as no source model was found.
    EXPECT_EQ(captions(read), (std::vector<CString>{"NOM", "ETAT"}));
    ASSERT_TRUE(read->ExportMaquette(2, CString(desk.dir.Path().c_str()), CString(desk.dir.File("c.htm").c_str()),
                                     "VENTES", TRUE, TRUE));
    std::vector<std::string> exported;
    for (const VRKXMaqObject& object : VRKXGetMaqObjects())
        for (const VRKXMaqColumn& column : object.columns)
            exported.push_back(column.caption + "=" + column.dataField);
    // Each entry is the caption, then the data field. The field names must survive without the
    // model too, or the exported grid would have headings but no data.
    EXPECT_EQ(exported, (std::vector<std::string>{"NOM=NOM", "ETAT=ETAT"}));
    VRKXStartExportProjet();
    desk.Close(read);
}

TEST(MaquetteDoc, OnlyAMockupHasAStateAndTheHostReadsAHeaderWithoutADocument)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    doc->SetSource("/modeles/clients.mlr", 0x51AB);
    const std::string path = desk.dir.File("hdr.maq");
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    ASSERT_TRUE(doc->DoSave(CString(path.c_str())));
    CWindowMockupHost host;
    const CMockupState* state = MockupStateOf(doc);
    ASSERT_NE(state, nullptr);
    // A model is a document as well, but has no mock-up state. Callers use the null to tell the
    // two apart.
    EXPECT_EQ(MockupStateOf(&desk.model.Doc()), nullptr);
    EXPECT_EQ(state->GetSourceModelPath(), "/modeles/clients.mlr");
    EXPECT_EQ(state->GetSourceTypeCode(), 3);
    EXPECT_EQ(state->GetMockupStamp(), doc->GetMockupStamp());
    CMaquetteHeader header;
    ASSERT_TRUE(host.ReadHeader(CString(path.c_str()), header));
    EXPECT_EQ(header.m_strIdentifier, "hdr");
    EXPECT_EQ(header.m_strSourceModelPath, "/modeles/clients.mlr");
    // The header was filled from the file alone: it is linked to no document, though the same
    // mock-up is open.
    EXPECT_EQ(header.m_pDocument, nullptr);
    EXPECT_FALSE(host.ReadHeader(desk.model.Path(), header)) << "a model file is no mock-up";
    // Linked both ways, each side forgets the other.
    MockupStateOf(doc)->SetHeader(&header);
    EXPECT_EQ(header.m_pDocument, doc);
    EXPECT_EQ(state->GetHeader(), &header);
    // Unlinked before the end, because the header is a local object and the document would
    // otherwise keep its address.
    MockupStateOf(doc)->SetHeader(nullptr);
    EXPECT_EQ(header.m_pDocument, nullptr);
    desk.Close(doc);
}

TEST(MaquetteFrame, ClosingWhileTheScriptIsShownBringsTheFormBack)
{
    MockupDesk desk;
    CSourcedMaquette* doc = desk.New();
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CMaquetteFrame*>(doc->GetFormFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(dynamic_cast<CMaquetteFrameOb*>(frame->GetFrameObject()), nullptr);
    frame->SendMessage(WM_COMMAND, kCmdEditScript);
    vtest::FormDesignApp::Pump();
    // Makes sure that the script has really replaced the form, so that finding the form again
    // below means something.
    ASSERT_NE(frame->GetCurrentView(), frame->GetFormView());
    frame->SendMessage(WM_CLOSE);
    vtest::FormDesignApp::Pump();
    // The close was used up by the return to the form: the mock-up is still open, and it would
    // take another close to end it.
    EXPECT_EQ(desk.OpenCount(), 1);
    EXPECT_EQ(frame->GetCurrentView(), frame->GetFormView());
    // A drawing tool becomes the frame's current tool.
    frame->SendMessage(WM_COMMAND, kCmdToolEllipse);
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), static_cast<UINT>(kCmdToolEllipse));
    desk.Close(doc);
}

TEST(MaquetteGroupInfo, KeepsItsTextAcrossArchiveCopyAndProperties)
{
    CMaquetteGroupInfo group;
    group.m_strCode = "G1";
    group.m_strText = "Adresse";
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        group.Serialize(ar);
        ar.Close();
    }
    // The bytes are moved out of the first file into a second one, so the reading starts at the
    // beginning.
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    CMaquetteGroupInfo read;
    read.Serialize(ar);
    EXPECT_EQ(read.m_strText, "Adresse");
    EXPECT_EQ(read.m_strCode, "G1");

    CMaquetteGroupInfo copy;
    copy.CopyFrom(&read);
    EXPECT_EQ(copy.m_strText, "Adresse");

    CObArray list;
    copy.GetProperties(list, TRUE);
    ASSERT_GE(list.GetSize(), 1);
    // The mock-up's own text comes after the properties of the kit's record, so it is looked for
    // at the end of the list.
    auto* last = static_cast<CPropOb*>(list.GetAt(list.GetSize() - 1));
    EXPECT_EQ(last->m_nPropId, kIdsGroupText);
    EXPECT_EQ(AfxLoadString(last->m_nPropId), "DummyString");
    // CObArray does not own its elements, unlike the CAutoObArray of other tests, so the
    // properties are deleted here.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);
}

TEST(MaquetteFrame, PaletteAndAutoUpdateSwitch)
{
    // The switch is kept in the profile. Isolated settings make it start without a value and keep
    // the change away from the user's own.
    vtest::IsolatedSettings settings;
    UINT bitmap = 0;
    const UINT* ids = nullptr;
    int count = 0;
    {
        // The first frame lives in its own block and is gone before the second is made, so the
        // value found later can only have come through the profile. `ids` is read after the block,
        // so the table it points to must outlive the frame.
        CMaquetteFrame frame;
        EXPECT_TRUE(frame.GetPaletteButtons(&bitmap, &ids, &count));
        EXPECT_FALSE(frame.IsAutoUpdate()) << "off with no profile value";
        frame.OnToggleAutoUpdate();
        EXPECT_TRUE(frame.IsAutoUpdate());
    }
    EXPECT_EQ(bitmap, 20330u);
    // Fourteen buttons, fewer than the commands the palette map registers: the line, rectangle,
    // circle, text and view container commands are not among them.
    ASSERT_EQ(count, 14);
    EXPECT_EQ(std::vector<UINT>(ids, ids + count),
              (std::vector<UINT>{60462, 60454, 60466, 60460, 60461, 60467, 60453, 60468, 60474, 60464, 60465, 60469,
                                 60463, 60475}));
    CMaquetteFrame later;
    EXPECT_TRUE(later.IsAutoUpdate());
}
