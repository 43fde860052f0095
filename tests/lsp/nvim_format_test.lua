-- Run by nvim_format_test.sh: opens f.q, waits for the server, asks it to
-- format the buffer as Neovim's formatting command does, writes the lines.
local server, dir, out = vim.env.QTAV_LSP, vim.env.CASE_DIR, vim.env.RESULT_FILE
local qtav = dofile(vim.env.SNIPPET)
qtav.setup({ cmd = { server }, root_dir = dir })
vim.cmd('edit ' .. dir .. '/f.q')
vim.bo.shiftwidth = 3
vim.bo.expandtab = true
vim.wait(10000, function() return #vim.lsp.buf_get_clients(0) > 0 end, 50)
vim.wait(10000, function()
  for _, c in pairs(vim.lsp.buf_get_clients(0)) do
    if c.initialized then return true end
  end
  return false
end, 50)
if vim.lsp.buf.formatting_sync then
  vim.lsp.buf.formatting_sync(nil, 10000)
else
  vim.lsp.buf.format({ timeout_ms = 10000 })
end
vim.fn.writefile(vim.api.nvim_buf_get_lines(0, 0, -1, false), out)
vim.cmd('qa!')
