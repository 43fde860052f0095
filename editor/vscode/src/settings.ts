// What the extension hands to qtav-lsp and to qtav, read from the "qtav"
// settings. Kept free of the editor's API so that it can be tried alone.

// The part of a settings object this module reads (vscode.WorkspaceConfiguration
// has this shape).
export interface Settings {
  get<T>(key: string): T | undefined;
}

// The server's settings: search lists and /D texts, as qtav-lsp reads them
// from its initialization options and from "qtav" in a configuration change.
export interface ServerSettings {
  tavpath: string[] | string;
  dpath: string[] | string;
  defines: string[];
}

function textList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : [];
}

// An empty search list setting stands for the list of the environment
// (TAVPATH, DPATH), which the server is then given as it is: the server
// keeps a list until it is told another, so a change back to an empty
// setting must name the environment's list, not leave it out.
export function serverSettings(config: Settings, env: NodeJS.ProcessEnv = process.env): ServerSettings {
  const list = (key: string, variable: string) => {
    const folders = textList(config.get(key));
    return folders.length > 0 ? folders : (env[variable] ?? '');
  };
  return { tavpath: list('tavpath', 'TAVPATH'), dpath: list('dpath', 'DPATH'), defines: textList(config.get('defines')) };
}

export function serverCommand(config: Settings): string {
  return config.get<string>('server.path')?.trim() || 'qtav-lsp';
}

export function translatorCommand(config: Settings): string {
  return config.get<string>('path')?.trim() || 'qtav';
}

// What a "qtav" task gives in tasks.json.
export interface QtavTaskDefinition {
  type: 'qtav';
  file: string;
  output?: string;
  defines?: string[];
  args?: string[];
}

// The search lists go to qtav through its environment, joined with ';' as
// it reads them; nothing is set when the setting is empty.
export function translatorEnvironment(config: Settings): Record<string, string> {
  const env: Record<string, string> = {};
  const tavpath = textList(config.get('tavpath'));
  const dpath = textList(config.get('dpath'));
  if (tavpath.length > 0) env.TAVPATH = tavpath.join(';');
  if (dpath.length > 0) env.DPATH = dpath.join(';');
  return env;
}

// The words of a run: GNU-style error lines for the problem matcher, the
// settings' /D texts and then the task's own, the task's further options,
// and after "--" the source (and module) so that a path that starts with
// '/' is never read as an option.
export function translatorArguments(task: QtavTaskDefinition, config: Settings): string[] {
  const defines = [...textList(config.get('defines')), ...textList(task.defines)];
  const words = ['--format=gnu', ...defines.map((d) => '/D' + d), ...textList(task.args), '--', task.file];
  if (task.output) words.push(task.output);
  return words;
}
