#include "dialogs/libraries/DialogTypesUtilisateur.h"

#include "controls/general/WindowPlacement.h"
#include "dialogs/general/DialogListeObjets.h"
#include "diagram/ExchangeHost.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/view/MessageView.h"
#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/relational/GeneratorCaption.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "workspace/Project.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kFirstType = kDataTypeCharacter;
constexpr WORD kOtherType = kDataTypeOther;
constexpr WORD kInteger = kDataTypeInteger; // "NS": what a counter becomes
constexpr int kNameChars = 32, kDescriptionChars = 100, kLengthChars = 5, kPrecisionChars = 2;
constexpr UINT kModelFilter = kIdsConceptualOrLogicalFilter;
constexpr SHORT kConceptualModels = 1;
// Texts of the base library.
constexpr int kTextImportTitle = 10806, kTextImportButton = 10807, kTextImportNotice = 10802,
              kTextImportNoticeCaption = 10809, kTextImportedTypes = 10090, kTextSourceModel = kDllSourceModelCaption,
              kTextDuplicate = 38088, kTextDeleteQuestion = 38089, kTextPropagationCaption = 10167,
              kTextPropagationQuestion = 38093;

int NumberOf(const CString& text) { return static_cast<int>(std::strtol(text.GetString(), nullptr, 10)); }

CString NumberText(int value)
{
    CString text;
    if (value != 0)
        text.Format("%d", value);
    return text;
}

} // namespace

// --- The list ------------------------------------------------------------------------------------

CUserType* CUserTypeListBox::GetType(int line) const
{
    if (line < 0 || line >= GetCount())
        return nullptr;
    return static_cast<CUserType*>(GetItemDataPtr(line));
}

int CUserTypeListBox::FindType(const CUserType* type) const
{
    for (int line = 0; line < GetCount(); ++line)
        if (GetItemDataPtr(line) == type)
            return line;
    return -1;
}

void CUserTypeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* type = reinterpret_cast<const CUserType*>(drawItem->itemData);
    if (!type)
        return;
    CString name, typeText, lengthText;
    type->Describe(name, typeText, lengthText);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, rect.left, rect.left + m_nTypeX, name);
        DrawColumnText(dc, rect, rect.left + m_nTypeX, rect.left + m_nLengthX - 1, typeText);
        DrawColumnText(dc, rect, rect.left + m_nLengthX, rect.right, lengthText);
    });
}

int CUserTypeListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* first = reinterpret_cast<const CUserType*>(compareItem->itemData1);
    const auto* second = reinterpret_cast<const CUserType*>(compareItem->itemData2);
    if (!first || !second)
        return 0;
    const int order = std::strcmp(first->m_strName.GetString(), second->m_strName.GetString());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// --- The dialog ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogTypesUtilisateur, CDialog)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_VALUES, OnValues)
    ON_BN_CLICKED(IDC_L4G, OnL4G)
    ON_BN_CLICKED(IDC_IMPORT, OnImport)
    ON_COMMAND_RANGE(kFirstTypeCommand, kLastTypeCommand, OnTypeCommand)
    ON_COMMAND(kMoreTypesCommand, OnMoreTypes)
    ON_COMMAND(kImportNotice, OnImportNotice)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_IMPORT_LIST, OnSelectionChange)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

CDialogTypesUtilisateur::CDialogTypesUtilisateur(CMessageView* view, BOOL importMode, CWnd* parent,
                                                 CMessageDoc* document)
    : CDialog(IDD, parent), m_bImportMode(importMode), m_pEdited(new CUserType), m_pView(view),
      m_pDocument(view ? view->GetDocument() : document)
{
}

CDialogTypesUtilisateur::~CDialogTypesUtilisateur()
{
    delete m_pEdited;
    for (POSITION pos = m_deletedTypes.GetHeadPosition(); pos;)
        delete m_deletedTypes.GetNext(pos);
}

CMessageDoc* CDialogTypesUtilisateur::GetModel() const { return m_pDocument; }

WORD CDialogTypesUtilisateur::ModelKind() const { return m_pDocument ? m_pDocument->GetModelKind() : 0; }

