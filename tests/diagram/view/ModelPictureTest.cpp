// A conceptual model (entities with properties, a relationship and its legs,
// an inheritance, a constraint, a business rule), a logical one (two
// tables with keys, indexes and a referential link, an SQL view) and a
// processing one (actor, domain, activities, message, state, return, data
// view, information, stations and flows) open from their files, look as
// reviewed in a diagram view at 1:1 and save again to the same bytes. (The drawing order holds the boxes, symbols and links;
// the boxes draw their rows.)
//
// With VANDREL_UPDATE_PICTURES set, a missing fixture is first written
// here, built as the program builds such a model: the objects' and
// figures' own operations, then the document's save.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/viewers/ViewerInformation.h"
#include "diagram/viewers/ViewerContrainte.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "diagram/viewers/ViewerRegleGestion.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "records/OptionsAffichage.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddIndex;
using vtest::AddKey;
using vtest::AddTable;

std::string Fixture(const char* name) { return std::string(VANDREL_TEST_DATA_DIR) + "/diagram/" + name; }

CVuePartielle* MainSubModel(CMessageDoc& doc, WORD kind)
{
    doc.SetModelKind(kind);
    doc.SetInteractive(FALSE);
    auto* main = new CVuePartielle("Principal");
    main->SetId(1);
    doc.AddSubModel(main);
    doc.SetCurrentSubModelCode(1);
    return main;
}

template <class F = CViewerMessageObject> F* Place(CVuePartielle* sub, CMessageObject* object, int x, int y)
{
    auto* figure = dynamic_cast<F*>(sub->AddFigure(object, FALSE));
    EXPECT_NE(figure, nullptr);
    if (figure) {
        figure->SetRect(x, y, x + 1, y + 1);
        figure->Invalidate(); // it fits itself to its texts
    }
    return figure;
}

void Select(CVuePartielle* sub, std::initializer_list<CFigure*> figures)
{
    sub->ClearSelection();
    for (CFigure* figure : figures) {
        ASSERT_NE(figure, nullptr);
        sub->AddToSelection(figure);
    }
}

CEntite* AddEntity(CMessageDoc& doc, const char* name, std::initializer_list<const char*> properties)
{
    auto* entity = new CEntite;
    entity->SetName(name);
    doc.AddObject(entity);
    bool first = true;
    for (const char* shortName : properties) {
        auto* property = new CPropriete;
        property->SetName(CString(name) + "." + shortName);
        doc.AddObject(property);
        entity->InsertProperty(-1, property);
        property->SetOwnerCode(entity);
        property->SetIdentifier(first);
        first = false;
    }
    return entity;
}

