#!/usr/bin/env python3
"""The summary page of `orx-precheck --summarize --html` in a real headless browser.

Hand-built JSON results (schema versions 1 and 2, hostile host names, bad files) are
summed up by the real program; Debian's chromium opens the page, driven over the
DevTools protocol on a pipe (no port, no network). The page must load without a console
message, exception, dialog or network request; its charts and table must hold the counts
of the results; sorting and filtering must work through real mouse and keyboard input.

    summary_page_test.py --program build/bin/orx-precheck [--screenshot FILE]

--screenshot keeps a picture of the page (docs/screenshots/summary-page.png is made so).
"""

import argparse
import base64
import fcntl
import json
import os
import pathlib
import select
import subprocess
import sys
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                  "--window-size=1280,900"]


def result(host, failures=(), version=1, stopped=False, finished="2026-12-15T09:00:00Z",
           **extra):
    """A result document as app/json_result.cpp writes it; failures as
    (check, code, detail[, finding])."""
    listed = []
    for failure in failures:
        entry = {"check": failure[0], "code": failure[1], "detail": failure[2],
                 "message": f"Requirement of the {failure[0]} check is not met."}
        if len(failure) > 3:
            entry["finding"] = failure[3]
        listed.append(entry)
    code = 66 if stopped else (listed[0]["code"] if listed else 59)
    document = {
        "schema_version": version, "program_version": "1.2.2.1", "computer_name": host,
        "finished_at": finished, "result_code": code, "exit_code": 0 if code == 59 else code,
        "passed": code == 59, "stopped": stopped,
        "failed_check": listed[0]["check"] if listed else None,
        "failure_message": listed[0]["message"] if listed else None,
        "failures": listed, "warnings": "",
        "report": {"path": f"/var/lib/orx-precheck/{host}.txt", "written": True},
        "inventory": {"hotfix_count": 0, "program_count": 12}}
    document.update(extra)
    return json.dumps(document, indent=2)


HOSTILE_HOST = "<img src=x onerror=alert(1)>"
RESULTS = {
    "pc-1.json": result("PC-1", finished="2026-12-15T11:00:00Z"),
    "pc-1-old.json": result("pc-1", [("RAM", 29, "")], finished="2026-12-14T08:00:00Z"),
    "pc-2.json": result("PC-2", version=2, config_findings=[]),
    "pc-10.json": result("PC-10", [("Hard disk", 5, "disk 1 (/dev/sda): size below the minimum",
                                    "not met")], version=2),
    "pc-11.json": result("PC-11", [("Hard disk", 5, "disk 2 (/dev/sdb): other boot code",
                                    "not met"),
                                   ("RAM", 29, "", "could not be determined")], version=2,
                         a_field_of_a_later_program={"kept": False}),
    "pc-3.json": result("PC-3", [("Hard disk", 5, "disk 1 (/dev/sda): sector 0 unreadable",
                                  "could not be determined")], version=2),
    "pc-4.json": result("PC-4", [("CPU", 35, "CPU Test FAIL With Error Code: 35")]),
    "pc-5.json": result("PC-5", [("Hard disk", 5, "")]),
    "hostile.json": result(HOSTILE_HOST, [("OS", 21, "</td><script>alert(2)</script>")]),
    "formula.json": result('=HYPERLINK("http://203.0.113.9/","open")'),
    "pc-s.json": result("PC-S", stopped=True),
    "not-json.json": "this is not JSON\n",
    "truncated.json": result("PC-T")[:200],
    "later-schema.json": result("PC-9", version=4),
}
EXPECTED_VERDICTS = {"passed": 3, "not met": 2, "could not be determined": 1, "failed": 3,
                     "stopped": 1, "run failed": 0, "stale": 0, "no result": 0}
EXPECTED_CHECKS = {"Hard disk (code 5)": 4, "RAM (code 29)": 1, "CPU (code 35)": 1,
                   "OS (code 21)": 1}
