// The information box with its component lines, and the data-view figure.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/ViewerInformation.h"
#include "diagram/viewers/ViewerPattes.h"
#include "diagram/viewers/ViewerSousSchema.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/FileVersion.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/TextMeasurer.h"
#include "records/OptionsAffichage.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "tests/diagram/FixedCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// Every character 10 wide: "CLIENT" measures 60 x 13; glyphs are drawn in a
// 13-pixel cell whatever the font, so their ink starts at the line's top.
class CTenByThirteen : public CFixedCells {
public:
    // The fixed advance makes widths countable by hand: a text is 10 units per character, so
    // "ADRESSE" is 70 wide. The box widths and text positions expected below are built on this.
    CTenByThirteen() : CFixedCells(10) {}
    void DrawGlyphs(QPainter& painter, const LOGFONT& font, int x, int y, const char* text, int length,
                    const int* advances) override
    {
        // The font arrives as a const reference, so the fixed height goes into a copy. The
        // advances pass through unchanged, which leaves the horizontal layout as it was measured.
        LOGFONT cell = font;
        cell.lfHeight = -13;
        CFixedCells::DrawGlyphs(painter, cell, x, y, text, length, advances);
    }
};

// A white bitmap to draw on.
struct Canvas {
    // Declared before the context and so destroyed after it. The constructor leaves the bitmap
    // selected in dc for the canvas's whole life, and the opposite order would destroy it while
    // still selected.
    CBitmap bitmap;
    CDC dc;
    Canvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        // The bitmap is created without initial bits, so this fill gives it a defined background.
        // InkBounds counts pure black only, and an unfilled black area would pass for ink.
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    // The bounds of the black pixels (texts and plain outlines) inside a rectangle.
    CRect InkBounds(const CRect& within)
    {
        // The start values are inside out, so the first black pixel sets all four sides. Right and
        // bottom are exclusive: a single pixel at (165, 55) gives 165, 55, 166, 56. If nothing is
        // black the rectangle stays inverted, with left at INT_MAX and right at INT_MIN, so a
        // comparison with a real position fails.
        CRect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (dc.GetPixel(x, y) == RGB(0, 0, 0)) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        return ink;
    }
};

// A processing model with one sub-model whose options are all off but the names.
class ProcessingDataFigures : public ::testing::Test {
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
        options = new COptionsAffichage;
        // Each option is cleared first, so a test depends only on the ones it switches on itself
        // and not on the defaults of a new options object.
        for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
            options->SetOption(n, 0);
        options->SetOption(1, 1);
        // Ownership passes to the sub-model here, but the fixture keeps the pointer so that tests
        // can switch options in place. It must not be deleted by the fixture.
        sub->SetOwnDisplayOptions(options);
    }
    CInformation* Info(const char* name, CInformation* composite = nullptr)
    {
        auto* information = new CInformation;
        information->SetName(name);
        doc.AddObject(information);
        if (composite) {
            // The composition is recorded on both sides: the composite lists the component, and
            // the component knows its parent. Index -1 appends, so components keep the order in
            // which a test creates them.
            composite->InsertComponent(-1, information);
            information->SetParent(composite, TRUE);
        }
        return information;
    }
    // A box as the information tool leaves it.
    CViewerInformation* Box(CInformation* information, CPoint at = CPoint(100, 50))
    {
        // AddFigure gets the model object and chooses the figure for it. If that is null or of
        // another class, the test is marked as failed and null goes back, so callers check the
        // result before using it.
        auto* box = dynamic_cast<CViewerInformation*>(sub->AddFigure(information, FALSE));
        EXPECT_NE(box, nullptr);
        if (!box)
            return nullptr;
        // Only the top left corner of this 10 by 10 rectangle matters. Invalidate fits the size to
        // the content, so "CLIENT" ends up 94 by 23 at the same corner.
        box->SetRect(at.x, at.y, at.x + 10, at.y + 10);
        box->MakeTopLevel();
        box->Invalidate();
        return box;
    }
    CViewerSousSchema* DataView(const char* name, CPoint at = CPoint(100, 50))
    {
        auto* dataView = new CSousSchema;
        dataView->SetName(name);
        doc.AddObject(dataView);
        auto* figure = dynamic_cast<CViewerSousSchema*>(sub->AddFigure(dataView, FALSE));
        EXPECT_NE(figure, nullptr);
        if (figure) {
            // As with the boxes, the 10 by 10 size is a placeholder that Invalidate replaces. A
            // data view has no box and line roles, so there is no MakeTopLevel step.
            figure->SetRect(at.x, at.y, at.x + 10, at.y + 10);
            figure->Invalidate();
        }
        return figure;
    }
    // An own copy of the figure's style with the given shadow and relief.
    static void Restyle(CFigure* figure, BOOL shadow, int relief)
    {
        // Changing the figure's current style directly could reach other figures that share it, so
        // the changes go into a copy. Afterwards GetStyleIndex gives -1, which is why tests check
        // the default index before they call this.
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
    }
    std::vector<std::string> LineNames(CViewerInformation* box)
    {
        std::vector<std::string> names;
        // GetNextComponent moves the position on and makes it negative after the last entry, which
        // ends the loop. An entry for which it returns null is skipped, so the result can be
        // shorter than the component count.
        for (int position = box->GetFirstComponentPosition(); position >= 0;)
            if (CFigure* line = box->GetNextComponent(&position))
                names.push_back(line->GetModelObject()->GetName().ToUtf8());
        return names;
    }
    int CountInformationFigures()
    {
        // Boxes and lines are of the same class and both are counted, over the whole document and
        // not just one box. A line that outlives its box therefore shows up here.
        int count = 0;
        for (POSITION pos = doc.GetFirstFigurePosition(); pos;)
            count += DYNAMIC_DOWNCAST(CViewerInformation, doc.GetNextFigure(pos)) != nullptr;
        return count;
    }

    // The order of the members matters, as they are destroyed in reverse. The measurer scope
    // points to cells and must go first, and the document with its figures goes before the style
    // tables, the measurer and the bubble frame.
    CTenByThirteen cells;
    CTextMeasurerScope measurer{&cells};
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr;         // owned by the document
    COptionsAffichage* options = nullptr; // owned by the sub-model
};

} // namespace

