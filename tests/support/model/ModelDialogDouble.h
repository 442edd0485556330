/*
 * Puts an object in the place of the model's dialog host, so that code which would open a dialog
 * gets a scripted answer instead. Each overridden call first goes through Ask, which appends the
 * function name and a text to two parallel lists, and then turns to the field that holds the
 * test's answer. Most of those fields are std::function objects looked up at call time, so a test
 * may set or replace them at any point before the question comes. An unset one gives a fixed
 * refusal such as FALSE, IDCANCEL, 0 or a null pointer, and leaves the caller's reference
 * arguments as they were, except where an override writes them itself. A few calls have no
 * function and store what they were given in public fields for the test to inspect.
 */
#pragma once
// A stand-in for the program's dialogs while it lives: each question the
// model asks is recorded (by the host function's name, with its question
// text) and answered by the test's function for it, or as with no host.

#include "foundation/ModelDialogHost.h"

#include <functional>
#include <string>
#include <vector>

namespace vtest {

// A new question needs a field for the answer, an override that calls Ask before anything else,
// and a fallback for the unset field. The fallback is not optional: calling an empty std::function
// throws std::bad_function_call. Window arguments are left out of the fields' signatures, so a
// test can answer without having any window.
class ModelDialogDouble : public CModelDialogHost {
public:
    // Installing the double and remembering the host it replaces are one step: the setter's return
    // value is what the destructor hands back.
    ModelDialogDouble() : m_previous(SetModelDialogHost(this)) {}
    // Doubles may be nested if they end in reverse order. With A made first and B second, B's end
    // puts A back and A's end puts back the host from before both. If A ended first, B would later
    // reinstall a pointer to a destroyed object.
    ~ModelDialogDouble() override { SetModelDialogHost(m_previous); }
    // A copy would hold the same m_previous without having installed itself, and its destructor
    // would take the original out of service while that one is still alive.
    ModelDialogDouble(const ModelDialogDouble&) = delete;
    ModelDialogDouble& operator=(const ModelDialogDouble&) = delete;

    // The host functions called, in order, and the question or first text each showed.
    std::vector<std::string> asked;
    // Has one entry for each entry of `asked`, at the same index, and an empty string where the
    // override passes no text. A test that clears one list between steps must clear the other too,
    // or the indexes stop matching.
    std::vector<CString> texts;