BOOL CDialogTypesUtilisateur::OnInitDialog()
{
    if (!m_bImportMode)
        CenterWindow();
    CDialog::OnInitDialog();
    for (auto [id, chars] : {std::pair{IDC_NAME, kNameChars}, {IDC_DESCRIPTION, kDescriptionChars},
                             {IDC_LENGTH, kLengthChars}, {IDC_PRECISION, kPrecisionChars}})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(id)))
            edit->LimitText(chars);

    const UINT shown = m_bImportMode ? IDC_IMPORT_LIST : IDC_LIST;
    const UINT hidden = m_bImportMode ? IDC_LIST : IDC_IMPORT_LIST;
    m_list.SubclassDlgItem(shown, this);
    m_list.ShowWindow(SW_SHOW);
    if (CWnd* other = GetDlgItem(hidden))
        other->ShowWindow(SW_HIDE);
    if (m_bImportMode) {
        CString title = GetDLLText(kTextImportTitle);
        if (m_pDocument)
            title += GetWorkspaceNamesHost().GetModelDisplayName(m_pDocument->GetPathName(), FALSE);
        SetWindowText(title);
        SetDlgItemText(IDCANCEL, AfxLoadString(kIdsClose));
        SetDlgItemText(IDOK, GetDLLText(kTextImportButton));
        // The notice comes once the dialog is on the screen.
        PostMessage(WM_COMMAND, kImportNotice);
    }

    if (m_typeButton.SubclassDlgItem(IDC_TYPE_MENU, this))
        m_typeButton.m_nIDMenu = 20300;
    // The columns start where their headings do.
    m_list.SetColumns(HeadingOffset(*this, m_list, IDC_TYPE_HEADING), HeadingOffset(*this, m_list, IDC_LENGTH_HEADING));

    m_workingTypes.DeleteAll();
    if (const CUserTypesMap* types = m_pDocument ? m_pDocument->GetUserTypes() : nullptr)
        types->CopyTo(m_workingTypes);
    FillList();
    // With a 4GL target chosen for the model, "&L4G..." names it.
    CaptionWithGenerator(*this, IDC_L4G, m_pDocument);

    ClearFields();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

void CDialogTypesUtilisateur::FillList()
{
    m_list.ResetContent();
    POSITION pos = m_workingTypes.GetStartPosition();
    while (pos)
        if (CUserType* type = m_workingTypes.GetNextType(pos))
            m_list.AddString(reinterpret_cast<LPCTSTR>(type));
}

void CDialogTypesUtilisateur::NewEditedType()
{
    delete m_pEdited;
    m_pEdited = new CUserType;
}

void CDialogTypesUtilisateur::ClearFields()
{
    NewEditedType();
    if (m_bImportMode)
        m_list.SetSel(-1, FALSE);
    else
        m_list.SetCurSel(-1);
    ShowFields();
    UpdateButtons();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
}

void CDialogTypesUtilisateur::OnClear() { ClearFields(); }

void CDialogTypesUtilisateur::ShowTypeLabel()
{
    CString name, typeText, lengthText;
    m_pEdited->Describe(name, typeText, lengthText);
    if (m_pEdited->m_wDataType != 0 && m_pEdited->m_dwCounter) {
        CString counter;
        counter.Format(AfxLoadString(kIdsCounter), typeText.GetString());
        typeText = counter;
    }
    SetDlgItemText(IDC_TYPE_LABEL, typeText);
}

void CDialogTypesUtilisateur::ShowFields()
{
    SetDlgItemText(IDC_NAME, m_pEdited->m_strName);
    SetDlgItemText(IDC_DESCRIPTION, m_pEdited->m_strLabel);
    SetDlgItemText(IDC_LENGTH, NumberText(NumberOf(m_pEdited->m_strLength)));
    SetDlgItemText(IDC_PRECISION, NumberText(NumberOf(m_pEdited->m_strDecimals)));
    ShowTypeLabel();
}

void CDialogTypesUtilisateur::ReadFields()
{
    m_pEdited->m_strName = GetDlgItemText(IDC_NAME);
    m_pEdited->m_strLabel = GetDlgItemText(IDC_DESCRIPTION);
    m_pEdited->m_strLength = GetDlgItemText(IDC_LENGTH);
    m_pEdited->m_strDecimals = GetDlgItemText(IDC_PRECISION);
}

CUserType* CDialogTypesUtilisateur::GetSelectedType() const
{
    if (!m_list.GetSafeHwnd())
        return nullptr;
    return m_list.GetType(m_bImportMode ? GetFirstSelectedIndex(m_list) : m_list.GetCurSel());
}