// --- Information boxes -----------------------------------------------------------------------

TEST_F(ProcessingDataFigures, InformationBoxFitsItsLineWithShadowAndRelief)
{
    // The plain width is 60 for the text, 20 for the line and 7 on each side, 94 in all; the
    // height is 13 + 10. Relief adds 5 on every side and the shadow 5 more at the right and
    // bottom, hence 94 + 15 = 109 and 23 + 15 = 38. The text origin moves by the relief's 5 only.
    const struct {
        BOOL shadow;
        int relief;
        CSize size;
        CPoint text;
    } cases[] = {
        {FALSE, 0, {94, 23}, {107, 55}},
        {TRUE, 2, {109, 38}, {112, 60}},
    };
    CInformation* client = Info("CLIENT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relief);
        CViewerInformation* box = Box(client);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->IsTopLevel());
        EXPECT_EQ(box->GetStyleIndex(), 59);
        Restyle(box, c.shadow, c.relief);
        box->Invalidate();
        EXPECT_EQ(box->GetRect(), CRect(CPoint(100, 50), c.size));
        EXPECT_EQ(box->GetMinimumWidth(), c.size.cx);
        EXPECT_EQ(box->GetTextHeight(), 13);

        // Links end at the heading band, inside relief and shadow.
        CRect anchor;
        box->GetLinkAnchorRect(&anchor, 1, 0, FALSE);
        // With relief and shadow the anchor is 105, 55, 199, 78: the right side loses 5 for the
        // relief and 5 for the shadow, and the height is the 23 of the heading band. Without them
        // it is the whole box.
        const int inset = c.relief ? 5 : 0;
        EXPECT_EQ(anchor, CRect(100 + inset, 50 + inset, 100 + c.size.cx - inset - (c.shadow ? 5 : 0), 50 + inset + 23));

        Canvas canvas(260, 120);
        box->Draw(&canvas.dc, FALSE);
        // The text's ink: 6 glyphs of 9 pixels from the text origin.
        const CRect ink = canvas.InkBounds(CRect(c.text.x - 2, c.text.y, c.text.x + 62, c.text.y + 13));
        // The search window starts 2 pixels before the text, so a text drawn too far left is
        // noticed as well. The last glyph covers offsets 50 to 58, which makes the exclusive right
        // bound 59 and not 60.
        EXPECT_EQ(ink.left, c.text.x);
        EXPECT_EQ(ink.right, c.text.x + 59);
        // The information stays in the model, and the next case makes a new box for it. The figure
        // has to go first so that each case starts with a single box in its default style.
        doc.DeleteObject(box, 99);
    }
}

