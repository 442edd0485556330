// The designer's private clipboard block (ReadFormObjectsBlock; encodings of
// platform/core/Archive.cpp):
//   WORD n, then n objects CHyperOb (each a form object's archive), front-most first
#include "forms/views/HyperOleView.h"

#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperOleOb.h"
#include "forms/views/Thumbnail.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/interpreter/HostObject.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/DragDrop.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CHyperOleView, CHyperView)

namespace {

// The OLE object properties command and the palette's OLE object tool.
constexpr UINT kCmdOleObjectProperties = 57860;
constexpr UINT kCmdToolOleObject = 60463;

} // namespace

BEGIN_MESSAGE_MAP(CHyperOleView, CHyperView)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(kCmdInsertNewObject, OnUpdateOleCommand)
    ON_UPDATE_COMMAND_UI(kCmdOleObjectProperties, OnUpdateOleCommand)
    ON_UPDATE_COMMAND_UI(kCmdToolOleObject, OnUpdateOleCommand)
END_MESSAGE_MAP()

namespace {

// The smallest object in a block: a class index word and an object tag.
constexpr UINT kMinObjectBytes = 6;

// The bytes of a block the caller frees.
struct BlockBytes {
    explicit BlockBytes(HGLOBAL block) : m_block(block)
    {
        if (m_block) {
            m_data = static_cast<const BYTE*>(GlobalLock(m_block));
            m_size = m_data ? GlobalSize(m_block) : 0;
        }
    }
    ~BlockBytes()
    {
        if (m_block) {
            if (m_data)
                GlobalUnlock(m_block);
            GlobalFree(m_block);
        }
    }
    BlockBytes(const BlockBytes&) = delete;
    BlockBytes& operator=(const BlockBytes&) = delete;

    HGLOBAL m_block;
    const BYTE* m_data = nullptr;
    std::size_t m_size = 0;
};

// The palette command of a dropped "!<number>" (non-zero), else 0.
UINT DroppedCommand(const CString& text)
{
    const char* s = text.GetString();
    if (!s || s[0] != '!' || s[1] < '0' || s[1] > '9')
        return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(s + 1, &end, 10);
    return value > 0 && value <= 0xFFFF ? static_cast<UINT>(value) : 0;
}

// A new object of the class the view registered for a palette command;
// null when there is none.
CHyperOb* NewObjectOfCommand(CHyperRunView* view, UINT command)
{
    const CRuntimeClass* cls = view->GetObjectClass(command);
    if (!cls || !cls->IsCreatable())
        return nullptr;
    CObject* made = cls->CreateObject();
    if (made && made->IsKindOf(RUNTIME_CLASS(CHyperOb)))
        return static_cast<CHyperOb*>(made);
    delete made;
    return nullptr;
}

// Deletes the objects of a list (last first) and empties it.
void DeleteAll(CObArray& list)
{
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
        delete list.GetAt(i);
    list.RemoveAll();
}

// A copy drag of a form view is running: it offers nothing but copying.
BOOL g_copyDragRunning = FALSE;

} // namespace

// --- the private block ---

CLIPFORMAT GetFormObjectsFormat()
{
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kFormObjectsFormatName));
    return format;
}

HGLOBAL WriteFormObjectsBlock(CObArray* objects, CDocument* document)
{
    // The clones stay alive until the archive is closed: a clone freed while
    // the archive still knows its address could let the next one be written
    // as a reference to it.
    CObArray clones;
    try {
        for (INT_PTR i = 0; objects && i < objects->GetSize(); ++i) {
            CObject* item = objects->GetAt(i);
            if (!item || !item->IsKindOf(RUNTIME_CLASS(CHyperOb)))
                continue;
            CHyperOb* clone = static_cast<CHyperOb*>(item)->Clone();
            if (!clone)
                continue;
            clones.Add(clone);
            clone->ResetSubObjects();
        }
        if (clones.GetSize() > 0xFFFF) {
            DeleteAll(clones);
            return nullptr;
        }
        CSharedFile file(UINT(GMEM_MOVEABLE) | UINT(GMEM_DDESHARE), 4096);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar.m_pDocument = document;
            ar << static_cast<WORD>(clones.GetSize());
            for (INT_PTR i = 0; i < clones.GetSize(); ++i) {
                ar.WriteObject(clones.GetAt(i));
                ar.Flush();
            }
            ar.Close();
        }
        DeleteAll(clones);
        return file.Detach();
    } catch (...) {
        DeleteAll(clones);
        throw;
    }
}

