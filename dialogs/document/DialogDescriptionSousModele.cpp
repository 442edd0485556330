/*
 * Shows the properties of a model, or of one sub-model when a sub-model pointer is given, and lets
 * the user edit them. Data exchange moves most texts between the controls and m_description, the
 * dialog's own copy, where the result is left for the caller; annotation, notes and document go
 * into it straight from a second small dialog. For a sub-model, OnOK also checks that the name is
 * free and moves the main-object mark, which changes the model's objects at once rather than
 * through the description.
 */
#include "dialogs/document/DialogDescriptionSousModele.h"

#include "dialogs/general/SmallDialogs.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/ProjectMembership.h"
#include "foundation/DataObject.h"
#include "foundation/MethodObject.h"
#include "platform/ui/ComboBox.h"
#include "document/MessageDoc.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Exception.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "objects/conceptual/Entite.h"
#include "objects/relational/Table.h"
#include "workspace/Project.h"

namespace {


enum : UINT {
    kIdsSubModelDescription = 1119,
};

struct Limit {
    UINT id;
    int chars;
};
// By the ids in the class: name and author 32 characters, label 100, version 5. A control
// renumbered in the header must be renumbered here too, or its limit is silently skipped.
constexpr Limit kLimits[] = {{8142, 32}, {223, 100}, {8147, 32}, {215, 5}};

} // namespace

// --- The dialog -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDescriptionSousModele, CDialog)
    ON_EN_CHANGE(IDC_NAME, OnNameChanged)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_NOTES, OnNotes)
    ON_BN_CLICKED(IDC_DOCUMENT, OnDocument)
END_MESSAGE_MAP()

CDialogDescriptionSousModele::CDialogDescriptionSousModele(CMessageDoc* document, CVuePartielle* subModel,
                                                           const ModelDescription& description, CWnd* parent)
    : CDialog(IDD, parent), m_description(description), m_strModified(FormatDate(description.modified)),
      m_strCreated(FormatDate(description.created)), m_strFormerName(description.name), m_pDocument(document),
      m_pSubModel(subModel)
{
    // The pictures must be loaded before OnInitDialog, which sizes each button to its content.
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_notesButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS") ||
        !m_documentButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS"))
        AfxThrowResourceException();
}

BOOL CDialogDescriptionSousModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_notesButton, IDC_NOTES},
                              std::pair{&m_documentButton, IDC_DOCUMENT}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    // This limits typing only: a longer text already filled in by the data exchange stays whole.
    for (const Limit& limit : kLimits)
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(limit.id))))
            edit->LimitText(limit.chars);
    if (m_pSubModel) {
        // A sub-model's own description: the model's caption stays for the model.
        SetWindowText(AfxLoadString(m_description.isNew ? kIdsNewSubModel : kIdsSubModelDescription));
        FillMainObjects();
    } else {
        for (const UINT id : {IDC_MAIN_GROUP, IDC_MAIN_LABEL, IDC_MAIN_OBJECT})
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->ShowWindow(SW_HIDE);
        DropMainObjectRows();
    }
    // Centring follows DropMainObjectRows, which takes height off the bottom; done earlier, the
    // shortened window would sit too high.
    CenterWindow();
    // Long paths are shortened in their middle.
    m_path.SubclassDlgItem(IDC_PATH, this);
    // The data exchange wrote the path before the control was subclassed, so it is set again for
    // the subclass to receive it.
    SetDlgItemText(IDC_PATH, m_description.path);
    // A model of the workspace's project is of that project.
    if (CWnd* project = GetDlgItem(IDC_PROJECT); project && !m_description.path.IsEmpty()
        && GetWorkspaceProject().FindDocument(m_description.path))
        project->EnableWindow(FALSE);
    // Called once by hand so that OK starts disabled when the description came with an empty name.
    OnNameChanged();
    return TRUE;
}