TEST_F(ProcessingDataFigures, CompositionLinesFollowTheTreeAndGoWithOption47)
{
    CInformation* adresse = Info("ADRESSE");
    CInformation* rue = Info("RUE", adresse);
    Info("NUMERO", rue);
    Info("VILLE", adresse);
    ASSERT_EQ(rue->GetItemClass(), 1u);
    options->SetOption(47, 1);
    CViewerInformation* box = Box(adresse);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetStyleIndex(), 60); // the italic style of composed informations
    Restyle(box, FALSE, 0);
    // SyncItemFigures creates the line figures, and Invalidate then places them and sizes the box
    // around them. The lines come depth first: NUMERO, a component of RUE, stands before RUE's
    // sibling VILLE.
    box->SyncItemFigures();
    box->Invalidate();
    ASSERT_EQ(LineNames(box), (std::vector<std::string>{"RUE", "NUMERO", "VILLE"}));
    EXPECT_EQ(box->GetStyleIndex(), -1); // an own style stays

    // Lines stand under the heading, 7 in, each as wide as the widest
    // ("NUMERO": 60 + 20 + 2 levels of 10).
    const int top = 50 + 13 + 10;
    // The heading band ends at 73, so the lines start at 73, 86 and 99 and run from 107 to 207.
    // Only NUMERO, at index 1, is on level 2, yet its width sets that of the other two.
    int position = box->GetFirstComponentPosition();
    for (int n = 0; n < 3; ++n) {
        auto* line = static_cast<CViewerInformation*>(box->GetNextComponent(&position));
        ASSERT_TRUE(line);
        EXPECT_FALSE(line->IsTopLevel());
        EXPECT_EQ(line->GetOptionsHolder(), box);
        EXPECT_EQ(line->GetRect(), CRect(107, top + 13 * n, 107 + 100, top + 13 * (n + 1)));
        EXPECT_EQ(line->GetLevelInBox(), n == 1 ? 2 : 1);
        EXPECT_EQ(line->GetContextMenuId(), 23001u);
    }
    EXPECT_EQ(box->GetContextMenuId(), 23002u);
    // The box closes 7 right of the lines and 5 below the last one: 214 across and 73 + 39 + 5 =
    // 117 down.
    EXPECT_EQ(box->GetRect(), CRect(100, 50, 107 + 100 + 7, top + 39 + 5));

    // A level-2 line draws its text 20 in and its connector 6 left of the text.
    auto* numero = static_cast<CViewerInformation*>(box->GetComponentAt(1));
    Canvas canvas(260, 160);
    numero->Draw(&canvas.dc, FALSE);
    const CRect ink = canvas.InkBounds(CRect(100, top + 13, 220, top + 26));
    // NUMERO's text starts at 127, so the connector's first pixel is at 121. The second search
    // begins one pixel further right and must find ink at once, which shows that the connector
    // runs on towards the text.
    EXPECT_EQ(ink.left, 107 + 20 - 6);
    EXPECT_EQ(canvas.InkBounds(CRect(107 + 20 - 5, top + 13, 220, top + 26)).left, 107 + 20 - 5);

    // Moving the box moves its lines; a line does not move on its own.
    box->MoveTo(CRect(130, 60, 130 + box->GetRect().Width(), 60 + box->GetRect().Height()));
    // The box moved by 30 and 10, so the line goes from (107, 86) to (137, 96). The direct MoveTo
    // that follows must leave it exactly there, as the box alone decides where its lines stand.
    EXPECT_EQ(numero->GetRect().TopLeft(), CPoint(137, top + 10 + 13));
    numero->MoveTo(CRect(0, 0, 50, 13));
    EXPECT_EQ(numero->GetRect().TopLeft(), CPoint(137, top + 10 + 13));

    // Deleting a line takes it out of its box; option 47 off and a rebuild
    // delete the others and the box shrinks to its heading.
    doc.DeleteObject(numero, 99);
    EXPECT_EQ(LineNames(box), (std::vector<std::string>{"RUE", "VILLE"}));
    options->SetOption(47, 0);
    // Switching the option does not touch existing lines by itself. The flag makes the next
    // Invalidate rebuild the list, and that call also clears the flag again.
    box->SetRebuildFlag(TRUE);
    box->Invalidate();
    EXPECT_EQ(box->GetComponentCount(), 0);
    EXPECT_FALSE(box->GetRebuildFlag());
    EXPECT_EQ(CountInformationFigures(), 1);
    EXPECT_EQ(box->GetRect(), CRect(130, 60, 130 + 70 + 20 + 14, 60 + 23));

    // Back on, the box builds its lines again; deleting it takes them along.
    options->SetOption(47, 1);
    box->SyncItemFigures();
    // Four figures are the box and three lines. NUMERO is back because deleting its line earlier
    // removed only the figure and left the information in the model.
    EXPECT_EQ(CountInformationFigures(), 4);
    doc.DeleteObject(box, 99);
    EXPECT_EQ(CountInformationFigures(), 0);
}

