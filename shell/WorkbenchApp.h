#pragma once
// The workbench's application object.

#include "platform/ui/WinApp.h"

#include <memory>

class CModeleTraitement;
class CMetaModele;
class CObjetType;
class CModeleType;
class CListObjetsTypes;
class CListModelesTypes;
class CDocTemplate;
class CDrawingTool;

class CWorkbenchApp : public CWinApp {
    DECLARE_DYNAMIC(CWorkbenchApp)
public:
    CWorkbenchApp();
    ~CWorkbenchApp() override;

    // --- Profile ------------------------------------------------------------------
    // The application's profile operations (foundation/RegistryKey.h).
    static void ReadRegistryVersion();
    static BOOL WriteRegInt(LPCTSTR section, LPCTSTR key, int value);
    static BOOL WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
    static int GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue);
    static CString GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue);

    // --- Identity ------------------------------------------------------------------
    const CString& GetUserName() const { return m_strUserName; }
    const CString& GetOrganisation() const { return m_strOrganisation; }
    // A 32-bit tick count taken when the application object was made.
    DWORD GetStartStamp() const { return m_dwStartStamp; }

    // --- The template chosen for the next new processing model ----------------------
    enum : int { kStandardTemplates = 0, kCurrentModelTemplates = 1 };
    // Takes the template (owned) and where the model's templates come from.
    void SetChosenTemplate(CModeleTraitement* chosen, int source);
    CModeleTraitement* GetChosenTemplate() const { return m_pChosenTemplate.get(); }
    int GetTemplateSource() const { return m_nTemplateSource; }
    void ForgetChosenTemplate();

    // --- Meta-model -----------------------------------------------------------------
    // Fills the meta-model made empty by the constructor; once, at start-up.
    void InitMetaModel();
    const CMetaModele& GetMetaModele() const { return *m_pMetaModele; }
    // Exact labels; 0 (and a length of 0) when none matches.
    WORD FindMetaObjectCode(const CString& label) const;
    WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const;
    // Empty labels and a length of 0 for codes not in the tables.
    CString GetMetaObjectLabel(WORD code) const;
    CString GetMetaCaractLabel(WORD code) const;
    LONG GetMetaCaractMaxLength(WORD code) const;

    // --- Object types and model types -------------------------------------------------
    // The registries, empty until start-up fills them (drawing tools first,
    // then the object types, then the model types).
    CListObjetsTypes& GetObjetTypes() { return *m_pObjetTypes; }
    CListModelesTypes& GetModelesTypes() { return *m_pModelesTypes; }
    CObjetType* GetObjetType(WORD code) const;
    // The code must be registered.
    WORD GetObjetTypeNameId(WORD code) const;
    CModeleType* GetModeleType(WORD kind) const;
    CDocTemplate* GetDocTemplate(WORD kind) const;
    CDrawingTool* GetDrawingTool(int toolId) const;

protected:
    CString m_strUserName;
    CString m_strOrganisation;
    DWORD m_dwStartStamp = 0;
    std::unique_ptr<CModeleTraitement> m_pChosenTemplate;
    int m_nTemplateSource = kStandardTemplates;
    std::unique_ptr<CMetaModele> m_pMetaModele;
    std::unique_ptr<CListObjetsTypes> m_pObjetTypes;
    std::unique_ptr<CListModelesTypes> m_pModelesTypes;
};

// The running workbench application, null when the running application
// object is not one (tests of single classes).
CWorkbenchApp* GetWorkbenchApp();
