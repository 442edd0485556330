// The design view's side of script editing: the form's procedures go into
// the script pane and back, the binding editor opens on one procedure, and
// the editors' member lists and tips are answered from the member table.

#include "forms/dialogs/BindingEditDlg.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/script/BoundValue.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/views/HyperScriptView.h"
#include "forms/views/HyperView.h"
#include "scripthost/engine/ScriptContext.h"
#include "forms/script/HyperSettings.h"
#include "forms/script/IdentifierRules.h"
#include "scripthost/view/ScriptViewBase.h"

#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/interpreter/Formater.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/CommCtrl.h"
#include "platform/vrdll/StringTable.h"

#include <filesystem>
#include <string>

namespace {

// A method with this result type gets a Sub tip, and a property with it is left out where the
// caller asks for void ones to be skipped.
constexpr int kVoidType = 24; // VT_VOID: no value

// Takes off any run of CR and LF at the end, so "Dim a\r\n\r\n" gives "Dim a" and a text of line
// breaks alone gives an empty one. Loading, storing and the comparison in WriteDeclarationsFile
// all go through it; without that, a differing final line break would count as an edit.
CString CutTrailingLineBreaks(CString text)
{
    int length = text.GetLength();
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        --length;
    return text.Left(length);
}

// The declarations as script assembly writes them (DECLARE.BAS line by
// line); the view's line count is left as it was, so that a compiled
// script's stays true.
CString DeclarationsText(CHyperRunView& view, LONG segmentStart)
{
    const LONG lineCount = view.GetScriptLineCount();
    CMemFile memory;
    view.AppendDeclarations(&memory, nullptr);
    // segmentStart was passed by value before AppendDeclarations ran, so both numbers put back
    // here are the earlier ones.
    view.SetScriptLines(segmentStart, lineCount);
    const std::vector<BYTE>& data = memory.Data();
    // The bytes carry no terminator, hence the explicit length; the string is copied out before
    // the memory file goes.
    return CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
}

// The form's objects in the order the script walks them: the frame
// object, the form object, then the placed objects; missing ones skipped.
template <class View, class Fn>
void ForEachScriptObject(View& view, CHyperBaseOb* frame, CHyperBaseOb* form, Fn&& fn)
{
    if (frame)
        fn(frame);
    if (form)
        fn(form);
    // Loading and storing share this walk, so both sides visit the same objects in the same order.
    for (int i = 0; i < view.GetObjectCount(); ++i)
        if (CHyperOb* object = view.GetObjectAt(i))
            fn(static_cast<CHyperBaseOb*>(object));
}

// A null name matches nothing; case is ignored, as it is in VBScript identifiers.
BOOL NameIs(const char* name, const CString& wanted) { return name && wanted.CompareNoCase(name) == 0; }

// The members of a table chain: properties (flags 2) before methods (flags
// 3); a name that a derived table gives again is listed once.
void AppendTableMembers(const ScriptMemberTable* table, CMemberItemArray& items, BOOL skipVoidProperties,
                        BOOL skipMethodX)
{
    // One list of names serves both passes below, so a property also hides a method of the same
    // name, whichever table of the chain holds it.
    CStringArray seen;
    auto isNew = [&seen](const char* name) {
        for (INT_PTR i = 0; i < seen.GetSize(); ++i)
            if (seen[i].CompareNoCase(name) == 0)
                return FALSE;
        seen.Add(name);
        return TRUE;
    };
    // The kind is the outer loop: the properties of the whole chain come out before the first
    // method. Within a kind the walk starts at the most derived table, so its entry wins over a
    // base's.
    for (const ScriptMemberKind kind : {ScriptMemberKind::Property, ScriptMemberKind::Method})
        for (const ScriptMemberTable* t = table; t; t = t->base)
            for (const ScriptMemberEntry& entry : t->entries) {
                if (entry.kind != kind || !entry.name || !*entry.name)
                    continue;
                if (kind == ScriptMemberKind::Property && skipVoidProperties && entry.resultType == kVoidType)
                    continue;
                if (kind == ScriptMemberKind::Method && skipMethodX && NameIs(entry.name, "X"))
                    continue;
                // Must stay the last test, because isNew records the name. A void property skipped
                // above therefore does not block a method of the same name in the second pass.
                if (!isNew(entry.name))
                    continue;
                MemberItem item;
                item.text = entry.name;
                item.flags = kind == ScriptMemberKind::Property ? 2 : 3;
                items.Add(item);
            }
}

// Without a shared formatter every type reads as "Variant", so a tip can still be built.
const char* TypeName(int type)
{
    CHHVBScriptFormater* formatter = nullptr;
    if (GetSharedScriptFormatter(&formatter) && formatter)
        return formatter->GetTypeName(type);
    return "Variant";
}

// Parameters "a" and "b" give "(a, b)"; a method without parameters gives "()".
CString ParameterText(const ScriptMemberEntry& entry)
{
    CString text = "(";
    for (size_t i = 0; i < entry.params.size(); ++i) {
        if (i)
            text += ", ";
        text += entry.params[i].text;
    }
    return text + ")";
}

// The tip of member `word` of a table chain: a property first, then a method.
CString TableSignature(const ScriptMemberTable* table, const CString& word, BOOL skipVoidProperties)
{
    // The search order matches AppendTableMembers: a property anywhere in the chain beats a
    // method, and a derived table beats its base, so the tip describes the entry that was listed.
    // A null table falls through both loops.
    for (const ScriptMemberTable* t = table; t; t = t->base)
        for (const ScriptMemberEntry& entry : t->entries)
            if (entry.kind == ScriptMemberKind::Property && NameIs(entry.name, word) &&
                !(skipVoidProperties && entry.resultType == kVoidType)) {
                CString text;
                text.Format("%s%s%s", entry.name, " As ", TypeName(entry.resultType));
                return text;
            }
    for (const ScriptMemberTable* t = table; t; t = t->base)
        for (const ScriptMemberEntry& entry : t->entries)
            if (entry.kind == ScriptMemberKind::Method && NameIs(entry.name, word)) {
                CString text;
                // A method without a result reads "Sub Name(a, b)", any other "Function Name(a, b)
                // As Type". VT_EMPTY counts as no result here, although the void test for
                // properties looks at kVoidType alone.
                if (entry.resultType == kVoidType || entry.resultType == VT_EMPTY)
                    text.Format("%s%s%s", "Sub ", entry.name, static_cast<LPCTSTR>(ParameterText(entry)));
                else
                    text.Format("%s%s%s%s%s", "Function ", entry.name, static_cast<LPCTSTR>(ParameterText(entry)),
                                " As ", TypeName(entry.resultType));
                return text;
            }
    // An empty string tells the caller that there is no tip.
    return CString();
}

// The member table of an entry's object (its "type information").
const ScriptMemberTable* ObjectTable(const CScriptMember& member)
{
    // The cast gives null for a null pObject as well as for an object of another class; the table
    // walks above then simply find nothing.
    auto* object = dynamic_cast<CScriptObjectBase*>(member.pObject);
    return object ? object->GetMemberTable() : nullptr;
}

// Deletes the entries of a member table; the view's script object is left
// alone, so that a running form keeps its named items.
void EmptyMemberTable(CPtrArray& members)
{
    // The array holds plain pointers and deletes nothing itself, and the cast back is needed for
    // the destructor to run. Any pointer obtained from FindScriptMember is dead after this call.
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        delete static_cast<CScriptMember*>(members.GetAt(i));
    members.RemoveAll();
}

} // namespace

