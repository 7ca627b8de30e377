#!/usr/bin/env bash
# The Debian package on this machine's own system: it builds from the built
# tree, lintian finds no error, it installs over an older one, its programs
# run as a user made for the test (the viewer in a real window, the screen
# saver from xscreensaver's programs folder), the tests of the build folder
# still pass with it installed, and a purge takes every file of it away.
# The user's files stay as they are through the upgrade and the purge.
# Needs root (it installs and purges the package and makes the user).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/setup.sh"
source "$here/../../scripts/xvfb.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "package tests skipped: they install the package and need root" >&2
  exit 0
fi

user=lmvpackagetest
installed=/usr/lib/lumivista
saver_link=/usr/libexec/xscreensaver/Lumivista.scr
work=$(mktemp -d /tmp/lmv-package.XXXXXX)
chmod 755 "$work"
home=$work/home
runtime=$work/run
xvfb_pid=

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

cleanup() {
  local pid
  if id "$user" >/dev/null 2>&1; then
    for pid in $(pgrep -u "$user" || true); do kill "$pid" 2>/dev/null || true; done
    sleep 1
    for pid in $(pgrep -u "$user" || true); do kill -KILL "$pid" 2>/dev/null || true; done
    userdel "$user" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  if dpkg-query -W -f='${Status}' lumivista 2>/dev/null | grep -q installed; then
    apt-get purge -y -qq lumivista >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to SECONDS for the command to succeed.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 4))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  return 1
}

as_user() {
  runuser -u "$user" -- env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" \
    SDL_AUDIODRIVER=dummy LANG=C.UTF-8 "$@"
}

apt_install() {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install $*"; }
}

user_files() { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# The process of the user's whose executable is the file, with its command line matching the pattern.
user_process() {
  local pid
  for pid in $(pgrep -u "$user" || true); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$1" ] || continue
    tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qE -e "$2" && { echo "$pid"; return 0; }
  done
  return 1
}

# A screenshot of the rectangle shows the panorama.
panorama_on_screen() {
  xwd -root -silent -display "$DISPLAY" >"$work/screen.xwd" &&
    ffmpeg -loglevel error -y -i "$work/screen.xwd" -f image2pipe -vcodec ppm "$work/screen.ppm" &&
    python3 "$here/picture_on_screen.py" "$work/screen.ppm" "$@"
}

check_package() {
  local depends name
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for name in $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/:.*//' | tr -d ' '); do
    case $name in
      *-dev | g++* | gcc* | clang* | cmake | ninja-build | pkg-config | ccache) fail "the package depends on $name" ;;
    esac
  done
  echo "$depends" | grep -q 'libqt6widgets6' || fail "the toolkit is missing from Depends"
  echo "$depends" | grep -q 'libcurl' || fail "the web library loaded on first use is missing from Depends"
  lintian --fail-on error "$deb" || fail "lintian reports an error"
  pass "the package builds, depends on no build package, and lintian finds no error"
}

# An older version of the same package, to install over.
make_older_package() {
  local version
  version=$(dpkg-deb -f "$deb" Version)
  dpkg-deb -R "$deb" "$work/older"
  sed -i "s/^Version: .*/Version: $version~older/" "$work/older/DEBIAN/control"
  dpkg-deb --root-owner-group -b "$work/older" "$work/lumivista-older.deb" >/dev/null
}

