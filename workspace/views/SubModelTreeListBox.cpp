/*
 * Keeps a sorted tree in a flat list box, where the data of a line is a pointer to its
 * CSubModelLine record. A mouse press on a node's picture goes to m_toggle, and the release
 * expands or collapses the node. ExpandNode reads the arrays given to SetCandidates and hands new
 * records to AddLine, whose insertion places them by CompareItem. CollapseNode relies on that same
 * order to know which lines belong to the node. SetCandidates must come before the first
 * expansion, or the node is marked open with nothing below it.
 */
#include "workspace/views/SubModelTreeListBox.h"

#include "platform/draw/ResourcePictures.h"
#include "workspace/Project.h"

#include <algorithm>
#include <vector>

namespace {
int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// A code "A" without a group gives 2, as does a group "G" without a code; both together give 3.
int LevelOf(const CString& code, const CString& group)
{
    if (code.IsEmpty() && group.IsEmpty())
        return 1;
    return !code.IsEmpty() && !group.IsEmpty() ? 3 : 2;
}
} // namespace

CSubModelLine::CSubModelLine(const CString& path, const CString& code, const CString& group, WORD value)
    : path(path), code(code), group(group), value(value)
{
    // The level belongs to the base record, so it cannot be set in the initialiser list.
    level = LevelOf(code, group);
}

BEGIN_MESSAGE_MAP(CSubModelTreeListBox, CBubbleListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CSubModelTreeListBox::CSubModelTreeListBox()
{
    m_openDoc.LoadBitmap("OPENDOC");
    m_closeDoc.LoadBitmap("CLOSEDOC");
    m_view.LoadBitmap("ITEMVUE");
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
}

// The records are reached through the items of the window, so they can be deleted here only while
// it exists.
CSubModelTreeListBox::~CSubModelTreeListBox()
{
    if (GetSafeHwnd())
        DeleteTreeLines(*this);
}

// Only the pointers are kept: the arrays must live as long as nodes can be expanded. Lines already
// shown do not change.
void CSubModelTreeListBox::SetCandidates(const CStringArray* paths, const CWordArray* values,
                                         const CStringArray* codes, const CStringArray* groups)
{
    m_pPaths = paths;
    m_pValues = values;
    m_pCodes = codes;
    m_pGroups = groups;
}

CString CSubModelTreeListBox::ModelDisplayName(const CString& path)
{
    return GetWorkspaceProject().GetModelDisplayName(path, TRUE);
}

CString CSubModelTreeListBox::SubModelDisplayName(const CString& path, const CString& code)
{
    return GetWorkspaceProject().GetSubModelDisplayName(path, code);
}

int CSubModelTreeListBox::AddLine(CSubModelLine* record)
{
    // The pointer travels as the string and comes back as item data in DrawItem and CompareItem.
    // The sort may compare the record during this call, so its texts must be set before.
    const int index = AddString(reinterpret_cast<LPCTSTR>(record));
    // After a negative result the record is gone, and the caller must not use it again.
    if (index < 0) {
        delete record;
        return index;
    }
    LinkNewLine(*this, index, false);
    return index;
}

// Entries (A, no group), (B, G) and (C, G) of a model add the line A and a single group line G;
// expanding G then adds B and C. The method does not test whether the node is already open, so
// callers do: a second call would add the lines again.
void CSubModelTreeListBox::ExpandNode(CSubModelLine* record)
{
    if (!record || record->IsSubModel())
        return;
    record->expanded = TRUE;
    if (!m_pPaths || !m_pValues || !m_pCodes || !m_pGroups)
        return;
    // Arrays of unequal lengths are read as far as they all go.
    const int count = std::min({m_pPaths->GetSize(), m_pValues->GetSize(), m_pCodes->GetSize(), m_pGroups->GetSize()});
    std::vector<CString> groupsAdded;
    auto add = [&](CSubModelLine* line) {
        // The parent is set first because AddLine deletes the line when the insertion fails.
        line->parent = record;
        AddLine(line);
    };
    bool matched = false;
    for (int i = 0; i < count; ++i) {
        const CString& path = m_pPaths->GetAt(i);
        if (path != record->path) {
            if (matched)
                break; // the model's candidates are together
            continue;
        }
        matched = true;
        const CString& code = m_pCodes->GetAt(i);
        const CString& group = m_pGroups->GetAt(i);
        const WORD value = m_pValues->GetAt(i);
        if (record->IsGroup()) {
            if (group == record->group)
                add(new CSubModelLine(path, code, group, value));
        } else if (group.IsEmpty()) {
            add(new CSubModelLine(path, code, CString(), value));
        } else if (std::find(groupsAdded.begin(), groupsAdded.end(), group) == groupsAdded.end()) {
            groupsAdded.push_back(group);
            add(new CSubModelLine(path, CString(), group));
        }
    }
}

// `firstBelow` is the index just after the node, so the node itself is at `firstBelow` - 1. For a
// group the lines below are the sub-models up to the next other line; for a model they are all
// lines up to the next model, those of open groups included.
void CSubModelTreeListBox::CollapseNode(CSubModelLine* record, int firstBelow)
{
    if (!record)
        return;
    const bool group = record->IsGroup();
    CollapseLines(*this, firstBelow - 1, [group](const CTreeLineRecord& l) {
        const auto& line = static_cast<const CSubModelLine&>(l);
        return group ? line.IsSubModel() : !line.IsModel();
    });
    record->expanded = FALSE;
}

CString CSubModelTreeListBox::LabelOf(const CSubModelLine& line)
{
    if (line.IsModel()) {
        const CString name = ModelDisplayName(line.path);
        return name == line.path && !line.file.IsEmpty() ? line.file : name;
    }
    if (line.IsGroup())
        return line.group;
    return SubModelDisplayName(line.path, line.code);
}

void CSubModelTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    auto* line = reinterpret_cast<const CSubModelLine*>(drawItem->itemData);
    const COLORREF colour = line && line->IsModel() ? kModelColour : m_colours.textColour;
    DrawOwnerDrawnLine(*drawItem, m_colours, colour, [&](CDC& dc, const CRect& rect) {
        DrawTreeLines(dc, rect, *line);
        CBitmap* bitmap = &m_view;
        if (line->IsModel())
            bitmap = line->expanded ? &m_closeDoc : &m_openDoc;
        else if (line->IsGroup())
            bitmap = line->expanded ? &m_close : &m_open;
        DrawNodeBitmap(dc, rect, line->level, *bitmap);
        DrawColumnText(dc, rect, TreeTextX(rect.left, line->level), rect.right, LabelOf(*line));
    });
}