void CDialogTypesUtilisateur::UpdateButtons()
{
    const BOOL editing = !m_bImportMode;
    for (UINT id : {IDC_NAME, IDC_DESCRIPTION, IDC_LENGTH, IDC_PRECISION, IDC_TYPE_MENU})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editing);
    for (UINT id : {IDC_CLEAR, IDC_CREATE, IDC_MODIFY, IDC_DELETE, IDC_IMPORT})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(editing ? SW_SHOW : SW_HIDE);
    if (CWnd* l4g = GetDlgItem(IDC_L4G))
        l4g->ShowWindow(editing && ModelKind() == CMessageDoc::kLogical ? SW_SHOW : SW_HIDE);

    const CUserType* selected = GetSelectedType();
    const auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    enable(IDC_VALUES, selected != nullptr);
    enable(IDC_CREATE, !selected && editing);
    enable(IDC_MODIFY, selected && editing);
    enable(IDC_DELETE, selected && editing);
    enable(IDC_L4G, selected && selected->m_wDataType != 0);
    if (selected)
        SetDefID(IDC_MODIFY);
    else
        SetDefID(editing && !GetDlgItemText(IDC_NAME).IsEmpty() ? UINT{IDC_CREATE} : UINT{IDOK});
}

void CDialogTypesUtilisateur::OnSelectionChange()
{
    if (const CUserType* selected = GetSelectedType())
        selected->CopyTo(m_pEdited);
    ShowFields();
    UpdateButtons();
}

void CDialogTypesUtilisateur::OnNameChange() { UpdateButtons(); }

// --- Data type -----------------------------------------------------------------------------------

void CDialogTypesUtilisateur::TakeTypeDefaults()
{
    const WORD type = m_pEdited->m_wDataType;
    const CTypeSizes* sizes = nullptr;
    if (ModelKind() == CMessageDoc::kConceptual && m_pDocument)
        sizes = m_pDocument->GetOptionsMCD();
    else if (ModelKind() == CMessageDoc::kLogical && m_pDocument)
        sizes = m_pDocument->GetOptionsMLDR();
    int length = 0;
    int precision = 0;
    if (sizes && type >= kFirstType && type < kOtherType) {
        length = sizes->GetTypeLength(type - kFirstType);
        precision = sizes->GetTypeDecimals(type - kFirstType);
    }
    if (length < 0) {
        m_pEdited->m_strLength.Empty();
        m_pEdited->m_strDecimals.Empty();
        return;
    }
    m_pEdited->m_strLength.Format("%d", length);
    if (precision < 0)
        m_pEdited->m_strDecimals = "0";
    else
        m_pEdited->m_strDecimals.Format("%d", precision);
}

void CDialogTypesUtilisateur::AfterTypeChange()
{
    ShowTypeLabel();
    if (m_pEdited->m_wDataType == kOtherType) {
        m_pEdited->m_strLength.Empty();
        m_pEdited->m_strDecimals.Empty();
    } else {
        m_pEdited->m_strOtherTypeName.Empty();
        if (m_pEdited->m_wDataType != m_wPreviousType)
            TakeTypeDefaults();
    }
    SetDlgItemText(IDC_LENGTH, NumberText(NumberOf(m_pEdited->m_strLength)));
    SetDlgItemText(IDC_PRECISION, NumberText(NumberOf(m_pEdited->m_strDecimals)));
    if (CWnd* create = GetDlgItem(IDC_CREATE); create && create->IsWindowEnabled())
        GotoDlgCtrl(create);
    else if (CWnd* modify = GetDlgItem(IDC_MODIFY); modify && modify->IsWindowEnabled())
        GotoDlgCtrl(modify);
    UpdateButtons();
}

void CDialogTypesUtilisateur::OnTypeCommand(UINT id)
{
    m_wPreviousType = m_pEdited->m_wDataType;
    m_pEdited->m_wDataType = static_cast<WORD>(kFirstType + (id - kFirstTypeCommand));
    AfterTypeChange();
}

