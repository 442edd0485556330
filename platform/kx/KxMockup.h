#pragma once
// KX's mock-up export. The program describes a mock-up as objects (the form,
// its controls, tab pages, data-environment entries) with a kind, a
// rectangle and numbered texts, adds their fonts, colours, pictures, lists,
// ActiveX classes and properties, grid columns and code, then asks KX to
// generate. KX keeps what it is given until the next export starts and
// writes the files of the target:
//   0  a form text (".frm"), a project text (".vbp") and a data environment;
//   1  a Java source in ASCII: an AWT frame placed without layout manager;
//   2  an HTML page (UTF-8, controls placed absolutely, each tab control's
//      pages shown one at a time by its tabs, the data of a bound control in
//      its data attributes, pictures beside it, the code in a script
//      element); a project adds VR_index.html;
//   3  as 1, and a project text (".vjp").
// A bound edit starts empty in every target. Every file but the HTML ones is
// Windows-1252 with CRLF line ends. The files
// of one generating call are written as a set: they replace the former ones
// together, and only when the call ends without error.
//
// Handles are the integers VRKXCreateObjMaq answers, from 0 in one project
// (or one single export); −1 is the project. Texts are Windows-1252 bytes,
// copied; a null text counts as empty. A text KX answers is valid until its
// next text answer. Nothing throws out of KX. An unknown handle is ignored.

#include "platform/core/Types.h"

#include <string>
#include <vector>

extern "C" {

// --- One mock-up -------------------------------------------------------------------------------
// Starts the export of one mock-up to `filePath` (target 0 to 3). `single`
// is 1 outside a project: the objects, codes and paths of an earlier export
// are forgotten then. Messages of the run go to `resultsControl` through the
// text sink (VRKXSetTextSink). Answers 0 for an unknown target or an empty
// path, and nothing of the run starts.
int VRKXStartExportMAQ(int target, const char* exportDir, const char* filePath, int single, void* resultsControl);
// Generates the files of the current run; 1 when they were written, 0 when
// nothing was (the reason goes to the results control).
int VRKXExportGo(void);
void VRKXEndExportMAQ(void);

// Generation options of the single export: event procedures, validation rules.
void VRKXSetOptionsGeneration(int events, int rules);
int VRKXIsGenerateEvent(void);
int VRKXIsGenerateRegle(void);

// A new object of `kind` (0 the form; 1 to 17 controls and tab pages; 34 a
// data-environment entry); answers its handle, −1 outside a run.
int VRKXCreateObjMaq(int kind, int left, int top, int right, int bottom);
// One numbered text of an object or of the project (−1); an empty text
// removes the key.
void VRKXSetObjMaqExtAttValue(int handle, short key, const char* text);
const char* VRKXGetObjMaqExtAttValue(int handle, short key);
// One piece of code: `flag` 1 declarations, 0 an event procedure. On the
// project with flag 0, the form identifier of the mock-up being exported.
void VRKXAddCodeObjMaq(int handle, const char* text, int flag);
void VRKXSetBkColorObjMaq(int handle, COLORREF color);
void VRKXSetFrColorObjMaq(int handle, COLORREF color);
// The object's own font, copied; null: none of its own.
void VRKXSetFontObjMaq(int handle, const LOGFONT* font);
// A picture file (read when the files are generated) and its format, the
// extension of its source file ("BMP", "jpg"...).
void VRKXSetFichierBitmapObjMaq(int handle, const char* path);
void VRKXSetFichierBitmapObjMaqExt(int handle, const char* extension);
// List items and their item data, each in the order given; on the project,
// VRKXAddListObjMaq lists the file names of a project's mock-ups.
void VRKXAddListObjMaq(int handle, const char* text);
void VRKXAddItemDataObjMaq(int handle, const char* text);
// An ActiveX class used ("{...}"); a class already listed for the handle is not added again.
void VRKXAddCLSIDObjMaq(int handle, const char* clsid);
// One property of an ActiveX control, in the order given.
void VRKXAddPropAxObjMaq_bool(int handle, const char* name, int value);
void VRKXAddPropAxObjMaq_int(int handle, const char* name, int value);
void VRKXAddPropAxObjMaq_color(int handle, const char* name, COLORREF value);
void VRKXAddPropAxObjMaq_long(int handle, const char* name, long value);
void VRKXAddPropAxObjMaq_double(int handle, const char* name, double value);
void VRKXAddPropAxObjMaq_str(int handle, const char* name, const char* value);
void VRKXAddPropAxObjMaq_image(int handle, const char* name, const char* value);
void VRKXAddPropAxObjMaq_font(int handle, const char* name, const LOGFONT* value);
// One column of a data grid.
void VRKXCreateColTableau(int handle, const char* caption, float width, const char* dataField);
// The identity of a tab control (page 0) or of one of its pages.
void VRKXSetThisIdTabCtrl(int handle, int tabControlId, int pageId, int currentTab);
// The tab control and page that hold an object (0 when none).
void VRKXSetTabCtrl(int handle, int tabControlId, int pageId);
void VRKXSetRegleValidationObjMaq(int handle, const char* ruleText, const char* ruleName);

// Which form identifier a mock-up file stands for in the current project
// (the last one recorded wins); `flag` is kept for the caller's sake.
void VRKXSetCheminMaqToCodeMaq(const char* path, const char* code, int flag);
// The code recorded for `path` (compared exactly), "" when none.
const char* VRKXGetCodeMaq(const char* path);
// The form identifiers of the current project in export order, ended by a
// null; null when there is none. Valid until the project changes.
const char* const* VRKXGetListeCodeMaq(void);

// --- A project of mock-ups ------------------------------------------------------------------------
// Starts a project: forgets everything of an earlier export.
void VRKXStartExportProjet(void);
// The declarations module: DECLARE.BAS of `declarationsDir` is copied into
// `exportDir` with the project's files and named in the project.
void VRKXSetPathVBDecl(const char* declarationsDir, const char* exportDir);
// Writes the project file for the target of the project's mock-ups: the
// ".vbp" (0), the ".vjp" (1, 3; `flag` 1 for an applet) or the index page
// (2). Answers 1 when written.
int VRKXExportProjet(const char* path, const char* name, const char* description, const char* startObject, int flag);
void VRKXEndExportProjet(void);

// A data environment: the objects of kind 34 created after this call (keys
// 1062 record source, 1063 name, 1064 the object's type code) make it.
void VRKXStartExportDataEnv(const char* filePath, const char* name, const char* directoryText, int language);
int VRKXExportDataEnv(void);

} // extern "C"

