/*
 * Loads, checks and stores the name, alias and description of the object a properties pane shows.
 * Every change to the name or alias edit runs a quiet check, and while that check fails the pane
 * holds the mouse capture, so a click elsewhere comes back here and triggers the full check with
 * its messages. A name held by another object of the same type is refused or, where allowed, the
 * edited figure is replaced by one of that other object. The commit writes only what differs and
 * returns with the undo block still open, so its caller must close it.
 */
#include "dialogs/panes/NamedObjectPane.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/PosteTravail.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "records/ModelOptions.h"

#include <utility>

// Both edits share one update handler, because the quiet check judges name and alias as a pair.
IMPLEMENT_DYNAMIC(NamedObjectPane, PropertyPane)

BEGIN_MESSAGE_MAP(NamedObjectPane, PropertyPane)
    ON_EN_UPDATE(NamedObjectPane::kNameEdit, OnNameEditUpdate)
    ON_EN_UPDATE(NamedObjectPane::kAliasEdit, OnNameEditUpdate)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr int kDescriptionLimit = 100;
constexpr int kProcessingNameLimit = 32;
constexpr UINT kIdsNameTaken = 1104;      // another name, please
constexpr UINT kIdsOfferDuplicate = 1226; // "...Voulez-vous créer un duplicata de cet objet ?"
constexpr SHORT kDeleteMode = 99;
// Display options of a figure: the name is shown; the alias is shown.
constexpr int kShowsName = 1;
constexpr int kShowsAlias = 54;

// Items whose name edit shows the short name: property, attribute, information.
bool ShowsShortName(WORD typeCode) { return typeCode == 4 || typeCode == 6 || typeCode == 12; }

// Gives null without a document or for a model kind not listed here, so callers must test the
// result before reading a rule.
const CNamingRules* NamingRulesOf(const CMessageDoc* document)
{
    if (!document)
        return nullptr;
    switch (document->GetModelKind()) {
    case CMessageDoc::kConceptual: return document->GetOptionsMCD();
    case CMessageDoc::kLogical: return document->GetOptionsMLDR();
    case CMessageDoc::kProcessing: return document->GetOptionsMGA();
    default: return nullptr;
    }
}

// Upper case wins if both flags are set; 0 leaves the typed case alone.
DWORD CaseStyle(BOOL upper, BOOL lower)
{
    if (upper)
        return ES_UPPERCASE;
    return lower ? static_cast<DWORD>(ES_LOWERCASE) : 0;
}

} // namespace

NamedObjectPane::NamedObjectPane(UINT templateId) : PropertyPane(templateId) {}
NamedObjectPane::~NamedObjectPane() = default;

// A non-null document therefore implies a non-null m_pObject, which FindNamesake, IsNameValid and
// ValidateName rely on when they use the object without testing it.
CMessageDoc* NamedObjectPane::GetDocument() const { return m_pObject ? m_pObject->GetDocument() : nullptr; }

short NamedObjectPane::GetModelKind() const
{
    const CMessageDoc* document = GetDocument();
    // 0 stands for "no document".
    return document ? static_cast<short>(document->GetModelKind()) : 0;
}

// --- Loading -------------------------------------------------------------------------------------

void NamedObjectPane::SetLimits()
{
    // An edit that is absent gives null here; the limits are then skipped for it alone.
    auto* name = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(kNameEdit));
    auto* alias = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(kAliasEdit));
    if (auto* description = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(kDescriptionEdit)))
        description->LimitText(kDescriptionLimit);
    ApplyNamingLimits(GetDocument(), name, alias);
}

// Either edit may be null. Model kinds other than the three handled here keep the limits and
// styles they had.
void ApplyNamingLimits(const CMessageDoc* document, CEdit* name, CEdit* alias)
{
    if (!document)
        return;
    const WORD kind = document->GetModelKind();
    if (kind == CMessageDoc::kProcessing) {
        if (name)
            name->LimitText(kProcessingNameLimit);
        if (alias)
            alias->LimitText(kProcessingNameLimit);
        // Processing models take the fixed length and leave here, so their case styles are never
        // touched.
        return;
    }
    if (kind != CMessageDoc::kConceptual && kind != CMessageDoc::kLogical)
        return;
    const CNamingRules* rules = NamingRulesOf(document);
    if (!rules)
        return;
    // Both bits are removed before at most one is added; otherwise an edit that was upper case
    // under earlier rules could end up carrying both styles.
    constexpr DWORD kCaseStyles = ES_UPPERCASE | ES_LOWERCASE;
    if (name) {
        name->LimitText(rules->GetNameMaxLength());
        name->ModifyStyle(kCaseStyles, CaseStyle(rules->GetNameUpper(), rules->GetNameLower()));
    }
    if (alias) {
        alias->LimitText(rules->GetAliasMaxLength());
        alias->ModifyStyle(kCaseStyles, CaseStyle(rules->GetAliasUpper(), rules->GetAliasLower()));
    }
}

