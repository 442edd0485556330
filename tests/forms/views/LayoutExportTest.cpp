// The export of a form layout as a resource script: the block's text, the
// resource name, and the whole command through its file dialog and
// messages. The script is written whole or not at all, and no temporary
// form file stays behind.

#include "forms/kit/DesignerRoutines.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "forms/views/LayoutExport.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Document.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Module.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/TestSupport.h"
#include "tests/support/forms/FormDesignApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kGolden = std::string(VANDREL_TEST_DATA_DIR) + "/forms/layout.rc2";
// 29 bytes: an odd count, line feeds and bytes above 0x7F among them.
const std::string kArchive = std::string("VANDREL\n") + std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8) +
                             "\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f" + "\xff\x80\r\n\x7f";

// A document whose archive is fixed bytes; `fail` makes it throw halfway.
class CBytesDocument : public CDocument {
public:
    std::string bytes = kArchive;
    BOOL fail = FALSE;
    void Serialize(CArchive& ar) override
    {
        if (!ar.IsStoring())
            return;
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size() / 2));
        if (fail)
            AfxThrowFileException(CFileException::diskFull);
        ar.Write(bytes.data() + bytes.size() / 2, static_cast<UINT>(bytes.size() - bytes.size() / 2));
    }
};

std::string Read(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// The "~VOV" files of the private temporary directory.
std::vector<std::string> TemporaryForms()
{
    std::vector<std::string> found;
    const CString directory = GetTempFormDirectory();
    if (directory.IsEmpty())
        return found;
    for (const std::string& name : vtest::Listing(static_cast<const char*>(directory)))
        if (name.rfind("~VOV", 0) == 0)
            found.push_back(name);
    return found;
}

// The bytes a resource compiler makes of the script's one block, checking
// its shape on the way: name line, BEGIN, lines of a tab and at most five
// "0x%04x, " words, END, every line ending in CR LF.
std::vector<unsigned char> DecodeBlock(const std::string& script, const std::string& name)
{
    std::vector<unsigned char> bytes;
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = script.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(script.substr(at, end - at));
    EXPECT_EQ(at, script.size()) << "a line without CR LF";
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), static_cast<std::ptrdiff_t>(lines.size()))
        << "a line feed without CR";
    if (lines.size() < 3) {
        ADD_FAILURE() << "no block";
        return bytes;
    }
    EXPECT_EQ(lines.front(), name + " RCDATA");
    EXPECT_EQ(lines[1], "BEGIN");
    EXPECT_EQ(lines.back(), "END");
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.substr(0, 1), "\t") << i;
        const size_t words = (line.size() - 1) / 8;
        EXPECT_EQ(line.size(), 1 + words * 8) << i;
        EXPECT_TRUE(words == 5 || (words >= 1 && i + 2 == lines.size())) << "only the last line is short: " << i;
        for (size_t w = 0; w < words; ++w) {
            const std::string word = line.substr(1 + w * 8, 8);
            EXPECT_EQ(word.substr(0, 2) + word.substr(6), "0x, ") << word;
            const unsigned long value = std::strtoul(word.substr(2, 4).c_str(), nullptr, 16);
            bytes.push_back(static_cast<unsigned char>(value & 0xFF));
            bytes.push_back(static_cast<unsigned char>(value >> 8));
        }
    }
    return bytes;
}

class LayoutExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousForms = HyperSettings()->m_strDocumentDirectory;
        HyperSettings()->m_strDocumentDirectory = CString(forms.Path().c_str());
        tempsBefore = TemporaryForms();
    }
    void TearDown() override
    {
        HyperSettings()->m_strDocumentDirectory = m_previousForms;
        EXPECT_EQ(TemporaryForms(), tempsBefore) << "a temporary form file stayed behind";
    }
    // The save dialog answers `path` (IDOK), or cancels when empty.
    void Answer(const std::string& path)
    {
        driver.AnswerCommonDialogs([path](const CommonDialogRequest& request) {
            CommonDialogAnswer answer;
            if (request.kind != CommonDialogKind::FileSave || path.empty())
                return answer;
            answer.result = IDOK;
            answer.paths.push_back(CString(path.c_str()));
            return answer;
        });
    }

    vtest::TempDir forms;
    CUiTestDriver driver;
    std::vector<std::string> tempsBefore;

private:
    CString m_previousForms;
};

} // namespace