void CDialogTypesUtilisateur::OnMoreTypes()
{
    CDialogTypeDonnee dialog(this);
    dialog.m_strOtherTypeName = m_pEdited->m_strOtherTypeName;
    dialog.m_nRepeated = m_pEdited->m_wMultiValued;
    dialog.m_nValueCount = m_pEdited->m_wValueCount;
    dialog.m_bThreeState = 1;
    dialog.m_bRepetitionAllowed = 1;
    dialog.m_bCounter = m_pEdited->m_dwCounter ? 1 : 0;
    dialog.m_nInitialValue = m_pEdited->m_lInitialValue;
    dialog.m_nIncrement = m_pEdited->m_lIncrement;
    dialog.m_bOtherType = m_pEdited->m_wDataType == kOtherType;
    if (dialog.DoModal() != IDOK)
        return;
    m_wPreviousType = m_pEdited->m_wDataType;
    m_pEdited->m_wMultiValued = static_cast<WORD>(dialog.m_nRepeated);
    m_pEdited->m_wValueCount = static_cast<WORD>(dialog.m_nValueCount);
    m_pEdited->m_strOtherTypeName = dialog.m_strOtherTypeName;
    if (dialog.m_bOtherType)
        m_pEdited->m_wDataType = kOtherType;
    m_pEdited->m_dwCounter = dialog.m_bCounter ? 1 : 0;
    m_pEdited->m_lInitialValue = dialog.m_nInitialValue;
    m_pEdited->m_lIncrement = dialog.m_nIncrement;
    WORD& type = m_pEdited->m_wDataType;
    if (m_pEdited->m_dwCounter && type != kOtherType) {
        m_pEdited->m_strDecimals = "0";
        if (type < 369 || (type >= 375 && type <= 387))
            type = kInteger;
    }
    AfterTypeChange();
}

// --- Create, modify, delete ----------------------------------------------------------------------

BOOL CDialogTypesUtilisateur::Create()
{
    ReadFields();
    if (m_pEdited->m_strName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNameMandatory), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return FALSE;
    }
    if (m_workingTypes.FindByName(m_pEdited->m_strName)) {
        AfxMessageBox(GetDLLText(kTextDuplicate), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return FALSE;
    }
    m_workingTypes.SetLastCode(static_cast<WORD>(m_workingTypes.GetLastCode() + 1));
    m_pEdited->m_wCode = m_workingTypes.GetLastCode();
    CUserType* added = m_workingTypes.AddType(m_pEdited);
    m_pEdited = nullptr; // the working types own it now
    m_list.AddString(reinterpret_cast<LPCTSTR>(added));
    ClearFields();
    return TRUE;
}

void CDialogTypesUtilisateur::OnCreate()
{
    if (!m_bImportMode)
        Create();
}

BOOL CDialogTypesUtilisateur::ValuesFit(const CUserType& type, int length, WORD dataType) const
{
    for (const CString* value : {&type.m_strMinimum, &type.m_strMaximum, &type.m_strDefault})
        if (!IsValueValidForType(*value, length, dataType))
            return FALSE;
    for (POSITION pos = type.m_codedValues.GetHeadPosition(); pos;)
        if (const auto* coded = DYNAMIC_DOWNCAST(CValeurCodee, type.m_codedValues.GetNext(pos)))
            if (!IsValueValidForType(coded->GetValue(), length, dataType))
                return FALSE;
    return TRUE;
}

