#!/usr/bin/env python3
"""Checks that the program and its page agree on their calls:
check_page_calls.py PAGE_JS CPP... [--stamp FILE]

The program calls the page as Module.page.NAME(...) in its EM_JS bodies, and
hands the page Module.game, whose methods call the program's exported
functions as Module._pilora_NAME(...); the page calls Module.game as
program.game.NAME(...). Every call one side makes must be one the other side
has, with as many arguments as it takes. Prints each disagreement and fails.
"""
import argparse
import re
import sys

OPEN = {'(': ')', '[': ']', '{': '}'}


def skip_string(text, i):
    quote = text[i]
    i += 1
    while i < len(text) and text[i] != quote:
        i += 2 if text[i] == '\\' else 1
    return i + 1


def closing(text, i):
    """The index just past the bracket that closes the one at i."""
    stack = [OPEN[text[i]]]
    i += 1
    while stack:
        if i >= len(text):
            raise ValueError('an unclosed bracket')
        c = text[i]
        if c in '\'"`':
            i = skip_string(text, i)
            continue
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = len(text) if i < 0 else i
            continue
        if c in OPEN:
            stack.append(OPEN[c])
        elif c == stack[-1]:
            stack.pop()
        elif c in ')]}':
            raise ValueError('a bracket closed out of turn')
        i += 1
    return i


def split_top(text):
    """The parts of a bracket's content between its own commas."""
    parts, start, i = [], 0, 0
    while i < len(text):
        c = text[i]
        if c in '\'"`':
            i = skip_string(text, i)
            continue
        if text.startswith('//', i):
            end = text.find('\n', i)
            i = len(text) if end < 0 else end
            continue
        if c in OPEN:
            i = closing(text, i)
            continue
        if c == ',':
            parts.append(text[start:i])
            start = i + 1
        i += 1
    parts.append(text[start:])
    return [p for p in (strip_comments(p).strip() for p in parts) if p]


def strip_comments(text):
    return re.sub(r'//[^\n]*', '', text)


def calls(text, prefix):
    """{name: {argument counts}} of each call prefix.NAME(...) in text."""
    found = {}
    for m in re.finditer(re.escape(prefix) + r'([A-Za-z_]\w*)\s*\(', text):
        start = m.end() - 1
        arguments = split_top(text[start + 1:closing(text, start) - 1])
        found.setdefault(m.group(1), set()).add(len(arguments))
    return found


def object_methods(text, opening, where):
    """{name: argument count} of the object literal that follows `opening`."""
    at = text.find(opening)
    if at < 0:
        raise ValueError('%s has no %r' % (where, opening))
    brace = text.index('{', at + len(opening) - 1)
    body = text[brace + 1:closing(text, brace) - 1]
    methods = {}
    for entry in split_top(body):
        m = re.match(r'(?:async\s+)?([A-Za-z_]\w*)\s*\(([^)]*)\)\s*\{', entry, re.S)
        if m:
            methods[m.group(1)] = len(split_top(m.group(2)))
            continue
        m = re.match(r'([A-Za-z_]\w*)\s*:\s*(?:function\s*)?\(([^)]*)\)', entry, re.S)
        if m:
            methods[m.group(1)] = len(split_top(m.group(2)))
            continue
        m = re.match(r'([A-Za-z_]\w*)\s*(?::\s*([A-Za-z_]\w*))?$', entry, re.S)
        if m:
            function = m.group(2) or m.group(1)
            d = re.search(r'function\s+' + function + r'\s*\(([^)]*)\)', text)
            if not d:
                raise ValueError('%s: %s names no function %s' % (where, m.group(1), function))
            methods[m.group(1)] = len(split_top(d.group(1)))
            continue
        raise ValueError('%s: cannot read the entry %r' % (where, entry[:60]))
    return methods


def exported(text):
    """{name: parameter count} of the program's exported functions."""
    found = {}
    for m in re.finditer(r'EMSCRIPTEN_KEEPALIVE\s+[\w\s\*&:<>]*?\b(pilora_\w+)\s*\(([^)]*)\)', text):
        parameters = [p for p in split_top(m.group(2)) if p != 'void']
        found[m.group(1)] = len(parameters)
    return found


def disagreements(page_js, cpp_texts):
    cpp = '\n'.join(cpp_texts)
    problems = []

    def compare(used, offered, caller, callee):
        for name, counts in sorted(used.items()):
            if name not in offered:
                problems.append('%s calls %s, which %s does not have' % (caller, name, callee))
                continue
            for count in sorted(counts - {offered[name]}):
                problems.append('%s calls %s with %d arguments; %s takes %d'
                                % (caller, name, count, callee, offered[name]))

    page = object_methods(page_js, 'const page = {', 'page.js')
    compare(calls(cpp, 'Module.page.'), page, 'the program', "page.js's Module.page")
    game = object_methods(cpp, 'Module.game = {', 'the program')
    compare(calls(page_js, 'program.game.'), game, 'page.js', "the program's Module.game")
    compare(calls(cpp, 'Module._'), exported(cpp), "the program's Module.game",
            'the exported functions')
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('page_js')
    parser.add_argument('cpp', nargs='+')
    parser.add_argument('--stamp')
    args = parser.parse_args(argv[1:])
    with open(args.page_js, encoding='utf-8') as f:
        page_js = f.read()
    texts = []
    for path in args.cpp:
        with open(path, encoding='utf-8') as f:
            texts.append(f.read())
    try:
        problems = disagreements(page_js, texts)
    except ValueError as error:
        problems = [str(error)]
    for problem in problems:
        print('check_page_calls: ' + problem, file=sys.stderr)
    if problems:
        return 1
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('agreed\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
