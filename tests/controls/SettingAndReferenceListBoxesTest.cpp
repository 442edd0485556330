// The tool list, the driver's type associations and trigger code items, and
// the cross-references list: what each line draws where, the italic blue
// headings, and the records the cross-references list frees.

#include "controls/libraries/SettingListBoxes.h"
#include "controls/relational/CodeItemListBox.h"
#include "workspace/views/CrossReferenceListBox.h"

#include "document/BlocDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ModelTypes.h"
#include "foundation/CodeItem.h"
#include "document/Subscriptions.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Outil.h"
#include "support/model/HostDoubles.h"
#include "workspace/LigneReferenceCroisee.h"

#include "DrawnLine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The background colour against which the drawing checks tell a painted pixel from an empty one.
const COLORREF kWindow = GetSysColor(COLOR_WINDOW);

// The columns [left, right) where the line draws anything.
struct Span {
    int left;
    int right;
};
// Goes through the columns from left to right: the first painted one fixes the left edge, and each
// later one pushes the right edge on. Gaps between letters are therefore inside the span. Ink in
// columns 30 to 33 gives 30 and 34; an empty picture gives -1 for both.
Span DrawnSpan(const CUiTestDriver::Picture& picture)
{
    Span span{-1, -1};
    for (int x = 0; x < picture.width; ++x)
        if (DrawnBetween(picture, x, x + 1, kWindow)) {
            if (span.left < 0)
                span.left = x;
            span.right = x + 1;
        }
    return span;
}

} // namespace

TEST(ToolListBox, LabelAndCommandLineStayInTheirFixedColumns)
{
    CToolListBox box;
    COutil tool;
    // A new tool has no label, category 0 and does not ask for arguments.
    EXPECT_TRUE(tool.GetLabel().IsEmpty());
    EXPECT_EQ(tool.GetCategory(), 0);
    EXPECT_FALSE(tool.AsksForArguments());
    // Texts far wider than their columns: each is cut at its column's end.
    tool.SetLabel(CString('W', 60));
    auto picture = DrawnLine(box, &tool, 0, 480);
    EXPECT_FALSE(DrawnBetween(picture, 0, CToolListBox::kLabelLeft, kWindow));
    EXPECT_TRUE(DrawnBetween(picture, CToolListBox::kLabelLeft, CToolListBox::kLabelLeft + 10, kWindow));
    EXPECT_TRUE(DrawnBetween(picture, CToolListBox::kLabelRight - 10, CToolListBox::kLabelRight, kWindow));
    EXPECT_FALSE(DrawnBetween(picture, CToolListBox::kLabelRight, 480, kWindow));

    // A short label leaves room between the columns, so ink just before the command column could
    // come from the command line alone.
    tool.SetLabel("Calc");
    tool.SetCommandLine("/usr/bin/" + CString('W', 80));
    picture = DrawnLine(box, &tool, 0, 480);
    EXPECT_FALSE(DrawnBetween(picture, 100, CToolListBox::kCommandLeft, kWindow));
    EXPECT_TRUE(DrawnBetween(picture, CToolListBox::kCommandLeft, CToolListBox::kCommandLeft + 10, kWindow));
    EXPECT_TRUE(DrawnBetween(picture, CToolListBox::kCommandRight - 10, CToolListBox::kCommandRight, kWindow));
    EXPECT_FALSE(DrawnBetween(picture, CToolListBox::kCommandRight, 480, kWindow));
}

TEST(ListBoxAssociationTypes, DatabaseTypeBetweenTheColumnsAndLogicalTypeFromTheSecond)
{
    // The two numbers are the left edges of the columns, which this box takes from its caller.
    CListBoxAssociationTypes box(30, 120);
    // Without a label text only the database type shows, cut at the second column.
    CBlocDriverSGBD association(1, 0);
    association.SetText(CString('W', 40));
    auto picture = DrawnLine(box, &association, 0, 300);
    EXPECT_EQ(DrawnSpan(picture).left, 30);
    EXPECT_TRUE(DrawnBetween(picture, 110, 120, kWindow));
    EXPECT_FALSE(DrawnBetween(picture, 120, 300, kWindow));

    association.SetText("VARCHAR");
    // The logical type is given as the id of a text in the string library, not as a text.
    association.SetLabelId(20217);
    // An empty text would draw nothing in the second column, and the check for ink there would
    // fail for an unrelated reason.
    ASSERT_FALSE(GetDLLText(20217).IsEmpty());
    picture = DrawnLine(box, &association, 0, 300);
    EXPECT_EQ(DrawnSpan(picture).left, 30);
    // The short type name ends well before the second column, so the label is seen to start at 120
    // by position and not by following the name.
    EXPECT_FALSE(DrawnBetween(picture, 100, 120, kWindow));
    EXPECT_TRUE(DrawnBetween(picture, 120, 130, kWindow));
}

