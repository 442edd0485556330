/*
 * Offers the external views or the groups of a source model and copies the selected ones into the
 * target model when OK is pressed. OnInitDialog fills the candidate list once, so sourceModel has
 * to be set before the dialog opens; the object pointer kept behind each line is what the preview
 * and the import both read back through SelectedObjects. The mode chosen in the constructor leads
 * OnOK to ImportViews or ImportGroups. Both look for a namesake in the target model, create or
 * empty it, and then let CopyEntriesTo bring the entries over.
 */
#include "dialogs/conceptual/DialogImportVuesExternes.h"

#include "document/ModelAccess.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <vector>

namespace {

enum : UINT {
    kIdsOverwriteView = 267,
    kDllGroupCaption = 10095,
    kDllGroupHint = 10096,
    kDllGroupLabel = 10107,
};

// Every entry of the view leaves it, each member forgetting the view.
void EmptyView(CVueExterne& view)
{
    // The members are gathered before any removal, because RemoveEntry changes the entry list that
    // the index loop walks. The link is cut on both sides: the item forgets the view, then the
    // view drops the item.
    std::vector<CMessageObject*> members;
    for (int i = 0; i < view.GetEntryCount(); ++i)
        if (CMessageObject* member = view.GetEntryAt(i)->GetObject())
            members.push_back(member);
    for (CMessageObject* member : members) {
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, member))
            item->RemoveExternalView(&view);
        view.RemoveEntry(member);
    }
}

// Works on data items alone: an entry whose object is not a CDataItem stays in the group. As in
// EmptyView, the members are collected first and both ends of the link are removed.
void EmptyGroup(CGroupe& group)
{
    std::vector<CDataItem*> members;
    for (int i = 0; i < group.GetEntryCount(); ++i)
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, group.GetEntryAt(i)->GetObject()))
            members.push_back(item);
    for (CDataItem* item : members) {
        item->RemoveGroup(&group);
        group.RemoveEntry(item);
    }
}

// The selected lines' objects, in list order.
std::vector<CMessageObject*> SelectedObjects(const CListBox& list)
{
    std::vector<CMessageObject*> objects;
    const int count = list.GetSelCount();
    // GetSelCount gives LB_ERR, which is -1, on a single-selection list. Testing for zero or less
    // also keeps that value out of the vector size below.
    if (count <= 0)
        return objects;
    std::vector<int> lines(static_cast<size_t>(count));
    list.GetSelItems(count, lines.data());
    for (int line : lines)
        objects.push_back(static_cast<CMessageObject*>(list.GetItemDataPtr(line)));
    return objects;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogImportVuesExternes, CDialog)
    ON_LBN_SELCHANGE(IDC_CANDIDATES, OnSelchangeCandidates)
    ON_LBN_SELCHANGE(IDC_COMPOSITION, OnSelchangeComposition)
    ON_LBN_DBLCLK(IDC_COMPOSITION, OnDblclkComposition)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogImportVuesExternes::CDialogImportVuesExternes(CMessageDoc* targetModel, SHORT mode, CWnd* parent)
    : CDialog(IDD, parent), m_pTargetModel(targetModel), m_nMode(mode)
{
}

BOOL CDialogImportVuesExternes::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_composition.SubclassDlgItem(IDC_COMPOSITION, this);
    CenterWindow();
    if (auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES)); list && sourceModel) {
        CObList objects;
        modeldoc::CollectObjectsOfType(sourceModel,
                                       m_nMode == kGroupImport ? CGroupe::kTypeCode : CVueExterne::kTypeCode, &objects);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* object = static_cast<CMessageObject*>(objects.GetNext(pos));
            const int line = list->AddString(object->GetName());
            // Stored as a CMessageObject pointer, the same type SelectedObjects casts back to;
            // storing a derived pointer here would break that cast.
            list->SetItemDataPtr(line, object);
        }
    }
    // View import keeps the texts of the dialog template; group import replaces the caption, the
    // hint and the list label.
    if (m_nMode == kGroupImport) {
        // The view's name takes the place of "%s" as it is.
        CString caption = GetDLLString(kDllGroupCaption, 1);
        const int at = caption.Find("%s");
        // With the marker at position 12, Left(12) keeps the text before it and Mid(14) the text
        // after its two characters. Without a marker the caption stays as loaded.
        if (at >= 0)
            caption = caption.Left(at) + (targetView ? targetView->GetName() : CString()) + caption.Mid(at + 2);
        SetWindowText(caption);
        SetDlgItemText(IDC_HINT, GetDLLString(kDllGroupHint, 1));
        SetDlgItemText(IDC_CANDIDATES_LABEL, GetDLLString(kDllGroupLabel, 1));
    }
    UpdateCopyButton();
    return TRUE;
}

