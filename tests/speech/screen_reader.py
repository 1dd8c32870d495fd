#!/usr/bin/python3
# screen_reader.py TRANSCRIPT PROGRAM ARGS...: a screen reader's side of the
# accessibility bus, for the tests. It listens to every event a screen reader
# can hear, then runs PROGRAM, a test program that plays the game; the program
# asks it, over two pipes, what it has heard and what the game's windows say
# of themselves, and asserts on the answers. Everything heard goes to
# TRANSCRIPT, one event a line. Exits with the program's status.
#
# Run it inside a D-Bus session of its own (dbus-run-session), whose bus
# starts at-spi2-core's accessibility bus on demand.
#
# The pipes carry lines. A request is one line; the answer is a count, then
# that many lines of fields separated by tabs, with tabs, line breaks and
# backslashes inside a field written as \t, \n and \\.
#   events N   the events heard from the N-th on (counting from 0): time in
#              ms since the start, type, source's role, source's name,
#              detail1, detail2, the event's data
#   tree       the program's accessible objects, depth first: depth, role,
#              name, description, states (comma-separated), text (of objects
#              with a text interface), the index in the parent, relations
#              (comma-separated "type=target's name"), the shape of a table
#              ("10 rows, 1 columns", of objects with a table interface)
#   focus      the object with the focus, as one line of the tree's fields:
#              the deepest focused one, as a table's focused cell is focused
#              inside the focused table
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def escape(value):
    text = "" if value is None else str(value)
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def line(*fields):
    return "\t".join(escape(field) for field in fields)


def safe(call, otherwise=""):
    # An object can go while it is asked about (a dialog closing): what it
    # was is lost, not the test.
    try:
        return call()
    except GLib.Error:
        return otherwise


class Listener:
    def __init__(self, transcript):
        self.events = []
        self.start = time.monotonic()
        self.transcript = open(transcript, "w", encoding="utf-8")
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in ("object:", "window:", "focus:"):
            self.listener.register(kind)

    def on_event(self, event):
        source = event.source
        data = event.any_data
        if isinstance(data, Atspi.Accessible):
            data = safe(data.get_name)
        elif isinstance(data, Atspi.Rect):
            data = "%d,%d %dx%d" % (data.x, data.y, data.width, data.height)
        fields = (
            round((time.monotonic() - self.start) * 1000),
            event.type,
            safe(source.get_role_name),
            safe(source.get_name),
            event.detail1,
            event.detail2,
            data,
        )
        self.events.append(line(*fields))
        self.transcript.write(self.events[-1] + "\n")

    def answer(self, request):
        words = request.split()
        if words[:1] == ["events"]:
            return self.events[int(words[1]):]
        if words == ["tree"]:
            return self.tree()
        if words == ["focus"]:
            focused = [(depth, row) for row, depth, is_focused in self.walk() if is_focused]
            deepest = max((depth for depth, _ in focused), default=None)
            return [row for depth, row in focused if depth == deepest][:1]
        return []

    def program(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and safe(app.get_process_id, 0) == self.child_pid:
                return app
        return None

    def tree(self):
        return [row for row, _, _ in self.walk()]

    def walk(self):
        rows = []
        app = self.program()
        if app is None:
            return rows

        def visit(node, depth, index):
            states = safe(node.get_state_set, None)
            names = []
            if states is not None:
                names = [
                    Atspi.StateType(s).value_nick for s in states.get_states()
                ]
            text = ""
            if "Text" in safe(node.get_interfaces, []):
                text = safe(lambda: Atspi.Text.get_text(node, 0, -1))
            relations = []
            for relation in safe(node.get_relation_set, []):
                kind = relation.get_relation_type().value_nick
                for t in range(relation.get_n_targets()):
                    relations.append("%s=%s" % (kind, safe(relation.get_target(t).get_name)))
            shape = ""
            if "Table" in safe(node.get_interfaces, []):
                shape = "%d rows, %d columns" % (
                    safe(lambda: Atspi.Table.get_n_rows(node), -1),
                    safe(lambda: Atspi.Table.get_n_columns(node), -1))
            row = line(depth, safe(node.get_role_name), safe(node.get_name),
                       safe(node.get_description), ",".join(names), text, index,
                       ",".join(relations), shape)
            rows.append((row, depth, "focused" in names))
            for i in range(safe(node.get_child_count, 0)):
                child = safe(lambda: node.get_child_at_index(i), None)
                if child is not None:
                    visit(child, depth + 1, i)

        visit(app, 0, 0)
        return rows


def main():
    transcript, program = sys.argv[1], sys.argv[2:]
    os.makedirs(os.path.dirname(os.path.abspath(transcript)), exist_ok=True)
    listener = Listener(transcript)
    requests_read, requests_write = os.pipe()
    answers_read, answers_write = os.pipe()
    env = dict(os.environ)
    env["QUARVELO_SCREEN_READER"] = "%d,%d" % (requests_write, answers_read)
    # The program runs on this one's display, where the bus knows it.
    env["QUARVELO_TEST_DISPLAY"] = "outside"
    child = subprocess.Popen(program, env=env, pass_fds=(requests_write, answers_read))
    listener.child_pid = child.pid
    os.close(requests_write)
    os.close(answers_read)

    loop = GLib.MainLoop()
    pending = b""

    def on_request(fd, condition):
        nonlocal pending
        chunk = os.read(fd, 65536)
        if not chunk:
            return False
        pending += chunk
        while b"\n" in pending:
            request, pending = pending.split(b"\n", 1)
            rows = listener.answer(request.decode())
            reply = "%d\n" % len(rows) + "".join(row + "\n" for row in rows)
            os.write(answers_write, reply.encode())
        return True

    status = []

    def on_exit(pid, wait_status):
        status.append(os.waitstatus_to_exitcode(wait_status))
        loop.quit()

    GLib.io_add_watch(requests_read, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                      on_request)
    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, child.pid, on_exit)
    loop.run()
    listener.transcript.close()
    print("screen reader: %d events heard, transcript in %s"
          % (len(listener.events), transcript))
    child.returncode = status[0]
    sys.exit(status[0] if status[0] >= 0 else 128 - status[0])


if __name__ == "__main__":
    main()
