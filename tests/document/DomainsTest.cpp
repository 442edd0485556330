// Domains: the record's archive form, the library file, the current domain
// kept in the user's settings, the library edit under its reservation and
// the import of another domain file.

#include "LibraryFixture.h"

#include "document/Domains.h"
#include "foundation/FileUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/UniteActive.h"
#include "support/model/HostDoubles.h"
#include "support/model/LibraryDialogDouble.h"

#include <filesystem>

namespace {

using Bytes = std::vector<unsigned char>;

// Every test starts with an empty domain folder of its own: the set-up points the domains
// directory setting at the temporary folder, and loading, saving and locking all resolve their
// path through that setting.
class DomainsTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        WriteRegString(DllText(30), DllText(31 + kDirDomains), CString(m_dir.Path().c_str()));
    }

    // Returns a bare pointer that the tests hand to a list through AddOnce. A test that keeps the
    // pointer as well only borrows it.
    static CDomaine* Make(const char* name, const char* label = "")
    {
        auto* domain = new CDomaine(name);
        domain->m_strLabel = label;
        return domain;
    }
    static std::vector<std::string> Names(const CListDomaines& list)
    {
        std::vector<std::string> names;
        // GetNext moves pos forward while it returns the element, so the loop header has no step
        // of its own.
        for (POSITION pos = list.GetList().GetHeadPosition(); pos;)
            names.push_back(static_cast<CDomaine*>(list.GetList().GetNext(pos))->m_strName.ToUtf8());
        return names;
    }
    static CString StoredCurrent() { return GetRegString(DllText(12030), DllText(12031), "<none>"); }
    // A library file written by another program.
    void WriteLibrary(const std::string& path, std::initializer_list<CDomaine*> domains)
    {
        CListDomaines list;
        for (CDomaine* domain : domains)
            list.AddOnce(domain);
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            list.Serialize(ar);
        }
        const Bytes bytes = memory.Detach();
        vtest::WriteAll(path, std::string(bytes.begin(), bytes.end()));
    }
    std::string LibraryFile() const { return File(CListDomaines::kFileName); }
};

TEST_F(DomainsTest, RecordArchiveFormAndRoundTrip)
{
    CDomaine domain("DATE");
    domain.m_strLabel = "Date";
    domain.m_strAnnotation = "a";
    domain.m_strNotes = "n";
    domain.m_strAttachedFile = "f";
    domain.m_timeCreation = CTime(0x01020304);
    domain.m_timeModification = CTime(0x05060708);
    domain.m_bCurrent = 1;
    CMemFile memory;
    {
        // The inner scope destroys the archive before Detach takes the buffer; the archive buffers
        // its output, so bytes could otherwise still be missing from the memory file.
        CArchive ar(&memory, CArchive::store);
        domain.Serialize(ar);
    }
    const Bytes bytes = memory.Detach();
    // After the leading 01 00 come five strings with a one-byte length, in the order name, label,
    // annotation, notes, attached file. The two times follow as four little-endian bytes, so
    // 0x01020304 appears as 04 03 02 01, and the current flag takes two bytes.
    EXPECT_EQ("01 00 04 44 41 54 45 04 44 61 74 65 01 61 01 6E 01 66 04 03 02 01 08 07 06 05 01 00", vtest::Hex(bytes));

    CDomaine read;
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    read.Serialize(ar);
    EXPECT_EQ(CString("DATE"), read.m_strName);
    EXPECT_EQ(CString("f"), read.m_strAttachedFile);
    EXPECT_EQ(0x05060708, read.m_timeModification.GetTime());
    EXPECT_EQ(1u, read.m_bCurrent);
}

TEST_F(DomainsTest, NegativeTimesAreReadAsNow)
{
    // Name "X", four empty strings, then the two times: FF FF FF FF is -1 and 00 00 00 80 is the
    // lowest 32-bit value, so both ends of the negative range are covered.
    Bytes bytes = {0x01, 0x00, 0x01, 'X', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00};
    // Taken before the read, so a time replaced by the current one can't be smaller.
    const std::int64_t before = CTime::GetCurrentTime().GetTime();
    CDomaine read;
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    read.Serialize(ar);
    EXPECT_GE(read.m_timeCreation.GetTime(), before);
    EXPECT_GE(read.m_timeModification.GetTime(), before);
}

