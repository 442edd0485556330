#pragma once
// "Contenu de la vue externe": the composition of one external view. The left
// list offers the owners of the model with their data items (or the
// informations), the right list shows the view's entries as a tree of groups.
// Every change is made on the model at once, inside one undo block that OK
// closes and Cancel undoes; the lines mirror the entries they show.

#include "controls/conceptual/FilterTreeListBox.h"
#include "controls/conceptual/ViewContentListBox.h"
#include "controls/general/VRBitmapButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <map>
#include <vector>

class CDataItem;
class CGroupe;
class CItemRepeat;
class CMessageDoc;
class CMessageObject;
class CMessageView;
class CMethodObject;
class CVueExterne;

class CDialogContenuVueExterne : public CDialog {
public:
    enum { IDD = 22012 };
    enum : UINT {
        IDC_ADMINISTRATION = 120,
        IDC_ANNOTATION = 454,
        IDC_TEXT = 455,
        IDC_FILE = 456,
        IDC_SOURCE = 8650,
        IDC_CONTENT = 8651,
        IDC_GROUP_BOX = 8750,
        IDC_GROUP_LABEL = 8751,
        IDC_GROUP = 8800,
        IDC_MOVE_UP = 8803,
        IDC_MOVE_DOWN = 8804,
        IDC_REMOVE = 8805,
        IDC_OTHER_GROUPS = 8806,
        IDC_EXPAND_ALL = 8807,
        IDC_COLLAPSE_ALL = 8808,
        IDC_ADD = 8809,
        IDC_MAX_REPEAT = 8850,
        IDC_GROUP_NAME = 8851,
        IDC_PROPERTIES_MODE = 8900,
        IDC_INFORMATIONS_MODE = 8901,
        IDC_MANDATORY = 8950,
        IDC_MULTIPLE = 8951,
    };
    // The undo block the dialog's changes belong to.
    static constexpr WORD kUndoLabel = 19275;
    // Groups nest this deep at most.
    static constexpr int kMaxGroupDepth = 3;

    // Loads the bitmaps of the picture buttons; a missing one raises
    // CResourceException. `view` gives the model edited (null: the external
    // view's own document); `unused` is kept as callers pass it.
    CDialogContenuVueExterne(CMessageView* view, CObject* unused, CWnd* parent = nullptr);
    ~CDialogContenuVueExterne() override;

    void SetExternalView(CVueExterne* view) { m_pExternalView = view; }
    CVueExterne* GetExternalView() const { return m_pExternalView; }
    // 4 properties, 6 attributes, 12 informations.
    WORD GetMode() const { return m_wMode; }