make_user() {
  useradd --no-create-home --home-dir "$home" --shell /bin/sh "$user"
  mkdir -p "$home/Documents/Lumivista" "$home/.config/Corvane" "$runtime"
  "$LMV_BUILD_DIR/bin/lmvdemo" --folder "$home/Documents/Lumivista" >/dev/null
  picture=$home/Documents/Lumivista/Schilthorn.jpg
  # The user's settings and list: no splash, no first-run question, one picture in the show's list.
  local store=(env LMV_REGISTRY="$home/.config/Corvane/registry.sqlite3" "$LMV_BUILD_DIR/bin/lmvreg")
  local viewer='Software\Corvane\Lumivista' saver='Software\Corvane\LumivistaScreenSaver'
  "${store[@]}" set "$viewer" SplashDisplay 0 >/dev/null
  "${store[@]}" set "$viewer" SignalNewVersion 1 >/dev/null
  "${store[@]}" set --string "$saver\\Image1" Filename "$picture" >/dev/null
  "${store[@]}" set "$saver" NumberOfImagesInList 1 >/dev/null
  "${store[@]}" set "$saver" CurrentImageInList 1 >/dev/null
  "${store[@]}" set "$saver" UseImageList 1 >/dev/null
  printf '[Image1]\nFilename=%s\n' "$picture" >"$home/Documents/Lumivista/Alps.lmq"
  # xscreensaver shows the installed screen saver, run from its own programs folder.
  printf 'mode:\t\tone\nselected:\t0\nlock:\t\tFalse\nsplash:\t\tFalse\nprograms:\t"Lumivista" %s /s \\n\n' \
    "$saver_link" >"$home/.xscreensaver"
  chown -R "$user:" "$home" "$runtime"
  chmod 700 "$runtime"
}

check_upgrade_keeps_user_files() {
  apt_install "$work/lumivista-older.deb"
  user_files >"$work/before-upgrade"
  apt_install "$deb"
  [ "$(dpkg-query -W -f='${Version}' lumivista)" = "$(dpkg-deb -f "$deb" Version)" ] || fail "the upgrade did not happen"
  user_files | diff "$work/before-upgrade" - || fail "the upgrade changed the user's files"
  pass "installed over an older package, the user's settings and lists are kept"
}

check_desktop_files() {
  local entry
  appstreamcli validate --no-net $(dpkg-query -L lumivista | grep '\.metainfo\.xml$') || fail "appstreamcli validate"
  for entry in $(dpkg-query -L lumivista | grep '\.desktop$'); do
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  done
  local exec program
  exec=$(sed -n 's/^Exec=//p' /usr/share/applications/screensavers/Lumivista.desktop)
  program=$(echo "$exec" | sed 's/^"\([^"]*\)".*/\1/; t; s/ .*//')
  [ "$program" = "$saver_link" ] && [ -x "$program" ] &&
    [ "$(readlink -f "$program")" = "$installed/Lumivista.scr" ] ||
    fail "MATE's screen-saver entry runs '$program', not the screen saver in its programs folder"
  pass "the metadata and desktop entries validate; MATE's screen-saver entry names $program"
}

check_viewer_window() {
  as_user Lumivista "$picture" >"$work/viewer.log" 2>&1 &
  local window= viewer
  wait_for 60 xdotool search --name 'Schilthorn\.jpg' || { cat "$work/viewer.log" >&2; fail "no viewer window"; }
  window=$(xdotool search --name 'Schilthorn\.jpg' | head -n 1)
  viewer=$(xdotool getwindowpid "$window")
  [ "$(readlink "/proc/$viewer/exe")" = "$installed/Lumivista" ] || fail "the window is not the installed viewer's"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wait_for 30 panorama_on_screen "$X" "$Y" "$WIDTH" "$HEIGHT" || panorama_on_screen "$X" "$Y" "$WIDTH" "$HEIGHT" ||
    fail "the viewer's window does not show the panorama"
  # It found the screen saver beside it, and its link among the system's screen savers.
  wait_for 30 grep -qxF "TryExec=$saver_link" "$home/.local/share/applications/screensavers/Lumivista.desktop" ||
    fail "the viewer's own screen-saver entry does not name $saver_link"
  as_user Lumivista SHUTDOWN
  wait_for 60 sh -c "! kill -0 $viewer" || fail "the viewer did not close on SHUTDOWN"
  pass "the installed viewer shows the demo panorama in its window and finds its screen saver"
}

