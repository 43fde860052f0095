// Q sources in the editor: the qtav-lsp language server for diagnostics,
// definitions, hover and completion, and the "qtav" build task.
import * as vscode from 'vscode';
import {
  DidChangeConfigurationNotification,
  LanguageClient,
  LanguageClientOptions,
  ServerOptions,
  TransportKind,
} from 'vscode-languageclient/node';
import { serverCommand, serverSettings } from './settings';
import { QtavTaskProvider, TASK_TYPE } from './tasks';

let client: LanguageClient | undefined;

export function clientOptions(config: vscode.WorkspaceConfiguration): LanguageClientOptions {
  return {
    documentSelector: [
      { scheme: 'file', language: 'q' },
      { scheme: 'untitled', language: 'q' },
    ],
    initializationOptions: serverSettings(config),
  };
}

async function startServer(context: vscode.ExtensionContext): Promise<void> {
  const config = vscode.workspace.getConfiguration('qtav');
  const command = serverCommand(config);
  const server: ServerOptions = { command, args: [], transport: TransportKind.stdio };
  client = new LanguageClient('qtav', 'Q (qtav-lsp)', server, clientOptions(config));
  try {
    await client.start();
  } catch (error) {
    client = undefined;
    const setting = 'qtav.server.path';
    void vscode.window.showErrorMessage(
      `The Q language server '${command}' did not start (${String(error)}). Install qtav or set ${setting}.`,
    );
    return;
  }
  context.subscriptions.push(client);
}

export async function activate(context: vscode.ExtensionContext): Promise<void> {
  context.subscriptions.push(vscode.tasks.registerTaskProvider(TASK_TYPE, new QtavTaskProvider()));
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration(async (change) => {
      // A new server program needs a new process; the other settings the
      // running server takes as they change, as {"qtav": {...}}.
      if (!change.affectsConfiguration('qtav')) return;
      if (!change.affectsConfiguration('qtav.server.path')) {
        const settings = serverSettings(vscode.workspace.getConfiguration('qtav'));
        await client?.sendNotification(DidChangeConfigurationNotification.type, { settings: { qtav: settings } });
        return;
      }
      const old = client;
      client = undefined;
      await old?.stop();
      await startServer(context);
    }),
  );
  await startServer(context);
}

export async function deactivate(): Promise<void> {
  await client?.stop();
  client = undefined;
}
