/*
 * Shows other form files inside a mock-up by merging their objects into the view's own object
 * array. OpenContainerSubForm reads the file a container names, InsertSubForm shifts the objects
 * to the container's place and files their list under a slot, and ActivateSubForm prepares them
 * when the view is already running. The container's view tag remembers the slot. The same pointers
 * thus stand in the slot's list and in the view's array, so RemoveSubForm takes them out of the
 * array before deleting them; its caller then clears the slot and deletes the list.
 */
#include "mockup/views/MaquetteProView.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperCtrl.h"
#include "forms/objects/ViewContOb.h"
#include "forms/views/FormArchive.h"
#include "mockup/controls/PaletteMap.h"
#include "mockup/views/MaquetteViewOb.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMaquetteProView, CHyperOleView)

BEGIN_MESSAGE_MAP(CMaquetteProView, CHyperOleView)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(kMsgMaqSubForm, OnSubFormMessage)
    ON_MESSAGE(kMsgMaqSubFormObjects, OnSubFormObjectsMessage)
    ON_MESSAGE(kMsgMaqObjectNotify, OnObjectNotifyMessage)
END_MESSAGE_MAP()

static_assert(kMsgMaqSubForm == kMsgViewContShow && kMsgMaqSubFormObjects == kMsgViewContObjects,
              "the view containers post the view's own messages");

// Deletes the objects as well as emptying the list, so they must have left the view's array first.
// Each entry is nulled before its object dies, so code run by a destructor finds no dying pointer
// in the list.
void CSubFormObjects::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CObject* object = GetAt(i);
        SetAt(i, nullptr);
        delete object;
    }
    RemoveAll();
}

// The run view shows the tool tips of the view window already.
CMaquetteProView::CMaquetteProView() = default;

CMaquetteProView::~CMaquetteProView()
{
    // The objects are the view's array's: only the lists go.
    for (INT_PTR i = 0; i < m_subForms.GetSize(); ++i)
        delete static_cast<CSubFormObjects*>(m_subForms.GetAt(i));
    m_subForms.RemoveAll();
}

// Null stands for a slot out of range, -1 included, and for one that was emptied, so callers need
// a single test.
CSubFormObjects* CMaquetteProView::GetSubForm(int slot) const
{
    if (slot < 0 || slot >= m_subForms.GetSize())
        return nullptr;
    return static_cast<CSubFormObjects*>(m_subForms.GetAt(slot));
}

// --- the kit's slots ----------------------------------------------------------------------------

void CMaquetteProView::RegisterObjectClasses() { RegisterMaquetteObjectClasses(*this); }

void CMaquetteProView::CreateFormOb()
{
    auto* form = new CMaquetteViewOb;
    SetFormOb(form);
    form->SetSite(this);
}

BOOL CMaquetteProView::SetRunMode(BOOL run)
{
    // The forms are merged before the base class switches, so its switch meets their objects in
    // the array beside the view's own. On the way back the order is reversed: the objects go only
    // after run mode has ended.
    if (run) {
        ReloadSubForms();
        return CHyperOleView::SetRunMode(TRUE);
    }
    const BOOL switched = CHyperOleView::SetRunMode(FALSE);
    FreeAllSubForms(TRUE);
    return switched;
}

void CMaquetteProView::ReleaseForm()
{
    CHyperOleView::ReleaseForm();
    // FALSE drops the lists without following their pointers, which the base call above may have
    // left dead.
    FreeAllSubForms(FALSE);
}

BOOL CMaquetteProView::PumpData(int value)
{
    (void)value;
    return FALSE;
}

void CMaquetteProView::FreeAllSubForms(BOOL remove)
{
    for (int slot = 0; slot < GetSubFormSlotCount(); ++slot) {
        CSubFormObjects* objects = GetSubForm(slot);
        if (!objects)
            continue;
        if (remove)
            RemoveSubForm(objects, TRUE);
        // The slot is emptied, not removed: removing it would renumber those behind it, and the
        // view tags hold these numbers.
        m_subForms.SetAt(slot, nullptr);
        delete objects;
    }
}

// --- the background -----------------------------------------------------------------------------

