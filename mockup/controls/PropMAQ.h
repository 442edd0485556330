#pragma once
// The property descriptors the mock-up controls add to the form kit's:
// text values (annotation, free text, rule text), a choice bound to an
// integer and a text at once (source, kinds, formats, rule), the linked
// file, the grid columns, the tab pages and the form a view container shows.
//
// The mock-up property box chooses what its "..." button does from the
// descriptor's value kind (m_nValueKind), one of the kinds below; the
// descriptors only hold and move the values. As the kit's, a descriptor is
// bound to members of its object (not owned) and keeps the value edited and
// the value the member had when it was made; destroying one never touches
// the object.

#include "forms/kit/PropScalar.h"
#include "objects/mockup/ValeurTexte.h"

class IListItems;

// Value kinds of the mock-up descriptors.
enum MockupPropKind : int {
    kPropKindAnnotation = 21,
    kPropKindFreeText = 22,
    kPropKindBoundChoice = 23, // every CPropComboMAQ; only "Source" has a button
    kPropKindLinkedFile = 25,
    kPropKindRuleText = 26,
    kPropKindGridColumns = 27,
    kPropKindTabPages = 30,
};

// The mock-up property ids and texts (string ids: a property's label is its
// string). Every mock-up file takes them from here.
constexpr UINT kIdsPropMaqMandatory = 36000;        // "Obligatoire"
constexpr UINT kIdsPropMaqAnnotationButton = 36001; // "&Annot..."
constexpr UINT kIdsPropMaqAnnotation = 36002;       // "Annotation"
constexpr UINT kIdsPropMaqAssocButton = 36003;      // "A&ssoc..."
constexpr UINT kIdsPropMaqSource = 36004;           // "Source"
constexpr UINT kIdsPropMaqSourceKind = 36005;       // "Type de la source"
constexpr UINT kIdsPropMaqDataType = 36006;         // "Type de donnée"
constexpr UINT kIdsPropMaqFormat = 36007;           // "Format"
constexpr UINT kIdsPropMaqLength = 36008;           // "Longueur"
constexpr UINT kIdsPropMaqPrecision = 36009;        // "Précision"
constexpr UINT kIdsPropMaqDefaultValue = 36010;     // "Valeur par défaut"
constexpr UINT kIdsPropMaqNone = 36016;             // "Aucun"
constexpr UINT kIdsPropMaqMinimumValue = 36020;     // "Valeur minimale"
constexpr UINT kIdsPropMaqMaximumValue = 36021;     // "Valeur maximale"
constexpr UINT kIdsPropMaqValidationRule = 36022;   // "Règle de validation"
constexpr UINT kIdsPropMaqFreeText = 36051;         // "Texte libre"
constexpr UINT kIdsPropMaqLinkedFile = 36052;       // "Fichier associé"
constexpr UINT kIdsPropMaqRuleText = 36053;         // "Texte de la règle"
constexpr UINT kIdsMaqDragFromDictionary = 36055;   // "Pour associer une source de données à cet objet, utilisez..."
// Data type categories 0-5: "0 - Aucun" ... "5 - Autre".
constexpr UINT kIdsMaqFirstCategory = 36023;
// Format choices.
constexpr UINT kIdsMaqFormatStandard = 36029;       // "0 - Standard"
constexpr UINT kIdsMaqFirstNumericFormat = 36030;   // 36030-36035
constexpr UINT kIdsMaqFirstDateFormat = 36036;      // 36036-36042
constexpr UINT kIdsMaqFormatYesNo = 36043;          // "0 - Oui/Non"
constexpr UINT kIdsMaqFormatTrueFalse = 36044;      // "1 - Vrai/Faux"
constexpr UINT kIdsMaqFormatActive = 36045;         // "2 - Actif/Inactif"
constexpr UINT kIdsMaqSqlViewNotQuery = 36047;      // "Vous avez sélectionné une vue SQL, or seule..."

