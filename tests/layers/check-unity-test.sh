#!/usr/bin/env bash
# The batches' check on a small tree and build of its own: it passes on a
# batch whose sources keep their names apart and fails, naming the place, on
# each way a source's names could reach another's.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-unity.py
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/lib" "$tree/build/lib/CMakeFiles/lib.dir/Unity"
unit="$tree/build/lib/CMakeFiles/lib.dir/Unity/unity_0_cxx.cxx"
printf '[{"directory": "%s", "file": "%s"}]\n' "$tree/build" "$unit" >"$tree/build/compile_commands.json"
printf '#pragma once\nnamespace text { bool IsBlank(const char*); }\nint Round(double);\n' >"$tree/lib/Text.h"
printf '#include "%s/lib/A.cpp"\n#include "%s/lib/B.cpp"\n' "$tree" "$tree" >"$unit"

failures=0
expect() { # expect pass|fail [text the report must hold]
  local out rc=0
  out=$(python3 "$script" "$tree/build" "$tree" 2>&1) || rc=$?
  if [ "$1" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: expected a pass: $out"; failures=$((failures + 1))
  elif [ "$1" = fail ] && { [ $rc -ne 1 ] || ! grep -qF "$2" <<<"$out"; }; then
    echo "FAIL: expected a fault naming '$2' (status $rc): $out"; failures=$((failures + 1))
  fi
}
sources() { # sources A-text B-text
  printf '%s\n' "$1" >"$tree/lib/A.cpp"
  printf '%s\n' "$2" >"$tree/lib/B.cpp"
}

# Helpers of their own names, a helper named like a namespaced function, a
# name only in a comment, a string or a member: nothing meets.
sources 'namespace { bool IsLetter(char c) { return c > 64; } } // IsDigit(
static const char* kText = "IsDigit(";
namespace text { namespace { bool IsDigit(char c) { return c < 58; } } }
struct Row { static int IsDigit(int); };' \
  'namespace { bool IsDigit(wchar_t c) { return c < 58; } }
bool IsBlank(const char* t) { return !*t; }
#define LOCAL_MARK 1
#undef LOCAL_MARK'
expect pass
# The same file-local function in two sources: an overload taken silently.
sources 'namespace { bool IsDigit(char c) { return c < 58; } }' 'static bool IsDigit(wchar_t c) { return c < 58; }'
expect fail "lib/B.cpp: the file-local IsDigit is also file-local in lib/A.cpp"
# A file-local function named like a header's free function.
sources 'static int Round(float v) { return int(v); }' ''
expect fail "lib/A.cpp: the file-local Round overloads the free function of lib/Text.h"
# A namespace opened for the whole file, a macro left defined that the next
# source uses; the last source of a batch may do either.
sources 'using namespace text;' ''
expect fail "lib/A.cpp: opens a namespace for the whole file"
sources '#define WIDTH 10' 'int w = WIDTH;'
expect fail "lib/A.cpp: leaves the macro WIDTH defined"
sources '' 'using namespace text;
#define WIDTH 10'
expect pass

[ $failures -eq 0 ] || exit 1
echo "check-unity test: all cases hold"
