#pragma once
// The fixed registries of model kinds and object kinds, built once by the
// application at start-up: which object kinds exist (display name, the tool
// that draws them, the lists that offer them), and which of them each model
// kind contains, with the document template that opens models of the kind.

#include "platform/core/Collections.h"

#include <functional>
#include <vector>

class CDocTemplate;
class CDrawingTool;
class CMultiDocTemplate;
class CTypeRegistryHost;

class CObjetType : public CObject {
    DECLARE_DYNCREATE(CObjetType)
public:
    CObjetType() = default;
    // A tool id other than 0 is looked up among the application's drawing
    // tools (null when it has none of that id).
    CObjetType(CTypeRegistryHost* app, WORD typeCode, WORD labelId, int toolId, DWORD link, WORD linkTypeCode,
               DWORD standAlone, DWORD dictionary);

    WORD m_wTypeCode = 0;
    WORD m_wLinkTypeCode = 0; // kind of the link that attaches objects of this kind; 0 none
    WORD m_wLabelId = 0;      // string table
    CDrawingTool* m_pTool = nullptr; // not owned
    DWORD m_bLink = 0;        // the kind is itself a link
    DWORD m_bStandAlone = 1;  // offered by the consolidation lists
    DWORD m_bDictionary = 1;  // listed by the dictionary
};

// Object types in creation order. The application's registry keeps its
// entries for the whole run; other lists share them and delete none.
class CListObjetsTypes : public CObject {
    DECLARE_DYNCREATE(CListObjetsTypes)
public:
    CListObjetsTypes() = default;
    ~CListObjetsTypes() override = default; // deletes no entry
    CListObjetsTypes(const CListObjetsTypes&) = delete;
    CListObjetsTypes& operator=(const CListObjetsTypes&) = delete;

    // The 35 object types of the program, appended in order (each once).
    BOOL CreateAll(CTypeRegistryHost* app);
    // Deletes the entries: only the registry that made them calls it.
    void DeleteEntries();

    void AddOnce(CObjetType* type);
    CObjetType* FindByCode(WORD code) const;
    BOOL Contains(WORD code) const { return FindByCode(code) != nullptr; }
    // The code must be registered.
    WORD GetLabelId(WORD code) const;

    // Empties `list`, then appends the entries, leaving out links and the
    // kinds the consolidation does not offer when asked.
    void ListTypes(CObList& list, BOOL noLinks, BOOL onlyStandAlone) const;
    // Appends the entries listed by the dictionary (all without the flag);
    // without `reset`, an entry already in `list` is not appended again.
    void CollectTypes(CObList& list, BOOL onlyDictionary, BOOL reset) const;

    const CObList& GetList() const { return m_list; }

private:
    CObList m_list{10}; // CObjetType, not owned
};

class CModeleType : public CObject {
    DECLARE_DYNAMIC(CModeleType)
public:
    // The frame class of the model windows, which the windows define; the
    // program gives it before the templates are built. Null when none is
    // given (headless): the templates then make no window.
    static const CRuntimeClass* GetFrameClass();
    // Returns the previous one.
    static const CRuntimeClass* SetFrameClass(const CRuntimeClass* frameClass);
    // The same for the view class of kinds 1, 3 and 4 (the model view).
    static const CRuntimeClass* GetViewClass();
    static const CRuntimeClass* SetViewClass(const CRuntimeClass* viewClass);
    // The document, frame and view classes of the mock-up template (kind 5),
    // which the mock-up editor defines; the program gives them before the
    // templates are built. Without them the template makes no document.
    struct MockupClasses {
        const CRuntimeClass* document = nullptr;
        const CRuntimeClass* frame = nullptr;
        const CRuntimeClass* view = nullptr;
    };
    static MockupClasses GetMockupClasses();
    // Returns the previous ones.
    static MockupClasses SetMockupClasses(const MockupClasses& classes);

    // Builds and registers the kind's document template with the
    // application, then registers the kind's object types.
    CModeleType(WORD kind, WORD templateId, WORD containerId, CTypeRegistryHost* app);
    ~CModeleType() override = default;
    CModeleType(const CModeleType&) = delete;
    CModeleType& operator=(const CModeleType&) = delete;

    void RegisterObjetTypes(CTypeRegistryHost* app);
    // The application's object type of that code, once; its tool, once.
    void AddObjetType(CTypeRegistryHost* app, WORD code);
    BOOL HasObjetType(WORD code) const { return m_objetTypes.Contains(code); }
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }

    void ListObjetTypes(CObList& list, BOOL noLinks, BOOL onlyStandAlone) const
    {
        m_objetTypes.ListTypes(list, noLinks, onlyStandAlone);
    }
    void CollectObjetTypes(CObList& list, BOOL onlyDictionary, BOOL reset) const
    {
        m_objetTypes.CollectTypes(list, onlyDictionary, reset);
    }

    // Sets the "Objets de méthode" buttons of the kind from `position` on,
    // advancing it per button: `setButton` (none: only counted) puts the
    // command and picture at the position on the window's bar. Processing
    // models leave out the commands of `excluded` (null excludes nothing).
    using MethodButtonSetter = std::function<void(int position, UINT command, int image)>;
    void SetupMethodButtons(const MethodButtonSetter& setButton, int& position, const CWordArray* excluded) const;

    WORD GetKind() const { return m_wKind; }
    WORD GetTemplateId() const { return m_wTemplateId; }
    WORD GetContainerId() const { return m_wContainerId; }
    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    const CListObjetsTypes& GetObjetTypes() const { return m_objetTypes; }

private:
    WORD m_wKind = 0;
    WORD m_wTemplateId = 0;
    WORD m_wContainerId = 0;
    CMultiDocTemplate* m_pDocTemplate = nullptr; // the application's once registered
    CListObjetsTypes m_objetTypes;               // shared entries
    std::vector<const CDrawingTool*> m_tools; // the application's, each once
};

class CListModelesTypes : public CObject {
    DECLARE_DYNCREATE(CListModelesTypes)
public:
    CListModelesTypes() = default;
    ~CListModelesTypes() override; // deletes the model types
    CListModelesTypes(const CListModelesTypes&) = delete;
    CListModelesTypes& operator=(const CListModelesTypes&) = delete;

    // MCD, MLR, processing, mock-up, in this order.
    BOOL CreateAll(CTypeRegistryHost* app);
    CModeleType* FindByKind(WORD kind) const;
    CDocTemplate* GetDocTemplate(WORD kind) const;
    WORD GetKindOfTemplate(const CDocTemplate* docTemplate) const;
    // The whole filter extension, dot included, compared without regard to case.
    WORD GetKindOfExtension(const CString& extension) const;
    // The kind must be registered.
    BOOL KindHasObjetType(WORD kind, WORD code) const;
    void CollectTemplates(CPtrList& templates) const;

    const CObList& GetList() const { return m_list; }

private:
    CObList m_list{10}; // CModeleType, owned
};
