#!/usr/bin/python3
"""Drives the application's main window from outside, through AT-SPI.

Finds the running application on the accessibility bus, waits until the
control named by --ready reports itself checked (the window has its settings),
lists the controls of its main window (one line
"control<TAB>role<TAB>name<TAB>checked|-" each), then presses the named controls in order through their action interface. After
pressing a radio button it waits until that button reports itself checked.
Prints "pressed<TAB>name" for each press and "done" at the end.

Every wait is bounded by --timeout seconds. Exit status: 0 done, 2 a control
or the application was not found in time, 3 pyatspi is missing.

Usage: drive_window_atspi.py [--app sablecoil] [--window Sablecoil]
                             [--timeout S] [--ready NAME] [--press NAME]...
"""

import argparse
import sys
import time

try:
    import pyatspi
except ImportError as error:
    print(f"drive_window_atspi: pyatspi is missing ({error}); "
          "scripts/bootstrap installs python3-pyatspi", file=sys.stderr)
    sys.exit(3)

# The control roles the window's controls have (docs/accessibility.md).
CONTROL_ROLES = {"push button", "radio button", "check box", "toggle button", "slider"}


class NotFound(Exception):
    pass


def wait_for(what, find, deadline):
    """Calls find() until it returns something other than None."""
    while True:
        try:
            found = find()
        except Exception:  # the tree changes while it is read: try again
            found = None
        if found is not None:
            return found
        if time.monotonic() > deadline:
            raise NotFound(what)
        time.sleep(0.1)


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:
        return []


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == name:
            return app
    return None


def find_window(app, title):
    for window in children(app):
        if window.name == title:
            return window
    return None


def controls(window):
    """Every control below window, in tree order."""
    found = []
    pending = [window]
    while pending:
        node = pending.pop(0)
        for child in children(node):
            if child.getRoleName() in CONTROL_ROLES and child.name:
                found.append(child)
            pending.append(child)
    return found


def is_checked(control):
    control.clear_cache()
    return control.getState().contains(pyatspi.STATE_CHECKED)


def press(control):
    """Runs the control's press action, or its toggle action when it has none."""
    action = control.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise NotFound(f"an action of '{control.name}' (it offers {names})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="sablecoil")
    parser.add_argument("--window", default="Sablecoil")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--ready", default=None)
    parser.add_argument("--press", action="append", default=[])
    args = parser.parse_args()
    deadline = time.monotonic() + args.timeout

    try:
        app = wait_for(f"application '{args.app}'", lambda: find_application(args.app), deadline)
        window = wait_for(f"window '{args.window}'", lambda: find_window(app, args.window),
                          deadline)
        # The controls appear once the window has been built and shown, and
        # show the settings once the application has read them.
        wanted = set(args.press) | ({args.ready} if args.ready else set())

        def ready():
            found = controls(window)
            names = {c.name for c in found}
            if not wanted <= names:
                return None
            if args.ready and not any(c.name == args.ready and is_checked(c) for c in found):
                return None
            return found

        found = wait_for("the window's controls" +
                         (f" with '{args.ready}' checked" if args.ready else ""), ready, deadline)
        for control in found:
            state = "checked" if is_checked(control) else "-"
            print(f"control\t{control.getRoleName()}\t{control.name}\t{state}", flush=True)

        by_name = {}
        for control in found:
            by_name.setdefault(control.name, control)
        for name in args.press:
            if name not in by_name:
                raise NotFound(f"control '{name}'")
            control = by_name[name]
            press(control)
            if control.getRoleName() == "radio button":
                wait_for(f"'{name}' checked", lambda: True if is_checked(control) else None,
                         deadline)
            print(f"pressed\t{name}", flush=True)
    except NotFound as missing:
        print(f"drive_window_atspi: not found within {args.timeout:g} s: {missing}",
              file=sys.stderr)
        return 2
    print("done", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