    // The dialog's title is not passed on; a test that cares about it reads it from `texts`.
    std::function<AssociatedFileChoice(const CString& path, const CString& folder, BOOL image)> associatedFile;
    std::function<INT_PTR(const CString& question, TablePasteChoices&)> tablePaste;
    // Returns nothing, so the three references are the whole answer. They arrive holding the
    // caller's values, and whatever the function leaves alone stays as proposed.
    std::function<void(int& existing, int& added, BOOL& deleteMissing)> propertiesPaste;
    std::function<void(int& existing, int& added)> componentsPaste;
    std::function<CMessageObject*(CObList& candidates)> chooseObject;
    std::function<LONG(CMessageObject* deleted, CObList& attached)> deleteAttached;
    std::function<CDataItem*(CDataItem* deleted, CObList& candidates)> mergeAttribute;
    std::function<BOOL(const CString& first, const CString& second, BOOL& all)> copyDefinition;
    std::function<BOOL(COptionsMCD&)> optionsMCD;
    std::function<BOOL(COptionsMLDR&)> optionsMLDR;
    std::function<BOOL(COptionsMGA&)> optionsMGA;
    std::function<BOOL(BOOL& dontPropose)> subscription;
    // Gets only the candidates and the result to fill. The object name is found in `texts`, and
    // the remaining arguments of the call are dropped.
    std::function<BOOL(const CStringList& candidates, SubscriptionReference&)> subscriptionReference;
    std::function<BOOL(ModelDescription&)> description;
    std::function<WORD()> constraintType;
    std::function<WORD()> inheritanceType;
    std::function<int(const CString& domainName)> domainReplace;
    std::function<BOOL(CListStylesSymbole&, int modelKind, CFigure*)> symbolStyles;
    std::function<BOOL(CString& category, CString& icon)> libraryIcon;
    std::function<BOOL(CString& text, int captionId)> annotationText;
    std::function<INT_PTR(LONG& choice)> deleteObjects;
    std::function<INT_PTR(UINT kind, CMessageObject* object, BOOL ignoreDisabled, BOOL& sameChoice)> confirmDeletion;
    // The pointer returned here goes straight to the caller; the double neither keeps nor deletes
    // it.
    std::function<CPrintDialog*(CModelPrintSource* view, ModelPrintSettings&)> printDialog;
    std::function<INT_PTR(int mode, CObList& proposals)> layoutProposals;
    std::function<BOOL()> layoutOptions;
    std::function<BOOL(CVueSQL* view, CFigure* viewFigure, CMessageView* diagramView)> sqlViewWizard;
    std::function<BOOL(const LOGBRUSH* current, LOGBRUSH& chosen)> fillPattern;
    std::function<BOOL(const LOGPEN* current, LOGPEN& chosen)> lineStyle;
    std::function<BOOL(ReliefShadowChoice&)> reliefShadow;
    std::function<BOOL(BOOL& keep)> keepAspect;
    std::function<BOOL(BOOL& shown)> exitConditions;
    std::function<BOOL(CMessageDoc*, int scope)> displayOptions;
    std::function<BOOL(CString& password)> newPassword;
    std::function<int()> unprotection;
    std::function<BOOL(CMessageDoc*)> modelPassword;
    std::function<BOOL(int& match, BOOL& keepCodes)> reverseReferences;
    std::function<BOOL(BOOL& flow, BOOL& dontShowAgain)> activityLinkKind;
    std::function<BOOL(CListModelesTraitement& standard, CMessageDoc* current, BOOL standardEditable)>
        processingTemplates;
    // The volumes shown last.
    ModelVolumeTexts volumes;
    // The documents whose authors were to be changed, in order.
    std::vector<CMessageDoc*> authorChanges;
    // The options of the generation of a logical model, given the profile name to select first.
    std::function<BOOL(CTransformationMCDMLD&, const CString& checkProfileName)> logicalModelGeneration;
    std::function<BOOL(StateChoice&)> stateChoice;
    // AssociateRule: what it was given, and its answer and result figure.
    CMessageObject* associatedRule = nullptr;
    // Like the other two objects recorded for AssociateRule, this holds the latest call only and
    // is null until the first one. They are plain pointers that the double does not own, so they
    // must not be followed once the model has deleted the objects.
    CMessageObject* associatedActivity = nullptr;
    CMessageObject* associatedContextRule = nullptr;
    INT_PTR ruleAssociationAnswer = IDCANCEL;
    // Handed out whatever ruleAssociationAnswer is, so a test that sets a figure and leaves the
    // answer at IDCANCEL still has the figure written to the caller.
    CFigure* ruleAssociationFigure = nullptr;
    // The state type to fill from coded values: the answer, `chosen` as the test sets it (no function: IDCANCEL).
    std::function<INT_PTR(CDataItem* item, CObList& stateTypes, CObject*& chosen)> stateTypeToFill;
    // The models a data object's states are updated from (no function: FALSE).
    std::function<BOOL(CMessageObject* object, CObList& models)> stateUpdateModels;
    // The decomposition of a figure's object (no function: FALSE).
    std::function<BOOL(CMessageDoc* document, CFigure* figure, DecompositionChoice&)> decomposition;