TEST(ListBoxCodeItems, NameBeforeTheLabelsColumnAndLabelFromIt)
{
    CListBoxCodeItems box;
    CCodeItem item;
    // An overlong name with no label: it must fill its column up to the label's edge and leave
    // everything from there on blank.
    item.SetName(CString('W', 40));
    auto picture = DrawnLine(box, &item, 0, 300);
    EXPECT_EQ(DrawnSpan(picture).left, CListBoxCodeItems::kNameLeft);
    EXPECT_TRUE(DrawnBetween(picture, CListBoxCodeItems::kLabelLeft - 10, CListBoxCodeItems::kLabelLeft, kWindow));
    EXPECT_FALSE(DrawnBetween(picture, CListBoxCodeItems::kLabelLeft, 300, kWindow));

    item.SetName("TI");
    item.SetLabel("Parent obligatoire");
    picture = DrawnLine(box, &item, 0, 300);
    // With a two-letter name the strip before the label column is empty, which shows that the
    // label does not start early.
    EXPECT_FALSE(DrawnBetween(picture, CListBoxCodeItems::kLabelLeft - 20, CListBoxCodeItems::kLabelLeft, kWindow));
    EXPECT_TRUE(DrawnBetween(picture, CListBoxCodeItems::kLabelLeft, CListBoxCodeItems::kLabelLeft + 10, kWindow));
}

// Prepares what the cross-reference tests share: an application with its object kinds created, the
// base font of the list, and two links of the meta-model for the records to point at.
class CrossReferenceListBox : public ::testing::Test {
protected:
    CrossReferenceListBox()
    {
        // Comes before a test adds tables or asks for the text of an object kind.
        app.GetObjetTypes().CreateAll(&app);
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        // A negative height asks for the character height, without the internal leading that a
        // positive one would include.
        font.lfHeight = -13;
    }

    // A record that tells when it is deleted.
    struct CountedLine : CLigneReferenceCroisee {
        CountedLine(LONG kind, CLienMetaModele* link, int& deleted) : CLigneReferenceCroisee(kind, link), m_deleted(deleted) {}
        ~CountedLine() override { ++m_deleted; }
        int& m_deleted;
    };

    vtest::InstalledApplication app;
    LOGFONT font;
    // The third value is the object kind at the other end of the link. Here it is 0, so a heading
    // shows the link's words alone; the link below has 5 and gets the name of that kind added.
    CLienMetaModele subscribed{1, 179, 0, 25361, "est abonnée à", CLienMetaModele::kForward};
    CLienMetaModele toTables{7, 66, 5, 25302, "appartient à", CLienMetaModele::kForward};
};

TEST_F(CrossReferenceListBox, LineTexts)
{
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    CTable* client = vtest::AddTable(doc, "CLIENT");
    CTable* commande = vtest::AddTable(doc, "COMMANDE");
    CAttribut* id = vtest::AddAttribute(doc, client, "ID");
    CAttribut* copy = vtest::AddAttribute(doc, commande, "ID_CLIENT");
    // The origin is what separates this column from the plain one: its line names the column and
    // then, in brackets, the attribute it comes from.
    copy->SetOriginAttribute(id);
    CAbonnementModele model(0, "/modeles/ventes.vr");
    CAbonnementModele mockup(0, "/maquettes/saisie.vrm");

    // The record's first value decides which pointer is read for the text: 0 is a heading and uses
    // the link, 1 uses the object, 2 the model and 3 the mockup.
    CLigneReferenceCroisee heading(0, &subscribed);
    CLigneReferenceCroisee kindHeading(0, &toTables);
    CLigneReferenceCroisee table(1, &toTables);
    table.m_pObject = client;
    CLigneReferenceCroisee column(1, &toTables);
    column.m_pObject = copy;
    CLigneReferenceCroisee plainColumn(1, &toTables);
    plainColumn.m_pObject = id;
    CLigneReferenceCroisee modelLine(2, &subscribed);
    modelLine.m_pModel = &model;
    CLigneReferenceCroisee mockupLine(3, &subscribed);
    mockupLine.m_pMockup = &mockup;

    const auto text = [](const CLigneReferenceCroisee& line) { return CCrossReferenceListBox::GetLineText(line); };
    // A link to no kind of the model names no kind.
    EXPECT_EQ(text(heading), CString("est abonnée à"));
    // If the kind had no text, the next check would pass on the bare link words and prove nothing.
    ASSERT_FALSE(ObjectKindText(5).IsEmpty());
    EXPECT_EQ(text(kindHeading), "appartient à " + ObjectKindText(5));
    EXPECT_EQ(text(table), client->GetDisplayName("", FALSE));
    EXPECT_EQ(text(column), "ID_CLIENT (" + id->GetDisplayName("", FALSE) + ")");
    EXPECT_EQ(text(plainColumn), id->GetDisplayName("", FALSE));
    EXPECT_EQ(text(modelLine), ModelDisplayName("/modeles/ventes.vr"));
    EXPECT_EQ(text(mockupLine), FormatProjectObjectName(73, "/maquettes/saisie.vrm"));
}

