#pragma once
// COngletDriverSGBD: what every page of the driver settings sheet shares:
// the list of the sections of its section list ("Sections:"), the selected
// section's text ("Valeurs associées:") with "&Zoom..." and "&Insérer
// variable...", the guard of the three trigger-name sections, and the
// read-only state of drivers the administrator protects. Every change goes
// into the sheet's current driver at once and marks it modified; files are
// written at the sheet's OK only.

#include "platform/core/Collections.h"
#include "platform/ui/PropertySheet.h"

class CBlocDriverSGBD;
class CDialogParametrageDrivers;
enum class DriverCapability : int;
class CDriverSGBD;
class CListDriverSGBD;
class CListVariableDriver;

class COngletDriverSGBD : public CPropertyPage {
public:
    enum : UINT {
        IDC_SECTIONS = 8387,
        IDC_SECTIONS_LABEL = 8388,
        IDC_SECTION_TEXT_LABEL = 8389,
        IDC_SECTIONS_GROUP = 8399,
        IDC_SECTION_TEXT = 18186,
        IDC_ZOOM = 8460,
        IDC_INSERT_VARIABLE = 8440,
    };

    // `templateId` is the page's dialog template; its caption is the tab's text.
    explicit COngletDriverSGBD(UINT templateId);

    // Reads every control into the members.
    virtual void ReadControls();
    // The current section's text (empty without one); pages then copy their
    // fields from the current driver, or clear them without one.
    virtual void LoadFromDriver();
    // The section controls follow the current driver and section; pages then
    // enable their own (with a current driver, and never while read-only).
    virtual void EnableControls();

    // At the sheet's OK, a page whose window exists may refuse to close it
    // (Trig. items: unsaved item edits; Général: forbidden characters
    // without replacement). TRUE by default.
    virtual BOOL CanCloseSheet() { return TRUE; }

    // The section list this page edits, of `driver` (null: none).
    virtual const CObList* SectionListOf(CDriverSGBD* driver) const;

    // The sheet's shared state.
    CDialogParametrageDrivers* GetSheet() const;
    CDriverSGBD* GetCurrentDriver() const;
    void SetCurrentDriver(CDriverSGBD* driver);
    CBlocDriverSGBD* GetCurrentSection() const;
    void SetCurrentSection(CBlocDriverSGBD* section);
    void SetSectionList(const CObList* list);
    CListDriverSGBD* GetDrivers() const;
    CListVariableDriver* GetVariables() const;
    WORD GetLastVariableCategory() const;
    void SetLastVariableCategory(WORD category);
    CObList* GetDeletedDrivers() const;
    // Marks the sheet and the current driver modified.
    void SetModified();

    // The drivers are protected by the administrator: nothing edits, OK is disabled.
    BOOL IsReadOnly() const;

    // Section list box: filled at activation, kept in place after a flag
    // that switches sections; the selected line's section becomes current.
    void FillSectionList();
    void UpdateSectionList();
    void SelectCurrentSection();
    // LoadFromDriver, the caption, the members into the controls, EnableControls.
    void Refresh();

    CString m_strSectionText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The first exchange of the members into the controls is not an edit.
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnSelchangeSections();
    void OnChangeSectionText();
    void OnZoom();
    void OnInsertVariable();
    DECLARE_MESSAGE_MAP()

    // The common field write-back: nothing without a current driver; the
    // controls read; when `value` differs from `field`, marked modified and
    // written. Answers whether it was written.
    BOOL WriteBack(CString& field, const CString& value);
    // `value` is the page's member: read after the controls.
    BOOL WriteBack(WORD& field, const UINT& value);
    BOOL WriteBack(DWORD& field, const UINT& value);
    BOOL WriteBack(SHORT& field, const UINT& value);
    // A one-character field: the text's first character, 0 for an empty text.
    BOOL WriteBack(BYTE& field, const CString& value);
    // A flag whose setter switches sections: written through the driver's
    // setter, then the section list follows.
    BOOL WriteCapability(DriverCapability capability, const int& value);
    // Whether the page may change the current driver: one is current and the
    // drivers are not protected.
    BOOL CanEdit() const;
    void EnableItem(UINT id, BOOL enable);

    // Set while the members go into the controls: the controls' change
    // notifications are then the page's own doing, not the user's.
    BOOL m_bRefreshing = FALSE;
};
