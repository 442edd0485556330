// The definition panes of processing-model objects through the real
// properties window on a processing model drawn in a view: the activity's
// station combo moves it between stations and out of them; the figure's
// display flag is the figure's; the actor's sub-types follow "Interne" and
// "Externe" before anything is committed; a typology entry's icon goes onto
// the figure or off it; the station arrows follow the station's place.

#include "tests/diagram/view/ToolFixture.h"

#include "document/Domains.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/VRDLL.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "dialogs/panes/ProcessingPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/Typologies.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The object classes here override only CreateViewer, each returning a new viewer of its own kind.
// Place casts the figure that the view hands back to the viewer class the test names, so the class
// returned here must match the one asked for; a mismatch shows as a null figure. CPosteTravail
// needs no such subclass, and Station places it directly.
class CShownActivity : public CActivite {
public:
    CFigure* CreateViewer() override { return new CViewerActivite; }
};

class CShownActor : public CUniteActive {
public:
    CFigure* CreateViewer() override { return new CViewerUniteActive; }
};

class CShownDomain : public CDomaineObject {
public:
    CFigure* CreateViewer() override { return new CViewerDomaineObject; }
};

class CShownMessage : public CMessage {
public:
    CFigure* CreateViewer() override { return new CViewerMessage; }
};

// A frame that holds the typologies the panes fill their combos from.
class TypologyFrame : public vtest::BubbleFrame {
public:
    // Builds one empty typology for each of the three ids the tests fill; GetTypologie answers
    // null for any other id.
    TypologyFrame()
    {
        for (UINT id : {CTypologie::kInternalActors, CTypologie::kExternalActors, CTypologie::kMessageSupports})
            typologies.push_back(std::make_unique<CTypologie>(id));
    }
    // The pointer returned stays owned by the frame, so it is good only while the frame lives.
    CTypologie* GetTypologie(UINT id) const override
    {
        for (const auto& typology : typologies)
            if (typology->GetId() == id)
                return typology.get();
        return nullptr;
    }
    // The id must be one of the three made in the constructor, since the lookup result is used
    // without a check. Entries that bring no icon, such as "Oral", leave the last argument out.
    void Add(UINT id, const char* name, const char* icon = "")
    {
        GetTypologie(id)->AddToObList(new CTypologieItem(name, icon));
    }
    CListDomaines* GetDomaines() const override { return domains.get(); }
    // An empty name or one already listed is ignored, so adding "VENTES" twice leaves a single
    // entry.
    void AddDomaineName(const CString& name) override
    {
        if (!name.IsEmpty() && !domains->FindDomaine(name))
            domains->AddOnce(new CDomaine(name));
    }
    std::vector<std::unique_ptr<CTypologie>> typologies;
    std::unique_ptr<CListDomaines> domains = std::make_unique<CListDomaines>();
};

// Gives the lines in list order as UTF-8, so one comparison checks the texts, their order and
// their number together.
std::vector<std::string> Lines(CComboBox* combo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// With no line selected the result is an empty string, which differs from having the "(aucun)"
// line selected.
std::string Selected(CComboBox* combo)
{
    CString text;
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text.ToUtf8();
}

// Starting at -1 searches the list from its first line. The whole text must match: part of a line
// finds nothing, and the -1 that comes back then clears the selection instead of choosing a near
// match.
void Choose(CComboBox* combo, const char* text)
{
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

// Tests place objects on a processing model, show one figure in the window, edit the controls of
// its pane, then press Enter to commit. Checks before Enter see only the controls' own reactions;
// checks after it read the model and the figure.
class ProcessingPanesTest : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the document used on the next line belongs to it.
        // The model kind is then set before any object is placed or pane shown.
        vtest::ToolTest::SetUp();
        doc->SetModelKind(CMessageDoc::kProcessing);
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(window.Create(&owner));
    }
    template <class Figure, class Object> Figure* Place(Object* object, const char* name, const CRect& r)
    {
        // The name is given before the object joins the document, so that it enters under the name
        // later searches use.
        object->SetName(name);
        doc->AddObject(object);
        auto* figure = DYNAMIC_DOWNCAST(Figure, sub->AddFigure(object, FALSE));
        if (figure)
            figure->SetRect(r.left, r.top, r.right, r.bottom);
        return figure;
    }
    // Stations are 200 wide, so lefts of 0 and 200 make a row whose members touch at x = 200
    // without overlapping.
    CViewerPosteTravail* Station(const char* name, int left)
    {
        return Place<CViewerPosteTravail>(new CPosteTravail, name, CRect(left, 50, left + 200, 350));
    }
    // Selected in the view, as a figure the window shows always is.
    template <class Pane> Pane* Show(CFigure* figure)
    {
        view->SelectFigure(figure);
        window.SetFigure(static_cast<CViewerMessageObject*>(figure));
        window.Show(SW_SHOW);
        // Null when the window shows a pane of another class, which is why callers assert the
        // result before using it.
        return dynamic_cast<Pane*>(window.GetCurrentPane());
    }
    void Enter() { CUiTestDriver::SendKey(*window.GetCurrentPane(), VK_RETURN); }
    // The cast is unchecked: the id must be that of a combo box in the given pane.
    static CComboBox* Combo(CWnd* pane, UINT id) { return static_cast<CComboBox*>(pane->GetDlgItem(id)); }

    // Members are destroyed in reverse order: the properties window goes first, then its owner,
    // and the frame with its typologies and domains last.
    TypologyFrame frame;
    CWnd owner;
    CPropertiesWindow window;
};

