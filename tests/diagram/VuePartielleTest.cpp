/*
 * Exercises a sub-model, CVuePartielle, inside a real CMessageDoc: its archive layouts, its texts
 * and dates, and its handling of figures, stations, selection and hit searches. The fixture
 * installs the style tables, then gives the document one sub-model, which the tests fill through
 * Show. Show makes a model object, has the sub-model create a figure for it and places that
 * figure. The archive tests instead pass bytes through Store and Load, which tie an in-memory
 * archive to the document because the document's file version decides which layout is read or
 * written. Order in the lists matters throughout: the drawing order runs from the bottom figure to
 * the top one.
 */
#include "records/OptionsAffichage.h"
#include "diagram/VuePartielle.h"
#include "diagram/SymbolStyles.h"
#include "diagram/StyleTables.h"
#include "diagram/ViewerFigures.h"
#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/File.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Runs one save in memory and returns its bytes. The path stands in for the name of the model
// file, from which a linked file's relative path is worked out, so it must be set before write
// runs.
std::vector<BYTE> Store(CMessageDoc& doc, const std::function<void(CArchive&)>& write, const CString& path = {})
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.AttachArchive(ar);
    ar.m_strFileName = path;
    write(ar);
    // Closing flushes what the archive still buffers into the memory file; taking the data earlier
    // could return a truncated save.
    ar.Close();
    return file.Data();
}

// Counterpart of Store: the document is attached first so that the reader finds the file version,
// and the path plays the place the model is opened from.
void Load(CMessageDoc& doc, const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
          const CString& path = {})
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    ar.m_strFileName = path;
    read(ar);
    // A reader that stops short would still fill its fields plausibly. Requiring that nothing is
    // left over proves the whole layout was consumed, which the tests of older versions rely on.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// Expects two digits and one separator per byte, hence the step of 3. The last pair needs no
// trailing space: for "03 00", i is 0 then 3, and 3 + 1 is still below the length 5. Text that is
// not hexadecimal makes stoi throw.
std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A model object of a given type code shown by an object figure.
class CShown : public CMessageObject {
public:
    explicit CShown(WORD type) { SetTypeCode(type); }
    // A new figure on each call, so one object can be shown several times in the same sub-model,
    // as the nearest-figure test does.
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// Members are destroyed in reverse order, so the document and the figures it holds go before the
// style tables. Keep tables declared ahead of doc.
class SubModels : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        sub = new CVuePartielle("Principal");
        sub->SetId(3);
        doc.AddSubModel(sub);
    }
    CMessageObject* Object(WORD type)
    {
        auto* object = new CShown(type);
        doc.AddObject(object);
        return object;
    }
    // Each call makes its own model object, so two calls with the same type give unrelated
    // figures. The rectangle is set after the figure has joined the sub-model, so a station starts
    // without its final place.
    CFigure* Show(WORD type, CRect rect, BOOL atBottom = FALSE)
    {
        CFigure* figure = sub->AddFigure(Object(type), atBottom);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    static std::vector<DWORD> Ids(const CDWordArray& list)
    {
        return std::vector<DWORD>(list.GetData(), list.GetData() + list.GetSize());
    }
    // Figures give a signed id while the lists hold DWORDs; the cast lets the two be compared
    // directly.
    static DWORD Id(const CFigure* figure) { return static_cast<DWORD>(figure->GetId()); }

    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

// id 3 | "P" "N" "" | created 1000, modified 2000 | "1" "A" "" "" | absolute "" relative "" |
// model type "" | extra 7, kind 0 | no own options | drawing [1 2] | items [] | stations [] | units [] | others [1 2]
const std::string kSubModelBytes = "03 00 00 00 01 50 01 4E 00 E8 03 00 00 D0 07 00 00 01 31 01 41 00 00 00 00 00 "
                                   "07 00 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 "
                                   "00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00";

} // namespace