    CFilterTreeListBox& GetSourceList() { return m_source; }
    CViewContentListBox& GetContentList() { return m_content; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // --- Questions asked through other dialogs (overridden by tests) ----------------------
    // Where the selection goes: the view (empty name) or a group, existing or
    // new. FALSE when cancelled.
    virtual BOOL AskAttachTarget(const CStringList& candidates, BOOL groupOnly, BOOL allowNewGroup,
                                 BOOL attachToView, CString& groupName);
    // The definition dialog of the data items of `owner` (null: the
    // informations), the `names` preselected; IDOK or IDCANCEL, with the data
    // items it created in `created`.
    virtual INT_PTR RunDefinitionDialog(CMessageObject* owner, const CStringList& names, CObList& created);
    // Group import from `source` into the edited view; IDOK or IDCANCEL.
    virtual INT_PTR RunGroupImport(CMessageDoc* source);

    // --- Commands ------------------------------------------------------------------------
    void OnPropertiesMode();
    void OnInformationsMode();
    void OnDblclkSource();
    void OnSelchangeSource();
    void OnSelchangeContent();
    void OnDblclkContent();
    // The sheet of the rule that computes the item (chosen when several do).
    void EditComputingRule(CDataItem* item);
    void OnAdd();
    void OnRemove();
    void OnGroup();
    void OnMoveUp();
    void OnMoveDown();
    void OnOtherGroups();
    void OnExpandAll();
    void OnCollapseAll();
    void OnKillfocusMaxRepeat();
    void OnSetfocusMaxRepeat();
    void OnKillfocusGroupName();
    void OnMandatory();
    void OnMultiple();
    void OnDestroy();
    void OnAdministration();
    void OnAnnotation();
    void OnAssociateFile();
    void OnText();
    DECLARE_MESSAGE_MAP()

private:
    using Line = CViewContentLine;

    // --- Lists ---------------------------------------------------------------------------
    void ClearOwnerMap();
    void FillSourceList();
    void CollectOwners(CObList& owners) const;
    // The names of an owner's data items, in their order.
    static std::vector<CString> DataItemNames(CMessageObject* owner);
    void FillContentList(BOOL expand);
    void UpdateButtons();
    Line* LineAt(int index) const;
    std::vector<int> SelectedContent() const;
    std::vector<int> SelectedSource() const;
    void DeselectAll(CListBox& list);
    static CGroupe* GroupOf(const Line* line);
    static CGroupe* ParentGroupOf(const Line* line);
    // The view or group that holds the line's entry.
    CMethodObject* HolderOf(const Line* line) const;
    int IndexOf(const Line* line) const;

    // --- Composition editing -------------------------------------------------------------
    CDataItem* SourceItemAt(int index) const;
    static CString NewEntryRepeat(const CDataItem* item);
    void AddSourceSelectionTo(CGroupe* group);
    // Puts the object into the group (or the view), with its back link; null
    // (and the message) when the target holds it already.
    CItemRepeat* PutInto(CGroupe* group, CDataItem* item, const CString& repeat, int position = -1);
    // The lines of new entries below every expanded line of the group, or at
    // the end at level 1.
    void ShowNewEntries(CGroupe* group, const std::vector<CItemRepeat*>& entries);
    void MoveContentSelectionTo(CGroupe* group);
    void InsertContentEntries(const std::vector<CItemRepeat*>& entries, int position, BOOL withShapes, Line* parent,
                              int level);
    void RemoveContentEntry(int position);
    void DeleteLine(int position);
    void RefreshGroupOccurrences(Line* line);
    void FreeGroupShapes() { m_shapes.clear(); }
    // The lines from `index` on expanded again as the recorded levels say.
    void ReplayShape(int index, const std::vector<int>& levels);
    BOOL MoveEntry(int position, BOOL up);
    int FindPreviousSibling(int position) const;
    int FindNextSibling(int position) const;
    int GetEntryPosition(int position) const;
    void ExpandAllBelow(int index);
    void RenameGroup(int position, CGroupe* group, const CString& newName);
    void RefuseGroupName(const CString& typed);
    BOOL ConfirmSharedGroupChange(CGroupe* group, BOOL& allViews);
    BOOL CheckGroupChange(Line* parent, int& position);
    CGroupe* CopyGroupForView(Line* line, CGroupe* group, int& position);
    CGroupe* SubstituteGroup(int position, const CString& name);
    static void CopyGroupCharacteristics(const CGroupe* from, CGroupe* to);
    CString FreeCopyName(const CString& name) const;
    // Sets the repetition of every selected line through its holder.
    void SetSelectedRepeat(const std::function<CString(const CItemRepeat&)>& repeat);
    // The group of the first selected line; null when that line shows no group.
    CGroupe* FirstSelectedGroup() const;

    // --- Reaching outside the composition ------------------------------------------------
    void CollectExpandedGroups(CObList& entries) const;
    void ReexpandGroups(const CObList& entries);

    CMessageView* m_pView;
    CObject* m_pUnused;
    CVueExterne* m_pExternalView = nullptr;
    CMessageDoc* m_pDocument = nullptr;
    WORD m_wMode = 4;
    CGroupe* m_pAskedGroup = nullptr;
    BOOL m_bAskedAnswer = FALSE;
    BOOL m_bUndoOpen = FALSE;
    // The levels of a moved group's sub-tree, by group id.
    std::map<LONG, std::vector<int>> m_shapes;

    CFilterTreeListBox m_source;
    CViewContentListBox m_content;
    CVRBitmapButton m_moveUp;
    CVRBitmapButton m_moveDown;
    CVRBitmapButton m_expandAll;
    CVRBitmapButton m_collapseAll;
    CVRBitmapButton m_group;
    CVRBitmapButton m_remove;
    CVRBitmapButton m_annotation;
    CVRBitmapButton m_text;
    CVRBitmapButton m_file;
};
