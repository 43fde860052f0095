#!/usr/bin/env python3
"""Writes the benchmark sources: large Q sources of several shapes, and beside
each a Lua source and a C source of the same size and shape.

Everything is derived from the seed, so the same seed gives the same bytes.

Shapes:
  module       realistic definitions filling a module close to its size limit
  expressions  long bodies of arithmetic, comparisons and concatenations
  dense        1,200 small procedures of short statements, LF line ends
  skipped      megabytes of code inside a false COMPILE IF branch
  comments     megabytes of text inside block comments
  includes     a tree of included files, five levels deep
  twoline      a two-line source: the fixed cost of a whole run

Usage: gen.py [--seed N] [--mb N] [--shapes a,b] OUTDIR
Each shape goes to OUTDIR/<shape>/ as main.q, main.lua, main.c (plus the
included files of the includes shape) and a manifest.json naming the files.
"""
import argparse
import json
import os
import random
import re
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
RESERVED_DEF = os.path.join(HERE, "..", "translator", "run", "reserved_names.def")

# The module limit and the string-area limit of a module; the generator keeps
# an upper bound of the code it produces and stops before either is reached.
MODULE_LIMIT = 266240
STRING_AREA = 65500
HEADER = 376
DEFINITION_LIMIT = 65279


def reserved_names():
    # A missing table would let reserved names through unchecked.
    names = set()
    with open(RESERVED_DEF) as f:
        for m in re.finditer(r'TOKEN\(\s*\d+,\s*\w+,\s*"([^"]*)"', f.read()):
            if m.group(1):
                names.add(m.group(1))
    return names


RESERVED = reserved_names()


def check_name(name):
    """Generated identifiers must not be reserved names (they would change
    meaning) and must not look like key names (second character '_')."""
    up = name.upper()
    assert up not in RESERVED, name
    assert len(up) < 2 or up[1] != "_", name
    return name


class Budget:
    """Upper bound of the module being generated: code bytes, distinct pooled
    texts and link entries."""

    def __init__(self, limit):
        self.limit = limit
        self.code = HEADER
        self.pool = set()
        self.links = 3  # entry 0, RC, "."
        for t in ("", "1", "RC", ".", "/", "6.03b", "1600", "EDIT_KEYS"):
            self.pool.add(t)

    def text(self, t):
        self.pool.add(t)
        return 3  # push_string and its offset

    def pool_bytes(self):
        return sum(len(t) + 2 for t in self.pool)

    def total(self):
        return self.code + self.pool_bytes() + 8 * self.links

    def full(self, reserve=0):
        return (self.total() + reserve > self.limit
                or self.pool_bytes() + 2000 > STRING_AREA)


WORDS = ["alpha", "beta", "gamma", "delta", "file", "line", "mark", "block",
         "text", "word", "save", "load", "quit", "next", "prev", "find",
         "change", "copy", "move", "edit", "name", "path", "size", "ok", "no"]
KEYS_Q = ["f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10",
          "a_b", "a_c", "a_d", "c_e", "c_f", "s_f1", "s_f2", "c_home", "c_end",
          "a_f1", "a_f2", "c_f3", "s_tab", "c_left", "c_right"]


# ---------------------------------------------------------------------------
# Numeric expressions, typed so that folding never meets a text that is not
# a number and never divides by zero; one tree renders to Q, Lua and C.

Q_OPS = {"+": 5, "-": 5, "*": 6, "/": 6, "%": 6, "//": 6}
CMP = [("=", "==", "=="), ("<>", "~=", "!="), ("<", "<", "<"), ("<=", "<=", "<="),
       (">", ">", ">"), (">=", ">=", ">=")]
LUA_OP = {"+": "+", "-": "-", "*": "*", "/": "/", "%": "//", "//": "%"}
C_OP = {"+": "+", "-": "-", "*": "*", "/": "/", "%": "/", "//": "%"}


class Num:
    """A numeric expression: ('lit', text) | ('var', name) | ('op', o, l, r)
    | ('neg', e) | ('call', fn, [args])."""

    def __init__(self, *node):
        self.node = node

    def const(self):
        k = self.node[0]
        if k == "lit":
            return True
        if k == "op":
            return self.node[2].const() and self.node[3].const()
        if k == "neg":
            return self.node[1].const()
        return False

    def prec(self):
        return Q_OPS[self.node[1]] if self.node[0] == "op" else 9

    def code_bound(self, budget):
        k = self.node[0]
        if self.const():
            return budget.text(self.fold_text())
        if k == "var":
            return 3
        if k == "op":
            return self.node[2].code_bound(budget) + self.node[3].code_bound(budget) + 1
        if k == "neg":
            return self.node[1].code_bound(budget) + 1
        if k == "call":
            return sum(a.code_bound(budget) for a in self.node[2]) + 2
        raise AssertionError(k)

    def fold_text(self):
        # The folded text is not worked out here; a stand-in of typical length
        # keeps the pool estimate honest (the generator keeps constant
        # subtrees to a small fixed set, so few distinct texts arise).
        return "c" + self.render("q")[:10]

    def render(self, lang, parent=0, right=False):
        k = self.node[0]
        if k == "lit":
            return self.node[1]
        if k == "var":
            return self.node[1]
        if k == "neg":
            return "-" + self.node[1].render(lang, 9)
        if k == "call":
            fn, args = self.node[1], self.node[2]
            return "%s(%s)" % (fn, ", ".join(a.render(lang) for a in args))
        o, l, r = self.node[1], self.node[2], self.node[3]
        p = Q_OPS[o]
        op = {"q": o, "lua": LUA_OP[o], "c": C_OP[o]}[lang]
        s = "%s %s %s" % (l.render(lang, p), op, r.render(lang, p, True))
        if p < parent or (right and p == parent):
            s = "(" + s + ")"
        return s