// --- Kinds of objects and keys of their texts ----------------------------------------------------
namespace kxmaq {
enum Kind : int {
    kKindForm = 0, kKindLabel = 1, kKindGroupBox = 2, kKindPicture = 3, kKindButton = 4, kKindCheckBox = 5,
    kKindRadio = 6, kKindCombo = 7, kKindListBox = 8, kKindEdit = 9, kKindMultiLineEdit = 10, kKindTrackBar = 11,
    kKindUpDown = 12, kKindOcx = 13, kKindTabControl = 15, kKindTabPage = 16, kKindDataGrid = 17,
    kKindDataEnvEntry = 34,
};
enum Key : short {
    kKeyCode = 1004,           // script identifier
    kKeyCaption = 1005,        // caption or text
    kKeyTabIndex = 1006,
    kKeyTabStop = 1007,        // "1"/"0"
    kKeyEnabled = 1008,        // the enabled-state binding's text
    kKeyVisible = 1009,        // the visibility binding's text
    kKeyHelpContext = 1019,
    kKeyToolTip = 1020,
    kKeyTag = 1021,
    kKeyBorder = 1022,         // the form's: "2" resizing, "1" fixed
    kKeyMinimizeBox = 1023,
    kKeyMaximizeBox = 1024,
    kKeyWhatsThis = 1025,
    kKeyAlignment = 1026,
    kKeySort = 1027,
    kKeyComboType = 1028,
    kKeyCursor = 1029,
    kKeyPenWidth = 1030,
    kKeyLabelBorder = 1031,
    kKeyIncrAccelerator = 1032,
    kKeyButtonType = 1033,
    kKeyDefault = 1034,
    kKeyOrientation = 1041,    // a slider's, or a tab control's layout
    kKeyTickStyle = 1042,
    kKeyTickFrequency = 1043,
    kKeyDataField = 1052,
    kKeyTabCount = 1053,
    kKeyTabsPerRow = 1054,
    kKeyPageIndex = 1055,
    kKeyCurrentTab = 1058,
    kKeyTabFont = 1059,
    kKeyType = 1061,
    kKeyRecordSource = 1062,
    kKeyDataEnvName = 1063,
    kKeyDataEnvType = 1064,
    kKeyDataSource = 1065,
    kKeyDataEnvFile = 1068,    // on the project: the data environment's file name
    kKeyTabStyle = 1069,
    kKeyGotoTarget = 1076,
    kKeyReadOnly = 1078,
};
} // namespace kxmaq

// --- What the tests read to print the export (C++) ----------------------------------------------
struct VRKXMaqAxProperty {
    std::string type; // "bool", "int", "color", "long", "double", "str", "image", "font"
    std::string name;
    std::string value; // the value printed; a font as its record
};
struct VRKXMaqColumn {
    std::string caption;
    float width = 0;
    std::string dataField;
};
struct VRKXMaqCode {
    std::string text;
    int flag = 0;
};
struct VRKXMaqObject {
    int handle = -1;
    int kind = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::pair<short, std::string>> texts; // ascending keys
    std::vector<VRKXMaqCode> code;
    bool hasBackColor = false, hasForeColor = false;
    COLORREF backColor = 0, foreColor = 0;
    bool fontSet = false; // VRKXSetFontObjMaq was called
    bool hasFont = false; // ... with a font
    LOGFONT font;
    std::string picturePath, pictureExtension;
    std::vector<std::string> listItems, itemData, clsids;
    std::vector<VRKXMaqAxProperty> axProperties;
    std::vector<VRKXMaqColumn> columns;
    bool hasTabIdentity = false;
    int tabControlId = 0, pageId = 0, currentTab = 0;
    bool inTab = false;
    int holderTabControlId = 0, holderPageId = 0;
    bool hasRule = false;
    std::string ruleText, ruleName;
};
// The project (handle −1) first, then every object in creation order.
std::vector<VRKXMaqObject> VRKXGetMaqObjects();
// The recorded paths and their codes, in the order first recorded.
std::vector<std::pair<std::string, std::string>> VRKXGetMaqPathCodes();