check_xscreensaver() {
  local saver pid
  as_user xscreensaver -no-splash >"$work/xscreensaver.log" 2>&1 &
  wait_for 30 as_user xscreensaver-command -version || fail "xscreensaver did not start"
  as_user xscreensaver-command -activate >/dev/null
  wait_for 60 user_process "$installed/Lumivista.scr" "^$saver_link /s" ||
    { cat "$work/xscreensaver.log" >&2; fail "xscreensaver did not run $saver_link"; }
  saver=$(user_process "$installed/Lumivista.scr" "^$saver_link /s")
  wait_for 30 panorama_on_screen 0 0 100000 100000 || panorama_on_screen 0 0 100000 100000 ||
    fail "the screen saver does not show the panorama"
  as_user xscreensaver-command -deactivate >/dev/null
  wait_for 30 sh -c "! kill -0 $saver" || fail "the screen saver did not end when xscreensaver stopped it"
  # The settings window lists it, selected, and previews it; its description lies where that window reads it.
  as_user xscreensaver-settings >"$work/settings.log" 2>&1 &
  wait_for 60 user_process "$installed/Lumivista.scr" "--window-id" ||
    { cat "$work/settings.log" >&2; fail "xscreensaver's settings window does not preview the screen saver"; }
  for pid in $(pgrep -u "$user" -f xscreensaver-settings || true); do kill "$pid"; done
  python3 -c 'import sys, xml.etree.ElementTree as t; sys.exit(t.parse(sys.argv[1]).getroot().get("_label") != "Lumivista")' \
    /usr/share/xscreensaver/config/lumivista.scr.xml || fail "no description of the screen saver for xscreensaver"
  as_user xscreensaver-command -exit >/dev/null || true
  wait_for 30 sh -c "! pgrep -u $user -x xscreensaver" || fail "xscreensaver did not exit"
  pass "xscreensaver runs the screen saver from $saver_link, and its settings window lists and previews it"
}

check_build_folder_tests() {
  ( lmv_install_folders &&
    ctest --test-dir "$LMV_BUILD_DIR" --output-on-failure --timeout 300 -j 2 \
      -R 'Association|ScreenSaverEntry|LocateScreenSaver|XScreenSaver|Sibling' >"$work/ctest.log" 2>&1 ) ||
    { cat "$work/ctest.log" >&2; fail "the build folder's tests fail with the package installed"; }
  pass "the build folder's tests of associations and screen savers pass with the package installed"
}

check_purge() {
  local path left=0
  dpkg-query -L lumivista >"$work/files"
  user_files >"$work/before-purge"
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq lumivista >"$work/apt.log" 2>&1 || fail "apt-get purge"
  while IFS= read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A folder may stay when another package owns it or still keeps files in it.
    if [ -d "$path" ] && ! [ -L "$path" ]; then
      dpkg-query -S "$path" >/dev/null 2>&1 && continue
      [ -n "$(ls -A "$path")" ] && continue
    fi
    echo "left behind: $path" >&2
    left=1
  done <"$work/files"
  [ "$left" -eq 0 ] || fail "apt-get purge left files of the package behind"
  [ ! -e "$installed" ] || fail "$installed is still there"
  user_files | diff "$work/before-purge" - || fail "the purge changed the user's files"
  pass "apt-get purge takes every file of the package away and leaves the user's files alone"
}

deb=$(lmv_package)
lmv_start_xvfb 1920x1080x24 "$work/Xvfb.log"
xvfb_pid=$LMV_XVFB_PID
if dpkg-query -W -f='${Status}' lumivista 2>/dev/null | grep -q installed; then
  apt-get purge -y -qq lumivista >/dev/null
fi
check_package
make_older_package
make_user
check_upgrade_keeps_user_files
check_desktop_files
check_viewer_window
check_xscreensaver
check_build_folder_tests
check_purge
