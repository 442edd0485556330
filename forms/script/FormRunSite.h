#pragma once
// CFormRunSite: what a running form lends its objects: the form's commands,
// the busy flag, the event procedures of their bindings and the form's
// script, control ids and accelerators, what hosted controls ask of their
// form, and the application's help, documents and range checks. The site
// hands it out (CFormSite::Running).

#include "platform/core/Types.h"
#include "platform/interpreter/Variant.h"

class CBoundValue;
class CHyperOb;
class IDataExchange;

class CFormRunSite {
public:
    // What a form's script asks of its window, through RunFormCommand.
    enum Command {
        kPumpData,           // the objects take the variables' values (value: the pump's argument)
        kGUIEvent,           // the objects run their GUI event (value)
        kClearData,          // the objects empty their run-time data
        kRecord,             // the values are recorded (value: ask first)
        kCloseForm,          // the form closes (value: cancelled)
        kOpenDocument,       // the document at `text` opens
        kGotoForm,           // the form at `text` replaces this one (value: close this)
    };

    // The command's answer (FALSE when it failed or was refused).
    virtual BOOL RunFormCommand(Command command, int value = 0, const char* text = nullptr) = 0;
    // Raises or lowers the busy flag; answers the previous value.
    virtual int SetBusy(int busy) = 0;
    // Runs a binding with the arguments (or none): TRUE at once when it has
    // nothing to run; FALSE when the run was ended by the end-run signal.
    virtual BOOL RunEventProcedure(CBoundValue* binding, DISPPARAMS* args) = 0;
    // The proxy of the form's script object ("UserForm"), with a reference
    // for the caller; null when there is none.
    virtual IScriptObject* GetScriptProxy() const = 0;
    // Answers the next control id and advances it (a window-based object
    // is entered in the control-id map); a control's child window's id
    // reaches `object` too.
    virtual UINT AllocControlId(CHyperOb* object) = 0;
    virtual void MapControlId(UINT id, CHyperOb* object) = 0;
    // The object under an accelerator key (upper-cased); removing takes the
    // key out when `object` holds it (any object when null).
    virtual void RegisterAccelerator(UINT key, CHyperOb* object) = 0;
    virtual void RemoveAccelerator(UINT key, CHyperOb* object = nullptr) = 0;
    virtual CHyperOb* ObjectFromAccelerator(UINT key) const = 0;
    // What a hosted control asks of its form: user mode (-709) and the back
    // colour (-701); FALSE for any other property.
    virtual BOOL OnAmbientProperty(DISPID id, VARIANT* out) = 0;

    // --- the form's script ---
    // Calls the procedure `name` of the running form's script with
    // `arguments` (null: none), its result in `result` (null: none): 0 when
    // it ran or the form has no script, 1 when it is not defined or failed
    // (its error was reported). A host member's exception passes through.
    virtual int CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments) = 0;

    // --- what window controls ask of the application ---
    // Opens the help topic (a context number of the application's help).
    virtual void OpenHelpTopic(DWORD topic) = 0;
    // The program shows one document at a time (a single-document main window).
    virtual BOOL IsSingleDocument() const = 0;
    // Opens the document at `path` as the application opens a file; FALSE
    // when none opened.
    virtual BOOL OpenDocumentFile(const char* path) = 0;
    // A saving exchange refuses a value outside [minimum, maximum] as the
    // dialogs' range checks do (`whole`: the integers' prompt), abandoning it.
    virtual void CheckValueRange(IDataExchange* dx, double value, double minimum, double maximum, BOOL whole) = 0;

protected:
    ~CFormRunSite() = default;
};
