#pragma once
// CDictionaryNotifier: what happened to the registered objects, the
// sub-models and the models, told to the workspace's dictionary so that its
// entries follow. The workspace's adapter (workspace/views) implements it and
// the program installs it at start-up; tests install doubles. Without one
// installed, a default drops every notification.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocumentHeader;
class CProjectObject;

class CDictionaryNotifier {
public:
    virtual ~CDictionaryNotifier() = default;

    // --- The dictionary ------------------------------------------------------------------------
    virtual void AddDictionaryItem(WORD typeCode, CProjectObject* registration, const CString& path);
    virtual void RemoveDictionaryItem(WORD typeCode, const CString& name, const CString& path);
    virtual void RenameDictionaryItem(CProjectObject* registration, const CString& upperOldName,
                                      const CString& path);
    // The registration's subscription marks changed.
    virtual void RefreshDictionaryItem(CProjectObject* registration);
    virtual void AddDictionarySubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                            const CString& subModelName);
    virtual void RemoveDictionarySubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                               const CString& subModelName);
    // The dictionary shows the model (null header: every model is refreshed)
    // of `kind` (0: the header's); `kindChanged` when the active model's kind changed.
    virtual void UpdateDictionaryModel(CDocumentHeader* header, WORD kind, BOOL kindChanged);
    virtual void RemoveDictionaryModel(CDocumentHeader* header);
    virtual void OnDictionaryModelRenamed(const CString& oldPath, const CString& newPath);
    virtual void OnDictionarySubModelRenamed(const CString& path, const CString& oldName, const CString& newName);
    virtual void RefreshDictionary();
    virtual void RedrawDictionary();
};

// The installed host; the default "no workspace" one when none is.
CDictionaryNotifier& GetDictionaryNotifier();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CDictionaryNotifier* SetDictionaryNotifier(CDictionaryNotifier* host);