TEST_F(ProcessingPanesTest, ActivityStationComboMovesTheActivity)
{
    CViewerPosteTravail* a = Station("ACCUEIL", 0);
    CViewerPosteTravail* b = Station("BUREAU", 200);
    auto* figure = Place<CViewerActivite>(new CShownActivity, "Saisir", CRect(50, 100, 150, 160));
    ASSERT_TRUE(a && b && figure);
    // The activity starts inside a station, so the first choice is a move from one station to
    // another and not a first placing.
    ASSERT_TRUE(figure->SetStationFigure(a, TRUE));

    auto* pane = Show<CPaneActivite>(figure);
    ASSERT_NE(pane, nullptr);
    CComboBox* stations = Combo(pane, CPaneActivite::kStationCombo);
    EXPECT_EQ(Lines(stations), (std::vector<std::string>{"(aucun poste)", "ACCUEIL", "BUREAU"}));
    EXPECT_EQ(Selected(stations), "ACCUEIL");
    EXPECT_FALSE(pane->GetDlgItem(CPaneActivite::kDecomposedBox)->IsWindowEnabled());
    EXPECT_FALSE(pane->GetDlgItem(CPaneActivite::kViewButton)->IsWindowEnabled());

    Choose(stations, "BUREAU");
    Enter();
    EXPECT_EQ(figure->GetStationFigure(), b);

    // The no-station line takes the activity out of its station.
    Show<CPaneActivite>(figure);
    // The combo pointer dates from the first showing, so the test counts on the window giving the
    // same pane back for the same figure.
    EXPECT_EQ(Selected(stations), "BUREAU");
    Choose(stations, "(aucun poste)");
    Enter();
    EXPECT_EQ(figure->GetStationFigure(), nullptr);
}

TEST_F(ProcessingPanesTest, ActivityDisplayFlagAndSynchronisationAreWritten)
{
    auto* figure = Place<CViewerActivite>(new CShownActivity, "Saisir", CRect(50, 100, 150, 160));
    ASSERT_TRUE(figure);
    auto* activity = static_cast<CActivite*>(figure->GetModelObject());
    // Placing the figure may already have marked the document; clearing the flag makes the next
    // check speak of the commit alone.
    doc->SetModifiedFlag(FALSE);
    auto* pane = Show<CPaneActivite>(figure);
    ASSERT_NE(pane, nullptr);

    Enter();
    EXPECT_FALSE(doc->IsModified()) << "an unchanged commit changes nothing";

    CUiTestDriver::Click(*pane, CPaneActivite::kLabelAsNameBox);
    pane->SetDlgItemText(CPaneActivite::kSynchronisationEdit, "ET");
    Enter();
    EXPECT_TRUE(figure->GetLabelAsName());
    EXPECT_EQ(activity->GetSynchronisation(), CString("ET"));
    // The flag belongs to the figure and the synchronisation to the activity, yet a single undo
    // must take back both, so the commit has to keep them in one step.
    ASSERT_TRUE(doc->Undo());
    EXPECT_FALSE(figure->GetLabelAsName());
    EXPECT_EQ(activity->GetSynchronisation(), CString());
}

