/*
 * Lets the user tie an object to an external view found anywhere in the project. FillList gathers
 * view names with the paths of the models holding them into the list box's map and adds one line
 * per name; GetSelected and UpdateButtons later read the selected line against that map, so lines
 * and map must be rebuilt together. Associating and detaching write the reference to the project
 * and close the dialog. Creating views and editing a composition open a model and run a further
 * dialog inside an undo step.
 */
#include "dialogs/conceptual/DialogAssociationVueExterne.h"

#include "diagram/view/MessageView.h"
#include "dialogs/conceptual/DialogChoixFiltre.h"
#include "dialogs/conceptual/DialogVuesExternes.h"
#include "dialogs/conceptual/ExternalViewContentLink.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/VueExterne.h"
#include "workspace/Project.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDialogAssociationVueExterne, CDialog)
    ON_LBN_SELCHANGE(IDC_VIEWS, OnSelchange)
    ON_LBN_DBLCLK(IDC_VIEWS, OnDblclk)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_DETACH, OnDetach)
    ON_BN_CLICKED(IDC_COMPOSITION, OnComposition)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogAssociationVueExterne::CDialogAssociationVueExterne(CMessageObject* object, CWnd* parent)
    : CDialog(IDD, parent), m_pObject(object)
{
    m_list.m_bTypeCode34 = TRUE;
}

BOOL CDialogAssociationVueExterne::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_VIEWS, this);
    FillList();
    return TRUE;
}

void CDialogAssociationVueExterne::FillList()
{
    // Redrawing is held off while the lines are rebuilt and resumes near the end of this method,
    // which has no early return between the two.
    m_list.SendMessage(WM_SETREDRAW, 0, 0);
    m_list.DeleteLines();
    m_list.m_pathsByName.clear();
    CProject& project = GetWorkspaceProject();
    CMapStringToOb names;
    project.CollectObjectNames(CVueExterne::kTypeCode, names, CProject::kAllModels, CString());
    for (POSITION pos = names.GetStartPosition(); pos;) {
        CString name;
        CObject* list = nullptr;
        names.GetNextAssoc(pos, name, list);
        auto* paths = static_cast<CStringList*>(list);
        std::vector<CString>& known = m_list.m_pathsByName[name];
        for (POSITION p = paths->GetHeadPosition(); p;)
            known.push_back(paths->GetNext(p));
        // The map holds bare pointers and does not delete its values, so each list is freed here
        // once its paths are copied.
        delete paths;
    }
    CString referencePath;
    CString referenceName;
    const BOOL referenced = project.GetReferenceObject(m_pObject, referencePath, referenceName);
    if (referenced) {
        // A reference to a view that is gone still shows, under its own name.
        std::vector<CString>& known = m_list.m_pathsByName[referenceName];
        if (std::find(known.begin(), known.end(), referencePath) == known.end())
            known.push_back(referencePath);
    }
    // Lines are added only now, after the object's own reference has been merged in, so that a
    // missing view also gets its line.
    for (const auto& [name, paths] : m_list.m_pathsByName)
        m_list.AddNameLine(name);
    if (referenced) {
        int nameLine = -1;
        const int modelLine = m_list.ExpandToModel(referenceName, referencePath, &nameLine);
        // The line of the exact model is preferred; if it cannot be found, the view's name line is
        // selected instead.
        if (nameLine >= 0)
            m_list.SetCurSel(modelLine >= 0 ? modelLine : nameLine);
    }
    SharedResumeRedraw(m_list);
    UpdateButtons();
}

BOOL CDialogAssociationVueExterne::GetSelected(CString& name, CString& path) const
{
    const CModelTreeLine* record = m_list.SelectedLine();
    if (!record)
        return FALSE;
    name = record->name;
    // Lines deeper than level 1 stand for a model and carry its path; level 1 lines carry only the
    // view's name.
    if (record->level > 1) {
        path = record->path;
        return TRUE;
    }
    const auto paths = m_list.m_pathsByName.find(record->name);
    // A name line yields the first known path. For a view held by models A and B that is A, an
    // arbitrary pick, which is why UpdateButtons disables associating and composition on such a
    // line.
    path = paths != m_list.m_pathsByName.end() && !paths->second.empty() ? paths->second.front() : CString();
    return TRUE;
}