// --- the script pane ---

void CHyperView::LoadScriptIntoEditor(CHHScriptViewBase* view)
{
    // Fills the pane in a fixed order: the two declaration sections, then each object with its
    // event procedures, then the member table behind the lists and tips. StoreScriptFromEditor
    // reads back under the same section, object and event names, so a change to the keys here must
    // be made there too.
    if (!view)
        return;
    view->ResetScript();
    // Writable while it is being filled; the final state is set once all the text is in.
    view->SetReadOnly(FALSE);

    const CString declarations = DeclarationsText(*this, m_nSegmentStart);

    const CString general = AfxLoadString(kIdsSegmentDeclarations);
    const CString global = AfxLoadString(kIdsSegmentGlobalDeclarations);
    CStringArray names;
    names.Add(general);
    names.Add(global);
    view->AddProcedureList(nullptr, names);
    view->SetProcedureText(nullptr, global, CutTrailingLineBreaks(declarations), nullptr, FALSE, FALSE);

    ForEachScriptObject(*this, FrameBase(), FormBase(), [&](CHyperBaseOb* object) {
        CString code;
        MakeScriptIdentifier(&code, object->m_strObjectCode);
        // A nameless object can carry no procedure.
        if (object->m_strObjectCode.IsEmpty())
            return;
        // The object is announced under its code name before any procedure is stored under that
        // name.
        view->AddObject(object->m_strObjectCode, kScriptEntryFormObject, object, 0, 0);
        CHyperRecordArray events;
        object->GetEventTable(events);
        for (int i = 0; i < events.GetSize(); ++i) {
            const HyperEventRecord* record = events.GetRecord(i);
            // A value that is empty and has no apostrophe in its text is skipped; one holding just
            // "' later" passes, since the apostrophe starts a comment.
            CBoundValue* value = record ? record->value : nullptr;
            // A body of comments alone is still the user's text.
            if (!value || (value->IsEmpty() && value->GetValueText().Find('\'') < 0))
                continue;
            // A record with return type 0 is not kept under its object and event: its text goes to
            // the general section. Other values appear as procedures if they are script, and a
            // value that is neither is not shown in the pane.
            if (record->returnType == 0) {
                view->SetProcedureText(nullptr, general, value->GetValueText(), &value->GetLineMarks(), FALSE, TRUE);
            } else if (value->IsScript()) {
                CString event;
                value->GetEventName(&event, static_cast<int>(record->eventNameId));
                view->StoreProcedureText(object->m_strObjectCode, event, value->GetValueText(),
                                         &value->GetLineMarks(), FALSE, FALSE);
            }
        }
    });

    // Emptying first frees the old entries and keeps DeclareObjects from adding the same names
    // twice. The table then answers ShowMemberList and GetMemberTip until StoreScriptFromEditor or
    // EditBinding empties it.
    EmptyMemberTable(m_memberTable);
    DeclareObjects(&m_memberTable, nullptr, TRUE);

    // Outside design mode the code can be read but not edited, which fits StoreScriptFromEditor,
    // where no text is taken back in that mode.
    view->SetReadOnly(!IsDesignMode());
    view->EnableBreakpoints(RegisterScriptDebugger(nullptr));
    // The undo state is pushed at loading, before StoreScriptFromEditor can write edited text into
    // the bindings.
    if (IsDesignMode())
        PushUndo(new CHyperUndoState(this, kActionProperty), FALSE);
}

