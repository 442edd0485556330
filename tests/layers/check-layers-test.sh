#!/usr/bin/env bash
# The floor check on a small tree: it passes on a tree that keeps its floors
# and fails, naming the place, on each kind of wrong include.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{docs,platform/core,platform/ui,model,windows,tests/model}
cat >"$tree/docs/floors.txt" <<'FLOORS'
# lowest first
floor core     platform/core
floor ui       platform/ui
floor model    model
floor windows  windows
windowless platform/core model
qt platform/ui
FLOORS
echo '#pragma once' >"$tree/platform/core/Text.h"
printf '#pragma once\n#include <QWidget>\n#include "platform/core/Text.h"\n' >"$tree/platform/ui/Wnd.h"
printf '#pragma once\n#include "platform/core/Text.h"\n' >"$tree/model/Entity.h"
printf '#include "Entity.h"\n#include <vector>\n' >"$tree/model/Entity.cpp"
printf '#include "model/Entity.h"\n#include "platform/ui/Wnd.h"\n' >"$tree/windows/Sheet.cpp"
printf '#include "model/Entity.h"\n' >"$tree/tests/model/EntityTest.cpp"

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
# An include from a lower floor into a higher one, also from a folder's tests.
printf '#include "windows/Sheet.h"\n' >"$tree/model/Upward.cpp"; touch "$tree/windows/Sheet.h"
expect fail "model/Upward.cpp: includes windows/Sheet.h (windows) from the lower floor model"
rm "$tree/model/Upward.cpp"
printf '#include "windows/Sheet.h"\n' >"$tree/tests/model/UpwardTest.cpp"
expect fail "tests/model/UpwardTest.cpp: includes windows/Sheet.h"
rm "$tree/tests/model/UpwardTest.cpp"
# A relative include that climbs to a higher floor.
printf '#include "../windows/Sheet.h"\n' >"$tree/model/Relative.cpp"
expect fail "model/Relative.cpp: includes ../windows/Sheet.h"
rm "$tree/model/Relative.cpp"
# The window layer from a windowless folder, though it is a lower floor.
printf '#include "platform/ui/Wnd.h"\n' >"$tree/model/Drawn.cpp"
expect fail "model/Drawn.cpp: includes platform/ui/Wnd.h (window layer) from a windowless folder"
rm "$tree/model/Drawn.cpp"
# The window layer reached through a header of a lower floor, or of the
# folder's own floor, from a windowless folder.
printf '#pragma once\n#include "platform/ui/Wnd.h"\n' >"$tree/model/Host.h"
printf '#include "model/Host.h"\n' >"$tree/model/Reached.cpp"
expect fail "model/Reached.cpp: reaches the window layer through model/Host.h -> platform/ui/Wnd.h from a windowless folder"
printf '#pragma once\n#include "model/Host.h"\n' >"$tree/model/Outer.h"
printf '#include "Outer.h"\n' >"$tree/model/Reached.cpp"
expect fail "model/Reached.cpp: reaches the window layer through model/Outer.h -> model/Host.h -> platform/ui/Wnd.h"
rm "$tree/model/Reached.cpp" "$tree/model/Outer.h" "$tree/model/Host.h"
# Headers that include each other do not hang the check.
printf '#pragma once\n#include "model/B.h"\n' >"$tree/model/A.h"
printf '#pragma once\n#include "model/A.h"\n' >"$tree/model/B.h"
expect pass
rm "$tree/model/A.h" "$tree/model/B.h"
# A windowless folder's sub-folder on a higher floor is not windowless: the
# longest configured folder decides, for its tests too; the rest of the
# folder stays windowless.
mkdir -p "$tree/model/view" "$tree/tests/model/view"
sed -i 's|^floor windows  windows$|floor windows  windows model/view|' "$tree/docs/floors.txt"
printf '#include "platform/ui/Wnd.h"\n' >"$tree/model/view/Shown.cpp"
printf '#include "platform/ui/Wnd.h"\n' >"$tree/tests/model/view/ShownTest.cpp"
expect pass
printf '#include "platform/ui/Wnd.h"\n' >"$tree/model/Drawn.cpp"
expect fail "model/Drawn.cpp: includes platform/ui/Wnd.h (window layer) from a windowless folder"
rm -r "$tree/model/view" "$tree/tests/model/view" "$tree/model/Drawn.cpp"
sed -i 's|^floor windows  windows model/view$|floor windows  windows|' "$tree/docs/floors.txt"
# Qt outside the window layer.
printf '#include <QImage>\n' >"$tree/windows/Picture.cpp"
expect fail "windows/Picture.cpp: includes Qt <QImage> outside the window layer"
rm "$tree/windows/Picture.cpp"
# A source in no floor.
mkdir -p "$tree/stray" && touch "$tree/stray/Lost.cpp"
expect fail "stray/Lost.cpp: in no floor"
rm -r "$tree/stray"
expect pass

# The order of the libraries inside a floor, and of the sub-folders inside a
# library ("." its own files): an include of a later rank, or of a folder
# beside, fails with its file and line; "+" makes one library of two folders.
mkdir -p "$tree"/windows/{base,tools,left,right,top} "$tree"/model/{low,high} "$tree"/tests/windows/base
cat >>"$tree/docs/floors.txt" <<'ORDER'
order windows windows/base+windows/tools windows/left,windows/right windows/top
inside model low . high
ORDER
for f in base/B tools/Tl left/L right/R top/T; do echo '#pragma once' >"$tree/windows/$f.h"; done
echo '#pragma once' >"$tree/model/low/Low.h"; echo '#pragma once' >"$tree/model/high/High.h"
printf '#include "windows/base/B.h"\n#include "windows/left/L.h"\n' >"$tree/windows/top/T.cpp"
printf '#include "windows/base/B.h"\n' >"$tree/windows/left/L.cpp"
printf '#include "windows/base/B.h"\n' >"$tree/windows/tools/Tl.cpp"
printf '#include "windows/tools/Tl.h"\n' >"$tree/windows/base/B.cpp"
printf '#include "model/Entity.h"\n#include "model/low/Low.h"\n' >"$tree/model/high/High.cpp"
printf '#include "low/Low.h"\n' >"$tree/model/Middle.cpp"
expect pass
printf '#include "windows/base/B.h"\n#include "windows/top/T.h"\n' >"$tree/windows/left/Up.cpp"
expect fail "windows/left/Up.cpp:2: includes windows/top/T.h (windows/top) from the lower windows/left, against the order of windows"
rm "$tree/windows/left/Up.cpp"
printf '#include "windows/right/R.h"\n' >"$tree/windows/left/Beside.cpp"
expect fail "windows/left/Beside.cpp:1: includes windows/right/R.h (windows/right) from windows/left beside it, against the order of windows"
rm "$tree/windows/left/Beside.cpp"
# A test program links what its set-up needs: the order holds for the libraries.
printf '#include "windows/top/T.h"\n' >"$tree/tests/windows/base/BTest.cpp"
expect pass
rm "$tree/tests/windows/base/BTest.cpp"
printf '#pragma once\n\n#include "../Entity.h"\n' >"$tree/model/low/Back.h"
expect fail "model/low/Back.h:3: includes ../Entity.h (model) from the lower model/low, against the order of model/"
rm "$tree/model/low/Back.h"
printf '#include "high/High.h"\n' >"$tree/model/Ahead.cpp"
expect fail "model/Ahead.cpp:1: includes high/High.h (model/high) from the lower model, against the order of model/"
rm "$tree/model/Ahead.cpp"
expect pass

[ $failures -eq 0 ] && echo "check-layers test: all cases behave"
exit $((failures > 0))
