#!/usr/bin/env bash
# The program installed as a desktop program. `cmake --install` of this build
# into a fresh prefix (a space and an accented letter in its path) gives the
# programs, their libraries, the shipped plug-ins only and the data folder,
# none of them reaching back into the build, with a desktop entry that
# passes desktop-file-validate, the file types and their icons. The
# desktop's own tools, looking at the prefix alone (and the system's types),
# then give each kind of file the program's type and the program as the
# opener of models; and the installed program starts offscreen on a model
# and ends cleanly when the session asks it to (SIGTERM), its recent files
# holding the model.
#   install-test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd)
root=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
prefix="$root/Vandrel installé"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >"$root/install.log" || { cat "$root/install.log"; exit 1; }

for file in bin/vandrel bin/vredit; do
  [ -x "$prefix/$file" ] || fail "$file is not installed"
done
for file in lib/libvandrel_platform_core.so lib/libvandrel_shell.so share/vandrel/machine.reg \
  share/vandrel/drivers/POSTGRESQL.VRD share/vandrel/dossiers/entete-pied.rtf share/vandrel/demo/ventes.mcd \
  share/applications/vandrel.desktop share/mime/packages/vandrel.xml share/icons/hicolor/48x48/apps/vandrel.png; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# The modules the program ships, and nothing the tests load in their place.
plugins=$(cd "$prefix/lib/plugins" && ls | tr '\n' ' ')
[ "$plugins" = "vras400.so vrmagic.so vrmagic7.so vrnat.so vrprog73.so " ] || fail "lib/plugins holds: $plugins"
# What the installation loads is its own: no search path names the build,
# and each program, library and plug-in finds the project's libraries in
# the installation's lib/.
while IFS= read -r -d '' file; do
  if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "${file#"$prefix/"} looks for libraries in the build: $(readelf -d "$file" | grep -E 'R(UN)?PATH')"
  fi
  while read -r name path; do # "name => path (address)", the path perhaps with blanks
    path=${path#=> }
    path=${path% (0x*}
    [ "$(realpath -m "$path")" = "$(realpath -m "$prefix/lib/$name")" ] ||
      fail "${file#"$prefix/"} loads $name from $path"
  done < <(ldd "$file" | grep -E 'not found|lib(vandrel_|pvreader|vrimport)')
done < <(find "$prefix/bin" "$prefix/lib" -type f -print0)

entry="$prefix/share/applications/vandrel.desktop"
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qxF "Exec=\"$prefix/bin/vandrel\" %f" "$entry" || fail "the entry does not start the installed program: $(grep ^Exec= "$entry")"

# The desktop as it looks at the installation: its data folders, then the
# system's; nothing of the user's. A GNOME desktop, whose tool answers from
# the shared MIME database.
export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$root/home/.local/share" XDG_CURRENT_DESKTOP=GNOME
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_CACHE_HOME="$root/home/.cache"
mkdir -p "$HOME"
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
files="$root/files"
mkdir -p "$files"
cp "$prefix/share/vandrel/demo/ventes.mcd" "$prefix/share/vandrel/demo/VR_Demo.ws" "$files/"
cp "$prefix/share/vandrel/demo/ventes.mlr" "$files/VENTES.MLR"
cp "$prefix/share/vandrel/demo/ventes.mga" "$files/VENTES.MGA"
printf 'x' >"$files/Commande.maq"
printf 'x' >"$files/DOSS0001.DSR"
while read -r file type; do
  got=$(xdg-mime query filetype "$files/$file" 2>&1) || true
  [ "$got" = "$type" ] || fail "$file is of type '$got', not $type"
  icon="$prefix/share/icons/hicolor/48x48/mimetypes/${type/\//-}.png"
  [ -f "$icon" ] || fail "$type has no icon (${icon#"$prefix/"})"
done <<'TYPES'
ventes.mcd application/x-vandrel-mcd
VENTES.MLR application/x-vandrel-mlr
VENTES.MGA application/x-vandrel-mga
Commande.maq application/x-vandrel-maq
VR_Demo.ws application/x-vandrel-workspace
DOSS0001.DSR application/x-vandrel-dossier
TYPES
# The opener as GIO finds it (xdg-mime's own search splits XDG_DATA_DIRS at
# the prefix's space).
for type in application/x-vandrel-mcd application/x-vandrel-mlr application/x-vandrel-mga application/x-vandrel-maq; do
  got=$(LC_ALL=C gio mime "$type" 2>&1 | sed -n 's/^Default application for .*: //p') || true
  [ "$got" = "vandrel.desktop" ] || fail "$type opens with '$got', not vandrel.desktop"
done

# The installed program on the model, offscreen, as a user who has run it
# before (a first run asks the user's name). Once it waits for events (it
# has taken SIGTERM), the session's end closes it.
config="$root/config"
mkdir -p "$config"
cat >"$config/registry.reg" <<'SETTINGS'
; Vandrel settings, UTF-8
[Software\Talmir\Vandrel\4.2\Vandrel]
"Langue"=dword:00000000
[Software\Talmir\Vandrel\4.2\Chemins]
[Software\Talmir\Vandrel\4.2\Utilisateur]
"Nom"=sz:"Anne"
SETTINGS
# The sanitizers' report of a sanitized build; the cache of the font
# configuration lives until the process ends, as in every test.
printf 'leak:libfontconfig.so\n' >"$root/leaks.supp"
(cd "$files" && QT_QPA_PLATFORM=offscreen VANDREL_CONFIG_DIR="$config" LSAN_OPTIONS="suppressions=$root/leaks.supp" \
  exec "$prefix/bin/vandrel" ventes.mcd >"$root/program.log" 2>&1) &
pid=$!
waiting() { # the program's signal handlers include SIGTERM's
  local caught
  caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$caught" ] && (( (16#$caught >> 14) & 1 ))
}
for _ in $(seq 1 600); do
  waiting && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
ended() { ! kill -0 "$pid" 2>/dev/null; }
status=0
if waiting; then
  kill -TERM "$pid"
  for _ in $(seq 1 300); do
    ended && break
    sleep 0.2
  done
  if ! ended; then
    fail "the program did not end within a minute of SIGTERM"
  else
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    grep -qF "$files/ventes.mcd" "$config/registry.reg" || fail "the model is not among the recent files"
  fi
else
  ! ended || wait "$pid" || status=$?
  fail "the program did not come to wait for events (status $status)"
fi
if ! ended; then
  kill -KILL "$pid"
  wait "$pid" || true
fi
pid=""
if [ $failures -gt 0 ] && [ -s "$root/program.log" ]; then
  echo "The program wrote:"
  tail -n 40 "$root/program.log"
fi

[ $failures -eq 0 ] && echo "install test: the installed program registers its file types and runs"
exit $((failures > 0))
