# Helpers of the guest scenarios (sourced): results, bounded waits, the
# session bus and the simulator. Every wait has a limit and says what it
# waited for when the limit passes.
# shellcheck shell=bash

: "${SC_BUILD:?}" "${SC_SRC:?}" "${SC_RESULTS:?}"
sim=$SC_BUILD/Simulator/sablecoil-sim
scratch=$(mktemp -d)
# The scenario's files (event logs, answers) go out with the results.
# So do the kernel's messages and the input devices at the end.
save_files() {
    dmesg >"$scratch/dmesg" 2>&1
    grep -H . /sys/class/input/*/device/name >"$scratch/input-devices" 2>&1
    ls -l /sys/class/input/ >>"$scratch/input-devices" 2>&1
    cp -r "$scratch" "$(dirname "$SC_RESULTS")/$(basename "$0")-files" 2>/dev/null
}
trap save_files EXIT

# pass CHECK / fail_check CHECK WHY: one result line per check.
pass() {
    echo "PASS $1" >>"$SC_RESULTS"
    echo "PASS $1"
}
fail_check() {
    echo "FAIL $1: $2" >>"$SC_RESULTS"
    echo "FAIL $1: $2"
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; after
# SECONDS it gives up, says what it waited for and returns 1.
wait_until() {
    local limit=$1 what=$2
    shift 2
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$end" ]; then
            echo "timed out after ${limit}s waiting for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}

# A session bus of our own at a fixed address.
start_session_bus() {
    local socket=$scratch/session-bus
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" &
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$socket
    wait_until 30 "the session bus" test -S "$socket"
}

# The simulator's service in gadget mode, ready for commands.
start_gadget_simulator() {
    "$sim" serve --gadget &
    sim_pid=$!
    wait_until 30 "the simulator's service" "$sim" list
}

stop_simulator() {
    [ -z "${sim_pid:-}" ] || { kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; }
    sim_pid=
}

# watch_start OUT NAME COUNT: reads COUNT reports of the input device NAME
# into OUT in the background (at most 90 s); returns once the device is open.
watch_start() {
    local out=$1 name=$2 count=$3
    "$sim" input watch "$name" --count "$count" --timeout 90000 >"$out" 2>"$out.err" &
    watch_pid=$!
    wait_until 10 "the input device \"$name\" to be open" grep -q '^device ' "$out"
}

# watch_finish: waits for the background reader; its status.
watch_finish() {
    wait "$watch_pid"
}

# The events of a watch without timestamps, MSC and SYN lines; one frame a line.
frames_of() {
    awk '$1 == "device" { next }
         $2 == "EV_SYN" { print line; line = ""; next }
         $2 == "EV_MSC" { next }
         { line = line (line == "" ? "" : ", ") $3 " " $4 }' "$1"
}

# The guest's system bus, with the driver host's policy.
start_system_bus() {
    mkdir -p /run/dbus
    sed "s|@POLICY@|$SC_SRC/data/com.orvix.driver.OrvixSablecoilDriver.conf|" \
        "$SC_SRC/tests/vm/system-bus.conf.in" >"$scratch/system-bus.conf"
    dbus-daemon --config-file="$scratch/system-bus.conf" --nofork --nopidfile &
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/system_bus_socket
    wait_until 30 "the system bus" test -S /run/dbus/system_bus_socket
}

# udev, for the driver host's hot-plug monitor (the initrd starts none).
start_udev() {
    /lib/systemd/systemd-udevd --daemon &&
        wait_until 30 "udev's control socket" test -S /run/udev/control
}

mouse_name="Orvix Sablecoil"

# input_node uhid|usb: the event node of the mouse's input device made by
# the driver host's uhid device, or by usbhid on the gadget itself.
input_node() {
    local kind=$1 node path
    for node in /sys/class/input/event*; do
        # usbhid names it after the gadget's strings; the host's uhid device
        # adds the generation: "Orvix Sablecoil (second generation)".
        case $(cat "$node/device/name" 2>/dev/null) in
        "$mouse_name" | "$mouse_name ("*) ;;
        *) continue ;;
        esac
        path=$(readlink -f "$node/device")
        if [[ $path == */virtual/misc/uhid/* ]]; then
            [ "$kind" = uhid ] || continue
        else
            [ "$kind" = usb ] || continue
        fi
        echo "/dev/input/${node##*/}"
        return 0
    done
    return 1
}

driver_service=com.orvix.driver.OrvixSablecoilDriver
# The instances the driver host publishes, one object path a line.
driver_instances() {
    busctl --system --list tree "$driver_service" 2>/dev/null |
        grep -E '^/com/orvix/driver/OrvixSablecoilDriver/[0-9]+$'
}
has_instance() { [ -n "$(driver_instances)" ]; }
has_no_instance() { [ -z "$(driver_instances)" ]; }
