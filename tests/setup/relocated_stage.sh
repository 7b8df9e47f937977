#!/bin/sh
# relocated_stage.sh STAGE_DIR SOURCE_DIR BUILD_DIR
#
# The staged programs and bundles must not need the build tree. Copies STAGE_DIR into a fresh temporary folder and
# there:
#   - every ELF file has only $ORIGIN-relative RUNPATH/RPATH entries;
#   - lays out a fresh host folder from the copy's xthost, installs the modern XTension into it with the copy's
#     TalliskSetup (driven by a UI script), and runs the installed host on the example tour, whose output must be
#     the tour scenario's;
#   - while they run, the dynamic loader loads nothing from BUILD_DIR (LD_DEBUG=libs).
set -u

if [ $# -ne 3 ]; then
  echo "usage: relocated_stage.sh STAGE_DIR SOURCE_DIR BUILD_DIR" >&2
  exit 2
fi
stage=$1
source_dir=$2
build_dir=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tallisk-relocated-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
failed=0
fail() {
  echo "relocated_stage: $*" >&2
  failed=1
}

cp -a "$stage" "$work/stage" || exit 2
copy=$work/stage

# Only paths relative to the file itself; anything else points into the tree the file was built in.
elf_count=0
find "$copy" -type f >"$work/files"
while IFS= read -r file; do
  [ "$(head -c 4 "$file" | tr -d '\177')" = ELF ] || continue
  elf_count=$((elf_count + 1))
  for entry in $(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p' | tr ':' ' '); do
    case "$entry" in
      '$ORIGIN'*) ;;
      *) fail "$file has the search path \"$entry\"" ;;
    esac
  done
done <"$work/files"
[ "$elf_count" -gt 0 ] || fail "no programs or libraries in $copy"

host=$work/host
app="$host/QuarkXPress 2016.app"
product="Orvanel Tallisk 7.xnt"
cmake -DHOST_FOLDER="$host" -DHOST_VERSION=2016 -DXTHOST="$copy/bin/xthost" \
  -P "$source_dir/tools/xthost/lay_host_folder.cmake" || exit 2

mkdir -p "$work/home" "$work/preferences" "$work/caches" "$work/ld"
HOME=$work/home TALLISK_PREFERENCES_DIR=$work/preferences XDG_CACHE_HOME=$work/caches TALLISK_FILE_DATE=1476000000 TZ=UTC
export HOME TALLISK_PREFERENCES_DIR XDG_CACHE_HOME TALLISK_FILE_DATE TZ
unset TALLISK_MAIN_BUNDLE LD_LIBRARY_PATH

cat >"$work/install.ui" <<UI
answer path "$app"
click chooseApplicationButton
click installButton
print
UI
status=0
LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld/setup" \
  "$copy/installers/TalliskSetup.app/Contents/MacOS/TalliskSetup" --ui-script "$work/install.ui" \
  >"$work/setup.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "TalliskSetup ended with status $status"
grep -q 'afterInstallationMessage: label "The XTension was successfully installed."' "$work/setup.out" ||
  fail "TalliskSetup did not report the installation"
[ -f "$host/XTensions/$product/Contents/Info.plist" ] || fail "$product is not in $host/XTensions"

status=0
(cd "$source_dir" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld/host" \
  "$app/Contents/MacOS/xthost" --host-version 2016 --open examples/brochure.json --script examples/tour.xth) \
  >"$work/host.out" 2>"$work/host.err" || status=$?
[ "$status" -eq 0 ] || fail "xthost ended with status $status"
# The scenario's host folder holds the host-10 build too, which this host refuses; this one holds only the installed.
grep -v '^Orvanel Tallisk 6.xnt refused' "$source_dir/tests/scenarios/examples_tour.expected" >"$work/tour.expected"
diff -u "$work/tour.expected" "$work/host.out" >"$work/host.diff" ||
  fail "the tour's output differs from tests/scenarios/examples_tour.expected"

# Every library whose initialiser ran lies outside the build tree (system libraries, or inside the copy).
loaded=$(cat "$work"/ld/* 2>/dev/null | sed -n 's/.*calling init: //p')
[ -n "$loaded" ] || fail "the dynamic loader reported nothing (LD_DEBUG)"
echo "$loaded" | grep -q -F -x "$copy/installers/TalliskSetup.app/Contents/MacOS/../Frameworks/libtallisk_platform.so" ||
  fail "TalliskSetup did not load the platform library from inside its bundle"
echo "$loaded" | grep -q -F -x "$app/Contents/MacOS/../Frameworks/libtallisk_platform.so" ||
  fail "xthost did not load the platform library from inside its bundle"
if echo "$loaded" | grep -F "$build_dir/" | grep -v -F "$work/"; then
  fail "libraries were loaded from the build tree $build_dir"
fi

if [ "$failed" -ne 0 ]; then
  for out in setup.out host.diff host.err; do
    [ -s "$work/$out" ] && { echo "--- $out:" >&2; tail -n 40 "$work/$out" >&2; }
  done
else
  echo "relocated_stage: $elf_count ELF files, installed and ran from $copy"
fi
exit "$failed"
