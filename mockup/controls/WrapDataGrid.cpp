// The grid's state block (encodings of platform/core/Archive.cpp):
//   DWORD 0x44524744 ("DGRD"), WORD version (1; another is refused)
//   CString caption, WORD n columns (at most kMaxColumns), each: CString
//   caption, float width (finite, >= 0), CString bound field, BYTE visible
#include "mockup/controls/WrapDataGrid.h"

#include "forms/kit/ControlTypeInfo.h"
#include "forms/kit/NativeControlRegistry.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"
#include "platform/interpreter/PropertyPut.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const char* const CWrapDataGrid::kDisplayName = "Grille de données";

namespace {

// Interface GUIDs of the class's own types.
constexpr GUID kIidDataGrid = {0xCDE57A50, 0x8B86, 0x11D0, {0xB3, 0xC6, 0x00, 0xA0, 0xC9, 0x0A, 0xEA, 0x82}};
constexpr GUID kIidDataGridEvents = {0xCDE57A51, 0x8B86, 0x11D0, {0xB3, 0xC6, 0x00, 0xA0, 0xC9, 0x0A, 0xEA, 0x82}};
constexpr GUID kIidColumns = {0xCDE57A52, 0x8B86, 0x11D0, {0xB3, 0xC6, 0x00, 0xA0, 0xC9, 0x0A, 0xEA, 0x82}};
constexpr GUID kIidColumn = {0xCDE57A53, 0x8B86, 0x11D0, {0xB3, 0xC6, 0x00, 0xA0, 0xC9, 0x0A, 0xEA, 0x82}};

// Drawing: rows, header, record selector (pixels).
constexpr int kRowHeight = 18;
constexpr int kSelectorWidth = 20;
// A header cell's caption starts this far from its edges.
constexpr int kCaptionInset = 2;
constexpr float kNewColumnWidth = 70.0F;
constexpr int kInitialColumns = 2;
constexpr COLORREF kFaceColour = RGB(192, 192, 192);
constexpr COLORREF kLineColour = RGB(128, 128, 128);
constexpr COLORREF kCaptionColour = RGB(0, 0, 128);

// The member function is a template argument, so a table row can hold a plain function pointer for
// it. G serves the grid, S the column collection and C a single column.
template <HRESULT (CWrapDataGrid::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn G = ScriptMember<CWrapDataGrid, Fn>;
template <HRESULT (CDataGridColumns::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn S = ScriptMember<CDataGridColumns, Fn>;
template <HRESULT (CDataGridColumn::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn C = ScriptMember<CDataGridColumn, Fn>;

// Shared by Item, Add and Remove. Positions count from 0.
const ScriptParam kIndexParam[] = {{VT_I4, "Index", false}};

// A property that can be written names the same function for get and put, and that function tells
// the two apart with IsPut. Columns has no put, so scripts cannot replace the collection.
// MakeDataGridTypeInfo describes the same four members and has to be kept in step with these rows.
const ScriptMemberEntry kGridMembers[] = {
    {"Caption", CWrapDataGrid::kDispidCaption, ScriptMemberKind::Property, VT_BSTR, {}, G<&CWrapDataGrid::Caption>,
     G<&CWrapDataGrid::Caption>},
    {"Columns", CWrapDataGrid::kDispidColumns, ScriptMemberKind::Property, VT_DISPATCH, {}, G<&CWrapDataGrid::Columns>,
     nullptr},
    {"ReBind", CWrapDataGrid::kDispidReBind, ScriptMemberKind::Method, VT_EMPTY, {}, G<&CWrapDataGrid::ReBind>, nullptr},
    {"Refresh", CWrapDataGrid::kDispidRefresh, ScriptMemberKind::Method, VT_EMPTY, {}, G<&CWrapDataGrid::Refresh>,
     nullptr},
};

// Add and Remove take the same index parameter as Item, but Add also accepts the position just
// past the last column.
const ScriptMemberEntry kColumnsMembers[] = {
    {"Item", CWrapDataGrid::kDispidItem, ScriptMemberKind::Property, VT_DISPATCH, kIndexParam,
     S<&CDataGridColumns::Item>, nullptr},
    {"Count", CWrapDataGrid::kDispidCount, ScriptMemberKind::Property, VT_I4, {}, S<&CDataGridColumns::Count>, nullptr},
    {"Add", CWrapDataGrid::kDispidAdd, ScriptMemberKind::Method, VT_DISPATCH, kIndexParam, S<&CDataGridColumns::Add>,
     nullptr},
    {"Remove", CWrapDataGrid::kDispidRemove, ScriptMemberKind::Method, VT_EMPTY, kIndexParam,
     S<&CDataGridColumns::Remove>, nullptr},
    {"_NewEnum", DISPID_NEWENUM, ScriptMemberKind::Property, VT_UNKNOWN, {}, S<&CDataGridColumns::NewEnum>, nullptr},
};

// The column reuses the grid's dispatch id for Caption. The two never meet, because each object
// looks its ids up in its own table.
const ScriptMemberEntry kColumnMembers[] = {
    {"Caption", CWrapDataGrid::kDispidCaption, ScriptMemberKind::Property, VT_BSTR, {}, C<&CDataGridColumn::Caption>,
     C<&CDataGridColumn::Caption>},
    {"Width", CWrapDataGrid::kDispidWidth, ScriptMemberKind::Property, VT_R4, {}, C<&CDataGridColumn::Width>,
     C<&CDataGridColumn::Width>},
    {"DataField", CWrapDataGrid::kDispidDataField, ScriptMemberKind::Property, VT_BSTR, {},
     C<&CDataGridColumn::DataField>, C<&CDataGridColumn::DataField>},
    {"Visible", CWrapDataGrid::kDispidVisible, ScriptMemberKind::Property, VT_BOOL, {}, C<&CDataGridColumn::Visible>,
     C<&CDataGridColumn::Visible>},
};

// The index argument as a 32-bit value; FALSE when it is none.
BOOL ReadIndex(ScriptCall& call, LONG* out)
{
    if (call.ArgCount() < 1)
        return FALSE;
    // The conversion works on a copy, so the caller's argument keeps its type.
    ScriptValue v(call.ArgValue(0));
    if (FAILED(v.ChangeType(VT_I4)))
        return FALSE;
    *out = v.lVal;
    return TRUE;
}

// A text property's get, or its put followed by `changed`.
template <typename Changed>
HRESULT TextProperty(ScriptCall& call, CString& value, Changed changed)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(value));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BSTR)))
        return DISP_E_TYPEMISMATCH;
    value = VariantString(v);
    // Runs after the store, so whoever is notified already reads the new text. It also runs when
    // the new text equals the old one.
    changed();
    return S_OK;
}