BOOL ReadFormObjectsBlock(CFile* file, CDocument* document, std::vector<CHyperOb*>& objects)
{
    objects.clear();
    if (!file)
        return FALSE;
    try {
        CArchive ar(file, CArchive::load, 4096);
        ar.m_pDocument = document;
        WORD count = 0;
        ar >> count;
        ar.CheckCount(count, kMinObjectBytes);
        objects.reserve(count);
        for (WORD i = 0; i < count; ++i) {
            CObject* read = ar.ReadOwnedObject(RUNTIME_CLASS(CHyperOb));
            if (!read || !read->IsKindOf(RUNTIME_CLASS(CHyperOb))) {
                delete read;
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            objects.push_back(static_cast<CHyperOb*>(read));
        }
        ar.Close();
    } catch (const CArchiveException&) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            delete *it;
        objects.clear();
        return FALSE;
    } catch (...) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            delete *it;
        objects.clear();
        throw;
    }
    return TRUE;
}

// --- the view ---

namespace {

// Objects read from a block join the view as objects read from a form file
// do, then the design view places them.
void InsertRead(CHyperOleView* view, std::vector<CHyperOb*>& objects, POINT* where)
{
    for (CHyperOb* object : objects) {
        object->AttachToView(view, nullptr, FALSE);
        object->BuildHotSpots();
        object->RecalcRect();
    }
    // The block holds them front-most first; the design view puts each one
    // in front of those before it, so it takes them back-most first.
    std::vector<CObject*> owned(objects.rbegin(), objects.rend());
    objects.clear();
    view->PasteObjects(owned.data(), static_cast<int>(owned.size()), where);
}

} // namespace

namespace {

// The view's script functions: "AttachOLE" takes any arguments and answers 0.
class COleScriptFunctions : public CScriptObjectBase {
public:
    static constexpr DISPID kDispidAttachOle = 1;
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override
    {
        if (name.CompareNoCase("AttachOLE") != 0)
            return DISP_E_UNKNOWNNAME;
        *id = kDispidAttachOle;
        return S_OK;
    }
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override
    {
        (void)flags, (void)params, (void)excep;
        if (id != kDispidAttachOle)
            return DISP_E_MEMBERNOTFOUND;
        if (result) {
            VariantClear(result);
            result->vt = VT_I4;
            result->lVal = 0;
        }
        return S_OK;
    }
};

// The name of the global item that carries the view's script functions.
constexpr const char* kOleFunctionsItem = "HyperOleFunctions";

} // namespace

CHyperOleView::CHyperOleView() = default;

CHyperOleView::~CHyperOleView()
{
    if (m_pOleFunctions)
        m_pOleFunctions->Release();
}

// --- OLE objects ---

CHyperOleOb* CHyperOleView::NewOleObject() { return new CHyperOleOb; }

CHyperOleItem* CHyperOleView::NewClientItem(CDocument* document, CHyperOleOb* object)
{
    return new CHyperOleItem(document, object);
}

BOOL CHyperOleView::IsActiveInPlace(const CHyperOb* object) const { return object && GetSelectedOleObject() == object; }

CHyperOleOb* CHyperOleView::GetSelectedOleObject() const
{
    CHyperOb* candidate = nullptr;
    if (!IsDesignMode())
        candidate = m_pRunOleObject;
    else if (!HasSelection())
        candidate = GetCurrentObject();
    // Only one of the view's own objects counts: a stale pointer never does.
    if (!candidate || FindObjectIndex(&GetObjects(), candidate) < 0)
        return nullptr;
    return DYNAMIC_DOWNCAST(CHyperOleOb, candidate);
}

