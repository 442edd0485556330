// Model files of the releases before version 100: a hand-made file with
// chunked legacy lists, display records of its version, an extra occurrence
// of an object, read and then upgraded into an ordinary model.

#include "ModelFileFixture.h"

#include "diagram/Figure.h"
#include "diagram/SymbolStyles.h"
#include "document/LegacyRecords.h"
#include "document/ProcessingTemplates.h"
#include "foundation/MethodObject.h"
#include "records/TransformationMCDMLD.h"
#include "support/model/HostDoubles.h"

#include <cstdio>
#include <functional>
#include <map>

using namespace modelfile;

namespace {

// Writes the bytes of an older file. Every legacy list lives in archives of
// its own, so the class and object numbering restarts where a new one opens.
class OldFile {
public:
    explicit OldFile(WORD version) : version(version) { Word(version); }

    void Word(WORD w) { bytes.insert(bytes.end(), {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)}); }
    void Dword(DWORD d)
    {
        Word(static_cast<WORD>(d));
        Word(static_cast<WORD>(d >> 16));
    }
    void Text(const std::string& text)
    {
        bytes.push_back(static_cast<BYTE>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // The reference that introduces a new object of `cls`.
    void NewObject(const std::string& cls)
    {
        auto known = classes.find(cls);
        if (known == classes.end()) {
            Word(0xFFFF);
            Word(0); // schema
            Word(static_cast<WORD>(cls.size()));
            bytes.insert(bytes.end(), cls.begin(), cls.end());
            known = classes.emplace(cls, ++numbered).first;
        } else {
            Word(static_cast<WORD>(0x8000 | known->second));
        }
        ++numbered;
    }
    void NewArchive()
    {
        classes.clear();
        numbered = 0;
    }

    // A model object as those releases wrote it: figure part with its
    // display records, then the object's own fields.
    void ModelObject(WORD type, const std::string& name, bool activity = false)
    {
        NewObject("CMessageObject");
        Word(0);
        Word(0);
        Word(1); // shared style
        Word(1); // one display record
        if (activity) {
            NewObject("CVueActivite");
            Word(0);
            for (WORD w = 1; w <= (version >= 51 ? 9 : 8); ++w)
                Word(w);
        } else {
            NewObject("CVueFigure");
            Word(0);
            for (DWORD d : {10u, 20u, 110u, 70u})
                Dword(d);
            Word(0);
        }
        Text(name);
        Word(type);
        Word(0);
        Word(0);
        for (int i = 0; i < 3; ++i)
            Text(""); // annotation, text, associated file
        Word(0);
        Text("");
        Text("");
        Word(0);
        Word(0);
    }

    // A list read through fresh archives: count and 99 objects, then 100 per archive.
    void ChunkedList(int count, const std::function<void(int)>& writeObject)
    {
        NewArchive();
        Word(static_cast<WORD>(count));
        for (int i = 1; i <= count; ++i) {
            writeObject(i);
            if ((i == 99 || (i > 99 && (i - 99) % 100 == 0)) && i < count)
                NewArchive();
        }
    }

    WORD version;
    std::vector<BYTE> bytes;
    std::map<std::string, WORD> classes;
    WORD numbered = 0;
};

// A conceptual model: 250 objects in list A (a plain figure first, an
// activity-like object with its record, an extra occurrence "E005:2"), an
// information in list B and one sub-model.
void WriteOlderHeader(OldFile& f, WORD version)
{
    // Header: last sub-model code, last object id (a dword after version 50), origin, no entries, no registrations.
    f.Word(1);
    if (version > 50)
        f.Dword(0);
    else
        f.Word(0);
    f.Text("");
    f.Word(0);
    f.Word(0);
    f.Word(0);
    for (WORD w : {0, 0, 0})
        f.Word(w);
    for (WORD w : {1, 8234, 310, 8162})
        f.Word(w);
    f.Word(9);          // next transformation code
    f.Dword(0x0BADF00D); // model stamp
    f.Dword(0);
    f.Word(CMessageDoc::kConceptual);
    f.Text("");
    f.Word(3); // generator choice
    f.Text(""); // password
    f.Word(0);  // processing-model templates
    f.Word(0);  // user types: none, last code 0
    f.Word(0);
    // Generation options, in the layout of those releases.
    for (WORD w : {1, 1, 1, 1, 0, 1, 1})
        f.Word(w);
    f.Text("DATE_HISTO");
    f.Word(0);
    f.Text("");
    f.Dword(0);
    for (WORD w : {9, 1, 1, 1})
        f.Word(w);
}

void WriteOlderSubModel(OldFile& f, WORD code, const char* name)
{
    f.NewObject("CVuePartielle");
    f.Word(code); // sub-model code, counted from 0
    for (const char* text : {"", name, ""})
        f.Text(text);
    f.Dword(0);
    f.Dword(0);
    for (const char* text : {"1", "", "", "", "", ""}) // ... linked file, model type
        f.Text(text);
    f.Word(0);
    f.Word(0);
}

std::vector<BYTE> OlderModel(WORD version)
{
    OldFile f(version);
    WriteOlderHeader(f, version);

    f.ChunkedList(250, [&](int i) {
        if (i == 1) {
            f.NewObject("CFigure");
            f.Word(0);
            f.Word(0);
            f.Word(1);
            f.Word(0);
        } else if (i == 2) {
            f.ModelObject(CEntite::kTypeCode, "ACTIVITE", true);
        } else if (i == 150) {
            f.ModelObject(CEntite::kTypeCode, "E005:2");
        } else {
            char name[8];
            std::snprintf(name, sizeof name, "E%03d", i);
            f.ModelObject(CEntite::kTypeCode, name);
        }
    });
    f.ChunkedList(1, [&](int) { f.ModelObject(CInformation::kTypeCode, "INFO"); });
    f.ChunkedList(1, [&](int) { WriteOlderSubModel(f, 0, "Vue A"); });
    f.ChunkedList(0, nullptr);
    f.Dword(0); // no embedded objects
    return f.bytes;
}

} // namespace

TEST(OlderFilesTest, OlderFileReadsIntoLegacyListsAndUpgradesToAnOrdinaryModel)
{
    vtest::IsolatedSettings settings;
    for (WORD version : {50, 51}) {
        SCOPED_TRACE(version);
        CMessageDoc doc;
        auto* ownTemplate = new CModeleTraitement;
        ownTemplate->SetName("Propre");
        doc.GetProcessingTemplates()->AddOnce(ownTemplate);
        LoadDoc(doc, OlderModel(version));
        ASSERT_TRUE(doc.IsLegacyModel());
        EXPECT_EQ(doc.GetProcessingTemplates()->GetCount(), 0) << "the file's templates only";
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetModelKey(), 0x0BADF00Du);
        EXPECT_EQ(doc.GetNextTransformCode(), 9);
        EXPECT_EQ(doc.GetTransformation()->multivaluedThreshold, 9);
        // 99 + 100 + 51 objects, each chunk numbered on its own.
        ASSERT_EQ(doc.GetLegacyObjects().GetCount(), 250);
        EXPECT_EQ(doc.GetLegacyItems().GetCount(), 1);
        EXPECT_EQ(doc.GetLegacySubModels().GetCount(), 1);
        auto* activity = DYNAMIC_DOWNCAST(CFigure, doc.GetLegacyObjects().GetAt(doc.GetLegacyObjects().FindIndex(1)));
        ASSERT_NE(activity, nullptr);
        ASSERT_EQ(activity->GetPlacementList().GetCount(), 1);
        auto* record = DYNAMIC_DOWNCAST(CVueActivite, activity->GetPlacementList().GetHead());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_nWordCount, version >= 51 ? 9 : 8);
        EXPECT_EQ(record->m_words[static_cast<size_t>(record->m_nWordCount - 1)], record->m_nWordCount);

