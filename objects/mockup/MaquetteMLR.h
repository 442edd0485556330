#pragma once
// The mock-up object of logical models: a mock-up that takes its data from
// the model, named by the path of its file. It has no symbol and no links;
// it is listed, documented and follows its file through the registration.
// Model files never hold it as an object: the logical model remakes one per
// mock-up its header lists (see CMessageDoc::RecreateMockupObjects).

#include "objects/mockup/MaquetteMGA.h"

class CMaquetteMLR : public CMethodObject {
    DECLARE_SERIAL(CMaquetteMLR)
public:
    static constexpr WORD kTypeCode = mockupobject::kTypeCode;
    static constexpr WORD kDefaultDetailKind = modeldoc::kLogical;
    static constexpr WORD kMockupModelKind = mockupobject::kMockupModelKind;

    CMaquetteMLR();
    explicit CMaquetteMLR(const CString& name);
    ~CMaquetteMLR() override;

    // The detail model type, read from version 126.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void RefreshExternalLink() override;
    void ResolveExternalLink() override;
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    CString GetShortName() const override { return GetLinkedModelName(); }
    UINT GetKindLabelId() const override { return mockupobject::kKindLabelId; }
    UINT GetDefaultNameId() const override { return mockupobject::kDefaultNameId; }
    CString GetLinkedObjectName() const override { return m_strName; }
    // Refused once the object has a name.
    BOOL Rename(const CString& newName) override;
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // 75, 90, 94: the controls of the form.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Links of older files: 102 goes to InsertReference, which keeps nothing.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    void UpdateExternalLink() override;
    // Only the progress line: no record reaches the receiver.
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;
    BOOL HasDomaine() const override { return FALSE; }

    virtual int GetCharacteristicEx(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted,
                                    BOOL noOpen);
    virtual void GetDisplayLabel(CString* out) const;

    WORD GetDetailModelType() const { return m_wDetailModelType; }
    WORD GetSubModelCode() const { return m_wSubModelCode; }

private:
    WORD m_wSubModelCode = 0; // not archived
    WORD m_wDetailModelType = kDefaultDetailKind;
};
