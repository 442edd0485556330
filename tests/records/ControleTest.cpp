// Check profiles: default criteria, effective levels, archive by version.

#include "records/Controle.h"
#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low 16 bits of the value, low byte first, as the archive reads a word: 0x8003
// becomes 03 80.
void Word(Bytes& b, unsigned value)
{
    b.push_back(static_cast<unsigned char>(value & 0xFF));
    b.push_back(static_cast<unsigned char>(value >> 8));
}
// Writes a one-byte length and then the characters, the archive's short string form. It suits
// texts under 255 bytes, since a length byte of 0xFF announces a longer form.
void Text(Bytes& b, const std::string& text)
{
    b.push_back(static_cast<unsigned char>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

// An archived profile of `version` holding `items` (code, message, type, level, mandatory).
Bytes OldProfile(unsigned version, std::initializer_list<std::initializer_list<unsigned>> items)
{
    Bytes b;
    // A tag of 0xFFFF announces a class the archive has not met yet; a schema word, the name's
    // length and the unterminated name follow. The 9 must match the length of CControle, or the
    // reader falls out of step.
    Word(b, 0xFFFF);
    Word(b, 0);
    Word(b, 9);
    for (char c : std::string("CControle"))
        b.push_back(static_cast<unsigned char>(c));
    Word(b, version);
    Text(b, "Ancien");
    Word(b, 1);
    Text(b, "desc");
    Word(b, 1);       // default
    Word(b, 1);       // one excluded kind
    Word(b, 5);
    Word(b, static_cast<unsigned>(items.size()));
    bool first = true;
    for (const auto& item : items) {
        // The first criterion spells out its class and later ones carry a back reference, 0x8000
        // plus the class number. That number changes if anything else is archived as an object
        // before this loop.
        if (first) {
            Word(b, 0xFFFF);
            Word(b, 0);
            Word(b, 13);
            for (char c : std::string("CControleItem"))
                b.push_back(static_cast<unsigned char>(c));
            first = false;
        } else {
            Word(b, 0x8003); // the item class took number 3 (profile class 1, profile 2)
        }
        for (unsigned value : item)
            Word(b, value);
        // From version 2 on a criterion carries three level flags, numbered 0 to 2 in this order.
        // Just the middle one is set, which tells a reader that takes the stored flags from one
        // that turns them all on.
        if (version > 1) {
            Word(b, 0); // conceptual
            Word(b, 1);
            Word(b, 0); // logical
        }
    }
    if (version >= 5)
        Word(b, 1);
    return b;
}

// Loads one archived profile and hands it to the caller, who must delete it. It outlives the local
// document, which serves just for the load. If nothing was read, the pointer stays null through
// the cast.
CControle* Read(const Bytes& bytes)
{
    CMessageDoc doc;
    CObject* object = nullptr;
    vtest::Load(doc, bytes, [&](CArchive& ar) { object = ar.ReadObject(RUNTIME_CLASS(CControle)); });
    return static_cast<CControle*>(object);
}

// Collects the codes in list order, duplicates included, so comparing the result with a vector
// also pins the order of the criteria. GetNext returns the current item and moves pos on, to null
// after the last one.
std::vector<short> CodesOfType(const CControle& profile, short type)
{
    std::vector<short> codes;
    for (POSITION pos = profile.GetItems().GetHeadPosition(); pos;) {
        auto* item = static_cast<CControleItem*>(profile.GetItems().GetNext(pos));
        if (item->GetTypeCode() == type)
            codes.push_back(item->GetCode());
    }
    return codes;
}

} // namespace

TEST(CheckProfile, DefaultCriteriaPerModelKind)
{
    const struct {
        WORD kind;
        std::vector<WORD> excluded;
        short type;
        std::vector<short> codes;
        short alias2Message;
    } cases[] = {
        {1, {1, 2, 4, 12, 13, 14, 15, 17, 18, 20, 3, 21, 16, 19, 72}, 1,
         {1, 41, 4, 5, 6, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 46, 50, 42}, 3120},
        {3, {5, 6, 7, 10, 12, 20, 9, 21, 72}, 9,
         {4, 5, 6, 48, 41, 2, 42, 3, 98, 99, 100, 101, 103, 106, 107, 108, 109, 110, 111, 112, 113, 114, 104}, 5176},
        {4, {62, 66, 64, 61, 67, 20, 69, 63, 68, 71, 72}, 69, {1, 41, 4, 5, 6, 2, 3, 7, 8, 9, 10, 11, 12, 81}, 3073},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CControle profile("P", c.kind, "");
        profile.BuildDefaults();
        const CWordArray& excluded = profile.GetExcludedKinds();
        // This must stay a fatal assertion: the loop below indexes by the expected count and would
        // run past the end of a shorter list.
        ASSERT_EQ(excluded.GetSize(), static_cast<int>(c.excluded.size()));
        for (size_t i = 0; i < c.excluded.size(); ++i)
            EXPECT_EQ(excluded[static_cast<int>(i)], c.excluded[i]);
        EXPECT_EQ(CodesOfType(profile, c.type), c.codes);
        // Named-object check 2 names the alias after the model kind (link types have none but type 9's).
        const short objectType = c.kind == 3 ? 5 : c.type;
        // For kind 3 the lookup uses type 5 and not the row's type 9, so 5176 is the message of an
        // object type; kinds 1 and 4 use their own types 1 and 69. The next line dereferences the
        // result, hence the fatal check.
        ASSERT_NE(profile.FindItem(2, objectType), nullptr);
        EXPECT_EQ(profile.FindItem(2, objectType)->GetMessageId(), c.alias2Message);
        // A fresh profile excludes every type: an ordinary run checks nothing.
        EXPECT_EQ(profile.GetCheckLevel(1, objectType, 0), 0);
    }
    // Mandatory and level of a few criteria of the entity.
    CControle mcd("P", 1, "");
    mcd.BuildDefaults();
    EXPECT_TRUE(mcd.FindItem(16, 1)->IsMandatory());
    EXPECT_EQ(mcd.FindItem(17, 1)->GetLevel(), 2);
    EXPECT_EQ(mcd.FindItem(41, 1)->GetMessageId(), 3112);
    // Another kind builds nothing.
    CControle none("P", 2, "");
    none.BuildDefaults();
    EXPECT_TRUE(none.GetItems().IsEmpty());
}

// Follows GetCheckLevel from a plain lookup to exclusion and pre-transformation runs. The steps
// share one profile, so their order matters: the first group needs type 1 still controlled, and
// the last lines undo the exclusion.
TEST(CheckProfile, EffectiveLevels)
{
    CControle profile("P", 1, "");
    profile.AddItem(new CControleItem(4, 3075, 1, 2, FALSE));
    profile.AddItem(new CControleItem(4, 3075, 1, 3, FALSE)); // a second match is never reached
    // Level 0 but mandatory, against criterion 17 with level 1 and not mandatory. The pair shows
    // that the mandatory flag, not the level, keeps a check alive for an excluded type before a
    // transformation.
    profile.AddItem(new CControleItem(16, 3087, 1, 0, TRUE));
    profile.AddItem(new CControleItem(17, 3088, 1, 1, FALSE));
    auto* activity = new CControleItem(63, 20091, 66, 2, FALSE);
    activity->SetLevelFlag(1, FALSE); // not for organisational activities
    profile.AddItem(activity);

    EXPECT_EQ(profile.GetCheckLevel(4, 1, 0), 2);
    EXPECT_EQ(profile.GetCheckLevel(16, 1, 0), 1) << "mandatory with level 0 still an error";
    EXPECT_EQ(profile.GetCheckLevel(99, 1, 0), 0);
    EXPECT_EQ(profile.GetCheckLevel(63, 66, 1), 0);
    EXPECT_EQ(profile.GetCheckLevel(63, 66, 2), 2);
    EXPECT_EQ(profile.GetCheckLevel(63, 66, 3), 2) << "a sub-kind of 3 applies no filter";

    // Excluded: nothing in an ordinary run; only the mandatory ones before a transformation.
    profile.SetKindControlled(1, FALSE);
    profile.SetKindControlled(1, FALSE);
    EXPECT_EQ(profile.GetExcludedKinds().GetSize(), 1);
    EXPECT_EQ(profile.GetCheckLevel(4, 1, 0), 0);
    profile.SetPreTransformation(TRUE);
    EXPECT_EQ(profile.GetCheckLevel(16, 1, 0), 1);
    EXPECT_EQ(profile.GetCheckLevel(17, 1, 0), 0) << "not mandatory, even at level 1";
    profile.SetPreTransformation(FALSE);
    profile.SetKindControlled(1, TRUE);
    EXPECT_TRUE(profile.IsKindControlled(1));
    EXPECT_EQ(profile.GetExcludedKinds().GetSize(), 0);
}

TEST(CheckProfile, CurrentVersionRoundTrip)
{
    CMessageDoc doc;
    CControle profile("Mon contrôle", 3, "Une description");
    profile.BuildDefaults();
    profile.SetKindControlled(5, TRUE);
    profile.SetDefault(TRUE);
    profile.SetApplyToCurrentSubModel(TRUE);
    profile.SetApplyToSelection(TRUE);
    profile.SetPreTransformation(TRUE);
    static_cast<CControleItem*>(profile.GetItems().GetHead())->SetLevelFlag(2, FALSE);

    const Bytes bytes = vtest::Store(doc, [&](CArchive& ar) { ar.WriteObject(&profile); });
    CControle* back = Read(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "Mon contrôle");
    EXPECT_EQ(back->GetDescription(), "Une description");
    EXPECT_EQ(back->GetModelKind(), 3);
    EXPECT_TRUE(back->IsDefault());
    EXPECT_TRUE(back->IsApplyToCurrentSubModel());
    EXPECT_FALSE(back->IsApplyToSelection()) << "not stored";
    EXPECT_FALSE(back->IsPreTransformation()) << "not stored";
    EXPECT_EQ(back->GetItems().GetCount(), profile.GetItems().GetCount());
    EXPECT_FALSE(static_cast<CControleItem*>(back->GetItems().GetHead())->GetLevelFlag(2));
    EXPECT_TRUE(back->IsKindControlled(5));
    EXPECT_FALSE(back->IsKindControlled(6));
    // Written again, the same bytes.
    EXPECT_EQ(vtest::Store(doc, [&](CArchive& ar) { ar.WriteObject(back); }), bytes);

    // A copy takes criteria as new objects, without the run-time flags.
    CControle* copy = nullptr;
    profile.CopyTo(&copy);
    EXPECT_EQ(copy->GetItems().GetCount(), profile.GetItems().GetCount());
    EXPECT_NE(copy->GetItems().GetHead(), profile.GetItems().GetHead());
    // The sub-model flag survives the archive but not CopyTo, so the two ways of duplicating a
    // profile are not interchangeable.
    EXPECT_FALSE(copy->IsApplyToCurrentSubModel());
    delete copy;
    delete back;
}

TEST(CheckProfile, OlderVersionsAreUpgraded)
{
    // Version 1: five words per criterion, no sub-model word; a criterion of the obsolete type 8.
    CControle* v1 = Read(OldProfile(1, {{1, 3072, 1, 1, 1}, {4, 3075, 8, 2, 0}}));
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->GetName(), "Ancien");
    EXPECT_TRUE(v1->IsDefault());
    EXPECT_FALSE(v1->IsKindControlled(5));
    EXPECT_FALSE(v1->IsApplyToCurrentSubModel());
    const CControleItem* first = v1->FindItem(1, 1);
    ASSERT_NE(first, nullptr);
    // Version 1 data has no flag words, so all three must come out set; the version 4 profile
    // below keeps its stored 0, 1, 0.
    EXPECT_TRUE(first->GetLevelFlag(0) && first->GetLevelFlag(1) && first->GetLevelFlag(2));
    EXPECT_EQ(v1->FindItem(4, 8), nullptr) << "type 8 is gone";
    ASSERT_NE(v1->FindItem(56, 2), nullptr);
    EXPECT_EQ(v1->FindItem(56, 2)->GetMessageId(), 5177);
    EXPECT_NE(v1->FindItem(83, 61), nullptr);
    // These type 9 criteria come from the upgrade, as the archive held none. They match the
    // defaults of kind 3 without the leading 4, 5 and 6, in the same order.
    EXPECT_EQ(CodesOfType(*v1, 9), (std::vector<short>{48, 41, 2, 42, 3, 98, 99, 100, 101, 103, 106, 107, 108, 109,
                                                        110, 111, 112, 113, 114, 104}));
    EXPECT_TRUE(v1->FindItem(48, 9)->IsMandatory());
    delete v1;

    // Version 4: no step-4 criterion, no sub-model word; the level flags as read.
    CControle* v4 = Read(OldProfile(4, {{1, 3072, 1, 1, 1}}));
    ASSERT_NE(v4, nullptr);
    EXPECT_EQ(v4->FindItem(56, 2), nullptr);
    EXPECT_FALSE(v4->FindItem(1, 1)->GetLevelFlag(0));
    EXPECT_TRUE(v4->FindItem(1, 1)->GetLevelFlag(1));
    EXPECT_FALSE(v4->IsApplyToCurrentSubModel());
    delete v4;

    // Version 10 reads the sub-model word and only gains the step-11 criterion.
    CControle* v10 = Read(OldProfile(10, {{1, 3072, 1, 1, 1}}));
    ASSERT_NE(v10, nullptr);
    EXPECT_TRUE(v10->IsApplyToCurrentSubModel());
    // The version 1 list above ends with 104 as well, because an older profile passes through this
    // step too.
    EXPECT_EQ(CodesOfType(*v10, 9), std::vector<short>{104});
    delete v10;
}

TEST(CheckProfile, ACorruptCountIsRefused)
{
    Bytes bytes = OldProfile(11, {{1, 3072, 1, 1, 1}});
    // The criterion's five words and three flags take 16 bytes and the sub-model word 2, which
    // makes 18. The count of 1 and the item's class tag remain, so the reader starts on a
    // criterion and runs out of data. Adding a trailing word to OldProfile changes this number.
    bytes.resize(bytes.size() - 18); // the criterion and the sub-model word cut off
    CMessageDoc doc;
    EXPECT_THROW(vtest::Load(doc, bytes, [&](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CControle)); }),
                 CArchiveException);
}
