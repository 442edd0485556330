/*
 * Makes the bytes of one-object views and checks them against the corpus files. A seed is built by
 * placing an object in a fresh view and storing that view; for an older layout the object's own
 * bytes are then cut out and replaced. The check reads each file into another fresh view,
 * compares, stores it again if the layout is current, and draws it.
 */
#include "tests/support/forms/ObjectSeeds.h"

#include "forms/kit/HyperFrameOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vtest {

namespace {

// Resolved from the test data directory, so the tests and the fuzz target share the same files.
const std::string kCorpusDir = std::string(VANDREL_TEST_DATA_DIR) + "/../fuzz/corpus/";

// A view with its frame object, as the fuzz target makes it.
struct SeedView {
    SeedView()
    {
        view.SetFrameOb(&frame);
        frame.SetSite(&view);
        view.CreateFormOb();
        view.RegisterObjectClasses();
    }
    // The view is declared after the frame and so is destroyed first; it lets go of the frame
    // before that.
    ~SeedView() { view.SetFrameOb(nullptr); }
    std::vector<BYTE> ViewPart()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            view.Serialize(ar);
            ar.Close();
        }
        return file.Data();
    }

    CHyperFrameOb frame;
    CFormViewDouble view;
};

} // namespace

std::vector<BYTE> ReplacedSeedViewPart(CHyperOb* object, const std::function<std::vector<BYTE>(CHyperOb&)>& older,
                                       const std::function<void(CHyperOb&)>& placed, const CRect& place)
{
    SeedView seed;
    seed.view.AddObject(object, &place, FALSE, TRUE);
    object->RecalcRect();
    if (placed)
        placed(*object);
    std::vector<BYTE> whole = seed.ViewPart();
    if (!older)
        return whole;
    const std::vector<BYTE> current = Store(*object);
    const std::vector<BYTE> by = older(*object);
    // The object's bytes are found by content, not by a known offset. If they are 30 bytes at
    // offset 40 of 100 and the older ones are 20, the result is 40 + 20 + 30 = 90 bytes.
    auto at = std::search(whole.begin(), whole.end(), current.begin(), current.end());
    EXPECT_NE(at, whole.end()) << "the object's part is not in the view's";
    if (at == whole.end())
        return whole;
    std::vector<BYTE> out(whole.begin(), at);
    out.insert(out.end(), by.begin(), by.end());
    out.insert(out.end(), at + static_cast<std::ptrdiff_t>(current.size()), whole.end());
    return out;
}

std::vector<BYTE> SeedViewPart(CHyperOb* object, const std::function<void(CHyperOb&)>& placed, const CRect& place)
{
    return ReplacedSeedViewPart(object, {}, placed, place);
}

std::vector<BYTE> OlderObjectPart(CHyperOb& object, const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call skips virtual dispatch, so only the base part is written and the
        // derived class's current fields stay out.
        object.CHyperOb::Serialize(ar);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

void CheckObjectSeeds(const std::vector<ObjectSeed>& seeds, const std::function<void(const ObjectSeed&, CHyperOb&)>& check)
{
    const bool update = std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr;
    for (const ObjectSeed& seed : seeds) {
        SCOPED_TRACE(seed.file);
        // The file is written before it is read, so an update run compares the new bytes with
        // themselves.
        if (update)
            WriteAll(kCorpusDir + seed.corpus + "/" + seed.file, std::string(seed.bytes.begin(), seed.bytes.end()));
        const std::vector<unsigned char> stored = ReadAll(kCorpusDir + seed.corpus + "/" + seed.file);
        // An ASSERT that fails leaves the whole function, so the seeds after this one are not
        // checked; an EXPECT lets the loop go on.
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(std::vector<BYTE>(stored.begin(), stored.end()), seed.bytes) << "the layout changed";

        SeedView read;
        CMemFile file(std::vector<BYTE>(stored.begin(), stored.end()));
        CArchive ar(&file, CArchive::load);
        read.view.Serialize(ar);
        ASSERT_EQ(read.view.GetObjectCount(), 1);
        CHyperOb* object = read.view.GetObjectAt(0);
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, seed.className.c_str());
        if (check)
            check(seed, *object);
        // An older layout is left out, as storing it again need not give the old bytes.
        if (seed.current)
            EXPECT_EQ(read.ViewPart(), seed.bytes) << "written back byte for byte";
        // Drawn at every zoom as the fuzz target draws it, on a bitmap of no window.
        for (int zoom : {50, 75, 100, 150, 200}) {
            read.view.SetZoomValue(zoom);
            CBitmap bitmap;
            CDC dc;
            ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
            ASSERT_TRUE(bitmap.CreateBitmap(160, 120, 1, 32, nullptr));
            CBitmap* old = dc.SelectObject(&bitmap);
            read.view.OnPrepareDC(&dc);
            read.view.OnDraw(&dc);
            // The first bitmap is selected again so that `bitmap` is not held by the DC when both
            // are destroyed.
            dc.SelectObject(old);
        }
    }
}

} // namespace vtest
