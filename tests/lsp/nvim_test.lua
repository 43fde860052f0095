-- Run by nvim_test.sh: nvim --headless -u NONE -l-style via -c "luafile".
-- Opens a.q (an error on line 4, a call of a procedure of lib.q on line 3),
-- waits for the diagnostic, jumps to the definition and writes what it saw.
local server, dir, out = vim.env.QTAV_LSP, vim.env.CASE_DIR, vim.env.RESULT_FILE
local qtav = dofile(vim.env.SNIPPET)
qtav.setup({ cmd = { server }, root_dir = dir })
vim.cmd('edit ' .. dir .. '/a.q')
local buf = vim.api.nvim_get_current_buf()
local lines = {}
local ok = vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 50)
if ok then
  local d = vim.diagnostic.get(buf)[1]
  table.insert(lines, string.format('diagnostic %d %d %s', d.lnum, d.col, d.message))
else
  table.insert(lines, 'no diagnostic')
end
vim.api.nvim_win_set_cursor(0, { 3, 8 })  -- on "libproc" of "  call libproc(1)"
vim.lsp.buf.definition()
vim.wait(10000, function() return vim.fn.expand('%:t') == 'lib.q' end, 50)
local pos = vim.api.nvim_win_get_cursor(0)
table.insert(lines, string.format('definition %s %d %d', vim.fn.expand('%:t'), pos[1], pos[2]))
-- References, highlight and rename, asked in lib.q through Neovim's client.
local libbuf = vim.api.nvim_get_current_buf()
local function places(method, line, character)
  local params = { textDocument = { uri = vim.uri_from_bufnr(libbuf) },
                   position = { line = line, character = character }, context = { includeDeclaration = true } }
  local found = {}
  for _, r in pairs(vim.lsp.buf_request_sync(libbuf, method, params, 10000) or {}) do
    for _, p in ipairs(r.result or {}) do
      local name = p.uri and vim.fn.fnamemodify(vim.uri_to_fname(p.uri), ':t') or 'lib.q'
      table.insert(found, string.format('%s:%d:%d', name, p.range.start.line, p.range.start.character))
    end
  end
  table.sort(found)
  return table.concat(found, ' ')
end
table.insert(lines, 'references ' .. places('textDocument/references', 1, 9))
table.insert(lines, 'highlight ' .. places('textDocument/documentHighlight', 2, 9))
vim.api.nvim_win_set_cursor(0, { 2, 9 })  -- on "libproc" of "defproc libproc(p)"
vim.lsp.buf.rename('lib_proc')
vim.wait(10000, function()
  return (vim.api.nvim_buf_get_lines(libbuf, 1, 2, false)[1] or ''):find('lib_proc') ~= nil
end, 50)
local abuf = vim.fn.bufnr(dir .. '/a.q')
table.insert(lines, 'renamed ' .. vim.api.nvim_buf_get_lines(libbuf, 1, 2, false)[1] .. ' /'
  .. vim.api.nvim_buf_get_lines(abuf, 2, 3, false)[1])
-- Workspace symbols through Neovim's client.
local symbols = vim.lsp.buf_request_sync(0, 'workspace/symbol', { query = 'LIB_P' }, 10000) or {}
for _, r in pairs(symbols) do
  for _, sym in ipairs(r.result or {}) do
    table.insert(lines, string.format('symbol %s %s', sym.name, vim.fn.fnamemodify(vim.uri_to_fname(sym.location.uri), ':t')))
  end
end
-- A quick fix, asked for and applied by Neovim's client.
vim.cmd('edit ' .. dir .. '/fix.q')
local fix = vim.api.nvim_get_current_buf()
vim.wait(10000, function() return #vim.diagnostic.get(fix) > 0 end, 50)
local params = { textDocument = { uri = vim.uri_from_bufnr(fix) },
                 range = { start = { line = 1, character = 2 }, ['end'] = { line = 1, character = 2 } },
                 context = { diagnostics = {} } }
local actions = vim.lsp.buf_request_sync(fix, 'textDocument/codeAction', params, 10000) or {}
for _, r in pairs(actions) do
  for _, a in ipairs(r.result or {}) do
    table.insert(lines, 'action ' .. a.title)
    vim.lsp.util.apply_workspace_edit(a.edit, 'utf-16')
  end
end
table.insert(lines, 'fixed ' .. vim.api.nvim_buf_get_lines(fix, 1, 2, false)[1])
-- The root is the nearest folder with .git, also in a path with blanks
-- beside a folder whose name is where the blank starts.
for _, d in ipairs({ 'proj/.git', 'proj (copy)/.git', 'proj (copy)/sub' }) do
  vim.fn.mkdir(dir .. '/' .. d, 'p')
end
table.insert(lines, 'root ' .. vim.fn.fnamemodify(qtav.root_of(dir .. '/proj (copy)/sub/x.q'), ':t'))
vim.fn.writefile(lines, out)
vim.cmd('qa!')