    AssociatedFileChoice ChooseAssociatedFile(CWnd*, const CString& title, const CString&, const CString& path,
                                              const CString& folder, BOOL image) override
    {
        Ask("ChooseAssociatedFile", title);
        // With no function the caller gets a value-initialised choice, so the outcome rests on the
        // defaults of AssociatedFileChoice.
        return associatedFile ? associatedFile(path, folder, image) : AssociatedFileChoice();
    }
    INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) override
    {
        Ask("AskTablePaste", question);
        // The cast gives both arms of the conditional the type INT_PTR, which is wider than int in
        // 64-bit builds. The same form recurs wherever a dialog result is returned as INT_PTR.
        return tablePaste ? tablePaste(question, choices) : static_cast<INT_PTR>(IDCANCEL);
    }
    void AskPropertiesPaste(const CString& question, int& existing, int& added, BOOL& deleteMissing) override
    {
        Ask("AskPropertiesPaste", question);
        // There is no result to signal a refusal: with no function the caller carries on with the
        // values it passed in.
        if (propertiesPaste)
            propertiesPaste(existing, added, deleteMissing);
    }
    void AskComponentsPaste(const CString& question, int& existing, int& added) override
    {
        Ask("AskComponentsPaste", question);
        if (componentsPaste)
            componentsPaste(existing, added);
    }
    CMessageObject* ChooseObject(const CString& caption, const CString&, CObList& candidates) override
    {
        Ask("ChooseObject", caption);
        return chooseObject ? chooseObject(candidates) : nullptr;
    }
    LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) override
    {
        Ask("AskDeleteAttached", CString());
        // The fallback is the named constant and not a bare FALSE or 0, because this answer is a
        // LONG choice and not a yes or no. `attached` is then left as it came.
        return deleteAttached ? deleteAttached(deleted, attached) : kKeepAttached;
    }
    CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) override
    {
        Ask("ChooseMergeAttribute", CString());
        return mergeAttribute ? mergeAttribute(deleted, candidates) : nullptr;
    }
    BOOL AskCopyAttributeDefinition(CWnd*, const CString& first, const CString& second, BOOL& all) override
    {
        Ask("AskCopyAttributeDefinition", first);
        // Only `first` is recorded. To check `second`, a test has to set copyDefinition and look
        // at its argument.
        return copyDefinition ? copyDefinition(first, second, all) : FALSE;
    }
    BOOL EditOptionsMCD(COptionsMCD& options) override
    {
        Ask("EditOptionsMCD", CString());
        return optionsMCD ? optionsMCD(options) : FALSE;
    }
    BOOL EditOptionsMLDR(COptionsMLDR& options) override
    {
        Ask("EditOptionsMLDR", CString());
        return optionsMLDR ? optionsMLDR(options) : FALSE;
    }
    BOOL EditOptionsMGA(COptionsMGA& options) override
    {
        Ask("EditOptionsMGA", CString());
        return optionsMGA ? optionsMGA(options) : FALSE;
    }
    BOOL AskSubscription(BOOL& dontPropose) override
    {
        Ask("AskSubscription", CString());
        return subscription ? subscription(dontPropose) : FALSE;
    }
    BOOL ChooseSubscriptionReference(const CStringList& candidates, WORD, const CString& objectName, const CString&,
                                     WORD, SubscriptionReference& chosen) override
    {
        Ask("ChooseSubscriptionReference", objectName);
        return subscriptionReference ? subscriptionReference(candidates, chosen) : FALSE;
    }
    BOOL EditDescription(CMessageDoc*, CVuePartielle*, ModelDescription& texts) override
    {
        // The name is recorded before the function may edit `texts`, so the list shows what the
        // dialog would have opened with, not the result.
        Ask("EditDescription", texts.name);
        return description ? description(texts) : FALSE;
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
    int AskDomainReplace(const CString& domainName) override
    {
        Ask("AskDomainReplace", domainName);
        return domainReplace ? domainReplace(domainName) : IDCANCEL;
    }
    BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) override
    {
        Ask("EditSymbolStyles", CString());
        return symbolStyles ? symbolStyles(styles, modelKind, figure) : FALSE;
    }
    BOOL ChooseLibraryIcon(CWnd*, CString& category, CString& icon) override
    {
        // Records the icon proposed on entry; the category reaches only the function. The icon
        // finally chosen is in the caller's variable, not in the list.
        Ask("ChooseLibraryIcon", icon);
        return libraryIcon ? libraryIcon(category, icon) : FALSE;
    }

    BOOL EditAnnotationText(CWnd*, CString& text, int captionId) override
    {
        Ask("EditAnnotationText", text);
        return annotationText ? annotationText(text, captionId) : FALSE;
    }
    INT_PTR AskDeleteObjects(CWnd*, LONG& choice) override
    {
        Ask("AskDeleteObjects", CString());
        return deleteObjects ? deleteObjects(choice) : static_cast<INT_PTR>(IDCANCEL);
    }
    INT_PTR ConfirmDeletion(CWnd*, UINT kind, CMessageObject* object, BOOL ignoreDisabled, BOOL& sameChoice) override
    {
        // The kind of question is turned into one of two number strings: kConfirmDelete records
        // "26051", and any other value records "25819". The function still receives `kind` itself,
        // so it can tell apart kinds that share a string.
        Ask("ConfirmDeletion", kind == kConfirmDelete ? CString("26051") : CString("25819"));
        return confirmDeletion ? confirmDeletion(kind, object, ignoreDisabled, sameChoice)
                               : static_cast<INT_PTR>(IDCANCEL);
    }
    CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings) override
    {
        Ask("CreateModelPrintDialog", CString());
        return printDialog ? printDialog(view, settings) : nullptr;
    }

    INT_PTR ReviewLayoutProposals(CMessageView*, int mode, CObList& proposals) override
    {
        Ask("ReviewLayoutProposals", CString());
        return layoutProposals ? layoutProposals(mode, proposals) : static_cast<INT_PTR>(IDCANCEL);
    }
    BOOL EditLayoutOptions(CWnd*) override
    {
        Ask("EditLayoutOptions", CString());
        return layoutOptions ? layoutOptions() : FALSE;
    }
    BOOL RunSqlViewWizard(CWnd*, CVueSQL* view, CFigure* viewFigure, CMessageView* diagramView) override
    {
        Ask("RunSqlViewWizard", CString());
        return sqlViewWizard ? sqlViewWizard(view, viewFigure, diagramView) : FALSE;
    }
    BOOL ChooseFillPattern(CWnd*, const LOGBRUSH* current, LOGBRUSH& chosen) override
    {
        Ask("ChooseFillPattern", CString());
        return fillPattern ? fillPattern(current, chosen) : FALSE;
    }
    BOOL ChooseLineStyle(CWnd*, const LOGPEN* current, LOGPEN& chosen) override
    {
        Ask("ChooseLineStyle", CString());
        return lineStyle ? lineStyle(current, chosen) : FALSE;
    }
    BOOL EditReliefShadow(CWnd*, ReliefShadowChoice& choice) override
    {
        Ask("EditReliefShadow", CString());
        return reliefShadow ? reliefShadow(choice) : FALSE;
    }
    BOOL ChooseKeepAspect(CWnd*, BOOL& keep) override
    {
        Ask("ChooseKeepAspect", CString());
        return keepAspect ? keepAspect(keep) : FALSE;
    }
    BOOL ChooseExitConditionsShown(CWnd*, BOOL& shown) override
    {
        Ask("ChooseExitConditionsShown", CString());
        return exitConditions ? exitConditions(shown) : FALSE;
    }
    BOOL EditDisplayOptions(CWnd*, CMessageDoc* document, int scope) override
    {
        Ask("EditDisplayOptions", CString());
        return displayOptions ? displayOptions(document, scope) : FALSE;
    }
    BOOL AskNewModelPassword(CWnd*, const CString& modelName, CString& password) override
    {
        Ask("AskNewModelPassword", modelName);
        return newPassword ? newPassword(password) : FALSE;
    }
    int ChooseUnprotection(CWnd*) override
    {
        Ask("ChooseUnprotection", CString());
        return unprotection ? unprotection() : 0;
    }
    BOOL AskModelPassword(CWnd*, CMessageDoc* document) override
    {
        Ask("AskModelPassword", CString());
        return modelPassword ? modelPassword(document) : FALSE;
    }
    void ShowModelVolume(CWnd*, const ModelVolumeTexts& shown) override
    {
        Ask("ShowModelVolume", shown.firstEstimated);
        // Keeps a full copy, which stays readable after the caller's texts are gone. A second call
        // overwrites it, while `asked` and `texts` keep an entry for both.
        volumes = shown;
    }
    void ChangeAuthors(CWnd*, CMessageDoc* document) override
    {
        Ask("ChangeAuthors", CString());
        // Only the pointer is noted and the document is not changed. Calling twice for one
        // document gives two entries.
        authorChanges.push_back(document);
    }
    BOOL EditLogicalModelGeneration(CWnd*, CTransformationMCDMLD& options, const CString& checkProfileName) override
    {
        Ask("EditLogicalModelGeneration", checkProfileName);
        return logicalModelGeneration ? logicalModelGeneration(options, checkProfileName) : FALSE;
    }

    BOOL AskReverseReferences(CWnd*, int& match, BOOL& keepCodes) override
    {
        Ask("AskReverseReferences", CString());
        return reverseReferences ? reverseReferences(match, keepCodes) : FALSE;
    }

    BOOL ChooseState(CMessageView*, StateChoice& choice) override
    {
        Ask("ChooseState", choice.object);
        // The object text is taken before the function can alter `choice`, so it describes the
        // question as asked.
        return stateChoice ? stateChoice(choice) : FALSE;
    }
    void EditUserTypes(CMessageView*) override { Ask("EditUserTypes", CString()); }

    BOOL ChooseActivityLinkKind(CWnd*, BOOL& flow, BOOL& dontShowAgain) override
    {
        Ask("ChooseActivityLinkKind", CString());
        return activityLinkKind ? activityLinkKind(flow, dontShowAgain) : FALSE;
    }

    BOOL EditProcessingTemplates(CWnd*, CListModelesTraitement& standard, CMessageDoc* current, BOOL standardEditable,
                                 CFile*&) override
    {
        // The CFile reference has no part in the answer: it is neither passed to the function nor
        // written, so the caller keeps the value it had.
        Ask("EditProcessingTemplates", CString());
        return processingTemplates ? processingTemplates(standard, current, standardEditable) : FALSE;
    }

    INT_PTR AssociateRule(CWnd*, CMessageObject* rule, CMessageObject* activity, CMessageObject* contextRule,
                          CFigure** resultFigure) override
    {
        Ask("AssociateRule", CString());
        associatedRule = rule;
        associatedActivity = activity;
        associatedContextRule = contextRule;
        // The caller may pass null when it does not want the figure. Otherwise the target is
        // overwritten, with null if the test set no figure.
        if (resultFigure)
            *resultFigure = ruleAssociationFigure;
        return ruleAssociationAnswer;
    }

    INT_PTR ChooseStateTypeToFill(CWnd*, CDataItem* item, CObList& stateTypes, CObject*& chosen) override
    {
        Ask("ChooseStateTypeToFill", CString());
        // Cleared before the function runs, so a pointer left from earlier cannot pass for a
        // choice when the function is missing or does not set it.
        chosen = nullptr;
        return stateTypeToFill ? stateTypeToFill(item, stateTypes, chosen) : static_cast<INT_PTR>(IDCANCEL);
    }
    BOOL ChooseStateUpdateModels(CWnd*, CMessageObject* object, CObList& models) override
    {
        Ask("ChooseStateUpdateModels", CString());
        return stateUpdateModels ? stateUpdateModels(object, models) : FALSE;
    }
    BOOL ChooseDecomposition(CWnd*, CMessageDoc* document, CFigure* figure, DecompositionChoice& choice) override
    {
        Ask("ChooseDecomposition", CString());
        return decomposition ? decomposition(document, figure, choice) : FALSE;
    }

    // --- File dialogs: the answers (no function: FALSE).
    std::function<BOOL(const CString& extension, const CString& proposed, const CString& folder, CString& path,
                       int& filterIndex)>
        fileToSave;
    std::function<BOOL(const CString& filter, CString& path)> fileToOpen;
    BOOL ChooseFileToSave(const CString& title, const CString&, const CString& extension, const CString& proposed,
                          const CString& folder, CString& path, int& filterIndex) override
    {
        Ask("ChooseFileToSave", title);
        // With no function both `path` and `filterIndex` keep their incoming values, so only the
        // FALSE tells the caller that no file was chosen.
        return fileToSave ? fileToSave(extension, proposed, folder, path, filterIndex) : FALSE;
    }
    BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path) override
    {
        // The filter is not recorded, only handed to fileToOpen, which is where a test can check
        // it.
        Ask("ChooseFileToOpen", title);
        return fileToOpen ? fileToOpen(filter, path) : FALSE;
    }

private:
    // Runs before the answer function, so a question raised from inside that function is listed
    // after the one that led to it. As an example, AskDomainReplace for a domain "D" as the first
    // question gives asked[0] = "AskDomainReplace" and texts[0] = "D".
    void Ask(const char* function, const CString& text)
    {
        asked.emplace_back(function);
        texts.push_back(text);
    }

    // Declared last, so its initialiser, which installs the double, runs when the lists and answer
    // fields are already built. The destructor body likewise uninstalls the double before any of
    // them is destroyed.
    CModelDialogHost* m_previous;
};

} // namespace vtest