// CLIENT and COMMANDE joined by PASSER ("0,n" at CLIENT, "1,1" at
// COMMANDE) and by REGLER, a constraint on both relationships and CLIENT;
// CLIENT specialised into PARTICULIER and SOCIETE; a rule on COMMANDE
// showing its text.
void WriteConceptualModel(const std::string& path)
{
    CMessageDoc doc;
    CVuePartielle* sub = MainSubModel(doc, CMessageDoc::kConceptual);
    CEntite* client = AddEntity(doc, "CLIENT", {"CODE_CLIENT", "NOM", "VILLE"});
    CEntite* order = AddEntity(doc, "COMMANDE", {"NUMERO", "DATE_CDE", "MONTANT"});
    CEntite* person = AddEntity(doc, "PARTICULIER", {"PRENOM"});
    CEntite* company = AddEntity(doc, "SOCIETE", {"SIRET"});
    auto* passer = new CRelation;
    passer->SetName("PASSER");
    doc.AddObject(passer);
    auto* regler = new CRelation;
    regler->SetName("REGLER");
    doc.AddObject(regler);

    auto* clientBox = Place(sub, client, 40, 40);
    auto* orderBox = Place(sub, order, 440, 40);
    auto* personBox = Place(sub, person, 20, 340);
    auto* companyBox = Place(sub, company, 200, 340);
    auto* passerBox = Place<CViewerRelation>(sub, passer, 260, 50);
    auto* reglerBox = Place<CViewerRelation>(sub, regler, 260, 180);
    sub->SyncAllItemFigures();

    // Each relationship joined to the selected entities, as the tool does.
    Select(sub, {clientBox, orderBox});
    for (CViewerRelation* box : {passerBox, reglerBox}) {
        box->ConnectSelectedEntities();
        for (int position = box->GetFirstLegPosition(); position >= 0;)
            if (CFigure* leg = box->GetNextLegFigure(position))
                if (auto* patte = dynamic_cast<CPatte*>(leg->GetModelObject())) {
                    if (box == passerBox)
                        patte->SetCardinality(patte->GetSecondEnd() == order ? CPatte::kOneOne : CPatte::kZeroMany);
                    else
                        patte->SetCardinality(patte->GetSecondEnd() == order ? CPatte::kZeroOne : CPatte::kZeroMany);
                    leg->Invalidate();
                }
    }

    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName("H_CLIENT");
    inheritance->SetKind(1);
    doc.AddObject(inheritance);
    auto* inheritanceBox = Place<CViewerHeritage>(sub, inheritance, 110, 250);
    Select(sub, {personBox, companyBox, clientBox}); // the generic entity is the primary selection
    inheritanceBox->LinkToSelection();
    // The super-type mark came after the legs' figures: a diagram refreshes
    // them, which puts the arrowhead on the generic entity's leg.
    for (int position = inheritanceBox->GetFirstLegPosition(); position >= 0;)
        if (CFigure* leg = inheritanceBox->GetNextLegFigure(position))
            leg->Invalidate();

    auto* constraint = new CContrainteInter;
    constraint->SetName("C_TYPE");
    doc.AddObject(constraint);
    auto* constraintBox = Place<CViewerContrainte>(sub, constraint, 230, 125);
    Select(sub, {passerBox, reglerBox, clientBox});
    constraintBox->LinkToSelection();

    auto* rule = new CRegleGestion;
    rule->SetName("R_MONTANT");
    doc.AddObject(rule);
    rule->SetConceptualText("Le montant d'une commande\r\nest positif", FALSE, nullptr, FALSE);
    auto* ruleBox = Place<CViewerRegleGestion>(sub, rule, 440, 300);
    ruleBox->SetRuleDisplayWord(1);
    ruleBox->Invalidate();
    CMessageObject* leg = new CPatteRegle;
    BOOL reuse = TRUE;
    ConnectLink(leg, rule, order, reuse);
    CreateLinkViewer(leg, ruleBox, orderBox);
    sub->ClearSelection();

    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
}

// CLIENT and COMMANDE with their keys, indexes and attributes, COMMANDE
// referencing CLIENT through FK_CLIENT, and the SQL view V_COMMANDES made
// from rows of both tables and the link.
void WriteLogicalModel(const std::string& path)
{
    MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    CMessageDoc doc;
    CVuePartielle* sub = MainSubModel(doc, CMessageDoc::kLogical);
    // Names, types and lengths; key, index, foreign-key and other rows; view
    // columns; the joins of referential links.
    auto* options = new COptionsAffichage;
    for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
        options->SetOption(n, 0);
    for (int n : {1, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 21})
        options->SetOption(n, 1);
    sub->SetOwnDisplayOptions(options);
    CTable* client = AddTable(doc, "CLIENT");
    CAttribut* clientId = AddAttribute(doc, client, "ID_CLIENT");
    CAttribut* name = AddAttribute(doc, client, "NOM", 30);
    AddAttribute(doc, client, "VILLE", 30);
    AddKey(doc, client, {clientId});
    AddIndex(doc, client, "I_NOM", {name});
    CTable* order = AddTable(doc, "COMMANDE");
    CAttribut* number = AddAttribute(doc, order, "NUMERO");
    CAttribut* date = AddAttribute(doc, order, "DATE_CDE", 0);
    date->SetDataType(376); // a date
    CAttribut* amount = AddAttribute(doc, order, "MONTANT", 0);
    amount->SetDataType(373);
    CAttribut* foreign = AddAttribute(doc, order, "ID_CLIENT");
    AddKey(doc, order, {number});
    AddIndex(doc, order, "I_DATE", {date});

    auto* clientBox = Place<CViewerTable>(sub, client, 40, 40);
    auto* orderBox = Place<CViewerTable>(sub, order, 380, 40);
    sub->SyncAllItemFigures();

    CMessageObject* link = new CPatteCle;
    BOOL reuse = FALSE;
    ConnectLink(link, order, client, reuse);
    auto* patteCle = static_cast<CPatteCle*>(link);
    patteCle->SetName("FK_CLIENT");
    patteCle->AddCouple(foreign, clientId);
    CFigure* linkFigure = CreateLinkViewer(link, orderBox, clientBox);

    auto* view = AddTable<CVueSQL>(doc, "V_COMMANDES", new CVueSQL);
    auto* viewBox = Place<CViewerVueSQL>(sub, view, 220, 260);
    Select(sub, {clientBox->FindAttributFigure(name), orderBox->FindAttributFigure(number),
                 orderBox->FindAttributFigure(amount), linkFigure});
    viewBox->BuildFromSelection();
    viewBox->Invalidate(); // what the diagram's refresh does after the build
    sub->ClearSelection();
    SetMessageBoxHandler(previous);

    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
}

