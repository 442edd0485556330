// The mock-up symbol and the mock-up link figure of processing models:
// size, icon, anchors, link figures, archive, the choice of a file.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerMaquetteMGA.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/PatteMaquette.h"
#include "platform/core/Archive.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/TextMeasurer.h"
#include "records/OptionsAffichage.h"
#include "support/TestSupport.h"
#include "support/model/DiagramDialogDouble.h"
#include "support/model/HostDoubles.h"
#include "tests/diagram/FixedCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Every character 10 wide, lines 13 high.
class CTenByThirteen : public CFixedCells {
public:
    CTenByThirteen() : CFixedCells(10) {}
};

// The explorer knows some mock-up files, under a label.
struct Explorer : vtest::InstalledWorkspace {
    // Both lookups compare the whole path with this one string, so a test moves a symbol into the
    // workspace simply by setting it to the mock-up's name.
    CString known;
    CString label;
    int FindExplorerEntryKind(const CString& path) const override { return path == known ? 5 : 0; }
    CString GetExplorerMockupLabel(const CString& path) const override { return path == known ? label : CString(); }
};

// Builds a processing document with one sub-model. Text measuring goes through the fixed cells, so
// the sizes the tests expect can be worked out by hand. The cells are declared before the scope
// that points at them and therefore outlive it.
class MockupFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kProcessing);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
        auto* options = new COptionsAffichage;
        // Clearing all the options first makes the tests independent of the defaults of a new
        // options record. Option 0 must be off as well, because it makes the other options read as
        // on; only option 1 is then set.
        for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
            options->SetOption(n, 0);
        options->SetOption(1, 1);
        sub->SetOwnDisplayOptions(options);
    }
    // Creates a mock-up named by its path, adds it to the document and shows it in the sub-model.
    // The 10 by 10 rectangle is only a starting value: the sizes tested later come from the icon
    // and the text, while the top-left corner given here is kept.
    CViewerMaquetteMGA* Symbol(const char* path, CPoint at = CPoint(100, 50))
    {
        auto* mockup = new CMaquetteMGA;
        mockup->SetName(path);
        doc.AddObject(mockup);
        auto* figure = dynamic_cast<CViewerMaquetteMGA*>(sub->AddFigure(mockup, FALSE));
        // An ASSERT would not compile here, since it returns without a value. The helper therefore
        // records the failure, skips the set-up and hands back null, which the callers check with
        // ASSERT_TRUE.
        EXPECT_NE(figure, nullptr);
        if (figure) {
            figure->SetRect(at.x, at.y, at.x + 10, at.y + 10);
            figure->Invalidate();
        }
        return figure;
    }
    // Changes the shadow and relief on a copy of the current style, then gives that copy to the
    // figure. Writing into the current style instead could reach other figures that share it.
    static void Restyle(CFigure* figure, BOOL shadow, int relief)
    {
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
        figure->Invalidate();
    }

    CTenByThirteen cells;
    CTextMeasurerScope measurer{&cells};
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr;
};

} // namespace

TEST_F(MockupFigures, SymbolFitsIconAndLabelWithShadowAndRelief)
{
    CViewerMaquetteMGA* figure = Symbol("AB");
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->ApplyDefaultStyle(), 65);
    EXPECT_EQ(figure->GetNameAlignment(), 2);
    EXPECT_EQ(figure->GetContextMenuId(), 20207u);
    // "AB (AB)" outside the workspace: the label is the path alone.
    EXPECT_EQ(figure->GetIconId(), CViewerMaquetteMGA::kOutsideIcon);
    struct Case {
        BOOL shadow;
        int relief;
        CSize size;
    };
    // 20 + 10 of text, at least the icon's 32, + 6; icon 32 + 3, a line of 13, + 6.
    const int width = 32 + 6;
    const int height = 32 + 3 + 13 + 6;
    // The plain box is 38 by 54. A shadow adds 5 to both dimensions, relief 2 adds 10, and the two
    // together add 15, which gives 43 by 59, 48 by 64 and 53 by 69.
    for (const Case& c : {Case{FALSE, 0, {width, height}}, Case{TRUE, 0, {width + 5, height + 5}},
                          Case{FALSE, 2, {width + 10, height + 10}}, Case{TRUE, 2, {width + 15, height + 15}}}) {
        SCOPED_TRACE(c.shadow * 10 + c.relief);
        Restyle(figure, c.shadow, c.relief);
        EXPECT_EQ(figure->GetRect().Size(), c.size);
        EXPECT_EQ(figure->GetRect().TopLeft(), CPoint(100, 50));
        // Links end at the icon of a plain symbol, at the box otherwise.
        CRect anchor;
        figure->GetLinkAnchorRect(&anchor, 2, 0, FALSE);
        if (!c.shadow && !c.relief) {
            // The 32 wide icon is centred in the 38 wide box, so it starts at 100 + 3 = 103. Its
            // top lies 3 below the box, at 53, and the anchor is (103, 53)-(135, 85).
            const int left = 100 + (width - GetSystemMetrics(SM_CXICON)) / 2;
            EXPECT_EQ(anchor, CRect(left, 53, left + 32, 85));
        } else {
            EXPECT_EQ(anchor, figure->GetRect());
        }
    }

    // A workspace entry shows its label and the other icon; a long label
    // is cut over the lines asked for.
    Explorer explorer;
    explorer.known = "AB";
    explorer.label = "Fiche des clients";
    // The loop ended with shadow and relief on, so the plain style is restored. This also
    // invalidates the figure, which now has to be measured with the workspace label.
    Restyle(figure, FALSE, 0);
    EXPECT_EQ(figure->GetIconId(), CViewerMaquetteMGA::kInWorkspaceIcon);
    // The label has 17 characters of 10, so the text now decides the width, 186, and the icon's
    // minimum of 32 no longer matters.
    EXPECT_EQ(figure->GetRect().Width(), 170 + 10 + 6);
    figure->SetNameLines(2);
    figure->Invalidate();
    CStringList lines;
    int count = 2;
    // The count goes in as the number of lines wanted and comes back as the number made. Taking
    // the longest line from this split keeps the test free of any assumption about where the label
    // is cut.
    SplitTextBalanced("Fiche des clients", lines, count);
    ASSERT_EQ(count, 2);
    int longest = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        longest = std::max(longest, lines.GetNext(pos).GetLength());
    EXPECT_LT(longest, 17);
    EXPECT_EQ(figure->GetRect().Size(), CSize(longest * 10 + 10 + 6, 32 + 3 + 26 + 6));
    // The object's display name joins the label and the path, whereas the widths above show that
    // the symbol itself draws the label alone.
    EXPECT_EQ(figure->GetMockup()->GetDisplayName("", FALSE), CString("Fiche des clients (AB)"));
}

