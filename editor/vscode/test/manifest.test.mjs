// The files beside the code: the language configuration's indentation
// rules, and the lock file the packages are installed from.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { here } from './qtav-programs.mjs';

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

for (const lockFile of ['package-lock.json', 'e2e/package-lock.json', 'e2e/vscode-deps/package-lock.json']) {
  test(`${lockFile} pins every package by checksum and names no address`, () => {
    const text = readFileSync(join(here, lockFile), 'utf8');
    assert.deepEqual(text.match(/[a-z+]+:\/\/[^"]*/g) ?? [], []);
    const lock = JSON.parse(text);
    const packages = Object.entries(lock.packages).filter(([path]) => path !== '');
    assert.ok(packages.length > 50);
    for (const [path, entry] of packages) {
      assert.equal(entry.resolved, undefined, `${path} has a download address`);
      if (!entry.link) assert.match(entry.integrity ?? '', /^sha512-/, `${path} has no checksum`);
    }
  });
}
