/*
 * Edits the property descriptors of one object, of a multiple selection, or of a form and its
 * frame together, and draws a strip of tabs. An Init call hands over the lists; selecting a line
 * loads the descriptor's value into the member for its kind, and UpdateData shows it in the
 * editor. Saving runs the other way and, with a set of lists, copies the value to the same
 * position in the others. ApplyAndUpdate writes descriptors to the objects and sets m_bApplied,
 * without which the revert methods do nothing. FreeObjects deletes the lists.
 */
#include "forms/dialogs/PropertyDlgBase.h"

#include "forms/dialogs/AnchorSnapsDlg.h"
#include "forms/dialogs/ChoiceListDlg.h"
#include "forms/dialogs/FontFileChoosers.h"
#include "forms/dialogs/HyperBitmapDlg.h"
#include "forms/dialogs/LayersDlg.h"
#include "forms/dialogs/LocalVarsDlg.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/views/HyperRunView.h"

#include "controls/general/ColourPicker.h"
#include "controls/general/CoolComboPopup.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

namespace {

// The descriptor as the class its kind stands for; null when it is not one.
template <class T>
T* As(CPropOb* prop)
{
    return DYNAMIC_DOWNCAST(T, prop);
}

} // namespace

// --- CPropertyDlgBase -----------------------------------------------------------------------------

CPropertyDlgBase::CPropertyDlgBase(UINT templateId, CWnd* parent)
    : CNSFlexDialog(templateId, parent)
{
}

// The qualified call says what happens anyway: during this destructor a virtual call no longer
// reaches a derived FreeObjects.
CPropertyDlgBase::~CPropertyDlgBase()
{
    CPropertyDlgBase::FreeObjects();
}

// Null for a missing list or an index out of range, so callers can pass on the result of a failed
// lookup and test once.
CPropOb* CPropertyDlgBase::GetProp(int index) const
{
    if (!m_pList || index < 0 || index >= m_pList->GetSize())
        return nullptr;
    return m_pList->GetProp(index);
}

// Takes over `list`; FreeObjects deletes it later. Passing the list already held keeps it instead
// of deleting it under the caller. The other targets are cleared because GetFirstObject and the
// apply methods choose their work by which pointers are set.
void CPropertyDlgBase::InitForObject(CPropObArray* list, CHyperVBPSOb* object, const CString& caption)
{
    if (list != m_pList)
        FreeObjects();
    m_pList = list;
    m_pObject = object;
    m_pSelection = nullptr;
    m_pFormOb = nullptr;
    m_pFrameOb = nullptr;
    m_strCaption = caption;
    // Nothing of the new list has been applied yet, so a Cancel now has nothing to take back.
    m_bApplied = FALSE;
}

// Takes over the set and the flags, which must come from new[] because FreeObjects uses delete[].
// The selection array is not deleted here.
void CPropertyDlgBase::InitForSelection(CPropObArraySet* set, int* flags, CObArray* selection, const CString& caption)
{
    if (set != m_pListSet)
        FreeObjects();
    m_pListSet = set;
    // The first list of the set stands for the whole selection in the box. It still belongs to the
    // set and must not be deleted separately.
    m_pList = (set && set->GetSize() > 0) ? set->GetList(0) : nullptr;
    m_pChanged = flags;
    m_pSelection = selection;
    m_pObject = nullptr;
    m_pFormOb = nullptr;
    m_pFrameOb = nullptr;
    m_strCaption = caption;
    m_bApplied = FALSE;
}

// One list serves both objects, so reverting it takes back the changes to the form and to the
// frame.
void CPropertyDlgBase::InitForForm(CPropObArray* list, CHyperVBPSOb* form, CHyperVBPSOb* frame, const CString& caption)
{
    if (list != m_pList)
        FreeObjects();
    m_pList = list;
    m_pFormOb = form;
    m_pFrameOb = frame;
    m_pObject = nullptr;
    m_pSelection = nullptr;
    m_strCaption = caption;
    m_bApplied = FALSE;
}

// Gives one object to stand for whatever is being edited: the single object, else the form, else
// the frame, else the first of the selection. Null when none is set.
CHyperVBPSOb* CPropertyDlgBase::GetFirstObject() const
{
    if (m_pObject)
        return m_pObject;
    if (m_pFormOb)
        return m_pFormOb;
    if (m_pFrameOb)
        return m_pFrameOb;
    if (m_pSelection && m_pSelection->GetSize() > 0)
        return static_cast<CHyperVBPSOb*>(m_pSelection->GetAt(0));
    return nullptr;
}

CHyperRunView* CPropertyDlgBase::GetFirstView() const
{
    auto* base = DYNAMIC_DOWNCAST(CHyperBaseOb, GetFirstObject());
    return RunViewOf(base);
}

CFormSite* CPropertyDlgBase::GetFirstSite() const { return GetFirstView(); }

