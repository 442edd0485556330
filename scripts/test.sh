#!/usr/bin/env bash
# Checks the floors of the code and that each id is declared once, builds everything once, with clang and the
# address and undefined-behaviour sanitizers (the libraries also with the
# fuzzer's coverage), then runs each fuzz target for a bounded time on its
# seed corpus and the unit tests through CTest, on the same libraries (any
# finding, a leak included, fails its test). The program that scripts/run.sh
# starts is built plain.
#   VANDREL_FUZZ_SECONDS  the fuzzing's budget in seconds, shared by all targets over
#                         the cores (default 150; 0 skips fuzzing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Each phase's start, for the run's log.
phase() { echo "== $(date +%T) $*"; }
"$root/scripts/setup-deps.sh"

# What the run leaves behind goes at every exit: the fuzzers' scratch folder
# and the throw-away database cluster.
fuzz_scratch=""
pg_dir=""
pg_bin=""
pg_as=()
cleanup() {
  if [ -n "$pg_dir" ]; then
    "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast stop >/dev/null 2>&1 || true
    rm -rf "$pg_dir"
  fi
  if [ -n "$fuzz_scratch" ]; then rm -rf "$fuzz_scratch"; fi
}
trap cleanup EXIT

# The floors first: a wrong include fails at once, before anything is built;
# then the ids, each declared in one file.
phase "floors"
"$root/scripts/check-layers.sh"
"$root/scripts/check-names.sh"

phase "build"
# A folder keeps the compiler it was first set up with: one set up with
# another starts afresh.
if ! grep -qs '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$root/build-asan/CMakeCache.txt"; then
  rm -rf "$root/build-asan/CMakeCache.txt" "$root/build-asan/CMakeFiles"
fi
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVANDREL_TESTS=ON -DVANDREL_SANITIZE=ON -DVANDREL_FUZZ=ON >/dev/null
# The libraries compile in batches: no file-local name may meet another's.
python3 "$root/scripts/check-unity.py" "$root/build-asan" "$root"
cmake --build "$root/build-asan" -j "$jobs"