template <class T> T* AddNamed(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

// The object's figure in the rectangle when its kind has one, else null
// (the file still holds the object).
CViewerMessageObject* PlaceIfDrawn(CVuePartielle* sub, CMessageObject* object, const CRect& rect)
{
    auto* figure = dynamic_cast<CViewerMessageObject*>(sub->AddFigure(object, FALSE));
    if (figure) {
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        figure->Invalidate();
    }
    return figure;
}

// A flow between the objects, with its figure when both ends have one.
void Flow(CMethodObject* from, CViewerMessageObject* fromFigure, CMethodObject* to, CViewerMessageObject* toFigure,
          const char* condition = "")
{
    CMessageObject* link = new CPatteFlux;
    BOOL reuse = FALSE;
    ConnectLink(link, from, to, reuse);
    static_cast<CPatteFlux*>(link)->SetCondition(condition);
    if (fromFigure && toFigure)
        CreateLinkViewer(link, fromFigure, toFigure);
}

// Three stations side by side. The actor CLIENT sends COMMANDE to the
// activity A1 (in the first station), which waits for it and the data
// view's rows, details three steps and ends on two conditions: "Acceptée"
// sets the state COMMANDE.Traitement.Acceptee that starts A2 (third
// station), which hands over to the return standing for another model's
// sub-model. The domain VENTES and the information ADRESSE (RUE, VILLE)
// stand above.
void WriteProcessingModel(const std::string& path)
{
    CMessageDoc doc;
    CVuePartielle* sub = MainSubModel(doc, CMessageDoc::kProcessing);
    const char* stationNames[] = {"Accueil", "Commercial", "Magasin"};
    std::vector<CFigure*> stations;
    for (int i = 0; i < 3; ++i) {
        auto* station = AddNamed<CPosteTravail>(doc, stationNames[i]);
        stations.push_back(PlaceIfDrawn(sub, station, CRect(20 + 200 * i, 150, 220 + 200 * i, 450)));
    }
    auto* actor = AddNamed<CUniteActive>(doc, "CLIENT");
    auto* domain = AddNamed<CDomaineObject>(doc, "VENTES");
    auto* order = AddNamed<CMessage>(doc, "COMMANDE");
    auto* first = AddNamed<CActivite>(doc, "A1.Enregistrer");
    first->SetSynchronisation("COMMANDE et V_CLIENT");
    first->SetDetailText("Controler le client\r\nControler le stock\r\nReserver");
    first->AddCondition(new CRegleEmission("Acceptée"));
    first->AddCondition(new CRegleEmission("Refusée"));
    auto* state = AddNamed<CEtatObject>(doc, "COMMANDE.Traitement.Acceptee");
    auto* second = AddNamed<CActivite>(doc, "A2.Livrer");
    auto* target = AddNamed<CRenvoi>(doc, "facturation.mga : Factures");
    auto* dataView = AddNamed<CSousSchema>(doc, "gestion.mcd : Clients");
    auto* address = AddNamed<CInformation>(doc, "ADRESSE");
    for (const char* part : {"RUE", "VILLE"}) {
        auto* component = AddNamed<CInformation>(doc, part);
        address->InsertComponent(-1, component);
        component->SetParent(address, TRUE);
    }

    auto* actorFigure = PlaceIfDrawn(sub, actor, CRect(30, 20, 120, 70));
    PlaceIfDrawn(sub, domain, CRect(240, 20, 330, 70));
    auto* orderFigure = PlaceIfDrawn(sub, order, CRect(140, 90, 141, 91));
    PlaceIfDrawn(sub, dataView, CRect(360, 20, 361, 21));
    // The information shows its component lines (its own options say so).
    if (auto* box = dynamic_cast<CViewerInformation*>(PlaceIfDrawn(sub, address, CRect(500, 20, 501, 21)))) {
        box->MakeTopLevel();
        box->CreateOwnOptions();
        box->GetOwnOptions()->SetOption(47, 1);
        box->SyncItemFigures();
        box->Invalidate();
    }
    auto* firstFigure = PlaceIfDrawn(sub, first, CRect(40, 190, 150, 280));
    auto* stateFigure = PlaceIfDrawn(sub, state, CRect(250, 300, 251, 301));
    if (auto* shown = dynamic_cast<CViewerEtatObject*>(stateFigure)) {
        shown->SetShowType(TRUE);
        shown->Invalidate();
    }
    auto* secondFigure = PlaceIfDrawn(sub, second, CRect(560, 190, 670, 280));
    auto* targetFigure = PlaceIfDrawn(sub, target, CRect(400, 390, 401, 391));
    if (targetFigure) {
        targetFigure->SetNameLines(2);
        targetFigure->Invalidate();
    }
    sub->SyncAllItemFigures();
    for (CFigure* station : stations)
        if (auto* frame = dynamic_cast<CViewerPosteTravail*>(station))
            frame->CaptureActivities();

    Flow(actor, actorFigure, order, orderFigure);
    Flow(order, orderFigure, first, firstFigure);
    Flow(first, firstFigure, state, stateFigure, "Acceptée");
    Flow(state, stateFigure, second, secondFigure);
    Flow(second, secondFigure, target, targetFigure);
    sub->ClearSelection();

    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
}

class ModelPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
    }
    // Opens the fixture (written first when missing and pictures are being
    // updated), shows it at 1:1 and compares the view with the picture;
    // the figure classes of the sub-model, by name.
    // Without a picture nothing is compared; `figuresOfObjects` gets the
    // objects that have a figure class but no figure in the sub-model.
    std::map<std::string, int> OpenAndCompare(const char* file, const char* picture, void (*write)(const std::string&),
                                              std::vector<std::string>* figuresOfObjects = nullptr)
    {
        const std::string path = Fixture(file);
        if (!std::filesystem::exists(path) && std::getenv("VANDREL_UPDATE_PICTURES"))
            write(path);
        EXPECT_TRUE(std::filesystem::exists(path));
        auto doc = std::make_unique<CMessageDoc>();
        doc->SetInteractive(FALSE);
        EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
        auto* view = new CMessageView; // ends with its window
        doc->AddView(view);
        CWnd parent;
        EXPECT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 680, 480), nullptr, 0));
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 660, 460),
                                 &parent, 1));
        view->OnInitialUpdate();
        view->ScrollToPosition(CPoint(0, 0));
        EXPECT_EQ(view->GetZoom(), 7);
        std::map<std::string, int> classes;
        if (CVuePartielle* sub = view->GetActiveSubModel())
            for (int i = 0; i < sub->GetDrawingOrder().GetSize(); ++i)
                if (CFigure* figure = doc->FindFigureById(static_cast<LONG>(sub->GetDrawingOrder()[i])))
                    ++classes[figure->GetRuntimeClass()->m_lpszClassName];
        if (figuresOfObjects)
            *figuresOfObjects = ObjectsWithoutFigure(*doc, view->GetActiveSubModel());
        std::string why;
        if (picture) {
            EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, Fixture(picture), 64, 40, &why)) << why;
        }
        parent.DestroyWindow();
        return classes;
    }
    // Top-level objects (not components, not links) whose kind makes a
    // figure but that the sub-model does not show.
    static std::vector<std::string> ObjectsWithoutFigure(CMessageDoc& doc, CVuePartielle* sub)
    {
        std::vector<std::string> missing;
        for (CVRObject* item : doc.GetObjects()) {
            auto* object = dynamic_cast<CMessageObject*>(item);
            if (!object || object->IsLink())
                continue;
            if (auto* data = dynamic_cast<CDataItem*>(object); data && data->GetParentId() != 0)
                continue;
            std::unique_ptr<CFigure> made(object->CreateViewer());
            if (made && sub && !sub->FindFigureOf(object, nullptr, nullptr))
                missing.push_back(std::string(object->GetName()));
        }
        return missing;
    }
    // The fixture saved again after opening gives the same bytes, up to the
    // closing record (workspace name and time of the save).
    void ExpectSavedAgainIdentical(const char* file, const char* stem)
    {
        const auto original = vtest::ReadAll(Fixture(file));
        const std::string copy = dir.File(file);
        std::filesystem::copy_file(Fixture(file), copy);
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        ASSERT_TRUE(doc.OnOpenDocument(copy.c_str()));
        ASSERT_TRUE(doc.OnSaveDocument(copy.c_str()));
        const auto before = vtest::ModelBytesBeforeClosingRecord(original, stem);
        const auto again = vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(copy), stem);
        ASSERT_LT(before.size(), original.size()); // the closing record was found
        size_t same = 0;
        while (same < before.size() && same < again.size() && before[same] == again[same])
            ++same;
        EXPECT_TRUE(before == again) << "sizes " << before.size() << " and " << again.size()
                                     << ", first difference at byte " << same;
    }

    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    vtest::TempDir dir;
};

} // namespace