BOOL CMaquetteProView::OnEraseBkgnd(CDC* dc)
{
    CHyperViewOb* form = GetFormOb();
    if (!form || !dc)
        return TRUE;
    CRect clip;
    dc->GetClipBox(&clip);
    const COLORREF stored = FormBackColor();
    // A stored colour of -1 means none was chosen; the system's button face colour is used then.
    const COLORREF colour = stored == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : stored;
    dc->FillSolidRect(&clip, colour);
    if (auto* maquette = dynamic_cast<CMaquetteViewOb*>(form))
        if (CDC* picture = maquette->GetPictureDC()) {
            // The picture moves with the content: scrolled down by 120, it is drawn from y = -120.
            const CPoint scroll = GetDeviceScrollPosition();
            const CSize size = maquette->GetPictureSize();
            DrawCachedDib(&maquette->Picture(), picture, CPoint(-scroll.x, -scroll.y), size, colour, dc, 0, &clip);
        }
    DrawGrid(dc);
    return TRUE;
}

// --- sub-forms ----------------------------------------------------------------------------------

void CMaquetteProView::ReloadSubForms()
{
    // The containers are gathered first because opening one inserts objects into the array being
    // walked. It also leaves containers inside the loaded forms unopened, so a form that names
    // itself cannot load without end.
    CObArray containers;
    for (int i = 0; i < GetObjectCount(); ++i)
        if (auto* container = dynamic_cast<CViewContOb*>(GetObjectAt(i)))
            containers.Add(container);
    for (INT_PTR i = 0; i < containers.GetSize(); ++i)
        OpenContainerSubForm(static_cast<CViewContOb*>(containers.GetAt(i)), FALSE);
}

int CMaquetteProView::OpenContainerSubForm(CViewContOb* container, BOOL activate)
{
    if (!container || container->GetFormName().IsEmpty())
        return -1;
    CSubFormObjects* objects = LoadSubFormObjects(container->GetFormName());
    if (!objects)
        return -1;
    // The container's top left corner becomes the form's origin: an object at (10, 20) in a
    // container at (100, 50) lands at (110, 70).
    const CRect place = container->GetDrawRect();
    const int slot = InsertSubForm(objects, container->m_nLayerId, place.left, place.top, activate);
    container->SetViewTag(slot);
    return slot;
}

