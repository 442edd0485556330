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
#   text     its name is handed to AfxLoadString
#   dll      its name is handed to GetDLLText, GetDLLString, BeginUndo or EndUndo
#   command  its name is handed to ON_COMMAND, ON_UPDATE_COMMAND_UI, or posted
#            or sent as WM_COMMAND
#   menu     it is named *Menu, or declared in platform/core/MenuIds.h
#   datatype it is named kDataType* or *Type with a value of 300 to 399, or
#            declared in platform/core/DataTypes.h (the data types of data items)
#   icon     it is named kIcon* with a value of 100 or more, or declared in
#            platform/core/IconIds.h
# "Handed to" reaches through the program's own wrappers: a function defined
# outside platform/ (whose Create, SendMessage... every class reuses) whose
# parameter goes on to a loader, like a `Text(UINT id)` that calls GetDLLText
# or a dialog whose constructor loads its filter with AfxLoadString, is a
# loader of that family for that argument, for calls with no more arguments
# than it has parameters, and so on through wrappers of wrappers. The name may
# sit anywhere in the argument (a cast, a choice `a ? k1 : k2`, an offset
# `kFirst + i`), the statement may span lines, and a use in X.cpp counts for
# a declaration in X.h.
#
# A number of four or five digits that platform/vrdll/StringIds.h,
# platform/vrdll/TextIds.h or platform/core/CommandIds.h names is of that
# family wherever else the program declares it, under a name of no family,
# outside platform/: this catches an id that travels through a variable or a
# table to its loader. The short list `unrelated` below holds the numbers of
# that size that are truly other things (a time, a size, a control id).
#
# Sizes, limits, colours and control ids fall in no family: nothing counts
# them, since their numbers mean nothing beyond their file. Control ids
# (IDC_*) and dialog templates (IDD*) never get a family by their use or
# number, since each dialog numbers its controls its own way.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

