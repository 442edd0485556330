/*
 * Lets the user pair each primary-key attribute of a parent table with an attribute of the child
 * table, then rebuilds the link's couples from those pairs. The dialog works on its own lines:
 * choosing or removing a child changes a line and the combo box, which offers the child attributes
 * still unpaired. OK compares the lines with the link's couples and, when they differ, replaces
 * the couples, asking through the consistency dialog how to treat pairs whose definitions differ.
 * The list box items hold raw pointers to the lines, so the list must be emptied before the lines
 * are freed.
 */
#include "dialogs/relational/ReferenceJoinDialogs.h"

#include "document/ModelAccess.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {
enum : UINT { kUnpairedQuestion = 38160, kDeleteDerivedQuestion = 51046 };
// What the logical-model option says of differing definitions.
enum : int { kAbandon = 0, kLeaveOut = 1 };
// The choices of the consistency question.
enum : int { kKeepDifferences = 0, kAllDependents = 2 };
} // namespace

// --- Pair list -------------------------------------------------------------------------------

void CListBoxJointure::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CJointureLine*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        if (!line)
            return;
        const int left = rect.left;
        // With column offsets 0, 120 and 140 and a line starting at x = 0, the parent name gets 0
        // to 119, the sign 120 to 139, and the child name the rest up to the right edge.
        DrawColumnText(dc, rect, left + m_nColumns[0], left + m_nColumns[1] - 1,
                       line->parent ? line->parent->GetShortName() : CString());
        DrawColumnText(dc, rect, left + m_nColumns[1], left + m_nColumns[2] - 1, CString("="));
        if (line->child)
            DrawColumnText(dc, rect, left + m_nColumns[2], rect.right, line->child->GetShortName());
    });
}

// --- Consistency question --------------------------------------------------------------------

CDialogCoherenceAttributs::CDialogCoherenceAttributs(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogCoherenceAttributs::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(static_cast<int>(IDC_FIRST), m_strFirst);
    SetDlgItemText(static_cast<int>(IDC_SECOND), m_strSecond);
    // The three radio buttons must keep consecutive ids, because the choice is added to the first
    // one: choice 1 checks 8901. The clamp keeps an out-of-range choice, say 7, on the last
    // button.
    CheckRadioButton(IDC_KEEP, IDC_ALL, static_cast<int>(IDC_KEEP + std::clamp(m_nChoice, 0, 2)));
    return TRUE;
}

void CDialogCoherenceAttributs::OnOK()
{
    for (int choice = 0; choice <= 2; ++choice)
        if (IsDlgButtonChecked(static_cast<int>(IDC_KEEP + choice)) == BST_CHECKED)
            m_nChoice = choice;
    CDialog::OnOK();
}

// --- Reference join --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogJointureReference, CDialog)
    ON_LBN_SELCHANGE(IDC_PAIRS, OnPairSelection)
    ON_CBN_SELCHANGE(IDC_CHILD_ATTRIBUTES, OnChildChosen)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
END_MESSAGE_MAP()

CDialogJointureReference::CDialogJointureReference(CTable* parentTable, CTable* childTable, CPatteCle* link,
                                                   CWnd* parent)
    : CDialog(IDD, parent), m_pParentTable(parentTable), m_pChildTable(childTable), m_pLink(link)
{
}

CDialogJointureReference::~CDialogJointureReference() = default;

CComboBox* CDialogJointureReference::Combo() const
{
    return DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_CHILD_ATTRIBUTES)));
}

BOOL CDialogJointureReference::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(static_cast<int>(IDC_PARENT_NAME), m_pParentTable ? m_pParentTable->GetName() : CString());
    SetDlgItemText(static_cast<int>(IDC_CHILD_NAME), m_pChildTable ? m_pChildTable->GetName() : CString());
    CenterWindow();
    m_pairs.SubclassDlgItem(IDC_PAIRS, this);
    CRect list, heading;
    m_pairs.GetWindowRect(&list);
    // Both rectangles are in screen coordinates, so their difference is an offset inside the list
    // wherever the dialog stands: a list at 100 and a heading at 220 give 120. The three heading
    // ids must stay consecutive.
    for (int i = 0; i < 3; ++i)
        if (CWnd* column = GetDlgItem(static_cast<int>(IDC_COLUMN1 + i))) {
            column->GetWindowRect(&heading);
            m_pairs.m_nColumns[i] = heading.left - list.left;
        }
    // The lines come first, because FillCombo leaves out the attributes that a line already uses.
    FillLines();
    FillCombo();
    if (m_pairs.GetCount() > 0)
        m_pairs.SetCurSel(0);
    // Selecting a line from code sends no selection message, so the rules are applied by hand.
    ApplySelectionRules();
    return TRUE;
}