// Reads a form file with the view's own Serialize, which fills the view itself. The view's state
// is therefore set aside, the file read into the emptied view, the objects moved to a new list and
// the state put back. The caller owns the list; null means no readable file or no objects.
CSubFormObjects* CMaquetteProView::LoadSubFormObjects(const char* path)
{
    const CString name = path ? CString::FromAnsi(path) : CString();
    CFile file;
    if (name.IsEmpty() || !IsRegularFile(name) || !file.Open(name, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;

    // What the kit's reading of a view changes besides the objects.
    CHyperViewOb* ownForm = GetFormOb();
    const BOOL design = m_bDesignMode;
    const BOOL runOnly = m_bRunOnly;
    const int nextGroup = m_nNextGroup;
    const int primary = m_nPrimary;
    CObArray selection;
    selection.Append(m_selection);
    CDocument* document = GetDocument();
    const BOOL modified = document && document->IsModified();
    CObArray own;
    own.Append(GetObjects());
    // Only the pointers leave the array; `own` keeps them until they are appended again below.
    GetObjects().RemoveAll();

    std::unique_ptr<CSubFormObjects> result;
    BOOL framed = FALSE;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        // As the kit reads a form file: no document, so the current layouts.
        ar.m_strFileName = name;
        CString ignored;
        ar >> ignored;
        // Anything but a frame object first is no form file.
        CObject* first = ar.ReadOwnedObject(RUNTIME_CLASS(CHyperFrameOb));
        if (!first || !first->IsKindOf(RUNTIME_CLASS(CHyperFrameOb))) {
            delete first;
            AfxThrowArchiveException(CArchiveException::badClass, name);
        }
        // The archive has to drop its reference before the object is deleted, or it would keep a
        // dead pointer.
        ar.ForgetObject(first);
        delete first;
        // From here on the view's form object is detached, and this flag tells the code after the
        // catch to put it back. A failure before this point leaves the form object in place.
        framed = TRUE;
        GetContent()->ReleaseFormOb();
        CHyperView::Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        // A damaged file gives what was read before the damage, or nothing.
    }
    file.Close();

    if (framed) {
        if (GetObjects().GetSize() > 0) {
            result = std::make_unique<CSubFormObjects>();
            result->Append(GetObjects());
        }
        GetObjects().RemoveAll();
        // The file's form object is not wanted: it is taken from the view and deleted at the end
        // of this block, once the view's own is back.
        const std::unique_ptr<CHyperViewOb> read(GetContent()->ReleaseFormOb());
        SetFormOb(ownForm);
    }
    GetObjects().Append(own);
    m_bDesignMode = design;
    m_bRunOnly = runOnly;
    m_nNextGroup = nextGroup;
    m_nPrimary = primary;
    m_selection.RemoveAll();
    m_selection.Append(selection);
    // Reading may have marked the document as changed. The mark is cleared only if it was not
    // there before, so real unsaved changes keep theirs.
    if (document && !modified)
        document->SetModifiedFlag(FALSE);
    return result.release();
}

int CMaquetteProView::InsertSubForm(CSubFormObjects* objects, int layer, int dx, int dy, BOOL activate)
{
    if (!objects)
        return -1;
    // The first empty slot is used again: with 0 and 2 taken and 1 free, the form gets 1; with all
    // three taken, it is added as 3.
    int slot = 0;
    while (slot < GetSubFormSlotCount() && GetSubForm(slot))
        ++slot;
    if (slot < GetSubFormSlotCount())
        m_subForms.SetAt(slot, objects);
    else
        slot = static_cast<int>(m_subForms.Add(objects));

    int at = 0;
    BOOL pastWindows = FALSE;
    // Walking backwards and inserting at one fixed place keeps the list's order: C, then B, then A
    // at place 0 gives A, B, C.
    for (INT_PTR i = objects->GetSize() - 1; i >= 0; --i) {
        auto* object = dynamic_cast<CHyperOb*>(objects->GetAt(i));
        if (!object)
            continue;
        // Window-based controls stay in front of the drawn objects.
        if (!object->m_nClassFlag && !pastWindows) {
            // The place is set once, at the first drawn object met. If the view counts five
            // window-based controls and the list is W, D1, D2, all three go in at 5, D2 first, and
            // W ends up right behind the five.
            pastWindows = TRUE;
            at = std::max(at, GetWindowBasedCount());
        }
        CString code;
        // The slot keeps names apart when two containers show the same form: code AB1 in slot 3
        // becomes VC03AB1. ActivateSubForm registers this name and RemoveSubForm removes it.
        code.Format("VC%02d%s", slot, object->GetObjectCode().GetString());
        object->m_strObjectCode = code;
        object->m_nLayerId = layer;
        CRect place = object->GetDrawRect();
        place.OffsetRect(dx, dy);
        object->SetPosition(&place);
        // The former flag is put back rather than FALSE, so a view already loading stays so.
        const BOOL loading = IsLoading();
        SetLoading(TRUE);
        object->RecalcRect();
        SetLoading(loading);
        GetObjects().InsertAt(at, object);
    }
    if (activate)
        ActivateSubForm(objects);
    return slot;
}

// Expects objects that InsertSubForm has already placed in the view.
void CMaquetteProView::ActivateSubForm(CSubFormObjects* objects)
{
    if (!objects)
        return;
    const int busy = SetBusy(TRUE);
    const CPoint scroll = GetSafeHwnd() ? GetDeviceScrollPosition() : CPoint(0, 0);
    for (INT_PTR i = objects->GetSize() - 1; i >= 0; --i) {
        auto* object = dynamic_cast<CHyperOb*>(objects->GetAt(i));
        if (!object)
            continue;
        RegisterObjectName(object->GetObjectCode(), object);
        object->ResetBindings(TRUE);
        if (CWnd* window = object->GetControlWindow(FALSE); window && window->GetSafeHwnd() && HasScrollBars()) {
            // The object's rectangle is in form coordinates, the window's in client coordinates: y
            // = 300 scrolled by 200 gives 100.
            CRect place = object->GetDrawRect();
            place.OffsetRect(-scroll.x, -scroll.y);
            window->MoveWindow(place, TRUE);
        }
        object->PrepareRun();
        object->InvalidateSelection();
    }
    // The script is compiled and started once, after the loop, so that it finds the names of all
    // the form's objects registered.
    CompileScript(TRUE);
    BindNamedItems(nullptr);
    RunScriptStart();
    if (GetSafeHwnd())
        UpdateData(FALSE);
    SetBusy(busy);
}

// Deletes the objects but not the list, which stays with the caller. With keepScript the running
// script goes on; otherwise it is shut down before the objects go and compiled and started anew
// without them.
void CMaquetteProView::RemoveSubForm(CSubFormObjects* objects, BOOL keepScript)
{
    if (!objects)
        return;
    const int busy = SetBusy(TRUE);
    if (!keepScript)
        ShutdownScript(FALSE);
    for (INT_PTR i = objects->GetSize() - 1; i >= 0; --i) {
        auto* object = dynamic_cast<CHyperOb*>(objects->GetAt(i));
        const int index = object ? FindObjectIndex(&GetObjects(), object) : -1;
        if (index < 0)
            continue;
        // The name, accelerator and control id entries go while object and window still exist,
        // since the keys are read from them. An entry left behind would lead to a deleted object.
        GetNameMap().RemoveKey(object->GetObjectCode());
        if (CWnd* window = object->GetControlWindow(FALSE)) {
            if (auto* control = dynamic_cast<CHyperCtrl*>(object))
                if (const int key = control->GetAccelerator(); key > 0)
                    RemoveAccelerator(static_cast<UINT>(key), object);
            if (window->GetSafeHwnd())
                m_controlIdMap.RemoveKey(static_cast<WORD>(window->GetDlgCtrlID()));
        }
        object->ResetBindings(TRUE);
        object->InvalidateSelection();
        GetObjects().RemoveAt(index);
        if (m_nPrimary >= GetObjectCount())
            m_nPrimary = -1;
    }
    objects->DeleteAll();
    if (!keepScript) {
        CompileScript(TRUE);
        BindNamedItems(nullptr);
        RunScriptStart();
    } else {
        // The view's script object forgets the objects that went.
        BuildDispatchMap(TRUE);
    }
    SetBusy(busy);
    // The focused window may have gone with the form. In run mode the focus is then moved on, so
    // the keyboard does not go dead.
    CWnd* focus = CWnd::GetFocus();
    if (!IsDesignMode() && (!focus || !focus->GetSafeHwnd() || !focus->IsWindowEnabled()))
        MoveFocus(-1, 0);
}

// --- messages -----------------------------------------------------------------------------------

LRESULT CMaquetteProView::OnSubFormMessage(WPARAM wParam, LPARAM lParam)
{
    auto* container = reinterpret_cast<CViewContOb*>(lParam);
    // Only a container of this view is believed.
    if (container && FindObjectIndex(&GetObjects(), container) < 0)
        return 0;
    // The cast through LONG restores a negative slot: 0xFFFFFFFF becomes -1. A given container
    // overrides this number with its own tag.
    int slot = static_cast<int>(static_cast<LONG>(wParam));
    if (container)
        slot = container->GetViewTag();
    if ((slot >= 0 || container) && GetSubForm(slot)) {
        CSubFormObjects* objects = GetSubForm(slot);
        // Closing a container, or opening it again, keeps the running script.
        RemoveSubForm(objects, TRUE);
        m_subForms.SetAt(slot, nullptr);
        delete objects;
        if (container)
            container->SetViewTag(-1);
    }
    // A container whose form name is now empty only closes: nothing is opened and its tag stays
    // -1.
    if (container)
        OpenContainerSubForm(container, TRUE);
    return 0;
}

LRESULT CMaquetteProView::OnSubFormObjectsMessage(WPARAM wParam, LPARAM lParam)
{
    auto** out = reinterpret_cast<CObArray**>(lParam);
    CSubFormObjects* objects = GetSubForm(static_cast<int>(static_cast<LONG>(wParam)));
    // The caller borrows the list. With an empty slot `out` is left untouched, so it must be set
    // to null before the message is sent.
    if (out && objects)
        *out = objects;
    return 0;
}

LRESULT CMaquetteProView::OnObjectNotifyMessage(WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(static_cast<LONG>(wParam));
    // A negative index addresses the form itself, others an object of the view. Either is redrawn
    // only if its hook accepts the value; an object then also fires its data.
    if (index < 0) {
        if (CHyperViewOb* form = GetFormOb(); form && form->OnAttachHook(lParam) && GetSafeHwnd())
            Invalidate(TRUE);
        return 0;
    }
    CHyperOb* object = GetObjectAt(index);
    if (object && object->OnAttachHook(lParam)) {
        object->InvalidateSelection();
        object->FirePumpData(0);
    }
    return 0;
}
