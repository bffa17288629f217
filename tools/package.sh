#!/usr/bin/env bash
# Builds the Debian package zarnovel_<version>_<arch>.deb into the
# repository's top folder and runs lintian over it. Installs what the package
# build needs first. Then: sudo apt install ./zarnovel_*.deb
# The build runs in a copy of the tree, so the checkout gets no build files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh --package

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/zarnovel"
# The tracked files and any not yet committed, without build trees or packages.
tar -C "$root" --exclude=./build --exclude=./.git --exclude='./zarnovel_*' \
    --exclude='*/__pycache__' -cf - . | tar -C "$work/zarnovel" -xf -

(cd "$work/zarnovel" && dpkg-buildpackage -us -uc -b)

# Errors and warnings fail the build; informational tags are shown.
echo "== lintian"
lintian --display-info --show-overrides --fail-on error,warning "$work"/zarnovel_*.changes
echo "lintian: no errors or warnings"

rm -f "$root"/zarnovel_*.deb
mv "$work"/zarnovel_*.deb "$root"/
echo "Built $(ls "$root"/zarnovel_*.deb)"