TEST_F(ProcessingDataFigures, ADamagedLineListMovesAndDeletesOnlyTheBoxsOwnLines)
{
    // As a damaged file may list them: the box itself, another box, a line
    // of another box.
    CInformation* adresse = Info("ADRESSE");
    Info("RUE", adresse);
    options->SetOption(47, 1);
    CViewerInformation* box = Box(adresse);
    CViewerInformation* other = Box(Info("CLIENT"), CPoint(300, 50));
    CViewerInformation* otherOwner = Box(Info("COMMANDE"), CPoint(300, 150));
    ASSERT_TRUE(box && other && otherOwner);
    box->SyncItemFigures();
    ASSERT_EQ(box->GetComponentCount(), 1);
    // This figure does not go through Box, which would make it top level. MakeComponentOf gives it
    // otherOwner as its box, so it is a real line, but not one of the box that will list it.
    auto* foreignLine = static_cast<CViewerInformation*>(sub->AddFigure(Info("DATE"), FALSE));
    foreignLine->MakeComponentOf(otherOwner);
    // The list now holds four entries, of which only the first, the line for RUE, belongs to the
    // box. Following each entry blindly would move or delete foreign figures and come back to the
    // box itself.
    for (CFigure* stray : std::initializer_list<CFigure*>{box, other, foreignLine})
        box->InsertComponent(-1, stray);

    const CRect otherPlace = other->GetRect();
    box->MoveTo(CRect(120, 50, 120 + box->GetRect().Width(), 50 + box->GetRect().Height()));
    EXPECT_EQ(other->GetRect(), otherPlace);
    box->Invalidate();

    doc.DeleteObject(box, 99);
    EXPECT_EQ(doc.FindFigureById(other->GetId()), other);
    EXPECT_EQ(doc.FindFigureById(foreignLine->GetId()), foreignLine);
    // The three left are other, otherOwner and the foreign line. The box is gone, and so is its
    // own line for RUE.
    EXPECT_EQ(CountInformationFigures(), 3);
}