// The OK button is the copy button. It is enabled from one selected candidate on; an error value
// from GetSelCount leaves it disabled.
void CDialogImportVuesExternes::UpdateCopyButton()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    if (CWnd* copy = GetDlgItem(IDOK))
        copy->EnableWindow(list && list->GetSelCount() > 0);
}

void CDialogImportVuesExternes::ShowComposition()
{
    // Redrawing is off while the lines are replaced, so every path has to reach the
    // SharedResumeRedraw call at the end.
    m_composition.SendMessage(WM_SETREDRAW, 0, 0);
    m_composition.DeleteLines();
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    const std::vector<CMessageObject*> selected = list ? SelectedObjects(*list) : std::vector<CMessageObject*>{};
    // A composition is shown for exactly one candidate; with none or several the right list stays
    // empty.
    if (selected.size() == 1) {
        const CItemRepeatArray* entries = nullptr;
        if (auto* view = DYNAMIC_DOWNCAST(CVueExterne, selected.front()))
            entries = &view->GetEntryArray();
        else if (auto* group = DYNAMIC_DOWNCAST(CGroupe, selected.front()))
            entries = &group->GetEntryArray();
        for (int i = 0; entries && i < entries->GetCount(); ++i) {
            // Position -1 appends the line. A group is expanded straight away, while it is still
            // the last line, so the next entry lands below its members.
            const int line = m_composition.InsertEntryLine(entries->GetAt(i), -1);
            if (line >= 0 && DYNAMIC_DOWNCAST(CGroupe, entries->GetAt(i)->GetObject()))
                m_composition.Expand(line, line + 1, TRUE);
        }
    }
    SharedResumeRedraw(m_composition);
}

void CDialogImportVuesExternes::OnSelchangeCandidates()
{
    ShowComposition();
    UpdateCopyButton();
}

void CDialogImportVuesExternes::OnSelchangeComposition() { UpdateCopyButton(); }

void CDialogImportVuesExternes::OnDblclkComposition()
{
    const int line = m_composition.GetCurSel();
    auto* record = line >= 0 ? static_cast<CViewContentLine*>(TreeRecordAt(m_composition, line)) : nullptr;
    // Only a group line opens or closes; a double click on a data item does nothing.
    if (!record || record->typeCode != CGroupe::kTypeCode)
        return;
    if (record->expanded)
        m_composition.Collapse(line);
    else
        m_composition.Expand(line, line + 1, FALSE);
}

void CDialogImportVuesExternes::OnDestroy()
{
    // The lines are removed while the list window still exists, before the base class handles the
    // message.
    if (m_composition.GetSafeHwnd())
        m_composition.DeleteLines();
    CDialog::OnDestroy();
}

void CDialogImportVuesExternes::OnOK()
{
    // With either model missing nothing is copied, yet the dialog still closes with IDOK.
    if (m_pTargetModel && sourceModel) {
        if (m_nMode == kViewImport)
            ImportViews();
        else
            ImportGroups();
    }
    EndDialog(IDOK);
}

// --- View import ----------------------------------------------------------------------------------

void CDialogImportVuesExternes::CreateCopy(CVueExterne& source, BOOL underAlias)
{
    // A null pointer makes Clone create the object. Until AddObject accepts it, the copy belongs
    // to this method, which deletes it on each failing path.
    CVRObject* copy = nullptr;
    source.Clone(&copy, 0, 0, FALSE);
    auto* view = DYNAMIC_DOWNCAST(CVueExterne, copy);
    if (!view) {
        delete copy;
        return;
    }
    // Model and id are cleared so that the copy enters the target as a new object and not under
    // the identity of its source.
    view->SetDocument(nullptr);
    view->SetId(0);
    if (underAlias) {
        // A source named "Client" with the alias "CLI" becomes a view named "CLI" with the alias
        // "Client".
        view->SetName(source.GetAlias());
        view->SetAlias(source.GetName());
    }
    if (!modeldoc::AddObject(m_pTargetModel, view)) {
        delete view;
        return;
    }
    source.CopyEntriesTo(m_pTargetModel, view);
}

