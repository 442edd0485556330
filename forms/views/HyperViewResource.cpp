// The design view's checks and exports of the form as a whole: the
// mnemonic check, the export as a resource script, and the binding editor
// that the properties open.

#include "forms/views/HyperView.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/kit/HyperOb.h"
#include "forms/views/LayoutExport.h"

#include "platform/core/CmdTarget.h"
#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <array>

namespace {

constexpr UINT kIdsNoDuplicateMnemonic = 26658;
constexpr UINT kIdsSelectConflicts = 26660;    // "\n\nVoulez-vous sélectionner les éléments en conflit ?"
constexpr UINT kIdsMnemonicsWord = 26666;      // "mnemonic(s)"

// Only A-Z are folded: the standard C classification.
BYTE FoldMnemonic(WORD key)
{
    if (key >= 'A' && key <= 'Z')
        return static_cast<BYTE>(key - 'A' + 'a');
    return static_cast<BYTE>(key & 0xFF);
}

// The accelerator characters of a window-based object, as its control class
// collects them; none for an object that is no window control.
int CollectAccelerators(CHyperOb* object, CWordArray& keys)
{
    auto* control = DYNAMIC_DOWNCAST(CHyperCtrl, object);
    return control ? control->CollectAccelerators(&keys) : 0;
}

// The leading window-based objects of the array.

} // namespace

CString CHyperView::FindDuplicateMnemonics()
{
    std::array<int, 256> counts{};
    const int controls = GetWindowBasedCount();
    for (int i = 0; i < controls; ++i) {
        CWordArray keys;
        CollectAccelerators(GetObjectAt(i), keys);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k)
            ++counts[FoldMnemonic(keys.GetAt(k))];
    }
    CString duplicates;
    for (int c = 1; c < 256; ++c)
        if (counts[static_cast<size_t>(c)] > 1)
            duplicates += static_cast<char>(c);
    return duplicates;
}

void CHyperView::OnCheckMnemonics()
{
    const CString duplicates = FindDuplicateMnemonics();
    if (duplicates.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNoDuplicateMnemonic), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString message;
    message.Format(AfxLoadString(kIdsDuplicateFormat), static_cast<const char*>(AfxLoadString(kIdsMnemonicsWord)));
    for (int i = 0; i < duplicates.GetLength(); ++i)
        message += CString(" '") + duplicates[i] + "'";
    message += AfxLoadString(kIdsSelectConflicts);
    if (AfxMessageBox(message, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;

    ClearSelection(FALSE);
    const int controls = GetWindowBasedCount();
    for (int i = 0; i < controls; ++i) {
        CHyperOb* object = GetObjectAt(i);
        CWordArray keys;
        CollectAccelerators(object, keys);
        BOOL conflicting = FALSE;
        for (INT_PTR k = 0; k < keys.GetSize() && !conflicting; ++k)
            conflicting = duplicates.Find(static_cast<char>(FoldMnemonic(keys.GetAt(k)))) >= 0;
        if (!conflicting)
            continue;
        const BOOL primary = GetPrimaryIndex() < 0;
        object->Select(primary);
        if (primary)
            SetPrimaryIndex(i);
        GetSelection().Add(object);
    }
    OnSelectionChanged(FALSE);
    RefreshSelection(TRUE);
}

void CHyperView::OnUpdateCheckMnemonics(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode()); }

void CHyperView::OnSaveAsResource() { SaveFormAsResource(GetDocument(), kIdsResourceExportFirst); }

void CHyperView::OnUpdateSaveAsResource(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode()); }

// EditBinding is with the script editing (HyperViewScript.cpp).
