/*
 * Exercises the message, return and state figures of a processing model: their size, text, bubble,
 * links, storage, copying and editor call. A shared fixture builds a document with one sub-model
 * and measures text with fixed cells, so the expected sizes are plain arithmetic: 8 per character,
 * 13 per line, plus margins. A typical test adds a named object, shows it as a figure, changes
 * options, calls Invalidate and then reads the rectangle. Texts and header lines are read directly
 * from the figure, while a rectangle follows an option only after a recalculation.
 */
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerMessage.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Message.h"
#include "platform/core/Archive.h"
#include "platform/core/FileVersion.h"
#include "platform/draw/ScreenDC.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsAffichage.h"
#include "support/model/HostDoubles.h"
#include "support/model/ConceptualDialogDouble.h"
#include "support/TestSupport.h"
#include "tests/diagram/FixedCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// Holds what the tests share. The style tables must be filled before any figure is created,
// because Restyle copies the style a figure already has. The sub-model is added to the document in
// SetUp, so the tests can put figures in it at once.
class MessageFigures : public ::testing::Test {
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
    }

    // Creates an object and hands it to the document. The name is set before AddObject, so the
    // document receives the object already named. The tests keep using the returned pointer but
    // never delete it.
    template <class T> T* Add(const char* name)
    {
        auto* object = new T;
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    // Adds a figure for the object, with a known shadow and relief and a size worked out from its
    // text. The rectangle starts as 1 by 1 at (40, 30), so any larger size found afterwards comes
    // from Invalidate and not from an earlier rectangle.
    template <class F> F* Show(CMessageObject* object, BOOL shadow = FALSE, int relief = 0)
    {
        auto* figure = dynamic_cast<F*>(sub->AddFigure(object, FALSE));
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded here and a null pointer returned below.
        EXPECT_NE(figure, nullptr);
        if (!figure)
            return nullptr;
        Restyle(figure, shadow, relief);
        figure->SetRect(40, 30, 41, 31);
        figure->Invalidate();
        return figure;
    }
    // Changes shadow and relief on a copy and gives that copy to the figure, rather than writing
    // into the style object that GetStyle returns. The other attributes stay as they were copied.
    static void Restyle(CFigure* figure, BOOL shadow, int relief)
    {
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
    }
    static CSize SizeOf(const CFigure* figure) { return CSize(figure->GetRect().Width(), figure->GetRect().Height()); }

    // Members are built from top to bottom and destroyed in reverse. The cells must therefore come
    // before the scope that points to them, and the document, declared after the measurer, tables
    // and frame, is destroyed while those still exist.
    CFixedCells cells;
    CTextMeasurerScope measurer{&cells};
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

} // namespace

// --- Message and return sizes ---------------------------------------------------------------

