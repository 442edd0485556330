#pragma once
// The kit's document template (CHyperOleDoc, CHyperFrame, CHyperOleView,
// ".frm"), which the program itself does not register: tests add it to the
// application they drive to open forms in their design frames.

#include "platform/ui/DocTemplate.h"

namespace vtest {

class CFormDocTemplate : public CMultiDocTemplate {
public:
    CFormDocTemplate();
};

} // namespace vtest
