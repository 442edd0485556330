#pragma once
// Moving or copying data items into one object: the options of a transfer
// (include compositions, keep the originals, replace existing items), and
// the two attach dialogs that use them.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

#include <vector>

// "Transformer des propriétés en informations": three options whose texts
// follow the direction of the transfer. The caller presets the options and
// reads them after IDOK; Cancel leaves the presets.
class CDialogTransformerProprietes : public CDialog {
public:
    enum { IDD = 5105 };
    enum : UINT { IDC_KEEP = 8481, IDC_REPLACE = 8483, IDC_COMPOSITIONS = 8484 };

    // `modelKind` 1 conceptual, 3 logical; at most one of the three
    // directions is meant.
    CDialogTransformerProprietes(int modelKind, BOOL towardsDataItems, BOOL propertyDuplication,
                                 BOOL attributeDuplication, CWnd* parent = nullptr);

    int m_bIncludeCompositions = FALSE;
    int m_bKeepOriginals = FALSE;
    int m_bReplaceExisting = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    int m_nModelKind;
    BOOL m_bTowardsDataItems;
    BOOL m_bPropertyDuplication;
    BOOL m_bAttributeDuplication;
};

class CDataItem;
class CListBox;
class CMessageDoc;
class CMessageObject;

// What the two attach dialogs share: the sources listed (the model's
// informations, or the items of another object of the target's kind), the
// options asked, and the copying step, which the property and attribute
// lists also run without showing the dialog.
class CDialogAttacher : public CDialog {
public:
    // The copying step: 1 when it copied, 0 when nothing was selected or the
    // options were cancelled.
    BOOL Attach();

    // When set, the selection is read from this list of the caller (item
    // data: the items), whose lines of deleted sources go too.
    CListBox* m_pOutsideList = nullptr;
    // 0: the three options below are used as they stand.
    BOOL m_bAskOptions = TRUE;
    int m_bIncludeCompositions = TRUE;
    int m_bKeepSources = TRUE;
    int m_bReplaceExisting = TRUE;
    // 0: the sources are kept whatever the options (every target but the last).
    BOOL m_bDeletionAllowed = TRUE;
    // The radio button of the source and the object whose items are listed.
    UINT m_nSourceChoice;
    CString m_strSourceObject;
    // The target first, then the owners of the deleted sources.
    CObList m_redraw;

protected:
    CDialogAttacher(UINT templateId, UINT informationsId, CMessageDoc* document, CMessageObject* target,
                    CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The radio buttons, the combo boxes and the list, whatever their ids.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSourceChoice(UINT id);
    void OnSourceObject(UINT comboId);

    // --- What the kind of target decides
    virtual WORD ItemTypeCode() const = 0;
    // The radio buttons, in order, the first one "Informations".
    virtual std::vector<UINT> SourceRadios() const = 0;
    // The combo box of a radio button (0: none) and the type of its objects.
    virtual UINT ComboOf(UINT radio) const = 0;
    virtual WORD ObjectTypeOf(UINT comboId) const = 0;
    virtual CMessageObject* NewItem() const = 0;
    // The new item joins the target's list and owner and its figures' rows.
    virtual void AppendToTarget(CDataItem* item) = 0;
    // The target's items in list order.
    virtual void CollectItems(CMessageObject* owner, std::vector<CDataItem*>& items) const = 0;
    virtual void ShowOptions(int& compositions, int& keep, int& replace, BOOL& cancelled) = 0;

    CMessageDoc* m_pDocument;
    CMessageObject* m_pTarget;

private:
    CListBox* SelectionList();
    void FillCombos();
    void UpdateCombos();
    void FillList();
    void UpdateOk();
    // The copy of the item in the target, null when none was made.
    CDataItem* CopyItem(CDataItem* source, int depth);
    void DeleteSource(CDataItem* source, CDataItem* copy);
    void RemoveOutsideLine(CDataItem* item);

    UINT m_nInformationsId;
};

// "Attacher des attributs ou des informations": new attributes of a table.
class CDialogAttacherAttributs : public CDialogAttacher {
public:
    enum { IDD = 25359 };
    enum : UINT { IDC_INFORMATIONS = 8900, IDC_ATTRIBUTES = 8901, IDC_TABLE = 8700, IDC_LIST = 8650 };

    CDialogAttacherAttributs(CMessageDoc* document, CMessageObject* table, CWnd* parent = nullptr);

protected:
    WORD ItemTypeCode() const override;
    std::vector<UINT> SourceRadios() const override { return {IDC_INFORMATIONS, IDC_ATTRIBUTES}; }
    UINT ComboOf(UINT radio) const override { return radio == IDC_ATTRIBUTES ? static_cast<UINT>(IDC_TABLE) : 0u; }
    WORD ObjectTypeOf(UINT comboId) const override;
    CMessageObject* NewItem() const override;
    void AppendToTarget(CDataItem* item) override;
    void CollectItems(CMessageObject* owner, std::vector<CDataItem*>& items) const override;
    void ShowOptions(int& compositions, int& keep, int& replace, BOOL& cancelled) override;
};

// "Attacher des propriétés ou des informations": new properties of an
// entity or relationship.
class CDialogAttacherProprietes : public CDialogAttacher {
public:
    enum { IDD = 5010 };
    enum : UINT {
        IDC_INFORMATIONS = 310, IDC_ENTITY_PROPERTIES = 311, IDC_RELATION_PROPERTIES = 312,
        IDC_ENTITIES = 211, IDC_RELATIONS = 260, IDC_LIST = 8650,
        IDC_HIDDEN_RADIO = 8900, IDC_HIDDEN_COMBO = 8700,
    };

    // `figure` the target's figure the dialog was opened from (may be null).
    CDialogAttacherProprietes(CMessageDoc* document, CMessageObject* target, CObject* figure,
                              CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    WORD ItemTypeCode() const override;
    std::vector<UINT> SourceRadios() const override
    {
        return {IDC_INFORMATIONS, IDC_ENTITY_PROPERTIES, IDC_RELATION_PROPERTIES};
    }
    UINT ComboOf(UINT radio) const override;
    WORD ObjectTypeOf(UINT comboId) const override;
    CMessageObject* NewItem() const override;
    void AppendToTarget(CDataItem* item) override;
    void CollectItems(CMessageObject* owner, std::vector<CDataItem*>& items) const override;
    void ShowOptions(int& compositions, int& keep, int& replace, BOOL& cancelled) override;

private:
    CObject* m_pFigure;
};