// Gives the proxy of `object` as the call's result.
HRESULT ReturnObject(ScriptCall& call, CScriptObjectBase* object)
{
    // GetProxy hands over a reference and the value takes its own, so the first one is released
    // here. The script's result then holds the only reference this function adds.
    IScriptObject* proxy = object->GetProxy();
    ScriptValue v(proxy);
    proxy->Release();
    return call.Return(std::move(v));
}

} // namespace

// Each table names the base class's table as its parent and adds the rows of its own class.
const ScriptMemberTable CWrapDataGrid::memberTable = {&CScriptObjectBase::memberTable, kGridMembers};
const ScriptMemberTable CDataGridColumns::memberTable = {&CScriptObjectBase::memberTable, kColumnsMembers};
const ScriptMemberTable CDataGridColumn::memberTable = {&CScriptObjectBase::memberTable, kColumnMembers};

// --- the grid -------------------------------------------------------------------------------------

CWrapDataGrid::CWrapDataGrid() : m_pColumns(std::make_unique<CDataGridColumns>(this))
{
    SetClassId(kClassId);
    // Called from a constructor, this runs the version of this class even if a derived class
    // overrides it.
    InitNew();
}

// Columns and collection go before the window: their proxies are cut.
CWrapDataGrid::~CWrapDataGrid()
{
    m_columns.clear();
    m_pColumns.reset();
}

