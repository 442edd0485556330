#pragma once
// A stand-in for the program's conceptual dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "objects/conceptual/ConceptualDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class ConceptualDialogDouble : public CConceptualDialogHost, public DialogLog {
public:
    ConceptualDialogDouble() : m_previous(SetConceptualDialogHost(this)) {}
    ~ConceptualDialogDouble() override { SetConceptualDialogHost(m_previous); }
    ConceptualDialogDouble(const ConceptualDialogDouble&) = delete;
    ConceptualDialogDouble& operator=(const ConceptualDialogDouble&) = delete;

    std::function<void(int& existing, int& added, BOOL& deleteMissing)> propertiesPaste;
    std::function<void(int& existing, int& added)> componentsPaste;
    std::function<CMessageObject*(CObList& candidates)> chooseObject;
    std::function<WORD()> constraintType;
    std::function<WORD()> inheritanceType;
    // The state type to fill from coded values: the answer, `chosen` as the test sets it (no function: IDCANCEL).
    std::function<INT_PTR(CDataItem* item, CObList& stateTypes, CObject*& chosen)> stateTypeToFill;
    // The models a data object's states are updated from (no function: FALSE).
    std::function<BOOL(CMessageObject* object, CObList& models)> stateUpdateModels;

    void AskPropertiesPaste(const CString& question, ItemPasteChoices& choices) override
    {
        Ask("AskPropertiesPaste", question);
        if (propertiesPaste)
            propertiesPaste(choices.existing, choices.added, choices.deleteMissing);
    }
    void AskComponentsPaste(const CString& question, ItemPasteChoices& choices) override
    {
        Ask("AskComponentsPaste", question);
        if (componentsPaste)
            componentsPaste(choices.existing, choices.added);
    }
    CMessageObject* ChooseObject(const CString& caption, const CString&, CObList& candidates) override
    {
        Ask("ChooseObject", caption);
        return chooseObject ? chooseObject(candidates) : nullptr;
    }
    WORD ChooseConstraintType(CWnd*) override
    {
        Ask("ChooseConstraintType", CString());
        return constraintType ? constraintType() : 0;
    }
    WORD ChooseInheritanceType(CWnd*) override
    {
        Ask("ChooseInheritanceType", CString());
        return inheritanceType ? inheritanceType() : 0;
    }
    INT_PTR ChooseStateTypeToFill(CWnd*, CDataItem* item, CObList& stateTypes, CObject*& chosen) override
    {
        Ask("ChooseStateTypeToFill", CString());
        chosen = nullptr;
        return stateTypeToFill ? stateTypeToFill(item, stateTypes, chosen) : static_cast<INT_PTR>(IDCANCEL);
    }
    BOOL ChooseStateUpdateModels(CWnd*, CMessageObject* object, CObList& models) override
    {
        Ask("ChooseStateUpdateModels", CString());
        return stateUpdateModels ? stateUpdateModels(object, models) : FALSE;
    }

private:
    CConceptualDialogHost* m_previous;
};

} // namespace vtest