BOOL CDialogTypesUtilisateur::Modify()
{
    CUserType* selected = GetSelectedType();
    if (!selected)
        return FALSE;
    ReadFields();
    if (m_pEdited->m_strName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNameMandatory), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return FALSE;
    }
    if (m_pEdited->m_strName != selected->m_strName && m_workingTypes.FindByName(m_pEdited->m_strName) &&
        m_workingTypes.FindByName(m_pEdited->m_strName) != selected) {
        AfxMessageBox(GetDLLText(kTextDuplicate), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return FALSE;
    }
    selected->m_strName = m_pEdited->m_strName;
    selected->m_strLabel = m_pEdited->m_strLabel;
    const int newLength = NumberOf(m_pEdited->m_strLength);
    const BOOL logical = ModelKind() == CMessageDoc::kLogical;
    if ((m_pEdited->m_strLength != selected->m_strLength || m_pEdited->m_wDataType != selected->m_wDataType) &&
        newLength != 0 && CDialogControlesValeurs::CheckValueDomains(m_pDocument, logical) &&
        !ValuesFit(*selected, newLength, m_pEdited->m_wDataType) && !CDialogControlesValeurs::AskKeepValues()) {
        m_pEdited->m_strLength = selected->m_strLength;
        m_pEdited->m_strDecimals = selected->m_strDecimals;
        m_pEdited->m_wDataType = selected->m_wDataType;
        m_pEdited->m_strOtherTypeName = selected->m_strOtherTypeName;
    }
    selected->m_strLength = m_pEdited->m_strLength;
    selected->m_strDecimals = m_pEdited->m_strDecimals;
    selected->m_wDataType = m_pEdited->m_wDataType;
    selected->m_strOtherTypeName = m_pEdited->m_strOtherTypeName;
    selected->m_wMultiValued = m_pEdited->m_wMultiValued;
    selected->m_wValueCount = m_pEdited->m_wValueCount;
    // A counter chosen through "Plus..." is part of the definition too.
    selected->m_dwCounter = m_pEdited->m_dwCounter;
    selected->m_lInitialValue = m_pEdited->m_lInitialValue;
    selected->m_lIncrement = m_pEdited->m_lIncrement;
    selected->m_bModified = 1;
    // The name may have changed: the line goes where the sort puts it.
    m_list.DeleteString(static_cast<UINT>(m_list.FindType(selected)));
    m_list.AddString(reinterpret_cast<LPCTSTR>(selected));
    ClearFields();
    return TRUE;
}

void CDialogTypesUtilisateur::OnModify()
{
    if (!m_bImportMode)
        Modify();
}

