// The mock-up view's drops of workspace items and the bindings that follow
// the source model: a model or sub-model entry attaches the mock-up, a model
// object creates bound controls (or binds the control it is dropped on); the
// refresh, check and re-binding of every control when the source changes.

#include "mockup/views/MaquetteView.h"

#include "mockup/controls/BoundControl.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/options/DialogSelectionAttributs.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/PaletteMap.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteViewOb.h"
#include "mockup/views/PropertyBoxMAQ.h"
#include "mockup/controls/WrapDataGrid.h"
#include "forms/objects/TextOb.h"
#include "diagram/VuePartielle.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "workspace/ItemDico.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/ui/DragDrop.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The palette command of a mock-up class, from the view's palette map.
UINT PaletteCommandOf(const char* className)
{
    // The lookup is a plain search by class name and runs while the constants below are
    // initialised, not at each drop. The strings passed in must match the palette map's class
    // names letter for letter.
    for (const MaquettePaletteEntry& entry : kMaquettePaletteMap)
        if (std::strcmp(entry.className, className) == 0)
            return entry.command;
    // A name the map does not hold gives 0 with no message, so renaming a class in the palette map
    // means changing its string here too.
    return 0;
}

// The controls a drop creates.
const UINT kCmdLabel = PaletteCommandOf("CTextMAQ");
const UINT kCmdFrame = PaletteCommandOf("CRectMAQ");
const UINT kCmdEdit = PaletteCommandOf("CEditCtrlMAQ");
const UINT kCmdRadio = PaletteCommandOf("CRadioMAQ");
const UINT kCmdCombo = PaletteCommandOf("CComboMAQ");
const UINT kCmdPicture = PaletteCommandOf("CBitmapMAQ");
const UINT kCmdCheck = PaletteCommandOf("CCheckMAQ");
const UINT kCmdMultiEdit = PaletteCommandOf("CMLEditMAQ");
const UINT kCmdGrid = PaletteCommandOf("CListCtrlMAQ");

// Item kinds of the drag data.
enum : int { kItemModel = 103, kItemSubModel = 104, kItemObjectInModel = 110, kItemObjectInSubModel = 111 };

// Logical data types that choose a control of their own.
enum : DWORD { kTypeBoolean = 381, kTypeText = 384, kTypeImage = 386 };

constexpr UINT kMsgOutsideSubModel = 36046;
// Asked only for a group without sub-groups that comes with neither a grid nor a repetition, which
// is the case of a group dropped by itself on the bare form.
constexpr UINT kMsgGroupAsGrid = 36058;
constexpr UINT kMsgGroupHoldsGroup = 36059;
// Message of the kit's hit test for a drop.
constexpr UINT kDropHitMessage = 0x202;
constexpr UINT kDragHitMessage = 0x200;
// Added to the drag's effect while Shift is held: the drop then does not ask.
constexpr DROPEFFECT kEffectNoAsk = 8;
// The frame around a radio group or a compound item: left, top, right, bottom.
constexpr int kFrameLeft = 6, kFrameTop = 10, kFrameRight = 6, kFrameBottom = 6;
// A text longer than this is a multi-line edit.
constexpr int kMultiLineLength = 100;
// Coded values above this make a combo box, up to it radio buttons.
constexpr int kMaxRadioChoices = 3;
// What a drag item archive is read with.
constexpr UINT kItemReadBuffer = 4096;

CLIPFORMAT TreeItemFormat()
{
    // Registering the same name again returns the same format number for the whole session, so
    // this can be called for each drag event without keeping the value.
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(AfxLoadString(kIdsTreeItemFormat)));
}

// The item a drag carries: a copy read from the data, which owns what came
// whole with it; for the model and sub-model kinds the object is the
// explorer's and is let go before the copy goes.
struct DraggedItem {
    std::unique_ptr<CVrItem> item;
    // This body runs before the unique_ptr member is destroyed, so the object pointer and the
    // count are settled by the time the item itself goes. An empty holder has nothing to settle.
    ~DraggedItem()
    {
        if (!item)
            return;
        if (CVrItemData* data = item->GetVrItemData()) {
            if (item->m_nKind != kItemObjectInModel && item->m_nKind != kItemObjectInSubModel)
                data->m_pObject = nullptr;
            // The read copy is the data's only holder.
            data->m_nRefCount = 1;
        }
    }
    // An empty holder answers 0, which is none of the item kinds: OnDragOver then refuses the
    // drag, and OnDrop takes its default case and changes nothing.
    int Kind() const { return item ? item->m_nKind : 0; }
    CObject* Object() const { return item ? item->GetDataObject() : nullptr; }
};

