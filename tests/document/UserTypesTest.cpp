// User types: the record's archive versions, the map's lookups, copies and
// merges, the installation's file, and applying a type to data items.

#include "LibraryFixture.h"

#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"

#include <set>

namespace {

using Bytes = std::vector<unsigned char>;

// The caller owns the new type: it goes to a map, which keeps it, or into a unique_ptr.
CUserType* MakeType(WORD code, const char* name, const char* label = "")
{
    auto* type = new CUserType;
    type->m_wCode = code;
    type->m_strName = name;
    type->m_strLabel = label;
    return type;
}

// "Montant": every kind of field set to something recognisable.
CUserType* Amount()
{
    CUserType* type = MakeType(7, "Montant");
    type->m_strLength = "10";
    type->m_strDecimals = "2";
    type->m_wDataType = 372;
    type->m_wUpperCase = 1;
    type->m_wComputed = 0;
    type->m_dwCounter = 1;
    type->m_lInitialValue = 100;
    type->m_lIncrement = 5;
    auto* attribute = new CExtendedAttributeItem;
    attribute->SetValue("X");
    attribute->SetSecondCode(7);
    // Generator 3, attribute 12: the map key joins both as five digits each, "0000300012".
    type->SetExtAttribute(3, 12, attribute);
    type->m_codedValues.AddTail(new CValeurCodee("E", "Euro"));
    return type;
}

// Writes one object and returns its bytes. The inner scope matters: the archive must close and
// flush into the file before Detach takes the bytes. With a document attached, its file version
// picks the record layout; with null, the current one is written.
Bytes Store(CObject& object, CMessageDoc* doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (doc)
            doc->AttachArchive(ar);
        object.Serialize(ar);
    }
    return file.Detach();
}

// The reverse of Store, with the same rule for the document. Exceptions thrown while reading pass
// through to the test, and whatever the object had read by then stays in it.
void Load(CObject& object, const Bytes& bytes, CMessageDoc* doc)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    if (doc)
        doc->AttachArchive(ar);
    object.Serialize(ar);
}

// The record of Amount() up to the computed flag, after its version word.
const std::string kHead = "07 00 07 4D 6F 6E 74 61 6E 74 00 02 31 30 01 32 74 01 00 02 00 00 00 00 00 00 00 "
                          "02 00 01 00 02 00 02 00 00 00";
// Counter 1, initial value 100 and increment 5 as little-endian 32-bit numbers: 64 00 00 00 is
// 100.
const std::string kCounters = "01 00 00 00 64 00 00 00 05 00 00 00";
// A count of 1, then the key with its length byte 0A, 10 characters. FF FF announces a new class:
// schema 0, name length 16 hex, 22 characters. The item follows: "X" with its length, the first
// code 0 and the second code 7.
const std::string kAttributes = "01 00 0A 30 30 30 30 33 30 30 30 31 32 FF FF 00 00 16 00 43 45 78 74 65 6E 64 65 64 "
                                "41 74 74 72 69 62 75 74 65 49 74 65 6D 01 58 00 00 07 00";
const std::string kCodedValues = "01 00 FF FF 00 00 0C 00 43 56 61 6C 65 75 72 43 6F 64 65 65 01 45 04 45 75 72 6F";

// Expects two digits and one separator per byte, hence the step of 3: "07 00" reads at 0 and 3 and
// gives 7 and 0. The last byte needs no separator after it.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

class UserTypeMerge : public LibraryFixture {};

} // namespace