BOOL CHyperOleView::IsSelected(const CObject* item) const
{
    CHyperOleOb* selected = GetSelectedOleObject();
    return item && selected && selected->GetClientItem() == item;
}

BOOL CHyperOleView::PasteOleObject(COleDataObject* data)
{
    // Embedding from clipboard data is not available: nothing is made.
    (void)data;
    return FALSE;
}

IScriptObject* CHyperOleView::GetOleScriptFunctions() const { return m_pOleFunctions; }

void CHyperOleView::RegisterObjectClasses()
{
    CHyperView::RegisterObjectClasses();
    RegisterObjectClass(kCmdToolOleObject, RUNTIME_CLASS(CHyperOleOb));
}

void CHyperOleView::ResetForm(BOOL design)
{
    // The active object belongs to the run that ends.
    SetRunOleObject(nullptr);
    CHyperView::ResetForm(design);
}

void CHyperOleView::RegisterScriptFunctions()
{
    CHyperView::RegisterScriptFunctions();
    if (!m_pOleFunctions)
        m_pOleFunctions = new COleScriptFunctions;
}

BOOL CHyperOleView::DeclareObjects(CPtrArray* members, CFile* target, BOOL fill)
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || object->GetObjectCode().IsEmpty() || !object->IsOleControl() || object->HasChangeEvent() ||
            !object->IsKindOf(RUNTIME_CLASS(CHyperOleOb)))
            continue;
        CString line;
        line.Format("%s%s_X%s%s", "Dim ", object->GetObjectCode().GetString(),
                    UsesTypedDeclarations() ? " As Object" : "", "\r\n");
        WriteScriptText(target, line);
    }
    if (!CHyperView::DeclareObjects(members, target, fill))
        return FALSE;
    if (fill && members && m_pOleFunctions) {
        auto* member = new CScriptMember;
        member->strName = kOleFunctionsItem;
        member->pDispatch = m_pOleFunctions;
        member->bGlobalMembers = TRUE;
        member->nKind = CScriptMember::kFunction;
        members->Add(member);
    }
    return TRUE;
}

void CHyperOleView::SetRunOleObject(CHyperOleOb* object)
{
    if (object == m_pRunOleObject)
        return;
    CHyperOleOb* previous = m_pRunOleObject;
    m_pRunOleObject = object;
    if (previous && FindObjectIndex(&GetObjects(), previous) >= 0)
        previous->Deselect(TRUE);
    if (object)
        object->Select(TRUE);
}

void CHyperOleView::ActivateOleObjectAt(CPoint point)
{
    CPoint at = point;
    ClientToDoc(&at);
    CHyperOleOb* hit = nullptr;
    for (int i = 0; i < GetObjectCount() && !hit; ++i) {
        auto* object = DYNAMIC_DOWNCAST(CHyperOleOb, GetObjectAt(i));
        if (object && object->GetClientItem() && object->HitTest(at.x, at.y) == 8 && object->IsEnabledAndShown())
            hit = object;
    }
    SetRunOleObject(hit);
}