TEST_F(MessageFigures, MessageWidthsFollowTextLinesShadowReliefAndReference)
{
    // Each row gives the name, the lines asked for, the style and the expected size. Relief 2 and
    // relief 3 both add 10, so only its presence counts in these rows: 78 + 5 + 10 = 93 wide and
    // 19 + 15 = 34 high.
    const struct {
        const char* name;
        int lines;
        BOOL shadow;
        int relief;
        int width, height;
    } cases[] = {
        {"COMMANDE", 1, FALSE, 0, 78, 19},       // 8 x 8 + 14, 13 + 6
        {"COMMANDE", 1, TRUE, 0, 83, 24},        // the shadow adds 5
        {"COMMANDE", 1, FALSE, 2, 88, 29},       // the relief 10
        {"COMMANDE", 1, TRUE, 3, 93, 34},        // both 15
        {"BON DE COMMANDE", 1, FALSE, 0, 134, 19},
        {"BON DE COMMANDE", 2, FALSE, 0, 78, 32}, // "BON DE " and "COMMANDE": the longer line + 14
        {"BON DE COMMANDE", 3, FALSE, 0, 78, 32}, // the cut nearest a third falls after "DE": two lines
        {"COMMANDE", 3, FALSE, 0, 78, 19},        // one word makes one line
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Several rows use the same name, so each message enters the document under its own name,
        // M0, M1 and so on, and takes the tested name afterwards. The trace above is set before
        // the increment, so its number matches the one in the name.
        auto* message = Add<CMessage>((std::string("M") + std::to_string(n++)).c_str());
        message->SetName(c.name);
        auto* figure = static_cast<CViewerMessage*>(sub->AddFigure(message, FALSE));
        ASSERT_TRUE(figure);
        Restyle(figure, c.shadow, c.relief);
        figure->SetNameLines(c.lines);
        // Lines and style are set first, then the rectangle is shrunk to 1 by 1 and recalculated.
        // The top left corner must stay at (40, 30) while the right and bottom edges move.
        figure->SetRect(40, 30, 41, 31);
        figure->Invalidate();
        EXPECT_EQ(figure->GetRect(), CRect(40, 30, 40 + c.width, 30 + c.height));
        EXPECT_EQ(figure->GetMinimumWidth(), c.width);
        EXPECT_EQ(figure->GetLineHeight(), 13);
    }

    // Attached to a reference object: the first line counts 30 more.
    auto* referred = Add<CMessage>("FACTURE");
    auto* figure = Show<CViewerMessage>(referred);
    EXPECT_EQ(SizeOf(figure), CSize(56 + 14, 19));
    // The reference is recorded in the document header against the message's registration, not in
    // the figure. The figure sees it through HasReferenceObject, but its rectangle widens from 70
    // to 100 only at the next Invalidate.
    doc.GetHeader()->SetReferenceObject(referred->FindRegistration(), "V_FACTURE", "/models/ventes.mcd");
    ASSERT_TRUE(figure->HasReferenceObject());
    figure->Invalidate();
    EXPECT_EQ(SizeOf(figure), CSize(56 + 14 + 30, 19));
}

TEST_F(MessageFigures, MessageShowsAliasOrLabelAndKeepsALargerSizeWhenAsked)
{
    auto* message = Add<CMessage>("COMMANDE");
    message->SetAlias("CDE");
    auto* figure = Show<CViewerMessage>(message);
    EXPECT_EQ(figure->GetNameAlignment(), 1);
    EXPECT_EQ(figure->ApplyDefaultStyle(), 39);
    EXPECT_EQ(figure->GetContextMenuId(), 20065u);
    // Clears shadow and relief after the default style has been applied, so the widths below
    // contain only text and margin.
    Restyle(figure, FALSE, 0);
    // Asks the figure afresh at each call, so a changed option shows without Invalidate. An empty
    // list gives an empty string, because GetHead needs at least one element.
    const auto text = [&] {
        CStringList lines;
        figure->GetDisplayedLines(lines);
        return lines.IsEmpty() ? CString() : lines.GetHead();
    };
    // Names shown (the default): the name.
    figure->SetDisplayOption(1, 1);
    EXPECT_EQ(text(), "COMMANDE");
    figure->SetDisplayOption(1, 0);
    EXPECT_EQ(text(), "CDE");
    figure->Invalidate();
    EXPECT_EQ(figure->GetRect().Width(), 24 + 14);
    // The label wins over both, once asked for.
    message->SetLibelle("Bon");
    // Setting a label is not enough: the alias stays until SetShowLabel turns the label on.
    EXPECT_EQ(text(), "CDE");
    figure->SetShowLabel(TRUE);
    EXPECT_EQ(text(), "Bon");

    // "Conserver aspect": a larger figure stays larger with a shorter text.
    figure->SetKeepAspect(TRUE);
    // The rectangle is 200 by 100 while "Bon" needs only 3 x 8 + 14 = 38 by 19. Invalidate must
    // leave the rectangle alone, yet the minimum sizes still report what the text needs.
    figure->SetRect(40, 30, 240, 130);
    figure->Invalidate();
    EXPECT_EQ(figure->GetRect(), CRect(40, 30, 240, 130));
    EXPECT_EQ(figure->GetMinimumWidth(), 24 + 14);
    EXPECT_EQ(figure->GetMinimumHeight(), 19);
}