TEST_F(DomainsTest, LibraryFileRoundTripsAndMissingOrEmptyFilesChangeNothing)
{
    CListDomaines library;
    EXPECT_FALSE(library.Load()); // no file: silent
    EXPECT_TRUE(m_shown.empty());

    library.AddOnce(Make("DATE", "Une date"));
    library.AddOnce(Make("MONTANT"));
    ASSERT_TRUE(library.Save());

    CListDomaines read;
    // This record must be gone after the load, which shows that Load replaces the contents of the
    // list instead of merging into them.
    read.AddOnce(Make("ANCIEN"));
    ASSERT_TRUE(read.Load());
    EXPECT_EQ((std::vector<std::string>{"DATE", "MONTANT"}), Names(read));
    // FindDomaine ignores case but compares the whole name: "date" finds DATE, while the prefix
    // "DAT" finds nothing.
    EXPECT_EQ(CString("Une date"), read.FindDomaine("date")->m_strLabel);
    EXPECT_EQ(nullptr, read.FindDomaine("DAT"));

    // A file of zero length differs from a missing one: Load returns TRUE, yet the two records
    // already in memory stay.
    vtest::WriteAll(LibraryFile(), "");
    EXPECT_TRUE(read.Load());
    EXPECT_EQ(2, read.GetCount());
}

TEST_F(DomainsTest, ADamagedFileLeavesTheLibraryAsItWas)
{
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end. The leading count announces five records, far more than the 16 bytes can
    // hold.
    vtest::WriteAll(LibraryFile(), std::string("\x05\x00\xFF\xFF\x00\x00\x08\x00CDomaine\x01\x00", 16));
    CListDomaines library;
    library.AddOnce(Make("GARDE"));
    // The exception reaches the caller of Load, and the list must still hold its former record
    // afterwards. A change to Load must therefore not give up the old contents before the whole
    // file has been read.
    EXPECT_THROW(library.Load(), CArchiveException);
    EXPECT_EQ((std::vector<std::string>{"GARDE"}), Names(library));
}