EXPECTED_PROBLEMS = 4  # not JSON, truncated, schema 3, the older result of PC-1
HOSTS_BY_NAME = [HOSTILE_HOST, '=HYPERLINK("http://203.0.113.9/","open")', "PC-1", "PC-2",
                 "PC-3", "PC-4", "PC-5", "PC-10", "PC-11", "PC-S"]


class Browser:
    """Chromium with the DevTools protocol on file descriptors 3 (in) and 4 (out)."""

    def __init__(self, profile):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # The child's descriptors 3 and 4, whatever numbers the pipes got here: moved out
        # of the way first, so that neither overwrites the other. dup2 makes them
        # inheritable; every other descriptor of this process is not.
        def child_setup():
            moved = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10)
                     for fd in (to_browser_read, from_browser_write)]
            os.dup2(moved[0], 3)
            os.dup2(moved[1], 4)
        self.process = subprocess.Popen(
            [CHROMIUM, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", "about:blank"],
            close_fds=False, preexec_fn=child_setup,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(pathlib.Path(profile).parent / "chromium.log", "wb"))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (OSError, RuntimeError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise RuntimeError("chromium did not answer in time")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium ended")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=True, timeout=20, **params):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._message(deadline)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            if "method" in message:
                self.events.append(message)

    def wait_for(self, method, timeout=20):
        deadline = time.monotonic() + timeout
        for event in self.events:
            if event["method"] == method:
                return event
        while True:
            message = self._message(deadline)
            if "method" in message:
                self.events.append(message)
                if message["method"] == method:
                    return message

    def open_page(self, url):
        target = next(t for t in self.call("Target.getTargets", session=False)["targetInfos"]
                      if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", session=False,
                                 targetId=target["targetId"], flatten=True)["sessionId"]
        for domain in ("Runtime", "Log", "Network", "Page"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=1280, height=900,
                  deviceScaleFactor=1, mobile=False)
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.wait_for("Page.loadEventFired")

    def evaluate(self, expression):
        answer = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in answer:
            raise RuntimeError(f"{expression}: {answer['exceptionDetails']}")
        return answer["result"].get("value")

    def click(self, selector):
        """A real mouse click in the middle of the element."""
        box = self.evaluate(
            f"(function () {{ var e = document.querySelector({json.dumps(selector)});"
            " e.scrollIntoView({block: 'center'}); var r = e.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; }())")
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                      button="left", clickCount=1)

    def type_into(self, selector, text):
        self.click(selector)
        self.call("Input.insertText", text=text)

    def screenshot(self, path):
        height = self.evaluate("document.documentElement.scrollHeight")
        self.call("Emulation.setDeviceMetricsOverride", width=1280, height=height,
                  deviceScaleFactor=1, mobile=False)
        self.evaluate("window.scrollTo(0, 0)")
        picture = self.call("Page.captureScreenshot", format="png")["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(picture))


class Checks:
    def __init__(self):
        self.failed = 0
        self.passed = 0

    def equal(self, what, seen, expected):
        if seen == expected:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL {what}:\n  seen     {seen!r}\n  expected {expected!r}")


def chart(browser, chart_id):
    return browser.evaluate(
        f"Array.from(document.querySelectorAll('#{chart_id} .bar-row')).map(function (b) {{"
        " return [b.querySelector('.bar-label').textContent, Number(b.dataset.count),"
        " Number(b.querySelector('.bar-count').textContent),"
        " b.querySelector('.bar').getBoundingClientRect().width]; })")


def visible_hosts(browser):
    return browser.evaluate(
        "Array.from(document.querySelectorAll('#host-table tbody tr')).filter(function (r) {"
        " return !r.hidden && r.getClientRects().length > 0; }).map(function (r) {"
        " return r.cells[0].textContent; })")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshot")
    arguments = parser.parse_args()
    checks = Checks()
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        results = work / "results"
        results.mkdir()
        for name, text in RESULTS.items():
            (results / name).write_text(text, encoding="utf-8")
        page = work / "summary.html"
        # From the folder that holds the results, as an administrator would run it.
        run = subprocess.run([os.path.abspath(arguments.program), "--summarize", "results", "--html", page.name],
                             cwd=work, capture_output=True, text=True, timeout=60, check=False)
        checks.equal("exit code with bad files among the results", run.returncode, 1)
        profile = work / "profile"
        profile.mkdir()
        browser = Browser(profile)
        try:
            browser.open_page(page.as_uri())
            checks.equal("title", browser.evaluate("document.title"),
                         "ORX Prerequisite Check: 10 hosts")
            verdicts = chart(browser, "verdict-chart")
            checks.equal("verdict chart", {label: count for label, count, _, _ in verdicts},
                         EXPECTED_VERDICTS)
            checks.equal("verdict chart, counts shown",
                         [shown for _, _, shown, _ in verdicts],
                         [count for _, count, _, _ in verdicts])
            widths = {label: width for label, _, _, width in verdicts}
            checks.equal("bar lengths follow the counts (passed : not met)",
                         round(widths["passed"] / widths["not met"], 1), 1.5)
            checks.equal("check chart",
                         {label: count for label, count, _, _ in chart(browser, "check-chart")},
                         EXPECTED_CHECKS)
            checks.equal("hosts in the table", visible_hosts(browser), HOSTS_BY_NAME)
            checks.equal("shown count", browser.evaluate(
                "document.getElementById('shown').textContent"), "10 of 10 hosts shown")
            checks.equal("files not used", browser.evaluate(
                "document.querySelectorAll('#problem-table tbody tr').length"), EXPECTED_PROBLEMS)
            checks.equal("a host name with markup is shown as text, nothing more", browser.evaluate(
                "[document.querySelectorAll('img, #host-table script').length,"
                " Array.from(document.querySelectorAll('#host-table td')).some(function (c) {"
                f" return c.textContent === {json.dumps(HOSTILE_HOST)}; }})]"), [0, True])

            if arguments.screenshot:
                browser.screenshot(arguments.screenshot)

            browser.click("#host-table th:nth-child(3) button")
            codes = browser.evaluate(
                "Array.from(document.querySelectorAll('#host-table tbody tr')).map(function (r) {"
                " return Number(r.cells[2].textContent); })")
            checks.equal("sorted by code, ascending", codes, sorted(codes))
            checks.equal("sorted by code, smallest", codes[0], 5)
            browser.click("#host-table th:nth-child(1) button")
            checks.equal("sorted by host", visible_hosts(browser), HOSTS_BY_NAME)
            browser.click("#host-table th:nth-child(1) button")
            checks.equal("sorted by host, descending", visible_hosts(browser),
                         HOSTS_BY_NAME[::-1])
            checks.equal("the sorted column says so", browser.evaluate(
                "document.querySelector('#host-table th').getAttribute('aria-sort')"),
                "descending")

            browser.type_into("#filter", "hard disk")
            checks.equal("filtered by text", sorted(visible_hosts(browser)),
                         ["PC-10", "PC-11", "PC-3", "PC-5"])
            checks.equal("shown count after filtering", browser.evaluate(
                "document.getElementById('shown').textContent"), "4 of 10 hosts shown")
            browser.click('#verdict-chart .bar-row[data-verdict="not met"]')
            checks.equal("a verdict bar filters the table", sorted(visible_hosts(browser)),
                         ["PC-10", "PC-11"])
            checks.equal("and clears the text filter", browser.evaluate(
                "document.getElementById('filter').value"), "")
            browser.click('#check-chart .bar-row[data-check="RAM 29"]')
            checks.equal("a check bar filters the table", visible_hosts(browser), ["PC-11"])

            complaints = [event for event in browser.events if event["method"] in (
                "Runtime.consoleAPICalled", "Runtime.exceptionThrown", "Log.entryAdded",
                "Page.javascriptDialogOpening")]
            checks.equal("console messages, exceptions and dialogs", complaints, [])
            requests = [event["params"]["request"]["url"] for event in browser.events
                        if event["method"] == "Network.requestWillBeSent"]
            checks.equal("requests besides the page", [u for u in requests if u != page.as_uri()],
                         [])
        finally:
            browser.close()
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