// Back to an empty caption and two columns 70 wide. The collection object stays the same, while
// the old column objects are destroyed, so pointers obtained from GetColumn before this call must
// not be used after it. No modification is reported.
void CWrapDataGrid::InitNew()
{
    m_strCaption.Empty();
    m_columns.clear();
    for (int i = 0; i < kInitialColumns; ++i) {
        auto column = std::make_unique<CDataGridColumn>(this);
        column->m_fWidth = kNewColumnWidth;
        m_columns.push_back(std::move(column));
    }
}

// The pointer is borrowed: the grid keeps ownership, and the column dies when it is removed or
// when the list is replaced. An index outside 0 to count - 1 gives null.
CDataGridColumn* CWrapDataGrid::GetColumn(int index) const
{
    if (index < 0 || index >= GetColumnCount())
        return nullptr;
    return m_columns[static_cast<size_t>(index)].get();
}

// Everything is read into locals first, so a refused block or an archive exception leaves the
// grid's caption and columns unchanged. The archive position does move, even when the result is
// FALSE.
BOOL CWrapDataGrid::ReadState(CArchive& ar)
{
    DWORD mark = 0;
    WORD version = 0;
    ar >> mark >> version;
    if (mark != kStateMark || version != kStateVersion)
        return FALSE;
    CString caption;
    WORD count = 0;
    ar >> caption >> count;
    // Checked before the loop, so a bad count cannot cause a long run of allocations.
    if (count > kMaxColumns)
        return FALSE;
    std::vector<std::unique_ptr<CDataGridColumn>> columns;
    for (WORD i = 0; i < count; ++i) {
        auto column = std::make_unique<CDataGridColumn>(this);
        BYTE visible = 0;
        ar >> column->m_strCaption >> column->m_fWidth >> column->m_strDataField >> visible;
        // The same rule as the Width property: finite and not negative. NaN has to be caught by
        // isfinite, because comparing it with 0 is false.
        if (!std::isfinite(column->m_fWidth) || column->m_fWidth < 0.0F)
            return FALSE;
        // Any nonzero byte counts as visible, and WriteState puts it back as 1.
        column->m_bVisible = visible != 0;
        columns.push_back(std::move(column));
    }
    m_strCaption = caption;
    m_columns = std::move(columns);
    return TRUE;
}

// The order and the types must match ReadState exactly, since the block carries no field names or
// lengths by which a reader could skip. Any change of layout needs a new kStateVersion.
void CWrapDataGrid::WriteState(CArchive& ar)
{
    // The count fits a WORD because InsertColumn and ReadState both hold the list to kMaxColumns.
    ar << kStateMark << kStateVersion << m_strCaption << static_cast<WORD>(m_columns.size());
    for (const auto& column : m_columns)
        ar << column->m_strCaption << column->m_fWidth << column->m_strDataField
           << static_cast<BYTE>(column->m_bVisible ? 1 : 0);
}

