-- qtav-lsp for Neovim (0.7 and later), without plugins.
-- Installed as <datadir>/nvim/site/lua/qtav.lua (or dofile() it from here):
--   require('qtav').setup({ cmd = { 'qtav-lsp' }, settings = { tavpath = {...}, defines = {...} } })
-- Q files (*.q) get the server's diagnostics, go to definition (gd is left
-- to you: map it to vim.lsp.buf.definition), hover, completion
-- (omnifunc) and signature help.
local M = {}

-- The nearest folder upwards that holds .git, else the file's folder.
-- (Walked by hand: finddir()'s search path splits at blanks and commas.)
local function root_of(path)
  local dir = vim.fn.fnamemodify(path, ':p:h')
  local at = dir
  while true do
    if vim.loop.fs_stat(at .. '/.git') then
      return at
    end
    local up = vim.fn.fnamemodify(at, ':h')
    if up == at then
      return dir
    end
    at = up
  end
end

function M.setup(opts)
  opts = opts or {}
  local clients = {}
  vim.cmd([[autocmd BufNewFile,BufRead *.q setfiletype q]])
  local function attach(bufnr)
    local root = opts.root_dir or root_of(vim.api.nvim_buf_get_name(bufnr))
    local id = clients[root]
    if not id or not vim.lsp.get_client_by_id(id) then
      id = vim.lsp.start_client({
        name = 'qtav-lsp',
        cmd = opts.cmd or { 'qtav-lsp' },
        root_dir = root,
        workspace_folders = { { uri = vim.uri_from_fname(root), name = root } },
        init_options = opts.settings or {},
        settings = { qtav = opts.settings or {} },
      })
      clients[root] = id
    end
    if id then
      vim.lsp.buf_attach_client(bufnr, id)
      vim.bo[bufnr].omnifunc = 'v:lua.vim.lsp.omnifunc'
    end
  end
  vim.api.nvim_create_autocmd('FileType', {
    pattern = 'q',
    callback = function(args) attach(args.buf) end,
  })
end

M.root_of = root_of

return M
