// Model files of the releases before version 100: a hand-made file with
// chunked legacy lists, display records of its version, an extra occurrence
// of an object, read and then upgraded into an ordinary model.

#include "ModelFileFixture.h"

#include "diagram/Figure.h"
#include "document/LegacyRecords.h"
#include "transform/TransformationSettings.h"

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
std::vector<BYTE> OlderModel(WORD version)
{
    OldFile f(version);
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

    f.ChunkedList(250, [&](int i) {
        if (i == 1) {
            f.NewObject("CFigure");
            f.Word(0);
            f.Word(0);
            f.Word(1);
            f.Word(0);
        } else if (i == 2) {
            f.ModelObject(kEntityType, "ACTIVITE", true);
        } else if (i == 150) {
            f.ModelObject(kEntityType, "E005:2");
        } else {
            char name[8];
            std::snprintf(name, sizeof name, "E%03d", i);
            f.ModelObject(kEntityType, name);
        }
    });
    f.ChunkedList(1, [&](int) { f.ModelObject(kInformationType, "INFO"); });
    f.ChunkedList(1, [&](int) {
        f.NewObject("CVuePartielle");
        f.Word(0); // sub-model code, counted from 0
        for (const char* text : {"", "Vue A", ""})
            f.Text(text);
        f.Dword(0);
        f.Dword(0);
        for (const char* text : {"1", "", "", "", "", ""}) // ... linked file, model type
            f.Text(text);
        f.Word(0);
        f.Word(0);
    });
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
        LoadDoc(doc, OlderModel(version));
        ASSERT_TRUE(doc.IsLegacyModel());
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
        EXPECT_NE(doc.FindObject(kEntityType, "E005"), nullptr);
        EXPECT_EQ(doc.FindObject(kEntityType, "E005:2"), nullptr);
        EXPECT_NE(doc.FindObject(kInformationType, "INFO"), nullptr);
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