        doc.UpgradeLegacyModel();
        EXPECT_FALSE(doc.IsLegacyModel());
        EXPECT_EQ(doc.GetFileVersion(), 142);
        // The plain figure and the extra occurrence are not model objects.
        EXPECT_EQ(doc.GetObjects().size(), 249u);
        EXPECT_NE(doc.FindObject(CEntite::kTypeCode, "E005"), nullptr);
        EXPECT_EQ(doc.FindObject(CEntite::kTypeCode, "E005:2"), nullptr);
        EXPECT_NE(doc.FindObject(CInformation::kTypeCode, "INFO"), nullptr);
        ASSERT_EQ(doc.GetSubModels().GetCount(), 1);
        EXPECT_EQ(doc.GetCurrentSubModelCode(), 1);

        // From now on it is saved and read as a model of the current version.
        const std::vector<BYTE> bytes = StoreDoc(doc);
        CMessageDoc copy;
        LoadDoc(copy, bytes);
        EXPECT_EQ(Names(copy), Names(doc));
        EXPECT_EQ(copy.GetTransformation()->multivaluedThreshold, 9);
    }
}

// --- Figures placed from the display records of an older file --------------------------

// A named object drawn by a named-object figure.
class CPlacedMaster : public CMasterObject {
    DECLARE_SERIAL(CPlacedMaster)
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};
IMPLEMENT_SERIAL(CPlacedMaster, CMasterObject, 0)

namespace {

struct DrawingTables {
    DrawingTables()
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
    }
    vtest::InstalledStyleTables tables;
};