// The result speaks for the declarations file alone. The procedures go back into their bindings
// even when that write fails, so FALSE does not mean that nothing was stored.
BOOL CHyperView::StoreScriptFromEditor(CHHScriptViewBase* view)
{
    if (!view)
        return TRUE;
    view->SyncFromEditor(FALSE);
    // From here lists and tips find no names until the table is declared again.
    EmptyMemberTable(m_memberTable);

    BOOL stored = TRUE;
    const CString general = AfxLoadString(kIdsSegmentDeclarations);
    if (IsDesignMode()) {
        CString text;
        view->GetProcedureText(nullptr, AfxLoadString(kIdsSegmentGlobalDeclarations), text, nullptr, FALSE);
        // The stripped text is what WriteDeclarationsFile expects: it compares it with a stripped
        // copy of the present declarations.
        stored = WriteDeclarationsFile(CutTrailingLineBreaks(text));
    }

    ForEachScriptObject(*this, FrameBase(), FormBase(), [&](CHyperBaseOb* object) {
        CHyperRecordArray events;
        object->GetEventTable(events);
        for (int i = 0; i < events.GetSize(); ++i) {
            const HyperEventRecord* record = events.GetRecord(i);
            CBoundValue* value = record ? record->value : nullptr;
            if (!value)
                continue;
            CString text;
            CLineMarkArray marks;
            // The same split as in LoadScriptIntoEditor: return type 0 is read from the general
            // section, the rest by object and event name.
            if (record->returnType == 0) {
                view->GetProcedureText(nullptr, general, text, &marks, TRUE);
            } else {
                CString event;
                value->GetEventName(&event, static_cast<int>(record->eventNameId));
                view->FetchProcedureText(object->m_strObjectCode, event, text, &marks, FALSE);
            }
            // The line marks are replaced in every mode, so marks changed on a read-only pane are
            // kept. The text goes back in design mode only, and only into a script value; an
            // expression that is not script stays untouched.
            value->GetLineMarks().RemoveAll();
            value->GetLineMarks().Copy(marks);
            if (IsDesignMode() && value->IsScript())
                value->SetExpression(text);
        }
    });
    return stored;
}