TEST(UserTypeRecords, VersionFollowsTheDocumentAndOlderRecordsRead)
{
    // File versions 132 and 142 give record version 3; 131 gives version 2, whose bytes lack the
    // counters. The expected counter, initial value and increment for it are therefore the
    // defaults 0, 1 and 1, not the stored type's 1, 100 and 5.
    struct Case {
        WORD fileVersion;
        std::string bytes;
        LONG counter, initial, increment;
        int attributes;
    } const cases[] = {
        {142, "03 00 " + kHead + " " + kCounters + " " + kAttributes + " " + kCodedValues, 1, 100, 5, 1},
        {132, "03 00 " + kHead + " " + kCounters + " " + kAttributes + " " + kCodedValues, 1, 100, 5, 1},
        {131, "02 00 " + kHead + " " + kAttributes + " " + kCodedValues, 0, 1, 1, 1},
    };
    std::unique_ptr<CUserType> amount(Amount());
    for (const Case& c : cases) {
        CMessageDoc doc;
        doc.SetFileVersion(c.fileVersion);
        const Bytes written = Store(*amount, &doc);
        EXPECT_EQ(vtest::Hex(written), c.bytes) << c.fileVersion;
        CUserType read;
        Load(read, written, &doc);
        EXPECT_EQ(read.m_strName, "Montant");
        EXPECT_EQ(read.m_dwCounter, static_cast<DWORD>(c.counter)) << c.fileVersion;
        EXPECT_EQ(read.m_lInitialValue, c.initial);
        EXPECT_EQ(read.m_lIncrement, c.increment);
        EXPECT_EQ(read.GetExtAttributeMap().GetCount(), c.attributes);
        ASSERT_EQ(read.m_codedValues.GetCount(), 1);
        EXPECT_EQ(static_cast<CValeurCodee*>(read.m_codedValues.GetHead())->GetMeaning(), "Euro");
    }
    // Outside a document: the current record.
    EXPECT_EQ(Store(*amount, nullptr)[0], 3);

    // Version 1: no counters, no attributes; the coded values follow the computed flag.
    CUserType old;
    Load(old, FromHex("01 00 " + kHead + " " + kCodedValues), nullptr);
    EXPECT_EQ(old.m_wDataType, 372);
    EXPECT_EQ(old.GetExtAttributeMap().GetCount(), 0);
    EXPECT_EQ(old.m_codedValues.GetCount(), 1);
}

TEST(UserTypeRecords, ExtendedAttributesByGenerator)
{
    CUserType type;
    // Four items, valued generator * 10 + attribute: 15, 16, 25 and 26.
    for (WORD generator : {1, 2})
        for (WORD attribute : {5, 6}) {
            auto* item = new CExtendedAttributeItem;
            item->SetValue(CString::FromAnsi(std::to_string(generator * 10 + attribute)));
            type.SetExtAttribute(generator, attribute, item);
        }
    CMapWordToOb ofTwo;
    ofTwo.SetAt(99, nullptr); // emptied first
    // The result map only borrows the items; the type still owns them. Entry 99 is gone
    // afterwards, so the count is 2, not 3.
    type.GetExtAttributes(2, ofTwo);
    ASSERT_EQ(ofTwo.GetCount(), 2);
    CObject* item = nullptr;
    ASSERT_TRUE(ofTwo.Lookup(6, item));
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(item)->GetValue(), "26");
    CMapWordToOb all;
    // Generator 0 stands for all of them. Four items share the numbers 5 and 6, so the result
    // holds two entries; which generator's item stays is not fixed here.
    type.GetExtAttributes(0, all);
    EXPECT_EQ(all.GetCount(), 2); // one per attribute number: the numbers repeat across generators

    type.RemoveExtAttributes(1);
    EXPECT_EQ(type.GetExtAttributeMap().GetCount(), 2);
    type.GetExtAttributes(1, ofTwo);
    EXPECT_EQ(ofTwo.GetCount(), 0);

    // A copy takes new items: value, second code, transient word; the first code stays 0.
    std::unique_ptr<CUserType> source(Amount());
    // The target still holds the two items of generator 2. A count of 1 after the copy shows that
    // they are replaced, not merged.
    CUserType* copy = &type;
    source->CopyTo(copy);
    ASSERT_EQ(type.GetExtAttributeMap().GetCount(), 1);
    CMapWordToOb copied, original;
    type.GetExtAttributes(3, copied);
    source->GetExtAttributes(3, original);
    CObject *mine = nullptr, *theirs = nullptr;
    ASSERT_TRUE(copied.Lookup(12, mine));
    ASSERT_TRUE(original.Lookup(12, theirs));
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(mine)->GetSecondCode(), 7u);
    EXPECT_EQ(type.m_lIncrement, 5);
    EXPECT_NE(type.m_codedValues.GetHead(), source->m_codedValues.GetHead());
}

