/*
 * Splits a model's tables between two list boxes, each line carrying its table's pointer as item
 * data. The buttons and double clicks all go through Move, which carries text and pointer across,
 * notes the change and refreshes the buttons. The caller's list is read when the dialog opens and
 * rewritten only in OnOK, so cancelling leaves it as it was. Tables are neither created nor
 * deleted here; only pointers travel.
 */
#include "dbgen/views/DialogSelectionTables.h"

#include "controls/general/VRBitmapButton.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/ListBox.h"

#include <vector>

// A double click runs the same handler as the button, so it moves all the selected lines, not just
// the one under the mouse.
BEGIN_MESSAGE_MAP(CDialogSelectionTables, CDialog)
    ON_BN_CLICKED(CDialogSelectionTables::IDC_ADD, OnAdd)
    ON_BN_CLICKED(CDialogSelectionTables::IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(CDialogSelectionTables::IDC_ADD_ALL, OnAddAll)
    ON_BN_CLICKED(CDialogSelectionTables::IDC_REMOVE_ALL, OnRemoveAll)
    ON_LBN_DBLCLK(CDialogSelectionTables::IDC_MODEL_TABLES, OnAdd)
    ON_LBN_DBLCLK(CDialogSelectionTables::IDC_CHOSEN_TABLES, OnRemove)
    ON_LBN_SELCHANGE(CDialogSelectionTables::IDC_MODEL_TABLES, OnSelectionChange)
    ON_LBN_SELCHANGE(CDialogSelectionTables::IDC_CHOSEN_TABLES, OnSelectionChange)
END_MESSAGE_MAP()

CDialogSelectionTables::CDialogSelectionTables(CMessageDoc* document, CObList* tables, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pTables(tables), m_pAdd(std::make_unique<CVRBitmapButton>()),
      m_pRemove(std::make_unique<CVRBitmapButton>()), m_pAddAll(std::make_unique<CVRBitmapButton>()),
      m_pRemoveAll(std::make_unique<CVRBitmapButton>())
{
    // Loaded before the dialog has a window: a failure leaves the constructor by exception, and
    // the buttons already made are freed by their unique_ptr.
    m_pAdd->LoadBitmapsOrThrow("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS");
    m_pRemove->LoadBitmapsOrThrow("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS");
    m_pAddAll->LoadBitmapsOrThrow("ADDALLU", "ADDALLD", "ADDALLU", "ADDALLDIS");
    m_pRemoveAll->LoadBitmapsOrThrow("REMOVEALLU", "REMOVEALLD", "REMOVEALLU", "REMOVEALLDIS");
}

// Defined here because the header only declares CVRBitmapButton, and unique_ptr needs the complete
// type to delete it.
CDialogSelectionTables::~CDialogSelectionTables() = default;

// Null when the control is absent or is not a list box, hence the tests in the callers.
CListBox* CDialogSelectionTables::List(UINT id) const
{
    return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(static_cast<int>(id)));
}

BOOL CDialogSelectionTables::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const std::pair<CVRBitmapButton*, UINT> buttons[] = {
        {m_pAdd.get(), IDC_ADD}, {m_pRemove.get(), IDC_REMOVE}, {m_pAddAll.get(), IDC_ADD_ALL},
        {m_pRemoveAll.get(), IDC_REMOVE_ALL}};
    // The controls exist only after the base OnInitDialog, so the buttons cannot be attached any
    // earlier.
    for (const auto& [button, id] : buttons) {
        button->SubclassDlgItem(id, this);
        button->SizeToContent();
    }
    CListBox* model = List(IDC_MODEL_TABLES);
    CListBox* chosen = List(IDC_CHOSEN_TABLES);
    auto add = [](CListBox* list, CObject* object) {
        auto* table = static_cast<CTable*>(object);
        // The pointer goes to the line AddString returns, which in a sorted list need not be the
        // last one. A negative result means that no line was added.
        const int line = list->AddString(table->GetName());
        if (line >= 0)
            list->SetItemDataPtr(line, table);
    };
    if (model && chosen) {
        if (m_pDocument) {
            CObList all;
            m_pDocument->CollectObjectsOfType(CTable::kTypeCode, &all);
            for (POSITION pos = all.GetHeadPosition(); pos;) {
                CObject* table = all.GetNext(pos);
                // Compares pointers, not names. With A, B and C in the model and B in the caller's
                // list, A and C go to the left and B to the right. Without a caller's list all
                // tables go to the left.
                if (!m_pTables || !m_pTables->Find(table))
                    add(model, table);
            }
        }
        if (m_pTables)
            for (POSITION pos = m_pTables->GetHeadPosition(); pos;)
                add(chosen, m_pTables->GetNext(pos));
    }
    UpdateButtons();
    return TRUE;
}

