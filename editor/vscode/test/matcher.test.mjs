// The problem matchers of package.json on the lines the real qtav writes
// with --format=gnu, as VS Code applies them: a JavaScript regular
// expression per line, the groups named by the matcher.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, isAbsolute, join } from 'node:path';
import { here, qtav } from './qtav-programs.mjs';

const manifest = JSON.parse(readFileSync(join(here, 'package.json'), 'utf8'));
const matchers = Object.fromEntries(manifest.contributes.problemMatchers.map((m) => [m.name, m]));

// The problem a matcher makes of a line, or null.
function problem(matcher, line) {
  const m = new RegExp(matcher.pattern.regexp).exec(line);
  if (!m) return null;
  const p = matcher.pattern;
  const out = { file: m[p.file], severity: m[p.severity], message: m[p.message], code: m[p.code] };
  if (p.line) out.line = Number(m[p.line]);
  if (p.column) out.column = Number(m[p.column]);
  return out;
}

const work = mkdtempSync(join(tmpdir(), 'qtav-matcher-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

// qtav's standard error, run in the work folder.
function compile(...words) {
  const run = spawnSync(qtav, ['--format=gnu', ...words], { cwd: work, encoding: 'utf8' });
  assert.equal(run.error, undefined, `cannot run ${qtav}: ${run.error}`);
  assert.notEqual(run.status, 0);
  return run.stderr.split('\n').filter((l) => l !== '');
}

const cases = [
  {
    name: 'a relative path with blanks, the place of an unterminated comment',
    file: join('sub folder', 'open comment.q'),
    text: 'defc hi\n  x = 1 /* never closed\n',
    matcher: 'qtav',
    want: { line: 2, column: 9, severity: 'error', message: 'Comment not terminated', code: 'Q239' },
  },
  {
    name: 'an absolute path with blanks in folder and file',
    file: join(work, 'my macros', 'two words.q'),
    text: '/* at the very start\n',
    matcher: 'qtav',
    want: { line: 1, column: 1, severity: 'error', message: 'Comment not terminated', code: 'Q239' },
  },
  {
    name: 'no place: the source cannot be opened',
    file: 'missing.q',
    text: null,
    matcher: 'qtav-run',
    want: { file: 'qtav', severity: 'error', message: 'Unable to open input file: missing.q', code: 'Q206' },
  },
];

for (const c of cases) {
  test(`problem matcher: ${c.name}`, () => {
    if (c.text !== null) {
      const path = isAbsolute(c.file) ? c.file : join(work, c.file);
      mkdirSync(dirname(path), { recursive: true });
      writeFileSync(path, c.text);
    }
    const lines = compile('--', c.file);
    const made = lines.map((l) => problem(matchers[c.matcher], l)).filter((p) => p !== null);
    assert.deepEqual(made, [{ file: c.file, ...c.want }], lines.join('\n'));
    // The other matcher takes none of the lines, so no error shows twice.
    const other = c.matcher === 'qtav' ? 'qtav-run' : 'qtav';
    assert.deepEqual(lines.filter((l) => problem(matchers[other], l)), []);
  });
}

test('problem matchers: no line of a successful run is a problem', () => {
  writeFileSync(join(work, 'fine.q'), "defc hi\n  sayerror 'fine: 1:2: error: not really'\n");
  const run = spawnSync(qtav, ['--format=gnu', 'fine.q'], { cwd: work, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  const lines = (run.stdout + run.stderr).split('\n');
  for (const m of Object.values(matchers)) assert.deepEqual(lines.filter((l) => problem(m, l)), []);
});

test('a qtav task: its command line with the settings compiles, and its error reaches the matcher', async () => {
  const { createRequire } = await import('node:module');
  const settings = createRequire(import.meta.url)(join(here, 'out', 'src', 'settings.js'));
  const config = { get: (key) => ({ defines: ['GREETING=1'], tavpath: [join(work, 'lib dir')] })[key] };
  mkdirSync(join(work, 'lib dir'), { recursive: true });
  writeFileSync(join(work, 'lib dir', 'lib.q'), 'const SECOND = 2\n');
  // An absolute source path that would be an option without the "--".
  const source = join(work, 'task source.q');
  writeFileSync(source, "include 'lib.q'\ndefc hi\n  sayerror $GREETING\n");
  const task = { type: 'qtav', file: source, output: join(work, 'out.qx'), defines: ['EXTRA=1'] };
  const words = settings.translatorArguments(task, config);
  assert.deepEqual(words, ['--format=gnu', '/DGREETING=1', '/DEXTRA=1', '--', source, join(work, 'out.qx')]);
  const env = { ...process.env, ...settings.translatorEnvironment(config) };
  const ok = spawnSync(qtav, words, { cwd: work, encoding: 'utf8', env });
  assert.equal(ok.status, 0, ok.stdout + ok.stderr);
  // Without the task's /D text the substitution fails, at its place.
  const bad = spawnSync(qtav, settings.translatorArguments({ ...task, defines: [] }, { get: () => undefined }), {
    cwd: work,
    encoding: 'utf8',
    env,
  });
  const made = bad.stderr.split('\n').map((l) => problem(matchers.qtav, l)).filter((p) => p);
  assert.equal(made.length, 1, bad.stderr);
  assert.deepEqual([made[0].file, made[0].line, made[0].code], [source, 3, 'Q160']);
});
