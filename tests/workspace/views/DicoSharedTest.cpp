// An entry of the dictionary placed in another model's diagram (a drop
// with the move effect): the copy and its figure come in one undo block,
// which one Undo takes away; a copy goes through the private transfer and
// leaves the user's clipboard alone.

#include "controls/general/DragTreeCtrl.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"
#include "workspace/views/DicoView.h"
#include "DictionaryFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DicoSharedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
        ASSERT_TRUE(m_host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 500), nullptr, 0));
        m_view = std::make_unique<CDicoView>();
        ASSERT_TRUE(m_view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), &m_host, 1));
        m_view->BuildCategoryTable();
        for (auto* doc : {&m_target, &m_source}) {
            doc->SetInteractive(FALSE);
            doc->SetModelKind(CMessageDoc::kConceptual);
        }
        m_target.SetTitle("Achats");
        m_source.SetTitle("Ventes");
        m_subModel = new CVuePartielle("Vue 1");
        m_target.AddSubModel(m_subModel);
        vtest::ConceptualBuilder{m_source}.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        vtest::ConceptualBuilder{m_target}.Entity("CLIENT", {"CODE"});
        GetWorkspaceProject().AddModelHeader(m_source.GetHeader());
        GetWorkspaceProject().AddModelHeader(m_target.GetHeader());
        m_frame.current = &m_target;
        m_view->UpdateModel(nullptr, 0, FALSE);
    }
    void TearDown() override
    {
        m_view->DestroyWindow();
        m_view.reset();
        m_host.DestroyWindow();
        GetWorkspaceProject().RemoveModelHeader(m_source.GetHeader());
        GetWorkspaceProject().RemoveModelHeader(m_target.GetHeader());
    }
    // The model entry of the source's CLIENT.
    HTREEITEM SourceEntry()
    {
        const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
        return client ? m_view->FindChildEntry(client, "Ventes", kDicoModel) : nullptr;
    }

    vtest::InstalledApplication m_app;
    vtest::DictionaryFrame m_frame;
    CWnd m_host;
    std::unique_ptr<CDicoView> m_view; // a pane's view: its owner deletes it
    CMessageDoc m_target;
    CMessageDoc m_source;
    CVuePartielle* m_subModel = nullptr;
};

TEST_F(DicoSharedTest, PlacedEntryComesInOneUndoBlockThatUndoTakesAway)
{
    const HTREEITEM entry = SourceEntry();
    ASSERT_NE(entry, nullptr);
    m_target.ClearUndo();
    CFigure* figure = m_view->PlaceEntryObject(entry, m_subModel, CPoint(50, 60));
    ASSERT_NE(figure, nullptr);
    // A name of its own beside the target's CLIENT, a figure at the drop point, selected.
    CMessageObject* copy = m_target.FindObject(CEntite::kTypeCode, "CLIENT_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_source.FindObject(CEntite::kTypeCode, "CLIENT"));
    CRect rect;
    figure->GetDisplayRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(50, 60));
    EXPECT_TRUE(m_subModel->IsSelected(figure));
    ASSERT_NE(m_target.GetUndoBlock(), nullptr);
    EXPECT_EQ(m_target.GetUndoBlock()->GetLabel(), CDicoView::kUndoPlaceEntry);

    EXPECT_TRUE(m_target.Undo());
    EXPECT_EQ(m_target.FindObject(CEntite::kTypeCode, "CLIENT_1"), nullptr);
    EXPECT_NE(m_target.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
    // The source is left as it was.
    EXPECT_NE(m_source.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
}

TEST_F(DicoSharedTest, CopiedEntryGoesThroughThePrivateTransferAndPastesThere)
{
    // The clipboard never sees the copy.
    vtest::InstalledClipboard clipboard;
    CMemFile transfer;
    ASSERT_TRUE(m_view->CopyEntryObject(SourceEntry(), transfer));
    EXPECT_FALSE(clipboard.IsFormatAvailable(CMessageDoc::GetClipboardFormat()));
    EXPECT_FALSE(m_view->CopyEntryObject(m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT"), transfer));
    transfer.SeekToBegin();
    ASSERT_TRUE(m_target.PasteFromFile(transfer, m_subModel));
    // The pasted entity is drawn in the target's sub-model.
    CMessageObject* pasted = m_target.FindObject(CEntite::kTypeCode, "CLIENT_1");
    if (!pasted)
        pasted = m_target.FindObject(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(m_subModel->FindFigureOf(pasted, nullptr, nullptr), nullptr);
}

} // namespace