void CHyperOleView::OnUpdateOleCommand(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

void CHyperOleView::OnRButtonDown(UINT flags, CPoint point)
{
    if (!IsDesignMode())
        ActivateOleObjectAt(point);
    CHyperView::OnRButtonDown(flags, point);
}

BOOL CHyperOleView::PasteNative(COleDataObject* data, POINT* where)
{
    if (!data)
        return FALSE;
    std::unique_ptr<CFile> file(data->GetFileData(GetFormObjectsFormat()));
    if (!file)
        return FALSE;
    CWaitCursor wait;
    std::vector<CHyperOb*> objects;
    ReadFormObjectsBlock(file.get(), GetDocument(), objects);
    file.reset();
    if (objects.empty())
        return FALSE;
    // The view owns them from here on.
    InsertRead(this, objects, where);
    return TRUE;
}

BOOL CHyperOleView::CanPasteData(COleDataObject* data)
{
    return data && (data->IsDataAvailable(CF_TEXT) || data->IsDataAvailable(CF_DIB));
}

BOOL CHyperOleView::DoPaste(COleDataObject* data, POINT* where)
{
    if (!data)
        return FALSE;
    CObArray made; // the temporary objects, deleted once copied into the block
    if (data->IsDataAvailable(CF_TEXT)) {
        CString text;
        GetDropText(&text, data);
        if (where) {
            if (const UINT command = DroppedCommand(text)) {
                InsertObjectAt(where->x, where->y, command, IsPointTool(command), TRUE);
                return TRUE;
            }
        }
        if (CHyperOb* object = NewObjectOfCommand(this, kTextPaletteCommand)) {
            made.Add(object);
            object->AttachToView(this, nullptr, TRUE);
            object->SetText(text.GetString());
        }
    }
    if (data->IsDataAvailable(CF_DIB)) {
        const BlockBytes packed(data->GetGlobalData(CF_DIB));
        std::vector<BYTE> image;
        if (packed.m_data && BuildBitmapFileFromDib(packed.m_data, packed.m_size, image)) {
            CMemFile file(std::move(image));
            CExtDib picture;
            COLORREF transparent = static_cast<COLORREF>(-1);
            if (picture.LoadFromFile(&file, transparent, FALSE) && picture.GetSize() > 0) {
                picture.SetPastedDepth(FALSE);
                picture.m_nKind = CExtDib::kImage;
                if (CHyperOb* object = NewObjectOfCommand(this, kBitmapPaletteCommand)) {
                    made.Add(object);
                    object->AttachToView(this, nullptr, TRUE);
                    object->OnDropObject(&picture);
                }
            }
        }
    }
    if (made.GetSize() == 0)
        return FALSE;
    // The new objects take the path of copied form objects.
    HGLOBAL block = nullptr;
    try {
        block = SerializeSelection(nullptr, &made);
    } catch (...) {
        DeleteAll(made);
        throw;
    }
    DeleteAll(made);
    if (!block)
        return FALSE;
    CSharedFile file;
    file.SetHandle(block, FALSE);
    std::vector<CHyperOb*> objects;
    ReadFormObjectsBlock(&file, GetDocument(), objects);
    if (objects.empty())
        return FALSE;
    InsertRead(this, objects, where);
    return TRUE;
}

void CHyperOleView::CopySelectionTo(COleDataSource* source)
{
    if (!source)
        return;
    // Front-most first, as the object array holds them.
    CObArray objects;
    if (HasSelection()) {
        const CObArray* selection = GetMultiSelection();
        for (int i = 0; i < GetObjectCount(); ++i) {
            CHyperOb* object = GetObjectAt(i);
            if (object && FindObjectIndex(selection, object) >= 0)
                objects.Add(object);
        }
    } else if (CHyperOb* current = GetObjectAt(GetCurrentIndex())) {
        objects.Add(current);
    }
    if (objects.GetSize() == 0)
        return;
    const CLIPFORMAT format = GetFormObjectsFormat();
    HGLOBAL block = SerializeSelection(source, &objects);
    if (block)
        source->CacheGlobalData(format, block);
    AddClipboardFormats(source, &objects, format, block, 0);
    RenderSelection(source, &objects);
    objects.RemoveAll();
}

HGLOBAL CHyperOleView::SerializeSelection(COleDataSource* source, CObArray* objects)
{
    (void)source;
    return WriteFormObjectsBlock(objects, GetDocument());
}

BOOL CHyperOleView::CanStartDrag(UINT flags, int x, int y)
{
    (void)flags, (void)x, (void)y;
    return GetObjectAt(GetCurrentIndex()) != nullptr && GetKeyState(VK_MENU) < 0;
}

BOOL CHyperOleView::StartDragCopy(UINT flags, int x, int y)
{
    if (!IsDesignMode() || !CanStartDrag(flags, x, y))
        return FALSE;
    auto source = std::make_unique<COleDataSource>();
    CopySelectionTo(source.get());
    const BOOL outer = std::exchange(g_copyDragRunning, TRUE);
    try {
        source->DoDragDrop(DROPEFFECT_COPY);
    } catch (...) {
        g_copyDragRunning = outer;
        throw;
    }
    g_copyDragRunning = outer;
    source->Empty();
    return TRUE;
}

BOOL CHyperOleView::AddClipboardFormats(COleDataSource* source, CObArray* objects, CLIPFORMAT format,
                                        HGLOBAL block, int reserved)
{
    (void)source, (void)objects, (void)format, (void)block, (void)reserved;
    return TRUE;
}

void CHyperOleView::RunCopy()
{
    if (!IsDesignMode()) {
        CHyperView::RunCopy();
        return;
    }
    auto source = std::make_unique<COleDataSource>();
    CopySelectionTo(source.get());
    if (source->GetFormats().empty())
        return;
    source.release()->SetClipboard();
}

void CHyperOleView::RunPaste()
{
    if (!IsDesignMode()) {
        CHyperView::RunPaste();
        return;
    }
    COleDataObject data;
    if (!data.AttachClipboard())
        return;
    if (data.IsDataAvailable(GetFormObjectsFormat()))
        PasteNative(&data, nullptr);
    else if (CanPasteData(&data))
        DoPaste(&data, nullptr);
    // Embedded objects are not made: no other kind of data is pasted.
}

void CHyperOleView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    if (!IsDesignMode() || IsTextBeingEdited()) {
        CHyperView::OnUpdateEditPaste(cmdUI);
        return;
    }
    BOOL enable = FALSE;
    if (CanAcceptPaste() && OpenClipboard(GetSafeHwnd())) {
        enable = IsClipboardFormatAvailable(GetFormObjectsFormat()) || IsClipboardFormatAvailable(CF_TEXT) ||
                 IsClipboardFormatAvailable(CF_DIB);
        CloseClipboard();
    }
    cmdUI->Enable(enable);
}

