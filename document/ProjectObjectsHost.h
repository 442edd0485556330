#pragma once
// CProjectObjectsHost: where the workspace's project has an object: the
// models that register it, the sub-models that show it, its reference
// object, and the activities the emission conditions offer. The
// workspace's adapter (workspace/views) implements it and the program
// installs it at start-up; tests install doubles. Without one installed, a
// default answers as if no workspace were open: nothing is found.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <map>
#include <vector>

class CDocumentHeader;
class CMessageObject;

class CProjectObjectsHost {
public:
    virtual ~CProjectObjectsHost() = default;

    // --- The project: reference objects and the objects of its models --------------------------
    // The object's reference (model path and object name; both empty clear
    // it) in every model of the workspace's project that registers it; FALSE
    // when nothing was recorded.
    virtual BOOL SetProjectReferenceObject(CMessageObject* object, const CString& path, const CString& name);
    // The names of the model's sub-models that show the registered object;
    // the first of them (empty when none).
    virtual std::vector<CString> GetSubModelNamesOfObject(const CDocumentHeader* header, WORD typeCode,
                                                          const CString& name) const;
    virtual CString GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD typeCode,
                                                 const CString& name) const;
    // The paths of the project's models of the kinds in `kindMask` that
    // register the object.
    virtual std::vector<CString> CollectModelsWithObject(WORD typeCode, const CString& name, int kindMask) const;
    // The activities (66) whose emission conditions the dialog offers: scope
    // 1 the current model, 2 the open ones, 3 the project's; `exclude` left
    // out in the current model. Owner ("owner" of "owner.item") to its
    // activity names, and activity name to the paths of its models.
    virtual void CollectActivitiesForConditions(int scope, const CString& exclude,
                                                std::map<CString, std::vector<CString>>& activitiesByOwner,
                                                std::map<CString, std::vector<CString>>& pathsByActivity) const;
};

// The installed host; the default "no workspace" one when none is.
CProjectObjectsHost& GetProjectObjectsHost();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CProjectObjectsHost* SetProjectObjectsHost(CProjectObjectsHost* host);
