#pragma once
// What the owner-drawn list boxes of the dialogs share: the brushes and
// colours read at construction, the order of a line's drawing, the tree
// geometry (15 pixels per level) with its lines and expander zone, the tree
// line records with their sibling links, the press-and-release toggling of a
// node, the selection queries and the three sort rules of the sorted trees.
// Each list box is a small CListBox (or CBubbleListBox) subclass that uses
// these pieces; the pieces hold no state of their own.

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ListBox.h"

#include <functional>
#include <vector>

// Colours the members draw some of their lines in.
inline constexpr COLORREF kListBlue = RGB(0, 0, 255);
inline constexpr COLORREF kListRed = RGB(255, 0, 0);
inline constexpr COLORREF kListGreen = RGB(0, 128, 0);
inline constexpr COLORREF kListLightGrey = RGB(196, 196, 196);
inline constexpr COLORREF kListSilver = RGB(192, 192, 192);

// The brushes and text colours of a list box; system colours are read once,
// so a colour change while a dialog is open is not followed.
struct CListBoxColours {
    CBrush windowBrush;
    CBrush highlightBrush;
    COLORREF textColour;
    COLORREF selectedTextColour;
    CListBoxColours();
};

// Draws one line in the common order: nothing for a negative index or a line
// without item data; the background as the action asks; transparent text in
// the selected text colour or `lineColour`; then `drawTexts`; then the text
// colour and background mode are restored. False when nothing was drawn.
BOOL DrawOwnerDrawnLine(const DRAWITEMSTRUCT& item, const CListBoxColours& colours, COLORREF lineColour,
    const std::function<void(CDC& dc, const CRect& rect)>& drawTexts);
// A text clipped to its column: the item rectangle between `left` and `right`.
void DrawColumnText(CDC& dc, const CRect& item, int left, int right, const CString& text);

// A one-letter mark under a column heading: a 5 × 5 circle at `x`, centred
// on the line, pen and brush in the DC's text colour (the line's colour);
// hollow circles are drawn with the null brush.
void DrawListMark(CDC& dc, const CRect& item, int x, bool filled = true);

// Ends an update begun with WM_SETREDRAW 0: redraws and erases the whole box.
void SharedResumeRedraw(CListBox& box);
// The first selected line, scanning every line; -1 when none.
int GetFirstSelected(const CListBox& box);
// The first selected line's item data; null when nothing is selected.
void* GetFirstSelectedObject(const CListBox& box);
// The first selected line; -1 when nothing is selected.
int GetFirstSelectedIndex(const CListBox& box);

// Before an operation on the selected items of a grid of data items: a
// selected line below a selected item of lower level (one of its components)
// is deselected; `levelOf` gives a line's composition level. Answers 0 for an
// empty box, else the line count.
int DropSelectedComponents(CListBox& box, const std::function<int(int line)>& levelOf);

// Tree geometry, from the item rectangle's left edge.
inline constexpr int kTreeIndent = 15;
inline int TreeTextX(int left, int level) { return left + level * kTreeIndent + 3; }
inline int TreeBitmapX(int left, int level) { return left + level * kTreeIndent - 12; }
// Both ends are inside the zone.
inline bool InExpanderZone(int x, int level) { return x >= level * kTreeIndent - 12 && x <= level * kTreeIndent; }

// A line of a tree member: owned by the list box, held as the line's item
// data and deleted through its virtual destructor.
struct CTreeLineRecord {
    BOOL expanded = FALSE;
    int level = 1;
    CTreeLineRecord* parent = nullptr;
    CTreeLineRecord* next = nullptr;
    CTreeLineRecord* previous = nullptr;
    virtual ~CTreeLineRecord() = default;
};

inline CTreeLineRecord* TreeRecordAt(const CListBox& box, int index)
{
    return static_cast<CTreeLineRecord*>(box.GetItemDataPtr(index));
}

// A bitmap copied at its full size with its top left corner at (x, y).
void DrawListBitmap(CDC& dc, int x, int y, CBitmap& bitmap);

// The connecting lines of a line below level 1, with the stock black pen.
void DrawTreeLines(CDC& dc, const CRect& item, const CTreeLineRecord& line);
// The same for any tree: `hasNext` tells, from the line itself up through its
// ancestors, which of them have a next sibling.
void DrawTreeLines(CDC& dc, const CRect& item, int level, const std::vector<bool>& hasNext);
// The node's bitmap at full size, left of its text.
void DrawNodeBitmap(CDC& dc, const CRect& item, int level, CBitmap& bitmap);

// Links the line just inserted at `index` to its siblings and, unless
// `setParent` is false (the creator set it), to its parent.
void LinkNewLine(CListBox& box, int index, bool setParent = true);
// Adds a line (in its place in a sorted box) and links it; a record the box
// refuses is deleted. The line's index, negative when refused.
int AddTreeLine(CListBox& box, CTreeLineRecord* line);
// Joins the line's siblings before the line goes.
void UnlinkLine(CTreeLineRecord& line);
// Deletes, with their records, the lines after `index` for which `below` is
// true, stopping at the first that is not; clears the node's expanded flag.
void CollapseLines(CListBox& box, int index, const std::function<bool(const CTreeLineRecord&)>& below);
// The usual rule: the lines of greater level than the node.
void CollapseLines(CListBox& box, int index);
// Deletes every line's record, then empties the box.
void DeleteTreeLines(CListBox& box);

// Press-and-release toggling: a press on a node's expander zone is taken
// (no selection change) and the release toggles only when it is in the zone
// of the line under it.
class CTreeToggle {
public:
    // The line under a client point; -1 when the box is empty or no line is there.
    static int LineAt(const CListBox& box, CPoint point);
    // True when the press is taken: the caller then skips default handling.
    bool Press(const CListBox& box, CPoint point, const std::function<bool(int line, const CTreeLineRecord&)>& canToggle);
    // The line to toggle for a release, -1 for none; the flag is cleared.
    int Release(const CListBox& box, CPoint point);
    // A release that toggles that line: collapsed when expanded, else expanded.
    void ReleaseAndToggle(const CListBox& box, CPoint point, const std::function<void(int line)>& expand,
        const std::function<void(int line)>& collapse);
    bool IsPressed() const { return m_pressed; }

private:
    bool m_pressed = false;
};

// The name the project gives a model file in its lists.
CString ModelDisplayName(const CString& path);

// An object's name in the form the current project gives names of its type.
CString FormatProjectObjectName(WORD typeCode, const CString& name);

// The text the application gives a kind of object; empty without application.
CString ObjectKindText(WORD typeCode);

// Deletes the item data of every line through its virtual destructor, then
// empties the box; for lists whose lines own CObject records.
void SharedListBoxDeleteItems(CListBox& box);

// Rule A: a line named, with an optional qualified item name and model path.
struct CNamedTreeKey {
    CString name;
    CString itemName;
    CString path;
};
// -1, 0 or 1; `comparePaths` orders two paths by their display names.
int CompareNamedTreeLines(const CNamedTreeKey& a, const CNamedTreeKey& b,
    const std::function<int(const CString&, const CString&)>& comparePaths);

// Rule B: the keys of a line of a two-level filter tree.
struct CFilterTreeKeys {
    int level = 1;
    CString first;
    CString second;
};
CFilterTreeKeys MakeFilterTreeKeys(int level, const CString& text, const CString& orderKey, bool alphabetical);
int CompareFilterTreeLines(const CFilterTreeKeys& a, const CFilterTreeKeys& b);

// Rule C: criteria by level (forced ones with the errors, ignored ones last),
// then by number.
int CompareCriteria(int numberA, int keyA, int numberB, int keyB);
