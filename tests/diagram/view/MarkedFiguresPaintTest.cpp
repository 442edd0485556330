// Figures whose model changed are laid out again before the view draws
// anything: one paint, and a picture exported, show what a redraw (F5)
// shows, the links at the new edges of the boxes they join, wherever the
// boxes stand.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/TableFigure.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/CommandIds.h"
#include "platform/draw/MetaFile.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddKey;
using vtest::AddTable;

// FOURNISSEUR (ID_FOURNISSEUR, RAISON_SOCIALE) at the top left, referenced
// by PRODUIT through its key, PRODUIT's box at `child`; shown in a 400 x 300
// view scrolled to the top left. The link is drawn before the boxes.
struct SupplierScene {
    explicit SupplierScene(CPoint child)
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc->SetModelKind(CMessageDoc::kLogical);
        doc->SetInteractive(FALSE);
        auto* sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        doc->SetCurrentSubModelCode(1);

        supplier = AddTable(*doc, "FOURNISSEUR");
        CAttribut* supplierId = AddAttribute(*doc, supplier, "ID_FOURNISSEUR");
        name = AddAttribute(*doc, supplier, "RAISON_SOCIALE", 30);
        key = AddKey(*doc, supplier, {supplierId});
        CTable* product = AddTable(*doc, "PRODUIT");
        AddKey(*doc, product, {AddAttribute(*doc, product, "ID_PRODUIT")});
        CPatteCle* link = vtest::DrawLink(*doc, product, supplier);
        supplierBox = dynamic_cast<CViewerTable*>(sub->AddFigure(supplier, FALSE));
        productBox = dynamic_cast<CViewerTable*>(sub->AddFigure(product, FALSE));
        if (!supplierBox || !productBox)
            return;
        supplierBox->SetRect(20, 20, 21, 21);
        productBox->SetRect(child.x, child.y, child.x + 1, child.y + 1);
        for (CViewerTable* box : {supplierBox, productBox}) {
            box->SyncItemFigures();
            box->Invalidate();
        }
        CreateLinkViewer(link, supplierBox, productBox);

        view = new CMessageView; // ends with its window
        doc->AddView(view);
        if (!parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 320), nullptr, 0) ||
            !view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 300), &parent, 1))
            return;
        view->OnInitialUpdate();
        view->ScrollToPosition(CPoint(0, 0));
        ready = TRUE;
    }
    ~SupplierScene() { parent.DestroyWindow(); }

    // What the key tab does when RAISON_SOCIALE joins the key: PRODUIT takes
    // the column over, and its box is marked to grow at the next drawing.
    void GrowTheKey()
    {
        name->SetPrimaryKey(key);
        key->InsertAttribute(-1, name);
        supplier->PropagatePrimaryKey();
        supplierBox->SyncItemFigures();
        supplierBox->Invalidate();
    }

    void Redraw() { view->SendMessage(WM_COMMAND, kCmdRedraw); }

    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    std::unique_ptr<CMessageDoc> doc = std::make_unique<CMessageDoc>();
    CTable* supplier = nullptr;
    CAttribut* name = nullptr;
    CClePrimaire* key = nullptr;
    CViewerTable* supplierBox = nullptr;
    CViewerTable* productBox = nullptr;
    CWnd parent;
    CMessageView* view = nullptr;
    BOOL ready = FALSE;
};

int DifferingPixels(const CUiTestDriver::Picture& a, const CUiTestDriver::Picture& b)
{
    if (a.Size() != b.Size())
        return a.width * a.height + 1;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i];
    return count;
}

// The area of the picture the view exports, from its placeable header.
CRect ExportedArea(CMessageView& view, const std::filesystem::path& file)
{
    if (!view.ExportMetafile(CString(file.c_str()), FALSE))
        return CRect();
    std::ifstream in(file, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PlaceableMetaHeader header;
    if (!ReadPlaceableHeader(bytes.data(), bytes.size(), &header))
        return CRect();
    return CRect(header.left, header.top, header.right, header.bottom);
}

struct ChildPlace {
    const char* name;
    CPoint child; // PRODUIT's top left
};
// The box in the view, or below it with the link alone reaching into it.
const ChildPlace kPlaces[] = {{"the box in the view", CPoint(200, 170)}, {"the box below the view", CPoint(200, 330)}};

} // namespace

TEST(MarkedFiguresPaint, ALinkFollowsTheBoxItsChildGrowsInTheFirstPaint)
{
    for (const ChildPlace& place : kPlaces) {
        SCOPED_TRACE(place.name);
        SupplierScene scene(place.child);
        ASSERT_TRUE(scene.ready);
        std::string why;
        ASSERT_TRUE(CUiTestDriver::ScreenIsUpToDate(*scene.view, &why)) << why;
        const CRect before = scene.productBox->GetRect();

        scene.GrowTheKey();
        const CUiTestDriver::Picture first = CUiTestDriver::ScreenPicture(*scene.view);
        EXPECT_NE(scene.productBox->GetRect(), before) << "PRODUIT's box was expected to grow";
        EXPECT_FALSE(scene.view->IsMarkedForRefresh(scene.productBox));

        scene.Redraw();
        EXPECT_EQ(DifferingPixels(first, CUiTestDriver::ScreenPicture(*scene.view)), 0)
            << "pixels of the first paint that only a redraw puts right";
    }
}

// A picture exported, or a print set up, before the window painted again
// takes the area of the boxes as they are drawn.
TEST(MarkedFiguresPaint, TheAreaExportedOrPrintedBeforeAnyPaintHoldsTheGrownBox)
{
    vtest::TempDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.Path()) / "dessin.wmf";
    struct Measure {
        const char* name;
        std::function<CRect(CMessageView&)> area;
    };
    const Measure measures[] = {
        {"exported picture", [&file](CMessageView& view) { return ExportedArea(view, file); }},
        {"printed area", [](CMessageView& view) { return view.GetPrintBounds(); }},
    };
    for (const Measure& measure : measures) {
        SCOPED_TRACE(measure.name);
        SupplierScene scene(kPlaces[1].child);
        ASSERT_TRUE(scene.ready);
        std::string why;
        ASSERT_TRUE(CUiTestDriver::ScreenIsUpToDate(*scene.view, &why)) << why;
        const CRect before = measure.area(*scene.view);

        scene.GrowTheKey();
        const CRect taken = measure.area(*scene.view);
        scene.Redraw();
        EXPECT_NE(taken, before) << "PRODUIT's box was expected to widen the area";
        EXPECT_EQ(taken, measure.area(*scene.view));
    }
}