TEST_F(MessageFigures, ReturnShowsTheNamesItsFlagsAskFor)
{
    auto* target = Add<CRenvoi>("ventes.mga : Expedition");
    auto* figure = Show<CViewerRenvoi>(target);
    EXPECT_EQ(figure->ApplyDefaultStyle(), 57);
    EXPECT_EQ(figure->GetContextMenuId(), 10015u);
    Restyle(figure, FALSE, 0);
    // The part before " : " is the model and the part after it the sub-model. With the model alone
    // the text keeps its leading space and parentheses, 13 characters and so 13 x 8 + 20 = 124
    // wide. With both flags off the bare model name appears, so the figure is not left empty.
    const struct {
        BOOL model, subModel;
        const char* text;
    } cases[] = {
        {TRUE, TRUE, "Expedition (ventes.mga)"},
        {FALSE, TRUE, "Expedition"},
        {TRUE, FALSE, " (ventes.mga)"},
        {FALSE, FALSE, "ventes.mga"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        figure->SetShowModelName(c.model);
        figure->SetShowSubModelName(c.subModel);
        CStringList lines;
        figure->GetDisplayedLines(lines);
        ASSERT_EQ(lines.GetCount(), 1);
        EXPECT_EQ(lines.GetHead(), c.text);
        figure->Invalidate();
        // A return is 20 wider than its text, a message 14; no reference width.
        EXPECT_EQ(SizeOf(figure), CSize(8 * CString(c.text).GetLength() + 20, 19));
    }
}

TEST_F(MessageFigures, ReturnDefinitionRenamesRegistersAndRefusesATakenName)
{
    auto* first = Add<CRenvoi>("ventes.mga : Expedition");
    auto* second = Add<CRenvoi>("stock.mga : Reception");
    auto* figure = Show<CViewerRenvoi>(second);
    // The two names are joined as "ventes.mga : Expedition", which the first return already bears.
    // The call must answer FALSE and leave the second return's name untouched.
    EXPECT_FALSE(figure->ApplyDefinition("ventes.mga", 7, "Expedition"));
    EXPECT_EQ(second->GetName(), "stock.mga : Reception");

    EXPECT_TRUE(figure->ApplyDefinition("achats.mga", 4, "Commande"));
    EXPECT_EQ(second->GetName(), "achats.mga : Commande");
    EXPECT_EQ(second->GetSubModelCode(), 4);
    // Looking the object up by its new name shows that the document knows the rename, not just the
    // object itself.
    EXPECT_EQ(doc.FindObject(CRenvoi::kTypeCode, "achats.mga : Commande"), second);
    const CProjectObject* registration = second->FindRegistration();
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->GetDetailSubModelCode(), 4);
    EXPECT_EQ(registration->GetDetailSubModelName(), "Commande");
    // No Invalidate is called here: ApplyDefinition must resize the figure itself. The text has 21
    // characters, giving 21 x 8 + 20 = 188.
    EXPECT_EQ(SizeOf(figure).cx, 8 * CString("Commande (achats.mga)").GetLength() + 20);
    EXPECT_EQ(first->GetName(), "ventes.mga : Expedition");
}

TEST_F(MessageFigures, AFigureRefreshesItsObjectsLinkToAnotherModel)
{
    auto* target = Add<CRenvoi>("achats.mga : Commande");
    auto* figure = Show<CViewerRenvoi>(target);
    target->SetSubModelCode(4);
    CProjectObject* registration = target->FindRegistration();
    ASSERT_TRUE(registration);
    // As a figure put back by an undo finds it: the link was let go meanwhile.
    doc.GetHeader()->SetDetailSubModel(registration, "", 0, "");
    // The link is rebuilt from the object: code 4 from its sub-model code, and "Commande" from the
    // second part of its name.
    figure->RefreshExternalLink();
    EXPECT_EQ(registration->GetDetailSubModelCode(), 4);
    EXPECT_EQ(registration->GetDetailSubModelName(), "Commande");
}

// --- State ----------------------------------------------------------------------------------

