/*
 * Covers business rules from their archive layout to their texts, legs, checks, comment header and
 * consolidation. Most tests set the document's model kind, add named objects, connect legs and
 * then set a text; marked names are looked up among the document's objects, so those must exist
 * first. A text lives in two forms, the readable one with marked names and a stored one with ids,
 * and a validity word tells whether the stored form can be used. Legs land in one of three lists,
 * depending on the end the rule occupies and on the attachment flag. The helpers at the top build
 * these objects and cut archives into comparable parts.
 */
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/DriverSGBD.h"
#include "document/BlocDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// Given as a byte escape so that it is one byte whatever the encoding of the source file; the size
// arithmetic of the archive tests counts on that.
const CString kMarker("\xA7"); // "§"

// "§" written into texts of the tests as "@".
CString Marked(const char* text)
{
    CString result(text);
    result.Replace("@", kMarker);
    return result;
}

// The rule is handed to the document and never deleted directly; tests that remove objects go
// through DeleteObject, which also takes care of their legs.
CRegleGestion* AddRule(CMessageDoc& doc, const char* name)
{
    auto* rule = new CRegleGestion;
    rule->SetName(name);
    doc.AddObject(rule);
    return rule;
}

CConceptualData* AddObject(CMessageDoc& doc, WORD type, const char* name)
{
    auto* object = new CConceptualData;
    object->SetTypeCode(type);
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

CInformation* AddInformation(CMessageDoc& doc, const char* name)
{
    auto* information = new CInformation;
    information->SetName(name);
    doc.AddObject(information);
    return information;
}

// A rule leg from `first` to `second`, connected both ways.
CPatteRegle* AddLeg(CMethodObject* first, CMethodObject* second, BOOL attachment = FALSE)
{
    auto* leg = new CPatteRegle;
    // Set before ConnectLink, the step that enters the leg in the lists of its ends. With the flag
    // the leg counts as an attachment of the rule at its second end, without it as a use of that
    // rule.
    leg->SetOwnerLeg(attachment);
    CMessageObject* link = leg;
    BOOL reuse = FALSE;
    ConnectLink(link, first, second, reuse);
    return leg;
}

// Walks the composition in list order. GetNextRuleLink moves the position itself, and a null
// result is skipped without ending the walk; a leg without a second end shows up as "?" instead of
// vanishing from the list.
std::vector<CString> SecondEndNames(CRegleGestion* rule)
{
    std::vector<CString> names;
    for (int position = rule->GetFirstCompositionPosition(); position >= 0;)
        if (CMessageLink* leg = rule->GetNextRuleLink(position))
            names.push_back(leg->GetSecondEnd() ? leg->GetSecondEnd()->GetName() : CString("?"));
    return names;
}

// The bytes of the rule part alone at the document's version.
std::vector<unsigned char> RulePart(CMessageDoc& doc, CRegle& rule)
{
    // The whole object starts with the bytes of its base part, so cutting off as many bytes as the
    // base alone writes leaves the rule part. Both stores must run at the same file version, or
    // the cut falls in the wrong place.
    const auto whole = Store(doc, [&](CArchive& ar) { rule.Serialize(ar); });
    const auto base = Store(doc, [&](CArchive& ar) { rule.CMethodObject::Serialize(ar); });
    return {whole.begin() + static_cast<std::ptrdiff_t>(base.size()), whole.end()};
}

// Expects two digits and one separator per byte, hence the step of 3. "07 00 " gives two bytes,
// and so does "07 00", since the loop needs just the two digits and not the blank after them.
std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Writes the short form of an archived string: one length byte, then the characters without a
// terminator. "Fam" becomes 03 46 61 6D. This form holds for texts shorter than 255 bytes; longer
// ones need another prefix.
void Append(std::vector<unsigned char>& bytes, const std::string& text)
{
    bytes.push_back(static_cast<unsigned char>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// The named-object part of a version-99 file (empty name, display settings, no records).
const char* const kNamedPartV99 = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                  "00 00 00 00 00 10 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                  "01 00 00 00 00 00 00 00 ";

// Runs an object's checks against a profile of three codes and returns those codes in the order
// they were raised. The profile is a member because each run is given a pointer to it.
struct Checks {
    CControle profile{"P", 1, ""};
    Checks()
    {
        for (short code : {25, 26, 77})
            profile.AddItem(new CControleItem(code, 3000 + code, CRegleGestion::kTypeCode, 2, FALSE));
    }
    std::vector<short> Run(CMessageObject* object)
    {
        CResultatControle run(&profile);
        object->RunChecks(&run);
        std::vector<short> codes;
        for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
            const short code = static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode();
            // Other codes are dropped, so a test compares just the three it is about.
            if (code == 25 || code == 26 || code == 77)
                codes.push_back(code);
        }
        return codes;
    }
};

} // namespace

TEST(Rule, Archive142RoundTripsByteForByte)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    CInformation* montant = AddInformation(doc, "MONTANT");
    CRegleGestion* rule = AddRule(doc, "RG");
    CRegleGestion* user = AddRule(doc, "RG2");
    CConceptualData* entity = AddObject(doc, 1, "CLIENT");
    // The three legs put the rule in three roles: first end for the composition, second end for a
    // use by another rule, and second end with the attachment flag for an attachment.
    AddLeg(rule, montant);
    AddLeg(user, rule);
    AddLeg(entity, rule, TRUE);
    rule->InsertLinkedCode(-1, AddObject(doc, 17, "H"));
    rule->SetFamily("Factures");
    rule->SetCharacteristic(35, "sélection");
    rule->SetImplementationKind(CRegleGestion::kFunction);
    // Encodes the marked name, which makes the validity 1; the logical text below is set without
    // encoding.
    rule->SetConceptualText(Marked("@MONTANT@ > 0"), TRUE, nullptr, FALSE);
    rule->SetLogicalText("montant > 0", FALSE, nullptr, FALSE);
    ASSERT_EQ(rule->GetCompositionLegs().GetCount(), 1);
    ASSERT_EQ(rule->GetUsingLegs().GetCount(), 1);
    ASSERT_EQ(rule->GetAttachmentLegs().GetCount(), 1);

    const auto bytes = Store(doc, [&](CArchive& ar) { rule->Serialize(ar); });
    // Holds none of the objects the legs refer to. The lists are therefore compared by id, and the
    // second store shows that unresolved ids are written back unchanged.
    CMessageDoc fresh;
    fresh.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion back;
    Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetFamily(), CString("Factures"));
    EXPECT_EQ(back.GetRuleType(), 2);
    EXPECT_EQ(back.GetImplementationKind(), CRegleGestion::kFunction);
    EXPECT_EQ(back.GetConceptualValidity(), 1);
    EXPECT_EQ(back.GetConceptualStoredText(), rule->GetConceptualStoredText());
    ASSERT_EQ(back.GetCompositionLegs().GetCount(), 1);
    EXPECT_EQ(back.GetCompositionLegs().GetIdAt(0), rule->GetCompositionLegs().GetIdAt(0));
    ASSERT_EQ(back.GetAttachmentLegs().GetCount(), 1);
    EXPECT_EQ(back.GetAttachmentLegs().GetIdAt(0), rule->GetAttachmentLegs().GetIdAt(0));
    EXPECT_EQ(back.GetReferrerCount(), 1);
    // Compared as hex text, so a failure shows the differing bytes in readable form.
    EXPECT_EQ(vtest::Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // The plain rule part alone.
    CRegle plain;
    plain.SetFamily("F");
    plain.SetCharacteristic(35, "Autre");
    const auto plainBytes = Store(doc, [&](CArchive& ar) { plain.Serialize(ar); });
    CRegle plainBack;
    Load(fresh, plainBytes, [&](CArchive& ar) { plainBack.Serialize(ar); });
    // Type 5 is the index of "Autre", as 2 above is that of "sélection".
    EXPECT_EQ(plainBack.GetRuleType(), 5);
    EXPECT_EQ(vtest::Hex(Store(fresh, [&](CArchive& ar) { plainBack.Serialize(ar); })), vtest::Hex(plainBytes));
}