// Paints from top to bottom: caption bar if there is a caption, header row, record selector,
// columns, row lines and frame. With a caption and a rectangle starting at y = 0, the bar covers 0
// to 18, the header 18 to 36, and the row lines fall at 36, 54, 72 and so on. Only the layout is
// drawn, with no data in the cells.
void CWrapDataGrid::DrawContent(CDC* dc, const RECT& bounds)
{
    if (!dc)
        return;
    CRect r(bounds);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    // The pen is a local object, so it must be selected out of the DC again before this function
    // returns.
    CPen line(PS_SOLID, 1, kLineColour);
    CPen* oldPen = dc->SelectObject(&line);
    CFont* oldFont = static_cast<CFont*>(dc->SelectStockObject(DEFAULT_GUI_FONT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));

    int top = r.top;
    if (!m_strCaption.IsEmpty()) {
        // The lower edge is held to the control, so a grid less than one row high does not paint
        // below itself.
        CRect bar(r.left, top, r.right, std::min<LONG>(r.bottom, top + kRowHeight));
        dc->FillSolidRect(&bar, kCaptionColour);
        dc->SetTextColor(RGB(255, 255, 255));
        dc->DrawText(m_strCaption, &bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        // Back to black, because the header captions below share this text colour.
        dc->SetTextColor(RGB(0, 0, 0));
        top += kRowHeight;
    }
    // The header row: the record selector's corner, then a cell per visible column.
    CRect header(r.left, top, r.right, std::min<LONG>(r.bottom, top + kRowHeight));
    dc->FillSolidRect(&header, kFaceColour);
    // Runs from the header down to the bottom, so the selector column is grey beside every row.
    CRect selector(r.left, top, std::min<LONG>(r.right, r.left + kSelectorWidth), r.bottom);
    dc->FillSolidRect(&selector, kFaceColour);
    int x = r.left + kSelectorWidth;
    // Hidden columns take no room. With two visible columns of 70 and r.left = 0, the cells start
    // at 20 and 90 and the dividing lines stand at 90 and 160.
    for (const auto& column : m_columns) {
        if (!column->m_bVisible)
            continue;
        // Widths have no upper limit when they are set, so the value is capped before the
        // conversion: 70.4 becomes 70, and 1e9 becomes 32000. Without the cap a huge float would
        // not fit the integer.
        const int width = static_cast<int>(std::lround(std::min(column->m_fWidth, 32000.0F)));
        // Columns further right cannot be seen, so the walk ends here. This also keeps x from
        // growing without limit over many wide columns.
        if (x >= r.right)
            break;
        CRect cell(x, header.top, std::min<LONG>(r.right, x + width), header.bottom);
        CRect text(cell);
        text.DeflateRect(kCaptionInset, 0);
        dc->DrawText(column->m_strCaption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        x += width;
        // The line that ends a column is left out when it would fall on or beyond the right edge.
        if (x < r.right) {
            dc->MoveTo(x, header.top);
            dc->LineTo(x, r.bottom);
        }
    }
    for (int y = header.bottom; y < r.bottom; y += kRowHeight) {
        dc->MoveTo(r.left, y);
        dc->LineTo(r.right, y);
    }
    // The frame comes last, so it covers the ends of the row and column lines.
    CBrush frame(kLineColour);
    dc->FrameRect(&r, &frame);

    // Puts back what the caller's DC had before: text colour, background mode, font and pen.
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

// The width a column needs to show `caption` whole in its header. It measures with the font
// DrawContent uses, so the two must change together. A caption 40 pixels wide gives 40 + 2 * 2 + 1
// = 45.
float CWrapDataGrid::GetWidthForCaption(const CString& caption)
{
    CScreenDC dc;
    CFont* old = static_cast<CFont*>(dc.SelectStockObject(DEFAULT_GUI_FONT));
    CRect extent(0, 0, 0, 0);
    // DT_CALCRECT only enlarges the rectangle to the text's size and draws nothing.
    dc.DrawText(caption, &extent, DT_SINGLELINE | DT_CALCRECT);
    dc.SelectObject(old);
    // The header cell's insets on both sides and the line that ends it.
    return static_cast<float>(extent.Width() + 2 * kCaptionInset + 1);
}

// An index equal to the count appends: with two columns 0, 1 and 2 are accepted and 3 is refused.
// A full grid also gives null. The returned column still belongs to the grid.
CDataGridColumn* CWrapDataGrid::InsertColumn(int index)
{
    if (index < 0 || index > GetColumnCount() || GetColumnCount() >= kMaxColumns)
        return nullptr;
    auto column = std::make_unique<CDataGridColumn>(this);
    column->m_fWidth = kNewColumnWidth;
    // Taken before the move empties the unique_ptr. The column itself stays at the same address
    // when the vector grows.
    CDataGridColumn* added = column.get();
    m_columns.insert(m_columns.begin() + index, std::move(column));
    SetModified(kDispidColumns);
    return added;
}

BOOL CWrapDataGrid::RemoveColumn(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return FALSE;
    // This destroys the column, so a pointer to it obtained earlier is no longer usable.
    m_columns.erase(m_columns.begin() + index);
    SetModified(kDispidColumns);
    return TRUE;
}

// Columns report their changes through the grid, since the modified state is kept there.
void CWrapDataGrid::ColumnChanged(DISPID id) { SetModified(id); }

HRESULT CWrapDataGrid::Caption(ScriptCall& call)
{
    return TextProperty(call, m_strCaption, [this] { SetModified(kDispidCaption); });
}

HRESULT CWrapDataGrid::Columns(ScriptCall& call) { return ReturnObject(call, m_pColumns.get()); }

HRESULT CWrapDataGrid::ReBind(ScriptCall& call)
{
    (void)call;
    // Only counts the call: the grid has no data source to bind again.
    ++m_nReBinds;
    return S_OK;
}

HRESULT CWrapDataGrid::Refresh(ScriptCall& call)
{
    (void)call;
    ++m_nRefreshes;
    Repaint();
    return S_OK;
}

// --- the collection and the columns ----------------------------------------------------------------

HRESULT CDataGridColumns::Item(ScriptCall& call)
{
    LONG index = 0;
    if (!ReadIndex(call, &index))
        return DISP_E_TYPEMISMATCH;
    CDataGridColumn* column = m_pGrid->GetColumn(index);
    // Error 9 is what scripts know from an array index out of bounds. An index that is missing or
    // not a number gives a type mismatch instead.
    if (!column)
        return call.RaiseError(9, "Subscript out of range");
    return ReturnObject(call, column);
}

HRESULT CDataGridColumns::Count(ScriptCall& call)
{
    return call.Return(ScriptValue(static_cast<LONG>(m_pGrid->GetColumnCount())));
}

// For Each: the columns there are when the walk starts, each through its proxy.
HRESULT CDataGridColumns::NewEnum(ScriptCall& call)
{
    // The list holds a reference to each proxy, so adding or removing columns inside the loop does
    // not change which items the walk visits.
    std::vector<ScriptValue> columns;
    for (int i = 0; i < m_pGrid->GetColumnCount(); ++i) {
        IScriptObject* proxy = m_pGrid->GetColumn(i)->GetProxy();
        columns.emplace_back(proxy);
        proxy->Release();
    }
    return ScriptReturnEnum(call, CreateScriptEnum(std::move(columns)));
}

HRESULT CDataGridColumns::Add(ScriptCall& call)
{
    LONG index = 0;
    if (!ReadIndex(call, &index))
        return DISP_E_TYPEMISMATCH;
    // The index is the new column's position, so passing Count appends. A refusal because the grid
    // is full raises the same error as a bad position.
    CDataGridColumn* column = m_pGrid->InsertColumn(index);
    if (!column)
        return call.RaiseError(9, "Subscript out of range");
    return ReturnObject(call, column);
}

HRESULT CDataGridColumns::Remove(ScriptCall& call)
{
    LONG index = 0;
    if (!ReadIndex(call, &index))
        return DISP_E_TYPEMISMATCH;
    if (!m_pGrid->RemoveColumn(index))
        return call.RaiseError(9, "Subscript out of range");
    return S_OK;
}

HRESULT CDataGridColumn::Caption(ScriptCall& call)
{
    return TextProperty(call, m_strCaption, [this] { m_pGrid->ColumnChanged(CWrapDataGrid::kDispidCaption); });
}

HRESULT CDataGridColumn::Width(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(m_fWidth));
    ScriptValue v(call.Value());
    // A value that is not a number, NaN, infinity and a negative width all give the same error and
    // leave the old width. Zero is allowed. ReadState refuses the same widths, so whatever is
    // accepted here can be saved and read back.
    if (FAILED(v.ChangeType(VT_R4)) || !std::isfinite(v.fltVal) || v.fltVal < 0.0F)
        return call.RaiseError(380, "Invalid property value");
    m_fWidth = v.fltVal;
    m_pGrid->ColumnChanged(CWrapDataGrid::kDispidWidth);
    return S_OK;
}

HRESULT CDataGridColumn::DataField(ScriptCall& call)
{
    return TextProperty(call, m_strDataField, [this] { m_pGrid->ColumnChanged(CWrapDataGrid::kDispidDataField); });
}

HRESULT CDataGridColumn::Visible(ScriptCall& call)
{
    // The comparison yields a bool, so that the value is built as a boolean and not as a number.
    if (!call.IsPut())
        return call.Return(ScriptValue(m_bVisible != 0));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BOOL)))
        return DISP_E_TYPEMISMATCH;
    // A script's True is -1 in a variant; it is stored here as 1.
    m_bVisible = v.boolVal != 0;
    m_pGrid->ColumnChanged(CWrapDataGrid::kDispidVisible);
    return S_OK;
}

