#!/usr/bin/env bash
# Fails when a source includes a header of a higher floor, when a windowless
# folder reaches the window layer (directly or through the headers it
# includes), when Qt is included outside the folders allowed to, or when an
# include goes against the order of the libraries inside a floor or of the
# sub-folders inside a library. The floors and orders come from
# docs/floors.txt.
#   check-layers.sh [ROOT]   (ROOT defaults to the checkout holding this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
[ -f docs/floors.txt ] || { echo "check-layers: no docs/floors.txt in $root" >&2; exit 2; }

sources=$(find . \( -name 'build*' -o -name '.git' -o -name 'resources' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||' | sort)
[ -n "$sources" ] || { echo "check-layers: no sources in $root" >&2; exit 2; }

# Three inputs: the floors, the list of sources, then "file:number:line" include lines.
{ printf '%s\n' "$sources" | xargs grep -HnE '^[[:space:]]*#[[:space:]]*include' || true; } |
awk -v floors=docs/floors.txt -v sourcelist=<(printf '%s\n' "$sources") '
function normal(p,   n, parts, out, i, k) {
  n = split(p, parts, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "." || parts[i] == "") continue
    if (parts[i] == ".." && k > 0) { k--; continue }
    out[++k] = parts[i]
  }
  p = ""
  for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
  return p
}
# The configured folder holding a path, longest first; tests/X stands for X.
function folder(p,   f, best) {
  if (p in memo) return memo[p]
  best = ""
  for (f in floorOf) if (index(p, f "/") == 1 && length(f) > length(best)) best = f
  if (best == "" && index(p, "tests/") == 1) best = folder(substr(p, 7))
  memo[p] = best
  return best
}
# The longest folder of `set` holding p, "" if none.
function longest(set, p,   f, best) {
  best = ""
  for (f in set) if (index(p, f "/") == 1 && length(f) > length(best)) best = f
  return best
}
# Whether p is in a folder of the set; a deeper folder of another floor
# (diagram/view under diagram) takes its own part: the longest prefix decides.
# tests/X stands for X.
function inset(set, p,   s, f) {
  s = longest(set, p); f = longest(floorOf, p)
  if (s == "" && f == "" && index(p, "tests/") == 1) return inset(set, substr(p, 7))
  return s != "" && length(s) >= length(f)
}
function fault(msg) { print msg; faults++ }
# The unit of order line o holding p ("" if none): the longest folder named
# in the line, "." standing for the files directly in the folder of the line.
function unitof(o, p,   f, best, d, u) {
  best = ""
  for (f in unitIn) {
    split(f, u, SUBSEP)
    if (u[1] != o) continue
    if (u[2] == ".") { d = p; sub(/\/[^\/]*$/, "", d); if (d == orderRoot[o] && best == "") best = "." }
    else if (index(p, u[2] "/") == 1 && (best == "." || length(u[2]) > length(best))) best = u[2]
  }
  return best
}
# An include of `inc` on line `no` of `file` resolving to `target`, against
# each order line holding both.
function checkorder(file, no, inc, target,   o, a, b, ua, ub) {
  for (o = 0; o < orders; o++) {
    a = unitof(o, file); b = unitof(o, target)
    if (a == "" || b == "") continue
    ua = unitIn[o, a]; ub = unitIn[o, b]
    if (ua == ub) continue
    if (rankOf[o, ub] > rankOf[o, ua])
      fault(file ":" no ": includes " inc " (" unitName[o, ub] ") from the lower " unitName[o, ua] ", against the order of " orderName[o])
    else if (rankOf[o, ub] == rankOf[o, ua])
      fault(file ":" no ": includes " inc " (" unitName[o, ub] ") from " unitName[o, ua] " beside it, against the order of " orderName[o])
  }
}
# The include chain from f to the first header of the window layer, "" if none.
function uichain(f,   n, t, k, i, c) {
  if (f in chain) return chain[f]
  chain[f] = "" # a file being followed reaches nothing more through a cycle
  n = split(edges[f], t, SUBSEP)
  for (i = 1; i <= n; i++) {
    if (t[i] == "") continue
    if (folder(t[i]) == "platform/ui") { chain[f] = t[i]; return t[i] }
  }
  for (i = 1; i <= n; i++) {
    if (t[i] == "") continue
    c = uichain(t[i])
    if (c != "") { chain[f] = t[i] " -> " c; return chain[f] }
  }
  return ""
}
BEGIN {
  n = 0; orders = 0
  while ((getline line < floors) > 0) {
    if (line ~ /^[ \t]*(#|$)/) continue
    k = split(line, w, /[ \t]+/)
    if (w[1] == "floor") { name[n] = w[2]; for (i = 3; i <= k; i++) floorOf[w[i]] = n; n++ }
    else if (w[1] == "windowless") for (i = 2; i <= k; i++) windowless[w[i]] = 1
    else if (w[1] == "qt") for (i = 2; i <= k; i++) qt[w[i]] = 1
    else if (w[1] == "order" || w[1] == "inside") {
      # order FLOOR RANK...: the folders of a floor in link order; inside
      # FOLDER RANK...: the sub-folders of a library ("." its own files). The
      # units of a rank are joined by ",", the folders of one unit by "+".
      isFloor = (w[1] == "order")
      orderName[orders] = w[2]; orderRoot[orders] = ""
      if (!isFloor) { orderRoot[orders] = w[2]; orderName[orders] = w[2] "/" }
      units = 0
      for (i = 3; i <= k; i++) {
        r = split(w[i], rank, ",")
        for (j = 1; j <= r; j++) {
          units++
          m = split(rank[j], parts, "+")
          for (q = 1; q <= m; q++) {
            f = parts[q]
            if (!isFloor && f != ".") f = w[2] "/" f
            shown = (f == "." ? w[2] : f)
            unitIn[orders, f] = units; rankOf[orders, units] = i
            unitName[orders, units] = (q == 1 ? shown : unitName[orders, units] "+" shown)
          }
        }
      }
      orders++
    }
    else { print "check-layers: unknown line in " floors ": " line > "/dev/stderr"; exit 2 }
  }
  while ((getline line < sourcelist) > 0) {
    exists[line] = 1; count++
    if (folder(line) == "") fault(line ": in no floor of docs/floors.txt")
  }
}
{
  colon = index($0, ":"); file = substr($0, 1, colon - 1); text = substr($0, colon + 1)
  colon = index(text, ":"); no = substr(text, 1, colon - 1); text = substr(text, colon + 1)
  src = folder(file)
  if (src == "") next
  if (match(text, /<Q[A-Za-z]*[\/>]/)) {
    if (!inset(qt, file)) fault(file ": includes Qt " substr(text, RSTART, RLENGTH - 1) "> outside the window layer")
    next
  }
  if (!match(text, /"[^"]+"/)) next
  inc = substr(text, RSTART + 1, RLENGTH - 2)
  dir = file; sub(/\/[^\/]*$/, "", dir)
  target = ""
  split(dir "/" inc "|" inc "|tests/" inc, cands, "|")
  for (c = 1; c <= 3; c++) { p = normal(cands[c]); if (p in exists) { target = p; break } }
  if (target == "") next # made by the build
  edges[file] = edges[file] SUBSEP target
  tgt = folder(target)
  if (tgt == "") { fault(file ": includes " inc ", in no floor"); next }
  if (orders > 0) checkorder(file, no, inc, target)
  if (floorOf[tgt] > floorOf[src])
    fault(file ": includes " inc " (" name[floorOf[tgt]] ") from the lower floor " name[floorOf[src]])
  else if (tgt == "platform/ui" && inset(windowless, file)) {
    fault(file ": includes " inc " (window layer) from a windowless folder")
    direct[file] = 1
  }
}
END {
  # A windowless folder may not reach the window layer through other headers either.
  for (f in exists)
    if (inset(windowless, f) && !(f in direct) && folder(f) != "platform/ui") {
      c = uichain(f)
      if (c != "") fault(f ": reaches the window layer through " c " from a windowless folder")
    }
  if (faults > 0) { print "check-layers: " faults " include(s) break the floors of docs/floors.txt"; exit 1 }
  print "check-layers: " count " sources keep their floors"
}'