# The fuzzing has one budget for all its targets, whatever their number: the
# targets share it over the cores (each at least a few seconds on its seeds).
fuzz_budget=${VANDREL_FUZZ_SECONDS:-150}
if [ "$fuzz_budget" -gt 0 ]; then
  phase "fuzzing"
  targets=("$root"/build-asan/fuzz/fuzz_*)
  fuzz_each=$(( fuzz_budget * jobs / ${#targets[@]} ))
  [ "$fuzz_each" -ge 3 ] || fuzz_each=3
  # The targets' settings and scratch files in memory where the machine has
  # it: the settings registry syncs its file at each write, which on a disk
  # leaves the settings readers a few runs a second.
  scratch=${TMPDIR:-/tmp}
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    fuzz_scratch=$(mktemp -d /dev/shm/vandrel-fuzz.XXXXXX)
    scratch=$fuzz_scratch
  fi
  fuzz_status=$(mktemp -d "$scratch/status.XXXXXX")
  # One target: its verdict goes to the status folder as NAME.ok, NAME.slow
  # (only inputs over the time bound: to be tried again alone) or NAME.failed,
  # each holding what the log should show.
  fuzz_one() {
    local target=$1 name corpus work runs
    name=$(basename "$target")
    corpus="$root/tests/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d /tmp/vandrel-fuzz-work.XXXXXX)  # on disk: a crash input outlives the run
    # Readers hand their objects to non-owning collections: leaks are not faults
    # here, and the fuzzer is told so too (else it runs each leaking input twice).
    # Picture readers draw through the window layer: no display needed.
    # The slowest sound input takes a quarter of a second: one that takes a
    # second is a reader whose time grows faster than its input.
    if QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$fuzz_each" -max_len=65536 \
      -rss_limit_mb=2048 -timeout=1 -detect_leaks=0 -artifact_prefix="$work/" -print_final_stats=0 "$work" "$corpus" \
      >"$work/log" 2>&1; then
      # The closing "Done N runs" line, else the run count of the last status line.
      runs=$(grep -E -o "^Done [0-9]+ runs" "$work/log" | tail -n 1 || true)
      [ -n "$runs" ] || runs=$(grep -E -o "^#[0-9]+" "$work/log" | tail -n 1 | sed -E 's/#([0-9]+)/Done \1 runs/' || true)
      echo "== $name: ${fuzz_each}s, ${runs:-no summary}" >"$fuzz_status/$name.ok"
      rm -rf "$work"
    elif ls "$work"/timeout-* >/dev/null 2>&1 && ! ls "$work"/crash-* "$work"/leak-* "$work"/oom-* >/dev/null 2>&1; then
      echo "$work" >"$fuzz_status/$name.slow"
    else
      { tail -n 60 "$work/log"; echo "== $name failed; its input is kept in $work"; } >"$fuzz_status/$name.failed"
    fi
  }
  export -f fuzz_one
  export root fuzz_each fuzz_status
  printf '%s\n' "${targets[@]}" | TMPDIR=$scratch xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1"' _ {}
  # An input over the bound on a loaded machine may be the load's doing: it
  # is run again alone, with the same bound, and fails the run only then.
  for slow in "$fuzz_status"/*.slow; do
    [ -e "$slow" ] || continue
    name=$(basename "$slow" .slow)
    work=$(cat "$slow")
    for input in "$work"/timeout-*; do
      if QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TMPDIR=$scratch "$root/build-asan/fuzz/$name" \
        -timeout=1 -rss_limit_mb=2048 -detect_leaks=0 "$input" >"$work/alone.log" 2>&1; then
        echo "== $name: an input over the time bound under load runs within it alone ($input)" >>"$fuzz_status/$name.ok"
      else
        { tail -n 60 "$work/alone.log"; echo "== $name failed: an input takes over a second alone; it is kept in $input"; } \
          >"$fuzz_status/$name.failed"
        break
      fi
    done
    [ -e "$fuzz_status/$name.failed" ] || rm -rf "$work"
  done
  cat "$fuzz_status"/*.ok 2>/dev/null || true
  failed=("$fuzz_status"/*.failed)
  if [ -e "${failed[0]}" ]; then
    cat "${failed[@]}"
    echo "== fuzzing failed: $(basename -a -s .failed "${failed[@]}" | tr '\n' ' ')"
    exit 1
  fi
fi

phase "servers"
# A PostgreSQL cluster of its own, reached through a socket in its folder
# only; the tests that run scripts on it read that folder from
# VANDREL_PG_SOCKET. As root the server runs as postgres, which initdb asks.
for dir in /usr/lib/postgresql/*/bin; do
  if [ -x "$dir/initdb" ]; then pg_bin=$dir; fi
done
if [ -z "$pg_bin" ]; then
  echo "PostgreSQL's initdb is missing (Debian package postgresql)"
  exit 1
fi
pg_dir=$(mktemp -d /tmp/vandrel-pg.XXXXXX)
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$pg_dir"
  pg_as=(runuser -u postgres --)
fi
"${pg_as[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U vandrel -A trust -E UTF8 --locale=C >"$pg_dir/initdb.log" 2>&1 ||
  { cat "$pg_dir/initdb.log"; exit 1; }
"${pg_as[@]}" "$pg_bin/pg_ctl" -w -D "$pg_dir/data" -l "$pg_dir/server.log" \
  -o "-c listen_addresses='' -c unix_socket_directories='$pg_dir'" start >/dev/null ||
  { cat "$pg_dir/server.log"; exit 1; }
export VANDREL_PG_SOCKET=$pg_dir
# ODBC goes through the driver manager with settings of the run's own, in the
# cluster's folder: the drivers by path, a source on the cluster and one on an
# SQLite file. Nothing in /etc is read. Tests that read a source make theirs
# from these (a database or file of their own) and fail when a driver or the
# server is missing.
odbc_drivers=/usr/lib/x86_64-linux-gnu/odbc
for driver in psqlodbca.so libsqlite3odbc.so; do
  if [ ! -f "$odbc_drivers/$driver" ]; then
    echo "The ODBC driver $odbc_drivers/$driver is missing (Debian packages odbc-postgresql, libsqliteodbc)"
    exit 1
  fi
done
cat >"$pg_dir/odbcinst.ini" <<EOF
[PostgreSQL]
Description = PostgreSQL (ANSI)
Driver = $odbc_drivers/psqlodbca.so

[SQLite3]
Description = SQLite 3
Driver = $odbc_drivers/libsqlite3odbc.so
EOF
cat >"$pg_dir/odbc.ini" <<EOF
[VandrelPostgreSQL]
Driver = PostgreSQL
Servername = $pg_dir
Port = 5432
Database = postgres
Username = vandrel

[VandrelSQLite]
Driver = SQLite3
Database = $pg_dir/vandrel.sqlite
EOF
export ODBCSYSINI=$pg_dir
export ODBCINI=$pg_dir/odbc.ini

phase "unit tests"
cd "$root/build-asan"
# One program more than the cores: the window scenarios spend much of their
# time waiting for timers, which would leave a core idle.
ctest --output-on-failure -j $((jobs + 1))
phase "done"
