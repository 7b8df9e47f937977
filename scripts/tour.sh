#!/usr/bin/env bash
# The main job: builds the project, lays out a fresh host application folder, installs the modern XTension into it
# with TalliskSetup (driven by a UI script), and runs the host from that folder on the example layout with the tour
# script.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)"

stage="$root/build/stage"
host="$root/build/tour-host"
app="$host/QuarkXPress 2016.app"
product="Orvanel Tallisk 7.xnt"

# A fresh host folder: "QuarkXPress 2016.app" (its Info.plist and the host program) beside an empty XTensions folder.
cmake -DHOST_FOLDER="$host" -DHOST_VERSION=2016 -DXTHOST="$stage/bin/xthost" -DFRESH=ON \
  -P "$root/tools/xthost/lay_host_folder.cmake"

# TalliskSetup as a person would use it: choose the host application in the open panel, press Install, look.
ui="$root/build/tour-install.ui"
cat >"$ui" <<UI
answer path "$app"
click chooseApplicationButton
click installButton
print
record
quit
UI
echo "== TalliskSetup"
"$stage/installers/TalliskSetup.app/Contents/MacOS/TalliskSetup" --ui-script "$ui"
if [ ! -f "$host/XTensions/$product/Contents/Info.plist" ]; then
  echo "tour: TalliskSetup did not install $product into $host/XTensions" >&2
  exit 1
fi

echo "== xthost"
# The tour starts from fresh preferences and caches, so that it shows the same palette every time.
export TALLISK_PREFERENCES_DIR="$host/Preferences" XDG_CACHE_HOME="$host/Caches"
rm -rf "$TALLISK_PREFERENCES_DIR" "$XDG_CACHE_HOME"
exec "$app/Contents/MacOS/xthost" --host-version 2016 \
  --open "$root/examples/brochure.json" --script "$root/examples/tour.xth"