TEST_F(MessageFigures, StateHeaderAboveTheSeparatorAndStateOrDescriptionBelow)
{
    // The name has three parts separated by dots: the object, the state type and the state. The
    // first two feed the header and the last goes below the separator.
    auto* state = Add<CEtatObject>("CLIENT.Solvabilite.Douteux");
    auto* figure = Show<CViewerEtatObject>(state);
    EXPECT_EQ(figure->ApplyDefaultStyle(), 56);
    EXPECT_EQ(figure->GetContextMenuId(), 20119u);
    Restyle(figure, FALSE, 0);
    // Header "CLIENT": 48 + 4 + 10 = 62 wide, 13 high, separator at 18; the
    // state "Douteux" 56 + 4 = 60.
    EXPECT_EQ(SizeOf(figure), CSize(10 + 62, 13 + 7 + 13 + 3));
    EXPECT_EQ(figure->GetSeparatorOffset(), 18);
    CStringList header;
    figure->GetHeaderLines(header);
    EXPECT_EQ(header.GetCount(), 1);

    // The state type under the object: "Solvabilite" is 88 wide.
    figure->SetShowType(TRUE);
    figure->Invalidate();
    // The same list is passed a second time. A count of 2, not 3, shows that GetHeaderLines
    // replaces the earlier content instead of adding to it.
    figure->GetHeaderLines(header);
    ASSERT_EQ(header.GetCount(), 2);
    EXPECT_EQ(header.GetTail(), "Solvabilite");
    // The header is now the wider part, so it sets the width: 112. The second header line adds 13
    // to the height, giving 49, and moves the separator from 18 to 31.
    EXPECT_EQ(SizeOf(figure), CSize(10 + 88 + 4 + 10, 26 + 7 + 13 + 3));
    EXPECT_EQ(figure->GetSeparatorOffset(), 31);
    figure->SetShowType(FALSE);

    // "Afficher la description" with an empty description shows the state.
    figure->SetShowLabel(TRUE);
    figure->Invalidate();
    EXPECT_FALSE(figure->ShowsDescription());
    EXPECT_EQ(SizeOf(figure), CSize(72, 36));
    // Two lines by their explicit break: "Retards payes" is 13 wide.
    state->SetDescription("Retards payes\r\nsouvent");
    figure->Invalidate();
    EXPECT_TRUE(figure->ShowsDescription());
    // The description, 13 x 8 + 4 = 108, is now wider than the header's 62 and sets the width at
    // 118. Its two lines take 26 of the 49 in height.
    EXPECT_EQ(SizeOf(figure), CSize(10 + 104 + 4, 13 + 7 + 26 + 3));

    // Shadow and relief as for the message.
    Restyle(figure, TRUE, 2);
    figure->Invalidate();
    EXPECT_EQ(SizeOf(figure), CSize(10 + 104 + 4 + 15, 13 + 7 + 26 + 3 + 15));
    // Shadow and relief enlarge the rectangle by 15 each way but do not move the separator, which
    // depends on the header lines.
    EXPECT_EQ(figure->GetSeparatorOffset(), 18);
}

TEST_F(MessageFigures, StateBubbleShowsStateDescriptionTypeAndObjectKind)
{
    auto* state = Add<CEtatObject>("COMMANDE.Livraison.Partielle");
    state->SetObjectType(5);
    state->SetDescription("Une partie livree");
    auto* figure = Show<CViewerEtatObject>(state);
    CString ignored;
    // The returned text is empty because the bubble's lines go to the fixture's frame, where they
    // are checked in display order.
    EXPECT_EQ(figure->GetBubbleText(ignored), "");
    ASSERT_EQ(frame.lines.GetCount(), 4);
    POSITION pos = frame.lines.GetHeadPosition();
    EXPECT_EQ(frame.lines.GetNext(pos), AfxLoadString(19511) + AfxLoadString(1019) + "Partielle");
    EXPECT_EQ(frame.lines.GetNext(pos), "        Une partie livree");
    // Find gives -1 when the text is missing and 0 when it starts the line, so a result above 0
    // also requires something before the type's name.
    EXPECT_TRUE(frame.lines.GetNext(pos).Find("Livraison") > 0);
    EXPECT_EQ(frame.lines.GetNext(pos), AfxLoadString(2004) + " : COMMANDE");

    // A free object: no object line; no description: no indented line.
    state->SetObjectType(9);
    state->SetDescription("");
    figure->GetBubbleText(ignored);
    // The state and its type remain. The count would be higher if the second call added its lines
    // to the four already in the frame.
    EXPECT_EQ(frame.lines.GetCount(), 2);
}