// TRUE means that the declarations on disk stand as wanted, whether written now or left alone. The
// caller passes text without trailing line breaks.
BOOL CHyperView::WriteDeclarationsFile(const CString& text)
{
    const CString path = GetDeclarationsPath();
    const BOOL existed = IsRegularFile(path);
    // A name that stands for something else than a file (a folder, a pipe)
    // is never replaced.
    std::error_code failure;
    // The overload with an error code does not throw; if the check itself fails, the code goes on
    // and the Open below decides.
    if (!existed && std::filesystem::exists(std::filesystem::path(path.Bytes()), failure))
        return FALSE;
    // The text as the pane was given it: an unchanged one leaves the file
    // as it is (its date included); no file and nothing to write makes none.
    if (CutTrailingLineBreaks(DeclarationsText(*this, m_nSegmentStart)) == text && (existed || text.IsEmpty()))
        return TRUE;
    // The new content counts once Commit has returned. When Write or Commit throws, Abort gives
    // the new content up, the error is reported and the result stays FALSE. An emptied text over
    // an existing file is written as an empty file; the file is not deleted.
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        error.ReportError(MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    BOOL written = FALSE;
    try {
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        file.Commit();
        written = TRUE;
    } catch (const CFileException& writing) {
        file.Abort();
        writing.ReportError(MB_OK | MB_ICONEXCLAMATION);
    }
    return written;
}

// --- the binding editor ---

int CHyperView::RunMiniEditor(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                              CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, int line)
{
    // A missing binding looks to the caller like a cancelled dialog.
    if (!binding)
        return IDCANCEL;
    CBindingEditDlg dialog(binding, varType, valueType, eventId, procNumber, owner, scriptAllowed, templateId, this);
    dialog.SetLineToSelect(line);
    return static_cast<int>(dialog.DoModal());
}

// The member table lives just as long as the script dialog: it is declared before and emptied
// after, whatever button closed it. The Ctrl path returns earlier and leaves the table alone.
int CHyperView::EditBinding(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                            CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, int line)
{
    // With Ctrl held the equation editor opens, without script.
    if (GetKeyState(VK_CONTROL) < 0)
        return RunMiniEditor(binding, varType, valueType, eventId, procNumber, owner, FALSE,
                             CBindingEditDlg::IDD_EQUATION, 0);
    EmptyMemberTable(m_memberTable);
    DeclareObjects(&m_memberTable, nullptr, TRUE);
    // Template 0 asks for the default, the script dialog, and overrides a FALSE in scriptAllowed;
    // a caller naming its own template keeps its choice.
    if (templateId == 0) {
        templateId = CBindingEditDlg::IDD_SCRIPT;
        scriptAllowed = TRUE;
    }
    const int result =
        RunMiniEditor(binding, varType, valueType, eventId, procNumber, owner, scriptAllowed, templateId, line);
    EmptyMemberTable(m_memberTable);
    return result;
}

// --- member lists and tips ---

const CScriptMember* CHyperView::FindScriptMember(const CString& name, BOOL* xRequest) const
{
    // "Box1.X" gives the stem "Box1" and sets the flag; a name without that ending is its own
    // stem. The flag is reported even when no entry is found.
    const BOOL isX = name.GetLength() >= 2 && name.Right(2).CompareNoCase(".X") == 0;
    const CString stem = isX ? name.Left(name.GetLength() - 2) : name;
    if (xRequest)
        *xRequest = isX;
    for (INT_PTR i = 0; i < m_memberTable.GetSize(); ++i) {
        const auto* member = static_cast<const CScriptMember*>(m_memberTable.GetAt(i));
        if (!member)
            continue;
        // The full name is tried on each entry, so one that is itself called "Box1.X" can match.
        // The stem matches just entries without bLate: "Box1.X" finds an early "Box1" but passes
        // over a late one. The first match in table order wins.
        if (member->strName.CompareNoCase(name) == 0 || (isX && !member->bLate && member->strName.CompareNoCase(stem) == 0))
            return member;
    }
    return nullptr;
}

// With a name, lists the members of that entry; without one, lists the interpreter's functions for
// kind 3 or the table's own names for other kinds. Items are appended, and nothing is added when
// the name is unknown.
void CHyperView::ShowMemberList(const CString& name, CMemberItemArray& items, int kind)
{
    if (!name.IsEmpty()) {
        BOOL isX = FALSE;
        const CScriptMember* member = FindScriptMember(name, &isX);
        if (!member)
            return;
        // Two tables can answer. The object's own serves a late entry asked for plainly and an
        // early one asked for with ".X"; pMembers serves an early entry asked for plainly, or one
        // without an object. So "Box1" and "Box1.X" list different members. A late entry reached
        // with ".X" lists nothing. GetMemberTip makes the same choice; keep the two in step.
        if ((member->pObject && member->bLate && !isX) || (!member->bLate && isX)) {
            AppendTableMembers(ObjectTable(*member), items, TRUE, FALSE);
        } else if (member->pMembers && (!member->pObject || !member->bLate) && !isX) {
            AppendTableMembers(member->pMembers, items, FALSE, member->bLate);
        }
        return;
    }
    if (kind == 3) {
        CHHVBScriptFormater* formatter = nullptr;
        if (!GetSharedScriptFormatter(&formatter) || !formatter)
            return;
        CStringArray names;
        formatter->GetFunctionNames(names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            MemberItem item;
            item.text = names[i];
            // The same flag that AppendTableMembers gives a method.
            item.flags = 3;
            items.Add(item);
        }
        return;
    }
    for (INT_PTR i = 0; i < m_memberTable.GetSize(); ++i) {
        const auto* member = static_cast<const CScriptMember*>(m_memberTable.GetAt(i));
        // Entries of kind 0 stay out of the list, though FindScriptMember still finds them.
        if (!member || member->nKind == 0)
            continue;
        // Above 0x3FFF the lowest bit is dropped before the mask is tried: an entry of kind 0x4001
        // becomes 0x4000 and does not answer a request for kind 1, while an entry of kind 1 does.
        // The item still carries the unchanged kind, and a request for kind 0 takes all that
        // remain.
        UINT entryKind = member->nKind;
        if (entryKind > 0x3FFF)
            entryKind &= ~1u;
        if (kind == 0 || (entryKind & static_cast<UINT>(kind)) != 0) {
            MemberItem item;
            item.text = member->strName;
            item.flags = member->nKind;
            items.Add(item);
        }
    }
}

// Returns the caller's own string, emptied first, so an empty text means no tip.
CString* CHyperView::GetMemberTip(CString* out, const WordContext& context)
{
    if (!out)
        return out;
    out->Empty();
    if (!context.qualifier.IsEmpty()) {
        BOOL isX = FALSE;
        const CScriptMember* member = FindScriptMember(context.qualifier, &isX);
        if (!member)
            return out;
        // A null table is harmless in both branches, as TableSignature then returns an empty
        // string.
        if ((member->pObject && member->bLate && !isX) || (!member->bLate && isX))
            *out = TableSignature(ObjectTable(*member), context.word, TRUE);
        else if ((!member->pObject || !member->bLate) && !isX)
            *out = TableSignature(member->pMembers, context.word, FALSE);
        return out;
    }
    // A word without a qualifier is looked up among the table's names and gets a fixed type, for
    // example "Box1 As Object". Interpreter functions are not looked up here.
    for (INT_PTR i = 0; i < m_memberTable.GetSize(); ++i) {
        const auto* member = static_cast<const CScriptMember*>(m_memberTable.GetAt(i));
        if (member && member->strName.CompareNoCase(context.word) == 0) {
            out->Format("%s%s%s", static_cast<LPCTSTR>(member->strName), " As ", "Object");
            return out;
        }
    }
    return out;
}
