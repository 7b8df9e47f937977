#!/usr/bin/env bash
# The main job: builds the project, lays out a host application folder with the modern XTension in its
# XTensions folder, and runs the host on the example layout with the tour script.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)"

stage="$root/build/stage"
host="$root/build/tour-host"
rm -rf "$host"
mkdir -p "$host/XTensions"
cp -R "$stage/xtensions/Orvanel Tallisk 7.xnt" "$host/XTensions/"

exec "$stage/bin/xthost" --host-version 2016 --app-folder "$host" \
  --open "$root/examples/brochure.json" --script "$root/examples/tour.xth"