TEST_F(CrossReferenceListBox, HeadingsAreItalicBlueAndReferencesIndented)
{
    CCrossReferenceListBox box(font);
    CLigneReferenceCroisee heading(0, &subscribed);
    const auto picture = DrawnLine(box, &heading, 0, 300);

    // The same text in the italic, and in the upright, of the given font.
    const auto written = [&](BYTE italic) {
        return CUiTestDriver::Drawn(CSize(300, 16), kWindow, [&](CDC& dc) {
            LOGFONT description = font;
            description.lfItalic = italic;
            CFont face;
            face.CreateFontIndirect(&description);
            CFont* previous = dc.SelectObject(&face);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(kListBlue);
            const CRect rect(0, 0, 300, 16);
            dc.ExtTextOut(0, 0, ETO_CLIPPED, &rect, CString("est abonnée à"));
            // The former font goes back before the local one is destroyed, since a font must not
            // be deleted while a device context has it selected.
            dc.SelectObject(previous);
        });
    };
    EXPECT_EQ(picture, written(TRUE));
    // Guards the check above: if the italic looked the same as the upright in this font, equality
    // with the italic picture would say nothing.
    EXPECT_NE(picture, written(FALSE));

    // Selected, a heading takes the selected-text colour.
    bool blue = false;
    for (COLORREF pixel : DrawnLine(box, &heading, ODS_SELECTED, 300).pixels)
        blue = blue || pixel == kListBlue;
    EXPECT_FALSE(blue);

    CAbonnementModele model(0, "/modeles/ventes.vr");
    CLigneReferenceCroisee modelLine(2, &subscribed);
    modelLine.m_pModel = &model;
    const auto reference = DrawnLine(box, &modelLine, 0, 300);
    EXPECT_GE(DrawnSpan(reference).left, CCrossReferenceListBox::kReferenceIndent);
    // A few pixels are allowed because a letter's ink may begin slightly to the right of its
    // origin.
    EXPECT_LT(DrawnSpan(reference).left, CCrossReferenceListBox::kReferenceIndent + 4);
    for (COLORREF pixel : reference.pixels)
        EXPECT_NE(pixel, kListBlue);
}

TEST_F(CrossReferenceListBox, ClearAndDestructionFreeTheRecords)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CMessageDoc doc;
    CTable* shown = vtest::AddTable(doc, "CLIENT");
    int deleted = 0;
    // Puts in one heading and two model records. From here on the box owns them: the test deletes
    // none itself and just watches the counter.
    const auto fill = [&](CCrossReferenceListBox& box) {
        // Gives the box an object as well, so that the null answer after Clear shows a real reset.
        box.SetObject(shown);
        for (LONG kind : {0, 2, 2}) {
            const int line = box.AddString("");
            box.SetItemDataPtr(line, new CountedLine(kind, &subscribed, deleted));
        }
    };
    {
        CCrossReferenceListBox box(font);
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 250, 180), &host, 8651));
        fill(box);
        box.Clear();
        // Clear has to delete each record once; a second deletion or a missed one would show in
        // the count.
        EXPECT_EQ(deleted, 3);
        EXPECT_EQ(box.GetCount(), 0);
        EXPECT_EQ(box.GetObject(), nullptr);

        // The window's end frees them too.
        fill(box);
        box.DestroyWindow();
        // Three more from the second filling, on top of the three that Clear freed.
        EXPECT_EQ(deleted, 6);

        // And so does the box going while its window is up.
        CCrossReferenceListBox other(font);
        ASSERT_TRUE(other.Create(WS_CHILD | LBS_OWNERDRAWFIXED, CRect(0, 0, 250, 180), &host, 8652));
        fill(other);
    }
    // Counted after the block, when the destructor of the second box has run with its window still
    // open. The first box is destroyed there too, but its records are already gone, so the total
    // is 9 and not more.
    EXPECT_EQ(deleted, 9);
}
