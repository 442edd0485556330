#!/usr/bin/env bash
# The name check on a small tree: it passes while each id is declared in one
# file, and fails, naming both places, when a second file declares a text, a
# command, a type code, a menu, a data type or an icon again, whatever it
# calls it: by its name, by the loader it is handed to (through the program's
# own wrappers too), or by its home.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-names.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{ids,model,windows,platform/core,platform/vrdll,tests/windows}
printf 'inline constexpr UINT kMenuLink = 10002;\n' >"$tree/platform/core/MenuIds.h"
printf 'inline constexpr DWORD kDataTypeOther = 388;\n' >"$tree/platform/core/DataTypes.h"
printf 'inline constexpr UINT kIconBrowse = 134;\ninline constexpr UINT kDllLegsLabel = 40519;\n' >"$tree/ids/Resources.h"
printf 'inline constexpr UINT kIdsClose = 1062;\ninline constexpr UINT kUndoRules = 3659;\n' >"$tree/ids/Ids.h"
printf 'enum : UINT { ID_FILE_OPEN = 0xE101, kCmdTip = 20272 };\n' >"$tree/ids/Commands.h"
printf 'class CTable {\n    static constexpr WORD kTypeCode = 5;\n};\nclass CEntite {\n    static constexpr WORD kTypeCode = 1;\n};\n' >"$tree/model/Table.h"
# Same numbers in other families, or names of no family: not ids declared twice.
printf 'constexpr int kMaxName = 1062;\nconstexpr UINT kIdsOther = 3659;\nconstexpr DWORD kOtherType = 5;\n' >"$tree/windows/Sheet.cpp"
# Numbers of no family: a size beside a menu's number, a limit handed to no loader.
printf 'constexpr int kListWidth = 10002;\nconstexpr int kLimit = 40519;\n' >"$tree/windows/Sizes.cpp"
# The base library's section texts; a control that happens to share one's number.
printf 'inline constexpr UINT kDllModelSection = 40077;\n' >"$tree/platform/vrdll/TextIds.h"
printf 'enum : UINT { IDC_SECTION = 40077 };\n' >"$tree/windows/Controls.h"
# Wrappers of loaders: a text by its id, a dialog that loads its filter (the
# default argument in the header), and one handing its id on to that dialog.
printf 'CString Text(UINT id) { return GetDLLText(static_cast<int>(id)); }\n' >"$tree/windows/Texts.cpp"
printf 'class CPicker {\npublic:\n    CPicker(SHORT kind, UINT filterId, CWnd* parent = nullptr);\n};\n' >"$tree/windows/Picker.h"
printf 'CPicker::CPicker(SHORT kind, UINT filterId,\n                 CWnd* parent)\n    : m_filter(AfxLoadString(filterId))\n{\n}\n\nvoid Pick(SHORT kind, UINT filterId)\n{\n    CPicker picker(kind, filterId);\n}\n' >"$tree/windows/Picker.cpp"
# A test names the program's ids its own way.
printf 'constexpr int kLegs = 40519; CString t = GetDLLText(kLegs);\n' >"$tree/tests/windows/SheetTest.cpp"

