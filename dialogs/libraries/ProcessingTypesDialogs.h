#pragma once
// The processing-model types: the dialog that edits the standard list or a
// processing model's own list, and its list box drawn in columns.

#include "controls/general/OwnerDrawListBoxes.h"
#include "controls/general/VRBitmapButton.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CFile;
class CListModelesTraitement;
class CMessageDoc;
class CModeleTraitement;

// One line per type: name, alias and activity name in their columns, then a
// dot under the heading of its level.
class CListBoxModelesTraitement : public CListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // Left edges of the columns, from the dialog's headings.
    int m_nNameX = 0;
    int m_nAliasX = 0;
    int m_nActivityX = 0;
    int m_nLevelX[3] = {0, 0, 0};

private:
    CListBoxColours m_colours;
};

// "Paramétrage des Modèles de Traitements". Every create, modify, delete or
// move changes the list in use at once; saving the standard list is the
// caller's.
class CDialogParametrageModelesTraitement : public CDialog {
public:
    enum { IDD = 20100 };
    enum : UINT {
        IDC_STANDARD = 20144, IDC_CURRENT = 20145,
        IDC_HEAD_NAME = 20186, IDC_HEAD_ALIAS = 20188, IDC_HEAD_ACTIVITY = 20187,
        IDC_HEAD_C = 20182, IDC_HEAD_O = 20183, IDC_HEAD_L = 20184,
        IDC_TYPES = 20133, IDC_UP = 343, IDC_DOWN = 344, IDC_CLEAR = 353,
        IDC_NAME = 225, IDC_ALIAS = 224, IDC_ACTIVITY = 20135,
        IDC_CONCEPTUAL = 20136, IDC_ORGANISATIONAL = 20137, IDC_LOGICAL = 20138,
        IDC_FIRST_KIND = 8950, IDC_LAST_KIND = 8959,
        IDC_CREATE = 20140, IDC_MODIFY = 361, IDC_DELETE = 263,
    };
    static constexpr int kKindCount = 10;
    // The drawing tool each object-kind box offers, in box order.
    static const WORD kKindCommands[kKindCount];

    // `current`: the processing model whose own list may be edited (its
    // renames carry to its sub-models and activities), or null.
    CDialogParametrageModelesTraitement(CListModelesTraitement& standard, CMessageDoc* current,
                                        BOOL standardEditable, CFile* lockHolder, CWnd* parent = nullptr);
    ~CDialogParametrageModelesTraitement() override;

    CFile* GetLockHolder() const { return m_pLockHolder; }
    // Whether the standard list was changed (it then needs saving).
    BOOL IsStandardChanged() const { return m_bStandardChanged; }
    BOOL IsCurrentChanged() const { return m_bCurrentChanged; }

    int m_nChoice = 1; // 0 the standard list, 1 the current model's

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnChoice();
    void OnLevel();
    void OnUp();
    void OnDown();
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnNameUpdate();
    void OnAliasUpdate();
    void OnActivityUpdate();
    void OnSelChange();

    DECLARE_MESSAGE_MAP()

private:
    CListModelesTraitement* Current() const;
    void Fill();
    void ClearFields();
    void Enable();
    // The unchecked boxes' commands, in box order.
    std::vector<WORD> UncheckedCommands() const;
    // Warns with the string and puts the focus on the field.
    void Refuse(UINT stringId, UINT field);
    // Checks the fields against the other types of the list; TRUE when all pass.
    BOOL FieldsAccepted(const CModeleTraitement* self);
    void Store(CModeleTraitement& type) const;
    void Changed();
    void Move(int direction);
    CModeleTraitement* TypeAt(int line) const;

    CListModelesTraitement& m_standard;
    CMessageDoc* m_pCurrent;
    CListModelesTraitement* m_pInUse = nullptr;
    BOOL m_bStandardEditable;
    CFile* m_pLockHolder;
    BOOL m_bStandardChanged = FALSE;
    BOOL m_bCurrentChanged = FALSE;
    CString m_strName;
    CString m_strAlias;
    CString m_strActivity;
    int m_nLevel = 0;
    CListBoxModelesTraitement m_list;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
};

// "Nouveau modèle de traitements": the type a new processing model starts
// with, from the standard list or the current model's; "&Définir..." edits
// the standard list. The caller reads the choice of list and the chosen type.
class CDialogNouveauModeleTraitement : public CDialog {
public:
    enum { IDD = 20101 };
    enum : UINT { IDC_STANDARD = 20144, IDC_CURRENT = 20145, IDC_TYPES = 8650, IDC_DEFINE = 20150 };

    // `current`: the processing model shown by the current view, or null;
    // `currentModelType`: the model type of that view's sub-model.
    CDialogNouveauModeleTraitement(CListModelesTraitement& standard, CMessageDoc* current,
                                   const CString& currentModelType, CWnd* parent = nullptr);

    int m_nChoice = 0; // 0 the standard types, 1 the current model's
    CModeleTraitement* GetChosenType() const { return m_pChosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChoice();
    void OnSelChange();
    void OnDefine();

    DECLARE_MESSAGE_MAP()

private:
    CListModelesTraitement* Current() const;
    void Fill();
    void Enable();

    CListModelesTraitement& m_standard;
    CMessageDoc* m_pCurrent;
    CListModelesTraitement* m_pShown = nullptr;
    CModeleTraitement* m_pPreselected = nullptr;
    CModeleTraitement* m_pChosen = nullptr;
};
