#pragma once
// A form's local script variables: typed, with an initial value, created in
// the form's variable server under a block of consecutive ids while the form
// runs. Persistent entries take back the value the run left in them.
// The view, its server and the block are run-time bindings, never archived.

#include "forms/kit/HyperListFmt.h"

class CFormSite;
class CHyperServer;

// One local variable. Archived (no tag): index and type (32 bits each), name,
// value, persistent (one byte).
class CLocalVarRecord : public CObject {
public:
    CLocalVarRecord() = default;
    CLocalVarRecord(int index, int type, const CString& name, const CString& value, BOOL persistent)
        : m_nIndex(index), m_nType(type), m_strName(name), m_strValue(value), m_bPersistent(persistent)
    {
    }

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLocalVarRecord& other);
    BOOL IsEqual(const CLocalVarRecord& other) const;

    int m_nIndex = 0; // the place in the list; the variable's id is the block's first id plus it
    int m_nType = 0;  // one of the kVarType* bits (bool to string)
    CString m_strName;
    CString m_strValue; // the initial value as text
    BOOL m_bPersistent = FALSE;
};

class CLocalFmt : public CHyperListFmt {
    DECLARE_SERIAL(CLocalFmt)
public:
    // Most characters of a name and of a value in the dialog.
    static constexpr int kMaxTextLength = 80;
    // The string of the type name "bool"; the other types follow by bit number.
    static constexpr UINT kFirstTypeName = 27273;

    CLocalFmt() = default;
    ~CLocalFmt() override;

    CObject* NewItem() const override;
    void CopyItem(CObject* destination, const CObject* source) const override;
    BOOL ItemEquals(const CObject* item, const CObject* other) const override;
    UINT GetMinArchivedItemSize() const override { return 11; }

    // Binds the list to the view and creates one variable per entry in the
    // view's server, under a block of ids taken from the server (the frame
    // object's locals base). Nothing more when the list is empty, the view has
    // no server or the list is already bound (TRUE); FALSE, registering
    // nothing, when the server has no free block. `reset` forgets a binding first.
    virtual BOOL DeclareVariables(CFormSite* site, BOOL reset);
    // Removes the variables and gives the block back; unbinds. TRUE.
    virtual BOOL RemoveVariables();
    // Persistent entries whose variable was set at the server's current
    // stamp take its value as text; the document is then modified. TRUE when
    // an entry changed.
    virtual BOOL SaveValues();

    CLocalVarRecord* GetRecord(int index) const { return static_cast<CLocalVarRecord*>(GetItem(index)); }
    // The type and the name of entry `index`: -1 and an empty name out of range.
    int GetEntryType(int index) const;
    CString GetEntryName(int index) const;
    BOOL IsBound() const { return m_pSite != nullptr; }
    CFormSite* GetSite() const { return m_pSite; }
    CHyperServer* GetServer() const { return m_pServer; }
    WORD GetFirstId() const { return m_wFirstId; }
    // The run-time bindings of another list (the dialog's working copy keeps them).
    void CopyBindings(const CLocalFmt& other);

    // The type's name: string 27273 plus the number of its lowest set bit,
    // taken modulo 32 (type 0 shows "bool").
    static CString TypeName(int type);

private:
    void ClearBindings();
    // The record's index lies in the list, so its id lies in the block.
    BOOL OwnsIndex(const CLocalVarRecord* record) const;

    CFormSite* m_pSite = nullptr;  // not owned
    CHyperServer* m_pServer = nullptr; // not owned
    WORD m_wFirstId = 0;
};