failures=0
expect() { # expect pass|fail [text the report must hold]
  local out rc=0
  out=$(bash "$script" "$tree" 2>&1) || rc=$?
  if [ "$1" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: expected a pass: $out"; failures=$((failures + 1))
  elif [ "$1" = fail ] && { [ $rc -ne 1 ] || ! grep -qF "$2" <<<"$out"; }; then
    echo "FAIL: expected a fault naming '$2' (status $rc): $out"; failures=$((failures + 1))
  fi
}

expect pass
# One row per family: the second declaration, under another name, in another file.
while IFS='|' read -r decl report; do
  printf '%s\n' "$decl" >"$tree/windows/Again.cpp"
  expect fail "$report"
done <<'CASES'
namespace { constexpr UINT kIdsCloseButton = 1062; }|text 1062 is declared in 2 files: ids/Ids.h:1 kIdsClose windows/Again.cpp:1 kIdsCloseButton
    static constexpr WORD kRuleUndoLabel = 3659;|dll 3659 is declared in 2 files: ids/Ids.h:2 kUndoRules windows/Again.cpp:1 kRuleUndoLabel
enum : UINT { kOpenCommand = 57601 };|command 57601 is declared in 2 files: ids/Commands.h:1 ID_FILE_OPEN windows/Again.cpp:1 kOpenCommand
#define ID_TIP 20272|command 20272 is declared in 2 files
constexpr WORD kTableType = 5;|type 5 is declared in 2 files: model/Table.h:2 kTypeCode windows/Again.cpp:1 kTableType
constexpr int kLegs = 40519; CString t = GetDLLText(kLegs);|dll 40519 is declared in 2 files: ids/Resources.h:2 kDllLegsLabel windows/Again.cpp:1 kLegs
constexpr UINT kCloseWord = 1062; CString t = AfxLoadString(kCloseWord);|text 1062 is declared in 2 files: ids/Ids.h:1 kIdsClose windows/Again.cpp:1 kCloseWord
constexpr UINT kLegMenu = 10002;|menu 10002 is declared in 2 files: platform/core/MenuIds.h:1 kMenuLink windows/Again.cpp:1 kLegMenu
enum : DWORD { kFreeType = 388 };|datatype 388 is declared in 2 files: platform/core/DataTypes.h:1 kDataTypeOther windows/Again.cpp:1 kFreeType
    kIconBrowse = 134,|icon 134 is declared in 2 files: ids/Resources.h:1 kIconBrowse windows/Again.cpp:1 kIconBrowse
constexpr UINT kSectionName = 40519; CString s = Text(kSectionName);|dll 40519 is declared in 2 files: ids/Resources.h:2 kDllLegsLabel windows/Again.cpp:1 kSectionName
enum : UINT { kFirst = 40519, kSecond = 40535 }; CString s = GetDLLText(full ? static_cast<int>(kSecond) : kFirst);|dll 40519 is declared in 2 files
constexpr UINT kFilter = 1062; void F() { Pick(1, kFilter); }|text 1062 is declared in 2 files: ids/Ids.h:1 kIdsClose windows/Again.cpp:1 kFilter
constexpr UINT kNotice = 20272; void F() { PostMessage(WM_COMMAND, kNotice, 0); }|command 20272 is declared in 2 files: ids/Commands.h:1 kCmdTip windows/Again.cpp:1 kNotice
constexpr UINT kSection = 40077;|dll 40077 is declared in 2 files: platform/vrdll/TextIds.h:1 kDllModelSection windows/Again.cpp:1 kSection
CASES
rm "$tree/windows/Again.cpp"
expect pass
# A use in a class's source names the family of a number its header declares.
printf 'class CPanel {\n    enum : UINT { kTitle = 3659 };\n};\n' >"$tree/windows/Panel.h"
printf 'CString CPanel::Title() const { return GetDLLText(kTitle); }\n' >"$tree/windows/Panel.cpp"
expect fail "dll 3659 is declared in 2 files: ids/Ids.h:2 kUndoRules windows/Panel.h:2 kTitle"
rm "$tree/windows/Panel.cpp"
expect pass

# A plug-in numbers its texts apart from the program, but within itself, with
# the framework compiled into it, an id is named once; two plug-ins may
# number alike.
mkdir -p "$tree"/plugins/{framework,magic,natstar} "$tree/vredit"
printf 'enum : UINT { IDS_NOT_AVAILABLE = 1062 };\n' >"$tree/plugins/magic/MagicIds.h"
printf 'enum : UINT { IDS_FIELD = 1062 };\n' >"$tree/plugins/natstar/NatstarIds.h"
printf 'enum : UINT { IDS_FILE = 1062 };\n' >"$tree/vredit/EditorIds.h"
expect pass
printf 'constexpr UINT kIdsTypeName = 1062;\n' >"$tree/plugins/framework/FrameworkIds.h"
expect fail "text 1062 is declared in 2 files: plugins/framework/FrameworkIds.h:1 kIdsTypeName plugins/magic/MagicIds.h:1 IDS_NOT_AVAILABLE"
rm "$tree/plugins/framework/FrameworkIds.h"
expect pass

[ $failures -eq 0 ] && echo "check-names test: all cases behave"
exit $((failures > 0))
