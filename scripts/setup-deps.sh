#!/usr/bin/env bash
# Installs, with apt, the Debian packages the build and the tests need and
# that are not installed yet. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache mold
  python3                    # the build's check of the libraries' batches (scripts/check-unity.py)
  libgtest-dev libgmock-dev
  qt6-base-dev fonts-dejavu-core   # the user interface, and a font for offscreen tests
  qt6-translations-l10n             # Qt's own dialogs in the program's language
  fonts-liberation2                 # the reference fonts text is measured with
  poppler-utils                     # tests compare printed pages with pictures
  binutils                          # tests list what the plug-in modules export (nm; Debian 12: 2.40-2)
  libreoffice-writer-nogui          # tests read generated RTF documents back (Debian 12: 4:7.4.7-1+deb12u14)
  clang libclang-rt-14-dev   # the test build: its sanitizers and libFuzzer
  libsodium-dev              # the hash of model protection passwords
  libbenchmark-dev           # the benchmark of model files
  postgresql sqlite3         # generated scripts run on real servers (Debian 12: 15+248+deb12u2, 3.40.1-2+deb12u2)
  libsqlite3-dev             # the database layer (platform/dao) over SQLite (Debian 12: 3.40.1-2+deb12u2)
  libpcre2-dev               # the scripts' regular expressions (RegExp) match with PCRE2 (Debian 12: 10.42-1+deb12u2)
  bison                      # the query language's parser is generated at build time (Debian 12: 2:3.8.2+dfsg-1+b1)
  unixodbc unixodbc-dev      # the ODBC reverse reads sources through the driver manager (Debian 12: 2.3.11-2+deb12u1)
  odbc-postgresql            # the PostgreSQL ODBC driver the reverse tests use (Debian 12: 1:13.02.0000-2+b1)
  libsqliteodbc              # the SQLite ODBC driver the reverse tests use (Debian 12: 0.9998-3+b1)
  libxml2-utils              # tests check exported HTML pages with xmllint (Debian 12: 2.9.14+dfsg-1.3~deb12u6)
  default-jdk-headless       # tests compile exported Java frames with javac (Debian 12: 2:1.17-74)
  # The install test: the desktop entry checked, the file types registered
  # and asked for as a desktop does (xdg-mime asks gio on a GNOME desktop).
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin  # (Debian 12: 0.26-1, 2.2-1, 1.1.3-4.1, 2.74.6-2+deb12u8)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