void CDialogSelectionTables::Move(UINT from, UINT to, BOOL all)
{
    CListBox* source = List(from);
    CListBox* target = List(to);
    if (!source || !target)
        return;
    source->SetRedraw(FALSE);
    target->SetRedraw(FALSE);
    std::vector<int> lines;
    for (int line = 0; line < source->GetCount(); ++line)
        if (all || source->GetSel(line) > 0)
            lines.push_back(line);
    // From the last line, so that the lines left keep their numbers.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        // Text and pointer are read before the deletion; afterwards the same number would name the
        // following line.
        CString text;
        source->GetText(*it, text);
        void* data = source->GetItemDataPtr(*it);
        source->DeleteString(static_cast<UINT>(*it));
        const int line = target->AddString(text);
        if (line >= 0)
            target->SetItemDataPtr(line, data);
    }
    // Not reset when a table is moved back: any move counts as a change, even if the lists end up
    // as they began.
    if (!lines.empty())
        m_bChanged = TRUE;
    source->SetRedraw(TRUE);
    target->SetRedraw(TRUE);
    // Nothing was drawn while redraw was off, so both lists are asked to paint again.
    source->Invalidate();
    target->Invalidate();
    UpdateButtons();
}

void CDialogSelectionTables::UpdateButtons()
{
    const CListBox* model = List(IDC_MODEL_TABLES);
    const CListBox* chosen = List(IDC_CHOSEN_TABLES);
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    // The test is for more than zero because a list box reports errors as a negative count.
    enable(IDC_ADD, model && model->GetSelCount() > 0);
    enable(IDC_ADD_ALL, model && model->GetCount() > 0);
    enable(IDC_REMOVE, chosen && chosen->GetSelCount() > 0);
    enable(IDC_REMOVE_ALL, chosen && chosen->GetCount() > 0);
    enable(IDOK, m_bChanged);
}

void CDialogSelectionTables::OnAdd() { Move(IDC_MODEL_TABLES, IDC_CHOSEN_TABLES, FALSE); }

void CDialogSelectionTables::OnRemove() { Move(IDC_CHOSEN_TABLES, IDC_MODEL_TABLES, FALSE); }

void CDialogSelectionTables::OnAddAll() { Move(IDC_MODEL_TABLES, IDC_CHOSEN_TABLES, TRUE); }

void CDialogSelectionTables::OnRemoveAll() { Move(IDC_CHOSEN_TABLES, IDC_MODEL_TABLES, TRUE); }

void CDialogSelectionTables::OnSelectionChange() { UpdateButtons(); }

void CDialogSelectionTables::OnOK()
{
    // The same condition as the OK button's, for a call that comes another way.
    if (!m_bChanged)
        return;
    if (const CListBox* chosen = List(IDC_CHOSEN_TABLES); chosen && m_pTables) {
        // The list is emptied and refilled in the order of the lines, so the object the caller
        // passed stays the same one and only its content changes.
        m_pTables->RemoveAll();
        for (int line = 0; line < chosen->GetCount(); ++line)
            m_pTables->AddTail(static_cast<CObject*>(chosen->GetItemDataPtr(line)));
    }
    EndDialog(IDOK);
}