TEST_F(DomainsTest, ADomainAddedToAModelOverADamagedLibraryIsAddedAndTheDamageReported)
{
    const std::string damaged("\x05\x00\xFF\xFF\x00\x00\x08\x00CDomaine\x01\x00", 16);
    vtest::WriteAll(LibraryFile(), damaged);
    // The frame double lends the document its own library and records each domain name passed to
    // it, so both effects of AddObject can be checked separately.
    struct Frame : vtest::BubbleFrame {
        CListDomaines* GetDomaines() const override { return &library; }
        void AddDomaineName(const CString& name) override { added.push_back(name); }
        // Mutable because GetDomaines is const but returns a pointer through which the library can
        // be changed.
        mutable CListDomaines library;
        std::vector<CString> added;
    } frame;
    frame.library.AddOnce(Make("GARDE"));
    CMessageDoc doc;
    auto* domain = new CDomaineObject;
    domain->SetName("VENTES");
    // The addition is bracketed by BeginUndo and EndUndo with the same argument, which gives the
    // undo block queried below.
    ASSERT_TRUE(doc.BeginUndo(1));
    ASSERT_TRUE(doc.AddObject(domain));
    doc.EndUndo(1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_TRUE(doc.GetUndoBlock()->ContainsObject(domain)) << "the addition is undoable";
    EXPECT_EQ(frame.added, std::vector<CString>{"VENTES"});
    // The new name goes to the frame but not into the library, whose contents stay as they were
    // before the damaged file was met.
    EXPECT_EQ((std::vector<std::string>{"GARDE"}), Names(frame.library));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_NE(m_shown[0].Find(CString(LibraryFile().c_str())), -1) << m_shown[0].ToUtf8();
    // The damaged file must stay byte for byte the same; saving the library over it would destroy
    // what might still be recovered.
    EXPECT_EQ(vtest::ReadAll(LibraryFile()), Bytes(damaged.begin(), damaged.end()));
}

TEST_F(DomainsTest, CurrentDomainFromTheSettingsOrTheFlag)
{
    CListDomaines library;
    CDomaine* a = Make("A");
    CDomaine* b = Make("B");
    CDomaine* c = Make("C");
    library.AddOnce(a);
    library.AddOnce(b);
    library.AddOnce(c);
    a->m_bCurrent = 1;
    b->m_bCurrent = 1;

    // No stored name: the last flagged domain, whose name is then stored.
    EXPECT_EQ(b, library.GetCurrentDomaine());
    EXPECT_EQ(CString("B"), StoredCurrent());

    // A stored name that matches wins, compared exactly.
    WriteRegString(DllText(12030), DllText(12031), "C");
    EXPECT_EQ(c, library.GetCurrentDomaine());
    // The stored "c" does not match record C, since this lookup is case-sensitive, unlike
    // FindDomaine. The flags decide again, and B wins over A as the later of the two.
    WriteRegString(DllText(12030), DllText(12031), "c");
    EXPECT_EQ(b, library.GetCurrentDomaine());
    EXPECT_EQ(CString("c"), StoredCurrent()); // left as it was

    // Old times make any stamping visible: a record that was touched ends up above 1000.
    a->m_timeModification = CTime(1000);
    b->m_timeModification = CTime(1000);
    c->m_timeModification = CTime(1000);
    library.SetCurrentDomaine(c);
    // Choosing C clears the flags of A and B and stamps both records as modified.
    EXPECT_EQ((std::vector<DWORD>{0, 0, 1}), (std::vector<DWORD>{a->m_bCurrent, b->m_bCurrent, c->m_bCurrent}));
    EXPECT_GT(a->m_timeModification.GetTime(), 1000);
    EXPECT_GT(b->m_timeModification.GetTime(), 1000);
    EXPECT_EQ(CString("C"), StoredCurrent());

    // None: the first domain is flagged, the others untouched.
    c->m_timeModification = CTime(1000);
    // Passing null leaves the flag of C set, so A and C are now both flagged. The stored name "A"
    // is what settles the choice, because a matching stored name goes before the flags.
    library.SetCurrentDomaine(nullptr);
    EXPECT_EQ(1u, a->m_bCurrent);
    EXPECT_EQ(1u, c->m_bCurrent);
    EXPECT_EQ(1000, c->m_timeModification.GetTime());
    EXPECT_EQ(CString("A"), StoredCurrent());
}

TEST_F(DomainsTest, CopiesAreDeepOrShared)
{
    CListDomaines library;
    library.AddOnce(Make("A", "la"));
    CListDomaines deep;
    // X is there to show that CopyTo drops the former contents of its target.
    deep.AddOnce(Make("X"));
    library.CopyTo(deep, TRUE);
    ASSERT_EQ(1, deep.GetCount());
    EXPECT_NE(library.GetList().GetHead(), deep.GetList().GetHead());
    EXPECT_EQ(CString("la"), deep.FindDomaine("A")->m_strLabel);

    CListDomaines shared;
    library.CopyTo(shared, FALSE);
    EXPECT_EQ(library.GetList().GetHead(), shared.GetList().GetHead());
    // Empties the list without deleting the record, which the library still holds. Otherwise two
    // lists would be left with the same object.
    shared.DeleteAll(FALSE);
}

// The dialog of the library edit, played by the test.
class EditedLibrary : public CListDomaines {
public:
    // Must be set before Edit is called, as calling an empty std::function throws.
    std::function<INT_PTR(CListDomaines&)> dialog;

protected:
    // Edit passes in the list the user would change, and the returned IDOK or IDCANCEL decides
    // whether those changes are taken over.
    INT_PTR RunLibraryDialog(CListDomaines& working) override { return dialog(working); }
};

TEST_F(DomainsTest, EditSavesUnderTheReservationThenReleasesIt)
{
    {
        CListDomaines start;
        start.AddOnce(Make("A"));
        ASSERT_TRUE(start.Save());
    }
    const CString path = CListDomaines::GetLibraryPath();
    EditedLibrary library;
    ASSERT_TRUE(library.Load());
    // Starts at -1, a value the check below rejects, so the test also fails if the dialog is never
    // run.
    int otherUserDuringDialog = -1;
    library.dialog = [&](CListDomaines& working) {
        CFile* other = nullptr;
        // Plays a second user: the result is 2 while the file is held and 0 when the lock is
        // obtained, as after the edit.
        otherUserDuringDialog = AcquireFileLock(path, other);
        ReleaseFileLock(other);
        working.AddOnce(Make("B"));
        return static_cast<INT_PTR>(IDOK);
    };
    EXPECT_TRUE(library.Edit());
    EXPECT_EQ(2, otherUserDuringDialog); // reserved while the dialog runs
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Names(library));
    CListDomaines read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Names(read));
    // Released: another user may reserve it now.
    CFile* other = nullptr;
    EXPECT_EQ(0, AcquireFileLock(path, other));
    ReleaseFileLock(other);

    // Cancel keeps the library and the file.
    library.dialog = [&](CListDomaines& working) {
        // Emptying the working list and then cancelling proves that the dialog works on a copy:
        // the library still counts two records.
        working.DeleteAll(TRUE);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    // Cancelling counts as a completed edit and returns TRUE; FALSE is what a refused reservation
    // gives.
    EXPECT_TRUE(library.Edit());
    EXPECT_EQ(2, library.GetCount());
}

TEST_F(DomainsTest, EditStopsWhenAnotherUserHoldsTheLibrary)
{
    CListDomaines start;
    start.AddOnce(Make("A"));
    ASSERT_TRUE(start.Save());
    CFile* other = nullptr;
    ASSERT_EQ(0, AcquireFileLock(CListDomaines::GetLibraryPath(), other));
    EditedLibrary library;
    bool shown = false;
    // Answers IDOK on purpose, so a dialog opened despite the lock would go on to a normal edit
    // and be noticed.
    library.dialog = [&](CListDomaines&) {
        shown = true;
        return static_cast<INT_PTR>(IDOK);
    };
    EXPECT_FALSE(library.Edit());
    EXPECT_FALSE(shown);
    ASSERT_EQ(1u, m_shown.size());
    EXPECT_EQ(DllText(38131), m_shown[0]);
    ReleaseFileLock(other);
}

