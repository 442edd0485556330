#pragma once
// The preference sheets of the three model kinds: naming rules for names and
// aliases, default sizes of the data types and the switches of each kind.
// The model document copies its options record into the pages' members,
// shows the sheet and reads the members back; the pages check their entries
// when they are left, keeping the sheet open on the faulty edit.

#include "records/ModelOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"

#include <memory>

class CListDriverSGBD;

// "Syntaxe &Nom" and "&Syntaxe Alias": the same rules, with the controls of
// names or of aliases.
class CPageSyntaxe : public CPropertyPage {
public:
    enum Case { kUpper = 0, kLower = 1, kIgnoreCase = 2 };

    // `autoNamesId`: the check box of the automatic creation of names on an
    // alias page, 0 for none.
    CPageSyntaxe(UINT templateId, BOOL aliases, UINT autoNamesId = 0);

    BOOL m_bAllChars = TRUE;
    CString m_strAllowed;
    CString m_strForbidden;
    CString m_strReplacement;
    int m_nCase = kIgnoreCase;
    int m_nMaxLength = 32;
    BOOL m_bAutoNames = FALSE;

    // The case radio from the record's two flags, and back.
    static int CaseOf(BOOL upper, BOOL lower) { return upper ? kUpper : (lower ? kLower : kIgnoreCase); }
    BOOL IsUpper() const { return m_nCase == kUpper; }
    BOOL IsLower() const { return m_nCase == kLower; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnKillActive() override;

private:
    // Refuses the entry: message, focus on the edit, page kept.
    BOOL Refuse(int messageId, UINT editId);

    BOOL m_bAliases;
    UINT m_autoNamesId;
};

// "Types": default length and precision of the 23 data types.
class CPageTypes : public CPropertyPage {
public:
    explicit CPageTypes(UINT templateId);

    int m_nLength[kTypeSizeCount];
    int m_nPrecision[kTypeSizeCount];

    // "12" or "10,2"; empty for no length.
    static CString FormatEntry(int length, int precision);
    // Digits before the first "," (at most 5) give the length, digits after
    // it (at most 2) the precision, other characters are ignored; a part
    // without digits gives -1.
    static void ParseEntry(const CString& text, int& length, int& precision);

    void DoDataExchange(CDataExchange* dx) override;
};

// "&Général" of conceptual models.
class CPageGeneralMCD : public CPropertyPage {
public:
    explicit CPageGeneralMCD(UINT templateId);

    CString m_strConstraintName;
    BOOL m_bCheckDomains = TRUE;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnKillActive() override;
};

// "&Général" of logical models.
class CPageGeneralMLDR : public CPropertyPage {
public:
    explicit CPageGeneralMLDR(UINT templateId);
    ~CPageGeneralMLDR() override;

    CString m_strTriggerDriver; // empty when no known driver is chosen
    int m_nAttributeChange = COptionsMLDR::kAskFirst;
    int m_nObjectDeletion = COptionsMLDR::kAskFirst;
    BOOL m_bCheckDomains = TRUE;
    BOOL m_bPrimaryKeyIndex = TRUE;
    BOOL m_bForeignKeyIndex = TRUE;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    CComboBox m_driverCombo;
    std::unique_ptr<CListDriverSGBD> m_pDrivers; // the drivers listed while the page lives
};

// "&Affichage" of processing models.
class CPageAffichageMGA : public CPropertyPage {
public:
    explicit CPageAffichageMGA(UINT templateId);

    BOOL m_bConfirmActivityLinks = TRUE;

    void DoDataExchange(CDataExchange* dx) override;
};

// The sheet of one model kind (1 conceptual, 3 logical, 4 processing), with
// its pages in their order; the pages of the other kinds are not added.
class CDialogPreferencesModele : public CPropertySheet {
public:
    // Page templates of each kind.
    enum : UINT {
        kGeneralMCD = 20333, kNamesMCD = 20334, kAliasesMCD = 20335, kTypesMCD = 20336,
        kGeneralMLDR = 20337, kNamesMLDR = 20338, kAliasesMLDR = 20339, kTypesMLDR = 20340,
        kDisplayMGA = 20330, kNamesMGA = 20331, kAliasesMGA = 20332,
    };

    explicit CDialogPreferencesModele(int modelKind, CWnd* parent = nullptr);
    ~CDialogPreferencesModele() override;

    int GetModelKind() const { return m_nModelKind; }

    CPageGeneralMCD m_pageGeneralMCD{kGeneralMCD};
    CPageGeneralMLDR m_pageGeneralMLDR{kGeneralMLDR};
    CPageAffichageMGA m_pageDisplayMGA{kDisplayMGA};
    CPageSyntaxe m_pageNames;
    CPageSyntaxe m_pageAliases;
    CPageTypes m_pageTypes;

private:
    int m_nModelKind;
};
