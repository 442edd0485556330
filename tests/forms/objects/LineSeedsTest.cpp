// The fuzz seeds of the lines, polylines, arcs and connectors: view parts in
// the current layouts and in older ones, which the run view reads back (a
// current one byte for byte). VANDREL_UPDATE_FIXTURES=1 writes them again.

#include "forms/objects/ArcOb.h"
#include "forms/objects/ConnectOb.h"
#include "forms/objects/LineOb.h"
#include "forms/objects/PolyLineOb.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A shape from before polylines had snap points: an old connection record
// where the points' marker now stands.
class COldShape : public CBasePolyOb {
public:
    // Replacing this one method leaves the rest of the shape's archive to the base class, so the
    // old record lands exactly where the current points part would be.
    void SerializePoints(CArchive& ar) override
    {
        // The casts fix the width of each field on disk: 4, 1, 2 and 2 bytes, then the string. A
        // changed cast shifts what follows it.
        ar << LONG(0) << BYTE(1) << WORD(1) << SHORT(2) << CString("RECT1");
    }
};

} // namespace

TEST(LineSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;

    auto* line = new CLineOb;
    line->m_nArrowhead = 3;
    line->m_crLink = 0x0000FF;
    seeds.push_back({"line.bin", "CLineOb", vtest::SeedViewPart(line)});
    // The closing false marks a seed as an older layout, so it is read back but not expected to be
    // rewritten to the same bytes.
    seeds.push_back({"line-untagged.bin", "CLineOb", vtest::ReplacedSeedViewPart(new CLineOb, [](CHyperOb& placed) {
                         return vtest::OlderObjectPart(placed, [](CArchive& ar) {
                             // With no tag in front this is the oldest line layout: pen style 0,
                             // pen width 1, colour 0, direction 2.
                             ar << LONG(0) << LONG(1) << DWORD(0) << LONG(2);
                         });
                     }), false});

    seeds.push_back({"polyline.bin", "CPolyLineOb", vtest::SeedViewPart(new CPolyLineOb, [](CHyperOb& placed) {
                         static_cast<CPolyLineOb&>(placed).m_anchors.SetDefaultSnaps(kSnapMaskSides);
                     })});
    seeds.push_back({"polyline-old-connection-record.bin", "CPolyLineOb",
                     vtest::ReplacedSeedViewPart(new CPolyLineOb, [](CHyperOb& placed) {
                         COldShape old;
                         old.AttachToView(RunViewOf(&placed), nullptr, FALSE);
                         old.m_aContour = static_cast<CPolyLineOb&>(placed).m_aContour;
                         return vtest::Store(old);
                     }), false});

    seeds.push_back({"arc.bin", "CArcOb", vtest::SeedViewPart(new CArcOb, [](CHyperOb& placed) {
                         static_cast<CArcOb&>(placed).m_nWedge = 1;
                         // The wedge flag changes after the arc was placed, so its rectangle is
                         // worked out again before the part is stored.
                         placed.RecalcRect();
                     })});
    seeds.push_back({"arc-kind2.bin", "CArcOb", vtest::ReplacedSeedViewPart(new CArcOb, [](CHyperOb& placed) {
                         return vtest::OlderObjectPart(placed, [](CArchive& ar) {
                             // No angle is written; the record ends in the kind, 2, and the check
                             // at the end of the test expects it to read back as an arc from 90 to
                             // 0 degrees.
                             ar << DWORD(-1) << DWORD(0) << LONG(1) << LONG(0) << WORD(2);
                         });
                     }), false});

    seeds.push_back({"connector.bin", "CConnectOb", vtest::SeedViewPart(new CConnectOb, [](CHyperOb& placed) {
                         auto& connector = static_cast<CConnectOb&>(placed);
                         connector.m_link.GetEnd(0).code = "RECT1";
                         connector.m_link.GetEnd(0).snapId = 1;
                     })});

    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        // Two seeds hold arcs. The current one keeps its own angles, so the test on seed.current
        // limits the check to the kind 2 record.
        if (auto* old = dynamic_cast<CArcOb*>(&read); old && !seed.current) {
            EXPECT_EQ(old->m_dStartAngle, 90.0);
            EXPECT_EQ(old->m_dEndAngle, 0.0);
        }
    });
}
