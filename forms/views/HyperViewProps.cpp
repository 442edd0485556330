// The design view's side of the properties box: making and showing it,
// filling it for the selection (one object, the form with its frame, or the
// properties a multi-selection shares), closing it, and the undo step of
// each edit.

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropertyIds.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/LineOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperFmtView.h"
#include "forms/views/PropertyBox.h"

#include "forms/script/HyperSettings.h"

#include "platform/ui/ComboBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace {

constexpr int kPageCount = 3;

// Identity here means the same id and the same kind of value; the values themselves are not
// compared. A null on either side gives FALSE, so results of GetProp can be passed unchecked.
BOOL SameProperty(const CPropOb* a, const CPropOb* b)
{
    return a && b && a->m_nPropId == b->m_nPropId && a->m_nValueKind == b->m_nValueKind;
}

// An event procedure is each object's own: several objects do not share one.
BOOL IsEventProperty(const CPropOb* prop)
{
    // Both ends of the id range are included. prop is dereferenced at once, so the caller must
    // have ruled out null.
    if (prop->m_nPropId >= kIdsEvent && prop->m_nPropId <= kIdsLastGenericEvent)
        return TRUE;
    const auto* basic = DYNAMIC_DOWNCAST(CPropBasic, const_cast<CPropOb*>(prop));
    return basic && basic->m_nValueType == kBindingEventProcedure;
}

constexpr int kMaxDefaultPenWidth = 10;
constexpr UINT kIdsGroupEntry = 26692;     // "(Group)"

// The choices the object classes offer for that property, on `to`: the
// defaults choose among the same values.
void CopyChoices(CPropCombo* to, UINT propId)
{
    // Text alignment is the rectangles'; pen, hatching and shadow the drawn shapes'.
    std::unique_ptr<CHyperOb> prototype(propId == kIdsPropAlignment ? static_cast<CHyperOb*>(new CRectOb)
                                                                     : new CCircleOb);
    // The prototype belongs to no form and lives just for this call. The property is declared
    // after it and so destroyed first, which keeps a property that refers to the prototype's
    // members from outliving them.
    std::unique_ptr<CPropOb> made(prototype->CreateProperty(propId, 1));
    // A property that is no combo fails the downcast, and `to` then gets no choices.
    if (const auto* from = DYNAMIC_DOWNCAST(CPropCombo, made.get()))
        for (INT_PTR i = 0; i < from->m_choices.GetSize(); ++i)
            to->AddChoice(from->m_choices.GetChoice(static_cast<int>(i))->m_strText,
                          from->m_choices.GetChoice(static_cast<int>(i))->m_nData);
}

// The member goes to the combo by reference, so it must outlive the property. The caller owns the
// returned combo.
CPropCombo* NewDefaultChoice(int& member, UINT propId)
{
    auto* combo = new CPropCombo(member, propId);
    // The arrowhead string ids must stay consecutive and in value order: i = 2 pairs the value 2
    // with the string kIdsArrowheadNone + 2.
    if (propId == kIdsPropArrowhead)
        for (int i = 0; i < 4; ++i)
            combo->AddChoiceId(kIdsArrowheadNone + static_cast<UINT>(i), i);
    else
        CopyChoices(combo, propId);
    return combo;
}

} // namespace

