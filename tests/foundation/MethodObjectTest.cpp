/*
 * Checks how a method object is archived, edited through numbered characteristics, renamed and
 * cloned. The first test compares archive bytes in hex with hand-written texts, then feeds older
 * layouts to the reader through the same document, whose file version selects the branch. The
 * second moves values between the text shown, the text exchanged and the text taken from other
 * tools. The third puts objects in a document, because whether a name is accepted depends on the
 * other objects there.
 */
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vtest::Load;
using vtest::Store;

// The model-object part of an unnamed object of id 2: empty texts, no viewers.
const std::string kObjectPart = "02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
// Alias "AL", label, author "MOI", admin 1, created 0x1000, modified 0x2000,
// Domaine "D", three free characteristics, admin 2 and 3, flags 1 0 1.
const std::string kMethodPart = "02 41 4C 00 03 4D 4F 49 00 00 10 00 00 00 20 00 00 01 44 00 00 00 00 00 "
                                "01 00 00 00 01 00";

} // namespace

TEST(MethodObject, ArchiveAtCurrentVersionAndOlderBranches)
{
    CMessageDoc doc;
    CMethodObject object;
    object.SetId(2);
    object.SetAlias("AL");
    object.SetAuteur("MOI");
    object.SetDomaine("D");
    object.SetCreationTime(CTime(0x1000));
    object.SetModificationTime(CTime(0x2000));
    object.SetCharacteristic(18, "OUI");
    object.SetCharacteristic(20, "oui");
    // The document is still at its current version, so these bytes are the layout without the
    // older fields: 21 bytes of kObjectPart, then kMethodPart.
    const auto bytes = Store(doc, [&](CArchive& ar) { object.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), kObjectPart + " " + kMethodPart);

    CMasterObject back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetAlias(), "AL");
    EXPECT_TRUE(back.GetActuelFlag());
    EXPECT_FALSE(back.GetFuturFlag());
    EXPECT_TRUE(back.GetValideFlag());
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // A negative stored time is replaced by the current one.
    std::vector<BYTE> damaged = bytes;
    // Skips the object part (21), alias (3), label (1), author (4) and first admin text (1), which
    // gives 30. The time is little-endian, so index 33 is its highest byte; 0xFF there turns
    // 0x1000 into 0xFF001000, negative as a signed 32-bit number.
    const size_t created = 21 + 3 + 1 + 4 + 1;
    damaged[created + 3] = 0xFF;
    CMethodObject repaired;
    // Taken before the load, so the comparison holds even if the clock moves on meanwhile.
    const CTime before = CTime::GetCurrentTime();
    Load(doc, damaged, [&](CArchive& ar) { repaired.Serialize(ar); });
    CTime time;
    repaired.GetCreationTime(time);
    EXPECT_GE(time, before);

    // Before 100: name lines and alignment (from 2), keep-aspect (from 27),
    // the legacy records, and for a master object its own list.
    const struct {
        // 99, 26 and 1 sit just under the limits 100, 27 and 2. Version 99 reads 3, 2 and 1 as
        // two-byte values for lines, alignment and keep; 26 lacks the last, and 1 lacks all three
        // and must give 1, 0 and FALSE.
        WORD version;
        std::string tail;
        int lines, alignment;
        BOOL keep;
    } cases[] = {
        {99, "03 00 02 00 01 00 00 00 00 00", 3, 2, TRUE},
        {26, "03 00 02 00 00 00 00 00", 3, 2, FALSE},
        {1, "00 00 00 00", 1, 0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        doc.SetFileVersion(c.version);
        // A pre-100 object part: the figure part (no id), then name, codes, texts, relative form.
        std::string hex = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00";
        // Version 1 gets none of the four optional zero words that follow, while 26 and 99 get all
        // of them.
        if (c.version > 3)
            hex += " 00 00";
        if (c.version > 8)
            hex += " 00 00";
        if (c.version > 9)
            hex += " 00 00";
        if (c.version > 13)
            hex += " 00 00";
        hex += " " + kMethodPart + " " + c.tail;
        std::vector<BYTE> old;
        // Steps over two hex digits and a space at a time; the bound i + 1 still accepts the last
        // pair, which has no space after it.
        for (size_t i = 0; i + 1 < hex.size(); i += 3)
            old.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        CMasterObject legacy;
        Load(doc, old, [&](CArchive& ar) { legacy.Serialize(ar); });
        EXPECT_EQ(legacy.GetLegacyNameLines(), c.lines);
        EXPECT_EQ(legacy.GetLegacyNameAlignment(), c.alignment);
        EXPECT_EQ(legacy.GetLegacyKeepAspect(), c.keep);
        EXPECT_EQ(legacy.GetId(), 0);
        EXPECT_EQ(legacy.GetAuteur(), "MOI");
    }
}

