// The extension in a real VS Code: the browser-served one of e2e/ (set up
// by scripts/vscode-extension), driven headless in Chromium. A folder with
// a Q source that has an error is opened: the file is a Q source coloured by
// the grammar, qtav-lsp's diagnostic shows in the editor and the status bar,
// hovering a built-in shows what the server says of it, and the qtav task
// puts its error in the Problems panel. A screenshot is left in out/test.
//
// Without the served VS Code (it needs Node.js 20) or Chromium the test is
// skipped, unless QTAV_E2E=required, as scripts/vscode-extension sets it
// where it has set them up.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { here, qtav, qtavLsp } from './qtav-programs.mjs';

const e2e = join(here, 'e2e');
const codeServer = join(e2e, 'node_modules', 'code-server', 'out', 'node', 'entry.js');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const vsix = join(here, 'out', 'vsix', 'qtav-q.vsix');
const ready = join(e2e, 'node_modules', '.qtav-e2e-ready');

const missing = [
  [existsSync(ready), 'the served VS Code of e2e/ is not set up (scripts/vscode-extension does it on Node.js 20)'],
  [existsSync(chromium), `no Chromium at ${chromium}`],
  [existsSync(vsix), 'no .vsix: run npm run build'],
].filter(([ok]) => !ok).map(([, why]) => why);
const required = process.env.QTAV_E2E === 'required';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('the extension in VS Code: a Q file, its diagnostic from qtav-lsp, hover of a built-in, the qtav task', {
  skip: !required && missing.length > 0 ? missing.join('; ') : false,
  timeout: 240_000,
}, async (t) => {
  assert.deepEqual(missing, [], 'QTAV_E2E=required but the served VS Code cannot run');
  const work = realpathSync(mkdtempSync(join(tmpdir(), 'qtav-e2e-')));
  const folder = join(work, 'macros');
  const data = join(work, 'data');
  mkdirSync(folder);
  mkdirSync(join(data, 'User'), { recursive: true });
  writeFileSync(
    join(folder, 'broken.q'),
    "; broken.q: one command, one error\nconst DEBUG = 0\ncompile if DEBUG > 1\n  compiler_msg debug build\ncompile endif\n\n" +
      "defc hello\n  sayerror 'it''s' /* nested /* here */ still */\n  x = length('abc') + 0x1F -- a built-in\n" +
      "  .line = 1\n  y = )\n",
  );
  writeFileSync(
    join(data, 'User', 'settings.json'),
    JSON.stringify({
      'qtav.server.path': qtavLsp,
      'qtav.path': qtav,
      'workbench.startupEditor': 'none',
      'security.workspace.trust.enabled': false,
      'workbench.colorTheme': 'Default Dark Modern',
      'editor.fontSize': 16,
    }),
  );
  const common = ['--config', join(work, 'config.yaml'), '--user-data-dir', data, '--extensions-dir', join(work, 'ext')];
  // Its logs and heartbeat go to the work folder too, not the user's home.
  const env = { ...process.env, XDG_DATA_HOME: join(work, 'share'), XDG_CONFIG_HOME: join(work, 'config'), XDG_CACHE_HOME: join(work, 'cache') };
  const install = spawnSync(process.execPath, [codeServer, ...common, '--install-extension', vsix], { encoding: 'utf8', env });
  assert.equal(install.status, 0, install.stdout + install.stderr);
  assert.match(install.stdout, /successfully installed/);

  const port = await freePort();
  const server = spawn(
    process.execPath,
    [codeServer, ...common, '--auth', 'none', '--bind-addr', `127.0.0.1:${port}`, '--disable-telemetry',
      '--disable-update-check', '--disable-workspace-trust', folder],
    { stdio: ['ignore', 'pipe', 'pipe'], env },
  );
  let log = '';
  server.stdout.on('data', (d) => (log += d));
  server.stderr.on('data', (d) => (log += d));
  const puppeteer = createRequire(join(e2e, 'package.json'))('puppeteer-core');
  let browser;
  t.after(async () => {
    await browser?.close();
    server.kill();
    rmSync(work, { recursive: true, force: true });
  });
  for (let i = 0; i < 100 && !log.includes('HTTP server listening'); i++) await sleep(100);
  assert.match(log, /HTTP server listening/);

  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--window-size=1280,800'],
    defaultViewport: { width: 1280, height: 800 },
  });
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/?folder=${encodeURIComponent(folder)}`, { waitUntil: 'networkidle2', timeout: 90_000 });
  await page.waitForSelector('.explorer-folders-view .monaco-list-row', { timeout: 90_000 });
  const rows = await page.$$('.explorer-folders-view .monaco-list-row');
  let opened = false;
  for (const row of rows) {
    if ((await row.evaluate((e) => e.textContent)).includes('broken.q')) {
      await row.click();
      opened = true;
      break;
    }
  }
  assert.ok(opened, 'broken.q is in the explorer');

  // The error of the last line is underlined, and counted in the status bar.
  await page.waitForSelector('.monaco-editor .squiggly-error', { timeout: 60_000 });
  // Late duplicates (a second report of the same message) would show by now.
  await sleep(3000);
  const status = await page.evaluate(() =>
    [...document.querySelectorAll('.statusbar-item')].map((e) => e.getAttribute('aria-label') ?? e.textContent),
  );
  assert.ok(status.includes('Errors: 1, Warnings: 0') || status.some((s) => /^Errors: 1\b/.test(s ?? '')), status.join(' | '));
  assert.ok(status.some((s) => /\bQ\b/.test(s ?? '')), `the language is Q: ${status.join(' | ')}`);

  // Highlighting: the string and the built-in are coloured unlike a plain name.
  const colours = await page.evaluate(() => {
    const colour = {};
    for (const span of document.querySelectorAll('.monaco-editor .view-line span span'))
      colour[span.textContent.replace(/\u00a0/g, ' ')] ??= getComputedStyle(span).color;
    return colour;
  });
  // Each is one token (the comment with its nested one), coloured unlike a plain name.
  // Every name has a semantic token from the server; an operator has none
  // and keeps the editor's plain text colour.
  const plain = colours['='];
  assert.ok(plain, JSON.stringify(colours));
  for (const token of ['defc', 'sayerror', 'length', "'abc'", '0x1F', '/* nested /* here */ still */'])
    assert.ok(colours[token] && colours[token] !== plain, `${token}: ${JSON.stringify(colours)}`);

  // Hover over LENGTH.
  const spans = await page.$$('.monaco-editor .view-line span span');
  let target;
  for (const span of spans) if ((await span.evaluate((e) => e.textContent)) === 'length') target = span;
  assert.ok(target, 'the built-in is its own token');
  const box = await target.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(
    () => [...document.querySelectorAll('.monaco-hover')].some((h) => h.textContent.includes('LENGTH: built-in function')),
    { timeout: 30_000 },
  );

  // The picture: the Problems panel open, the error's own hover shown.
  const errors = await page.$('.statusbar-item[id$="status.problems"] a, .statusbar-item[id$="status.problems"]');
  if (errors) await errors.click();
  const squiggle = await page.$('.monaco-editor .squiggly-error');
  const place = await squiggle.boundingBox();
  await page.mouse.move(0, 0);
  await sleep(500);
  await page.mouse.move(place.x + place.width / 2, place.y + place.height / 2);
  await page.waitForFunction(
    () => [...document.querySelectorAll('.monaco-hover')].some((h) => h.textContent.includes('Invalid expression')),
    { timeout: 30_000 },
  );
  await sleep(1000);
  mkdirSync(join(here, 'out', 'test'), { recursive: true });
  await page.screenshot({ path: join(here, 'out', 'test', 'vscode.png') });

  // The extension's task, run from the command palette: qtav's own error
  // line reaches the Problems panel through the problem matcher, beside the
  // server's diagnostic (a second error).
  // Types into the open quick pick and clicks the entry that begins with the text.
  const pick = async (text, shown = text) => {
    await page.waitForFunction(() => document.activeElement?.closest('.quick-input-widget'), { timeout: 20_000 });
    await page.keyboard.type(text);
    const row = await page
      .waitForFunction(
        (want) =>
          [...document.querySelectorAll('.quick-input-list .monaco-list-row')].find((r) =>
            r.textContent.trim().startsWith(want),
          ),
        { timeout: 30_000 },
        shown,
      )
      .catch(async (e) => {
        await page.screenshot({ path: join(here, 'out', 'test', 'vscode-pick.png') });
        throw new Error(`no entry ${shown}: ${e}`);
      });
    await row.asElement().click();
    await sleep(1000);
  };
  await page.click('.monaco-editor .view-line');
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  await pick('Tasks: Run Task');
  await pick('', 'qtav');
  await pick('', 'qtav: ${file}');
  await page.waitForFunction(
    () => [...document.querySelectorAll('.statusbar-item')].some((e) => /^Errors: 2\b/.test(e.getAttribute('aria-label') ?? '')),
    { timeout: 60_000 },
  ).catch(async (e) => {
    await page.screenshot({ path: join(here, 'out', 'test', 'vscode-task.png') });
    throw e;
  });
});
