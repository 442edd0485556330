/*
 * Checks the link records that name their two ends by type code and name instead of pointing at
 * them. The first two tests cover the stored form, both as bare fields and as an object created
 * from its class name. The last one fills a document with records and has it resolve them, which
 * tells the matching ends and empties the list. A side of -1 means that this end is not told, so
 * it has to survive storing.
 */
#include "diagram/TempLink.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Calls Serialize directly, so the result holds the fields alone, without the class information
// that WriteObject adds.
std::vector<unsigned char> StoreRecord(CMessageDoc& doc, CTempLink& record)
{
    return vtest::Store(doc, [&](CArchive& ar) { record.Serialize(ar); });
}

// An end that records the link records it is told.
class CToldEnd : public CMessageObject {
public:
    // Type code and name together are what a record uses to find its end.
    CToldEnd(WORD type, const CString& name)
    {
        SetTypeCode(type);
        SetName(name);
    }
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override
    {
        CString line;
        // The casts are needed because a CString object cannot be passed as such through a
        // variable argument list to %s.
        line.Format("%d %s %d %d %s", linkKind, static_cast<LPCTSTR>(object->GetName()), position, side,
                    static_cast<LPCTSTR>(text));
        told.emplace_back(static_cast<LPCTSTR>(line));
    }
    std::vector<std::string> told;
};

CTempLink* Record(int kind, int firstType, const char* first, int secondType, const char* second, int firstSide,
                  int secondSide, const char* text)
{
    auto* record = new CTempLink;
    record->SetLinkKind(kind);
    record->SetFirstEnd(firstType, first);
    record->SetSecondEnd(secondType, second);
    record->SetSides(firstSide, secondSide);
    record->SetText(text);
    return record;
}

} // namespace

TEST(TempLink, ArchiveFormAndSidesOfMinusOne)
{
    CMessageDoc doc;
    CTempLink fresh;
    EXPECT_EQ(fresh.GetFirstSide(), -1);
    EXPECT_EQ(fresh.GetSecondSide(), -1);

    CTempLink record;
    record.SetLinkKind(3);
    record.SetFirstEnd(2, "R");
    record.SetSecondEnd(1, "E");
    record.SetText("|0,n|");
    record.SetSides(0, -1);
    const auto bytes = StoreRecord(doc, record);
    // kind | first type, name | second type, name | text | sides as 16 bits
    EXPECT_EQ(vtest::Hex(bytes), "03 00 02 00 01 52 01 00 01 45 05 7C 30 2C 6E 7C 00 00 FF FF");

    CTempLink back;
    vtest::Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetLinkKind(), 3);
    EXPECT_EQ(back.GetFirstType(), 2);
    EXPECT_EQ(back.GetFirstName(), CString("R"));
    EXPECT_EQ(back.GetSecondType(), 1);
    EXPECT_EQ(back.GetSecondName(), CString("E"));
    EXPECT_EQ(back.GetText(), CString("|0,n|"));
    // The replay of older files tells only the ends whose side is not -1.
    EXPECT_EQ(back.GetFirstSide(), 0);
    EXPECT_EQ(back.GetSecondSide(), -1);
    EXPECT_EQ(StoreRecord(doc, back), bytes);

    // Fresh values survive too: both sides stay "not told".
    CTempLink defaults;
    CTempLink defaultsBack;
    vtest::Load(doc, StoreRecord(doc, defaults), [&](CArchive& ar) { defaultsBack.Serialize(ar); });
    EXPECT_EQ(defaultsBack.GetFirstSide(), -1);
    EXPECT_EQ(defaultsBack.GetSecondSide(), -1);
}

TEST(TempLink, CreatedByNameAndTruncatedRecordRefused)
{
    CMessageDoc doc;
    CTempLink record;
    record.SetLinkKind(40);
    record.SetSides(2, 1);
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { ar.WriteObject(&record); });

    std::unique_ptr<CObject> read;
    // ReadObject creates the object itself, so the unique_ptr takes it over and frees it.
    vtest::Load(doc, bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CTempLink))); });
    auto* back = DYNAMIC_DOWNCAST(CTempLink, read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLinkKind(), 40);
    EXPECT_EQ(back->GetFirstSide(), 2);
    EXPECT_EQ(back->GetSecondSide(), 1);

    // Drops the high byte of the second side, the last field, so everything before it still reads
    // normally and the failure comes at the very end.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1);
    CMemFile file(cut);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    // The delete matters only if no exception comes: it frees the object that was then returned.
    EXPECT_THROW(delete ar.ReadObject(RUNTIME_CLASS(CTempLink)), CArchiveException);
}

TEST(TempLink, OlderFileRecordsAreToldToTheirEnds)
{
    CMessageDoc doc;
    auto* relationship = new CToldEnd(2, "PASSER");
    auto* entity = new CToldEnd(1, "CLIENT");
    doc.AddObject(relationship);
    doc.AddObject(entity);
    // A reference to the document's own list, so the records added here are the ones resolved
    // below.
    CObList& records = doc.GetLegacyLinks();
    records.AddTail(Record(4, 2, "PASSER", 1, "CLIENT", 0, -1, "t1"));
    // The lower-case name still finds "PASSER": names are matched without regard to case.
    records.AddTail(Record(3, 2, "passer", 1, "CLIENT", -1, 2, "t2"));
    records.AddTail(Record(5, 2, "PASSER", 1, "ABSENT", 0, 0, "t3"));  // an end is missing: skipped
    records.AddTail(Record(6, 1, "PASSER", 1, "CLIENT", 0, 0, "t4"));  // wrong type code: skipped
    records.AddTail(Record(7, 2, "PASSER", 1, "CLIENT", -1, -1, "t5")); // nobody told
    doc.ResolveLegacyLinks();
    // Each end is given the opposite end. The record's side arrives as position, while the side
    // argument tells which end is addressed, 1 for the first and 2 for the second. Record 4 has
    // sides 0 and -1, so only the first end hears of it, as "0 1".
    EXPECT_EQ(relationship->told, (std::vector<std::string>{"4 CLIENT 0 1 t1"}));
    EXPECT_EQ(entity->told, (std::vector<std::string>{"3 PASSER 2 2 t2"}));
    // Skipped records leave the list too, so none of the five remains for a second pass.
    EXPECT_EQ(doc.GetLegacyLinks().GetCount(), 0);
}