// Makes one line per primary-key attribute, in the key's order, with the child the link already
// couples to it. Without a parent table or key the list stays empty; without a link every line
// starts unpaired.
void CDialogJointureReference::FillLines()
{
    m_pairs.ResetContent();
    m_lines.clear();
    CClePrimaire* key = m_pParentTable ? m_pParentTable->GetPrimaryKey() : nullptr;
    for (int position = key ? key->GetFirstAttributePos() : -1; position >= 0;) {
        CAttribut* attribute = key->GetNextAttribute(position);
        if (!attribute)
            continue;
        auto line = std::make_unique<CJointureLine>();
        line->parent = attribute;
        line->child = m_pLink ? m_pLink->FindForeignKeyAttribute(attribute) : nullptr;
        // The line's address is passed in place of a text and read back as item data by DrawItem
        // and SelectedLine. It stays valid while m_lines grows, since the vector moves the owning
        // pointers and not the lines.
        m_pairs.AddString(reinterpret_cast<LPCTSTR>(line.get()));
        m_lines.push_back(std::move(line));
    }
}

void CDialogJointureReference::FillCombo()
{
    CComboBox* combo = Combo();
    if (!combo || !m_pChildTable)
        return;
    combo->ResetContent();
    for (int position = m_pChildTable->GetFirstAttributePos(); position >= 0;) {
        CAttribut* attribute = m_pChildTable->GetNextAttribute(position);
        // An attribute that has components is not offered; only those without any can be paired.
        if (!attribute || attribute->GetComponentCount() > 0)
            continue;
        const bool paired = std::any_of(m_lines.begin(), m_lines.end(),
                                        [&](const auto& line) { return line->child == attribute; });
        if (!paired)
            combo->SetItemDataPtr(combo->AddString(attribute->GetShortName()), attribute);
    }
}

CJointureLine* CDialogJointureReference::SelectedLine() const
{
    const int selected = m_pairs.GetCurSel();
    return selected >= 0 ? static_cast<CJointureLine*>(m_pairs.GetItemDataPtr(selected)) : nullptr;
}

// Brings the controls in step with the selected line: the combo box needs a selected line, the
// remove button a paired one. Call it after each change of the selection or of the line's child.
void CDialogJointureReference::ApplySelectionRules()
{
    CJointureLine* line = SelectedLine();
    if (CComboBox* combo = Combo()) {
        combo->EnableWindow(line != nullptr);
        combo->SetCurSel(-1);
    }
    if (CWnd* remove = GetDlgItem(static_cast<int>(IDC_REMOVE)))
        remove->EnableWindow(line && line->child);
}

void CDialogJointureReference::OnPairSelection() { ApplySelectionRules(); }

void CDialogJointureReference::ReturnToCombo(CAttribut* attribute)
{
    CComboBox* combo = Combo();
    if (!combo || !attribute || combo->FindStringExact(-1, attribute->GetShortName()) >= 0)
        return;
    combo->SetItemDataPtr(combo->AddString(attribute->GetShortName()), attribute);
}

// Gives the selected line a new child. If a line holds X and the user picks Y, the line takes Y, Y
// leaves the combo box and X returns to it, unless X is derived and the user agrees to delete it.
void CDialogJointureReference::OnChildChosen()
{
    CComboBox* combo = Combo();
    CJointureLine* line = SelectedLine();
    const int item = combo ? combo->GetCurSel() : -1;
    if (!line || item < 0)
        return;
    auto* chosen = static_cast<CAttribut*>(combo->GetItemDataPtr(item));
    if (!chosen || chosen == line->child)
        return;
    CAttribut* previous = line->child;
    line->child = chosen;
    combo->DeleteString(static_cast<UINT>(item));
    m_pairs.Invalidate(FALSE);
    if (previous) {
        BOOL deleted = FALSE;
        if (previous->IsDerived()) {
            CString question;
            question.Format(GetDLLText(kDeleteDerivedQuestion), static_cast<LPCTSTR>(previous->GetName()));
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                // Undoable through the model; the link keeps no couple of it after OK.
                if (CMessageDoc* document = previous->GetDocument()) {
                    modeldoc::DeleteObject(document, previous, 1);
                    deleted = TRUE;
                }
            }
        }
        // A deleted attribute must not return to the combo box, whose entries carry attribute
        // pointers that a later choice would use.
        if (!deleted)
            ReturnToCombo(previous);
    }
    ApplySelectionRules();
}

void CDialogJointureReference::OnRemove()
{
    CJointureLine* line = SelectedLine();
    if (!line || !line->child)
        return;
    CAttribut* attribute = line->child;
    ReturnToCombo(attribute);
    attribute->ResetViewerStyles();
    line->child = nullptr;
    m_pairs.Invalidate(FALSE);
    ApplySelectionRules();
}

BOOL CDialogJointureReference::PairsDiffer() const
{
    // Whole sets: a pair added for a key attribute the link did not couple
    // is a change as much as a pair that moved.
    std::set<std::pair<LONG, LONG>> pairs, couples;
    // Pairs are keyed child first, parent second, to match the couples' foreign key and referenced
    // ids. Lines (11,1) and (12,2) equal couples (12,2) and (11,1), as order does not count.
    // Unpaired lines add nothing, so removing a coupled child makes the sets differ.
    for (const auto& line : m_lines)
        if (line->child)
            pairs.insert({line->child->GetId(), line->parent->GetId()});
    for (int position = m_pLink->GetFirstCouplePosition(); position >= 0;)
        if (CCoupleAttributs* couple = m_pLink->GetNextCouple(position))
            couples.insert({couple->GetForeignKeyId(), couple->GetReferencedId()});
    return pairs != couples;
}