class ExprMaker:
    def __init__(self, rng):
        self.rng = rng
        # A small fixed set of constant subtrees: folding them yields few
        # distinct texts however large the source grows.
        self.snippets = []
        for _ in range(60):
            self.snippets.append(self._const_tree(2))

    def lit(self):
        return Num("lit", str(self.rng.randint(1, 40)))

    def _const_tree(self, depth):
        if depth == 0 or self.rng.random() < 0.3:
            return self.lit()
        o = self.rng.choice(["+", "-", "*"])
        return Num("op", o, self._const_tree(depth - 1), self._const_tree(depth - 1))

    def num(self, names, depth):
        """A numeric expression with at least one variable, so that only the
        fixed snippets fold."""
        rng = self.rng
        if isinstance(names, set):
            names = sorted(names)
        if depth == 0 or rng.random() < 0.25:
            return Num("var", rng.choice(names))
        o = rng.choice(["+", "+", "-", "*", "*", "/", "%", "//"])
        var_side = self.num(names, depth - 1)
        if rng.random() < 0.5:
            other = self.num(names, depth - 1)
        elif o in ("/", "%", "//"):
            other = Num("lit", str(rng.randint(2, 9)))
        elif rng.random() < 0.5:
            other = rng.choice(self.snippets)
        else:
            other = self.lit()
        if o in ("/", "%", "//") or rng.random() < 0.5:
            return Num("op", o, var_side, other)
        return Num("op", o, other, var_side)

    def cond(self, names, depth=2):
        """(q, lua, c, bound): a comparison, or two joined by AND / OR."""
        def one():
            q, lua, c = self.rng.choice(CMP)
            a, b = self.num(names, depth), self.num(names, 1)
            return ("%s %s %s" % (a.render("q"), q, b.render("q")),
                    "%s %s %s" % (a.render("lua"), lua, b.render("lua")),
                    "%s %s %s" % (a.render("c"), c, b.render("c")), (a, b))
        first = one()
        if self.rng.random() < 0.5:
            return first[0], first[1], first[2], [first[3]]
        second = one()
        qj, lj, cj = self.rng.choice([("&", "and", "&&"), ("|", "or", "||"),
                                      ("and", "and", "&&"), ("or", "or", "||")])
        return ("(%s) %s (%s)" % (first[0], qj, second[0]),
                "(%s) %s (%s)" % (first[1], lj, second[1]),
                "(%s) %s (%s)" % (first[2], cj, second[2]),
                [first[3], second[3]])


def cond_bound(pairs, budget):
    n = 0
    for a, b in pairs:
        n += a.code_bound(budget) + b.code_bound(budget) + 1
    return n + (len(pairs) - 1)


# ---------------------------------------------------------------------------
# One definition body in three languages.

class Body:
    def __init__(self, budget, indent="  "):
        self.q, self.lua, self.c = [], [], []
        self.code = 0
        self.budget = budget
        self.ind = indent
        self.c_locals = set()
        self.lua_locals = set()

    def add(self, q, lua, c, code, depth=1):
        pad = self.ind * depth
        if q is not None:
            self.q.append(pad + q)
        if lua is not None:
            self.lua.append(pad + lua)
        if c is not None:
            self.c.append(pad + c)
        self.code += code

    def lua_target(self, name):
        if name in self.lua_locals:
            return name
        self.lua_locals.add(name)
        return "local " + name

    def c_target(self, name):
        self.c_locals.add(name)
        return name


