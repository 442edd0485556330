/*
 * Keeps a two-level tree in a flat list box: names at level 1 and, once a name is expanded, its
 * models at level 2. Each line is a heap record held as item data. m_pathsByName must be filled
 * before lines are added or expanded, since availability and model lines are worked out from it at
 * that moment. This class sets availability only when it creates a line, so a model opened later
 * does not recolour existing lines by itself. Clicks reach Expand and Collapse through m_toggle.
 */
#include "controls/libraries/ModelTreeListBox.h"

#include "document/DocumentHeader.h"
#include "platform/draw/ResourcePictures.h"
#include "workspace/Project.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CModelTreeListBox, CBubbleListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CModelTreeListBox::CModelTreeListBox()
{
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
    m_document.LoadBitmap("ITEMDOCUMENT");
}

CModelTreeListBox::~CModelTreeListBox()
{
    // The records are reached through the box's window, so they must be freed while it still
    // exists, before the base destructors run.
    if (GetSafeHwnd())
        DeleteTreeLines(*this);
}

BOOL CModelTreeListBox::IsModelOpen(const CString& path)
{
    // A model can be known to the project without being open: its header is then found but has no
    // document.
    const CDocumentHeader* header = GetWorkspaceProject().FindModelHeader(path);
    return header && header->GetDocument();
}

BOOL CModelTreeListBox::ModelKnown(const CString& path)
{
    return GetWorkspaceProject().FindModelHeader(path) != nullptr;
}

BOOL CModelTreeListBox::NameAvailable(const CString& name) const
{
    const auto paths = m_pathsByName.find(name);
    if (paths == m_pathsByName.end())
        return FALSE;
    // Paths are tried in order. A known but closed model lets the search go on, while an unknown
    // one ends it: closed then open gives TRUE, unknown then open gives FALSE.
    for (const CString& path : paths->second) {
        if (!ModelKnown(path))
            return FALSE;
        if (IsModelOpen(path))
            return TRUE;
    }
    return FALSE;
}

int CModelTreeListBox::AddNameLine(const CString& name)
{
    auto* line = new CModelTreeLine;
    line->name = name;
    line->typeCode = m_bTypeCode34 ? 34 : 35;
    line->available = NameAvailable(name);
    // The record is complete before it is inserted, because a sorted box compares it with the
    // others during the insertion.
    return AddTreeLine(*this, line);
}

void CModelTreeListBox::Expand(int index)
{
    auto* node = static_cast<CModelTreeLine*>(TreeRecordAt(*this, index));
    if (!node || node->level != 1)
        return;
    const auto paths = m_pathsByName.find(node->name);
    if (paths != m_pathsByName.end()) {
        for (const CString& path : paths->second) {
            auto* line = new CModelTreeLine;
            line->level = 2;
            // The model line repeats the name, which CompareItem passes to the sort and FindLine
            // needs for its match.
            line->name = node->name;
            line->path = path;
            line->typeCode = node->typeCode;
            line->available = ModelKnown(path) && IsModelOpen(path);
            AddTreeLine(*this, line);
        }
    }
    // Set even when the map has no paths for the name, so the next toggle collapses it.
    node->expanded = TRUE;
}

void CModelTreeListBox::Collapse(int index)
{
    const CTreeLineRecord* node = TreeRecordAt(*this, index);
    if (!node || node->level != 1)
        return;
    CollapseLines(*this, index, [](const CTreeLineRecord& line) { return line.level > 1; });
}

CModelTreeLine* CModelTreeListBox::LineAt(int index) const
{
    // GetCurSel gives -1 without a selection, so SelectedLine then returns null.
    return index >= 0 ? static_cast<CModelTreeLine*>(TreeRecordAt(*this, index)) : nullptr;
}

void CModelTreeListBox::ToggleSelectedName()
{
    const int line = GetCurSel();
    const CModelTreeLine* record = LineAt(line);
    if (!record || record->level != 1)
        return;
    if (record->expanded)
        Collapse(line);
    else
        Expand(line);
    Invalidate();
}

int CModelTreeListBox::ExpandToModel(const CString& name, const CString& path, int* nameLine)
{
    const int at = FindLine(name, CString());
    if (nameLine)
        *nameLine = at;
    if (at < 0)
        return -1;
    Expand(at);
    // Model lines sort below their name, so the search starts just after it.
    return FindLine(name, path, at + 1);
}

int CModelTreeListBox::FindLine(const CString& name, const CString& path, int start) const
{
    for (int i = std::max(start, 0); i < GetCount(); ++i) {
        const auto* line = static_cast<const CModelTreeLine*>(TreeRecordAt(*this, i));
        // An empty path accepts name lines only; otherwise the path must match exactly, which
        // tells apart the models under one name.
        if (line && line->name == name && (path.IsEmpty() ? line->level == 1 : line->path == path))
            return i;
    }
    return -1;
}

void CModelTreeListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // A press on the expander of any line is taken; only names toggle.
    if (!m_toggle.Press(*this, point, [](int, const CTreeLineRecord&) { return true; }))
        CBubbleListBox::OnLButtonDown(flags, point);
}

void CModelTreeListBox::OnLButtonUp(UINT, CPoint point)
{
    m_toggle.ReleaseAndToggle(
        *this, point, [this](int line) { Expand(line); }, [this](int line) { Collapse(line); });
    // The list box's own procedure still gets the release, whether or not a line toggled.
    Default();
}

void CModelTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CModelTreeLine*>(drawItem->itemData);
    const COLORREF colour = line && line->available ? kListBlue : kListLightGrey;
    DrawOwnerDrawnLine(*drawItem, m_colours, colour, [&](CDC& dc, const CRect& rect) {
        DrawTreeLines(dc, rect, *line);
        // An expanded name shows the closing picture, that is, what a click on it will do.
        CBitmap& bitmap = line->level == 1 ? (line->expanded ? m_close : m_open) : m_document;
        DrawNodeBitmap(dc, rect, line->level, bitmap);
        const CString text = line->level == 1 ? line->name : ModelDisplayName(line->path);
        DrawColumnText(dc, rect, TreeTextX(rect.left, line->level), rect.right, text);
    });
}

int CModelTreeListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CModelTreeLine*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CModelTreeLine*>(compareItem->itemData2);
    if (!a || !b)
        return 0;
    // Paths are compared by display name, the text drawn on the line, so the order matches what
    // the user reads.
    return CompareNamedTreeLines({a->name, CString(), a->path}, {b->name, CString(), b->path},
        [](const CString& x, const CString& y) { return ModelDisplayName(x).Compare(ModelDisplayName(y)); });
}

void CModelTreeListBox::GetTipText(CString& text, int index)
{
    const auto* line = static_cast<const CModelTreeLine*>(TreeRecordAt(*this, index));
    // Name lines give an empty text.
    text = line && line->level == 2 ? ModelDisplayName(line->path) : CString();
}
