#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop and a new user find there:
# every installed piece in its place, the sample library whole, the desktop entry, the AppStream
# file and the man page accepted by their validators, and the installed launcher starting the
# installed program. Usage: check_install.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
prefix=$work/prefix
failures=0

fail() {
    printf 'FAILED: %s\n' "$1" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.vantrel.Vantrel
for file in bin/vantrel libexec/vantrel/vantrel; do
    if [ ! -f "$prefix/$file" ] || [ ! -x "$prefix/$file" ]; then
        fail "$file is not an installed program"
    fi
done
for file in "share/applications/$id.desktop" "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/metainfo/$id.metainfo.xml" share/man/man1/vantrel.1 share/doc/vantrel/user-guide.html; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done
for picture in "$source"/docs/screenshots/*.png; do
    [ -e "$picture" ] || continue
    [ -s "$prefix/share/doc/vantrel/screenshots/${picture##*/}" ] || fail "the guide's picture ${picture##*/} is missing"
done
diff -r "$source/library/Source" "$prefix/share/vantrel/Source" >/dev/null || fail "the installed sample library differs from library/"

# A validator that is not installed is skipped, and says so.
validate() {
    local tool=$1
    shift
    if ! command -v "$tool" >/dev/null; then
        printf 'SKIPPED: %s is not installed (scripts/install-deps.sh installs it)\n' "$tool"
        return
    fi
    "$tool" "$@" || fail "$tool $*"
}
validate desktop-file-validate "$prefix/share/applications/$id.desktop"
# The menu entry starts the installed launcher by its full path, quoted as the entry's format asks
# also where the prefix holds a blank, a dollar sign or a quote.
exec_line() { grep '^Exec=' "$1/share/applications/$id.desktop"; }
[ "$(exec_line "$prefix")" = "Exec=\"$prefix/bin/vantrel\"" ] || fail "the desktop entry runs $(exec_line "$prefix")"
odd_prefix="$work/odd \$prefix \"quoted\""
cmake --install "$build" --prefix "$odd_prefix" >/dev/null
[ "$(exec_line "$odd_prefix")" = "Exec=\"$work/odd \\\\\$prefix \\\\\"quoted\\\\\"/bin/vantrel\"" ] ||
    fail "the desktop entry under an odd prefix runs $(exec_line "$odd_prefix")"
validate desktop-file-validate "$odd_prefix/share/applications/$id.desktop"
validate appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml"
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/vantrel.1" 2>&1 >/dev/null) ||
        fail "man -l vantrel.1"
    [ -z "$warnings" ] || fail "man -l vantrel.1 warns: $warnings"
else
    printf 'SKIPPED: man is not installed (scripts/install-deps.sh installs it)\n'
fi

# The installed launcher finds the installed program and samples by itself: the program runs
# (offscreen) in the freshly filled library until it is stopped.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
unset VANTREL_PROGRAM VANTREL_SAMPLES
status=0
timeout 5 "$prefix/bin/vantrel" >"$work/output" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the installed program did not keep running (status $status): $(cat "$work/output")"
[ -f "$XDG_DATA_HOME/vantrel/Source/Include/cywin.SrcCde" ] || fail "the library was not filled from the installed samples"
grep -q '^Item14=cywin' "$XDG_CONFIG_HOME/Vantrel.ini" || fail "the first settings file does not list the samples"

[ "$failures" -eq 0 ] || exit 1
echo "install checks passed"
