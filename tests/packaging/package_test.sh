#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates the desktop entry and
# AppStream metadata; then builds the Debian package, installs it with dpkg,
# runs the installed `vokabino` through the start-up cancel check and a first
# try with the sample clip, and removes the package again. usage: package_test.sh BUILD_DIR
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
e2e="$here/../e2e"
. "$e2e/lib.sh"
work=$(mktemp -d)  # removed at exit by lib.sh

cmake --install "$build" --prefix "$work/prefix" >/dev/null
app=org.vokabino.Vokabino
check "desktop entry is valid" desktop-file-validate "$work/prefix/share/applications/$app.desktop"
check "AppStream metadata is valid" appstreamcli validate --no-net --pedantic \
  "$work/prefix/share/metainfo/$app.metainfo.xml"
check "icons in every size" test "$(find "$work/prefix/share/icons/hicolor" -name "$app.*" | wc -l)" -eq 8
check "the player sits behind the launcher" test -x "$work/prefix/libexec/vokabino/vokabino"
check "the compact lookups sit beside the service" test -x "$work/prefix/bin/vokabino-lexical"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/vokabino_*.deb 2>/dev/null | head -n1)
check "the Debian package is built" test -n "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
# The package names in Depends, one a line: entries split at their commas,
# each the first of its alternatives (a name after "|" may be installed
# instead of it: the package does not depend on it), version and architecture
# qualifiers dropped. A name must be one of them whole ("apertium" is not in
# "apertium-eng-spa").
depended=$(tr ',' '\n' <<<"$depends" | sed -E 's/\|.*//; s/[[(].*//; s/:[a-z0-9-]+//; s/^[[:space:]]+//; s/[[:space:]]+$//')
for needed in libqt6widgets6 libmpv2 libpng16-16 fonts-liberation2 qt6-translations-l10n apertium apertium-eng-spa apertium-fr-es apertium-eng-cat apertium-fra-cat hunspell-fr dict-freedict-eng-fra libtomlplusplus3 ca-certificates; do
  check "the package depends on $needed" grep -qxF "$needed" <<<"$depended"
done

# Installing takes root: without it, what was checked above stands, and the
# rest (the installed program) is skipped, said so (CTest's skip status).
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: not root: the package cannot be installed here, nor the installed program tried"
  finish || exit 1
  exit 77
fi
# The package is system-wide: another copy of this test (another checkout on
# the same machine) must not install or remove it meanwhile, so it waits its turn.
exec 9>/tmp/vokabino-package-test.lock
require "no other package test holds the machine for 10 minutes" flock -w 600 9
# Runs dpkg with the arguments given. dpkg refuses at once while another
# package tool holds its lock: that is retried for up to 5 minutes; any other
# outcome is dpkg's answer.
dpkg_in_turn() {
  local deadline=$(($(now_ms) + 300000)) rc
  while true; do
    dpkg "$@" >"$work/dpkg.txt" 2>&1
    rc=$?
    if [ "$rc" -eq 0 ] || ! grep -q "locked by another process" "$work/dpkg.txt"; then break; fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
      echo "not seen within 300 s: the dpkg lock free"
      break
    fi
    sleep 1
  done
  cat "$work/dpkg.txt"
  return "$rc"
}
check "the package installs with dpkg" dpkg_in_turn -i "$deb"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"
SCENARIOS=cancel VOKABINO=/usr/bin/vokabino "$e2e/startup_e2e.sh"
check "the installed vokabino passes the cancel check" test $? -eq 0
check "it made its cache folder" test -d "$XDG_CACHE_HOME/vokabino"
# The command stops the service it started. One left behind would also hold
# this test's output open, and CTest would wait for it until its time-out:
# it is said, then stopped.
installed_service_gone() {
  ! pgrep -f '^/usr/bin/vokabino-translate' >/dev/null
}
check "the installed vokabino leaves no service running" \
  poll_until "$exit_limit" "no /usr/bin/vokabino-translate left" installed_service_gone
pkill -f '^/usr/bin/vokabino-translate'
# The newcomer's first try, with the installed command and the sample clip:
# the package's own service answers space with French, and goes at the end.
"$here/../../scripts/make-sample" "$work/sample"
WALK_COMMAND=/usr/bin/vokabino WALK_VIDEO="$work/sample/sample.mp4" "$e2e/run_e2e.sh"
check "the installed vokabino passes the first try" test $? -eq 0
pkill -f '^/usr/bin/vokabino-translate'
check "the package removes cleanly" dpkg_in_turn -r vokabino
exec 9>&-
finish