void NamedObjectPane::Refresh()
{
    // With no object the controls keep their text, and the base refresh is skipped too.
    if (!m_pObject)
        return;
    PropertyPane::Refresh();
    CString name;
    GetObjectName(name);
    SetDlgItemText(kNameEdit, name);
    SetDlgItemText(kAliasEdit, m_pObject->GetAlias());
    SetDlgItemText(kDescriptionEdit, m_pObject->GetLibelle());
}

void NamedObjectPane::GetObjectName(CString& name)
{
    if (m_pObject)
        m_pObject->GetNameInto(name);
    else
        name.Empty();
}

CMessageObject* NamedObjectPane::FindNamesake(const CString& name)
{
    CMessageDoc* document = GetDocument();
    // The search is limited to the object's own type, so objects of different types may share a
    // name. It can return m_pObject itself, which callers must not treat as a clash.
    return document ? document->FindObject(m_pObject->GetTypeCode(), name) : nullptr;
}

// --- Checks --------------------------------------------------------------------------------------

int NamedObjectPane::IsNameValid()
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return 1;
    const short kind = GetModelKind();
    // The checks may correct these strings, but they are local copies: the edits stay as typed, so
    // the user is not disturbed in the middle of a word.
    CString name = GetDlgItemText(kNameEdit);
    CString alias = GetDlgItemText(kAliasEdit);
    if (!document->CheckObjectName(kind, nullptr, &name, FALSE))
        return 0;
    if (!document->CheckObjectAlias(kind, nullptr, &alias, FALSE))
        return 0;
    // Tested after the check, so a name that the correction emptied is refused as well.
    if (name.IsEmpty())
        return 0;
    CMessageObject* other = FindNamesake(name);
    return !other || other == m_pObject ? 1 : 0;
}

void NamedObjectPane::RefuseName()
{
    // Holding the capture sends the next mouse click to OnLButtonDown, which validates again
    // before letting the user go.
    SetCapture();
    CString name;
    if (m_pObject && ShowsShortName(m_pObject->GetTypeCode()))
        name = m_pObject->GetShortName();
    else
        GetObjectName(name);
    SetDlgItemText(kNameEdit, name);
    if (CWnd* edit = GetDlgItem(kNameEdit))
        edit->SetFocus();
}

int NamedObjectPane::ValidateName(int interactive)
{
    // With validation switched off everything is accepted, including a duplicate name.
    if (!m_bValidationOn)
        return 1;
    CMessageDoc* document = GetDocument();
    if (!document)
        return 1;
    CString alias = GetDlgItemText(kAliasEdit);
    CString name = GetDlgItemText(kNameEdit);
    // Held until the function returns, so it covers the messages of the document's checks as well
    // as the boxes below.
    CPropertiesWindow::ModalLock modal(GetPropertiesWindow());
    const short kind = GetModelKind();

    // The document's checks correct the text in place; what they changed goes back to the edit.
    const struct {
        UINT editId;
        CString* text;
        BOOL (CMessageDoc::*check)(short, CWnd*, CString*, BOOL);
    } checks[] = {{kNameEdit, &name, &CMessageDoc::CheckObjectName},
                  {kAliasEdit, &alias, &CMessageDoc::CheckObjectAlias}};
    // The name is checked before the alias, and the first failure stops the loop, gets the focus
    // and leaves the other text unchecked.
    for (const auto& check : checks) {
        const CString typed = *check.text;
        if (!(document->*check.check)(kind, this, check.text, interactive)) {
            if (interactive)
                SetCapture();
            SetDlgItemText(check.editId, *check.text);
            if (CWnd* edit = GetDlgItem(check.editId))
                edit->SetFocus();
            return 0;
        }
        // Rewritten only when changed, since setting the text moves the caret and fires the update
        // handler again.
        if (*check.text != typed)
            SetDlgItemText(check.editId, *check.text);
    }

    // Uses the corrected name, not the typed one: a correction can itself produce a clash.
    CMessageObject* other = FindNamesake(name);
    if (!other || other == m_pObject)
        return 1;

    CWnd* main = AfxGetMainWnd();
    if (main)
        main->EnableWindow(FALSE);
    const CString caption = AfxLoadString(kIdsNameCaption);
    // An object with an owner, or of the CPosteTravail type, gets only the plain message; answer
    // then stays IDNO and leads to the refusal below.
    const bool mayDuplicate = !m_pObject->GetOwner() && m_pObject->GetTypeCode() != CPosteTravail::kTypeCode;
    int answer = IDNO;
    if (mayDuplicate)
        answer = MessageBoxWithCaption(AfxLoadString(kIdsOfferDuplicate), caption, MB_ICONEXCLAMATION | MB_YESNO);
    else
        MessageBoxWithCaption(AfxLoadString(kIdsNameTaken), caption, MB_ICONEXCLAMATION | MB_OK);
    if (main)
        main->EnableWindow(TRUE);

    if (answer != IDYES) {
        RefuseName();
        return 0;
    }
    // The clashing text is taken out of the edit first, since the edited object is not being
    // renamed but replaced.
    CString current;
    GetObjectName(current);
    SetDlgItemText(kNameEdit, current);
    ReplaceByNamesake(other);
    return 1;
}

