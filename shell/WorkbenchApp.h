#pragma once
// The workbench's application object. Every setting of the program goes
// through its profile operations: values live under
// HKEY_CURRENT_USER\Software\Talmir\Vandrel\<registry version>\<section>, so
// that two installed versions keep their settings apart. It installs itself
// as the model's application host when it is made.

#include "foundation/ApplicationHost.h"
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

class CWorkbenchApp : public CWinApp, public CApplicationHost {
    DECLARE_DYNAMIC(CWorkbenchApp)
public:
    CWorkbenchApp();
    ~CWorkbenchApp() override;

    // --- Registry root and profile -------------------------------------------
    // Reads "Reg Key" of section "Vandrel" from "RegKey.ini" beside the
    // program's data ("4.2" when the file or the value is missing; at most
    // 24 characters) and makes it the registry version of the run.
    static void ReadRegistryVersion();
    static CString GetRegistryVersion();
    static void SetRegistryVersion(LPCTSTR version);
    // "Software\Talmir\Vandrel\<version>\<section>".
    static CString GetSectionKeyPath(LPCTSTR section);

    // Open the section's key (creating it when it cannot be opened) and write
    // the value; TRUE when the write succeeded.
    static BOOL WriteRegInt(LPCTSTR section, LPCTSTR key, int value);
    static BOOL WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
    // The stored value, or the default when the section or the value is
    // missing or does not fit (4 bytes; texts under 200 bytes). Creates nothing.
    static int GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue);
    static CString GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue);
    // How many sections the profile holds, and how many values one section
    // holds (0 when missing): the most entries a count stored there can announce.
    static int CountRegSections();
    static int CountRegValues(LPCTSTR section);

    // --- Identity ------------------------------------------------------------------
    const CString& GetUserName() const override { return m_strUserName; }
    const CString& GetOrganisation() const { return m_strOrganisation; }
    // A 32-bit tick count taken when the application object was made.
    DWORD GetStartStamp() const override { return m_dwStartStamp; }

    // --- The template chosen for the next new processing model ----------------------
    // Takes the template (owned) and where the model's templates come from.
    void SetChosenTemplate(CModeleTraitement* chosen, int source);
    CModeleTraitement* GetChosenTemplate() const override { return m_pChosenTemplate.get(); }
    int GetTemplateSource() const override { return m_nTemplateSource; }
    void ForgetChosenTemplate() override;

    // --- Meta-model -----------------------------------------------------------------
    // Fills the meta-model made empty by the constructor; once, at start-up.
    void InitMetaModel();
    const CMetaModele& GetMetaModele() const { return *m_pMetaModele; }
    // Exact labels; 0 (and a length of 0) when none matches.
    WORD FindMetaObjectCode(const CString& label) const override;
    WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const;
    // Empty labels and a length of 0 for codes not in the tables.
    CString GetMetaObjectLabel(WORD code) const override;
    CString GetMetaCaractLabel(WORD code) const;
    LONG GetMetaCaractMaxLength(WORD code) const;

    // --- Object types and model types -------------------------------------------------
    // The registries, empty until start-up fills them (drawing tools first,
    // then the object types, then the model types).
    CListObjetsTypes& GetObjetTypes() { return *m_pObjetTypes; }
    CListModelesTypes& GetModelesTypes() { return *m_pModelesTypes; }
    CObjetType* GetObjetType(WORD code) const override;
    // The code must be registered.
    WORD GetObjetTypeNameId(WORD code) const override;
    CModeleType* GetModeleType(WORD kind) const override;
    CDocTemplate* GetDocTemplate(WORD kind) const override;
    CDrawingTool* GetDrawingTool(int toolId) const override;
    void AddDocTemplate(CDocTemplate* docTemplate) override { CWinApp::AddDocTemplate(docTemplate); }

protected:
    CString m_strUserName;
    CString m_strOrganisation;
    DWORD m_dwStartStamp = 0;
    std::unique_ptr<CModeleTraitement> m_pChosenTemplate;
    int m_nTemplateSource = kStandardTemplates;
    std::unique_ptr<CMetaModele> m_pMetaModele;
    std::unique_ptr<CListObjetsTypes> m_pObjetTypes;
    std::unique_ptr<CListModelesTypes> m_pModelesTypes;

private:
    CApplicationHost* m_pPreviousHost = nullptr;
};

// The running workbench application, null when the running application
// object is not one (tests of single classes).
CWorkbenchApp* GetWorkbenchApp();