TEST(UserTypeRecords, AnAttributeReplacedWhileReadingCannotBeReferredToAgain)
{
    // The same key twice: the first item is deleted when the second takes
    // its place; a coded value that refers back to it is a bad reference.
    const std::string key = "0A 30 30 30 30 33 30 30 30 31 32";
    // Archive numbers run over classes and objects together: the class is 1, the first item 2, the
    // second 3. 01 80 reuses class 1 for the second item, valued "Y"; the lone coded value then is
    // 02 00, a reference to the first item.
    const std::string bytes = "03 00 " + kHead + " " + kCounters + " 02 00 " + key +
                              " FF FF 00 00 16 00 43 45 78 74 65 6E 64 65 64 41 74 74 72 69 62 75 74 65 49 74 65 6D"
                              " 01 58 00 00 07 00 " + key + " 01 80 01 59 00 00 07 00 01 00 02 00";
    CUserType read;
    try {
        Load(read, FromHex(bytes), nullptr);
        ADD_FAILURE() << "a reference to a deleted attribute was accepted";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::badIndex);
    }
    // The second item took the key before the failure, and stays.
    EXPECT_EQ(read.GetExtAttributeMap().GetCount(), 1);
}

TEST(UserTypeRecords, Description)
{
    CUserType type;
    type.m_strName = "Quantités";
    type.m_wDataType = 368;
    type.m_wMultiValued = 1;
    type.m_wValueCount = 12;
    type.m_strLength = "10";
    type.m_strDecimals = "2";
    CString name, typeText = "inchangé", length;
    type.Describe(name, typeText, length);
    EXPECT_EQ(name, "Quantités");
    // The name is string 3731 plus the data type, here 4099; a multi-valued flag of 1 adds the
    // value count in brackets.
    EXPECT_EQ(typeText, AfxLoadString(3731 + 368) + "[12]");
    EXPECT_EQ(length, "10,2");

    type.m_wDataType = 388;
    type.m_strOtherTypeName = "GEO";
    // With 2 here no bracket follows, though the value count is still 12. Without decimals the
    // length has no comma either.
    type.m_wMultiValued = 2;
    type.m_strDecimals.Empty();
    type.Describe(name, typeText, length);
    EXPECT_EQ(typeText, "GEO");
    EXPECT_EQ(length, "10");

    type.m_wDataType = 0;
    typeText = "inchangé";
    type.Describe(name, typeText, length);
    EXPECT_EQ(typeText, "inchangé");
}