void FigureRecord(OldFile& f, WORD code, RECT rect, WORD word)
{
    f.NewObject("CVueFigure");
    f.Word(code);
    for (LONG v : {rect.left, rect.top, rect.right, rect.bottom})
        f.Dword(static_cast<DWORD>(v));
    f.Word(word);
}

// Two sub-models (codes 0 and 1); a plain figure drawn in both; a named
// object "MAITRE" drawn in both and once in a sub-model (7) that is gone,
// with named-object records for 0, 1 and 3 and master records for 1 and 7.
std::vector<BYTE> PlacementModel()
{
    const WORD version = 51;
    OldFile f(version);
    WriteOlderHeader(f, version);
    f.ChunkedList(2, [&](int i) {
        if (i == 1) {
            f.NewObject("CFigure");
            f.Word(0);
            f.Word(0);
            f.Word(1);
            f.Word(2);
            FigureRecord(f, 0, {1, 2, 31, 42}, 0);
            FigureRecord(f, 1, {5, 6, 45, 56}, 0);
            return;
        }
        f.NewObject("CPlacedMaster");
        f.Word(0);
        f.Word(0);
        f.Word(1);
        f.Word(3);
        FigureRecord(f, 0, {10, 20, 110, 70}, 1);
        FigureRecord(f, 1, {200, 300, 400, 380}, 0);
        FigureRecord(f, 7, {0, 0, 50, 50}, 0);
        f.Text("MAITRE");
        f.Word(CEntite::kTypeCode);
        f.Word(0);
        f.Word(0);
        for (int i = 0; i < 3; ++i)
            f.Text("");
        f.Word(0);
        f.Text("");
        f.Text("");
        f.Word(5); // figure option word
        f.Word(0);
        for (int t = 0; t < 4; ++t)
            f.Text(""); // alias, label, author, first admin text
        f.Dword(0);
        f.Dword(0);
        for (int t = 0; t < 6; ++t)
            f.Text("");
        for (WORD w : {0, 0, 0, 2, 1, 1}) // three flags, name lines, alignment, keep aspect
            f.Word(w);
        f.Word(3);
        for (WORD code : {0, 1, 3}) {
            f.NewObject("CVueMethodObject");
            f.Word(code);
            f.Dword(60u + code);
            f.Dword(40u + code);
        }
        f.Word(2);
        for (WORD code : {1, 7}) {
            f.NewObject("CVueMasterObject");
            f.Word(code);
            f.Word(20);
        }
    });
    f.ChunkedList(0, nullptr);
    f.ChunkedList(2, [&](int i) { WriteOlderSubModel(f, static_cast<WORD>(i - 1), i == 1 ? "Vue A" : "Vue B"); });
    f.ChunkedList(0, nullptr);
    f.Dword(0);
    return f.bytes;
}

} // namespace

TEST(OlderFilesTest, DisplayRecordsBecomeOneFigurePerSubModelAndAreConsumed)
{
    vtest::IsolatedSettings settings;
    DrawingTables tables;
    CMessageDoc doc;
    LoadDoc(doc, PlacementModel());
    ASSERT_EQ(doc.GetLegacyObjects().GetCount(), 2);
    auto* plain = DYNAMIC_DOWNCAST(CFigure, doc.GetLegacyObjects().GetHead());
    auto* master = DYNAMIC_DOWNCAST(CPlacedMaster, doc.GetLegacyObjects().GetTail());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetPlacementList().GetCount(), 3);

    doc.UpgradeLegacyModel();
    ASSERT_EQ(doc.GetSubModels().GetCount(), 2);

    // One figure in each existing sub-model, none for the sub-model that is gone.
    ASSERT_EQ(master->GetViewerIds().GetSize(), 2);
    struct Expected {
        SHORT subModel;
        CRect rect;
        int minWidth, minHeight;
    };
    const Expected expected[] = {{1, CRect(10, 20, 110, 70), 60, 40}, {2, CRect(200, 300, 400, 380), 61, 41}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* figure = DYNAMIC_DOWNCAST(CViewerMethodObject, master->GetViewerAt(i));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->GetSubModelId(), expected[i].subModel);
        EXPECT_EQ(figure->GetRect(), expected[i].rect);
        EXPECT_EQ(figure->GetMinimumWidth(), expected[i].minWidth);
        EXPECT_EQ(figure->GetMinimumHeight(), expected[i].minHeight);
        EXPECT_EQ(figure->GetNameLines(), 2);
        EXPECT_EQ(figure->GetNameAlignment(), 1);
        EXPECT_TRUE(figure->GetKeepAspect());
        EXPECT_EQ(figure->GetModelObject(), master);
        CVuePartielle* subModel = doc.GetSubModelById(expected[i].subModel);
        ASSERT_NE(subModel, nullptr);
        EXPECT_EQ(subModel->FindFigureOf(master, nullptr, nullptr), figure);
    }
    // Every record used is gone; the one no entry named stays.
    EXPECT_TRUE(master->GetPlacementList().IsEmpty());
    ASSERT_EQ(master->GetLegacyRecords().GetCount(), 1);
    EXPECT_EQ(static_cast<CLegacyDisplayRecord*>(master->GetLegacyRecords().GetHead())->GetSubModelCode(), 3);
    EXPECT_TRUE(master->GetMasterRecords().IsEmpty());

    // The plain figure stands in the first sub-model itself, a copy in the second.
    EXPECT_TRUE(plain->GetPlacementList().IsEmpty());
    EXPECT_EQ(doc.FindFigureById(plain->GetId()), plain);
    EXPECT_EQ(plain->GetSubModelId(), 1);
    EXPECT_EQ(plain->GetRect(), CRect(1, 2, 31, 42));
    CVuePartielle* second = doc.GetSubModelById(2);
    CFigure* copy = nullptr;
    for (int pos = second->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); pos >= 0;) {
        CFigure* figure = second->GetNextFigure(pos, CVuePartielle::kDrawingOrder);
        if (figure && !figure->GetModelObject())
            copy = figure;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, plain);
    EXPECT_EQ(copy->GetRect(), CRect(5, 6, 45, 56));
}