TEST(Rule, Versions136And137CarryFewerReferenceFields)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    AddInformation(doc, "X");
    auto* rule = new CRegle;
    rule->SetName("R");
    doc.AddObject(rule);
    rule->SetConceptualText(Marked("@X@ = 1"), TRUE, nullptr, FALSE);
    rule->SetLogicalText("x = 1", FALSE, nullptr, FALSE);
    ASSERT_EQ(rule->GetConceptualValidity(), 1);
    const CString stored = rule->GetConceptualStoredText();
    // The three parts are taken from the same rule while the document's version goes down, so any
    // difference in size comes from the version alone.
    const auto v142 = RulePart(doc, *rule);
    doc.SetFileVersion(137);
    const auto v137 = RulePart(doc, *rule);
    doc.SetFileVersion(136);
    const auto v136 = RulePart(doc, *rule);
    // 137: both stored texts (length-prefixed) and one validity word; 138+: a second word.
    EXPECT_EQ(v137.size(), v136.size() + 1 + static_cast<size_t>(stored.GetLength()) + 1 + 2);
    EXPECT_EQ(v142.size(), v137.size() + 2);

    for (WORD version : {137, 136}) {
        CMessageDoc old;
        old.SetModelKind(CMessageDoc::kConceptual);
        old.SetFileVersion(version);
        AddInformation(old, "X");
        // Writer and reader have to be at the same version, since the layout depends on it.
        doc.SetFileVersion(version);
        const auto bytes = Store(doc, [&](CArchive& ar) { rule->Serialize(ar); });
        CRegle back;
        Load(old, bytes, [&](CArchive& ar) { back.Serialize(ar); });
        // Validity comes back as 0 from both versions, even though 137 has a word for it. The
        // stored text of 137 is kept but not used, and the readable text, markers included, is
        // what the getter returns.
        EXPECT_EQ(back.GetConceptualValidity(), 0) << version;
        EXPECT_EQ(back.GetConceptualStoredText(), version == 137 ? stored : CString()) << version;
        CString text;
        back.GetConceptualText(text, TRUE, nullptr);
        EXPECT_EQ(text, Marked("@X@ = 1")) << version;
    }
}

