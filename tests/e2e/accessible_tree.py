#!/usr/bin/python3
"""Reads the running program through the desktop's accessibility bus (AT-SPI), as a screen
reader does, and works it with the keyboard alone, as a person who cannot use a mouse does.

    accessible_tree.py PID

Every control of the main window, of the property panels shown and of the three dialogs is found
by its role and name (the tables below); every control that takes the focus has a name; a colour
picked for a swatch of "Document Information" shows in the swatch's name; a combo box keeps its
label's name while it holds a value; the Home Page list reads as a list with an item per element.
A heading and a paragraph are inserted from the palette with Enter, filled in by typing and Tab,
and "Preview Document" is pressed with Space (the caller checks what the browser was given).
Key presses go to the X display through xdotool; the focus is read back through AT-SPI after
each step, so no step waits a fixed time. A virtual display runs no window manager: where one
would give the X focus back to the main window after a dialog, the script gives it.
"""

import subprocess
import sys
import time

import pyatspi

MAIN = "Corvane Pagesmith"
HINT = ("To insert an HTML element, drag the element from the HTML Elements area into the "
        "Home Page area.")

# Role, name: what a screen reader finds in each window.
MAIN_WINDOW = [
    ("frame", MAIN),
    ("panel", "Title"),
    ("image", "Corvane Pagesmith icon"),
    ("label", "Corvane Pagesmith"),
    ("panel", "HTML Elements"),
    ("push button", "Heading"),
    ("push button", "Paragraph"),
    ("push button", "Hypertext Link"),
    ("push button", "Image"),
    ("push button", "Table"),
    ("push button", "Document Information"),
    ("push button", "Preview Document"),
    ("push button", "Generate HTML Document"),
    ("push button", "Configure"),
    ("push button", "About Corvane Pagesmith"),
    ("panel", "Home Page"),
    ("list", "Home Page"),
    ("push button", "Move Item Up"),
    ("push button", "Move Item Down"),
    ("push button", "Delete Item"),
    ("panel", "Properties"),
]
HINT_PANEL = [("panel", "Hint"), ("label", HINT)]
PANELS = {
    "Heading": [
        ("panel", "Heading properties"),
        ("combo box", "Heading Size"),
        ("text", "Description"),
        ("text", "Color"),
        ("push button", "Heading colour"),
        ("combo box", "Alignment"),
        ("check box", "Add a line below heading"),
    ],
    "Paragraph": [
        ("panel", "Paragraph properties"),
        ("text", "Insert text body below:"),
        ("push button", "Import File"),
        ("push button", "Clear"),
        ("text", "Color"),
        ("push button", "Paragraph colour"),
        ("check box", "Boldface"),
        ("check box", "Italics"),
        ("combo box", "Alignment"),
    ],
    "Hypertext Link": [
        ("panel", "Hypertext Link properties"),
        ("text", "Description"),
        ("text", "Name"),
        ("text", "URL"),
    ],
    "Image": [
        ("panel", "Image properties"),
        ("text", "Source"),
        ("text", "Border"),
        ("text", "Width"),
        ("text", "Height"),
        ("combo box", "Alignment"),
    ],
    "Table": [
        ("panel", "Table properties"),
        ("text", "Number of Rows"),
        ("text", "Number of Columns"),
        ("combo box", "Alignment"),
        ("text", "Width"),
        ("text", "Border Size"),
        ("text", "Cell Padding"),
        ("text", "Cell Spacing"),
    ],
}
# The main window's button that opens each dialog, and what the dialog holds.
DIALOGS = {
    "Document Information": [
        ("dialog", "Document Information"),
        ("text", "Document Title"),
        ("panel", "Meta Information"),
        ("text", "Name"),
        ("text", "Content"),
        ("text", "URL"),
        ("text", "HTTP-EQUIV"),
        ("text", "Background Color"),
        ("text", "Text Color"),
        ("text", "Unvisited Link Color"),
        ("text", "Visited Link Color"),
        ("text", "Clicked Link Color"),
        ("push button", "Background colour: C0C0C0"),
        ("push button", "Text colour: 000000"),
        ("push button", "Unvisited link colour: 0000FF"),
        ("push button", "Visited link colour: FF0000"),
        ("push button", "Clicked link colour: FFFF00"),
        ("panel", "Preview"),
        ("image", "Page colours"),
        ("label", "Text"),
        ("label", "Unvisited Link"),
        ("label", "Visited Link"),
        ("label", "Clicked Link"),
        ("push button", "OK"),
        ("push button", "Cancel"),
    ],
    "Configure": [
        ("dialog", "Configure"),
        ("label", "Default web browser directory:"),
        ("text", "Default web browser directory:"),
        ("push button", "Choose the browser program"),
        ("push button", "Save Changes"),
        ("push button", "Cancel"),
    ],
    "About Corvane Pagesmith": [
        ("dialog", "About Corvane Pagesmith"),
        ("label", "Corvane Pagesmith"),
        ("label", "Version 1.0"),
        ("label", "Corvane Software"),
        ("push button", "Done"),
    ],
}
WAIT_SECONDS = 10


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, description):
    """What what() gives once it is something; after WAIT_SECONDS a failure with the
    description, or None without one."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.05)
    if description is None:
        return None
    fail(description)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


def is_showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def descendants(accessible):
    """The showing accessibles below accessible, depth first."""
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None or not is_showing(child):
            continue
        yield child
        yield from descendants(child)


def described(accessible):
    return (accessible.getRoleName(), accessible.name)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)

    def find():
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for(find, f"the program (process {pid}) never appeared on the accessibility bus")


def window(app, role, name):
    """The showing top-level window of the role and name."""
    def find():
        for index in range(app.childCount):
            top = app.getChildAtIndex(index)
            if top is not None and described(top) == (role, name) and is_showing(top):
                return top
        return None

    return wait_for(find, f"no {role} \"{name}\" is shown")


def check_window(top, expected):
    """Every role and name of the table is found in the window; every control that takes the
    focus has a name."""
    found = {described(top)} | {described(child) for child in descendants(top)}
    missing = [entry for entry in expected if entry not in found]
    if missing:
        fail(f"not found in \"{top.name}\": {missing}")
    nameless = [child.getRoleName() for child in descendants(top)
                if child.getState().contains(pyatspi.STATE_FOCUSABLE) and not child.name]
    if nameless:
        fail(f"controls without a name in \"{top.name}\": {nameless}")
    print(f"found {len(expected)} controls by role and name in \"{top.name}\"")


def has_focus(accessible):
    return accessible is not None and accessible.getState().contains(pyatspi.STATE_FOCUSED)


def focused(top):
    """The control with the keyboard focus. A list marks its current node focused even while the
    list itself has not the focus; such a node does not count."""
    for child in descendants(top):
        if has_focus(child) and (child.getRoleName() != "list item" or has_focus(child.parent)):
            return child
    return None


def focus_is(top, role, name):
    accessible = focused(top)
    if accessible is None:
        return False
    if described(accessible) == (role, name):
        return True
    # The edit field of an editable combo box holds the focus for it.
    return role == "combo box" and described(accessible.parent) == (role, name)


def expect_focus(top, role, name):
    def reached():
        return focus_is(top, role, name)

    if not wait_for(reached, None):
        holder = focused(top)
        fail(f"the focus did not reach {role} \"{name}\"; it is on "
             f"{described(holder) if holder else 'nothing'}")


def focus_holder(top):
    holder = focused(top)
    return described(holder) if holder else None


def tab_to(top, role, name):
    """Presses Tab until the control has the focus, each time waiting until the focus has moved
    on, so that no stop is passed over unseen."""
    for _ in range(40):
        if focus_is(top, role, name):
            return
        before = focus_holder(top)
        key("Tab")
        wait_for(lambda: focus_holder(top) != before, f"Tab did not move the focus from {before}")
    expect_focus(top, role, name)


def insert_from_palette(main, kind, first_field):
    """Tab to the palette icon of the kind and press Enter: the new element's panel takes the
    focus at its first field."""
    tab_to(main, "push button", kind)
    key("Return")
    expect_focus(main, *first_field)
    check_window(main, PANELS[kind])


def find(top, role, name):
    """The showing control of the role and name in the window, or None."""
    return next((child for child in descendants(top) if described(child) == (role, name)), None)


def expect_combo_box(top, name, value):
    """The combo box is named by its label while its edit field holds the value."""
    def holds_value():
        combo = find(top, "combo box", name)
        fields = [child for child in descendants(combo) if child.getRoleName() == "text"] \
            if combo else []
        return any(field.queryText().getText(0, -1) == value for field in fields)

    if not wait_for(holds_value, None):
        named = [child.name for child in descendants(top) if child.getRoleName() == "combo box"]
        fail(f"no combo box \"{name}\" holding \"{value}\"; the combo boxes are named {named}")


def expect_page_list(top, elements):
    """The Home Page list holds one list item per element, named by its node text, in order."""
    expected = [("list item", element) for element in elements]

    def items():
        page_list = find(top, "list", "Home Page")
        return [described(child) for child in descendants(page_list)] if page_list else []

    if not wait_for(lambda: items() == expected, None):
        fail(f"the Home Page list reads {items()}, not {expected}")
    print(f"the Home Page list reads its {len(elements)} elements as list items")


def build_page(main):
    insert_from_palette(main, "Heading", ("combo box", "Heading Size"))
    type_text("H1 (Largest)")
    expect_combo_box(main, "Heading Size", "H1 (Largest)")
    key("Tab")
    expect_focus(main, "text", "Description")
    type_text("Welcome")
    tab_to(main, "check box", "Add a line below heading")
    key("space")

    insert_from_palette(main, "Paragraph", ("text", "Insert text body below:"))
    type_text("Hello, world.")
    key("Tab")
    tab_to(main, "push button", "Preview Document")
    key("space")
    print("built a heading and a paragraph by keyboard and asked for a preview")


def pick_text_colour(app, dialog):
    """Space on the text colour's swatch opens the colour dialog; its HTML field takes a colour
    typed in, Enter picks it, and the swatch's name says the new colour."""
    tab_to(dialog, "push button", "Text colour: 000000")
    key("space")
    colours = window(app, "dialog", "Select Color")
    tab_to(colours, "text", "HTML:")
    key("ctrl+a")
    type_text("#00ff00")
    key("Return")
    wait_for(lambda: not is_showing(colours), "Enter did not pick the colour")
    give_x_focus(dialog.name)
    expect_focus(dialog, "push button", "Text colour: 00FF00")