TEST(MethodObject, CharacteristicsShownExchangedAndImported)
{
    CMethodObject object;
    object.SetLibelle("Libellé");
    object.SetCaractLibre2("c2");
    object.SetTexteAdmin2("admin");
    object.SetCreationTime(CTime(1998, 3, 5, 14, 7, 0));
    object.SetModificationTime(CTime(2001, 12, 31, 23, 59, 0));
    object.SetCharacteristic(19, "Oui");
    // For dates the exchanged text adds hour and minute, as in 05/03/1998 - 14/07. Code 17 is of
    // date kind but holds a text, which is shown as empty and still exchanged.
    const struct {
        WORD code;
        int kind;
        const char* shown;
        const char* exchanged;
    } cases[] = {
        {5, kCaractText, "Libellé", "Libellé"},
        {11, kCaractDate, "05/03/1998", "05/03/1998 - 14/07"},
        {12, kCaractDate, "31/12/2001", "31/12/2001 - 23/59"},
        {15, kCaractText, "c2", "c2"},
        {17, kCaractDate, "", "admin"},
        {18, kCaractYesNo, "NON", "0"},
        {19, kCaractYesNo, "OUI", "1"},
        {2, kCaractNumber, "0", ""}, // from the model object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CString text;
        EXPECT_EQ(object.GetCharacteristic(nullptr, 0, c.code, text, 0, FALSE), c.kind);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(object.GetExchangeText(c.code), c.exchanged);
    }

    // Read back to the same minute; flags take only "1".
    CMethodObject other;
    other.ImportCharacteristic(11, object.GetExchangeText(11));
    other.ImportCharacteristic(17, "texte");
    other.ImportCharacteristic(18, "1");
    other.ImportCharacteristic(19, "oui");
    CTime time;
    other.GetCreationTime(time);
    EXPECT_EQ(time, CTime(1998, 3, 5, 14, 7, 0));
    EXPECT_EQ(other.GetTexteAdmin2(), "texte");
    EXPECT_TRUE(other.GetActuelFlag());
    EXPECT_FALSE(other.GetFuturFlag());
    // Sets the flag first, so that the FALSE below proves the import clears it rather than leaving
    // it alone.
    other.SetCharacteristic(18, "oui");
    other.ImportCharacteristic(18, "oui");
    EXPECT_FALSE(other.GetActuelFlag());

    // Dates of other tools are two digits a part, years of the 1900s.
    other.SetImportedCharacteristic(11, "15/03/02");
    // On this path "0" turns the flag on, although ImportCharacteristic takes only "1".
    other.SetImportedCharacteristic(19, "0");
    CString text;
    other.GetCharacteristic(nullptr, 0, 11, text, 0, FALSE);
    EXPECT_EQ(text, "15/03/1902");
    EXPECT_TRUE(other.GetFuturFlag());
}

TEST(MethodObject, RenamingByCharacteristicAndModificationTime)
{
    CMessageDoc doc;
    auto* client = new CMethodObject;
    client->SetTypeCode(1);
    client->SetName("CLIENT");
    auto* commande = new CMethodObject;
    commande->SetTypeCode(1);
    commande->SetName("COMMANDE");
    doc.AddObject(client);
    doc.AddObject(commande);

    // Refused, because names are compared without regard to case and CLIENT exists. The next
    // rename differs only in case from the object's own name, which does not count as a clash.
    commande->SetCharacteristic(1, "client");
    EXPECT_EQ(commande->GetName(), "COMMANDE");
    client->SetCharacteristic(1, "Client");
    EXPECT_EQ(client->GetName(), "Client");
    commande->SetCharacteristic(1, "ARTICLE");
    EXPECT_EQ(commande->GetName(), "ARTICLE");

    // A new object's times are equal; clearing the modified flag still moves the modification time.
    CMethodObject fresh;
    CTime created, modified;
    fresh.GetCreationTime(created);
    fresh.GetModificationTime(modified);
    EXPECT_EQ(created, modified);
    // Puts the time far in the past, so that only the update made by SetModified can bring it up
    // to the creation time.
    fresh.SetModificationTime(CTime(100));
    fresh.SetModified(FALSE);
    fresh.GetModificationTime(modified);
    EXPECT_GE(modified, created);

    CVRObject* copy = nullptr;
    client->SetAlias("ALIAS");
    // The clone keeps the original's id and is not added to the document, so the test deletes it.
    client->Clone(&copy, 0, 0, TRUE);
    auto* clone = static_cast<CMethodObject*>(copy);
    EXPECT_EQ(clone->GetAlias(), "ALIAS");
    EXPECT_EQ(clone->GetName(), "Client");
    EXPECT_EQ(clone->GetId(), client->GetId());
    delete clone;
}
