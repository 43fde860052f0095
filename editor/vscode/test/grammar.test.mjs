// The grammar on its fixtures (one per kind of scope) and on the test of
// every reserved name, setting and field that the build writes from the
// translator's tables; and the language configuration's indentation rules.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(dirname(fileURLToPath(import.meta.url)));
const runner = join(here, 'node_modules', '.bin', 'vscode-tmgrammar-test');

function runFixtures(files) {
  const run = spawnSync(runner, ['--compact', '--grammar', join(here, 'out', 'syntaxes', 'q.tmLanguage.json'), ...files], {
    cwd: here,
    encoding: 'utf8',
    timeout: 120_000,
  });
  assert.equal(run.error, undefined, `the grammar test runner did not finish: ${run.error}`);
  assert.equal(run.status, 0, run.stdout + run.stderr);
}

test('hand-written fixtures: comments, strings, escapes, numbers, directives, names', () => {
  const dir = join(here, 'test', 'grammar');
  const files = readdirSync(dir).filter((f) => f.endsWith('.q')).map((f) => join(dir, f));
  assert.ok(files.length >= 5);
  runFixtures(files);
});

test('every reserved name, setting and field gets the scope of its role', () => {
  const every = join(here, 'out', 'test', 'every-name.q');
  assert.ok(existsSync(every), 'npm run build writes out/test/every-name.q');
  // The names the translator's table holds are all in the test.
  const table = readFileSync(join(here, '..', '..', 'translator', 'run', 'reserved_names.def'), 'utf8');
  const names = [...table.matchAll(/^TOKEN\(\s*\d+, \w+, "(\w+)"/gm)].map((m) => m[1]);
  const tested = new Set(readFileSync(every, 'utf8').split('\n').map((l) => l.trim().replace(/^\./, '').toUpperCase()));
  const missing = names.filter((n) => !tested.has(n) && n !== 'COMPILE' && n !== 'COMPILER_MSG');
  assert.ok(names.length > 400);
  assert.deepEqual(missing, []);
  runFixtures([every]);
});

test('indentation: a line after a block opener is indented, a closer is not', () => {
  const config = JSON.parse(readFileSync(join(here, 'language-configuration.json'), 'utf8'));
  const rule = (r) => new RegExp(r.pattern, r.flags);
  const increase = rule(config.indentationRules.increaseIndentPattern);
  const decrease = rule(config.indentationRules.decreaseIndentPattern);
  const opens = ['  if x = 1 then', 'IF a THEN -- note', '  elseif x then', '  else', '  while x < 3 do', '  do i = 1 to 5',
    '  do forever', '  for i = 1 to 10', '  loop', 'defproc name(a)', 'defc hello, hi', 'defmain', 'def a_x', 'defload'];
  const stays = ['  if x then y = 1 endif', '  x = 1', '  endif', 'define LIMIT = 10', '  doit()', '  form = 1',
    '  iffy = 2', 'defkeys my_keys', '  loop; leave; endloop'];
  for (const line of opens) assert.ok(increase.test(line), `indents after: ${line}`);
  for (const line of stays) assert.ok(!increase.test(line), `does not indent after: ${line}`);
  const closes = ['  endif', '  ENDDO', '  end', '  endwhile', '  endfor', '  endloop', '  else', '  elseif x then'];
  const keeps = ['  ending = 1', '  elsewhere = 2', '  x = 1'];
  for (const line of closes) assert.ok(decrease.test(line), `outdents: ${line}`);
  for (const line of keeps) assert.ok(!decrease.test(line), `keeps its indent: ${line}`);
});

test('the lock file pins every package by checksum and names no address', () => {
  const text = readFileSync(join(here, 'package-lock.json'), 'utf8');
  assert.deepEqual(text.match(/[a-z+]+:\/\/[^"]*/g) ?? [], []);
  const lock = JSON.parse(text);
  const packages = Object.entries(lock.packages).filter(([path]) => path !== '');
  assert.ok(packages.length > 50);
  for (const [path, entry] of packages) {
    assert.equal(entry.resolved, undefined, `${path} has a download address`);
    if (!entry.link) assert.match(entry.integrity ?? '', /^sha512-/, `${path} has no checksum`);
  }
});
