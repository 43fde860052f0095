// The grammar on its fixtures (one per kind of scope) and on the test of
// every reserved name, setting and field that the build writes from the
// translator's tables.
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