TEST(Rule, Version99AndOldLogicalModels)
{
    // Built by hand as named part, family, type word, the two texts, a spare word and a count. The
    // plain rule ends there; the managed rule needs one word more, so it gets its own copy.
    std::vector<unsigned char> bytes = FromHex(kNamedPartV99);
    Append(bytes, "Fam");
    bytes.insert(bytes.end(), {0x01, 0x00}); // type
    Append(bytes, "conceptuel");
    Append(bytes, "logique");
    bytes.insert(bytes.end(), {0x07, 0x00}); // spare word
    bytes.insert(bytes.end(), {0x00, 0x00}); // no display records
    std::vector<unsigned char> managed = bytes;
    managed.insert(managed.end(), {0x04, 0x00}); // skipped: no implementation kind before version 100

    CMessageDoc old;
    old.SetModelKind(CMessageDoc::kConceptual);
    old.SetFileVersion(99);
    CRegleGestion rule;
    Load(old, managed, [&](CArchive& ar) { rule.Serialize(ar); });
    EXPECT_EQ(rule.GetFamily(), CString("Fam"));
    EXPECT_EQ(rule.GetRuleType(), 1);
    // The extra word holds 4, yet the kind stays 0: the word is read past, not taken over.
    EXPECT_EQ(rule.GetImplementationKind(), 0);
    EXPECT_EQ(rule.GetCompositionLegs().GetCount(), 0);
    CString text;
    rule.GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, CString("conceptuel"));

    // A logical model below version 34 had the texts the other way round.
    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    logical.SetFileVersion(33);
    CRegle swapped;
    Load(logical, bytes, [&](CArchive& ar) { swapped.Serialize(ar); });
    // The same bytes as before, with the first text now landing in the logical slot and the second
    // in the conceptual one.
    swapped.GetConceptualText(text, FALSE, nullptr);
    EXPECT_EQ(text, CString("logique"));
    swapped.GetLogicalText(text, FALSE, nullptr);
    EXPECT_EQ(text, CString("conceptuel"));
}

// Legs and linked codes refer to objects by id, which has no meaning in another document. The
// paste brings the implementation kind with the path and model kind of the source, and leaves the
// lists empty.
TEST(Rule, ClipboardCarriesTheSourceModelInsteadOfLegs)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetPathName("/models/source.mcd");
    CRegleGestion* rule = AddRule(doc, "RG");
    AddLeg(rule, AddInformation(doc, "I"));
    rule->InsertLinkedCode(-1, AddObject(doc, 17, "H"));
    rule->SetImplementationKind(CRegleGestion::kProcedure);
    doc.SetClipboardMode(TRUE);
    const auto bytes = Store(doc, [&](CArchive& ar) { rule->Serialize(ar); });
    doc.SetClipboardMode(FALSE);

    CMessageDoc target;
    target.SetModelKind(CMessageDoc::kLogical);
    // Clipboard mode changes the layout, so it must be on for loading just as it was for storing.
    target.SetClipboardMode(TRUE);
    CRegleGestion pasted;
    Load(target, bytes, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetImplementationKind(), CRegleGestion::kProcedure);
    EXPECT_EQ(pasted.GetSourceModelPath(), CString("/models/source.mcd"));
    // The kind of the source document; the target is a logical model.
    EXPECT_EQ(pasted.GetSourceModelKind(), 1);
    EXPECT_EQ(pasted.GetCompositionLegs().GetCount(), 0);
    EXPECT_EQ(pasted.GetReferrerCount(), 0);
}