TEST_F(MessageFigures, StateWithoutNameKeepsItsRectangle)
{
    auto* state = Add<CEtatObject>("");
    // Show is not used because it would set a 1 by 1 rectangle and call Invalidate. Here the 80 by
    // 50 rectangle must come through Draw unchanged.
    auto* figure = static_cast<CViewerEtatObject*>(sub->AddFigure(state, FALSE));
    ASSERT_TRUE(figure);
    figure->SetRect(10, 10, 90, 60);
    CScreenDC dc;
    figure->Draw(&dc, FALSE); // draws nothing and does not fail
    EXPECT_EQ(figure->GetRect(), CRect(10, 10, 90, 60));
}

// --- Links, archive, copies -----------------------------------------------------------------

TEST_F(MessageFigures, FlowFiguresAreKeptByEndAndDeletedWithTheFigure)
{
    auto* order = Add<CMessage>("COMMANDE");
    auto* bill = Add<CMessage>("FACTURE");
    auto* orderFigure = Show<CViewerMessage>(order);
    auto* billFigure = Show<CViewerMessage>(bill);
    CMessageObject* flow = new CPatteFlux;
    BOOL reuse = FALSE;
    ConnectLink(flow, order, bill, reuse);
    // The flow is connected to its two objects first, then gets a figure between their figures.
    // Each end keeps the link figure's identifier: the start among its outgoing links, the other
    // end among its incoming ones.
    CViewerMessageLink* link = CreateLinkViewer(flow, orderFigure, billFigure);
    ASSERT_TRUE(link);
    ASSERT_EQ(orderFigure->GetOutgoingLinkFigureIds().GetSize(), 1);
    EXPECT_EQ(orderFigure->GetIncomingLinkFigureIds().GetSize(), 0);
    ASSERT_EQ(billFigure->GetIncomingLinkFigureIds().GetSize(), 1);
    EXPECT_EQ(billFigure->GetIncomingLinkFigureIds()[0], static_cast<DWORD>(link->GetId()));
    EXPECT_EQ(billFigure->RemoveLinkFigure(link, 1), -1); // not an outgoing one

    // The identifier is saved because the link figure goes away with the figure deleted next, and
    // the pointer must not be used after that.
    const LONG linkId = link->GetId();
    doc.DeleteObject(billFigure, 99);
    EXPECT_EQ(doc.FindFigureById(linkId), nullptr);
    // The figure at the other end must drop the identifier too, or it would keep naming a link
    // figure that can no longer be found.
    EXPECT_EQ(orderFigure->GetOutgoingLinkFigureIds().GetSize(), 0);
}