TEST(LayoutExportText, BlockOfWordsFiveToALine)
{
    struct Case {
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        // The example of seven bytes: the odd byte gets a zero high byte.
        {"\x01\x02\x03\x04\x05\x06\x07", "IDU_FORM1 RCDATA\r\nBEGIN\r\n\t0x0201, 0x0403, 0x0605, 0x0007, \r\nEND\r\n"},
        // Exactly five words: one line, then END.
        {"abcdefghij", "IDU_FORM1 RCDATA\r\nBEGIN\r\n\t0x6261, 0x6463, 0x6665, 0x6867, 0x6a69, \r\nEND\r\n"},
        // Six words: the sixth starts a line of its own.
        {"abcdefghijk", "IDU_FORM1 RCDATA\r\nBEGIN\r\n\t0x6261, 0x6463, 0x6665, 0x6867, 0x6a69, \r\n\t0x006b, \r\nEND\r\n"},
        {std::string("\xff\x00", 2), "IDU_FORM1 RCDATA\r\nBEGIN\r\n\t0x00ff, \r\nEND\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FormatRcData(c.bytes.data(), c.bytes.size(), "IDU_FORM1")), c.expected) << c.bytes;
    EXPECT_TRUE(FormatRcData("", 0, "IDU_X").IsEmpty());
}

TEST(LayoutExportText, ResourceNameFromTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Layout.rc2", "IDU_LAYOUT"},
        {"form1.rc2", "IDU_FORM1"},
        {"noext", "IDU_NOEXT"},
        {".rc2", "IDU_.RC2"},            // a name that begins with its only point keeps it
        {"my.form.rc2", "IDU_MY.FORM"},  // only the last extension goes
        {"/home/u/forms/Main.RC2", "IDU_MAIN"},
        {"C:\\Forms\\Entry.rc2", "IDU_ENTRY"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(MakeResourceName(file), CString(name)) << file;
}

TEST(LayoutExportText, WriteRcDataRefusesAnEmptySource)
{
    CMemFile empty, target;
    EXPECT_FALSE(WriteRcData(&empty, "IDU_X", &target));
    EXPECT_EQ(target.GetLength(), 0u);
    CMemFile source;
    source.Write("\x01\x02\x03", 3);
    // Read from its start whatever the position.
    EXPECT_TRUE(WriteRcData(&source, "IDU_X", &target));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.Data().data()), target.Data().size()),
              "IDU_X RCDATA\r\nBEGIN\r\n\t0x0201, 0x0003, \r\nEND\r\n");
}

TEST(LayoutExportText, CopyResourceToFileWritesTheBlockAndCountsItsLines)
{
    // A module of its own holds the block, as a library holds its resources.
    static const unsigned char bytes[] = {'a', '\n', 'b', '\n', 'c'};
    static const VandrelEmbeddedFile set[] = {{"rcdata", "DECLS", bytes, sizeof bytes},
                                              {"bitmap", "PICTURE", bytes, sizeof bytes}};
    const ModuleId module = AfxNewModule();
    AfxRegisterModulePictures(module, set, 2);
    const CModuleScope scope(module);

    CMemFile file;
    int lines = 1;
    EXPECT_TRUE(CopyResourceToFile("decls", &file, &lines)); // names without case
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data().data()), file.Data().size()), "a\nb\nc");
    EXPECT_TRUE(CopyResourceToFile("DECLS", nullptr, &lines)); // only counted
    EXPECT_EQ(lines, 5);
    EXPECT_TRUE(CopyResourceToFile("DECLS", &file, nullptr)); // only written
    EXPECT_EQ(file.GetLength(), 10u);
    // Another kind, or no such name: nothing written or counted.
    for (const char* name : {"PICTURE", "MISSING", ""}) {
        EXPECT_FALSE(CopyResourceToFile(name, &file, &lines)) << name;
        EXPECT_EQ(lines, 5) << name;
        EXPECT_EQ(file.GetLength(), 10u) << name;
    }
}

