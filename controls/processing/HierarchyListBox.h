#pragma once
// CHierarchyListBox: the tree of the hierarchy navigator. A first-level line
// is an activity or a domain the navigator lists; a line whose object is
// detailed by a sub-model expands into the activities and domains that
// sub-model shows. ExpandAll opens whole hierarchies at once, marking a node
// met a second time in the same first-level tree as a cycle instead of
// repeating it (so a sub-model showing its own object again ends there).

#include "controls/general/OwnerDrawListBoxes.h"

#include <map>
#include <vector>

struct CHierarchyLine : CTreeLineRecord {
    CHierarchyLine(const CString& name, WORD typeCode, const CString& modelPath, WORD subModelCode)
        : name(name), typeCode(typeCode), modelPath(modelPath), subModelCode(subModelCode)
    {
    }
    // An activity or domain name, possibly "model part.activity part".
    CString name;
    WORD typeCode; // 64 domain, 66 activity
    // The model file of the object's detail sub-model; empty when it has none.
    CString modelPath;
    WORD subModelCode;
    BOOL cycle = FALSE;
};

// What an object's detail sub-model shows: parallel lists, sorted by name.
struct CDetailUnits {
    std::vector<CString> names;
    std::vector<WORD> typeCodes;
    std::vector<CString> modelPaths;
    std::vector<WORD> subModelCodes;
};

class CHierarchyListBox : public CListBox {
public:
    enum : WORD { kDomain = 64, kActivity = 66 };

    CHierarchyListBox();
    ~CHierarchyListBox() override;

    // Appends a first-level line; the box owns the record. Its index.
    int AddFirstLevel(CHierarchyLine* record);
    // Inserts the node's detail units below it, from `insertLine` down.
    void ExpandNode(CHierarchyLine* record, int insertLine);
    // Removes the lines deeper than the node, from `firstBelow`.
    void CollapseNode(CHierarchyLine* record, int firstBelow);
    // Collapses every first-level line; `redraw` brackets it with redraw off and on.
    void CollapseAll(BOOL redraw);
    void ExpandAll();
    // Links the line at `line` to its siblings; the caller set its parent.
    void LinkLine(CHierarchyLine* record, int line);
    void UnlinkLine(CHierarchyLine* record);
    // Deletes every line with its record, before the navigator refills the box.
    void DeleteLines() { DeleteTreeLines(*this); }

    // The label: "activity (model part)" for a qualified name, "name (Domaine)" for a domain.
    static CString LabelOf(const CHierarchyLine& line);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // The activities and domains of the object's detail sub-model.
    virtual CDetailUnits CollectDetailUnits(WORD typeCode, const CString& name);

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CHierarchyLine* LineAt(int index) const { return static_cast<CHierarchyLine*>(TreeRecordAt(*this, index)); }
    void Repaint();
    // Opens the record's whole subtree into the work list, keying the nodes met.
    void ExpandSubtree(CHierarchyLine* record);
    // The line of the i-th detail unit, one level below its parent.
    static CHierarchyLine* NewChildLine(const CDetailUnits& units, size_t i, CHierarchyLine* parent);
    static CString KeyOf(const CHierarchyLine& line);

    CListBoxColours m_colours;
    CBitmap m_open;
    CBitmap m_close;
    CBitmap m_cycle;
    CBitmap m_activity;
    CTreeToggle m_toggle;
    // Set by a press on an icon, so that the double click it begins is ignored.
    bool m_bPressedOnIcon = false;
    // The whole-tree expansion: records in their line order, and the nodes
    // already met in the current first-level tree.
    std::vector<CHierarchyLine*> m_workList;
    std::map<CString, CHierarchyLine*> m_keys;
};
