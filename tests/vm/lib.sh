# SPDX-License-Identifier: MIT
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

# watch_start OUT NAME COUNT [MS]: reads COUNT reports of the input device
# NAME into OUT in the background (at most MS, default 90 s); returns once
# the device is open.
watch_start() {
    local out=$1 name=$2 count=$3 limit=${4:-90000}
    "$sim" input watch "$name" --count "$count" --timeout "$limit" >"$out" 2>"$out.err" &
    watch_pid=$!
    wait_until 30 "the input device \"$name\" to be open" grep -q '^device ' "$out"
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

# polkit's daemon on the guest's system bus, which the driver host asks about
# every SetProperties caller. The host's actions folder is read-only here: a
# tmpfs over it holds the suite's action alone (the one data/ installs), and
# a tmpfs over the administrator's rules folder starts it empty.
polkit_action=com.orvix.driver.OrvixSablecoilDriver.configure
polkit_on_bus() {
    [ "$(busctl --system call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
        NameHasOwner s org.freedesktop.PolicyKit1)" = "b true" ]
}
start_polkit() {
    mount -t tmpfs polkit-actions /usr/share/polkit-1/actions &&
        cp "$SC_SRC/data/$driver_service.policy" /usr/share/polkit-1/actions/ &&
        mount -t tmpfs polkit-rules /etc/polkit-1/rules.d || return 1
    # Its log says what it loaded; without a systemd in the guest it finds
    # no login monitor and no sessions.
    /usr/lib/polkit-1/polkitd >>"$scratch/polkitd.log" 2>&1 &
    local polkitd=$!
    if ! wait_until 60 "polkit on the system bus" polkit_on_bus; then
        grep -H . "/proc/$polkitd/status" "/proc/$polkitd/wchan" 2>&1 | head -n 4
        cat "$scratch/polkitd.log"
        return 1
    fi
}

# polkit_allows USER: whether polkit gives USER the action (asked as root
# about a process of that user).
runs_as() { [ "$(cat "/proc/$1/comm")" = sleep ] && grep -q "^Uid:[[:space:]]$2[[:space:]]" "/proc/$1/status"; }
polkit_allows() {
    local user=$1 uid pid status
    uid=$(id -u "$user")
    setpriv --reuid="$uid" --regid="$(id -g "$user")" --clear-groups -- sleep 60 &
    pid=$!
    # Asked only once the process is the user's (setpriv starts as root).
    if wait_until 10 "a process of $user" runs_as "$pid" "$uid"; then
        pkcheck --action-id "$polkit_action" --process "$pid" >/dev/null 2>&1
        status=$?
    else
        status=4
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return "$status"
}

# allow_user USER: an administrator's rule that lets USER configure the
# mice (docs/linux.md gives it); returns once polkit has read it.
allow_user() {
    cat >/etc/polkit-1/rules.d/50-sablecoil.rules <<RULE
polkit.addRule(function(action, subject) {
    if (action.id == "$polkit_action" && subject.user == "$1") {
        return polkit.Result.YES;
    }
});
RULE
    wait_until 30 "polkit to read the rule for $1" polkit_allows "$1"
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

# The agent's user: an ordinary account without a login, and its own files
# (home, runtime directory, session bus) in a directory it owns.
agent_user=nobody
agent_dir=/tmp/agent
agent_uid=$(id -u "$agent_user")
agent_gid=$(id -g "$agent_user")
as_agent_user() {
    setpriv --reuid="$agent_uid" --regid="$agent_gid" --clear-groups -- "$@"
}

# A session bus for the agent's user, run by that user.
start_agent_session_bus() {
    mkdir -p "$agent_dir/home" "$agent_dir/runtime"
    chown -R "$agent_uid:$agent_gid" "$agent_dir"
    chmod 700 "$agent_dir/runtime"
    as_agent_user dbus-daemon --session --nofork --nopidfile \
        --address="unix:path=$agent_dir/runtime/bus" &
    wait_until 30 "the agent user's session bus" test -S "$agent_dir/runtime/bus"
}

logind_on_bus() {
    [ "$(busctl --system call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
        NameHasOwner s org.freedesktop.login1)" = "b true" ]
}

# logind's part, from python3-dbusmock's template on the system bus, with one
# active session of the agent's user on seat0. The scenario is root, which
# the bus lets call the mock's set-up methods.
start_logind_mock() {
    # Python's start over the 9p root under TCG can take tens of seconds.
    /usr/bin/python3 -u -m dbusmock --system --template logind >"$scratch/logind.log" 2>&1 &
    local mock=$!
    if ! wait_until 180 "the logind stand-in on the system bus" logind_on_bus; then
        # Where it stands: its state, what it waits in, its open files.
        grep -H . "/proc/$mock/status" "/proc/$mock/wchan" "/proc/$mock/stack" 2>&1 | head -n 20
        ls -l "/proc/$mock/fd" 2>&1
        cat "$scratch/logind.log"
        return 1
    fi
    busctl --system call org.freedesktop.login1 /org/freedesktop/login1 \
        org.freedesktop.DBus.Mock AddSession ssusb c1 seat0 "$agent_uid" "$agent_user" true
}

agent=$SC_BUILD/Daemon/sablecoil-agent
# agent_session: the command prefix that runs a program as the agent's user
# in its session (home, runtime directory, session bus, the guest's system
# bus), without the scenario's environment; VAR=value words after it add to
# that environment. An array, not a function, so that a program started in
# the background with it is the background job itself, and $! its own id
# (a function in the background is a subshell of its own, and $! that
# shell's).
set_agent_session() {
    agent_session=(setpriv --reuid="$agent_uid" --regid="$agent_gid" --clear-groups --
        env -i PATH="$PATH" HOME="$agent_dir/home" LANG=C.UTF-8
        XDG_RUNTIME_DIR="$agent_dir/runtime"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$agent_dir/runtime/bus"
        DBUS_SYSTEM_BUS_ADDRESS="${DBUS_SYSTEM_BUS_ADDRESS:-}")
}
# as_agent_session [VAR=value...] COMMAND...: COMMAND so, in the foreground.
as_agent_session() {
    set_agent_session
    "${agent_session[@]}" "$@"
}

# start_agent [VAR=value...]: the agent with the real backends, as the
# agent's user: its settings under its home, its pointer parameters in
# GSettings' memory backend (no dconf in the guest), no display (the
# on-screen display draws off screen); the VAR=value words change that
# environment (a display and a session type). The user's write access to
# /dev/uinput is what a udev rule gives on a desktop. agent_pid is the
# agent's own process.
# shellcheck disable=SC2120 # the words are optional
start_agent() {
    setfacl -m "u:$agent_uid:rw" /dev/uinput 2>/dev/null || chmod 0666 /dev/uinput
    set_agent_session
    "${agent_session[@]}" QT_QPA_PLATFORM=offscreen GSETTINGS_BACKEND=memory "$@" \
        "$agent" >>"$scratch/agent.log" 2>&1 &
    # shellcheck disable=SC2034 # for the scenarios
    agent_pid=$!
}

# stop_agent: SIGTERM to the agent; returns once it has ended and its name
# is free on the session bus (a new agent of the user would otherwise find
# the old one there and exit). 1 if it did not end within 30 s (then it is
# killed).
agent_ended() { [ ! -d "/proc/$agent_pid" ] || grep -q '^State:[[:space:]]*Z' "/proc/$agent_pid/status"; }
agent_name_free() {
    [ "$(as_agent_session busctl --address="unix:path=$agent_dir/runtime/bus" call \
        org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus NameHasOwner s \
        com.orvix.Sablecoil.Agent)" = "b false" ]
}
stop_agent() {
    [ -n "${agent_pid:-}" ] || return 0
    local status=0
    kill -TERM "$agent_pid" 2>/dev/null
    if ! wait_until 30 "the agent to end after SIGTERM" agent_ended; then
        kill -KILL "$agent_pid" 2>/dev/null
        status=1
    fi
    wait "$agent_pid" 2>/dev/null
    agent_pid=
    wait_until 10 "the agent's name to be free on the session bus" agent_name_free || status=1
    return $status
}

# The agent's settings of the second-generation mouse.
# shellcheck disable=SC2034 # for the scenarios
agent_settings_v2=$agent_dir/home/.config/sablecoil/com.Orvix.SablecoilV2.plist

# plist_integer FILE KEY: the integer stored under KEY (top level of an XML
# property list), or nothing.
plist_integer() {
    awk -v key="<key>$2</key>" '
        found { if (match($0, /<integer>-?[0-9]+<\/integer>/)) {
                    value = substr($0, RSTART + 9, RLENGTH - 19); print value; exit }
                found = 0 }
        index($0, key) { found = 1 }' "$1" 2>/dev/null
}

host=$SC_BUILD/Driver/Host/orvix-sablecoil-driver
start_host() {
    "$host" >>"$scratch/host.log" 2>&1 &
    # shellcheck disable=SC2034 # for the scenarios
    host_pid=$!
}
# The host has taken the mouse: its instance is on the bus and its uhid
# device is there, usbhid's own is gone.
host_has_mouse() { has_instance && input_node uhid && ! input_node usb; }

# An X server as a desktop session has it, headless: the dummy video driver,
# and its input devices from udev (hot-plug, as always), so that its libinput
# driver takes each input device under the kernel's name. Nothing here names
# a device.
x_display=:7
x_answers() { DISPLAY=$x_display xinput list; }
start_xorg() {
    # No GLX: its software renderer takes half a minute to load under
    # emulation, and nothing here draws.
    cat >"$scratch/xorg.conf" <<'CONF'
Section "Module"
    Disable "glx"
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "true"
    Option "AutoEnableDevices" "true"
    Option "AutoAddGPU" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 16384
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 1024 768
    EndSubSection
EndSection
CONF
    /usr/lib/xorg/Xorg "$x_display" -config "$scratch/xorg.conf" -logfile "$scratch/Xorg.log" \
        -nolisten tcp -noreset -novtswitch vt7 >>"$scratch/Xorg.out" 2>&1 &
    xorg_pid=$!
    wait_until 60 "the X server on $x_display" x_answers
}

stop_xorg() {
    [ -z "${xorg_pid:-}" ] || { kill "$xorg_pid" 2>/dev/null; wait "$xorg_pid" 2>/dev/null; }
    xorg_pid=
}

# x_prop DEVICE PROPERTY: the value of an input device property as xinput
# prints it ("1, 0"), or nothing. DEVICE is an X device id.
x_prop() {
    DISPLAY=$x_display xinput list-props "$1" 2>/dev/null |
        awk -v name="$2" 'index($0, "\t" name " (") == 1 { sub(/^[^:]*:[ \t]*/, ""); print; exit }'
}

# x_pointer_id NAME: the X id of the slave pointer NAME, or nothing.
x_pointer_id() {
    DISPLAY=$x_display xinput list --id-only "pointer:$1" 2>/dev/null
}