// The result is a holder in every case. Missing data, an empty block or a failed read give one
// without an item, so callers test Kind() or Object() and not the pointer.
std::unique_ptr<DraggedItem> ReadDraggedItem(COleDataObject* data)
{
    auto dragged = std::make_unique<DraggedItem>();
    if (!data)
        return dragged;
    // GetGlobalData hands over a memory block that the caller must free, which is why each path
    // after this one goes through GlobalFree.
    HGLOBAL block = data->GetGlobalData(TreeItemFormat());
    if (!block)
        return dragged;
    const size_t size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    // The bytes are copied out so that the block can be unlocked and freed before any parsing. An
    // exception while the item is read then has no global memory left to leak.
    std::vector<BYTE> copy;
    if (bytes && size > 0)
        copy.assign(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
    GlobalUnlock(block);
    GlobalFree(block);
    if (copy.empty())
        return dragged;
    auto item = std::make_unique<CVrItem>();
    try {
        // The block may be larger than what was written into it, since GlobalSize reports the
        // allocated size. The item reads only what it needs and the tail is ignored.
        CMemFile file(std::move(copy));
        CArchive ar(&file, CArchive::load, kItemReadBuffer);
        item->Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        // A read that stops halfway can leave the count in any state. Setting it to 1 makes this
        // item the only holder before reset() lets it go, and the caller receives an empty holder.
        if (CVrItemData* shared = item->GetVrItemData())
            shared->m_nRefCount = 1;
        item.reset();
    }
    dragged->item = std::move(item);
    return dragged;
}

// The type code and name a model-object item names.
BOOL GetItemObjectName(const DraggedItem& dragged, WORD* typeCode, CString* name)
{
    // A drag carries either a dictionary record or a model object, and both are reduced to a type
    // code and a name. On FALSE the two outputs are left as they were.
    CObject* object = dragged.Object();
    if (auto* record = dynamic_cast<CItemDico*>(object)) {
        *typeCode = static_cast<WORD>(record->m_nTypeCode);
        *name = record->m_strName;
        return TRUE;
    }
    if (auto* modelObject = dynamic_cast<CMessageObject*>(object)) {
        *typeCode = modelObject->GetTypeCode();
        *name = modelObject->GetName();
        return TRUE;
    }
    return FALSE;
}

// These are the types CreateDroppedControls has a case for. The two lists must stay in step: a
// type added only here would be accepted by the drag and then create nothing.
BOOL IsDroppableType(WORD typeCode)
{
    switch (typeCode) {
    case CTable::kTypeCode:
    case CAttribut::kTypeCode:
    case CInformation::kTypeCode:
    case CRegleGestion::kTypeCode:
    case CVueExterne::kTypeCode:
    case CGroupe::kTypeCode:
    case CVueSQL::kTypeCode:
        return TRUE;
    default:
        return FALSE;
    }
}

// The alias, or the short name (after the first ".") when the alias is empty.
CString CaptionOf(const CMessageObject* object)
{
    // An alias is taken whole, even with a dot in it. Without one, only the part up to the first
    // dot is cut: "CLIENT.NAME" gives "NAME", and "A.B.C" gives "B.C".
    CString caption = object->GetAlias();
    if (caption.IsEmpty()) {
        caption = object->GetName();
        const int dot = caption.Find('.');
        if (dot >= 0)
            caption = caption.Mid(dot + 1);
    }
    return caption;
}

void MoveObjectBy(CHyperOb* object, int dx, int dy)
{
    CRect r = object->GetDrawRect();
    r.OffsetRect(dx, dy);
    object->SetPosition(&r);
}

void SetObjectRect(CHyperOb* object, const CRect& rect)
{
    // SetPosition takes a pointer to a rectangle it could write to, so it gets a copy and the
    // caller's rectangle stays as it is.
    CRect r(rect);
    object->SetPosition(&r);
}

CRect Inflated(const CRect& rect)
{
    // The top margin is larger than the others. Contents at (100, 50, 140, 70) give a frame at
    // (94, 40, 146, 76).
    return CRect(rect.left - kFrameLeft, rect.top - kFrameTop, rect.right + kFrameRight, rect.bottom + kFrameBottom);
}

CRect Joined(const CRect& a, const CRect& b)
{
    // An empty rectangle counts as nothing placed. Loops can therefore start from CRect(), and a
    // drop that only added a grid column, which returns an empty rectangle, does not stretch the
    // union to the origin.
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    CRect out;
    out.UnionRect(a, b);
    return out;
}

// Snapping off for the time of a creation, restored on every way out.
class SnapOff {
public:
    // Scopes nest, for example a table drop around an attribute drop around a compound one. The
    // inner ones save flags with snapping already off and put those back, so only the outermost
    // turns it on again.
    explicit SnapOff(CHyperRunView& view) : m_view(view), m_flags(view.GetGridFlags())
    {
        view.SetGridFlags(m_flags & ~kGridSnap);
    }
    ~SnapOff() { m_view.SetGridFlags(m_flags); }
    SnapOff(const SnapOff&) = delete;
    SnapOff& operator=(const SnapOff&) = delete;

private:
    CHyperRunView& m_view;
    DWORD m_flags;
};

// A placed-items map for the time of one table drop.
class PlacedItemsScope {
public:
    // The view keeps a bare pointer to this scope's map, so the destructor must put the previous
    // pointer back before the map dies. Outside such a scope the pointer is normally null, and
    // repeated items are then not filtered.
    explicit PlacedItemsScope(CMaquetteView& view) : m_view(view), m_previous(view.GetPlacedItems())
    {
        view.SetPlacedItems(&m_items);
    }
    ~PlacedItemsScope() { m_view.SetPlacedItems(m_previous); }
    PlacedItemsScope(const PlacedItemsScope&) = delete;
    PlacedItemsScope& operator=(const PlacedItemsScope&) = delete;

private:
    CMaquetteView& m_view;
    CPlacedItemsMap* m_previous;
    CPlacedItemsMap m_items{10};
};

// A group with a sub-group among its items.
BOOL HasSubGroup(const CGroupe* group)
{
    // Only the group's direct entries are looked at, which is enough: a deeper sub-group can only
    // exist below a direct one. A negative position ends the walk, and GetNextEntry moves it on.
    for (int pos = group->GetFirstEntryPos(); pos >= 0;)
        if (CItemRepeat* entry = group->GetNextEntry(pos))
            if (dynamic_cast<CGroupe*>(entry->GetObject()))
                return TRUE;
    return FALSE;
}

// Null for a null pointer or another type, so it serves both as a type test and as a way to pass
// "no rule" on.
CRegleGestion* AsRule(CObject* object) { return dynamic_cast<CRegleGestion*>(object); }

} // namespace

// --- creating controls ----------------------------------------------------------------------------------------

namespace {

// Creates an object with the palette command, centred on (x, y) as the kit
// places a click, current, and listed as created.
CHyperOb* CreateAt(CMaquetteView& view, UINT command, int x, int y)
{
    // The new object is picked up as the view's current object, so nothing that changes the
    // selection may come between the insertion and the line after it.
    view.InsertObjectAt(x, y, command, FALSE, TRUE);
    CHyperOb* object = view.GetCurrentObject();
    if (!object)
        return nullptr;
    CObList& created = view.GetCreatedObjects();
    // The list later drives the selection of what a drop made. The test keeps an object from being
    // listed, and so selected, twice.
    if (!created.Find(object))
        created.AddTail(object);
    return object;
}

// A bound control: created at the point, moved so that the point is its
// top-left corner, then bound.
CHyperOb* CreateBound(CMaquetteView& view, UINT command, int x, int y, CMessageObject* source)
{
    CHyperOb* object = CreateAt(view, command, x, y);
    if (!object)
        return nullptr;
    const CRect r = object->GetDrawRect();
    // Creation centres the object on the point, so moving it by half its size brings its top-left
    // corner there. An 80 by 20 edit created at (100, 50) covers 60 to 140 across and 40 to 60
    // down; moved by (40, 10) it starts at (100, 50).
    MoveObjectBy(object, r.Width() / 2, r.Height() / 2);
    // An object of a class without a binding is still returned, created and placed but unbound.
    if (CDataBoundControl* bound = GetBoundControl(object))
        bound->SetDataSource(source, FALSE);
    return object;
}

// The label on the left of `control`; the control becomes current again.
CRect AddLabel(CMaquetteView& view, CHyperOb* control, const CString& caption, int x, int y)
{
    // The point is the control's own top-left corner, not the label's. Without a label the result
    // is an empty rectangle, which Joined ignores.
    CHyperOb* label = CreateAt(view, kCmdLabel, x, y);
    if (!label)
        return CRect();
    label->SetText(caption.GetString());
    if (auto* text = dynamic_cast<CTextOb*>(label))
        text->m_nAlignment = 2;
    const CRect placed = label->GetDrawRect();
    // The label is centred on the point too. With a width of 60 at x = 100 it covers 70 to 130,
    // and the move by -35 makes it end at 95, 5 pixels left of the control. Vertically its top
    // comes level with the control's.
    MoveObjectBy(label, -(placed.Width() / 2 + 5), placed.Height() / 2);
    // The label ends where the text begins, 2 pixels before it.
    CRect r = label->GetDrawRect();
    {
        CClientDC dc(&view);
        // The view's mapping must be set on the device context before measuring, because the
        // measured width is then used in the same units as the object's rectangle.
        view.OnPrepareDC(&dc);
        LOGFONT lf{};
        label->GetLogFont(&lf, TRUE);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        CRect measured(0, 0, 0, 0);
        dc.DrawText(caption, &measured, DT_CALCRECT | DT_SINGLELINE);
        // The old font has to go back before the block ends: the new font is destroyed before the
        // device context, and a font must not be deleted while it is selected.
        dc.SelectObject(old);
        // Only the left edge moves, so the gap to the control stays. A label ending at 95 with a
        // text 38 wide starts at 55.
        r.left = r.right - measured.Width() - 2;
    }
    label->SetPosition(&r);
    label->OnUpdate(TRUE, 0);
    // Creating the label made it the current object. Selecting the control again matters beyond
    // the display, because the table, group and compound drops step down by the height of the
    // current object.
    if (control)
        view.SelectCreated(control);
    return label->GetDrawRect();
}

} // namespace

