// The font and file choosers of the properties box, answered through the
// common dialogs' hook: OK takes the choice, Default empties the property,
// Cancel leaves it as it was; files under the forms directory are stored
// relative to it, with their case.

#include "forms/dialogs/FontFileChoosers.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/HyperSettings.h"

#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A negative height asks for a character height rather than a cell height; fields not set here
// stay zero.
LOGFONT Arial(int height)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

// Answers the next common dialog with `result` (and the font or path).
CCommonDialogHook Answering(int result, const LOGFONT& font = LOGFONT{}, const CString& path = CString())
{
    // Everything is captured by copy, because the hook is called later, when the arguments given
    // to this function may be gone.
    return [=](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = result;
        answer.font = font;
        // Without a path the list stays empty, as for fonts, Default and Cancel.
        if (!path.IsEmpty())
            answer.paths.push_back(path);
        return answer;
    };
}

// Lays out a forms directory with files inside it, in a folder below it, in a sibling whose name
// merely starts the same, and elsewhere.
class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings object is reached through a global function and outlives the test, so
        // TearDown puts this value back.
        previous = HyperSettings()->m_strDocumentDirectory;
        formsDir = root.File("Forms");
        for (const std::string& folder : {formsDir, formsDir + "/Pictures", root.File("Forms2"), root.File("Other")})
            std::filesystem::create_directories(folder);
        for (const std::string& file : {formsDir + "/Logo.BMP", formsDir + "/Pictures/Back.bmp",
                                        root.File("Forms2/x.bmp"), root.File("Other/y.Bmp")})
            vtest::WriteAll(file, "BM");
        // Stored with a closing slash on purpose: the relative paths and the start folder of the
        // dialog must come out right all the same.
        HyperSettings()->m_strDocumentDirectory = CString((formsDir + "/").c_str());
    }
    void TearDown() override { HyperSettings()->m_strDocumentDirectory = previous; }

    vtest::TempDir root;
    std::string formsDir;
    CUiTestDriver driver;
    CString previous;
};

} // namespace

TEST(FontChooser, DefaultGivesNoFontCancelKeepsTheFont)
{
    CUiTestDriver driver;
    const LOGFONT start = Arial(-13);

    LOGFONT lf = start;
    driver.AnswerCommonDialogs(Answering(static_cast<int>(kIdDefaultButton)));
    // Default counts as an answer and returns TRUE like OK; the empty font is what tells them
    // apart.
    EXPECT_TRUE(CHyperFontDlg::Run(lf, nullptr));
    EXPECT_EQ(lf.lfHeight, 0);
    EXPECT_STREQ(lf.lfFaceName, "");
    // The property shows such a font as "(None)".
    CHyperLogFont member;
    member = lf;
    CPropFont property(member, 0);
    CString shown;
    property.GetValueText(shown);
    EXPECT_EQ(shown, AfxLoadString(26625));

    // The run above emptied the font, so it is filled again to show that Cancel leaves every field
    // alone.
    lf = start;
    driver.AnswerCommonDialogs(Answering(IDCANCEL));
    EXPECT_FALSE(CHyperFontDlg::Run(lf, nullptr));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_STREQ(lf.lfFaceName, "Arial");

    driver.AnswerCommonDialogs(Answering(IDOK, Arial(-20)));
    EXPECT_TRUE(CHyperFontDlg::Run(lf, nullptr));
    EXPECT_EQ(lf.lfHeight, -20);

    // The dialog starts from the font, with the Default button.
    ASSERT_EQ(driver.CommonDialogs().size(), 3u);
    // The first of the three recorded requests is the one opened on the font of height -13.
    const CommonDialogRequest& request = driver.CommonDialogs().front();
    EXPECT_EQ(request.kind, CommonDialogKind::Font);
    EXPECT_EQ(request.font.lfHeight, -13);
    // Each flag is tested by itself, so further flags in the request do no harm.
    for (DWORD flag : {CF_SCREENFONTS, CF_INITTOLOGFONTSTRUCT, CF_APPLY, CF_FORCEFONTEXIST})
        EXPECT_TRUE(request.flags & flag) << flag;
    ASSERT_EQ(request.extraButtons.size(), 1u);
    EXPECT_EQ(request.extraButtons.front().first, kIdDefaultButton);
    EXPECT_EQ(request.extraButtons.front().second, AfxLoadString(kIdsDefaultButton));
}

