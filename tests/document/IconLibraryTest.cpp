// The icon library: its file's bytes, loading (names kept inside the icon
// directory, a damaged file changing nothing), naming new icons, finding
// icons; and the reader of icon files and executables with the icon file
// writer.

#include "LibraryFixture.h"

#include "document/IconExtraction.h"
#include "document/IconLibrary.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/StringTable.h"
#include "support/model/IconFixtures.h"

#include <ctime>
#include <filesystem>

namespace {

using icontest::Bytes;

// Both library directories point at the one temporary folder, so File(name) reaches the library
// file as well as the icon files, whichever setting the code under test reads. The helpers turn
// lists, files and pictures into plain values that the tests can compare.
class IconLibraryTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        // The base SetUp installs the message recorder, which the tests below read through
        // m_shown.
        LibraryFixture::SetUp();
        WriteRegString(DllText(30), DllText(31 + kDirIcons), CString(m_dir.Path().c_str()));
    }
    // A library icon file (a 32 × 32 16-colour image at 22).
    void PutIcon(const char* name, int colour = 1)
    {
        // The image is 744 bytes long, so the file has 766: a header of 6, one entry of 16, then
        // the image. A name with a folder in it needs that folder to exist already.
        vtest::WriteAll(File(name), icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 4, colour)})));
    }
    static std::vector<std::string> Icons(const CCategorieIcones& category)
    {
        // GetNext returns the entry at pos and moves pos on, to null after the last one, so names
        // come in list order and an empty list gives an empty vector.
        std::vector<std::string> names;
        for (POSITION pos = category.GetIcons().GetHeadPosition(); pos;)
            names.push_back(static_cast<CIconeBibliotheque*>(category.GetIcons().GetNext(pos))->GetName().ToUtf8());
        return names;
    }
    static std::vector<std::string> Categories(const CBibliothequeIcones& library)
    {
        std::vector<std::string> names;
        for (POSITION pos = library.GetList().GetHeadPosition(); pos;)
            names.push_back(static_cast<CCategorieIcones*>(library.GetList().GetNext(pos))->GetName().ToUtf8());
        return names;
    }
    Bytes LibraryBytes() const { return vtest::ReadAll(File(CBibliothequeIcones::kFileName)); }
    static CString Text(UINT id) { return AfxLoadString(id); }
    // The pixels of the icon drawn on white.
    static std::vector<COLORREF> Drawn(HICON icon)
    {
        CBitmap target;
        target.CreateBitmap(32, 32, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&target);
        const CRect whole(0, 0, 32, 32);
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(&whole, &white);
        // A null handle leaves the canvas white, which gives a blank picture to compare a real
        // icon with.
        if (icon)
            dc.DrawIcon(0, 0, icon);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        // The bitmap leaves the device context before either is destroyed, because GDI does not
        // delete a bitmap that is still selected.
        dc.SelectObject(old);
        return pixels;
    }

    // Everything the reader takes from the file `name` holding `bytes`.
    struct Extracted {
        std::vector<std::pair<DWORD, WORD>> places; // location, shift
        int withIcon = 0;
    };
    // Runs the reader on a real file and reduces the result to values. The array holds bare
    // pointers and does not free them, so each icon is deleted once its place and handle have been
    // noted.
    Extracted Extract(const char* name, const Bytes& bytes)
    {
        vtest::WriteAll(File(name), icontest::Text(bytes));
        CObArray result;
        CLecteurIcones reader(result, TRUE);
        reader.ExtractFromFile(File(name).c_str());
        Extracted out;
        for (INT_PTR i = 0; i < result.GetSize(); ++i) {
            auto* icon = static_cast<CIconeBibliotheque*>(result[i]);
            out.places.emplace_back(icon->GetLocation(), icon->GetShift());
            out.withIcon += icon->GetIcon() != nullptr;
            delete icon;
        }
        return out;
    }
};