void CMaquetteView::SelectCreated(CHyperOb* object)
{
    // The old selection goes in every case. With null, or with an object that is not in the form's
    // array, the method ends with nothing newly selected.
    ClearSelection(FALSE);
    if (!object)
        return;
    const int index = FindObjectIndex(&GetObjects(), object);
    if (index < 0)
        return;
    SetPrimaryIndex(index);
    object->Select(TRUE);
}

namespace {

// The controls of one attribute or information (not compound).
CRect PlaceDataItem(CMaquetteView& view, CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    auto* item = dynamic_cast<CDataItem*>(object);
    if (!item)
        return CRect();
    // On a grid the item becomes a column and nothing is placed on the form, hence the empty
    // rectangle. The grid is not rebuilt here: the table and group drops do it once after their
    // last column.
    if (grid) {
        CMirrorCol* column = grid->GetColumns()->AppendColumn();
        column->m_strTitle = CaptionOf(object);
        column->Bind(object, TRUE, grid);
        return CRect();
    }
    // A migrated key column takes its control from its origin.
    const CDataItem* deciding = item;
    // The origin only decides the kind of control, through its data type, length and coded values.
    // The caption and the binding still come from the column that was dropped.
    if (auto* attribute = dynamic_cast<CAttribut*>(item))
        if (CAttribut* origin = attribute->GetOriginAttribute())
            deciding = origin;
    const CString caption = CaptionOf(object);
    const DWORD type = deciding->GetDataType();
    // A check box gets no separate label, and neither does a picture, so the rectangle returned is
    // the control's alone.
    if (type == kTypeBoolean) {
        CHyperOb* check = CreateBound(view, kCmdCheck, x, y, object);
        return check ? check->GetDrawRect() : CRect();
    }
    if (type == kTypeImage) {
        CHyperOb* picture = CreateBound(view, kCmdPicture, x, y, object);
        return picture ? picture->GetDrawRect() : CRect();
    }
    // The value 0 stands for "no single control chosen" and leads to the framed radio buttons at
    // the end of the function.
    UINT command = 0;
    if (type == kTypeText) {
        command = kCmdMultiEdit;
    } else {
        // Coded values come before the length. Without any, a length of 99 gives an edit and 100 a
        // multi-line edit; with values, 1 to 3 of them give radio buttons and 4 or more a combo
        // box, whatever the length.
        const int values = deciding->GetCodedValueList().GetCount();
        if (values <= 0)
            command = deciding->GetLength() < kMultiLineLength ? kCmdEdit : kCmdMultiEdit;
        else if (values > kMaxRadioChoices)
            command = kCmdCombo;
    }
    if (command != 0) {
        CHyperOb* control = CreateBound(view, command, x, y, object);
        if (!control)
            return CRect();
        const CRect controlRect = control->GetDrawRect();
        const CRect labelRect = AddLabel(view, control, caption, x, y);
        return Joined(controlRect, labelRect);
    }
    // A few coded values: radio buttons in a frame.
    CHyperOb* frame = CreateAt(view, kCmdFrame, x, y);
    // The frame is optional: if it could not be created, the radio buttons are still placed and
    // bound without it.
    if (frame)
        frame->SetText(caption.GetString());
    CHyperOb* radio = CreateBound(view, kCmdRadio, x, y, object);
    if (!radio)
        return frame ? frame->GetDrawRect() : CRect();
    CRect radioRect = radio->GetDrawRect();
    // The frame can only be fitted now, once the bound radio object has its rectangle.
    if (frame)
        SetObjectRect(frame, Inflated(radioRect));
    const int dx = radioRect.Width() / 2, dy = radioRect.Height() / 2;
    // Radio buttons and frame move by the same amount, so the margins just set are kept. A 60 by
    // 40 radio object at (100, 50) goes to (130, 70), and its frame from (94, 40) to (124, 60).
    MoveObjectBy(radio, dx, dy);
    if (frame) {
        MoveObjectBy(frame, dx, dy);
        frame->OnUpdate(TRUE, 0);
    }
    // The bound object ends up current, not its frame, so a caller that steps down by the current
    // object's height uses the height of the radio buttons.
    view.SelectCreated(radio);
    return Joined(radio->GetDrawRect(), frame ? frame->GetDrawRect() : CRect());
}

// Whether the placed-items map holds the object; else it enters it.
BOOL AlreadyPlaced(CMaquetteView& view, CMessageObject* object)
{
    // Test and entry are one step: the first call for an object answers FALSE and enters it, the
    // next ones answer TRUE. With no map the answer is FALSE each time, so nothing is held back.
    CPlacedItemsMap* placed = view.GetPlacedItems();
    if (!placed)
        return FALSE;
    WORD value = 0;
    if (placed->Lookup(object, value))
        return TRUE;
    placed->SetAt(object, 1);
    return FALSE;
}

} // namespace

