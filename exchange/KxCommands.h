#pragma once
// The work of the 4GL generator bridge's commands and "L4G..." buttons, once
// the caller has loaded the document's generator plug-in: each hands the part
// of the model it needs to KX, calls one export of the plug-in (looked up by
// name at the call), reads back what the plug-in changed under the command's
// undo block, and empties KX when it leaves, whichever way it leaves (an
// exception included, which then goes on to the caller).
//
// An export the plug-in lacks counts as the answer 2 (nothing done). The
// plug-in's windows are owned by the main window, or by the window given.

#include "platform/core/Types.h"

class CAttribut;
class CDiagramState;
class CIndex;
class CTable;
class CUserType;
class CWnd;

// The answer of an export that did the work or changed something.
inline constexpr int kGeneratorDone = 1;
// The answer counted for an export the plug-in lacks.
inline constexpr int kGeneratorNotDone = 2;

// VRL4GTypesAssociations with the state's window; nothing goes into KX.
void RunTypesAssociationsL4G(CDiagramState* state);
// The tables, user types and a generation document go to KX for
// VRL4GGenerate. On 1 one result file opens in the text editor, several
// are listed in KX's result-file viewer with the configured editor.
void RunGenerationScriptL4G(CDiagramState* state);
// The user picks the model the database was built from (remembered for the
// next time); its tables go to KX's list 1 beside the model's in list 0 for
// VRL4GUpdate, whose script opens in the text editor on 1.
void RunGenerationMiseAJourL4G(CDiagramState* state);
// After the user confirmed that the model's content goes, the plug-in's
// reverse read is read back into the model.
void RunReverseL4G(CDiagramState* state);
// The tables and a generation document go to KX for
// VRL4GDisplayDialogOptions; on 1 the changed tables and the document's
// extended attributes are read back in one undo block.
void RunOptionsL4G(CDiagramState* state);

// The "L4G..." buttons: each answers 1 when the plug-in's changes were read
// back (the caller shows the object again), else 0.
// Every table with its trigger texts; the changed tables are read back.
int RunTableL4G(CDiagramState* state, CWnd* window, CTable* table);
// The attribute's table alone, without trigger texts; a composite attribute does nothing.
int RunAttributeL4G(CDiagramState* state, CWnd* window, CTable* table, CAttribut* attribute);
// The index's table alone, without trigger texts.
int RunIndexL4G(CDiagramState* state, CWnd* window, CTable* table, CIndex* index);
// The user type alone; on 1 it is marked changed and read back.
int RunUserTypeL4G(CDiagramState* state, CWnd* window, CUserType* type);
