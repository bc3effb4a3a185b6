#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The guide as the Windows build ships it, read back: a UTF-8 page that says
so, every picture it shows lying beside it, every link inside it reaching a
heading, every section of the Markdown there, and of sections side by side
those about Windows before those about Linux or Debian.

usage: guide_page.py <guide.ru.html> <guide.ru.md>
"""

import html.parser
import os
import re
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.headings, self.ids, self.links, self.pictures, self.charset = [], set(), [], [], None
        self._heading = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"].lower()
        elif tag == "img":
            self.pictures.append(attrs.get("src"))
        elif tag == "a" and attrs.get("href", "").startswith("#"):
            self.links.append(attrs["href"][1:])
        elif re.fullmatch("h[1-6]", tag):
            self._heading = [int(tag[1]), ""]

    def handle_data(self, data):
        if self._heading:
            self._heading[1] += data

    def handle_endtag(self, tag):
        if self._heading and tag == f"h{self._heading[0]}":
            self.headings.append(tuple(self._heading))
            self._heading = None


def expect(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: «{actual}», expected «{expected}»")


def markdown_headings(path):
    found, code = [], False
    for line in open(path, encoding="utf-8"):
        code ^= line.startswith("```")
        match = None if code else re.match(r"(#{1,6}) (.*)", line)
        if match:
            found.append((len(match.group(1)), match.group(2).replace("`", "").strip()))
    return found


def main(page_path, markdown_path):
    page = Page()
    page.feed(open(page_path, encoding="utf-8").read())
    expect(page.charset, "utf-8", "the page's character set")
    folder = os.path.dirname(page_path)
    expect(len(page.pictures) > 0, True, "pictures on the page")
    for picture in page.pictures:
        expect(os.path.isfile(os.path.join(folder, picture)), True, f"the picture {picture} beside the page")
    for link in page.links:
        expect(link in page.ids, True, f"the heading the link #{link} leads to")
    expect(sorted(page.headings), sorted(markdown_headings(markdown_path)), "the page's headings")
    # Siblings: headings of one level under the same parent.
    parents = {}
    for i, (level, text) in enumerate(page.headings):
        parent = next((j for j in range(i - 1, -1, -1) if page.headings[j][0] < level), None)
        parents.setdefault((parent, level), []).append(text)
    for siblings in parents.values():
        windows = [i for i, text in enumerate(siblings) if re.search(r"\bWindows\b", text)]
        others = [i for i, text in enumerate(siblings) if re.search(r"\b(Linux|Debian)\b", text)]
        if windows and others:
            expect(max(windows) < min(others), True, f"Windows first among {siblings}")
    print(f"{len(page.headings)} headings, pictures {page.pictures}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