void NamedObjectPane::ReplaceByNamesake(CMessageObject* other)
{
    // Kept in locals because moving the window to the new figure may change m_pObject and
    // m_pFigure, while the deletion below must still hit the old ones.
    CMessageObject* object = m_pObject;
    CViewerMessageObject* figure = m_pFigure;
    CMessageDoc* document = GetDocument();
    CMessageView* view = figure ? DiagramViewOf(figure->GetSubModelView()) : nullptr;
    if (!view)
        view = GetFirstDiagramView(document);
    CVuePartielle* subModel = view ? view->GetActiveSubModel() : nullptr;
    // Leaves before the undo block is opened, so nothing has to be closed.
    if (!subModel || !figure)
        return;

    document->BeginUndo(kDuplicateUndoLabel);
    const CRect place = figure->GetRect();
    // A namesake already drawn somewhere has its first figure copied; one without figures gets a
    // new one. If neither yields a figure, nothing is deleted.
    CFigure* made = nullptr;
    if (CFigure* first = other->GetViewerAt(0))
        made = first->CopyToView(subModel);
    else
        made = subModel->AddFigure(other, FALSE);
    if (made) {
        const CRect rect = made->GetRect();
        // Keeps the old top left corner with the new figure's own size: old corner (100, 50) and a
        // new figure of 80 by 40 give (100, 50, 180, 90).
        made->SetRect(place.left, place.top, place.left + rect.Width(), place.top + rect.Height());
        made->Invalidate();
        subModel->RemoveFromSelection(figure);
        subModel->AddToSelection(made);
        // The window moves to the figure that stays before the edited one goes;
        // the definition pane of the same kind is kept, so this pane goes on.
        if (CPropertiesWindow* window = GetPropertiesWindow())
            window->SetFigure(DYNAMIC_DOWNCAST(CViewerMessageObject, made));
        else
            view->UpdatePropertiesWindow();
        // An object drawn more than once loses only this figure and lives on in the others; with a
        // single figure the object itself is deleted.
        if (object->GetViewerIds().GetSize() > 1)
            document->DeleteObject(figure, kDeleteMode);
        else
            document->DeleteObject(object, kDeleteMode);
        // Never left holding what was just deleted.
        if (m_pObject == object || m_pFigure == figure)
            SetObject(other, DYNAMIC_DOWNCAST(CViewerMessageObject, made));
    }
    document->EndUndo(kDuplicateUndoLabel);
}

void NamedObjectPane::OnNameEditUpdate()
{
    // Correcting the text by hand is enough to free the mouse, without a message.
    if (IsNameValid()) {
        if (CWnd::GetCapture() == this)
            CWnd::ReleaseCapture();
    } else {
        SetCapture();
    }
}

