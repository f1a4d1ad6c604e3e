# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears of Tessmark, read over the real AT-SPI bus.

Started by screen_reader.sh inside a private D-Bus session and an Xvfb
display. It starts the program, walks its accessible tree with libatspi (the
library Orca uses), drives it by keys and by AT-SPI actions, and checks that
every number on screen is spoken, and that each change is announced once.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def settle(ready, timeout=15):
    """Lets events arrive until ready() holds (a slow machine takes longer),
    then a little more, so that no late event is missed."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.1)
        try:
            if ready():
                break
        except GLib.Error:
            pass
    pump(0.5)


def spoken_of(win, what):
    n = readout(walk(win), what)
    return n.spoken() if n else ""


def find_application(pid, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.2)
    return None


class Node:
    def __init__(self, acc):
        self.acc = acc
        self.role = acc.get_role_name()
        self.name = acc.get_name() or ""
        interfaces = acc.get_interfaces()
        self.text = ""
        if "Text" in interfaces:
            self.text = Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc)) or ""
        self.value = None
        if "Value" in interfaces:
            self.value = Atspi.Value.get_current_value(acc)
        self.showing = acc.get_state_set().contains(Atspi.StateType.SHOWING)

    def spoken(self):
        """What a screen reader can say of the object: its name and text."""
        return (self.name + " " + self.text).strip()

    def extents(self):
        r = Atspi.Component.get_extents(self.acc, Atspi.CoordType.SCREEN)
        return (r.x, r.y, r.width, r.height)

    def children(self):
        out = []
        for i in range(self.acc.get_child_count()):
            child = self.acc.get_child_at_index(i)
            if child is not None:
                out.append(Node(child))
        return out


def walk(node, out=None):
    """Every showing object under `node`, in accessible order."""
    if out is None:
        out = []
    if node.showing:
        out.append(node)
        for child in node.children():
            walk(child, out)
    return out


def window(app, title_start, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for w in Node(app).children():
            if w.name.startswith(title_start) and w.showing:
                return w
        pump(0.2)
    return None


def readout(nodes, what):
    """The label whose spoken text starts with `what` (case-insensitive)."""
    hits = [n for n in nodes if n.role == "label" and n.spoken().lower().startswith(what.lower())]
    return hits[0] if len(hits) == 1 else None


def expect_readouts(win, expected, when):
    nodes = walk(win)
    for what, value in expected:
        n = readout(nodes, what)
        check(n is not None and value in n.spoken(),
              f"{when}: '{what}' is spoken with {value!r} "
              f"(heard {n.spoken() if n else 'no such label'!r})")


def combo_value(node):
    """What a combo box holds: its Value, Text or selected item, as Orca reads it."""
    acc = node.acc
    interfaces = acc.get_interfaces()
    if "Text" in interfaces:
        text = Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))
        if text:
            return text
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is not None and "Selection" in child.get_interfaces():
            selected = Atspi.Selection.get_selected_child(child, 0)
            if selected is not None:
                return selected.get_name()
    return acc.get_description() or None


def by_role_and_name(nodes, role, name):
    hits = [n for n in nodes if n.role == role and n.name == name]
    return hits[0] if hits else None


def press_keys(keysyms):
    for keysym in keysyms:
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
        pump(0.15)


def do_action(node, action):
    for i in range(Atspi.Action.get_n_actions(node.acc)):
        if Atspi.Action.get_action_name(node.acc, i) == action:
            return Atspi.Action.do_action(node.acc, i)
    return False


def check_visual_order(group, when):
    """Option buttons are read in the order they stand: by column, top down."""
    options = [n for n in group.children() if n.role == "radio button" and n.showing]
    spoken = [n.name for n in options]
    visual = [n.name for n in sorted(options, key=lambda n: (n.extents()[0], n.extents()[1]))]
    check(len(spoken) > 1 and spoken == visual,
          f"{when}: options are read in visual order {visual} (heard {spoken})")
    return spoken


def main():
    Atspi.init()
    announced = []

    def on_event(event):
        try:
            # Qt passes the object itself as the detail; its name is the news.
            said = event.source.get_name() if "accessible-name" in event.type else event.any_data
            announced.append((event.type, event.source.get_role_name(), str(said)))
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-name")
    listener.register("object:text-changed")

    program = subprocess.Popen([os.environ["TESSMARK_APP"]])
    try:
        app = find_application(program.pid)
        check(app is not None, "the program is on the accessibility bus")
        if app is None:
            return
        main_window = window(app, "Tessmark")
        check(main_window is not None and main_window.role == "frame", "the main window is a frame")
        if main_window is None:
            return
        pump(0.5)

        # At start: "P-GSM 900", channel 1.
        expect_readouts(main_window, [
            ("Downlink frequency", "935.20 MHz"),
            ("Uplink frequency", "890.20 MHz"),
            ("Channel spacing", "200 KHz"),
            ("Band start", "890.2 MHz"),
            ("Band stop", "959.8 MHz"),
            ("Duplex distance", "45 MHz"),
        ], "at start")
        nodes = walk(main_window)
        formats = by_role_and_name(nodes, "panel", "Radio Format")
        check(formats is not None, "the 'Radio Format' group is on the bus")
        if formats is not None:
            heard = check_visual_order(formats, "formats")
            check(heard == ["LTE", "3GPP", "GSM", "CDMA", "IS-136/AMPS"],
                  f"formats read LTE, 3GPP, GSM, CDMA, IS-136/AMPS (heard {heard})")
        bands = by_role_and_name(nodes, "panel", "Band")
        if bands is not None:
            check_visual_order(bands, "GSM bands")
        channel_bar = [n for n in nodes if n.role == "scroll bar" and n.name.startswith("Channel")]
        check(len(channel_bar) == 1 and channel_bar[0].value == 1,
              "the channel scroll bar's value is channel 1")

        # Channel 7 typed into the focused downlink box, then Enter.
        announced.clear()
        press_keys([ord("7"), 0xFF0D])
        settle(lambda: "936.40" in spoken_of(main_window, "Downlink frequency"))
        expect_readouts(main_window, [
            ("Downlink frequency", "936.40 MHz"),
            ("Uplink frequency", "891.40 MHz"),
        ], "after channel 7")
        for what in ("Downlink frequency", "Uplink frequency"):
            heard = [a for a in announced
                     if a[1] == "label" and a[0].startswith("object:property-change:accessible-name")
                     and a[2].startswith(what)]
            check(len(heard) == 1, f"the change of '{what}' is announced once (heard {heard})")
        unchanged = [a for a in announced if "Band start" in a[2] or "Channel spacing" in a[2]]
        check(not unchanged, f"readouts that did not change are not announced (heard {unchanged})")
        channel_bar = [n for n in walk(main_window)
                       if n.role == "scroll bar" and n.name.startswith("Channel")]
        check(len(channel_bar) == 1 and channel_bar[0].value == 7,
              "the channel scroll bar's value is channel 7, not list position 6 "
              f"(heard {channel_bar[0].value if channel_bar else None})")

        # "LTE" by its action, then band 17 through the band scroll bar's value.
        lte = by_role_and_name(walk(main_window), "radio button", "LTE")
        check(lte is not None and do_action(lte, "Toggle"), "the 'LTE' option can be toggled")
        settle(lambda: "2110.00" in spoken_of(main_window, "Downlink frequency"))
        expect_readouts(main_window, [
            ("Band number", "1"),
            ("Highest band number", "40"),
            ("Downlink frequency", "2110.00 MHz"),
            ("Uplink frequency", "1920.00 MHz"),
            ("Duplex distance", "190 MHz"),
        ], "on LTE Band 1")
        nodes = walk(main_window)
        band_bar = [n for n in nodes if n.role == "scroll bar" and n.name.startswith("Band")]
        check(len(band_bar) == 1, "the band scroll bar is on the bus")
        if band_bar:
            Atspi.Value.set_current_value(band_bar[0].acc, 17)
            settle(lambda: "734.00" in spoken_of(main_window, "Downlink frequency"))
            band_bar = [n for n in walk(main_window)
                        if n.role == "scroll bar" and n.name.startswith("Band")]
            check(band_bar[0].value == 17,
                  f"the band scroll bar's value is band 17 (heard {band_bar[0].value})")
            expect_readouts(main_window, [
                ("Band number", "17"),
                ("Downlink frequency", "734.00 MHz"),
                ("Uplink frequency", "704.00 MHz"),
                ("Band start", "704"),
            ], "on LTE Band 17")
            for label in walk(main_window):
                if label.role == "label" and label.name.startswith("Band number"):
                    check(label.name == "Band number 17",
                          f"the band label says 17 (heard {label.name!r})")

        # The power chart, from the menu bar.
        menu = [n for n in walk(main_window) if n.role == "menu item" and n.name == "Power Chart"]
        check(len(menu) == 1 and Atspi.Action.do_action(menu[0].acc, 0),
              "the 'Power Chart' menu item can be pressed")
        chart = window(app, "Power Chart")
        check(chart is not None and chart.role == "frame",
              f"the power chart is a frame (heard {chart.role if chart else None})")
        if chart is not None:
            pump(0.5)
            nodes = walk(chart)
            levels = [n for n in nodes if n.role == "list" and n.name.startswith("Power control")]
            powers = [n for n in nodes if n.role == "list" and n.name.startswith("Nominal power")]
            check(len(levels) == 1 and len(powers) == 1, "both table columns are lists")
            if levels and powers:
                level_rows = [c.name for c in levels[0].children()]
                power_rows = [c.name for c in powers[0].children()]
                check("0-2" in level_rows and "19-31" in level_rows and "5" in level_rows,
                      "the GSM 900 levels are read row by row")
                check(power_rows[:2] == ["Nom. Pwr.", "(dBm)"] and "39" in power_rows
                      and power_rows[-1] == "5", "the nominal powers are read row by row")
            hatch = [n for n in nodes if n.name.startswith("Rows that depend")]
            check(len(hatch) == 1 and hatch[0].name.endswith(": none"),
                  f"class 2 hatches no row (heard {hatch[0].name if hatch else None})")
            class4 = by_role_and_name(nodes, "radio button", "4")
            check(class4 is not None and do_action(class4, "Toggle"), "class 4 can be toggled")
            settle(lambda: any("0-2" in n.name for n in walk(chart)
                               if n.name.startswith("Rows that depend")))
            hatch = [n for n in walk(chart) if n.name.startswith("Rows that depend")]
            check(len(hatch) == 1 and "0-2" in hatch[0].name and "4" in hatch[0].name
                  and "5" not in hatch[0].name,
                  f"class 4 hatches levels 0-2, 3 and 4 (heard {hatch[0].name if hatch else None})")
        # The Carrier Finder: its table's headers and cells, and the status line.
        menu = [n for n in walk(main_window) if n.role == "menu item" and n.name == "Carrier Finder"]
        check(len(menu) == 1 and Atspi.Action.do_action(menu[0].acc, 0),
              "the 'Carrier Finder' menu item can be pressed")
        finder = window(app, "Carrier Finder")
        check(finder is not None and finder.role == "frame", "the Carrier Finder is a frame")
        if finder is not None:
            pump(0.5)
            announced.clear()
            press_keys([ord(c) for c in "1842.5"])
            settle(lambda: any(a[2] == "Status: 4 carriers" for a in announced))
            statuses = [a for a in announced if a[2].startswith("Status: ")]
            check(bool(statuses) and statuses[-1][2] == "Status: 4 carriers",
                  f"the status line is announced (heard {statuses})")
            tables = [n for n in walk(finder) if n.role == "table" and n.name == "Carriers"]
            check(len(tables) == 1 and "Table" in tables[0].acc.get_interfaces(),
                  "the results are a table")
            if tables:
                t = tables[0].acc
                rows = Atspi.Table.get_n_rows(t)
                columns = Atspi.Table.get_n_columns(t)
                headers = [Atspi.Table.get_column_header(t, c).get_name() for c in range(columns)]
                check("Band" in headers and "DL MHz" in headers,
                      f"the table's headers are read (heard {headers})")
                band = headers.index("Band") if "Band" in headers else 2
                cells = [Atspi.Table.get_accessible_at(t, r, band).get_name() for r in range(rows)]
                check(rows == 4 and "Korea PCS" in cells and "NR Band n3" in cells,
                      f"the table's cells are read (heard {cells})")
            # Every combo box is heard by what it chooses, then its value.
            for win in (main_window, finder):
                for combo in [n for n in walk(win) if n.role == "combo box"]:
                    check(combo.name in ("Kind of number", "Catalogues"),
                          f"a combo box is named for what it chooses (heard {combo.name!r})")
            combos = {n.name: n for n in walk(finder) if n.role == "combo box"}
            for name, value in (("Kind of number", "MHz"), ("Catalogues", "Both")):
                heard = combo_value(combos[name]) if name in combos else None
                check(heard == value, f"the combo box {name!r} has the value {value!r} (heard {heard!r})")
            # The Carrier Planner: every control named, the picture said in
            # words, the block table readable and the status announced.
            menu = [n for n in walk(main_window)
                    if n.role == "menu item" and n.name == "Carrier Planner"]
            check(len(menu) == 1 and Atspi.Action.do_action(menu[0].acc, 0),
                  "the 'Carrier Planner' menu item can be pressed")
            planner = window(app, "Carrier Planner")
            check(planner is not None and planner.role == "frame", "the Carrier Planner is a frame")
            if planner is not None:
                pump(0.5)
                nodes = walk(planner)
                controls = [n for n in nodes if n.role in
                            ("combo box", "text", "spin button", "push button", "table")]
                unnamed = [n.role for n in controls if not n.name]
                check(len(controls) >= 10 and not unnamed,
                      f"every control of the planner is named (unnamed: {unnamed})")
                combos = {n.name: combo_value(n) for n in nodes if n.role == "combo box"}
                check(combos.get("Band") == "n78" and combos.get("Subcarrier spacing") == "30 kHz",
                      f"the band and SCS boxes say their values (heard {combos})")
                pictures = [n for n in nodes if n.name == "Carrier picture"]
                said = pictures[0].acc.get_description() if pictures else ""
                for part in ("The carrier from 3499.99 to 3599.99 MHz inside the band from 3300 "
                             "to 3800 MHz", "point A at 3500.85 MHz (NR-ARFCN 633390)",
                             "63 SSB positions, the selected one at 3505.44 MHz (GSCN 7850)"):
                    check(part in said, f"the picture says {part!r} (heard {said!r})")
                tables = [n for n in nodes if n.role == "table" and n.name == "SS/PBCH block positions"]
                check(len(tables) == 1 and "Table" in tables[0].acc.get_interfaces(),
                      "the block positions are a table")
                if tables:
                    t = tables[0].acc
                    columns = Atspi.Table.get_n_columns(t)
                    headers = [Atspi.Table.get_column_header(t, c).get_name() for c in range(columns)]
                    check("GSCN" in headers and "absoluteFrequencySSB" in headers,
                          f"the block table's headers are read (heard {headers})")
                    cells = [Atspi.Table.get_accessible_at(t, 0, c).get_name() for c in range(columns)]
                    check(Atspi.Table.get_n_rows(t) == 63 and cells[:3] == ["7850", "3505.44", "633696"],
                          f"the block table's cells are read (heard {cells})")
                announced.clear()
                press_keys([0xFF08])  # BackSpace in the centre: 63666 is outside n78
                settle(lambda: any("leaves n78" in a[2] for a in announced))
                statuses = [a[2] for a in announced if a[2].startswith("Status: ")]
                check(any("leaves n78" in s and "nearest centre that fits is 623334" in s
                          for s in statuses),
                      f"the planner's status is announced (heard {statuses})")
                press_keys([ord("6")])
                settle(lambda: "63 SSB positions" in (pictures[0].acc.get_description() or ""))
                said = pictures[0].acc.get_description() if pictures else ""
                check("63 SSB positions" in said, f"the picture follows the centre (heard {said!r})")
                # The frame: its description once the burst and SIB1 are
                # typed in, and each slot as the arrows select it.
                nodes = walk(planner)
                for name, typed in (("ssb-PositionsInBurst", "11110000"),
                                    ("pdcch-ConfigSIB1", "164")):
                    field = [n for n in nodes if n.role == "text" and n.name == name]
                    check(len(field) == 1 and Atspi.Component.grab_focus(field[0].acc),
                          f"the {name!r} field takes the focus")
                    pump(0.3)
                    press_keys([ord(c) for c in typed])
                frames = [n for n in nodes if n.name.startswith("Frame")]
                described = ("20 ms, 40 slots at 30 kHz: DDDDDDDSUU repeated; block 0 at slot 0 "
                             "symbol 2; SIB1 in slots 10 and 11 of even frames")
                settle(lambda: frames and frames[0].acc.get_description() == described)
                said = frames[0].acc.get_description() if frames else ""
                check(said == described, f"the frame is described (heard {said!r})")
                check(len(frames) == 1 and Atspi.Component.grab_focus(frames[0].acc),
                      "the frame takes the focus")
                pump(0.3)
                announced.clear()
                press_keys([0xFF53] * 7)  # Right, seven times
                slot7 = "Frame, slot 7, mixed: 6 downlink, 4 flexible, 4 uplink symbols"
                settle(lambda: any(a[2] == slot7 for a in announced))
                heard = [a[2] for a in announced if a[2].startswith("Frame")]
                check(heard.count(slot7) == 1, f"the selected slot is announced once (heard {heard[-3:]})")
            # The Interference Check: a transmitter typed in with real keys,
            # its hits read from the table and the picture said in words.
            menu = [n for n in walk(main_window)
                    if n.role == "menu item" and n.name == "Interference Check"]
            check(len(menu) == 1 and Atspi.Action.do_action(menu[0].acc, 0),
                  "the 'Interference Check' menu item can be pressed")
            checker = window(app, "Interference Check")
            check(checker is not None and checker.role == "frame",
                  "the Interference Check is a frame")
            if checker is not None:
                pump(0.5)
                nodes = walk(checker)
                controls = [n for n in nodes if n.role in
                            ("combo box", "text", "spin button", "push button", "table", "list")]
                unnamed = [n.role for n in controls if not n.name]
                check(len(controls) >= 10 and not unnamed,
                      f"every control of the interference check is named (unnamed: {unnamed})")
                announced.clear()
                # The band box has the focus: B17, Tab, 23790, Tab, 10, Enter.
                press_keys([ord(c) for c in "B17"] + [0xFF09] + [ord(c) for c in "23790"] +
                           [0xFF09] + [ord(c) for c in "10"] + [0xFF0D])
                settle(lambda: any("hits in" in a[2] for a in announced))
                statuses = [a[2] for a in announced if a[2].startswith("Status: ")]
                check(any(s.startswith("Status: 25 hits in 25 receivers") for s in statuses),
                      f"the check's status is announced (heard {statuses})")
                nodes = walk(checker)
                tables = [n for n in nodes if n.role == "table" and n.name == "Hits"]
                if tables:
                    t = tables[0].acc
                    columns = Atspi.Table.get_n_columns(t)
                    headers = [Atspi.Table.get_column_header(t, c).get_name() for c in range(columns)]
                    cells = [Atspi.Table.get_accessible_at(t, 0, c).get_name() for c in range(columns)]
                    check(headers[:5] == ["Product", "Order", "From MHz", "To MHz", "Receiver"]
                          and cells[:5] == ["3*f1", "3", "2115", "2145", "E-UTRA Band 1"],
                          f"the hits table is read (heard {headers} / {cells})")
                else:
                    check(False, "the hits are a table")
                pictures = [n for n in nodes if n.name == "Interference picture"]
                said = pictures[0].acc.get_description() if pictures else ""
                check("f1 from 705 to 715 MHz; 25 hits in 25 receivers; the selected one 3*f1 "
                      "from 2115 to 2145 MHz in E-UTRA Band 1 DL" in said,
                      f"the interference picture says what it shows (heard {said!r})")
            # Export CSV... must not read the files it lists: typing /proc/
            # into its name field leaves the program answering, and SIGTERM
            # still ends it.
            buttons = [n for n in walk(finder) if n.role == "push button" and n.name.startswith("Export")]
            check(len(buttons) == 1 and Atspi.Action.do_action(buttons[0].acc, 0),
                  "the Export CSV button can be pressed")
            dialog = window(app, "Export CSV")
            check(dialog is not None, "the export dialog opens")
            if dialog is not None:
                pump(0.5)
                press_keys([0xFF50, 0xFFE1, 0xFF57])  # Home, Shift+End: select the name
                press_keys([ord(c) for c in "/proc/"])
                pump(3)
                alive = False
                try:
                    alive = dialog.acc.get_child_count() > 0 and app.get_name() != ""
                except GLib.Error:
                    pass
                check(alive, "the program still answers with /proc/ typed into the export dialog")
                program.send_signal(signal.SIGTERM)
                try:
                    program.wait(10)
                    ended = True
                except subprocess.TimeoutExpired:
                    ended = False
                check(ended, "SIGTERM ends the program while the export dialog lists /proc/")
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