TEST_F(SubModels, ArchiveAtCurrentVersionRoundTripsByteForByte)
{
    CVuePartielle back;
    Load(doc, FromHex(kSubModelBytes), [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCode(), 3);
    EXPECT_EQ(back.GetName(), "N");
    EXPECT_EQ(back.GetCreationTime(), CTime(1000));
    EXPECT_EQ(back.GetExtraWord(), 7);
    EXPECT_EQ(Ids(back.GetOtherFigures()), (std::vector<DWORD>{1, 2}));
    EXPECT_EQ(back.GetVisibleFigures().GetSize(), 0); // never archived
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), kSubModelBytes);

    // Own display options: flag 1 and the 56-option record follow the model type words.
    auto* options = new COptionsAffichage(COptionsAffichage::kProcessing);
    options->SetOption(4, 1);
    back.SetOwnDisplayOptions(options);
    const auto withOptions = Store(doc, [&](CArchive& ar) { back.Serialize(ar); });
    // The flag word is already part of the plain save, so the growth is two more words and one
    // word per option: 68 + 4 + 2 * 56 = 184 bytes.
    ASSERT_EQ(withOptions.size(), FromHex(kSubModelBytes).size() + 2 + 2 + 2 * COptionsAffichage::kOptionCount);
    // Offset 30 is the low byte of the flag: 4 for the id, 5 for three texts, 8 for the two times,
    // 6 for the next six texts, 1 for the model type, then 2 words of 2 bytes each.
    EXPECT_EQ(withOptions[30], 1); // the flag
    CVuePartielle again;
    Load(doc, withOptions, [&](CArchive& ar) { again.Serialize(ar); });
    ASSERT_TRUE(again.GetOwnDisplayOptions());
    EXPECT_EQ(again.GetOwnDisplayOptions()->GetOption(4, TRUE), 1);
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { again.Serialize(ar); }), withOptions);
}

TEST_F(SubModels, OlderFilesReadTheirOwnLayouts)
{
    // Each case writes by hand what a file of that version holds, then states what the reader must
    // make of it. Fields that the version lacks are expected at their defaults: an empty text, 0
    // or an empty list.
    struct Case {
        WORD version;
        std::function<void(CArchive&)> write;
        SHORT code;
        const char* modelType;
        int extra, kind;
        std::vector<DWORD> drawing;
    };
    const auto texts = [](CArchive& ar, std::initializer_list<const char*> list) {
        for (const char* text : list)
            ar << CString(text);
    };
    const Case cases[] = {
        // Sub-models numbered from 0, a legacy word and text between 4 and 29.
        {20,
         [&](CArchive& ar) {
             // The stored number is one less than the code in memory, so 4 reads as 5. At version
             // 101 the number is a LONG and is taken as it stands: 12 stays 12.
             ar << WORD(4);
             texts(ar, {"P", "N", "L"});
             ar << DWORD(1000) << DWORD(2000);
             texts(ar, {"1", "A", "ann", "notes", ""});
             ar << WORD(9);
             texts(ar, {"legacy", "MT"});
             ar << WORD(7) << WORD(1);
         },
         5, "MT", 7, 1, {}},
        // The oldest: no model type, extra word or kind.
        {3,
         [&](CArchive& ar) {
             ar << WORD(0);
             texts(ar, {"P", "N", "L"});
             ar << DWORD(1000) << DWORD(2000);
             texts(ar, {"1", "A", "", "", ""});
         },
         1, "", 0, 0, {}},
        // 101: no display-options flag yet.
        {101,
         [&](CArchive& ar) {
             ar << LONG(12);
             texts(ar, {"P", "N", "L"});
             ar << DWORD(1000) << DWORD(2000);
             texts(ar, {"1", "A", "", "", "", "MT"});
             ar << WORD(7) << WORD(1);
             // The drawing order is a count of 1 followed by id 9. The four zeros written next are
             // the counts of the remaining lists, which must be present even when empty.
             ar << DWORD(1) << DWORD(9);
             for (int n = 0; n < 4; ++n)
                 ar << DWORD(0);
         },
         12, "MT", 7, 1, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Set before both the save and the load, since Serialize picks its layout from the
        // attached document and not from anything in the bytes.
        doc.SetFileVersion(c.version);
        const auto bytes = Store(doc, c.write);
        CVuePartielle back;
        Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.GetCode(), c.code);
        EXPECT_EQ(back.GetName(), "N");
        EXPECT_EQ(back.GetLabel(), "L");
        EXPECT_EQ(back.GetModelType(), c.modelType);
        EXPECT_EQ(back.GetExtraWord(), c.extra);
        EXPECT_EQ(back.GetLinkedFileKind(), c.kind);
        EXPECT_EQ(Ids(back.GetDrawingOrder()), c.drawing);
        EXPECT_EQ(back.GetModificationTime(), CTime(2000));
    }
}