TEST_F(ProcessingDataFigures, LineTextFollowsTheInformationOptions)
{
    CInformation* montant = Info("MONTANT");
    montant->SetRepeated(TRUE);
    montant->SetOccurrences(5);
    montant->SetComputed(TRUE);
    montant->SetStable(TRUE);
    montant->SetDataType(371);
    montant->SetLength(10);
    montant->SetDecimals(2);
    CViewerInformation* box = Box(montant);
    ASSERT_TRUE(box);
    // The short name is asked for at run time, so the expected texts follow the type table. It
    // must not be empty, or the cases with options 48 and 49 would no longer prove that a type is
    // shown.
    const CString type = ShortTypeName(371, CString());
    ASSERT_FALSE(type.IsEmpty());
    const struct {
        std::vector<int> on;
        BOOL historised, identifier;
        WORD decimals;
        std::string expected;
    } cases[] = {
        {{}, FALSE, FALSE, 2, "MONTANT"},
        {{50, 51, 52}, FALSE, FALSE, 2, "MONTANT [5] (CS)"},
        {{50, 51, 52, 53}, TRUE, FALSE, 2, "MONTANT [5] (HCS)"},
        {{52}, FALSE, TRUE, 2, "MONTANT"},
        {{49}, FALSE, FALSE, 2, "MONTANT " + type.ToUtf8() + "(10,2)"},
        {{49}, FALSE, FALSE, 0, "MONTANT " + type.ToUtf8() + "(10)"},
        {{48}, FALSE, FALSE, 2, "MONTANT " + type.ToUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Options and information are shared by all cases, so each pass clears 47 to 53 and sets
        // the three varying properties anew. Option 49 shows length and decimals and drops zero
        // decimals: "(10,2)" becomes "(10)". For an identifier, option 52 alone adds nothing.
        for (int n = 47; n <= 53; ++n)
            options->SetOption(n, 0);
        for (int n : c.on)
            options->SetOption(n, 1);
        montant->SetCharacteristic(21, c.historised ? "OUI" : "NON");
        montant->SetIdentifier(c.identifier);
        montant->SetDecimals(c.decimals);
        CString text;
        // The text is composed from the present options and properties at each call, so the box
        // needs no Invalidate between the cases.
        box->GetItemText(&text);
        EXPECT_EQ(text.ToUtf8(), c.expected);
    }
}

TEST_F(ProcessingDataFigures, InformationArchiveKeepsLinesOutsideTheClipboardFromVersion118)
{
    CInformation* adresse = Info("ADRESSE");
    Info("RUE", adresse);
    Info("VILLE", adresse);
    options->SetOption(47, 1);
    CViewerInformation* box = Box(adresse);
    ASSERT_TRUE(box);
    box->SyncItemFigures();
    ASSERT_EQ(box->GetComponentCount(), 2);

    const struct {
        WORD version;
        BOOL clipboard;
        int components;
        BOOL ownId;
    } cases[] = {
        {kCurrentFileVersion, FALSE, 2, TRUE},
        {kCurrentFileVersion, TRUE, 0, TRUE},
        {117, FALSE, 0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.clipboard);
        // Clipboard mode belongs to the document and the version to the archive. Both must be the
        // same for writing and reading, or the reader would expect fields that were not written.
        doc.SetClipboardMode(c.clipboard);
        const auto write = [&](CObject* what) {
            return Store(doc, [&](CArchive& ar) {
                ar.SetFileVersion(c.version);
                ar.WriteObject(what);
            });
        };
        const auto bytes = write(box);
        CObject* read = nullptr;
        Load(doc, bytes, [&](CArchive& ar) {
            ar.SetFileVersion(c.version);
            read = ar.ReadObject(RUNTIME_CLASS(CFigure));
        });
        auto* back = dynamic_cast<CViewerInformation*>(read);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->IsTopLevel());
        EXPECT_EQ(back->GetComponentCount(), c.components);
        // In version 117 the box's own id is not stored, so a figure read on its own is top level
        // but does not know its id as a box. Loading a whole model fills it in, as the next test
        // shows.
        EXPECT_EQ(back->GetTopLevelFigureId() == static_cast<DWORD>(box->GetId()), c.ownId);
        EXPECT_EQ(write(back), bytes);
        // The figure read back was never added to the document by this test, so the test deletes
        // it.
        delete read;
    }
    doc.SetClipboardMode(FALSE);

    // A line stores its box's id and no list of its own.
    auto* line = static_cast<CViewerInformation*>(box->GetComponentAt(0));
    const auto bytes = Store(doc, [&](CArchive& ar) {
        ar.SetFileVersion(kCurrentFileVersion);
        ar.WriteObject(line);
    });
    CObject* read = nullptr;
    Load(doc, bytes, [&](CArchive& ar) {
        ar.SetFileVersion(kCurrentFileVersion);
        read = ar.ReadObject(RUNTIME_CLASS(CFigure));
    });
    auto* back = dynamic_cast<CViewerInformation*>(read);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsTopLevel());
    EXPECT_EQ(back->GetTopLevelFigureId(), static_cast<DWORD>(box->GetId()));
    delete read;
}