TEST(Rule, Characteristics)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion* rule = AddRule(doc, "RG");
    // Characteristics are set by code. The long texts 53 and 59 are given with markers and come
    // back without them from GetCharacteristic, while the exchange text keeps them.
    rule->SetCharacteristic(52, "Famille A");
    rule->SetCharacteristic(35, "CONTRôLE"); // ASCII letters fold, accented ones do not
    rule->SetCharacteristic(53, Marked("total @X@"));
    rule->SetCharacteristic(59, Marked("@T@.a"));
    rule->SetCharacteristic(35, "inconnu"); // no such label: the type stays
    struct Case {
        WORD code;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {35, kCaractText, "Contrôle"}, {52, kCaractText, "Famille A"},
        {53, kCaractLongText, "total X"}, {59, kCaractLongText, "T.a"},
    };
    // The return value tells what kind of value it is, and the text itself comes through the
    // reference.
    for (const Case& c : cases) {
        CString text;
        EXPECT_EQ(rule->GetCharacteristic(nullptr, CRegleGestion::kTypeCode, c.code, text, 0, FALSE), c.kind) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }
    EXPECT_EQ(rule->GetExchangeText(53), Marked("total @X@")) << "exported with its markers";

    // 235 procedure, 236 function, 238 free rule: "NON" for triggers and checks.
    const char* const expected[5][3] = {
        {"NON", "NON", "OUI"}, {"OUI", "NON", "NON"}, {"NON", "OUI", "NON"}, {"NON", "NON", "NON"}, {"NON", "NON", "NON"},
    };
    // The implementation kind picks the row and the code the column: kind 2 with code 236 reads
    // row 2, column 1, "OUI". Kinds 3 and 4 answer "NON" three times.
    for (short kind = 0; kind <= 4; ++kind) {
        rule->SetImplementationKind(kind);
        const WORD codes[] = {235, 236, 238};
        for (int i = 0; i < 3; ++i) {
            CString text;
            EXPECT_EQ(rule->GetCharacteristic(nullptr, CRegleGestion::kTypeCode, codes[i], text, 0, FALSE), kCaractYesNo);
            EXPECT_EQ(text, CString(expected[kind][i])) << "kind " << kind << " code " << codes[i];
        }
    }

    // Another kind: an empty text without asker, else the asker's answer.
    CConceptualData* asker = AddObject(doc, 1, "CLIENT");
    // Filled beforehand to show that the call empties the text and does not just leave it alone.
    CString text = "stale";
    EXPECT_EQ(rule->GetCharacteristic(nullptr, 1, 52, text, 0, FALSE), kCaractText);
    EXPECT_TRUE(text.IsEmpty());
    rule->GetCharacteristic(asker, 1, 1, text, 0, FALSE);
    EXPECT_EQ(text, CString("CLIENT"));

    // A damaged type word indexes no label.
    CRegle damaged;
    // Imported numbers are one higher than the stored type: "3" gives 2. "9" lies beyond the
    // labels and ends up as 5.
    damaged.SetImportedCharacteristic(35, "3");
    EXPECT_EQ(damaged.GetRuleType(), 2);
    damaged.SetImportedCharacteristic(35, "9");
    EXPECT_EQ(damaged.GetRuleType(), 5);
}