TEST_F(ModelPicture, ConceptualModelOpensLooksAsReviewedAndSavesAgainUnchanged)
{
    const auto classes = OpenAndCompare("conceptual.mcd", "view-conceptual.png", WriteConceptualModel);
    EXPECT_EQ(classes, (std::map<std::string, int>{{"CViewerContrainteInter", 1},
                                                   {"CViewerEntite", 4},
                                                   {"CViewerHeritageSurEntite", 1},
                                                   {"CViewerPatte", 4},
                                                   {"CViewerPatteContrainte", 3},
                                                   {"CViewerPatteHeritage", 3},
                                                   {"CViewerPatteRegle", 1},
                                                   {"CViewerRegleGestion", 1},
                                                   {"CViewerRelation", 2}}));
    ExpectSavedAgainIdentical("conceptual.mcd", "conceptual");
}

TEST_F(ModelPicture, LogicalModelOpensLooksAsReviewedAndSavesAgainUnchanged)
{
    const auto classes = OpenAndCompare("logical.mlr", "view-logical.png", WriteLogicalModel);
    EXPECT_EQ(classes, (std::map<std::string, int>{{"CViewerPatteCle", 1},
                                                   {"CViewerTable", 2},
                                                   {"CViewerVueSQL", 1}}));
    ExpectSavedAgainIdentical("logical.mlr", "logical");
}

TEST_F(ModelPicture, ProcessingModelOpensShowsEveryObjectAndSavesAgainUnchanged)
{
    std::vector<std::string> missing;
    const auto classes = OpenAndCompare("processing.mga", "view-processing.png", WriteProcessingModel, &missing);
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(classes.at("CViewerMessage"), 1);
    EXPECT_EQ(classes.at("CViewerEtatObject"), 1);
    EXPECT_EQ(classes.at("CViewerRenvoi"), 1);
    ExpectSavedAgainIdentical("processing.mga", "processing");
}
