#!/usr/bin/env python3
"""Checks the DOM a browser built from a page against what the person made.

    dom_check.py --dom DUMP.html --expect NAME.dom.json [--file PAGE.htm]
    dom_check.py --dom DUMP.html --same-as OTHER.html

DUMP.html is the browser's serialised DOM (Chromium's --dump-dom); PAGE.htm the file the browser
was given. NAME.dom.json says what must be there; every member is optional:

  "title":   the text of the TITLE element (null: no TITLE element at all)
  "meta":    the attributes of every META element, in order ([] for none)
  "body":    the attributes of BODY, exactly
  "texts":   [{"text": T, "within": [[tag, {attributes}], ...]}, ...] in document order: a text
             node reading T (blanks around it aside) whose elements between BODY and itself are
             exactly these, outermost first, each with exactly these attributes
  "elements": [[tag, {attributes}], ...] in document order: elements with exactly these
             attributes (for elements without text of their own, such as IMG)
  "tables":  [{"attributes": {...}, "grid": [rows, columns]} or {"attributes": ..., "rows":
             [[cell text, ...], ...]}, ...]: every TABLE, in order; a grid is rows of cells
             reading "row r,col c"
  "counts":  {tag: n}: how many elements of the tag BODY holds
  "file_contains": texts whose Windows-1252 bytes the page file must hold

With --same-as, the two serialised DOMs must hold the same tree: the same elements with the same
attributes, and the same texts, in the same order.

Prints every difference and ends with status 1 when there is one.
"""

import argparse
import json
import sys
from html.parser import HTMLParser

VOID_ELEMENTS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                 "source", "track", "wbr"}


class Element:
    def __init__(self, tag, attributes, parent):
        self.tag = tag
        self.attributes = dict(attributes)
        self.parent = parent
        self.children = []

    def text(self):
        return "".join(child if isinstance(child, str) else child.text()
                       for child in self.children)

    def walk(self):
        """Every element below this one, in document order."""
        for child in self.children:
            if isinstance(child, Element):
                yield child
                yield from child.walk()


class Text(str):
    parent = None