TEST_F(IconLibraryTest, LibraryFileBytes)
{
    CBibliothequeIcones library;
    ASSERT_TRUE(library.Save());
    // An empty library is just its category count, a word of 0.
    EXPECT_EQ(vtest::Hex(LibraryBytes()), "00 00");

    // AddIcon refuses a name that has no file, so the file must be there first.
    PutIcon("ICO00000.ICO");
    library.AddCategory("A")->AddIcon("ICO00000.ICO");
    ASSERT_TRUE(library.Save());
    // In order: category count 1 as a word; new-class tag FF FF, schema 0 and name length 0x10 =
    // 16, then the class name; the category name A after its length byte; icon count 1 in four
    // bytes; length 0x0C = 12 and the icon's file name. The icon's location, shift and picture are
    // not stored.
    EXPECT_EQ(vtest::Hex(LibraryBytes()),
              "01 00 FF FF 00 00 10 00 " + vtest::Hex(Bytes{'C', 'C', 'a', 't', 'e', 'g', 'o', 'r', 'i', 'e', 'I', 'c',
                                                           'o', 'n', 'e', 's'}) +
                  " 01 41 01 00 00 00 0C " +
                  vtest::Hex(Bytes{'I', 'C', 'O', '0', '0', '0', '0', '0', '.', 'I', 'C', 'O'}));

    // Later categories name the class by its index.
    library.AddCategory("B");
    library.AddCategory("C");
    ASSERT_TRUE(library.Save());
    const Bytes bytes = LibraryBytes();
    // Where category B starts: count 2, class tag with schema and length 6, class name 16,
    // category name 2, icon count 4, icon name 13, which makes 43. B and C add 8 bytes each, so
    // the file has 59.
    const size_t second = 2 + 6 + 16 + 2 + 4 + 13;
    ASSERT_EQ(bytes.size(), second + 16);
    // 01 80 is the word 0x8001: the class-tag bit with index 1, the first class stored. The two
    // bytes of the name and a four-byte icon count of 0 follow.
    EXPECT_EQ(vtest::Hex(Bytes(bytes.begin() + second, bytes.end())), "01 80 01 42 00 00 00 00 01 80 01 43 00 00 00 00");

    CBibliothequeIcones read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(Categories(read), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Icons(*read.GetCategory(read.FindCategory("A"))), std::vector<std::string>{"ICO00000.ICO"});
    // The library file gives the name alone, so a handle here means that loading also read the
    // picture from the icon's own file.
    EXPECT_NE(read.FindIcon("ICO00000.ICO"), nullptr);
}

