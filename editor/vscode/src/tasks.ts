// The "qtav" task type: compiles a Q source with qtav, whose GNU-style error
// line the "$qtav" and "$qtav-run" problem matchers put in the Problems panel.
import * as vscode from 'vscode';
import { QtavTaskDefinition, translatorArguments, translatorCommand, translatorEnvironment } from './settings';

export const TASK_TYPE = 'qtav';
export const PROBLEM_MATCHERS = ['$qtav', '$qtav-run'];

function makeTask(definition: QtavTaskDefinition, scope: vscode.WorkspaceFolder | vscode.TaskScope): vscode.Task {
  const config = vscode.workspace.getConfiguration('qtav', typeof scope === 'object' ? scope.uri : undefined);
  const execution = new vscode.ProcessExecution(translatorCommand(config), translatorArguments(definition, config), {
    cwd: typeof scope === 'object' ? scope.uri.fsPath : undefined,
    env: translatorEnvironment(config),
  });
  const name = definition.output ? `${definition.file} -> ${definition.output}` : definition.file;
  const task = new vscode.Task(definition, scope, name, TASK_TYPE, execution, PROBLEM_MATCHERS);
  task.group = vscode.TaskGroup.Build;
  return task;
}

export class QtavTaskProvider implements vscode.TaskProvider {
  // One task that compiles the file being edited.
  provideTasks(): vscode.Task[] {
    const folder = vscode.workspace.workspaceFolders?.[0];
    return [makeTask({ type: TASK_TYPE, file: '${file}' }, folder ?? vscode.TaskScope.Workspace)];
  }

  // A task of tasks.json, given its command line.
  resolveTask(task: vscode.Task): vscode.Task | undefined {
    const definition = task.definition as QtavTaskDefinition;
    if (typeof definition.file !== 'string' || definition.file === '') return undefined;
    return makeTask(definition, task.scope ?? vscode.TaskScope.Workspace);
  }
}
