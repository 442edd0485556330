#include "dialogs/panes/NamedObjectPane.h"

IMPLEMENT_DYNAMIC(NamedObjectPane, PropertyPane)

BEGIN_MESSAGE_MAP(NamedObjectPane, PropertyPane)
END_MESSAGE_MAP()

NamedObjectPane::NamedObjectPane(UINT templateId) : PropertyPane(templateId) {}
NamedObjectPane::~NamedObjectPane() = default;

void NamedObjectPane::Refresh() { PropertyPane::Refresh(); }
void NamedObjectPane::SetLimits() {}
int NamedObjectPane::Commit(int interactive) { return PropertyPane::Commit(interactive); }
int NamedObjectPane::ValidateName(int) { return 1; }
int NamedObjectPane::IsNameValid() { return 1; }
void NamedObjectPane::GetObjectName(CString&) {}
CMessageObject* NamedObjectPane::FindNamesake(const CString&) { return nullptr; }
void NamedObjectPane::RenameObject(const CString&) {}
void NamedObjectPane::GetShortName(CString&) {}
CMessageObject* NamedObjectPane::FindQualifiedNamesake(const CString&) { return nullptr; }
void NamedObjectPane::RenameDataItem(const CString&) {}
int NamedObjectPane::CommitNamedOnly(int interactive) { return Commit(interactive); }
void NamedObjectPane::RepaintObjectFigures() {}
void NamedObjectPane::OnNameEditUpdate() {}
void NamedObjectPane::OnLButtonDown(UINT, CPoint) {}
