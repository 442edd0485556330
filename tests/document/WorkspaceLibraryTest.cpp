// The shared library list, and library files written whole while other
// handles read or reserve them.

#include "LibraryFixture.h"

#include "document/ProcessingTemplates.h"
#include "document/WorkspaceLibrary.h"
#include "foundation/FileUtilities.h"
#include "platform/core/File.h"

namespace {

class WorkspaceLibraryFile : public LibraryFixture {
protected:
    // A library of one template named `name`.
    static void Fill(CListModelesTraitement& list, const char* name)
    {
        auto* item = new CModeleTraitement;
        item->SetName(name);
        item->SetActivityName("Tâche");
        list.AddOnce(item);
    }
    static CString NameInFile(const CString& path)
    {
        CListModelesTraitement read;
        EXPECT_EQ(ReadLibraryFile(path, read, FALSE, TRUE), kLibraryRead);
        return read.GetCount() ? static_cast<CModeleTraitement*>(read.GetList().GetHead())->GetName() : CString();
    }
};

} // namespace

TEST(LibraryList, AddsByIdentityAndOwnsItsRecords)
{
    CListModelesTraitement list;
    auto* first = new CModeleTraitement;
    auto* twin = new CModeleTraitement; // equal content, another object
    const POSITION at = list.AddOnce(first);
    EXPECT_EQ(list.AddOnce(first), at);
    list.AddOnce(twin);
    EXPECT_EQ(list.GetCount(), 2);

    list.Remove(twin); // taken out, not deleted
    list.Remove(twin);
    EXPECT_EQ(list.GetCount(), 1);
    list.AddOnce(twin);
    list.DeleteAll(FALSE);
    EXPECT_EQ(list.GetCount(), 0);
    list.AddOnce(first); // still alive: the list deletes them at the end
    list.AddOnce(twin);
}

TEST_F(WorkspaceLibraryFile, ASaveUnderTheReservationKeepsOtherUsersOut)
{
    const CString path = CListModelesTraitement::GetLibraryPath();
    CListModelesTraitement library;
    Fill(library, "Ancien");
    ASSERT_TRUE(library.Save());

    CFile* mine = nullptr;
    ASSERT_TRUE(CListModelesTraitement::Reserve(mine));
    CFile* theirs = nullptr;
    EXPECT_FALSE(CListModelesTraitement::Reserve(theirs)); // another user meanwhile
    EXPECT_EQ(theirs, nullptr);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], DllText(38144));

    library.DeleteAll(TRUE);
    Fill(library, "Nouveau");
    ASSERT_TRUE(library.Save(mine));
    // Still reserved, on the new content.
    EXPECT_TRUE(IsFileLocked(path, FALSE));
    EXPECT_EQ(AcquireFileLock(path, theirs), 2);
    EXPECT_EQ(NameInFile(path), "Nouveau");
    // A second save under the same reservation works as well.
    ASSERT_TRUE(library.Save(mine));

    ReleaseFileLock(mine);
    EXPECT_EQ(AcquireFileLock(path, theirs), 0);
    ReleaseFileLock(theirs);
    EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(WorkspaceLibraryFile, AWriterWaitsForAReaderAndGivesUpOnAReservation)
{
    const CString path = CListModelesTraitement::GetLibraryPath();
    CListModelesTraitement library;
    Fill(library, "Premier");
    ASSERT_TRUE(library.Save());

    // A reader that lets go after a moment: the save waits for it.
    vtest::SteppedClock clock;
    auto* reader = new CFile;
    ASSERT_TRUE(reader->Open(path, CFile::modeRead | CFile::shareDenyWrite));
    clock.onPause = [&] {
        if (clock.pauses == 15) {
            delete reader;
            reader = nullptr;
        }
    };
    library.DeleteAll(TRUE);
    Fill(library, "Second");
    EXPECT_TRUE(library.Save());
    EXPECT_EQ(clock.pauses, 15);
    delete reader;
    EXPECT_EQ(NameInFile(path), "Second");
    EXPECT_TRUE(m_shown.empty());

    // Reserved by another user for longer than the retries: reported once
    // they are over, the file kept.
    clock.onPause = nullptr;
    clock.pauses = 0;
    CFile* theirs = nullptr;
    ASSERT_EQ(AcquireFileLock(path, theirs), 0);
    library.DeleteAll(TRUE);
    Fill(library, "Perdu");
    EXPECT_FALSE(library.Save());
    EXPECT_EQ(clock.pauses, kLibraryRetryTotalMs / kLibraryRetryPauseMs);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].Left(22), "Erreur sur le fichier ");
    ReleaseFileLock(theirs);
    EXPECT_EQ(NameInFile(path), "Second");
}
