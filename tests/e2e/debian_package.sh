#!/usr/bin/env bash
# Makes the Debian package from the built program and checks it as Debian's tools do: lintian
# finds no error or warning, the desktop entry and the AppStream data validate, and the package
# holds exactly the files and modes of tests/data/debian_package_contents.txt. The packaged program
# of an optimised build must be hardened as Debian's packages are. Then the program is
# started from its desktop entry's Exec line: installed with apt-get when the test runs as root
# and the package is not installed yet, else from the unpacked package. Its main window must
# appear and close normally, and removing the package with --purge must leave none of its files.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
: "${PAGESMITH_SOURCE_DIR:?PAGESMITH_SOURCE_DIR names the source folder}"
: "${PAGESMITH_BINARY_DIR:?PAGESMITH_BINARY_DIR names the build folder}"

# Runs the Exec line's command of the desktop entry in the given home, takes the splash away and
# closes the main window; on a virtual display of its own (see start_from_desktop_entry).
if [ "${1:-}" = "--start" ]; then
    read -ra exec_command <<<"$(sed -n 's/^Exec=//p' "$2" | sed 's/ %[fFuUick]//g')"
    (cd "$3" && HOME="$3" XDG_CONFIG_HOME="$3/config" XDG_STATE_HOME="$3/state" XDG_RUNTIME_DIR="$3/runtime" \
        QT_QPA_PLATFORM=xcb exec "${exec_command[@]}") &
    program_pid=$!
    main=$(click_splash_away)
    close_program "$main"
    exit 0
fi

require_commands cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli \
    readelf xdotool xwininfo python3

work=$(mktemp -d)
installed_here=
end_test() {
    if [ -n "$installed_here" ]; then
        apt-get remove --purge -y -qq pagesmith >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap end_test EXIT

make_package() {
    cpack -G DEB --config "$PAGESMITH_BINARY_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" ||
        { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
    local version
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
        "$PAGESMITH_BINARY_DIR/CPackConfig.cmake")
    package="$work/out/pagesmith_${version}_$(dpkg --print-architecture).deb"
    [ -f "$package" ] || fail "no package $package"
    [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package version is not $version"
    # Computed by dpkg-shlibdeps from the program, never written by hand.
    dpkg-deb -f "$package" Depends | grep -q 'libqt6widgets6 (>= ' ||
        fail "the dependencies were not computed from the program"
    echo "package: $(stat -c %s "$package") bytes, installed size $(dpkg-deb -f "$package" \
        Installed-Size) KiB"
}

check_package() {
    local status=0
    lintian --fail-on error,warning --tag-display-limit 0 "$package" >"$work/lintian.log" 2>&1 ||
        status=$?
    grep -v '^running with root privileges' "$work/lintian.log" || true
    [ "$status" -eq 0 ] || fail "lintian found faults"
    dpkg-deb -c "$package" | awk '{ print $1, $2, $6 }' >"$work/contents"
    diff -u "$PAGESMITH_SOURCE_DIR/tests/data/debian_package_contents.txt" "$work/contents" ||
        fail "the package holds other files or modes than expected"
    dpkg-deb -x "$package" "$work/root"
    desktop-file-validate "$work/root/usr/share/applications/pagesmith.desktop" ||
        fail "the desktop entry does not validate"
    appstreamcli validate --no-net --strict "$work/root"/usr/share/metainfo/*.metainfo.xml ||
        fail "the AppStream data does not validate"
    echo "PASS: lintian, desktop-file-validate, appstreamcli and the table of contents"
}

# What Debian's hardening gives a program, as readelf sees it: a position-independent program,
# relocations made read-only and all bound at start, the stack protector's and the C library's
# checked calls imported. Debug builds are not hardened (cmake/Hardening.cmake).
check_hardening() {
    local program=$1 build_type
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$PAGESMITH_BINARY_DIR/CMakeCache.txt")
    case "$build_type" in
    Release | RelWithDebInfo | MinSizeRel) ;;
    *)
        echo "note: a ${build_type:-build without a type} is not hardened; not checked"
        return
        ;;
    esac
    readelf -hW "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
    readelf -lW "$program" | grep -q '^ *GNU_RELRO ' || fail "the program has no RELRO segment"
    readelf -dW "$program" | grep -Eq '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' ||
        fail "the program's symbols are not bound at start (BIND_NOW)"
    local imported
    imported=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { print $8 }')
    grep -q '^__stack_chk_fail@' <<<"$imported" || fail "the program has no stack protector"
    grep -q '^__[a-z0-9_]*_chk@' <<<"$imported" ||
        fail "the program calls no checked (_FORTIFY_SOURCE) function of the C library"
    echo "PASS: hardened (PIE, RELRO, BIND_NOW, stack protector, fortified calls)"
}

# Starts the program from the desktop entry in a fresh home, on a virtual display of its own made
# only for it, so the display is not held while the package is made and checked.
start_from_desktop_entry() {
    local home="$work/home"
    mkdir -p "$home/config" "$home/runtime"
    chmod 0700 "$home/runtime"
    "$e2e_dir/lib/own_display.sh" bash "$0" --start "$1" "$home"
}

not_installed() {
    ! dpkg-query -W -f='${Status}' pagesmith 2>/dev/null | grep -q "install ok installed"
}

# Installs, runs and purges the package system-wide; one such run on the machine at a time.
run_installed() {
    local lock_folder=/run/lock
    [ -d "$lock_folder" ] || lock_folder=/tmp
    exec 9>"$lock_folder/pagesmith-package-test.lock"
    flock -w 600 9 || fail "another run of this test kept the package lock"
    if ! not_installed; then
        flock -u 9
        run_unpacked
        return
    fi
    installed_here=yes
    apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$package" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get could not install the package"; }
    [ "$(command -v pagesmith)" = /usr/bin/pagesmith ] || fail "pagesmith is not /usr/bin/pagesmith"
    start_from_desktop_entry /usr/share/applications/pagesmith.desktop
    [ -f "$work/home/config/Corvane/Pagesmith/browser_dir.cv" ] ||
        fail "the installed program kept no browser location in the per-user folder"
    echo "PASS: installed with apt-get, started from the desktop entry, closed"

    apt-get remove --purge -y -qq -o DPkg::Lock::Timeout=300 pagesmith >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get could not remove the package"; }
    installed_here=
    flock -u 9
    local mode path left=()
    while read -r mode _ path; do
        [[ $mode == d* ]] || [ ! -e "${path#.}" ] || left+=("${path#.}")
    done <"$PAGESMITH_SOURCE_DIR/tests/data/debian_package_contents.txt"
    for path in /usr/share/doc/pagesmith /usr/bin/browser_dir.cv; do
        [ ! -e "$path" ] || left+=("$path")
    done
    [ ${#left[@]} -eq 0 ] || fail "the purged package left ${left[*]}"
    echo "PASS: apt-get remove --purge left none of its files"
}

run_unpacked() {
    echo "note: not root, or the package is installed already: the program runs unpacked"
    PATH="$work/root/usr/bin:$PATH" start_from_desktop_entry \
        "$work/root/usr/share/applications/pagesmith.desktop"
    echo "PASS: unpacked, started from the desktop entry, closed"
}

make_package
check_package
check_hardening "$work/root/usr/bin/pagesmith"
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null && not_installed; then
    run_installed
else
    run_unpacked
fi