TEST(UserTypeMaps, LookupsAddCopyAndArchive)
{
    CUserTypesMap map;
    CUserType* amount = Amount();
    EXPECT_EQ(map.AddType(amount), amount);
    map.AddType(MakeType(9, "Libellé"));
    map.SetLastCode(9);
    EXPECT_EQ(map.FindByName("montant"), amount);
    EXPECT_EQ(map.FindByCode(7), amount);
    EXPECT_EQ(map.FindByCode(8), nullptr);

    // A name that differs only by case is a duplicate. AddType hands back the type already there
    // and does not take the new one, so the unique_ptr still deletes it.
    std::unique_ptr<CUserType> sameName(MakeType(30, "MONTANT"));
    EXPECT_EQ(map.AddType(sameName.get()), amount);
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.FindByCode(30), nullptr);

    CUserTypesMap copy;
    // Must disappear: CopyTo replaces the target's content, last code included.
    copy.AddType(MakeType(1, "Ancien"));
    map.CopyTo(copy);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.FindByName("Ancien"), nullptr);
    EXPECT_EQ(copy.GetLastCode(), 9);
    ASSERT_NE(copy.FindByCode(7), nullptr);
    EXPECT_NE(copy.FindByCode(7), amount);

    const Bytes written = Store(map, nullptr);
    EXPECT_EQ(vtest::Hex(Bytes(written.begin(), written.begin() + 6)), "02 00 09 00 07 00"); // count, last code, lowest code
    CUserTypesMap read;
    Load(read, written, nullptr);
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetLastCode(), 9);
    EXPECT_EQ(read.FindByCode(7)->m_strName, "Montant");
    EXPECT_EQ(Store(read, nullptr), written);

    // A second entry that refers back to the first type would give it two owners.
    CUserTypesMap single;
    single.AddType(MakeType(1, "A"));
    Bytes twice = Store(single, nullptr);
    // Raises the count word from 1 to 2. The appended entry is code 2 followed by object number 2,
    // which is the first type, as its class took number 1.
    twice[0] = 2;
    twice.insert(twice.end(), {0x02, 0x00, 0x02, 0x00});
    CUserTypesMap refused;
    EXPECT_THROW(Load(refused, twice, nullptr), CArchiveException);
    EXPECT_EQ(refused.GetCount(), 1);

    // Removal gives the type back to the caller, who must delete it; the second call finds nothing
    // and returns FALSE.
    EXPECT_TRUE(map.RemoveType(amount));
    EXPECT_FALSE(map.RemoveType(amount));
    delete amount;
}

TEST(UserTypeMaps, ATypeReplacedWhileReadingCannotBeReferredToAgain)
{
    // The file names code 7 twice: the first type is deleted when the second
    // takes its code. A third entry that refers back to it, or to a part
    // of it, is refused as a bad reference instead of reaching freed memory.
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        std::unique_ptr<CUserType> first(Amount());
        std::unique_ptr<CUserType> second(MakeType(7, "Autre"));
        CObject* attribute = nullptr;
        first->GetExtAttributeMap().Lookup("0000300012", attribute);
        // The type itself, its coded value and its attribute: all three go away when the type with
        // code 7 is replaced.
        const CObject* parts[] = {first.get(), first->m_codedValues.GetHead(), attribute};
        ASSERT_NE(parts[part], nullptr);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Count 3, last code 9, then the first entry's code. Each entry is a code word
            // followed by its object.
            ar << WORD(3) << WORD(9) << WORD(7);
            ar.WriteObject(first.get());
            ar << WORD(7);
            ar.WriteObject(second.get());
            ar << WORD(8);
            ar.WriteObject(parts[part]);
        }
        CUserTypesMap read;
        try {
            Load(read, file.Detach(), nullptr);
            ADD_FAILURE() << "a reference to a deleted type was accepted";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.m_cause, CArchiveException::badIndex);
        }
        ASSERT_NE(read.FindByCode(7), nullptr);
        EXPECT_EQ(read.FindByCode(7)->m_strName, "Autre");
    }
}