// The names that stay are ICO, five to ten digits and .ICO, in either case. The samples sit on
// both edges: ICO00000.ICO and ICO1234567890.ICO pass, ICO0001.ICO with four digits and
// ICO12345678901.ICO with eleven do not.
TEST_F(IconLibraryTest, LoadingKeepsOnlyTheLibrarysIconFileNamesAndReportsTheOthers)
{
    // Files of the icon directory that are not the library's icon files,
    // one in a folder of it, and one beside it: the library file may not
    // reach any of them, nor delete them.
    std::filesystem::create_directory(File("sub"));
    PutIcon("sub/ICO00009.ICO");
    // This file lies beside the temporary folder, not in it, so the test removes it by hand at the
    // end. It has to exist: otherwise its entry would drop out as a missing file and the name rule
    // would go untested.
    const std::string outside = m_dir.Path() + "/../vandrel-icon-outside.ICO";
    vtest::WriteAll(outside, icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 4)})));
    for (const char* name : {"ICO00000.ICO", "ico00003.ico", "ICO1234567890.ICO", "AUTRE.ICO", "ICO0001.ICO",
                             "ICO00001.ICO.ICO", "ICO0000A.ICO", "ICO12345678901.ICO"})
        PutIcon(name);
    {
        // AppendIcon takes an entry without the checks AddIcon makes, which lets the test save
        // names that AddIcon would refuse.
        CBibliothequeIcones written;
        CCategorieIcones* category = written.AddCategory("A");
        category->AddIcon("ICO00000.ICO");
        // Names as another program could have written them.
        for (const char* name : {"ICO00000.ICO", "ICO00001.ICO", "ico00003.ico", "ICO1234567890.ICO",
                                 CBibliothequeIcones::kFileName, "AUTRE.ICO", "ICO0001.ICO", "ICO00001.ICO.ICO",
                                 "ICO0000A.ICO", "ICO12345678901.ICO", "sub/ICO00009.ICO", "sub\\ICO00009.ICO",
                                 "../vandrel-icon-outside.ICO", "..", ".", "", "/etc/passwd", "C:ICO00000.ICO"})
            category->AppendIcon(new CIconeBibliotheque(nullptr, name, 22, 0));
        ASSERT_TRUE(written.Save());
    }
    CBibliothequeIcones library;
    ASSERT_TRUE(library.Load());
    CCategorieIcones* category = library.GetCategory(library.FindCategory("A"));
    // A duplicate and a missing file drop out silently.
    EXPECT_EQ(Icons(*category), (std::vector<std::string>{"ICO00000.ICO", "ico00003.ico", "ICO1234567890.ICO"}));
    // The others are reported once, naming the first.
    ASSERT_EQ(m_shown.size(), 1u);
    // In the written order the first refused name is the library file's own: before it come a
    // duplicate, a missing file and two good names. The message holds its path in the test folder.
    EXPECT_NE(m_shown[0].Find(CString(File(CBibliothequeIcones::kFileName).c_str())), -1) << m_shown[0].ToUtf8();
    // Both files exist at this point, so it is the name that makes AddIcon refuse them.
    EXPECT_EQ(category->AddIcon("../vandrel-icon-outside.ICO"), FALSE);
    EXPECT_EQ(category->AddIcon(CBibliothequeIcones::kFileName), FALSE);
    // What is saved again leaves them out: the next load says nothing.
    ASSERT_TRUE(library.Save());
    m_shown.clear();
    CBibliothequeIcones again;
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(m_shown.empty());

    // Deleting the category deletes the files of its own icons only, even
    // those of entries put in by hand.
    category->AppendIcon(new CIconeBibliotheque(nullptr, CBibliothequeIcones::kFileName, 22, 0));
    category->AppendIcon(new CIconeBibliotheque(nullptr, "AUTRE.ICO", 22, 0));
    // Removal has to check the names again, because the two entries just appended never went
    // through loading or AddIcon. Deleting by entry name alone would take the library file and
    // AUTRE.ICO with it.
    ASSERT_TRUE(library.RemoveCategory(category, TRUE));
    EXPECT_FALSE(std::filesystem::exists(File("ICO00000.ICO")));
    EXPECT_FALSE(std::filesystem::exists(File("ico00003.ico")));
    for (const char* kept : {CBibliothequeIcones::kFileName, "AUTRE.ICO", "ICO0001.ICO", "sub/ICO00009.ICO"})
        EXPECT_TRUE(std::filesystem::exists(File(kept))) << kept;
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
}

