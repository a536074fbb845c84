# Roots of a Debian release made with debootstrap, for testing on a release other than the
# machine's. Source after common.sh; needs root.
#
# A root keeps its own device nodes (those debootstrap makes), and every command in it runs in
# mount and process namespaces of its own, with a private /proc, /sys, /dev/shm, /dev/pts and
# /tmp: as root, a program inside that replaces /dev/null or fills /dev/shm reaches only the
# root's, and when the command ends, every process it left is ended and every mount is gone.

# make_root <codename> <root folder> <download cache folder>
# A minimal root of the release (debootstrap's minbase variant). Downloaded packages are kept in
# the cache folder, for the next root and for what is installed in this one.
make_root() {
    local codename=$1 root=$2 cache=$3
    mkdir -p "$cache/archives/partial"
    rm -rf "$root"
    log "Making a minimal Debian $codename root in $root"
    debootstrap --variant=minbase --cache-dir="$(cd "$cache/archives" && pwd)" "$codename" "$root" \
        http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 ||
        { tail -n 30 "$root.debootstrap.log" >&2; echo "error: debootstrap $codename failed" >&2; return 1; }
    rm -f "$root.debootstrap.log"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # The security archive, so that the root has the release's current packages.
    echo "deb http://deb.debian.org/debian-security $codename-security main" >>"$root/etc/apt/sources.list"
    # apt keeps what it downloads in the shared cache (bound in by in_root).
    echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/10keep-downloads"
}

# in_root <root folder> <download cache folder> [--bind <folder> <place in the root>]... -- <command...>
# Runs the command as root inside the root, with the download cache as apt's archive folder and
# each given folder bound at its place.
in_root() {
    local root=$1 cache=$2
    shift 2
    local binds=()
    while [ "$1" = --bind ]; do
        binds+=("$2" "$3")
        shift 3
    done
    [ "$1" = -- ] && shift
    unshare --mount --pid --fork --kill-child --propagation private bash -euo pipefail -c '
        root=$1 cache=$2 count=$3
        shift 3
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
        mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
        mount -t tmpfs -o mode=1777 tmp "$root/tmp"
        mount --bind "$cache/archives" "$root/var/cache/apt/archives"
        while [ "$count" -gt 0 ]; do
            mkdir -p "$root/$2"
            mount --bind "$1" "$root/$2"
            shift 2
            count=$((count - 1))
        done
        exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 CI="${CI:-}" TERM="${TERM:-dumb}" "$@"
    ' in_root "$root" "$cache" $((${#binds[@]} / 2)) "${binds[@]}" "$@"
}

# remove_root <root folder>: its mounts live in the namespaces of the commands that made them,
# so nothing is mounted there any more and the folder goes whole.
remove_root() {
    local root=$1
    if [ -d "$root" ] && findmnt -rn -o TARGET | grep -q "^$root/"; then
        echo "error: something is still mounted in $root; it is left as it is" >&2
        return 1
    fi
    rm -rf "$root"
}
