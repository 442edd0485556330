// What the AMC*Designor section readers decide on their own: the names of
// clashing relationships and unnamed references, and a property listed for
// several owners.

#include "exchange/AmcSectionReaders.h"

#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/relational/Table.h"
#include "objects/relational/PatteCle.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "objects/conceptual/Propriete.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Imports whole fixture files into a headless model and checks the result: the objects made, their
// names and types, the boxes shown and where the figures lie. Imported does the import in its
// constructor, so a test starts from a finished model and reads it through Box, InCell and
// Figures. The remaining tests call FreeAmcName and AttachAmcProperty directly on documents filled
// by hand with Add and Loose, without any file.
template <class T> T* Add(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

// Belongs to no document or owner yet. AttachAmcProperty takes it over and either attaches or
// deletes it, so a pointer to it is worth keeping only when the call did not return null.
CPropriete* Loose(const char* name)
{
    auto* property = new CPropriete;
    property->SetName(name);
    return property;
}

int PropertyCount(const CConceptualData* owner)
{
    int count = 0;
    for (int p = owner->GetFirstPropertyPos(); p >= 0;)
        count += owner->GetNextProperty(p) != nullptr;
    return count;
}

const std::string kAmc = std::string(VANDREL_TEST_DATA_DIR) + "/import/amc/";

// A fixture file imported into a headless model of its kind, drawn in "Principal".
template <class Reader> struct Imported {
    // The order matters: styles and the current sub-model have to exist before Run draws, and the
    // target is set before Run fills it. The answer is fixed at this point, because the boxes
    // appear during construction.
    explicit Imported(const char* name, WORD kind, int answer = IDNO) : answer(answer)
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        document.SetModelKind(kind);
        document.SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        document.AddSubModel(sub);
        document.SetCurrentSubModelCode(1);
        path = CString::FromAnsi(kAmc + name);
        EXPECT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite));
        reader = std::make_unique<Reader>(path, &file);
        reader->SetTarget(&view);
        result = reader->Run();
        // Dropped while the file and the view it was given are alive; result keeps the outcome.
        reader.reset();
    }
    ~Imported() { SetMessageBoxHandler(previous); }
    // A missing object or figure gives a rectangle at -1, which no grid cell can match because the
    // cells start at 100.
    CRect Box(WORD type, const char* name)
    {
        CMessageObject* object = document.FindObject(type, name);
        CFigure* figure = object ? sub->FindFigureOf(object, nullptr, nullptr) : nullptr;
        return figure ? figure->GetRect() : CRect(-1, -1, -1, -1);
    }
    // Whether the box lies centred in the grid cell (column, row) of boxes as large as the largest.
    bool InCell(const CRect& box, int column, int row, const std::vector<CRect>& all)
    {
        // The cell takes the largest width and the largest height, which may come from different
        // boxes, so the list must hold every box of the grid.
        int widest = 0;
        int tallest = 0;
        for (const CRect& r : all) {
            widest = std::max(widest, r.Width());
            tallest = std::max(tallest, r.Height());
        }
        // With a widest box of 200, a box 60 wide in column 1 has to start at 100 + 220 + 70 =
        // 390.
        return box.left == 100 + column * (widest + 20) + (widest - box.Width()) / 2 &&
               box.top == 100 + row * (tallest + 20) + (tallest - box.Height()) / 2;
    }
    // A null object counts as having no figure. Figures are counted whatever sub-model they are
    // in.
    int Figures(CMessageObject* object) const
    {
        int count = 0;
        for (int p = object ? object->GetFirstViewerPosition() : -1; p >= 0;)
            count += object->GetNextViewer(p) != nullptr;
        return count;
    }

    // Members are destroyed in reverse order, so the document goes before the style tables and the
    // settings it was drawn with.
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    vtest::RecordingLayout layout;
    std::vector<std::string> boxes;
    int answer;
    MessageBoxHandler previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return answer;
    });
    CMessageDoc document;
    CDiagramState view{&document};
    CVuePartielle* sub = nullptr;
    CString path;
    CFile file;
    std::unique_ptr<Reader> reader;
    int result = 0;
};

} // namespace