class ModuleGen:
    """Procedures, commands, keysets, key definitions and event bodies."""

    def __init__(self, rng, budget, prefix="", expr_weight=0.0):
        self.rng = rng
        self.budget = budget
        self.ex = ExprMaker(rng)
        self.prefix = prefix
        self.expr_weight = expr_weight
        self.proc_count = 0
        self.procs = []  # (name, arity)
        self.universals = ["gv%d" % i for i in range(24)]
        self.keyset_count = 0
        self.cmd_count = 0
        self.event_count = 0

    # -- statements ------------------------------------------------------
    def statement(self, body, names, depth, loop):
        rng = self.rng
        b = self.budget
        t = rng.choice(["acc", "tmp", "res", "cnt", "idx", "sv"])
        check_name(t)
        choices = ["assign", "assign", "concat", "call", "builtin", "func", "if",
                   "say", "field", "parse"]
        if depth < 3:
            choices += ["while", "for", "loop", "do"]
        if loop:
            choices += ["leavecond"]
        if self.expr_weight:
            choices += ["long"] * int(self.expr_weight * 10)
        kind = rng.choice(choices)
        if kind == "assign":
            e = self.ex.num(names, 2)
            body.add("%s = %s" % (t, e.render("q")),
                     "%s = %s" % (body.lua_target(t), e.render("lua")),
                     "%s = %s;" % (body.c_target(t), e.render("c")),
                     e.code_bound(b) + 3, depth)
            names.add(t)
        elif kind == "long":
            e = self.ex.num(names, 4)
            f = self.ex.num(names, 3)
            w = rng.choice(WORDS)
            body.add("%s = %s || '%s' || %s" % (t, e.render("q"), w, f.render("q")),
                     '%s = %s .. "%s" .. %s' % (body.lua_target(t), e.render("lua"), w,
                                                f.render("lua")),
                     '%s = cat(cat(%s, "%s"), %s);' % (body.c_target(t), e.render("c"), w,
                                                      f.render("c")),
                     e.code_bound(b) + f.code_bound(b) + b.text(w) + 2 + 3, depth)
            names.add(t)
        elif kind == "concat":
            a = rng.choice(sorted(names))
            w = rng.choice(WORDS)
            body.add("%s = %s || '%s'" % (t, a, w),
                     '%s = %s .. "%s"' % (body.lua_target(t), a, w),
                     '%s = cat(%s, "%s");' % (body.c_target(t), a, w),
                     3 + b.text(w) + 1 + 3, depth)
            names.add(t)
        elif kind == "call" and self.procs:
            name, arity = rng.choice(self.procs)
            args = [rng.choice(sorted(names)) for _ in range(arity)]
            body.add("%s = %s(%s)" % (t, name, ", ".join(args)),
                     "%s = %s(%s)" % (body.lua_target(t), name, ", ".join(args)),
                     "%s = %s(%s);" % (body.c_target(t), name, ", ".join(args)),
                     3 * arity + 4 + 3, depth)
            names.add(t)
        elif kind == "builtin":
            a = rng.choice(sorted(names))
            n = str(rng.randint(1, 9))
            form = rng.randrange(4)
            if form == 0:
                body.add("getline %s, %s" % (t, a), "%s = getline(%s)" % (body.lua_target(t), a),
                         "getline(&%s, %s);" % (body.c_target(t), a), 3 + 2 + 2, depth)
                names.add(t)
            elif form == 1:
                body.add("insertline %s, %s" % (a, n), "insertline(%s, %s)" % (a, n),
                         "insertline(%s, %s);" % (a, n), 3 + b.text(n) + 2, depth)
            elif form == 2:
                body.add("top", "top()", "top();", 1, depth)
            else:
                body.add("replaceline %s || '%s', %s" % (a, rng.choice(WORDS), n),
                         "replaceline(%s, %s)" % (a, n), "replaceline(%s, %s);" % (a, n),
                         3 + 3 + 1 + b.text(n) + 2 + 3, depth)
        elif kind == "func":
            a = rng.choice(sorted(names))
            f = rng.randrange(5)
            if f == 0:
                q, lua, c, code = ("substr(%s, 2, 3)" % a, "string.sub(%s, 2, 4)" % a,
                                   "substr(%s, 2, 3)" % a, 3 + b.text("2") + b.text("3") + 2)
            elif f == 1:
                q, lua, c, code = "length(%s)" % a, "#%s" % a, "length(%s)" % a, 4
            elif f == 2:
                q, lua, c, code = ("pos(',', %s)" % a, 'string.find(%s, ",")' % a,
                                   'pos(",", %s)' % a, b.text(",") + 3 + 2)
            elif f == 3:
                q, lua, c, code = "upcase(%s)" % a, "string.upper(%s)" % a, "upcase(%s)" % a, 4
            else:
                q, lua, c, code = ("word(%s, 2) || strip(%s)" % (a, a),
                                   "word(%s, 2) .. strip(%s)" % (a, a),
                                   "cat(word(%s, 2), strip(%s))" % (a, a),
                                   3 + b.text("2") + 1 + 3 + 2 + 1)
            body.add("%s = %s" % (t, q), "%s = %s" % (body.lua_target(t), lua),
                     "%s = %s;" % (body.c_target(t), c), code + 3, depth)
            names.add(t)
        elif kind == "if":
            q, lua, c, pairs = self.ex.cond(sorted(names))
            code = cond_bound(pairs, b) + 3
            body.add("if %s then" % q, "if %s then" % lua, "if (%s) {" % c, code, depth)
            self.block(body, set(names), depth + 1, loop, 2)
            if rng.random() < 0.5:
                q2, lua2, c2, pairs2 = self.ex.cond(sorted(names))
                body.add("elseif %s then" % q2, "elseif %s then" % lua2,
                         "} else if (%s) {" % c2, 3 + cond_bound(pairs2, b) + 3, depth)
                self.block(body, set(names), depth + 1, loop, 1)
            if rng.random() < 0.5:
                body.add("else", "else", "} else {", 3, depth)
                self.block(body, set(names), depth + 1, loop, 1)
            body.add("endif", "end", "}", 0, depth)
        elif kind == "say":
            a = rng.choice(sorted(names))
            w = rng.choice(WORDS)
            body.add("sayerror '%s:' %s" % (w, a), 'sayerror("%s: " .. %s)' % (w, a),
                     'sayerror(cat("%s: ", %s));' % (w, a),
                     b.text(w + ": ") + 3 + 1 + 1, depth)
        elif kind == "field":
            if rng.random() < 0.5:
                n = str(rng.randint(1, 80))
                body.add(".col = %s" % n, "cur.col = %s" % n, "cur.col = %s;" % n,
                         b.text(n) + 4, depth)
            else:
                body.add("%s = .line" % t, "%s = cur.line" % body.lua_target(t),
                         "%s = cur.line;" % body.c_target(t), 4 + 3, depth)
                names.add(t)
        elif kind == "parse":
            a = rng.choice(sorted(names))
            body.add("parse value %s with pa ',' pb" % a,
                     'local pa, pb = string.match(%s, "(.-),(.*)")' % a,
                     'pa = parse(%s, ",", &pb);' % a, 3 + 2 + 5 + 5 + 1, depth)
            body.lua_locals.update(["pa", "pb"])
            body.c_locals.update(["pa", "pb"])
            names.update(["pa", "pb"])
        elif kind == "while":
            q, lua, c, pairs = self.ex.cond(sorted(names), 1)
            body.add("while %s do" % q, "while %s do" % lua, "while (%s) {" % c,
                     cond_bound(pairs, b) + 3, depth)
            self.block(body, set(names), depth + 1, True, 2)
            body.add("endwhile", "end", "}", 3, depth)
        elif kind == "for":
            v = check_name(rng.choice(["ix", "jx", "kx"]))
            hi = str(rng.randint(2, 30))
            body.add("for %s = 1 to %s" % (v, hi), "for %s = 1, %s do" % (v, hi),
                     "for (%s = 1; %s <= %s; %s++) {" % (body.c_target(v), v, hi, v),
                     3 + b.text(hi) + 3 + 7 + 1, depth)
            inner = set(names) | {v}
            self.block(body, inner, depth + 1, True, 2)
            body.add("endfor", "end", "}", 4, depth)
        elif kind == "loop":
            body.add("loop", "while true do", "for (;;) {", 0, depth)
            inner = set(names)
            self.block(body, inner, depth + 1, True, 1)
            q, lua, c, pairs = self.ex.cond(sorted(names), 1)
            body.add("if %s then" % q, "if %s then" % lua, "if (%s) {" % c,
                     cond_bound(pairs, b) + 3, depth + 1)
            body.add("leave", "break", "break;", 3, depth + 2)
            body.add("endif", "end", "}", 0, depth + 1)
            body.add("endloop", "end", "}", 3, depth)
        elif kind == "do":
            q, lua, c, pairs = self.ex.cond(sorted(names), 1)
            body.add("do while %s" % q, "while %s do" % lua, "while (%s) {" % c,
                     cond_bound(pairs, b) + 3, depth)
            self.block(body, set(names), depth + 1, True, 2)
            body.add("end", "end", "}", 3, depth)
        elif kind == "leavecond":
            q, lua, c, pairs = self.ex.cond(sorted(names), 1)
            body.add("if %s then" % q, "if %s then" % lua, "if (%s) {" % c,
                     cond_bound(pairs, b) + 3, depth)
            body.add("iterate" if rng.random() < 0.5 else "leave",
                     "break", "break;", 3, depth + 1)
            body.add("endif", "end", "}", 0, depth)
        else:
            body.add("-- nothing to do here", "-- nothing to do here",
                     "/* nothing to do here */", 0, depth)

    def block(self, body, names, depth, loop, count):
        for _ in range(self.rng.randint(1, count)):
            self.statement(body, names, depth, loop)

    # -- definitions -----------------------------------------------------
    def procedure(self, out):
        rng = self.rng
        self.proc_count += 1
        name = check_name("%spr%05d" % (self.prefix, self.proc_count))
        params = ["pa%d" % i for i in range(rng.randint(1, 4))]
        body = Body(self.budget)
        q_params = ", ".join(("var " + p) if i == 1 and rng.random() < 0.3 else p
                             for i, p in enumerate(params))
        head_q = ["defproc %s(%s)" % (name, q_params)]
        uni = rng.sample(self.universals, 2)
        head_q.append("  universal %s" % ", ".join(uni))
        names = set(params) | set(uni)
        body.lua_locals.update(params)
        for _ in range(rng.randint(4, 10)):
            self.statement(body, names, 1, False)
        r = rng.choice(sorted(names))
        body.add("return %s" % r, "return %s" % r, "return %s;" % r, 4)
        code = 4 + body.code + 4
        self.budget.code += code
        self.budget.text(name.upper())
        self.budget.links += 1
        out.q += head_q + body.q + [""]
        out.lua += ["function %s(%s)" % (name, ", ".join(params))] + body.lua + ["end", ""]
        c_locals = sorted(body.c_locals - set(params) - set(uni))
        out.c += ["long %s(%s)" % (name, ", ".join("long " + p for p in params)), "{"]
        if c_locals:
            out.c.append("  long %s;" % ", ".join(c_locals))
        out.c += body.c + ["}", ""]
        self.procs.append((name, len(params)))
        assert code <= DEFINITION_LIMIT

    def command(self, out):
        rng = self.rng
        self.cmd_count += 1
        name = check_name("%scmd%04d" % (self.prefix, self.cmd_count))
        names = {"rc"}
        body = Body(self.budget)
        body.add("parse arg ca cb", "local ca, cb = ...", "ca = arg(1); cb = arg(2);",
                 3 + 2 + 2 + 3 + 5 + 1)
        body.lua_locals.update(["ca", "cb"])
        body.c_locals.update(["ca", "cb"])
        names.update(["ca", "cb"])
        for _ in range(rng.randint(2, 6)):
            self.statement(body, names, 1, False)
        self.budget.code += 8 + 4 + body.code + 1
        self.budget.text(name.upper())
        out.q += ["defc %s =" % name] + body.q + [""]
        out.lua += ["commands.%s = function(...)" % name] + body.lua + ["end", ""]
        c_locals = sorted(body.c_locals)
        out.c += ["long %s(void)" % name, "{"]
        if c_locals:
            out.c.append("  long %s;" % ", ".join(c_locals))
        out.c += body.c + ["  return 0;", "}", ""]

    def keyset(self, out):
        rng = self.rng
        self.keyset_count += 1
        name = check_name("%sks%03d" % (self.prefix, self.keyset_count))
        out.q += ["defkeys %s new" % name, ""]
        out.lua += ["keysets.%s = {}" % name]
        out.c += ["long %s_keys[64];" % name]
        self.budget.code += 6
        self.budget.text(name.upper())
        self.budget.links += 1
        for key in rng.sample(KEYS_Q, 4):
            w = rng.choice(WORDS)
            if rng.random() < 0.5:
                out.q += ["def %s = '%s'" % (key, w), ""]
                code = 6 + 4 + 3 + 1 + 1
            else:
                out.q += ["def %s =" % key, "  sayerror '%s'" % w, "  keyin '%s'" % w[0], ""]
                code = 6 + 4 + 4 + 4 + 1
                self.budget.text(w[0])
            self.budget.text(w)
            self.budget.code += code
            out.lua += ['keysets.%s["%s"] = function() execute("%s") end' % (name, key, w)]
            out.c += ["long key_%s_%s(void) { return execute(\"%s\"); }" % (name, key, w)]
        out.lua.append("")
        out.c.append("")

    def event(self, out, kw):
        body = Body(self.budget)
        names = {"rc"}
        for _ in range(3):
            self.statement(body, names, 1, False)
        self.budget.code += 13 + 4 + body.code + 4
        self.budget.links += 1
        self.budget.text(kw[3:].upper())
        out.q += [kw] + body.q + [""]
        out.lua += ["events.%s = function()" % kw] + body.lua + ["end", ""]
        c_locals = sorted(body.c_locals)
        self.event_count += 1
        out.c += ["long %s%s_%d(void)" % (self.prefix, kw, self.event_count), "{"]
        if c_locals:
            out.c.append("  long %s;" % ", ".join(c_locals))
        out.c += body.c + ["  return 0;", "}", ""]

    def definition(self, out):
        r = self.rng.random()
        if r < 0.65:
            self.procedure(out)
        elif r < 0.87:
            self.command(out)
        elif r < 0.95:
            self.keyset(out)
        else:
            self.event(out, self.rng.choice(["definit", "defexit", "defselect", "defmodify"]))