TEST(Rule, TextsKeepReferencesAcrossRenames)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    CInformation* montant = AddInformation(doc, "MONTANT");
    CRegleGestion* rule = AddRule(doc, "RG");
    // The second argument asks for encoding: the name is looked up in the document and its id goes
    // into the stored form.
    rule->SetConceptualText(Marked("@MONTANT@ = 2"), TRUE, nullptr, FALSE);
    ASSERT_EQ(rule->GetConceptualValidity(), 1);
    CString expectedStored;
    // The stored form is marker, id, colon, name, marker. With id 7 the text reads "§7:MONTANT§ =
    // 2".
    expectedStored.Format("%s%ld:MONTANT%s = 2", static_cast<LPCTSTR>(kMarker), montant->GetId(),
                          static_cast<LPCTSTR>(kMarker));
    EXPECT_EQ(rule->GetConceptualStoredText(), expectedStored);

    // The stored text still says MONTANT; decoding goes by the id, so the new name appears without
    // the rule being touched.
    montant->Rename("TOTAL");
    CString text;
    rule->GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, Marked("@TOTAL@ = 2"));
    rule->GetCharacteristic(nullptr, CRegleGestion::kTypeCode, 53, text, 0, FALSE);
    EXPECT_EQ(text, CString("TOTAL = 2"));
    EXPECT_EQ(rule->HasDanglingReferences(), 0);

    // Encoding in a conceptual model touches only the logical text there.
    rule->SetLogicalText(Marked("@MONTANT@"), TRUE, nullptr, FALSE);
    EXPECT_EQ(rule->GetLogicalValidity(), 0);

    // Setting the text as a characteristic drops the stored form.
    rule->SetCharacteristic(53, "libre");
    EXPECT_EQ(rule->GetConceptualValidity(), 0);
    rule->GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, CString("libre"));

    // An odd number of markers warns and leaves the text undecodable.
    CMessageBoxRecorder driver;
    rule->SetConceptualText(Marked("@MONTANT"), TRUE, nullptr, FALSE);
    EXPECT_EQ(rule->GetConceptualValidity(), 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_NE(driver.MessageBoxes()[0].text.Find("nombre impair"), -1);
}

TEST(Rule, CompositionFollowsTheTextWhenTheUserAgrees)
{
    // Must exist before the text is set: it catches the question and answers yes, which is what
    // lets the legs change.
    CMessageBoxRecorder driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion* rule = AddRule(doc, "RG");
    AddInformation(doc, "MONTANT");
    CInformation* taux = AddInformation(doc, "TAUX");
    AddObject(doc, 1, "CLIENT");
    CInformation* old = AddInformation(doc, "ANCIEN");
    AddLeg(rule, old);
    AddLeg(rule, taux);
    // The last argument turns on the comparison with the composition. ANCIEN is not in the text
    // and loses its leg, TAUX keeps its own and MONTANT gains one.
    rule->SetConceptualText(Marked("@MONTANT@ * @TAUX@ pour @CLIENT@ selon @RG@"), TRUE, nullptr, TRUE);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    // The low four bits of a message box type hold the button set; icon and default button lie
    // above them and are masked out.
    EXPECT_EQ(driver.MessageBoxes()[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    std::vector<CString> names = SecondEndNames(rule);
    // Sorted because the order in which legs are added is not part of the expectation.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.ToUtf8() < b.ToUtf8(); });
    EXPECT_EQ(names, (std::vector<CString>{"MONTANT", "TAUX"})) << "no leg to the rule itself or an entity";
    // Dropping a leg leaves the information itself in the document.
    EXPECT_EQ(doc.FindObject(12, "ANCIEN"), old);

    // Now the text and the composition agree: no question.
    rule->SetConceptualText(Marked("@MONTANT@ * @TAUX@"), TRUE, nullptr, TRUE);
    // The recorder counts over the whole test, so a total still at 1 means that no second question
    // was asked.
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);

    // In a logical model tables get no leg.
    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    CRegleGestion* trigger = AddRule(logical, "TR");
    AddObject(logical, 5, "COMMANDE");
    AddInformation(logical, "DATE_JOUR");
    trigger->SetLogicalText(Marked("update @COMMANDE@ set d = @DATE_JOUR@"), TRUE, nullptr, TRUE);
    EXPECT_EQ(SecondEndNames(trigger), (std::vector<CString>{"DATE_JOUR"}));
}

// A name is marked where it stands as a whole word. A letter, accented ones included, a digit, an
// underscore or a dot next to it makes it part of another name, and a name already between markers
// is not marked twice. In "x_A A.b A1 (A)" the underscore, the dot and the digit rule out three
// places, and the one in brackets is marked. An empty name leaves the text as it is.
TEST(Rule, MarkNameInText)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"A", "A + B", "@A@ + B"},
        {"A", "AB + A", "AB + @A@"},
        {"A", "x_A A.b A1 (A)", "x_A A.b A1 (@A@)"},
        {"A", "@A@ et A", "@A@ et @A@"},
        {"A", "éA Aé", "éA Aé"},
        {"MONTANT", "MONTANT", "@MONTANT@"},
        {"", "texte", "texte"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRegleGestion::MarkNameInText(c.name, Marked(c.text)), Marked(c.expected)) << c.text;
}