void CDialogAssociationVueExterne::UpdateButtons()
{
    if (CWnd* detach = GetDlgItem(IDC_DETACH))
        detach->EnableWindow(GetWorkspaceProject().HasReferenceObject(m_pObject));
    if (CWnd* create = GetDlgItem(IDC_CREATE))
        create->EnableWindow(TRUE);
    BOOL single = FALSE;
    if (const CModelTreeLine* record = m_list.SelectedLine()) {
        if (record->level > 1) {
            single = TRUE;
        } else {
            const auto paths = m_list.m_pathsByName.find(record->name);
            // A name held by one model at most identifies its view without opening the line. With
            // two models, one of the model lines has to be selected first.
            single = paths == m_list.m_pathsByName.end() || paths->second.size() <= 1;
        }
    }
    for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_COMPOSITION)})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(single);
}

void CDialogAssociationVueExterne::OnSelchange() { UpdateButtons(); }

void CDialogAssociationVueExterne::OnDblclk() { m_list.ToggleSelectedName(); }

void CDialogAssociationVueExterne::OnOK()
{
    CString name;
    CString path;
    if (GetSelected(name, path))
        GetWorkspaceProject().SetReferenceObject(m_pObject, path, name);
    EndDialog(IDOK);
}

void CDialogAssociationVueExterne::OnDetach()
{
    // An empty path and name clear the reference.
    GetWorkspaceProject().SetReferenceObject(m_pObject, CString(), CString());
    m_list.SetCurSel(-1);
    EndDialog(IDOK);
}

void CDialogAssociationVueExterne::OnComposition()
{
    CString name;
    CString path;
    if (!GetSelected(name, path))
        return;
    CDiagramState* state = nullptr;
    auto* externalView = DYNAMIC_DOWNCAST(CVueExterne, CMessage::OpenModelAndFind(name, path, &state, FALSE));
    // The list may be older than the models: if the view is not found there, the list is reloaded
    // instead of opening a composition.
    if (!externalView) {
        FillList();
        return;
    }
    // The models' states may have changed with the opening.
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (CModelTreeLine* record = m_list.LineAt(line)) {
            const CDocumentHeader* header = GetWorkspaceProject().FindModelHeader(record->path);
            // A model line is available only while its header has a loaded document; name lines
            // are never marked so.
            record->available = record->level > 1 && header && header->GetDocument();
        }
    m_list.Invalidate();
    // The undo step belongs to the object's own document, not to the model that holds the view.
    // Begin and end test the same pointer, so they stay paired.
    CMessageDoc* own = m_pObject ? m_pObject->GetDocument() : nullptr;
    if (own)
        modeldoc::BeginUndo(own, kUndoLabel);
    RunExternalViewContent(this, DiagramViewOf(state), externalView);
    if (own)
        modeldoc::EndUndo(own, kUndoLabel);
    UpdateButtons();
}

void CDialogAssociationVueExterne::OnCreate()
{
    CString name;
    CString path;
    // With a selection, the new views go into the selected line's model; the model chooser appears
    // only when nothing is selected.
    if (!GetSelected(name, path)) {
        // Any model of the project that can hold external views.
        path = CDialogChoixFiltre::ChooseDataModel(this, FALSE);
        if (path.IsEmpty())
            return;
    }
    CDiagramState* diagram = nullptr;
    // The empty name asks for no particular view: the call serves to open the model and obtain its
    // diagram.
    CMessage::OpenModelAndFind(CString(), path, &diagram, FALSE);
    CMessageDoc* document = diagram ? diagram->GetDiagramDocument() : nullptr;
    if (!document)
        return;
    modeldoc::BeginUndo(document, kUndoLabel);
    CDialogVuesExternes dialog(DiagramViewOf(diagram), this);
    dialog.DoModal();
    modeldoc::EndUndo(document, kUndoLabel);
    // The dialog may have added, renamed or removed views, so names and paths are collected again.
    FillList();
}

void CDialogAssociationVueExterne::OnDestroy()
{
    // The lines are deleted while the list window still exists; the handle test covers a list that
    // was never attached.
    if (m_list.GetSafeHwnd())
        m_list.DeleteLines();
    CDialog::OnDestroy();
}