TEST_F(MessageFigures, FiguresStoreAndReadBackTheirWordsLinksOnlyOutsideTheClipboard)
{
    auto* message = Add<CMessage>("COMMANDE");
    auto* messageFigure = Show<CViewerMessage>(message);
    messageFigure->SetShowLabel(TRUE);
    messageFigure->TakeLegacyWords(3, 4);
    auto* state = Add<CEtatObject>("CLIENT.Solvabilite.Douteux");
    auto* stateFigure = Show<CViewerEtatObject>(state);
    stateFigure->SetShowType(TRUE);
    // Brings the separator to 26 + 5 = 31 before storing. The figures read back are checked
    // without calling Invalidate, so 31 has to come from the archive.
    stateFigure->Invalidate();
    auto* target = Add<CRenvoi>("ventes.mga : Expedition");
    auto* returnFigure = Show<CViewerRenvoi>(target);
    returnFigure->SetShowModelName(FALSE);
    CMessageObject* flow = new CPatteFlux;
    BOOL reuse = FALSE;
    ConnectLink(flow, message, state, reuse);
    ASSERT_TRUE(CreateLinkViewer(flow, messageFigure, stateFigure));

    for (WORD version : {kCurrentFileVersion, kFirstVersionWithTableStorage}) {
        for (BOOL clipboard : {FALSE, TRUE}) {
            // The last digit of the trace is the clipboard flag and the rest is the version:
            // version 106 in clipboard mode would show 1061.
            SCOPED_TRACE(version * 10 + clipboard);
            doc.SetClipboardMode(clipboard);
            for (CFigure* figure : std::vector<CFigure*>{messageFigure, stateFigure, returnFigure}) {
                auto bytes = Store(doc, [&](CArchive& ar) {
                    ar.SetFileVersion(version);
                    ar.WriteObject(figure);
                });
                // The show-type word is always written, but a file before
                // version 106 ends the state figure before it.
                if (figure == stateFigure && version < kFirstVersionWithStateShowType)
                    bytes.resize(bytes.size() - 2);
                CObject* read = nullptr;
                Load(doc, bytes, [&](CArchive& ar) {
                    // The reader is given the same version as the writer, because the version
                    // decides which words the figure expects to find.
                    ar.SetFileVersion(version);
                    read = ar.ReadObject(RUNTIME_CLASS(CFigure));
                });
                ASSERT_TRUE(read);
                ASSERT_EQ(read->GetRuntimeClass(), figure->GetRuntimeClass());
                // This cast is applied to all three figures, so it holds only while state and
                // return figures derive from CViewerMessage. Only the message figure had its label
                // turned on, so the other two must read FALSE.
                auto* back = static_cast<CViewerMessage*>(read);
                EXPECT_EQ(back->GetShowLabel(), figure == messageFigure);
                if (figure == messageFigure) {
                    EXPECT_EQ(back->GetReservedWordA(), 3);
                    EXPECT_EQ(back->GetReservedWordB(), 4);
                    EXPECT_EQ(back->GetOutgoingLinkFigureIds().GetSize(), clipboard ? 0 : 1);
                }
                if (figure == stateFigure) {
                    auto* backState = static_cast<CViewerEtatObject*>(read);
                    EXPECT_EQ(backState->GetSeparatorOffset(), 31);
                    // When the version is too old to hold the word, the option reads back as
                    // FALSE, although the separator offset stored with the figure is still 31.
                    EXPECT_EQ(backState->GetShowType(), version >= kFirstVersionWithStateShowType);
                    EXPECT_EQ(backState->GetIncomingLinkFigureIds().GetSize(), clipboard ? 0 : 1);
                }
                if (figure == returnFigure) {
                    EXPECT_FALSE(static_cast<CViewerRenvoi*>(read)->GetShowModelName());
                    EXPECT_TRUE(static_cast<CViewerRenvoi*>(read)->GetShowSubModelName());
                }
                // The figure read back was not added to a sub-model, so the test deletes it itself
                // on each pass.
                delete read;
            }
        }
    }
    // The last pass leaves clipboard mode on. Turning it off here means that the copy's missing
    // links below come from the way Clone is called, not from that mode.
    doc.SetClipboardMode(FALSE);

    // A copy without identity keeps the words, not the links.
    CVRObject* copy = nullptr;
    stateFigure->Clone(&copy, 0, 0xFFFF, FALSE);
    auto* copied = static_cast<CViewerEtatObject*>(copy);
    EXPECT_TRUE(copied->GetShowType());
    EXPECT_EQ(copied->GetIncomingLinkFigureIds().GetSize(), 0);
    delete copy;
}

namespace {

// The association of the message with an external view is asked of the program's dialogs.
class AssociationHost : public vtest::ConceptualDialogDouble {
public:
    INT_PTR AssociateExternalView(CWnd*, CMessageObject* object) override
    {
        asked = object;
        return IDCANCEL;
    }
    CMessageObject* asked = nullptr;
};

TEST_F(MessageFigures, OpeningTheEditorAsksForTheExternalViewAssociation)
{
    // Nothing passes the host to the figure, so it has to be alive while OpenEditor runs. Its
    // pointer starts as null, so the check below also fails if the association is never asked for.
    AssociationHost host;
    auto* message = Add<CMessage>("COMMANDE");
    auto* figure = Show<CViewerMessage>(message);
    figure->OpenEditor(nullptr, 0);
    EXPECT_EQ(host.asked, message);
}

} // namespace
