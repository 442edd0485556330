#pragma once
// What the dictionary tests of the pane's windows stand on: a frame whose
// active diagram view is a stand-in over the model document set as current.

#include "document/MessageDoc.h"
#include "platform/ui/View.h"
#include "support/model/HostDoubles.h"

namespace vtest {

class CStandInView : public CView {
public:
    void OnDraw(CDC*) override {}
};

class DictionaryFrame : public BubbleFrame {
public:
    DictionaryFrame() { view = &standIn; }
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CView* GetCurrentModelView() const override { return current ? view : nullptr; }
    CMessageDoc* current = nullptr;
    CView* view = nullptr;
    CStandInView standIn;
};

} // namespace vtest