// Drives ImportInto with scripted answers. Only A, B and C exist on both sides, so X and Y are
// added without a question.
class DomainImportTest : public DomainsTest {
protected:
    // The library holds A, B, C; the import file X, A, B, Y, C in that order.
    void SetUp() override
    {
        DomainsTest::SetUp();
        for (const char* name : {"A", "B", "C"})
            m_library.AddOnce(Make(name, "ancien"));
        for (const char* name : {"X", "A", "B", "Y", "C"})
            m_import.AddOnce(Make(name, "importé"));
        // Remembers the original record by address, so the cancel test can tell whether the same
        // object came back or merely an equal one.
        m_formerB = m_library.FindDomaine("B");
    }
    // The answers in turn; unanswered questions are cancelled.
    void Answer(std::initializer_list<int> answers)
    {
        m_answers.assign(answers);
        m_dialogs.domainReplace = [this](const CString&) {
            // The emptiness test comes first because front() on an empty vector is undefined.
            const int answer = m_answers.empty() ? IDCANCEL : m_answers.front();
            if (!m_answers.empty())
                m_answers.erase(m_answers.begin());
            return answer;
        };
    }
    // The name must exist in the library, since the result of the search is dereferenced
    // unchecked.
    CString LabelOf(const char* name) const { return m_library.FindDomaine(name)->m_strLabel; }

    CListDomaines m_library;
    CListDomaines m_import;
    CDomaine* m_formerB = nullptr;
    vtest::LibraryDialogDouble m_dialogs;
    std::vector<int> m_answers;
};

TEST_F(DomainImportTest, AllReplacesEveryDuplicateWithoutFurtherQuestions)
{
    Answer({IDYES}); // "&Tout"
    EXPECT_TRUE(m_import.ImportInto(m_library));
    EXPECT_EQ(1u, m_dialogs.asked.size());
    // The order follows from replacing by removal and appending: A B C, then A B C X, B C X A, C X
    // A B, C X A B Y and finally X A B Y C.
    EXPECT_EQ((std::vector<std::string>{"X", "A", "B", "Y", "C"}), Names(m_library));
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(CString("importé"), LabelOf(name)) << name;
    EXPECT_EQ(0, m_import.GetCount());
    CListDomaines saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(5, saved.GetCount());
}

TEST_F(DomainImportTest, NoKeepsTheLibrarysDomainAndYesReplaces)
{
    // One answer for each duplicate: IDNO keeps A, IDOK replaces B alone, IDNO keeps C. Unlike
    // IDYES, IDOK leaves the next duplicate to be asked about.
    Answer({IDNO, IDOK, IDNO});
    EXPECT_TRUE(m_import.ImportInto(m_library));
    EXPECT_EQ(3u, m_dialogs.asked.size());
    EXPECT_EQ(CString("ancien"), LabelOf("A"));
    EXPECT_EQ(CString("importé"), LabelOf("B"));
    EXPECT_EQ(CString("ancien"), LabelOf("C"));
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Names(m_import)); // the caller's to delete
}

TEST_F(DomainImportTest, CancelPutsTheLibraryBackAndStillSaves)
{
    Answer({IDNO, IDOK, IDCANCEL}); // X added, A kept, B replaced, Y added, then cancel at C
    EXPECT_TRUE(m_import.ImportInto(m_library));
    // B lost its place when it was replaced and is appended when put back, so the names return but
    // the order changes from A B C to A C B.
    EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), Names(m_library));
    // The same address means that a replaced record must stay alive until the import can no longer
    // be cancelled.
    EXPECT_EQ(m_formerB, m_library.FindDomaine("B"));
    EXPECT_EQ(CString("ancien"), LabelOf("B"));
    CListDomaines saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), Names(saved));
}

TEST_F(DomainImportTest, TheQuestionNamesTheDomain)
{
    Answer({IDYES});
    m_import.ImportInto(m_library);
    EXPECT_EQ(m_dialogs.texts, std::vector<CString>{"A"});
}

TEST_F(DomainsTest, AFailedSaveIsReported)
{
    // The folder of the library is gone: the save fails and says so.
    WriteRegString(DllText(30), DllText(31 + kDirDomains), CString((m_dir.Path() + "/absent").c_str()));
    // The path is read from the setting when saving, so the list needs no other preparation to
    // meet the absent folder.
    CListDomaines library;
    library.AddOnce(Make("A"));
    EXPECT_FALSE(library.Save());
    EXPECT_FALSE(m_shown.empty());
}

} // namespace