class Out:
    def __init__(self):
        self.q, self.lua, self.c = [], [], []


C_PRELUDE = [
    "/* generated benchmark source */",
    "typedef long V;",
    "long cat(), sayerror(), substr(), length(), pos(), upcase(), word(), strip();",
    "long getline(), insertline(), replaceline(), top(), parse(), execute(), arg();",
    "struct cursor { long col, line; };",
    "extern struct cursor cur;",
    "extern long gv0, gv1, gv2, gv3, gv4, gv5, gv6, gv7, gv8, gv9, gv10, gv11;",
    "extern long gv12, gv13, gv14, gv15, gv16, gv17, gv18, gv19, gv20, gv21, gv22, gv23;",
    "extern long keysets, commands, events, rc;",
    "",
]
LUA_PRELUDE = ["-- generated benchmark source", "local commands, keysets, events, cur = {}, {}, {}, {}", ""]


def finish(out, q_head=None):
    q = "\r\n".join((q_head or []) + out.q) + "\r\n"
    lua = "\n".join(LUA_PRELUDE + out.lua) + "\n"
    c = "\n".join(C_PRELUDE + out.c) + "\n"
    return q, lua, c


def pad_to(text, size, comment_line):
    """Pads a Lua or C text with comment lines so that it is about as large
    as the Q text it stands beside."""
    if len(text) >= size:
        return text
    parts = [text]
    n = len(text)
    while n < size:
        parts.append(comment_line)
        n += len(comment_line)
    return "".join(parts)