sources=$(find . \( -name 'build*' -o -name '.git' -o -name 'resources' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||' | sort)
[ -n "$sources" ] || { echo "check-names: no sources in $root" >&2; exit 2; }

decls=$(printf '%s\n' "$sources" | xargs grep -HnE \
  -e '\bconstexpr\b[^=;()]*\b[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*[[:space:]]*[;,]' \
  -e '^[[:space:]]*#[[:space:]]*define[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]+(0[xX][0-9a-fA-F]+|[0-9]+)[[:space:]]*$' \
  -e '(^|[{,])[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)[[:space:]]*(,|}|$|//)' || true)
# Numbers of four or five digits that a family header names and another file
# declares as something else: a style bit, a time, a block size, two pane
# controls, a resource type, a time and an offset of group numbers (10000),
# the private window messages of the form designer (0x8100, 0x8101, 0x8105).
unrelated="1024 2000 10000 16384 20214 20216 32771 33024 33025 33029"

# Names handed to the loaders of texts and undo labels, to commands, or to a
# wrapper of a loader, in the program's own code: "use:file:family:name". The
# declarations come first, then the sources named in the list.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%s\n' "$decls" | sed 's/^/decl:/' >"$tmp/decls"
printf '%s\n' "$sources" | grep -v '^tests/' >"$tmp/list" || true
uses=$(awk -v list="$tmp/list" '
function reset_frames() { while (nf > 0) frec[nf--] = "" }
function record(k, callee, j, tok) {
  if (callee == "") return
  if (indef && (tok in param)) frec[k] = frec[k] "\035e" callee SUBSEP j SUBSEP param[tok]
  if (tok in declared) frec[k] = frec[k] "\035u" callee SUBSEP j SUBSEP tok
}
# A call closes with `n` arguments: its edges and uses are kept with that count.
function close_frame(k, n,   r, m, i, key) {
  m = split(frec[k], r, "\035")
  for (i = 2; i <= m; i++) {
    if (substr(r[i], 1, 1) == "e") edge[++ne] = defname SUBSEP defmin SUBSEP defmax SUBSEP substr(r[i], 2) SUBSEP n
    else { key = FILENAME SUBSEP substr(r[i], 2) SUBSEP n; if (!(key in call)) { call[key] = 1; calls[++nc] = key } }
  }
  frec[k] = ""
}
function attribute(tok,   k) {
  # The innermost call that is not a cast, a conversion or a bracket.
  for (k = nf; k >= 1; k--) {
    if (fcallee[k] in transparent) continue
    record(k, fcallee[k], farg[k], tok); record(k, falt[k], farg[k], tok)
    if (fcmd[k] && farg[k] == 1) record(k, "WM_COMMAND", 0, tok)
    return
  }
}
function scan(L,   tok, prev, sep, pending, palt) {
  prev = ""; pending = ""
  while (match(L, /[A-Za-z_][A-Za-z0-9_]*|[(),;{}]/)) {
    sep = substr(L, 1, RSTART - 1); tok = substr(L, RSTART, RLENGTH); L = substr(L, RSTART + RLENGTH)
    if (tok == "(") {
      nf++; fcallee[nf] = (pending != "" && sep !~ /[^[:space:]]/) ? pending : ""
      falt[nf] = (fcallee[nf] != "") ? palt : ""; farg[nf] = 0; fcmd[nf] = 0; frec[nf] = ""
      pending = ""; prev = ""; continue
    }
    if (tok == ")") { if (nf > 0) { close_frame(nf, farg[nf] + 1); nf-- } pending = ""; prev = ""; continue }
    if (tok == ",") { if (nf > 0) farg[nf]++; pending = ""; prev = ""; continue }
    if (tok == ";" || tok == "{" || tok == "}") {
      if (tok == "{") depth++
      if (tok == "}") depth--
      if (tok != ";" || nf == 0) reset_frames()
      pending = ""; prev = ""; continue
    }
    # An identifier: it may name the call that follows, or be an argument.
    if (nf > 0 && tok == "WM_COMMAND" && farg[nf] == 0 && fcallee[nf] ~ /^(PostMessage|SendMessage)$/) fcmd[nf] = 1
    if (nf > 0) attribute(tok)
    palt = (prev != "" && sep ~ /^[[:space:]*&]+$/ && !(prev in keyword)) ? prev : ""
    pending = tok; prev = tok
  }
}
# A definition with named parameters: "TYPE NAME(TYPE p, ...)" then a body or an initialiser list.
function definition(L,   pre, name, rest, d, c, i, n, ps, p, ids, m, t) {
  if (FILENAME ~ /^platform\// || !match(L, /[A-Za-z_~][A-Za-z0-9_]*[[:space:]]*\(/)) return 0
  pre = substr(L, 1, RSTART - 1); name = substr(L, RSTART, RLENGTH); rest = substr(L, RSTART + RLENGTH)
  sub(/[[:space:]]*\($/, "", name)
  if (name in keyword || pre !~ /[A-Za-z_:]/ || pre ~ /[=(;,.]|->|^[[:space:]]*(return|else|case|delete|new)[[:space:]]/) return 0
  d = 1; ps = ""
  for (i = 1; i <= length(rest) && d > 0; i++) {
    c = substr(rest, i, 1)
    if (c == "(") d++
    else if (c == ")") d--
    if (d > 0) ps = ps c
  }
  if (d > 0) return 0
  rest = substr(rest, i)
  if (rest !~ /^[[:space:]]*((const|override|noexcept|final)[[:space:]]*)*(\{|:[^:]|$)/) return 0
  for (p in param) delete param[p]
  np = 0
  n = split(ps, parts, ",")
  defmin = 0; defmax = n
  for (i = 1; i <= n; i++) {
    t = parts[i]; if (t !~ /=/) defmin = i; sub(/=.*$/, "", t); sub(/\[[^]]*\]/, "", t)
    m = 0
    while (match(t, /[A-Za-z_][A-Za-z0-9_]*/)) { ids = substr(t, RSTART, RLENGTH); t = substr(t, RSTART + RLENGTH); m++ }
    if (m >= 2) { param[ids] = i - 1; np++ }
  }
  if (np == 0) return 0
  defname = name
  return 1
}
BEGIN {
  while ((getline f < list) > 0) ARGV[ARGC++] = f
  split("if for while switch return sizeof catch else case new delete throw decltype alignof static_assert defined", w, " ")
  for (i in w) keyword[w[i]] = 1
  split("static_cast reinterpret_cast const_cast int UINT WORD DWORD LONG SHORT BOOL BYTE CString LPCTSTR", w, " ")
  for (i in w) transparent[w[i]] = 1
  transparent[""] = 1
  fam["AfxLoadString", 0] = "text"
  fam["GetDLLText", 0] = "dll"; fam["GetDLLString", 0] = "dll"; fam["BeginUndo", 0] = "dll"; fam["EndUndo", 0] = "dll"
  fam["ON_COMMAND", 0] = "command"; fam["ON_UPDATE_COMMAND_UI", 0] = "command"; fam["WM_COMMAND", 0] = "command"
  fam["ON_COMMAND_RANGE", 0] = "command"; fam["ON_COMMAND_RANGE", 1] = "command"
  fam["ON_UPDATE_COMMAND_UI_RANGE", 0] = "command"; fam["ON_UPDATE_COMMAND_UI_RANGE", 1] = "command"
}
FNR == NR {
  # decl:file:line:text: keep the declared name.
  t = $0; sub(/^decl:[^:]*:[0-9]*:/, "", t); sub(/\/\/.*$/, "", t)
  while (match(t, /[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(0[xX][0-9a-fA-F]+|[0-9]+)/)) {
    d = substr(t, RSTART, RLENGTH); t = substr(t, RSTART + RLENGTH); sub(/[[:space:]]*=.*$/, "", d); declared[d] = 1
  }
  if (match(t, /#[[:space:]]*define[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/)) { d = substr(t, RSTART, RLENGTH); sub(/.*[[:space:]]/, "", d); declared[d] = 1 }
  next
}
FNR == 1 { buf = ""; joined = 0; indef = 0; depth = 0; reset_frames() }
{
  line = $0
  gsub(/\\./, "", line); gsub(/"[^"]*"/, "\"\"", line); gsub(/\047[^\047]*\047/, "0", line); sub(/\/\/.*$/, "", line)
  if (line ~ /^[[:space:]]*#/ && buf == "") next
  buf = (buf == "") ? line : buf " " line
  o = gsub(/\(/, "(", buf); c = gsub(/\)/, ")", buf)
  if (o > c && ++joined < 12) next
  L = buf; buf = ""; joined = 0
  if (!indef && definition(L)) { indef = 1; depth = 0; opened = 0 }
  before = depth
  scan(L)
  if (indef) {
    if (depth > before || L ~ /\{/) opened = 1
    if ((opened && depth <= 0) || (!opened && L ~ /;[[:space:]]*$/)) { indef = 0; depth = 0 }
  }
}
# The family of argument `j` of a call of `name` with `n` arguments, if a loader or wrapper.
function family_of(name, j, n,   w, y, m, k) {
  if ((name, j) in fam) return fam[name, j]
  if (!((name, j) in wrappers)) return ""
  # The wrappers of this name and argument, first found first.
  m = split(wrappers[name, j], w, "\035")
  for (k = 1; k <= m; k++) {
    split(w[k], y, SUBSEP)
    if (n <= y[4]) return wrapper[w[k]]
  }
  return ""
}
END {
  # Wrappers of loaders, to a fixed point.
  # A wrapper is a function name, an argument and the argument counts it takes.
  do {
    changed = 0
    for (e = 1; e <= ne; e++) {
      # edge: def, min, max, callee, argument, parameter, count of the call
      split(edge[e], x, SUBSEP)
      f = family_of(x[4], x[5], x[7])
      if (f != "" && family_of(x[1], x[6], x[3]) == "" && !((x[1], x[6], x[2], x[3]) in wrapper)) {
        wrapper[x[1], x[6], x[2], x[3]] = f; changed = 1
        k = x[1] SUBSEP x[6] SUBSEP x[2] SUBSEP x[3]
        wrappers[x[1], x[6]] = ((x[1], x[6]) in wrappers) ? wrappers[x[1], x[6]] "\035" k : k
      }
    }
  } while (changed)
  for (i = 1; i <= nc; i++) {
    # call: file, callee, argument, name, count
    split(calls[i], x, SUBSEP)
    f = family_of(x[2], x[3], x[5])
    if (f != "") {
      key = x[1] SUBSEP x[4] SUBSEP f
      if (!(key in said)) { said[key] = 1; print "use:" x[1] ":" f ":" x[4] }
    }
  }
}
' "$tmp/decls")
{ printf '%s\n' "$uses"; printf '%s\n' "$decls"; } | awk -v unrelatedList="$unrelated" '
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
  unit = file; sub(/\.(cpp|h)$/, "", unit)
  if (name !~ /^ID[CD]/ && (unit, name) in used) return used[unit, name]
  if (name ~ /.Menu$/ || file == "platform/core/MenuIds.h") return "menu"
  if (name ~ /^kDataType/ || (name ~ /.Type$/ && v >= 300 && v < 400) || file == "platform/core/DataTypes.h") return "datatype"
  if (name ~ /^kIcon[A-Z]/ || file == "platform/core/IconIds.h") return "icon"
  # A number of four or five digits that a family header names, declared
  # again by a name of no family: the same id under another name.
  if (v >= 1000 && v < 100000 && (v in homed) && file !~ /^platform\// && scope(file) == "" && name !~ /^ID[CD]/ &&
      !(v in unrelated))
    return homed[v]
  return ""
}
function home(file) {
  if (file == "platform/vrdll/StringIds.h") return "text"
  if (file == "platform/vrdll/TextIds.h") return "dll"
  if (file == "platform/core/CommandIds.h") return "command"
  return ""
}
# A module loaded at run time numbers its resources apart from the program:
# each plug-in with the framework compiled into it, and the text editor
# program. "" for the program; "framework" for what every plug-in shares.
function scope(file,   rest) {
  rest = file; sub(/^tests\//, "", rest)
  if (rest ~ /^vredit\//) return "vredit"
  if (rest !~ /^plugins\/[^\/]+\//) return ""
  sub(/^plugins\//, "", rest); sub(/\/.*$/, "", rest)
  return rest
}
# Declarations are weighed once every family header has been read.
function note(file, line, name, type, value,   sc) {
  nd++; dfile[nd] = file; dline[nd] = line; dname[nd] = name; dtype[nd] = type; dvalue[nd] = value
  if (home(file) != "") homed[number(value)] = home(file)
  sc = scope(file)
  if (sc != "" && sc != "framework" && sc != "vredit") plugins[sc] = 1
}
function count_in(fam, value, sc, file, line, name,   key) {
  key = fam SUBSEP number(value) SUBSEP sc
  if (!((key, file) in seen)) { seen[key, file] = 1; files[key] = files[key] " " file ":" line " " name }
  count[key] += ((key, file) in counted) ? 0 : 1
  counted[key, file] = 1
}
function weigh(file, line, name, type, value,   fam, sc, m) {
  fam = family(name, type, value, file)
  if (fam == "") return
  # A class of the model names its own type code: one per class, in its header.
  sc = scope(file)
  if (sc != "framework") { count_in(fam, value, sc, file, line, name); return }
  # The framework is part of each plug-in.
  for (m in plugins) count_in(fam, value, m, file, line, name)
}
BEGIN { n = split(unrelatedList, w, " "); for (i = 1; i <= n; i++) unrelated[w[i] + 0] = 1 }
/^use:/ {
  # use:file:family:name, for the file and its header or source alike.
  split(substr($0, 5), u, ":"); unit = u[1]; sub(/\.(cpp|h)$/, "", unit)
  if (!((unit, u[3]) in used) || u[2] == "text") used[unit, u[3]] = u[2]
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
  for (d = 1; d <= nd; d++) weigh(dfile[d], dline[d], dname[d], dtype[d], dvalue[d])
  for (key in count) if (count[key] > 1) {
    split(key, k, SUBSEP)
    print k[1] " " k[2] " is declared in " count[key] " files:" files[key] | "sort -k1,1 -k2,2n"
    faults++
  }
  close("sort -k1,1 -k2,2n")
  if (faults > 0) { print "check-names: " faults " id(s) declared in more than one file"; exit 1 }
  print "check-names: every id is declared in one file"
}'
