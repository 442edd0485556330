#pragma once
// The mock-up link of processing models: from a processing object (its
// first end) to a mock-up object (CMaquetteMGA, its second end). It adds
// nothing to the link but its kind and its symbol.

#include "foundation/LinksList.h"
#include "platform/vrdll/StringIds.h"

class CPatteMaquette : public CMessageLink {
    DECLARE_SERIAL(CPatteMaquette)
public:
    static constexpr WORD kTypeCode = 74;

    CPatteMaquette();
    ~CPatteMaquette() override;

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return kIdsMockupLinkKind; }
    UINT GetDefaultNameId() const override { return 18526; } // "LienMaquette_%d"
    // Links of older files: 101 the first end, 102 the second.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    CFigure* CreateViewer() override;
};