// Deletes either the set or the single list, never both, because with a set m_pList points into
// it. All pointers are nulled, so a second call, such as the destructor's, does nothing.
void CPropertyDlgBase::FreeObjects()
{
    delete[] m_pChanged;
    m_pChanged = nullptr;
    if (m_pListSet)
        delete m_pListSet; // deletes every list, the first included
    else
        delete m_pList;
    m_pListSet = nullptr;
    m_pList = nullptr;
}

// Two passes: each object hears of the edited property before the first one is updated, so an
// update never runs while others in the selection have yet to be told.
void CPropertyDlgBase::ForwardEdited(CObArray* selection, UINT propertyId, BOOL redraw)
{
    if (!selection)
        return;
    for (int i = 0; i < selection->GetSize(); ++i)
        if (auto* object = static_cast<CHyperVBPSOb*>(selection->GetAt(i)))
            object->OnPropertyEdited(propertyId);
    for (int i = 0; i < selection->GetSize(); ++i)
        if (auto* object = static_cast<CHyperVBPSOb*>(selection->GetAt(i)))
            object->OnUpdate(redraw, 0);
}

// A set is applied as a whole, guided by the change flags. A single list is applied descriptor by
// descriptor.
void CPropertyDlgBase::ApplyLists()
{
    if (m_pListSet) {
        m_pListSet->ApplyAll(m_pChanged);
        return;
    }
    if (!m_pList)
        return;
    const DISPID current = GetCurrentDispId();
    for (int i = 0; i < m_pList->GetSize(); ++i) {
        CPropOb* prop = m_pList->GetProp(i);
        if (!prop)
            continue;
        // Only the edited control property is written again, not the others.
        const DISPID id = prop->GetDispId();
        // A dispatch id of -1 marks a property that is not the control's own, and these are
        // written each time. With 5 as the current id, descriptors with ids -1, 5 and 7 lead to
        // two writes: -1 and 5.
        if (id != -1 && id != current)
            continue;
        // The exception is caught inside the loop, so one property that fails does not keep the
        // later ones from being applied. CUserException has to be caught first, being derived from
        // CException, and passes without a message.
        try {
            prop->Apply();
        } catch (const CUserException&) {
        } catch (const CException& e) {
            e.ReportError(MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

// The final write on OK. It sends no OnUpdate; callers that need the objects refreshed do it after
// the dialog ends.
void CPropertyDlgBase::ApplyAll()
{
    ApplyLists();
    for (CHyperVBPSOb* object : {m_pObject, m_pFormOb, m_pFrameOb})
        if (object)
            object->SetOwnerObject(nullptr);
}

// Applies while the dialog stays open. The object is told which property was edited before it is
// updated, and m_bApplied makes a later Cancel take the change back.
void CPropertyDlgBase::ApplyAndUpdate()
{
    ApplyLists();
    m_bApplied = TRUE;
    const UINT id = GetCurrentPropertyId();
    if (m_pObject) {
        m_pObject->OnPropertyEdited(id);
        m_pObject->OnUpdate(2, 0);
    }
    if (m_pListSet)
        ForwardEdited(m_pSelection, id, 2);
    if (m_pFrameOb)
        m_pFrameOb->OnUpdate(2, 0);
    if (m_pFormOb)
        m_pFormOb->OnUpdate(2, 0);
}

void CPropertyDlgBase::ApplyAndSaveDefault()
{
    // Goes through the list's own ApplyAll, so the dispatch id test in ApplyLists plays no part
    // and the whole list is written before the defaults are saved.
    if (m_pList)
        m_pList->ApplyAll();
    if (m_pObject)
        m_pObject->SaveAsDefault();
    m_bApplied = TRUE;
}

// Puts back the values of a selection or of a single object and tells the objects, in the same
// order as for an edit: property first, then update. Form and frame are left to RevertAll.
void CPropertyDlgBase::RevertObject()
{
    if (!m_bApplied)
        return;
    const UINT id = GetCurrentPropertyId();
    if (m_pListSet) {
        m_pListSet->RevertAll();
        ForwardEdited(m_pSelection, id, 2);
    } else if (m_pObject && m_pList) {
        m_pList->RevertAll();
        m_pObject->OnPropertyEdited(id);
        m_pObject->OnUpdate(1, 0);
    }
}

// Without an earlier apply the objects still have their old values, so there is nothing to do. A
// set or a single object goes to RevertObject; what remains is the form and frame pair with its
// shared list.
void CPropertyDlgBase::RevertAll()
{
    if (!m_bApplied)
        return;
    if (m_pListSet || m_pObject) {
        RevertObject();
        return;
    }
    if (m_pList)
        m_pList->RevertAll();
    if (m_pFrameOb)
        m_pFrameOb->OnUpdate(1, 0);
    if (m_pFormOb)
        m_pFormOb->OnUpdate(1, 0);
}

// --- CPropertyBoxBase -----------------------------------------------------------------------------

CPropertyBoxBase::CPropertyBoxBase(UINT templateId, CWnd* parent)
    : CPropertyDlgBase(templateId, parent)
{
}

// The selected descriptor and the slots by kind point into the lists just deleted, so they are
// cleared with them. The Init calls reach this version through the virtual call when they replace
// a list.
void CPropertyBoxBase::FreeObjects()
{
    CPropertyDlgBase::FreeObjects();
    m_nSelectedLine = -1;
    m_pSelectedProp = nullptr;
    std::fill(std::begin(m_pCurrent), std::end(m_pCurrent), nullptr);
}

// Gives the descriptor last loaded for a kind. A kind outside the slot table gives null, and
// ExchangeCurrent then falls back on the selected descriptor.
CPropOb* CPropertyBoxBase::GetCurrentOfKind(int kind) const
{
    return (kind >= 0 && kind < kPropKindSlots) ? m_pCurrent[kind] : nullptr;
}

UINT CPropertyBoxBase::GetCurrentPropertyId() const
{
    return m_pSelectedProp ? m_pSelectedProp->m_nPropId : 0;
}

// With nothing selected the result is -1, and ApplyLists then writes none of the control's own
// properties.
DISPID CPropertyBoxBase::GetCurrentDispId() const
{
    return m_pSelectedProp ? m_pSelectedProp->GetDispId() : -1;
}

// Sets the flag at the selected descriptor's position in the first list, for the set's ApplyAll to
// read. The flag array therefore needs one entry for each descriptor of that list. Returns the
// position, or -1 when nothing is selected or found.
int CPropertyBoxBase::MarkChanged()
{
    if (!m_pList || !m_pSelectedProp)
        return -1;
    int index = -1;
    for (int i = 0; i < m_pList->GetSize(); ++i)
        if (m_pList->GetAt(i) == m_pSelectedProp)
            index = i;
    if (index >= 0 && m_pChanged)
        m_pChanged[index] = 1;
    return index;
}

// LB_SETCURSEL sends no selection-change notification, so this moves the highlight without loading
// another property.
void CPropertyBoxBase::SelectLine(int line)
{
    if (CListBox* list = GetPropertyList())
        list->SetCurSel(line);
}

int CPropertyBoxBase::GetListSelection()
{
    CListBox* list = GetPropertyList();
    return list ? list->GetCurSel() : -1;
}

// The first match counts; -1 when no descriptor has the id.
int CPropertyBoxBase::FindProperty(UINT propertyId) const
{
    for (int i = 0; i < GetPropCount(); ++i)
        if (GetProp(i) && GetProp(i)->m_nPropId == propertyId)
            return i;
    return -1;
}

// Copies the descriptor's value into the member for its kind, so that editing works on a copy
// until SaveCurrent. Each case returns only when the descriptor really has the class its kind
// promises; otherwise it breaks out to ExchangeOtherKind, as unknown kinds do.
void CPropertyBoxBase::LoadCurrent(CPropOb* prop)
{
    switch (prop->m_nValueKind) {
    case kPropKindInt:
        if (auto* p = As<CPropInt>(prop)) {
            m_nValue = p->m_nValue;
            return;
        }
        break;
    case kPropKindLong:
        if (auto* p = As<CPropLong>(prop)) {
            m_lValue = p->m_lValue;
            return;
        }
        break;
    case kPropKindDouble:
        if (auto* p = As<CPropDbl>(prop)) {
            m_dValue = p->m_dValue;
            return;
        }
        break;
    case kPropKindString:
        if (auto* p = As<CPropStr>(prop)) {
            m_strValue = p->m_strValue;
            return;
        }
        break;
    case kPropKindFile:
        if (auto* p = As<CPropFile>(prop)) {
            m_strValue = p->m_strValue;
            return;
        }
        break;
    case kPropKindChoice:
        if (auto* p = As<CPropCombo>(prop)) {
            // A choice has no member of its own: the combo's selection is the working value, and
            // SaveCurrent reads it from there.
            if (CComboBox* combo = GetChoiceList())
                p->FillChoices(combo);
            return;
        }
        break;
    case kPropKindColour:
        if (auto* p = As<CPropColor>(prop)) {
            CComboBox* combo = GetColourList();
            if (combo && prop->m_nEditorCtrl == kPropEditorColourList) {
                // Deselected first, so that a colour missing from the list shows no entry rather
                // than the one left by the previous property.
                combo->SetCurSel(-1);
                for (int i = 0; i < combo->GetCount(); ++i)
                    if (static_cast<COLORREF>(combo->GetItemData(i)) == p->m_crValue) {
                        combo->SetCurSel(i);
                        break;
                    }
            }
            // Set for the list editor too, since the popup starts from this colour and OnNotify
            // compares with it.
            m_crColour = p->m_crValue;
            return;
        }
        break;
    case kPropKindFont:
        if (auto* p = As<CPropFont>(prop)) {
            m_font = p->m_value;
            return;
        }
        break;
    case kPropKindPicture:
        if (auto* p = As<CPropBitmap>(prop)) {
            m_picture.CopyFrom(p->m_value);
            return;
        }
        break;
    case kPropKindLocals:
        if (auto* p = As<CPropLocal>(prop)) {
            m_locals.CopyFrom(&p->m_value);
            return;
        }
        break;
    case kPropKindChoiceList:
        if (auto* p = As<CPropChoice>(prop)) {
            m_choices.CopyFrom(&p->m_value);
            return;
        }
        break;
    case kPropKindScript:
        if (auto* p = As<CPropBasic>(prop)) {
            m_binding = p->m_value;
            return;
        }
        break;
    case kPropKindAnchors:
        if (auto* p = As<CPropAnchor>(prop)) {
            m_anchors.CopyFrom(&p->m_value);
            return;
        }
        break;
    case kPropKindLayers:
        if (auto* p = As<CPropLayer>(prop)) {
            m_layers.CopyFrom(&p->m_value);
            return;
        }
        break;
    case kPropKindActiveX:
        if (auto* p = As<CPropOcx>(prop)) {
            m_ocx.CopyFrom(p->m_value);
            return;
        }
        break;
    default:
        break;
    }
    ExchangeOtherKind(FALSE);
}

// The mirror of LoadCurrent, with the same test of kind and class, so a value goes back by the way
// it came. A case added to one needs its partner in the other.
void CPropertyBoxBase::SaveCurrent(CPropOb* prop)
{
    // The item data of a combo's selection, of item 0 when none is selected.
    const auto selectedData = [](CComboBox* combo, DWORD_PTR fallback) {
        // A missing or empty combo has no item data to give, so the descriptor keeps the value it
        // had.
        if (!combo || combo->GetCount() == 0)
            return fallback;
        const int sel = combo->GetCurSel();
        return combo->GetItemData(sel >= 0 ? sel : 0);
    };
    switch (prop->m_nValueKind) {
    case kPropKindInt:
        if (auto* p = As<CPropInt>(prop)) {
            p->m_nValue = m_nValue;
            return;
        }
        break;
    case kPropKindLong:
        if (auto* p = As<CPropLong>(prop)) {
            p->m_lValue = m_lValue;
            return;
        }
        break;
    case kPropKindDouble:
        if (auto* p = As<CPropDbl>(prop)) {
            p->m_dValue = m_dValue;
            return;
        }
        break;
    case kPropKindString:
        if (auto* p = As<CPropStr>(prop)) {
            p->m_strValue = m_strValue;
            return;
        }
        break;
    case kPropKindFile:
        if (auto* p = As<CPropFile>(prop)) {
            p->m_strValue = m_strValue;
            return;
        }
        break;
    case kPropKindChoice:
        if (auto* p = As<CPropCombo>(prop)) {
            p->m_nValue = static_cast<int>(selectedData(GetChoiceList(), static_cast<DWORD_PTR>(p->m_nValue)));
            return;
        }
        break;
    case kPropKindColour:
        if (auto* p = As<CPropColor>(prop)) {
            CComboBox* combo = GetColourList();
            // With the list editor the combo holds the choice; with any other editor it is
            // m_crColour, which OnNotify sets from the popup.
            if (combo && prop->m_nEditorCtrl == kPropEditorColourList)
                p->m_crValue = static_cast<COLORREF>(selectedData(combo, p->m_crValue));
            else
                p->m_crValue = m_crColour;
            return;
        }
        break;
    case kPropKindFont:
        if (auto* p = As<CPropFont>(prop)) {
            p->m_value = m_font;
            return;
        }
        break;
    case kPropKindPicture:
        if (auto* p = As<CPropBitmap>(prop)) {
            p->m_value.CopyFrom(m_picture);
            return;
        }
        break;
    case kPropKindLocals:
        if (auto* p = As<CPropLocal>(prop)) {
            p->m_value.CopyFrom(&m_locals);
            return;
        }
        break;
    case kPropKindChoiceList:
        if (auto* p = As<CPropChoice>(prop)) {
            p->m_value.CopyFrom(&m_choices);
            return;
        }
        break;
    case kPropKindScript:
        if (auto* p = As<CPropBasic>(prop)) {
            p->m_value = m_binding;
            return;
        }
        break;
    case kPropKindAnchors:
        if (auto* p = As<CPropAnchor>(prop)) {
            p->m_value.CopyFrom(&m_anchors);
            return;
        }
        break;
    case kPropKindLayers:
        if (auto* p = As<CPropLayer>(prop)) {
            p->m_value.CopyFrom(&m_layers);
            return;
        }
        break;
    case kPropKindActiveX:
        if (auto* p = As<CPropOcx>(prop)) {
            p->m_value.CopyFrom(m_ocx);
            return;
        }
        break;
    default:
        break;
    }
    ExchangeOtherKind(TRUE);
}

// Saving goes from editor to members to descriptor and on to the other lists of a set, but does
// not write to the objects; that is left to the apply methods. Loading takes the line now selected
// in the list and shows its editor. FALSE means that nothing was exchanged or a value was refused.
BOOL CPropertyBoxBase::ExchangeCurrent(BOOL save)
{
    if (save) {
        if (m_nSelectedLine < 0 || !m_pSelectedProp)
            return FALSE;
        if (!UpdateData(TRUE)) {
            // The user may already have clicked another line. The highlight goes back to the
            // property whose value was refused, so it matches the editor still showing.
            SelectLine(m_nSelectedLine);
            return FALSE;
        }
        CPropOb* prop = GetCurrentOfKind(m_pSelectedProp->m_nValueKind);
        if (!prop)
            prop = m_pSelectedProp;
        SaveCurrent(prop);
        if (!m_pListSet) {
            prop->OnValueChanged();
            return TRUE;
        }
        // The lists of a set run in parallel: the same position means the same property in each. A
        // descriptor found at position 2 is therefore copied to position 2 of the second and later
        // lists.
        int index = -1;
        CPropObArray* first = m_pListSet->GetSize() > 0 ? m_pListSet->GetList(0) : nullptr;
        for (int i = 0; first && i < first->GetSize(); ++i)
            if (first->GetAt(i) == prop)
                index = i;
        for (int l = 1; index >= 0 && l < m_pListSet->GetSize(); ++l) {
            CPropObArray* list = m_pListSet->GetList(l);
            if (list && index < list->GetSize() && list->GetProp(index))
                list->GetProp(index)->CopyValue(*prop);
        }
        // A separate pass, so that each OnValueChanged runs when all lists already have the new
        // value. The first list, skipped when copying, is included here.
        for (int l = 0; index >= 0 && l < m_pListSet->GetSize(); ++l) {
            CPropObArray* list = m_pListSet->GetList(l);
            if (list && index < list->GetSize() && list->GetProp(index))
                list->GetProp(index)->OnValueChanged();
        }
        // A descriptor outside the first list has no partners, so it alone is notified.
        if (index < 0)
            prop->OnValueChanged();
        return TRUE;
    }

    // The old editor is hidden while m_pSelectedProp still names the old property.
    if (m_nSelectedLine >= 0)
        HideEditor();
    CListBox* list = GetPropertyList();
    const int line = list ? list->GetCurSel() : -1;
    m_nSelectedLine = line;
    if (line < 0)
        return FALSE;
    CPropOb* prop = GetProp(ListIndexToProperty(line));
    if (!prop) {
        m_nSelectedLine = -1;
        m_pSelectedProp = nullptr;
        return FALSE;
    }
    // Where the colour popup opens.
    RECT item{};
    if (list->GetItemRect(line, &item) != LB_ERR) {
        list->ClientToScreen(&item);
        m_rcSelectedLine = item;
    }
    // Set before the three calls below, because DoDataExchange decides by m_pSelectedProp and
    // m_nSelectedLine which control and member to exchange.
    m_pSelectedProp = prop;
    if (prop->m_nValueKind >= 0 && prop->m_nValueKind < kPropKindSlots)
        m_pCurrent[prop->m_nValueKind] = prop;
    LoadCurrent(prop);
    ShowEditor();
    return UpdateData(FALSE);
}

// Exchanges just the selected property, through the control its descriptor names. Kinds not
// handled in the switch get their values in LoadCurrent and SaveCurrent alone.
void CPropertyBoxBase::DoDataExchange(CDataExchange* dx)
{
    CPropertyDlgBase::DoDataExchange(dx);
    CPropOb* prop = m_pSelectedProp;
    if (m_nSelectedLine < 0 || !prop)
        return;
    const int id = prop->m_nEditorCtrl;
    // The DDX calls need an existing control, so a descriptor without an editor, or with one this
    // template lacks, ends here.
    if (id == kPropEditorNone || !GetDlgItem(id))
        return;
    switch (prop->m_nValueKind) {
    case kPropKindInt:
        DDX_Text(dx, id, m_nValue);
        // The limits are checked right after the DDX call for the same control, since a failed DDV
        // returns the focus to the control last exchanged.
        if (auto* p = As<CPropInt>(prop); p && p->m_bCheckLimits)
            DDV_MinMaxLong(dx, m_nValue, p->m_nMin, p->m_nMax);
        break;
    case kPropKindLong: {
        // The value passes through an int for DDX_Text and is stored back at once, so the limit
        // check sees what was typed.
        int value = static_cast<int>(m_lValue);
        DDX_Text(dx, id, value);
        m_lValue = value;
        if (auto* p = As<CPropLong>(prop); p && p->m_bCheckLimits)
            DDV_MinMaxLong(dx, m_lValue, p->m_lMin, p->m_lMax);
        break;
    }
    case kPropKindDouble:
        DDX_Text(dx, id, m_dValue);
        if (auto* p = As<CPropDbl>(prop); p && p->m_bCheckLimits)
            DDV_MinMaxDouble(dx, m_dValue, p->m_dMin, p->m_dMax);
        break;
    case kPropKindString:
        DDX_Text(dx, id, m_strValue);
        // Length and content are tested on saving alone. Fail() throws, UpdateData then returns
        // FALSE, and ExchangeCurrent keeps the line selected.
        if (dx->m_bSaveAndValidate) {
            if (auto* p = As<CPropStr>(prop); p && p->m_bCheckLimits && p->m_nMaxLength > 0)
                DDV_MaxChars(dx, m_strValue, p->m_nMaxLength);
            if (!prop->Validate(dx, m_strValue))
                dx->Fail();
        }
        break;
    default:
        break;
    }
}

// After the base has updated the object, its position is read back. If 10 was typed for the left
// side and the object settled at 12, the descriptor changes from 10 to 12 and is applied again, so
// list and object agree. A multiple selection is skipped, having no single rectangle.
void CPropertyBoxBase::ApplyAndUpdate()
{
    CPropertyDlgBase::ApplyAndUpdate();
    if (!m_pObject || m_pListSet || !m_pList)
        return;
    // An object may move or resize itself on update: the box shows where it is.
    for (int i = 0; i < m_pList->GetSize(); ++i) {
        CPropOb* prop = m_pList->GetProp(i);
        if (!prop)
            continue;
        const UINT id = prop->m_nPropId;
        if (id != kIdsPropLeft && id != kIdsPropRight && id != kIdsPropTop && id != kIdsPropBottom)
            continue;
        RECT r{};
        if (!m_pObject->GetViewRect(r))
            continue;
        // The test above has let four ids through, so the last branch can only be the bottom side.
        const LONG side = id == kIdsPropLeft ? r.left : id == kIdsPropRight ? r.right : id == kIdsPropTop ? r.top : r.bottom;
        BOOL changed = FALSE;
        if (auto* p = As<CPropLong>(prop); p && p->m_lValue != side) {
            p->m_lValue = side;
            changed = TRUE;
        } else if (auto* q = As<CPropInt>(prop); q && q->m_nValue != side) {
            q->m_nValue = side;
            changed = TRUE;
        }
        // Sides that already agree are neither applied nor reported again.
        if (changed) {
            prop->Apply();
            OnPropertyApplied(prop);
        }
    }
}

// A refused value keeps the box open with its editor showing. Otherwise the descriptors are
// written once more and the dialog ends with IDOK.
void CPropertyBoxBase::OnOK()
{
    // Nothing selected is nothing to take back.
    if (m_nSelectedLine >= 0 && !ExchangeCurrent(TRUE))
        return;
    ApplyAll();
    EndDialog(IDOK);
}

// RevertAll acts only if something was applied while the box was open; values still waiting in the
// members are simply dropped.
void CPropertyBoxBase::OnCancel()
{
    RevertAll();
    EndDialog(IDCANCEL);
}

// Receives the colour chosen in the popup that BrowseColourPopup opened. The message goes on to
// the base class in either case.
BOOL CPropertyBoxBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kColourPopupId &&
        (header->code == kColourPopupAccepted || header->code == kColourPopupAutomatic)) {
        const auto* record = reinterpret_cast<const NMCOOLCOMBO*>(lParam);
        // The automatic colour is kept as -1, all bits set, which differs from any plain RGB
        // value.
        const COLORREF colour =
            header->code == kColourPopupAutomatic ? static_cast<COLORREF>(-1) : static_cast<COLORREF>(record->iItem);
        if (colour != m_crColour) {
            // Stored before the exchange, because SaveCurrent reads m_crColour. The change is
            // applied at once if the exchange accepts it.
            m_crColour = colour;
            if (ExchangeCurrent(TRUE))
                ApplyAndUpdate();
        }
    }
    return CPropertyDlgBase::OnNotify(wParam, lParam, result);
}

// --- "..." -----------------------------------------------------------------------------------------

void CPropertyBoxBase::Browse()
{
    if (!m_pSelectedProp)
        return;
    switch (m_pSelectedProp->m_nValueKind) {
    case kPropKindColour: BrowseColour(); break;
    case kPropKindFont: BrowseFont(); break;
    case kPropKindFile: BrowseFile(); break;
    case kPropKindPicture: BrowsePicture(); break;
    case kPropKindLocals: BrowseLocals(); break;
    case kPropKindChoiceList: BrowseChoices(); break;
    case kPropKindScript: BrowseScript(); break;
    case kPropKindAnchors: BrowseAnchors(); break;
    case kPropKindLayers: BrowseLayers(); break;
    default: break; // an ActiveX control's own pages do not exist here
    }
}

// Edits a copy, so `picture` changes only on OK. Returns whether it did.
BOOL CPropertyBoxBase::EditPicture(CExtDib& picture, CHyperRunView* view)
{
    // The dialog's commands replace the picture its holder points to.
    CExtDib* edited = new CExtDib;
    edited->CopyFrom(picture);
    BOOL changed = FALSE;
    {
        // The dialog gets the address of the pointer and may exchange the object behind it, so
        // `edited` has to be read again afterwards. The inner block destroys the dialog before the
        // picture it refers to is deleted.
        CHyperBitmapDlg dialog(&edited, view, CHyperBitmapDlg::IDD, nullptr);
        if (dialog.DoModal() == IDOK) {
            picture.CopyFrom(*edited);
            changed = TRUE;
        }
    }
    delete edited;
    return changed;
}

void CPropertyBoxBase::BrowseFont()
{
    LOGFONT lf = *m_font.GetLogFont();
    // On Cancel m_font is unchanged, and the exchange below writes back the value the descriptor
    // already had.
    if (CHyperFontDlg::Run(lf, this, CF_SCREENFONTS))
        m_font = lf;
    ExchangeCurrent(TRUE);
}

void CPropertyBoxBase::BrowseFile()
{
    CString filter;
    if (auto* file = As<CPropFile>(m_pSelectedProp); file && file->m_nFilterId != 0)
        filter = AfxLoadString(file->m_nFilterId);
    // Covers both a descriptor without a filter id and an id whose string is empty.
    if (filter.IsEmpty())
        filter = AfxLoadString(kIdsDefaultFileFilter);
    // The chosen file keeps its case; Cancel keeps the text, only Default
    // empties it.
    CHyperFileDlg dialog(m_strValue, filter);
    if (dialog.Run(m_strValue))
        ExchangeCurrent(TRUE);
}

void CPropertyBoxBase::BrowseColourPopup()
{
    CHyperVBPSOb* first = GetFirstObject();
    const CString automatic = AfxLoadString(kIdsAutomaticColour);
    const std::vector<CString> extra{AfxLoadString(kIdsMoreColours)};
    auto* popup = new CColourPickerPopup;
    // Opens at the top left corner of the selected line, whose screen position ExchangeCurrent
    // recorded when the line was loaded.
    if (!popup->CreateColourPopup(m_rcSelectedLine.left, m_rcSelectedLine.top, this, kColourPopupId,
                                  kHyperStandardColorCount, g_hyperStandardColors, m_crColour, 8, FALSE, &automatic,
                                  &extra, nullptr, nullptr, first ? first->GetViewSettings() : nullptr)) {
        // With no window created, nothing else will dispose of the popup, so it is deleted here.
        if (!popup->GetSafeHwnd())
            delete popup;
    }
    // The colour comes back through the popup's notification.
}

void CPropertyBoxBase::BrowsePicture()
{
    auto* copy = new CExtDib;
    copy->CopyFrom(m_picture);
    if (EditPicture(*copy, GetFirstView()))
        m_picture.CopyFrom(*copy);
    delete copy;
    ExchangeCurrent(TRUE);
}

void CPropertyBoxBase::BrowseLocals()
{
    // The dialog edits m_locals directly, so its result is not tested: whatever m_locals holds
    // when it closes goes into the descriptor.
    CLocalVarsDlg dialog(&m_locals, this);
    dialog.DoModal();
    ExchangeCurrent(TRUE);
}

void CPropertyBoxBase::BrowseChoices()
{
    CChoiceListDlg dialog(&m_choices, this);
    dialog.DoModal();
    ExchangeCurrent(TRUE);
}

void CPropertyBoxBase::BrowseAnchors()
{
    CAnchorSnapsDlg dialog(&m_anchors, this);
    dialog.DoModal();
    ExchangeCurrent(TRUE);
}

void CPropertyBoxBase::BrowseLayers()
{
    CLayersDlg dialog(&m_layers, GetFirstView(), this);
    dialog.DoModal();
    ExchangeCurrent(TRUE);
}

// Needs a script descriptor, an object that is a CHyperBaseOb and a view to edit in; without one
// of them nothing happens.
void CPropertyBoxBase::BrowseScript()
{
    auto* prop = As<CPropBasic>(m_pSelectedProp);
    auto* first = DYNAMIC_DOWNCAST(CHyperBaseOb, GetFirstObject());
    if (!prop || !first)
        return;
    // Bindings other than event procedures need an object with a code, so an unnamed object gets a
    // message instead of the editor.
    if (prop->m_nValueType != kBindingEventProcedure && first->GetObjectCode().IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsCodeRequired), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CHyperRunView* view = RunViewOf(first);
    if (!view)
        return;
    view->EditBinding(&m_binding, prop->m_nEditorCode, prop->m_nValueType, prop->m_nPropId, 0, first, TRUE, 0, 0);
    ExchangeCurrent(TRUE);
    // Comes after the exchange, when the binding has been stored in the descriptor.
    if (prop->m_nValueType == 0)
        view->RefreshScriptProcedures(m_binding.GetValueText());
}

// --- placement ---------------------------------------------------------------------------------------

void CPropertyBoxBase::GetClientScreenRect(CWnd* window, RECT& out)
{
    CRect win, client;
    window->GetWindowRect(&win);
    window->GetClientRect(&client);
    const int dx = (win.Width() - client.Width()) / 2;
    const int dy = win.Height() - client.Height();
    out = RECT{win.left + dx, win.top + dx, win.right - dx, win.bottom - dx};
    out.top += dy - 2 * dx;
}

// Puts the box below the object, else above it, else halfway down the screen. On a screen 1080
// high, an object from 800 to 900 and a box 300 high give 900 + 300 > 1080, so the box goes above,
// at 500. Without a single object that has a rectangle, the box is centred on its parent.
void CPropertyBoxBase::PlaceNearObject(int shrink)
{
    RECT object{};
    if (!m_pObject || m_pListSet || !m_pObject->GetDeviceRect(object)) {
        CenterWindow(m_pParentWnd);
        return;
    }
    CRect win;
    GetWindowRect(&win);
    win.bottom -= shrink;
    // These metrics describe the primary monitor.
    const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int width = win.Width();
    const int height = win.Height();
    int x = object.left;
    // A box that would pass the right edge is moved left until it ends there.
    if (x + width > screen.right)
        x = screen.right - width;
    int y;
    if (object.bottom + height <= screen.bottom)
        y = object.bottom;
    else if (object.top - height >= screen.top)
        y = object.top - height;
    else
        y = screen.top + (screen.Height() - height) / 2;
    MoveWindow(x, y, width, height);
}

// --- CTabStatic ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTabStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CTabStatic::SetCaptions(const std::vector<CString>& captions)
{
    m_captions = captions;
    // The number of tabs shown can shrink here but not grow; Reset is what shows all captions.
    m_nShown = std::min<int>(m_nShown, static_cast<int>(m_captions.size()));
}

void CTabStatic::Reset(BOOL redraw)
{
    m_nShown = static_cast<int>(m_captions.size());
    m_nCurrent = 0;
    if (redraw && GetSafeHwnd())
        Invalidate();
}

// Shares out the pixels left over by the division, one each from the left, so the tabs fill the
// width exactly: 100 pixels for 3 tabs give 34, 33 and 33. OnPaint and Click both use it, which
// keeps the clickable areas on the drawn tabs.
std::vector<int> CTabStatic::TabWidths(int width, int count)
{
    std::vector<int> widths;
    if (count <= 0)
        return widths;
    const int part = width / count;
    const int rest = width - part * count;
    for (int i = 0; i < count; ++i)
        widths.push_back(part + (i < rest ? 1 : 0));
    return widths;
}

// Returns the tab that is current after the click, or -1 when no tab is shown.
int CTabStatic::Click(int x)
{
    if (m_nShown <= 0)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The tab drawn under x; a point past either end takes the end tab.
    const std::vector<int> widths = TabWidths(client.Width(), m_nShown);
    int tab = 0;
    // With widths 34, 33 and 33, x = 70 passes 34 and then 67 and stops at tab 2.
    for (int left = 0; tab < m_nShown - 1 && x >= left + widths[static_cast<size_t>(tab)]; ++tab)
        left += widths[static_cast<size_t>(tab)];
    int next = m_nCurrent;
    if (m_nToggle >= 0 && tab == m_nToggle) {
        // A click on the current tab normally changes nothing, but the toggle tab gives way: tab 0
        // to tab 1 if there is one, any other to tab 0.
        if (tab == m_nCurrent)
            next = (m_nToggle == 0 && m_nShown >= 2) ? 1 : 0;
    } else if (tab != m_nCurrent) {
        next = tab;
    }
    if (next != m_nCurrent) {
        m_nCurrent = next;
        Invalidate();
    }
    return m_nCurrent;
}

void CTabStatic::OnSize(UINT, int, int)
{
    // The tab widths depend on the client width, so the whole strip is drawn again, not just the
    // uncovered part.
    Invalidate();
}

void CTabStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const std::vector<int> widths = TabWidths(client.Width(), m_nShown);
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen dark(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CFont* oldFont = dc.SelectObject(GetFont());
    // The old pen is kept to be selected again at the end: the pens are destroyed before the DC
    // and must not be in use by then.
    CPen* oldPen = dc.SelectObject(&light);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    int left = client.left;
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        CRect tab(left, client.top, left + widths[static_cast<size_t>(i)], client.bottom);
        // Taken before the tab is shrunk below, so the next tab starts at the full width.
        left = tab.right;
        // A tab that is not current gets a highlight line along its bottom and is drawn a little
        // smaller. The current tab keeps its full size and has no such line, so it looks joined to
        // what lies below.
        if (i != m_nCurrent) {
            dc.SelectObject(&light);
            dc.MoveTo(tab.left, tab.bottom - 1);
            dc.LineTo(tab.right, tab.bottom - 1);
            // The side margin is 2 pixels at most and less on narrow tabs: a width of 60 gives 1,
            // a width of 30 gives 0.
            tab.DeflateRect(std::min(tab.Width() / 40, 2), 2);
        }
        // Highlight left and top edges with cut corners, shadow and dark right edge.
        dc.SelectObject(&light);
        dc.MoveTo(tab.left, tab.bottom - 1);
        dc.LineTo(tab.left, tab.top + 2);
        dc.LineTo(tab.left + 2, tab.top);
        dc.LineTo(tab.right - 3, tab.top);
        dc.SelectObject(&shadow);
        dc.MoveTo(tab.right - 2, tab.top + 1);
        dc.LineTo(tab.right - 2, tab.bottom);
        dc.SelectObject(&dark);
        dc.MoveTo(tab.right - 3, tab.top);
        dc.LineTo(tab.right - 1, tab.top + 2);
        dc.LineTo(tab.right - 1, tab.bottom);
        if (i < static_cast<int>(m_captions.size())) {
            CRect text = tab;
            text.top += 6;
            dc.DrawText(m_captions[static_cast<size_t>(i)], &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}
