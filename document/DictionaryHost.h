#pragma once
// CDictionaryHost: what the models ask of the workspace's dictionary: its
// settings while models are read or pasted, the models that hold an object,
// importing or subscribing to a namesake, the entry dragged from it and
// showing an object in it. The workspace's adapter (workspace/views)
// implements it and the program installs it at start-up; tests install
// doubles. Without one installed, a default answers as if no workspace were
// open: nothing is found, nothing is dragged.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CDocument;
class CDocumentHeader;
class CFigure;
class CFile;
class CMessageObject;
class CProjectObject;
class CVuePartielle;

class CDictionaryHost {
public:
    virtual ~CDictionaryHost() = default;

    // --- The dictionary ------------------------------------------------------------------------
    // Whether the dictionary hears updates; returns the setting before (TRUE
    // without a dictionary).
    virtual BOOL SetDictionaryUpdates(BOOL on);
    // While a paste is under way objects are listed whatever the model
    // filters; returns the setting before.
    virtual BOOL SetDictionaryPasting(BOOL pasting);
    // The label the dictionary shows for objects of `typeCode` ("Attribut"...);
    // empty without a dictionary.
    virtual CString GetDictionaryKindLabel(WORD typeCode) const;
    // The workspace models whose dictionary shows the registration's object
    // (references first, else plain copies); `singleReference`, when given,
    // tells whether references were found and at most one.
    virtual std::vector<CString> CollectObjectModels(CProjectObject* registration,
                                                     BOOL* singleReference = nullptr) const;
    // A new object is to be named `name`: when other workspace models hold a
    // namesake, the user may import it. TRUE with the path of the model to
    // import from; FALSE (path emptied) when the caller makes a new object.
    virtual BOOL AskImportExistingObject(WORD typeCode, const CString& name, CString& path);
    // The object was renamed to `newName`: when other workspace models use
    // that name, the user may copy their definition in or subscribe to it.
    virtual void HandleExistingObject(CMessageObject* object, const CString& newName);
    // The dictionary entry (an object in a model, 110, or in a sub-model,
    // 111) being dragged from this program's dictionary; FALSE when none is.
    virtual BOOL GetDraggedDictionaryEntry(int& kind, WORD& typeCode, CString& name, CString& path) const;
    // The dragged entry's object dropped on `target` with the move effect: a
    // copy placed at `drop` (one undo block); null when nothing was placed.
    virtual CFigure* PlaceDraggedDictionaryEntry(CVuePartielle* target, CPoint drop);
    // With the copy effect: the entry's object written into `transfer` as a
    // paste reads it; FALSE when there is nothing to copy.
    virtual BOOL CopyDraggedDictionaryEntry(CFile& transfer);
    // The frame shows its dictionary pane on the figure's object.
    virtual void ShowInDictionary(CFigure* figure, CDocument* document);

    // --- The dictionary: shared objects' subscriptions and pastes ------------------------------
    // The registration has just subscribed: the reference object's definition
    // is copied into the active diagram view's model.
    virtual void CopyReferenceDefinition(CProjectObject* registration);
    // Whether the dictionary lists the header's model under its display options.
    virtual BOOL DictionaryShowsModel(CDocumentHeader* header) const;
};

// The installed host; the default "no workspace" one when none is.
CDictionaryHost& GetDictionaryHost();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CDictionaryHost* SetDictionaryHost(CDictionaryHost* host);
