# Shared by run.sh and test.sh: install what is missing, configure, build.
# Sourced, not run: it leaves LMV_BUILD_DIR set for the caller.

LMV_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LMV_BUILD_DIR=${LMV_BUILD_DIR:-$LMV_SOURCE_DIR/build}

LMV_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache git
  qt6-base-dev qt6-translations-l10n qt6-webengine-dev libgl-dev libturbojpeg0-dev libjpeg62-turbo-dev libsqlite3-dev libcurl4-openssl-dev libexiv2-dev
  libsdl2-mixer-dev libsodium-dev libxrandr-dev libx11-dev libxss-dev libxext-dev libxcb1-dev libxcb-xtest0-dev
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  xvfb xauth openbox fonts-liberation2 tinyproxy-bin python3 sqlite3 locales ffmpeg
  xdg-utils shared-mime-info desktop-file-utils libglib2.0-bin xscreensaver
  clang libclang-rt-14-dev qt6-wayland weston
  libvips-tools dbus-daemon
  dpkg-dev lintian appstream xdotool x11-apps
)

# The web engine of the map window refuses to run as root inside its sandbox.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

lmv_install_packages() {
  local missing=()
  for package in "${LMV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A throw-away CI machine need not sync every unpacked file to disk.
  local unsafe_io=()
  [ -n "${CI:-}" ] && unsafe_io=(-o Dpkg::Options::=--force-unsafe-io)
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${unsafe_io[@]}" "${missing[@]}"
}

lmv_build() {
  if [ ! -f "$LMV_BUILD_DIR/build.ninja" ]; then
    cmake -S "$LMV_SOURCE_DIR" -B "$LMV_BUILD_DIR" --preset default >/dev/null || return 1
  fi
  cmake --build "$LMV_BUILD_DIR" --parallel "$(nproc)"
}

# The Debian package of the build, made by cpack from the built tree (the
# install prefix of the preset); prints the package's path.
lmv_package() {
  cmake -S "$LMV_SOURCE_DIR" -B "$LMV_BUILD_DIR" --preset default >/dev/null || return 1
  cmake --build "$LMV_BUILD_DIR" --parallel "$(nproc)" >/dev/null || return 1
  ( cd "$LMV_BUILD_DIR" && cpack -G DEB >/dev/null ) || return 1
  ls -t "$LMV_BUILD_DIR"/lumivista_*.deb | head -n 1
}

# The picture decoders' fuzzer (preset "fuzz": clang with libFuzzer and the
# sanitizers), built from the same library targets as the programs. Its
# folder is the preset's.
export LMV_FUZZ_DIR=$LMV_SOURCE_DIR/build-fuzz
lmv_build_fuzzer() {
  ( cd "$LMV_SOURCE_DIR" &&
    { [ -f "$LMV_FUZZ_DIR/build.ninja" ] || cmake --preset fuzz >/dev/null; } &&
    cmake --build --preset fuzz --parallel "$(nproc)" )
}

# Folders of the install for the programs run from the build tree.
lmv_install_folders() {
  export LMV_SYSTEM_DIR=${LMV_SYSTEM_DIR:-$LMV_BUILD_DIR/bin}
  export LMV_WINDOWS_DIR=${LMV_WINDOWS_DIR:-$LMV_BUILD_DIR/bin}
  export LMV_PROGRAM_FILES_DIR=${LMV_PROGRAM_FILES_DIR:-$LMV_BUILD_DIR/bin}
}