// Makes a new property, owned by the caller, or returns null when the id has no default to edit.
// Callers must expect null.
CPropOb* CHyperView::CreateFormatProperty(UINT propId)
{
    CHyperViewOb* form = GetFormOb();
    // The font is handled ahead of the bSet test because it is bound to the form's own font and
    // does not depend on m_format.
    if (propId == kIdsPropFont) {
        if (!form)
            return nullptr;
        auto* font = new CPropFont(form->m_font, propId);
        font->m_nButtonCaption = static_cast<int>(kIdsFontButton);
        return font;
    }
    // While no defaults are set, the back colour is the one other property on offer, and it is
    // bound to the form's colour instead of m_format.crBack.
    if (!m_format.bSet) {
        if (propId == kIdsPropBackColor && form)
            return new CPropCustColor(form->m_crColor, propId);
        return nullptr;
    }
    switch (propId) {
    case kIdsPropHatchStyle: return NewDefaultChoice(m_format.nHatch, propId);
    case kIdsPropShadowStyle: return NewDefaultChoice(m_format.nShadow, propId);
    case kIdsPropBackColor: return new CPropCustColor(m_format.crBack, propId);
    case kIdsPropForeColor: return new CPropCustColor(m_format.crFore, propId);
    case kIdsPropAlignment: return NewDefaultChoice(m_format.nTextAlign, propId);
    case kIdsPropPenStyle: return NewDefaultChoice(m_format.nPenStyle, propId);
    case kIdsPropPenWidth: return new CPropInt(m_format.nPenWidth, propId, TRUE, 1, kMaxDefaultPenWidth);
    case kIdsPropArrowhead: return NewDefaultChoice(m_format.nArrowhead, propId);
    default: return nullptr;
    }
}

// Just constructs and configures the box: no window exists until the caller creates one, and the
// caller owns the object.
CPropertyBox* CHyperView::CreatePropertyBox(CWnd* parent)
{
    auto* box = new CPropertyBox(this, parent, CPropertyBox::IDD);
    box->m_nPageCount = kPageCount;
    box->m_nFirstPageString = CPropertyBox::kFormPageStrings;
    return box;
}

BOOL CHyperView::EditPicture(CExtDib& picture)
{
    // This box is separate from m_pPropertyBox and is deleted on return, so a properties box that
    // is already open stays the view's current one.
    std::unique_ptr<CPropertyBox> box(CreatePropertyBox(nullptr));
    return box && box->EditPicture(picture, this);
}

BOOL CHyperView::Is(State state) const
{
    // IsPointTool only asks the palette's command (a mock-up view answers its own tools).
    if (state == kPointToolChosen)
        return const_cast<CHyperView*>(this)->IsPointTool(GetPaletteCommand());
    return CHyperRunView::Is(state);
}

void CHyperView::OnObjectEvent(Event event, CHyperBaseOb* object)
{
    // The resize event is dealt with here and is not passed on to the base class; other events
    // are.
    if (event == kGroupsResized)
        UpdateGroupRects();
    else
        CHyperRunView::OnObjectEvent(event, object);
}

void CHyperView::ShowPropertyBox()
{
    // The view keeps at most one box. A second request brings the existing one forward without
    // refilling it.
    if (m_pPropertyBox) {
        m_pPropertyBox->ShowWindow(SW_SHOWNORMAL);
        m_pPropertyBox->SetFocus();
        return;
    }
    m_pPropertyBox = CreatePropertyBox(this);
    m_pPropertyBox->m_bModal = FALSE;
    // Resetting the pointer after a failed creation lets the next call start afresh and keeps the
    // other methods, which test it, from using a deleted box.
    if (!m_pPropertyBox->Create(CPropertyBox::IDD, this)) {
        delete m_pPropertyBox;
        m_pPropertyBox = nullptr;
        return;
    }
    const CHyperSettings* settings = HyperSettings();
    // A negative x means no saved position, and the box stays where creation put it; x = 0 already
    // counts as a position. The zero width and height are ignored because of SWP_NOSIZE.
    if (settings && settings->m_ptPropertyBox.x >= 0)
        m_pPropertyBox->SetWindowPos(nullptr, settings->m_ptPropertyBox.x, settings->m_ptPropertyBox.y, 0, 0,
                                     SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOSIZE | SWP_NOZORDER);
    m_bPropBoxShown = TRUE;
    UpdatePropertyBox(FALSE);
}

