#!/usr/bin/env bash
# Fails when two files declare the same id of one family: a number that the
# program's tables give a meaning (a text of the string table, a text of the
# base library, a command, an object type code) is named once, in the header
# of its family, and every file uses that name.
#   check-names.sh [ROOT]   (ROOT defaults to the checkout holding this script)
#
# A declaration is "constexpr TYPE NAME = NUMBER;", an enumerator
# "NAME = NUMBER" or "#define NAME NUMBER". Its family comes from its name:
#   text     kIds*, kIdp*, IDS_*, IDP_*                       (the string table)
#   dll      kDll*, kUndo*, *Undo, *UndoLabel                 (base library texts, undo labels)
#   command  kCmd*, ID_*, *Command                            (menu and accelerator commands)
#   type     kTypeCode, *TypeCode, and WORD constants below 100 named kType*,
#            *Type, *Leg (object type codes: each class's kTypeCode names its own)
# Class members named kTypeCode are each class's own and count once per class.
#
# In the program's own code (tests aside, whose local names stand for the
# program's ids) any such declaration of a number of three digits or more
# also belongs to a family by what the number is used for or where it lives,
# whatever its name:
#   text     its name is handed to AfxLoadString in the declaring file
#   dll      its name is handed to GetDLLText, GetDLLString, BeginUndo or EndUndo
#   menu     it is named *Menu, or declared in platform/core/MenuIds.h
#   datatype it is named kDataType* or *Type with a value of 300 to 399, or
#            declared in platform/core/DataTypes.h (the data types of data items)
#   icon     it is named kIcon* with a value of 100 or more, or declared in
#            platform/core/IconIds.h
# Sizes, limits, colours and control ids fall in no family: nothing counts
# them, since their numbers mean nothing beyond their file.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

sources=$(find . \( -name 'build*' -o -name '.git' -o -name 'resources' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||' | sort)
[ -n "$sources" ] || { echo "check-names: no sources in $root" >&2; exit 2; }

# Names handed to the loaders of texts and undo labels: file, loader, name.
uses=$(printf '%s\n' "$sources" | grep -v '^tests/' | xargs grep -HoE \
  '\b(AfxLoadString|GetDLLText|GetDLLString|BeginUndo|EndUndo)\([[:space:]]*[A-Za-z_][A-Za-z0-9_]*' || true)
decls=$(printf '%s\n' "$sources" | xargs grep -HnE \
  -e '\bconstexpr\b[^=;()]*\b[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*[[:space:]]*[;,]' \
  -e '^[[:space:]]*#[[:space:]]*define[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]+(0[xX][0-9a-fA-F]+|[0-9]+)[[:space:]]*$' \
  -e '(^|[{,])[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)[[:space:]]*(,|}|$|//)' || true)
{ printf '%s\n' "$uses" | sed 's/^/use:/'; printf '%s\n' "$decls"; } | awk '
function number(s,   v, i) {
  if (s !~ /^0[xX]/) return s + 0
  v = 0
  for (i = 3; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
  return v
}
function family(name, type, value, file,   v, u) {
  if (name ~ /^kCmd[A-Z]/ || name ~ /^ID_[A-Z]/ || name ~ /.Command$/) return "command"
  if (name ~ /^(kIds|kIdp)[A-Z0-9]/ || name ~ /^ID[SP]_/) return "text"
  if (name ~ /^(kDll|kUndo)[A-Z]/ || name ~ /.Undo(Label)?$/) return "dll"
  if (name == "kTypeCode" || name ~ /.TypeCode$/) return "type"
  if (type == "WORD" && number(value) < 100 && name !~ /Version/ && (name ~ /^kType[A-Z]/ || name ~ /.Type$/ || name ~ /.Leg$/)) return "type"
  v = number(value)
  if (file ~ /^tests\// || v < 100) return ""
  u = used[file, name]
  if (u == "AfxLoadString") return "text"
  if (u != "") return "dll"
  if (name ~ /.Menu$/ || file == "platform/core/MenuIds.h") return "menu"
  if (name ~ /^kDataType/ || (name ~ /.Type$/ && v >= 300 && v < 400) || file == "platform/core/DataTypes.h") return "datatype"
  if (name ~ /^kIcon[A-Z]/ || file == "platform/core/IconIds.h") return "icon"
  return ""
}
function note(file, line, name, type, value,   fam, key) {
  fam = family(name, type, value, file)
  if (fam == "") return
  # A class of the model names its own type code: one per class, in its header.
  key = fam SUBSEP number(value)
  if (!((key, file) in seen)) { seen[key, file] = 1; files[key] = files[key] " " file ":" line " " name }
  count[key] += ((key, file) in counted) ? 0 : 1
  counted[key, file] = 1
}
/^use:/ {
  # use:file:Loader(name
  split(substr($0, 5), u, ":"); call = u[2]; sub(/^.*\/\/.*$/, "", call)
  fn = call; sub(/\(.*$/, "", fn); nm = call; sub(/^[^(]*\([[:space:]]*/, "", nm)
  if (!((u[1], nm) in used) || fn == "AfxLoadString") used[u[1], nm] = fn
  next
}
{
  # file:line:text
  c1 = index($0, ":"); file = substr($0, 1, c1 - 1); rest = substr($0, c1 + 1)
  c2 = index(rest, ":"); line = substr(rest, 1, c2 - 1); text = substr(rest, c2 + 1)
  sub(/\/\/.*$/, "", text)
  if (text ~ /^[[:space:]]*#[[:space:]]*define/) {
    split(text, w, /[[:space:]]+/)
    i = (w[1] == "") ? 2 : 1
    note(file, line, w[i + 1], "", w[i + 2]); next
  }
  if (text ~ /(^|[^A-Za-z0-9_])constexpr[^A-Za-z0-9_]/) {
    if (match(text, /[A-Za-z_][A-Za-z0-9_]*[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)/)) {
      decl = substr(text, RSTART, RLENGTH)
      split(decl, p, /[[:space:]=]+/)
      note(file, line, p[2], p[1], p[3])
    }
    next
  }
  # Enumerators, several on a line.
  while (match(text, /[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)/)) {
    decl = substr(text, RSTART, RLENGTH); text = substr(text, RSTART + RLENGTH)
    split(decl, p, /[[:space:]=]+/)
    note(file, line, p[1], "", p[2])
  }
}
END {
  for (key in count) if (count[key] > 1) {
    split(key, k, SUBSEP)
    print k[1] " " k[2] " is declared in " count[key] " files:" files[key] | "sort -k1,1 -k2,2n"
    faults++
  }
  close("sort -k1,1 -k2,2n")
  if (faults > 0) { print "check-names: " faults " id(s) declared in more than one file"; exit 1 }
  print "check-names: every id is declared in one file"
}'