TEST_F(ProcessingPanesTest, ActorSubTypesFollowTheKindBeforeTheCommit)
{
    frame.Add(CTypologie::kInternalActors, "Chef");
    frame.Add(CTypologie::kInternalActors, "Commis");
    frame.Add(CTypologie::kExternalActors, "Client", "ICO00002.ICO");
    auto* actor = new CShownActor;
    actor->SetInternal(TRUE);
    actor->SetSubType("Commis");
    auto* figure = Place<CViewerUniteActive>(actor, "Vendeur", CRect(300, 100, 400, 160));
    ASSERT_TRUE(figure);

    auto* pane = Show<CPaneActeur>(figure);
    ASSERT_NE(pane, nullptr);
    CComboBox* subTypes = Combo(pane, CPaneActeur::kSubTypeCombo);
    EXPECT_TRUE(pane->IsDlgButtonChecked(CPaneActeur::kInternalRadio));
    EXPECT_EQ(Lines(subTypes), (std::vector<std::string>{"(aucun)", "Chef", "Commis"}));
    EXPECT_EQ(Selected(subTypes), "Commis");

    CUiTestDriver::Click(*pane, CPaneActeur::kExternalRadio);
    EXPECT_EQ(Lines(subTypes), (std::vector<std::string>{"(aucun)", "Client"}));
    // "Commis" does not exist among the external entries, so the refilled combo has no selection
    // at all, not even "(aucun)".
    EXPECT_EQ(Selected(subTypes), "");
    EXPECT_TRUE(actor->GetInternal()) << "nothing is written before the commit";

    // The entry's icon goes onto the figure with the sub-type.
    Choose(subTypes, "Client");
    Enter();
    EXPECT_FALSE(actor->GetInternal());
    EXPECT_EQ(actor->GetSubType(), CString("Client"));
    auto* icon = dynamic_cast<CIconeLibre*>(figure->GetAttachedIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIconName(), CString("ICO00002.ICO"));
}

TEST_F(ProcessingPanesTest, MessageSupportWithoutIconRemovesTheFigureIcon)
{
    frame.Add(CTypologie::kMessageSupports, "Courrier", "ICO00001.ICO");
    frame.Add(CTypologie::kMessageSupports, "Oral");
    auto* message = new CShownMessage;
    message->SetSupport("Courrier");
    auto* figure = Place<CViewerMessage>(message, "Commande", CRect(300, 200, 400, 240));
    ASSERT_TRUE(figure);
    // The icon is attached by hand so that the commit has something to remove.
    figure->AttachIcon("ICO00001.ICO");
    ASSERT_NE(figure->GetAttachedIcon(), nullptr);

    auto* pane = Show<CPaneMessage>(figure);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Selected(Combo(pane, CPaneMessage::kSupportCombo)), "Courrier");
    CComboBox* units = Combo(pane, CPaneMessage::kUnitCombo);
    EXPECT_EQ(units->GetCount(), 9);
    EXPECT_EQ(Selected(units), "Unité non définie");

    Choose(Combo(pane, CPaneMessage::kSupportCombo), "Oral");
    Choose(units, "Semaine");
    pane->SetDlgItemText(CPaneMessage::kFrequencyEdit, "3");
    // Checks that the edit accepted the digit, so a wrong frequency after Enter points to the
    // commit and not to the typing.
    ASSERT_EQ(pane->GetDlgItemText(CPaneMessage::kFrequencyEdit), CString("3"));
    Enter();
    EXPECT_EQ(message->GetSupport(), CString("Oral"));
    // The unit is stored as a number, here 3 for "Semaine", while the frequency is kept as text.
    EXPECT_EQ(message->GetTimeUnit(), 3);
    EXPECT_EQ(message->GetFrequency(), CString("3"));
    EXPECT_EQ(figure->GetAttachedIcon(), nullptr);
}

