// Writes out/syntaxes/q.tmLanguage.json and the grammar test of every
// reserved name, out/test/every-name.q, from the translator's tables: the
// generator is compiled from the source tree with the C++ compiler (CXX, or
// c++) and run on the grammar's template.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(dirname(fileURLToPath(import.meta.url)));
const root = join(here, '..', '..');
const out = join(here, 'out');
mkdirSync(join(out, 'syntaxes'), { recursive: true });
mkdirSync(join(out, 'test'), { recursive: true });
mkdirSync(join(out, 'vsix'), { recursive: true }); // where the .vsix is written

const generator = join(out, 'gen_grammar');
const compiler = process.env.CXX || 'c++';
execFileSync(compiler, ['-std=c++20', '-Wall', '-Wextra', '-O1', '-I', root, join(here, 'gen_grammar.cpp'), '-o', generator], {
  stdio: 'inherit',
});
execFileSync(
  generator,
  [join(here, 'syntaxes', 'q.tmLanguage.json.in'), join(out, 'syntaxes', 'q.tmLanguage.json'), join(out, 'test', 'every-name.q')],
  { stdio: 'inherit' },
);
// The result must be JSON: a template edit that breaks it fails here.
JSON.parse((await import('node:fs')).readFileSync(join(out, 'syntaxes', 'q.tmLanguage.json'), 'utf8'));
