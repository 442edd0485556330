#pragma once
// NamedObjectPane: the base of every pane that shows a named object. Its
// template always holds the name (225), the alias (224) and the description
// (223). It limits them by the model's naming options, checks the name while
// it is typed (an unacceptable name captures the mouse, so a click elsewhere
// runs the full check with its messages), offers a duplicate when the name is
// another object's, and writes name, alias and description back at commit,
// leaving the undo block open for the concrete pane.

#include "dialogs/panes/PropertyPane.h"
#include "platform/vrdll/TextIds.h"

class CEdit;
class CMessageDoc;
class CString;

// The name and alias edits follow the model's naming options: their length
// limits and upper- or lower-case styles (either edit may be null).
void ApplyNamingLimits(const CMessageDoc* document, CEdit* name, CEdit* alias);

class NamedObjectPane : public PropertyPane {
    DECLARE_DYNAMIC(NamedObjectPane)
public:
    enum : UINT { kNameEdit = 225, kAliasEdit = 224, kDescriptionEdit = 223 };
    enum : WORD { kDuplicateUndoLabel = kUndoDuplicate };

    explicit NamedObjectPane(UINT templateId);
    ~NamedObjectPane() override;

    void Refresh() override;
    void SetLimits() override;
    // Named commit: 1 with the undo block 3644 still open (the concrete pane
    // writes its own controls, then closes it), 0 refused.
    int Commit(int interactive) override;
    int ValidateName(int interactive) override;
    int IsNameValid() override;

    // The text of edit 225: the object's name.
    virtual void GetObjectName(CString& name);
    // The object the name would clash with: the document's object of the same
    // type code and that name.
    virtual CMessageObject* FindNamesake(const CString& name);
    // Renames the object when `newName` differs from its name.
    virtual void RenameObject(const CString& newName);

    // Set while a pane runs a commit of its own after the user accepted a correction.
    void SetValidationOn(BOOL on) { m_bValidationOn = on; }

protected:
    // --- What several panes share -------------------------------------------------------
    // The data item's short name (attribute, property, information, primary key, index).
    void GetShortName(CString& name);
    // By the owner's qualified name (primary key, index).
    CMessageObject* FindQualifiedNamesake(const CString& name);
    // Through CDataItem::Rename (primary key, index).
    void RenameDataItem(const CString& newName);
    // The named commit closed at once: for panes with nothing of their own.
    int CommitNamedOnly(int interactive);
    // The figures of the object are repainted on the view of the figure's sub-model.
    void RepaintObjectFigures();

    // EN_UPDATE of the name and alias edits (and of the data items' length edit):
    // a name IsNameValid refuses captures the mouse, else the capture goes.
    void OnNameEditUpdate();
    // While the mouse is captured, a click anywhere runs the full check.
    void OnLButtonDown(UINT flags, CPoint point);

    CMessageDoc* GetDocument() const;
    // The document's model kind (1 conceptual, 3 logical, 4 processing), 0 without one.
    short GetModelKind() const;
    // After a rename: the window's caption and the object's figures follow.
    void AfterRename();

private:
    // The typed name is refused: the stored one comes back, focused, the mouse captured.
    void RefuseName();
    // The user chose to show the namesake instead: its figure takes the place
    // of the edited one, which goes (the object itself when it had no other
    // figure), in one undo block.
    void ReplaceByNamesake(CMessageObject* other);

    DECLARE_MESSAGE_MAP()
};