TEST_F(ProcessingPanesTest, StationArrowsFollowThePlaceInTheRow)
{
    CViewerPosteTravail* a = Station("ACCUEIL", 0);
    CViewerPosteTravail* b = Station("BUREAU", 200);
    ASSERT_TRUE(a && b);
    auto* pane = Show<CPanePosteTravail>(a);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->GetDlgItem(CPanePosteTravail::kLeftButton)->IsWindowEnabled());
    EXPECT_TRUE(pane->GetDlgItem(CPanePosteTravail::kRightButton)->IsWindowEnabled());

    // The click acts at once, with no Enter. ACCUEIL starts at 0 and BUREAU at 200; afterwards
    // ACCUEIL lies to the right, and the arrows of the pane still showing have swapped their
    // states.
    CUiTestDriver::Click(*pane, CPanePosteTravail::kRightButton);
    EXPECT_GT(a->GetRect().left, b->GetRect().left);
    EXPECT_TRUE(pane->GetDlgItem(CPanePosteTravail::kLeftButton)->IsWindowEnabled());
    EXPECT_FALSE(pane->GetDlgItem(CPanePosteTravail::kRightButton)->IsWindowEnabled());
}

TEST_F(ProcessingPanesTest, ActivityNameEditShowsAndRenamesTheShortName)
{
    auto* figure = Place<CViewerActivite>(new CShownActivity, "GESTION.Saisir", CRect(50, 100, 150, 160));
    auto* sibling = Place<CViewerActivite>(new CShownActivity, "GESTION.Controler", CRect(50, 200, 150, 260));
    ASSERT_TRUE(figure && sibling);
    auto* activity = static_cast<CActivite*>(figure->GetModelObject());
    auto* pane = Show<CPaneActivite>(figure);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgItemText(NamedObjectPane::kNameEdit), CString("Saisir"));
    // The search takes a short name and completes it with the edited activity's qualifier:
    // "Controler" finds "GESTION.Controler".
    EXPECT_EQ(pane->FindNamesake("Controler"), sibling->GetModelObject());
    // The edited activity is itself a possible answer, so a caller must compare the result with
    // its own object before calling it a duplicate.
    EXPECT_EQ(pane->FindNamesake("Saisir"), activity);
    // The qualifier alone names no activity, so it gives null.
    EXPECT_EQ(pane->FindNamesake("GESTION"), nullptr);

    pane->SetDlgItemText(NamedObjectPane::kNameEdit, "Valider");
    Enter();
    EXPECT_EQ(activity->GetName(), CString("GESTION.Valider"));
    EXPECT_EQ(doc->FindObject(CActivite::kTypeCode, "GESTION.Valider"), activity);
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(activity->GetName(), CString("GESTION.Saisir"));
}

TEST_F(ProcessingPanesTest, RenamingADomainRenamesItInTheDomainLibrary)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    // The domain directory setting must point to the temporary folder before the library is saved,
    // with the settings already isolated, so that the test's files and settings stay apart from
    // the user's.
    WriteRegString(CString::FromAnsi(GetDLLString(30, 1)), CString::FromAnsi(GetDLLString(31 + kDirDomains, 1)),
                   CString(folder.Path().c_str()));
    frame.AddDomaineName("VENTES");
    frame.AddDomaineName("STOCKS");
    ASSERT_TRUE(frame.domains->Save());

    auto* figure = Place<CViewerDomaineObject>(new CShownDomain, "VENTES", CRect(50, 100, 250, 200));
    ASSERT_TRUE(figure);
    auto* pane = Show<CPaneDomaine>(figure);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetDlgItem(CPaneDomaine::kDecomposeButton)->IsWindowEnabled());
    EXPECT_FALSE(pane->GetDlgItem(CPaneDomaine::kViewButton)->IsWindowEnabled());
    pane->SetDlgItemText(NamedObjectPane::kNameEdit, "ACHATS");
    Enter();
    EXPECT_EQ(figure->GetModelObject()->GetName(), CString("ACHATS"));

    // A fresh list is loaded from storage, so these checks see what the commit saved and not what
    // the frame holds in memory. "STOCKS" must still be there: the rename replaces one entry and
    // keeps the others.
    CListDomaines stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.FindDomaine("VENTES"), nullptr);
    EXPECT_NE(stored.FindDomaine("ACHATS"), nullptr);
    EXPECT_NE(stored.FindDomaine("STOCKS"), nullptr);
}

} // namespace