// The category added after the save exists in memory but not in the file. Finding it after each
// load shows that the list was left alone, not read back with the same content.
TEST_F(IconLibraryTest, DamagedOrEmptyFileLeavesTheLibraryAsItWas)
{
    PutIcon("ICO00000.ICO");
    CBibliothequeIcones library;
    library.AddCategory("Gardée")->AddIcon("ICO00000.ICO");
    ASSERT_TRUE(library.Save());
    const Bytes good = LibraryBytes();
    library.AddCategory("En mémoire");

    // A length of 0: read, nothing changes.
    vtest::WriteAll(File(CBibliothequeIcones::kFileName), "");
    EXPECT_TRUE(library.Load());
    EXPECT_EQ(Categories(library), (std::vector<std::string>{"Gardée", "En mémoire"}));

    // Cut short, or naming another class: the archive's error passes on.
    for (const Bytes& damaged : {Bytes(good.begin(), good.end() - 3), Bytes{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x03,
                                                                        0x00, 'C', 'X', 'Y'}}) {
        // The first sample loses 3 of the 12 characters that the icon name's length byte
        // announces, so the archive runs out while reading it. The second counts one category and
        // then names a class CXY, with a length of 3, where a category is expected.
        vtest::WriteAll(File(CBibliothequeIcones::kFileName), icontest::Text(damaged));
        EXPECT_THROW(library.Load(), CArchiveException);
        EXPECT_EQ(Categories(library), (std::vector<std::string>{"Gardée", "En mémoire"}));
        // The reporting variant turns the same exception into FALSE and a message naming the
        // library file. The last message is the one to check, since those of the previous sample
        // are still in m_shown.
        EXPECT_FALSE(library.LoadReportingErrors());
        ASSERT_FALSE(m_shown.empty());
        EXPECT_NE(m_shown.back().Find(CBibliothequeIcones::kFileName), -1);
        EXPECT_EQ(Categories(library), (std::vector<std::string>{"Gardée", "En mémoire"}));
    }
    EXPECT_TRUE(std::filesystem::exists(File("ICO00000.ICO")));

    // Missing: 0, silently.
    m_shown.clear();
    std::filesystem::remove(File(CBibliothequeIcones::kFileName));
    // A missing file returns FALSE, unlike the empty one above, which counts as read.
    EXPECT_FALSE(library.Load());
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(IconLibraryTest, NamesFindsAndCategories)
{
    PutIcon("ICO00000.ICO");
    PutIcon("ico00001.ico");
    // An 8-bit image is not among the formats the library draws. It stands for an icon whose file
    // exists but yields no handle.
    vtest::WriteAll(File("ICO00007.ICO"), icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 8)})));
    CBibliothequeIcones library;
    CCategorieIcones* first = library.AddCategory("Un");
    CCategorieIcones* second = library.AddCategory("Deux");
    EXPECT_EQ(library.AddCategory("Un"), nullptr);
    EXPECT_NE(library.AddCategory("un"), nullptr) << "the library compares exactly";
    EXPECT_TRUE(first->AddIcon("ICO00000.ICO"));
    EXPECT_FALSE(first->AddIcon("ICO00000.ICO"));
    EXPECT_FALSE(first->AddIcon("ICO07777.ICO")) << "no such file";
    EXPECT_TRUE(first->AddIcon("ICO00007.ICO")) << "another format: kept without a picture";
    EXPECT_EQ(first->GetIconHandle("ICO00007.ICO"), nullptr);
    EXPECT_TRUE(second->AddIcon("ico00001.ico"));
    // An icon may be listed in several categories; duplicates are refused within one category.
    // Each entry has its own handle, as the FindIcon checks below rely on.
    EXPECT_TRUE(second->AddIcon("ICO00000.ICO"));
    EXPECT_TRUE(second->AddIcon("ICO00007.ICO"));

    // The search starts from 0: ICO00000.ICO is taken, 00001 is taken by ico00001.ico since case
    // is ignored here, and 00002 is free. The counter ends one past the name given, at 3.
    library.m_nNextIconNumber = 0;
    EXPECT_EQ(library.NextIconFileName(), "ICO00002.ICO");
    EXPECT_EQ(library.m_nNextIconNumber, 3);

    EXPECT_EQ(library.FindIcon(""), nullptr);
    // Both categories hold this icon; the search returns the handle from the first category in the
    // list.
    EXPECT_EQ(library.FindIcon("ICO00000.ICO"), first->GetIconHandle("ICO00000.ICO"));
    EXPECT_NE(library.FindIcon("ICO00000.ICO"), second->GetIconHandle("ICO00000.ICO"));
    // The entry is there twice, but without a picture, so the result is null just as for an
    // unknown name.
    EXPECT_EQ(library.FindIcon("ICO00007.ICO"), nullptr);
    EXPECT_EQ(library.FindIcon("ICO00001.ICO"), nullptr) << "finding is exact";

    // Removing an icon deletes its file; a scratch category leaves its icons alone.
    CIconeBibliotheque* one = second->GetIcon(second->FindIconEntry("ico00001.ico"));
    EXPECT_TRUE(second->RemoveIcon(one));
    EXPECT_FALSE(std::filesystem::exists(File("ico00001.ico")));
    // This entry lives on the stack, so the category must not delete it. The ownership flag is
    // therefore cleared before the entry goes in and the category is removed.
    CIconeBibliotheque borrowed(nullptr, "ICO00000.ICO", 22, 0);
    CCategorieIcones* scratch = library.AddCategory("scratch");
    scratch->m_bOwnsIcons = FALSE;
    scratch->AppendIcon(&borrowed);
    EXPECT_TRUE(library.RemoveCategory(scratch, FALSE));
    // The category is no longer in the library, so a second removal returns FALSE.
    EXPECT_FALSE(library.RemoveCategory(scratch, FALSE));
    EXPECT_TRUE(std::filesystem::exists(File("ICO00000.ICO")));
}

