#pragma once
// What the picture tests of figures share: a document of one model kind with
// its "Principal" sub-model and the default styles, figures placed with a
// shadow or relief of their own, and the sub-model shown at 1:1 in a view
// compared with a reviewed picture.

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CPictureScene {
public:
    explicit CPictureScene(WORD modelKind) : doc(std::make_unique<CMessageDoc>())
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc->SetModelKind(modelKind);
        doc->SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        doc->SetCurrentSubModelCode(1);
    }

    // The object, named and added, shown at (x, y) in its default style but
    // for the shadow and relief; it fits its contents.
    CFigure* Show(CMessageObject* object, const char* name, int x, int y, BOOL shadow, int relief)
    {
        if (name)
            object->SetName(name);
        doc->AddObject(object);
        CFigure* figure = sub->AddFigure(object, FALSE);
        figure->SetRect(x, y, x + 1, y + 1);
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
        figure->Invalidate();
        return figure;
    }

    // The sub-model in a width x height view, compared with the picture of
    // tests/data/diagram (written when pictures are being updated).
    ::testing::AssertionResult LooksLike(const char* picture, int width, int height)
    {
        auto* view = new CMessageView; // ends with its window
        doc->AddView(view);
        CWnd parent;
        if (!parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, width + 20, height + 20), nullptr, 0)
            || !view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, width, height),
                             &parent, 1))
            return ::testing::AssertionFailure() << "the view's windows were not made";
        view->OnInitialUpdate();
        view->ScrollToPosition(CPoint(0, 0));
        std::string why;
        const BOOL same = CUiTestDriver::MatchesReference(
            *view, std::string(VANDREL_TEST_DATA_DIR) + "/diagram/" + picture, 64, 40, &why);
        parent.DestroyWindow();
        if (!same)
            return ::testing::AssertionFailure() << why;
        return ::testing::AssertionSuccess();
    }

    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    std::unique_ptr<CMessageDoc> doc;
    CVuePartielle* sub = nullptr;
};
