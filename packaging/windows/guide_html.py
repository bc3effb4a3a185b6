#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""guide_html.py GUIDE.md OUTPUT.html: the teacher's guide as a page a
Windows computer opens in its browser, Windows first: of sections side by
side, those about Windows come before those about Linux or Debian. Its
pictures are the Markdown's, named relative to it, and go beside the page.

Made with python3-markdown (tables, fenced code, and the headings' anchors
that the guide's own links use)."""

import re
import sys

import markdown
from markdown.extensions.toc import slugify_unicode

PAGE = """<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: "Segoe UI", Arial, sans-serif; line-height: 1.45; max-width: 60em; margin: 1em auto; padding: 0 1em; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #999; padding: 0.25em 0.5em; vertical-align: top; text-align: left; }}
pre {{ background: #f3f3f3; padding: 0.5em; overflow-x: auto; }}
img {{ max-width: 100%; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""

WINDOWS = re.compile(r"\bWindows\b")
OTHERS = re.compile(r"\b(Linux|Debian)\b")


def sections(lines, level):
    """The lines split at headings of this level (outside code): the text
    before the first, then one list of lines per section."""
    parts, code = [[]], False
    for line in lines:
        if line.startswith("```"):
            code = not code
        if not code and re.match("#" * level + " ", line):
            parts.append([])
        parts[-1].append(line)
    return parts[0], parts[1:]


def windows_first(lines, level=2):
    """Sibling sections about Windows moved before the first sibling about
    Linux or Debian, at every level, each group keeping its own order."""
    if level > 6:
        return lines
    head, parts = sections(lines, level)
    parts = [part[:1] + windows_first(part[1:], level + 1) for part in parts]
    others = [i for i, part in enumerate(parts) if OTHERS.search(part[0])]
    if others:
        first = others[0]
        moved = [part for i, part in enumerate(parts) if i > first and WINDOWS.search(part[0])]
        rest = [part for i, part in enumerate(parts) if not (i > first and WINDOWS.search(part[0]))]
        parts = rest[:first] + moved + rest[first:]
    return windows_first(head, level + 1) + [line for part in parts for line in part]


def main(source, output):
    text = open(source, encoding="utf-8").read()
    text = re.sub(r"<!--.*?-->\n?", "", text, flags=re.S)
    lines = windows_first(text.split("\n"))
    title = next(line[2:] for line in lines if line.startswith("# "))
    body = markdown.markdown("\n".join(lines), extensions=["tables", "fenced_code", "toc"],
                             extension_configs={"toc": {"slugify": slugify_unicode}})
    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(PAGE.format(title=title.replace("&", "&amp;").replace("<", "&lt;"), body=body))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
