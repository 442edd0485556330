// The views the explorer pane's pages hold.

#include "workspace/views/PanneauExplorateur.h"

namespace {

// Stands for a view until its class exists; it ends with its window.
class CPlaceholderView : public CWnd {
protected:
    void PostNcDestroy() override { delete this; }
};

constexpr UINT kViewIds[3] = {20382, 20384, 20383};

} // namespace

CWnd* CPanneauExplorateur::CreateTabView(int tab, CPageOnglet* page)
{
    CRect client;
    page->GetClientRect(&client);
    auto* view = new CPlaceholderView;
    if (!view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE | WS_BORDER, client, page, kViewIds[tab])) {
        delete view;
        return nullptr;
    }
    return view;
}

CExplorerView* CPanneauExplorateur::GetExplorerView() const { return nullptr; }
CDicoView* CPanneauExplorateur::GetDicoView() const { return nullptr; }
CRequetesTreeView* CPanneauExplorateur::GetRequetesView() const { return nullptr; }
