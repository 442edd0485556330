/*
 * Gathers seven host and notifier interfaces into one class, so that model code can question the
 * workspace or announce an edit without including any of its windows. Calls arrive through the
 * base interfaces and go on to the project, explorer, dictionary or navigator. The class declares
 * no data members of its own, and its setters are static, so the window pointers given to them
 * belong to the whole run and not to one instance. Queries are mostly const, while the
 * notifications that follow an edit are not.
 */
#pragma once
// The workspace's answers to the model's questions: the project of the open
// workspace, the explorer, the dictionary and the hierarchical navigator:
// each of the workspace's hosts (document/WorkspaceHosts.h). The program
// installs one at start-up.

#include "document/WorkspaceHosts.h"

// A forward declaration is enough here because only pointers to the two window classes appear
// below; code that calls their methods must include their full headers.
class CDialogNavigateurHierarchique;
class CPanneauExplorateur;

// Each base is a separate part of the object, so a pointer to one base may hold a different
// address from a pointer to another. Let the compiler convert between them, and never pass one
// through void* as another. The window pointers are not owned through a smart pointer: one left
// set after its window is destroyed would dangle, and code using them must cope with null.
class CWorkspaceHostAdapter : public CProjectHost,
                              public CWorkspaceNamesHost,
                              public CDetailSubModelHost,
                              public CProjectObjectsHost,
                              public CDictionaryHost,
                              public CWorkspaceNotifier,
                              public CDictionaryNotifier {
public:
    // Installs the adapter for the whole run.
    static void Install();
    // The main frame's navigator, which hears the model's edits; null when it goes.
    static void SetNavigator(CDialogNavigateurHierarchique* navigator);
    // The main frame's explorer pane, whose dictionary hears the model's edits; null when it goes.
    static void SetExplorerPane(CPanneauExplorateur* pane);

    // --- The project
    CDocument* OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName) override;
    // newlyOpened is a result, so the caller must supply a BOOL variable.
    CDocument* OpenOrActivateModelInWorkspace(const CString& path, BOOL& newlyOpened) override;
    CString GetModelDisplayName(const CString& path, BOOL withKind) const override;
    CString GetSubModelDisplayName(const CString& path, const CString& subModelName) const override;
    CDocumentHeader* FindProjectModelHeader(const CString& path) const override;
    // The vector is the caller's own copy, but its elements are plain pointers: dropping the
    // vector deletes no header, and a change made through an element reaches the shared header.
    std::vector<CDocumentHeader*> GetProjectModelHeaders() const override;
    BOOL GetProjectAskKeepFile() const override;
    void SetProjectAskKeepFile(BOOL ask) override;
    // Answers through both the return value and the two references. Test the BOOL before using
    // kind or name.
    BOOL FindProjectEntry(const CString& path, WORD& kind, CString& name) const override;
    void SetProjectEntryName(const CString& path, const CString& name) override;
    BOOL IsModelOpen(const CString& path) const override;
    BOOL HasModelOfKind(WORD kind) const override;
    BOOL IsModelNameTaken(const CString& name, const CDocument* document) const override;
    BOOL IsWorkspaceBusy() const override;
    BOOL OfferModelToWorkspace(CDocument* document) override;
    BOOL CheckBeforeSave(CDocument* document, const CString& path) override;
    BOOL IsSubscribableType(WORD typeCode) const override;
    void NoteDetailRegistrationRead(CProjectObject* registration) override;
    BOOL SetProjectReferenceObject(CMessageObject* object, const CString& path, const CString& name) override;
    void SetDetailSubModel(CMessageObject* object, const CString& path, WORD code, const CString& name) override;
    BOOL GetDetailSubModel(const CMessageObject* object, CString& path, WORD& code, CString& name) const override;
    BOOL HasDetailSubModel(const CMessageObject* object) const override;
    // Takes path and code without the name, unlike the setter and getter above, which carry all
    // three.
    BOOL IsDetailSubModel(const CString& path, WORD code) const override;
    BOOL IsSubModelDetailOfObject(const CVuePartielle* subModel) const override;
    BOOL ShowObjectDetailedBy(const CVuePartielle* subModel) override;
    BOOL OpenDetailSubModel(CMessageObject* object) override;
    std::vector<CMessageObject*> CollectDetailUnitObjects(const CMessageObject* object, WORD typeCode) const override;
    std::vector<WorkspaceDetailUnit> CollectDetailUnits(WORD typeCode, const CString& name) const override;
    std::vector<CMessageObject*> CollectParentUnits(const CMessageObject* object, WORD typeCode) const override;
    // kindMask is an int mask, whereas HasModelOfKind takes a single WORD kind. A WORD converts to
    // int silently, so confusing the two still compiles.
    std::vector<WorkspaceSubModel> CollectSubModels(int kindMask, BOOL skipActive) const override;
    std::vector<WorkspaceSubModel> CollectSubModelsShowing(WORD typeCode, const CString& name) const override;
    std::vector<CString> GetSubModelNamesOfObject(const CDocumentHeader* header, WORD typeCode,
                                                  const CString& name) const override;
    CString GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD typeCode,
                                         const CString& name) const override;
    std::vector<CString> CollectModelsWithObject(WORD typeCode, const CString& name, int kindMask) const override;
    // Results come back in the two maps, so pass empty ones to get this call's entries alone.
    // CString keys compare with case, which makes "Pump" and "PUMP" two entries. Read with find,
    // since operator[] inserts an empty list for a missing key.
    void CollectActivitiesForConditions(int scope, const CString& exclude,
                                        std::map<CString, std::vector<CString>>& activitiesByOwner,
                                        std::map<CString, std::vector<CString>>& pathsByActivity) const override;

    // --- The sub-model selection dialog
    SubModelSelectionResult ChooseSubModel(const SubModelSelectionRequest& request) override;

    // --- The explorer
    CString GetWorkspacePath() const override;
    CString GetWorkspaceName(const CString& path) const override;
    // Returns an int, unlike the WORD kind of FindProjectEntry; a negative value such as -1 would
    // turn into 65535 if stored in a WORD.
    int FindExplorerEntryKind(const CString& path) const override;
    CString GetExplorerMockupLabel(const CString& path) const override;
    BOOL ExplorerHoldsModel(const CString& path) const override;
    void RedrawExplorer() override;
    void HoldExplorer(BOOL hold) override;
    void RefreshExplorerModel(CDocument* document) override;
    void AddModelToExplorer(CDocument* document) override;
    void RemoveModelFromExplorer(CDocument* document) override;
    void OnSubModelAdded(CDocument* document, WORD code, const CString& name) override;
    void OnSubModelRemoved(CDocument* document, WORD code, const CString& name) override;
    // No code is passed, so the old name is what identifies the sub-model within the document.
    void OnSubModelRenamed(CDocument* document, const CString& oldName, const CString& newName) override;
    void PlaceDerivedModel(CDocument* source, CDocument* derived) override;
    void OnModelSaved(CDocument* document, const CString& oldPath) override;

    // --- The dictionary
    BOOL SetDictionaryUpdates(BOOL on) override;
    BOOL SetDictionaryPasting(BOOL pasting) override;
    void AddDictionaryItem(WORD typeCode, CProjectObject* registration, const CString& path) override;
    // Works from the type code, name and path, so the caller needs no registration object to
    // remove an item, unlike when adding one.
    void RemoveDictionaryItem(WORD typeCode, const CString& name, const CString& path) override;
    // Only the old name is a parameter, in upper case as its name asks; the new one has to come
    // from the registration.
    void RenameDictionaryItem(CProjectObject* registration, const CString& upperOldName,
                              const CString& path) override;
    void RefreshDictionaryItem(CProjectObject* registration) override;
    void AddDictionarySubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                    const CString& subModelName) override;
    void RemoveDictionarySubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                       const CString& subModelName) override;
    void UpdateDictionaryModel(CDocumentHeader* header, WORD kind, BOOL kindChanged) override;
    void RemoveDictionaryModel(CDocumentHeader* header) override;
    // Both arguments are strings, so swapping them compiles: the old path goes first.
    void OnDictionaryModelRenamed(const CString& oldPath, const CString& newPath) override;
    void OnDictionarySubModelRenamed(const CString& path, const CString& oldName, const CString& newName) override;
    void RefreshDictionary() override;
    void RedrawDictionary() override;
    CString GetDictionaryKindLabel(WORD typeCode) const override;
    // singleReference is optional, so an implementation must check it for null before writing.
    // Default arguments follow the static type of the call: through a base pointer, the base's
    // default applies, so keep the two alike.
    std::vector<CString> CollectObjectModels(CProjectObject* registration,
                                             BOOL* singleReference = nullptr) const override;
    BOOL AskImportExistingObject(WORD typeCode, const CString& name, CString& path) override;
    void HandleExistingObject(CMessageObject* object, const CString& newName) override;
    BOOL GetDraggedDictionaryEntry(int& kind, WORD& typeCode, CString& name, CString& path) const override;
    CFigure* PlaceDraggedDictionaryEntry(CVuePartielle* target, CPoint drop) override;
    BOOL CopyDraggedDictionaryEntry(CFile& transfer) override;
    void ShowInDictionary(CFigure* figure, CDocument* document) override;
    void CopyReferenceDefinition(CProjectObject* registration) override;
    BOOL DictionaryShowsModel(CDocumentHeader* header) const override;

    // --- The hierarchical navigator
    void RefreshNavigator() override;
    // code and typeCode are neighbouring WORDs, so swapping them goes unnoticed by the compiler;
    // the sub-model's code comes first.
    void OnNavigatorObjectAdded(const CString& path, WORD code, WORD typeCode, const CString& name) override;
    void OnNavigatorObjectRemoved(const CString& path, WORD code, WORD typeCode, const CString& name) override;
    // The order differs from the two calls above: the object's type and name lead, and the path
    // and code follow.
    void OnNavigatorDetailChanged(WORD typeCode, const CString& name, const CString& path, WORD code) override;
};