def give_x_focus(title):
    """Gives the X focus to the shown window of the title, as a window manager does when a
    dialog above it closes."""
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$",
                    "windowfocus", "--sync"], check=True)


def check_dialogs(app, main):
    for button, expected in DIALOGS.items():
        tab_to(main, "push button", button)
        key("space")
        role, name = expected[0]
        dialog = window(app, role, name)
        check_window(dialog, expected)
        if name == "Document Information":
            pick_text_colour(app, dialog)
        key("Escape")
        wait_for(lambda: not is_showing(dialog), f"Escape did not put \"{name}\" away")
        give_x_focus(MAIN)
        expect_focus(main, "push button", button)


def main():
    app = application(int(sys.argv[1]))
    main_window = window(app, "frame", MAIN)
    check_window(main_window, MAIN_WINDOW + HINT_PANEL)
    # The palette's first icon is the first stop of the focus.
    expect_focus(main_window, "push button", "Heading")

    build_page(main_window)
    check_dialogs(app, main_window)
    for kind, first_field in [("Hypertext Link", ("text", "Description")),
                              ("Image", ("text", "Source")),
                              ("Table", ("text", "Number of Rows"))]:
        insert_from_palette(main_window, kind, first_field)
    expect_page_list(main_window, ["Heading", "Paragraph", "Hypertext Link", "Image", "Table"])
    print("PASS: every control found by role and name; a page built by keyboard alone")


if __name__ == "__main__":
    main()