int CDialogImportVuesExternes::Overwrite(CVueExterne& source, CVueExterne& existing, BOOL compositionOnly)
{
    CString question;
    question.Format(AfxLoadString(kIdsOverwriteView), static_cast<LPCTSTR>(source.GetName()));
    const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    // No and Cancel both leave before anything is changed; the caller tells them apart.
    if (answer != IDYES)
        return answer;
    EmptyView(existing);
    if (!compositionOnly) {
        // The characteristics come over; the view keeps its id, its model and its name.
        const LONG id = existing.GetId();
        CMessageDoc* model = existing.GetDocument();
        const CString name = existing.GetName();
        // Given an existing object, Clone writes over it. Model, id and name are therefore saved
        // first and put back afterwards, or the model would hold the view under the wrong
        // identity.
        CVRObject* target = &existing;
        existing.PrepareModify();
        source.Clone(&target, 0, 0, FALSE);
        existing.SetDocument(model);
        existing.SetId(id);
        existing.SetName(name);
    }
    source.CopyEntriesTo(m_pTargetModel, &existing);
    return IDYES;
}

void CDialogImportVuesExternes::ImportViews()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    if (!list)
        return;
    const BOOL otherKind = modeldoc::GetModelKind(sourceModel) != modeldoc::GetModelKind(m_pTargetModel);
    for (CMessageObject* object : SelectedObjects(*list)) {
        auto* source = DYNAMIC_DOWNCAST(CVueExterne, object);
        if (!source)
            continue;
        auto* namesake = DYNAMIC_DOWNCAST(CVueExterne, modeldoc::FindObject(m_pTargetModel, CVueExterne::kTypeCode,
                                                                                    source->GetName()));
        const CString alias = source->GetAlias();
        int answer = IDYES;
        // The alias is used only between models of different kinds, and only if no view already
        // has the source's name.
        if (otherKind && !alias.IsEmpty() && !namesake) {
            // Across model kinds a view goes by its alias.
            auto* aliased =
                DYNAMIC_DOWNCAST(CVueExterne, modeldoc::FindObject(m_pTargetModel, CVueExterne::kTypeCode, alias));
            // The view found must point back. For source "Client" with alias "CLI", a target view
            // "CLI" is its counterpart only if that view's alias is "Client"; then just the
            // composition is replaced.
            if (aliased && aliased->GetAlias() == source->GetName())
                answer = Overwrite(*source, *aliased, TRUE);
            else
                CreateCopy(*source, TRUE);
        } else if (namesake) {
            answer = Overwrite(*source, *namesake, FALSE);
        } else {
            CreateCopy(*source, FALSE);
        }
        // No skips this view and goes on to the next. Cancel ends the import, and the views
        // already copied stay.
        if (answer == IDCANCEL)
            return;
    }
}

// --- Group import ---------------------------------------------------------------------------------

void CDialogImportVuesExternes::ImportGroups()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_CANDIDATES));
    if (!list)
        return;
    for (CMessageObject* object : SelectedObjects(*list)) {
        auto* source = DYNAMIC_DOWNCAST(CGroupe, object);
        if (!source)
            continue;
        auto* target =
            DYNAMIC_DOWNCAST(CGroupe, modeldoc::FindObject(m_pTargetModel, CGroupe::kTypeCode, source->GetName()));
        if (!target) {
            CVRObject* copy = nullptr;
            source->Clone(&copy, 0, 0, FALSE);
            target = DYNAMIC_DOWNCAST(CGroupe, copy);
            if (!target) {
                delete copy;
                continue;
            }
            target->SetDocument(nullptr);
            target->SetId(0);
            if (!modeldoc::AddObject(m_pTargetModel, target)) {
                delete target;
                continue;
            }
        } else if (target != source) {
            // A namesake is emptied without a question. When source and target are the same object
            // this is skipped, since it would throw away the very entries to be copied.
            EmptyGroup(*target);
        }
        source->CopyEntriesTo(m_pTargetModel, target);
        int index = 0;
        // A group already in the view is not added twice. The back link from group to view is made
        // only when AddEntry succeeds, which keeps both sides in step.
        if (targetView && !targetView->FindEntryOf(target, index))
            if (targetView->AddEntry(-1, target, "0,1"))
                target->InsertExternalView(-1, targetView);
    }
}