TEST(AmcImport, ConceptualFileWithoutGraphics)
{
    Imported<CAmcReaderMCD> i("CONCEPT.MCD", CMessageDoc::kConceptual);
    EXPECT_EQ(i.result, 1);
    EXPECT_TRUE(i.boxes.empty()) << "no layout question for a conceptual model";
    // The second CONTENIR is renamed.
    EXPECT_NE(i.document.FindObject(CRelation::kTypeCode, "CONTENIR"), nullptr);
    EXPECT_NE(i.document.FindObject(CRelation::kTypeCode, "CONTENIR_1"), nullptr);
    // "Nom" is listed for CLIENT and PRODUIT: each has its own.
    CMessageObject* clientName = i.document.FindObject(CPropriete::kTypeCode, "CLIENT.NOM");
    CMessageObject* productName = i.document.FindObject(CPropriete::kTypeCode, "PRODUIT.NOM");
    ASSERT_NE(clientName, nullptr);
    ASSERT_NE(productName, nullptr);
    EXPECT_NE(clientName, productName);
    // Its domain "Libellé" (A40, length 40) gives its type.
    const auto* typed = static_cast<const CPropriete*>(clientName);
    EXPECT_EQ(typed->GetDataType(), 365u);
    EXPECT_EQ(typed->GetLength(), 40);
    EXPECT_NE(typed->GetUserType(), 0);
    // Six objects, three a row, each centred in its cell, from (100, 100).
    std::vector<CRect> all;
    // The boxes are gathered in the order the grid is filled, entities first: n = 4 is CONTENIR,
    // in column 4 % 3 = 1 and row 4 / 3 = 1.
    for (const char* entity : {"CLIENT", "COMMANDE", "PRODUIT"})
        all.push_back(i.Box(CEntite::kTypeCode, entity));
    for (const char* relation : {"PASSER", "CONTENIR", "CONTENIR_1"})
        all.push_back(i.Box(CRelation::kTypeCode, relation));
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(i.InCell(all[n], n % 3, n / 3, all)) << n;
    for (const char* relation : {"PASSER", "CONTENIR", "CONTENIR_1"})
        EXPECT_EQ(i.Figures(i.document.FindObject(CRelation::kTypeCode, relation)), 1) << relation;
}

TEST(AmcImport, YesToTheLayoutQuestionArrangesTheTablesAnew)
{
    for (const int answer : {IDYES, IDNO}) {
        Imported<CAmcReaderMLR> i("LOGIQUE.MCD", CMessageDoc::kLogical, answer);
        EXPECT_EQ(i.result, 1);
        // "Oui" must reach the layout exactly once, for the imported view and with TRUE; "Non"
        // must not reach it. The import itself ends with 1 either way.
        EXPECT_EQ(i.layout.arranged, answer == IDYES ? std::vector<CDiagramState*>{&i.view}
                                                     : std::vector<CDiagramState*>{});
        EXPECT_EQ(i.layout.anews, answer == IDYES ? std::vector<BOOL>{TRUE} : std::vector<BOOL>{});
    }
}

TEST(AmcImport, LogicalFilesWithAndWithoutGraphics)
{
    {
        Imported<CAmcReaderMLR> i("LOGIQUE.MCD", CMessageDoc::kLogical);
        EXPECT_EQ(i.result, 1);
        // The reference without a code is named after its parent table.
        CMessageObject* reference = i.document.FindObject(CPatteCle::kTypeCode, "FK_CLIENT");
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(static_cast<CPatteCle*>(reference)->GetCoupleCount(), 1);
        EXPECT_EQ(i.boxes, (std::vector<std::string>{"Voulez-vous que Vandrel optimise le placement de vos tables ?"}));
        // The default "Non" leaves the grid as it was laid: two tables, side by side in row 0.
        const std::vector<CRect> all = {i.Box(CTable::kTypeCode, "CLIENT"), i.Box(CTable::kTypeCode, "COMMANDE")};
        EXPECT_TRUE(i.InCell(all[0], 0, 0, all));
        EXPECT_TRUE(i.InCell(all[1], 1, 0, all));
        EXPECT_EQ(i.Figures(reference), 1);
    }
    {
        Imported<CAmcReaderMLR> i("LOGIQUEG.MCD", CMessageDoc::kLogical);
        EXPECT_EQ(i.result, 1);
        // Positions from the file leave nothing to arrange, so the layout question is not asked.
        EXPECT_TRUE(i.boxes.empty());
        // x1 7200 and y2 -7200 (file units): one inch from the origin, 96 pixels.
        const CRect client = i.Box(CTable::kTypeCode, "CLIENT");
        // 7200 * 96 / 7200 is 96 pixels, and the margin adds 50. The table keeps that inch, so the
        // drawing's own top left corner lies at the file's origin and not at this table.
        EXPECT_EQ(client.left, 96 + 50);
        EXPECT_EQ(client.top, 96 + 50);
        EXPECT_EQ(i.Box(CTable::kTypeCode, "COMMANDE").left, 672 + 50);
        EXPECT_EQ(i.Figures(i.document.FindObject(CPatteCle::kTypeCode, "FK_CLIENT")), 1);
    }
}