TEST(FileChooserPath, RelativeOnlyInsideTheDirectory)
{
    // The directory may end in a slash or not. What follows it is copied from the path as written:
    // "/data/forms/PICTURES/Back.bmp" in "/data/Forms" loses its first 12 characters and keeps
    // "PICTURES/Back.bmp". An empty directory, or a path that is already relative, leaves the path
    // unchanged.
    const struct {
        const char* path;
        const char* directory;
        const char* stored;
    } cases[] = {
        {"/data/Forms/Logo.BMP", "/data/Forms", "Logo.BMP"},
        {"/data/Forms/Pictures/Back.bmp", "/data/Forms/", "Pictures/Back.bmp"},
        {"/data/forms/PICTURES/Back.bmp", "/data/Forms", "PICTURES/Back.bmp"}, // the directory compared without case
        {"/data/Forms2/x.bmp", "/data/Forms", "/data/Forms2/x.bmp"},           // a sibling with the same start
        {"/data/Other/y.Bmp", "/data/Forms", "/data/Other/y.Bmp"},
        {"C:\\Data\\Forms\\Sub\\A.frm", "c:\\data\\forms", "Sub\\A.frm"},    // stored separators kept
        {"/data/Forms/Logo.BMP", "", "/data/Forms/Logo.BMP"},
        {"Logo.bmp", "/data/Forms", "Logo.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakePathRelativeTo(c.path, c.directory), CString(c.stored)) << c.path << " in " << c.directory;
}

TEST_F(FileChooserTest, OkStoresDefaultEmptiesCancelKeeps)
{
    // A null stored text means that the chosen path is expected back whole.
    const struct {
        std::string chosen;
        const char* stored;
    } chosen[] = {
        {formsDir + "/Logo.BMP", "Logo.BMP"},
        {formsDir + "/Pictures/Back.bmp", "Pictures/Back.bmp"},
        {root.File("Other/y.Bmp"), nullptr}, // elsewhere: the whole path, as chosen
    };
    for (const auto& c : chosen) {
        // A value unlike any of the choices, so that an untouched property would show.
        CString text = "old.bmp";
        driver.AnswerCommonDialogs(Answering(IDOK, LOGFONT{}, CString(c.chosen.c_str())));
        CHyperFileDlg dialog(text, "Images (*.bmp)|*.bmp||");
        EXPECT_TRUE(dialog.Run(text));
        EXPECT_EQ(text, CString(c.stored ? c.stored : c.chosen.c_str()));
    }

    CString text = "Pictures/Back.bmp";
    // The empty answer carries no path, and Run returns FALSE to tell the caller that nothing
    // changed.
    driver.AnswerCommonDialogs(Answering(IDCANCEL));
    CHyperFileDlg cancelled(text, "");
    EXPECT_FALSE(cancelled.Run(text));
    EXPECT_EQ(text, CString("Pictures/Back.bmp"));

    // The text still holds "Pictures/Back.bmp" because Cancel kept it, which is why the request
    // checked below starts on that file.
    driver.AnswerCommonDialogs(Answering(static_cast<int>(kIdDefaultButton)));
    CHyperFileDlg reset(text, "");
    EXPECT_TRUE(reset.Run(text));
    // TRUE together with an empty text is how the caller learns that the property was emptied.
    EXPECT_TRUE(text.IsEmpty());

    // An open dialog in the forms directory, titled, for files that exist.
    const CommonDialogRequest& request = driver.CommonDialogs().back();
    EXPECT_EQ(request.kind, CommonDialogKind::FileOpen);
    EXPECT_EQ(request.title, AfxLoadString(kIdsFindFileTitle));
    // The closing slash of the setting does not appear in the start folder.
    EXPECT_EQ(std::string(request.initialDir), formsDir);
    EXPECT_EQ(request.initialFile, CString("Pictures/Back.bmp"));
    EXPECT_TRUE(request.flags & OFN_FILEMUSTEXIST);
    EXPECT_FALSE(request.flags & OFN_SHOWHELP);
    ASSERT_EQ(request.extraButtons.size(), 1u);
    EXPECT_EQ(request.extraButtons.front().first, kIdDefaultButton);
}
