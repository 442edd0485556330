// The root of the form objects: its neutral answers, the owning arrays of
// objects and event records, and the picture paths stored relative to the
// form file.

#include "forms/script/HyperVBPSOb.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the arrays ask of it, and its deletion.
class CProbeOb : public CHyperVBPSOb {
public:
    explicit CProbeOb(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
    ~CProbeOb() override { m_log->push_back(m_name + " deleted"); }
    void Invalidate(UINT flags) override { m_log->push_back(m_name + " invalidate " + std::to_string(flags)); }
    void OnUpdate(BOOL redraw, int hint) override
    {
        m_log->push_back(m_name + " update " + std::to_string(redraw) + " " + std::to_string(hint));
    }
    void SnapToGrid() override { m_log->push_back(m_name + " snap"); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

} // namespace

TEST(HyperVBPSOb, BaseAnswersAreNeutralAndNothingIsArchived)
{
    CHyperVBPSOb ob;
    EXPECT_TRUE(ob.GetObjectCode().IsEmpty());
    EXPECT_TRUE(ob.GetCaptionText().IsEmpty());
    EXPECT_FALSE(ob.SerializeDefaults(1));
    EXPECT_EQ(ob.CreateProperty(27136, 1), nullptr);
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(ob.GetViewRect(r));
    EXPECT_FALSE(ob.GetDeviceRect(r));
    EXPECT_EQ(ob.GetFormBackColor(), 0xFFFFFFu);
    EXPECT_EQ(ob.GetViewSettings(), nullptr);
    // No members of its own for scripts.
    DISPID id = 0;
    EXPECT_EQ(ob.GetIDsOfNames("Code", &id), DISP_E_UNKNOWNNAME);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ob.Serialize(ar);
        ar.Close();
    }
    EXPECT_TRUE(file.Data().empty());

    // Created by class name, as archives make the derived classes.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CHyperVBPSOb");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_wSchema, 0u);
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    delete made;
}

TEST(HyperObArray, RunsOnEveryObjectSkippingNullsAndOwnsThem)
{
    std::vector<std::string> log;
    {
        CHyperObArray objects;
        objects.Add(new CProbeOb(&log, "a"));
        objects.Add(nullptr);
        objects.Add(new CProbeOb(&log, "b"));

        EXPECT_EQ(objects.InvalidateAll(7), 2);
        EXPECT_EQ(objects.UpdateAll(), 2);
        EXPECT_EQ(objects.SnapAllToGrid(), 2);
        EXPECT_EQ(log, (std::vector<std::string>{"a invalidate 7", "b invalidate 7", "a update 2 0", "b update 2 0",
                                                 "a snap", "b snap"}));
        log.clear();

        objects.DeleteAll();
        EXPECT_EQ(objects.GetSize(), 0);
        EXPECT_EQ(log, (std::vector<std::string>{"a deleted", "b deleted"}));
        log.clear();

        objects.Add(new CProbeOb(&log, "c"));
    }
    // The destructor deletes what is left.
    EXPECT_EQ(log, (std::vector<std::string>{"c deleted"}));
}

TEST(HyperRecordArray, OwnsItsRecords)
{
    CHyperRecordArray records;
    records.AddRecord(new HyperEventRecord{nullptr, 27257, 24});
    records.AddRecord(new HyperEventRecord{nullptr, 27149, 3});
    EXPECT_EQ(records.GetRecord(1)->returnType, 3);
    records.DeleteAll();
    EXPECT_EQ(records.GetSize(), 0);
    // The last one goes with the array (the sanitizers see a leak otherwise).
    records.AddRecord(new HyperEventRecord);
}

TEST(HyperPicturePaths, RelativeToTheFormFileAndBack)
{
    struct Case {
        const char* reference;
        const char* full;
        const char* stored;
    };
    const Case cases[] = {
        // Another drive stays as it is.
        {"D:\\FORMS\\F.MAQ", "C:\\IMG\\A.BMP", "C:\\IMG\\A.BMP"},
        {"C:\\FORMS\\F.MAQ", "C:\\FORMS\\IMG\\A.BMP", "IMG\\A.BMP"},
        {"C:\\FORMS\\F.MAQ", "C:\\PICS\\A.BMP", "..\\PICS\\A.BMP"},
        // Case is compared without regard to it and kept as written.
        {"C:\\Forms\\f.maq", "c:\\forms\\img\\a.bmp", "img\\a.bmp"},
        {"C:\\Forms\\Sub\\f.maq", "C:\\forms\\Pics\\a.bmp", "..\\Pics\\a.bmp"},
        {"C:\\A\\B\\C\\f.maq", "C:\\A\\X\\a.bmp", "..\\..\\X\\a.bmp"},
        // Native paths of this system.
        {"/home/u/forms/f.maq", "/home/u/forms/img/a.bmp", "img/a.bmp"},
        {"/home/u/forms/f.maq", "/home/u/pics/a.bmp", "../pics/a.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        const CString stored = HyperMakeRelativePath(c.reference, c.full);
        EXPECT_STREQ(stored, c.stored);
        if (std::string(c.full) != c.stored) {
            EXPECT_EQ(HyperResolveRelativePath(c.reference, stored).CompareNoCase(c.full), 0);
        }
    }
    // A picture that is no file, a relative path, an empty argument.
    EXPECT_STREQ(HyperMakeRelativePath("C:\\FORMS\\F.MAQ", "*img:42"), "*img:42");
    EXPECT_STREQ(HyperResolveRelativePath("C:\\FORMS\\F.MAQ", "*img:42"), "*img:42");
    EXPECT_STREQ(HyperMakeRelativePath("C:\\FORMS\\F.MAQ", "IMG\\A.BMP"), "IMG\\A.BMP");
    EXPECT_STREQ(HyperResolveRelativePath("C:\\FORMS\\F.MAQ", "\\\\SRV\\A.BMP"), "\\\\SRV\\A.BMP");
    EXPECT_STREQ(HyperResolveRelativePath("", "IMG\\A.BMP"), "IMG\\A.BMP");
    EXPECT_STREQ(HyperMakeRelativePath("C:\\FORMS\\F.MAQ", ""), "");
}

TEST(HyperPicturePaths, CompareNoCase)
{
    EXPECT_EQ(HyperCompareNoCase("abc", "ABD"), -1);
    EXPECT_EQ(HyperCompareNoCase("B", "a"), 1);
    EXPECT_EQ(HyperCompareNoCase("Ab", "aB"), 0);
    EXPECT_EQ(HyperCompareNoCase("", "a"), -1);
}
