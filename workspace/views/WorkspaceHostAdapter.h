#pragma once
// The workspace's answers to the model's questions: the project of the open
// workspace, the explorer, the dictionary and the hierarchical navigator.
// The program installs one at start-up.

#include "foundation/WorkspaceHost.h"

class CDialogNavigateurHierarchique;

class CWorkspaceHostAdapter : public CWorkspaceHost {
public:
    // Installs the adapter for the whole run.
    static void Install();
    // The main frame's navigator, which hears the model's edits; null when it goes.
    static void SetNavigator(CDialogNavigateurHierarchique* navigator);

    // --- The project
    CDocument* OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName) override;
    CString GetModelDisplayName(const CString& path, BOOL withKind) const override;
    CString GetSubModelDisplayName(const CString& path, const CString& subModelName) const override;
    CDocumentHeader* FindProjectModelHeader(const CString& path) const override;
    std::vector<CDocumentHeader*> GetProjectModelHeaders() const override;
    BOOL GetProjectAskKeepFile() const override;
    void SetProjectAskKeepFile(BOOL ask) override;
    BOOL FindProjectEntry(const CString& path, WORD& kind, CString& name) const override;
    void SetProjectEntryName(const CString& path, const CString& name) override;
    BOOL IsModelOpen(const CString& path) const override;
    BOOL HasModelOfKind(WORD kind) const override;
    BOOL IsModelNameTaken(const CString& name, const CDocument* document) const override;
    BOOL IsWorkspaceBusy() const override;
    BOOL IsSubscribableType(WORD typeCode) const override;
    BOOL SetProjectReferenceObject(CMessageObject* object, const CString& path, const CString& name) override;
    void SetDetailSubModel(CMessageObject* object, const CString& path, WORD code, const CString& name) override;
    BOOL GetDetailSubModel(const CMessageObject* object, CString& path, WORD& code, CString& name) const override;
    BOOL HasDetailSubModel(const CMessageObject* object) const override;
    BOOL IsDetailSubModel(const CString& path, WORD code) const override;
    BOOL OpenDetailSubModel(CMessageObject* object) override;
    std::vector<CMessageObject*> CollectDetailUnitObjects(const CMessageObject* object, WORD typeCode) const override;
    std::vector<WorkspaceDetailUnit> CollectDetailUnits(WORD typeCode, const CString& name) const override;
    std::vector<CMessageObject*> CollectParentUnits(const CMessageObject* object, WORD typeCode) const override;
    std::vector<WorkspaceSubModel> CollectSubModels(int kindMask, BOOL skipActive) const override;
    std::vector<WorkspaceSubModel> CollectSubModelsShowing(WORD typeCode, const CString& name) const override;
    std::vector<CString> GetSubModelNamesOfObject(const CDocumentHeader* header, WORD typeCode,
                                                  const CString& name) const override;
    CString GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD typeCode,
                                         const CString& name) const override;
    std::vector<CString> CollectModelsWithObject(WORD typeCode, const CString& name, int kindMask) const override;

    // --- The sub-model selection dialog
    SubModelSelectionResult ChooseSubModel(const SubModelSelectionRequest& request) override;

    // --- The hierarchical navigator
    void RefreshNavigator() override;
    void OnNavigatorObjectAdded(const CString& path, WORD code, WORD typeCode, const CString& name) override;
    void OnNavigatorObjectRemoved(const CString& path, WORD code, WORD typeCode, const CString& name) override;
    void OnNavigatorDetailChanged(WORD typeCode, const CString& name, const CString& path, WORD code) override;
};