TEST(Rule, CompositionMatchesText)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CRegleGestion* rule = AddRule(doc, "RG");
    CConceptualData* table = AddObject(doc, 5, "T");
    CInformation* information = AddInformation(doc, "I");
    CConceptualData* attribute = AddObject(doc, 6, "T.A");
    // Maps names to ids. The pointer value is the id itself and not an address, so it must never
    // be dereferenced; the detour through uintptr_t widens it to pointer size first. The
    // unique_ptr lives until the end of the full expression, long enough for the call that takes
    // its get().
    auto map = [&](std::initializer_list<CMessageObject*> objects) {
        auto* names = new CMapStringToPtr(10);
        for (CMessageObject* object : objects)
            names->SetAt(object->GetName(), reinterpret_cast<void*>(static_cast<std::uintptr_t>(object->GetId())));
        return std::unique_ptr<CMapStringToPtr>(names);
    };
    AddLeg(rule, rule);
    AddLeg(rule, information);
    // A leg must be named in the text, and a name must have its leg, except for a table. Object T
    // of type 5 may thus be named without a leg, while T.A of type 6 may not.
    EXPECT_TRUE(rule->CompositionMatchesText(map({information}).get())) << "a leg to the rule itself is ignored";
    EXPECT_TRUE(rule->CompositionMatchesText(map({information, table}).get())) << "tables beyond the composition";
    EXPECT_FALSE(rule->CompositionMatchesText(map({information, attribute}).get()));
    EXPECT_FALSE(rule->CompositionMatchesText(map({}).get())) << "a leg the text does not name";

    // Dropping the legs the text no longer names keeps the others, in order.
    AddLeg(rule, attribute);
    rule->DropLinksNotInText(map({attribute, rule}).get());
    EXPECT_EQ(SecondEndNames(rule), (std::vector<CString>{"RG", "T.A"}));
}

TEST(Rule, CommentHeader)
{
    CDriverSGBD driver;
    // The sections must exist before the lookups below, whose results are used at once. Sections
    // 34 and 35 hold the opening and closing comment signs.
    driver.CreateDefaultSections();
    driver.FindSection(0, 34)->SetText("/*");
    driver.FindSection(0, 35)->SetText("*/");

    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    // Name and label contain comment signs on purpose, to show that the header does not let them
    // end or open a comment. The label is also long and has a line break, so it has to be wrapped.
    CRegleGestion* rule = AddRule(doc, "CALCUL*/TOTAL");
    rule->SetImplementationKind(CRegleGestion::kProcedure);
    rule->SetLibelle("Calcule le /* total*/ de la commande\r\na partir des lignes et des remises");
    CInformation* in = AddInformation(doc, "QUANTITE");
    CInformation* out = AddInformation(doc, "TOTAL");
    AddLeg(rule, in);
    CPatteRegle* outLeg = AddLeg(rule, out);
    // Not read but updated, which puts TOTAL in the output group; the leg to QUANTITE keeps its
    // defaults and goes to the input group.
    outLeg->SetRead(FALSE);
    outLeg->SetUpdated(TRUE);

    // Lines as Windows-1252 bytes, without their CR LF.
    auto lines = [](const CString& header) {
        std::vector<CString> result;
        for (int start = 0; start < header.GetLength();) {
            const int end = header.Find("\r\n", start);
            EXPECT_GE(end, 0) << "every line ends with CR LF";
            // The expectation above does not stop the loop. Without this exit an end of -1 would
            // set start to 1 and the loop would never finish.
            if (end < 0)
                break;
            result.push_back(header.Mid(start, end - start));
            start = end + 2;
        }
        return result;
    };
    const std::vector<CString> header = lines(rule->BuildCommentHeader(&driver, nullptr));
    // Stops the test here if the header is too short for the fixed indexes used further down.
    ASSERT_GT(header.size(), 10u);
    int informationLines = 0;
    for (const CString& line : header) {
        EXPECT_EQ(line.Left(2), CString("/*")) << line.ToUtf8();
        // Find returns the first match, so a match at length - 2 means there is no earlier one.
        // The search for the opening sign starts at 1 to pass over the line's own.
        EXPECT_EQ(line.Find("*/"), line.GetLength() - 2) << "the comment ends only at the end: " << line.ToUtf8();
        EXPECT_EQ(line.Find("/*", 1), -1) << "nor opens another: " << line.ToUtf8();
        // Information lines keep their fixed columns even past the width.
        if (line.Find("QUANTITE") >= 0 || line.Find(kMarker + "TOTAL" + kMarker) >= 0)
            ++informationLines;
        else
            EXPECT_EQ(line.GetLength(), 60) << line.ToUtf8();
    }
    EXPECT_EQ(informationLines, 2);
    // The width of 60 is made of 2 + 56 + 2, with two characters for each comment sign.
    EXPECT_EQ(header.front(), CString("/*") + CString('-', 56) + "*/");
    // The 15 characters are the opening sign and the 13 of "Description :"; the next line has 13
    // blanks there, so the wrapped text stays in its column.
    EXPECT_EQ(header[3].Left(15), CString("/*Description :")) << "the label, split in two lines";
    EXPECT_EQ(header[4].Left(15), CString("/*") + CString(' ', 13)) << "under the label's first column";
    // Input then output group, each followed by an empty line, then the header's own.
    const CString empty = CString("/*") + CString(' ', 56) + "*/";
    const size_t n = header.size();
    // Counting back from the closing ruler at n - 1, two empty lines come before it, and the line
    // ahead of them belongs to the output group.
    EXPECT_EQ(header[n - 2], empty);
    EXPECT_EQ(header[n - 3], empty);
    EXPECT_NE(header[n - 4], empty);

    // Only a parameter-return information: one empty line before the closing ruler.
    CRegleGestion* function = AddRule(doc, "F");
    CPatteRegle* returned = AddLeg(function, in);
    returned->SetReturnFlag(TRUE);
    returned->SetFourthFlag(TRUE);
    const std::vector<CString> single = lines(function->BuildCommentHeader(&driver, nullptr));
    EXPECT_EQ(single[single.size() - 2], empty);
    EXPECT_NE(single[single.size() - 3], empty);
    EXPECT_GE(single[single.size() - 3].Find("QUANTITE"), 0);

    // A comment syntax wider than the line still gives a width of one column.
    driver.FindSection(0, 34)->SetText(CString('<', 40));
    driver.FindSection(0, 35)->SetText(CString('>', 40));
    EXPECT_FALSE(rule->BuildCommentHeader(&driver, nullptr).IsEmpty());
}