def write(dirname, files, manifest):
    shutil.rmtree(dirname, ignore_errors=True)
    os.makedirs(dirname, exist_ok=True)
    for name in manifest["q_files"]:
        longest = max(len(x) for x in files[name].split("\n"))
        # A line of more than 256 bytes across a window boundary is an error.
        assert longest < 250, (name, longest)
    for name, data in files.items():
        path = os.path.join(dirname, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data.encode("latin-1"))
    with open(os.path.join(dirname, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)


def manifest_for(q_files, lua_files, c_main):
    return {"q_main": "main.q", "q_files": q_files, "lua_files": lua_files, "c_main": c_main}


def gen_module(rng, budget_limit, expr_weight=0.0):
    budget = Budget(budget_limit)
    gen = ModuleGen(rng, budget, expr_weight=expr_weight)
    out = Out()
    out.q += ["; generated benchmark source: definitions filling one module", "",
              "const step_size = 4, greeting = 'hello'", ""]
    # Reserve room for one more definition of the largest kind.
    while not budget.full(reserve=3000):
        gen.definition(out)
    out.q += ["defmain", "  sayerror greeting step_size", ""]
    budget.code += 4 + 3 + 1 + 1
    q, lua, c = finish(out)
    lua = pad_to(lua, len(q), "-- padding to the size of the Q source\n")
    c = pad_to(c, len(q), "/* padding to the size of the Q source */\n")
    return {"main.q": q, "main.lua": lua, "main.c": c}, manifest_for(["main.q"], ["main.lua"], "main.c"), budget


def skipped_block(rng, size):
    """Realistic Q lines (and their Lua/C twins) of about `size` bytes, made
    from one block of definitions repeated with fresh names."""
    budget = Budget(10 ** 9)
    gen = ModuleGen(rng, budget)
    out = Out()
    while sum(len(x) + 2 for x in out.q) < min(size, 400_000):
        gen.definition(out)
    block_q = "\r\n".join(out.q) + "\r\n"
    block_lua = "\n".join(out.lua) + "\n"
    block_c = "\n".join(out.c) + "\n"
    reps = max(1, size // len(block_q))
    return block_q, block_lua, block_c, reps


def gen_skipped(rng, size):
    bq, blua, bc, reps = skipped_block(rng, size)
    q = ["; generated benchmark source: code inside a false conditional", "",
         "const with_extras = 0", "", "defmain", "  sayerror 'start'", "",
         "compile if with_extras"]
    lua, c = [], []
    for i in range(reps):
        q.append("-- copy %d" % i)
        q.append(bq)
        lua.append("-- copy %d\n" % i + blua)
        c.append("/* copy %d */\n" % i + bc)
    q.append("compile endif")
    q.append("")
    qtext = "\r\n".join(q)
    lua_text = "\n".join(LUA_PRELUDE) + "\n--[==[\n" + "".join(lua) + "]==]\nsayerror('start')\n"
    c_text = ("\n".join(C_PRELUDE) + "\nlong start(void) { return sayerror(\"start\"); }\n#if 0\n"
              + "".join(c) + "#endif\n")
    return ({"main.q": qtext, "main.lua": lua_text, "main.c": c_text},
            manifest_for(["main.q"], ["main.lua"], "main.c"))


def gen_comments(rng, size):
    words = WORDS + ["the", "of", "a", "and", "when", "is", "to", "it", "not", "for"]
    lines = []
    for _ in range(4000):
        n = rng.randint(0, 14)
        lines.append(" " * rng.randint(0, 4) + " ".join(rng.choice(words) for _ in range(n)))
    block = "\r\n".join(lines) + "\r\n"
    reps = max(1, size // len(block))
    body = block * reps
    q = ("; generated benchmark source: block comments\r\n\r\ndefmain\r\n  sayerror 'start'\r\n/*\r\n"
         + body + "*/\r\n")
    lua_body = body.replace("\r\n", "\n")
    lua = "\n".join(LUA_PRELUDE) + "\n--[==[\n" + lua_body + "]==]\nsayerror('start')\n"
    c = ("\n".join(C_PRELUDE) + "\nlong start(void) { return sayerror(\"start\"); }\n/*\n"
         + lua_body + "*/\n")
    return ({"main.q": q, "main.lua": lua, "main.c": c},
            manifest_for(["main.q"], ["main.lua"], "main.c"))


def gen_includes(rng, budget_limit, fanout=2, depth=5):
    """main.q includes `fanout` files, each of which includes `fanout` more,
    down to five levels. Every file holds a few definitions."""
    nodes = []  # (path, level, children)

    def make(path, level):
        children = []
        if level < depth:
            for i in range(fanout):
                children.append(make("%s_%d" % (path, i + 1), level + 1))
        nodes.append((path, level, children))
        return path

    top = [make("inc_%d" % (i + 1), 1) for i in range(fanout)]
    budget = Budget(budget_limit)
    per_file = (budget_limit - 20000) // (len(nodes) + 1)
    gen = ModuleGen(rng, budget)
    files, q_files, lua_files = {}, [], []

    def file_body(prefix, includes):
        # Definitions, with the includes spread between them, so that the
        # including file resumes at different places of its window.
        gen.prefix = prefix
        out = Out()
        start = budget.total()
        out.q += ["; generated benchmark source: %s" % prefix, ""]
        k = len(includes)
        for i in range(k + 1):
            target = start + per_file * (i + 1) // (k + 1)
            if i == 0:
                gen.definition(out)
            while budget.total() < target:
                gen.definition(out)
            if i < k:
                out.q += ["include '%s.q'" % includes[i], ""]
        return out

    for path, level, children in nodes + [("main", 0, top)]:
        out = file_body(path.replace("_", "x") + "q", list(children))
        if path == "main":
            out.q += ["defmain", "  sayerror 'tree'", ""]
        q = "\r\n".join(out.q) + "\r\n"
        lua = "\n".join(out.lua) + "\n"
        c_inc = "".join('#include "%s.c"\n' % ch for ch in children)
        c = c_inc + "\n".join(out.c) + "\n"
        if path == "main":
            lua = "\n".join(LUA_PRELUDE) + "\n" + lua
            decls = ["long %s();" % name for name, _ in gen.procs]
            c = "\n".join(C_PRELUDE + decls) + "\n" + c
        lua = pad_to(lua, len(q), "-- padding to the size of the Q source\n")
        c = pad_to(c, len(q), "/* padding to the size of the Q source */\n")
        files[path + ".q"] = q
        files[path + ".lua"] = lua
        files[path + ".c"] = c
        q_files.append(path + ".q")
        lua_files.append(path + ".lua")
    # Lua has no include: luac reads one file holding all of them, the main
    # file first (it declares the tables the others fill). (luac given many
    # files at once fails on its own.)
    order = ["main.lua"] + [f for f in lua_files if f != "main.lua"]
    files["all.lua"] = "".join(files[f] for f in order)
    return files, manifest_for(q_files, ["all.lua"], "main.c"), budget


# ---------------------------------------------------------------------------
# The identifier-dense shape: many small procedures of short statements over
# parameters and locals with real names, LF line ends, comments at line ends.

DENSE_PROCEDURES = 1200
DENSE_NAMES = ["width", "height", "depth", "total", "num", "margin", "column",
               "row", "limit", "start", "stop", "span", "ratio", "scale", "index",
               "amount", "extent", "indent", "level", "size", "factor", "pos",
               "cursor", "anchor", "radius", "border", "len", "cells", "slot",
               "chunk", "piece", "stride", "gap", "base", "peak", "sum", "prod",
               "delta", "unit", "mode", "flag", "left", "top", "col_no"]
DENSE_VERBS = ["fit", "calc", "scan", "move", "trim", "pack", "split", "shift",
               "count", "align", "wrap", "fill", "grow", "clip", "find", "mark"]
DENSE_NOTES = ["keep it in range", "the usual case", "rounded down", "one more",
               "as the caller expects", "from the left margin", "per line",
               "see above", "never negative", "the next column", "cheap test",
               "wraps at the limit", "in whole cells", "counted from one"]
# Q's '%' is the integer division and '//' the remainder.
DENSE_OPS = [("+", "+", "+"), ("-", "-", "-"), ("*", "*", "*")]
DENSE_CMP = [("<", "<", "<"), (">", ">", ">"), ("<=", "<=", "<="), (">=", ">=", ">="),
             ("=", "==", "=="), ("<>", "~=", "!=")]


def dense_names():
    ok = [n for n in DENSE_NAMES if n.upper() not in RESERVED and n[1] != "_"]
    return [check_name(n) for n in ok]


class DenseGen:
    """One procedure after another, each a dozen short statements; every
    statement is rendered in Q, Lua and C."""

    def __init__(self, rng):
        self.rng = rng
        self.names = dense_names()
        self.q, self.lua, self.c = [], [], []

    def operand(self, known, other):
        """A number or a name other than `other`."""
        names = [n for n in known if n != other]
        if not names or self.rng.random() < 0.3:
            return str(self.rng.randint(1, 12))
        return self.rng.choice(names)

    def arith(self, known, terms):
        """(q, lua, c) of a sum or product of `terms` operands; one in
        three steps an integer division by a small number."""
        first = self.rng.choice(known)
        q = lua = c = first
        for _ in range(terms - 1):
            if self.rng.random() < 0.15:
                k = str(self.rng.randint(2, 9))
                q, lua, c = "%s %% %s" % (q, k), "%s // %s" % (lua, k), "%s / %s" % (c, k)
                continue
            oq, ol, oc = self.rng.choice(DENSE_OPS)
            x = self.operand(known, first)
            q, lua, c = "%s %s %s" % (q, oq, x), "%s %s %s" % (lua, ol, x), "%s %s %s" % (c, oc, x)
        return q, lua, c

    def cond(self, known):
        cq, cl, cc = self.rng.choice(DENSE_CMP)
        a = self.rng.choice(known)
        b = self.operand(known, a)
        return "%s %s %s" % (a, cq, b), "%s %s %s" % (a, cl, b), "%s %s %s" % (a, cc, b)

    def note(self, q, lua, c):
        """A comment at the end of about every eighth line."""
        if self.rng.random() < 0.12:
            n = self.rng.choice(DENSE_NOTES)
            return q + "  -- " + n, lua + "  -- " + n, c + "  // " + n
        return q, lua, c

    def line(self, depth, q, lua, c):
        q, lua, c = self.note(q, lua, c)
        pad = "  " * depth
        self.q.append(pad + q)
        self.lua.append(pad + lua)
        self.c.append(pad + c)

    def assign(self, depth, target, known, declared):
        q, lua, c = self.arith(known, 3 if self.rng.random() < 0.15 else 2)
        local = "" if target in declared else "local "
        declared.add(target)
        self.line(depth, "%s = %s" % (target, q), "%s%s = %s" % (local, target, lua),
                  "%s = %s;" % (target, c))

    def procedure(self, number):
        rng = self.rng
        name = check_name("%s_%s%d" % (rng.choice(DENSE_VERBS), rng.choice(self.names), number))
        chosen = rng.sample(self.names, 9)
        params, local_names = chosen[:rng.randint(2, 3)], chosen[4:]
        known = list(params)
        declared = set(params)  # Lua names declared local so far
        self.line(0, "defproc %s(%s)" % (name, ", ".join(params)),
                  "function %s(%s)" % (name, ", ".join(params)),
                  "long %s(%s)" % (name, ", ".join("long " + p for p in params)))
        self.c.append("{")
        self.c.append("  long %s;" % ", ".join(local_names))
        # Every local is declared at the top of the Lua function, as the C
        # one is, so that assignments inside blocks reach the same variable.
        self.lua.append("  local %s" % ", ".join(local_names))
        declared.update(local_names)
        a, b, r, w, s = local_names
        for t in (a, b) if rng.random() < 0.5 else (a,):
            self.assign(1, t, known, declared)
            known.append(t)
        # IF / ELSEIF / ELSE, each branch one assignment to r.
        q, lua, c = self.cond(known)
        self.line(1, "if %s then" % q, "if %s then" % lua, "if (%s) {" % c)
        self.assign(2, r, known, declared)
        if rng.random() < 0.6:
            q, lua, c = self.cond(known)
            self.line(1, "elseif %s then" % q, "elseif %s then" % lua, "} else if (%s) {" % c)
            self.assign(2, r, known, declared)
        self.line(1, "else", "else", "} else {")
        self.assign(2, r, known, declared)
        self.line(1, "endif", "end", "}")
        known.append(r)
        # FOR ... BY over one assignment.
        hi, by = rng.choice(known), str(rng.randint(2, 4))
        self.line(1, "for %s = 1 to %s by %s" % (w, hi, by), "for %s = 1, %s, %s do" % (w, hi, by),
                  "for (%s = 1; %s <= %s; %s += %s) {" % (w, w, hi, w, by))
        known.append(w)
        self.assign(2, a, known, declared)
        self.line(1, "endfor", "end", "}")
        # WHILE ... DO on one line.
        q, lua, c = self.cond(known)
        k = str(rng.randint(2, 9))
        self.line(1, "while %s do %s = %s + %s; endwhile" % (q, a, a, k),
                  "while %s do %s = %s + %s end" % (lua, a, a, k),
                  "while (%s) { %s = %s + %s; }" % (c, a, a, k))
        self.assign(1, s, known, declared)
        known.append(s)
        text = "%s %d %s" % (rng.choice(WORDS), number, rng.choice(WORDS))
        self.line(1, "sayerror '%s' %s" % (text, s), 'sayerror("%s" .. %s)' % (text, s),
                  'sayerror(cat("%s", %s));' % (text, s))
        q, lua, c = self.arith(known, 2)
        self.line(1, "return %s" % q, "return %s" % lua, "return %s;" % c)
        self.q.append("")
        self.lua += ["end", ""]
        self.c += ["}", ""]


def gen_dense(rng):
    g = DenseGen(rng)
    g.q += ["; generated benchmark source: many small procedures of short statements", ""]
    for i in range(1, DENSE_PROCEDURES + 1):
        g.procedure(i)
    g.q += ["defmain", "  sayerror 'dense'", ""]
    q = "\n".join(g.q) + "\n"
    lua = "\n".join(LUA_PRELUDE + g.lua) + "\n"
    c = "\n".join(C_PRELUDE + g.c) + "\n"
    lua = pad_to(lua, len(q), "-- padding to the size of the Q source\n")
    c = pad_to(c, len(q), "/* padding to the size of the Q source */\n")
    return ({"main.q": q, "main.lua": lua, "main.c": c},
            manifest_for(["main.q"], ["main.lua"], "main.c"))


def gen_twoline():
    q = "defmain\r\n  sayerror 'hello'\r\n"
    lua = 'print("hello")\n'
    c = 'long sayerror();\nlong start(void) { return sayerror("hello"); }\n'
    return ({"main.q": q, "main.lua": lua, "main.c": c},
            manifest_for(["main.q"], ["main.lua"], "main.c"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mb", type=float, default=20.0, help="size of the skipped and comments shapes")
    ap.add_argument("--budget", type=int, default=MODULE_LIMIT - 6000,
                    help="upper bound of the module size the module-sized shapes aim at")
    ap.add_argument("--shapes", default="module,expressions,dense,skipped,comments,includes,twoline")
    ap.add_argument("outdir")
    args = ap.parse_args()
    size = int(args.mb * 1_000_000)
    for shape in args.shapes.split(","):
        rng = random.Random("%s/%d" % (shape, args.seed))
        d = os.path.join(args.outdir, shape)
        if shape == "module":
            files, man, _ = gen_module(rng, args.budget)
        elif shape == "expressions":
            files, man, _ = gen_module(rng, args.budget, expr_weight=1.5)
        elif shape == "skipped":
            files, man = gen_skipped(rng, size)
        elif shape == "comments":
            files, man = gen_comments(rng, size)
        elif shape == "includes":
            files, man, _ = gen_includes(rng, args.budget)
        elif shape == "dense":
            files, man = gen_dense(rng)
        elif shape == "twoline":
            files, man = gen_twoline()
        else:
            raise SystemExit("unknown shape " + shape)
        man["shape"] = shape
        man["seed"] = args.seed
        write(d, files, man)
        print("%-12s %10d bytes of Q in %d file(s)" % (
            shape, sum(len(files[f]) for f in man["q_files"]), len(man["q_files"])))


if __name__ == "__main__":
    main()
