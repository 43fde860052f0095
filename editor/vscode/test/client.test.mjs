// The extension's settings and the real qtav-lsp, over standard input and
// output with the protocol library the extension's client is built on: the
// server starts from the command the settings name, takes the search lists
// and /D texts as the extension passes them (at start and on a change), and
// answers with the translator's diagnostics and with hover for a built-in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { here, qtavLsp } from './qtav-programs.mjs';

const require = createRequire(import.meta.url);
const rpc = require('vscode-languageserver-protocol/node');
const { serverCommand, serverSettings } = require(join(here, 'out', 'src', 'settings.js'));

// A settings object as vscode.workspace.getConfiguration('qtav') gives it.
const config = (values) => ({ get: (key) => values[key] });

const work = realpathSync(mkdtempSync(join(tmpdir(), 'qtav-client-')));
const library = join(work, 'library');
mkdirSync(join(work, 'src'));
mkdirSync(library);
writeFileSync(join(library, 'lib.q'), 'const GREETING_TEXT = "hello"\n');
const mainPath = join(work, 'src', 'main.q');
const mainUri = pathToFileURL(mainPath).href;
const mainText = "include 'lib.q'\ndefc hi\n  sayerror $GREETING\n";

function startServer(values) {
  const command = serverCommand(config(values));
  // The environment has no search list of its own.
  const env = { ...process.env };
  delete env.TAVPATH;
  delete env.DPATH;
  const child = spawn(command, [], { cwd: work, env, stdio: ['pipe', 'pipe', 'inherit'] });
  const connection = rpc.createProtocolConnection(
    new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin),
  );
  const diagnostics = [];
  let waiting = null;
  connection.onNotification(rpc.PublishDiagnosticsNotification.type, (p) => {
    if (p.uri !== mainUri) return;
    diagnostics.push(p.diagnostics);
    if (waiting) waiting();
  });
  connection.listen();
  // The next diagnostics published for main.q.
  const nextDiagnostics = (seen) =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no diagnostics within 10 s')), 10_000);
      waiting = () => {
        if (diagnostics.length <= seen) return;
        clearTimeout(timer);
        waiting = null;
        resolve(diagnostics[seen]);
      };
      waiting();
    });
  return { child, connection, diagnostics, nextDiagnostics };
}

test('client and real server: settings at start and on change, diagnostics, hover', async (t) => {
  const values = { 'server.path': qtavLsp, tavpath: [library], defines: ['GREETING=1'] };
  const env = {};
  const server = startServer(values);
  t.after(() => {
    server.child.kill();
    rmSync(work, { recursive: true, force: true });
  });
  const { connection } = server;
  const init = await connection.sendRequest(rpc.InitializeRequest.type, {
    processId: process.pid,
    rootUri: pathToFileURL(work).href,
    workspaceFolders: [{ uri: pathToFileURL(work).href, name: 'work' }],
    capabilities: {},
    initializationOptions: serverSettings(config(values), env),
  });
  assert.ok(init.capabilities.hoverProvider);
  await connection.sendNotification(rpc.InitializedNotification.type, {});
  await connection.sendNotification(rpc.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: mainUri, languageId: 'q', version: 1, text: mainText },
  });
  // The include is found on the search list, the constant comes from /D.
  assert.deepEqual(await server.nextDiagnostics(0), []);

  const change = async (changed) => {
    const seen = server.diagnostics.length;
    Object.assign(values, changed);
    await connection.sendNotification(rpc.DidChangeConfigurationNotification.type, {
      settings: { qtav: serverSettings(config(values), env) },
    });
    return server.nextDiagnostics(seen);
  };
  const brief = (list) => list.map((d) => ({ line: d.range.start.line, code: d.code, message: d.message }));

  // Without the /D text, $GREETING names no constant.
  assert.deepEqual(brief(await change({ defines: [] })), [{ line: 2, code: 160, message: 'Expecting an identifier' }]);
  // Back to the environment's (empty) search list: lib.q is not found.
  assert.deepEqual(brief(await change({ defines: ['GREETING=1'], tavpath: [] })), [
    { line: 0, code: 206, message: 'Unable to open input file: lib.q' },
  ]);
  assert.deepEqual(await change({ tavpath: [library] }), []);

  const hover = await connection.sendRequest(rpc.HoverRequest.type, {
    textDocument: { uri: mainUri },
    position: { line: 2, character: 4 },
  });
  assert.match(hover.contents.value, /^SAYERROR: built-in procedure/);

  await connection.sendRequest(rpc.ShutdownRequest.type);
  await connection.sendNotification(rpc.ExitNotification.type);
  const status = await new Promise((resolve) => server.child.once('exit', resolve));
  assert.equal(status, 0);
});

test('settings: the server command and the search lists when none is set', () => {
  assert.equal(serverCommand(config({})), 'qtav-lsp');
  assert.equal(serverCommand(config({ 'server.path': '  ' })), 'qtav-lsp');
  assert.equal(serverCommand(config({ 'server.path': '/opt/q/bin/qtav-lsp' })), '/opt/q/bin/qtav-lsp');
  const env = { TAVPATH: '/a;/b', DPATH: '/d' };
  assert.deepEqual(serverSettings(config({}), env), { tavpath: '/a;/b', dpath: '/d', defines: [] });
  assert.deepEqual(serverSettings(config({ tavpath: ['/x'], dpath: [], defines: ['A=1', 7] }), {}), {
    tavpath: ['/x'],
    dpath: '',
    defines: ['A=1'],
  });
});
