#!/usr/bin/env bash
# The stage CI adds after scripts/test: the other supported Debian release (13 on a Debian 12
# machine, 12 on a Debian 13 one), in roots made here with debootstrap. Needs root, and the
# build scripts/test made on this machine (build/, with its package).
#
# In a root of the other release, from a copy of this work tree: scripts/test --release-only (the
# release build with the unit, hosted, conformance, window, renderer, LV2, real-time, app and
# Ardour tests, the package and its checks; the golden checksums and the arctangent's digest are
# unit tests, so the sound there is this machine's to the bit). Then, in a fresh minimal root of
# each release, its .deb installs with apt-get and its renderer renders exactly this machine's
# bits; and this machine's .tar.gz, unpacked in the other release's root, renders the same bits
# and its VST3 and LV2 play in that release's Ardour.
#
# The roots are removed at the end, also when a step fails. Downloaded packages and the other
# release's compiler cache are kept in build-roots/cache for the next run.
#
#   scripts/lib/test-other-release.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/debian-root.sh"

[ "$(id -u)" -eq 0 ] || { echo "error: the roots of another release need root" >&2; exit 1; }
ensure_packages debootstrap

case "$debian_release" in
    12) this=bookworm other=trixie other_release=13 ;;
    13) this=trixie other=bookworm other_release=12 ;;
esac

work="$repo_root/build-roots"
cache="$work/cache"
build_root="$work/$other"
fresh_roots=("$work/fresh-$this" "$work/fresh-$other")
mkdir -p "$cache/ccache-$other"

cleanup() {
    local root
    for root in "$build_root" "${fresh_roots[@]}" "$work/minimal-$other"; do
        remove_root "$root" || true
    done
}
trap cleanup EXIT

source "$repo_root/build/product.env"
package_name="fha-vimbrel2_${VIMBREL_VERSION}_$(dpkg --print-architecture)"
this_deb="$repo_root/build/package/$package_name.deb"
this_tarball="$repo_root/build/package/$package_name.tar.gz"
[ -f "$this_deb" ] && [ -f "$this_tarball" ] ||
    { echo "error: no package in $repo_root/build/package: run scripts/test first" >&2; exit 1; }

# The bits every release must render: this machine's renderer on the demo's dry phrase, through
# a factory program whose repeats swell.
signals="$work/signals"
rm -rf "$signals" && mkdir -p "$signals"
log "Rendering the reference on Debian $debian_release"
"$repo_root/build/tools/vimbrel-render/vimbrel-demo" "$signals" >/dev/null
render_options=(--program 3 --tail 2)
"$repo_root/build/tools/vimbrel-render/vimbrel-render" "${render_options[@]}" "$signals/dry-phrase.wav" \
    "$signals/reference.wav"

# same_render <what rendered it> <file>
same_render() {
    cmp -s "$signals/reference.wav" "$2" ||
        { echo "error: $1 renders other bits than Debian $debian_release's renderer" >&2; return 1; }
    echo "ok    $1 renders Debian $debian_release's bits"
}

# The other release's root: its packages, then the release tests from a copy of this work tree
# (the tracked files as they are now, with the repository, so the layout check sees them).
make_root "$other" "$build_root" "$cache"
cp -a "$build_root" "$work/minimal-$other"

# What a program inside does to the root's devices stays there: /dev/null replaced by a file in
# the root leaves the machine's as it was.
in_root "$build_root" "$cache" -- bash -c 'rm /dev/null && echo replaced >/dev/null && [ -f /dev/null ]'
[ -c /dev/null ] || { echo "error: the root reached the machine's /dev/null" >&2; exit 1; }
rm "$build_root/dev/null" && mknod -m 666 "$build_root/dev/null" c 1 3
echo "ok    the root's devices are its own"
log "Copying the work tree into the $other root"
git -C "$repo_root" clone --quiet --no-hardlinks "$repo_root" "$build_root/src"
git -C "$repo_root" ls-files -z | tar -C "$repo_root" --null -T - -cf - | tar -C "$build_root/src" -xf -
in_root "$build_root" "$cache" --bind "$cache/ccache-$other" /root/.cache/ccache -- \
    bash -c 'apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends git ca-certificates >/dev/null'
log "Testing on Debian $other_release"
in_root "$build_root" "$cache" --bind "$cache/ccache-$other" /root/.cache/ccache -- \
    bash -c 'git config --global --add safe.directory /src && cd /src && scripts/test --release-only'

# This machine's .tar.gz in the other release: the same bits, and both plug-ins in its Ardour.
log "Debian $debian_release's .tar.gz on Debian $other_release"
mkdir -p "$build_root/opt/unpacked" "$build_root/opt/signals"
tar -C "$build_root/opt/unpacked" -xzf "$this_tarball"
cp "$signals/dry-phrase.wav" "$build_root/opt/signals/"
in_root "$build_root" "$cache" -- bash -c "
    /opt/unpacked/usr/bin/vimbrel-render ${render_options[*]} /opt/signals/dry-phrase.wav /opt/signals/unpacked.wav
    cd /src && source build/product.env
    tests/daw/run-in-ardour.sh VST3 /opt/unpacked/usr/lib/vst3/FHA_Vimbrel2.vst3 /tmp/daw-vst3
    tests/daw/run-in-ardour.sh LV2 /opt/unpacked/usr/lib/lv2/FHA_Vimbrel2.lv2 /tmp/daw-lv2 \"\$VIMBREL_LV2_URI\""
same_render "Debian $debian_release's .tar.gz on Debian $other_release" "$build_root/opt/signals/unpacked.wav"
echo "ok    Debian $debian_release's .tar.gz plays in Debian $other_release's Ardour, as VST3 and as LV2"

# install_and_render <codename> <root> <.deb>: the package on a fresh minimal root, as a user
# installs it, then its renderer.
install_and_render() {
    local codename=$1 root=$2 deb=$3
    mkdir -p "$root/opt/signals"
    cp "$deb" "$root/opt/"
    cp "$signals/dry-phrase.wav" "$root/opt/signals/"
    log "Installing $(basename "$deb") on a fresh Debian $codename"
    in_root "$root" "$cache" -- bash -c "
        apt-get update -q >/dev/null
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /opt/$(basename "$deb") >/dev/null
        vimbrel-render ${render_options[*]} /opt/signals/dry-phrase.wav /opt/signals/installed.wav
        if ldd /usr/bin/vimbrel-render /usr/bin/fha-vimbrel2 /usr/lib/vst3/FHA_Vimbrel2.vst3/Contents/*/FHA_Vimbrel2.so \
               /usr/lib/lv2/FHA_Vimbrel2.lv2/libFHA_Vimbrel2.so | grep -E 'libFLAC|libvorbis|libogg|not found'; then
            echo 'error: an installed binary links a codec library or misses a library' >&2
            exit 1
        fi"
    same_render "the .deb installed on Debian $codename" "$root/opt/signals/installed.wav"
}

mv "$work/minimal-$other" "${fresh_roots[1]}"
install_and_render "$other" "${fresh_roots[1]}" "$build_root/src/build/package/$package_name.deb"
make_root "$this" "${fresh_roots[0]}" "$cache"
install_and_render "$this" "${fresh_roots[0]}" "$this_deb"

log "Debian $other_release passed"
