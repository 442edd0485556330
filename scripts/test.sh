#!/usr/bin/env bash
# Checks the floors of the code and that each id is declared once, builds everything once, with clang and the
# address and undefined-behaviour sanitizers (the libraries also with the
# fuzzer's coverage), then runs each fuzz target for a bounded time on its
# seed corpus and the unit tests through CTest, on the same libraries (any
# finding, a leak included, fails its test). The program that scripts/run.sh
# starts is built plain.
#   VANDREL_FUZZ_SECONDS  seconds per fuzz target (default 15; 0 skips fuzzing)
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
cmake --build "$root/build-asan" -j "$jobs"

fuzz_seconds=${VANDREL_FUZZ_SECONDS:-15}
if [ "$fuzz_seconds" -gt 0 ]; then
  phase "fuzzing"
  # One fuzz target per core at a time; the first failure stops the run.
  fuzz_one() {
    local target=$1 name corpus work runs
    name=$(basename "$target")
    corpus="$root/tests/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d /tmp/vandrel-fuzz-work.XXXXXX)  # on disk: a crash input outlives the run
    # Readers hand their objects to non-owning collections: leaks are not faults
    # here, and the fuzzer is told so too (else it runs each leaking input twice).
    # Picture readers draw through the window layer: no display needed.
    # The slowest sound input takes a quarter of a second, even with two
    # targets per core on a loaded machine: one that takes a second is a
    # reader whose time grows faster than its input.
    if QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$fuzz_seconds" -max_len=65536 \
      -rss_limit_mb=2048 -timeout=1 -detect_leaks=0 -artifact_prefix="$work/" -print_final_stats=0 "$work" "$corpus" \
      >"$work/log" 2>&1; then
      # The closing "Done N runs" line, else the run count of the last status line.
      runs=$(grep -E -o "^Done [0-9]+ runs" "$work/log" | tail -n 1 || true)
      [ -n "$runs" ] || runs=$(grep -E -o "^#[0-9]+" "$work/log" | tail -n 1 | sed -E 's/#([0-9]+)/Done \1 runs/' || true)
      echo "== $name: ${fuzz_seconds}s, ${runs:-no summary}"
      rm -rf "$work"
    else
      tail -n 60 "$work/log"
      echo "== $name failed; crash input kept in $work"
      return 1
    fi
  }
  export -f fuzz_one
  export root fuzz_seconds
  # The targets' settings and scratch files in memory where the machine has
  # it: the settings registry syncs its file at each write, which on a disk
  # leaves the settings readers a few runs a second.
  scratch=${TMPDIR:-/tmp}
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    fuzz_scratch=$(mktemp -d /dev/shm/vandrel-fuzz.XXXXXX)
    scratch=$fuzz_scratch
  fi
  printf '%s\n' "$root"/build-asan/fuzz/fuzz_* |
    TMPDIR=$scratch xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" || exit 255' _ {}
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
ctest --output-on-failure -j "$jobs"
phase "done"
