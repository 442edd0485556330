#include "workspace/views/DicoView.h"

#include "controls/general/DragTreeCtrl.h"
#include "platform/ui/ImageList.h"

IMPLEMENT_DYNCREATE(CDicoView, CView)

BEGIN_MESSAGE_MAP(CDicoView, CView)
END_MESSAGE_MAP()

CDicoView::CDicoView() : m_pTree(std::make_unique<CDragTreeCtrl>()) {}

CDicoView::~CDicoView() = default;

BOOL CDicoView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) { return CView::OnNotify(wParam, lParam, result); }
