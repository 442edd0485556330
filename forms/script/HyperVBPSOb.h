#pragma once
// The root of every form object (the form object, the frame object, each
// placed object): a command target that scripts reach through its member
// table. It holds no data; it declares what the designer, the property box
// and the script assembly ask of any form object, with neutral answers that
// the derived classes give meaning. Beside it: the owning array of form
// objects that views, documents and undo steps keep, the array of event
// records collected from objects, and the functions that store picture
// paths relative to the form file.

#include "platform/core/CmdTarget.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/HostObject.h"

class CArchive;
class CBoundValue;
class CFormSite;
class CHyperServer;
class CPropOb;

class CHyperVBPSOb : public CCmdTarget, public CScriptObjectBase {
    DECLARE_SERIAL(CHyperVBPSOb)
public:
    CHyperVBPSOb() = default;

    // Nothing of its own is archived: the form object classes write their fields.
    void Serialize(CArchive& ar) override;

    // What the object asks of the window showing its form; null when none.
    virtual CFormSite* GetSite() const { return nullptr; }
    // The variable server of the object's form and where the form's local
    // variables start in it; none here (the form objects answer).
    virtual CHyperServer* GetServer() const { return nullptr; }
    virtual int GetLocalsBase() const { return 0; }
    // The identifier under which scripts know the object; empty here.
    virtual CString GetObjectCode() const { return CString(); }
    virtual CString GetCaptionText() const { return CString(); }
    // The class defaults file of the object: 1 loads the object from it,
    // 0 stores it there, -1 deletes the file, -2 tells whether it exists.
    virtual BOOL SerializeDefaults(int mode) { return FALSE; }
    virtual void SetOwnerObject(CHyperVBPSOb* owner) {}
    virtual void OnCodeHook(LPARAM argument) {}
    virtual void Invalidate(UINT flags) {}
    // Refreshes the object; the property dialogs pass (2, 0) after applying
    // and (1, 0) after reverting.
    virtual void OnUpdate(BOOL redraw, int hint) {}
    virtual void SnapToGrid() {}
    // A new descriptor (the caller's) for the property named by string id
    // `propertyId`, or null.
    virtual CPropOb* CreateProperty(UINT propertyId, int context) { return nullptr; }
    // Appends the object's descriptors, base class first (context 1: for the
    // property box of one object; 0: for comparison).
    virtual void GetProperties(CObArray& list, int context) {}
    // The object's rectangle in view coordinates and on the screen; FALSE
    // when it has none.
    virtual BOOL GetViewRect(RECT& out) { return FALSE; }
    virtual BOOL GetDeviceRect(RECT& out) { return FALSE; }
    // The background colour of the form that holds the object.
    virtual COLORREF GetFormBackColor() const { return 0xFFFFFF; }
    // The owning view's 16 custom colours, which the property box hands to
    // the colour popup; null without a view.
    virtual COLORREF* GetViewSettings() { return nullptr; }
    // What the property box tells after it applied or reverted the property
    // with string id `propertyId`.
    virtual void OnPropertyEdited(UINT propertyId) {}
    // Stores the object as the defaults of its class.
    virtual void SaveAsDefault() {}

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
};

// An array of form objects that owns them: it deletes them when it goes.
class CHyperObArray : public CObArray {
public:
    CHyperObArray() = default;
    CHyperObArray(const CHyperObArray&) = delete;
    CHyperObArray& operator=(const CHyperObArray&) = delete;
    ~CHyperObArray() override;

    CHyperVBPSOb* GetObject(int index) const { return static_cast<CHyperVBPSOb*>(GetAt(index)); }

    // Deletes every object it holds (null entries are skipped) and empties itself.
    virtual void DeleteAll();
    // Each runs on every object held and answers how many there were.
    virtual int InvalidateAll(UINT flags);
    // OnUpdate(2, FALSE) on each.
    virtual int UpdateAll();
    virtual int SnapAllToGrid();
};

// One event of a form object, as its event table lists it: the event's
// binding (not owned), the string id of the event's name and the return
// type of its procedure (24, VT_VOID: a Sub; 0: the object's declarations;
// another VARIANT type: a Function).
struct HyperEventRecord {
    CBoundValue* value = nullptr;
    UINT eventNameId = 0;
    int returnType = 24;
};

// The event records collected from form objects; it owns them.
class CHyperRecordArray : public CPtrArray {
public:
    CHyperRecordArray() = default;
    CHyperRecordArray(const CHyperRecordArray&) = delete;
    CHyperRecordArray& operator=(const CHyperRecordArray&) = delete;
    ~CHyperRecordArray() override;

    // Takes ownership of `record`; answers its index.
    int AddRecord(HyperEventRecord* record) { return Add(record); }
    HyperEventRecord* GetRecord(int index) const { return static_cast<HyperEventRecord*>(GetAt(index)); }

    // Deletes every record and empties itself.
    virtual void DeleteAll();
};

// Compares without regard to case (ASCII letters): -1, 0 or 1.
int HyperCompareNoCase(const CString& a, const CString& b);
// The full path of a stored picture path, relative to the folder of
// `referenceFile`. An absolute path, or a picture reference ("*" first),
// comes back unchanged. Case and separators are kept as written.
CString HyperResolveRelativePath(const CString& referenceFile, const CString& path);
// The form of a picture path that is stored: relative to the folder of
// `referenceFile` ("..\" for each folder to climb) when both lie on one
// drive; a relative path, another drive's, or a picture reference ("*"
// first) comes back unchanged.
CString HyperMakeRelativePath(const CString& referenceFile, const CString& path);
