#!/usr/bin/env python3
"""The two-aircraft screen as a screen reader sees it, over AT-SPI.

screen_reader_view.py APP: starts APP (gui_screen_reader_app), finds its
target grid as a table of named cells, presses 开始 and a cell through their
actions, and reads the cell's mark afterwards. Exits 77 (skip) when pyatspi
or the program's accessible tree cannot be had; every wait is bounded.
"""
import subprocess
import sys
import time

SKIP = 77
STRUCK = {"击中机头", "击中机身", "未击中"}


def skip(why):
    print("SKIP: " + why, file=sys.stderr)
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


try:
    import pyatspi
except ImportError:
    skip("python3-pyatspi is not installed (tools/deps.sh installs it)")


def wait_for(find, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree may change under a look; look again
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendant(root, role, name=None, test=None):
    def match(acc):
        return (acc is not None and acc.getRole() == role and (name is None or acc.name == name)
                and (test is None or test(acc)))
    return pyatspi.findDescendant(root, match)


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    fail("%s has no Press action" % acc.name)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = subprocess.Popen([sys.argv[1], "form5"])
    try:
        app = wait_for(lambda: application(program.pid), 20)
        if app is None:
            skip("the program did not appear on the accessibility bus")
        target = wait_for(lambda: descendant(app, pyatspi.ROLE_TABLE, "计算机"), 15)
        if target is None:
            fail("no table named 计算机")
        own = descendant(app, pyatspi.ROLE_TABLE, "玩家")
        if own is None:
            fail("no table named 玩家")

        table = target.queryTable()
        if (table.nRows, table.nColumns) != (9, 9):
            fail("the target grid has %d rows and %d columns" % (table.nRows, table.nColumns))
        for row in range(9):
            for column in range(9):
                cell = table.getAccessibleAt(row, column)
                want = "第%d列第%d行" % (column + 1, 9 - row)
                if cell.getRole() != pyatspi.ROLE_TABLE_CELL or cell.name != want:
                    fail("cell (%d, %d) reads %r, not %r" % (row, column, cell.name, want))
        cell = table.getAccessibleAt(4, 2)
        if cell.description != "未攻击":
            fail("an unstruck cell reads %r" % cell.description)

        start = descendant(app, pyatspi.ROLE_PUSH_BUTTON, "开始")
        if start is None:
            fail("no button named 开始")
        press(start)
        if not wait_for(lambda: descendant(app, pyatspi.ROLE_LABEL, "第 1 回合"), 5):
            fail("the round line does not read 第 1 回合 after 开始")
        ownTable = own.queryTable()
        if not wait_for(lambda: any(ownTable.getAccessibleAt(r, c).description.split("，")[0] in STRUCK
                                    for r in range(9) for c in range(9)), 5):
            fail("the computer's first strike is not told on the own grid")

        press(cell)
        mark = wait_for(lambda: cell.description if cell.description in STRUCK else None, 5)
        if mark is None:
            fail("the struck cell reads %r" % cell.description)
        print("第3列第5行 after the strike: " + mark)
        return 0
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()


if __name__ == "__main__":
    sys.exit(main())