void CHyperView::UpdatePropertyBox(BOOL drill)
{
    (void)drill;
    // Runs even when there is no box, and before the pointer is read, so the code below sees
    // whatever box is left afterwards.
    OnBeforePropertyRefresh();
    CPropertyBox* box = m_pPropertyBox;
    if (!box)
        return;
    // A box that has just been created has no list yet. That lets it through the unpinned test
    // below, which would otherwise close it before its first filling.
    const BOOL showed = box->GetPropList() != nullptr;
    // SendMessage returns after the message has been handled, and OnClosePropertyBox deletes the
    // box. The local pointer must not be used after that, hence the immediate return.
    if (showed && !box->IsPinned()) {
        // An unpinned box goes as soon as the selection changes.
        SendMessage(kMsgClosePropertyBox);
        return;
    }
    box->FreeObjects();
    // Outside drill mode, OnPropertyBoxChoice takes a choice as an object to select rather than as
    // an entry for FillPropertyBox.
    box->SetDrillMulti(FALSE);
    CHyperViewOb* form = GetFormOb();
    CHyperFrameOb* frame = GetFrameOb();
    CString caption;
    if (frame)
        caption = frame->GetObjectCode();
    caption += AfxLoadString(kIdsCodeSeparator);
    if (form)
        caption += form->GetObjectCode();

    if (m_selection.GetSize() > 1) {
        BeginWaitCursor();
        auto* lists = new CPropObArraySet;
        int* flags = CollectCommonProperties(lists);
        box->InitForSelection(lists, flags, &m_selection, AfxLoadString(kIdsMultiSelection));
        // The third argument tells which entry is current: the multi-selection's string id here,
        // an object's index for a single object, and -1 for the form.
        box->FillObjectCombo(&GetObjects(), form, static_cast<int>(kIdsMultiSelection),
                             CommonGroupId(&m_selection) >= 0);
        EndWaitCursor();
    } else if (CHyperOb* object = GetObjectAt(m_nPrimary)) {
        auto* list = new CPropObArray;
        object->GetProperties(*list, 1);
        CString type;
        GetObjectTypeName(&type, object);
        box->InitForObject(list, object, type);
        box->FillObjectCombo(&GetObjects(), form, m_nPrimary, FALSE);
    } else {
        // Nothing is selected, so form and frame share one list, the form's properties first.
        // Either may be missing.
        auto* list = new CPropObArray;
        if (form)
            form->GetProperties(*list, 1);
        if (frame)
            frame->GetProperties(*list, 1);
        box->InitForForm(list, form, frame, caption);
        box->FillObjectCombo(&GetObjects(), form, -1, FALSE);
    }
    box->FillPropertyList();
    if (!showed || !box->IsWindowVisible())
        box->ShowWindow(SW_SHOWNORMAL);
}