// Replaces all couples of the link with the dialog's pairs and needs a non-null link, which OnOK
// checks beforehand. The old couples are saved first because the new ones are added one by one,
// and the run can stop halfway.
BOOL CDialogJointureReference::ApplyPairs()
{
    // The couples as they were, to give back when the apply step is abandoned.
    std::vector<std::pair<CAttribut*, CAttribut*>> saved;
    std::vector<CAttribut*> noted;
    for (int position = m_pLink->GetFirstCouplePosition(); position >= 0;)
        if (CCoupleAttributs* couple = m_pLink->GetNextCouple(position)) {
            CAttribut* foreignKey = couple->GetForeignKeyAttribute();
            saved.emplace_back(foreignKey, couple->GetReferencedAttribute());
            // A foreign-key attribute may occur in several couples, but it is noted once, so its
            // styles are reset once after the couples are gone.
            if (foreignKey && std::find(noted.begin(), noted.end(), foreignKey) == noted.end())
                noted.push_back(foreignKey);
        }
    m_pLink->RemoveAllCouples();
    for (CAttribut* attribute : noted)
        attribute->ResetViewerStyles();

    CMessageDoc* document = m_pLink->GetDocument();
    const COptionsMLDR* options = document ? modeldoc::GetOptionsMLDR(document) : nullptr;
    // Without a document or options the user is asked about each difference.
    const int option = options ? options->GetAttributeChange() : COptionsMLDR::kAskFirst;
    // Once "every dependent attribute" is chosen, the later pairs go on in that mode.
    BOOL allDependents = FALSE;
    BOOL abandoned = FALSE;
    auto pair = [&](CAttribut* child, CAttribut* parent) {
        child->SetMandatory(TRUE);
        m_pLink->AddCouple(child, parent);
        child->ResetViewerStyles();
    };
    for (const auto& line : m_lines) {
        CAttribut* child = line->child;
        CAttribut* parent = line->parent;
        if (!child || !parent)
            continue;
        // Pairs with matching definitions are coupled without consulting the option or the user.
        if (CompareDataItemDefinitions(child, parent, nullptr)) {
            pair(child, parent);
            continue;
        }
        if (option == kAbandon) {
            abandoned = TRUE;
            break;
        }
        if (option == kLeaveOut)
            continue;
        // This preset applies when the question is skipped, that is, once the user has chosen
        // every dependent attribute for an earlier pair.
        int choice = kAllDependents;
        if (!allDependents) {
            CDialogCoherenceAttributs question(this);
            question.m_strFirst = child->GetName();
            question.m_strSecond = parent->GetName();
            if (question.DoModal() != IDOK) {
                abandoned = TRUE;
                break;
            }
            choice = question.m_nChoice;
        }
        // The couple exists before the parent's change is propagated. Keeping the differences ends
        // the work on this pair here.
        pair(child, parent);
        if (choice == kKeepDifferences)
            continue;
        // Step by step leaves this FALSE, so the next differing pair asks again. The mode is
        // passed as a copy, so nothing the propagation writes into it can alter the choice
        // remembered here.
        allDependents = choice == kAllDependents;
        int mode = choice;
        parent->PropagateChange(this, &mode, TRUE);
    }
    // If the user cancels at the second of three pairs, the first new couple is already in the
    // link. All couples are therefore removed before the saved ones are added back.
    if (abandoned) {
        m_pLink->RemoveAllCouples();
        for (const auto& [foreignKey, referenced] : saved)
            m_pLink->AddCouple(foreignKey, referenced);
        return FALSE;
    }
    m_pLink->RefreshForeignKeyFigures();
    m_pLink->UpdateIndexes();
    return TRUE;
}

void CDialogJointureReference::OnOK()
{
    if (!m_pLink) {
        EndDialog(IDCANCEL);
        return;
    }
    // One line without a child is enough to ask. Any answer but yes keeps the dialog open with its
    // pairs unchanged.
    const bool unpaired = std::any_of(m_lines.begin(), m_lines.end(), [](const auto& line) { return !line->child; });
    if (unpaired && AfxMessageBox(GetDLLText(kUnpairedQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (PairsDiffer())
        ApplyPairs();
    // The list goes first, so that no item is left pointing to a freed line if the list is drawn
    // again.
    m_pairs.ResetContent();
    m_lines.clear();
    EndDialog(IDOK);
}

// Drops the pairs without writing them to the link, releasing list and lines in the same order as
// OnOK.
void CDialogJointureReference::OnCancel()
{
    m_pairs.ResetContent();
    m_lines.clear();
    CDialog::OnCancel();
}