namespace {

// Places the components one below the other and then draws the frame round them. Each goes back
// through DropInformation or DropAttribute, so a component that is itself compound comes here
// again and gets a frame inside this one. On a grid there is no frame and each simple component
// becomes a column.
CRect DropCompound(CMaquetteView& view, CDataItem* item, int x, int y, CListCtrlMAQ* grid)
{
    SnapOff snap(view);
    CHyperOb* frame = nullptr;
    if (!grid) {
        // The frame is created before its size is known. It stays at the point until the
        // components' joined rectangle is complete.
        frame = CreateAt(view, kCmdFrame, x, y);
        if (frame)
            frame->SetText(CaptionOf(item).GetString());
    }
    CRect joined;
    int cy = y;
    for (int pos = item->GetFirstComponentPos(); pos >= 0;) {
        CDataItem* component = item->GetNextComponent(pos);
        if (!component)
            continue;
        CRect placed;
        // A component that is neither an information nor an attribute ends the walk. What was
        // placed before it is kept and framed.
        if (component->GetTypeCode() == CInformation::kTypeCode)
            placed = view.DropInformation(component, x, cy, grid);
        else if (component->GetTypeCode() == CAttribut::kTypeCode)
            placed = view.DropAttribute(component, x, cy, grid);
        else
            break;
        if (!grid) {
            // The step is the height of the current object plus 5. After a nested compound item
            // the current object is its frame, so the next component starts below the whole of it.
            if (CHyperOb* current = view.GetCurrentObject())
                cy += current->GetDrawRect().Height() + 5;
            joined = Joined(joined, placed);
        }
    }
    if (!grid && frame) {
        SetObjectRect(frame, Inflated(joined));
        frame->OnUpdate(TRUE, 0);
        // The frame becomes current so that the caller's next step down clears the whole compound
        // item and not only its last component.
        view.SelectCreated(frame);
        return frame->GetDrawRect();
    }
    return joined;
}

// An attribute or an information: once per mock-up, its components when it
// is compound, else one bound control.
CRect DropDataItem(CMaquetteView& view, CDataItem* item, int x, int y, CListCtrlMAQ* grid)
{
    // The placed-items map is keyed by the model object's own address.
    CMessageObject* object = item;
    SnapOff snap(view);
    // The map exists only during a table drop. An item it already holds gives an empty rectangle,
    // which the table drop takes as "nothing placed" and does not step down for.
    if (CPlacedItemsMap* placed = view.GetPlacedItems()) {
        WORD value = 0;
        if (placed->Lookup(object, value))
            return CRect();
    }
    // A depth of 2 or more means the item has components. The compound item itself is not entered
    // in the map; its simple components are, each when its turn comes.
    if (item->GetDepth() >= 2)
        return DropCompound(view, item, x, y, grid);
    AlreadyPlaced(view, object);
    return PlaceDataItem(view, object, x, y, grid);
}

} // namespace

CRect CMaquetteView::DropAttribute(CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    // The cast is the guard: null or an object of another type gives an empty rectangle and
    // changes nothing.
    auto* attribute = dynamic_cast<CAttribut*>(object);
    return attribute ? DropDataItem(*this, attribute, x, y, grid) : CRect();
}

CRect CMaquetteView::DropInformation(CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    auto* information = dynamic_cast<CInformation*>(object);
    return information ? DropDataItem(*this, information, x, y, grid) : CRect();
}

CRect CMaquetteView::DropCompoundAttribute(CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    // Goes straight to the components, without the depth test and the placed-items lookup that
    // DropAttribute makes for the item itself.
    auto* item = dynamic_cast<CAttribut*>(object);
    return item ? DropCompound(*this, item, x, y, grid) : CRect();
}

CRect CMaquetteView::DropCompoundInformation(CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    auto* item = dynamic_cast<CInformation*>(object);
    return item ? DropCompound(*this, item, x, y, grid) : CRect();
}

CRect CMaquetteView::DropRule(CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    if (!AsRule(object))
        return CRect();
    if (grid) {
        // A column binds attributes and informations only.
        grid->GetColumns()->AppendColumn()->m_strTitle = CaptionOf(object);
        return CRect();
    }
    SnapOff snap(*this);
    // A rule is shown in a plain edit bound to it, with no label beside it.
    CHyperOb* edit = CreateBound(*this, kCmdEdit, x, y, object);
    return edit ? edit->GetDrawRect() : CRect();
}

CRect CMaquetteView::DropSqlView(CMessageObject* object, int x, int y, CListCtrlMAQ* grid, BOOL ask)
{
    // The cast only refuses other types. The work is the table drop's, which makes its own cast to
    // CTable and so treats the view's columns as it does a table's attributes.
    if (!dynamic_cast<CVueSQL*>(object))
        return CRect();
    return DropTable(object, x, y, grid, ask);
}

namespace {

// The attributes of a table or SQL view in table order.
std::vector<CAttribut*> TableAttributes(const CTable* table)
{
    std::vector<CAttribut*> attributes;
    for (int pos = table->GetFirstAttributePos(); pos >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(pos))
            attributes.push_back(attribute);
    return attributes;
}

// Dialog 4003 on the table: FALSE on Cancel; else the attributes chosen, in
// the dialog's order, and whether they make one grid (preset for a grid).
BOOL AskTableAttributes(CMaquetteView& view, CTable* table, BOOL onGrid, std::vector<CAttribut*>* chosen,
                        BOOL* asGrid)
{
    CDialogSelectionAttributs dialog(table, &view);
    // Only a preset: the user can still change it, so a table dropped on a grid may come back with
    // asGrid false.
    dialog.m_bGrid = onGrid ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen->clear();
    // The dialog's order becomes the order of the columns or of the controls. Entries that are not
    // attributes are passed over, and the result can be empty even after OK.
    for (POSITION pos = dialog.m_chosen.GetHeadPosition(); pos;)
        if (auto* attribute = dynamic_cast<CAttribut*>(dialog.m_chosen.GetNext(pos)))
            chosen->push_back(attribute);
    *asGrid = dialog.m_bGrid;
    return TRUE;
}

} // namespace