class TreeBuilder(HTMLParser):
    """Builds the tree of a browser's serialisation, where every element that is not void is
    closed explicitly."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.document = Element("#document", {}, None)
        self.current = self.document

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs, self.current)
        self.current.children.append(element)
        if tag not in VOID_ELEMENTS:
            self.current = element

    def handle_startendtag(self, tag, attrs):
        self.current.children.append(Element(tag, attrs, self.current))

    def handle_endtag(self, tag):
        element = self.current
        while element is not self.document and element.tag != tag:
            element = element.parent
        if element is not self.document:
            self.current = element.parent

    def handle_data(self, data):
        text = Text(data)
        text.parent = self.current
        self.current.children.append(text)


def parse(markup):
    builder = TreeBuilder()
    builder.feed(markup)
    builder.close()
    return builder.document


def text_nodes(element):
    for child in element.children:
        if isinstance(child, Text):
            yield child
        else:
            yield from text_nodes(child)


def elements_between_body_and(node):
    chain = []
    element = node.parent
    while element is not None and element.tag not in ("body", "#document"):
        chain.append([element.tag, element.attributes])
        element = element.parent
    return list(reversed(chain))


def only(document, tag, problems):
    found = [element for element in document.walk() if element.tag == tag]
    if len(found) != 1:
        problems.append(f"{len(found)} {tag.upper()} elements, expected one")
        return None
    return found[0]


def check_title(document, expected, problems):
    if expected is None:
        count = sum(1 for element in document.walk() if element.tag == "title")
        if count:
            problems.append(f"{count} TITLE elements, expected none")
        return
    title = only(document, "title", problems)
    if title is not None and title.text() != expected:
        problems.append(f"TITLE reads {title.text()!r}, expected {expected!r}")


def check_meta(document, expected, problems):
    found = [element.attributes for element in document.walk() if element.tag == "meta"]
    if found != expected:
        problems.append(f"META elements {found}, expected {expected}")


def check_body(body, expected, problems):
    if body.attributes != expected:
        problems.append(f"BODY attributes {body.attributes}, expected {expected}")


def check_texts(body, expected, problems):
    nodes = list(text_nodes(body))
    position = 0
    for wanted in expected:
        while position < len(nodes) and nodes[position].strip() != wanted["text"]:
            position += 1
        if position == len(nodes):
            problems.append(f"no text {wanted['text']!r} (in this order)")
            return
        chain = elements_between_body_and(nodes[position])
        if chain != wanted["within"]:
            problems.append(f"text {wanted['text']!r} lies in {chain}, expected {wanted['within']}")
        position += 1


def check_elements(body, expected, problems):
    elements = list(body.walk())
    position = 0
    for tag, attributes in expected:
        while position < len(elements) and [elements[position].tag,
                                            elements[position].attributes] != [tag, attributes]:
            position += 1
        if position == len(elements):
            problems.append(f"no element {tag.upper()} {attributes} (in this order)")
            return
        position += 1


def cells_of(table):
    return [[cell.text() for cell in row.walk() if cell.tag == "td"]
            for row in table.walk() if row.tag == "tr"]


def expected_cells(wanted):
    if "grid" in wanted:
        rows, columns = wanted["grid"]
        return [[f"row {r},col {c}" for c in range(1, columns + 1)] for r in range(1, rows + 1)]
    return wanted["rows"]


def check_tables(body, expected, problems):
    tables = [element for element in body.walk() if element.tag == "table"]
    if len(tables) != len(expected):
        problems.append(f"{len(tables)} tables, expected {len(expected)}")
    for number, (table, wanted) in enumerate(zip(tables, expected), start=1):
        if table.attributes != wanted["attributes"]:
            problems.append(f"table {number} attributes {table.attributes}, "
                            f"expected {wanted['attributes']}")
        check_rows(number, cells_of(table), expected_cells(wanted), problems)


def check_rows(number, rows, expected, problems):
    if len(rows) != len(expected):
        problems.append(f"table {number} has {len(rows)} rows, expected {len(expected)}")
        return
    for row_number, (row, wanted) in enumerate(zip(rows, expected), start=1):
        if row != wanted:
            problems.append(f"table {number} row {row_number} reads {row}, expected {wanted}")
            return


def check_counts(body, expected, problems):
    for tag, count in expected.items():
        found = sum(1 for element in body.walk() if element.tag == tag)
        if found != count:
            problems.append(f"{found} {tag.upper()} elements, expected {count}")


def check_file(page_bytes, expected, problems):
    for text in expected:
        if text.encode("cp1252", errors="strict") not in page_bytes:
            problems.append(f"the page file lacks {text!r} as Windows-1252 bytes")


def problems_of(dump, expectation, page_bytes):
    document = parse(dump)
    problems = []
    if "title" in expectation:
        check_title(document, expectation["title"], problems)
    if "meta" in expectation:
        check_meta(document, expectation["meta"], problems)
    body = only(document, "body", problems)
    if body is None:
        return problems
    body_checks = {"body": check_body, "texts": check_texts, "elements": check_elements,
                   "tables": check_tables, "counts": check_counts}
    for member, check in body_checks.items():
        if member in expectation:
            check(body, expectation[member], problems)
    if "file_contains" in expectation:
        if page_bytes is None:
            problems.append("file_contains needs --file")
        else:
            check_file(page_bytes, expectation["file_contains"], problems)
    return problems


def outline(node, depth=0):
    """The tree as lines: each element with its attributes sorted, each text as it reads."""
    for child in node.children:
        if isinstance(child, Text):
            yield f"{'  ' * depth}{child!r}"
        else:
            yield f"{'  ' * depth}<{child.tag} {sorted(child.attributes.items())}>"
            yield from outline(child, depth + 1)


def differences(markup, other_markup):
    ours = list(outline(parse(markup)))
    theirs = list(outline(parse(other_markup)))
    return [f"line {number}: {a!r} where the other has {b!r}"
            for number, (a, b) in enumerate(zip(ours, theirs), 1) if a != b][:10] + (
        [f"{len(ours)} lines where the other has {len(theirs)}"] if len(ours) != len(theirs)
        else [])


def read_text(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--dom", required=True)
    choice = options.add_mutually_exclusive_group(required=True)
    choice.add_argument("--expect")
    choice.add_argument("--same-as")
    options.add_argument("--file")
    arguments = options.parse_args()
    markup = read_text(arguments.dom)
    if arguments.same_as:
        problems = differences(markup, read_text(arguments.same_as))
        for problem in problems:
            print(f"{arguments.dom}: {problem}")
        return 1 if problems else 0
    expectation = json.loads(read_text(arguments.expect))
    page_bytes = None
    if arguments.file:
        with open(arguments.file, "rb") as page:
            page_bytes = page.read()
    problems = problems_of(markup, expectation, page_bytes)
    for problem in problems:
        print(f"{arguments.expect}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
