#!/usr/bin/env python3
"""Compiler launcher that gives clang GCC's -fexec-charset=GBK.

The game code is UTF-8 source whose narrow literals must be GBK bytes in the
program. GCC converts them itself; clang only knows UTF-8. Used as the C++
compiler launcher of a clang build:

    gbk_literals.py [ccache] clang++ ARGS...

A compile whose ARGS hold -DORVEK_GBK_LITERALS (the targets GCC would build
with -fexec-charset=GBK) is preprocessed first. Every ordinary narrow string
and character literal of the output is rewritten the way GCC's conversion
would leave it: each character above ASCII, written directly or as \\u/\\U,
becomes its GBK bytes as octal escapes (three digits each, so a following digit
never joins them); escapes written as bytes (\\x, octal) are kept. u8, u, U and
L literals are left alone. A translation unit with nothing to rewrite is
compiled from its source as usual (with its precompiled header); one with
literals to rewrite is compiled from the rewritten preprocessed text, whose
line markers keep the diagnostics, debug lines and sanitizer reports on the
real files. The dependency file is written by the preprocessing step.
Every other compile is run as given.
"""
import os
import re
import subprocess
import sys

MARK = '-DORVEK_GBK_LITERALS'

# Tokens of a line of preprocessed C++ (comments are gone): literals with
# their prefix, identifiers and pp-numbers (so that a digit separator is not
# taken for a character literal); anything else is skipped a byte at a time.
TOKEN = re.compile(rb'''
    (?P<prefix>u8|u|U|L)?
    (?:R"(?P<delim>[^()\\ \t\v\f\n]{0,16})\((?P<raw>.*?)\)(?P=delim)"
      |(?P<quote>["'])(?P<body>(?:[^"'\\\n]|\\.|(?!(?P=quote))["'])*)(?P=quote))
  | [A-Za-z_][A-Za-z_0-9]*
  | \.?[0-9](?:[0-9A-Za-z_.]|'[0-9A-Za-z_]|[eEpP][+-])*
''', re.X | re.S)
# A line worth tokenizing: one with a byte above ASCII or a \u escape.
CANDIDATE = re.compile(rb'[\x80-\xff]|\\[uU][0-9a-fA-F]{4}')
ESCAPE = re.compile(rb'\\(?:u([0-9a-fA-F]{4})|U([0-9a-fA-F]{8})|x[0-9a-fA-F]+|[0-7]{1,3}|.)', re.S)
RAW_START = re.compile(rb'(?<![A-Za-z_0-9])(?:u8|u|U|L)?R"([^()\\ \t\v\f\n]{0,16})\(')


class Unconvertible(Exception):
    pass


def octal(text):
    """The GBK bytes of TEXT as octal escapes."""
    try:
        encoded = text.encode('gbk')
    except UnicodeEncodeError as e:
        raise Unconvertible(str(e))
    return b''.join(b'\\%03o' % b if b >= 0x80 else bytes([b]) for b in encoded)


def convert_text(raw):
    """Source bytes without escapes (UTF-8) -> escaped GBK."""
    if not any(b >= 0x80 for b in raw):
        return raw
    try:
        return octal(raw.decode('utf-8'))
    except UnicodeDecodeError as e:
        raise Unconvertible(str(e))


def convert_body(body):
    out = []
    pos = 0
    for m in ESCAPE.finditer(body):
        out.append(convert_text(body[pos:m.start()]))
        code = m.group(1) or m.group(2)
        out.append(octal(chr(int(code, 16))) if code else m.group(0))
        pos = m.end()
    out.append(convert_text(body[pos:]))
    return b''.join(out)


def convert_raw(body):
    """A raw literal's text as an ordinary escaped literal's body; the line
    feeds it held are returned apart, to be kept after the literal."""
    out = []
    for ch in body.decode('utf-8'):
        if ch == '\n':
            out.append(b'\\n')
        elif ch in '\\"':
            out.append(b'\\' + ch.encode())
        else:
            out.append(octal(ch))
    return b''.join(out), body.count(b'\n')


def convert_token(m, where):
    if m.group('quote') is None and m.group('raw') is None:
        return m.group(0)
    if m.group('prefix'):
        return m.group(0)
    try:
        if m.group('raw') is not None:
            if not CANDIDATE.search(m.group('raw')):
                return m.group(0)
            body, lines = convert_raw(m.group('raw'))
            return b'"' + body + b'"' + b'\n' * lines
        quote = m.group('quote')
        return quote + convert_body(m.group('body')) + quote
    except Unconvertible as e:
        sys.stderr.write('%s: warning: a literal is not GBK and stays UTF-8 (%s)\n' % (where, e))
        return m.group(0)


def convert_line(line, where):
    out = []
    pos = 0
    while pos < len(line):
        m = TOKEN.match(line, pos)
        if not m:
            out.append(line[pos:pos + 1])
            pos += 1
            continue
        out.append(convert_token(m, where))
        pos = m.end()
    return b''.join(out)


def line_of(text, at):
    """Start and end of the line of TEXT holding offset AT."""
    end = text.find(b'\n', at)
    return text.rfind(b'\n', 0, at) + 1, len(text) if end < 0 else end


