#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the application's main window from outside, through AT-SPI.

Finds the running application on the accessibility bus, waits until the
control named by --ready reports itself checked (the window has its settings),
lists the controls of its main window (one line
"control<TAB>role<TAB>name<TAB>checked|-" each), then runs the steps in the
order given:

--press NAME        presses the control through its action interface (the one
                    showing, where several bear the name; after a radio button
                    or a toggle button, waits until it reports itself checked);
                    prints "pressed<TAB>NAME".
--showing NAME      prints "showing<TAB>NAME<TAB>yes|no": whether a node of
                    the window bearing the name reports itself showing.
--named NAME        prints "named<TAB>NAME<TAB>count<TAB>role" (how many nodes
                    bear the name, the first one's role), then
                    "labelled<TAB>NAME<TAB>text" for each caption the first
                    one is labelled by (its text).
--describe NAME     waits until the menu label NAME has no open menu and
                    prints "described<TAB>NAME<TAB>description" (the input's
                    current function).
--choose NAME=ENTRY presses the menu label NAME, waits for its pop-up menu
                    and prints "menu<TAB>role<TAB>name", then one line
                    "entry<TAB>role<TAB>name" for every entry shown, in order;
                    presses the entry ENTRY and waits until the menu has closed
                    or a dialog has come up; prints "chosen<TAB>NAME<TAB>ENTRY".
--dialog TITLE=NAME waits for the window TITLE to show, prints
                    "dialog<TAB>TITLE", presses its control NAME, waits until
                    the window has gone and prints "closed<TAB>TITLE".

Prints "done" at the end. Every wait is bounded by --timeout seconds. Exit
status: 0 done, 2 a control, a menu or the application was not found in time
(or did not do what was asked), 3 pyatspi is missing.

Usage: drive_window_atspi.py [--app sablecoil] [--window Sablecoil]
                             [--timeout S] [--ready NAME] [STEP]...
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

# How long a press that may open a dialog is waited for (milliseconds): the
# application answers such a press only once the dialog has been answered.
UNANSWERED_PRESS_MS = 2000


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


def find_window(app, title, showing=False):
    for window in children(app):
        if window.name == title and (not showing or has_state(window, pyatspi.STATE_SHOWING)):
            return window
    return None


def descendants(node):
    """Every node below node, in tree order."""
    found = []
    pending = [node]
    while pending:
        current = pending.pop(0)
        for child in children(current):
            found.append(child)
            pending.append(child)
    return found


def controls(window):
    """Every control below window, in tree order."""
    return [c for c in descendants(window) if c.getRoleName() in CONTROL_ROLES and c.name]


def find_named(window, name, role=None):
    for node in descendants(window):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None


def find_label(window, name):
    """The label that opens the menu name (the open menu itself bears its name too)."""
    for node in descendants(window):
        if node.name == name and node.getRoleName() not in ("popup menu", "menu item"):
            return node
    return None


def has_state(node, state):
    node.clear_cache()
    return node.getState().contains(state)


def is_checked(control):
    return has_state(control, pyatspi.STATE_CHECKED)


def description(node):
    node.clear_cache()
    return node.description


def press(control):
    """Runs the control's press action, or its toggle action when it has none."""
    action = control.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise NotFound(f"an action of '{control.name}' (it offers {names})")


def pair(text):
    """NAME=VALUE of --choose and --dialog."""
    name, sep, value = text.partition("=")
    if not sep or not name or not value:
        raise argparse.ArgumentTypeError(f"'{text}' is not NAME=VALUE")
    return name, value


def open_menu(window, name):
    """The pop-up menu named name and its entries shown, once it shows some."""
    for node in descendants(window):
        if node.getRoleName() != "popup menu" or node.name != name:
            continue
        entries = [c for c in children(node)
                   if c.getRoleName() == "menu item" and has_state(c, pyatspi.STATE_SHOWING)]
        if entries:
            return node, entries
    return None


def showing_windows(app):
    return {w.name for w in children(app) if has_state(w, pyatspi.STATE_SHOWING)}


def choose(app, window, label_name, entry_name, deadline, call_timeout_ms):
    label = wait_for(f"menu label '{label_name}'", lambda: find_label(window, label_name),
                     deadline)
    press(label)
    menu, entries = wait_for(f"the menu of '{label_name}'", lambda: open_menu(window, label_name),
                             deadline)
    print(f"menu\t{menu.getRoleName()}\t{menu.name}", flush=True)
    for entry in entries:
        print(f"entry\t{entry.getRoleName()}\t{entry.name}", flush=True)
    chosen = [e for e in entries if e.name == entry_name]
    if not chosen:
        raise NotFound(f"entry '{entry_name}' in the menu of '{label_name}'")
    # The choice closes the menu, unless it is refused: then a dialog comes
    # up and the menu stays open behind it until the dialog is answered. The
    # application answers the press only once its dialog has been answered,
    # so the call is given a short limit and may end without an answer; what
    # the press did shows in the tree either way, and is waited for below.
    shown_before = showing_windows(app)
    pyatspi.setTimeout(UNANSWERED_PRESS_MS, 0)
    try:
        press(chosen[0])
    except NotFound:
        raise
    except Exception as unanswered:  # pylint: disable=broad-except
        print(f"drive_window_atspi: the press of '{entry_name}' was not answered "
              f"({unanswered}); a dialog may hold it", file=sys.stderr, flush=True)
    finally:
        pyatspi.setTimeout(call_timeout_ms, 0)
    wait_for(f"the menu of '{label_name}' closed or a dialog",
             lambda: True if (not has_state(label, pyatspi.STATE_EXPANDED) or
                              showing_windows(app) - shown_before) else None,
             deadline)
    print(f"chosen\t{label_name}\t{entry_name}", flush=True)


def named(window, name):
    return [node for node in descendants(window) if node.name == name]


def showing(window, name):
    return any(has_state(node, pyatspi.STATE_SHOWING) for node in named(window, name))


def labelled_by(node):
    """The texts of the nodes node is labelled by."""
    texts = []
    for relation in node.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            target = relation.getTarget(i)
            try:
                text = target.queryText()
                texts.append(text.getText(0, text.characterCount))
            except NotImplementedError:
                texts.append(target.name)
    return texts


def find_control(window, name):
    """The control bearing name: the one showing, where several do."""
    candidates = [c for c in controls(window) if c.name == name]
    for control in candidates:
        if has_state(control, pyatspi.STATE_SHOWING):
            return control
    return candidates[0] if candidates else None


def describe(window, label_name, deadline):
    def closed_label():
        label = find_label(window, label_name)
        if label is None or has_state(label, pyatspi.STATE_EXPANDED):
            return None
        return label

    label = wait_for(f"menu label '{label_name}' with its menu closed", closed_label, deadline)
    print(f"described\t{label_name}\t{description(label)}", flush=True)


def answer_dialog(app, title, control_name, deadline):
    dialog = wait_for(f"dialog '{title}'", lambda: find_window(app, title, showing=True),
                      deadline)
    print(f"dialog\t{title}", flush=True)
    control = wait_for(f"'{control_name}' in '{title}'",
                       lambda: find_named(dialog, control_name), deadline)
    press(control)
    wait_for(f"dialog '{title}' closed",
             lambda: True if find_window(app, title, showing=True) is None else None, deadline)
    print(f"closed\t{title}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="sablecoil")
    parser.add_argument("--window", default="Sablecoil")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--ready", default=None)
    # The steps share one list, so that they run in the order given.
    parser.add_argument("--press", dest="steps", action="append", default=[],
                        type=lambda name: ("press", name))
    parser.add_argument("--describe", dest="steps", action="append",
                        type=lambda name: ("describe", name))
    parser.add_argument("--choose", dest="steps", action="append",
                        type=lambda text: ("choose",) + pair(text))
    parser.add_argument("--dialog", dest="steps", action="append",
                        type=lambda text: ("dialog",) + pair(text))
    parser.add_argument("--showing", dest="steps", action="append",
                        type=lambda name: ("showing", name))
    parser.add_argument("--named", dest="steps", action="append",
                        type=lambda name: ("named", name))
    args = parser.parse_args()
    deadline = time.monotonic() + args.timeout
    # AT-SPI gives up on an answer after 0.8 s once the application has run
    # for 15 s; on a loaded machine, or under the sanitizers, the application
    # may take longer. Every call is bounded by --timeout instead.
    call_timeout_ms = int(args.timeout * 1000)
    pyatspi.setTimeout(call_timeout_ms, 0)

    try:
        app = wait_for(f"application '{args.app}'", lambda: find_application(args.app), deadline)
        window = wait_for(f"window '{args.window}'", lambda: find_window(app, args.window),
                          deadline)
        # The controls appear once the window has been built and shown, and
        # show the settings once the application has read them.
        presses = [step[1] for step in args.steps if step[0] == "press"]
        wanted = set(presses) | ({args.ready} if args.ready else set())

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

        for step in args.steps:
            if step[0] == "showing":
                state = "yes" if showing(window, step[1]) else "no"
                print(f"showing\t{step[1]}\t{state}", flush=True)
            elif step[0] == "named":
                nodes = named(window, step[1])
                role = nodes[0].getRoleName() if nodes else "-"
                print(f"named\t{step[1]}\t{len(nodes)}\t{role}", flush=True)
                for text in (labelled_by(nodes[0]) if nodes else []):
                    print(f"labelled\t{step[1]}\t{text}", flush=True)
            elif step[0] == "describe":
                describe(window, step[1], deadline)
            elif step[0] == "choose":
                choose(app, window, step[1], step[2], deadline, call_timeout_ms)
            elif step[0] == "dialog":
                answer_dialog(app, step[1], step[2], deadline)
            else:
                name = step[1]
                control = wait_for(f"control '{name}'", lambda name=name: find_control(window, name),
                                   deadline)
                # The role is read before the press: a press may end the
                # application (Cancel, OK).
                role = control.getRoleName()
                press(control)
                if role in ("radio button", "toggle button"):
                    wait_for(f"'{name}' checked", lambda control=control: True if is_checked(control) else None,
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