TEST_F(UserTypeMerge, AnswersAreHonouredTypeByType)
{
    // One source serves every case. Its labels differ from the targets', which is how the checks
    // tell a replaced type from a kept one.
    const auto source = [] {
        auto map = std::make_unique<CUserTypesMap>();
        map->AddType(MakeType(1, "Code", "nouveau code"));
        map->AddType(MakeType(2, "Date", "nouvelle date"));
        map->AddType(MakeType(3, "Nom", "nouveau nom"));
        map->SetLastCode(3);
        return map;
    }();

    // Into an empty map: no question, codes from the last one given.
    CUserTypesMap empty;
    ASSERT_TRUE(empty.MergeFrom(*source));
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(empty.GetLastCode(), 3);
    std::set<WORD> codes;
    for (POSITION pos = empty.GetStartPosition(); pos;)
        codes.insert(empty.GetNextType(pos)->m_wCode);
    // Compared as a set, since which type gets which code depends on the order in which the map is
    // walked.
    EXPECT_EQ(codes, (std::set<WORD>{1, 2, 3}));
    EXPECT_EQ(source->GetCount(), 3);

    struct Case {
        int first, second; // answers to the two questions
        BOOL merged;
    } const cases[] = {{IDNO, IDYES, TRUE}, {IDNO, IDNO, TRUE}, {IDYES, IDCANCEL, FALSE}};
    for (const Case& c : cases) {
        CUserTypesMap target;
        target.AddType(MakeType(5, "code", "ancien code"));
        target.AddType(MakeType(6, "DATE", "ancienne date"));
        target.SetLastCode(6);
        m_shown.clear();
        m_answers = {c.first, c.second};
        EXPECT_EQ(target.MergeFrom(*source), c.merged);

        // One question per duplicate, naming it.
        ASSERT_EQ(m_shown.size(), 2u);
        std::vector<CString> asked;
        for (const char* name : {"Code", "Date"}) {
            CString text;
            text.Format(GetDLLString(10088, 1), name);
            asked.push_back(text);
        }
        EXPECT_TRUE((m_shown == asked) || (m_shown == std::vector<CString>{asked[1], asked[0]}));
        // The walk order is not fixed, so the answers are matched to the types from the first
        // question shown. With IDNO, IDYES and Date asked first, Date keeps its old label and Code
        // gets the new one.
        const bool codeFirst = m_shown[0] == asked[0];
        const int codeAnswer = codeFirst ? c.first : c.second;
        const int dateAnswer = codeFirst ? c.second : c.first;

        // The first answer was IDYES, yet cancelling the second question must leave both old types
        // and the last code as they were: a merge happens whole or not at all.
        if (!c.merged) {
            EXPECT_EQ(target.GetCount(), 2);
            EXPECT_EQ(target.GetLastCode(), 6);
            EXPECT_EQ(target.FindByCode(5)->m_strLabel, "ancien code");
            EXPECT_EQ(target.FindByCode(6)->m_strLabel, "ancienne date");
            continue;
        }
        EXPECT_EQ(target.GetCount(), 3);
        EXPECT_EQ(target.GetLastCode(), 9); // grown by every source type
        // A replaced type keeps its code, so the items that use it stay valid.
        EXPECT_EQ(target.FindByCode(5)->m_strLabel, codeAnswer == IDYES ? "nouveau code" : "ancien code");
        EXPECT_EQ(target.FindByCode(6)->m_strLabel, dateAnswer == IDYES ? "nouvelle date" : "ancienne date");
        const CUserType* added = target.FindByName("Nom");
        ASSERT_NE(added, nullptr);
        // The last code went from 6 to 9 for three source types, though only Nom was added. Its
        // code is therefore 7, 8 or 9, depending on when the walk reaches it.
        EXPECT_GE(added->m_wCode, 7);
        EXPECT_LE(added->m_wCode, 9);
    }
}

TEST_F(UserTypeMerge, NewCodesSkipCodesInUse)
{
    // A map whose last code fell behind its types.
    CUserTypesMap target;
    target.AddType(MakeType(1, "Un"));
    target.AddType(MakeType(2, "Deux"));
    CUserTypesMap source;
    source.AddType(MakeType(1, "Trois"));
    // The source's code 1 is not kept: 1 and 2 are taken, so Trois gets 3 and the last code
    // follows.
    ASSERT_TRUE(target.MergeFrom(source));
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.FindByCode(1)->m_strName, "Un");
    EXPECT_EQ(target.FindByCode(3)->m_strName, "Trois");
    EXPECT_EQ(target.GetLastCode(), 3);
}