TEST_F(LayoutExportTest, SaveAsResourceWritesTheGoldenScript)
{
    CBytesDocument document;
    const std::string path = forms.File("Layout.rc2");
    Answer(path);
    EXPECT_TRUE(SaveFormAsResource(&document));
    EXPECT_EQ(Read(path), Read(kGolden));

    ASSERT_EQ(driver.CommonDialogs().size(), 1u);
    const CommonDialogRequest& request = driver.CommonDialogs().front();
    EXPECT_EQ(request.kind, CommonDialogKind::FileSave);
    EXPECT_EQ(request.defaultExt, AfxLoadString(kIdsResourceExportFirst));
    EXPECT_EQ(request.initialFile, AfxLoadString(kIdsResourceExportFileName));
    // The forms directory stands for the current directory.
    EXPECT_EQ(std::string(request.initialDir), forms.Path());
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);

    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    CString expected;
    expected.Format(AfxLoadString(kIdsResourceExportDone), "IDU_LAYOUT", path.c_str(), path.c_str());
    EXPECT_EQ(driver.MessageBoxes().front().text, expected);
    EXPECT_EQ(driver.MessageBoxes().front().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(LayoutExportTest, AnExistingLinkAndModeAreKept)
{
    // The script replaces the file a link names; the link and the mode stay.
    const std::string real = forms.File("real.rc2");
    const std::string link = forms.File("Layout.rc2");
    vtest::WriteAll(real, "old\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    std::filesystem::create_symlink(real, link);
    CBytesDocument document;
    Answer(link);
    EXPECT_TRUE(SaveFormAsResource(&document));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(real), Read(kGolden));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(LayoutExportCommand, SaveAsResOfAFormHoldsTheFormWhole)
{
    vtest::FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperOleView* view = doc->GetFormView();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 3; ++i) {
        auto* rect = new CRectOb;
        const CRect r(10 + 40 * i, 10, 40 + 40 * i, 50);
        rect->AttachToView(view, &r, TRUE);
        view->MakeCodeFor(rect);
        view->GetObjects().InsertAt(0, rect);
    }
    const std::string saved = app.FormFile("saved.frm");
    // Saved twice: the archive holds the document's title, which the first
    // save gives it.
    ASSERT_TRUE(doc->DoSave(saved.c_str()));
    ASSERT_TRUE(doc->DoSave(saved.c_str()));
    const std::vector<unsigned char> archive = vtest::ReadAll(saved);
    ASSERT_FALSE(archive.empty());

    const std::string script = app.FormFile("Entry.rc2");
    CUiTestDriver driver;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        CommonDialogAnswer answer;
        if (request.kind == CommonDialogKind::FileSave) {
            answer.result = IDOK;
            answer.paths.push_back(CString(script.c_str()));
        }
        return answer;
    });
    view->SendMessage(WM_COMMAND, kCmdSaveAsResource, 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

    // The block holds the form file's bytes, an odd count padded with 0.
    std::vector<unsigned char> block = DecodeBlock(Read(script), "IDU_ENTRY");
    ASSERT_EQ(block.size(), (archive.size() + 1) / 2 * 2);
    EXPECT_TRUE(std::equal(archive.begin(), archive.end(), block.begin()));
    if (block.size() > archive.size())
        EXPECT_EQ(block.back(), 0);
    // The form read from those bytes is the form exported.
    block.resize(archive.size());
    const std::string copy = app.FormFile("copy.frm");
    vtest::WriteAll(copy, std::string(block.begin(), block.end()));
    CHyperOleDoc* reopened = app.OpenForm(copy);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetFormView()->GetObjectCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reopened->GetFormView()->GetObjectAt(i)->GetObjectCode(), view->GetObjectAt(i)->GetObjectCode());
}

TEST_F(LayoutExportTest, CancelWritesNothing)
{
    CBytesDocument document;
    Answer("");
    EXPECT_TRUE(SaveFormAsResource(&document));
    EXPECT_TRUE(vtest::Listing(forms.Path()).empty());
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(LayoutExportTest, FailuresLeaveTheTargetAsItWas)
{
    const std::string path = forms.File("kept.rc2");
    vtest::WriteAll(path, "old script\r\n");
    const CString failure = AfxLoadString(kIdsResourceExportFailed);
    struct Case {
        const char* what;
        BOOL fail;
        std::string bytes;
    };
    const Case cases[] = {
        {"the document throws while writing", TRUE, kArchive},
        {"an empty archive", FALSE, std::string()},
    };
    for (const Case& c : cases) {
        CBytesDocument document;
        document.fail = c.fail;
        document.bytes = c.bytes;
        Answer(path);
        const size_t boxes = driver.MessageBoxes().size();
        EXPECT_FALSE(SaveFormAsResource(&document)) << c.what;
        EXPECT_EQ(Read(path), "old script\r\n") << c.what;
        // The replacement is asked first (and answered Yes), then the failure told.
        ASSERT_EQ(driver.MessageBoxes().size(), boxes + 2) << c.what;
        EXPECT_EQ(driver.MessageBoxes().back().text, failure) << c.what;
        EXPECT_EQ(driver.MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(TemporaryForms(), tempsBefore) << c.what;
    }
    // A file that cannot be created (no such folder) fails the same way.
    CBytesDocument document;
    Answer(forms.File("missing/sub.rc2"));
    EXPECT_FALSE(SaveFormAsResource(&document));
    EXPECT_EQ(driver.MessageBoxes().back().text, failure);
    EXPECT_EQ(vtest::Listing(forms.Path()), std::vector<std::string>{"kept.rc2"});
}