// Shows one entry of a multi-selection. Entries 0 to count - 1 are the selected objects; a
// negative entry or one from count upwards asks for the group. With three objects, 1 is the second
// object, while -1 and 3 both mean the group.
void CHyperView::FillPropertyBox(int entry)
{
    CPropertyBox* box = m_pPropertyBox;
    if (!box)
        return;
    box->FreeObjects();
    const int count = static_cast<int>(m_selection.GetSize());
    if (count == 0) {
        UpdatePropertyBox(FALSE);
        return;
    }
    if (entry < 0)
        entry = count; // the group's entry
    // A selection that is one group has an entry of its own: the record's
    // properties and the leader's tip and help id.
    CHyperOb* leader = nullptr;
    auto* groupList = new CPropObArray;
    if (CommonGroupId(&m_selection) >= 0) {
        // The leader is the first selected object that carries a group record.
        for (int i = 0; i < count && !leader; ++i)
            if (auto* object = DYNAMIC_DOWNCAST(CHyperOb, m_selection.GetAt(i)); object && object->m_pGroupInfo)
                leader = object;
        if (leader) {
            leader->m_pGroupInfo->GetProperties(*groupList, TRUE);
            for (UINT id : {kIdsPropToolTipText, kIdsPropHelpContextID})
                if (CPropOb* made = leader->CreateProperty(id, 1))
                    groupList->Add(made);
        }
    }
    const BOOL hasGroup = groupList->GetSize() > 0;
    const BOOL groupChosen = entry >= count;
    // For the group, entry 0 is passed as a placeholder, since the group's own line is added below
    // and then made current.
    box->FillObjectCombo(&m_selection, nullptr, groupChosen ? 0 : entry, FALSE);
    if (hasGroup)
        if (auto* combo = static_cast<CComboBox*>(box->GetDlgItem(CPropertyBox::IDC_OBJECTS))) {
            const int at = combo->AddString(AfxLoadString(kIdsGroupEntry));
            // The item data is count, one past the last object's index, which is the value the
            // groupChosen test recognises. The list position `at` is kept apart from it and serves
            // just to set the current line.
            combo->SetItemData(at, static_cast<DWORD_PTR>(count));
            if (groupChosen)
                combo->SetCurSel(at);
        }
    if (groupChosen && hasGroup) {
        box->InitForObject(groupList, leader, AfxLoadString(kIdsGroupEntry));
    } else {
        delete groupList;
        // If the group was asked for but there is none, the first selected object is shown
        // instead.
        auto* object = static_cast<CHyperOb*>(m_selection.GetAt(groupChosen ? 0 : entry));
        auto* list = new CPropObArray;
        CString type;
        if (object) {
            object->GetProperties(*list, 1);
            GetObjectTypeName(&type, object);
        }
        box->InitForObject(list, object, type);
    }
    box->FillPropertyList();
}

// Fills `lists` with one list per selected object, cut down to the shared properties and put in
// the same order. The returned array, made with new[], runs parallel to the first list: 1 where
// the values agree in every list, 0 where they differ. An empty selection gives null.
int* CHyperView::CollectCommonProperties(CPropObArraySet* lists)
{
    const int count = static_cast<int>(m_selection.GetSize());
    for (int i = 0; i < count; ++i) {
        auto* list = new CPropObArray;
        // A null entry still gets an empty list, so that list i keeps belonging to selected object
        // i.
        if (auto* object = static_cast<CHyperOb*>(m_selection.GetAt(i)))
            object->GetProperties(*list, i == 0 ? 1 : 0);
        lists->Add(list);
    }
    CPropObArray* first = count > 0 ? lists->GetList(0) : nullptr;
    if (!first)
        return nullptr;
    // The first list keeps what every other list has too.
    for (int j = static_cast<int>(first->GetSize()) - 1; j >= 0; --j) {
        // Going from the end down means that RemoveAt(j) does not shift the entries still to be
        // visited.
        CPropOb* prop = first->GetProp(j);
        BOOL keep = prop != nullptr;
        if (keep && prop->m_nPropId == kIdsPropObjectCode) {
            // The code stays in the first list without a look at the others, so a later list may
            // lack it; the ordering pass below allows for that.
            prop->m_bEditable = FALSE; // one code cannot name several objects
        } else if (keep && IsEventProperty(prop)) {
            keep = FALSE;
        } else {
            for (int i = 1; keep && i < count; ++i) {
                CPropObArray* other = lists->GetList(i);
                BOOL found = FALSE;
                for (int k = 0; !found && k < other->GetSize(); ++k)
                    found = SameProperty(prop, other->GetProp(k));
                keep = found;
            }
        }
        if (!keep) {
            delete prop;
            first->RemoveAt(j);
        }
    }
    const int shared = static_cast<int>(first->GetSize());
    int* flags = new int[static_cast<size_t>(shared > 0 ? shared : 1)];
    for (int j = 0; j < shared; ++j)
        flags[j] = 1;
    // Every other list in the first one's order, flagged where a value differs.
    for (int i = 1; i < count; ++i) {
        CPropObArray* other = lists->GetList(i);
        for (int j = 0; j < shared; ++j) {
            CPropOb* prop = first->GetProp(j);
            // Positions below j are already settled, so the search starts at j. With A, B shared
            // and another list holding C, B, A, the first round gives A, C, B and the second A, B,
            // C; the trimming then drops C.
            for (int k = j; k < other->GetSize(); ++k) {
                if (!SameProperty(prop, other->GetProp(k)))
                    continue;
                if (k != j) {
                    // RemoveAt takes out the pointer without deleting the object, so the same
                    // property can be put back at j.
                    CObject* moved = other->GetAt(k);
                    other->RemoveAt(k);
                    other->InsertAt(j, moved);
                }
                break;
            }
            if (j < other->GetSize() && SameProperty(prop, other->GetProp(j))) {
                // One differing list is enough to clear the flag, and no later list sets it again.
                if (!prop->IsEqual(*other->GetProp(j)))
                    flags[j] = 0;
            } else {
                flags[j] = 0;
            }
        }
        // After the ordering, whatever lies past the shared count is not common, so it is deleted
        // from the tail.
        while (other->GetSize() > shared) {
            delete other->GetAt(other->GetSize() - 1);
            other->RemoveAt(other->GetSize() - 1);
        }
    }
    return flags;
}

