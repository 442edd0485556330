#pragma once
// A frame whose domain library is the test's own, installed while it lives:
// a name joins it as the main frame adds one (once, letters' case aside).

#include "document/Domains.h"
#include "support/model/HostDoubles.h"

namespace vtest {

class DomainFrame : public BubbleFrame {
public:
    CListDomaines* GetDomaines() const override { return &library; }
    void AddDomaineName(const CString& name) override
    {
        if (!name.IsEmpty() && !library.FindDomaine(name))
            library.AddOnce(new CDomaine(name));
    }
    mutable CListDomaines library;
};

} // namespace vtest
