#pragma once
// CRuleListBox: the rules of a model that pass the dialog's filter (all, of a
// type, of a family, of an implementation type, or using one object), with
// their logical name, family, type and marks C (linked), T and W; optionally
// sorted by name, family or type. The rules that do not pass are kept aside
// so that the dialog can tell them apart.

#include "controls/general/OwnerDrawListBoxes.h"

#include "platform/core/Collections.h"

class CMessageDoc;
class CMessageObject;
class CRegle;

class CRuleListBox : public CListBox {
public:
    // The filters of dialog 5000, by the id of their radio button.
    enum Filter : UINT { kAll = 8027, kOfType = 8028, kOfFamily = 8029, kUsing = 8030, kOfImplementation = 8900 };

    CRuleListBox();

    // Takes the document's rules (with the constraints of a conceptual model), then fills.
    void LoadRules();
    // Shows the rules that pass the filter, sorted when a key is set.
    void Fill();
    // The rule joins the list; shown as the top line when it passes the filter.
    void AddRule(CRegle* rule);
    // The title of the list for the filter.
    void GetCaption(CString& caption) const;
    // After a confirmation, deletes the selected rules from the list, from
    // `list` and from the model.
    void DeleteSelected(CObList* list);
    BOOL PassesFilter(CRegle* rule) const;
    // The type's text ("Calcul"...).
    static CString TypeText(const CRegle& rule);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    CMessageDoc* m_pDocument = nullptr;
    CObList m_rules;
    CObList m_hiddenRules;
    UINT m_nFilter = kAll;
    short m_nFilterType = 0;
    CString m_strFilterFamily;
    short m_nFilterImplementation = 0;
    CMessageObject* m_pLinkedObject = nullptr;
    WORD m_wLinkedType = 0;
    BOOL m_bTriggers = FALSE;
    BOOL m_bCheckConstraints = FALSE;
    // -1 none, 0 name, 1 family, 2 type.
    int m_nSortKey = -1;
    // Positions of the headings "Nom", "Nom logique", "Famille", "Type", "C", "T", "W".
    int m_nNameX = 0;
    int m_nAliasX = 0;
    int m_nFamilyX = 0;
    int m_nTypeX = 0;
    int m_nLinkX = 0;
    int m_nTextX = 0;
    int m_nFileX = 0;

private:
    void SortRules();
    CString SortKeyOf(const CRegle& rule) const;
    // A rule of type 20 tied to the linked object (shown by the "Utilisant" filter only).
    BOOL IsRelatedToLinkedObject(CRegle* rule) const;

    CListBoxColours m_colours;
    CBitmap m_annotation;
};