TEST_F(MockupFigures, SymbolListsItsMockupLinkFiguresOutsideTheClipboard)
{
    CViewerMaquetteMGA* figure = Symbol("/m/client.maq");
    ASSERT_TRUE(figure);
    auto* link = new CPatteMaquette;
    doc.AddObject(link);
    auto* linkFigure = dynamic_cast<CViewerPatteMaquette*>(link->CreateViewer());
    ASSERT_NE(linkFigure, nullptr);
    doc.RegisterFigure(linkFigure);
    linkFigure->SetObject(link);
    EXPECT_EQ(linkFigure->ApplyDefaultStyle(), 66);
    EXPECT_EQ(linkFigure->GetContextMenuId(), 10024u);
    // A registered figure of another link class: the symbol has to refuse it with -1 and leave its
    // list at one entry.
    auto* other = new CViewerMessageLink;
    doc.RegisterFigure(other);
    EXPECT_EQ(figure->AddLinkFigure(linkFigure, 2), 0);
    EXPECT_EQ(figure->AddLinkFigure(other, 2), -1);
    ASSERT_EQ(figure->GetLinkFigureIds().GetSize(), 1);

    for (BOOL clipboard : {FALSE, TRUE}) {
        SCOPED_TRACE(clipboard);
        doc.SetClipboardMode(clipboard);
        // WriteObject stores the runtime class with the data, so ReadObject can create the right
        // figure from the base class CFigure. The dynamic_cast below checks that it did.
        const auto bytes = vtest::Store(doc, [&](CArchive& ar) { ar.WriteObject(figure); });
        CObject* read = nullptr;
        vtest::Load(doc, bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CFigure)); });
        auto* back = dynamic_cast<CViewerMaquetteMGA*>(read);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetLinkFigureIds().GetSize(), clipboard ? 0 : 1);
        delete read;
    }
    // The last pass left the clipboard mode on. It is turned off so that the clone is tested in
    // the normal mode, where the list is expected to be kept.
    doc.SetClipboardMode(FALSE);
    CVRObject* copy = nullptr;
    figure->Clone(&copy, 0, 0, TRUE);
    auto* clone = dynamic_cast<CViewerMaquetteMGA*>(copy);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetLinkFigureIds().GetSize(), 1);
    delete copy;
    EXPECT_EQ(figure->RemoveLinkFigure(linkFigure, 2), 0);
    EXPECT_EQ(figure->GetLinkFigureIds().GetSize(), 0);
}

TEST_F(MockupFigures, ASymbolWithoutFileChoosesOne)
{
    vtest::DiagramDialogDouble dialogs;
    auto* mockup = new CMaquetteMGA;
    doc.AssignDefaultName(mockup);
    doc.AddObject(mockup);
    const CString defaultName = mockup->GetName();
    auto* figure = dynamic_cast<CViewerMaquetteMGA*>(sub->AddFigure(mockup, FALSE));
    ASSERT_TRUE(figure);
    auto* other = new CMaquetteMGA;
    other->SetName("/m/autre.maq");
    doc.AddObject(other);

    // Cancelled, or a path of another mock-up object: nothing changes.
    EXPECT_FALSE(figure->ChooseMockup(nullptr));
    // The dialog now answers OK, so the refusal that follows comes from the path already belonging
    // to the other mock-up and not from a cancel.
    dialogs.mockupFile = [](UINT, CString& path) {
        path = "/m/autre.maq";
        return TRUE;
    };
    EXPECT_FALSE(figure->ChooseMockup(nullptr));
    EXPECT_EQ(mockup->GetName(), defaultName);

    // Starting at 1 makes the later check for 0 meaningful: the value can only become 0 if the
    // dialog was really asked.
    UINT caption = 1;
    dialogs.mockupFile = [&](UINT captionId, CString& path) {
        caption = captionId;
        path = "/m/Client.maq";
        return TRUE;
    };
    EXPECT_TRUE(figure->ChooseMockup(nullptr));
    EXPECT_EQ(caption, 0u) << "the dialog's own caption";
    EXPECT_EQ(mockup->GetName(), CString("/m/Client.maq"));
    // The object must be reachable in the document under its new path, not just carry the new
    // name. The choice also sets the detail model type and registers the path as the detail model.
    EXPECT_EQ(doc.FindObject(73, "/m/Client.maq"), mockup);
    EXPECT_EQ(mockup->GetDetailModelType(), 5);
    EXPECT_EQ(mockup->GetSubModelCode(), 0);
    ASSERT_NE(mockup->FindRegistration(), nullptr);
    EXPECT_EQ(mockup->FindRegistration()->GetDetailModelPath(FALSE), CString("/m/Client.maq"));
}
