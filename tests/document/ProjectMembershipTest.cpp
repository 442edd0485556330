/*
 * Checks how a document header's registrations keep their links to sub-models and objects in other
 * model files. Registrations are built on a header, stored to bytes under a chosen file version,
 * compared as hex, and read into a second document. The version is set on the document before any
 * storing or loading, since it decides the layout. The model's own path matters as much, because
 * linked paths are kept relative to it; it goes both to the header and to the Store and Load
 * helpers. Hand-written bytes stand in for the older versions.
 */
#include "HeaderBytes.h"

#include <filesystem>

using namespace headerbytes;

namespace {

const CString kModel = "C:\\M\\Main.mcd";

// A cross-model reference detailed by a sub-model of another model, with a
// reference object in a third.
CProjectObject* LinkedRegistration(CDocumentHeader& header)
{
    SetModelPath(header, "C:\\M\\Main.mcd");
    CProjectObject* registration = Register(header, 72, "X", 10);
    registration->SetOwnedItem(1);
    registration->SetMark(3);
    // The detail model lies in a folder below C:\M and the reference model directly in it, which
    // gives the relative forms Sub\B.mcd and C.mcd in the expected bytes.
    header.SetDetailSubModel(registration, "S", 2, "C:\\M\\Sub\\B.mcd");
    header.SetReferenceObject(registration, "Ref", "C:\\M\\C.mcd");
    return registration;
}

} // namespace

TEST(ProjectObject, ArchiveFormsOfTheDetailAndReferencePairs)
{
    struct Case {
        WORD version;
        std::string hex;
    };
    // Id 10 takes four bytes here, then come the name, type 72 = 0x48 and the owned item 1. In the
    // middle part, 02 00 is the sub-model code and 03 00 the mark.
    const std::string head = "0A 00 00 00 " + Text("X") + " 48 00 01 00 ";
    const std::string middle = " " + Text("S") + " 02 00 03 00 " + Text("Ref") + " ";
    // Version 142 stores both forms of each path, and in opposite orders: relative then absolute
    // for the detail, absolute then relative for the reference. Version 121 stores the relative
    // form alone.
    for (const Case& c :
         {Case{142, head + Text("Sub\\B.mcd") + " " + Text("C:\\M\\Sub\\B.mcd") + middle + Text("C:\\M\\C.mcd") + " " +
                        Text("C.mcd") + " 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
          Case{121, head + Text("Sub\\B.mcd") + middle + Text("C.mcd") + " 00 00"}}) {
        SCOPED_TRACE(c.version);
        CMessageDoc doc;
        doc.SetFileVersion(c.version);
        CProjectObject* registration = LinkedRegistration(*doc.GetHeader());
        const auto bytes = Store(doc, [&](CArchive& ar) { registration->Serialize(ar); }, kModel);
        EXPECT_EQ(Hex(bytes), c.hex);

        CMessageDoc copy;
        copy.SetFileVersion(c.version);
        SetModelPath(*copy.GetHeader(), "C:\\M\\Main.mcd");
        CProjectObject read;
        Load(copy, bytes, [&](CArchive& ar) { read.Serialize(ar); }, kModel);
        EXPECT_EQ(read.GetObjectId(), 10);
        EXPECT_EQ(read.GetOwnedItem(), 1u);
        EXPECT_EQ(read.GetMark(), 3u);
        EXPECT_EQ(read.GetDetailSubModelCode(), 2);
        // For version 121 this path was not in the bytes; it has to be rebuilt from the reading
        // header's folder C:\M and Sub\B.mcd.
        EXPECT_EQ(read.GetDetailPathAbsolute(), "C:\\M\\Sub\\B.mcd");
        EXPECT_EQ(read.GetReferencePathAbsolute(), "C:\\M\\C.mcd");
        EXPECT_EQ(read.GetReferenceObjectName(), "Ref");
    }
}

TEST(ProjectObject, TheModelFileItselfIsStoredAsQuestionMarks)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    SetModelPath(header, "C:\\M\\Main.mcd");
    CProjectObject* registration = Register(header, 67, "Y", 1);
    // The path differs from the header's in case alone and still counts as the model itself. The
    // stored form is the marker, while GetDetailModelPath gives back the header's own spelling.
    header.SetDetailSubModel(registration, "S", 1, "c:\\m\\MAIN.MCD");
    EXPECT_EQ(registration->GetDetailPathAbsolute(), "???");
    EXPECT_EQ(registration->GetDetailModelPath(FALSE), "C:\\M\\Main.mcd");
    // An empty path clears the link; it must not be taken for the model itself.
    header.SetDetailSubModel(registration, "", 0, "");
    EXPECT_EQ(registration->GetDetailModelPath(TRUE), "");
    EXPECT_EQ(registration->GetDetailPathAbsolute(), "");
}

