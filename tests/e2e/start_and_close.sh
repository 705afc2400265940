#!/usr/bin/env bash
# Starts the real program on a virtual display: the splash comes first, a click on it brings the
# main window, and closing the main window the way a window manager does ends the program with
# status 0. The program runs from a copy in a fresh folder, where it keeps its browser location.
set -euo pipefail

# Always on a display of its own, never on the desktop of whoever runs the tests.
if [ -z "${PAGESMITH_E2E_DISPLAY:-}" ]; then
    exec env PAGESMITH_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

: "${PAGESMITH_BIN:?PAGESMITH_BIN names the program to test}"
folder=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The shown top-level window titled "Corvane Pagesmith" of the given size, if any.
window_of_size() {
    local id
    for id in $(xwininfo -root -tree | awk -v size=" $1+" \
        'index($0, "\"Corvane Pagesmith\"") && index($0, size) { print $1 }'); do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return
        fi
    done
}

wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(window_of_size "$1")
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window of size $1 appeared"
}

# Sends WM_DELETE_WINDOW to the window, as a window manager's close box does. No window manager
# runs on the virtual display and xdotool here only destroys windows, so this speaks the X11
# protocol itself (perl-base is always installed).
close_window() {
    local cookie
    cookie=$(xauth list "$DISPLAY" 2>/dev/null | awk '$2 == "MIT-MAGIC-COOKIE-1" { print $3; exit }')
    perl -MIO::Socket::UNIX -e '
        my ($display, $window, $cookie) = @ARGV;
        $window = hex $window;
        my ($number) = $display =~ /:(\d+)/ or die "display $display\n";
        my $x = IO::Socket::UNIX->new(Peer => "/tmp/.X11-unix/X$number") or die "connect: $!\n";
        sub pad { my $s = shift; $s . ("\0" x ((4 - length($s) % 4) % 4)) }
        sub get { my $n = shift; my $data = ""; while (length($data) < $n) {
            $x->sysread($data, $n - length($data), length($data)) or die "X server closed\n"; }
            $data }
        my ($name, $data) = $cookie ? ("MIT-MAGIC-COOKIE-1", pack("H*", $cookie)) : ("", "");
        $x->syswrite(pack("CxSSSSx2", 0x6C, 11, 0, length $name, length $data) . pad($name) . pad($data));
        my ($ok, undef, undef, undef, $extra) = unpack("CCSSS", get(8));
        get($extra * 4);
        $ok == 1 or die "X server refused the connection\n";
        sub atom { my $name = shift; my $padded = pad($name);
            $x->syswrite(pack("CCSSx2", 16, 0, 2 + length($padded) / 4, length $name) . $padded);
            my $reply = get(32); unpack("C", $reply) == 1 or die "InternAtom failed\n";
            unpack("x8L", $reply) }
        my $protocols = atom("WM_PROTOCOLS");
        my $delete = atom("WM_DELETE_WINDOW");
        my $event = pack("CCSLLLLLLL", 33, 32, 0, $window, $protocols, $delete, 0, 0, 0, 0);
        $x->syswrite(pack("CCSLL", 25, 0, 11, $window, 0) . $event);
        $x->syswrite(pack("CxS", 43, 1));
        unpack("C", get(32)) == 1 or die "SendEvent failed\n";
    ' "$DISPLAY" "$1" "$cookie"
}

cp "$PAGESMITH_BIN" "$folder/pagesmith"
cd "$folder"
QT_QPA_PLATFORM=xcb ./pagesmith &
program_pid=$!

splash=$(wait_for_window 257x216)
[ -z "$(window_of_size 641x417)" ] || fail "the main window showed before the splash closed"
[ -f "$folder/browser_dir.cv" ] || fail "no browser location file beside the program"
[ ! -s "$folder/browser_dir.cv" ] || fail "the first start did not leave the location file empty"

xdotool mousemove --window "$splash" 128 100 click 1
main=$(wait_for_window 641x417)
for _ in $(seq 50); do
    [ -z "$(window_of_size 257x216)" ] && break
    sleep 0.1
done
[ -z "$(window_of_size 257x216)" ] || fail "the splash stayed after the click"

close_window "$main"
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after its main window closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: splash, main window and close"
