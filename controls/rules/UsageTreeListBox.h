#pragma once
// CUsageTreeListBox: the objects a management rule uses, grouped by kind
// ("Règles", "Propriétés", "Informations", "Attributs") and, below a kind,
// by the way the rule uses them (read, updated, input, output, returned), as
// the rule's legs say. Each node carries a CUsageRecord that the box owns;
// an object shows once, however often it is added.

#include "controls/general/CheckTreeListBox.h"

class CFigure;
class CMessageObject;
class CPatteRegle;

// What one node of the usage tree stands for: an object (string id 0) or a
// category (the string id of its label).
class CUsageRecord : public CObject {
public:
    // The rule's name; else the information's (never qualified); else the
    // property's or the attribute's, with its owner and a point when
    // `qualified`; empty without an object.
    CString GetDisplayName(BOOL qualified) const;
    BOOL HoldsObject(const CObject* object) const;
    // The object the node stands for; null for a category.
    CMessageObject* GetObject() const;

    WORD m_nTypeCode = 0;
    CFigure* m_pRule = nullptr;
    CFigure* m_pProperty = nullptr;
    CFigure* m_pInformation = nullptr;
    CFigure* m_pAttribute = nullptr;
    // The leg through which the rule uses the object: its flags choose the access.
    CPatteRegle* m_pLink = nullptr;
    UINT m_nStringId = 0;
};

class CUsageTreeListBox : public CCheckTreeListBox {
public:
    // Type codes of the objects a rule uses.
    static constexpr WORD kProperty = 4;
    static constexpr WORD kAttribute = 6;
    static constexpr WORD kInformation = 12;
    static constexpr WORD kRule = 20;

    // `context` is the page that fills the box.
    CUsageTreeListBox(CWnd* notify, CWnd* context);
    ~CUsageTreeListBox() override;

    // The object's node, below its kind and access categories as asked; the
    // node it has already when it is shown anywhere in the box.
    CCheckTreeListItem* AddObject(CFigure* object, CPatteRegle* link, BOOL withCategory, BOOL withAccess);
    CCheckTreeListItem* AddObjectFlat(CFigure* object, CPatteRegle* link, BOOL withCategory)
    {
        return AddObject(object, link, withCategory, FALSE);
    }
    // The category node with that label anywhere in the box, else a new one under `parent` (null: the top).
    CCheckTreeListItem* AddCategory(UINT stringId, WORD typeCode, CCheckTreeListItem* parent);
    // Removes the object's node, then each category left empty above it.
    void RemoveObject(const CObject* object);
    BOOL HasSelectedObject() const;

    // Depth first below `start` (null: the whole box).
    CCheckTreeListItem* FindCategory(UINT stringId, CCheckTreeListItem* start = nullptr);
    CCheckTreeListItem* FindObjectNode(const CObject* object, CCheckTreeListItem* start = nullptr);

    // Deletes every node's record, then empties the box.
    void RemoveAll() override;

    BOOL m_bQualifiedNames = TRUE;

private:
    static CUsageRecord* RecordOf(const CCheckTreeListItem* node);
    // Deletes the records of the node's children, depth first (and the node's own with `self`).
    static void DeleteRecords(CCheckTreeListItem* node, bool self);

    CWnd* m_pContext;
};