TEST_F(SubModels, NegativeTimesReadAsNow)
{
    const CTime before = CTime::GetCurrentTime();
    auto bytes = FromHex(kSubModelBytes);
    // Bytes 9 to 12 hold the creation time, after the id and three texts. The modification time
    // starts at byte 13 and must keep its 2000, showing that each time is judged by itself.
    bytes[9] = bytes[10] = bytes[11] = bytes[12] = 0xFF; // created = -1
    CVuePartielle back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_GE(back.GetCreationTime(), before);
    EXPECT_EQ(back.GetModificationTime(), CTime(2000));
}

TEST_F(SubModels, OlderFilesTimesReadAsTheirSaveReadsBack)
{
    // A time with the sign bit set, in the oldest layout: what its save holds
    // must read back as itself, so a second save is the same bytes.
    doc.SetFileVersion(3);
    const auto old = Store(doc, [](CArchive& ar) {
        ar << WORD(0);
        for (const char* text : {"P", "N", "L"})
            ar << CString(text);
        // As a signed 32-bit value this is negative, so it reads as the current time; the lower
        // bound taken just before the load checks that.
        ar << DWORD(0x80080001) << DWORD(2000);
        for (const char* text : {"1", "A", "", "", ""})
            ar << CString(text);
    });
    const CTime before = CTime::GetCurrentTime();
    CVuePartielle upgraded;
    Load(doc, old, [&](CArchive& ar) { upgraded.Serialize(ar); });
    EXPECT_GE(upgraded.GetCreationTime(), before);
    // The upgraded sub-model must be written in the current layout, so the version changes between
    // the load and the save.
    doc.SetFileVersion(kCurrentFileVersion);
    const auto saved = Store(doc, [&](CArchive& ar) { upgraded.Serialize(ar); });
    CVuePartielle back;
    Load(doc, saved, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(saved));
}

// The same file exists in both folders. A load that trusted the absolute path would therefore find
// a file, but the wrong one, so the test proves that the relative path, joined to the folder of
// the opened model, takes precedence.
TEST_F(SubModels, LinkedFileFollowsTheModelFile)
{
    // The model and its linked file move together from one folder to another.
    vtest::TempDir first, second;
    for (const auto* dir : {&first, &second}) {
        std::filesystem::create_directories(dir->File("docs"));
        vtest::WriteAll(dir->File("docs/notes.txt"), "x");
    }
    const CString firstModel = CString::FromUtf8(first.File("model.mcd"));
    const CString secondModel = CString::FromUtf8(second.File("model.mcd"));
    for (WORD version : {WORD(131), WORD(142)}) {
        SCOPED_TRACE(version);
        doc.SetFileVersion(version);
        CVuePartielle linked;
        linked.SetLinkedFile(CString::FromUtf8(first.File("docs/notes.txt")), 0);
        const auto bytes = Store(doc, [&](CArchive& ar) { linked.Serialize(ar); }, firstModel);
        EXPECT_EQ(linked.GetLinkedFileRelative(), "docs/notes.txt"); // rewritten by the save
        CVuePartielle back;
        Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); }, secondModel);
        // Compares real locations, since the rebuilt path may be spelled differently from the
        // expected one. canonical throws if the file does not exist, which is why both copies were
        // written first.
        EXPECT_EQ(std::filesystem::canonical(back.GetLinkedFile().ToUtf8()),
                  std::filesystem::canonical(second.File("docs/notes.txt")));
    }
}