TEST_F(UserTypeMerge, TheInstallationFile)
{
    CUserTypesMap map;
    map.AddType(MakeType(4, "Gardé"));
    EXPECT_FALSE(map.Load()); // missing: nothing said
    EXPECT_EQ(map.GetCount(), 1);

    CUserTypesMap installed;
    installed.AddType(Amount());
    installed.AddType(MakeType(8, "Second"));
    installed.SetLastCode(8);
    const Bytes whole = Store(installed, nullptr);
    vtest::WriteAll(File("VANDREL.UST"), std::string(whole.begin(), whole.end()));
    EXPECT_TRUE(map.Load());
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.FindByName("Gardé"), nullptr);
    EXPECT_EQ(map.GetLastCode(), 8);

    // Damaged in the second type: the first is kept, without a message.
    const Bytes cut(whole.begin(), whole.end() - 3);
    vtest::WriteAll(File("VANDREL.UST"), std::string(cut.begin(), cut.end()));
    EXPECT_TRUE(map.Load());
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(m_shown.empty());

    vtest::WriteAll(File("VANDREL.UST"), "");
    // An empty file also gives TRUE, unlike a missing one, and the map still has one type.
    EXPECT_TRUE(map.Load());
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(UserTypeUse, CollectAndApplyToDataItems)
{
    CMessageDoc doc;
    const auto addItem = [&doc](WORD typeCode, WORD userType) {
        auto* item = new CDataItem;
        item->SetTypeCode(typeCode);
        item->SetName("E.P");
        item->SetUserType(userType);
        doc.AddObject(item);
        return item;
    };
    CDataItem* property = addItem(4, 7);
    addItem(4, 8);
    addItem(9, 7); // a key: not a user of types
    // Together with property it makes a list of two kinds, type codes 4 and 12, for which mixed
    // comes back TRUE.
    CDataItem* information = addItem(12, 7);

    std::unique_ptr<CUserType> amount(Amount());
    CObList users;
    BOOL mixed = FALSE;
    amount->CollectUsers(&doc, users, mixed);
    ASSERT_EQ(users.GetCount(), 2);
    EXPECT_EQ(users.GetHead(), property);
    EXPECT_EQ(users.GetTail(), information);
    EXPECT_TRUE(mixed);

    // State the type will meet: lower case conflicts with its upper case, stable is something it
    // leaves open, and the coded value is to be replaced.
    property->SetLowerCase(TRUE);
    property->SetStable(TRUE);
    property->AddCodedValue(new CValeurCodee("old", ""));
    amount->ApplyToItems(users);
    EXPECT_EQ(property->GetDataType(), 372u);
    EXPECT_EQ(property->GetLength(), 10);
    EXPECT_EQ(property->GetDecimals(), 2);
    EXPECT_TRUE(property->IsUpperCase());
    EXPECT_FALSE(property->IsLowerCase());
    EXPECT_TRUE(property->IsStable()); // not set by the type: the item's own
    EXPECT_FALSE(property->IsComputed());
    EXPECT_TRUE(property->IsCounter());
    EXPECT_EQ(property->GetCounterInitialValue(), 100);
    EXPECT_EQ(property->GetCounterIncrement(), 5);
    ASSERT_EQ(property->GetCodedValueList().GetCount(), 1);
    EXPECT_EQ(static_cast<CValeurCodee*>(property->GetCodedValueList().GetHead())->GetValue(), "E");
    EXPECT_NE(property->GetCodedValueList().GetHead(), amount->m_codedValues.GetHead());

    // Lower case set by the type clears upper case.
    amount->m_wUpperCase = kUserTypeNotSet;
    amount->m_wLowerCase = 1;
    // This item got upper case from the first pass; it is the lower-case flag that clears it now,
    // as the type no longer sets upper case.
    amount->ApplyToItem(information);
    EXPECT_TRUE(information->IsLowerCase());
    EXPECT_FALSE(information->IsUpperCase());
}