// --- type information and registration ---------------------------------------------------------------

std::shared_ptr<const CControlTypeInfo> MakeDataGridTypeInfo()
{
    auto info = std::make_shared<CControlTypeInfo>();
    // The two types are added before the interface whose Columns property refers to one of them by
    // name.
    info->AddUserType("Columns", kIidColumns, TKIND_DISPATCH);
    info->AddUserType("Column", kIidColumn, TKIND_DISPATCH);
    ControlInterfaceDesc& api = info->AddInterface("IDataGrid", kIidDataGrid, IMPLTYPEFLAG_FDEFAULT);
    api.AddProperty(CWrapDataGrid::kDispidCaption, "Caption", ControlTypeDesc(VT_BSTR));
    api.AddReadOnlyProperty(CWrapDataGrid::kDispidColumns, "Columns", ControlTypeDesc::PointerToUser("Columns"));
    api.AddMethod(CWrapDataGrid::kDispidReBind, "ReBind");
    api.AddMethod(CWrapDataGrid::kDispidRefresh, "Refresh");
    ControlInterfaceDesc& events =
        info->AddInterface("DDataGridEvents", kIidDataGridEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    events.AddEvent(DISPID_CLICK, "Click");
    events.AddEvent(DISPID_DBLCLICK, "DblClick");
    return info;
}

BOOL RegisterWrapDataGrid()
{
    CNativeControlRegistry& registry = CNativeControlRegistry::Get();
    // A repeated call finds the class already there and succeeds without registering it twice.
    if (registry.Find(CWrapDataGrid::kClassId))
        return TRUE;
    NativeControlClass entry;
    entry.clsid = CWrapDataGrid::kClassId;
    entry.description = CWrapDataGrid::kDisplayName;
    // A small grid: a grey header over white cells.
    entry.toolboxPicture.assign(static_cast<size_t>(kToolboxPictureWidth * kToolboxPictureHeight), 0x00FFFFFF);
    for (int y = 0; y < kToolboxPictureHeight; ++y)
        for (int x = 0; x < kToolboxPictureWidth; ++x) {
            // Pixels are stored row by row, so the one at x = 5, y = 4 has index 4 *
            // kToolboxPictureWidth + 5.
            DWORD& pixel = entry.toolboxPicture[static_cast<size_t>(y * kToolboxPictureWidth + x)];
            if (y < 4)
                pixel = 0x00C0C0C0;
            // Tested after the header fill, so the lines win where both apply. The line at y = 4
            // closes the grey header of rows 0 to 3.
            if (x == 0 || x == 5 || x == 10 || x == kToolboxPictureWidth - 1 || y == 0 || y == 4 || y == 9 ||
                y == kToolboxPictureHeight - 1)
                pixel = 0x00808080;
        }
    // Each call makes a new grid, which belongs to the caller.
    entry.factory = []() -> std::unique_ptr<CNativeControl> { return std::make_unique<CWrapDataGrid>(); };
    entry.typeInfo = MakeDataGridTypeInfo();
    return registry.Register(std::move(entry));
}

namespace {
// The grid is there for every form as soon as the mock-up library is.
const BOOL g_registered = RegisterWrapDataGrid();
} // namespace

// --- calling through the dispatch interface --------------------------------------------------------

CDispatchRef CDispatchRef::Adopt(IScriptObject* object)
{
    CDispatchRef ref;
    ref.m_pObject = ScriptObjectPtr(object, false);
    return ref;
}

namespace {

// Runs an invoke with the arguments in call order.
BOOL InvokeWith(IScriptObject* object, DISPID id, WORD flags, std::vector<ScriptValue> args, ScriptValue* out)
{
    if (!object)
        return FALSE;
    // DISPPARAMS wants the last argument first, so (a, b) is passed as b, a. The vector was taken
    // by value, which leaves the caller's order alone.
    std::reverse(args.begin(), args.end());
    DISPPARAMS params;
    params.rgvarg = args.empty() ? nullptr : args.data();
    params.cArgs = static_cast<UINT>(args.size());
    EXCEPINFO excep;
    ScriptValue result;
    const HRESULT hr = object->Invoke(id, flags, params, &result, &excep);
    if (FAILED(hr))
        return FALSE;
    // The result is written only on success, so after a failure `out` still holds what it held
    // before.
    if (out)
        *out = std::move(result);
    return TRUE;
}

// Gives the object in `v` with a reference of its own, ready for Adopt. `v` releases its reference
// when it is destroyed, so without the AddRef the adopted pointer would not be counted. Anything
// but a non-null object gives null.
IScriptObject* TakeObject(ScriptValue& v)
{
    if (v.vt != VT_DISPATCH || !v.pdispVal)
        return nullptr;
    IScriptObject* object = v.pdispVal;
    object->AddRef();
    return object;
}

} // namespace

BOOL CDispatchRef::GetProperty(DISPID id, ScriptValue* out, std::vector<ScriptValue> args) const
{
    return InvokeWith(m_pObject.get(), id, DISPATCH_PROPERTYGET, std::move(args), out);
}

BOOL CDispatchRef::PutProperty(DISPID id, const ScriptValue& value) const
{
    // Needed here because the object is dereferenced below; the other two calls leave this test to
    // InvokeWith.
    if (!m_pObject)
        return FALSE;
    EXCEPINFO excep;
    return SUCCEEDED(InvokePropertyPut(*m_pObject.get(), id, value, excep));
}

BOOL CDispatchRef::CallMethod(DISPID id, std::vector<ScriptValue> args, ScriptValue* out) const
{
    return InvokeWith(m_pObject.get(), id, DISPATCH_METHOD, std::move(args), out);
}

namespace {

// An empty string stands for an empty text and for a failed call alike.
CString GetText(const CDispatchRef& ref, DISPID id)
{
    ScriptValue v;
    if (!ref.GetProperty(id, &v) || FAILED(v.ChangeType(VT_BSTR)))
        return CString();
    return VariantString(v);
}

} // namespace

CString CDataGridColumnRef::GetCaption() const { return GetText(*this, CWrapDataGrid::kDispidCaption); }
void CDataGridColumnRef::SetCaption(const CString& caption) const
{
    // The result is dropped, as in the other setters here: a caller who must know whether the put
    // worked has to use PutProperty itself.
    PutProperty(CWrapDataGrid::kDispidCaption, ScriptValue(caption));
}

float CDataGridColumnRef::GetWidth() const
{
    ScriptValue v;
    // On failure the width is 0, which is also a valid width.
    if (!GetProperty(CWrapDataGrid::kDispidWidth, &v) || FAILED(v.ChangeType(VT_R4)))
        return 0.0F;
    return v.fltVal;
}

void CDataGridColumnRef::SetWidth(float width) const { PutProperty(CWrapDataGrid::kDispidWidth, ScriptValue(width)); }

CString CDataGridColumnRef::GetDataField() const { return GetText(*this, CWrapDataGrid::kDispidDataField); }
void CDataGridColumnRef::SetDataField(const CString& field) const
{
    PutProperty(CWrapDataGrid::kDispidDataField, ScriptValue(field));
}

BOOL CDataGridColumnRef::GetVisible() const
{
    ScriptValue v;
    // FALSE means hidden or that the call failed.
    if (!GetProperty(CWrapDataGrid::kDispidVisible, &v) || FAILED(v.ChangeType(VT_BOOL)))
        return FALSE;
    return v.boolVal != 0;
}

void CDataGridColumnRef::SetVisible(BOOL visible) const
{
    // BOOL is an int, so the comparison is needed to pass a boolean variant.
    PutProperty(CWrapDataGrid::kDispidVisible, ScriptValue(visible != 0));
}

long CDataGridColumnsRef::GetCount() const
{
    ScriptValue v;
    if (!GetProperty(CWrapDataGrid::kDispidCount, &v) || FAILED(v.ChangeType(VT_I4)))
        return 0;
    return v.lVal;
}

CDataGridColumnRef CDataGridColumnsRef::GetItem(long index) const
{
    ScriptValue v;
    // A bad index makes the call fail and gives an empty reference. Reading from that yields "", 0
    // or FALSE, and writing to it does nothing.
    if (!GetProperty(CWrapDataGrid::kDispidItem, &v, {ScriptValue(static_cast<LONG>(index))}))
        return CDataGridColumnRef();
    return CDataGridColumnRef(CDispatchRef::Adopt(TakeObject(v)));
}

CDataGridColumnRef CDataGridColumnsRef::Add(long index) const
{
    ScriptValue v;
    if (!CallMethod(CWrapDataGrid::kDispidAdd, {ScriptValue(static_cast<LONG>(index))}, &v))
        return CDataGridColumnRef();
    // The new reference shares the column with the grid's list, so changes made through it show in
    // the grid.
    return CDataGridColumnRef(CDispatchRef::Adopt(TakeObject(v)));
}

void CDataGridColumnsRef::Remove(long index) const
{
    CallMethod(CWrapDataGrid::kDispidRemove, {ScriptValue(static_cast<LONG>(index))});
}

CDataGridRef CDataGridRef::Of(CWrapDataGrid* grid)
{
    CDataGridRef ref;
    // Adopt returns the base type, so only the base part is assigned. The reference that
    // GetDispatch returns is taken over, and a null grid leaves the result empty.
    if (grid)
        static_cast<CDispatchRef&>(ref) = CDispatchRef::Adopt(grid->GetDispatch());
    return ref;
}

CDataGridColumnsRef CDataGridRef::GetColumns() const
{
    ScriptValue v;
    if (!GetProperty(CWrapDataGrid::kDispidColumns, &v))
        return CDataGridColumnsRef();
    // The collection arrives as an object in a variant, and TakeObject gives it the reference that
    // Adopt then owns.
    return CDataGridColumnsRef(CDispatchRef::Adopt(TakeObject(v)));
}

CString CDataGridRef::GetCaption() const { return GetText(*this, CWrapDataGrid::kDispidCaption); }
void CDataGridRef::SetCaption(const CString& caption) const
{
    PutProperty(CWrapDataGrid::kDispidCaption, ScriptValue(caption));
}
void CDataGridRef::ReBind() const { CallMethod(CWrapDataGrid::kDispidReBind); }
void CDataGridRef::Refresh() const { CallMethod(CWrapDataGrid::kDispidRefresh); }