void CDialogDescriptionSousModele::DropMainObjectRows()
{
    // The hidden group's 60 units go; OK and Cancel, below it, come up with the bottom edge.
    CRect rows(0, 0, 0, kMainObjectRows);
    // Dialog units become pixels by the dialog's font: one vertical unit is an eighth of the base
    // height, so with a base of 16 pixels the 60 units give a dy of 120.
    MapDialogRect(&rows);
    const int dy = rows.Height();
    for (const int id : {IDOK, IDCANCEL})
        if (CWnd* button = GetDlgItem(id)) {
            CRect r;
            button->GetWindowRect(&r);
            // MoveWindow places a child in its parent's client coordinates, while GetWindowRect
            // answers in screen coordinates.
            ScreenToClient(&r);
            button->MoveWindow(r.left, r.top - dy, r.Width(), r.Height());
        }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogDescriptionSousModele::FillMainObjects()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MAIN_OBJECT));
    if (!combo)
        return;
    combo->ResetContent();
    const WORD kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    // For other kinds the combo stays empty and m_pMainObject null, so OnOK finds no difference
    // and leaves the marks alone.
    if (kind != CMessageDoc::kConceptual && kind != CMessageDoc::kLogical) {
        combo->EnableWindow(FALSE);
        return;
    }
    // Every figure counts, shown or not.
    const BOOL iterateAll = m_pSubModel->GetIterateAll();
    // The switch belongs to the sub-model and outlives the dialog, so a return added before it is
    // restored would leave it on.
    m_pSubModel->SetIterateAll(TRUE);
    int mainLine = -1;
    for (int i = 0; i < m_pSubModel->GetFigureCount(CVuePartielle::kDrawingOrder); ++i) {
        CFigure* figure = m_pSubModel->GetFigureAt(i, CVuePartielle::kDrawingOrder);
        CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        if (!object)
            continue;
        const WORD type = object->GetTypeCode();
        UINT label = 0;
        // The label is also the filter: it stays 0 for an object this kind of model does not list,
        // such as a table in a conceptual model.
        if (kind == CMessageDoc::kConceptual && (type == CEntite::kTypeCode || type == CRelation::kTypeCode))
            label = type == CEntite::kTypeCode ? kIdsEntity : kIdsRelation;
        else if (kind == CMessageDoc::kLogical && type == CTable::kTypeCode)
            label = kIdsTable;
        if (!label)
            continue;
        bool listed = false;
        // Pointers are compared, not texts: an object with two figures gets one line, while two
        // objects sharing a name get one each.
        for (int line = 0; line < combo->GetCount() && !listed; ++line)
            listed = combo->GetItemDataPtr(line) == object;
        if (listed)
            continue;
        const int line = combo->AddString(AfxLoadString(label) + " " + object->GetName());
        combo->SetItemDataPtr(line, object);
        auto* method = DYNAMIC_DOWNCAST(CMethodObject, object);
        // The first object marked for this sub-model's code wins, and OnOK later compares the
        // choice with it. Without one, mainLine stays -1 and nothing is selected.
        if (mainLine < 0 && method && method->HasSubModelState2(m_pSubModel->GetCode())) {
            mainLine = line;
            m_pMainObject = object;
        }
    }
    m_pSubModel->SetIterateAll(iterateAll);
    combo->SetCurSel(mainLine);
}

void CDialogDescriptionSousModele::OnNameChanged()
{
    CString name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!name.IsEmpty());
}