// The cases run in order on one sub-model. Code 7 appends to the annotation, so "a" becomes "ab",
// while the other texts are replaced. Dates are day/month/year, and a code that is not handled
// here, such as 1, leaves the name alone.
TEST_F(SubModels, CharacteristicsSetTextsAndDates)
{
    struct Case {
        short code;
        const char* value;
        std::function<void()> check;
    };
    sub->SetAnnotation("a");
    const Case cases[] = {
        {5, "Libellé", [&] { EXPECT_EQ(sub->GetLabel(), "Libellé"); }},
        {7, "b", [&] { EXPECT_EQ(sub->GetAnnotation(), "ab"); }},
        {8, "n", [&] { EXPECT_EQ(sub->GetNotes(), "n"); }},
        {9, "/x/f.txt", [&] { EXPECT_EQ(sub->GetLinkedFile(), "/x/f.txt"); EXPECT_EQ(sub->GetLinkedFileKind(), 0); }},
        {10, "Moi", [&] { EXPECT_EQ(sub->GetAuthor(), "Moi"); }},
        {11, "05/11/98", [&] { EXPECT_EQ(sub->GetCreationTime(), CTime(1998, 11, 5, 0, 0, 0)); }},
        // Only the last two characters count as the year.
        {11, "05/11/2001", [&] { EXPECT_EQ(sub->GetCreationTime(), CTime(1901, 11, 5, 0, 0, 0)); }},
        {12, "31/12/99", [&] { EXPECT_EQ(sub->GetModificationTime(), CTime(1999, 12, 31, 0, 0, 0)); }},
        {1, "ignored", [&] { EXPECT_EQ(sub->GetName(), "Principal"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        sub->SetCharacteristic(c.code, c.value);
        c.check();
    }
}

// Stations stay below other figures whenever they are added. The order grows as shape; station1,
// shape; station1, shape, activity; then station2 slips in just above station1. The kind lists
// keep the order of addition instead.
TEST_F(SubModels, FiguresLandInTheirKindListsAndDrawingOrder)
{
    CFigure* shape = Show(0, CRect(0, 0, 10, 10));
    CFigure* station1 = Show(69, CRect(0, 0, 200, 300));
    CFigure* activity = Show(66, CRect(20, 20, 80, 60)); // collapsed
    CFigure* station2 = Show(69, CRect(200, 0, 400, 300));
    auto* plain = new CFigure;
    sub->AddFigure(plain, TRUE); // under everything, the stations included

    EXPECT_EQ(Ids(sub->GetDrawingOrder()),
              (std::vector<DWORD>{Id(plain), Id(station1), Id(station2), Id(shape), Id(activity)}));
    EXPECT_EQ(Ids(sub->GetStations()), (std::vector<DWORD>{Id(station1), Id(station2)}));
    EXPECT_EQ(Ids(sub->GetUnits()), (std::vector<DWORD>{Id(activity)}));
    EXPECT_EQ(Ids(sub->GetOtherFigures()), (std::vector<DWORD>{Id(shape), Id(plain)}));
    EXPECT_EQ(station1->GetSubModel(), sub);
    EXPECT_EQ(station1->GetModelObject()->GetTypeCode(), 69);

    // Removal answers the index it had; a station closes its gap.
    EXPECT_EQ(sub->RemoveFigure(station1), 1);
    EXPECT_EQ(station2->GetRect(), CRect(0, 0, 200, 300));
    EXPECT_EQ(Ids(sub->GetStations()), (std::vector<DWORD>{Id(station2)}));
    EXPECT_EQ(sub->RemoveFigure(station1), -1);
}

TEST_F(SubModels, NewStationsPushInOrAppend)
{
    CFigure* a = Show(69, CRect(0, 0, 200, 300));
    CFigure* b = Show(69, CRect(200, 0, 400, 300));
    CFigure* c = Show(69, CRect(0, 0, 0, 0));
    // Clicked onto the middle of b: c takes its place, b moves 200 right.
    EXPECT_EQ(sub->PlaceNewStation(c, CRect(250, 50, 260, 60)), CRect(200, 0, 400, 300));
    EXPECT_EQ(b->GetRect(), CRect(400, 0, 600, 300));
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 200, 300));
    // PlaceNewStation shifts the neighbours but only returns the place for the new station; the
    // caller has to apply it. Without this line c would keep its empty rectangle and the following
    // placement would start from a wrong row.
    c->SetRect(200, 0, 400, 300);
    // Clicked elsewhere: at the right end, with the row's top and bottom.
    CFigure* d = Show(69, CRect(0, 0, 0, 0));
    EXPECT_EQ(sub->PlaceNewStation(d, CRect(900, 900, 950, 950)), CRect(600, 0, 800, 300));

    // Neighbours exchange places, each keeping its width.
    sub->SwapStationLeft(b);
    EXPECT_EQ(b->GetRect(), CRect(200, 0, 400, 300));
    EXPECT_EQ(c->GetRect(), CRect(400, 0, 600, 300));
    EXPECT_EQ(sub->FindStationAt(CPoint(450, 10)), c);
    EXPECT_TRUE(sub->HasStationToRight(b));
    EXPECT_FALSE(sub->HasStationToLeft(a));
}

// The answer is the index where the figure landed, or -1 when nothing was added. The last entry is
// the primary one, so a figure that cannot be moved goes in before it: with a, b selected, the
// link lands at 1 and b stays primary.
TEST_F(SubModels, SelectionKeepsAMovablePrimary)
{
    CFigure* a = Show(1, CRect(0, 0, 10, 10));
    CFigure* b = Show(1, CRect(20, 0, 30, 10));
    auto* link = new CViewerMessageLink; // cannot be moved
    link->CreateFigure(&doc);

    EXPECT_EQ(sub->AddToSelection(link), 0); // an empty selection takes it as it is
    EXPECT_EQ(sub->AddToSelection(a), 1);
    EXPECT_EQ(sub->AddToSelection(b), 2);
    sub->RemoveFromSelection(link);
    EXPECT_EQ(sub->AddToSelection(link), 1); // before the last entry
    EXPECT_EQ(sub->AddToSelection(a), -1);
    // No figure (a lookup that found none) changes nothing.
    EXPECT_EQ(sub->AddToSelection(nullptr), -1);
    EXPECT_EQ(sub->RemoveFromSelection(nullptr), -1);
    EXPECT_EQ(sub->GetSelectedCount(), 3);
    EXPECT_EQ(sub->GetPrimarySelection(), b);
    EXPECT_EQ(sub->GetPrimaryMovable(), b);

    std::vector<CFigure*> backwards;
    // GetPrevSelected takes the position by reference and steps it down itself, so the loop has no
    // decrement. After the entry at 0 the position is negative and the loop ends.
    for (int pos = sub->GetSelectedCount() - 1; pos >= 0;)
        backwards.push_back(sub->GetPrevSelected(pos));
    EXPECT_EQ(backwards, (std::vector<CFigure*>{b, link, a}));
}

TEST_F(SubModels, NearestFigureOfAnObject)
{
    CMessageObject* object = Object(1);
    CFigure* left = sub->AddFigure(object, FALSE);
    left->SetRect(0, 0, 20, 20); // centre (10, 10)
    CFigure* right = sub->AddFigure(object, FALSE);
    right->SetRect(100, 0, 120, 20); // centre (110, 10)
    // Distances run to the centres: 70 to the left figure and 30 to the right one. The third
    // argument excludes a figure, which leaves the left one as the answer in the next call.
    CPoint near(80, 10);
    EXPECT_EQ(sub->FindFigureOf(object, &near, nullptr), right);
    EXPECT_EQ(sub->FindFigureOf(object, &near, right), left);
    CPoint middle(60, 10); // equally far: the earlier one
    EXPECT_EQ(sub->FindFigureOf(object, &middle, nullptr), left);
    EXPECT_EQ(sub->FindFigureOf(object, nullptr, nullptr), left);
    EXPECT_EQ(sub->FindFigureOf(Object(1), &near, nullptr), nullptr);
}

TEST_F(SubModels, ZOrderAndLinksUnderTheirEnds)
{
    CFigure* a = Show(1, CRect(0, 0, 10, 10));
    CFigure* b = Show(1, CRect(20, 0, 30, 10));
    CFigure* c = Show(1, CRect(40, 0, 50, 10));
    auto* link = new CViewerMessageLink;
    sub->AddFigure(link, FALSE);
    link->SetFirstEndFigure(b);
    link->SetSecondEndFigure(c);
    // Adding the link put it on top: a, b, c, link. It is moved just below the lower of its two
    // ends, here b, so that both ends cover it.
    sub->PutLinkUnderEnds(link, b, c);
    EXPECT_EQ(Ids(sub->GetDrawingOrder()), (std::vector<DWORD>{Id(a), Id(link), Id(b), Id(c)}));

    sub->BringToFront(a);
    // Only the two named figures trade places: link, b, c, a becomes c, b, link, a.
    sub->SwapFigureOrder(link, c);
    EXPECT_EQ(Ids(sub->GetDrawingOrder()), (std::vector<DWORD>{Id(c), Id(b), Id(link), Id(a)}));
    sub->SendToBack(a);
    EXPECT_EQ(Ids(sub->GetDrawingOrder()), (std::vector<DWORD>{Id(a), Id(c), Id(b), Id(link)}));

    // Rebuilding the visible list keeps a link under the ends already there.
    sub->ClearVisibleList();
    sub->AddVisibleFigure(b);
    sub->AddVisibleFigure(link);
    // Adding a figure that is already visible changes nothing; a second entry would make the list
    // and the count below wrong.
    sub->AddVisibleFigure(link);
    EXPECT_EQ(Ids(sub->GetVisibleFigures()), (std::vector<DWORD>{Id(link), Id(b)}));
    sub->SetIterateAll(FALSE);
    CPoint inB(25, 5);
    EXPECT_EQ(sub->FindFigureAt(&inB, TRUE), b);
    // While iteration is limited to visible figures, even the drawing order is counted through the
    // visible list: 2, although the sub-model holds four figures.
    EXPECT_EQ(sub->GetFigureCount(CVuePartielle::kDrawingOrder), 2);
    sub->SetIterateAll(TRUE);
    EXPECT_EQ(sub->CountLinkFiguresBetween(b, c), 1);
}

// The search keeps the visible figures and their bounds between calls: each
// step below follows a search made before the change, which a kept copy
// that missed the change would answer wrongly.
TEST_F(SubModels, HitSearchFollowsChangesOfTheListAndOfTheFigures)
{
    const auto plain = [&](CRect rect) {
        CFigure* figure = sub->AddFigure(new CRectangle(CRectangle::kRectangle), FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    };
    CFigure* low = plain(CRect(0, 0, 100, 100));
    CFigure* high = plain(CRect(50, 50, 150, 150));
    CPoint overlap(75, 75);
    CPoint apart(250, 250);
    const auto at = [&](CPoint point) { return sub->FindFigureAt(&point, FALSE); };
    EXPECT_EQ(at(overlap), high);

    // The expected figure is a function because some pointers, such as top, are assigned by the
    // steps themselves; a plain value would be captured while still null.
    struct Step {
        const char* change;
        std::function<void()> apply;
        CPoint point;
        std::function<CFigure*()> expected;
    };
    CFigure* top = nullptr;
    CFigure* saved = nullptr;
    const std::vector<Step> steps = {
        {"sent to the back", [&] { sub->SendToBack(high); }, overlap, [&] { return low; }},
        {"brought to the front", [&] { sub->BringToFront(high); }, overlap, [&] { return high; }},
        {"order swapped", [&] { sub->SwapFigureOrder(high, low); }, overlap, [&] { return low; }},
        {"swapped back", [&] { sub->SwapFigureOrder(high, low); }, overlap, [&] { return high; }},
        {"moved away", [&] { high->SetRect(200, 200, 300, 300); }, overlap, [&] { return low; }},
        {"found where it went", [] {}, apart, [&] { return high; }},
        {"moved back", [&] { high->MoveTo(CRect(50, 50, 150, 150)); }, overlap, [&] { return high; }},
        {"added on top", [&] { top = plain(CRect(60, 60, 90, 90)); }, overlap, [&] { return top; }},
        {"taken off the sub-model", [&] { sub->RemoveFigure(top); }, overlap, [&] { return high; }},
        {"out of the document", [&] { doc.UnregisterFigure(high); }, overlap, [&] { return low; }},
        {"back in the document", [&] { doc.RegisterFigure(high); }, overlap, [&] { return high; }},
        {"visible list emptied", [&] { sub->ClearVisibleList(); }, overlap, [] { return nullptr; }},
        {"one figure visible again", [&] { sub->AddVisibleFigure(low); }, overlap, [&] { return low; }},
        {"both visible again", [&] { sub->AddVisibleFigure(high); }, overlap, [&] { return high; }},
        {"copy kept, then moved",
         [&] {
             // A null target makes Clone create the copy. In the restoring step the target is an
             // existing figure, which is overwritten in place and so keeps its position in the
             // lists.
             high->Clone(reinterpret_cast<CVRObject**>(&saved), 0, 0, TRUE);
             high->SetRect(200, 200, 300, 300);
         },
         apart, [&] { return high; }},
        {"restored from the copy, as undo does",
         [&] { saved->Clone(reinterpret_cast<CVRObject**>(&high), 0, 0, TRUE); }, overlap, [&] { return high; }},
    };
    for (const Step& step : steps) {
        // The result is ignored on purpose: the call fills the kept bounds with the state before
        // the change. Without it a step could pass simply because nothing had been kept yet.
        at(step.point);
        step.apply();
        EXPECT_EQ(at(step.point), step.expected()) << step.change;
    }
    delete saved;

    // A line is hit along its points, within a band that follows its pen.
    auto* line = static_cast<CPolyline*>(sub->AddFigure(new CPolyline(CPolyline::kOpen), FALSE));
    const POINT ends[] = {{300, 400}, {400, 400}};
    line->AddPoints(ends, 2);
    CPoint besideEnd(440, 400);
    CPoint dragged(440, 480);
    CPoint aboveLine(350, 388);
    EXPECT_EQ(at(besideEnd), nullptr);
    const POINT further[] = {{450, 400}};
    line->AddPoints(further, 1);
    EXPECT_EQ(at(besideEnd), line) << "a point added";
    // Handle 3 is the third vertex. The last segment now runs from (400, 400) to (450, 500) and
    // passes exactly through (440, 480), while (440, 400) is left about 36 units away.
    line->MoveHandleTo(3, 450, 400, 0, 100, nullptr); // to (450, 500)
    EXPECT_EQ(at(dragged), line) << "a vertex dragged";
    EXPECT_EQ(at(besideEnd), nullptr) << "a vertex dragged";
    CPolyline* copy = nullptr;
    line->Clone(reinterpret_cast<CVRObject**>(&copy), 0, 0, TRUE);
    line->MoveTo(CRect(1000, 0, 1000, 0)); // its rectangle was never set: the points go 1000 right
    CPoint moved(1350, 400);
    EXPECT_EQ(at(moved), line) << "moved whole";
    copy->Clone(reinterpret_cast<CVRObject**>(&line), 0, 0, TRUE);
    EXPECT_EQ(at(dragged), line) << "restored from a copy";
    delete copy;
    EXPECT_EQ(at(aboveLine), nullptr) << "12 above, beyond the band of a thin pen";
    CStyleSymbole* style = line->GetStyle();
    ASSERT_NE(style, nullptr);
    // The pen is changed in the style, not through the figure, so the search has to notice it
    // without any call on the line. Half of 20 is 10, so a hit at 12 shows that the band reaches
    // beyond the drawn stroke.
    style->m_nPen = tables.AddPen(PS_SOLID, 20, RGB(0, 0, 0));
    EXPECT_EQ(at(aboveLine), line) << "within the band of a wide pen";
}

TEST_F(SubModels, DisplayOptionsOfTheSelection)
{
    auto* a = static_cast<CViewerMessageObject*>(Show(1, CRect(0, 0, 10, 10)));
    auto* b = static_cast<CViewerMessageObject*>(Show(1, CRect(20, 0, 30, 10)));
    b->SetDisplayOption(3, 0); // option 3 is on by default
    sub->AddToSelection(a);
    sub->AddToSelection(b);
    COptionsAffichage* collected = nullptr;
    // The collected options are created here and belong to the caller, who deletes them at the
    // end. A value shared by the figures is kept, and 2 marks one on which they differ.
    sub->CollectSelectionDisplayOptions(&collected);
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->GetOption(3, TRUE), 2); // mixed
    EXPECT_EQ(collected->GetOption(4, TRUE), 0);
    EXPECT_EQ(collected->GetOption(1, TRUE), 1);

    // Mixed values stay as each figure had them; the others are set on all.
    collected->SetOption(4, 1);
    sub->ApplyDisplayOptionsToSelection(collected);
    EXPECT_EQ(a->GetDisplayOption(3, TRUE), 1);
    EXPECT_EQ(b->GetDisplayOption(3, TRUE), 0);
    EXPECT_EQ(a->GetDisplayOption(4, TRUE), 1);
    // No options means dropping each selected figure's own set, so b falls back to the default and
    // option 3 is on again.
    sub->ApplyDisplayOptionsToSelection(nullptr);
    EXPECT_FALSE(a->GetOwnOptions());
    EXPECT_EQ(b->GetDisplayOption(3, TRUE), 1);
    delete collected;
}

TEST_F(SubModels, DeletingTheSubModelDeletesItsFigures)
{
    CMessageObject* object = Object(1);
    CFigure* figure = sub->AddFigure(object, FALSE);
    sub->AddFigure(new CFigure, FALSE);
    // The id is taken beforehand because figure and sub both dangle once the document has deleted
    // the sub-model. The model object survives, and must no longer list the figure.
    const LONG id = figure->GetId();
    sub->AddToSelection(figure);
    doc.DeleteObject(sub, 99);
    EXPECT_EQ(doc.GetSubModels().GetCount(), 0);
    EXPECT_EQ(doc.FindFigureById(id), nullptr);
    EXPECT_EQ(object->GetViewerIds().GetSize(), 0); // the object forgot its figure
}

// The last argument decides whether the figure lists are copied. The full copy holds the same ids
// as its source, so it refers to the same figures and creates none. Neither copy joins the
// document, so the test deletes both.
TEST_F(SubModels, CloneCopiesTextsAndOptionallyTheLists)
{
    Show(1, CRect(0, 0, 10, 10));
    sub->SetLabel("L");
    sub->SetOwnDisplayOptions(new COptionsAffichage);
    CVRObject* copy = nullptr;
    sub->Clone(&copy, 0, 0, FALSE);
    auto* bare = static_cast<CVuePartielle*>(copy);
    EXPECT_EQ(bare->GetLabel(), "L");
    EXPECT_TRUE(bare->GetOwnDisplayOptions());
    EXPECT_EQ(bare->GetDrawingOrder().GetSize(), 0);
    CVRObject* full = nullptr;
    sub->Clone(&full, 0, 0, TRUE);
    EXPECT_EQ(Ids(static_cast<CVuePartielle*>(full)->GetDrawingOrder()), Ids(sub->GetDrawingOrder()));
    delete copy;
    delete full;
}

TEST_F(SubModels, StationRowResizesTogether)
{
    CFigure* a = Show(69, CRect(0, 0, 200, 300));
    CFigure* b = Show(69, CRect(200, 0, 400, 300));
    CFigure* c = Show(69, CRect(400, 0, 600, 300));
    // A wider b pushes c; a taller row grows every station but the excluded one.
    sub->ResizeStations(b, RECT{0, 0, 50, 0}, nullptr);
    sub->ResizeStations(b, RECT{0, 0, 0, 20}, a);
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 200, 300));
    EXPECT_EQ(b->GetRect(), CRect(200, 0, 450, 320));
    EXPECT_EQ(c->GetRect(), CRect(450, 0, 650, 320));

    // Nothing leaves the area on the left, and b keeps 10 units of width.
    RECT left{-30, 0, 0, 0};
    sub->ClampStationResize(b, &left);
    EXPECT_EQ(left, (RECT{0, 0, 0, 0}));
    // b is 250 wide by now, so taking off 245 would leave 5. The change is cut to -240, which
    // leaves exactly the minimum of 10.
    RECT narrow{0, 0, -245, 0};
    sub->ClampStationResize(b, &narrow);
    EXPECT_EQ(narrow, (RECT{0, 0, -240, 0}));

    RECT bounds;
    POINT topLeft;
    sub->GetShapesBounds(&bounds, &topLeft);
    // The bounds end one unit beyond the furthest edges, 650 on the right and 320 at the bottom.
    EXPECT_EQ(bounds, (RECT{0, 0, 651, 321}));
    EXPECT_EQ(topLeft, (POINT{0, 0}));
}

TEST_F(SubModels, AFigureKnowsItsSelectionAndCopiesItselfIntoAnotherSubModel)
{
    auto* free = new CFigure;
    ASSERT_TRUE(sub->AddFigure(free, FALSE));
    free->SetRect(10, 20, 60, 50);
    EXPECT_FALSE(free->IsSelected());
    sub->AddToSelection(free);
    EXPECT_TRUE(free->IsSelected());

    auto* other = new CVuePartielle("Autre");
    other->SetId(4);
    doc.AddSubModel(other);
    // The copy gets an id of its own, is registered in the document and lands 10 units right and
    // down of its source. Being selected is not copied along.
    CFigure* copy = free->CopyToView(other);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetId(), free->GetId());
    EXPECT_EQ(copy->GetSubModel(), other);
    EXPECT_EQ(doc.FindFigureById(copy->GetId()), copy);
    CRect placed;
    copy->GetDisplayRect(placed);
    EXPECT_EQ(placed, CRect(20, 30, 70, 60));
    EXPECT_FALSE(copy->IsSelected());
}
