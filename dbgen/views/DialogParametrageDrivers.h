#pragma once
// CDialogParametrageDrivers: the modal sheet that edits the DBMS drivers of
// the installation, sixteen pages over one driver list. It keeps what the
// pages share (current driver, section list and section, the variable
// catalogue, the last variable category, the drivers deleted while it is
// open) and decides what OK and "Annuler" do with the driver files.

#include "platform/core/Collections.h"
#include "platform/ui/PropertySheet.h"

#include <memory>
#include <vector>

class CBlocDriverSGBD;
class CDriverSGBD;
class CListDriverSGBD;
class CListVariableDriver;
class COngletDriverSGBD;

class CDialogParametrageDrivers : public CPropertySheet {
public:
    // `drivers` is the caller's, not owned; `first` the driver shown first (null: the profile's last one).
    CDialogParametrageDrivers(CListDriverSGBD* drivers, CDriverSGBD* first, CWnd* parent);
    ~CDialogParametrageDrivers() override;

    CDriverSGBD* GetCurrentDriver() const { return m_pCurrentDriver; }
    void SetCurrentDriver(CDriverSGBD* driver) { m_pCurrentDriver = driver; }
    const CObList* GetSectionList() const { return m_pSectionList; }
    void SetSectionList(const CObList* list) { m_pSectionList = list; }
    CBlocDriverSGBD* GetCurrentSection() const { return m_pCurrentSection; }
    void SetCurrentSection(CBlocDriverSGBD* section) { m_pCurrentSection = section; }
    CListDriverSGBD* GetDrivers() const { return m_pDrivers; }
    CListVariableDriver* GetVariables() const { return m_pVariables; }
    WORD GetLastVariableCategory() const { return m_wLastCategory; }
    void SetLastVariableCategory(WORD category) { m_wLastCategory = category; }
    CObList* GetDeletedDrivers() { return &m_deletedDrivers; }
    // A non-zero flag marks the current driver modified too.
    void SetModified(BOOL modified);
    BOOL IsModified() const { return m_bModified; }
    // "Paramétrage du driver de : <name>" or "Paramétrage des drivers de SGBD".
    void UpdateCaption();
    // Deletes the deleted drivers' objects, and their files when asked.
    void PurgeDeletedDrivers(BOOL removeFiles);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    BOOL m_bModified = FALSE;
    std::vector<std::unique_ptr<COngletDriverSGBD>> m_pages; // in the sheet's order
    CListVariableDriver* m_pVariables = nullptr; // owned, made with the window
    CListDriverSGBD* m_pDrivers = nullptr;
    CDriverSGBD* m_pCurrentDriver = nullptr;
    const CObList* m_pSectionList = nullptr;
    CBlocDriverSGBD* m_pCurrentSection = nullptr;
    WORD m_wLastCategory = 0;
    CObList m_deletedDrivers; // owned
};
