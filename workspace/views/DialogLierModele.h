#pragma once
// The base of the file dialogs that offer the workspace's models in an
// expandable list: it collapses a model's items; the dialog that owns the
// list knows what a model's items are and inserts them.

#include "platform/ui/Dialog.h"
#include "workspace/views/ExpandListBox.h"

class CDialogLierModele : public CDialog, public CExpandListOwner {
public:
    CDialogLierModele(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

    // Removes the lines of the model's items below the expanded entry at `line`.
    void CollapseItem(int line) override;
    // Each dialog inserts its own kind of items; the base shows none.
    void ExpandItem(int line) override { (void)line; }
    void ValidateChoice() override { OnOK(); }

    CExpandListBox m_models;
};
