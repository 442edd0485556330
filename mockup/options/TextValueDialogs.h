#pragma once
// The dialogs in which a mock-up text value is typed: a control's annotation
// (CDialogValeurTexte, captioned as the annotation dialog), its free text
// (CDialogTexteLibre) and the plain text of a validation rule that is not a
// rule of the model (CDialogTexteRegle). Each works on a copy of the
// caller's value and writes it back on "Ok" only; the caller reads nothing
// back after DoModal.

#include "dialogs/general/DialogAnnotation.h"
#include "mockup/controls/PropMAQ.h"
#include "objects/mockup/ValeurTexte.h"

// What the three share; the caption id (0: the template's) sets them apart.
class CDialogTexteMAQ : public CDialogAnnotation {
public:
    CDialogTexteMAQ(CValeurTexte* target, CWnd* parent, UINT captionId);

    // FALSE: the edit text takes the working copy's and the controls show
    // it. TRUE: the controls are read (FALSE when that fails), the working
    // copy takes the edit text, the controls are refreshed.
    virtual BOOL Transfer(BOOL toValue);

    const CValeurTexte& GetWorkingCopy() const { return m_working; }

    CString m_strEditText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // The annotation dialog's own load, then the loaded text is shown.
    void OnLoadText();
    DECLARE_MESSAGE_MAP()

private:
    CValeurTexte* m_pTarget;
    CValeurTexte m_working;
    UINT m_nCaption;
};

// The annotation of a control: "Annotation".
class CDialogValeurTexte : public CDialogTexteMAQ {
public:
    CDialogValeurTexte(CValeurTexte* target, CWnd* parent = nullptr) : CDialogTexteMAQ(target, parent, 0) {}
};

// The free text of a control: "Saisie de texte libre".
class CDialogTexteLibre : public CDialogTexteMAQ {
public:
    // Caption "Saisie de texte libre" (1013).
    CDialogTexteLibre(CValeurTexte* target, CWnd* parent = nullptr) : CDialogTexteMAQ(target, parent, 1013) {}
};

// The plain text of a validation rule: "Texte de la règle".
class CDialogTexteRegle : public CDialogTexteMAQ {
public:
    CDialogTexteRegle(CValeurTexte* target, CWnd* parent = nullptr)
        : CDialogTexteMAQ(target, parent, kIdsPropMaqRuleText)
    {
    }
};
