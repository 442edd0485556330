#pragma once
// Reference lists: an owner never keeps pointers to the model objects it
// relates to, only their ids, and a list turns an id back into its object
// through the document at every access. A deleted object is thus never reached
// through a stale pointer, and a list archives as its ids alone.
//
// Two families: CServantsList and its subclasses hold the data items that
// belong to an owner (properties, attributes, the model's informations);
// CLinksList and its subclasses hold the links that touch an object. No list
// owns the objects whose ids it holds.
//
// Positions are 0-based indexes into the ids; -1 stands for no position.

#include "foundation/MessageObject.h"
#include "foundation/VRCollections.h"

class CMessageDoc;
class CMessageView;
class CImpexpTarget;
class CWnd;

// A link between two model objects of one model, as far as the reference
// lists use it: the two ends held by id, a label, two flag words and the walk
// mark of the identification walks.
// PENDING: the link proper (archive, copy, characteristics 42 and 56, exchange,
// sub-model display) and its creation by name belong to the message link class.
class CMessageLink : public CMessageObject {
    DECLARE_DYNAMIC(CMessageLink)
public:
    CMessageLink() = default;

    // The objects at the ends, resolved through the link's document; null
    // for id 0 or an id that names no object of the document.
    CMessageObject* GetFirstEnd() const;
    CMessageObject* GetSecondEnd() const;
    LONG GetFirstEndId() const { return m_lFirstEnd; }
    LONG GetSecondEndId() const { return m_lSecondEnd; }
    // The former end is asked to drop its reference to the link; the new end
    // is not told (whoever connects the link records it there).
    void SetFirstEnd(CMessageObject* end);
    virtual void SetSecondEnd(CMessageObject* end);

    CString GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label);
    int GetFirstFlag() const { return m_nFirstFlag; }
    void SetFirstFlag(int flag) { m_nFirstFlag = flag; }
    // The link's archived yes/no mark: the arrow of a relationship leg, the
    // target of a constraint, the super-type leg of an inheritance.
    int GetSecondFlag() const { return m_nSecondFlag; }
    void SetSecondFlag(int flag) { m_nSecondFlag = flag; }
    // Visited mark of the identification walks. Never archived nor copied, so
    // a walk cannot change what the user marked on the link.
    int GetWalkMark() const { return m_nWalkMark; }
    void SetWalkMark(int mark) { m_nWalkMark = mark; }

    // The figures first, then both ends let go of the link.
    WORD DeleteDependents(WORD mode) override;
    BOOL IsLink() const override { return TRUE; }

protected:
    int m_nFirstFlag = 0;
    int m_nSecondFlag = 0;
    CString m_strLabel;
    LONG m_lFirstEnd = 0;
    LONG m_lSecondEnd = 0;
    int m_nWalkMark = 0;
};

// --- Data items of an owner -------------------------------------------------------------

class CServantsList : public CObject {
    DECLARE_SERIAL(CServantsList)
public:
    CServantsList() = default;

    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    int GetCount() const { return m_ids.GetSize(); }
    LONG GetIdAt(int index) const { return static_cast<LONG>(m_ids[index]); }
    const VRLongDWordArray& GetIds() const { return m_ids; }

    int GetFirstPosition() const;
    // Null for a position outside the list (left as it is) or an id that no
    // longer resolves (the position still advances); -1 after the last id.
    CMessageObject* GetNextObject(int& position) const;
    CMessageObject* GetObjectAt(int index) const;
    int FindId(LONG id) const;
    // -1 for an id already listed or a position outside -1..count; -1 or the
    // count appends; otherwise inserts before the id at the position.
    int InsertId(int position, LONG id);
    // The former index, or -1 when absent.
    int RemoveId(LONG id);
    void RemoveAt(int index);
    void RemoveAll();
    // Replaces the other list's ids; its document stays.
    void CopyTo(CServantsList& other) const;
    int InsertItem(int position, CMessageObject* item);
    int RemoveItem(CMessageObject* item);

    // Each object's own exchange, then a link record from the owner to it.
    virtual void ExportItems(CImpexpTarget* receiver, CWnd* progress, CMessageObject* owner, WORD linkKind);

    // The ids; loading first takes the archive's document.
    void Serialize(CArchive& ar) override;

protected:
    VRLongDWordArray m_ids;
    CMessageDoc* m_pDocument = nullptr;
};

// Attributes and indexes of a table, keys that use an attribute.
class CListeDataItems : public CServantsList {
    DECLARE_SERIAL(CListeDataItems)
public:
    // Lengths of the top-level items (composition level 0), wrapping at 16 bits.
    WORD SumItemLengths() const;
};

// The informations of a model.
class CListeInformations : public CListeDataItems {
    DECLARE_SERIAL(CListeInformations)
};

// The properties of an entity or relationship, in the order the user sees.
class CListeProprietes : public CListeDataItems {
    DECLARE_SERIAL(CListeProprietes)
public:
    int CountNonIdentifiers() const;
};

// --- Links that touch an object ---------------------------------------------------------

class CLinksList : public CObject {
    DECLARE_SERIAL(CLinksList)
public:
    CLinksList() = default;

    // Set by the owner only, never by reading.
    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    int GetCount() const { return m_ids.GetSize(); }
    LONG GetIdAt(int index) const { return static_cast<LONG>(m_ids[index]); }
    const VRLongDWordArray& GetIds() const { return m_ids; }

    int GetFirstPosition() const;
    CMessageObject* GetNextObject(int& position) const;
    // GetNextObject, kept only when the object is a link.
    CMessageLink* GetNextLink(int& position) const;
    CMessageObject* GetObjectAt(int index) const;
    int FindId(LONG id) const;
    int InsertId(int position, LONG id);
    int RemoveId(LONG id);
    void RemoveAll();
    void CopyTo(CLinksList& other) const;

    // Deletes every listed link through the document.
    void DeleteAll();
    // Deletes the objects of that type code at the links' ends, the second
    // end first.
    void DeleteEndsOfType(WORD typeCode);
    // 1 with the first link from a to b, else 0 and null.
    int FindLinkBetween(CMessageObject* a, CMessageObject* b, CMessageLink** link) const;
    // Direction 1: a link from the object to one of the type code; any other
    // direction: from one of the type code to the object.
    int HasLinkOfType(CMessageObject* object, int direction, WORD typeCode) const;
    // The second end of the first link whose mark (second flag word) is set.
    CMessageObject* GetFirstMarkedSecondEnd() const;
    // Directly: no undo record, nothing marked modified.
    void SetWalkMarks(int value);

    virtual void InvalidateLinks(CMessageView* view, CMessageObject* object);
    virtual void ExportLinks(CImpexpTarget* receiver, CWnd* progress);

    // The ids alone, both ways.
    void Serialize(CArchive& ar) override;

protected:
    CMessageDoc* m_pDocument = nullptr;
    VRLongDWordArray m_ids;
};

// The kinds of link lists differ only by the queries their owners make of
// them; they share the runtime class and the archive of CLinksList.
class CLegLinksList : public CLinksList {};
class CConstraintLinksList : public CLinksList {};
class CInheritanceLinksList : public CLinksList {};
class CRuleLinksList : public CLinksList {};