CRect CMaquetteView::DropTable(CMessageObject* object, int x, int y, CListCtrlMAQ* grid, BOOL ask)
{
    auto* table = dynamic_cast<CTable*>(object);
    if (!table)
        return CRect();
    // The map lasts for the whole table, so an attribute met both by itself and as a component of
    // a compound one is placed only once.
    PlacedItemsScope placedItems(*this);
    SnapOff snap(*this);
    std::vector<CAttribut*> chosen;
    BOOL asGrid = FALSE;
    // A table dropped on a grid goes through the dialog whatever `ask` says. Without the dialog,
    // all the attributes are taken and they become separate controls, since asGrid stays FALSE.
    if (ask || grid) {
        // The dialog comes before the first change to the form, so Cancel leaves everything as it
        // was.
        if (!AskTableAttributes(*this, table, grid != nullptr, &chosen, &asGrid))
            return CRect();
    } else {
        chosen = TableAttributes(table);
    }
    if (asGrid) {
        if (grid) {
            grid->ClearDataSource(FALSE);
            // The old columns are deleted only when there are chosen attributes to take their
            // place.
            if (!chosen.empty())
                grid->GetColumns()->DeleteColumns(TRUE);
        } else {
            grid = dynamic_cast<CListCtrlMAQ*>(CreateAt(*this, kCmdGrid, x, y));
            if (!grid)
                return CRect();
        }
        grid->SetDataSource(object, FALSE);
        // Each call appends columns: one for a simple attribute, one per simple component for a
        // compound one. The grid is rebuilt once after the last.
        for (CAttribut* attribute : chosen)
            DropAttribute(attribute, x, y, grid);
        grid->GetColumns()->RebuildGrid(grid, TRUE);
        return grid->GetDrawRect();
    }
    CRect joined;
    BOOL previousCompound = FALSE;
    BOOL first = TRUE;
    for (CAttribut* attribute : chosen) {
        const BOOL compound = attribute->GetDepth() > 1;
        // A compound frame reaches 10 above its first row, hence the changes of y where simple and
        // compound attributes meet. After an edit from 100 to 120 the next y is 125, or 132 for a
        // compound one, whose frame starts at 122. If that frame is 80 high, y becomes 217, and a
        // simple attribute after it goes to 207, 5 below the frame's end at 202.
        if (!first) {
            if (previousCompound && !compound)
                y -= 10;
            else if (!previousCompound && compound)
                y += 7;
        }
        const CRect placed = DropAttribute(attribute, x, y, nullptr);
        // An attribute that was already placed returns an empty rectangle and leaves y alone, so
        // it makes no gap in the column of controls.
        if (!placed.IsRectEmpty()) {
            joined = Joined(joined, placed);
            if (CHyperOb* current = GetCurrentObject())
                y += current->GetDrawRect().Height() + 5;
        }
        previousCompound = compound;
        first = FALSE;
    }
    return joined;
}

