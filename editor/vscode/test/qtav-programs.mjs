// Where the tests find the programs: QTAV and QTAV_LSP name them, else the
// release build of the source tree, else the PATH.
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const here = dirname(dirname(fileURLToPath(import.meta.url)));

function program(variable, inBuild) {
  if (process.env[variable]) return process.env[variable];
  const built = join(here, '..', '..', 'build', inBuild);
  return existsSync(built) ? built : inBuild.replace(/.*\//, '');
}

export const qtav = program('QTAV', 'qtav');
export const qtavLsp = program('QTAV_LSP', 'lsp/qtav-lsp');
