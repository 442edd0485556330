#pragma once
// A model's window as the program opens one: a view of the model in a parent
// window of its own, updated once. The parent goes first, taking the view
// with it, so the model must outlive this.

#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"

namespace vtest {

struct ModelWindow {
    ModelWindow() = default;
    ModelWindow(const ModelWindow&) = delete;
    ModelWindow& operator=(const ModelWindow&) = delete;
    ~ModelWindow()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }

    bool Open(CMessageDoc& model)
    {
        view = new CMessageView;
        model.AddView(view);
        if (!parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0) ||
            !view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1))
            return false;
        view->OnInitialUpdate();
        return true;
    }

    CWnd parent;
    CMessageView* view = nullptr;
};

} // namespace vtest
