/*
 * Edits the conceptual or the logical text of a rule in one code editor, with m_nDescriptionKind
 * telling which of the two the editor holds. Refresh picks the kind from the document's model and
 * fills the editor. A radio click and Commit both save through StoreDescription, which writes only
 * a changed text, and both record the change in m_bChanged, from which Commit decides whether to
 * repaint the figure.
 */
#include "dialogs/panes/PaneDescriptionRegle.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/viewers/ViewerContrainte.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "editor/code/SqlEditorSetup.h"
#include "objects/conceptual/Regle.h"
#include "objects/conceptual/RegleGestion.h"

IMPLEMENT_DYNAMIC(CPaneDescriptionRegle, PropertyPane)

BEGIN_MESSAGE_MAP(CPaneDescriptionRegle, PropertyPane)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CONCEPTUAL, IDC_LOGICAL, OnDescriptionKind)
END_MESSAGE_MAP()

CPaneDescriptionRegle::CPaneDescriptionRegle() : PropertyPane(IDD) {}

CRegle* CPaneDescriptionRegle::GetRule() const { return dynamic_cast<CRegle*>(m_pObject); }

BOOL CPaneDescriptionRegle::OnInitDialog()
{
    PropertyPane::OnInitDialog();
    // The reserved words of the current model's DBMS are highlighted.
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
    if (CDriverSGBD* driver = current ? current->GetDriver() : nullptr)
        m_formatter.AddDriverKeywords(*driver);
    AttachSqlEditor(m_editor, *this, IDC_EDITOR, &m_formatter);
    // FALSE keeps the dialog manager from giving the focus to the first control.
    return FALSE;
}

CString CPaneDescriptionRegle::GetDescription(UINT kind)
{
    CString text;
    if (CRegle* rule = GetRule()) {
        if (kind == IDC_CONCEPTUAL)
            rule->GetConceptualText(text, TRUE, &m_formatter);
        else
            rule->GetLogicalText(text, TRUE, &m_formatter);
    }
    return text;
}

BOOL CPaneDescriptionRegle::StoreDescription(UINT kind)
{
    CRegle* rule = GetRule();
    const CString text = GetDlgItemText(IDC_EDITOR);
    // GetDescription is also what fills the editor, so both sides are in the displayed form and an
    // unedited text isn't written back.
    if (!rule || text == GetDescription(kind))
        return FALSE;
    if (kind == IDC_CONCEPTUAL)
        rule->SetConceptualText(text, TRUE, &m_formatter, TRUE);
    else
        rule->SetLogicalText(text, TRUE, &m_formatter, TRUE);
    return TRUE;
}

void CPaneDescriptionRegle::Refresh()
{
    CRegle* rule = GetRule();
    if (!rule)
        return;
    PropertyPane::Refresh();
    m_bChanged = FALSE;
    // Other kinds of model keep the description last shown.
    const CMessageDoc* document = rule->GetDocument();
    const WORD kind = document ? document->GetModelKind() : 0;
    if (kind == CMessageDoc::kConceptual)
        m_nDescriptionKind = IDC_CONCEPTUAL;
    else if (kind == CMessageDoc::kLogical)
        m_nDescriptionKind = IDC_LOGICAL;
    CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, static_cast<int>(m_nDescriptionKind));
    const BOOL managementRule = rule->GetTypeCode() == CRegleGestion::kTypeCode;
    for (const UINT id : {IDC_SHOW_DESCRIPTION, IDC_CONCEPTUAL, IDC_LOGICAL})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(managementRule ? SW_SHOW : SW_HIDE);
    if (managementRule) {
        auto* figure = dynamic_cast<CViewerRegle*>(m_pFigure);
        CheckDlgButton(IDC_SHOW_DESCRIPTION, figure && figure->GetRuleDisplayWord() ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemText(IDC_EDITOR, GetDescription(m_nDescriptionKind));
}

int CPaneDescriptionRegle::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    CRegle* rule = GetRule();
    if (rule && rule->GetTypeCode() == CRegleGestion::kTypeCode)
        if (auto* figure = dynamic_cast<CViewerRegle*>(m_pFigure)) {
            const BOOL shown = IsDlgButtonChecked(IDC_SHOW_DESCRIPTION) == BST_CHECKED;
            // The display word is reduced to shown or not before the comparison: a stored 1 with
            // the box checked counts as equal and writes nothing.
            if (shown != (figure->GetRuleDisplayWord() != 0)) {
                figure->SetRuleDisplayWord(shown ? 1 : 0);
                m_bChanged = TRUE;
            }
        }
    if (StoreDescription(m_nDescriptionKind))
        m_bChanged = TRUE;
    // The flag may already be set by a radio click that stored a text earlier, so the figure is
    // repainted even when this commit stores nothing itself.
    if (m_bChanged) {
        if (m_pFigure)
            m_pFigure->Invalidate();
        m_bChanged = FALSE;
    }
    // Reached on each accepted commit, so the undo block is ended even when nothing was written.
    if (CMessageDoc* document = m_pObject->GetDocument())
        document->EndUndo(kCommitUndoLabel);
    return 1;
}

void CPaneDescriptionRegle::OnDescriptionKind(UINT id)
{
    if (id == m_nDescriptionKind || !GetRule())
        return;
    // The member names the new kind from the next line on, so the outgoing one is kept to store
    // the typed text under the right description.
    const UINT left = m_nDescriptionKind;
    m_nDescriptionKind = id;
    // What was typed belongs to the description being left.
    CMessageDoc* document = m_pObject->GetDocument();
    // This save happens outside Commit, so it gets an undo block of its own, under the same label.
    if (document)
        document->BeginUndo(kCommitUndoLabel);
    if (StoreDescription(left))
        m_bChanged = TRUE;
    if (document)
        document->EndUndo(kCommitUndoLabel);
    SetDlgItemText(IDC_EDITOR, GetDescription(m_nDescriptionKind));
}