int CHyperOleView::OnCreate(CREATESTRUCT* cs)
{
    // Form objects, text and bitmaps may be dropped on the form (the run
    // view registers the target when it is first made).
    if (CHyperView::OnCreate(cs) == -1)
        return -1;
    m_dropTarget.Register(this);
    return 0;
}

void CHyperOleView::OnLButtonDown(UINT flags, CPoint point)
{
    if (!IsDesignMode())
        ActivateOleObjectAt(point);
    if (StartDragCopy(flags, point.x, point.y))
        return;
    CHyperView::OnLButtonDown(flags, point);
}

// --- dropping onto the view ---

BOOL CHyperOleView::TakesDrop(COleDataObject* data)
{
    return IsDesignMode() && CanAcceptPaste() && data &&
           (data->IsDataAvailable(GetFormObjectsFormat()) || CanPasteData(data));
}

DROPEFFECT CHyperOleView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    m_bConnectorDragged = FALSE;
    if (IsDesignMode() && CanAcceptPaste() && data && data->IsDataAvailable(GetFormObjectsFormat())) {
        // A peek at the block: one connector gets the connector feedback.
        std::unique_ptr<CFile> file(data->GetFileData(GetFormObjectsFormat()));
        std::vector<CHyperOb*> objects;
        ReadFormObjectsBlock(file.get(), GetDocument(), objects);
        if (objects.size() == 1 && objects.front()->GetEndMarks() != nullptr)
            m_bConnectorDragged = TRUE;
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            delete *it;
    }
    return CHyperView::OnDragEnter(data, keyState, point);
}

DROPEFFECT CHyperOleView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (!TakesDrop(data))
        return CHyperView::OnDragOver(data, keyState, point);
    // A drop always pastes copies; the form views' own drags offer nothing
    // else, and a move proposed to them would be refused.
    return (keyState & kMkControl) || g_copyDragRunning ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CHyperOleView::OnDragLeave()
{
    m_bConnectorDragged = FALSE;
    CHyperView::OnDragLeave();
}

BOOL CHyperOleView::OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    if (!TakesDrop(data))
        return CHyperView::OnDrop(data, dropEffect, point);
    m_bConnectorDragged = FALSE;
    POINT where = point;
    if (data->IsDataAvailable(GetFormObjectsFormat()))
        return PasteNative(data, &where);
    return DoPaste(data, &where);
}
