#!/usr/bin/env bash
# The windowless libraries, as built: neither they nor any library of ours
# they need (followed through `readelf -d`) names Qt Widgets or the window
# layer. A windowed library given after --windowed must be found windowed,
# so that the test shows it can fail.
#   windowless-libraries-test.sh LIB... --windowed LIB...
set -euo pipefail
windowless=() windowed=()
while [ $# -gt 0 ]; do
  if [ "$1" = --windowed ]; then shift; windowed+=("$@"); break; fi
  windowless+=("$1"); shift
done

# The window libraries a library needs, itself or through ours beside it.
reached() {
  local dir todo seen=" " lib needed
  dir=$(dirname "$1"); todo=("$(basename "$1")")
  while [ ${#todo[@]} -gt 0 ]; do
    lib=${todo[0]}; todo=("${todo[@]:1}")
    case "$seen" in *" $lib "*) continue ;; esac
    seen="$seen$lib "
    [ -f "$dir/$lib" ] || continue # a system library: not ours to follow
    needed=$(readelf -d "$dir/$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$needed" ] || { echo "no dynamic section read from $dir/$lib" >&2; return 2; }
    for n in $needed; do
      case "$n" in libQt6Widgets.so*|libvandrel_platform_ui.so*) echo "$lib -> $n" ;; esac
      todo+=("$n")
    done
  done
}

failures=0
for lib in "${windowless[@]}"; do
  hits=$(reached "$lib")
  if [ -n "$hits" ]; then echo "FAIL: $(basename "$lib") reaches the windows: $hits"; failures=$((failures + 1)); fi
done
for lib in "${windowed[@]}"; do
  if [ -z "$(reached "$lib")" ]; then echo "FAIL: the check finds no window in $(basename "$lib")"; failures=$((failures + 1)); fi
done
[ $failures -eq 0 ] && echo "windowless libraries: ${#windowless[@]} link no window library"
exit $((failures > 0))