CRect CMaquetteView::DropGroup(CMessageObject* object, int x, int y, CItemRepeat* repetition, CListCtrlMAQ* grid)
{
    auto* group = dynamic_cast<CGroupe*>(object);
    if (!group)
        return CRect();
    SnapOff snap(*this);
    const BOOL subGroups = HasSubGroup(group);
    // 1. Whether the group becomes a grid.
    BOOL wanted = FALSE;
    if (!grid) {
        // An entry of a group or external view brings its repetition, and the maximum settles the
        // matter without a question: more than one gives a grid, one gives a frame. Sub-groups
        // rule out a new grid in both cases.
        if (repetition && !repetition->IsMaxOne() && !subGroups)
            wanted = TRUE;
        else if (!repetition && !subGroups)
            wanted = AfxMessageBox(AfxLoadString(kMsgGroupAsGrid), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    // 2. The grid: a new one, or the one given.
    CListCtrlMAQ* created = nullptr;
    if (wanted) {
        // If the grid cannot be created, `grid` stays null and the group is built as a frame with
        // controls.
        created = dynamic_cast<CListCtrlMAQ*>(CreateAt(*this, kCmdGrid, x, y));
        grid = created;
    } else if (grid) {
        // The refusal comes before the given grid is touched, so it keeps its source and its
        // columns.
        if (subGroups) {
            AfxMessageBox(AfxLoadString(kMsgGroupHoldsGroup), MB_OK | MB_ICONEXCLAMATION);
            return CRect();
        }
        grid->ClearDataSource(FALSE);
        if (group->GetEntryCount() > 0)
            grid->GetColumns()->DeleteColumns(TRUE);
    }
    // 3. Bound and captioned, or a frame.
    CHyperOb* frame = nullptr;
    if (grid) {
        grid->SetDataSource(object, FALSE);
        if (CWrapDataGrid* control = grid->GetDataGrid()) {
            CString caption = object->GetAlias();
            // The grid's caption takes the full name when there is no alias, without the
            // shortening at the dot that CaptionOf makes.
            if (caption.IsEmpty())
                caption = object->GetName();
            CDataGridRef::Of(control).SetCaption(caption);
        }
        grid->SetDataSource(object, FALSE);
    } else {
        frame = CreateAt(*this, kCmdFrame, x, y);
        if (frame) {
            CString caption = object->GetName();
            // The repetition is added to the frame's text: a group "Lines" repeated from 1 to 5 is
            // captioned "Lines (1,5)".
            if (repetition)
                caption += " (" + repetition->GetMinRepeat() + "," + repetition->GetMaxRepeat() + ")";
            frame->SetText(caption.GetString());
        }
    }
    // 4. The items.
    CRect joined;
    BOOL previousGroup = FALSE;
    for (int pos = group->GetFirstEntryPos(); pos >= 0;) {
        CItemRepeat* entry = group->GetNextEntry(pos);
        CMessageObject* member = entry ? entry->GetObject() : nullptr;
        if (!member)
            continue;
        CRect placed;
        if (member->GetTypeCode() == CGroupe::kTypeCode) {
            // A sub-group's frame reaches 10 above its first row, so y goes down by 10 before the
            // first of a run of groups and back up by 10 for the first simple item after the run.
            if (!previousGroup)
                y += 10;
            placed = DropGroup(member, x, y, entry, grid);
            // The enclosing frame gets 2 more pixels above a sub-group's frame.
            placed.top -= 2;
            previousGroup = TRUE;
        } else if (member->GetTypeCode() == CInformation::kTypeCode || member->GetTypeCode() == CAttribut::kTypeCode) {
            if (previousGroup)
                y -= 10;
            placed = member->GetTypeCode() == CInformation::kTypeCode ? DropInformation(member, x, y, grid)
                                                                        : DropAttribute(member, x, y, grid);
            previousGroup = FALSE;
        } else {
            return joined;
        }
        joined = Joined(joined, placed);
        if (!grid)
            if (CHyperOb* current = GetCurrentObject())
                y += current->GetDrawRect().Height() + 5;
    }
    // 5. The grid or the frame takes its place.
    // Columns cover nothing: a grid of columns only keeps the place it was made at.
    if (created && !joined.IsRectEmpty()) {
        SetObjectRect(created, joined);
        const CRect r = created->GetDrawRect();
        MoveObjectBy(created, r.Width() / 2, r.Height() / 2);
    }
    if (grid) {
        // The columns were only appended until now, so one rebuild follows the last of them. The
        // grid then becomes current, which lets an enclosing drop step past it.
        grid->GetColumns()->RebuildGrid(grid, TRUE);
        SelectCreated(grid);
        return grid->GetDrawRect();
    }
    if (frame) {
        // As in a compound item, the frame takes its size last, from what its items cover, and
        // becomes current for the step of the enclosing group or view.
        SetObjectRect(frame, Inflated(joined));
        frame->OnUpdate(TRUE, 0);
        SelectCreated(frame);
        return frame->GetDrawRect();
    }
    return joined;
}

CRect CMaquetteView::DropExternalView(CMessageObject* object, int x, int y, CListCtrlMAQ* grid)
{
    auto* external = dynamic_cast<CVueExterne*>(object);
    if (!external)
        return CRect();
    // Entries are stacked with the same spacing as in a group, but the view gets no frame and no
    // grid of its own, and it opens no placed-items map.
    BOOL previousGroup = FALSE;
    for (int pos = external->GetFirstEntryPos(); pos >= 0;) {
        CItemRepeat* entry = external->GetNextEntry(pos);
        CMessageObject* member = entry ? entry->GetObject() : nullptr;
        if (!member)
            continue;
        const WORD code = member->GetTypeCode();
        if (code == CGroupe::kTypeCode) {
            if (!previousGroup)
                y += 10;
            // The entry goes along as the repetition, so each group of the view becomes a grid or
            // a frame without the yes/no question.
            DropGroup(member, x, y, entry, grid);
            previousGroup = TRUE;
        } else if (code == CInformation::kTypeCode || code == CAttribut::kTypeCode) {
            if (previousGroup)
                y -= 10;
            if (code == CInformation::kTypeCode)
                DropInformation(member, x, y, grid);
            else
                DropAttribute(member, x, y, grid);
            previousGroup = FALSE;
        } else {
            break;
        }
        if (CHyperOb* current = GetCurrentObject())
            y += current->GetDrawRect().Height() + 5;
    }
    // The rectangle is empty even when controls were made. The drop measures them from the view's
    // list of created objects instead.
    return CRect();
}

// --- drag and drop ----------------------------------------------------------------------------------------------

namespace {

// The model object a model-object item names, in the mock-up's source model.
CMessageObject* ResolveItemObject(CMaquetteDoc* doc, const DraggedItem& dragged)
{
    // Only the type and the name are taken from the drag. The object returned is the source
    // model's own, which matters because the dragged copy is gone once the holder is destroyed and
    // must not be bound.
    WORD typeCode = 0;
    CString name;
    if (!doc || !GetItemObjectName(dragged, &typeCode, &name) || !IsDroppableType(typeCode))
        return nullptr;
    CMessageDoc* model = doc->FindSourceModel(FALSE);
    return model ? model->FindObject(typeCode, name) : nullptr;
}

// The logical model a model or sub-model item stands for, with a path.
BOOL IsLogicalModelItem(const DraggedItem& dragged)
{
    CDocumentHeader* header = nullptr;
    // A model item carries the document header itself, a sub-model item leads to it. Without a
    // header, or with one that has no path, the item is refused during the drag.
    if (dragged.Kind() == kItemModel)
        header = dynamic_cast<CDocumentHeader*>(dragged.Object());
    else if (auto* subModel = dynamic_cast<CProjectVue*>(dragged.Object()))
        header = subModel->GetHeader();
    return header && header->GetModelKind() == 3 && !header->GetPathName().IsEmpty();
}

// Step 6 of a drop: the controls of the object, then they become the selection.
void CreateDroppedControls(CMaquetteView& view, CMessageObject* object, CPoint point, BOOL ask)
{
    CObList& created = view.GetCreatedObjects();
    // Starts from an empty list: a table dropped on a grid can create separate controls, which
    // stay listed after that drop.
    created.RemoveAll();
    const int x = point.x, y = point.y;
    switch (object->GetTypeCode()) {
    case CAttribut::kTypeCode: view.DropAttribute(object, x, y, nullptr); break;
    case CRegleGestion::kTypeCode: view.DropRule(object, x, y, nullptr); break;
    case CVueSQL::kTypeCode: view.DropSqlView(object, x, y, nullptr, ask); break;
    case CTable::kTypeCode: view.DropTable(object, x, y, nullptr, ask); break;
    case CInformation::kTypeCode: view.DropInformation(object, x, y, nullptr); break;
    case CVueExterne::kTypeCode: view.DropExternalView(object, x, y, nullptr); break;
    // There is no repetition for a group dropped by itself, so DropGroup asks whether it becomes a
    // grid.
    case CGroupe::kTypeCode: view.DropGroup(object, x, y, nullptr, nullptr); break;
    default: break;
    }
    // The created objects become the selection, the first the current one.
    view.ClearSelection(FALSE);
    // The drop functions leave a current object of their own, the last control or a frame, so it
    // is reset before the selection is built from the list.
    view.SetPrimaryIndex(-1);
    CRect bounds;
    BOOL first = TRUE;
    for (POSITION pos = created.GetHeadPosition(); pos;) {
        auto* placed = dynamic_cast<CHyperOb*>(created.GetNext(pos));
        // Objects that are not in the form's array are skipped. The first one found becomes the
        // primary object, and only that one is selected with TRUE.
        const int index = placed ? FindObjectIndex(&view.GetObjects(), placed) : -1;
        if (index < 0)
            continue;
        if (first)
            view.SetPrimaryIndex(index);
        placed->Select(first);
        view.GetSelection().Add(placed);
        first = FALSE;
        bounds = Joined(bounds, placed->GetDrawRect());
    }
    view.RefreshSelection(TRUE);
    // The list holds bare pointers, so it is emptied as soon as it has served and cannot name
    // objects deleted later.
    created.RemoveAll();
    // The set moves as one inside the form's margins: right of the left one
    // (the labels of a first column), then left of the right one as far as
    // the left margin lets it.
    CRect form;
    view.GetFormRect(&form, TRUE);
    // Gives the shift for one axis. With margins at 10 and 590, a set from 550 to 650 moves by -60
    // and one from 4 moves by 6. A set from 20 to 700 would need -110 but moves by -10 only, so
    // its start stays visible and its end runs over.
    const auto into = [](LONG low, LONG high, LONG first, LONG last) -> LONG {
        if (low < first)
            return first - low;
        return high > last ? -std::min(high - last, low - first) : 0;
    };
    const LONG shiftX = bounds.IsRectEmpty() ? 0 : into(bounds.left, bounds.right, form.left, form.right);
    const LONG shiftY = bounds.IsRectEmpty() ? 0 : into(bounds.top, bounds.bottom, form.top, form.bottom);
    // MoveSelection acts on what is selected, so it has to come after the loop that selected the
    // created objects.
    if (shiftX != 0 || shiftY != 0)
        view.MoveSelection(static_cast<int>(shiftX), static_cast<int>(shiftY), FALSE);
    view.OnSelectionChanged(TRUE);
}

} // namespace

DROPEFFECT CMaquetteView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (!data || !data->IsDataAvailable(TreeItemFormat()))
        return CMaquetteProView::OnDragOver(data, keyState, point);
    if (!IsDesignMode())
        return DROPEFFECT_NONE;
    // The item is read again at each call while the mouse moves and is released when the method
    // returns; nothing is kept between calls.
    const std::unique_ptr<DraggedItem> dragged = ReadDraggedItem(data);
    const int kind = dragged->Kind();
    // A model or sub-model attaches to the whole mock-up, so what lies under the mouse does not
    // matter.
    if (kind == kItemModel || kind == kItemSubModel)
        return IsLogicalModelItem(*dragged) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    if (kind != kItemObjectInModel && kind != kItemObjectInSubModel)
        return DROPEFFECT_NONE;
    CMessageObject* object = ResolveItemObject(GetMaquetteDoc(), *dragged);
    if (!object)
        return DROPEFFECT_NONE;
    DROPEFFECT effect = DROPEFFECT_COPY;
    CHyperOb* under = ObjectFromPoint(point.x, point.y, kDragHitMessage);
    // The copy effect announces new controls, the move effect a binding of the control under the
    // mouse. A tab container counts as bare form, so controls are created over it.
    if (under && !under->IsTabContainer()) {
        effect = DROPEFFECT_MOVE;
        // A table can only be bound to a grid. Over another control the drop is refused here.
        if (object->GetTypeCode() == CTable::kTypeCode && !dynamic_cast<CListCtrlMAQ*>(under))
            return DROPEFFECT_NONE;
    }
    if (keyState & MK_SHIFT)
        effect |= kEffectNoAsk;
    return effect;
}

BOOL CMaquetteView::OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    if (!data || !data->IsDataAvailable(TreeItemFormat()))
        return CMaquetteProView::OnDrop(data, dropEffect, point);
    const std::unique_ptr<DraggedItem> dragged = ReadDraggedItem(data);
    CMaquetteDoc* doc = GetMaquetteDoc();
    if (!doc)
        return FALSE;
    switch (dragged->Kind()) {
    case kItemModel: {
        auto* header = dynamic_cast<CDocumentHeader*>(dragged->Object());
        // The form's source properties are updated only when the document accepted the model. The
        // drop counts as handled either way.
        if (header && doc->SetSourceModel(header->GetPathName(), TRUE))
            if (CMaquetteViewOb* form = GetMaquetteForm())
                form->UpdateSourceProperties();
        return TRUE;
    }
    case kItemSubModel: {
        auto* subModel = dynamic_cast<CProjectVue*>(dragged->Object());
        CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
        // A header can only come from a sub-model, so testing the header first also guards the
        // uses of subModel that follow it.
        if (header &&
            doc->SetSourceSubModel(header->GetPathName(), subModel->GetName(), subModel->GetCode(), TRUE))
            if (CMaquetteViewOb* form = GetMaquetteForm())
                form->UpdateSourceProperties();
        return TRUE;
    }
    case kItemObjectInModel:
    case kItemObjectInSubModel:
        break;
    default:
        return TRUE;
    }
    CMessageObject* object = ResolveItemObject(doc, *dragged);
    if (!object)
        return TRUE;
    // A table must be in the source sub-model, an attribute through its table.
    if (!doc->IsInSourceSubModel(object)) {
        AfxMessageBox(AfxLoadString(kMsgOutsideSubModel), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const BOOL ask = (dropEffect & kEffectNoAsk) == 0;
    CHyperOb* under = ObjectFromPoint(point.x, point.y, kDropHitMessage);
    if (!under || under->IsTabContainer()) {
        CreateDroppedControls(*this, object, point, ask);
        return TRUE;
    }
    // Binding the control dropped on.
    if (auto* grid = dynamic_cast<CListCtrlMAQ*>(under)) {
        // On a grid, a table or an SQL view asks for its attributes even with Shift held. An
        // attribute, information, rule or external view becomes the source of the grid itself and
        // adds no column.
        switch (object->GetTypeCode()) {
        case CTable::kTypeCode: DropTable(object, point.x, point.y, grid, TRUE); break;
        case CVueSQL::kTypeCode: DropSqlView(object, point.x, point.y, grid, TRUE); break;
        case CGroupe::kTypeCode: DropGroup(object, point.x, point.y, nullptr, grid); break;
        default: grid->SetDataSource(object, FALSE); break;
        }
    } else if (CDataBoundControl* bound = GetBoundControl(under)) {
        bound->SetDataSource(object, FALSE);
    }
    OnSelectionChanged(TRUE);
    return TRUE;
}

// --- keeping the bindings with the source -----------------------------------------------------------------------

namespace {

// Every data-bound control of the form, in array order.
std::vector<CHyperOb*> BoundControls(CMaquetteView& view)
{
    // The list is taken before the callers start to bind and unbind. Each object in it has passed
    // GetBoundControl, which is why they use that result without testing it again.
    std::vector<CHyperOb*> controls;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        if (CHyperOb* object = view.GetObjectAt(i); object && GetBoundControl(object))
            controls.push_back(object);
    return controls;
}

} // namespace

void CMaquetteView::RefreshControlSource(CMessageDoc* model, CHyperOb* control)
{
    // The model change passes every object of the form through here, so one without a binding
    // simply returns.
    CDataBoundControl* bound = GetBoundControl(control);
    if (!bound || !model)
        return;
    const CAssocRun& assoc = bound->m_assoc;
    // The control's own rule and source are looked up by id, while the grid's columns below are
    // looked up by type and name.
    bound->SetValidationRule(model->FindByIdSafe(assoc.m_nRuleId), TRUE);
    bound->SetDataSource(model->FindByIdSafe(assoc.m_nSourceId), TRUE);
    auto* grid = dynamic_cast<CListCtrlMAQ*>(control);
    if (!grid)
        return;
    CMirrorColonnes* columns = grid->GetColumns();
    for (int i = 0; i < columns->GetColumnCount(); ++i) {
        CMirrorCol* column = columns->GetColumn(i);
        const CAssocRun& own = column->m_assoc;
        // Bind gets what the lookup returns, null included, so a column whose object is gone from
        // the model stays in the grid without a source.
        column->Bind(model->FindObject(static_cast<WORD>(own.m_nKind), own.m_strSourceName), TRUE, grid);
        column->SetRule(AsRule(model->FindObject(CRegleGestion::kTypeCode, column->m_assoc.m_strRuleName)), TRUE,
                        grid);
    }
    columns->RebuildGrid(grid, FALSE);
}

void CMaquetteView::UnbindAllControls()
{
    for (CHyperOb* control : BoundControls(*this))
        GetBoundControl(control)->SetDataSource(nullptr, FALSE);
    OnSelectionChanged(TRUE);
}

namespace {

// The source a binding names, when it still passes in the model: found by
// kind and name, in the source sub-model, with the same id.
BOOL SourcePasses(CMaquetteDoc* doc, CMessageDoc* model, const CAssocRun& assoc)
{
    CMessageObject* found = model->FindObject(static_cast<WORD>(assoc.m_nKind), assoc.m_strSourceName);
    // Name and id must both agree. An object deleted and made again under the same name has
    // another id and fails, and so does a renamed one, because the search goes by name.
    if (!found || found->GetId() != assoc.m_nSourceId)
        return FALSE;
    return doc->IsInSourceSubModel(found);
}

} // namespace

void CMaquetteView::CheckAllSources(CMessageDoc* model, int subModelNumber)
{
    CMaquetteDoc* doc = GetMaquetteDoc();
    // Number 0 is the model itself (the mock-up has no source sub-model).
    const BOOL subModelMissing =
        model && subModelNumber != 0 &&
        (subModelNumber < 0 || subModelNumber > 0xFFFF || !model->FindSubModelByCode(static_cast<WORD>(subModelNumber)));
    // Without a document, a model or the sub-model no binding can be checked, so all are removed.
    // The number's range is tested before it is cut to 16 bits: 65537 would otherwise become 1 and
    // might find a wrong sub-model.
    if (!doc || !model || subModelMissing) {
        UnbindAllControls();
        return;
    }
    for (CHyperOb* control : BoundControls(*this)) {
        CDataBoundControl* bound = GetBoundControl(control);
        // A grid whose own source fails is unbound as a whole, and its columns are then not
        // checked one by one.
        if (!SourcePasses(doc, model, bound->m_assoc)) {
            bound->SetDataSource(nullptr, FALSE);
            continue;
        }
        if (auto* grid = dynamic_cast<CListCtrlMAQ*>(control)) {
            CMirrorColonnes* columns = grid->GetColumns();
            // Columns are judged separately: one that fails loses its source but keeps its place,
            // and the others stay bound.
            for (int i = 0; i < columns->GetColumnCount(); ++i)
                if (!SourcePasses(doc, model, columns->GetColumn(i)->m_assoc))
                    columns->GetColumn(i)->Bind(nullptr, TRUE, grid);
            columns->RebuildGrid(grid, FALSE);
        }
    }
}

void CMaquetteView::OnSourceModelChanged(CMessageDoc* model, BOOL refresh)
{
    CMaquetteDoc* doc = GetMaquetteDoc();
    if (model) {
        // The sub-model is found by its number and its name copied to the document again, so a
        // sub-model renamed in the meantime is shown under its present name.
        if (doc)
            if (CVuePartielle* subModel =
                    model->FindSubModelByCode(static_cast<WORD>(doc->GetSourceSubModelNumber()))) {
                doc->SetSourceObjectName(subModel->GetName());
                if (CMaquetteViewOb* form = GetMaquetteForm())
                    form->UpdateSourceProperties();
            }
        SetDataSourceMode(kSourceAvailable);
        if (refresh)
            for (int i = 0; i < GetObjectCount(); ++i)
                RefreshControlSource(model, GetObjectAt(i));
    } else {
        // With no model the bindings are left in place and only the mode changes. They can then be
        // refreshed when the model comes back.
        SetDataSourceMode(kSourceMissing);
    }
    RefreshPropertyBox();
}

void CMaquetteView::PushSourceModel(const CString& path, int kind)
{
    CMaquetteDoc* doc = GetMaquetteDoc();
    if (!doc)
        return;
    // There is room for one saved path. A second push before the pop would overwrite it, so the
    // two calls must come in pairs, as they do in RebindToModel.
    m_strSavedSourcePath = doc->GetSourceModelPath();
    doc->SetSourceModelPath(path);
    // The kind follows the path (3 with a model, else 0).
    m_nSavedSourceKind = doc->GetSourceTypeCode();
    (void)kind;
}

void CMaquetteView::PopSourceModel()
{
    CMaquetteDoc* doc = GetMaquetteDoc();
    if (!doc)
        return;
    doc->SetSourceModelPath(m_strSavedSourcePath);
}

void CMaquetteView::RebindToModel(const CString& path, int kind)
{
    CMaquetteDoc* doc = GetMaquetteDoc();
    if (!doc)
        return;
    // The other model as it is open in the workspace: it is not the
    // mock-up's model yet, so the mock-up's own check of its model (same
    // file as the one it was made on) does not apply.
    const CDocumentHeader* header = GetWorkspaceProject().FindModelHeader(path);
    // With no header or no document the model is null, no search finds anything, and the loop
    // unbinds every control and column.
    CMessageDoc* model = header ? header->GetDocument() : nullptr;
    for (CHyperOb* control : BoundControls(*this)) {
        CDataBoundControl* bound = GetBoundControl(control);
        const CAssocRun& assoc = bound->m_assoc;
        CMessageObject* found =
            model ? model->FindObject(static_cast<WORD>(assoc.m_nKind), assoc.m_strSourceName) : nullptr;
        auto* grid = dynamic_cast<CListCtrlMAQ*>(control);
        // The flag is up only while the grid's own source changes and is lowered before its
        // columns are bound.
        if (grid)
            grid->m_bRelinking = 1;
        if (found) {
            // The document names the new model only for the time of this one binding and gets its
            // own path back at once, so the change of source itself remains the caller's step.
            PushSourceModel(path, kind);
            bound->SetDataSource(found, FALSE);
            PopSourceModel();
        } else {
            bound->SetDataSource(nullptr, FALSE);
        }
        if (!grid)
            continue;
        grid->m_bRelinking = 0;
        CMirrorColonnes* columns = grid->GetColumns();
        for (int i = 0; i < columns->GetColumnCount(); ++i) {
            CMirrorCol* column = columns->GetColumn(i);
            // The column's type and name are read before Bind is called on it. A column not found
            // in the other model loses its source but stays in the grid.
            CMessageObject* source =
                model ? model->FindObject(static_cast<WORD>(column->m_assoc.m_nKind), column->m_assoc.m_strSourceName)
                      : nullptr;
            if (source) {
                PushSourceModel(path, kind);
                column->Bind(source, TRUE, grid);
                PopSourceModel();
            } else {
                column->Bind(nullptr, TRUE, grid);
            }
        }
        // One rebuild follows the last column, when all of them have their new binding or none.
        columns->RebuildGrid(grid, FALSE);
    }
}