TEST(Rule, SkeletonNeedsADriverAndAChecksTextIsItsBody)
{
    // Declared first so that it covers the whole test. The empty result below holds just as long
    // as no DBMS is chosen.
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CRegleGestion* rule = AddRule(doc, "R");
    CString text = "x";
    rule->GetLogicalTextOrSkeleton(text);
    EXPECT_TRUE(text.IsEmpty()) << "no DBMS chosen";
    rule->SetLogicalText("select 1", FALSE, nullptr, FALSE);
    // With a text of its own the rule returns that text, and the lack of a DBMS no longer matters.
    rule->GetLogicalTextOrSkeleton(text);
    EXPECT_EQ(text, CString("select 1"));
}

TEST(Rule, ChecksAndLegLists)
{
    Checks checks;
    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion* rule = AddRule(conceptual, "R");
    // A bare rule raises both 25 and 26; giving it a text and a leg clears them.
    EXPECT_EQ(checks.Run(rule), (std::vector<short>{25, 26}));
    rule->SetConceptualText("texte", FALSE, nullptr, FALSE);
    AddLeg(rule, AddInformation(conceptual, "I"));
    EXPECT_TRUE(checks.Run(rule).empty());

    CMessageDoc processing;
    processing.SetModelKind(CMessageDoc::kProcessing);
    CRegleGestion* managed = AddRule(processing, "P");
    // Code 77 comes on top in a processing model. Attaching the activity clears it, while 25 and
    // 26 stay because the rule still has neither text nor composition.
    EXPECT_EQ(checks.Run(managed), (std::vector<short>{25, 26, 77}));
    EXPECT_EQ(managed->GetExtraButtonTextId(), 0u);
    CConceptualData* activity = AddObject(processing, 66, "A");
    // An attached leg goes to the attachment list, though the rule is its second end.
    CPatteRegle* leg = AddLeg(activity, managed, TRUE);
    EXPECT_EQ(managed->GetAttachmentLegs().GetCount(), 1);
    EXPECT_EQ(managed->GetUsingLegs().GetCount(), 0);
    EXPECT_EQ(checks.Run(managed), (std::vector<short>{25, 26}));

    CResultatRequete editions;
    int subKind = 0;
    // The kind asked for is the type code of the attached object, so the activity of type 66 is
    // found through the attachment leg.
    EXPECT_EQ(managed->EnumerateForEdition(66, subKind, &editions), 0);
    ASSERT_EQ(editions.GetResults().GetCount(), 1);
    EXPECT_EQ(editions.GetResults().GetHead(), activity);

    // Deleting the rule deletes its legs.
    const LONG legId = leg->GetId();
    processing.DeleteObject(managed, 1);
    EXPECT_EQ(processing.FindById(legId), nullptr);
}