TEST_F(ProcessingDataFigures, BoxesOfAVersion117ModelBecomeTheirOwnBoxesOnLoading)
{
    CInformation* adresse = Info("ADRESSE");
    Info("RUE", adresse);
    CViewerInformation* box = Box(adresse);
    ASSERT_TRUE(box);
    const LONG id = box->GetId();
    // The version is set on the document, so the whole model is written in the old form and not
    // just the one figure.
    doc.SetFileVersion(117);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
        // Closing flushes the archive's buffer into the memory file. The bytes are taken from
        // file.Data() below, so this has to happen first.
        ar.Close();
    }

    CMessageDoc copy;
    CMemFile input(file.Data());
    CArchive ar(&input, CArchive::load);
    copy.AttachArchive(ar);
    copy.Serialize(ar);
    auto* loaded = dynamic_cast<CViewerInformation*>(copy.FindFigureById(id));
    ASSERT_TRUE(loaded);
    // Its own box: it reads its own options and can build its lines.
    EXPECT_TRUE(loaded->IsTopLevel());
    EXPECT_EQ(loaded->GetTopLevelFigureId(), static_cast<DWORD>(id));
    EXPECT_EQ(loaded->GetOptionsHolder(), loaded);
    auto* subModel = copy.GetFirstSubModel();
    ASSERT_TRUE(subModel);
    auto* ownOptions = new COptionsAffichage;
    // The loaded model has its own sub-model and options, and the fixture's pointer does not reach
    // them. Option 47 must be on before SyncItemFigures, or the box would build no lines.
    ownOptions->SetOption(47, 1);
    subModel->SetOwnDisplayOptions(ownOptions);
    loaded->SyncItemFigures();
    EXPECT_EQ(loaded->GetComponentCount(), 1);
    // The information's main figure is its box, not the line.
    auto* information = dynamic_cast<CInformation*>(loaded->GetModelObject());
    ASSERT_TRUE(information);
    EXPECT_EQ(information->FindMainViewer(), loaded);
}

TEST_F(ProcessingDataFigures, ACopiedBoxBuildsItsOwnLines)
{
    CInformation* adresse = Info("ADRESSE");
    Info("RUE", adresse);
    options->SetOption(47, 1);
    CViewerInformation* box = Box(adresse);
    ASSERT_TRUE(box);
    box->SyncItemFigures();
    auto* other = new CVuePartielle("Autre");
    other->SetId(2);
    doc.AddSubModel(other);
    COptionsAffichage* otherOptions = nullptr;
    // Each sub-model owns its options, so the second one needs an object of its own and not the
    // same pointer. The copy carries option 47 along, which lets the copied box build its line.
    options->CopyTo(otherOptions);
    other->SetOwnDisplayOptions(otherOptions);

    auto* copy = dynamic_cast<CViewerInformation*>(box->CopyToView(other, nullptr, nullptr));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsTopLevel());
    EXPECT_EQ(copy->GetOptionsHolder(), copy);
    ASSERT_EQ(copy->GetComponentCount(), 1);
    EXPECT_NE(copy->GetComponentAt(0), box->GetComponentAt(0));
    EXPECT_EQ(copy->GetComponentAt(0)->GetSubModelId(), 2);
    EXPECT_EQ(box->GetComponentCount(), 1);

    // As a duplicate hands item figures over: the source keeps its lines.
    CMapIdToOb copies;
    // The map leads from the id of a source figure to its copy. Here it holds just the box,
    // without any entry for its line.
    copies.SetAt(box->GetId(), copy);
    box->CopyItemFiguresFrom(&copies, copy, nullptr, nullptr);
    EXPECT_EQ(box->GetComponentCount(), 1);
    EXPECT_EQ(box->GetComponentAt(0)->GetModelObject()->GetName(), CString("RUE"));
}

// --- Data views --------------------------------------------------------------------------------

