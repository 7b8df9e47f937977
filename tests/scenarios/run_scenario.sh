#!/bin/sh
# run_scenario.sh XTHOST STAGE_DIR SOURCE_DIR SCRIPT EXPECTED
#
# Runs XTHOST on SCRIPT from SOURCE_DIR (so that layout paths in the options are relative to the project), with the
# options of the script's first line "# args: ...", fresh preferences and caches folders, and, unless the options
# name one, the host folder STAGE_DIR/hosts/VERSION of the --host-version asked for (2016 by default). Passes when
# the program succeeds and its standard output equals EXPECTED. With TALLISK_UPDATE_SCENARIOS=1 the output is
# written to EXPECTED instead.
set -u

if [ $# -ne 5 ]; then
  echo "usage: run_scenario.sh XTHOST STAGE_DIR SOURCE_DIR SCRIPT EXPECTED" >&2
  exit 2
fi
xthost=$1
stage=$2
source_dir=$3
script=$4
expected=$5

if [ ! -r "$script" ]; then
  echo "run_scenario: cannot read the script $script" >&2
  exit 2
fi

first=$(head -n 1 "$script")
case "$first" in
  "# args:"*) options=${first#"# args:"} ;;
  *) options="" ;;
esac
# The options are the project's own test text; quotes in them group words.
eval "set -- $options"

version=2016
has_app_folder=no
previous=""
for word in "$@"; do
  [ "$previous" = "--host-version" ] && version=$word
  [ "$word" = "--app-folder" ] && has_app_folder=yes
  previous=$word
done
[ "$version" = "2015" ] && version=2016
if [ "$has_app_folder" = no ]; then
  set -- "$@" --app-folder "$stage/hosts/$version"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tallisk-scenario-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/preferences" "$work/caches" "$work/home"
TALLISK_PREFERENCES_DIR="$work/preferences"
XDG_CACHE_HOME="$work/caches"
HOME="$work/home"
# Files report one fixed modification date, whatever the checkout gave them.
TALLISK_FILE_DATE=1476000000
# Dates shown in the user's time zone read the same on every machine.
TZ=UTC
export TALLISK_PREFERENCES_DIR XDG_CACHE_HOME HOME TALLISK_FILE_DATE TZ

cd "$source_dir" || exit 2
status=0
"$xthost" "$@" --script "$script" > "$work/stdout" 2> "$work/stderr" || status=$?

if [ "${TALLISK_UPDATE_SCENARIOS:-0}" = 1 ]; then
  cp "$work/stdout" "$expected"
  echo "run_scenario: wrote $expected"
fi

failed=0
if [ "$status" -ne 0 ]; then
  echo "run_scenario: xthost ended with status $status" >&2
  failed=1
fi
if ! diff -u "$expected" "$work/stdout"; then
  echo "run_scenario: the output differs from $expected" >&2
  failed=1
fi
if [ "$failed" -ne 0 ] && [ -s "$work/stderr" ]; then
  echo "--- standard error:" >&2
  cat "$work/stderr" >&2
fi
exit "$failed"