TEST(OlderFilesTest, FigureRecordsMustBeDisplayRecords)
{
    // A figure whose record list holds a sub-model instead of a display record.
    vtest::IsolatedSettings settings;
    OldFile f(51);
    WriteOlderHeader(f, 51);
    f.ChunkedList(1, [&](int) {
        f.NewObject("CFigure");
        f.Word(0);
        f.Word(0);
        f.Word(1);
        f.Word(1);
        WriteOlderSubModel(f, 0, "Vue A");
    });
    f.ChunkedList(0, nullptr);
    f.ChunkedList(0, nullptr);
    f.ChunkedList(0, nullptr);
    f.Dword(0);
    CMessageDoc doc;
    CMemFile file(f.bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    EXPECT_THROW(doc.Serialize(ar), CArchiveException);
}

TEST(OlderFilesTest, WhatTheSubModelListHoldsBesidesSubModelsGoesAtTheUpgrade)
{
    // A damaged file's sub-model list with a plain figure after its sub-model:
    // the upgrade keeps the sub-model and frees the figure (the leak checker watches).
    vtest::IsolatedSettings settings;
    OldFile f(51);
    WriteOlderHeader(f, 51);
    f.ChunkedList(0, nullptr);
    f.ChunkedList(0, nullptr);
    f.ChunkedList(2, [&](int i) {
        if (i == 1) {
            WriteOlderSubModel(f, 0, "Vue A");
        } else {
            f.NewObject("CFigure");
            f.Word(0);
            f.Word(0);
            f.Word(1);
            f.Word(0);
        }
    });
    f.ChunkedList(0, nullptr);
    f.Dword(0);
    CMessageDoc doc;
    LoadDoc(doc, f.bytes);
    ASSERT_EQ(doc.GetLegacySubModels().GetCount(), 2);
    doc.UpgradeLegacyModel();
    EXPECT_EQ(doc.GetSubModels().GetCount(), 1);
    EXPECT_TRUE(doc.GetLegacySubModels().IsEmpty());
}

namespace {

// An item whose owner the test chooses.
class COwnedItem : public CDataItem {
public:
    CMessageObject* GetOwner() const override { return owner; }
    CMessageObject* owner = nullptr;
};

struct CodedRecord : CVueFigure {
    explicit CodedRecord(WORD code) { m_wSubModel = code; }
};

} // namespace

TEST(OlderFilesTest, ItemIsPlacedOnlyWhereItsOwnerHasAFigure)
{
    vtest::IsolatedSettings settings;
    DrawingTables tables;
    CMessageDoc doc;
    auto* subModel = new CVuePartielle("Vue A");
    subModel->SetId(1);
    doc.AddSubModel(subModel);
    auto* owner = new CPlacedMaster;
    owner->SetTypeCode(CEntite::kTypeCode);
    owner->SetName("CLIENT");
    doc.AddObject(owner);
    auto* item = new COwnedItem;
    item->SetTypeCode(CInformation::kTypeCode);
    item->SetName("NOM");
    doc.AddObject(item);
    CodedRecord inFirst(0), inMissing(5);

    EXPECT_FALSE(item->CanBePlacedIn(&inFirst)); // no owner
    item->owner = owner;
    EXPECT_FALSE(item->CanBePlacedIn(&inFirst)); // the owner has no figure there
    ASSERT_NE(subModel->AddFigure(owner, FALSE), nullptr);
    EXPECT_TRUE(item->CanBePlacedIn(&inFirst));
    EXPECT_FALSE(item->CanBePlacedIn(&inMissing)); // no such sub-model
}
