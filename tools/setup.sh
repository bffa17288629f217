#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and play (and, with
# --tests, what the test command needs besides).
# Only what is missing is installed; apt-get runs as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libglew-dev libglu1-mesa-dev libgl1-mesa-dri
  portaudio19-dev libasound2-dev
  fonts-dotgothic16
)
# tools/fuzz.sh: clang with its libFuzzer runtime (not needed for the tests,
# whose corpus replay is built with g++).
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The test command's extras: test and benchmark libraries, the X server and
# tools the tests drive the game with, the format checker, and what the
# generators in tools/ run with.
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils imagemagick sox
    clang-format git python3-pil python3-numpy libsdl1.2-compat
    desktop-file-utils appstream man-db locales
    # The sound servers players have, which tests/e2e/test_sound_paths.sh
    # starts: PipeWire with its ALSA plugin, session manager and PulseAudio
    # server in a private D-Bus session, ALSA's pulse and JACK plugins, JACK.
    pipewire pipewire-alsa pipewire-bin wireplumber pipewire-pulse
    libasound2-plugins dbus jackd2
    # The desktops tests/e2e/test_desktops.sh starts: window managers (kwin
    # with its usual decoration), Weston with XWayland, wmctrl to ask them,
    # and setxkbmap for the keyboard layouts.
    openbox xfwm4 mutter kwin-x11 kwin-style-breeze weston xwayland wmctrl x11-xkb-utils
  )
  # tools/cross_test_aarch64.sh, which the test command runs: a compiler for
  # 64-bit ARM and qemu to run its programs (googletest's sources come with
  # libgtest-dev). Debian has them for x86-64 hosts.
  if [[ $(uname -m) == x86_64 ]]; then
    packages+=(g++-aarch64-linux-gnu qemu-user-static)
  fi
fi
# What tests/e2e/check_silence.sh --jack needs: a JACK server to pace the
# sound in real time and ALSA's plugin that plays into it.
if [[ "${1:-}" == "--silence-check" ]]; then
  packages+=(jackd2 libasound2-plugins)
fi
# What tools/package.sh needs to build the Debian package and check it.
if [[ "${1:-}" == "--package" ]]; then
  packages+=(build-essential debhelper dpkg-dev libx11-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif [[ -t 0 && "${CI:-}" != "true" ]]; then
  sudo=(sudo) # a player at a terminal can type the password
else
  sudo=(sudo -n) # never wait for a password without a terminal (CI has no input)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