void NamedObjectPane::OnLButtonDown(UINT flags, CPoint point)
{
    // The click is used up either way; the user clicks again once the capture is released.
    if (CWnd::GetCapture() == this) {
        // The click meant to leave the pane: the full check first, with its messages.
        if (ValidateName(1) && IsNameValid() && CWnd::GetCapture() == this)
            CWnd::ReleaseCapture();
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

// --- Commit --------------------------------------------------------------------------------------

int NamedObjectPane::Commit(int interactive)
{
    // On failure nothing is stored, and the callers below return without closing an undo block.
    if (!PropertyPane::Commit(interactive))
        return 0;
    CMessageDoc* document = GetDocument();
    CString alias = GetDlgItemText(kAliasEdit);
    const CString name = GetDlgItemText(kNameEdit);
    const short kind = GetModelKind();
    const CNamingRules* rules = NamingRulesOf(document);
    const BOOL autoAlias = rules && rules->GetAutoNames();
    BOOL repaint = FALSE;

    CString current;
    GetObjectName(current);
    // Suppose the check turns the old name "Client" into "CLIENT" and the alias is "CLIENT": it
    // counts as mirrored and is emptied, then refilled from the new name if automatic names are
    // on. An alias such as "CLI" is kept.
    if (name != current) {
        // An alias that only mirrored the old name follows the rename.
        CString mirrored = current;
        document->CheckObjectAlias(kind, nullptr, &mirrored, FALSE);
        if (alias.Collate(mirrored) == 0)
            alias.Empty();
        RenameObject(name);
        repaint = TRUE;
        if (CPropertiesWindow* window = GetPropertiesWindow())
            window->SetNameChanged();
    }
    // Also fills an alias the user left blank, even when the name has not changed.
    if (alias.IsEmpty() && autoAlias) {
        alias = name;
        document->CheckObjectAlias(kind, nullptr, &alias, FALSE);
        SetDlgItemText(kAliasEdit, alias);
    }
    if (alias != m_pObject->GetAlias()) {
        m_pObject->SetAlias(alias);
        // Only a figure that shows the alias, or no name at all, changes.
        if (m_pFigure &&
            (!m_pFigure->GetDisplayOption(kShowsName, FALSE) || m_pFigure->GetDisplayOption(kShowsAlias, FALSE)))
            repaint = TRUE;
    }
    const CString description = GetDlgItemText(kDescriptionEdit);
    if (description != m_pObject->GetLibelle()) {
        m_pObject->SetLibelle(description);
        repaint = TRUE;
    }
    // A rename has already repainted, but before the new alias and description were stored, so the
    // figures are drawn again with the final values.
    if (repaint)
        RepaintObjectFigures();
    return 1;
}

void NamedObjectPane::RenameObject(const CString& newName)
{
    if (!m_pObject)
        return;
    // Copied before SetName, because the document needs the old name to follow the rename.
    const CString oldName = m_pObject->GetName();
    if (newName == oldName)
        return;
    m_pObject->SetName(newName);
    if (CMessageDoc* document = GetDocument())
        document->RenameObject(m_pObject, oldName);
    AfterRename();
}

void NamedObjectPane::AfterRename()
{
    if (CPropertiesWindow* window = GetPropertiesWindow())
        window->UpdateTitle();
    RepaintObjectFigures();
}

void NamedObjectPane::RepaintObjectFigures()
{
    // Without a figure there is no view to reach, so nothing is redrawn.
    if (!m_pObject || !m_pFigure)
        return;
    if (CMessageView* view = DiagramViewOf(m_pFigure->GetSubModelView()))
        view->RefreshObjectFigures(m_pObject);
}

// --- Shared by several panes ---------------------------------------------------------------------

void NamedObjectPane::GetShortName(CString& name)
{
    if (m_pObject)
        name = m_pObject->GetShortName();
    else
        name.Empty();
}

CMessageObject* NamedObjectPane::FindQualifiedNamesake(const CString& name)
{
    auto* item = DYNAMIC_DOWNCAST(CDataItem, m_pObject);
    CMessageDoc* document = GetDocument();
    if (!item || !document)
        return nullptr;
    // Data items are looked up under their owner: owner "Client" and name "Code" search for
    // "Client.Code", so the same short name may exist under two owners. Without an owner the bare
    // name is used.
    const CString owner = item->OwnerName();
    return document->FindObject(item->GetTypeCode(), owner.IsEmpty() ? name : owner + "." + name);
}

void NamedObjectPane::RenameDataItem(const CString& newName)
{
    auto* item = DYNAMIC_DOWNCAST(CDataItem, m_pObject);
    // Compares short names only, as the edit does not carry the owner's part.
    if (!item || newName == item->ShortName())
        return;
    // Keeps the owner's part and follows in the document's name index.
    item->RenameShortName(newName);
    AfterRename();
}

int NamedObjectPane::CommitNamedOnly(int interactive)
{
    // The qualified call bypasses virtual dispatch, so an overriding Commit can delegate here
    // without calling itself forever.
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    // Closes the block left open by a successful commit; for panes with no further controls to
    // write.
    if (CMessageDoc* document = GetDocument())
        document->EndUndo(kCommitUndoLabel);
    return 1;
}