// Within a model the empty texts sort first: the model line, its sub-models outside any group,
// then each group line followed by its own sub-models. CollapseNode needs this order.
int CSubModelTreeListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CSubModelLine*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CSubModelLine*>(compareItem->itemData2);
    if (!a || !b)
        return 0;
    if (const int byModel = Sign(ModelDisplayName(a->path).Compare(ModelDisplayName(b->path))))
        return byModel;
    if (a->group.IsEmpty() != b->group.IsEmpty())
        return a->group.IsEmpty() ? -1 : 1;
    if (const int byGroup = Sign(a->group.Compare(b->group)))
        return byGroup;
    if (a->code.IsEmpty() != b->code.IsEmpty())
        return a->code.IsEmpty() ? -1 : 1;
    return Sign(a->code.Compare(b->code));
}

void CSubModelTreeListBox::GetTipText(CString& text, int index)
{
    const CSubModelLine* line = index >= 0 && index < GetCount() ? LineAt(index) : nullptr;
    text = line ? line->path : CString();
}

// A press taken by the toggle does not reach the base class. The flag is kept for a double click
// that may follow.
void CSubModelTreeListBox::OnLButtonDown(UINT flags, CPoint point)
{
    m_bPressedOnIcon = m_toggle.Press(*this, point, [](int, const CTreeLineRecord&) { return true; });
    if (!m_bPressedOnIcon)
        CBubbleListBox::OnLButtonDown(flags, point);
}

void CSubModelTreeListBox::OnLButtonUp(UINT, CPoint point)
{
    const int line = m_toggle.Release(*this, point);
    if (CSubModelLine* node = line >= 0 ? LineAt(line) : nullptr) {
        if (node->expanded)
            CollapseNode(node, line + 1);
        else
            ExpandNode(node);
    }
    // The list box still has to see the release, whether or not a node was toggled, to end its own
    // mouse handling.
    Default();
}

// The second press of a double click arrives here and not in OnLButtonDown, so the flag still
// tells where the first press fell.
void CSubModelTreeListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!m_bPressedOnIcon)
        CBubbleListBox::OnLButtonDblClk(flags, point);
}