void CDialogTypesUtilisateur::OnDelete()
{
    CUserType* selected = GetSelectedType();
    if (m_bImportMode || !selected)
        return;
    if (AfxMessageBox(GetDLLText(kTextDeleteQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_workingTypes.RemoveType(selected);
    m_list.DeleteString(static_cast<UINT>(m_list.FindType(selected)));
    m_deletedTypes.AddTail(selected);
    ClearFields();
}

// --- Value controls, 4GL properties, import ------------------------------------------------------

void CDialogTypesUtilisateur::OnValues()
{
    CUserType* selected = GetSelectedType();
    if (!selected)
        return;
    CDialogControlesValeurs dialog(m_pView, m_bImportMode ? 0 : 1, this);
    dialog.LoadFromUserType(selected);
    if (dialog.DoModal() == IDOK)
        selected->m_bModified = 1;
    UpdateButtons();
}

void CDialogTypesUtilisateur::OnL4G()
{
    CUserType* selected = GetSelectedType();
    if (m_bImportMode || !selected || !m_pView)
        return;
    RunCommandReportingFailure([&] {
        CExchangeHost* exchange = GetExchangeHost();
        if (!exchange || !m_pView->LoadGeneratorPlugin(FALSE))
            return;
        // The fields show the type as the plug-in left it.
        if (exchange->UserTypeL4G(m_pView, this, selected) == 1)
            OnSelectionChange();
    });
}

void CDialogTypesUtilisateur::OnImportNotice()
{
    MessageBoxWithCaption(GetDLLText(kTextImportNotice), GetDLLText(kTextImportNoticeCaption),
                          MB_OK | MB_ICONINFORMATION);
}

void CDialogTypesUtilisateur::OnImport()
{
    if (m_bImportMode)
        return;
    CDialogSelectionModele choice(kConceptualModels, kModelFilter, this);
    choice.SetCaption(GetDLLText(kTextSourceModel));
    if (choice.DoModal() != IDOK)
        return;
    const CString path = choice.GetSelectedPath();
    if (path.IsEmpty())
        return;
    FillList();
    ClearFields();
    BOOL openedHere = FALSE;
    auto* source = DYNAMIC_DOWNCAST(
        CMessageDoc, GetWorkspaceProject().OpenOrActivateModel(path, openedHere, 0, CString(), FALSE));
    if (!source)
        return;
    CMessageView* sourceView = nullptr;
    for (POSITION pos = source->GetFirstViewPosition(); pos && !sourceView;)
        sourceView = dynamic_cast<CMessageView*>(source->GetNextView(pos));
    CDialogTypesUtilisateur importer(sourceView, TRUE, this, source);
    importer.m_strTitle = GetDLLText(kTextImportedTypes);
    importer.DoModal();
    // Opening the source may have put its window in front: this model's comes back.
    CCurrentModelHost* frame = GetCurrentModelHost();
    if (!openedHere && frame && m_pView && frame->GetCurrentModelView() != m_pView) {
        if (CFrameWnd* window = m_pView->GetParentFrame())
            window->ActivateFrame();
        frame->SetCurrentModelView(m_pView, TRUE);
    }
    if (m_workingTypes.MergeFrom(importer.m_chosenTypes))
        FillList();
    importer.m_chosenTypes.DeleteAll();
    if (openedHere)
        source->OnCloseDocument();
}

// --- OK ------------------------------------------------------------------------------------------

void CDialogTypesUtilisateur::MoveSelectedToChosen()
{
    std::vector<CUserType*> picked;
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (m_list.GetSel(line) > 0)
            picked.push_back(m_list.GetType(line));
    for (CUserType* type : picked)
        if (type && m_workingTypes.RemoveType(type))
            m_chosenTypes.AddType(type);
}

BOOL CDialogTypesUtilisateur::EditedDiffersFromSelected() const
{
    const CUserType* selected = GetSelectedType();
    const CUserType& edited = *m_pEdited;
    return edited.m_strName != selected->m_strName || edited.m_strLabel != selected->m_strLabel ||
           edited.m_strLength != selected->m_strLength || edited.m_strDecimals != selected->m_strDecimals ||
           edited.m_wDataType != selected->m_wDataType ||
           (edited.m_wDataType == kOtherType && edited.m_strOtherTypeName != selected->m_strOtherTypeName) ||
           edited.m_wMultiValued != selected->m_wMultiValued || edited.m_wValueCount != selected->m_wValueCount ||
           edited.m_dwCounter != selected->m_dwCounter || edited.m_lInitialValue != selected->m_lInitialValue ||
           edited.m_lIncrement != selected->m_lIncrement;
}

void CDialogTypesUtilisateur::ApplyChangedTypes()
{
    CWaitCursor wait;
    BOOL undoOpen = FALSE;
    POSITION pos = m_workingTypes.GetStartPosition();
    while (pos) {
        const CUserType* type = m_workingTypes.GetNextType(pos);
        if (!type || !type->m_bModified)
            continue;
        CObList users;
        BOOL mixed = FALSE;
        type->CollectUsers(m_pDocument, users, mixed);
        if (users.IsEmpty())
            continue;
        CDialogListeObjets question(this);
        question.m_strCaption = GetDLLText(kTextPropagationCaption);
        CString text = GetDLLText(kTextPropagationQuestion);
        text.Replace("%s", type->m_strName);
        question.m_strTitle = text;
        question.m_bQuestion = TRUE;
        question.m_bWithKind = mixed;
        question.m_objects.AddTail(&users);
        if (question.DoModal() != IDOK)
            continue;
        if (!undoOpen)
            undoOpen = m_pDocument->BeginUndo(kUndoUserTypes);
        type->ApplyToItems(users);
    }
    if (undoOpen)
        m_pDocument->EndUndo(kUndoUserTypes);
}

void CDialogTypesUtilisateur::OnOK()
{
    if (m_bImportMode) {
        MoveSelectedToChosen();
        EndDialog(IDOK);
        return;
    }
    if (GetSelectedType()) {
        ReadFields();
        if (EditedDiffersFromSelected()) {
            Modify();
            return;
        }
    } else if (!GetDlgItemText(IDC_NAME).IsEmpty()) {
        Create();
        return;
    }
    if (!m_pDocument) {
        EndDialog(IDOK);
        return;
    }
    // Items of a deleted type keep its definition, without the type.
    for (POSITION pos = m_deletedTypes.GetHeadPosition(); pos;) {
        auto* type = static_cast<CUserType*>(m_deletedTypes.GetNext(pos));
        CObList users;
        BOOL mixed = FALSE;
        type->CollectUsers(m_pDocument, users, mixed);
        for (POSITION user = users.GetHeadPosition(); user;)
            if (auto* item = DYNAMIC_DOWNCAST(CDataItem, users.GetNext(user))) {
                type->ApplyToItem(item);
                item->SetUserType(0);
            }
        delete type;
    }
    m_deletedTypes.RemoveAll();
    if (CUserTypesMap* types = m_pDocument->GetUserTypes())
        m_workingTypes.CopyTo(*types);
    ApplyChangedTypes();
    m_pDocument->MarkModified(TRUE);
    EndDialog(IDOK);
}
