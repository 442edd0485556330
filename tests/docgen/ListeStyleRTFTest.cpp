// The documentation's RTF font and colour registries: how a template's
// numbers map onto them, the tables they write, and their files.

#include "docgen/ListeStyleRTF.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<CString> Entries(const CListeStyleRTF& list)
{
    std::vector<CString> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.push_back(list.GetAt(i));
    return entries;
}

std::string Written(const std::function<void(CFile&)>& write)
{
    CMemFile file;
    write(file);
    const std::vector<BYTE> bytes = file.Detach();
    return std::string(bytes.begin(), bytes.end());
}

TEST(ListeStyleRTF, FontNumbersMapOntoTheRegistry)
{
    CListeStyleRTF fonts;
    int oldNumber = 0, newNumber = 0;
    // A new description keeps the template's number, even past the end.
    EXPECT_FALSE(fonts.MapFont("\\f2\\fswiss Arial", oldNumber, newNumber));
    EXPECT_EQ(2, oldNumber);
    EXPECT_EQ(2, newNumber);
    EXPECT_EQ(3, fonts.GetSize());
    EXPECT_EQ(0, fonts.FirstFreeIndex());

    struct Case {
        const char* entry;
        int oldNumber, newNumber;
        BOOL changed;
    };
    const Case cases[] = {
        {"\\f0\\fswiss Arial", 0, 2, TRUE},          // known: its place wins
        {"\\f2\\froman Times", 2, 0, TRUE},          // its number is taken: first free place
        {"\\f\\fmodern Courier", 0, 1, TRUE},        // no digit counts as 0, taken: next free place
        {"\\f1\\fnil Symbol", 1, 3, TRUE},           // taken, no free place: the end
        {"\\f6\\fnil Wingdings", 6, 6, FALSE},       // past the end: its own number
        {"\\f1\\fmodern Courier", 1, 1, FALSE},      // known at its own number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.changed, fonts.MapFont(c.entry, oldNumber, newNumber)) << c.entry;
        EXPECT_EQ(c.oldNumber, oldNumber) << c.entry;
        EXPECT_EQ(c.newNumber, newNumber) << c.entry;
    }
    EXPECT_EQ((std::vector<CString>{"\\froman Times", "\\fmodern Courier", "\\fswiss Arial", "\\fnil Symbol", "", "",
                                    "\\fnil Wingdings"}),
              Entries(fonts));
    EXPECT_EQ(4, fonts.FirstFreeIndex());

    // An entry cut short by a nested group is left alone.
    EXPECT_FALSE(fonts.MapFont("Arial", oldNumber, newNumber));
    EXPECT_EQ(-1, newNumber);
    EXPECT_EQ(7, fonts.GetSize());
}

TEST(ListeStyleRTF, ColoursMapOntoTheRegistryAndTablesAreWritten)
{
    CListeStyleRTF colours;
    int newIndex = 0;
    EXPECT_FALSE(colours.MapColor("\\red255\\green0\\blue0", 0, newIndex));
    EXPECT_EQ(0, newIndex);
    EXPECT_TRUE(colours.MapColor("\\red0\\green0\\blue255", 0, newIndex));
    EXPECT_EQ(1, newIndex);
    EXPECT_TRUE(colours.MapColor("\\red255\\green0\\blue0", 1, newIndex));
    EXPECT_EQ(0, newIndex);
    EXPECT_EQ(1, colours.IndexOf("\\red0\\green0\\blue255"));
    EXPECT_EQ(-1, colours.IndexOf("\\red0\\green0\\blue25"));
    EXPECT_EQ("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}",
              Written([&](CFile& f) { colours.WriteColorTable(f); }));

    CListeStyleRTF fonts;
    int oldNumber = 0, newNumber = 0;
    fonts.MapFont("\\f1\\fswiss Arial", oldNumber, newNumber);
    fonts.MapFont("\\f3\\froman Times", oldNumber, newNumber);
    // Free places write nothing.
    EXPECT_EQ("{\\fonttbl{\\f1\\fswiss Arial;}{\\f3\\froman Times;}}",
              Written([&](CFile& f) { fonts.WriteFontTable(f); }));
}

class ListeStyleRTFFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        Configure(m_templates.Path());
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
            m_shown.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    static void Configure(const std::string& path)
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), CString(path.c_str()));
    }
    std::string Bytes(const char* name) const
    {
        std::ifstream in(m_templates.File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const char* name, const std::string& bytes) const
    {
        std::ofstream(m_templates.File(name), std::ios::binary) << bytes;
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_templates;
    std::vector<CString> m_shown;
    MessageBoxHandler m_previous;
};

TEST_F(ListeStyleRTFFiles, TheRegistryIsAStringArrayInItsFile)
{
    CListeStyleRTF fonts;
    int oldNumber = 0, newNumber = 0;
    fonts.MapFont("\\f1\\fswiss Arial", oldNumber, newNumber);
    ASSERT_TRUE(fonts.Save("FONTS.LST"));
    // Count, then each text with its length; the free place 0 is an empty text.
    EXPECT_EQ(std::string("\x02\x00\x00\x0d", 4) + "\\fswiss Arial", Bytes("FONTS.LST"));

    CListeStyleRTF read;
    EXPECT_TRUE(read.Load("FONTS.LST"));
    EXPECT_EQ(Entries(fonts), Entries(read));
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ListeStyleRTFFiles, EmptyMissingAndDamagedFiles)
{
    CListeStyleRTF colours;
    int index = 0;
    colours.MapColor("\\red1\\green2\\blue3", 0, index);
    const std::vector<CString> before = Entries(colours);

    Put("COLORS.LST", "");
    EXPECT_TRUE(colours.Load("COLORS.LST")) << "an empty file is an empty registry on disk";
    EXPECT_EQ(before, Entries(colours));

    EXPECT_FALSE(colours.Load("MISSING.LST"));
    EXPECT_TRUE(m_shown.empty()) << "a missing file is silent";

    // Announces five texts and holds one.
    Put("COLORS.LST", std::string("\x05\x00\x01x", 4));
    EXPECT_FALSE(colours.Load("COLORS.LST"));
    EXPECT_EQ(1u, m_shown.size());
    EXPECT_EQ(before, Entries(colours)) << "a damaged file changes nothing";
}

TEST_F(ListeStyleRTFFiles, AFailedSaveIsReportedAndKeepsTheFile)
{
    CListeStyleRTF fonts;
    int oldNumber = 0, newNumber = 0;
    fonts.MapFont("\\f0\\fswiss Arial", oldNumber, newNumber);
    ASSERT_TRUE(fonts.Save("FONTS.LST"));
    const std::string saved = Bytes("FONTS.LST");

    // The file's place is taken by a folder: nothing can replace it.
    std::filesystem::create_directory(m_templates.File("COLORS.LST"));
    EXPECT_FALSE(fonts.Save("COLORS.LST"));
    EXPECT_EQ(1u, m_shown.size());
    EXPECT_TRUE(std::filesystem::is_directory(m_templates.File("COLORS.LST")));

    // A templates directory that is gone.
    Configure(m_templates.File("gone"));
    fonts.MapFont("\\f1\\froman Times", oldNumber, newNumber);
    EXPECT_FALSE(fonts.Save("FONTS.LST"));
    EXPECT_EQ(2u, m_shown.size());
    Configure(m_templates.Path());
    EXPECT_EQ(saved, Bytes("FONTS.LST"));
    // No temporary file is left beside the registries.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_templates.Path()))
        ++files;
    EXPECT_EQ(2, files);
}

} // namespace