def convert(text, where):
    """Preprocessed TEXT with its narrow literals in GBK; None if unchanged."""
    # Only the lines holding a candidate are read; a raw literal may span
    # lines, so the lines it covers are read as one.
    spans = []
    for m in RAW_START.finditer(text):
        end = text.find(b')' + m.group(1) + b'"', m.end())
        if end >= 0:
            spans.append((m.start(), end))
    out = []
    pos = 0
    for m in CANDIDATE.finditer(text):
        if m.start() < pos:
            continue
        start, stop = line_of(text, m.start())
        for first, last in spans:
            if first < stop and last >= start:
                start = min(start, line_of(text, first)[0])
                stop = max(stop, line_of(text, last)[1])
        line = text[start:stop]
        if line[:1] != b'#':
            new = convert_line(line, where)
            if new != line:
                out += [text[pos:start], new]
                pos = stop
                continue
        out.append(text[pos:stop])
        pos = stop
    if not out:
        return None
    out.append(text[pos:])
    result = b''.join(out)
    return None if result == text else result


def take(args, flag, count):
    """ARGS without each FLAG and its COUNT following arguments."""
    out = []
    i = 0
    while i < len(args):
        if args[i] == flag:
            i += 1 + count
            continue
        out.append(args[i])
        i += 1
    return out


def split_pch(args):
    """ARGS without the -Xclang pairs that use a precompiled header, the
    precompiled file and the header. The header is still included, from its
    text: through the compiler proper, as the driver's -include would take
    the precompiled file beside it instead."""
    out = []
    pch = header = None
    i = 0
    while i < len(args):
        if (args[i] == '-Xclang' and i + 3 < len(args) and args[i + 1] in ('-include-pch', '-include')
                and args[i + 2] == '-Xclang'):
            if args[i + 1] == '-include':
                header = args[i + 3]
                out += args[i:i + 4]
            else:
                pch = args[i + 3]
            i += 4
            continue
        out.append(args[i])
        i += 1
    return out, pch, header


def without_include(args, header):
    """ARGS without the -Xclang pairs that include HEADER."""
    out = []
    i = 0
    while i < len(args):
        if args[i:i + 4] == ['-Xclang', '-include', '-Xclang', header]:
            i += 4
            continue
        out.append(args[i])
        i += 1
    return out


def strip_header(text, header):
    """Preprocessed TEXT without the text of the forced include HEADER, which
    the precompiled header holds; None when it is not found."""
    name = re.escape(os.path.basename(header).encode())
    start = re.compile(rb'^# 1 "[^"\n]*' + name + rb'" 1\n', re.M).search(text)
    if not start:
        return None
    back = re.compile(rb'^# \d+ "<built-in>" 2\n', re.M).search(text, start.end())
    if not back:
        return None
    return text[:start.start()] + text[back.end():]


def check_pch(launcher, compiler, args, preprocessed):
    """Builds a precompiled header as given, unless it holds a literal to
    convert: one built from converted text would lose its macros."""
    source = args[args.index('-c') + 1]
    plain = take(take(take(args, '-o', 1), '-c', 1), '-MF', 1)
    plain = [a for a in plain if a not in ('-MD', '-MMD')]
    while '-emit-pch' in plain:
        at = plain.index('-emit-pch')
        del plain[at - 1:at + 1]
    if subprocess.call([compiler] + plain + ['-E', source, '-o', preprocessed]) != 0:
        return 1
    try:
        with open(preprocessed, 'rb') as f:
            if convert(f.read(), source) is not None:
                sys.stderr.write('%s: error: a header of this precompiled header holds a GBK literal; '
                                 'leave it out of the precompiled header\n' % source)
                return 1
    finally:
        os.unlink(preprocessed)
    return subprocess.call(launcher + [compiler] + args)


def main(argv):
    command = argv[1:]
    if MARK not in command or '-c' not in command:
        os.execvp(command[0], command)
    launcher = []
    while os.path.basename(command[0]) == 'ccache':
        launcher.append(command.pop(0))
    compiler, args = command[0], command[1:]
    source = args[args.index('-c') + 1]
    obj = args[args.index('-o') + 1]
    preprocessed = obj + '.gbk.ii'
    if '-emit-pch' in args:
        return check_pch(launcher, compiler, args, preprocessed)

    plain, pch, header = split_pch(args)
    cpp = [compiler] + take(take(plain, '-o', 1), '-c', 1) + ['-E', source, '-o', preprocessed]
    if subprocess.call(cpp) != 0:
        return 1
    try:
        with open(preprocessed, 'rb') as f:
            text = convert(f.read(), source)
        if text is None:
            os.unlink(preprocessed)
            return subprocess.call(launcher + command)
        cc = take(plain, '-c', 1)
        for flag, count in (('-MD', 0), ('-MMD', 0), ('-MT', 1), ('-MF', 1), ('-MQ', 1), ('-x', 1)):
            cc = take(cc, flag, count)
        if header:
            cc = without_include(cc, header)
        # The precompiled header serves the text too once its part is cut out.
        if pch and header:
            rest = strip_header(text, header)
            if rest is not None:
                text = rest
                cc += ['-Xclang', '-include-pch', '-Xclang', pch]
        with open(preprocessed, 'wb') as f:
            f.write(text)
        # The -I and -D flags have done their work in the preprocessing step.
        return subprocess.call(launcher + [compiler] + cc + ['-Wno-unused-command-line-argument',
                                                             '-c', preprocessed])
    finally:
        if os.path.exists(preprocessed):
            os.unlink(preprocessed)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
