// The views the explorer pane's pages hold.

#include "workspace/views/PanneauExplorateur.h"

#include "workspace/views/CrossReferences.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"

#include <utility>

namespace {

// Stands for the queries tree until its class exists.
class CPlaceholderView : public CWnd {};

constexpr UINT kViewIds[3] = {20382, 20384, 20383};
constexpr DWORD kExplorerStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_HSCROLL |
                                 WS_VSCROLL;
constexpr DWORD kTreeViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL;

} // namespace

CWnd* CPanneauExplorateur::CreateTabView(int tab, CPageOnglet* page)
{
    CRect client;
    page->GetClientRect(&client);
    CWnd* view = nullptr;
    DWORD style = kTreeViewStyle;
    switch (tab) {
    case kExplorerTab:
        view = new CExplorerView;
        style = kExplorerStyle;
        break;
    case kDictionaryTab: view = new CDicoView; break;
    default: view = new CPlaceholderView; break;
    }
    if (!view->CreateEx(0, "", "", style, client, page, kViewIds[tab])) {
        delete view;
        return nullptr;
    }
    return view;
}

void CPanneauExplorateur::ReleaseViews()
{
    for (CWnd*& slot : m_views) {
        CWnd* view = std::exchange(slot, nullptr);
        if (!view)
            continue;
        for (auto& page : m_pages)
            if (page && page->GetView() == view)
                page->SetView(nullptr);
        // The cross-references pane forgets a dictionary that goes.
        if (auto* dictionary = dynamic_cast<CDicoView*>(view))
            if (auto* pane = dynamic_cast<CDialogReferencesCroisees*>(dictionary->GetCrossReferences()))
                pane->AttachDictionary(nullptr);
        // The pane's views outlive their windows (the frame destroys every
        // view's window as it goes): the pane deletes them.
        if (view->GetSafeHwnd())
            view->DestroyWindow();
        delete view;
    }
}

CExplorerView* CPanneauExplorateur::GetExplorerView() const { return dynamic_cast<CExplorerView*>(m_views[0]); }
CDicoView* CPanneauExplorateur::GetDicoView() const { return dynamic_cast<CDicoView*>(m_views[1]); }
CRequetesTreeView* CPanneauExplorateur::GetRequetesView() const { return nullptr; }
