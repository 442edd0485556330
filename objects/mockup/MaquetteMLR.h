#pragma once
// The mock-up object of logical models: a mock-up that takes its data from
// the model, named by the path of its file. It has no symbol and no links;
// it is listed, documented and follows its file through the registration.
// Model files never hold it as an object: the logical model remakes one per
// mock-up its header lists (see CMessageDoc::RecreateMockupObjects).

#include "objects/mockup/MaquetteMGA.h"

class CMaquetteMLR : public CMaquetteObject {
    DECLARE_SERIAL(CMaquetteMLR)
public:
    static constexpr WORD kDefaultDetailKind = modeldoc::kLogical;
    static constexpr WORD kMockupModelKind = mockupobject::kMockupModelKind;

    CMaquetteMLR();
    explicit CMaquetteMLR(const CString& name);
    ~CMaquetteMLR() override;

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // 75, 90, 94: the controls of the form.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Links of older files: 102 goes to InsertReference, which keeps nothing.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    // Only the progress line: no record reaches the receiver.
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;
};