TEST(Rule, CoherenceOperations)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion* rule = AddRule(doc, "RG");
    CInformation* montant = AddInformation(doc, "MONTANT");
    AddLeg(rule, montant);
    rule->SetConceptualText("MONTANT + MONTANT_HT", FALSE, nullptr, FALSE);
    // Takes the names from the composition legs and marks them in the text, then encodes it.
    // MONTANT_HT stays unmarked because the underscore makes it a longer name.
    rule->MarkCompositionInText(FALSE, FALSE);
    CString text;
    rule->GetConceptualText(text, FALSE, nullptr);
    EXPECT_EQ(text, Marked("@MONTANT@ + MONTANT_HT"));
    EXPECT_EQ(rule->GetConceptualValidity(), 1);

    // Without markers there is nothing to decode, so the stored form is dropped and the validity
    // returns to 0.
    rule->RemoveReferenceMarkers();
    rule->GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, CString("MONTANT + MONTANT_HT"));
    EXPECT_EQ(rule->GetConceptualValidity(), 0);

    // Set again because the markers were just removed; a reference must exist before the deletion
    // can leave it dangling.
    rule->SetConceptualText(Marked("@MONTANT@"), TRUE, nullptr, FALSE);
    EXPECT_EQ(rule->HasDanglingReferences(), 0);
    doc.DeleteObject(montant, 1);
    EXPECT_EQ(rule->HasDanglingReferences(), 1);
    EXPECT_EQ(rule->GetCompositionLegs().GetCount(), 0) << "the leg went with the information";
}

TEST(Rule, WhatOtherObjectsAskOfRules)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion* rule = AddRule(doc, "RG");
    CInformation* total = AddInformation(doc, "TOTAL");
    CPatteRegle* leg = AddLeg(rule, total);
    // Marks the leg as writing TOTAL, which the search for the computing rule depends on. A new
    // rule already has the computing type, so nothing sets it here.
    leg->SetUpdated(TRUE);

    // An information lists the rules that use it for the documentation.
    CResultatRequete editions;
    int subKind = 0;
    total->EnumerateForEdition(CRegleGestion::kTypeCode, subKind, &editions);
    ASSERT_EQ(editions.GetResults().GetCount(), 1);
    EXPECT_EQ(editions.GetResults().GetHead(), rule);

    // Only a rule of type "Calcul" computes what it writes.
    EXPECT_EQ(total->GetComputingRule(), rule);
    rule->SetCharacteristic(35, "Contrôle");
    EXPECT_EQ(total->GetComputingRule(), nullptr);

    // An entity is linked to a rule that uses one of its properties.
    CConceptualData* client = AddObject(doc, 1, "CLIENT");
    auto* nom = new CPropriete;
    nom->SetName("CLIENT.NOM");
    doc.AddObject(nom);
    nom->SetOwnerCode(client);
    client->InsertProperty(-1, nom);
    // Owning a property is not enough: the entity counts as linked once the rule has a leg to that
    // property, even though no leg joins the rule and the entity directly.
    EXPECT_EQ(client->IsAlreadyLinked(rule), 0);
    AddLeg(rule, nom);
    EXPECT_EQ(client->IsAlreadyLinked(rule), 1);
}

TEST(Rule, ConsolidationComparesFamilyTypeAndTexts)
{
    CMessageDoc first;
    CMessageDoc second;
    CRegleGestion* a = AddRule(first, "RG");
    CRegleGestion* b = AddRule(second, "RG");
    // The list of equivalents includes the rule itself, then its counterpart from the other
    // document. FALSE from the comparison means that they do not differ.
    a->AddEquivalent(a);
    a->AddEquivalent(b);
    EXPECT_FALSE(a->CompareForConsolidation(nullptr));
    struct Case {
        WORD code;
        const char* value;
    };
    // Each round changes the second rule first, which must show a difference, then brings the
    // first into line, which must remove it. The next code thus starts from two equal rules, and a
    // difference can come from that code alone.
    for (const Case c : {Case{52, "Famille"}, Case{35, "Autre"}, Case{53, "texte"}, Case{59, "select"}}) {
        b->SetCharacteristic(c.code, c.value);
        EXPECT_TRUE(a->CompareForConsolidation(nullptr)) << c.code;
        a->SetCharacteristic(c.code, c.value);
        EXPECT_FALSE(a->CompareForConsolidation(nullptr)) << c.code;
    }
}