TEST_F(ProcessingDataFigures, DataViewFitsItsIconAndNameLines)
{
    // The sizes below are built on a 32 pixel icon, so with another icon size they would mean
    // nothing and the test stops here.
    ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32);
    const struct {
        const char* name;
        int lines;
        CSize size;
    } cases[] = {
        {"AB", 1, {38, 54}},
        {"/models/ventes.mcd : VUE", 1, {40 + 6, 54}},  // only the sub-model part shows
        {"AAA BBB CCC", 3, {0, 32 + 3 + 39 + 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CViewerSousSchema* figure = DataView(c.name);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->ApplyDefaultStyle(), 48);
        Restyle(figure, FALSE, 0);
        // The width is the larger of the icon's 32 and the name plus 10, and then 6 for the
        // margins: "AB" gives 32 + 6, "VUE" gives 40 + 6. The height is 32 + 3 + 13 per line + 6.
        // A width of 0 in the table means that it is not checked.
        figure->SetNameLines(c.lines);
        figure->Invalidate();
        if (c.size.cx) {
            EXPECT_EQ(figure->GetRect().Width(), c.size.cx);
        }
        EXPECT_EQ(figure->GetRect().Height(), c.size.cy);
        EXPECT_EQ(figure->GetRect().TopLeft(), CPoint(100, 50));
        EXPECT_EQ(figure->GetLineHeight(), 13);

        // Links end at the icon, 3 below the top.
        CRect anchor;
        figure->GetLinkAnchorRect(&anchor, 1, 0, FALSE);
        const int iconLeft = 100 + (figure->GetRect().Width() - 32) / 2;
        EXPECT_EQ(anchor, CRect(iconLeft, 53, iconLeft + 32, 85));

        // The first name line's top stands 3 + 13 per line above the bottom.
        Canvas canvas(260, 200);
        figure->Draw(&canvas.dc, FALSE);
        const int bottom = 50 + c.size.cy;
        // The window starts where the icon ends, at 85, and stays one pixel inside the other
        // sides, so neither icon nor outline counts as ink. With one line the text must start at
        // 104 - 3 - 13 = 88, with three at 130 - 3 - 39 = 88.
        const CRect ink = canvas.InkBounds(CRect(101, 50 + 35, figure->GetRect().right - 1, bottom - 1));
        EXPECT_EQ(ink.top, bottom - 3 - 13 * c.lines);
    }

    // With a shadow (or a relief) links end at the figure's rectangle.
    CViewerSousSchema* figure = DataView("AB", CPoint(10, 10));
    Restyle(figure, TRUE, 0);
    figure->Invalidate();
    EXPECT_EQ(figure->GetRect(), CRect(10, 10, 10 + 43, 10 + 59));
    CRect anchor;
    figure->GetLinkAnchorRect(&anchor, 2, 0, FALSE);
    EXPECT_EQ(anchor, figure->GetRect());
}

TEST_F(ProcessingDataFigures, DataViewKeepsItsDataViewLinksOutsideTheClipboard)
{
    CViewerSousSchema* figure = DataView("AB");
    ASSERT_TRUE(figure);
    auto* dataViewLink = new CPatteSousSchema;
    doc.AddObject(dataViewLink);
    auto* flowLink = new CViewerPatteSousSchema;
    doc.RegisterFigure(flowLink);
    flowLink->SetObject(dataViewLink);
    auto* otherLink = new CViewerPatteFlux;
    doc.RegisterFigure(otherLink);
    // AddLinkFigure answers 0 when it takes the link and -1 when it refuses it. The flow link is
    // refused, so the list keeps a single id.
    EXPECT_EQ(figure->AddLinkFigure(flowLink, 2), 0);
    EXPECT_EQ(figure->AddLinkFigure(otherLink, 2), -1);
    ASSERT_EQ(figure->GetLinkFigureIds().GetSize(), 1);

    for (BOOL clipboard : {FALSE, TRUE}) {
        SCOPED_TRACE(clipboard);
        doc.SetClipboardMode(clipboard);
        const auto bytes = Store(doc, [&](CArchive& ar) { ar.WriteObject(figure); });
        CObject* read = nullptr;
        Load(doc, bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CFigure)); });
        auto* back = dynamic_cast<CViewerSousSchema*>(read);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetLinkFigureIds().GetSize(), clipboard ? 0 : 1);
        // The name alignment is stored in both modes; only the list of links depends on the
        // clipboard.
        EXPECT_EQ(back->GetNameAlignment(), 2);
        delete read;
    }
    doc.SetClipboardMode(FALSE);
    EXPECT_EQ(figure->RemoveLinkFigure(flowLink, 2), 0);
    EXPECT_EQ(figure->GetLinkFigureIds().GetSize(), 0);
}