// A text value (CValeurTexte) edited through a dialog: the common part of
// the annotation, free-text and rule-text descriptors. The string part of
// the base is bound to the value's text, so the kit's string handling sees
// the same text.
class CPropTextValue : public CPropStr {
    DECLARE_DYNAMIC(CPropTextValue)
public:
    // Editor 27652 with the "&Annot..." button, the given kind.
    CPropTextValue(CValeurTexte& member, UINT propId, int valueKind);

    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // The value's text.
    BOOL GetValueText(CString& out) const override;
    // The bound member's text.
    BOOL GetAsText(CString& out) const override;
    // The bound member takes the text.
    BOOL SetString(const char* text) override;
    // Any text: the value takes it.
    BOOL ParseValue(const CString& text, CString* refusal) override;

    CValeurTexte m_value;
    CValeurTexte m_initial;
    CValeurTexte* m_pValue; // the object's, not owned
};

// "Annotation" (kind 21).
class CPropAnnot : public CPropTextValue {
    DECLARE_DYNAMIC(CPropAnnot)
public:
    CPropAnnot(CValeurTexte& member, UINT propId) : CPropTextValue(member, propId, kPropKindAnnotation) {}
};

// "Texte libre" (kind 22).
class CPropFreeText : public CPropTextValue {
    DECLARE_DYNAMIC(CPropFreeText)
public:
    CPropFreeText(CValeurTexte& member, UINT propId) : CPropTextValue(member, propId, kPropKindFreeText) {}
};

// "Texte de la règle" (kind 26).
class CPropTexteRegleValid : public CPropTextValue {
    DECLARE_DYNAMIC(CPropTexteRegleValid)
public:
    CPropTexteRegleValid(CValeurTexte& member, UINT propId) : CPropTextValue(member, propId, kPropKindRuleText) {}
};

// A choice that sets an integer and a text of the object together (the
// source's id and name, a kind and its label, a category and its label...).
// Editor 27651, kind 23, no button unless the factory gives one.
class CPropComboMAQ : public CPropCombo {
    DECLARE_DYNAMIC(CPropComboMAQ)
public:
    CPropComboMAQ(int& member, CString& text, UINT propId);

    // Equal current values and texts equal byte for byte.
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    // FALSE when value and text are the bound ones; else both re-read, TRUE.
    BOOL Reload() override;
    // The bound text.
    BOOL GetAsText(CString& out) const override;
    // Not by text: FALSE.
    BOOL SetString(const char* text) override;
    // Every choice (text, value as item data), then SelectCurrent's item.
    void FillChoices(IListItems* combo) override;

    // The bound text takes `text`; TRUE.
    virtual BOOL SetText(const CString& text);

    // The index of the first choice holding the current value; when none
    // does, 0 and the current value and text become the first choice's
    // (-1 without choices).
    int SelectCurrent();
    // `text` is exactly one of the choice texts.
    BOOL HasChoiceText(const CString& text) const;

    CString m_strText;
    CString m_strInitialText;
    CString* m_pText; // the object's, not owned
};

// "Fichier associé" (kind 25): a full path shown by its file name, chosen
// as the kit chooses file properties.
class CPropLinkedFile : public CPropFile {
    DECLARE_DYNAMIC(CPropLinkedFile)
public:
    // Editor 27652, button "&File...", no filter; the base's value handling.
    CPropLinkedFile(CString& member, UINT propId);
};

// A summary text with a dialog behind its button (editor 27652): the value
// kind tells the box which dialog; the base's value handling.
class CPropDialogText : public CPropStr {
    DECLARE_DYNAMIC(CPropDialogText)
protected:
    CPropDialogText(CString& member, UINT propId, int valueKind);
};

// The grid columns' summary text (kind 27), the columns dialog behind the button.
class CPropColListMaq : public CPropDialogText {
    DECLARE_DYNAMIC(CPropColListMaq)
public:
    CPropColListMaq(CString& member, UINT propId);
};

// The tab pages' summary text (kind 30), the tabs dialog behind the button.
class CPropTabCtrl : public CPropDialogText {
    DECLARE_DYNAMIC(CPropTabCtrl)
public:
    CPropTabCtrl(CString& member, UINT propId);
};

// "GotoPath" of a view container: a file path chosen as the kit chooses
// file properties (kind 7, button "&File...", no filter).
class CPropGoto : public CPropFile {
    DECLARE_DYNAMIC(CPropGoto)
public:
    // The base's value handling.
    CPropGoto(CString& member, UINT propId);
};
