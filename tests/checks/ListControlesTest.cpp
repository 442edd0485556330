// The check-profile library "VANDREL.CTL": defaults, lookups, file and edit lock.

#include "records/Controle.h"
#include "document/ListControles.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Gives each test its own library file and keeps message boxes off the screen. SetUp points the
// profile directory setting at a temporary directory, so the library's Load, Save and Edit work on
// the file that File() names. Texts of message boxes are collected in `shown`, where a test can
// check that a message came or that none did.
class CheckLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString section = GetDLLText(30);
        // Must come before a test touches a CListControles, as the library's path is taken from
        // this setting.
        WriteRegString(section, GetDLLText(31 + kDirCheckProfiles), CString(dir.Path().c_str()));
        // The handler answers IDOK at once, so no test waits for a user. It captures the fixture,
        // which is why TearDown puts the previous handler back before the fixture goes away.
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            shown.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(previous); }
    std::string File() const { return dir.File("VANDREL.CTL"); }

    // Declared first, so the isolated settings exist before the temporary directory and outlast
    // it.
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    std::vector<CString> shown;
    MessageBoxHandler previous;
};

} // namespace

TEST_F(CheckLibrary, WithoutAFileTheDefaultsAreMadeButNotWritten)
{
    CListControles library;
    // FALSE tells the caller that there was nothing to read; the defaults are then made in memory
    // by a separate call.
    EXPECT_FALSE(library.Load());
    EXPECT_TRUE(shown.empty()) << "a missing file is not an error";
    EXPECT_TRUE(library.CreateDefaults());
    ASSERT_EQ(library.GetCount(), 3);
    // These three kinds get a profile under the same name, so a lookup needs name and kind
    // together; kind 2 has none.
    for (WORD kind : {1, 3, 4}) {
        CControle* profile = library.FindControle("Cohérence", kind);
        ASSERT_NE(profile, nullptr) << kind;
        EXPECT_EQ(profile->GetDescription(), "Contrôle standard");
        EXPECT_EQ(library.GetDefaultControle(kind), profile);
        EXPECT_FALSE(profile->GetItems().IsEmpty());
    }
    EXPECT_EQ(library.FindControle("cohérence", 1), nullptr) << "names are compared exactly";
    EXPECT_EQ(library.FindControle("Cohérence", 2), nullptr);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(CheckLibrary, SavedAndLoadedBack)
{
    CListControles library;
    library.CreateDefaults();
    auto* mine = new CControle("Mien", 1, "à moi");
    // Gives the profile its criteria, so that the item count compared after loading says
    // something.
    mine->BuildDefaults();
    library.AddOnce(mine);
    ASSERT_TRUE(library.Save());

    CListControles read;
    ASSERT_TRUE(read.Load());
    // The three defaults and the added profile. The default flag is saved too, as the check of
    // GetDefaultControle shows.
    ASSERT_EQ(read.GetCount(), 4);
    CControle* back = read.FindControle("Mien", 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDescription(), "à moi");
    EXPECT_EQ(back->GetItems().GetCount(), mine->GetItems().GetCount());
    EXPECT_EQ(read.GetDefaultControle(1), read.FindControle("Cohérence", 1));

    // An empty file is read, and changes nothing.
    vtest::WriteAll(File(), "");
    // Unlike a missing file, an empty one counts as loaded, and the four profiles read before stay
    // in place.
    EXPECT_TRUE(read.Load());
    EXPECT_EQ(read.GetCount(), 4);
}

TEST_F(CheckLibrary, OneDefaultPerKind)
{
    CListControles library;
    auto* first = new CControle("A", 1, "");
    auto* second = new CControle("B", 1, "");
    auto* other = new CControle("C", 3, "");
    // AddOnce does not settle competing defaults: A and B are both flagged for kind 1, and the
    // lookup returns the one added first.
    for (CControle* profile : {first, second, other}) {
        profile->SetDefault(TRUE);
        library.AddOnce(profile);
    }
    EXPECT_EQ(library.GetDefaultControle(1), first);
    // Moves the flag within the profile's own kind: B takes it from A, while C of kind 3 keeps its
    // own.
    library.SetDefaultControle(second);
    EXPECT_FALSE(first->IsDefault());
    EXPECT_TRUE(second->IsDefault());
    EXPECT_TRUE(other->IsDefault()) << "another kind is untouched";
    EXPECT_EQ(library.GetDefaultControle(1), second);
}

TEST_F(CheckLibrary, AnEditWhileAnotherUserHoldsTheLibraryIsReadOnly)
{
    CListControles library;
    library.CreateDefaults();
    // The file has to hold the three profiles, because a refused edit reloads the library from it.
    ASSERT_TRUE(library.Save());

    CFile* theirs = nullptr;
    // 0 means the lock was obtained; `theirs` then holds it until ReleaseFileLock and plays the
    // other user.
    ASSERT_EQ(AcquireFileLock(CListControles::GetLibraryPath(), theirs), 0);
    // A refused edit returns no profile and shows exactly one message.
    EXPECT_EQ(library.Edit(1), nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], GetDLLText(38129));
    EXPECT_EQ(library.GetCount(), 3) << "the library is reloaded, unchanged";
    ReleaseFileLock(theirs);

    // Free again: the edit reserves it without a word.
    shown.clear();
    // The result is not checked: what matters is that no message appears and that the lock is gone
    // afterwards.
    library.Edit(1);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(IsFileLocked(CListControles::GetLibraryPath(), FALSE)) << "the lock ends with the edit";
}

TEST_F(CheckLibrary, ADamagedFileLeavesTheLibraryAsItWas)
{
    CListControles library;
    library.CreateDefaults();
    // The length is given because the data contains zero bytes, which would otherwise end the
    // string. The literal is split before "CControle" because its first letters are hexadecimal
    // digits and would be read as part of the escape.
    vtest::WriteAll(File(), std::string("\x01\x00\xFF\xFF\x00\x00\x09\x00" "CControle\x0B\x00", 20));
    // Damage is reported by an exception, not by FALSE as for a missing file, and the profiles in
    // memory are kept.
    EXPECT_THROW(library.Load(), CArchiveException);
    EXPECT_EQ(library.GetCount(), 3);
}