TEST_F(IconLibraryTest, ReaderTakesSupportedImagesOfIconFilesAndExecutables)
{
    using Places = std::vector<std::pair<DWORD, WORD>>;
    // At 4 bits a 16 × 16 image takes 40 bytes of header, 64 of palette, 128 of colours and 64 of
    // mask, 296 in all. The same sum for 32 × 32 gives 40 + 64 + 512 + 128 = 744.
    const Bytes small = icontest::Image(16, 16, 4);
    const Bytes icon = icontest::Image(32, 32, 4);
    struct Case {
        const char* name;
        Bytes bytes;
        // Offsets of the images taken. An icon file has 6 bytes of header and 16 per entry, so one
        // image starts at 22 and three start at 54; 176 and 304 are the sizes of the two
        // monochrome images. In deux.ICO the small image is skipped, giving 22 + 16 + 296 = 334.
        // The offset 70022 of loin.ICO does not fit in 16 bits. The 16-bit executable counts in
        // units of 2 to the shift: 0x0123 with shift 4 is offset 0x1230.
        Places places;
    } cases[] = {
        {"deux.ICO", icontest::IcoFile({small, icon}), {{22 + 16 + DWORD(small.size()), 0}}},
        {"couleurs.ico", icontest::IcoFile({icontest::Image(32, 32, 8), icontest::Image(32, 32, 24)}), {}},
        {"sanspointico", icontest::IcoFile({icon}), {{22, 0}}},
        {"formats.ICO",
         icontest::IcoFile({icontest::Image(32, 16, 1), icontest::Image(32, 32, 1), icontest::Image(64, 64, 4)}),
         {{54, 0}, {54 + 176, 0}, {54 + 176 + 304, 0}}},
        {"loin.ICO", icontest::IcoFile({icon}, 70000), {{22 + 70000, 0}}},
        {"prog.EXE", icontest::PeFile({icon}), {{icontest::kPeFirstImage, 0}}},
        {"lib.dll", icontest::PeFile({icon, small, icon}), {{0x2B8, 0}, {0x2B8 + 744, 0}, {0x2B8 + 744 + DWORD(small.size()), 0}}},
        {"seize.EXE", icontest::NeFile(icon, 4, 0x0123), {{0x0123, 4}}},
    };
    for (const Case& c : cases) {
        const Extracted got = Extract(c.name, c.bytes);
        if (std::string(c.name) == "lib.dll") {
            // The small image is not taken: two icons.
            EXPECT_EQ(got.places, (Places{c.places[0], c.places[2]})) << c.name;
        } else {
            EXPECT_EQ(got.places, c.places) << c.name;
        }
        // An icon is listed only with its picture, so the two counts agree. For couleurs.ico,
        // whose images are all of other formats, both are 0, and no message appears either.
        EXPECT_EQ(got.withIcon, int(got.places.size())) << c.name;
    }
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(IconLibraryTest, ReaderRefusesDamagedFilesWithItsMessageAndKeepsNothing)
{
    const Bytes icon = icontest::Image(32, 32, 4);
    Bytes notMz = icontest::PeFile({icon});
    notMz[0] = 'X';
    Bytes badSignature = icontest::PeFile({icon});
    // The PE header starts at 0x40, so this spoils the second letter of its signature.
    badSignature[0x41] = 'X';
    Bytes lowHeader = icontest::PeFile({icon});
    // The field at 0x3C gives the offset of the new header. 20 puts that header inside the 64
    // bytes of the DOS header.
    icontest::PutDword(lowHeader, 0x3C, 20);
    Bytes fewDirectories = icontest::PeFile({icon});
    // The optional header begins 24 bytes after the signature's start, and its count of data
    // directories is at 92. The resource directory is number 2 counting from 0, so a count of 2
    // leaves it out.
    icontest::PutDword(fewDirectories, 0x40 + 24 + 92, 2);
    Bytes noSection = icontest::PeFile({icon});
    // The data directories start at 96 with 8 bytes each, so 96 + 2 × 8 = 112 is the address of
    // the resources.
    icontest::PutDword(noSection, 0x40 + 24 + 112, 0x9000);
    Bytes neDos = icontest::NeFile(icon, 4, 0x0123);
    neDos[0x40 + 0x36] = 1;
    Bytes neShift = icontest::NeFile(icon, 4, 0x0123);
    // The word at 0x80 is the shift count at the head of the resource table; the next sample
    // instead clears the table's offset in the header.
    icontest::PutWord(neShift, 0x80, 17);
    Bytes neTable = icontest::NeFile(icon, 4, 0x0123);
    icontest::PutWord(neTable, 0x40 + 0x24, 0);
    // Five images, the third (the last one's bytes) cut off by the end of the file.
    Bytes fifth = icontest::IcoFile({icon, icon, icon, icon, icon});
    // Entry 3 starts at 6 + 2 × 16 and keeps its image offset 12 bytes in. The file has 86 + 5 ×
    // 744 = 3806 bytes, so the offset becomes 3062; after the cut to 3706 the image lacks its last
    // 100 bytes.
    icontest::PutDword(fifth, 6 + 32 + 12, std::uint32_t(fifth.size() - icon.size()));
    fifth.resize(fifth.size() - 100);
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
    } cases[] = {
        {"court.ICO", Bytes(21, 0), CLecteurIcones::kMsgCannotRead},
        {"troisieme.ICO", fifth, CLecteurIcones::kMsgCannotRead},
        {"pasmz.EXE", notMz, CLecteurIcones::kMsgBadFormat},
        {"signature.EXE", badSignature, CLecteurIcones::kMsgBadFormat},
        {"entete.EXE", lowHeader, CLecteurIcones::kMsgUnsupported},
        {"repertoires.EXE", fewDirectories, CLecteurIcones::kMsgBadFormat},
        {"section.EXE", noSection, CLecteurIcones::kMsgBadFormat},
        {"sansressources.EXE", icontest::PeFile({}, true), CLecteurIcones::kMsgBadResources},
        {"dos.EXE", neDos, CLecteurIcones::kMsgUnsupported},
        {"ancien.EXE", icontest::NeFile(icon, 4, 0x0123, 0x0200), CLecteurIcones::kMsgBadVersion},
        {"futur.EXE", icontest::NeFile(icon, 4, 0x0123, 0x0B00), CLecteurIcones::kMsgBadVersion},
        {"decalage.EXE", neShift, CLecteurIcones::kMsgBadResources},
        {"table.EXE", neTable, CLecteurIcones::kMsgBadResources},
    };
    for (const Case& c : cases) {
        m_shown.clear();
        // The list must be empty even for troisieme.ICO, whose first two images are whole: one bad
        // image drops those already read.
        EXPECT_TRUE(Extract(c.name, c.bytes).places.empty()) << c.name;
        // Comparing the whole vector also proves that the message is shown once. The 21-byte file
        // is one byte short of a header with a single entry.
        EXPECT_EQ(m_shown, std::vector<CString>{Text(c.message)}) << c.name;
    }
    // A file that does not open: nothing, silently.
    m_shown.clear();
    CObArray result;
    CLecteurIcones(result, TRUE).ExtractFromFile(File("absent.EXE").c_str());
    EXPECT_EQ(result.GetSize(), 0);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(IconLibraryTest, ReaderVisitsEachResourceDirectoryOnceWithinTheFileSize)
{
    using icontest::PutDword;
    using icontest::PutWord;
    // The top bit of an entry's offset marks a subdirectory; without it the offset leads to a data
    // entry.
    constexpr std::uint32_t kDir = 0x80000000u;
    const Bytes icon = icontest::Image(32, 32, 4);
    // A directory header at `at` with `count` entries (split between the two words).
    auto header = [](Bytes& r, std::uint32_t at, std::uint32_t count) {
        // The two words count named and numbered entries. One word cannot hold 120000, so each
        // gets 60000.
        PutWord(r, at + 12, count / 2);
        PutWord(r, at + 14, count - count / 2);
    };
    auto entry = [](Bytes& r, std::uint32_t at, std::uint32_t name, std::uint32_t offset) {
        PutDword(r, at, name);
        PutDword(r, at + 4, offset);
    };

    // 2 MB of icon types that all name one icon directory, whose entries all
    // name one empty language directory but the first, which leads to an icon.
    Bytes shared;
    {
        constexpr std::uint32_t n = 120000;
        // Each directory is a 16-byte header followed by 8 bytes per entry, which puts the second
        // one at 960016 and the empty one at 1920032. A reader that went through the second
        // directory again for each entry of the first would handle 120000 × 120000 entries.
        const std::uint32_t icons = 16 + 8 * n, empty = icons + 16 + 8 * n, language = empty + 16;
        const std::uint32_t data = language + 16 + 8, image = data + 16;
        header(shared, 0, n);
        for (std::uint32_t i = 0; i < n; ++i)
            entry(shared, 16 + 8 * i, 3, kDir | icons);
        header(shared, icons, n);
        entry(shared, icons + 16, 1, kDir | language);
        for (std::uint32_t i = 1; i < n; ++i)
            entry(shared, icons + 16 + 8 * i, i + 1, kDir | empty);
        header(shared, empty, 0);
        header(shared, language, 1);
        entry(shared, language + 16, 0x409, data);
        // A data entry holds an address in the loaded program, not an offset, hence the section
        // address. Its other 8 bytes are left as zeros by the resize, which also brings the end to
        // where the image belongs.
        PutDword(shared, data, icontest::kPeSectionAddress + image);
        PutDword(shared, data + 4, std::uint32_t(icon.size()));
        shared.resize(image);
        shared.insert(shared.end(), icon.begin(), icon.end());
    }
    // Icon directories laid over each other: each header is read out of the
    // entries before it and claims tens of thousands of them.
    Bytes overlaid;
    {
        constexpr std::uint32_t n = 20000;
        const std::uint32_t empty = 16 + 8 * n, base = empty + 16;
        // A header placed on two 8-byte entries finds its two counts in the second one's offset
        // field, 0x80000000 | empty. With empty = 160016 = 0x27110 the words are 0x7110 and
        // 0x8002, so each directory claims 28944 + 32770 = 61714 entries. These directories all
        // start at different offsets, so remembering the visited ones is not enough: 20000 of them
        // would claim over 1.2 billion entries. The total has to be held to what the file can
        // contain.
        const std::uint32_t claimed = (empty & 0xFFFF) + (0x8000 | (empty >> 16));
        header(overlaid, 0, n);
        for (std::uint32_t i = 0; i < n; ++i)
            entry(overlaid, 16 + 8 * i, 3, kDir | (base + 8 * i));
        header(overlaid, empty, 0);
        for (std::uint32_t i = 0; i < n + claimed + 2; ++i)
            entry(overlaid, base + 8 * i, 7, kDir | empty);
    }
    const struct {
        const char* name;
        Bytes bytes;
        size_t icons;
        std::vector<CString> shown;
    } cases[] = {
        {"shared.exe", icontest::PeFileWithResources(shared), 1, {}},
        {"overlaid.exe", icontest::PeFileWithResources(overlaid), 0, {Text(CLecteurIcones::kMsgBadResources)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_shown.clear();
        // The reader's own time (its thread's processor time), which a loaded
        // machine does not stretch as it does the clock on the wall.
        const auto cpuSeconds = [] {
            timespec t{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
        };
        const double start = cpuSeconds();
        const Extracted got = Extract(c.name, c.bytes);
        // The time covers the whole of Extract, with the writing of the file, on this thread.
        EXPECT_LT(cpuSeconds() - start, 1.0);
        EXPECT_EQ(got.places.size(), c.icons);
        EXPECT_EQ(m_shown, c.shown);
    }
}

TEST_F(IconLibraryTest, ImageFromAnIconFileOrAnExecutableWritesA766ByteIconFile)
{
    const Bytes image = icontest::Image(32, 32, 4, 5);
    ASSERT_EQ(image.size(), 744u);
    int n = 0;
    for (const auto& [source, bytes] : {std::pair<const char*, Bytes>{"source.ico", icontest::IcoFile({image})},
                                        {"source.exe", icontest::PeFile({image})}}) {
        vtest::WriteAll(File(source), icontest::Text(bytes));
        CObArray result;
        CLecteurIcones(result, TRUE).ExtractFromFile(File(source).c_str());
        ASSERT_EQ(result.GetSize(), 1) << source;
        auto* icon = static_cast<CIconeBibliotheque*>(result[0]);
        CString name;
        // A new number for each source keeps the second pass from reading the file written by the
        // first.
        name.Format("ICO%05d.ICO", n++);
        icon->SetName(name);
        // The argument is the file the image comes from; the file written takes the icon's own
        // name in the icon directory. That is why the name must be set first.
        EXPECT_TRUE(icon->ExportTo(File(source).c_str())) << source;
        const Bytes written = vtest::ReadAll(File(name.ToUtf8().c_str()));
        ASSERT_EQ(written.size(), 766u) << source;
        // One image, 32 × 32 (20 20), 16 colours (10), planes and bit count left at 0, size 0x2E8
        // = 744, offset 0x16 = 22. Together that makes 766 bytes.
        EXPECT_EQ(vtest::Hex(Bytes(written.begin(), written.begin() + 22)),
                  "00 00 01 00 01 00 20 20 10 00 00 00 00 00 E8 02 00 00 16 00 00 00")
            << source;
        EXPECT_EQ(Bytes(written.begin() + 22, written.end()), image) << source;
        // What the library reads back is the same picture.
        CIconeBibliotheque* read = CIconeBibliotheque::ReadFromLibrary(name);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->GetIcon(), nullptr);
        EXPECT_EQ(Drawn(read->GetIcon()), Drawn(icon->GetIcon()));
        // Without this check two icons that draw nothing would also pass as equal.
        EXPECT_NE(Drawn(icon->GetIcon()), Drawn(nullptr));
        CIconeBibliotheque* copy = icon->Clone();
        // The clone has a handle of its own with the same picture, and each of the three icons is
        // deleted separately.
        EXPECT_NE(copy->GetIcon(), icon->GetIcon());
        EXPECT_EQ(Drawn(copy->GetIcon()), Drawn(icon->GetIcon()));
        delete copy;
        delete read;
        delete icon;
    }
}

} // namespace