TEST(ProjectObject, LinkedModelsAreFoundAgainAfterAMove)
{
    namespace fs = std::filesystem;
    vtest::TempDir dir;
    fs::create_directories(dir.File("a"));
    fs::create_directories(dir.File("b"));
    const std::string before = dir.File("a/main.mcd");
    const std::string after = dir.File("b/main.mcd");
    struct Case {
        const char* name;
        bool libraryMovesToo;
        std::string expected;
    };
    // In each case the library exists in just one of the two folders when the header is loaded,
    // and the expected path is that place. The cases therefore do not settle which folder is tried
    // first if both hold a file. main.mcd itself is never written here; it serves as a path only.
    for (const Case& c : {Case{"together", true, dir.File("b/lib.mcd")}, Case{"alone", false, dir.File("a/lib.mcd")}}) {
        SCOPED_TRACE(c.name);
        // Removes the library that the "together" case moved here; left in place, it would be
        // found in the "alone" case.
        fs::remove(dir.File("b/lib.mcd"));
        vtest::WriteAll(dir.File("a/lib.mcd"), "x");

        CMessageDoc doc;
        SetModelPath(*doc.GetHeader(), before);
        CProjectObject* registration = Register(*doc.GetHeader(), 66, "Act", 1);
        doc.GetHeader()->SetDetailSubModel(registration, "S", 1, dir.File("a/lib.mcd").c_str());
        const auto bytes = Store(doc, [&](CArchive& ar) { doc.GetHeader()->Serialize(ar); }, before.c_str());

        if (c.libraryMovesToo)
            fs::rename(dir.File("a/lib.mcd"), dir.File("b/lib.mcd"));
        CMessageDoc moved;
        SetModelPath(*moved.GetHeader(), after);
        Load(moved, bytes, [&](CArchive& ar) { moved.GetHeader()->Serialize(ar); }, after.c_str());
        CProjectObject* read = moved.GetHeader()->FindRegistrationById(1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetDetailPathAbsolute(), c.expected.c_str());
        EXPECT_EQ(read->GetDetailModelPath(TRUE), c.expected.c_str());
        // The activity is found by the detail sub-model where it is now.
        EXPECT_EQ(moved.GetHeader()->FindRegistrationByDetail(1, c.expected.c_str()), read);
    }
}

TEST(ProjectObject, OlderFilesTranslateIdsCodesAndReferencePaths)
{
    // Version 99: word ids, sub-model codes counted from 0, entries with
    // legacy codes and (id, state) pairs.
    const std::string v99 = "00 00 03 00 00 00 00 00 00 01 00 " + NewClass("CProjectVue") + " 00 00 " + Text("S") +
                            " 00 00 00 00 01 00 07 00 02 00 01 00 " + NewClass("CProjectObject") + " 07 00 " +
                            Text("E") + " 01 00 00 00 00 00 00 00 00 00 00 01 00 00 00";
    CMessageDoc old;
    old.SetFileVersion(99);
    Load(old, FromHex(v99), [&](CArchive& ar) { old.GetHeader()->Serialize(ar); });
    // The registration's detail code and its one listed code are both 0 in the bytes and come out
    // as 1. The entry's code is 1 as well, so the two still match. The pair 07 00 02 00 is object
    // 7 in state 2.
    CProjectObject* registration = old.GetHeader()->FindRegistrationById(7);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetDetailSubModelCode(), 1);
    EXPECT_TRUE(registration->IsInSubModel(1));
    CProjectVue* entry = old.GetHeader()->FindProjectVueByName("S");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetCode(), 1);
    ASSERT_NE(entry->FindObject(7), nullptr);
    EXPECT_EQ(entry->FindObject(7)->GetState(), 2);

    // Version 106: with a reference object, the path of the detail slot is the reference's.
    const std::string v106 = "07 00 00 00 " + Text("E") + " 01 00 00 00 " + Text("Ref.mcd") + " 00 00 00 00 00 " +
                             Text("Obj") + " 00 00";
    CMessageDoc doc;
    doc.SetFileVersion(106);
    CProjectObject read;
    Load(doc, FromHex(v106), [&](CArchive& ar) { read.Serialize(ar); });
    // "Ref.mcd" stands in the slot after the owned item, where version 121 keeps the detail path.
    // Because the reference name "Obj" follows, it goes to the reference and the detail path stays
    // empty.
    EXPECT_EQ(read.GetReferenceModelPath(FALSE), "Ref.mcd");
    EXPECT_EQ(read.GetDetailModelPath(FALSE), "");
}

TEST(ProjectObject, SubModelCodesAndEntryObjects)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CProjectVue* entry = AddEntry(header, 4, "S");
    CProjectObject* registration = Register(header, 1, "E", 1);
    EXPECT_TRUE(registration->AddSubModel(4));
    EXPECT_FALSE(registration->AddSubModel(4));
    EXPECT_TRUE(registration->AddSubModel(9)); // no entry has code 9

    // The codes are now 4 and 9. The first call returns the entry for 4; the second passes over 9,
    // which has no entry, and leaves index at 2, the number of codes. An index past the end or
    // below zero gives null.
    int index = 0;
    EXPECT_EQ(registration->GetNextSubModelEntry(index), entry);
    EXPECT_EQ(registration->GetNextSubModelEntry(index), nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(registration->GetNextSubModelEntry(index), nullptr);
    index = -1;
    EXPECT_EQ(registration->GetNextSubModelEntry(index), nullptr);
    EXPECT_TRUE(registration->RemoveSubModel(9));
    EXPECT_FALSE(registration->RemoveSubModel(9));

    EXPECT_TRUE(entry->AddObject(1));
    // The state is changed from outside so that the refused second AddObject can be seen to leave
    // the existing object alone.
    entry->FindObject(1)->SetState(1);
    EXPECT_FALSE(entry->AddObject(1));
    EXPECT_EQ(entry->FindObject(1)->GetState(), 1);
    EXPECT_FALSE(entry->RemoveObject(2));
    EXPECT_TRUE(entry->RemoveObject(1));
    EXPECT_EQ(entry->GetObjects().GetCount(), 0);
}