CString CDialogDescriptionSousModele::FormatDate(const CTime& time)
{
    CString text;
    // 5 March 1998 gives "5/3/1998".
    text.Format("%d/%d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

void CDialogDescriptionSousModele::DoDataExchange(CDataExchange* dx)
{
    // Runs towards the controls when the dialog opens and back when CDialog::OnOK accepts. The
    // date strings are display copies, so the times in m_description are not touched.
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_description.path);
    DDX_Text(dx, IDC_MODIFIED, m_strModified);
    DDX_Text(dx, IDC_CREATED, m_strCreated);
    DDX_Text(dx, IDC_VERSION, m_description.version);
    DDX_Text(dx, IDC_LABEL, m_description.label);
    DDX_Text(dx, IDC_AUTHOR, m_description.author);
    DDX_Text(dx, IDC_NAME, m_description.name);
    DDX_Text(dx, IDC_PROJECT, m_description.project);
    DDX_Text(dx, IDC_MODEL_TYPE, m_description.modelType);
}

void CDialogDescriptionSousModele::OnOK()
{
    CString name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    // CDialog::OnOK reads the name from the control, so the trimmed text has to be put back there.
    SetDlgItemText(IDC_NAME, name);
    CString former = m_strFormerName;
    former.TrimLeft();
    former.TrimRight();
    // The upper-case copies serve the comparison only: "Sales" changed to "SALES" gives the same
    // text twice, and the search for a duplicate is skipped.
    CString upper = name;
    upper.MakeUpper();
    former.MakeUpper();
    // A change of case alone is no new name.
    if (m_pSubModel && m_pDocument && upper != former) {
        for (POSITION pos = m_pDocument->GetFirstSubModelPosition(); pos;) {
            auto* other = static_cast<CVuePartielle*>(m_pDocument->GetNext(pos));
            if (other != m_pSubModel && CompareTextNoCase(other->GetName(), name) == 0) {
                MessageBoxWithCaption(AfxLoadString(kIdsSubModelExists), AfxLoadString(kIdsSubModelChange),
                    MB_OK | MB_ICONEXCLAMATION);
                if (CWnd* edit = GetDlgItem(IDC_NAME))
                    edit->SetFocus();
                // Returning without CDialog::OnOK keeps the dialog open, with the main object
                // still unchanged.
                return;
            }
        }
        m_pDocument->SetModifiedFlag();
    }
    // The main object of the sub-model changes with the combo's choice.
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MAIN_OBJECT)); combo && m_pSubModel) {
        const int line = combo->GetCurSel();
        auto* chosen = line >= 0 ? static_cast<CMessageObject*>(combo->GetItemDataPtr(line)) : nullptr;
        // Null stands for no main object on both sides, so confirming an unchanged choice marks
        // and redraws nothing.
        if (chosen != m_pMainObject) {
            const WORD code = static_cast<WORD>(m_pSubModel->GetCode());
            if (auto* previous = DYNAMIC_DOWNCAST(CDataObject, m_pMainObject))
                previous->SetSubModelState2(code, FALSE);
            if (auto* data = DYNAMIC_DOWNCAST(CDataObject, chosen))
                data->SetSubModelState2(code, TRUE);
            // The main object is kept in the model's file.
            if (m_pDocument)
                m_pDocument->SetModifiedFlag();
            // The sub-model's own diagram view is preferred, with the document's first one as
            // fallback. Both objects are redrawn, since one loses the mark and the other gains it.
            CMessageView* view = DiagramViewOf(m_pSubModel->GetView());
            if (!view)
                view = GetFirstDiagramView(m_pDocument);
            if (view) {
                if (m_pMainObject)
                    view->RefreshObjectFigures(m_pMainObject);
                if (chosen)
                    view->RefreshObjectFigures(chosen);
            }
        }
    }
    CDialog::OnOK();
}

void CDialogDescriptionSousModele::EditText(UINT captionButton, CString& text)
{
    CDialogSaisieValeur editor(this);
    const CString caption = GetDlgItemText(captionButton);
    // The name is passed as now typed, accepted or not. The text, a field of m_description, is
    // replaced only when the small dialog ends with OK.
    editor.Setup(GetDlgItemText(IDC_NAME), caption, text);
    if (editor.DoModal() == IDOK)
        text = editor.m_strValue;
}

void CDialogDescriptionSousModele::OnAnnotation()
{
    EditText(IDC_ANNOTATION, m_description.annotation);
}

void CDialogDescriptionSousModele::OnNotes()
{
    EditText(IDC_NOTES, m_description.notes);
}

void CDialogDescriptionSousModele::OnDocument()
{
    EditText(IDC_DOCUMENT, m_description.document);
}
