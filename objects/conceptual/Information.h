#pragma once
// CInformation: a data item of processing and flow models, data groups and
// external views. It has no owner and is named on its own; while it travels
// through the clipboard it carries its components with it.

#include "foundation/DataItem.h"

class CInformation : public CDataItem {
    DECLARE_SERIAL(CInformation)
public:
    static constexpr WORD kTypeCode = 12;

    // No identifier, not mandatory, not historised.
    CInformation();
    ~CInformation() override;

    // After the data item, only through the clipboard: the components of the
    // tree (depth first, four levels) as the transfer list.
    void Serialize(CArchive& ar) override;

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2012; }
    UINT GetDefaultNameId() const override { return 18522; }
    BOOL IsOwnedItem() const override { return FALSE; }
    BOOL IsContainer() const override { return TRUE; }
    // Pasted figures never create information figures by themselves.
    BOOL CanBePlacedIn(CObject*) const override { return FALSE; }
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Appends each carried component not yet listed.
    void CollectDependents(CObList* list) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                            CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1222; }
    // 24, 39 and 40 after the named-object checks.
    int RunChecks(CResultatControle* run) override;
    CFigure* CreateViewer() override;
    // Then type "Caractère" with the default length (and decimals) of the
    // options of the model kind.
    void ApplyTypeDefaults() override;

    // Merges the components carried by a pasted composite information into
    // the target (an information of the model, or this copy once added).
    void RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                          CUserTypesMap* pastedUserTypes) override;
    // 12 the components; 20 with 114-117 the management rules of the rule
    // legs by their read/update/return flags.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // 166, 168, 170, 172 the rules by the same flags; 181 the registration's objects.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;

    // The first figure of the information (this one when none is given)
    // drawn on its own rather than as a component in another's box.
    CFigure* FindMainViewer(CInformation* information = nullptr) const;

    // The components carried through the clipboard (not owned); empty otherwise.
    CObList& GetTransferList() { return m_transferList; }

private:
    void CollectComponentsForTransfer();
    // Whether the leg's flags select it for sub-kind 114 (read only), 115
    // (update only), 116 (both) or 117 (return).
    static BOOL RuleLegMatches(CMessageLink* leg, int subKind);

    CObList m_transferList{10};
};