TEST_F(ProcessingDataFigures, DataViewDefinitionRenamesOrShowsTheExistingDataView)
{
    CViewerSousSchema* figure = DataView("VENTES");
    ASSERT_TRUE(figure);
    auto* dataView = figure->GetDataView();
    // The current name or no name changes nothing.
    EXPECT_FALSE(figure->ApplyDefinition(CString(), 0, "VENTES"));
    EXPECT_FALSE(figure->ApplyDefinition(CString(), 0, CString()));

    EXPECT_TRUE(figure->ApplyDefinition(CString(), 0, "STOCKS"));
    EXPECT_EQ(dataView->GetName(), CString("STOCKS"));
    // The lookup by the new name must find the same object, so the rename changed the existing
    // data view and made no second one.
    EXPECT_EQ(doc.FindObject(CSousSchema::kTypeCode, "STOCKS"), dataView);
    EXPECT_EQ(figure->GetRect().Width(), 60 + 10 + 6); // refitted to "STOCKS"

    {
        // The project knows the chosen model: the data view takes its kind.
        struct ProjectApplication : vtest::InstalledApplication, vtest::InstalledWorkspace {
            CDocumentHeader* header = nullptr;
            CDocumentHeader* FindProjectModelHeader(const CString& path) const override
            {
                return path == "/models/gestion.mcd" ? header : nullptr;
            }
        } app;
        CMessageDoc conceptual;
        conceptual.SetModelKind(CMessageDoc::kConceptual);
        // The header can be set only now, as the conceptual document is created after the
        // application object. ApplyDefinition looks it up by path to learn the model's kind, so it
        // must be in place before the call.
        app.header = conceptual.GetHeader();
        EXPECT_TRUE(figure->ApplyDefinition("/models/gestion.mcd", 3, "CLIENTS"));
        EXPECT_EQ(dataView->GetModelType(), CMessageDoc::kConceptual);
    }
    EXPECT_EQ(dataView->GetName(), CString("/models/gestion.mcd : CLIENTS"));
    EXPECT_EQ(dataView->GetSubModelCode(), 3);

    // Another data view of the chosen name takes this figure's place; the
    // first data view stays in the model.
    auto* achats = new CSousSchema;
    achats->SetName("ACHATS");
    doc.AddObject(achats);
    const CRect place = figure->GetRect();
    // ApplyDefinition deletes this figure when it puts the other data view in its place, so its
    // rectangle and id are read beforehand. After the call the pointer must not be used; the test
    // goes by the id.
    const LONG oldId = figure->GetId();
    EXPECT_TRUE(figure->ApplyDefinition(CString(), 0, "ACHATS"));
    EXPECT_EQ(doc.FindFigureById(oldId), nullptr);
    auto* replacement = dynamic_cast<CViewerSousSchema*>(sub->FindFigureOf(achats, nullptr, nullptr));
    ASSERT_TRUE(replacement);
    // Only the corner is compared, because the replacement is a new figure with a different name
    // and its size may differ.
    EXPECT_EQ(replacement->GetRect().TopLeft(), place.TopLeft());
    EXPECT_TRUE(sub->IsSelected(replacement));
    EXPECT_EQ(doc.FindObject(CSousSchema::kTypeCode, "/models/gestion.mcd : CLIENTS"), dataView);
}

// --- Menus ----------------------------------------------------------------------------------------

TEST_F(ProcessingDataFigures, EachFigureRoleOpensItsMenu)
{
    CInformation* adresse = Info("ADRESSE");
    Info("RUE", adresse);
    options->SetOption(47, 1);
    CViewerInformation* box = Box(adresse);
    ASSERT_TRUE(box);
    // The table below calls GetComponentAt(0) and uses the result unchecked, so the box must have
    // its line by then. Option 47 is already on for the same reason.
    box->SyncItemFigures();
    CViewerSousSchema* dataView = DataView("VENTES");
    ASSERT_TRUE(dataView);
    // What each menu holds: the diagram view's tests (ContextMenuTest).
    const struct {
        UINT menu;
        UINT figureMenu;
    } cases[] = {
        {23002, box->GetContextMenuId()},
        {23001, box->GetComponentAt(0)->GetContextMenuId()},
        {20207, dataView->GetContextMenuId()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(c.figureMenu, c.menu);
    }
}
