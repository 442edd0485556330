#pragma once
// The pages of the model preference sheets: naming rules for names and
// aliases, default sizes of the data types and the switches of each kind.
// Each page copies its part of the options record into its members
// (ReadFrom) and back (WriteTo); its sheet decides when. Naming rules are
// checked on OK, and a refusing page comes to the front.

#include "records/ModelOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"

#include <memory>

class CListDriverSGBD;

// The design shared by "Syntaxe &Nom" and "&Syntaxe Alias"; each holds its
// own control ids and messages.
class COngletSyntaxe : public CPropertyPage {
public:
    enum Case { kUpper = 0, kLower = 1, kIgnoreCase = 2 };

    BOOL m_bAllChars = TRUE; // "&Tous" chosen, else the restricted set
    CString m_strAllowed;
    CString m_strForbidden;
    CString m_strReplacement;
    int m_nCase = kIgnoreCase;
    int m_nMaxLength = 0;

    // The case radio from the record's two flags, and back.
    static int CaseOf(BOOL upper, BOOL lower) { return upper ? kUpper : (lower ? kLower : kIgnoreCase); }
    BOOL IsUpper() const { return m_nCase == kUpper; }
    BOOL IsLower() const { return m_nCase == kLower; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    // The controls and messages of one of the two pages.
    struct Controls {
        UINT allChars, allowed, forbidden, replacement, upperCase, maxLength;
        const char* alwaysForbidden;
        int lengthMessage, allowedForbiddenMessage, replacementForbiddenMessage, replacementNotAllowedMessage;
    };

protected:
    COngletSyntaxe(UINT templateId, UINT captionId, const Controls& controls);

    // A click on "&Tous" or on the restricted set.
    void ChooseAllChars(BOOL all);

private:
    // Shows the message, brings this page to the front and puts the focus on `editId`.
    BOOL Refuse(int messageId, UINT editId);

    const Controls& m_ids;
};

// "Syntaxe &Nom".
class COngletSyntaxeNom : public COngletSyntaxe {
public:
    explicit COngletSyntaxeNom(UINT templateId);

    void ReadFrom(const CNamingRules& rules);
    void WriteTo(CNamingRules& rules) const;

    DECLARE_MESSAGE_MAP()

private:
    void OnAllChars() { ChooseAllChars(TRUE); }
    void OnRestricted() { ChooseAllChars(FALSE); }
};

// "&Syntaxe Alias", with the check box of automatic names (its id differs
// between the templates).
class COngletSyntaxeAlias : public COngletSyntaxe {
public:
    COngletSyntaxeAlias(UINT templateId, UINT autoNamesId);

    BOOL m_bAutoNames = FALSE;

    void ReadFrom(const CNamingRules& rules);
    void WriteTo(CNamingRules& rules) const;

    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnAllChars() { ChooseAllChars(TRUE); }
    void OnRestricted() { ChooseAllChars(FALSE); }

    UINT m_autoNamesId;
};

// "Types": default length and decimals of the 23 data types.
class COngletTypes : public CPropertyPage {
public:
    explicit COngletTypes(UINT templateId);

    int m_nTypeLength[kTypeSizeCount];
    int m_nTypeDecimals[kTypeSizeCount];

    void ReadFrom(const CTypeSizes& sizes);
    void WriteTo(CTypeSizes& sizes) const;

    // "12" or "10,2"; empty for a length of 0 or less.
    static CString FormatEntry(int length, int decimals);
    // Digits before the first "," (at most 5) give the length, digits after
    // it (at most 2) the decimals, every other character is ignored; without
    // length digits both are -1, without decimal digits the decimals are -1.
    static void ParseEntry(const CString& text, int& length, int& decimals);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};

// "&Général" of conceptual models.
class COngletPrefGeneralMCD : public CPropertyPage {
public:
    explicit COngletPrefGeneralMCD(UINT templateId);

    CString m_strUniqueConstraintLabel;
    BOOL m_bCheckDomains = TRUE;

    void ReadFrom(const COptionsMCD& options);
    void WriteTo(COptionsMCD& options) const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
};

// "&Général" of logical models; lists the drivers able to show triggers.
class COngletPrefGeneralMLDR : public CPropertyPage {
public:
    explicit COngletPrefGeneralMLDR(UINT templateId);
    ~COngletPrefGeneralMLDR() override;

    CString m_strTriggerDriver; // empty when none is chosen
    int m_nAttributeChange = 0;
    int m_nObjectDeletion = 0;
    BOOL m_bCheckDomains = TRUE;
    BOOL m_bPrimaryKeyIndex = FALSE;
    BOOL m_bForeignKeyIndex = FALSE;

    void ReadFrom(const COptionsMLDR& options);
    void WriteTo(COptionsMLDR& options) const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnDriverChosen();

    CComboBox m_driverCombo;
    std::unique_ptr<CListDriverSGBD> m_pDrivers; // loaded with the page
};

// "&Affichage" of processing models.
class COngletPrefAffichageMGA : public CPropertyPage {
public:
    explicit COngletPrefAffichageMGA(UINT templateId);

    BOOL m_bConfirmActivityLinks = FALSE;

    void ReadFrom(const COptionsMGA& options);
    void WriteTo(COptionsMGA& options) const;

    void DoDataExchange(CDataExchange* dx) override;
};