TEST(AmcNames, ClashingNamesTakeTheFirstFreeSuffix)
{
    vtest::InstalledApplication app;
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    EXPECT_EQ(FreeAmcName(doc, CRelation::kTypeCode, "N"), CString("N"));
    Add<CRelation>(doc, "N");
    EXPECT_EQ(FreeAmcName(doc, CRelation::kTypeCode, "N"), CString("N_1"));
    Add<CRelation>(doc, "N_1");
    Add<CRelation>(doc, "N_3");
    // N, N_1 and N_3 are taken, so the gap at 2 is used rather than a number after the highest.
    EXPECT_EQ(FreeAmcName(doc, CRelation::kTypeCode, "N"), CString("N_2"));
    // Only objects of the same type clash: an entity N leaves a reference N free.
    Add<CEntite>(doc, "FK_T");
    EXPECT_EQ(FreeAmcName(doc, CPatteCle::kTypeCode, "FK_T"), CString("FK_T"));
    Add<CPatteCle>(doc, "FK_T");
    EXPECT_EQ(FreeAmcName(doc, CPatteCle::kTypeCode, "FK_T"), CString("FK_T_1"));
}

TEST(AmcProperties, SharedPropertyIsCopiedForEachEntity)
{
    vtest::InstalledApplication app;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    CEntite* client = Add<CEntite>(doc, "CLIENT");
    CEntite* supplier = Add<CEntite>(doc, "FOURNISSEUR");
    CRelation* buy = Add<CRelation>(doc, "ACHETER");

    CPropriete* name = Loose("NOM");
    // A property without an owner is used as it is: the same pointer comes back, renamed to the
    // owner's name, a dot and its own.
    ASSERT_EQ(AttachAmcProperty(doc, name, client, TRUE), name);
    EXPECT_EQ(name->GetName(), CString("CLIENT.NOM"));
    EXPECT_EQ(name->GetOwner(), client);

    // The second entity gets a copy of its own, the first keeps the original
    // and its transformation marks.
    name->SetTransformCode(3);
    name->SetTransformSubCode(4);
    CPropriete* copy = AttachAmcProperty(doc, name, supplier, TRUE);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, name);
    EXPECT_EQ(copy->GetName(), CString("FOURNISSEUR.NOM"));
    EXPECT_EQ(copy->GetOwner(), supplier);
    EXPECT_EQ(name->GetName(), CString("CLIENT.NOM"));
    // The copy is an object of its own in the document, with its own identifier, and is found
    // under its qualified name.
    EXPECT_NE(copy->GetId(), name->GetId());
    EXPECT_EQ(copy->GetTransformCode(), 0);
    EXPECT_EQ(copy->GetTransformSubCode(), 0);
    EXPECT_EQ(name->GetTransformCode(), 3);
    EXPECT_EQ(name->GetTransformSubCode(), 4);
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "FOURNISSEUR.NOM"), copy);

    // Listed twice for one entity: attached once, the extra copy deleted.
    EXPECT_EQ(AttachAmcProperty(doc, name, client, TRUE), nullptr);
    EXPECT_EQ(PropertyCount(client), 1);
    // A loose property whose qualified name an entity already has goes too.
    EXPECT_EQ(AttachAmcProperty(doc, Loose("NOM"), client, TRUE), nullptr);
    EXPECT_EQ(PropertyCount(client), 1);
    EXPECT_EQ(PropertyCount(supplier), 1);

    // A relationship takes what it is given, twice if listed twice.
    CPropriete* quantity = Loose("QUANTITE");
    // FALSE goes with an owner that is no entity: a repeated property is not turned away, so the
    // second call attaches again and the count is 2.
    EXPECT_EQ(AttachAmcProperty(doc, quantity, buy, FALSE), quantity);
    EXPECT_NE(AttachAmcProperty(doc, quantity, buy, FALSE), nullptr);
    EXPECT_EQ(PropertyCount(buy), 2);
}