BOOL CHyperView::IsPropertyBoxPinned() const
{
    return m_pPropertyBox && m_pPropertyBox->IsPinned();
}

void CHyperView::SetPropertyBoxPinned(BOOL pinned)
{
    // Without a box the request is dropped; the view does not remember it for the next box.
    if (m_pPropertyBox)
        m_pPropertyBox->SetPinned(pinned);
}

void CHyperView::DestroyPropertyBox()
{
    CPropertyBox* box = m_pPropertyBox;
    // The members are cleared before the window goes, so that anything called back during its
    // destruction finds no box and cannot destroy it twice.
    m_pPropertyBox = nullptr;
    m_bPropBoxShown = FALSE;
    if (!box)
        return;
    if (box->GetSafeHwnd())
        box->DestroyWindow();
    delete box;
}

LRESULT CHyperView::OnClosePropertyBox(WPARAM, LPARAM)
{
    // A repeated close message finds no box and does nothing, not even moving the focus.
    if (!m_pPropertyBox)
        return 0;
    DestroyPropertyBox();
    if (GetSafeHwnd())
        SetFocus();
    return 0;
}

LRESULT CHyperView::OnPropertyBoxChoice(WPARAM wParam, LPARAM lParam)
{
    CPropertyBox* box = m_pPropertyBox;
    if (!box)
        return 0;
    const int index = static_cast<int>(lParam);
    // In drill mode the index is an entry of the current selection and the selection stays as it
    // is. Otherwise it is an object's index in the form, and a negative one leaves the selection
    // empty, which stands for the form.
    if (box->GetDrillMulti()) {
        FillPropertyBox(index);
        return 0;
    }
    (void)wParam;
    // The box's closing on a new selection is held off (it is pinned for the
    // moment) while the selection moves to the chosen object in one bracket:
    // one refresh at its end, none when the choice changed nothing.
    const BOOL held = box->IsPinned();
    if (!held)
        box->SetPinned(TRUE);
    BeginSelectionChange(TRUE);
    ClearSelection(FALSE);
    if (index >= 0)
        SelectObjectAt(index);
    EndSelectionChange();
    // The member is tested again instead of using the local pointer, because the selection change
    // may have destroyed the box. A box the user had pinned stays pinned.
    if (!held && m_pPropertyBox)
        m_pPropertyBox->SetPinned(FALSE);
    return 0;
}

LRESULT CHyperView::OnBeforePropertyApply(WPARAM, LPARAM)
{
    // The state has to be taken before the new value is written, as it is built from the view's
    // present content.
    PushUndo(new CHyperUndoState(this, kActionProperty), FALSE);
    return 0;
}
